// JPEG decoding into 8-bit RGBA pictures with rows bottom-up (row 0 is the bottom row), as
// textures store them. A bad, truncated or oversized stream is a logged failure.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "platform/png_codec.h"

namespace engine::jpeg {

// The largest width or height accepted, so that a forged header cannot ask for gigabytes.
inline constexpr int kMaxSide = 8192;

using Image = png::Image;

// The size from the header alone (the markers up to the first scan), no pixel decoded; nullopt
// (logged) when the bytes do not begin with a readable header.
std::optional<png::Dimensions> ReadSize(std::span<const std::uint8_t> bytes);

// Colour and grey JPEGs (baseline or progressive) become opaque RGBA.
std::optional<Image> Decode(std::span<const std::uint8_t> bytes);

}  // namespace engine::jpeg
