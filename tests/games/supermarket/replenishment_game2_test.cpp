/*
 * Plays the shelf swap through simulated drags: old goods go from the shelf into the bin, then new
 * copies go from the basket to their places. The fixture keeps one canvas and progress bar, while
 * Build creates the shelf, bin, basket and swap afresh, so a test that builds again first destroys
 * those four roots. Time is stepped in short stretches around the waits, which pins the order of
 * drop, count, bar, view and finish event. A listener counts finishes in finished_, which the
 * first test resets per round and the second lets add up.
 */
#include "games/supermarket/replenishment_game2.h"

#include <gtest/gtest.h>

#include "games/supermarket/new_goods.h"
#include "games/supermarket/old_goods.h"
#include "interaction/drag_item.h"
#include "interaction/item_action_trigger.h"
#include "platform/layout_groups.h"
#include "platform/ui_raycast.h"
#include "platform/ui_widgets.h"
#include "presentation/progress_bar.h"
#include "presentation/view_item_display.h"
#include "supermarket_fixture.h"

namespace {

using engine::Ref;
using game::ReplenishmentGame2;

class ReplenishmentGame2Test : public testing_support::SupermarketTest {
 protected:
  ReplenishmentGame2Test() {
    canvas_ = MakeCanvas("Canvas", 0, MakeMainCamera());
    bar_ = MakeSharedBar(canvas_->transform());
  }
  // The swap over `names`, its copies built; the bin carries a reporting bin when `withBin`.
  void Build(const std::vector<std::string>& names, bool moveOut, bool moveIn,
             bool withBin = true) {
    auto shelf = MakeRect("Shelf", canvas_->transform(), {-200, 250}, {1400, 200});
    for (std::size_t i = 0; i < names.size(); ++i) {
      // Goods stand 200 apart starting at x -600, so the sixth of kGoods ends up at x 400.
      auto img = MakeRect(names[i], *shelf, {-600.0f + 200 * static_cast<float>(i), 0}, {110, 110});
      auto looks = img->gameObject().AddComponent<game::ReplenishmentGoodsItem>();
      looks->imageOld = &MakeImage("Old", *img, {}, {110, 110})->transform();
      looks->imageNew = &MakeImage("New", *img, {}, {110, 110})->transform();
      looks->imageOld->gameObject().SetActive(false);
    }
    auto bin = MakeImage("Bin", canvas_->transform(), {600, -250}, {200, 200});
    bin->gameObject().AddComponent<game::ViewItemDisplay>();
    if (withBin) {
      bin_ = bin->gameObject().AddComponent<game::LaJiTongAnim2>();
      bin_->slot = MakeRect("Slot", bin->transform());
      bin_->startPos = MakeRect("StartPos", bin->transform(), {0, 150});
      bin_->endPos = MakeRect("EndPos", bin->transform());
    }
    auto basket = MakeImage("Basket", canvas_->transform(), {-200, -300}, {1000, 250});
    basket->gameObject().AddComponent<game::ViewItemDisplay>();
    auto list = MakeRect("List", basket->transform(), {}, {1000, 250});
    list->gameObject().AddComponent<engine::HorizontalLayoutGroup>()->spacing = 40;
    auto root = MakeRect("Swap", canvas_->transform());
    // The root stays inactive while the component is added and its fields are filled, so the swap
    // first becomes active with its references and the listener in place.
    root->gameObject().SetActive(false);
    game_ = root->gameObject().AddComponent<ReplenishmentGame2>();
    game_->targetParent = shelf;
    game_->isMoveOut = moveOut;
    game_->isMoveIn = moveIn;
    game_->laJiTongTarget = &bin->transform();
    game_->laJiTongView = bin->gameObject().GetComponent<game::ViewItemDisplay>();
    game_->lanZiView = basket->gameObject().GetComponent<game::ViewItemDisplay>();
    game_->content = list;
    game_->itemPrefab = engine().LoadTemplate("supermarket/SwapEntry");
    game_->finEvent.AddListener([this] { ++finished_; });
    root->gameObject().SetActive(true);
    // The copies and basket entries are checked straight after Build, so the frames they need to
    // appear are stepped here.
    StepFrames(3);
  }
  void DropOn(const engine::Transform& from, const engine::Transform& to) {
    touch_.Drag(touch_.ScreenPointOf(from.gameObject()), touch_.ScreenPointOf(to.gameObject()), 12);
  }
  // Reads the object's own group and ignores its parents; an object without a CanvasGroup counts
  // as fully visible.
  static float Alpha(const engine::Transform& t) {
    auto group = t.gameObject().GetComponent<engine::CanvasGroup>();
    return group ? group->alpha() : 1;
  }
  // Returns "(none)" when the basket has no entry for the key, which is a valid outcome for a good
  // that was not drawn.
  std::string EntryText(const std::string& key) {
    for (const auto& e : game_->dragSlotList)
      if (e->key == key) return e->numTxt->text();
    return "(none)";
  }

