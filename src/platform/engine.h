// The engine: owns every object, steps frames on an injected clock, runs lifecycle calls in the
// frame order the game relies on, loads scenes and templates, and hosts the service modules
// (input, physics, pointer events, tweens, ...) that hook into the frame.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/object.h"
#include "platform/routine.h"

namespace engine {

class Scene {
 public:
  enum class Kind { Normal, Persistent, Templates };
  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  Kind kind() const { return kind_; }
  bool isLoaded() const { return loaded_; }
  const std::vector<GameObject*>& roots() const { return roots_.items(); }

 private:
  friend class Engine;
  std::string name_;
  int buildIndex_ = -1;
  Kind kind_ = Kind::Normal;
  bool loaded_ = true;
  SlotList<GameObject, &GameObject::rootSlot_> roots_;
};

// A background operation that a routine can wait for.
class AsyncOperation {
 public:
  virtual ~AsyncOperation() = default;
  virtual bool isDone() const { return done_; }
  virtual float progress() const { return progress_; }
  // While false, a scene load stays at 0.9 and does not activate.
  bool allowSceneActivation = true;
  std::function<void(AsyncOperation&)> completed;

 protected:
  friend class Engine;
  void Finish();
  bool done_ = false;
  float progress_ = 0;
};

struct TimeState {
  double time = 0;          // game time, scaled
  double unscaledTime = 0;  // real time since start of the first frame
  double deltaTime = 0;
  double unscaledDeltaTime = 0;
  double timeScale = 1;
  double maximumDeltaTime = 1.0 / 3.0;
  long long frameCount = 0;
};

// A service that hooks into the frame. Modules of the same phase run by Order(), then by the
// order they were created.
class Module {
 public:
  virtual ~Module() = default;
  virtual int Order() const { return 0; }
  // The empty versions of the frame's steps mark the module, so that the engine stops calling it
  // for that step; an override must not call them.
  virtual void OnInput() { Skip(kInputStep); }            // step 2: this frame's input is visible
  virtual void OnPhysics() { Skip(kPhysicsStep); }        // step 4: trigger contacts
  virtual void OnPointer() { Skip(kPointerStep); }        // step 5: pointer events
  virtual void OnTimers() { Skip(kTimersStep); }          // step 7: tweens and delayed calls
  virtual void OnEndOfFrame() { Skip(kEndOfFrameStep); }  // step 9, after deferred destroys
  virtual void OnSceneUnloading() {}  // before the old scene's objects are destroyed

 private:
  friend class Engine;
  enum Step : std::uint8_t {
    kInputStep,
    kPhysicsStep,
    kPointerStep,
    kTimersStep,
    kEndOfFrameStep,
    kSteps
  };
  void Skip(Step s) { skipped_ = static_cast<std::uint8_t>(skipped_ | (1u << s)); }
  bool Skips(Step s) const { return (skipped_ >> s) & 1u; }
  std::uint8_t skipped_ = 0;
};

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine that game code talks to; the most recently created live one.
  static Engine& Current() {
    if (!current_) NoEngine();
    return *current_;
  }
  static bool HasCurrent() { return current_ != nullptr; }

  // Advances one frame of the given real duration.
  void Step(double realSeconds);
  bool inFrame() const { return inFrame_; }
  // True while a scene's objects are being destroyed by a scene load or by shutdown; managers
  // must not create new objects then.
  bool tearingDown() const { return tearingDown_; }

  TimeState& time() { return time_; }

  // ---- Objects ----
  GameObject& CreateObject(std::string name, Transform* parent, Scene* scene = nullptr);
  Ref<GameObject> Instantiate(const GameObject& original, Transform* parent = nullptr,
                              bool worldPositionStays = false);
  void Destroy(GameObject& go, double delay = 0);
  void Destroy(Component& c, double delay = 0);
  void DestroyImmediate(GameObject& go);
  void DestroyImmediate(Component& c);
  void DontDestroyOnLoad(GameObject& go);
  // Active objects of loaded scenes only; "a/b/c" paths start at a root.
  Ref<GameObject> Find(std::string_view nameOrPath) const;
  // Every object of the loaded scenes, roots first in scene order, depth-first.
  void ForEachObject(const std::function<void(GameObject&)>& f, bool includeInactive) const;
  template <class T>
  Ref<T> FindObjectOfType(bool includeInactive = false) const;
  template <class T>
  std::vector<Ref<T>> FindObjectsOfType(bool includeInactive = false) const;
  // The same by registered type name, for code that reaches a class it does not link against;
  // none while the name is not registered.
  Ref<Component> FindObjectOfType(std::string_view typeName, bool includeInactive = false) const;
  std::vector<Ref<Component>> FindObjectsOfType(std::string_view typeName,
                                                bool includeInactive = false) const;
  std::size_t objectCount() const { return objects_.size(); }

