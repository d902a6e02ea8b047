/*
 * Checks the counting score and the timed body report by stepping game time and sampling what
 * shows after each step. The score test runs one table of counts, up, down, equal, instant and
 * very fast, and looks at the values written and the number of ticks. The report test wires a
 * panel with twelve bars, a score and a close button, plays it once and notes when each part first
 * appears. Those times are then compared with the expected timeline, and finishing the report
 * closes it.
 */
#include "games/story/lv1_body_check.h"

#include <cmath>

#include "games/story/score_count.h"
#include "platform/graphics.h"
#include "platform/particles.h"
#include "presentation/view_item_display.h"
#include "story_fixture.h"

using namespace engine;
using game::Lv1FenShuAnim;
using game::ScoreCount;
using game::TiZhiBaoGaoAnim;
using game::TiZhiBaoGaoItemAnim;
using story_tests::AddTo;

namespace {

class Lv1Test : public story_tests::StoryTest {
 protected:
  Ref<Lv1FenShuAnim> MakeScore(int start) {
    Ref<Text> text = Rect("Score")->gameObject().AddComponent<Text>();
    return AddTo<Lv1FenShuAnim>(text->gameObject(), [&](Lv1FenShuAnim& s) {
      s.scoreTxt = text;
      s.score = start;
    });
  }
};

// The count from the shown value: every value written lies between start and target, the last
// is the target, and the tick sounds at most ten times a second.
TEST_F(Lv1Test, ScoreCountsToItsTargetWithBoundedTicks) {
  // The tick limits are bands because frames do not line up exactly with tenths of a second: 1.5 s
  // at ten a second is about 15, hence 14 to 16. Counting 80 down to 50 passes 30 values in that
  // time, twice the allowed rate, so the cap applies there too.
  struct Case {
    int start, target;
    float time;
    int minTicks, maxTicks;
  } cases[] = {
      {0, 50, 1.5f, 14, 16},   // up: 1.5 s of ticks, ten a second
      {80, 50, 1.5f, 12, 16},  // down
      {50, 50, 1.5f, 0, 0},    // equal: no count and no tick
      {0, 50, 0, 1, 1},        // zero time: the target at once
      {0, 50, -1, 1, 1},       // negative time too
      {0, 5000, 0.5f, 5, 6},   // fast numbers still tick at most ten a second
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.start) + " -> " + std::to_string(c.target));
    // Plays() counts from the records, so ticks of the previous case must be gone.
    engine().Get<SoundPlayer>().ClearRecords();
    Ref<Lv1FenShuAnim> score = MakeScore(c.start);
    Step();
    EXPECT_EQ(score->scoreTxt->text(), std::to_string(c.start));
    score->ScoreChange(c.target, c.time);
    std::vector<int> seen;
    // The loop has to outlast the longest count, 1.5 s, because the last value seen is taken as
    // the final one.
    for (int i = 0; i < 180; ++i) {
      Step();
      const int v = std::stoi(score->scoreTxt->text());
      // Only changes are kept, so the equal case ends with the single entry 50. The first pass
      // always adds one, which makes seen.back() valid below.
      if (seen.empty() || seen.back() != v) seen.push_back(v);
    }
    EXPECT_EQ(score->score, c.target);
    EXPECT_EQ(seen.back(), c.target);
    for (int v : seen)
      EXPECT_TRUE((v >= std::min(c.start, c.target)) && (v <= std::max(c.start, c.target))) << v;
    const int ticks = Plays(ScoreCount::kTickSound);
    EXPECT_GE(ticks, c.minTicks);
    EXPECT_LE(ticks, c.maxTicks);
    // The old score is removed and a frame passes before the next case builds another object with
    // the same name.
    Destroy(score->gameObject());
    Step();
  }
}

