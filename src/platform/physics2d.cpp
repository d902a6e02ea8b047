/*
 * Finds overlapping 2D colliders, delivers trigger enter, stay and exit calls for them, and
 * answers point, line, ray and circle queries. A physics step takes the shapes of the enabled
 * colliders, retests pairs in which one changed, merges the result into the sorted contact list
 * and then calls the listeners, exits first. Colliders join and leave through OnEnable and
 * OnDisable, and their creation index fixes the order inside a pair and between hits at equal
 * distance. The contact counts kept on the colliders mirror the contact list, so the two must
 * change together. Queries compute shapes afresh and do not use those stored by the step.
 */
#include "platform/physics2d.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <optional>
#include <typeindex>
#include <unordered_map>

#include "platform/json.h"
#include "platform/log.h"

namespace engine {

// ---- Layers ---------------------------------------------------------------------------------

namespace {
// Built on first use, so static initialisers elsewhere can call it whatever their order. A layer
// without a name holds an empty string.
std::array<std::string, 32>& LayerNames() {
  static std::array<std::string, 32> names = [] {
    std::array<std::string, 32> n;
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
    return n;
  }();
  return names;
}
}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
  auto& n = LayerNames();
  // Unnamed layers are skipped, so an empty name finds nothing. If two layers share a name, the
  // lower index is returned.
  for (int i = 0; i < 32; ++i)
    if (!n[static_cast<std::size_t>(i)].empty() && n[static_cast<std::size_t>(i)] == name) return i;
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  return layer >= 0 && layer < 32 ? LayerNames()[static_cast<std::size_t>(layer)] : std::string();
}

void LayerMask::SetLayerName(int layer, std::string name) {
  if (layer < 0 || layer >= 32) {
    log::Error("LayerMask.SetLayerName: no layer " + std::to_string(layer));
    return;
  }
  LayerNames()[static_cast<std::size_t>(layer)] = std::move(name);
}

int LayerMask::GetMask(std::initializer_list<std::string_view> layerNames) {
  int mask = 0;
  // Unknown names add no bit and raise no error. "Water" and "UI" give 16 | 32 = 48.
  for (auto n : layerNames) {
    int l = NameToLayer(n);
    if (l >= 0) mask |= 1 << l;
  }
  return mask;
}

void FieldCodec<LayerMask>::Load(LayerMask& m, const Json& j, LoadContext*) {
  // An integer is taken as the mask bits themselves, a list as layer names: ["Default", "UI"]
  // gives 1 | 32 = 33. A bad entry is logged and skipped while the others still count. Null, or a
  // value of another type, leaves the mask as it was.
  if (j.is_number_integer()) {
    m.value = detail::ClampedNumber<int>(j);
  } else if (j.is_array()) {
    m.value = 0;
    for (const Json& n : j) {
      int l = n.is_string() ? LayerMask::NameToLayer(n.get<std::string>()) : -1;
      if (l < 0)
        log::Error("Unknown layer in a layer mask: " + data::Excerpt(n));
      else
        m.value |= 1 << l;
    }
  } else if (!j.is_null()) {
    log::Error("A layer mask must be a number or a list of layer names: " + data::Excerpt(j));
  }
}

// ---- Geometry -------------------------------------------------------------------------------

namespace {

// Slack that lets shapes which just touch count as meeting. It is a length, so it is squared where
// squared distances are compared; in cross products it marks lines as parallel or points as
// collinear.
constexpr float kEps = 1e-6f;

float Cross(Vec2 a, Vec2 b) {
  return a.x * b.y - a.y * b.x;
}

Vec2 ClosestOnSegment(Vec2 p, Vec2 a, Vec2 b) {
  Vec2 ab = b - a;
  float len2 = ab.SqrLength();
  // The clamp keeps the result between the ends, and a segment of no length yields a. For p (3,2)
  // and the segment (0,0) to (10,0), t is 30 / 100 = 0.3 and the point is (3,0).
  float t = len2 > 0 ? mathf::Clamp01(Vec2::Dot(p - a, ab) / len2) : 0.0f;
  return a + ab * t;
}

bool PointInPolygon(Vec2 p, const std::vector<Vec2>& poly) {
  std::size_t n = poly.size();
  if (n == 0) return false;
  // Points on the outline are settled first, because the crossing count below would take some
  // edges as inside and others as outside.
  for (std::size_t i = 0; i < n; ++i)
    if ((ClosestOnSegment(p, poly[i], poly[(i + 1) % n]) - p).SqrLength() <= kEps * kEps)
      return true;
  bool inside = false;
  // Even-odd rule: each edge crossed to the right of p flips the answer. Comparing with > on both
  // ends counts a shared corner once and skips horizontal edges, which would divide by zero. In a
  // unit square, (0.5, 0.5) has the right edge at x = 1 beyond it and the left edge at 0 behind
  // it, so one flip gives inside.
  for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
    const Vec2& a = poly[i];
    const Vec2& b = poly[j];
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
      inside = !inside;
  }
  return inside;
}

