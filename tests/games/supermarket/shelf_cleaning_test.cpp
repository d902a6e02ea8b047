/*
 * Tests the fly-swatting game on a small stand and then the order of the cleaning games in the
 * shipped scenes. On the stand, flies cross between point pairs while a test drags the swatter
 * after one; a hit leads through swing, sound and fade to a later score, and four scores end the
 * game. The teaching hint slows the global time scale, so several tests check that it returns to
 * 1. The sequence tests load real scenes and end the games by hand, which leaves the pauses
 * between them to be measured.
 */
#include "games/supermarket/shelf_cleaning.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "core/delay_call.h"
#include "core/object_tools.h"
#include "games/supermarket/category_scene.h"
#include "games/supermarket/replenishment_game2.h"
#include "interaction/drag_item.h"
#include "interaction/item_action_trigger.h"
#include "platform/ui_raycast.h"
#include "presentation/guide.h"
#include "presentation/progress_bar.h"
#include "presentation/reward_marks.h"
#include "presentation/ui_move_anim.h"
#include "presentation/victory_view.h"
#include "presentation/view_display.h"
#include "presentation/view_item_display.h"
#include "supermarket_fixture.h"

namespace {

using engine::Ref;
using game::GhostGame;
using game::GhostItemCtrl;

// A fly game on a small stand: flights from x -900 to 900 at two heights, one fly template with
// two looks, the swatter at the lower left, the reward mark and the scene's bar and hint.
class FlyGameTest : public testing_support::SupermarketTest {
 protected:
  FlyGameTest() {
    canvas_ = MakeCanvas("Canvas", 0, MakeMainCamera());
    bar_ = MakeSharedBar(canvas_->transform());
    // The hint's hand is reached later through Guide::Instance(), so the guide has to exist before
    // the game plays.
    game::SceneObjectTools::CreateEntity(engine().LoadTemplate("Guide/Guide"),
                                         &canvas_->transform());
    auto marks = MakeRect("Marks", canvas_->transform());
    auto effect = marks->gameObject().AddComponent<game::MarkDisplayEffect>();
    effect->pos1 = MakeRect("Pos1", *marks);
    effect->pos2 = MakeRect("Pos2", *marks);
    effect->screenCenterPos = MakeRect("Center", *marks);
    effect->prefab = engine().LoadTemplate("supermarket/Mark");
  }
  // The move time is the length of one flight in seconds; the default of 10 leaves ample time for
  // a swat. With teaching off the hint does not interfere with the time scale.
  void Build(float moveTime = 10, bool teaching = true) {
    auto root = MakeRect("Flies", canvas_->transform(), {}, {1920, 1080});
    // Inactive while it is put together, so that the game wakes with its points, templates and
    // swatter in place.
    root->gameObject().SetActive(false);
    root->gameObject().AddComponent<game::ViewItemDisplay>();
    game_ = root->gameObject().AddComponent<GhostGame>();
    game_->isTeaching = teaching;
    // Each pair runs the full width and ends 40 higher than it starts, for example from y 300 to
    // 340.
    for (float y : {300.0f, 100.0f}) {
      game_->startPosArray.push_back(MakeRect("Start", *root, {-900, y}, {10, 10}));
      game_->endPosArray.push_back(MakeRect("End", *root, {900, y + 40}, {10, 10}));
    }
    game_->ghostParent = MakeRect("Ghosts", *root, {}, {1920, 1080});
    auto prefabs = MakeRect("Prefabs", *root);
    // The templates sit under an inactive parent, so the originals neither show nor fly
    // themselves.
    prefabs->gameObject().SetActive(false);
    game_->ghostPrefabsTran = prefabs;
    auto fly = MakeRect("CangYing", *prefabs, {}, {10, 10});
    fly->gameObject().AddComponent<engine::CanvasGroup>();
    auto ctrl = fly->gameObject().AddComponent<GhostItemCtrl>();
    ctrl->moveTime = moveTime;
    ctrl->moveItem = MakeRect("moveItem", *fly, {}, {120, 100});
    ctrl->display = MakeRect("display", *ctrl->moveItem, {}, {120, 100});
    ctrl->display->gameObject().AddComponent<game::UIMoveAnim>()->AutoStart = false;
    ctrl->before = MakeRect("before", *ctrl->display);
    for (const char* look : {"Look0", "Look1"})
      MakeImage(look, *ctrl->before, {}, {120, 100})->set_raycastTarget(false);
    auto target = MakeRect("Target", *ctrl->moveItem, {}, {100, 100});
    // A swatter that has arrived becomes a child of this slot, which is what Swat looks for.
    target->gameObject().AddComponent<game::GhostChuiZiAnim>()->slot =
        MakeRect("Slot", *target, {}, {10, 10});
    auto swatter = MakeImage("Swatter", *root, {-800, -400}, {120, 160});
    swatter->gameObject().AddComponent<game::ViewItemDisplay>();
    game_->dragItem = swatter->gameObject().AddComponent<game::DragItem>();
    game_->dragItem->playForever = true;
    auto trigger = swatter->gameObject().AddComponent<game::ItemActionTrigger>();
    trigger->distance = 80;
    trigger->isShowGuide = false;
    game_->markEffectEndPos = MakeRect("MarkEnd", *root, {-850, 470}, {10, 10});
    game_->finEvent.AddListener([this] { ++finished_; });
    root->gameObject().SetActive(true);
    Step();
  }
  std::vector<Ref<GhostItemCtrl>> Flies() {
    std::vector<Ref<GhostItemCtrl>> out;
    for (int i = 0; i < game_->ghostParent->childCount(); ++i)
      out.push_back(game_->ghostParent->GetChild(i)->gameObject().GetComponent<GhostItemCtrl>());
    return out;
  }
  // A fly in flight with enough of its way left for a swat.
  Ref<GhostItemCtrl> LiveFly() {
    for (const auto& f : Flies())
      if (f && f->isActive && !f->isDead && std::abs(f->moveItem->position().x) < 6) return f;
    return nullptr;
  }
  Ref<engine::Transform> SlotOf(const Ref<GhostItemCtrl>& fly) {
    return fly->GetComponentInChildren<game::GhostChuiZiAnim>()->slot;
  }
  // Drags the swatter onto `fly` and lets go once it has arrived; true when it arrived.
  bool Swat(const Ref<GhostItemCtrl>& fly) {
    // Fetched first, because the fly may be gone by the end of the chase and could not be asked
    // for its slot any more.
    auto slot = SlotOf(fly);
    touch_.Press(touch_.ScreenPointOf(game_->dragItem->gameObject()));
    touch_.MoveTo(touch_.ScreenPointOf(fly->moveItem->gameObject()), 6);
    // The fly keeps moving, so its place is read anew for each of up to 30 moves. The chase stops
    // as soon as the swatter hangs in the slot or the fly has vanished.
    for (int i = 0; i < 30 && fly && game_->dragItem->transform().parent() != slot.get(); ++i)
      touch_.MoveTo(touch_.ScreenPointOf(fly->moveItem->gameObject()));
    // Read while the touch is still down, so that letting go cannot change the answer; the release
    // follows in either case, so no press is left over for the next drag.
    const bool arrived = slot && game_->dragItem->transform().parent() == slot.get();
    touch_.Release();
    return arrived;
  }
  Ref<game::LoopExec> Loops() { return game::LoopExec::Instance(); }
  // Points into the list of running loops, so ask again after time has passed instead of keeping
  // the result; null means the hint is not repeating.
  const game::LoopExec::ActionInfo* TeachLoop() {
    for (const auto& a : Loops()->actions)
      if (a.key == GhostGame::kTeachGuideKey) return &a;
    return nullptr;
  }

