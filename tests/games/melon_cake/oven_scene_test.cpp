// The oven scene "lv3" as shipped: the tin per melon, the pour held and resumed, the switch only
// taking the oven off in the baked range, the burnt cake going in again, the batter-kind panel
// after a skipped batter scene, and a bad melon word sending the child back to the map.
#include "games/melon_cake/oven_scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "core/scene_loader.h"
#include "data/globe.h"
#include "data/my_game_manager.h"
#include "platform/graphics.h"
#include "platform/particles.h"
#include "platform/rect_transform.h"
#include "platform/sound.h"
#include "platform/ui_widgets.h"
#include "presentation/view_item_display.h"
#include "support/ad_fixture.h"

namespace {

namespace fs = std::filesystem;
using engine::GameObject;
using engine::Ref;
using game::LV3;
using testing_support::TouchDriver;

// The scripts sit in a tests directory beside the one GAME_SOURCE_ASSETS names: parent_path()
// drops that last component before "tests/games/melon_cake" is added.
const fs::path kScripts =
    fs::path(GAME_SOURCE_ASSETS).parent_path() / "tests" / "games" / "melon_cake";

// Fixture that runs the shipped oven scene by touch. Load puts the child's choices in the manager
// and starts "lv3"; the helpers then find objects below the running LV3 and take it through its
// stages in the order OpenDoor, HoldBowl, RackIn, TapSwitch. The waits inside them are tuned to
// the scene's animations, so calling one early swipes or taps something not yet offered.
class OvenSceneTest : public testing_support::AdTest {
 protected:
  // The key list and the Globe values are static and outlive a test, so they are cleared before
  // anything loads. The check is an EXPECT because a fatal ASSERT cannot be used in a constructor.
  OvenSceneTest() {
    game::DontDestoryGO::keyNameList.clear();
    game::Globe::ResetRun();
    game::Globe::isDrag = false;
    EXPECT_TRUE(engine().LoadBuildScenes());
  }

  // The manager is filled before LoadScene because the scene chooses its tin, its pictures and the
  // panel from these values as it starts. The result can be null if the scene gives up on the
  // melon word.
  Ref<LV3> Load(const std::string& gua, int kind = 0, bool skipped = false) {
    auto manager = game::MyGameManager::Instance();
    manager->current_gua = gua;
    manager->current_niunai_num = kind;
    manager->isTiaoGuo = skipped;
    EXPECT_TRUE(engine().LoadScene("lv3"));
    Step();
    lv3_ = LV3::instance;
    return lv3_;
  }
  // Paths are relative to the LV3 object. A path that is not found fails the test by name and
  // gives null, as does a call before Load.
  Ref<GameObject> At(const std::string& path) {
    engine::Transform* t = lv3_ ? lv3_->transform().Find(path) : nullptr;
    EXPECT_NE(t, nullptr) << path;
    return t ? Ref<GameObject>(&t->gameObject()) : nullptr;
  }
  Ref<GameObject> Bowl() { return At("kaoxiang/kaojia/daomianhu/dao"); }
  engine::SoundPlayer& Sounds() { return engine().Get<engine::SoundPlayer>(); }
  float Alpha(const Ref<GameObject>& go) {
    return go->GetComponent<engine::CanvasGroup>()->alpha();
  }
  float IndicatorX() { return At("kaoxiang/shang/di/jiantou")->transform().localPosition().x; }
  bool Showing(const Ref<GameObject>& go) {
    return go->GetComponent<game::ViewItemDisplay>()->isShowing();
  }
  // Child i of `container` active exactly when i is `k`.
  void ExpectOnly(const Ref<GameObject>& container, int k) {
    // A fatal failure here leaves this helper only; the calling test goes on. The loop checks the
    // children on both sides of `k`, so a second active picture fails as surely as a missing one.
    ASSERT_TRUE(container);
    for (int i = 0; i < container->transform().childCount(); ++i)
      EXPECT_EQ(container->transform().GetChild(i)->gameObject().activeSelf(), i == k)
          << container->name() << " child " << i;
  }

