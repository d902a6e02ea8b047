/*
 * Plays the falling-item game from its opening to a win, a loss or an early exit. Play starts the
 * spawning; taps count for nothing during the first two seconds, then a tutorial slows
 * Time::timeScale to 0.0001 until an item is tapped. From there tapped items score towards twelve
 * and items reaching the bottom count as misses, the eighth of which loses. Tests that need normal
 * play go through PassTutorial, whose tap already scores one point. The time scale is global
 * state, so the last tests check that it is restored however the game is left.
 */
#include "games/story/drop_click_game.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "games/story/story_scene.h"
#include "platform/random.h"
#include "presentation/guide.h"

namespace story_test {
namespace {

using game::DropClickGame;

class DropTest : public StoryScene {
 protected:
  DropTest() {
    // A fixed seed makes the random choices the same on every run.
    engine::random::Seed(11);
    Ref<GameObject> host = GameObject::Create("DropGame");
    // The host stays inactive until its fields are wired, because activating it lets the component
    // start up, and that must not happen with empty references.
    host->SetActive(false);
    game_ = host->AddComponent<DropClickGame>();
    game_->progressBar = MakeBar();
    for (float x : {-400.0f, 0.0f, 400.0f})
      game_->startPosArray.push_back(
          &MakeRect("Spot", canvas_->transform(), {x, 450})->transform());
    game_->endPosY = &MakeRect("Bottom", canvas_->transform(), {0, -450})->transform();
    Ref<Image> item = MakeImage("Toy", canvas_->transform(), {}, {150, 150});
    // The template is inactive and sits outside the Items parent, so Falling() can't mistake it
    // for a spawned item.
    item->gameObject().SetActive(false);
    item->gameObject().AddComponent<Button>();
    item->gameObject().AddComponent<game::DropClickItem>();
    game_->prefabs = {&item->gameObject()};
    Ref<Image> effect = MakeImage("Sparkle", canvas_->transform());
    effect->gameObject().SetActive(false);
    effect->gameObject().AddComponent<game::ViewItemDisplay>();
    game_->clickSuccessEffectPrefab = &effect->gameObject();
    game_->successEffectMovePos =
        &MakeRect("BarEnd", canvas_->transform(), {300, 450})->transform();
    Ref<RectTransform> items = MakeRect("Items", canvas_->transform(), {}, {1920, 1080});
    game_->clickItemParent = &items->transform();
    game_->effectItemParent = &MakeRect("Effects", canvas_->transform())->transform();
    game_->duiHuaKuang = MakeImage("Bubble", canvas_->transform())
                             ->gameObject()
                             .AddComponent<game::ViewItemDisplay>();
    game_->duiHuaKuang2 = MakeImage("Bubble2", canvas_->transform())
                              ->gameObject()
                              .AddComponent<game::ViewItemDisplay>();
    Ref<Image> hand = MakeImage("Hand", canvas_->transform());
    hand->set_raycastTarget(false);  // the hint lets taps through to the item under it
    game_->guideWithTimeScale = hand->gameObject().AddComponent<game::GuideWithTimeScale>();
    game_->finEvent.AddListener([this] { journal_.push_back("won"); });
    game_->failEvent.AddListener([this] { journal_.push_back("lost"); });
    host->SetActive(true);
    game_->duiHuaKuang->gameObject().SetActive(true);
    Step();
  }
  // Returns the items that are fully visible, in child order, so front() is the oldest. The alpha
  // limit drops items that are already fading, and the result is a separate list that stays stable
  // while its items are tapped.
  std::vector<Ref<game::DropClickItem>> Falling() {
    std::vector<Ref<game::DropClickItem>> out;
    for (const Ref<game::DropClickItem>& i :
         game_->clickItemParent->GetComponentsInChildren<game::DropClickItem>())
      if (Alpha(*i) > 0.99f) out.push_back(i);
    return out;
  }
  void TapItem(const game::DropClickItem& item) {
    touch_.Tap(testing_support::TouchDriver::ScreenPointOf(item.gameObject()));
  }
  // Plays into the tutorial and ends it with a tap on the oldest item.
  void PassTutorial() {
    game_->Play();
    // 2.05 s is just past the two-second opening, so the tutorial has begun and the next tap is
    // accepted.
    StepFor(2.05);
    ASSERT_DOUBLE_EQ(Time::timeScale(), 0.0001);
    TapItem(*Falling().front());
    ASSERT_DOUBLE_EQ(Time::timeScale(), 1);
  }
  Ref<DropClickGame> game_;
};

TEST_F(DropTest, TheOpeningTakesNoTapsThenTheTutorialSlowsTheGameUntilTheFirstTap) {
  EXPECT_FALSE(game_->guideWithTimeScale->gameObject().activeSelf());
  game_->Play();
  StepFor(1.2);
  ASSERT_FALSE(Falling().empty()) << "items fall from the start";
  TapItem(*Falling().front());
  EXPECT_EQ(game_->score, 0) << "no input in the first two seconds";
  // 1.2 s + 0.85 s = 2.05 s since Play, just past the opening.
  StepFor(0.85);
  EXPECT_DOUBLE_EQ(Time::timeScale(), 0.0001);
  EXPECT_TRUE(game_->guideWithTimeScale->gameObject().activeSelf());
  const Ref<Transform> oldest = game_->clickItemParent->GetChild(0);
  EXPECT_LT((game_->guideWithTimeScale->transform().position() - oldest->position()).Length(), 1e-3)
      << "the hint is on the oldest item";
  const int items = game_->itemNum;
  // Five real seconds at a scale of 0.0001 are 0.0005 game seconds, too little for an item to
  // spawn or reach the bottom.
  StepFor(5);  // real seconds: the game nearly stands
  EXPECT_EQ(game_->itemNum, items);
  EXPECT_EQ(game_->failSocre, 0);

  TapItem(*oldest->GetComponent<game::DropClickItem>());
  EXPECT_EQ(game_->score, 1);
  EXPECT_DOUBLE_EQ(Time::timeScale(), 1);
  EXPECT_FALSE(game_->isTeaching);
  EXPECT_FALSE(game_->guideWithTimeScale->gameObject().activeSelf());
  StepFor(2.3);
  // One point out of the twelve needed for a win fills a twelfth of the bar.
  EXPECT_NEAR(BarValue(*game_->progressBar), 1.0f / 12, 1e-4) << "after the effect has flown";
  // The reference taken before the tap tests false once its object has been destroyed.
  EXPECT_FALSE(oldest) << "a tapped item is gone";
  EXPECT_EQ(Plays("碰娃娃"), game_->failSocre) << "the tapped item never misses";
}

// Lets everything fall after the tutorial and follows the misses one by one up to the loss. A
// second Play then shows that the miss count carries over: it stands at 8, so the ninth miss
// already loses.
TEST_F(DropTest, MissesAlternateTheBubblesAndTheEighthLosesAndASecondPlayKeepsThem) {
  PassTutorial();
  std::vector<std::string> bubbles;
  int seen = 0;
  // Goes on from miss to miss and ends when the game reports its result, or when 3 s bring no new
  // miss, so a stalled game can't loop forever.
  while (journal_.empty() && StepUntil([&] { return game_->failSocre > seen; }, 3) < 3) {
    seen = game_->failSocre;
    // Odd misses must show the second bubble and even ones the first. A wrong bubble adds nothing,
    // which leaves the list shorter than the eight entries expected below.
    if (game_->duiHuaKuang2->isShowing() && seen % 2 == 1) bubbles.push_back("2");
    if (game_->duiHuaKuang->isShowing() && seen % 2 == 0) bubbles.push_back("1");
  }
  EXPECT_EQ(journal_, std::vector<std::string>{"lost"});
  EXPECT_EQ(game_->failSocre, 8);
  EXPECT_EQ(bubbles, (std::vector<std::string>{"2", "1", "2", "1", "2", "1", "2", "1"}));
  EXPECT_EQ(Plays("ouch"), 8);
  EXPECT_EQ(Plays("碰娃娃"), 8);
  EXPECT_TRUE(log_.Contains("Fail"));
  EXPECT_FALSE(game_->isPlaying);
  const int spawned = game_->itemNum;
  StepFor(4);
  EXPECT_EQ(game_->itemNum, spawned) << "spawning stopped";
  EXPECT_TRUE(Falling().empty()) << "the live items were cancelled";
  EXPECT_EQ(game_->failSocre, 8);

  journal_.clear();
  PassTutorial();
  StepUntil([&] { return !journal_.empty(); }, 6);
  EXPECT_EQ(journal_, std::vector<std::string>{"lost"}) << "the next miss loses at once";
  EXPECT_EQ(game_->failSocre, 9);
}

// An item that reached the bottom is a miss: tapped there, while it fades or once faded, it
// scores nothing.
TEST_F(DropTest, AMissedItemTakesNoTap) {
  PassTutorial();
  StepUntil([&] { return game_->failSocre == 1; }, 4);
  ASSERT_EQ(game_->failSocre, 1);
  const float bottom = game_->endPosY->position().y;
  // Falling() would leave out an item that has begun to fade, so the missed one is found by its
  // height, within 0.001 of the bottom.
  Ref<game::DropClickItem> missed;
  for (const Ref<game::DropClickItem>& i :
       game_->clickItemParent->GetComponentsInChildren<game::DropClickItem>())
    if (std::abs(i->transform().position().y - bottom) < 1e-3f) missed = i;
  ASSERT_TRUE(missed);
  // The waits add up: the first tap comes 0.05 s after the miss was seen, the second another 0.6 s
  // later. The score stays at the 1 earned in the tutorial.
  for (double wait : {0.05, 0.6}) {
    StepFor(wait);
    TapItem(*missed);
    EXPECT_EQ(game_->score, 1) << wait << " s after the miss";
  }
}

TEST_F(DropTest, TwelveTapsWinWithTheBarFullAndTheSpawnLimitHolds) {
  PassTutorial();
  // Taps whatever is visible after every step. The 60 s cap ends the loop if no result ever comes.
  while (journal_.empty() && Time::time() < 60) {
    Step();
    // A win can fall in the middle of this list, and the items left in it are still tapped; the
    // score of exactly 12 below shows that they add nothing.
    for (const Ref<game::DropClickItem>& item : Falling())
      TapItem(*item);
  }
  EXPECT_EQ(journal_, std::vector<std::string>{"won"});
  EXPECT_EQ(game_->score, 12);
  // 2.15 s and then 2.25 s after the win enclose the 2.2 s at which the bar is hidden.
  StepFor(2.15);
  EXPECT_TRUE(game_->progressBar->isShowing);
  StepFor(0.1);
  EXPECT_FALSE(game_->progressBar->isShowing) << "hidden 2.2 s after the win";
  EXPECT_FALSE(
      game_->effectItemParent->GetComponentsInChildren<game::ViewItemDisplay>(true).empty())
      << "tap effects stay";

  // With the count reset, 25 calls stop at 21: an item is still let in at a count of 20, but not
  // at 21.
  game_->itemNum = 0;
  for (int i = 0; i < 25; ++i)
    game_->AddItem();
  EXPECT_EQ(game_->itemNum, 21);
}

TEST_F(DropTest, TheWinningTapFillsTheBarAtOnce) {
  // Set before Play, so that the tutorial tap itself is the winning one.
  game_->scoreMax = 1;
  PassTutorial();
  EXPECT_EQ(journal_, std::vector<std::string>{"won"});
  // An ordinary tap is given 2.3 s for its effect to fly before the bar is read. Here 0.25 s must
  // do, as the win doesn't wait for the effect.
  StepFor(0.25);
  EXPECT_FLOAT_EQ(BarValue(*game_->progressBar), 1);
}

// Each way out runs on a fresh game: a scene load takes the whole fixture with it.
class DropLeaveTest : public DropTest, public testing::WithParamInterface<std::string> {};

// Stops the game while time is slowed, in the way the parameter names. Without the reset, the
// scale of 0.0001 would outlive the game and slow whatever runs next.
TEST_P(DropLeaveTest, LeavingOrStoppingTheGameDuringTheTutorialRestoresTheTimeScale) {
  engine().RegisterSceneBuilder("Next", [] {});
  game_->Play();
  StepFor(2.05);
  ASSERT_DOUBLE_EQ(Time::timeScale(), 0.0001);
  if (GetParam() == "scene load")
    ASSERT_TRUE(engine().LoadScene("Next"));
  else if (GetParam() == "disable")
    game_->gameObject().SetActive(false);
  else
    engine::Destroy(game_->gameObject());
  // Gives the scene load or the destruction a frame to take effect before the scale is read.
  Step();
  EXPECT_DOUBLE_EQ(Time::timeScale(), 1);
}

INSTANTIATE_TEST_SUITE_P(Ways, DropLeaveTest, testing::Values("scene load", "disable", "destroy"),
                         [](const testing::TestParamInfo<std::string>& info) {
                           // GoogleTest allows only letters, digits and underscores in these
                           // names, so "scene load" becomes "scene_load". The parameter keeps its
                           // space, and the comparison in the test still matches.
                           std::string name = info.param;
                           std::replace(name.begin(), name.end(), ' ', '_');
                           return name;
                         });

}  // namespace
}  // namespace story_test
