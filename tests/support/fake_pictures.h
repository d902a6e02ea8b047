// Stand-in pictures for UI tests: installs the picture hooks with fake sprites and textures (a
// size and an alpha pattern each) and puts the previous hooks back at the end. Fakes are only ever
// handled through their shared_ptr and the hooks, which find them by address.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/picture_hooks.h"

namespace testing_support {

class FakePictures {
 public:
  FakePictures();
  ~FakePictures();
  FakePictures(const FakePictures&) = delete;
  FakePictures& operator=(const FakePictures&) = delete;

  // A sprite of `pixelSize` pixels; `alpha` gives the alpha at a normalised point (default 1).
  std::shared_ptr<engine::Sprite> Sprite(engine::Vec2 pixelSize, float pixelsPerUnit = 100,
                                         std::function<float(engine::Vec2)> alpha = {},
                                         engine::Vec2 pivot = {0.5f, 0.5f});
  std::shared_ptr<engine::Texture> Texture(engine::Vec2 size);
  // Sprites that data files name by resource path.
  void AddResource(const std::string& path, std::shared_ptr<engine::Sprite> s);

 private:
  struct Fake {
    engine::SpriteInfo info;
    std::function<float(engine::Vec2)> alpha;
    engine::Vec2 textureSize;
    std::string path;
  };
  const Fake& Of(const void* p) const;
  engine::PictureHooks saved_;  // the hooks in place before, put back at the end
  std::map<const void*, std::shared_ptr<Fake>> fakes_;
  std::map<std::string, std::shared_ptr<engine::Sprite>> resources_;
};

}  // namespace testing_support