  // Sweeps a shown chain from its first arrow to its last in one stroke.
  void Swipe(const Ref<game::ArrowOrbitBtn>& chain) {
    // The chain must be showing and hold at least one arrow, since the stroke starts at the front
    // one. The screen points are all taken before the press, so the path stays fixed even if the
    // arrows move or hide during the stroke.
    ASSERT_TRUE(chain);
    std::vector<engine::Vec2> points;
    for (const auto& arrow : chain->btns)
      points.push_back(TouchDriver::ScreenPointOf(arrow->gameObject()));
    touch_.Press(points.front());
    touch_.MoveAlong(points, 3);
    touch_.Release();
  }
  // From the start: the door swiped open, then the rack out and the bowl ready to be held.
  void OpenDoor() {
    // 1.1 s lets the opening chain appear. The 2.9 s after the swipe cover the door and the
    // sliding rack, after which the bowl takes touches.
    StepFor(1.1);
    Swipe(lv3_->arrow_kai);
    StepFor(2.9);
  }
  // Holds the bowl for `frames` frames after the press frame.
  void HoldBowl(int frames) {
    // The press frame pours too. Filling the tin takes about two seconds, or 120 frames, so a hold
    // of 140 surely fills it and one of 60 leaves it about half full.
    touch_.Press(TouchDriver::ScreenPointOf(*Bowl()));
    touch_.Hold(frames);
    touch_.Release();
  }
  // After the pour: the rack swiped in and the door closed, the switch offered.
  void RackIn() {
    // The wait covers the reset that follows a full pour and the appearance of the rack-in chain.
    // It is meant to be called straight after the bowl has been emptied.
    StepFor(1.2);
    Swipe(lv3_->arrow_guan);
    StepFor(1.6);
  }
  void TapSwitch() { touch_.Tap(TouchDriver::ScreenPointOf(*lv3_->kaiguan)); }
  // Errors are looked for in the log by their text, so one logged at an earlier stage still
  // counts. A test that provokes an LV3 error on purpose cannot end with this.
  void NoSceneErrors() {
    EXPECT_FALSE(log_.Contains(engine::LogLevel::Error, "LV3"));
    EXPECT_FALSE(log_.Contains(engine::LogLevel::Error, "unresolved reference"));
    EXPECT_FALSE(log_.Contains(engine::LogLevel::Error, "unknown component type"));
    EXPECT_FALSE(log_.Contains("has no field"));
  }

