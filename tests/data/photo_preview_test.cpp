/*
 * Follows a photo from capture to sharing. The first test feeds the cutter a tiny picture and
 * compares each crop with a plain pixel loop. The flow tests wire a screenshot tool, photo mode, a
 * preview dialog and a cutter together: a capture renders each resolution, the cutter swaps in the
 * cropped texture, and the dialog shows the first one to be saved or discarded. Time matters in
 * them, since captures too close together are ignored and sharing waits for the end of the frame.
 */
#include "data/photo_preview.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

#include "core/scene_loader.h"
#include "data/screen_shot.h"
#include "platform/files.h"
#include "platform/share.h"
#include "platform/sound.h"
#include "platform/texture.h"
#include "presentation/view_display.h"
#include "presentation/view_item_display.h"
#include "support/ui_fixture.h"

namespace {

namespace fs = std::filesystem;
using engine::Color32;
using engine::GameObject;
using engine::Ref;
using engine::ScreenshotResolution;
using engine::Texture;
using game::MyScreenshotCutter;
using game::MyValidationCanvas;
using game::ScreenShotManager;

// A selection region outside every canvas: its world corners are the given numbers.
Ref<engine::RectTransform> Region(float x0, float y0, float x1, float y1) {
  auto go = GameObject::Create("Selection");
  auto rect = go->AddComponent<engine::RectTransform>();
  // The size comes from the corner distances and the position is their midpoint: (-200, -100, 200,
  // 100) gives a 400 x 200 rect centred on the origin.
  rect->set_sizeDelta({x1 - x0, y1 - y0});
  rect->set_position({(x0 + x1) / 2, (y0 + y1) / 2, 0});
  return rect;
}

// The crop written out pixel by pixel, as the cutter must behave; the region lies in the picture.
std::vector<Color32> CropPerPixel(const Texture& src, int x0, int y0, int w, int h) {
  // Goes row by row from y0 upwards, the order in which GetPixels32 is compared with it.
  std::vector<Color32> out;
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i)
      out.push_back(src.GetPixel32(x0 + i, y0 + j));
  return out;
}

class PhotoPreviewTest : public testing_support::UITest {};

