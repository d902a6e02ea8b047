// The selection highlight: one highlight behind the selected button, made on demand from its
// template and moved from button to button with a small sparkle.
#pragma once

#include <string>

#include "platform/engine.h"

namespace game {

class ItemSelectEffectBG : public engine::Behaviour {
 public:
  static inline const std::string kTemplate = "ItemSelectEffectBGPrefab";

  static inline engine::Ref<ItemSelectEffectBG> instance;

  // The current highlight; a fresh copy of the template when there is none. None (logged) when
  // the template is missing.
  static engine::Ref<ItemSelectEffectBG> Instance();

  // Makes the highlight the first child of `parent` at local (0, 0, 0), scale 1, and sparkles
  // 0.1 s later.
  void Show(engine::Transform& parent);
  // Destroys the highlight; the next Instance makes a new one.
  void End();
  void ShowParticle();

 protected:
  void Awake() override;
};

// On a button or any tappable object: a tap (a press, without a button) puts the highlight on
// the object's parent, or on the object itself.
class ItemSelectEffectBtn : public engine::Behaviour {
 public:
  bool ShowOnParent = true;
  void Click();

 protected:
  void Start() override;
};

}  // namespace game
