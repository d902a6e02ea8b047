/*
 * Runs the oven by short steps: a standby call shows a button, and its click does the work, hides
 * the button and raises an event for the scene. The door buttons keep the listeners they get in
 * Start, while the single start button has its listener exchanged for starting or stopping. The
 * knob is polled each frame while isPlaying is set and is judged when the press is released. The
 * mixer holds no state of its own and only follows the two events of its drag item.
 */
#include "games/story/kitchen_appliances.h"

#include <sstream>

#include "core/coordinate_conversion.h"
#include "core/my_play_sound.h"
#include "core/my_widget.h"
#include "core/object_tools.h"
#include "interaction/drag_item.h"
#include "platform/input.h"
#include "platform/log.h"
#include "presentation/particle_manager.h"
#include "presentation/ui_scale_anim.h"

namespace game {

using engine::Ref;

namespace {
// Stream formatting drops trailing zeros, so the log shows 30.5 where std::to_string would give
// 30.500000.
std::string AngleText(float angle) {
  std::ostringstream s;
  s << angle;
  return s.str();
}
}  // namespace

// ---- KaoXiangCtrl ----

void KaoXiangCtrl::Start() {
  // The start button gets no listener here because StandbyWork supplies it. All buttons are
  // switched off at the end, so a standby call has an effect only after Start has run.
  Init();
  Ref<KaoXiangCtrl> self = this;
  if (openBtn)
    openBtn->onClick.AddListener([self] {
      if (self) self->DoorOpen(true);
    });
  if (closeBtn)
    closeBtn->onClick.AddListener([self] {
      if (self) self->DoorOpen(false);
    });
  SceneObjectTools::SetActive(startBtn, false);
  SceneObjectTools::SetActive(openBtn, false);
  SceneObjectTools::SetActive(closeBtn, false);
  SceneObjectTools::SetActive(guang, false);
}

// The two door pictures always get opposite alphas, and the duration of 0 applies them without a
// visible fade. Buttons and events are left alone, so this can also put the door back to its
// default state.
void KaoXiangCtrl::Init() {
  MyWidget::Fade(menClose, defClose ? 1.0f : 0.0f, 0);
  MyWidget::Fade(menOpen, defClose ? 0.0f : 1.0f, 0);
}

// The flag outlives the click that uses it, so both opening variants must write it. Without the
// reset here, a plain opening after one with effect would play the particles again.
void KaoXiangCtrl::StandByOpen() {
  isOpenWithEffect = false;
  SceneObjectTools::SetActive(openBtn, true);
}

void KaoXiangCtrl::StandByOpenWithEffect() {
  isOpenWithEffect = true;
  SceneObjectTools::SetActive(openBtn, true);
}

void KaoXiangCtrl::StandByClose() {
  SceneObjectTools::SetActive(closeBtn, true);
}

// Fades one door picture in while the other fades out. doorChangeEvent goes out for opening and
// closing alike, at the start of the fade, and does not say which of the two it was.
void KaoXiangCtrl::DoorOpen(bool open) {
  MyWidget::Fade(menOpen, open ? 1.0f : 0.0f, kDoorTime);
  MyWidget::Fade(menClose, open ? 0.0f : 1.0f, kDoorTime);
  if (open && isOpenWithEffect) ParticleManager::Play(effectWhenOpen);
  MyPlaySound::Play(kDoorSound);
  doorChangeEvent.Invoke();
  // The buttons are hidden after the event, so a standby call for the next door step has to come
  // once DoorOpen has returned.
  SceneObjectTools::SetActive(openBtn, false);
  SceneObjectTools::SetActive(closeBtn, false);
}

void KaoXiangCtrl::StandbyWork(void (KaoXiangCtrl::*work)()) {
  if (!startBtn) return;
  SceneObjectTools::SetActive(startBtn, true);
  Ref<KaoXiangCtrl> self = this;
  // One button serves both tasks, so the listener is exchanged and not added. With both listeners
  // attached, one click would start and stop the oven.
  MethodExtensionForStageEvent::ChangeListener(startBtn->onClick, [self, work] {
    if (self) (self.get()->*work)();
  });
}

void KaoXiangCtrl::StandbyStartWork() {
  StandbyWork(&KaoXiangCtrl::StartWork);
}

void KaoXiangCtrl::StandbyStopWork() {
  StandbyWork(&KaoXiangCtrl::StopWork);
}

void KaoXiangCtrl::StartWork() {
  // The button goes off first and the event comes last, so a listener of startWorkEvent can call
  // StandbyStopWork directly and its button stays visible.
  SceneObjectTools::SetActive(startBtn, false);
  MyPlaySound::Play(kSwitchSound);
  // The delay lets the click of the switch be heard before the running noise sets in.
  MyPlaySound::Play(kLoopSound, kLoopDelay);
  ParticleManager::Play(liZi);
  SceneObjectTools::SetActive(guang, true);
  startWorkEvent.Invoke();
}

void KaoXiangCtrl::StopWork() {
  SceneObjectTools::SetActive(startBtn, false);
  MyPlaySound::Play(kSwitchSound);
  SceneObjectTools::SetActive(guang, false);
  MyPlaySound::Stop(kLoopSound);
  if (liZi) liZi->Stop();
  stopWorkEvent.Invoke();
}

// ---- OvenKnobCtrl ----

void OvenKnobCtrl::Start() {
  MyWidget::FadeImmediate(biaoShiPack, 0);
}

void OvenKnobCtrl::Play() {
  isPlaying = true;
  MyWidget::Fade(biaoShiPack, 1.0f, kMarkFadeTime);
}

void OvenKnobCtrl::Finish() {
  // Cleared before the event goes out, so a listener may call Play again without having its new
  // round switched off here.
  isPlaying = false;
  MyWidget::Fade(biaoShiPack, 0.0f, kMarkFadeTime);
  finEvent.Invoke();
}

// Adds what is left of a full turn instead of setting the angle to 0, so the direction is the same
// from any position: at 90 the knob turns on by 270, at 350 by only 10.
void OvenKnobCtrl::Back0(float time) {
  if (!rotateSlot) return;
  MyWidget::RotateAdd(rotateSlot, {0, 0, 360 - rotateSlot->eulerAngles().z}, time);
}

void OvenKnobCtrl::Update() {
  if (!isPlaying) return;
  // The release is handled before the turning, so the knob is judged at the angle the player last
  // saw.
  if (engine::Input::GetMouseButtonUp(0)) CheckRange();
  // The release check may have finished the knob.
  if (!isPlaying || !engine::Input::GetMouseButton(0) || !rotateSlot) return;
  engine::Vec3 screen = engine::Input::touchCount() > 0
                            ? engine::Vec3(engine::Input::GetTouch(0).position)
                            : engine::Input::mousePosition();
  // Any press turns the knob: it need not start on it.
  MyWidget::LookAt(rotateSlot, CoordinateConversion::Screen2World(screen));
}

// Compares plain angles without regard to the wrap at 360, so startPos must have the larger z and
// the range must not cross 0. With start at 300 and end at 240, a knob at 270 finishes and one at
// 310 does not; both limits count as inside.
void OvenKnobCtrl::CheckRange() {
  if (!rotateSlot || !startPos || !endPos) {
    engine::log::Error("OvenKnobCtrl: rotateSlot, startPos or endPos is not set");
    return;
  }
  const float knob = rotateSlot->eulerAngles().z;
  const float start = startPos->eulerAngles().z;
  const float end = endPos->eulerAngles().z;
  engine::log::Info("rotateSlot:" + AngleText(knob));
  engine::log::Info("startPos:" + AngleText(start));
  engine::log::Info("endPos:" + AngleText(end));
  if (end <= knob && knob <= start) {
    Finish();
    engine::log::Info("Finish");
  } else {
    // isPlaying stays set, so the player can press again, and every release is a new try.
    engine::log::Info("UnFinish");
  }
}

// ---- JiaoBanJiAnimWithDragItem ----

void JiaoBanJiAnimWithDragItem::Awake() {
  SceneObjectTools::SetActive(liZi, false);
}

void JiaoBanJiAnimWithDragItem::Start() {
  if (!dragItem) {
    engine::log::Error("JiaoBanJiAnimWithDragItem: dragItem is not set on " + gameObject().name());
    return;
  }
  Ref<JiaoBanJiAnimWithDragItem> self = this;
  // The references are tested at each event, not when subscribing, so a mixer without anim or
  // particles still makes its sound.
  dragItem->ChildActionStartEvent.AddListener([self] {
    if (!self) return;
    if (self->anim) self->anim->Play();
    MyPlaySound::Play(kLoopSound);
    ParticleManager::Play(self->liZi);
  });
  dragItem->ChildActionStopEvent.AddListener([self] {
    if (!self) return;
    if (self->anim) self->anim->Stop();
    MyPlaySound::Stop(kLoopSound);
    if (self->liZi) self->liZi->Stop();
  });
}

// ---- Registration ----

static const auto kRegKaoXiangCtrl =
    engine::Register<KaoXiangCtrl, engine::Behaviour>("KaoXiangCtrl")
        .Field("openBtn", &KaoXiangCtrl::openBtn)
        .Field("closeBtn", &KaoXiangCtrl::closeBtn)
        .Field("menClose", &KaoXiangCtrl::menClose)
        .Field("menOpen", &KaoXiangCtrl::menOpen)
        .Field("defClose", &KaoXiangCtrl::defClose)
        .Field("doorChangeEvent", &KaoXiangCtrl::doorChangeEvent)
        .Field("startBtn", &KaoXiangCtrl::startBtn)
        .Field("liZi", &KaoXiangCtrl::liZi)
        .Field("guang", &KaoXiangCtrl::guang)
        .Field("effectWhenOpen", &KaoXiangCtrl::effectWhenOpen)
        .Field("startWorkEvent", &KaoXiangCtrl::startWorkEvent)
        .Field("stopWorkEvent", &KaoXiangCtrl::stopWorkEvent)
        .Field("isOpenWithEffect", &KaoXiangCtrl::isOpenWithEffect)
        .Field("finEvent", &KaoXiangCtrl::finEvent)
        .Method("Init", &KaoXiangCtrl::Init)
        .Method("StandByOpen", &KaoXiangCtrl::StandByOpen)
        .Method("StandByOpenWithEffect", &KaoXiangCtrl::StandByOpenWithEffect)
        .Method("StandByClose", &KaoXiangCtrl::StandByClose)
        .Method("DoorOpen", &KaoXiangCtrl::DoorOpen)
        .Method("StandbyStartWork", &KaoXiangCtrl::StandbyStartWork)
        .Method("StartWork", &KaoXiangCtrl::StartWork)
        .Method("StandbyStopWork", &KaoXiangCtrl::StandbyStopWork)
        .Method("StopWork", &KaoXiangCtrl::StopWork)
        .Method("Finish", &KaoXiangCtrl::Finish)
        .Method("Play", &KaoXiangCtrl::Play);

// CheckRange is not registered: it is reached only through Update, on a release while the knob is
// playing.
static const auto kRegOvenKnobCtrl =
    engine::Register<OvenKnobCtrl, engine::Behaviour>("OvenKnobCtrl")
        .Field("rotateSlot", &OvenKnobCtrl::rotateSlot)
        .Field("biaoShiPack", &OvenKnobCtrl::biaoShiPack)
        .Field("startPos", &OvenKnobCtrl::startPos)
        .Field("endPos", &OvenKnobCtrl::endPos)
        .Field("isPlaying", &OvenKnobCtrl::isPlaying)
        .Field("finEvent", &OvenKnobCtrl::finEvent)
        .Method("Play", &OvenKnobCtrl::Play)
        .Method("Finish", &OvenKnobCtrl::Finish)
        .Method("Back0", &OvenKnobCtrl::Back0)
        .Method("Back0Test", &OvenKnobCtrl::Back0Test);

// The drag events do not raise finEvent; it comes only from a call to Finish.
static const auto kRegJiaoBanJiAnimWithDragItem =
    engine::Register<JiaoBanJiAnimWithDragItem, engine::Behaviour>("JiaoBanJiAnimWithDragItem")
        .Field("dragItem", &JiaoBanJiAnimWithDragItem::dragItem)
        .Field("anim", &JiaoBanJiAnimWithDragItem::anim)
        .Field("liZi", &JiaoBanJiAnimWithDragItem::liZi)
        .Field("finEvent", &JiaoBanJiAnimWithDragItem::finEvent)
        .Method("Play", &JiaoBanJiAnimWithDragItem::Play)
        .Method("Finish", &JiaoBanJiAnimWithDragItem::Finish);

}  // namespace game
