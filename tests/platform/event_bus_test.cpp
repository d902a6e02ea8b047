/*
 * Checks that the bus hands a broadcast record to the subscribers of its type in subscription
 * order, also while listeners are being added, removed, destroyed or are throwing. Recording
 * listeners append lines such as "a:UpdateValue" to a vector, and the tests compare it with the
 * expected sequence, so a missing, extra or misplaced call shows. The tests share the engine's bus
 * through the fixture, except the table of mid-broadcast changes, which builds a bus for each
 * case.
 */
#include "platform/event_bus.h"

#include <functional>
#include <string>
#include <vector>

#include "support/engine_fixture.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

struct LanguageEvent {
  std::string EventName;
};
struct ClickEvent {
  std::string groupId;
  int count = 0;
};

// A component that listens while enabled, as game code does.
class Listener : public Behaviour {
 public:
  // Not owned. OnLanguage dereferences it unchecked, so a test must set it before the next
  // broadcast.
  std::vector<std::string>* heard = nullptr;
  // Replaced at each enable, so OnDisable removes the subscription made last.
  EventBus::Token token = 0;
  void OnLanguage(const LanguageEvent& e) { heard->push_back(name() + ":" + e.EventName); }

 protected:
  void OnEnable() override { token = events::Subscribe(*this, &Listener::OnLanguage); }
  void OnDisable() override { events::Unsubscribe(token); }
};
const auto kRegListener = Register<Listener, Behaviour>("BusListener");

class Bus : public EngineTest {
 protected:
  EventBus& bus() { return engine().Get<EventBus>(); }
  std::vector<std::string> heard;
  // `also` runs after the line is recorded and is captured by value, so it outlives this call;
  // left empty, it tests false and is skipped.
  EventBus::Token Listen(std::string who, std::function<void()> also = {}) {
    return bus().Subscribe<LanguageEvent>([this, who, also](const LanguageEvent& e) {
      heard.push_back(who + ":" + e.EventName);
      if (also) also();
    });
  }
};

// The click listener sits between b and c to show that a listener of another type neither gets the
// record nor counts among the three.
TEST_F(Bus, BroadcastReachesListenersOfItsTypeInSubscriptionOrder) {
  Listen("a");
  Listen("b");
  bus().Subscribe<ClickEvent>(
      [this](const ClickEvent& e) { heard.push_back("click " + e.groupId); });
  Listen("c");
  bus().Broadcast(LanguageEvent{"UpdateValue"});
  EXPECT_EQ(heard, (std::vector<std::string>{"a:UpdateValue", "b:UpdateValue", "c:UpdateValue"}));
  heard.clear();
  events::Broadcast(ClickEvent{"g1", 1});
  EXPECT_EQ(heard, std::vector<std::string>{"click g1"});
  EXPECT_EQ(bus().ListenerCount<LanguageEvent>(), 3u);
}

struct ChangeCase {
  const char* name;
  // What listener "a" does during the first broadcast; `listen` subscribes a new recorder.
  std::function<void(EventBus& bus, const std::vector<EventBus::Token>& abc,
                     const std::function<void(std::string)>& listen)>
      act;
  std::vector<std::string> first, second;
};

// The rule behind the table: a removal counts at once, even for a listener still to be reached,
// while a new listener waits for the next broadcast. So d is silent in round 1 and first heard as
// "d:2".
TEST_F(Bus, SubscribingAndUnsubscribingDuringABroadcastIsSafe) {
  const ChangeCase cases[] = {
      {"a removes b, not yet reached",
       [](EventBus& bus, const auto& abc, const auto&) { bus.Unsubscribe(abc[1]); },
       {"a:1", "c:1"},
       {"a:2", "c:2"}},
      {"a removes itself",
       [](EventBus& bus, const auto& abc, const auto&) { bus.Unsubscribe(abc[0]); },
       {"a:1", "b:1", "c:1"},
       {"b:2", "c:2"}},
      {"a removes everyone",
       [](EventBus& bus, const auto& abc, const auto&) {
         for (auto t : abc)
           bus.Unsubscribe(t);
       },
       {"a:1"},
       {}},
      {"a subscribes d",
       [](EventBus&, const auto&, const auto& listen) { listen("d"); },
       {"a:1", "b:1", "c:1"},
       {"a:2", "b:2", "c:2", "d:2"}},
      {"a broadcasts again",
       [](EventBus& bus, const auto&, const auto&) { bus.Broadcast(LanguageEvent{"nested"}); },
       {"a:1", "a:nested", "b:nested", "c:nested", "b:1", "c:1"},
       {"a:2", "b:2", "c:2"}},
  };
  for (const ChangeCase& c : cases) {
    SCOPED_TRACE(c.name);
    EventBus bus;  // each case on a clean bus
    std::vector<std::string> got;
    auto listen = [&](std::string who, std::function<void()> also = {}) {
      return bus.Subscribe<LanguageEvent>([&got, who, also](const LanguageEvent& e) {
        // Recorded before the action runs, so the nested broadcast unfolds inside a's turn: a:1,
        // then a:nested, b:nested, c:nested, and only then b:1 and c:1.
        got.push_back(who + ":" + e.EventName);
        if (also) also();
      });
    };
    std::vector<EventBus::Token> abc;
    bool acting = true;
    // abc is captured by reference because b and c join it after this listener is made; by the
    // time a acts, it holds all three tokens.
    abc.push_back(listen("a", [&] {
      if (!acting) return;
      acting = false;  // once, also when the action broadcasts again
      c.act(bus, abc, [&](std::string who) { listen(std::move(who)); });
    }));
    abc.push_back(listen("b"));
    abc.push_back(listen("c"));
    bus.Broadcast(LanguageEvent{"1"});
    EXPECT_EQ(got, c.first);
    got.clear();
    bus.Broadcast(LanguageEvent{"2"});
    EXPECT_EQ(got, c.second);
  }
}

