/*
 * Shows a list of any length through a small set of reused line objects. ResetItems stores the
 * count, sizes the content and clamps the offset; UpdateWindow then turns the offset into a range
 * of lines, returns the others to the pool and binds those that come in. Bind makes missing cells,
 * fills them and has PlaceLine position them. Update moves the content during a smooth scroll, and
 * LateUpdate brings the window up to date after it. The work needs EnsureInit to have succeeded,
 * so the public calls that move or rebuild the grid try it first.
 */
#include "platform/scroll_grid.h"

#include <algorithm>
#include <cmath>

#include "platform/log.h"

namespace engine {

// The count and the initialized flag keep their defaults, so a copy sets itself up on first use
// and has to be given its own item count.
GridAdapterBase::GridAdapterBase(const GridAdapterBase& o)
    : Behaviour(o),
      scrollRect(o.scrollRect),
      cellTemplate(o.cellTemplate),
      cellsPerLine(o.cellsPerLine),
      spacing(o.spacing) {}

GridAdapterBase::~GridAdapterBase() = default;

// A view that scrolls both ways, or neither, is treated as vertical.
int GridAdapterBase::Axis() const {
  return scrollRect && scrollRect->horizontal && !scrollRect->vertical ? 0 : 1;
}

bool GridAdapterBase::EnsureInit() {
  if (initialized_) return true;
  if (!scrollRect) scrollRect = gameObject().GetComponent<ScrollRect>();
  auto* tpl = cellTemplate ? dynamic_cast<RectTransform*>(&cellTemplate->transform()) : nullptr;
  if (!scrollRect || !scrollRect->content || !tpl) {
    log::Error("grid " + gameObject().name() + ": needs a scroll view with content and a cell " +
               "template with a rect transform");
    return false;
  }
  RectTransform& content = *scrollRect->content;
  // A template laid out inside the content would show as a cell of its own.
  if (tpl->parent() == &content) cellTemplate->SetActive(false);
  // With anchors and pivot at the top left, the anchored position is the scroll offset itself,
  // apart from the sign on the horizontal axis.
  content.set_anchorMin({0, 1});
  content.set_anchorMax({0, 1});
  content.set_pivot({0, 1});
  content.set_anchoredPosition({});
  // Measured once here; a template resized later takes effect through Reinitialize.
  cellSize_ = LayoutElement::PreferredSize(*tpl);
  initialized_ = true;
  UpdateContentSize();
  return true;
}

void GridAdapterBase::Start() {
  if (EnsureInit()) UpdateWindow(true);
}

int GridAdapterBase::LineCount() const {
  int per = std::max(1, cellsPerLine);
  // Rounds up so that a partly filled line counts: 10 items at 3 per line give (10 + 2) / 3 = 4.
  return (count_ + per - 1) / per;
}

float GridAdapterBase::ViewSize() const {
  Rect r = scrollRect->viewRect().rect();
  return Axis() == 0 ? r.width : r.height;
}

float GridAdapterBase::ContentLength() const {
  int n = LineCount();
  // Spacing lies between lines but not after the last: 4 lines of 100 with spacing 10 make 430.
  return n == 0 ? 0 : static_cast<float>(n) * LineSize() + static_cast<float>(n - 1) * spacing;
}

float GridAdapterBase::MaxOffset() const {
  return std::max(0.0f, ContentLength() - ViewSize());
}

float GridAdapterBase::OffsetOfIndex(int index) const {
  int per = std::max(1, cellsPerLine);
  int line = std::clamp(index, 0, std::max(0, count_ - 1)) / per;
  return std::min(MaxOffset(), static_cast<float>(line) * (LineSize() + spacing));
}

float GridAdapterBase::ScrollOffset() const {
  if (!initialized_ || !scrollRect || !scrollRect->content) return 0;
  Vec2 p = scrollRect->content->anchoredPosition();
  // Scrolling on moves the content left or up, which is negative x but positive y.
  return Axis() == 0 ? -p.x : p.y;
}

void GridAdapterBase::SetOffset(float offset) {
  RectTransform& content = *scrollRect->content;
  Vec2 p = content.anchoredPosition();
  if (Axis() == 0)
    p.x = -offset;
  else
    p.y = offset;
  content.set_anchoredPosition(p);
  scrollRect->StopMovement();
}

void GridAdapterBase::UpdateContentSize() {
  float total = ContentLength();
  Rect view = scrollRect->viewRect().rect();
  scrollRect->content->set_sizeDelta(Axis() == 0 ? Vec2{total, view.height}
                                                 : Vec2{view.width, total});
  scrollRect->SetDirty();
}

void GridAdapterBase::ScrollTo(int index) {
  if (!EnsureInit()) return;
  // A running animation would move the content away again in the next Update.
  smooth_.active = false;
  SetOffset(OffsetOfIndex(index));
  UpdateWindow(false);
}

bool GridAdapterBase::SmoothScrollTo(int index, float duration, bool overrideCurrent) {
  if (!EnsureInit()) return false;
  if (smooth_.active && !overrideCurrent) return false;
  // Written as a negation so that NaN jumps at once too, like zero and negative durations.
  if (!(duration > 0)) {
    ScrollTo(index);
    return true;
  }
  // The target offset is fixed here, which is why ResetItems cancels the animation: a new count
  // can move the end of the content.
  smooth_ = {true, ScrollOffset(), OffsetOfIndex(index), duration, 0};
  return true;
}

void GridAdapterBase::Update() {
  if (!smooth_.active || !initialized_) return;
  // A finger on the list takes over from the animation.
  if (scrollRect->isDragging()) {
    smooth_.active = false;
    return;
  }
  smooth_.elapsed += static_cast<float>(Time::deltaTime());
  float t = std::min(1.0f, smooth_.elapsed / smooth_.duration);
  // Eases in and out: a quarter of the way through the time gives 0.0625 * 2.5, about 0.16 of the
  // distance. At t = 1 it is exactly 1, so the scroll ends on its target.
  float eased = t * t * (3 - 2 * t);
  SetOffset(smooth_.from + (smooth_.to - smooth_.from) * eased);
  // The window catches up in LateUpdate, as after any other move.
  if (t >= 1) smooth_.active = false;
}

void GridAdapterBase::LateUpdate() {
  if (initialized_) UpdateWindow(false);
}

void GridAdapterBase::OnDestroy() {
  lines_.clear();
}

CellViewsHolder* GridAdapterBase::GetFirstVisibleCell() {
  if (!EnsureInit()) return nullptr;
  float offset = ScrollOffset();
  Line* best = nullptr;
  for (Line& l : lines_) {
    if (l.line < 0) continue;
    float end = static_cast<float>(l.line) * (LineSize() + spacing) + LineSize();
    if (end > offset && (!best || l.line < best->line)) best = &l;
  }
  if (!best) return nullptr;
  for (auto& c : best->cells)
    if (c->itemIndex >= 0) return c.get();
  return nullptr;
}

std::vector<CellViewsHolder*> GridAdapterBase::LiveCells() const {
  std::vector<const Line*> order;
  for (const Line& l : lines_)
    if (l.line >= 0) order.push_back(&l);
  // Sorting by line puts the result in item order. The holders stay owned by their lines, so the
  // pointers end with DropLines or OnDestroy.
  std::sort(order.begin(), order.end(),
            [](const Line* a, const Line* b) { return a->line < b->line; });
  std::vector<CellViewsHolder*> out;
  for (const Line* l : order)
    for (const auto& c : l->cells)
      if (c->itemIndex >= 0) out.push_back(c.get());
  return out;
}

void GridAdapterBase::Refresh() {
  if (EnsureInit()) UpdateWindow(true);
}

void GridAdapterBase::ResetItems(int count) {
  // Stored before the set-up check, so a count given too early is still there when initialization
  // succeeds later.
  count_ = std::max(0, count);
  if (!EnsureInit()) return;
  smooth_.active = false;
  UpdateContentSize();
  SetOffset(std::clamp(ScrollOffset(), 0.0f, MaxOffset()));
  UpdateWindow(true);
}

void GridAdapterBase::Reinitialize() {
  if (!EnsureInit()) return;
  // Bind adds cells to a line but removes none, so a lower cellsPerLine needs the lines made
  // afresh.
  DropLines();
  if (auto* tpl = dynamic_cast<RectTransform*>(&cellTemplate->transform()))
    cellSize_ = LayoutElement::PreferredSize(*tpl);
  ResetItems(count_);
}

Ref<LayoutElement> GridAdapterBase::GetCellTemplateLayoutElement() {
  if (!cellTemplate) return nullptr;
  if (auto e = cellTemplate->GetComponent<LayoutElement>()) return e;
  return cellTemplate->AddComponent<LayoutElement>();
}

void GridAdapterBase::DropLines() {
  for (Line& l : lines_)
    if (l.rt) {
      l.rt->gameObject().SetActive(false);
      Destroy(l.rt->gameObject());
    }
  lines_.clear();
}

void GridAdapterBase::UpdateWindow(bool rebindAll) {
  int n = LineCount();
  float step = LineSize() + spacing;
  // This empty range makes an empty list release all its lines and bind none.
  int first = 0, last = -1;
  if (n > 0 && step > 0) {
    float offset = std::clamp(ScrollOffset(), 0.0f, MaxOffset());
    // One spare line is kept on each side. For 10 lines with step 110, offset 230 and view 200,
    // the lines are 2 - 1 = 1 to 3 + 1 = 4.
    first = std::max(0, static_cast<int>(std::floor(offset / step)) - 1);
    last = std::min(n - 1, static_cast<int>(std::floor((offset + ViewSize()) / step)) + 1);
  } else if (n > 0) {
    // Without a positive step an offset cannot be turned into a line, so all lines are kept.
    last = n - 1;
  }
  // Lines that left the window go back to the pool.
  for (Line& l : lines_)
    if (l.line >= 0 && (l.line < first || l.line > last)) {
      // Released before the binding loop, so that the lines entering on one side can reuse those
      // that left on the other.
      l.line = -1;
      for (auto& c : l.cells)
        c->itemIndex = -1;
      if (l.rt) l.rt->gameObject().SetActive(false);
    }
  for (int i = first; i <= last; ++i) {
    auto it =
        std::find_if(lines_.begin(), lines_.end(), [i](const Line& l) { return l.line == i; });
    if (it != lines_.end()) {
      if (rebindAll) Bind(*it, i);
      continue;
    }
    auto pooled =
        std::find_if(lines_.begin(), lines_.end(), [](const Line& l) { return l.line < 0; });
    if (pooled == lines_.end()) {
      Line fresh;
      Ref<GameObject> go = GameObject::Create("Line", scrollRect->content.get());
      fresh.rt = go->AddComponent<RectTransform>();
      lines_.push_back(std::move(fresh));
      // The push may have reallocated the vector, so the iterator is taken again.
      pooled = lines_.end() - 1;
    }
    Bind(*pooled, i);
  }
}

void GridAdapterBase::Bind(Line& line, int index) {
  line.line = index;
  line.rt->gameObject().SetActive(true);
  int per = std::max(1, cellsPerLine);
  while (static_cast<int>(line.cells.size()) < per) {
    Ref<GameObject> go = Instantiate(*cellTemplate, line.rt.get());
    auto holder = CreateViewsHolder();
    holder->root = Ref<RectTransform>(dynamic_cast<RectTransform*>(&go->transform()));
    holder->views = holder->root;
    if (Transform* v = go->transform().Find("Views"))
      if (auto* vr = dynamic_cast<RectTransform*>(v)) holder->views = Ref<RectTransform>(vr);
    // The template may have been switched off in EnsureInit, and its copies with it.
    go->SetActive(true);
    holder->CollectViews();
    line.cells.push_back(std::move(holder));
  }
  for (int j = 0; j < per; ++j) {
    CellViewsHolder& cell = *line.cells[static_cast<std::size_t>(j)];
    int item = index * per + j;
    if (!cell.root) continue;
    if (item < count_) {
      cell.itemIndex = item;
      cell.root->gameObject().SetActive(true);
      UpdateCell(cell);
    } else {
      cell.itemIndex = -1;
      cell.root->gameObject().SetActive(false);
    }
  }
  // Placed after UpdateCell, since the new contents can change the preferred sizes measured there.
  PlaceLine(line);
}

void GridAdapterBase::PlaceLine(Line& line) const {
  int a = Axis();
  float along = static_cast<float>(line.line) * (LineSize() + spacing);
  Rect view = scrollRect->viewRect().rect();
  Vec2 size = a == 0 ? Vec2{LineSize(), view.height} : Vec2{view.width, LineSize()};
  RectTransform& rt = *line.rt;
  rt.set_anchorMin({0, 1});
  rt.set_anchorMax({0, 1});
  rt.set_pivot({0, 1});
  rt.set_sizeDelta(size);
  rt.set_anchoredPosition(a == 0 ? Vec2{along, 0} : Vec2{0, -along});
  // Cells keep their own preferred sizes across the line, from its start.
  float cross = 0;
  for (auto& c : line.cells) {
    if (!c->root || c->itemIndex < 0) continue;
    RectTransform& cr = *c->root;
    Vec2 s = LayoutElement::PreferredSize(cr);
    cr.set_anchorMin({0, 1});
    cr.set_anchorMax({0, 1});
    cr.set_sizeDelta(s);
    Vec2 p = cr.pivot();
    float x = a == 0 ? 0 : cross;
    float y = a == 0 ? cross : 0;
    // The anchored position is that of the pivot, and y runs downwards as negative values. An 80 x
    // 40 cell with a centred pivot at the start of a row lands at (40, -20); with spacing 10 the
    // next cell starts at 90.
    cr.set_anchoredPosition({x + s.x * p.x, -(y + s.y * (1 - p.y))});
    cross += (a == 0 ? s.y : s.x) + spacing;
  }
}

static const auto kRegGridAdapter = Register<GridAdapterBase, Behaviour>("GridAdapterBase")
                                        .Field("scrollRect", &GridAdapterBase::scrollRect)
                                        .Field("cellTemplate", &GridAdapterBase::cellTemplate)
                                        .Field("cellsPerLine", &GridAdapterBase::cellsPerLine)
                                        .Field("spacing", &GridAdapterBase::spacing);

}  // namespace engine
