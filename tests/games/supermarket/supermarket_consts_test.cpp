/*
 * Checks the fixed tables of the shop: the scene and level key of each place, and the selling and
 * purchase price of goods given by name or number. Each test runs a table of cases through static
 * lookups, so no scene is built. The log is the one state that carries over between cases.
 */
#include "games/supermarket/supermarket_consts.h"

#include <gtest/gtest.h>

#include "support/engine_fixture.h"

namespace {

using game::MyConst;
using game::ShoppingItemInfo;

class SupermarketConstsTest : public testing_support::EngineTest {};

TEST_F(SupermarketConstsTest, KeysMatchTheirScenesAndLevelKeysExactly) {
  struct Case {
    const char* key;
    const char* scene;
    const char* levelKey;
  };
  // Keys are matched with their exact case: "tangGuo" is known and "TangGuo" is not. The till and
  // the scale have a scene but no level, and an unknown key gives two empty texts.
  const Case cases[] = {
      {"tangGuo", "糖果架", "LvTangGuo"},
      {"yinLiao", "饮料冰箱", "LvYinLiao"},
      {"ShuiGuo", "水果", "LvShuiGuo"},
      {"ShuCai", "蔬菜", "LvShuCai"},
      {"TiaoLiao", "调料", "LvTiaoLiao"},
      {"RiYongPin", "日用品", "LvRiYongPin"},
      {"BingGui", "冰柜", "LvBingGui"},
      {"XiaoShangPin", "小商品", "LvXiaoShangPin"},
      {"DianZi", "电子产品", "LvDianZi"},
      {"shouYinTai", "收银台", ""},
      {"chengZhongTai", "称重", ""},
      {"qingJieGongJu", "", ""},
      {"gouWuLan", "", ""},
      {"TangGuo", "", ""},
      {"shuiGuo", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MyConst::SceneOf(c.key), c.scene) << c.key;
    EXPECT_EQ(MyConst::LevelKeyOf(c.key), c.levelKey) << c.key;
  }
  EXPECT_EQ(MyConst::allShangPinTypeNameArray.size(), 9u);
  EXPECT_EQ(ShoppingItemInfo::Names().front(), "香蕉");
  // Pins the order of the names, because a good can also be given by its number.
  EXPECT_EQ(ShoppingItemInfo::Names()[29], "yinliao12");
  EXPECT_EQ(ShoppingItemInfo::Names().back(), "鸡");
}

TEST_F(SupermarketConstsTest, PricesOfGoodsNumbersAndUnknownNames) {
  struct Case {
    const char* text;
    int selling;
    bool logged;
  };
  // Numbers name the member of that value, as the names of an enumeration are read.
  const Case cases[] = {
      {"香蕉", 2, false},  {"U盘", 2, false},      {"鸡", 2, false},      {"5", 2, false},
      {" 91 ", 2, false},  {"+0", 2, false},       {"92", 0, true},       {"-1", 0, true},
      {"糖果10", 0, true}, {"yinliao13", 0, true}, {"Yinliao1", 0, true}, {"", 0, true},
      {"5x", 0, true},
  };
  for (const auto& c : cases) {
    // Without this, an error logged by an earlier case would count against the next one.
    log_.Clear();
    EXPECT_EQ(ShoppingItemInfo::GetPrice(c.text), c.selling) << c.text;
    // Half the selling price: 2 / 2 = 1 for a known good and 0 for an unknown one.
    EXPECT_EQ(ShoppingItemInfo::GetPurchasePrice(c.text), c.selling / 2) << c.text;
    EXPECT_EQ(log_.Contains(engine::LogLevel::Error, ShoppingItemInfo::kUnknownGoodsLog), c.logged)
        << c.text;
  }
  EXPECT_EQ(game::ConstPrice::榴莲, 2);
  EXPECT_EQ(game::ConstPurchasePrice::榴莲, 1);
}

}  // namespace
