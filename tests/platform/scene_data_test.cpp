/*
 * Tests the path from JSON files to live objects: scenes, templates and the build list, together
 * with the type registry, cloning and transforms. The fixture points the asset folder at a
 * temporary directory, tests write files there and load them through the engine, then inspect
 * objects and the log. Two outcomes are kept apart: a bad member costs a warning and keeps its
 * default, while a file that is unreadable, too deep or holds a number that does not fit is
 * refused whole. Holder carries the fields under test and notes what it saw in Awake.
 */
#include <climits>
#include <fstream>
#include <string>
#include <vector>

#include "support/deep_text.h"
#include "support/engine_fixture.h"

using namespace engine;
using testing_support::EngineTest;
using testing_support::NestedArrays;
using testing_support::Repeat;

namespace {

struct Stats {
  using EngineRecord = void;
  int hp = 10;
  // A list inside a record inside a component, so number checks and loading have to go more than
  // one level down.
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
  // Stays -1 until Awake runs. It is not registered below, so files cannot set it; after Awake it
  // shows which count was in place at that moment.
  int awakeSeenCount = -1;
  void Awake() override { awakeSeenCount = count; }
};
// The order of these calls is the order in which AllFields lists them, and a test compares the
// whole list.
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
  // Members are initialised before the constructor body, so the temporary folder exists when its
  // path is handed over. Scenes are then read from scenes/, templates from resources/ and the
  // build list from build.json.
  SceneData() { folders::SetAssets(assets_.path()); }
  // Creates missing folders and replaces an earlier file of the same name, which the table tests
  // rely on when they reuse one name for all rows.
  void Write(const std::string& rel, const std::string& text) {
    auto p = assets_.path() / rel;
    std::filesystem::create_directories(p.parent_path());
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // file is complete when a test loads it.
    std::ofstream(p) << text;
  }
  testing_support::TempDir assets_;
};

TEST_F(SceneData, RegistryKnowsFieldsDefaultsAndBases) {
  const TypeInfo* t = TypeRegistry::Get().Find("TestHolder");
  ASSERT_TRUE(t);
  EXPECT_TRUE(t->IsA(*TypeRegistry::Get().Find("Behaviour")));
  std::vector<std::string> names;
  // The first name, enabled, is not registered by Holder and comes from Behaviour.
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
  // Root's fields point at objects that stand later in the file, so references can be resolved
  // only once those exist. An id may name an object, as 2 does, or a component, as 20 does; a path
  // starts at a root object. The unknown member of stats must not spoil the members beside it.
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
  // The last two hex digits are alpha: 80 in hex is 128, and 128 / 255 is about 0.502.
  EXPECT_NEAR(h->tint.a, 128 / 255.0f, 1e-6);
  EXPECT_EQ(h->mode, Mode::On);
  EXPECT_EQ(h->stats.hp, 3);
  EXPECT_EQ(h->stats.marks, (std::vector<float>{1, 2}));
  // Looking up a child through its parent's transform reaches inactive objects, unlike the global
  // Find further down.
  Transform* child = root->transform().Find("Child");
  ASSERT_TRUE(child);
  EXPECT_EQ(h->target.get(), &child->gameObject());
  EXPECT_EQ(h->peer.get(), child->gameObject().GetComponent<Holder>().get());
  EXPECT_FALSE(h->peer->enabled());
  EXPECT_EQ(h->peer->awakeSeenCount, -1) << "inactive child is not awake";
  // The null entry keeps its place as an empty reference, so the list has three items and the
  // later ones do not shift.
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
  // Four mistakes in one object: a component type, a field and an id that do not exist, and text
  // where a number belongs. Each must cost no more than itself, so the object and its Holder are
  // still built.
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
  EXPECT_FALSE(engine().LoadScene("Broken")) << "a scene that cannot be read is a failed load";
  EXPECT_TRUE(log_.Contains(LogLevel::Error, "Broken.json\": parse error"));
  EXPECT_FALSE(engine().LoadScene("Missing"));
}

