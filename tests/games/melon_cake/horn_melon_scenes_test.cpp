// "lv4" as shipped for the horn melon's two cakes, played by touch scripts from the start to the
// stored cake, and on through serving, eating and the showcase: every view shows the layers made.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "data/my_game_manager.h"
#include "games/melon_cake/cutting_steps.h"
#include "games/melon_cake/drag_images.h"
#include "games/melon_cake/filling_steps.h"
#include "games/melon_cake/scene_hosts.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/sound.h"
#include "shipped_scenes_fixture.h"

namespace {

using testing_support::Layers;
using testing_support::Played;
const auto& kScripts = testing_support::kMelonScripts;

constexpr int kBatter = 1;

struct HornCase {
  int variant;
  std::vector<std::string> sounds;  // the landings, the knife's way home and the completion
  std::vector<int> made;            // the layer values stored, in layer order
  std::vector<std::string> views;   // the views of "lv5" and "lv6" under the melon
  const char* serving;
  const char* eating;
};

void PrintTo(const HornCase& c, std::ostream* os) {
  *os << "yangjiaomi_" << c.variant;
}

class HornMelonSceneTest : public testing_support::ShippedMelonTest,
                           public testing::WithParamInterface<HornCase> {
 protected:
  bool Until(const std::string& scene) {
    for (int i = 0; i < 400 && engine().activeScene().name() != scene; ++i)
      Step(0.05);
    return engine().activeScene().name() == scene;
  }
  engine::Ref<engine::GameObject> Under(const std::string& path) {
    auto lv4 = engine::Find("Canvas/LV4");
    engine::Transform* t = lv4 ? lv4->transform().Find(path) : nullptr;
    return t ? engine::Ref<engine::GameObject>(&t->gameObject()) : nullptr;
  }
};

TEST_P(HornMelonSceneTest, RollsCutsFillsStoresAndShowsTheCakeInEveryLaterScene) {
  const HornCase& c = GetParam();
  const std::string v = std::to_string(c.variant);
  auto manager = game::MyGameManager::Instance();
  manager->current_gua = "yangjiaomi_" + v;
  manager->current_niunai_num = kBatter;
  ASSERT_TRUE(engine().LoadScene("lv4"));
  ASSERT_TRUE(PlayScript(kScripts / ("lv4_yangjiaomi_" + v + ".json")));
  auto& sounds = engine().Get<engine::SoundPlayer>();

  // Each swipe is first given up after a few arrows, then made whole: only the whole one rolls.
  const std::vector<std::string> played = Played(sounds);
  const auto arrowsUntil = [&](std::size_t from, const std::string& sound) {
    int arrows = 0;
    for (std::size_t i = from; i < played.size() && played[i] != sound; ++i)
      arrows += played[i] == "箭头音效";
    return arrows;
  };
  EXPECT_EQ(sounds.PlayCount("搅拌肉泥2"), 1);
  EXPECT_EQ(arrowsUntil(0, "搅拌肉泥2"), 3 + 5) << "the orbit rolls at its fifth arrow";
  std::vector<std::string> landings;
  for (const auto& name : Played(sounds))
    if (name == "模具落下2" || name == "模具落下" || name == "放下" || name == "关卡完成")
      landings.push_back(name);
  EXPECT_EQ(landings, c.sounds);
  if (c.variant == 1) {
    EXPECT_EQ(sounds.PlayCount("切水果"), 3);
    const std::size_t lastLayer =
        played.size() - 1 -
        static_cast<std::size_t>(std::find(played.rbegin(), played.rend(), "放下") -
                                 played.rbegin());
    EXPECT_EQ(arrowsUntil(lastLayer, "模具落下2"), 4 + 8) << "the circle rolls at its eighth";
    auto filling = Under("SceneObject/yangjiaomi/1/tianchong");
    auto board = Under("SceneObject/yangjiaomi/1/qieban");
    ASSERT_TRUE(filling && board);
    EXPECT_NEAR(filling->transform().localEulerAngles().z, 90, 1e-3) << "rolled onto the board";
    EXPECT_NEAR(filling->GetComponent<engine::CanvasGroup>()->alpha(), 0, 1e-3);
    EXPECT_NEAR(board->GetComponent<engine::CanvasGroup>()->alpha(), 1, 1e-3);
    auto step = filling->GetComponent<game::Yangjiaomi1_tianchong>();
    EXPECT_EQ(step->bing_num, 0);
    EXPECT_EQ(step->gua_num, 2);
    // Each look shows the batter kind alone; the slices keep the child 0 their landing showed.
    auto cake = Under("SceneObject/yangjiaomi/1/tianchong/limian/bing_3");
    for (int i = 1; i < cake->transform().childCount(); ++i)
      EXPECT_EQ(cake->transform().GetChild(i)->gameObject().activeSelf(), i == kBatter + 1) << i;
  } else {
    EXPECT_EQ(sounds.PlayCount("切水果"), 0);
    auto knife = Under("SceneObject/yangjiaomi/2/qiege/dao");
    ASSERT_TRUE(knife);
    EXPECT_FALSE(knife->GetComponent<game::DragImage_1>()->enabled()) << "not offered again";
    EXPECT_NEAR(knife->GetComponent<engine::CanvasGroup>()->alpha(), 1, 1e-4) << "back in place";
    auto cake = Under("SceneObject/yangjiaomi/2/tianchong/bing_1");
    for (int i = 1; i < cake->transform().childCount(); ++i)
      EXPECT_EQ(cake->transform().GetChild(i)->gameObject().activeSelf(), i == kBatter + 1) << i;
  }
  std::string stored;
  for (int m : c.made)
    stored += "{current_dangao|" + std::to_string(m) + "}&";
  EXPECT_EQ(engine::prefs::GetString("yangjiaomi"), stored);
  EXPECT_FALSE(log_.Contains("OutOfRange")) << "the completion effect is in the table";
  EXPECT_FALSE(log_.Contains(engine::LogLevel::Error, "tianchong"));
  EXPECT_FALSE(log_.Contains(engine::LogLevel::Error, "qiege"));
  EXPECT_FALSE(log_.Contains(engine::LogLevel::Error, "LV4"));
  EXPECT_FALSE(log_.Contains(engine::LogLevel::Error, "unresolved reference"));
  EXPECT_FALSE(log_.Contains(engine::LogLevel::Error, "unknown component type"));
  EXPECT_FALSE(log_.Contains("has no field"));

  // On through serving, eating and the showcase: record i in layer i of every view.
  ASSERT_TRUE(Until("lv5")) << "the serving scene follows";
  Step();
  Step();
  for (const auto& view : c.views)
    EXPECT_EQ(Layers("Canvas/LV5/SceneObject/yangjiaomi/" + view), c.made) << "lv5 " << view;
  ASSERT_TRUE(PlayScript(kScripts / c.serving));
  Step();
  Step();
  for (const auto& view : c.views)
    EXPECT_EQ(Layers("Canvas/LV6/SceneObject/yangjiaomi/" + view), c.made) << "lv6 " << view;
  ASSERT_TRUE(PlayScript(kScripts / c.eating));
  EXPECT_EQ(engine::prefs::GetInt("yangjiaomiSavkey"), c.variant);
  Step();
  Step();
  for (const auto& view : c.views) {
    if (c.variant == 1 && view == "1") continue;  // the showcase shows the rolled cake's cuts
    EXPECT_EQ(Layers("Canvas/LV7/SceneObject/yangjiaomi/yangjiaomi/" + view), c.made)
        << "lv7 " << view;
    EXPECT_EQ(Layers("Canvas/LV7/btn/yangjiaomi/dangao/yangjiaomi/" + view), c.made)
        << "lv7 slot " << view;
  }
  ASSERT_TRUE(PlayScript(kScripts / "lv7_next.json"));
  for (const char* scene : {"LV5", "LV6", "LV7"})
    EXPECT_FALSE(log_.Contains(engine::LogLevel::Error, scene)) << scene;
  EXPECT_FALSE(log_.Contains(engine::LogLevel::Error, "cake yangjiaomi"));
}

INSTANTIATE_TEST_SUITE_P(
    Cakes, HornMelonSceneTest,
    testing::Values(
        // The orbit's roll, three cuts, four slices onto the plate, twelve layers (the creams
        // spread, not put down) and the roll onto the board.
        HornCase{1,
                 {"模具落下2", "模具落下2", "模具落下2", "模具落下2", "放下", "放下", "放下",
                  "放下", "放下", "放下", "放下", "放下", "模具落下2", "关卡完成"},
                 {1, 2, kBatter, 0, kBatter, 1, 0, kBatter, 0, kBatter},
                 {"1", "1/qie2", "1/qie"},
                 "lv5_path.json",
                 "lv6_six_slices.json"},
        // The roll, one rub with the knife back in place without a sound, the slice onto the
        // plate, then melon, cake layer, the double cream and the flowers.
        HornCase{2,
                 {"模具落下2", "放下", "放下", "放下", "关卡完成"},
                 {1, kBatter, 0, 0, 2},
                 {"2"},
                 "lv5_no_cut.json",
                 "lv6_three_slices_no_drink.json"}),
    [](const testing::TestParamInfo<HornCase>& info) {
      return "Variant" + std::to_string(info.param.variant);
    });

}  // namespace
