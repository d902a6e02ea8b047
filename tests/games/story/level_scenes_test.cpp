// The shipped story scenes played end to end by touch scripts: the level map reached from the
// app's map, and each level from its start to the scene it requests.
#include <algorithm>

#include "ads/map_scene.h"
#include "data/globe.h"
#include "games/story/lv1_body_check.h"
#include "games/story/score_count.h"
#include "platform/prefs.h"
#include "scene_play.h"

namespace {

using story_tests::ScenePlayTest;

class LevelScenesTest : public ScenePlayTest {
 protected:
  // Scenes a play reaches that ship with other games (or not yet): empty stand-ins.
  void StandIn(const std::string& name) {
    if (!engine().SceneExists(name))
      engine().RegisterSceneBuilder(name, [] { engine::GameObject::Create("StandIn"); });
  }
  void Clear() { engine().Get<engine::SoundPlayer>().ClearRecords(); }
};

// From the app's map into the story's level map; each level button asks for its scene after the
// map's wait and stores the level, and a second tap meanwhile is ignored.
TEST_F(LevelScenesTest, LevelMapIsReachedFromTheMapAndOpensEachLevel) {
  for (const char* s : {"Lv1", "Lv2", "Lv3", "Lv5"})
    StandIn(s);
  ASSERT_TRUE(engine().LoadScene("Map"));
  ASSERT_TRUE(Play("levelmap_from_map.json"));
  ASSERT_TRUE(ReachScene("LevelMap"));
  const struct {
    const char* script;
    const char* scene;
    int level;
  } levels[] = {{"levelmap_level1.json", "Lv1", 0},
                {"levelmap_level2.json", "Lv2", 1},
                {"levelmap_level3.json", "Lv3", 2},
                {"levelmap_level4.json", "Lv5", 3}};
  for (const auto& l : levels) {
    SCOPED_TRACE(l.scene);
    if (ActiveScene() != "LevelMap") {
      ASSERT_TRUE(engine().LoadScene("LevelMap"));
      Step();
    }
    Clear();
    const double t0 = engine::Time::time();
    ASSERT_TRUE(Play(l.script));
    RunUntil([] { return LoadRequested(); }, 5);
    EXPECT_NEAR(engine::Time::time() - t0, 0.5 + game::MapSceneTemplate::kLeaveDelay, 0.1);
    EXPECT_EQ(game::PlayerSaveData::GetLastLevel(), l.level);
    const auto sounds = SoundNames();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "click_btn"), 1)
        << "the second tap is ignored";
    ASSERT_TRUE(ReachScene(l.scene));
  }
}

// Level 1: the dialogue tapped through, the person dragged onto the scale, rod and scan, the
// report with its counted score and cheer, the closing dialogue and the photo studio, which
// asks for "Lv5". The level stores nothing.
TEST_F(LevelScenesTest, Lv1PlaysFromTheBodyCheckToThePhotoStudio) {
  StandIn("Lv5");
  ASSERT_TRUE(engine().LoadScene("Lv1"));
  Clear();
  ASSERT_TRUE(Play("lv1_play.json"));
  EXPECT_EQ(ActiveScene(), "Lv5");
  const auto cheer = SoundTimes(game::TiZhiBaoGaoAnim::kCheerSound);
  ASSERT_EQ(cheer.size(), 1u);
  // The score counts for the 1.5 s before the cheer (the dialogue's taps tick the same sound).
  std::vector<double> ticks;
  for (double t : SoundTimes(game::ScoreCount::kTickSound))
    if (t > cheer[0] - 1.6 && t < cheer[0]) ticks.push_back(t);
  ASSERT_GE(ticks.size(), 10u) << "the score ticks while it counts";
  for (std::size_t i = 1; i < ticks.size(); ++i)
    EXPECT_GE(ticks[i] - ticks[i - 1], 0.1 - 1e-6) << "at most ten ticks a second";
  EXPECT_GT(cheer[0], ticks.back()) << "the cheer follows the count";
  EXPECT_FALSE(engine::prefs::HasKey(game::PlayerSaveData::PassedLevelKey));
  EXPECT_FALSE(engine::prefs::HasKey(game::PlayerSaveData::LastLevelKey));
}

}  // namespace
