// Pictures whose header claims a size their data does not hold: a small real PNG or JPEG with
// its width and height rewritten (the PNG header's checksum mended). A reader that goes by the
// header sees the claimed size; a decoder fails on the data.
#pragma once

#include <cstdint>
#include <string>

namespace testing_support {

std::string PngClaimingSize(std::uint32_t width, std::uint32_t height);
std::string JpegClaimingSize(std::uint16_t width, std::uint16_t height);

}  // namespace testing_support
