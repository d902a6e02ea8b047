#include "platform/engine.h"

#include <algorithm>

#include "platform/due_time.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "platform/json.h"
#include "platform/log.h"
#include "platform/random.h"

namespace engine {

Engine* Engine::current_ = nullptr;

void AsyncOperation::Finish() {
  if (done_) return;
  done_ = true;
  progress_ = 1;
  if (completed) completed(*this);
}

RoutineState::~RoutineState() {
  if (h && !running) h.destroy();
}

bool RoutineHandle::running() const {
  auto s = s_.lock();
  return s && !s->finished && !s->stopped;
}

Engine::Engine() {
  previous_ = current_;
  current_ = this;
  persistent_ = &NewScene("DontDestroyOnLoad", Scene::Kind::Persistent);
  templates_ = &NewScene("Templates", Scene::Kind::Templates);
  active_ = &NewScene("Untitled", Scene::Kind::Normal);
  random::Seed(12345u);
}

Engine::~Engine() {
  // Shut down as the app quits: every live object gets OnDisable and OnDestroy.
  tearingDown_ = true;
  for (auto& s : scenes_)
    if (s->kind() != Scene::Kind::Templates) TearDown(*s);
  routines_.clear();
  invokes_.clear();
  serial_ = ++lastSerial_;  // no remembered module of this engine holds any more
  moduleOrder_.clear();
  modules_.clear();
  graveyard_.clear();
  componentGraveyard_.clear();
  objects_.clear();
  current_ = previous_;
}

void Engine::NoEngine() {
  throw std::logic_error("no engine is running");
}

Scene& Engine::NewScene(std::string name, Scene::Kind kind) {
  auto s = std::make_unique<Scene>();
  s->name_ = std::move(name);
  s->kind_ = kind;
  Scene& ref = *s;
  scenes_.push_back(std::move(s));
  return ref;
}

void Engine::AddModule(std::type_index t, std::unique_ptr<Module> m) {
  Module* raw = m.get();
  modules_[t] = std::move(m);
  moduleOrder_.push_back(raw);
  std::stable_sort(moduleOrder_.begin(), moduleOrder_.end(),
                   [](Module* a, Module* b) { return a->Order() < b->Order(); });
  ++moduleRevision_;
}

template <class F>
void Engine::ForModules(F f) {
  // A module may create another module while it runs: walk by index.
  for (std::size_t i = 0; i < moduleOrder_.size(); ++i)
    f(*moduleOrder_[i]);
}

void Engine::ListStep(Module::Step step) {
  StepList& l = steps_[step];
  l.modules.clear();
  l.places.clear();
  for (std::size_t i = 0; i < moduleOrder_.size(); ++i)
    if (!moduleOrder_[i]->Skips(step)) {
      l.modules.push_back(moduleOrder_[i]);
      l.places.push_back(i);
    }
  l.revision = moduleRevision_;
}

// Calls the same modules in the same order as ForModules, leaving out only those whose step is
// the empty base version, which does nothing but mark them.
template <class F>
void Engine::ForStep(Module::Step step, F f) {
  StepList& l = steps_[step];
  if (l.revision != moduleRevision_) ListStep(step);
  const std::uint64_t revision = moduleRevision_;
  bool skipped = false;
  for (std::size_t i = 0; i < l.modules.size(); ++i) {
    Module& m = *l.modules[i];
    f(m);
    skipped = skipped || m.Skips(step);
    if (moduleRevision_ != revision) {
      // A module was added meanwhile: go on from the next place of the new order, as the walk
      // by index does.
      for (std::size_t k = l.places[i] + 1; k < moduleOrder_.size(); ++k)
        f(*moduleOrder_[k]);
      return;
    }
  }
  if (skipped) ListStep(step);
}

namespace {
std::string Describe(const Component* c) {
  if (!c) return "";
  const TypeInfo* t = TypeRegistry::Get().OfComponent(*c);
  std::string type = t ? t->name : "Component";
  std::string obj = c->alive() && c->gameObject().alive() ? c->gameObject().name() : "?";
  return type + " on '" + obj + "'";
}
}  // namespace

void Engine::RunGuarded(const char* what, const Component* c, const std::function<void()>& f) {
  ++callDepth_;
  try {
    f();
  } catch (const std::exception& e) {
    log::Error(std::string("Exception in ") + what + " of " + Describe(c) + ": " + e.what());
  } catch (...) {
    log::Error(std::string("Unknown exception in ") + what + " of " + Describe(c));
  }
  --callDepth_;
}

// ---- Objects --------------------------------------------------------------------------------

GameObject& Engine::CreateObject(std::string name, Transform* parent, Scene* scene) {
  Scene* sc = parent ? parent->gameObject().scene_ : (scene ? scene : active_);
  GameObject& g = CreateObjectRaw(std::move(name), parent, *sc);
  if (sc->kind() != Scene::Kind::Templates && (!parent || parent->gameObject().activeInHierarchy_))
    Activate(g);
  return g;
}

void Engine::OnComponentAttached(GameObject& go, Component& c) {
  if (!go.activeInHierarchy_) return;
  auto* b = dynamic_cast<Behaviour*>(&c);
  if (!b) return;
  Ref<Behaviour> ref(b);
  if (!b->awake_) {
    b->awake_ = true;
    b->updateSlot_ = static_cast<std::ptrdiff_t>(updateList_.size());
    updateList_.push_back(b);
    updateRun_.push_back(0);
    b->lateSlot_ = static_cast<std::ptrdiff_t>(lateList_.size());
    lateList_.push_back(b);
    lateRun_.push_back(0);
    RunGuarded("Awake", b, [b] { b->Awake(); });
  }
  if (ref && b->enabled_ && !b->enabledState_ && go.alive() && go.activeInHierarchy_) {
    b->enabledState_ = true;
    SyncRun(*b);
    if (!b->started_ && !b->startQueued_) {
      b->startQueued_ = true;
      startQueue_.push_back(ref);
    }
    RunGuarded("OnEnable", b, [b] { b->OnEnable(); });
  }
}

void Engine::Activate(GameObject& root) {
  std::vector<Ref<GameObject>> order;
  auto mark = [&](auto& self, GameObject& g) -> void {
    if (!g.activeSelf_ || g.activeInHierarchy_ || g.destroying_) return;
    g.activeInHierarchy_ = true;
    order.emplace_back(&g);
    for (Transform* c : g.transform_->children())
      self(self, c->gameObject());
  };
  mark(mark, root);
  for (auto& r : order) {
    GameObject* g = r.get();
    if (!g) continue;
    std::vector<Ref<Component>> comps;
    comps.reserve(g->components_.size());
    for (auto& c : g->components_)
      comps.emplace_back(c.get());
    for (auto& cr : comps) {
      if (!g->alive() || !g->activeInHierarchy_) break;
      if (Component* c = cr.get()) OnComponentAttached(*g, *c);
    }
  }
}

void Engine::Deactivate(GameObject& root) {
  std::vector<Ref<GameObject>> order;
  auto mark = [&](auto& self, GameObject& g) -> void {
    if (!g.activeInHierarchy_) return;
    g.activeInHierarchy_ = false;
    order.emplace_back(&g);
    for (Transform* c : g.transform_->children())
      self(self, c->gameObject());
  };
  mark(mark, root);
  for (auto& r : order) {
    GameObject* g = r.get();
    if (!g) continue;
    std::vector<Ref<Behaviour>> behs;
    for (auto& c : g->components_)
      if (auto* b = dynamic_cast<Behaviour*>(c.get())) behs.emplace_back(b);
    for (auto& br : behs) {
      Behaviour* b = br.get();
      if (!b) continue;
      StopRoutines(*b);
      if (b->enabledState_ && !g->activeInHierarchy_) {
        b->enabledState_ = false;
        SyncRun(*b);
        RunGuarded("OnDisable", b, [b] { b->OnDisable(); });
      }
    }
  }
}

void Engine::OnActiveChanged(GameObject& go, bool on) {
  if (go.isTemplate() || go.destroying_) return;
  Transform* p = go.transform_->parent_;
  bool parentActive = !p || p->gameObject().activeInHierarchy_;
  if (on && parentActive) Activate(go);
  if (!on && go.activeInHierarchy_) Deactivate(go);
}

void Engine::SetEnabled(Behaviour& b, bool on) {
  b.enabled_ = on;
  MarkSceneChanged();
  GameObject* go = b.owner_;
  if (!go || go->isTemplate() || !b.awake_) return;
  if (on && go->activeInHierarchy_ && !b.enabledState_) {
    b.enabledState_ = true;
    SyncRun(b);
    if (!b.started_ && !b.startQueued_) {
      b.startQueued_ = true;
      startQueue_.emplace_back(&b);
    }
    RunGuarded("OnEnable", &b, [&b] { b.OnEnable(); });
  } else if (!on && b.enabledState_) {
    b.enabledState_ = false;
    SyncRun(b);
    RunGuarded("OnDisable", &b, [&b] { b.OnDisable(); });
  }
}

// An object and everything below it belong to one scene.
void Engine::SetTreeScene(GameObject& go, Scene* scene) {
  detail::WalkDepthFirst(go, true, [scene](const GameObject& g) {
    const_cast<GameObject&>(g).scene_ = scene;
    return false;
  });
}

void Engine::OnParentChanged(GameObject& go, Scene* newScene) {
  if (newScene && go.scene_ != newScene) SetTreeScene(go, newScene);
  if (go.isTemplate() || go.destroying_) return;
  Transform* p = go.transform_->parent_;
  bool shouldBeActive = go.activeSelf_ && (!p || p->gameObject().activeInHierarchy_);
  if (shouldBeActive && !go.activeInHierarchy_) Activate(go);
  if (!shouldBeActive && go.activeInHierarchy_) Deactivate(go);
}

void Engine::DontDestroyOnLoad(GameObject& go) {
  if (go.transform_->parent_) {
    log::Warning(
        "DontDestroyOnLoad only works for root GameObjects or components on root GameObjects.");
    return;
  }
  if (go.scene_ == persistent_ || go.isTemplate()) return;
  go.scene_->roots_.remove(&go);
  persistent_->roots_.push_back(&go);
  SetTreeScene(go, persistent_);
}

// ---- Destroy --------------------------------------------------------------------------------

void Engine::Destroy(GameObject& go, double delay) {
  if (!go.alive()) return;
  if (delay > 0) {
    delayedDestroys_.push_back({Ref<GameObject>(&go), nullptr, time_.time + delay});
    return;
  }
  if (go.destroyQueued_) return;
  go.destroyQueued_ = true;
  destroyQueue_.emplace_back(&go);
}

void Engine::Destroy(Component& c, double delay) {
  if (!c.alive()) return;
  if (delay > 0) {
    delayedDestroys_.push_back({nullptr, Ref<Component>(&c), time_.time + delay});
    return;
  }
  componentDestroyQueue_.emplace_back(&c);
}

void Engine::DestroyImmediate(GameObject& go) {
  if (!go.alive() || go.destroying_) return;
  DestroyTree(go);
}

void Engine::DestroyImmediate(Component& c) {
  if (!c.alive()) return;
  DestroyComponentNow(c);
}

void Engine::DestroyTree(GameObject& root) {
  MarkSceneChanged();
  std::vector<GameObject*> nodes;
  auto collect = [&](auto& self, GameObject& g) -> void {
    if (!g.destroying_) {
      g.destroying_ = true;
      nodes.push_back(&g);
    }
    for (Transform* c : g.transform_->children())
      self(self, c->gameObject());
  };
  collect(collect, root);
  if (root.activeInHierarchy_) Deactivate(root);
  // An OnDestroy may put new objects under the dying tree (an effect under itself): they go with
  // it, and their own OnDestroy may do the same.
  for (std::size_t done = 0; done < nodes.size();) {
    const std::size_t end = nodes.size();
    for (std::size_t n = done; n < end; ++n) {
      GameObject* g = nodes[n];
      for (std::size_t i = 0; i < g->components_.size(); ++i) {
        auto* b = dynamic_cast<Behaviour*>(g->components_[i].get());
        if (b && b->awake_ && b->alive()) RunGuarded("OnDestroy", b, [b] { b->OnDestroy(); });
      }
    }
    done = end;
    collect(collect, root);
  }
  // Detach the root from a parent that lives on.
  Transform* rt = root.transform_;
  if (rt->parent_ && !rt->parent_->gameObject().destroying_) {
    rt->parent_->children_.remove(rt);
  } else if (!rt->parent_ && root.scene_) {
    root.scene_->roots_.remove(&root);
  }
  rt->parent_ = nullptr;
  ++rt->poseStamp_;
  rt->Invalidate();
  for (GameObject* g : nodes)
    Bury(*g);
}

void Engine::TearDown(Scene& scene) {
  auto roots = scene.roots();
  for (GameObject* g : roots)
    if (g->alive()) DestroyTree(*g);
  // Objects made meanwhile at the root (an effect spawned from an OnDestroy) would outlive their
  // scene unseen: they go with it.
  while (true) {
    std::vector<Ref<GameObject>> late;
    for (GameObject* g : scene.roots())
      if (g->alive()) late.emplace_back(g);
    if (late.empty()) break;
    for (auto& r : late) {
      GameObject* g = r.get();
      if (!g) continue;
      log::Warning("'" + g->name() + "' was created while scene '" + scene.name() +
                   "' was unloading; it is destroyed with the scene");
      DestroyTree(*g);
    }
  }
}

void Engine::Bury(GameObject& go) {
  for (auto& c : go.components_) {
    if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
      StopRoutines(*b);
      Unlist(*b);
    }
    c->MarkDead();
  }
  go.MarkDead();
  // Swap-remove from the object table; the memory stays in the graveyard until the frame ends,
  // so a component that destroyed itself can still return from its own call.
  std::size_t slot = go.slot_;
  std::unique_ptr<GameObject> owned = std::move(objects_[slot]);
  if (slot + 1 != objects_.size()) {
    objects_[slot] = std::move(objects_.back());
    objects_[slot]->slot_ = slot;
  }
  objects_.pop_back();
  graveyard_.push_back(std::move(owned));
}

