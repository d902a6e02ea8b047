/*
 * Plays three baking steps (an egg being opened, flour being sieved, dough being rolled) in scenes
 * built by hand, and checks pictures, positions, sounds and timing as frames are stepped. Each
 * fixture fills in the component's references first and then steps a frame, so the component has
 * everything it needs before Play is called. Every finEvent is appended to the shared journal_,
 * which lets a test show that the event came once, came late enough or did not come. Most waits
 * are counted from the end of the previous wait, so changing one shifts the moments checked after
 * it.
 */
#include "games/story/baking_tools.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "games/story/story_scene.h"
#include "interaction/arrival_reactions.h"
#include "interaction/arrow_orbit_btn.h"
#include "platform/particles.h"
#include "presentation/hint_components.h"
#include "presentation/view_item_display.h"

namespace story_test {
namespace {

float Distance(Vec3 a, Vec3 b) {
  return (a - b).Length();
}

// The egg step is built anew for each round of the loop, so no state of the component carries over
// from one variant to the next.
class EggTest : public StoryScene {
 protected:
  // The closing Step runs a frame with all references set; the test then expects the step to be
  // invisible and its particles switched off before Play.
  void Build(bool withBowl) {
    Ref<RectTransform> root = MakeRect("EggStep", canvas_->transform(), {}, {1920, 1080});
    root->gameObject().AddComponent<CanvasGroup>();
    egg_ = root->gameObject().AddComponent<game::BeatEggsAnim>();
    Ref<Image> shell = MakeImage("Egg", *root, {-300, 0});
    egg_->jiDanTran = &shell->transform();
    egg_->display1 = &MakeGroupImage("Whole", {}, &shell->transform())->transform();
    egg_->display2 = &MakeGroupImage("Cracked", {}, &shell->transform())->transform();
    egg_->display3 = &MakeGroupImage("Open", {}, &shell->transform())->transform();
    egg_->jiDanYe = &MakeGroupImage("Liquid", {0, -100}, root.get())->transform();
    // Without the bowl, jiDanInWan stays null, and the same sequence has to run through with that
    // reference missing.
    if (withBowl) egg_->jiDanInWan = &MakeGroupImage("InBowl", {0, -300}, root.get())->transform();
    egg_->startPos = &MakeRect("Start", *root, {-300, 0})->transform();
    egg_->Pos2 = &MakeRect("Knock", *root, {0, 0})->transform();
    // The root is 1920 wide, so its edge is 960 from the centre and 1500 lies 540 beyond it.
    egg_->outScreenPos = &MakeRect("Out", *root, {1500, 0})->transform();
    egg_->liZi = GameObject::Create("EggLiZi")->AddComponent<ParticleSystem>();
    egg_->finEvent.AddListener([this] { journal_.push_back("finEvent"); });
    Step();
  }
  Vec3 EggAt() const { return egg_->jiDanTran->position(); }