  // ---- Scenes ----
  void SetBuildScenes(std::vector<std::string> names);
  // Sets the build's scene list from build.json of the assets; false (with an error line naming
  // the file) when the file cannot be read or holds no non-empty list of scene names.
  bool LoadBuildScenes();
  const std::vector<std::string>& buildScenes() const { return buildScenes_; }
  int BuildIndexOf(std::string_view name) const;
  // Scenes made in code (tests) take precedence over files in assets/scenes/.
  void RegisterSceneBuilder(std::string name, std::function<void()> build);
  // Scene names resolve inside assets/scenes/ only; any other name is refused (logged).
  bool SceneExists(std::string_view name) const;
  // Whether the scene can be loaded: it exists and its file reads and builds. A file that cannot
  // be read (cut short, not JSON) or holds a number that does not fit its field is damaged: false,
  // with an error naming the file and why. The objects built for the check are kept, not yet
  // woken, for the next load of that scene.
  bool CheckScene(std::string_view name);
  // Loads at once outside a frame, at the end of the frame inside one. The file is read and
  // built before anything of the current scene is left: false when the scene does not exist or
  // its file is damaged, and the current scene stays.
  bool LoadScene(std::string_view name);
  bool LoadScene(int buildIndex);
  // None, as LoadScene refuses, when the scene does not exist or its file is damaged.
  std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
  // Real seconds a background scene load takes before it reaches 0.9.
  void SetBackgroundLoadSeconds(double s) { backgroundLoadSeconds_ = s; }
  Scene& activeScene() { return *active_; }
  Scene& persistentScene() { return *persistent_; }
  int AddSceneLoadedListener(std::function<void(Scene&)> f);
  void RemoveSceneLoadedListener(int id);

  // ---- Templates and resources ----
  // A template object tree from assets/resources/<path>.json, read once; none when missing.
  Ref<GameObject> LoadTemplate(std::string_view path);
  // Builds objects from scene-file JSON ({"objects": [...]}) into `scene` under `parent`.
  std::vector<GameObject*> BuildFromJson(const Json& doc, Scene& scene, Transform* parent,
                                         std::string_view origin);

  // ---- Modules ----
  template <class M>
  M& Get() {
    if (M* found = TryGet<M>()) return *found;
    auto m = std::make_unique<M>();
    M& ref = *m;
    AddModule(typeid(M), std::move(m));
    return ref;
  }
  template <class M>
  M* TryGet() {
    // Each module type remembers where it was last found, and in which engine, so that the
    // lookups made every frame skip hashing the type. Engines never share a serial number.
    static ModuleSlot slot;
    if (slot.engine == serial_) return static_cast<M*>(slot.module);
    auto it = modules_.find(typeid(M));
    if (it == modules_.end()) return nullptr;
    slot = {serial_, it->second.get()};
    return static_cast<M*>(slot.module);
  }

  // ---- Internal, used by components ----
  void RunGuarded(const char* what, const Component* c, const std::function<void()>& f);
  void Invoke(Behaviour& b, std::string_view method, double delay, double rate);
  void CancelInvoke(const Behaviour& b, std::string_view method);  // empty: all
  bool IsInvoking(const Behaviour& b, std::string_view method) const;
  RoutineHandle StartRoutine(Behaviour& b, Routine r);
  void StopRoutine(const RoutineHandle& h);
  void StopRoutines(const Behaviour& b);
  void StartRoutineFromAwait(Behaviour* owner, Routine r, WaitFor& wait);
  void OnComponentAttached(GameObject& go, Component& c);
  void OnActiveChanged(GameObject& go, bool on);
  void SetEnabled(Behaviour& b, bool on);
  void OnParentChanged(GameObject& go, Scene* newScene);
  // Which scene lists an object as a root is kept here alone: a parentless object is listed in its
  // scene's roots, in sibling order. A transform taking a new parent leaves the roots first and
  // joins them after the parent is set; JoinRoots gives the scene the object belongs to now.
  void LeaveRoots(GameObject& go);
  Scene* JoinRoots(GameObject& go, Scene* oldScene);
  void MoveRoot(GameObject& go, std::size_t at);

