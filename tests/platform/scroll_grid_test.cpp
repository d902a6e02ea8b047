#include "platform/scroll_grid.h"

#include <gmock/gmock.h>

#include "support/ui_fixture.h"

using namespace engine;
using testing_support::UITest;

namespace {

struct LabelHolder : CellViewsHolder {
  int collected = 0;
  std::vector<int> bound;  // every item index this cell was bound to
  void CollectViews() override { ++collected; }
};

// A grid of labels: each cell update records the item index.
class LabelGrid : public GridAdapter<LabelHolder> {
 public:
  GridListData<int> Data;
  int updates = 0;

 protected:
  void Start() override {
    Data.Bind(this);
    GridAdapterBase::Start();
  }
  void UpdateCellViewsHolder(LabelHolder& cell) override {
    ++updates;
    cell.bound.push_back(Data[cell.itemIndex]);
  }
};

static const auto kRegLabelGrid = Register<LabelGrid, GridAdapterBase>("TestLabelGrid");

// A vertical 400 x 300 viewport; cells of 100 x 100 in lines of two, 10 apart: three lines show,
// and one more next to the window's end is made.
class ScrollGridTest : public UITest {
 protected:
  ScrollGridTest() {
    auto view = MakeImage("List", canvas_->transform(), {}, {400, 300});
    auto content = MakeRect("Content", view->transform());
    sr_ = view->gameObject().AddComponent<ScrollRect>();
    sr_->content = content;
    sr_->horizontal = false;
    cell_ = MakeRect("Cell", canvas_->transform(), {}, {100, 100});
    cell_->gameObject().SetActive(false);
    grid_ = view->gameObject().AddComponent<LabelGrid>();
    grid_->cellTemplate = cell_->gameObject();
    grid_->cellsPerLine = 2;
    grid_->spacing = 10;
    Step();
  }

  void Fill(int n) {
    std::vector<int> items;
    for (int i = 0; i < n; ++i)
      items.push_back(i * 10);
    grid_->Data.ResetItems(items);
  }
  std::vector<int> Shown() const {
    std::vector<int> out;
    for (CellViewsHolder* c : grid_->LiveCells())
      out.push_back(c->itemIndex);
    return out;
  }
  int ActiveCellObjects() const {
    int n = 0;
    for (auto& t : sr_->content->gameObject().GetComponentsInChildren<RectTransform>())
      if (t->gameObject().name() == "Cell(Clone)" || t->gameObject().name() == "Cell") ++n;
    return n;
  }

  Ref<Canvas> canvas_ = MakeCanvas("Canvas");
  Ref<ScrollRect> sr_;
  Ref<RectTransform> cell_;
  Ref<LabelGrid> grid_;
};

using testing::ElementsAre;

TEST_F(ScrollGridTest, MakesOnlyTheWindowsCellsAndRebindsThemWhileScrolling) {
  Fill(100);
  EXPECT_EQ(grid_->GetItemsCount(), 100);
  // Lines 0..2 show and line 3 is next to them: eight cells for a hundred items.
  EXPECT_THAT(Shown(), ElementsAre(0, 1, 2, 3, 4, 5, 6, 7));
  EXPECT_EQ(ActiveCellObjects(), 8);
  EXPECT_EQ(sr_->content->rect().height, 50 * 100 + 49 * 10);
  auto* first = static_cast<LabelHolder*>(grid_->GetFirstVisibleCell());
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->itemIndex, 0);
  EXPECT_EQ(first->collected, 1);

  // Dragged ten lines down by the content, the window follows at the end of the frame.
  sr_->content->set_anchoredPosition({0, 10 * 110});
  Step();
  EXPECT_THAT(Shown(), ElementsAre(18, 19, 20, 21, 22, 23, 24, 25, 26, 27));
  EXPECT_EQ(grid_->GetFirstVisibleCell()->itemIndex, 20);
  // Cells were reused, not made anew: no more than one window and its neighbours ever existed.
  int made = 0;
  for (auto& t : sr_->content->gameObject().GetComponentsInChildren<RectTransform>(true))
    if (t->gameObject().name() == "Cell(Clone)" || t->gameObject().name() == "Cell") ++made;
  EXPECT_LE(made, 10);
  auto* reused = static_cast<LabelHolder*>(grid_->LiveCells()[0]);
  EXPECT_EQ(reused->collected, 1);
  EXPECT_EQ(reused->bound.back(), 180);

  int before = grid_->updates;
  grid_->Refresh();
  EXPECT_EQ(grid_->updates - before, 10);
}

