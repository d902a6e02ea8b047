// The supermarket's fixed data: the shelf and area keys with their scenes and level keys, the
// upgrade costs, the game type of the scene being entered, and the 92 goods with their prices.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// The goods in value order; each name is also the object name of the good in the shelf scenes.
// clang-format off
#define SUPERMARKET_GOODS(X) \
  X(香蕉) X(菠萝) X(葡萄) X(苹果) X(榴莲) X(西瓜) X(桃) X(梨) X(草莓) \
  X(糖果1) X(糖果2) X(糖果3) X(糖果4) X(糖果5) X(糖果6) X(糖果7) X(糖果8) X(糖果9) \
  X(yinliao1) X(yinliao2) X(yinliao3) X(yinliao4) X(yinliao5) X(yinliao6) \
  X(yinliao7) X(yinliao8) X(yinliao9) X(yinliao10) X(yinliao11) X(yinliao12) \
  X(黄瓜) X(青菜) X(辣椒) X(菜花) X(菠菜) X(白菜) X(西兰花) X(胡萝卜) X(大蒜) \
  X(纸巾小) X(电池) X(笔) X(创可贴) X(湿巾小) X(纸巾大) X(湿巾) X(指甲钳) X(挂饰) \
  X(辣椒粉) X(碗) X(勺子) X(叉子) X(盐) X(胡椒) X(平底锅) X(蕃茄酱) X(糖) X(芥末酱) X(菜刀) X(盘子) \
  X(洗面奶) X(牙刷) X(毛巾) X(刷子) X(卷纸) X(杯子) X(沐浴液) X(洗发露) X(盆) X(牙膏) X(护肤霜) X(沐浴球) \
  X(耳机小) X(手机膜) X(U盘) X(鼠标) X(手机壳) X(数据线) X(充电线) X(耳机) X(充电宝) \
  X(披萨) X(薯条) X(冰淇凌) X(牛排) X(盒装牛排) X(鸡米花) X(鱼肉) X(鸡腿) X(蓝冰糕) X(黄冰糕) X(鸡)
// clang-format on

class MyConst {
 public:
  static inline const std::string tangGuoKey = "tangGuo";
  static inline const std::string yinLiaoKey = "yinLiao";
  static inline const std::string shuiGuoKey = "ShuiGuo";
  static inline const std::string ShuCaiKey = "ShuCai";
  static inline const std::string TiaoLiaoKey = "TiaoLiao";
  static inline const std::string RiYongPinKey = "RiYongPin";
  static inline const std::string BingGuiKey = "BingGui";
  static inline const std::string XiaoShangPinKey = "XiaoShangPin";
  static inline const std::string DianZiKey = "DianZi";
  static inline const std::string shouYinTaiKey = "shouYinTai";
  static inline const std::string chengZhongTaiKey = "chengZhongTai";
  static inline const std::string qingJieGongJuKey = "qingJieGongJu";
  static inline const std::string gouWuLanKey = "gouWuLan";

  static inline const std::string kHubScene = "Map";
  static inline const std::string kDressUpScene = "装扮";
  static inline const std::string kStoreroomScene = "仓库";

  static constexpr int tangGuoLv2GC = 10, tangGuoLv3GC = 20;
  static constexpr int yinLiaoLv2GC = 10, yinLiaoLv3GC = 20;
  static constexpr int shuiGuoLv2GC = 10, shuiGuoLv3GC = 20;
  static constexpr int ShuCaiLv2GC = 10, ShuCaiLv3GC = 20;
  static constexpr int TiaoLiaoLv2GC = 10, TiaoLiaoLv3GC = 20;
  static constexpr int RiYongPinLv2GC = 10, RiYongPinLv3GC = 20;
  static constexpr int BingGuiLv2GC = 10, BingGuiLv3GC = 20;
  static constexpr int XiaoShangPinLv2GC = 10, XiaoShangPinLv3GC = 20;
  static constexpr int DianZiLv2GC = 10, DianZiLv3GC = 20;

  static inline const std::vector<std::string> allShangPinTypeNameArray = {
      tangGuoKey,   yinLiaoKey, shuiGuoKey,      ShuCaiKey, TiaoLiaoKey,
      RiYongPinKey, BingGuiKey, XiaoShangPinKey, DianZiKey};

  // The scene of a shelf or area key, compared exactly; "" for any other key.
  static std::string SceneOf(std::string_view key);
  // The preference key of a shelf's level ("LvTangGuo"); "" for a key outside the nine.
  static std::string LevelKeyOf(std::string_view key);
};

// What the scene being entered is for.
enum class GameType : std::int32_t { QingJie = 0, GouWu = 1, BuHuo = 2 };

// Every good sells for 2 coins.
class ConstPrice {
 public:
#define SUPERMARKET_PRICE(name) static constexpr int name = 2;
  SUPERMARKET_GOODS(SUPERMARKET_PRICE)
#undef SUPERMARKET_PRICE
};

// Every good is bought in for 1 coin.
class ConstPurchasePrice {
 public:
#define SUPERMARKET_PRICE(name) static constexpr int name = 1;
  SUPERMARKET_GOODS(SUPERMARKET_PRICE)
#undef SUPERMARKET_PRICE
};

// A purchase: a goods name and how many of it.
class ShoppingItemInfo {
 public:
  using EngineRecord = void;

  enum class ShoppingItemName : std::int32_t {
#define SUPERMARKET_MEMBER(name) name,
    SUPERMARKET_GOODS(SUPERMARKET_MEMBER)
#undef SUPERMARKET_MEMBER
  };
  static constexpr int kGoodsCount = 92;
  static inline const std::string kUnknownGoodsLog = "ShoppingItemInfo: no goods named ";

  std::string itemName;
  int num = 0;

  // The goods names in value order.
  static const std::array<std::string_view, kGoodsCount>& Names();
  // The member a text names: a goods name exactly, or a decimal number of a member's value.
  static bool TryParse(std::string_view text, ShoppingItemName& out);
  // 2 for a good, 1 bought in; 0 (logged) for a text that names none.
  static int GetPrice(std::string_view itemName);
  static int GetPurchasePrice(std::string_view itemName);
};

}  // namespace game
