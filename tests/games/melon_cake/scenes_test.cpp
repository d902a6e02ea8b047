// The melon scenes as shipped, played end to end by touch scripts on the injected clock (the same
// files the runner plays with --input).
#include <gtest/gtest.h>

#include <filesystem>

#include "core/scene_loader.h"
#include "data/globe.h"
#include "data/my_game_manager.h"
#include "games/melon_cake/cake_record.h"
#include "games/melon_cake/cutting_steps.h"
#include "games/melon_cake/drag_images.h"
#include "games/melon_cake/scene_hosts.h"
#include "platform/folders.h"
#include "platform/particles.h"
#include "platform/prefs.h"
#include "platform/sound.h"
#include "presentation/view_item_display.h"
#include "shipped_scenes_fixture.h"

namespace {

using testing_support::Layers;
using testing_support::Played;
const auto& kScripts = testing_support::kMelonScripts;

// The shipped assets, with the maker's services on the loopback server.
class MelonScenesTest : public testing_support::ShippedMelonTest {};

TEST_F(MelonScenesTest, TheRoadLeadsFromTheFirstStartThroughTheHandbookAndThePreparation) {
  // The test ends once the batter scene is asked for, so a plain object stands in for it.
  engine().RegisterSceneBuilder("lv2", [] { engine::GameObject::Create("stand-in lv2"); });
  ASSERT_TRUE(engine().LoadScene(0));
  ASSERT_TRUE(PlayScript(kScripts / "road.json"));
  // The choice is the melon word, an underscore and the variant number; later scenes take their
  // objects and the key of the stored cake from it.
  EXPECT_EQ(game::MyGameManager::Instance()->current_gua, "xigua_2");
  EXPECT_EQ(game::MyGameManager::Instance()->index, 2);
  // Waits for up to 400 frames of 0.05 s, 20 s on the injected clock, and stops early on arrival;
  // the assertion below catches a wait that ran out.
  for (int i = 0; i < 400 && engine().activeScene().name() != "lv1"; ++i)
    Step(0.05);
  ASSERT_EQ(engine().activeScene().name(), "lv1") << "the preparation scene is asked for";
  StepFor(3);  // the loader's curtain lifts
  ASSERT_TRUE(PlayScript(kScripts / "lv1_xigua_2.json"));
  StepFor(1.5);
  touch_.TapOn("Canvas/LV1/xiayibu");
  for (int i = 0; i < 400 && engine().activeScene().name() != "lv2"; ++i)
    Step(0.05);
  EXPECT_EQ(engine().activeScene().name(), "lv2") << "the batter scene is asked for";
  auto& sounds = engine().Get<engine::SoundPlayer>();
  EXPECT_EQ(sounds.PlayCount("ok"), 1) << "the opening's button is taken once";
  EXPECT_GE(sounds.PlayCount("冒泡"), 2) << "the title and the button pop up";
  EXPECT_EQ(sounds.PlayCount("翻书声音"), 1);
  // The log checks find faults in the shipped scene files that the play itself could pass over:
  // references that lead nowhere, component types or fields the program does not know.
  EXPECT_FALSE(log_.Contains(engine::LogLevel::Error, "unresolved reference"));
  EXPECT_FALSE(log_.Contains(engine::LogLevel::Error, "unknown component type"));
  EXPECT_FALSE(log_.Contains("has no field"));
}

// The whole line of one cake, as a child plays it from a first start on a fresh data folder: the
// shipped first-start script to the map, the map's melon button, the opening and the handbook's
// choice, then each scene by its own touch script once it is up, through the preparation, the
// batter, the oven, the cake, the serving and the eating to the showcase and back to the handbook.
TEST_F(MelonScenesTest, TheLinePlaysFromAFirstStartThroughEveryStepToTheShowcase) {
  // Runs frames until the scene is active, for 600 times 0.05 s or 30 s at most, and tells whether
  // it was reached.
  auto until = [this](const std::string& scene) {
    for (int i = 0; i < 600 && engine().activeScene().name() != scene; ++i)
      Step(0.05);
    return engine().activeScene().name() == scene;
  };
  // Without this, a cake left from an earlier run could satisfy the check that the cake is stored.
  ASSERT_FALSE(engine::prefs::HasKey("hamigua")) << "a fresh data folder";
  ASSERT_TRUE(engine().LoadScene(0));
  // This script comes from the demo folder of the source assets, unlike the melon scripts that
  // follow.
  ASSERT_TRUE(PlayScript(std::filesystem::path(GAME_SOURCE_ASSETS) / "demo" / "first-start.json"));
  ASSERT_TRUE(PlayScript(kScripts / "line_hamigua_1.json"));
  EXPECT_EQ(game::MyGameManager::Instance()->current_gua, "hamigua_1");
  ASSERT_TRUE(until("lv1"));
  StepFor(3);  // the loader's curtain lifts
  ASSERT_TRUE(PlayScript(kScripts / "lv1_hamigua_1.json"));
  StepFor(1.5);
  touch_.TapOn("Canvas/LV1/xiayibu");
  ASSERT_TRUE(until("lv2"));
  StepFor(3);
  ASSERT_TRUE(PlayScript(kScripts / "lv2_batter.json"));
  // The batter script leaves 1 here; tests that start at "lv4" set the number by hand instead.
  EXPECT_EQ(game::MyGameManager::Instance()->current_niunai_num, 1);
  ASSERT_TRUE(until("lv3"));
  StepFor(3);
  ASSERT_TRUE(PlayScript(kScripts / "lv3_bake.json"));
  ASSERT_TRUE(until("lv4"));
  StepFor(3);
  ASSERT_TRUE(PlayScript(kScripts / "lv4_hamigua_1.json"));
  EXPECT_FALSE(engine::prefs::GetString("hamigua").empty()) << "the cake is stored";
  ASSERT_TRUE(until("lv5")) << "the serving scene follows";
  StepFor(3);
  ASSERT_TRUE(PlayScript(kScripts / "lv5_halves.json"));
  // The serving choices are stored one by one, each under the melon word with its own suffix; the
  // three different values would show up a mix-up between them.
  EXPECT_EQ(engine::prefs::GetInt("hamigua_dianzi"), 1);
  EXPECT_EQ(engine::prefs::GetInt("hamigua_shaozi"), 2);
  EXPECT_EQ(engine::prefs::GetInt("hamigua_yinliao"), 0);
  StepFor(3);
  ASSERT_TRUE(PlayScript(kScripts / "lv6_four_slices.json"));
  // The value is the number of the variant, 1 for "hamigua_1"; the second variants store 2.
  EXPECT_EQ(engine::prefs::GetInt("hamiguaSavkey"), 1) << "the cake goes into the showcase";
  StepFor(3);
  ASSERT_TRUE(PlayScript(kScripts / "lv7_next.json"));
  EXPECT_EQ(engine().activeScene().name(), "选择蜜瓜") << "back to the handbook";
  EXPECT_FALSE(log_.Contains(engine::LogLevel::Error, "unresolved reference"));
  EXPECT_FALSE(log_.Contains(engine::LogLevel::Error, "unknown component type"));
  // Each scene's host object bears one of these names, so an error message that mentions a host
  // fails the test and names the scene.
  for (const char* host : {"LV1", "LV2", "LV3", "LV4", "LV5", "LV6", "LV7"})
    EXPECT_FALSE(log_.Contains(engine::LogLevel::Error, host)) << host;
}

// "lv4" from the baked cake to the stored cake, for each melon whose variant it ships.
class CakeSceneTest : public MelonScenesTest, public testing::WithParamInterface<const char*> {};

TEST_P(CakeSceneTest, CutsAndFillsTheCakeAndStoresItUnderTheMelon) {
  const std::string melon = GetParam();
  auto manager = game::MyGameManager::Instance();
  // The test starts at "lv4" directly, so it sets what the map and the batter would have left in
  // the manager. This must be done before the scene is loaded.
  manager->current_gua = melon + "_1";
  manager->current_niunai_num = 1;
  ASSERT_TRUE(engine().LoadScene("lv4"));
  ASSERT_TRUE(PlayScript(kScripts / ("lv4_" + melon + "_1.json")));

  // Every landing and the knife going home, in order; the cantaloupe's melon piece falls
  // silently.
  std::vector<std::string> landings;
  // Keeps the landing and completion sounds only, in the order played, so other sounds of the
  // scene cannot upset the comparison.
  for (const auto& name : Played(engine().Get<engine::SoundPlayer>()))
    if (name == "模具落下2" || name == "模具落下" || name == "放下" || name == "关卡完成")
      landings.push_back(name);
  std::vector<std::string> expected = {"模具落下2", "模具落下", "模具落下2"};
  // The watermelon has one landing more at this point, which makes 13 sounds against 12 for the
  // cantaloupe.
  if (melon == "xigua") expected.push_back("模具落下2");
  for (const char* s :
       {"模具落下", "模具落下2", "放下", "放下", "放下", "放下", "放下", "放下", "关卡完成"})
    expected.push_back(s);
  EXPECT_EQ(landings, expected);
  EXPECT_FALSE(log_.Contains("OutOfRange")) << "the completion effect is in the table";
  EXPECT_FALSE(engine().FindObjectsOfType<engine::ParticleSystem>().empty());
  // Seven records, one for each layer in the order made. The list of numbers compared with the
  // later scenes is this same text read from left to right: 1, 2, 1, 0, 1, 0, 2.
  EXPECT_EQ(engine::prefs::GetString(melon),
            "{current_dangao|1}&{current_dangao|2}&{current_dangao|1}&{current_dangao|0}&"
            "{current_dangao|1}&{current_dangao|0}&{current_dangao|2}&");
  // The change of scene takes a while after the script ends, so the test allows it up to 200
  // frames, or 10 s.
  for (int i = 0; i < 200 && engine().activeScene().name() != "lv5"; ++i)
    Step(0.05);
  EXPECT_EQ(engine().activeScene().name(), "lv5") << "the serving scene follows";
  EXPECT_FALSE(log_.Contains(engine::LogLevel::Error, "LV4"));
  // Two frames let the new scene set up its cake before the layers are read; the same pause comes
  // before the later layer checks.
  Step();
  Step();

  // On through serving, eating and the showcase: every view of the cake shows the layers made.
  const std::vector<int> made = {1, 2, 1, 0, 1, 0, 2};
  // The cake exists whole and as left and right halves, and the halves also occur inside the
  // whole; each copy has its own layers and must be filled separately.
  for (const char* v : {"1", "zuo", "you", "1/zuo", "1/you"})
    EXPECT_EQ(Layers("Canvas/LV5/SceneObject/" + melon + "/" + v), made) << "lv5 " << v;
  ASSERT_TRUE(PlayScript(kScripts / "lv5_halves.json"));
  EXPECT_EQ(engine::prefs::GetInt(melon + "_dianzi"), 1);
  EXPECT_EQ(engine::prefs::GetInt(melon + "_shaozi"), 2);
  EXPECT_EQ(engine::prefs::GetInt(melon + "_yinliao"), 0);
  Step();
  Step();
  for (const char* v : {"1", "zuo", "you", "1/zuo", "1/you"})
    EXPECT_EQ(Layers("Canvas/LV6/SceneObject/" + melon + "/" + v), made) << "lv6 " << v;
  ASSERT_TRUE(PlayScript(kScripts / "lv6_four_slices.json"));
  EXPECT_EQ(engine::prefs::GetInt(melon + "Savkey"), 1);
  Step();
  Step();
  // The showcase holds the cake twice, as the one just brought in and as the one in the melon's
  // slot, and both must show the same layers.
  EXPECT_EQ(Layers("Canvas/LV7/SceneObject/" + melon + "/" + melon + "/1"), made);
  EXPECT_EQ(Layers("Canvas/LV7/btn/" + melon + "/dangao/" + melon + "/1"), made);
  ASSERT_TRUE(PlayScript(kScripts / "lv7_next.json"));
  EXPECT_FALSE(log_.Contains(engine::LogLevel::Error, "unresolved reference"));
  EXPECT_FALSE(log_.Contains(engine::LogLevel::Error, "unknown component type"));
  EXPECT_FALSE(log_.Contains("has no field"));
  EXPECT_FALSE(log_.Contains(engine::LogLevel::Error, "LV5"));
  EXPECT_FALSE(log_.Contains(engine::LogLevel::Error, "LV6"));
  EXPECT_FALSE(log_.Contains(engine::LogLevel::Error, "LV7"));
}

// The value also forms the script's file name, so a melon added here needs its own
// "lv4_<melon>_1.json".
INSTANTIATE_TEST_SUITE_P(Melons, CakeSceneTest, testing::Values("xigua", "hamigua"));

TEST_F(MelonScenesTest, TheMapsShowcaseButtonOpensTheShowcase) {
  // Puts a finished cake in place without playing: one layer record, and the second variant marked
  // as the one in the showcase.
  engine::prefs::SetString("tiangua", "{current_dangao|1}&");
  engine::prefs::SetInt("tianguaSavkey", 2);
  ASSERT_TRUE(engine().LoadScene("选择蜜瓜"));
  ASSERT_TRUE(PlayScript(kScripts / "map_showcase.json"));
  Step();
  Step();
  auto slot = engine::Find("Canvas/LV7/btn/tiangua");
  ASSERT_TRUE(slot);
  // The slot's second child is what shows that it is filled.
  EXPECT_TRUE(slot->transform().GetChild(1)->gameObject().activeSelf()) << "the slot is filled";
  // Only one record was stored, so only the first layer has a known value to compare.
  EXPECT_EQ(Layers("Canvas/LV7/btn/tiangua/dangao/tiangua/2").front(), 1);
  // A cake appears under SceneObject when the child arrives from eating it; from the map there is
  // no new cake to bring in.
  EXPECT_FALSE(engine::Find("Canvas/LV7/SceneObject/tiangua")) << "nothing flies in";
}

// "lv4" for the second variants: the cantaloupe's two-pass cut straight into its filling, the
// watermelon's two one-pass cuts; five records each, in their layer order.
class SecondVariantSceneTest : public MelonScenesTest,
                               public testing::WithParamInterface<const char*> {};

// The two melons differ in the number of cuts, of creams and of served views, so the expectations
// branch on the melon at each stage.
TEST_P(SecondVariantSceneTest, CutsAndFillsTheCakeAndStoresItUnderTheMelon) {
  const std::string melon = GetParam();
  auto manager = game::MyGameManager::Instance();
  manager->current_gua = melon + "_2";
  manager->current_niunai_num = 1;
  ASSERT_TRUE(engine().LoadScene("lv4"));
  ASSERT_TRUE(PlayScript(kScripts / ("lv4_" + melon + "_2.json")));

  std::vector<std::string> landings;
  for (const auto& name : Played(engine().Get<engine::SoundPlayer>()))
    if (name == "模具落下2" || name == "模具落下" || name == "放下" || name == "关卡完成")
      landings.push_back(name);
  // The three landings of a single cut, kept apart because the watermelon goes through them twice.
  const std::vector<std::string> cut = {"模具落下2", "模具落下", "模具落下2"};
  std::vector<std::string> expected = cut;
  // The watermelon expects 6 cutting sounds, 5 fillings put down and the completion, 12 in all;
  // the cantaloupe 3, 4 and 1, so 8.
  if (melon == "xigua") expected.insert(expected.end(), cut.begin(), cut.end());
  // The creams are spread, not put down.
  for (int i = melon == "xigua" ? 5 : 4; i > 0; --i)
    expected.push_back("放下");
  expected.push_back("关卡完成");
  EXPECT_EQ(landings, expected);
  const std::string stored =
      melon == "xigua"
          ? "{current_dangao|1}&{current_dangao|1}&{current_dangao|2}&{current_dangao|0}&"
            "{current_dangao|2}&"
          : "{current_dangao|1}&{current_dangao|2}&{current_dangao|1}&{current_dangao|0}&"
            "{current_dangao|2}&";
  // Both melons store five records, but in a different order: 1, 1, 2, 0, 2 for the watermelon and
  // 1, 2, 1, 0, 2 for the cantaloupe.
  EXPECT_EQ(engine::prefs::GetString(melon), stored);

  // On through serving, eating and the showcase: every view of the cake shows record i in
  // layer i.
  const std::vector<int> made =
      melon == "xigua" ? std::vector<int>{1, 1, 2, 0, 2} : std::vector<int>{1, 2, 1, 0, 2};
  for (int i = 0; i < 200 && engine().activeScene().name() != "lv5"; ++i)
    Step(0.05);
  ASSERT_EQ(engine().activeScene().name(), "lv5") << "the serving scene follows";
  Step();
  Step();
  // The watermelon has a further copy of its cake under "qie", which is checked too; the
  // cantaloupe has the one view.
  const std::vector<std::string> views =
      melon == "xigua" ? std::vector<std::string>{"2", "2/qie"} : std::vector<std::string>{"2"};
  for (const auto& v : views)
    EXPECT_EQ(Layers("Canvas/LV5/SceneObject/" + melon + "/" + v), made) << "lv5 " << v;
  // The serving differs as well: the watermelon is cut straight through, the cantaloupe is served
  // without a cut.
  ASSERT_TRUE(PlayScript(kScripts / (melon == "xigua" ? "lv5_straight.json" : "lv5_no_cut.json")));
  Step();
  Step();
  EXPECT_EQ(Layers("Canvas/LV6/SceneObject/" + melon + "/2"), made) << "lv6";
  ASSERT_TRUE(PlayScript(
      kScripts / (melon == "xigua" ? "lv6_five_slices.json" : "lv6_three_slices_no_drink.json")));
  // The showcase value is the variant number again, here 2, and the paths below end in the same
  // number.
  EXPECT_EQ(engine::prefs::GetInt(melon + "Savkey"), 2);
  Step();
  Step();
  EXPECT_EQ(Layers("Canvas/LV7/SceneObject/" + melon + "/" + melon + "/2"), made);
  EXPECT_EQ(Layers("Canvas/LV7/btn/" + melon + "/dangao/" + melon + "/2"), made);
  ASSERT_TRUE(PlayScript(kScripts / "lv7_next.json"));
  EXPECT_FALSE(log_.Contains(engine::LogLevel::Error, "LV5"));
  EXPECT_FALSE(log_.Contains(engine::LogLevel::Error, "LV6"));
  EXPECT_FALSE(log_.Contains(engine::LogLevel::Error, "LV7"));
  EXPECT_FALSE(log_.Contains(engine::LogLevel::Error, "unresolved reference"));
  EXPECT_FALSE(log_.Contains(engine::LogLevel::Error, "unknown component type"));
  EXPECT_FALSE(log_.Contains("has no field"));
  // These two words name the filling and cutting objects under a variant, so errors that mention
  // them are caught beside those of the hosts.
  EXPECT_FALSE(log_.Contains(engine::LogLevel::Error, "tianchong"));
  EXPECT_FALSE(log_.Contains(engine::LogLevel::Error, "qiege"));
}

INSTANTIATE_TEST_SUITE_P(Melons, SecondVariantSceneTest, testing::Values("xigua", "hamigua"));

// The rolled cake of the horn melon: the orbit swiped, the roll cut with the knife along the three
// chains (held from the first cut into the second, lifted before the third), the four slices in
// a mixed order onto the plate, and the start of the filling.
TEST_F(MelonScenesTest, TheHornMelonCakeIsRolledCutInFourAndPlated) {
  auto manager = game::MyGameManager::Instance();
  // This cake has its own cutting component; the test drives it by touch and reads its counters
  // between the strokes, where the other cakes are played from script files.
  manager->current_gua = "yangjiaomi_1";
  manager->current_niunai_num = 2;
  ASSERT_TRUE(engine().LoadScene("lv4"));
  const std::string q = "Canvas/LV4/SceneObject/yangjiaomi/1/qiege/";
  // The position is looked up at each call, so an object that has moved is touched where it is
  // now.
  const auto at = [&](const std::string& path) {
    return testing_support::TouchDriver::ScreenPointOf(q + path);
  };
  StepFor(1);
  // The swipe has to pass the five buttons in order, from o0 to o4, to set the roll going.
  touch_.Press(at("arrow/btns/o0"));
  for (int k = 1; k < 5; ++k)
    touch_.MoveTo(at("arrow/btns/o" + std::to_string(k)), 4);
  touch_.Release();
  EXPECT_EQ(engine().Get<engine::SoundPlayer>().PlayCount("搅拌肉泥2"), 1);
  // The two waits bracket the end of the loop: at 0.9 s it still sounds, and at 1.6 s it has been
  // stopped.
  StepFor(0.9);
  EXPECT_TRUE(engine().Get<engine::SoundPlayer>().IsPlaying("搅拌肉泥2"))
      << "a loop, while rolling";
  StepFor(0.7);
  EXPECT_FALSE(engine().Get<engine::SoundPlayer>().IsPlaying("搅拌肉泥2")) << "stopped after 1 s";
  engine::Ref<engine::GameObject> qiege = engine::Find("Canvas/LV4/SceneObject/yangjiaomi/1/qiege");
  ASSERT_NE(qiege, nullptr);
  auto roll = qiege->GetComponent<game::Yangjiaomi1_qiege>();
  ASSERT_NE(roll, nullptr);
  auto knife = roll->dao->GetComponent<game::DragImage_1>();
  // The knife can be dragged only from here on, so the strokes below must come after the wait for
  // the roll.
  EXPECT_TRUE(knife->enabled()) << "the knife is offered after the roll";

  // Cuts 1 and 2 in one stroke, the knife held in between.
  const auto stroke = [&](int chain) {
    // One cut runs along the three buttons of its own chain; chain 0 belongs to the first cut and
    // chain 2 to the last.
    for (int k = 0; k < 3; ++k)
      touch_.MoveTo(at("arrow" + std::to_string(chain) + "/btns/a" + std::to_string(k)), 6);
  };
  touch_.Press(at("dao"));
  touch_.MoveTo(at("arrow0/btns/a0"), 6);
  stroke(0);
  // The count of cuts left does not drop with the stroke itself; it is still 3 here and falls to 2
  // within the next 0.7 s.
  EXPECT_EQ(roll->qie_num, 3);
  StepFor(0.7);
  EXPECT_EQ(roll->qie_num, 2);
  // The finger has not been lifted, so the second cut must work within the same drag, on the next
  // chain.
  touch_.MoveTo(at("arrow1/btns/a0"), 6);
  stroke(1);
  StepFor(0.7);
  EXPECT_EQ(roll->qie_num, 1);
  // The knife is brought back to its place and let go, and the pause lets it settle before it is
  // picked up again.
  touch_.MoveTo(at("dao"), 6);
  touch_.Release();
  StepFor(0.5);
  // Cut 3 with a new drag.
  touch_.Press(at("dao"));
  // The third cut starts from a new press, which shows that letting go between cuts loses no
  // progress.
  touch_.MoveTo(at("arrow2/btns/a0"), 6);
  stroke(2);
  StepFor(0.7);
  EXPECT_EQ(roll->qie_num, 0);
  // The knife is switched off while the finger still holds it, and the release that follows must
  // not disturb the rest of the play.
  EXPECT_FALSE(knife->enabled()) << "put away";
  touch_.Release();
  EXPECT_EQ(engine().Get<engine::SoundPlayer>().PlayCount("切水果"), 3);

  // The slices are taken out of order on purpose, as the plate has to accept them in whatever
  // order the child picks.
  for (int k : {1, 3, 0, 2}) {
    touch_.Drag(at("bing_zhanban_drag/slice" + std::to_string(k)), at("drop_bingpan"), 12);
    StepFor(0.6);
  }
  // The counter that ran down to 0 with the cuts now runs up with the slices, one for each slice
  // on the plate.
  EXPECT_EQ(roll->qie_num, 4);
  EXPECT_FALSE(roll->drop_bingpan->activeSelf()) << "the plate stays hidden after the fourth";
  // The four slices are children 1 to 4; child 0 is not one of them and is left out of the check.
  for (int i = 1; i <= 4; ++i)
    EXPECT_TRUE(roll->dangaopian->transform().GetChild(i)->gameObject().activeSelf()) << i;
  engine::Ref<engine::GameObject> filling =
      engine::Find("Canvas/LV4/SceneObject/yangjiaomi/1/tianchong");
  ASSERT_NE(filling, nullptr);
  // The end of the cutting hands over to the filling: the host now points to this variant's
  // filling object, and the cream display is open.
  EXPECT_EQ(game::LV4::instance->current_tianchong, filling);
  EXPECT_TRUE(game::LV4::instance->naiyou->GetComponent<game::ViewItemDisplay>()->isShowing());
  EXPECT_FALSE(log_.Contains(engine::LogLevel::Error, "unresolved reference"));
  EXPECT_FALSE(log_.Contains(engine::LogLevel::Error, "unknown component type"));
  EXPECT_FALSE(log_.Contains("has no field"));
  EXPECT_FALSE(log_.Contains(engine::LogLevel::Error, "qiege"));
}

}  // namespace
