/*
 * Animates scores as rolling digit reels, growing bars and rank badges. A ScoreboardItem moves a
 * strip of digits one place per tween, and the end of each tween calls CheckIsEnd, which stops the
 * reel or starts the next step. Scoreboard drives a units reel and a tens reel,
 * ScoreboardHistogram adds a header and blocks timed to match them, and ScoreboardHistogramGroup
 * ranks two histograms and counts those that have ended. No shared clock keeps a bar and its reels
 * together: their durations derive from the same time per digit.
 */
#include "presentation/scoreboard.h"

#include <string>

#include "platform/log.h"
#include "platform/ui_tweens.h"

namespace game {

namespace {
using engine::Ref;
}  // namespace

// ---- ScoreboardItem ----

void ScoreboardItem::Awake() {
  childCount = contentRect ? contentRect->childCount() : 0;
}

// A strip needs at least one digit and the repeat of the first one. The count was taken in Awake,
// so children added later are not seen here.
bool ScoreboardItem::HasStrip() {
  if (contentRect && childCount >= 2) return true;
  engine::log::Error("ScoreboardItem: no strip of digits on " + gameObject().name());
  return false;
}

void ScoreboardItem::Place(float height) {
  const engine::Vec3 p = contentRect->localPosition();
  contentRect->set_localPosition({p.x, height, 0});
}

void ScoreboardItem::Roll() {
  // The completion callback holds a Ref and tests it, so a step that outlives the item does
  // nothing.
  Ref<ScoreboardItem> self(this);
  step_ = engine::tweens::LocalMoveYTo(*contentRect, numHeight * static_cast<float>(currentValue),
                                       spentTimeWith1Num)
              .SetEase(engine::Ease::Linear)
              .OnComplete([self] {
                if (self) self->CheckIsEnd();
              });
}

void ScoreboardItem::ToNext() {
  if (!HasStrip()) return;
  // The repeated first digit is in view: the same digit at the strip's start takes over.
  if (currentValue + 1 == childCount) {
    // With 11 children (0 to 9, then 0 again), place 10 shows the repeated 0. The strip jumps
    // unseen to place 0 and the step below rolls on to 1.
    currentValue = 0;
    Place(0);
  }
  ++currentValue;
  ++currentTotalValue;
  Roll();
}

void ScoreboardItem::ToPrevious() {
  if (!HasStrip()) return;
  if (currentValue == 0) {
    // The same swap in reverse: from the first 0 the strip jumps to its repeat at place 10, and
    // the step below rolls back to 9.
    currentValue = childCount - 1;
    Place(numHeight * static_cast<float>(childCount - 1));
  }
  --currentValue;
  --currentTotalValue;
  Roll();
}

// A negative end is switched off, and reaching either active end stops the reel. With both
// negative it rolls on without end, which is what LoopRun's -1 is for.
void ScoreboardItem::CheckIsEnd() {
  if (endValue >= 0 && currentValue == endValue) return;
  if (endTotalValue >= 0 && currentTotalValue == endTotalValue) return;
  ToNext();
}

void ScoreboardItem::ToNum(int value) {
  // Without this, the old step's completion would go on stepping the reel beside the new run.
  step_.Kill(false);
  endValue = value;
  // A step is taken before any end is tested, so asking for the digit already in view, say 5,
  // rolls a full turn of the strip.
  forwardMovement ? ToNext() : ToPrevious();
}

void ScoreboardItem::ToTotalNum(int toValue, int fromValue) {
  step_.Kill(false);
  // The end is a count of steps, not a digit: from 0 to 23 the strip wraps twice and stops at
  // digit 3.
  endTotalValue = toValue;
  // Only the counters are set, the strip is not moved, so fromValue should be the place that the
  // strip already shows.
  currentValue = fromValue;
  currentTotalValue = fromValue;
  // A step from here would carry the total past its target before the first test.
  if (toValue == fromValue) return;
  forwardMovement ? ToNext() : ToPrevious();
}

void ScoreboardItem::LoopRun() {
  ToNum(-1);
}

void ScoreboardItem::Test() {
  ToNum(6);
}

// ---- Scoreboard ----

void Scoreboard::SetSpentTimeWith1Num(float newValue) {
  spentTimeWith1Num = newValue;
  if (scoreboardItem0) scoreboardItem0->spentTimeWith1Num = newValue;
  // The tens reel takes ten times as long per digit. At 0.1 s per unit, a score of 37 rolls the
  // units for 3.7 s and the tens three steps of 1 s, so the tens reach 3 as the units pass 30.
  if (scoreboardItem1) scoreboardItem1->spentTimeWith1Num = 10 * newValue;
}

void Scoreboard::ToNum(int newValue) {
  if (scoreboardItem0) scoreboardItem0->ToTotalNum(newValue);
  if (scoreboardItem1) scoreboardItem1->ToTotalNum(newValue / 10);
}

// ---- ScoreboardHistogram ----

void ScoreboardHistogram::Awake() {
  // Bar and reels move in step.
  if (scoreboard) scoreboard->SetSpentTimeWith1Num(spentTimeWith1Num);
}

// Starts the reels, the header and the timed blocks together, and the badge after them. For 56 at
// 0.1 s per unit the run lasts 5.6 s: the header rises five item heights over that time, blocks
// appear at 0, 1, 2, 3 and 4 s, and the badge follows at 5.6 s.
void ScoreboardHistogram::ToNum(int newValue, int newRanking) {
  if (newValue < 0) {
    // CheckIsEnd ignores a negative end, so the reels would never stop. A refused score also never
    // reaches End, and the group does not count it.
    engine::log::Error("ScoreboardHistogram: negative score " + std::to_string(newValue) + " on " +
                       gameObject().name());
    return;
  }
  if (scoreboard) scoreboard->ToNum(newValue);
  const float length = spentTimeWith1Num * static_cast<float>(newValue);
  if (Ref<engine::RectTransform> rect =
          header ? header->GetComponent<engine::RectTransform>() : nullptr)
    engine::tweens::AnchorPosTo(
        *rect, {startPos.x, startPos.y + itemHeight * static_cast<float>(newValue / 10)}, length)
        .SetEase(engine::Ease::Linear);
  for (int i = 0; i < newValue / 10; ++i)
    Invoke("ShowItem", static_cast<double>(i) * 10 * spentTimeWith1Num);
  // Invoke is given only a method name and a delay, so the rank waits in a field for ShowRanking.
  ranking = newRanking;
  Invoke("ShowRanking", length);
}

void ScoreboardHistogram::ShowItem() {
  if (showItemIndex < 0 || showItemIndex >= static_cast<int>(items.size())) return;
  if (const Ref<engine::GameObject>& block = items[static_cast<std::size_t>(showItemIndex)])
    block->SetActive(true);
  // An empty entry still uses up its turn, so the blocks after it keep their times; past the last
  // entry the calls do nothing.
  ++showItemIndex;
}

void ScoreboardHistogram::ShowRanking() {
  // Ranks count from 1, so rank 1 shows the first badge.
  const int index = ranking - 1;
  if (index >= 0 && index < static_cast<int>(rankingItems.size()))
    if (const Ref<engine::GameObject>& badge = rankingItems[static_cast<std::size_t>(index)])
      badge->SetActive(true);
  // A bar without a badge for its rank has still finished.
  End();
}

void ScoreboardHistogram::End() {
  // The parent is set by the group's Awake; a histogram used alone has none to tell.
  if (scoreboardParent) scoreboardParent->ChildEnd();
}

// ---- ScoreboardHistogramGroup ----

void ScoreboardHistogramGroup::Awake() {
  if (scoreboardHistogram1) scoreboardHistogram1->scoreboardParent = this;
  if (scoreboardHistogram2) scoreboardHistogram2->scoreboardParent = this;
}

void ScoreboardHistogramGroup::ToNum(int value1, int value2) {
  // Cleared before either histogram starts, so that the count covers this run.
  endCount = 0;
  // The higher score gets rank 1: for 56 and 80 the first histogram is given 2 and the second 1.
  const bool firstLeads = value2 < value1;
  if (scoreboardHistogram1) scoreboardHistogram1->ToNum(value1, firstLeads ? 1 : 2);
  if (scoreboardHistogram2) scoreboardHistogram2->ToNum(value2, firstLeads ? 2 : 1);
}

void ScoreboardHistogramGroup::ChildEnd() {
  ++endCount;
}

void ScoreboardHistogramGroup::FunTest() {
  ToNum(56, 80);
}

// ---- Registration ----

static const auto kRegScoreboardItem =
    engine::Register<ScoreboardItem, engine::Behaviour>("ScoreboardItem")
        .Field("contentRect", &ScoreboardItem::contentRect)
        .Field("spentTimeWith1Num", &ScoreboardItem::spentTimeWith1Num)
        .Field("currentValue", &ScoreboardItem::currentValue)
        .Field("currentTotalValue", &ScoreboardItem::currentTotalValue)
        .Field("targetValue", &ScoreboardItem::targetValue)
        .Field("numHeight", &ScoreboardItem::numHeight)
        .Field("forwardMovement", &ScoreboardItem::forwardMovement)
        .Field("childCount", &ScoreboardItem::childCount)
        .Field("endTotalValue", &ScoreboardItem::endTotalValue)
        .Field("endValue", &ScoreboardItem::endValue)
        .Method("ToNum", &ScoreboardItem::ToNum)
        .Method("ToTotalNum",
                static_cast<void (ScoreboardItem::*)(int)>(&ScoreboardItem::ToTotalNum))
        .Method("ToNext", &ScoreboardItem::ToNext)
        .Method("ToPrevious", &ScoreboardItem::ToPrevious)
        .Method("CheckIsEnd", &ScoreboardItem::CheckIsEnd)
        .Method("LoopRun", &ScoreboardItem::LoopRun)
        .Method("Test", &ScoreboardItem::Test);

static const auto kRegScoreboard =
    engine::Register<Scoreboard, engine::Behaviour>("Scoreboard")
        .Field("scoreboardItem0", &Scoreboard::scoreboardItem0)
        .Field("scoreboardItem1", &Scoreboard::scoreboardItem1)
        .Field("spentTimeWith1Num", &Scoreboard::spentTimeWith1Num)
        .Method("SetSpentTimeWith1Num", &Scoreboard::SetSpentTimeWith1Num)
        .Method("ToNum", &Scoreboard::ToNum);

// ToNum schedules ShowItem and ShowRanking by these names, so a rename has to change the strings
// in both places.
static const auto kRegScoreboardHistogram =
    engine::Register<ScoreboardHistogram, engine::Behaviour>("ScoreboardHistogram")
        .Field("scoreboard", &ScoreboardHistogram::scoreboard)
        .Field("itemHeight", &ScoreboardHistogram::itemHeight)
        .Field("startPos", &ScoreboardHistogram::startPos)
        .Field("header", &ScoreboardHistogram::header)
        .Field("items", &ScoreboardHistogram::items)
        .Field("rankingItems", &ScoreboardHistogram::rankingItems)
        .Field("spentTimeWith1Num", &ScoreboardHistogram::spentTimeWith1Num)
        .Field("showItemIndex", &ScoreboardHistogram::showItemIndex)
        .Field("ranking", &ScoreboardHistogram::ranking)
        .Field("scoreboardParent", &ScoreboardHistogram::scoreboardParent)
        .Method("ShowItem", &ScoreboardHistogram::ShowItem)
        .Method("ShowRanking", &ScoreboardHistogram::ShowRanking)
        .Method("End", &ScoreboardHistogram::End);

static const auto kRegScoreboardHistogramGroup =
    engine::Register<ScoreboardHistogramGroup, engine::Behaviour>("ScoreboardHistogramGroup")
        .Field("scoreboardHistogram1", &ScoreboardHistogramGroup::scoreboardHistogram1)
        .Field("scoreboardHistogram2", &ScoreboardHistogramGroup::scoreboardHistogram2)
        .Field("endCount", &ScoreboardHistogramGroup::endCount)
        .Method("ChildEnd", &ScoreboardHistogramGroup::ChildEnd)
        .Method("End", &ScoreboardHistogramGroup::End)
        .Method("FunTest", &ScoreboardHistogramGroup::FunTest);

}  // namespace game