bool SegmentsIntersect(Vec2 p1, Vec2 p2, Vec2 q1, Vec2 q2) {
  auto orient = [](Vec2 a, Vec2 b, Vec2 c) {
    float v = Cross(b - a, c - a);
    return v > kEps ? 1 : (v < -kEps ? -1 : 0);
  };
  auto onSeg = [](Vec2 a, Vec2 b, Vec2 p) {
    return std::min(a.x, b.x) - kEps <= p.x && p.x <= std::max(a.x, b.x) + kEps &&
           std::min(a.y, b.y) - kEps <= p.y && p.y <= std::max(a.y, b.y) + kEps;
  };
  int o1 = orient(p1, p2, q1), o2 = orient(p1, p2, q2);
  int o3 = orient(q1, q2, p1), o4 = orient(q1, q2, p2);
  // The ends of each segment lie on different sides of the other. For (0,0)-(2,0) and (1,-1)-(1,1)
  // the signs are -1, 1 and 1, -1. Collinear segments give four zeros and fall to the range checks
  // below.
  if (o1 != o2 && o3 != o4) return true;
  return (o1 == 0 && onSeg(p1, p2, q1)) || (o2 == 0 && onSeg(p1, p2, q2)) ||
         (o3 == 0 && onSeg(q1, q2, p1)) || (o4 == 0 && onSeg(q1, q2, p2));
}

// Without points the result is the largest float, so an empty polygon is not within reach of an
// ordinary radius.
float DistanceToPolygonEdges(Vec2 p, const std::vector<Vec2>& poly) {
  float best = std::numeric_limits<float>::max();
  for (std::size_t i = 0; i < poly.size(); ++i)
    best = std::min(best, (ClosestOnSegment(p, poly[i], poly[(i + 1) % poly.size()]) - p).Length());
  return best;
}

// The result lies on the outline even when p is inside; an empty polygon gives back p.
Vec2 ClosestOnPolygon(Vec2 p, const std::vector<Vec2>& poly) {
  Vec2 best = poly.empty() ? p : poly[0];
  float bestD = std::numeric_limits<float>::max();
  for (std::size_t i = 0; i < poly.size(); ++i) {
    Vec2 c = ClosestOnSegment(p, poly[i], poly[(i + 1) % poly.size()]);
    float d = (c - p).SqrLength();
    if (d < bestD) {
      bestD = d;
      best = c;
    }
  }
  return best;
}

bool Overlap(const Shape2D& a, const Shape2D& b) {
  // Bounds that only touch still count.
  if (a.bounds.xMin() > b.bounds.xMax() + kEps || b.bounds.xMin() > a.bounds.xMax() + kEps ||
      a.bounds.yMin() > b.bounds.yMax() + kEps || b.bounds.yMin() > a.bounds.yMax() + kEps)
    return false;
  if (a.circle && b.circle) return (a.center - b.center).Length() <= a.radius + b.radius + kEps;
  if (a.circle || b.circle) {
    const Shape2D& c = a.circle ? a : b;
    const Shape2D& p = a.circle ? b : a;
    // The distance to the edges misses a small circle deep inside a large polygon, so the centre
    // is tested as well.
    return PointInPolygon(c.center, p.points) ||
           DistanceToPolygonEdges(c.center, p.points) <= c.radius + kEps;
  }
  std::size_t n = a.points.size(), m = b.points.size();
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = 0; j < m; ++j)
      if (SegmentsIntersect(a.points[i], a.points[(i + 1) % n], b.points[j], b.points[(j + 1) % m]))
        return true;
  // With no edges crossing, the polygons are either apart or one encloses the other, so one corner
  // of each is enough to tell. The counts guard the access to the first point.
  return (n && PointInPolygon(a.points[0], b.points)) ||
         (m && PointInPolygon(b.points[0], a.points));
}

bool Contains(const Shape2D& s, Vec2 p) {
  return s.circle ? (p - s.center).Length() <= s.radius + kEps : PointInPolygon(p, s.points);
}

// Smallest t in [0, maxT] where o + t d is at distance r from c (d of unit length).
std::optional<float> RayCircle(Vec2 o, Vec2 d, float maxT, Vec2 c, float r) {
  // Solves |m + t d| = r, which for unit d is t² + 2bt + cc = 0, and takes the nearer root. From
  // (0,0) along (1,0) to a circle at (5,0) of radius 1: b = -5, cc = 24, disc = 1, t = 5 - 1 = 4.
  Vec2 m = o - c;
  float b = Vec2::Dot(m, d);
  float cc = m.SqrLength() - r * r;
  // A start inside or on the circle hits at once. Past this point the start is outside, so a
  // positive b means the ray is moving away.
  if (cc <= 0) return 0.0f;
  if (b > 0) return std::nullopt;
  float disc = b * b - cc;
  if (disc < 0) return std::nullopt;
  float t = -b - std::sqrt(disc);
  if (t < 0 || t > maxT) return std::nullopt;
  return t;
}

