/*
 * Keeps each picture as one flat array of 8-bit pixels, bottom row first, and moves data between
 * it and PNG bytes, float colours, blocks and other pictures. Pixel (x, y) sits at index y * width
 * + x, so width_, height_ and pixels_ must change together, as they do in Reinitialize and
 * LoadPng. Block reads and writes pass BlockInside before they index the array, and CopyPixels
 * clips first and then writes through the same block calls. The resources functions turn a path
 * into a file name, look in a cache shared by the whole program and read the disk only on a miss.
 * A sprite is built on the cached texture of the same path, so the two share pixels.
 */
#include "platform/texture.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/files.h"
#include "platform/folders.h"
#include "platform/log.h"
#include "platform/png_codec.h"

namespace engine {
namespace {
// Brings a side into 0..kMaxSide and logs each change: -5 becomes 0 and 10000 becomes 8192. The
// caller gets a picture of another size than it asked for rather than a failure, so code that
// indexes pixels must read width() and height() back.
int CheckedSide(int v, const char* what) {
  if (v < 0) {
    log::Error(std::string("texture: negative ") + what + " " + std::to_string(v) + " taken as 0");
    return 0;
  }
  if (v > Texture::kMaxSide) {
    log::Error(std::string("texture: ") + what + " " + std::to_string(v) + " clipped to " +
               std::to_string(Texture::kMaxSide));
    return Texture::kMaxSide;
  }
  return v;
}

std::string Size(int w, int h) {
  return std::to_string(w) + " x " + std::to_string(h);
}

// Pictures are the program's large allocations, and they come and go by the screenful (a
// painting canvas makes three full-screen ones at once). By default the C library hands a freed
// heap top back to the system as soon as it passes twice the largest picture, so the next
// pictures come from fresh memory, which costs a page fault per 4 KB: at full-screen sizes many
// times the pixel work itself. Kept in the heap instead (up to a few screenfuls), they are
// reused; pictures up to the largest size the library allows stay out of separate mappings,
// which are always given back.
void KeepFreedPictureMemory() {
#if defined(__GLIBC__)
  constexpr int kMib = 1 << 20;
  // glibc stops adjusting its thresholds by itself once one is set. A 1920 x 1080 picture at 4
  // bytes a pixel is about 8 MB and comes from the heap; an 8192 x 8192 one is 256 MiB and still
  // gets a mapping of its own.
  mallopt(M_MMAP_THRESHOLD, 32 * kMib);
  mallopt(M_TRIM_THRESHOLD, 64 * kMib);  // two full-screen painting canvases
#endif
}
}  // namespace

Texture::Texture(int width, int height, TextureFormat format) : format_(format) {
  // The static initialiser runs once per program, on the first texture, and before Reinitialize
  // below allocates any pixels.
  static const bool kept = (KeepFreedPictureMemory(), true);
  (void)kept;
  Reinitialize(width, height);
}

void Texture::Reinitialize(int width, int height) {
  width_ = CheckedSide(width, "width");
  height_ = CheckedSide(height, "height");
  // Uses the checked members, not the arguments, so a negative side never reaches the
  // multiplication. If either side is 0 the array is empty, which is the case GetPixel32 and
  // GetPixelBilinear test for.
  pixels_.assign(static_cast<std::size_t>(width_) * height_, Color32{});
}

void Texture::Reinitialize(int width, int height, TextureFormat format) {
  format_ = format;
  Reinitialize(width, height);
}

// Blends the four pixels around the point, first along x and then along y. In a picture 4 wide, u
// = 0.5 gives fx = 1.5, so x0 = 1 and tx = 0.5: columns 1 and 2 count half each.
Color Texture::GetPixelBilinear(float u, float v) const {
  if (pixels_.empty()) return Color::Clear();
  // Texel centres sit at half-pixel offsets.
  float fx = u * width_ - 0.5f, fy = v * height_ - 0.5f;
  // Rounding must go down, not toward zero: u = 0 gives fx = -0.5, and a plain int conversion
  // would yield x0 = 0 with a weight of -0.5.
  float x0f = std::floor(fx), y0f = std::floor(fy);
  float tx = fx - x0f, ty = fy - y0f;
  // Clamp far-out coordinates before converting, so the int conversion cannot overflow.
  int x0 = static_cast<int>(std::clamp(x0f, -1.0f, static_cast<float>(width_)));
  int y0 = static_cast<int>(std::clamp(y0f, -1.0f, static_cast<float>(height_)));
  // GetPixel clamps each index, so at x0 = -1 or x0 = width_ both columns are the same edge pixel
  // and the weight no longer matters.
  Color c00 = GetPixel(x0, y0), c10 = GetPixel(x0 + 1, y0);
  Color c01 = GetPixel(x0, y0 + 1), c11 = GetPixel(x0 + 1, y0 + 1);
  return Color::Lerp(Color::Lerp(c00, c10, tx), Color::Lerp(c01, c11, tx), ty);
}

std::vector<Color> Texture::GetPixels() const {
  std::vector<Color> out;
  out.reserve(pixels_.size());
  for (Color32 c : pixels_)
    out.push_back(c.ToColor());
  return out;
}

bool Texture::BlockInside(int x, int y, int w, int h, std::string_view what) const {
  // Comparing x with width_ - w instead of x + w with width_ cannot overflow, because w is already
  // known not to be negative. In a picture 10 wide, a block 4 wide may start at 0 to 6.
  if (x >= 0 && y >= 0 && w >= 0 && h >= 0 && x <= width_ - w && y <= height_ - h) return true;
  log::Error("texture: " + std::string(what) + " of block (" + std::to_string(x) + ", " +
             std::to_string(y) + ", " + Size(w, h) + ") outside the " + Size(width_, height_) +
             " picture refused");
  return false;
}

std::vector<Color> Texture::GetPixels(int x, int y, int w, int h) const {
  std::vector<Color> out;
  if (!BlockInside(x, y, w, h, "read")) return out;
  out.reserve(static_cast<std::size_t>(w) * h);
  for (int j = 0; j < h; ++j) {
    // The cast makes the whole index std::size_t arithmetic. With width 10, block corner (2, 3)
    // and j = 1 the row starts at 42.
    const Color32* row = &pixels_[static_cast<std::size_t>(y + j) * width_ + x];
    for (int i = 0; i < w; ++i)
      out.push_back(row[i].ToColor());
  }
  return out;
}

bool Texture::SetPixels(std::span<const Color> pixels) {
  return SetPixels(0, 0, width_, height_, pixels);
}

bool Texture::SetPixels32(std::span<const Color32> pixels) {
  return SetPixels32(0, 0, width_, height_, pixels);
}

bool Texture::SetPixels(int x, int y, int w, int h, std::span<const Color> pixels) {
  if (!BlockInside(x, y, w, h, "write")) return false;
  // The loop below does not check its index into the span, so the count must match exactly. This
  // has to follow BlockInside: a negative w or h would turn into a huge number in the cast.
  if (pixels.size() != static_cast<std::size_t>(w) * h) {
    log::Error("texture: write of " + std::to_string(pixels.size()) + " pixels into a " +
               Size(w, h) + " block refused");
    return false;
  }
  for (int j = 0; j < h; ++j) {
    Color32* row = &pixels_[static_cast<std::size_t>(y + j) * width_ + x];
    for (int i = 0; i < w; ++i)
      row[i] = Color32::From(pixels[static_cast<std::size_t>(j) * w + i]);
  }
  return true;
}

bool Texture::SetPixels32(int x, int y, int w, int h, std::span<const Color32> pixels) {
  if (!BlockInside(x, y, w, h, "write")) return false;
  if (pixels.size() != static_cast<std::size_t>(w) * h) {
    log::Error("texture: write of " + std::to_string(pixels.size()) + " pixels into a " +
               Size(w, h) + " block refused");
    return false;
  }
  for (int j = 0; j < h; ++j) {
    // The two strides differ: source rows lie w apart, picture rows width_ apart.
    std::copy_n(pixels.data() + static_cast<std::size_t>(j) * w, w,
                &pixels_[static_cast<std::size_t>(y + j) * width_ + x]);
  }
  return true;
}

std::vector<std::uint8_t> Texture::EncodeToPng() const {
  return png::Encode(width_, height_, pixels_);
}

bool Texture::LoadPng(std::span<const std::uint8_t> bytes) {
  // Decoding into a separate image first is what leaves the picture untouched on bad data. On
  // success the format, the name and the upload count stay, so the caller still has to call Apply.
  auto image = png::Decode(bytes);
  if (!image) return false;
  width_ = image->width;
  height_ = image->height;
  pixels_ = std::move(image->pixels);
  return true;
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, const Rect& rect,
                                       Vec2 pivot, float pixelsPerUnit) {
  if (!texture) {
    log::Error("sprite: no texture");
    return nullptr;
  }
  // A NaN in any of the four numbers makes its comparison false, so such a rectangle is refused
  // too. A rectangle of zero size inside the texture is accepted.
  bool inside = rect.width >= 0 && rect.height >= 0 && rect.x >= 0 && rect.y >= 0 &&
                rect.xMax() <= static_cast<float>(texture->width()) &&
                rect.yMax() <= static_cast<float>(texture->height());
  if (!inside) {
    log::Error("sprite: rectangle (" + std::to_string(rect.x) + ", " + std::to_string(rect.y) +
               ", " + std::to_string(rect.width) + ", " + std::to_string(rect.height) +
               ") is outside the " + Size(texture->width(), texture->height()) + " texture");
    return nullptr;
  }
  // Written as a negated test so that NaN also takes the fallback; size() divides by this value.
  if (!(pixelsPerUnit > 0)) {
    log::Error("sprite: pixels per unit must be above 0; 100 used");
    pixelsPerUnit = 100.0f;
  }
  return std::make_shared<Sprite>(std::move(texture), rect, pivot, pixelsPerUnit);
}

// Each clipping step shifts both corners by the same amount, so a source pixel keeps its target.
// With r.x = -2, width 5 and dstX = 3, the source step leaves x = 0, width 3 and dstX = 5. The
// source goes first because it moves the corner that the destination step then tests.
PixelRect CopyPixels(const Texture& src, PixelRect r, Texture& dst, int dstX, int dstY) {
  // Clip against the source, moving the destination corner along.
  if (r.x < 0) {
    r.width += r.x;
    dstX -= r.x;
    r.x = 0;
  }
  if (r.y < 0) {
    r.height += r.y;
    dstY -= r.y;
    r.y = 0;
  }
  r.width = std::min(r.width, src.width() - r.x);
  r.height = std::min(r.height, src.height() - r.y);
  // Then against the destination.
  if (dstX < 0) {
    r.width += dstX;
    r.x -= dstX;
    dstX = 0;
  }
  if (dstY < 0) {
    r.height += dstY;
    r.y -= dstY;
    dstY = 0;
  }
  r.width = std::min(r.width, dst.width() - dstX);
  r.height = std::min(r.height, dst.height() - dstY);
  // The width or height may have gone negative in the steps above; this one test catches every
  // such case before it is used as a size.
  if (r.width <= 0 || r.height <= 0) return {dstX, dstY, 0, 0};

  std::span<const Color32> from = src.pixels32();
  std::vector<Color32> copy;
  if (&src == &dst) {
    // Overlapping copy inside one picture: read everything before writing.
    copy.assign(from.begin(), from.end());
    from = copy;
  }
  // After clipping, each one-row block lies inside dst and has the right count, so SetPixels32
  // does not refuse it and its result is not looked at.
  std::vector<Color32> row(static_cast<std::size_t>(r.width));
  for (int j = 0; j < r.height; ++j) {
    std::copy_n(from.data() + static_cast<std::size_t>(r.y + j) * src.width() + r.x, r.width,
                row.begin());
    dst.SetPixels32(dstX, dstY + j, r.width, 1, row);
  }
  return {dstX, dstY, r.width, r.height};
}

namespace resources {
namespace {
struct Cache {
  std::map<std::filesystem::path, std::shared_ptr<Texture>> textures;
  std::map<std::filesystem::path, std::shared_ptr<Sprite>> sprites;
};
// Built on first use, so a load during the start-up of other static objects finds a ready cache.
Cache& Pictures() {
  static Cache c;
  return c;
}

std::optional<std::filesystem::path> PicturePath(std::string_view path) {
  auto p = files::ResolveInside(folders::Assets() / "resources", path);
  // Appends to the last part without a separator and keeps dots in it: "ui/logo" ends in
  // "logo.png" and "v1.2" in "v1.2.png".
  if (p) *p += ".png";
  return p;
}
}  // namespace

// Only successes enter the cache, so a missing or unreadable picture is tried again, and logged
// again, on the next call.
std::shared_ptr<Texture> LoadTexture(std::string_view path) {
  auto file = PicturePath(path);
  if (!file) return nullptr;
  auto& cache = Pictures().textures;
  if (auto it = cache.find(*file); it != cache.end()) return it->second;
  if (!files::IsFile(*file)) {
    log::Warning("resources: no picture \"" + std::string(path) + "\"");
    return nullptr;
  }
  auto bytes = files::ReadBytes(*file);
  if (!bytes) return nullptr;
  auto texture = Texture::Create(0, 0);
  if (!texture->LoadPng(*bytes)) {
    log::Error("resources: picture \"" + std::string(path) + "\" is not a readable PNG");
    return nullptr;
  }
  texture->name = file->stem().string();
  texture->resourcePath = std::string(path);
  texture->Apply();
  cache.emplace(*file, texture);
  return texture;
}

std::shared_ptr<Sprite> LoadSprite(std::string_view path) {
  auto file = PicturePath(path);
  if (!file) return nullptr;
  auto& cache = Pictures().sprites;
  if (auto it = cache.find(*file); it != cache.end()) return it->second;
  auto texture = LoadTexture(path);
  if (!texture) return nullptr;
  auto sprite = Sprite::Create(texture, Rect(0, 0, static_cast<float>(texture->width()),
                                             static_cast<float>(texture->height())));
  if (!sprite) return nullptr;
  sprite->name = texture->name;
  sprite->resourcePath = std::string(path);
  cache.emplace(*file, sprite);
  return sprite;
}

void UnloadPictures() {
  // Both maps go together: a cached sprite holds its texture, so sprites left behind would keep
  // showing old pixels beside a freshly read texture.
  Pictures().textures.clear();
  Pictures().sprites.clear();
}
}  // namespace resources

}  // namespace engine
