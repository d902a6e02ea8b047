/*
 * Tests 2D trigger contacts, shape overlap, casts, point queries and layer masks. The contact
 * tests place colliders with Make, move or change them and call Step, after which ContactLog's
 * callbacks have filled the shared g_contacts in the order they arrived. That list is emptied
 * before a test and by hand between steps, so a check sees just the contacts since the last
 * clearing. The overlap test reads the contact count of PhysicsWorld2D instead, and the query
 * tests call Physics2D without stepping first.
 */
#include "platform/physics2d.h"

#include <gmock/gmock.h>

#include <algorithm>

#include "support/engine_fixture.h"

using namespace engine;
using testing::ElementsAre;
using testing::IsEmpty;
using testing_support::EngineTest;

namespace {

// Shared by the ContactLog components of all objects, so the order of callbacks across objects can
// be checked. It outlives a fixture, hence the clearing in SetUp.
std::vector<std::string> g_contacts;

// Records contacts as "<object>.<Enter|Stay|Exit> <other object>".
class ContactLog : public Behaviour, public TriggerListener2D {
 public:
  void OnTriggerEnter2D(Collider2D& o) override { Note("Enter", o); }
  void OnTriggerStay2D(Collider2D& o) override { Note("Stay", o); }
  void OnTriggerExit2D(Collider2D& o) override { Note("Exit", o); }

 private:
  // The listener's own object comes first and the other collider's object second, so one touching
  // pair with logs on both sides gives two lines.
  void Note(const char* what, Collider2D& o) {
    g_contacts.push_back(name() + "." + what + " " + o.name());
  }
};

class Physics2DTest : public EngineTest {
 public:
  void SetUp() override { g_contacts.clear(); }

