/*
 * Checks pictures held in memory, their PNG form, the sprites cut from them and the shared picture
 * cache. Most tests start from a gradient whose colours tell each pixel's place, so a shifted,
 * flipped or clipped result shows up as a wrong colour. PNG data is made by the texture itself or
 * straight through libpng, then cut, damaged or given a forged header to see that loading fails
 * without touching the target. Textures keep the bottom row first and PNG files the top row, so
 * row order is checked against libpng as well. The cache tests load from a temporary assets
 * folder.
 */
#include "platform/texture.h"

#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <cstring>

#include "platform/files.h"
#include "platform/folders.h"
#include "platform/log.h"
#include "platform/png_codec.h"
#include "support/temp_dir.h"

using namespace engine;

namespace {

// Takes ints so that computed values need no cast at the call. Each is cut to a byte, so callers
// keep their values within 0 to 255.
Color32 C(int r, int g, int b, int a = 255) {
  return {static_cast<unsigned char>(r), static_cast<unsigned char>(g),
          static_cast<unsigned char>(b), static_cast<unsigned char>(a)};
}

// Every pixel different: red = x, green = y.
std::shared_ptr<Texture> Gradient(int w, int h) {
  // Positions stay distinct only up to 256 pixels a side, because x and y are each stored in one
  // byte.
  auto t = Texture::Create(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      t->SetPixel32(x, y, C(x, y, 7, 200));
  return t;
}

TEST(Texture, PixelsUseClampAddressingAndEightBitChannels) {
  auto t = Gradient(4, 3);
  EXPECT_EQ(t->width(), 4);
  EXPECT_EQ(t->height(), 3);
  // A read outside the picture returns the nearest edge pixel. The extreme integers show that the
  // clamping does not overflow.
  struct Case {
    int x, y;
    Color32 want;
  } reads[] = {{0, 0, C(0, 0, 7, 200)},   {3, 2, C(3, 2, 7, 200)},
               {-5, 1, C(0, 1, 7, 200)},  {9, 1, C(3, 1, 7, 200)},
               {2, -1, C(2, 0, 7, 200)},  {2, 99, C(2, 2, 7, 200)},
               {-1, -1, C(0, 0, 7, 200)}, {INT32_MAX, INT32_MIN, C(3, 0, 7, 200)}};
  for (const auto& c : reads) {
    EXPECT_EQ(t->GetPixel32(c.x, c.y), c.want) << c.x << "," << c.y;
    EXPECT_EQ(t->GetPixel(c.x, c.y), c.want.ToColor()) << c.x << "," << c.y;
  }
  // Writes outside the picture change nothing.
  auto before = t->GetPixels32();
  // One position just outside each of the four sides.
  for (auto [x, y] : {std::pair{-1, 0}, {4, 0}, {0, 3}, {0, -1}})
    t->SetPixel(x, y, Color::Red());
  EXPECT_EQ(t->GetPixels32(), before);

  // Floats are stored in 8 bits: the painting masks rely on 1/255 reading back as itself.
  t->SetPixel(1, 1, Color(1, 1, 1, 1.0f / 255));
  EXPECT_EQ(t->GetPixel(1, 1).a, 1.0f / 255);
  // Channels are held to 0 to 1 and then rounded: 2 gives 255, -1 gives 0, 0.5 * 255 = 127.5 gives
  // 128, and 0.025 * 255 = 6.375 gives 6.
  t->SetPixel(1, 1, Color(2, -1, 0.5f, 0.025f));
  EXPECT_EQ(t->GetPixel32(1, 1), C(255, 0, 128, 6));

  // A new picture is transparent black; an empty one reads transparent black.
  EXPECT_EQ(Texture(2, 2).GetPixel32(1, 1), Color32{});
  // With no pixels there is no edge to clamp to, so reads need an answer of their own.
  Texture empty(0, 0);
  EXPECT_EQ(empty.GetPixel(0, 0), Color::Clear());
  EXPECT_EQ(empty.GetPixelBilinear(0.5f, 0.5f), Color::Clear());
}

TEST(Texture, WholeAndBlockReadsAndWrites) {
  auto t = Gradient(4, 3);
  auto all = t->GetPixels();
  ASSERT_EQ(all.size(), 12u);
  EXPECT_EQ(all[0], C(0, 0, 7, 200).ToColor());  // bottom row first
  // Index 5 is y * width + x = 1 * 4 + 1.
  EXPECT_EQ(all[5], C(1, 1, 7, 200).ToColor());
  auto block = t->GetPixels(1, 1, 2, 2);
  ASSERT_EQ(block.size(), 4u);
  EXPECT_EQ(block[0], C(1, 1, 7, 200).ToColor());
  // A block is also listed row by row from the bottom: (1,1), (2,1), (1,2), (2,2).
  EXPECT_EQ(block[3], C(2, 2, 7, 200).ToColor());

  std::vector<Color> red(4, Color::Red());
  // Covers columns 2 and 3 of rows 1 and 2, so (1, 2) just to the left must keep its colour.
  EXPECT_TRUE(t->SetPixels(2, 1, 2, 2, red));
  EXPECT_EQ(t->GetPixel32(3, 2), C(255, 0, 0));
  EXPECT_EQ(t->GetPixel32(1, 2), C(1, 2, 7, 200));

  std::vector<Color32> blue(12, C(0, 0, 255));
  EXPECT_TRUE(t->SetPixels32(blue));
  EXPECT_EQ(t->GetPixels32(), blue);

  LogCapture log;
  auto snapshot = t->GetPixels32();
  EXPECT_TRUE(t->GetPixels(3, 0, 2, 1).empty());  // runs off the right edge
  EXPECT_TRUE(t->GetPixels(-1, 0, 1, 1).empty());
  EXPECT_FALSE(t->SetPixels(0, 2, 1, 2, red));                    // runs off the top
  EXPECT_FALSE(t->SetPixels(0, 0, 2, 2, std::vector<Color>(3)));  // wrong count
  EXPECT_FALSE(t->SetPixels(std::vector<Color>(11)));
  // One line for each of the five refused calls. The snapshot shows that a refused write does not
  // store part of its pixels.
  EXPECT_EQ(log.Count("texture:"), 5);
  EXPECT_EQ(t->GetPixels32(), snapshot);
}

TEST(Texture, BilinearSamplingBlendsNeighbours) {
  Texture t(2, 2);
  t.SetPixel(0, 0, Color::Black());
  t.SetPixel(1, 0, Color::White());
  t.SetPixel(0, 1, Color::White());
  t.SetPixel(1, 1, Color::White());
  // In a picture two pixels wide the pixel centres lie at 0.25 and 0.75, and blending happens
  // between them. At (0.5, 0.5) all four weigh the same, three of them white, hence 0.75.
  // Coordinates beyond the outer centres take the edge pixel, even at 1e30.
  struct Case {
    float u, v, r;
  } cases[] = {
      {0.25f, 0.25f, 0.0f},                       // centre of the black pixel
      {0.75f, 0.25f, 1.0f}, {0.5f, 0.25f, 0.5f},  // halfway between black and white
      {0.5f, 0.5f, 0.75f},                        // one black of four
      {0.0f, 0.0f, 0.0f},                         // clamped at the corner
      {-3.0f, -3.0f, 0.0f}, {1.0f, 1.0f, 1.0f},  {1e30f, -1e30f, 1.0f},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(t.GetPixelBilinear(c.u, c.v).r, c.r, 1e-6) << c.u << "," << c.v;
  }
}

TEST(Texture, ApplyIsCounted) {
  // Only Apply raises the count, once per call even when nothing has changed; writing a pixel does
  // not.
  Texture t(1, 1);
  EXPECT_EQ(t.uploadCount(), 0);
  t.SetPixel(0, 0, Color::Red());
  t.Apply();
  t.Apply();
  EXPECT_EQ(t.uploadCount(), 2);
  // Changing the size drops the old pixels: the red one must be gone.
  t.Reinitialize(3, 2, TextureFormat::ARGB32);
  EXPECT_EQ(t.width(), 3);
  EXPECT_EQ(t.format(), TextureFormat::ARGB32);
  EXPECT_EQ(t.GetPixel32(0, 0), Color32{});
}

TEST(Texture, PngRoundTripKeepsEveryPixelAndTheRowOrder) {
  auto t = Texture::Create(37, 19, TextureFormat::ARGB32);
  // Where x + y is a multiple of 3 the alpha is 0 while the colour is not, so the colours of fully
  // transparent pixels have to survive too. The largest products, 36 * 7 and 18 * 13, still fit in
  // a byte.
  for (int y = 0; y < 19; ++y)
    for (int x = 0; x < 37; ++x)
      t->SetPixel32(x, y, C(x * 7, y * 13, (x * y) % 256, (x + y) % 3 ? 255 : 0));
  auto bytes = t->EncodeToPng();
  ASSERT_GT(bytes.size(), 8u);
  EXPECT_EQ(std::memcmp(bytes.data(), "\x89PNG", 4), 0);

  Texture back(1, 1);
  ASSERT_TRUE(back.LoadPng(bytes));
  EXPECT_EQ(back.width(), 37);
  EXPECT_EQ(back.height(), 19);
  EXPECT_EQ(back.GetPixels32(), t->GetPixels32());

  // In the file the top row comes first, as in every PNG.
  png_image img;
  // libpng's simplified API needs the structure zeroed and its version set before the first call.
  std::memset(&img, 0, sizeof img);
  img.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_memory(&img, bytes.data(), bytes.size()));
  img.format = PNG_FORMAT_RGBA;
  std::vector<Color32> topDown(37 * 19);
  ASSERT_TRUE(png_image_finish_read(&img, nullptr, topDown.data(), 0, nullptr));
  EXPECT_EQ(topDown[0], t->GetPixel32(0, 18));
  // The last of the 19 rows in the file is the texture's row 0, so index 37 * 18 + 5 is pixel (5,
  // 0).
  EXPECT_EQ(topDown[37 * 18 + 5], t->GetPixel32(5, 0));
}

// Encodes pixels in the given libpng format, with the top row first and no padding between rows.
// An empty result means failure, so callers check for it before using the bytes.
std::vector<std::uint8_t> WritePng(png_uint_32 w, png_uint_32 h, png_uint_32 format,
                                   const void* pixels) {
  png_image img;
  std::memset(&img, 0, sizeof img);
  img.version = PNG_IMAGE_VERSION;
  img.width = w;
  img.height = h;
  img.format = format;
  // This is an upper bound for the buffer. A successful write stores the real length in size, and
  // the vector is then cut to it.
  png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(img);
  std::vector<std::uint8_t> out(size);
  if (!png_image_write_to_memory(&img, out.data(), &size, 0, pixels, 0, nullptr)) return {};
  out.resize(size);
  return out;
}

TEST(Texture, OtherPngKindsDecodeToRgba) {
  const std::uint8_t grey[] = {0, 128, 255, 64};  // 2 x 2, top row first
  auto bytes = WritePng(2, 2, PNG_FORMAT_GRAY, grey);
  ASSERT_FALSE(bytes.empty());
  Texture t(1, 1);
  ASSERT_TRUE(t.LoadPng(bytes));
  // The file's top row {0, 128} lands at y = 1 and {255, 64} at y = 0. Grey fills all three colour
  // channels, and the missing alpha reads as 255.
  EXPECT_EQ(t.GetPixel32(0, 1), C(0, 0, 0));
  EXPECT_EQ(t.GetPixel32(1, 1), C(128, 128, 128));
  EXPECT_EQ(t.GetPixel32(0, 0), C(255, 255, 255));
}

// Replaces the IHDR size of a PNG and fixes the chunk's CRC, so only the size is wrong.
std::vector<std::uint8_t> WithSize(std::vector<std::uint8_t> png, std::uint32_t w,
                                   std::uint32_t h) {
  // PNG stores numbers with the high byte first.
  auto put = [&](std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
      png[at + i] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
  };
  // The signature takes 8 bytes, and the chunk's length and type 4 each, so the width starts at 16
  // and the height at 20. The CRC at 29 covers the type and the 13 data bytes, 17 in all from
  // offset 12. It has to be computed last, after both sizes are in place.
  put(16, w);
  put(20, h);
  put(29, static_cast<std::uint32_t>(crc32(0, png.data() + 12, 17)));
  return png;
}

TEST(Texture, BadPngDataIsALoggedFailureAndChangesNothing) {
  auto good = Gradient(64, 64)->EncodeToPng();
  // Enough bytes for the cuts below to fall where their names say: 20 bytes end inside the header
  // chunk, half the file inside the data.
  ASSERT_GT(good.size(), 100u);
  auto flipped = good;
  // XOR with a value other than 0 is certain to change the byte.
  flipped[good.size() / 2] ^= 0x55;
  std::string text = "<html>404 not found</html>";
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
  } cases[] = {
      {"empty", {}},
      {"not a picture", {text.begin(), text.end()}},
      {"signature only", {good.begin(), good.begin() + 8}},
      {"cut in the header", {good.begin(), good.begin() + 20}},
      {"cut in half", {good.begin(), good.begin() + static_cast<long>(good.size() / 2)}},
      {"damaged data", flipped},
      {"forged huge size", WithSize(good, 100000, 100000)},
      {"forged zero width", WithSize(good, 0, 64)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new target for each case, so that one case cannot hide the effects of another.
    auto t = Gradient(3, 2);
    auto before = t->GetPixels32();
    LogCapture log;
    EXPECT_FALSE(t->LoadPng(c.bytes));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "png: cannot decode"));
    EXPECT_EQ(t->width(), 3);
    EXPECT_EQ(t->GetPixels32(), before);
  }
  LogCapture log;
  // A picture without pixels has no PNG form: the result is empty and the failure is logged.
  EXPECT_TRUE(Texture(0, 0).EncodeToPng().empty());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "png: cannot encode"));
}

