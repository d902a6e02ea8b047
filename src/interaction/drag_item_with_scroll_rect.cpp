/*
 * Passes one press from list scrolling to the dragging of a real item. Start fits the unseen proxy
 * to the item and subscribes to the proxy's own DragItem, whose start event records where the
 * press began. From then on Update moves the content by the travel since that point and tests for
 * a pull-out, which hands the press to the real item. A release ends the scrolling and may count
 * as a click.
 */
#include "interaction/drag_item_with_scroll_rect.h"

#include <cmath>
#include <string>

#include "core/my_widget.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/rect_transform.h"
#include "platform/scroll_view.h"
#include "presentation/scroll_table.h"

namespace game {

using engine::Ref;
using engine::Vec3;

void DragItemWithScrollRect::Start() {
  // Only (0, 0) asks for the item's size: with a 120 by 80 item the proxy becomes 120 by 80, while
  // a size of (200, 0) is used as it is and gives no height.
  if (size == engine::Vec2{} && activationDragItem) {
    if (auto* rect = dynamic_cast<engine::RectTransform*>(&activationDragItem->transform()))
      size = {rect->width(), rect->height()};
  }
  if (auto* own = dynamic_cast<engine::RectTransform*>(&transform())) {
    own->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, size.x);
    own->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, size.y);
  }
  MyWidget::FadeImmediate(Ref<engine::Transform>(&transform()), 0);
  dragItem = GetComponent<DragItem>();
  if (!dragItem) {
    engine::log::Error("DragItemWithScrollRect: no DragItem on " + gameObject().name());
    return;
  }
  Ref<DragItemWithScrollRect> self = this;
  dragItem->ChildActionStartEvent.AddListener([self] {
    if (self) self->DragStart();
  });
  dragItem->ChildActionStopEvent.AddListener([self] {
    if (self) self->DragEnd();
  });
}

void DragItemWithScrollRect::DragStart() {
  isPlaying = true;
  // Despite their names, these hold the positions at the start of the press, and Update measures
  // from them, not from the last frame.
  dragItemLastPos = transform().position();
  if (content) contentLastPos = content->position();
  moveX = 0;
  moveY = 0;
  if (isCanClick) {
    clickStartTime = static_cast<float>(engine::Time::time());
    clickStartPos = engine::Input::mousePosition();
  }
}

void DragItemWithScrollRect::DragEnd() {
  isPlaying = false;
  if (isCanClick) {
    const float distance = Vec3::Distance(engine::Input::mousePosition(), clickStartPos);
    engine::log::Info(kClickDistanceLog + std::to_string(distance));
    // Both limits are strict: a release after 0.2 s and 30 pixels clicks, one at exactly 50 pixels
    // does not.
    if (engine::Time::time() - clickStartTime < kClickTime && distance < kClickDistance &&
        activationDragItem)
      activationDragItem->ClickOneTime();
  }
  transform().SetAsLastSibling();
}

void DragItemWithScrollRect::Update() {
  if (!isPlaying) return;
  const Vec3 d = transform().position() - dragItemLastPos;
  const Vec3 c = contentLastPos + d;
  moveX = std::fabs(d.x);
  moveY = std::fabs(d.y);
  // The content is moved by the proxy's travel, not by the scroll view.
  if (content) {
    // In a vertical list, content that began at y 10 goes to 11 when the proxy is 1 higher,
    // however many frames that took. The other axis keeps its current value and z is set to 0.
    const Vec3 now = content->position();
    content->set_position(isPlayWhenHorizontal ? Vec3{now.x, c.y, 0} : Vec3{c.x, now.y, 0});
  }
  // With the limit at 1 and a horizontal pull-out, a travel of (1.2, 0.4) triggers, while (1.2,
  // 1.5) goes on scrolling. A travel of exactly 1 fails on either axis.
  const bool pullOut = isPlayWhenHorizontal
                           ? moveY < moveBenchmarkValue && moveX > moveBenchmarkValue
                           : moveX < moveBenchmarkValue && moveY > moveBenchmarkValue;
  if (!pullOut || !dragItem) return;
  // The proxy is let go and sent home before the real item is picked up, so that one press does
  // not hold two items.
  dragItem->DragEnd();
  dragItem->BackHomeSetting(0);
  DragItemTestPlay();
}