TEST_F(SceneData, MembersOfTheWrongKindAreWarningsNotThrows) {
  // Seven members here hold the wrong kind of value: A's name, active, tag and layer, the
  // component type 7, the transform's type, and B's layer, since 3000000000 is past the largest
  // int, 2147483647. The two component entries that are not objects are counted separately.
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
  // The valid entry at the end of the component list is still built after three bad ones.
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
  // Stands in the scene and not in the template, to serve as the target of a reference that
  // cloning must leave alone.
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
  // Set on the live template after loading, so the copy must take its values from the object in
  // memory and not from the file.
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
  // The list is copied, but its entry names something outside the cloned tree, so there is no copy
  // to redirect it to.
  EXPECT_EQ(ch->items[0].get(), outside.get()) << "outside references stay";
  // The two are the copy's root and its Lid. The template's own two are not counted, just as the
  // search above found none.
  EXPECT_EQ(FindObjectsOfType<Holder>().size(), 2u);

  // A component clone returns the copy's matching component.
  Ref<Holder> again = Instantiate(*ch, &outside->transform());
  // The clone is made from the component, yet it comes with an object of its own, placed under the
  // given parent.
  ASSERT_TRUE(again);
  EXPECT_EQ(&again->transform().parent()->gameObject(), outside.get());
  EXPECT_NE(again.get(), ch.get());
}

TEST_F(SceneData, SceneFilesCanPlaceTemplates) {
  Write("resources/Prefabs/Box.json", R"({"objects": [{"name": "Box",
      "components": [{"type": "TestHolder", "fields": {"count": 5}}]}]})");
  // The entry's own name and transform replace those of the template, while the component and its
  // count of 5 come from the template file.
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

TEST_F(SceneData, APlacedTemplateSwitchesObjectsOfItsCopyOnAndOff) {
  // Home starts active and Music inactive, so the overrides below have one flag to change in each
  // direction.
  Write("resources/Prefabs/Corner.json", R"({"objects": [{"name": "Corner", "children": [
      {"name": "Items", "children": [
        {"name": "Home", "components": [{"type": "TestHolder", "fields": {"count": 1}}]},
        {"name": "Music", "active": false,
         "components": [{"type": "TestHolder", "fields": {"count": 2}}]}]}]}]})");
  // Override paths start below the copy's root, so they read Items/Home without Corner. The third
  // entry names no object and gets its own message; the fourth lacks active and the fifth is no
  // object, which makes the two malformed ones counted at the end. The second copy has no
  // overrides and serves as the comparison.
  Write("scenes/Room.json", R"({"objects": [
      {"template": "Prefabs/Corner", "overrides": [
        {"path": "Items/Home", "active": false}, {"path": "Items/Music", "active": true},
        {"path": "Items/Nope", "active": true}, {"path": "Items/Home"}, 5]},
      {"template": "Prefabs/Corner", "name": "Plain"}]})");
  ASSERT_TRUE(engine().LoadScene("Room"));
  EXPECT_FALSE(Find("Corner/Items/Home")) << "switched off in this scene";
  Ref<GameObject> music = Find("Corner/Items/Music");
  ASSERT_TRUE(music) << "switched on in this scene";
  EXPECT_EQ(music->GetComponent<Holder>()->awakeSeenCount, 2) << "it wakes as the scene starts";
  EXPECT_TRUE(Find("Plain/Items/Home")) << "another copy keeps the template's flags";
  EXPECT_FALSE(Find("Plain/Items/Music"));
  // Templates are read once and shared, so a change that leaked into this object would show up in
  // later copies.
  EXPECT_FALSE(
      LoadTemplate("Prefabs/Corner")->transform().Find("Items/Music")->gameObject().activeSelf())
      << "the template itself is unchanged";
  EXPECT_TRUE(log_.Contains("Corner has no object \"Items/Nope\" to override"));
  EXPECT_EQ(log_.Count("an override of Corner needs a \"path\" and \"active\""), 2);
}

