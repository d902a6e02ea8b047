/*
 * Steps a simulated engine clock by hand and checks what the timing helpers do at given moments of
 * game time. Each test schedules work, advances with StepFor, then compares counters or recorded
 * strings. The repeat test builds its own engine for each case; the others use the fixture's
 * engine and its captured log.
 */
#include "core/delay_call.h"

#include <functional>
#include <string>
#include <vector>

#include "platform/delayed_call.h"
#include "support/engine_fixture.h"

using namespace game;
using engine::Time;

namespace {

class Timing : public testing_support::EngineTest {};

TEST_F(Timing, GuardedDelayedCalls) {
  std::vector<std::string> ran;
  MyDelayCall::Run(0, [&] { ran.push_back("zero"); });
  EXPECT_TRUE(ran.empty()) << "a zero delay never runs inside the call";
  MyDelayCall::Run(-1, [&] { ran.push_back("negative"); });
  // The negative delay is refused with an error and its action dropped. This prefix has a 2 before
  // the colon, so it does not add to the later count of "MyDelayCall:".
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "MyDelayCall2:"));
  MyDelayCall::Run(0.1, [] { throw std::runtime_error("broken step"); });
  MyDelayCall::Run([&] { ran.push_back("after"); }, 0.2);
  MyDelayCall::Run(0.3, "tagged", [&] { ran.push_back("tagged"); });
  MyDelayCall::Run(0.3, std::function<void()>{});
  // Stops at 0.25 s, when the calls for 0, 0.1 and 0.2 s have had their turn but the tagged one,
  // due at 0.3 s, can still be killed.
  StepFor(0.25, 0.05);
  MyDelayCall::Kill("tagged", "other");
  StepFor(0.5, 0.05);
  EXPECT_EQ(ran, (std::vector<std::string>{"zero", "after"}));
  EXPECT_EQ(log_.Count("MyDelayCall:"), 2) << "the throwing action and the missing one";
  EXPECT_TRUE(log_.Contains("broken step"));
}

TEST_F(Timing, SlowedTimeStretchesEveryWait) {
  // One game second now takes 10000 stepped seconds: 9990 of them give 0.999 s, just short of each
  // wait, and 20 more give 1.001 s.
  Time::SetTimeScale(0.0001);
  int delayed = 0, repeats = 0;
  MyDelayCall::Run(1, [&] { ++delayed; });
  LoopExec::Instance()->Add([&] { ++repeats; }, 1, "tick");
  auto limiter = LimitExec::Instance();
  EXPECT_TRUE(limiter->IsUsable("k", 1, limiter.get()));
  StepFor(9990, 1.0 / 3);
  EXPECT_EQ(delayed, 0);
  EXPECT_EQ(repeats, 1) << "the first run is at once";
  EXPECT_FALSE(limiter->IsUsable("k", 1, limiter.get()));
  StepFor(20, 1.0 / 3);
  EXPECT_EQ(delayed, 1);
  EXPECT_EQ(repeats, 2);
}

TEST_F(Timing, LoopExecIntervalsKeysAndFailures) {
  auto loop = LoopExec::Instance();
  int slow = 0, fast = 0, later = 0;
  loop->Add([&] { ++slow; }, 10, "slow");
  loop->Add([&] { ++fast; }, 1, "fast");
  loop->Add([] { throw std::runtime_error("bad action"); }, 1, "bad");
  loop->Add([&] { ++later; }, 1, "later");
  StepFor(3.2, 0.05);
  EXPECT_EQ(slow, 1);
  EXPECT_EQ(fast, 4) << "in the first frame, then 1, 2 and 3 s later";
  EXPECT_EQ(later, 4) << "a failing action does not starve the entries after it";
  EXPECT_GE(log_.Count("bad action"), 3);

  // Adding under a key already in use replaces the entry before it has run, so first stays 0 while
  // second runs at once and again after 1 s.
  int first = 0, second = 0;
  loop->Add([&] { ++first; }, 1, "same");
  loop->Add([&] { ++second; }, 1, "same");
  StepFor(1.1, 0.05);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 2);
  for (const char* k : {"slow", "fast", "bad", "later", "same"})
    loop->Remove(k);
  EXPECT_TRUE(loop->actions.empty());
}

