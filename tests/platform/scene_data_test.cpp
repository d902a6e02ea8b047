#include <fstream>
#include <string>
#include <vector>

#include "support/engine_fixture.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

struct Stats {
  using EngineRecord = void;
  int hp = 10;
  std::vector<float> marks;
};
const auto kRegStats =
    Register<Stats>("TestStats").Field("hp", &Stats::hp).Field("marks", &Stats::marks);

enum class Mode { Off = 0, On = 1 };

// A component with one field of each kind that data files and clones must carry.
class Holder : public Behaviour {
 public:
  int count = 3;
  float speed = 1.5f;
  std::string label = "default";
  Vec3 offset{1, 2, 3};
  Color tint = Color::White();
  Mode mode = Mode::Off;
  Stats stats;
  Ref<GameObject> target;
  Ref<Holder> peer;
  std::vector<Ref<GameObject>> items;
  int awakeSeenCount = -1;
  void Awake() override { awakeSeenCount = count; }
};
const auto kRegHolder = Register<Holder, Behaviour>("TestHolder")
                            .Field("count", &Holder::count)
                            .Field("speed", &Holder::speed)
                            .Field("label", &Holder::label)
                            .Field("offset", &Holder::offset)
                            .Field("tint", &Holder::tint)
                            .Field("mode", &Holder::mode)
                            .Field("stats", &Holder::stats)
                            .Field("target", &Holder::target)
                            .Field("peer", &Holder::peer)
                            .Field("items", &Holder::items);

class SceneData : public EngineTest {
 protected:
  SceneData() { folders::SetAssets(assets_.path()); }
  void Write(const std::string& rel, const std::string& text) {
    auto p = assets_.path() / rel;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p) << text;
  }
  testing_support::TempDir assets_;
};

TEST_F(SceneData, RegistryKnowsFieldsDefaultsAndBases) {
  const TypeInfo* t = TypeRegistry::Get().Find("TestHolder");
  ASSERT_TRUE(t);
  EXPECT_TRUE(t->IsA(*TypeRegistry::Get().Find("Behaviour")));
  std::vector<std::string> names;
  for (const FieldInfo* f : t->AllFields())
    names.push_back(f->name);
  std::vector<std::string> want = {"enabled", "count", "speed",  "label", "offset", "tint",
                                   "mode",    "stats", "target", "peer",  "items"};
  EXPECT_EQ(names, want) << "base fields first, then declaration order";
  EXPECT_EQ(t->FindField("count")->defaultValue(), 3);
  EXPECT_EQ(t->FindField("label")->defaultValue(), "default");
  EXPECT_EQ(t->FindField("peer")->type(), "TestHolder");
}

TEST_F(SceneData, SceneFromJsonSetsFieldsBeforeAwakeAndResolvesReferences) {
  Write("scenes/Level.json", R"({
    "objects": [
      {"name": "Root", "id": 1, "components": [
        {"type": "TestHolder", "id": 10, "fields": {
          "count": 7, "speed": 2.5, "label": "hello", "offset": [4, 5, 6],
          "tint": "#FF000080", "mode": 1, "stats": {"hp": 3, "marks": [1, 2], "unknown": 9},
          "target": {"path": "Root/Child"}, "peer": {"id": 20},
          "items": [{"id": 2}, {"path": "Other"}, null]}}],
       "children": [
        {"name": "Child", "id": 2, "active": false, "transform": {"fields": {"localPosition": [1, 0, 0]}},
         "components": [{"type": "TestHolder", "id": 20, "enabled": false}]}]},
      {"name": "Other", "tag": "Player", "layer": 5}
    ]})");
  ASSERT_TRUE(engine().LoadScene("Level"));
  Ref<GameObject> root = Find("Root");
  ASSERT_TRUE(root);
  auto h = root->GetComponent<Holder>();
  EXPECT_EQ(h->awakeSeenCount, 7) << "fields are set before Awake";
  EXPECT_EQ(h->label, "hello");
  EXPECT_FLOAT_EQ(h->speed, 2.5f);
  EXPECT_EQ(h->offset, (Vec3{4, 5, 6}));
  EXPECT_NEAR(h->tint.a, 128 / 255.0f, 1e-6);
  EXPECT_EQ(h->mode, Mode::On);
  EXPECT_EQ(h->stats.hp, 3);
  EXPECT_EQ(h->stats.marks, (std::vector<float>{1, 2}));
  Transform* child = root->transform().Find("Child");
  ASSERT_TRUE(child);
  EXPECT_EQ(h->target.get(), &child->gameObject());
  EXPECT_EQ(h->peer.get(), child->gameObject().GetComponent<Holder>().get());
  EXPECT_FALSE(h->peer->enabled());
  EXPECT_EQ(h->peer->awakeSeenCount, -1) << "inactive child is not awake";
  ASSERT_EQ(h->items.size(), 3u);
  EXPECT_EQ(h->items[1]->tag(), "Player");
  EXPECT_EQ(h->items[1]->layer(), 5);
  EXPECT_FALSE(h->items[2]);
  EXPECT_FALSE(Find("Child")) << "global find sees active objects only";
  EXPECT_FALSE(Find("Root/Child"));
  child->gameObject().SetActive(true);
  EXPECT_TRUE(Find("Root/Child"));
  EXPECT_EQ(engine().activeScene().name(), "Level");
}

