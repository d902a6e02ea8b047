/*
 * Runs scene objects, their components and the transform tree, and passes on to the current Engine
 * whatever needs scheduling, scene roots or lifecycle calls. Component memory comes from a
 * process-wide pool of size classes. Transforms compute world values on demand, pulling fresh
 * values from the parent chain, while a change pushes staleness down to the children. Structural
 * edits raise the shared scene revisions, then link parent, child list and owner before the engine
 * or a virtual hook is told. Messages go by method name through the type registry to snapshots of
 * handles, so receivers may change the tree while one is being delivered.
 */
#include "platform/object.h"

#include "platform/engine.h"
#include "platform/log.h"

namespace engine {

// ---- Component / Behaviour ------------------------------------------------------------------

namespace {
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;  // let AddressSanitizer see every allocation
#else
constexpr bool kPooled = true;
#endif
constexpr std::size_t kGrain = 16;
constexpr std::size_t kMaxPooled = 1024;
constexpr std::size_t kChunk = 64 * 1024;

// One free list per size class, refilled from 64 KiB chunks that live as long as the process.
class ComponentPool {
 public:
  // Rounds the size up to a multiple of kGrain and pops the head of that class's list. A 40-byte
  // component gives (40 + 15) / 16 = 3, so it takes a 48-byte block. Nothing here locks, so calls
  // into the pool must not overlap between threads.
  void* Allocate(std::size_t size) {
    std::size_t cls = (size + kGrain - 1) / kGrain;
    Class& c = classes_[cls];
    if (!c.free) Refill(c, cls * kGrain);
    Node* n = c.free;
    c.free = n->next;
    return n;
  }
  // Pushes the block on the list it came from. The size must fall in the same class as at
  // allocation, or a later Allocate would hand out a block of the wrong length. The block is
  // reused last in, first out, and its chunk is never given back.
  void Release(void* p, std::size_t size) {
    Class& c = classes_[(size + kGrain - 1) / kGrain];
    auto* n = static_cast<Node*>(p);
    n->next = c.free;
    c.free = n;
  }

