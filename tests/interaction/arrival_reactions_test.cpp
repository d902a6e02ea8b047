/*
 * Drives draggable items with simulated touches and checks what happens once they reach a target.
 * The first test runs three reactions through one shared loop: each row builds its target, the cup
 * is dragged there, and timed checks follow, measured from the arrival. The other two use an
 * event-only trigger, once reporting single arrivals and once rubbing a target over time. Events
 * land in the journal and messages in the log; the table test empties both between rows, because
 * its rows share one scene.
 */
#include "interaction/arrival_reactions.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/my_widget.h"
#include "interaction/drag_scene.h"

using namespace drag_test;
using game::DragItem;

namespace {

class ArrivalReactionsTest : public DragScene {
 protected:
  // An object without a CanvasGroup counts as fully opaque. The object itself must exist, since
  // the result of Find is used unchecked.
  float Alpha(const std::string& name) {
    Ref<CanvasGroup> g = Find(name)->GetComponent<CanvasGroup>();
    return g ? g->alpha() : 1;
  }
  Ref<RectTransform> Rect(const std::string& name, Vec2 pos, Transform* parent = nullptr) {
    return MakeRect(name, parent ? *parent : canvas_->transform(), pos);
  }
  int Count(const std::string& entry) {
    return static_cast<int>(std::count(journal_.begin(), journal_.end(), entry));
  }
  // Presses the item, drags it onto the target and lifts the finger; returns the arrival time.
  double DragOnto(const Ref<DragItem>& item, const Transform& target) {
    // The arrival happens during the move, while the finger is still down. The time is read before
    // the release, so that frames spent lifting the finger do not shift the later checks.
    touch_.PressOn(item->name());
    touch_.MoveTo(Screen(target), 6);
    EXPECT_TRUE(item->isInAction) << "taken over on arrival";
    const double arrived = Time::time();
    touch_.Release();
    return arrived;
  }
};

// Each reaction settles the item into its slot and hands it back at its own time; the two
// exchanging reactions fire finEvent then, the new-home one does not.
TEST_F(ArrivalReactionsTest, ReactionsSettleTheItemAndHandItBack) {
  // The checks must be listed in rising time, as the loop only steps forward from one to the next.
  // A release below 1 also marks the new-home row, which the loop treats differently.
  struct Row {
    std::string name;
    std::function<Ref<game::DragItemAnimLauncher>(GameObject& target)> setUp;
    double release;
    int finEvents;
    // Seconds after the arrival, and what must hold then.
    std::vector<std::pair<double, std::function<void()>>> checks;
  };
  Ref<DragItem> cup;
  const std::vector<Row> rows = {
      {"change box",
       [&](GameObject& t) {
         // The checks come in pairs just before and after a change: 0.17 and 0.23 bracket the
         // moment the lid starts moving, 1.17 and 1.23 the moment the success sound plays and the
         // lid begins to fade.
         auto anim = t.AddComponent<game::ItemChangeBoxAnim>();
         anim->slot = Rect("Slot", {0, 80}, &t.transform());
         anim->moveItem = Rect("Lid", {0, 0}, &t.transform());
         anim->moveItemShadow = Rect("LidShadow", {0, -10}, &t.transform());
         anim->slotNew = Rect("Shelf2", {-300, 300});
         anim->itemNew = Rect("Gift", {-300, 300});
         return anim;
       },
       1.7,
       1,
       {{0.1, [&] { EXPECT_FLOAT_EQ(Alpha("Gift"), 0); }},
        {0.17, [&] { EXPECT_TRUE(Find("LidShadow")); }},
        {0.23, [&] { EXPECT_FALSE(Find("LidShadow")) << "hidden as the lid starts moving"; }},
        {1.17, [&] { EXPECT_EQ(Plays("小成功"), 0); }},
        {1.23,
         [&] {
           EXPECT_LT(Vec3::Distance(Find("Lid")->transform().position(),
                                    Find("Shelf2")->transform().position()),
                     1e-4)
               << "arrived when it starts fading";
           EXPECT_GT(Alpha("Lid"), 0.5);
           EXPECT_EQ(Plays("小成功"), 1);
         }},
        {1.5,
         [&] {
           EXPECT_FLOAT_EQ(Alpha("Lid"), 0);
           EXPECT_FLOAT_EQ(Alpha("Gift"), 1);
         }}}},
      {"out of the box, no effect",
       [&](GameObject& t) {
         // No effect is set here. The 0.7 check reads a fade halfway: OutQuad progress at 0.5 is 1
         // - 0.5 * 0.5 = 0.75, so an alpha falling from 1 to 0 stands at 0.25.
         auto anim = t.AddComponent<game::ItemOutBoxAnim>();
         anim->slot = Rect("Slot", {0, 80}, &t.transform());
         anim->hideTran = Rect("Closed", {0, 0}, &t.transform());
         anim->displayTran = Rect("Open", {0, 0}, &t.transform());
         return anim;
       },
       1.7,
       1,
       {{0.1, [&] { EXPECT_FLOAT_EQ(Alpha("Open"), 0); }},
        {0.7, [&] { EXPECT_NEAR(Alpha("Closed"), 0.25, 0.05) << "OutQuad halfway"; }},
        {1.17, [&] { EXPECT_EQ(Plays("小成功"), 0); }},
        {1.23,
         [&] {
           EXPECT_EQ(Plays("小成功"), 1);
           EXPECT_FLOAT_EQ(Alpha("Open"), 1);
           // The missing effect must be logged exactly once. The log is cleared after each row, so
           // lines from the row before are not counted.
           int missing = 0;
           for (const LogLine& l : log_.lines())
             if (l.text.find("缺失粒子") != std::string::npos) ++missing;
           EXPECT_EQ(missing, 1);
         }}}},
      {"new home, no sound",
       [&](GameObject& t) {
         auto anim = t.AddComponent<game::ItemMoveToNewPosAnim>();
         anim->slot = Rect("Slot", {0, 80}, &t.transform());
         // This row is told apart by its own event, which must not have fired at 0.17 but must
         // have by 0.23.
         anim->itemMoveToEvent.AddListener([&] { journal_.push_back("moved in"); });
         return anim;
       },
       0.2,
       0,
       {{0.17, [&] { EXPECT_EQ(Count("moved in"), 0); }}}},
  };

  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    cup = MakeItem("Cup");
    Ref<Image> target = MakeTarget("Target", {300, 0});
    Ref<game::DragItemAnimLauncher> anim = row.setUp(target->gameObject());
    anim->finEvent.AddListener([&] { journal_.push_back("reaction finEvent"); });
    Ref<Image> far = MakeTarget("Far", {700, -400});
    Step();
    Watch(cup);
    cup->ChangeTarget(std::vector<Ref<Transform>>{&target->transform(), &far->transform()});
    cup->Play();
    // Drops the sounds recorded during the setup, so the counts in the checks start from zero.
    engine().Get<SoundPlayer>().ClearRecords();
    const double arrived = DragOnto(cup, target->transform());
    for (const auto& [at, check] : row.checks) {
      // Steps by the time still left until the check, so that rounding to whole frames does not
      // add up over several checks.
      StepFor(arrived + at - Time::time());
      check();
    }
    // Brackets the hand-back: with a release of 1.7 the cup is still held at 1.66 and free at
    // 1.73.
    StepFor(arrived + row.release - 0.04 - Time::time());
    EXPECT_TRUE(cup->isInAction);
    EXPECT_EQ(cup->transform().parent(), &Find("Slot")->transform());
    // The long reactions must have the cup resting in the slot by now. The 0.2 second one is left
    // out, as it may still be moving this close to its end.
    if (row.release > 1) {
      EXPECT_LT(cup->transform().localPosition().Length(), 1e-4);
    }
    StepFor(arrived + row.release + 0.03 - Time::time());
    EXPECT_FALSE(cup->isInAction) << "handed back";
    EXPECT_EQ(Count("moved in"), row.release < 1 ? 1 : 0);
    EXPECT_EQ(Count("reaction finEvent"), row.finEvents);
    EXPECT_TRUE(cup->GetComponent<CanvasGroup>()->blocksRaycasts());
    // The far target is left, so the cup waits where it was handed back; a drag that reaches
    // nothing sends it home.
    touch_.PressOn("Cup");
    // This point is away from both Target at (300, 0) and Far at (700, -400), so the drag ends
    // without an arrival.
    touch_.MoveTo(At({-200, 300}), 4);
    touch_.Release();
    StepFor(0.3);
    const bool newHome = row.release < 1;
    EXPECT_EQ(cup->transform().parent(),
              newHome ? &Find("Slot")->transform() : &shelf_->transform())
        << "the slot is the new home only for the new-home reaction";
    EXPECT_LT(cup->transform().localPosition().Length(), 1e-3);
    // Names are reused by the next row, so leftovers would confuse Find. Each pass removes one
    // object, hence Step twice, and names the row never made are skipped.
    for (const char* n : {"Cup", "Target", "Far", "Shelf2", "Gift", "Step", "Step"})
      if (Ref<GameObject> g = Find(n)) DestroyImmediate(*g);
    journal_.clear();
    log_.Clear();
  }
}