  // Set by Load alone; the other helpers work on this instance.
  Ref<LV3> lv3_;
};

// The whole bake as a player does it (the runner plays the same file): one tap on the switch
// before the baked range only wiggles it, the next one switches the oven off, and the baked
// cake leads on to "lv4".
TEST_F(OvenSceneTest, TheCakeIsBakedEndToEndAndTheCuttingSceneFollows) {
  Load("hamigua_1", 3);
  ASSERT_TRUE(PlayScript(kScripts / "lv3_bake.json"));
  EXPECT_EQ(engine().activeScene().name(), "lv4");

  // Only these names are compared, so other sounds the scenes play do not disturb the expected
  // order.
  const std::vector<std::string> oven = {"烤箱开门", "金属烤盘滑出", "冒泡",
                                         "倒水 (1)", "烤箱开关 (2)", "微波炉",
                                         "点击错误", "叮",           "关卡完成"};
  std::vector<std::string> heard;
  for (const auto& r : Sounds().plays())
    if (std::find(oven.begin(), oven.end(), r.name) != oven.end()) heard.push_back(r.name);
  // The door and rack sounds serve both directions. The rack goes out before the pour and in after
  // it, then the door closes; the switch sounds once for on and once for off, with the refused tap
  // between them; door and rack sound again as the cake comes out.
  EXPECT_EQ(heard, (std::vector<std::string>{"烤箱开门", "金属烤盘滑出", "冒泡", "倒水 (1)",
                                             "金属烤盘滑出", "烤箱开门", "烤箱开关 (2)", "微波炉",
                                             "点击错误", "烤箱开关 (2)", "叮", "烤箱开门",
                                             "金属烤盘滑出", "关卡完成"}));
  // The oven's running sound must have been stopped by the switch and not carried into the next
  // scene.
  EXPECT_FALSE(Sounds().IsPlaying("微波炉"));
  EXPECT_EQ(game::MyGameManager::Instance()->current_niunai_num, 3);
  EXPECT_FALSE(log_.Contains("OutOfRange")) << "the completion effect is in the table";
  NoSceneErrors();
}

// The tin's shape comes from the melon word alone; every picture shows the batter kind.
struct TinCase {
  const char* gua;
  int kind;
  const char* shape;
  int shown;  // the kind the pictures show (a kind out of range falls back to 0)
};

class TinShapeTest : public OvenSceneTest, public testing::WithParamInterface<TinCase> {};

TEST_P(TinShapeTest, TheMelonPicksTheTinAndTheKindItsPictures) {
  const TinCase c = GetParam();
  auto lv3 = Load(c.gua, c.kind);
  ASSERT_TRUE(lv3);
  // The same shape is chosen in three groups: the raw, the baked and the burnt cake. All three
  // chosen tins are active from the start; the baked and burnt stages are shown or hidden through
  // the alpha of their group, not by activating a tin.
  const struct {
    Ref<GameObject> tin;
    const char* group;
  } tins[] = {{lv3->current_kaoqian, "kaoqian"},
              {lv3->current_kaohao, "kaohao"},
              {lv3->current_kaohu, "kaohu"}};
  for (const auto& t : tins) {
    ASSERT_TRUE(t.tin) << t.group;
    EXPECT_EQ(t.tin->name(), c.shape);
    EXPECT_EQ(t.tin->transform().parent()->name(), t.group);
    EXPECT_TRUE(t.tin->activeSelf());
    ExpectOnly(At(std::string("kaoxiang/kaojia/daomianhu/") + t.group + "/" + c.shape + "/mianhu"),
               c.shown);
    for (const char* other : {"zhongxing", "fangxing", "xiaoxing"}) {
      if (std::string(other) == c.shape) continue;
      EXPECT_FALSE(
          At(std::string("kaoxiang/kaojia/daomianhu/") + t.group + "/" + other)->activeSelf());
    }
  }
  EXPECT_FLOAT_EQ(lv3->current_kaoqian->transform().Find("mianhu")->localScale().x, 0)
      << "the raw cake grows while pouring";
  for (const char* container : {"mianhu", "mianhu (1)", "nai (2)", "SceneObject"})
    ExpectOnly(At(std::string("kaoxiang/kaojia/daomianhu/dao/") + container), c.shown);
  // `current_mainhu` has to be the very picture shown in the bowl, because the pour shrinks and
  // hides that object; another child would leave the visible batter untouched.
  EXPECT_EQ(lv3->current_mainhu, Ref<GameObject>(&At("kaoxiang/kaojia/daomianhu/dao/mianhu")
                                                      ->transform()
                                                      .GetChild(c.shown)
                                                      ->gameObject()));
  // The error is expected exactly when the kind had to be replaced: kind 7 shows picture 0 and is
  // logged, while kind 3 shows picture 3 and is not.
  EXPECT_EQ(log_.Contains(engine::LogLevel::Error, "LV3: batter kind"), c.kind != c.shown);
}

// Both "xigua_1" and "xigua_2" give "zhongxing", so the number after the underscore does not
// affect the shape. Kinds 0 to 3 are shown as given, and 7 is the out-of-range case.
INSTANTIATE_TEST_SUITE_P(Melons, TinShapeTest,
                         testing::Values(TinCase{"hamigua_1", 0, "zhongxing", 0},
                                         TinCase{"xigua_2", 1, "zhongxing", 1},
                                         TinCase{"tiangua_1", 2, "xiaoxing", 2},
                                         TinCase{"yangjiaomi_2", 3, "fangxing", 3},
                                         TinCase{"xigua_1", 7, "zhongxing", 0}),
                         [](const testing::TestParamInfo<TinCase>& info) {
                           // Test names may hold only letters, digits and underscores and must
                           // differ within the suite; melon and kind together give, for example,
                           // "xigua_1_kind7".
                           return std::string(info.param.gua) + "_kind" +
                                  std::to_string(info.param.kind);
                         });

// A word that is no melon's is logged and the child goes back to the map; no tin is looked up.
class BadMelonWordTest : public OvenSceneTest, public testing::WithParamInterface<const char*> {};

TEST_P(BadMelonWordTest, IsLoggedAndTheMapIsLoaded) {
  // Loaded as after a skipped batter scene, so the flag shows how far the start got: offering the
  // panel would clear it, and here it must still be set.
  auto lv3 = Load(GetParam(), 0, true);
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, LV3::kBadMelonLog));
  EXPECT_FALSE(log_.Contains(engine::LogLevel::Error, "LV3: no object"));
  // Either outcome passes: no LV3 left after the first step, or one that picked no tin.
  EXPECT_FALSE(lv3 && lv3->current_kaoqian);
  EXPECT_TRUE(game::MyGameManager::Instance()->isTiaoGuo) << "the panel was never offered";
  EXPECT_LT(StepUntilScene("选择蜜瓜"), 10);
}

