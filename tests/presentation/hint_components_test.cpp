#include "presentation/hint_components.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "interaction/drag_item.h"
#include "interaction/drag_with_float_value.h"
#include "interaction/follow_mouse.h"
#include "interaction/item_action_trigger.h"
#include "interaction/pointer_down.h"
#include "motion_fixture.h"
#include "platform/ui_widgets.h"
#include "presentation/guide.h"
#include "presentation/ui_move_anim.h"
#include "presentation/view_item_display.h"

using namespace engine;
using game::DragItem;
using game::DragItemGuide;
using game::DragItemGuide2;
using game::Guide;
using game::HandGuide;
using game::ItemActionTrigger;
using game::SliderGuideCtrl;
using game::Tishi;
using game::UILongTimeReminder;
using game::ViewItemDisplay;
using game::XiaoShouMove;
using presentation_tests::AddTo;

namespace {

// The shipped hint on a canvas seen through the main camera, and a draggable item waiting to be
// dragged, away from the hint's spots.
class HintComponentsTest : public presentation_tests::CanvasMotionTest {
 protected:
  void SetUp() override {
    MakeMainCamera();
    canvas_ = MakeCanvas("Canvas", 0, Camera::main());
    Ref<GameObject> tmpl = LoadTemplate("Guide/Guide");
    ASSERT_TRUE(tmpl);
    guide_ = Instantiate(*tmpl, &canvas_->transform())->GetComponent<Guide>();
    ASSERT_TRUE(guide_);
    item_ = MakeImage("Item", canvas_->transform(), {-500, -200});
    drag_ = AddTo<DragItem>(item_->gameObject());
    drag_->isActive = true;
  }
  bool HandShown() { return guide_->hand && guide_->hand->gameObject().activeInHierarchy(); }
  // Frames of kDt in which the item's scale is away from 1.
  int SpringFrames(double seconds) {
    int n = 0;
    for (double t = 0; t < seconds; t += presentation_tests::kDt) {
      Run(presentation_tests::kDt);
      n += std::abs(item_->transform().localScale().x - 1) > 1e-3 ? 1 : 0;
    }
    return n;
  }

