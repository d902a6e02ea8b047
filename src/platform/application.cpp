/*
 * Turns requests to quit, pause or open an address into recorded state, saving preferences before
 * a quit or pause is recorded.
 */
#include "platform/application.h"

#include "platform/log.h"
#include "platform/prefs.h"

namespace engine {

std::string_view RuntimePlatformName(RuntimePlatform platform) {
  switch (platform) {
    case RuntimePlatform::Android:
      return "Android";
    case RuntimePlatform::IOS:
      return "iOS";
    case RuntimePlatform::Editor:
      return "Editor";
    case RuntimePlatform::Desktop:
      return "Desktop";
  }
  return "Unknown";
}

void Application::Quit() {
  prefs::Checkpoint();
  State().quitRequested = true;
}

void Application::SetPaused(bool paused) {
  // Only the change from running to paused checkpoints; a repeated true writes nothing more.
  if (paused && !State().paused) prefs::Checkpoint();
  State().paused = paused;
}

void Application::OpenURL(std::string_view url) {
  if (url.empty()) {
    log::Error("Application.OpenURL: empty address");
    return;
  }
  State().openedUrls.emplace_back(url);
}

}  // namespace engine
