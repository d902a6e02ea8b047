/*
 * Moves, bounces, turns and scrolls UI objects with tweens. Apart from the steady spin, which uses
 * an endless tween loop, repetition is a chain: the completion of one leg starts the next, usually
 * after reading a loop flag. The component keeps the running leg in a handle, or finds its tweens
 * by transform, so killing it without completion also ends the chain, while killing it with
 * completion runs the callback first. Callbacks hold a Ref and test it, as the object may be gone
 * by then. Two templates serve both jump components and a third the back-and-forth mover; the path
 * walker steps through its points with an index and reports at the end.
 */
#include "presentation/ui_move_anim.h"

#include <cmath>
#include <cstdlib>
#include <numeric>
#include <utility>

#include "core/coordinate_conversion.h"
#include "core/delay_call.h"
#include "core/my_play_sound.h"
#include "core/my_widget.h"
#include "core/object_tools.h"
#include "platform/log.h"
#include "platform/particles.h"
#include "platform/random.h"
#include "platform/rect_transform.h"
#include "platform/ui_tweens.h"

namespace game {

namespace {
using engine::Ease;
using engine::Ref;
using engine::Tween;
using engine::Vec3;

// Seconds for the path traveller's half turn and for its return to the default look.
constexpr double kTurnTime = 0.2;

// One bounce of `power` from the local position back onto it.
Tween JumpInPlace(engine::Transform& t, float power, float duration) {
  // The present position is both take-off and landing, so a jump begun in mid-air would take that
  // height as its ground. Callers therefore complete the running jump first, put the object back,
  // or start from rest.
  return engine::tweens::LocalJumpTo(t, t.localPosition(), power, 1, duration);
}

// A copy of the landing effect under the grandparent of `self`, at `where`, playing.
void SpawnLandingEffect(engine::Transform& self, const Ref<engine::GameObject>& prefab,
                        const Ref<engine::Transform>& where) {
  // Under the grandparent the effect does not move along with the jumping object.
  engine::Transform* parent = self.parent() ? self.parent()->parent() : nullptr;
  Ref<engine::GameObject> effect = SceneObjectTools::CreateEntity(prefab, parent);
  if (!effect) return;
  // `where` has to be set whenever a prefab is.
  effect->transform().set_position(where->position());
  if (auto ps = effect->GetComponent<engine::ParticleSystem>()) ps->Play();
}
// The start of a jump of either jump component: the running jump completed (its completion
// already starts the next one when looping), the sound, then this jump's duration.
template <class Jump>
float BeginJump(Jump& anim) {
  // Taken out of the handle first: its completion plays the next jump, which must not find it.
  std::exchange(anim.tweener, Tween{}).Kill(true);
  // An empty name means a silent jump.
  if (!anim.jumpSoundName.empty()) MyPlaySound::Play(anim.jumpSoundName);
  // Drawn here and not in LaunchJump, because UIJumpAnim2 needs the duration for its picture
  // switches before the jump is launched.
  return engine::random::Range(anim.durationMin, anim.durationMax);
}

// One jump of `duration` whose landing plays the next jump when looping and the landing effect.
template <class Jump>
void LaunchJump(Jump& anim, float duration) {
  // Stop kills the jump without completing it, so a stopped jump neither repeats nor shows a
  // landing effect.
  Ref<Jump> self(&anim);
  anim.tweener = JumpInPlace(anim.transform(), anim.jumpPower, duration).OnComplete([self] {
    if (!self) return;
    // Emptied before Play, so that BeginJump finds no jump to complete inside this one's own
    // completion.
    self->tweener = {};  // this jump is over
    // isLoop is read at landing: clearing it in flight lets the jump finish and ends the loop
    // there.
    if (self->isLoop) self->Play();
    if (self->startLiZiPrefab)
      SpawnLandingEffect(self->transform(), self->startLiZiPrefab, self->liZiExportPos);
  });
}

// A straight linear leg of `anim` whose end starts the `next` leg while `anim` loops.
template <class Anim>
Tween Leg(Anim& anim, Tween tween, void (Anim::*next)()) {
  // isLoop is read when the leg ends, so with it off just one leg is travelled, and switching it
  // off midway still lets the object arrive.
  Ref<Anim> self(&anim);
  return tween.SetEase(Ease::Linear).OnComplete([self, next] {
    if (self && self->isLoop) (self.get()->*next)();
  });
}
}  // namespace

// ---- UIMoveAnim ----

void UIMoveAnim::Start() {
  // Init comes first, as Play works out both ends of the travel from the position stored there.
  Init();
  if (AutoStart) Play();
}

// Call it again after moving the object elsewhere, otherwise Play swings around the old place.
void UIMoveAnim::Init() {
  defAngle = transform().localEulerAngles();
  defLocalPos = transform().localPosition();
}

// Each leg draws its own time, which keeps several objects with the same settings from moving in
// step.
float UIMoveAnim::LegTime() const {
  return engine::random::Range(timeMin, timeMax);
}

void UIMoveAnim::Play() {
  tweener.Kill(false);
  // An offset of 0 switches its axis off. With a base y of 100 and OffsetY 20, startY is 120 and
  // endY 80; both come from the stored base, so repeated Plays do not drift.
  if (OffsetY != 0) {
    startY = defLocalPos.y + OffsetY;
    endY = defLocalPos.y - OffsetY;
    StartTop ? UpLeg() : DownLeg();
  }
  if (OffsetX != 0) {
    const float s = StartLeft ? -1.0f : 1.0f;
    startX = defLocalPos.x + OffsetX * s;
    // endX mirrors startX across the base. With base x 100, OffsetX 30 and StartLeft, s is -1,
    // startX is 70 and endX is 70 + 60 = 130.
    endX = startX - 2 * OffsetX * s;
    StartLeft ? LeftLeg() : RightLeg();
  }
}

void UIMoveAnim::UpLeg() {
  tweener = Leg(*this, engine::tweens::LocalMoveYTo(transform(), startY, LegTime()),
                &UIMoveAnim::DownLeg);
}

void UIMoveAnim::DownLeg() {
  tweener =
      Leg(*this, engine::tweens::LocalMoveYTo(transform(), endY, LegTime()), &UIMoveAnim::UpLeg);
}

void UIMoveAnim::LeftLeg() {
  // The angle is set from the stored one at the start of a leg, at once and not as a tween, so the
  // half turns of many rounds never add up.
  if (turnChangeAngle) transform().set_localEulerAngles(defAngle);
  tweener = Leg(*this, engine::tweens::LocalMoveXTo(transform(), startX, LegTime()),
                &UIMoveAnim::RightLeg);
}

void UIMoveAnim::RightLeg() {
  if (turnChangeAngle) transform().set_localEulerAngles({defAngle.x, defAngle.y + 180, defAngle.z});
  tweener =
      Leg(*this, engine::tweens::LocalMoveXTo(transform(), endX, LegTime()), &UIMoveAnim::LeftLeg);
}

// Killed without completion, the leg does not start its successor and the object stays where it
// is.
void UIMoveAnim::Stop() {
  tweener.Kill(false);
}

// Only sets the position. A leg still running would go on moving the object, so Stop comes first.
void UIMoveAnim::BackDefPos() {
  transform().set_localPosition(defLocalPos);
}

// ---- UIMoveAnim2 ----

void UIMoveAnim2::Start() {
  if (AutoStart) Play();
}

// Travels from wherever the object is to AnchorPos1, then between the two anchors while looping.
void UIMoveAnim2::Play() {
  tweener.Kill(false);
  Leg(true);
}

void UIMoveAnim2::Stop() {
  tweener.Kill(false);
}

// One leg; the flag is flipped for the next, so the chain goes first, second, first and so on,
// with a new random time for each.
void UIMoveAnim2::Leg(bool toFirst) {
  auto rect = MethodExtensionForStage::GetOrAddComponent<engine::RectTransform>(transform());
  Ref<UIMoveAnim2> self(this);
  tweener = engine::tweens::AnchorPosTo(*rect, toFirst ? AnchorPos1 : AnchorPos2,
                                        engine::random::Range(timeMin, timeMax))
                .SetEase(Ease::Linear)
                .OnComplete([self, toFirst] {
                  if (self && self->isLoop) self->Leg(!toFirst);
                });
}

// ---- UIMovePath ----

void UIMovePath::Awake() {
  // Without a set traveller the component moves its own object.
  if (!moveTran) moveTran = &transform();
  defaultLookAt = transform().localEulerAngles();
  isDefaultLookAtRight = isLookAtRight;
  // Closes the path by adding the first point again at the end. The list is then one longer, and
  // without UniformSpeed timeArray needs an entry for this leg too.
  if (isEndWithStartPos && !posArray.empty()) posArray.push_back(posArray[0]);
  // After the closing point is added, so that the way back gets its share of the time.
  if (UniformSpeed && !posArray.empty()) SpreadTimes(nullptr);
}

void UIMovePath::Start() {
  if (!autoStart) return;
  Ref<UIMovePath> self(this);
  MyDelayCall::Run(autoStartDelayTime, [self] {
    if (self) self->Move();
  });
}

float UIMovePath::TotalTime() const {
  // The start value is a float on purpose: accumulate sums in its type, and an int 0 would cut off
  // the fractions at each step.
  return std::accumulate(timeArray.begin(), timeArray.end(), 0.0f);
}

// World position of the first point. Without one the result is the origin, which a caller can't
// tell from a real point there.
Vec3 UIMovePath::GetFirstPos() const {
  if (!posArray.empty() && posArray[0]) return posArray[0]->position();
  return {};
}

// Shares the present total time among the legs by length, for an even speed. Legs of 30 and 10
// with 4 s in all give 0, 3 and 1 s: without `from` the first leg has no length and its point is
// reached in no time. With a start 40 away from the first point, the same path gives 2, 1.5 and
// 0.5 s. The path must have at least one point.
void UIMovePath::SpreadTimes(const Vec3* from) {
  const std::size_t n = posArray.size();
  // Read before timeArray is overwritten below. The new times add up to the same total, so sharing
  // again on a later Move does not change the length of a pass.
  const float total = TotalTime();
  std::vector<float> lengths(n, 0.0f);
  if (from) lengths[0] = Vec3::Distance(*from, posArray[0]->position());
  for (std::size_t i = 1; i < n; ++i)
    lengths[i] = Vec3::Distance(posArray[i - 1]->position(), posArray[i]->position());
  const float length = std::accumulate(lengths.begin(), lengths.end(), 0.0f);
  timeArray.assign(n, 0.0f);
  for (std::size_t i = 0; i < n; ++i)
    // Points that all coincide have no length to share the time by: the legs share it evenly.
    timeArray[i] = length > 0 ? lengths[i] * total / length : total / static_cast<float>(n);
}

// loopRound counts the extra passes: 0 is one pass, 2 is three, and a negative number never ends.
// It is stored, so a later Move without an argument uses it too.
void UIMovePath::Move(int loopRound_) {
  loopRound = loopRound_;
  Move();
}

void UIMovePath::Move() {
  index = 0;
  roundIndex = 0;
  if (posArray.empty()) {
    // Nothing to travel; ending at once would restart an auto-looped path without end.
    engine::log::Error("UIMovePath: no path points on " + gameObject().name());
    return;
  }
  // The traveller may stand somewhere else on each Move, so the times are shared anew with the way
  // to the first point included.
  if (isMoveToStartPos && UniformSpeed) {
    const Vec3 from = moveTran->position();
    SpreadTimes(&from);
  }
  NextLeg();
}

// Starts the leg to posArray[index]; its completion calls this again. With three points and
// loopRound 1, index reaches 3, goes back to 0 with roundIndex 1, and at the next 3 the path ends:
// two passes.
void UIMovePath::NextLeg() {
  if (index >= static_cast<int>(posArray.size())) {
    if (loopRound < 0) {
      index = 0;
    } else if (roundIndex >= loopRound) {
      EndPath();
      return;
    } else {
      index = 0;
      ++roundIndex;
    }
  }
  // A point without a time halts the path here, and the end is not reported.
  if (index >= static_cast<int>(timeArray.size())) {
    engine::log::Error("UIMovePath: no time for point " + std::to_string(index) + " on " +
                       gameObject().name());
    return;
  }
  engine::Transform& point = *posArray[index];
  engine::Transform& traveller = *moveTran;
  const Vec3 p = point.position();
  const float t = timeArray[index];
  Ref<UIMovePath> self(this);
  auto next = [self] {
    if (self) self->NextLeg();
  };
  // As a child of the point, the traveller heads for local zero and so follows a point that moves
  // during the leg. Otherwise it goes to the place the point had when the leg began.
  if (changeTranParent) {
    // true keeps the world position, so the change of parent itself shows no jump.
    traveller.SetParent(&point, true);
    engine::tweens::LocalMoveTo(traveller, {0, 0, 0}, t).SetEase(Ease::Linear).OnComplete(next);
  } else {
    engine::tweens::MoveTo(traveller, p, t).SetEase(Ease::Linear).OnComplete(next);
  }
  // While a leg runs, index already names the point after it.
  ++index;
  // After a change of parent above, the parent is the point itself, so the traveller turns to the
  // point's angles as it arrives. This choice rules out the left-right flip below.
  if (changeLocalAngleWithParent) {
    const Vec3 parentAngles =
        traveller.parent() ? traveller.parent()->eulerAngles() : Vec3{0, 0, 0};
    engine::tweens::RotateTo(traveller, parentAngles, t);
  } else if (changeLookAt) {
    // A straight vertical leg counts as going right.
    const bool right = p.x >= traveller.position().x;
    if (right != isLookAtRight) {
      // A flip still running is completed before the angle is read. Cut off at 90 on its way from
      // 0 to 180, it would otherwise make the next flip aim at 270 instead of 360.
      rotateTweener.Kill(true);
      isLookAtRight = right;
      const Vec3 e = traveller.localEulerAngles();
      rotateTweener = engine::tweens::LocalRotateTo(traveller, {e.x, e.y + 180, e.z}, kTurnTime);
    }
  }
}

// The look is put right before the report, because a receiver may call Move at once, as
// UIMovePathAutoLoop does. isLookAtRight goes back together with the angle, or the next run would
// compare its first leg with the wrong side.
void UIMovePath::EndPath() {
  if (changeLookAt && isEndWithDefaultLookAt) {
    engine::tweens::LocalRotateTo(*moveTran, defaultLookAt, kTurnTime);
    isLookAtRight = isDefaultLookAtRight;
  }
  finMsg.SendMessage();
  finEvent.Invoke();
}

// Kills by transform, so the turn ends together with the travel. Without completion NextLeg is not
// called, and neither finMsg nor finEvent goes out.
void UIMovePath::Stop() {
  if (moveTran) engine::tweens::Kill(*moveTran, false);
}

// ---- UIMovePathAutoLoop ----

void UIMovePathAutoLoop::Start() {
  // Takes over the path's finMsg, replacing what was set there; listeners of finEvent are still
  // called after each run.
  if (auto path = GetComponent<UIMovePath>())
    path->finMsg = MyMessage(&gameObject(), kRestart, "", nullptr);
  // Starts the first run itself, so the path does not need its own autoStart.
  Restart();
}

void UIMovePathAutoLoop::Restart() {
  auto path = GetComponent<UIMovePath>();
  if (!path) {
    engine::log::Error("UIMovePathAutoLoop: no UIMovePath on " + gameObject().name());
    return;
  }
  path->Move();
}

// ---- UIJumpAnim ----

void UIJumpAnim::Start() {
  if (autoStart) Play();
  // The resting place to which PlayOneTime returns the object.
  currentPos = transform().localPosition();
}

void UIJumpAnim::Play() {
  // BeginJump is an argument, so it has ended the old jump and played the sound before LaunchJump
  // reads the position.
  LaunchJump(*this, BeginJump(*this));
}

void UIJumpAnim::Stop() {
  tweener.Kill(false);
}

// Drops the running jump, possibly in mid-air, so the object is put back on its resting place
// first; the new jump would otherwise land at that height. There is no completion, hence no repeat
// and no landing effect, and no sound is played.
void UIJumpAnim::PlayOneTime() {
  tweener.Kill(false);
  transform().set_localPosition(currentPos);
  tweener = JumpInPlace(transform(), jumpPower, engine::random::Range(durationMin, durationMax));
}

// ---- UIJumpAnim2 ----

void UIJumpAnim2::Start() {
  // Both pictures must be set. The object begins on the ground, before an automatic jump can
  // switch them.
  displayOnAir->SetActive(false);
  displayOnGround->SetActive(true);
  if (autoStart) Play();
}

// The air picture shows from 12.5% to 62.5% of the jump: with 0.8 s, from 0.1 to 0.5 s. Stop does
// not cancel the two switches, so a jump stopped in the air still gets its ground picture back.
void UIJumpAnim2::Play() {
  const float d = BeginJump(*this);
  Ref<engine::GameObject> air = displayOnAir, ground = displayOnGround;
  // The switches may come after the scene is gone (a jump started during the fade of a load).
  MyDelayCall::Run(d * 0.125, [air, ground] {
    if (air) air->SetActive(true);
    if (ground) ground->SetActive(false);
  });
  MyDelayCall::Run(d * 0.625, [air, ground] {
    if (air) air->SetActive(false);
    if (ground) ground->SetActive(true);
  });
  LaunchJump(*this, d);
}

void UIJumpAnim2::Stop() {
  tweener.Kill(false);
}

// Moves the object only: the picture switches, the sound and the landing effect belong to Play.
void UIJumpAnim2::PlayOneTime() {
  tweener.Kill(false);
  tweener = JumpInPlace(transform(), jumpPower, engine::random::Range(durationMin, durationMax));
}

// ---- UIBGLoopMoveBack ----

void UIBGLoopMoveBack::Start() {
  // The bases already in the slot count too, as AddBase numbers on from here; Play therefore has
  // to come after Start.
  diZuoItemCount = chuanSongDaiDiZuoSlot->childCount();
  for (engine::Transform* child : chuanSongDaiDiZuoSlot->children())
    chuanSongDaiDiZuoList.emplace_back(child);
}

void UIBGLoopMoveBack::Play() {
  // Written as a negated test so that NaN is refused along with zero and negative speeds.
  if (!(speed > 0)) {
    engine::log::Error("UIBGLoopMoveBack: the belt needs a positive speed on " +
                       gameObject().name());
    return;
  }
  // The time for one base width: an offset of 200, or -200, at speed 100 takes 2 s.
  const float stepTime = static_cast<float>(std::abs(diZuoXOffset)) / speed;
  // One base is added ahead of the first step, and BeltStep adds one more after each step.
  AddBase();
  BeltStep(stepTime);
}

void UIBGLoopMoveBack::AddBase() {
  // The count goes on rising when bases are reused, because it is also the place on the strip:
  // base c stands at c times the offset. Below kMaxCreated a new copy is made, from then on the
  // oldest base is moved to the front.
  const int c = ++diZuoItemCount;
  engine::Transform* base = nullptr;
  const bool created = c < kMaxCreated;
  if (created) {
    Ref<engine::GameObject> copy = SceneObjectTools::CreateEntity(
        &chuanSongDaiDiZuoItemPrefab->gameObject(), chuanSongDaiDiZuoSlot);
    if (!copy) return;
    base = &copy->transform();
  } else {
    // Bases are always made first sibling, so the last child is the one placed longest ago.
    const int n = chuanSongDaiDiZuoSlot->childCount();
    if (n == 0) return;
    base = chuanSongDaiDiZuoSlot->GetChild(n - 1);
  }
  // A base without a rect transform gets one, which replaces its plain transform.
  Ref<engine::RectTransform> rect =
      MethodExtensionForStage::GetOrAddComponent<engine::RectTransform>(*base);
  rect->set_anchoredPosition({static_cast<float>(diZuoXOffset * c), 0});
  // Keeps the order on which the choice of the last child above relies.
  rect->SetAsFirstSibling();
  // A reused base is in the list already. The rect is stored and not `base`, since adding a rect
  // transform may have replaced that one.
  if (created) chuanSongDaiDiZuoList.emplace_back(rect.get());
}

// Endless: each completed step adds a base and starts the next step with the same time, for as
// long as the component exists.
void UIBGLoopMoveBack::BeltStep(float stepTime) {
  Ref<UIBGLoopMoveBack> self(this);
  MyWidget::AnchorMoveTo(chuanSongDaiSlot, {static_cast<float>(-diZuoXOffset), 0}, stepTime)
      .SetEase(Ease::Linear)
      .OnComplete([self, stepTime] {
        if (!self) return;
        self->AddBase();
        self->BeltStep(stepTime);
      });
}

// Raises the event only; the belt steps go on.
void UIBGLoopMoveBack::Finish() {
  finEvent.Invoke();
}

// ---- UIFlowWord ----

void UIFlowWord::Start() {
  if (AutoPlay) Play();
}

// Runs once and ends with the object's destruction. The rise is given in UI units and converted to
// world units, because the tween moves the world position.
void UIFlowWord::Play() {
  engine::Transform& t = transform();
  engine::tweens::MoveTo(
      t, t.position() + Vec3{0, kRise * CoordinateConversion::UIDistance2World, 0}, kDuration)
      .SetEase(Ease::Linear);
  Ref<engine::GameObject> go(&gameObject());
  // Starts kFadeTime before the end, so the fade is over just as the object is destroyed.
  MyDelayCall::Run(kDuration - kFadeTime, [go] { MyWidget::Fade(go, 0.0f, kFadeTime); });
  engine::Destroy(gameObject(), kDuration);
}

// ---- UILoopRotateAnim ----

void UILoopRotateAnim::Start() {
  // Stored before the first leg turns the object, as ResetAngle returns to it.
  defLocalEulerAngles = transform().localEulerAngles();
  if (AutoStart) Play();
}

// One turn after a random pause. The handle is returned so that PlayOneTime can add its own
// completion.
Tween UILoopRotateAnim::Leg(bool toFirst, bool goOn) {
  const float delay = engine::random::Range(delayMin, delayMax);
  // A fixed m_duration wins; 0 means a random time for each leg.
  const float t = m_duration != 0 ? m_duration : engine::random::Range(durationMin, durationMax);
  Ref<UILoopRotateAnim> self(this);
  tweener = engine::tweens::LocalRotateTo(transform(), toFirst ? angle1 : angle2, t)
                .SetDelay(delay)
                .OnComplete([self, toFirst, goOn] {
                  if (self && goOn) self->Leg(!toFirst, true);
                });
  return tweener;
}

void UILoopRotateAnim::Play() {
  tweener.Kill(false);
  Leg(true, true);
}

// Exactly two turns, to angle1 and then to angle2. goOn is false for both, so the callback in Leg
// starts nothing and the one added here links them.
void UILoopRotateAnim::PlayOneTime() {
  Ref<UILoopRotateAnim> self(this);
  Leg(true, false).OnComplete([self] {
    if (self) self->Leg(false, false);
  });
}

// Ends the chain also during the pause before a turn, as the pause belongs to the tween.
void UILoopRotateAnim::Stop() {
  tweener.Kill(false);
}

void UILoopRotateAnim::ResetAngle() {
  transform().set_localEulerAngles(defLocalEulerAngles);
}

// ---- UIRotate ----

void UIRotate::Start() {
  if (AutoStart) PlayAnim();
}

void UIRotate::PlayAnim() {
  engine::Transform& t = transform();
  // Two spins at once would fight over the angle. The kill goes by transform, so other tweens
  // running on this object end as well.
  engine::tweens::Kill(t, false);
  // Starting from the present z makes a restart go on without a jump. From z 30 with offsetZ 90
  // and 2 s, the loops end at -60, -150 and so on, 45 degrees a second; x and y turn to 0.
  const float z = t.localEulerAngles().z;
  engine::tweens::LocalRotateTo(t, {0, 0, z - offsetZ}, m_duration)
      .SetLoops(-1, engine::LoopType::Incremental)
      .SetEase(Ease::Linear);
}

// m_duration stays, so a larger offset per loop means a faster spin, and a negative one turns the
// other way.
void UIRotate::SetSpeedAndRestart(float offsetZ_) {
  offsetZ = offsetZ_;
  PlayAnim();
}

void UIRotate::Stop() {
  engine::tweens::Kill(transform(), false);
}

// ---- UIPunchRotationAnim ----

void UIPunchRotationAnim::Start() {
  if (autoStart) Punch(0);
}

// One punch after `delay`, then the next after a random pause, until Stop.
void UIPunchRotationAnim::Punch(float delay) {
  stopped_ = false;
  std::exchange(tweener, Tween{}).Kill(true);
  Ref<UIPunchRotationAnim> self(this);
  tweener = MyWidget::PunchRotation(&transform()).SetDelay(delay).OnComplete([self] {
    if (!self) return;
    // Emptied first, so that the next Punch does not find this finished one in the handle.
    self->tweener = {};  // this punch is over
    if (!self->stopped_) self->Punch(engine::random::Range(kPauseMin, kPauseMax));
  });
}

void UIPunchRotationAnim::Stop() {
  // Must be set before the kill: that completes the punch, whose callback would otherwise start
  // the next one. Completing it, rather than dropping it, keeps the object from staying tilted
  // halfway.
  stopped_ = true;
  tweener.Kill(true);
}

// ---- Registration ----

static const auto kRegUIMoveAnim = engine::Register<UIMoveAnim, engine::Behaviour>("UIMoveAnim")
                                       .Field("OffsetY", &UIMoveAnim::OffsetY)
                                       .Field("startY", &UIMoveAnim::startY)
                                       .Field("endY", &UIMoveAnim::endY)
                                       .Field("OffsetX", &UIMoveAnim::OffsetX)
                                       .Field("startX", &UIMoveAnim::startX)
                                       .Field("endX", &UIMoveAnim::endX)
                                       .Field("timeMin", &UIMoveAnim::timeMin)
                                       .Field("timeMax", &UIMoveAnim::timeMax)
                                       .Field("StartTop", &UIMoveAnim::StartTop)
                                       .Field("StartLeft", &UIMoveAnim::StartLeft)
                                       .Field("turnChangeAngle", &UIMoveAnim::turnChangeAngle)
                                       .Field("AutoStart", &UIMoveAnim::AutoStart)
                                       .Field("isLoop", &UIMoveAnim::isLoop)
                                       .Field("defLocalPos", &UIMoveAnim::defLocalPos)
                                       .Field("defAngle", &UIMoveAnim::defAngle)
                                       .Method("Init", &UIMoveAnim::Init)
                                       .Method("Play", &UIMoveAnim::Play)
                                       .Method("Stop", &UIMoveAnim::Stop)
                                       .Method("BackDefPos", &UIMoveAnim::BackDefPos);

static const auto kRegUIMoveAnim2 = engine::Register<UIMoveAnim2, engine::Behaviour>("UIMoveAnim2")
                                        .Field("AnchorPos1", &UIMoveAnim2::AnchorPos1)
                                        .Field("AnchorPos2", &UIMoveAnim2::AnchorPos2)
                                        .Field("timeMin", &UIMoveAnim2::timeMin)
                                        .Field("timeMax", &UIMoveAnim2::timeMax)
                                        .Field("AutoStart", &UIMoveAnim2::AutoStart)
                                        .Field("isLoop", &UIMoveAnim2::isLoop)
                                        .Method("Play", &UIMoveAnim2::Play)
                                        .Method("Stop", &UIMoveAnim2::Stop);

// Move is overloaded, so the cast picks the version without an argument; the one that takes a
// round count can't be called by name.
static const auto kRegUIMovePath =
    engine::Register<UIMovePath, engine::Behaviour>("UIMovePath")
        .Field("autoStart", &UIMovePath::autoStart)
        .Field("autoStartDelayTime", &UIMovePath::autoStartDelayTime)
        .Field("moveTran", &UIMovePath::moveTran)
        .Field("posParent", &UIMovePath::posParent)
        .Field("posArray", &UIMovePath::posArray)
        .Field("timeArray", &UIMovePath::timeArray)
        .Field("changeTranParent", &UIMovePath::changeTranParent)
        .Field("UniformSpeed", &UIMovePath::UniformSpeed)
        .Field("isMoveToStartPos", &UIMovePath::isMoveToStartPos)
        .Field("isEndWithStartPos", &UIMovePath::isEndWithStartPos)
        .Field("loopRound", &UIMovePath::loopRound)
        .Field("finMsg", &UIMovePath::finMsg)
        .Field("finEvent", &UIMovePath::finEvent)
        .Field("changeLocalAngleWithParent", &UIMovePath::changeLocalAngleWithParent)
        .Field("changeLookAt", &UIMovePath::changeLookAt)
        .Field("isLookAtRight", &UIMovePath::isLookAtRight)
        .Field("isEndWithDefaultLookAt", &UIMovePath::isEndWithDefaultLookAt)
        .Field("defaultLookAt", &UIMovePath::defaultLookAt)
        .Field("isDefaultLookAtRight", &UIMovePath::isDefaultLookAtRight)
        .Field("index", &UIMovePath::index)
        .Field("roundIndex", &UIMovePath::roundIndex)
        .Method("Move", static_cast<void (UIMovePath::*)()>(&UIMovePath::Move))
        .Method("Stop", &UIMovePath::Stop);

// Registered under the same constant that Start puts into the path's finMsg, so message and method
// can't drift apart.
static const auto kRegUIMovePathAutoLoop =
    engine::Register<UIMovePathAutoLoop, engine::Behaviour>("UIMovePathAutoLoop")
        .Method(UIMovePathAutoLoop::kRestart, &UIMovePathAutoLoop::Restart);

static const auto kRegUIJumpAnim = engine::Register<UIJumpAnim, engine::Behaviour>("UIJumpAnim")
                                       .Field("durationMin", &UIJumpAnim::durationMin)
                                       .Field("durationMax", &UIJumpAnim::durationMax)
                                       .Field("jumpPower", &UIJumpAnim::jumpPower)
                                       .Field("autoStart", &UIJumpAnim::autoStart)
                                       .Field("isLoop", &UIJumpAnim::isLoop)
                                       .Field("startLiZiPrefab", &UIJumpAnim::startLiZiPrefab)
                                       .Field("liZiExportPos", &UIJumpAnim::liZiExportPos)
                                       .Field("jumpSoundName", &UIJumpAnim::jumpSoundName)
                                       .Field("currentPos", &UIJumpAnim::currentPos)
                                       .Method("Play", &UIJumpAnim::Play)
                                       .Method("Stop", &UIJumpAnim::Stop)
                                       .Method("PlayOneTime", &UIJumpAnim::PlayOneTime);

static const auto kRegUIJumpAnim2 = engine::Register<UIJumpAnim2, engine::Behaviour>("UIJumpAnim2")
                                        .Field("durationMin", &UIJumpAnim2::durationMin)
                                        .Field("durationMax", &UIJumpAnim2::durationMax)
                                        .Field("jumpPower", &UIJumpAnim2::jumpPower)
                                        .Field("autoStart", &UIJumpAnim2::autoStart)
                                        .Field("isLoop", &UIJumpAnim2::isLoop)
                                        .Field("startLiZiPrefab", &UIJumpAnim2::startLiZiPrefab)
                                        .Field("liZiExportPos", &UIJumpAnim2::liZiExportPos)
                                        .Field("jumpSoundName", &UIJumpAnim2::jumpSoundName)
                                        .Field("displayOnAir", &UIJumpAnim2::displayOnAir)
                                        .Field("displayOnGround", &UIJumpAnim2::displayOnGround)
                                        .Method("Play", &UIJumpAnim2::Play)
                                        .Method("Stop", &UIJumpAnim2::Stop)
                                        .Method("PlayOneTime", &UIJumpAnim2::PlayOneTime);

static const auto kRegUIBGLoopMoveBack =
    engine::Register<UIBGLoopMoveBack, engine::Behaviour>("UIBGLoopMoveBack")
        .Field("chuanSongDaiSlot", &UIBGLoopMoveBack::chuanSongDaiSlot)
        .Field("chuanSongDaiDiZuoSlot", &UIBGLoopMoveBack::chuanSongDaiDiZuoSlot)
        .Field("chuanSongDaiDiZuoItemPrefab", &UIBGLoopMoveBack::chuanSongDaiDiZuoItemPrefab)
        .Field("chuanSongDaiDiZuoList", &UIBGLoopMoveBack::chuanSongDaiDiZuoList)
        .Field("diZuoXOffset", &UIBGLoopMoveBack::diZuoXOffset)
        .Field("diZuoItemCount", &UIBGLoopMoveBack::diZuoItemCount)
        .Field("speed", &UIBGLoopMoveBack::speed)
        .Field("finEvent", &UIBGLoopMoveBack::finEvent)
        .Method("Play", &UIBGLoopMoveBack::Play)
        .Method("Finish", &UIBGLoopMoveBack::Finish);

static const auto kRegUIFlowWord = engine::Register<UIFlowWord, engine::Behaviour>("UIFlowWord")
                                       .Field("AutoPlay", &UIFlowWord::AutoPlay)
                                       .Method("Play", &UIFlowWord::Play);

static const auto kRegUILoopRotateAnim =
    engine::Register<UILoopRotateAnim, engine::Behaviour>("UILoopRotateAnim")
        .Field("m_duration", &UILoopRotateAnim::m_duration)
        .Field("durationMin", &UILoopRotateAnim::durationMin)
        .Field("durationMax", &UILoopRotateAnim::durationMax)
        .Field("delayMin", &UILoopRotateAnim::delayMin)
        .Field("delayMax", &UILoopRotateAnim::delayMax)
        .Field("angle1", &UILoopRotateAnim::angle1)
        .Field("angle2", &UILoopRotateAnim::angle2)
        .Field("AutoStart", &UILoopRotateAnim::AutoStart)
        .Field("defLocalEulerAngles", &UILoopRotateAnim::defLocalEulerAngles)
        .Method("Play", &UILoopRotateAnim::Play)
        .Method("PlayOneTime", &UILoopRotateAnim::PlayOneTime)
        .Method("Stop", &UILoopRotateAnim::Stop)
        .Method("ResetAngle", &UILoopRotateAnim::ResetAngle);

static const auto kRegUIRotate = engine::Register<UIRotate, engine::Behaviour>("UIRotate")
                                     .Field("m_duration", &UIRotate::m_duration)
                                     .Field("offsetZ", &UIRotate::offsetZ)
                                     .Field("AutoStart", &UIRotate::AutoStart)
                                     .Method("PlayAnim", &UIRotate::PlayAnim)
                                     .Method("SetSpeedAndRestart", &UIRotate::SetSpeedAndRestart)
                                     .Method("Stop", &UIRotate::Stop);

static const auto kRegUIPunchRotationAnim =
    engine::Register<UIPunchRotationAnim, engine::Behaviour>("UIPunchRotationAnim")
        .Field("autoStart", &UIPunchRotationAnim::autoStart)
        .Method("Punch", &UIPunchRotationAnim::Punch)
        .Method("Stop", &UIPunchRotationAnim::Stop);

}  // namespace game
