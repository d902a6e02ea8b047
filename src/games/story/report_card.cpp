/*
 * Runs a score count and a climb up a ranking table side by side, then plays the effects and
 * raises the finish event. A climb is a chain of delayed calls that share one unchanging plan: a
 * step may swap two rows, start a count and schedule its successor. The counting itself happens in
 * the frame update, from the start value, target and times the step left in the fields. The
 * delayed calls hold a reference to the card and do nothing if it tests empty.
 */
#include "games/story/report_card.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/delay_call.h"
#include "core/my_play_sound.h"
#include "games/story/score_count.h"
#include "platform/log.h"
#include "platform/registry.h"
#include "platform/tween.h"
#include "presentation/particle_manager.h"

namespace game {

using engine::Ref;

void ChengJiDanCtrl::Awake() {
  ScoreCount::Write(scoreTxt.get(), score);
  // Equal current and target values keep the frame update idle until a count is started.
  scoreNew = score;
  for (const Ref<engine::ParticleSystem>& liZi : liZiArray)
    if (liZi) liZi->gameObject().SetActive(false);
}

void ChengJiDanCtrl::Update() {
  ScoreCount::Step(*this, score, scoreStart, scoreNew, scoreChangeStartTime, scoreChangeSpendTime,
                   scoreTxt.get());
}

// Counts from the number shown now, so a count begun while another is running carries on from
// where that one stands.
void ChengJiDanCtrl::ScoreChange(int value, float changeTime) {
  scoreStart = score;
  scoreNew = value;
  scoreChangeStartTime = static_cast<float>(engine::Time::time());
  scoreChangeSpendTime = changeTime;
  // No time to count in: the target shows at once instead of a division by zero.
  if (changeTime <= 0) {
    // Reaching the target here also makes the next frame's step return at once.
    score = value;
    ScoreCount::Write(scoreTxt.get(), score);
  }
}

// A row is usable only if both lists hold a non-empty reference at the index. A negative index
// becomes huge in the cast, but the sign test comes first.
bool ChengJiDanCtrl::HasRow(int index) const {
  const auto i = static_cast<std::size_t>(index);
  return index >= 0 && i < items.size() && items[i] && i < Rankings.size() && Rankings[i];
}

void ChengJiDanCtrl::ChangePos(int itemIndex1, int itemIndex2) {
  // Both indices are checked before anything changes, so a bad one leaves the table as it was.
  for (int index : {itemIndex1, itemIndex2}) {
    if (!HasRow(index)) {
      engine::log::Error(kNoRowLog + std::to_string(index) + " on " + gameObject().name() +
                         "; the swap is skipped");
      return;
    }
  }
  engine::Text& label1 = *Rankings[static_cast<std::size_t>(itemIndex1)];
  engine::Text& label2 = *Rankings[static_cast<std::size_t>(itemIndex2)];
  std::string text1 = label1.text();
  label1.set_text(label2.text());
  label2.set_text(std::move(text1));
  engine::Transform& row1 = *items[static_cast<std::size_t>(itemIndex1)];
  engine::Transform& row2 = *items[static_cast<std::size_t>(itemIndex2)];
  // Kept before the tweens start, because row1 is about to leave this place. A swap takes 1 s and
  // climb steps are 1.5 s apart, so within one climb the rows are at rest when read.
  const engine::Vec3 pos1 = row1.position();
  engine::tweens::MoveTo(row1, row2.position(), kSwapTime);
  engine::tweens::MoveTo(row2, pos1, kSwapTime);
}

// The lists move into one shared plan, so the delayed steps need not copy them. Step 0 runs at
// once.
void ChengJiDanCtrl::Climb(std::vector<int> targets, std::vector<int> rows, double celebrateAfter) {
  ClimbStep(std::make_shared<const ClimbPlan>(
                ClimbPlan{std::move(targets), std::move(rows), celebrateAfter}),
            0);
}

// Step k swaps the child's row with the k-th row it passes (none at the first step) and starts
// the k-th count; each step schedules the next.
void ChengJiDanCtrl::ClimbStep(std::shared_ptr<const ClimbPlan> plan, std::size_t k) {
  // k is unsigned, so k >= 1 has to be tested before k - 1 is formed.
  if (k >= 1 && k - 1 < plan->rows.size()) ChangePos(kChildRow, plan->rows[k - 1]);
  if (k < plan->targets.size()) ScoreChange(plan->targets[k], kCountTime);
  Ref<ChengJiDanCtrl> self = this;
  // The swaps lag the counts by one step. Five targets and five rows give max(5, 6) = 6 steps: the
  // first only counts, the last only swaps.
  const std::size_t steps = std::max(plan->targets.size(), plan->rows.size() + 1);
  if (k + 1 < steps) {
    MyDelayCall::Run(kStepGap, [self, plan, k] {
      if (self) self->ClimbStep(plan, k + 1);
    });
    return;
  }
  MyDelayCall::Run(plan->celebrateAfter, [self] {
    if (self) self->Celebrate();
  });
}

void ChengJiDanCtrl::Celebrate() {
  for (const Ref<engine::ParticleSystem>& liZi : liZiArray)
    if (liZi) ParticleManager::Play(liZi);
  MyPlaySound::SmallSuccess();
  Ref<ChengJiDanCtrl> self = this;
  MyDelayCall::Run(kCelebrateTime, [self] {
    if (!self) return;
    for (const Ref<engine::ParticleSystem>& liZi : self->liZiArray)
      if (liZi) liZi->Stop();
    self->Finish();
  });
}

// The rows are never reordered in the list, so the one directly above the child is always the next
// lower index, from 4 down to 0.
void ChengJiDanCtrl::Play() {
  Climb({1100, 1250, 1500, 1650, 1850}, {4, 3, 2, 1, 0}, kCelebrateAfter);
}

void ChengJiDanCtrl::Play2() {
  Climb({1100, 1250, 1500}, {4, 3, 2}, kCelebrateAfter);
}

// Swaps only after the count's time is up, and neither celebrates nor raises the finish event.
void ChengJiDanCtrl::Test() {
  ScoreChange(1300, kTestCountTime);
  Ref<ChengJiDanCtrl> self = this;
  MyDelayCall::Run(kTestCountTime, [self] {
    if (self) self->ChangePos(kChildRow, kChildRow - 1);
  });
}

static const auto kRegChengJiDanCtrl =
    engine::Register<ChengJiDanCtrl, engine::Behaviour>("ChengJiDanCtrl")
        .Field("items", &ChengJiDanCtrl::items)
        .Field("Rankings", &ChengJiDanCtrl::Rankings)
        .Field("scoreTxt", &ChengJiDanCtrl::scoreTxt)
        .Field("score", &ChengJiDanCtrl::score)
        .Field("scoreStart", &ChengJiDanCtrl::scoreStart)
        .Field("scoreNew", &ChengJiDanCtrl::scoreNew)
        .Field("scoreChangeStartTime", &ChengJiDanCtrl::scoreChangeStartTime)
        .Field("scoreChangeSpendTime", &ChengJiDanCtrl::scoreChangeSpendTime)
        .Field("liZiArray", &ChengJiDanCtrl::liZiArray)
        .Field("finEvent", &ChengJiDanCtrl::finEvent)
        .Method("Play", &ChengJiDanCtrl::Play)
        .Method("Play2", &ChengJiDanCtrl::Play2)
        .Method("Test", &ChengJiDanCtrl::Test)
        .Method("Finish", &ChengJiDanCtrl::Finish);

}  // namespace game
