/*
 * Exercises the cleaning tools from a single dirty spot up to the whole chain of tools. Rubbing a
 * MaBuCaAnim2 raises its value until it reports itself finished, a MaBuGame shows the mean value
 * of its spots on the shared progress bar, and QingJieGongJuGame runs three such games one after
 * another. The broom's SaoBaAnim is tested on its own, as a timed animation that needs no rubbing.
 * Objects are built in code, and a step has to pass before a game or spot is played so that its
 * start has run.
 */
#include "games/supermarket/cleaning_tools.h"

#include <gtest/gtest.h>

#include "games/supermarket/supermarket_fixture.h"
#include "interaction/drag_item.h"
#include "interaction/item_action_trigger.h"
#include "interaction/touch_pieces.h"
#include "platform/canvas.h"
#include "presentation/progress_bar.h"
#include "presentation/view_item_display.h"

namespace {

using engine::Ref;
using game::MaBuCaAnim2;
using game::MaBuGame;

class CleaningToolsTest : public testing_support::SupermarketTest {
 protected:
  // The bar is shared by the games on the canvas, so a value shown by one game remains until
  // another game changes it.
  CleaningToolsTest() {
    canvas_ = MakeCanvas("Canvas");
    bar_ = MakeSharedBar(canvas_->transform());
  }
  // A tool on the canvas with a drag item aimed at nothing yet.
  Ref<game::DragItem> MakeTool(const std::string& name, engine::Vec2 pos = {-700, -300}) {
    auto tool = MakeImage(name, canvas_->transform(), pos);
    return tool->gameObject().AddComponent<game::DragItem>();
  }
  // A dirty spot with its rubbing pad, under `parent`.
  Ref<MaBuCaAnim2> MakeSpot(const std::string& name, engine::Transform& parent, engine::Vec2 pos,
                            float duration = 3) {
    // The spot carries its own touch pad, while the slot that receives the tool and the dirt that
    // fades are children. The dirt can therefore vanish without hiding the tool.
    auto img = MakeImage(name, parent, pos, {300, 300});
    auto spot = img->gameObject().AddComponent<MaBuCaAnim2>();
    spot->durationTime = duration;
    spot->touchPad = img->gameObject().AddComponent<game::MyTouchPad>();
    spot->slot = MakeRect("slot", img->transform());
    spot->display = &MakeImage("dirt", img->transform())->gameObject();
    return spot;
  }
  float SliderValue() { return bar_->slider->value(); }

