/*
 * Tests what runs over several frames or by method name: routines and their waits, background
 * scene loads, delayed calls and messages. Runner's methods append to its trace, and the tests
 * step the engine by hand and compare that trace, so the order and number of entries are the
 * evidence. Frame lengths are passed in explicitly where timing matters, which makes the frame in
 * which a wait ends predictable.
 */
#include <string>
#include <vector>

#include "support/engine_fixture.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

class Runner : public Behaviour {
 public:
  std::vector<std::string> trace;
  bool flag = false;

  // Goes through five kinds of wait in turn. The entries carry the frame number, so a wait that
  // ends a frame early or late changes the text and not just the order.
  Routine Waits() {
    trace.push_back("start@" + std::to_string(Time::frameCount()));
    co_await NextFrame{};
    trace.push_back("frame@" + std::to_string(Time::frameCount()));
    co_await WaitSeconds{0.5};
    trace.push_back("seconds@" + std::to_string(Time::frameCount()));
    // The condition reads the member when it is asked, so a test can release the routine by
    // setting flag between frames.
    co_await WaitUntil{[this] { return flag; }};
    trace.push_back("until@" + std::to_string(Time::frameCount()));
    co_await EndOfFrame{};
    trace.push_back("eof@" + std::to_string(Time::frameCount()));
  }
  Routine Child() {
    co_await WaitSeconds{0.2};
    trace.push_back("child done");
  }
  Routine Parent() {
    co_await Child();
    trace.push_back("parent resumed");
  }
  // Has no end of its own, so a handle that reports it as not running proves that something
  // stopped it or that it was not started.
  Routine Forever() {
    while (true) {
      co_await NextFrame{};
      trace.push_back("tick");
    }
  }
  Routine RealTime() {
    co_await WaitRealSeconds{1.0};
    trace.push_back("real");
  }
  // Waits once before throwing, so the exception surfaces while a frame is being stepped and not
  // inside StartRoutine.
  Routine Throws() {
    co_await NextFrame{};
    throw std::runtime_error("boom");
  }
  void Ping() { trace.push_back("ping"); }
  void Count() { trace.push_back("count"); }
  // Cancels the repeating call from within that very call, while the engine is still busy with its
  // entry.
  void SelfCancel() {
    trace.push_back("self");
    CancelInvoke("SelfCancel");
  }
  void Take(int v) { trace.push_back("int " + std::to_string(v)); }
};
// Calls by name find their method here. The routines are absent because the tests start them
// directly.
const auto kReg = Register<Runner, Behaviour>("RoutineRunner")
                      .Method("Ping", &Runner::Ping)
                      .Method("Count", &Runner::Count)
                      .Method("SelfCancel", &Runner::SelfCancel)
                      .Method("Take", &Runner::Take);

class Routines : public EngineTest {
 protected:
  // Initialised after the EngineTest base is constructed, so the fixture is set up before the
  // object is created.
  Ref<Runner> r = GameObject::Create("runner")->AddComponent<Runner>();
};

TEST_F(Routines, EachWaitResumesWhereTheFrameOrderSays) {
  r->StartRoutine(r->Waits());
  EXPECT_EQ(r->trace, std::vector<std::string>{"start@0"}) << "runs to its first wait at once";
  StepFrames(1, 0.1);  // frame 1
  // The half-second wait begins in frame 1; five frames of 0.1 s later it ends in frame 6.
  StepFrames(5, 0.1);  // 0.5 s later, frame 6
  r->flag = true;
  // One frame yields two entries: the condition is found true in frame 7, and the end-of-frame
  // wait that follows it resumes in that same frame.
  StepFrames(1, 0.1);  // frame 7
  std::vector<std::string> want = {"start@0", "frame@1", "seconds@6", "until@7", "eof@7"};
  EXPECT_EQ(r->trace, want);
}

TEST_F(Routines, WaitingForASubRoutine) {
  r->StartRoutine(r->Parent());
  StepFor(0.3, 0.1);
  EXPECT_EQ(r->trace, (std::vector<std::string>{"child done", "parent resumed"}));
}

TEST_F(Routines, StopOnDeactivationButNotOnDisable) {
  auto h = r->StartRoutine(r->Forever());
  StepFrames(1);
  r->set_enabled(false);
  StepFrames(1);
  EXPECT_EQ(r->trace.size(), 2u) << "disabling the behaviour does not stop its routine";
  EXPECT_TRUE(h.running());
  r->set_enabled(true);
  r->gameObject().SetActive(false);
  // Deactivation ends the routine at once, so this holds without stepping a frame.
  EXPECT_FALSE(h.running());
  r->gameObject().SetActive(true);
  StepFrames(2);
  EXPECT_EQ(r->trace.size(), 2u) << "a deactivated routine does not come back";
}

TEST_F(Routines, StopByHandleAndOnDestroy) {
  auto h = r->StartRoutine(r->Forever());
  // The routine has run just to its first wait, ahead of its first tick, so the trace must stay
  // empty.
  r->StopRoutine(h);
  StepFrames(2);
  EXPECT_TRUE(r->trace.empty());
  auto h2 = r->StartRoutine(r->Forever());
  Destroy(r->gameObject());
  StepFrames(2);
  EXPECT_FALSE(h2.running());
}

TEST_F(Routines, RealSecondsIgnoreTimeScale) {
  // At this scale 1.05 s of steps moves scaled time by about 0.0001 s, so a wait on scaled time
  // would still be pending.
  Time::SetTimeScale(0.0001);
  r->StartRoutine(r->RealTime());
  StepFor(1.05, 0.1);
  EXPECT_EQ(r->trace, std::vector<std::string>{"real"});
}

