/*
 * Plays whole panels of grouped objects on a simulated clock and checks what moves when, which
 * requests run and how often the finish event fires. Each test fills panel_ with children and then
 * calls Make, whose activation runs the display's creation, so children and settings must be in
 * place by then. Show and Hide start work that Run advances frame by frame, and finished_ collects
 * the events of both directions.
 */
#include "presentation/view_display.h"

#include <functional>
#include <string>
#include <vector>

#include "platform/physics2d.h"
#include "platform/rect_transform.h"
#include "platform/sound.h"
#include "platform/ui_widgets.h"
#include "support/ui_fixture.h"

using namespace engine;
using game::ViewDisplay;

namespace {

// Eleven frames make up one 0.55 s tween and five the 0.25 s between two objects, so the checked
// moments fall on frame boundaries.
constexpr double kDt = 0.05;

class ViewDisplayTest : public testing_support::UITest {
 protected:
  void SetUp() override {
    canvas_ = MakeCanvas("Canvas");
    panel_ = MakeRect("panel", canvas_->transform(), {10, 10});
  }

  // Children named `name` with `count` objects each.
  Ref<RectTransform> AddGroup(const std::string& name, int count) {
    Ref<RectTransform> g = MakeRect(name, *panel_);
    for (int i = 0; i < count; ++i)
      MakeRect(name + "_" + std::to_string(i), *g);
    return g;
  }

  // Adds the display to the finished panel, configured before its creation runs.
  Ref<ViewDisplay> Make(const std::function<void(ViewDisplay&)>& configure = {}) {
    // While the panel is inactive, adding the component does not run its creation; SetActive(true)
    // does, after configure and the listener. An event fired by the hide at creation would
    // therefore be counted too.
    panel_->gameObject().SetActive(false);
    auto d = panel_->gameObject().AddComponent<ViewDisplay>();
    if (configure) configure(*d);
    d->finishDelegate.AddListener([this] { ++finished_; });
    panel_->gameObject().SetActive(true);
    return d;
  }
  static float Alpha(Transform& t) { return t.gameObject().GetComponent<CanvasGroup>()->alpha(); }
  static float ScaleX(Transform& t) { return t.localScale().x; }
  int ShowSounds() { return engine().Get<SoundPlayer>().PlayCount(ViewDisplay::kShowSound); }
  void Run(double seconds) { StepFor(seconds, kDt); }

