#include "platform/rect_transform.h"

#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/screen_camera.h"

namespace engine {

RectTransform::RectTransform(const RectTransform& o)
    : Transform(o),
      anchorMin_(o.anchorMin_),
      anchorMax_(o.anchorMax_),
      anchoredPosition_(o.anchoredPosition_),
      sizeDelta_(o.sizeDelta_),
      pivot_(o.pivot_),
      z_(o.z_),
      adoptPose_(false) {
  isRect_ = true;
}

template <class T>
void RectTransform::Assign(T& dst, const T& v) {
  if (dst == v) return;
  dst = v;
  PoseChanged();
}

void RectTransform::set_anchorMin(Vec2 v) {
  Assign(anchorMin_, v);
}
void RectTransform::set_anchorMax(Vec2 v) {
  Assign(anchorMax_, v);
}
void RectTransform::set_pivot(Vec2 v) {
  Assign(pivot_, v);
}
void RectTransform::set_anchoredPosition(Vec2 v) {
  Assign(anchoredPosition_, v);
}
void RectTransform::set_anchoredPosition3D(Vec3 v) {
  Assign(anchoredPosition_, v.xy());
  Assign(z_, v.z);
}
void RectTransform::set_sizeDelta(Vec2 v) {
  Assign(sizeDelta_, v);
}

// Moving one corner keeps the other where it is.
void RectTransform::set_offsetMin(Vec2 v) {
  Vec2 d = v - offsetMin();
  Assign(sizeDelta_, sizeDelta_ - d);
  Assign(anchoredPosition_, anchoredPosition_ + Vec2::Scale(d, Vec2::One() - pivot_));
}
void RectTransform::set_offsetMax(Vec2 v) {
  Vec2 d = v - offsetMax();
  Assign(sizeDelta_, sizeDelta_ + d);
  Assign(anchoredPosition_, anchoredPosition_ + Vec2::Scale(d, pivot_));
}

Rect RectTransform::ComputeRect() const {
  rect_ = RectIn(ParentRect());
  Refreshed(kRect);
  return rect_;
}

Vec2 RectTransform::AnchorReference(const Rect& pr) const {
  Vec2 a{mathf::LerpUnclamped(anchorMin_.x, anchorMax_.x, pivot_.x),
         mathf::LerpUnclamped(anchorMin_.y, anchorMax_.y, pivot_.y)};
  return pr.min() + Vec2::Scale(pr.size(), a);
}

Rect RectTransform::RectIn(const Rect& pr) const {
  Vec2 size = Vec2::Scale(pr.size(), anchorMax_ - anchorMin_) + sizeDelta_;
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vec3 RectTransform::LocalPositionIn(const Rect& pr) const {
  Vec2 p = AnchorReference(pr) + anchoredPosition_;
  return {p.x, p.y, z_};
}

Vec3 RectTransform::localPosition() const {
  return LocalPositionIn(ParentRect());
}

void RectTransform::set_localPosition(Vec3 p) {
  Assign(anchoredPosition_, p.xy() - AnchorReference(ParentRect()));
  Assign(z_, p.z);
}

#if defined(__SSE2__)
namespace {
// Mat4::MultiplyPoint in the first three lanes: the same products summed in the same order, so
// every lane comes out with the same bits.
inline __m128 MultiplyPoint(const Mat4& m, __m128 p) {
  const __m128 x = _mm_shuffle_ps(p, p, _MM_SHUFFLE(0, 0, 0, 0));
  const __m128 y = _mm_shuffle_ps(p, p, _MM_SHUFFLE(1, 1, 1, 1));
  const __m128 z = _mm_shuffle_ps(p, p, _MM_SHUFFLE(2, 2, 2, 2));
  __m128 r = _mm_add_ps(_mm_mul_ps(_mm_loadu_ps(m.m), x), _mm_mul_ps(_mm_loadu_ps(m.m + 4), y));
  r = _mm_add_ps(r, _mm_mul_ps(_mm_loadu_ps(m.m + 8), z));
  return _mm_add_ps(r, _mm_loadu_ps(m.m + 12));
}
// Two floats in lanes 0 and 1, zeros above.
inline __m128 Pair(const float* xy) {
  double both;
  std::memcpy(&both, xy, sizeof both);
  return _mm_castpd_ps(_mm_set_sd(both));
}
// The anchored position and z, which are separate values: each takes `v` only when it differs,
// as their two assignments would. Returns the lanes that changed.
inline __m128 AssignLanes(__m128& stored, __m128 v) {
  const __m128 same = _mm_cmpeq_ps(stored, v);
  // Lanes 0 and 1 stay only when both are the same; lane 2 on its own.
  const __m128 keep = _mm_and_ps(same, _mm_shuffle_ps(same, same, _MM_SHUFFLE(3, 2, 0, 1)));
  const __m128 take = _mm_andnot_ps(keep, _mm_castsi128_ps(_mm_setr_epi32(-1, -1, -1, 0)));
  stored = _mm_or_ps(_mm_and_ps(take, v), _mm_andnot_ps(take, stored));
  return take;
}
}  // namespace
#endif

// The two local sets and the read between them, step by step with the rounding through the
// anchored position and the equality tests of each, so the stored values come out the same.
void RectTransform::PlaceOnParentPlane(Vec3 world, const std::optional<Vec3>& offset) {
#if defined(__SSE2__)
  // The anchored position and z travel together as lanes 0-2; each lane sees exactly the
  // operations of the plain steps below. Adding -0 and subtracting +0 leave every value as it
  // is, so the unused z lane of the anchor reference is +0 where it is subtracted and -0 where it
  // is added.
  const Transform* p = parent();
  __m128 local = _mm_setr_ps(world.x, world.y, world.z, 0);
  if (p) local = MultiplyPoint(p->WorldInverse(), local);
  const Rect pr = ParentRect();
  const __m128 amin = Pair(&anchorMin_.x);
  const __m128 a =
      _mm_add_ps(amin, _mm_mul_ps(_mm_sub_ps(Pair(&anchorMax_.x), amin), Pair(&pivot_.x)));
  const __m128 refSub = _mm_add_ps(Pair(&pr.x), _mm_mul_ps(Pair(&pr.width), a));
  const __m128 refAdd = _mm_or_ps(refSub, _mm_setr_ps(0, 0, -0.0f, -0.0f));
  __m128 stored = _mm_movelh_ps(Pair(&anchoredPosition_.x), _mm_set_ss(z_));
  __m128 changed = AssignLanes(stored, _mm_sub_ps(local, refSub));
  __m128 flat =
      _mm_and_ps(_mm_add_ps(refAdd, stored), _mm_castsi128_ps(_mm_setr_epi32(-1, -1, 0, 0)));
  if (offset) flat = _mm_add_ps(flat, _mm_movelh_ps(Pair(&offset->x), _mm_set_ss(offset->z)));
  changed = _mm_or_ps(changed, AssignLanes(stored, _mm_sub_ps(flat, refSub)));
  if (_mm_movemask_ps(changed)) {
    _mm_storel_pi(reinterpret_cast<__m64*>(&anchoredPosition_.x), stored);
    _mm_store_ss(&z_, _mm_movehl_ps(stored, stored));
    PoseChanged();
  }
  __m128 placed = _mm_add_ps(refAdd, stored);
  if (p) placed = MultiplyPoint(p->World(), placed);
  _mm_storel_pi(reinterpret_cast<__m64*>(&worldPosition_.x), placed);
  _mm_store_ss(&worldPosition_.z, _mm_movehl_ps(placed, placed));
  Refreshed(kPosition);
#else
  const Vec3 local = LocalPointOf(world);
  const Vec2 ref = AnchorReference(ParentRect());
  bool changed = false;
  auto assign = [&changed](auto& dst, const auto& v) {
    if (dst == v) return;
    dst = v;
    changed = true;
  };
  assign(anchoredPosition_, local.xy() - ref);
  assign(z_, local.z);
  const Vec2 at = ref + anchoredPosition_;
  Vec3 flat{at.x, at.y, 0};
  if (offset) flat = flat + *offset;
  assign(anchoredPosition_, flat.xy() - ref);
  assign(z_, flat.z);
  if (changed) PoseChanged();
  const Vec2 placed = ref + anchoredPosition_;
  KeepPosition({placed.x, placed.y, z_});
#endif
}

void RectTransform::OnParentChanged() {
  if (!adoptPose_) return;
  adoptPose_ = false;
  // The plain transform this one replaced left its pose in the base storage.
  set_localPosition(Transform::localPosition());
}

std::array<Vec3, 4> RectTransform::localCorners() const {
  Rect r = rect();
  return {Vec3{r.xMin(), r.yMin(), 0}, Vec3{r.xMin(), r.yMax(), 0}, Vec3{r.xMax(), r.yMax(), 0},
          Vec3{r.xMax(), r.yMin(), 0}};
}

std::array<Vec3, 4> RectTransform::worldCorners() const {
  auto c = localCorners();
  Mat4 m = localToWorldMatrix();
  for (auto& p : c)
    p = m.MultiplyPoint(p);
  return c;
}

void RectTransform::GetWorldCorners(Vec3 out[4]) const {
  auto c = worldCorners();
  for (int i = 0; i < 4; ++i)
    out[i] = c[static_cast<std::size_t>(i)];
}

void RectTransform::GetLocalCorners(Vec3 out[4]) const {
  auto c = localCorners();
  for (int i = 0; i < 4; ++i)
    out[i] = c[static_cast<std::size_t>(i)];
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  int i = static_cast<int>(axis);
  Rect pr = ParentRect();
  float parentSize = i == 0 ? pr.width : pr.height;
  float span = i == 0 ? anchorMax_.x - anchorMin_.x : anchorMax_.y - anchorMin_.y;
  Vec2 sd = sizeDelta_;
  (i == 0 ? sd.x : sd.y) = size - parentSize * span;
  set_sizeDelta(sd);
}

void RectTransform::StretchToParent() {
  set_anchorMin({0, 0});
  set_anchorMax({1, 1});
  set_sizeDelta({0, 0});
  set_anchoredPosition({0, 0});
}

// ---- Conversions ----------------------------------------------------------------------------

bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vec2 screen,
                                        const Camera* camera, Vec3& world) {
  Ray ray = camera ? camera->ScreenPointToRay({screen.x, screen.y, 0})
                   : Ray{{screen.x, screen.y, 0}, {0, 0, 1}};
  Vec3 normal = rect.rotation() * Vec3::Forward();
  float denom = Vec3::Dot(normal, ray.direction);
  if (std::fabs(denom) < 1e-6f) return false;
  float t = Vec3::Dot(normal, rect.position() - ray.origin) / denom;
  world = ray.GetPoint(t);
  return true;
}

bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screen,
                                        const Camera* camera, Vec2& local) {
  Vec3 world;
  if (!ScreenPointToWorldPointInRectangle(rect, screen, camera, world)) return false;
  local = rect.InverseTransformPoint(world).xy();
  return true;
}

