#include "platform/scroll_view.h"

#include <gmock/gmock.h>

#include "platform/layout_groups.h"
#include "support/ui_fixture.h"

using namespace engine;
using testing_support::UITest;

namespace {

// A vertical list: a 400 x 300 viewport at the screen centre, masked, holding content 1000 high
// that starts at the top.
class ScrollViewTest : public UITest {
 protected:
  ScrollViewTest() { list_ = MakeList("List", canvas_->transform(), {}); }

  Ref<ScrollRect> MakeList(const std::string& name, Transform& parent, Vec2 pos) {
    auto view = MakeImage(name, parent, pos, {400, 300});
    view->gameObject().AddComponent<Mask>();
    auto content = MakeRect(name + "Content", view->transform());
    content->set_anchorMin({0, 1});
    content->set_anchorMax({1, 1});
    content->set_pivot({0.5f, 1});
    content->set_sizeDelta({0, 1000});
    auto sr = view->gameObject().AddComponent<ScrollRect>();
    sr->content = content;
    sr->horizontal = false;
    return sr;
  }
  float ContentY() const { return list_->content->anchoredPosition().y; }
  // Presses at `at` and moves 12 pixels along `dir`, which begins the drag; the content follows
  // the finger from there on (the first pixels only decide that it is a drag).
  void StartDrag(Vec2 at, Vec2 dir) {
    touch_.Press(at);
    touch_.MoveTo(at + dir.Normalized() * 12);
  }
  static Vec2 Centre() { return {960, 540}; }

  Ref<Canvas> canvas_ = MakeCanvas("Canvas");
  Ref<ScrollRect> list_;
};

TEST_F(ScrollViewTest, NormalizedPositionAndChangeEvent) {
  std::vector<Vec2> changes;
  list_->onValueChanged.AddListener([&](Vec2 p) { changes.push_back(p); });
  EXPECT_FLOAT_EQ(list_->verticalNormalizedPosition(), 1) << "starts at the top";
  list_->set_verticalNormalizedPosition(0);
  EXPECT_NEAR(ContentY(), 700, 1e-3f);
  list_->set_verticalNormalizedPosition(0.5f);
  EXPECT_NEAR(ContentY(), 350, 1e-3f);
  Step();
  ASSERT_FALSE(changes.empty());
  EXPECT_NEAR(changes.back().y, 0.5f, 1e-4f);
  std::size_t n = changes.size();
  Step();
  EXPECT_EQ(changes.size(), n) << "no change, no event";
}

TEST_F(ScrollViewTest, DragScrollsThenInertiaGlidesToAStop) {
  StartDrag(Centre(), {0, 1});
  EXPECT_NEAR(ContentY(), 0, 1e-3f);
  touch_.MoveTo(Centre() + Vec2{40, 112}, 5);
  EXPECT_NEAR(ContentY(), 100, 1e-3f);
  EXPECT_FLOAT_EQ(list_->content->anchoredPosition().x, 0) << "no horizontal scrolling";
  touch_.Release();
  EXPECT_GT(list_->velocity().y, 0);
  float last = ContentY();
  for (int i = 0; i < 240; ++i) {
    Step();
    EXPECT_GE(ContentY(), last);
    last = ContentY();
  }
  EXPECT_GT(last, 150);
  EXPECT_EQ(list_->velocity(), Vec2()) << "slowed down to a stop";
  // Without inertia it stays where the finger left it.
  list_->inertia = false;
  float before = ContentY();
  StartDrag(Centre(), {0, 1});
  touch_.MoveTo(Centre() + Vec2{0, 62}, 5);
  touch_.Release();
  StepFrames(30);
  EXPECT_NEAR(ContentY(), before + 50, 1e-3f);
}

TEST_F(ScrollViewTest, OverDragIsElasticOrClamped) {
  // Pulling the top of the content down by 200 moves it much less, and it springs back.
  StartDrag(Centre(), {0, -1});
  touch_.MoveTo(Centre() - Vec2{0, 212}, 4);
  float rubber = (1 - 1 / (200 * 0.55f / 300 + 1)) * 300;
  EXPECT_NEAR(ContentY(), -200 + (200 - rubber), 1e-2f);
  touch_.Release();
  StepFor(1.0);
  EXPECT_NEAR(ContentY(), 0, 0.5f);

  list_->movementType = ScrollRect::MovementType::Clamped;
  StartDrag(Centre(), {0, -1});
  touch_.MoveTo(Centre() - Vec2{0, 212}, 4);
  EXPECT_NEAR(ContentY(), 0, 1e-3f);
  touch_.Release();
}

TEST_F(ScrollViewTest, AxisFlagsSwitchDuringADrag) {
  list_->inertia = false;
  StartDrag(Centre(), {0, 1});
  touch_.MoveTo(Centre() + Vec2{0, 72}, 3);
  list_->vertical = false;  // as a take-out gesture locks the list's axis
  touch_.MoveTo(Centre() + Vec2{0, 172}, 3);
  EXPECT_NEAR(ContentY(), 60, 1e-3f);
  list_->vertical = true;
  touch_.MoveTo(Centre() + Vec2{0, 212}, 1);
  EXPECT_NEAR(ContentY(), 200, 1e-3f);
  touch_.Release();
}

TEST_F(ScrollViewTest, ScrollbarFollowsAndDrivesTheList) {
  auto track = MakeRect("Bar", canvas_->transform(), {300, 0}, {20, 300});
  auto bar = track->gameObject().AddComponent<Scrollbar>();
  bar->direction = SliderDirection::BottomToTop;
  list_->set_verticalScrollbar(bar);
  Step();
  EXPECT_FLOAT_EQ(bar->value(), 1);
  EXPECT_NEAR(bar->size(), 0.3f, 1e-4f);
  bar->set_value(0);
  EXPECT_NEAR(ContentY(), 700, 1e-3f);
  list_->set_verticalNormalizedPosition(0.25f);
  Step();
  EXPECT_NEAR(bar->value(), 0.25f, 1e-4f);
  // Unwired, the scrollbar no longer moves the list.
  list_->set_verticalScrollbar(nullptr);
  bar->set_value(1);
  EXPECT_NEAR(list_->verticalNormalizedPosition(), 0.25f, 1e-4f);
}

// A cloned list (a template copy) carries every setting, points at its own content and
// scrollbar, and drives only its own content.
TEST_F(ScrollViewTest, ClonesKeepSettingsAndWireTheirOwnParts) {
  auto track = MakeRect("Bar", list_->transform(), {230, 0}, {20, 300});
  auto bar = track->gameObject().AddComponent<Scrollbar>();
  bar->direction = SliderDirection::BottomToTop;
  list_->set_verticalScrollbar(bar);
  list_->elasticity = 0.25f;
  list_->movementType = ScrollRect::MovementType::Clamped;
  Step();  // the scrollbar shows the top: 1
  Ref<ScrollRect> copy = Instantiate(*list_, &canvas_->transform());
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->elasticity, 0.25f);
  EXPECT_EQ(copy->movementType, ScrollRect::MovementType::Clamped);
  EXPECT_FALSE(copy->horizontal);
  ASSERT_TRUE(copy->content);
  EXPECT_EQ(copy->content->transform().parent(), &copy->transform());
  EXPECT_EQ(&copy->verticalScrollbar()->gameObject(), &copy->transform().Find("Bar")->gameObject());
  copy->verticalScrollbar()->set_value(0);
  EXPECT_NEAR(copy->content->anchoredPosition().y, 700, 1e-3f);
  EXPECT_NEAR(ContentY(), 0, 1e-3f) << "the original list did not move";
}

