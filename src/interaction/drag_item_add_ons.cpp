/*
 * Clamps, shakes, plays sounds, detects clicks and fades an arrow chain around a drag item, each
 * behaviour working on its own. The clamp corrects the position in LateUpdate, the sound
 * subscribes to the item's ChildActionStartEvent, and the arrow variant overrides steps of
 * DragItem, calling the base version first. Callbacks that run later hold a Ref and test it, since
 * the object may be gone by then.
 */
#include "interaction/drag_item_add_ons.h"

#include "core/delay_call.h"
#include "core/my_play_sound.h"
#include "core/my_widget.h"
#include "interaction/arrow_orbit_btn.h"
#include "platform/input.h"
#include "platform/tween.h"
#include "platform/ui_tweens.h"

namespace game {

namespace {
using engine::Ref;
}  // namespace

// ---- DragItemRangeArea ----

void DragItemRangeArea::LateUpdate() {
  // With either corner missing the position is left unclamped.
  if (!leftTop || !rightBottom) return;
  engine::Vec3 p = transform().position();
  p.x = DragItem::ClampBy(p.x, leftTop->position().x, rightBottom->position().x);
  // The lower bound of y comes from rightBottom, while that of x comes from leftTop. With corners
  // (-3, 2) and (3, -2), a position of (5, -4) becomes (3, -2).
  p.y = DragItem::ClampBy(p.y, rightBottom->position().y, leftTop->position().y);
  transform().set_position(p);
}

// ---- DragItemRub ----

void DragItemRub::AnimPlay() {
  // One shake is two legs of 0.1 s, so the 0.2 s delay starts the second as the first settles; the
  // sound falls at about 0.1 s and 0.3 s.
  Shake();
  Ref<DragItemRub> self = this;
  MyDelayCall::Run(kSecondShakeDelay, [self] {
    if (self) self->Shake();
  });
}

// The leg back is chained to the end of the leg out, so the two do not pull at once. It ends at
// anchored position (0, 0), not where the picture started, so the picture has to rest there.
void DragItemRub::Shake() {
  if (!displayTran) return;
  Ref<engine::RectTransform> t = displayTran;
  engine::tweens::AnchorPosTo(*t, {20, 20}, kLegTime).OnComplete([t] {
    MyPlaySound::Play(kSound);
    if (t) engine::tweens::AnchorPosTo(*t, {0, 0}, kLegTime);
  });
}

// ---- DragItemSound ----

void DragItemSound::Start() {
  if (Ref<DragItem> item = GetComponent<DragItem>()) {
    Ref<DragItemSound> self = this;
    item->ChildActionStartEvent.AddListener([self] {
      if (self) self->SoundPlay();
    });
  }
}

void DragItemSound::SoundPlay() {
  const float now = static_cast<float>(engine::Time::time());
  // lastSoundTime starts at the lowest float, so the first call plays. The comparison is strict:
  // with an interval of 0.5 and a sound at 2.0, a call at 2.5 is dropped and does not restart the
  // wait.
  if (!(now > lastSoundTime + intervalTime)) return;
  lastSoundTime = now;
  MyPlaySound::Play(soundName);
}

void DragItemSound::SoundStop() {
  MyPlaySound::Stop(soundName);
}

// ---- DragItemClickCtrl ----

void DragItemClickCtrl::OnPointerDown(engine::PointerEventData&) {
  clickStart = true;
  lastClickPos = engine::Input::mousePosition();
  moveDistance = 0;
}

void DragItemClickCtrl::Update() {
  if (!clickStart) return;
  const engine::Vec3 now = engine::Input::mousePosition();
  // Sums the path, not the distance from the press: 6 pixels out and 6 back make 12, which is no
  // click.
  moveDistance += (now - lastClickPos).Length();
  lastClickPos = now;
}

void DragItemClickCtrl::OnPointerUp(engine::PointerEventData&) {
  if (!clickStart) return;
  // Cleared before the event, so listeners already see the press as over.
  clickStart = false;
  if (moveDistance < kClickDistance) clickEvent.Invoke();
}

// ---- DragItemWithArrowBtn ----

void DragItemWithArrowBtn::Start() {
  DragItem::Start();
  MyWidget::FadeWithRay(Ref<engine::Component>(btn.get()), 0, 0);
}

void DragItemWithArrowBtn::DragStart() {
  DragItem::DragStart();
  // Also after a refused pick-up: the chain shows the child the way to go.
  MyWidget::FadeWithRay(Ref<engine::Component>(btn.get()), 1, kFadeTime);
}

void DragItemWithArrowBtn::BackHomeSetting(float duration) {
  DragItem::BackHomeSetting(duration);
  if (btn) MyWidget::FadeWithRay(Ref<engine::Component>(btn.get()), 0, kFadeTime);
}

void DragItemWithArrowBtn::ChangeArrowBtn(const Ref<ArrowOrbitBtn>& btnNew) {
  btn = btnNew;
  // A chain swapped in while the item is not active keeps its current look until the next
  // DragStart.
  if (isActive) MyWidget::FadeWithRay(Ref<engine::Component>(btn.get()), 1, kFadeTime);
}

// ---- Registration ----

static const auto kRegDragItemRangeArea =
    engine::Register<DragItemRangeArea, engine::Behaviour>("DragItemRangeArea")
        .Field("leftTop", &DragItemRangeArea::leftTop)
        .Field("rightBottom", &DragItemRangeArea::rightBottom)
        .Method("Play", &DragItemRangeArea::Play);
static const auto kRegDragItemRub = engine::Register<DragItemRub, engine::Behaviour>("DragItemRub")
                                        .Field("displayTran", &DragItemRub::displayTran)
                                        .Method("AnimPlay", &DragItemRub::AnimPlay);
static const auto kRegDragItemSound =
    engine::Register<DragItemSound, engine::Behaviour>("DragItemSound")
        .Field("soundName", &DragItemSound::soundName)
        .Field("intervalTime", &DragItemSound::intervalTime)
        .Field("lastSoundTime", &DragItemSound::lastSoundTime)
        .Method("SoundPlay", &DragItemSound::SoundPlay)
        .Method("SoundStop", &DragItemSound::SoundStop);
static const auto kRegDragItemClickCtrl =
    engine::Register<DragItemClickCtrl, engine::Behaviour>("DragItemClickCtrl")
        .Field("clickEvent", &DragItemClickCtrl::clickEvent)
        .Field("clickStart", &DragItemClickCtrl::clickStart)
        .Field("lastClickPos", &DragItemClickCtrl::lastClickPos)
        .Field("moveDistance", &DragItemClickCtrl::moveDistance);
static const auto kRegDragItemWithArrowBtn =
    engine::Register<DragItemWithArrowBtn, DragItem>("DragItemWithArrowBtn")
        .Field("btn", &DragItemWithArrowBtn::btn);
static const auto kRegDragItemToTarget =
    engine::Register<DragItemToTarget, engine::Behaviour>("DragItemToTarget")
        .Field("DragItemGO", &DragItemToTarget::DragItemGO)
        .Field("TargetGO", &DragItemToTarget::TargetGO)
        .Field("TargetGOs", &DragItemToTarget::TargetGOs)
        .Field("particlePrefab", &DragItemToTarget::particlePrefab);
static const auto kRegIndex = engine::Register<Index, engine::Behaviour>("Index")
                                  .Field("index", &Index::index)
                                  .Field("isDanGao", &Index::isDanGao);

}  // namespace game
