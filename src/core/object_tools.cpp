/*
 * Creates, finds, toggles, orders and destroys scene objects for callers that hold handles or
 * references to them. No state is kept between calls; each function works on the live hierarchy it
 * is given or on a global lookup by name. Larger helpers are built from smaller ones: creation by
 * path ends in the prefab overload, and the rect variants run the plain child helpers and then get
 * or add a RectTransform. Name fallbacks usually lower-case the requested name only, while the
 * prefix searches lower-case the scene names. The last statement registers the sorting component
 * and its two methods under string names.
 */
#include "core/object_tools.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "platform/text.h"
#include "platform/ui_widgets.h"

namespace game {

namespace {
constexpr const char* kNoPrefab = "不存在的prefab";
constexpr const char* kCloneMark = "(Clone)";

}  // namespace

std::string LowerName(std::string s) {
  return engine::text::AsciiLower(s);
}

// ---- SceneObjectTools ----

engine::Ref<engine::GameObject> SceneObjectTools::CreateEntity(
    const engine::Ref<engine::GameObject>& prefab, const engine::Ref<engine::Transform>& parent) {
  engine::Ref<engine::GameObject> go = engine::Instantiate(*prefab, parent.get(), false);
  if (!go) return nullptr;
  engine::Transform& t = go->transform();
  t.set_localScale({1, 1, 1});
  t.set_localPosition({0, 0, 0});
  std::string name = go->name();
  const std::string mark = kCloneMark;
  std::size_t at = 0;
  // The search restarts at the front after each erase, so repeated marks go too:
  // "Door(Clone)(Clone)" becomes "Door". Each pass shortens the name, so the loop ends.
  while ((at = name.find(mark)) != std::string::npos)
    name.erase(at, mark.size());
  go->set_name(name);
  return go;
}

engine::Ref<engine::GameObject> SceneObjectTools::CreateEntity(
    const std::string& path, const engine::Ref<engine::Transform>& parent) {
  engine::Ref<engine::GameObject> prefab = engine::LoadTemplate(path);
  // Must return before the other overload is called, because that one dereferences the prefab
  // without a check.
  if (!prefab) {
    engine::log::Info(kNoPrefab);
    return nullptr;
  }
  return CreateEntity(prefab, parent);
}

void SceneObjectTools::Destroy(const engine::Ref<engine::GameObject>& go) {
  if (go) engine::Destroy(*go);
}

void SceneObjectTools::Destroy(const engine::Ref<engine::Component>& go) {
  if (go) engine::Destroy(go->gameObject());
}

void SceneObjectTools::SetActive(const engine::Ref<engine::GameObject>& go, bool value) {
  // The comparison uses the object's own flag, not the state of its parents, so an object under an
  // inactive parent still has its flag changed.
  if (go && go->activeSelf() != value) go->SetActive(value);
}

void SceneObjectTools::SetActive(const engine::Ref<engine::Component>& go, bool value) {
  if (go) SetActive(engine::Ref<engine::GameObject>(&go->gameObject()), value);
}

void SceneObjectTools::SetActive(const std::vector<engine::Ref<engine::GameObject>>& goArray,
                                 int index) {
  // Changes happen in list order. Switching from element 2 to element 0 activates 0 before 2 is
  // deactivated, so both are active for a moment. An empty handle is skipped by the called
  // overload.
  for (int i = 0; i < static_cast<int>(goArray.size()); ++i)
    SetActive(goArray[static_cast<std::size_t>(i)], i == index);
}

// ---- MethodExtensionForStage ----

void MethodExtensionForStage::walk(engine::GameObject& o,
                                   const std::function<void(engine::GameObject&)>& f) {
  // f runs before the child count is read, so children it adds to o are visited as well. The count
  // is then fixed: f must not remove or reorder the siblings of the object it is visiting, or the
  // index would skip some.
  f(o);
  const int count = o.transform().childCount();
  for (int i = 0; i < count; ++i)
    if (engine::Transform* c = o.transform().GetChild(i)) walk(c->gameObject(), f);
}

// ---- MethodExtensionForComponent ----

engine::Ref<engine::Component> MethodExtensionForComponent::AddComponentWithName(
    engine::GameObject& go, const std::string& componentName) {
  return go.AddComponent(componentName);
}

engine::Ref<engine::Component> MethodExtensionForComponent::AddComponentWithName(
    engine::Transform& tran, const std::string& componentName) {
  return AddComponentWithName(tran.gameObject(), componentName);
}

engine::Ref<engine::Component> MethodExtensionForComponent::GetOrAddComponentWithName(
    engine::GameObject& go, const std::string& componentName) {
  // An existing component is returned as it is. Nothing is enabled here, unlike in
  // MethodExtensionForStage::GetOrAddComponent on a scene object.
  if (engine::Ref<engine::Component> c = go.GetComponent(componentName)) return c;
  return AddComponentWithName(go, componentName);
}

engine::Ref<engine::Component> MethodExtensionForComponent::GetOrAddComponentWithName(
    engine::Transform& tran, const std::string& componentName) {
  return GetOrAddComponentWithName(tran.gameObject(), componentName);
}

// ---- MethodExtensionForStageEvent ----

void MethodExtensionForStageEvent::ChangeListener(engine::Event<>& unityEvent,
                                                  std::function<void()> action) {
  // Clearing must come first; in the other order the new action would be removed too.
  unityEvent.RemoveAllListeners();
  unityEvent.AddListener(std::move(action));
}

// ---- MethodExtensionForTransform ----

engine::Ref<engine::Transform> MethodExtensionForTransform::GetRoot(engine::Transform& thisTran) {
  return &thisTran.root();
}

engine::Ref<engine::Transform> MethodExtensionForTransform::AddChild(engine::Transform& thisTran,
                                                                     const std::string& childName) {
  engine::Ref<engine::GameObject> go = engine::GameObject::Create(childName);
  engine::Transform& t = go->transform();
  // Parenting comes before the local values because keeping the world pose recalculates them.
  // Rotation is not reset afterwards, so under a parent turned 90 degrees about z the child holds
  // a local turn of -90.
  t.SetParent(&thisTran, true);
  t.set_localScale({1, 1, 1});
  t.set_localPosition({0, 0, 0});
  return &t;
}

engine::Ref<engine::RectTransform> MethodExtensionForTransform::AddChildRect(
    engine::Transform& thisTran, const std::string& childName) {
  engine::Ref<engine::Transform> t = AddChild(thisTran, childName);
  // Wrapping the object in a handle picks the scene-object overload, which logs a standard
  // exception and gives none instead of passing it on.
  return MethodExtensionForStage::GetOrAddComponent<engine::RectTransform>(
      engine::Ref<engine::GameObject>(&t->gameObject()));
}

engine::Ref<engine::Transform> MethodExtensionForTransform::FindOrAddChild(
    engine::Transform& thisTran, const std::string& childName) {
  // Only the name as written is tried, without the lower-case fallback of
  // TransformSelecter::FindChild.
  if (engine::Transform* t = thisTran.Find(childName)) return t;
  return AddChild(thisTran, childName);
}

engine::Ref<engine::RectTransform> MethodExtensionForTransform::FindOrAddChildRect(
    engine::Transform& thisTran, const std::string& childName) {
  engine::Ref<engine::Transform> t = FindOrAddChild(thisTran, childName);
  // The handle to a transform picks the component overload, which catches nothing, so a failure
  // here reaches the caller, unlike in AddChildRect.
  return MethodExtensionForStage::GetOrAddComponent<engine::RectTransform>(t);
}

std::vector<engine::Ref<engine::Transform>> MethodExtensionForTransform::FindChilds(
    engine::Transform& thisTran, const std::string& childName) {
  std::vector<engine::Ref<engine::Transform>> result;
  FindChilds(thisTran, childName, result);
  return result;
}

void MethodExtensionForTransform::FindChilds(engine::Transform& parent,
                                             const std::string& childName,
                                             std::vector<engine::Ref<engine::Transform>>& result) {
  // Iterates over a copy of the child list. Matches are appended and result is never cleared,
  // which lets the whole recursion share one vector; the starting transform itself is not tested.
  for (engine::Transform* c : std::vector<engine::Transform*>(parent.children())) {
    if (c->gameObject().name() == childName) result.emplace_back(c);
    FindChilds(*c, childName, result);
  }
}

engine::Ref<engine::Transform> MethodExtensionForTransform::FindFuzzy(
    engine::Transform& thisTran, const std::vector<std::string>& childNames) {
  // Both spellings of a name are tried before the next name: {"Icon", "Image"} is looked up as
  // Icon, icon, Image, image.
  for (const std::string& n : childNames) {
    if (engine::Transform* t = thisTran.Find(n)) return t;
    if (engine::Transform* t = thisTran.Find(LowerName(n))) return t;
  }
  return nullptr;
}

std::vector<engine::Ref<engine::Transform>> MethodExtensionForTransform::GetAllChild(
    const engine::Transform& tran) {
  // The explicit type argument selects the template. A plain GetAllChild(tran) would choose this
  // overload again and recurse without end.
  return GetAllChild<engine::Transform>(tran);
}

std::vector<engine::Ref<engine::RectTransform>> MethodExtensionForTransform::GetAllChild(
    const engine::RectTransform& tran) {
  // The result has one entry per child, empty handles included, so its indexes match the sibling
  // positions.
  return GetAllChild<engine::RectTransform>(tran);
}

std::vector<engine::Ref<engine::GameObject>> MethodExtensionForTransform::GetAllChildGO(
    const engine::Transform& tran) {
  std::vector<engine::Ref<engine::GameObject>> out;
  for (engine::Transform* c : tran.children())
    out.emplace_back(&c->gameObject());
  return out;
}

engine::Ref<engine::Transform> MethodExtensionForTransform::GetRandomChild(
    engine::Transform& thisTran) {
  // Indexing an empty list is undefined here, where the original raised: keep it an error.
  if (thisTran.childCount() == 0)
    throw std::out_of_range("GetRandomChild: " + thisTran.gameObject().name() + " has no child");
  return ArrayTools::GetRandomItem(GetAllChild(thisTran));
}

engine::Ref<engine::Transform> MethodExtensionForTransform::FindWithStartName(
    engine::Transform& transform, const std::string& startName) {
  // Only the child's name is lower-cased, so startName must already be lower case: "btn" matches
  // "Btn_Ok", "Btn" matches nothing. An empty startName matches the first child.
  for (engine::Transform* c : transform.children())
    if (LowerName(c->gameObject().name()).starts_with(startName)) return c;
  return nullptr;
}

std::vector<engine::Ref<engine::Transform>> MethodExtensionForTransform::FindAllChildWithStartName(
    engine::Transform& transform, const std::string& startName) {
  std::vector<engine::Ref<engine::Transform>> result;
  // The prefix is lowered once here, since the recursive step compares against it exactly as
  // received.
  GetAllChildWithStartNameOneLayer(transform, LowerName(startName), result);
  return result;
}

void MethodExtensionForTransform::GetAllChildWithStartNameOneLayer(
    engine::Transform& parent, const std::string& lowerStart,
    std::vector<engine::Ref<engine::Transform>>& result) {
  // Descends through all levels, not just the direct children, and adds a match before its
  // descendants.
  for (engine::Transform* c : std::vector<engine::Transform*>(parent.children())) {
    if (LowerName(c->gameObject().name()).starts_with(lowerStart)) result.emplace_back(c);
    GetAllChildWithStartNameOneLayer(*c, lowerStart, result);
  }
}

std::vector<engine::Ref<engine::Transform>> MethodExtensionForTransform::FindAllChildWith(
    engine::Transform& transform, const std::string& startName, const std::string& endName) {
  std::vector<engine::Ref<engine::Transform>> out;
  // The prefix ignores case but the suffix does not: ("item", "_On") accepts "Item_3_On" and
  // rejects "item_3_on".
  for (auto& t : FindAllChildWithStartName(transform, startName))
    if (t->gameObject().name().ends_with(endName)) out.push_back(t);
  return out;
}

void MethodExtensionForTransform::DestoryAllChild(engine::Transform& thisTran) {
  // Immediate destruction shrinks the child list at once, so the index runs downwards. Counting
  // up, destroying child 0 would move child 1 into its place and the loop would pass over it.
  for (int i = thisTran.childCount() - 1; i >= 0; --i)
    if (engine::Transform* c = thisTran.GetChild(i)) engine::DestroyImmediate(c->gameObject());
}

// ---- TransformTools ----

bool TransformTools::IsActiveTran(const engine::Transform& item) {
  const engine::GameObject& go = item.gameObject();
  // Only the item's own flag counts; an inactive parent does not make it inactive here.
  if (!go.activeSelf()) return false;
  engine::Ref<engine::CanvasGroup> g = go.GetComponent<engine::CanvasGroup>();
  // Without a CanvasGroup the item counts as visible. The bound is strict, so an alpha of exactly
  // 0.3f is inactive, and groups on parents are not consulted.
  return !g || g->alpha() > 0.3f;
}

engine::Ref<engine::Transform> TransformTools::GetActiveTran(const engine::Transform& parentTran) {
  return GetActiveTran(parentTran.children());
}

// ---- SceneObjectSelecter ----

engine::Ref<engine::GameObject> SceneObjectSelecter::Find(const std::string& name) {
  // Two spellings are tried, as given and fully lower-cased: "OkBtn" then "okbtn", never a mixed
  // form such as "okBtn".
  if (auto go = engine::Find(name)) return go;
  return engine::Find(LowerName(name));
}

engine::Ref<engine::GameObject> SceneObjectSelecter::FindWithExpand(
    const std::string& name, const std::vector<std::string>& expandNames) {
  std::vector<std::string> suffixes = expandNames;
  // Reads expandNames while appending to the copy, as growing the vector being iterated would
  // invalidate the loop. FindButton("Ok") thus tries Ok_Button, Ok_Btn, Ok_button, Ok_btn. The
  // name part is never lower-cased, and with no suffixes the bare name is not tried.
  for (const std::string& s : expandNames)
    suffixes.push_back(LowerName(s));
  for (const std::string& s : suffixes)
    if (auto go = engine::Find(name + "_" + s)) return go;
  return nullptr;
}

engine::Ref<engine::GameObject> SceneObjectSelecter::FindButton(const std::string& name) {
  return FindWithExpand(name, {"Button", "Btn"});
}

engine::Ref<engine::GameObject> SceneObjectSelecter::FindTrigger(const std::string& name) {
  return FindWithExpand(name, {"Trigger", "TriggerActivation"});
}

engine::Ref<engine::GameObject> SceneObjectSelecter::FindDragItem(const std::string& name) {
  return FindWithExpand(name, {"DragItem", "Drag"});
}

// ---- TransformSelecter ----

engine::Ref<engine::Transform> TransformSelecter::FindChild(engine::Transform& parent,
                                                            const std::string& name) {
  if (engine::Transform* t = parent.Find(name)) return t;
  return parent.Find(LowerName(name));
}

engine::Ref<engine::Transform> TransformSelecter::FindWithExpand(
    engine::Transform& parent, const std::vector<std::string>& expandNames) {
  // The entries are whole child names, not suffixes, and FindChild tries both spellings of one
  // before the next is considered.
  for (const std::string& n : expandNames)
    if (auto t = FindChild(parent, n)) return t;
  return nullptr;
}

// ---- Transform2D ----

void Transform2D::LookAt(engine::Transform& tran, const engine::Transform& lookAtTarget) {
  engine::Vec3 from = tran.position(), to = lookAtTarget.position();
  engine::Vec2 dir = engine::Vec2(to.x - from.x, to.y - from.y).Normalized();
  float a = engine::Vec2::Angle(dir, {1, 0});
  // The angle to +x is unsigned, from 0 to 180, so a target below must be mirrored. A target
  // straight up gives 90; one straight down also measures 90 and becomes 360 - 90 = 270.
  if (from.y > to.y) a = 360 - a;
  // Replaces the whole rotation, so any earlier tilt about x or y is lost.
  tran.set_rotation(engine::Quat::Euler(0, 0, a));
}

// ---- SceneObjectSort ----

std::vector<engine::Ref<engine::Transform>> SceneObjectSort::GetTransforms(
    const engine::Ref<engine::GameObject>& parent) {
  if (!parent) return {};
  std::vector<engine::Ref<engine::Transform>> list =
      parent->GetComponentsInChildren<engine::Transform>(false);
  engine::Transform* self = &parent->transform();
  // The query also returns the parent's own transform; left in, Sort and Sort2 would move the
  // parent among its own siblings.
  std::erase_if(list, [self](const auto& t) { return t.get() == self; });
  // A stable sort keeps equal names in the order the query returned them.
  std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
    return ArrayTools::Compare(a->gameObject().name(), b->gameObject().name()) < 0;
  });
  return list;
}

// The list covers all depths, but each move affects only that transform's siblings, so every level
// is sorted on its own. Children c, a, b become c, b, a, then c, a, b, then a, b, c. Inactive
// siblings are not in the list and end up in front.
void SceneObjectSort::Sort() {
  for (auto& t : GetTransforms(&gameObject()))
    if (t) t->SetAsLastSibling();
}

// Children c, a, b become a, c, b, then b, a, c, then c, b, a. Equal names end in reverse of their
// listed order, and inactive siblings fall behind the sorted ones.
void SceneObjectSort::Sort2() {
  for (auto& t : GetTransforms(&gameObject()))
    if (t) t->SetAsFirstSibling();
}

// The variable exists for its initialiser, which performs the registration during static
// initialisation.
static const auto kRegSceneObjectSort =
    engine::Register<SceneObjectSort, engine::Behaviour>("SceneObjectSort")
        .Method("Sort", &SceneObjectSort::Sort)
        .Method("Sort2", &SceneObjectSort::Sort2);

}  // namespace game
