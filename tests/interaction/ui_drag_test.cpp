#include "interaction/ui_drag.h"

#include "interaction/drag_scene.h"
#include "interaction/trigger_activation.h"

using namespace drag_test;
using namespace game;

namespace {

class UIDragTest : public DragScene {
 protected:
  static float Apart(const Transform& a, const Transform& b) {
    return Vec2::Distance(Vec2(a.position()), Vec2(b.position()));
  }
};

// The item pops in on every enable; dragged to 150 UI units from a 100-wide dish nothing
// happens, within 100 it slides onto the dish and the sequence advances. Replayed, the step waits
// for a new drag and then completes again.
TEST_F(UIDragTest, DragOneTimeSlidesOntoTheTargetAndCanBeReplayed) {
  Ref<Image> dish = MakeTarget("Dish", {300, 0});
  Ref<Image> item = MakeImage("Item", canvas_->transform(), {-500, 0});
  Ref<RectTransform> seqRect = MakeRect("Seq", canvas_->transform(), {0, 400});
  seqRect->gameObject().SetActive(false);
  Ref<DragOneTime> step = MakeRect("Once", *seqRect)->gameObject().AddComponent<DragOneTime>();
  step->InteractiveItem = &item->gameObject();
  step->targetPosGO = &dish->gameObject();
  MakeRect("Wait", *seqRect)->gameObject().AddComponent<game::UIInteractiveItem>();
  Ref<UIInteractiveManager> seq = seqRect->gameObject().AddComponent<UIInteractiveManager>();
  seq->ShakeWhenDisable2 = false;
  seqRect->gameObject().SetActive(true);
  Step();
  EXPECT_FLOAT_EQ(step->targetDistance, 1) << "the dish's width in world units";
  ASSERT_TRUE(step->dragFSM);
  EXPECT_TRUE(step->dragFSM->ResetPosWhenDragEnd);
  EXPECT_LT(item->transform().localScale().x, 0.2f) << "popping in";
  StepFor(0.5);
  EXPECT_FLOAT_EQ(item->transform().localScale().x, 1);

  touch_.PressOn("Item");
  touch_.MoveTo(At({150, 0}), 10);
  EXPECT_TRUE(step->CanUsed);
  touch_.MoveTo(At({240, 0}), 3);
  EXPECT_FALSE(step->CanUsed);
  EXPECT_TRUE(log_.Contains(DragOneTime::kInAreaLog));
  touch_.MoveTo(At({-300, 200}), 5);
  touch_.Release();
  StepFor(0.5);
  EXPECT_LT(Apart(item->transform(), dish->transform()), 1e-3f) << "not sent home";
  EXPECT_EQ(seq->currentIndex, 1);

  seq->Play();
  EXPECT_TRUE(step->CanUsed);
  StepFor(0.6);
  EXPECT_EQ(seq->currentIndex, 0) << "no drag, no arrival";
  touch_.PressOn("Item");
  touch_.MoveTo(At({330, 20}), 3);
  EXPECT_FALSE(step->CanUsed);
  touch_.Release();
  StepFor(0.6);
  EXPECT_EQ(seq->currentIndex, 1);
}

// Lifted to the top of its canvas while dragged and back under its parent at home on release;
// the target under the release point is activated although the object jumps home.
TEST_F(UIDragTest, DragHandlerActivatesTheTargetUnderTheReleasePoint) {
  Ref<Image> bin = MakeTarget("Bin", {400, 0});
  bin->gameObject().AddComponent<BoxCollider2D>()->size = {100, 100};
  int activations = 0;
  Ref<GameObject> by;
  bin->gameObject().AddComponent<TriggerActivation>()->OnTrigger.AddListener(
      [&](Vec3, Ref<GameObject> go) {
        ++activations;
        by = go;
      });
  Ref<Image> paper = MakeImage("Paper", *shelf_, {0, 50});
  MakeImage("Sibling", *shelf_, {0, -50});
  Ref<UIDragFSM> drag = paper->gameObject().AddComponent<UIDragFSM>();
  drag->TopLayerWhenDrag = true;
  drag->ResetPosWhenDragEnd = true;
  drag->UseStartPos = true;
  drag->isTriggerWithDragEnd = true;
  Step();

  touch_.PressOn("Paper");
  touch_.MoveTo(At({0, 200}), 5);
  EXPECT_TRUE(drag->isDraging);
  EXPECT_EQ(paper->transform().parent(), &canvas_->transform());
  EXPECT_EQ(paper->transform().GetSiblingIndex(), canvas_->transform().childCount() - 1);
  touch_.MoveTo(Screen(bin->transform()), 5);
  EXPECT_EQ(activations, 0) << "only the release checks";
  touch_.Release();
  EXPECT_FALSE(drag->isDraging);
  EXPECT_EQ(activations, 1);
  EXPECT_EQ(by.get(), &paper->gameObject());
  EXPECT_EQ(paper->transform().parent(), &shelf_->transform());
  EXPECT_EQ(paper->rectTransform().anchoredPosition(), Vec2(0, 50));
}

// Presses are ignored while switched off, and switching off during a drag ends it at once.
TEST_F(UIDragTest, DragAbilityFollowsAfterAPressWhileEnabled) {
  Ref<Image> card = MakeImage("Card", canvas_->transform(), {-300, 0});
  Ref<UIDragAbility> ability = card->gameObject().AddComponent<UIDragAbility>();
  Step();
  ability->SetEnable(false);
  touch_.PressOn("Card");
  touch_.MoveTo(At({0, 0}), 3);
  EXPECT_FALSE(ability->isDraging());
  touch_.Release();

  ability->SetEnable(true);
  touch_.PressOn("Card");
  EXPECT_TRUE(ability->isDraging());
  EXPECT_TRUE(ability->canvas->overrideSorting());
  EXPECT_EQ(ability->canvas->sortingOrder(), 2);
  touch_.MoveTo(At({100, 100}), 3);
  EXPECT_LT(Vec2::Distance(Vec2(card->transform().position()), Vec2(World(At({100, 100})))), 1e-3f);
  ability->SetEnable(false);
  EXPECT_FALSE(ability->isDraging());
  EXPECT_FALSE(ability->canvas->overrideSorting());
  touch_.MoveTo(At({300, 100}), 3);
  EXPECT_LT(Vec2::Distance(Vec2(card->transform().position()), Vec2(World(At({100, 100})))), 1e-3f);
  touch_.Release();
}

}  // namespace
