/*
 * Sizes and positions the children of a UI element in a row, a column or a grid. An enabled group
 * is listed in the CanvasSystem until it is disabled. A layout pass collects the active children,
 * measures the space inside the padding, works out a size and position for each child and hands
 * them to Place, which turns them into anchor settings. Rows and columns share LayoutAlong, while
 * the grid does its own arithmetic in Layout.
 */
#include "platform/layout_groups.h"

#include <algorithm>
#include <cmath>

#include "platform/canvas.h"

namespace engine {

// Starts from the current size and lets an enabled LayoutElement replace each side separately; a
// negative value means not set. A 100 x 40 element with preferredWidth 150 and preferredHeight -1
// gives 150 x 40.
Vec2 LayoutElement::PreferredSize(const RectTransform& rt) {
  Rect r = rt.rect();
  Vec2 size{r.width, r.height};
  if (auto e = rt.gameObject().GetComponent<LayoutElement>(); e && e->enabled()) {
    if (e->preferredWidth >= 0) size.x = e->preferredWidth;
    if (e->preferredHeight >= 0) size.y = e->preferredHeight;
  }
  return size;
}

// The list holds a bare pointer, so OnDisable must take it out before the group is destroyed.
void LayoutGroup::OnEnable() {
  Engine::Current().Get<CanvasSystem>().layoutGroups.push_back(this);
}

void LayoutGroup::OnDisable() {
  if (auto* cs = Engine::Current().TryGet<CanvasSystem>()) std::erase(cs->layoutGroups, this);
}

// Takes direct children only; inactive ones are left out and so use no space.
std::vector<RectTransform*> LayoutGroup::Children() const {
  std::vector<RectTransform*> out;
  for (Transform* t : transform().children())
    if (auto* rt = dynamic_cast<RectTransform*>(t); rt && rt->gameObject().activeSelf())
      out.push_back(rt);
  return out;
}

// `x` and `y` run right and down from the parent's top left corner to the child's. The anchored
// position places the pivot and counts y upwards, hence the minus: a 100 x 40 child with a centred
// pivot at 10, 20 gets (60, -40).
void LayoutGroup::Place(RectTransform& child, float x, float y, Vec2 size) const {
  child.set_anchorMin({0, 1});
  child.set_anchorMax({0, 1});
  child.set_sizeDelta(size);
  Vec2 p = child.pivot();
  child.set_anchoredPosition({x + size.x * p.x, -(y + size.y * (1 - p.y))});
}

// The alignment's number is read as a cell of a 3 x 3 table: 5 is column 2, so 1.0 here, and row
// 1, so 0.5 in AlignmentY.
float LayoutGroup::AlignmentX() const {
  return static_cast<float>(static_cast<int>(childAlignment) % 3) * 0.5f;
}
float LayoutGroup::AlignmentY() const {
  return static_cast<float>(static_cast<int>(childAlignment) / 3) * 0.5f;
}

// Axis 0 runs left to right, any other value top to bottom. Main is the direction of the line and
// cross the other one, so the width and height switches trade roles with the axis.
void HorizontalOrVerticalLayoutGroup::LayoutAlong(int axis) {
  auto* self = dynamic_cast<RectTransform*>(&transform());
  if (!self) return;
  auto kids = Children();
  Rect r = self->rect();
  Vec2 inner{r.width - static_cast<float>(padding.horizontal()),
             r.height - static_cast<float>(padding.vertical())};
  bool expandMain = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  bool controlMain = axis == 0 ? childControlWidth : childControlHeight;
  bool expandCross = axis == 0 ? childForceExpandHeight : childForceExpandWidth;
  bool controlCross = axis == 0 ? childControlHeight : childControlWidth;
  float mainInner = axis == 0 ? inner.x : inner.y;
  float crossInner = axis == 0 ? inner.y : inner.x;
  float alignMain = axis == 0 ? AlignmentX() : AlignmentY();
  float alignCross = axis == 0 ? AlignmentY() : AlignmentX();

  std::vector<Vec2> sizes;
  float total = 0;
  for (RectTransform* c : kids) {
    Rect cr = c->rect();
    Vec2 preferred = LayoutElement::PreferredSize(*c);
    Vec2 s{cr.width, cr.height};
    // For either axis these two tests come down to childControlWidth and childControlHeight.
    if (axis == 0 ? controlMain : controlCross) s.x = preferred.x;
    if (axis == 0 ? controlCross : controlMain) s.y = preferred.y;
    sizes.push_back(s);
    total += axis == 0 ? s.x : s.y;
  }
  float n = static_cast<float>(kids.size());
  if (!kids.empty()) total += spacing * (n - 1);
  // Never negative, so children that do not fit are not shrunk. With 320 inside, three children of
  // 80 and spacing 10, the total is 260, extra is 60 and each share is 20.
  float extra = std::max(0.0f, mainInner - total);
  float share = expandMain && !kids.empty() ? extra / n : 0;

  float pos = axis == 0 ? static_cast<float>(padding.left) : static_cast<float>(padding.top);
  // Shares already fill the line, so the block is shifted only without them. The difference may be
  // negative: a total of 260 in 200, centred, starts 30 before the padding edge and spills over
  // both ends.
  if (share == 0) pos += (mainInner - total) * alignMain;
  for (std::size_t i = 0; i < kids.size(); ++i) {
    Vec2 s = sizes[i];
    float& mainSize = axis == 0 ? s.x : s.y;
    float& crossSize = axis == 0 ? s.y : s.x;
    // Must be taken before mainSize is overwritten below. A child of 80 with a share of 20 has a
    // slot of 100: if controlled it grows to 100, otherwise it stays 80 and, centred, moves in by
    // 10.
    float slot = mainSize + share;
    float offsetInSlot = 0;
    if (controlMain)
      mainSize = slot;
    else
      offsetInSlot = (slot - mainSize) * alignMain;
    // Control alone gives the preferred length; the child fills the cross side only when expand is
    // set too.
    if (controlCross && expandCross) crossSize = crossInner;
    float cross = (axis == 0 ? static_cast<float>(padding.top) : static_cast<float>(padding.left)) +
                  (crossInner - crossSize) * alignCross;
    float main = pos + offsetInSlot;
    if (axis == 0)
      Place(*kids[i], main, cross, s);
    else
      Place(*kids[i], cross, main, s);
    pos += slot + spacing;
  }
}

void GridLayoutGroup::Layout() {
  auto* self = dynamic_cast<RectTransform*>(&transform());
  if (!self) return;
  auto kids = Children();
  if (kids.empty()) return;
  int n = static_cast<int>(kids.size());
  Rect r = self->rect();
  float innerW = r.width - static_cast<float>(padding.horizontal());
  float innerH = r.height - static_cast<float>(padding.vertical());
  // n cells need n * cell + (n - 1) * gap, which solved for n gives this quotient. With 320
  // inside, cells of 100 and a gap of 10 it is 330 / 110 = 3, and the 0.001 keeps rounding from
  // making an exact fit 2.
  auto fit = [](float inner, float cell, float gap) {
    return std::max(1, static_cast<int>(std::floor((inner + gap + 0.001f) / (cell + gap))));
  };
  int cols = 1, rows = 1;
  // At least 1, because it is a divisor below.
  int count = std::max(1, constraintCount);
  switch (constraint) {
    case Constraint::FixedColumnCount:
      cols = count;
      rows = (n + cols - 1) / cols;
      break;
    case Constraint::FixedRowCount:
      rows = count;
      cols = (n + rows - 1) / rows;
      break;
    case Constraint::Flexible:
      cols = fit(innerW, cellSize.x, spacing.x);
      rows = fit(innerH, cellSize.y, spacing.y);
      break;
  }
  int perLine = startAxis == Axis::Horizontal ? cols : rows;
  // Counted from the children, so in the Flexible case the number that fits the other way is no
  // limit and further lines run past the edge.
  int lines = (n + perLine - 1) / perLine;
  // Only cells in use count: 2 children on a line with room for 5 are aligned as a block 2 wide.
  int usedCols = startAxis == Axis::Horizontal ? std::min(perLine, n) : lines;
  int usedRows = startAxis == Axis::Horizontal ? lines : std::min(perLine, n);
  float needW =
      static_cast<float>(usedCols) * cellSize.x + static_cast<float>(usedCols - 1) * spacing.x;
  float needH =
      static_cast<float>(usedRows) * cellSize.y + static_cast<float>(usedRows - 1) * spacing.y;
  float x0 = static_cast<float>(padding.left) + (innerW - needW) * AlignmentX();
  float y0 = static_cast<float>(padding.top) + (innerH - needH) * AlignmentY();
  bool fromRight = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
  bool fromBottom = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;
  for (int i = 0; i < n; ++i) {
    int cx, cy;
    if (startAxis == Axis::Horizontal) {
      cx = i % perLine;
      cy = i / perLine;
    } else {
      cx = i / perLine;
      cy = i % perLine;
    }
    // Mirrors within the used block. With 7 children in 3 columns from the upper right, the
    // seventh moves from column 0 to column 2.
    if (fromRight) cx = usedCols - 1 - cx;
    if (fromBottom) cy = usedRows - 1 - cy;
    Place(*kids[static_cast<std::size_t>(i)],
          x0 + (cellSize.x + spacing.x) * static_cast<float>(cx),
          y0 + (cellSize.y + spacing.y) * static_cast<float>(cy), cellSize);
  }
}

// Field names are plain strings, so renaming a member does not rename its registered field.
static const auto kRegRectOffset = Register<RectOffset>("RectOffset")
                                       .Field("left", &RectOffset::left)
                                       .Field("right", &RectOffset::right)
                                       .Field("top", &RectOffset::top)
                                       .Field("bottom", &RectOffset::bottom);

static const auto kRegLayoutElement =
    Register<LayoutElement, Behaviour>("LayoutElement")
        .Field("preferredWidth", &LayoutElement::preferredWidth)
        .Field("preferredHeight", &LayoutElement::preferredHeight);

static const auto kRegLayoutGroup = Register<LayoutGroup, Behaviour>("LayoutGroup")
                                        .Field("padding", &LayoutGroup::padding)
                                        .Field("childAlignment", &LayoutGroup::childAlignment);

static const auto kRegHV =
    Register<HorizontalOrVerticalLayoutGroup, LayoutGroup>("HorizontalOrVerticalLayoutGroup")
        .Field("spacing", &HorizontalOrVerticalLayoutGroup::spacing)
        .Field("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth)
        .Field("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight)
        .Field("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth)
        .Field("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight);

static const auto kRegHorizontal =
    Register<HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup>("HorizontalLayoutGroup");
static const auto kRegVertical =
    Register<VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup>("VerticalLayoutGroup");

static const auto kRegGrid = Register<GridLayoutGroup, LayoutGroup>("GridLayoutGroup")
                                 .Field("cellSize", &GridLayoutGroup::cellSize)
                                 .Field("spacing", &GridLayoutGroup::spacing)
                                 .Field("startCorner", &GridLayoutGroup::startCorner)
                                 .Field("startAxis", &GridLayoutGroup::startAxis)
                                 .Field("constraint", &GridLayoutGroup::constraint)
                                 .Field("constraintCount", &GridLayoutGroup::constraintCount);

}  // namespace engine
