// Screen capture: the screen as the compositor draws it now, as a picture or as a PNG file; and
// the screenshot tool, which renders the screen at each of its configured resolutions, tells
// listeners before and after each one (a listener may replace a resolution's picture, as a
// cropper does), reports the end of the capture and exports the pictures to files.
//
// Everything happens inside the call that asks for it, on the main thread: a capture composes
// the scene as it stands at that moment, its canvases laid out first.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine.h"
#include "platform/ui_events.h"

namespace engine {

class Texture;

class ScreenCapture {
 public:
  // The screen now, as a new picture of the screen's size.
  static std::shared_ptr<Texture> CaptureScreenshotAsTexture();
  // The same written as PNG to the file `fileName` in the persistent data folder ("Photo.png");
  // a name with folder parts is flattened into one file name. False, with an error line, when
  // the file cannot be written.
  static bool CaptureScreenshot(std::string_view fileName);
  // Where CaptureScreenshot puts a file of that name.
  static std::filesystem::path PathFor(std::string_view fileName);
};

// One size the screenshot tool renders at, with the picture of its last capture.
struct ScreenshotResolution {
  using EngineRecord = void;
  bool active = true;
  int width = 1920;
  int height = 1080;
  // Part of the exported file's name; empty: the size ("1920x1080").
  std::string name;
  // The last capture at this size (not saved with the scene); a listener may replace it.
  std::shared_ptr<Texture> texture;
};

struct ScreenshotConfig {
  using EngineRecord = void;
  std::vector<ScreenshotResolution> resolutions{ScreenshotResolution{}};
  // Below the persistent data folder.
  std::string exportFolder = "Screenshots";
  // Files are "<fileName>_<name or size>_<n>.png", n the first number not taken yet, so that an
  // export never replaces an earlier one.
  std::string fileName = "Screenshot";

  // The first active resolution, whose picture is the one a preview shows; none when no
  // resolution is active.
  ScreenshotResolution* GetFirstActiveResolution();
  // Writes the picture of every active resolution that has one; returns the files written. A
  // folder outside the persistent data folder or a failed write is an error line.
  std::vector<std::filesystem::path> ExportToFiles() const;
};

// Renders the screen at a given size; holds the picture of its last capture.
class ScreenshotTaker : public Behaviour {
 public:
  std::shared_ptr<Texture> texture;
  // The scene as a screen of width x height would show it (the screen's size is changed for the
  // rendering and put back). None, with an error line, for a size outside 1..8192.
  std::shared_ptr<Texture> Capture(int width, int height);
};

// The screenshot tool's manager.
class ScreenshotManager : public Behaviour {
 public:
  ScreenshotConfig config;
  // Renders the resolutions; added on this object at the first capture when not set.
  Ref<ScreenshotTaker> taker;
  // After every active resolution is rendered.
  Event<> onCaptureEnd;

  // Before and after each resolution is rendered, for every manager of the engine. During both
  // the screen has the resolution's size; it is put back after the second.
  static Event<ScreenshotResolution&>& onResolutionUpdateStart();
  static Event<ScreenshotResolution&>& onResolutionUpdateEnd();

  // Renders every active resolution in order, each between its two notifications, then fires
  // onCaptureEnd. A capture asked for while one runs is refused with a warning line.
  void Capture();
  bool capturing() const { return capturing_; }

 private:
  bool capturing_ = false;
};

}  // namespace engine
