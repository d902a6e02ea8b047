// Scene objects, components, behaviours and transforms.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/handle.h"
#include "platform/math.h"
#include "platform/registry.h"
#include "platform/slot_list.h"
#include "platform/value.h"

namespace engine {

class Engine;
class GameObject;
class Transform;
class Scene;
class RoutineHandle;
class Routine;

enum class SendOptions { DontRequireReceiver, RequireReceiver };

// Counts changes of poses, of the hierarchy, of activation and of components, so that caches of
// derived geometry (UI hit testing) can tell cheaply when to rebuild. The structure revision
// counts every change except those of poses and rectangles, which only move what is already
// there. Both only ever grow.
namespace detail {
inline std::uint64_t sceneRevision = 1;
inline std::uint64_t structureRevision = 1;
inline std::uint64_t tagRevision = 1;  // changes of object tags, which the revisions leave out
inline std::uint64_t watchedPoseRevision = 1;
}  // namespace detail
// Grows whenever the world pose of a transform marked with WatchPosition may have changed
// since its position was last read, so that a cache of watched positions can tell when it is
// stale without looking at the transforms.
inline std::uint64_t WatchedPoseRevision() {
  return detail::watchedPoseRevision;
}
inline std::uint64_t SceneRevision() {
  return detail::sceneRevision;
}
inline std::uint64_t StructureRevision() {
  return detail::structureRevision;
}
inline void MarkSceneChanged() {
  ++detail::sceneRevision;
  ++detail::structureRevision;
}
inline void MarkPoseChanged() {
  ++detail::sceneRevision;
}

// A pointer worked out from the scenes' structure (an object's transform, a handle's live
// target), kept while the structure revision stands and the key it was found for is the same:
// objects die, and transforms are replaced, only with a structure change. A copy starts empty.
template <class T>
class StructureCached {
 public:
  StructureCached() = default;
  StructureCached(const StructureCached&) {}
  StructureCached& operator=(const StructureCached&) { return *this; }
  template <class Find>
  T* Get(const void* key, Find find) {
    if (revision_ != detail::structureRevision || key_ != key) {
      value_ = find();
      key_ = key;
      revision_ = detail::structureRevision;
    }
    return value_;
  }

 private:
  T* value_ = nullptr;
  const void* key_ = nullptr;
  std::uint64_t revision_ = 0;  // the revisions start at 1
};

class Component : public Tracked {
 public:
  Component() = default;
  Component(const Component& o) : Tracked(o) {}  // a copy belongs to no object yet
  Component& operator=(const Component&) = delete;
  ~Component() override = default;

  // Components come from size-class pools, so behaviours made one after another sit side by
  // side in memory and the per-frame update walks them without cache misses.
  static void* operator new(std::size_t size);
  static void operator delete(void* p, std::size_t size) noexcept;

  GameObject& gameObject() const;
  Transform& transform() const;
  const std::string& name() const;
  const TypeInfo* type() const;

  template <class T>
  Ref<T> GetComponent() const;
  template <class T>
  Ref<T> GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  Ref<T> GetComponentInParent(bool includeInactive = false) const;
  template <class T>
  std::vector<Ref<T>> GetComponentsInChildren(bool includeInactive = false) const;

  bool SendMessage(std::string_view method, const Value& arg = {},
                   SendOptions opt = SendOptions::DontRequireReceiver) const;

 private:
  friend class GameObject;
  friend class Engine;
  GameObject* owner_ = nullptr;
};

// A component with an enabled flag and lifecycle calls.
class Behaviour : public Component {
 public:
  Behaviour() = default;
  Behaviour(const Behaviour& o) : Component(o), enabled_(o.enabled_) {}

  bool enabled() const { return enabled_; }
  void set_enabled(bool on);
  bool isActiveAndEnabled() const;

  // Delayed by-name calls of this behaviour's own registered methods, on game time. They run
  // even while the behaviour is disabled and die with it.
  void Invoke(std::string_view method, double seconds);
  void InvokeRepeating(std::string_view method, double seconds, double rate);
  void CancelInvoke();
  void CancelInvoke(std::string_view method);
  bool IsInvoking() const;
  bool IsInvoking(std::string_view method) const;