// Reach mode: of two targets in range in the same frame only the first in list order is
// reported; the item enters its action state but the target's reaction never starts.
TEST_F(ArrivalReactionsTest, EventOnlyTriggerReportsOneReachedTarget) {
  Ref<DragItem> cup = MakeItem<game::ItemActionTrigger4>("Cup");
  Ref<Image> a = MakeTarget("A", {300, 0});
  Ref<Image> b = MakeTarget("B", {310, 0});
  a->gameObject().AddComponent<game::DragItemAnimLauncher>();
  Step();
  auto trigger = cup->GetComponent<game::ItemActionTrigger4>();
  ASSERT_TRUE(trigger);
  EXPECT_EQ(trigger->parentDragItem, cup);
  std::vector<std::string> reached;
  trigger->triggerEvent.AddListener([&](Ref<GameObject> go) { reached.push_back(go->name()); });
  // B is listed before A, and the drag below ends at x = 305, 5 units from each. Distance cannot
  // decide, so the list order must.
  cup->ChangeTarget(std::vector<Ref<Transform>>{&b->transform(), &a->transform()});
  cup->Play();
  touch_.PressOn("Cup");
  EXPECT_TRUE(trigger->isActive) << "armed by the pick-up";
  // A single step brings both targets into range in the same frame; a slower move could reach one
  // of them earlier.
  touch_.MoveTo(At({305, 0}), 1);
  EXPECT_EQ(reached, std::vector<std::string>{"B"});
  EXPECT_TRUE(cup->isInAction);
  EXPECT_FALSE(trigger->isActive);
  ASSERT_EQ(trigger->targetTrans.size(), 1u);
  touch_.Hold(3);
  EXPECT_EQ(reached.size(), 1u) << "disarmed until handed back";
  touch_.Release();
  StepFor(1.5);
  EXPECT_TRUE(cup->isInAction) << "no reaction hands it back";
  // Stands in for the hand-back a reaction would do, and arms the trigger again because A is still
  // in its list.
  cup->ContinueCtrl();
  EXPECT_TRUE(trigger->isActive) << "a target left: armed again";
  touch_.PressOn("Cup");
  touch_.MoveTo(At({300, 0}), 2);
  EXPECT_EQ(reached, (std::vector<std::string>{"B", "A"}));
  EXPECT_TRUE(trigger->targetTrans.empty());
  // Covers the whole test, including the moment the last target was taken and the list became
  // empty.
  for (const LogLine& l : log_.lines())
    EXPECT_EQ(l.text.find("count = 0"), std::string::npos);
}