  Ref<engine::Canvas> canvas_;
  Ref<game::ProgressBar> bar_;
  Ref<GhostGame> game_;
  int finished_ = 0;
};

TEST_F(FlyGameTest, WithoutAHitTimeNearlyStopsAt5sAndTheHintLoopsInRealTime) {
  Build();
  game_->Play();
  StepFor(4.9);
  EXPECT_EQ(engine::Time::timeScale(), 1);
  EXPECT_EQ(TeachLoop(), nullptr);
  StepFor(0.2);
  EXPECT_DOUBLE_EQ(engine::Time::timeScale(), GhostGame::kTeachTimeScale);
  ASSERT_NE(TeachLoop(), nullptr);
  // The interval is counted in slowed time: 2 s multiplied by the time scale lasts 2 s on a real
  // clock.
  EXPECT_NEAR(TeachLoop()->intervalTime, 2 * GhostGame::kTeachTimeScale, 1e-9);
  // The hand slides for half a second of real time, then waits for the next round.
  auto hand = game::Guide::Instance()->hand;
  EXPECT_TRUE(hand->gameObject().activeSelf());
  // The hint began at about 5 s. By 6.1 s the half-second slide is over; by 7.3 s the second
  // round, begun at about 7 s, is still sliding.
  StepFor(1);
  EXPECT_FALSE(hand->gameObject().activeSelf());
  StepFor(1.2);
  EXPECT_TRUE(hand->gameObject().activeSelf()) << "again about 2 s of real time later";

  // The first hit restores the time at once; its score, later, ends the hint's repeats.
  auto fly = LiveFly();
  ASSERT_TRUE(fly);
  ASSERT_TRUE(Swat(fly));
  EXPECT_EQ(engine::Time::timeScale(), 1);
  EXPECT_FALSE(game_->isTeaching);
  // The loop outlives the hit on purpose of the check: time is normal again at once, but the
  // repeats stop with the score.
  EXPECT_NE(TeachLoop(), nullptr);
  StepFor(1.5);
  EXPECT_EQ(game_->score, 1);
  EXPECT_EQ(TeachLoop(), nullptr);
}

TEST_F(FlyGameTest, TheTeachingStepIsSkippedWhenNoFlyIsInFlight) {
  // Flights of half a second: the flies of 0, 2 and 4 s are all gone at 5 s.
  Build(0.5f);
  game_->Play();
  // The last fly before the hint starts at 4 s and is gone at 4.5 s, so the step at 5 s finds none
  // to point at.
  StepFor(5.2);
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Warning, GhostGame::kNoFlyLog));
  EXPECT_EQ(engine::Time::timeScale(), 1);
  EXPECT_EQ(TeachLoop(), nullptr);
  EXPECT_TRUE(game_->isTeaching) << "nothing was hit";
}

