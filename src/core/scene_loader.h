// Scene changes. Every change goes through MySceneLoader, a kept-alive component made from a
// packaged template on the first change: it cancels pending delayed calls, fades to a colour,
// shows the loading scene with a generic or a native-ad panel, loads the target in the
// background, keeps the panel up for a minimum real time, fades again and reveals the new scene,
// running the ad manager's hooks around the load. Small companions switch scenes from buttons,
// keep objects alive by key and send a message a while after a scene starts.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/my_message.h"
#include "platform/engine.h"
#include "platform/graphics.h"
#include "platform/material.h"
#include "platform/ui_events.h"

namespace game {

// The ad side of a scene change. The ad subsystem sets it when it registers its types; unset, a
// change shows the generic panel and asks for nothing.
struct SceneChangeAds {
  // Whether a change to `sceneName` shows the native-ad panel; `prompt` is set to what the change
  // asks for once its panel shows.
  bool (*choosePanel)(std::string_view sceneName, std::function<void()>& prompt) = nullptr;
  // Plays the count of the native-ad panel `panel`, `done` when it ends; false when it has none.
  bool (*playNativeCount)(engine::GameObject& panel, std::function<void()> done) = nullptr;
  // Ends the count of `panel` if it is still playing.
  void (*endNativeCount)(engine::GameObject& panel) = nullptr;
  void (*loadStarted)() = nullptr;
  void (*loadEnded)() = nullptr;
};

class MySceneLoader : public engine::Behaviour {
 public:
  static inline const std::string kLandscapeTemplate = "MySceneLoader_横屏";
  static inline const std::string kPortraitTemplate = "MySceneLoader_竖屏";

  // ---- Fields, in order ----
  engine::Event<> loadStartEvent;
  static inline engine::Ref<MySceneLoader> SceneLoaderInstance;
  static inline SceneChangeAds ads;
  engine::Ref<engine::GameObject> yuanSheng;
  engine::Ref<engine::GameObject> tongYong;
  engine::Ref<engine::GameObject> LoadingScreen;
  engine::Ref<engine::Image> FadeImage;
  std::shared_ptr<engine::Material> FadeMaterial;
  bool VRMode = false;
  bool UseSceneForLoadingScreen = true;
  std::string LoadingSceneName = "Loading";
  bool FadeInLoadingScreen = true;
  bool FadeOutLoadingScreen = true;
  float FadeSeconds = 1;
  float MinimumLoadingScreenSeconds = 1;
  engine::Color FadeColor{0, 0, 0, 1};
  float Progress = 0;
  std::shared_ptr<engine::AsyncOperation> SceneLoadingOperation;
  bool FadingIn = true;
  bool FadingOut = false;
  float FadeTime = 0;
  engine::Color FadeClearColor{0, 0, 0, 0};
  bool Loading = false;

  // ---- Static ----
  // The registered loader; the first change of a run makes it from the template of the screen's
  // orientation. None (with an error line) when that template is missing.
  static engine::Ref<MySceneLoader> Instance();
  // The main entry: chooses the loading panel (the native-ad panel for the ad manager's listed
  // scenes) and loads the scene; an empty name loads build index 0.
  static void LoadScene(const std::string& name);
  static void LoadScene(int buildIndex);
  static void ReStart();
  static void Hide();

  // ---- Instance ----
  void ShowTongYong(const std::string& name);
  void ShowYuanSheng(const std::string& name);
  void Load(const std::string& name);
  void Load(int buildIndex);

  void BeginFadeIn();
  void BeginFadeOut();
  void EndFadeIn();
  void EndFadeOut();
  void UpdateFadeIn();
  void UpdateFadeOut();
  void SetFadersEnabled(bool on);
  void setFadeColor(engine::Color c);
  void UpdateCamera();

  // The minimum loading time of each panel.
  static constexpr float kGenericSeconds = 0.5f;
  static constexpr float kNativeSeconds = 999;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  engine::Routine LoadRoutine(std::string name, int buildIndex);
  // The last steps of every load, also of one whose background load could not begin.
  void EndLoad();
  // The fade image takes touches only while a load runs.
  void BlockTouches();
  // The loading panels seen or unseen (through their canvas groups).
  void ShowPanels(bool shown);
  engine::Color CurrentFadeColor() const;
  // No scene of that name (or index) in the build: an error line.
  static bool TargetExists(const std::string& name, int buildIndex);
};

// Scene switches for buttons and scene events; each first cancels all pending delayed calls.
class SceneChangeCtrl : public engine::Behaviour {
 public:
  static inline const std::string kMapScene = "选择蜜瓜";
  static inline const std::string kStartScene = "开场";
  void ToMap();
  void ToStart();
  void ToScence(const std::string& name);
};

// A button that reloads the active scene through the scene-transition package, bypassing the
// game's loader (no panel, no ad hooks, pending delayed calls stay).
class ReloadScene : public engine::Behaviour {
 protected:
  void Start() override;
};

// Kept alive for the run; holds whether the exit button has not been pressed yet.
class GameSceneRunManager : public engine::Behaviour {
 public:
  static inline bool IsFirstClickExitBtn = true;
  void Play() {}

 protected:
  void Start() override;
};

// Keeps its object alive across scene loads, one object per key (the object's name when the key
// is empty): later objects of the same key destroy themselves.
class DontDestoryGO : public engine::Behaviour {
 public:
  std::string keyName;
  static inline std::vector<std::string> keyNameList;

 protected:
  void Awake() override;
};

// Sends its message `delayTime` seconds of game time after the scene starts.
class MyGameStart : public engine::Behaviour {
 public:
  MyMessage myMessage;
  float delayTime = 0;

 protected:
  void Start() override;
};

}  // namespace game
