/*
 * Checks the helpers that create, find, sort, activate and destroy scene objects, and the rules by
 * which their overloads are chosen. Overload rules are settled by static_assert while compiling;
 * the rest runs against small object trees that each test builds through the fixture's Make.
 * Lookup results are turned into "parent/child" strings by Names, so one comparison covers which
 * objects were found, where they sit and in what order. A component that counts its enable and
 * disable notifications shows whether a call really changed something.
 */
#include "core/object_tools.h"

#include <fstream>
#include <type_traits>
#include <utility>

#include "platform/folders.h"
#include "platform/ui_widgets.h"
#include "support/engine_fixture.h"

using namespace game;
using engine::GameObject;
using engine::Ref;
using engine::Transform;
using engine::Vec3;

namespace {

// A number for one object and a bool for a list are refused at compile time, so neither is read
// as the other form; the intended forms compile.
template <class G, class V>
concept SetsActive = requires(const G& g, V v) {
  // When no overload fits G and V the concept is simply false instead of a compile error, which is
  // what lets the refusals be asserted.
  SceneObjectTools::SetActive(g, v);
};
using ObjectList = std::vector<Ref<GameObject>>;
// A single object or transform takes a bool; a list takes the index of the element to show, signed
// or unsigned.
static_assert(SetsActive<Ref<GameObject>, bool> && SetsActive<GameObject*, bool> &&
              SetsActive<Ref<Transform>, bool> && SetsActive<Transform*, bool> &&
              SetsActive<ObjectList, int> && SetsActive<ObjectList, std::size_t>);
// Without the refusal an int would convert silently: index 2 for a single object would mean true,
// and true for a list would mean index 1.
static_assert(!SetsActive<Ref<GameObject>, int> && !SetsActive<Transform*, int> &&
              !SetsActive<Ref<GameObject>, float> && !SetsActive<ObjectList, bool>);

// Children of a rect transform come as rect transforms without naming the type.
static_assert(std::is_same_v<decltype(MethodExtensionForTransform::GetAllChild(
                                 std::declval<const engine::RectTransform&>())),
                             std::vector<Ref<engine::RectTransform>>>);
static_assert(std::is_same_v<
              decltype(MethodExtensionForTransform::GetAllChild(std::declval<const Transform&>())),
              std::vector<Ref<Transform>>>);

// Counts its enable notifications, so that redundant activations show.
class Counter : public engine::Behaviour {
 public:
  int enables = 0;
  int disables = 0;

 protected:
  void OnEnable() override { ++enables; }
  void OnDisable() override { ++disables; }
};
// Registered under a name, so that the lookups by string further down can find the type.
const auto kRegCounter = engine::Register<Counter, engine::Behaviour>("TestCounter");

class ObjectTools : public testing_support::EngineTest {
 protected:
  // A child of `parent` (or a root) named `name`.
  Ref<GameObject> Make(const std::string& name, Transform* parent = nullptr) {
    return parent ? GameObject::Create(name, parent) : GameObject::Create(name);
  }
  // Gives the direct parent's name, "/" and the object's own name; a root gives its name alone and
  // an empty handle gives "none". Only one parent is named, so equal names deeper in the tree can
  // look the same.
  static std::vector<std::string> Names(const std::vector<Ref<Transform>>& ts) {
    std::vector<std::string> out;
    for (const auto& t : ts)
      out.push_back(t ? t->parent()
                            ? t->parent()->gameObject().name() + "/" + t->gameObject().name()
                            : t->gameObject().name()
                      : "none");
    return out;
  }
};

TEST_F(ObjectTools, CreateEntityFromTemplatesAndPaths) {
  testing_support::TempDir assets;
  std::filesystem::create_directories(assets / "resources/Particle");
  // Position and scale differ from the defaults on purpose: the zeros and ones checked below then
  // prove that CreateEntity resets them.
  std::ofstream(assets / "resources/Particle/Star.json")
      << R"({"objects": [{"name": "Star", "transform": {"type": "Transform", "fields": {)"
      << R"("localPosition": [5, 6, 0], "localScale": [3, 3, 3]}}}]})";
  engine::folders::SetAssets(assets.path());

  Ref<GameObject> parent = Make("parent");
  Ref<GameObject> star = SceneObjectTools::CreateEntity("Particle/Star", &parent->transform());
  ASSERT_TRUE(star);
  EXPECT_EQ(star->name(), "Star");
  EXPECT_EQ(star->transform().parent(), &parent->transform());
  EXPECT_EQ(star->transform().localPosition(), Vec3(0, 0, 0));
  EXPECT_EQ(star->transform().localScale(), Vec3(1, 1, 1));

  // A scene object as template: every "(Clone)" goes, the local rotation stays.
  Ref<GameObject> orig = Make("Item(Clone)");
  orig->transform().set_localEulerAngles({0, 0, 30});
  // Cloning adds another "(Clone)" to a name that already ends in one, so removing a single suffix
  // would not give "Item".
  Ref<GameObject> copy = SceneObjectTools::CreateEntity(orig, &parent->transform());
  EXPECT_EQ(copy->name(), "Item");
  EXPECT_NEAR(copy->transform().localEulerAngles().z, 30, 1e-3);

  // A path without a template gives an empty handle and an Info line, not an exception.
  EXPECT_FALSE(SceneObjectTools::CreateEntity("Particle/Moon", &parent->transform()));
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Info, "不存在的prefab"));
}