// t where o + t d crosses segment ab, within [0, maxT].
std::optional<float> RaySegment(Vec2 o, Vec2 d, float maxT, Vec2 a, Vec2 b) {
  Vec2 e = b - a;
  float denom = Cross(d, e);
  // A ray parallel to the edge gets no crossing here, even when it runs along it; the edges that
  // meet it at the corners report the entry.
  if (std::fabs(denom) < kEps) return std::nullopt;
  Vec2 ao = a - o;
  // t is the distance along the ray and u the fraction along ab. From (0,0) along (1,0) to the
  // edge (3,-1)-(3,1): denom = 2, t = 6 / 2 = 3, u = 1 / 2. The slack closes gaps at corners, and
  // the final max removes the slightly negative t it can let through.
  float t = Cross(ao, e) / denom;
  float u = Cross(ao, d) / denom;
  if (t < -kEps || t > maxT + kEps || u < -kEps || u > 1 + kEps) return std::nullopt;
  return std::max(0.0f, t);
}

// t is how far the moving centre travelled. point is the place of contact, which for a circle
// differs from the centre's position, and normal faces against the movement.
struct CastHit {
  float t;
  Vec2 point, normal;
};

// A circle of radius r (0: a point) moved from o along unit d for at most maxT.
std::optional<CastHit> CastShape(const Shape2D& s, Vec2 o, Vec2 d, float maxT, float r) {
  if (s.circle) {
    // Adding the radii turns the moving circle into a point. With radii 1 and 0.5 and centres 5
    // apart, a head-on hit comes at t = 3.5, and the contact is then placed on the shape's own
    // radius.
    auto t = RayCircle(o, d, maxT, s.center, s.radius + r);
    if (!t) return std::nullopt;
    Vec2 centroid = o + d * *t;
    if (*t == 0) return CastHit{0, r > 0 ? centroid : o, -d};
    Vec2 n = (centroid - s.center).Normalized();
    return CastHit{*t, s.center + n * s.radius, n};
  }
  const auto& p = s.points;
  if (p.empty()) return std::nullopt;
  // A start in contact is reported at distance 0 with the normal against the ray. It has to be
  // settled before the edges are tried, since from inside they would report the way out.
  bool startInside = PointInPolygon(o, p) || (r > 0 && DistanceToPolygonEdges(o, p) <= r);
  if (startInside) return CastHit{0, r > 0 ? ClosestOnPolygon(o, p) : o, -d};
  std::optional<float> best;
  auto consider = [&](std::optional<float> t) {
    if (t && (!best || *t < *best)) best = t;
  };
  for (std::size_t i = 0; i < p.size(); ++i) {
    Vec2 a = p[i], b = p[(i + 1) % p.size()];
    if (r <= 0) {
      consider(RaySegment(o, d, maxT, a, b));
      continue;
    }
    Vec2 e = b - a;
    // The moving circle becomes a point by growing the polygon by r: each edge is shifted to both
    // sides, as the winding is not known, and each corner gets a circle. The smallest t is the
    // entry. With an edge at x = 5 and r = 1, a ray from x = 0 meets the copies at 4 and 6, and 4
    // wins.
    Vec2 n = Vec2{e.y, -e.x}.Normalized() * r;
    consider(RaySegment(o, d, maxT, a + n, b + n));
    consider(RaySegment(o, d, maxT, a - n, b - n));
    consider(RayCircle(o, d, maxT, a, r));
  }
  if (!best) return std::nullopt;
  Vec2 centroid = o + d * *best;
  Vec2 contact = r > 0 ? ClosestOnPolygon(centroid, p) : centroid;
  Vec2 normal;
  if (r > 0) {
    // The centre stands off the outline by about r, so the line from the contact to it gives the
    // normal at edges and corners alike.
    normal = (centroid - contact).Normalized();
  } else {
    // The normal of the edge that was crossed, facing the ray.
    for (std::size_t i = 0; i < p.size(); ++i) {
      Vec2 a = p[i], b = p[(i + 1) % p.size()];
      // A squared distance, so the contact may be 1e-4 off the edge; rounding in o + d * t can
      // move it further than kEps. At a corner the first matching edge in the list gives the
      // normal.
      if ((ClosestOnSegment(contact, a, b) - contact).SqrLength() <= 1e-8f) {
        Vec2 e = b - a;
        normal = Vec2{e.y, -e.x}.Normalized();
        // The points may run either way round, so the perpendicular is turned to face the ray.
        if (Vec2::Dot(normal, d) > 0) normal = -normal;
        break;
      }
    }
  }
  return CastHit{*best, contact, normal};
}

Rect BoundsOf(const std::vector<Vec2>& pts) {
  if (pts.empty()) return {};
  Vec2 lo = pts[0], hi = pts[0];
  for (const Vec2& p : pts) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  return Rect::MinMax(lo.x, lo.y, hi.x, hi.y);
}

std::uint64_t& CreationCounter() {
  static std::uint64_t next = 0;
  return next;
}

}  // namespace

// ---- Colliders ------------------------------------------------------------------------------

