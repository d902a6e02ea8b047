// A rolling score display built like an odometer: each digit is a reel, a vertical strip of digit
// pictures that scrolls one digit per step; a two-digit scoreboard couples a units reel with a
// tens reel that turns ten times slower; a score bar grows a block for every ten points while the
// scoreboard on its header rolls up; a pair of bars compares two scores and ranks them. Steps run
// on game time.
#pragma once

#include <vector>

#include "platform/engine.h"
#include "platform/rect_transform.h"
#include "platform/tween.h"

namespace game {

// One reel. Child k of the strip is in view when the strip stands at local height numHeight * k;
// the last child repeats the first digit, so a turn wraps without a visible jump.
class ScoreboardItem : public engine::Behaviour {
 public:
  engine::Ref<engine::RectTransform> contentRect;
  float spentTimeWith1Num = 0.1f;
  int currentValue = 0;
  int currentTotalValue = 0;
  int targetValue = 0;
  float numHeight = 55;
  bool forwardMovement = true;
  int childCount = 0;
  int endTotalValue = -1;
  int endValue = -1;

  // Rolls until digit `value` is in view (a full turn when it already is).
  void ToNum(int value);
  // Rolls from `fromValue` until `toValue` steps are counted.
  void ToTotalNum(int toValue, int fromValue);
  void ToTotalNum(int newValue) { ToTotalNum(newValue, 0); }
  void ToNext();
  void ToPrevious();
  void CheckIsEnd();
  // Spins until a total limit still ahead is met, otherwise without end.
  void LoopRun();
  void Test();

 protected:
  void Awake() override;

 private:
  bool HasStrip();
  void Place(float height);
  void Roll();
  // The running step, replaced when a new roll is asked for so that one chain of steps runs.
  engine::Tween step_;
};

// Two reels: units and tens.
class Scoreboard : public engine::Behaviour {
 public:
  engine::Ref<ScoreboardItem> scoreboardItem0;
  engine::Ref<ScoreboardItem> scoreboardItem1;
  float spentTimeWith1Num = 0.1f;

  void SetSpentTimeWith1Num(float newValue);
  void ToNum(int newValue);
};

class ScoreboardHistogramGroup;

// One score bar: a block per ten points, the scoreboard on its rising header, a rank badge.
class ScoreboardHistogram : public engine::Behaviour {
 public:
  engine::Ref<Scoreboard> scoreboard;
  float itemHeight = 25;
  engine::Vec2 startPos{};
  engine::Ref<engine::GameObject> header;
  std::vector<engine::Ref<engine::GameObject>> items;
  std::vector<engine::Ref<engine::GameObject>> rankingItems;
  float spentTimeWith1Num = 0.1f;
  int showItemIndex = 0;
  int ranking = 0;
  engine::Ref<ScoreboardHistogramGroup> scoreboardParent;

  void ToNum(int newValue, int newRanking);
  void ShowItem();
  // Shows the badge of the rank when there is one, and reports the bar's end either way.
  void ShowRanking();
  void End();

 protected:
  void Awake() override;
};

// Two bars compared and ranked.
class ScoreboardHistogramGroup : public engine::Behaviour {
 public:
  engine::Ref<ScoreboardHistogram> scoreboardHistogram1;
  engine::Ref<ScoreboardHistogram> scoreboardHistogram2;
  int endCount = 0;

  // The higher score ranks first; a tie ranks bar 2 first.
  void ToNum(int value1, int value2);
  void ChildEnd();
  void End() {}
  void FunTest();

 protected:
  void Awake() override;
};

}  // namespace game
