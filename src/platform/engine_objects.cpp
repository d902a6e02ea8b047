// Objects in the engine: creation, activation and enabling, destruction at the end of the frame
// and the finds.
#include "platform/engine.h"

#include "platform/due_time.h"
#include "platform/log.h"

namespace engine {

// ---- Objects --------------------------------------------------------------------------------

GameObject& Engine::CreateObject(std::string name, Transform* parent, Scene* scene) {
  // A parent's scene wins over the `scene` argument, so a child is created in the same scene as
  // its parent; with neither given, the object goes to the active scene.
  Scene* sc = parent ? parent->gameObject().scene_ : (scene ? scene : active_);
  GameObject& g = CreateObjectRaw(std::move(name), parent, *sc);
  if (sc->kind() != Scene::Kind::Templates && (!parent || parent->gameObject().activeInHierarchy_))
    Activate(g);
  return g;
}

// The single way a behaviour wakes, used for a newly attached component and by Activate for each
// component of an object. On an inactive object nothing happens until Activate comes back here.
void Engine::OnComponentAttached(GameObject& go, Component& c) {
  if (!go.activeInHierarchy_) return;
  auto* b = dynamic_cast<Behaviour*>(&c);
  if (!b) return;
  // Taken before Awake, which may destroy the behaviour; the test of `ref` below then fails and
  // OnEnable is skipped.
  Ref<Behaviour> ref(b);
  if (!b->awake_) {
    // Set before the call, so that an Awake which switches its own object off and on again is not
    // run a second time.
    b->awake_ = true;
    b->updateSlot_ = static_cast<std::ptrdiff_t>(updateList_.size());
    updateList_.push_back(b);
    updateRun_.push_back(0);
    b->lateSlot_ = static_cast<std::ptrdiff_t>(lateList_.size());
    lateList_.push_back(b);
    lateRun_.push_back(0);
    RunGuarded("Awake", b, [b] { b->Awake(); });
  }
  // Everything is tested again because Awake may have disabled the behaviour, deactivated or
  // destroyed its object, or already enabled it through SetEnabled, which works once awake_ is
  // set.
  if (ref && b->enabled_ && !b->enabledState_ && go.alive() && go.activeInHierarchy_) {
    b->enabledState_ = true;
    SyncRun(*b);
    // One queue entry per behaviour: disabling and enabling it again before its Start must not
    // queue it twice.
    if (!b->started_ && !b->startQueued_) {
      b->startQueued_ = true;
      startQueue_.push_back(ref);
    }
    RunGuarded("OnEnable", b, [b] { b->OnEnable(); });
  }
}

// Works in two passes: first the whole subtree is marked active, then the components wake, parents
// before children. An Awake therefore already sees its children as active.
void Engine::Activate(GameObject& root) {
  std::vector<Ref<GameObject>> order;
  auto mark = [&](auto& self, GameObject& g) -> void {
    // An object switched off itself ends the descent, so everything below it stays inactive even
    // if its own activeSelf_ is true.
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
    // The references are copied because an Awake or OnEnable may add or remove components, which
    // would invalidate iterators into components_.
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
      // Routines stop for disabled behaviours too, since SetEnabled(false) leaves them running and
      // only deactivation or destruction ends them here.
      StopRoutines(*b);
      // An earlier OnDisable may have activated the object again; its behaviour then keeps its
      // enabled state and gets no OnDisable.
      if (b->enabledState_ && !g->activeInHierarchy_) {
        b->enabledState_ = false;
        SyncRun(*b);
        RunGuarded("OnDisable", b, [b] { b->OnDisable(); });
      }
    }
  }
}

// activeSelf_ must already hold the new value, because Activate tests it. Under an inactive
// parent, switching on has no effect yet; the object wakes when the parent does.
void Engine::OnActiveChanged(GameObject& go, bool on) {
  if (go.isTemplate() || go.destroying_) return;
  Transform* p = go.transform_->parent_;
  bool parentActive = !p || p->gameObject().activeInHierarchy_;
  if (on && parentActive) Activate(go);
  if (!on && go.activeInHierarchy_) Deactivate(go);
}

