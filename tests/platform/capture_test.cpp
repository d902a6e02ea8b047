/*
 * Checks the screenshot tool and the direct screen capture against known pixels. The fixture draws
 * a plain scene on a small 40 x 30 screen, so single pixels tell which objects were visible when a
 * picture was taken. One test follows the tool through its notifications, with listeners that
 * alter the scene and the results, and then exports the pictures. The other writes PNG files and
 * compares them with a fresh composition of the same scene.
 */
#include "platform/capture.h"

#include <gmock/gmock.h>

#include "platform/compositor.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "platform/png_codec.h"
#include "platform/texture.h"
#include "support/ui_fixture.h"

using namespace engine;
using testing_support::UITest;

namespace {

constexpr Color32 kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kBlack{0, 0, 0, 255};

// A red background over the whole screen and a blue 4 x 4 square in the upper-right corner,
// whatever the screen's size.
class CaptureTest : public UITest {
 protected:
  CaptureTest() {
    Screen::SetResolution(40, 30);
    auto canvas = MakeCanvas("Canvas");
    auto bg = MakeImage("Background", canvas->transform());
    bg->rectTransform().StretchToParent();
    bg->set_color(Color(1, 0, 0));
    // Anchored to the upper-right corner with its centre 2 units inside, so it covers x 36 to 39
    // and y 26 to 29 on the 40 x 30 screen, and the same corner pixels on any other size.
    corner_ = MakeImage("Corner", canvas->transform(), {-2, -2}, {4, 4});
    corner_->rectTransform().set_anchorMin({1, 1});
    corner_->rectTransform().set_anchorMax({1, 1});
    corner_->set_color(Color(0, 0, 1));
  }

  // Gives no value both when the file cannot be read and when its bytes do not decode, so callers
  // check the result before they look at pixels.
  static std::optional<png::Image> ReadPng(const std::filesystem::path& file) {
    auto bytes = files::ReadBytes(file);
    return bytes ? png::Decode(*bytes) : std::nullopt;
  }

  Ref<Image> corner_;
};

TEST_F(CaptureTest, ToolRendersEachResolutionBetweenItsNotificationsThenEnds) {
  auto manager = GameObject::Create("Screenshots")->AddComponent<ScreenshotManager>();
  // The middle entry is inactive and must be passed over completely. The last has an empty name,
  // which lets a listener recognise it and makes the export use "12x24" in the file name.
  manager->config.resolutions = {{true, 16, 12, "small", nullptr},
                                 {false, 50, 50, "off", nullptr},
                                 {true, 12, 24, "", nullptr}};
  std::vector<std::string> calls;
  auto& before = ScreenshotManager::onResolutionUpdateStart();
  auto& after = ScreenshotManager::onResolutionUpdateEnd();
  // Like a cropper: the corner is hidden while the first resolution renders, and the second
  // one's picture is replaced by a listener.
  before.AddListener([&](ScreenshotResolution& r) {
    // Records the screen size next to the requested one: the screen must already have the new
    // resolution when this notification comes, so that listeners can arrange the scene for it.
    calls.push_back("before " + std::to_string(r.width) + "x" + std::to_string(r.height) + " on " +
                    std::to_string(Screen::width()) + "x" + std::to_string(Screen::height()));
    if (r.name == "small") corner_->gameObject().SetActive(false);
  });
  after.AddListener([&](ScreenshotResolution& r) {
    calls.push_back("after " + std::to_string(r.width) + "x" + std::to_string(r.height) + " on " +
                    std::to_string(Screen::width()) + "x" + std::to_string(Screen::height()));
    // Brings the corner back after the first picture, so the second one is rendered with it.
    corner_->gameObject().SetActive(true);
    if (r.name.empty()) r.texture = Texture::Create(2, 2);
  });
  manager->onCaptureEnd.AddListener([&] { calls.push_back("end"); });

  manager->Capture();
  EXPECT_THAT(calls, testing::ElementsAre("before 16x12 on 16x12", "after 16x12 on 16x12",
                                          "before 12x24 on 12x24", "after 12x24 on 12x24", "end"));
  // The tool gives the screen its old size back once the capture ends.
  EXPECT_EQ(Screen::width(), 40);
  EXPECT_EQ(Screen::height(), 30);

  ScreenshotResolution* first = manager->config.GetFirstActiveResolution();
  ASSERT_TRUE(first && first->texture);
  EXPECT_EQ(first->name, "small");
  EXPECT_EQ(first->texture->width(), 16);
  // The last pixel of the 16 x 12 picture, which would be blue had the corner been visible.
  EXPECT_EQ(first->texture->GetPixel32(15, 11), kRed);  // the corner was hidden
  EXPECT_FALSE(manager->config.resolutions[1].texture);
  // The listener's 2 x 2 texture has taken the place of the rendering in the configuration, while
  // the taker below still holds the 12 x 24 original.
  EXPECT_EQ(manager->config.resolutions[2].texture->width(), 2);
  // The taker holds its last rendering: the second resolution, with the corner shown.
  ASSERT_TRUE(manager->taker && manager->taker->texture);
  EXPECT_EQ(manager->taker->texture->width(), 12);
  EXPECT_EQ(manager->taker->texture->GetPixel32(11, 23), kBlue);
  EXPECT_EQ(manager->taker->texture->GetPixel32(0, 0), kRed);

  // Export writes every active picture and never replaces an earlier export.
  manager->config.exportFolder = "Photos";
  auto files = manager->config.ExportToFiles();
  // Nothing has changed since the first export, so only the number at the end of the names tells
  // the files apart: _1 is taken, and the second call goes on with _2.
  auto again = manager->config.ExportToFiles();
  auto folder = folders::Persistent() / "Photos";
  EXPECT_THAT(files, testing::ElementsAre(folder / "Screenshot_small_1.png",
                                          folder / "Screenshot_12x24_1.png"));
  EXPECT_THAT(again, testing::ElementsAre(folder / "Screenshot_small_2.png",
                                          folder / "Screenshot_12x24_2.png"));
  auto back = ReadPng(files[0]);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->pixels, first->texture->GetPixels32());

