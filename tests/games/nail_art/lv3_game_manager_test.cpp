/*
 * Plays the nail level from its opening dialogue to the victory panel and checks the manager's
 * public state along the way. ToStage ends the dialogue and waits for the stage to be built, so it
 * comes before a finger is opened. From there the path is to open a finger, use a tab, confirm,
 * finish phase one, go through phase two and end with the closing dialogue. The last test loads no
 * scene and calls the manager's steps on an almost empty tree instead.
 */
#include "games/nail_art/lv3_game_manager.h"

#include <gtest/gtest.h>

#include "data/display_sl.h"
#include "data/globe.h"
#include "games/nail_art/lv3_fixture.h"
#include "games/nail_art/nail_painters.h"
#include "platform/prefs.h"
#include "platform/scene_transition.h"
#include "platform/sound.h"
#include "platform/ui_widgets.h"
#include "presentation/plot_dialogue.h"
#include "presentation/victory_view.h"
#include "presentation/view_item_display.h"

namespace {

using namespace engine;
using game::Lv3GameManager;
using nail_tests::Lv3Test;

TEST_F(Lv3Test, TheOpeningDialogueLeadsToTheBuiltStageWithTheFingersAtIndexThree) {
  EXPECT_TRUE(level_->changjing->activeSelf());
  EXPECT_EQ(level_->shouzhi, nullptr);
  ToStage();
  ASSERT_NE(level_->shouzhi, nullptr);
  EXPECT_EQ(level_->shouzhi->transform().GetSiblingIndex(), 3);
  EXPECT_EQ(level_->shouzhi->transform().parent(), &level_->meijiachangjing->transform());
  EXPECT_EQ(level_->shouzhi->transform().localScale(), (Vec3{1, 1, 1}));
  EXPECT_FALSE(level_->changjing->activeSelf());
  EXPECT_FALSE(level_->huoEffect->activeSelf());
  EXPECT_TRUE(level_->shouDisplay->isShowing());
  // Alpha returns -1 when the object or its CanvasGroup is missing, so comparing with 0 also
  // proves that both exist.
  EXPECT_EQ(Alpha(level_->mask), 0);
  for (int k = 0; k < 5; ++k) {
    EXPECT_NE(level_->Closeup(k), nullptr);
    EXPECT_NE(level_->Twin(k), nullptr);
  }
  EXPECT_NE(level_->slider, nullptr);
  EXPECT_NE(level_->yanseBase, nullptr);
  EXPECT_EQ(Played(Lv3GameManager::kStageSound), 1);
  for (const auto& l : log_.lines())
    EXPECT_NE(l.level, LogLevel::Error) << l.text;
}

TEST_F(Lv3Test, OpeningTwoFingersInARowShowsEachOneItsOwnOkButton) {
  ToStage();
  // The second pass starts from the hand that Confirm brought back, so state left over from finger
  // 2 would show up on finger 4.
  for (int k : {2, 4}) {
    SCOPED_TRACE(k);
    OpenFinger(k);
    EXPECT_EQ(level_->zhijiaTemp->name(), std::to_string(k));
    EXPECT_EQ(level_->zhijiaTanchuTemp, level_->Closeup(k));
    EXPECT_EQ(level_->savekey, Lv3GameManager::kSaveKeys[k]);
    EXPECT_EQ(level_->zhijiaTanchuTemp_tiezhi->transform().parent(),
              &level_->Closeup(k)->transform());
    EXPECT_EQ(level_->zhijiaSelected->name(), "1");
    EXPECT_TRUE(level_->CloseupDisplay(k)->isShowing());
    EXPECT_FALSE(level_->shouDisplay->isShowing());
    EXPECT_GT(Alpha(level_->UI), 0.9f);
    EXPECT_GT(Alpha(level_->copyBtn), 0.9f);
    // A tap on another finger while this one is open does nothing.
    Click("meijiachangjing/shou/zhijia/0");
    EXPECT_EQ(level_->zhijiaTemp->name(), std::to_string(k));
    Tab("xingzhuang");
    EXPECT_GT(Alpha(level_->OkButton(k)), 0.9f) << "the first tab shows the finger's OK button";
    StepFor(1);
    EXPECT_EQ(ScreenFindings(), std::vector<std::string>{}) << "the open finger, its list in place";
    Confirm(k);
    EXPECT_EQ(Alpha(level_->Closeup(k)), 0);
    EXPECT_TRUE(level_->shouDisplay->isShowing());
    // The hand comes back whole, its finger buttons taking touches again.
    EXPECT_EQ(level_->shou->transform().localScale(), (Vec3{1, 1, 1}));
    StepFor(1);
    EXPECT_EQ(ScreenFindings(), std::vector<std::string>{}) << "the hand";
  }
  // The shape tab alone never brings the finish button.
  EXPECT_EQ(Alpha(level_->okComplete), 0);
}

TEST_F(Lv3Test, TheFinishButtonComesAfterADecoratingTabAndPhaseTwoGoesBackAndForth) {
  ToStage();
  OpenFinger(0);
  Tab("zhijiayou");
  EXPECT_EQ(Alpha(level_->okComplete), 0) << "only a confirmation checks";
  Confirm(0);
  EXPECT_EQ(Alpha(level_->okComplete), 1);
  EXPECT_NEAR(level_->okComplete->transform().localScale().x, 0.6f, 1e-6);
  auto* click = &level_->okComplete->GetComponent<Button>()->onClick;
  // Counted after the button's first showing. Each return from phase two shows it again, and a
  // listener added every time would make one tap run the step several times.
  const int listeners = click->listenerCount();
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    Click("OKBtn/okComplete");
    StepFor(1.5);
    EXPECT_FALSE(level_->zhijia->GetComponent<CanvasGroup>()->blocksRaycasts());
    for (engine::Transform* b : level_->zhijia->transform().children())
      EXPECT_FALSE(b->gameObject().activeSelf());
    EXPECT_GT(Alpha(level_->UIMain2), 0.9f);
    EXPECT_GT(Alpha(level_->lastBtn), 0.9f);
    EXPECT_TRUE(level_->sceondUI->transform().Find("纹身")->gameObject().activeSelf());
    EXPECT_FALSE(level_->rightBtn->activeSelf());
    Click("OKBtn/lastBtn");
    StepFor(2.5);
    EXPECT_TRUE(level_->zhijia->GetComponent<CanvasGroup>()->blocksRaycasts());
    EXPECT_TRUE(level_->zhijia->transform().GetChild(3)->gameObject().activeSelf());
    EXPECT_GT(Alpha(level_->okComplete), 0.9f);
    EXPECT_GT(Alpha(level_->UIMain0), 0.9f);
    EXPECT_EQ(Alpha(level_->UIMain1), 0);
    // Coming back restarts at the first page, so the right arrow is on and the left one off, in
    // the second round as in the first.
    EXPECT_TRUE(level_->rightBtn->activeSelf());
    EXPECT_FALSE(level_->leftBtn->activeSelf());
    EXPECT_TRUE(level_->xiaojiantou->activeSelf());
  }
  EXPECT_EQ(click->listenerCount(), listeners);
  EXPECT_EQ(level_->lastBtn->GetComponent<Button>()->onClick.listenerCount(), 1);
  // The finger buttons work again.
  OpenFinger(1);
  EXPECT_EQ(level_->zhijiaTanchuTemp, level_->Closeup(1));
}