  Ref<engine::Canvas> canvas_;
  Ref<game::ProgressBar> bar_;
};

TEST_F(CleaningToolsTest, ASpotIsCleanAfterTenEventsPerSecondOfItsDuration) {
  struct Case {
    float duration;
    int events;
  };
  // One event adds 0.1 s worth of the duration. At 3 s that is 1/30, so 29 events reach about 0.97
  // and the 30th completes the spot; at 1.5 s it takes 15.
  for (const Case c : {Case{3, 30}, Case{1.5f, 15}}) {
    auto tool = MakeTool("Rag");
    auto spot = MakeSpot("Spot", canvas_->transform(), {200, 0}, c.duration);
    int finished = 0;
    spot->finEvent.AddListener([&] { ++finished; });
    Step();
    spot->AnimPlay(&tool->gameObject());
    StepFor(0.3);
    EXPECT_EQ(tool->transform().parent(), spot->slot.get()) << "the tool sits on the spot";
    // The pad fires at most every 0.1 s.
    for (int i = 0; i < c.events - 1; ++i) {
      spot->ValueAdd();
      StepFor(0.11);
    }
    EXPECT_LT(spot->value, 1) << c.duration;
    EXPECT_EQ(finished, 0);
    spot->ValueAdd();
    EXPECT_GE(spot->value, 1) << c.duration;
    EXPECT_EQ(finished, 1);
    StepFor(0.3);
    EXPECT_NEAR(spot->display->GetComponent<engine::CanvasGroup>()->alpha(), 0, 0.01f)
        << "the dirt is gone";
    // Both passes use the same object names, so the old spot and tool are removed, and a step
    // taken, before the next pass builds its own.
    engine::Destroy(spot->gameObject());
    engine::Destroy(tool->gameObject());
    Step();
  }
}

TEST_F(CleaningToolsTest, RubbingInPlaceDoesNotClean) {
  auto tool = MakeTool("Rag");
  auto spot = MakeSpot("Spot", canvas_->transform(), {0, 0});
  Step();
  spot->AnimPlay(&tool->gameObject());
  StepFor(0.3);
  const engine::Vec2 at = touch_.ScreenPointOf("Canvas/Spot");
  touch_.Press(at);
  touch_.Hold(10);
  // Pressing and holding may already have changed the value, so the baseline is read after them
  // and only the movement is judged.
  const float pressed = spot->value;
  for (int i = 0; i < 60; ++i)
    touch_.MoveTo(at + engine::Vec2{static_cast<float>(i % 2) * 4, 0});
  EXPECT_FLOAT_EQ(spot->value, pressed) << "4 pixels between checks";
  // The finger now jumps 40 pixels to and fro, enough to count as rubbing. At 1/30 per event, a
  // value above 0.25 needs at least 8 events in total.
  for (int i = 0; i < 60; ++i)
    touch_.MoveTo(at + engine::Vec2{static_cast<float>(i % 2) * 40, 0});
  touch_.Release();
  EXPECT_GT(spot->value, 0.25f);
}

TEST_F(CleaningToolsTest, TheBarShowsTheMeanOfTheToolsSpots) {
  auto gameGo = MakeRect("RagGame", canvas_->transform(), {}, {1920, 1080});
  auto game = gameGo->gameObject().AddComponent<MaBuGame>();
  auto a = MakeSpot("A", *gameGo, {-300, 0});
  auto b = MakeSpot("B", *gameGo, {300, 0});
  game->maBu = MakeTool("Rag");
  Step();
  // The spots were never handed to the game: it has collected them from its own children by the
  // time the first step is over.
  ASSERT_EQ(game->maBuCaAnim2s.size(), 2u);
  game->Play();
  // The values are set directly to test the bar apart from the rubbing: (1 + 0) / 2 gives 0.5.
  // Raising the second spot to 0.004 moves the mean only to 0.502, which is too small a change to
  // show.
  a->value = 1;
  StepFor(0.5);
  EXPECT_NEAR(SliderValue(), 0.5f, 1e-4f);
  b->value = 0.004f;
  StepFor(0.5);
  EXPECT_NEAR(SliderValue(), 0.5f, 1e-4f) << "changes within 0.01 are not shown";

  // Without spots the mean is not a number and the bar stays where it started.
  auto emptyGo = MakeRect("EmptyGame", canvas_->transform());
  auto empty = emptyGo->gameObject().AddComponent<MaBuGame>();
  empty->maBu = MakeTool("Mop");
  Step();
  empty->Play();
  StepFor(0.5);
  // The first game left the slider at 0.5, so a reading of 0 also shows that starting another game
  // puts the bar back.
  EXPECT_FLOAT_EQ(SliderValue(), 0);
}

TEST_F(CleaningToolsTest, TheToolsFollowEachOtherAndTheTaskEndsThreeSecondsAfterTheLast) {
  auto taskGo = MakeRect("Tools", canvas_->transform(), {}, {1920, 1080});
  taskGo->gameObject().AddComponent<game::ViewItemDisplay>();
  auto task = taskGo->gameObject().AddComponent<game::QingJieGongJuGame>();
  Ref<MaBuGame> games[3];
  const char* names[3] = {"Rag", "Mop", "Vacuum"};
  for (int i = 0; i < 3; ++i) {
    games[i] =
        MakeRect(std::string(names[i]) + "Game", *taskGo)->gameObject().AddComponent<MaBuGame>();
    games[i]->maBu = MakeTool(names[i]);
  }
  task->maBu = games[0];
  task->tuoBa = games[1];
  task->xiChenQi = games[2];
  int done = 0;
  task->finEvent.AddListener([&] { ++done; });
  Step();
  task->Play();
  StepFor(0.75);
  EXPECT_FALSE(games[0]->isPlaying);
  StepFor(0.1);
  EXPECT_TRUE(games[0]->isPlaying) << "the rag 0.8 s after the task";
  // A tool's game ends through the finEvent of its drag item. Invoking that by hand skips the
  // rubbing, so these games need no spots.
  games[0]->maBu->finEvent.Invoke();
  EXPECT_FALSE(games[0]->isPlaying);
  EXPECT_EQ(Plays("小成功"), 1);
  StepFor(0.45);
  EXPECT_FALSE(games[1]->isPlaying);
  StepFor(0.1);
  EXPECT_TRUE(games[1]->isPlaying) << "the mop 0.5 s later";
  games[1]->maBu->finEvent.Invoke();
  StepFor(0.55);
  EXPECT_TRUE(games[2]->isPlaying);
  games[2]->maBu->finEvent.Invoke();
  StepFor(2.95);
  EXPECT_EQ(done, 0);
  StepFor(0.1);
  EXPECT_EQ(done, 1) << "3 s after the vacuum's end";
}

TEST_F(CleaningToolsTest, ABroomSweepsFourTimesClearsTheLitterAndIsReleased) {
  auto sweepGo = MakeImage("Litter", canvas_->transform(), {300, 0}, {400, 400});
  auto sweep = sweepGo->gameObject().AddComponent<game::SaoBaAnim>();
  sweep->saoBaRotateSlot = MakeRect("RotateSlot", sweepGo->transform());
  auto litter = MakeImage("Bits", sweepGo->transform());
  sweep->lajiArray = {&litter->gameObject()};
  auto broom = MakeTool("Broom");
  Step();
  sweep->AnimPlay(&broom->gameObject());
  EXPECT_TRUE(broom->isInAction);
  // The broom takes 0.2 s to arrive and 0.25 s to swing out, so this stops 0.02 s before the
  // turning point, where the angle is close to 15 degrees. Fine steps of 0.01 s keep the reading
  // near that moment.
  StepFor(0.2 + 0.25 - 0.02, 0.01);
  EXPECT_NEAR(sweep->saoBaRotateSlot->localEulerAngles().z, 15, 0.5f) << "swung out";
  StepFor(0.27, 0.01);
  EXPECT_NEAR(sweep->saoBaRotateSlot->localEulerAngles().z, 0, 0.5f) << "and back";
  EXPECT_EQ(Plays("shua"), 1);
  // A full sweep lasts 0.5 s, so four of them after the 0.2 s arrival end at 2.2 s. The clock is
  // now at about 2.15 s: the fourth sound has played but the broom is still held.
  StepFor(1.45, 0.01);
  EXPECT_EQ(Plays("shua"), 4);
  EXPECT_TRUE(broom->isInAction);
  StepFor(0.1, 0.01);
  EXPECT_FALSE(broom->isInAction) << "released 2.2 s after it arrived";
  EXPECT_NEAR(litter->GetComponent<engine::CanvasGroup>()->alpha(), 0, 0.01f);
}

}  // namespace
