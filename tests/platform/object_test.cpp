/*
 * Covers game objects and their components: replacing a transform, cloning, finding types through
 * the registry, and world poses that stay true after changes. The component types are registered
 * by constants at namespace scope, which the tests then rely on for lookup, messages and cloning.
 * The pose test builds a small hierarchy, reads all its world values, makes one change and
 * compares the result with values worked out from the local ones.
 */
#include "platform/object.h"

#include <functional>
#include <string>
#include <vector>

#include "platform/tween.h"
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
  // Set before the swap, so the pose, the parent and the child checked below can only have come
  // over from the old transform.
  go->transform().set_localPosition({1, 2, 3});
  // Taken before the swap to show that an old handle turns false and does not follow on to the new
  // transform.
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
  // loops and part are registered below and so reach a clone; heard is public but unregistered,
  // and does not.
  int loops = 1;
  Ref<GameObject> part;
  std::vector<std::string> heard;
  void Play() {
    playing_ = true;
    // A second handle to the same object, held privately: in a clone the registered part is
    // redirected while this one is empty.
    cached_ = part;
    heard.push_back("Play");
  }
  bool playing() const { return playing_; }
  const Ref<GameObject>& cached() const { return cached_; }
  // Holds what loops was when Awake ran, or -1 if Awake has not run. A clone must show the copied
  // value here, not the default of 1.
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
  // Play runs before the cloning so that the private state differs from that of a new component;
  // otherwise the checks on the clone would prove nothing.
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
// Two steps below the registered Player, so a search that looked only at the direct base would
// fail.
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
  // The count of 2 below is made up of the message sent above and this call, which the step
  // carries out.
  loud->Invoke("Play", 0);
  Step();
  EXPECT_EQ(loud->heard.size(), 2u) << "a delayed by-name call";

  Ref<GameObject> copy = Instantiate(*g);
  ASSERT_TRUE(copy);
  // The lookup yields a Player handle, so only a downcast shows whether the clone was made as the
  // full type or merely as its registered base.
  auto* c = dynamic_cast<LouderPlayer*>(copy->GetComponent<Player>().get());
  ASSERT_TRUE(c) << "the copy is of the same type";
  EXPECT_EQ(c->loops, 6) << "and takes the base's registered fields";
  EXPECT_EQ(c->volume, 5) << "its own members start as in a new one";
  EXPECT_FALSE(log_.Contains(LogLevel::Error, "unregistered"));
}

TEST_F(Objects, ACopyMadeUnderItsOwnOriginalCopiesTheOriginalOnly) {
  Ref<GameObject> item = GameObject::Create("item");
  GameObject::Create("child", &item->transform());
  // The new parent belongs to the tree being copied, so a copy attached before the children are
  // gathered would find itself among them.
  Ref<GameObject> copy = Instantiate(*item, &item->transform());
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->transform().parent(), &item->transform());
  EXPECT_EQ(copy->transform().childCount(), 1) << "the child only, not the copy itself";
  // The original child and the new copy.
  EXPECT_EQ(item->transform().childCount(), 2);
}

// ---- Derived poses ---------------------------------------------------------------------------

// World values worked out afresh from the local values along the chain to the root.
struct FreshPose {
  Mat4 world;
  Quat rotation;
  Vec3 scale{1, 1, 1};
};
// The yardstick for the pose checks: it uses only local values and parent links, so a stale world
// value in a transform cannot leak into the expected result.
FreshPose Fresh(const Transform& t) {
  std::vector<const Transform*> chain;
  // Each ancestor goes in at the front, so the root ends up first. The product must run from the
  // root down, because the order of matrix factors matters.
  for (const Transform* p = &t; p; p = p->parent())
    chain.insert(chain.begin(), p);
  FreshPose f;
  for (std::size_t i = 0; i < chain.size(); ++i) {
    const Transform& n = *chain[i];
    Mat4 local = Mat4::TRS(n.localPosition(), n.localRotation(), n.localScale());
    f.world = i == 0 ? local : f.world * local;
    f.rotation = i == 0 ? n.localRotation() : (f.rotation * n.localRotation()).Normalized();
    // Scales are multiplied axis by axis without regard to rotation: 2,2,2 on a and 1,3,1 on c
    // give 2,6,2 for d.
    f.scale = Vec3::Scale(f.scale, n.localScale());
  }
  return f;
}

// The results are dropped on purpose: the reads make the transform work out its world values, so
// that one left standing after a change is caught.
void ReadEverything(const Transform& t) {
  (void)t.position();
  (void)t.rotation();
  (void)t.lossyScale();
  (void)t.localToWorldMatrix();
  (void)t.worldToLocalMatrix();
}

