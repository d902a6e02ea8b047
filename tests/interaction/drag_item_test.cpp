#include "interaction/drag_item.h"

#include <gmock/gmock.h>

#include <cstdio>
#include <string>
#include <vector>

#include "interaction/drag_item_anim.h"
#include "interaction/drag_scene.h"
#include "platform/files.h"
#include "platform/tween.h"

using namespace drag_test;
using game::DragItem;
using game::DragItemAnimLauncher;

namespace {

using Journal = std::vector<std::string>;

class DragItemTest : public DragScene {
 protected:
  static float Near(Vec3 a, Vec3 b) { return Vec3::Distance(Vec3(Vec2(a)), Vec3(Vec2(b))); }
};

// The whole life of an item with one target carrying the plain reaction: armed, picked up
// (sound, lifted onto the top canvas at order 88, hint at the target), following the finger,
// frozen on arrival for the reaction's second, handed back with no target left, home and
// finished, with its events in this order.
TEST_F(DragItemTest, FullDragOntoALauncherTargetFinishesTheItem) {
  Ref<DragItem> apple = MakeItem("Apple");
  Ref<Canvas> label = MakeSortedCanvas("Label", apple->transform(), 5);
  Ref<Image> basket = MakeTarget("Basket", {600, 0});
  basket->gameObject().AddComponent<DragItemAnimLauncher>();
  Step();
  Watch(apple);
  apple->ChangeTarget(Ref<Transform>(&basket->transform()));
  apple->Play();
  EXPECT_TRUE(apple->isActive);
  const Vec3 home = apple->transform().position();

  touch_.PressOn("Apple");
  EXPECT_TRUE(apple->isPickUp);
  EXPECT_EQ(Plays("冒泡"), 1);
  EXPECT_EQ(apple->transform().parent(), &canvas_->transform()) << "lifted to the top";
  Ref<Canvas> own = apple->GetComponent<Canvas>();
  ASSERT_TRUE(own);
  EXPECT_TRUE(own->overrideSorting());
  EXPECT_EQ(own->sortingOrder(), 88);
  EXPECT_FALSE(apple->GetComponent<CanvasGroup>()->blocksRaycasts());
  EXPECT_FALSE(label->overrideSorting()) << "a sorted canvas inside draws with the item";
  EXPECT_TRUE(TriggerOf(apple)->isActive);
  EXPECT_TRUE(ArrowShown()) << "the trigger points at its target";

  touch_.MoveTo({700, 540}, 5);
  EXPECT_LT(Near(apple->transform().position(), World({700, 540})), 1e-3) << "follows the finger";
  EXPECT_EQ(journal_, Journal({"start"}));

  // 0.74 world units short of the basket is inside 50 x 1.5 UI units.
  touch_.MoveTo(Screen(basket->transform()) - Vec2{74, 0}, 10);
  EXPECT_EQ(journal_, Journal({"start", "arrive Basket", "trigger finMsg"}));
  EXPECT_TRUE(apple->isInAction);
  EXPECT_FALSE(TriggerOf(apple)->isActive);
  EXPECT_TRUE(TriggerOf(apple)->targetTrans.empty());
  EXPECT_FALSE(own->overrideSorting()) << "the reaction owns it now";
  const Vec3 frozen = apple->transform().position();
  touch_.MoveTo({300, 200}, 30);
  EXPECT_EQ(apple->transform().position(), frozen) << "in action it does not follow";

  StepFor(0.5);  // the reaction's second is up: handed back, home, finished
  EXPECT_EQ(journal_, Journal({"start", "arrive Basket", "trigger finMsg", "stop", "finMsg",
                               "finEvent", "stop"}));
  EXPECT_TRUE(log_.Contains(game::ItemActionTrigger::kEmptyLog));
  EXPECT_TRUE(apple->isFinish);
  EXPECT_FALSE(apple->isActive);
  EXPECT_FALSE(apple->isPickUp);
  EXPECT_EQ(apple->transform().parent(), &shelf_->transform());
  StepFor(0.25);
  EXPECT_LT(Near(apple->transform().position(), home), 1e-3) << "home in 0.2 s";
  EXPECT_TRUE(apple->GetComponent<CanvasGroup>()->blocksRaycasts());
  EXPECT_TRUE(label->overrideSorting());
  touch_.Release();
  EXPECT_EQ(journal_.size(), 7u) << "the release of a finished item changes nothing";
}

// Released away from every target, the item goes home and can be taken again; without
// AutoBackWhenCancel it stays where it was let go; the immediate form puts it at its parent's
// origin (scenes are laid out for that), not at its home.
TEST_F(DragItemTest, ReleaseAwayFromTargets) {
  enum class Way { Home, Stay, Immediate };
  for (Way way : {Way::Home, Way::Stay, Way::Immediate}) {
    SCOPED_TRACE(static_cast<int>(way));
    Ref<DragItem> apple = MakeItem("Apple", {50, 30});
    MakeImage("Pear", *shelf_, {-100, -100});  // a sibling after it
    Ref<Image> basket = MakeTarget("Basket", {600, 300});
    apple->AutoBackWhenCancel = way != Way::Stay;
    Step();
    Watch(apple);
    apple->ChangeTarget(Ref<Transform>(&basket->transform()));
    apple->Play();
    const Vec3 homeLocal = apple->transform().localPosition();
    ASSERT_EQ(apple->transform().GetSiblingIndex(), 0);

    touch_.PressOn("Apple");
    touch_.MoveTo({900, 700}, 10);
    const Vec3 dropped = apple->transform().position();
    if (way == Way::Immediate) {
      apple->BackHomeImmediate();
    } else {
      touch_.Release();
    }
    EXPECT_EQ(journal_, Journal({"start", "stop"}));
    EXPECT_EQ(apple->transform().parent(), &shelf_->transform());
    EXPECT_EQ(apple->transform().GetSiblingIndex(), 0) << "back in its place among its siblings";
    EXPECT_FALSE(apple->GetComponent<Canvas>()->overrideSorting());
    switch (way) {
      case Way::Home: {
        StepFor(0.1);
        const float half = Vec3::Distance(apple->transform().localPosition(), homeLocal);
        EXPECT_GT(half, 0.1f) << "still travelling";
        touch_.PressOn("Apple");
        EXPECT_FALSE(apple->isPickUp) << "presses during the trip do nothing";
        touch_.Release();
        StepFor(0.1);
        EXPECT_LT(Vec3::Distance(apple->transform().localPosition(), homeLocal), 1e-3f);
        break;
      }
      case Way::Stay:
        StepFor(0.3);
        EXPECT_LT(Near(apple->transform().position(), dropped), 1e-3);
        break;
      case Way::Immediate:
        if (touch_.down()) touch_.Release();
        StepFor(0.3);
        EXPECT_EQ(apple->transform().localPosition(), Vec3(0, 0, 0));
        break;
    }
    EXPECT_FALSE(apple->isFinish) << "its target is still there";
    touch_.PressOn("Apple");
    EXPECT_TRUE(apple->isPickUp) << "taken again from where it rests";
    touch_.Release();
    DestroyImmediate(basket->gameObject());
    DestroyImmediate(apple->gameObject());
    DestroyImmediate(shelf_->Find("Pear")->gameObject());
    journal_.clear();
    StepFor(0.3);
  }
}

// A press on the unarmed item: the pick-up sound, the shake and the error sound, disableEvent;
// the item stays put. Without ShakeWhenDisable only the sound and the event.
TEST_F(DragItemTest, AnUnarmedPressShakesAndRaisesTheDisableEvent) {
  for (bool shake : {true, false}) {
    SCOPED_TRACE(shake);
    Ref<DragItem> apple = MakeItem("Apple");
    apple->ShakeWhenDisable = shake;
    Step();
    Watch(apple);
    engine().Get<SoundPlayer>().ClearRecords();
    const Vec3 before = apple->transform().position();
    touch_.PressOn("Apple");
    touch_.MoveTo({900, 900}, 5);
    const auto& plays = engine().Get<SoundPlayer>().plays();
    std::vector<std::string> sounds;
    for (const SoundPlayRecord& r : plays)
      sounds.push_back(r.name);
    EXPECT_EQ(sounds, shake ? Journal({"冒泡", "错误音"}) : Journal({"冒泡"}));
    EXPECT_EQ(journal_, Journal({"disable"}));
    EXPECT_EQ(apple->transform().position(), before);
    EXPECT_EQ(apple->transform().localEulerAngles().z != 0, shake) << "the punch turns it";
    touch_.Release();
    StepFor(2);
    DestroyImmediate(apple->gameObject());
    journal_.clear();
  }
}

// The lock lasts exactly one press: a second finger cannot take an item that wants one drag at
// a time while another is held; once every finger is up it can.
TEST_F(DragItemTest, OneDragLockHoldsWhileAnotherItemIsHeld) {
  Ref<DragItem> apple = MakeItem("Apple", {-100, 0});
  Ref<DragItem> pear = MakeItem("Pear", {100, 0});
  pear->oneTimeOneDrag = true;
  Ref<Image> basket = MakeTarget("Basket", {600, 300});
  Step();
  for (const Ref<DragItem>& item : {apple, pear}) {
    item->ChangeTarget(Ref<Transform>(&basket->transform()));  // not finished by a release
    item->Play();
  }
  testing_support::TouchDriver second(engine(), 1);

  touch_.PressOn("Apple");
  second.PressOn("Pear");
  EXPECT_TRUE(apple->isPickUp);
  EXPECT_FALSE(pear->isPickUp) << "refused while the apple is held";
  EXPECT_EQ(Plays("冒泡"), 2) << "the refused press still sounds";
  second.Release();
  touch_.Release();
  StepFor(0.3);
  second.PressOn("Pear");
  EXPECT_TRUE(pear->isPickUp);
  second.Release();

  // Without the flag both are taken in one press.
  pear->oneTimeOneDrag = false;
  StepFor(0.3);
  touch_.PressOn("Pear");
  second.PressOn("Apple");
  EXPECT_TRUE(apple->isPickUp);
  EXPECT_TRUE(pear->isPickUp);
}

// A press that travels under a pixel also counts as a click, released through the trip home.
TEST_F(DragItemTest, AStillPressAlsoClicks) {
  struct Case {
    float travel;
    int clicks;
  };
  for (const Case& c : {Case{0, 1}, Case{0.5f, 1}, Case{1.5f, 0}}) {
    SCOPED_TRACE(c.travel);
    Ref<DragItem> apple = MakeItem("Apple");
    apple->isCanClick = true;
    Step();
    apple->Play();
    int clicks = 0;
    apple->clickEvent.AddListener([&] { ++clicks; });
    touch_.PressOn("Apple");
    touch_.MoveTo(touch_.position() + Vec2{c.travel, 0}, 1);
    touch_.Release();
    EXPECT_EQ(clicks, c.clicks);
    StepFor(0.3);
    DestroyImmediate(apple->gameObject());
  }
}

// The clamp box holds the item only when both corners are set.
TEST_F(DragItemTest, TheClampBoxNeedsBothCorners) {
  Ref<RectTransform> lt = MakeRect("LeftTop", canvas_->transform(), {-200, 200});
  Ref<RectTransform> rb = MakeRect("RightBottom", canvas_->transform(), {200, -200});
  for (bool both : {true, false}) {
    SCOPED_TRACE(both);
    Ref<DragItem> apple = MakeItem("Apple");
    apple->leftTopPos = lt;
    apple->rightBottomPos = both ? Ref<Transform>(rb) : nullptr;
    Step();
    apple->Play();
    touch_.PressOn("Apple");
    touch_.MoveTo({1800, 100}, 5);
    const Vec3 p = apple->transform().position();
    if (both) {
      EXPECT_FLOAT_EQ(p.x, rb->position().x);
      EXPECT_FLOAT_EQ(p.y, rb->position().y);
    } else {
      EXPECT_LT(Near(p, World({1800, 100})), 1e-3);
    }
    touch_.Release();
    StepFor(0.3);
    DestroyImmediate(apple->gameObject());
  }
}

// The aligned snap moves the pivot to the target plus twice the pivot's offset from the check
// point: a check point 10 units left of the pivot ends 10 units right of the target.
TEST_F(DragItemTest, AlignedMoveToAddsTwiceTheCheckPointOffset) {
  Ref<DragItem> apple = MakeItem("Apple");
  Ref<RectTransform> cp = MakeRect("CheckPoint", apple->transform(), {-10, 0});
  TriggerOf(apple)->checkPoint = cp;
  Ref<Image> basket = MakeTarget("Basket", {300, 100});
  Step();
  apple->MoveTo(Ref<Transform>(&basket->transform()), 0.25f, true);
  StepFor(0.3);
  const float unit = game::CoordinateConversion::UIDistance2World;
  EXPECT_NEAR(apple->transform().position().x - basket->transform().position().x, 20 * unit, 1e-4);
  EXPECT_NEAR(cp->position().x - basket->transform().position().x, 10 * unit, 1e-4);
  apple->MoveTo(Ref<Transform>(&basket->transform()), 0.25f, false);
  StepFor(0.3);
  EXPECT_LT(Near(apple->transform().position(), basket->transform().position()), 1e-4);
}

// PlayNext with playForever keeps the item armed and unfinished, yet reports the stop.
TEST_F(DragItemTest, PlayForeverNeverFinishes) {
  Ref<DragItem> apple = MakeItem("Apple");
  apple->playForever = true;
  Step();
  Watch(apple);
  apple->Play();
  apple->PlayNext();
  EXPECT_TRUE(apple->isActive);
  EXPECT_FALSE(apple->isFinish);
  EXPECT_EQ(journal_, Journal({"stop"}));
}

}  // namespace

