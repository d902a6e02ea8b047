/*
 * Scrolls a content rect inside a view rect by dragging, inertia, elastic pull, scrollbars or
 * code. OnBeginDrag stores the starting points, OnDrag places the content relative to them, and
 * LateUpdate adds the free movement and reports changes. The bounds of view and content are cached
 * in the view's local space, so UpdateBounds has to run before code that reads them, such as
 * CalculateOffset and UpdateScrollbars. SetDirty queues a view in ScrollRebuilds, which refreshes
 * its bounds and scrollbars once layout is done. A drag along an axis the view does not scroll can
 * be passed to a parent handler instead.
 */
#include "platform/scroll_view.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/math.h"

namespace engine {

namespace {

float& At(Vec2& v, int axis) {
  return axis == 0 ? v.x : v.y;
}
float At(const Vec2& v, int axis) {
  return axis == 0 ? v.x : v.y;
}

// How far an over-drag moves the content: less and less the further it goes.
float RubberDelta(float over, float viewSize) {
  if (viewSize <= 0) return 0;
  // The result stays below the view size: in a view of 500, an over-drag of 100 moves the content
  // about 49.5 and one of 1000 about 262.
  return (1 - 1 / (std::fabs(over) * 0.55f / viewSize + 1)) * viewSize * (over < 0 ? -1.0f : 1.0f);
}

// Rebuilds the views that asked for it, right after the canvas system has run the layout groups
// at the start and at the end of each frame.
class ScrollRebuilds : public Module {
 public:
  int Order() const override { return -49; }
  void OnInput() override { Run(); }
  void OnEndOfFrame() override { Run(); }

  std::vector<Ref<ScrollRect>> pending;

