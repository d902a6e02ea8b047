/*
 * Checks a table that shows one page at a time by sliding its content: page i lies at i * 1920, so
 * showing it puts the content at -1920 * i. Moves, arrow taps and drags change currentIndex at
 * once, while the content follows over 0.5 s; the dots, the arrows' alpha and changeIndexEvent go
 * with the index. MoveLeft slides the content left and so goes on a page, and MoveRight goes back.
 * Pages have to be in the content before Init, which collects them and lays them out with their
 * dots.
 */
#include "presentation/scroll_table.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/input.h"
#include "platform/texture.h"
#include "platform/ui_widgets.h"
#include "support/ui_fixture.h"

using namespace engine;
using game::ScrollRectTable;
using game::ScrollRectTableItem;

namespace {

std::shared_ptr<Sprite> MakeSprite(const std::string& name) {
  auto s = Sprite::Create(std::make_shared<Texture>(4, 4), Rect{0, 0, 4, 4});
  s->name = name;
  return s;
}

// A full-screen table of pages under a canvas of reference width 1920, with a dot row 300 wide
// and two arrows. Each page scrolls a content that covers it, so any drag of it is an over-drag.
class ScrollTableTest : public testing_support::UITest {
 protected:
  void SetUp() override {
    canvas_ = MakeCanvas("Canvas");
    auto scaler = canvas_->gameObject().AddComponent<CanvasScaler>();
    scaler->set_uiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->set_referenceResolution({1920, 1080});
    Transform& root = canvas_->transform();
    table_ =
        MakeRect("Table", root, {}, {1920, 1080})->gameObject().AddComponent<ScrollRectTable>();
    table_->content = MakeRect("Content", table_->transform(), {}, {1920, 1080});
    table_->indexMarkParent = MakeRect("Dots", root, {0, -500}, {300, 20});
    table_->indexPrefab = &MakeImage("DotTemplate", root, {0, 400}, {10, 10})->gameObject();
    table_->lightImg = light_;
    table_->darkImg = dark_;
    table_->leftBtn =
        MakeImage("Left", root, {-900, 0}, {80, 80})->gameObject().AddComponent<Button>();
    table_->rightBtn =
        MakeImage("Right", root, {900, 0}, {80, 80})->gameObject().AddComponent<Button>();
    table_->changeIndexEvent.AddListener([this](int i) { changes_.push_back(i); });
  }

  // Adds pages and nothing more; Init has to be called afterwards for the table to take them in.
  void AddPages(int n) {
    for (int i = 0; i < n; ++i) {
      auto page = MakeImage("Page" + std::to_string(i), *table_->content, {}, {1920, 1080});
      auto item = page->gameObject().AddComponent<ScrollRectTableItem>();
      item->content = MakeRect("PageContent" + std::to_string(i), page->transform());
      item->content->StretchToParent();  // at rest its lower-left offset is zero
    }
  }

  // Builds the pages and lets the table start.
  void Begin(int pages) {
    AddPages(pages);
    table_->Init();
    Step();
  }

  float ContentX() const { return table_->content->localPosition().x; }
  int Lines(const std::string& text) const {
    const auto all = log_.texts();
    return static_cast<int>(std::count(all.begin(), all.end(), text));
  }
  float Alpha(const Ref<Button>& b) const { return b->GetComponent<CanvasGroup>()->alpha(); }
  // Index of the first dot with the light sprite, or -1 when none has it.
  int LitDot() const {
    for (std::size_t i = 0; i < table_->indexImgs.size(); ++i)
      if (table_->indexImgs[i]->sprite() == light_) return static_cast<int>(i);
    return -1;
  }