TEST_F(Bus, AListenerWhoseComponentIsDestroyedIsNotCalled) {
  Ref<GameObject> one = GameObject::Create("one");
  Ref<GameObject> two = GameObject::Create("two");
  Ref<GameObject> three = GameObject::Create("three");
  for (auto& g : {one, two, three})
    g->AddComponent<Listener>()->heard = &heard;
  // A plain callback tied to a component, which forgets to unsubscribe.
  auto owner = one->AddComponent<Listener>();
  owner->heard = &heard;
  bus().Subscribe<LanguageEvent>([this](const LanguageEvent&) { heard.push_back("tied"); },
                                 owner.get());
  // Ends both listeners of this object and the tied callback, so neither "one:x" nor "tied" is
  // heard below.
  DestroyImmediate(*one);
  Destroy(*two);  // still there until the frame ends
  bus().Broadcast(LanguageEvent{"x"});
  EXPECT_EQ(heard, (std::vector<std::string>{"two:x", "three:x"}));
  Step();
  heard.clear();
  bus().Broadcast(LanguageEvent{"y"});
  EXPECT_EQ(heard, std::vector<std::string>{"three:y"});

  // A listener destroyed by an earlier listener of the same broadcast is skipped.
  Ref<GameObject> four;
  // Subscribed before four's own listener, so it runs first. `four` is still null here and must be
  // set before the next broadcast, as the callback dereferences it.
  bus().Subscribe<LanguageEvent>([&](const LanguageEvent&) { DestroyImmediate(*four); },
                                 &three->transform());
  four = GameObject::Create("four");
  four->AddComponent<Listener>()->heard = &heard;
  heard.clear();
  bus().Broadcast(LanguageEvent{"z"});
  EXPECT_EQ(heard, std::vector<std::string>{"three:z"});
}

TEST_F(Bus, ListenersSubscribeOnlyWhileEnabled) {
  auto l = GameObject::Create("item")->AddComponent<Listener>();
  l->heard = &heard;
  l->set_enabled(false);
  bus().Broadcast(LanguageEvent{"missed"});
  l->set_enabled(true);
  bus().Broadcast(LanguageEvent{"heard"});
  EXPECT_EQ(heard, std::vector<std::string>{"item:heard"});
  // The component stays enabled, yet "gone" is not heard: its subscription is tied to it and can
  // be dropped without the token.
  bus().UnsubscribeAll(*l);
  bus().Broadcast(LanguageEvent{"gone"});
  EXPECT_EQ(heard.size(), 1u);
}

// If the listeners read the sender's record itself, the second would see 99 and `seen` would be
// {1, 99}.
TEST_F(Bus, EveryListenerGetsTheRecordAsBroadcast) {
  ClickEvent shared{"g", 1};
  std::vector<int> seen;
  bus().Subscribe<ClickEvent>([&](const ClickEvent& e) {
    seen.push_back(e.count);
    shared.count = 99;  // the sender's record changes, the delivered copy does not
  });
  bus().Subscribe<ClickEvent>([&](const ClickEvent& e) { seen.push_back(e.count); });
  bus().Broadcast(shared);
  EXPECT_EQ(seen, (std::vector<int>{1, 1}));
}

// The throwing listener subscribes first, so "after" is heard only if the bus catches the
// exception and carries on.
TEST_F(Bus, AFailingListenerIsLoggedAndTheRestAreCalled) {
  bus().Subscribe<LanguageEvent>([](const LanguageEvent&) { throw std::runtime_error("bad"); });
  Listen("after");
  bus().Broadcast(LanguageEvent{"e"});
  EXPECT_EQ(heard, std::vector<std::string>{"after:e"});
  EXPECT_TRUE(log_.Contains(LogLevel::Error, "bad"));
  // Broadcasting a type nobody listens to does nothing.
  bus().Broadcast(3.5);
}

}  // namespace
