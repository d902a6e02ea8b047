/*
 * Checks the components that animate an object in place: its scale, its alpha, its frame pictures
 * or its typed text. A parameterized suite builds a new canvas and object per case and samples
 * properties at rising times; the tests after it cover stopping, replaying and replacing a running
 * loop. Leftover motion is found by counting the tweens that Kill ends, so such a check also
 * cleans up. The typewriter tests step once before Play, since the component clears its text on
 * start and then waits.
 */
#include "presentation/ui_scale_anim.h"

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "motion_fixture.h"
#include "platform/rect_transform.h"
#include "platform/text.h"
#include "platform/tween.h"
#include "platform/ui_widgets.h"
#include "presentation/view_item_display.h"
#include "support/ui_fixture.h"

using namespace engine;
using namespace game;
using namespace presentation_tests;

namespace {

// `n` frames under `parent`, in order.
std::vector<Ref<Transform>> Frames(testing_support::UITest& t, Transform& parent, int n) {
  std::vector<Ref<Transform>> frames;
  for (int i = 0; i < n; ++i)
    frames.emplace_back(t.MakeRect("frame" + std::to_string(i), parent).get());
  return frames;
}

// The frame shown (alpha 1); -1 for none or several.
int Shown(const std::vector<Ref<Transform>>& frames) {
  int shown = -1;
  for (std::size_t i = 0; i < frames.size(); ++i) {
    auto g = frames[i]->gameObject().GetComponent<CanvasGroup>();
    // A frame without a CanvasGroup counts as hidden, and so does one whose alpha is not exactly
    // 1.
    if (g && g->alpha() == 1) {
      // A second full frame makes the answer -1, so the checks also catch an old picture left
      // showing.
      if (shown >= 0) return -1;
      shown = static_cast<int>(i);
    }
  }
  return shown;
}

// ---- Poses over time, one fresh engine per case ----

enum class Prop { ScaleX, ScaleZ, Alpha, Frame };

struct Sample {
  double at;
  Prop prop;
  float value;
};

struct PoseCase {
  const char* name;
  // Gets the fixture as well as the object, because the frame case builds its child pictures
  // through it.
  std::function<void(testing_support::UITest&, GameObject&)> add;
  std::vector<Sample> samples;
};

// Test names show the case, not its bytes.
void PrintTo(const PoseCase& c, std::ostream* os) {
  *os << c.name;
}

class InPlacePose : public testing_support::UITest,
                    public ::testing::WithParamInterface<PoseCase> {};

TEST_P(InPlacePose, AfterGivenTimes) {
  const PoseCase& c = GetParam();
  Ref<RectTransform> rt = MakeRect("thing", MakeCanvas("Canvas")->transform());
  c.add(*this, rt->gameObject());
  double now = 0;
  for (const Sample& s : c.samples) {
    // Steps by the difference to the last sample; two samples at one time, such as the x and z
    // scales at 0.5 s, step by 0.
    StepFor(s.at - now, kDt);
    now = s.at;
    float v = 0;
    switch (s.prop) {
      case Prop::ScaleX:
        v = rt->localScale().x;
        break;
      case Prop::ScaleZ:
        v = rt->localScale().z;
        break;
      case Prop::Alpha:
        v = rt->gameObject().GetComponent<CanvasGroup>()->alpha();
        break;
      case Prop::Frame:
        v = static_cast<float>(rt->gameObject().GetComponent<UIFrameAnim>()->index);
        // The index could advance while the pictures stay behind, so the picture that shows is
        // checked as well.
        EXPECT_EQ(Shown(rt->gameObject().GetComponent<UIFrameAnim>()->imgs), s.value);
        break;
    }
    EXPECT_NEAR(v, s.value, 1e-3) << "at " << s.at << " s";
  }
}

// In the first case the scale goes from 1 to 1.1 in 1 s. The later legs run between 1.1 and 0.9,
// also in 1 s, so their middle at 2.5 s is 1.
const PoseCase kPoseCases[] = {
    {"UIScaleAnim_breathes_between_its_scales",
     [](auto&, GameObject& go) { AddTo<UIScaleAnim>(go); },
     {{0.5, Prop::ScaleX, 1.05f},
      {1, Prop::ScaleX, 1.1f},
      {2, Prop::ScaleX, 0.9f},
      {2.5, Prop::ScaleX, 1},
      {3, Prop::ScaleX, 1.1f}}},
    {"UIScaleAnim_with_the_start_screen_settings",
     [](auto&, GameObject& go) {
       AddTo<UIScaleAnim>(go, [](UIScaleAnim& a) {
         // The z values of 0 are followed too: z falls from 1 to 0 and is 0.5 halfway. x goes from
         // 1 to 1.2 and then to 0.9, with 1.05 in the middle at 1.5 s.
         a.scaleMin = {0.9f, 0.9f, 0};
         a.scaleMax = {1.2f, 1.2f, 0};
       });
     },
     {{0.5, Prop::ScaleX, 1.1f}, {0.5, Prop::ScaleZ, 0.5f}, {1.5, Prop::ScaleX, 1.05f}}},
    {"UIFadeAnim_pulses_from_its_alpha_down_first",
     [](auto&, GameObject& go) { AddTo<UIFadeAnim>(go); },
     {{0.5, Prop::Alpha, 0.5f},
      {1, Prop::Alpha, 0},
      {1.5, Prop::Alpha, 0.5f},
      {2, Prop::Alpha, 1}}},
    {"UIFadeAnim_between_its_values",
     [](auto&, GameObject& go) {
       AddTo<UIFadeAnim>(go, [](UIFadeAnim& a) {
         // The first leg starts from the object's own alpha of 1, not from valueMax, so halfway to
         // 0.2 is 0.6. Later legs run between 0.2 and 0.8, hence 0.5 at 3 s.
         a.valueMin = 0.2f;
         a.valueMax = 0.8f;
         a.duration = 2;
       });
     },
     {{1, Prop::Alpha, 0.6f},
      {2, Prop::Alpha, 0.2f},
      {3, Prop::Alpha, 0.5f},
      {4, Prop::Alpha, 0.8f}}},
    {"UIFrameAnim_changes_frame_once_its_time_has_passed",
     [](testing_support::UITest& t, GameObject& go) {
       auto frames = Frames(t, go.transform(), 3);
       AddTo<UIFrameAnim>(go, [&](UIFrameAnim& a) {
         a.imgs = frames;
         // The change waits for a frame on which 0.2 s have passed: still picture 0 at 0.125 s,
         // picture 1 at 0.25 s. After the last of the three it wraps to 0.
         a.time = 0.2f;
       });
     },
     {{0.125, Prop::Frame, 0},
      {0.25, Prop::Frame, 1},
      {0.375, Prop::Frame, 1},
      {0.5, Prop::Frame, 2},
      {0.75, Prop::Frame, 0},
      {1, Prop::Frame, 1}}},
};

// The case names become part of the test names, so GoogleTest needs them unique and made of
// letters, digits and underscores, without spaces.
INSTANTIATE_TEST_SUITE_P(Motion, InPlacePose, ::testing::ValuesIn(kPoseCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Loop and stop rules ----

class InPlaceTest : public CanvasMotionTest {};

TEST_F(InPlaceTest, UIScaleAnimStopReturnsToOneOverALegAndStays) {
  Ref<RectTransform> rt = MakeRect("button", canvas_->transform());
  auto anim = AddTo<UIScaleAnim>(rt->gameObject());
  Run(0.5);
  // Stop does not freeze the scale; it starts a return to 1 that takes a full leg of 1 s.
  anim->Stop();
  Run(0.5);
  EXPECT_NEAR(rt->localScale().x, 1.025f, 1e-4) << "halfway back from 1.05";
  Run(0.5);
  EXPECT_EQ(rt->localScale(), Vec3(1, 1, 1));
  Run(3);
  EXPECT_EQ(rt->localScale(), Vec3(1, 1, 1));
  EXPECT_EQ(tweens::Kill(*rt, false), 0);

  // A second Play starts a second chain, and Stop stops only the newer one.
  anim->Play();
  Run(0.5);
  anim->Play();
  anim->Stop();
  Run(0.25);
  EXPECT_EQ(tweens::Kill(*rt, false), 2) << "the first chain's leg and the return to 1";

  // Code that adds the component can clear the automatic start in the same frame.
  Ref<RectTransform> goods = MakeRect("goods", canvas_->transform());
  // The field is cleared after AddComponent has returned, so the check holds only while the
  // component reads it later than that.
  goods->gameObject().AddComponent<UIScaleAnim>()->autoStart = false;
  Run(1);
  EXPECT_EQ(goods->localScale(), Vec3(1, 1, 1));
}

TEST_F(InPlaceTest, UIFadeAnimCallsReplaceTheRunningLoop) {
  Ref<RectTransform> rt = MakeRect("glow", canvas_->transform());
  auto anim = AddTo<UIFadeAnim>(rt->gameObject());
  auto alpha = [&] { return rt->gameObject().GetComponent<CanvasGroup>()->alpha(); };
  Run(0.5);
  // The alpha is 0.5 on its way down. Show completes that leg, which jumps to 0, and then rises to
  // 1 over 1 s.
  anim->Show();
  EXPECT_FLOAT_EQ(alpha(), 0) << "the running leg was completed";
  Run(0.5);
  EXPECT_NEAR(alpha(), 0.5f, 1e-4);
  Run(0.5);
  EXPECT_NEAR(alpha(), 1, 1e-4);
  Run(1);
  EXPECT_NEAR(alpha(), 0, 1e-4);
  // Two loops running together would give 2. Kill also ends the loop, so the part below begins
  // with no tween and an alpha of 0.
  EXPECT_EQ(tweens::Kill(*rt->gameObject().GetComponent<CanvasGroup>(), false), 1)
      << "one loop only";

  anim->isLoop = false;
  anim->Fade();
  // 3 s would hold several legs of 1 s, so a loop that ignored isLoop would still have a tween to
  // count.
  Run(3);
  EXPECT_NEAR(alpha(), 0, 1e-4);
  EXPECT_EQ(tweens::Kill(*rt->gameObject().GetComponent<CanvasGroup>(), false), 0);
}

TEST_F(InPlaceTest, UIFrameAnimOneTimePlayStopsAtTheWrapEvenAfterAStop) {
  Ref<RectTransform> rt = MakeRect("flip", canvas_->transform());
  auto frames = Frames(*this, *rt, 4);
  auto anim = AddTo<UIFrameAnim>(rt->gameObject(), [&](UIFrameAnim& a) {
    a.imgs = frames;
    a.autoStart = false;
    a.time = 0.1f;
  });
  Run(1);
  EXPECT_EQ(Shown(frames), 0);
  anim->Play1Time();
  // With 0.1 s per picture each step brings the next one, and the first return to picture 0 ends
  // the play.
  std::vector<int> seen;
  for (int i = 0; i < 8; ++i) {
    Step(kDt);
    seen.push_back(Shown(frames));
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 0, 0, 0, 0, 0}));
  EXPECT_FALSE(anim->isPlaying);

  anim->Play1Time();
  Step(kDt);
  // The play is cut off on picture 1, before the wrap that would have ended it, so the plain Play
  // below runs on through 2 and 3 and stops at 0.
  anim->Stop();
  Run(1);
  EXPECT_EQ(Shown(frames), 1) << "stopped on its frame";
  anim->Play();
  Run(1);
  EXPECT_EQ(Shown(frames), 0) << "the one-time flag stayed set";
  EXPECT_FALSE(anim->isPlaying);

  anim->ShowLast();
  EXPECT_EQ(anim->index, 3) << "backward wraps to the last frame";

  Ref<RectTransform> empty = MakeRect("empty", canvas_->transform());
  // No pictures are set, so neither the automatic start nor Play may step the index into the empty
  // list.
  auto none = AddTo<UIFrameAnim>(empty->gameObject());
  Run(1);
  EXPECT_FALSE(none->isPlaying) << "no frames, no start";
  none->Play();
  Run(1);
  EXPECT_EQ(none->index, 0);
}

// ---- Typewriter ----

class TypewriterTest : public InPlaceTest {
 protected:
  Ref<TypewriterEffect> Make(const std::string& text) {
    Ref<RectTransform> rt = MakeRect("words", canvas_->transform());
    text_ = rt->gameObject().AddComponent<Text>();
    text_->set_text(text);
    // charsPerSecond acts as the seconds per UTF-16 unit: with 0.25, two units are out after 0.5
    // s.
    auto t = AddTo<TypewriterEffect>(rt->gameObject(),
                                     [](TypewriterEffect& w) { w.charsPerSecond = 0.25f; });
    // Lets the component start, which empties the text, before a test calls Play.
    Step(kDt);
    return t;
  }
  Ref<Text> text_;
};

TEST_F(TypewriterTest, WritesOneUtf16UnitPerStepAndEndsWithTheWholeText) {
  struct Case {
    const char* text;
    std::vector<std::pair<double, std::string>> seen;  // seconds after Play, text shown
  };
  // The emoji takes two UTF-16 units. At 0.5 s only its first half is due, and half a pair is no
  // character, so the text stays at "a"; at 0.75 s the emoji appears whole.
  const Case cases[] = {
      {"Hello", {{0.125, ""}, {0.25, "H"}, {0.5, "He"}, {1, "Hell"}, {1.25, "Hello"}}},
      {"你好，世界！",
       {{0.25, "你"}, {0.75, "你好，"}, {1.25, "你好，世界"}, {1.5, "你好，世界！"}}},
      {"a😀b", {{0.25, "a"}, {0.5, "a"}, {0.75, "a😀"}, {1, "a😀b"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto writer = Make(c.text);
    EXPECT_EQ(text_->text(), "") << "cleared on start, waiting for Play";
    Run(1);
    EXPECT_EQ(text_->text(), "");
    writer->Play();
    double now = 0;
    for (const auto& [at, shown] : c.seen) {
      Run(at - now);
      now = at;
      EXPECT_EQ(text_->text(), shown) << "at " << at << " s";
    }
    // Can be checked right after the samples because the last one in each case is the full text.
    EXPECT_FALSE(writer->isActive) << "finished";
    Run(2);
    EXPECT_EQ(text_->text(), c.text);

    // After finishing, StartEffect alone writes the same text again from the first letter.
    writer->StartEffect();
    Run(0.25);
    EXPECT_EQ(text_->text(), engine::text::Utf16Prefix(c.text, 1));
    DestroyImmediate(writer->gameObject());
  }
}

TEST_F(TypewriterTest, InitFinishesTheOldTextAndWaitsWithTheNewOne) {
  auto writer = Make("Good morning");
  writer->Play();
  Run(0.5);
  EXPECT_EQ(text_->text(), "Go");
  // Comes in the middle of the writing, with 2 of 12 units out; an old run left going would add
  // letters during the second that follows.
  writer->Init("晚安");
  EXPECT_EQ(text_->text(), "");
  EXPECT_EQ(writer->words, "晚安");
  Run(1);
  EXPECT_EQ(text_->text(), "") << "waits for Play";
  writer->Play();
  Run(0.5);
  EXPECT_EQ(text_->text(), "晚安");
}

TEST_F(TypewriterTest, PlayOpensTheSkipButtonAndRunsTheActionLater) {
  Ref<RectTransform> skip = MakeRect("skip", canvas_->transform());
  auto display = skip->gameObject().AddComponent<ViewItemDisplay>();
  auto writer = Make("Once upon a time");
  writer->skip = &skip->gameObject();
  int called = 0;
  // The 16 units need 4 s, so an action due at 2 s runs during the writing and does not wait for
  // its end.
  writer->Play([&] { ++called; }, 2);
  Run(0.375);
  EXPECT_FALSE(display->isShowing());
  Run(0.125);
  EXPECT_TRUE(display->isShowing()) << "0.5 s after Play";
  EXPECT_EQ(display->SoundName, "0");
  Run(1.375);
  EXPECT_EQ(called, 0);
  // The steps so far make 0.375 + 0.125 + 1.375 = 1.875 s; this one reaches the 2 s given to Play.
  Run(0.125);
  EXPECT_EQ(called, 1);
}

}  // namespace
