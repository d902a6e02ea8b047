// Line renderers, headless: the polyline the game sets (points, widths, colours, draw order) is
// kept and can be read back; nothing is drawn.
#pragma once

#include <span>
#include <vector>

#include "platform/engine.h"

namespace engine {

class LineRenderer : public Behaviour {
 public:
  // Points are in world space when `useWorldSpace`, else in the object's local space.
  bool useWorldSpace = true;
  bool loop = false;
  float startWidth = 1;
  float endWidth = 1;
  float widthMultiplier = 1;
  Color startColor = Color::White();
  Color endColor = Color::White();
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;

  int positionCount() const { return static_cast<int>(positions_.size()); }
  // Growing adds points at the origin; shrinking drops the last ones. Negative counts as 0.
  void set_positionCount(int n);
  // An index outside 0..positionCount-1 is an error line: nothing is written, (0,0,0) is read.
  void SetPosition(int index, Vec3 p);
  Vec3 GetPosition(int index) const;
  // Replaces every point (and the count).
  void SetPositions(std::span<const Vec3> points);
  const std::vector<Vec3>& positions() const { return positions_; }
  // A point in world space, whichever space the points are kept in.
  Vec3 WorldPosition(int index) const;

  // The width and colour along the line, `t` from 0 (first point) to 1 (last point).
  float WidthAt(float t) const;
  Color ColorAt(float t) const;

 private:
  bool CheckIndex(int index, const char* what) const;
  std::vector<Vec3> positions_;
};

}  // namespace engine