// Holds each world value that a transform offers against the fresh calculation, the inverse matrix
// included, as a correct world matrix does not prove that its inverse was brought up to date.
void ExpectFresh(const Transform& t) {
  SCOPED_TRACE(t.gameObject().name());
  const FreshPose f = Fresh(t);
  const Mat4 world = t.localToWorldMatrix();
  for (int i = 0; i < 16; ++i)
    EXPECT_NEAR(world.m[i], f.world.m[i], 1e-4f) << "world matrix entry " << i;
  const Vec3 p = t.position();
  EXPECT_NEAR(p.x, f.world.at(0, 3), 1e-4f);
  EXPECT_NEAR(p.y, f.world.at(1, 3), 1e-4f);
  EXPECT_NEAR(p.z, f.world.at(2, 3), 1e-4f);
  // Compared by angle and not by component, since a quaternion and its negative are the same
  // rotation.
  EXPECT_LT(Quat::Angle(t.rotation(), f.rotation), 0.01f);
  const Vec3 s = t.lossyScale();
  EXPECT_NEAR(s.x, f.scale.x, 1e-4f);
  EXPECT_NEAR(s.y, f.scale.y, 1e-4f);
  EXPECT_NEAR(s.z, f.scale.z, 1e-4f);
  const Mat4 inverse = t.worldToLocalMatrix();
  const Mat4 freshInverse = f.world.Inverse();
  for (int i = 0; i < 16; ++i)
    EXPECT_NEAR(inverse.m[i], freshInverse.m[i], 1e-4f) << "inverse entry " << i;
}

// a, b, c and d form one line from root to leaf; other is a second root that serves as a new
// parent.
struct Chain {
  Ref<GameObject> a, b, c, d, other;
};

struct PoseCase {
  const char* name;
  std::function<void(Chain&)> change;
};

// World values are kept between reads; every change of a transform, of an ancestor or of the
// hierarchy must show in every transform below it, also when all of them were read just before.
TEST_F(Objects, WorldValuesFollowEveryChangeAboveThem) {
  const std::vector<PoseCase> cases = {
      {"the root moves",
       [](Chain& t) {
         t.a->transform().set_localPosition({-5, 0, 2});
       }},
      {"the root turns",
       [](Chain& t) {
         t.a->transform().set_localEulerAngles({10, 0, 80});
       }},
      {"a middle link scales",
       [](Chain& t) {
         t.b->transform().set_localScale({0.5f, 1, 2});
       }},
      {"a middle link is placed and turned in world space",
       [](Chain& t) {
         t.b->transform().set_position({7, 7, 7});
         t.b->transform().set_rotation(Quat::Euler(0, 90, 0));
       }},
      {"reparented keeping the world pose",
       [](Chain& t) { t.c->transform().SetParent(&t.other->transform(), true); }},
      {"reparented keeping the local pose",
       [](Chain& t) { t.c->transform().SetParent(&t.other->transform(), false); }},
      {"moved to the root", [](Chain& t) { t.c->transform().SetParent(nullptr, false); }},
      {"children detached", [](Chain& t) { t.b->transform().DetachChildren(); }},
      {"a link's transform replaced by a subtype, then moved",
       [](Chain& t) {
         // The swap destroys the old transform, so the next line must fetch it again from the
         // object.
         t.b->AddComponent<WideTransform>();
         t.b->transform().set_localPosition({0, -3, 0});
       }},
      {"moved while a link is inactive",
       [](Chain& t) {
         // The root moves while b is off, so the change has to reach c and d through an inactive
         // link.
         t.b->SetActive(false);
         t.a->transform().set_localPosition({2, 2, 2});
         t.b->SetActive(true);
       }},
      {"a copy made under another parent, then the original moved",
       [](Chain& t) {
         Instantiate(*t.b, &t.other->transform(), true);
         t.b->transform().set_localPosition({1, 0, 0});
       }},
      {"a tween moves the root",
       [this](Chain& t) {
         // Stepping 0.25 s of 0.5 leaves the tween halfway, so the comparison sees a pose set by
         // the running tween and not by a direct call.
         tweens::MoveTo(t.a->transform(), {3, -3, 3}, 0.5);
         StepFor(0.25);
       }},
  };
  for (const PoseCase& c : cases) {
    SCOPED_TRACE(c.name);
    Chain t;
    t.a = GameObject::Create("a");
    t.b = GameObject::Create("b", &t.a->transform());
    t.c = GameObject::Create("c", &t.b->transform());
    t.d = GameObject::Create("d", &t.c->transform());
    t.other = GameObject::Create("other");
    t.a->transform().set_localPosition({1, 2, 3});
    t.a->transform().set_localEulerAngles({0, 0, 30});
    t.a->transform().set_localScale({2, 2, 2});
    t.b->transform().set_localPosition({4, 0, 0});
    t.b->transform().set_localEulerAngles({0, 40, 0});
    t.c->transform().set_localPosition({0, 1, 0});
    t.c->transform().set_localScale({1, 3, 1});
    t.d->transform().set_localPosition({1, 1, 1});
    t.other->transform().set_localPosition({-2, 5, 0});
    t.other->transform().set_localEulerAngles({0, 0, -60});
    // The order is what makes the test work: read everything, change, compare. Without the first
    // pass the values could be worked out for the first time after the change, and a missed update
    // would go unseen.
    engine().ForEachObject([](GameObject& g) { ReadEverything(g.transform()); }, true);
    c.change(t);
    engine().ForEachObject([](GameObject& g) { ExpectFresh(g.transform()); }, true);
    // Destroying a takes along whatever still hangs below it. c needs its own turn for the cases
    // that moved or detached it, and the check skips it where it is already gone. Leftover objects
    // would be visited by the next case.
    for (Ref<GameObject> g : {t.a, t.c, t.other})
      if (g) DestroyImmediate(*g);
    Step();
  }
}

}  // namespace