TEST_F(ObjectTools, SetActiveOnlyWhenTheFlagDiffers) {
  Ref<GameObject> go = Make("go");
  // Adding the component to an active object already enables it once, which is the 1 expected
  // below.
  auto c = go->AddComponent<Counter>();
  SceneObjectTools::SetActive(go, true);
  SceneObjectTools::SetActive(Ref<GameObject>(), true);
  EXPECT_EQ(c->enables, 1) << "an active object gets no second enable";
  // The first call reaches the object through its component and switches it off. The second,
  // through the transform, finds nothing to change, so one disable is counted.
  SceneObjectTools::SetActive(c, false);
  SceneObjectTools::SetActive(&go->transform(), false);
  EXPECT_EQ(c->disables, 1);

  std::vector<Ref<GameObject>> list = {Make("a"), Make("b"), Make("c")};
  struct Case {
    int index;
    std::vector<bool> active;
  };
  // The cases share one list, each starting from the state the last one left. An index outside 0
  // to 2, here -1 and 3, switches all elements off.
  for (const Case& k : {Case{2, {false, false, true}}, Case{-1, {false, false, false}},
                        Case{0, {true, false, false}}, Case{3, {false, false, false}}}) {
    SceneObjectTools::SetActive(list, k.index);
    for (std::size_t i = 0; i < list.size(); ++i)
      EXPECT_EQ(list[i]->activeSelf(), k.active[i]) << "index " << k.index << " element " << i;
  }

  SceneObjectTools::Destroy(Ref<GameObject>());
  // Given a component, Destroy removes the whole object it sits on.
  SceneObjectTools::Destroy(c);
  EXPECT_TRUE(go) << "destruction waits for the end of the frame";
  Step();
  // A handle turns false once its object is destroyed; the step above lets the frame end.
  EXPECT_FALSE(go);
}

TEST_F(ObjectTools, IsActiveTranReadsOwnFlagAndAlpha) {
  Ref<GameObject> parent = Make("parent");
  struct Case {
    bool own;
    float alpha;  // < 0: no canvas group
    bool expected;
  };
  // Alpha must be above 0.3: exactly 0.3 counts as hidden and 0.31 as shown. Without a canvas
  // group the object's own flag decides, and an inactive object is hidden even at alpha 1.
  for (const Case& k : {Case{true, 0.3f, false}, Case{true, 0.31f, true}, Case{false, 1, false},
                        Case{true, -1, true}}) {
    Ref<GameObject> go = Make("item", &parent->transform());
    if (k.alpha >= 0) go->AddComponent<engine::CanvasGroup>()->set_alpha(k.alpha);
    go->SetActive(k.own);
    EXPECT_EQ(TransformTools::IsActiveTran(go->transform()), k.expected)
        << "own " << k.own << " alpha " << k.alpha;
    engine::DestroyImmediate(*go);
  }
  // The parents do not count.
  Ref<GameObject> child = Make("child", &parent->transform());
  parent->SetActive(false);
  EXPECT_TRUE(TransformTools::IsActiveTran(child->transform()));

  Ref<GameObject> list = Make("list");
  Make("hidden", &list->transform())->SetActive(false);
  Make("faded", &list->transform())->AddComponent<engine::CanvasGroup>()->set_alpha(0);
  Ref<GameObject> shown = Make("shown", &list->transform());
  // The first child fails on its flag and the second on its alpha, so the third is returned.
  EXPECT_EQ(TransformTools::GetActiveTran(list->transform()).get(), &shown->transform());
}

