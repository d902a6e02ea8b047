#include "platform/layout_groups.h"

#include <gmock/gmock.h>

#include <functional>

#include "support/ui_fixture.h"

using namespace engine;
using testing_support::UITest;

namespace {

class LayoutGroupsTest : public UITest {
 protected:
  Ref<Canvas> canvas_ = MakeCanvas("Canvas");

  // A 400 x 300 group with `n` children of 50 x 40; their lower-left corners after layout, in
  // the group's space with its upper-left corner at (0, 0) and y upward.
  template <class G>
  std::vector<Vec2> Lay(int n, const std::function<void(G&)>& set, Vec2 childSize = {50, 40}) {
    auto box = MakeRect("Group", canvas_->transform(), {}, {400, 300});
    auto g = box->gameObject().AddComponent<G>();
    set(*g);
    std::vector<Ref<RectTransform>> kids;
    for (int i = 0; i < n; ++i)
      kids.push_back(MakeRect("Item" + std::to_string(i), *box, {}, childSize));
    Canvas::ForceUpdateCanvases();
    std::vector<Vec2> out;
    for (auto& k : kids) {
      Vec3 ll = box->InverseTransformPoint(k->worldCorners()[0]);
      out.push_back(Vec2{ll.x + 200, ll.y - 150});
    }
    DestroyImmediate(box->gameObject());
    return out;
  }
};

using testing::ElementsAre;

TEST_F(LayoutGroupsTest, RowsAndColumns) {
  auto row = Lay<HorizontalLayoutGroup>(3, [](HorizontalLayoutGroup& g) {
    g.spacing = 10;
    g.padding = {5, 0, 7, 0};
  });
  EXPECT_THAT(row, ElementsAre(Vec2(5, -47), Vec2(65, -47), Vec2(125, -47)));

  auto centred = Lay<HorizontalLayoutGroup>(2, [](HorizontalLayoutGroup& g) {
    g.spacing = 20;
    g.childAlignment = TextAnchor::MiddleCenter;
  });
  // 120 wide in all, centred in 400; 40 high, centred in 300.
  EXPECT_THAT(centred, ElementsAre(Vec2(140, -170), Vec2(210, -170)));

  auto column = Lay<VerticalLayoutGroup>(3, [](VerticalLayoutGroup& g) {
    g.spacing = 5;
    g.childAlignment = TextAnchor::UpperRight;
  });
  EXPECT_THAT(column, ElementsAre(Vec2(350, -40), Vec2(350, -85), Vec2(350, -130)));

  // Controlled and expanded children share the width and fill the height.
  auto box = MakeRect("Group", canvas_->transform(), {}, {400, 300});
  auto g = box->gameObject().AddComponent<HorizontalLayoutGroup>();
  g->childControlWidth = g->childControlHeight = true;
  g->childForceExpandWidth = g->childForceExpandHeight = true;
  g->spacing = 10;
  auto a = MakeRect("A", *box, {}, {50, 40});
  auto b = MakeRect("B", *box, {}, {50, 40});
  Step();
  EXPECT_EQ(a->rect().size(), Vec2(195, 300));
  EXPECT_EQ(b->rect().size(), Vec2(195, 300));
  // An inactive child takes no place.
  a->gameObject().SetActive(false);
  Step();
  EXPECT_EQ(b->rect().size(), Vec2(400, 300));
}

TEST_F(LayoutGroupsTest, GridCellsFromCornersAndConstraints) {
  using G = GridLayoutGroup;
  auto fixed = Lay<G>(5, [](G& g) {
    g.cellSize = {100, 50};
    g.spacing = {10, 5};
    g.constraint = G::Constraint::FixedColumnCount;
    g.constraintCount = 2;
  });
  EXPECT_THAT(fixed, ElementsAre(Vec2(0, -50), Vec2(110, -50), Vec2(0, -105), Vec2(110, -105),
                                 Vec2(0, -160)));

  // As many cells as fit (3 x 3 of 120 x 100 in 400 x 300), filled column by column from the
  // lower-right corner: two columns are used.
  auto flexible = Lay<G>(4, [](G& g) {
    g.cellSize = {120, 100};
    g.startCorner = G::Corner::LowerRight;
    g.startAxis = G::Axis::Vertical;
  });
  EXPECT_THAT(flexible,
              ElementsAre(Vec2(120, -300), Vec2(120, -200), Vec2(120, -100), Vec2(0, -300)));

  auto rows = Lay<G>(3, [](G& g) {
    g.cellSize = {60, 60};
    g.constraint = G::Constraint::FixedRowCount;
    g.constraintCount = 1;
    g.childAlignment = TextAnchor::UpperCenter;
  });
  EXPECT_THAT(rows, ElementsAre(Vec2(110, -60), Vec2(170, -60), Vec2(230, -60)));
}

TEST_F(LayoutGroupsTest, ControlledChildrenTakeTheirLayoutElementsPreferredSize) {
  auto box = MakeRect("Group", canvas_->transform(), {}, {400, 300});
  auto g = box->gameObject().AddComponent<VerticalLayoutGroup>();
  g->childControlHeight = true;
  g->spacing = 10;
  auto a = MakeRect("A", *box, {}, {50, 40});
  auto b = MakeRect("B", *box, {}, {50, 40});
  auto e = a->gameObject().AddComponent<LayoutElement>();
  e->preferredHeight = 70;
  e->preferredWidth = 90;  // the width is not controlled, so it stays
  Step();
  EXPECT_EQ(a->rect().size(), Vec2(50, 70));
  EXPECT_EQ(b->rect().size(), Vec2(50, 40));
  EXPECT_FLOAT_EQ(box->InverseTransformPoint(b->worldCorners()[1]).y, 150 - 80);
  // Without control the element is not read.
  g->childControlHeight = false;
  a->set_sizeDelta({50, 40});
  Step();
  EXPECT_EQ(a->rect().size(), Vec2(50, 40));
}

}  // namespace