// A component that notes when it goes, so a test sees whether a load left its scene.
class Leaving : public Behaviour {
 public:
  // Static because the component is gone by the time a test wants the count. It outlives a single
  // test, so whoever uses it has to reset it first.
  static inline int destroyed = 0;
  void OnDestroy() override { ++destroyed; }
};
const auto kRegLeaving = Register<Leaving, Behaviour>("TestLeaving");

TEST_F(SceneData, ADamagedSceneFileIsRefusedBeforeTheSceneIsLeft) {
  Write("scenes/Here.json",
        R"({"objects": [{"name": "Kept", "components": [{"type": "TestLeaving"}]}]})");
  const std::string good =
      R"({"objects": [{"name": "Root", "children": [{"name": "Child", "components": [
          {"type": "TestHolder", "fields": {"count": 1}}]}]}]})";
  // Half of a valid document ends inside an open structure, which gives a parse error and not
  // merely bad members.
  Write("scenes/Cut.json", good.substr(0, good.size() / 2));
  // Numbers that do not fit their field: an int past its range, a float that is infinite once
  // converted, inside a vector, a colour, an enum, a record and a list.
  struct Case {
    const char* field;
    // JSON text pasted unchanged into the file. The int rows lie one past either end of the range.
    // 1e39 is beyond the largest float, about 3.4e38. 4294967296 is 2 to the power 32: cut to 32
    // bits it would become 0, a valid Mode, and the error would go unseen.
    const char* value;
    // What the log must say. For records and lists it names the component's field and the inner
    // number that does not fit.
    const char* named;
  } cases[] = {
      {"count", "2147483648", "TestHolder.count holds 2147483648"},
      {"count", "-2147483649", "TestHolder.count holds -2147483649"},
      {"count", "1e300", "TestHolder.count holds 1e+300"},
      {"speed", "1e300", "TestHolder.speed holds 1e+300"},
      {"offset", "[0, 1e39, 0]", "TestHolder.offset holds 1e+39"},
      {"tint", R"({"r": -1e300})", "TestHolder.tint holds -1e+300"},
      {"mode", "4294967296", "TestHolder.mode holds 4294967296"},
      {"stats", R"({"hp": 9000000000000000000})", "TestHolder.stats holds 9000000000000000000"},
      {"stats", R"({"marks": [1, 1e40]})", "TestHolder.stats holds 1e+40"},
  };
  // A scene has to be running first, or there would be nothing that a refused load could wrongly
  // leave.
  ASSERT_TRUE(engine().LoadScene("Here"));
  Leaving::destroyed = 0;
  // Tries the check, the direct load and the background load on one scene, then steps a frame so
  // that a deferred switch or destruction would show. Afterwards the running scene, its object,
  // the object count and the log are examined.
  auto refused = [&](const std::string& scene, const std::string& logged) {
    SCOPED_TRACE(scene + ": " + logged);
    // Taken before the attempts: objects half built from the refused file and left behind would
    // raise the count.
    const std::size_t objects = engine().objectCount();
    EXPECT_FALSE(engine().CheckScene(scene));
    EXPECT_FALSE(engine().LoadScene(scene));
    EXPECT_FALSE(engine().LoadSceneAsync(scene));
    Step();
    EXPECT_EQ(engine().activeScene().name(), "Here");
    EXPECT_TRUE(Find("Kept"));
    EXPECT_EQ(Leaving::destroyed, 0) << "nothing of the scene was left";
    EXPECT_EQ(engine().objectCount(), objects) << "nothing of the damaged file stays";
    EXPECT_TRUE(log_.Contains(LogLevel::Error, (assets_ / "scenes" / (scene + ".json")).string()));
    EXPECT_TRUE(log_.Contains(LogLevel::Error, logged));
    EXPECT_TRUE(log_.Contains(LogLevel::Error, "Scene '" + scene + "' is not loaded"));
  };
  refused("Cut", "parse error");
  for (const Case& c : cases) {
    // Cleared for each row, so a message from the row before cannot satisfy the checks of this
    // one.
    log_.Clear();
    // The component sits on a nested child, so the log has to give the object's path, Root/Child,
    // and not just a name.
    Write("scenes/Odd.json", std::string(R"({"objects": [{"name": "Root", "children": [)") +
                                 R"({"name": "Child", "components": [{"type": "TestHolder", )" +
                                 R"("fields": {")" + c.field + "\": " + c.value + "}}]}]}]}");
    refused("Odd", std::string("Root/Child: ") + c.named);
  }
  // The ends of an int fit; a template with a number that does not fit is refused like a
  // missing one.
  Write("scenes/Edge.json", R"({"objects": [{"name": "E", "components": [
      {"type": "TestHolder", "fields": {"count": -2147483648, "speed": 3e38}}]}]})");
  // 3e38 is still below the float limit of about 3.4e38, and the count is the lowest int, so
  // nothing here may be refused.
  ASSERT_TRUE(engine().LoadScene("Edge"));
  EXPECT_EQ(Find("E")->GetComponent<Holder>()->count, INT_MIN);
  Write("resources/Prefabs/Odd.json", R"({"objects": [{"name": "P", "components": [
      {"type": "TestHolder", "fields": {"speed": 1e39}}]}]})");
  EXPECT_FALSE(LoadTemplate("Prefabs/Odd"));
  EXPECT_TRUE(log_.Contains(LogLevel::Error, "Odd.json: P: TestHolder.speed holds 1e+39"));
}