namespace {

// A copy of an item (lists drag copies of a template out) is an item of its own: armed by its
// own Play, picked up by its own press, leaving the original alone.
TEST_F(DragItemTest, ACopyIsAnItemOfItsOwn) {
  Ref<DragItem> apple = MakeItem("Apple", {-100, 0});
  Ref<Image> basket = MakeTarget("Basket", {600, 300});
  Step();
  apple->ChangeTarget(Ref<Transform>(&basket->transform()));
  apple->Play();
  Ref<DragItem> copy = Instantiate(*apple, shelf_.get());
  copy->gameObject().set_name("Copy");
  copy->transform().set_localPosition({100, 0, 0});
  Step();
  ASSERT_TRUE(copy->GetItemActionTrigger());
  EXPECT_NE(copy->GetItemActionTrigger(), apple->GetItemActionTrigger());
  copy->Play();
  touch_.PressOn("Copy");
  EXPECT_TRUE(copy->isPickUp);
  EXPECT_FALSE(apple->isPickUp);
  EXPECT_TRUE(copy->GetItemActionTrigger()->isActive);
  EXPECT_FALSE(apple->GetItemActionTrigger()->isActive);
  touch_.Release();
}

// Writes the item's place and state into the journal at the end of every frame.
class ItemTracker : public Behaviour {
 public:
  Ref<DragItem> item;
  std::vector<std::string>* journal = nullptr;
  void LateUpdate() override {
    if (!item || !journal) return;
    char text[128];
    const Vec3 p = item->transform().position();
    std::snprintf(text, sizeof text, "at (%.4f, %.4f)%s%s", p.x, p.y,
                  item->isPickUp ? " picked up" : "", item->isFinish ? " finished" : "");
    journal->push_back(text);
  }
};

// A drag onto the target played by a touch script and by the touch driver: the same events and
// the same place of the item frame for frame, to the finished item back home.
TEST_F(DragItemTest, AScriptedDragMovesTheItemAsTheTouchDriverDoes) {
  std::vector<Journal> runs;
  for (bool scripted : {false, true}) {
    SCOPED_TRACE(scripted ? "script" : "driver");
    Ref<DragItem> apple = MakeItem("Apple");
    Ref<Image> basket = MakeTarget("Basket", {600, 0});
    basket->gameObject().AddComponent<DragItemAnimLauncher>();
    Step();
    Watch(apple);
    apple->ChangeTarget(Ref<Transform>(&basket->transform()));
    apple->Play();
    Ref<ItemTracker> tracker = GameObject::Create("Tracker")->AddComponent<ItemTracker>();
    tracker->item = apple;
    tracker->journal = &journal_;
    const Vec2 drop = Screen(basket->transform()) - Vec2{74, 0};
    if (scripted) {
      char text[256];
      std::snprintf(text, sizeof text,
                    R"({"steps": [{"do": "drag", "from": "Apple", "to": [%.9g, %.9g], )"
                    R"("seconds": 0.25}]})",
                    drop.x, drop.y);
      const auto file = data_.path() / "drag.json";
      ASSERT_TRUE(engine::files::WriteText(file, text));
      ASSERT_TRUE(PlayScript(file));
    } else {
      touch_.Drag("Apple", drop, 15);
    }
    StepFor(1.5);
    EXPECT_TRUE(apple->isFinish);
    runs.push_back(journal_);
    DestroyImmediate(tracker->gameObject());
    DestroyImmediate(basket->gameObject());
    DestroyImmediate(apple->gameObject());
    journal_.clear();
    StepFor(0.3);
  }
  EXPECT_EQ(runs[1], runs[0]);
  EXPECT_THAT(runs[0], testing::Contains("arrive Basket"));
  EXPECT_THAT(runs[0], testing::Contains("finEvent"));
}

}  // namespace