 private:
  // Lives inside the free block itself, so free blocks need no extra memory; the smallest block,
  // 16 bytes, has room for the pointer. Its contents are overwritten once the block is handed out.
  struct Node {
    Node* next;
  };
  struct Class {
    Node* free = nullptr;
  };
  void Refill(Class& c, std::size_t bytes) {
    chunks_.push_back(std::make_unique<std::byte[]>(kChunk));
    std::byte* base = chunks_.back().get();
    // Whatever does not fill a whole block stays unused: with 48-byte blocks, 65536 / 48 gives
    // 1365 blocks and leaves 16 bytes over.
    std::size_t count = kChunk / bytes;
    // Thread the free list in address order so that consecutive allocations are adjacent.
    for (std::size_t i = count; i-- > 0;) {
      auto* n = reinterpret_cast<Node*>(base + i * bytes);
      n->next = c.free;
      c.free = n;
    }
  }
  // Indexed by size in grains, hence the extra entry: 1024 bytes is class 64, the last of 65.
  Class classes_[kMaxPooled / kGrain + 1];
  std::vector<std::unique_ptr<std::byte[]>> chunks_;
};

ComponentPool& Pool() {
  static ComponentPool* pool =
      new ComponentPool();  // never destroyed: components may outlive statics
  return *pool;
}
}  // namespace

void* Component::operator new(std::size_t size) {
  if (!kPooled || size > kMaxPooled) return ::operator new(size);
  return Pool().Allocate(size);
}

void Component::operator delete(void* p, std::size_t size) noexcept {
  if (!p) return;
  // Must be the same test as in operator new, since a block has to go back to the allocator that
  // made it. The size is that of the complete object because the destructor is virtual.
  if (!kPooled || size > kMaxPooled) {
    ::operator delete(p);
    return;
  }
  Pool().Release(p, size);
}

const TypeInfo* Component::type() const {
  return TypeRegistry::Get().OfComponent(*this);
}

bool Component::SendMessage(std::string_view method, const Value& arg, SendOptions opt) const {
  return gameObject().SendMessage(method, arg, opt);
}

void Behaviour::set_enabled(bool on) {
  if (enabled_ == on) return;
  // Without an engine, or on a dead behaviour, only the flag is stored and no lifecycle call
  // follows. Otherwise the change is handed over whole and enabled_ is not written here.
  if (!Engine::HasCurrent() || !alive()) {
    enabled_ = on;
    return;
  }
  Engine::Current().SetEnabled(*this, on);
}

// Reports what the engine last recorded instead of combining enabled_ with the object's activity,
// so a behaviour whose flag is on still reads false until its OnEnable has been delivered.
bool Behaviour::isActiveAndEnabled() const {
  return enabledState_;
}

void Behaviour::Invoke(std::string_view method, double seconds) {
  // The rate of -1 marks a single call; InvokeRepeating passes the caller's rate through the same
  // entry point.
  Engine::Current().Invoke(*this, method, seconds, -1);
}
void Behaviour::InvokeRepeating(std::string_view method, double seconds, double rate) {
  Engine::Current().Invoke(*this, method, seconds, rate);
}
void Behaviour::CancelInvoke() {
  Engine::Current().CancelInvoke(*this, {});
}
void Behaviour::CancelInvoke(std::string_view method) {
  // An empty name means every pending call to the engine, as the overload without arguments uses
  // it, so it is dropped here to keep a blank name from cancelling them all. IsInvoking guards its
  // named form likewise.
  if (!method.empty()) Engine::Current().CancelInvoke(*this, method);
}
bool Behaviour::IsInvoking() const {
  return Engine::Current().IsInvoking(*this, {});
}
bool Behaviour::IsInvoking(std::string_view method) const {
  return !method.empty() && Engine::Current().IsInvoking(*this, method);
}
void Behaviour::Update() {
  if (Engine::HasCurrent()) Engine::Current().DropDefault(*this, false);
}
void Behaviour::LateUpdate() {
  if (Engine::HasCurrent()) Engine::Current().DropDefault(*this, true);
}

RoutineHandle Behaviour::StartRoutine(Routine r) {
  return Engine::Current().StartRoutine(*this, std::move(r));
}
void Behaviour::StopRoutine(const RoutineHandle& h) {
  Engine::Current().StopRoutine(h);
}
void Behaviour::StopAllRoutines() {
  Engine::Current().StopRoutines(*this);
}

// ---- Transform ------------------------------------------------------------------------------

// Called only when something here is fresh: once all is stale, nothing below holds a value that
// depends on this transform.
void Transform::InvalidateBelow() {
  // A fresh position becomes stale only here: the one place a cache of watched positions hears.
  if (watched_) ++detail::watchedPoseRevision;
  stale_ = kAllDerived;
  for (Transform* c : children_.items())
    c->Invalidate();
}

// World() on the parent recomputes upwards only as far as the first ancestor with a fresh matrix,
// and leaves the parent fresh before this one is. InvalidateBelow depends on that order to stop
// early. The position comes from the virtual getter, so a subtype can supply its own.
const Mat4& Transform::ComputeWorld() const {
  Mat4 local = Mat4::TRS(localPosition(), localRotation_, localScale_);
  world_ = parent_ ? parent_->World() * local : local;
  Refreshed(kWorld);
  return world_;
}

const Mat4& Transform::ComputeInverse() const {
  worldInverse_ = World().Inverse();
  Refreshed(kInverse);
  return worldInverse_;
}

// Needs only the parent's matrix, so reading the position of a leaf does not build the leaf's own
// world matrix, which stays stale.
Vec3 Transform::ComputePosition() const {
  worldPosition_ = parent_ ? parent_->World().MultiplyPoint(localPosition()) : localPosition();
  Refreshed(kPosition);
  return worldPosition_;
}

void Transform::set_position(Vec3 p) {
  set_localPosition(parent_ ? parent_->WorldInverse().MultiplyPoint(p) : p);
}

// With a parent at (1, 2, 0), unrotated and unscaled, world (5, 7, 3) is local (4, 5, 3),
// flattened to (4, 5, 0). An offset of (0, 0, -1) makes it (4, 5, -1), and the kept world position
// is (5, 7, -1).
void Transform::PlaceOnParentPlane(Vec3 world, const std::optional<Vec3>& offset) {
  const Vec3 local = LocalPointOf(world);
  Vec3 flat{local.x, local.y, 0};
  if (offset) flat = flat + *offset;
  localPosition_ = flat;
  // Has to come before KeepPosition: it marks everything stale, and would discard a position
  // stored earlier.
  PoseChanged();
  KeepPosition(flat);
}

Quat Transform::ComputeRotation() const {
  // Normalizing at each link keeps rounding errors from building up down a deep chain.
  worldRotation_ = parent_ ? (parent_->rotation() * localRotation_).Normalized() : localRotation_;
  Refreshed(kRotation);
  return worldRotation_;
}

void Transform::set_rotation(Quat q) {
  // World rotation is parent times local, so the parent's inverse goes on the left; quaternion
  // products do not commute.
  set_localRotation(parent_ ? parent_->rotation().Inverse() * q : q);
}

// Multiplies scales axis by axis up the chain and ignores rotation, so under a rotated parent with
// uneven scale it only approximates the real stretch. Parent (2, 1, 1) and local (3, 1, 1) give
// (6, 1, 1).
Vec3 Transform::lossyScale() const {
  if (Stale(kScale)) {
    lossyScale_ = parent_ ? Vec3::Scale(parent_->lossyScale(), localScale_) : localScale_;
    Refreshed(kScale);
  }
  return lossyScale_;
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_)
    t = t->parent_;
  return *t;
}

