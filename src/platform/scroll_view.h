// Scroll rects: a content rectangle dragged inside a viewport, with inertia after release and an
// elastic (or clamped) edge, optional scrollbars kept in step both ways, and an event with the
// normalised position whenever it changes. Positions are (0,0) at the lower-left end of the
// content and (1,1) at the upper-right; a vertical list starts at the top, 1.
#pragma once

#include "platform/event_system.h"
#include "platform/rect_transform.h"
#include "platform/ui_events.h"
#include "platform/ui_widgets.h"

namespace engine {

// The phases of a canvas update in which layout-dependent views rebuild, in the order they run.
enum class CanvasUpdate { Prelayout, Layout, PostLayout };

class ScrollRect : public Behaviour,
                   public InitializePotentialDragHandler,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler {
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };

  ScrollRect() = default;
  // Copies the settings, not the drag state or scrollbar wiring.
  ScrollRect(const ScrollRect& o);

  Ref<RectTransform> content;
  Ref<RectTransform> viewport;  // none: this object's own rectangle
  // Either flag may change at any time, also during a drag.
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;  // seconds to spring back
  bool inertia = true;
  float decelerationRate = 0.135f;  // share of the speed kept after one second
  // A drag that runs mostly along an axis this view does not scroll is handed on to the next
  // drag handler above it (an outer list or pager), for the whole of that drag.
  bool passDragToParent = false;
  Event<Vec2> onValueChanged;

  Ref<Scrollbar> horizontalScrollbar() const { return hScrollbar_; }
  void set_horizontalScrollbar(Ref<Scrollbar> s);
  Ref<Scrollbar> verticalScrollbar() const { return vScrollbar_; }
  void set_verticalScrollbar(Ref<Scrollbar> s);

  Vec2 velocity() const { return velocity_; }
  void set_velocity(Vec2 v) { velocity_ = v; }
  Vec2 normalizedPosition() const;
  void set_normalizedPosition(Vec2 p);
  float horizontalNormalizedPosition() const;
  void set_horizontalNormalizedPosition(float v);
  float verticalNormalizedPosition() const;
  void set_verticalNormalizedPosition(float v);
  void StopMovement() { velocity_ = {}; }
  bool isDragging() const { return dragging_; }
  RectTransform& viewRect() const;

  void OnInitializePotentialDrag(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;

  // Runs for each phase once the layout groups have placed the UI, after the view is enabled and
  // after SetDirty: the base refreshes its bounds and scrollbars after layout. Views that work on
  // their laid-out content extend it.
  virtual void Rebuild(CanvasUpdate phase);
  // Asks for a rebuild at the next canvas update (the start or the end of a frame).
  void SetDirty();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  // Inertia, elasticity, scrollbars and the change event.
  void LateUpdate() override;
  // Moves the content along the enabled axes only.
  void SetContentAnchoredPosition(Vec2 p);
  void SetNormalizedPosition(float value, int axis);

 private:
  struct Bounds {
    Vec2 min, max;
    Vec2 size() const { return max - min; }
    bool operator==(const Bounds&) const = default;
  };
  void UpdateBounds() const;
  Vec2 CalculateOffset(Vec2 delta) const;
  void UpdateScrollbars(Vec2 offset);
  void Wire(Ref<Scrollbar>& slot, ListenerId& id, Ref<Scrollbar> s, int axis);
  bool PassesToParent(const PointerEventData& e) const;

  Ref<Scrollbar> hScrollbar_, vScrollbar_;
  ListenerId hListener_ = 0, vListener_ = 0;
  Vec2 velocity_;
  bool dragging_ = false;
  Ref<GameObject> parentDrag_;  // the handler a passed-on drag goes to
  bool passing_ = false;
  Vec2 pointerStart_, contentStart_;
  mutable Bounds view_, content_;
  Bounds prevView_, prevContent_;
  Vec2 prevPosition_;
};

}  // namespace engine
