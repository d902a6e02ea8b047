// The tab bar and option buttons of the makeover level. A tab (UIClick) opens its option panel
// and records its use on the level; an option button shows the child of a holder whose name is
// the button's own name, and hides the others. The polish and glitter buttons also choose the
// brush and the colour picture the painters copy from; stickers and gems open the size slider.
#pragma once

#include <string>

#include "platform/engine.h"

namespace game {

class UIJumpAnim;

class UIClick : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> UIGO;
  engine::Ref<engine::GameObject> secondUI;

  void UIClickListener();
  void UIClickCheck(const std::string& name);
  void UIshow(const engine::Ref<engine::GameObject>& go);

 protected:
  void Start() override;
};

// Shared work of the buttons that choose one child of a holder by name.
class ChoiceButton : public engine::Behaviour {
 protected:
  void Start() override;
  virtual void Clicked() = 0;
  // Highlights the button, shows the holder's child named like it and hides the others; the
  // shown child, or none.
  engine::Ref<engine::GameObject> Choose(const engine::Ref<engine::GameObject>& holder);
  // One of the three change effects at the object.
  static void RandomEffect(const engine::GameObject& at);
};

class ZhijiaxingzhuangClick : public ChoiceButton {
 public:
  engine::Ref<engine::GameObject> zhijiaxingzhuang;
  void ZhijiaxingzhuangClickListener();
  void ZhijiaHide(const engine::Ref<engine::GameObject>& zhijiaXingzhuangTemp);
  void ZhiijayanseSelect(const engine::Ref<engine::GameObject>& targetGO);

 protected:
  void Clicked() override { ZhijiaxingzhuangClickListener(); }
};

class ZhijiayanseClick : public ChoiceButton {
 public:
  void YanseClickListener();
  void TuseDrawObj();
  void ZhijiaActiveCheck();

 protected:
  void Clicked() override { YanseClickListener(); }
};

class LiangfenClick : public ChoiceButton {
 public:
  void LiangfenClickListener();
  void TuseDrawObj();
  void ZhijiaActiveCheck();

 protected:
  void Clicked() override { LiangfenClickListener(); }
};

class TiezhiClick : public ChoiceButton {
 public:
  engine::Ref<engine::GameObject> tiezhi;
  void TiezhiClickListener();
  void TiezhiScaleChange();

 protected:
  void Clicked() override { TiezhiClickListener(); }
};

class BaoshiClick : public ChoiceButton {
 public:
  engine::Ref<engine::GameObject> baoshi;
  void BaoshiClickListener();
  void BaoshiScaleChange();

 protected:
  void Clicked() override { BaoshiClickListener(); }
};

class HuawenClick : public ChoiceButton {
 public:
  engine::Ref<engine::GameObject> huawen;
  void HuawenClickListener();

 protected:
  void Clicked() override { HuawenClickListener(); }
};

class WenshenClick : public ChoiceButton {
 public:
  void WenshenClickListener();

 protected:
  void Clicked() override { WenshenClickListener(); }
};

class JiezhiClick : public ChoiceButton {
 public:
  void JiezhiClickListener();

 protected:
  void Clicked() override { JiezhiClickListener(); }
};

// On the size slider of stickers and gems.
class SliderChange : public engine::Behaviour {
 public:
  static inline const std::string kSound = "指甲滑动条";
  void SliderValue(float value);

 protected:
  void Start() override;
};

// On the glitter brush: it jumps once, 0.5 s after each time it is shown.
class LiangfenshuaJump : public engine::Behaviour {
 public:
  engine::Ref<game::UIJumpAnim> UIJumpAnim;

 protected:
  void Awake() override;
  void OnEnable() override;
};

}  // namespace game
