#include <gtest/gtest.h>

#include <filesystem>

#include "data/globe.h"
#include "games/nail_art/lv3_fixture.h"
#include "platform/prefs.h"
#include "platform/scene_transition.h"

namespace {

using namespace engine;
using nail_tests::Lv3Test;

const std::filesystem::path kScript =
    std::filesystem::path(GAME_SOURCE_ASSETS).parent_path() / "tests/games/nail_art/lv3_play.json";

// From the opening dialogue to the victory panel, by touches and drags only.
TEST_F(Lv3Test, TheLevelPlaysEndToEndByTouches) {
  ASSERT_TRUE(PlayScript(kScript));
  StepFor(2);
  // Finger 0: shape 3 with a sticker; finger 2 was copied onto finger 4 and saved as shape 5.
  EXPECT_EQ(prefs::GetString("damuzhiSave"), "2|6|");
  EXPECT_LT(prefs::GetFloat("damuzhiSavetiezhi1Sx"), 0.95f) << "the sticker was sized";
  EXPECT_EQ(prefs::GetString("zhongzhiSave"), "4|");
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
  for (const auto& l : log_.lines())
    EXPECT_NE(l.level, LogLevel::Error) << l.text;
}

}  // namespace