void Engine::DestroyComponentNow(Component& c) {
  MarkSceneChanged();
  GameObject* go = c.owner_;
  if (go && &c == go->transform_) {
    log::Error("Can't destroy Transform component of '" + go->name() +
               "'. If you want to destroy the game object, please call 'Destroy' on the game "
               "object instead.");
    return;
  }
  if (auto* b = dynamic_cast<Behaviour*>(&c)) {
    if (b->enabledState_) {
      b->enabledState_ = false;
      SyncRun(*b);
      RunGuarded("OnDisable", b, [b] { b->OnDisable(); });
    }
    if (b->awake_ && b->alive()) RunGuarded("OnDestroy", b, [b] { b->OnDestroy(); });
    StopRoutines(*b);
    Unlist(*b);
  }
  c.MarkDead();
  if (!go) return;
  auto& comps = go->components_;
  for (auto it = comps.begin(); it != comps.end(); ++it) {
    if (it->get() == &c) {
      componentGraveyard_.push_back(std::move(*it));
      comps.erase(it);
      break;
    }
  }
}

void Engine::CarryOutDestroysFrom(std::size_t objects, std::size_t components) {
  while (componentDestroyQueue_.size() > components || destroyQueue_.size() > objects) {
    auto from = componentDestroyQueue_.begin() + static_cast<std::ptrdiff_t>(components);
    std::vector<Ref<Component>> comps(from, componentDestroyQueue_.end());
    componentDestroyQueue_.erase(from, componentDestroyQueue_.end());
    for (auto& r : comps)
      if (Component* c = r.get()) DestroyComponentNow(*c);
    auto fromObj = destroyQueue_.begin() + static_cast<std::ptrdiff_t>(objects);
    std::vector<Ref<GameObject>> objs(fromObj, destroyQueue_.end());
    destroyQueue_.erase(fromObj, destroyQueue_.end());
    for (auto& r : objs)
      if (GameObject* g = r.get()) DestroyImmediate(*g);
  }
}

