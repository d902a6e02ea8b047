#include "interaction/pointer_down.h"

#include "platform/log.h"

namespace game {

void PointerDown::OnPointerDown(engine::PointerEventData&) {
  // The event system hands presses to enabled handlers only.
  engine::log::Info("Pointer down " + gameObject().name());
  trigger.Invoke();
}

void PointerDown::Log() {
  engine::log::Info("Pointer down ");
}

static const auto kRegPointerDown = engine::Register<PointerDown, engine::Behaviour>("PointerDown")
                                        .Field("trigger", &PointerDown::trigger)
                                        .Method("Log", &PointerDown::Log);

}  // namespace game
