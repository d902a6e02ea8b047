/*
 * Checks a dial game in which a tap scores when the turning pointer is near a mark. Build makes a
 * fresh dial and progress bar, and Freeze starts an attempt and stops the pointer at a chosen
 * angle, so a test decides what a tap meets instead of racing the motion. The tests then tap or
 * let time run and read score, play state, log, sounds and bar. Build has to come before Freeze,
 * which calls Play itself.
 */
#include "games/story/unlock_game.h"

#include <gtest/gtest.h>

#include "games/story/story_scene.h"
#include "platform/random.h"

namespace story_test {
namespace {

using game::UnlockGame;

class DialTest : public StoryScene {
 protected:
  // Can run repeatedly in one test, as the table test does for each row: the previous bar and dial
  // are destroyed and a frame passes before new ones are made. The fixed seed makes random draws
  // repeat from build to build.
  void Build() {
    engine::random::Seed(3);
    if (bar_) engine::Destroy(bar_->gameObject());
    if (game_) engine::Destroy(game_->gameObject());
    Step();
    bar_ = MakeBar();
    Ref<Image> dial = MakeImage("Dial", canvas_->transform(), {}, {600, 600});
    game_ = dial->gameObject().AddComponent<UnlockGame>();
    dial->gameObject().AddComponent<game::ViewItemDisplay>();
    game_->target = &MakeImage("Mark", dial->transform())->transform();
    game_->moveItem = &MakeImage("Pointer", dial->transform())->transform();
    game_->finEvent.AddListener([this] { journal_.push_back("finEvent"); });
    Step();
  }
  // Starts an attempt, then holds the pointer still at `pointer` over a mark at `mark`.
  void Freeze(float pointer, float mark, bool clockwise) {
    game_->Play();
    // Play does not open the attempt at once; 1.05 s gets past the starting wait. A failed ASSERT
    // here leaves only Freeze, and the calling test carries on.
    StepFor(1.05);
    ASSERT_TRUE(game_->isPlaying);
    game_->moveSpeed = 0;
    game_->isClockwise = clockwise;
    game_->lastAngleZ = pointer;
    game_->moveItem->set_localRotation(Quat::Euler(0, 0, pointer));
    game_->target->set_localRotation(Quat::Euler(0, 0, mark));
  }
  int Errors() { return Plays("错误音"); }

