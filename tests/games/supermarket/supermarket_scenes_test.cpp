// The shipped supermarket scenes load cleanly, and no shipped scene wires a test operation.
#include <gtest/gtest.h>

#include <filesystem>

#include "games/supermarket/supermarket_fixture.h"
#include "platform/files.h"
#include "platform/json.h"
#include "presentation/particle_manager.h"

namespace {

namespace fs = std::filesystem;

class SupermarketScenesTest : public testing_support::SupermarketTest {
 protected:
  // The build scenes are loaded once per test, before the body runs. A fatal ASSERT returns from
  // its function and cannot be used in a constructor, so a failed load is recorded and the body
  // still runs.
  SupermarketScenesTest() { EXPECT_TRUE(engine().LoadBuildScenes()); }
};

TEST_F(SupermarketScenesTest, EverySceneLoadsWithoutErrors) {
  for (const char* scene : {"Map", "糖果架", "饮料冰箱", "水果", "蔬菜", "调料", "日用品", "冰柜",
                            "小商品", "电子产品", "称重", "收银台", "仓库"}) {
    // Cleared before each load, so an error found below belongs to the scene named in the failure
    // message.
    log_.Clear();
    ASSERT_TRUE(engine().LoadScene(scene)) << scene;
    StepFor(1);
    EXPECT_EQ(engine().activeScene().name(), scene);
    for (const auto& line : log_.lines())
      EXPECT_NE(line.level, engine::LogLevel::Error) << scene << ": " << line.text;
  }
}

// The cleaning scenes' effects: every index a caller passes, the ribbon before the tiers.
TEST_F(SupermarketScenesTest, TheCleaningScenesEffectTablesAreLongEnoughWithTheRibbonFirst) {
  for (const char* scene : {"水果", "蔬菜", "冰柜", "日用品"}) {
    ASSERT_TRUE(engine().LoadScene(scene)) << scene;
    StepFrames(2);
    auto pm = engine().FindObjectOfType<game::ParticleManager>();
    ASSERT_TRUE(pm) << scene;
    const auto& table = pm->particlePathArray;
    EXPECT_GE(table.size(), 16u) << scene;
    // Gives the first entry containing the text, or end() when there is none. The ribbon must
    // therefore be found first: a missing tier compares as end() and still passes the order checks
    // below.
    auto first = [&](const std::string& part) {
      return std::find_if(table.begin(), table.end(),
                          [&](const std::string& p) { return p.find(part) != std::string::npos; });
    };
    ASSERT_NE(first("Success_ribbon"), table.end()) << scene;
    EXPECT_LT(first("Success_ribbon"), first("SmallSuccess_")) << scene;
    EXPECT_LT(first("Success_ribbon"), first("BigSuccess_")) << scene;
  }
}

// Test operations grant coins and skip tasks: no shipped scene may call them.
void CollectMethods(const engine::Json& j, std::vector<std::string>& out) {
  if (j.is_object()) {
    for (const auto& [k, v] : j.items()) {
      // Only string values are collected, but the walk goes on into every value, so calls nested
      // at any depth of objects and arrays are found.
      if ((k == "method" || k == "MessageName") && v.is_string())
        out.push_back(v.get<std::string>());
      CollectMethods(v, out);
    }
  } else if (j.is_array()) {
    for (const auto& v : j)
      CollectMethods(v, out);
  }
}

TEST_F(SupermarketScenesTest, NoShippedSceneWiresATestOperation) {
  std::vector<std::string> methods;
  for (const char* dir : {"scenes", "resources"})
    for (const auto& e : fs::recursive_directory_iterator(fs::path(GAME_SOURCE_ASSETS) / dir))
      if (e.path().extension() == ".json")
        CollectMethods(engine::Json::parse(*engine::files::ReadText(e.path())), methods);
  // Without this guard an empty list would make each count below 0 and the test would pass without
  // having looked at anything.
  ASSERT_FALSE(methods.empty()) << "the scenes wire calls by name";
  for (const char* op :
       {"AddGolds100", "TestPart2Start", "CustomerClear", "AddGold100", "ClearGold", "JumpToTest"})
    EXPECT_EQ(std::count(methods.begin(), methods.end(), op), 0) << op;
}

}  // namespace
