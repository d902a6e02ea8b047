/*
 * Runs the photo preview dialog and crops each captured picture to a selection area. Capture hooks
 * a one-time listener and starts the screenshot manager; when the capture ends, the dialog shows
 * the first active resolution, and its buttons export or discard the picture. The cutter listens
 * to events shared by all screenshot managers: it hides the selection area before a resolution is
 * taken, then restores it and replaces the resolution's texture with the cropped part. Both
 * classes keep their listener ids so that they can unhook themselves.
 */
#include "data/photo_preview.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/delay_call.h"
#include "core/my_play_sound.h"
#include "core/object_tools.h"
#include "core/scene_loader.h"
#include "data/screen_shot.h"
#include "platform/log.h"
#include "platform/texture.h"
#include "presentation/view_item_display.h"

namespace game {

using engine::Ref;

namespace {

// The view is added when the dialog has none, so callers use the result without a test.
Ref<ViewItemDisplay> DialogView(MyValidationCanvas& dialog) {
  return MethodExtensionForStage::GetOrAddComponent<ViewItemDisplay>(dialog, false);
}

// The cake scene's own flag, read by name as the scene is a higher layer.
bool CakeDrinkDone(const Ref<engine::Component>& cake) {
  const engine::TypeInfo* t = engine::TypeRegistry::Get().OfComponent(*cake);
  // An unknown type, a missing field or a value that is not a boolean all read as false, which
  // leads OnDiscardCallback to "Showchi".
  const engine::FieldInfo* f = t ? t->FindField("isHe_ok") : nullptr;
  if (!f) return false;
  const engine::Json v = f->save(static_cast<const engine::Component*>(cake.get()));
  return v.is_boolean() && v.get<bool>();
}

}  // namespace

// ---- MyValidationCanvas ----

void MyValidationCanvas::Start() {
  Ref<MyValidationCanvas> self(this);
  if (saveBtn)
    saveBtn->onClick.AddListener([self] {
      if (self) self->OnSaveCallback();
    });
  if (cancelBtn)
    cancelBtn->onClick.AddListener([self] {
      if (self) self->OnDiscardCallback();
    });
}

// The listener has to be in place before the capture starts, or its end could be missed. When the
// limiter refuses the call or no screenshot manager is found, nothing is captured and the dialog
// stays as it is.
void MyValidationCanvas::Capture() {
  if (!LimitExec::Instance()->IsUsable(kLimitKey, kLimitSeconds, this)) return;
  if (!m_ScreenshotManager)
    m_ScreenshotManager = engine::Engine::Current().FindObjectOfType<engine::ScreenshotManager>();
  if (!m_ScreenshotManager) {
    engine::log::Error(kNoToolLog);
    return;
  }
  // Drops the listener of an earlier capture that never reported its end; otherwise the dialog
  // would be opened twice for one picture.
  m_ScreenshotManager->onCaptureEnd.RemoveListener(captureEnd_);
  Ref<MyValidationCanvas> self(this);
  captureEnd_ = m_ScreenshotManager->onCaptureEnd.AddListener([self] {
    if (self) self->OnCaptureEndDelegate();
  });
  m_ScreenshotManager->Capture();
}

// Unhooks itself first, so captures started elsewhere do not open this dialog. The picture is set
// before the dialog is shown; with no active resolution the preview gets a null texture.
void MyValidationCanvas::OnCaptureEndDelegate() {
  if (!m_ScreenshotManager) return;
  m_ScreenshotManager->onCaptureEnd.RemoveListener(captureEnd_);
  captureEnd_ = 0;
  engine::ScreenshotResolution* first = m_ScreenshotManager->config.GetFirstActiveResolution();
  if (m_Texture) m_Texture->set_texture(first ? first->texture : nullptr);
  DialogView(*this)->Show();
  if (m_Canvas) m_Canvas->set_enabled(true);
}

// The only place where this dialog writes the picture to files; discarding merely skips the
// export.
void MyValidationCanvas::OnSaveCallback() {
  if (m_ScreenshotManager) m_ScreenshotManager->config.ExportToFiles();
  DialogView(*this)->Hide();
}

// Closes the dialog, then informs whatever the scene holds: a playing XiangJi is hidden and the
// map opened, the cake scene moves to the step its flag selects, and the button package changes
// its display. Each part is skipped when its object is absent.
void MyValidationCanvas::OnDiscardCallback() {
  MyPlaySound::Play(kDiscardSound);
  DialogView(*this)->Hide();
  if (XiangJi::instance && XiangJi::instance->isPlay) {
    XiangJi::instance->Hide();
    if (auto change = GetComponent<SceneChangeCtrl>()) change->ToMap();
  }
  engine::Engine& engine = engine::Engine::Current();
  if (Ref<engine::Component> cake = engine.FindObjectOfType(kCakeSceneType))
    engine::CallMethod(*cake, CakeDrinkDone(cake) ? "ShowChongzhi" : "Showchi");
  if (Ref<engine::Component> buttons = engine.FindObjectOfType(kButtonPackageType))
    engine::CallMethod(*buttons, "DisplayType2");
}

// ---- MyScreenshotCutter ----

void MyScreenshotCutter::OnEnable() {
  auto& before = engine::ScreenshotManager::onResolutionUpdateStart();
  auto& after = engine::ScreenshotManager::onResolutionUpdateEnd();
  // Old ids are removed first, so enabling again never leaves two listeners that would crop the
  // same picture twice.
  before.RemoveListener(start_);
  after.RemoveListener(end_);
  Ref<MyScreenshotCutter> self(this);
  start_ = before.AddListener([self](engine::ScreenshotResolution& r) {
    if (self) self->StartCallback(r);
  });
  end_ = after.AddListener([self](engine::ScreenshotResolution& r) {
    if (self) self->EndCallback(r);
  });
}

void MyScreenshotCutter::OnDisable() {
  // At shutdown the engine may already be gone, and then the shared events are not touched.
  if (!engine::Engine::HasCurrent()) return;
  engine::ScreenshotManager::onResolutionUpdateStart().RemoveListener(start_);
  engine::ScreenshotManager::onResolutionUpdateEnd().RemoveListener(end_);
  start_ = end_ = 0;
}

void MyScreenshotCutter::StartCallback(engine::ScreenshotResolution&) {
  if (m_SelectionArea && m_HideSelectionAreaDuringCapture) Hide();
}

// Remembers whether the area was active, so that Show does not switch on one that was off. Pair
// each call with a Show: a second Hide in a row would remember the hidden state.
void MyScreenshotCutter::Hide() {
  if (!m_SelectionArea) return;
  m_WasActive = m_SelectionArea->gameObject().activeSelf();
  m_SelectionArea->gameObject().SetActive(false);
}

// The picture is already taken here, so showing the area again before the crop cannot put it into
// the picture.
void MyScreenshotCutter::EndCallback(engine::ScreenshotResolution& resolution) {
  if (!m_SelectionArea) return;
  if (m_HideSelectionAreaDuringCapture) Show();
  CropTexture(resolution);
}

void MyScreenshotCutter::Show() {
  if (m_SelectionArea) m_SelectionArea->gameObject().SetActive(m_WasActive);
}

// Corner 0 is the lower left, 1 the upper left and 2 the upper right, measured from the centre of
// the picture. With a 1000 by 600 picture, a border of 2 and corners from (-100, -50) to (100,
// 50), the size is 196 by 96 and the start is 2 + 500 - 100 = 402 and 2 + 300 - 50 = 252.
void MyScreenshotCutter::CropTexture(engine::ScreenshotResolution& resolution) {
  if (!m_SelectionArea || !resolution.texture) return;
  const engine::Texture& src = *resolution.texture;
  const int W = src.width(), H = src.height();
  engine::Vec3 c[4];
  m_SelectionArea->GetWorldCorners(c);
  // Only the coordinates used below are tested. A NaN would pass every "less than 3" test, and
  // turning it into an int is undefined.
  for (float v : {c[0].x, c[0].y, c[1].y, c[2].x})
    if (!std::isfinite(v)) {
      engine::log::Error("MyScreenshotCutter: the selection of " + m_SelectionArea->name() +
                         " is not finite; the picture stays uncropped");
      return;
    }
  // In doubles: a selection far larger than any picture must not overflow before it is clamped.
  const double b = m_CropBorder;
  const double w = std::trunc(c[2].x - c[0].x) - 2 * b;
  const double h = std::trunc(c[1].y - c[0].y) - 2 * b;
  // The border is taken off both sides, so a small selection can end up below zero; it leaves the
  // picture whole without a log entry.
  if (w < 3 || h < 3) return;
  const double x0 = b + W / 2 + std::trunc(c[0].x);
  const double y0 = b + H / 2 + std::trunc(c[0].y);

  // Only the part of the selection inside the picture is kept, so the new picture is never
  // larger than the old one.
  const double left = std::max(x0, 0.0), right = std::min(x0 + w, static_cast<double>(W));
  const double bottom = std::max(y0, 0.0), top = std::min(y0 + h, static_cast<double>(H));
  // Tested again after clamping: a selection starting at 1100 in a picture 1000 wide gives a right
  // edge 100 below the left one, and a negative size must not reach the allocation.
  if (right - left < 3 || top - bottom < 3) {
    engine::log::Error("MyScreenshotCutter: the selection of " + m_SelectionArea->name() +
                       " leaves less than 3 pixels of the picture; the picture stays uncropped");
    return;
  }
  const int cx = static_cast<int>(left), cy = static_cast<int>(bottom);
  const int cw = static_cast<int>(right) - cx, ch = static_cast<int>(top) - cy;

  std::vector<engine::Color32> out(static_cast<std::size_t>(cw) * static_cast<std::size_t>(ch));
  const auto pixels = src.pixels32();
  for (int j = 0; j < ch; ++j) {
    // Source rows are W pixels long, the new ones cw. In the example above the first row starts at
    // 252 * 1000 + 402 = 252402.
    auto row = pixels.begin() + static_cast<std::ptrdiff_t>(cy + j) * W + cx;
    std::copy(row, row + cw, out.begin() + static_cast<std::ptrdiff_t>(j) * cw);
  }
  auto cropped = engine::Texture::Create(cw, ch, src.format());
  cropped->SetPixels32(out);
  cropped->Apply();
  // The last two numbers are the last pixels kept, hence the -1: the example logs 402, 252, 597,
  // 347.
  engine::log::Info(kCropLog + std::to_string(cx) + ", " + std::to_string(cy) + ", " +
                    std::to_string(cx + cw - 1) + ", " + std::to_string(cy + ch - 1) + ")");
  // `src` refers to the texture replaced here, so it must not be used after this line.
  resolution.texture = std::move(cropped);
}

// The listener id is left out, as it means something only during the run.
static const auto kRegMyValidationCanvas =
    engine::Register<MyValidationCanvas, engine::Behaviour>("MyValidationCanvas")
        .Field("m_ScreenshotManager", &MyValidationCanvas::m_ScreenshotManager)
        .Field("m_Canvas", &MyValidationCanvas::m_Canvas)
        .Field("m_Texture", &MyValidationCanvas::m_Texture)
        .Field("saveBtn", &MyValidationCanvas::saveBtn)
        .Field("cancelBtn", &MyValidationCanvas::cancelBtn)
        .Method("Capture", &MyValidationCanvas::Capture)
        .Method("OnCaptureEndDelegate", &MyValidationCanvas::OnCaptureEndDelegate)
        .Method("OnSaveCallback", &MyValidationCanvas::OnSaveCallback)
        .Method("OnDiscardCallback", &MyValidationCanvas::OnDiscardCallback);

static const auto kRegMyScreenshotCutter =
    engine::Register<MyScreenshotCutter, engine::Behaviour>("MyScreenshotCutter")
        .Field("m_SelectionArea", &MyScreenshotCutter::m_SelectionArea)
        .Field("m_HideSelectionAreaDuringCapture",
               &MyScreenshotCutter::m_HideSelectionAreaDuringCapture)
        .Field("m_CropBorder", &MyScreenshotCutter::m_CropBorder)
        .Field("m_WasActive", &MyScreenshotCutter::m_WasActive)
        .Method("Hide", &MyScreenshotCutter::Hide)
        .Method("Show", &MyScreenshotCutter::Show);

}  // namespace game
