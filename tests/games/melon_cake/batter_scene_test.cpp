// The batter scene "lv2" as shipped, played by touch on the injected clock: eggs, milk, sugar and
// flour, whisking, whites, both folding passes and the pour, and the skip through a video.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/scene_loader.h"
#include "data/globe.h"
#include "data/my_game_manager.h"
#include "games/melon_cake/batter_scene.h"
#include "games/melon_cake/drag_images.h"
#include "games/melon_cake/rub_progress.h"
#include "platform/canvas.h"
#include "platform/graphics.h"
#include "platform/prefs.h"
#include "platform/sound.h"
#include "platform/ui_widgets.h"
#include "presentation/view_item_display.h"
#include "support/promotion_fixture.h"

namespace {

namespace fs = std::filesystem;
using engine::GameObject;
using engine::Transform;
using testing_support::TouchDriver;

// Shared ground for all tests of the scene: finders by path, touch gestures, readers of visible
// state, and the stations as reusable steps. Load has to come first because the helpers work
// through s_; Eggs and then UpToFolding follow in that order, since each station is opened by the
// end of the one before.
class BatterSceneTest : public testing_support::PromotionTest {
 protected:
  BatterSceneTest() {
    // These are static and outlive a test, so a kept object name or a drag left open by one test
    // would otherwise reach the next.
    game::DontDestoryGO::keyNameList.clear();
    game::Globe::ResetRun();
    game::Globe::isDrag = false;
    // A constructor cannot use the ASSERT macros, so a failure is recorded here and the test goes
    // on.
    EXPECT_TRUE(engine().LoadBuildScenes());
    MakeAd(game::ADType::Google);
  }

  void Load() {
    ASSERT_TRUE(engine().LoadScene("lv2"));
    // One frame passes before the instance is read. It belongs to the scene just loaded, so s_ has
    // to be fetched again after every load.
    Step();
    s_ = game::LV2::instance;
    ASSERT_TRUE(s_);
  }

  GameObject& At(const std::string& path) {
    Transform* t = s_->transform().Find(path);
    EXPECT_TRUE(t) << path;
    // A wrong path is recorded as a failure, and the scene's own object stands in so that the
    // caller still gets a valid reference.
    return t ? t->gameObject() : s_->gameObject();
  }
  // A rewarded video ready in the ad manager, to be watched to its end or closed early.
  void VideoReady(bool rewarded) {
    plugin().SetDefaultObject("MyADManager");
    // RewardSuccess makes a video available; the rule then decides how the later ShowRewardVideo
    // call ends, with RewardFinish or RewardClose. Both must be in place before the button is
    // tapped.
    Callback("RewardSuccess");
    plugin().AddRule({"ShowRewardVideo", {{rewarded ? "RewardFinish" : "RewardClose"}}, 1});
  }
  static engine::Vec2 ScreenOf(const GameObject& go) { return TouchDriver::ScreenPointOf(go); }

  // Press on `from`, move to each point in turn, hold there, release unless told not to.
  void DragVia(const GameObject& from, const std::vector<engine::Vec2>& to, int hold = 10,
               bool release = true) {
    touch_.Press(ScreenOf(from));
    for (const auto& p : to)
      touch_.MoveTo(p, 12);
    touch_.Hold(hold);
    // Without the release the finger stays down, and the caller continues the same drag through
    // touch_.
    if (release) touch_.Release();
  }
  void Drag(const GameObject& from, const GameObject& to, int hold = 10) {
    DragVia(from, {ScreenOf(to)}, hold);
  }
  // Strokes across the control, one a frame.
  void Rub(const GameObject& control, int moves) {
    // The centre is read once, before the press, so the strokes stay in place even if the control
    // moves or disappears meanwhile.
    const engine::Vec2 c = ScreenOf(control);
    touch_.Press(c);
    // The first stroke covers 150 to the right and each later one 300 from side to side. With 14
    // moves the finger travels 150 + 13 * 300 = 4050.
    for (int i = 0; i < moves; ++i)
      touch_.MoveTo({c.x + ((i % 2) ? -150.0f : 150.0f), c.y}, 1);
    touch_.Release();
  }

