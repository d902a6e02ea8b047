// Layout groups place the active children of their object (those with rect transforms) in a row,
// a column or a grid. They run when canvases update: at the start and the end of every frame, and
// on Canvas::ForceUpdateCanvases. Children are anchored to the group's upper-left corner.
#pragma once

#include "platform/engine.h"
#include "platform/graphics.h"

namespace engine {

struct RectOffset {
  using EngineRecord = void;
  int left = 0, right = 0, top = 0, bottom = 0;
  int horizontal() const { return left + right; }
  int vertical() const { return top + bottom; }
};

// The size a layout gives an object when it controls it; a negative value leaves the object's own
// rectangle size in force on that axis.
class LayoutElement : public Behaviour {
 public:
  float preferredWidth = -1;
  float preferredHeight = -1;

  // The preferred size of `rt` on each axis: its element's value when set, else its rect size.
  static Vec2 PreferredSize(const RectTransform& rt);
};

class LayoutGroup : public Behaviour {
 public:
  RectOffset padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  virtual void Layout() = 0;

 protected:
  LayoutGroup() = default;
  LayoutGroup(const LayoutGroup&) = default;
  void OnEnable() override;
  void OnDisable() override;
  std::vector<RectTransform*> Children() const;
  // Places a child with its upper-left corner at (x, y) below the group's upper-left corner.
  void Place(RectTransform& child, float x, float y, Vec2 size) const;
  float AlignmentX() const;  // 0 left, 0.5 centre, 1 right
  float AlignmentY() const;  // 0 top, 0.5 middle, 1 bottom
};

// A row (horizontal) or a column (vertical) with spacing. Children keep their sizes unless the
// group controls them (then a child's layout element gives its preferred size); with force-expand
// the free space is shared out (sizes grow when controlled, otherwise the slots do).
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  bool childForceExpandWidth = false;
  bool childForceExpandHeight = false;
  bool childControlWidth = false;
  bool childControlHeight = false;

 protected:
  void LayoutAlong(int axis);
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  void Layout() override { LayoutAlong(0); }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  void Layout() override { LayoutAlong(1); }
};

// Cells of one size, filled row by row (or column by column) from a start corner; the columns or
// rows follow from the group's size unless a constraint fixes their count.
class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
  enum class Axis { Horizontal, Vertical };
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

  Vec2 cellSize{100, 100};
  Vec2 spacing;
  Corner startCorner = Corner::UpperLeft;
  Axis startAxis = Axis::Horizontal;
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;

  void Layout() override;
};

}  // namespace engine
