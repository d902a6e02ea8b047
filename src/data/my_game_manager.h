// The one run-long manager: the wallet of gold coins and stars with its two animated counters,
// the "not enough" toast, the unlocked dress-up keys, the cake's serving choices and the melon-cake
// state that one scene of the cake line hands to the next.
#pragma once

#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/graphics.h"
#include "platform/tween.h"

namespace game {

// Rolls a counter text from `from` to `to`, showing the whole number below each step; the last
// step shows `to` exactly, however large (the roll is counted in doubles, not in floats).
engine::Tween RollWholeNumber(const engine::Ref<engine::Text>& text, int from, int to,
                              double duration);

class MyGameManager : public engine::Behaviour {
 public:
  // The wallet kind.
  enum class Glods { jinbi = 0, xingxing = 1 };

  static inline const std::string kTemplate = "MyGameManager";
  static constexpr int kFirstRunCoins = 7600;
  static inline const std::string kNotEnoughGold = "金币不足";
  static inline const std::string kNotEnoughStars = "星星不足";
  static inline const std::string kSignInToGet = "请签到获取";
  static constexpr int kEffectIndex = 14;

  static inline engine::Ref<MyGameManager> mInstance;

  // Set in the scene.
  engine::Ref<engine::GameObject> jinbi;
  engine::Ref<engine::GameObject> xingxing;
  engine::Ref<engine::GameObject> jinbikuang;
  engine::Ref<engine::GameObject> xingxingkuang;
  // The dimming mask under a box panel; it is shown through its by-name "Show".
  engine::Ref<engine::GameObject> mask;
  engine::Ref<engine::Text> jinbibuzu;

  // Bound when the component is created.
  engine::Ref<engine::Text> text_jinbi, text1_jinbi;
  engine::Sequence mScoreSequence_jinbi;
  int mOldScore_jinbi = 0, newScore_jinbi = 0;
  engine::Tween t_jinbi, t1_jinbi;
  engine::Ref<engine::Text> text_xingxing, text1_xingxing;
  engine::Sequence mScoreSequence_xingxing;
  int mOldScore_xingxing = 0, newScore_xingxing = 0;
  engine::Tween t_xingxing, t1_xingxing;
  engine::Tween t_jinbibuzu, t1_jinbibuzu;
  bool isPlay = false;
  float time = 0;

  // The melon-cake state, never stored.
  std::string animi_name;
  std::string current_gua;
  int current_niunai_num = 0;
  int index = 0;
  bool isIndex = false;
  bool isBookAnimi = false;
  bool isTiaoGuo = false;

  int goldCoin = 0;
  std::vector<std::string> dressUpKeyList;
  std::string dressUpSaveKey = "dressUpSaveKey";

  // The manager of the run; made from its template when none is loaded.
  static engine::Ref<MyGameManager> Instance();

  void Init();
  void Load();

  int GetGoldCoins();
  int GetXingxings();
  bool IsGoldCoinsEnough(int value);
  bool IsXingXingsEnough(int value);
  // None of these tests the balance: callers run the enough-test first.
  void GoldAdd(int value);
  void GoldReduce(int value);
  void XingAdd(int value);
  void XingReduce(int value);
  // Changes the wallet by `num` (stored at once) and shows it on the counter.
  void DigitalAnimation(Glods name, int num);
  void JinBiBuZu(const std::string& str);

  bool IsDressUpItemUnLock(const std::string& dressUpKey);
  void AddDressUpKey(const std::string& dressUpKey);
  std::vector<std::string>& GetDressUpKeyList();
  void SaveDressUpKeyList();
  void Save();
  void ClearDressUpSaveData();

  void SetShaozi(const std::string& name, int num);
  void SetDianzi(const std::string& name, int num);
  void SetYinliao(const std::string& name, int num);
  int GetShaozi(const std::string& name);
  int GetDianzi(const std::string& name);
  int GetYinliao(const std::string& name);

  void UpdateValue();
  void AddGold100();
  void ClearGold();
  int GetSellingPrice(const std::string&) { return 0; }
  int GetPurchasePrice() { return 0; }
  void Rand() {}
  void Clear() {}

 protected:
  void Awake() override;
  void Update() override;

 private:
  struct Counter {
    engine::Ref<engine::Text>* text;
    engine::Ref<engine::Text>* floatText;
    engine::Tween* fade;
    engine::Tween* rise;
    int* newScore;
    int* oldScore;
    const std::string* key;
    engine::Sequence* queue;  // null: the rolls run side by side
  };
  Counter CounterOf(Glods name);
  void ShowBox(const engine::Ref<engine::GameObject>& box);
  void ClaimBox(Glods name, int amount);
};

}  // namespace game
