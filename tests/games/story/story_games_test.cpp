// The story games as shipped, each played by touch from the story map "LevelMap" through its
// button, every step of the scene, its victory panel and back to the map, whose button of the
// game then shows its mark.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/scene_loader.h"
#include "data/globe.h"
#include "games/story/assembly_steps.h"
#include "games/story/baking_tools.h"
#include "games/story/cooking_steps.h"
#include "games/story/kitchen_appliances.h"
#include "games/story/pet_shower.h"
#include "games/story/stirring_game.h"
#include "games/story/story_game_mark.h"
#include "interaction/arrow_orbit_btn.h"
#include "interaction/rotate_controls.h"
#include "platform/prefs.h"
#include "platform/random.h"
#include "presentation/victory_view.h"
#include "support/shipped_fixture.h"

namespace {

namespace fs = std::filesystem;

const fs::path kScripts = fs::path(GAME_SOURCE_ASSETS).parent_path() / "tests" / "games" / "story";

class StoryGamesTest : public testing_support::ShippedAppTest {
 protected:
  StoryGamesTest() {
    LoadTables();
    engine().AddSceneLoadedListener([this](engine::Scene& s) { loaded_.push_back(s.name()); });
  }
  void TearDown() override {
    std::vector<std::string> errors;
    for (const auto& l : log_.lines())
      if (l.level == engine::LogLevel::Error) errors.push_back(l.text);
    EXPECT_EQ(errors, std::vector<std::string>{});
  }

  // Opens the story map as shipped, with the game's button showing no mark yet.
  void OpenMap(const std::string& button) {
    ASSERT_TRUE(engine().LoadScene("LevelMap"));
    StepUntilSettled();
    ASSERT_TRUE(engine::Find("Canvas/StoryGames/" + button + "/Mark") == nullptr)
        << "the mark is hidden before the game is finished";
    engine().Get<engine::SoundPlayer>().ClearRecords();
    loaded_.clear();
  }
  // Plays the game's script from the map back to it; the scenes loaded on the way.
  void PlayBack(const std::string& scene) {
    ASSERT_TRUE(PlayScript(kScripts / (scene + ".json")));
    EXPECT_EQ(engine().activeScene().name(), "LevelMap");
    EXPECT_EQ(loaded_, (std::vector<std::string>{"Loading", scene, "Loading", "LevelMap"}));
  }
  // The map after the game: its key stored as the int 1 and its button's mark shown.
  void ExpectMarked(const std::string& scene, const std::string& button) {
    EXPECT_EQ(engine::prefs::GetInt(game::StoryGameMark::KeyOf(scene), -1), 1);
    StepUntilSettled();
    EXPECT_TRUE(engine::Find("Canvas/StoryGames/" + button + "/Mark")) << "the mark shows";
  }
  std::vector<std::string> Sounds() {
    return testing_support::Played(engine().Get<engine::SoundPlayer>());
  }
  int Count(const std::string& sound) {
    const auto all = Sounds();
    return static_cast<int>(std::count(all.begin(), all.end(), sound));
  }
  // Whether `want` comes in this order among the sounds played (others may come between).
  testing::AssertionResult InOrder(const std::vector<std::string>& want) {
    const auto all = Sounds();
    auto at = all.begin();
    for (const auto& w : want) {
      at = std::find(at, all.end(), w);
      if (at == all.end()) return testing::AssertionFailure() << "no \"" << w << "\" in order";
      ++at;
    }
    return testing::AssertionSuccess();
  }