  // Routines run synchronously to their first wait; they stop when stopped, when the object is
  // deactivated and when it is destroyed (not when the behaviour is only disabled).
  RoutineHandle StartRoutine(Routine r);
  void StopRoutine(const RoutineHandle& h);
  void StopAllRoutines();

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The base versions mark the behaviour so the engine stops calling them every frame.
  virtual void Update();
  virtual void LateUpdate();
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class Engine;
  bool enabled_ = true;
  // Engine state, never copied.
  bool awake_ = false;
  bool started_ = false;
  bool enabledState_ = false;  // OnEnable delivered and not yet undone
  bool startQueued_ = false;
  std::ptrdiff_t updateSlot_ = -1;
  std::ptrdiff_t lateSlot_ = -1;
};

class Transform : public Component {
 public:
  Transform() = default;
  Transform(const Transform& o)
      : Component(o),
        localPosition_(o.localPosition_),
        localRotation_(o.localRotation_),
        localScale_(o.localScale_) {}

  // Local values are relative to the parent.
  virtual Vec3 localPosition() const { return localPosition_; }
  virtual void set_localPosition(Vec3 p) {
    localPosition_ = p;
    PoseChanged();
  }
  Quat localRotation() const { return localRotation_; }
  void set_localRotation(Quat q) {
    localRotation_ = q.Normalized();
    PoseChanged();
  }
  Vec3 localEulerAngles() const { return localRotation_.ToEuler(); }
  void set_localEulerAngles(Vec3 e) {
    localRotation_ = Quat::Euler(e);
    PoseChanged();
  }
  Vec3 localScale() const { return localScale_; }
  void set_localScale(Vec3 s) {
    localScale_ = s;
    PoseChanged();
  }

  Vec3 position() const { return Stale(kPosition) ? ComputePosition() : worldPosition_; }
  void set_position(Vec3 p);
  Quat rotation() const { return Stale(kRotation) ? ComputeRotation() : worldRotation_; }
  void set_rotation(Quat q);
  Vec3 eulerAngles() const { return rotation().ToEuler(); }
  void set_eulerAngles(Vec3 e) { set_rotation(Quat::Euler(e)); }
  Vec3 lossyScale() const;

  Mat4 localToWorldMatrix() const { return World(); }
  Mat4 worldToLocalMatrix() const { return WorldInverse(); }
  Vec3 TransformPoint(Vec3 p) const { return localToWorldMatrix().MultiplyPoint(p); }
  Vec3 InverseTransformPoint(Vec3 p) const { return worldToLocalMatrix().MultiplyPoint(p); }
  Vec3 TransformDirection(Vec3 d) const { return rotation() * d; }
  Vec3 InverseTransformDirection(Vec3 d) const { return rotation().Inverse() * d; }
  Vec3 up() const { return rotation() * Vec3{0, 1, 0}; }
  Vec3 right() const { return rotation() * Vec3{1, 0, 0}; }
  void Translate(Vec3 d) { set_position(position() + d); }
  // Leaves the pose exactly as set_position(world) and then set_localPosition of the resulting
  // local position with z made 0 and `offset` added (when given) would, as a single change, and
  // keeps the new world position: a held item follows the pointer this way every frame and its
  // position is read right after.
  virtual void PlaceOnParentPlane(Vec3 world, const std::optional<Vec3>& offset);
  void Rotate(Vec3 eulerDelta) { set_localRotation(localRotation_ * Quat::Euler(eulerDelta)); }