  // A folder that leads out of the persistent folder gives an empty list and an error.
  manager->config.exportFolder = "../outside";
  EXPECT_THAT(manager->config.ExportToFiles(), testing::IsEmpty());
  EXPECT_TRUE(log_.Contains(LogLevel::Error, "the export folder \"../outside\" is refused"));
}

TEST_F(CaptureTest, ScreenCaptureWritesTheComposedScreenAsAPngThatReadsBackPixelForPixel) {
  // A picture of every alpha and colour step, so that the encoder's filter meets real variety.
  auto noise = Texture::Create(40, 30);
  // A fixed seed makes the noise the same on each run. The unsigned arithmetic wraps at 32 bits,
  // which is well defined, and the four bytes of each value become one pixel's channels.
  std::uint32_t seed = 7;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) {
      seed = seed * 1664525u + 1013904223u;
      noise->SetPixel32(
          x, y,
          {static_cast<unsigned char>(seed >> 24), static_cast<unsigned char>(seed >> 16),
           static_cast<unsigned char>(seed >> 8), static_cast<unsigned char>(seed)});
    }
  // Centred 5 left of the middle and 20 units wide and high, it covers 5 to 24 in both directions.
  // Pixel (20, 15) therefore shows noise, while the blue corner stays uncovered.
  auto img = MakeImage("Noise", Find("Canvas")->transform(), {-5, 0}, {20, 20});
  img->set_sprite(Sprite::Create(noise, Rect(0, 0, 40, 30)));

  ASSERT_TRUE(ScreenCapture::CaptureScreenshot("Photo.png"));
  auto back = ReadPng(folders::Persistent() / "Photo.png");
  ASSERT_TRUE(back);
  // The scene has not changed since the capture, so composing it again must give the very pixels
  // that the file holds.
  Frame now = Compositor::Current().Compose();
  EXPECT_EQ(back->width, 40);
  EXPECT_EQ(back->height, 30);
  EXPECT_EQ(back->pixels, now.pixels);
  EXPECT_EQ(now.At(39, 29), kBlue);
  EXPECT_NE(now.At(20, 15), kRed);

  // The raw picture with its alpha survives too.
  auto bytes = noise->EncodeToPng();
  auto raw = png::Decode(bytes);
  ASSERT_TRUE(raw);
  EXPECT_EQ(raw->pixels, noise->GetPixels32());

  // A name with folder parts stays a file of the persistent folder.
  ASSERT_TRUE(ScreenCapture::CaptureScreenshot("../Photo.png"));
  EXPECT_TRUE(files::IsFile(files::Join(folders::Persistent(), "../Photo.png")));
  EXPECT_FALSE(files::IsFile(folders::Persistent().parent_path() / "Photo.png"));
  EXPECT_NE(now.At(0, 0), kBlack);
}

}  // namespace
