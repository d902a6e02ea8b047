/*
 * Snaps a scrolling content so that one item ends in the centre, and keeps the page dots and two
 * arrows in step. Init numbers the children as pages; later a drag end or GotoPage sets the target
 * `m_end`, and LateUpdate moves the content there, calling RescaleItems on the way. Rescaling
 * re-orders the siblings, so a page is known by CenterViewItem::index, not by its place among the
 * children. A page change runs through PageIndicator::ShowPage to CenterViewPanel::JianTou; a dot
 * click returns through IPage to GotoPage. Cartographie stands apart, swapping two panels and
 * toggling two preference keys.
 */
#include "presentation/center_view.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <typeinfo>
#include <utility>

#include "core/object_tools.h"
#include "platform/input.h"
#include "platform/layout_groups.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/routine.h"

namespace game {

namespace {

// Axis 0 is x and any other value is y, so the scrolling code below is written once for horizontal
// and vertical views.
float At(engine::Vec2 v, int axis) {
  return axis == 0 ? v.x : v.y;
}
void SetAt(engine::Vec2& v, int axis, float value) {
  (axis == 0 ? v.x : v.y) = value;
}

}  // namespace

// ---- CenterView ----

CenterView* CenterView::Init() {
  // Without content nothing is set up, yet the view itself is still returned, so a caller gets no
  // sign of the failure except the log.
  if (!content) {
    engine::log::Error("CenterView: no content on " + gameObject().name());
    return this;
  }
  engine::RectTransform& c = *content;
  // On a repeated call the siblings stand in drawing order. They must be back in page order before
  // the loop below takes each sibling index as a page number.
  if (numbered_) RestorePageOrder();
  c.set_pivot(horizontal ? engine::Vec2{0, 0.5f} : engine::Vec2{0.5f, 1});
  // This is the index of the last page, not the count: five children give 4. An empty content
  // gives -1, and Build(0) below then makes no dots.
  m_totalPage = c.childCount() - 1;
  if (c.childCount() > 0) {
    if (auto* first = dynamic_cast<engine::RectTransform*>(c.GetChild(0))) {
      // An item is centred when its own position plus the content's offset is 0, hence the minus
      // sign: a first item at x = 300 puts the content at -300.
      m_end = -first->anchoredPosition();
      SetContentAnchoredPosition(m_end);
    }
  }
  std::vector<engine::Ref<CenterViewItem>> items;
  for (engine::Transform* child : c.children()) {
    // An item that already has the component keeps it, but its number and click mode are
    // overwritten here on every Init.
    engine::Ref<CenterViewItem> item =
        MethodExtensionForStage::GetOrAddComponent<CenterViewItem>(*child);
    item->index = child->GetSiblingIndex();
    item->clickToCenter = clickItemToCenter;
    items.push_back(item);
  }
  std::stable_sort(items.begin(), items.end(),
                   [](const auto& a, const auto& b) { return *a < *b; });
  for (const auto& item : items) {
    engine::Transform& t = item->transform();
    t.SetSiblingIndex(item->index);
    engine::Vec3 p = t.localPosition();
    t.set_localPosition({p.x, p.y, static_cast<float>(item->index)});
  }
  m_all.clear();
  numbered_ = true;
  // This moves siblings by scale, so it may run only after the items have been numbered.
  RescaleItems();
  // The items keep the places the layout gave them; the layout would undo the re-ordering.
  for (const auto& group : GetComponentsInChildren<engine::LayoutGroup>())
    if (group->enabled()) {
      group->set_enabled(false);
      break;
    }
  if (pageIndicator) {
    pageIndicator->set_iPage(engine::Ref<engine::Component>(this));
    pageIndicator->Build(m_totalPage + 1);
  }
  return this;
}

// Children without a CenterViewItem, such as ones added since the last Init, sort behind the
// numbered ones in their present order and so become the last pages.
void CenterView::RestorePageOrder() {
  // The children are collected first because SetSiblingIndex changes the very list that is being
  // walked. Filling the places from 0 upwards leaves the places already filled untouched.
  std::vector<std::pair<int, engine::Transform*>> order;
  for (engine::Transform* child : content->children()) {
    engine::Ref<CenterViewItem> item = child->gameObject().GetComponent<CenterViewItem>();
    order.emplace_back(item ? item->index : std::numeric_limits<int>::max(), child);
  }
  std::stable_sort(order.begin(), order.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (std::size_t i = 0; i < order.size(); ++i)
    order[i].second->SetSiblingIndex(static_cast<int>(i));
}

namespace {
// The rect transform of a child; the common exact type needs no dynamic cast.
engine::RectTransform* AsRect(engine::Transform* t) {
  if (typeid(*t) == typeid(engine::RectTransform)) return static_cast<engine::RectTransform*>(t);
  return dynamic_cast<engine::RectTransform*>(t);
}
}  // namespace

// Works in four steps: measure and scale each item, sort by scale, let Reorder turn that ranking
// into sibling order, then write the rank into z. It reads the content's current offset, so
// callers move the content first.
void CenterView::RescaleItems() {
  engine::RectTransform* c = content.get();
  if (!c) return;
  const int axis = Axis();
  const float contentSize = At(c->rect().size(), axis);
  const float offset = At(c->anchoredPosition(), axis);
  const float view = At(viewRect().sizeDelta(), axis);
  m_all.clear();
  int order = 0;
  for (engine::Transform* child : c->children()) {
    engine::RectTransform* item = AsRect(child);
    if (!item) {
      ++order;
      // A child that is no RectTransform is neither scaled nor ranked, but it still uses up a
      // number, so that `order` stays equal to the real sibling index of the items after it.
      continue;
    }
    // Signed distance from the centre along the scroll axis; 0 means centred.
    const float x = At(item->anchoredPosition(), axis) + offset;
    // Size of an item whose anchors may be stretched. With anchors at 0 and 0.5, a content of 1000
    // and a sizeDelta of -20, the width is 0.5 * 1000 - 20 = 480. With equal anchors it is just
    // the sizeDelta.
    const float w = At(item->sizeDelta(), axis) +
                    (At(item->anchorMax(), axis) - At(item->anchorMin(), axis)) * contentSize;
    float s = minScale;  // also for an item without size, which the curve cannot scale
    // Inside one view size on either side the scale follows a sine of the distance in item widths.
    // With maxScale 1, a centred item gets sin(1) = 0.84, one a full width away sin(0.75) = 0.68,
    // and one two widths away sin(0.5) = 0.48. Even the centred item therefore stays below
    // maxScale. The test for w > 0 also prevents a division by zero.
    if (x <= view && x >= -view && w > 0)
      s = std::fabs(maxScale * std::sin((4 * w - std::fabs(x)) / w * 0.25f));
    const engine::Vec3 scale{s, s, 0};
    if (!(item->localScale() == scale)) item->set_localScale(scale);
    // The scale is cut to whole hundredths, so 0.841 and 0.848 both give 84 and count as equal.
    // Tiny differences then do not make two items swap places.
    m_all.push_back({static_cast<int>(s * 100), order++, item});
  }
  // Smallest first, because later siblings are drawn over earlier ones. `order` is different for
  // each entry, so no two compare equal and the unstable sort still gives one definite result.
  std::sort(m_all.begin(), m_all.end(), [](const Ranked& a, const Ranked& b) {
    return a.key != b.key ? a.key < b.key : a.order < b.order;
  });
  Reorder();
  for (std::size_t i = 0; i < m_all.size(); ++i) {
    engine::RectTransform& item = *m_all[i].item;
    // The depth follows the rank as well, and is written only where it has changed.
    const engine::Vec3 p = item.anchoredPosition3D();
    if (p.z != static_cast<float>(i))
      item.set_anchoredPosition3D({p.x, p.y, static_cast<float>(i)});
  }
  // The entries hold raw pointers to the items, so none are kept beyond this call.
  m_all.clear();
}

// Finds the longest increasing run of old sibling indexes in the new ranking and moves the rest.
// For old indexes 3, 1, 2, 0 the run is 1, 2. Starting from A B C D, D goes to place 0, giving D A
// B C, and then A goes behind C, giving D B C A.
void CenterView::Reorder() {
  // Only the items outside the longest run already in order move; each goes right behind the
  // item that precedes it in the new order, so that the frames of a drag move one or two items.
  const int n = static_cast<int>(m_all.size());
  const auto inOrder = [](const Ranked& a, const Ranked& b) { return a.order < b.order; };
  if (std::is_sorted(m_all.begin(), m_all.end(), inOrder)) return;  // most frames
  lisTail_.clear();
  lisPrev_.assign(static_cast<std::size_t>(n), -1);
  keep_.assign(static_cast<std::size_t>(n), 0);
  // `lisTail_[k]` is the entry with the smallest old index that ends a run of length k + 1, so the
  // old indexes along it increase and can be searched by halving. `lisPrev_` links each entry to
  // the one before it in its run.
  for (int i = 0; i < n; ++i) {
    const int pos = m_all[static_cast<std::size_t>(i)].order;
    auto it = std::lower_bound(lisTail_.begin(), lisTail_.end(), pos, [this](int j, int p) {
      return m_all[static_cast<std::size_t>(j)].order < p;
    });
    if (it != lisTail_.begin()) lisPrev_[static_cast<std::size_t>(i)] = *(it - 1);
    if (it == lisTail_.end())
      lisTail_.push_back(i);
    else
      *it = i;
  }
  // Only the last tail ends a longest run; following the links back from it marks the members. The
  // other tails may belong to different runs.
  for (int j = lisTail_.empty() ? -1 : lisTail_.back(); j >= 0;
       j = lisPrev_[static_cast<std::size_t>(j)])
    keep_[static_cast<std::size_t>(j)] = 1;
  // Must go from front to back: each item is placed relative to entry i - 1, which by then is in
  // its final order.
  for (int i = 0; i < n; ++i) {
    if (keep_[static_cast<std::size_t>(i)]) continue;
    engine::RectTransform& item = *m_all[static_cast<std::size_t>(i)].item;
    if (i == 0) {
      item.SetSiblingIndex(0);
      continue;
    }
    const int before = m_all[static_cast<std::size_t>(i - 1)].item->GetSiblingIndex();
    const int at = item.GetSiblingIndex();
    // Taking out an item that stands before its predecessor shifts that predecessor down by one,
    // so `before` is then the place right behind it. With the item at 1 and the predecessor at 3,
    // the target is 3; with the item at 5, it is 4.
    item.SetSiblingIndex(at < before ? before : before + 1);
  }
}

// Sets the target and reports the change at once, before the content has moved; arrival is
// reported by onScrollOver from LateUpdate. Asking for the current page does nothing beyond the
// log line, so no event fires and the indicator is not refreshed.
void CenterView::GotoPage(int pageIndex, bool anim) {
  engine::log::Info(kGotoLog + std::to_string(pageIndex));
  if (pageIndex == m_currentPage) return;
  m_currentPage = pageIndex;
  engine::Ref<engine::RectTransform> item = FindItemByIndex(pageIndex);
  if (!item) return;
  m_centerItem = item;
  m_end = -item->anchoredPosition();
  _enableUpdate = true;
  onPageChange.Invoke();
  ShowIndicatorPage(pageIndex);
  // Without animation the content jumps, and the items are rescaled here because LateUpdate will
  // not do it once `_enableUpdate` is off. onScrollOver does not fire on this path.
  if (!anim) {
    SetContentAnchoredPosition(m_end);
    _enableUpdate = false;
    RescaleItems();
  }
}

void CenterView::NextPage() {
  if (m_currentPage < m_totalPage) GotoPage(m_currentPage + 1);
}

void CenterView::PrevPage() {
  if (m_currentPage > 0) GotoPage(m_currentPage - 1);
}

// Compares the stored page number, since Reorder makes the sibling index useless for finding a
// page. Returns null for an unknown index or a view without content.
engine::Ref<engine::RectTransform> CenterView::FindItemByIndex(int index) const {
  if (!content) return nullptr;
  for (engine::Transform* child : content->children()) {
    engine::Ref<CenterViewItem> item = child->gameObject().GetComponent<CenterViewItem>();
    if (item && item->index == index) return dynamic_cast<engine::RectTransform*>(child);
  }
  return nullptr;
}

void CenterView::ShowIndicatorPage(int page) {
  if (pageIndicator) pageIndicator->ShowPage(page);
}

// Init reads item positions and sizes, so it waits for the phase after layout. With autoInit, each
// such rebuild runs Init again and puts the content back on the first page.
void CenterView::Rebuild(engine::CanvasUpdate phase) {
  if (phase != engine::CanvasUpdate::PostLayout) return;
  ScrollRect::Rebuild(phase);
  if (autoInit) Init();
}

// Refuses input while more than one finger is down, or when the view's own Graphic is absent or
// inactive. Only the start and end of a drag also check for the left button.
bool CenterView::Accepts(const engine::PointerEventData& e, bool checkButton) const {
  if (engine::Input::touchCount() > 1) return false;
  engine::Ref<engine::Graphic> graphic = GetComponent<engine::Graphic>();
  if (!graphic || !graphic->isActiveAndEnabled()) return false;
  return !checkButton || e.button == engine::PointerButton::Left;
}

void CenterView::OnBeginDrag(engine::PointerEventData& e) {
  if (!Accepts(e, true)) return;
  // Left on for the whole drag, so the snap in LateUpdate also finishes when OnEndDrag returns
  // early because the content is within one unit of its target.
  _enableUpdate = true;
  m_drag = true;
  if (content) m_contentPos = content->anchoredPosition();
  m_dragTime = static_cast<float>(engine::Time::realtimeSinceStartup());
  ScrollRect::OnBeginDrag(e);
}

void CenterView::OnDrag(engine::PointerEventData& e) {
  if (!Accepts(e, false)) return;
  ScrollRect::OnDrag(e);
}

void CenterView::OnPointerUp(engine::PointerEventData& e) {
  OnEndDrag(e);
}

// Estimates where the gesture was heading, then snaps to the item nearest to that point. Say
// `m_end` is -200, the content moved by -60 and the last pointer step was -10. Within 0.4 s the
// estimate is -200 + 2 * -70 = -340, so of items at 0, 200 and 400 the last one wins. A slower
// drag gives -270 and stays with the item at 200.
void CenterView::OnEndDrag(engine::PointerEventData& e) {
  if (!Accepts(e, true)) return;
  m_drag = false;
  ScrollRect::OnEndDrag(e);
  if (!content) return;
  const int axis = Axis();
  const engine::Vec2 now = content->anchoredPosition();
  // `d` is the pointer's last step, `m` the content's way since the drag began and `t` the drag's
  // length in seconds.
  const float d = At(e.delta, axis);
  const float m = At(now, axis) - At(m_contentPos, axis);
  const float t = static_cast<float>(engine::Time::realtimeSinceStartup()) - m_dragTime;
  if (t < 0.4f)
    SetAt(m_end, axis, At(m_end, axis) + 2 * (d + m));  // a flick carries on
  else if (std::fabs(d) > 5)
    SetAt(m_end, axis, At(m_end, axis) + d + m);
  else
    m_end = now;
  engine::RectTransform* nearest = nullptr;
  float best = 0;
  for (engine::Transform* child : content->children()) {
    auto* item = dynamic_cast<engine::RectTransform*>(child);
    if (!item) continue;
    const float dist = std::fabs(At(item->anchoredPosition(), axis) + At(m_end, axis));
    // On a tie the earlier sibling wins, which here means the one drawn further back.
    if (!nearest || dist < best) {
      nearest = item;
      best = dist;
    }
  }
  if (!nearest) return;
  SetAt(m_end, axis, -At(nearest->anchoredPosition(), axis));
  if (std::fabs(At(m_end, axis) - At(now, axis)) <= 1) return;
  _enableUpdate = true;
  if (engine::Ref<CenterViewItem> item = nearest->gameObject().GetComponent<CenterViewItem>())
    m_currentPage = item->index;
  // Fires for a snap back to the page that was already current too; listeners that care must
  // compare currentPage themselves.
  onPageChange.Invoke();
  ShowIndicatorPage(m_currentPage);
}

// During a drag the base class moves the content and this only rescales. Otherwise the content
// covers the share `pageDamp` of what is left each frame: at 0.2, a distance of 100 becomes 80,
// then 64, then 51.2.
void CenterView::LateUpdate() {
  if (m_drag) {
    ScrollRect::LateUpdate();
    RescaleItems();
    return;
  }
  if (!_enableUpdate || !content) return;
  const engine::Vec2 pos = content->anchoredPosition();
  const int axis = Axis();
  if (std::fabs(At(pos, axis) - At(m_end, axis)) > 1) {
    SetContentAnchoredPosition(engine::Vec2::Lerp(pos, m_end, engine::mathf::Clamp01(pageDamp)));
  } else {
    // The approach by shares would never quite arrive, so the last unit is jumped. The flag goes
    // off before the event, so a listener that calls GotoPage can start a new move.
    SetContentAnchoredPosition(m_end);
    _enableUpdate = false;
    onScrollOver.Invoke();
  }
  RescaleItems();
}

// ---- CenterViewItem ----

void CenterViewItem::OnPointerClick(engine::PointerEventData&) {
  if (engine::Input::touchCount() > 1) return;
  engine::Ref<CenterView> view = GetComponentInParent<CenterView>();
  if (!view) return;
  engine::Ref<engine::RectTransform> centre = view->CenterItem();
  const bool isCentre = centre && centre.get() == &transform();
  if (clickToCenter) {
    if (!centre) return;
    if (isCentre)
      view->onSelect.Invoke();
    else
      view->GotoPage(index);
  } else if (isCentre) {
    view->onSelect.Invoke();
  }
}

// ---- PageIndicator ----

IPage* PageIndicator::iPage() const {
  // A cast across to the interface: null when no component is set or when it does not offer IPage.
  return m_IPage ? dynamic_cast<IPage*>(m_IPage.get()) : nullptr;
}

void PageIndicator::Build(int count) {
  // Empty sprite lists mean that no dots are wanted and pass silently; lists that are merely too
  // short are logged as an error. Past these checks each index below `count` is valid in both
  // lists.
  if (defaultState.empty() || selectedState.empty() || count <= 0) return;
  if (static_cast<int>(defaultState.size()) < count ||
      static_cast<int>(selectedState.size()) < count) {
    engine::log::Error("PageIndicator: " + std::to_string(count) +
                       " pages but fewer dot sprites on " + gameObject().name());
    return;
  }
  // A view set up twice (by itself after layout and by its panel) builds one row, not two.
  for (const auto& old : dots_)
    if (old) engine::DestroyImmediate(old->gameObject());
  dots_.clear();
  for (int i = 0; i < count; ++i) {
    const auto& normal = defaultState[static_cast<std::size_t>(i)];
    // A page without a normal sprite takes the size of the dot before it, or the field values if
    // it is the first.
    if (normal) {
      m_PageItemWidth = normal->size().x * 100;
      m_PageItemHeight = normal->size().y * 100;
    }
    engine::Ref<engine::RectTransform> rt =
        MethodExtensionForTransform::AddChildRect(transform(), "PageItem");
    engine::Ref<engine::Image> dot = rt->gameObject().AddComponent<engine::Image>();
    rt->set_localScale({1, 1, 1});
    rt->set_sizeDelta({m_PageItemWidth, m_PageItemHeight});
    // Spreads the row evenly around 0: three dots of width 20 with a space of 10 have a step of 30
    // and stand at -30, 0 and 30.
    const float step = m_PageItemWidth + space;
    rt->set_anchoredPosition3D(
        {-0.5f * static_cast<float>(count - 1) * step + static_cast<float>(i) * step, 0, 0});
    dot->set_sprite(i == m_prevPage ? selectedState[static_cast<std::size_t>(i)] : normal);
    if (material) rt->gameObject().AddComponent<engine::UIMaterial>()->material = material;
    if (interactive) {
      engine::Ref<engine::Button> click = rt->gameObject().AddComponent<engine::Button>();
      // The listener holds handles and tests them on each click, because the indicator or the dot
      // may be gone by then.
      engine::Ref<PageIndicator> self(this);
      engine::Ref<engine::GameObject> go(&rt->gameObject());
      click->onClick.AddListener([self, go] {
        if (self && go) self->OnPageItemClick(*go);
      });
    }
    dots_.push_back(dot);
  }
}

// The arrows are updated first, so they follow the page even if no dots were built. An index
// without a dot leaves `m_prevPage` and the row as they were.
void PageIndicator::ShowPage(int pageIndex) {
  if (CenterViewPanel::instance)
    CenterViewPanel::instance->JianTou(pageIndex);
  else
    engine::log::Error("PageIndicator: no CenterViewPanel in the scene");
  const auto dot = [this](int i) -> engine::Image* {
    return i >= 0 && i < static_cast<int>(dots_.size()) ? dots_[static_cast<std::size_t>(i)].get()
                                                        : nullptr;
  };
  engine::Image* prev = dot(m_prevPage);
  engine::Image* next = dot(pageIndex);
  if (!prev || !next) {
    engine::log::Error("PageIndicator: no dot for page " + std::to_string(pageIndex) + " on " +
                       gameObject().name());
    return;
  }
  // The old dot is cleared before the new one is set; in the other order, showing the same page
  // again would leave its dot unselected.
  prev->set_sprite(defaultState[static_cast<std::size_t>(m_prevPage)]);
  next->set_sprite(selectedState[static_cast<std::size_t>(pageIndex)]);
  m_prevPage = pageIndex;
}

void PageIndicator::OnPageItemClick(engine::GameObject& dot) {
  IPage* page = iPage();
  if (!page || engine::Input::touchCount() > 1) return;
  // The place among the siblings serves as the page number, so the dots must be the first children
  // of this object, in page order.
  page->ShowPage(dot.transform().GetSiblingIndex());
}

// ---- CenterViewPanel ----

void CenterViewPanel::Awake() {
  instance = this;
}

void CenterViewPanel::Start() {
  StartRoutine(SetUp());
}

engine::Routine CenterViewPanel::SetUp() {
  // Waits until the end of the frame, by which time the view may already have run Init by itself;
  // a second Init is allowed for.
  co_await engine::EndOfFrame{};
  _centerView = GetComponentInChildren<CenterView>();
  engine::Ref<CenterView> view = _centerView;
  if (!view) {
    engine::log::Error("CenterViewPanel: no CenterView below " + gameObject().name());
    co_return;
  }
  view->Init();
  view->GotoPage(initPageIndex, true);
  // Comes after GotoPage, which sets the centre item too, so `rect` is what CenterItem returns
  // until the next page change by GotoPage.
  view->SetItem(rect);
  const auto wire = [](const engine::Ref<engine::GameObject>& arrow, auto action) {
    engine::Ref<engine::Button> button = arrow ? arrow->GetComponent<engine::Button>() : nullptr;
    if (button) button->onClick.AddListener(action);
  };
  wire(jt_zuo, [view] {
    if (view) view->NextPage();
  });
  wire(jt_you, [view] {
    if (view) view->PrevPage();
  });
}

// With three pages totalPage is 2: index 0 shows only `jt_zuo`, index 1 shows both and index 2
// only `jt_you`. Without a view `jt_zuo` stays hidden.
void CenterViewPanel::JianTou(int index) {
  // The next-page arrow shows only while NextPage has somewhere to go.
  const bool hasNext = _centerView && index < _centerView->totalPage();
  SceneObjectTools::SetActive(jt_zuo, hasNext);
  SceneObjectTools::SetActive(jt_you, index >= 1);
}

// ---- Cartographie ----

void Cartographie::Start() {
  engine::Ref<Cartographie> self(this);
  const auto wire = [self](const engine::Ref<engine::Button>& tab) {
    if (!tab) return;
    tab->onClick.AddListener([self, tab] {
      if (self) self->_Next(tab);
    });
  };
  wire(CartographiePlane_Monster);
  wire(CartographiePlane_Hero);
}

// Chooses by the name of the button's object, so renaming that object in the scene stops the tab
// from working; other names are ignored. Inside this class `CenterViewPanel` is the GameObject
// member, which hides the class of that name.
void Cartographie::_Next(const engine::Ref<engine::Button>& btn) {
  if (!btn) return;
  const auto setSprite = [](const engine::Ref<engine::Button>& tab, const std::string& path) {
    if (!tab) return;
    // Prefers the image the button tints, and falls back to one on the button's own object.
    engine::Ref<engine::Image> image = tab->targetGraphic.As<engine::Image>();
    if (!image) image = tab->GetComponent<engine::Image>();
    if (image) image->set_sprite(engine::resources::LoadSprite(path));
  };
  const std::string& name = btn->gameObject().name();
  if (name == kMonsterTab) {
    SceneObjectTools::SetActive(CenterViewPanel_1, true);
    SceneObjectTools::SetActive(CenterViewPanel, false);
    setSprite(CartographiePlane_Monster, kMonsterOn);
    setSprite(CartographiePlane_Hero, kHeroOff);
    isMonster = true;
  } else if (name == kHeroTab) {
    SceneObjectTools::SetActive(CenterViewPanel, true);
    SceneObjectTools::SetActive(CenterViewPanel_1, false);
    setSprite(CartographiePlane_Monster, kMonsterOff);
    setSprite(CartographiePlane_Hero, kHeroOn);
    isMonster = false;
  }
}

namespace {
// The state is whether the key exists; the stored 1 carries no meaning here. Two calls in a row
// restore the first state, so readers must test with HasKey.
void ToggleKey(const std::string& key) {
  if (engine::prefs::HasKey(key))
    engine::prefs::DeleteKey(key);
  else
    engine::prefs::SetInt(key, 1);
}
}  // namespace

void Cartographie::Sound() {
  ToggleKey(kSoundKey);
}

void Cartographie::Music() {
  ToggleKey(kMusicKey);
}

// ---- Registration ----

static const auto kRegCenterView = engine::Register<CenterView, engine::ScrollRect>("CenterView")
                                       .Field("pageIndicator", &CenterView::pageIndicator)
                                       .Field("pageDamp", &CenterView::pageDamp)
                                       .Field("maxScale", &CenterView::maxScale)
                                       .Field("minScale", &CenterView::minScale)
                                       .Field("clickItemToCenter", &CenterView::clickItemToCenter)
                                       .Field("autoInit", &CenterView::autoInit)
                                       .Field("onScrollOver", &CenterView::onScrollOver)
                                       .Field("onPageChange", &CenterView::onPageChange)
                                       .Field("onSelect", &CenterView::onSelect)
                                       .Method("Init", &CenterView::Init)
                                       .Method("ShowPage", &CenterView::ShowPage)
                                       .Method("NextPage", &CenterView::NextPage)
                                       .Method("PrevPage", &CenterView::PrevPage);

static const auto kRegCenterViewItem =
    engine::Register<CenterViewItem, engine::Behaviour>("CenterViewItem")
        .Field("index", &CenterViewItem::index)
        .Field("clickToCenter", &CenterViewItem::clickToCenter);

// The page source and the dot list are not registered, since CenterView::Init and Build fill them
// at run time.
static const auto kRegPageIndicator =
    engine::Register<PageIndicator, engine::Behaviour>("PageIndicator")
        .Field("defaultState", &PageIndicator::defaultState)
        .Field("selectedState", &PageIndicator::selectedState)
        .Field("interactive", &PageIndicator::interactive)
        .Field("space", &PageIndicator::space)
        .Field("m_PageItemWidth", &PageIndicator::m_PageItemWidth)
        .Field("m_PageItemHeight", &PageIndicator::m_PageItemHeight)
        .Field("material", &PageIndicator::material)
        .Field("m_prevPage", &PageIndicator::m_prevPage)
        .Field("m_layer", &PageIndicator::m_layer)
        .Method("Build", &PageIndicator::Build)
        .Method("ShowPage", &PageIndicator::ShowPage);

static const auto kRegCenterViewPanel =
    engine::Register<CenterViewPanel, engine::Behaviour>("CenterViewPanel")
        .Field("initPageIndex", &CenterViewPanel::initPageIndex)
        .Field("rect", &CenterViewPanel::rect)
        .Field("jt_zuo", &CenterViewPanel::jt_zuo)
        .Field("jt_you", &CenterViewPanel::jt_you)
        .Method("JianTou", &CenterViewPanel::JianTou);

// The names are plain strings, so renaming a member does not change the name it is registered
// under.
static const auto kRegCartographie =
    engine::Register<Cartographie, engine::Behaviour>("Cartographie")
        .Field("CartographiePlane_Monster", &Cartographie::CartographiePlane_Monster)
        .Field("CartographiePlane_Hero", &Cartographie::CartographiePlane_Hero)
        .Field("Bg", &Cartographie::Bg)
        .Field("Bg_1", &Cartographie::Bg_1)
        .Field("CenterViewPanel", &Cartographie::CenterViewPanel)
        .Field("CenterViewPanel_1", &Cartographie::CenterViewPanel_1)
        .Field("isMonster", &Cartographie::isMonster)
        .Method("Sound", &Cartographie::Sound)
        .Method("Music", &Cartographie::Music)
        .Method("PlaySound", &Cartographie::PlaySound);

}  // namespace game