void Engine::ProcessDestroys() {
  if (!delayedDestroys_.empty()) {
    std::vector<DelayedDestroy> due;
    auto keep = delayedDestroys_.begin();
    for (auto it = delayedDestroys_.begin(); it != delayedDestroys_.end(); ++it) {
      if (Reached(time_.time, it->due))
        due.push_back(std::move(*it));
      else
        *keep++ = std::move(*it);
    }
    delayedDestroys_.erase(keep, delayedDestroys_.end());
    for (auto& d : due) {
      if (d.go) Destroy(*d.go);
      if (d.c) Destroy(*d.c);
    }
  }
  CarryOutDestroysFrom(0, 0);
}

// ---- Finds ----------------------------------------------------------------------------------

void Engine::ForEachObject(const std::function<void(GameObject&)>& f, bool includeInactive) const {
  std::vector<Scene*> order;
  order.push_back(active_);
  for (const auto& s : scenes_)
    if (s.get() != active_ && s->kind() != Scene::Kind::Templates && s->loaded_)
      order.push_back(s.get());
  std::vector<Ref<GameObject>> all;
  for (Scene* s : order)
    for (GameObject* root : s->roots())
      detail::WalkDepthFirst(*root, includeInactive, [&](const GameObject& g) {
        all.emplace_back(const_cast<GameObject*>(&g));
        return false;
      });
  for (auto& r : all)
    if (GameObject* g = r.get()) f(*g);
}

