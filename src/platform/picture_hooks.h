// How UI and sprite components reach pictures without depending on the picture layer: that layer
// fills these hooks in once (sizes, alpha reads, loading by resource path), and images, raw images
// and sprite renderers only hold their sprite or texture by std::shared_ptr.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/math.h"
#include "platform/registry.h"

namespace engine {

class Sprite;
class Texture;

struct SpriteInfo {
  Vec2 pixelSize;          // size of the sprite's rectangle in texture pixels
  Vec2 pivot{0.5f, 0.5f};  // normalised within that rectangle
  float pixelsPerUnit = 100;
};

struct PictureHooks {
  std::function<SpriteInfo(const Sprite&)> spriteInfo;
  // Alpha (0..1) of the sprite at a normalised point of its rectangle, (0,0) its lower-left.
  std::function<float(const Sprite&, Vec2)> spriteAlpha;
  std::function<Vec2(const Texture&)> textureSize;
  // Data files name pictures {"resource": "path"}; these load them (nullptr when missing) and
  // give the path back when saving (empty when unknown).
  std::function<std::shared_ptr<Sprite>(std::string_view)> loadSprite;
  std::function<std::shared_ptr<Texture>(std::string_view)> loadTexture;
  std::function<std::string(const Sprite&)> spritePath;
  std::function<std::string(const Texture&)> texturePath;
};

// The one table of hooks of the process.
PictureHooks& pictureHooks();

// Sprite and texture fields in data files: {"resource": "path"} or null.
template <>
struct FieldCodec<std::shared_ptr<Sprite>> {
  static std::string TypeName() { return "Sprite"; }
  static Json Save(const std::shared_ptr<Sprite>& s);
  static void Load(std::shared_ptr<Sprite>& s, const Json& j, LoadContext*);
  static void Remap(std::shared_ptr<Sprite>&, const RefRemap&) {}
};
template <>
struct FieldCodec<std::shared_ptr<Texture>> {
  static std::string TypeName() { return "Texture"; }
  static Json Save(const std::shared_ptr<Texture>& t);
  static void Load(std::shared_ptr<Texture>& t, const Json& j, LoadContext*);
  static void Remap(std::shared_ptr<Texture>&, const RefRemap&) {}
};

}  // namespace engine