  std::shared_ptr<Sprite> light_ = MakeSprite("light"), dark_ = MakeSprite("dark");
  Ref<Canvas> canvas_;
  Ref<ScrollRectTable> table_;
  std::vector<int> changes_;
};

TEST_F(ScrollTableTest, InitPlacesPagesByTheReferenceWidthAndKeepsMatchingDots) {
  AddPages(3);
  table_->Init();
  ASSERT_EQ(table_->items.size(), 3u);
  for (int i = 0; i < 3; ++i)
    EXPECT_FLOAT_EQ(table_->items[i]->transform().localPosition().x, 1920.0f * i);
  ASSERT_EQ(table_->indexImgs.size(), 3u);
  for (const auto& dot : table_->indexImgs) {
    EXPECT_EQ(dot->transform().parent(), table_->indexMarkParent.get());
    // The row of 300 is shared out: 100 for each of three dots, 60 for each of five.
    EXPECT_FLOAT_EQ(dynamic_cast<RectTransform&>(dot->transform()).sizeDelta().x, 100);
  }
  EXPECT_EQ(LitDot(), 0);
  EXPECT_EQ(changes_, std::vector<int>{0}) << "Init reports the page it stays on";

  // The same pages keep their dots; a page added at run time gets a fresh row.
  Image* first = table_->indexImgs[0].get();
  table_->Init();
  EXPECT_EQ(table_->indexImgs[0].get(), first);
  AddPages(2);
  table_->Init();
  ASSERT_EQ(table_->indexImgs.size(), 5u);
  // Five and not eight: the old three dots have left the row by the time Init returns.
  EXPECT_EQ(table_->indexMarkParent->childCount(), 5);
  EXPECT_FLOAT_EQ(dynamic_cast<RectTransform&>(table_->indexImgs[0]->transform()).sizeDelta().x,
                  60);
  EXPECT_FLOAT_EQ(table_->items[4]->transform().localPosition().x, 1920.0f * 4);
}

TEST_F(ScrollTableTest, MovesStepWithinThePagesAndReportEveryChange) {
  Begin(3);
  changes_.clear();
  struct Case {
    const char* op;
    int index;
    bool reported;
    // An arrow has alpha 0 where no page lies that way, and 1 elsewhere.
    float leftAlpha, rightAlpha;
  };
  const Case cases[] = {
      {"right", 0, false, 0, 1},  // nothing before page 0
      {"left", 1, true, 1, 1},   {"left", 2, true, 1, 0},
      {"left", 2, false, 1, 0},  // nothing past the last page
      {"right", 1, true, 1, 1},  {"right", 0, true, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.op) + " to " + std::to_string(c.index));
    const std::size_t before = changes_.size();
    // When a move is refused both values are equal, so the two position checks then ask that the
    // content stands still.
    const float from = ContentX(), to = -1920.0f * c.index;
    if (std::string(c.op) == "left")
      table_->MoveLeft();
    else
      table_->MoveRight();
    EXPECT_EQ(table_->currentIndex, c.index);
    EXPECT_EQ(changes_.size(), before + (c.reported ? 1 : 0));
    if (c.reported) {
      EXPECT_EQ(changes_.back(), c.index);
    }
    EXPECT_EQ(LitDot(), c.index);
    EXPECT_FLOAT_EQ(Alpha(table_->leftBtn), c.leftAlpha);
    EXPECT_FLOAT_EQ(Alpha(table_->rightBtn), c.rightAlpha);
    StepFor(0.25);
    // The slide covers 1920 in 0.5 s, or 3840 per second, so 70 allows for about 0.018 s of frame
    // timing.
    EXPECT_NEAR(ContentX(), (from + to) / 2, 70) << "linear, half way after 0.25 s";
    StepFor(0.3);
    EXPECT_NEAR(ContentX(), to, 1e-3);
  }

  // The arrows turn the pages: the left one back, the right one on.
  touch_.TapOn("Right");
  EXPECT_EQ(table_->currentIndex, 1);
  touch_.TapOn("Left");
  EXPECT_EQ(table_->currentIndex, 0);
}

TEST_F(ScrollTableTest, LockedFirstPageIsNotReachedBackButItsArrowStays) {
  table_->lockFirstPage = true;
  Begin(3);
  table_->MoveLeft();
  ASSERT_EQ(table_->currentIndex, 1);
  const std::size_t reports = changes_.size();
  table_->MoveRight();
  EXPECT_EQ(table_->currentIndex, 1);
  EXPECT_EQ(changes_.size(), reports);
  // At page 0 without the lock this alpha is 0. Here page 1 is the first that can be reached, yet
  // the arrow remains.
  EXPECT_FLOAT_EQ(Alpha(table_->leftBtn), 1);
}

