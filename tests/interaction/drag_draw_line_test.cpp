#include "interaction/drag_draw_line.h"

#include <string>
#include <vector>

#include "interaction/drag_scene.h"
#include "interaction/line_cutting.h"

using namespace drag_test;
using game::DragDrawLine;
using game::DrawPointAnim;

namespace {

class DragDrawLineTest : public DragScene {
 protected:
  // A line object whose direct children are numbered points along x, its picture beside it.
  Ref<DragDrawLine> MakeLine(Transform& parent, const std::string& name,
                             const std::vector<float>& xs, float y) {
    Ref<RectTransform> root = MakeRect(name, parent, {0, y}, {1000, 100});
    for (std::size_t i = 0; i < xs.size(); ++i) {
      Ref<Image> point = MakeImage(name + "P" + std::to_string(i), *root, {xs[i], 0}, {40, 40});
      Ref<DrawPointAnim> anim = point->gameObject().AddComponent<DrawPointAnim>();
      anim->frameGO = &MakeRect("Frame", point->transform())->gameObject();
      Ref<Text> num = MakeRect("Num", point->transform())->gameObject().AddComponent<Text>();
      anim->numTxt = num;
    }
    Ref<DragDrawLine> line = root->gameObject().AddComponent<DragDrawLine>();
    line->lineImg = MakeImage(name + "Picture", parent, {0, y - 100}, {1000, 20});
    return line;
  }
  Ref<game::DragItem> MakePen() {
    Ref<game::DragItem> pen = MakeItem("Pen");
    TriggerOf(pen)->IsTriggerInOrder = true;
    return pen;
  }
  bool FrameShown(const Ref<DragDrawLine>& line, int i) {
    return line->drawPointAnims[static_cast<std::size_t>(i)]->frameGO->activeSelf();
  }
  // Carries the held pen onto a point and lets the fill tween end.
  void Reach(const std::string& point) {
    touch_.MoveTo(Screen(*TransformOf(point)), 8);
    StepFor(0.25);
  }
  static Transform* TransformOf(const std::string& name) { return &Find(name)->transform(); }
};

// A line of three points traced in order fills 0, 1/2, 1, moves the guide frame along, and at
// the last point hides the frames, sounds the small success and raises its finish event.
TEST_F(DragDrawLineTest, TracedPointByPointToItsSmallSuccess) {
  Ref<game::DragItem> pen = MakePen();
  Ref<DragDrawLine> line = MakeLine(canvas_->transform(), "L", {-300, 0, 300}, 200);
  line->dragItem = pen;
  int finished = 0;
  line->finEvent.AddListener([&finished] { ++finished; });
  Step();
  ASSERT_EQ(line->pointCount, 3);
  EXPECT_EQ(line->drawPointAnims[2]->numTxt->text(), "3");
  line->Play();
  EXPECT_TRUE(pen->isActive);
  EXPECT_TRUE(pen->GetComponent<Canvas>()->overrideSorting());
  EXPECT_TRUE(FrameShown(line, 0));

  touch_.PressOn("Pen");
  const std::vector<float> fills{0, 0.5f, 1};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    Reach("LP" + std::to_string(i));
    EXPECT_EQ(line->count, i + 1);
    EXPECT_NEAR(line->lineImg->fillAmount(), fills[static_cast<std::size_t>(i)], 1e-4);
    EXPECT_FALSE(FrameShown(line, i));
    if (i < 2) {
      EXPECT_TRUE(FrameShown(line, i + 1));
    }
  }
  EXPECT_EQ(finished, 1);
  EXPECT_TRUE(line->IsFinish());
  EXPECT_EQ(Plays("小成功"), 1);
}

// A line of one point is full once it is reached (no division by zero); a line without points
// completes as soon as it is played.
TEST_F(DragDrawLineTest, OnePointAndNoPoints) {
  Ref<game::DragItem> pen = MakePen();
  Ref<DragDrawLine> one = MakeLine(canvas_->transform(), "O", {0}, 200);
  Ref<DragDrawLine> none = MakeLine(canvas_->transform(), "N", {}, -200);
  one->dragItem = pen;
  int finished = 0;
  for (const Ref<DragDrawLine>& line : {one, none})
    line->finEvent.AddListener([&finished] { ++finished; });
  Step();
  none->Play();
  EXPECT_EQ(finished, 1);
  one->Play();
  touch_.PressOn("Pen");
  Reach("OP0");
  EXPECT_EQ(finished, 2);
  EXPECT_FLOAT_EQ(one->lineImg->fillAmount(), 1);
}

// The manager plays its lines in turn with one pen: each line's pen is re-targeted and armed
// 0.1 s after the line starts; after the last line the pen is parked in its slot and stays there,
// although the last point hands the pen back as it always does.
TEST_F(DragDrawLineTest, ManagerChainsLinesAndParksThePen) {
  Ref<game::DragItem> pen = MakePen();
  Ref<RectTransform> root = MakeRect("Lines", canvas_->transform(), {}, {1000, 800});
  Ref<DragDrawLine> first = MakeLine(*root, "A", {-300, 300}, 200);
  Ref<DragDrawLine> second = MakeLine(*root, "B", {-300, 300}, -200);
  Ref<game::DragDrawLineManager> manager =
      root->gameObject().AddComponent<game::DragDrawLineManager>();
  manager->dragItem = pen;
  int finished = 0;
  manager->finEvent.AddListener([&finished] { ++finished; });
  Step();
  ASSERT_EQ(manager->dragDrawLines.size(), 2u);
  EXPECT_EQ(manager->dragItemSlot.get(), shelf_.get());

  manager->Play();
  EXPECT_EQ(manager->index, 0);
  EXPECT_FALSE(pen->isActive) << "armed a moment later";
  StepFor(0.12);
  EXPECT_TRUE(pen->isActive);
  EXPECT_EQ(pen->targetTrans().size(), 2u);

  touch_.PressOn("Pen");
  Reach("AP0");
  Reach("AP1");
  touch_.Release();
  EXPECT_EQ(manager->index, 1);
  EXPECT_EQ(pen->targetTrans().front().get(), TransformOf("BP0"));
  EXPECT_TRUE(pen->isActive) << "re-armed for the next line";

  StepFor(0.3);
  touch_.PressOn("Pen");
  Reach("BP0");
  Reach("BP1");
  EXPECT_EQ(finished, 1);
  touch_.MoveTo({1500, 900}, 10);
  EXPECT_EQ(pen->transform().parent(), shelf_.get());
  EXPECT_TRUE(pen->isInAction) << "the parked pen no longer follows the finger";
  StepFor(0.55);
  EXPECT_NEAR(pen->transform().localPosition().x, 0, 1e-3);
}

}  // namespace
