/*
 * Drives a set of small, independent scene animations: rocking, blinking, bobbing, fading,
 * crossing clouds, a wink, an eye that follows the pointer. Most of them either add up frame time
 * in Update or start a tween whose completion callback starts the next leg, so a loop goes on only
 * while its callbacks keep finding their object. Such callbacks hold a Ref to their owner and test
 * it before use, because a tween or delay can end after the owner has gone. A missing scene
 * reference is usually logged and the action skipped, which also ends the loop it belongs to. The
 * registrations at the end tie text names to the fields and methods.
 */
#include "presentation/prop_anims.h"

#include <cmath>
#include <utility>

#include "core/coordinate_conversion.h"
#include "core/delay_call.h"
#include "core/my_play_sound.h"
#include "core/my_widget.h"
#include "core/object_tools.h"
#include "platform/canvas.h"
#include "platform/delayed_call.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/screen_camera.h"
#include "platform/sprite_renderer.h"
#include "platform/ui_tweens.h"
#include "platform/ui_widgets.h"
#include "presentation/ui_move_anim.h"

namespace game {

namespace {
using engine::Ease;
using engine::Ref;
using engine::Tween;
using engine::Vec2;
using engine::Vec3;
namespace tweens = engine::tweens;
using Stage = MethodExtensionForStage;

// Seconds for one of the five rocking legs, so a whole rock takes 1 s.
constexpr double kRockLeg = 0.2;
constexpr float kRockAngle = 10;
constexpr double kBlinkShown = 0.1;
constexpr float kBobHeight = 5;
// Taken off each scale axis at the deepest point of the breath: a scale of 1 swings between 1 and
// 0.98.
constexpr float kBreath = 0.02f;
constexpr double kGradientFade = 0.2;
// The three SundownAnim delays all count from the start of a cycle, not from one another: the
// second body sets off at 0.8 s, the sky fades from 1.5 s to 2.5 s, and the return cycle begins at
// 3.5 s.
constexpr double kSunDelay = 0.8;
constexpr double kSkyDelay = 1.5;
constexpr double kSkyFade = 1;
constexpr double kNightDelay = 3.5;
// Bounds in seconds for one climb or one descent of ZhizhuAnim, drawn anew for each round.
constexpr float kSpiderMin = 2;
constexpr float kSpiderMax = 3;
constexpr double kStepTime = 0.25;
constexpr float kStepNudge = 10;
// The local y the text rises to, an absolute target and not a distance added to its resting y.
constexpr float kTextRise = 100;
constexpr double kTextRiseTime = 0.2;
// Counted from the call to Text, not from the end of the rise: the fade starts at about 0.1 s,
// lasts 0.1 s, and so ends at about the same moment as the 0.2 s rise.
constexpr double kTextHold = 0.1;
constexpr double kTextFade = 0.1;
constexpr float kPopScale = 1.3f;
constexpr double kWinkTime = 0.25;
constexpr double kWinkHold = 0.1;
// Runs from the moment the lid is open again, so a full round lasts 0.25 + 0.1 + 0.25 + 5 = 5.6 s.
constexpr double kWinkPause = 5;
constexpr double kStitchLeg = 0.25;

// The children of `t` when `list` is empty.
void FillWithChildren(std::vector<Ref<engine::Transform>>& list, const engine::Transform& t) {
  // A list that already has entries is kept as it is, so a preset order or selection wins over the
  // hierarchy.
  if (list.empty()) list = MethodExtensionForTransform::GetAllChild(t);
}

// Each item's canvas group at alpha 1 for the first and 0 for the others.
void ShowOnlyFirst(const std::vector<Ref<engine::Transform>>& list) {
  // Null entries are skipped but still use up their index: with a null at index 0 no picture is
  // made visible.
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i]) MyWidget::FadeImmediate(list[i], i == 0 ? 1.0f : 0.0f);
}

// The type name comes in as text from the caller, and the object's name tells which instance in
// the scene lacks the reference.
void LogMissing(const engine::Component& c, const char* type, const char* what) {
  engine::log::Error(std::string(type) + ": " + what + " missing on " + c.gameObject().name());
}
}  // namespace

// ---- DaoJu_Rock ----

void DaoJu_Rock::Start() {
  // The resting angle that Play swings around; a value stored in the field beforehand is replaced
  // here.
  z = transform().localEulerAngles().z;
}

// Queues the legs one after another around the resting angle and finishes on it: with z at 30 the
// targets are 40, 20, 40, 20, 30. The sequence is kept in se so that End can stop it halfway.
void DaoJu_Rock::Play() {
  engine::Transform& t = transform();
  se = tweens::NewSequence();
  for (float angle : {z + kRockAngle, z - kRockAngle, z + kRockAngle, z - kRockAngle, z})
    se.Append(tweens::LocalRotateTo(t, {0, 0, angle}, kRockLeg));
}

void DaoJu_Rock::End() {
  // Killing with false stops the sequence without completing it. It has to come before the reset,
  // or a running leg would write over the rotation again.
  se.Kill(false);
  transform().set_localEulerAngles({0, 0, 0});
}

// ---- QieTu ----

void QieTu::Update() {
  // Counts time only while playing. At each full interval the counter goes back to 0 and the
  // excess is dropped, so the picture flips on the first frame at or past the interval and the
  // spacing follows the frame rate slightly.
  if (!IsPlay) return;
  times += static_cast<float>(engine::Time::deltaTime());
  if (times < time) return;
  times = 0;
  // Turning IsPlay off here keeps the error from being logged again at every interval; another
  // Play tries again.
  if (!m_trans) {
    LogMissing(*this, "QieTu", "m_trans");
    IsPlay = false;
    return;
  }
  // Flips the object's own active flag, so the cycle carries on from whatever state the picture
  // was in.
  engine::GameObject& go = m_trans->gameObject();
  go.SetActive(!go.activeSelf());
}

// The time counted so far is kept, so playing after End finishes the interval that was under way.
void QieTu::Play() {
  IsPlay = true;
}

// The picture stays shown or hidden, whichever it was at this moment.
void QieTu::End() {
  IsPlay = false;
}

// ---- YaoGaiQieTu ----

