/*
 * Turns finger movement into rotation and progress: a handle that circles a centre, a wheel turned
 * by dragging, and two stirring controls that add up small steps until completion reaches 1. The
 * stirring controls poll the pointer in Update; an accepted step plays a particle, turns an item,
 * raises completion and sends it through ValueChangeEvent. RotatingTouchValueEvent and JiaoBanCtrl
 * listen to RotatingTouchControl and cross-fade pictures by that value. JiaoBanCtrl also starts
 * its control after a delay and passes the control's finish on. Progress lives in the control's
 * own fields, and Play does not reset it.
 */
#include "interaction/rotate_controls.h"

#include <cmath>
#include <sstream>

#include "core/coordinate_conversion.h"
#include "core/delay_call.h"
#include "core/my_play_sound.h"
#include "core/my_widget.h"
#include "core/object_tools.h"
#include "interaction/pointer_down.h"
#include "interaction/touch_pieces.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/tween.h"
#include "platform/ui_tweens.h"
#include "presentation/progress_bar.h"

namespace game {

namespace {
using engine::Ref;
using engine::Vec2;
using engine::Vec3;

// 180 divided by pi; std::atan2 returns radians while the transforms take degrees.
constexpr float kRadToDeg = 57.29577951308232f;
constexpr float kItemTurnTime = 0.2f;
constexpr float kBarTime = 0.2f;
constexpr double kBarHideDelay = 0.5;
constexpr float kFadeTime = 0.5f;
constexpr float kSliderTime = 0.2f;

// Brings any finite angle into [0, 360): 450 gives 90, and -90 gives 270 because fmod keeps the
// sign. A tiny negative angle plus 360 can round to exactly 360 in float, which the last line
// turns into 0.
float Wrap360(float deg) {
  float w = std::fmod(deg, 360.0f);
  if (w < 0) w += 360;
  return w >= 360 ? 0 : w;
}

// The stream prints 90 as "90", where std::to_string would give "90.000000".
std::string Text(float v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

float Now() {
  return static_cast<float>(engine::Time::time());
}

bool PointerHeld() {
  return engine::Input::GetMouseButton(0);
}

// Turns the item about z by `angle` from where it stands, the short way, in 0.2 s.
void TurnItem(const Ref<engine::Transform>& item, float angle) {
  if (!item) return;
  // The running turn is dropped before the angle is read, so the new turn starts from wherever the
  // item is. If a 30-degree turn is cut off at 20, the next one aims at 50, not 60.
  engine::tweens::Kill(*item, false);
  engine::tweens::RotateTo(*item, item->eulerAngles() + Vec3{0, 0, angle}, kItemTurnTime);
}

void PlayParticle(const Ref<engine::ParticleSystem>& particle) {
  if (!particle) return;
  // The object is activated first, because a particle system on an inactive object would not run.
  particle->gameObject().SetActive(true);
  particle->Play();
}
}  // namespace

// ---- RotateBtn ----

void RotateBtn::Start() {
  // Without a Center there is no circle to follow; Update and ResetPos test for it again and do
  // nothing.
  if (!Center) {
    engine::log::Error("RotateBtn: no Center on " + gameObject().name());
    return;
  }
  // The radius is taken once from where the handle was placed in the scene, and Update keeps the
  // handle at that distance.
  distance = Vec3::Distance(transform().position(), Center->position());
}

// Only raises a flag. Update reads the pointer itself while the flag is set, so the finger may
// leave the handle during the turn.
void RotateBtn::OnPointerDown(engine::PointerEventData&) {
  startMove = true;
}

void RotateBtn::OnPointerUp(engine::PointerEventData&) {
  startMove = false;
}

void RotateBtn::Update() {
  if (!startMove || !Center) return;
  // Projects the finger onto the circle. With the centre at (0, 0), distance 2 and the finger at
  // (3, 4), dir is (0.6, 0.8) and the handle lands at (1.2, 1.6).
  const Vec2 p(CoordinateConversion::Screen2World(engine::Input::mousePosition()));
  const Vec2 c(Center->position());
  const Vec2 dir = (p - c).Normalized();
  if (dir.SqrLength() == 0) return;  // the finger on the centre gives no direction
  const Vec2 at = c + dir * distance;
  transform().set_position({at.x, at.y, 0});
  // atan2 is 0 to the right of the centre and 90 above it. Adding 270 makes z 0 at the top, 90 on
  // the left, 180 at the bottom and 270 on the right.
  const float z = Wrap360(std::atan2(dir.y, dir.x) * kRadToDeg + 270);
  transform().set_localEulerAngles({0, 0, z});
  // The handle facing the centre looks along +x from the left, along -x from the right.
  const bool left = dir.x < 0;
  // yaw only goes into the log line and does not turn the handle.
  const float yaw = left ? 90.0f : (dir.x > 0 ? 270.0f : 0.0f);
  engine::log::Info((left ? kLeftLog : kRightLog) + Text(yaw));
  // Shifts z into [-180, 180): 0 at the bottom, 90 on the right, -90 on the left and -180 at the
  // top. This is the value listeners receive.
  angle = z - 180;
  onValueChanged.Invoke(angle);
}

// Puts the handle one radius straight below Center, the place for which Update reports angle 0.
// Neither `angle` nor the listeners are updated here.
void RotateBtn::ResetPos() {
  if (!Center) return;
  transform().set_position(Center->position() + Vec3{0, -distance, 0});
  transform().set_localEulerAngles({0, 0, 0});
}

// ---- RotateImage ----

void RotateImage::OnDrag(engine::PointerEventData&) {
  // Once the end is reached, further drag events neither turn the wheel nor count.
  if (isEnd) return;
  MyPlaySound::Play(SoundNames::shuaSound);
  Rotate();
  // Every drag event counts as one fixed step, however far the finger moved. The count goes on
  // without a slider too.
  num += kStep;
  if (Slider_)
    engine::tweens::ValueTo(*Slider_, num / kFull, kSliderTime).SetEase(engine::Ease::Linear);
  if (num >= kFull) {
    // Set before the event goes out, so a drag event arriving while listeners run cannot finish a
    // second time.
    isEnd = true;
    finEvent.Invoke();
  }
}

void RotateImage::Rotate() {
  if (go) go->Rotate({0, 0, kTurn});
}

void RotateImage::SetDraggedRotation(const engine::PointerEventData& e) {
  if (!go) return;
  const engine::Camera* cam = e.pressEventCamera.get();
  // Without a press camera the wheel's position is used directly as screen coordinates.
  const Vec3 wheel = cam ? cam->WorldToScreenPoint(go->position()) : go->position();
  const Vec2 v = Vec2(wheel) - e.position;
  const Vec2 w = v - e.delta;
  const float turn = Vec2::SignedAngle(v, w);
  go->set_rotation(go->rotation() * engine::Quat::Euler(0, 0, turn));
}

// ---- RotatingTouchControl ----

void RotatingTouchControl::Start() {
  isFinish = false;
}

// Movement counts only while the pointer is over this object; Update does not ask whether a button
// is held.
void RotatingTouchControl::OnPointerEnter(engine::PointerEventData&) {
  engine::log::Info(kEnterLog);
  startCheck = true;
}

void RotatingTouchControl::OnPointerExit(engine::PointerEventData&) {
  engine::log::Info(kExitLog);
  startCheck = false;
}

void RotatingTouchControl::Update() {
  if (!startCheck) return;
  const Vec3 pointer = engine::Input::mousePosition();
  // A step needs both enough time and enough distance since the last accepted one. lastTouchPos
  // changes only when a step is accepted, so slow movement adds up until it passes kMinMove, while
  // a pointer held still never counts.
  if (Now() > lastCheckTime + kStepInterval && (pointer - lastTouchPos).Length() > kMinMove) {
    Step();
    lastTouchPos = pointer;
    lastCheckTime = Now();
  }
}

void RotatingTouchControl::Step() {
  const Ref<ProgressBar> bar = ProgressBar::Instance;
  // Only the first step finds completion at 0, so the bar is opened once and not at every step.
  if (ShowProgressBar && completion <= 0 && bar) bar->ShowWithZero();
  PlayParticle(particle);
  MyPlaySound::Play(kStepSound);
  TurnItem(rotateItem, ItemRotateAngle);
  // A durationTime of 2 adds 0.05 per step, so about twenty steps fill it. The sum is not clamped,
  // and listeners may receive a value slightly above 1.
  completion += 0.1f / durationTime;
  ValueChangeEvent.Invoke(completion);
  if (bar) bar->UpdateValue(completion, kBarTime);
  // isFinish keeps the ending to a single run, even if more steps are accepted while the control
  // fades out.
  if (completion >= 1 && !isFinish) {
    // The half second is longer than the 0.2 s bar update started just above, so the bar can fill
    // up before it hides. The bar is captured instead of the control, which the delayed call does
    // not need.
    MyDelayCall::Run(kBarHideDelay, [bar] {
      if (bar) bar->Hide(false);
    });
    isFinish = true;
    finMsg.SendMessage();
    finEvent.Invoke();
    MyWidget::FadeWithRay(Ref<engine::Component>(this), 0, kFadeTime);
  }
}

// Position and time are taken afresh, so movement made before Play does not count towards the next
// step. completion and isFinish keep their values.
void RotatingTouchControl::Play() {
  lastTouchPos = engine::Input::mousePosition();
  lastCheckTime = Now();
  MyWidget::FadeWithRay(Ref<engine::Component>(this), 1, kFadeTime);
}

// Only fades the control out; finMsg and finEvent are sent by Step when completion reaches 1, not
// from here.
void RotatingTouchControl::Finish() {
  MyWidget::FadeWithRay(Ref<engine::Component>(this), 0, kFadeTime);
}

// ---- RotatingTouchControl2 ----

void RotatingTouchControl2::Start() {
  isFinish = false;
  // Returning here leaves the press listener unset, so nothing raises startCheck from a touch.
  if (!touchArea || !touchRotate) {
    engine::log::Error("RotatingTouchControl2: touchArea and touchRotate are needed on " +
                       gameObject().name());
    return;
  }
  Ref<RotatingTouchControl2> self = this;
  // Counting begins with a press on touchArea, and the guide arrow fades out for as long as the
  // finger is down.
  MethodExtensionForStage::GetOrAddComponent<PointerDown>(touchArea)->trigger.AddListener([self] {
    if (!self) return;
    self->startCheck = true;
    if (self->guideArrow) MyWidget::Fade(self->guideArrow, 0.0f, kFadeTime);
  });
  // The area stays inactive until Play, so presses cannot start the stirring earlier.
  SceneObjectTools::SetActive(touchArea, false);
  // The first step is measured from the angle the pointer has in the scene.
  lastTouchAngle = touchRotate->localEulerAngles();
}

void RotatingTouchControl2::Update() {
  if (!startCheck || !touchRotate) return;
  // The release is polled because the finger may be lifted anywhere, not just over touchArea. The
  // arrow then comes back to invite another press.
  if (!PointerHeld()) {
    startCheck = false;
    if (guideArrow) MyWidget::Fade(guideArrow, 1.0f, kFadeTime);
    return;
  }
  // The pointer turns in its own plane: its local z angle is the finger's direction from the
  // pivot, counter-clockwise from +x, whatever the depth of the finger's world point.
  const Vec3 finger = CoordinateConversion::Screen2World(engine::Input::mousePosition());
  // The angle is set as a local one, so the finger has to be in the parent's space first; without
  // a parent, world and local space are the same.
  engine::Transform* parent = touchRotate->parent();
  const Vec3 local = parent ? parent->InverseTransformPoint(finger) : finger;
  const Vec2 dir = Vec2(local) - Vec2(touchRotate->localPosition());
  // A finger exactly on the pivot has no direction, so the pointer keeps its last angle.
  if (dir.SqrLength() > 0)
    touchRotate->set_localEulerAngles({0, 0, Wrap360(std::atan2(dir.y, dir.x) * kRadToDeg)});
  // The pointer follows the finger on every frame; only the counting below is held to the
  // interval.
  if (Now() <= lastCheckTime + kStepInterval) return;
  const Vec3 current = touchRotate->localEulerAngles();
  // Turning either way counts. lastTouchAngle changes only with a counted step, so several small
  // turns add up: from 80 to 95 degrees is a difference of 15.
  if (std::fabs(Wrap360(lastTouchAngle.z) - Wrap360(current.z)) > kStepAngle) {
    Step();
    lastTouchAngle = current;
    lastCheckTime = Now();
  }
}

void RotatingTouchControl2::Step() {
  engine::log::Info(kStepLog);
  PlayParticle(particle);
  // The sound has its own interval, so steps that follow closely do not restart it each time.
  if (Now() > lastSoundTime + kSoundInterval) {
    MyPlaySound::Play(kStirSound);
    lastSoundTime = Now();
  }
  TurnItem(rotateItem, ItemRotateAngle);
  completion += 0.1f / durationTime;
  ValueChangeEvent.Invoke(completion);
  if (completion >= 1 && !isFinish) {
    isFinish = true;
    finMsg.SendMessage();
    // Clears startCheck, so counting stops even with the finger still down, and Update no longer
    // fades the arrow back in on release.
    Finish();
  }
}

// Only opens the area; counting waits for the first press on it.
void RotatingTouchControl2::Play() {
  SceneObjectTools::SetActive(touchArea, true);
}

void RotatingTouchControl2::Finish() {
  startCheck = false;
  SceneObjectTools::SetActive(touchArea, false);
}

// ---- RotatingTouchValueEvent ----

void RotatingTouchValueEvent::Start() {
  // The control is looked for on the same object. Without one the pictures are left as the scene
  // has them.
  Ref<RotatingTouchControl> control = GetComponent<RotatingTouchControl>();
  if (!control) return;
  Ref<RotatingTouchValueEvent> self = this;
  control->ValueChangeEvent.AddListener([self](float v) {
    if (self) self->ValueChange(v);
  });
  // The starting picture matches a value of 0, so the first ValueChange fades on from there
  // without a jump.
  MyWidget::FadeImmediate(ToHideItem, 1);
  MyWidget::FadeImmediate(ToShowItem, 0);
}

// The two alphas add up to 1: a value of 0.3 leaves ToHideItem at 0.7 and brings ToShowItem to
// 0.3.
void RotatingTouchValueEvent::ValueChange(float value) {
  MyWidget::Fade(ToHideItem, 1 - value, kFadeTime);
  MyWidget::Fade(ToShowItem, value, kFadeTime);
}

// ---- JiaoBanCtrl ----

void JiaoBanCtrl::Start() {
  // A missing control is only logged; the display pictures are still made invisible below.
  if (!touchControl) {
    engine::log::Error("JiaoBanCtrl: no touchControl on " + gameObject().name());
  } else {
    Ref<JiaoBanCtrl> self = this;
    touchControl->ValueChangeEvent.AddListener([self](float v) {
      if (self) self->ValueChange(v);
    });
    // The control fires finEvent when its completion reaches 1, and this listener turns that into
    // the end of the whole stirring.
    touchControl->finEvent.AddListener([self] {
      if (self) self->Finish();
    });
  }
  // Only the pictures to be shown are preset. Those in hideImgArray keep their scene alpha until
  // the first value arrives.
  for (const Ref<engine::Transform>& t : displayImgArray)
    MyWidget::FadeImmediate(t, 0);
}

// Every picture in a list gets the same alpha: at 0.25 the display pictures fade to 0.25 and the
// others to 0.75.
void JiaoBanCtrl::ValueChange(float value) {
  for (const Ref<engine::Transform>& t : displayImgArray)
    MyWidget::Fade(t, value, kFadeTime);
  for (const Ref<engine::Transform>& t : hideImgArray)
    MyWidget::Fade(t, 1 - value, kFadeTime);
}

// The view is shown at once and the control follows after kControlDelay. Only the control is
// captured, so its start does not depend on this object still being there.
void JiaoBanCtrl::Play() {
  if (jiaoBanBangView) jiaoBanBangView->Show();
  Ref<RotatingTouchControl> control = touchControl;
  MyDelayCall::Run(kControlDelay, [control] {
    if (control) control->Play();
  });
}

// Hides the view at once but holds finEvent back for kFinishDelay, so listeners hear of the end
// later than the control's own.
void JiaoBanCtrl::Finish() {
  if (jiaoBanBangView) jiaoBanBangView->Hide();
  Ref<JiaoBanCtrl> self = this;
  MyDelayCall::Run(kFinishDelay, [self] {
    if (self) self->finEvent.Invoke();
  });
}

// ---- Registration ----

static const auto kRegRotateBtn = engine::Register<RotateBtn, engine::Behaviour>("RotateBtn")
                                      .Field("Center", &RotateBtn::Center)
                                      .Field("startMove", &RotateBtn::startMove)
                                      .Field("distance", &RotateBtn::distance)
                                      .Field("angle", &RotateBtn::angle)
                                      .Field("onValueChanged", &RotateBtn::onValueChanged)
                                      .Method("ResetPos", &RotateBtn::ResetPos);

// SetDraggedRotation is not registered, so it can be reached only from C++; Rotate can also be
// called by name.
static const auto kRegRotateImage = engine::Register<RotateImage, engine::Behaviour>("RotateImage")
                                        .Field("go", &RotateImage::go)
                                        .Field("Slider_", &RotateImage::Slider_)
                                        .Field("finEvent", &RotateImage::finEvent)
                                        .Field("num", &RotateImage::num)
                                        .Field("isEnd", &RotateImage::isEnd)
                                        .Method("Rotate", &RotateImage::Rotate)
                                        .Method("Play", &RotateImage::Play)
                                        .Method("Finish", &RotateImage::Finish);

// Running state such as completion and lastTouchPos is registered next to the settings, so it can
// be reached by name as well.
static const auto kRegRotatingTouchControl =
    engine::Register<RotatingTouchControl, engine::Behaviour>("RotatingTouchControl")
        .Field("ValueChangeEvent", &RotatingTouchControl::ValueChangeEvent)
        .Field("finMsg", &RotatingTouchControl::finMsg)
        .Field("finEvent", &RotatingTouchControl::finEvent)
        .Field("durationTime", &RotatingTouchControl::durationTime)
        .Field("completion", &RotatingTouchControl::completion)
        .Field("isFinish", &RotatingTouchControl::isFinish)
        .Field("startCheck", &RotatingTouchControl::startCheck)
        .Field("lastCheckTime", &RotatingTouchControl::lastCheckTime)
        .Field("lastTouchPos", &RotatingTouchControl::lastTouchPos)
        .Field("rotateImg", &RotatingTouchControl::rotateImg)
        .Field("particle", &RotatingTouchControl::particle)
        .Field("rotateItem", &RotatingTouchControl::rotateItem)
        .Field("ItemRotateAngle", &RotatingTouchControl::ItemRotateAngle)
        .Field("ShowProgressBar", &RotatingTouchControl::ShowProgressBar)
        .Method("Play", &RotatingTouchControl::Play)
        .Method("Finish", &RotatingTouchControl::Finish);

// touchArea and touchRotate have to be set for this control, as Start gives up without them;
// guideArrow, particle and rotateItem may stay empty.
static const auto kRegRotatingTouchControl2 =
    engine::Register<RotatingTouchControl2, engine::Behaviour>("RotatingTouchControl2")
        .Field("ValueChangeEvent", &RotatingTouchControl2::ValueChangeEvent)
        .Field("finMsg", &RotatingTouchControl2::finMsg)
        .Field("durationTime", &RotatingTouchControl2::durationTime)
        .Field("completion", &RotatingTouchControl2::completion)
        .Field("isFinish", &RotatingTouchControl2::isFinish)
        .Field("startCheck", &RotatingTouchControl2::startCheck)
        .Field("lastCheckTime", &RotatingTouchControl2::lastCheckTime)
        .Field("lastTouchAngle", &RotatingTouchControl2::lastTouchAngle)
        .Field("particle", &RotatingTouchControl2::particle)
        .Field("rotateItem", &RotatingTouchControl2::rotateItem)
        .Field("ItemRotateAngle", &RotatingTouchControl2::ItemRotateAngle)
        .Field("touchArea", &RotatingTouchControl2::touchArea)
        .Field("touchRotate", &RotatingTouchControl2::touchRotate)
        .Field("guideArrow", &RotatingTouchControl2::guideArrow)
        .Field("lastSoundTime", &RotatingTouchControl2::lastSoundTime)
        .Method("Play", &RotatingTouchControl2::Play)
        .Method("Finish", &RotatingTouchControl2::Finish);

// ValueChange is registered too, so the cross-fade can be driven by name without a control on the
// same object.
static const auto kRegRotatingTouchValueEvent =
    engine::Register<RotatingTouchValueEvent, engine::Behaviour>("RotatingTouchValueEvent")
        .Field("ToHideItem", &RotatingTouchValueEvent::ToHideItem)
        .Field("ToShowItem", &RotatingTouchValueEvent::ToShowItem)
        .Field("finEvent", &RotatingTouchValueEvent::finEvent)
        .Method("ValueChange", &RotatingTouchValueEvent::ValueChange)
        .Method("Finish", &RotatingTouchValueEvent::Finish)
        .Method("Play", &RotatingTouchValueEvent::Play);

// Finish can be called by name, which ends the stirring through the same hide and delay as the
// control's own finish.
static const auto kRegJiaoBanCtrl = engine::Register<JiaoBanCtrl, engine::Behaviour>("JiaoBanCtrl")
                                        .Field("jiaoBanBangView", &JiaoBanCtrl::jiaoBanBangView)
                                        .Field("touchControl", &JiaoBanCtrl::touchControl)
                                        .Field("displayImgArray", &JiaoBanCtrl::displayImgArray)
                                        .Field("hideImgArray", &JiaoBanCtrl::hideImgArray)
                                        .Field("finEvent", &JiaoBanCtrl::finEvent)
                                        .Method("ValueChange", &JiaoBanCtrl::ValueChange)
                                        .Method("Play", &JiaoBanCtrl::Play)
                                        .Method("Finish", &JiaoBanCtrl::Finish);

}  // namespace game
