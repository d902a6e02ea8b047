// The app-wide table of shared preference keys and sound names, the run-long shared state of the
// older drag kit, and the static accessors of level progress, pet, game name and coins.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/my_play_sound.h"
#include "platform/handle.h"
#include "platform/object.h"
#include "presentation/particle_manager.h"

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
  static constexpr float& screenW = PSScale::screenW;
  static constexpr float& screenH = PSScale::screenH;

  // Sound names played through MyPlaySound; the table itself lies with the player.
  static constexpr const std::string& tongguanSound = SoundNames::tongguanSound;
  static constexpr const std::string& clickSound = SoundNames::clickSound;
  static constexpr const std::string& xiaochenggongSound = SoundNames::xiaochenggongSound;
  static constexpr const std::string& wupinruchangSound = SoundNames::wupinruchangSound;
  static constexpr const std::string& shuaSound = SoundNames::shuaSound;
  static constexpr const std::string& daoruSound = SoundNames::daoruSound;
  static constexpr const std::string& okSound = SoundNames::okSound;
  static constexpr const std::string& daoshuiSound = SoundNames::daoshuiSound;
  static constexpr const std::string& cuowuSound = SoundNames::cuowuSound;
  static constexpr const std::string& jinbiSound = SoundNames::jinbiSound;
  static constexpr const std::string& rushuiSound = SoundNames::rushuiSound;
  static constexpr const std::string& duiSound = SoundNames::duiSound;
  static constexpr const std::string& huanhuSound = SoundNames::huanhuSound;
  static constexpr const std::string& shizhongSound = SoundNames::shizhongSound;
  static constexpr const std::string& shibaiSound = SoundNames::shibaiSound;
  static constexpr const std::string& lashenjingtouSound = SoundNames::lashenjingtouSound;
  static constexpr const std::string& guoangmofaSound = SoundNames::guoangmofaSound;
  static constexpr const std::string& jiandaoSound = SoundNames::jiandaoSound;
  static constexpr const std::string& qieSound = SoundNames::qieSound;
  static constexpr const std::string& jindushangzhangSound = SoundNames::jindushangzhangSound;
  static constexpr const std::string& kaijidanSound = SoundNames::kaijidanSound;
  static constexpr const std::string& qiaojidanSound = SoundNames::qiaojidanSound;
  static constexpr const std::string& maopaoSound = SoundNames::maopaoSound;
  static constexpr const std::string& fanyeSound = SoundNames::fanyeSound;
  static constexpr const std::string& fangdaojueSound = SoundNames::fangdaojueSound;
  static constexpr const std::string& qiegeSound = SoundNames::qiegeSound;
  static constexpr const std::string& guanqiawanchengSound = SoundNames::guanqiawanchengSound;
  static constexpr const std::string& mojuluoxiaSound = SoundNames::mojuluoxiaSound;
  static constexpr const std::string& luoxiaSound = SoundNames::luoxiaSound;
  static constexpr const std::string& daoyanSound = SoundNames::daoyanSound;
  static constexpr const std::string& jiningmengSound = SoundNames::jiningmengSound;
  static constexpr const std::string& tankuangshouqiSound = SoundNames::tankuangshouqiSound;
  static constexpr const std::string& jiaobanjiSound = SoundNames::jiaobanjiSound;
  static constexpr const std::string& waSound = SoundNames::waSound;
  static constexpr const std::string& fangSound = SoundNames::fangSound;
  static constexpr const std::string& baozhaSound = SoundNames::baozhaSound;
  static constexpr const std::string& kaoxiangkaimenSound = SoundNames::kaoxiangkaimenSound;
  static constexpr const std::string& kaiguanSound = SoundNames::kaiguanSound;
  static constexpr const std::string& kaopanhuachuSound = SoundNames::kaopanhuachuSound;
  static constexpr const std::string& daoshui_loop_Sound = SoundNames::daoshui_loop_Sound;
  static constexpr const std::string& weiboluSound = SoundNames::weiboluSound;
  static constexpr const std::string& dingSound = SoundNames::dingSound;
  static constexpr const std::string& qiemianbaoSound = SoundNames::qiemianbaoSound;
  static constexpr const std::string& jiaobanSound = SoundNames::jiaobanSound;
  static constexpr const std::string& yanhuaSound = SoundNames::yanhuaSound;
  static constexpr const std::string& chiSound = SoundNames::chiSound;
  static constexpr const std::string& heSound = SoundNames::heSound;
  static constexpr const std::string& fangxiaSound = SoundNames::fangxiaSound;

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
