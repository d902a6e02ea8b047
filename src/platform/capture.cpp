/*
 * Turns what the compositor draws into pictures and PNG files. A plain capture composes at the
 * current screen size; the manager's capture walks its resolutions by index, resizes the screen,
 * notifies, has the taker render, and notifies again with the picture stored. Export is a separate
 * step that reads those stored pictures, so a resolution not yet captured yields no file. The
 * screen's size is the shared state: the manager's guard encloses the taker's, and both put back
 * what they found.
 */
#include "platform/capture.h"

#include "platform/canvas.h"
#include "platform/compositor.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "platform/log.h"
#include "platform/screen_camera.h"
#include "platform/texture.h"

namespace engine {

namespace {

// The two notifications belong to the engine, so that tests and scenes never share listeners.
struct ScreenshotNotifications : Module {
  Event<ScreenshotResolution&> start;
  Event<ScreenshotResolution&> end;
};

// An empty encoding counts as a failed write and leaves the disk untouched, so callers have one
// result to test.
bool WritePng(const Texture& t, const std::filesystem::path& file) {
  auto bytes = t.EncodeToPng();
  return !bytes.empty() && files::WriteBytes(file, bytes);
}

// Puts the screen's size back however the rendering ends.
struct ScreenSizeGuard {
  int width, height;
  // Runs on a return, a break or an exception alike. If the size already matches, it returns
  // before the canvas update, so a guard around unchanged code costs one comparison.
  ~ScreenSizeGuard() {
    if (Screen::width() == width && Screen::height() == height) return;
    Screen::SetResolution(width, height);
    Canvas::ForceUpdateCanvases();
  }
};

}  // namespace

// ---- ScreenCapture --------------------------------------------------------------------------

std::shared_ptr<Texture> ScreenCapture::CaptureScreenshotAsTexture() {
  return Compositor::Current().Compose().ToTexture();
}

std::filesystem::path ScreenCapture::PathFor(std::string_view fileName) {
  return files::Join(folders::Persistent(), fileName);
}

bool ScreenCapture::CaptureScreenshot(std::string_view fileName) {
  auto file = PathFor(fileName);
  if (!WritePng(*CaptureScreenshotAsTexture(), file)) {
    log::Error("screen capture: \"" + file.string() + "\" cannot be written");
    return false;
  }
  return true;
}

// ---- The screenshot tool --------------------------------------------------------------------

ScreenshotResolution* ScreenshotConfig::GetFirstActiveResolution() {
  // By reference, because the address returned points into the list itself; adding or removing
  // resolutions can leave it dangling.
  for (auto& r : resolutions)
    if (r.active) return &r;
  return nullptr;
}

std::vector<std::filesystem::path> ScreenshotConfig::ExportToFiles() const {
  std::vector<std::filesystem::path> written;
  // An empty export folder means the persistent folder itself. Otherwise a path that does not
  // resolve inside it gives no value, and nothing is written.
  std::optional<std::filesystem::path> folder =
      exportFolder.empty() ? std::optional(folders::Persistent())
                           : files::ResolveInside(folders::Persistent(), exportFolder);
  if (!folder) {
    log::Error("screenshot: the export folder \"" + exportFolder + "\" is refused");
    return written;
  }
  for (const auto& r : resolutions) {
    if (!r.active || !r.texture) continue;
    std::string label =
        r.name.empty() ? std::to_string(r.width) + "x" + std::to_string(r.height) : r.name;
    std::filesystem::path file;
    // Probes from 1 upwards: with "_1" and "_3" present the file becomes "_2". Two resolutions
    // with the same label do not collide, since the first file is on disk before the second is
    // named.
    for (int n = 1;; ++n) {
      file = files::Join(*folder, fileName + "_" + label + "_" + std::to_string(n) + ".png");
      if (!files::Exists(file)) break;
    }
    if (WritePng(*r.texture, file))
      written.push_back(file);
    else
      log::Error("screenshot: \"" + file.string() + "\" cannot be written");
  }
  return written;
}

std::shared_ptr<Texture> ScreenshotTaker::Capture(int width, int height) {
  // Tested before the screen is touched. The old picture is dropped too, so that a refused capture
  // does not leave an earlier one looking like its result.
  if (width < 1 || height < 1 || width > Texture::kMaxSide || height > Texture::kMaxSide) {
    log::Error("screenshot: cannot render at " + std::to_string(width) + " x " +
               std::to_string(height));
    texture = nullptr;
    return nullptr;
  }
  // Declared outside the inner scope so that the pixels outlive the guard. The conversion below
  // runs with the screen already restored, and relies on the frame's own width and height.
  Frame frame;
  {
    ScreenSizeGuard restore{Screen::width(), Screen::height()};
    if (width != restore.width || height != restore.height) Screen::SetResolution(width, height);
    Compositor::Current().Compose(frame);
  }
  texture = frame.ToTexture();
  return texture;
}

Event<ScreenshotResolution&>& ScreenshotManager::onResolutionUpdateStart() {
  return Engine::Current().Get<ScreenshotNotifications>().start;
}

Event<ScreenshotResolution&>& ScreenshotManager::onResolutionUpdateEnd() {
  return Engine::Current().Get<ScreenshotNotifications>().end;
}

void ScreenshotManager::Capture() {
  // A listener that calls Capture during a notification ends up here, because the flag stays set
  // across the whole loop.
  if (capturing_) {
    log::Warning("screenshot: a capture is already running; the new one is refused");
    return;
  }
  capturing_ = true;
  // A taker already on this object is preferred to a new one, so repeated captures do not pile up
  // components.
  if (!taker) taker = GetComponent<ScreenshotTaker>();
  if (!taker) taker = gameObject().AddComponent<ScreenshotTaker>();
  // By index: a listener may change the list.
  for (std::size_t i = 0; i < config.resolutions.size(); ++i) {
    if (!config.resolutions[i].active) continue;
    // Both listeners see the screen at the size being rendered, so that a cropper's rectangle
    // is where it is in the picture.
    ScreenSizeGuard restore{Screen::width(), Screen::height()};
    int w = config.resolutions[i].width, h = config.resolutions[i].height;
    // The same limits as in the taker. A refused size leaves the screen alone but still sends both
    // notifications, the second with a null picture, so listeners must allow for that.
    if (w >= 1 && h >= 1 && w <= Texture::kMaxSide && h <= Texture::kMaxSide &&
        (w != restore.width || h != restore.height)) {
      Screen::SetResolution(w, h);
      Canvas::ForceUpdateCanvases();
    }
    onResolutionUpdateStart().Invoke(config.resolutions[i]);
    // The start listener may have shortened the list or destroyed the taker, so both are checked
    // again before use.
    if (i >= config.resolutions.size() || !taker) break;
    // The reference is taken after the notification because a listener that grows the list can
    // move its elements. The size is read afresh from it, so a change made by the listener takes
    // effect.
    ScreenshotResolution& r = config.resolutions[i];
    r.texture = taker->Capture(r.width, r.height);
    onResolutionUpdateEnd().Invoke(r);
  }
  // Cleared before the final event, so a listener of onCaptureEnd may start another capture.
  capturing_ = false;
  onCaptureEnd.Invoke();
}

// ---- Registration ---------------------------------------------------------------------------

static const auto kRegScreenshotResolution = Register<ScreenshotResolution>("ScreenshotResolution")
                                                 .Field("active", &ScreenshotResolution::active)
                                                 .Field("width", &ScreenshotResolution::width)
                                                 .Field("height", &ScreenshotResolution::height)
                                                 .Field("name", &ScreenshotResolution::name);

static const auto kRegScreenshotConfig = Register<ScreenshotConfig>("ScreenshotConfig")
                                             .Field("resolutions", &ScreenshotConfig::resolutions)
                                             .Field("exportFolder", &ScreenshotConfig::exportFolder)
                                             .Field("fileName", &ScreenshotConfig::fileName);

static const auto kRegScreenshotTaker = Register<ScreenshotTaker, Behaviour>("ScreenshotTaker");

static const auto kRegScreenshotManager =
    Register<ScreenshotManager, Behaviour>("ScreenshotManager")
        .Field("config", &ScreenshotManager::config)
        .Field("taker", &ScreenshotManager::taker)
        .Field("onCaptureEnd", &ScreenshotManager::onCaptureEnd)
        .Method("Capture", &ScreenshotManager::Capture);

}  // namespace engine
