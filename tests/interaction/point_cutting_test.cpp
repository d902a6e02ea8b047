#include "interaction/point_cutting.h"

#include <string>
#include <vector>

#include "interaction/drag_scene.h"
#include "interaction/line_cutting.h"

using namespace drag_test;
using game::DragDrawLineManager2;

namespace {

class PointCuttingTest : public DragScene {
 protected:
  // Three points with their reactions, two segment pictures, the rubber band from the last
  // point to the pen, the travelling scissors and the pen in its slot.
  void SetUp() override {
    pen_ = MakeItem("Pen");
    TriggerOf(pen_)->IsTriggerInOrder = true;
    Ref<RectTransform> root = MakeRect("Cutting", canvas_->transform(), {}, {1200, 600});
    manager_ = root->gameObject().AddComponent<DragDrawLineManager2>();
    for (int i = 0; i < 3; ++i) {
      Ref<Image> p =
          MakeImage("P" + std::to_string(i), *root, {-300.0f + 300.0f * i, 200}, {40, 40});
      p->gameObject().AddComponent<game::DragDrawLineItemAnim>()->imgNew =
          &MakeRect("Reached", p->transform())->gameObject();
      manager_->pointArray.push_back(Ref<Transform>(&p->transform()));
    }
    for (int i = 0; i < 2; ++i)
      manager_->displayArray.push_back(Ref<Transform>(
          MakeRect("Seg" + std::to_string(i), *root, {-150.0f + 300.0f * i, 200}).get()));
    Ref<RectTransform> band = MakeRect("Band", canvas_->transform());
    manager_->drawLineManager = band->gameObject().AddComponent<game::DrawLineManager>();
    manager_->drawLineManager->image = MakeImage("BandImage", *band, {}, {8, 8});
    manager_->drawLineManager->endPos = Ref<Transform>(&pen_->transform());
    manager_->dragItem = pen_;
    manager_->dragItemSlot = Ref<Transform>(shelf_.get());
    Ref<RectTransform> tool = MakeRect("Tool", canvas_->transform());
    manager_->jianDaoMoveSlot = Ref<Transform>(tool.get());
    manager_->jianDaoCtrl = tool->gameObject().AddComponent<game::JianDaoCtrl>();
    manager_->finEvent.AddListener([this] { journal_.push_back("fin"); });
    Step();
  }
  Transform& Point(int i) { return *manager_->pointArray[static_cast<std::size_t>(i)]; }
  float Alpha(const Ref<Transform>& t) { return t->GetComponent<CanvasGroup>()->alpha(); }

  Ref<game::DragItem> pen_;
  Ref<DragDrawLineManager2> manager_;
};

// The first point starts the band and cuts nothing; the next one hides the pen while the
// scissors travel the segment snipping twice, hands the pen back at 0.75 s and shows it with the
// segment's picture at 0.8 s. A release between points sends the pen to the last point reached;
// after the last point it returns to its slot and the step ends.
TEST_F(PointCuttingTest, CutsOneSegmentPerPointAfterTheFirst) {
  manager_->Play();
  EXPECT_TRUE(pen_->isActive);
  touch_.PressOn("Pen");
  touch_.MoveTo(Screen(Point(0)), 1);
  EXPECT_EQ(manager_->index, 1);
  EXPECT_EQ(manager_->drawLineManager->startPos.get(), &Point(0));
  EXPECT_EQ(pen_->oldParent.get(), &Point(0)) << "its home moves to the point reached";
  EXPECT_FALSE(manager_->jianDaoMoveSlot->gameObject().activeSelf()) << "nothing cut";
  StepFor(0.12);
  EXPECT_FALSE(pen_->isInAction) << "the first point holds it 0.1 s";

  touch_.MoveTo(Screen(Point(1)), 1);
  EXPECT_EQ(manager_->index, 2);
  EXPECT_FALSE(pen_->gameObject().activeSelf());
  EXPECT_TRUE(manager_->jianDaoMoveSlot->gameObject().activeSelf());
  EXPECT_FALSE(manager_->drawLineManager->gameObject().activeSelf());
  const int snips = Plays(game::JianDaoCtrl::kSound);
  StepFor(0.77);
  EXPECT_EQ(Plays(game::JianDaoCtrl::kSound), snips + 1) << "a second snip 0.5 s in";
  EXPECT_FALSE(pen_->isInAction) << "handed back at 0.75 s";
  EXPECT_FALSE(pen_->gameObject().activeSelf());
  StepFor(0.05);
  EXPECT_TRUE(pen_->gameObject().activeSelf());
  EXPECT_FALSE(manager_->jianDaoMoveSlot->gameObject().activeSelf());
  StepFor(0.5);
  EXPECT_FLOAT_EQ(Alpha(manager_->displayArray[0]), 1);
  EXPECT_FLOAT_EQ(Alpha(manager_->displayArray[1]), 0);

  touch_.Release();
  StepFor(0.3);
  EXPECT_EQ(pen_->transform().parent(), &Point(1)) << "home is the last point reached";

  touch_.PressOn("Pen");
  touch_.MoveTo(Screen(Point(2)), 1);
  StepFor(0.8);
  EXPECT_EQ(journal_, std::vector<std::string>{"fin"});
  EXPECT_EQ(pen_->transform().parent(), shelf_.get());
  StepFor(0.55);
  EXPECT_NEAR(pen_->transform().localPosition().x, 0, 1e-3);
  EXPECT_FLOAT_EQ(Alpha(manager_->displayArray[1]), 1);
}

// The first point's reaction holds the pen 0.1 s, the others the manager's time; the animation
// manager holds them 2 s.
TEST_F(PointCuttingTest, HoldTimesOfThePoints) {
  const auto holds = [](const Ref<game::PointCuttingBase>& m) {
    std::vector<float> out;
    for (const Ref<Transform>& p : m->pointArray)
      out.push_back(p->GetComponent<game::DragDrawLineItemAnim>()->animTime);
    return out;
  };
  EXPECT_EQ(holds(manager_), (std::vector<float>{0.1f, 0.75f, 0.75f}));
  Ref<RectTransform> root = MakeRect("Cutting3", canvas_->transform());
  Ref<game::DragDrawLineManager3> three =
      root->gameObject().AddComponent<game::DragDrawLineManager3>();
  for (int i = 0; i < 2; ++i) {
    Ref<RectTransform> p = MakeRect("Q" + std::to_string(i), *root);
    p->gameObject().AddComponent<game::DragDrawLineItemAnim>();
    three->pointArray.push_back(Ref<Transform>(p.get()));
  }
  Step();
  EXPECT_EQ(holds(three), (std::vector<float>{0.1f, 2.0f}));
}

}  // namespace