// The selection is clamped to the picture before anything is made, so even a selection of
// billions of units costs no more than the picture; one that keeps too little of the picture, or
// is not finite, leaves the picture uncropped with an error.
TEST_F(PhotoPreviewTest, TheCropKeepsThePartOfTheSelectionInsideThePicture) {
  // 9 x 7 picture, every pixel its own colour.
  auto pic = Texture::Create(9, 7);
  // The largest values are 8 * 20 = 160 and 6 * 30 = 180, so both fit a byte and no two pixels
  // share a colour; a crop shifted by one pixel cannot match.
  for (int y = 0; y < 7; ++y)
    for (int x = 0; x < 9; ++x)
      pic->SetPixel32(
          x, y,
          Color32{static_cast<std::uint8_t>(x * 20), static_cast<std::uint8_t>(y * 30), 7, 255});
  constexpr float kInf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* name;
    float x0, y0, x1, y1;  // corners, as offsets from the centre (4, 3)
    int ox, oy, w, h;      // expected origin and size; w 0: uncropped
    const char* error;     // the error logged, if any
  };
  // The crop starts one pixel inside the low corner and its last pixel is two below the high one,
  // then both are clamped. "inside" spans x 1 to 7 and keeps 2 to 5, so w is 4. "past the left and
  // bottom edges" spans x -3 to 4 and keeps 0 to 2. The 4 x 4 selection keeps only 2 x 2 and is
  // skipped without an error, while the sliver, too small only because of the clamping, logs one.
  const Case cases[] = {
      {"inside", -3, -2, 3, 3, 2, 2, 4, 3, nullptr},
      {"past the left and bottom edges", -7, -5, 0, 1, 0, 0, 3, 3, nullptr},
      {"past the right and top edges", 1, 0, 9, 7, 6, 4, 3, 3, nullptr},
      {"20,000 units", -10000, -10000, 10000, 10000, 0, 0, 9, 7, nullptr},
      {"3e9 units", -1.5e9f, -1.5e9f, 1.5e9f, 1.5e9f, 0, 0, 9, 7, nullptr},
      {"wholly outside", 20, 20, 27, 26, 0, 0, 0, 0, "leaves less than 3 pixels of the picture"},
      {"a sliver inside", -7, -5, -2, 1, 0, 0, 0, 0, "leaves less than 3 pixels of the picture"},
      {"4 x 4 less the border", -2, -2, 2, 2, 0, 0, 0, 0, nullptr},
      {"not finite", -kInf, -2, 3, 3, 0, 0, 0, 0, "is not finite"},
  };
  auto area = GameObject::Create("Cutter")->AddComponent<MyScreenshotCutter>();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Messages from the previous case would otherwise satisfy the checks below.
    log_.Clear();
    area->m_SelectionArea = Region(c.x0, c.y0, c.x1, c.y1);
    ScreenshotResolution r;
    r.texture = pic;
    // The resolution is passed by reference and its texture is replaced on success; `pic` itself
    // stays as it was for the next case.
    area->CropTexture(r);
    if (c.error) {
      EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, c.error));
    } else {
      // The empty text matches an error of any wording.
      EXPECT_FALSE(log_.Contains(engine::LogLevel::Error, ""));
    }
    if (c.w == 0) {
      // Identity is compared, not content: the picture must be the same object, not an equal copy.
      EXPECT_EQ(r.texture, pic);
      EXPECT_FALSE(log_.Contains(MyScreenshotCutter::kCropLog));
      continue;
    }
    ASSERT_NE(r.texture, pic);
    EXPECT_EQ(r.texture->width(), c.w);
    EXPECT_EQ(r.texture->height(), c.h);
    EXPECT_EQ(r.texture->GetPixels32(), CropPerPixel(*pic, c.ox, c.oy, c.w, c.h));
    // The log names the first and last pixel kept, both inclusive, so "inside" reads (2, 2, 5, 4).
    EXPECT_TRUE(log_.Contains("Screenshot cropped to (" + std::to_string(c.ox) + ", " +
                              std::to_string(c.oy) + ", " + std::to_string(c.ox + c.w - 1) + ", " +
                              std::to_string(c.oy + c.h - 1) + ")"));
  }
}

