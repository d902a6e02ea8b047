// Facts about the running app, recorded so that tests can check what the game asked for, and
// settable so that tests can play a given device.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine.h"

namespace engine {

enum class RuntimePlatform { Android, IOS, Editor, Desktop };
std::string_view RuntimePlatformName(RuntimePlatform platform);

class ApplicationState : public Module {
 public:
  bool quitRequested = false;
  // The system has put the app in the background.
  bool paused = false;
  // Every address the game asked the system to open, oldest first.
  std::vector<std::string> openedUrls;
  std::string identifier = "com.example.kidsgame";
  // The device's language by its English name ("ChineseSimplified", "English", ...).
  std::string systemLanguage = "ChineseSimplified";
  RuntimePlatform platform = RuntimePlatform::Android;
  // -1: the platform's default rate.
  int targetFrameRate = -1;
};

class Application {
 public:
  // Asks the app to end. Recent preference writes are copied into the store's main file first.
  static void Quit();
  static bool quitRequested() { return State().quitRequested; }
  // The host reports that the system put the app in the background (true) or brought it back.
  // Going to the background copies recent preference writes into the store's main file, since
  // the system may end a background app without a word.
  static void SetPaused(bool paused);
  static bool isPaused() { return State().paused; }
  // Hands the address to the system's handler (a store page, a web page). Headless it is only
  // recorded; an empty address is an error line.
  static void OpenURL(std::string_view url);
  // The app's package identifier.
  static const std::string& identifier() { return State().identifier; }
  static const std::string& systemLanguage() { return State().systemLanguage; }
  static RuntimePlatform platform() { return State().platform; }
  static std::string_view platformName() { return RuntimePlatformName(State().platform); }
  static bool isMobilePlatform() {
    return State().platform == RuntimePlatform::Android || State().platform == RuntimePlatform::IOS;
  }
  static int targetFrameRate() { return State().targetFrameRate; }
  static void SetTargetFrameRate(int fps) { State().targetFrameRate = fps; }

 private:
  static ApplicationState& State() { return Engine::Current().Get<ApplicationState>(); }
};

}  // namespace engine
