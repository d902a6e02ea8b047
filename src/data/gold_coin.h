// Coin counters outside the wallet's own: the persistent rolling counter (and its twin), the
// scene counters of the second save manager, and the two older coin services over the stored
// gold coins.
#pragma once

#include <string>

#include "core/singleton.h"
#include "platform/engine.h"
#include "platform/graphics.h"
#include "platform/tween.h"
#include "platform/ui_events.h"

namespace game {

class ViewItemDisplay;

// A persistent counter that adds signed amounts to the stored gold coins, shows the change as a
// floating text and rolls its number to the running sum of the amounts it was given.
template <class Self>
class CoinRollCounter : public engine::Behaviour {
 public:
  static inline const std::string kTemplate = "JinBi";
  static constexpr int kDebugCoins = 12;

  static inline engine::Ref<Self> mInstance;

  engine::Ref<engine::Text> text;
  engine::Ref<engine::Text> text1;
  engine::Sequence mScoreSequence;
  int mOldScore = 0;
  int newScore = 0;
  engine::Tween t;
  engine::Tween t1;

  // The cached counter, else the first loaded one, else the template's own component.
  static engine::Ref<Self> instance();
  void DigitalAnimation(int num);

 protected:
  void Awake() override;
#ifdef GAME_DEBUG_SHORTCUTS
  void Update() override;
#endif
};

class JinBi : public CoinRollCounter<JinBi> {};
class BlackView : public CoinRollCounter<BlackView> {};

// The save manager's gold total on a scene counter.
class GoldCoinDisplay : public Singleton<GoldCoinDisplay> {
 public:
  engine::Ref<engine::Text> valueTxt;
  engine::Event<> finEvent;

  // Shows the new total; with `anim`, a floating word of the change.
  void UpdateValue(bool anim);
  void Finish() { finEvent.Invoke(); }
  void Play() {}
};

// The save manager's diamond total on a scene counter.
class GoldCoinDisplay2 : public Singleton<GoldCoinDisplay2> {
 public:
  engine::Ref<engine::Text> valueTxt;
  engine::Event<> finEvent;

  void UpdateValue(bool anim);
  void Finish() { finEvent.Invoke(); }
  void Play() {}
};

// An older coin service over the stored gold coins.
class GoldCoinManager : public engine::Behaviour {
 public:
  static inline const std::string kTemplate = "GoldCoinManager";
  static inline const std::string kCoinSound = "金币";
  static inline const std::string kErrorSound = "错误音";

  static inline engine::Ref<GoldCoinManager> _instance;
  int coinCount = 0;

  static engine::Ref<GoldCoinManager> Instance();
  void CoinAdd(int value);
  void CoinReduce(int value);
  bool CoinIsEnough(int value);
  void CoinIsNotEnough();
  void TestAdd() { CoinAdd(10); }
  void Play() {}

 protected:
  void Start() override;
};

// The oldest coin service: a counter that springs and shakes.
class GoldCoinManagerOld : public Singleton<GoldCoinManagerOld> {
 public:
  static constexpr int kShownMax = 9999;

  engine::Ref<engine::Transform> display;
  engine::Ref<engine::Text> coinCount;
  engine::Ref<ViewItemDisplay> displayView;

  void UpdateDisplay();
  void ShowDisplay();
  void HideDisplay();
  // The stored coins change 2 s later, when the marks have arrived.
  void CoinAdd(int value);
  void CoinReduce(int value);
  bool CoinIsEnough(int value);
  void CoinIsNotEnough();
  void TestAdd() { CoinAdd(1); }
  void Play() {}

 protected:
  void Start() override;
};

}  // namespace game