  Ref<game::ProgressBar> bar_;
  Ref<UnlockGame> game_;
};

TEST_F(DialTest, ATapCountsFromTenDegreesBeforeTheMarkUntilThePointerRunsPast) {
  struct Case {
    const char* name;
    float pointer, mark;
    bool clockwise;
    enum { Hit, Early, RunPast, Nothing } outcome;
  };
  // Clockwise lowers the angle, so against a mark at 100 a pointer at 105 is 5 degrees early and
  // scores, while 111 is 11 early and misses. At 96 it is 4 past and still scores; at 93, 7 past,
  // the attempt ends untapped. The last two rows lie 4 degrees apart on the circle but 356 as
  // plain numbers, and count as far apart: no run-past, and a tap misses.
  const Case cases[] = {
      {"hit, clockwise", 105, 100, true, Case::Hit},
      {"hit just past, clockwise", 96, 100, true, Case::Hit},
      {"tap too early, clockwise", 111, 100, true, Case::Early},
      {"run past, clockwise", 93, 100, true, Case::RunPast},
      {"hit, counter-clockwise", 95, 100, false, Case::Hit},
      {"tap too early, counter-clockwise", 89, 100, false, Case::Early},
      {"run past, counter-clockwise", 108, 100, false, Case::RunPast},
      {"mark near 0, pointer near 360", 358, 2, true, Case::Nothing},
      {"mark near 360, pointer near 0", 2, 358, false, Case::Nothing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Build();
    log_.Clear();
    Freeze(c.pointer, c.mark, c.clockwise);
    // Later checks compare with this count, so errors from earlier rows do not matter.
    const int errors = Errors();
    Step();  // one frame without a tap: only the run-past test
    EXPECT_EQ(game_->isPlaying, c.outcome != Case::RunPast);
    if (c.outcome == Case::RunPast) {
      EXPECT_EQ(Errors(), errors + 1);
      EXPECT_NE(game_->isClockwise, c.clockwise) << "a miss reverses the pointer";
      EXPECT_FALSE(log_.Contains("Fail")) << "no tap was looked at";
      continue;
    }
    log_.Clear();
    touch_.Tap(At({700, -400}));  // anywhere on the screen
    if (c.outcome == Case::Hit) {
      EXPECT_EQ(game_->score, 1);
      EXPECT_NE(game_->isClockwise, c.clockwise) << "a hit reverses the pointer";
      EXPECT_TRUE(game_->isPlaying);
    } else {
      EXPECT_EQ(game_->score, 0);
      EXPECT_TRUE(log_.Contains("Fail"));
      EXPECT_EQ(Errors(), errors + 1);
      EXPECT_FALSE(game_->isPlaying);
    }
  }
}

TEST_F(DialTest, AMissRestartsFromZeroAndTapsInThePausesDoNothing) {
  Build();
  game_->Play();
  EXPECT_TRUE(game_->GetComponent<game::ViewItemDisplay>()->isShowing());
  touch_.Tap(At({0, 0}));  // before the attempt
  EXPECT_EQ(Errors(), 0);
  Freeze(105, 100, true);
  touch_.Tap(At({0, 0}));
  ASSERT_EQ(game_->score, 1);
  StepFor(0.55);
  EXPECT_NEAR(BarValue(*bar_), 1.0f / 3, 1e-4);
  const float next = game_->target->localRotation().ToEuler().z;
  EXPECT_NE(next, 100.0f) << "the mark moved";

  game_->moveItem->set_localRotation(Quat::Euler(0, 0, next + 50));
  game_->lastAngleZ = next + 50;
  touch_.Tap(At({0, 0}));  // off the mark
  EXPECT_FALSE(game_->isPlaying);
  EXPECT_EQ(Errors(), 1);
  StepFor(1.0);
  touch_.Tap(At({0, 0}));  // in the pause
  EXPECT_EQ(Errors(), 1);
  // The pause outlasts the first second after the miss and is over by 2.55 s.
  StepFor(1.55);
  EXPECT_TRUE(game_->isPlaying) << "a new attempt";
  EXPECT_EQ(game_->score, 0);
  StepFor(0.55);
  EXPECT_NEAR(BarValue(*bar_), 0, 1e-4) << "the bar is back at zero";
}

TEST_F(DialTest, ThreeHitsFinishAndTheBarStays) {
  Build();
  Freeze(100, 100, true);
  for (int hit = 0; hit < 3; ++hit) {
    // A hit moves the mark, so its angle is read again each round. With the pointer exactly on it,
    // the direction, which each hit reverses, makes no difference.
    const float mark = game_->target->localRotation().ToEuler().z;
    game_->moveItem->set_localRotation(Quat::Euler(0, 0, mark));
    game_->lastAngleZ = mark;
    touch_.Tap(At({0, 0}));
  }
  EXPECT_EQ(game_->score, 3);
  EXPECT_FALSE(game_->isPlaying);
  EXPECT_EQ(Plays("小成功"), 1);
  touch_.Tap(At({0, 0}));  // after the finish
  EXPECT_EQ(Errors(), 0);
  StepFor(1.4);
  EXPECT_TRUE(journal_.empty());
  StepFor(0.15);
  EXPECT_EQ(journal_, std::vector<std::string>{"finEvent"});
  EXPECT_FALSE(game_->GetComponent<game::ViewItemDisplay>()->isShowing());
  EXPECT_NEAR(BarValue(*bar_), 1, 1e-4);
  EXPECT_TRUE(bar_->isShowing) << "left as it is";
}

TEST_F(DialTest, ThePointerTurnsAtItsSpeedInItsDirection) {
  Build();
  game_->Play();
  StepFor(1.05);
  game_->target->set_localRotation(Quat::Euler(0, 0, 300));  // far away
  game_->lastAngleZ = 200;
  game_->moveItem->set_localRotation(Quat::Euler(0, 0, 200));
  // Freeze is not used here, so the speed stays as built: 200 down to 150 in one second is 50
  // degrees a second, with 1.5 degrees allowed for frame timing.
  StepFor(1.0);
  EXPECT_NEAR(game_->moveItem->localRotation().ToEuler().z, 150, 1.5) << "clockwise: down";
}

}  // namespace
}  // namespace story_test
