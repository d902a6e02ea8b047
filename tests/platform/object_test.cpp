#include "platform/object.h"

#include <string>
#include <vector>

#include "support/engine_fixture.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

// A transform subtype, as rect transforms are.
class WideTransform : public Transform {
 public:
  float width = 0;
};
const auto kReg = Register<WideTransform, Transform>("WideTransform");

class Objects : public EngineTest {};

TEST_F(Objects, ATransformSubtypeReplacesThePlainTransform) {
  Ref<GameObject> parent = GameObject::Create("parent");
  Ref<GameObject> go = GameObject::Create("item", &parent->transform());
  Ref<GameObject> child = GameObject::Create("child", &go->transform());
  go->transform().set_localPosition({1, 2, 3});
  Ref<Transform> plain = &go->transform();

  Ref<WideTransform> wide = go->AddComponent<WideTransform>();
  ASSERT_TRUE(wide);
  EXPECT_EQ(&go->transform(), wide.get());
  EXPECT_FALSE(plain) << "the replaced transform reads as destroyed";
  EXPECT_EQ(go->GetComponents<Transform>().size(), 1u);
  EXPECT_EQ(wide->localPosition(), (Vec3{1, 2, 3}));
  EXPECT_EQ(wide->parent(), &parent->transform());
  EXPECT_EQ(child->transform().parent(), wide.get());
  // Its memory is released with the frame (the leak check of the test run sees it otherwise).
  Step();
  EXPECT_EQ(go->AddComponent<WideTransform>(), wide) << "a second add returns the first";
}

// Registered fields, a reference among them, and private state set while it runs.
class Player : public Behaviour {
 public:
  int loops = 1;
  Ref<GameObject> part;
  std::vector<std::string> heard;
  void Play() {
    playing_ = true;
    cached_ = part;
    heard.push_back("Play");
  }
  bool playing() const { return playing_; }
  const Ref<GameObject>& cached() const { return cached_; }
  int awakeLoops = -1;

 protected:
  void Awake() override { awakeLoops = loops; }

 private:
  bool playing_ = false;
  Ref<GameObject> cached_;
};
const auto kRegPlayer = Register<Player, Behaviour>("ObjectsPlayer")
                            .Field("loops", &Player::loops)
                            .Field("part", &Player::part)
                            .Method("Play", &Player::Play);

TEST_F(Objects, ACloneStartsFreshAndTakesOnlyTheRegisteredFields) {
  Ref<GameObject> root = GameObject::Create("Jukebox");
  Ref<GameObject> part = GameObject::Create("Horn", &root->transform());
  auto p = root->AddComponent<Player>();
  p->loops = 4;
  p->part = part;
  p->Play();
  p->set_enabled(false);

  Ref<GameObject> copy = Instantiate(*root);
  ASSERT_TRUE(copy);
  auto c = copy->GetComponent<Player>();
  ASSERT_TRUE(c);
  Transform* horn = copy->transform().Find("Horn");
  ASSERT_TRUE(horn);
  EXPECT_EQ(c->loops, 4);
  EXPECT_EQ(c->awakeLoops, 4) << "fields are in place before Awake";
  EXPECT_FALSE(c->enabled()) << "the enabled flag is a registered field";
  EXPECT_EQ(c->part.get(), &horn->gameObject()) << "references into the tree are redirected";
  EXPECT_FALSE(c->playing()) << "private state starts as in a new component";
  EXPECT_FALSE(c->cached()) << "a private handle into the original is not carried over";
  EXPECT_TRUE(c->heard.empty()) << "unregistered public members start fresh too";
}

// Neither registered itself: they answer as their nearest registered base.
class LoudPlayer : public Player {
 public:
  int volume = 5;
};
class LouderPlayer : public LoudPlayer {};

TEST_F(Objects, AnUnregisteredTypeAnswersThroughItsNearestRegisteredBase) {
  Ref<GameObject> g = GameObject::Create("g");
  auto loud = g->AddComponent<LouderPlayer>();
  loud->loops = 6;
  loud->volume = 9;
  EXPECT_EQ(TypeRegistry::Get().OfComponent(*loud), TypeRegistry::Get().Find("ObjectsPlayer"));
  EXPECT_EQ(g->GetComponent("ObjectsPlayer").get(), loud.get()) << "lookup by type name";
  EXPECT_EQ(g->GetComponent("Behaviour").get(), loud.get());
  EXPECT_TRUE(g->SendMessage("Play")) << "a by-name message";
  EXPECT_EQ(loud->heard, std::vector<std::string>{"Play"});
  loud->Invoke("Play", 0);
  Step();
  EXPECT_EQ(loud->heard.size(), 2u) << "a delayed by-name call";

  Ref<GameObject> copy = Instantiate(*g);
  ASSERT_TRUE(copy);
  auto* c = dynamic_cast<LouderPlayer*>(copy->GetComponent<Player>().get());
  ASSERT_TRUE(c) << "the copy is of the same type";
  EXPECT_EQ(c->loops, 6) << "and takes the base's registered fields";
  EXPECT_EQ(c->volume, 5) << "its own members start as in a new one";
  EXPECT_FALSE(log_.Contains(LogLevel::Error, "unregistered"));
}

TEST_F(Objects, ACopyMadeUnderItsOwnOriginalCopiesTheOriginalOnly) {
  Ref<GameObject> item = GameObject::Create("item");
  GameObject::Create("child", &item->transform());
  Ref<GameObject> copy = Instantiate(*item, &item->transform());
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->transform().parent(), &item->transform());
  EXPECT_EQ(copy->transform().childCount(), 1) << "the child only, not the copy itself";
  EXPECT_EQ(item->transform().childCount(), 2);
}

}  // namespace
