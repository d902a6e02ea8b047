/*
 * Runs step-by-step sequences, turns many finished targets into one task end, and sends a map
 * token along lists of points. The sequence steps work in Play or SetEnable and pass control on
 * through NextStep; the timed ones reach it through a named Invoke that switching off cancels. In
 * the collector, StepFinish::Start gives itself to the ItemFinish markers it finds; a trigger
 * later marks one done, which calls FinishCheck, and that schedules Finish. The markers' isFinish
 * flags are the state both sides share.
 */
#include "interaction/step_pieces.h"

#include <algorithm>

#include "core/my_play_sound.h"
#include "core/object_tools.h"
#include "interaction/repeatedly_drag.h"
#include "interaction/trigger_activation.h"
#include "platform/delayed_call.h"
#include "platform/log.h"
#include "platform/physics2d.h"
#include "platform/tween_path.h"

namespace game {

using engine::Ref;

// ---- Sequencer steps ----

void SendMessageOneTime::Play() {
  UIInteractiveItem::Play();
  myMessage.SendMessage();
  NextStep();
}

// triggerGO only decides whether the log line is written. The hand-over happens either way, so a
// null target cannot stall the sequence.
void SendEventOneTime::Play() {
  UIInteractiveItem::Play();
  if (!triggerGO) engine::log::Info(kNoTargetLog);
  NextStep();
}

void DelayOneTime::Play() {
  UIInteractiveItem::Play();
  // The wait is started by name because SetEnable(false) cancels it by that same name.
  Invoke(kNextStep, delayTime);
}

void DelayOneTime::SetEnable(bool value) {
  UIInteractiveItem::SetEnable(value);
  // A wait left over from before a restart must not move the new run on.
  if (!value) CancelInvoke(kNextStep);
}

void DelayOneTime::NextStep() {
  UIInteractiveItem::NextStep();
}

// The relay works on being switched on, not in Play. The old sequence is finished before the new
// one starts, and this step hands over last. A null endItem or startItem is skipped silently; an
// object without a manager is only logged, and the relay still goes on.
void ItemRelay::SetEnable(bool value) {
  UIInteractiveItem::SetEnable(value);
  if (!value) return;
  if (endItem) {
    if (auto manager = endItem->GetComponent<UIInteractiveManager>())
      manager->Finish();
    else
      engine::log::Info(kNoEndLog);
  }
  if (startItem) {
    if (auto manager = startItem->GetComponent<UIInteractiveManager>())
      manager->Play();
    else
      engine::log::Info(kNoStartLog);
  }
  engine::log::Info(kFinishLog);
  NextStep();
}

void PathMove::Init() {
  UIInteractiveItem::Init();
  Ref<engine::GameObject> target = This();
  Ref<engine::TweenPath> path = target ? target->GetComponent<engine::TweenPath>() : nullptr;
  if (!path) {
    engine::log::Error(kNoPathLog + gameObject().name());
    return;
  }
  // A fresh event drops earlier listeners, so a repeated Init does not leave two hand-overs on the
  // path. It also drops listeners that others had added to this path.
  path->onComplete = engine::Event<>();
  Ref<PathMove> self = this;
  path->onComplete.AddListener([self] {
    engine::log::Info(kPathFinishLog);
    if (self) self->NextStep();
  });
  // The resolved value replaces the field, so a later Init keeps it. With no path the method has
  // already returned, and a duration of -1 stays -1.
  if (duration < 0) duration = path->duration;
}

void PathMove::SetEnable(bool value) {
  UIInteractiveItem::SetEnable(value);
  // Switching off does not stop the path itself. Clearing this flag is what makes NextStep ignore
  // a path that ends afterwards.
  waiting_ = value;
  if (!value) {
    CancelInvoke(kNextStep);
    return;
  }
  Ref<engine::GameObject> target = This();
  if (Ref<engine::TweenPath> path = target ? target->GetComponent<engine::TweenPath>() : nullptr)
    path->Restart(true);
  // The timer is the fallback if the path never reports its end. A duration still at -1 for lack
  // of a path is clamped to 0, so the step asks to move on without a wait instead of blocking the
  // sequence.
  Invoke(kNextStep, std::max(0.0f, duration));
}

void PathMove::NextStep() {
  // The path's end and the timer both ask; only the first is passed on.
  if (!waiting_) return;
  waiting_ = false;
  // When the path ends first, its timer is still pending. Left running, it could fire after the
  // step was switched on again and cut that new run short.
  CancelInvoke(kNextStep);
  UIInteractiveItem::NextStep();
}

// ---- The finish collector ----

void ItemFinish::Start() {
  // The trigger is added when the object has none, so a marker needs no TriggerActivation set up
  // beforehand. The position and activating object it passes on are not used.
  Ref<TriggerActivation> trigger = MethodExtensionForStage::GetOrAddComponent<TriggerActivation>(
      Ref<engine::GameObject>(&gameObject()));
  Ref<ItemFinish> self = this;
  trigger->OnTrigger.AddListener([self](engine::Vec3, Ref<engine::GameObject>) {
    if (self) self->Done();
  });
}

void ItemFinish::Done() {
  // Once only: the trigger and its collider go at the end of the frame.
  if (isFinish) return;
  // Set before any event goes out: a listener that triggers this marker again returns at once, and
  // FinishCheck below already counts it as done.
  isFinish = true;
  TriggerEvent.Invoke();
  if (auto trigger = GetComponent<TriggerActivation>()) engine::Destroy(*trigger);
  if (auto collider = GetComponent<engine::Collider2D>()) engine::Destroy(*collider);
  MyMessage::SendMessageOneTime(gameObject(), kShow, "", {});
  if (stepFinish) stepFinish->FinishCheck();
}

// The targets come from whichever repeated-drags step sits on this object, the plain one being
// tried first. Without either step an error is logged and items keeps its previous content; a step
// with no TargetParent ends the setup silently.
void StepFinish::Start() {
  Ref<engine::Transform> targets;
  if (auto step = GetComponent<RepeatedlyDragItemToChange>())
    targets = step->TargetParent;
  else if (auto guided = GetComponent<RepeatedlyDragItemToChange_withGuide>())
    targets = guided->TargetParent;
  else {
    engine::log::Error(kNoStepLog + gameObject().name());
    return;
  }
  if (!targets) return;
  items = targets->GetComponentsInChildren<ItemFinish>();
  // Each marker gets its way back to this collector here, replacing any stepFinish set on it
  // before.
  for (const Ref<ItemFinish>& item : items)
    item->Init(this);
}

// Runs for each finished marker and raises checkEvent every time, also when targets are still
// open. With three markers, the first two calls stop after checkEvent and the third schedules
// Finish.
void StepFinish::FinishCheck() {
  engine::log::Info(kCheckLog);
  checkEvent.Invoke();
  // A null entry counts as not done, so it holds the task open. An empty list counts as complete,
  // because all_of is true for an empty range.
  const bool all = std::all_of(items.begin(), items.end(),
                               [](const Ref<ItemFinish>& i) { return i && i->isFinish; });
  if (!all) return;
  Ref<StepFinish> self = this;
  // The object may be gone when the delay ends, so the reference is tested again before use.
  engine::delayed::Run(kFinishDelay, [self] {
    if (self) self->Finish();
  });
}

void StepFinish::Finish() {
  MyPlaySound::SmallSuccess();
  finishMessage.SendMessage();
  finishEvent.Invoke();
}

// ---- The map token ----

void PathMovementItem::MoveTo(int posIndex) {
  // n packs join n + 1 stops, so with 3 packs the valid stops are 0 to 3. Going from stop 1 to 3
  // uses packs 1 and 2; going from 3 to 1 uses the same packs with their points reversed.
  if (posIndex == currentPathIndex) return;
  const int from = std::min(posIndex, currentPathIndex);
  const int to = std::max(posIndex, currentPathIndex);
  // `to` may equal the pack count, since the last stop has no pack of its own; the loop below ends
  // before `to` and stays in range.
  if (from < 0 || to > static_cast<int>(pathPackArray.size())) {
    engine::log::Error(kBadIndexLog + std::to_string(posIndex));
    return;
  }
  if (!movePath) {
    engine::log::Error(kNoMoverLog + gameObject().name());
    return;
  }
  // Points are gathered in a local list first, so a missing pack returns with the token's index
  // and the mover unchanged.
  std::vector<Ref<engine::Transform>> points;
  for (int i = from; i < to; ++i) {
    const Ref<engine::Transform>& pack = pathPackArray[static_cast<std::size_t>(i)];
    if (!pack) {
      engine::log::Error(kBadIndexLog + std::to_string(i));
      return;
    }
    for (engine::Transform* point : pack->children())
      points.emplace_back(point);
  }
  if (posIndex < currentPathIndex && points.size() >= 2) std::reverse(points.begin(), points.end());
  // The index names the new stop as soon as the move starts, not when the token arrives, so a
  // MoveTo called on the way plans from that stop.
  currentPathIndex = posIndex;
  movePath->posArray = std::move(points);
  movePath->Move();
}

// These constants exist for their initialisers, which register each type during static
// initialisation. The strings are the registered names and do not follow when a C++ member is
// renamed.
static const auto kRegSendMessageOneTime =
    engine::Register<SendMessageOneTime, UIInteractiveItem>("SendMessageOneTime")
        .Field("myMessage", &SendMessageOneTime::myMessage);

static const auto kRegSendEventOneTime =
    engine::Register<SendEventOneTime, UIInteractiveItem>("SendEventOneTime")
        .Field("triggerGO", &SendEventOneTime::triggerGO)
        .Field("eventName", &SendEventOneTime::eventName);

static const auto kRegDelayOneTime =
    engine::Register<DelayOneTime, UIInteractiveItem>("DelayOneTime")
        .Field("delayTime", &DelayOneTime::delayTime);

static const auto kRegItemRelay = engine::Register<ItemRelay, UIInteractiveItem>("ItemRelay")
                                      .Field("endItem", &ItemRelay::endItem)
                                      .Field("startItem", &ItemRelay::startItem);

static const auto kRegPathMove = engine::Register<PathMove, UIInteractiveItem>("PathMove")
                                     .Field("duration", &PathMove::duration);

static const auto kRegItemFinish = engine::Register<ItemFinish, engine::Behaviour>("ItemFinish")
                                       .Field("stepFinish", &ItemFinish::stepFinish)
                                       .Field("isFinish", &ItemFinish::isFinish)
                                       .Field("TriggerEvent", &ItemFinish::TriggerEvent);

static const auto kRegStepFinish = engine::Register<StepFinish, engine::Behaviour>("StepFinish")
                                       .Field("items", &StepFinish::items)
                                       .Field("finishMessage", &StepFinish::finishMessage)
                                       .Field("finishEvent", &StepFinish::finishEvent)
                                       .Field("checkEvent", &StepFinish::checkEvent)
                                       .Method("FinishCheck", &StepFinish::FinishCheck)
                                       .Method("Finish", &StepFinish::Finish);

static const auto kRegPathMovementItem =
    engine::Register<PathMovementItem, engine::Behaviour>("PathMovementItem")
        .Field("currentPathIndex", &PathMovementItem::currentPathIndex)
        .Field("pathPackArray", &PathMovementItem::pathPackArray)
        .Field("movePath", &PathMovementItem::movePath)
        .Field("testPosIndex", &PathMovementItem::testPosIndex)
        .Method("MoveTo", &PathMovementItem::MoveTo)
        .Method("MoveToImmediate", &PathMovementItem::MoveToImmediate)
        .Method("MoveTest", &PathMovementItem::MoveTest);

}  // namespace game
