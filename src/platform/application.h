// Facts about the running app, recorded so that tests can check what the game asked for.
#pragma once

#include "platform/engine.h"

namespace engine {

class ApplicationState : public Module {
 public:
  bool quitRequested = false;
};

class Application {
 public:
  static void Quit() { Engine::Current().Get<ApplicationState>().quitRequested = true; }
  static bool quitRequested() { return Engine::Current().Get<ApplicationState>().quitRequested; }
};

}  // namespace engine
