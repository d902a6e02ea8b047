// Line drawing and cutting: scissors dragged through a chain of points and then slid along it by
// themselves, the stretched line between two transforms, the numbered point of a dotted line,
// the snip of two blades, the endless blade ping-pong, scissors guided by swipe-arrow chains,
// and two halves that swing apart when a cut reaches them.
#pragma once

#include <string>
#include <vector>

#include "core/my_message.h"
#include "interaction/drag_item_anim.h"
#include "platform/canvas.h"
#include "platform/engine.h"
#include "platform/graphics.h"
#include "platform/text.h"
#include "platform/tween.h"
#include "platform/ui_events.h"

namespace game {

class ArrowOrbitBtn;
class DragItem;
class JianDaoCtrl;
class TriggerActivation;
class UIMovePath;

// The child drags the scissors through the points; at the last one a second pair slides from
// the first point to the last, snipping, and the step ends.
class DrawLineAndScissorsGame : public engine::Behaviour {
 public:
  static inline const std::string kNoScissorsLog = "jianDao is null";
  static inline const std::string kTooFewLog = "节点数量太少";
  static inline const std::string kSnipSound = "剪子";
  static constexpr double kSnipInterval = 0.5;

  engine::Ref<engine::Transform> pointParent;
  engine::Ref<DragItem> jianDaoDragItem;
  engine::Ref<engine::Transform> startPos;
  engine::Ref<engine::Transform> endPos;
  engine::Ref<engine::Transform> jianDaoMoveSlot;
  engine::Ref<JianDaoCtrl> jianDaoCtrl;
  float animTime = 2;
  engine::Event<> finEvent;

  void Play();
  void Play(const engine::Ref<DragItem>& item);
  void DragEnd();
  void Finish() { finEvent.Invoke(); }

 protected:
  void Start() override;
};

// One image kept between two transforms every frame while shown: placed at their midpoint,
// turned toward the end and stretched to their distance.
class DrawLineManager : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> image;
  engine::Ref<engine::Transform> startPos;
  engine::Ref<engine::Transform> endPos;
  engine::Ref<engine::Canvas> canvas;
  bool isShowing = false;
  engine::Event<> finEvent;

  void Show();
  void Hide();
  void Finish() { finEvent.Invoke(); }

 protected:
  void Start() override;
  void Update() override;
};

// The numbered point of a dotted line: the reaction the pen triggers on reaching it, which
// advances the line above it and hands the pen back.
class DrawPointAnim : public DragItemAnimLauncher {
 public:
  engine::Ref<engine::GameObject> frameGO;
  engine::Ref<engine::Text> numTxt;

  void SetNum(int value);
  void Show();
  void Hide();
  void ShowGuide() override;
  void HideGuide();
  void AnimPlay(engine::Ref<engine::GameObject> targetGO) override;
  void Play() {}

 protected:
  void Start() override;
};

// The snip of two blades: open, close past the rest, back to rest; once or repeated.
class JianDaoCtrl : public engine::Behaviour {
 public:
  static inline const std::string kSound = "剪子";
  static inline const std::string kLoopKey = "JianDaoCtrlPlay";

  engine::Ref<engine::Transform> item1;
  engine::Ref<engine::Transform> item2;
  engine::Ref<engine::GameObject> prefab;
  engine::Ref<engine::Transform> export_;
  float time = 0.5f;
  engine::Vec3 angle1{0, 0, 14};
  engine::Vec3 angle2{0, 0, -6};

  void AnimPlay() { Anim1Time(); }
  void Anim1Time();
  void AnimLoopPlay();
  void AnimLoopStop();
  void TestAnim1();
  void TestAnim2();

 private:
  // Both blades to a pose (the second mirrored), `then` when the second arrives.
  void Turn(engine::Vec3 angle, double duration, std::function<void()> then);
};

// Two blades swinging open and shut for as long as `isPlay` stays set, or once.
class JianDao : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> jiandao0;
  engine::Ref<engine::GameObject> jiandao1;
  bool isPlay = false;
  float m_time = 0.2f;
  engine::Tween tweener;
  engine::Tween tweener1;
  engine::Event<> finEvent;

  void Play();
  void Play_1();
  void Finish();
  void MyPingPong(engine::Vec3 from, engine::Vec3 to);
  void MyPingPong1(engine::Vec3 from, engine::Vec3 to);
};

// Scissors guided by swipe-arrow chains: for each chain the scissors go to its path's start, the
// chain is shown, and once it is swiped the scissors travel the path snipping.
class JianDaoWithArrowBtn : public engine::Behaviour {
 public:
  static constexpr double kWait = 1;
  static constexpr float kToStartTime = 0.5f;

  engine::Ref<engine::Transform> jianDaoTran;
  engine::Ref<JianDaoCtrl> jianDaoCtrl;
  std::vector<engine::Ref<ArrowOrbitBtn>> btns;
  std::vector<engine::Ref<UIMovePath>> movePaths;
  int index = 0;
  engine::Event<> finEvent;

  void Play();
  void ShowNext();
  void Finish();

 protected:
  void Start() override;
};

// Two halves that swing apart and fade out when the trigger below it fires.
class CutOpen : public engine::Behaviour {
 public:
  static constexpr double kDelay = 1.5;
  static constexpr float kAnimTime = 0.5f;

  engine::Ref<TriggerActivation> triggerActivation;
  engine::Ref<engine::Transform> left;
  engine::Ref<engine::Transform> right;
  MyMessage finishMessage;

  void Play();
  void AnimPlay() { Play(); }

 protected:
  void Start() override;
};

}  // namespace game