  // Hierarchy.
  Transform* parent() const { return parent_; }
  void SetParent(Transform* p, bool worldPositionStays = true);
  Transform& root();
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int i) const;
  const std::vector<Transform*>& children() const { return children_.items(); }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int i);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  bool IsChildOf(const Transform& p) const;
  // Direct child by name, or a "a/b/c" path below this transform; inactive ones included.
  Transform* Find(std::string_view path) const;
  void DetachChildren();

  // Counts changes of this transform's own pose, rectangle or parent (not of its ancestors'), so
  // that a cache holding values derived along a chain of transforms can tell which links moved.
  std::uint32_t poseStamp() const { return poseStamp_; }
  // Marks this transform as one whose position is kept in a cache: from now on anything that
  // can change its world pose also raises WatchedPoseRevision. The mark is never taken off.
  void WatchPosition() const { watched_ = true; }

 protected:
  // Rect transforms refresh derived values when their parent changes.
  virtual void OnParentChanged() {}
  // The local position of a world point, worked out as set_position does.
  Vec3 LocalPointOf(Vec3 world) const {
    return parent_ ? parent_->WorldInverse().MultiplyPoint(world) : world;
  }
  // Stores the world position of the local position `local`, which must be this transform's.
  void KeepPosition(Vec3 local) const {
    worldPosition_ = parent_ ? parent_->World().MultiplyPoint(local) : local;
    Refreshed(kPosition);
  }

  // Derived values are kept until this transform or one of its ancestors changes. A value is
  // only ever computed from fresh values of its parent, so a transform whose world matrix,
  // rotation and scale are all stale has no fresh value below it except rectangles, which do
  // not depend on anything at or above a plain transform: marking can stop there.
  enum Derived : std::uint8_t {
    kWorld = 1,
    kInverse = 2,
    kPosition = 4,
    kRotation = 8,
    kScale = 16,
    kRect = 32,
    kAllDerived = 63
  };
  // Records a change of this transform's own values: everything derived below it is stale.
  void PoseChanged() {
    ++poseStamp_;
    Invalidate();
    MarkPoseChanged();
  }
  void Invalidate() {
    if (stale_ == kAllDerived) return;
    // A leaf nobody watches has nothing to pass on: held items move this way every frame.
    if (!watched_ && children_.empty()) {
      stale_ = kAllDerived;
      return;
    }
    InvalidateBelow();
  }
  bool Stale(Derived d) const { return (stale_ & d) != 0; }
  void Refreshed(Derived d) const { stale_ = static_cast<std::uint8_t>(stale_ & ~d); }

 private:
  friend class GameObject;
  friend class Engine;
  friend class RectTransform;
  void InvalidateBelow();
  const Mat4& World() const { return Stale(kWorld) ? ComputeWorld() : world_; }
  const Mat4& WorldInverse() const { return Stale(kInverse) ? ComputeInverse() : worldInverse_; }
  const Mat4& ComputeInverse() const;
  const Mat4& ComputeWorld() const;
  Vec3 ComputePosition() const;
  Quat ComputeRotation() const;
  // What is read most sits next to the component's own fields, on one cache line with them.
  mutable std::uint8_t stale_ = kAllDerived;
  bool isRect_ = false;  // set by rect transforms, whose children lay out in their rectangle
  mutable bool watched_ = false;
  std::uint32_t poseStamp_ = 0;
  mutable Vec3 worldPosition_{};
  // Then what a change of pose reads (whether there is anything below to mark), so that a held
  // item's move touches few cache lines.
  Transform* parent_ = nullptr;
  std::size_t siblingSlot_ = 0;
  SlotList<Transform, &Transform::siblingSlot_> children_;
  Vec3 localPosition_{};
  Quat localRotation_{};
  Vec3 localScale_{1, 1, 1};
  mutable Vec3 lossyScale_{1, 1, 1};
  mutable Quat worldRotation_{};
  mutable Mat4 world_;
  mutable Mat4 worldInverse_;
};

