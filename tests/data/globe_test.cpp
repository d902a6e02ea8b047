/*
 * Checks that values in the player's store read back correctly through the game's accessors,
 * whether the stored value is good, out of range, malformed or of the wrong kind. The short tests
 * write with prefs and read through an accessor, or the other way round, so they pin both the key
 * names and the stored form. The long test is a table run by one loop: wipe the store, plant good
 * keys, let the row write its bad value, clear the log, read, then check result, log and good
 * keys. The service objects are fetched once before the loop and keep their members from row to
 * row, so some rows reload or reset them before reading.
 */
#include "data/globe.h"

#include <climits>
#include <cmath>
#include <functional>

#include "data/data_fixture.h"
#include "data/display_sl.h"
#include "data/my_game_manager.h"
#include "data/save_data_manager.h"
#include "data/sign_in.h"
#include "games/melon_cake/cake_record.h"
#include "games/supermarket/supermarket_game_manager.h"
#include "platform/prefs.h"
#include "support/engine_fixture.h"

using namespace game;
namespace prefs = engine::prefs;

namespace {

class GlobeTest : public testing_support::EngineTest {};

// The setter writes 3 over the stored -5 but ignores the lower 2. Clearing goes around that rule
// and writes -1, the same value that a negative level reads as.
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
  // The last two rows show the default: an unknown name and an empty one both read as "ZhanDouJi".
  for (const auto& c : names) {
    PlayerSaveDataEx::SetGameName(c.stored);
    EXPECT_EQ(PlayerSaveDataEx::GetGameName(), c.read) << c.stored;
  }
  // The floor of 0 is applied on reading and is not written back: the accessor gives 0 while the
  // store still holds -3. Reading that -3 through Globe::jinbi also proves that the constant names
  // the same "Coin" key.
  prefs::SetInt("Coin", -3);
  EXPECT_EQ(PlayerSaveDataEx::GetCoin(), 0);
  EXPECT_EQ(prefs::GetInt(Globe::jinbi), -3);
  // An index out of range reads as 0, yet the key still counts as present.
  prefs::SetInt("PetIndexKey", -2);
  EXPECT_EQ(PlayerSaveDataEx::GetPetIndex(), 0);
  EXPECT_TRUE(PlayerSaveDataEx::PetHasKey());
  PlayerSaveData::SetBool("flag", true);
  EXPECT_EQ(prefs::GetInt("flag"), 1);
  EXPECT_TRUE(PlayerSaveData::GetBool("flag"));
}

// The first call finds an empty store and grants 500. The second must leave the 20 alone, or a
// player who had spent coins would be filled up again.
TEST_F(GlobeTest, CoinInitGrantsOnce) {
  PlayerSaveDataEx::CoinInit();
  EXPECT_EQ(prefs::GetInt("Coin"), 500);
  prefs::SetInt("Coin", 20);
  PlayerSaveDataEx::CoinInit();
  EXPECT_EQ(prefs::GetInt("Coin"), 20);
}

// Every stored key the games read, with a value that is not of its kind or not in its range:
// each reads as its default with one line naming the key, and the good keys beside it are kept.
class StoredValuesTest : public data_tests::DataTest {};