// Without a fly template no fly could ever come: the game says so and ends, so the swap follows.
TEST_F(FlyGameTest, AGameWithoutFlyTemplatesLogsAndEndsAtOnce) {
  Build();
  // Removed at once rather than at a later frame, since Play is the very next call.
  engine::DestroyImmediate(game_->ghostPrefabsTran->GetChild(0)->gameObject());
  game_->Play();
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, GhostGame::kNoSetupLog));
  EXPECT_EQ(finished_, 1);
  // Six seconds go past the moment of the hint, so neither a fly, a slowed clock nor a second
  // finish may turn up late.
  StepFor(6);
  EXPECT_EQ(game_->ghostParent->childCount(), 0);
  EXPECT_EQ(engine::Time::timeScale(), 1);
  EXPECT_EQ(finished_, 1);
}

TEST_F(FlyGameTest, LeavingTheSceneDuringTheHintRestoresTheTimeScale) {
  Build();
  game_->Play();
  StepFor(5.2);
  ASSERT_DOUBLE_EQ(engine::Time::timeScale(), GhostGame::kTeachTimeScale);
  // The time scale is global and would outlast the game, slowing whatever runs next; destroying
  // the game has to set it back.
  engine::Destroy(game_->gameObject());
  Step();
  EXPECT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(FlyGameTest, AtMostFourFliesCrossBothWaysFacingTheirFlightAndEscapesAreNotScored) {
  Build(10, false);
  game_->Play();
  // Remembers the flies already looked at, so each adds to one direction count although it is met
  // again in every frame.
  std::set<const engine::GameObject*> seen;
  int rightward = 0, leftward = 0, most = 0;
  for (int frame = 0; frame < 60 * 24; ++frame) {
    Step();
    most = std::max(most, game_->ghostParent->childCount());
    for (const auto& fly : Flies()) {
      if (!fly || !seen.insert(&fly->gameObject()).second) continue;
      // The direction comes from the fly's own end points, since a leftward flight has its start
      // on the right.
      const bool right = fly->endPos->position().x > fly->startPos->position().x;
      (right ? rightward : leftward) += 1;
      // Turned half round about the vertical axis when flying left.
      EXPECT_NEAR(fly->display->right().x, right ? 1.0f : -1.0f, 1e-4f);
    }
  }
  // Flies come every 2 s and fly for 10 s, so those of 0, 2, 4, 6 and 8 s would overlap as five; a
  // peak of exactly 4 shows the limit at work.
  EXPECT_EQ(most, 4);
  EXPECT_GT(rightward, 0);
  EXPECT_GT(leftward, 0);
  EXPECT_EQ(game_->score, 0) << "escaped flies score nothing";
  // The swatter's list keeps the escaped flies as empty entries; it still reaches a live one.
  auto& targets = game_->dragItem->targetTrans();
  EXPECT_TRUE(std::any_of(targets.begin(), targets.end(), [](const auto& t) { return !t; }));
  Ref<GhostItemCtrl> fly;
  // Waits up to 600 frames for a fly in reach, because the moment when one qualifies depends on
  // the flights.
  for (int i = 0; i < 600 && !(fly = LiveFly()); ++i)
    Step();
  ASSERT_TRUE(fly);
  ASSERT_TRUE(Swat(fly));
  StepFor(1.5);
  EXPECT_EQ(game_->score, 1);
}

TEST_F(FlyGameTest, AHitSwingsSoundsFadesFliesTheMarkAndScoresLater) {
  Build(10, false);
  game_->Play();
  StepFor(1.2);
  auto fly = LiveFly();
  ASSERT_TRUE(fly);
  auto slot = SlotOf(fly);
  // Taken before the drag; the tolerance below leaves room for the short way the fly makes until
  // the swatter arrives.
  const auto at = fly->moveItem->position();
  ASSERT_TRUE(Swat(fly));
  EXPECT_NEAR(fly->moveItem->position().x, at.x, 0.3f) << "the fly stops where it is hit";
  EXPECT_EQ(Plays("苍蝇拍"), 0);
  StepFor(0.25);
  // The slot's right side dips below the horizontal, which is a clockwise turn.
  EXPECT_LT(slot->right().y, -0.1f) << "the swing turns clockwise";
  EXPECT_FALSE(fly->isDead);
  StepFor(0.2);
  EXPECT_EQ(Plays("苍蝇拍"), 1);
  EXPECT_EQ(Plays("打鬼"), 1);
  EXPECT_TRUE(fly->isDead);
  EXPECT_EQ(Plays(game::MarkDisplayEffect::kStartSound), 1) << "the mark's flight";
  // The touch was released long ago, but the slot holds the swatter until the blow is over, 0.45
  // to 0.65 s after the hit.
  EXPECT_EQ(game_->dragItem->transform().parent(), slot.get());
  StepFor(0.2);
  EXPECT_NE(game_->dragItem->transform().parent(), slot.get()) << "released";
  EXPECT_EQ(game_->score, 0);
  StepFor(0.75);
  EXPECT_EQ(game_->score, 1);
  // The reference turns false once its fly is destroyed, which has happened by the time of the
  // score, 1.4 s after the hit.
  EXPECT_FALSE(fly);
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Info, GhostGame::kScoreLog + "1"));
  EXPECT_TRUE(bar_->gameObject().GetComponent<game::ViewItemDisplay>()->isShowing());
  // The bar is already in view but has not moved yet; it follows well after the score.
  EXPECT_FLOAT_EQ(bar_->slider->value(), 0);
}