TEST_F(SceneData, AddingAndRemovingComponentsByName) {
  Ref<GameObject> g = GameObject::Create("g");
  Ref<Component> c = g->AddComponent("TestHolder");
  ASSERT_TRUE(c);
  // The object's one Holder is found under Behaviour because the registry knows its base type.
  EXPECT_EQ(g->GetComponent("Behaviour").get(), c.get()) << "lookup by a base type's name";
  EXPECT_FALSE(g->AddComponent("Nope"));
  EXPECT_TRUE(log_.Contains("AddComponent: unknown component type 'Nope'"));
  Destroy(*c);
  Step();
  // The Ref outlives the component and tests as empty once it is destroyed.
  EXPECT_FALSE(c);
  EXPECT_FALSE(g->GetComponent<Holder>());
  // An object cannot lose its transform, so the request is answered with a log message.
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

  // True keeps the world pose and works out a new local one. The offset from a is (0, 4); undoing
  // the 90 degree turn gives (4, 0), and dividing by the scale of 2 gives (2, 0). The local scale
  // becomes 1 / 2 = 0.5 for the same reason.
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
  // False keeps the local values and lets the world pose change: (1, 0) scaled by 2 and turned by
  // 90 degrees is (0, 2), and adding a's position gives (10, 2).
  c->transform().SetParent(&a->transform(), false);
  EXPECT_EQ(c->transform().localPosition(), (Vec3{1, 0, 0}));
  EXPECT_NEAR(c->transform().position().y, 2, 1e-4);

  EXPECT_EQ(a->transform().childCount(), 2);
  // c was attached after b, so being first shows that it really moved.
  c->transform().SetAsFirstSibling();
  EXPECT_EQ(c->transform().GetSiblingIndex(), 0);
  EXPECT_EQ(a->transform().Find("b"), &b->transform());
  EXPECT_EQ(&b->transform().root(), &a->transform());
  // b is already a child of a, so this would close a loop in the hierarchy.
  a->transform().SetParent(&b->transform());
  EXPECT_TRUE(log_.Contains("child of itself"));
}