 private:
  struct InvokeEntry {
    Ref<Behaviour> owner;
    std::string method;
    double due;
    double rate;  // < 0: once
    unsigned long long seq;
  };
  struct DelayedDestroy {
    Ref<GameObject> go;
    Ref<Component> c;
    double due;
  };
  // A scene file's objects, built but not woken, in a scene that is not loaded yet.
  struct StagedScene {
    std::string name;
    Scene* scene = nullptr;
    std::vector<GameObject*> roots;
  };
  struct PendingLoad {
    std::string name;
    std::shared_ptr<AsyncOperation> op;  // null for a direct load
    double startReal = 0;
    std::optional<StagedScene> staged;  // none for a scene made in code
  };

  struct ModuleSlot {
    std::uint64_t engine = 0;
    Module* module = nullptr;
  };
  [[noreturn]] static void NoEngine();
  void AddModule(std::type_index t, std::unique_ptr<Module> m);
  static void SetTreeScene(GameObject& go, Scene* scene);
  GameObject& CreateObjectRaw(std::string name, Transform* parent, Scene& scene);
  GameObject& CloneInto(const GameObject& original, Scene& scene, Transform* parent,
                        bool worldPositionStays);
  void ids(LoadContext& ctx, const Json& id, Tracked* t);
  void Activate(GameObject& go);
  void Deactivate(GameObject& go);
  void DestroyTree(GameObject& go);
  void TearDown(Scene& scene);
  void CarryOutDestroysFrom(std::size_t objects, std::size_t components);
  void DestroyComponentNow(Component& c);
  void Bury(GameObject& go);
  void RunStarts();
  void RunUpdates(bool late);
  template <bool Late>
  void RunList();
  void RunInvokes();
  void ResumeRoutines(bool endOfFrame);
  void Resume(const std::shared_ptr<RoutineState>& s);
  void OnRoutineSuspended(const std::shared_ptr<RoutineState>& s);
  void ProcessDestroys();
  void ProcessSceneLoads();
  bool ActivateScene(const std::string& name, AsyncOperation* op,
                     std::optional<StagedScene> staged);
  bool DoLoadScene(const std::string& name, std::optional<StagedScene> staged);
  // Reads and builds a scene file, or takes the scene kept by CheckScene; none (logged) when the
  // file is damaged. Scenes made in code are not staged: `made` is set instead.
  std::optional<StagedScene> Stage(const std::string& name, bool& made);
  void DropStaged(StagedScene& staged);
  std::vector<GameObject*> BuildObjects(const Json& doc, Scene& scene, Transform* parent,
                                        std::string_view origin, bool& damaged);
  void Wake(const std::vector<GameObject*>& roots, Scene& scene, Transform* parent);
  void Discard(const std::vector<GameObject*>& roots);
  void CompactLists();
  Scene& NewScene(std::string name, Scene::Kind kind);
  template <class F>
  void ForModules(F f);
  // One step of the frame, over the modules that take it.
  template <class F>
  void ForStep(Module::Step step, F f);
  void ListStep(Module::Step step);

  static Engine* current_;
  Engine* previous_ = nullptr;
  bool inFrame_ = false;
  bool tearingDown_ = false;
  TimeState time_;

  std::vector<std::unique_ptr<Scene>> scenes_;
  Scene* active_ = nullptr;
  Scene* persistent_ = nullptr;
  Scene* templates_ = nullptr;
  std::vector<std::string> buildScenes_;
  std::map<std::string, std::function<void()>, std::less<>> sceneBuilders_;
  std::map<std::string, Ref<GameObject>, std::less<>> templateCache_;
  std::vector<PendingLoad> pendingLoads_;
  std::optional<StagedScene> checked_;  // built by CheckScene, for the next load of it
  double backgroundLoadSeconds_ = 0.2;
  std::map<int, std::function<void(Scene&)>> sceneLoadedListeners_;
  int nextListenerId_ = 1;

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<std::unique_ptr<GameObject>> graveyard_;
  std::vector<std::unique_ptr<Component>> componentGraveyard_;
  void Unlist(Behaviour& b);
  // A behaviour's base Update or LateUpdate ran: it has none of its own, so stop calling it.
  void DropDefault(Behaviour& b, bool late);
  // Mirrors started and enabled into the run flags of the behaviour's slots.
  void SyncRun(Behaviour& b);
  // In first-wake order; a dead or dropped behaviour leaves a hole until the end of the frame.
  // Beside each list, one byte a slot that says whether it runs (started and enabled), so the
  // frame walks two dense arrays and touches a behaviour only to call it.
  std::vector<Behaviour*> updateList_;
  std::vector<Behaviour*> lateList_;
  std::vector<std::uint8_t> updateRun_;
  std::vector<std::uint8_t> lateRun_;
  bool updateHoles_ = false;
  std::vector<Ref<Behaviour>> startQueue_;
  std::vector<Ref<GameObject>> destroyQueue_;
  std::vector<Ref<Component>> componentDestroyQueue_;
  std::vector<DelayedDestroy> delayedDestroys_;
  std::vector<InvokeEntry> invokes_;
  unsigned long long invokeSeq_ = 0;
  std::vector<std::shared_ptr<RoutineState>> routines_;

