/*
 * Works out the world box a sprite covers and registers the component's fields under the names
 * data files use.
 */
#include "platform/sprite_renderer.h"

#include <algorithm>

#include "platform/texture.h"

namespace engine {

Rect SpriteRenderer::bounds() const {
  if (!sprite_) return {};
  float ppu = sprite_->pixelsPerUnit() > 0 ? sprite_->pixelsPerUnit() : 100;
  Vec2 size = sprite_->rect().size() / ppu;
  // The pivot is a fraction of the size: 200x100 pixels at 100 per unit with pivot (0.5, 0.5) span
  // (-1, -0.5) to (1, 0.5).
  Vec2 lo = -Vec2::Scale(size, sprite_->pivot());
  Vec2 hi = lo + size;
  Mat4 m = transform().localToWorldMatrix();
  Vec2 mn{1e30f, 1e30f}, mx{-1e30f, -1e30f};
  // Under rotation the extremes can come from any corner, so all four are transformed.
  for (Vec2 c : {lo, Vec2{lo.x, hi.y}, hi, Vec2{hi.x, lo.y}}) {
    Vec2 w = m.MultiplyPoint({c.x, c.y, 0}).xy();
    mn = {std::min(mn.x, w.x), std::min(mn.y, w.y)};
    mx = {std::max(mx.x, w.x), std::max(mx.y, w.y)};
  }
  return Rect::MinMax(mn.x, mn.y, mx.x, mx.y);
}

static const auto kRegSpriteRenderer =
    Register<SpriteRenderer, Behaviour>("SpriteRenderer")
        .Property("sprite", &SpriteRenderer::sprite, &SpriteRenderer::set_sprite)
        .Field("color", &SpriteRenderer::color)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY)
        .Field("sortingLayerName", &SpriteRenderer::sortingLayerName)
        .Field("sortingOrder", &SpriteRenderer::sortingOrder);

}  // namespace engine
