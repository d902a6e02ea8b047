/*
 * Tests throwing old goods into a bin, both the bins themselves and the two games around them. A
 * dropped good becomes a child of the bin's slot, falls from startPos to endPos, and only then
 * does the bin react: LaJiTongAnim counts it and moves the progress bar, while LaJiTongAnim2 plays
 * a sound and raises AddScoreEvent. The games outline and arm their goods some time after Play, so
 * the tests wait before dragging. Log messages are checked where a good lacks a piece.
 */
#include "games/supermarket/old_goods.h"

#include <gtest/gtest.h>

#include "interaction/drag_item.h"
#include "interaction/item_action_trigger.h"
#include "platform/ui_widgets.h"
#include "presentation/progress_bar.h"
#include "presentation/view_item_display.h"
#include "supermarket_fixture.h"

namespace {

using engine::Ref;
using game::DragItem;

class OldGoodsTest : public testing_support::SupermarketTest {
 protected:
  OldGoodsTest() {
    canvas_ = MakeCanvas("Canvas", 0, MakeMainCamera());
    bar_ = MakeSharedBar(canvas_->transform());
  }
  template <class Bin>
  Ref<Bin> MakeBin() {
    binGo_ = MakeImage("Bin", canvas_->transform(), {600, -200}, {200, 200});
    binGo_->gameObject().AddComponent<game::ViewItemDisplay>();
    auto bin = binGo_->gameObject().AddComponent<Bin>();
    bin->slot = MakeRect("Slot", binGo_->transform());
    bin->startPos = MakeRect("StartPos", binGo_->transform(), {0, 150});
    bin->endPos = MakeRect("EndPos", binGo_->transform(), {0, -20});
    return bin;
  }
  // The outline belongs to the picture in the first child, so a good needs "Look" to be outlined.
  // withItem leaves out OldGoodsItem for the case where a game meets a good without one.
  Ref<DragItem> MakeGood(const std::string& name, engine::Vec2 pos, bool withItem = true) {
    auto img = MakeImage(name, canvas_->transform(), pos, {110, 110});
    MakeImage("Look", img->transform(), {}, {100, 100});
    img->gameObject().AddComponent<game::ItemActionTrigger>()->distance = 80;
    auto good = img->gameObject().AddComponent<DragItem>();
    if (withItem) img->gameObject().AddComponent<game::OldGoodsItem>();
    return good;
  }
  void DropInBin(const Ref<DragItem>& good) {
    touch_.Drag(touch_.ScreenPointOf(good->gameObject()),
                touch_.ScreenPointOf(binGo_->gameObject()), 12);
  }
  // A good that has not been given an outline yet counts as not outlined, just like one whose
  // outline is disabled.
  bool Outlined(const Ref<DragItem>& good) {
    auto outline = good->transform().GetChild(0)->gameObject().GetComponent<engine::Outline>();
    return outline && outline->enabled();
  }