namespace {
// Listener types found to leave stays to the default; each finding is one more learning.
std::unordered_map<std::type_index, bool>& StayTakers() {
  static std::unordered_map<std::type_index, bool> takers;
  return takers;
}
// TakesStay compares this count with the one it stored, so a new finding about any type makes the
// stored answers of all colliders stale.
std::uint64_t& StayLearnings() {
  static std::uint64_t n = 0;
  return n;
}
void StayIgnoredBy(std::type_index type) {
  auto [it, added] = StayTakers().try_emplace(type, false);
  // A type already known to ignore stays must not raise the count again, or each repeat would
  // discard every collider's stored answer.
  if (!added && !it->second) return;
  it->second = false;
  ++StayLearnings();
}
}  // namespace

Collider2D::Collider2D() : creation_(++CreationCounter()) {}
// A copy takes the settings but gets an index of its own. Contacts and step data belong to the
// original and are not carried over.
Collider2D::Collider2D(const Collider2D& o)
    : Behaviour(o), isTrigger(o.isTrigger), offset(o.offset), creation_(++CreationCounter()) {}

void Collider2D::OnEnable() {
  Engine::Current().Get<PhysicsWorld2D>().Add(*this);
}

void Collider2D::OnDisable() {
  // The world can be absent when a collider is disabled, so this lookup allows for null.
  if (auto* w = Engine::Current().TryGet<PhysicsWorld2D>()) w->Remove(*this);
}

Shape2D Collider2D::worldShape() const {
  Shape2D s;
  WorldShapeInto(s);
  return s;
}

void Collider2D::WorldShapeInto(Shape2D& s) const {
  Shape2D local;
  LocalShapeInto(local);
  PlaceShape(local, transform().localToWorldMatrix(), s);
}

void Collider2D::PlaceShape(const Shape2D& local, const Mat4& m, Shape2D& s) {
  auto map = [&](Vec2 p) { return m.MultiplyPoint({p.x, p.y, 0}).xy(); };
  s.circle = local.circle;
  // A circle stays a circle under uneven scale, using the larger of the two axis scales. These are
  // the lengths of the matrix's first two columns: scale (2, 3) turns radius 0.5 into 1.5.
  if (local.circle) {
    float sx = Vec2{m.at(0, 0), m.at(1, 0)}.Length();
    float sy = Vec2{m.at(0, 1), m.at(1, 1)}.Length();
    s.center = map(local.center);
    s.radius = local.radius * std::max(sx, sy);
    s.points.clear();
    s.bounds = Rect(s.center.x - s.radius, s.center.y - s.radius, 2 * s.radius, 2 * s.radius);
  } else {
    s.center = {};
    s.radius = 0;
    s.points.resize(local.points.size());
    for (std::size_t i = 0; i < local.points.size(); ++i)
      s.points[i] = map(local.points[i]);
    s.bounds = BoundsOf(s.points);
  }
}

bool Collider2D::OverlapPoint(Vec2 p) const {
  return Contains(worldShape(), p);
}

// Must list the corners in the order and with the arithmetic of LocalShapeInto. The comparison is
// exact, so a difference between the two would make a resting box look changed at every step.
bool BoxCollider2D::LocalShapeIs(const Shape2D& s) const {
  Vec2 h = size * 0.5f;
  return !s.circle && s.points.size() == 4 && s.points[0] == offset + Vec2{-h.x, -h.y} &&
         s.points[1] == offset + Vec2{h.x, -h.y} && s.points[2] == offset + Vec2{h.x, h.y} &&
         s.points[3] == offset + Vec2{-h.x, h.y};
}

bool CircleCollider2D::LocalShapeIs(const Shape2D& s) const {
  return s.circle && s.center == offset && s.radius == radius;
}

// The point count is compared first, which also keeps the loop within both lists.
bool PolygonCollider2D::LocalShapeIs(const Shape2D& s) const {
  if (s.circle || s.points.size() != points.size()) return false;
  for (std::size_t i = 0; i < points.size(); ++i)
    if (s.points[i] != points[i] + offset) return false;
  return true;
}

void BoxCollider2D::LocalShapeInto(Shape2D& s) const {
  s.circle = false;
  s.center = {};
  s.radius = 0;
  Vec2 h = size * 0.5f;
  // Corners run from the lower left, counter-clockwise for a positive size: size (2, 1) at offset
  // zero gives (-1,-0.5), (1,-0.5), (1,0.5), (-1,0.5).
  s.points.assign({offset + Vec2{-h.x, -h.y}, offset + Vec2{h.x, -h.y}, offset + Vec2{h.x, h.y},
                   offset + Vec2{-h.x, h.y}});
}

void CircleCollider2D::LocalShapeInto(Shape2D& s) const {
  s.circle = true;
  s.center = offset;
  s.radius = radius;
  s.points.clear();
}

void PolygonCollider2D::LocalShapeInto(Shape2D& s) const {
  s.circle = false;
  s.center = {};
  s.radius = 0;
  s.points.resize(points.size());
  for (std::size_t i = 0; i < points.size(); ++i)
    s.points[i] = points[i] + offset;
}

// ---- The world ------------------------------------------------------------------------------

void PhysicsWorld2D::CountContact(const Contact& k, int change) {
  // The count lets Remove skip the contact list for a collider that touches nothing, and lets
  // OnPhysics pass over it when looking for stays.
  if (Collider2D* a = k.a.get()) a->contactCount_ += change;
  if (Collider2D* b = k.b.get()) b->contactCount_ += change;
}