TEST(Texture, ForgedSizesAreRefusedBeforeThePixelsAreAllocated) {
  // A 1 x 1 picture is well under a hundred bytes; its header is then made to claim more.
  auto tiny = Gradient(1, 1)->EncodeToPng();
  ASSERT_LT(tiny.size(), 100u);
  // Each row passes the checks before the one it aims at. 8192 x 8192 keeps to the side limit but
  // has 67108864 pixels, and 8193 is one too long. The last two keep to both limits but claim more
  // than the data can hold: deflate shrinks by about 1032 to 1 at best, so under 100 bytes unpack
  // to roughly 100000, while 8192 x 64 is already 524288 pixels.
  struct Case {
    std::uint32_t width, height;
    const char* line;
  } cases[] = {
      {8192, 8192, "has more than 16777216 pixels"},
      {8193, 1, "larger than 8192 per side"},
      {1, 100000, "larger than 8192 per side"},
      {2048, 2048, "cannot come from"},
      {8192, 64, "cannot come from"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    Texture t(1, 1);
    LogCapture log;
    EXPECT_FALSE(t.LoadPng(WithSize(tiny, c.width, c.height)));
    EXPECT_TRUE(log.Contains(LogLevel::Error, c.line)) << log.texts().front();
    EXPECT_EQ(t.width(), 1);
  }
  // A picture as compressible as they come still decodes at the size it claims.
  const int side = 2048;
  std::vector<std::uint8_t> grey(static_cast<std::size_t>(side) * side, 200);
  auto solid = WritePng(side, side, PNG_FORMAT_GRAY, grey.data());
  ASSERT_FALSE(solid.empty());
  Texture t(1, 1);
  // This guards the other side of that check: a real picture in one flat colour must not be taken
  // for a forged one.
  ASSERT_TRUE(t.LoadPng(solid)) << solid.size() << " bytes";
  EXPECT_EQ(t.width(), side);
  EXPECT_EQ(t.GetPixel32(side - 1, side - 1), C(200, 200, 200));
}

TEST(Texture, SpritesCutARectangleWithAPivot) {
  auto t = Gradient(200, 100);
  auto whole = Sprite::Create(t, Rect(0, 0, 200, 100), Vec2(0, 0));
  ASSERT_TRUE(whole);
  EXPECT_EQ(whole->texture(), t);
  EXPECT_EQ(whole->pivot(), Vec2(0, 0));
  EXPECT_EQ(whole->pixelsPerUnit(), 100.0f);
  // The size is in units: 200 x 100 pixels at the default 100 pixels per unit.
  EXPECT_EQ(whole->size(), Vec2(2, 1));
  auto part = Sprite::Create(t, Rect(50, 25, 100, 50));
  ASSERT_TRUE(part);
  EXPECT_EQ(part->pivot(), Vec2(0.5f, 0.5f));
  EXPECT_EQ(part->rect(), Rect(50, 25, 100, 50));

  // The rectangle must lie wholly inside the texture, and it is refused rather than trimmed: 95 +
  // 10 runs past the height of 100.
  struct Bad {
    const char* name;
    std::shared_ptr<Texture> texture;
    Rect rect;
  } bad[] = {{"no texture", nullptr, Rect(0, 0, 1, 1)},
             {"too wide", t, Rect(0, 0, 201, 100)},
             {"off the left", t, Rect(-1, 0, 10, 10)},
             {"off the top", t, Rect(0, 95, 10, 10)},
             {"negative size", t, Rect(10, 10, -5, 5)}};
  for (const auto& c : bad) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    EXPECT_EQ(Sprite::Create(c.texture, c.rect), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "sprite:"));
  }
}

