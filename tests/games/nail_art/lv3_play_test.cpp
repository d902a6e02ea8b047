#include <gtest/gtest.h>

#include <filesystem>

#include "data/globe.h"
#include "games/nail_art/lv3_fixture.h"
#include "platform/prefs.h"
#include "platform/scene_transition.h"
#include "presentation/guide.h"
#include "support/shipped_fixture.h"

namespace {

using namespace engine;
using nail_tests::Lv3Test;

const std::filesystem::path kScripts =
    std::filesystem::path(GAME_SOURCE_ASSETS).parent_path() / "tests/games/nail_art";
const std::filesystem::path kScript = kScripts / "lv3_play.json";

// From the opening dialogue to the victory panel, by touches and drags only.
TEST_F(Lv3Test, TheLevelPlaysEndToEndByTouches) {
  ASSERT_TRUE(PlayScript(kScript));
  StepFor(2);
  // Finger 0: shape 3 with a sticker; finger 2 was copied onto finger 4 and saved as shape 5.
  EXPECT_EQ(prefs::GetString("damuzhiSave"), "2|6|");
  EXPECT_LT(prefs::GetFloat("damuzhiSavetiezhi1Sx"), 0.95f) << "the sticker was sized";
  EXPECT_EQ(prefs::GetString("zhongzhiSave"), "4|");
  // Every finger was opened and confirmed: the other three with a shape and a polish each.
  EXPECT_EQ(prefs::GetString("shizhiSave"), "1|");
  EXPECT_EQ(prefs::GetString("wumingzhiSave"), "3|");
  EXPECT_EQ(prefs::GetString("xiaozhiSave"), "5|");
  const auto dir = data_.path() / "persistent";
  for (const char* f :
       {"lv3_damuzhi_3_tuse.png", "lv3_damuzhi_3_tuse2.png", "lv3_zhongzhi_5_tuse.png"})
    EXPECT_TRUE(std::filesystem::exists(dir / f)) << f;
  EXPECT_EQ(prefs::GetInt(game::PlayerSaveData::PassedLevelKey), 3);
  for (const char* s : {"场景转换", "画刷", "指甲滑动条", "小成功", "hecai", "成功通关"})
    EXPECT_GT(Played(s), 0) << s;
  // The victory panel's next button leads to the story's level map.
  for (int i = 0; i < 20 * 60 && engine().activeScene().name() != "LevelMap"; ++i)
    Step();
  EXPECT_EQ(engine().activeScene().name(), "LevelMap");
  EXPECT_FALSE(log_.Contains(game::Guide::kNoGuideLog)) << "the level has its hints";
  for (const auto& l : log_.lines())
    EXPECT_NE(l.level, LogLevel::Error) << l.text;
}

// A first start, the map's makeover button, the level through every finger to its victory, the
// story's level map and back to the map, on a fresh data folder.
class Lv3FromAFirstStart : public testing_support::ShippedAppTest {};

TEST_F(Lv3FromAFirstStart, AChildPlaysTheMakeoverFromTheMapAndComesBack) {
  ASSERT_TRUE(engine().LoadScene(0));
  ASSERT_TRUE(PlayScript(std::filesystem::path(GAME_SOURCE_ASSETS) / "demo/first-start.json"));
  ASSERT_TRUE(PlayScript(kScripts / "lv3_road.json"));
  ASSERT_TRUE(PlayScript(kScript));
  ASSERT_TRUE(PlayScript(kScripts / "back_to_map.json"));
  EXPECT_EQ(engine().activeScene().name(), "Map");
  EXPECT_EQ(prefs::GetString("damuzhiSave"), "2|6|");
  EXPECT_EQ(prefs::GetString("zhongzhiSave"), "4|");
  EXPECT_GE(prefs::GetInt(game::PlayerSaveData::PassedLevelKey), 3);
  EXPECT_FALSE(log_.Contains(game::Guide::kNoGuideLog)) << "the level has its hints";
  for (const auto& l : log_.lines())
    EXPECT_NE(l.level, LogLevel::Error) << l.text;
}

}  // namespace
