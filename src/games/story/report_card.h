// A report card: the child's score counts up in steps while the child's row climbs a ranking
// table of six rows, one place per step, then the card celebrates. Two scripted climbs (`Play`
// to the top, `Play2` three places) and a one-step `Test` climb; scenes start them.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/graphics.h"
#include "platform/particles.h"
#include "platform/ui_events.h"

namespace game {

class ChengJiDanCtrl : public engine::Behaviour {
 public:
  static inline const std::string kNoRowLog = "ChengJiDanCtrl: the table has no row or rank label ";
  static constexpr int kRows = 6;
  // The child's row at the start; the rows are never renumbered, so it stays this index.
  static constexpr int kChildRow = 5;
  static constexpr float kCountTime = 1.5f;
  static constexpr float kTestCountTime = 2;
  static constexpr double kStepGap = 1.5;
  static constexpr float kSwapTime = 1;
  static constexpr double kCelebrateAfter = 0.5;
  static constexpr double kCelebrateTime = 2;

  std::vector<engine::Ref<engine::Transform>> items;
  std::vector<engine::Ref<engine::Text>> Rankings;
  engine::Ref<engine::Text> scoreTxt;
  int score = 1000;
  int scoreStart = 0;
  int scoreNew = 0;
  float scoreChangeStartTime = 0;
  float scoreChangeSpendTime = 0;
  std::vector<engine::Ref<engine::ParticleSystem>> liZiArray;
  engine::Event<> finEvent;

  void Play();
  void Play2();
  void Test();
  void ScoreChange(int value, float changeTime);
  void ChangePos(int itemIndex1, int itemIndex2);
  void Finish() { finEvent.Invoke(); }

 protected:
  // Prepared on creation, so that a climb started before the first frame keeps its count.
  void Awake() override;
  void Update() override;

 private:
  // One climb: the child's row passes `rows` in turn, each with its count; the first count
  // starts at once, the celebration `kCelebrateAfter` after the last swap.
  struct ClimbPlan {
    std::vector<int> targets;  // the counts, one per step from the first
    std::vector<int> rows;     // the rows passed, one per step from the second
    double celebrateAfter;
  };
  void Climb(std::vector<int> targets, std::vector<int> rows, double celebrateAfter);
  void ClimbStep(std::shared_ptr<const ClimbPlan> plan, std::size_t k);
  void Celebrate();
  bool HasRow(int index) const;
};

}  // namespace game
