// A recycling grid over a scroll view: cells are made from one template and rebound to other
// items while the content scrolls, so only the lines in or next to the viewport have cells. Lines
// run along the scroll view's axis (rows for a vertical view, columns for a horizontal one), each
// with `cellsPerLine` cells; every cell sits in a line object under the view's content.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/layout_groups.h"
#include "platform/log.h"
#include "platform/scroll_view.h"

namespace engine {

// One cell of a grid. Games derive from it to keep their own views of the cell.
class CellViewsHolder {
 public:
  virtual ~CellViewsHolder() = default;
  Ref<RectTransform> root;   // the cell's instance of the template
  Ref<RectTransform> views;  // the template's child "Views" when it has one, else the root
  int itemIndex = -1;        // the bound item, -1 while the cell is unused

  // Called once per cell, right after `root` and `views` are set.
  virtual void CollectViews() {}
};

class GridAdapterBase : public Behaviour {
 public:
  GridAdapterBase() = default;
  // Copies the settings, not the cells.
  GridAdapterBase(const GridAdapterBase& o);
  ~GridAdapterBase() override;

  Ref<ScrollRect> scrollRect;  // none: the one on this object
  Ref<GameObject> cellTemplate;
  int cellsPerLine = 1;
  float spacing = 0;

  int GetItemsCount() const { return count_; }
  // Jumps so that the line holding `index` starts the viewport (as far as the content allows).
  void ScrollTo(int index);
  // Moves there over `duration` seconds of game time. A scroll already running is replaced when
  // `overrideCurrent` is set; otherwise the call is ignored and returns false.
  bool SmoothScrollTo(int index, float duration, bool overrideCurrent = true);
  bool IsSmoothScrolling() const { return smooth_.active; }
  // The first cell with an item whose line reaches into the viewport, or none.
  CellViewsHolder* GetFirstVisibleCell();
  // Rebinds every live cell to its item again.
  void Refresh();
  // A new item count; the scroll position is kept where the content allows.
  void ResetItems(int count);
  // Drops every cell and lays the grid out again from the template's current size.
  void Reinitialize();
  // The template's layout element, added when it has none (or none without a template).
  Ref<LayoutElement> GetCellTemplateLayoutElement();

  // The scroll offset along the axis, from 0 at the start.
  float ScrollOffset() const;
  std::vector<CellViewsHolder*> LiveCells() const;

 protected:
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

  virtual std::unique_ptr<CellViewsHolder> CreateViewsHolder() = 0;
  virtual void UpdateCell(CellViewsHolder& cell) = 0;

 private:
  struct Line {
    Ref<RectTransform> rt;
    int line = -1;
    std::vector<std::unique_ptr<CellViewsHolder>> cells;
  };
  struct SmoothScroll {
    bool active = false;
    float from = 0, to = 0, duration = 0, elapsed = 0;
  };

  bool EnsureInit();
  int Axis() const;
  int LineCount() const;
  float LineSize() const { return Axis() == 0 ? cellSize_.x : cellSize_.y; }
  // The lines and the spacing between them, along the scroll axis.
  float ContentLength() const;
  float ViewSize() const;
  float MaxOffset() const;
  float OffsetOfIndex(int index) const;
  void SetOffset(float offset);
  void UpdateContentSize();
  // Makes, rebinds and drops lines for the current offset; `rebindAll` rebinds kept ones too.
  void UpdateWindow(bool rebindAll);
  void Bind(Line& line, int index);
  void PlaceLine(Line& line) const;
  void DropLines();

  bool initialized_ = false;
  int count_ = 0;
  Vec2 cellSize_;
  std::vector<Line> lines_;
  SmoothScroll smooth_;
};

// An item list bound to a grid: every change tells the grid its new count.
template <class T>
class GridListData {
 public:
  GridListData() = default;
  // Copies the items; a copy is bound to no grid.
  GridListData(const GridListData& o) : list(o.list) {}
  GridListData& operator=(const GridListData& o) {
    list = o.list;
    return *this;
  }

  void Bind(GridAdapterBase* grid) { grid_ = grid; }
  int Count() const { return static_cast<int>(list.size()); }
  const T& operator[](int i) const { return list.at(static_cast<std::size_t>(i)); }

  void ResetItems(std::vector<T> items) {
    list = std::move(items);
    Notify();
  }
  // A start outside 0 to Count() is refused with a logged error.
  void InsertItems(int index, const std::vector<T>& items) {
    if (index < 0 || index > Count()) {
      log::Error("grid list: insert at " + std::to_string(index) + " outside 0.." +
                 std::to_string(Count()));
      return;
    }
    list.insert(list.begin() + index, items.begin(), items.end());
    Notify();
  }
  // The range is cut to the list; a range wholly outside it is refused with a logged error.
  void RemoveItems(int index, int count) {
    if (index < 0 || index >= Count() || count <= 0) {
      log::Error("grid list: nothing to remove at " + std::to_string(index));
      return;
    }
    int end = std::min(Count(), index + count);
    list.erase(list.begin() + index, list.begin() + end);
    Notify();
  }

  std::vector<T> list;

 private:
  void Notify() {
    if (grid_ && grid_->alive()) grid_->ResetItems(Count());
  }
  GridAdapterBase* grid_ = nullptr;
};

// A grid whose cells are held by `Holder`; derived grids bind a cell in UpdateCellViewsHolder.
template <class Holder = CellViewsHolder>
requires std::is_base_of_v<CellViewsHolder, Holder>
class GridAdapter : public GridAdapterBase {
 protected:
  virtual void UpdateCellViewsHolder(Holder& cell) = 0;

 private:
  std::unique_ptr<CellViewsHolder> CreateViewsHolder() override {
    return std::make_unique<Holder>();
  }
  void UpdateCell(CellViewsHolder& cell) override {
    UpdateCellViewsHolder(static_cast<Holder&>(cell));
  }
};

}  // namespace engine