void PhysicsWorld2D::Purge() {
  if (!purge_) return;
  purge_ = false;
  auto gone = [](const Ref<Collider2D>& r) {
    const Collider2D* c = r.get();
    return !c || c->stepGone_;
  };
  // Contacts are dropped here without exit calls. The count of a collider that left was zeroed in
  // Remove, so only the side that remains is lowered.
  std::erase_if(contacts_, [&](const Contact& k) {
    const bool goneA = gone(k.a), goneB = gone(k.b);
    if (!goneA && !goneB) return false;
    if (!goneA) --k.a->contactCount_;
    if (!goneB) --k.b->contactCount_;
    return true;
  });
  // The marks are cleared after the erase, which reads them. A collider that is still there can
  // then be added again as an ordinary one.
  for (const Ref<Collider2D>& r : goneLater_)
    if (Collider2D* c = r.get()) c->stepGone_ = false;
  goneLater_.clear();
}

void PhysicsWorld2D::Add(Collider2D& c) {
  // A collider coming back must not find the contacts of its earlier time still listed.
  Purge();
  c.stepSeen_ = 0;
  // The place depends on creation and not on when the collider was enabled, so one switched off
  // and on returns to its old position.
  auto pos = std::lower_bound(colliders_.begin(), colliders_.end(), &c,
                              [](const Collider2D* a, const Collider2D* b) {
                                return a->creationIndex() < b->creationIndex();
                              });
  colliders_.insert(pos, &c);
}

void PhysicsWorld2D::Remove(Collider2D& c) {
  std::erase(colliders_, &c);
  // Back later, it is tested afresh.
  c.stepSeen_ = 0;
  if (c.contactCount_ == 0) return;
  // A scene going takes all its colliders: their contacts go once, at the next step, and no
  // exits are delivered.
  if (Engine::Current().tearingDown()) {
    c.contactCount_ = 0;
    c.stepGone_ = true;
    goneLater_.emplace_back(&c);
    purge_ = true;
    return;
  }
  // The contacts are copied out, and the list and counts brought up to date, before any exit is
  // delivered. A listener may switch off another collider and so enter Remove again, which would
  // upset a walk over contacts_ itself.
  std::vector<Contact> gone;
  std::erase_if(contacts_, [&](const Contact& k) {
    bool mine = k.a.raw() == &c || k.b.raw() == &c;
    if (mine) gone.push_back(k);
    return mine;
  });
  for (const Contact& k : gone)
    CountContact(k, -1);
  c.contactCount_ = 0;
  for (const Contact& k : gone)
    Deliver(k, Kind::Exit);
}

bool PhysicsWorld2D::HasContact(const Contact& c) const {
  // The binary search relies on contacts_ being sorted at all times; Remove and Purge erase
  // without reordering, and FindContacts merges in order.
  return std::binary_search(contacts_.begin(), contacts_.end(), c);
}

void PhysicsWorld2D::Deliver(const Contact& c, Kind kind) {
  auto send = [&](Collider2D* self, Collider2D* other) {
    // Checked separately for each direction, since listeners on the first object may destroy
    // either collider before the second is told.
    if (!self || !other || !self->alive() || !other->alive()) return;
    GameObject& go = self->gameObject();
    if (!go.alive()) return;
    // References are gathered before any call, because a listener may add or remove components and
    // so change the list being walked. One destroyed meanwhile reads as null below and is skipped.
    std::vector<Ref<Component>> listeners;
    for (const auto& comp : go.components())
      if (comp->alive() && dynamic_cast<TriggerListener2D*>(comp.get()))
        listeners.emplace_back(comp.get());
    const char* what = kind == Kind::Enter  ? "OnTriggerEnter2D"
                       : kind == Kind::Stay ? "OnTriggerStay2D"
                                            : "OnTriggerExit2D";
    for (auto& r : listeners) {
      Component* comp = r.get();
      if (!comp || !other->alive()) continue;
      auto* l = dynamic_cast<TriggerListener2D*>(comp);
      Engine::Current().RunGuarded(what, comp, [&] {
        if (kind == Kind::Enter) {
          l->OnTriggerEnter2D(*other);
        } else if (kind == Kind::Stay) {
          // The flag is cleared before the call, so finding it set afterwards says that this
          // listener left the stay to the default. Its type is then remembered, and TakesStay
          // stops counting it.
          detail::triggerStayIgnored = false;
          l->OnTriggerStay2D(*other);
          if (detail::triggerStayIgnored) StayIgnoredBy(typeid(*comp));
        } else {
          l->OnTriggerExit2D(*other);
        }
      });
    }
  };
  // Both sides are told, the collider created first going first.
  send(c.a.get(), c.b.get());
  send(c.b.get(), c.a.get());
}

namespace {
// Bounds that touch are not apart, matching the test in Overlap. Here it spares pairs the call.
bool BoundsApart(const Rect& a, const Rect& b) {
  return a.xMin() > b.xMax() + kEps || b.xMin() > a.xMax() + kEps || a.yMin() > b.yMax() + kEps ||
         b.yMin() > a.yMax() + kEps;
}
// Past this many changed colliders one sweep over all of them beats testing each against all.
constexpr std::size_t kChangedForSweep = 16;
}  // namespace