void YaoGaiQieTu::Start() {
  // Appends, so entries already in the list keep their place in front of the children.
  for (Ref<engine::GameObject>& child : MethodExtensionForTransform::GetAllChildGO(transform()))
    gos.push_back(std::move(child));
}

// After End the frames still run on until frame 0 is back, so the animation never freezes halfway.
// With four frames and End called on frame 2, it shows 3, then 0, and then this test stops it. An
// empty list is turned away too, which keeps the modulo below from dividing by zero.
void YaoGaiQieTu::Update() {
  if ((!isPlay && num == 0) || gos.empty()) return;
  time += static_cast<float>(engine::Time::deltaTime());
  if (time < value) return;
  time = 0;
  const int count = static_cast<int>(gos.size());
  // The index may lie outside the list, since it is an exposed field and the list can change size;
  // it is pulled back to 0 before use.
  if (num < 0 || num >= count) num = 0;
  // Hiding comes before showing on purpose: with a single frame both calls reach the same object,
  // which must end up active.
  SceneObjectTools::SetActive(gos[static_cast<std::size_t>(num)], false);
  num = (num + 1) % count;
  SceneObjectTools::SetActive(gos[static_cast<std::size_t>(num)], true);
}

void YaoGaiQieTu::Play() {
  isPlay = true;
}

// Update carries the current round on to frame 0 before it comes to rest.
void YaoGaiQieTu::End() {
  isPlay = false;
}

// ---- ZhaYan ----

void ZhaYan::Start() {
  Blink(1, 1);
}

// One round activates the picture, hides it again after 0.1 s, and starts the next round after
// `time`. Start passes 1 for both scales, so exchanging them for the next round leaves the target
// unchanged and the tweens serve mainly as timers. Without a picture no tween is started, and the
// blinking ends.
void ZhaYan::Blink(float from, float to) {
  if (!m_trans) {
    LogMissing(*this, "ZhaYan", "m_trans");
    return;
  }
  // A copy of the reference, so the hiding callback acts on the picture this round activated even
  // if m_trans is changed meanwhile.
  Ref<engine::Transform> pic = m_trans;
  pic->gameObject().SetActive(true);
  tweens::ScaleTo(*pic, to, kBlinkShown).OnComplete([pic] {
    if (pic) pic->gameObject().SetActive(false);
  });
  Ref<ZhaYan> self(this);
  tweens::ScaleTo(*pic, to, time).OnComplete([self, from, to] {
    if (self) self->Blink(to, from);
  });
}

void ZhaYan::Finish() {
  finEvent.Invoke();
}

// ---- LoopDisplayItem ----

void LoopDisplayItem::Start() {
  FillWithChildren(tranArray, transform());
  ShowOnlyFirst(tranArray);
  currentIndex = 0;
  ShowNext();
}

// Moves on by one picture, wrapping at the end (with three pictures, index 2 is followed by 0),
// then schedules itself again after `time`. An empty list returns before the Invoke, so the loop
// does not start. Invoke takes the method name as text, so renaming the method means changing that
// string as well.
void LoopDisplayItem::ShowNext() {
  if (tranArray.empty()) return;
  const int count = static_cast<int>(tranArray.size());
  if (currentIndex < 0 || currentIndex >= count) currentIndex = 0;
  // The old picture goes to 0 before the new one goes to 1; with one entry they are the same
  // picture, and this order leaves it visible.
  MyWidget::FadeImmediate(tranArray[static_cast<std::size_t>(currentIndex)], 0);
  currentIndex = (currentIndex + 1) % count;
  MyWidget::FadeImmediate(tranArray[static_cast<std::size_t>(currentIndex)], 1);
  Invoke("ShowNext", time);
}

// ---- Qiehuan ----

void Qiehuan::Start() {
  // The button has to sit on this same object; without it no listener is added and clicks do
  // nothing here.
  Ref<engine::Button> btn = GetComponent<engine::Button>();
  if (!btn) {
    LogMissing(*this, "Qiehuan", "button");
    return;
  }
  Ref<Qiehuan> self(this);
  btn->onClick.AddListener([self] {
    if (self) self->Switch();
  });
}

void Qiehuan::Switch() {
  // Scroll0 alone decides the state, and it is read before either object changes, so the two
  // always get opposite values. It counts as hidden when a parent is inactive or the reference is
  // null. If both start out active, the first click hides Scroll0 and leaves Scroll1 shown.
  const bool firstShown = Scroll0 && Scroll0->activeInHierarchy();
  SceneObjectTools::SetActive(Scroll0, !firstShown);
  SceneObjectTools::SetActive(Scroll1, firstShown);
}

// ---- Animi ----

void Animi::Start() {
  // Replaces whatever the field held: the animation works on this object's own transform.
  m_trans = &transform();
  if (isPlay) Play();
}

// May be called before Start has run, hence the fallback for m_trans. The bob goes from the
// current local y to 5 above it and back, without end, because -1 means unlimited loops and Yoyo
// reverses each one.
void Animi::Play() {
  if (!m_trans) m_trans = &transform();
  isPlay = true;
  engine::Transform& tr = *m_trans;
  tweens::LocalMoveYTo(tr, tr.localPosition().y + kBobHeight, m_time)
      .SetLoops(-1, engine::LoopType::Yoyo);
  // Only the scale tween is kept in t. It uses the same m_time as the bob, so both turn round
  // together.
  if (isScale)
    t = tweens::ScaleTo(tr, tr.localScale() - Vec3{kBreath, kBreath, kBreath}, m_time)
            .SetLoops(-1, engine::LoopType::Yoyo);
}

void Animi::End() {
  // The tween is stopped first, so that it cannot write over the scale set on the next line.
  t.Kill(false);
  if (m_trans) m_trans->set_localScale({1, 1, 1});
}

// ---- CharacterSampleAnim_idle ----

void CharacterSampleAnim_idle::Start() {
  auto* rect = dynamic_cast<engine::RectTransform*>(&transform());
  // A negative height asks for the rectangle's own height. Without a RectTransform it becomes 0,
  // and the breathing then changes the scale but not the y position.
  if (height < 0) height = rect ? rect->sizeDelta().y : 0;
  origionY = rect ? rect->anchoredPosition().y : transform().localPosition().y;
  if (autoStart) Scale1();
}

