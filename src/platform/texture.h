// Pictures: textures with CPU-side pixels, sprites cut from them, PNG files and the pictures
// shipped under assets/resources/. Hold both by std::shared_ptr.
//
// Pixel coordinates are integers with the origin at the bottom-left corner, x to the right and y
// upward. Whole-picture pixel arrays are in that order too: row 0 (the bottom row) first.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/math.h"
#include "platform/registry.h"

namespace engine {

// Both formats keep 8 bits per channel; they differ only in the channel order a GPU upload would
// use, so pixel reads and writes behave the same.
enum class TextureFormat { RGBA32, ARGB32 };

// A rectangle of whole pixels, by its lower-left corner and size.
struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;
  constexpr bool operator==(const PixelRect&) const = default;
};

class Texture {
 public:
  // The largest width or height; larger requests are clipped to it with an error line.
  static constexpr int kMaxSide = 8192;

  // A width x height picture of transparent black, without mipmaps. Negative sizes count as 0.
  Texture(int width, int height, TextureFormat format = TextureFormat::RGBA32);
  static std::shared_ptr<Texture> Create(int width, int height,
                                         TextureFormat format = TextureFormat::RGBA32) {
    return std::make_shared<Texture>(width, height, format);
  }

  std::string name;
  // The path it was loaded from (resources::LoadTexture), empty for pictures made in code.
  std::string resourcePath;

  int width() const { return width_; }
  int height() const { return height_; }
  TextureFormat format() const { return format_; }

  // Clamp addressing: coordinates outside the picture read the nearest edge pixel. An empty
  // picture reads transparent black.
  Color GetPixel(int x, int y) const { return GetPixel32(x, y).ToColor(); }
  Color32 GetPixel32(int x, int y) const {
    if (pixels_.empty()) return {};
    x = x < 0 ? 0 : (x >= width_ ? width_ - 1 : x);
    y = y < 0 ? 0 : (y >= height_ ? height_ - 1 : y);
    return pixels_[static_cast<std::size_t>(y) * width_ + x];
  }
  // Writes outside the picture are ignored. Channels are clamped to 0..1 and stored in 8 bits.
  void SetPixel(int x, int y, const Color& c) { SetPixel32(x, y, Color32::From(c)); }
  void SetPixel32(int x, int y, Color32 c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<std::size_t>(y) * width_ + x] = c;
  }

  // Bilinear sample at normalised coordinates (0,0 = lower-left corner of the picture, 1,1 =
  // upper-right), with clamp addressing.
  Color GetPixelBilinear(float u, float v) const;

  // Every pixel, bottom row first.
  std::vector<Color> GetPixels() const;
  std::vector<Color32> GetPixels32() const { return pixels_; }
  // The same into a caller's buffer (resized as needed), to avoid a fresh allocation.
  void GetPixels32(std::vector<Color32>& out) const { out.assign(pixels_.begin(), pixels_.end()); }
  // Read-only view of the pixels, bottom row first.
  std::span<const Color32> pixels32() const { return pixels_; }
  // Writable view of the pixels, bottom row first, for passes over many pixels; call Apply after.
  std::span<Color32> mutablePixels32() { return pixels_; }
  // A block inside the picture, row by row from its bottom row. A block that does not lie inside
  // the picture is refused with an error line (empty result).
  std::vector<Color> GetPixels(int x, int y, int blockWidth, int blockHeight) const;

  // Replace every pixel; the count must be width * height, else nothing changes (error line).
  bool SetPixels(std::span<const Color> pixels);
  bool SetPixels32(std::span<const Color32> pixels);
  // Replace a block inside the picture; the block must lie inside and the count must match.
  bool SetPixels(int x, int y, int blockWidth, int blockHeight, std::span<const Color> pixels);
  bool SetPixels32(int x, int y, int blockWidth, int blockHeight, std::span<const Color32> pixels);

  // Changes the size; every pixel becomes transparent black.
  void Reinitialize(int width, int height);
  void Reinitialize(int width, int height, TextureFormat format);

  // Makes written pixels visible (the upload to the GPU). Headless, it only counts the calls.
  void Apply() { ++uploads_; }
  int uploadCount() const { return uploads_; }

  // PNG of the picture as 8-bit RGBA; empty (with an error line) for an empty picture.
  std::vector<std::uint8_t> EncodeToPng() const;
  // Replaces size and pixels with a decoded PNG. On bad data the picture stays as it was and
  // false is returned, with an error line.
  bool LoadPng(std::span<const std::uint8_t> bytes);

 private:
  bool BlockInside(int x, int y, int w, int h, std::string_view what) const;

  int width_ = 0, height_ = 0;
  TextureFormat format_;
  std::vector<Color32> pixels_;
  int uploads_ = 0;
};