  static bool Enabled(const engine::Ref<GameObject>& item) {
    // An item without a DragImage_1 counts as not enabled. The separator and the bowl use
    // DragImage_0 and are therefore checked directly by the tests.
    auto drag = item->GetComponent<game::DragImage_1>();
    return drag && drag->enabled();
  }
  static bool Showing(const engine::Ref<GameObject>& go) {
    auto view = go->GetComponent<game::ViewItemDisplay>();
    // Asks the view for its state instead of looking at the active flag; an object without a view
    // counts as not showing.
    return view && view->isShowing();
  }
  static float Alpha(Transform* t) {
    auto g = t ? t->gameObject().GetComponent<engine::CanvasGroup>() : nullptr;
    // -1 stands for a missing object or group, so that it can match neither the 0 nor the 1 the
    // tests expect.
    return g ? g->alpha() : -1;
  }
  // The index of the one active child, -1 when none or several.
  static int Shown(Transform* parent) {
    int shown = -1;
    for (int i = 0; parent && i < parent->childCount(); ++i) {
      if (!parent->GetChild(i)->gameObject().activeSelf()) continue;
      // A second active child is as wrong as none. With only the third child active the result is
      // 2; with the second and third active it is -1, which matches no kind.
      if (shown >= 0) return -1;
      shown = i;
    }
    return shown;
  }
  // Depth is left out, as only the place on the canvas matters.
  static float Dist(engine::Vec3 a, engine::Vec3 b) { return std::hypot(a.x - b.x, a.y - b.y); }
  int Plays(const std::string& sound) {
    return engine().Get<engine::SoundPlayer>().PlayCount(sound);
  }

  // The three eggs; the separator is released outside a bowl once on each kind of leg.
  void Eggs() {
    // Taken before the first drag, because the separator has a different home once the first egg
    // is done.
    const engine::Vec3 start = s_->fenliqi->transform().position();
    const engine::Ref<GameObject> eggs[] = {s_->jidan0, s_->jidan1, s_->jidan2};
    const engine::Vec2 nowhere = ScreenOf(At("dao_point1"));
    // The same white grows with each egg instead of a new one appearing, so its scale tells how
    // many have been poured.
    const float growth[] = {1.0f, 1.2f, 1.4f};
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE("egg " + std::to_string(i));
      EXPECT_TRUE(Enabled(eggs[i]));
      // Only the current egg may be dragged; it is the arrival of its yolk in the bowl that frees
      // the next one.
      for (int later = i + 1; later < 3; ++later)
        EXPECT_FALSE(Enabled(eggs[later])) << "the next egg waits for this yolk";
      auto separator = s_->fenliqi->GetComponent<game::DragImage_0>();
      EXPECT_FALSE(separator->enabled()) << "the separator waits for the crack";
      Drag(*eggs[i], *s_->drop_fenliqi);
      // Time for the crack to play out, after which the separator can be dragged and the cracking
      // object is hidden.
      StepFor(3.0);
      EXPECT_TRUE(separator->enabled());
      EXPECT_FALSE(s_->dadan->activeSelf());

      // White leg: a release outside the bowls brings it home.
      DragVia(*s_->fenliqi, {nowhere});
      StepFor(0.6);
      // The first egg finds the separator at its scene position; for the later ones it rests at
      // fenliqi_point0.
      const engine::Vec3 home = i == 0 ? start : s_->fenliqi_point0->transform().position();
      EXPECT_LT(Dist(s_->fenliqi->transform().position(), home), 0.01f);
      Drag(*s_->fenliqi, *s_->danqing);
      StepFor(2.7);
      Transform* white = s_->danqing->transform().Find("dan")->GetChild(0);
      EXPECT_NEAR(white->localScale().x, growth[i], 1e-3);

      // Yolk leg: home is now the white-pouring place.
      DragVia(*s_->fenliqi, {nowhere});
      StepFor(0.6);
      EXPECT_LT(
          Dist(s_->fenliqi->transform().position(), s_->fenliqi_point1->transform().position()),
          0.01f);
      Drag(*s_->fenliqi, *s_->wan);
      StepFor(2.0);
      Transform* yolks = s_->wan->transform().Find("danhuang");
      // Yolks add up: after the second egg (i = 1) yolks 0 and 1 are opaque and yolk 2 is still
      // invisible.
      for (int y = 0; y < 3; ++y)
        EXPECT_FLOAT_EQ(Alpha(yolks->GetChild(y)), y <= i ? 1 : 0) << "yolk " << y;
      EXPECT_EQ(s_->count, i + 1);
    }
    // The milk station is entered once, after the third yolk, and not after every egg.
    EXPECT_EQ(log_.Count("进入牛奶量杯"), 1);
    for (const auto& egg : eggs)
      EXPECT_FALSE(Enabled(egg));
  }

