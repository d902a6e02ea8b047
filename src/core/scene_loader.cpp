#include "core/scene_loader.h"

#include <algorithm>

#include "platform/delayed_call.h"
#include "platform/log.h"
#include "platform/scene_transition.h"
#include "platform/screen_camera.h"
#include "platform/ui_widgets.h"

namespace game {

// ---- Finding and creating the loader ----------------------------------------------------------

engine::Ref<MySceneLoader> MySceneLoader::Instance() {
  if (SceneLoaderInstance) return SceneLoaderInstance;
  engine::Engine& e = engine::Engine::Current();
  if (auto found = e.FindObjectOfType<MySceneLoader>()) {
    SceneLoaderInstance = found;
    return found;
  }
  const std::string& path =
      engine::Screen::width() > engine::Screen::height() ? kLandscapeTemplate : kPortraitTemplate;
  engine::Ref<engine::GameObject> tpl = e.LoadTemplate(path);
  if (!tpl) {
    engine::log::Error("MySceneLoader: no loader template \"" + path + "\"; the scene stays");
    return nullptr;
  }
  engine::Ref<engine::GameObject> copy = e.Instantiate(*tpl);
  engine::Ref<MySceneLoader> loader = copy ? copy->GetComponent<MySceneLoader>() : nullptr;
  if (!loader) {
    engine::log::Error("MySceneLoader: the template \"" + path + "\" has no MySceneLoader");
    if (copy) engine::Destroy(*copy);
    return nullptr;
  }
  SceneLoaderInstance = loader;
  return loader;
}

void MySceneLoader::Awake() {
  engine::DontDestroyOnLoad(gameObject());
  // The newest loader wins.
  if (SceneLoaderInstance && SceneLoaderInstance.get() != this) {
    engine::Destroy(SceneLoaderInstance->gameObject());
    SceneLoaderInstance = this;
  }
  if (VRMode) {
    if (!FadeMaterial) engine::log::Error("Fade Material is required for VR Support!");
  } else if (!FadeImage) {
    engine::log::Error("Fade Image is required!");
  }
}

void MySceneLoader::Start() {
  SetFadersEnabled(true);
  if (LoadingScreen) LoadingScreen->SetActive(false);
  // The first scene emerges from the fade colour.
  if (!Loading) BeginFadeIn();
}

void MySceneLoader::Update() {
  if (FadingIn)
    UpdateFadeIn();
  else if (FadingOut)
    UpdateFadeOut();
}

// ---- Changing scene ---------------------------------------------------------------------------

bool MySceneLoader::TargetExists(const std::string& name, int buildIndex) {
  engine::Engine& e = engine::Engine::Current();
  // A scene whose file is damaged is refused here too (logged by the engine), before the fade:
  // the child stays where they are.
  if (!name.empty()) {
    if (e.SceneExists(name)) return e.CheckScene(name);
    engine::log::Error("MySceneLoader: no scene \"" + name + "\" to load; the scene stays");
    return false;
  }
  const auto& scenes = e.buildScenes();
  if (buildIndex >= 0 && buildIndex < static_cast<int>(scenes.size()) &&
      e.SceneExists(scenes[static_cast<std::size_t>(buildIndex)]))
    return e.CheckScene(scenes[static_cast<std::size_t>(buildIndex)]);
  engine::log::Error("MySceneLoader: no scene of build index " + std::to_string(buildIndex) +
                     " to load; the scene stays");
  return false;
}

void MySceneLoader::LoadScene(const std::string& name) {
  // A change that cannot happen leaves the scene and its pending calls alone.
  if (!TargetExists(name, 0)) return;
  engine::Ref<MySceneLoader> loader = Instance();
  if (!loader) return;
  engine::delayed::CancelAll();
  std::function<void()> prompt;
  if (ads.choosePanel && ads.choosePanel(name, prompt))
    loader->ShowYuanSheng(name);
  else
    loader->ShowTongYong(name);
  if (prompt) prompt();
}

void MySceneLoader::LoadScene(int buildIndex) {
  if (!TargetExists("", buildIndex)) return;
  engine::Ref<MySceneLoader> loader = Instance();
  if (!loader) return;
  engine::delayed::CancelAll();
  loader->Load(buildIndex);
}

void MySceneLoader::ReStart() {
  LoadScene(engine::Engine::Current().activeScene().buildIndex());
}

void MySceneLoader::Hide() {
  if (SceneLoaderInstance) SceneLoaderInstance->gameObject().SetActive(false);
}

void MySceneLoader::ShowTongYong(const std::string& name) {
  if (yuanSheng && yuanSheng->activeSelf()) yuanSheng->SetActive(false);
  if (tongYong && !tongYong->activeSelf()) tongYong->SetActive(true);
  MinimumLoadingScreenSeconds = kGenericSeconds;
  if (auto loader = Instance()) loader->Load(name);
}

void MySceneLoader::ShowYuanSheng(const std::string& name) {
  if (yuanSheng && !yuanSheng->activeSelf()) yuanSheng->SetActive(true);
  if (tongYong && tongYong->activeSelf()) tongYong->SetActive(false);
  MinimumLoadingScreenSeconds = kNativeSeconds;
  if (auto loader = Instance()) loader->Load(name);
  engine::Ref<MySceneLoader> self(this);
  const bool counting = yuanSheng && ads.playNativeCount && ads.playNativeCount(*yuanSheng, [self] {
    if (self) self->MinimumLoadingScreenSeconds = 0;
  });
  if (!counting) {
    // Nothing would ever end the 999 s wait.
    engine::log::Error(
        "MySceneLoader: the native-ad panel has no NativeADLoadAnim; the load keeps the "
        "generic minimum time");
    MinimumLoadingScreenSeconds = kGenericSeconds;
  }
}

void MySceneLoader::Load(const std::string& name) {
  if (Loading || !TargetExists(name, 0)) return;
  StartRoutine(LoadRoutine(name, 0));
}

void MySceneLoader::Load(int buildIndex) {
  if (Loading || !TargetExists("", buildIndex)) return;
  loadStartEvent.Invoke();
  StartRoutine(LoadRoutine("", buildIndex));
}

engine::Routine MySceneLoader::LoadRoutine(std::string name, int buildIndex) {
  engine::Engine& e = engine::Engine::Current();
  const std::string left = e.activeScene().name();
  Progress = 0;
  Loading = true;
  BeginFadeOut();
  co_await engine::WaitWhile{[this] { return FadingOut; }};
  // The panel chosen at the tap shows once the scene left is dark, not over it.
  ShowPanels(true);

  if (ads.loadStarted) ads.loadStarted();
  const bool vrWithoutScene = VRMode && !UseSceneForLoadingScreen;
  if (UseSceneForLoadingScreen)
    e.LoadScene(LoadingSceneName);
  else if (!VRMode && LoadingScreen)
    LoadingScreen->SetActive(true);
  if (!vrWithoutScene) {
    if (FadeInLoadingScreen) {
      BeginFadeIn();
      co_await engine::WaitWhile{[this] {
        bool previousReady = MinimumLoadingScreenSeconds == 0 && SceneLoadingOperation &&
                             SceneLoadingOperation->progress() >= 0.9f;
        return FadingIn && !previousReady;
      }};
    } else {
      EndFadeIn();
    }
  }

  const double start = engine::Time::realtimeSinceStartup();
  std::shared_ptr<engine::AsyncOperation> op =
      name.empty() ? e.LoadSceneAsync(buildIndex) : e.LoadSceneAsync(name);
  if (!op) {
    // The target vanished since the request. The loading scene has replaced the scene left, and
    // nothing in it leads on: go back there, or at least end the load as any other.
    std::string logged =
        "MySceneLoader: the load of " +
        (name.empty() ? "build index " + std::to_string(buildIndex) : "\"" + name + "\"") +
        " could not begin";
    if (UseSceneForLoadingScreen && left != LoadingSceneName) {
      op = e.LoadSceneAsync(left);
      if (op) logged += "; back to \"" + left + "\"";
    }
    engine::log::Error(logged);
    if (!op) {
      EndLoad();
      co_return;
    }
  }
  SceneLoadingOperation = op;
  op->allowSceneActivation = true;
  while (op->progress() < 0.9f && !op->isDone()) {
    Progress = op->progress();
    co_await engine::NextFrame{};
  }
  Progress = 1;
  if (!vrWithoutScene) {
    // Read anew each frame: a panel's finish action may drop it to 0.
    co_await engine::WaitUntil{[this, start] {
      return engine::Time::realtimeSinceStartup() - start >= MinimumLoadingScreenSeconds;
    }};
  }

  SetFadersEnabled(true);
  if (!vrWithoutScene) {
    if (FadeOutLoadingScreen) {
      BeginFadeOut();
      co_await engine::WaitWhile{[this] { return FadingOut; }};
    } else {
      setFadeColor(FadeColor);
      FadingOut = false;
    }
  }
  op->allowSceneActivation = true;
  co_await op;
  EndLoad();
}

void MySceneLoader::EndLoad() {
  if (LoadingScreen) LoadingScreen->SetActive(false);
  ShowPanels(false);
  // The panels lie on the loader's canvas above every scene: the one shown for this load goes
  // with it, or it would stay over the new scene.
  if (tongYong && tongYong->activeSelf()) tongYong->SetActive(false);
  if (yuanSheng && yuanSheng->activeSelf()) {
    yuanSheng->SetActive(false);
    // A count cut short here (the panel asked for late in the load) would never end and hold a
    // later load that chooses no panel for 999 s: it ends with the panel.
    if (ads.endNativeCount) ads.endNativeCount(*yuanSheng);
  }
  // Cleared before the reveal, so that the new scene takes touches while it fades in.
  Loading = false;
  BeginFadeIn();
  if (ads.loadEnded) ads.loadEnded();
}

// ---- Fades ------------------------------------------------------------------------------------

namespace {
// Progress of one frame of a fade; a fade without a positive length ends at once.
float FadeStep(float fadeSeconds) {
  return fadeSeconds > 0 ? static_cast<float>(engine::Time::unscaledDeltaTime()) / fadeSeconds
                         : 2.0f;
}
}  // namespace

void MySceneLoader::BeginFadeOut() {
  UpdateCamera();
  if (FadingIn && FadeTime > 0) {
    // Continue from the colour on screen: p of the way to clear is 1 - p of the way back.
    FadeTime = 1 - std::min(FadeTime, 1.0f);
  } else {
    FadeTime = 0;
    setFadeColor(engine::Color::Clear());
  }
  SetFadersEnabled(true);
  BlockTouches();
  FadingIn = false;
  FadingOut = true;
  FadeClearColor = FadeColor.WithAlpha(0);
}

void MySceneLoader::BeginFadeIn() {
  UpdateCamera();
  if (FadingOut && FadeTime > 0) {
    FadeTime = 1 - std::min(FadeTime, 1.0f);
  } else {
    FadeTime = 0;
    setFadeColor(FadeColor);
  }
  SetFadersEnabled(true);
  BlockTouches();
  FadingIn = true;
  FadingOut = false;
  FadeClearColor = FadeColor.WithAlpha(0);
}

void MySceneLoader::UpdateFadeOut() {
  FadeTime += FadeStep(FadeSeconds);
  setFadeColor(engine::Color::Lerp(FadeClearColor, FadeColor, std::clamp(FadeTime, 0.0f, 1.0f)));
  if (FadeTime > 1) EndFadeOut();
}

void MySceneLoader::UpdateFadeIn() {
  FadeTime += FadeStep(FadeSeconds);
  setFadeColor(engine::Color::Lerp(FadeColor, FadeClearColor, std::clamp(FadeTime, 0.0f, 1.0f)));
  if (FadeTime > 1) EndFadeIn();
}

void MySceneLoader::EndFadeIn() {
  setFadeColor(engine::Color::Clear());
  SetFadersEnabled(false);
  FadingIn = false;
}

void MySceneLoader::EndFadeOut() {
  setFadeColor(FadeColor);
  FadingOut = false;
}

void MySceneLoader::setFadeColor(engine::Color c) {
  if (VRMode) {
    if (FadeMaterial) FadeMaterial->set_color(c);
  } else if (FadeImage) {
    FadeImage->set_color(c);
  }
}

void MySceneLoader::SetFadersEnabled(bool on) {
  if (!VRMode) {
    if (FadeImage) FadeImage->gameObject().SetActive(on);
    return;
  }
  for (auto& cam : engine::Camera::allCameras())
    if (auto overlay = cam->GetComponent<engine::CameraOverlay>()) overlay->set_enabled(on);
}

void MySceneLoader::BlockTouches() {
  // While a load runs, a tap on the scene under the fade would be dropped by the loader (or act
  // on a scene the child no longer sees); the reveal of a scene lets touches through at once.
  if (FadeImage) FadeImage->set_raycastTarget(Loading);
}

void MySceneLoader::ShowPanels(bool shown) {
  // A panel's canvas group holds it unseen from the tap that chooses it until the screen is
  // dark; a panel without one shows as it is.
  for (engine::GameObject* panel : {tongYong.get(), yuanSheng.get()})
    if (panel)
      if (auto group = panel->GetComponent<engine::CanvasGroup>()) group->set_alpha(shown ? 1 : 0);
}

void MySceneLoader::UpdateCamera() {
  if (!VRMode || !FadeMaterial) return;
  for (auto& cam : engine::Camera::allCameras()) {
    if (cam->GetComponent<engine::CameraOverlay>()) continue;
    cam->gameObject().AddComponent<engine::CameraOverlay>()->material = FadeMaterial;
  }
}

// ---- Companions -------------------------------------------------------------------------------

void SceneChangeCtrl::ToMap() {
  engine::delayed::CancelAll();
  MySceneLoader::LoadScene(kMapScene);
}

void SceneChangeCtrl::ToStart() {
  engine::delayed::CancelAll();
  MySceneLoader::LoadScene(kStartScene);
}

void SceneChangeCtrl::ToScence(const std::string& name) {
  engine::delayed::CancelAll();
  MySceneLoader::LoadScene(name);
}

void ReloadScene::Start() {
  engine::Ref<engine::Button> button = GetComponent<engine::Button>();
  if (!button) {
    engine::log::Error("ReloadScene: no button on " + name());
    return;
  }
  button->onClick.AddListener(
      [] { engine::SceneTransition::LoadScene(engine::Engine::Current().activeScene().name()); });
}

void GameSceneRunManager::Start() {
  engine::DontDestroyOnLoad(gameObject());
}

void DontDestoryGO::Awake() {
  const std::string key = keyName.empty() ? name() : keyName;
  if (std::find(keyNameList.begin(), keyNameList.end(), key) != keyNameList.end()) {
    engine::log::Warning("重复的DontDestoryGO" + key);
    engine::Destroy(gameObject());
    return;
  }
  keyNameList.push_back(key);
  engine::DontDestroyOnLoad(gameObject());
}

void MyGameStart::Start() {
  MyMessage msg = myMessage;
  engine::delayed::Run(delayTime, [msg] { msg.SendMessage(); });
}

// ---- Registration -----------------------------------------------------------------------------

namespace {
using L = MySceneLoader;
using LoadByName = void (L::*)(const std::string&);

const auto kRegMySceneLoader =
    engine::Register<L, engine::Behaviour>("MySceneLoader")
        .Field("loadStartEvent", &L::loadStartEvent)
        .Field("yuanSheng", &L::yuanSheng)
        .Field("tongYong", &L::tongYong)
        .Field("LoadingScreen", &L::LoadingScreen)
        .Field("FadeImage", &L::FadeImage)
        .Field("FadeMaterial", &L::FadeMaterial)
        .Field("VRMode", &L::VRMode)
        .Field("UseSceneForLoadingScreen", &L::UseSceneForLoadingScreen)
        .Field("LoadingSceneName", &L::LoadingSceneName)
        .Field("FadeInLoadingScreen", &L::FadeInLoadingScreen)
        .Field("FadeOutLoadingScreen", &L::FadeOutLoadingScreen)
        .Field("FadeSeconds", &L::FadeSeconds)
        .Field("MinimumLoadingScreenSeconds", &L::MinimumLoadingScreenSeconds)
        .Field("FadeColor", &L::FadeColor)
        .Field("Progress", &L::Progress)
        .Field("FadingIn", &L::FadingIn)
        .Field("FadingOut", &L::FadingOut)
        .Field("FadeTime", &L::FadeTime)
        .Field("FadeClearColor", &L::FadeClearColor)
        .Field("Loading", &L::Loading)
        .Method("ShowTongYong", &L::ShowTongYong)
        .Method("ShowYuanSheng", &L::ShowYuanSheng)
        .Method("Load", static_cast<LoadByName>(&L::Load));

const auto kRegSceneChangeCtrl =
    engine::Register<SceneChangeCtrl, engine::Behaviour>("SceneChangeCtrl")
        .Method("ToMap", &SceneChangeCtrl::ToMap)
        .Method("ToStart", &SceneChangeCtrl::ToStart)
        .Method("ToScence", &SceneChangeCtrl::ToScence);

const auto kRegReloadScene = engine::Register<ReloadScene, engine::Behaviour>("ReloadScene");

const auto kRegGameSceneRunManager =
    engine::Register<GameSceneRunManager, engine::Behaviour>("GameSceneRunManager")
        .Method("Play", &GameSceneRunManager::Play);

const auto kRegDontDestoryGO = engine::Register<DontDestoryGO, engine::Behaviour>("DontDestoryGO")
                                   .Field("keyName", &DontDestoryGO::keyName);

const auto kRegMyGameStart = engine::Register<MyGameStart, engine::Behaviour>("MyGameStart")
                                 .Field("myMessage", &MyGameStart::myMessage)
                                 .Field("delayTime", &MyGameStart::delayTime);
}  // namespace

}  // namespace game