TEST_F(SceneData, TemplatesThatReachThemselvesAreCutAtTheRepeatedLink) {
  struct Case {
    const char* what;
    // Pairs of template name and file text, written under resources/ before the load.
    std::vector<std::pair<std::string, std::string>> files;
    const char* load;
    // The names in the order they were reached, ending with the one that was already being built.
    const char* chain;
    bool built;  // the loaded template itself still builds
  };
  const Case cases[] = {
      {"names itself as its template",
       {{"Self", R"({"objects": [{"name": "Self", "template": "Self"}]})"}},
       "Self",
       "'Self' -> 'Self'",
       false},
      {"names itself in a field",
       {{"Ref", R"({"objects": [{"name": "Ref", "components": [
           {"type": "TestHolder", "fields": {"count": 8, "target": {"resource": "Ref"}}}]}]})"}},
       "Ref",
       "'Ref' -> 'Ref'",
       true},
      {"two name each other",
       {{"A", R"({"objects": [{"name": "A", "children": [{"template": "B"}]}]})"},
        {"B", R"({"objects": [{"name": "B", "children": [{"template": "A"}]}]})"}},
       "A",
       "'A' -> 'B' -> 'A'",
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new engine for each row, so the outcome does not depend on templates that the row before
    // has loaded.
    Engine fresh;
    log_.Clear();
    for (const auto& [name, text] : c.files)
      Write("resources/" + name + ".json", text);
    Ref<GameObject> t = fresh.LoadTemplate(c.load);
    EXPECT_TRUE(log_.Contains(LogLevel::Error, std::string("Template cycle: ") + c.chain));
    // One cycle gives one message, even when it passes through two files.
    EXPECT_EQ(log_.Count("Template cycle"), 1);
    ASSERT_EQ(static_cast<bool>(t), c.built);
    // An object that is its own template has nothing to be built from, so the load yields nothing
    // and there is no tree to look at.
    if (!c.built) continue;
    // Tells the two remaining rows apart: the row with the field reference has a Holder on its
    // root, the row with two files has none.
    auto h = t->GetComponent<Holder>();
    if (h) {
      EXPECT_EQ(h->count, 8) << "the rest of the template is built";
      EXPECT_FALSE(h->target) << "the repeated link is left empty";
    } else {
      // A's child is a copy of B, whose own child (the way back to A) was not built.
      ASSERT_EQ(t->transform().childCount(), 1);
      EXPECT_EQ(t->transform().GetChild(0)->gameObject().name(), "B");
      EXPECT_EQ(t->transform().GetChild(0)->childCount(), 0);
    }
  }
}

TEST_F(SceneData, TemplateAndSceneNamesStayInsideTheirFolders) {
  // Valid data files outside the folders the names belong to.
  const std::string body = R"({"objects": [{"name": "Secret"}]})";
  // These files exist and parse, so a failed load below is due to the path and not to a missing or
  // damaged file.
  Write("secret.json", body);
  Write("scenes/secret.json", body);
  Write("resources/Box.json", R"({"objects": [{"name": "Box"}]})");
  testing_support::TempDir outside;
  std::ofstream(outside / "abs.json") << body;
  const std::string absolute = (outside / "abs").string();

  // Covers a plain climb, an absolute path, a climb hidden behind an ordinary first folder, and a
  // step into a neighbouring folder. From resources/, the last would end at scenes/secret.json,
  // which is a real file.
  for (const std::string& path :
       {std::string("../secret"), absolute, std::string("ui/../../../secret"),
        std::string("../scenes/secret")}) {
    SCOPED_TRACE(path);
    log_.Clear();
    EXPECT_FALSE(LoadTemplate(path));
    EXPECT_TRUE(log_.Contains(LogLevel::Error, "refused path"));
  }
  EXPECT_TRUE(LoadTemplate("Box")) << "a plain path still loads";

  // The same idea seen from scenes/: x/../../secret goes down one folder and up two, ending at
  // secret.json in the asset folder.
  for (const std::string& name : {std::string("../secret"), absolute,
                                  std::string("../resources/Box"), std::string("x/../../secret")}) {
    SCOPED_TRACE(name);
    log_.Clear();
    EXPECT_FALSE(engine().SceneExists(name));
    EXPECT_FALSE(engine().LoadScene(name));
    EXPECT_FALSE(engine().LoadSceneAsync(name));
    EXPECT_TRUE(log_.Contains(LogLevel::Error, "refused path"));
  }
  // Has to stand before the last load, which brings in an object of this name on purpose.
  EXPECT_FALSE(Find("Secret"));
  // A build list cannot start the game on a template either.
  engine().SetBuildScenes({"../resources/Box", "secret"});
  EXPECT_FALSE(engine().LoadScene(0));
  EXPECT_FALSE(Find("Box"));
  // The second entry is a plain name that belongs to scenes/secret.json, so the refused first
  // entry does not spoil the rest of the list.
  ASSERT_TRUE(engine().LoadScene(1));
  EXPECT_TRUE(Find("Secret"));
}

