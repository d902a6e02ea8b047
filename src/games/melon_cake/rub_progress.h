// The keep-moving-your-finger control of the melon game: each movement of more than half a world
// unit counts a step, plays a sound and advances the attached visuals; once the steps are
// complete every further drag move fires finishEvent until the owner hides the control. Four
// controls of the batter scene, known by name, also drive that scene's bowls.
#pragma once

#include <string>

#include "platform/engine.h"
#include "platform/event_system.h"
#include "platform/graphics.h"
#include "platform/ui_events.h"

namespace game {

class Piont_Image : public engine::Behaviour,
                    public engine::BeginDragHandler,
                    public engine::DragHandler,
                    public engine::EndDragHandler {
 public:
  static constexpr float kStep = 0.5f;
  static constexpr double kVisualTime = 0.2;
  static constexpr double kHopTime = 0.05;
  static constexpr double kSawHopTime = 0.1;
  static constexpr float kShake = 40;
  static constexpr double kShakeTime = 0.05;
  static constexpr double kShakeReset = 0.1;

  float vector3Y = 0;
  float vector3X = 0;
  bool isOnMouse = false;
  engine::Event<> finishEvent;
  engine::Ref<engine::GameObject> jindutiao;
  int num = 0;
  float maxNum = 20;
  std::string SoundName;
  std::string loopSoundName;
  engine::Ref<engine::GameObject> canvasgroup_go;
  float a_maxnum = 0;
  bool isAnimi = false;
  bool isAnimi2 = false;
  engine::Ref<engine::GameObject> go;
  engine::Ref<engine::Transform> pos0, pos1, pos2, pos3, pos4, pos5;
  int pos_num = 0;
  engine::Ref<engine::Transform> scale_go;
  engine::Ref<engine::Image> fill_go;
  engine::Ref<engine::Image> fill_go2;
  bool isClick = false;
  bool isPlay = false;
  bool isfrist = false;

  void OnBeginDrag(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;
  void OnEndDrag(engine::PointerEventData& e) override;

 protected:
  void Start() override;

 private:
  float progress() const { return a_maxnum * static_cast<float>(num); }
  void Visuals(float p);
  void SixPointHop();
  void SawingHop(float p);
  void BatterVisuals(float p);
};

}  // namespace game
