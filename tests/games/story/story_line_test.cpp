// The story line as a child plays it from a first start: the consent and the start screen, the
// map's story button, the level map's first level, the body check of "Lv1" with its photo studio,
// the show of "Lv5" and its victory panel back to the level map, on a fresh data folder.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/prefs.h"
#include "platform/random.h"
#include "presentation/victory_view.h"
#include "scene_play.h"
#include "support/shipped_fixture.h"

namespace {

class StoryLineTest : public testing_support::ShippedAppTest {
 protected:
  std::string ActiveScene() { return engine().activeScene().name(); }
  testing::AssertionResult PlayHere(const std::string& script) {
    return PlayScript(story_tests::ScriptPath(script));
  }
  bool Reach(const std::string& scene) {
    for (double t = 0; t < 20 && ActiveScene() != scene; t += 0.05)
      Step(0.05);
    StepUntilSettled();
    return ActiveScene() == scene;
  }
};

TEST_F(StoryLineTest, FromTheFirstStartThroughLevelOneAndTheShowBackToTheLevelMap) {
  engine::random::Seed(5);
  ASSERT_TRUE(engine().LoadScene(0));
  ASSERT_TRUE(PlayScript(std::filesystem::path(GAME_SOURCE_ASSETS) / "demo" / "first-start.json"));
  ASSERT_TRUE(Reach("Map"));
  ASSERT_TRUE(PlayHere("levelmap_from_map.json"));
  ASSERT_TRUE(Reach("LevelMap"));
  ASSERT_TRUE(PlayHere("levelmap_level1.json"));
  ASSERT_TRUE(Reach("Lv1"));
  ASSERT_TRUE(PlayHere("lv1_play.json"));
  ASSERT_TRUE(Reach("Lv5"));
  auto& sounds = engine().Get<engine::SoundPlayer>();
  sounds.ClearRecords();
  ASSERT_TRUE(PlayHere("lv5_show.json"));
  for (double t = 0; t < 6 && sounds.PlayCount(game::VictoryView::kSound) == 0; t += 0.05)
    Step(0.05);
  EXPECT_EQ(sounds.PlayCount(game::VictoryView::kSound), 1) << "the show ends on its victory";
  ASSERT_TRUE(PlayHere("lv5_next.json"));
  EXPECT_TRUE(Reach("LevelMap"));
  EXPECT_EQ(engine::prefs::GetInt("Privacy consent", 0), 1) << "the consent of the first start";
}

}  // namespace
