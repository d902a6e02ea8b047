// A colouring step with a paint bucket: pick a colour, then every part of the picture under the
// finger switches to its version in that colour while a paint cursor follows. A hint points the
// way until the first part is coloured; a done button ends the step.
#pragma once

#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/ui_events.h"
#include "platform/ui_widgets.h"

namespace game {

class YouQiTongGame : public engine::Behaviour {
 public:
  static inline const std::string kGuideKey = "Guide";
  static constexpr double kGuideInterval = 2;
  static constexpr float kBrushRadius = 0.1f;

  int colorIndex = -1;
  std::vector<engine::Ref<engine::Transform>> ColorSelectBtns;
  engine::Ref<engine::Transform> dragItem;
  engine::Ref<engine::Button> finBtn;
  // Class-wide: the first colouring since a game started tells every game.
  static inline int changeColorCount = 0;
  static inline engine::Event<> changeColorEvent;
  engine::Ref<engine::Transform> tiShiPos1;
  engine::Ref<engine::Transform> tiShiPos2;
  bool GuideIsOver = false;
  bool colorSelected = false;
  bool isPlaying = false;
  engine::Event<> finEvent;

  void Play();
  void SelectColor(int index);
  void ff();
  void Finish();
  static void ChangeColor();

  // The held frame's work: every part under the finger takes the colour; the cursor follows.
  void PaintAt(engine::Vec3 screen);

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::ListenerId colorListener_ = 0;
};

class YouQiItem : public engine::Behaviour {
 public:
  static inline const std::string kSound = "ok";

  std::vector<engine::Ref<engine::Transform>> colorTrans;
  engine::Event<> finEvent;

  void ChangeColor(int colorIndex);
  void Finish() { finEvent.Invoke(); }

 protected:
  void Start() override;
};

}  // namespace game
