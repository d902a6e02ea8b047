/*
 * Plays the parts of a pet's wash one by one: the pet chosen by a stored index, lather spots under
 * a sponge, rinse pieces, a bubble and a looping drop. The tests build their objects, wire the
 * component's fields, then step or activate and check what shows and where it stands over
 * simulated frames. LatherTest does its building in the constructor, and finEvent listeners write
 * to the journal, so a test sees how often the event came. Stored prefs and the log outlast a
 * single case, so the first test sets or clears them for each one.
 */
#include "games/story/pet_shower.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>

#include "games/story/story_scene.h"
#include "interaction/drag_with_float_value.h"
#include "platform/prefs.h"
#include "platform/random.h"

namespace story_test {
namespace {

using PetTest = StoryScene;

TEST_F(PetTest, ThePetShownFollowsTheStoredIndex) {
  // A shown of -1 equals no loop index, so every pet must be inactive, and it is also the one case
  // that expects the error line. With three pets the last valid index is 2, which makes 3 the
  // first one beyond.
  struct Case {
    const char* name;
    std::optional<int> stored;
    int shown;  // -1: none
  };
  const Case cases[] = {
      {"absent", std::nullopt, 0}, {"negative", -3, 0}, {"in range", 2, 2}, {"beyond", 3, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.stored)
      prefs::SetInt("PetIndexKey", *c.stored);
    else
      prefs::DeleteKey("PetIndexKey");
    Ref<GameObject> host = GameObject::Create("Pets");
    // The host stays inactive until the array and the decoration are filled in, so that activating
    // it is what makes the component act on them.
    host->SetActive(false);
    Ref<game::PetTotalCtrl> pets = host->AddComponent<game::PetTotalCtrl>();
    for (int i = 0; i < 3; ++i)
      pets->petArray.push_back(GameObject::Create("Pet" + std::to_string(i)));
    pets->zhuangBanGO = GameObject::Create("Decoration");
    // The decoration is asked for in the "in range" case alone, so the check below covers it both
    // on and off.
    pets->showZhuangBan = c.shown == 2;
    host->SetActive(true);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(pets->petArray[i]->activeSelf(), i == c.shown) << i;
    }
    EXPECT_EQ(pets->zhuangBanGO->activeSelf(), c.shown == 2);
    EXPECT_EQ(log_.Contains(LogLevel::Error, game::PetTotalCtrl::kBeyondLog), c.shown == -1);
    log_.Clear();
  }
}

class LatherTest : public StoryScene {
 protected:
  LatherTest() {
    bar_ = MakeBar();
    Ref<RectTransform> pet = MakeRect("Pet", canvas_->transform(), {}, {1200, 800});
    ctrl_ = pet->gameObject().AddComponent<game::PaoPaoDisplayGameCtrl>();
    const Vec2 spots[] = {{-300, 200}, {300, 200}, {-300, -200}, {300, -200}};
    for (int i = 0; i < 4; ++i) {
      Ref<Image> spot = MakeImage("Spot" + std::to_string(i), *pet, spots[i]);
      // The view sits on the spot's child while the animation component sits on the spot itself,
      // so the two have to be linked through the hierarchy.
      Ref<Image> lather = MakeImage("Lather", spot->transform());
      views_.push_back(lather->gameObject().AddComponent<game::ViewItemDisplay>());
      spot->gameObject().AddComponent<game::PaoPaoDisplayAnim>();
      if (i == 3) spot->gameObject().SetActive(false);  // found all the same
    }
    ctrl_->dragItem = MakeItem("Sponge", {-800, -400});
    ctrl_->finEvent.AddListener([this] { journal_.push_back("finEvent"); });
    Step();
  }
  Ref<game::ProgressBar> bar_;
  Ref<game::PaoPaoDisplayGameCtrl> ctrl_;
  std::vector<Ref<game::ViewItemDisplay>> views_;
};

TEST_F(LatherTest, EverySpotShowsItsLatherAndTheBarRisesInQuartersToTheEnd) {
  ASSERT_EQ(ctrl_->paoPaoDisplayAnims.size(), 4u) << "inactive spots are collected too";
  EXPECT_FALSE(views_[0]->isShowing()) << "the first child's view, hidden at start";
  ctrl_->paoPaoDisplayAnims[3]->gameObject().SetActive(true);
  ctrl_->Play();
  EXPECT_EQ(ctrl_->scoreMax, 4);
  EXPECT_TRUE(bar_->isShowing);
  touch_.PressOn("Sponge");
  for (int i = 0; i < 4; ++i) {
    touch_.MoveTo(
        testing_support::TouchDriver::ScreenPointOf(ctrl_->paoPaoDisplayAnims[i]->gameObject()), 6);
    EXPECT_TRUE(views_[i]->isShowing()) << i;
    EXPECT_EQ(ctrl_->score, i + 1);
    // The fourth spot is left out because it ends the game: the journal is no longer empty then.
    // The quarter second lets the bar reach 0.25, 0.5 and 0.75 before it is read.
    if (i < 3) {
      StepFor(0.25);
      EXPECT_NEAR(BarValue(*bar_), 0.25f * (i + 1), 1e-4);
      EXPECT_TRUE(journal_.empty());
    }
  }
  EXPECT_EQ(journal_, std::vector<std::string>{"finEvent"}) << "on the fourth spot";
  EXPECT_TRUE(bar_->isShowing);
  StepFor(0.25);
  EXPECT_FALSE(bar_->isShowing) << "hidden 0.2 s later";
  touch_.Release();
}

TEST_F(PetTest, RinsePiecesLeaveOnceEachWhenTheValuePassesTheirShare) {
  Ref<GameObject> tool = GameObject::Create("Shower");
  Ref<game::DragWithFloatValue2> huaSa = tool->AddComponent<game::DragWithFloatValue2>();
  Ref<game::PetShowerCtrl> shower =
      GameObject::Create("ShowerCtrl")->AddComponent<game::PetShowerCtrl>();
  shower->huaSa = huaSa;
  // All pieces start at a y of 0, which the check for moved pieces below relies on.
  for (int i = 0; i < 5; ++i)
    shower->shuYeArray.push_back(
        &MakeGroupImage("Piece" + std::to_string(i), {-400.0f + 200 * i, 0})->transform());
  shower->finEvent.AddListener([this] { journal_.push_back("finEvent"); });
  Step();
  shower->Play();

  auto moving = [&] {
    std::vector<int> out;
    for (int i = 0; i < 5; ++i) {
      auto* rect = dynamic_cast<RectTransform*>(shower->shuYeArray[i].get());
      // A piece counts as moving once it is more than 1 unit down, so the 0.1 s after each rub
      // must carry a new piece past that.
      if (rect->anchoredPosition().y < -1) out.push_back(i);
    }
    return out;
  };
  // The rub task's single-precision values: the second (0.2) and the sixth (0.6000000238, the
  // float nearest 3/5) equal a share exactly and move nothing new.
  const std::vector<std::vector<int>> expected = {
      {}, {}, {0}, {0}, {0, 1}, {0, 1}, {0, 1, 2}, {0, 1, 2, 3}, {0, 1, 2, 3}, {0, 1, 2, 3, 4}};
  // Piece i leaves only when the value is strictly above (i + 1) / 5. Adding 0.1 in single
  // precision gives about 0.80000007 at the eighth step and 1.0000001 at the tenth, just over 4/5
  // and 5/5, so those two rows do gain a piece.
  for (int step = 0; step < 10; ++step) {
    huaSa->FloatValueAdd();
    StepFor(0.1);
    EXPECT_EQ(moving(), expected[step]) << "after rub step " << step + 1;
  }
  StepFor(2);
  EXPECT_NEAR(Alpha(*shower->shuYeArray[4]), 0, 1e-4);
  EXPECT_NEAR(dynamic_cast<RectTransform*>(shower->shuYeArray[0].get())->anchoredPosition().y, -200,
              1e-3);
  shower->HuaSaValueChange(1.5f);  // a later value moves nothing again
  StepFor(2.1);
  EXPECT_NEAR(dynamic_cast<RectTransform*>(shower->shuYeArray[0].get())->anchoredPosition().y, -200,
              1e-3);
  EXPECT_EQ(journal_, std::vector<std::string>{"finEvent"});
}

TEST_F(PetTest, ABubbleShowsOnAnimPlayByNameWithItsSound) {
  Ref<Image> bubble = MakeImage("Bubble", canvas_->transform());
  bubble->gameObject().AddComponent<game::PaoPaoItem>();
  Step();
  // The method is reached by its name as text, so renaming it would break this call without a
  // compile error.
  bubble->gameObject().SendMessage("AnimPlay");
  Ref<game::ViewItemDisplay> view = bubble->GetComponent<game::ViewItemDisplay>();
  ASSERT_TRUE(view);
  EXPECT_TRUE(view->isShowing());
  EXPECT_EQ(Plays("doudou"), 1);
  bubble->gameObject().SendMessage("AnimStop");
  EXPECT_TRUE(view->isShowing());
}

TEST_F(PetTest, TheDropLoopsWithOneLookOrAnotherOnASeededRandom) {
  // A fixed seed makes the waits and the choice of looks the same on every run, so the counts
  // below cannot vary by chance.
  engine::random::Seed(7);
  for (int looks : {1, 3}) {
    SCOPED_TRACE(looks);
    Ref<RectTransform> drop = MakeRect("Drop", canvas_->transform(), {0, 200});
    drop->gameObject().AddComponent<CanvasGroup>();
    for (int i = 0; i < looks; ++i)
      MakeImage("Look" + std::to_string(i), *drop);
    Ref<GameObject> host = GameObject::Create("Drops");
    host->SetActive(false);
    host->AddComponent<game::LinYuShuiZhuAnim>()->moveItem = &drop->transform();
    host->SetActive(true);
    std::set<int> seen;
    int loops = 0;
    float lastY = 0;
    for (double t = 0; t < 60; t += kFrame) {
      Step();
      const float y = drop->anchoredPosition().y;
      // Falling only lowers y, so a rise of more than 1 unit marks a restart. As lastY begins at 0
      // and the drop is placed at 200, the first frame can count as a loop too.
      if (y > lastY + 1) {  // back at the top: a new loop
        ++loops;
        for (int i = 0; i < looks; ++i) {
          if (drop->GetChild(i)->gameObject().activeSelf()) seen.insert(i);
        }
      }
      lastY = y;
      EXPECT_GE(y, -50.01f);
    }
    // Integer division makes this 8, which matches the slowest case: 60 s at 7.5 s a loop.
    EXPECT_GE(loops, 60 / 7);  // at most 2.5 s of waiting and 5 s of falling a loop
    if (looks == 1) {
      EXPECT_TRUE(drop->GetChild(0)->gameObject().activeSelf()) << "one look is left alone";
    } else {
      EXPECT_GT(seen.size(), 1u);
    }
    engine::Destroy(*host);
    engine::Destroy(drop->gameObject());
    Step();
  }
}

}  // namespace
}  // namespace story_test
