/*
 * Places boxes in a physics world and checks who finds them and which events follow. Box builds
 * the objects, and Found asks a cast whether one of them is hit at a point. The point-check test
 * drives a MyTriggerCheck by hand: move the point, call Check, then compare the text its two
 * events appended. The check remembers earlier calls, so the order of those moves matters. The
 * remaining tests cover how colliders get their size and when a contact raises its event.
 */
#include "interaction/trigger_activation.h"

#include <string>
#include <vector>

#include "support/fake_pictures.h"
#include "support/ui_fixture.h"

using namespace engine;
using namespace game;

namespace {

class TriggerTargets : public testing_support::UITest {
 protected:
  // A 1 x 1 box at a world point, optionally a trigger target.
  Ref<GameObject> Box(const std::string& name, Vec2 pos, bool target) {
    Ref<GameObject> go = GameObject::Create(name);
    go->transform().set_position(pos);
    go->AddComponent<BoxCollider2D>();
    if (target) go->AddComponent<TriggerActivation>();
    return go;
  }
  static bool Found(Vec2 p, const Ref<GameObject>& go) {
    // A cast from p to p has no length, so it reports the colliders covering that one point. Hits
    // are compared by object address, so another box at the same place cannot answer for this one.
    for (const auto& hit : Physics2D::LinecastAll(p, p))
      if (hit.collider && &hit.collider->gameObject() == go.get()) return true;
    return false;
  }
};

TEST_F(TriggerTargets, ActivationRaisesEveryTimeAndAOneTimeTargetLeavesTheCastsAfterItsFrame) {
  for (bool oneTime : {false, true}) {
    SCOPED_TRACE(oneTime ? "one-time" : "repeating");
    log_.Clear();
    Ref<GameObject> target = Box(oneTime ? "Once" : "Again", {3, 0}, true);
    auto ta = target->GetComponent<TriggerActivation>();
    ta->oneTime = oneTime;
    Ref<GameObject> tool = GameObject::Create("Tool");
    // The pointers are only compared, and tool outlives the list within a pass.
    std::vector<std::pair<Vec3, GameObject*>> raised;
    ta->OnTrigger.AddListener(
        [&](Vec3 p, Ref<GameObject> go) { raised.emplace_back(p, go.get()); });

    ta->Activation({3, 0.5f, 0}, tool);
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(raised[0].first, Vec3(3, 0.5f, 0));
    EXPECT_EQ(raised[0].second, tool.get());
    EXPECT_EQ(ta->enabled(), !oneTime);
    EXPECT_TRUE(Found({3, 0}, target)) << "still cast within the frame of the activation";
    // A one-time target is disabled inside the activation but leaves the casts only with this
    // step, so code later in the same frame can still hit it.
    Step();
    EXPECT_EQ(Found({3, 0}, target), !oneTime);

    // The overload without a point reports the origin. In the one-time pass the component is
    // already disabled here, which does not stop a direct call.
    ta->Activation(tool);
    ASSERT_EQ(raised.size(), 2u) << "a direct call still raises the event";
    EXPECT_EQ(raised[1].first, Vec3(0, 0, 0));
    EXPECT_EQ(log_.Count(TriggerActivation::kLog), 2);
    Step();
    EXPECT_FALSE(log_.Contains(LogLevel::Error, ""));
  }
}

// One check point walked through a row of places; each row says what the check reports.
TEST_F(TriggerTargets, PointCheckReportsTargetsUnderThePointAndOneLeavePerExit) {
  Ref<GameObject> a = Box("A", {5, 0}, true);
  Ref<GameObject> plain = Box("Plain", {8, 0}, false);
  Ref<GameObject> b = Box("B", {11, 0}, true);
  Ref<GameObject> point = GameObject::Create("Point");
  MyTriggerCheck check;
  check.checkPoint = &point->transform();
  std::string events;
  check.InTriggerEvent.AddListener([&](Vec3 p, Ref<GameObject> go) {
    events += "in " + go->name() + "@" + std::to_string(p.x) + " ";
  });
  check.OutTriggerEvent.AddListener([&] { events += "out "; });

  struct Row {
    float x;
    std::string reported;
    const char* why;
  };
  // The check keeps the place of its last check and whether the point was over a target, so each
  // row depends on the ones before. The allowance is 0.2: from 0 a move to 0.2 is ignored and 0.21
  // is checked. After the check at 5, 5.1 is too near, while 5.3 is 0.3 away and reports again. B
  // spans 10.5 to 11.5, so 11.5 is its very edge.
  const std::vector<Row> rows = {
      {0.2f, "", "a move of exactly the allowance makes no check"},
      {0.21f, "out ", "the first check over empty space reports a leave"},
      {0.6f, "", "a second one does not"},
      {5, "in A@5.000000 ", "over a target"},
      {5.1f, "", "within the allowance of the last check"},
      {5.3f, "in A@5.300000 ", "repeats while the point stays over it"},
      {8, "out ", "an object without a trigger target is no target"},
      {11, "in B@11.000000 ", ""},
      {11.5f, "in B@11.500000 ", "touching edges count"},
      {20, "out ", ""},
  };
  for (const Row& r : rows) {
    events.clear();
    point->transform().set_position({r.x, 0, 0});
    check.Check();
    EXPECT_EQ(events, r.reported) << "at x = " << r.x << ": " << r.why;
  }
  EXPECT_EQ(a->GetComponent<TriggerActivation>()->enabled(), true) << "the check activates nothing";

  // With a list, only listed objects count: a listed one without a trigger target is reported,
  // an unlisted target is not.
  check.targetTriggers = {plain};
  // The state carries on from the rows above, which ended outside at 20. That is why 5 reports no
  // leave, while 11 does after the hit at 8.
  for (const Row& r : std::vector<Row>{{5, "", "A is not listed (and the point was out)"},
                                       {8, "in Plain@8.000000 ", "listed"},
                                       {11, "out ", "B is not listed"}}) {
    events.clear();
    point->transform().set_position({r.x, 0, 0});
    check.Check();
    EXPECT_EQ(events, r.reported) << r.why;
  }

  // Without a list, a mask (when not empty) picks the layers cast.
  check.targetTriggers.clear();
  // Bit 8 alone is set, so only objects on layer 8 are cast.
  check.castLayerMask = 1 << 8;
  point->transform().set_position({5, 0, 0});
  events.clear();
  check.Check();
  EXPECT_EQ(events, "") << "A lies on the default layer, outside the mask; the point was out";
  a->set_layer(8);
  // The point has to move as well: after the layer change alone it would still be within the
  // allowance and no check would be made. 5.5 is the right edge of A, which spans 4.5 to 5.5.
  point->transform().set_position({5.5f, 0, 0});
  check.Check();
  EXPECT_EQ(events, "in A@5.500000 ");

  MyTriggerCheck unset;
  // Without a check point the call logs an error under its class name and returns.
  unset.Check();
  EXPECT_TRUE(log_.Contains(LogLevel::Error, "MyTriggerCheck"));
}

TEST_F(TriggerTargets, InitMakesTargetsOfTheListSizedToTheirPictures) {
  Ref<Canvas> canvas = MakeCanvas("Canvas");
  Ref<Image> pictured = MakeImage("Pictured", canvas->transform(), {}, {256, 128});
  Ref<GameObject> bare = GameObject::Create("Bare");
  Ref<GameObject> owner = GameObject::Create("Owner");
  MyTriggerCheck check;
  // The null entry in the middle must not keep the entry after it from being set up.
  check.targetTriggers = {&pictured->gameObject(), nullptr, bare};
  check.InitWithGO(owner);
  EXPECT_EQ(check.checkPoint.get(), &owner->transform());
  for (auto [go, size] : std::vector<std::pair<GameObject*, Vec2>>{
           {&pictured->gameObject(), {256, 128}}, {bare.get(), {100, 100}}}) {
    EXPECT_TRUE(go->GetComponent<TriggerActivation>()) << go->name();
    ASSERT_TRUE(go->GetComponent<BoxCollider2D>()) << go->name();
    EXPECT_EQ(go->GetComponent<BoxCollider2D>()->size, size) << go->name();
  }
  Ref<GameObject> other = GameObject::Create("Other");
  // Only a missing check point is filled in from the object passed, so this second call keeps the
  // first owner.
  check.InitWithGO(other);
  EXPECT_EQ(check.checkPoint.get(), &owner->transform()) << "a set check point stays";
}

TEST_F(TriggerTargets, EditorInitSizesANewBoxToThePicture) {
  testing_support::FakePictures pictures;
  Ref<Canvas> canvas = MakeCanvas("Canvas");
  Ref<Image> pictured = MakeImage("Pictured", canvas->transform(), {}, {10, 10});
  // The sprite's 256 x 128 differs from the 10 x 10 of the image, so the size expected below can
  // only come from the sprite.
  pictured->set_sprite(pictures.Sprite({256, 128}));
  Ref<Image> blank = MakeImage("Blank", canvas->transform());
  Ref<GameObject> bare = GameObject::Create("Bare");
  Ref<GameObject> boxed = GameObject::Create("Boxed");
  boxed->AddComponent<BoxCollider2D>()->size = {3, 4};
  struct Case {
    GameObject* go;
    Vec2 size;
  };
  // Without a sprite the new box falls back to 100 x 100. An existing box keeps its 3 x 4, and the
  // count of one shows that no second box is added beside it.
  for (const Case& c : std::vector<Case>{{&pictured->gameObject(), {256, 128}},
                                         {&blank->gameObject(), {100, 100}},
                                         {bare.get(), {100, 100}},
                                         {boxed.get(), {3, 4}}}) {
    c.go->AddComponent<TriggerActivation>()->EditorInit();
    EXPECT_EQ(c.go->GetComponents<BoxCollider2D>().size(), 1u) << c.go->name();
    EXPECT_EQ(c.go->GetComponent<BoxCollider2D>()->size, c.size) << c.go->name();
  }
}

TEST_F(TriggerTargets, TriggerEnterRaisesWhenAContactBegins) {
  Ref<GameObject> zone = Box("Zone", {0, 0}, false);
  zone->GetComponent<BoxCollider2D>()->isTrigger = true;
  auto enter = zone->AddComponent<TriggerEnter2D>();
  int entered = 0;
  enter->trigger.AddListener([&] { ++entered; });
  Ref<GameObject> ball = Box("Ball", {5, 0}, false);
  Step();
  EXPECT_EQ(entered, 0);
  // The ball now spans 0 to 1 and the zone -0.5 to 0.5, so they overlap. The extra frames would
  // reveal an event raised again while the contact lasts.
  ball->transform().set_position({0.5f, 0, 0});
  StepFrames(3);
  EXPECT_EQ(entered, 1) << "once per contact, not while it stays";
  EXPECT_EQ(log_.Count(TriggerEnter2D::kLog), 1);
}

}  // namespace