// An empty word, a number without a name, an unknown name, a wrong capital (the match is
// case-sensitive) and a word without an underscore.
INSTANTIATE_TEST_SUITE_P(Words, BadMelonWordTest,
                         testing::Values("", "_1", "pear_1", "Xigua_2", "melon"));

TEST_F(OvenSceneTest, ThePourHeldPartWayKeepsItsProgressAndResumes) {
  auto lv3 = Load("xigua_1", 2);
  auto bowl = Bowl();
  EXPECT_FALSE(bowl->GetComponent<engine::Image>()->raycastTarget()) << "not before the door";
  OpenDoor();
  ASSERT_TRUE(bowl->GetComponent<engine::Image>()->raycastTarget());
  EXPECT_TRUE(lv3->shou->activeSelf());
  auto stream = At("kaoxiang/kaojia/daomianhu/dao/mianhu (1)");
  auto raw = Ref<GameObject>(&lv3->current_kaoqian->transform().Find("mianhu")->gameObject());
  auto bar = lv3->jindu->transform().GetChild(1)->gameObject().GetComponent<engine::Image>();

  touch_.Press(TouchDriver::ScreenPointOf(*bowl));
  touch_.Hold(30);
  EXPECT_TRUE(stream->activeSelf());
  EXPECT_FALSE(lv3->shou->activeSelf());
  // While the bowl is held, the stream takes the place of the batter picture and the bowl stands
  // at angle 0. Letting go reverses this: the batter comes back, smaller, and the bowl returns to
  // 60 degrees.
  EXPECT_FALSE(lv3->current_mainhu->activeSelf());
  EXPECT_FLOAT_EQ(bowl->transform().localEulerAngles().z, 0);
  EXPECT_TRUE(Sounds().IsPlaying("倒水 (1)"));
  touch_.Hold(30);
  touch_.Release();
  // One second of holding (and its press frame) fills half the tin.
  EXPECT_NEAR(lv3->jindu_num, 0.5f, 0.02f);
  // The bar, the raw cake and the batter left in the bowl all follow `jindu_num`. After 61 pouring
  // frames it is about 61/120 = 0.51, so the raw cake has scale 0.51 and the bowl's batter 0.49.
  EXPECT_FLOAT_EQ(bar->fillAmount(), lv3->jindu_num);
  EXPECT_FLOAT_EQ(raw->transform().localScale().x, lv3->jindu_num);
  EXPECT_FLOAT_EQ(lv3->current_mainhu->transform().localScale().x, 1 - lv3->jindu_num);
  EXPECT_TRUE(lv3->current_mainhu->activeSelf());
  EXPECT_FALSE(stream->activeSelf());
  EXPECT_TRUE(lv3->shou->activeSelf());
  EXPECT_FLOAT_EQ(bowl->transform().localEulerAngles().z, 60);
  EXPECT_FALSE(Sounds().IsPlaying("倒水 (1)"));
  EXPECT_FALSE(lv3->isOk);

  StepFor(1);
  EXPECT_NEAR(lv3->jindu_num, 0.5f, 0.02f) << "nothing fills while the bowl is not held";
  // 71 more frames add about 0.59 to the 0.51 already poured. The sum passes 1, which makes this
  // the check that the progress is clamped.
  HoldBowl(70);
  EXPECT_TRUE(lv3->isOk);
  EXPECT_FLOAT_EQ(lv3->jindu_num, 1);
  EXPECT_FLOAT_EQ(raw->transform().localScale().x, 1) << "full, and never past it";
  EXPECT_FLOAT_EQ(lv3->current_mainhu->transform().localScale().x, 0);
  EXPECT_FALSE(bowl->GetComponent<engine::Image>()->raycastTarget());
  EXPECT_FLOAT_EQ(Alpha(lv3->shou), 0);
  EXPECT_FALSE(Showing(bowl));
  EXPECT_FALSE(Showing(lv3->jindu));
  StepFor(0.6);
  // Progress, bar and `isOk` go back to their start values shortly after the pour, while the raw
  // cake keeps its full scale.
  EXPECT_FLOAT_EQ(lv3->jindu_num, 0);
  EXPECT_FALSE(lv3->isOk);
  EXPECT_FLOAT_EQ(bar->fillAmount(), 0);
  StepFor(0.6);
  EXPECT_GT(lv3->arrow_guan->GetComponent<engine::CanvasGroup>()->alpha(), 0.9f)
      << "the rack-in swipe is offered";
  NoSceneErrors();
}

