// The sweet melon's cakes in "lv4" as shipped, each played by its touch script from the baked cake
// to the next button (variant 1 with its five straight cuts, the knife held through some and
// lifted between others), then on through serving, eating and the showcase.
#include <gtest/gtest.h>

#include <set>

#include "data/my_game_manager.h"
#include "games/melon_cake/cutting_steps.h"
#include "games/melon_cake/filling_steps.h"
#include "games/melon_cake/scene_hosts.h"
#include "platform/prefs.h"
#include "platform/sound.h"
#include "shipped_scenes_fixture.h"

namespace {

using testing_support::kMelonScripts;
using testing_support::Layers;
using testing_support::Played;

// One row drives a whole run: the first two fields pick the melon and batter, the lists hold what
// must come out, and the last two name the scripts for the serving and eating scenes.
struct SweetCase {
  // Has to be a whole number in text form, since it is a path segment, part of current_gua and the
  // input of std::stoi near the end.
  const char* variant;
  // Batter n stands for child n + 1 of a batter container and for the groups named "k" + n, so 2
  // means child 3 and "k2".
  int batter;
  std::vector<std::string> sounds;  // the landings, cuts and the end, in order
  std::vector<int> made;            // the layers chosen, record i for layer i
  std::vector<std::string> servedViews;
  const char* serving;
  const char* eating;
};

void PrintTo(const SweetCase& c, std::ostream* os) {
  *os << "tiangua_" << c.variant;
}

// The filter in the test and the expected lists both draw on these names, so a sound left out here
// cannot take part in the order check.
const std::string kCake = "模具落下2", kKnifeHome = "模具落下", kCut = "切水果", kDown = "放下",
                  kDone = "关卡完成";

class SweetMelonSceneTest : public testing_support::ShippedMelonTest,
                            public testing::WithParamInterface<SweetCase> {
 protected:
  // Only child k + 1 of a batter container shows.
  void ExpectBatterLook(const std::string& path, int kind) {
    auto go = engine::Find(path);
    ASSERT_TRUE(go) << path;
    for (int i = 0; i < go->transform().childCount(); ++i)
      EXPECT_EQ(go->transform().GetChild(i)->gameObject().activeSelf(), i == kind + 1)
          << path << " child " << i;
  }
};

TEST_P(SweetMelonSceneTest, CutsFillsAndStoresTheCakeAndEveryLaterViewShowsIt) {
  const SweetCase& c = GetParam();
  const std::string v = c.variant;
  auto manager = game::MyGameManager::Instance();
  manager->current_gua = "tiangua_" + v;
  manager->current_niunai_num = c.batter;
  ASSERT_TRUE(engine().LoadScene("lv4"));
  ASSERT_TRUE(PlayScript(kMelonScripts / ("lv4_tiangua_" + v + ".json")));
  // The lookups below use paths under Canvas/LV4, so the script has to end before lv5 replaces the
  // scene.
  ASSERT_EQ(engine().activeScene().name(), "lv4") << "still fading out";

  const std::string at = "Canvas/LV4/SceneObject/tiangua/" + v + "/";
  ExpectBatterLook(at + "qiege/dangao/top", c.batter);
  ExpectBatterLook(at + "qiege/dangaopian/bing1", c.batter);
  ExpectBatterLook(at + "tianchong/limian/bing_1", c.batter);
  auto qiege = engine::Find(at + "qiege");
  ASSERT_TRUE(qiege);
  // For variant 1 with batter 2 this is "dangaopian/bing2/k2". The two branches below differ on
  // it: in variant 1 the slice stays active with two children switched off, in variant 2 it is
  // switched off as a whole.
  engine::Transform* slice =
      qiege->transform().Find("dangaopian/bing2/k" + std::to_string(c.batter));
  ASSERT_TRUE(slice);
  if (v == "1") {
    ExpectBatterLook(at + "tianchong/limian/bing_2", c.batter);
    // The two cake layers took the slice's pictures 1 and 0 with them.
    EXPECT_TRUE(slice->gameObject().activeInHierarchy());
    EXPECT_FALSE(slice->GetChild(0)->gameObject().activeSelf());
    EXPECT_FALSE(slice->GetChild(1)->gameObject().activeSelf());
    // Every straight cut left its line in the three groups of the cut cake.
    for (const char* lines : {"qie", "qie2", "qie3"})
      for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(engine::Find(at + "qiege/dangao/top/k" + std::to_string(c.batter) + "/" +
                                 lines + "/line" + std::to_string(i))
                        ->activeSelf())
            << lines << " " << i;
  } else {
    EXPECT_FALSE(slice->gameObject().activeSelf()) << "the cake layer took the whole slice";
    engine::Transform* piece =
        qiege->transform().Find("dangao/top/k" + std::to_string(c.batter) + "/piece");
    ASSERT_TRUE(piece);
    EXPECT_FALSE(piece->gameObject().activeSelf()) << "the cut-off piece is gone";
    EXPECT_NEAR(piece->position().x, 8, 1e-3);
  }
  std::vector<std::string> sounds;
  const std::set<std::string> kept = {kCake, kKnifeHome, kCut, kDown, kDone};
  // Repeats and order survive the filter, so variant 1 must give exactly five cuts in a row
  // between kKnifeHome and the second kCake; an extra or missing cut fails the comparison.
  for (const auto& name : Played(engine().Get<engine::SoundPlayer>()))
    if (kept.count(name)) sounds.push_back(name);
  EXPECT_EQ(sounds, c.sounds);
  std::string stored;
  // Builds the records in layer order with a closing "&" on each, so variant 2 starts
  // "{current_dangao|1}&{current_dangao|2}&".
  for (int r : c.made)
    stored += "{current_dangao|" + std::to_string(r) + "}&";
  EXPECT_EQ(engine::prefs::GetString("tiangua"), stored);
  // Waits at most 200 steps of 0.05, 10 in total, and stops as soon as lv5 is active; running out
  // is caught by the ASSERT after the loop.
  for (int i = 0; i < 200 && engine().activeScene().name() != "lv5"; ++i)
    Step(0.05);
  ASSERT_EQ(engine().activeScene().name(), "lv5") << "the serving scene follows";
  EXPECT_FALSE(log_.Contains(engine::LogLevel::Error, "LV4"));
  EXPECT_FALSE(log_.Contains(engine::LogLevel::Error, "qiege"));
  EXPECT_FALSE(log_.Contains(engine::LogLevel::Error, "tianchong"));
  Step();
  Step();

  // Each listed view must show the full layer list, not a share of it, so the five views of
  // variant 1 expect the same seven values.
  for (const auto& view : c.servedViews)
    EXPECT_EQ(Layers("Canvas/LV5/SceneObject/tiangua/" + view), c.made) << "lv5 " << view;
  ASSERT_TRUE(PlayScript(kMelonScripts / c.serving));
  Step();
  Step();
  EXPECT_EQ(Layers("Canvas/LV6/SceneObject/tiangua/" + v), c.made) << "lv6";
  ASSERT_TRUE(PlayScript(kMelonScripts / c.eating));
  EXPECT_EQ(engine::prefs::GetInt("tianguaSavkey"), std::stoi(v));
  Step();
  Step();
  EXPECT_EQ(Layers("Canvas/LV7/SceneObject/tiangua/tiangua/" + v), c.made) << "lv7";
  EXPECT_EQ(Layers("Canvas/LV7/btn/tiangua/dangao/tiangua/" + v), c.made) << "lv7 slot";
  ASSERT_TRUE(PlayScript(kMelonScripts / "lv7_next.json"));
  // Left until after the last script so that errors logged while it plays count too.
  for (const char* host : {"LV5", "LV6", "LV7"})
    EXPECT_FALSE(log_.Contains(engine::LogLevel::Error, host)) << host;
  EXPECT_FALSE(log_.Contains(engine::LogLevel::Error, "unresolved reference"));
  EXPECT_FALSE(log_.Contains(engine::LogLevel::Error, "unknown component type"));
  EXPECT_FALSE(log_.Contains("has no field"));
}

INSTANTIATE_TEST_SUITE_P(
    Variants, SweetMelonSceneTest,
    testing::Values(SweetCase{"1",
                              2,
                              {kCake, kKnifeHome, kCut, kCut, kCut, kCut, kCut, kCake, kDown, kDown,
                               kDown, kDown, kDown, kDown, kDone},
                              {0, 2, 2, 1, 2, 1, 0},
                              {"1", "zuo", "you", "1/zuo", "1/you"},
                              "lv5_halves.json",
                              "lv6_three_slices.json"},
                    SweetCase{"2",
                              3,
                              {kCake, kKnifeHome, kCake, kDown, kDown, kDown, kDown, kDone},
                              {1, 2, 3, 0, 1},
                              {"2"},
                              "lv5_no_cut.json",
                              "lv6_four_slices_no_drink.json"}),
    [](const testing::TestParamInfo<SweetCase>& info) {
      // gtest accepts just letters, digits and underscores in these names and needs them unique,
      // which "Variant1" and "Variant2" meet.
      return std::string("Variant") + info.param.variant;
    });

}  // namespace
