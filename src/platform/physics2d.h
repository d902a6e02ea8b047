// 2D physics for touch games: colliders (box, circle, polygon) taken from the current transforms,
// trigger contacts updated every frame at step 4 (enter, stay, exit), and queries (point overlap,
// line, ray and circle casts). There is no motion simulation: a pair of colliders touches when
// their shapes overlap (touching edges count) and at least one of them is a trigger.
//
// Contacts go to every component on a collider's object that implements TriggerListener2D, also
// to disabled ones. A frame in which no collider moved, changed or came or went keeps the contacts
// it had without testing a pair, and stays reach only listeners that take them: the first stay a
// listener type leaves to the default (empty) OnTriggerStay2D is its last. A collider that is
// disabled, deactivated or destroyed exits its contacts at once. Query results are ordered by
// distance, then by collider creation order.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine.h"

namespace engine {

// A set of physics layers (object layers 0..31) as bits.
struct LayerMask {
  int value = 0;
  constexpr LayerMask() = default;
  constexpr LayerMask(int v) : value(v) {}          // NOLINT: masks and ints convert freely
  constexpr operator int() const { return value; }  // NOLINT
  bool Contains(int layer) const { return layer >= 0 && layer < 32 && (value >> layer) & 1; }

  static int GetMask(std::initializer_list<std::string_view> layerNames);
  // -1 for an unknown name.
  static int NameToLayer(std::string_view name);
  static std::string LayerToName(int layer);
  // Project set-up: names of the layers (0 "Default", 2 "Ignore Raycast" and 5 "UI" are given).
  static void SetLayerName(int layer, std::string name);
};

inline constexpr int kIgnoreRaycastLayer = 2;
inline constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);
inline constexpr int kAllLayers = ~0;

// In data files: a number, or a list of layer names.
template <>
struct FieldCodec<LayerMask> {
  static std::string TypeName() { return "LayerMask"; }
  static Json Save(const LayerMask& m) { return m.value; }
  static void Load(LayerMask& m, const Json& j, LoadContext*);
  static void Remap(LayerMask&, const RefRemap&) {}
};

class Collider2D;

namespace detail {
// Set by the default OnTriggerStay2D: the world learns which listener types ignore stays.
inline bool triggerStayIgnored = false;
}  // namespace detail

class TriggerListener2D {
 public:
  virtual ~TriggerListener2D() = default;
  virtual void OnTriggerEnter2D(Collider2D& other) { (void)other; }
  virtual void OnTriggerStay2D(Collider2D& other) {
    (void)other;
    detail::triggerStayIgnored = true;
  }
  virtual void OnTriggerExit2D(Collider2D& other) { (void)other; }
};

// A collider's shape in world space.
struct Shape2D {
  bool circle = false;
  Vec2 center;
  float radius = 0;
  std::vector<Vec2> points;  // polygon corners, in order
  Rect bounds;
};

class Collider2D : public Behaviour {
 public:
  bool isTrigger = false;
  Vec2 offset;

  Shape2D worldShape() const;
  Rect bounds() const { return worldShape().bounds; }
  bool OverlapPoint(Vec2 p) const;
  // Creation order: earlier colliders come first among hits at the same distance.
  std::uint64_t creationIndex() const { return creation_; }

 protected:
  Collider2D();
  Collider2D(const Collider2D& o);
  void OnEnable() override;
  void OnDisable() override;
  // The shape in the object's own space, written over `out` (whose storage is reused).
  virtual void LocalShapeInto(Shape2D& out) const = 0;
  // Whether `local` is that shape still, without making it.
  virtual bool LocalShapeIs(const Shape2D& local) const = 0;

 private:
  friend class PhysicsWorld2D;
  void WorldShapeInto(Shape2D& out) const;
  // `local` placed by the world matrix `m`.
  static void PlaceShape(const Shape2D& local, const Mat4& m, Shape2D& out);

  std::uint64_t creation_;
  // What the world saw at its last step: the shape (in the object's space and the world matrix
  // it was placed by, and placed), whether it was a trigger, the step it took part in and whether
  // it changed then; and whether a listener on its object takes stays.
  Shape2D stepLocal_;
  Mat4 stepMatrix_;
  Shape2D stepShape_;
  bool stepTrigger_ = false;
  bool stepChanged_ = false;
  std::uint64_t stepSeen_ = 0;
  bool takesStay_ = true;
  std::uint64_t stayRevision_ = 0;
  std::uint64_t stayLearnings_ = 0;
  int contactCount_ = 0;
  bool stepGone_ = false;  // removed while its scene went, its contacts not yet dropped
};

