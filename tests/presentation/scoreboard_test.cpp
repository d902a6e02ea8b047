/*
 * Checks the scoreboard from its smallest piece up: a reel rolls a strip of digits, a board joins
 * a units and a tens reel, a bar shows blocks and carries a board in its header, and a pair ranks
 * two bars and counts their ends. A point takes 0.1 s in these tests, so every stage can be
 * checked at a time worked out from the score. Reels, bars and pairs are built inactive and
 * switched on once their references are set, so that the components start with them in place.
 */
#include "presentation/scoreboard.h"

#include <functional>
#include <string>
#include <vector>

#include "platform/tween.h"
#include "support/ui_fixture.h"

using namespace engine;
using namespace game;

namespace {

// Divides the step times, so that chained steps lose no time between them.
constexpr double kDt = 0.025;
// Height of one digit on the strip: digit d shows when the strip stands at d * 55.
constexpr float kDigit = 55;

class ScoreboardTest : public testing_support::UITest {
 protected:
  void SetUp() override { canvas_ = MakeCanvas("Canvas"); }

  // A reel over a strip of the digits 0 to 9 and 0 again.
  Ref<ScoreboardItem> Reel(const std::string& name, Transform& parent) {
    Ref<RectTransform> reel = MakeRect(name, parent);
    Ref<RectTransform> strip = MakeRect(name + " strip", *reel);
    // Eleven children, from 0 down to -550. The second 0 lets a reel roll on from 9 to 0 and then
    // go back to the strip's start, which looks the same, so the jump is not seen.
    for (int d = 0; d <= 10; ++d)
      MakeRect(std::to_string(d % 10), *strip, {0, -kDigit * static_cast<float>(d)});
    reel->gameObject().SetActive(false);
    auto item = reel->gameObject().AddComponent<ScoreboardItem>();
    item->contentRect = strip;
    reel->gameObject().SetActive(true);
    return item;
  }
  static float Height(const ScoreboardItem& reel) { return reel.contentRect->localPosition().y; }

  Ref<Scoreboard> Board(const std::string& name, Transform& parent) {
    Ref<RectTransform> rt = MakeRect(name, parent);
    auto board = rt->gameObject().AddComponent<Scoreboard>();
    board->scoreboardItem0 = Reel(name + " units", *rt);
    board->scoreboardItem1 = Reel(name + " tens", *rt);
    return board;
  }

  // A bar with `blocks` blocks and `badges` rank badges, its header starting at (10, 20).
  Ref<ScoreboardHistogram> Bar(const std::string& name, int blocks, int badges) {
    Ref<RectTransform> rt = MakeRect(name, canvas_->transform());
    GameObject& go = rt->gameObject();
    go.SetActive(false);
    auto bar = go.AddComponent<ScoreboardHistogram>();
    Ref<RectTransform> header = MakeRect(name + " header", *rt, {10, 20});
    bar->header = &header->gameObject();
    bar->startPos = {10, 20};
    bar->scoreboard = Board(name + " board", *header);
    for (int i = 0; i < blocks; ++i) {
      bar->items.push_back(&MakeRect(name + " block", *rt)->gameObject());
      bar->items.back()->SetActive(false);
    }
    for (int i = 0; i < badges; ++i) {
      bar->rankingItems.push_back(&MakeRect(name + " badge", *rt)->gameObject());
      bar->rankingItems.back()->SetActive(false);
    }
    go.SetActive(true);
    return bar;
  }

  Ref<ScoreboardHistogramGroup> Pair(const Ref<ScoreboardHistogram>& a,
                                     const Ref<ScoreboardHistogram>& b) {
    Ref<GameObject> go = GameObject::Create("pair");
    go->SetActive(false);
    auto pair = go->AddComponent<ScoreboardHistogramGroup>();
    pair->scoreboardHistogram1 = a;
    pair->scoreboardHistogram2 = b;
    go->SetActive(true);
    return pair;
  }

  static int Shown(const std::vector<Ref<GameObject>>& list) {
    int n = 0;
    for (const auto& g : list)
      n += g->activeSelf() ? 1 : 0;
    return n;
  }

  void Run(double seconds) { StepFor(seconds, kDt); }

