// Cutting along drawn lines: the scissors snap into a line's slot and, with the same finger, the
// child drags a handle along the line to its end. A lift of more than a quarter second cancels
// the cut. One controller plays a skeletal animation of the cut-out after each line, the other a
// path animation while the scissors are hidden.
#pragma once

#include <string>
#include <vector>

#include "interaction/drag_item_anim.h"
#include "platform/engine.h"
#include "platform/ui_events.h"

namespace engine {
class SkeletalAnimation;
}

namespace game {

class DragItem;
class UIMovePath;

class HuaXianCaiJianAnim : public DragItemAnimLauncher {
 public:
  static constexpr float kSnapTime = 0.01f;
  static constexpr double kCancelAfter = 0.25;

  engine::Ref<engine::Transform> slot;
  engine::Ref<DragItem> dragItem2;
  engine::Ref<engine::Transform> target;
  float animTime = 1;
  engine::Ref<engine::Transform> line;
  engine::Ref<engine::Transform> displayImg;
  engine::Event<> animEvent;
  float mouseButtonUpTime = 0;
  bool isPlaying = false;

  void AnimPlay(engine::Ref<engine::GameObject> targetGO) override;
  void AnimCancel();
  void AnimFinish();
  void Play() {}

 protected:
  void Start() override;
  void Update() override;
};

class HuaXianCaiJianCtrl : public engine::Behaviour {
 public:
  static inline const std::string kBeyondLog = "HuaXianCaiJianCtrl: no animation name for line ";

  engine::Ref<engine::SkeletalAnimation> anim;
  std::vector<engine::Ref<HuaXianCaiJianAnim>> huaXianCaiJianAnims;
  std::vector<std::string> animNameArray = {"kouzhao_1_1_animation",
                                            "kouzhao_1_2_animation",
                                            "kouzhao_1_3_animation",
                                            "kouzhao_1_4_animation",
                                            "kouzhao_1_5_animation",
                                            "kouzhao_1_6_animation",
                                            ""};
  engine::Ref<DragItem> dragItem;
  engine::Event<> finEvent;

  void Play();
  void Finish();

 protected:
  void Start() override;
};

class HuaXianCaiJianCtrl2 : public engine::Behaviour {
 public:
  static inline const std::string kBeyondLog = "HuaXianCaiJianCtrl2: no path for line ";
  static constexpr double kHideTime = 1;

  std::vector<engine::Ref<HuaXianCaiJianAnim>> huaXianCaiJianAnims;
  std::vector<engine::Ref<UIMovePath>> uIMovePaths;
  engine::Ref<DragItem> dragItem;
  engine::Event<> finEvent;

  void Play();
  void Finish() { finEvent.Invoke(); }

 protected:
  void Awake() override;
  void Start() override;
};

}  // namespace game
