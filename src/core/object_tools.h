// Stateless helpers that nearly every component calls: objects from templates, null-safe
// activation and destruction, child finders, get-or-add of components and listener replacement.
// Receivers that may be none are taken as handles and checked; receivers that must be present
// are taken by reference. Results are handles; arrays of transforms may be given as vectors of
// plain pointers or of handles.
#pragma once

#include <concepts>
#include <exception>
#include <functional>
#include <ranges>
#include <string>
#include <typeinfo>
#include <vector>

#include "core/array_tools.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/rect_transform.h"
#include "platform/ui_events.h"

namespace game {

namespace detail {
// The plain pointer of a list element (a plain pointer or a handle).
template <class P>
auto RawOf(const P& p) {
  if constexpr (requires { p.get(); })
    return p.get();
  else
    return p;
}
template <class T>
std::string TypeNameOf() {
  const engine::TypeInfo* t = engine::TypeRegistry::Get().Of<T>();
  return t ? t->name : typeid(T).name();
}
template <class C>
concept ComponentType = std::derived_from<C, engine::Component>;
template <class V>
concept NotBool = !std::same_as<V, bool>;
}  // namespace detail

class SceneObjectTools {
 public:
  // A clone of the template under `parent` at local (0, 0, 0), scale 1, with the template's
  // local rotation, its name free of "(Clone)". The template must be present.
  static engine::Ref<engine::GameObject> CreateEntity(const engine::Ref<engine::GameObject>& prefab,
                                                      const engine::Ref<engine::Transform>& parent);
  // The same from the loadable template at `path`; none (with an information line) when there
  // is no such template.
  static engine::Ref<engine::GameObject> CreateEntity(const std::string& path,
                                                      const engine::Ref<engine::Transform>& parent);

  // Deferred destruction; nothing for none.
  static void Destroy(const engine::Ref<engine::GameObject>& go);
  // Destroys the component's object; nothing for none.
  static void Destroy(const engine::Ref<engine::Component>& go);
  // Destroys the object of every element at once, in order; elements must be present.
  template <detail::ComponentType C>
  static void Destroy(const std::vector<engine::Ref<C>>& goArray) {
    for (const auto& c : goArray)
      engine::DestroyImmediate(c->gameObject());
  }

  // Sets the own active flag only when it differs, so an object already in that state gets no
  // enable or disable notifications. Nothing for none.
  static void SetActive(const engine::Ref<engine::GameObject>& go, bool value);
  // The object of a transform or any other component.
  static void SetActive(const engine::Ref<engine::Component>& go, bool value);
  // Exactly the element at `index` ends active; an index outside the list deactivates all.
  static void SetActive(const std::vector<engine::Ref<engine::GameObject>>& goArray, int index);

  // Refused rather than converted: SetActive(object, 0) reads like the list form's index, and
  // SetActive(list, true) would quietly activate the element at 1.
  template <detail::NotBool V>
  static void SetActive(const engine::Ref<engine::GameObject>& go, V value) = delete;
  template <detail::NotBool V>
  static void SetActive(const engine::Ref<engine::Component>& go, V value) = delete;
  template <std::same_as<bool> B>
  static void SetActive(const std::vector<engine::Ref<engine::GameObject>>& goArray,
                        B index) = delete;
};

class MethodExtensionForStage {
 public:
  // On a component: the T on its object, added when missing; enabled only when `set_enable`.
  // On a transform (one argument): the same, and a T that can be enabled is always enabled.
  // The receiver must be present.
  template <class T, detail::ComponentType C>
  static engine::Ref<T> GetOrAddComponent(const engine::Ref<C>& child) {
    return GetOrAdd<T>(Present(child.get()), std::derived_from<C, engine::Transform>);
  }
  template <class T, detail::ComponentType C>
  static engine::Ref<T> GetOrAddComponent(C& child) {
    return GetOrAdd<T>(child.gameObject(), std::derived_from<C, engine::Transform>);
  }
  template <class T, detail::ComponentType C>
  static engine::Ref<T> GetOrAddComponent(C* child) {
    return GetOrAdd<T>(Present(child), std::derived_from<C, engine::Transform>);
  }
  template <class T, detail::ComponentType C>
  static engine::Ref<T> GetOrAddComponent(const engine::Ref<C>& child, bool set_enable) {
    return GetOrAdd<T>(Present(child.get()), set_enable);
  }
  template <class T, detail::ComponentType C>
  static engine::Ref<T> GetOrAddComponent(C& child, bool set_enable) {
    return GetOrAdd<T>(child.gameObject(), set_enable);
  }
  template <class T, detail::ComponentType C>
  static engine::Ref<T> GetOrAddComponent(C* child, bool set_enable) {
    return GetOrAdd<T>(Present(child), set_enable);
  }
  // On a scene object: always enables. A failure (a missing object) is logged as its text
  // followed by "__type:" and the name of T, and gives none.
  template <class T>
  static engine::Ref<T> GetOrAddComponent(const engine::Ref<engine::GameObject>& go) {
    try {
      if (!go) throw engine::NullHandleError();
      return GetOrAdd<T>(go->transform().gameObject(), true);
    } catch (const std::exception& e) {
      engine::log::Error(std::string(e.what()) + "__type:" + detail::TypeNameOf<T>());
      return nullptr;
    }
  }