  Ref<game::BeatEggsAnim> egg_;
};

TEST_F(EggTest, TheEggKnocksOpensPoursAndLeavesWithAndWithoutTheBowlPicture) {
  for (bool withBowl : {true, false}) {
    SCOPED_TRACE(withBowl ? "with the bowl picture" : "without it");
    Build(withBowl);
    EXPECT_EQ(Alpha(*egg_), 0);
    EXPECT_FALSE(egg_->liZi->gameObject().activeSelf());
    // The exact list of sounds is compared below, so sounds from setting up or from the previous
    // round must be dropped first.
    sounds().ClearRecords();

    egg_->Play();
    EXPECT_EQ(Alpha(*egg_), 1);
    EXPECT_EQ(Alpha(*egg_->display1), 1);
    EXPECT_EQ(egg_->GetComponent<Canvas>()->sortingOrder(), 88) << "drawn above the rest";
    // StepUntil gives the seconds it waited. Each wait starts where the last one ended, so the
    // second sound is expected about 1 s after Play: 0.5 to the knock and 0.5 more to the opening.
    EXPECT_NEAR(StepUntil([&] { return Plays("敲鸡蛋") > 0; }), 0.5, 0.02);
    EXPECT_LT(Distance(EggAt(), egg_->Pos2->position()), 1e-3) << "knocks at the knock spot";
    EXPECT_NEAR(StepUntil([&] { return Plays("开鸡蛋") > 0; }), 0.5, 0.02);
    EXPECT_LT(Distance(EggAt(), egg_->startPos->position()), 1e-3);
    EXPECT_EQ(SoundNames(), (std::vector<std::string>{"敲鸡蛋", "开鸡蛋"}));
    EXPECT_EQ(egg_->GetComponent<Canvas>()->sortingOrder(), 0) << "back to normal sorting";
    StepFor(1.05);  // 0.5 s after the opening the open egg has replaced the others
    EXPECT_EQ(Alpha(*egg_->display1), 0);
    EXPECT_EQ(Alpha(*egg_->display2), 0);
    EXPECT_EQ(Alpha(*egg_->display3), 1);
    EXPECT_TRUE(egg_->liZi->isPlaying());
    StepFor(2);  // the liquid has passed into the bowl
    EXPECT_EQ(Alpha(*egg_->jiDanYe), 0);
    // The picture is null in the other variant, so its alpha can be read only in this one.
    if (withBowl) {
      EXPECT_EQ(Alpha(*egg_->jiDanInWan), 1);
    }
    EXPECT_EQ(SoundNames().back(), "daojuchuxian");
    StepFor(0.55);
    EXPECT_LT(Distance(EggAt(), egg_->outScreenPos->position()), 1e-3);
    EXPECT_EQ(Alpha(*egg_), 0);
    // Waits well past the exit so that a late finEvent would still be caught; journal_ is not
    // cleared between the rounds, so the check covers both.
    StepFor(3);
    EXPECT_TRUE(journal_.empty()) << "the scene decides when the step ends";
    // The old step is removed, with a frame to let that happen, before the next Build makes
    // objects of the same names.
    engine::Destroy(egg_->gameObject());
    Step();
  }
}

class SieveTest : public StoryScene {
 protected:
  // Builds the whole step once: plate and sieve are drag items in one view, and each gets a bowl
  // of its own as target, with its own launcher to react to the drop.
  SieveTest() {
    Ref<RectTransform> view = MakeRect("SieveView", canvas_->transform(), {}, {1920, 1080});
    view->gameObject().AddComponent<CanvasGroup>();
    game_ = GameObject::Create("SieveGame")->AddComponent<game::FlourSieveGame>();
    game_->mianFenShaiView = view->gameObject().AddComponent<game::ViewItemDisplay>();
    game_->mianFenPanDragItem = MakeItem("Plate", {-600, -300}, view.get());
    plateView_ = game_->mianFenPanDragItem->gameObject().AddComponent<game::ViewItemDisplay>();
    game_->mianFenShaiDragItem = MakeItem("Sieve", {600, -300}, view.get());
    game_->mianFenShai = &game_->mianFenShaiDragItem->transform();
    game_->mianFenShaiPos1 = &MakeRect("SievePos1", *view, {600, 0})->transform();
    game_->mianFenShaiPos2 = &MakeRect("SievePos2", *view, {300, 200})->transform();
    // The same object carries both the display and the slider guide: the game is handed the guide,
    // while the test reads visibility through the display.
    Ref<Image> hint = MakeImage("SlideHint", *view, {0, 300});
    hint_ = hint->gameObject().AddComponent<game::ViewItemDisplay>();
    game_->mianFenHuaDongTiShi = hint->gameObject().AddComponent<game::SliderGuideCtrl>();
    bowl_ = MakeImage("Bowl", *view, {0, -200});
    bowl_->gameObject().AddComponent<game::DragItemAnimLauncher>();
    Ref<Image> bowl2 = MakeImage("Bowl2", *view, {0, -250});
    bowl2->gameObject().AddComponent<game::DragItemAnimLauncher>();
    game_->mianFenPanDragItem->ChangeTarget(Ref<Transform>(&bowl_->transform()));
    game_->mianFenShaiDragItem->ChangeTarget(Ref<Transform>(&bowl2->transform()));
    game_->finEvent.AddListener([this] { journal_.push_back("finEvent"); });
    Step();
  }

