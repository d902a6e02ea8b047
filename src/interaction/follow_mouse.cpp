/*
 * Runs one drag step from enable to completion, driven by Update. SetEnable starts the drag at
 * once or waits for a press; after that Update follows the pointer or handles its release. Follow
 * moves the tool and now and then calls Check, which leads to ActionStart in distance mode or to
 * InTrigger and OutTrigger in trigger mode. isDraging and inAction gate this loop: one says a drag
 * is on, the other pauses it. Messages sent on the way can destroy the step, so the longer methods
 * test a Ref to it before going on.
 */
#include "interaction/follow_mouse.h"

#include "core/array_tools.h"
#include "core/coordinate_conversion.h"
#include "core/delay_call.h"
#include "core/my_play_sound.h"
#include "core/my_widget.h"
#include "core/object_tools.h"
#include "interaction/drag_item.h"
#include "interaction/pointer_down.h"
#include "interaction/trigger_activation.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/particles.h"
#include "platform/rect_transform.h"
#include "platform/ui_widgets.h"
#include "presentation/guide.h"

namespace game {

namespace {
using engine::Ref;
using engine::Vec2;
using engine::Vec3;

float Now() {
  return static_cast<float>(engine::Time::time());
}

// Compares x and y alone, so a difference in depth never keeps the tool from arriving.
float PlanarDistance(const engine::Transform& a, const engine::Transform& b) {
  return Vec2::Distance(Vec2(a.position()), Vec2(b.position()));
}

float UIWidth(const Ref<engine::GameObject>& go) {
  return MethodExtensionForStage::GetOrAddComponent<engine::RectTransform>(go)->rect().width;
}
}  // namespace

// ---- Set-up and switching ----

void FollowMouse::Init() {
  // A positive distance set beforehand wins. Otherwise the radius is the target's full UI width in
  // world units: a target 200 wide gives 200 * UIDistance2World. With an array, the first entry's
  // width serves for all entries. If no width is found the value stays at or below zero, and the
  // distance test cannot succeed.
  if (targetDistance <= 0) {
    if (targetPosGO)
      targetDistance = UIWidth(targetPosGO) * CoordinateConversion::UIDistance2World;
    else if (!targetPosGOArray.empty() && targetPosGOArray.front())
      targetDistance =
          UIWidth(&targetPosGOArray.front()->gameObject()) * CoordinateConversion::UIDistance2World;
  }
  mCanvas = GetComponentInParent<engine::Canvas>();
  if (!triggerExportPoint) triggerExportPoint = &transform();
}

void FollowMouse::SetEnable(bool value) {
  Ref<engine::GameObject> tool = This();
  if (value) {
    UIInteractiveItem::SetEnable(true);
    lastClickTime = Now();
    if (followStartType == FollowStartType::AutoStart) {
      DragStart();
      Invoke("ShowGuide", kGuideDelay);
    } else {
      Ref<PointerDown> pd = MethodExtensionForStage::GetOrAddComponent<PointerDown>(tool);
      // Enabling twice without a disable between must not leave two listeners, which would start
      // the drag twice per press.
      if (pressListener_) pd->trigger.RemoveListener(pressListener_);
      Ref<FollowMouse> self(this);
      pressListener_ = pd->trigger.AddListener([self] {
        if (self) self->PointerDownStart();
      });
    }
    // An earlier run may have ended in the middle of an action. A leftover inAction would keep
    // Update from following, and a leftover tween would pull the tool off the pointer.
    inAction = false;
    tweener.Kill(false);
    // A CanvasGroup that does not block raycasts gets no pointer events, so the press could not
    // reach the tool without this.
    MethodExtensionForStage::GetOrAddComponent<engine::CanvasGroup>(tool)->set_blocksRaycasts(true);
    if (followStartType == FollowStartType::AutoStart) {
      // Placed through the camera as every later frame places it, so the tool does not first
      // jump to raw screen coordinates.
      PlaceAtPointer();
      MyPlaySound::Play(kStartSound);
    }
    return;
  }
  UIInteractiveItem::SetEnable(false);
  if (pressListener_) {
    if (Ref<PointerDown> pd = tool->GetComponent<PointerDown>())
      pd->trigger.RemoveListener(pressListener_);
    pressListener_ = 0;
  }
  // Always, so that every disable reports the end of a drag, followed or not.
  DragEnd();
  inAction = false;
  StopTriggerSound();
  MethodExtensionForStage::GetOrAddComponent<engine::CanvasGroup>(tool)->set_blocksRaycasts(false);
}

void FollowMouse::PointerDownStart() {
  DragStart();
  MyPlaySound::Play(kStartSound);
  if (targetPosGO) Invoke("ShowGuide", kGuideDelay);
}

void FollowMouse::DragStart() {
  dragStartEvent.Invoke();
  dragStartMsg.SendMessage();
  isDraging = true;
  if (dragEffect) {
    dragEffect->SetActive(true);
    if (Ref<engine::ParticleSystem> ps = dragEffect->GetComponent<engine::ParticleSystem>())
      ps->Play();
  }
}

void FollowMouse::DragEnd() {
  dragEndEvent.Invoke();
  dragEndMsg.SendMessage();
  isDraging = false;
  if (dragEffect) dragEffect->SetActive(false);
}

void FollowMouse::Cancel() {
  cancelMessage.SendMessage();
}

// ---- Following ----

void FollowMouse::Update() {
  const float now = Now();
  // Stands before the drag test, so the reminder also works while a ClickStart tool waits for its
  // press. Follow renews lastClickTime, so only an idle tool shakes: last followed at 10 s, it
  // shakes at 15 s and again at 20 s.
  if (ShakeWhenWait && now >= lastClickTime + kShakeInterval) {
    lastClickTime = now;
    MyWidget::PunchRotation(Ref<engine::Transform>(&This()->transform()));
  }
  if (!isDraging || inAction) return;
  // No button and no touch counts as a release. An AutoStart step thus expects the pointer to be
  // down already when it is enabled; otherwise, unless NotCancel is set, its next Update cancels
  // and disables it.
  if (engine::Input::GetMouseButton(0) || engine::Input::touchCount() > 0)
    Follow();
  else
    Released();
}

void FollowMouse::PlaceAtPointer() {
  engine::Transform& t = This()->transform();
  t.set_position(CoordinateConversion::Screen2World(DragItem::PointerScreenPosition()));
  // The depth that comes out of the screen conversion is dropped, which keeps the tool in its
  // parent's plane.
  const Vec3 local = t.localPosition();
  t.set_localPosition({local.x, local.y, 0});
}

void FollowMouse::Follow() {
  Ref<engine::GameObject> tool = This();
  // A recent release may still have its sorting reset pending; left alone, it would take away the
  // raised sorting in the middle of the new drag.
  MyDelayCall::Kill(kSortingTag);
  if (Ref<engine::Canvas> canvas = tool->GetComponent<engine::Canvas>()) {
    canvas->set_overrideSorting(true);
    canvas->set_sortingOrder(kDragSortingOrder);
  }
  lastClickTime = Now();
  PlaceAtPointer();
  const Vec3 p = tool->transform().position();
  // Measured from the place of the last check, not from the last frame, so slow movement adds up.
  // With checkDistance 20, a tool dragged to 8, 16 and then 24 units away is checked at 24, and
  // counting restarts there.
  if (Vec3::Distance(lastPos, p) > checkDistance * CoordinateConversion::UIDistance2World) {
    lastPos = p;
    Check();
  }
}

void FollowMouse::Check() {
  if (isTriggerCheck) {
    TriggerCheck();
    return;
  }
  const engine::Transform& tool = This()->transform();
  if (!targetPosGOArray.empty()) {
    for (const Ref<engine::Transform>& entry : targetPosGOArray) {
      if (!entry) continue;
      // Written before the test because ActionStart moves the tool to targetPosGO. The first entry
      // in range wins, even if a later one is nearer; after a round without success the field
      // holds the last non-null entry.
      targetPosGO = &entry->gameObject();
      if (PlanarDistance(tool, *entry) < targetDistance) {
        ActionStart();
        return;
      }
    }
    return;
  }
  if (targetPosGO && PlanarDistance(tool, targetPosGO->transform()) < targetDistance) ActionStart();
}

void FollowMouse::Released() {
  Ref<FollowMouse> self(this);
  Ref<engine::GameObject> tool = This();
  // With NotCancel the step stays enabled. A ClickStart tool then needs a new press, while an
  // AutoStart one keeps isDraging and is picked up again as soon as a pointer goes down.
  if (followStartType == FollowStartType::ClickStart) DragEnd();
  if (!NotCancel) {
    Cancel();
    if (!self) return;
    SetEnable(false);
  }
  if (positionResetWhenUntouch && tool) tool->transform().set_localPosition({0, 0, 0});
  MyDelayCall::Run(kSortingResetDelay, kSortingTag, [tool] {
    if (!tool) return;
    if (Ref<engine::Canvas> canvas = tool->GetComponent<engine::Canvas>())
      canvas->set_overrideSorting(false);
  });
}

void FollowMouse::ActionStart() {
  Ref<FollowMouse> self(this);
  // Set before the message goes out. It stops Update from dragging the tool back to the pointer
  // and from treating a lifted finger as a release during the move.
  inAction = true;
  actionMessage.SendMessage();
  // The message may have removed the step from its tool.
  if (!self) return;
  Ref<engine::GameObject> tool = This();
  if (actionOneTimeDestory) {
    MyWidget::FadeImmediate(tool, 0);
    NextStep();
    return;
  }
  if (!targetPosGO) return;
  // The target's position is read once, so a target that moves later is not chased. NextStep comes
  // kMoveTime plus actionWaitTime from here: with a wait of 1 s, after 1.5 s. The handle is kept
  // so that a new enable can stop the move.
  tweener =
      engine::tweens::MoveTo(tool->transform(), targetPosGO->transform().position(), kMoveTime)
          .OnComplete([self] {
            if (self) self->Invoke("NextStep", self->actionWaitTime);
          });
}

// ---- Trigger mode ----

void FollowMouse::TriggerCheck() {
  TriggerCheck(Point ? Point->position() : This()->transform().position());
}

void FollowMouse::TriggerCheck(Vec3 position) {
  engine::log::Info(kCheckLog);
  const Vec2 at(position);
  const bool useMask = targetTriggers.empty() && castLayerMask.value != 0;
  const auto hits = useMask ? engine::Physics2D::LinecastAll(at, at, castLayerMask.value)
                            : engine::Physics2D::LinecastAll(at, at);
  Ref<FollowMouse> self(this);
  bool found = false;
  for (const engine::RaycastHit2D& hit : hits) {
    if (!hit.collider) continue;
    const Ref<TriggerActivation> activation =
        hit.collider->gameObject().GetComponent<TriggerActivation>();
    if (!targetTriggers.empty()) {
      // Works on a copy, because InTrigger runs outside handlers that may change targetTriggers or
      // destroy the step during the loop.
      const std::vector<Ref<engine::Transform>> listed = targetTriggers;
      for (const Ref<engine::Transform>& t : listed) {
        // A listed object without a TriggerActivation has nothing to activate: the hit is
        // passed over as if nothing were there.
        if (!t || t != &hit.collider->transform() || !activation) continue;
        InTrigger(position, activation);
        if (!self) return;
        found = true;
      }
    } else if (activation) {
      InTrigger(position, activation);
      if (!self) return;
      found = true;
    }
    if (found && oneTriggerOneTime) break;
  }
  // Runs after every check without a hit, not only when the tool leaves a target, so
  // OutTriggerMessage can repeat.
  if (!found) OutTrigger();
}

void FollowMouse::InTrigger(Vec3 position, const Ref<TriggerActivation>& triggerActivation) {
  if (!triggerActivation) return;
  Ref<FollowMouse> self(this);
  triggerActivation->Activation(position, &gameObject());
  if (!self) return;
  const float now = Now();
  if (now > lastCreateTime + triggerEffectCreateInterval) {
    engine::log::Info(kEffectLog);
    lastCreateTime = now;
    if (triggerEffectPrefab) {
      engine::Transform* parent = isEffectTop ? &transform().root() : transform().parent();
      Ref<engine::GameObject> effect = engine::Instantiate(*triggerEffectPrefab, parent);
      effect->transform().set_position(triggerExportPoint ? triggerExportPoint->position()
                                                          : transform().position());
      effect->SetActive(true);
      MethodExtensionForStage::GetOrAddComponent<engine::ParticleSystem>(effect)->Play();
      MethodExtensionForStage::GetOrAddComponent<DestroyByTime>(effect)->time = triggerEffectLife;
    }
    StartTriggerSound();
  }
  // The message has its own clock, apart from the effect's. With triggerDurationTime 1 the
  // interval is 0.1 s: after a send at 2.00 s, a hit at 2.05 s still activates its target but
  // sends nothing.
  if (now > lastSendTime + triggerMessageSendInterval()) {
    lastSendTime = now;
    InTriggerMessage.SendMessage();
    if (!self) return;
    if (useTriggerValue) {
      // Ten steps of 0.1f add up to slightly more than 1 in float, so the tenth send from zero
      // passes the test.
      triggerValue += 0.1f;
      if (triggerValue >= 1) {
        NextStep();
        if (!self) return;
      }
    }
  }
  // Must stay below StartTriggerSound: that call cancels pending invokes, and losing ActionEnd
  // would leave inAction set and the tool stuck.
  if (InTriggerWaitTime > 0) {
    inAction = true;
    Invoke("ActionEnd", InTriggerWaitTime);
  }
}

void FollowMouse::OutTrigger() {
  StopTriggerSound();
  OutTriggerMessage.SendMessage();
}

// The cancel drops a stop still waiting from StopTriggerSound, so the sound goes on across short
// gaps between hits. It names no method, so other pending calls of this step, such as ShowGuide,
// go with it.
void FollowMouse::StartTriggerSound() {
  CancelInvoke();
  if (!triggerSound.empty()) MyPlaySound::Play(triggerSound);
}

void FollowMouse::StopTriggerSound() {
  Invoke("StopTriggerSoundInvoke", kStopSoundDelay);
}

void FollowMouse::StopTriggerSoundInvoke() {
  if (!triggerSound.empty()) MyPlaySound::Stop(triggerSound);
}

// ---- Hints and authoring ----

void FollowMouse::ShowGuide() {
  if (!isShowGuide) return;
  GuideRef guide = Guide::Instance();
  if (!guide) return;
  if (isTriggerCheck) {
    std::vector<engine::Transform*> targets;
    for (const Ref<engine::Transform>& t : targetTriggers)
      if (t) targets.push_back(t.get());
    if (engine::Transform* closest = VectorTools::GetClosestTran(This()->transform(), targets))
      guide->CreateAt(closest->position());
  } else if (targetPosGO) {
    guide->CreateAt(targetPosGO->transform().position());
  }
}

// Returns early only when both points exist. If one is missing, the new child replaces both.
void FollowMouse::AddPoint() {
  if (Point && triggerExportPoint) return;
  Ref<engine::RectTransform> point =
      MethodExtensionForTransform::AddChildRect(transform(), "Point");
  point->set_localPosition({0, 0, 0});
  point->set_localScale({1, 1, 1});
  Point = point;
  triggerExportPoint = point;
}

Ref<engine::GameObject> FollowMouse::AddTriggerActivation() {
  Ref<engine::RectTransform> rect =
      MethodExtensionForTransform::AddChildRect(transform(), "TriggerActivation");
  rect->set_anchoredPosition({0, 0});
  rect->set_localScale({1, 1, 1});
  Ref<engine::GameObject> go = &rect->gameObject();
  go->AddComponent<engine::BoxCollider2D>()->size = {TriggerActivation::kDefaultSize,
                                                     TriggerActivation::kDefaultSize};
  go->AddComponent<TriggerActivation>();
  // Gives both modes the new object as target. The list is replaced, not extended, so after a
  // second call only the newest child is listed.
  targetPosGO = go;
  targetTriggers = {rect};
  return go;
}

// ShowGuide, ActionEnd and StopTriggerSoundInvoke are also called by name through Invoke, so a
// rename has to change both strings. The cast on TriggerCheck picks the overload without
// arguments; the bare name would be ambiguous.
static const auto kRegFollowMouse =
    engine::Register<FollowMouse, UIInteractiveItem>("FollowMouse")
        .Field("targetPosGO", &FollowMouse::targetPosGO)
        .Field("targetPosGOArray", &FollowMouse::targetPosGOArray)
        .Field("targetDistance", &FollowMouse::targetDistance)
        .Field("isDraging", &FollowMouse::isDraging)
        .Field("inAction", &FollowMouse::inAction)
        .Field("followStartType", &FollowMouse::followStartType)
        .Field("actionMessage", &FollowMouse::actionMessage)
        .Field("actionWaitTime", &FollowMouse::actionWaitTime)
        .Field("actionOneTimeDestory", &FollowMouse::actionOneTimeDestory)
        .Field("cancelMessage", &FollowMouse::cancelMessage)
        .Field("NotCancel", &FollowMouse::NotCancel)
        .Field("positionResetWhenUntouch", &FollowMouse::positionResetWhenUntouch)
        .Field("oneTriggerOneTime", &FollowMouse::oneTriggerOneTime)
        .Field("isTriggerCheck", &FollowMouse::isTriggerCheck)
        .Field("Point", &FollowMouse::Point)
        .Field("targetTriggers", &FollowMouse::targetTriggers)
        .Field("castLayerMask", &FollowMouse::castLayerMask)
        .Field("InTriggerWaitTime", &FollowMouse::InTriggerWaitTime)
        .Field("InTriggerMessage", &FollowMouse::InTriggerMessage)
        .Field("OutTriggerMessage", &FollowMouse::OutTriggerMessage)
        .Field("useTriggerValue", &FollowMouse::useTriggerValue)
        .Field("triggerDurationTime", &FollowMouse::triggerDurationTime)
        .Field("lastSendTime", &FollowMouse::lastSendTime)
        .Field("triggerValue", &FollowMouse::triggerValue)
        .Field("isEffectTop", &FollowMouse::isEffectTop)
        .Field("triggerEffectPrefab", &FollowMouse::triggerEffectPrefab)
        .Field("triggerExportPoint", &FollowMouse::triggerExportPoint)
        .Field("triggerEffectLife", &FollowMouse::triggerEffectLife)
        .Field("triggerEffectCreateInterval", &FollowMouse::triggerEffectCreateInterval)
        .Field("lastCreateTime", &FollowMouse::lastCreateTime)
        .Field("triggerSound", &FollowMouse::triggerSound)
        .Field("ShakeWhenWait", &FollowMouse::ShakeWhenWait)
        .Field("dragEffect", &FollowMouse::dragEffect)
        .Field("dragStartEvent", &FollowMouse::dragStartEvent)
        .Field("dragEndEvent", &FollowMouse::dragEndEvent)
        .Field("dragStartMsg", &FollowMouse::dragStartMsg)
        .Field("dragEndMsg", &FollowMouse::dragEndMsg)
        .Field("isShowGuide", &FollowMouse::isShowGuide)
        .Field("lastPos", &FollowMouse::lastPos)
        .Field("lastClickTime", &FollowMouse::lastClickTime)
        .Field("checkDistance", &FollowMouse::checkDistance)
        .Field("useParticleGuide", &FollowMouse::useParticleGuide)
        .Method("DragStart", &FollowMouse::DragStart)
        .Method("DragEnd", &FollowMouse::DragEnd)
        .Method("Cancel", &FollowMouse::Cancel)
        .Method("TriggerCheck", static_cast<void (FollowMouse::*)()>(&FollowMouse::TriggerCheck))
        .Method("OutTrigger", &FollowMouse::OutTrigger)
        .Method("ActionStart", &FollowMouse::ActionStart)
        .Method("ActionEnd", &FollowMouse::ActionEnd)
        .Method("StartTriggerSound", &FollowMouse::StartTriggerSound)
        .Method("StopTriggerSound", &FollowMouse::StopTriggerSound)
        .Method("StopTriggerSoundInvoke", &FollowMouse::StopTriggerSoundInvoke)
        .Method("ShowGuide", &FollowMouse::ShowGuide)
        .Method("ChangeSortingTop", &FollowMouse::ChangeSortingTop)
        .Method("ChangeSortingReduction", &FollowMouse::ChangeSortingReduction)
        .Method("AddPoint", &FollowMouse::AddPoint);

}  // namespace game