TEST_F(Routines, StartingOnAnInactiveObjectIsRefusedAndExceptionsAreLogged) {
  r->StartRoutine(r->Throws());
  StepFrames(1);
  EXPECT_TRUE(log_.Contains(LogLevel::Error, "boom"));
  r->gameObject().SetActive(false);
  auto h = r->StartRoutine(r->Forever());
  EXPECT_FALSE(h.running());
  EXPECT_TRUE(log_.Contains("Coroutine couldn't be started"));
}

TEST_F(Routines, BackgroundSceneLoadProgressAndActivation) {
  engine().RegisterSceneBuilder("Next", [] { GameObject::Create("in next"); });
  engine().SetBackgroundLoadSeconds(0.5);
  auto op = engine().LoadSceneAsync("Next");
  ASSERT_TRUE(op);
  // Set before the first step, so that the finished load is held back and the scene does not
  // switch.
  op->allowSceneActivation = false;
  StepFor(0.25, 0.05);
  // The bounds are loose on purpose of the check: halfway through a 0.5 s load, progress must have
  // moved but not reached the holding value.
  EXPECT_GT(op->progress(), 0.3f);
  EXPECT_LT(op->progress(), 0.9f);
  StepFor(1.0, 0.05);
  EXPECT_FLOAT_EQ(op->progress(), 0.9f) << "held at 0.9 until activation is allowed";
  EXPECT_FALSE(op->isDone());
  EXPECT_FALSE(Find("in next"));
  op->allowSceneActivation = true;
  Step();
  EXPECT_TRUE(op->isDone());
  EXPECT_TRUE(Find("in next"));
  EXPECT_EQ(engine().activeScene().name(), "Next");
  EXPECT_FALSE(engine().LoadSceneAsync("Nowhere"));
  EXPECT_TRUE(log_.Contains("Scene 'Nowhere' couldn't be loaded"));
}

TEST_F(Routines, DelayedByNameCalls) {
  r->Invoke("Ping", 0.5);
  r->InvokeRepeating("Count", 0.1, 0.2);
  EXPECT_TRUE(r->IsInvoking("Ping"));
  r->set_enabled(false);  // delayed calls run on disabled behaviours too
  // 0.55 s lies between the calls due at 0.5 s and 0.7 s, so small rounding in the summed steps
  // cannot change the count.
  StepFor(0.55, 0.05);
  EXPECT_EQ(std::count(r->trace.begin(), r->trace.end(), "ping"), 1);
  EXPECT_EQ(std::count(r->trace.begin(), r->trace.end(), "count"), 3);  // 0.1, 0.3, 0.5
  r->CancelInvoke("Count");
  // Without a name this asks about any pending call. Ping has already run, so cancelling Count
  // leaves none.
  EXPECT_FALSE(r->IsInvoking());
  StepFor(0.5, 0.05);
  EXPECT_EQ(std::count(r->trace.begin(), r->trace.end(), "count"), 3);

  r->trace.clear();
  r->InvokeRepeating("SelfCancel", 0, 0.1);
  StepFor(0.5, 0.05);
  EXPECT_EQ(r->trace, std::vector<std::string>{"self"}) << "cancelled inside its own call";

  r->Invoke("Missing", 0.1);
  // The unknown name is reported by Invoke itself, before the delay has passed.
  EXPECT_TRUE(log_.Contains("Trying to Invoke method: RoutineRunner.Missing couldn't be called."));
  r->Invoke("Ping", 1);
  Destroy(r->gameObject());
  StepFor(1.5, 0.1);  // dies with the object, no crash
}

TEST_F(Routines, ByNameMessages) {
  Ref<GameObject> parent = GameObject::Create("parent");
  auto pr = parent->AddComponent<Runner>();
  Ref<GameObject> child = GameObject::Create("child", &parent->transform());
  auto cr = child->AddComponent<Runner>();
  cr->set_enabled(false);

  // A row holds one way of sending and what each of the two runners must have received. The
  // child's component is disabled throughout, so all rows cover that too.
  struct Case {
    const char* what;
    std::function<bool()> send;
    std::vector<std::string> parentTrace, childTrace;
  } cases[] = {
      {"a disabled component still receives",
       [&] { return child->SendMessage("Ping"); },
       {},
       {"ping"}},
      {"a handler with no parameter accepts an argument",
       [&] { return child->SendMessage("Ping", 5); },
       {},
       {"ping"}},
      {"an int handler gets its argument",
       [&] { return child->SendMessage("Take", 7); },
       {},
       {"int 7"}},
      {"upwards walks the parents",
       [&] { return child->SendMessageUpwards("Ping"); },
       {"ping"},
       {"ping"}},
      {"broadcast walks the subtree",
       [&] { return parent->BroadcastMessage("Ping"); },
       {"ping"},
       {"ping"}},
  };
  for (auto& c : cases) {
    pr->trace.clear();
    cr->trace.clear();
    EXPECT_TRUE(c.send()) << c.what;
    EXPECT_EQ(pr->trace, c.parentTrace) << c.what;
    EXPECT_EQ(cr->trace, c.childTrace) << c.what;
  }
  EXPECT_FALSE(child->SendMessage("Nope"));
  // Has to come before the next call, which puts this very text in the log.
  EXPECT_FALSE(log_.Contains("has no receiver"));
  child->SendMessage("Nope", {}, SendOptions::RequireReceiver);
  EXPECT_TRUE(log_.Contains("SendMessage Nope has no receiver!"));
  child->SetActive(false);
  cr->trace.clear();
  EXPECT_FALSE(child->SendMessage("Ping")) << "an inactive object receives nothing";
  EXPECT_TRUE(cr->trace.empty());
}

}  // namespace
