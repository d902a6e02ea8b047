#include "games/story/lv2_gym_games.h"

#include "games/story/lv2_sports.h"
#include "interaction/drag_item_movement_track.h"
#include "interaction/pointer_down.h"
#include "platform/input.h"
#include "presentation/reward_marks.h"
#include "presentation/ui_move_anim.h"
#include "story_fixture.h"

using namespace engine;
using game::Lv2BiLiXunLianGame;
using game::Lv2ClockCtrl;
using game::Lv2GameManager;
using game::Lv2JuZhongGame;
using game::Lv2NengLiangPingCtrl;
using game::Lv2ShuaiZhiJiGame;
using game::ViewItemDisplay;
using story_tests::AddTo;

namespace {

class Lv2GymTest : public story_tests::StoryTest {
 protected:
  Lv2GymTest() {
    Ref<RectTransform> win = Rect("Win", {}, {400, 400});
    Ref<RectTransform> lose = Rect("Lose", {}, {400, 400});
    chengGong_ = win->gameObject().AddComponent<ViewItemDisplay>();
    shiBai_ = lose->gameObject().AddComponent<ViewItemDisplay>();
    level_ = AddTo<Lv2GameManager>(Rect("Level")->gameObject(), [&](Lv2GameManager& m) {
      m.chengGongView = chengGong_;
      m.shiBaiView = shiBai_;
    });
    Ref<RectTransform> clock = Rect("Clock", {700, 400});
    clock->gameObject().AddComponent<ViewItemDisplay>();
    Ref<RectTransform> hand = MakeRect("hand", *clock, {}, {10, 80});
    clock_ = AddTo<Lv2ClockCtrl>(clock->gameObject(), [&](Lv2ClockCtrl& c) { c.rotate2 = hand; });
    bar_ = MakeFillBar("Bar");
  }
  bool Failed() { return shiBai_->isShowing(); }
  bool Won() { return chengGong_->isShowing(); }
  bool BarShowing() { return bar_->GetComponent<ViewItemDisplay>()->isShowing(); }