Ref<GameObject> Engine::Find(std::string_view path) const {
  if (path.empty()) return nullptr;
  bool fromRoot = path.front() == '/';
  if (fromRoot) path.remove_prefix(1);
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    std::size_t slash = path.find('/', start);
    parts.push_back(path.substr(start, slash == std::string_view::npos ? slash : slash - start));
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  Ref<GameObject> found;
  ForEachObject(
      [&](GameObject& g) {
        if (found || g.name() != parts.back()) return;
        const Transform* t = &g.transform();
        for (int i = static_cast<int>(parts.size()) - 2; i >= 0; --i) {
          t = t->parent();
          if (!t || t->gameObject().name() != parts[static_cast<std::size_t>(i)]) return;
        }
        if (fromRoot && t->parent()) return;
        found = Ref<GameObject>(&g);
      },
      false);
  return found;
}

// ---- Frame ----------------------------------------------------------------------------------

void Engine::Step(double realSeconds) {
  if (inFrame_) {
    log::Error("Engine::Step called from inside a frame");
    return;
  }
  inFrame_ = true;
  // 1. Time.
  double real = std::clamp(realSeconds, 0.0, time_.maximumDeltaTime);
  time_.unscaledDeltaTime = real;
  time_.deltaTime = real * time_.timeScale;
  time_.unscaledTime += real;
  time_.time += time_.deltaTime;
  ++time_.frameCount;
  // 2. Input.
  ForStep(Module::kInputStep, [](Module& m) { m.OnInput(); });
  // 3. Start.
  RunStarts();
  // 4. Trigger contacts.
  ForStep(Module::kPhysicsStep, [](Module& m) { m.OnPhysics(); });
  // 5. Pointer events.
  ForStep(Module::kPointerStep, [](Module& m) { m.OnPointer(); });
  // 6. Update.
  RunUpdates(false);
  // 7. Routines, delayed by-name calls, tweens and timers.
  ResumeRoutines(false);
  RunInvokes();
  ForStep(Module::kTimersStep, [](Module& m) { m.OnTimers(); });
  // 8. Late update.
  RunUpdates(true);
  // 9. End of frame.
  ResumeRoutines(true);
  ProcessDestroys();
  ProcessSceneLoads();
  ForStep(Module::kEndOfFrameStep, [](Module& m) { m.OnEndOfFrame(); });
  CompactLists();
  inFrame_ = false;
}

void Engine::RunStarts() {
  auto queue = std::move(startQueue_);
  startQueue_.clear();
  for (auto& r : queue) {
    Behaviour* b = r.get();
    if (!b) continue;
    b->startQueued_ = false;
    if (b->started_ || !b->enabledState_) continue;
    b->started_ = true;
    SyncRun(*b);
    RunGuarded("Start", b, [b] { b->Start(); });
  }
}

void Engine::Unlist(Behaviour& b) {
  if (b.updateSlot_ >= 0) {
    updateList_[static_cast<std::size_t>(b.updateSlot_)] = nullptr;
    updateRun_[static_cast<std::size_t>(b.updateSlot_)] = 0;
    b.updateSlot_ = -1;
    updateHoles_ = true;
  }
  if (b.lateSlot_ >= 0) {
    lateList_[static_cast<std::size_t>(b.lateSlot_)] = nullptr;
    lateRun_[static_cast<std::size_t>(b.lateSlot_)] = 0;
    b.lateSlot_ = -1;
    updateHoles_ = true;
  }
}