TEST_F(FlyGameTest, FourHitsStepTheBarThenNoFlyComesAndTheGameEndsOnce) {
  Build(10, false);
  game_->Play();
  StepFor(1.2);
  for (int n = 1; n <= 4; ++n) {
    SCOPED_TRACE(n);
    Ref<GhostItemCtrl> fly;
    for (int i = 0; i < 600 && !(fly = LiveFly()); ++i)
      Step();
    ASSERT_TRUE(fly);
    ASSERT_TRUE(Swat(fly));
    for (int i = 0; i < 200 && game_->score < n; ++i)
      Step();
    ASSERT_EQ(game_->score, n);
    // The bar trails the score: 2.4 s later it still shows the previous step and 0.4 s after that
    // the new one. For the third hit this is 0.5, then 0.75.
    StepFor(2.4);
    EXPECT_NEAR(bar_->slider->value(), (n - 1) / 4.0f, 1e-4f);
    StepFor(0.4);
    EXPECT_NEAR(bar_->slider->value(), n / 4.0f, 1e-4f);
  }
  // The flies in the air after the fourth score; any other one seen from here on was added too
  // late.
  std::set<const engine::GameObject*> left;
  for (const auto& f : Flies())
    left.insert(&f->gameObject());
  // The flies still in flight escape; none is added after the last score.
  for (int i = 0; i < 60 * 12 && finished_ == 0; ++i) {
    Step();
    for (const auto& f : Flies())
      EXPECT_TRUE(left.count(&f->gameObject())) << "a fly after the fourth hit";
  }
  EXPECT_EQ(finished_, 1);
  EXPECT_FALSE(game_->isPlaying);
  // A second call must not raise the finish event again. The 2 s after it also give the swatter,
  // the game and the bar time to hide.
  game_->Finish();
  StepFor(2);
  EXPECT_EQ(finished_, 1) << "again within 10 s";
  EXPECT_FALSE(game_->dragItem->gameObject().GetComponent<game::ViewItemDisplay>()->isShowing());
  EXPECT_FALSE(game_->gameObject().GetComponent<game::ViewItemDisplay>()->isShowing());
  EXPECT_FALSE(bar_->gameObject().GetComponent<game::ViewItemDisplay>()->isShowing());
}

