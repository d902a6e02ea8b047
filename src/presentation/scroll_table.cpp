/*
 * Turns the pages of a horizontal list by sliding one content transform, and keeps dots, arrows
 * and listeners in step with currentIndex. Arrow buttons and a page's over-drag take the same
 * path: the index changes first, MoveTo slides the content and recolours the dots from it, then
 * ChangeIndex tells the listeners and fades the arrows. Page count and positions come from items,
 * so Init has to run again when the pages under content change. The tour reuses MoveRight on
 * delayed calls.
 */
#include "presentation/scroll_table.h"

#include <algorithm>

#include "core/delay_call.h"
#include "core/my_widget.h"
#include "core/object_tools.h"
#include "platform/canvas.h"
#include "platform/log.h"
#include "platform/screen_camera.h"
#include "platform/tween.h"
#include "presentation/view_item_display.h"

namespace game {

// ---- ScrollRectTable ----

void ScrollRectTable::Start() {
  currentIndex = 0;
  origionPos = transform().position();
  MoveTo();
  engine::Ref<ScrollRectTable> self(this);
  // The left arrow asks for MoveRight: the methods are named after the way the content slides, and
  // sliding right uncovers the page with the lower index.
  if (leftBtn)
    leftBtn->onClick.AddListener([self] {
      if (self) self->MoveRight();
    });
  if (rightBtn)
    rightBtn->onClick.AddListener([self] {
      if (self) self->MoveLeft();
    });
  ChangeIndex();
}

// Expects a valid index and a page that is set; callers check both first.
float ScrollRectTable::PageX(int index) const {
  return items[static_cast<std::size_t>(index)]->transform().localPosition().x;
}

void ScrollRectTable::Init() {
  if (!content) {
    engine::log::Error("ScrollRectTable: no content on " + gameObject().name());
    return;
  }
  items = content->gameObject().GetComponentsInChildren<ScrollRectTableItem>();
  float w = static_cast<float>(itemWidth);
  // With a reference width of 1080, pages 0, 1 and 2 land at x 0, 1080 and 2160. A missing scaler
  // ends Init before any page is moved, though items has been refilled by then.
  if (itemWidth < 0) {
    engine::Ref<engine::Canvas> canvas = engine::Canvas::Of(gameObject());
    engine::Ref<engine::CanvasScaler> scaler =
        canvas ? canvas->GetComponent<engine::CanvasScaler>() : nullptr;
    if (!scaler) {
      engine::log::Error("ScrollRectTable: no canvas scaler above " + gameObject().name() +
                         " to take the page width from");
      return;
    }
    w = scaler->referenceResolution().x;
  }
  for (int i = 0; i < PageCount(); ++i)
    if (auto* rt =
            dynamic_cast<engine::RectTransform*>(&items[static_cast<std::size_t>(i)]->transform()))
      rt->set_anchoredPosition({static_cast<float>(i) * w, 0});
  // Dots that already match the page count are kept. An empty list is kept out because the dot
  // width divides by the page count: a row 300 wide with 5 pages gives dots 60 wide.
  if (!items.empty() && static_cast<int>(indexImgs.size()) != PageCount()) {
    auto* row =
        indexMarkParent ? dynamic_cast<engine::RectTransform*>(indexMarkParent.get()) : nullptr;
    if (!row || !indexPrefab) {
      engine::log::Error("ScrollRectTable: no dot row or dot template on " + gameObject().name());
      return;
    }
    MethodExtensionForTransform::DestoryAllChild(*row);
    indexImgs.clear();
    const engine::Vec2 size{row->rect().width / static_cast<float>(PageCount()),
                            row->rect().height};
    for (int i = 0; i < PageCount(); ++i) {
      engine::Ref<engine::GameObject> dot = engine::Instantiate(*indexPrefab, row);
      if (!dot) continue;
      indexImgs.push_back(dot->GetComponentInChildren<engine::Image>());
      if (auto* rt = dynamic_cast<engine::RectTransform*>(&dot->transform()))
        rt->set_sizeDelta(size);
    }
  }
  IndexUpdate();
  ChangeIndex();
}

void ScrollRectTable::MoveLeft() {
  if (currentIndex >= PageCount() - 1) return;
  // The index changes before MoveTo, which slides to whatever page currentIndex holds.
  ++currentIndex;
  MoveTo();
  ChangeIndex();
}

void ScrollRectTable::MoveRight() {
  // With the first page locked the floor is page 1: the pager can leave page 0 but not come back
  // to it.
  if (currentIndex <= (lockFirstPage ? 1 : 0)) return;
  --currentIndex;
  MoveTo();
  ChangeIndex();
}

void ScrollRectTable::MoveTo() {
  // An empty list leaves the view alone. Otherwise it is up just on the listed pages, and the
  // isShowing tests avoid a second Show or Hide when neighbouring pages agree.
  if (zhuoZiView && !showZhuoZiIndexs.empty()) {
    const bool listed = std::find(showZhuoZiIndexs.begin(), showZhuoZiIndexs.end(), currentIndex) !=
                        showZhuoZiIndexs.end();
    if (listed && !zhuoZiView->isShowing())
      zhuoZiView->Show();
    else if (!listed && zhuoZiView->isShowing())
      zhuoZiView->Hide();
  }
  if (!content || currentIndex < 0 || currentIndex >= PageCount() ||
      !items[static_cast<std::size_t>(currentIndex)]) {
    engine::log::Error("ScrollRectTable: no page " + std::to_string(currentIndex) +
                       " to move to on " + gameObject().name());
    return;
  }
  // A page at x 2160 comes into view when the content stands at x -2160.
  engine::tweens::LocalMoveXTo(*content, -PageX(currentIndex), kMoveTime)
      .SetEase(engine::Ease::Linear);
  IndexUpdate();
}

void ScrollRectTable::IndexUpdate() {
  for (std::size_t i = 0; i < indexImgs.size(); ++i)
    if (indexImgs[i])
      indexImgs[i]->set_sprite(static_cast<int>(i) == currentIndex ? lightImg : darkImg);
}

void ScrollRectTable::ChangeIndex() {
  changeIndexMsg.SendMessage();
  changeIndexEvent.Invoke(currentIndex);
  // The arrows are faded as a pair, so a table with just one of them gets no fading; the listeners
  // have been told by then.
  if (!leftBtn || !rightBtn) return;
  MyWidget::FadeWithRay(leftBtn, currentIndex == 0 ? 0.0f : 1.0f, 0);
  MyWidget::FadeWithRay(rightBtn, currentIndex < PageCount() - 1 ? 1.0f : 0.0f, 0);
}

void ScrollRectTable::ShowAllItemStandBy() {
  if (!content || items.empty() || !items.back()) {
    engine::log::Error("ScrollRectTable: no pages on " + gameObject().name());
    return;
  }
  // Placed at once rather than tweened, and without ChangeIndex, so listeners hear nothing until
  // the tour takes its first step.
  currentIndex = PageCount() - 1;
  engine::Vec3 p = content->localPosition();
  content->set_localPosition({-PageX(currentIndex), p.y, p.z});
}

void ScrollRectTable::SetArrows(bool active) {
  SceneObjectTools::SetActive(leftBtn, active);
  SceneObjectTools::SetActive(rightBtn, active);
}

void ScrollRectTable::ShowAllItem() {
  MethodExtensionForStage::GetOrAddComponent<engine::CanvasGroup>(*this)->set_blocksRaycasts(false);
  SetArrows(false);
  ShowAllItemStandBy();
  IndexUpdate();
  engine::Ref<ScrollRectTable> self(this);
  // With 4 pages and no locked first page, the tour starts on page 3 and the calls at 0, 0.25 and
  // 0.5 s bring up pages 2, 1 and 0. The fourth call, at 0.75 s, finds page 0 and does nothing;
  // input and arrows come back at 1 s.
  const int count = PageCount();
  for (int i = 0; i < count; ++i)
    MyDelayCall::Run(i * kTourStep, [self] {
      if (self) self->MoveRight();
    });
  MyDelayCall::Run(count * kTourStep, [self] {
    if (!self) return;
    MethodExtensionForStage::GetOrAddComponent<engine::CanvasGroup>(*self)->set_blocksRaycasts(
        true);
    self->SetArrows(true);
  });
}

// ---- ScrollRectTableItem ----

void ScrollRectTableItem::Start() {
  scrollRectTable = GetComponentInParent<ScrollRectTable>();
  engine::Ref<ScrollRectTableItem> self(this);
  onValueChanged.AddListener([self](engine::Vec2 p) {
    if (self) self->SaveValue(p);
  });
}

void ScrollRectTableItem::SaveValue(engine::Vec2 position) {
  lastValue = position;
  DragCheck();
}

void ScrollRectTableItem::DragCheck() {
  if (!scrollRectTable || !scrollRectTable->canDragMove || !content) return;
  // On a screen 1080 wide the limit is 135. Only the horizontal offset turns pages; the vertical
  // one is just logged.
  const float t = static_cast<float>(engine::Screen::width() / 8);
  const engine::Vec2 offset = content->offsetMin();
  if (offset.y > t)
    engine::log::Info(kUpLog);
  else if (offset.y < -t)
    engine::log::Info(kDownLog);
  if (offset.x > t)
    MoveRight();
  else if (offset.x < -t)
    MoveLeft();
}

void ScrollRectTableItem::MoveRight() {
  // Scroll changes can keep arriving while the content is over-dragged; without this test each of
  // them would turn one more page.
  if (isMoving) return;
  engine::log::Info(kRightLog);
  if (scrollRectTable) scrollRectTable->MoveRight();
  MoveStart();
}

void ScrollRectTableItem::MoveLeft() {
  if (isMoving) return;
  engine::log::Info(kLeftLog);
  if (scrollRectTable) scrollRectTable->MoveLeft();
  MoveStart();
}

// Runs even when the table stands at its end and no page turned. isMoving is set before the event,
// so a listener asking for another turn is ignored until MoveEnd clears it after kMoveLock.
void ScrollRectTableItem::MoveStart() {
  isMoving = true;
  Invoke("MoveEnd", kMoveLock);
  moveStartEvent.Invoke();
}

// ---- Registration ----

static const auto kRegScrollRectTable =
    engine::Register<ScrollRectTable, engine::Behaviour>("ScrollRectTable")
        .Field("content", &ScrollRectTable::content)
        .Field("items", &ScrollRectTable::items)
        .Field("currentIndex", &ScrollRectTable::currentIndex)
        .Field("origionPos", &ScrollRectTable::origionPos)
        .Field("itemWidth", &ScrollRectTable::itemWidth)
        .Field("indexMarkParent", &ScrollRectTable::indexMarkParent)
        .Field("indexImgs", &ScrollRectTable::indexImgs)
        .Field("indexPrefab", &ScrollRectTable::indexPrefab)
        .Field("lightImg", &ScrollRectTable::lightImg)
        .Field("darkImg", &ScrollRectTable::darkImg)
        .Field("canDragMove", &ScrollRectTable::canDragMove)
        .Field("lockFirstPage", &ScrollRectTable::lockFirstPage)
        .Field("zhuoZiView", &ScrollRectTable::zhuoZiView)
        .Field("showZhuoZiIndexs", &ScrollRectTable::showZhuoZiIndexs)
        .Field("changeIndexMsg", &ScrollRectTable::changeIndexMsg)
        .Field("changeIndexEvent", &ScrollRectTable::changeIndexEvent)
        .Field("leftBtn", &ScrollRectTable::leftBtn)
        .Field("rightBtn", &ScrollRectTable::rightBtn)
        .Method("Init", &ScrollRectTable::Init)
        .Method("MoveLeft", &ScrollRectTable::MoveLeft)
        .Method("MoveRight", &ScrollRectTable::MoveRight)
        .Method("ShowAllItemStandBy", &ScrollRectTable::ShowAllItemStandBy)
        .Method("ShowAllItem", &ScrollRectTable::ShowAllItem)
        .Method("EditorInit", &ScrollRectTable::EditorInit);

// MoveEnd is registered under the name MoveStart hands to Invoke; renaming one needs the other
// changed too.
static const auto kRegScrollRectTableItem =
    engine::Register<ScrollRectTableItem, engine::ScrollRect>("ScrollRectTableItem")
        .Field("scrollRectTable", &ScrollRectTableItem::scrollRectTable)
        .Field("moveStartEvent", &ScrollRectTableItem::moveStartEvent)
        .Field("isMoving", &ScrollRectTableItem::isMoving)
        .Field("lastValue", &ScrollRectTableItem::lastValue)
        .Method("MoveRight", &ScrollRectTableItem::MoveRight)
        .Method("MoveLeft", &ScrollRectTableItem::MoveLeft)
        .Method("MoveEnd", &ScrollRectTableItem::MoveEnd);

}  // namespace game
