/*
 * Makes textures and sprites in memory and, on request, PNG resources on disk that go through the
 * real resource loader. The temporary assets folder is created by the first AddResource call and
 * shared by later ones. Tests that only need in-memory sprites never touch the assets root.
 */
#include "support/fake_pictures.h"

#include <cmath>

#include "platform/files.h"
#include "platform/folders.h"

namespace testing_support {

using namespace engine;

FakePictures::~FakePictures() {
  // This body runs before the members are destroyed, so the loaded pictures are dropped while
  // their folder still exists.
  if (assets_) resources::UnloadPictures();
}

std::shared_ptr<engine::Sprite> FakePictures::Sprite(Vec2 pixelSize, float pixelsPerUnit,
                                                     std::function<float(Vec2)> alpha, Vec2 pivot) {
  int w = static_cast<int>(std::lround(pixelSize.x));
  int h = static_cast<int>(std::lround(pixelSize.y));
  auto tex = Texture(pixelSize);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Adding half a texel samples the centre: in a texture 4 wide, x = 0 gives 0.125 and x = 3
      // gives 0.875.
      float a =
          alpha ? alpha({(x + 0.5f) / static_cast<float>(w), (y + 0.5f) / static_cast<float>(h)})
                : 1.0f;
      tex->SetPixel(x, y, Color(1, 1, 1, a));
    }
  tex->Apply();
  return engine::Sprite::Create(tex, Rect(0, 0, static_cast<float>(w), static_cast<float>(h)),
                                pivot, pixelsPerUnit);
}

std::shared_ptr<engine::Texture> FakePictures::Texture(Vec2 size) {
  return engine::Texture::Create(static_cast<int>(std::lround(size.x)),
                                 static_cast<int>(std::lround(size.y)));
}

std::shared_ptr<engine::Sprite> FakePictures::AddResource(const std::string& path, Vec2 pixelSize) {
  if (!assets_) {
    assets_ = std::make_unique<TempDir>();
    folders::SetAssets(assets_->path());
    // Pictures loaded from the previous root must go, or a path loaded earlier could still give
    // its old picture.
    resources::UnloadPictures();
  }
  auto tex = Texture(pixelSize);
  auto bytes = tex->EncodeToPng();
  files::WriteBytes(assets_->path() / "resources" / (path + ".png"), bytes);
  return resources::LoadSprite(path);
}

}  // namespace testing_support