TEST_F(SceneData, AFolderWhereADataFileShouldBeIsLoggedNamingIt) {
  // A folder with the file's name passes a simple test for existence, so the reader has to notice
  // that it is not a file.
  std::filesystem::create_directories(assets_ / "resources/Box.json");
  std::filesystem::create_directories(assets_ / "scenes/Room.json");
  EXPECT_FALSE(LoadTemplate("Box"));
  EXPECT_TRUE(log_.Contains(LogLevel::Error, "Box.json\" cannot be read: not a readable file"));
  EXPECT_FALSE(engine().LoadScene("Room"));
  EXPECT_TRUE(log_.Contains("Scene 'Room' couldn't be loaded"));
}

TEST_F(SceneData, FilesNestedTooDeepAreRefusedBeforeAnyWalk) {
  // Opens one child level: an object and its list of children. Each repetition needs a closing
  // "]}" after the innermost object.
  const std::string children = R"({"name": "c", "children": [)";
  struct Case {
    const char* what;
    // The rows put the depth in different places: a plain value, a reference and the object tree.
    // A recursive walk over the largest could exhaust the stack, so the depth has to be checked
    // first.
    std::string text;
  } cases[] = {
      {"a name nested 100000 deep", R"({"objects": [{"name": )" + NestedArrays(100000) + "}]}"},
      {"a reference nested 100000 deep",
       R"({"objects": [{"name": "A", "components": [{"type": "TestHolder", "fields": {"target": )" +
           Repeat(R"({"x": )", 100000) + "1" + Repeat("}", 100000) + "}}]}]}"},
      {"children nested 20000 deep", R"({"objects": [)" + Repeat(children, 20000) +
                                         R"({"name": "leaf"})" + Repeat("]}", 20000) + "]}"},
      // 3 levels to the first object, 2 more per child level: the leaf is at 513.
      {"one level past the limit", R"({"objects": [)" + Repeat(children, 255) +
                                       R"({"name": "leaf"})" + Repeat("]}", 255) + "]}"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    log_.Clear();
    Write("scenes/Deep.json", c.text);
    EXPECT_FALSE(engine().LoadScene("Deep"));
    EXPECT_TRUE(log_.Contains(LogLevel::Error, "Deep.json\": nested deeper than 512 levels"));
    // A and c are names used in the rows. Finding neither shows that the file was refused before
    // its outer objects were built.
    EXPECT_FALSE(Find("A"));
    EXPECT_FALSE(Find("c"));
  }

  // Within the limit the tree is built, and a value quoted in a warning is cut short.
  Write("scenes/Deep.json", R"({"objects": [{"name": )" +
                                NestedArrays(300, '"' + std::string(5000, 'n') + '"') + "}, " +
                                Repeat(children, 200) +
                                R"({"name": "leaf", "components": [{"type": "TestHolder",
                                  "fields": {"target": {"path": ")" +
                                std::string(5000, 'p') + "\"}}}]}" + Repeat("]}", 200) + "]}");
  log_.Clear();
  // The leaf object is at level 3 + 2 * 200 = 403 and its component data goes a few levels
  // further, while the nested name reaches about 300, so the file stays under 512.
  ASSERT_TRUE(engine().LoadScene("Deep"));
  Ref<GameObject> g = Find("c");
  int depth = 0;
  // Goes down while there is exactly one child. From the first c it takes 199 steps to the last c
  // and one more to the leaf, which makes 200.
  for (; g && g->transform().childCount() == 1; ++depth)
    g = &g->transform().GetChild(0)->gameObject();
  EXPECT_EQ(depth, 200);
  ASSERT_TRUE(g);
  EXPECT_EQ(g->name(), "leaf");
  ASSERT_EQ(log_.Count("has the wrong kind of value"), 1);
  ASSERT_EQ(log_.Count("unresolved reference"), 1);
  // The bad name and the bad path each contain 5000 characters, so a message that quoted either in
  // full would be far over this length.
  for (const auto& line : log_.texts())
    EXPECT_LT(line.size(), 400u) << line.substr(0, 400);
}

TEST_F(SceneData, DocumentsMadeInCodeGetTheSameDepthCheck) {
  // Built in memory and passed straight to BuildFromJson, so a depth check made while reading a
  // file would not catch it.
  Json doc = {{"objects", Json::array()}};
  Json* at = &doc["objects"];
  for (int i = 0; i < 20000; ++i) {
    at->push_back({{"name", "c"}, {"children", Json::array()}});
    // Moves on to the new innermost list. Each list receives a single element before the pointer
    // leaves it, so no later push moves the memory it points into.
    at = &(*at)[0]["children"];
  }
  // The last argument is the name that the log puts in front of the message, in place of a file
  // name.
  EXPECT_TRUE(engine().BuildFromJson(doc, engine().activeScene(), nullptr, "made").empty());
  EXPECT_TRUE(log_.Contains(LogLevel::Error, "made: nested deeper than 512 levels"));
  EXPECT_FALSE(Find("c"));
}

TEST_F(SceneData, TheBuildListIsReadWithItsKindsChecked) {
  struct Case {
    const char* what;
    const char* text;  // nullptr: build.json is a folder
    // The expected text quotes the offending value, and the entry's index where the row includes
    // it, counted from 0.
    const char* logged;
  } cases[] = {
      {"a number", R"({"scenes": [1]})", "entry 0 of \"scenes\" is not a name: 1"},
      {"a null", R"({"scenes": ["A", null]})", "entry 1 of \"scenes\" is not a name: null"},
      {"a nested list", R"({"scenes": [["A"]]})", "is not a name: [\"A\"]"},
      {"not a list", R"({"scenes": "A"})", "\"scenes\" must be a list of names, not \"A\""},
      {"an empty list", R"({"scenes": []})", "has an empty scene list"},
      {"no list", R"({"scene": ["A"]})", "has no scene list"},
      {"not an object", R"(["A"])", "is not a JSON object"},
      {"not JSON", R"({"scenes": ["A")", "parse error"},
      {"a folder", nullptr, "cannot be read: not a readable file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    log_.Clear();
    // Removes whichever kind the row before left behind. A leftover folder would keep the next
    // file from being written.
    std::filesystem::remove_all(assets_ / "build.json");
    if (c.text)
      Write("build.json", c.text);
    else
      std::filesystem::create_directories(assets_ / "build.json");
    // A known list is set first, so that the last check can tell whether a failed read left the
    // old list in place.
    engine().SetBuildScenes({"Kept"});
    EXPECT_FALSE(engine().LoadBuildScenes());
    EXPECT_TRUE(log_.Contains(LogLevel::Error, "build.json\""));
    EXPECT_TRUE(log_.Contains(LogLevel::Error, c.logged));
    EXPECT_EQ(engine().buildScenes(), std::vector<std::string>{"Kept"});
  }
  // With nothing at the path, the message must differ from the one for a folder in the last row.
  std::filesystem::remove_all(assets_ / "build.json");
  EXPECT_FALSE(engine().LoadBuildScenes());
  EXPECT_TRUE(log_.Contains(LogLevel::Error, "build.json\" cannot be read: no such file"));
  // The second name is not ASCII and must come back unchanged.
  Write("build.json", R"({"scenes": ["Boot", "选择蜜瓜"]})");
  ASSERT_TRUE(engine().LoadBuildScenes());
  EXPECT_EQ(engine().buildScenes(), (std::vector<std::string>{"Boot", "选择蜜瓜"}));
}

}  // namespace
