// Pulling an item out of a scrolling list with one press: an invisible proxy drag item lies over
// the list cell. While the proxy is held the list's content follows the finger along the scroll
// axis; once the finger has gone far enough across the list while staying nearly still along it,
// the proxy lets go and the real item is armed and picked up under the same press. A short tap
// on the proxy counts as a click on the real item.
#pragma once

#include "interaction/drag_item.h"
#include "platform/engine.h"
#include "platform/ui_events.h"

namespace game {

class DragItemWithScrollRect : public engine::Behaviour {
 public:
  static constexpr double kClickTime = 0.25;
  // Screen pixels.
  static constexpr float kClickDistance = 50;
  static inline const std::string kClickDistanceLog = "DragItemWithScrollRect click distance ";

  engine::Ref<DragItem> activationDragItem;
  // The pull-out gesture is horizontal and the list scrolls vertically; false the reverse.
  bool isPlayWhenHorizontal = true;
  bool isCanClick = false;
  float clickStartTime = 0;
  engine::Vec3 clickStartPos{};
  engine::Ref<engine::Transform> content;
  // (0, 0): the size of the real item's rectangle.
  engine::Vec2 size{};
  engine::Ref<DragItem> dragItem;
  // World units of travel that tell a pull-out from a scroll.
  float moveBenchmarkValue = 1;
  float moveX = 0;
  float moveY = 0;
  engine::Vec3 contentLastPos{};
  engine::Vec3 dragItemLastPos{};
  bool isPlaying = false;

  void DragStart();
  void DragEnd();
  // Arms the real item and picks it up under the current press.
  void DragItemTestPlay();
  // The proxy back at its parent's origin at once.
  void BackHome();
  // Scene authoring: the content of the scroll view above, and the proxy over the real item.
  void EditorInit();

 protected:
  void Start() override;
  void Update() override;
};

// Set-up companion of list items that the dress-up builder addresses; it creates nothing and
// raises nothing yet.
class DragItemWithScrollRectCreater : public engine::Behaviour {
 public:
  bool isPlayWhenHorizontal = true;
  float moveBenchmarkValue = 1;
  bool isAutoInit = false;
  engine::Event<> dragStartEvent;

  void Init() {}
};

}  // namespace game