  // Milk of the carton's kind after a drag started on another carton and released, then sugar,
  // flour, sifting, whisking and the whites, up to the spatula offered.
  void UpToFolding(const char* cartonName, int kind) {
    struct {
      const char* carton;
      int kind;
    } b{cartonName, kind};
    auto manager = game::MyGameManager::Instance();
    // Milk: a drag started on another carton and released, then the chosen one poured.
    StepFor(1.4);
    GameObject& carton = At(std::string("daoniunai/") + b.carton);
    // The other carton must be of a different kind, or the check below could not tell whose drag
    // wrote the value. Kind 3 is the yellow carton itself, so that case takes the red one, kind 0.
    GameObject& other = At(b.kind == 3 ? "daoniunai/niunai_hong" : "daoniunai/niunai_huang");
    DragVia(other, {ScreenOf(At("dao_point1"))});
    EXPECT_EQ(manager->current_niunai_num, b.kind == 3 ? 0 : 3) << "the drag start writes the kind";
    Step();
    Drag(carton, *s_->drop_daoniunai);
    // The manager carries the kind on to the next scene, while the scene's own field picks the
    // pictures here; both must follow the carton that was poured last.
    EXPECT_EQ(manager->current_niunai_num, b.kind);
    EXPECT_EQ(s_->niunai_num, b.kind);
    // Early enough to catch the rim while the pour is running, since its extra canvas is gone by
    // the end.
    StepFor(0.7);
    auto sorting = s_->wan->transform().Find("shang")->gameObject().GetComponent<engine::Canvas>();
    ASSERT_TRUE(sorting) << "the bowl's rim is drawn above the pour";
    EXPECT_TRUE(sorting->overrideSorting());
    EXPECT_EQ(sorting->sortingLayerID(), 1);
    StepFor(3.5);
    EXPECT_EQ(Plays("倒水"), 4) << "three whites and the milk";
    Transform* milk = s_->wan->transform().Find("niunai");
    // The four milk pictures lie in the order of the kinds, so just the one at the chosen index
    // may be opaque.
    for (int k = 0; k < 4; ++k)
      EXPECT_FLOAT_EQ(Alpha(milk->GetChild(k)), k == b.kind ? 1 : 0);
    EXPECT_FALSE(s_->daoniunai->activeSelf());
    EXPECT_FALSE(s_->wan->transform().Find("shang")->gameObject().GetComponent<engine::Canvas>())
        << "the pour sorting ends with the next station";

    // Sugar, then sieve, then flour; the later ones refuse earlier.
    EXPECT_TRUE(Enabled(s_->tangwan));
    EXPECT_FALSE(Enabled(s_->lvwang1));
    EXPECT_FALSE(Enabled(s_->mianfen));
    // Flour is tried before its turn. Its visual must stay hidden, and the sugar that follows must
    // work as if nothing had happened.
    Drag(*s_->mianfen, *s_->drop_daotangmianfen);
    Step();
    EXPECT_FALSE(s_->mianfen->GetComponent<game::DragImage_1>()->go->activeSelf());
    Drag(*s_->tangwan, *s_->drop_daotangmianfen);
    StepFor(3.3);
    EXPECT_FLOAT_EQ(Alpha(s_->wan->transform().Find("tang")), 1);
    EXPECT_TRUE(Enabled(s_->lvwang1));
    EXPECT_FALSE(Enabled(s_->mianfen));
    Drag(*s_->lvwang1, *s_->drop_daotangmianfen);
    StepFor(0.9);
    EXPECT_TRUE(Enabled(s_->mianfen));
    Drag(*s_->mianfen, *s_->drop_daotangmianfen);
    StepFor(3.1);
    EXPECT_TRUE(Showing(s_->jindu));
    EXPECT_FALSE(s_->point_image->activeSelf()) << "the rub follows its bar";
    // The progress bar comes first and the rubbing control 0.8 s later, so rubbing any earlier
    // would touch nothing.
    StepFor(0.8);
    EXPECT_TRUE(s_->point_image->activeSelf());

    // Sifting, then whisking in the panel.
    Rub(*s_->point_image, 14);
    EXPECT_FALSE(s_->point_image->activeSelf());
    GameObject& whisk = At("jiaoban/point_jiaoban");
    StepFor(2.0);
    EXPECT_FALSE(whisk.activeSelf()) << "the rub follows its bar";
    StepFor(1.0);
    EXPECT_TRUE(whisk.activeSelf());
    // The panel and the bowl in the main view each hold one picture per kind, and both have to be
    // switched to the same index.
    EXPECT_EQ(Shown(s_->jiaoban->transform().Find("wanli/mianhu1")), b.kind);
    EXPECT_EQ(Shown(s_->wan->transform().Find("mianhu1")), b.kind);
    Rub(whisk, 22);
    StepFor(2.2);
    // The mixed batter takes the place of its ingredients, so their separate pictures must be
    // gone.
    for (const char* part : {"danhuang", "niunai", "tang", "mianfenwan"})
      EXPECT_FALSE(s_->wan->transform().Find(part)->gameObject().activeSelf()) << part;

    // Whites: lemon, then sugar, then whipping.
    EXPECT_TRUE(Enabled(s_->ningmeng));
    EXPECT_FALSE(Enabled(s_->tangwan_dafadanqing));
    Drag(*s_->ningmeng, *s_->drop_dafadanqing);
    StepFor(2.2);
    EXPECT_TRUE(s_->ningmeng->GetComponent<game::DragImage_1>()->go->activeSelf())
        << "the lemon slides off yet stays shown";
    EXPECT_EQ(Plays("挤柠檬"), 2);
    Drag(*s_->tangwan_dafadanqing, *s_->drop_dafadanqing);
    GameObject& whip = At("tankuang_tangwan_dafadanqing/point_image_danqing");
    // Covers the sugar's pour and the opening of the whipping view; the control itself again comes
    // after the bar.
    StepFor(4.5);
    EXPECT_TRUE(At("dafadanqing/danqing_dafadanqing/danbaishuang").activeSelf());
    EXPECT_TRUE(Showing(s_->jindu));
    EXPECT_FALSE(whip.activeSelf()) << "the rub follows its bar";
    StepFor(0.8);
    EXPECT_TRUE(whip.activeSelf());
    Rub(whip, 22);
    StepFor(2.3);
    EXPECT_TRUE(Enabled(s_->chanzi));
  }

