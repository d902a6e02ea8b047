/*
 * Saves an image's texture as a PNG in the persistent folder and loads it back, checking size,
 * pixels and refusals. Painted supplies a source image with automatic loading off; SaveTexture
 * writes it under picName, and LoadTexture or a component with autoLoad left on reads it again.
 * The static copy function is tested separately on sources larger and smaller than the
 * destination.
 */
#include "data/texture_sl.h"

#include <fstream>

#include "data/data_fixture.h"
#include "interaction/image_change.h"
#include "platform/files.h"
#include "platform/folders.h"

using namespace game;

namespace {

class Texture2DSLTest : public data_tests::DataTest {
 protected:
  // A picture whose every pixel differs, on an image of the given rectangle size.
  engine::Ref<Texture2DSL> Painted(const char* name, int w, int h, engine::Vec2 rect) {
    auto canvas = MakeCanvas(std::string("Canvas_") + name);
    auto image = MakeImage(name, canvas->transform(), {}, rect);
    auto tex = engine::Texture::Create(w, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        tex->SetPixel32(
            x, y,
            {static_cast<std::uint8_t>(x * 7), static_cast<std::uint8_t>(y * 5),
             static_cast<std::uint8_t>(x + y), static_cast<std::uint8_t>(200 + x % 50)});
    image->set_sprite(engine::Sprite::Create(tex, engine::Rect(0, 0, w, h)));
    auto sl = image->gameObject().AddComponent<Texture2DSL>();
    // Otherwise the component could read a file on its first frame and replace the painted sprite.
    sl->autoLoad = false;
    return sl;
  }
  std::filesystem::path File(const std::string& name) {
    return engine::folders::Persistent() / (name + ".png");
  }
};

TEST_F(Texture2DSLTest, ASavedPictureLoadsBackPixelForPixel) {
  // The rectangle rounds to the texture's own size: 100.4 to 100 and 50.6 to 51.
  auto painted = Painted("paint", 100, 51, {100.4f, 50.6f});
  painted->SaveTexture();
  // The default name, and the size of the rectangle taken to the nearest integers.
  ASSERT_TRUE(engine::files::IsFile(File("Test")));
  EXPECT_EQ(painted->width, 100);
  EXPECT_EQ(painted->height, 51);
  EXPECT_TRUE(log_.Contains((engine::folders::Persistent() / "Test").string()));

  auto canvas = MakeCanvas("Other");
  auto image = MakeImage("copy", canvas->transform());
  auto loader = image->gameObject().AddComponent<Texture2DSL>();
  Step();  // autoLoad reads the file before the first frame
  ASSERT_TRUE(image->sprite());
  const auto& got = *image->sprite()->texture();
  const auto& want = *painted->image->sprite()->texture();
  ASSERT_EQ(got.width(), 100);
  ASSERT_EQ(got.height(), 51);
  // Compares the full pixel arrays, which also catches a picture flipped or shifted on its way
  // through the file.
  EXPECT_EQ(got.GetPixels32(), want.GetPixels32());
  EXPECT_EQ(image->sprite()->pivot(), (engine::Vec2{0, 0}));
  EXPECT_EQ(loader->width, 100);
  EXPECT_EQ(loader->height, 51);
}

TEST_F(Texture2DSLTest, APaintingCanvasOnTheObjectGivesTheSizeOfTheFirstSave) {
  // The 40 by 40 rectangle disagrees with the texture on purpose, so a result of 12 by 9 can come
  // only from the ImageChange fields.
  auto painted = Painted("canvas", 12, 9, {40, 40});
  auto canvas = painted->gameObject().AddComponent<ImageChange>();
  canvas->width = 12;
  canvas->height = 9;
  painted->picName = "sized";
  painted->SaveTexture();
  EXPECT_EQ(painted->width, 12);
  EXPECT_EQ(painted->height, 9);
  auto loaded = painted->LoadTexture(std::string("sized"));
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->width(), 12);
  EXPECT_EQ(loaded->height(), 9);
}

TEST_F(Texture2DSLTest, ASmallerDestinationTakesOnlyTheOverlappingPart) {
  auto painted = Painted("big", 8, 6, {8, 6});
  const auto& src = *painted->GetComponent<engine::Image>()->sprite()->texture();
  // The copy starts at (0, 0) and does not scale: a 5 by 4 destination gets columns 0 to 4 and
  // rows 0 to 3.
  auto small = Texture2DSL::TextureToTexture2D(src, 5, 4);
  ASSERT_EQ(small->width(), 5);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 5; ++x)
      ASSERT_EQ(small->GetPixel32(x, y), src.GetPixel32(x, y)) << x << "," << y;
  auto large = Texture2DSL::TextureToTexture2D(src, 10, 10);
  // (7, 5) is the last pixel of the 8 by 6 source. Beyond it the larger destination stays fully
  // transparent.
  EXPECT_EQ(large->GetPixel32(7, 5), src.GetPixel32(7, 5));
  EXPECT_EQ(large->GetPixel32(9, 9), (engine::Color32{0, 0, 0, 0}));
}

TEST_F(Texture2DSLTest, UnsafeNamesAndBrokenFilesChangeNothing) {
  auto painted = Painted("p", 4, 4, {4, 4});
  // Covers parent steps, both kinds of slash, a control character and the empty name. The log is
  // cleared per name so that an earlier refusal cannot satisfy the check.
  for (const char* bad : {"../up", "a/b", "a\\b", "..", "tab\tname", ""}) {
    log_.Clear();
    painted->picName = bad;
    painted->SaveTexture();
    EXPECT_TRUE(log_.Contains("is refused")) << bad;
    EXPECT_FALSE(painted->LoadTexture()) << bad;
  }
  EXPECT_FALSE(engine::files::IsFile(engine::folders::Persistent().parent_path() / "up.png"));

  // A file that does not decode and a file that does not exist both leave the current sprite in
  // place.
  const auto before = painted->GetComponent<engine::Image>()->sprite();
  std::ofstream(File("broken")) << "not a picture";
  painted->picName = "broken";
  EXPECT_FALSE(painted->LoadTexture());
  EXPECT_EQ(painted->image->sprite(), before);
  painted->picName = "never_saved";
  EXPECT_FALSE(painted->LoadTexture());
  EXPECT_EQ(painted->image->sprite(), before);
}

}  // namespace