// Left on, the cake burns; it goes back into the oven without a new pour, the indicator and
// the pictures reset, and the second bake, switched off late in the baked range, leads on.
TEST_F(OvenSceneTest, ABurntCakeGoesInAgainAndIsThenBaked) {
  auto lv3 = Load("xigua_1", 1);
  OpenDoor();
  HoldBowl(140);
  RackIn();
  ASSERT_TRUE(lv3->kaiguan->activeSelf());
  auto daomianhu = At("kaoxiang/kaojia/daomianhu");
  // Remembered with the rack in the oven, to be compared once the burnt cake has been taken out
  // and put back.
  const engine::Vec2 home = daomianhu->GetComponent<engine::RectTransform>()->anchoredPosition();

  // The oven's clock starts with this tap. At about 1 s the switch still refuses, by 3 s the baked
  // range has been reached, and by 5.1 s the cake has burnt.
  TapSwitch();
  EXPECT_TRUE(lv3->isKaiguan);
  EXPECT_TRUE(Sounds().IsPlaying("微波炉"));
  EXPECT_TRUE(At("kaoxiang/shang/kai")->activeSelf());
  StepFor(1);
  TapSwitch();
  EXPECT_TRUE(lv3->isKaiguan) << "the switch refuses before the baked range";
  EXPECT_EQ(Sounds().PlayCount("点击错误"), 1) << "it only wiggles";
  // Still one, from switching on: a refused tap must not sound like the switch.
  EXPECT_EQ(Sounds().PlayCount("烤箱开关 (2)"), 1);
  EXPECT_FALSE(lv3->isJinDu1);
  StepFor(2);
  EXPECT_TRUE(lv3->isJinDu1);
  EXPECT_TRUE(At("kaoxiang/kaojia/daomianhu/ZhengQi")->activeSelf());
  EXPECT_TRUE(lv3->shou_kaiguan->activeSelf());
  StepFor(2.1);
  // Burning ends the bake without a tap: the running sound stops, the switch disappears and black
  // smoke replaces the steam.
  EXPECT_TRUE(lv3->isKaohu);
  EXPECT_EQ(Sounds().PlayCount("爆炸"), 1);
  EXPECT_FALSE(Sounds().IsPlaying("微波炉"));
  EXPECT_FALSE(lv3->kaiguan->activeSelf());
  EXPECT_FALSE(At("kaoxiang/kaojia/daomianhu/ZhengQi")->activeSelf());
  EXPECT_TRUE(At("kaoxiang/kaojia/daomianhu/heiyan")->activeSelf());
  StepFor(0.6);
  EXPECT_FLOAT_EQ(Alpha(At("kaoxiang/kaojia/daomianhu/kaohu")), 1);

  // The same chain opens the door after a burnt and after a baked cake; what differs is whether
  // the rack then returns for another bake or the completion follows.
  Swipe(lv3->arrow_kai2);
  StepFor(2.0);
  EXPECT_FALSE(lv3->isKaohu);
  EXPECT_FALSE(lv3->isJinDu1);
  EXPECT_FLOAT_EQ(IndicatorX(), LV3::kIndicatorStart);
  EXPECT_FALSE(At("kaoxiang/kaojia/daomianhu/heiyan")->activeSelf());
  EXPECT_FLOAT_EQ(Alpha(At("kaoxiang/kaojia/daomianhu/kaohao")), 0);
  EXPECT_FLOAT_EQ(Alpha(At("kaoxiang/kaojia/daomianhu/kaohu")), 0);
  EXPECT_FLOAT_EQ(lv3->current_kaoqian->transform().Find("mianhu")->localScale().x, 1)
      << "the same raw cake, not poured again";
  EXPECT_FALSE(Showing(Bowl()));
  StepFor(1.2);
  EXPECT_EQ(daomianhu->GetComponent<engine::RectTransform>()->anchoredPosition(), home)
      << "the group is back in its place";

  Swipe(lv3->arrow_guan);
  StepFor(1.6);
  ASSERT_TRUE(lv3->kaiguan->activeSelf());
  TapSwitch();
  // Late in the baked range on purpose: 4.85 s is just short of the 5.1 s at which the first bake
  // was found burnt. A slower tap or a longer wait here would burn the cake again.
  StepFor(4.85);
  EXPECT_FALSE(lv3->isKaohu);
  TapSwitch();
  EXPECT_FALSE(lv3->isKaiguan);
  EXPECT_EQ(Sounds().PlayCount("叮"), 1);
  const float stopped = IndicatorX();
  StepFor(0.6);
  EXPECT_FLOAT_EQ(IndicatorX(), stopped) << "the indicator stops with the oven";
  // Still the one from the first bake; stopping in time must also cancel the pending burn.
  EXPECT_EQ(Sounds().PlayCount("爆炸"), 1);
  Swipe(lv3->arrow_kai2);
  StepFor(1.6);
  EXPECT_EQ(Sounds().PlayCount("关卡完成"), 1);
  EXPECT_FALSE(engine().FindObjectsOfType<engine::ParticleSystem>().empty());
  ASSERT_TRUE(Showing(lv3->xiayibu));
  touch_.Tap(TouchDriver::ScreenPointOf(*lv3->xiayibu));
  EXPECT_LT(StepUntilScene("lv4"), 10);
  NoSceneErrors();
}