  // Filled by Load, or by hand in the test that builds its own bare scene.
  engine::Ref<game::LV2> s_;
};

// Scene load: the scene's data resolves, with its effect table.
TEST_F(BatterSceneTest, TheShippedSceneLoadsWithEveryReference) {
  Load();
  // Long enough for the opening to run, so that errors logged only after the first frames are seen
  // too.
  StepFor(1.5);
  EXPECT_FALSE(log_.Contains(engine::LogLevel::Error, "unresolved reference"));
  EXPECT_FALSE(log_.Contains(engine::LogLevel::Error, "unknown component type"));
  EXPECT_FALSE(log_.Contains("has no field"));
  EXPECT_FALSE(log_.Contains(engine::LogLevel::Error, "LV2"));
  EXPECT_FALSE(Showing(s_->tiaoguoBtn)) << "no skip before the batter was ever finished";
  EXPECT_TRUE(Enabled(s_->jidan0));
}

// One way through the scene. The kind is both the value expected in the manager and the child
// index of the matching picture in each group.
struct Batter {
  const char* carton;
  int kind;
  bool heldFolding;  // the spatula carried into the bowl, or put down and dragged on its own
  bool finishedBefore;
};

class WholeBatterTest : public BatterSceneTest, public testing::WithParamInterface<Batter> {};

