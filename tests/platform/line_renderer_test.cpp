/*
 * Checks a line's point list and the colour and width along it: resizing keeps the points that
 * remain, and a bad index is logged and changes nothing.
 */
#include "platform/line_renderer.h"

#include "support/engine_fixture.h"

using namespace engine;

namespace {

class Lines : public testing_support::EngineTest {};

TEST_F(Lines, PointsWidthsAndColours) {
  auto go = GameObject::Create("line");
  go->transform().set_position({10, 0, 0});
  auto line = go->AddComponent<LineRenderer>();
  EXPECT_EQ(line->positionCount(), 0);
  line->set_positionCount(2);
  line->SetPosition(0, {1, 2, 0});
  line->SetPosition(1, {3, 4, 0});
  EXPECT_EQ(line->WorldPosition(1), (Vec3{3, 4, 0})) << "world space by default";
  line->useWorldSpace = false;
  // In local space the object's x of 10 is added to the point's 3, which gives 13.
  EXPECT_EQ(line->WorldPosition(1), (Vec3{13, 4, 0}));
  line->set_positionCount(3);
  EXPECT_EQ(line->GetPosition(2), Vec3{}) << "new points start at the origin";
  line->set_positionCount(1);
  EXPECT_EQ(line->positions(), (std::vector<Vec3>{{1, 2, 0}}));

  line->SetPosition(5, {9, 9, 9});
  EXPECT_EQ(line->GetPosition(-1), Vec3{});
  // The write at 5 and the read at -1 together account for the two messages.
  EXPECT_EQ(log_.Count("out of bounds"), 2);
  EXPECT_EQ(line->positionCount(), 1);
  line->set_positionCount(-3);
  EXPECT_EQ(line->positionCount(), 0);

  line->startColor = Color{1, 0, 0, 1};
  line->endColor = Color{0, 0, 1, 0};
  line->startWidth = 1;
  line->endWidth = 3;
  line->widthMultiplier = 0.5f;
  EXPECT_EQ(line->ColorAt(0.5f), (Color{0.5f, 0, 0.5f, 0.5f}));
  // The end width 3 times the multiplier 0.5 gives 1.5.
  EXPECT_FLOAT_EQ(line->WidthAt(1), 1.5f);
  EXPECT_FLOAT_EQ(line->WidthAt(7), 1.5f) << "clamped to the end";
}

}  // namespace
