// A story game in four parts of fruit cutting: each cut is a swipe along an arrow chain, then the
// knife runs along the cut and the fruit changes to its next stage. Black transitions hand over
// from part to part; the victory panel follows the fourth.
#pragma once

#include <vector>

#include "platform/engine.h"
#include "platform/ui_events.h"

namespace game {

class ArrowOrbitBtn;
class UIMovePath;
class Lv2QieShuiGuoCtrl;

class UniversalGameManager : public engine::Behaviour {
 public:
  engine::Ref<Lv2QieShuiGuoCtrl> part1Ctrl;
  engine::Ref<Lv2QieShuiGuoCtrl> part2Ctrl;
  engine::Ref<Lv2QieShuiGuoCtrl> part3Ctrl;
  engine::Ref<Lv2QieShuiGuoCtrl> part4Ctrl;
  engine::Event<> finEvent;

  void Play();
  void Part2Start();
  void Part3Start();
  void Part4Start();
  void Finish();

 protected:
  void Start() override;

 private:
  // A black transition; at its centre only part `next` (0-based) stays active, at its end it
  // plays, and `then` listens to it.
  void Transition(int next, void (UniversalGameManager::*then)());
  engine::Ref<Lv2QieShuiGuoCtrl> Part(int i) const;
};

// One part: its fruits, one after the other.
class Lv2QieShuiGuoCtrl : public engine::Behaviour {
 public:
  std::vector<engine::Ref<class Lv2QieShuiGuoItemCtrl>> itemCtrls;
  engine::Event<> finEvent;

  void Play();
  void Finish() { finEvent.Invoke(); }

 protected:
  void Start() override;
};

// One fruit (the own ViewItemDisplay shows it): its cuts in order.
class Lv2QieShuiGuoItemCtrl : public engine::Behaviour {
 public:
  static constexpr double kShowWait = 0.8;
  static constexpr float kKnifeToCut = 0.2f;
  static constexpr float kStageFade = 0.5f;
  static constexpr float kKnifeBack = 0.25f;

  std::vector<engine::Ref<ArrowOrbitBtn>> BtnArray;
  std::vector<engine::Ref<UIMovePath>> movePathArray;
  std::vector<engine::Ref<engine::Transform>> DisplayArray;
  int index = 0;
  engine::Ref<engine::Transform> dao;
  engine::Ref<engine::Transform> defPos;
  float animTime = 2;
  engine::Event<> finEvent;

  void Play();
  void ShowOne();
  void Finish();

 protected:
  void Start() override;

 private:
  void Cut(int k);
};

}  // namespace game