TEST_P(WholeBatterTest, MixesTheBatterOfTheChosenKindAndMovesOnToTheOven) {
  const Batter b = GetParam();
  // 7 is a value the scene does not write itself, so finding it unchanged at the end shows that
  // the existing entry was left alone.
  if (b.finishedBefore) engine::prefs::SetInt("tiaoguo", 7);
  Load();
  auto manager = game::MyGameManager::Instance();
  Eggs();
  UpToFolding(b.carton, b.kind);

  // First folding pass.
  auto spatula = s_->chanzi->GetComponent<game::DragImage_1>();
  const engine::Vec2 scoop = ScreenOf(*s_->drop_danbaimianfenhunhe);
  if (b.heldFolding) {
    // The finger stays down after the scoop, and the same drag goes on to the bowl. This is the
    // path that plays the sound of putting the meringue in.
    DragVia(*s_->chanzi, {scoop}, 60, false);
    touch_.MoveTo(ScreenOf(*s_->drop1_danbaimianfenhunhe), 12);
    touch_.Hold(60);
    touch_.Release();
    EXPECT_EQ(Plays("放入"), 1);
  } else {
    // Held only briefly, so the finger lifts before the scoop has finished. The item's own drag is
    // then off, and its visual has to be carried to a target of its own, drop2.
    DragVia(*s_->chanzi, {scoop}, 10);
    StepFor(1.0);
    auto putDown = spatula->go->GetComponent<game::DragImage_0>();
    ASSERT_TRUE(putDown->enabled()) << "lifted during the scoop: the visual is dragged alone";
    EXPECT_FALSE(spatula->enabled());
    Drag(*spatula->go, *s_->drop2_danbaimianfenhunhe);
    StepFor(1.0);
    EXPECT_EQ(Plays("放入"), 0) << "no sound on the put-down path";
  }
  // Both paths scoop once, whichever way the meringue then gets into the bowl.
  EXPECT_EQ(Plays("挖蛋白霜"), 1);
  StepFor(0.8);
  GameObject& fold = At("jiaoban_danbaimianfenhunhe/point_jiaoban_");
  EXPECT_TRUE(fold.activeSelf());
  // The same panel serves both passes. The first shows its yolk half and the second its white
  // half, so exactly these two flags swap later.
  EXPECT_TRUE(At("jiaoban_danbaimianfenhunhe/danhuang").activeSelf());
  EXPECT_FALSE(At("jiaoban_danbaimianfenhunhe/danqing").activeSelf());
  EXPECT_EQ(Shown(&At("jiaoban_danbaimianfenhunhe/danhuang/wanli/chushi").transform()), b.kind);
  Rub(fold, 17);
  StepFor(0.8);
  EXPECT_EQ(Shown(s_->wan->transform().Find("mianhu2")), b.kind);
  auto bowl = s_->wan->GetComponent<game::DragImage_0>();
  // The bowl can be dragged only after the first pass, for the pour that leads to the second one.
  ASSERT_TRUE(bowl->enabled());

  // The pour into the white bowl, then the second pass.
  Drag(*s_->wan, *bowl->traget);
  StepFor(3.4);
  EXPECT_EQ(Shown(s_->danqing_dafadanqing->transform().Find("damhuang")), b.kind);
  // As with the milk, the extra canvas for the pour must be taken off the rim again.
  EXPECT_FALSE(s_->danqing_dafadanqing->transform()
                   .Find("shang")
                   ->gameObject()
                   .GetComponent<engine::Canvas>());
  EXPECT_TRUE(Enabled(s_->chanzi));
  Drag(*s_->chanzi, *s_->drop4_danbaimianfenhunhe);
  StepFor(0.8);
  EXPECT_FALSE(spatula->go->activeSelf()) << "the spatula stays invisible from here on";
  EXPECT_TRUE(At("jiaoban_danbaimianfenhunhe/danqing").activeSelf());
  // The control is reused, so its count has to start from zero; left over strokes would finish the
  // second pass too early.
  EXPECT_EQ(At("jiaoban_danbaimianfenhunhe/point_jiaoban_").GetComponent<game::Piont_Image>()->num,
            0);
  Rub(fold, 17);
  StepFor(0.8);
  EXPECT_EQ(Shown(s_->danqing_dafadanqing->transform().Find("mianhu2")), b.kind);
  EXPECT_EQ(log_.Count("next"), 1);
  EXPECT_EQ(Plays("关卡完成"), 1);
  EXPECT_TRUE(Showing(s_->xiayibu));
  EXPECT_EQ(manager->current_niunai_num, b.kind);

  touch_.Tap(ScreenOf(*s_->xiayibu));
  StepFor(0.5);
  EXPECT_EQ(engine::prefs::GetInt("tiaoguo"), b.finishedBefore ? 7 : 1)
      << "written only when absent";
  EXPECT_LT(StepUntilScene("lv3"), 20) << "the oven is requested";
  EXPECT_FALSE(log_.Contains(engine::LogLevel::Error, "LV2"));
  // Only a rewarded video sets this flag; a batter made by hand must reach the oven without it.
  EXPECT_FALSE(manager->isTiaoGuo);
}