void Engine::SetEnabled(Behaviour& b, bool on) {
  // enabled_ is what was asked for, enabledState_ whether OnEnable has been delivered without a
  // matching OnDisable. Before Awake only the request is stored, and OnComponentAttached reads it
  // later.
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

void Engine::OnParentChanged(GameObject& go, Scene* newScene) {
  // The scene is changed before any callback below runs, so that OnEnable or OnDisable finds the
  // object in its new scene.
  if (newScene && go.scene_ != newScene) SetTreeScene(go, newScene);
  if (go.isTemplate() || go.destroying_) return;
  Transform* p = go.transform_->parent_;
  // For example, an active object moved under an inactive parent gives false here and is
  // deactivated, though its activeSelf_ stays true.
  bool shouldBeActive = go.activeSelf_ && (!p || p->gameObject().activeInHierarchy_);
  if (shouldBeActive && !go.activeInHierarchy_) Activate(go);
  if (!shouldBeActive && go.activeInHierarchy_) Deactivate(go);
}

// ---- Destroy --------------------------------------------------------------------------------

void Engine::Destroy(GameObject& go, double delay) {
  if (!go.alive()) return;
  // The delay counts in scaled game time: at time 10 a delay of 2.5 falls due at 12.5, and a time
  // scale of 0 holds it back. Zero or negative delays go straight to the queue.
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
  // An OnDestroy that destroys its own dying tree again ends here, as destroying_ is already set.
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
      // The whole tree is marked before any callback, which keeps Activate and OnParentChanged
      // from waking parts of it again. The descent also passes through marked objects, so a later
      // collect finds new children below them, while each object enters `nodes` once.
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
    // With three objects the first round covers 0 to 2; if an OnDestroy adds one, collect makes it
    // four and the next round covers only 3. The loop ends when a round adds nothing.
    const std::size_t end = nodes.size();
    for (std::size_t n = done; n < end; ++n) {
      GameObject* g = nodes[n];
      // Walks by index and reads the size each time, since an OnDestroy may add components to this
      // object.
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
  } else {
    LeaveRoots(root);
  }
  rt->parent_ = nullptr;
  ++rt->poseStamp_;
  rt->Invalidate();
  // Burying waits until all callbacks are done, so an OnDestroy can still reach the other objects
  // of the tree.
  for (GameObject* g : nodes)
    Bury(*g);
}

void Engine::TearDown(Scene& scene) {
  // A copy, because DestroyTree takes each root out of the scene's own list while this loop runs.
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
  // With five objects and slot 1 leaving, the object at 4 moves to 1 and its slot_ becomes 1. The
  // last object needs no move, and its entry is already empty, so it must not be dereferenced.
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
    // OnDisable may itself have destroyed the component, hence the second look at alive().
    if (b->awake_ && b->alive()) RunGuarded("OnDestroy", b, [b] { b->OnDestroy(); });
    StopRoutines(*b);
    Unlist(*b);
  }
  c.MarkDead();
  if (!go) return;
  auto& comps = go->components_;
  // The search comes after the callbacks, which may have changed the list. The component goes to
  // the graveyard instead of being freed, as one of its own methods may still be running.
  for (auto it = comps.begin(); it != comps.end(); ++it) {
    if (it->get() == &c) {
      componentGraveyard_.push_back(std::move(*it));
      comps.erase(it);
      break;
    }
  }
}

// The arguments are queue sizes below which entries stay: with `objects` 2 and five queued, the
// last three are destroyed. It repeats until callbacks queue nothing more, taking components
// before objects in each round.
void Engine::CarryOutDestroysFrom(std::size_t objects, std::size_t components) {
  while (componentDestroyQueue_.size() > components || destroyQueue_.size() > objects) {
    auto from = componentDestroyQueue_.begin() + static_cast<std::ptrdiff_t>(components);
    std::vector<Ref<Component>> comps(from, componentDestroyQueue_.end());
    // Erased before anything is destroyed, because the callbacks may append to this same queue.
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
      // Goes through the ordinary queue, so an object that is also queued directly is entered
      // once; both queues are emptied below in this same call.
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
  // All objects are gathered before `f` sees the first, so `f` may create or destroy objects: new
  // ones are not visited and destroyed ones are skipped.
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
        // Matches the last name first and then climbs: for "a/b/c" an object c needs parent b,
        // whose parent is a. The first match in walk order wins.
        if (found || g.name() != parts.back()) return;
        const Transform* t = &g.transform();
        for (int i = static_cast<int>(parts.size()) - 2; i >= 0; --i) {
          t = t->parent();
          if (!t || t->gameObject().name() != parts[static_cast<std::size_t>(i)]) return;
        }
        // `t` is now the object matching the first name. Only a leading slash requires it to be a
        // root; without one, "b/c" also matches below a.
        if (fromRoot && t->parent()) return;
        found = Ref<GameObject>(&g);
      },
      false);
  return found;
}

Ref<Component> Engine::FindObjectOfType(std::string_view typeName, bool includeInactive) const {
  Ref<Component> found;
  // An unregistered name can match nothing, so the walk over the scenes is spared.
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