TEST_F(Lv3Test, TheRingFinishesTheMakeoverAndTheClosingDialogueEndsTheLevel) {
  // Starts at 1 so that the final value 3 shows the level raised it; the next test covers a value
  // already above 3.
  prefs::SetInt(game::PlayerSaveData::PassedLevelKey, 1);
  ToStage();
  OpenFinger(0);
  Tab("huawen");
  Confirm(0);
  Click("OKBtn/okComplete");
  StepFor(1.5);
  EXPECT_EQ(Alpha(level_->okComplete2), 0);
  Tab("wenshen");
  EXPECT_EQ(Alpha(level_->okComplete2), 0);
  Tab("jiezhi");
  EXPECT_EQ(Alpha(level_->okComplete2), 1);
  // The same tab is tapped again to show that it does not hook up a second listener, which would
  // run the ending twice.
  Tab("jiezhi");
  EXPECT_EQ(level_->okComplete2->GetComponent<Button>()->onClick.listenerCount(), 1);
  // A Ref turns false once its object is destroyed, so this copy, taken before the finish, can
  // report the stage's end whatever becomes of the manager's own field.
  Ref<GameObject> stage = level_->meijiachangjing;
  Click("OKBtn/okComplete2");
  EXPECT_EQ(Played("hecai"), 1);
  StepFor(2.7);
  EXPECT_FALSE(stage) << "the makeover stage is destroyed";
  EXPECT_TRUE(level_->changjing->activeSelf());
  StepFor(0.6);
  EXPECT_TRUE(level_->huoEffect->activeSelf());
  EXPECT_TRUE(level_->plot1->isPlaying);
  EXPECT_EQ(Played(Lv3GameManager::kStageSound), 2);
  const float target = level_->selinnaTarget->transform().position().x;
  FinishPlot("plot1");
  StepFor(1);
  EXPECT_NEAR(level_->selinna->transform().position().x, target, 0.01f);
  EXPECT_NEAR(level_->youjinna->transform().position().x,
              level_->youjinnaTarget->transform().position().x, 0.01f);
  EXPECT_EQ(prefs::GetInt(game::PlayerSaveData::PassedLevelKey), 3);
  EXPECT_EQ(Played(game::VictoryView::kSound), 1) << "the victory panel opened";
}

