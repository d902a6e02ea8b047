/*
 * Answers lookups in the supermarket's fixed data: a shelf or area key leads to its scene and
 * level key through one table, and a goods text leads to its enumeration member and price. The
 * goods names all come from the SUPERMARKET_GOODS list, so names, members and price constants
 * share one order.
 */
#include "games/supermarket/supermarket_consts.h"

#include <charconv>
#include <map>

#include "platform/log.h"
#include "platform/object.h"
#include "platform/registry.h"

namespace game {

namespace {

// key is a reference, so a row may only be built from strings that live as long as the program, as
// those of MyConst do.
struct ShelfRow {
  const std::string& key;
  const char* scene;
  const char* levelKey;
};

const std::vector<ShelfRow>& Table() {
  static const std::vector<ShelfRow> rows = {
      {MyConst::tangGuoKey, "糖果架", "LvTangGuo"},
      {MyConst::yinLiaoKey, "饮料冰箱", "LvYinLiao"},
      {MyConst::shuiGuoKey, "水果", "LvShuiGuo"},
      {MyConst::ShuCaiKey, "蔬菜", "LvShuCai"},
      {MyConst::TiaoLiaoKey, "调料", "LvTiaoLiao"},
      {MyConst::RiYongPinKey, "日用品", "LvRiYongPin"},
      {MyConst::BingGuiKey, "冰柜", "LvBingGui"},
      {MyConst::XiaoShangPinKey, "小商品", "LvXiaoShangPin"},
      {MyConst::DianZiKey, "电子产品", "LvDianZi"},
      {MyConst::shouYinTaiKey, "收银台", ""},
      {MyConst::chengZhongTaiKey, "称重", ""},
  };
  return rows;
}

// Returns the given price for any text TryParse accepts; the member itself is not used.
int PriceOf(std::string_view itemName, int price) {
  ShoppingItemInfo::ShoppingItemName member{};
  if (ShoppingItemInfo::TryParse(itemName, member)) return price;
  engine::log::Error(ShoppingItemInfo::kUnknownGoodsLog + "\"" + std::string(itemName) +
                     "\"; it counts 0");
  return 0;
}

}  // namespace

std::string MyConst::SceneOf(std::string_view key) {
  for (const auto& r : Table())
    if (r.key == key) return r.scene;
  return "";
}

// The checkout and weighing rows have no level and give "" just as an unknown key does.
std::string MyConst::LevelKeyOf(std::string_view key) {
  for (const auto& r : Table())
    if (r.key == key) return r.levelKey;
  return "";
}

// The array size is fixed: a good added to the list also needs kGoodsCount raised, or this no
// longer compiles.
const std::array<std::string_view, ShoppingItemInfo::kGoodsCount>& ShoppingItemInfo::Names() {
#define SUPERMARKET_NAME(name) #name,
  static const std::array<std::string_view, kGoodsCount> names = {
      SUPERMARKET_GOODS(SUPERMARKET_NAME)};
#undef SUPERMARKET_NAME
  return names;
}

bool ShoppingItemInfo::TryParse(std::string_view text, ShoppingItemName& out) {
  // Built once, on the first call; its keys view string literals, so they stay valid.
  static const std::map<std::string_view, int> byName = [] {
    std::map<std::string_view, int> m;
    for (int i = 0; i < kGoodsCount; ++i)
      m.emplace(Names()[static_cast<std::size_t>(i)], i);
    return m;
  }();
  if (auto it = byName.find(text); it != byName.end()) {
    out = static_cast<ShoppingItemName>(it->second);
    return true;
  }
  // A number names the member of that value, as enumeration names are read; surrounding blanks
  // and a sign are allowed, nothing else.
  std::string_view t = text;
  while (!t.empty() && t.front() == ' ')
    t.remove_prefix(1);
  while (!t.empty() && t.back() == ' ')
    t.remove_suffix(1);
  // std::from_chars accepts a minus but no plus, so one plus is removed: " +5 " becomes 5, the
  // member 西瓜.
  if (!t.empty() && t.front() == '+') t.remove_prefix(1);
  if (t.empty() || t.front() == ' ' || t.front() == '+') return false;
  long long v = 0;
  auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
  // Rejects overflow and trailing characters, as in "5a".
  if (ec != std::errc() || end != t.data() + t.size()) return false;
  if (v < 0 || v >= kGoodsCount) return false;
  out = static_cast<ShoppingItemName>(v);
  return true;
}

int ShoppingItemInfo::GetPrice(std::string_view itemName) {
  // One constant stands for every good, which holds only while the macro gives them all the same
  // price.
  return PriceOf(itemName, ConstPrice::香蕉);
}

int ShoppingItemInfo::GetPurchasePrice(std::string_view itemName) {
  return PriceOf(itemName, ConstPurchasePrice::香蕉);
}

static const auto kRegShoppingItemInfo = engine::Register<ShoppingItemInfo>("ShoppingItemInfo")
                                             .Field("itemName", &ShoppingItemInfo::itemName)
                                             .Field("num", &ShoppingItemInfo::num);

}  // namespace game
