// The seven-day sign-in panel with its per-day countdowns, and the locks of items that can only
// be earned by signing in.
#pragma once

#include <string>

#include "data/locks.h"
#include "platform/datetime.h"
#include "platform/engine.h"
#include "platform/routine.h"

namespace game {

class SignIn : public engine::Behaviour {
 public:
  static inline const std::string kSignNumKey = "signNum";
  static inline const std::string kSignDataKey = "signData";
  static inline const std::string kClaimLog = "获得金币";
  static constexpr int kDays = 7;
  static constexpr int kClaimsPerVisit = 10;

  int signNum = 0;
  engine::DateTime today;
  engine::DateTime signData;
  int qiandao_index = 0;

  int GetSignNum();
  void SetSignNum(int num);
  // The stored text, or that of the smallest date when nothing is stored.
  std::string GetSignData();
  // Stored in the engine's one fixed text form, whatever the device's culture.
  void SetSignData(const engine::DateTime& date);
  // The stored date; an unreadable text counts as the smallest date (logged).
  engine::DateTime ReadSignData();
  static bool IsOneDay(const engine::DateTime& t1, const engine::DateTime& t2);

  void OnBtnGetRewordClick(int num);
  void Jinbi(int num);
  bool NeedClean();
  void Destroy();
  void Add();

 protected:
  void Start() override;

 private:
  void SetUp();
  engine::GameObject* Panel(int i);
  void SetButton(int panel, bool on);
  void ShowChild(int panel, const char* child);
  void Sign();
  void Claim(int num);
};

// The countdown label of one day panel.
class Timer : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> jishiqi;
  float totalTime1 = 900;

  // Counts down a second at a time; at zero reopens the day's button under the highlight.
  engine::Routine CountDown1();
};

// A lock covering an item that is earned by signing in, not bought.
class QianDaoLockBtn : public ItemLockBase {
 public:
  void Create();
  void Clear() override;
  void LockBtnClick() { LockBtnClickAction(); }
  void Buy() {}

 protected:
  void BuildOverlay() override;
  void LockBtnClickAction() override;
};

// The card form of the sign-in lock: name and tags, no price, a tap tries the item on.
class QianDaoLockBtn_shop : public ItemLockBase {
 public:
  engine::Ref<engine::Button> buy;

  void Create();
  void Create0();
  void Init();
  void Clear() override;
  void LockBtnClick() { LockBtnClickAction(); }
  void Buy() {}

 protected:
  void BuildOverlay() override { Create0(); }
  void LockBtnClickAction() override;
};

// Data for the scene's wiring of a sign-in lock.
class QianDaoName : public engine::Behaviour {
 public:
  std::string name_key;
};

}  // namespace game