// Runs one leg to the given size and then hands over to the opposite one: a growing leg is
// followed by Scale2, a shrinking one by Scale1, without end. The object rises by half the height
// it gains, which keeps the lower edge of a centred picture in place: height 200 at size 1.1 gives
// 200 * 0.5 * 0.1 = 10. Move and scale share one random duration so that they stay in step.
void CharacterSampleAnim_idle::Breathe(float size, bool grow) {
  const float d = engine::random::Range(timeMin, timeMax);
  tweens::LocalMoveYTo(transform(), origionY + height * 0.5f * (size - 1), d);
  Ref<CharacterSampleAnim_idle> self(this);
  tweens::ScaleTo(transform(), size, d).OnComplete([self, grow] {
    if (!self) return;
    grow ? self->Scale2() : self->Scale1();
  });
}

void CharacterSampleAnim_idle::Scale1() {
  Breathe(sizeMax, true);
}

void CharacterSampleAnim_idle::Scale2() {
  Breathe(sizeMin, false);
}

void CharacterSampleAnim_idle::PlayAnim() {
  Scale1();
}

// ---- UIimageShowAndFade ----

void UIimageShowAndFade::Start() {
  // The image must be on this same object. Without one both Show and Hide return at once, so the
  // cycle cannot start.
  image = GetComponent<engine::Image>();
  if (image && autoStart) Show();
}

// Fades in, waits showTime and calls Hide, which fades out, waits hideTime and calls Show again. A
// round lasts twice changeTime plus both waits: with 1, 2 and 3 s for changeTime, showTime and
// hideTime that is 7 s.
void UIimageShowAndFade::Show() {
  if (!image) return;
  Ref<UIimageShowAndFade> self(this);
  tweens::FadeTo(*image, 1, changeTime).OnComplete([self] {
    if (!self) return;
    // The wait opens a second gap in which the object may go away, so the inner callback tests its
    // reference again.
    engine::delayed::Run(self->showTime, [self] {
      if (self) self->Hide();
    });
  });
}

// The other half of the cycle; starting here instead of at Show enters the same endless loop.
void UIimageShowAndFade::Hide() {
  if (!image) return;
  Ref<UIimageShowAndFade> self(this);
  tweens::FadeTo(*image, 0, changeTime).OnComplete([self] {
    if (!self) return;
    engine::delayed::Run(self->hideTime, [self] {
      if (self) self->Show();
    });
  });
}

// ---- SpriteRendererShowHide ----

void SpriteRendererShowHide::FadeAll(float alpha, float duration) {
  for (Ref<engine::SpriteRenderer>& r : GetComponentsInChildren<engine::SpriteRenderer>()) {
    // A duration of zero or less writes the alpha directly, with no tween; the two Immediately
    // methods rely on this.
    if (duration <= 0) {
      r->color.a = alpha;
      continue;
    }
    engine::SpriteRenderer* raw = r.get();
    // The alpha is one member of the colour, so a getter and setter pair animates it alone and
    // leaves red, green and blue untouched.
    tweens::To([raw] { return raw->color.a; }, [raw](float a) { raw->color.a = a; }, alpha,
               duration, raw);
  }
}

void SpriteRendererShowHide::Show() {
  FadeAll(1, time);
}

void SpriteRendererShowHide::Hide() {
  FadeAll(0, time);
}

void SpriteRendererShowHide::ShowImmediately() {
  FadeAll(1, 0);
}

void SpriteRendererShowHide::HideImmediately() {
  FadeAll(0, 0);
}

// ---- SinglePicGradientDisplay ----

void SinglePicGradientDisplay::Show(float valueNew) {
  // The flag chooses the direction: a value of 0.3 fades to alpha 0.3 when it is set and to 0.7
  // when it is not.
  MyWidget::Fade(Ref<engine::GameObject>(&gameObject()), isHide2Display ? valueNew : 1 - valueNew,
                 static_cast<float>(kGradientFade));
}

// ---- MultiPicGradientDisplay ----

void MultiPicGradientDisplay::Start() {
  // The starting state matches a value of 0: the first picture visible, the rest hidden.
  FillWithChildren(tranArray, transform());
  ShowOnlyFirst(tranArray);
}

// Spreads a value from 0 to 1 over the pictures, one blend for each neighbouring pair. With five
// pictures a step is 0.25; a value of 0.6 gives b = ceil(2.4) = 3 and v = (0.6 - 0.5) / 0.25 =
// 0.4, so picture 3 goes to 0.4, picture 2 to 1 - (0.4 - 0.25) = 0.85, and picture 1 to 0.
void MultiPicGradientDisplay::Show(float valueNew) {
  const int n = static_cast<int>(tranArray.size());
  // With a single picture the step below would divide by zero.
  if (n < 2) {
    engine::log::Error("MultiPicGradientDisplay: needs two pictures or more on " +
                       gameObject().name());
    return;
  }
  const float a = 1.0f / static_cast<float>(n - 1);
  // Rounding up makes b the picture being blended in. A value of 0 gives b = 0 and v = 1, which
  // shows the first picture fully.
  const int b = static_cast<int>(std::ceil(valueNew / a));
  const float v = (valueNew - a * static_cast<float>(b - 1)) / a;
  // The outgoing picture lags behind by a quarter step: it is still at 1 when v is 0.25, and is
  // down to 0.25 when v reaches 1.
  const float c = 1 - (v - 0.25f);
  // Skips indexes outside the list, which occur in normal use: at b = 0 or 1, the picture two
  // places back does not exist.
  auto fade = [&](int i, float alpha) {
    if (i >= 0 && i < n)
      MyWidget::Fade(tranArray[static_cast<std::size_t>(i)], alpha,
                     static_cast<float>(kGradientFade));
  };
  fade(b, v);
  // Without the flag only the incoming picture is touched, and earlier ones keep the alpha they
  // had.
  if (!isHideOldImg) return;
  fade(b - 1, c);
  fade(b - 2, 0);
}

// ---- SundownAnim ----