  // Creates an object with one collider of type C and returns the collider; the object is reached
  // through gameObject(). Pass log as false where callbacks do not matter or would add lines to
  // g_contacts.
  template <class C>
  Ref<C> Make(const std::string& name, Vec2 pos, bool trigger = false, bool log = true) {
    Ref<GameObject> go = GameObject::Create(name);
    go->transform().set_position(pos);
    auto c = go->AddComponent<C>();
    c->isTrigger = trigger;
    if (log) go->AddComponent<ContactLog>();
    return c;
  }
};

TEST_F(Physics2DTest, TriggersEnterStayAndExitAsObjectsMove) {
  auto zone = Make<BoxCollider2D>("Zone", {0, 0}, true);
  zone->size = {2, 2};
  auto ball = Make<CircleCollider2D>("Ball", {5, 0});
  Step();
  EXPECT_THAT(g_contacts, IsEmpty());

  ball->transform().set_position({1.4f, 0});  // radius 0.5 reaches the zone's edge at x 1
  Step();
  // Both sides are told, whichever of them is the trigger, and ElementsAre pins the order as well.
  EXPECT_THAT(g_contacts, ElementsAre("Zone.Enter Ball", "Ball.Enter Zone"));
  g_contacts.clear();
  Step();
  EXPECT_THAT(g_contacts, ElementsAre("Zone.Stay Ball", "Ball.Stay Zone"));
  g_contacts.clear();
  // The ball's left side is now at 1.6 - 0.5 = 1.1, just clear of the zone's edge at 1.
  ball->transform().set_position({1.6f, 0});
  Step();
  EXPECT_THAT(g_contacts, ElementsAre("Zone.Exit Ball", "Ball.Exit Zone"));

  // Two colliders that are not triggers do not report touching.
  g_contacts.clear();
  zone->isTrigger = false;
  // The ball sits in the middle of the zone, so the silence comes from neither being a trigger and
  // not from distance.
  ball->transform().set_position({0, 0});
  Step();
  EXPECT_THAT(g_contacts, IsEmpty());
}

// A collider switched off, deactivated or destroyed exits at once; a listener that is itself
// disabled still hears about its object's contacts.
// Enters and exits only: a listener that leaves stays to the default gets one and no more.
class EnterLog : public Behaviour, public TriggerListener2D {
 public:
  // Counted on the component rather than in g_contacts, so the box's enters can be checked without
  // adding lines to the shared log.
  int enters = 0;
  void OnTriggerEnter2D(Collider2D&) override { ++enters; }
};

// A step keeps the contacts of colliders that did not change without testing them again; a
// change of shape alone (no move), one collider taken out and back within a frame, and a move of
// one among many each bring their contacts up to date, and stays keep reaching those who take
// them.
TEST_F(Physics2DTest, ContactsFollowEveryChangeAndStaysOnlyThoseWhoTakeThem) {
  auto zone = Make<BoxCollider2D>("Zone", {0, 0}, true);
  zone->size = {2, 2};
  auto box = Make<BoxCollider2D>("Box", {3, 0}, false, false);
  auto quiet = box->gameObject().AddComponent<EnterLog>();
  Step();
  EXPECT_THAT(g_contacts, IsEmpty());
  // The left edge is now at 3 - 4 / 2 = 1, exactly on the zone's edge, so shapes that only touch
  // at an edge count as in contact.
  box->size = {4, 1};  // reaches the zone without moving
  Step();
  EXPECT_THAT(g_contacts, ElementsAre("Zone.Enter Box"));
  EXPECT_EQ(quiet->enters, 1);
  g_contacts.clear();
  StepFrames(3);
  EXPECT_THAT(g_contacts, ElementsAre("Zone.Stay Box", "Zone.Stay Box", "Zone.Stay Box"))
      << "the zone's log takes stays; the box's listener does not";
  g_contacts.clear();
  // There is no step between the two calls, yet the contact must end and begin again instead of
  // going on as a stay.
  box->set_enabled(false);
  box->set_enabled(true);
  Step();
  EXPECT_THAT(g_contacts, ElementsAre("Zone.Exit Box", "Zone.Enter Box"));
  EXPECT_EQ(quiet->enters, 2);
  // Among many at rest, one that moves away exits and the rest stay.
  std::vector<Ref<CircleCollider2D>> balls;
  // The centres run from x -0.5 to 0.45, all inside the zone. The balls also overlap each other
  // and the box, but those pairs hold no trigger and add no lines.
  for (int i = 0; i < 20; ++i)
    balls.push_back(Make<CircleCollider2D>("B" + std::to_string(i), {-0.5f + 0.05f * i, 0.5f}));
  Step();
  g_contacts.clear();
  balls[7]->transform().set_position({9, 9});
  Step();
  EXPECT_EQ(std::count(g_contacts.begin(), g_contacts.end(), "B7.Exit Zone"), 1);
  // A ball's stay is logged twice, by the zone and by the ball itself. The box has only an
  // EnterLog, so it adds just the zone's line: 2 * 19 + 1 = 39.
  EXPECT_EQ(
      std::count_if(g_contacts.begin(), g_contacts.end(),
                    [](const std::string& c) { return c.find(".Stay") != std::string::npos; }),
      2 * 19 + 1)
      << "19 balls and the box stay in the zone";
}

TEST_F(Physics2DTest, DisabledDestroyedAndInactiveCollidersExit) {
  struct Case {
    const char* name;
    std::function<void(Ref<CircleCollider2D>&)> end;
  };
  const Case cases[] = {
      {"collider disabled", [](auto& c) { c->set_enabled(false); }},
      {"object deactivated", [](auto& c) { c->gameObject().SetActive(false); }},
      {"collider destroyed", [](auto& c) { DestroyImmediate(*c); }},
      {"object destroyed at the end of the frame", [](auto& c) { Destroy(c->gameObject()); }},
  };
  auto zone = Make<BoxCollider2D>("Zone", {0, 0}, true);
  // The zone's lines expected below therefore come from a disabled behaviour, which still receives
  // contacts.
  zone->GetComponent<ContactLog>()->set_enabled(false);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    g_contacts.clear();
    auto ball = Make<CircleCollider2D>("Ball", {0, 0});
    // Held apart from the collider because some cases destroy the collider and leave the object.
    // At the end of the loop it tells whether there is still an object to remove before the next
    // case.
    Ref<GameObject> ballObject(&ball->gameObject());
    Step();
    EXPECT_THAT(g_contacts, ElementsAre("Zone.Enter Ball", "Ball.Enter Zone"));
    g_contacts.clear();
    c.end(ball);
    Step();
    // Only the zone's side is required, since the ball's own listener may be gone together with
    // its object.
    EXPECT_THAT(g_contacts, testing::Contains("Zone.Exit Ball"));
    EXPECT_EQ(engine().Get<PhysicsWorld2D>().contactCount(), 0);
    if (ballObject) DestroyImmediate(*ballObject);
  }
}