class GameObject : public Tracked {
 public:
  // A new active object at the root of the active scene.
  static Ref<GameObject> Create(std::string name = "New Game Object");
  // A new object under `parent` (keeps local zero pose), in the parent's scene.
  static Ref<GameObject> Create(std::string name, Transform* parent);

  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void set_name(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  void set_tag(std::string t) {
    tag_ = std::move(t);
    ++detail::tagRevision;
  }
  bool CompareTag(std::string_view t) const { return tag_ == t; }
  int layer() const { return layer_; }
  void set_layer(int l) { layer_ = l; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool on);

  Transform& transform() const { return *transform_; }
  Scene* scene() const { return scene_; }
  // Objects of loaded templates live outside every scene and get no lifecycle calls.
  bool isTemplate() const;

  template <class T>
  Ref<T> GetComponent() const;
  template <class T>
  std::vector<Ref<T>> GetComponents() const;
  template <class T>
  Ref<T> GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<Ref<T>> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  Ref<T> GetComponentInParent(bool includeInactive = false) const;
  Ref<Component> GetComponent(std::string_view typeName) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Adds a component: on an active object Awake and OnEnable run inside this call and Start
  // before its first Update. Adding a Transform subtype replaces the plain transform.
  template <class T>
  Ref<T> AddComponent();
  Ref<Component> AddComponent(std::string_view typeName);

  bool SendMessage(std::string_view method, const Value& arg = {},
                   SendOptions opt = SendOptions::DontRequireReceiver);
  bool SendMessageUpwards(std::string_view method, const Value& arg = {},
                          SendOptions opt = SendOptions::DontRequireReceiver);
  bool BroadcastMessage(std::string_view method, const Value& arg = {},
                        SendOptions opt = SendOptions::DontRequireReceiver);

 private:
  friend class Engine;
  friend class Transform;
  friend class Scene;
  GameObject() = default;
  Ref<Component> Attach(std::unique_ptr<Component> c);
  void ReplaceTransform(std::unique_ptr<Transform> t);
  int DeliverMessage(std::string_view method, const Value& arg);

  // The flags and the transform first, on one cache line with the liveness handle.
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroyQueued_ = false;
  bool destroying_ = false;
  int layer_ = 0;
  Transform* transform_ = nullptr;
  Scene* scene_ = nullptr;
  std::string name_;
  std::string tag_ = "Untagged";
  std::vector<std::unique_ptr<Component>> components_;
  std::size_t slot_ = 0;
  std::size_t rootSlot_ = 0;
};

// ---- Template definitions -------------------------------------------------------------------

inline GameObject& Component::gameObject() const {
  if (!owner_) ThrowNullHandle();
  return *owner_;
}
inline Transform& Component::transform() const {
  return gameObject().transform();
}
inline const std::string& Component::name() const {
  return gameObject().name();
}

template <class T>
Ref<T> GameObject::GetComponent() const {
  for (const auto& c : components_)
    if (c->alive())
      if (auto* t = dynamic_cast<T*>(c.get())) return Ref<T>(t);
  return nullptr;
}

template <class T>
std::vector<Ref<T>> GameObject::GetComponents() const {
  std::vector<Ref<T>> out;
  for (const auto& c : components_)
    if (c->alive())
      if (auto* t = dynamic_cast<T*>(c.get())) out.emplace_back(t);
  return out;
}

namespace detail {
template <class F>
bool WalkDepthFirst(const GameObject& go, bool includeInactive, const F& f) {
  if (!includeInactive && !go.activeInHierarchy()) return false;
  if (f(go)) return true;
  for (Transform* c : go.transform().children())
    if (WalkDepthFirst(c->gameObject(), includeInactive, f)) return true;
  return false;
}
}  // namespace detail

template <class T>
Ref<T> GameObject::GetComponentInChildren(bool includeInactive) const {
  Ref<T> found;
  detail::WalkDepthFirst(*this, includeInactive, [&](const GameObject& g) {
    found = g.GetComponent<T>();
    return static_cast<bool>(found);
  });
  return found;
}

template <class T>
std::vector<Ref<T>> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<Ref<T>> out;
  detail::WalkDepthFirst(*this, includeInactive, [&](const GameObject& g) {
    for (auto& r : g.GetComponents<T>())
      out.push_back(r);
    return false;
  });
  return out;
}

template <class T>
Ref<T> GameObject::GetComponentInParent(bool includeInactive) const {
  for (const Transform* t = transform_; t; t = t->parent()) {
    const GameObject& g = t->gameObject();
    if (!includeInactive && !g.activeInHierarchy()) continue;
    if (auto r = g.GetComponent<T>()) return r;
  }
  return nullptr;
}

namespace detail {
// A type added by type may be registered only through a base; knowing how to make it lets a
// clone copy it as its own type.
template <class T>
void NoteFactory() {
  static const bool noted = [] {
    TypeRegistry::Get().AddFactory(
        typeid(T), [] { return std::unique_ptr<Component>(std::make_unique<T>()); });
    return true;
  }();
  (void)noted;
}
}  // namespace detail

template <class T>
Ref<T> GameObject::AddComponent() {
  detail::NoteFactory<T>();
  if constexpr (std::is_base_of_v<Transform, T>) {
    if (auto existing = GetComponent<T>()) return existing;
    auto t = std::make_unique<T>();
    T* raw = t.get();
    ReplaceTransform(std::move(t));
    return Ref<T>(raw);
  } else {
    return Attach(std::make_unique<T>()).template As<T>();
  }
}

template <class T>
Ref<T> Component::GetComponent() const {
  return gameObject().GetComponent<T>();
}
template <class T>
Ref<T> Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject().GetComponentInChildren<T>(includeInactive);
}
template <class T>
Ref<T> Component::GetComponentInParent(bool includeInactive) const {
  return gameObject().GetComponentInParent<T>(includeInactive);
}
template <class T>
std::vector<Ref<T>> Component::GetComponentsInChildren(bool includeInactive) const {
  return gameObject().GetComponentsInChildren<T>(includeInactive);
}