  Ref<engine::Canvas> canvas_;
  Ref<game::ProgressBar> bar_;
  Ref<engine::Image> binGo_;
};

TEST_F(OldGoodsTest, BothBinsLetTheGoodFallInTwoStagesAndReportWhenTheInnerMoveEnds) {
  struct Case {
    bool counting;
    int sounds;
  };
  // The two bins are told apart by their reaction: the counting one stays silent, and the other
  // plays one sound.
  for (const Case c : {Case{true, 0}, Case{false, 1}}) {
    SCOPED_TRACE(c.counting ? "LaJiTongAnim" : "LaJiTongAnim2");
    int reports = 0;
    Ref<game::RubbishBinBase> bin;
    // A second, typed handle to the same bin, needed because the score is read from LaJiTongAnim
    // and not through the base.
    Ref<game::LaJiTongAnim> counting;
    if (c.counting) {
      bin = counting = MakeBin<game::LaJiTongAnim>();
    } else {
      auto reporting = MakeBin<game::LaJiTongAnim2>();
      reporting->AddScoreEvent.AddListener([&reports] { ++reports; });
      bin = reporting;
    }
    auto good = MakeGood("Old", {-400, 0});
    Step();
    good->ChangeTarget(Ref<engine::Transform>(&bin->transform()));
    good->Play();
    const int before = Plays("扔进垃圾箱");
    DropInBin(good);
    EXPECT_EQ(good->transform().parent(), bin->slot.get());
    // The good was let go of a few frames after it reached the bin.
    StepFor(0.15);
    EXPECT_LT(good->transform().position().y, bin->startPos->position().y) << "past the opening";
    // The inner move ends between 1.1 s and 1.2 s after the drag: nothing is heard at 0.15 + 0.95,
    // and the good is at endPos 0.1 s later.
    StepFor(0.95);
    EXPECT_EQ(Plays("扔进垃圾箱"), before) << "not before the inner move ends";
    StepFor(0.1);
    EXPECT_NEAR(good->transform().position().y, bin->endPos->position().y, 1e-3);
    EXPECT_EQ(Plays("扔进垃圾箱"), before + c.sounds);
    if (c.counting) {
      EXPECT_EQ(counting->score, 1);
      // The bar needs a moment to reach its new value, here 1/15 or about 0.067 for the first
      // good.
      StepFor(0.3);
      EXPECT_NEAR(bar_->slider->value(), 1.0f / 15, 1e-4) << "the default scoreMax is 15";
    } else {
      EXPECT_EQ(reports, 1);
    }
    EXPECT_TRUE(good->gameObject().activeInHierarchy()) << "the good stays in the bin";
    engine::Destroy(bin->gameObject());
    Step();
  }
}

TEST_F(OldGoodsTest, TheCountingBinFinishesItsGameAtScoreMaxAndAgainForEveryGoodAfter) {
  auto bin = MakeBin<game::LaJiTongAnim>();
  // Three goods against a maximum of 2 leave one to throw in after the game has already ended.
  bin->scoreMax = 2;
  auto root = MakeRect("Game", canvas_->transform());
  auto game = root->gameObject().AddComponent<game::OldGoodsMoveOutGame>();
  game->moveTarget = &bin->transform();
  game->laJiTongView = binGo_->gameObject().GetComponent<game::ViewItemDisplay>();
  int finished = 0;
  game->finEvent.AddListener([&finished] { ++finished; });
  for (int i = 0; i < 3; ++i)
    game->dragItems.push_back(MakeGood("Old" + std::to_string(i), {-600.0f + 200 * i, 0}));
  Step();
  game->Play();
  EXPECT_TRUE(game->laJiTongView->isShowing());
  StepFor(0.7);
  EXPECT_FALSE(Outlined(game->dragItems[0])) << "armed 0.8 s after Play";
  StepFor(0.2);
  for (const auto& good : game->dragItems)
    EXPECT_TRUE(Outlined(good));
  for (int i = 0; i < 2; ++i) {
    DropInBin(game->dragItems[i]);
    StepFor(1.3);
  }
  EXPECT_EQ(bin->score, 2);
  // The end comes in two steps: the bin's view hides first, and finEvent follows within the next
  // 1.5 s.
  EXPECT_FALSE(game->laJiTongView->isShowing());
  EXPECT_EQ(finished, 0);
  StepFor(1.5);
  EXPECT_EQ(finished, 1);
  DropInBin(game->dragItems[2]);
  // Covers both waits of a normal ending, 1.3 s for the fall and 1.5 s for the event. The score of
  // 3 is past the maximum of 2 and still triggers an ending.
  StepFor(2.8);
  EXPECT_EQ(bin->score, 3) << "the bin keeps counting";
  EXPECT_EQ(finished, 2);
}

TEST_F(OldGoodsTest, TheSecondGameTakesOnlyTheFirstGoodAndMissingPiecesAreLoggedAndSkipped) {
  auto bin = MakeBin<game::LaJiTongAnim2>();
  auto first = MakeGood("First", {-400, 0});
  auto second = MakeGood("Second", {-200, 0});
  // A good without a picture child for its outline.
  auto bare = MakeImage("Bare", canvas_->transform(), {-600, 200});
  auto bareItem = bare->gameObject().AddComponent<game::OldGoodsItem>();
  auto root = MakeRect("Game2", canvas_->transform());
  root->gameObject().SetActive(false);
  auto game = root->gameObject().AddComponent<game::OldGoodsMoveOutGame2>();
  // The list is filled before the root is activated, because the start picks the drag item from
  // it. Of the two goods, only the first reaches dragItems.
  game->oldGoodsItems = {first->GetComponent<game::OldGoodsItem>(),
                         second->GetComponent<game::OldGoodsItem>()};
  game->moveTarget = &bin->transform();
  root->gameObject().SetActive(true);
  Step();
  ASSERT_EQ(game->dragItems.size(), 1u);
  EXPECT_EQ(game->dragItems[0], first);
  EXPECT_TRUE(log_.Contains(game::OldGoodsItem::kNoPictureLog + "Bare"));
  bareItem->ShowOutLine();
  // Added after the start, so Play itself meets a good without OldGoodsItem. It logs the name,
  // skips the outline and still gives the good its trigger.
  game->dragItems.push_back(MakeGood("NoItem", {0, 0}, false));
  game->Play();
  StepFor(0.9);
  EXPECT_TRUE(Outlined(first));
  EXPECT_FALSE(Outlined(second));
  EXPECT_TRUE(log_.Contains(game::OldGoodsGameSteps::kNoItemLog + "NoItem"));
  EXPECT_TRUE(game->dragItems[1]->GetItemActionTrigger()) << "still armed";

  auto emptyRoot = MakeRect("Empty", canvas_->transform());
  emptyRoot->gameObject().SetActive(false);
  auto empty = emptyRoot->gameObject().AddComponent<game::OldGoodsMoveOutGame2>();
  emptyRoot->gameObject().SetActive(true);
  Step();
  // With no goods listed, the start leaves dragItems empty and logs the fact instead of reaching
  // for a first element.
  EXPECT_TRUE(empty->dragItems.empty());
  EXPECT_TRUE(log_.Contains(game::OldGoodsMoveOutGame2::kNoGoodsLog));
}

}  // namespace
