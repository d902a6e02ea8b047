/*
 * Checks callbacks scheduled for a later moment of game time. Tests schedule through the engine's
 * DelayedCalls object or the free functions in delayed, then step simulated frames and compare
 * what ran, in which order and at which frame. Actions run only while a frame is stepped, never
 * inside the scheduling call. The cases also cover what a running action may do to the queue:
 * cancel, schedule, wipe it or throw.
 */
#include "platform/delayed_call.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/engine_fixture.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

class DelayedCallsTest : public EngineTest {
 protected:
  DelayedCalls& calls() { return engine().Get<DelayedCalls>(); }
  std::vector<std::string> ran;
  // The frame number is read when the action runs, not when it is scheduled, so an entry such as
  // "second@1" proves the update in which it ran.
  std::function<void()> Note(std::string s) {
    return [this, s] { ran.push_back(s + "@" + std::to_string(Time::frameCount())); };
  }
};

struct DelayCase {
  double delay;
  long long runsAtFrame;  // frames of 0.125 s after the call; -1: refused
};

TEST_F(DelayedCallsTest, DelaysRunAtTheFirstUpdateWhenDue) {
  // A frame of 0.125 s is exact in binary, so 1 s falls due at frame 8 without rounding doubt,
  // while 0.3 s lies between frames 2 and 3 and waits for the third. NaN needs a refusal of its
  // own, since a plain "delay < 0" is false for it.
  const DelayCase cases[] = {
      {0, 1},      // at the next update, never inside the call
      {0.125, 1},  // due exactly at the end of the first frame
      {0.3, 3},   {1, 8}, {-1, -1}, {-0.0001, -1}, {std::numeric_limits<double>::quiet_NaN(), -1},
  };
  for (const DelayCase& c : cases) {
    SCOPED_TRACE(c.delay);
    bool refused = false;
    long long ranAt = -1;
    // Frames keep counting from one case to the next, so the result is taken relative to this
    // start.
    const long long start = Time::frameCount();
    try {
      calls().Run(c.delay, [&] { ranAt = Time::frameCount(); });
    } catch (const std::invalid_argument& e) {
      refused = true;
      EXPECT_NE(std::string(e.what()).find("delay"), std::string::npos);
    }
    EXPECT_EQ(refused, c.runsAtFrame < 0);
    EXPECT_EQ(ranAt, -1) << "never inside the call";
    StepFrames(10, 0.125);
    EXPECT_EQ(ranAt < 0 ? -1 : ranAt - start, c.runsAtFrame);
    EXPECT_EQ(calls().pending(), 0u);
  }
}

TEST_F(DelayedCallsTest, ANegativeDelayIsAnArgumentErrorTheCallerCanCatch) {
  EXPECT_THROW(delayed::Run(-1, [] {}), std::invalid_argument);
  EXPECT_THROW(delayed::Run(-1, "tag", [] {}), std::invalid_argument);
  EXPECT_EQ(calls().pending(), 0u);
}

