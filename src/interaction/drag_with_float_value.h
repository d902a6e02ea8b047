// Value drags: repeated work with a dragged tool (scrubbing, spraying, wiping) counted in tenths
// from 0 to 1 on the scene's shared progress bar. Each FloatValueAdd is one unit of work; at 1
// the step ends with a small success and moves the tool's sequencer on twice, then reports.
// Calls after the end are ignored.
#pragma once

#include <string>
#include <vector>

#include "core/my_message.h"
#include "platform/engine.h"
#include "platform/ui_events.h"

namespace game {

class ViewItemDisplay;

// One picture faded in or out with the value.
class DragWithFloatValue : public engine::Behaviour {
 public:
  static constexpr float kStep = 0.1f;
  static constexpr float kBarTime = 0.2f;
  static constexpr float kFadeTime = 0.1f;
  static constexpr double kEffectDelay = 0.5;
  static constexpr double kAdvanceDelay = 1;

  // Carries the sequencer of the tool's steps.
  engine::Ref<engine::Transform> UI;
  engine::Ref<engine::Transform> targetItem;
  // The picture fades in with the value; false: it fades out.
  bool isToDisplay = false;
  bool changeDisplayWhenStart = true;
  MyMessage finMsg;
  engine::Event<> finEvent;
  // Seconds between the two advances of the sequencer at the end.
  float finMsgDelayTime = 2;
  FloatEvent valueChangeEvent;
  // Where the success effect shows without a targetItem.
  engine::Ref<engine::GameObject> triggerActivation;
  float floatValue = 0;

  void FloatValueAdd();
  void Finish();

 protected:
  void Start() override;
};

// Lists of pictures that appear and disappear with the value; played, with a guide while the
// tool is held.
class DragWithFloatValue2 : public engine::Behaviour {
 public:
  static constexpr double kPlayDelay = 0.8;
  static constexpr double kBarHideDelay = 0.2;

  engine::Ref<engine::Transform> UI;
  // The tool; a FollowMouse in its subtree reports its pick-up and release.
  engine::Ref<engine::Transform> DragItem;
  engine::Ref<engine::Transform> targetPos;
  std::vector<engine::Ref<engine::Transform>> displayItems;
  std::vector<engine::Ref<engine::Transform>> hideItems;
  // Shown while the tool is held.
  engine::Ref<ViewItemDisplay> guideView;
  // Shown while the step plays.
  engine::Ref<engine::Transform> guideUI;
  bool hideWhenFinish = true;
  MyMessage finMsg;
  engine::Event<> finEvent;
  float finMsgDelayTime = 0;
  FloatEvent valueChangeEvent;
  engine::Ref<engine::GameObject> triggerActivation;
  bool isPlaying = false;
  float floatValue = 0;

  void Play();
  void FloatValueAdd();
  void Finish();

 protected:
  void Start() override;
};

}  // namespace game
