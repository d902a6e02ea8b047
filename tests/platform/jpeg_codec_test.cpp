#include "platform/jpeg_codec.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/log.h"
#include "support/jpeg_writer.h"

using namespace engine;
using testing_support::EncodeJpeg;

namespace {

// A 16 x 16 picture: a red upper half over a blue lower half (bottom row first).
std::vector<Color32> Halves() {
  std::vector<Color32> p(16 * 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      p[y * 16 + x] = y < 8 ? Color32{0, 0, 255, 255} : Color32{255, 0, 0, 255};
  return p;
}

bool Near(Color32 a, Color32 b) {
  // JPEG is lossy; solid blocks come back within a few steps.
  return std::abs(a.r - b.r) <= 8 && std::abs(a.g - b.g) <= 8 && std::abs(a.b - b.b) <= 8 &&
         a.a == b.a;
}

TEST(JpegCodec, DecodesColourAndGreyBottomRowFirst) {
  auto colour = jpeg::Decode(EncodeJpeg(16, 16, Halves()));
  ASSERT_TRUE(colour);
  EXPECT_EQ(colour->width, 16);
  EXPECT_EQ(colour->height, 16);
  ASSERT_EQ(colour->pixels.size(), 256u);
  EXPECT_TRUE(Near(colour->pixels[0], {0, 0, 255, 255}));            // bottom left: blue
  EXPECT_TRUE(Near(colour->pixels[15 * 16 + 3], {255, 0, 0, 255}));  // top row: red

  std::vector<Color32> grey(8 * 8, Color32{200, 0, 0, 255});
  auto g = jpeg::Decode(EncodeJpeg(8, 8, grey, true));
  ASSERT_TRUE(g);
  EXPECT_TRUE(Near(g->pixels[10], {200, 200, 200, 255}));
}

TEST(JpegCodec, RefusesBadStreamsWithALine) {
  std::vector<std::uint8_t> good = EncodeJpeg(16, 16, Halves());
  std::vector<std::uint8_t> truncated(good.begin(), good.end() - 8);
  // A header that asks for more than the size limit; the decoder must stop before the pixels.
  std::vector<Color32> wide(static_cast<std::size_t>(jpeg::kMaxSide + 8), Color32{9, 9, 9, 255});
  std::vector<std::uint8_t> tooWide = EncodeJpeg(jpeg::kMaxSide + 8, 1, wide);
  struct Case {
    std::string name;
    std::vector<std::uint8_t> bytes;
    std::string line;
  };
  const std::vector<Case> cases = {
      {"empty", {}, "jpeg: cannot decode: no data"},
      {"not a jpeg", {'h', 'e', 'l', 'l', 'o'}, "jpeg: cannot decode: Not a JPEG file"},
      {"truncated", truncated, "jpeg: cannot decode: the data ends before the picture does"},
      {"too wide", tooWide, "is empty or larger than 8192 per side"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    EXPECT_FALSE(jpeg::Decode(c.bytes));
    EXPECT_TRUE(log.Contains(LogLevel::Error, c.line)) << testing::PrintToString(log.texts());
  }
}

}  // namespace