// Two runs are enough to cover both ways of folding and both states of the saved entry. Kind 1 is
// played by the touch script further down.
INSTANTIATE_TEST_SUITE_P(Kinds, WholeBatterTest,
                         testing::Values(Batter{"niunai_hong", 0, true, false},
                                         Batter{"niunai_lv", 2, false, true}));

// The spatula held through the scoop and released on the way becomes a put-down visual while the
// held path's target stays armed; from either side, the first arrival at the bowl puts the
// meringue in and opens the pass, the other arrival does nothing.
class DoubleArrivalTest : public BatterSceneTest, public testing::WithParamInterface<bool> {};

TEST_P(DoubleArrivalTest, TheFirstArrivalAtTheMainBowlOpensTheFirstPassOnce) {
  const bool heldTargetFirst = GetParam();
  Load();
  Eggs();
  UpToFolding("niunai_lv", 2);
  auto spatula = s_->chanzi->GetComponent<game::DragImage_1>();
  // The hold is long enough for the scoop to finish in the hand, unlike the short one of the whole
  // run. That arms drop1, and the release then turns the visual into a put-down item, so two
  // targets wait for one arrival.
  DragVia(*s_->chanzi, {ScreenOf(*s_->drop_danbaimianfenhunhe)}, 60);
  StepFor(0.2);
  auto putDown = spatula->go->GetComponent<game::DragImage_0>();
  ASSERT_TRUE(putDown->enabled());
  ASSERT_TRUE(s_->drop1_danbaimianfenhunhe->activeSelf()) << "the held path's target stays armed";
  const engine::Vec2 bowl = ScreenOf(*s_->drop1_danbaimianfenhunhe);
  GameObject& fold = At("jiaoban_danbaimianfenhunhe/point_jiaoban_");
  // From above the held path's target is reached before the put-down target's edge; from the
  // left the put-down target is entered first. The finger stays at the bowl until the pass has
  // opened, then moves on to the other target.
  touch_.Press(ScreenOf(*spatula->go));
  // Both routes visit the same two points, the bowl and a spot 100 below it, in opposite order.
  // The side entry starts 300 to the left at the lower height, so that it does not cross the
  // bowl's centre first.
  if (heldTargetFirst) {
    touch_.MoveTo({bowl.x, bowl.y + 120}, 12);
    touch_.MoveTo(bowl, 12);
    touch_.Hold(150);
    // Checked while the finger is still down: the pass opens on arrival and does not wait for the
    // release.
    ASSERT_TRUE(fold.activeSelf());
    touch_.MoveTo({bowl.x, bowl.y - 100}, 12);
  } else {
    touch_.MoveTo({bowl.x - 300, bowl.y - 100}, 12);
    touch_.MoveTo({bowl.x, bowl.y - 100}, 12);
    touch_.Hold(150);
    ASSERT_TRUE(fold.activeSelf());
    touch_.MoveTo(bowl, 12);
  }
  touch_.Hold(10);
  touch_.Release();
  // Two seconds in slices of 0.05 s, because a single look at the end would miss a panel that
  // closed and opened again in between.
  for (int i = 0; i < 40; ++i) {
    StepFor(0.05);
    ASSERT_TRUE(fold.activeSelf()) << "the pass is not opened again";
  }
  // The sound and the flag belong to the held path alone, so they tell which of the two arrivals
  // took effect.
  EXPECT_EQ(Plays("放入"), heldTargetFirst ? 1 : 0);
  EXPECT_EQ(s_->isDanbaishang, heldTargetFirst);
  Rub(fold, 17);
  // Waits well past the end of the pass, so that a popup started late by the other arrival would
  // be showing by now.
  StepFor(3.0);
  EXPECT_FALSE(Showing(s_->jiaoban_danbaimianfenhunhe)) << "no second popup";
  EXPECT_TRUE(s_->wan->GetComponent<game::DragImage_0>()->enabled());
  EXPECT_FALSE(log_.Contains(engine::LogLevel::Error, "LV2"));
}