// Builds the whole photo chain under one canvas for the flow tests. The dialog and the cutter stay
// inactive until their fields are filled, so neither becomes active with half its references.
class PhotoFlowTest : public PhotoPreviewTest {
 protected:
  PhotoFlowTest() {
    // Gives the discard test a scene to load under this name.
    engine().RegisterSceneBuilder("选择蜜瓜", [] { GameObject::Create("MelonMap"); });
    auto canvas = MakeCanvas("Canvas");
    // Larger than both renders and of one colour, so a pixel inside the crop has a known value.
    MakeImage("Backdrop", canvas->transform(), {}, {4000, 4000})->set_color({0.2f, 0.6f, 0.9f, 1});
    // The screenshot tool at two resolutions.
    auto tool = GameObject::Create("Shots");
    tool_ = tool->AddComponent<engine::ScreenshotManager>();
    // Two entries mean that each capture renders, crops and saves twice; the crop and file counts
    // in the tests rest on this.
    tool_->config.resolutions = {ScreenshotResolution{true, 1000, 600, "small", nullptr},
                                 ScreenshotResolution{true, 2000, 1200, "big", nullptr}};
    tool_->taker = tool->AddComponent<engine::ScreenshotTaker>();
    // Photo mode.
    auto photo = MakeRect("Photo", canvas->transform(), {}, {1920, 1080});
    MakeRect("group_fade", *photo);
    photo->gameObject().AddComponent<game::ViewDisplay>();
    photo_ = photo->gameObject().AddComponent<ScreenShotManager>();
    photo_->screenshotTaker = tool_->taker;
    // The preview dialog.
    auto dialog = MakeRect("Dialog", canvas->transform(), {}, {1200, 800});
    dialog->gameObject().SetActive(false);
    dialog_ = dialog->gameObject().AddComponent<MyValidationCanvas>();
    dialog->gameObject().AddComponent<game::ViewItemDisplay>();
    dialog->gameObject().AddComponent<game::SceneChangeCtrl>();
    dialog_->m_Canvas = dialog->gameObject().AddComponent<engine::Canvas>();
    dialog_->m_Canvas->set_enabled(false);
    dialog->gameObject().AddComponent<engine::GraphicRaycaster>();
    dialog_->m_Texture =
        MakeRect("Picture", *dialog)->gameObject().AddComponent<engine::RawImage>();
    dialog_->saveBtn =
        MakeImage("Save", *dialog, {-200, -300})->gameObject().AddComponent<engine::Button>();
    dialog_->cancelBtn =
        MakeImage("Cancel", *dialog, {200, -300})->gameObject().AddComponent<engine::Button>();
    dialog->gameObject().SetActive(true);
    photo_->validationCanvas = dialog_;
    // The cutter, hiding its framed selection while each resolution renders.
    frame_ = Region(-200, -100, 200, 100);
    auto cutter = GameObject::Create("Cutter");
    cutter->SetActive(false);
    cutter_ = cutter->AddComponent<MyScreenshotCutter>();
    cutter_->m_SelectionArea = frame_;
    cutter_->m_HideSelectionAreaDuringCapture = true;
    cutter->SetActive(true);
    // One frame passes before a test body runs.
    Step();
  }
  // Counts one log line per cropped resolution, so a full capture adds two.
  int Crops() { return log_.Count(MyScreenshotCutter::kCropLog); }
  bool DialogShown() { return dialog_->GetComponent<game::ViewItemDisplay>()->isShowing(); }
  const auto& Shares() { return engine::ShareSheet::Current().shares(); }

  Ref<engine::ScreenshotManager> tool_;
  Ref<ScreenShotManager> photo_;
  Ref<MyValidationCanvas> dialog_;
  Ref<MyScreenshotCutter> cutter_;
  Ref<engine::RectTransform> frame_;
};

