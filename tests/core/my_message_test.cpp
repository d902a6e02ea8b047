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
const auto kRegService = engine::Register<Service, engine::Behaviour>("TestService");

class Receiver : public engine::Behaviour {
 public:
  std::vector<std::string> got;
  void Play() { got.push_back("Play"); }
  void Take(Ref<GameObject> g) { got.push_back(g ? g->name() : "none"); }
};
const auto kRegReceiver = engine::Register<Receiver, engine::Behaviour>("TestReceiver")
                              .Method("Play", &Receiver::Play)
                              .Method("Take", &Receiver::Take);
class Other : public engine::Behaviour {
 public:
  int plays = 0;
  void Play() { ++plays; }
};
const auto kRegOther =
    engine::Register<Other, engine::Behaviour>("TestOther").Method("Play", &Other::Play);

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
  EXPECT_FALSE(b);
  EXPECT_TRUE(Service::Instance());
}

TEST_F(SharedTypes, MessagesReachTheirTargetByName) {
  Ref<GameObject> target = GameObject::Create("target");
  auto r = target->AddComponent<Receiver>();
  auto o = target->AddComponent<Other>();
  Ref<GameObject> arg = GameObject::Create("arg");

  MyMessage m;
  m.TargetGO = target;
  EXPECT_TRUE(m.SendMessage());
  EXPECT_EQ(r->got, std::vector<std::string>{"Play"});
  EXPECT_EQ(o->plays, 1) << "an empty component name reaches every component";

  MyMessage withArg(target, "Take", "", arg);
  withArg.SendMessage();
  EXPECT_EQ(r->got.back(), "arg");
  EXPECT_FALSE(MyMessage::CopyOf(withArg).value) << "a copy leaves the argument unset";

  MyMessage named(target, "Play", *r);
  EXPECT_EQ(named.ComponentName, "TestReceiver");

  MyMessage missing(target, "Play", "TestService", nullptr);
  EXPECT_THROW(missing.SendMessage(), std::runtime_error);
  EXPECT_EQ(o->plays, 1) << "nothing was called";

  engine::DestroyImmediate(*target);
  EXPECT_FALSE(m.SendMessage());
}

}  // namespace
