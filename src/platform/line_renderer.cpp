/*
 * Keeps a polyline in one vector of points and answers for it by index or by a fraction along the
 * line. Access by index goes through CheckIndex, so a bad index costs an error line instead of
 * touching memory outside the vector. Width and colour come only from the two end values, not from
 * the points. The registration at the end ties the point list to loading and saving through
 * positions and SetPositions.
 */
#include "platform/line_renderer.h"

#include "platform/log.h"

namespace engine {

void LineRenderer::set_positionCount(int n) {
  // The sign is tested before the cast: -1 as a size_t would be a huge count and resize would
  // throw.
  positions_.resize(static_cast<std::size_t>(n < 0 ? 0 : n));
}

bool LineRenderer::CheckIndex(int index, const char* what) const {
  if (index >= 0 && index < positionCount()) return true;
  log::Error(std::string("LineRenderer.") + what + ": index " + std::to_string(index) +
             " is out of bounds (" + std::to_string(positionCount()) + " points) on " + name());
  return false;
}

void LineRenderer::SetPosition(int index, Vec3 p) {
  if (CheckIndex(index, "SetPosition")) positions_[static_cast<std::size_t>(index)] = p;
}

Vec3 LineRenderer::GetPosition(int index) const {
  if (!CheckIndex(index, "GetPosition")) return {};
  return positions_[static_cast<std::size_t>(index)];
}

void LineRenderer::SetPositions(std::span<const Vec3> points) {
  positions_.assign(points.begin(), points.end());
}

// With local points a bad index is still transformed, so the zero from GetPosition comes back as
// the place of the object's local origin.
Vec3 LineRenderer::WorldPosition(int index) const {
  Vec3 p = GetPosition(index);
  return useWorldSpace ? p : transform().TransformPoint(p);
}

// Widths 1 to 3 with a multiplier of 2 give 1.5 * 2 = 3 at t = 0.25; t outside 0..1 reads as the
// nearer end.
float LineRenderer::WidthAt(float t) const {
  return mathf::Lerp(startWidth, endWidth, mathf::Clamp01(t)) * widthMultiplier;
}

Color LineRenderer::ColorAt(float t) const {
  return Color::Lerp(startColor, endColor, mathf::Clamp01(t));
}

// The points are a serialized field too, so lines drawn in a scene file keep their shape.
static const auto kRegLineRenderer =
    Register<LineRenderer, Behaviour>("LineRenderer")
        .Field("useWorldSpace", &LineRenderer::useWorldSpace)
        .Field("loop", &LineRenderer::loop)
        .Field("startWidth", &LineRenderer::startWidth)
        .Field("endWidth", &LineRenderer::endWidth)
        .Field("widthMultiplier", &LineRenderer::widthMultiplier)
        .Field("startColor", &LineRenderer::startColor)
        .Field("endColor", &LineRenderer::endColor)
        .Field("sortingLayerName", &LineRenderer::sortingLayerName)
        .Field("sortingOrder", &LineRenderer::sortingOrder)
        .Property("positions", &LineRenderer::positions, &LineRenderer::SetPositions);

}  // namespace engine