  // Destroys the object's T at once when it has one.
  template <class T>
  static void RemoveComponentTry(const engine::Ref<engine::GameObject>& go) {
    if (engine::Ref<T> c = go->GetComponent<T>()) engine::DestroyImmediate(*c);
  }

  // Depth-first, parent-first visit of the whole tree below `o`.
  static void walk(engine::GameObject& o, const std::function<void(engine::GameObject&)>& f);

 private:
  static engine::GameObject& Present(const engine::Component* c) {
    if (!c) throw engine::NullHandleError();
    return c->gameObject();
  }
  template <class T>
  static engine::Ref<T> GetOrAdd(engine::GameObject& go, bool enable) {
    engine::Ref<T> c = go.GetComponent<T>();
    if (!c) c = go.AddComponent<T>();
    if constexpr (std::derived_from<T, engine::Behaviour>)
      if (enable && c) c->set_enabled(true);
    return c;
  }
};

// Component classes by their registered name.
class MethodExtensionForComponent {
 public:
  // None (with an error line) for a name that names no component class.
  static engine::Ref<engine::Component> AddComponentWithName(engine::GameObject& go,
                                                             const std::string& componentName);
  static engine::Ref<engine::Component> AddComponentWithName(engine::Transform& tran,
                                                             const std::string& componentName);
  static engine::Ref<engine::Component> GetOrAddComponentWithName(engine::GameObject& go,
                                                                  const std::string& componentName);
  static engine::Ref<engine::Component> GetOrAddComponentWithName(engine::Transform& tran,
                                                                  const std::string& componentName);
};

class MethodExtensionForStageEvent {
 public:
  // Leaves exactly one listener added in code: the given action. Listeners wired in data stay.
  static void ChangeListener(engine::Event<>& unityEvent, std::function<void()> action);
};

class MethodExtensionForTransform {
 public:
  static engine::Ref<engine::Transform> GetRoot(engine::Transform& thisTran);
  // A new empty child at local (0, 0, 0), scale 1, keeping its world orientation.
  static engine::Ref<engine::Transform> AddChild(engine::Transform& thisTran,
                                                 const std::string& childName);
  static engine::Ref<engine::RectTransform> AddChildRect(engine::Transform& thisTran,
                                                         const std::string& childName);
  static engine::Ref<engine::Transform> FindOrAddChild(engine::Transform& thisTran,
                                                       const std::string& childName);
  static engine::Ref<engine::RectTransform> FindOrAddChildRect(engine::Transform& thisTran,
                                                               const std::string& childName);

  // Every descendant named exactly `childName`, depth-first, a match before its descendants.
  static std::vector<engine::Ref<engine::Transform>> FindChilds(engine::Transform& thisTran,
                                                                const std::string& childName);
  static void FindChilds(engine::Transform& parent, const std::string& childName,
                         std::vector<engine::Ref<engine::Transform>>& result);
  // Each name as written, then lower-cased; the first hit.
  static engine::Ref<engine::Transform> FindFuzzy(engine::Transform& thisTran,
                                                  const std::vector<std::string>& childNames);

  // The entry nearest to `thisTran` in world space; the first of equals; none without entries.
  template <std::ranges::range L>
  static engine::Ref<engine::Transform> GetClosestChild(engine::Transform& thisTran,
                                                        const L& childs) {
    engine::Transform* best = nullptr;
    float bestDist = 0;
    const engine::Vec3 self = thisTran.position();
    for (const auto& e : childs) {
      engine::Transform* t = detail::RawOf(e);
      if (!t) continue;
      float d = engine::Vec3::Distance(self, t->position());
      if (!best || d < bestDist) {
        best = t;
        bestDist = d;
      }
    }
    return best;
  }

