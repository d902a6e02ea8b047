/*
 * Runs inventories, item entry and three kinds of task check inside a simulated drag scene, where
 * time moves only through Step and StepFor. Each test builds its objects, sets their fields, steps
 * a frame so the components can start, then acts and reads back alphas, parents, event counts and
 * sequencer positions. Event listeners count into local variables that are not reset within a
 * test, so later totals include everything fired earlier. The waits are chosen around the
 * animation times, so changing a duration in the components means changing the waits here too.
 */
#include "interaction/item_inventory.h"

#include <string>
#include <vector>

#include "interaction/drag_scene.h"
#include "interaction/trigger_activation.h"
#include "interaction/ui_interactive.h"
#include "platform/physics2d.h"

using namespace drag_test;
using game::ItemInventory;

namespace {

class ItemInventoryTest : public DragScene {
 protected:
  // A sequencer with two waiting steps, played: it is at its first step.
  Ref<game::UIInteractiveManager> Sequencer(const std::string& name) {
    // The object stays inactive while its steps and settings are put in place, so the manager
    // first becomes active with both children present.
    Ref<RectTransform> seq = MakeRect(name, canvas_->transform());
    seq->gameObject().SetActive(false);
    for (const char* s : {"One", "Two"})
      MakeRect(s, *seq)->gameObject().AddComponent<game::UIInteractiveItem>();
    Ref<game::UIInteractiveManager> m =
        seq->gameObject().AddComponent<game::UIInteractiveManager>();
    m->ShakeWhenDisable2 = false;
    seq->gameObject().SetActive(true);
    Step();
    return m;
  }
  // Does not step a frame: the caller can still add effects or listeners and must call Step before
  // relying on the inventory.
  Ref<ItemInventory> Inventory(const std::string& name, int capacity, int pictures) {
    Ref<RectTransform> box = MakeRect(name, canvas_->transform(), {300, 0});
    Ref<ItemInventory> inv = box->gameObject().AddComponent<ItemInventory>();
    inv->itemCountMax = capacity;
    for (int i = 0; i < pictures; ++i)
      inv->displayArray.push_back(
          Ref<Transform>(&MakeImage(name + std::to_string(i), *box)->transform()));
    return inv;
  }
  // The CanvasGroup is dereferenced unchecked, so every picture must have one by the time this is
  // called.
  static std::vector<float> Alphas(const ItemInventory& inv) {
    std::vector<float> a;
    for (const Ref<Transform>& t : inv.displayArray)
      a.push_back(t->GetComponent<CanvasGroup>()->alpha());
    return a;
  }
};

// Ten units over four pictures: each picture shows its quarter of the fill; additions fade in
// over 0.5 s and light a picture's effect; every addition at or past the capacity is "full".
TEST_F(ItemInventoryTest, PicturesShowTheFillAndFullFiresAtCapacity) {
  Ref<ItemInventory> inv = Inventory("Basket", 10, 4);
  Ref<ParticleSystem> sparkle =
      MakeRect("Sparkle", *inv->displayArray[1])->gameObject().AddComponent<ParticleSystem>();
  int full = 0;
  inv->fullEvent.AddListener([&] { ++full; });
  Step();
  EXPECT_EQ(Alphas(*inv), (std::vector<float>{0, 0, 0, 0}));
  struct Row {
    int count;
    std::vector<float> alphas;
  };
  // Each picture stands for 10 / 4 = 2.5 units. With 3 units the first is full and the second
  // holds the remaining 0.5, giving 0.5 / 2.5 = 0.2.
  for (const Row& row : std::vector<Row>{
           {3, {1, 0.2f, 0, 0}}, {5, {1, 1, 0, 0}}, {10, {1, 1, 1, 1}}, {0, {0, 0, 0, 0}}}) {
    inv->itemCount = row.count;
    inv->UpdateDisplayTest();
    const std::vector<float> a = Alphas(*inv);
    for (std::size_t i = 0; i < a.size(); ++i)
      EXPECT_NEAR(a[i], row.alphas[i], 1e-5) << row.count << " units, picture " << i;
  }
  EXPECT_FALSE(inv->HaveItem());
  // Set without a display refresh, so the pictures still show the empty state of the last row and
  // the second one has to fade from 0 to 0.2 when the count reaches 3.
  inv->itemCount = 2;
  inv->AddItem();
  StepFor(0.25);
  EXPECT_GT(Alphas(*inv)[1], 0);
  EXPECT_LT(Alphas(*inv)[1], 0.2f);
  EXPECT_TRUE(sparkle->gameObject().activeSelf() && sparkle->isPlaying());
  // 0.55 s in total, just past the 0.5 s fade.
  StepFor(0.3);
  EXPECT_NEAR(Alphas(*inv)[1], 0.2f, 1e-5);
  // Down from 3 units to 1, which only partly fills the first picture, so the second drops to 0
  // and its effect goes off.
  inv->RemoveItem();
  inv->RemoveItem();
  StepFor(0.6);
  EXPECT_FALSE(sparkle->gameObject().activeSelf()) << "its picture is empty again";
  // The additions reach 9, 10, 11 and 12, and the first stays silent. The total of 3 also shows
  // that setting the count to 10 directly in the table above fired nothing.
  inv->itemCount = 8;
  for (int i = 0; i < 4; ++i)
    inv->AddItem();
  EXPECT_EQ(full, 3) << "at 10, 11 and 12";
  EXPECT_FALSE(inv->HaveSpace());
}

// An item flies to the mouth (0.1 s, sound and effect), drops inside (0.1 s) and is destroyed
// 0.3 s later with finishEvent; a second item within those 0.3 s cuts the first short with its
// finishEvent at once, and the first never finishes twice.
TEST_F(ItemInventoryTest, EnteringItemsFinishOnceEachAndCutEachOtherShort) {
  Ref<RectTransform> box = MakeRect("Basket", canvas_->transform(), {300, 0});
  Ref<game::ItemEntersInventory> enter =
      box->gameObject().AddComponent<game::ItemEntersInventory>();
  enter->Entranc = MakeRect("Mouth", *box, {0, 100});
  enter->Inner = MakeRect("Inner", *box, {0, -20});
  enter->soundName = "进篮子";
  Ref<RectTransform> effect = MakeRect("Puff", canvas_->transform());
  effect->gameObject().SetActive(false);
  enter->effectPrafab = &effect->gameObject();
  int finished = 0;
  enter->finishEvent.AddListener([&] { ++finished; });
  Ref<Image> apple = MakeImage("Apple", canvas_->transform(), {-300, 0});
  Ref<Image> pear = MakeImage("Pear", canvas_->transform(), {-300, 100});
  Step();
  // The field was left unset, so the first frame falls back to the basket itself.
  EXPECT_EQ(enter->effectDisplayPos, &box->transform());

  enter->Enter(Ref<Transform>(&apple->transform()));
  EXPECT_EQ(apple->transform().parent(), &box->transform());
  StepFor(0.11);
  EXPECT_EQ(Plays("进篮子"), 1);
  EXPECT_EQ(apple->transform().parent(), &enter->Inner->transform());
  // Mouth, Inner and the effect; the apple no longer counts because it now hangs under Inner.
  EXPECT_EQ(box->childCount(), 3) << "the effect under the basket";
  StepFor(0.1);
  EXPECT_LT(apple->transform().localPosition().Length(), 1e-4);
  EXPECT_EQ(finished, 0);
  // About 0.31 s after the apple entered, while its own finish is due at 0.1 + 0.1 + 0.3 = 0.5 s.
  StepFor(0.1);
  enter->Enter(Ref<Transform>(&pear->transform()));
  EXPECT_EQ(finished, 1) << "the apple is cut short";
  Step();
  EXPECT_FALSE(apple);
  // Long enough for the pear's full 0.5 s and also past the moment the apple would have finished,
  // so a second finish from the apple would show in the count.
  StepFor(0.5);
  EXPECT_FALSE(pear);
  EXPECT_EQ(finished, 2) << "once for each item";
  EXPECT_EQ(enter->lastGoods, nullptr);
}

// The carry check waits while some goods is still a trigger target, then advances both
// sequencers with the cheer once; a touching check counts goods that lost their box collider,
// and an empty list is done at once; the transfer check ends when every destination is full.
TEST_F(ItemInventoryTest, FinishChecksEndTheirTasks) {
  Ref<game::UIInteractiveManager> start = Sequencer("StartBtn");
  Ref<game::UIInteractiveManager> hand = Sequencer("Hand");
  start->Play();
  hand->Play();
  Ref<RectTransform> goods = MakeRect("Goods", canvas_->transform());
  Ref<Image> apple = MakeImage("Apple", *goods);
  apple->gameObject().AddComponent<game::TriggerActivation>();
  Ref<RectTransform> box = MakeRect("Basket", canvas_->transform(), {300, 0});
  Ref<game::ItemEntersInventory> enter =
      box->gameObject().AddComponent<game::ItemEntersInventory>();
  Ref<game::ItemDrag2Inventory> check = MakeRect("Check", canvas_->transform())
                                            ->gameObject()
                                            .AddComponent<game::ItemDrag2Inventory>();
  check->StartBtn = &start->transform();
  check->Hand = &hand->transform();
  check->GoodsParent = goods;
  check->Inventory = box;
  int finEvents = 0;
  check->finEvent.AddListener([&] { ++finEvents; });
  Step();
  check->FinishCheck();
  EXPECT_EQ(start->currentIndex, 0) << "the apple is still to carry";
  // FinishCheck is not called by hand this time: the basket's finishEvent has to lead to it.
  enter->Enter(Ref<Transform>(&apple->transform()));
  StepFor(0.6);
  EXPECT_EQ(start->currentIndex, 1);
  EXPECT_EQ(hand->currentIndex, 1);
  EXPECT_EQ(Plays("hecai"), 1);
  EXPECT_EQ(finEvents, 1);
  enter->finishEvent.Invoke();
  EXPECT_EQ(finEvents, 1) << "it stops listening once done";

  Ref<game::ItemDrag2Trigger> touch = check->gameObject().AddComponent<game::ItemDrag2Trigger>();
  touch->StartBtn = &start->transform();
  touch->Hand = &hand->transform();
  std::vector<float> completions;
  touch->CompletionChangeEvent.AddListener([&](float c) { completions.push_back(c); });
  // The sequencers stood at index 1 of two steps, so this advance takes start to 2, past its last
  // step.
  touch->FinishCheck();
  EXPECT_EQ(completions, std::vector<float>{1}) << "nothing to touch: done";
  EXPECT_EQ(start->currentIndex, 2);
  for (const char* n : {"Nut1", "Nut2"})
    touch->GoodsArray.push_back(&MakeImage(n, canvas_->transform())
                                     ->gameObject()
                                     .AddComponent<BoxCollider2D>()
                                     ->gameObject());
  // Puts start back at index 0 so the next advance can be seen.
  start->Play();
  touch->FinishCheck();
  // Immediate destruction, because no frame is stepped before the next check.
  DestroyImmediate(*touch->GoodsArray[0]->GetComponent<BoxCollider2D>());
  touch->FinishCheck();
  EXPECT_EQ(start->currentIndex, 0);
  // Here the whole object goes, and its dead entry in the list counts as done too: completion runs
  // 0/2, 1/2, 2/2 after the 1 from the empty list.
  DestroyImmediate(*touch->GoodsArray[1]);
  touch->FinishCheck();
  EXPECT_EQ(completions, (std::vector<float>{1, 0, 0.5f, 1}));
  EXPECT_EQ(start->currentIndex, 1);

  Ref<ItemInventory> a = Inventory("BowlA", 1, 1);
  Ref<ItemInventory> b = Inventory("BowlB", 2, 1);
  Ref<game::ItemDrag2InventoryType2> transfer =
      check->gameObject().AddComponent<game::ItemDrag2InventoryType2>();
  transfer->EndInvs = {&a->transform(), &b->transform()};
  int transferred = 0;
  transfer->finEvent.AddListener([&] { ++transferred; });
  Step();
  b->AddItem();
  // Fills bowl A at 1 of 1 while bowl B holds 1 of 2, so one full bowl alone must not end the
  // task.
  a->AddItem();
  EXPECT_EQ(transferred, 0) << "bowl B has room";
  b->AddItem();
  EXPECT_EQ(transferred, 1);
  EXPECT_EQ(Plays("小成功"), 1);
}

}  // namespace
