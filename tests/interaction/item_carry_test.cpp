/*
 * Simulated finger moves drive hands that carry goods, act on goods or move counted units across a
 * canvas, and the tests check stage numbers, parents, unit counts, sounds and journal entries
 * after a given number of frames. Probe components write to the fixture's journal through one
 * file-wide pointer, which is set only while a fixture lives. In the first three tests the hand is
 * built switched off with a sequencer, its fields are wired, it is switched on for one frame and
 * the sequence is played. The last two have no sequencer: a press on the hand itself starts the
 * carrying.
 */
#include "interaction/item_carry.h"

#include <algorithm>
#include <string>
#include <vector>

#include "interaction/drag_scene.h"
#include "interaction/item_inventory.h"
#include "interaction/ui_interactive.h"
#include "platform/physics2d.h"
#include "presentation/view_item_display.h"

using namespace drag_test;
using game::ItemInventory;

namespace {

// Points at the journal of the running fixture and is null otherwise, which is why the probes test
// it before writing. It is not owned here.
std::vector<std::string>* g_journal = nullptr;

// The hand's animation receiver: writes every by-name call it hears to the journal.
class HandProbe : public Behaviour {
 public:
  void Note(const char* what) {
    if (g_journal) g_journal->push_back(what);
  }
  void AnimPlay() { Note("AnimPlay"); }
  void AnimStop() { Note("AnimStop"); }
};
// HandProbe overrides nothing, so the strings given here are what ties a call by name to its
// methods. They must stay equal to the names the tests count.
const auto kRegHandProbe = Register<HandProbe, Behaviour>("CarryTestHandProbe")
                               .Method("AnimPlay", &HandProbe::AnimPlay)
                               .Method("AnimStop", &HandProbe::AnimStop);

// Goods that write the pick-up calls to the journal.
class GoodsProbe : public game::PickUpItemAnimBase {
 public:
  // The base runs first, so an entry in the journal means the real pick-up work has already been
  // done.
  void PickUp() override {
    PickUpItemAnimBase::PickUp();
    if (g_journal) g_journal->push_back("PickUp");
  }
  void PickDown() override {
    PickUpItemAnimBase::PickDown();
    if (g_journal) g_journal->push_back("PickDown");
  }
};
const auto kRegGoodsProbe = Register<GoodsProbe, game::PickUpItemAnimBase>("CarryTestGoodsProbe");

class ItemCarryTest : public DragScene {
 protected:
  // The journal belongs to the base fixture, so it already exists here and still exists in the
  // destructor below. Clearing the pointer there keeps probes that outlive this part of the
  // fixture from writing through a stale address.
  ItemCarryTest() { g_journal = &journal_; }
  ~ItemCarryTest() override { g_journal = nullptr; }

  // A sequencer on `name` whose first step is `Step` (on a child, so the sequencer's object is
  // the moved hand) and whose second only waits; not yet played.
  template <class StepT>
  Ref<StepT> HandWithStep(const std::string& name, Vec2 pos) {
    Ref<Image> hand = MakeImage(name, canvas_->transform(), pos, {60, 60});
    hand_ = &hand->transform();
    hand->set_raycastTarget(false);
    hand->gameObject().AddComponent<HandProbe>();
    // Switched off before the step and the sequencer are added, so that a test can fill in their
    // fields before Start switches the whole hand on.
    hand->gameObject().SetActive(false);
    Ref<StepT> step =
        MakeRect("Step", hand->transform())->gameObject().template AddComponent<StepT>();
    step->Hand = &hand->gameObject();
    // The second step gives the sequencer somewhere to go: the tests read currentIndex 1 as "the
    // first step has ended".
    MakeRect("Wait", hand->transform())->gameObject().AddComponent<game::UIInteractiveItem>();
    Ref<game::UIInteractiveManager> seq =
        hand->gameObject().AddComponent<game::UIInteractiveManager>();
    // Switching the hand on must not begin the step by itself, because the tests check the state
    // before their own call to Play.
    seq->AutoPlayFirst = false;
    seq->ShakeWhenDisable2 = false;
    return step;
  }
  // Call this once the step and everything it refers to are wired. The frame it runs lets the
  // components set themselves up, and the first test reads values filled in that way straight
  // afterwards.
  void Start(Transform& hand) {
    hand.gameObject().SetActive(true);
    Step();
  }
  // Looks the object up by name and uses the result unchecked, so the hand must have been switched
  // on by Start before this is called.
  Ref<game::UIInteractiveManager> Seq(const std::string& name) {
    return Find(name)->GetComponent<game::UIInteractiveManager>();
  }
  Ref<Image> Goods(const std::string& name, Transform& parent, Vec2 pos) {
    Ref<Image> g = MakeImage(name, parent, pos);
    g->set_raycastTarget(false);
    return g;
  }
  // Counts entries equal to the whole text. No test in this file clears the journal, so the
  // expected numbers are running totals for the test and not counts since the last action.
  int Count(const std::string& entry) const {
    return static_cast<int>(std::count(journal_.begin(), journal_.end(), entry));
  }

