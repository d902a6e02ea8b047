// Rect transforms: a transform that also has a rectangle, placed by anchors on its parent's
// rectangle. The stored values are the anchors, the pivot, the anchored position (the pivot's
// offset from the anchor reference point) and the size delta; the local position is derived from
// them and from the parent's rectangle, so it stays consistent when the parent is resized.
#pragma once

#include <array>

#include "platform/object.h"

namespace engine {

class Camera;

class RectTransform : public Transform {
 public:
  enum class Axis { Horizontal = 0, Vertical = 1 };

  RectTransform() { isRect_ = true; }
  // Copies the values; the copy adopts no pose of a transform it replaces.
  RectTransform(const RectTransform& o);

  Vec2 anchorMin() const { return anchorMin_; }
  void set_anchorMin(Vec2 v);
  Vec2 anchorMax() const { return anchorMax_; }
  void set_anchorMax(Vec2 v);
  // Changing the pivot keeps the anchored position, so the rectangle moves around it.
  Vec2 pivot() const { return pivot_; }
  void set_pivot(Vec2 v);
  Vec2 anchoredPosition() const { return anchoredPosition_; }
  void set_anchoredPosition(Vec2 v);
  Vec3 anchoredPosition3D() const { return {anchoredPosition_.x, anchoredPosition_.y, z_}; }
  void set_anchoredPosition3D(Vec3 v);
  Vec2 sizeDelta() const { return sizeDelta_; }
  void set_sizeDelta(Vec2 v);
  // Offsets of the rectangle's lower-left and upper-right corners from their anchors.
  Vec2 offsetMin() const { return anchoredPosition_ - Vec2::Scale(sizeDelta_, pivot_); }
  void set_offsetMin(Vec2 v);
  Vec2 offsetMax() const {
    return anchoredPosition_ + Vec2::Scale(sizeDelta_, Vec2::One() - pivot_);
  }
  void set_offsetMax(Vec2 v);

  // The rectangle in this transform's own space (the pivot at the origin).
  Rect rect() const { return Stale(kRect) ? ComputeRect() : rect_; }
  float width() const { return rect().width; }
  float height() const { return rect().height; }
  // Corners in local or world space: lower-left, upper-left, upper-right, lower-right.
  std::array<Vec3, 4> localCorners() const;
  std::array<Vec3, 4> worldCorners() const;
  void GetWorldCorners(Vec3 out[4]) const;
  void GetLocalCorners(Vec3 out[4]) const;

  // Sets the size along one axis, keeping the anchors (the size delta absorbs the difference).
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  // Anchors (0,0)-(1,1), no offsets: the rectangle covers its parent's.
  void StretchToParent();

  Vec3 localPosition() const override;
  void set_localPosition(Vec3 p) override;
  void PlaceOnParentPlane(Vec3 world, const std::optional<Vec3>& offset) override;

  // The same values given the parent's rectangle, for walks that already know it.
  Rect RectIn(const Rect& parentRect) const;
  Vec3 LocalPositionIn(const Rect& parentRect) const;
  // The parent's rectangle; a parent without one counts as an empty rectangle at its origin.
  Rect ParentRect() const {
    const Transform* p = parent();
    return p && p->isRect_ ? static_cast<const RectTransform*>(p)->rect() : Rect{};
  }

 protected:
  void OnParentChanged() override;

 private:
  Vec2 AnchorReference(const Rect& parentRect) const;
  Rect ComputeRect() const;
  template <class T>
  void Assign(T& dst, const T& v);

  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 anchoredPosition_{};
  Vec2 sizeDelta_{100, 100};
  Vec2 pivot_{0.5f, 0.5f};
  float z_ = 0;
  // A new rect transform that replaces a plain one takes over its local position once.
  bool adoptPose_ = true;
  mutable Rect rect_;
};

// Conversions between screen pixels and a rectangle's plane, seen through `camera`; none (null)
// looks straight along +z, as for screen-overlay canvases where world x, y are pixels. They fail
// (false) only when the plane is seen edge-on.
bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vec2 screen,
                                        const Camera* camera, Vec3& world);
bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screen,
                                        const Camera* camera, Vec2& local);
bool RectangleContainsScreenPoint(const RectTransform& rect, Vec2 screen, const Camera* camera);
// Whether a world point, carried along the depth axis onto the rectangle's plane, lies inside
// the rectangle; false when the plane is seen edge-on.
bool RectangleContainsWorldPoint(const RectTransform& rect, Vec3 world);
// The screen point of a world point; without a camera, its x and y.
Vec2 WorldToScreenPoint(const Camera* camera, Vec3 world);

}  // namespace engine