Transform* Transform::GetChild(int i) const {
  if (i < 0 || i >= childCount()) {
    log::Error("Transform child out of bounds");
    return nullptr;
  }
  return children_.items()[static_cast<std::size_t>(i)];
}

// Starts at this transform, so a transform counts as a child of itself. SetParent relies on that
// to refuse both itself and its descendants with one test.
bool Transform::IsChildOf(const Transform& p) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &p) return true;
  return false;
}

// Takes one name per level and follows the first child that matches, without going back to try a
// later sibling of the same name. A trailing slash, as in "a/", looks for a child of "a" with an
// empty name.
Transform* Transform::Find(std::string_view path) const {
  const Transform* cur = this;
  std::size_t start = 0;
  while (cur) {
    std::size_t slash = path.find('/', start);
    std::string_view part = path.substr(
        start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    const Transform* next = nullptr;
    for (Transform* c : cur->children())
      if (c->gameObject().name() == part) {
        next = c;
        break;
      }
    cur = next;
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return const_cast<Transform*>(cur);
}

int Transform::GetSiblingIndex() const {
  // Reading the list squeezes out holes, which renumbers the slots.
  if (parent_) {
    parent_->children_.items();
    return static_cast<int>(siblingSlot_);
  }
  if (Scene* s = gameObject().scene()) {
    s->roots();
    return static_cast<int>(gameObject().rootSlot_);
  }
  return 0;
}

void Transform::SetSiblingIndex(int i) {
  MarkSceneChanged();
  // Negative indices mean first. The transform is taken out before it is put back, so the index
  // counts the siblings without it: moving A to 2 in A, B, C gives B, C, A.
  std::size_t at = static_cast<std::size_t>(std::max(0, i));
  if (parent_) {
    parent_->children_.remove(this);
    parent_->children_.insert(at, this);
  } else if (gameObject().scene()) {
    Engine::Current().MoveRoot(gameObject(), at);
  }
}

void Transform::SetAsLastSibling() {
  SetSiblingIndex(1 << 30);
}

void Transform::SetParent(Transform* p, bool worldPositionStays) {
  if (p == parent_) return;
  if (p && p->IsChildOf(*this)) {
    log::Error("Cannot make a transform a child of itself or of one of its children");
    return;
  }
  MarkSceneChanged();
  // The world pose must be read while the old parent is still linked, because it is computed
  // through that parent.
  Vec3 wp = position();
  Quat wr = rotation();
  Vec3 ws = lossyScale();
  GameObject& go = gameObject();
  Engine& engine = Engine::Current();
  Scene* oldScene = go.scene();
  if (parent_)
    parent_->children_.remove(this);
  else
    engine.LeaveRoots(go);
  parent_ = p;
  ++poseStamp_;
  // The reads above left values fresh that were derived from the old parent, so they are marked
  // stale once parent_ has changed.
  Invalidate();
  Scene* newScene = engine.JoinRoots(go, oldScene);
  if (p) p->children_.push_back(this);
  if (worldPositionStays) {
    set_position(wp);
    set_rotation(wr);
    Vec3 ps = p ? p->lossyScale() : Vec3::One();
    // Dividing by the parent's scale restores the old world scale: 6 under a parent of 2 becomes 3
    // locally. Where the parent's scale is almost zero the world value is kept, which avoids a
    // division by zero.
    auto safe = [](float a, float b) { return std::fabs(b) < kEpsilon ? a : a / b; };
    localScale_ = {safe(ws.x, ps.x), safe(ws.y, ps.y), safe(ws.z, ps.z)};
    // localScale_ was written past its setter, so staleness is marked by hand.
    Invalidate();
  }
  OnParentChanged();
  engine.OnParentChanged(go, newScene);
}

void Transform::DetachChildren() {
  // A copy is needed because each SetParent call removes the child from the list being walked.
  auto copy = children_.items();
  for (Transform* c : copy)
    c->SetParent(nullptr, true);
}

// ---- GameObject -----------------------------------------------------------------------------

GameObject::~GameObject() = default;

Ref<GameObject> GameObject::Create(std::string name) {
  return Ref<GameObject>(&Engine::Current().CreateObject(std::move(name), nullptr));
}

Ref<GameObject> GameObject::Create(std::string name, Transform* parent) {
  return Ref<GameObject>(&Engine::Current().CreateObject(std::move(name), parent));
}

bool GameObject::isTemplate() const {
  return scene_ && scene_->kind() == Scene::Kind::Templates;
}

void GameObject::SetActive(bool on) {
  if (activeSelf_ == on) return;
  // Stored before the engine is told, so that it sees the new value. activeInHierarchy_ is not
  // touched here.
  activeSelf_ = on;
  MarkSceneChanged();
  if (!Engine::HasCurrent() || !alive()) return;
  Engine::Current().OnActiveChanged(*this, on);
}

// Matches through the registry, so a base type's name finds a derived component; the first live
// match in list order wins. An unknown name gives a null handle without logging.
Ref<Component> GameObject::GetComponent(std::string_view typeName) const {
  const TypeInfo* want = TypeRegistry::Get().Find(typeName);
  if (!want) return nullptr;
  for (const auto& c : components_) {
    if (!c->alive()) continue;
    const TypeInfo* t = TypeRegistry::Get().OfComponent(*c);
    if (t && t->IsA(*want)) return Ref<Component>(c.get());
  }
  return nullptr;
}

Ref<Component> GameObject::AddComponent(std::string_view typeName) {
  const TypeInfo* t = TypeRegistry::Get().Find(typeName);
  if (!t || !t->isComponent || !t->create) {
    log::Error("AddComponent: unknown component type '" + std::string(typeName) + "'");
    return nullptr;
  }
  auto c = t->create();
  if (auto* tr = dynamic_cast<Transform*>(c.get())) {
    // An object has exactly one transform, so asking for the type it already has returns the
    // current one and the new instance dies with c.
    if (const TypeInfo* cur = TypeRegistry::Get().OfComponent(*transform_); cur == t)
      return Ref<Component>(transform_);
    c.release();
    std::unique_ptr<Transform> owned(tr);
    ReplaceTransform(std::move(owned));
    return Ref<Component>(transform_);
  }
  return Attach(std::move(c));
}

Ref<Component> GameObject::Attach(std::unique_ptr<Component> c) {
  // The owner is set before the engine hears of the component, because gameObject() throws while
  // there is none. The raw pointer stays valid even if the callback adds components, since a
  // growing list moves only the owning pointers.
  c->owner_ = this;
  Component* raw = c.get();
  components_.push_back(std::move(c));
  MarkSceneChanged();
  if (Engine::HasCurrent()) Engine::Current().OnComponentAttached(*this, *raw);
  return Ref<Component>(raw);
}

void GameObject::ReplaceTransform(std::unique_ptr<Transform> t) {
  Transform* old = transform_;
  t->owner_ = this;
  if (old) {
    // Read through the virtual getter, as a subtype may work its position out instead of keeping
    // it in the field.
    t->localPosition_ = old->localPosition();
    t->localRotation_ = old->localRotation_;
    t->localScale_ = old->localScale_;
    t->parent_ = old->parent_;
    t->children_ = old->children_;
    t->siblingSlot_ = old->siblingSlot_;
    // The children now lay out in the new transform, which may have a rectangle.
    for (Transform* c : t->children_.items()) {
      c->parent_ = t.get();
      ++c->poseStamp_;
      c->Invalidate();
    }
    if (old->parent_) old->parent_->children_.replace(old, t.get());
  }
  // Switched before the old transform is destroyed, so that transform() already gives the new one
  // while that runs.
  transform_ = t.get();
  MarkSceneChanged();
  if (!components_.empty() && components_[0].get() == old) {
    std::unique_ptr<Component> prev = std::move(components_[0]);
    components_[0] = std::move(t);
    if (Engine::HasCurrent()) {
      // The old transform is no longer in the component list, so the engine cannot find it
      // there: kill it and keep its memory until the frame ends, like any destroyed component.
      Engine& e = Engine::Current();
      e.DestroyImmediate(*prev);
      e.componentGraveyard_.push_back(std::move(prev));
    }
  } else {
    components_.insert(components_.begin(), std::move(t));
  }
  // Called last, when owner, parent, children and component list all refer to the new transform.
  transform_->OnParentChanged();
}

int GameObject::DeliverMessage(std::string_view method, const Value& arg) {
  // A handler may add or destroy components, which would upset a walk over the live list. Handles
  // to destroyed ones read as null and are skipped; components added meanwhile do not get this
  // message.
  std::vector<Ref<Component>> snapshot;
  snapshot.reserve(components_.size());
  for (const auto& c : components_)
    snapshot.emplace_back(c.get());
  int n = 0;
  for (auto& r : snapshot) {
    Component* c = r.get();
    if (!c) continue;
    const TypeInfo* t = TypeRegistry::Get().OfComponent(*c);
    const MethodInfo* m = t ? t->FindMethod(method) : nullptr;
    if (!m) continue;
    // Counted before the call, so a component with a matching method is a receiver however the
    // guarded call ends.
    ++n;
    Engine::Current().RunGuarded(m->name.c_str(), c, [&] { m->call(*c, arg); });
  }
  return n;
}

namespace {
void NoReceiver(std::string_view method) {
  log::Error("SendMessage " + std::string(method) + " has no receiver!");
}
}  // namespace

bool GameObject::SendMessage(std::string_view method, const Value& arg, SendOptions opt) {
  int n = activeInHierarchy_ ? DeliverMessage(method, arg) : 0;
  if (n == 0 && opt == SendOptions::RequireReceiver) NoReceiver(method);
  return n > 0;
}

bool GameObject::SendMessageUpwards(std::string_view method, const Value& arg, SendOptions opt) {
  int n = 0;
  if (activeInHierarchy_) {
    // The ancestors are collected first because a handler may reparent or destroy objects on the
    // way. Each is checked again before delivery, since an earlier handler may have deactivated
    // it.
    std::vector<Ref<GameObject>> chain;
    for (Transform* t = transform_; t; t = t->parent())
      chain.emplace_back(&t->gameObject());
    for (auto& g : chain)
      if (g && g->activeInHierarchy_) n += g->DeliverMessage(method, arg);
  }
  if (n == 0 && opt == SendOptions::RequireReceiver) NoReceiver(method);
  return n > 0;
}

bool GameObject::BroadcastMessage(std::string_view method, const Value& arg, SendOptions opt) {
  int n = 0;
  if (activeInHierarchy_) {
    std::vector<Ref<GameObject>> all;
    // Parents are gathered before their children and inactive branches are left out whole.
    // Returning false keeps the walk going; true would end it.
    detail::WalkDepthFirst(*this, false, [&](const GameObject& g) {
      all.emplace_back(const_cast<GameObject*>(&g));
      return false;
    });
    for (auto& g : all)
      if (g && g->activeInHierarchy_) n += g->DeliverMessage(method, arg);
  }
  if (n == 0 && opt == SendOptions::RequireReceiver) NoReceiver(method);
  return n > 0;
}

// Every field of the base components, so that data files and clones can set them.
static const auto kRegComponent = Register<Component>("Component");
static const auto kRegBehaviour =
    Register<Behaviour, Component>("Behaviour")
        .Property("enabled", &Behaviour::enabled, &Behaviour::set_enabled);
// Rotation is exposed as Euler angles only. The position accessors are virtual, so calling them
// through these member pointers reaches a subtype's overrides.
static const auto kRegTransform =
    Register<Transform, Component>("Transform")
        .Property("localPosition", &Transform::localPosition, &Transform::set_localPosition)
        .Property("localEulerAngles", &Transform::localEulerAngles,
                  &Transform::set_localEulerAngles)
        .Property("localScale", &Transform::localScale, &Transform::set_localScale);

}  // namespace engine