TEST_F(ObjectTools, ChildFindersKeepTheirNameRules) {
  // The tree: root holds a, b and btn; a holds another a and ITEM_end; b holds a third a and
  // Item_3. The repeated names and mixed case are what the finders are told apart by.
  Ref<GameObject> root = Make("root");
  Transform& r = root->transform();
  Ref<GameObject> a = Make("a", &r);
  Make("a", &a->transform());
  Ref<GameObject> b = Make("b", &r);
  Make("a", &b->transform());
  Make("Item_3", &b->transform());
  Make("ITEM_end", &a->transform());
  Make("btn", &r);

  // Searches all levels, keeps exact case, and lists a parent before what is below it.
  EXPECT_EQ(Names(MethodExtensionForTransform::FindChilds(r, "a")),
            (std::vector<std::string>{"root/a", "a/a", "b/a"}));
  EXPECT_EQ(Names(MethodExtensionForTransform::FindChilds(r, "A")), std::vector<std::string>{});

  // The start given is not lower-cased by FindWithStartName, and it looks only one level down.
  EXPECT_FALSE(MethodExtensionForTransform::FindWithStartName(b->transform(), "Item"));
  // The child's name is lower-cased before the comparison, so "item" fits Item_3 while "Item" can
  // fit nothing.
  EXPECT_EQ(Names({MethodExtensionForTransform::FindWithStartName(b->transform(), "item")}),
            std::vector<std::string>{"b/Item_3"});
  // Here the start is lower-cased as well, and the search goes through all levels, so both
  // spellings are found.
  EXPECT_EQ(Names(MethodExtensionForTransform::FindAllChildWithStartName(r, "ITEM")),
            (std::vector<std::string>{"a/ITEM_end", "b/Item_3"}));
  // The start ignores case but the end does not: names are compared lower-cased against the end as
  // given, so "_end" fits ITEM_end and "_END" fits nothing.
  EXPECT_EQ(Names(MethodExtensionForTransform::FindAllChildWith(r, "item", "_end")),
            std::vector<std::string>{"a/ITEM_end"});
  EXPECT_EQ(Names(MethodExtensionForTransform::FindAllChildWith(r, "item", "_END")),
            std::vector<std::string>{});

  EXPECT_EQ(Names({TransformSelecter::FindChild(r, "Btn")}), std::vector<std::string>{"root/btn"});
  // The words are tried in turn: nothing fits "x", so "B" decides, and it matches b despite the
  // case.
  EXPECT_EQ(Names({MethodExtensionForTransform::FindFuzzy(r, {"x", "B"})}),
            std::vector<std::string>{"root/b"});
  EXPECT_FALSE(TransformSelecter::FindWithExpand(r, {}));

  // These two are roots, because the SceneObjectSelecter calls take no parent and search the
  // scene.
  Make("Door_Btn");
  Make("Lamp_dragitem");
  EXPECT_TRUE(SceneObjectSelecter::FindButton("Door"));
  EXPECT_TRUE(SceneObjectSelecter::FindDragItem("Lamp")) << "suffixes are tried lower-cased last";
  // Door exists only with the button suffix, so the trigger search must not return it.
  EXPECT_FALSE(SceneObjectSelecter::FindTrigger("Door"));

  auto before = MethodExtensionForTransform::FindOrAddChild(r, "a");
  EXPECT_EQ(before.get(), &a->transform());
  auto made = MethodExtensionForTransform::FindOrAddChildRect(r, "panel");
  ASSERT_TRUE(made);
  EXPECT_EQ(made->parent(), &r);
  // Children without a rect transform stay in the list as empty entries. Positions in the list
  // therefore match child positions: the new panel is last, and the plain a at the front is null.
  EXPECT_EQ(MethodExtensionForTransform::GetAllChild<engine::RectTransform>(r).back(), made);
  EXPECT_EQ(MethodExtensionForTransform::GetAllChild<engine::RectTransform>(r).front(), nullptr);
  Make("plain", made.get());
  auto rectChild = MethodExtensionForTransform::AddChildRect(*made, "rect");
  EXPECT_EQ(MethodExtensionForTransform::GetAllChild(*made),
            (std::vector<Ref<engine::RectTransform>>{nullptr, rectChild}));

  MethodExtensionForTransform::DestoryAllChild(b->transform());
  // The children are gone at once, with no frame in between, and a second call on an object
  // without children is accepted.
  EXPECT_EQ(b->transform().childCount(), 0);
  MethodExtensionForTransform::DestoryAllChild(b->transform());
  // Picking from nothing differs by form: a parent without children throws, while an empty list
  // gives an empty handle.
  EXPECT_THROW(MethodExtensionForTransform::GetRandomChild(b->transform()), std::out_of_range);
  EXPECT_FALSE(MethodExtensionForTransform::GetRandomTran(std::vector<Transform*>{}));
}