 private:
  void Run() {
    if (pending.empty()) return;
    // The list is moved out first, so a view marked dirty during a rebuild waits for the next run
    // instead of changing the list being walked.
    auto due = std::move(pending);
    pending.clear();
    for (auto& v : due)
      for (CanvasUpdate phase :
           {CanvasUpdate::Prelayout, CanvasUpdate::Layout, CanvasUpdate::PostLayout})
        if (v && v->isActiveAndEnabled())
          Engine::Current().RunGuarded("Rebuild", v.get(), [&] { v->Rebuild(phase); });
  }
};

}  // namespace

// Listener ids, velocity and drag state are left out: the ids belong to the original's
// registrations, and OnEnable wires up the copy's own.
ScrollRect::ScrollRect(const ScrollRect& o)
    : Behaviour(o),
      InitializePotentialDragHandler(o),
      BeginDragHandler(o),
      DragHandler(o),
      EndDragHandler(o),
      content(o.content),
      viewport(o.viewport),
      horizontal(o.horizontal),
      vertical(o.vertical),
      movementType(o.movementType),
      elasticity(o.elasticity),
      inertia(o.inertia),
      decelerationRate(o.decelerationRate),
      passDragToParent(o.passDragToParent),
      onValueChanged(o.onValueChanged),
      hScrollbar_(o.hScrollbar_),
      vScrollbar_(o.vScrollbar_) {}

RectTransform& ScrollRect::viewRect() const {
  if (viewport) return *viewport;
  auto* rt = dynamic_cast<RectTransform*>(&transform());
  if (!rt) throw NullHandleError();
  return *rt;
}

// The old listener has to come off before the slot changes, as its id is known to the old
// scrollbar. A disabled view just stores the scrollbar, and OnEnable calls this again to attach
// the listener. An id of 0 means none is attached.
void ScrollRect::Wire(Ref<Scrollbar>& slot, ListenerId& id, Ref<Scrollbar> s, int axis) {
  if (slot && id) slot->onValueChanged.RemoveListener(id);
  id = 0;
  slot = s;
  if (slot && alive() && isActiveAndEnabled())
    id =
        slot->onValueChanged.AddListener([this, axis](float v) { SetNormalizedPosition(v, axis); });
}

void ScrollRect::set_horizontalScrollbar(Ref<Scrollbar> s) {
  Wire(hScrollbar_, hListener_, s, 0);
}
void ScrollRect::set_verticalScrollbar(Ref<Scrollbar> s) {
  Wire(vScrollbar_, vListener_, s, 1);
}

void ScrollRect::OnEnable() {
  Wire(hScrollbar_, hListener_, hScrollbar_, 0);
  Wire(vScrollbar_, vListener_, vScrollbar_, 1);
  SetDirty();
}

void ScrollRect::SetDirty() {
  auto& pending = Engine::Current().Get<ScrollRebuilds>().pending;
  // A view is queued once, however often it is marked before the next run.
  for (const auto& v : pending)
    if (v.get() == this) return;
  pending.emplace_back(this);
}

void ScrollRect::Rebuild(CanvasUpdate phase) {
  // The earlier phases are skipped because the rects may still change until layout has finished.
  if (phase != CanvasUpdate::PostLayout || !content) return;
  UpdateBounds();
  UpdateScrollbars({});
}

// The scrollbar references are kept so that OnEnable can attach to them again. Clearing the drag
// and the velocity keeps an old movement from resuming then.
void ScrollRect::OnDisable() {
  if (hScrollbar_ && hListener_) hScrollbar_->onValueChanged.RemoveListener(hListener_);
  if (vScrollbar_ && vListener_) vScrollbar_->onValueChanged.RemoveListener(vListener_);
  hListener_ = vListener_ = 0;
  dragging_ = false;
  passing_ = false;
  velocity_ = {};
}

void ScrollRect::UpdateBounds() const {
  Rect vr = viewRect().rect();
  view_ = {vr.min(), vr.max()};
  if (!content) {
    content_ = view_;
    return;
  }
  const RectTransform& view = viewRect();
  Vec2 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
  Vec2 hi = -lo;
  // Taking all four corners into the view's space gives a box that can be compared with the view
  // even when the content is scaled or rotated.
  for (const Vec3& c : content->worldCorners()) {
    Vec2 p = view.InverseTransformPoint(c).xy();
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  // Content smaller than the view counts as filling it, placed by the content's pivot.
  Vec2 size = hi - lo;
  Vec2 centre = (lo + hi) * 0.5f;
  Vec2 pivot = content->pivot();
  for (int a = 0; a < 2; ++a) {
    float excess = At(view_.size(), a) - At(size, a);
    if (excess > 0) {
      // For a view 400 high and content 100 high with its pivot at the top, the excess is 300 and
      // the centre moves down 150, so the enlarged box keeps the content's top edge.
      At(centre, a) -= excess * (At(pivot, a) - 0.5f);
      At(size, a) = At(view_.size(), a);
    }
  }
  content_ = {centre - size * 0.5f, centre + size * 0.5f};
}

// Returns the correction that brings the content back over the view after a move by delta, or zero
// when no edge has come inside. With a view from 0 to 400 and content from 0 to 1000, a delta of
// 50 in x gives -50. When unrestricted there is no correction.
Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
  Vec2 offset;
  if (movementType == MovementType::Unrestricted) return offset;
  Vec2 lo = content_.min, hi = content_.max;
  if (horizontal) {
    lo.x += delta.x;
    hi.x += delta.x;
    if (lo.x > view_.min.x)
      offset.x = view_.min.x - lo.x;
    else if (hi.x < view_.max.x)
      offset.x = view_.max.x - hi.x;
  }
  if (vertical) {
    lo.y += delta.y;
    hi.y += delta.y;
    if (hi.y < view_.max.y)
      offset.y = view_.max.y - hi.y;
    else if (lo.y > view_.min.y)
      offset.y = view_.min.y - lo.y;
  }
  return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vec2 p) {
  if (!content) return;
  Vec2 cur = content->anchoredPosition();
  // An axis that does not scroll keeps its current value, whatever the caller worked out for it.
  if (!horizontal) p.x = cur.x;
  if (!vertical) p.y = cur.y;
  if (p == cur) return;
  content->set_anchoredPosition(p);
  UpdateBounds();
}

float ScrollRect::horizontalNormalizedPosition() const {
  UpdateBounds();
  float cs = content_.size().x, vs = view_.size().x;
  // With nothing hidden the division below would be by zero or less, so the answer is one end or
  // the other.
  if (cs <= vs || mathf::Approximately(cs, vs)) return view_.min.x > content_.min.x ? 1.0f : 0.0f;
  // With a view from 0 to 400 and content from -300 to 700, this is 300 / 600 = 0.5.
  return (view_.min.x - content_.min.x) / (cs - vs);
}

float ScrollRect::verticalNormalizedPosition() const {
  UpdateBounds();
  float cs = content_.size().y, vs = view_.size().y;
  if (cs <= vs || mathf::Approximately(cs, vs)) return view_.min.y > content_.min.y ? 1.0f : 0.0f;
  return (view_.min.y - content_.min.y) / (cs - vs);
}

Vec2 ScrollRect::normalizedPosition() const {
  return {horizontalNormalizedPosition(), verticalNormalizedPosition()};
}

void ScrollRect::set_horizontalNormalizedPosition(float v) {
  SetNormalizedPosition(v, 0);
}
void ScrollRect::set_verticalNormalizedPosition(float v) {
  SetNormalizedPosition(v, 1);
}
void ScrollRect::set_normalizedPosition(Vec2 p) {
  SetNormalizedPosition(p.x, 0);
  SetNormalizedPosition(p.y, 1);
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
  if (!content) return;
  UpdateBounds();
  float hidden = At(content_.size(), axis) - At(view_.size(), axis);
  // The inverse of the getters: value 0.5 with 600 hidden puts the content's lower edge 300 below
  // the view's.
  float contentMin = At(view_.min, axis) - value * hidden;
  Vec3 lp = content->localPosition();
  float target = lp[axis] + contentMin - At(content_.min, axis);
  // Differences of up to 0.01 are ignored, so being given its present position back neither moves
  // the content nor stops its velocity.
  if (std::fabs(lp[axis] - target) > 0.01f) {
    lp[axis] = target;
    content->set_localPosition(lp);
    At(velocity_, axis) = 0;
    UpdateBounds();
  }
}

void ScrollRect::UpdateScrollbars(Vec2 offset) {
  if (Scrollbar* h = hScrollbar_.get()) {
    float cs = content_.size().x;
    // The handle shows the visible share and shrinks on an over-drag: a view of 400 over content
    // of 1000 gives 0.4, or 0.3 when pulled 100 past the edge.
    h->set_size(cs > 0 ? mathf::Clamp01((view_.size().x - std::fabs(offset.x)) / cs) : 1);
    h->set_value(horizontalNormalizedPosition());
  }
  if (Scrollbar* v = vScrollbar_.get()) {
    float cs = content_.size().y;
    v->set_size(cs > 0 ? mathf::Clamp01((view_.size().y - std::fabs(offset.y)) / cs) : 1);
    v->set_value(verticalNormalizedPosition());
  }
}

void ScrollRect::LateUpdate() {
  if (!content) return;
  UpdateBounds();
  float dt = static_cast<float>(Time::unscaledDeltaTime());
  Vec2 offset = CalculateOffset({});
  // A frame without elapsed time must skip this block, as the drag velocity below divides by dt.
  if (dt > 0) {
    if (!dragging_ && (offset != Vec2{} || velocity_ != Vec2{})) {
      Vec2 pos = content->anchoredPosition();
      for (int a = 0; a < 2; ++a) {
        if (movementType == MovementType::Elastic && At(offset, a) != 0) {
          float speed = At(velocity_, a);
          float cur = At(content->anchoredPosition(), a);
          // The spring starts from the current velocity, so content thrown past its edge slows
          // down and returns smoothly.
          At(pos, a) = mathf::SmoothDamp(cur, cur + At(offset, a), speed, elasticity, dt);
          if (std::fabs(speed) < 1) speed = 0;
          At(velocity_, a) = speed;
        } else if (inertia) {
          // The rate is the share of velocity left after one second, whatever the frame rate: at
          // 0.1, a speed of 1000 falls to 100 in a second.
          At(velocity_, a) *= std::pow(decelerationRate, dt);
          if (std::fabs(At(velocity_, a)) < 1) At(velocity_, a) = 0;
          At(pos, a) += At(velocity_, a) * dt;
        } else {
          At(velocity_, a) = 0;
        }
      }
      if (movementType == MovementType::Clamped) {
        // Measured again for the position about to be set, so that inertia cannot carry the
        // content past an edge.
        offset = CalculateOffset(pos - content->anchoredPosition());
        pos += offset;
      }
      SetContentAnchoredPosition(pos);
    }
    if (dragging_ && inertia) {
      Vec2 v = (content->anchoredPosition() - prevPosition_) / dt;
      // Blends in the speed of the last frame to smooth out jitter: a 0.02 s frame counts for 20%,
      // and one of 0.1 s or longer replaces the old value.
      velocity_ = Vec2::Lerp(velocity_, v, std::min(1.0f, dt * 10));
    }
  }
  // Scrollbars and listeners are left alone in frames where nothing moved or changed size.
  if (!(view_ == prevView_) || !(content_ == prevContent_) ||
      content->anchoredPosition() != prevPosition_) {
    UpdateScrollbars(offset);
    onValueChanged.Invoke(normalizedPosition());
    prevPosition_ = content->anchoredPosition();
    prevView_ = view_;
    prevContent_ = content_;
  }
}

// ---- Dragging -------------------------------------------------------------------------------

bool ScrollRect::PassesToParent(const PointerEventData& e) const {
  if (!passDragToParent) return false;
  Vec2 d = e.position - e.pressPosition;
  // An exact diagonal is neither, so it stays with this view. A drag of (3, 10) on a view that
  // scrolls just horizontally goes to the parent.
  bool mostlyX = std::fabs(d.x) > std::fabs(d.y);
  bool mostlyY = std::fabs(d.y) > std::fabs(d.x);
  return (mostlyX && !horizontal) || (mostlyY && !vertical);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
  if (e.button != PointerButton::Left) return;
  // Pressing stops content that is still coasting. The parent is told as well, because the
  // direction of the drag, and so who will handle it, is not known yet.
  velocity_ = {};
  if (passDragToParent) {
    if (Transform* p = transform().parent())
      if (auto up =
              EventSystem::GetEventHandler(p->gameObject(), PointerEvent::InitializePotentialDrag))
        EventSystem::Execute(*up, PointerEvent::InitializePotentialDrag, e);
  }
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  if (e.button != PointerButton::Left || !isActiveAndEnabled()) return;
  passing_ = false;
  if (PassesToParent(e)) {
    Transform* p = transform().parent();
    parentDrag_ =
        p ? EventSystem::GetEventHandler(p->gameObject(), PointerEvent::BeginDrag) : nullptr;
    // Set even when no parent handler was found, so the drag is then dropped rather than scrolling
    // this view.
    passing_ = true;
    if (parentDrag_) EventSystem::Execute(*parentDrag_, PointerEvent::BeginDrag, e);
    return;
  }
  if (!content) return;
  UpdateBounds();
  pointerStart_ = {};
  ScreenPointToLocalPointInRectangle(viewRect(), e.position, e.pressEventCamera.get(),
                                     pointerStart_);
  contentStart_ = content->anchoredPosition();
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
  if (passing_) {
    if (parentDrag_ && EventSystem::CanHandle(*parentDrag_, PointerEvent::Drag))
      EventSystem::Execute(*parentDrag_, PointerEvent::Drag, e);
    return;
  }
  if (!dragging_ || e.button != PointerButton::Left || !isActiveAndEnabled() || !content) return;
  Vec2 local;
  if (!ScreenPointToLocalPointInRectangle(viewRect(), e.position, e.pressEventCamera.get(), local))
    return;
  UpdateBounds();
  // Worked out from the start of the drag rather than the last event, so rounding and clamping do
  // not build up.
  Vec2 pos = contentStart_ + (local - pointerStart_);
  Vec2 offset = CalculateOffset(pos - content->anchoredPosition());
  pos += offset;
  if (movementType == MovementType::Elastic) {
    // The content is already back at the edge here, and part of the excess is given back. Pulled
    // 100 too far in a view of 500, the offset is -100 and the content rests about 49.5 past the
    // edge.
    if (offset.x != 0) pos.x -= RubberDelta(offset.x, view_.size().x);
    if (offset.y != 0) pos.y -= RubberDelta(offset.y, view_.size().y);
  }
  SetContentAnchoredPosition(pos);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
  if (passing_) {
    passing_ = false;
    if (parentDrag_ && EventSystem::CanHandle(*parentDrag_, PointerEvent::EndDrag))
      EventSystem::Execute(*parentDrag_, PointerEvent::EndDrag, e);
    parentDrag_ = nullptr;
    return;
  }
  if (e.button != PointerButton::Left) return;
  // The velocity is kept, so LateUpdate carries the content on from the speed of the drag.
  dragging_ = false;
}

static const auto kRegScrollRect =
    Register<ScrollRect, Behaviour>("ScrollRect")
        .Field("content", &ScrollRect::content)
        .Field("viewport", &ScrollRect::viewport)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .Field("movementType", &ScrollRect::movementType)
        .Field("elasticity", &ScrollRect::elasticity)
        .Field("inertia", &ScrollRect::inertia)
        .Field("decelerationRate", &ScrollRect::decelerationRate)
        .Field("passDragToParent", &ScrollRect::passDragToParent)
        .Property("horizontalScrollbar", &ScrollRect::horizontalScrollbar,
                  &ScrollRect::set_horizontalScrollbar)
        .Property("verticalScrollbar", &ScrollRect::verticalScrollbar,
                  &ScrollRect::set_verticalScrollbar)
        .Field("onValueChanged", &ScrollRect::onValueChanged)
        .Method("StopMovement", &ScrollRect::StopMovement);

}  // namespace engine