  Ref<engine::Canvas> canvas_;
  Ref<game::ProgressBar> bar_;
  Ref<game::LaJiTongAnim2> bin_;
  Ref<ReplenishmentGame2> game_;
  int finished_ = 0;
};

// Five of these six are drawn, so at most one of the three 苹果 can be left out and a stack of at
// least two is certain whatever the draw.
const std::vector<std::string> kGoods = {"苹果", "梨", "苹果", "桃", "香蕉", "苹果"};

TEST_F(ReplenishmentGame2Test, ThePhasesRunAsSwitchedOnWithTheBarTheListAndTheWaits) {
  struct Case {
    bool moveOut;
    bool moveIn;
  };
  for (const Case c :
       {Case{true, true}, Case{false, true}, Case{true, false}, Case{false, false}}) {
    SCOPED_TRACE(std::string(c.moveOut ? "out" : "-") + (c.moveIn ? "in" : "-"));
    // The fixture lives through all four rounds, so the count has to start again for each.
    finished_ = 0;
    Build(kGoods, c.moveOut, c.moveIn);
    ASSERT_EQ(game_->scoreMax, 5);
    ASSERT_EQ(game_->allTargets.size(), kGoods.size());
    int apples = 0;
    std::vector<Ref<engine::Transform>> drawn;
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ(game_->oldDragItems[i] != nullptr, c.moveOut);
      EXPECT_EQ(game_->newDragItems[i] != nullptr, c.moveIn);
      if (game_->newDragItems[i]) {
        // Each new copy accepts one shelf place, and that place carries the good's name, which is
        // how the drawn 苹果 are counted.
        auto targets = game_->newDragItems[i]
                           ->gameObject()
                           .GetComponent<game::DragItem>()
                           ->GetItemActionTrigger()
                           ->targetTrans;
        ASSERT_EQ(targets.size(), 1u);
        drawn.push_back(targets[0]);
        if (targets[0]->gameObject().name() == "苹果") ++apples;
      }
    }
    for (const auto& t : game_->allTargets)
      if (t->gameObject().GetComponent<game::NewGoodsDisplayAnim3>()) {
        EXPECT_EQ(Alpha(*t), 0) << "the drawn goods are invisible in every configuration";
      }
    if (c.moveIn) {
      ASSERT_GE(apples, 2) << "five of six drawn";
      EXPECT_EQ(EntryText("苹果"), std::to_string(apples)) << "stacked: bare after the first";
      EXPECT_EQ(EntryText("梨") == "X1" || EntryText("梨") == "(none)", true);
      // The 苹果 share one entry and the other names have one each: 3 drawn give 5 - 3 + 1 = 3
      // entries, 2 drawn give 4.
      EXPECT_EQ(game_->dragSlotList.size(), 5u - apples + 1);
    }
    game_->Play();
    // With both phases off the finish event fires inside Play itself, before a frame is stepped.
    if (!c.moveOut && !c.moveIn) {
      EXPECT_EQ(finished_, 1) << "at Play";
    }
    if (c.moveOut) {
      EXPECT_TRUE(game_->laJiTongView->isShowing());
      StepFor(0.9);
      for (int i = 0; i < 5; ++i) {
        DropOn(*game_->oldDragItems[i], game_->laJiTongTarget->transform());
        // A drop is counted 1.2 s after it, so 1.3 s is just past that; the bar is read 0.2 s
        // later and shows, for example, 0.4 after the second drop.
        StepFor(1.3);
        EXPECT_EQ(game_->moveOutScore, i + 1);
        StepFor(0.2);
        EXPECT_NEAR(bar_->slider->value(), (i + 1) / 5.0f, 1e-4);
      }
      // Counted 1.2 s after the drop; over 0.5 s later; the put-in phase 0.8 s after that.
      StepFor(0.3);
      // The last drop is now 1.3 + 0.2 + 0.3 = 1.8 s old, just past the end of the take-out at 1.7
      // s. The 0.8 s below makes 2.6 s, just past the next step at 2.5 s.
      EXPECT_FALSE(game_->laJiTongView->isShowing()) << "take-out over 0.5 s after the last";
      EXPECT_EQ(finished_, 0);
      StepFor(0.8);
      EXPECT_EQ(finished_, c.moveIn ? 0 : 1) << "0.8 s after the success";
    }
    if (c.moveIn) {
      EXPECT_TRUE(game_->lanZiView->isShowing());
      for (const auto& copy : game_->newDragItems)
        EXPECT_EQ(Alpha(*copy), 1);
      StepFor(0.9);
      // The top copy of each stack goes first.
      for (int placed = 0; placed < 5; ++placed) {
        Ref<engine::Transform> top;
        // Later entries overwrite earlier ones, so the last stack that still holds a copy is used,
        // and its last child is the copy lying on top.
        for (const auto& e : game_->dragSlotList)
          if (e->dragSlot->childCount() > 0)
            top = e->dragSlot->GetChild(e->dragSlot->childCount() - 1);
        ASSERT_TRUE(top);
        // The place is read from the copy itself, because copies of the same name belong to
        // different places on the shelf.
        auto target = top->gameObject()
                          .GetComponent<game::DragItem>()
                          ->GetItemActionTrigger()
                          ->targetTrans[0];
        DropOn(*top, *target);
        StepFor(1.3);
        EXPECT_EQ(game_->moveInScore, placed + 1);
      }
      EXPECT_EQ(EntryText("苹果"), "0");
      EXPECT_EQ(finished_, 0);
      // The last count fell within the 1.3 s already stepped, so another 1.2 s is enough to reach
      // the finish.
      StepFor(1.2);
      EXPECT_EQ(finished_, 1) << "1.2 s after the last placement is counted";
    } else if (c.moveOut) {
      // The finish was already seen above; three more seconds show that it does not fire a second
      // time.
      StepFor(3);
      EXPECT_EQ(finished_, 1);
      for (const auto& t : drawn)
        EXPECT_EQ(Alpha(*t), 0) << "the drawn goods stay invisible";
    }
    // The next Build uses the same four names, so the old objects must be gone before it; the
    // canvas and the bar stay.
    for (const char* n : {"Shelf", "Bin", "Basket", "Swap"})
      engine::Destroy(*engine::Find("Canvas/" + std::string(n)));
    StepFrames(2);
  }
}

TEST_F(ReplenishmentGame2Test, ASwapThatCouldNeverEndLogsAndEndsAtPlay) {
  // No goods at all, with both phases on: there is nothing to drop that could bring the score to
  // its end.
  Build({}, true, true);
  game_->Play();
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, ReplenishmentGame2::kNoGoodsLog));
  EXPECT_EQ(finished_, 1);
  for (const char* n : {"Shelf", "Bin", "Basket", "Swap"})
    engine::Destroy(*engine::Find("Canvas/" + std::string(n)));
  StepFrames(2);
  // The bin still has its image and view here and lacks just the component that reports a drop.
  // The finish count is not reset, so this second end brings it to 2.
  Build(kGoods, true, true, false);
  game_->Play();
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, ReplenishmentGame2::kNoBinLog));
  EXPECT_EQ(finished_, 2);
}

}  // namespace