TEST_F(Lv3Test, AHigherPassedLevelIsKept) {
  prefs::SetInt(game::PlayerSaveData::PassedLevelKey, 5);
  // Fires the end-of-dialogue event directly, with no stage built, since the saved level is all
  // that is checked: 1 becomes 3 in the test above, while 5 stays 5.
  level_->plot1->finEvent.Invoke();
  EXPECT_EQ(prefs::GetInt(game::PlayerSaveData::PassedLevelKey), 5);
}

TEST_F(Lv3Test, ResetClearsTheScreenAndKeepsTheSavedKeys) {
  ToStage();
  OpenFinger(3);
  TapOption("指甲形状", "4");
  Tab("tiezhi");
  TapOption("贴纸", "tiezhi2");
  Confirm(3);
  const std::string saved = prefs::GetString("wumingzhiSave");
  // Without this, the comparison at the end could pass on two empty strings.
  ASSERT_FALSE(saved.empty());
  auto closeup = level_->Closeup(3);
  EXPECT_TRUE(closeup->transform().Find("zhijiaxingzhuang/4")->gameObject().activeSelf());
  Click("resetBtn");
  StepFor(0.5);
  for (int k = 0; k < 5; ++k)
    for (const auto& f : {level_->Closeup(k), level_->Twin(k)}) {
      // Shape 1 is required of the close-ups; for a twin the second operand is true, so its shape
      // may be anything. The sticker check below holds for both.
      EXPECT_TRUE(f->transform().Find("zhijiaxingzhuang/1")->gameObject().activeSelf() ||
                  f == level_->Twin(k));
      EXPECT_FALSE(f->transform().Find("tiezhi/tiezhi2")->gameObject().activeSelf());
    }
  EXPECT_FALSE(closeup->transform().Find("zhijiaxingzhuang/4")->gameObject().activeSelf());
  EXPECT_EQ(prefs::GetString("wumingzhiSave"), saved);
}

}  // namespace

namespace {

// Builds on the plain engine fixture, so the test has to make its own object tree.
class Lv3BareTest : public testing_support::EngineTest {};

TEST_F(Lv3BareTest, MissingObjectsAreLoggedByPathAndTheirStepsSkipped) {
  auto root = engine::GameObject::Create("Lv3Root");
  engine::GameObject::Create("changjing", &root->transform());
  engine::GameObject::Create("meijiachangjing", &root->transform());
  auto holder = engine::GameObject::Create("Lv3GameManager");
  // The holder is inactive while the component is added, so the startup lookups wait until
  // sceneObjectBase is set. With an active holder they would run without a root.
  holder->SetActive(false);
  auto level = holder->AddComponent<Lv3GameManager>();
  level->sceneObjectBase = root;
  holder->SetActive(true);
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "missing \"plot0\" under \"Lv3Root\""));
  EXPECT_TRUE(
      log_.Contains(engine::LogLevel::Error, "missing \"ren/selinna\" under \"changjing\""));
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "cannot find \"ok3\""));
  // Calls the steps by hand, roughly in their order of play. Reaching the end without a crash is
  // part of the test, as the objects they work on are largely absent.
  level->Plot();
  level->ChangjingMask();
  StepFor(2);
  EXPECT_NE(level->shouzhi, nullptr) << "the template still loads";
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "missing \"shou\" under \"meijiachangjing\""));
  level->OpenFinger(0);
  level->UIBaseHide();
  level->ConfirmFinger(0);
  level->ResetZhijia();
  level->CompleteBtnCheck();
  level->CompleteBtnCheck2();
  level->ChangjingChange();
  level->CopyGongneng("2");
  level->ChangjingMask2();
  StepFor(3);
  // Even with so much missing, the closing change still removes the stage object.
  EXPECT_FALSE(root->transform().Find("meijiachangjing"));
}

}  // namespace
