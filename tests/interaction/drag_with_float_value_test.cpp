#include "interaction/drag_with_float_value.h"

#include <algorithm>
#include <string>
#include <vector>

#include "interaction/drag_scene.h"
#include "interaction/follow_mouse.h"
#include "interaction/trigger_activation.h"
#include "platform/physics2d.h"
#include "platform/ui_widgets.h"
#include "presentation/progress_bar.h"
#include "presentation/view_item_display.h"

using namespace drag_test;
using namespace game;

namespace {

class ValueDragTest : public DragScene {
 protected:
  ValueDragTest() {
    Ref<RectTransform> barRect = MakeRect("Bar", canvas_->transform(), {0, 450}, {600, 40});
    barRect->gameObject().SetActive(false);
    barRect->gameObject().AddComponent<ViewItemDisplay>()->displayAnimType = DisplayAnimType::Fade;
    bar_ = barRect->gameObject().AddComponent<ProgressBar>();
    bar_->IsInstance = true;
    bar_->slider = MakeRect("Slider", *barRect)->gameObject().AddComponent<Slider>();
    barRect->gameObject().SetActive(true);
  }

  // The tool's sequence: the step under test (when given) and two waiting steps.
  Ref<UIInteractiveManager> MakeTool(const std::string& name, bool follow) {
    Ref<Image> tool = MakeImage(name, canvas_->transform(), {-600, -300});
    tool->gameObject().SetActive(false);
    if (follow) {
      follow_ = MakeRect("Follow", tool->transform())->gameObject().AddComponent<FollowMouse>();
      follow_->followStartType = FollowStartType::ClickStart;
      follow_->isTriggerCheck = true;
      follow_->NotCancel = true;
      follow_->isShowGuide = false;
    }
    MakeRect("Wait1", tool->transform())->gameObject().AddComponent<UIInteractiveItem>();
    MakeRect("Wait2", tool->transform())->gameObject().AddComponent<UIInteractiveItem>();
    Ref<UIInteractiveManager> seq = tool->gameObject().AddComponent<UIInteractiveManager>();
    seq->AutoPlayFirst = !follow;
    seq->ShakeWhenDisable2 = false;
    tool->gameObject().SetActive(true);
    return seq;
  }
  template <class V>
  void WatchEnd(V& value) {
    value.finEvent.AddListener([this] { journal_.push_back("finEvent"); });
    Ref<JournalProbe> probe = GameObject::Create("FinProbe")->AddComponent<JournalProbe>();
    probe->journal = &journal_;
    probe->entry = "finMsg";
    value.finMsg.TargetGO = &probe->gameObject();
    value.valueChangeEvent.AddListener([this](float v) { values_.push_back(v); });
  }
  float Alpha(const Ref<Image>& image) {
    return image->gameObject().GetComponent<CanvasGroup>()->alpha();
  }
  bool BarShowing() { return bar_->isShowing; }
  int Count(const std::string& entry) {
    return static_cast<int>(std::count(journal_.begin(), journal_.end(), entry));
  }