// Continuous mode: rubbing over a target advances its continuous reaction until it completes,
// when the target is dropped and the item goes home; a target without one is reported and kept.
TEST_F(ArrivalReactionsTest, EventOnlyTriggerRubsContinuousTargets) {
  Ref<DragItem> sponge = MakeItem<game::ItemActionTrigger4>("Sponge");
  Ref<Image> plate = MakeTarget("Plate", {300, 0});
  Ref<Image> bare = MakeTarget("Bare", {-300, 300});
  auto rub = plate->gameObject().AddComponent<game::DragItemContinuousAnim>();
  rub->durationTime = 0.2f;  // two steps of 0.5
  Step();
  auto trigger = sponge->GetComponent<game::ItemActionTrigger4>();
  trigger->is1Time1Target = false;
  trigger->isShowGuide = false;
  sponge->ChangeTarget(std::vector<Ref<Transform>>{&bare->transform(), &plate->transform()});
  sponge->Play();
  touch_.PressOn("Sponge");
  touch_.MoveTo(At({-300, 300}), 5);
  // Keeps the sponge moving while it is over Bare, which has no continuous reaction to advance.
  touch_.MoveTo(At({-290, 300}), 2);
  int errors = 0;
  for (const LogLine& l : log_.lines())
    if (l.level == LogLevel::Error && l.text == "不存在 DragItemContinuousAnim") ++errors;
  // A lower bound, since the message may repeat while the sponge stays over the target.
  EXPECT_GE(errors, 1);
  EXPECT_EQ(trigger->targetTrans.size(), 2u) << "kept";
  touch_.MoveTo(At({300, 0}), 5);
  // Rubs between x = 295 and x = 305 until Plate leaves the list. The limit of 12 passes makes a
  // reaction that never completes fail the size check below instead of looping forever.
  for (int i = 0; i < 12 && trigger->targetTrans.size() == 2; ++i) {
    touch_.MoveTo(At({300 + (i % 2 ? 5.0f : -5.0f), 0}), 1);
    StepFor(0.05);
  }
  EXPECT_GE(rub->value, 1);
  ASSERT_EQ(trigger->targetTrans.size(), 1u);
  EXPECT_EQ(trigger->targetTrans[0], &bare->transform());
  EXPECT_TRUE(sponge->isPickUp) << "a target is left: no trip home";
}

}  // namespace
