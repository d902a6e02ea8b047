#include "presentation/buttons.h"

#include "core/object_tools.h"
#include "platform/ui_widgets.h"

namespace game {

void ButtonWithEvent::Awake() {
  engine::Ref<ButtonWithEvent> self = this;
  MethodExtensionForStage::GetOrAddComponent<engine::Button>(*this)->onClick.AddListener([self] {
    if (self) self->clickMsg.SendMessage();
  });
}

static const auto kRegButtonWithEvent =
    engine::Register<ButtonWithEvent, engine::Behaviour>("ButtonWithEvent")
        .Field("clickMsg", &ButtonWithEvent::clickMsg);

}  // namespace game
