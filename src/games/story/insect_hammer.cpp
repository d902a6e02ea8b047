/*
 * Keeps an insect crawling by chaining tweens: Play works out the turning points once, and the end
 * of each leg starts the opposite leg. The vertical and horizontal crawls are separate chains,
 * held in tweener1 and tweener2, so that Stop can end both and StartMove can start them again from
 * the stored points. The hammer lays its strikes out on a timeline of delayed calls, the trigger
 * compares a body's position with the last one it recorded, and the group number is plain
 * arithmetic on the sibling index.
 */
#include "games/story/insect_hammer.h"

#include <cmath>

#include "core/delay_call.h"
#include "core/my_play_sound.h"
#include "core/my_widget.h"
#include "core/object_tools.h"
#include "platform/random.h"
#include "platform/registry.h"
#include "platform/ui_widgets.h"

namespace game {

using engine::Ref;

// ---- ChongMove ----

void ChongMove::Play() {
  // The position and angles at the time of the call become the middle of the crawl and the base of
  // its facings. With y at 100 and OffsetY at 25 the insect crawls between 125 and 75. A call from
  // another place moves the whole range there.
  const engine::Vec3 pos = transform().localPosition();
  const engine::Vec3 angles = transform().localEulerAngles();
  // The first leg on each axis turns the insect over; the way back restores it.
  if (OffsetY != 0) {
    startY = pos.y + OffsetY;
    endY = pos.y - OffsetY;
    rotateTop = angles;
    rotateDown = angles;
    (StartTop ? rotateTop : rotateDown).x += kFlipAngle;
  }
  // An offset of 0 switches an axis off: its ends stay unset here, and StartMove starts no leg for
  // it.
  if (OffsetX != 0) {
    startX = pos.x + OffsetX;
    endX = pos.x - OffsetX;
    rotateLeft = angles;
    rotateRight = angles;
    (StartLeft ? rotateLeft : rotateRight).y += kFlipAngle;
  }
  StartMove();
}

// Serves both the first start and the return after a pick-up. The ends are stored positions, not
// distances, so an insect put down elsewhere crawls back to its old range on each active axis. The
// first leg again follows StartTop and StartLeft, whichever way it was heading before.
void ChongMove::StartMove() {
  if (OffsetY != 0) StartTop ? FlowTop() : FlowDown();
  if (OffsetX != 0) StartLeft ? FlowLeft() : FlowRight();
}

// The duration is drawn anew for each leg and does not depend on the distance. The first leg
// starts in the middle and covers 25 units where later ones cover 50, so it tends to look slower.
engine::Tween ChongMove::Leg(bool vertical, float end, void (ChongMove::*next)()) {
  const float duration = engine::random::Range(timeMin, timeMax);
  Ref<ChongMove> self = this;
  engine::Tween leg = vertical ? engine::tweens::LocalMoveYTo(transform(), end, duration)
                               : engine::tweens::LocalMoveXTo(transform(), end, duration);
  // The next leg starts only from this callback, which is what keeps the crawl going. It runs
  // seconds later, so self is tested first in case the insect is gone by then.
  leg.SetEase(engine::Ease::Linear).OnComplete([self, next] {
    if (self) ((*self).*next)();
  });
  return leg;
}

// The turn is not kept in tweener1 or tweener2, so Stop leaves it alone and it runs out its short
// time even after a pick-up.
void ChongMove::Turn(engine::Vec3 facing) {
  engine::tweens::LocalRotateTo(transform(), facing, kTurnTime);
}

// The returned tween must be stored before anything else can call Stop, since Stop reaches only
// the leg held in tweener1. The horizontal pair does the same with tweener2.
void ChongMove::FlowTop() {
  tweener1 = Leg(true, startY, &ChongMove::FlowDown);
  if (ChangeLookAtTop) Turn(rotateTop);
}

void ChongMove::FlowDown() {
  tweener1 = Leg(true, endY, &ChongMove::FlowTop);
  if (ChangeLookAtTop) Turn(rotateDown);
}

void ChongMove::FlowLeft() {
  tweener2 = Leg(false, startX, &ChongMove::FlowRight);
  Turn(rotateLeft);
}

void ChongMove::FlowRight() {
  tweener2 = Leg(false, endX, &ChongMove::FlowLeft);
  Turn(rotateRight);
}

void ChongMove::Stop() {
  tweener1.Kill();
  tweener2.Kill();
}

// The crawl is stopped first, as a running leg would go on writing the position while the insect
// is being carried. The shadow stays hidden until PickDown.
void ChongMove::PickUp() {
  Stop();
  MyPlaySound::Play(kPickUpSound);
  if (shadow) MyWidget::FadeImmediate(shadow, 0);
}

void ChongMove::PickDown() {
  StartMove();
  if (shadow) MyWidget::FadeImmediate(shadow, 1);
}

void ChongMove::BeKilled() {
  isDead = true;
  // Only hidden: the legs crawl on unseen.
  Ref<engine::CanvasGroup> group =
      MethodExtensionForStage::GetOrAddComponent<engine::CanvasGroup>(*this, false);
  if (group) group->set_alpha(0);
  MyPlaySound::Play(kKilledSound);
}

// ---- ChuiZiAnim ----

void ChuiZiAnim::AnimPlay() {
  // The strikes start after 0, 0.5 and 1 second. One strike takes 0.3 seconds down and 0.15 back,
  // 0.45 in all, so the slot is at rest again before the next begins. Longer times need a larger
  // kStrikeGap.
  Ref<ChuiZiAnim> self = this;
  for (int i = 0; i < kStrikes; ++i)
    MyDelayCall::Run(kStrikeGap * i, [self] {
      if (self) self->Anim1Time();
    });
}

void ChuiZiAnim::Anim1Time() {
  if (!rotateSlot) return;
  // The callback gets its own copies and does not use this object, so a strike once begun swings
  // back and sounds as long as the slot itself exists.
  Ref<engine::Transform> slot = rotateSlot;
  const engine::Vec3 rest = startV3;
  const std::string sound = soundName;
  // The sound belongs to the moment of impact: it plays when the downward swing is complete,
  // together with the start of the way back.
  engine::tweens::RotateTo(*slot, endV3, kStrikeTime).OnComplete([slot, rest, sound] {
    if (!slot) return;
    engine::tweens::RotateTo(*slot, rest, kBackTime);
    MyPlaySound::Play(sound);
  });
}

// ---- Collider_drop ----

void Collider_drop::Start() {
  // The last recorded position starts at the origin, whatever the scene has set, so a body first
  // met more than kMoveStep away from there counts as moved.
  vector3X = 0;
  vector3Y = 0;
  // Nothing reads the share yet; a zero maximum gives none rather than an infinity.
  a_maxnum = maxNum != 0 ? 1 / maxNum : 0;
}

// Runs repeatedly while a body stays inside the trigger. It only reads num: with maxNum at 20, a
// num of 19 still leads to the move check, while 20 raises finishEvent instead.
void Collider_drop::OnTriggerStay2D(engine::Collider2D& other) {
  if (maxNum <= static_cast<float>(num)) {
    finishEvent.Invoke();
    return;
  }
  const engine::Vec3 p = other.transform().position();
  // Each axis is compared on its own with the last recorded position, which changes only when the
  // step is exceeded. Slow movement therefore adds up: from a recorded x of 1.0, 1.3 is ignored,
  // but 1.6 is 0.6 away and sounds.
  if (std::abs(p.y - vector3Y) > kMoveStep || std::abs(p.x - vector3X) > kMoveStep) {
    vector3X = p.x;
    vector3Y = p.y;
    if (!soundName.empty()) MyPlaySound::Play(soundName);
  }
}

// ---- ZuBie ----

void ZuBie::Init() {
  // Siblings are taken in threes, and both numbers count from 1. Index 7 gives score 7 % 3 + 1 = 2
  // and Zu_num 7 / 3 + 1 = 3. The results hold for the order at the time of the call, so
  // reordering the siblings requires another Init.
  const int i = transform().GetSiblingIndex();
  score = i % kGroupSize + 1;
  Zu_num = i / kGroupSize + 1;
}

// ---- Registration ----

static const auto kRegChongMove = engine::Register<ChongMove, engine::Behaviour>("ChongMove")
                                      .Field("OffsetY", &ChongMove::OffsetY)
                                      .Field("startY", &ChongMove::startY)
                                      .Field("endY", &ChongMove::endY)
                                      .Field("OffsetX", &ChongMove::OffsetX)
                                      .Field("startX", &ChongMove::startX)
                                      .Field("endX", &ChongMove::endX)
                                      .Field("timeMin", &ChongMove::timeMin)
                                      .Field("timeMax", &ChongMove::timeMax)
                                      .Field("StartTop", &ChongMove::StartTop)
                                      .Field("StartLeft", &ChongMove::StartLeft)
                                      .Field("ChangeLookAtLeft", &ChongMove::ChangeLookAtLeft)
                                      .Field("ChangeLookAtTop", &ChongMove::ChangeLookAtTop)
                                      .Field("shadow", &ChongMove::shadow)
                                      .Field("rotateTop", &ChongMove::rotateTop)
                                      .Field("rotateDown", &ChongMove::rotateDown)
                                      .Field("rotateLeft", &ChongMove::rotateLeft)
                                      .Field("rotateRight", &ChongMove::rotateRight)
                                      .Field("isDead", &ChongMove::isDead)
                                      .Method("Play", &ChongMove::Play)
                                      .Method("StartMove", &ChongMove::StartMove)
                                      .Method("FlowTop", &ChongMove::FlowTop)
                                      .Method("FlowDown", &ChongMove::FlowDown)
                                      .Method("FlowLeft", &ChongMove::FlowLeft)
                                      .Method("FlowRight", &ChongMove::FlowRight)
                                      .Method("Stop", &ChongMove::Stop)
                                      .Method("PickUp", &ChongMove::PickUp)
                                      .Method("PickDown", &ChongMove::PickDown)
                                      .Method("BeKilled", &ChongMove::BeKilled);

// Scenes can set the angles and the sound, but the number of strikes and their timing are
// constants and not among the fields.
static const auto kRegChuiZiAnim = engine::Register<ChuiZiAnim, engine::Behaviour>("ChuiZiAnim")
                                       .Field("rotateSlot", &ChuiZiAnim::rotateSlot)
                                       .Field("startV3", &ChuiZiAnim::startV3)
                                       .Field("endV3", &ChuiZiAnim::endV3)
                                       .Field("soundName", &ChuiZiAnim::soundName)
                                       .Method("AnimPlay", &ChuiZiAnim::AnimPlay)
                                       .Method("Anim1Time", &ChuiZiAnim::Anim1Time)
                                       .Method("Play", &ChuiZiAnim::Play);

static const auto kRegColliderDrop =
    engine::Register<Collider_drop, engine::Behaviour>("Collider_drop")
        .Field("vector3Y", &Collider_drop::vector3Y)
        .Field("vector3X", &Collider_drop::vector3X)
        .Field("jindutiao", &Collider_drop::jindutiao)
        .Field("finishEvent", &Collider_drop::finishEvent)
        .Field("soundName", &Collider_drop::soundName)
        .Field("num", &Collider_drop::num)
        .Field("maxNum", &Collider_drop::maxNum)
        .Field("a_maxnum", &Collider_drop::a_maxnum)
        .Field("isPlay", &Collider_drop::isPlay)
        .Field("num_play", &Collider_drop::num_play)
        .Field("finEvent", &Collider_drop::finEvent)
        .Method("Play", &Collider_drop::Play)
        .Method("Finish", &Collider_drop::Finish);

static const auto kRegZuBie = engine::Register<ZuBie, engine::Behaviour>("ZuBie")
                                  .Field("Zu_num", &ZuBie::Zu_num)
                                  .Field("score", &ZuBie::score)
                                  .Method("Init", &ZuBie::Init);

}  // namespace game
