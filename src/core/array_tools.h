// Random picks from lists, simple sorting, point-to-segment geometry, the painting canvases'
// integer grid point and two editor-side marker components.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/random.h"

namespace game {

class ArrayTools {
 public:
  // A uniformly chosen element; the list must not be empty.
  template <class T>
  static T GetRandomItem(const std::vector<T>& items) {
    return items[static_cast<std::size_t>(
        engine::random::Range(0, static_cast<int>(items.size())))];
  }

  // Up to itemCount elements at distinct random positions, in the order drawn.
  template <class T>
  static std::vector<T> GetRandomItem(const std::vector<T>& items, int itemCount) {
    std::vector<int> positions;
    for (int i = 0; i < static_cast<int>(items.size()); ++i)
      positions.push_back(i);
    return Draw(items, positions, itemCount);
  }

  // As GetRandomItem, but only the first element of each distinct object name is a candidate.
  template <class T>
  static std::vector<T> GetRandomDistinctItem(const std::vector<T>& items, int itemCount) {
    std::vector<int> positions;
    std::vector<std::string> seen;
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
      std::string n =
          items[static_cast<std::size_t>(i)] ? items[static_cast<std::size_t>(i)]->name() : "";
      bool dup = false;
      for (const auto& s : seen)
        dup = dup || s == n;
      if (dup) continue;
      seen.push_back(n);
      positions.push_back(i);
    }
    return Draw(items, positions, itemCount);
  }

  // A new list in ascending order; equal elements keep their order.
  template <class T>
  static std::vector<T> Sort(const std::vector<T>& origion) {
    std::vector<T> rest = origion;
    std::vector<T> out;
    while (!rest.empty()) {
      std::size_t best = 0;
      for (std::size_t i = 1; i < rest.size(); ++i)
        if (Compare<T>(rest[i], rest[best]) < 0) best = i;
      out.push_back(rest[best]);
      rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(best));
    }
    return out;
  }

  template <class T>
  static int Compare(const T& a, const T& b) {
    if constexpr (std::is_same_v<T, std::string>)
      return Compare(a, b);
    else if constexpr (std::is_same_v<T, engine::Ref<engine::GameObject>>)
      return Compare(a, b);
    else
      return 0;
  }
  static int Compare(const engine::Ref<engine::GameObject>& go1,
                     const engine::Ref<engine::GameObject>& go2);
  // Case is compared only where the letters are otherwise equal, as a culture's ordering does.
  static int Compare(const std::string& str1, const std::string& str2);

  // Destroys each component at once, last first.
  template <class C>
  static void DestoryAllItems(const std::vector<engine::Ref<C>>& items) {
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
      if (!*it) continue;
      if constexpr (std::is_same_v<C, engine::GameObject>)
        engine::Destroy(**it);
      else
        engine::DestroyImmediate(**it);
    }
  }

 private:
  template <class T>
  static std::vector<T> Draw(const std::vector<T>& items, std::vector<int> positions,
                             int itemCount) {
    std::vector<T> out;
    for (int round = 0; round < itemCount && !positions.empty(); ++round) {
      int r = engine::random::Range(0, static_cast<int>(positions.size()));
      out.push_back(items[static_cast<std::size_t>(positions[static_cast<std::size_t>(r)])]);
      positions.erase(positions.begin() + r);
    }
    return out;
  }
};

class RandomTools {
 public:
  static bool GetBool(float SuccessRate) { return engine::random::Value() < SuccessRate; }
};

class MethodExtensionForRandom {
 public:
  static bool GetValue() { return true; }
};

class VectorTools {
 public:
  // The nearest transform that carries a 2D collider, enabled or not; the earliest of equals.
  static engine::Transform* GetClosestTran(const engine::Transform& selfTran,
                                           const std::vector<engine::Transform*>& transforms);
  static engine::Vec3 GetV3(engine::Vec2 v) { return {v.x, v.y, 0}; }
};

class MethodExtensionForVector {
 public:
  static engine::Vec2 ToV2(engine::Vec3 v) { return {v.x, v.y}; }
  static engine::Vec3 ToV3(engine::Vec2 v) { return {v.x, v.y, 0}; }
};

// Integer grid point of the painting canvases' texture pixels.
class Point {
 public:
  using EngineRecord = void;
  int x = 0;
  int y = 0;
  Point() = default;
  Point(int x_, int y_) : x(x_), y(y_) {}
  // Halves round to even: 2.5 gives 2, 3.5 gives 4.
  Point(float x_, float y_)
      : x(static_cast<int>(std::nearbyint(x_))), y(static_cast<int>(std::nearbyint(y_))) {}
  Point Copy() const { return {x, y}; }
  bool Equals(const Point& obj1, const Point& obj2) const {
    return obj1.x == obj2.x && obj1.y == obj2.y;
  }
  int GetHashCode() const { return x * 10000 + y; }
};

class MathVector2 {
 public:
  static float PointToLineDistanceSegment(engine::Vec2 pointPos, engine::Vec2 lineStartPos,
                                          engine::Vec2 lineEndPos);
  static float PointToLineDistanceSegment(const Point& pointPos, const Point& lineStartPos,
                                          const Point& lineEndPos);
  static float pointToLine(float x1, float y1, float x2, float y2, float x0, float y0);
  static float lineSpace(float x1, float y1, float x2, float y2);
};

class MathVector3 {
 public:
  static float PointToLineDistanceSegment(engine::Vec3 pointPos, engine::Vec3 lineStartPos,
                                          engine::Vec3 lineEndPos);
  static engine::Vec3 ProjectionOnStraightLine(engine::Vec3 point, engine::Vec3 lineP1,
                                               engine::Vec3 lineP2);
  static engine::Vec3 ProjectionOnLineSegment(engine::Vec3 point, engine::Vec3 lineP1,
                                              engine::Vec3 lineP2);
};

// Marks a spot in the scene editor; does nothing while the game runs.
class Mark : public engine::Behaviour {};

// Flattens its own transform and every descendant to local z 0 when Run is called.
class PositionZ20 : public engine::Behaviour {
 public:
  void Run();
};

}  // namespace game