TEST_F(PhotoFlowTest, TakeCropSaveAndShareAPhoto) {
  photo_->ShareImg();
  StepFrames(2);
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Warning, ScreenShotManager::kNoCaptureLog));
  EXPECT_TRUE(Shares().empty()) << "no share before the first photo";

  bool frameHidden = false;
  // Runs once per resolution and overwrites the flag, which therefore holds the state at the start
  // of the last render.
  engine::ScreenshotManager::onResolutionUpdateStart().AddListener(
      [&](ScreenshotResolution&) { frameHidden = !frame_->gameObject().activeSelf(); });
  // No Step follows, so opening, rendering, cropping and bringing the frame back must all be done
  // when this call returns.
  GameObject::Create("Btn")->AddComponent<game::ScreenShotShowBtn>()->ShowScreenShot();
  EXPECT_TRUE(photo_->GetComponent<game::ViewDisplay>()->isShowing());
  EXPECT_EQ(engine().Get<engine::SoundPlayer>().PlayCount(game::ScreenShotShowBtn::kSound), 1);
  EXPECT_TRUE(frameHidden);
  EXPECT_TRUE(frame_->gameObject().activeSelf()) << "the frame comes back";
  // The selection keeps its 400 x 200 pixels at both resolutions. At 1000 x 600 it is centred on
  // (500, 300) and spans x 300 to 700, which leaves 301 to 698 without the border; at 2000 x 1200
  // the centre moves to (1000, 600).
  EXPECT_TRUE(log_.Contains("Screenshot cropped to (301, 201, 698, 398)"));
  EXPECT_TRUE(log_.Contains("Screenshot cropped to (801, 501, 1198, 698)"));
  ASSERT_NE(dialog_->m_Texture->texture(), nullptr);
  // The preview uses the first resolution after its crop, hence 398 x 198 and not 1000 x 600.
  EXPECT_EQ(dialog_->m_Texture->texture(), tool_->config.resolutions[0].texture);
  EXPECT_EQ(dialog_->m_Texture->texture()->width(), 398);
  EXPECT_EQ(dialog_->m_Texture->texture()->height(), 198);
  EXPECT_EQ(dialog_->m_Texture->texture()->GetPixel32(10, 10),
            Color32::From(engine::Color{0.2f, 0.6f, 0.9f, 1}));
  EXPECT_TRUE(DialogShown());
  EXPECT_TRUE(dialog_->m_Canvas->enabled());

  // Taps 1 s apart start one capture, 2 s apart two.
  StepFor(1);
  dialog_->Capture();
  EXPECT_EQ(Crops(), 2);
  StepFor(1);
  // This is 2 s after the accepted capture but only 1 s after the ignored one, so an ignored tap
  // must not restart the wait.
  photo_->ShowPreview();
  EXPECT_EQ(Crops(), 4);

  StepFor(1);
  touch_.TapOn("Canvas/Dialog/Save");
  const auto files = engine::files::ListFiles(engine::folders::Persistent() / "Screenshots");
  // One file per resolution.
  EXPECT_EQ(files.size(), 2u);
  StepFor(2);
  EXPECT_FALSE(DialogShown());
  EXPECT_TRUE(photo_->GetComponent<game::ViewDisplay>()->isShowing()) << "photo mode stays open";

  photo_->ShareImg();
  EXPECT_TRUE(Shares().empty()) << "at the end of the frame";
  // The share goes out only as the frame ends, so the list is still empty before this step.
  Step();
  ASSERT_EQ(Shares().size(), 1u);
  const auto& s = Shares()[0];
  EXPECT_EQ(s.file, engine::folders::Cache() / "shared img.png");
  EXPECT_EQ(s.subject, "Thanks for playing");
  EXPECT_EQ(s.text, "Enjoy Game!");
  EXPECT_TRUE(s.mimeType.empty());
  EXPECT_TRUE(s.fileExisted);
  Texture shared(0, 0);
  ASSERT_TRUE(shared.LoadPng(*engine::files::ReadBytes(s.file)));
  // The texture kept for the second resolution was cropped to 398 pixels, so a width of 2000 shows
  // that sharing takes the render from before the crop.
  EXPECT_EQ(shared.width(), 2000) << "the last render, uncropped";
}

TEST_F(PhotoFlowTest, DiscardLeavesForTheMelonMapOnlyWhenTheCameraOverlayIsOpen) {
  dialog_->Capture();
  dialog_->OnDiscardCallback();
  EXPECT_EQ(engine().Get<engine::SoundPlayer>().PlayCount(MyValidationCanvas::kDiscardSound), 1);
  // As long as the wait in the second half, so the unchanged scene here is not just a change that
  // has yet to come.
  StepFor(6);
  EXPECT_FALSE(DialogShown());
  EXPECT_NE(engine().activeScene().name(), "选择蜜瓜");

  auto overlay = GameObject::Create("Overlay")->AddComponent<game::XiangJi>();
  Step();
  overlay->Play();
  StepFor(2);
  dialog_->Capture();
  // The earlier capture is more than 2 s old by now, so the one above is accepted and the dialog
  // is open for the tap.
  StepFor(1);
  touch_.TapOn("Canvas/Dialog/Cancel");
  // The overlay closes with the tap itself, while the scene is checked only after the wait.
  EXPECT_FALSE(overlay->isPlay);
  StepFor(6);
  EXPECT_EQ(engine().activeScene().name(), "选择蜜瓜");
}

}  // namespace
