#include "presentation/staging_panels.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "motion_fixture.h"
#include "platform/sound.h"
#include "platform/ui_widgets.h"
#include "presentation/view_item_display.h"

using namespace engine;
using game::Book;
using game::ClockCtrl;
using game::ComicShow;
using game::CountDown;
using game::CountDown2;
using game::ViewItemDisplay;
using presentation_tests::AddTo;

namespace {

// Records the game time of every "Play" it receives.
class StagingProbe : public Behaviour {
 public:
  std::vector<double> times;
  void Play() { times.push_back(Time::time()); }
};
const auto kRegStagingProbe =
    Register<StagingProbe, Behaviour>("TestStagingProbe").Method("Play", &StagingProbe::Play);

class StagingPanelsTest : public presentation_tests::CanvasMotionTest {
 protected:
  // Game times at which the sound was asked to start.
  std::vector<double> SoundTimes(const std::string& name) {
    std::vector<double> out;
    for (const auto& r : engine().Get<SoundPlayer>().plays())
      if (r.name == name) out.push_back(r.requestTime + r.delay);
    return out;
  }
  Ref<StagingProbe> Probe() {
    return MakeRect("Probe", canvas_->transform())->gameObject().AddComponent<StagingProbe>();
  }
  // How far apart two angles are, whole turns aside.
  static float Turned(float a, float b) {
    const float d = std::fmod(std::fabs(a - b), 360.0f);
    return std::min(d, 360.0f - d);
  }
  static void Near(const std::vector<double>& got, const std::vector<double>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i)
      EXPECT_NEAR(got[i], want[i], 0.07) << i;
  }
};

// A countdown from 3: the text turns to 2, 1 and 0 one second apart, starting about half a
// second in, each with the count sound and 0.3 s after its change; the finish comes once with
// the change to 0. A start with a fraction counts down to 0 and finishes too.
TEST_F(StagingPanelsTest, SecondsCountdownWritesSoundsAndFinishes) {
  struct Case {
    float gameTime;
    std::string first;
    std::vector<double> changes;  // game times of the changes (sounds)
  };
  for (const Case& c : std::vector<Case>{{3, "3", {0.5, 1.5, 2.5}}, {2.5f, "2", {1.0, 2.0}}}) {
    SCOPED_TRACE(c.gameTime);
    engine().Get<SoundPlayer>().ClearRecords();
    Ref<Text> text = MakeRect("Time", canvas_->transform())->gameObject().AddComponent<Text>();
    Ref<CountDown2> count = AddTo<CountDown2>(text->gameObject(), [&](CountDown2& d) {
      d.gameTime = c.gameTime;
      d.timeTxt = text;
    });
    std::vector<double> finishes;
    count->finishEvent.AddListener([&] { finishes.push_back(Time::time()); });
    const double start = Time::time();
    count->Play();
    EXPECT_EQ(text->text(), c.first);
    std::vector<std::pair<double, std::string>> writes;
    for (int i = 0; i < 4 * 60; ++i) {
      const std::string before = text->text();
      Step();
      if (text->text() != before) writes.emplace_back(Time::time() - start, text->text());
    }
    std::vector<double> sounds;
    for (double t : SoundTimes(CountDown2::kSound))
      sounds.push_back(t - start);
    Near(sounds, c.changes);
    ASSERT_EQ(writes.size(), c.changes.size());
    for (std::size_t i = 0; i < writes.size(); ++i) {
      EXPECT_NEAR(writes[i].first, c.changes[i] + 0.3, 0.07);
      EXPECT_EQ(writes[i].second, std::to_string(static_cast<int>(c.changes.size() - 1 - i)));
    }
    ASSERT_EQ(finishes.size(), 1u);
    EXPECT_NEAR(finishes[0] - start, c.changes.back(), 0.07);
    EXPECT_FALSE(count->isPlaying);
    EXPECT_NEAR(text->transform().localScale().x, 1, 1e-3);
  }
}

