#include "interaction/drag_item_add_ons.h"

#include <vector>

#include "interaction/arrow_orbit_btn.h"
#include "interaction/drag_scene.h"
#include "platform/ui_tweens.h"

using namespace drag_test;

namespace {

class DragItemAddOnsTest : public DragScene {};

// Dragged beyond the rectangle's right edge the item ends every frame exactly on it; inside it
// the item follows the finger.
TEST_F(DragItemAddOnsTest, RangeAreaClampsTheHeldItem) {
  Ref<game::DragItem> apple = MakeItem("Apple");
  Ref<game::DragItemRangeArea> range = apple->gameObject().AddComponent<game::DragItemRangeArea>();
  range->leftTop = Ref<Transform>(MakeRect("LT", canvas_->transform(), {-800, 300}).get());
  range->rightBottom = Ref<Transform>(MakeRect("RB", canvas_->transform(), {0, -300}).get());
  Step();
  apple->Play();
  touch_.PressOn("Apple");
  touch_.MoveTo(At({-300, 100}), 5);
  EXPECT_NEAR(apple->transform().position().x, World(At({-300, 100})).x, 1e-3);
  for (float x : {200.0f, 600.0f}) {
    touch_.MoveTo(At({x, 500}), 3);
    EXPECT_FLOAT_EQ(apple->transform().position().x, range->rightBottom->position().x);
    EXPECT_FLOAT_EQ(apple->transform().position().y, range->leftTop->position().y);
  }
}

// The rub shake goes out and back twice in 0.4 s with the rub sound at each return.
TEST_F(DragItemAddOnsTest, RubShakesTwice) {
  Ref<RectTransform> picture = MakeRect("Picture", canvas_->transform());
  Ref<game::DragItemRub> rub = picture->gameObject().AddComponent<game::DragItemRub>();
  rub->displayTran = picture;
  rub->AnimPlay();
  StepFor(0.05);
  EXPECT_GT(picture->anchoredPosition().x, 0);
  EXPECT_EQ(Plays(game::DragItemRub::kSound), 0);
  StepFor(0.2);
  EXPECT_EQ(Plays(game::DragItemRub::kSound), 1) << "the first return";
  StepFor(0.2);
  EXPECT_EQ(Plays(game::DragItemRub::kSound), 2);
  EXPECT_NEAR(picture->anchoredPosition().x, 0, 1e-3);
  EXPECT_NEAR(picture->anchoredPosition().y, 0, 1e-3);
}

// Two pick-ups within 0.4 s sound once; one after the interval sounds again.
TEST_F(DragItemAddOnsTest, PickUpSoundKeepsItsInterval) {
  Ref<game::DragItem> apple = MakeItem("Apple");
  Ref<game::DragItemSound> sound = apple->gameObject().AddComponent<game::DragItemSound>();
  sound->soundName = "咔哒";
  Step();
  apple->Play();
  apple->AutoBackWhenCancel = false;
  for (int i = 0; i < 2; ++i) {
    touch_.PressOn("Apple");
    touch_.Release();
    StepFor(0.1);
  }
  EXPECT_EQ(Plays("咔哒"), 1);
  StepFor(0.4);
  touch_.PressOn("Apple");
  EXPECT_EQ(Plays("咔哒"), 2);
}

// A click is a press whose summed travel stays below 10 pixels, wherever the pointer ends.
TEST_F(DragItemAddOnsTest, ClickToleratesLittleTravel) {
  struct Case {
    float out;
    bool click;
  };
  for (Case c : {Case{4, true}, Case{9, false}, Case{12, false}}) {
    SCOPED_TRACE(c.out);
    Ref<Image> button = MakeImage("Button", canvas_->transform());
    Ref<game::DragItemClickCtrl> ctrl =
        button->gameObject().AddComponent<game::DragItemClickCtrl>();
    int clicks = 0;
    ctrl->clickEvent.AddListener([&clicks] { ++clicks; });
    touch_.UseMouse();
    const Vec2 p = Screen(button->transform());
    touch_.Press(p);
    touch_.MoveTo(p + Vec2{c.out, 0});
    touch_.MoveTo(p);
    touch_.Release();
    EXPECT_EQ(clicks, c.click ? 1 : 0);
    Destroy(button->gameObject());
    Step();
  }
}

// The chain is hidden at start, fades in on a press even of the unarmed item (which shakes), and
// fades out when the item goes home.
TEST_F(DragItemAddOnsTest, ArrowChainShowsWhileHeld) {
  Ref<RectTransform> chainRoot = MakeRect("Chain", canvas_->transform());
  Ref<game::ArrowOrbitBtn> chain = chainRoot->gameObject().AddComponent<game::ArrowOrbitBtn>();
  chain->btnParent = Ref<Transform>(MakeRect("Arrows", *chainRoot).get());
  Ref<Image> image = MakeImage("Knife", *shelf_);
  Ref<game::DragItemWithArrowBtn> knife =
      image->gameObject().AddComponent<game::DragItemWithArrowBtn>();
  image->gameObject().AddComponent<game::ItemActionTrigger>();
  knife->btn = chain;
  Step();
  Ref<CanvasGroup> group = chain->GetComponent<CanvasGroup>();
  EXPECT_FLOAT_EQ(group->alpha(), 0);
  EXPECT_FALSE(group->blocksRaycasts());

  touch_.PressOn("Knife");
  EXPECT_FALSE(knife->isPickUp);
  EXPECT_EQ(Plays("错误音"), 1) << "the unarmed item shakes";
  StepFor(0.25);
  EXPECT_FLOAT_EQ(group->alpha(), 1);
  touch_.Release();

  knife->Play();
  touch_.PressOn("Knife");
  touch_.MoveTo({900, 300}, 5);
  touch_.Release();
  StepFor(0.25);
  EXPECT_FLOAT_EQ(group->alpha(), 0);
  EXPECT_FALSE(group->blocksRaycasts());
}

}  // namespace