TEST_F(Physics2DTest, ShapesOverlapAsTheyShould) {
  struct Case {
    const char* name;
    std::function<void(Physics2DTest&)> build;  // builds "A" (a trigger) and "B"
    bool touching;
  };
  const Case cases[] = {
      {"rotated box corner into a circle",
       [](Physics2DTest& t) {
         auto a = t.Make<BoxCollider2D>("A", {0, 0}, true, false);
         a->transform().set_eulerAngles({0, 0, 45});              // corner at x = 0.707
         t.Make<CircleCollider2D>("B", {1.1f, 0}, false, false);  // reaches x = 0.6
       },
       true},
      {"scaled circle",
       [](Physics2DTest& t) {
         auto a = t.Make<CircleCollider2D>("A", {0, 0}, true, false);
         // The largest axis scale sets the radius: 0.5 * 3 = 1.5, which passes B's left side at
         // 1.9 - 0.5 = 1.4. Scaling by y would leave 0.5 and miss.
         a->transform().set_localScale({3, 1, 1});  // radius 1.5
         t.Make<CircleCollider2D>("B", {1.9f, 0}, false, false);
       },
       true},
      {"box with an offset misses",
       [](Physics2DTest& t) {
         auto a = t.Make<BoxCollider2D>("A", {0, 0}, true, false);
         // This puts A between x -3.5 and -2.5, far from B, although both objects stand at the
         // origin.
         a->offset = {-3, 0};
         t.Make<BoxCollider2D>("B", {0, 0}, false, false);
       },
       false},
      {"concave polygon: the notch is empty",
       [](Physics2DTest& t) {
         auto a = t.Make<PolygonCollider2D>("A", {0, 0}, true, false);
         // The notch spans x 1 to 3 above y 1. The circle at (2, 3) with radius 0.4 stays 0.6 away
         // from both arms, so only a test that fills in the concave part would report a contact.
         a->points = {{0, 0}, {4, 0}, {4, 4}, {3, 4}, {3, 1}, {1, 1}, {1, 4}, {0, 4}};  // a U
         t.Make<CircleCollider2D>("B", {2, 3}, false, false)->radius = 0.4f;
       },
       false},
      {"concave polygon: an arm",
       [](Physics2DTest& t) {
         auto a = t.Make<PolygonCollider2D>("A", {0, 0}, true, false);
         a->points = {{0, 0}, {4, 0}, {4, 4}, {3, 4}, {3, 1}, {1, 1}, {1, 4}, {0, 4}};
         t.Make<BoxCollider2D>("B", {3.5f, 3}, false, false)->size = {0.2f, 0.2f};
       },
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.build(*this);
    Step();
    // A touching pair counts once here, unlike in g_contacts, where both sides may log it.
    EXPECT_EQ(engine().Get<PhysicsWorld2D>().contactCount(), c.touching ? 1 : 0);
    // Both go at once, so that the next case neither finds these objects by name nor counts their
    // contact.
    DestroyImmediate(*Find("A"));
    DestroyImmediate(*Find("B"));
  }
}

// Keeps the order of the hits, so that ElementsAre on the result checks the sorting too. Every hit
// must have a collider.
std::vector<std::string> Names(const std::vector<RaycastHit2D>& hits) {
  std::vector<std::string> n;
  for (const auto& h : hits)
    n.push_back(h.collider->name());
  return n;
}

TEST_F(Physics2DTest, CastsReturnHitsByDistanceThenCreationOrder) {
  // Far is created first though it is hit last, so creation order alone cannot pass. SameA and
  // SameB both have their left side at x 3.5, which makes them a tie that creation order decides.
  Make<BoxCollider2D>("Far", {6, 0}, false, false);
  Make<CircleCollider2D>("Near", {2, 0}, true, false);
  Make<BoxCollider2D>("SameA", {4, 0.3f}, false, false);
  Make<BoxCollider2D>("SameB", {4, -0.3f}, false, false);
  auto hidden = Make<BoxCollider2D>("Hidden", {3, 0}, false, false);
  hidden->gameObject().set_layer(kIgnoreRaycastLayer);
  auto off = Make<BoxCollider2D>("Off", {1, 0}, false, false);
  off->set_enabled(false);

  auto line = Physics2D::LinecastAll({0, 0}, {10, 0});
  EXPECT_THAT(Names(line), ElementsAre("Near", "SameA", "SameB", "Far"));
  // Near's circle begins at 2 - 0.5 = 1.5, which is 0.15 of the 10 units. The normal points back
  // towards the start of the line.
  EXPECT_NEAR(line[0].distance, 1.5f, 1e-4f);
  EXPECT_NEAR(line[0].fraction, 0.15f, 1e-4f);
  EXPECT_NEAR(line[0].point.x, 1.5f, 1e-4f);
  EXPECT_NEAR(line[0].normal.x, -1, 1e-4f);
  EXPECT_NEAR(line[1].distance, 3.5f, 1e-4f);
  EXPECT_NEAR(line[1].normal.x, -1, 1e-4f);
  EXPECT_NEAR(line[1].normal.y, 0, 1e-4f);

  EXPECT_THAT(Names(Physics2D::LinecastAll({0, 0}, {10, 0}, kAllLayers)),
              ElementsAre("Near", "Hidden", "SameA", "SameB", "Far"));
  EXPECT_THAT(Names(Physics2D::LinecastAll({0, 0}, {3, 0})), ElementsAre("Near"));
  // The ray ends at x 4. It meets Far at 6.5 and the two boxes at 4.5, but Near's right side at
  // 2.5 is out of reach.
  EXPECT_THAT(Names(Physics2D::RaycastAll({10, 0}, {-1, 0}, 6)),
              ElementsAre("Far", "SameA", "SameB"));
  EXPECT_EQ(Physics2D::Raycast({0, 0}, {0, 1}).collider, nullptr);

  // A circle swept down onto the two boxes touches the upper one first.
  auto swept = Physics2D::CircleCastAll({4, 2}, 0.3f, {0, -1}, 10);
  EXPECT_THAT(Names(swept), ElementsAre("SameA", "SameB"));
  // SameA's top is at 0.3 + 0.5 = 0.8, so the circle's centre stops at 0.8 + 0.3 = 1.1 after
  // travelling 0.9.
  EXPECT_NEAR(swept[0].distance, 2 - 0.8f - 0.3f, 1e-4f);
  EXPECT_NEAR(swept[0].normal.y, 1, 1e-4f);
  EXPECT_NEAR(swept[0].centroid.y, 1.1f, 1e-4f);

  // Triggers can be left out of queries.
  engine().Get<PhysicsWorld2D>().queriesHitTriggers = false;
  EXPECT_THAT(Names(Physics2D::LinecastAll({0, 0}, {3, 0})), IsEmpty());
}

TEST_F(Physics2DTest, PointQueriesAndZeroLengthLines) {
  Make<BoxCollider2D>("Box", {0, 0}, true, false)->size = {2, 2};
  Make<CircleCollider2D>("Circle", {0.5f, 0}, false, false);
  // A line without length acts as a point query. Both hits have distance 0, so creation order
  // decides.
  EXPECT_THAT(Names(Physics2D::LinecastAll({0.6f, 0}, {0.6f, 0})), ElementsAre("Box", "Circle"));
  auto inside = Physics2D::Linecast({0.6f, 0}, {0.6f, 0});
  EXPECT_EQ(inside.distance, 0);
  EXPECT_EQ(inside.point, Vec2(0.6f, 0));
  // The circle covers x 0 to 1, which leaves only the box at -0.9.
  EXPECT_EQ(Physics2D::OverlapPoint({-0.9f, 0})->name(), "Box");
  EXPECT_EQ(Physics2D::OverlapPointAll({0.6f, 0}).size(), 2u);
  EXPECT_FALSE(Physics2D::OverlapPoint({3, 3}));
  // A line that starts inside a collider hits it at once.
  auto fromInside = Physics2D::Linecast({0, 0}, {5, 0});
  EXPECT_EQ(fromInside.collider->name(), "Box");
  EXPECT_EQ(fromInside.distance, 0);
}

TEST_F(Physics2DTest, LayerMasksByNameAndFromData) {
  LayerMask::SetLayerName(8, "Targets");
  EXPECT_EQ(LayerMask::NameToLayer("Targets"), 8);
  // A name without a layer adds no bit, so the result is 1 + 256 = 257.
  EXPECT_EQ(LayerMask::GetMask({"Default", "Targets", "Nope"}), (1 << 0) | (1 << 8));
  EXPECT_EQ(LayerMask::LayerToName(5), "UI");
  LayerMask m;
  FieldCodec<LayerMask>::Load(m, Json::parse(R"(["UI", "Targets"])"), nullptr);
  EXPECT_EQ(m.value, (1 << 5) | (1 << 8));
  // A plain number is taken as the mask itself and not as a layer index: 4 sets bit 2, not bit 4.
  FieldCodec<LayerMask>::Load(m, Json(4), nullptr);
  EXPECT_EQ(m.value, 4);
  FieldCodec<LayerMask>::Load(m, Json::parse(R"(["Missing"])"), nullptr);
  EXPECT_TRUE(log_.Contains(LogLevel::Error, "Unknown layer"));
}

}  // namespace
