#include "presentation/view_item_display.h"

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/physics2d.h"
#include "platform/rect_transform.h"
#include "platform/sound.h"
#include "platform/ui_widgets.h"
#include "presentation/view_display.h"
#include "support/ui_fixture.h"

using namespace engine;
using game::DelayOffset;
using game::DisplayAnimType;
using game::ViewDisplay;
using game::ViewItemDisplay;

namespace {

// A bool or any number given to Show or Hide is the check flag of the queued forms; only an
// explicit DelayOffset reaches the animation-only forms, which skip the queue.
template <class D>
concept TakesNumbersAsCheckFlags = requires(D& d) {
  d.Show(1);
  d.Show(true);
  d.Show(0.5);
  d.Hide(0.5f);
  d.Hide(0);
  d.Show(DelayOffset{0.5f});
  d.Hide(DelayOffset{0});
};
static_assert(TakesNumbersAsCheckFlags<ViewItemDisplay>);
static_assert(!std::is_convertible_v<float, DelayOffset>);
static_assert(!std::is_convertible_v<double, DelayOffset>);
static_assert(!std::is_convertible_v<int, DelayOffset>);
static_assert(!std::is_convertible_v<bool, DelayOffset>);

constexpr double kDt = 0.05;  // 0.55 s animations end on the 11th frame

class ViewItemDisplayTest : public testing_support::UITest {
 protected:
  void SetUp() override { canvas_ = MakeCanvas("Canvas"); }

  // A display made inactive, configured, then activated so that its creation reads the fields.
  Ref<ViewItemDisplay> Make(const std::string& name,
                            const std::function<void(ViewItemDisplay&)>& configure = {}) {
    Ref<RectTransform> rt = MakeRect(name, canvas_->transform(), {30, 40});
    rt->gameObject().SetActive(false);
    auto d = rt->gameObject().AddComponent<ViewItemDisplay>();
    if (configure) configure(*d);
    d->finishDelegate.AddListener([this] { ++finished_; });
    rt->gameObject().SetActive(true);
    return d;
  }
  static Ref<CanvasGroup> Group(ViewItemDisplay& d) {
    return d.gameObject().GetComponent<CanvasGroup>();
  }
  static float ScaleX(ViewItemDisplay& d) { return d.transform().localScale().x; }
  static Vec2 Anchored(ViewItemDisplay& d) {
    return d.gameObject().GetComponent<RectTransform>()->anchoredPosition();
  }
  void Run(double seconds) { StepFor(seconds, kDt); }