  Ref<ProgressBar> bar_;
  Ref<FollowMouse> follow_;
  std::vector<float> values_;
};

// Ten units of work: the bar shows at zero with the first and follows in tenths, the picture
// fades with the value, the tenth ends the step with the small success half a second later and
// moves the sequencer on a second later and again two seconds after that, with the finish
// message and event. Work reported after the end changes nothing.
TEST_F(ValueDragTest, TenStepsFinishOnePictureOnce) {
  for (bool toDisplay : {true, false}) {
    SCOPED_TRACE(toDisplay ? "fades in" : "fades out");
    journal_.clear();
    values_.clear();
    Ref<UIInteractiveManager> seq = MakeTool("Sponge", false);
    Ref<Image> foam = MakeImage("Foam", canvas_->transform(), {300, 0});
    Ref<DragWithFloatValue> value = foam->gameObject().AddComponent<DragWithFloatValue>();
    value->UI = Ref<Transform>(&seq->transform());
    value->targetItem = Ref<Transform>(&foam->transform());
    value->isToDisplay = toDisplay;
    WatchEnd(*value);
    Step();
    EXPECT_FLOAT_EQ(Alpha(foam), toDisplay ? 0 : 1);
    EXPECT_EQ(seq->currentIndex, 0);

    value->FloatValueAdd();
    EXPECT_TRUE(BarShowing()) << "shown at zero by the first step";
    StepFor(0.25);
    EXPECT_NEAR(bar_->slider->value(), 0.1f, 1e-4);
    EXPECT_NEAR(Alpha(foam), toDisplay ? 0.1f : 0.9f, 1e-4);
    for (int i = 0; i < 9; ++i)
      value->FloatValueAdd();
    ASSERT_EQ(values_.size(), 10u);
    EXPECT_GE(values_.back(), 1.0f);
    EXPECT_FALSE(BarShowing()) << "hidden at the end";
    value->FloatValueAdd();
    StepFor(0.45);
    EXPECT_EQ(Plays("小成功"), 0);
    StepFor(0.1);
    EXPECT_EQ(Plays("小成功"), 1);
    EXPECT_NEAR(Alpha(foam), toDisplay ? 1 : 0, 1e-4);
    StepFor(0.5);
    EXPECT_EQ(seq->currentIndex, 1);
    EXPECT_TRUE(journal_.empty());
    value->FloatValueAdd();
    StepFor(2);
    EXPECT_EQ(seq->currentIndex, 2);
    EXPECT_EQ(journal_, (std::vector<std::string>{"finMsg", "finEvent"}));
    StepFor(3);
    EXPECT_EQ(values_.size(), 10u) << "nothing counts after the end";
    EXPECT_EQ(seq->currentIndex, 2) << "the sequencer was moved on twice only";
    EXPECT_EQ(journal_.size(), 2u);
    EXPECT_EQ(Plays("小成功"), 1);
    engine().Get<SoundPlayer>().ClearRecords();
    DestroyImmediate(seq->gameObject());
    DestroyImmediate(foam->gameObject());
  }
}

// The child rubs a dirty dog with a shower: played, the panel shows and the shower's sequence
// starts 0.8 s later; holding the shower shows its guide and letting go hides it; rubbing over
// the dog reports a unit of work every 0.1 s; at the tenth the clean pictures are on, the dirty
// ones off, the panel and guides go, and the sequence moves on twice. Rubbing on until the step
// moves on reports more work, which is ignored.
TEST_F(ValueDragTest, RubbingTheDogFinishesTheShower) {
  Ref<Image> dog = MakeImage("Dog", canvas_->transform(), {300, 0}, {300, 300});
  dog->gameObject().AddComponent<BoxCollider2D>()->size = {300, 300};
  dog->gameObject().AddComponent<TriggerActivation>();
  Ref<Image> dirt = MakeImage("Dirt", dog->transform());
  Ref<Image> clean = MakeImage("Clean", dog->transform());
  Ref<RectTransform> hint = MakeRect("Hint", canvas_->transform());
  Ref<Image> guideImage = MakeImage("GuideView", canvas_->transform(), {0, 300});
  Ref<ViewItemDisplay> guideView = guideImage->gameObject().AddComponent<ViewItemDisplay>();
  guideView->displayAnimType = DisplayAnimType::Fade;
  // Made after the dog, so that the shower held over it is drawn, and pressed, above it.
  Ref<UIInteractiveManager> seq = MakeTool("Shower", true);

  Ref<RectTransform> panel = MakeRect("Panel", canvas_->transform(), {}, {10, 10});
  panel->gameObject().AddComponent<ViewItemDisplay>()->displayAnimType = DisplayAnimType::Fade;
  Ref<DragWithFloatValue2> value = panel->gameObject().AddComponent<DragWithFloatValue2>();
  value->UI = Ref<Transform>(&seq->transform());
  value->DragItem = Ref<Transform>(&seq->transform());
  value->targetPos = Ref<Transform>(&dog->transform());
  value->displayItems = {Ref<Transform>(&clean->transform())};
  value->hideItems = {Ref<Transform>(&dirt->transform())};
  value->guideView = guideView;
  value->guideUI = Ref<Transform>(hint.get());
  WatchEnd(*value);
  follow_->InTriggerMessage = MyMessage(&panel->gameObject(), "FloatValueAdd", "", nullptr);
  Step();
  EXPECT_FALSE(hint->gameObject().activeSelf());

  value->Play();
  EXPECT_TRUE(value->isPlaying);
  EXPECT_TRUE(hint->gameObject().activeSelf());
  EXPECT_TRUE(panel->GetComponent<ViewItemDisplay>()->isShowing());
  StepFor(0.7);
  EXPECT_FALSE(seq->isPlaying());
  StepFor(0.15);
  EXPECT_TRUE(seq->isPlaying()) << "the shower's sequence starts 0.8 s after Play";

  touch_.PressOn("Canvas/Shower");
  EXPECT_TRUE(guideView->isShowing()) << "picked up";
  touch_.MoveTo(At({300, 0}), 10);
  touch_.Release();
  StepFor(0.6);  // the guide's fade-in ends before its fade-out starts
  EXPECT_FALSE(guideView->isShowing()) << "put down";

  touch_.PressOn("Canvas/Shower");
  // Rubbing back and forth over the dog, 25 pixels a frame, for two seconds.
  for (int leg = 0; leg < 30; ++leg)
    touch_.MoveTo(At({leg % 2 ? 300.0f : 400.0f, 0}), 4);
  EXPECT_EQ(values_.size(), 10u) << "the work after the tenth is ignored";
  EXPECT_TRUE(clean->gameObject().activeSelf());
  EXPECT_FALSE(dirt->gameObject().activeSelf());
  EXPECT_FALSE(value->isPlaying);
  EXPECT_FALSE(hint->gameObject().activeSelf());
  EXPECT_FALSE(guideView->isShowing());
  EXPECT_FALSE(panel->GetComponent<ViewItemDisplay>()->isShowing());
  touch_.Release();
  StepFor(2);
  EXPECT_EQ(seq->currentIndex, 2) << "moved on twice, from the shower's step";
  EXPECT_EQ(journal_, (std::vector<std::string>{"finMsg", "finEvent"}));
  EXPECT_EQ(Plays("小成功"), 1);
  EXPECT_FALSE(BarShowing());
  EXPECT_NEAR(bar_->slider->value(), 1, 1e-4);
}

}  // namespace
