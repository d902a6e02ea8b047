// World-space pictures: a sprite drawn at its object's transform, with a colour (and alpha), flips,
// and a sorting layer and order that decide which pictures are drawn above which.
#pragma once

#include <memory>
#include <string>

#include "platform/engine.h"

namespace engine {

class Sprite;

class SpriteRenderer : public Behaviour {
 public:
  const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
  void set_sprite(std::shared_ptr<Sprite> s) { sprite_ = std::move(s); }
  Color color = Color::White();
  bool flipX = false;
  bool flipY = false;
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;

  // The world rectangle the sprite covers (its pixels through its pixels per unit, around its
  // pivot, through the transform); empty without a sprite or picture layer.
  Rect bounds() const;

 private:
  std::shared_ptr<Sprite> sprite_;
};

}  // namespace engine