TEST_F(ObjectTools, ClosestChildAndWorldOrientation) {
  Ref<GameObject> self = Make("self");
  Ref<GameObject> left = Make("left"), right = Make("right"), far = Make("far");
  left->transform().set_position({-1, 0, 0});
  right->transform().set_position({1, 0, 0});
  far->transform().set_position({0, 0, 5});
  // The null entry must be skipped. far, at distance 5, comes before the nearer ones, and right
  // and left are both at distance 1, so right wins only by its earlier place.
  std::vector<Ref<Transform>> list = {nullptr, &far->transform(), &right->transform(),
                                      &left->transform()};
  EXPECT_EQ(MethodExtensionForTransform::GetClosestChild(self->transform(), list).get(),
            &right->transform())
      << "the first of equally near entries";
  EXPECT_FALSE(MethodExtensionForTransform::GetClosestChild(
      self->transform(), std::vector<Transform*>{nullptr, nullptr}));

  // A new child keeps the world orientation, so under a turned parent it is turned back.
  Ref<GameObject> turned = Make("turned");
  turned->transform().set_localEulerAngles({0, 0, 90});
  turned->transform().set_position({4, 4, 0});
  auto child = MethodExtensionForTransform::AddChild(turned->transform(), "child");
  EXPECT_EQ(child->localPosition(), Vec3(0, 0, 0));
  // The local angle has become -90 to cancel the parent's 90. The local position is zero, so the
  // child sits at the parent's (4, 4).
  EXPECT_NEAR(child->eulerAngles().z, 0, 1e-3);

  // The 2D look-at turns +x toward the target, the long way round below.
  struct Case {
    Vec3 target;
    float z;
  };
  // The direction (1, -1) is -45 degrees, which the engine reports as 315.
  for (const Case& k : {Case{{1, 1, 0}, 45}, Case{{1, -1, 0}, 315}, Case{{-1, 0, 0}, 180}}) {
    Ref<GameObject> t = Make("target");
    t->transform().set_position(k.target);
    Transform2D::LookAt(self->transform(), t->transform());
    EXPECT_NEAR(self->transform().eulerAngles().z, k.z, 1e-3);
  }
}