void SundownAnim::Cycle(const Ref<engine::Transform>& first, const Ref<engine::Transform>& second,
                        float skyAlpha, bool thenPlay2) {
  // Both paths are tested before anything moves, so a cycle does not begin with its second half
  // missing.
  if (!movePath1 || !movePath2) {
    LogMissing(*this, "SundownAnim", "move path");
    return;
  }
  // The two path objects serve both cycles, so the traveller has to be assigned right before each
  // Move: the sun takes the first path in Play and the second in Play2.
  movePath1->moveTran = first;
  movePath1->Move();
  Ref<SundownAnim> self(this);
  MyDelayCall::Run(kSunDelay, [self, second] {
    // The path is looked up again when the delay ends, so it needs its own test here.
    if (!self || !self->movePath2) return;
    self->movePath2->moveTran = second;
    self->movePath2->Move();
  });
  MyDelayCall::Run(kSkyDelay, [self, skyAlpha] {
    if (self) MyWidget::Fade(self->BG, skyAlpha, static_cast<float>(kSkyFade));
  });
  // Only Play asks for the return cycle, which ends the chain after two. Play2 starts at 3.5 s and
  // its sky fade ends 2.5 s later, so the whole run takes 6 s.
  if (thenPlay2)
    MyDelayCall::Run(kNightDelay, [self] {
      if (self) self->Play2();
    });
}

// The first body follows movePath1 and the second movePath2; the background goes to alpha 1 here
// and back to 0 in Play2.
void SundownAnim::Play() {
  Cycle(sun, moon, 1, true);
}

void SundownAnim::Play2() {
  Cycle(moon, sun, 0, false);
}

void SundownAnim::Finish() {
  finEvent.Invoke();
}

// ---- Cloud2DMoveAnim ----

void Cloud2DMoveAnim::Start() {
  auto* rect = dynamic_cast<engine::RectTransform*>(&transform());
  // Without a rectangle or a canvas the two turning points cannot be worked out, so Play is not
  // started either.
  if (!rect || !engine::Canvas::Of(gameObject())) {
    LogMissing(*this, "Cloud2DMoveAnim", "canvas rectangle");
    return;
  }
  // The width is converted to world units because the turning points are world positions. They lie
  // one width further out on each side, which leaves room for the whole cloud, and keep its y and
  // z.
  const float w = rect->rect().width * CoordinateConversion::UIDistance2World;
  const Vec3 p = transform().position();
  leftPos = {CoordinateConversion::GetLeftBottom(*rect).x - w, p.y, p.z};
  rightPos = {CoordinateConversion::GetRightTop(*rect).x + w, p.y, p.z};
  if (AutoStart) Play();
}

void Cloud2DMoveAnim::Play() {
  // e is the x this crossing ends at and r the x the cloud is put back to afterwards.
  const float e = Left2Right ? rightPos.x : leftPos.x;
  const float r = Left2Right ? leftPos.x : rightPos.x;
  // Completing the running crossing jumps the cloud back; its own restart is left to this call,
  // so that only one crossing ever runs.
  restarting_ = true;
  tweener.Kill(true);
  restarting_ = false;
  // Read after the kill, because completing the old crossing has just moved the cloud back to that
  // crossing's starting edge.
  const float x = transform().position().x;
  const float span = std::fabs(r - e);
  const float drawn = engine::random::Range(durationMin, durationMax);
  // The drawn time is for a full crossing and is cut in proportion to the distance left, so a
  // cloud starting midway keeps the same speed: span 20, drawn time 10 s and 5 units to go give
  // 2.5 s. The test on span avoids dividing by zero when both edges coincide.
  const float d = span > 0 ? std::fabs(x - e) * drawn / span : 0;
  Ref<Cloud2DMoveAnim> self(this);
  // On a normal finish the callback jumps the cloud back to r and calls Play, which draws a new
  // duration. Linear easing keeps the cloud from slowing down at the edges.
  tweener = tweens::MoveXTo(transform(), e, d).SetEase(Ease::Linear).OnComplete([self, r] {
    if (!self) return;
    Vec3 p = self->transform().position();
    p.x = r;
    self->transform().set_position(p);
    if (!self->restarting_) self->Play();
  });
}

// ---- ZhizhuAnim ----

void ZhizhuAnim::Start() {
  // The three helpers are found by name among this object's siblings, so the strings must match
  // the scene exactly, spelling included. Without a parent all three stay null, and Move logs that
  // and stops.
  engine::Transform* parent = transform().parent();
  auto sibling = [parent](const char* n) {
    return Ref<engine::Transform>(parent ? parent->Find(n) : nullptr);
  };
  top = sibling("top");
  bottem = sibling("bottem");
  xian = sibling("xian");
  Move();
}

// One round climbs to the top while the thread's fill goes to 0, then descends while it goes back
// to 1. Fill and movement share d so that the thread's end keeps up with the body; each round
// draws a new d.
void ZhizhuAnim::Move() {
  Ref<engine::Image> thread = xian ? xian->gameObject().GetComponent<engine::Image>() : nullptr;
  if (!top || !bottem || !thread) {
    LogMissing(*this, "ZhizhuAnim", "top, bottem or thread image");
    return;
  }
  const float d = engine::random::Range(kSpiderMin, kSpiderMax);
  Ref<ZhizhuAnim> self(this);
  tweens::FillTo(*thread, 0, d);
  tweens::MoveYTo(transform(), top->position().y, d).OnComplete([self, thread, d] {
    // These references are used only when the climb is over, so they are tested again here.
    if (!self || !thread || !self->bottem) return;
    tweens::FillTo(*thread, 1, d);
    tweens::MoveYTo(self->transform(), self->bottem->position().y, d).OnComplete([self] {
      if (self) self->Move();
    });
  });
}

// ---- AnimBG ----

void AnimBG::Start() {
  // Hiding comes first, so the items stay out of sight when an endpoint is missing.
  for (const Ref<engine::Transform>& item : items)
    SceneObjectTools::SetActive(item, false);
  if (!startPos || !endPos) {
    LogMissing(*this, "AnimBG", "startPos or endPos");
    return;
  }
  // Spreads the items evenly over one crossing: four items with a moveTime of 8 start after 0, 2,
  // 4 and 6 s. For an empty list the loop body, and with it the division, does not run.
  const float n = static_cast<float>(items.size());
  for (std::size_t i = 0; i < items.size(); ++i)
    Run(items[i], moveTime / n * static_cast<float>(i));
}

