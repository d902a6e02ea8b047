// Repeated drags to change: the child drags a set of tools, as often as needed, over a set of
// targets until every target has changed. The step only opens and closes the stage (tools made
// touchable and their sequences started, target colliders switched on, the panel shown, hint
// glows and arrows); when a target is done and when the whole step is done is decided by the
// StepFinish beside it and the ItemFinish markers of its targets.
#pragma once

#include <string>
#include <vector>

#include "core/my_message.h"
#include "interaction/ui_interactive.h"
#include "interaction/universal_game.h"
#include "platform/engine.h"
#include "platform/ui_events.h"

namespace game {

class FollowMouse;
class StepFinish;

// Texts and times shared by the two step classes.
struct RepeatedlyDragText {
  static inline const std::string kAnimPlay = "AnimPlay";
  static inline const std::string kAnimStop = "AnimStop";
  static inline const std::string kNoStepFinishLog =
      "no StepFinish beside the repeated-drags step on ";
  static constexpr double kGuideDelay = 0.5;
  static constexpr double kHideDelay = 1;
};

// All tools at once.
class RepeatedlyDragItemToChange : public UniversalGame {
 public:
  engine::Ref<engine::Transform> DragItemParent;
  engine::Ref<engine::Transform> TargetParent;
  engine::Ref<engine::GameObject> particlePrefab;
  bool closeWhenFinish = true;
  bool unRayWhenFinish = false;
  bool disableDrag = false;
  bool disableTarget = false;
  bool useAnim = false;
  bool GuideWhen = false;
  bool isAnimPlaying = false;

  // The finish event and message are those of the StepFinish beside the step.
  engine::Event<>& GetFinEvent() override;
  void SetFinEvent(engine::Event<> value) override;
  MyMessage finMsg() const;
  void set_finMsg(MyMessage value);

  void Play() override;
  void Finish();
  void AnimPlay();
  void ItemAnimPlay(engine::Transform& item);
  void AnimStop();
  void ItemAnimStop(engine::Transform& item);
  void ShowGuide();
  void HideSelf();
  void UnRaySelf();

 protected:
  void Start() override;
};

// Optionally one tool after another, from a tool list fixed at start.
class RepeatedlyDragItemToChange_withGuide : public UniversalGame {
 public:
  engine::Ref<engine::Transform> DragItemParent;
  std::vector<engine::Ref<UIInteractiveManager>> dragManagers;
  engine::Ref<engine::Transform> TargetParent;
  engine::Ref<engine::Transform> GuideParent;
  engine::Ref<engine::GameObject> particlePrefab;
  bool closeWhenFinish = true;
  bool unRayWhenFinish = false;
  bool isDragItemPlayInOrder = false;
  bool disableDrag = false;
  bool disableTarget = false;
  bool useAnim = false;
  bool GuideWhen = false;
  int dragItemIndex = 0;
  bool isAnimPlaying = false;

  // The finish event and message are those of the StepFinish beside the step.
  engine::Event<>& GetFinEvent() override;
  void SetFinEvent(engine::Event<> value) override;
  MyMessage finMsg() const;
  void set_finMsg(MyMessage value);

  void Play() override;
  void Finish();
  void AnimPlay();
  void ItemAnimPlay(engine::Transform& item);
  void AnimStop();
  void ItemAnimStop(engine::Transform& item);
  void ShowGuide();
  void HideSelf();
  void UnRaySelf();
  // In-order stages: releases the next tool.
  void PlayNext();

 protected:
  void Start() override;
};

// On a tool: glows while the tool waits to be picked up, from the step's start, stops when the
// tool is picked up and glows again each time it is put down.
class RepeatedlyDragItem : public engine::Behaviour {
 public:
  static inline const std::string kAnimPlayLog = "AnimPlay";
  static inline const std::string kAnimStopLog = "AnimStop";
  bool isFinish = false;
  MyMessage actionMessage;

  void AnimPlay();
  void AnimStop();
  void Play() {}

 protected:
  void Start() override;

 private:
  engine::Ref<FollowMouse> follow_;
  engine::ListenerId dragEndListener_ = 0;
};

}  // namespace game