std::size_t PhysicsWorld2D::TakeShapes() {
  live_.clear();
  std::size_t changed = 0;
  // No pose anywhere changed since the last step: every world matrix is the one seen then.
  const std::uint64_t revision = SceneRevision();
  const bool posesSame = revision == stepRevision_;
  stepRevision_ = revision;
  for (Collider2D* c : colliders_) {
    if (!c->alive() || !c->isActiveAndEnabled()) continue;
    // New to the step (or back), turned to or from a trigger, moved (its world matrix) or
    // reshaped. A collider at rest costs a look at its matrix and its shape's numbers.
    const bool fresh = c->stepSeen_ + 1 != step_;
    bool same = !fresh && c->stepTrigger_ == c->isTrigger && c->LocalShapeIs(c->stepLocal_);
    if (same && !posesSame) {
      const Mat4& m = c->transform().localToWorldMatrix();
      // An exact comparison: the smallest difference in the matrix counts as a move, so slow drift
      // cannot build up unnoticed.
      same = std::equal(std::begin(m.m), std::end(m.m), std::begin(c->stepMatrix_.m));
    }
    if (!same) {
      // Shape, matrix and trigger setting are stored together, because the next step compares all
      // three to decide whether the collider is at rest.
      const Mat4 m = c->transform().localToWorldMatrix();
      c->LocalShapeInto(c->stepLocal_);
      c->stepMatrix_ = m;
      Collider2D::PlaceShape(c->stepLocal_, m, c->stepShape_);
      c->stepTrigger_ = c->isTrigger;
      ++changed;
    }
    c->stepChanged_ = !same;
    c->stepSeen_ = step_;
    live_.push_back(c);
  }
  return changed;
}

void PhysicsWorld2D::TestPair(Collider2D* a, Collider2D* b) {
  // Contacts exist for trigger calls, so two solid colliders do not make one.
  if (!a->isTrigger && !b->isTrigger) return;
  if (BoundsApart(a->stepShape_.bounds, b->stepShape_.bounds)) return;
  if (!Overlap(a->stepShape_, b->stepShape_)) return;
  // The older collider goes first whichever way the pair was tested. Otherwise the same pair could
  // appear in two forms and be taken for an exit plus an enter.
  if (b->creationIndex() < a->creationIndex()) std::swap(a, b);
  next_.push_back({Ref<Collider2D>(a), Ref<Collider2D>(b), a->creationIndex(), b->creationIndex()});
}

void PhysicsWorld2D::FindContacts(std::size_t changed) {
  // Only the pairs with a changed collider are tested again (into next_, in order); every other
  // pair keeps what it had.
  next_.clear();
  if (changed <= kChangedForSweep) {
    for (std::size_t i = 0; i < live_.size(); ++i) {
      if (!live_[i]->stepChanged_) continue;
      // With colliders 0, 1 and 2 live and 0 and 2 changed, the first pass tests 0-1 and 0-2 and
      // the second tests 2-1, leaving out 2-0 as done.
      for (std::size_t j = 0; j < live_.size(); ++j)
        // A pair of two changed colliders once.
        if (j != i && (!live_[j]->stepChanged_ || j > i)) TestPair(live_[i], live_[j]);
    }
  } else {
    // Sweep along x: only colliders whose x ranges meet can touch.
    std::vector<Collider2D*> order(live_);
    std::sort(order.begin(), order.end(), [](const Collider2D* a, const Collider2D* b) {
      return a->stepShape_.bounds.xMin() < b->stepShape_.bounds.xMin();
    });
    // Sorted by left edge, the inner loop can stop at the first collider that begins beyond reach.
    // For x ranges 0..2, 1..3 and 5..6, the first is paired with the second and stops at the
    // third.
    for (std::size_t i = 0; i < order.size(); ++i) {
      const float reach = order[i]->stepShape_.bounds.xMax() + kEps;
      for (std::size_t j = i + 1; j < order.size() && order[j]->stepShape_.bounds.xMin() <= reach;
           ++j)
        if (order[i]->stepChanged_ || order[j]->stepChanged_) TestPair(order[i], order[j]);
    }
  }
  // Pairs are found in no useful order, but the set differences and the merge below need both
  // lists sorted.
  std::sort(next_.begin(), next_.end());
  // The pairs of a changed collider that held last step leave the list (in order, into
  // delivering_); what they and the new pairs differ by are the exits and the enters.
  auto retested = [this](const Contact& k) {
    // A collider not taken this step has no pair in next_, so the contacts it still held come out
    // as exits.
    auto redo = [this](const Collider2D* c) { return c->stepSeen_ != step_ || c->stepChanged_; };
    return redo(k.a.raw()) || redo(k.b.raw());
  };
  delivering_.clear();
  // Kept contacts are moved down over the gaps in place, which preserves their order. An element
  // already in its place is left alone and not moved onto itself.
  auto keep = contacts_.begin();
  for (auto it = contacts_.begin(); it != contacts_.end(); ++it) {
    if (retested(*it))
      delivering_.push_back(std::move(*it));
    else if (keep != it)
      *keep++ = std::move(*it);
    else
      ++keep;
  }
  contacts_.erase(keep, contacts_.end());
  exits_.clear();
  // Held before but not found now is an exit; the reverse is an enter. Old pairs 1-2 and 1-3
  // against new pairs 1-3 and 1-4 give the exit 1-2 and the enter 1-4, while 1-3 simply goes on.
  std::set_difference(delivering_.begin(), delivering_.end(), next_.begin(), next_.end(),
                      std::back_inserter(exits_));
  std::set_difference(next_.begin(), next_.end(), delivering_.begin(), delivering_.end(),
                      std::back_inserter(enters_));
  // next_ is moved from here, so the enters must have been copied out already. Both parts are
  // sorted, and the merge makes one sorted list of them.
  const auto found = contacts_.insert(contacts_.end(), std::make_move_iterator(next_.begin()),
                                      std::make_move_iterator(next_.end()));
  std::inplace_merge(contacts_.begin(), found, contacts_.end());
}

