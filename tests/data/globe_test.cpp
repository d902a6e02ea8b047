#include "data/globe.h"
#include "platform/prefs.h"
#include "support/engine_fixture.h"

using namespace game;
namespace prefs = engine::prefs;

namespace {

class GlobeTest : public testing_support::EngineTest {};

TEST_F(GlobeTest, PassedLevelReadsNegativesAsMinusOneAndOnlyRises) {
  prefs::SetInt("PassedLevel", -5);
  EXPECT_EQ(PlayerSaveData::GetPassedLevel(), -1);
  PlayerSaveData::SetPassedLevel(3);
  EXPECT_EQ(prefs::GetInt("PassedLevel"), 3);
  PlayerSaveData::SetPassedLevel(2);
  EXPECT_EQ(prefs::GetInt("PassedLevel"), 3);
  PlayerSaveData::ClearPassedLevel();
  EXPECT_EQ(prefs::GetInt("PassedLevel"), -1);
}

TEST_F(GlobeTest, StoredTextsAndNumbersReadBackAsTheKeyTableSays) {
  struct Case {
    const char* stored;
    const char* read;
  } names[] = {
      {"KeJi", "KeJi"}, {"ZhiShengJi", "ZhiShengJi"}, {"Other", "ZhanDouJi"}, {"", "ZhanDouJi"}};
  for (const auto& c : names) {
    PlayerSaveDataEx::SetGameName(c.stored);
    EXPECT_EQ(PlayerSaveDataEx::GetGameName(), c.read) << c.stored;
  }
  prefs::SetInt("Coin", -3);
  EXPECT_EQ(PlayerSaveDataEx::GetCoin(), 0);
  EXPECT_EQ(prefs::GetInt(Globe::jinbi), -3);
  prefs::SetInt("PetIndexKey", -2);
  EXPECT_EQ(PlayerSaveDataEx::GetPetIndex(), 0);
  EXPECT_TRUE(PlayerSaveDataEx::PetHasKey());
  PlayerSaveData::SetBool("flag", true);
  EXPECT_EQ(prefs::GetInt("flag"), 1);
  EXPECT_TRUE(PlayerSaveData::GetBool("flag"));
}

TEST_F(GlobeTest, CoinInitGrantsOnce) {
  PlayerSaveDataEx::CoinInit();
  EXPECT_EQ(prefs::GetInt("Coin"), 500);
  prefs::SetInt("Coin", 20);
  PlayerSaveDataEx::CoinInit();
  EXPECT_EQ(prefs::GetInt("Coin"), 20);
}

}  // namespace
