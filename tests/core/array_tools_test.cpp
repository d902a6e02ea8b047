/*
 * Checks random picks, name sorting, segment geometry and grid rounding on small hand-worked
 * inputs. Since draws are random, those checks rest on properties that hold whatever is drawn,
 * such as range, count and distinctness.
 */
#include "core/array_tools.h"
#include "support/engine_fixture.h"

using namespace game;
using engine::GameObject;
using engine::Ref;
using engine::Vec3;

namespace {

class ArrayToolsTest : public testing_support::EngineTest {};

TEST_F(ArrayToolsTest, RandomPicksDrawDistinctPositions) {
  std::vector<int> three = {1, 2, 3};
  // Asking for 5 of 3 yields each element once; sorting removes the random order before the
  // comparison.
  auto all = ArrayTools::GetRandomItem(three, 5);
  std::sort(all.begin(), all.end());
  EXPECT_EQ(all, three);
  EXPECT_TRUE(ArrayTools::GetRandomItem(three, 0).empty());
  for (int i = 0; i < 20; ++i) {
    int v = ArrayTools::GetRandomItem(three);
    EXPECT_TRUE(v >= 1 && v <= 3);
  }
  std::vector<Ref<GameObject>> objs = {GameObject::Create("A"), GameObject::Create("A"),
                                       GameObject::Create("B")};
  for (int i = 0; i < 10; ++i) {
    auto picked = ArrayTools::GetRandomDistinctItem(objs, 3);
    // Names decide distinctness, so A, A, B offers two candidates and a request for 3 returns 2.
    ASSERT_EQ(picked.size(), 2u);
    for (auto& p : picked)
      EXPECT_NE(p.get(), objs[1].get()) << "the second A is never a candidate";
  }
}

TEST_F(ArrayToolsTest, SortKeepsTheOrderOfEqualNames) {
  std::vector<Ref<GameObject>> objs = {GameObject::Create("b"), GameObject::Create("a"),
                                       GameObject::Create("a")};
  auto sorted = ArrayTools::Sort(objs);
  // Pointers are compared because the two "a" objects cannot be told apart by name.
  EXPECT_EQ(sorted[0].get(), objs[1].get());
  EXPECT_EQ(sorted[1].get(), objs[2].get());
  EXPECT_EQ(sorted[2].get(), objs[0].get());
}

TEST_F(ArrayToolsTest, PointToSegmentDistances) {
  struct Case {
    // Beyond an end, the distance runs to that end: (-4, 3) gives sqrt(16 + 9) = 5. The fourth row
    // is a segment of zero length.
    float x1, y1, x2, y2, x0, y0, want;
  } cases[] = {{0, 0, 10, 0, 5, 3, 3},
               {0, 0, 10, 0, -4, 3, 5},
               {0, 0, 10, 0, 10, 0, 0},
               {2, 2, 2, 2, 5, 6, 5},
               {0, 0, 10, 0, 13, 4, 5}};
  for (const auto& c : cases)
    EXPECT_NEAR(MathVector2::pointToLine(c.x1, c.y1, c.x2, c.y2, c.x0, c.y0), c.want, 1e-4)
        << c.x0 << "," << c.y0;
  EXPECT_EQ(MathVector3::ProjectionOnLineSegment({5, 3, 0}, {0, 0, 0}, {10, 0, 0}),
            (Vec3{5, 0, 0}));
  EXPECT_EQ(MathVector3::ProjectionOnLineSegment({12, 1, 0}, {0, 0, 0}, {10, 0, 0}),
            (Vec3{10, 0, 0}));
}

TEST_F(ArrayToolsTest, GridPointsRoundHalvesToEven) {
  Point p(2.5f, 3.5f);
  EXPECT_EQ(p.x, 2);
  EXPECT_EQ(p.y, 4);
  // 2 * 10000 + 4.
  EXPECT_EQ(p.GetHashCode(), 20004);
}

}  // namespace