bool PhysicsWorld2D::TakesStay(Collider2D& c) {
  const std::uint64_t revision = StructureRevision();
  // The stored answer holds while neither the structure revision nor the findings about listener
  // types have changed, sparing a walk over the components at each step.
  if (c.stayRevision_ == revision && c.stayLearnings_ == StayLearnings()) return c.takesStay_;
  const auto& takers = StayTakers();
  bool any = false;
  for (const auto& comp : c.gameObject().components()) {
    if (!comp->alive() || !dynamic_cast<TriggerListener2D*>(comp.get())) continue;
    auto it = takers.find(typeid(*comp));
    // A type not seen yet takes them until its first stay says otherwise.
    if (it == takers.end() || it->second) any = true;
  }
  c.takesStay_ = any;
  c.stayRevision_ = revision;
  c.stayLearnings_ = StayLearnings();
  return any;
}

void PhysicsWorld2D::OnPhysics() {
  // Raised before the shapes are taken, since TakeShapes tells a collider seen last time from a
  // new one by this number.
  ++step_;
  enters_.clear();
  Purge();
  // Nothing moved, changed, came or went (a collider that goes takes its contacts with it): the
  // contacts are those of the last step.
  exits_.clear();
  if (const std::size_t changed = TakeShapes(); changed > 0) {
    FindContacts(changed);
    // The counts are settled before any listener runs. If an enter were counted later, a collider
    // switched off in an exit call could show a count of zero, and Remove would return with its
    // new contact still listed.
    for (const Contact& k : exits_)
      CountContact(k, -1);
    for (const Contact& k : enters_)
      CountContact(k, 1);
    // These pairs have already left contacts_, so a collider removed during the walk does not send
    // the same exit again.
    for (const Contact& k : exits_)
      Deliver(k, Kind::Exit);
  }
  // One collider that takes stays is enough to require the walk over all contacts, so the search
  // ends at the first.
  bool anyStay = false;
  for (Collider2D* c : live_)
    if (c->contactCount_ > 0 && c->alive() && TakesStay(*c)) {
      anyStay = true;
      break;
    }
  if (enters_.empty() && !anyStay) return;
  // Callbacks may switch colliders off; those exit at once and drop out of the rest. Without
  // stays to deliver, the enters alone are walked, in the same order.
  delivering_ = anyStay ? contacts_ : enters_;
  for (const Contact& k : delivering_) {
    // A pair ended by an earlier callback has had its exit, and must not get an enter or stay
    // after it.
    if (!HasContact(k)) continue;
    if (!anyStay || std::binary_search(enters_.begin(), enters_.end(), k)) {
      Deliver(k, Kind::Enter);
    } else {
      Collider2D* a = k.a.get();
      Collider2D* b = k.b.get();
      // Asked again for each pair, as a stay delivered earlier in this walk may have shown that a
      // type ignores them.
      if ((a && TakesStay(*a)) || (b && TakesStay(*b))) Deliver(k, Kind::Stay);
    }
  }
}

