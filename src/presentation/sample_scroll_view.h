// Scrolling lists of buttons: the picker-list helper that the games roll to the top or the
// bottom, the list that wraps item templates into equal button cells and rolls up into view, the
// editor-time builder that turns a set of item templates into such a list of draggable buttons,
// and the marker of list buttons.
#pragma once

#include <limits>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/physics2d.h"
#include "platform/scroll_view.h"
#include "platform/ui_widgets.h"

namespace game {

// The animated scroll shared by both lists: at most one runs, defined by its start time.
inline constexpr float kNoScroll = std::numeric_limits<float>::lowest();

class SampleScrollView2 : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> m_content;
  engine::Ref<engine::ScrollRect> m_scrollRect;
  engine::Ref<engine::Scrollbar> m_scrollbar;
  bool autoWidth = true;
  bool autoHeight = false;
  float btnWidthMin = 70;
  float btnHeightMin = 70;
  float padding = 0;
  float startValue = 0;
  float endValue = 0;
  engine::Ref<engine::Button> moveTopBtn;
  engine::Ref<engine::Button> moveBottomBtn;
  float startTime = kNoScroll;
  float Down2TopDuration = 0.5f;

  // When unset: the first child of the scroll view's viewport.
  engine::Ref<engine::Transform> content();
  // When unset: the scroll view on this object.
  engine::Ref<engine::ScrollRect> scrollRect();
  // When unset: the scroll view's scrollbar along the axis it scrolls.
  engine::Ref<engine::Scrollbar> scrollbar();

  void AddPadding();
  void Show();
  void Hide();
  void ToBottom();
  void MoveToBottom();
  void MoveToTop();
  // Jumps to the bottom and rolls up past the top, where the scrollbar holds.
  void ToTop();
  void ToCenter(float value);
  // Raises the dress-up items below the content to fill the list; true when any was raised.
  bool UpdateItemHeight();
  // The items below a list's content, in order; the game whose items the list shows sets it when
  // it registers them. Unset, a list has no items.
  static inline std::vector<engine::Ref<engine::Transform>> (*itemsBelow)(
      const engine::GameObject& content) = nullptr;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void StartScroll(float to);
};

class SampleScrollView : public engine::Behaviour {
 public:
  static inline const std::string kPackName = "ButtonPack";
  static constexpr double kFirstShowDelay = 0.01;

  engine::Ref<engine::Transform> m_content;
  engine::Ref<engine::Transform> dataParent;
  float btnWidth = 0;
  float btnHeight = 70;
  float startTime = kNoScroll;
  float duration = 0.5f;

  engine::Ref<engine::Transform> content();
  // Rebuilds the cells from the children of dataParent, then shows the list.
  void Init();
  // Wraps each given item in a cell of its own (items already in a cell stay), then shows.
  void InitWithData(const std::vector<engine::Ref<engine::Transform>>& items);
  void ToBottom();
  void ToTop();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  engine::Ref<engine::Transform> NewPack();
  engine::Ref<engine::Scrollbar> VerticalBar();
};

// Builds a list of draggable buttons from item templates while a scene is made; the drag pieces
// it adds are named, so that the list needs nothing of the drag kit but its component names.
class SampleScrollViewCreater : public engine::Behaviour {
 public:
  static inline const std::string kItemsParentName = "ItemsParent";
  static inline const std::string kPrefabName = "Prefab";
  static inline const std::string kListTemplate = "SampleScrollViewEmpty";
  static inline const std::string kListName = "SampleScrollView";
  static inline const std::string kCellDragType = "DragBtnCreater";
  static inline const std::string kDirectionType = "DragDirectionCheckBtn";
  static inline const std::string kDragType = "DragBtn";

  engine::Ref<engine::RectTransform> BG;
  engine::Ref<engine::Transform> itemsParent;
  std::vector<engine::Ref<engine::Transform>> items;
  float itemWidth = -1;
  float itemHeight = -1;
  engine::Ref<SampleScrollView> sampleScrollView;
  engine::LayerMask castLayerMask;
  bool isVerticalListener = false;
  bool isHorizontalListener = true;
  std::vector<std::string> itemComponentNames;
  std::vector<std::string> prefabComponentNames;
  std::string itemInitFunName = "Init";

  void EditorInit();
  void ItemParentInit();
  void ItemInit();
  void PrefabInit(engine::Transform& ParentItem);
  void ScrollViewInit();
};

// Marks the buttons of a list.
class SampleScrollViewButton : public engine::Behaviour {};

}  // namespace game
