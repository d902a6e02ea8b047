// Items locked behind a rewarded video. While an item is locked its lock covers it with an
// overlay from a template; a tap asks the ad manager for a video, and a video watched to its end
// opens the item for the rest of the run or for good, and is broadcast as a RewardBtnEvent.
#pragma once

#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/event_bus.h"
#include "platform/math.h"
#include "platform/ui_widgets.h"

namespace game {

class RewardBtnEvent {
 public:
  static inline const std::string kRefreshAll = "RefreshAll";
  static inline const std::string kFinishReward = "FinishReward";

  std::string EventName;
  std::string rewardKey;
  engine::Ref<engine::GameObject> clickGO;

  RewardBtnEvent() = default;
  explicit RewardBtnEvent(std::string newName) : EventName(std::move(newName)) {}

  // The one record every broadcast sends; a broadcast sets only the fields it names.
  static RewardBtnEvent e;
  static void Trigger(const std::string& EventName);
  static void RefreshAll() { Trigger(kRefreshAll); }
  static void FinishReward(const std::string& rewardKey, engine::Ref<engine::GameObject> clickGO);
};

// What the two video locks share; `Self` is the lock class, whose run list and same-type unlock
// are its own.
template <class Self>
class RewardLockBase : public engine::Behaviour {
 public:
  static inline const std::string kTemplate = "RewardAdBtnPrefab";

  bool isActiveWhenGoogle = true;
  bool isActiveWhenTencent = true;
  bool isActiveWhenHonor = true;
  bool alwaysActive = true;
  engine::Ref<engine::GameObject> btnPrefab;
  engine::Ref<engine::GameObject> btnEntity;
  bool AutoCreate = true;
  std::string key;
  bool SaveKey = false;
  bool isUsed = false;
  // Keys opened during this run without SaveKey.
  static inline std::vector<std::string> usedKeyList;
  engine::Vec3 btnScale{1, 1, 1};
  bool isDisableBtn = false;
  bool isUnlockSameType = true;
  std::string typeKey;
  bool isFinish = false;

  bool IsActive() const;
  void Init();
  void UpdateKey();
  void Check();
  void Create();
  void Clear();
  static void UnlockType(const std::string& typeName);
  void RewardBtnClick();
  void FinishAction();
  void CloseAction();
  void BtnDisable();
  void BtnEnable();

 protected:
  void Awake() override;
  // Whether `key` is recorded: in the preference store with SaveKey, in the run list otherwise.
  bool Recorded() const;
  void EnableOwnHandlers(bool on);
  // How the overlay passes touches: the first lock takes the tap, the second lets it through.
  virtual void WireOverlay(engine::GameObject& overlay) = 0;
  virtual void AfterClose() {}
};

// The lock whose overlay takes the tap.
class RewardBtn : public RewardLockBase<RewardBtn> {
 public:
  void Refresh() {}
  static void RefreshAll() { RewardBtnEvent::RefreshAll(); }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void WireOverlay(engine::GameObject& overlay) override;
  void AfterClose() override;

 private:
  void OnEvent(const RewardBtnEvent& e);
  engine::EventBus::Token token_ = 0;
};

// The lock whose overlay lets touches through: the item's own touch code calls RewardBtnClick.
class RewardBtn2 : public RewardLockBase<RewardBtn2> {
 protected:
  void WireOverlay(engine::GameObject& overlay) override;
};

// Shows its objects only while a rewarded video is ready, in builds that hide reward offers.
class RewardBtnDisplay : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::GameObject>> targetGO;

  void Refresh();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override { Refresh(); }

 private:
  void OnEvent(const RewardBtnEvent& e);
  engine::EventBus::Token token_ = 0;
};

// The shop card of a dress-up item whose "buy" opens it at once.
class RewardBtn_shop : public engine::Behaviour {
 public:
  static inline const std::string kTemplate = "shopItem";

  engine::Ref<engine::GameObject> btnPrefab;
  engine::Ref<engine::GameObject> btnEntity;
  bool AutoCreate = true;
  std::string key;
  bool SaveKey = true;
  bool isUsed = false;
  static inline std::vector<std::string> usedKeyList;
  engine::Ref<engine::Button> buy;
  bool isFinish = false;

  void Load();
  void Create();
  void Init();
  void Clear();
  void BtnDisable();
  void RewardBtnClick();
  void RewardBtnClick0();
  void FinishAction();
  void Save();
  void CloseAction();

 protected:
  void Awake() override;
  void Start() override;

 private:
  void TryOn();
};

}  // namespace game
