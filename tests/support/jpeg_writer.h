// JPEG streams for decoder and download tests; the game itself never writes JPEG.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/math.h"

namespace testing_support {

// `pixels` holds width * height pixels, bottom row first (alpha is dropped). With `grey`, a
// one-channel JPEG of the pixels' red channel.
std::vector<std::uint8_t> EncodeJpeg(int width, int height, std::span<const engine::Color32> pixels,
                                     bool grey = false);

}  // namespace testing_support
