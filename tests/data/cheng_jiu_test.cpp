/*
 * Checks how achievement progress passes between the stored preferences, the list in Globe and the
 * reader that fills it. Raises stop at a record's maximum, and finishing one also stores a flag
 * that marks it new. The list starts each test empty, so the first test stores its value before
 * fetching the reader.
 */
#include "data/cheng_jiu.h"

#include "data/data_fixture.h"
#include "platform/prefs.h"

using namespace game;
namespace prefs = engine::prefs;

namespace {

class ChengJiuTest : public data_tests::DataTest {};

// The shipped achievements: id 0 (type 0, max 5), 1 (type 0, max 20), 2 (type 1, max 3), ...
TEST_F(ChengJiuTest, ProgressIsCappedAtMaxAndStoredCapped) {
  prefs::SetInt("chengjiu0", 3);
  auto reader = ChengJiuManager::Instance();
  ASSERT_TRUE(reader);
  EXPECT_FALSE(reader->gameObject().isTemplate());
  ASSERT_EQ(Globe::chengjiuList.size(), objxl::list_chengjiu.size());
  EXPECT_EQ(Globe::chengjiuList[0], 3);
  EXPECT_EQ(Globe::chengjiuList[1], 0);

  // From 3, a raise of 4 would give 7; the list and the stored value both stop at 5.
  Globe::ChengJiu(0, 4);
  EXPECT_EQ(Globe::chengjiuList[0], 5);
  EXPECT_EQ(prefs::GetInt("chengjiu0"), 5);
  EXPECT_TRUE(Globe::GetChengJiu(0));
  EXPECT_TRUE(reader->ChengjiuItem(0));
  // Storing 4 makes a write visible: a raise of the finished id must leave it alone.
  prefs::SetInt("chengjiu0", 4);
  Globe::ChengJiu(0, 1);
  EXPECT_EQ(prefs::GetInt("chengjiu0"), 4);

  // Type 0 raises ids 0 and 1 only; a type no record has changes nothing.
  Globe::ChengJiuAddType(0, 2);
  EXPECT_EQ(Globe::chengjiuList[1], 2);
  EXPECT_EQ(Globe::chengjiuList[2], 0);
  Globe::ChengJiuAddType(9, 2);
  EXPECT_FALSE(prefs::HasKey("chengjiu2"));
  EXPECT_FALSE(log_.Contains(engine::LogLevel::Error, "achievement"));
}

TEST_F(ChengJiuTest, ANewlyCompletedAchievementIsNewUntilAcknowledged) {
  auto reader = ChengJiuManager::Instance();
  EXPECT_FALSE(reader->ChengjiuList());
  EXPECT_FALSE(prefs::HasKey("chengjiu_2"));
  Globe::ChengJiu(2, 3);
  EXPECT_TRUE(reader->ChengJiuTeXiao());
  EXPECT_TRUE(log_.Contains("1"));
  // The default of -1 tells a missing flag from a stored 0, which means completed but not yet
  // acknowledged.
  EXPECT_EQ(prefs::GetInt("chengjiu_2", -1), 0);
  EXPECT_TRUE(reader->ChengjiuList());
  prefs::SetInt("chengjiu_2", 1);
  EXPECT_FALSE(reader->ChengjiuList());
}

TEST_F(ChengJiuTest, IdsWithoutARecordAreLoggedAndProgressIsNotLostWithoutTheReader) {
  prefs::SetInt("chengjiu3", 7);
  // No reader has filled the list: the stored progress is the base of the raise.
  Globe::ChengJiu(3, 1);
  EXPECT_EQ(prefs::GetInt("chengjiu3"), 8);
  Globe::ChengJiu(17, 1);
  EXPECT_TRUE(log_.Contains("Globe.ChengJiu: no achievement record with id 17"));
  EXPECT_FALSE(prefs::HasKey("chengjiu17"));
  prefs::SetInt("chengjiu17", 3);
  EXPECT_FALSE(Globe::GetChengJiu(17));
  EXPECT_TRUE(log_.Contains("Globe.GetChengJiu: no achievement record with id 17"));
}

}  // namespace
