// Showing and hiding a whole panel group by group: the panel's children named with the group
// prefix are its groups, the ending of each group's name picks its preset, and the objects of a
// group come in one after another. A finish event fires at the end of every show and hide.
#pragma once

#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/ui_events.h"
#include "presentation/view_item_display.h"

namespace game {

class ViewDisplay : public engine::Behaviour {
 public:
  using FinishDelegate = engine::Event<>;

  static inline const std::string kShowSound = "daojuchuxian";
  static inline const std::string kMissingTweenLog =
      "tween 缺失，动画会中断执行，可能会影响之后的FSM运行";

  std::vector<ViewItem> viewItems;
  bool HideAtStart = true;
  bool AutoGetItems = true;
  bool UseStartPos = false;
  FinishDelegate finishDelegate;
  int defaultAnimIndex = 0;
  float SoundDelayTime = 0.1f;
  float delayTimeCoefficient = 0.25f;
  std::string startName = "group_";
  std::string moveKey = "move";
  std::string moveRight = "moveright";
  std::string fadeKey = "fade";
  std::string fadeFastKey = "fadefast";
  std::string springKey = "spring";
  bool playNextGroupWhenFinish = false;

  void Show();
  void Hide();
  // The panel's own canvas group is more than 0.9 opaque.
  bool isShowing();
  void HideImmediately();
  void GetItems();
  void UpdateItem();
  void HideSelf();
  void End();
  engine::Tween PlayAnimation(const ItemInfo& itemInfo, const AnimSettings& animation,
                              float delayTime, bool instantAnimation = false);

 protected:
  void Awake() override;

 private:
  void Request(bool show);
  void TryRun();
  void ShowSelf();
  void ShowGroup(int index);
  void HideGroup(int index);
  void HideEnd();
  void FinishStep();
  static void DropDestroyed(ViewItem& item);

  int currentIndex = 0;
  DisplayRequests requests_;
};

}  // namespace game
