#include "support/fake_pictures.h"

#include <stdexcept>

namespace testing_support {

using namespace engine;

FakePictures::FakePictures() : saved_(pictureHooks()) {
  PictureHooks& h = pictureHooks();
  h.spriteInfo = [this](const engine::Sprite& s) { return Of(&s).info; };
  h.spriteAlpha = [this](const engine::Sprite& s, Vec2 uv) {
    const Fake& f = Of(&s);
    return f.alpha ? f.alpha(uv) : 1.0f;
  };
  h.textureSize = [this](const engine::Texture& t) { return Of(&t).textureSize; };
  h.loadSprite = [this](std::string_view path) -> std::shared_ptr<engine::Sprite> {
    auto it = resources_.find(std::string(path));
    return it == resources_.end() ? nullptr : it->second;
  };
  h.spritePath = [this](const engine::Sprite& s) { return Of(&s).path; };
}

FakePictures::~FakePictures() {
  pictureHooks() = saved_;
}

const FakePictures::Fake& FakePictures::Of(const void* p) const {
  auto it = fakes_.find(p);
  if (it == fakes_.end()) throw std::logic_error("not a fake picture");
  return *it->second;
}

std::shared_ptr<engine::Sprite> FakePictures::Sprite(Vec2 pixelSize, float pixelsPerUnit,
                                                     std::function<float(Vec2)> alpha, Vec2 pivot) {
  auto f = std::make_shared<Fake>();
  f->info = {pixelSize, pivot, pixelsPerUnit};
  f->alpha = std::move(alpha);
  // The handle points at the fake itself; it is never used as a real sprite.
  auto handle = std::shared_ptr<engine::Sprite>(f, reinterpret_cast<engine::Sprite*>(f.get()));
  fakes_[handle.get()] = f;
  return handle;
}

std::shared_ptr<engine::Texture> FakePictures::Texture(Vec2 size) {
  auto f = std::make_shared<Fake>();
  f->textureSize = size;
  auto handle = std::shared_ptr<engine::Texture>(f, reinterpret_cast<engine::Texture*>(f.get()));
  fakes_[handle.get()] = f;
  return handle;
}

void FakePictures::AddResource(const std::string& path, std::shared_ptr<engine::Sprite> s) {
  fakes_.at(s.get())->path = path;
  resources_[path] = std::move(s);
}

}  // namespace testing_support
