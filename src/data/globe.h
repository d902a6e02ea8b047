// The app-wide table of shared preference keys and sound names, the run-long shared state of the
// older drag kit, and the static accessors of level progress, pet, game name and coins.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/handle.h"
#include "platform/object.h"

namespace game {

class Globe {
 public:
  // Shared preference keys.
  static inline const std::string jinbi = "Coin";
  static inline const std::string xingxing = "xingxing";
  static inline const std::string chengjiu = "chengjiu";
  static inline const std::string chengjiu2 = "chengjiu_";

  // Run-long state, never stored.
  static inline std::vector<int> chengjiuList;
  // The item last dropped on a drop target of the older drag kit, and its name.
  static inline engine::Ref<engine::GameObject> drag;
  static inline std::string dragName;
  // One drag at a time in the older drag kit.
  static inline bool isDrag = false;
  static inline bool isFuZhuangDaLou = false;
  static inline int huazhuang_index = 0;
  static inline float screenW = 0;
  static inline float screenH = 0;

  // Sound names played through MyPlaySound.
  static inline const std::string tongguanSound = "通关";
  static inline const std::string clickSound = "click_btn";
  static inline const std::string xiaochenggongSound = "小成功";
  static inline const std::string wupinruchangSound = "物品入场";
  static inline const std::string shuaSound = "shua";
  static inline const std::string daoruSound = "倒入";
  static inline const std::string okSound = "ok";
  static inline const std::string daoshuiSound = "倒水";
  static inline const std::string cuowuSound = "点击错误";
  static inline const std::string jinbiSound = "扣钱";
  static inline const std::string rushuiSound = "rushui";
  static inline const std::string duiSound = "对";
  static inline const std::string huanhuSound = "2欢呼音效";
  static inline const std::string shizhongSound = "时钟";
  static inline const std::string shibaiSound = "失败2";
  static inline const std::string lashenjingtouSound = "拉伸镜头";
  static inline const std::string guoangmofaSound = "光魔法";
  static inline const std::string jiandaoSound = "jiandao";
  static inline const std::string qieSound = "切水果";
  static inline const std::string jindushangzhangSound = "进度上涨";
  static inline const std::string kaijidanSound = "开鸡蛋";
  static inline const std::string qiaojidanSound = "敲鸡蛋";
  static inline const std::string maopaoSound = "冒泡";
  static inline const std::string fanyeSound = "翻书声音";
  static inline const std::string fangdaojueSound = "放道具";
  static inline const std::string qiegeSound = "切割";
  static inline const std::string guanqiawanchengSound = "关卡完成";
  static inline const std::string mojuluoxiaSound = "模具落下";
  static inline const std::string luoxiaSound = "模具落下2";
  static inline const std::string daoyanSound = "倒盐糖等";
  static inline const std::string jiningmengSound = "挤柠檬";
  static inline const std::string tankuangshouqiSound = "弹框收起";
  static inline const std::string jiaobanjiSound = "搅拌机";
  static inline const std::string waSound = "挖蛋白霜";
  static inline const std::string fangSound = "放入";
  static inline const std::string baozhaSound = "爆炸";
  static inline const std::string kaoxiangkaimenSound = "烤箱开门";
  static inline const std::string kaiguanSound = "烤箱开关 (2)";
  static inline const std::string kaopanhuachuSound = "金属烤盘滑出";
  static inline const std::string daoshui_loop_Sound = "倒水 (1)";
  static inline const std::string weiboluSound = "微波炉";
  static inline const std::string dingSound = "叮";
  static inline const std::string qiemianbaoSound = "qiemianbao";
  static inline const std::string jiaobanSound = "搅拌肉泥2";
  static inline const std::string yanhuaSound = "烟花";
  static inline const std::string chiSound = "吃饼干";
  static inline const std::string heSound = "吸管";
  static inline const std::string fangxiaSound = "放下";

  // Achievement progress. Raises achievement `index` by `num`, never past its record's `max`
  // (the capped value is what is stored). An id without a record is logged and left alone.
  static void ChengJiu(int index, int num);
  // Whether the stored progress of `index` reaches its record's `max`; false when nothing is
  // stored or the id has no record (logged).
  static bool GetChengJiu(int index);
  // ChengJiu(id, num) for every id from 0 to 29 whose record has this type; ids without a record
  // are not visited.
  static void ChengJiuAddType(int type, int num);

  // Clears the run-long state, as a new run starts with it empty.
  static void ResetRun();
  // The stored progress of achievement `id`: 0 to its record's `max` (any int at least 0 for an
  // id without a record); absent, or another stored value (logged), reads as 0.
  static int StoredProgress(int id);
};

// Wallet sums never wrap. A gain stops at the largest int and a spend at 0; a spend never raises
// a total that is already below 0 (older code could store a debt).
int WalletTotal(int total, long long change);
// The same for the counters that may go into debt: the sum only stops at the int limits.
int ClampedSum(int total, long long change);
// -amount as a change: a spend of the most negative int is a gain of the largest.
int Negated(int amount);

// The store's list form: every entry is followed by `separator`; the entries in order, empty
// ones dropped.
std::vector<std::string> SplitList(std::string_view text, std::string_view separator);
// A stored list read for use: absent, or stored as something other than a text (warned about
// once), it is empty.
std::vector<std::string> ReadStoredList(std::string_view key, std::string_view separator);

// Level progress and int-backed flags.
class PlayerSaveData {
 public:
  static inline const std::string LastLevelKey = "LastLevel";
  static inline const std::string PassedLevelKey = "PassedLevel";
  // Far above the levels of any map (opening every level of one stores 99), and far below the
  // largest int, so that a level read back is always a level and the next one is too.
  static constexpr int kMaxLevel = 9999;

  // 0 to kMaxLevel; another stored value is logged and reads as 0.
  static int GetLastLevel();
  static void SetLastLevel(int value);
  // -1 to kMaxLevel. Any negative stored value reads as -1; one above kMaxLevel, or of another
  // kind, is logged and reads as 0.
  static int GetPassedLevel();
  // Only raises the stored value.
  static void SetPassedLevel(int value);
  static void ClearPassedLevel();
  static bool GetBool(const std::string& key);
  static void SetBool(const std::string& key, bool value);
};

// A component that only carries static accessors of pet, game name, coins and flags.
class PlayerSaveDataEx : public engine::Behaviour {
 public:
  static inline const std::string YinLiaoLvKey = "YinLiaoLvKey";
  static inline const std::string PetIndexKey = "PetIndexKey";
  static inline const std::string IsFreedomKey = "IsFreedom";
  static inline const std::string GameNameKey = "GameNameKey";
  static inline const std::string GameIndexKey = "GameIndexKey";
  static inline const std::string CoinInitKey = "CoinInit";

  static int GetPetIndex();
  static void SetPetIndex(int value);
  static bool PetHasKey();
  static bool GetIsFreedom();
  static void SetIsFreedom(bool value);
  static int GetYinLiaoLv();
  static void SetYinLiaoLv(int value);
  // "ZhanDouJi", "KeJi" or "ZhiShengJi"; any other stored text reads as "ZhanDouJi".
  static std::string GetGameName();
  static void SetGameName(const std::string& value);
  static int GetGameIndex();
  static void SetGameIndex(int value);
  // Negative stored coins read as 0 (logged).
  static int GetCoin();
  static void SetCoin(int value);
  // One-time grant: while "CoinInit" reads 0 or less it becomes 1 and "Coin" 500.
  static void CoinInit();
};

}  // namespace game