  std::vector<std::string> loaded_;
};

// Four parts of cutting: each swipe runs the knife along its cut and changes the fruit with the
// small success; the black transitions hand over from part to part and the victory panel follows
// the fourth.
TEST_F(StoryGamesTest, FruitCuttingPlaysItsFourPartsToTheVictoryPanel) {
  engine::random::Seed(1);
  OpenMap("FruitBtn");
  PlayBack("切水果");
  EXPECT_EQ(Count("小成功"), 7) << "one small success per cut";
  EXPECT_TRUE(InOrder({"click_btn", "小成功", "小成功", "小成功", "小成功", "小成功", "小成功",
                       "小成功", game::VictoryView::kSound}));
  ExpectMarked("切水果", "FruitBtn");
}

// The assembly steps in their table order: the chocolates in two presses, the first screw turned
// by its arrow chain (which fires no finEvent: the scene goes on when the screwdriver is home),
// the second screw rubbed in, and the screwdriver run over four screws.
TEST_F(StoryGamesTest, AssemblyChainsTheChocolatesTheScrewsAndTheRun) {
  engine::random::Seed(2);
  OpenMap("AssemblyBtn");
  PlayBack("组装");
  // The swipe ending turns the first screw four times without a success; the rub endings of the
  // second screw and of the run's four each have one.
  EXPECT_EQ(Count("小成功"), 5);
  EXPECT_TRUE(
      InOrder({"click_btn", game::ArrowChainBase::kArrowSound, game::Lv2ShuGuiLuoSiAnim::kTurnSound,
               game::Lv2ShuGuiLuoSiAnim::kDoneSound, game::RotatingTouchControl::kStepSound,
               "小成功", "小成功", "小成功", "小成功", "小成功", game::VictoryView::kSound}));
  ExpectMarked("组装", "AssemblyBtn");
}

// The cooking steps: three turns of the grater, the bowl sprinkled into the pot (the sprinkling
// fires no finEvent: the scene goes on when the bowl is home), three random fruits of five into
// the blender (the others only shake when dragged), the shrimps cooked and served, and three
// strings cut with the scissors.
TEST_F(StoryGamesTest, CookingChainsGratingSprinklingBlenderShrimpsAndScissors) {
  engine::random::Seed(3);
  OpenMap("CookingBtn");
  PlayBack("烹饪");
  EXPECT_EQ(Count("放入"), 3) << "three fruits into the blender";
  EXPECT_EQ(Count("错误音"), 2) << "the two fruits not drawn are not armed";
  EXPECT_EQ(Count(game::Lv3ShuiGuoGame::kBlendSound), 1);
  EXPECT_TRUE(InOrder({"click_btn", "放入", "放入", "放入", game::Lv3ShuiGuoGame::kBlendSound,
                       "小成功", "小成功", "小成功", game::VictoryView::kSound}));
  ExpectMarked("烹饪", "CookingBtn");
}

// The kitchen as one baking: the egg cracked (its step never ends by itself: the scene ends it
// once the egg has left), the flour poured and sieved, the mixer run over the batter, nine stars
// stirred, the dough rolled down and up, then the oven: door open, the tray in, door shut, the
// knob into its range, on, baking, off and the door opened on the steam.
TEST_F(StoryGamesTest, KitchenBakesFromTheEggToTheOven) {
  engine::random::Seed(4);
  OpenMap("KitchenBtn");
  PlayBack("厨房");
  EXPECT_EQ(Count(game::MixStarItem::kSound), 9) << "every star collected";
  EXPECT_EQ(Count(game::KaoXiangCtrl::kDoorSound), 3);
  EXPECT_EQ(Count(game::KaoXiangCtrl::kSwitchSound), 2) << "switched on and off";
  const auto lines = log_.texts();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Finish"), 1)
      << "the knob released inside its range once";
  EXPECT_TRUE(InOrder({"click_btn", game::BeatEggsAnim::kKnockSound, game::BeatEggsAnim::kOpenSound,
                       game::JiaoBanJiAnimWithDragItem::kLoopSound, game::MixStarItem::kSound,
                       "小成功", "小成功", game::KaoXiangCtrl::kDoorSound,
                       game::KaoXiangCtrl::kDoorSound, game::KaoXiangCtrl::kSwitchSound,
                       game::KaoXiangCtrl::kLoopSound, game::KaoXiangCtrl::kSwitchSound,
                       game::KaoXiangCtrl::kDoorSound, game::VictoryView::kSound}));
  ExpectMarked("厨房", "KitchenBtn");
}

// The pet shower: the stored pet shown, its four lather spots scrubbed with the sponge (a bubble
// pops up at each), then rinsed with the shower until the foam has slid off.
TEST_F(StoryGamesTest, PetShowerShowsLathersAndRinsesThePet) {
  engine::random::Seed(5);
  engine::prefs::SetInt(game::PlayerSaveDataEx::PetIndexKey, 2);
  std::vector<std::string> pets;
  const int listener = engine().AddSceneLoadedListener([&](engine::Scene& s) {
    if (s.name() != "宠物洗澡") return;
    for (const char* p : {"Dog", "Cat", "Bunny"})
      if (engine::Find(std::string("Canvas/Pets/") + p)) pets.push_back(p);
  });
  OpenMap("PetShowerBtn");
  PlayBack("宠物洗澡");
  engine().RemoveSceneLoadedListener(listener);
  EXPECT_EQ(pets, std::vector<std::string>{"Bunny"}) << "the stored pet only";
  EXPECT_EQ(Count(game::PaoPaoItem::kSound), 4 + 1)
      << "a bubble per spot, and the shower's pick-up";
  EXPECT_TRUE(InOrder({"click_btn", game::PaoPaoItem::kSound, game::PaoPaoItem::kSound,
                       game::PaoPaoItem::kSound, game::PaoPaoItem::kSound, "小成功",
                       game::VictoryView::kSound}));
  ExpectMarked("宠物洗澡", "PetShowerBtn");
}

}  // namespace
