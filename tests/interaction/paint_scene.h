// A small scene for the painting canvases: an overlay canvas (screen points are world points)
// holding canvas images at the screen centre, one UI unit per picture pixel, and pictures made
// pixel by pixel.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/graphics.h"
#include "platform/texture.h"
#include "support/ui_fixture.h"

namespace paint_test {

using namespace engine;

class PaintScene : public testing_support::UITest {
 protected:
  PaintScene() { canvas_ = MakeCanvas("Canvas"); }

  static std::shared_ptr<Texture> Picture(int w, int h,
                                          const std::function<Color32(int, int)>& at) {
    auto tex = Texture::Create(w, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        tex->SetPixel32(x, y, at(x, y));
    return tex;
  }
  static std::shared_ptr<Sprite> SpriteOf(const std::shared_ptr<Texture>& tex,
                                          const std::string& name = "") {
    auto s = Sprite::Create(
        tex, Rect(0, 0, static_cast<float>(tex->width()), static_cast<float>(tex->height())));
    s->name = name;
    return s;
  }
  // A w x h image at the screen centre.
  Ref<Image> CanvasImage(const std::string& name, int w, int h) {
    return MakeImage(name, canvas_->transform(), {},
                     {static_cast<float>(w), static_cast<float>(h)});
  }
  // The screen point over pixel (x, y) of a w x h canvas at the screen centre.
  static Vec3 ScreenOf(int w, int h, float x, float y) {
    return {960.0f - static_cast<float>(w / 2) + x, 540.0f - static_cast<float>(h / 2) + y, 0};
  }

  Ref<Canvas> canvas_;
};

}  // namespace paint_test