  Ref<Canvas> canvas_;
};

TEST_F(ScoreboardTest, ReelsRollStepByStepToWhereTheyAreAsked) {
  struct Case {
    const char* name;
    bool forward;
    std::function<void(ScoreboardItem&)> ask;
    double seconds;  // one step is 0.1 s
    int digit;       // the child index the reel counts at the end
    // Counts steps rather than the digit shown: 10 after a full turn from 3 to 3, and -1 after one
    // step backwards. ToTotalNum(5, 5) starts at 5 and so is there already.
    int total;
    float height;  // where the strip stands
  };
  const Case cases[] = {
      {"digit 3 from 0", true, [](ScoreboardItem& r) { r.ToNum(3); }, 0.3, 3, 3, 3 * kDigit},
      {"digit 3 while 3 shows: a full turn", true,
       [](ScoreboardItem& r) {
         r.currentValue = 3;
         r.contentRect->set_localPosition({0, 3 * kDigit, 0});
         r.ToNum(3);
       },
       1.0, 3, 10, 3 * kDigit},
      {"twelve steps wrap past the repeated 0", true, [](ScoreboardItem& r) { r.ToTotalNum(12); },
       1.2, 2, 12, 2 * kDigit},
      {"as many steps as the start: no move", true, [](ScoreboardItem& r) { r.ToTotalNum(5, 5); },
       0, 5, 5, 0},  // the strip is not moved back first
      {"backwards from 0 wraps to the strip's end first", false,
       [](ScoreboardItem& r) { r.ToNum(9); }, 0.1, 9, -1, 9 * kDigit},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto reel = Reel("reel", canvas_->transform());
    reel->forwardMovement = c.forward;
    c.ask(*reel);
    if (c.seconds > 0) {
      // Stops half a step before the end, when the strip is between two digits and cannot stand at
      // the final height by chance.
      Run(c.seconds - 0.05);
      EXPECT_NE(Height(*reel), c.height) << "still rolling";
      Run(0.05);
    }
    EXPECT_EQ(reel->currentValue, c.digit);
    EXPECT_EQ(reel->currentTotalValue, c.total);
    EXPECT_FLOAT_EQ(Height(*reel), c.height);
    Run(1);
    EXPECT_FLOAT_EQ(Height(*reel), c.height) << "and stopped";
    DestroyImmediate(reel->gameObject());
  }
}

TEST_F(ScoreboardTest, TwoDigitScoreboardShowsItsNumberWhenBothReelsStop) {
  struct Case {
    int score;
    double unitsDone, tensDone;
  };
  for (const Case& c : {Case{37, 3.7, 3.0}, Case{7, 0.7, 0}, Case{0, 0, 0}}) {
    SCOPED_TRACE(c.score);
    auto board = Board("board", canvas_->transform());
    board->SetSpentTimeWith1Num(0.1f);
    EXPECT_FLOAT_EQ(board->scoreboardItem1->spentTimeWith1Num, 1) << "tens turn ten times slower";
    ScoreboardItem& units = *board->scoreboardItem0;
    ScoreboardItem& tens = *board->scoreboardItem1;
    board->ToNum(c.score);
    double now = 0;
    // Takes times since ToNum and runs just the difference, so the calls have to come in rising
    // order: for 37 they are 0.975, 1.0, 1.1, 3.0, 3.6 and 3.7.
    auto runTo = [&](double t) {
      Run(t - now);
      now = t;
    };
    if (c.score >= 10) {
      runTo(0.975);
      // After 9.75 steps the strip stands at 9.75 * 55 = 536.25, past the 9 at 495 and short of
      // the second 0 at 550.
      EXPECT_GT(Height(units), 9 * kDigit) << "rolling onto the repeated 0";
      runTo(1.0);
      EXPECT_FLOAT_EQ(Height(units), 0) << "the same 0 at the strip's start takes over";
      EXPECT_FLOAT_EQ(Height(tens), kDigit);
      runTo(1.1);
      EXPECT_FLOAT_EQ(Height(units), kDigit);
    }
    if (c.tensDone > 0) {
      runTo(c.tensDone);
      EXPECT_FLOAT_EQ(Height(tens), kDigit * static_cast<float>(c.score / 10));
    }
    if (c.unitsDone > 0) {
      runTo(c.unitsDone - 0.1);
      // One step before the end the reel shows the digit before: for 37, digit 6 at 330 after 3.6
      // s.
      EXPECT_FLOAT_EQ(Height(units), kDigit * static_cast<float>(c.score % 10 - 1));
      runTo(c.unitsDone);
    }
    EXPECT_FLOAT_EQ(Height(units), kDigit * static_cast<float>(c.score % 10));
    EXPECT_EQ(units.currentTotalValue, c.score);
    runTo(now + 2);
    EXPECT_FLOAT_EQ(Height(units), kDigit * static_cast<float>(c.score % 10));
    EXPECT_FLOAT_EQ(Height(tens), kDigit * static_cast<float>(c.score / 10));
    DestroyImmediate(board->gameObject());
  }
}

TEST_F(ScoreboardTest, BarShowsABlockPerTenPointsWhileItsHeaderRisesThenItsRank) {
  auto bar = Bar("bar", 5, 2);
  auto header = bar->header->GetComponent<RectTransform>();
  // 25 points take 2.5 s and fill 25 / 10 = 2 blocks, the remaining 5 being dropped; the header
  // rises 25 for each full block.
  bar->ToNum(25, 2);
  Step(kDt);
  EXPECT_EQ(Shown(bar->items), 1) << "the first block at once";
  Run(1.225);  // 1.25 s in
  EXPECT_EQ(Shown(bar->items), 2);
  EXPECT_NEAR(header->anchoredPosition().y, 20 + 25, 1e-3) << "halfway up 2 x 25";
  EXPECT_FLOAT_EQ(header->anchoredPosition().x, 10);
  Run(1.2);  // 2.45 s in
  EXPECT_EQ(Shown(bar->rankingItems), 0);
  Run(0.05);
  EXPECT_NEAR(header->anchoredPosition().y, 20 + 50, 1e-3);
  EXPECT_TRUE(bar->rankingItems[1]->activeSelf()) << "the badge of rank 2";
  EXPECT_FALSE(bar->rankingItems[0]->activeSelf());
  Run(2);
  EXPECT_EQ(Shown(bar->items), 2);
}

TEST_F(ScoreboardTest, PairRanksTheHigherScoreFirstAndEndsWhenBothBarsHaveFinished) {
  struct Case {
    int value1, value2;
    int rank2;  // the rank of bar 2
  };
  // The ranks of the two bars add up to 3, and on equal scores bar 2 comes first.
  for (const Case& c : {Case{56, 80, 1}, Case{80, 56, 2}, Case{40, 40, 1}, Case{0, 0, 1}}) {
    SCOPED_TRACE(std::to_string(c.value1) + " and " + std::to_string(c.value2));
    // Bar 1 has no rank badges at all: it must still report its end.
    auto bar1 = Bar("one", 10, 0);
    auto bar2 = Bar("two", 10, 2);
    auto pair = Pair(bar1, bar2);
    // The test does not set this link. The pair makes it when it starts, so its references to the
    // bars must be in place by then.
    EXPECT_EQ(bar1->scoreboardParent, pair);
    pair->ToNum(c.value1, c.value2);
    EXPECT_EQ(bar2->ranking, c.rank2);
    EXPECT_EQ(bar1->ranking, 3 - c.rank2);
    const double last = 0.1 * std::max(c.value1, c.value2);
    if (last > 0) {
      // For 56 and 80 this stops at 5.55 s, just before the first bar ends, and the next run stops
      // at 7.975 s. One more kDt reaches 8.0 s, when both have ended. With 0 and 0 that single
      // step is the whole wait.
      Run(0.1 * std::min(c.value1, c.value2) - 0.05);
      EXPECT_EQ(pair->endCount, 0);
      Run(last - 0.1 * std::min(c.value1, c.value2) + 0.025);
    }
    Run(kDt);
    EXPECT_EQ(pair->endCount, 2);
    // Ranks count from 1 and badges from 0: rank 1 shows badge 0 and leaves badge 1 hidden, rank 2
    // the reverse.
    EXPECT_TRUE(bar2->rankingItems[static_cast<std::size_t>(c.rank2 - 1)]->activeSelf());
    EXPECT_FALSE(bar2->rankingItems[static_cast<std::size_t>(2 - c.rank2)]->activeSelf());
    EXPECT_EQ(Shown(bar2->items), c.value2 / 10);
    Run(1);
    EXPECT_EQ(pair->endCount, 2) << "each bar reports once";
    for (auto* go : {&bar1->gameObject(), &bar2->gameObject(), &pair->gameObject()})
      DestroyImmediate(*go);
  }
}

}  // namespace
