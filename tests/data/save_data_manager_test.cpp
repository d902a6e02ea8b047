/*
 * Checks how the save manager fills its totals and nine records from prefs, and when it writes
 * them back. The stored "golds" key decides whether anything is loaded at all; changes then stay
 * in memory until Save(). The last test needs no engine and covers the level counts of the plain
 * SaveData type.
 */
#include "data/save_data_manager.h"

#include "data/data_fixture.h"
#include "data/gold_coin.h"
#include "platform/prefs.h"

using namespace game;
namespace prefs = engine::prefs;

namespace {

class SaveDataManagerTest : public data_tests::DataTest {
 protected:
  // Lists the lock flags in record order, so one comparison covers all nine.
  std::vector<bool> Locks(const SaveDataManager& m) {
    std::vector<bool> out;
    for (const auto& r : m.renWuDatas)
      out.push_back(r.isLock);
    return out;
  }
};

TEST_F(SaveDataManagerTest, WithoutStoredGoldsTheManagerStartsAtZeroWithItsCreationRecords) {
  // Both keys are stored without "golds", so they must be ignored: the diamonds start at 0 and the
  // locks keep the pattern set at creation.
  prefs::SetInt("diamondNum", 40);
  prefs::SetInt("huaTiGet", 1);
  auto m = SaveDataManager::Instance();
  ASSERT_TRUE(m);
  // Made from its template, so the records exist.
  ASSERT_EQ(m->renWuDatas.size(), 9u);
  EXPECT_EQ(m->golds, 0);
  EXPECT_EQ(m->diamondNum, 0);
  EXPECT_EQ(Locks(*m),
            (std::vector<bool>{false, true, false, false, true, true, false, true, false}));
  EXPECT_EQ(m->renWuDatas[7].lockInfo, "升级滑梯");
  EXPECT_EQ(m->renWuDatas[3].price, 200);
  // Records 3 and 6 were both unlocked above, so this call alone locks the pair.
  m->SetXiuXiQuGet(false);
  EXPECT_TRUE(m->renWuDatas[3].isLock);
  EXPECT_TRUE(m->renWuDatas[6].isLock);
}

TEST_F(SaveDataManagerTest, StoredValuesLoadAndOnlySaveWritesThem) {
  prefs::SetInt("golds", 300);
  prefs::SetInt("diamondNum", 7);
  prefs::SetInt("huaTiGet", 1);
  prefs::SetInt("shuiChuangGet", 1);
  // Three flags for nine records: the first three set isOwn in order, and the remaining records
  // count as not owned.
  prefs::SetString("renWuDatas", "1,0,1,");
  auto m = SaveDataManager::Instance();
  EXPECT_EQ(m->golds, 300);
  EXPECT_TRUE(m->IsGoldCoinsEnough(300));
  EXPECT_FALSE(m->IsGoldCoinsEnough(301));
  EXPECT_EQ(Locks(*m),
            (std::vector<bool>{false, false, false, false, false, false, false, false, false}));
  EXPECT_TRUE(m->renWuDatas[0].isOwn);
  EXPECT_FALSE(m->renWuDatas[1].isOwn);
  EXPECT_TRUE(m->renWuDatas[2].isOwn);
  EXPECT_FALSE(m->renWuDatas[8].isOwn);
  m->GoldAdd(50);
  // The gain is in memory only; the store still has 300 until Save().
  EXPECT_EQ(prefs::GetInt("golds"), 300);
  m->Save();
  EXPECT_EQ(prefs::GetInt("golds"), 350);
  // Saving writes a flag for every record, so the short list grows to nine entries with a trailing
  // comma.
  EXPECT_EQ(prefs::GetString("renWuDatas"), "1,0,1,0,0,0,0,0,0,");
}

TEST_F(SaveDataManagerTest, ADiamondDropBelowZeroRefreshesBothCounters) {
  auto canvas = MakeCanvas("Canvas");
  auto goldText = MakeRect("gold", canvas->transform())->gameObject().AddComponent<engine::Text>();
  auto diamondText =
      MakeRect("diamond", canvas->transform())->gameObject().AddComponent<engine::Text>();
  goldText->set_text("0");
  diamondText->set_text("0");
  // The labels are attached before the manager changes a total, so each display has a text to
  // write to.
  GoldCoinDisplay::Instance()->valueTxt = goldText;
  GoldCoinDisplay2::Instance()->valueTxt = diamondText;
  auto m = SaveDataManager::Instance();
  m->GoldAdd(20);
  m->DiamondReduce(5);
  // Nothing stops this total at zero: 0 - 5 is kept and shown as -5.
  EXPECT_EQ(m->diamondNum, -5);
  EXPECT_EQ(goldText->text(), "20");
  EXPECT_EQ(diamondText->text(), "-5");
}

TEST(SaveDataTest, LevelCounts) {
  SaveData d;
  d.lv2Count = 1;
  EXPECT_EQ(d.GetCount(2), 1);
  EXPECT_EQ(d.GetCount(8), 0);
  EXPECT_TRUE(d.IsNewLevel(1));
  EXPECT_FALSE(d.AllLevelIsFinish());
  // With levels 1 to 6 played, 7 is the only new one left, which makes the random pick
  // predictable.
  d.lv1Count = d.lv3Count = d.lv4Count = d.lv5Count = d.lv6Count = 1;
  EXPECT_EQ(d.GetRandomNewLevel(), 7);
  d.lv7Count = 1;
  EXPECT_TRUE(d.AllLevelIsFinish());
  // 0 means that no new level remains.
  EXPECT_EQ(d.GetRandomNewLevel(), 0);
}

}  // namespace