  Ref<Guide> guide_;
  Ref<Image> item_;
  Ref<DragItem> drag_;
};

// The waiting item bounces every 3 s; never while the pointer is held, nor while the item is in
// its arrival action; without a drag item the hint logs and stays off.
TEST_F(HintComponentsTest, DragItemBouncesOnlyWhileItWaits) {
  Ref<DragItemGuide> hint = AddTo<DragItemGuide>(item_->gameObject());
  EXPECT_GT(SpringFrames(3), 0);
  std::vector<double> starts;
  for (int i = 0; i < 5 * 8; ++i) {
    const bool before = std::abs(item_->transform().localScale().x - 1) > 1e-3;
    Run(presentation_tests::kDt);
    if (!before && std::abs(item_->transform().localScale().x - 1) > 1e-3)
      starts.push_back(Time::time());
  }
  ASSERT_EQ(starts.size(), 4u) << "two bounces, 0.5 s apart, twice";
  EXPECT_NEAR(starts[1] - starts[0], 0.5, 0.13);
  EXPECT_NEAR(starts[2] - starts[0], 3, 0.13);

  touch_.Press({5, 5});
  EXPECT_EQ(SpringFrames(7), 0);
  touch_.Release();
  EXPECT_GT(SpringFrames(4), 0);

  drag_->isInAction = true;
  Run(1);
  EXPECT_EQ(SpringFrames(7), 0);
  EXPECT_FALSE(hint->isActive);

  Ref<Image> loose = MakeImage("Loose", canvas_->transform());
  Ref<DragItemGuide> lost = AddTo<DragItemGuide>(loose->gameObject());
  Step();
  EXPECT_TRUE(log_.Contains(LogLevel::Error, DragItemGuide::kNoItemLog));
  EXPECT_FALSE(lost->isActive);
}

// The point hint stays on a waiting item whose trigger has a target, comes back after a release
// and never shows for a trigger without targets; Tishi.Stop ends it.
TEST_F(HintComponentsTest, PointHintFollowsTheWaitingItem) {
  for (bool withTarget : {true, false}) {
    SCOPED_TRACE(withTarget);
    Ref<Image> item = MakeImage(withTarget ? "Aimed" : "Aimless", canvas_->transform(), {-300, 0});
    Ref<DragItem> drag = AddTo<DragItem>(item->gameObject());
    drag->isActive = true;
    Ref<ItemActionTrigger> trigger =
        AddTo<ItemActionTrigger>(item->gameObject(), [&](ItemActionTrigger& t) {
          if (withTarget) t.targetTrans = {Ref<Transform>(&canvas_->transform())};
        });
    Ref<DragItemGuide2> hint = AddTo<DragItemGuide2>(
        item->gameObject(), [](DragItemGuide2& h) { h.guideTypeIsHand = false; });
    Step();
    EXPECT_FALSE(trigger->guideTypeIsHand) << "set from the hint";
    Run(0.5);
    EXPECT_EQ(HandShown(), withTarget);
    if (withTarget) {
      EXPECT_NEAR(Vec3::Distance(guide_->hand->position(), item->transform().position()), 0, 1e-3);
      Tishi::Stop();
      EXPECT_FALSE(HandShown());
      touch_.Press({5, 5});
      Run(0.5);
      EXPECT_FALSE(HandShown()) << "held";
      touch_.Release();
      Run(0.25);
      EXPECT_TRUE(HandShown());
      drag->isActive = false;
      Tishi::Stop();
      Run(0.5);
      EXPECT_FALSE(HandShown());
    }
    DestroyImmediate(item->gameObject());
    Tishi::Stop();
  }
}

// The rub task's hint comes 1.5 s after its 3 s window opens, at the task's picture, not while
// the pointer is held, and not once the task stops playing; it turns on the tool's own hint.
TEST_F(HintComponentsTest, RubTaskHintComesLateAndOnlyWhilePlaying) {
  Ref<Image> tool = MakeImage("Tool", canvas_->transform(), {300, -300});
  Ref<game::FollowMouse> follow = AddTo<game::FollowMouse>(
      tool->gameObject(), [](game::FollowMouse& f) { f.isShowGuide = false; });
  Ref<RectTransform> picture = MakeRect("Picture", canvas_->transform(), {200, 200});
  Ref<RectTransform> task = MakeRect("Task", canvas_->transform());
  Ref<game::DragWithFloatValue2> rub =
      AddTo<game::DragWithFloatValue2>(task->gameObject(), [&](game::DragWithFloatValue2& d) {
        d.UI = Ref<Transform>(picture.get());
        d.DragItem = Ref<Transform>(&tool->transform());
      });
  rub->isPlaying = true;
  AddTo<game::DragFloatGuide>(task->gameObject());
  Step();
  EXPECT_TRUE(follow->isShowGuide);
  Run(1.25);
  EXPECT_FALSE(HandShown());
  Run(0.5);
  ASSERT_TRUE(HandShown());
  EXPECT_NEAR(Vec3::Distance(guide_->hand->position(), picture->position()), 0, 1e-3);
  Tishi::Stop();
  touch_.Press({5, 5});
  Run(3.5);
  EXPECT_FALSE(HandShown()) << "held when due";
  touch_.Release();
  rub->isPlaying = false;
  Run(5);
  EXPECT_FALSE(HandShown());
}

// An untouched button wobbles every 5 s of game time; a press at 4 s moves the next wobble to 9 s.
TEST_F(HintComponentsTest, LongUntouchedButtonWobbles) {
  Ref<Image> btn = MakeImage("Btn", canvas_->transform(), {400, 300});
  btn->gameObject().AddComponent<Button>();
  AddTo<UILongTimeReminder>(btn->gameObject());
  const double start = Time::time();
  std::vector<double> wobbles;
  bool pressed = false;
  while (Time::time() - start < 13) {
    if (!pressed && Time::time() - start >= 4) {
      touch_.TapOn("Btn");
      pressed = true;
    }
    const float before = btn->transform().localEulerAngles().z;
    Run(presentation_tests::kDt);
    if (before == 0 && btn->transform().localEulerAngles().z != 0)
      wobbles.push_back(Time::time() - start);
  }
  ASSERT_EQ(wobbles.size(), 1u);
  EXPECT_NEAR(wobbles[0], 9, 0.2);
}

// The swipe hint shows its hand and restarts the path 0.8 s later; Hide stops it where it is.
// The hands that move by themselves go up and down, or slide from start to end over and over.
TEST_F(HintComponentsTest, SwipeAndMovingHandsStartAndStop) {
  Ref<RectTransform> hand = MakeRect("Swipe", canvas_->transform());
  Ref<RectTransform> a = MakeRect("a", canvas_->transform(), {-400, 0});
  Ref<RectTransform> b = MakeRect("b", canvas_->transform(), {400, 0});
  Ref<game::UIMovePath> path =
      AddTo<game::UIMovePath>(hand->gameObject(), [&](game::UIMovePath& p) {
        p.moveTran = Ref<Transform>(hand.get());
        p.posArray = {Ref<Transform>(a.get()), Ref<Transform>(b.get())};
        p.timeArray = {0, 1};
      });
  Ref<ViewItemDisplay> display = AddTo<ViewItemDisplay>(hand->gameObject());
  Ref<SliderGuideCtrl> swipe =
      AddTo<SliderGuideCtrl>(hand->gameObject(), [&](SliderGuideCtrl& s) { s.movePath = path; });
  Run(0.5);
  swipe->Play();
  EXPECT_TRUE(display->isShowing());
  Run(0.75);
  const Vec3 waiting = hand->position();
  Run(0.5);
  EXPECT_NE(hand->position(), waiting) << "moving along the path";
  swipe->Hide();
  EXPECT_FALSE(display->isShowing());
  const Vec3 stopped = hand->position();
  Run(1);
  EXPECT_EQ(hand->position(), stopped);

  Ref<RectTransform> top = MakeRect("top", canvas_->transform(), {0, 300});
  Ref<RectTransform> bottom = MakeRect("bottom", canvas_->transform(), {0, -300});
  Ref<RectTransform> updown = MakeRect("UpDown", canvas_->transform());
  AddTo<HandGuide>(updown->gameObject(), [&](HandGuide& h) {
    h.top = Ref<Transform>(top.get());
    h.bottem = Ref<Transform>(bottom.get());
  });
  float highest = -1e9f, lowest = 1e9f;
  for (int i = 0; i < 4 * 8; ++i) {
    Run(presentation_tests::kDt);
    highest = std::max(highest, updown->position().y);
    lowest = std::min(lowest, updown->position().y);
  }
  EXPECT_NEAR(highest, top->position().y, 1e-3);
  EXPECT_NEAR(lowest, bottom->position().y, 1e-3);

  Ref<RectTransform> slider = MakeRect("Slider", canvas_->transform());
  Ref<XiaoShouMove> slide = AddTo<XiaoShouMove>(slider->gameObject(), [&](XiaoShouMove& x) {
    x.xiaoshou = &slider->gameObject();
    x.point0 = &a->gameObject();
    x.point1 = &b->gameObject();
    x.m_time = 1;
  });
  EXPECT_EQ(slider->position(), a->position());
  Run(0.5);
  EXPECT_GT(slider->position().x, a->position().x);
  Run(0.625);
  EXPECT_LT(slider->position().x, b->position().x) << "jumped back for the next stroke";
  slider->gameObject().SetActive(false);
  slider->gameObject().SetActive(true);
  EXPECT_EQ(slider->position(), a->position());
  EXPECT_FALSE(log_.Contains(LogLevel::Error, ""));
}

}  // namespace