// Sends one item from start to end and, on arrival, again with no delay. The first spacing lasts
// because each crossing takes the same moveTime. The item is activated before its delay, so it
// waits at startPos already visible.
void AnimBG::Run(const Ref<engine::Transform>& item, float delay) {
  if (!item || !startPos || !endPos) return;
  item->gameObject().SetActive(true);
  item->set_position(startPos->position());
  Ref<AnimBG> self(this);
  tweens::MoveTo(*item, endPos->position(), moveTime)
      .SetEase(Ease::Linear)
      .SetDelay(delay)
      .OnComplete([self, item] {
        if (self) self->Run(item, 0);
      });
}

// ---- RenWuAnimi ----

void RenWuAnimi::Start() {
  // Remembers the original place among the siblings so that Hide can restore it.
  SiblingIndex = transform().GetSiblingIndex();
}

void RenWuAnimi::Go(const Ref<engine::Transform>& place, bool onTop) {
  if (!place || !hdiego) {
    LogMissing(*this, "RenWuAnimi", "showgo or hdiego");
    return;
  }
  // Both directions step aside relative to hdiego: with its local x at 100 the target is 90 when
  // isLeft is set and 110 otherwise.
  const float nudge = hdiego->localPosition().x + (isLeft ? -kStepNudge : kStepNudge);
  Ref<RenWuAnimi> self(this);
  // Two legs of 0.25 s: the sidestep, then position and scale together towards the place. The
  // sibling order changes between them, once the figure has stepped aside.
  tweens::LocalMoveXTo(transform(), nudge, kStepTime)
      .SetEase(Ease::Linear)
      .OnComplete([self, place, onTop] {
        if (!self || !place) return;
        engine::Transform& t = self->transform();
        if (onTop)
          t.SetAsLastSibling();
        else
          t.SetSiblingIndex(self->SiblingIndex);
        tweens::MoveTo(t, place->position(), kStepTime);
        tweens::ScaleTo(t, place->localScale(), kStepTime);
      });
}

void RenWuAnimi::Show() {
  Go(showgo, true);
}

void RenWuAnimi::Hide() {
  Go(hdiego, false);
}

// ---- FlyTOText1 ----

void FlyTOText1::Start() {
  // The resting height to which Text returns the label, so repeated messages do not climb higher
  // and higher.
  if (text) y = text->transform().localPosition().y;
}

void FlyTOText1::Text(std::string str) {
  if (!text) {
    LogMissing(*this, "FlyTOText1", "text");
    return;
  }
  // Together with the reset of time below, this starts the hold afresh when a new message arrives
  // during an earlier one.
  isPlay = true;
  text->set_text(std::move(str));
  time = 0;
  // The earlier fade and rise have to stop before alpha and position are reset, or they would go
  // on changing the new message.
  t.Kill(false);
  t1.Kill(false);
  Ref<engine::Transform> tr(&text->transform());
  MyWidget::FadeImmediate(tr, 1);
  tr->set_localPosition({0, y, 0});
  t1 = tweens::LocalMoveYTo(*tr, kTextRise, kTextRiseTime);
}

// Waits out the hold, starts the fade once and then switches itself off until the next Text. The
// fade is kept in t so that Text can cancel it.
void FlyTOText1::Update() {
  if (!isPlay) return;
  time += static_cast<float>(engine::Time::deltaTime());
  if (time < kTextHold) return;
  if (text)
    t = MyWidget::Fade(Ref<engine::Transform>(&text->transform()), 0,
                       static_cast<float>(kTextFade));
  time = 0;
  isPlay = false;
}

// The pop plays on this object's own transform, while the object passed in is only shown for its
// 0.3 s (0.2 s up to 1.3 and 0.1 s back to 1) and then hidden.
void FlyTOText1::Scale(const Ref<engine::Transform>& tran) {
  SceneObjectTools::SetActive(tran, true);
  Ref<engine::Transform> popped = tran;
  engine::Sequence s = tweens::NewSequence();
  s.Append(tweens::ScaleTo(transform(), kPopScale, 0.2));
  s.Append(tweens::ScaleTo(transform(), 1.0f, 0.1));
  s.AppendCallback([popped] { SceneObjectTools::SetActive(popped, false); });
}

// ---- EyeWinkAnim ----

void EyeWinkAnim::Start() {
  Wink();
}

// Fills the lid image to 1 to close the eye, holds it, empties it to 0 and calls itself again
// after the pause.
void EyeWinkAnim::Wink() {
  if (!eyelid) {
    LogMissing(*this, "EyeWinkAnim", "eyelid");
    return;
  }
  Ref<EyeWinkAnim> self(this);
  Ref<engine::Image> lid = eyelid;
  tweens::FillTo(*lid, 1, kWinkTime).OnComplete([self, lid] {
    if (!self || !lid) return;
    // The delay keeps the lid shut for a moment before it opens.
    tweens::FillTo(*lid, 0, kWinkTime).SetDelay(kWinkHold).OnComplete([self] {
      MyDelayCall::Run(kWinkPause, [self] {
        if (self) self->Wink();
      });
    });
  });
}

// ---- EyeFollowMouse ----

void EyeFollowMouse::Start() {
  // Looked up among the parents, replacing any preset value. When there is none the error is
  // logged once here, and Update then returns quietly on every frame.
  canvas = GetComponentInParent<engine::Canvas>();
  if (!canvas) engine::log::Error(kMissingCanvas);
}

void EyeFollowMouse::Update() {
  auto* rect = dynamic_cast<engine::RectTransform*>(&transform());
  if (!canvas || !rect) return;
  // With no press the eye goes straight back to its resting position, without a tween.
  if (!engine::Input::GetMouseButton(0)) {
    rect->set_anchoredPosition(defsultPos);
    return;
  }
  const Vec2 f = CoordinateConversion::Screen2UI(engine::Input::mousePosition(), *canvas);
  // The eye's own position is brought into the canvas's space, the one the pointer was converted
  // to, so that the two can be subtracted.
  const Vec2 c = canvas->transform().InverseTransformPoint(transform().position()).xy();
  const Vec2 toFinger = f - c;
  // Very close to the pointer the direction is unstable and a zero length has none, so the eye
  // keeps its last position.
  if (toFinger.Length() < kDeadZone) return;
  // Only the direction counts, not how far away the pointer is, so the eye moves on an ellipse: an
  // offset of (30, 40) normalizes to (0.6, 0.8), and limits of 10 and 5 place it at (6, 4).
  rect->set_anchoredPosition(Vec2::Scale(toFinger.Normalized(), {xMax, yMax}));
}