// Bars fill one after another from 0.75 s, the score counts from 2.75 s, the cheer and the close
// button come at 4.25 s whatever the number of bars; a bar without an image still sparkles.
TEST_F(Lv1Test, ReportRunsItsTimelineAndCloses) {
  Ref<RectTransform> panel = Rect("Report", {}, {800, 800});
  panel->gameObject().AddComponent<game::ViewItemDisplay>();
  Ref<RectTransform> content = MakeRect("Content", *panel, {}, {700, 700});
  Ref<game::ViewItemDisplay> contentView =
      content->gameObject().AddComponent<game::ViewItemDisplay>();
  std::vector<Ref<TiZhiBaoGaoItemAnim>> bars;
  // Bars start 0.3 s apart, so the twelfth starts at 0.75 + 11 * 0.3 = 4.05 s, just before the
  // close button at 4.25 s. A timeline that waited for its bars would show up as a late button.
  for (int i = 0; i < 12; ++i) {
    Ref<RectTransform> bar = MakeRect("Bar" + std::to_string(i), *content, {-200, 330.f - 55 * i});
    // The bar without an image is the second one, as the first and last bars have their fill
    // amounts read below.
    Ref<Image> image = i == 1 ? nullptr : bar->gameObject().AddComponent<Image>();
    Ref<GameObject> spark = GameObject::Create("Spark", bar.get());
    spark->AddComponent<ParticleSystem>()->playOnAwake = false;
    // The spark starts inactive, so the moment it becomes active marks the start of its bar.
    spark->SetActive(false);
    Ref<RectTransform> end = MakeRect("End", *bar, {400, 0});
    bars.push_back(AddTo<TiZhiBaoGaoItemAnim>(bar->gameObject(), [&](TiZhiBaoGaoItemAnim& b) {
      b.liZi = spark->GetComponent<ParticleSystem>();
      b.endPos = end;
      b.image = image;
    }));
  }
  Ref<RectTransform> close = MakeRect("Close", *panel, {300, 300});
  close->gameObject().AddComponent<Image>();
  Ref<Button> closeBtn = close->gameObject().AddComponent<Button>();
  close->gameObject().AddComponent<game::ViewItemDisplay>();
  Ref<Text> scoreText = MakeRect("Score", *content)->gameObject().AddComponent<Text>();
  Ref<Lv1FenShuAnim> score = AddTo<Lv1FenShuAnim>(scoreText->gameObject(), [&](Lv1FenShuAnim& s) {
    s.scoreTxt = scoreText;
    // A start other than zero shows that the report counts on from the value set in the scene.
    s.score = 10;
  });
  Ref<TiZhiBaoGaoAnim> report =
      AddTo<TiZhiBaoGaoAnim>(panel->gameObject(), [&](TiZhiBaoGaoAnim& r) {
        r.itemAnims = bars;
        r.contentView = contentView;
        r.closeBtn = closeBtn;
        r.fenShuAnim = score;
      });
  int closed = 0;
  report->finEvent.AddListener([&] { ++closed; });
  Step();
  EXPECT_FALSE(score->gameObject().activeSelf()) << "the score waits for its moment";
  EXPECT_FLOAT_EQ(bars[0]->image->fillAmount(), 0);

  const double t0 = Time::time();
  report->Play();
  // The first game time at which each thing was seen, from the report's start.
  const int kBars = static_cast<int>(bars.size());
  // -1 means not seen yet. The sampling loop writes a time only while it is negative, so the first
  // sighting is kept.
  std::vector<double> barAt(kBars, -1);
  double contentAt = -1, scoreAt = -1, closeAt = -1;
  Ref<game::ViewItemDisplay> closeView = close->gameObject().GetComponent<game::ViewItemDisplay>();
  float lastFillAtClose = -1;
  // Five seconds cover the close button at 4.25 s and leave the last bar, started at 4.05 s, time
  // to fill.
  for (double t = 0; t < 5; t += kFrame) {
    Step();
    const double now = Time::time() - t0;
    if (contentAt < 0 && contentView->isShowing()) contentAt = now;
    if (scoreAt < 0 && score->gameObject().activeSelf()) scoreAt = now;
    if (closeAt < 0 && closeView->isShowing()) {
      closeAt = now;
      // Read in the same frame in which the button first shows, since a later reading could find
      // the bar already full.
      lastFillAtClose = bars.back()->image->fillAmount();
    }
    for (int i = 0; i < kBars; ++i)
      if (barAt[i] < 0 && bars[i]->liZi->gameObject().activeSelf()) barAt[i] = now;
  }
  // Times are sampled once per step, so an event is noticed slightly late; the 0.03 s tolerance
  // allows for that.
  EXPECT_NEAR(contentAt, 0.25, 0.03);
  for (int i = 0; i < kBars; ++i)
    EXPECT_NEAR(barAt[i], 0.75 + 0.3 * i, 0.03) << i;
  EXPECT_NEAR(scoreAt, 2.75, 0.03);
  EXPECT_NEAR(closeAt, 4.25, 0.03);
  EXPECT_LT(lastFillAtClose, 1) << "the last bars may still fill when the button shows";
  EXPECT_EQ(bars[1]->image, nullptr);
  EXPECT_TRUE(bars[1]->liZi->isPlaying()) << "a bar without an image still sparkles";
  // Asserted rather than expected, because the next line reads element 0.
  ASSERT_EQ(SoundTimes(TiZhiBaoGaoAnim::kCheerSound).size(), 1u);
  EXPECT_NEAR(SoundTimes(TiZhiBaoGaoAnim::kCheerSound)[0] - t0, 4.25, 0.03);
  EXPECT_EQ(score->score, 50) << "counted from the scene's starting value to 50";
  EXPECT_FLOAT_EQ(bars.back()->image->fillAmount(), 1);
  // The spark travels with the fill and has to come to rest at the bar's end mark.
  EXPECT_NEAR(bars.back()->liZi->transform().position().x, bars.back()->endPos->position().x, 1e-4);

  // Called directly instead of through the close button: the finish event must come exactly once
  // and the button must go.
  report->Finish();
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(close->gameObject().activeSelf());
}

}  // namespace