TEST_F(StoredValuesTest, ABadStoredValueReadsAsItsDefaultWithOneLineAndTheGoodKeysStay) {
  auto wallet = MyGameManager::Instance();
  auto shop = SupermarketGameManager::Instance();
  auto tasks = SaveDataManager::Instance();
  // The row lambdas below dereference all three services, so the test has to stop here if one is
  // absent.
  ASSERT_TRUE(wallet && shop && tasks);
  auto holder = engine::GameObject::Create("SignIn");
  auto signIn = holder->AddComponent<SignIn>();
  // A nail's record of two shown decorations, by position.
  auto nail = engine::GameObject::Create("damuzhi");
  auto choices = nail->AddComponent<DisplaySL>();
  choices->keyName = "damuzhiSave";
  for (const char* name : {"a", "b"})
    choices->displayItems.emplace_back(
        &engine::GameObject::Create(name, &nail->transform())->transform());
  // One digit per decoration, "1" for active. The row that stores "x|y|" expects "11", with both
  // decorations shown.
  auto shown = [&] {
    std::string out;
    for (const auto& t : choices->displayItems)
      out += t->gameObject().activeSelf() ? "1" : "0";
    return out;
  };
  // Positions become text so that one string column can hold the expected value of every row. The
  // last row stores an infinite number under the key passed to LoadObjectPosition plus "px" and
  // expects zeros.
  auto vec = [](engine::Vec3 v) {
    return std::to_string(v.x) + "," + std::to_string(v.y) + "," + std::to_string(v.z);
  };
  // The rows store three flags, so the digits of any further tasks are cut off before comparing.
  auto owned = [&] {
    std::string out;
    for (const auto& r : tasks->renWuDatas)
      out += r.isOwn ? "1" : "0";
    return out.substr(0, 3);
  };
  // The limits of int serve for several rows, but a value can be too large well before that:
  // 1000000 is refused for PassedLevel and 8 for signNum.
  const int kMin = INT_MIN, kMax = INT_MAX;
  struct Row {
    // This text is used only in the failure trace; the key is also what the log line has to quote.
    // The write and read steps are stored as functions because they must run inside the loop,
    // after the store has been wiped.
    const char* what;
    const char* key;
    std::function<void()> write;
    std::function<std::string()> read;
    std::string expected;
  } rows[] = {
      {"wrong kind", "Coin", [] { prefs::SetString("Coin", "many"); },
       [&] { return std::to_string(wallet->GetGoldCoins()); }, "0"},
      {"negative", "Coin", [] { prefs::SetInt("Coin", -1); },
       [] { return std::to_string(PlayerSaveDataEx::GetCoin()); }, "0"},
      {"most negative", "goldCoin", [&] { prefs::SetInt("goldCoin", kMin); },
       [&] {
         // The shop keeps its coins in a member, so the stored value has to be loaded before the
         // member says anything about it.
         shop->Load();
         return std::to_string(shop->goldCoin);
       },
       "0"},
      {"empty", "xingxing", [] { prefs::SetString("xingxing", ""); },
       [&] { return std::to_string(wallet->GetXingxings()); }, "0"},
      {"huge", "LvTangGuo", [&] { prefs::SetInt("LvTangGuo", kMax); },
       [] { return std::to_string(SupermarketGameManager::LoadLv("LvTangGuo")); }, "0"},
      {"negative", "LvDianZi", [] { prefs::SetInt("LvDianZi", -1); },
       [] { return std::to_string(SupermarketGameManager::LoadLv("LvDianZi")); }, "0"},
      {"huge", "LastLevel", [&] { prefs::SetInt("LastLevel", kMax); },
       [] { return std::to_string(PlayerSaveData::GetLastLevel()); }, "0"},
      {"huge", "PassedLevel", [] { prefs::SetInt("PassedLevel", 1000000); },
       [] { return std::to_string(PlayerSaveData::GetPassedLevel()); }, "0"},
      {"non-finite", "PetIndexKey", [] { prefs::SetFloat("PetIndexKey", NAN); },
       [] { return std::to_string(PlayerSaveDataEx::GetPetIndex()); }, "0"},
      {"huge", "signNum", [] { prefs::SetInt("signNum", 8); },
       [&] { return std::to_string(signIn->GetSignNum()); }, "0"},
      {"huge", "chengjiu0", [&] { prefs::SetInt("chengjiu0", kMax); },
       [] { return std::string(Globe::GetChengJiu(0) ? "done" : "not done"); }, "not done"},
      {"negative", "golds",
       [] {
         // The bad number stands beside a well-formed list: golds falls to 0 while the flags still
         // load as 1, 0, 1.
         prefs::SetInt("golds", -5);
         prefs::SetString("renWuDatas", "1,0,1,");
       },
       [&] {
         tasks->Load();
         return std::to_string(tasks->golds) + " " + owned();
       },
       "0 101"},
      {"malformed", "renWuDatas",
       [] {
         // The reverse of the row before: the number is good and the list has one bad entry. Only
         // that entry falls back, so "1,yes,1," reads as 101.
         prefs::SetInt("golds", 3);
         prefs::SetString("renWuDatas", "1,yes,1,");
       },
       [&] {
         // The row before left the same 101 in these flags. Without the reset this row would pass
         // even if Load changed nothing.
         for (auto& r : tasks->renWuDatas)
           r.isOwn = false;
         tasks->Load();
         return std::to_string(tasks->golds) + " " + owned();
       },
       "3 101"},
      {"wrong kind", "dressUpSaveKey", [] { prefs::SetInt("dressUpSaveKey", 7); },
       [&] {
         // The list is a member of the wallet, so keys held from earlier would otherwise show up
         // in the result.
         wallet->dressUpKeyList.clear();
         std::string out;
         for (const auto& k : wallet->GetDressUpKeyList())
           out += k + ",";
         return out;
       },
       ""},
      {"wrong kind", "xigua_shaozi", [] { prefs::SetFloat("xigua_shaozi", 2.5f); },
       [&] { return std::to_string(wallet->GetShaozi("xigua")); }, "-1"},
      {"wrong kind", "xigua", [] { prefs::SetInt("xigua", 3); },
       [] { return std::to_string(CakePieces("xigua").size()); }, "0"},
      {"wrong kind", "tangGuo", [] { prefs::SetFloat("tangGuo", 1); },
       [] { return std::to_string(ReadStoredList("tangGuo", ",").size()); }, "0"},
      {"malformed", "damuzhiSave", [] { prefs::SetString("damuzhiSave", "x|y|"); },
       [&] {
         choices->Load();
         return shown();
       },
       "11"},
      {"non-finite", "damuzhiSavetiezhipx",
       [] { prefs::SetFloat("damuzhiSavetiezhipx", INFINITY); },
       [&] { return vec(choices->LoadObjectPosition("damuzhiSavetiezhi")); }, vec({0, 0, 0})},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.what) + " " + r.key);
    // A bad value left by an earlier row could add its own log line to this one.
    prefs::DeleteAll();
    // The good keys beside the bad one.
    const std::pair<const char*, int> good[] = {{"Coin", 120}, {"xingxing", 9}, {"LvYinLiao", 2}};
    for (const auto& [key, value] : good)
      prefs::SetInt(key, value);
    prefs::SetString("ShuiGuo", "s1,s2,");
    // This runs after the good keys are set, so a row aimed at "Coin" or "xingxing" replaces the
    // good value.
    r.write();
    // The log is emptied between writing and reading, so the count below covers the read alone.
    log_.Clear();
    EXPECT_EQ(r.read(), r.expected);
    int lines = 0;
    for (const auto& l : log_.lines())
      if (l.level != engine::LogLevel::Info) {
        ++lines;
        // The quotes are part of the search: a line about "xigua_shaozi" does not satisfy the row
        // for "xigua".
        EXPECT_NE(l.text.find(std::string("\"") + r.key + "\""), std::string::npos) << l.text;
      }
    EXPECT_EQ(lines, 1);
    for (const auto& [key, value] : good) {
      // The row's own key was overwritten on purpose and is left out.
      if (std::string(key) != r.key) {
        EXPECT_EQ(prefs::GetInt(key), value) << key;
      }
    }
    if (std::string(r.key) != "Coin") {
      EXPECT_EQ(wallet->GetGoldCoins(), 120);
    }
    // No row writes these last two keys, so they are checked without a condition. The trailing
    // comma in "s1,s2," adds no empty third entry.
    EXPECT_EQ(SupermarketGameManager::LoadLv("LvYinLiao"), 2);
    EXPECT_EQ(ReadStoredList("ShuiGuo", ",").size(), 2u);
  }
}

}  // namespace
