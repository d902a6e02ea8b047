/*
 * Checks the level's stopwatch and its treadmill game by running simulated time and reading back
 * hand angles, active flags, tick counts and the score. The fixture builds the objects in code,
 * component fields are set through a callback, and a frame is stepped before Play is called. The
 * first two tests drive the clock alone; the last goes through the level manager, whose dialogue,
 * start tap and countdown lead to the treadmill. Taps find their buttons by object name, so the
 * names given at creation and those tapped must agree.
 */
#include "games/story/lv2_sports.h"

#include <cmath>

#include "platform/ui_widgets.h"
#include "presentation/plot_dialogue.h"
#include "story_fixture.h"

using namespace engine;
using game::Lv2ClockCtrl;
using game::Lv2GameManager;
using game::Lv2PaoBuJiGame;
using story_tests::AddTo;

namespace {

// How far apart two angles are, whole turns aside.
float Turned(float a, float b) {
  // 330 against -30 differ by 360, which the remainder turns into 0; 350 against 10 gives 340, and
  // the smaller of 340 and 20 is kept. The result lies between 0 and 180, so it can be compared
  // with 0 whichever way an angle is written.
  const float d = std::fmod(std::fabs(a - b), 360.0f);
  return std::min(d, 360.0f - d);
}

class Lv2SportsTest : public story_tests::StoryTest {
 protected:
  Ref<Lv2ClockCtrl> MakeClock(bool clockwise) {
    Ref<RectTransform> rt = Rect("Clock", {700, 400}, {200, 200});
    Ref<RectTransform> h1 = MakeRect("hand1", *rt, {}, {10, 80});
    Ref<RectTransform> h2 = MakeRect("hand2", *rt, {}, {10, 60});
    rt->gameObject().AddComponent<game::ViewItemDisplay>();
    return AddTo<Lv2ClockCtrl>(rt->gameObject(), [&](Lv2ClockCtrl& c) {
      c.rotate1 = h1;
      c.rotate2 = h2;
      c.isClockwise = clockwise;
    });
  }
  Ref<Button> MakeButton(const std::string& name, Vec2 pos) {
    Ref<Image> image = MakeImage(name, root(), pos, {200, 200});
    return image->gameObject().AddComponent<Button>();
  }
};

// The hands turn over the whole time limit from a showing clock, over the limit less 0.8 s from
// a hidden one (shown first); the tick counts follow, and the clock hides at the limit. A clock
// running backwards starts at its end angles and turns home by the shortest way.
TEST_F(Lv2SportsTest, StopwatchTurnsTicksAndHidesAtItsLimit) {
  // Hand 2 runs between 0 and -60. From a hidden clock, 10.4 s is (10.4 - 0.8) / 19.2, exactly
  // half way, so both directions read -30. From a showing one it is 10.4 / 20 = 0.52, which gives
  // -31.2 forwards and -60 + 31.2 = -28.8 backwards. Two ticks a second make 40 in 20 s and 38 in
  // 19.2 s.
  struct Case {
    bool showing, clockwise;
    int ticks;
    float hand2Mid;  // hand 2 at 10.4 s of 20
  } cases[] = {
      {false, true, 38, -30},
      {true, true, 40, -31.2f},
      {false, false, 38, -30},
      {true, false, 40, -28.8f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.showing ? "showing" : "hidden") +
                 (c.clockwise ? " clockwise" : " backwards"));
    // Play counts add up over the whole test, so without this the second case would also count the
    // first one's 38 ticks.
    engine().Get<SoundPlayer>().ClearRecords();
    Ref<Lv2ClockCtrl> clock = MakeClock(c.clockwise);
    Step();
    Ref<game::ViewItemDisplay> view = clock->GetComponent<game::ViewItemDisplay>();
    if (c.showing) {
      view->ShowImmediately();
      Step();
    }
    clock->duration = 20;
    const double t0 = Time::time();
    clock->Play();
    EXPECT_TRUE(view->isShowing());
    Run(10.4);
    EXPECT_NEAR(Turned(clock->rotate2->localEulerAngles().z, c.hand2Mid), 0, 0.5);
    RunUntil([&] { return !view->isShowing(); }, 11);
    EXPECT_NEAR(Time::time() - t0, 20, 0.03) << "hidden exactly at the limit";
    EXPECT_NEAR(Turned(clock->rotate2->localEulerAngles().z, c.clockwise ? -60 : 0), 0, 0.01);
    EXPECT_EQ(Plays(Lv2ClockCtrl::kTickSound), c.ticks);
    Destroy(clock->gameObject());
    Step();
  }
}