  Ref<Canvas> canvas_;
  Ref<RectTransform> panel_;
  int finished_ = 0;
};

TEST_F(ViewDisplayTest, GroupsComeFromPrefixedChildrenAndTheirNameEndings) {
  AddGroup("group_title", 1);
  AddGroup("group_listFADE", 2);
  AddGroup("group_buttonsmoveright", 1);
  AddGroup("Group_notagroup", 1);
  auto d = Make();
  ASSERT_EQ(d->viewItems.size(), 3u) << "the prefix keeps its case";
  EXPECT_TRUE(d->viewItems[0].inAnim.scale.enabled);
  EXPECT_TRUE(d->viewItems[1].inAnim.fade.enabled) << "the ending ignores case";
  // A recognised ending replaces the scale that a plain name such as group_title gets; it is not
  // added to it.
  EXPECT_FALSE(d->viewItems[1].inAnim.scale.enabled);
  EXPECT_TRUE(d->viewItems[2].inAnim.move.enabled);
  EXPECT_EQ(d->viewItems[2].outAnim.move.moveDirection, game::MoveDirection::Right);
  EXPECT_EQ(d->viewItems[1].itemInfos.size(), 2u);
  EXPECT_FALSE(d->isShowing()) << "hidden at creation";
  EXPECT_FLOAT_EQ(Alpha(*panel_), 0);

  // Without prefixed children the panel is one group of its direct children.
  panel_ = MakeRect("plain", canvas_->transform());
  MakeRect("a", *panel_);
  MakeRect("b", *panel_);
  auto plain = Make();
  ASSERT_EQ(plain->viewItems.size(), 1u);
  EXPECT_EQ(plain->viewItems[0].itemInfos.size(), 2u);
}

TEST_F(ViewDisplayTest, ObjectsStaggerAndTheNextGroupStartsWhenTheLastBegins) {
  for (bool whenFinish : {false, true}) {
    SCOPED_TRACE(whenFinish ? "next group when the last finishes" : "when the last begins");
    panel_ = MakeRect(whenFinish ? "late" : "early", canvas_->transform());
    Ref<RectTransform> first = AddGroup("group_1", 4);
    Ref<RectTransform> second = AddGroup("group_2", 1);
    finished_ = 0;
    auto d = Make([&](ViewDisplay& v) { v.playNextGroupWhenFinish = whenFinish; });
    Transform& next = *second->GetChild(0);
    d->Show();
    EXPECT_TRUE(d->isShowing()) << "counts as showing from the first step";
    Run(0.5);
    EXPECT_GT(ScaleX(*first->GetChild(1)), 0.01f) << "began at 0.25 s";
    EXPECT_NEAR(ScaleX(*first->GetChild(2)), 0.001f, 1e-4) << "begins at 0.5 s";
    EXPECT_NEAR(ScaleX(*first->GetChild(3)), 0.001f, 1e-4) << "begins at 0.75 s";
    // Four objects start at 0, 0.25, 0.5 and 0.75 s. The next group starts with the last of them
    // at 0.75 s, or at 1.3 s once its 0.55 s tween is over. The run below stops one frame earlier,
    // at 0.7 or 1.25 s.
    const double secondAt = whenFinish ? 0.75 + 0.55 : 0.75;
    Run(secondAt - 0.5 - kDt);
    EXPECT_FLOAT_EQ(Alpha(next), 0) << "the second group has not begun";
    Run(kDt);
    EXPECT_FLOAT_EQ(Alpha(next), 1);
    EXPECT_EQ(finished_, 0);
    Run(0.55 + kDt);
    EXPECT_EQ(finished_, 1);
    EXPECT_NEAR(ScaleX(next), 1, 1e-4);

    // Hidden in reverse: the second group, then the first from its last object to its first.
    d->Hide();
    Run(0.55);
    EXPECT_NEAR(ScaleX(next), 0.001f, 1e-4);
    EXPECT_NEAR(ScaleX(*first->GetChild(0)), 1, 1e-4) << "the first group is still waiting";
    EXPECT_TRUE(d->isShowing()) << "a hide clears showing only at its end";
    // A hide waits for the group before to finish under both settings: 0.55 s for the second
    // group, then 0.75 + 0.55 s for the first, 1.85 s in all. This run stops at 1.8 s.
    Run(0.75 + 0.55 - kDt);
    EXPECT_EQ(finished_, 1);
    Run(kDt);
    EXPECT_EQ(finished_, 2);
    EXPECT_FALSE(d->isShowing());
    EXPECT_FALSE(panel_->gameObject().GetComponent<CanvasGroup>()->blocksRaycasts());
  }
}

TEST_F(ViewDisplayTest, RequestRuleAndRequestsThatFindThePanelAsItIs) {
  AddGroup("group_a", 1);
  auto d = Make();
  d->Hide();  // already hidden: ends at once, no event
  EXPECT_EQ(finished_, 0);
  d->Show();
  EXPECT_EQ(ShowSounds(), 1);
  d->Hide();
  d->Show();  // only this one runs next, and finds the panel showing
  Run(0.6);
  EXPECT_EQ(finished_, 1);
  EXPECT_EQ(ShowSounds(), 1);
  EXPECT_TRUE(d->isShowing());
  d->Show();  // showing: nothing, and ready at once
  d->Hide();
  Run(0.6);
  EXPECT_EQ(finished_, 2);
  EXPECT_FALSE(d->isShowing());
  EXPECT_EQ(ShowSounds(), 1);

  // A show asked for during a hide runs after it.
  d->Show();
  Run(0.6);
  d->Hide();
  Run(0.2);
  d->Show();
  // 0.2 + 0.4 s passes the hide's end at 0.55 s by one frame, enough for the waiting show to
  // start. Three events came before this hide, which adds the fourth, and the show adds the fifth.
  Run(0.4);
  // With the next group started as the last object's tween begins, a show ends as its last
  // object begins to move.
  EXPECT_EQ(finished_, 5) << "the hide ended, then the show began and ended";
  EXPECT_TRUE(d->isShowing());
  EXPECT_EQ(ShowSounds(), 3);
  Run(0.6);
  EXPECT_EQ(finished_, 5);
}

TEST_F(ViewDisplayTest, HideImmediatelyDuringAShowLetsTheShowFinish) {
  Ref<RectTransform> g = AddGroup("group_a", 1);
  auto box = g->GetChild(0)->gameObject().AddComponent<BoxCollider2D>();
  // By default the show of a single object ends as its tween begins, before the cut at 0.2 s.
  // Waiting for the tween keeps the show running until 0.55 s.
  auto d = Make([](ViewDisplay& v) { v.playNextGroupWhenFinish = true; });
  EXPECT_FALSE(box->enabled());
  d->Show();
  Run(0.2);
  d->HideImmediately();
  EXPECT_FALSE(d->isShowing());
  EXPECT_FLOAT_EQ(Alpha(*panel_), 0);
  EXPECT_EQ(finished_, 0);
  Run(0.35);
  EXPECT_EQ(finished_, 1);
  EXPECT_TRUE(box->enabled());
  EXPECT_FLOAT_EQ(Alpha(*panel_), 0) << "the end step does not show the panel";
}

TEST_F(ViewDisplayTest, AGroupWithoutTweenIsLoggedAndPassedOver) {
  AddGroup("group_amove", 2);
  AddGroup("group_b", 1);
  auto d = Make([](ViewDisplay& v) { v.defaultAnimIndex = 2; });
  d->Show();
  EXPECT_TRUE(log_.Contains(ViewDisplay::kMissingTweenLog));
  Run(0.6);
  // The event still has to come, here and after the hide: a group with no tween must not hold up
  // the others, or the request would never end.
  EXPECT_EQ(finished_, 1);
  d->Hide();
  Run(0.6);
  EXPECT_TRUE(log_.Contains(ViewDisplay::kMissingTweenLog + " :group_amove_0"));
  EXPECT_EQ(finished_, 2);
}

}  // namespace
