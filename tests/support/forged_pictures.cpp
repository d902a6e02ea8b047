/*
 * Encodes a real 4 x 4 picture and overwrites the size fields in its header, leaving the
 * compressed data as it was. The PNG path works at fixed offsets and recomputes the header
 * checksum; the JPEG path has to search for its frame header, and JPEG has no checksum to mend.
 */
#include "support/forged_pictures.h"

#include <stdexcept>
#include <vector>

#include "platform/png_codec.h"
#include "support/jpeg_writer.h"

namespace testing_support {
namespace {

std::uint32_t Crc32(const std::string& bytes, std::size_t from, std::size_t count) {
  std::uint32_t crc = 0xffffffffu;
  for (std::size_t i = from; i < from + count; ++i) {
    crc ^= static_cast<std::uint8_t>(bytes[i]);
    // The term 0 - (crc & 1) is all ones when the low bit is set and zero otherwise, so the
    // polynomial is applied without a branch.
    for (int bit = 0; bit < 8; ++bit)
      crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// Writes the highest byte first: 0x0102 with a count of 2 becomes 01 02.
void PutBigEndian(std::string& bytes, std::size_t at, std::uint32_t value, int count) {
  for (int i = 0; i < count; ++i)
    bytes[at + i] = static_cast<char>((value >> (8 * (count - 1 - i))) & 0xff);
}

std::vector<engine::Color32> Pixels() {
  return std::vector<engine::Color32>(4 * 4, engine::Color32{200, 40, 40, 255});
}

}  // namespace

std::string PngClaimingSize(std::uint32_t width, std::uint32_t height) {
  std::vector<std::uint8_t> png = engine::png::Encode(4, 4, Pixels());
  std::string bytes(png.begin(), png.end());
  // Signature (8), IHDR length (4) and type (4), then width and height; the checksum covers
  // the type and the 13 bytes of data.
  PutBigEndian(bytes, 16, width, 4);
  PutBigEndian(bytes, 20, height, 4);
  // The 17 bytes from offset 12 are the type (4) and data (13), so the checksum sits at 12 + 17 =
  // 29.
  PutBigEndian(bytes, 29, Crc32(bytes, 12, 17), 4);
  return bytes;
}

std::string JpegClaimingSize(std::uint16_t width, std::uint16_t height) {
  std::vector<std::uint8_t> jpeg = EncodeJpeg(4, 4, Pixels());
  std::string bytes(jpeg.begin(), jpeg.end());
  // The frame header: marker, length (2), precision (1), height (2), width (2).
  for (std::size_t i = 2; i + 8 < bytes.size(); ++i) {
    auto b = static_cast<std::uint8_t>(bytes[i + 1]);
    if (static_cast<std::uint8_t>(bytes[i]) == 0xff && (b == 0xc0 || b == 0xc2)) {
      // Height comes before width here, the reverse of the PNG header.
      PutBigEndian(bytes, i + 5, height, 2);
      PutBigEndian(bytes, i + 7, width, 2);
      return bytes;
    }
  }
  throw std::runtime_error("the test JPEG has no frame header");
}

}  // namespace testing_support
