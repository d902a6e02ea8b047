// The receiving side of the older kit: arming with the bound item's drags, one drop per arming,
// the routes into the scenes that own a target, and the pointer-enter targets.
#include "games/melon_cake/drop_images.h"

#include <gtest/gtest.h>

#include "games/melon_cake/batter_scene.h"
#include "games/melon_cake/melon_fixture.h"
#include "games/melon_cake/preparation_steps.h"
#include "platform/ui_widgets.h"

namespace {

using engine::GameObject;
using engine::Ref;
using game::DropImage_1;
using game::Globe;

// Checks how drop targets react to dragged items. A DropImage_1 is bound to one item: that item's
// drag start arms it, its checkPoint coming into reach fires it, and the release disarms it. A
// drop raises dropEvent, and dropEvent2 is the route left when no living scene takes it. The first
// two tests use the station, item and target built in the constructor; the last two build
// pointer-enter targets, which go by the class of the dragged image.
class DropImagesTest : public testing_support::MelonTest {
 protected:
  DropImagesTest() {
    station_ = Make("station", root());
    item_ = MakeDragImage("cake", root(), {-600, 0});
    target_ = MakeImage("board", station_->transform(), {400, 0})
                  ->gameObject()
                  .AddComponent<DropImage_1>();
    // The bindings are set before the constructor's Step(), so they are in place when the target
    // starts. A later change of parentDragItem needs a call to Init_AddListener.
    target_->parentDragItem = item_;
    target_->checkPoint = &item_->go->transform();
    target_->tragGo = &item_->transform();
    target_->dropEvent.AddListener([this] { ++drops_; });
    // Joins the three arguments into one string, such as "station/board/cake", so a single
    // comparison checks the parent's name, the target and the dragged item.
    target_->dropEvent2.AddListener([this](std::string parent, Ref<engine::Transform> t,
                                           Ref<engine::Transform> dragged) {
      routed_.push_back(parent + "/" + t->gameObject().name() + "/" + dragged->gameObject().name());
    });
    Step();
  }
  Ref<GameObject> station_;
  Ref<game::DragImage_1> item_;
  Ref<DropImage_1> target_;
  int drops_ = 0;
  std::vector<std::string> routed_;
};

TEST_F(DropImagesTest, ATargetArmsAFifthOfASecondLaterAndFiresOncePerArming) {
  // A quick pass over the target in the first 0.1 s and away again: not armed yet.
  touch_.Press(ScreenOf(item_->gameObject()));
  touch_.MoveTo(ScreenOf(target_->gameObject()), 2);
  touch_.MoveTo({200, 900}, 2);
  // At 60 frames a second, the two moves take 4 frames, about 0.07 s, and this hold adds 0.2 s.
  // The target is armed by then, but the visual has already left it, so no drop counts.
  touch_.Hold(12);
  EXPECT_TRUE(target_->isActive);
  EXPECT_EQ(drops_, 0);
  touch_.Release();
  EXPECT_FALSE(target_->isActive) << "the release disarms";

  DragOnto(item_->gameObject(), target_->gameObject(), 12, 20);
  EXPECT_EQ(drops_, 1) << "several frames in reach, one drop";
  EXPECT_EQ(routed_, std::vector<std::string>{"station/board/cake"});

  // Bound again and again: still one arming per drag start.
  for (int i = 0; i < 3; ++i)
    target_->Init_AddListener();
  // Binding the same item repeatedly must not stack listeners, or one drag start would arm the
  // target several times.
  EXPECT_EQ(item_->ChildActionStartEvent.listenerCount(), 1);
  EXPECT_EQ(item_->ChildActionStopEvent.listenerCount(), 1);
  // A second item binds the target too; the first stays bound.
  auto other = MakeDragImage("knife", root(), {-600, 300});
  target_->parentDragItem = other;
  target_->Init_AddListener();
  EXPECT_EQ(item_->ChildActionStartEvent.listenerCount(), 1);
  EXPECT_EQ(other->ChildActionStartEvent.listenerCount(), 1);
}

TEST_F(DropImagesTest, DropsGoToTheSweetMelonStepOrTheBatterSceneWhenTheyLive) {
  // While this step lives, a drop still raises dropEvent but goes to the step in place of
  // dropEvent2.
  auto step = Make("step", root())->AddComponent<game::TianGua1>();
  DragOnto(item_->gameObject(), target_->gameObject());
  EXPECT_EQ(drops_, 1);
  EXPECT_TRUE(routed_.empty()) << "the sweet-melon step takes it";
  EXPECT_FALSE(target_->gameObject().activeSelf()) << "and hides the target";
  // Destroyed at once, so that the step cannot take the drops meant for the batter scene. The
  // target it hid is then switched on again.
  engine::DestroyImmediate(step->gameObject());
  target_->gameObject().SetActive(true);

  auto scene = Make("lv2", root())->AddComponent<game::LV2>();
  for (const char* parent :
       {"daoniunai", "daotangmianfen", "dafadanqing", "danbaimianfenhunhe", "wandanqing"}) {
    // The name of the target's parent chooses the handler, so renaming the station is enough to
    // reach each of the five.
    station_->set_name(parent);
    DragOnto(item_->gameObject(), target_->gameObject());
    // Each handler takes the target and the item; offer both again.
    target_->gameObject().SetActive(true);
    item_->set_enabled(true);
    game::SetReceivesInput(&item_->gameObject(), true);
  }
  // One drop went to the sweet-melon step and one to each of the five parent names: 1 + 5 = 6.
  EXPECT_EQ(drops_, 6);
  EXPECT_TRUE(routed_.empty()) << "the batter scene's handlers take them";
  engine::DestroyImmediate(scene->gameObject());

  // With both scenes gone, the same drag reaches dropEvent2. The parent is still called
  // "wandanqing" from the last round of the loop.
  DragOnto(item_->gameObject(), target_->gameObject());
  EXPECT_EQ(routed_, std::vector<std::string>{"wandanqing/board/cake"});
}

TEST_F(DropImagesTest, PointerEnterTargetsTakeOverOnlyTheirOwnDragClass) {
  struct Case {
    const char* drag;
    const char* drop;
    bool setsName;
  } cases[] = {{"DragImage_0", "DropImage_0", true},
               {"DragImage_kafeidou", "DropImage_kafeidou", true},
               {"DragImage_shaozi", "DropImage_shaozi", true},
               {"DragImage_wanzi", "DropImage_wanzi", true},
               {"DragImage_yinliao", "DropImage_yinliao", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.drag);
    // These globals outlive a row. Without the reset, the last row, which expects an empty name,
    // would still see the name set by the row before.
    Globe::drag = nullptr;
    Globe::dragName = "";
    auto image = MakeImage(std::string("prop ") + c.drag, root(), {-600, -300});
    auto drag = image->gameObject().AddComponent(c.drag).As<engine::Behaviour>();
    auto wrong = MakeImage("wrong", root(), {-600, 300});
    wrong->gameObject().AddComponent(std::string(c.drag) == "DragImage_0" ? "DragImage_shaozi"
                                                                          : "DragImage_0");
    auto targetImage = MakeImage(c.drop, root(), {400, 0}, {300, 300});
    auto target = targetImage->gameObject().AddComponent(c.drop).As<game::PointerEnterDrop>();
    auto group = MakeRect("group", root(), {0, -450});
    // Each row's class fits the cast that applies to it; a cast that does not fit gives null and
    // is skipped.
    if (auto* d = dynamic_cast<game::DragInPlaceImage*>(drag.get()))
      d->traget = &group->gameObject();
    if (auto* d = dynamic_cast<game::DragImage_yinliao*>(drag.get()))
      d->traget = &group->gameObject();
    int fired = 0;
    target->dropEvent.AddListener([&] { ++fired; });
    Step();

    DragOnto(wrong->gameObject(), targetImage->gameObject());
    EXPECT_EQ(fired, 0) << "another class is ignored";

    // The wrong image's entry has already set isClick. Here traget points to the group and not to
    // this target, so the drag start would not re-arm it and the flag is cleared by hand.
    if (auto w = target.As<game::DropImage_wanzi>()) w->isClick = false;
    // The finger stays down, so the checks below see the result of the entry itself, before any
    // release.
    DragOnto(image->gameObject(), targetImage->gameObject(), 12, 4, false);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(drag->enabled());
    EXPECT_EQ(Globe::drag, &image->gameObject());
    EXPECT_EQ(Globe::dragName, c.setsName ? image->gameObject().name() : "");
    auto ownGroup = targetImage->gameObject().GetComponent<engine::CanvasGroup>();
    auto dragGroup = group->gameObject().GetComponent<engine::CanvasGroup>();
    // The classes differ in whose raycasts they turn off: DropImage_yinliao does it on its own
    // canvas group, the others on the group that the dragged image names in traget.
    if (std::string(c.drop) == "DropImage_yinliao") {
      ASSERT_NE(ownGroup, nullptr);
      EXPECT_FALSE(ownGroup->blocksRaycasts());
    } else {
      ASSERT_NE(dragGroup, nullptr);
      EXPECT_FALSE(dragGroup->blocksRaycasts());
    }
    touch_.Release();
    engine::DestroyImmediate(image->gameObject());
    engine::DestroyImmediate(wrong->gameObject());
    engine::DestroyImmediate(targetImage->gameObject());
    engine::DestroyImmediate(group->gameObject());
  }
}

TEST_F(DropImagesTest, TheBowlTargetIgnoresASecondEntryUntilABowlDragStartsAgain) {
  auto bowlTarget = MakeImage("bowl", root(), {400, 0}, {300, 300});
  auto target = bowlTarget->gameObject().AddComponent<game::DropImage_wanzi>();
  int fired = 0;
  target->dropEvent.AddListener([&] { ++fired; });
  auto first = MakeImage("first", root(), {-600, 0});
  first->gameObject().AddComponent<game::DragImage_0>();
  auto bowl = MakeImage("wan", root(), {-600, 300});
  // This time traget is the target itself, so the start of the bowl's drag clears isClick there.
  bowl->gameObject().AddComponent<game::DragImage_wanzi>()->traget = &bowlTarget->gameObject();
  Step();
  // The first image has another class: its entry sets isClick but fires nothing. The single drop
  // counted at the end is therefore the bowl's.
  DragOnto(first->gameObject(), bowlTarget->gameObject());
  EXPECT_TRUE(target->isClick) << "set by the entry, even of another class";
  DragOnto(bowl->gameObject(), bowlTarget->gameObject());
  EXPECT_EQ(fired, 1) << "its own drag start re-armed it";
}

}  // namespace