bool RectangleContainsScreenPoint(const RectTransform& rect, Vec2 screen, const Camera* camera) {
  Vec2 local;
  return ScreenPointToLocalPointInRectangle(rect, screen, camera, local) &&
         rect.rect().Contains(local);
}

bool RectangleContainsWorldPoint(const RectTransform& rect, Vec3 world) {
  // Without a camera the screen point is the world x, y seen along +z.
  return RectangleContainsScreenPoint(rect, world.xy(), nullptr);
}

Vec2 WorldToScreenPoint(const Camera* camera, Vec3 world) {
  return camera ? camera->WorldToScreenPoint(world).xy() : world.xy();
}

// Offsets are derived values and stay out of data files, whose fields load in name order.
static const auto kRegRectTransform =
    Register<RectTransform, Transform>("RectTransform")
        .Property("anchorMin", &RectTransform::anchorMin, &RectTransform::set_anchorMin)
        .Property("anchorMax", &RectTransform::anchorMax, &RectTransform::set_anchorMax)
        .Property("pivot", &RectTransform::pivot, &RectTransform::set_pivot)
        .Property("sizeDelta", &RectTransform::sizeDelta, &RectTransform::set_sizeDelta)
        .Property("anchoredPosition", &RectTransform::anchoredPosition,
                  &RectTransform::set_anchoredPosition);

}  // namespace engine