// Stop freezes the shown number; Play starts again from the full time.
TEST_F(StagingPanelsTest, SecondsCountdownStopsAndRestarts) {
  Ref<Text> text = MakeRect("Time", canvas_->transform())->gameObject().AddComponent<Text>();
  Ref<CountDown2> count =
      AddTo<CountDown2>(text->gameObject(), [&](CountDown2& d) { d.timeTxt = text; });
  count->Play();
  Run(1.25);
  EXPECT_EQ(text->text(), "59");
  count->Stop();
  Run(3);
  EXPECT_EQ(text->text(), "59");
  count->Play();
  EXPECT_EQ(text->text(), "60");
  Run(1.25);
  EXPECT_EQ(text->text(), "59");
}

// Three pictures: shown at 0, 1 and 2 s, the sound at 0 and 1 s, the last one stays and the
// finish comes at 4 s; the steps past the last picture touch nothing and do not finish the row of
// pictures again.
TEST_F(StagingPanelsTest, PictureCountdownShowsEachPictureAndFinishesOnce) {
  Ref<RectTransform> panel = MakeRect("Count", canvas_->transform());
  Ref<RectTransform> pictures = MakeRect("Pictures", *panel);
  for (const char* n : {"3", "2", "1"})
    MakeRect(n, *pictures);
  Ref<StagingProbe> probe = Probe();
  Ref<CountDown> count = AddTo<CountDown>(panel->gameObject(), [&](CountDown& d) {
    d.itemDisplayInOrder.displayTranParent = Ref<Transform>(pictures.get());
    d.finishMessage = game::MyMessage(&probe->gameObject(), "Play", "", nullptr);
  });
  EXPECT_FALSE(panel->gameObject().GetComponent<CanvasGroup>()->blocksRaycasts());
  std::vector<double> finishes;
  count->finishEvent.AddListener([&] { finishes.push_back(Time::time()); });
  std::vector<double> rowFinishes;
  count->itemDisplayInOrder.finishEvent.AddListener([&] { rowFinishes.push_back(Time::time()); });
  const double start = Time::time();
  auto seen = [&] {
    std::string s;
    for (Transform* p : pictures->children())
      if (p->gameObject().GetComponent<CanvasGroup>()->alpha() > 0.5f) s += p->name();
    return s;
  };
  count->Play();
  std::vector<std::string> shown;
  for (int i = 0; i < 5; ++i) {
    Run(0.75);
    shown.push_back(seen());
    Run(0.25);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1", "1", "1"}));
  std::vector<double> sounds;
  for (double t : SoundTimes(CountDown::kSound))
    sounds.push_back(t - start);
  Near(sounds, {0, 1});
  ASSERT_EQ(finishes.size(), 1u);
  EXPECT_NEAR(finishes[0] - start, 4, 0.07);
  ASSERT_EQ(rowFinishes.size(), 1u);
  EXPECT_NEAR(rowFinishes[0] - start, 2, 0.07);
  Near(probe->times, {finishes[0]});
  EXPECT_FALSE(log_.Contains(LogLevel::Error, ""));
}

// Two taps within a second close the comic once; the message comes 1 s after the first tap.
TEST_F(StagingPanelsTest, ComicClosesOnceForTwoQuickTaps) {
  Ref<RectTransform> page = MakeRect("Comic", canvas_->transform(), {}, {800, 600});
  Ref<RectTransform> caption = MakeRect("Caption", *page);
  Ref<Image> close = MakeImage("Close", *page, {300, -250});
  close->gameObject().AddComponent<Button>();
  Ref<StagingProbe> probe = Probe();
  AddTo<ViewItemDisplay>(caption->gameObject());
  AddTo<ViewItemDisplay>(page->gameObject());
  Ref<ComicShow> comic = AddTo<ComicShow>(page->gameObject(), [&](ComicShow& c) {
    c.wenZiView = Ref<Transform>(caption.get());
    c.wenZiViewCloseBtn = Ref<Transform>(&close->transform());
    c.finMsg = game::MyMessage(&probe->gameObject(), "Play", "", nullptr);
  });
  Run(1.5);
  comic->Play();
  Run(1.5);
  EXPECT_TRUE(caption->gameObject().GetComponent<ViewItemDisplay>()->isShowing());
  const double first = Time::time();
  touch_.TapOn("Close");
  Run(0.5);
  touch_.TapOn("Close");
  Run(2);
  EXPECT_EQ(engine().Get<SoundPlayer>().PlayCount(ComicShow::kClickSound), 1);
  Near(probe->times, {first + 1});
  EXPECT_FALSE(caption->gameObject().GetComponent<ViewItemDisplay>()->isShowing());
  EXPECT_FALSE(page->gameObject().GetComponent<ViewItemDisplay>()->isShowing());
}

// Backwards over three pages: 2, 1, 0 in turn, 0.05 s each, then none; forwards the other way.
TEST_F(StagingPanelsTest, BookFlipsThroughEveryPageThenHidesThem) {
  Ref<RectTransform> book = MakeRect("Book", canvas_->transform());
  for (const char* n : {"0", "1", "2"})
    MakeRect(n, *book)->gameObject().SetActive(false);
  Ref<Book> flip = AddTo<Book>(book->gameObject(), [](Book& b) { b.time = 0.05f; });
  ASSERT_EQ(flip->images.size(), 3u);
  auto active = [&] {
    std::string s;
    for (const auto& g : flip->images)
      if (g->activeSelf()) s += g->name();
    return s;
  };
  for (auto [forwards, order] :
       std::vector<std::pair<bool, std::string>>{{false, "210"}, {true, "012"}}) {
    SCOPED_TRACE(order);
    if (forwards)
      flip->Left();
    else
      flip->Right();
    std::string seen;
    for (int i = 0; i < 20; ++i) {
      const std::string now = active();
      EXPECT_LE(now.size(), 1u);
      if (!now.empty() && (seen.empty() || seen.back() != now[0])) seen += now;
      Step(0.01);
    }
    EXPECT_EQ(seen, order);
    EXPECT_EQ(active(), "");
  }
}

// A hidden clock shows first and turns its hands over the rest of the duration with four ticks;
// one already showing turns them over the whole 3 s with six. Both hide at the end.
TEST_F(StagingPanelsTest, ClockTurnsItsHandsWithTicksThenHides) {
  for (bool showing : {false, true}) {
    SCOPED_TRACE(showing);
    engine().Get<SoundPlayer>().ClearRecords();
    Ref<RectTransform> face = MakeRect("Clock", canvas_->transform());
    Ref<RectTransform> minute = MakeRect("Minute", *face);
    Ref<RectTransform> hour = MakeRect("Hour", *face);
    Ref<ViewItemDisplay> display = AddTo<ViewItemDisplay>(face->gameObject());
    Ref<ClockCtrl> clock = AddTo<ClockCtrl>(face->gameObject(), [&](ClockCtrl& c) {
      c.rotate1 = Ref<Transform>(minute.get());
      c.rotate2 = Ref<Transform>(hour.get());
    });
    if (showing) {
      display->Show();
      Run(1.5);
    }
    const double start = Time::time();
    clock->Play();
    EXPECT_TRUE(display->isShowing());
    StepFor(1.5);
    EXPECT_GT(Turned(minute->localEulerAngles().z, 0), 1) << "turning";
    StepFor(2);
    std::vector<double> ticks;
    for (double t : SoundTimes(ClockCtrl::kTickSound))
      ticks.push_back(t - start);
    if (showing)
      Near(ticks, {0, 0.5, 1, 1.5, 2, 2.5});
    else
      Near(ticks, {0.8, 1.3, 1.8, 2.3});
    EXPECT_LT(Turned(minute->localEulerAngles().z, 0), 0.5) << "two whole turns";
    EXPECT_LT(Turned(hour->localEulerAngles().z, -60), 0.5);
    EXPECT_FALSE(display->isShowing());
    DestroyImmediate(face->gameObject());
  }
}

}  // namespace
