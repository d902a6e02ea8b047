/*
 * Provides the ordering used by ArrayTools::Sort, a nearest-collider search, distances and
 * projections for lines and segments, and a pass that flattens a transform tree. The distance
 * overloads all end in pointToLine, which works from side lengths in the xy plane, while the
 * projections use full 3D vectors. Apart from PositionZ20, which changes the scene, the functions
 * only compute from their arguments and keep no state.
 */
#include "core/array_tools.h"

#include "platform/text.h"

#include <cctype>

namespace game {

int ArrayTools::Compare(const engine::Ref<engine::GameObject>& go1,
                        const engine::Ref<engine::GameObject>& go2) {
  // A null reference counts as an empty name, so it sorts before named objects and equal to
  // another null.
  return Compare(go1 ? go1->name() : std::string(), go2 ? go2->name() : std::string());
}

int ArrayTools::Compare(const std::string& str1, const std::string& str2) {
  int folded = engine::text::AsciiLower(str1).compare(engine::text::AsciiLower(str2));
  if (folded != 0) return folded < 0 ? -1 : 1;
  // Equal but for case: lower case sorts first.
  int exact = str2.compare(str1);
  return exact < 0 ? -1 : (exact > 0 ? 1 : 0);
}

// Returns null when no candidate carries the collider. selfTran is not left out: if it is in the
// list with a collider, it wins at distance 0 unless an earlier entry is just as near.
engine::Transform* VectorTools::GetClosestTran(const engine::Transform& selfTran,
                                               const std::vector<engine::Transform*>& transforms) {
  engine::Transform* best = nullptr;
  float bestDist = 0;
  engine::Vec3 self = selfTran.position();
  for (engine::Transform* t : transforms) {
    if (!t || !t->gameObject().GetComponent("Collider2D")) continue;
    float d = engine::Vec3::Distance(self, t->position());
    if (!best || d < bestDist) {
      best = t;
      bestDist = d;
    }
  }
  return best;
}

float MathVector2::lineSpace(float x1, float y1, float x2, float y2) {
  // The squares are taken in double, so that large differences do not overflow a float.
  return static_cast<float>(std::sqrt(static_cast<double>(x1 - x2) * (x1 - x2) +
                                      static_cast<double>(y1 - y2) * (y1 - y2)));
}

// Distance from (x0, y0) to the segment. For (0,0)-(6,0) and the point (3,4) the sides are a=6,
// b=5, c=5; Heron's formula gives the area 12, and 2*12/6 is the height 4.
float MathVector2::pointToLine(float x1, float y1, float x2, float y2, float x0, float y0) {
  double a = lineSpace(x1, y1, x2, y2);
  double b = lineSpace(x1, y1, x0, y0);
  double c = lineSpace(x2, y2, x0, y0);
  if (c <= 1e-6 || b <= 1e-6) return 0;
  // A segment without length is a point; leaving here also avoids dividing by zero below.
  if (a <= 1e-6) return static_cast<float>(b);
  // A right or obtuse angle at an end means that the foot of the height is not inside the segment,
  // so that end is nearest. For (0,0)-(6,0) and (9,4), b*b=97 is at least 36+25, which gives c=5.
  if (c * c >= a * a + b * b) return static_cast<float>(b);
  if (b * b >= a * a + c * c) return static_cast<float>(c);
  double p = (a + b + c) * 0.5;
  double s = std::sqrt(p * (p - a) * (p - b) * (p - c));
  return static_cast<float>(2 * s / a);
}

float MathVector2::PointToLineDistanceSegment(engine::Vec2 pointPos, engine::Vec2 lineStartPos,
                                              engine::Vec2 lineEndPos) {
  return pointToLine(lineStartPos.x, lineStartPos.y, lineEndPos.x, lineEndPos.y, pointPos.x,
                     pointPos.y);
}

float MathVector2::PointToLineDistanceSegment(const Point& pointPos, const Point& lineStartPos,
                                              const Point& lineEndPos) {
  return pointToLine(static_cast<float>(lineStartPos.x), static_cast<float>(lineStartPos.y),
                     static_cast<float>(lineEndPos.x), static_cast<float>(lineEndPos.y),
                     static_cast<float>(pointPos.x), static_cast<float>(pointPos.y));
}

float MathVector3::PointToLineDistanceSegment(engine::Vec3 pointPos, engine::Vec3 lineStartPos,
                                              engine::Vec3 lineEndPos) {
  // z is dropped from all three points, so this measures in the xy plane only.
  return MathVector2::PointToLineDistanceSegment(pointPos.xy(), lineStartPos.xy(), lineEndPos.xy());
}

engine::Vec3 MathVector3::ProjectionOnStraightLine(engine::Vec3 point, engine::Vec3 lineP1,
                                                   engine::Vec3 lineP2) {
  engine::Vec3 dir = lineP2 - lineP1;
  float len2 = dir.SqrLength();
  if (len2 < 1e-12f) return lineP1;
  // The factor is not clamped, so the result may lie beyond either end: for (0,0,0)-(4,0,0) and
  // (6,3,0) it is 24/16=1.5, giving (6,0,0).
  return lineP1 + dir * (engine::Vec3::Dot(point - lineP1, dir) / len2);
}

engine::Vec3 MathVector3::ProjectionOnLineSegment(engine::Vec3 point, engine::Vec3 lineP1,
                                                  engine::Vec3 lineP2) {
  engine::Vec3 q = ProjectionOnStraightLine(point, lineP1, lineP2);
  float L = engine::Vec3::Distance(lineP1, lineP2);
  float d1 = engine::Vec3::Distance(q, lineP1);
  float d2 = engine::Vec3::Distance(q, lineP2);
  // The projection lies between the ends only if it is nearer to both than they are to each other.
  // With L=4, d1=6 and d2=2 it lies outside, and lineP2 is returned; a tie gives lineP1.
  if (L > d1 && L > d2) return q;
  return d2 < d1 ? lineP2 : lineP1;
}

void PositionZ20::Run() {
  // A lambda cannot name itself, so it receives itself as an argument in order to recurse. Local x
  // and y are kept at each level.
  auto flatten = [](auto& self, engine::Transform& t) -> void {
    engine::Vec3 p = t.localPosition();
    t.set_localPosition({p.x, p.y, 0});
    for (engine::Transform* c : t.children())
      self(self, *c);
  };
  flatten(flatten, transform());
}

static const auto kRegPoint =
    engine::Register<Point>("Point").Field("x", &Point::x).Field("y", &Point::y);
static const auto kRegMark = engine::Register<Mark, engine::Behaviour>("Mark");
static const auto kRegPositionZ20 = engine::Register<PositionZ20, engine::Behaviour>("PositionZ20")
                                        .Method("Run", &PositionZ20::Run);

}  // namespace game
