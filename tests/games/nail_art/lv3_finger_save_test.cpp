/*
 * Drives the makeover level through saving one finger's design and copying it to others, checking
 * saved keys, picture files and pixels on screen. Design opens a finger, picks a shape and sticker
 * and paints the polish; a test then confirms it or presses the copy button and steps time to
 * sample the state between the level's delays. Closeup(k) and Twin(k) are two views of finger k
 * that must end up agreeing. Waits add up, so changing one StepFor shifts the later checks of that
 * test.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "data/display_sl.h"
#include "games/nail_art/lv3_fixture.h"
#include "games/nail_art/nail_painters.h"
#include "platform/graphics.h"
#include "platform/prefs.h"
#include "presentation/view_item_display.h"

namespace {

using namespace engine;
using nail_tests::Lv3Test;

constexpr Color32 kPaint{10, 200, 30, 255};

class FingerSaveTest : public Lv3Test {
 protected:
  void SetUp() override {
    Lv3Test::SetUp();
    ToStage();
  }
  std::filesystem::path File(const std::string& pic) const {
    return data_.path() / "persistent" / (pic + ".png");
  }
  // Each shape has its own polish layer, so the shape must be given. The chain has no null checks:
  // the finger has to hold that shape's "tuse" object. The returned pointer does not own the
  // component.
  game::Tuse* Polish(const Ref<GameObject>& finger, int shape) {
    return finger->transform()
        .Find("zhijiaxingzhuang/" + std::to_string(shape) + "/tuse")
        ->gameObject()
        .GetComponent<game::Tuse>()
        .get();
  }
  // Paints a block of the open finger's polish layer, as strokes would.
  void Paint(game::Tuse& layer) {
    // Covers x and y from 10 to 19, so the point (15, 15) that the tests sample lies well inside.
    for (int y = 10; y < 20; ++y)
      for (int x = 10; x < 20; ++x)
        layer.newTex->SetPixel32(x, y, kPaint);
    layer.newTex->Apply();
  }
  // Reads the texture the image displays, not newTex, so a picture that was loaded but not put on
  // show would not pass.
  static Color32 Shown(game::Tuse& layer, int x, int y) {
    return layer.image->sprite()->texture()->GetPixel32(x, y);
  }
  // Opens finger k with shape 2, a sticker sized 0.7 and a painted polish.
  void Design(int k) {
    // The order matters: options act on the open finger, and the slider sizes the sticker just
    // tapped, so it moves last.
    OpenFinger(k);
    TapOption("指甲形状", "2");
    Tab("tiezhi");
    TapOption("贴纸", "tiezhi1");
    level_->slider->set_value(0.7f);
    Paint(*Polish(level_->Closeup(k), 2));
  }
};

TEST_F(FingerSaveTest, AConfirmedFingerStoresItsChoicesAndPicturesAndTheHandReloadsThem) {
  Design(0);
  Click("OKBtn/ok0");
  StepFor(0.55);
  EXPECT_EQ(prefs::GetString("damuzhiSave"), "1|6|");
  EXPECT_FLOAT_EQ(prefs::GetFloat("damuzhiSavetiezhi1Sx"), 0.7f);
  EXPECT_FLOAT_EQ(prefs::GetFloat("damuzhiSavetiezhi1Sz"), 0);
  for (const char* k : {"px", "py", "pz", "Sy"})
    EXPECT_TRUE(prefs::HasKey(std::string("damuzhiSavetiezhi1") + k)) << k;
  EXPECT_TRUE(std::filesystem::exists(File("lv3_damuzhi_2_tuse")));
  EXPECT_TRUE(std::filesystem::exists(File("lv3_damuzhi_2_tuse2")));
  EXPECT_FALSE(std::filesystem::exists(File("lv3_damuzhi_1_tuse"))) << "only the shown shape";
  // The twin takes the choices at once and the pictures 0.5 s later.
  auto twin = level_->Twin(0);
  EXPECT_TRUE(twin->transform().Find("zhijiaxingzhuang/2")->gameObject().activeSelf());
  EXPECT_TRUE(twin->transform().Find("tiezhi/tiezhi1")->gameObject().activeSelf());
  EXPECT_NE(Shown(*Polish(twin, 2), 15, 15), kPaint);
  StepFor(0.5);
  const Color32 loaded = Shown(*Polish(twin, 2), 15, 15);
  // Loaded pictures keep 4 bits per channel.
  EXPECT_NEAR(loaded.g, kPaint.g, 17);
  // Four bits give 16 levels 17 apart, so 10 comes back as 0 or 17 and 200 as 187 or 204, each
  // within the tolerance.
  EXPECT_NEAR(loaded.r, kPaint.r, 17);
}

TEST_F(FingerSaveTest, TheCopyButtonSavesEveryFingerAndOpensThePromptOnce) {
  Design(1);
  auto copy = level_->copyBtn;
  Click(copy);
  for (const char* key :
       {"damuzhiSave", "shizhiSave", "zhongzhiSave", "wumingzhiSave", "xiaozhiSave"})
    EXPECT_TRUE(prefs::HasKey(key)) << key;
  EXPECT_TRUE(std::filesystem::exists(File("lv3_shizhi_2_tuse")));
  EXPECT_FALSE(copy->GetComponent<Button>()->interactable());
  // Sampling at 0.9 and again at 1.1 brackets the button's lock of about one second without
  // depending on the exact frame.
  StepFor(0.9);
  EXPECT_FALSE(copy->GetComponent<Button>()->interactable());
  StepFor(0.2);
  EXPECT_TRUE(copy->GetComponent<Button>()->interactable());
  auto prompt = level_->shouzhangtishitu->GetComponent<game::ViewItemDisplay>();
  EXPECT_TRUE(prompt->isShowing());
  const int sounds = Played("物品入场");
  Click(copy);
  StepFor(1.1);
  EXPECT_TRUE(prompt->isShowing());
  EXPECT_EQ(Played("物品入场"), sounds) << "the prompt is not shown twice";
}

TEST_F(FingerSaveTest, TicksApplyAndCancelFollowTheirTimings) {
  Design(0);
  Click(level_->copyBtn);
  StepFor(1.2);
  auto tick = [&](int i) {
    return Obj("meijiachangjing/shouzhangtishitu/shouzhang/duihao/" + std::to_string(i));
  };
  auto mark = [&](int i) { return tick(i)->transform().GetChild(0)->gameObject().activeSelf(); };
  // Finger 3 is ticked and then cancelled; the later check that its twin has no sticker shows that
  // cancelling really drops the choice.
  Click(tick(3));
  StepFor(1);
  EXPECT_TRUE(mark(3));
  EXPECT_GT(Alpha(level_->apply), 0.9f);
  EXPECT_GT(Alpha(level_->cancel), 0.9f);
  Click(level_->cancel);
  StepFor(1);
  EXPECT_FALSE(mark(3));
  EXPECT_EQ(Alpha(level_->apply), 0);
  EXPECT_TRUE(level_->shouzhangtishitu->GetComponent<game::ViewItemDisplay>()->isShowing());
  Click(tick(2));
  Click(tick(4));
  StepFor(1);
  EXPECT_GT(Alpha(level_->apply), 0.9f) << "a new tick shows the buttons again";
  // The buttons have now been shown twice. A second listener would run the copy twice on one tap.
  EXPECT_EQ(level_->apply->GetComponent<Button>()->onClick.listenerCount(), 1);
  Click(level_->apply);
  EXPECT_FALSE(level_->apply->GetComponent<Button>()->interactable());
  StepFor(0.15);
  EXPECT_EQ(prefs::GetString("damuzhiSave"), "1|6|") << "the source is saved first";
  EXPECT_TRUE(level_->shouDisplay->isShowing());
  // Counted from the tap on apply, the checks now fall at 0.65, 1.65 and 2.15: first the choices,
  // then the painted layers, then the ticks cleared and the button released.
  StepFor(0.5);
  // 0.6 s: the ticked fingers show the source's choices.
  for (int k : {2, 4}) {
    EXPECT_TRUE(
        level_->Closeup(k)->transform().Find("zhijiaxingzhuang/2")->gameObject().activeSelf());
    EXPECT_TRUE(level_->Twin(k)->transform().Find("tiezhi/tiezhi1")->gameObject().activeSelf());
  }
  EXPECT_FALSE(level_->Twin(3)->transform().Find("tiezhi/tiezhi1")->gameObject().activeSelf());
  StepFor(1.0);
  // 1.6 s: the painted layers are copied.
  for (int k : {2, 4})
    EXPECT_EQ(Shown(*Polish(level_->Twin(k), 2), 15, 15), kPaint) << k;
  EXPECT_TRUE(mark(2));
  StepFor(0.5);
  EXPECT_FALSE(mark(2));
  EXPECT_TRUE(level_->apply->GetComponent<Button>()->interactable());
  StepFor(1);
  EXPECT_EQ(Alpha(level_->apply), 0);
  EXPECT_EQ(Alpha(level_->mask2), 0);
  // The copies live on screen only: the targets' keys were not written.
  EXPECT_EQ(prefs::GetString("zhongzhiSave"), "0|");
  EXPECT_EQ(prefs::GetString("xiaozhiSave"), "0|");
  for (int k : {2, 4})
    EXPECT_EQ(level_->Closeup(k)->GetComponent<game::DisplaySL>()->keyName,
              game::Lv3GameManager::kSaveKeys[k]);
}

// Finger 1 is source and target at once, so a copy that cleared the target before reading the
// source would lose the design.
TEST_F(FingerSaveTest, ACopyOntoTheOpenFingerItselfKeepsItsDesign) {
  Design(1);
  Click(level_->copyBtn);
  StepFor(1.2);
  Click("meijiachangjing/shouzhangtishitu/shouzhang/duihao/1");
  StepFor(1);
  Click(level_->apply);
  StepFor(2.5);
  EXPECT_EQ(prefs::GetString("shizhiSave"), "1|6|");
  EXPECT_TRUE(level_->Twin(1)->transform().Find("tiezhi/tiezhi1")->gameObject().activeSelf());
  EXPECT_EQ(Shown(*Polish(level_->Twin(1), 2), 15, 15), kPaint);
  EXPECT_EQ(Shown(*Polish(level_->Closeup(1), 2), 15, 15), kPaint);
}

}  // namespace
