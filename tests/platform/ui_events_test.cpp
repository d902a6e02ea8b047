/*
 * Checks events whose listeners are either code callbacks or persistent calls described by data.
 * Two behaviours registered by name let JSON create them: one logs its calls into a shared list,
 * the other carries events of three signatures. The tests invoke events and compare that list, so
 * its order is the order of the calls. The list is global and outlives a test, which is why the
 * fixture empties it first.
 */
#include "platform/ui_events.h"

#include <gmock/gmock.h>

#include <stdexcept>

#include "platform/ui_widgets.h"
#include "support/engine_fixture.h"

using namespace engine;
using testing::ElementsAre;
using testing_support::EngineTest;

namespace {

// Entries carry only the object's name, so a call on a clone reads the same as one on the
// original; the clone test needs the totals to tell them apart.
std::vector<std::string> g_calls;

class Counter : public Behaviour {
 public:
  int total = 0;
  void Play() { g_calls.push_back(name() + ".Play"); }
  void Add(int n) {
    total += n;
    g_calls.push_back(name() + ".Add " + std::to_string(n));
  }
  // The cast drops the fraction, so 7.0f is logged as "Show 7" and not as the "7.000000" that
  // std::to_string gives for a float.
  void Show(float v) { g_calls.push_back(name() + ".Show " + std::to_string(static_cast<int>(v))); }
};
// Runs during static initialisation, before any test. The "type" and "method" strings in the JSON
// below must match these names.
const auto kReg = Register<Counter, Behaviour>("UiEventsCounter")
                      .Method("Play", &Counter::Play)
                      .Method("Add", &Counter::Add)
                      .Method("Show", &Counter::Show);

// Holds one event of each arity for the data tests.
class Holder : public Behaviour {
 public:
  Event<> onDone;
  Event<float> onValue;
  Event<Vec3, Ref<GameObject>> onTrigger;
};
const auto kRegHolder = Register<Holder, Behaviour>("UiEventsHolder")
                            .Field("onDone", &Holder::onDone)
                            .Field("onValue", &Holder::onValue)
                            .Field("onTrigger", &Holder::onTrigger);

class UiEventsTest : public EngineTest {
 protected:
  void SetUp() override { g_calls.clear(); }
};

TEST_F(UiEventsTest, CodeListenersRunInOrderAndCanBeRemoved) {
  Event<int> e;
  std::vector<std::string> seen;
  ListenerId a = e.AddListener([&](int v) { seen.push_back("a" + std::to_string(v)); });
  e.AddListener([&](int v) {
    seen.push_back("b" + std::to_string(v));
    // Added during an invoke: runs from the next invoke on.
    e.AddListener([&](int w) { seen.push_back("late" + std::to_string(w)); });
  });
  // Placed between b and c on purpose: "c1" in the result shows that a throwing listener is logged
  // and the ones after it still run.
  e.AddListener([](int) { throw std::runtime_error("listener failed"); });
  e.AddListener([&](int v) { seen.push_back("c" + std::to_string(v)); });
  e.Invoke(1);
  EXPECT_THAT(seen, ElementsAre("a1", "b1", "c1"));
  EXPECT_TRUE(log_.Contains(LogLevel::Error, "listener failed"));

  seen.clear();
  e.RemoveListener(a);
  // This invoke makes b add a second late listener, but only the one from the first invoke runs,
  // hence a single "late2", after c.
  e.Invoke(2);
  EXPECT_THAT(seen, ElementsAre("b2", "c2", "late2"));

  seen.clear();
  e.RemoveAllListeners();
  e.Invoke(3);
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(e.listenerCount(), 0);
}

TEST_F(UiEventsTest, TwoArgumentEventsPassBoth) {
  Event<Vec3, Ref<GameObject>> e;
  Ref<GameObject> go = GameObject::Create("Thing");
  Vec3 gotPos;
  Ref<GameObject> gotGo;
  e.AddListener([&](Vec3 p, Ref<GameObject> g) {
    gotPos = p;
    gotGo = g;
  });
  e.Invoke({1, 2, 3}, go);
  EXPECT_EQ(gotPos, Vec3(1, 2, 3));
  EXPECT_EQ(gotGo, go);
}

// Persistent calls come from data and run before the code listeners; a copy of the component
// (a clone) keeps them, redirected into the copied tree, but not the code listeners.
TEST_F(UiEventsTest, PersistentCallsFromDataAndClones) {
  // The ids are what the targets refer to: 1 is an object, 2 a component. The second onDone call
  // finds the same component by path and type instead.
  Json doc = Json::parse(R"({"objects": [
    {"name": "Root", "children": [
      {"name": "Panel", "id": 1},
      {"name": "Logic", "components": [{"type": "UiEventsCounter", "id": 2}]},
      {"name": "Source", "components": [{"type": "UiEventsHolder", "fields": {
        "onDone": [
          {"target": {"id": 2}, "method": "Play"},
          {"target": {"path": "Root/Logic", "component": "UiEventsCounter"}, "method": "Add",
           "arg": 5},
          {"target": {"id": 1}, "method": "SetActive", "arg": false}],
        "onValue": [{"target": {"id": 2}, "method": "Show"},
                    {"target": {"id": 2}, "method": "Add", "arg": 1}],
        "onTrigger": [{"target": {"id": 2}, "method": "Play"}]}}]}]}]})");
  engine().BuildFromJson(doc, engine().activeScene(), nullptr, "test");
  auto holder = Find("Root/Source")->GetComponent<Holder>();
  ASSERT_TRUE(holder);
  EXPECT_EQ(holder->onDone.GetPersistentEventCount(), 3);
  holder->onDone.AddListener([] { g_calls.push_back("code"); });
  holder->onDone.Invoke();
  EXPECT_THAT(g_calls, ElementsAre("Logic.Play", "Logic.Add 5", "code"));
  // The third call leaves no entry in the list; its effect shows in that the inactive panel is no
  // longer found.
  EXPECT_FALSE(Find("Root/Panel")) << "SetActive(false) on the panel";

  // A one-argument event passes its own argument where the call gives none.
  g_calls.clear();
  // Show has no "arg" and receives the 7. Add has a fixed 1, which wins over the 7 and brings the
  // total from 5 to 6.
  holder->onValue.Invoke(7.0f);
  holder->onTrigger.Invoke({}, nullptr);
  EXPECT_THAT(g_calls, ElementsAre("Logic.Show 7", "Logic.Add 1", "Logic.Play"));

  g_calls.clear();
  // The original's total is 6 here. If the copy's calls still aimed at the original, it would end
  // at 11 and the copy at 0.
  Ref<GameObject> copy = Instantiate(*Find("Root"));
  auto copiedHolder = copy->transform().Find("Source")->gameObject().GetComponent<Holder>();
  EXPECT_EQ(copiedHolder->onDone.listenerCount(), 0);
  copiedHolder->onDone.Invoke();
  EXPECT_THAT(g_calls, ElementsAre("Logic.Play", "Logic.Add 5"));
  auto original = Find("Root/Logic")->GetComponent<Counter>();
  auto copied = copy->transform().Find("Logic")->gameObject().GetComponent<Counter>();
  EXPECT_EQ(original->total, 6);
  EXPECT_EQ(copied->total, 5) << "a fresh counter (its total is not a field), reached by the "
                                 "copy's calls";
}

