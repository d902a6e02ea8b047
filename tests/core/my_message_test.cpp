/*
 * Exercises the shared building blocks through which objects find and call one another: scene
 * singletons, messages sent by component and method name, and typed events wired from JSON. The
 * small behaviours at the top record their calls and are registered with the engine, because these
 * lookups go by registered names and not by C++ names. Each test builds objects, triggers a call
 * and reads the recorded strings or counters.
 */
#include "core/my_message.h"
#include "core/singleton.h"
#include "support/engine_fixture.h"

using namespace game;
using engine::GameObject;
using engine::Ref;

namespace {

class Service : public Singleton<Service> {
 public:
  int calls = 0;
};
// The registered name, not the class name, ends up in the created object's name "(singleton)
// TestService".
const auto kRegService = engine::Register<Service, engine::Behaviour>("TestService");

class Receiver : public engine::Behaviour {
 public:
  std::vector<std::string> got;
  void Play() { got.push_back("Play"); }
  // A null reference is recorded as "none", so the call still leaves a trace.
  void Take(Ref<GameObject> g) { got.push_back(g ? g->name() : "none"); }
};
const auto kRegReceiver = engine::Register<Receiver, engine::Behaviour>("TestReceiver")
                              .Method("Play", &Receiver::Play)
                              .Method("Take", &Receiver::Take);
// Has a Play of its own, so a message without a component name can be seen to reach two components
// on one object.
class Other : public engine::Behaviour {
 public:
  int plays = 0;
  void Play() { ++plays; }
};
const auto kRegOther =
    engine::Register<Other, engine::Behaviour>("TestOther").Method("Play", &Other::Play);

// Holds one field of each typed event, wired in data.
class EventHolder : public engine::Behaviour {
 public:
  IntEvent onPage;
  FloatEvent onProgress;
  FloatChangeEvent onComplete;
  SceneObjectEvent onArrive;
  Vector3GOEvent onEnter;
};
// These strings are the keys under "fields" in the JSON; an event is wired from data through its
// registered name.
const auto kRegEventHolder = engine::Register<EventHolder, engine::Behaviour>("TestEventHolder")
                                 .Field("onPage", &EventHolder::onPage)
                                 .Field("onProgress", &EventHolder::onProgress)
                                 .Field("onComplete", &EventHolder::onComplete)
                                 .Field("onArrive", &EventHolder::onArrive)
                                 .Field("onEnter", &EventHolder::onEnter);
class ValueSink : public engine::Behaviour {
 public:
  std::vector<std::string> got;
  void TakeInt(int v) { got.push_back("int " + std::to_string(v)); }
  void TakeFloat(float v) { got.push_back("float " + std::to_string(v)); }
  void TakeObject(Ref<GameObject> g) { got.push_back("object " + (g ? g->name() : "none")); }
  void Play() { got.push_back("Play"); }
};
const auto kRegValueSink = engine::Register<ValueSink, engine::Behaviour>("TestValueSink")
                               .Method("TakeInt", &ValueSink::TakeInt)
                               .Method("TakeFloat", &ValueSink::TakeFloat)
                               .Method("TakeObject", &ValueSink::TakeObject)
                               .Method("Play", &ValueSink::Play);

class SharedTypes : public testing_support::EngineTest {};

TEST_F(SharedTypes, SingletonFindsOrCreatesOnePerScene) {
  Ref<Service> a = Service::Instance();
  ASSERT_TRUE(a);
  EXPECT_EQ(a->gameObject().name(), "(singleton) TestService");
  EXPECT_EQ(Service::Instance().get(), a.get());
  int made = 0;
  engine().ForEachObject([&](GameObject& g) { made += g.name() == "(singleton) TestService"; },
                         true);
  EXPECT_EQ(made, 1);

  // An inactive one is not found; a new one is made beside it.
  engine::DestroyImmediate(a->gameObject());
  Ref<GameObject> hidden = GameObject::Create("hidden");
  hidden->AddComponent<Service>();
  hidden->SetActive(false);
  Ref<Service> b = Service::Instance();
  EXPECT_NE(&b->gameObject(), hidden.get());

  // A scene change starts from nothing again.
  engine().RegisterSceneBuilder("Next", [] {});
  engine().LoadScene("Next");
  // The reference turns false because its object went with the old scene. The new scene's builder
  // is empty, so the next call creates the service again.
  EXPECT_FALSE(b);
  EXPECT_TRUE(Service::Instance());
}

TEST_F(SharedTypes, MessagesReachTheirTargetByName) {
  Ref<GameObject> target = GameObject::Create("target");
  auto r = target->AddComponent<Receiver>();
  auto o = target->AddComponent<Other>();
  Ref<GameObject> arg = GameObject::Create("arg");

  MyMessage m;
  // Only the target is set: the default method is Play and the default component name is empty.
  m.TargetGO = target;
  EXPECT_TRUE(m.SendMessage());
  EXPECT_EQ(r->got, std::vector<std::string>{"Play"});
  EXPECT_EQ(o->plays, 1) << "an empty component name reaches every component";

  MyMessage withArg(target, "Take", "", arg);
  // Other has no Take, yet the send does not fail: with an empty component name, components
  // without the method are passed over.
  withArg.SendMessage();
  EXPECT_EQ(r->got.back(), "arg");
  EXPECT_FALSE(MyMessage::CopyOf(withArg).value) << "a copy leaves the argument unset";

  // Given a component, the constructor stores its registered name, TestReceiver.
  MyMessage named(target, "Play", *r);
  EXPECT_EQ(named.ComponentName, "TestReceiver");

  // TestService is a registered type but the target does not carry one. A named component that is
  // not found throws before anything is called.
  MyMessage missing(target, "Play", "TestService", nullptr);
  EXPECT_THROW(missing.SendMessage(), std::runtime_error);
  EXPECT_EQ(o->plays, 1) << "nothing was called";

  engine::DestroyImmediate(*target);
  // A destroyed target is an expected case and gives false, unlike the throw for an absent
  // component.
  EXPECT_FALSE(m.SendMessage());
}

TEST_F(SharedTypes, TypedEventsAreWiredFromData) {
  // The id links an event to the sink. Without "arg" the method gets the value passed to Invoke;
  // with it the fixed value wins, so onComplete invoked with 0.25 records 1. For onEnter, Play
  // takes no argument and TakeInt gets the fixed 4.
  auto doc = engine::Json::parse(R"({"objects": [
    {"name": "Sink", "components": [{"type": "TestValueSink", "id": 1}]},
    {"name": "Source", "components": [{"type": "TestEventHolder", "fields": {
      "onPage": [{"target": {"id": 1}, "method": "TakeInt"}],
      "onProgress": [{"target": {"id": 1}, "method": "TakeFloat"}],
      "onComplete": [{"target": {"id": 1}, "method": "TakeFloat", "arg": 1}],
      "onArrive": [{"target": {"id": 1}, "method": "TakeObject"}],
      "onEnter": [{"target": {"id": 1}, "method": "Play"},
                  {"target": {"id": 1}, "method": "TakeInt", "arg": 4}]}}]}]})");
  engine().BuildFromJson(doc, engine().activeScene(), nullptr, "test");
  auto holder = engine::Find("Source")->GetComponent<EventHolder>();
  auto sink = engine::Find("Sink")->GetComponent<ValueSink>();
  ASSERT_TRUE(holder && sink);
  Ref<GameObject> item = GameObject::Create("item");
  int codeCalls = 0;
  holder->onPage.AddListener([&](int page) { codeCalls += page; });

  holder->onPage.Invoke(2);
  holder->onProgress.Invoke(0.5f);
  holder->onComplete.Invoke(0.25f);
  holder->onArrive.Invoke(item);
  holder->onEnter.Invoke({1, 2, 3}, item);
  // std::to_string writes six decimals, hence "0.500000". The order is that of the Invoke calls,
  // and within onEnter that of the JSON entries.
  EXPECT_EQ(sink->got, (std::vector<std::string>{"int 2", "float 0.500000", "float 1.000000",
                                                 "object item", "Play", "int 4"}));
  EXPECT_EQ(codeCalls, 2);

  // A copy of the holder keeps the wiring, not the listeners added in code.
  Ref<GameObject> copy = engine::Instantiate(holder->gameObject());
  // The sink lies outside the copied object, so the copy's wiring still points at the same sink.
  // The lambda is not carried over and codeCalls stays at 2.
  copy->GetComponent<EventHolder>()->onPage.Invoke(9);
  EXPECT_EQ(sink->got.back(), "int 9");
  EXPECT_EQ(codeCalls, 2);
}

}  // namespace