TEST_F(DelayedCallsTest, CancellingByTagsOrAll) {
  struct Case {
    const char* name;
    std::function<void()> cancel;
    std::vector<std::string> survivors;
  };
  // Tags match whole: cancelling "a" must leave "a2". The untagged call must survive a cancel by
  // the empty tag.
  const Case cases[] = {
      {"one tag", [] { delayed::Cancel("a"); }, {"b", "untagged", "a2"}},
      {"several tags",
       [] {
         // Two literals in braces could also initialise one std::string from a pair of iterators;
         // this case shows that both are taken as tags.
         delayed::Cancel({"a", "b"});
       },
       {"untagged", "a2"}},
      {"tag list",
       [] {
         delayed::Cancel(std::vector<std::string>{"b", "a2"});
       },
       {"a", "untagged"}},
      {"empty tag names nothing", [] { delayed::Cancel(""); }, {"a", "b", "untagged", "a2"}},
      {"all", [] { delayed::CancelAll(); }, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> names;
    auto note = [&](std::string s) { return [&names, s] { names.push_back(s); }; };
    delayed::Run(0.25, "a", note("a"));
    delayed::Run(0.25, "b", note("b"));
    delayed::Run(0.25, note("untagged"));
    delayed::Run(0.25, "a2", note("a2"));
    // Half of the 0.25 s delay passes first, so the cancel meets calls that are waiting but not
    // yet due.
    Step(0.125);
    c.cancel();
    StepFrames(3, 0.125);
    EXPECT_EQ(names, c.survivors);
  }
}

TEST_F(DelayedCallsTest, RunningActionsMayCancelAndSchedule) {
  // Three calls due in the same update: the first cancels the third and schedules two more.
  delayed::Run(0.1, [this] {
    ran.push_back("first");
    // The third call is already due in this same pass, yet the cancel must still stop it. It
    // reaches only calls that exist now, so the one scheduled below under the same tag survives.
    delayed::Cancel("third");
    delayed::Run(0, Note("scheduled now"));
    delayed::Run(0.05, "third", Note("scheduled under the cancelled tag"));
  });
  delayed::Run(0.1, Note("second"));
  delayed::Run(0.1, "third", Note("third"));
  Step(0.1);
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "second@1"}))
      << "calls scheduled by an action wait for a later update";
  Step(0.1);
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "second@1", "scheduled now@2",
                                           "scheduled under the cancelled tag@2"}));

  // An action that cancels everything, itself included, stops the rest of the pass.
  ran.clear();
  delayed::Run(0, [this] {
    ran.push_back("wipe");
    delayed::CancelAll();
  });
  delayed::Run(0, Note("never"));
  Step(0.1);
  EXPECT_EQ(ran, std::vector<std::string>{"wipe"});
  EXPECT_EQ(calls().pending(), 0u);
}

TEST_F(DelayedCallsTest, DueCallsRunByDueTimeThenByScheduleOrder) {
  delayed::Run(0.3, Note("late"));
  delayed::Run(0.1, Note("early"));
  delayed::Run(0.2, Note("middle a"));
  delayed::Run(0.2, Note("middle b"));
  // One long frame makes all four due together, so their order comes from the queue and not from
  // the stepping: "late" was scheduled first but runs last.
  Step(1.0 / 3);
  EXPECT_EQ(ran, (std::vector<std::string>{"early@1", "middle a@1", "middle b@1", "late@1"}));
}

TEST_F(DelayedCallsTest, CallsSurviveSceneLoadsUnlessCancelled) {
  engine().RegisterSceneBuilder("Next", [] {});
  delayed::Run(0.5, Note("kept"));
  delayed::Run(0.5, "scene", Note("cancelled"));
  Step(0.1);
  engine().LoadScene("Next");
  delayed::Cancel("scene");
  StepFor(0.5, 0.1);
  ASSERT_EQ(ran.size(), 1u);
  EXPECT_EQ(ran[0].substr(0, 4), "kept");
}

TEST_F(DelayedCallsTest, GameTimeNearlyStopsAtTimeScaleOneTenThousandth) {
  Time::SetTimeScale(0.0001);
  delayed::Run(1, Note("one second"));
  // At this scale 1 s of game time takes 10000 s of stepping. After 9990 s only 0.999 s has
  // passed; the 20 s below bring it to 1.001 s, leaving room for rounding on both sides.
  StepFor(9990, 1.0 / 3);
  EXPECT_TRUE(ran.empty());
  StepFor(20, 1.0 / 3);
  EXPECT_EQ(ran.size(), 1u);
}

TEST_F(DelayedCallsTest, AFailingActionIsLoggedAndTheOthersStillRun) {
  delayed::Run(0, [] { throw std::runtime_error("broken action"); });
  delayed::Run(0, Note("after"));
  delayed::Run(0.1, Note("later"));
  StepFrames(2, 0.1);
  // Exactly one entry after two frames: the failed call is dropped, not tried again at the next
  // update.
  EXPECT_EQ(log_.Count("broken action"), 1);
  EXPECT_EQ(ran, (std::vector<std::string>{"after@1", "later@1"}));
}

}  // namespace
