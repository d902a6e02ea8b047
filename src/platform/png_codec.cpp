#include "platform/png_codec.h"

#include <png.h>

#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>

#include "platform/log.h"

// libpng's simplified interface is used on purpose: it keeps its setjmp/longjmp error handling
// inside libpng's own C frames and reports failures as return values, so no longjmp ever crosses
// a C++ frame that owns objects.

namespace engine::png {
namespace {
static_assert(sizeof(Color32) == 4, "pixels are handed to libpng as packed RGBA bytes");

// Frees libpng's state on every path out of a function.
struct ImageGuard {
  png_image image;
  ImageGuard() {
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
  }
  ~ImageGuard() { png_image_free(&image); }
  ImageGuard(const ImageGuard&) = delete;
  ImageGuard& operator=(const ImageGuard&) = delete;
};

std::string Why(const png_image& image) {
  return image.message[0] ? std::string(image.message) : std::string("unknown error");
}

// Deflate turns one byte into at most 1032, so a stream can only unpack to that many times its
// own length; the whole file bounds the stream.
constexpr std::uint64_t kMaxInflation = 1032;

// Why a header's size is refused before any pixel memory is taken, or nullopt when it is
// plausible. libpng has checked the header, so its fields sit at their fixed places.
std::optional<std::string> SizeRefusal(std::span<const std::uint8_t> bytes, std::uint32_t width,
                                       std::uint32_t height) {
  if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) {
    return "is larger than " + std::to_string(kMaxSide) + " per side";
  }
  std::uint64_t pixels = std::uint64_t{width} * height;
  if (pixels > kMaxPixels) return "has more than " + std::to_string(kMaxPixels) + " pixels";
  // Bits per pixel from the bit depth and colour type (grey, -, RGB, palette, grey+alpha, -, RGBA).
  constexpr std::size_t kDepthAt = 24, kColourAt = 25;
  if (bytes.size() <= kColourAt) return "has no complete header";
  static constexpr int kChannels[] = {1, 0, 3, 1, 2, 0, 4};
  unsigned colour = bytes[kColourAt];
  int channels = colour < std::size(kChannels) ? kChannels[colour] : 0;
  std::uint64_t bits = pixels * bytes[kDepthAt] * static_cast<unsigned>(channels);
  // Interlacing only adds filter bytes, so the pixel bits alone are a lower bound.
  std::uint64_t unpacked = bits / 8;
  if (unpacked > bytes.size() * kMaxInflation) {
    return "cannot come from " + std::to_string(bytes.size()) + " bytes of data";
  }
  return std::nullopt;
}
}  // namespace

std::optional<Dimensions> ReadSize(std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) {
    log::Error("png: cannot read the size: no data");
    return std::nullopt;
  }
  ImageGuard g;
  if (!png_image_begin_read_from_memory(&g.image, bytes.data(), bytes.size())) {
    log::Error("png: cannot read the size: " + Why(g.image));
    return std::nullopt;
  }
  return Dimensions{g.image.width, g.image.height};
}

std::optional<Image> Decode(std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) {
    log::Error("png: cannot decode: no data");
    return std::nullopt;
  }
  ImageGuard g;
  if (!png_image_begin_read_from_memory(&g.image, bytes.data(), bytes.size())) {
    log::Error("png: cannot decode: " + Why(g.image));
    return std::nullopt;
  }
  if (auto refusal = SizeRefusal(bytes, g.image.width, g.image.height)) {
    log::Error("png: cannot decode: picture of " + std::to_string(g.image.width) + " x " +
               std::to_string(g.image.height) + " " + *refusal);
    return std::nullopt;
  }
  g.image.format = PNG_FORMAT_RGBA;
  Image out;
  out.width = static_cast<int>(g.image.width);
  out.height = static_cast<int>(g.image.height);
  out.pixels.resize(static_cast<std::size_t>(out.width) * out.height);
  // A negative stride asks libpng for the bottom row first.
  auto stride = -static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(g.image));
  if (!png_image_finish_read(&g.image, nullptr, out.pixels.data(), stride, nullptr)) {
    log::Error("png: cannot decode: " + Why(g.image));
    return std::nullopt;
  }
  return out;
}

namespace {

// The encoder's settings. Pictures are saved on the main thread while the child waits, and they
// are screen pictures, whose rows mostly repeat the row above (flat panels, upright edges,
// pictures drawn larger than their texels). The "up" row filter (each byte minus the one above
// it) turns those into runs of zeros, which zlib's fastest level packs well at a fraction of the
// time of its default level and libpng's per-row filter search.
constexpr int kCompressionLevel = 1;
constexpr int kRowFilter = PNG_FILTER_UP;

struct Sink {
  std::vector<std::uint8_t>* out;
  char why[160];
};

void SinkWrite(png_structp png, png_bytep data, png_size_t n) {
  auto* sink = static_cast<Sink*>(png_get_io_ptr(png));
  bool ok = true;
  try {
    sink->out->insert(sink->out->end(), data, data + n);
  } catch (...) {
    ok = false;
  }
  if (!ok) png_error(png, "out of memory");
}

void SinkFlush(png_structp) {}

void OnError(png_structp png, png_const_charp message) {
  auto* sink = static_cast<Sink*>(png_get_error_ptr(png));
  std::snprintf(sink->why, sizeof sink->why, "%s", message ? message : "unknown error");
  png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

// The settings need libpng's full interface. Every libpng call of the encoder is in this one
// function, which owns no C++ object, so the longjmp of a libpng error skips no destructor.
bool WriteRows(Sink* sink, png_uint_32 width, png_uint_32 height, const Color32* pixels) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, sink, OnError, OnWarning);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, sink, SinkWrite, SinkFlush);
  png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(png, kCompressionLevel);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, kRowFilter);
  png_write_info(png, info);
  // A file starts with the top row; pictures keep the bottom row first.
  for (png_uint_32 y = height; y-- > 0;)
    png_write_row(png, reinterpret_cast<png_const_bytep>(pixels + std::size_t{y} * width));
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

std::vector<std::uint8_t> Encode(int width, int height, std::span<const Color32> pixels) {
  if (width <= 0 || height <= 0 ||
      pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
    log::Error("png: cannot encode a picture of " + std::to_string(width) + " x " +
               std::to_string(height) + " with " + std::to_string(pixels.size()) + " pixels");
    return {};
  }
  std::vector<std::uint8_t> out;
  // Screen pictures usually pack to well under a quarter of their raw size.
  out.reserve(pixels.size_bytes() / 4 + 1024);
  Sink sink{&out, {}};
  if (!WriteRows(&sink, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height),
                 pixels.data())) {
    log::Error(std::string("png: cannot encode: ") + (sink.why[0] ? sink.why : "unknown error"));
    return {};
  }
  out.shrink_to_fit();
  return out;
}

}  // namespace engine::png