// A scene object the oven needs and cannot find is named in the log and only that action stops.
TEST_F(OvenSceneTest, AMissingObjectIsLoggedAndStopsOnlyThatAction) {
  auto lv3 = Load("xigua_1");
  // Removed after the scene has started, since the indicator is not needed until the oven is
  // switched on.
  engine::DestroyImmediate(*At("kaoxiang/shang/di/jiantou"));
  OpenDoor();
  HoldBowl(140);
  RackIn();
  ASSERT_TRUE(lv3->kaiguan->activeSelf()) << "everything before the switch still works";
  TapSwitch();
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "LV3: no object kaoxiang/shang/di/jiantou"));
  EXPECT_FALSE(lv3->isKaiguan);
  EXPECT_FALSE(Sounds().IsPlaying("微波炉"));
  // Longer than the roughly five seconds a running oven needs to burn a cake, so an unburnt cake
  // shows that the bake did not start in the background.
  StepFor(6);
  EXPECT_FALSE(lv3->isKaohu);
  EXPECT_EQ(engine().activeScene().name(), "lv3");
}

// After a skipped batter scene the kind is picked on the panel before anything is baked.
TEST_F(OvenSceneTest, AfterASkipThePanelPicksTheBatterKind) {
  auto lv3 = Load("hamigua_2", 0, true);
  EXPECT_FALSE(game::MyGameManager::Instance()->isTiaoGuo) << "the skip is used up";
  EXPECT_FALSE(lv3->current_kaoqian) << "no tin before the pick";
  auto hand = At("SceneObject/shou_wan");
  // The panel comes in between 0.4 and 0.6 s, and the pointing hand follows after it, within
  // another 0.6 s.
  StepFor(0.4);
  EXPECT_FALSE(Showing(lv3->di));
  StepFor(0.2);
  EXPECT_TRUE(Showing(lv3->di));
  EXPECT_FALSE(hand->activeSelf());
  StepFor(0.6);
  EXPECT_TRUE(hand->activeSelf());
  EXPECT_FALSE(Showing(lv3->ok)) << "no confirming before a pick";
  touch_.Tap(TouchDriver::ScreenPointOf(*lv3->ok));
  EXPECT_FALSE(lv3->current_kaoqian);

  // Exactly one of the four choices may carry the tick, so a second pick has to clear the first.
  const auto ticks = [&](int k) {
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(lv3->di->transform().GetChild(i)->Find("duihao")->gameObject().activeSelf(), i == k)
          << "tick " << i;
  };
  touch_.Tap(TouchDriver::ScreenPointOf(lv3->di->transform().GetChild(2)->gameObject()));
  EXPECT_TRUE(Showing(lv3->ok));
  EXPECT_FALSE(hand->activeSelf());
  EXPECT_EQ(game::MyGameManager::Instance()->current_niunai_num, 2);
  ticks(2);
  touch_.Tap(TouchDriver::ScreenPointOf(lv3->di->transform().GetChild(1)->gameObject()));
  EXPECT_EQ(game::MyGameManager::Instance()->current_niunai_num, 1);
  ticks(1);
  StepFor(0.5);
  touch_.Tap(TouchDriver::ScreenPointOf(*lv3->ok));
  EXPECT_FALSE(Showing(lv3->di));
  EXPECT_FALSE(Showing(lv3->ok));
  // The choices are still under the finger while the panel fades, so this tap would change the
  // kind to 3 after the tins were set up for kind 1 if taps were still taken.
  touch_.Tap(TouchDriver::ScreenPointOf(lv3->di->transform().GetChild(3)->gameObject()));
  EXPECT_EQ(game::MyGameManager::Instance()->current_niunai_num, 1)
      << "a tap on the panel while it goes away changes nothing";
  ticks(1);
  // Confirming is what sets up the tins; a pick alone stores the kind and moves the tick.
  ASSERT_TRUE(lv3->current_kaoqian);
  EXPECT_EQ(lv3->current_kaoqian->name(), "zhongxing");
  ExpectOnly(At("kaoxiang/kaojia/daomianhu/kaoqian/zhongxing/mianhu"), 1);
  ExpectOnly(At("kaoxiang/kaojia/daomianhu/kaohao/zhongxing/mianhu"), 1);
  for (const char* container : {"mianhu", "mianhu (1)", "nai (2)", "SceneObject"})
    ExpectOnly(At(std::string("kaoxiang/kaojia/daomianhu/dao/") + container), 1);

  // The door chain is offered only after the panel has gone, hence a slightly longer wait than in
  // OpenDoor, followed by the same swipe.
  StepFor(1.3);
  Swipe(lv3->arrow_kai);
  StepFor(2.9);
  EXPECT_TRUE(Bowl()->GetComponent<engine::Image>()->raycastTarget()) << "the bake goes on";
  NoSceneErrors();
}

}  // namespace