TEST_F(Lv2SportsTest, StoppedStopwatchHoldsItsHandsButStillTicksAndHides) {
  Ref<Lv2ClockCtrl> clock = MakeClock(true);
  Step();
  // This clock starts hidden, so 9.2 s of the limit are left for turning; at two ticks a second
  // that is 18.4, hence the 18 expected at the end. The waits reach 5, 8 and 10.1 s, so the last
  // two checks fall on either side of the limit.
  clock->duration = 10;
  clock->Play();
  Run(5);
  clock->Stop();
  const float held = clock->rotate2->localEulerAngles().z;
  Run(3);
  EXPECT_FLOAT_EQ(clock->rotate2->localEulerAngles().z, held);
  EXPECT_TRUE(clock->GetComponent<game::ViewItemDisplay>()->isShowing());
  Run(2.1);
  EXPECT_FALSE(clock->GetComponent<game::ViewItemDisplay>()->isShowing());
  EXPECT_EQ(Plays(Lv2ClockCtrl::kTickSound), 18) << "the ticks already scheduled follow";
}

// Dialogue, tap to start, countdown, and the treadmill exactly 3 s after the tap; then the two
// buttons in turn, one step each, up to 15; the game goes on after the clock hides.
TEST_F(Lv2SportsTest, LevelStartsTheTreadmillWhoseButtonsAlternate) {
  Ref<RectTransform> plotRect = Rect("Plot", {}, {1920, 1080});
  Ref<Button> next = MakeButton("Next", {700, -400});
  Ref<game::PlotDialogueDisplayCreater> plot = AddTo<game::PlotDialogueDisplayCreater>(
      plotRect->gameObject(), [&](auto& p) { p.nextBtn = next; });
  Ref<Button> tap = MakeButton("TapStart", {0, 0});
  Ref<game::CountDown> countDown = Rect("CountDown")->gameObject().AddComponent<game::CountDown>();
  Ref<Lv2ClockCtrl> clock = MakeClock(true);
  Ref<game::ProgressBar2> bar = MakeFillBar("Bar");
  Ref<Button> left = MakeButton("Left", {-400, -300});
  Ref<Button> right = MakeButton("Right", {400, -300});
  Ref<RectTransform> p0 = Rect("p0"), p1 = Rect("p1"), p2 = Rect("p2");
  Ref<Lv2PaoBuJiGame> treadmill =
      AddTo<Lv2PaoBuJiGame>(Rect("Treadmill")->gameObject(), [&](auto& g) {
        g.clockCtrl = clock;
        g.progressBar = bar;
        g.leftBtn = left;
        g.rightBtn = right;
        g.people0 = p0;
        g.people1 = p1;
        g.people2 = p2;
      });
  Ref<Lv2GameManager> level = AddTo<Lv2GameManager>(Rect("Level")->gameObject(), [&](auto& m) {
    m.plot = plot;
    m.tapStartBtn = tap;
    m.countDown = countDown;
    m.paoBuJiGame = treadmill;
  });
  Step();
  EXPECT_EQ(Lv2GameManager::Instance(), level);
  EXPECT_FALSE(tap->gameObject().activeSelf());
  EXPECT_FALSE(left->gameObject().activeSelf()) << "no step before the game plays";
  EXPECT_FALSE(right->gameObject().activeSelf());
  EXPECT_TRUE(p0->gameObject().activeSelf());

  level->Play();
  Run(1);  // a dialogue without lines ends at its first tap
  touch_.TapOn("Next");
  Run(1);
  ASSERT_TRUE(tap->gameObject().activeSelf());
  touch_.TapOn("TapStart");
  const double tapped = Time::time();
  EXPECT_FALSE(tap->gameObject().activeSelf());
  RunUntil([&] { return left->gameObject().activeSelf(); }, 4);
  EXPECT_NEAR(Time::time() - tapped, 3, 0.03);

  // Twenty taps go five past the cap, so the score has to stay at 15 while the buttons still
  // alternate. An i of 14 is the fifteenth tap, the one that fills the bar.
  for (int i = 0; i < 20; ++i) {
    const bool leftTurn = i % 2 == 0;
    EXPECT_EQ(left->gameObject().activeSelf(), leftTurn) << i;
    EXPECT_EQ(right->gameObject().activeSelf(), !leftTurn) << i;
    touch_.TapOn(leftTurn ? "Left" : "Right");
    EXPECT_EQ((leftTurn ? p2 : p1)->gameObject().activeSelf(), true);
    EXPECT_FALSE(p0->gameObject().activeSelf());
    EXPECT_EQ(treadmill->score, std::min(i + 1, 15));
    if (i == 14) {
      Run(0.5);
      EXPECT_FALSE(bar->GetComponent<game::ViewItemDisplay>()->isShowing()) << "full, hidden";
    }
  }
  Run(20);
  EXPECT_FALSE(clock->GetComponent<game::ViewItemDisplay>()->isShowing());
  // The twentieth tap was on Right, so Left is the button due here.
  touch_.TapOn("Left");
  EXPECT_TRUE(p2->gameObject().activeSelf()) << "steps go on after the clock hid";
  EXPECT_EQ(treadmill->score, 15);
}

}  // namespace