void Engine::DropDefault(Behaviour& b, bool late) {
  std::vector<Behaviour*>& list = late ? lateList_ : updateList_;
  std::ptrdiff_t& slot = late ? b.lateSlot_ : b.updateSlot_;
  // Only a behaviour of this engine's lists, called from its own slot.
  if (slot < 0 || static_cast<std::size_t>(slot) >= list.size() ||
      list[static_cast<std::size_t>(slot)] != &b)
    return;
  list[static_cast<std::size_t>(slot)] = nullptr;
  (late ? lateRun_ : updateRun_)[static_cast<std::size_t>(slot)] = 0;
  slot = -1;
  updateHoles_ = true;
}

void Engine::SyncRun(Behaviour& b) {
  const std::uint8_t run = b.started_ && b.enabledState_ ? 1 : 0;
  if (b.updateSlot_ >= 0) updateRun_[static_cast<std::size_t>(b.updateSlot_)] = run;
  if (b.lateSlot_ >= 0) lateRun_[static_cast<std::size_t>(b.lateSlot_)] = run;
}

void Engine::RunUpdates(bool late) {
  if (late)
    RunList<true>();
  else
    RunList<false>();
}

// One walk for each kind, so that the frame's busiest loop holds no test of which it is.
template <bool Late>
void Engine::RunList() {
  std::vector<Behaviour*>& list = Late ? lateList_ : updateList_;
  std::vector<std::uint8_t>& run = Late ? lateRun_ : updateRun_;
  // Behaviours woken during the walk wait for the next frame. Both vectors may grow meanwhile,
  // so they are indexed afresh after every call.
  const std::size_t n = list.size();
  ++callDepth_;
  for (std::size_t i = 0; i < n; ++i) {
    if (!run[i]) continue;
    Behaviour* b = list[i];
    try {
      if constexpr (Late)
        b->LateUpdate();
      else
        b->Update();
    } catch (const std::exception& e) {
      log::Error(std::string("Exception in ") + (Late ? "LateUpdate" : "Update") + " of " +
                 Describe(b) + ": " + e.what());
    } catch (...) {
      log::Error(std::string("Unknown exception in ") + (Late ? "LateUpdate" : "Update") + " of " +
                 Describe(b));
    }
  }
  --callDepth_;
}

void Engine::CompactLists() {
  if (updateHoles_) {
    auto squeeze = [](std::vector<Behaviour*>& list, std::vector<std::uint8_t>& run,
                      std::ptrdiff_t Behaviour::*slot) {
      std::size_t w = 0;
      for (std::size_t i = 0; i < list.size(); ++i) {
        if (Behaviour* b = list[i]) {
          b->*slot = static_cast<std::ptrdiff_t>(w);
          run[w] = run[i];
          list[w++] = b;
        }
      }
      list.resize(w);
      run.resize(w);
    };
    squeeze(updateList_, updateRun_, &Behaviour::updateSlot_);
    squeeze(lateList_, lateRun_, &Behaviour::lateSlot_);
    updateHoles_ = false;
  }
  routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                 [](const auto& s) { return s->finished || s->stopped; }),
                  routines_.end());
  invokes_.erase(std::remove_if(invokes_.begin(), invokes_.end(),
                                [](const InvokeEntry& e) { return !e.owner; }),
                 invokes_.end());
  if (callDepth_ == 0) {
    graveyard_.clear();
    componentGraveyard_.clear();
  }
}

// ---- Delayed by-name calls ------------------------------------------------------------------

void Engine::Invoke(Behaviour& b, std::string_view method, double delay, double rate) {
  const TypeInfo* t = TypeRegistry::Get().OfComponent(b);
  const MethodInfo* m = t ? t->FindMethod(method) : nullptr;
  if (!m) {
    log::Error("Trying to Invoke method: " + (t ? t->name : std::string("?")) + "." +
               std::string(method) + " couldn't be called.");
    return;
  }
  if (rate >= 0 && rate <= 0) rate = -1;  // a zero rate repeats nothing
  invokes_.push_back({Ref<Behaviour>(&b), std::string(method), time_.time + std::max(0.0, delay),
                      rate, invokeSeq_++});
}

void Engine::CancelInvoke(const Behaviour& b, std::string_view method) {
  for (auto& e : invokes_)
    if (e.owner.get() == &b && (method.empty() || e.method == method)) e.owner = nullptr;
}

bool Engine::IsInvoking(const Behaviour& b, std::string_view method) const {
  return std::any_of(invokes_.begin(), invokes_.end(), [&](const InvokeEntry& e) {
    return e.owner.get() == &b && (method.empty() || e.method == method);
  });
}

void Engine::RunInvokes() {
  const unsigned long long limit = invokeSeq_;
  std::vector<std::pair<double, unsigned long long>> due;
  for (const auto& e : invokes_)
    if (e.owner && e.seq < limit && Reached(time_.time, e.due)) due.emplace_back(e.due, e.seq);
  std::sort(due.begin(), due.end());
  for (const auto& [d, seq] : due) {
    auto it = std::find_if(invokes_.begin(), invokes_.end(),
                           [seq = seq](const InvokeEntry& e) { return e.seq == seq; });
    if (it == invokes_.end() || !it->owner) continue;
    Ref<Behaviour> owner = it->owner;
    std::string method = it->method;
    if (it->rate > 0) {
      // Repeat under a new sequence number so that it runs at most once per pass.
      it->due += it->rate;
      it->seq = invokeSeq_++;
    } else {
      it->owner = nullptr;
    }
    Behaviour* b = owner.get();
    const TypeInfo* t = TypeRegistry::Get().OfComponent(*b);
    if (const MethodInfo* m = t ? t->FindMethod(method) : nullptr)
      RunGuarded(m->name.c_str(), b, [&] { m->call(*b, Value{}); });
  }
}