// A rectangle of a texture shown as one picture.
class Sprite {
 public:
  // `rect` in pixels must lie inside the texture; `pivot` is normalised within the rectangle
  // ((0,0) lower-left corner, (0.5,0.5) centre). A missing texture or a rectangle outside it is
  // refused with an error line (nullptr).
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, const Rect& rect,
                                        Vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f);

  std::string name;
  // The path it was loaded from (resources::LoadSprite), empty for sprites made in code.
  std::string resourcePath;

  const std::shared_ptr<Texture>& texture() const { return texture_; }
  const Rect& rect() const { return rect_; }
  Vec2 pivot() const { return pivot_; }
  float pixelsPerUnit() const { return pixelsPerUnit_; }
  // Size in world units (pixels / pixels per unit).
  Vec2 size() const { return rect_.size() / pixelsPerUnit_; }

  Sprite(std::shared_ptr<Texture> texture, const Rect& rect, Vec2 pivot, float pixelsPerUnit)
      : texture_(std::move(texture)), rect_(rect), pivot_(pivot), pixelsPerUnit_(pixelsPerUnit) {}

 private:
  std::shared_ptr<Texture> texture_;
  Rect rect_;
  Vec2 pivot_;
  float pixelsPerUnit_;
};

// Render-target copy: copies `srcRect` of `src` into `dst` with its lower-left corner at (dstX,
// dstY), clipped to both pictures. Returns the part of `dst` that was written (empty when
// nothing overlaps). `src` and `dst` may be the same texture. `dst` is not uploaded: call Apply.
PixelRect CopyPixels(const Texture& src, PixelRect srcRect, Texture& dst, int dstX, int dstY);

namespace resources {
// The picture assets/resources/<path>.png (below folders::Assets()), loaded once: the same path
// gives the same texture until UnloadPictures. A missing or bad file gives nullptr with a line.
std::shared_ptr<Texture> LoadTexture(std::string_view path);
// A sprite of that whole picture, pivot at its centre, 100 pixels per unit, named after the
// last part of the path; cached the same way and sharing the cached texture.
std::shared_ptr<Sprite> LoadSprite(std::string_view path);
// Forgets every cached picture (holders keep theirs).
void UnloadPictures();
}  // namespace resources

// Picture fields of components and records: data files write {"resource": "path/of/picture"} (or
// the bare path), loaded through resources::; a picture made in code is written as null.
template <>
struct FieldCodec<std::shared_ptr<Texture>> {
  static std::string TypeName() { return "Texture"; }
  static Json Save(const std::shared_ptr<Texture>& t) {
    return SaveResourceRef(t ? t->resourcePath : std::string());
  }
  static void Load(std::shared_ptr<Texture>& t, const Json& j, LoadContext*) {
    auto path = ResourceRefPath(j, "texture");
    t = path ? resources::LoadTexture(*path) : nullptr;
  }
  static void Remap(std::shared_ptr<Texture>&, const RefRemap&) {}
};

template <>
struct FieldCodec<std::shared_ptr<Sprite>> {
  static std::string TypeName() { return "Sprite"; }
  static Json Save(const std::shared_ptr<Sprite>& s) {
    return SaveResourceRef(s ? s->resourcePath : std::string());
  }
  static void Load(std::shared_ptr<Sprite>& s, const Json& j, LoadContext*) {
    auto path = ResourceRefPath(j, "sprite");
    s = path ? resources::LoadSprite(*path) : nullptr;
  }
  static void Remap(std::shared_ptr<Sprite>&, const RefRemap&) {}
};

// A picture field that also keeps the path its data named, whether or not the picture loaded:
// what should be shown where a picture is missing.
template <class T>
struct NamedPicture {
  std::shared_ptr<T> picture;
  std::string named;  // empty: the data named none
};

template <class T>
struct FieldCodec<NamedPicture<T>> {
  static std::string TypeName() { return FieldCodec<std::shared_ptr<T>>::TypeName(); }
  static Json Save(const NamedPicture<T>& p) {
    return SaveResourceRef(p.picture ? p.picture->resourcePath : p.named);
  }
  static void Load(NamedPicture<T>& p, const Json& j, LoadContext* ctx) {
    FieldCodec<std::shared_ptr<T>>::Load(p.picture, j, ctx);
    p.named = j.is_null() ? std::string() : ResourceRefPath(j, "picture").value_or("");
  }
  static void Remap(NamedPicture<T>&, const RefRemap&) {}
};

}  // namespace engine