  Ref<game::FlourSieveGame> game_;
  Ref<game::ViewItemDisplay> plateView_;
  Ref<game::ViewItemDisplay> hint_;
  Ref<Image> bowl_;
};

// Follows the order of the step: the plate is delivered first, its completion brings the sieve
// forward and arms it, and the sieve's completion closes the view before finEvent.
TEST_F(SieveTest, ThePlateComesFirstThenTheSieveWithItsSlideHint) {
  game_->Play();
  EXPECT_TRUE(game_->mianFenShaiView->isShowing());
  StepFor(0.85);
  EXPECT_TRUE(plateView_->isShowing());
  StepFor(0.85);
  EXPECT_FALSE(hint_->isShowing()) << "the hint is only for the sieve";

  // The home position is taken before the press, so the drag to the centre must leave the sieve
  // exactly where it was.
  const Vec3 sieveHome = game_->mianFenShai->position();
  touch_.PressOn("Sieve");
  touch_.MoveTo(At({0, 0}), 5);
  touch_.Release();
  EXPECT_FALSE(game_->mianFenShaiDragItem->isPickUp);
  EXPECT_LT(Distance(game_->mianFenShai->position(), sieveHome), 1e-3) << "not armed yet";

  DropOn("Plate", bowl_->transform());
  // StepUntil also returns when its 3 s run out, so the assertion after it stops the test there;
  // the next waits are counted from the plate's completion.
  StepUntil([&] { return game_->mianFenPanDragItem->isFinish; }, 3);  // reaction, home, done
  ASSERT_TRUE(game_->mianFenPanDragItem->isFinish);
  StepFor(0.55);
  EXPECT_LT(Distance(game_->mianFenShai->position(), game_->mianFenShaiPos2->position()), 1e-3);
  EXPECT_FALSE(hint_->isShowing());
  // Together with the 0.55 s above this is 0.85 s after the plate is done: the sieve arrives
  // first, and the hint appears only after that.
  StepFor(0.3);
  EXPECT_TRUE(hint_->isShowing());
  EXPECT_TRUE(game_->mianFenShaiDragItem->isActive);

  DropOn("Sieve", *game_->mianFenShaiDragItem->targetTrans().front());
  StepUntil([&] { return game_->mianFenShaiDragItem->isFinish; }, 3);
  EXPECT_FALSE(hint_->isShowing());
  EXPECT_FALSE(game_->mianFenShaiView->isShowing());
  EXPECT_TRUE(journal_.empty());
  // The two waits bracket the event: nothing at 0.45 s after the sieve is done, exactly one
  // finEvent by 0.55 s.
  StepFor(0.45);
  EXPECT_TRUE(journal_.empty());
  StepFor(0.1);
  EXPECT_EQ(journal_, std::vector<std::string>{"finEvent"});
}

class RollTest : public StoryScene {
 protected:
  // The dough pictures are children of the controller, while the pin, the end positions and the
  // arrow templates hang on the canvas and do not go when the controller is destroyed.
  void Build(int pictures, bool hidePin) {
    ctrl_ = MakeRect("Rolling", canvas_->transform(), {}, {1920, 1080})
                ->gameObject()
                .AddComponent<game::GanMianCtrl>();
    for (int i = 0; i < pictures; ++i)
      ctrl_->displayArray.push_back(
          &MakeGroupImage("Dough" + std::to_string(i), {}, &ctrl_->transform())->transform());
    Ref<Image> pin = MakeImage("Pin", canvas_->transform(), {0, 0});
    pin_ = pin->gameObject().AddComponent<game::ViewItemDisplay>();
    // The pin has to be visible before the first swipe, so it is kept from hiding at start and
    // shown outright after the first frame.
    pin_->HideAtStart = false;
    ctrl_->ganMianZhang = &pin->transform();
    ctrl_->UpPos = &MakeRect("Up", canvas_->transform(), {0, 300})->transform();
    ctrl_->BottomPos = &MakeRect("Bottom", canvas_->transform(), {0, -300})->transform();
    ctrl_->liZi = GameObject::Create("RollLiZi")->AddComponent<ParticleSystem>();
    ctrl_->IsGanMianZhangHideWhenFinish = hidePin;
    ctrl_->ToBottomBtnPrefab = Chain("ToBottom", {-200, 0});
    ctrl_->ToUpBtnPrefab = Chain("ToUp", {200, 0});
    ctrl_->finEvent.AddListener([this] { journal_.push_back("finEvent"); });
    Step();
    pin_->ShowImmediately();
    sounds().ClearRecords();
  }
  // A copy of the shipped arrow chain, kept switched off in the scene as a template.
  Ref<GameObject> Chain(const std::string& name, Vec2 pos) {
    Ref<GameObject> tmpl = LoadTemplate("ArrowOrbitBtn");
    EXPECT_TRUE(tmpl);
    Ref<GameObject> go = Instantiate(*tmpl, &canvas_->transform());
    go->set_name(name);
    go->GetComponent<RectTransform>()->set_anchoredPosition(pos);
    go->SetActive(false);
    return go;
  }
  // Searches below the controller, so the switched-off templates on the canvas are not counted
  // among the live chains.
  std::vector<Ref<game::ArrowOrbitBtn>> Live() {
    return ctrl_->GetComponentsInChildren<game::ArrowOrbitBtn>();
  }
  // Sweeps the live chain, checking on every frame that some dough picture shows.
  void Swipe() {
    StepFor(0.7);  // armed 0.1 s after its stage began, faded in over 0.5 s
    std::vector<Ref<game::ArrowOrbitBtn>> live = Live();
    // Guards live[0]. A failed assertion leaves just this helper, and the calling test goes on.
    ASSERT_EQ(live.size(), 1u);
    std::vector<Vec2> points;
    // The finger's path runs through the arrows in their stored order, beginning with a press on
    // the first.
    for (const Ref<Transform>& arrow : live[0]->btns)
      points.push_back(testing_support::TouchDriver::ScreenPointOf(arrow->gameObject()));
    touch_.Press(points.front());
    touch_.MoveAlong(points, 3);
    touch_.Release();
  }
  // Takes the strongest single picture rather than a sum: two pictures both at 0.5 give 0.5 and
  // fail the 0.99 check, so one must be fully opaque at any moment of a change.
  float Shown() const {
    float most = 0;
    for (const Ref<Transform>& t : ctrl_->displayArray)
      most = std::max(most, Alpha(*t));
    return most;
  }
  // Frames until finEvent, checking the dough; the seconds it took.
  double UntilFinish(double limit) {
    // Needs an empty journal_, or it returns 0 at once. If finEvent never comes it returns about
    // the limit, and the caller's comparison of the time fails.
    double t = 0;
    while (journal_.empty() && t < limit) {
      Step();
      t += kFrame;
      EXPECT_GE(Shown(), 0.99f) << "the dough is never blank";
    }
    return t;
  }