// ---- Routines -------------------------------------------------------------------------------

RoutineHandle Engine::StartRoutine(Behaviour& b, Routine r) {
  auto h = r.Release();
  if (!h) return {};
  if (!b.owner_ || !b.owner_->activeInHierarchy_ || !b.alive()) {
    log::Error("Coroutine couldn't be started because the the game object '" +
               (b.owner_ ? b.owner_->name() : std::string("?")) + "' is inactive!");
    h.destroy();
    return {};
  }
  auto s = std::make_shared<RoutineState>();
  s->h = h;
  s->owner = &b;
  h.promise().owner = &b;
  h.promise().self = s;
  routines_.push_back(s);
  Resume(s);
  return RoutineHandle(s);
}

void Engine::StartRoutineFromAwait(Behaviour* owner, Routine r, WaitFor& wait) {
  wait = {};
  if (!owner) return;
  RoutineHandle h = StartRoutine(*owner, std::move(r));
  auto s = h.state();
  if (s && !s->finished && !s->stopped) {
    wait.kind = WaitFor::Kind::Routine;
    wait.other = s;
    wait.frame = time_.frameCount;
  }
}

void Engine::Resume(const std::shared_ptr<RoutineState>& s) {
  if (s->finished || s->stopped || s->running || !s->h) return;
  s->running = true;
  ++callDepth_;
  s->h.resume();
  --callDepth_;
  s->running = false;
  OnRoutineSuspended(s);
}

void Engine::OnRoutineSuspended(const std::shared_ptr<RoutineState>& s) {
  bool ended = false;
  if (s->h.done()) {
    if (auto err = s->h.promise().error) {
      try {
        std::rethrow_exception(err);
      } catch (const std::exception& e) {
        log::Error(std::string("Exception in routine of ") + Describe(s->owner) + ": " + e.what());
      } catch (...) {
        log::Error("Unknown exception in routine of " + Describe(s->owner));
      }
    }
    s->finished = true;
    ended = true;
  } else if (s->stopped) {
    ended = true;
  }
  if (!ended) return;
  s->h.destroy();
  s->h = {};
  // Wake routines waiting on this one at once, as the engine does.
  std::vector<std::shared_ptr<RoutineState>> waiters;
  for (const auto& o : routines_)
    if (o->h && !o->finished && !o->stopped && !o->running &&
        o->h.promise().wait.kind == WaitFor::Kind::Routine && o->h.promise().wait.other.lock() == s)
      waiters.push_back(o);
  for (const auto& w : waiters)
    Resume(w);
}

void Engine::StopRoutine(const RoutineHandle& h) {
  auto s = h.state();
  if (!s || s->finished || s->stopped) return;
  s->stopped = true;
  if (!s->running && s->h) OnRoutineSuspended(s);
}

void Engine::StopRoutines(const Behaviour& b) {
  std::vector<std::shared_ptr<RoutineState>> mine;
  for (const auto& s : routines_)
    if (s->owner == &b && !s->finished && !s->stopped) mine.push_back(s);
  for (const auto& s : mine)
    StopRoutine(RoutineHandle(s));
}

void Engine::ResumeRoutines(bool endOfFrame) {
  std::vector<std::shared_ptr<RoutineState>> ready;
  for (const auto& s : routines_) {
    if (!s->h || s->finished || s->stopped || s->running) continue;
    const WaitFor& w = s->h.promise().wait;
    bool go = false;
    bool later = time_.frameCount > w.frame;
    switch (w.kind) {
      case WaitFor::Kind::EndOfFrame:
        go = endOfFrame;
        break;
      case WaitFor::Kind::None:
      case WaitFor::Kind::Frame:
        go = !endOfFrame && later;
        break;
      case WaitFor::Kind::Seconds:
        go = !endOfFrame && later && Reached(time_.time, w.until);
        break;
      case WaitFor::Kind::RealSeconds:
        go = !endOfFrame && later && Reached(time_.unscaledTime, w.until);
        break;
      case WaitFor::Kind::Until:
      case WaitFor::Kind::While:
        if (!endOfFrame && later) {
          bool v = false;
          RunGuarded("WaitUntil", s->owner, [&] { v = w.condition && w.condition(); });
          go = w.kind == WaitFor::Kind::Until ? v : !v;
        }
        break;
      case WaitFor::Kind::Routine: {
        auto o = w.other.lock();
        go = !endOfFrame && (!o || o->finished || o->stopped);
        break;
      }
      case WaitFor::Kind::Async:
        go = !endOfFrame && (!w.op || w.op->isDone());
        break;
    }
    if (go) ready.push_back(s);
  }
  for (const auto& s : ready)
    Resume(s);
}

// Awaitables record their wait in the promise; the scheduler resumes the routine when it is met.
namespace {
long long CurrentFrame() {
  return Engine::Current().time().frameCount;
}
}  // namespace

