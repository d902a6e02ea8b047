// Small touch pieces that scenes attach to pictures and tools.
#pragma once

#include "platform/engine.h"

namespace game {

class ViewItemDisplay;

// The view part of a mixer: shows and hides the stirring-stick view for the mixer control.
class BlenderAnim : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> UnRotateSlot;
  engine::Ref<ViewItemDisplay> jiaoBanBangView;

  // Nothing without a stick view.
  void Show();
  void Hide();
};

}  // namespace game