// Runs the put-down target first and then the held path's target first.
INSTANTIATE_TEST_SUITE_P(Sides, DoubleArrivalTest, testing::Bool());

// The skip: offered once the batter was finished on this device, through a rewarded video.
TEST_F(BatterSceneTest, TheSkipButtonComesAfterTheStartOnlyOnceTheBatterWasFinished) {
  engine::prefs::SetInt("tiaoguo", 1);
  Load();
  StepFor(0.45);
  EXPECT_FALSE(Showing(s_->tiaoguoBtn));
  StepFor(0.1);
  EXPECT_TRUE(Showing(s_->tiaoguoBtn));
  // The button appears before it takes touches: it shows at 0.55 s but can be tapped only by 1.3
  // s.
  EXPECT_FALSE(s_->tiaoguoBtn->GetComponent<engine::Image>()->raycastTarget());
  StepFor(0.75);
  EXPECT_TRUE(s_->tiaoguoBtn->GetComponent<engine::Image>()->raycastTarget());
}

enum class Video { NotReady, ClosedEarly, Rewarded, CloseButton };

class SkipTest : public BatterSceneTest, public testing::WithParamInterface<Video> {};

TEST_P(SkipTest, ARewardedVideoSkipsToTheOvenAndAnythingElseLeavesTheBatterPlayable) {
  const Video v = GetParam();
  engine::prefs::SetInt("tiaoguo", 1);
  auto manager = game::MyGameManager::Instance();
  // A kind set beforehand, so that the rewarded case can show that skipping does not choose one.
  manager->current_niunai_num = 2;
  Load();
  // Just past the 1.3 s after which the button is known to accept a tap.
  StepFor(1.4);
  touch_.Tap(ScreenOf(*s_->tiaoguoBtn));
  StepFor(0.8);
  EXPECT_TRUE(Showing(s_->tiaoguo));
  auto mask = s_->mask_tiaoguo->GetComponent<engine::CanvasGroup>();
  // While the dialog is open the mask keeps touches from the batter beneath, and it must let them
  // through again after closing.
  EXPECT_TRUE(mask->blocksRaycasts());
  if (v == Video::CloseButton) {
    touch_.Tap(ScreenOf(At("tiaoguo/guanbi")));
  } else {
    // Without a prepared video the tap finds nothing to play, which is the NotReady case.
    if (v != Video::NotReady) VideoReady(v == Video::Rewarded);
    touch_.Tap(ScreenOf(At("tiaoguo/tiaoguo")));
  }
  StepFor(1.0);
  if (v == Video::Rewarded) {
    EXPECT_TRUE(manager->isTiaoGuo);
    EXPECT_EQ(manager->current_niunai_num, 2) << "the kind stays as it was";
    EXPECT_LT(StepUntilScene("lv3"), 20) << "the oven is requested";
    // The scene has been left, so the checks on the dialog and the batter below no longer apply.
    return;
  }
  EXPECT_FALSE(manager->isTiaoGuo);
  EXPECT_NE(engine().activeScene().name(), "lv3");
  // A video that failed or was closed early leaves the dialog open, so it is closed by hand here;
  // the close button case has done that already.
  if (v != Video::CloseButton) {
    EXPECT_TRUE(Showing(s_->tiaoguo)) << "the dialog stays open";
    touch_.Tap(ScreenOf(At("tiaoguo/guanbi")));
    StepFor(1.0);
  }
  EXPECT_FALSE(Showing(s_->tiaoguo));
  EXPECT_FALSE(mask->blocksRaycasts());
  Drag(*s_->jidan0, *s_->drop_fenliqi);
  StepFor(3.0);
  EXPECT_TRUE(s_->fenliqi->GetComponent<game::DragImage_0>()->enabled())
      << "the batter goes on behind the closed dialog";
}

INSTANTIATE_TEST_SUITE_P(Videos, SkipTest,
                         testing::Values(Video::NotReady, Video::ClosedEarly, Video::Rewarded,
                                         Video::CloseButton));

