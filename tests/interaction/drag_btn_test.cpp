#include "interaction/drag_btn.h"

#include <string>
#include <vector>

#include "interaction/drag_scene.h"
#include "interaction/trigger_activation.h"
#include "platform/scroll_view.h"
#include "platform/ui_widgets.h"

using namespace drag_test;
using namespace game;

namespace {

class DragBtnTest : public DragScene {
 protected:
  // A list scrolling sideways, 800 x 200 at the bottom of the screen, whose one cell "Cell" sits
  // at anchored (0, -300) and holds the template of its copies.
  Ref<ScrollRect> MakeList() {
    Ref<Image> view = MakeImage("List", canvas_->transform(), {0, -300}, {800, 200});
    view->gameObject().AddComponent<Mask>();
    Ref<RectTransform> content = MakeRect("Content", view->transform(), {}, {2000, 200});
    Ref<ScrollRect> list = view->gameObject().AddComponent<ScrollRect>();
    list->content = content;
    list->vertical = false;
    cell_ = MakeImage("Cell", *content);
    cell_->gameObject().AddComponent<DragBtnCreater>();
    Ref<Image> prefab = MakeImage("prefab", cell_->transform());
    prefab->gameObject().AddComponent<DragBtn>()->myTriggerCheck.targetTriggers = {
        &basket_->gameObject()};
    return list;
  }
  // Presses on the cell and moves the finger up 40 pixels: a take-out across the list.
  Ref<DragBtn> TakeOut() {
    touch_.Press(At({0, -300}));
    JumpTo(At({0, -260}));
    // The newest copy: the last one under the canvas.
    Ref<DragBtn> copy;
    for (Transform* t : canvas_->transform().children())
      if (t->gameObject().name() == "prefab(Clone)") copy = t->gameObject().GetComponent<DragBtn>();
    return copy;
  }

  Ref<Image> basket_ = MakeTarget("Basket", {0, 150});
  Ref<Image> cell_;
  int activations_ = 0;
  Ref<GameObject> activatedBy_;

 public:
  DragBtnTest() {
    basket_->rectTransform().set_sizeDelta({200, 200});
    basket_->gameObject().AddComponent<TriggerActivation>()->OnTrigger.AddListener(
        [this](Vec3, Ref<GameObject> by) {
          ++activations_;
          activatedBy_ = by;
        });
  }
};

// The first measured movement past 25 pixels decides, once per press, within 100 pixels of the
// press point: with firstHorizontal only within about 6.3 degrees of the horizontal, without it
// everything flatter than about 83.7 degrees.
TEST_F(DragBtnTest, DirectionIsDecidedByTheFirstMovement) {
  struct Case {
    std::string name;
    bool firstHorizontal;
    std::vector<Vec2> moves;
    std::string decided;
  };
  const std::vector<Case> cases = {
      {"30 right, 2 up", true, {{30, 2}}, "H"},
      {"30 right, 5 up: too steep to be horizontal, not steep enough for vertical",
       true,
       {{30, 5}, {30, 60}},
       ""},
      {"20 right, 30 up", true, {{20, 30}}, "V"},
      {"below 25 on both axes it waits", true, {{10, 10}, {20, 20}, {3, 40}}, "V"},
      {"first measured 120 away and moving on", true, {{120, 0}, {200, 0}}, ""},
      {"without firstHorizontal 30 right, 5 up", false, {{30, 5}}, "H"},
      {"without firstHorizontal 20 right, 30 up", false, {{20, 30}}, "H"},
      {"without firstHorizontal 3 right, 30 up", false, {{3, 30}}, "V"},
      {"one decision per press", true, {{30, 0}, {0, 60}}, "H"},
  };
  Ref<Image> cell = MakeImage("Lone", canvas_->transform(), {-400, 0});
  Ref<DragDirectionCheckBtn> check = cell->gameObject().AddComponent<DragDirectionCheckBtn>();
  std::string decided;
  check->AddHorizontalListener([&] { decided += "H"; });
  check->AddVerticalListener([&] { decided += "V"; });
  EXPECT_EQ(check->HorizontalEventCount, 1);
  const Vec2 start = At({-400, 0});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    decided.clear();
    check->firstHorizontal = c.firstHorizontal;
    touch_.Press(start);
    for (Vec2 m : c.moves)
      JumpTo(start + m);
    EXPECT_EQ(decided, c.decided);
    touch_.Release();
  }
}

// A vertical drag on a cell of a sideways list makes a copy under the finger while the list
// stops scrolling sideways; dropped on its target, the copy activates it with itself and goes.
TEST_F(DragBtnTest, CopyDroppedOnItsTargetActivatesItAndGoes) {
  Ref<ScrollRect> list = MakeList();
  Step();
  EXPECT_FALSE(Find("Canvas/List/Content/Cell/prefab")) << "the template is hidden";
  Ref<DragBtn> copy = TakeOut();
  ASSERT_TRUE(copy);
  const GameObject* copyObject = &copy->gameObject();
  EXPECT_TRUE(copy->isActive);
  EXPECT_FALSE(list->horizontal) << "no sideways scrolling during a take-out";
  EXPECT_LT(Vec2::Distance(Vec2(copy->transform().position()), Vec2(World(At({0, -260})))), 1e-3f);
  const float contentX = list->content->anchoredPosition().x;
  touch_.MoveTo(At({-300, -200}), 6);
  EXPECT_FLOAT_EQ(list->content->anchoredPosition().x, contentX);
  EXPECT_EQ(DragBtn::ActiveDragBtns().size(), 1u);

  touch_.MoveTo(At({0, 150}), 6);
  EXPECT_EQ(activations_, 1);
  EXPECT_EQ(activatedBy_.raw(), copyObject);
  EXPECT_TRUE(log_.Contains(DragBtn::kDropLog));
  EXPECT_FALSE(copy) << "destroyed at the end of the frame";
  EXPECT_TRUE(DragBtn::ActiveDragBtns().empty());
  touch_.Release();
  Step();
  EXPECT_TRUE(list->horizontal) << "scrolling is back after the release";
}

