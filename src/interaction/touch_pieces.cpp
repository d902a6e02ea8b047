/*
 * Turns presses, holds and movements of the pointer into events, animations, sounds and messages.
 * Handlers for a press or release mostly just set a flag, and Update then polls the pointer each
 * frame while that flag is set, so movement and holding need no drag events. The pieces that react
 * once or one at a time guard themselves with a flag that is set before the animation begins.
 * Listeners and tween callbacks hold a reference to their component and test it before use.
 */
#include "interaction/touch_pieces.h"

#include "core/my_play_sound.h"
#include "core/my_widget.h"
#include "core/object_tools.h"
#include "interaction/drag_item.h"
#include "interaction/pointer_down.h"
#include "platform/input.h"
#include "platform/tween.h"
#include "platform/ui_widgets.h"
#include "presentation/guide.h"
#include "presentation/view_item_display.h"

namespace game {

namespace {
using engine::Ref;
using engine::Vec3;

float Now() {
  return static_cast<float>(engine::Time::time());
}

// A behaviour of type T on the object that is switched off.
template <class T>
bool HasDisabled(const engine::GameObject& go) {
  // True only when the component exists and is switched off; a missing one gives false, as an
  // enabled one does.
  Ref<T> c = go.GetComponent<T>();
  return c && !c->enabled();
}
}  // namespace

// ---- TouchAreaBase ----

void TouchAreaBase::OnPointerDown(engine::PointerEventData&) {
  isStartTouch = true;
  // Taking the position at the press makes the first report measure from there, not from where the
  // previous touch ended.
  lastTouchPosition = DragItem::PointerScreenPosition();
}

void TouchAreaBase::OnPointerUp(engine::PointerEventData&) {
  isStartTouch = false;
}

// Each report is the step since the previous one, not since the press. A pointer going from (100,
// 200) to (103, 198) reports (3, -2); a frame without movement reports nothing.
void TouchAreaBase::Update() {
  if (!isStartTouch) return;
  const Vec3 p = DragItem::PointerScreenPosition();
  if (p == lastTouchPosition) return;
  const Vec3 delta = p - lastTouchPosition;
  lastTouchPosition = p;
  OnTouch.Invoke(delta);
}

// ---- TouchBtn ----

void TouchBtn::Start() {
  Ref<TouchBtn> self(this);
  MethodExtensionForStage::GetOrAddComponent<PointerDown>(*this)->trigger.AddListener([self] {
    if (self) self->TouchStart();
  });
}

void TouchBtn::Play() {
  if (GuideRef guide = Guide::Instance()) guide->CreateAt(Ref<engine::Transform>(&transform()));
}

// Each frame of holding adds its share of touchTime. With touchTime at 3 and frames of 0.02 s, a
// frame adds about 0.0067, so filling takes about 150 frames. Once value has reached 1 the method
// returns first, so letting go of a full button brings no hint.
void TouchBtn::Update() {
  if (value >= 1 || !isPlaying) return;
  // The release is read from the input state, not from a pointer event on the button, so letting
  // go elsewhere on the screen also ends the hold.
  if (!engine::Input::GetMouseButton(0)) {
    isPlaying = false;
    Play();
  }
  if (!isPlaying) return;
  value += static_cast<float>(engine::Time::deltaTime()) / touchTime;
  valueChangeEvent.Invoke(value);
}

// ---- MyTouchPad ----

void MyTouchPad::OnPointerDown(engine::PointerEventData&) {
  startCheck = true;
}

void MyTouchPad::OnPointerUp(engine::PointerEventData&) {
  startCheck = false;
}

// An event needs Play to have been called, a held pointer, enough time and enough distance. With
// the default 0.1 s and 5 pixels and an event at 2.00 s, a check at 2.05 s is too early; one at
// 2.12 s passes if the pointer is 6 pixels away, but not if it is exactly 5.
void MyTouchPad::Update() {
  if (!isPlaying || !startCheck) return;
  const float now = Now();
  if (now <= lastCheckTime + checkTimeInterval) return;
  // lastTouchPos is kept from the previous event, across presses.
  const Vec3 p = DragItem::PointerScreenPosition();
  if (Vec3::Distance(p, lastTouchPos) <= checkDistanceInterval) return;
  // Position and time change only when an event is raised, so slow rubbing adds up: two moves of 3
  // pixels in the same direction make 6 and count.
  lastTouchPos = p;
  lastCheckTime = now;
  touchEvent.Invoke();
}

// ---- TransparentAreaClick ----

void TransparentAreaClick::Start() {
  // The Image on this object replaces whatever the field held; without one no threshold is set.
  image = GetComponent<engine::Image>();
  if (image) image->set_alphaHitTestMinimumThreshold(kAlphaThreshold);
}

// ---- ClickBoom ----

void ClickBoom::Start() {
  Ref<ClickBoom> self(this);
  auto pop = [self] {
    if (self) self->HandleStageAction();
  };
  // One handler serves both the press and the entering pointer. Either may come first, and the
  // isTrigger test in HandleStageAction ignores the other.
  MethodExtensionForStage::GetOrAddComponent<PointerDown>(*this)->trigger.AddListener(pop);
  MethodExtensionForStage::GetOrAddComponent<PointerEnter>(*this)->trigger.AddListener(pop);
}

void ClickBoom::HandleStageAction() {
  if (isTrigger) return;
  isTrigger = true;
  Ref<engine::Transform> t(&transform());
  // The shrink stops at a tenth of the size, so the picture is still visible when it ends; the
  // fade to 0 then hides it. The sound and message below do not wait for this.
  engine::tweens::ScaleTo(transform(), kShrinkScale, kShrinkTime).OnComplete([t] {
    MyWidget::FadeImmediate(t, 0);
  });
  if (effectPrefab) {
    // The effect is placed under the parent, not under this picture, or it would shrink with it.
    // Its scale is reset to 1 and it takes the picture's position.
    Ref<engine::GameObject> effect = engine::Instantiate(*effectPrefab, transform().parent());
    effect->transform().set_localScale({1, 1, 1});
    effect->transform().set_position(transform().position());
  }
  MyPlaySound::Play(soundName);
  finMessage.SendMessage();
}

// ---- ClickRock ----

void ClickRock::Start() {
  // The resting angle is read once, so each wiggle swings around it and ends on it.
  z = transform().localEulerAngles().z;
}

// An enabled button or drag image gets no wiggle. The button is tested first, so a disabled button
// never pulses, even when go is set. The hook for drag images stays null until it is assigned,
// hence the test before the call.
void ClickRock::OnPointerDown(engine::PointerEventData&) {
  if (isClick) return;
  const engine::GameObject& self = gameObject();
  if (HasDisabled<engine::Button>(self))
    Wiggle(false);
  else if (holdsDisabledDragImage && holdsDisabledDragImage(self))
    Wiggle(static_cast<bool>(go));
}

// Five turns of 0.2 s run one after another. With a resting z of 30 the angles are 40, 20, 40, 20
// and 30, so the wiggle lasts 1 s and presses during that time are ignored.
void ClickRock::Wiggle(bool pulse) {
  MyPlaySound::Play(SoundNames::cuowuSound);
  isClick = true;
  engine::Transform& t = transform();
  Vec3 angles = t.localEulerAngles();
  engine::Sequence turns = engine::tweens::NewSequence();
  for (float offset : {kAngle, -kAngle, kAngle, -kAngle, 0.0f}) {
    angles.z = z + offset;
    turns.Append(engine::tweens::LocalRotateTo(t, angles, kTurnTime));
  }
  Ref<ClickRock> me(this);
  turns.OnComplete([me] {
    if (me) me->isClick = false;
  });
  if (!pulse) return;
  // The pulse is a sequence of its own, so it runs beside the turns: up to 1.1 and back to 1, over
  // after 0.4 s while the wiggle goes on.
  engine::tweens::NewSequence()
      .Append(engine::tweens::ScaleTo(t, kPulseScale, kTurnTime))
      .Append(engine::tweens::ScaleTo(t, 1.0f, kTurnTime));
}

// ---- BlenderAnim ----

void BlenderAnim::LateUpdate() {
  // LateUpdate comes after the frame's Update calls, so a turn made there is already undone before
  // the frame is drawn.
  if (UnRotateSlot) UnRotateSlot->set_rotation(engine::Quat::Identity());
}

void BlenderAnim::Show() {
  if (jiaoBanBangView) jiaoBanBangView->Show();
}

void BlenderAnim::Hide() {
  if (jiaoBanBangView) jiaoBanBangView->Hide();
}

// ---- Registration ----

static const auto kRegTouchAreaBase =
    engine::Register<TouchAreaBase, engine::Behaviour>("TouchAreaBase")
        .Field("isStartTouch", &TouchAreaBase::isStartTouch)
        .Field("lastTouchPosition", &TouchAreaBase::lastTouchPosition)
        .Field("value", &TouchAreaBase::value)
        .Field("OnTouch", &TouchAreaBase::OnTouch);

static const auto kRegTouchBtn = engine::Register<TouchBtn, engine::Behaviour>("TouchBtn")
                                     .Field("touchTime", &TouchBtn::touchTime)
                                     .Field("valueChangeEvent", &TouchBtn::valueChangeEvent)
                                     .Field("value", &TouchBtn::value)
                                     .Field("isPlaying", &TouchBtn::isPlaying)
                                     .Field("finEvent", &TouchBtn::finEvent)
                                     .Method("TouchStart", &TouchBtn::TouchStart)
                                     .Method("Play", &TouchBtn::Play)
                                     .Method("Finish", &TouchBtn::Finish);

static const auto kRegMyTouchPad =
    engine::Register<MyTouchPad, engine::Behaviour>("MyTouchPad")
        .Field("touchEvent", &MyTouchPad::touchEvent)
        .Field("checkTimeInterval", &MyTouchPad::checkTimeInterval)
        .Field("checkDistanceInterval", &MyTouchPad::checkDistanceInterval)
        .Field("startCheck", &MyTouchPad::startCheck)
        .Field("lastCheckTime", &MyTouchPad::lastCheckTime)
        .Field("lastTouchPos", &MyTouchPad::lastTouchPos)
        .Field("isPlaying", &MyTouchPad::isPlaying)
        .Method("Play", &MyTouchPad::Play)
        .Method("Stop", &MyTouchPad::Stop);

static const auto kRegTransparentAreaClick =
    engine::Register<TransparentAreaClick, engine::Behaviour>("TransparentAreaClick")
        .Field("image", &TransparentAreaClick::image)
        .Method("Play", &TransparentAreaClick::Play);

// HandleStageAction is registered as well, so the pop can be started by name; isTrigger still
// limits it to one.
static const auto kRegClickBoom = engine::Register<ClickBoom, engine::Behaviour>("ClickBoom")
                                      .Field("effectPrefab", &ClickBoom::effectPrefab)
                                      .Field("soundName", &ClickBoom::soundName)
                                      .Field("finMessage", &ClickBoom::finMessage)
                                      .Field("isTrigger", &ClickBoom::isTrigger)
                                      .Method("HandleStageAction", &ClickBoom::HandleStageAction);

static const auto kRegClickRock = engine::Register<ClickRock, engine::Behaviour>("ClickRock")
                                      .Field("isClick", &ClickRock::isClick)
                                      .Field("go", &ClickRock::go)
                                      .Field("z", &ClickRock::z)
                                      .Field("finEvent", &ClickRock::finEvent)
                                      .Method("Play", &ClickRock::Play)
                                      .Method("Finish", &ClickRock::Finish);

static const auto kRegBlenderAnim = engine::Register<BlenderAnim, engine::Behaviour>("BlenderAnim")
                                        .Field("UnRotateSlot", &BlenderAnim::UnRotateSlot)
                                        .Field("jiaoBanBangView", &BlenderAnim::jiaoBanBangView)
                                        .Method("Show", &BlenderAnim::Show)
                                        .Method("Hide", &BlenderAnim::Hide);

}  // namespace game