// ---- NieZiCtrl ----

void NieZiCtrl::Turn(Vec3 angle0, Vec3 angle1) {
  // Any earlier turn is stopped before the new one starts, so that two tweens never pull one arm
  // towards different angles.
  tweener1.Kill(false);
  tweener2.Kill(false);
  if (!n0 || !n1) {
    LogMissing(*this, "NieZiCtrl", "arm");
    return;
  }
  tweener1 = tweens::LocalRotateTo(*n0, angle0, time);
  tweener2 = tweens::LocalRotateTo(*n1, angle1, time);
}

void NieZiCtrl::AnimPlay() {
  engine::log::Info("AnimPlay");
  Turn(n0Angle, n1Angle);
}

// Returns both arms to zero rotation over the same time that AnimPlay takes.
void NieZiCtrl::AnimStop() {
  engine::log::Info("AnimStop");
  Turn({}, {});
}

// Sets the pose at once, without tweens. Each arm is tested alone, so one can be posed while the
// other is missing, whereas Turn needs both.
void NieZiCtrl::ShowAngle1() {
  if (n0) n0->set_localEulerAngles(n0Angle);
  if (n1) n1->set_localEulerAngles(n1Angle);
}

void NieZiCtrl::ShowAngle2() {
  if (n0) n0->set_localEulerAngles({});
  if (n1) n1->set_localEulerAngles({});
}

// ---- ZhenCtrl ----

void ZhenCtrl::Start() {
  if (display && startPos) display->set_position(startPos->position());
}

void ZhenCtrl::AnimPlay() {
  if (!display || !startPos || !endPos) {
    LogMissing(*this, "ZhenCtrl", "display, startPos or endPos");
    return;
  }
  // Starting from startPos each time makes a repeated stitch begin at the same point, wherever an
  // earlier one had got to.
  display->set_position(startPos->position());
  MyPlaySound::Play(kStitchSound);
  engine::Sequence s = tweens::NewSequence();
  // The legs use local positions while the reset above uses a world position, so display and both
  // markers need to share one parent space for the points to agree. Out and back take 0.5 s
  // together.
  s.Append(tweens::LocalMoveTo(*display, endPos->localPosition(), kStitchLeg));
  s.Append(tweens::LocalMoveTo(*display, startPos->localPosition(), kStitchLeg));
}

void ZhenCtrl::Finish() {
  finEvent.Invoke();
}

// ---- MyLine ----

void MyLine::Start() {
  // Starting from the present position keeps the line silent until tran1 first moves.
  if (tran1) lastPos = tran1->position();
}

void MyLine::Update() {
  if (!line || !tran1 || !tran2) return;
  const Vec3 a = tran1->position();
  const Vec3 b = tran2->position();
  // Two points are needed before indexes 0 and 1 can be set; a line that already has more keeps
  // them.
  if (line->positionCount() < 2) line->set_positionCount(2);
  // The depth is flattened to 0, so the line stays in one plane whatever the z of its ends.
  line->SetPosition(0, {a.x, a.y, 0});
  line->SetPosition(1, {b.x, b.y, 0});
  const float now = static_cast<float>(engine::Time::time());
  // The sound needs both a moved tran1 and a passed interval; moving tran2 alone is silent.
  // lastPos is updated only when the sound plays, so a short move made during the interval is
  // still noticed once it is over.
  if (a == lastPos || now - lastSoundTime <= kSoundInterval) return;
  lastPos = a;
  lastSoundTime = now;
  // The line swishes while it is dragged out.
  MyPlaySound::Play(soundName);
}

void MyLine::Stop() {
  gameObject().SetActive(false);
}

// ---- LiuHaiSuoJin ----

void LiuHaiSuoJin::Awake() {
  // Keeps the untouched size and position before Start calls UpdateHeight, which works from these
  // saved values.
  Ref<engine::RectTransform> rect = Stage::GetOrAddComponent<engine::RectTransform>(transform());
  sizeOld = rect->sizeDelta();
  anPosOld = rect->anchoredPosition();
}

void LiuHaiSuoJin::Start() {
  UpdateHeight();
}

// Treats a screen as long when one side is more than twice the other: 2400 by 1080 gives 2.22 and
// counts, 1920 by 1080 gives 1.78 and does not, and exactly 2 does not either. The casts keep the
// division from being rounded to a whole number.
bool LiuHaiSuoJin::IsBangScreen() {
  const float aspect =
      static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
  return aspect > 2 || aspect < 0.5f;
}

// Begins from the saved size each time, so repeated calls do not narrow the rectangle further.
// Only landscape loses kNotchWidth; a long portrait screen also passes IsBangScreen but keeps its
// full width.
void LiuHaiSuoJin::UpdateHeight() {
  Ref<engine::RectTransform> rect = Stage::GetOrAddComponent<engine::RectTransform>(transform());
  Vec2 size = sizeOld;
  if (IsBangScreen() && engine::Screen::width() >= engine::Screen::height()) size.x -= kNotchWidth;
  rect->set_sizeDelta(size);
  rect->set_anchoredPosition(anPosOld);
}

void LiuHaiSuoJin::Finish() {
  finEvent.Invoke();
}

// ---- Registration ----

static const auto kRegDaoJu_Rock = engine::Register<DaoJu_Rock, engine::Behaviour>("DaoJu_Rock")
                                       .Field("z", &DaoJu_Rock::z)
                                       .Method("Play", &DaoJu_Rock::Play)
                                       .Method("End", &DaoJu_Rock::End)
                                       .Method("Finish", &DaoJu_Rock::Finish);