TEST(Texture, CopyPixelsIsClippedToBothPictures) {
  // The source is 6 x 5 and the target 4 x 3. Clipping at the low side moves the other corner
  // along: in "source starts below zero", 2 columns and 1 row are skipped, so source (0, 0) lands
  // on (2, 1), and the target's height leaves 2 rows. In "negative target corner" the skipped part
  // moves the source start from (1, 1) to (3, 2).
  struct Case {
    const char* name;
    PixelRect src;
    int dstX, dstY;
    PixelRect written;
    int srcXOfWritten, srcYOfWritten;  // source pixel that lands on written.x, written.y
  } cases[] = {
      {"inside", {1, 1, 2, 2}, 0, 0, {0, 0, 2, 2}, 1, 1},
      {"whole source into a smaller target", {0, 0, 6, 5}, 0, 0, {0, 0, 4, 3}, 0, 0},
      {"source starts below zero", {-2, -1, 4, 4}, 0, 0, {2, 1, 2, 2}, 0, 0},
      {"target offset runs off", {0, 0, 3, 3}, 3, 2, {3, 2, 1, 1}, 0, 0},
      {"negative target corner", {1, 1, 3, 3}, -2, -1, {0, 0, 1, 2}, 3, 2},
      {"no overlap", {0, 0, 2, 2}, 10, 10, {10, 10, 0, 0}, 0, 0},
      {"empty source rect", {0, 0, 0, 3}, 0, 0, {0, 0, 0, 0}, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto src = Gradient(6, 5);
    Texture dst(4, 3);
    PixelRect w = CopyPixels(*src, c.src, dst, c.dstX, c.dstY);
    EXPECT_EQ(w.width, c.written.width);
    EXPECT_EQ(w.height, c.written.height);
    // For an empty result only the size is checked; its position is left open.
    if (w.width > 0) {
      EXPECT_EQ(w, c.written);
    }
    // Goes through the whole target, so a pixel written outside the reported rectangle fails as
    // well.
    for (int y = 0; y < dst.height(); ++y) {
      for (int x = 0; x < dst.width(); ++x) {
        bool in = x >= w.x && x < w.x + w.width && y >= w.y && y < w.y + w.height;
        Color32 want =
            in ? src->GetPixel32(c.srcXOfWritten + x - w.x, c.srcYOfWritten + y - w.y) : Color32{};
        EXPECT_EQ(dst.GetPixel32(x, y), want) << x << "," << y;
      }
    }
    // Copying does not upload; the caller still has to call Apply.
    EXPECT_EQ(dst.uploadCount(), 0);
  }
}

TEST(Texture, CopyPixelsWithinOnePictureReadsBeforeWriting) {
  auto t = Gradient(5, 1);
  auto original = t->GetPixels32();
  // Copying pixel by pixel from the left would read values it had just written and spread pixel 0
  // over the whole row.
  CopyPixels(*t, {0, 0, 4, 1}, *t, 1, 0);  // shift right by one, overlapping
  for (int x = 1; x < 5; ++x)
    EXPECT_EQ(t->GetPixel32(x, 0), original[x - 1]) << x;
  EXPECT_EQ(t->GetPixel32(0, 0), original[0]);
}

// The assets folder and the picture cache are shared by the whole process. The old folder is put
// back and the cache emptied after each test, so later tests do not see pictures from a deleted
// folder.
class PictureResources : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = folders::Assets();
    folders::SetAssets(dir_.path());
    resources::UnloadPictures();
  }
  void TearDown() override {
    resources::UnloadPictures();
    folders::SetAssets(saved_);
  }
  void Put(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    // A failed ASSERT in a helper leaves only the helper; the test itself runs on.
    ASSERT_TRUE(files::WriteBytes(dir_ / "resources" / (path + ".png"), bytes));
  }
  testing_support::TempDir dir_;
  std::filesystem::path saved_;
};