// Released over nothing, the copy flies back to where it was made (the finger's point then, not
// the cell) in 0.5 s, fades in 0.2 s and goes. It touches no target on the way, and a second
// Cancel does not start the flight again.
TEST_F(DragBtnTest, CopyReleasedOverNothingFliesBackOnceAndGoes) {
  MakeList();
  Step();
  Ref<DragBtn> copy = TakeOut();
  ASSERT_TRUE(copy);
  Step();
  const Vec3 made = copy->defPos;
  EXPECT_LT(Vec2::Distance(Vec2(made), Vec2(World(At({0, -260})))), 1e-3f);
  // Round the basket to a point straight above it: the way back crosses it.
  touch_.MoveAlong({At({-500, -200}), At({-500, 400}), At({0, 400})}, 6);
  EXPECT_EQ(activations_, 0);
  touch_.Release();
  Step();  // the lifted finger is listed for one more frame
  EXPECT_FALSE(copy->isActive);
  EXPECT_FALSE(copy->GetComponent<CanvasGroup>()->blocksRaycasts());
  StepFor(0.3);
  copy->Cancel();
  StepFor(0.22);
  EXPECT_LT(Vec2::Distance(Vec2(copy->transform().position()), Vec2(made)), 1e-3f);
  EXPECT_EQ(activations_, 0) << "no target on the way back";
  StepFor(0.1);
  ASSERT_TRUE(copy);
  EXPECT_LT(copy->GetComponent<CanvasGroup>()->alpha(), 0.9f);
  StepFor(0.12);
  EXPECT_FALSE(copy) << "gone about 0.7 s after the release";
  EXPECT_TRUE(DragBtn::ActiveDragBtns().empty());
}

// The register holds only live copies: ClearGroup destroys a group's copies, a copy destroyed
// otherwise drops out, and a scene change takes the rest with it.
TEST_F(DragBtnTest, RegisterHoldsOnlyLiveCopies) {
  MakeList();
  Step();
  auto take = [&](const std::string& group) {
    Ref<DragBtn> c = TakeOut();
    c->groupId = group;
    touch_.Release();
    Step();
    return c;
  };
  Ref<DragBtn> a = take("");
  Ref<DragBtn> b = take("fruit");
  Ref<DragBtn> c = take("");
  ASSERT_TRUE(a && b && c);
  EXPECT_EQ(DragBtn::ActiveDragBtns().size(), 3u);
  DragBtn::ClearGroup("");
  Step();
  EXPECT_FALSE(a);
  EXPECT_FALSE(c);
  ASSERT_TRUE(b);
  EXPECT_EQ(DragBtn::ActiveDragBtns().size(), 1u);

  Ref<DragBtn> d = take("fruit");
  EXPECT_EQ(DragBtn::ActiveDragBtns().size(), 2u);
  engine().RegisterSceneBuilder("Next", [] {});
  ASSERT_TRUE(engine().LoadScene("Next"));
  EXPECT_FALSE(b);
  EXPECT_FALSE(d);
  EXPECT_TRUE(DragBtn::ActiveDragBtns().empty());
}

// Outside lists a press on the switch starts its sequencer; the switch is hidden while that
// sequencer plays and shows again when it has finished.
TEST_F(DragBtnTest, SwitchStartsItsSequencerAndHidesWhileItPlays) {
  Ref<RectTransform> other = MakeRect("Other", canvas_->transform());
  Ref<UIInteractiveItem> wait =
      MakeRect("Wait", *other)->gameObject().AddComponent<UIInteractiveItem>();
  Ref<UIInteractiveManager> started = other->gameObject().AddComponent<UIInteractiveManager>();
  started->AutoPlayFirst = false;
  started->ShakeWhenDisable2 = false;

  Ref<RectTransform> seq = MakeRect("Seq", canvas_->transform(), {-400, 0});
  seq->gameObject().SetActive(false);
  Ref<DragBtnSwitch> sw =
      MakeRect("Switch", *seq, {}, {150, 150})->gameObject().AddComponent<DragBtnSwitch>();
  sw->InteractiveItem = &sw->gameObject();
  sw->manager = started;
  seq->gameObject().AddComponent<UIInteractiveManager>()->ShakeWhenDisable2 = false;
  seq->gameObject().SetActive(true);
  Step();
  EXPECT_TRUE(sw->isPointCheck);
  EXPECT_TRUE(sw->GetComponent<Image>()) << "an invisible picture takes the press";
  EXPECT_FALSE(started->isPlaying());

  touch_.PressOn("Canvas/Seq/Switch");
  EXPECT_TRUE(started->isPlaying());
  EXPECT_TRUE(sw->isClicked);
  Step();
  EXPECT_FLOAT_EQ(sw->GetComponent<CanvasGroup>()->alpha(), 0);
  touch_.Release();
  EXPECT_FALSE(sw->isClicked);
  wait->NextStep();
  StepFrames(2);
  EXPECT_FALSE(started->isPlaying());
  EXPECT_FLOAT_EQ(sw->GetComponent<CanvasGroup>()->alpha(), 1);
}

}  // namespace
