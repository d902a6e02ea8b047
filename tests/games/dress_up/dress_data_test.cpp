/*
 * Checks the dress-up data assets: the table from category names to dress types, the item lists
 * looked up by type and id, and the event record shared by the whole program. Tables are built in
 * memory or loaded by resource path, where a repeated load gives back the same object. The
 * file-based test writes its JSON into a temporary folder and must point the assets folder there
 * before loading.
 */
#include "games/dress_up/dress_data.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "support/engine_fixture.h"

using namespace game;
using testing_support::EngineTest;

namespace {

using Pairs = DressTypeCorrespondence::Relationship;
using P = Pairs::value_type;

class DressDataTest : public EngineTest {
 protected:
  // The folders are created first because an ofstream does not make them and would fail without a
  // message.
  void Write(const std::string& rel, const std::string& text) {
    auto file = assets_ / rel;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
  }
  testing_support::TempDir assets_;
};

TEST_F(DressDataTest, AnEmptyCorrespondenceTableGetsTheDefaultsAndAFilledOneIsLeftAlone) {
  const Pairs defaults{{"衣服", DressType::Coat},      {"耳环", DressType::Earring},
                       {"眉毛", DressType::Eyebrow},   {"睫毛", DressType::Eyelash},
                       {"眼影", DressType::EyeShadow}, {"头发", DressType::Hair},
                       {"项链", DressType::Necklace},  {"裤子", DressType::Pants},
                       {"美瞳", DressType::Pupil},     {"鞋", DressType::Shoe}};
  auto made = CreateDressAsset<DressTypeCorrespondence>();
  EXPECT_EQ(made->GetAllRelationship(), defaults);
  // The shipped table holds the same ten entries, and a second load is the same asset.
  auto shipped = LoadDressAsset<DressTypeCorrespondence>("BaseData/DressTypeCorrespondenceBase");
  ASSERT_NE(shipped, nullptr);
  EXPECT_EQ(shipped->GetAllRelationship(), defaults);
  EXPECT_EQ(shipped,
            LoadDressAsset<DressTypeCorrespondence>("BaseData/DressTypeCorrespondenceBase"));

  DressTypeCorrespondence filled;
  // One entry is enough to keep the ten defaults out, so OnLoaded tops up nothing in a table that
  // already has content.
  filled.AddItem({DressType::Other1, {"帽子"}});
  filled.OnLoaded();
  EXPECT_EQ(filled.GetAllRelationship(), (Pairs{{"帽子", DressType::Other1}}));
  // A missing file and a path that leaves the resource folder both give null rather than an empty
  // asset.
  EXPECT_EQ(LoadDressAsset<DressData>("BaseData/none"), nullptr);
  EXPECT_EQ(LoadDressAsset<DressData>("../outside"), nullptr);
}

TEST_F(DressDataTest, DuplicateNamesKeepTheFirstTypeAndLogBothOnce) {
  DressTypeCorrespondence t;
  t.AddItem({DressType::Hair, {"头发", "发型"}});
  // "头发" already belongs to Hair, so Coat gains only "衣服". The message names the kept type first
  // and the rejected one second.
  t.AddItem({DressType::Coat, {"头发", "衣服"}});
  EXPECT_EQ(
      t.GetAllRelationship(),
      (Pairs{{"头发", DressType::Hair}, {"发型", DressType::Hair}, {"衣服", DressType::Coat}}));
  EXPECT_EQ(log_.Count("定义错误，有重复的customName:"), 1);
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Error,
                            "定义错误，有重复的customName:头发,dressType1:Hair,dressType2:Coat"));
  // The map is rebuilt, not added to, on a second call.
  EXPECT_EQ(t.GetAllRelationship().size(), 3u);

  // Whole names only: containment is the builders' rule, not this one.
  EXPECT_EQ(t.GetDress("头发"), DressType::Hair);
  EXPECT_EQ(t.GetDress("长头发"), DressType::Error);
  // Part of a known name does not match, nor does a longer name that contains one; both give
  // DressType::Error.
  EXPECT_EQ(t.GetDress("头"), DressType::Error);
  EXPECT_EQ(t.GetDress(""), DressType::Error);
}