// The two cleaning sequences on their shipped scenes: the waits between the games and the end of
// the cleaning (flag cleared, victory panel) once the swap has ended.
class CleaningSequenceTest : public testing_support::SupermarketTest {
 protected:
  CleaningSequenceTest() {
    // An EXPECT, because the fatal ASSERT macros of GoogleTest cannot be used in a constructor.
    EXPECT_TRUE(engine().LoadBuildScenes());
    m_ = MakeManager();
  }
  Ref<game::SupermarketGameManager> m_;
};

TEST_F(CleaningSequenceTest, TheGamesFollowEachOtherAfterTheirPausesAndTheCleaningEnds) {
  struct Case {
    const char* scene;
    // A pointer to the manager's flag, so that one loop body can set and check a different flag
    // for each scene.
    bool game::SupermarketGameManager::*flag;
    bool flies;
    double finishDelay;
  };
  for (const Case c : {Case{"水果", &game::SupermarketGameManager::isDaSaoShuiGuo, true, 0},
                       Case{"日用品", &game::SupermarketGameManager::isDaSaoRiYong, false, 1.5}}) {
    SCOPED_TRACE(c.scene);
    auto& m = m_;
    // The game type and the flag are set before the scene loads, because the cleaning starts by
    // itself from them.
    m->currentGameType = game::GameType::QingJie;
    (*m).*c.flag = true;
    ASSERT_TRUE(engine().LoadScene(c.scene));
    StepFor(0.7);
    auto swap = engine::Find("Canvas/Swap/Game")->GetComponent<game::ReplenishmentGame2>();
    auto binView = swap->laJiTongView;
    if (c.flies) {
      auto flies = engine::Find("Canvas/Swap/Flies")->GetComponent<GhostGame>();
      ASSERT_TRUE(flies->isPlaying) << "the flies come first";
      EXPECT_FALSE(binView->isShowing());
      // Ends the flies without a single hit. The swap is still absent at 1.9 s and there at 2.1 s,
      // which puts the pause at about 2 s.
      flies->Finish();
      StepFor(1.9);
      EXPECT_FALSE(binView->isShowing());
      StepFor(0.2);
    }
    EXPECT_TRUE(binView->isShowing()) << "the swap runs";
    // Raising the event stands for a swap played to its end, so the drags need not be repeated
    // here.
    swap->finEvent.Invoke();
    if (c.finishDelay > 0) {
      // For 日用品 the flag must still be set at 1.4 s and be cleared by 1.6 s; 水果 skips this and is
      // checked with no frame in between.
      StepFor(c.finishDelay - 0.1);
      EXPECT_TRUE((*m).*c.flag);
      StepFor(0.2);
    }
    EXPECT_FALSE((*m).*c.flag);
    EXPECT_TRUE(game::VictoryView::Instance->GetComponent<game::ViewDisplay>()->isShowing());
  }
}

}  // namespace
