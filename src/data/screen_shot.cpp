/*
 * Runs photo mode around one shared event: opening or closing it sends a ScreenShotEvent, and
 * enabled listeners show or hide their own panels in reply. ScreenShotManager sends that event and
 * switches its view; the camera overlay and the take-photo button enter through its static
 * Instance and skip it when none is set. Sharing reads the texture of the last capture at the end
 * of the frame, writes it to a cache file and hands that to the share sheet. The two zoom controls
 * are independent of each other: one scales and moves scene objects directly, the other tweens a
 * single transform.
 */
#include "data/screen_shot.h"

#include <algorithm>

#include "core/delay_call.h"
#include "core/my_play_sound.h"
#include "core/object_tools.h"
#include "data/globe.h"
#include "data/photo_preview.h"
#include "interaction/pointer_down.h"
#include "interaction/touch_pieces.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "platform/log.h"
#include "platform/routine.h"
#include "platform/share.h"
#include "platform/texture.h"
#include "platform/tween.h"
#include "presentation/view_display.h"
#include "presentation/view_item_display.h"

namespace game {

using engine::Ref;

ScreenShotEvent ScreenShotEvent::e;

// ---- ScreenShotEvent ----

void ScreenShotEvent::Trigger(const std::string& EventName) {
  // The shared record is overwritten by each send, so a listener that needs the name later should
  // keep its own copy of the string.
  e.EventName = EventName;
  engine::events::Broadcast(e);
}

void ScreenShotEvent::SendEvent(bool isOpen) {
  Trigger(isOpen ? kOpen : kClose);
}

// ---- Listeners ----

void MyScreenShotEventBase::OnMMEvent(const ScreenShotEvent& event) {
  engine::log::Info(kReceiveLog + event.EventName);
}

void MyScreenShotEventBase::OnEnable() {
  // OnMMEvent is virtual, so this pointer to the base method still calls the override.
  // DisplayWithSS therefore gets its events through this subscription without one of its own.
  token_ = engine::events::Subscribe(*this, &MyScreenShotEventBase::OnMMEvent);
}

void MyScreenShotEventBase::OnDisable() {
  engine::events::Unsubscribe(token_);
  token_ = 0;
}

void DisplayWithSS::OnMMEvent(const ScreenShotEvent& event) {
  if (!IsActive) return;
  // With IsSameDisplay set, the panel shows on open and hides on close; without it, the other way
  // round. An event with any other name leaves show false and hides the panel.
  bool show = false;
  if (event.EventName == ScreenShotEvent::kOpen)
    show = IsSameDisplay;
  else if (event.EventName == ScreenShotEvent::kClose)
    show = !IsSameDisplay;
  if (auto item = GetComponent<ViewItemDisplay>()) show ? item->Show() : item->Hide();
  if (auto view = GetComponent<ViewDisplay>()) show ? view->Show() : view->Hide();
}

// ---- ScreenShotManager ----

void ScreenShotManager::Awake() {
  // Among managers with isInstance set, the last one to wake becomes the shared one. A manager
  // with the flag off still works through direct references.
  if (isInstance) Instance = Ref<ScreenShotManager>(this);
}

void ScreenShotManager::Show() {
  // The hook is a plain function pointer that stays null until something sets it, so it is tested
  // before each call.
  if (showBanner) showBanner(false);
  ScreenShotEvent::SendEvent(true);
  if (auto view = GetComponent<ViewDisplay>()) view->Show();
}

void ScreenShotManager::Hide() {
  if (showBanner) showBanner(true);
  ScreenShotEvent::SendEvent(false);
  if (auto view = GetComponent<ViewDisplay>()) view->Hide();
  // Raised last, after the listeners were told to close and the view was told to hide, so handlers
  // run once closing has been started everywhere.
  FinishEvent.Invoke();
}

void ScreenShotManager::ShowPreview() {
  if (!validationCanvas) {
    engine::log::Error("ScreenShotManager: " + name() + " has no validationCanvas to preview");
    return;
  }
  validationCanvas->Capture();
  // The dialog is shown even when Capture does nothing because its time limit has not yet passed.
  MethodExtensionForStage::GetOrAddComponent<ViewItemDisplay>(*validationCanvas, false)->Show();
}

void ScreenShotManager::ShareImg() {
  // Sharing an old or missing file would send the wrong picture, or none under a real subject.
  if (!screenshotTaker || !screenshotTaker->texture) {
    engine::log::Warning(kNoCaptureLog);
    return;
  }
  StartRoutine(ShareRoutine());
}

engine::Routine ScreenShotManager::ShareRoutine() {
  co_await engine::EndOfFrame{};
  // Checked again because the routine resumes later than ShareImg's own check, and the taker or
  // its texture may be gone by the end of the frame.
  if (!screenshotTaker || !screenshotTaker->texture) {
    engine::log::Warning(kNoCaptureLog);
    co_return;
  }
  const auto bytes = screenshotTaker->texture->EncodeToPng();
  // The name is fixed, so each share uses the same cache path instead of adding a new file.
  const auto file = engine::files::Join(engine::folders::Cache(), kShareFile);
  if (bytes.empty() || !engine::files::WriteBytes(file, bytes)) {
    engine::log::Error("ScreenShotManager: \"" + file.string() + "\" cannot be written");
    co_return;
  }
  engine::ShareSheet::Share(file, kShareSubject, kShareText);
}

// ---- ScreenShotScale ----

void ScreenShotScale::Awake() {
  instance = Ref<ScreenShotScale>(this);
}

void ScreenShotScale::Start() {
  // The listeners capture a Ref and test it before use, so a touch or slider change that arrives
  // after this component is gone does nothing.
  Ref<ScreenShotScale> self(this);
  if (touchArea)
    touchArea->OnTouch.AddListener([self](engine::Vec3 move) {
      if (self) self->ScaleChange(move);
    });
  if (scaleSlider)
    scaleSlider->onValueChanged.AddListener([self](float v) {
      if (self) self->ScaleValueChange(v);
    });
}

void ScreenShotScale::ScaleChange(engine::Vec3 move) {
  MyPlaySound::Play(kSound);
  // Drag distance is added to the current zoom, so movements accumulate. From 0.5, a move of 100
  // upward gives 0.5 + 100 / 500 = 0.7, and a move of 400 would give 1.3 and is held at 1.
  scaleValue = std::clamp(scaleValue + move.y / kDragRange, 0.0f, 1.0f);
  ScaleValueChange(scaleValue);
}

void ScreenShotScale::ScaleValueChange(float value) {
  // Scales use the clamped t, while positions and the stored scaleValue use the raw value. At 0.5
  // the default ranges give people a scale of 0.85 and backgrounds 0.575. At 1.2 the scales stop
  // at their maximum, but objects move a fifth of the way past their second marker.
  const float t = std::clamp(value, 0.0f, 1.0f);
  auto lerp = [t](float a, float b) { return a + (b - a) * t; };
  auto between = [value](const engine::Transform& a, const engine::Transform& b) {
    return a.position() + (b.position() - a.position()) * value;
  };
  if (item && itemPos1 && itemPos2) item->set_position(between(*itemPos1, *itemPos2));
  MyPlaySound::Play(kSound);
  scaleValue = value;
  // Sets x and y to the same factor and keeps each object's own z. An empty entry is logged and
  // skipped so that the rest of the list still zooms.
  auto scaleAll = [](const std::vector<Ref<engine::RectTransform>>& list, float s) {
    for (const auto& r : list) {
      if (!r) {
        engine::log::Error(kNullLog);
        continue;
      }
      r->set_localScale({s, s, r->localScale().z});
    }
  };
  scaleAll(peopleTrans, lerp(peopleScaleMin, peopleScaleMax));
  scaleAll(bgTrans, lerp(scaleMin, scaleMax));
  for (const auto& p : ItemArray) {
    if (!p.Item || !p.PosA || !p.PosB) {
      engine::log::Error(kNullLog);
      continue;
    }
    p.Item->set_position(between(*p.PosA, *p.PosB));
  }
}

void ScreenShotScale::CaptureScreenshot() {
  engine::ScreenCapture::CaptureScreenshot(kPhotoFile);
}

// ---- XiangJi ----

void XiangJi::Awake() {
  instance = Ref<XiangJi>(this);
}

void XiangJi::Start() {
  Ref<XiangJi> self(this);
  if (jiaojuchange) {
    if (auto bar = jiaojuchange->GetComponent<engine::Scrollbar>())
      bar->onValueChanged.AddListener([self](float v) {
        if (self) self->OnValueChangedPrivate(v);
      });
  }
  // isSound set means the zoom sound is held back. It starts set, which keeps the control silent
  // until this delay clears it.
  MyDelayCall::Run(kQuietSeconds, [self] {
    if (self) self->isSound = false;
  });
  // A press on the first child of the control's parent clears isSound, so the sound plays once per
  // press, at the first value change, and not on every step of a drag.
  engine::Transform* holder = jiaojuchange ? jiaojuchange->transform().parent() : nullptr;
  if (holder && holder->childCount() > 0) {
    auto down = MethodExtensionForStage::GetOrAddComponent<PointerDown>(holder->GetChild(0));
    down->trigger.AddListener([self] {
      if (self) self->isSound = false;
    });
  }
}

void XiangJi::OnValueChangedPrivate(float value) {
  if (!isSound) {
    isSound = true;
    engine::log::Info(kLog);
    MyPlaySound::Play(Globe::lashenjingtouSound);
  }
  // Without an assigned parent, the zoom falls back to the first child of this object's own
  // parent. The scale is 1 + 0.4 * value, so 0.5 gives 1.2 and 1 gives 1.4.
  engine::Transform* target = parent.get();
  if (!target && transform().parent() && transform().parent()->childCount() > 0)
    target = transform().parent()->GetChild(0);
  if (!target) return;
  const float s = 1 + kZoomPerValue * value;
  engine::tweens::ScaleTo(*target, {s, s, s}, kZoomSeconds);
}

namespace {
// Does nothing when no manager is set or the path is not found under it, so the overlay also works
// in a scene without the backdrop.
void ShowBackdrop(bool on) {
  Ref<ScreenShotManager> photo = ScreenShotManager::Instance;
  if (!photo) return;
  if (engine::Transform* b = photo->transform().Find(ScreenShotManager::kBackdropPath))
    b->gameObject().SetActive(on);
}
void ShowView(const Ref<engine::GameObject>& go, bool on) {
  if (!go) return;
  if (auto view = go->GetComponent<ViewItemDisplay>()) on ? view->Show() : view->Hide();
}
}  // namespace

void XiangJi::Play() {
  isPlay = true;
  if (xiangkuang) xiangkuang->SetActive(true);
  ShowBackdrop(true);
  ShowView(jiaoju, true);
  ShowView(jingtou, true);
  if (ScreenShotManager::Instance) ScreenShotManager::Instance->Show();
}

// Undoes Play. Closing through the manager also brings the banner back, sends the close event and
// raises FinishEvent.
void XiangJi::Hide() {
  isPlay = false;
  ShowBackdrop(false);
  if (xiangkuang) xiangkuang->SetActive(false);
  ShowView(jiaoju, false);
  ShowView(jingtou, false);
  if (ScreenShotManager::Instance) ScreenShotManager::Instance->Hide();
}

// ---- Take-photo button and shutter sound ----

void ScreenShotShowBtn::ShowScreenShot() {
  if (ScreenShotManager::Instance) ScreenShotManager::Instance->Show();
  // Uses whichever dialog the engine finds, not the manager's validationCanvas. The button cluster
  // is found and called by registered name, so this code needs no header for it; if either is
  // absent, its step is skipped.
  auto dialog = engine::Engine::Current().FindObjectOfType<MyValidationCanvas>();
  Ref<engine::Component> buttons = engine::Engine::Current().FindObjectOfType(kButtonPackageType);
  MyPlaySound::Play(kSound);
  if (dialog) dialog->Capture();
  if (buttons) engine::CallMethod(*buttons, "CloseMask_");
}

void ScreenshotSound::Sound() {
  engine::log::Info(kLog);
  MyPlaySound::Play(ScreenShotShowBtn::kSound);
}

// ---- Registration ----

static const auto kRegScreenShotEvent = engine::Register<ScreenShotEvent>("ScreenShotEvent")
                                            .Field("EventName", &ScreenShotEvent::EventName);

// Statics in one file initialise from top to bottom, so this base is registered before
// DisplayWithSS, which names it as its base.
static const auto kRegMyScreenShotEventBase =
    engine::Register<MyScreenShotEventBase, engine::Behaviour>("MyScreenShotEventBase");

static const auto kRegDisplayWithSS =
    engine::Register<DisplayWithSS, MyScreenShotEventBase>("DisplayWithSS")
        .Field("IsActive", &DisplayWithSS::IsActive)
        .Field("IsSameDisplay", &DisplayWithSS::IsSameDisplay);

static const auto kRegScreenShotItemPos = engine::Register<ScreenShotItemPos>("ScreenShotItemPos")
                                              .Field("Item", &ScreenShotItemPos::Item)
                                              .Field("PosA", &ScreenShotItemPos::PosA)
                                              .Field("PosB", &ScreenShotItemPos::PosB);

static const auto kRegScreenShotManager =
    engine::Register<ScreenShotManager, engine::Behaviour>("ScreenShotManager")
        .Field("isInstance", &ScreenShotManager::isInstance)
        .Field("screenshotTaker", &ScreenShotManager::screenshotTaker)
        .Field("validationCanvas", &ScreenShotManager::validationCanvas)
        .Field("FinishEvent", &ScreenShotManager::FinishEvent)
        .Method("Show", &ScreenShotManager::Show)
        .Method("Hide", &ScreenShotManager::Hide)
        .Method("ShowPreview", &ScreenShotManager::ShowPreview)
        .Method("ShareImg", &ScreenShotManager::ShareImg);

// ToMap, ToNext, Restart and Step1End have empty bodies and are registered so that calls by name
// still resolve.
static const auto kRegScreenShotScale =
    engine::Register<ScreenShotScale, engine::Behaviour>("ScreenShotScale")
        .Field("item", &ScreenShotScale::item)
        .Field("itemPos1", &ScreenShotScale::itemPos1)
        .Field("itemPos2", &ScreenShotScale::itemPos2)
        .Field("peopleTrans", &ScreenShotScale::peopleTrans)
        .Field("ItemArray", &ScreenShotScale::ItemArray)
        .Field("bgTrans", &ScreenShotScale::bgTrans)
        .Field("scaleMin", &ScreenShotScale::scaleMin)
        .Field("scaleMax", &ScreenShotScale::scaleMax)
        .Field("peopleScaleMin", &ScreenShotScale::peopleScaleMin)
        .Field("peopleScaleMax", &ScreenShotScale::peopleScaleMax)
        .Field("scaleValue", &ScreenShotScale::scaleValue)
        .Field("touchArea", &ScreenShotScale::touchArea)
        .Field("scaleSlider", &ScreenShotScale::scaleSlider)
        .Method("ScaleValueChange", &ScreenShotScale::ScaleValueChange)
        .Method("CaptureScreenshot", &ScreenShotScale::CaptureScreenshot)
        .Method("ToMap", &ScreenShotScale::ToMap)
        .Method("ToNext", &ScreenShotScale::ToNext)
        .Method("Restart", &ScreenShotScale::Restart)
        .Method("Step1End", &ScreenShotScale::Step1End);

// Start already attaches OnValueChangedPrivate to the scrollbar. Wiring the registered method to
// the same control as well would run it twice per change.
static const auto kRegXiangJi =
    engine::Register<XiangJi, engine::Behaviour>("XiangJi")
        .Field("xiangkuang", &XiangJi::xiangkuang)
        .Field("jingtou", &XiangJi::jingtou)
        .Field("jiaoju", &XiangJi::jiaoju)
        .Field("jiaojuchange", &XiangJi::jiaojuchange)
        .Field("parent", &XiangJi::parent)
        .Field("isPlay", &XiangJi::isPlay)
        .Field("isSound", &XiangJi::isSound)
        .Method("OnValueChangedPrivate", &XiangJi::OnValueChangedPrivate)
        .Method("Play", &XiangJi::Play)
        .Method("Hide", &XiangJi::Hide);

static const auto kRegScreenShotShowBtn =
    engine::Register<ScreenShotShowBtn, engine::Behaviour>("ScreenShotShowBtn")
        .Method("ShowScreenShot", &ScreenShotShowBtn::ShowScreenShot);

static const auto kRegScreenshotSound =
    engine::Register<ScreenshotSound, engine::Behaviour>("ScreenshotSound")
        .Method("Sound", &ScreenshotSound::Sound);

}  // namespace game
