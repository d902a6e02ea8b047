// TEMPORARY: minimal stand-ins for the shared helpers that are being built on another branch;
// removed when they land.
#pragma once

#include <string>

#include "core/my_play_sound.h"
#include "core/object_tools.h"
#include "platform/canvas.h"
#include "platform/sound.h"
#include "platform/tween.h"
#include "platform/ui_tweens.h"
#include "platform/ui_widgets.h"

namespace game {

class MyWidget {
 public:
  // A missing canvas is added here, so callers need no setup. The override has to be on for the
  // order of 88 to count apart from the canvas above.
  static void ToTop(engine::Transform& t) {
    auto c = MethodExtensionForStage::GetOrAddComponent<engine::Canvas>(t.gameObject());
    c->set_overrideSorting(true);
    c->set_sortingOrder(88);
  }
  // Leaves the canvas on the object and only gives up its own sorting, so a later ToTop reuses it;
  // the second argument is ignored.
  static void ToNormal(engine::Transform& t, bool = false) {
    auto c = MethodExtensionForStage::GetOrAddComponent<engine::Canvas>(t.gameObject());
    c->set_overrideSorting(false);
    c->set_sortingOrder(0);
  }
  static engine::Tween Fade(engine::Transform& t, float value = 0, float duration = 0.5f) {
    auto g = MethodExtensionForStage::GetOrAddComponent<engine::CanvasGroup>(t.gameObject());
    // Ends a tween still running on the group first, so that two fades don't write its alpha at
    // the same time.
    engine::tweens::Kill(*g, true);
    return engine::tweens::FadeTo(*g, value, duration);
  }
  static void FadeImmediate(engine::Transform& t, float value = 0) {
    MethodExtensionForStage::GetOrAddComponent<engine::CanvasGroup>(t.gameObject())
        ->set_alpha(value);
  }
};

class CoordinateConversion {
 public:
  static constexpr float UIDistance2World = 0.01f;
};

}  // namespace game