TEST_F(UiEventsTest, BadCallsAreLoggedNotFatal) {
  Ref<GameObject> go = GameObject::Create("Logic");
  auto counter = go->AddComponent<Counter>();
  // The one good call comes last, so its entry in the list shows that the three bad ones do not
  // stop the invoke.
  Event<> e;
  e.AddPersistentCall({nullptr, counter, "Missing", {}});
  e.AddPersistentCall({nullptr, counter, "Add", {}});  // needs an argument, gets none
  e.AddPersistentCall({go, nullptr, "Destroy", {}});   // objects only take SetActive
  e.AddPersistentCall({nullptr, counter, "Play", {}});
  e.Invoke();
  EXPECT_TRUE(log_.Contains(LogLevel::Error, "has no method 'Missing'"));
  EXPECT_TRUE(log_.Contains(LogLevel::Error, "needs an argument"));
  EXPECT_TRUE(log_.Contains(LogLevel::Error, "only take 'SetActive'"));
  EXPECT_THAT(g_calls, ElementsAre("Logic.Play"));
  // A destroyed target is skipped quietly.
  g_calls.clear();
  log_.Clear();
  // The counter goes with its object, so all four calls lose their target while the event still
  // holds them.
  DestroyImmediate(*go);
  e.Invoke();
  EXPECT_TRUE(g_calls.empty());
  EXPECT_TRUE(log_.lines().empty());
}

}  // namespace
