// Scenes: the build list, loading (staged, direct and in the background), and which scene each
// object belongs to, with the roots every scene lists.
#include "platform/engine.h"

#include <algorithm>
#include <filesystem>
#include <optional>

#include "platform/engine_internal.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "platform/json.h"
#include "platform/log.h"

namespace engine {

// An object and everything below it belong to one scene.
void Engine::SetTreeScene(GameObject& go, Scene* scene) {
  // The walk hands out const objects, hence the cast; returning false lets it continue to the next
  // one.
  detail::WalkDepthFirst(go, true, [scene](const GameObject& g) {
    const_cast<GameObject&>(g).scene_ = scene;
    return false;
  });
}

void Engine::DontDestroyOnLoad(GameObject& go) {
  if (go.transform_->parent_) {
    log::Warning(
        "DontDestroyOnLoad only works for root GameObjects or components on root GameObjects.");
    return;
  }
  if (go.scene_ == persistent_ || go.isTemplate()) return;
  // Must come before SetTreeScene, which overwrites the scene_ that tells which root list holds
  // the object.
  go.scene_->roots_.remove(&go);
  persistent_->roots_.push_back(&go);
  SetTreeScene(go, persistent_);
}

// Pairs with JoinRoots around a change of parent: call this while parent_ is still the old one,
// and JoinRoots once it is the new one.
void Engine::LeaveRoots(GameObject& go) {
  if (!go.transform_->parent_ && go.scene_) go.scene_->roots_.remove(&go);
}

Scene* Engine::JoinRoots(GameObject& go, Scene* oldScene) {
  Transform* p = go.transform_->parent_;
  // An object taken off a parent stays in its scene; one leaving the templates joins the scene
  // being played.
  Scene* newScene =
      p ? p->gameObject().scene_
        : (oldScene && oldScene->kind() != Scene::Kind::Templates ? oldScene : &activeScene());
  // Only parentless objects are listed as roots. The new scene is returned, not stored, so the
  // caller still has to give it to the tree.
  if (!p) newScene->roots_.push_back(&go);
  return newScene;
}

// `at` counts in the list without `go`: moving A to 2 in A, B, C first leaves B, C and then gives
// B, C, A.
void Engine::MoveRoot(GameObject& go, std::size_t at) {
  if (go.transform_->parent_ || !go.scene_) return;
  go.scene_->roots_.remove(&go);
  go.scene_->roots_.insert(at, &go);
}

// ---- Scenes ---------------------------------------------------------------------------------

void Engine::SetBuildScenes(std::vector<std::string> names) {
  buildScenes_ = std::move(names);
}

// With duplicate names the first index wins. A scene outside the build list gets -1 and can still
// be loaded by name.
int Engine::BuildIndexOf(std::string_view name) const {
  for (std::size_t i = 0; i < buildScenes_.size(); ++i)
    if (buildScenes_[i] == name) return static_cast<int>(i);
  return -1;
}

void Engine::RegisterSceneBuilder(std::string name, std::function<void()> build) {
  // Registering a name again replaces its earlier builder.
  sceneBuilders_[std::move(name)] = std::move(build);
}

namespace {
// A scene's file, which is never outside the scenes folder.
std::optional<std::filesystem::path> SceneFile(std::string_view name) {
  // Gives nothing for a name that would resolve outside the folder, which callers treat as no such
  // scene.
  auto file = files::ResolveInside(folders::Assets() / "scenes", name);
  if (file) *file += ".json";
  return file;
}
}  // namespace

bool Engine::SceneExists(std::string_view name) const {
  if (name.empty()) return false;
  // A builder takes precedence over a file of the same name, here and in Stage.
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
  // The objects go first, as they belong to the scene that the erase below frees.
  Discard(staged.roots);
  Scene* gone = staged.scene;
  scenes_.erase(std::remove_if(scenes_.begin(), scenes_.end(),
                               [gone](const auto& p) { return p.get() == gone; }),
                scenes_.end());
  staged.scene = nullptr;
  staged.roots.clear();
}

// Has three outcomes: `made` true with no value means a builder will create the scene at
// activation; a value is a scene built but not yet awake; `made` false with no value means the
// load was refused.
std::optional<Engine::StagedScene> Engine::Stage(const std::string& name, bool& made) {
  made = sceneBuilders_.count(name) > 0;
  if (made) return std::nullopt;
  // CheckScene already built this one. It is handed over once; the reset is needed because a
  // moved-from optional still holds a value.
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
  // The objects exist from here on but are only woken by DoLoadScene.
  StagedScene staged{name, &scene, BuildObjects(*doc, scene, nullptr, file->string(), damaged)};
  if (damaged) {
    // A partly built scene is taken apart again, so a refusal leaves nothing behind.
    DropStaged(staged);
    return refuse();
  }
  return staged;
}

// Tests a scene by really building it, and keeps the result so that the next load of that name
// need not read the file again.
bool Engine::CheckScene(std::string_view name) {
  if (!SceneExists(name)) {
    LogMissingScene(name);
    return false;
  }
  // A builder has no file to test, and a scene already kept needs no second build.
  if (sceneBuilders_.count(name) || (checked_ && checked_->name == name)) return true;
  bool made = false;
  std::optional<StagedScene> staged = Stage(std::string(name), made);
  if (!staged) return false;
  // At most one checked scene is kept. The old one goes only after the new one has built, so a
  // failed check leaves it in place.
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
  // During a frame the current scene's objects may still be running, so the switch waits for
  // ProcessSceneLoads; true then means only that the request was accepted.
  if (!inFrame_) return ActivateScene(std::string(name), nullptr, std::move(staged));
  // The null operation marks a direct load, which ProcessSceneLoads activates without any delay.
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
  // Timed on the unscaled clock, so a paused or slowed game doesn't hold up the load.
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
  // Taken out before the loop, because an activating scene may ask for further loads; those wait
  // for the next call.
  auto pending = std::move(pendingLoads_);
  pendingLoads_.clear();
  std::vector<PendingLoad> keep;
  for (auto& p : pending) {
    if (!p.op) {
      ActivateScene(p.name, nullptr, std::move(p.staged));
      continue;
    }
    // The scene is already built, so progress only follows the clock and stops at 0.9 until
    // activation. With 2 background seconds, 1 second elapsed gives a fraction of 0.5 and a
    // progress of 0.45.
    double elapsed = time_.unscaledTime - p.startReal;
    double frac =
        backgroundLoadSeconds_ <= 0 ? 1.0 : std::min(1.0, elapsed / backgroundLoadSeconds_);
    p.op->progress_ = static_cast<float>(0.9 * frac);
    // Game code can hold a ready scene back by clearing allowSceneActivation; the entry is then
    // tried again on each call.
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
  // The queue lengths mark where this activation's requests begin: with 3 objects already queued,
  // only those from index 3 on are carried out early.
  const std::size_t objects = destroyQueue_.size();
  const std::size_t components = componentDestroyQueue_.size();
  const bool loaded = DoLoadScene(name, std::move(staged));
  // Finished even when the load failed, so that a routine awaiting it is not left waiting.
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
  // Modules hear of it while the old scene's objects still exist; EventSystem, for one, drops its
  // pointers here.
  ForModules([](Module& m) { m.OnSceneUnloading(); });
  Scene* old = active_;
  tearingDown_ = true;
  TearDown(*old);
  tearingDown_ = false;
  old->loaded_ = false;
  // A staged scene is already in scenes_; one made by a builder starts empty.
  Scene& s = staged ? *staged->scene : NewScene(name, Scene::Kind::Normal);
  s.loaded_ = true;
  s.buildIndex_ = BuildIndexOf(name);
  // Set before anything wakes or is built, so new objects find their own scene active, and before
  // the old scene is erased, so active_ never points at a freed one.
  active_ = &s;
  scenes_.erase(std::remove_if(scenes_.begin(), scenes_.end(),
                               [old](const auto& p) { return p.get() == old; }),
                scenes_.end());
  if (staged) {
    Wake(staged->roots, s, nullptr);
  } else {
    // A copy, so that a builder which registers its own name again doesn't replace the function
    // being run.
    auto build = builder->second;
    build();
  }
  // Also a copy: listeners may add or remove others while it is walked, but one removed midway is
  // still called this time.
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

}  // namespace engine