class BoxCollider2D : public Collider2D {
 public:
  Vec2 size{1, 1};

 protected:
  void LocalShapeInto(Shape2D& out) const override;
  bool LocalShapeIs(const Shape2D& local) const override;
};

class CircleCollider2D : public Collider2D {
 public:
  float radius = 0.5f;

 protected:
  void LocalShapeInto(Shape2D& out) const override;
  bool LocalShapeIs(const Shape2D& local) const override;
};

// A simple polygon (convex or not), its corners in the object's own space.
class PolygonCollider2D : public Collider2D {
 public:
  std::vector<Vec2> points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};

 protected:
  void LocalShapeInto(Shape2D& out) const override;
  bool LocalShapeIs(const Shape2D& local) const override;
};

struct RaycastHit2D {
  Ref<Collider2D> collider;
  Vec2 point;     // where the cast first touches the collider
  Vec2 normal;    // of the surface there (against the cast's direction when it starts inside)
  Vec2 centroid;  // the cast's centre at that moment (the point itself for lines and rays)
  float distance = 0;
  float fraction = 0;  // distance / the cast's length (0 for a zero-length cast)
  explicit operator bool() const { return static_cast<bool>(collider); }
};

class Physics2D {
 public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  static Ref<Collider2D> OverlapPoint(Vec2 p, int layerMask = kDefaultRaycastLayers);
  static std::vector<Ref<Collider2D>> OverlapPointAll(Vec2 p,
                                                      int layerMask = kDefaultRaycastLayers);
  // A line from `a` to `b`; a line of length 0 finds the colliders containing the point.
  static RaycastHit2D Linecast(Vec2 a, Vec2 b, int layerMask = kDefaultRaycastLayers);
  static std::vector<RaycastHit2D> LinecastAll(Vec2 a, Vec2 b,
                                               int layerMask = kDefaultRaycastLayers);
  static RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = kInfinity,
                              int layerMask = kDefaultRaycastLayers);
  static std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction,
                                              float distance = kInfinity,
                                              int layerMask = kDefaultRaycastLayers);
  // A circle of `radius` moved from `origin` along `direction`.
  static RaycastHit2D CircleCast(Vec2 origin, float radius, Vec2 direction,
                                 float distance = kInfinity, int layerMask = kDefaultRaycastLayers);
  static std::vector<RaycastHit2D> CircleCastAll(Vec2 origin, float radius, Vec2 direction,
                                                 float distance = kInfinity,
                                                 int layerMask = kDefaultRaycastLayers);
};

// The per-engine collider registry and trigger contacts.
class PhysicsWorld2D : public Module {
 public:
  void OnPhysics() override;
  // Queries may skip trigger colliders.
  bool queriesHitTriggers = true;

  void Add(Collider2D& c);
  void Remove(Collider2D& c);  // exits its contacts first
  const std::vector<Collider2D*>& colliders() const { return colliders_; }
  // Pairs touching since the last update, by creation order.
  int contactCount() const { return static_cast<int>(contacts_.size()); }

  std::vector<RaycastHit2D> Cast(Vec2 origin, Vec2 dir, float length, float radius, int mask);

 private:
  struct Contact {
    Ref<Collider2D> a, b;
    std::uint64_t ia, ib;
    bool operator<(const Contact& o) const { return ia != o.ia ? ia < o.ia : ib < o.ib; }
  };
  enum class Kind { Enter, Stay, Exit };
  void Deliver(const Contact& c, Kind kind);
  bool HasContact(const Contact& c) const;
  // Shapes of this step and whether each collider changed; the number that changed.
  std::size_t TakeShapes();
  // Tests the pairs of the changed colliders again and brings the contacts up to date; what
  // ended and what began go to exits_ and enters_, in order.
  void FindContacts(std::size_t changed);
  void TestPair(Collider2D* a, Collider2D* b);
  bool TakesStay(Collider2D& c);
  static void CountContact(const Contact& k, int change);
  void Purge();

  std::vector<Collider2D*> colliders_;  // enabled
  std::vector<Contact> contacts_;       // sorted
  std::uint64_t step_ = 0;
  std::uint64_t stepRevision_ = 0;  // the scene revision when the last step read the matrices
  // Colliders removed while their scene went, whose contacts go at the next step.
  bool purge_ = false;
  std::vector<Ref<Collider2D>> goneLater_;
  // Reused from step to step.
  std::vector<Collider2D*> live_;
  std::vector<Contact> next_, exits_, enters_, delivering_;
};

}  // namespace engine