  Ref<Canvas> canvas_;
  int finished_ = 0;
};

TEST_F(ViewItemDisplayTest, CreationHidesAtOnceAndRecordsTheRestingPose) {
  auto d = Make("item");
  EXPECT_FALSE(d->isShowing());
  EXPECT_FLOAT_EQ(Group(*d)->alpha(), 0);
  EXPECT_FALSE(Group(*d)->blocksRaycasts());
  ASSERT_EQ(d->viewItem.itemInfos.size(), 1u);
  EXPECT_EQ(d->viewItem.itemInfos[0].startPosition, Vec3(30, 40, 0));
  EXPECT_FLOAT_EQ(d->viewItem.itemInfos[0].startAlpha, 1) << "taken before the hide";
  EXPECT_EQ(finished_, 0) << "immediate forms fire nothing";

  auto shown = Make("shown", [](ViewItemDisplay& v) {
    v.HideAtStart = false;
    v.ShowAtStart = true;
  });
  EXPECT_TRUE(shown->isShowing());
  EXPECT_FLOAT_EQ(Group(*shown)->alpha(), 1);
}

TEST_F(ViewItemDisplayTest, ShowHideShowInOneFrameRunsTheFirstAndTheLastOnly) {
  auto d = Make("item", [](ViewItemDisplay& v) { v.ChangeGOActive = true; });
  d->Show();
  d->Hide();
  d->Show();
  EXPECT_TRUE(d->isShowing()) << "a waiting hide changes nothing";
  EXPECT_NEAR(ScaleX(*d), 0.1f, 1e-5) << "a show scales in from a tenth";
  Run(0.5);
  EXPECT_EQ(finished_, 0);
  Run(0.05);
  EXPECT_EQ(finished_, 1);
  EXPECT_NEAR(ScaleX(*d), 0.1f, 1e-5) << "the last request, a show, plays again from a tenth";
  Run(0.55);
  EXPECT_EQ(finished_, 2);
  EXPECT_NEAR(ScaleX(*d), 1, 1e-5);
  EXPECT_TRUE(d->isShowing());
  Run(1.0);
  EXPECT_TRUE(d->gameObject().activeSelf()) << "the hide's deactivation finds it showing";
  EXPECT_FLOAT_EQ(Group(*d)->alpha(), 1);
  EXPECT_EQ(finished_, 2);
}

TEST_F(ViewItemDisplayTest, RequestsDuringAnAnimationWaitAndTheLatestRuns) {
  auto d = Make("item");
  d->Show();
  Run(0.2);
  d->Hide();
  d->Show(true);  // already showing: no request
  EXPECT_TRUE(d->isShowing());
  Run(0.35);
  EXPECT_EQ(finished_, 1);
  EXPECT_FALSE(d->isShowing()) << "the waiting hide started when the show ended";
  EXPECT_FLOAT_EQ(Group(*d)->alpha(), 1) << "the hide is still animating";
  Run(0.55);
  EXPECT_EQ(finished_, 2);
  EXPECT_NEAR(ScaleX(*d), 0.1f, 1e-5);
  EXPECT_FLOAT_EQ(Group(*d)->alpha(), 0);
  EXPECT_FALSE(Group(*d)->blocksRaycasts());

  // Show(false) on a showing item plays the show again.
  d->ShowImmediately();
  d->Show(false);
  EXPECT_NEAR(ScaleX(*d), 0.1f, 1e-5);
  Run(0.55);
  EXPECT_EQ(finished_, 3);
}

TEST_F(ViewItemDisplayTest, NumbersGivenToShowAndHideAreCheckFlagsOfTheQueuedForms) {
  auto d = Make("item");
  d->ShowImmediately();
  d->Hide(0.5f);
  EXPECT_FALSE(d->isShowing()) << "a queued hide, not the animation alone";
  Run(0.55);
  EXPECT_EQ(finished_, 1);
  d->Hide(0.5f);  // hidden already: nothing
  d->Show(1);
  d->Show(1);  // showing already: nothing
  EXPECT_TRUE(d->isShowing());
  Run(1.2);
  EXPECT_EQ(finished_, 2);

  // The animation alone, after its offset, leaves isShowing as it was.
  d->HideImmediately();
  d->Show(DelayOffset{0.2f});
  EXPECT_FALSE(d->isShowing());
  Run(0.2);
  EXPECT_NEAR(ScaleX(*d), 0.1f, 1e-5) << "still waiting out the offset";
  Run(0.55);
  EXPECT_NEAR(ScaleX(*d), 1, 1e-5);
  EXPECT_EQ(finished_, 3);
}

TEST_F(ViewItemDisplayTest, ImmediateFormsActAtOnceAndFireNothing) {
  auto d = Make("item");
  d->ShowImmediately();
  d->Hide();
  Run(0.2);
  // During the hide: visible at once, the hide never finishes, and the next request runs at once.
  d->ShowImmediately();
  EXPECT_TRUE(d->isShowing());
  EXPECT_FLOAT_EQ(Group(*d)->alpha(), 1);
  EXPECT_TRUE(Group(*d)->blocksRaycasts());
  const float leftAt = ScaleX(*d);
  EXPECT_NE(leftAt, 1) << "the pose stays where the hide left it";
  Run(1.0);
  EXPECT_EQ(finished_, 0);
  EXPECT_FLOAT_EQ(ScaleX(*d), leftAt);
  d->Hide();
  Run(0.55);
  EXPECT_EQ(finished_, 1);
  d->HideImmediately();
  EXPECT_EQ(finished_, 1);
}

TEST_F(ViewItemDisplayTest, HideDeactivatesOneAndAHalfSecondsLaterUnlessShowingAgain) {
  auto d = Make("item", [](ViewItemDisplay& v) { v.ChangeGOActive = true; });
  d->ShowImmediately();
  d->Hide();
  Run(1.45);
  EXPECT_TRUE(d->gameObject().activeSelf());
  Run(0.05);
  EXPECT_FALSE(d->gameObject().activeSelf());

  // A hide behind a show: one deactivation from the call (t = 0.1 + 1.5), one from the step
  // (t = 0.55 + 1.5); the second finds the item showing again and does nothing.
  d->Show();
  EXPECT_TRUE(d->gameObject().activeSelf()) << "a show activates";
  Run(0.1);
  d->Hide();
  Run(1.55);  // t = 1.65
  EXPECT_FALSE(d->gameObject().activeSelf());
  d->ShowImmediately();
  EXPECT_TRUE(d->gameObject().activeSelf());
  Run(0.5);  // t = 2.15
  EXPECT_TRUE(d->gameObject().activeSelf());
}

// Without any tween a show or hide ends inside the call: it shows or hides, fires once and
// leaves nothing waiting, so the queue cannot re-run itself.
TEST_F(ViewItemDisplayTest, UnanimatedShowsAndHidesEndAtOnceExactlyOnce) {
  const std::vector<std::pair<std::string, std::function<void(ViewItemDisplay&)>>> cases = {
      {"Scale_New", [](ViewItemDisplay& v) { v.displayAnimType = DisplayAnimType::Scale_New; }},
      {"unknown type",
       [](ViewItemDisplay& v) { v.displayAnimType = static_cast<DisplayAnimType>(42); }},
      {"DIY, all disabled", [](ViewItemDisplay& v) { v.displayAnimType = DisplayAnimType::DIY; }},
  };
  for (const auto& [name, configure] : cases) {
    SCOPED_TRACE(name);
    finished_ = 0;
    auto d = Make(name, configure);
    d->Show();
    EXPECT_EQ(finished_, 1);
    EXPECT_TRUE(d->isShowing());
    EXPECT_FLOAT_EQ(Group(*d)->alpha(), 1);
    EXPECT_TRUE(Group(*d)->blocksRaycasts());
    d->Hide();
    EXPECT_EQ(finished_, 2);
    EXPECT_FALSE(d->isShowing());
    EXPECT_FLOAT_EQ(Group(*d)->alpha(), 0);
    Run(0.2);
    EXPECT_EQ(finished_, 2);
  }
}

TEST_F(ViewItemDisplayTest, TimedFormsCallBackOnTimeWhateverTheAnimationDoes) {
  auto d = Make("item");
  int called = 0;
  d->Show();
  d->Hide([&] { ++called; }, 2.0f);  // waits behind the show
  Run(1.95);
  EXPECT_EQ(called, 0);
  Run(0.05);
  EXPECT_EQ(called, 1);
  EXPECT_EQ(finished_, 2);
}

TEST_F(ViewItemDisplayTest, StaggerSoundsAndColliders) {
  // Three scene-made objects fading in at 0.1, 0.2, 0.3 s; all fading out after 0.1 s.
  std::vector<Ref<GameObject>> parts;
  auto d = Make("group", [&](ViewItemDisplay& v) {
    v.displayAnimType = DisplayAnimType::DIY;
    v.delayTime = 0.1f;
    v.viewItem.inAnim = game::DefaultUIAnim::FadeInAnim().Copy();
    v.viewItem.outAnim = game::DefaultUIAnim::FadeOutAnim().Copy();
    for (int i = 0; i < 2; ++i) {
      parts.push_back(MakeRect("part" + std::to_string(i), canvas_->transform())->gameObject());
      v.viewItem.itemSceneObjects.push_back(parts.back());
    }
    v.SoundName = "bubble";
    v.SoundDelayTime = -1;
  });
  parts.push_back(d->gameObject());
  ASSERT_EQ(d->viewItem.itemInfos.size(), 3u) << "its own object joins the scene's list last";
  auto box = d->gameObject().AddComponent<BoxCollider2D>();
  Ref<RectTransform> nested = MakeRect("nested", d->transform());
  nested->gameObject().AddComponent<ViewDisplay>();
  auto nestedBox = nested->gameObject().AddComponent<BoxCollider2D>();
  Ref<RectTransform> child = MakeRect("child", d->transform());
  auto circle = child->gameObject().AddComponent<CircleCollider2D>();
  d->HideImmediately();
  EXPECT_FALSE(box->enabled());
  EXPECT_FALSE(circle->enabled());
  EXPECT_TRUE(nestedBox->enabled()) << "a nested panel keeps its own colliders";

  d->Show();
  auto& sound = engine().Get<SoundPlayer>();
  ASSERT_NE(sound.LastPlay("bubble"), nullptr) << "the named sound plays even with no delay set";
  EXPECT_EQ(sound.LastPlay("bubble")->delay, 0);
  EXPECT_EQ(sound.PlayCount(ViewItemDisplay::kDefaultSound), 0);
  auto alpha = [](const Ref<GameObject>& g) { return g->GetComponent<CanvasGroup>()->alpha(); };
  Run(0.2);  // the first is 0.1 s into its fade, the second just starting, the third waiting
  EXPECT_NEAR(alpha(parts[0]), 0.1f / 0.55f, 1e-4);
  EXPECT_NEAR(alpha(parts[1]), 0, 1e-4);
  EXPECT_NEAR(alpha(parts[2]), 0, 1e-4);
  Run(0.65);  // the last ends at 0.3 + 0.55
  EXPECT_EQ(finished_, 1);
  EXPECT_TRUE(box->enabled());
  EXPECT_TRUE(circle->enabled());

  d->Hide();
  Run(0.1);
  for (const auto& p : parts)
    EXPECT_NEAR(alpha(p), 1, 1e-4) << "every out animation waits delayTime";
  Run(0.55);
  EXPECT_EQ(finished_, 2);
  EXPECT_FALSE(box->enabled());
}

// A move-and-turn preset starts two tweens per object; a kill must reach both, or the turn goes on
// after an immediate form and fights the next animation.
TEST_F(ViewItemDisplayTest, KillsReachEveryPartOfAnAnimation) {
  auto move2 = [](ViewItemDisplay& v) { v.displayAnimType = DisplayAnimType::Move2; };
  struct Case {
    std::string name;
    std::function<void(ViewItemDisplay&)> start, cut;
  };
  const std::vector<Case> cases = {
      {"show cut by HideImmediately", [](ViewItemDisplay& v) { v.Show(); },
       [](ViewItemDisplay& v) { v.HideImmediately(); }},
      {"hide cut by ShowImmediately",
       [](ViewItemDisplay& v) {
         v.ShowImmediately();
         v.Hide();
       },
       [](ViewItemDisplay& v) { v.ShowImmediately(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    finished_ = 0;
    auto d = Make(c.name, move2);
    c.start(*d);
    Run(0.2);
    c.cut(*d);
    const Quat turned = d->transform().localRotation();
    const Vec2 at = Anchored(*d);
    Run(0.8);
    EXPECT_EQ(d->transform().localRotation(), turned) << "the turn stopped with the move";
    EXPECT_EQ(Anchored(*d), at);
    EXPECT_EQ(finished_, 0);
  }

  // A hide started over a cut show turns exactly as a hide from rest does.
  auto cut = Make("cut", move2);
  auto rest = Make("rest", move2);
  rest->ShowImmediately();
  cut->Show();
  Run(0.2);
  cut->ShowImmediately();
  cut->Hide();
  rest->Hide();
  for (int frame = 0; frame < 18; ++frame) {
    Run(kDt);
    EXPECT_NEAR(Quat::Angle(cut->transform().localRotation(), rest->transform().localRotation()), 0,
                1e-2)
        << "frame " << frame;
    // The move (0.825 s) outlasts the turn (0.55 s) and ends each hide.
    EXPECT_EQ(finished_, frame >= 16 ? 2 : 0) << "frame " << frame;
  }
}

TEST_F(ViewItemDisplayTest, AQueuedShowOnTopAnimatesOnItsTopCanvas) {
  auto d = Make("item", [](ViewItemDisplay& v) { v.isAnimOnTop = true; });
  d->Show();
  auto canvas = d->gameObject().GetComponent<Canvas>();
  ASSERT_TRUE(canvas);
  EXPECT_TRUE(canvas->overrideSorting());
  EXPECT_EQ(canvas->sortingOrder(), 88);
  Run(0.2);
  d->Show();  // waits for the first
  Run(0.35);
  ASSERT_EQ(finished_, 1);
  EXPECT_TRUE(canvas->overrideSorting()) << "the waiting show began on top";
  EXPECT_EQ(canvas->sortingOrder(), 88);
  Run(0.55);
  EXPECT_EQ(finished_, 2);
  EXPECT_FALSE(canvas->overrideSorting());
  EXPECT_EQ(canvas->sortingOrder(), 0);
}

}  // namespace