TEST_F(ScrollTableTest, TourRunsFromTheLastPageBackWithoutInput) {
  for (bool locked : {false, true}) {
    SCOPED_TRACE(locked ? "first page locked" : "all pages");
    table_->lockFirstPage = locked;
    // The second round reuses the pages; another Begin would add four more.
    if (table_->items.empty()) Begin(4);
    table_->ShowAllItem();
    Ref<CanvasGroup> group = table_->GetComponent<CanvasGroup>();
    EXPECT_EQ(table_->currentIndex, 3);
    EXPECT_FLOAT_EQ(ContentX(), -1920.0f * 3) << "placed at once";
    EXPECT_FALSE(group->blocksRaycasts());
    EXPECT_FALSE(table_->leftBtn->gameObject().activeSelf());
    // A step comes every 0.25 s: page 2 at the first update, page 1 a quarter second later and,
    // without the lock, page 0 after the next. The short steps of 0.01 s keep each check just past
    // such a moment.
    Step(0.01);
    EXPECT_EQ(table_->currentIndex, 2) << "the first step runs at the next update";
    // With the lock the tour stops at page 1 but takes the same time: input comes back about 1 s
    // after the start in both rounds.
    const int p1 = 1, p0 = locked ? 1 : 0;
    StepFor(0.25, 0.01);
    EXPECT_EQ(table_->currentIndex, p1);
    StepFor(0.25, 0.01);
    EXPECT_EQ(table_->currentIndex, p0);
    StepFor(0.25, 0.01);
    EXPECT_EQ(table_->currentIndex, p0);
    EXPECT_FALSE(group->blocksRaycasts());
    StepFor(0.25, 0.01);
    EXPECT_TRUE(group->blocksRaycasts());
    EXPECT_TRUE(table_->leftBtn->gameObject().activeSelf());
    EXPECT_TRUE(table_->rightBtn->gameObject().activeSelf());
    StepFor(0.5);
    EXPECT_NEAR(ContentX(), -1920.0f * p0, 1e-3);
  }
}

TEST_F(ScrollTableTest, PageOverDragsTurnPagesOnceASecondAndLogTheirDirection) {
  Begin(3);
  Ref<ScrollRectTableItem> first = table_->items[0];
  int starts = 0;
  first->moveStartEvent.AddListener([&] { ++starts; });
  const Vec2 centre{960, 540};
  const auto drag = [&](Vec2 from, Vec2 by) {
    touch_.Press(from);
    touch_.MoveTo(from + by, 10);
    touch_.Release();
  };

  // More than an eighth of the screen to the left, after the rubber band: one page on, once.
  drag(centre, {-700, 0});
  // An eighth of 1920 is 240. The drag of 700 still exceeds it after the rubber band has shortened
  // it, while the 200 used further down is under it from the start.
  EXPECT_EQ(table_->currentIndex, 1);
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(Lines("Left"), 1);
  EXPECT_TRUE(first->isMoving);
  // A second over-drag of the same page within the second is ignored.
  drag(centre, {-700, 0});
  EXPECT_EQ(table_->currentIndex, 1);
  EXPECT_EQ(Lines("Left"), 1);
  StepFor(1.0);
  EXPECT_FALSE(first->isMoving);

  // Page 1 now fills the screen; to the right turns back.
  drag(centre, {700, 0});
  EXPECT_EQ(table_->currentIndex, 0);
  EXPECT_EQ(Lines("Right"), 1);
  // Longer than both the 0.5 s slide and the one-second hold, so the next drag meets a table at
  // rest.
  StepFor(1.5);

  // Vertical over-drags only log; a short drag does nothing.
  drag(centre - Vec2{0, 300}, {0, 700});
  EXPECT_GE(Lines("Up"), 1);
  StepFor(1.5);
  drag(centre + Vec2{0, 300}, {0, -700});
  EXPECT_GE(Lines("Down"), 1);
  StepFor(1.5);
  drag(centre, {-200, 0});
  EXPECT_EQ(table_->currentIndex, 0);
  // Still 1: the turn back was dragged on page 1, which is another item with its own event, and
  // the vertical drags on page 0 do not raise it.
  EXPECT_EQ(starts, 1);

  // A table that takes no drags ignores them.
  table_->canDragMove = false;
  // Waits out the one-second hold, so that canDragMove alone can be why the next drag has no
  // effect.
  StepFor(1.5);
  drag(centre, {-700, 0});
  EXPECT_EQ(table_->currentIndex, 0);
  EXPECT_EQ(Lines("Left"), 1);
}

}  // namespace