using Promise = Routine::promise_type;

namespace {
// Every wait starts afresh and remembers the frame it began in.
WaitFor& Begin(WaitFor& w, WaitFor::Kind kind) {
  w = {};
  w.kind = kind;
  w.frame = CurrentFrame();
  return w;
}
}  // namespace

Promise::Suspend Promise::await_transform(NextFrame) {
  Begin(wait, WaitFor::Kind::Frame);
  return {};
}
Promise::Suspend Promise::await_transform(EndOfFrame) {
  Begin(wait, WaitFor::Kind::EndOfFrame);
  return {};
}
Promise::Suspend Promise::await_transform(WaitSeconds w) {
  Begin(wait, WaitFor::Kind::Seconds).until = Engine::Current().time().time + w.seconds;
  return {};
}
Promise::Suspend Promise::await_transform(WaitRealSeconds w) {
  Begin(wait, WaitFor::Kind::RealSeconds).until = Engine::Current().time().unscaledTime + w.seconds;
  return {};
}
Promise::Suspend Promise::await_transform(WaitUntil w) {
  Begin(wait, WaitFor::Kind::Until).condition = std::move(w.condition);
  return {};
}
Promise::Suspend Promise::await_transform(WaitWhile w) {
  Begin(wait, WaitFor::Kind::While).condition = std::move(w.condition);
  return {};
}
Promise::Suspend Promise::await_transform(const RoutineHandle& h) {
  Begin(wait, WaitFor::Kind::Routine).other = h.state();
  return {};
}
Promise::Suspend Promise::await_transform(Routine&& r) {
  Engine::Current().StartRoutineFromAwait(owner, std::move(r), wait);
  // A sub-routine that finished synchronously still costs one frame, as any yield does.
  if (wait.kind == WaitFor::Kind::None) Begin(wait, WaitFor::Kind::Frame);
  return {};
}
Promise::Suspend Promise::await_transform(const std::shared_ptr<AsyncOperation>& op) {
  Begin(wait, WaitFor::Kind::Async).op = op;
  return {};
}

// ---- Scenes ---------------------------------------------------------------------------------

void Engine::SetBuildScenes(std::vector<std::string> names) {
  buildScenes_ = std::move(names);
}

int Engine::BuildIndexOf(std::string_view name) const {
  for (std::size_t i = 0; i < buildScenes_.size(); ++i)
    if (buildScenes_[i] == name) return static_cast<int>(i);
  return -1;
}

void Engine::RegisterSceneBuilder(std::string name, std::function<void()> build) {
  sceneBuilders_[std::move(name)] = std::move(build);
}

namespace {
// A scene's file, which is never outside the scenes folder.
std::optional<std::filesystem::path> SceneFile(std::string_view name) {
  auto file = files::ResolveInside(folders::Assets() / "scenes", name);
  if (file) *file += ".json";
  return file;
}
}  // namespace

bool Engine::SceneExists(std::string_view name) const {
  if (name.empty()) return false;
  if (sceneBuilders_.count(name)) return true;
  auto file = SceneFile(name);
  return file && files::IsFile(*file);
}

namespace {
void LogMissingScene(std::string_view name) {
  log::Error("Scene '" + std::string(name) +
             "' couldn't be loaded because it has not been added to the build settings or the "
             "AssetBundle has not been loaded.");
}
}  // namespace

void Engine::DropStaged(StagedScene& staged) {
  Discard(staged.roots);
  Scene* gone = staged.scene;
  scenes_.erase(std::remove_if(scenes_.begin(), scenes_.end(),
                               [gone](const auto& p) { return p.get() == gone; }),
                scenes_.end());
  staged.scene = nullptr;
  staged.roots.clear();
}

std::optional<Engine::StagedScene> Engine::Stage(const std::string& name, bool& made) {
  made = sceneBuilders_.count(name) > 0;
  if (made) return std::nullopt;
  if (checked_ && checked_->name == name) {
    std::optional<StagedScene> kept = std::move(checked_);
    checked_.reset();
    return kept;
  }
  auto file = SceneFile(name);
  if (!file) return std::nullopt;
  auto refuse = [&] {
    log::Error("Scene '" + name + "' is not loaded: its file " + file->string() +
               " is damaged; the scene '" + active_->name() + "' stays");
    return std::nullopt;
  };
  auto doc = data::ReadJsonFile(*file, "scene");
  if (!doc) return refuse();
  // Built into a scene of its own that no lookup sees until it is loaded.
  Scene& scene = NewScene(name, Scene::Kind::Normal);
  scene.loaded_ = false;
  bool damaged = false;
  StagedScene staged{name, &scene, BuildObjects(*doc, scene, nullptr, file->string(), damaged)};
  if (damaged) {
    DropStaged(staged);
    return refuse();
  }
  return staged;
}

bool Engine::CheckScene(std::string_view name) {
  if (!SceneExists(name)) {
    LogMissingScene(name);
    return false;
  }
  if (sceneBuilders_.count(name) || (checked_ && checked_->name == name)) return true;
  bool made = false;
  std::optional<StagedScene> staged = Stage(std::string(name), made);
  if (!staged) return false;
  if (checked_) DropStaged(*checked_);
  checked_ = std::move(staged);
  return true;
}

