/*
 * Drives the cutting game with simulated touches under two controllers, one answering a cut with a
 * skeletal animation and the other with an object moved along a path. A cut is one gesture: the
 * finger brings the scissors onto a line, then drags that line's handle to its end without
 * lifting. Lines and controllers write their events to the shared journal, so the tests can check
 * the order of events as well as their number. Fields are wired first, then a Step lets the
 * controller start, and Play comes after that. Both controllers look up their extra by line index,
 * and the tests cover an index that has no entry.
 */
#include "games/story/cutting_along_line.h"

#include <gtest/gtest.h>

#include <fstream>

#include "games/story/story_scene.h"
#include "interaction/drag_item_trigger_1time.h"
#include "platform/folders.h"
#include "platform/skeletal.h"
#include "presentation/ui_move_anim.h"
#include "support/temp_dir.h"

namespace story_test {
namespace {

using game::HuaXianCaiJianAnim;

class CutTest : public StoryScene {
 protected:
  // Writes a skeleton with six animations of 0.5 s, kouzhao_1_1_animation to
  // kouzhao_1_6_animation, before a test creates the component that names it. A comma goes before
  // every entry but the first, which keeps the JSON valid.
  CutTest() {
    // The cut-out mask's skeleton, as scene data of this test.
    folders::SetAssets(assets_.path());
    std::filesystem::create_directories(assets_ / "skeletal");
    std::ofstream out(assets_ / "skeletal/kouzhao.json");
    out << R"({"animations": {)";
    for (int i = 1; i <= 6; ++i)
      out << (i > 1 ? "," : "") << "\"kouzhao_1_" << i << R"(_animation": {"duration": 0.5})";
    out << "}}";
    out.close();
    scissors_ = MakeItem("Scissors", {-700, -400});
  }
  // Builds line i in its own column, 300 units apart: i = 0, 1, 2 gives x = -300, 0, 300. The
  // handle starts at y 150 and its end lies at -250, a drag of 400 units straight down. The index
  // is part of the object names because StartCut and FinishCut find their touch points by name.
  Ref<HuaXianCaiJianAnim> MakeLine(int i) {
    const float x = -300.0f + 300.0f * static_cast<float>(i);
    const std::string n = std::to_string(i);
    Ref<Image> root = MakeImage("Line" + n, canvas_->transform(), {x, 250});
    Ref<HuaXianCaiJianAnim> line = root->gameObject().AddComponent<HuaXianCaiJianAnim>();
    line->slot = &MakeGroupImage("Slot" + n, {x, 250})->transform();
    line->line = &MakeGroupImage("Highlight" + n, {x, 0})->transform();
    line->displayImg = &MakeGroupImage("Cut" + n, {x, 0})->transform();
    Ref<Image> handle = MakeImage("Handle" + n, canvas_->transform(), {x, 150}, {60, 60});
    handle->gameObject().AddComponent<game::DragItem>();
    handle->gameObject().AddComponent<game::ItemActionTrigger>();
    Ref<game::DragItemTrigger1Time> end =
        handle->gameObject().AddComponent<game::DragItemTrigger1Time>();
    // The trigger's target is the same object FinishCut drags to, so reaching it is what completes
    // the cut.
    end->ChangeTarget(&MakeRect("End" + n, canvas_->transform(), {x, -250})->gameObject());
    line->dragItem2 = handle->GetComponent<game::DragItem>();
    // Both events carry the line's number into the journal, which tells the lines apart and shows
    // where the controller's own finEvent falls between them.
    line->animEvent.AddListener([this, n] { journal_.push_back("cut " + n); });
    line->finEvent.AddListener([this, n] { journal_.push_back("handed back " + n); });
    return line;
  }
  static Vec2 PointOf(const std::string& name) {
    return testing_support::TouchDriver::ScreenPointOf(name);
  }
  // Brings the scissors onto a line and starts dragging its handle; scissors handed back with
  // no finger on them first finish their way home.
  void StartCut(int i) {
    StepFor(0.3);
    touch_.PressOn("Scissors");
    // The finger is still down when this helper returns, since the handle is dragged by the same
    // touch. The caller goes on with FinishCut or releases the finger itself.
    touch_.MoveTo(PointOf("Line" + std::to_string(i)), 8);
    touch_.Hold(3);
  }
  // Drags the handle to the line's end and holds until the cut ends.
  void FinishCut(int i) {
    touch_.MoveTo(PointOf("End" + std::to_string(i)), 10);
    touch_.Hold(24);
    touch_.Release();
  }