TEST_F(ScrollGridTest, ImmediateAndSmoothScrollsLandOnTheirIndex) {
  Fill(100);
  grid_->ScrollTo(41);  // line 20
  EXPECT_FLOAT_EQ(grid_->ScrollOffset(), 20 * 110);
  EXPECT_EQ(grid_->GetFirstVisibleCell()->itemIndex, 40);
  grid_->ScrollTo(99);  // the last line, held at the content's end
  EXPECT_FLOAT_EQ(grid_->ScrollOffset(), 5490 - 300);

  ASSERT_TRUE(grid_->SmoothScrollTo(0, 1.0f, false));
  StepFor(0.5);
  float mid = grid_->ScrollOffset();
  EXPECT_GT(mid, 0);
  EXPECT_LT(mid, 5190);
  // A second scroll that must not replace it is ignored; the first lands on item 0.
  EXPECT_FALSE(grid_->SmoothScrollTo(50, 1.0f, false));
  StepFor(0.6);
  EXPECT_FALSE(grid_->IsSmoothScrolling());
  EXPECT_FLOAT_EQ(grid_->ScrollOffset(), 0);

  // A replacing scroll takes over from where the running one is.
  grid_->SmoothScrollTo(99, 1.0f);
  StepFor(0.3);
  ASSERT_TRUE(grid_->SmoothScrollTo(10, 0.5f, true));
  StepFor(0.6);
  EXPECT_FLOAT_EQ(grid_->ScrollOffset(), 5 * 110);
  EXPECT_EQ(grid_->GetFirstVisibleCell()->itemIndex, 10);

  // Game time drives it: paused, it does not move.
  Time::SetTimeScale(0);
  grid_->SmoothScrollTo(0, 0.5f);
  StepFor(1);
  EXPECT_FLOAT_EQ(grid_->ScrollOffset(), 5 * 110);
  Time::SetTimeScale(1);
  StepFor(0.6);
  EXPECT_FLOAT_EQ(grid_->ScrollOffset(), 0);
}

TEST_F(ScrollGridTest, InsertedAndRemovedRanges) {
  Fill(5);
  EXPECT_THAT(Shown(), ElementsAre(0, 1, 2, 3, 4));
  grid_->Data.InsertItems(1, {7, 8});
  EXPECT_EQ(grid_->GetItemsCount(), 7);
  EXPECT_THAT(grid_->Data.list, ElementsAre(0, 7, 8, 10, 20, 30, 40));
  EXPECT_EQ(static_cast<LabelHolder*>(grid_->LiveCells()[1])->bound.back(), 7);

  grid_->Data.RemoveItems(0, 3);
  EXPECT_THAT(grid_->Data.list, ElementsAre(10, 20, 30, 40));
  EXPECT_THAT(Shown(), ElementsAre(0, 1, 2, 3));
  // A range past the end is cut to the list; ranges outside it are refused and logged.
  grid_->Data.RemoveItems(3, 10);
  EXPECT_THAT(grid_->Data.list, ElementsAre(10, 20, 30));
  grid_->Data.RemoveItems(5, 1);
  grid_->Data.InsertItems(9, {1});
  EXPECT_EQ(grid_->GetItemsCount(), 3);
  EXPECT_EQ(log_.Count("grid list:"), 2);
}

TEST_F(ScrollGridTest, ResetToNoItemsAndReinitialiseWithANewCellSize) {
  Fill(30);
  grid_->ScrollTo(20);
  grid_->ResetItems(0);
  EXPECT_TRUE(Shown().empty());
  EXPECT_EQ(grid_->GetFirstVisibleCell(), nullptr);
  EXPECT_FLOAT_EQ(grid_->ScrollOffset(), 0);

  // The template's layout element sets the line height after a re-initialisation.
  grid_->GetCellTemplateLayoutElement()->preferredHeight = 40;
  EXPECT_EQ(cell_->gameObject().GetComponent<LayoutElement>()->preferredHeight, 40);
  grid_->Reinitialize();
  Fill(30);
  // 300 / 50 per line: lines 0..6 show or touch the end, and line 7 is next to them.
  EXPECT_EQ(Shown().size(), 16u);
  EXPECT_EQ(sr_->content->rect().height, 15 * 40 + 14 * 10);
  // Item 2 starts the second line, 50 below the first, and is 40 high.
  RectTransform& second = *grid_->LiveCells()[2]->root;
  EXPECT_EQ(second.rect().height, 40);
  EXPECT_EQ(dynamic_cast<RectTransform&>(*second.parent()).anchoredPosition().y, -50);
}

TEST_F(ScrollGridTest, CellsTakeTheirOwnPreferredWidthAcrossTheLine) {
  Fill(2);
  auto* a = grid_->LiveCells()[0];
  a->root->gameObject().AddComponent<LayoutElement>()->preferredWidth = 150;
  grid_->Refresh();
  EXPECT_EQ(a->root->rect().width, 150);
  // The second cell starts after the first and the spacing.
  auto* b = grid_->LiveCells()[1];
  EXPECT_FLOAT_EQ(b->root->anchoredPosition().x, 150 + 10 + 50);
}

TEST_F(ScrollGridTest, AGridWithoutContentOrTemplateLogsAndDoesNothing) {
  auto go = GameObject::Create("Bare", &canvas_->transform());
  go->AddComponent<RectTransform>();
  auto g = go->AddComponent<LabelGrid>();
  Step();
  g->ScrollTo(3);
  g->Refresh();
  EXPECT_EQ(g->GetFirstVisibleCell(), nullptr);
  EXPECT_TRUE(log_.Contains(LogLevel::Error, "grid Bare: needs a scroll view"));
}

}  // namespace