// The names here are plain text and do not follow a renamed C++ member, so each string has to be
// kept in step by hand with whatever refers to it.
static const auto kRegQieTu = engine::Register<QieTu, engine::Behaviour>("QieTu")
                                  .Field("m_trans", &QieTu::m_trans)
                                  .Field("time", &QieTu::time)
                                  .Field("IsPlay", &QieTu::IsPlay)
                                  .Field("times", &QieTu::times)
                                  .Method("Play", &QieTu::Play)
                                  .Method("End", &QieTu::End);
static const auto kRegYaoGaiQieTu = engine::Register<YaoGaiQieTu, engine::Behaviour>("YaoGaiQieTu")
                                        .Field("gos", &YaoGaiQieTu::gos)
                                        .Field("isPlay", &YaoGaiQieTu::isPlay)
                                        .Field("num", &YaoGaiQieTu::num)
                                        .Field("time", &YaoGaiQieTu::time)
                                        .Field("value", &YaoGaiQieTu::value)
                                        .Method("Play", &YaoGaiQieTu::Play)
                                        .Method("End", &YaoGaiQieTu::End);
static const auto kRegZhaYan = engine::Register<ZhaYan, engine::Behaviour>("ZhaYan")
                                   .Field("m_trans", &ZhaYan::m_trans)
                                   .Field("time", &ZhaYan::time)
                                   .Field("finEvent", &ZhaYan::finEvent)
                                   .Method("Finish", &ZhaYan::Finish)
                                   .Method("Play", &ZhaYan::Play);
// ShowNext also appears as text in the Invoke call that keeps the loop going, so the two strings
// belong together.
static const auto kRegLoopDisplayItem =
    engine::Register<LoopDisplayItem, engine::Behaviour>("LoopDisplayItem")
        .Field("tranArray", &LoopDisplayItem::tranArray)
        .Field("currentIndex", &LoopDisplayItem::currentIndex)
        .Field("time", &LoopDisplayItem::time)
        .Method("ShowNext", &LoopDisplayItem::ShowNext);
static const auto kRegQiehuan = engine::Register<Qiehuan, engine::Behaviour>("Qiehuan")
                                    .Field("Scroll0", &Qiehuan::Scroll0)
                                    .Field("Scroll1", &Qiehuan::Scroll1);
static const auto kRegAnimi = engine::Register<Animi, engine::Behaviour>("Animi")
                                  .Field("m_time", &Animi::m_time)
                                  .Field("m_trans", &Animi::m_trans)
                                  .Field("isScale", &Animi::isScale)
                                  .Field("isPlay", &Animi::isPlay)
                                  .Method("Play", &Animi::Play)
                                  .Method("End", &Animi::End)
                                  .Method("Finish", &Animi::Finish);
// The exposed height is where a fixed value can be given; a negative one is replaced in Start.
// origionY is overwritten there in any case.
static const auto kRegCharacterSampleAnim_idle =
    engine::Register<CharacterSampleAnim_idle, engine::Behaviour>("CharacterSampleAnim_idle")
        .Field("sizeMin", &CharacterSampleAnim_idle::sizeMin)
        .Field("sizeMax", &CharacterSampleAnim_idle::sizeMax)
        .Field("timeMin", &CharacterSampleAnim_idle::timeMin)
        .Field("timeMax", &CharacterSampleAnim_idle::timeMax)
        .Field("height", &CharacterSampleAnim_idle::height)
        .Field("origionY", &CharacterSampleAnim_idle::origionY)
        .Field("autoStart", &CharacterSampleAnim_idle::autoStart)
        .Method("PlayAnim", &CharacterSampleAnim_idle::PlayAnim);
static const auto kRegUIimageShowAndFade =
    engine::Register<UIimageShowAndFade, engine::Behaviour>("UIimageShowAndFade")
        .Field("image", &UIimageShowAndFade::image)
        .Field("showTime", &UIimageShowAndFade::showTime)
        .Field("hideTime", &UIimageShowAndFade::hideTime)
        .Field("changeTime", &UIimageShowAndFade::changeTime)
        .Field("autoStart", &UIimageShowAndFade::autoStart)
        .Method("Show", &UIimageShowAndFade::Show)
        .Method("Hide", &UIimageShowAndFade::Hide);
static const auto kRegSpriteRendererShowHide =
    engine::Register<SpriteRendererShowHide, engine::Behaviour>("SpriteRendererShowHide")
        .Field("time", &SpriteRendererShowHide::time)
        .Method("Show", &SpriteRendererShowHide::Show)
        .Method("Hide", &SpriteRendererShowHide::Hide)
        .Method("ShowImmediately", &SpriteRendererShowHide::ShowImmediately)
        .Method("HideImmediately", &SpriteRendererShowHide::HideImmediately);
static const auto kRegSinglePicGradientDisplay =
    engine::Register<SinglePicGradientDisplay, engine::Behaviour>("SinglePicGradientDisplay")
        .Field("isHide2Display", &SinglePicGradientDisplay::isHide2Display)
        .Method("Show", &SinglePicGradientDisplay::Show);
static const auto kRegMultiPicGradientDisplay =
    engine::Register<MultiPicGradientDisplay, engine::Behaviour>("MultiPicGradientDisplay")
        .Field("tranArray", &MultiPicGradientDisplay::tranArray)
        .Field("isHideOldImg", &MultiPicGradientDisplay::isHideOldImg)
        .Method("Show", &MultiPicGradientDisplay::Show);
static const auto kRegSundownAnim = engine::Register<SundownAnim, engine::Behaviour>("SundownAnim")
                                        .Field("movePath1", &SundownAnim::movePath1)
                                        .Field("movePath2", &SundownAnim::movePath2)
                                        .Field("sun", &SundownAnim::sun)
                                        .Field("moon", &SundownAnim::moon)
                                        .Field("BG", &SundownAnim::BG)
                                        .Field("finEvent", &SundownAnim::finEvent)
                                        .Method("Play", &SundownAnim::Play)
                                        .Method("Play2", &SundownAnim::Play2)
                                        .Method("Finish", &SundownAnim::Finish);