  Ref<game::GanMianCtrl> ctrl_;
  Ref<game::ViewItemDisplay> pin_;
};

// With a single picture there is nothing to roll towards, so finEvent is expected inside Play
// itself, before any frame is stepped.
TEST_F(RollTest, OnePictureFinishesAtPlayWithoutAnArrow) {
  Build(1, false);
  ctrl_->Play();
  EXPECT_EQ(journal_, std::vector<std::string>{"finEvent"});
  StepFor(1);
  EXPECT_TRUE(Live().empty());
}

// Three pictures need two swipes: the first takes the pin down and changes picture 0 for 1, the
// second takes it up again and ends on picture 2.
TEST_F(RollTest, ThreePicturesRollDownThenUpAndFinishAfterTheLastSwipe) {
  for (bool hidePin : {false, true}) {
    SCOPED_TRACE(hidePin ? "pin hidden first" : "pin kept");
    Build(3, hidePin);
    EXPECT_EQ(Alpha(*ctrl_->displayArray[0]), 1);
    EXPECT_EQ(Alpha(*ctrl_->displayArray[1]), 0);
    EXPECT_LT(Distance(ctrl_->ganMianZhang->position(), ctrl_->UpPos->position()), 1e-3);
    EXPECT_FALSE(ctrl_->liZi->gameObject().activeSelf());
    ctrl_->Play();
    EXPECT_EQ(ctrl_->index, 1);
    Swipe();
    EXPECT_TRUE(ctrl_->liZi->isPlaying());
    StepFor(1.02);
    EXPECT_LT(Distance(ctrl_->ganMianZhang->position(), ctrl_->BottomPos->position()), 1e-3);
    EXPECT_EQ(Plays("小成功"), 1);
    // About 2 s after the first swipe the picture has changed and index is 2, so the next chain is
    // on its way and Swipe can wait for it.
    StepFor(1.0);
    EXPECT_EQ(Alpha(*ctrl_->displayArray[0]), 0);
    EXPECT_EQ(Alpha(*ctrl_->displayArray[1]), 1);
    EXPECT_EQ(ctrl_->index, 2);
    Swipe();
    const double took = UntilFinish(5);
    // Hiding the pin first puts finEvent 0.8 s later: 2.3 s after the swipe instead of 1.5.
    EXPECT_NEAR(took, hidePin ? 2.3 : 1.5, 0.05);
    EXPECT_LT(Distance(ctrl_->ganMianZhang->position(), ctrl_->UpPos->position()), 1e-3);
    EXPECT_EQ(pin_->isShowing(), !hidePin);
    EXPECT_EQ(Alpha(*ctrl_->displayArray[2]), 1);
    EXPECT_EQ(journal_.size(), 1u);
    StepFor(1);
    EXPECT_TRUE(Live().empty()) << "swiped chains are gone";
    journal_.clear();
    engine::Destroy(ctrl_->gameObject());
    // The pin is not below the controller, so it has to be destroyed separately before the next
    // round builds another.
    engine::Destroy(pin_->gameObject());
    Step();
  }
}

}  // namespace
}  // namespace story_test