TEST_F(SceneData, BadDataIsLoggedNotFatal) {
  Write("scenes/Bad.json", R"({"objects": [
      {"name": "A", "components": [{"type": "NoSuchType"},
        {"type": "TestHolder", "fields": {"count": "x", "nofield": 1, "target": {"id": 99}}}]}]})");
  Write("scenes/Broken.json", "{ not json");
  ASSERT_TRUE(engine().LoadScene("Bad"));
  EXPECT_TRUE(log_.Contains("unknown component type 'NoSuchType'"));
  EXPECT_TRUE(log_.Contains("TestHolder has no field 'nofield'"));
  EXPECT_TRUE(log_.Contains("unresolved reference"));
  auto h = Find("A")->GetComponent<Holder>();
  EXPECT_EQ(h->count, 3) << "a value of the wrong type keeps the default";
  ASSERT_TRUE(engine().LoadScene("Broken"));
  EXPECT_TRUE(log_.Contains("not valid JSON"));
  EXPECT_FALSE(engine().LoadScene("Missing"));
}

TEST_F(SceneData, MembersOfTheWrongKindAreWarningsNotThrows) {
  Write("scenes/Odd.json", R"({"objects": [
      {"name": 5, "active": "yes", "tag": [], "layer": 1e40, "components": ["TestHolder", 3,
        {"type": 7}, {"type": "TestHolder", "fields": {"count": 4}}],
       "transform": {"type": false}},
      {"name": "B", "layer": 3000000000}]})");
  ASSERT_TRUE(engine().LoadScene("Odd"));
  auto a = Find("GameObject");
  ASSERT_TRUE(a) << "the default name, active by default";
  EXPECT_EQ(a->tag(), "Untagged");
  EXPECT_EQ(a->layer(), 0);
  EXPECT_EQ(a->GetComponent<Holder>()->count, 4);
  EXPECT_EQ(Find("B")->layer(), 0);
  EXPECT_EQ(log_.Count("has the wrong kind of value"), 7);
  EXPECT_EQ(log_.Count("a component entry is not a JSON object"), 2);
}

TEST_F(SceneData, TemplatesAreReadOnceLiveOutsideScenesAndCloneWithRedirectedReferences) {
  Write("resources/Prefabs/Box.json", R"({"objects": [
      {"name": "Box", "components": [{"type": "TestHolder", "fields": {
          "count": 5, "target": {"path": "Box/Lid"}, "peer": {"path": "Box/Lid"}}}],
       "children": [{"name": "Lid", "components": [{"type": "TestHolder"}]}]}]})");
  Ref<GameObject> outside = GameObject::Create("outside");
  Ref<GameObject> tmpl = LoadTemplate("Prefabs/Box");
  ASSERT_TRUE(tmpl);
  EXPECT_TRUE(tmpl->isTemplate());
  EXPECT_EQ(LoadTemplate("Prefabs/Box").get(), tmpl.get()) << "read once";
  EXPECT_FALSE(LoadTemplate("Prefabs/Nope"));
  auto th = tmpl->GetComponent<Holder>();
  EXPECT_EQ(th->awakeSeenCount, -1) << "templates get no lifecycle calls";
  EXPECT_FALSE(Find("Box")) << "templates are not found in scenes";
  EXPECT_FALSE(FindObjectOfType<Holder>());
  th->items = {outside};

  Ref<GameObject> copy = Instantiate(*tmpl);
  EXPECT_EQ(copy->name(), "Box(Clone)");
  auto ch = copy->GetComponent<Holder>();
  EXPECT_EQ(ch->awakeSeenCount, 5) << "the copy wakes during the clone call";
  Transform* lid = copy->transform().Find("Lid");
  ASSERT_TRUE(lid);
  EXPECT_EQ(lid->gameObject().name(), "Lid") << "only the root gets (Clone)";
  EXPECT_EQ(ch->target.get(), &lid->gameObject()) << "inside references point to the copies";
  EXPECT_EQ(ch->peer.get(), lid->gameObject().GetComponent<Holder>().get());
  EXPECT_EQ(ch->items[0].get(), outside.get()) << "outside references stay";
  EXPECT_EQ(FindObjectsOfType<Holder>().size(), 2u);

  // A component clone returns the copy's matching component.
  Ref<Holder> again = Instantiate(*ch, &outside->transform());
  ASSERT_TRUE(again);
  EXPECT_EQ(&again->transform().parent()->gameObject(), outside.get());
  EXPECT_NE(again.get(), ch.get());
}