TEST_F(ObjectTools, GetOrAddComponentForms) {
  Ref<GameObject> go = Make("go");
  auto c = go->AddComponent<Counter>();
  c->set_enabled(false);

  // Component form: enables only when asked.
  EXPECT_EQ(MethodExtensionForStage::GetOrAddComponent<Counter>(c), c);
  EXPECT_FALSE(c->enabled());
  MethodExtensionForStage::GetOrAddComponent<Counter>(c, false);
  EXPECT_FALSE(c->enabled());
  // Transform form: always enables.
  MethodExtensionForStage::GetOrAddComponent<Counter>(go->transform());
  EXPECT_TRUE(c->enabled());
  c->set_enabled(false);
  MethodExtensionForStage::GetOrAddComponent<Counter>(Ref<GameObject>(go));
  EXPECT_TRUE(c->enabled());

  // Adds once, and a rect transform replaces the plain transform.
  Ref<GameObject> other = Make("other");
  auto g1 = MethodExtensionForStage::GetOrAddComponent<engine::CanvasGroup>(other);
  // The second call goes through the transform and must return the group the first one added, not
  // a second one.
  auto g2 = MethodExtensionForStage::GetOrAddComponent<engine::CanvasGroup>(&other->transform());
  EXPECT_EQ(g1, g2);
  EXPECT_EQ(other->GetComponents<engine::CanvasGroup>().size(), 1u);
  auto rect = MethodExtensionForStage::GetOrAddComponent<engine::RectTransform>(other);
  // The transform is fetched again on purpose: adding the rect transform replaces the old one, so
  // an earlier pointer to it must not be kept.
  EXPECT_EQ(&other->transform(), rect.get());

  // Every receiver a component holds resolves to one form: handles, references and pointers of
  // rect transforms (transform form), of other components (component form) and objects.
  c->set_enabled(false);
  MethodExtensionForStage::GetOrAddComponent<Counter>(c.get());
  MethodExtensionForStage::GetOrAddComponent<Counter>(*c, false);
  EXPECT_FALSE(c->enabled());
  // This replaces go's plain transform too; the calls below use the new one as a handle, a
  // reference and a pointer.
  Ref<engine::RectTransform> goRect =
      MethodExtensionForStage::GetOrAddComponent<engine::RectTransform>(go);
  MethodExtensionForStage::GetOrAddComponent<Counter>(*goRect);
  EXPECT_TRUE(c->enabled());
  c->set_enabled(false);
  MethodExtensionForStage::GetOrAddComponent<Counter>(goRect);
  EXPECT_TRUE(c->enabled());
  MethodExtensionForStage::GetOrAddComponent<Counter>(goRect.get(), false);
  MethodExtensionForStage::GetOrAddComponent<Counter>(*go);

  // An empty object handle is logged with the registered type name and gives an empty result,
  // while an empty component handle throws.
  EXPECT_FALSE(MethodExtensionForStage::GetOrAddComponent<Counter>(Ref<GameObject>()));
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "__type:TestCounter"));
  EXPECT_THROW(MethodExtensionForStage::GetOrAddComponent<Counter>(Ref<Counter>()),
               engine::NullHandleError);

  MethodExtensionForStage::RemoveComponentTry<engine::CanvasGroup>(other);
  // The handle is empty straight after the removal, without a step. The repeated call below finds
  // no component to remove and is accepted.
  EXPECT_FALSE(g1);
  MethodExtensionForStage::RemoveComponentTry<engine::CanvasGroup>(other);

  // GetOrAdd returns the component already there. AddComponentWithName adds one regardless, hence
  // two in total, and an unknown name gives an empty handle.
  EXPECT_EQ(MethodExtensionForComponent::GetOrAddComponentWithName(*go, "TestCounter"), c);
  EXPECT_TRUE(MethodExtensionForComponent::AddComponentWithName(go->transform(), "TestCounter"));
  EXPECT_EQ(go->GetComponents<Counter>().size(), 2u);
  EXPECT_FALSE(MethodExtensionForComponent::AddComponentWithName(*go, "NoSuchThing"));

  std::vector<std::string> seen;
  Make("leaf", &Make("mid", &go->transform())->transform());
  Make("second", &go->transform());
  // Depth first, parent before children: leaf is visited before second, although second is one
  // level higher.
  MethodExtensionForStage::walk(*go, [&](GameObject& g) { seen.push_back(g.name()); });
  EXPECT_EQ(seen, (std::vector<std::string>{"go", "mid", "leaf", "second"}));
}

TEST_F(ObjectTools, ChangeListenerKeepsOneCodeListenerAndTheWiredOnes) {
  Ref<GameObject> wired = Make("wired");
  wired->SetActive(false);
  engine::Event<> e;
  // Stands for a call set up in scene data: it switches the wired object on when the event fires.
  e.AddPersistentCall({wired, nullptr, "SetActive", engine::Value(true)});
  std::vector<int> ran;
  // Each ChangeListener replaces the listener set before it, so of the three only the last runs.
  for (int i = 1; i <= 3; ++i)
    MethodExtensionForStageEvent::ChangeListener(e, [&ran, i] { ran.push_back(i); });
  e.Invoke();
  EXPECT_EQ(ran, std::vector<int>{3});
  EXPECT_TRUE(wired->activeSelf()) << "the call wired in data still runs";
}

TEST_F(ObjectTools, SortOrdersActiveDescendantsByName) {
  Ref<GameObject> root = Make("root");
  for (const char* n : {"b", "C", "a", "hidden"})
    Make(n, &root->transform());
  root->transform().Find("hidden")->gameObject().SetActive(false);
  auto sorter = root->AddComponent<SceneObjectSort>();
  auto order = [&] {
    std::vector<std::string> out;
    for (Transform* t : root->transform().children())
      out.push_back(t->gameObject().name());
    return out;
  };
  sorter->Sort();
  // Putting C after b shows that case is ignored; by character code the capital would come first.
  // The inactive child is not sorted and ends up in front.
  EXPECT_EQ(order(), (std::vector<std::string>{"hidden", "a", "b", "C"}));
  sorter->Sort2();
  // Sort2 gives the reverse order and leaves the inactive child at the end.
  EXPECT_EQ(order(), (std::vector<std::string>{"C", "b", "a", "hidden"}));
  EXPECT_TRUE(sorter->GetTransforms(nullptr).empty());
}

}  // namespace
