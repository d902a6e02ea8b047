#include "platform/object.h"

#include "platform/engine.h"
#include "platform/log.h"

namespace engine {

// ---- Component / Behaviour ------------------------------------------------------------------

const TypeInfo* Component::type() const {
  return TypeRegistry::Get().OfComponent(*this);
}

bool Component::SendMessage(std::string_view method, const Value& arg, SendOptions opt) const {
  return gameObject().SendMessage(method, arg, opt);
}

void Behaviour::set_enabled(bool on) {
  if (enabled_ == on) return;
  if (!Engine::HasCurrent() || !alive()) {
    enabled_ = on;
    return;
  }
  Engine::Current().SetEnabled(*this, on);
}

bool Behaviour::isActiveAndEnabled() const {
  return enabledState_;
}

void Behaviour::Invoke(std::string_view method, double seconds) {
  Engine::Current().Invoke(*this, method, seconds, -1);
}
void Behaviour::InvokeRepeating(std::string_view method, double seconds, double rate) {
  Engine::Current().Invoke(*this, method, seconds, rate);
}
void Behaviour::CancelInvoke() {
  Engine::Current().CancelInvoke(*this, {});
}
void Behaviour::CancelInvoke(std::string_view method) {
  if (!method.empty()) Engine::Current().CancelInvoke(*this, method);
}
bool Behaviour::IsInvoking() const {
  return Engine::Current().IsInvoking(*this, {});
}
bool Behaviour::IsInvoking(std::string_view method) const {
  return !method.empty() && Engine::Current().IsInvoking(*this, method);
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

Mat4 Transform::localToWorldMatrix() const {
  Mat4 local = Mat4::TRS(localPosition(), localRotation_, localScale_);
  return parent_ ? parent_->localToWorldMatrix() * local : local;
}

Vec3 Transform::position() const {
  return parent_ ? parent_->localToWorldMatrix().MultiplyPoint(localPosition()) : localPosition();
}

void Transform::set_position(Vec3 p) {
  set_localPosition(parent_ ? parent_->worldToLocalMatrix().MultiplyPoint(p) : p);
}

Quat Transform::rotation() const {
  return parent_ ? (parent_->rotation() * localRotation_).Normalized() : localRotation_;
}

void Transform::set_rotation(Quat q) {
  set_localRotation(parent_ ? parent_->rotation().Inverse() * q : q);
}

Vec3 Transform::lossyScale() const {
  return parent_ ? Vec3::Scale(parent_->lossyScale(), localScale_) : localScale_;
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
  return children_[static_cast<std::size_t>(i)];
}

bool Transform::IsChildOf(const Transform& p) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &p) return true;
  return false;
}

Transform* Transform::Find(std::string_view path) const {
  const Transform* cur = this;
  std::size_t start = 0;
  while (cur) {
    std::size_t slash = path.find('/', start);
    std::string_view part = path.substr(
        start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    const Transform* next = nullptr;
    for (Transform* c : cur->children_)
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
  const std::vector<Transform*>* list = nullptr;
  if (parent_) {
    list = &parent_->children_;
  } else if (Scene* s = gameObject().scene()) {
    const auto& roots = s->roots();
    for (std::size_t i = 0; i < roots.size(); ++i)
      if (roots[i] == &gameObject()) return static_cast<int>(i);
    return 0;
  }
  if (!list) return 0;
  for (std::size_t i = 0; i < list->size(); ++i)
    if ((*list)[i] == this) return static_cast<int>(i);
  return 0;
}

namespace {
template <class T>
void MoveInList(std::vector<T*>& list, T* item, int index) {
  auto it = std::find(list.begin(), list.end(), item);
  if (it == list.end()) return;
  list.erase(it);
  index = std::clamp(index, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + index, item);
}
}  // namespace

void Transform::SetSiblingIndex(int i) {
  if (parent_) {
    MoveInList(parent_->children_, this, i);
  } else if (Scene* s = gameObject().scene()) {
    MoveInList(s->roots_, &gameObject(), i);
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
  Vec3 wp = position();
  Quat wr = rotation();
  Vec3 ws = lossyScale();
  GameObject& go = gameObject();
  Scene* oldScene = go.scene();
  if (parent_) {
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  } else if (oldScene) {
    auto& roots = oldScene->roots_;
    roots.erase(std::remove(roots.begin(), roots.end(), &go), roots.end());
  }
  parent_ = p;
  Scene* newScene = p ? p->gameObject().scene()
                      : (oldScene && oldScene->kind() != Scene::Kind::Templates
                             ? oldScene
                             : &Engine::Current().activeScene());
  if (p) {
    p->children_.push_back(this);
  } else {
    newScene->roots_.push_back(&go);
  }
  if (worldPositionStays) {
    set_position(wp);
    set_rotation(wr);
    Vec3 ps = p ? p->lossyScale() : Vec3::One();
    auto safe = [](float a, float b) { return std::fabs(b) < kEpsilon ? a : a / b; };
    localScale_ = {safe(ws.x, ps.x), safe(ws.y, ps.y), safe(ws.z, ps.z)};
  }
  OnParentChanged();
  Engine::Current().OnParentChanged(go, newScene);
}

void Transform::DetachChildren() {
  auto copy = children_;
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
  activeSelf_ = on;
  if (!Engine::HasCurrent() || !alive()) return;
  Engine::Current().OnActiveChanged(*this, on);
}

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
  c->owner_ = this;
  Component* raw = c.get();
  components_.push_back(std::move(c));
  if (Engine::HasCurrent()) Engine::Current().OnComponentAttached(*this, *raw);
  return Ref<Component>(raw);
}

void GameObject::ReplaceTransform(std::unique_ptr<Transform> t) {
  Transform* old = transform_;
  t->owner_ = this;
  if (old) {
    t->localPosition_ = old->localPosition();
    t->localRotation_ = old->localRotation_;
    t->localScale_ = old->localScale_;
    t->parent_ = old->parent_;
    t->children_ = old->children_;
    for (Transform* c : t->children_)
      c->parent_ = t.get();
    if (old->parent_)
      std::replace(old->parent_->children_.begin(), old->parent_->children_.end(), old, t.get());
  }
  transform_ = t.get();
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
  transform_->OnParentChanged();
}

int GameObject::DeliverMessage(std::string_view method, const Value& arg) {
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
static const auto kRegTransform =
    Register<Transform, Component>("Transform")
        .Property("localPosition", &Transform::localPosition, &Transform::set_localPosition)
        .Property("localEulerAngles", &Transform::localEulerAngles,
                  &Transform::set_localEulerAngles)
        .Property("localScale", &Transform::localScale, &Transform::set_localScale);

}  // namespace engine