TEST_F(SceneData, SceneFilesCanPlaceTemplates) {
  Write("resources/Prefabs/Box.json", R"({"objects": [{"name": "Box",
      "components": [{"type": "TestHolder", "fields": {"count": 5}}]}]})");
  Write("scenes/Room.json", R"({"objects": [
      {"name": "Shelf", "children": [
        {"template": "Prefabs/Box", "name": "Box A",
         "transform": {"fields": {"localPosition": [2, 0, 0]}}}]}]})");
  ASSERT_TRUE(engine().LoadScene("Room"));
  Ref<GameObject> box = Find("Shelf/Box A");
  ASSERT_TRUE(box);
  EXPECT_EQ(box->GetComponent<Holder>()->awakeSeenCount, 5);
  EXPECT_EQ(box->transform().localPosition(), (Vec3{2, 0, 0}));
}

TEST_F(SceneData, AddingAndRemovingComponentsByName) {
  Ref<GameObject> g = GameObject::Create("g");
  Ref<Component> c = g->AddComponent("TestHolder");
  ASSERT_TRUE(c);
  EXPECT_EQ(g->GetComponent("Behaviour").get(), c.get()) << "lookup by a base type's name";
  EXPECT_FALSE(g->AddComponent("Nope"));
  EXPECT_TRUE(log_.Contains("AddComponent: unknown component type 'Nope'"));
  Destroy(*c);
  Step();
  EXPECT_FALSE(c);
  EXPECT_FALSE(g->GetComponent<Holder>());
  DestroyImmediate(g->transform());
  EXPECT_TRUE(log_.Contains("Can't destroy Transform component"));
}

TEST_F(SceneData, TransformsKeepWorldPoseWhenAsked) {
  Ref<GameObject> a = GameObject::Create("a");
  a->transform().set_position({10, 0, 0});
  a->transform().set_localEulerAngles({0, 0, 90});
  a->transform().set_localScale({2, 2, 1});
  Ref<GameObject> b = GameObject::Create("b");
  b->transform().set_position({10, 4, 0});

  b->transform().SetParent(&a->transform(), true);
  Vec3 p = b->transform().position();
  EXPECT_NEAR(p.x, 10, 1e-4);
  EXPECT_NEAR(p.y, 4, 1e-4);
  Vec3 lp = b->transform().localPosition();
  EXPECT_NEAR(lp.x, 2, 1e-4) << "4 units up is 2 scaled units along the rotated x axis";
  EXPECT_NEAR(lp.y, 0, 1e-4);
  EXPECT_NEAR(b->transform().localScale().x, 0.5f, 1e-5);

  Ref<GameObject> c = GameObject::Create("c");
  c->transform().set_localPosition({1, 0, 0});
  c->transform().SetParent(&a->transform(), false);
  EXPECT_EQ(c->transform().localPosition(), (Vec3{1, 0, 0}));
  EXPECT_NEAR(c->transform().position().y, 2, 1e-4);

  EXPECT_EQ(a->transform().childCount(), 2);
  c->transform().SetAsFirstSibling();
  EXPECT_EQ(c->transform().GetSiblingIndex(), 0);
  EXPECT_EQ(a->transform().Find("b"), &b->transform());
  EXPECT_EQ(&b->transform().root(), &a->transform());
  a->transform().SetParent(&b->transform());
  EXPECT_TRUE(log_.Contains("child of itself"));
}

}  // namespace
