/*
 * Checks how JSON tables become the global objxl lists, how records are looked up in them, and how
 * bad input is reported. The first test uses the shipped tables; the others write small files to a
 * temporary folder and load from there. The lists are global and a loading replaces their content,
 * so the checks after UseTables see that loading alone. The last test covers LoadJsonToCreate,
 * which reads a shop table by name and puts lock components on the children of its object.
 */
#include "data/load_json.h"

#include <fstream>

#include "data/data_fixture.h"
#include "platform/folders.h"
#include "support/temp_dir.h"

using namespace game;

namespace {

class LoadJsonTest : public data_tests::DataTest {
 protected:
  // Tables written for one test; files not written are missing.
  void UseTables(const std::map<std::string, std::string>& files) {
    // The names start with a slash, as they do in the log lines. It has to be dropped, because
    // joining a path with an absolute one discards the folder on the left. Each stream is a
    // temporary that closes at the end of its statement, so the text is on disk before LoadAll
    // reads it.
    for (const auto& [name, text] : files)
      std::ofstream(tables_.path() / name.substr(1)) << text;
    engine::folders::SetStreaming(tables_.path());
    log_.Clear();
    LoadJson::LoadAll();
  }
  testing_support::TempDir tables_;
};

TEST_F(LoadJsonTest, TheShippedTablesLoadEveryRecord) {
  EXPECT_FALSE(log_.Contains(engine::LogLevel::Error, "LoadJson"));
  // The test has not called LoadAll yet, so these lists were filled by the fixture.
  EXPECT_EQ(objxl::list_chengjiu.size(), 6u);
  EXPECT_EQ(objxl::list_guanqia.size(), 3u);
  EXPECT_EQ(objxl::list_fuzhuang.size(), 8u);
  EXPECT_EQ(objxl::list_test.size(), 8u);
  auto a = objxl::GetObjinfoId(1);
  ASSERT_TRUE(a);
  EXPECT_EQ(a->max, 20);
  EXPECT_EQ(a->type, 0);
  auto level = objxl::GetObjinfoGuanQia(2);
  ASSERT_TRUE(level);
  EXPECT_EQ(level->dh, (std::vector<std::string>{"一起来运动", "加油"}));
  auto dress = objxl::GetObjinfoName("qunzi_1");
  ASSERT_TRUE(dress);
  EXPECT_EQ(dress->coin, 200);
  EXPECT_EQ(dress->type, "1_2");
  EXPECT_EQ(dress->name_ch, "蓬蓬裙");
  // Both shop files fill the one list.
  EXPECT_EQ(objxl::GetObjinfoName_shop("qunzi_1")->buy, 200);
  EXPECT_EQ(objxl::GetObjinfoName_shop("xiezi_1")->buy, -1);
  EXPECT_FALSE(objxl::GetObjinfoName_shop("missing"));
  // A second loading replaces the lists instead of adding copies.
  LoadJson::LoadAll();
  // Copies added by the second loading would make this 16.
  EXPECT_EQ(objxl::list_test.size(), 8u);
}

TEST_F(LoadJsonTest, BadRecordsAndFilesAreLoggedAndTheRestLoads) {
  // Each file is wrong in its own way: a word for a number, an array left unclosed, a missing key
  // and an entry that is no object, an object at the top level, and a boolean where a number
  // belongs. The log counts records from 0, so "record 1" is the second.
  UseTables({
      {"/chengjiu.json",
       "[{\"dis\": \"a\", \"id\": 0, \"coin\": \"1\", \"max\": 5, \"type\": \"2\", "
       "\"name\": 7, \"guanqia_min\": \"0\", \"guanqia_max\": \"0\"},"
       "{\"dis\": \"b\", \"id\": \"1\", \"coin\": \"1\", \"max\": \"five\", "
       "\"type\": \"2\", \"name\": \"n\", \"guanqia_min\": \"0\", "
       "\"guanqia_max\": \"0\"}]"},
      {"/new.json", "[{\"id\": \"1\"]"},
      {"/huazhuang.json",
       "[{\"id\": \"0\", \"coin\": \"5\", \"type\": \"1\", \"xingxing\": \"0\", "
       "\"name\": \"old\", \"name_ch\": \"旧\"},"
       "{\"id\": \"1\", \"cion\": \"5\", \"type\": \"1\", \"xingxing\": \"0\", "
       "\"name\": \"ok\", \"name_ch\": \"好\"}, 3]"},
      {"/huanzhuang.json", "{\"name\": \"x\"}"},
      {"/huanzhuang2.json",
       "[{\"name\": \"shop\", \"buy\": \" -1 \", \"type\": true}, "
       "{\"name\": \"shop\", \"buy\": \"+30\", \"type\": \"0\"}]"},
  });
  // A number as text and a text as number read alike; a word where a number belongs does not.
  ASSERT_EQ(objxl::list_chengjiu.size(), 1u);
  EXPECT_EQ(objxl::list_chengjiu[0].max, 5);
  EXPECT_EQ(objxl::list_chengjiu[0].name, "7");
  EXPECT_TRUE(log_.Contains("/chengjiu.json record 1: the key \"max\" holds \"five\""));
  EXPECT_TRUE(log_.Contains("/new.json is not a JSON array"));
  // The file spelled "coin" where the table says "cion".
  EXPECT_TRUE(log_.Contains("/huazhuang.json record 0: the key \"cion\" is missing"));
  EXPECT_TRUE(log_.Contains("/huazhuang.json record 2 is not an object"));
  // Of the three entries, one lacks a key and one is the bare number 3. Neither stops the good one
  // between them from loading.
  ASSERT_EQ(objxl::list_fuzhuang.size(), 1u);
  EXPECT_EQ(objxl::list_fuzhuang[0].name, "ok");
  EXPECT_TRUE(log_.Contains("/huanzhuang.json is not a JSON array"));
  EXPECT_TRUE(log_.Contains("/huanzhuang2.json record 0: the key \"type\" holds true"));
  // The first shop file is refused as a whole, yet the second still loads. Its first record fails
  // on "type" and is dropped entirely, so a single "shop" is left.
  ASSERT_EQ(objxl::list_test.size(), 1u);
  // The price was written "+30", so a leading plus is accepted.
  EXPECT_EQ(objxl::GetObjinfoName_shop("shop")->buy, 30);

  engine::folders::SetStreaming(tables_.path() / "none");
  LoadJson::LoadAll();
  EXPECT_TRUE(log_.Contains("/chengjiu.json cannot be read"));
  EXPECT_TRUE(log_.Contains("/huanzhuang2.json cannot be read"));
  // A file that cannot be read leaves its list empty; records of the previous loading do not
  // linger.
  EXPECT_TRUE(objxl::list_chengjiu.empty());
}

TEST_F(LoadJsonTest, TheLastMatchWinsAcrossBothShopFiles) {
  UseTables({
      {"/huanzhuang.json", "[{\"name\": \"a\", \"buy\": \"10\", \"type\": \"0\"}]"},
      {"/huanzhuang2.json", "[{\"name\": \"a\", \"buy\": \"20\", \"type\": \"1\"}]"},
      {"/huazhuang.json",
       "[{\"id\": \"0\", \"cion\": \"1\", \"type\": \"1\", \"xingxing\": \"0\", "
       "\"name\": \"a\", \"name_ch\": \"一\"}, {\"id\": \"1\", \"cion\": \"2\", "
       "\"type\": \"2\", \"xingxing\": \"0\", \"name\": \"a\", \"name_ch\": \"二\"}]"},
  });
  // The 20 comes from the second file, so the order in which the two shop files load decides the
  // price. The same rule holds within one file, where the later "a" gives the name.
  EXPECT_EQ(objxl::GetObjinfoName_shop("a")->buy, 20);
  EXPECT_EQ(objxl::GetObjinfoName("a")->name_ch, "二");
}

TEST_F(LoadJsonTest, LoadJsonToCreatePutsTheLockThatEachEntryAsksFor) {
  // The lists are emptied and then loaded from a folder without tables, so the locks checked below
  // can come only from shop.json.
  objxl::list_test.clear();
  UseTables({});
  std::ofstream(tables_.path() / "shop.json")
      << R"([{"name": "g", "buy": "5", "type": "0"}, {"name": "s", "buy": "2", "type": "1"},
            {"name": "free", "buy": "0", "type": "0"}, {"name": "x", "buy": "1", "type": "0"}])";
  auto canvas = MakeCanvas("Canvas");
  auto root = MakeRect("shop", canvas->transform());
  // The first three children match the entries in name and order. "other" stands where the table
  // has "x", and "extra" comes after the last entry; the two are reported with different texts.
  for (const char* n : {"g", "s", "free", "other", "extra"})
    MakeRect(n, *root);
  auto maker = root->gameObject().AddComponent<LoadJsonToCreate>();
  maker->streamreaderName = "shop";
  maker->Play();
  // Find is dereferenced unchecked, so the child must exist.
  auto has = [&](const char* child, const char* type) {
    return static_cast<bool>(root->Find(child)->gameObject().GetComponent(type));
  };
  // The entry's type picks the lock: "0" gives the first class and "1" the second. A price of 0
  // gives none, as "free" shows.
  EXPECT_TRUE(has("g", "GoldCoinLockBtn_shop"));
  EXPECT_TRUE(has("s", "GoldCoinLockBtn2_shop"));
  EXPECT_FALSE(has("free", "GoldCoinLockBtn_shop"));
  EXPECT_FALSE(has("other", "GoldCoinLockBtn_shop"));
  EXPECT_TRUE(log_.Contains("other错误"));
  EXPECT_TRUE(log_.Contains("no shop price entry for extra"));
  // A table name never leaves the streaming folder.
  maker->streamreaderName = "../shop";
  maker->Play();
  EXPECT_TRUE(log_.Contains("/../shop.json cannot be read"));
}

}  // namespace