bool Engine::LoadScene(std::string_view name) {
  if (!SceneExists(name)) {
    LogMissingScene(name);
    return false;
  }
  bool made = false;
  std::optional<StagedScene> staged = Stage(std::string(name), made);
  if (!made && !staged) return false;
  if (!inFrame_) return ActivateScene(std::string(name), nullptr, std::move(staged));
  pendingLoads_.push_back({std::string(name), nullptr, 0, std::move(staged)});
  return true;
}

bool Engine::LoadScene(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= static_cast<int>(buildScenes_.size())) {
    log::Error("Cannot load scene: Invalid scene index " + std::to_string(buildIndex));
    return false;
  }
  return LoadScene(buildScenes_[static_cast<std::size_t>(buildIndex)]);
}

std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(std::string_view name) {
  if (!SceneExists(name)) {
    LogMissingScene(name);
    return nullptr;
  }
  // Read and built now, while the scene that asked still runs: a damaged file is refused before
  // anything is left.
  bool made = false;
  std::optional<StagedScene> staged = Stage(std::string(name), made);
  if (!made && !staged) return nullptr;
  auto op = std::make_shared<AsyncOperation>();
  pendingLoads_.push_back({std::string(name), op, time_.unscaledTime, std::move(staged)});
  return op;
}

std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= static_cast<int>(buildScenes_.size())) {
    log::Error("Cannot load scene: Invalid scene index " + std::to_string(buildIndex));
    return nullptr;
  }
  return LoadSceneAsync(buildScenes_[static_cast<std::size_t>(buildIndex)]);
}

void Engine::ProcessSceneLoads() {
  if (pendingLoads_.empty()) return;
  auto pending = std::move(pendingLoads_);
  pendingLoads_.clear();
  std::vector<PendingLoad> keep;
  for (auto& p : pending) {
    if (!p.op) {
      ActivateScene(p.name, nullptr, std::move(p.staged));
      continue;
    }
    double elapsed = time_.unscaledTime - p.startReal;
    double frac =
        backgroundLoadSeconds_ <= 0 ? 1.0 : std::min(1.0, elapsed / backgroundLoadSeconds_);
    p.op->progress_ = static_cast<float>(0.9 * frac);
    if (frac >= 1.0 && p.op->allowSceneActivation) {
      ActivateScene(p.name, p.op.get(), std::move(p.staged));
    } else {
      keep.push_back(std::move(p));
    }
  }
  for (auto& k : keep)
    pendingLoads_.push_back(std::move(k));
}

// Destroys asked while the scene activates (a kept manager's duplicate destroying itself in its
// Awake) are carried out at once, before any of its objects starts or updates.
bool Engine::ActivateScene(const std::string& name, AsyncOperation* op,
                           std::optional<StagedScene> staged) {
  const std::size_t objects = destroyQueue_.size();
  const std::size_t components = componentDestroyQueue_.size();
  const bool loaded = DoLoadScene(name, std::move(staged));
  if (op) op->Finish();
  CarryOutDestroysFrom(objects, components);
  return loaded;
}

bool Engine::DoLoadScene(const std::string& name, std::optional<StagedScene> staged) {
  auto builder = sceneBuilders_.find(name);
  if (!staged && builder == sceneBuilders_.end()) {
    bool made = false;
    staged = Stage(name, made);
    // The file went bad since the request: the current scene stays.
    if (!staged) return false;
  }
  ForModules([](Module& m) { m.OnSceneUnloading(); });
  Scene* old = active_;
  tearingDown_ = true;
  TearDown(*old);
  tearingDown_ = false;
  old->loaded_ = false;
  Scene& s = staged ? *staged->scene : NewScene(name, Scene::Kind::Normal);
  s.loaded_ = true;
  s.buildIndex_ = BuildIndexOf(name);
  active_ = &s;
  scenes_.erase(std::remove_if(scenes_.begin(), scenes_.end(),
                               [old](const auto& p) { return p.get() == old; }),
                scenes_.end());
  if (staged) {
    Wake(staged->roots, s, nullptr);
  } else {
    auto build = builder->second;
    build();
  }
  auto listeners = sceneLoadedListeners_;
  for (auto& [id, f] : listeners)
    f(s);
  return true;
}

int Engine::AddSceneLoadedListener(std::function<void(Scene&)> f) {
  int id = nextListenerId_++;
  sceneLoadedListeners_[id] = std::move(f);
  return id;
}

void Engine::RemoveSceneLoadedListener(int id) {
  sceneLoadedListeners_.erase(id);
}

Ref<Component> Engine::FindObjectOfType(std::string_view typeName, bool includeInactive) const {
  Ref<Component> found;
  if (!TypeRegistry::Get().Find(typeName)) return found;
  ForEachObject(
      [&](GameObject& g) {
        if (!found) found = g.GetComponent(typeName);
      },
      includeInactive);
  return found;
}

std::vector<Ref<Component>> Engine::FindObjectsOfType(std::string_view typeName,
                                                      bool includeInactive) const {
  std::vector<Ref<Component>> out;
  if (!TypeRegistry::Get().Find(typeName)) return out;
  ForEachObject(
      [&](GameObject& g) {
        if (Ref<Component> c = g.GetComponent(typeName)) out.push_back(c);
      },
      includeInactive);
  return out;
}

}  // namespace engine