// Repeats itself through the engine's timing services, noting the frame of every run.
class Ticker : public engine::Behaviour {
 public:
  std::vector<long long> frames;
  void Tick() { frames.push_back(Time::frameCount()); }
  engine::Routine Every(double seconds) {
    while (true) {
      co_await engine::WaitSeconds{seconds};
      Tick();
    }
  }
};
// Each run of the delayed-call package schedules the next one a second later.
void TickEverySecond(Ticker& t) {
  // The callback holds the ticker by reference, so the ticker must outlive the pending call.
  engine::delayed::Run(1, [&t] {
    t.Tick();
    TickEverySecond(t);
  });
}
// InvokeRepeating looks Tick up by its string name, so the method has to be registered.
const auto kRegTicker =
    engine::Register<Ticker, engine::Behaviour>("TimingTicker").Method("Tick", &Ticker::Tick);

TEST_F(Timing, AOneSecondRepeatAtSixtyFramesASecondRunsEverySixtyFrames) {
  struct Case {
    const char* name;
    std::function<void(Ticker&)> start;
    long long firstFrame;
  } cases[] = {
      {"LoopExec", [](Ticker& t) { LoopExec::Instance()->Add([&t] { t.Tick(); }, 1, "tick"); }, 1},
      {"InvokeRepeating", [](Ticker& t) { t.InvokeRepeating("Tick", 1, 1); }, 60},
      {"delayed-call package", [](Ticker& t) { TickEverySecond(t); }, 60},
      {"routine waiting for seconds", [](Ticker& t) { t.StartRoutine(t.Every(1)); }, 60},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh engine restarts the frame count, which lets firstFrame be an absolute number in each
    // case.
    engine::Engine e;
    auto ticker = engine::GameObject::Create("ticker")->AddComponent<Ticker>();
    c.start(*ticker);
    // 390 frames give six runs when the first is at frame 60 (60 to 360) and seven when it is at
    // frame 1 (1 to 361).
    for (int i = 0; i < 6 * 60 + 30; ++i)
      e.Step(kFrame);
    ASSERT_GE(ticker->frames.size(), 6u);
    EXPECT_EQ(ticker->frames[0], c.firstFrame);
    for (std::size_t i = 1; i < ticker->frames.size(); ++i)
      EXPECT_EQ(ticker->frames[i] - ticker->frames[i - 1], 60) << "run " << i;
  }
}

TEST_F(Timing, LimitExecWorkedNumbers) {
  // Raised so that a single 0.5 s step passes in full instead of being capped.
  Time::SetMaximumDeltaTime(10);
  auto limiter = LimitExec::Instance();
  auto other = engine::GameObject::Create("other")->AddComponent<DestroyByTime>();
  struct Case {
    double at;
    bool pass;
  } cases[] = {{0, true}, {0.5, false}, {1.0, false}, {1.01, true}};
  double now = 0;
  for (const auto& c : cases) {
    StepFor(c.at - now, c.at - now > 0 ? (c.at - now) : 0.01);
    now = Time::time();
    EXPECT_EQ(limiter->IsUsable("tap", 1, limiter.get()), c.pass) << "at " << c.at;
  }
  EXPECT_TRUE(limiter->IsUsable("tap", 1, other.get())) << "owners are limited apart";
  // With an interval of -1 the first use passes and an immediate second one is refused.
  EXPECT_TRUE(limiter->IsUsable("once", -1, limiter.get()));
  EXPECT_FALSE(limiter->IsUsable("once", -1, limiter.get()));
}

TEST_F(Timing, DestroyByTimeCountsFromStart) {
  auto d = engine::GameObject::Create("fx")->AddComponent<DestroyByTime>();
  d->time = 0.5f;
  engine::Ref<engine::GameObject> go(&d->gameObject());
  StepFor(0.45, 0.05);
  EXPECT_TRUE(go);
  StepFor(0.15, 0.05);
  EXPECT_FALSE(go);
}

}  // namespace