  Ref<ViewItemDisplay> chengGong_, shiBai_;
  Ref<Lv2GameManager> level_;
  Ref<Lv2ClockCtrl> clock_;
  Ref<game::ProgressBar2> bar_;
};

// The handle's value is 0 on the first segment and 1 on the last, kept between them: one
// repetition per end reached after a visit of the start.
TEST_F(Lv2GymTest, TrackGameCountsARepetitionPerReturnToTheStart) {
  struct Case {
    const char* name;
    std::vector<float> values;  // the handle's value, a few frames each
    int score;
  } cases[] = {
      {"held at the end", {1, 1, 1, 1}, 1},
      {"back to the middle and the end again", {1, 0.5f, 1}, 1},
      {"end, start, end", {1, 0, 1}, 2},
      {"start first", {0, 1, 0, 1, 0}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Ref<RectTransform> handle = Rect("Handle");
    Ref<game::DragItemMovementTrack> track =
        handle->gameObject().AddComponent<game::DragItemMovementTrack>();
    Ref<RectTransform> d1 = Rect("d1"), d2 = Rect("d2"), g1 = Rect("g1"), g2 = Rect("g2");
    Ref<Lv2BiLiXunLianGame> game =
        AddTo<Lv2BiLiXunLianGame>(Rect("Arms")->gameObject(), [&](auto& g) {
          g.clockCtrl = clock_;
          g.progressBar = bar_;
          g.display1 = d1;
          g.display2 = d2;
          g.dragItem = track;
          g.dragItemGuide1 = g1;
          g.dragItemGuide2 = g2;
        });
    Step();
    game->Play();
    for (float v : c.values) {
      track->value = v;
      StepFrames(3);
    }
    EXPECT_EQ(game->score, c.score);
    Destroy(game->gameObject());
    Destroy(handle->gameObject());
    Step();
  }
}

// Fifteen repetitions hide the bar, more only flip the pictures, and the limit ends nothing; one
// short at the limit is a failure: the failure view, the hands stopped, the bar hidden.
TEST_F(Lv2GymTest, TrackGameFailsOnlyShortOfItsGoalAtTheLimit) {
  for (int reps : {16, 14}) {
    SCOPED_TRACE(reps);
    shiBai_->HideImmediately();
    Ref<game::DragItemMovementTrack> track =
        Rect("Handle")->gameObject().AddComponent<game::DragItemMovementTrack>();
    Ref<RectTransform> d1 = Rect("d1");
    Ref<Lv2BiLiXunLianGame> game =
        AddTo<game::Lv2LianTuiGame>(Rect("Legs")->gameObject(), [&](auto& g) {
          g.clockCtrl = clock_;
          g.progressBar = bar_;
          g.display1 = d1;
          g.dragItem = track;
        });
    Step();
    const double t0 = Time::time();
    game->Play();
    for (int i = 0; i < reps; ++i) {
      track->value = 1;
      StepFrames(2);
      track->value = 0;
      StepFrames(2);
    }
    EXPECT_EQ(game->score, std::min(reps, 15));
    Run(0.5);
    EXPECT_EQ(BarShowing(), reps < 15);
    if (reps > 15) {
      track->value = 1;
      Step();
      EXPECT_FLOAT_EQ(d1->GetComponent<CanvasGroup>()->alpha(), 1) << "the pictures still flip";
      EXPECT_EQ(game->score, 15);
    }
    RunUntil([&] { return Time::time() - t0 > 19.9; }, 25);
    const float hand = clock_->rotate2->localEulerAngles().z;
    Run(0.3);
    EXPECT_EQ(Failed(), reps < 15);
    EXPECT_FALSE(Won()) << "a track game never reports victory itself";
    EXPECT_EQ(game->isPlaying, reps >= 15);
    if (reps < 15) {
      EXPECT_NEAR(clock_->rotate2->localEulerAngles().z, hand, 0.5) << "hands stopped";
    }
    Destroy(game->gameObject());
    Step();
  }
}

class Lv2JuZhongTest : public Lv2GymTest {
 protected:
  Lv2JuZhongTest() {
    Ref<RectTransform> target = Rect("Meter", {0, 400});
    // A bottle template: its root flies along a path and holds the bottle.
    Ref<RectTransform> holder = Rect("Templates");
    holder->gameObject().SetActive(false);
    Ref<RectTransform> tmpl = MakeRect("BottlePath", *holder, {}, {10, 10});
    Ref<game::UIMovePath> path = tmpl->gameObject().AddComponent<game::UIMovePath>();
    Ref<Image> bottle = MakeImage("Bottle", *tmpl, {}, {120, 120});
    bottle->gameObject().AddComponent<Lv2NengLiangPingCtrl>()->flyTarget = target;
    Ref<RectTransform> from = Rect("From", {-300, -200});
    game_ =
        AddTo<Lv2JuZhongGame>(Rect("Lifting", {}, {10, 10})->gameObject(), [&](Lv2JuZhongGame& g) {
          g.clockCtrl = clock_;
          g.progressBar = bar_;
          g.movePathPrefab = &tmpl->gameObject();
          g.entityPosArray = {from};
        });
    Step();
  }
  int Bottles() { return game_->transform().childCount(); }
  Ref<Lv2JuZhongGame> game_;
};

TEST_F(Lv2JuZhongTest, EnergyDrainsToAFailureAndTheClockRunsOn) {
  const double t0 = Time::time();
  game_->Play();
  Step();
  EXPECT_EQ(Bottles(), 1) << "the first bottle comes at once";
  Run(2.05);
  EXPECT_EQ(Bottles(), 2) << "then one every 2 s";
  RunUntil([&] { return Failed(); }, 5);
  EXPECT_NEAR(Time::time() - t0, 5, 0.05) << "a full meter empties in 5 s";
  EXPECT_FALSE(game_->isPlaying);
  RunUntil([&] { return !clock_->GetComponent<ViewItemDisplay>()->isShowing(); }, 12);
  EXPECT_NEAR(Time::time() - t0, 15, 0.05);
  Run(1);
  EXPECT_FALSE(Won());
}

// A tapped bottle refills the meter however low it was; the same bottle pressed again does
// nothing; once the game has failed, a late bottle neither refills nor lets the limit's check
// report a victory.
TEST_F(Lv2JuZhongTest, BottlesRefillOnceAndNotAfterTheEnd) {
  game_->Play();
  Run(4);
  EXPECT_LT(game_->value, 0.25f);
  Ref<GameObject> first = game_->transform().GetChild(0)->Find("Bottle")->gameObject();
  // Bottles stack at their throw point (the template's path has no points): the press goes
  // straight to this one.
  first->GetComponent<game::PointerDown>()->trigger.Invoke();
  Run(0.6);
  EXPECT_GT(game_->value, 0.9f) << "refilled";
  EXPECT_EQ(Plays("小成功"), 1);
  Run(1);
  game_->value = 0.5f;
  ASSERT_TRUE(first);
  first->GetComponent<game::PointerDown>()->trigger.Invoke();
  Run(0.6);
  EXPECT_LT(game_->value, 0.5f) << "a bottle is taken once";

  RunUntil([&] { return Failed(); }, 6);
  ASSERT_TRUE(Failed());
  // A bottle thrown before the failure, taken after it.
  Ref<Transform> late =
      game_->transform().GetChild(game_->transform().childCount() - 1)->Find("Bottle");
  ASSERT_TRUE(late);
  late->GetComponent<game::PointerDown>()->trigger.Invoke();
  Run(1);
  EXPECT_LE(game_->value, 0);
  Run(12);
  EXPECT_FALSE(Won()) << "a failed game never also reports victory";
}

TEST_F(Lv2JuZhongTest, EnergyLeftAtTheLimitWins) {
  game_->Play();
  for (int i = 0; i < 4; ++i) {
    Run(3.5);
    game_->Refill();
  }
  Run(1.1);
  EXPECT_TRUE(Won());
  EXPECT_FALSE(Failed());
  EXPECT_FALSE(BarShowing());
}

class Lv2ShakeTest : public Lv2GymTest {
 protected:
  Lv2ShakeTest() {
    Ref<RectTransform> markRoot = Rect("Marks");
    Ref<RectTransform> mark = MakeRect("Star", *markRoot);
    mark->gameObject().SetActive(false);
    AddTo<game::MarkDisplayEffect>(markRoot->gameObject(), [&](game::MarkDisplayEffect& m) {
      m.pos1 = MakeRect("pos1", *markRoot);
      m.pos2 = MakeRect("pos2", *markRoot);
      m.prefab = &mark->gameObject();
    });
    Ref<Image> button = MakeImage("TapBtn", root(), {0, -300}, {300, 300});
    Ref<Button> btn = button->gameObject().AddComponent<Button>();
    rate_ = MakeFillBar("Rate");
    game_ = AddTo<Lv2ShuaiZhiJiGame>(Rect("Shaker")->gameObject(), [&](Lv2ShuaiZhiJiGame& g) {
      g.clockCtrl = clock_;
      g.progressBar = bar_;
      g.progressBar2 = rate_;
      g.display = Rect("Machine");
      g.btn = btn;
      g.starStartPos = Rect("StarFrom");
      g.starEndPos = Rect("StarTo", {600, 400});
    });
    Step();
  }
  int Stars() { return Plays(game::MarkDisplayEffect::kStartSound); }
  // Taps every `gap` seconds for `seconds`.
  void Tap(double seconds, double gap) {
    for (double t = 0; t < seconds; t += gap) {
      touch_.TapOn("TapBtn");
      Run(gap - 2 * kFrame);
    }
  }
  Ref<game::ProgressBar2> rate_;
  Ref<Lv2ShuaiZhiJiGame> game_;
};

// Taps count for two seconds; ten of them make the rate full; taps before the game count until
// they are too old.
TEST_F(Lv2ShakeTest, TapRateCountsTheLastTwoSeconds) {
  for (int i = 0; i < 6; ++i)
    touch_.TapOn("TapBtn");
  EXPECT_EQ(game_->clickTimeList.size(), 6u) << "taps before the game are recorded";
  game_->Play();
  Run(0.2);
  EXPECT_FLOAT_EQ(game_->value, 0.6f);
  Run(2);
  EXPECT_FLOAT_EQ(game_->value, 0) << "dropped once older than 2 s";
  Tap(1.5, 0.15);
  EXPECT_FLOAT_EQ(game_->value, 1);
  const std::size_t taps = game_->clickTimeList.size();
  Input::system().SetKey(KeyCode::W, true);
  Step();
  Input::system().SetKey(KeyCode::W, false);
  Step();
  EXPECT_EQ(game_->clickTimeList.size(), taps + 1) << "the W key taps too";
}

// While the rate stays full a star is won once a second; stars fly after the tenth but the score
// stays; ten stars at the limit win.
TEST_F(Lv2ShakeTest, StarsComeOnceASecondAndTenWinAtTheLimit) {
  const double t0 = Time::time();
  game_->Play();
  Tap(14, 0.1);
  EXPECT_EQ(game_->score, 10);
  EXPECT_GE(Stars(), 12);
  EXPECT_LE(Stars(), 14);
  EXPECT_FALSE(Won()) << "victory waits for the limit";
  RunUntil([&] { return Won(); }, 7);
  EXPECT_NEAR(Time::time() - t0, 20, 0.05);
  EXPECT_FALSE(rate_->GetComponent<ViewItemDisplay>()->isShowing());
}

TEST_F(Lv2ShakeTest, FewerStarsAtTheLimitFail) {
  game_->Play();
  Tap(5, 0.1);
  Run(16);
  EXPECT_LT(game_->score, 10);
  EXPECT_TRUE(Failed());
  EXPECT_FALSE(Won());
}

}  // namespace
