// Wire connecting: each plug hangs on its socket by a coloured wire; the child carries every
// plug to the terminal of the same name, with a buzz while one is held. A right terminal takes
// the plug in and shows its connected look; a wrong one sounds an error and sends the plug home.
// All plugs connected is a big success.
#pragma once

#include <string>
#include <vector>

#include "interaction/drag_item_anim.h"
#include "platform/engine.h"
#include "platform/math.h"
#include "platform/ui_events.h"

namespace game {

class DragItem;
class DrawLineManager;

class DianXianGame : public engine::Behaviour {
 public:
  static inline const std::string kGuideKey = "DianXianGuideStart";
  static inline const std::string kSoundKey = "DianXianDragSound";
  static constexpr double kGuideDelay = 1;
  static constexpr double kSoundInterval = 0.5;
  static constexpr double kHideDelay = 1.2;

  std::vector<engine::Ref<DragItem>> dragItems;
  std::vector<engine::Ref<engine::Transform>> jieXianZhuArray;
  std::vector<engine::Color> colors;
  std::vector<engine::Ref<engine::Transform>> beforeDianXianArray;
  std::vector<engine::Ref<engine::Transform>> afterDianXianArray;
  engine::Ref<DrawLineManager> drawLineManager;
  engine::Ref<engine::Transform> guidePos1;
  engine::Ref<engine::Transform> guidePos2;
  std::string dragSoundName = "电流";
  int score = 0;
  engine::Event<> finEvent;

  void Init();
  void Play();
  void ShowLine(const engine::Ref<engine::Transform>& dragItemTran, int index);
  void GuideStart();
  void GuideEnd();
  void DragStartAction() { SoundStart(); }
  void SoundStart();
  void DragEndAction() { SoundEnd(); }
  void SoundEnd();
  void DragItemEnd();
  void Finish();

 protected:
  void Start() override { Init(); }
};

// The reaction on a terminal: a plug of its own name is connected, any other sent back.
class JieXianZhuAnim : public DragItemAnimLauncher {
 public:
  static inline const std::string kWrongSound = "错误音";
  static constexpr float kFadeTime = 0.5f;
  engine::Ref<engine::Transform> beforeXian;
  engine::Ref<engine::Transform> afterXian;
  engine::Ref<DrawLineManager> dragLine;
  void AnimPlay(engine::Ref<engine::GameObject> targetGO) override;
  void Play() {}

 protected:
  void Start() override;
};

}  // namespace game
