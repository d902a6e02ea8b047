/*
 * Drives the slider bar, the fill bar and the named step counter by stepping time by hand and
 * reading values at set moments. Two builders assign a bar's parts while its object is inactive,
 * then activate it and step once, so each test begins with a running bar. The counter test never
 * hands its bar to the counter: the two meet through the shared instance that the builders ask
 * for.
 */
#include "presentation/progress_bar.h"

#include <vector>

#include "platform/graphics.h"
#include "platform/rect_transform.h"
#include "platform/ui_widgets.h"
#include "presentation/view_item_display.h"
#include "support/ui_fixture.h"

using namespace engine;
using game::MyCount;
using game::ProgressBar;
using game::ProgressBar2;
using game::ProgressBarDisplay;
using game::ViewItemDisplay;

namespace {

// Frame length in seconds. The waits used with it are whole numbers of frames, so a reading lands
// on the moment it names.
constexpr double kDt = 0.05;

class ProgressBarTest : public testing_support::UITest {
 protected:
  void SetUp() override { canvas_ = MakeCanvas("Canvas"); }

  // A bar object with its display, made inactive so the bar's fields are set before creation.
  // The display fades, so that world positions on the bar hold still while it shows.
  template <class Bar>
  Ref<Bar> MakeBar(const std::string& name) {
    Ref<RectTransform> rt = MakeRect(name, canvas_->transform());
    rt->gameObject().SetActive(false);
    rt->gameObject().AddComponent<ViewItemDisplay>()->displayAnimType = game::DisplayAnimType::Fade;
    auto bar = rt->gameObject().template AddComponent<Bar>();
    // Has to be set before the caller activates the object; the slider test then expects this very
    // bar in ProgressBar::Instance.
    bar->IsInstance = true;
    return bar;
  }

  Ref<ProgressBar> MakeSliderBar() {
    auto bar = MakeBar<ProgressBar>("bar");
    bar->slider = MakeRect("slider", bar->transform())->gameObject().AddComponent<Slider>();
    bar->gameObject().SetActive(true);
    Step();
    return bar;
  }

  Ref<ProgressBar2> MakeFillBar() {
    auto bar = MakeBar<ProgressBar2>("bar2");
    Ref<Image> fill = MakeImage("fill", bar->transform());
    auto display = fill->gameObject().AddComponent<ProgressBarDisplay>();
    display->fill = fill;
    bar->display = display;
    bar->headImgStartPos = MakeRect("start", bar->transform(), {-100, 0});
    bar->headImgEndPos = MakeRect("end", bar->transform(), {100, 0});
    // The head begins 50 units off the line between the markers, so finding it exactly at the
    // start marker proves that showing the bar moved it.
    bar->headImg = MakeRect("head", bar->transform(), {0, 50});
    bar->gameObject().SetActive(true);
    Step();
    return bar;
  }

