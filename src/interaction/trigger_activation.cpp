/*
 * Lets a tool find 2D targets under a point and lets targets announce that they were activated.
 * MyTriggerCheck::InitWithGO prepares the listed targets with a collider and a TriggerActivation,
 * and Check then casts at the tool's point and reports entering or leaving through its own events.
 * Activating what was found is left to the listeners, who call Activation, which raises OnTrigger.
 * The check remembers its last cast position and whether it was inside, so it must be kept between
 * calls.
 */
#include "interaction/trigger_activation.h"

#include <algorithm>

#include "core/object_tools.h"
#include "platform/graphics.h"
#include "platform/log.h"
#include "platform/rect_transform.h"
#include "platform/texture.h"

namespace game {

using engine::Ref;
using engine::Vec2;
using engine::Vec3;

// ---- TriggerActivation ----

void TriggerActivation::Activation(Ref<engine::GameObject> go) {
  // Callers without a position pass the zero vector on to OnTrigger.
  Activation(Vec3{}, std::move(go));
}

void TriggerActivation::Activation(Vec3 pos, Ref<engine::GameObject> go) {
  // A one-time target is shut down before the event goes out, so listeners already see the
  // component switched off.
  if (oneTime) {
    set_enabled(false);
    if (auto collider = GetComponent<engine::Collider2D>()) engine::Destroy(*collider);
  }
  engine::log::Info(kLog);
  OnTrigger.Invoke(pos, go);
}

void TriggerActivation::EditorInit() {
  // An existing box is left as it is, so a size set by hand survives.
  if (GetComponent<engine::BoxCollider2D>()) return;
  Vec2 size{kDefaultSize, kDefaultSize};
  if (auto image = GetComponent<engine::Image>())
    if (const auto& sprite = image->sprite(); sprite && sprite->texture())
      size = {static_cast<float>(sprite->texture()->width()),
              static_cast<float>(sprite->texture()->height())};
  gameObject().AddComponent<engine::BoxCollider2D>()->size = size;
}

// ---- TriggerEnter2D ----

void TriggerEnter2D::OnTriggerEnter2D(engine::Collider2D&) {
  // No filter is applied: whichever collider enters raises the event, and listeners are not told
  // which it was.
  engine::log::Info(kLog);
  trigger.Invoke();
}

// ---- MyTriggerCheck ----

void MyTriggerCheck::InitWithGO(const Ref<engine::GameObject>& parent) {
  if (!checkPoint && parent) checkPoint = &parent->transform();
  for (const auto& target : targetTriggers) {
    // Empty slots in the list are skipped. Unlike EditorInit, this overwrites the size of a box
    // that already exists, and takes it from the layout rectangle, not from the texture.
    if (!target) continue;
    MethodExtensionForStage::GetOrAddComponent<TriggerActivation>(target);
    auto box = MethodExtensionForStage::GetOrAddComponent<engine::BoxCollider2D>(target);
    Vec2 size{TriggerActivation::kDefaultSize, TriggerActivation::kDefaultSize};
    if (target->GetComponent<engine::Image>())
      if (auto rt = target->GetComponent<engine::RectTransform>())
        size = {rt->rect().width, rt->rect().height};
    box->size = size;
  }
}

void MyTriggerCheck::Check() {
  if (!checkPoint) {
    engine::log::Error("MyTriggerCheck: no check point; call InitWithGO first");
    return;
  }
  const Vec3 p = checkPoint->position();
  // lastPos moves only when a cast is made, so small steps add up. With 0.2 as the limit, a step
  // of 0.15 is skipped, and a second one in the same direction makes 0.3 and casts.
  if (Vec3::Distance(lastPos, p) <= DetectionErrorValue) return;
  lastPos = p;

  const Vec2 at{p.x, p.y};
  // Listed targets take precedence over the mask; a mask of 0 means no mask was chosen, not that
  // nothing may be hit.
  const bool useMask = targetTriggers.empty() && castLayerMask.value != 0;
  const auto hits = useMask ? engine::Physics2D::LinecastAll(at, at, castLayerMask.value)
                            : engine::Physics2D::LinecastAll(at, at);
  // Colliders that do not qualify are passed over, so one lying on top does not hide a target
  // below it. The first match in the order of the hits ends the search.
  for (const auto& hit : hits) {
    if (!hit.collider) continue;
    engine::GameObject& go = hit.collider->gameObject();
    const bool taken =
        targetTriggers.empty()
            ? static_cast<bool>(go.GetComponent<TriggerActivation>())
            : std::any_of(targetTriggers.begin(), targetTriggers.end(),
                          [&](const Ref<engine::GameObject>& t) { return t.get() == &go; });
    if (taken) {
      InTriggerActionInvoke(p, &go);
      return;
    }
  }
  OutTriggerActionInvoke();
}

void MyTriggerCheck::InTriggerActionInvoke(Vec3 position, Ref<engine::GameObject> collisionGO) {
  // There is no test of the old state here: the event repeats with each cast that finds a target,
  // while leaving is reported once.
  isInTrigger = true;
  InTriggerEvent.Invoke(position, collisionGO);
}

void MyTriggerCheck::OutTriggerActionInvoke() {
  if (!isInTrigger) return;
  isInTrigger = false;
  OutTriggerEvent.Invoke();
}

// Activation has two overloads, so the cast picks the one taking just an object; without it the
// member's address would be ambiguous.
static const auto kRegTriggerActivation =
    engine::Register<TriggerActivation, engine::Behaviour>("TriggerActivation")
        .Field("oneTime", &TriggerActivation::oneTime)
        .Field("OnTrigger", &TriggerActivation::OnTrigger)
        .Method("Activation", static_cast<void (TriggerActivation::*)(Ref<engine::GameObject>)>(
                                  &TriggerActivation::Activation))
        .Method("EditorInit", &TriggerActivation::EditorInit);

static const auto kRegTriggerEnter2D =
    engine::Register<TriggerEnter2D, engine::Behaviour>("TriggerEnter2D")
        .Field("trigger", &TriggerEnter2D::trigger)
        .Method("Play", &TriggerEnter2D::Play)
        .Method("Finish", &TriggerEnter2D::Finish);

// Registered without a base class, because this is a plain object held as a field and not a
// component.
static const auto kRegMyTriggerCheck =
    engine::Register<MyTriggerCheck>("MyTriggerCheck")
        .Field("isInTrigger", &MyTriggerCheck::isInTrigger)
        .Field("targetTriggers", &MyTriggerCheck::targetTriggers)
        .Field("castLayerMask", &MyTriggerCheck::castLayerMask)
        .Field("checkPoint", &MyTriggerCheck::checkPoint)
        .Field("InTriggerEvent", &MyTriggerCheck::InTriggerEvent)
        .Field("OutTriggerEvent", &MyTriggerCheck::OutTriggerEvent)
        .Field("lastPos", &MyTriggerCheck::lastPos)
        .Field("DetectionErrorValue", &MyTriggerCheck::DetectionErrorValue);

}  // namespace game