TEST_F(PictureResources, LoadedOnceAndShared) {
  Put("ui/星星", Gradient(8, 4)->EncodeToPng());
  auto t = resources::LoadTexture("ui/星星");
  ASSERT_TRUE(t);
  EXPECT_EQ(t->width(), 8);
  EXPECT_EQ(t->name, "星星");
  EXPECT_EQ(t->GetPixel32(7, 3), C(7, 3, 7, 200));
  EXPECT_EQ(resources::LoadTexture("ui/星星"), t);

  auto s = resources::LoadSprite("ui/星星");
  ASSERT_TRUE(s);
  EXPECT_EQ(s, resources::LoadSprite("ui/星星"));
  // The sprite uses the texture already in the cache instead of decoding the file a second time.
  // It covers the whole picture, with its pivot in the centre.
  EXPECT_EQ(s->texture(), t);
  EXPECT_EQ(s->name, "星星");
  EXPECT_EQ(s->rect(), Rect(0, 0, 8, 4));
  EXPECT_EQ(s->pivot(), Vec2(0.5f, 0.5f));

  // A file that changes on disk is only read again after unloading.
  Put("ui/星星", Gradient(2, 2)->EncodeToPng());
  EXPECT_EQ(resources::LoadTexture("ui/星星")->width(), 8);
  resources::UnloadPictures();
  auto again = resources::LoadTexture("ui/星星");
  ASSERT_TRUE(again);
  EXPECT_NE(again, t);
  EXPECT_EQ(again->width(), 2);
  EXPECT_EQ(t->width(), 8);  // holders keep theirs
}

TEST_F(PictureResources, MissingBadAndHostilePathsGiveNone) {
  using namespace std::string_literals;
  Put("broken", {1, 2, 3});
  Put("ui/ok", Gradient(1, 1)->EncodeToPng());
  // A valid picture just outside the resources folder: loading it would succeed if the path were
  // not refused, so a null result cannot come from a missing file.
  ASSERT_TRUE(files::WriteBytes(dir_ / "outside.png", Gradient(1, 1)->EncodeToPng()));
  // The paths with a zero byte need the s suffix to keep their full length. Cut at that byte they
  // would read "ui/ok", which exists and would load.
  struct Case {
    std::string path;
    const char* line;
  } cases[] = {{"nope", "no picture \"nope\""}, {"broken", "not a readable PNG"},
               {"../outside", "refused path"},  {"", "refused path"},
               {"ui/ok\0"s, "refused path"},    {"ui/ok\0/../../outside"s, "refused path"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    LogCapture log;
    EXPECT_EQ(resources::LoadTexture(c.path), nullptr);
    EXPECT_EQ(resources::LoadSprite(c.path), nullptr);
    EXPECT_TRUE(log.Contains(c.line));
  }
}

}  // namespace
