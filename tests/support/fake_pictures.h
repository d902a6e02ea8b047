// Pictures for UI tests: real textures and sprites with a given size and alpha pattern, and
// picture resources written as PNG files into a temporary assets folder.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/texture.h"
#include "support/temp_dir.h"

namespace testing_support {

class FakePictures {
 public:
  FakePictures() = default;
  ~FakePictures();
  FakePictures(const FakePictures&) = delete;
  FakePictures& operator=(const FakePictures&) = delete;

  // A sprite over a whole texture of `pixelSize` pixels; `alpha` gives the alpha at the
  // normalised centre of each texel (default 1).
  std::shared_ptr<engine::Sprite> Sprite(engine::Vec2 pixelSize, float pixelsPerUnit = 100,
                                         std::function<float(engine::Vec2)> alpha = {},
                                         engine::Vec2 pivot = {0.5f, 0.5f});
  std::shared_ptr<engine::Texture> Texture(engine::Vec2 size);
  // Writes an opaque picture of `pixelSize` as assets/resources/<path>.png in a temporary assets
  // folder (which becomes the assets root) and returns it as the resource loader gives it.
  std::shared_ptr<engine::Sprite> AddResource(const std::string& path, engine::Vec2 pixelSize);

 private:
  std::unique_ptr<TempDir> assets_;
};

}  // namespace testing_support