// leftPos and rightPos are recomputed in Start whenever a rectangle and a canvas are found, so
// stored values last only without them.
static const auto kRegCloud2DMoveAnim =
    engine::Register<Cloud2DMoveAnim, engine::Behaviour>("Cloud2DMoveAnim")
        .Field("durationMin", &Cloud2DMoveAnim::durationMin)
        .Field("durationMax", &Cloud2DMoveAnim::durationMax)
        .Field("AutoStart", &Cloud2DMoveAnim::AutoStart)
        .Field("Left2Right", &Cloud2DMoveAnim::Left2Right)
        .Field("leftPos", &Cloud2DMoveAnim::leftPos)
        .Field("rightPos", &Cloud2DMoveAnim::rightPos)
        .Method("Play", &Cloud2DMoveAnim::Play);
static const auto kRegZhizhuAnim = engine::Register<ZhizhuAnim, engine::Behaviour>("ZhizhuAnim")
                                       .Field("top", &ZhizhuAnim::top)
                                       .Field("bottem", &ZhizhuAnim::bottem)
                                       .Field("xian", &ZhizhuAnim::xian)
                                       .Field("dely", &ZhizhuAnim::dely);
static const auto kRegAnimBG = engine::Register<AnimBG, engine::Behaviour>("AnimBG")
                                   .Field("items", &AnimBG::items)
                                   .Field("startPos", &AnimBG::startPos)
                                   .Field("endPos", &AnimBG::endPos)
                                   .Field("moveTime", &AnimBG::moveTime)
                                   .Field("target", &AnimBG::target)
                                   .Method("Play", &AnimBG::Play);
static const auto kRegRenWuAnimi = engine::Register<RenWuAnimi, engine::Behaviour>("RenWuAnimi")
                                       .Field("showgo", &RenWuAnimi::showgo)
                                       .Field("hdiego", &RenWuAnimi::hdiego)
                                       .Field("isLeft", &RenWuAnimi::isLeft)
                                       .Field("SiblingIndex", &RenWuAnimi::SiblingIndex)
                                       .Field("name", &RenWuAnimi::name)
                                       .Method("Show", &RenWuAnimi::Show)
                                       .Method("Hide", &RenWuAnimi::Hide);
static const auto kRegFlyTOText1 = engine::Register<FlyTOText1, engine::Behaviour>("FlyTOText1")
                                       .Field("text", &FlyTOText1::text)
                                       .Field("hong", &FlyTOText1::hong)
                                       .Field("lv", &FlyTOText1::lv)
                                       .Field("y", &FlyTOText1::y)
                                       .Field("isPlay", &FlyTOText1::isPlay)
                                       .Field("time", &FlyTOText1::time)
                                       .Method("Text", &FlyTOText1::Text);
static const auto kRegEyeWinkAnim = engine::Register<EyeWinkAnim, engine::Behaviour>("EyeWinkAnim")
                                        .Field("eyelid", &EyeWinkAnim::eyelid)
                                        .Method("Play", &EyeWinkAnim::Play);
static const auto kRegEyeFollowMouse =
    engine::Register<EyeFollowMouse, engine::Behaviour>("EyeFollowMouse")
        .Field("xMin", &EyeFollowMouse::xMin)
        .Field("yMin", &EyeFollowMouse::yMin)
        .Field("xMax", &EyeFollowMouse::xMax)
        .Field("yMax", &EyeFollowMouse::yMax)
        .Field("defsultPos", &EyeFollowMouse::defsultPos)
        .Field("canvas", &EyeFollowMouse::canvas);
static const auto kRegNieZiCtrl = engine::Register<NieZiCtrl, engine::Behaviour>("NieZiCtrl")
                                      .Field("n0", &NieZiCtrl::n0)
                                      .Field("n1", &NieZiCtrl::n1)
                                      .Field("n0Angle", &NieZiCtrl::n0Angle)
                                      .Field("n1Angle", &NieZiCtrl::n1Angle)
                                      .Field("time", &NieZiCtrl::time)
                                      .Method("AnimPlay", &NieZiCtrl::AnimPlay)
                                      .Method("AnimStop", &NieZiCtrl::AnimStop)
                                      .Method("ShowAngle1", &NieZiCtrl::ShowAngle1)
                                      .Method("ShowAngle2", &NieZiCtrl::ShowAngle2);
static const auto kRegZhenCtrl = engine::Register<ZhenCtrl, engine::Behaviour>("ZhenCtrl")
                                     .Field("display", &ZhenCtrl::display)
                                     .Field("startPos", &ZhenCtrl::startPos)
                                     .Field("endPos", &ZhenCtrl::endPos)
                                     .Field("finEvent", &ZhenCtrl::finEvent)
                                     .Method("AnimPlay", &ZhenCtrl::AnimPlay)
                                     .Method("Finish", &ZhenCtrl::Finish)
                                     .Method("Play", &ZhenCtrl::Play);
static const auto kRegMyLine = engine::Register<MyLine, engine::Behaviour>("MyLine")
                                   .Field("line", &MyLine::line)
                                   .Field("tran1", &MyLine::tran1)
                                   .Field("tran2", &MyLine::tran2)
                                   .Field("soundName", &MyLine::soundName)
                                   .Field("lastPos", &MyLine::lastPos)
                                   .Field("lastSoundTime", &MyLine::lastSoundTime)
                                   .Method("Stop", &MyLine::Stop);
// sizeOld and anPosOld are overwritten in Awake, so stored values for them have no effect on the
// layout.
static const auto kRegLiuHaiSuoJin =
    engine::Register<LiuHaiSuoJin, engine::Behaviour>("LiuHaiSuoJin")
        .Field("sizeOld", &LiuHaiSuoJin::sizeOld)
        .Field("anPosOld", &LiuHaiSuoJin::anPosOld)
        .Field("changeV", &LiuHaiSuoJin::changeV)
        .Field("changeH", &LiuHaiSuoJin::changeH)
        .Field("changeTop", &LiuHaiSuoJin::changeTop)
        .Field("changeBottom", &LiuHaiSuoJin::changeBottom)
        .Field("finEvent", &LiuHaiSuoJin::finEvent)
        .Method("UpdateHeight", &LiuHaiSuoJin::UpdateHeight)
        .Method("Finish", &LiuHaiSuoJin::Finish)
        .Method("Play", &LiuHaiSuoJin::Play);
// Registers the type by name alone, with no fields or methods.
static const auto kRegHideAnim = engine::Register<HideAnim, engine::Behaviour>("HideAnim");

}  // namespace game
