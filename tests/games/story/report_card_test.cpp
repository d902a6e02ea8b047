/*
 * Drives the report card on an injected clock and checks what a player would see: the counting
 * score, the rows trading places, the celebration effects and the closing event. MakeCard builds a
 * table in code; a test then starts a climb or a single count, steps frames, and reads back score,
 * text, row heights and labels. Rows keep their index in items for good, so a swap shows only in
 * the anchored height and label, which PlaceOf turns into a place. The sound records, journal_ and
 * log_ are shared fixture state, so tests clear them where earlier entries would spoil a count.
 */
#include "games/story/report_card.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "core/my_message.h"
#include "games/story/story_scene.h"
#include "platform/particles.h"

namespace story_test {
namespace {

using game::ChengJiDanCtrl;

class ReportCardTest : public StoryScene {
 protected:
  // A table of `rows` rows (place i at y = 250 - 100 i, labelled i + 1), a score text and two
  // celebration effects.
  Ref<ChengJiDanCtrl> MakeCard(int rows = ChengJiDanCtrl::kRows) {
    // The card stays inactive until its rows, labels, score text and effects are wired, so the
    // component becomes active with a complete table; the Step then gives it one frame to start.
    Ref<RectTransform> card = MakeRect("Card", canvas_->transform(), {}, {800, 800});
    card->gameObject().SetActive(false);
    Ref<ChengJiDanCtrl> ctrl = card->gameObject().AddComponent<ChengJiDanCtrl>();
    for (int i = 0; i < rows; ++i) {
      Ref<RectTransform> row =
          MakeRect("Row" + std::to_string(i), *card, {0, PlaceY(i)}, {600, 80});
      Ref<Text> label = MakeRect("Rank", *row)->gameObject().AddComponent<Text>();
      label->set_text(std::to_string(i + 1));
      ctrl->items.push_back(&row->transform());
      ctrl->Rankings.push_back(label);
    }
    ctrl->scoreTxt = MakeRect("Score", *card, {0, 350})->gameObject().AddComponent<Text>();
    for (int i = 0; i < 2; ++i)
      ctrl->liZiArray.push_back(
          MakeRect("Confetti", *card)->gameObject().AddComponent<ParticleSystem>());
    ctrl->finEvent.AddListener([this] { journal_.push_back("finEvent"); });
    card->gameObject().SetActive(true);
    Step();
    return ctrl;
  }
  // Place 0 is the top at y = 250 and place 5 is at y = -250, so a higher place has a smaller
  // number.
  static float PlaceY(int place) { return 250.0f - 100.0f * static_cast<float>(place); }
  // The place a row stands at (by its anchored height), -1 between places.
  static int PlaceOf(const Transform& row) {
    const float y = dynamic_cast<const RectTransform&>(row).anchoredPosition().y;
    // The 0.01 tolerance is tiny beside the spacing of 100, so at most one place can match and a
    // row caught in mid-swap gives -1.
    for (int p = 0; p < ChengJiDanCtrl::kRows; ++p)
      if (std::abs(y - PlaceY(p)) < 0.01f) return p;
    return -1;
  }
  // Calls a method by name, as scene wiring does.
  static bool MyMessageSend(const Ref<ChengJiDanCtrl>& c, const std::string& method) {
    return game::MyMessage::SendMessageOneTime(c->gameObject(), method, "", Value{});
  }
  // The time a play is due is its request time plus its delay, so delayed sounds are compared by
  // when they should be heard.
  std::vector<double> SoundTimesOf(const std::string& name) {
    std::vector<double> out;
    for (const SoundPlayRecord& r : sounds().plays())
      if (r.name == name) out.push_back(r.requestTime + r.delay);
    return out;
  }
  // Both conditions matter: an effect object may be active without emitting. An empty array would
  // count as on, but MakeCard supplies two effects.
  static bool EffectsOn(const ChengJiDanCtrl& c) {
    return std::all_of(c.liZiArray.begin(), c.liZiArray.end(), [](const Ref<ParticleSystem>& p) {
      return p->gameObject().activeSelf() && p->isPlaying();
    });
  }
};

TEST_F(ReportCardTest, EachClimbCountsToItsTargetsAndMovesTheChildsRowUpOnePlacePerStep) {
  struct Case {
    const char* method;
    std::vector<int> targets;
    // The set is ordered, so its first element is the highest place the child's row reaches.
    std::set<int> passed;          // the rows the child's row swaps with
    // The effects come 2 s after the last count starts and finEvent 2 s later: for Play the fifth
    // count starts at 4 x 1.5 = 6 s, giving 8 and 10.
    double celebrateAt, finishAt;  // 0: never
  };
  const Case cases[] = {
      {"Play", {1100, 1250, 1500, 1650, 1850}, {4, 3, 2, 1, 0}, 8, 10},
      {"Play2", {1100, 1250, 1500}, {4, 3, 2}, 5, 7},
      {"Test", {1300}, {4}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.method);
    Ref<ChengJiDanCtrl> ctrl = MakeCard();
    EXPECT_EQ(ctrl->scoreTxt->text(), "1000");
    EXPECT_FALSE(ctrl->liZiArray[0]->gameObject().activeSelf());
    journal_.clear();
    sounds().ClearRecords();
    const double start = Time::time();
    ASSERT_TRUE(MyMessageSend(ctrl, c.method));

    std::vector<int> targets;
    std::vector<double> countStarts;
    double celebratedAt = 0, finishedAt = 0;
    int shown = ctrl->score;
    // Eleven seconds run past the latest finish, at 10 s. The target is sampled before each Step,
    // so the first one is recorded at time 0, straight after the message.
    for (double t = 0; t < 11; t += kFrame) {
      // A new count is recognised by a changed scoreNew, so two equal targets in a row would be
      // taken as one; the targets in the table all differ.
      if (targets.empty() || ctrl->scoreNew != targets.back()) {
        targets.push_back(ctrl->scoreNew);
        countStarts.push_back(Time::time() - start);
        EXPECT_EQ(ctrl->scoreStart, shown) << "a follow-up count starts at the value shown";
      }
      Step();
      EXPECT_LE(ctrl->score, ctrl->scoreNew) << "never above the current target";
      EXPECT_EQ(ctrl->scoreTxt->text(), std::to_string(ctrl->score));
      shown = ctrl->score;
      // Zero stands for "not yet"; that works because a Step has already moved the clock past
      // start. In the Test case both times must stay 0.
      if (!celebratedAt && EffectsOn(*ctrl)) celebratedAt = Time::time() - start;
      if (!finishedAt && !journal_.empty()) finishedAt = Time::time() - start;
    }
    EXPECT_EQ(targets, c.targets);
    for (std::size_t i = 0; i < countStarts.size(); ++i)
      // Each step schedules the next when it runs, so a frame's lateness may add up.
      EXPECT_NEAR(countStarts[i], 1.5 * static_cast<double>(i),
                  kFrame * static_cast<double>(i + 1));
    EXPECT_EQ(ctrl->score, c.targets.back());
    EXPECT_NEAR(celebratedAt, c.celebrateAt, 8 * kFrame);
    EXPECT_NEAR(finishedAt, c.finishAt, 8 * kFrame);
    EXPECT_EQ(Plays("小成功"), c.celebrateAt ? 1 : 0);
    if (c.finishAt) {
      EXPECT_FALSE(ctrl->liZiArray[0]->isPlaying()) << "the effects stop at the end";
    }

    // The child's row (still index 5) stands at the highest place passed, with its label; each
    // passed row went down one place and took the label of its new place.
    const int top = *c.passed.begin();
    EXPECT_EQ(PlaceOf(*ctrl->items[5]), top);
    EXPECT_EQ(ctrl->Rankings[5]->text(), std::to_string(top + 1));
    for (int r = 0; r < 5; ++r) {
      const int place = c.passed.count(r) ? r + 1 : r;
      EXPECT_EQ(PlaceOf(*ctrl->items[static_cast<std::size_t>(r)]), place) << "row " << r;
      EXPECT_EQ(ctrl->Rankings[static_cast<std::size_t>(r)]->text(), std::to_string(place + 1));
    }
    Destroy(ctrl->gameObject());
    Step();
  }
}

// Swaps name rows by index, not by the place they hold, so a repeated climb does not begin from
// the original order.
TEST_F(ReportCardTest, ASecondPlayStartsFromTheScoreReachedAndSwapsTheSameRowsAgain) {
  Ref<ChengJiDanCtrl> ctrl = MakeCard();
  ctrl->Play();
  StepFor(10.1);
  ASSERT_EQ(ctrl->score, 1850);
  ctrl->Play();
  // Stopping just short of 1.5 s keeps the first count current, so scoreStart is still the score
  // the earlier play ended on.
  StepFor(1.45);
  EXPECT_EQ(ctrl->scoreStart, 1850);
  EXPECT_LT(ctrl->score, 1850) << "the first count now runs down to 1100";
  // At 2.55 s the first swap has settled and the next has not yet moved row 5, which is why both
  // rows sit exactly on a place.
  StepFor(1.1);
  // Rows 5 (at the top) and 4 (at place 5) traded places once more.
  EXPECT_EQ(PlaceOf(*ctrl->items[5]), 5);
  EXPECT_EQ(PlaceOf(*ctrl->items[4]), 0);
}

TEST_F(ReportCardTest, TheTextChangesAtMostEveryHundredthAndTicksAtMostEveryTenthOfASecond) {
  Ref<ChengJiDanCtrl> ctrl = MakeCard();
  ctrl->ScoreChange(1300, 1);
  std::vector<double> changes;
  std::string last = ctrl->scoreTxt->text();
  // Steps of 0.004 s are finer than the 0.01 s limit, so the limit shows: 300 points in 1 s
  // average 1.2 a step, enough to change the text nearly every step. With the limit, changes fall
  // at least three steps, 0.012 s, apart.
  const double dt = 0.004;
  for (double t = 0; t < 1.2; t += dt) {
    Step(dt);
    if (ctrl->scoreTxt->text() != last) changes.push_back(Time::time());
    last = ctrl->scoreTxt->text();
  }
  EXPECT_EQ(last, "1300");
  // Without a minimum number of changes the spacing loop could pass by having nothing to compare.
  ASSERT_GT(changes.size(), 50u);
  for (std::size_t i = 1; i < changes.size(); ++i)
    EXPECT_GT(changes[i] - changes[i - 1], 0.01 - 1e-9);
  const std::vector<double> ticks = SoundTimesOf("dianji");
  ASSERT_GT(ticks.size(), 5u);
  for (std::size_t i = 1; i < ticks.size(); ++i)
    EXPECT_GT(ticks[i] - ticks[i - 1], 0.1 - 1e-9);
}

TEST_F(ReportCardTest, ACountDownStopsAtItsTargetAndNoTimeShowsTheTargetAtOnce) {
  Ref<ChengJiDanCtrl> ctrl = MakeCard();
  ctrl->ScoreChange(873, 1);
  for (double t = 0; t < 1.2; t += kFrame) {
    Step();
    EXPECT_GE(ctrl->score, 873);
  }
  EXPECT_EQ(ctrl->score, 873);
  EXPECT_EQ(ctrl->scoreTxt->text(), "873");

  // Zero and negative durations take the same path: 873 goes to 973 and then to 1073, each set
  // inside the call itself.
  for (float time : {0.0f, -1.0f}) {
    SCOPED_TRACE(time);
    ctrl->ScoreChange(ctrl->score + 100, time);
    EXPECT_EQ(ctrl->scoreTxt->text(), std::to_string(ctrl->score)) << "shown before any frame";
    const int reached = ctrl->score;
    // The extra frames would expose a count still running after the immediate jump.
    StepFor(0.2);
    EXPECT_EQ(ctrl->score, reached);
    EXPECT_EQ(ctrl->score, ctrl->scoreNew);
  }
  EXPECT_EQ(ctrl->score, 1073);
}

TEST_F(ReportCardTest, SwapsNamingARowOrLabelTheTableLacksAreSkippedWithALog) {
  // Five rows: the child's row 5 is missing, so every swap of the climb is skipped.
  Ref<ChengJiDanCtrl> ctrl = MakeCard(5);
  ctrl->Play();
  StepFor(10.1);
  EXPECT_EQ(ctrl->score, 1850);
  EXPECT_EQ(journal_, std::vector<std::string>{"finEvent"});
  // Each of the five swaps logs once, naming the absent row 5, while the score and finEvent carry
  // on regardless.
  EXPECT_EQ(log_.Count(ChengJiDanCtrl::kNoRowLog + "5"), 5);
  for (int r = 0; r < 5; ++r)
    EXPECT_EQ(PlaceOf(*ctrl->items[static_cast<std::size_t>(r)]), r);

  // A row whose label is gone keeps its place and the other row its label.
  Ref<ChengJiDanCtrl> full = MakeCard();
  full->Rankings[3] = nullptr;
  // Clearing the log drops the five entries of the climb above, so the 2 expected below are one
  // for the missing label and one for index 9, which is outside the table.
  log_.Clear();
  full->ChangePos(5, 3);
  full->ChangePos(5, 9);
  StepFor(1.1);
  EXPECT_EQ(log_.Count(ChengJiDanCtrl::kNoRowLog), 2);
  EXPECT_EQ(full->Rankings[5]->text(), "6");
  EXPECT_EQ(PlaceOf(*full->items[5]), 5);
  EXPECT_EQ(PlaceOf(*full->items[3]), 3);
}

}  // namespace
}  // namespace story_test