// A vertical list on a horizontal pager: sideways drags on the list turn the pager, drags along
// the list scroll it, and a button cell of the list loses its click once the list is dragged.
TEST_F(ScrollViewTest, SidewaysDragsPassToTheParentPager) {
  DestroyImmediate(list_->gameObject());
  auto pagerView = MakeImage("Pager", canvas_->transform(), {}, {800, 300});
  auto pages = MakeRect("Pages", pagerView->transform(), {-400, 0}, {1600, 300});
  pages->set_pivot({0, 0.5f});
  auto pager = pagerView->gameObject().AddComponent<ScrollRect>();
  pager->content = pages;
  pager->vertical = false;
  pager->inertia = false;
  list_ = MakeList("List", *pages, {-400, 0});
  list_->passDragToParent = true;
  list_->inertia = false;
  auto cell = MakeImage("Cell", *list_->content, {0, 350}, {400, 100});  // under the centre
  int clicks = 0;
  cell->gameObject().AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });

  StartDrag(Centre(), {-1, 0});
  touch_.MoveTo(Centre() - Vec2{112, 5}, 5);
  touch_.Release();
  EXPECT_NEAR(pages->anchoredPosition().x, -500, 1e-3f);
  EXPECT_NEAR(ContentY(), 0, 1e-3f);

  StartDrag(Centre(), {0, 1});
  touch_.MoveTo(Centre() + Vec2{5, 112}, 5);
  touch_.Release();
  EXPECT_NEAR(pages->anchoredPosition().x, -500, 1e-3f);
  EXPECT_NEAR(ContentY(), 100, 1e-3f);
  EXPECT_EQ(clicks, 0);

  touch_.TapOn("Cell");
  EXPECT_EQ(clicks, 1);
}

// A view that works on its laid-out content: it records each rebuild phase and, after layout,
// where the layout group put the first item.
class LaidOutView : public ScrollRect {
 public:
  void Rebuild(CanvasUpdate phase) override {
    ScrollRect::Rebuild(phase);
    phases.push_back(phase);
    if (phase == CanvasUpdate::PostLayout && content && content->childCount() > 0)
      firstX = dynamic_cast<RectTransform&>(*content->GetChild(0)).anchoredPosition().x;
  }
  std::vector<CanvasUpdate> phases;
  float firstX = -1;
};

TEST_F(ScrollViewTest, RebuildRunsAfterLayoutOnceEnabledAndWhenAskedAgain) {
  auto view = MakeImage("Row", canvas_->transform(), {0, -300}, {400, 100});
  auto content = MakeRect("RowContent", view->transform(), {}, {400, 100});
  content->gameObject().AddComponent<HorizontalLayoutGroup>()->padding.left = 30;
  MakeRect("Item", *content, {}, {50, 50});
  auto row = view->gameObject().AddComponent<LaidOutView>();
  row->content = content;
  const std::vector<CanvasUpdate> once{CanvasUpdate::Prelayout, CanvasUpdate::Layout,
                                       CanvasUpdate::PostLayout};
  Step();
  EXPECT_EQ(row->phases, once);
  EXPECT_FLOAT_EQ(row->firstX, 55) << "the item already placed by its group";
  StepFrames(3);
  EXPECT_EQ(row->phases.size(), 3u) << "not every frame";

  row->SetDirty();
  row->SetDirty();
  Step();
  EXPECT_EQ(row->phases.size(), 6u) << "once per request, however often asked";
  row->set_enabled(false);
  Step();
  row->set_enabled(true);
  EXPECT_EQ(row->phases.size(), 6u);
  Step();
  EXPECT_EQ(row->phases.size(), 9u) << "again after being enabled";
}

}  // namespace