TEST_F(DressDataTest, ItemsByIdAcrossListsOfOneType) {
  DressData data;
  data.AddItem({DressType::Hair, {{0, {}, {}, {}, {}}, {1, {}, {}, {}, {}}}});
  data.AddItem({DressType::Coat, {{3, {}, {}, {}, {}}}});
  data.AddItem({DressType::Hair, {{3, {}, {}, {}, {}}, {1, {}, {}, {}, {}}}});
  // Counts lists, not items: three lists that hold five items between them.
  EXPECT_EQ(data.GetDataCount(), 3);
  // Hair's id 3 is in the third list. The Coat list before it also has an id 3, so the type has to
  // be matched as well as the id.
  auto three = data.GetItemWithId(DressType::Hair, 3);
  ASSERT_TRUE(three);
  EXPECT_EQ(three->id, 3);
  // The first list holding the id wins.
  data.dataList[0].dressItems[1].prefab = engine::GameObject::Create("first");
  EXPECT_EQ(data.GetItemWithId(DressType::Hair, 1)->prefab->name(), "first");
  EXPECT_FALSE(log_.Contains("dressItem is not exist"));

  EXPECT_FALSE(data.GetItemWithId(DressType::Hair, 7));
  EXPECT_FALSE(data.GetItemWithId(DressType::Shoe, 0));
  // One miss for an unknown id and one for a type without a list; the successful lookups above
  // logged nothing.
  EXPECT_EQ(log_.Count("dressItem is not exist"), 2);

  // A bad index fails loudly rather than giving a default entry.
  EXPECT_THROW(data.GetItem(3), std::out_of_range);
  EXPECT_THROW(data.GetItem(-1), std::out_of_range);
  data.Clear();
  EXPECT_EQ(data.GetDataCount(), 0);
}

TEST_F(DressDataTest, TheSharedRecordCarriesTheOtherFieldsLastValue) {
  std::vector<std::tuple<std::string, DressType, int>> seen;
  // Copies the fields at each event, because later triggers overwrite the same shared record.
  engine::events::Subscribe<DressUpEvent>(
      [&](const DressUpEvent& e) { seen.emplace_back(e.EventName, e.dressType, e.itemId); });
  // The record is static and outlives a test, so values left by another one would show up in the
  // first event.
  DressUpEvent::e = {};  // a fresh run
  DressUpEvent::ChangeItem(5);
  DressUpEvent::ChangeType(DressType::Hair);
  DressUpEvent::ChangeItem(2);
  DressUpEvent::Trigger("Other");
  DressUpEvent::ChangeType(DressType::Coat);
  using T = std::tuple<std::string, DressType, int>;
  // Each helper sets its own field and leaves the other: ChangeItem(2) still carries Hair, and
  // Trigger changes only the event name.
  EXPECT_THAT(seen, testing::ElementsAre(
                        T{"ChangeItem", DressType::Error, 5}, T{"ChangeType", DressType::Hair, 5},
                        T{"ChangeItem", DressType::Hair, 2}, T{"Other", DressType::Hair, 2},
                        T{"ChangeType", DressType::Coat, 2}));
  // A newly constructed event takes its type from the shared record, here the Coat set last.
  DressUpEvent named("X");
  EXPECT_EQ(named.dressType, DressType::Coat);
  EXPECT_EQ(DressTypeName(DressType::Other16), "Other16");
  // A value without a name is printed as its number.
  EXPECT_EQ(DressTypeName(static_cast<DressType>(40)), "40");
}

TEST_F(DressDataTest, AssetsLoadTheirListsAndTemplatesFromFiles) {
  // Type 5 is Hair. The second item has no iconPrefab, which must not stop the list from loading.
  Write("resources/t/Data.json", R"({"dataList": [
    {"type": 5, "dressItems": [{"id": 0, "iconPrefab": {"resource": "t/Icon"}}, {"id": 1}]}]})");
  Write("resources/t/Icon.json", R"({"objects": [{"name": "Icon"}]})");
  engine::folders::SetAssets(assets_.path());
  auto d = LoadDressAsset<DressData>("t/Data");
  ASSERT_NE(d, nullptr);
  ASSERT_EQ(d->GetDataCount(), 1);
  EXPECT_EQ(d->GetItem(0).type, DressType::Hair);
  ASSERT_EQ(d->GetItem(0).dressItems.size(), 2u);
  ASSERT_TRUE(d->GetItem(0).dressItems[0].iconPrefab);
  EXPECT_EQ(d->GetItem(0).dressItems[0].iconPrefab->name(), "Icon");
  EXPECT_EQ(d->resourcePath, "t/Data");
  // One path is one asset of one kind.
  EXPECT_EQ(LoadDressAsset<DressClass2Data>("t/Data"), nullptr);
  EXPECT_TRUE(log_.Contains("was loaded as another kind"));
}

}  // namespace