template <class T>
std::optional<T> Value::As() const {
  const Storage& s = v_;
  if constexpr (std::is_same_v<T, bool>) {
    if (auto* b = std::get_if<bool>(&s)) return *b;
    if (auto* i = std::get_if<int>(&s)) return *i != 0;
  } else if constexpr (std::is_arithmetic_v<T>) {
    if (auto* i = std::get_if<int>(&s)) return static_cast<T>(*i);
    if (auto* f = std::get_if<float>(&s)) return static_cast<T>(*f);
    if (auto* d = std::get_if<double>(&s)) return static_cast<T>(*d);
    if (auto* b = std::get_if<bool>(&s)) return static_cast<T>(*b ? 1 : 0);
  } else if constexpr (std::is_enum_v<T>) {
    if (auto* i = std::get_if<int>(&s)) return static_cast<T>(*i);
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (auto* str = std::get_if<std::string>(&s)) return *str;
  } else if constexpr (std::is_same_v<T, Vec2>) {
    if (auto* v = std::get_if<Vec2>(&s)) return *v;
    if (auto* v = std::get_if<Vec3>(&s)) return Vec2(*v);
  } else if constexpr (std::is_same_v<T, Vec3>) {
    if (auto* v = std::get_if<Vec3>(&s)) return *v;
    if (auto* v = std::get_if<Vec2>(&s)) return Vec3(*v);
  } else if constexpr (std::is_same_v<T, Color>) {
    if (auto* c = std::get_if<Color>(&s)) return *c;
  } else if constexpr (std::is_same_v<T, Value>) {
    return *this;
  } else if constexpr (std::is_same_v<T, Ref<GameObject>>) {
    if (auto* g = std::get_if<Ref<GameObject>>(&s)) return *g;
    if (auto* c = std::get_if<Ref<Component>>(&s))
      return *c ? Ref<GameObject>(&(*c)->gameObject()) : Ref<GameObject>();
    if (std::holds_alternative<std::monostate>(s)) return Ref<GameObject>();
  } else if constexpr (requires { typename T::element_type; }) {
    using E = std::remove_pointer_t<decltype(std::declval<T>().get())>;
    if (auto* c = std::get_if<Ref<Component>>(&s)) return c->template As<E>();
    if (auto* g = std::get_if<Ref<GameObject>>(&s))
      return *g ? (*g)->template GetComponent<E>() : T();
  }
  return std::nullopt;
}

// Handle codecs: files name their targets; clones redirect references into the cloned tree.
template <>
struct FieldCodec<Ref<GameObject>> {
  static std::string TypeName() { return "GameObject"; }
  static Json Save(const Ref<GameObject>& r) {
    return r ? Json{{"name", r->name()}} : Json(nullptr);
  }
  static void Load(Ref<GameObject>& r, const Json& j, LoadContext* ctx) {
    r = (ctx && !j.is_null()) ? Ref<GameObject>(ctx->ResolveObject(j)) : Ref<GameObject>();
  }
  static void Remap(Ref<GameObject>& r, const RefRemap& m) {
    if (Tracked* t = m.Find(r.raw())) r = Ref<GameObject>(static_cast<GameObject*>(t));
  }
};

template <class T>
requires std::is_base_of_v<Component, T>
struct FieldCodec<Ref<T>> {
  static std::string TypeName() {
    const TypeInfo* t = TypeRegistry::Get().Of<T>();
    return t ? t->name : "Component";
  }
  static Json Save(const Ref<T>& r) {
    return r ? Json{{"path", r->gameObject().name()}} : Json(nullptr);
  }
  static void Load(Ref<T>& r, const Json& j, LoadContext* ctx) {
    r = nullptr;
    if (!ctx || j.is_null()) return;
    if (const TypeInfo* t = TypeRegistry::Get().Of<T>())
      r = Ref<T>(dynamic_cast<T*>(ctx->ResolveComponent(j, *t)));
  }
  static void Remap(Ref<T>& r, const RefRemap& m) {
    if (Tracked* t = m.Find(r.raw())) r = Ref<T>(dynamic_cast<T*>(t));
  }
};

namespace detail {
void FinishRegistration(TypeInfo& info, std::type_index base, bool isComponent);
}

template <class T, class Base>
Register<T, Base>::Register(std::string name) {
  info_ = &TypeRegistry::Get().Add(std::move(name), typeid(T));
  std::type_index base = typeid(void);
  if constexpr (!std::is_void_v<Base>) base = typeid(Base);
  if constexpr (std::is_base_of_v<Component, T>) {
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
      info_->create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
    info_->isInstance = [](const Component& c) {
      if constexpr (std::is_same_v<T, Component>)
        return true;
      else
        return dynamic_cast<const T*>(&c) != nullptr;
    };
    detail::FinishRegistration(*info_, base, true);
  } else {
    if constexpr (std::is_default_constructible_v<T>)
      info_->createRecord = [] { return std::shared_ptr<void>(std::make_shared<T>()); };
    detail::FinishRegistration(*info_, base, false);
  }
}

}  // namespace engine