  Ref<Canvas> canvas_;
};

TEST_F(ProgressBarTest, SliderBarShowsOnceFillsAndHides) {
  auto bar = MakeSliderBar();
  EXPECT_EQ(ProgressBar::Instance.get(), bar.get());
  auto display = bar->GetComponent<ViewItemDisplay>();
  EXPECT_TRUE(bar->Show());
  EXPECT_FALSE(bar->Show()) << "already showing";
  EXPECT_TRUE(display->isShowing());

  // Hide stops a running value tween even when the bar is no longer showing.
  bar->UpdateValue(1, 1);
  StepFor(0.6, kDt);
  bar->Hide();
  EXPECT_FALSE(display->isShowing());
  // The bar is hidden by now. Left running, this 1 s tween towards 0 would be half done after the
  // 0.5 s wait below.
  bar->UpdateValue(0, 1);
  const float held = bar->slider->value();
  bar->Hide();
  StepFor(0.5, kDt);
  EXPECT_FLOAT_EQ(bar->slider->value(), held);

  // Show(time): from 0 to 1 over the time, hidden when it is up.
  bar->Show(2);
  EXPECT_FLOAT_EQ(bar->slider->value(), 0);
  StepFor(1.0, kDt);
  EXPECT_NEAR(bar->slider->value(), 0.5f, 1e-4);
  // This reaches 1.95 s, one frame short of the 2 s asked for; the next 0.1 s goes past the end.
  StepFor(0.95, kDt);
  EXPECT_TRUE(bar->isShowing);
  StepFor(0.1, kDt);
  EXPECT_FLOAT_EQ(bar->slider->value(), 1);
  EXPECT_FALSE(bar->isShowing);
  EXPECT_FALSE(display->isShowing());
}

TEST_F(ProgressBarTest, FillBarMovesItsHeadAndLimitsItsEvent) {
  auto bar = MakeFillBar();
  Ref<Image> fill = bar->display->fill;
  int events = 0;
  bar->valueChangeEvent.AddListener([&] { ++events; });
  Transform& head = *bar->headImg;
  const Vec3 start = bar->headImgStartPos->position(), end = bar->headImgEndPos->position();

  bar->ShowWithZero();
  EXPECT_FLOAT_EQ(fill->fillAmount(), 0);
  EXPECT_EQ(head.position(), start);
  bar->UpdateValue(0.5f, 0.2f);
  // The head hangs under the end marker from here on, so its place is compared in world
  // coordinates.
  EXPECT_EQ(head.parent(), bar->headImgEndPos.get());
  StepFor(0.1, kDt);
  EXPECT_NEAR(fill->fillAmount(), 0.25f, 1e-4) << "linear";
  StepFor(0.1, kDt);
  EXPECT_NEAR(fill->fillAmount(), 0.5f, 1e-4);
  EXPECT_NEAR(head.position().x, (start.x + end.x) / 2, 1e-3);

  // Showing again keeps the fill but puts the head back at the start.
  bar->UpdateValue(0.6f, 0);
  EXPECT_FLOAT_EQ(fill->fillAmount(), 0.6f) << "a time of 0 sets the fill at once";
  bar->ShowWithZero();
  EXPECT_FLOAT_EQ(fill->fillAmount(), 0.6f);
  EXPECT_EQ(head.position(), start);
  bar->UpdateValue(1, 0);
  Step();
  EXPECT_NEAR(head.position().x, end.x, 1e-3);

  // Many updates within the interval fire the event once; the first update had fired already.
  StepFor(0.6, kDt);
  // The wait above separates the burst from the earlier updates, and clearing the count leaves
  // only the burst's own events. Its ten updates start 0.04 s apart, from 0 to 0.36 s.
  events = 0;
  for (int i = 0; i < 10; ++i) {
    bar->UpdateValue(0.1f * static_cast<float>(i), 0.2f);
    StepFor(0.04, 0.04);
  }
  EXPECT_EQ(events, 1);

  // Hiding also stops the fill where it is.
  bar->UpdateValue(0, 1);
  // A single long frame brings the tween part way, so that Hide interrupts it in mid-course.
  Step(0.25);
  bar->Hide();
  const float held = fill->fillAmount();
  StepFor(0.5, kDt);
  EXPECT_FLOAT_EQ(fill->fillAmount(), held);
}

TEST_F(ProgressBarTest, StepCountersReportAndDriveTheSharedBar) {
  auto bar = MakeSliderBar();
  auto count = MyCount::Instance();
  std::vector<float> before, after;
  count->AddFun(
      "stir", 3, true, [&](float v) { before.push_back(v); }, [&](float v) { after.push_back(v); });
  // The second registration must leave the first in force: the total stays 3, not 5, as the score
  // at the end shows.
  count->AddFun("stir", 5, false);
  EXPECT_TRUE(log_.Contains("存在同名方法"));
  ASSERT_EQ(count->countInfoList.size(), 1u);
  count->AddScore("nope");
  EXPECT_TRUE(log_.Contains("error countInfo is null"));

  count->AddScore("stir");
  EXPECT_TRUE(bar->isShowing) << "the first step shows the bar from zero";
  StepFor(0.2, kDt);
  EXPECT_NEAR(bar->slider->value(), 1.0f / 3, 1e-4);
  count->AddScore("stir");
  count->AddScore("stir");
  // A fourth step on a total of 3 is ignored: neither callback runs and the score stays 3.
  count->AddScore("stir");
  // Vector equality has no tolerance, so the reported fractions must equal these float divisions
  // exactly.
  EXPECT_EQ(before, (std::vector<float>{0, 1.0f / 3, 2.0f / 3}));
  EXPECT_EQ(after, (std::vector<float>{1.0f / 3, 2.0f / 3, 1}));
  EXPECT_EQ(count->countInfoList[0].score, 3);
  // The two waits read the bar 0.15 s and 0.25 s after the last step, either side of the 0.2 s
  // delay.
  StepFor(0.15, kDt);
  EXPECT_TRUE(bar->isShowing);
  StepFor(0.1, kDt);
  EXPECT_FALSE(bar->isShowing) << "hidden 0.2 s after the last step";
  EXPECT_FLOAT_EQ(bar->slider->value(), 1);
}

}  // namespace