// A scene that lacks what a station needs: each step logs and stops, nothing is dereferenced.
TEST_F(BatterSceneTest, AStationMissingItsObjectsLogsAndStops) {
  // Starts from an empty scene and adds LV2 alone, so all its lookups by name come back with
  // nothing.
  EnterScene("bare");
  auto host = engine::GameObject::Create("LV2");
  s_ = host->AddComponent<game::LV2>();
  Step();
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "LV2"));
  // One item and one target serve every station. The handlers choose their step by object name, so
  // renaming the two leads through the branches in turn.
  auto item = engine::GameObject::Create("chanzi");
  auto drag = item->AddComponent<game::DragImage_1>();
  drag->go = engine::GameObject::Create("visual");
  auto target = engine::GameObject::Create("drop");
  engine::Ref<Transform> t(&target->transform());
  engine::Ref<Transform> i(&item->transform());
  s_->Drop(t, i);
  s_->Drop_daoniunai(t, i);
  for (const char* name : {"tangwan", "lvwang1", "mianfen"}) {
    item->set_name(name);
    s_->Drop_daotangmianfen(t, i);
  }
  for (const char* name : {"ningmeng", "tangwan"}) {
    item->set_name(name);
    s_->Drop_dafadanqing(t, i);
  }
  item->set_name("chanzi");
  for (const char* name : {"drop", "drop1", "drop (4)"}) {
    target->set_name(name);
    s_->Drop_shaozi(t, i);
  }
  // Without a target or an item there is not even a name to choose by, and this call too has to
  // return quietly.
  s_->Drop_shaozi(nullptr, nullptr);
  s_->Init_jiaoban("danhuang");
  s_->Init_jiaoban("danqing");
  // Parts of the steps run later; this gives them time, so that a delayed access to a missing
  // object would show up here as well.
  StepFor(3.0);
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "LV2: no "));
  EXPECT_EQ(engine().activeScene().name(), "bare");
}

// The batter's touch script, as the runner plays it with --input.
TEST_F(BatterSceneTest, TheTouchScriptPlaysTheBatterToTheOven) {
  Load();
  ASSERT_TRUE(PlayScript(fs::path(GAME_SOURCE_ASSETS).parent_path() / "tests" / "games" /
                         "melon_cake" / "lv2_batter.json"));
  StepFor(0.5);
  // The script pours the carton of kind 1, which the parameterised runs leave out.
  EXPECT_EQ(game::MyGameManager::Instance()->current_niunai_num, 1);
  EXPECT_EQ(engine::prefs::GetInt("tiaoguo"), 1);
  EXPECT_LT(StepUntilScene("lv3"), 20) << "the oven is requested";
  EXPECT_FALSE(log_.Contains(engine::LogLevel::Error, "LV2"));
}

#ifdef GAME_DEBUG_SHORTCUTS
// The test shortcuts jump to the sugar or to the folding; no shipped scene wires them.
TEST_F(BatterSceneTest, TheTestShortcutsJumpAheadWithKindOne) {
  auto manager = game::MyGameManager::Instance();
  // Different from the 1 the shortcut uses, so a write to the manager would be noticed.
  manager->current_niunai_num = 3;
  Load();
  s_->CeShi();
  StepFor(1.0);
  EXPECT_TRUE(Enabled(s_->tangwan));
  EXPECT_EQ(s_->niunai_num, 1);
  EXPECT_EQ(manager->current_niunai_num, 3) << "only the scene's own field";
  EXPECT_FLOAT_EQ(Alpha(s_->wan->transform().Find("niunai")->GetChild(1)), 1);
  // A fresh scene for the second shortcut, so that nothing from the first jump is left; s_ now
  // points to the new instance.
  Load();
  s_->CeShi2();
  StepFor(1.5);
  EXPECT_TRUE(Enabled(s_->chanzi));
  EXPECT_TRUE(s_->wan->transform().Find("mianhu1")->GetChild(1)->gameObject().activeSelf());

  std::ifstream file(fs::path(GAME_SOURCE_ASSETS) / "scenes" / "lv2.json");
  const std::string text((std::istreambuf_iterator<char>(file)), {});
  // A file that could not be read gives an empty text, in which the search below would find
  // nothing and pass without having checked anything.
  EXPECT_FALSE(text.empty());
  EXPECT_EQ(text.find("CeShi"), std::string::npos);
}
#endif

}  // namespace