  testing_support::TempDir assets_;
  // One pair of scissors serves all the lines of a test; MakeLine doesn't wire it, so a test must
  // assign it to its controller's dragItem.
  Ref<game::DragItem> scissors_;
};

// Takes three lines through the three states of a name entry: a name, an empty name and no entry
// at all. The order matters, as the mask must still report the first line's animation after the
// other two cuts.
TEST_F(CutTest, EachLineCutPlaysItsMaskAnimationAndTheEndComesAfterTheScissorsWentHome) {
  Ref<Image> maskPicture = MakeImage("Mask", canvas_->transform());
  Ref<SkeletalAnimation> mask = maskPicture->gameObject().AddComponent<SkeletalAnimation>();
  mask->skeleton = "kouzhao";
  // A looping animation runs beforehand, so that the check after the first Step can show the
  // controller stopping it.
  mask->SetAnimation(0, "kouzhao_1_6_animation", true);
  Ref<game::HuaXianCaiJianCtrl> ctrl = MakeRect("Cutting", canvas_->transform())
                                           ->gameObject()
                                           .AddComponent<game::HuaXianCaiJianCtrl>();
  ASSERT_EQ(ctrl->animNameArray.size(), 7u);
  EXPECT_EQ(ctrl->animNameArray.back(), "");
  ctrl->anim = mask;
  ctrl->huaXianCaiJianAnims = {MakeLine(0), MakeLine(1), MakeLine(2)};
  // Two names for three lines: index 0 plays, index 1 is empty and index 2 lies past the end.
  ctrl->animNameArray = {
      "kouzhao_1_1_animation",
      "",
  };  // the third line has no entry
  ctrl->dragItem = scissors_;
  ctrl->finEvent.AddListener([this] { journal_.push_back("finEvent"); });
  Step();
  EXPECT_FALSE(mask->IsPlaying()) << "every animation stopped at start";
  ctrl->Play();
  EXPECT_EQ(Alpha(*ctrl), 1);

  StartCut(0);
  const Ref<HuaXianCaiJianAnim> line0 = ctrl->huaXianCaiJianAnims[0];
  EXPECT_TRUE(line0->isPlaying);
  EXPECT_EQ(Alpha(*line0->line), 1);
  EXPECT_EQ(scissors_->transform().parent(), line0->slot.get());
  EXPECT_TRUE(line0->dragItem2->isPickUp) << "the same finger drags the handle";
  FinishCut(0);
  EXPECT_EQ(mask->CurrentAnimation(), "kouzhao_1_1_animation");
  EXPECT_EQ(Alpha(*line0->displayImg), 1);
  EXPECT_EQ(Alpha(*line0->slot), 0);
  // One second outlasts the 0.5 s animation, after which the line is handed back.
  StepFor(1.0);
  EXPECT_EQ(journal_, (std::vector<std::string>{"cut 0", "handed back 0"}));

  journal_.clear();
  StartCut(1);
  FinishCut(1);  // the empty name: no animation, handed back at once
  EXPECT_EQ(mask->CurrentAnimation(), "kouzhao_1_1_animation");
  // Checked without a further wait: with no animation to sit through, the hand-back already
  // happened during FinishCut.
  EXPECT_EQ(journal_, (std::vector<std::string>{"cut 1", "handed back 1"}));

  journal_.clear();
  StartCut(2);
  FinishCut(2);
  EXPECT_TRUE(log_.Contains(LogLevel::Error, game::HuaXianCaiJianCtrl::kBeyondLog + "2"));
  EXPECT_EQ(mask->CurrentAnimation(), "kouzhao_1_1_animation") << "nothing read past the names";
  // The end is still open at this point; finEvent and the hand-back follow within the next second.
  EXPECT_EQ(journal_, std::vector<std::string>{"cut 2"});
  StepFor(1.0);
  // The scissors complete inside the hand-back, before the line reports it.
  EXPECT_EQ(journal_, (std::vector<std::string>{"cut 2", "finEvent", "handed back 2"}));
  EXPECT_TRUE(scissors_->isFinish) << "home and complete first";
  EXPECT_EQ(Alpha(*ctrl), 0);
}

TEST_F(CutTest, AShortLiftKeepsTheCutAndALongOneCancelsItWithTheLineFirstAgain) {
  Ref<game::HuaXianCaiJianCtrl> ctrl = MakeRect("Cutting", canvas_->transform())
                                           ->gameObject()
                                           .AddComponent<game::HuaXianCaiJianCtrl>();
  ctrl->huaXianCaiJianAnims = {MakeLine(0), MakeLine(1)};
  ctrl->dragItem = scissors_;
  Step();
  ctrl->Play();
  const Ref<HuaXianCaiJianAnim> line1 = ctrl->huaXianCaiJianAnims[1];

  StartCut(1);
  touch_.Release();
  // 0.24 s stays just under the quarter second that a lift may last.
  StepFor(0.24);
  EXPECT_TRUE(line1->isPlaying) << "a quarter second or less is kept";
  // Touching the handle ends the first lift and letting go begins another, whose 0.3 s exceed the
  // limit without help from the earlier 0.24 s.
  touch_.PressOn("Handle1");
  touch_.Release();
  StepFor(0.3);
  EXPECT_FALSE(line1->isPlaying) << "longer cancels";
  EXPECT_EQ(Alpha(*line1->line), 0);
  StepFor(0.3);
  ASSERT_FALSE(scissors_->targetTrans().empty());
  // The cancelled line was second in the array but now leads the targets. A size of 2 shows that
  // it was moved there, neither lost nor listed twice.
  EXPECT_EQ(scissors_->targetTrans().front().get(), &line1->transform());
  EXPECT_EQ(scissors_->targetTrans().size(), 2u);
  EXPECT_FALSE(line1->dragItem2->isPickUp);

  StartCut(1);
  ASSERT_TRUE(line1->isPlaying) << "the same line can be cut again";
  FinishCut(1);
  EXPECT_EQ(Alpha(*line1->displayImg), 1);
}

TEST_F(CutTest, ThePathControllerHidesTheScissorsASecondPerLine) {
  Ref<game::HuaXianCaiJianCtrl2> ctrl = MakeRect("Cutting2", canvas_->transform())
                                            ->gameObject()
                                            .AddComponent<game::HuaXianCaiJianCtrl2>();
  // Checked before any Step: this controller is hidden as soon as it has been added, and Play
  // shows it.
  EXPECT_EQ(Alpha(*ctrl), 0);
  ctrl->huaXianCaiJianAnims = {MakeLine(0), MakeLine(1)};
  Ref<Image> mover = MakeImage("PathMover", canvas_->transform());
  Ref<game::UIMovePath> path = mover->gameObject().AddComponent<game::UIMovePath>();
  path->posArray = {&MakeRect("P0", canvas_->transform(), {0, 0})->transform(),
                    &MakeRect("P1", canvas_->transform(), {300, 0})->transform()};
  // One duration covers the single leg between the two points, 300 units in 0.5 s.
  path->timeArray = {0.5f};
  ctrl->uIMovePaths = {path};  // the second line has none
  ctrl->dragItem = scissors_;
  ctrl->finEvent.AddListener([this] { journal_.push_back("finEvent"); });
  Step();
  EXPECT_FALSE(mover->gameObject().activeSelf());
  ctrl->Play();
  EXPECT_EQ(Alpha(*ctrl), 1);

  StartCut(0);
  touch_.MoveTo(PointOf("End0"), 10);
  // FinishCut would hold past this moment. Stepping until the first journal entry stops right at
  // the cut, when the mover has just replaced the scissors.
  StepUntil([&] { return !journal_.empty(); }, 1);
  EXPECT_TRUE(mover->gameObject().activeSelf());
  EXPECT_FALSE(scissors_->gameObject().activeSelf());
  touch_.Release();
  // 1.05 s is just over the second for which the scissors stay hidden, and about twice the path's
  // own 0.5 s.
  StepFor(1.05);
  EXPECT_TRUE(scissors_->gameObject().activeSelf());
  EXPECT_FALSE(mover->gameObject().activeSelf());
  EXPECT_EQ(journal_, (std::vector<std::string>{"cut 0", "handed back 0"}));

  journal_.clear();
  StartCut(1);
  FinishCut(1);
  EXPECT_TRUE(log_.Contains(LogLevel::Error, game::HuaXianCaiJianCtrl2::kBeyondLog + "1"));
  // Without a path for this line nothing takes the place of the scissors, so they stay active and
  // the game still reaches its end.
  EXPECT_TRUE(scissors_->gameObject().activeSelf());
  StepFor(1.0);
  EXPECT_EQ(journal_, (std::vector<std::string>{"cut 1", "finEvent", "handed back 1"}));
}

}  // namespace
}  // namespace story_test