std::vector<RaycastHit2D> PhysicsWorld2D::Cast(Vec2 origin, Vec2 dir, float length, float radius,
                                               int mask) {
  std::vector<std::pair<std::uint64_t, RaycastHit2D>> hits;
  Vec2 d = dir.Normalized();
  // Without a direction there is nothing to sweep, so the query becomes a test at the origin,
  // whatever the length given. A line from a point to itself ends up here.
  if (d == Vec2{}) length = 0;
  auto snapshot = colliders_;
  for (Collider2D* c : snapshot) {
    if (!c->alive() || !c->isActiveAndEnabled()) continue;
    if (!queriesHitTriggers && c->isTrigger) continue;
    if (!LayerMask(mask).Contains(c->gameObject().layer())) continue;
    // Taken from the current transform, so a query sees moves made since the last physics step.
    Shape2D s = c->worldShape();
    std::optional<CastHit> h;
    if (length <= 0) {
      // A shape whose bounds the circle cannot reach is no hit: the exact tests below are only
      // worth running near it (a held finger queries every frame).
      if (origin.x + radius < s.bounds.xMin() || origin.x - radius > s.bounds.xMax() ||
          origin.y + radius < s.bounds.yMin() || origin.y - radius > s.bounds.yMax())
        continue;
      bool in = radius > 0 ? (Contains(s, origin) ||
                              (s.circle ? (origin - s.center).Length() <= s.radius + radius
                                        : DistanceToPolygonEdges(origin, s.points) <= radius))
                           : Contains(s, origin);
      // A test in place has distance 0 and no normal. The point is the origin itself, or for a
      // circle query against a polygon the nearest point of its outline.
      if (in)
        h = CastHit{0, radius > 0 && !s.circle ? ClosestOnPolygon(origin, s.points) : origin, {}};
    } else {
      h = CastShape(s, origin, d, length, radius);
    }
    if (!h) continue;
    RaycastHit2D r;
    r.collider = Ref<Collider2D>(c);
    r.point = h->point;
    r.normal = h->normal;
    r.distance = h->t;
    r.centroid = origin + d * h->t;
    // A hit at 3 on a length of 12 gives 0.25. Zero and infinite lengths have no meaningful
    // fraction and give 0.
    r.fraction = length > 0 && std::isfinite(length) ? h->t / length : 0;
    hits.emplace_back(c->creationIndex(), r);
  }
  std::sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) {
    if (a.second.distance != b.second.distance) return a.second.distance < b.second.distance;
    // Equal distances fall back to creation order, so results do not depend on how the sort treats
    // ties.
    return a.first < b.first;
  });
  std::vector<RaycastHit2D> out;
  out.reserve(hits.size());
  for (auto& h : hits)
    out.push_back(std::move(h.second));
  return out;
}

// ---- Queries --------------------------------------------------------------------------------

namespace {
PhysicsWorld2D& World() {
  return Engine::Current().Get<PhysicsWorld2D>();
}
// With no hit the caller gets a default hit, so it has to look at the collider to tell.
RaycastHit2D First(std::vector<RaycastHit2D> v) {
  return v.empty() ? RaycastHit2D{} : v.front();
}
}  // namespace

std::vector<Ref<Collider2D>> Physics2D::OverlapPointAll(Vec2 p, int layerMask) {
  std::vector<Ref<Collider2D>> out;
  // No direction, length or radius: Cast tests the point where it stands.
  for (auto& h : World().Cast(p, {}, 0, 0, layerMask))
    out.push_back(h.collider);
  return out;
}
Ref<Collider2D> Physics2D::OverlapPoint(Vec2 p, int layerMask) {
  auto all = OverlapPointAll(p, layerMask);
  // Every hit of a point query is at distance 0, so the first is the collider created earliest
  // among those containing the point.
  return all.empty() ? nullptr : all.front();
}
std::vector<RaycastHit2D> Physics2D::LinecastAll(Vec2 a, Vec2 b, int layerMask) {
  // Cast normalises the direction, so the true length goes in separately. From (0,0) to (4,0), an
  // edge at x = 1 gives distance 1 and fraction 0.25.
  return World().Cast(a, b - a, (b - a).Length(), 0, layerMask);
}
RaycastHit2D Physics2D::Linecast(Vec2 a, Vec2 b, int layerMask) {
  return First(LinecastAll(a, b, layerMask));
}
std::vector<RaycastHit2D> Physics2D::RaycastAll(Vec2 o, Vec2 dir, float distance, int layerMask) {
  return World().Cast(o, dir, distance, 0, layerMask);
}
RaycastHit2D Physics2D::Raycast(Vec2 o, Vec2 dir, float distance, int layerMask) {
  return First(RaycastAll(o, dir, distance, layerMask));
}
std::vector<RaycastHit2D> Physics2D::CircleCastAll(Vec2 o, float radius, Vec2 dir, float distance,
                                                   int layerMask) {
  // A negative radius counts as 0, which makes the cast a plain ray.
  return World().Cast(o, dir, distance, std::max(0.0f, radius), layerMask);
}
RaycastHit2D Physics2D::CircleCast(Vec2 o, float radius, Vec2 dir, float distance, int layerMask) {
  return First(CircleCastAll(o, radius, dir, distance, layerMask));
}

// ---- Registration ---------------------------------------------------------------------------

static const auto kRegCollider = Register<Collider2D, Behaviour>("Collider2D")
                                     .Field("isTrigger", &Collider2D::isTrigger)
                                     .Field("offset", &Collider2D::offset);
// Statics in one file are initialised from top to bottom, so Collider2D is registered before the
// types that name it as their base.
static const auto kRegBox =
    Register<BoxCollider2D, Collider2D>("BoxCollider2D").Field("size", &BoxCollider2D::size);
static const auto kRegCircle = Register<CircleCollider2D, Collider2D>("CircleCollider2D")
                                   .Field("radius", &CircleCollider2D::radius);
static const auto kRegPolygon = Register<PolygonCollider2D, Collider2D>("PolygonCollider2D")
                                    .Field("points", &PolygonCollider2D::points);

}  // namespace engine