  inline static std::uint64_t lastSerial_ = 0;
  std::uint64_t serial_ = ++lastSerial_;  // changes when the modules go away
  std::unordered_map<std::type_index, std::unique_ptr<Module>> modules_;
  std::vector<Module*> moduleOrder_;
  // Per step, the modules of moduleOrder_ that take it and their places there, as of
  // moduleRevision_ (raised whenever a module is added).
  struct StepList {
    std::vector<Module*> modules;
    std::vector<std::size_t> places;
    std::uint64_t revision = 0;
  };
  std::array<StepList, Module::kSteps> steps_;
  std::uint64_t moduleRevision_ = 1;
  int callDepth_ = 0;
  friend class GameObject;
  friend class Behaviour;
};

template <class T>
Ref<T> Engine::FindObjectOfType(bool includeInactive) const {
  Ref<T> found;
  ForEachObject(
      [&](GameObject& g) {
        if (!found) found = g.GetComponent<T>();
      },
      includeInactive);
  return found;
}

template <class T>
std::vector<Ref<T>> Engine::FindObjectsOfType(bool includeInactive) const {
  std::vector<Ref<T>> out;
  ForEachObject(
      [&](GameObject& g) {
        for (auto& r : g.GetComponents<T>())
          out.push_back(r);
      },
      includeInactive);
  return out;
}

// ---- Static-style access, as game code uses the engine ----

class Time {
 public:
  static double time() { return Engine::Current().time().time; }
  static double deltaTime() { return Engine::Current().time().deltaTime; }
  static double unscaledTime() { return Engine::Current().time().unscaledTime; }
  static double unscaledDeltaTime() { return Engine::Current().time().unscaledDeltaTime; }
  static double realtimeSinceStartup() { return Engine::Current().time().unscaledTime; }
  static double timeScale() { return Engine::Current().time().timeScale; }
  static void SetTimeScale(double s) { Engine::Current().time().timeScale = s < 0 ? 0 : s; }
  static double maximumDeltaTime() { return Engine::Current().time().maximumDeltaTime; }
  static void SetMaximumDeltaTime(double s) { Engine::Current().time().maximumDeltaTime = s; }
  static long long frameCount() { return Engine::Current().time().frameCount; }
};

inline Ref<GameObject> Instantiate(const GameObject& original, Transform* parent = nullptr,
                                   bool worldPositionStays = false) {
  return Engine::Current().Instantiate(original, parent, worldPositionStays);
}
Ref<GameObject> Instantiate(const GameObject& original, Vec3 position, Quat rotation,
                            Transform* parent = nullptr);
// Clones the component's object and returns the copy's matching component.
template <class T>
requires std::is_base_of_v<Component, T> Ref<T> Instantiate(const T& original,
                                                            Transform* parent = nullptr,
                                                            bool worldPositionStays = false) {
  const GameObject& src = original.gameObject();
  int index = 0;
  for (const auto& c : src.components()) {
    if (c.get() == &original) break;
    ++index;
  }
  Ref<GameObject> copy = Engine::Current().Instantiate(src, parent, worldPositionStays);
  if (!copy || index >= static_cast<int>(copy->components().size())) return nullptr;
  return Ref<T>(dynamic_cast<T*>(copy->components()[index].get()));
}
inline void Destroy(GameObject& go, double delay = 0) {
  Engine::Current().Destroy(go, delay);
}
inline void Destroy(Component& c, double delay = 0) {
  Engine::Current().Destroy(c, delay);
}
inline void DestroyImmediate(GameObject& go) {
  Engine::Current().DestroyImmediate(go);
}
inline void DestroyImmediate(Component& c) {
  Engine::Current().DestroyImmediate(c);
}
inline void DontDestroyOnLoad(GameObject& go) {
  Engine::Current().DontDestroyOnLoad(go);
}
inline Ref<GameObject> Find(std::string_view path) {
  return Engine::Current().Find(path);
}
template <class T>
Ref<T> FindObjectOfType(bool includeInactive = false) {
  return Engine::Current().FindObjectOfType<T>(includeInactive);
}
template <class T>
std::vector<Ref<T>> FindObjectsOfType(bool includeInactive = false) {
  return Engine::Current().FindObjectsOfType<T>(includeInactive);
}
inline Ref<GameObject> LoadTemplate(std::string_view path) {
  return Engine::Current().LoadTemplate(path);
}

}  // namespace engine