  // The direct children in sibling order.
  static std::vector<engine::Ref<engine::Transform>> GetAllChild(const engine::Transform& tran);
  // The direct children's rect transforms, none where a child has a plain transform.
  static std::vector<engine::Ref<engine::RectTransform>> GetAllChild(
      const engine::RectTransform& tran);
  // Each direct child's T, none where it has none.
  template <class T>
  static std::vector<engine::Ref<T>> GetAllChild(const engine::Transform& tran) {
    std::vector<engine::Ref<T>> out;
    out.reserve(static_cast<std::size_t>(tran.childCount()));
    for (engine::Transform* c : tran.children())
      out.push_back(c->gameObject().GetComponent<T>());
    return out;
  }
  static std::vector<engine::Ref<engine::GameObject>> GetAllChildGO(const engine::Transform& tran);
  // A uniformly random direct child; the transform must have one.
  static engine::Ref<engine::Transform> GetRandomChild(engine::Transform& thisTran);
  // A uniformly random element; none for an empty list.
  template <std::ranges::range L>
  static engine::Ref<engine::Transform> GetRandomTran(const L& thisTran) {
    std::vector<engine::Transform*> items;
    for (const auto& e : thisTran)
      items.push_back(detail::RawOf(e));
    if (items.empty()) return nullptr;
    return ArrayTools::GetRandomItem(items);
  }

  // The first direct child whose lower-cased name starts with `startName` as given.
  static engine::Ref<engine::Transform> FindWithStartName(engine::Transform& transform,
                                                          const std::string& startName);
  // Every descendant whose lower-cased name starts with the lower-cased `startName`.
  static std::vector<engine::Ref<engine::Transform>> FindAllChildWithStartName(
      engine::Transform& transform, const std::string& startName);
  static void GetAllChildWithStartNameOneLayer(engine::Transform& parent,
                                               const std::string& lowerStart,
                                               std::vector<engine::Ref<engine::Transform>>& result);
  // Of those, the ones whose name as written ends with `endName`.
  static std::vector<engine::Ref<engine::Transform>> FindAllChildWith(engine::Transform& transform,
                                                                      const std::string& startName,
                                                                      const std::string& endName);
  // Destroys every child's object at once, last child first.
  static void DestoryAllChild(engine::Transform& thisTran);
};

class TransformTools {
 public:
  // Active by its own flag and not faded out (a canvas group's alpha above 0.3).
  static bool IsActiveTran(const engine::Transform& item);
  // The first element for which IsActiveTran holds; elements must be present.
  template <std::ranges::range L>
  static engine::Ref<engine::Transform> GetActiveTran(const L& tranArray) {
    for (const auto& e : tranArray) {
      engine::Transform* t = detail::RawOf(e);
      if (!t) throw engine::NullHandleError();
      if (IsActiveTran(*t)) return t;
    }
    return nullptr;
  }
  static engine::Ref<engine::Transform> GetActiveTran(const engine::Transform& parentTran);
  // The transforms of the present scene objects or components, in order.
  template <std::ranges::range L>
  static std::vector<engine::Ref<engine::Transform>> SceneObject2Tran(const L& goArray) {
    std::vector<engine::Ref<engine::Transform>> out;
    for (const auto& e : goArray)
      if (auto* p = detail::RawOf(e)) out.emplace_back(&p->transform());
    return out;
  }
  template <std::ranges::range L>
  static std::vector<engine::Ref<engine::GameObject>> Tran2SceneObject(const L& tranArray) {
    std::vector<engine::Ref<engine::GameObject>> out;
    for (const auto& e : tranArray)
      if (auto* p = detail::RawOf(e)) out.emplace_back(&p->gameObject());
    return out;
  }
};

// Global lookups by name with fallbacks.
class SceneObjectSelecter {
 public:
  static engine::Ref<engine::GameObject> Find(const std::string& name);
  // `name` + "_" + each suffix: all as written first, then all lower-cased.
  static engine::Ref<engine::GameObject> FindWithExpand(
      const std::string& name, const std::vector<std::string>& expandNames);
  static engine::Ref<engine::GameObject> FindButton(const std::string& name);
  static engine::Ref<engine::GameObject> FindTrigger(const std::string& name);
  static engine::Ref<engine::GameObject> FindDragItem(const std::string& name);
};

class TransformSelecter {
 public:
  static engine::Ref<engine::Transform> FindChild(engine::Transform& parent,
                                                  const std::string& name);
  static engine::Ref<engine::Transform> FindWithExpand(engine::Transform& parent,
                                                       const std::vector<std::string>& expandNames);
};

class Transform2D {
 public:
  // Turns `tran` about z so that its +x axis points at the target.
  static void LookAt(engine::Transform& tran, const engine::Transform& lookAtTarget);
};

// Editor-side ordering of the active descendants of its object by name.
class SceneObjectSort : public engine::Behaviour {
 public:
  // Ascending names, each moved behind its siblings.
  void Sort();
  // Each moved in ascending order to the front: descending names in front.
  void Sort2();
  std::vector<engine::Ref<engine::Transform>> GetTransforms(
      const engine::Ref<engine::GameObject>& parent);
};

// Lower-cased ASCII letters; other characters as they are.
std::string LowerName(std::string s);

}  // namespace game