void DragItemWithScrollRect::DragItemTestPlay() {
  if (!activationDragItem) {
    engine::log::Error("DragItemWithScrollRect: no activationDragItem on " + gameObject().name());
    return;
  }
  // Play comes first because it arms the item that DragStart then picks up.
  activationDragItem->Play();
  activationDragItem->DragStart();
}

void DragItemWithScrollRect::BackHome() {
  if (dragItem) dragItem->BackHomeSetting(0);
}

void DragItemWithScrollRect::EditorInit() {
  // Content already set is kept and the whole block is skipped, so a repeated call does not add a
  // second listener.
  if (!content) {
    if (Ref<engine::ScrollRect> view = GetComponentInParent<engine::ScrollRect>(true)) {
      content = view->content;
      if (Ref<ScrollRectTableItem> page = view.As<ScrollRectTableItem>()) {
        Ref<DragItemWithScrollRect> self = this;
        page->moveStartEvent.AddListener([self] {
          if (self) self->BackHome();
        });
      }
    }
  }
  if (activationDragItem) transform().set_position(activationDragItem->transform().position());
}

// The state of a press is registered next to the settings; DragStart overwrites dragItemLastPos,
// moveX and moveY at each press.
static const auto kRegDragItemWithScrollRect =
    engine::Register<DragItemWithScrollRect, engine::Behaviour>("DragItemWithScrollRect")
        .Field("activationDragItem", &DragItemWithScrollRect::activationDragItem)
        .Field("isPlayWhenHorizontal", &DragItemWithScrollRect::isPlayWhenHorizontal)
        .Field("isCanClick", &DragItemWithScrollRect::isCanClick)
        .Field("clickStartTime", &DragItemWithScrollRect::clickStartTime)
        .Field("clickStartPos", &DragItemWithScrollRect::clickStartPos)
        .Field("content", &DragItemWithScrollRect::content)
        .Field("size", &DragItemWithScrollRect::size)
        .Field("dragItem", &DragItemWithScrollRect::dragItem)
        .Field("moveBenchmarkValue", &DragItemWithScrollRect::moveBenchmarkValue)
        .Field("moveX", &DragItemWithScrollRect::moveX)
        .Field("moveY", &DragItemWithScrollRect::moveY)
        .Field("contentLastPos", &DragItemWithScrollRect::contentLastPos)
        .Field("dragItemLastPos", &DragItemWithScrollRect::dragItemLastPos)
        .Field("isPlaying", &DragItemWithScrollRect::isPlaying)
        .Method("DragStart", &DragItemWithScrollRect::DragStart)
        .Method("DragEnd", &DragItemWithScrollRect::DragEnd)
        .Method("DragItemTestPlay", &DragItemWithScrollRect::DragItemTestPlay)
        .Method("BackHome", &DragItemWithScrollRect::BackHome)
        .Method("EditorInit", &DragItemWithScrollRect::EditorInit);

static const auto kRegDragItemWithScrollRectCreater =
    engine::Register<DragItemWithScrollRectCreater, engine::Behaviour>(
        "DragItemWithScrollRectCreater")
        .Field("isPlayWhenHorizontal", &DragItemWithScrollRectCreater::isPlayWhenHorizontal)
        .Field("moveBenchmarkValue", &DragItemWithScrollRectCreater::moveBenchmarkValue)
        .Field("isAutoInit", &DragItemWithScrollRectCreater::isAutoInit)
        .Field("dragStartEvent", &DragItemWithScrollRectCreater::dragStartEvent)
        .Method("Init", &DragItemWithScrollRectCreater::Init);

}  // namespace game
