// PNG encoding and decoding of 8-bit RGBA pictures. Rows are kept bottom-up (row 0 is the bottom
// row), as textures store them. A bad, truncated or oversized stream is a logged failure.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/math.h"

namespace engine::png {

// The largest width or height, and the most pixels (64 MB of RGBA), accepted from a header, so that
// a forged header cannot ask for hundreds of megabytes. A header is also refused when its size
// could not be unpacked from a file of its length.
inline constexpr int kMaxSide = 8192;
inline constexpr std::uint64_t kMaxPixels = 4096 * 4096;

struct Image {
  int width = 0, height = 0;
  std::vector<Color32> pixels;  // width * height, bottom row first
};

// A picture's width and height as its header gives them.
struct Dimensions {
  std::uint32_t width = 0, height = 0;
};

// The size from the header alone, no pixel decoded; nullopt (logged) when the bytes do not begin
// with a readable header.
std::optional<Dimensions> ReadSize(std::span<const std::uint8_t> bytes);

// Any PNG (grey, palette, 16-bit, with or without alpha) becomes 8-bit RGBA.
std::optional<Image> Decode(std::span<const std::uint8_t> bytes);

// `pixels` holds width * height pixels, bottom row first. Empty result on failure.
std::vector<std::uint8_t> Encode(int width, int height, std::span<const Color32> pixels);

}  // namespace engine::png