  // The hand of HandWithStep, found also while it is still inactive.
  Ref<Transform> hand_;
};

// The hand touches the apple (stage 2: held, "PickUp", the hand's animation), carries it over
// the pear (untested while carrying) into the basket (stage 3, entering), and looks again 0.5 s
// later; with both goods delivered the finish check advances both sequencers and ends the step.
TEST_F(ItemCarryTest, HandCarriesGoodsIntoTheInventoryThroughThreeStages) {
  Ref<game::ItemCarry> carry = HandWithStep<game::ItemCarry>("Hand", {-600, -300});
  Ref<RectTransform> goods = MakeRect("Goods", canvas_->transform());
  Ref<Image> apple = Goods("Apple", *goods, {-300, 0});
  apple->gameObject().AddComponent<GoodsProbe>();
  Ref<Image> pear = Goods("Pear", *goods, {0, 0});
  Ref<Image> basket = Goods("Basket", canvas_->transform(), {400, 200});
  Ref<game::ItemEntersInventory> enter =
      basket->gameObject().AddComponent<game::ItemEntersInventory>();
  enter->Inner = MakeRect("Inner", basket->transform());
  Ref<game::ViewItemDisplay> shown = basket->gameObject().AddComponent<game::ViewItemDisplay>();
  shown->displayAnimType = game::DisplayAnimType::Fade;
  // The two checks belong to different stages: the first lists the goods to pick up, the second
  // the inventory that is tested once something is held.
  carry->myTriggerCheck.targetTriggers = {&apple->gameObject(), &pear->gameObject()};
  carry->myTriggerCheck2.targetTriggers = {&basket->gameObject()};
  carry->InventoryGO = &basket->gameObject();
  // A second sequencer, apart from the hand's, with two steps of its own. The finish check has to
  // move both from 0 to 1.
  Ref<RectTransform> start = MakeRect("StartBtn", canvas_->transform(), {0, 400});
  for (const char* s : {"S1", "S2"})
    MakeRect(s, *start)->gameObject().AddComponent<game::UIInteractiveItem>();
  Ref<game::UIInteractiveManager> startSeq =
      start->gameObject().AddComponent<game::UIInteractiveManager>();
  Ref<game::ItemDrag2Inventory> check = MakeRect("Check", canvas_->transform())
                                            ->gameObject()
                                            .AddComponent<game::ItemDrag2Inventory>();
  check->StartBtn = start;
  check->Hand = hand_;
  check->GoodsParent = goods;
  check->Inventory = &basket->transform();
  Start(*check->Hand);
  // The test sets only targetTriggers, so the two entries here, like the two values checked next,
  // were filled in by the step itself during Start.
  ASSERT_EQ(carry->goodsList.size(), 2u);
  EXPECT_EQ(carry->InventoryDisplayPos, basket->transform().position());
  EXPECT_EQ(carry->HandContent, check->Hand);
  EXPECT_EQ(startSeq->currentIndex, 0);

  Seq("Hand")->Play();
  EXPECT_EQ(carry->currentStep, 1);
  EXPECT_TRUE(carry->isActive);
  EXPECT_TRUE(ArrowShown()) << "at the nearest goods";
  EXPECT_EQ(Count("AnimStop"), 1);

  // The press lands on the apple and not on the hand, which waits far off at (-600, -300). The
  // hand comes to the finger, so one held frame is enough for the touch to count.
  touch_.Press(Screen(apple->transform()));
  touch_.Hold(1);
  EXPECT_EQ(carry->currentStep, 2);
  EXPECT_EQ(carry->goods, &apple->transform());
  EXPECT_EQ(apple->transform().parent(), check->Hand.get());
  EXPECT_EQ(Count("PickUp"), 1);
  EXPECT_EQ(Count("AnimPlay"), 1);
  EXPECT_EQ(Plays("doudou"), 1);
  EXPECT_TRUE(carry->isAction) << "the hand pauses for its animation";
  StepFor(0.12);
  EXPECT_FALSE(carry->isAction);
  EXPECT_TRUE(basket->GetComponent<game::ViewItemDisplay>()->isShowing());

  touch_.MoveTo(Screen(pear->transform()), 5);
  EXPECT_EQ(carry->goods, &apple->transform()) << "in stage 2 only the inventory is tested";
  touch_.MoveTo(Screen(basket->transform()), 5);
  EXPECT_EQ(carry->currentStep, 3);
  EXPECT_EQ(carry->goods, nullptr);
  // The entry is emptied in place, not erased: after an erase, index 0 would hold the pear and
  // this would fail.
  EXPECT_EQ(carry->myTriggerCheck.targetTriggers[0], nullptr) << "no target any more";
  EXPECT_EQ(apple->transform().parent(), &basket->transform());
  // Just over the 0.5 s wait, so the stage is back at 1 and the pear can be taken next.
  StepFor(0.52);
  EXPECT_EQ(carry->currentStep, 1);
  EXPECT_FALSE(apple) << "entered and gone";
  EXPECT_EQ(startSeq->currentIndex, 0) << "the pear is still to carry";

  touch_.MoveTo(Screen(pear->transform()), 5);
  EXPECT_EQ(carry->currentStep, 2);
  touch_.Hold(40);  // the basket shows again (its collider with it)
  touch_.MoveTo(Screen(basket->transform()), 5);
  EXPECT_EQ(carry->currentStep, 3);
  // Covers the 0.5 s wait again and leaves a few frames for the finish check to see that no goods
  // are left.
  StepFor(0.6);
  EXPECT_EQ(startSeq->currentIndex, 1);
  EXPECT_EQ(Seq("Hand")->currentIndex, 1) << "the carrying step is over";
  EXPECT_FALSE(carry->isActive);
  EXPECT_EQ(Plays("hecai"), 1);
  touch_.Release();
  Step();
  EXPECT_EQ(Seq("Hand")->currentIndex, 1) << "a release after the end changes nothing";
}

// Releasing while carrying sends the goods back to their place over 0.5 s with "PickDown" and
// the sound, and ends the step; a click-started hand goes back to its place.
TEST_F(ItemCarryTest, ReleaseReturnsTheCarriedGoodsAndEndsTheStep) {
  Ref<game::ItemCarry> carry = HandWithStep<game::ItemCarry>("Hand", {-600, -300});
  carry->followStartType = game::FollowStartType::ClickStart;
  Ref<RectTransform> goods = MakeRect("Goods", canvas_->transform());
  Ref<Image> apple = Goods("Apple", *goods, {-300, 0});
  apple->gameObject().AddComponent<GoodsProbe>();
  carry->myTriggerCheck.targetTriggers = {&apple->gameObject()};
  Ref<Image> basket = Goods("Basket", canvas_->transform(), {400, 200});
  basket->gameObject().AddComponent<game::ItemEntersInventory>();
  basket->gameObject().AddComponent<game::ViewItemDisplay>()->displayAnimType =
      game::DisplayAnimType::Fade;
  carry->myTriggerCheck2.targetTriggers = {&basket->gameObject()};
  carry->InventoryGO = &basket->gameObject();
  Start(*hand_);
  Seq("Hand")->Play();
  touch_.Press(Screen(apple->transform()));
  // Ends short of the basket at (400, 200). The assertion that follows makes sure that the apple
  // is still in the hand, since otherwise the release would have nothing to return.
  touch_.MoveTo(At({200, 200}), 10);
  ASSERT_EQ(apple->transform().parent(), &Find("Hand")->transform());
  // Picking up plays the same sound as putting back, so without this the count after the release
  // would be 2, not 1.
  engine().Get<SoundPlayer>().ClearRecords();
  touch_.Release();
  touch_.Hold(1);  // the lifted finger is gone from the next frame on
  EXPECT_EQ(Count("PickDown"), 1);
  EXPECT_EQ(Plays("doudou"), 1);
  // The apple gets its old parent back at once, while its position still travels. The positions
  // checked below are therefore local to the goods' parent.
  EXPECT_EQ(apple->transform().parent(), goods.get());
  EXPECT_EQ(Seq("Hand")->currentIndex, 1);
  // The hand's place is the local origin of its parent, not the point (-600, -300) at which it was
  // made.
  EXPECT_EQ(hand_->localPosition(), Vec3(0, 0, 0));
  StepFor(0.25);
  EXPECT_GT(apple->transform().localPosition().Length(), 1);
  // 0.25 + 0.3 = 0.55 s, just past the 0.5 s return, so the apple must be at its first position of
  // (-300, 0).
  StepFor(0.3);
  EXPECT_LT(Vec2::Distance(Vec2(apple->transform().localPosition()), Vec2(-300, 0)), 1e-3);
  EXPECT_FALSE(basket->GetComponent<game::ViewItemDisplay>()->isShowing())
      << "the inventory hides again (once its show has played)";
}

// The hand acts on a touched nut: "AnimPlay" to the hand, and after animTime the nut loses its
// collider and trigger and the touching check counts it; a release before the nut is done keeps
// it a target.
TEST_F(ItemCarryTest, TriggerActsOnTouchedGoodsUnlessReleasedFirst) {
  Ref<game::ItemTrigger> act = HandWithStep<game::ItemTrigger>("Hand", {-600, -300});
  act->autoCloseToTrigger = true;
  act->triggerPosOffset = {0, 50, 0};
  Ref<Image> nut1 = Goods("Nut1", canvas_->transform(), {-300, 0});
  Ref<Image> nut2 = Goods("Nut2", canvas_->transform(), {0, 0});
  act->myTriggerCheck.targetTriggers = {&nut1->gameObject(), &nut2->gameObject()};
  // The step and the finish check below work from the same two nuts, so each nut done is worth
  // half of the completion.
  act->goodsList = act->myTriggerCheck.targetTriggers;
  Ref<game::ItemDrag2Trigger> check =
      MakeRect("Check", canvas_->transform())->gameObject().AddComponent<game::ItemDrag2Trigger>();
  check->GoodsArray = act->goodsList;
  check->IsShowProgressBar = false;
  check->Hand = hand_;
  check->StartBtn = check->Hand;
  // This message is how the step tells the check that a nut is done. The method is found by its
  // name, so the text must match the name it is registered under.
  act->finishCheckMsg = game::MyMessage(&check->gameObject(), "FinishCheck", "", nullptr);
  Start(*check->Hand);
  Seq("Hand")->Play();

  touch_.Press(Screen(nut1->transform()));
  touch_.Hold(1);
  EXPECT_EQ(act->currentStep, 2);
  EXPECT_EQ(Count("AnimPlay"), 1);
  // The offset of 50 is in UI units while positions are in world units, at 100 to 1, hence the 0.5
  // added to the nut's height.
  EXPECT_LT(
      Vec3::Distance(check->Hand->position(), nut1->transform().position() + Vec3(0, 0.5f, 0)),
      1e-4)
      << "snapped onto the nut";
  StepFor(0.22);
  EXPECT_FALSE(nut1->GetComponent<BoxCollider2D>());
  EXPECT_FALSE(nut1->GetComponent<game::TriggerActivation>());
  // One nut of two is done: 1 / 2 = 0.5. The same value is expected again after the second nut is
  // abandoned.
  EXPECT_FLOAT_EQ(check->completion, 0.5f);
  Step();
  EXPECT_EQ(act->currentStep, 1);

  touch_.MoveTo(Screen(nut2->transform()), 5);
  EXPECT_EQ(act->currentStep, 2);
  act->ActionEnd();  // the hand's animation may end early; the finger is then watched again
  touch_.Release();
  // Longer than the 0.22 s in which the first nut was finished, so the second would have lost its
  // collider by now had the release not called the action off.
  StepFor(0.3);
  EXPECT_TRUE(nut2->GetComponent<BoxCollider2D>()) << "still a target";
  EXPECT_FLOAT_EQ(check->completion, 0.5f);
  EXPECT_EQ(Seq("Hand")->currentIndex, 1) << "the release ended the step";
}

// Units move from a source with units to a destination with space, one at a time; an empty
// source gives nothing (no unit from nothing), a full destination keeps the unit in the hand,
// and a release returns exactly one unit however long it lasts.
TEST_F(ItemCarryTest, HandMovesCountedUnitsBetweenInventories) {
  // Sets count and capacity before the first frame runs. The numbers are chosen to come out even:
  // the crate's 3 units are exactly what the bowl (1) and the plate (2) can hold together.
  auto inventory = [&](const std::string& name, Vec2 pos, int count, int max) {
    Ref<Image> box = Goods(name, canvas_->transform(), pos);
    Ref<ItemInventory> inv = box->gameObject().AddComponent<ItemInventory>();
    inv->itemCount = count;
    inv->itemCountMax = max;
    return inv;
  };
  Ref<ItemInventory> crate = inventory("Crate", {-300, 200}, 3, 10);
  Ref<ItemInventory> empty = inventory("Empty", {-300, -200}, 0, 10);
  Ref<ItemInventory> bowl = inventory("Bowl", {300, 0}, 0, 1);
  Ref<ItemInventory> plate = inventory("Plate", {300, -300}, 0, 2);
  // The hand sits at the origin of its own slot, so being back in place can be checked as a local
  // position of zero.
  Ref<RectTransform> handSlot = MakeRect("HandSlot", canvas_->transform(), {0, -400});
  Ref<Image> hand = MakeImage("Hand", *handSlot, {}, {60, 60});
  hand->gameObject().AddComponent<HandProbe>();
  Ref<game::ItemCarryHand> picture = hand->gameObject().AddComponent<game::ItemCarryHand>();
  picture->DisplayGoods = MakeRect("Held", hand->transform());
  Ref<game::ItemCarry2> carry =
      MakeRect("Carrier", hand->transform())->gameObject().AddComponent<game::ItemCarry2>();
  carry->followStartType = game::FollowStartType::ClickStart;
  carry->Hand = &hand->gameObject();
  Ref<Image> stone = Goods("Stone", canvas_->transform(), {0, 300});
  // Listed as a source although it has no ItemInventory, to show that touching such an object
  // takes nothing and leaves the stage at 1.
  carry->StartingPoint.targetTriggers = {&crate->gameObject(), &empty->gameObject(),
                                         &stone->gameObject()};
  carry->EndPoint.targetTriggers = {&bowl->gameObject(), &plate->gameObject()};
  Ref<game::ItemDrag2InventoryType2> done =
      handSlot->gameObject().AddComponent<game::ItemDrag2InventoryType2>();
  done->EndInvs = {&bowl->transform(), &plate->transform()};
  int finished = 0;
  done->finEvent.AddListener([&] { ++finished; });
  Step();
  // The test adds no CanvasGroup itself, so this may be called only after the frame above, when
  // the hand's picture has been set up.
  auto held = [&] { return picture->DisplayGoods->GetComponent<CanvasGroup>()->alpha(); };
  EXPECT_FLOAT_EQ(held(), 0);

  touch_.PressOn("Hand");
  EXPECT_TRUE(carry->isActive);
  EXPECT_EQ(carry->currentStep, 1);
  touch_.MoveTo(Screen(empty->transform()), 5);
  EXPECT_EQ(carry->currentStep, 1) << "nothing to take";
  touch_.MoveTo(Screen(stone->transform()), 5);
  EXPECT_EQ(carry->currentStep, 1) << "no inventory";
  EXPECT_EQ(Plays("shua"), 0);
  touch_.MoveTo(Screen(crate->transform()), 5);
  EXPECT_EQ(carry->currentStep, 2);
  EXPECT_EQ(crate->itemCount, 2);
  // The source is remembered with the unit, so that a release can give the unit back to the
  // inventory it came from.
  EXPECT_EQ(carry->fromInv, crate);
  EXPECT_EQ(Plays("shua"), 1);
  StepFor(0.5);
  EXPECT_FLOAT_EQ(held(), 1) << "the unit shows in the hand";
  touch_.MoveTo(Screen(bowl->transform()), 5);
  EXPECT_EQ(bowl->itemCount, 1);
  EXPECT_FALSE(carry->isHaveGoods);
  EXPECT_EQ(carry->currentStep, 1);

  touch_.MoveTo(Screen(crate->transform()), 5);
  touch_.Hold(15);  // the hand's pick-up pause
  touch_.MoveTo(Screen(bowl->transform()), 5);
  EXPECT_EQ(bowl->itemCount, 1) << "full: ignored";
  EXPECT_TRUE(carry->isHaveGoods);
  EXPECT_EQ(crate->itemCount, 1);
  touch_.Release();
  // Twenty frames with the finger up: a return made in each frame would push the crate well past
  // 2.
  touch_.Hold(20);
  EXPECT_EQ(crate->itemCount, 2) << "exactly one unit back";
  EXPECT_FALSE(carry->isActive);
  EXPECT_EQ(hand->transform().localPosition(), Vec3(0, 0, 0));

  // Each round moves one unit: the crate goes 2, 1, 0 and the plate 0, 1, 2. The release at the
  // end of a round comes with an empty hand, so it must not add to the crate.
  for (int round = 0; round < 2; ++round) {
    touch_.PressOn("Hand");
    touch_.MoveTo(Screen(crate->transform()), 5);
    touch_.Hold(15);
    touch_.MoveTo(Screen(plate->transform()), 5);
    touch_.Release();
  }
  EXPECT_EQ(plate->itemCount, 2);
  EXPECT_EQ(crate->itemCount, 0);
  // The bowl was filled earlier and the plate in the second round, so only that last delivery
  // completes the task. Counting the calls shows that the event is not raised again afterwards.
  EXPECT_EQ(finished, 1) << "every destination full";
  EXPECT_EQ(Plays("小成功"), 1);
}

// The editor set-up of a transfer task gives both ends their inventories and the hand a check
// point, the unit picture and a click-started carrier between the two ends, which then works.
TEST_F(ItemCarryTest, TransferTaskAssemblesItsHand) {
  Ref<Image> from = Goods("From", canvas_->transform(), {-300, 0});
  Ref<Image> to = Goods("To", canvas_->transform(), {300, 0});
  Ref<Image> hand = MakeImage("Hand", canvas_->transform(), {0, -400}, {60, 60});
  Ref<game::ItemDrag2InventoryType2> task = MakeRect("Task", canvas_->transform())
                                                ->gameObject()
                                                .AddComponent<game::ItemDrag2InventoryType2>();
  task->StartInvs = {&from->transform()};
  task->EndInvs = {&to->transform()};
  task->Hand = &hand->transform();
  // The test adds no carrier, picture or inventory of its own, so whatever is looked up below was
  // put there by this call. The two ends and the hand must be assigned before it.
  task->EditorInit();
  Ref<game::ItemCarry2> carry = hand->GetComponent<game::ItemCarry2>();
  ASSERT_TRUE(carry);
  EXPECT_TRUE(hand->GetComponent<game::ItemCarryHand>());
  EXPECT_EQ(carry->followStartType, game::FollowStartType::ClickStart);
  EXPECT_EQ(carry->Hand, &hand->gameObject());
  ASSERT_TRUE(carry->StartingPoint.checkPoint);
  EXPECT_EQ(carry->StartingPoint.checkPoint->name(), "CheckPoint");
  EXPECT_EQ(carry->EndPoint.targetTriggers, std::vector<Ref<GameObject>>{&to->gameObject()});
  Ref<ItemInventory> source = from->GetComponent<ItemInventory>();
  Ref<ItemInventory> destination = to->GetComponent<ItemInventory>();
  ASSERT_TRUE(source && destination);
  // With one unit and room for one, a single trip both empties the source and fills the
  // destination. The finish is then expected while the finger is still down, as the test never
  // releases it.
  source->itemCount = 1;
  destination->itemCountMax = 1;
  int finished = 0;
  task->finEvent.AddListener([&] { ++finished; });
  Step();
  touch_.PressOn("Hand");
  touch_.MoveTo(Screen(from->transform()), 5);
  touch_.Hold(15);
  touch_.MoveTo(Screen(to->transform()), 5);
  EXPECT_EQ(source->itemCount, 0);
  EXPECT_EQ(destination->itemCount, 1);
  EXPECT_EQ(finished, 1);
}

}  // namespace
