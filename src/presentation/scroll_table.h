// A horizontal pager of full-width pages with page dots, arrow buttons and a guided tour of all
// pages; each page is itself a scroll view whose horizontal over-drags turn the pages.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/my_message.h"
#include "platform/engine.h"
#include "platform/graphics.h"
#include "platform/scroll_view.h"
#include "platform/texture.h"
#include "platform/ui_events.h"
#include "platform/ui_widgets.h"

namespace game {

class ScrollRectTableItem;
class ViewItemDisplay;

// Pages are numbered from 0; "next" is the higher index, shown by moving the content left.
class ScrollRectTable : public engine::Behaviour {
 public:
  static constexpr double kMoveTime = 0.5;
  static constexpr double kTourStep = 0.25;

  engine::Ref<engine::Transform> content;
  std::vector<engine::Ref<ScrollRectTableItem>> items;
  int currentIndex = 0;
  engine::Vec3 origionPos{};
  int itemWidth = -1;  // negative: the reference width of the canvas scaler above
  engine::Ref<engine::Transform> indexMarkParent;
  std::vector<engine::Ref<engine::Image>> indexImgs;
  engine::Ref<engine::GameObject> indexPrefab;
  std::shared_ptr<engine::Sprite> lightImg;
  std::shared_ptr<engine::Sprite> darkImg;
  bool canDragMove = true;
  bool lockFirstPage = false;
  engine::Ref<ViewItemDisplay> zhuoZiView;
  std::vector<int> showZhuoZiIndexs;
  MyMessage changeIndexMsg;
  IntEvent changeIndexEvent;
  engine::Ref<engine::Button> leftBtn;
  engine::Ref<engine::Button> rightBtn;

  // Rebuilds the pages and the dots after the pages were filled at run time.
  void Init();
  void MoveLeft();
  void MoveRight();
  void MoveTo();
  void IndexUpdate();
  void ChangeIndex();
  void ShowAllItemStandBy();
  // A tour from the last page back to the first, one page every 0.25 s, without input meanwhile.
  void ShowAllItem();
  void EditorInit() {}

 protected:
  void Start() override;

 private:
  int PageCount() const { return static_cast<int>(items.size()); }
  float PageX(int index) const;
  void SetArrows(bool active);
};

// One page of the table: a scroll view of its own.
class ScrollRectTableItem : public engine::ScrollRect {
 public:
  static inline const std::string kUpLog = "Up";
  static inline const std::string kDownLog = "Down";
  static inline const std::string kLeftLog = "Left";
  static inline const std::string kRightLog = "Right";
  static constexpr double kMoveLock = 1;

  engine::Ref<ScrollRectTable> scrollRectTable;
  engine::Event<> moveStartEvent;
  bool isMoving = false;
  engine::Vec2 lastValue{};

  void SaveValue(engine::Vec2 position);
  // An over-drag of more than an eighth of the screen width turns the page.
  void DragCheck();
  void MoveRight();
  void MoveLeft();
  void MoveStart();
  void MoveEnd() { isMoving = false; }

 protected:
  void Start() override;
};

}  // namespace game
