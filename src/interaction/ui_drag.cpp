/*
 * Moves UI objects with the pointer and reacts to where they are. One shared helper puts an object
 * at the pointer's world position, called either from the engine's drag callbacks or from a
 * per-frame poll of mouse button 0. UIDragFSM probes the colliders at a point and activates a
 * TriggerActivation found there. DragOneTime instead measures the distance to its target while the
 * UIDragFSM on its item reports a drag, then slides the item home and advances the sequence. Start
 * and Init come before the first drag, because they cache the parent, canvas, home position and
 * distance used later.
 */
#include "interaction/ui_drag.h"

#include "core/coordinate_conversion.h"
#include "core/object_tools.h"
#include "interaction/drag_item.h"
#include "interaction/pointer_down.h"
#include "interaction/trigger_activation.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/ui_raycast.h"

namespace game {

namespace {
using engine::Ref;
using engine::Vec2;
using engine::Vec3;

void FollowPointer(engine::Transform& t) {
  t.set_position(CoordinateConversion::Screen2World(DragItem::PointerScreenPosition()));
}
}  // namespace

// ---- UIDragFSM ----

void UIDragFSM::Start() {
  // Remembered before a drag begins: OnBeginDrag moves the object under the canvas, and OnEndDrag
  // needs the old parent to put it back.
  if (TopLayerWhenDrag) {
    if (engine::Transform* parent = transform().parent()) {
      parentTran = dynamic_cast<engine::RectTransform*>(parent);
      parentCanvas = parent->gameObject().GetComponentInParent<engine::Canvas>();
    }
  }
  if (!mainGO) mainGO = &gameObject();
  // Without UseStartPos, defaultPos keeps its configured value, and a reset goes there instead.
  if (UseStartPos)
    if (Ref<engine::RectTransform> rt = GetComponent<engine::RectTransform>())
      defaultPos = {rt->anchoredPosition().x, rt->anchoredPosition().y, 0};
}

void UIDragFSM::Update() {
  // Repeats every frame of a drag, so a hover check does not depend on OnDrag being called again.
  if (isTriggerWithHover && isDraging) TriggerCheck();
  if (!followMouse) return;
  // Tests the held state, not the release edge: if FollowMouseStart is called with the button
  // already up, the next Update stops following without moving the object.
  if (!engine::Input::GetMouseButton(0)) {
    followMouse = false;
    return;
  }
  FollowPointer(transform());
  TriggerCheck();
}

void UIDragFSM::OnBeginDrag(engine::PointerEventData&) {
  if (TopLayerWhenDrag && parentCanvas) transform().SetParent(&parentCanvas->transform(), true);
}

void UIDragFSM::OnDrag(engine::PointerEventData&) {
  isDraging = true;
  FollowPointer(transform());
  if (isTriggerWithDraging) TriggerCheck();
}

void UIDragFSM::OnEndDrag(engine::PointerEventData&) {
  isDraging = false;
  // Taken first, since the reset below changes the position. Unlike the checks made during the
  // drag, the one at the end ignores Point.
  const Vec3 released = transform().position();
  if (TopLayerWhenDrag && parentTran) transform().SetParent(parentTran.get(), true);
  // An anchored position is relative to the parent, so the reset has to follow the return to the
  // old parent.
  if (ResetPosWhenDragEnd)
    if (Ref<engine::RectTransform> rt = GetComponent<engine::RectTransform>())
      rt->set_anchoredPosition({defaultPos.x, defaultPos.y});
  // The target under the finger, not under the home the object jumped back to.
  if (isTriggerWithDragEnd) TriggerCheck(released);
}

void UIDragFSM::TriggerCheck() {
  TriggerCheck(Point ? Point->position() : transform().position());
}

void UIDragFSM::TriggerCheck(Vec3 position) {
  // The line starts and ends at the same point, so the cast reports the colliders covering that
  // point. Depth is dropped.
  const Vec2 at(position);
  // A mask of 0 passed on would select no layer, so an empty mask takes the overload without one.
  const auto hits = castLayerMask.value != 0
                        ? engine::Physics2D::LinecastAll(at, at, castLayerMask.value)
                        : engine::Physics2D::LinecastAll(at, at);
  for (const engine::RaycastHit2D& hit : hits) {
    if (!hit.collider) continue;
    // Colliders without a TriggerActivation are passed over, so they do not hide a target behind
    // them. The return limits a check to one activation.
    if (Ref<TriggerActivation> activation =
            hit.collider->gameObject().GetComponent<TriggerActivation>()) {
      activation->Activation(position, mainGO);
      return;
    }
  }
}

// ---- UIDragAbility ----

void UIDragAbility::Start() {
  Ref<UIDragAbility> self(this);
  MethodExtensionForStage::GetOrAddComponent<PointerDown>(*this)->trigger.AddListener([self] {
    if (self) self->Touch();
  });
  canvas = MethodExtensionForStage::GetOrAddComponent<engine::Canvas>(*this);
  MethodExtensionForStage::GetOrAddComponent<engine::GraphicRaycaster>(*this);
}

void UIDragAbility::Touch() {
  if (!isEnable) return;
  m_isDraging = true;
  DragStart();
}

void UIDragAbility::DragStart() {
  if (!canvas) return;
  // DragEnd clears only the override; the order itself stays at 2.
  canvas->set_overrideSorting(true);
  canvas->set_sortingOrder(kDragSortingOrder);
}

void UIDragAbility::DragEnd() {
  if (canvas) canvas->set_overrideSorting(false);
}

void UIDragAbility::SetEnable(bool value) {
  isEnable = value;
  if (value) return;
  // Without this, Update would go on moving the object until the button is released.
  m_isDraging = false;
  DragEnd();
}

void UIDragAbility::Update() {
  if (!m_isDraging) return;
  if (engine::Input::GetMouseButtonUp(0)) {
    m_isDraging = false;
    DragEnd();
    return;
  }
  engine::Transform& t = transform();
  FollowPointer(t);
  // The pointer's world position may carry a depth of its own; local z 0 keeps the object in its
  // parent's plane.
  const Vec3 local = t.localPosition();
  t.set_localPosition({local.x, local.y, 0});
}

// ---- DragOneTime ----

void DragOneTime::Init() {
  Ref<engine::GameObject> item = This();
  // A drag component already on the item keeps its own settings. One added here returns to its
  // start position when the item is dropped short of the target.
  dragFSM = item->GetComponent<UIDragFSM>();
  if (!dragFSM) {
    dragFSM = item->AddComponent<UIDragFSM>();
    dragFSM->ResetPosWhenDragEnd = true;
    dragFSM->UseStartPos = true;
  }
  if (!targetPosGO) {
    engine::log::Error(kNoTargetLog);
    return;
  }
  // The width is in UI units and the test compares world distances.
  if (targetDistance <= 0)
    targetDistance = MethodExtensionForStage::GetOrAddComponent<engine::RectTransform>(targetPosGO)
                         ->rect()
                         .width *
                     CoordinateConversion::UIDistance2World;
}

void DragOneTime::SetEnable(bool value) {
  // The base switches this component and the line below switches the drag component, so the item
  // can be dragged only while its step is on.
  UIInteractiveItem::SetEnable(value);
  Ref<engine::GameObject> item = This();
  MethodExtensionForStage::GetOrAddComponent<UIDragFSM>(item)->set_enabled(value);
  if (!value) return;
  // A replayed sequence can use the step again.
  CanUsed = true;
  // A slide left from an earlier run would call NextStep during the replay, so it is killed
  // without completing. The item then grows from scale 0 to 1 in 0.5 s.
  tweener.Kill(false);
  item->transform().set_localScale({0, 0, 0});
  tweener = engine::tweens::ScaleTo(item->transform(), 1.0f, kTweenTime);
}

void DragOneTime::Update() {
  // An item that merely rests near the target does not count; it has to be dragged there.
  if (!CanUsed || !dragFSM || !dragFSM->isDraging || !targetPosGO) return;
  // Depth is ignored. With a targetDistance of 5, an offset of (3, 4) gives d = 5 and is still
  // outside, as the test below is strict.
  const float d = Vec2::Distance(Vec2(This()->transform().position()),
                                 Vec2(targetPosGO->transform().position()));
  engine::log::Info(std::to_string(d));
  if (d < targetDistance) InArea();
}

void DragOneTime::InArea() {
  CanUsed = false;
  engine::log::Info(kInAreaLog);
  // From here the pointer no longer pulls the item off its slide, and releasing the button does
  // not send it home, since a switched-off handler gets no OnEndDrag.
  if (dragFSM) dragFSM->set_enabled(false);
  if (!targetPosGO) return;
  Ref<DragOneTime> self(this);
  // The sequence advances only when the slide has ended. The tween is kept so that SetEnable(true)
  // can kill it.
  tweener =
      engine::tweens::MoveTo(This()->transform(), targetPosGO->transform().position(), kTweenTime)
          .OnComplete([self] {
            if (self) self->NextStep();
          });
}

// ---- DragToTrigger ----

void DragToTrigger::Update() {
  if (isDraging) TriggerCheck();
}

void DragToTrigger::TriggerCheck() {
  TriggerCheck(Point ? Point->position() : transform().position());
}

// ---- Registration ----

static const auto kRegUIDragFSM =
    engine::Register<UIDragFSM, engine::Behaviour>("UIDragFSM")
        .Field("isDraging", &UIDragFSM::isDraging)
        .Field("isTriggerWithDraging", &UIDragFSM::isTriggerWithDraging)
        .Field("isTriggerWithDragEnd", &UIDragFSM::isTriggerWithDragEnd)
        .Field("isTriggerWithHover", &UIDragFSM::isTriggerWithHover)
        .Field("Point", &UIDragFSM::Point)
        .Field("mainGO", &UIDragFSM::mainGO)
        .Field("TopLayerWhenDrag", &UIDragFSM::TopLayerWhenDrag)
        .Field("parentTran", &UIDragFSM::parentTran)
        .Field("parentCanvas", &UIDragFSM::parentCanvas)
        .Field("ResetPosWhenDragEnd", &UIDragFSM::ResetPosWhenDragEnd)
        .Field("UseStartPos", &UIDragFSM::UseStartPos)
        .Field("defaultPos", &UIDragFSM::defaultPos)
        .Field("followMouse", &UIDragFSM::followMouse)
        .Field("castLayerMask", &UIDragFSM::castLayerMask)
        .Method("FollowMouseStart", &UIDragFSM::FollowMouseStart)
        .Method("FollowMouseEnd", &UIDragFSM::FollowMouseEnd)
        .Method("TriggerCheck", static_cast<void (UIDragFSM::*)()>(&UIDragFSM::TriggerCheck))
        .Method("SendEvent", &UIDragFSM::SendEvent);

// The names are plain strings: renaming a member does not rename what is registered.
static const auto kRegUIDragAbility =
    engine::Register<UIDragAbility, engine::Behaviour>("UIDragAbility")
        .Field("m_isDraging", &UIDragAbility::m_isDraging)
        .Field("canvas", &UIDragAbility::canvas)
        .Field("isEnable", &UIDragAbility::isEnable)
        .Method("Touch", &UIDragAbility::Touch)
        .Method("DragStart", &UIDragAbility::DragStart)
        .Method("DragEnd", &UIDragAbility::DragEnd)
        .Method("SetEnable", &UIDragAbility::SetEnable);

static const auto kRegDragOneTime = engine::Register<DragOneTime, UIInteractiveItem>("DragOneTime")
                                        .Field("targetPosGO", &DragOneTime::targetPosGO)
                                        .Field("targetDistance", &DragOneTime::targetDistance)
                                        .Field("dragFSM", &DragOneTime::dragFSM)
                                        .Field("CanUsed", &DragOneTime::CanUsed)
                                        .Method("InArea", &DragOneTime::InArea);

// TriggerCheck is overloaded, so the cast picks the version without arguments.
static const auto kRegDragToTrigger =
    engine::Register<DragToTrigger, engine::Behaviour>("DragToTrigger")
        .Field("Point", &DragToTrigger::Point)
        .Field("isDraging", &DragToTrigger::isDraging)
        .Field("castLayerMask", &DragToTrigger::castLayerMask)
        .Method("TriggerCheck",
                static_cast<void (DragToTrigger::*)()>(&DragToTrigger::TriggerCheck));

}  // namespace game
