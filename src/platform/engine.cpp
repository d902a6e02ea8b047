// The engine itself: its modules, the order of a frame and the runs of the behaviours' lists.
#include "platform/engine.h"

#include <algorithm>

#include "platform/engine_internal.h"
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

std::string detail::Describe(const Component* c) {
  if (!c) return "";
  const TypeInfo* t = TypeRegistry::Get().OfComponent(*c);
  std::string type = t ? t->name : "Component";
  std::string obj = c->alive() && c->gameObject().alive() ? c->gameObject().name() : "?";
  return type + " on '" + obj + "'";
}

void Engine::RunGuarded(const char* what, const Component* c, const std::function<void()>& f) {
  ++callDepth_;
  try {
    f();
  } catch (const std::exception& e) {
    log::Error(std::string("Exception in ") + what + " of " + detail::Describe(c) + ": " +
               e.what());
  } catch (...) {
    log::Error(std::string("Unknown exception in ") + what + " of " + detail::Describe(c));
  }
  --callDepth_;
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
                 detail::Describe(b) + ": " + e.what());
    } catch (...) {
      log::Error(std::string("Unknown exception in ") + (Late ? "LateUpdate" : "Update") + " of " +
                 detail::Describe(b));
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

}  // namespace engine
