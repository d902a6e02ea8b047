/*
 * Checks the on-screen pointing hints by starting them through a Guide or a GuideInfo record,
 * stepping frames, and comparing which hint objects are active at chosen moments. The fixture sets
 * up a camera, a canvas, two spots and a fresh guide before each test. Visibility is read as one
 * string from OnScreen(), and accepted presses are counted from log lines, so a cleared log starts
 * the count again. Two tests slow the global time scale to tell real-time behaviour from game-time
 * behaviour, and set it back to 1 when done.
 */
#include "presentation/guide.h"

#include <functional>
#include <string>
#include <vector>

#include "core/delay_call.h"
#include "platform/ui_widgets.h"
#include "support/ui_fixture.h"

using namespace engine;
using game::Guide;
using game::GuideInfo;
using game::GuideType;

namespace {

// The shipped hint objects on a canvas seen through the main camera, as the game scenes hold
// them; two spots to point at.
class GuideTest : public testing_support::UITest {
 protected:
  GuideTest() {
    camera_ = MakeMainCamera();
    Build();
  }

  // Also called in the middle of a test to start over: the old canvas goes at once with everything
  // on it, and spot_, goal_ and guide_ are replaced, so references taken earlier must not be
  // reused. A failed ASSERT here leaves only Build, not the test that called it.
  void Build() {
    if (canvas_) DestroyImmediate(canvas_->gameObject());
    canvas_ = MakeCanvas("Canvas", 0, camera_);
    spot_ = MakeRect("Spot", canvas_->transform(), {300, -200});
    goal_ = MakeRect("Goal", canvas_->transform(), {-400, 100});
    Ref<GameObject> tmpl = LoadTemplate("Guide/Guide");
    ASSERT_TRUE(tmpl);
    Ref<GameObject> copy = Instantiate(*tmpl, &canvas_->transform());
    guide_ = copy->GetComponent<Guide>();
    ASSERT_TRUE(guide_);
  }

  bool Shown(const Ref<Transform>& t) { return t && t->gameObject().activeInHierarchy(); }
  // The hint objects on screen, by role.
  std::string OnScreen() {
    // Names are joined in the order of this list, each with a trailing space, so a point hint
    // reads "hand circle " and an empty screen reads "". Expected strings must keep that order and
    // the space.
    std::string s;
    for (auto [name, t] : std::vector<std::pair<const char*, Ref<Transform>>>{
             {"hand ", guide_->hand},
             {"circle ", guide_->circle},
             {"arrow ", guide_->arrow},
             {"arrowLeft ", guide_->arrowLeft},
             {"particles ", guide_->particleCircle}})
      if (Shown(t)) s += name;
    return s;
  }
  Vec2 ScreenOf(const Ref<RectTransform>& r) { return touch_.ScreenPointOf(r->gameObject()); }
  int Pressed() { return log_.Count(Guide::kPressedLog); }

  Ref<Camera> camera_;
  Ref<Canvas> canvas_;
  Ref<RectTransform> spot_, goal_;
  Ref<Guide> guide_;
};

// The trace prints these as numbers: 0 is PressInside, 1 is EndCall, 2 is SlideOver.
enum class Ending { PressInside, EndCall, SlideOver };

// Every hint kind in a scene slowed to 0.001, ended in each way that applies to it. A press
// elsewhere leaves the hint; once ended, a press on the spot does nothing more.
TEST_F(GuideTest, EveryHintEndsByPressEndOrSlideInASlowedScene) {
  struct Kind {
    std::string name;
    std::function<void(Guide&, Vec3 spot, Vec3 goal)> show;
    std::string shown;     // roles on screen while it shows
    bool pressAtGoal;      // the click area is at the line's end
    std::string afterEnd;  // roles left on screen once it ended
  };
  const std::vector<Kind> kinds = {
      {"point", [](Guide& g, Vec3 s, Vec3) { g.CreateAt(s); }, "hand circle ", false, ""},
      {"line", [](Guide& g, Vec3 s, Vec3 e) { g.CreateAt(s, e); }, "hand ", true, ""},
      {"arrow", [](Guide& g, Vec3 s, Vec3) { g.CreateArrowAt(s); }, "arrow ", false, ""},
      {"left arrow", [](Guide& g, Vec3 s, Vec3) { g.CreateLeftArrowAt(s); }, "arrowLeft ", false,
       ""},
      // The ring hides itself a second of game time later.
      {"particles", [](Guide& g, Vec3 s, Vec3) { g.CreateParticleAt(s); }, "particles ", false,
       "particles "},
  };
  for (const Kind& k : kinds) {
    for (Ending ending : {Ending::PressInside, Ending::EndCall, Ending::SlideOver}) {
      // Only the line hint has a slide that runs out by itself, so the other kinds skip this
      // ending.
      if (ending == Ending::SlideOver && k.name != "line") continue;
      SCOPED_TRACE(k.name + " ended by " + std::to_string(static_cast<int>(ending)));
      Build();
      // At this scale one second of game time takes 1000 s of real time. A hint that still
      // finishes within the test must run on real time, while the particle ring, which waits for
      // game time, is still up after its hint ended.
      Time::SetTimeScale(0.001);
      log_.Clear();
      const double shownAt = Time::unscaledTime();
      k.show(*guide_, spot_->position(), goal_->position());
      EXPECT_EQ(OnScreen(), k.shown);
      const Ref<RectTransform>& clickSpot = k.pressAtGoal ? goal_ : spot_;
      EXPECT_EQ(guide_->ClickPosition->position(), clickSpot->position());

      touch_.Tap({20, 20});
      EXPECT_EQ(OnScreen(), k.shown) << "a press elsewhere leaves the hint";
      EXPECT_EQ(Pressed(), 0);

      switch (ending) {
        case Ending::PressInside:
          touch_.Tap(ScreenOf(clickSpot));
          EXPECT_EQ(Pressed(), 1);
          break;
        case Ending::EndCall:
          guide_->End();
          break;
        case Ending::SlideOver:
          // Taking off the real time already used by the tap above puts the check at 0.45 s after
          // the hint was shown. The slide lasts 0.5 s, so the hand is at 0.9 of the way: in canvas
          // units x = 300 + 0.9 * (-700) = -330.
          StepFor(0.45 - (Time::unscaledTime() - shownAt));
          EXPECT_EQ(OnScreen(), k.shown);
          EXPECT_NEAR(guide_->hand->position().x,
                      spot_->position().x + 0.9f * (goal_->position().x - spot_->position().x),
                      0.01f)
              << "nine tenths of the way after 0.45 s of real time";
          // Brings the total to about 0.55 s, just past the end of the slide.
          StepFor(0.1);
          break;
      }
      EXPECT_EQ(OnScreen(), k.afterEnd);
      // The second press lands where the hint was: the count stays at 1 if a press ended it, and
      // at 0 otherwise.
      touch_.Tap(ScreenOf(clickSpot));
      EXPECT_EQ(Pressed(), ending == Ending::PressInside ? 1 : 0) << "nothing left to end";
      EXPECT_FALSE(log_.Contains(LogLevel::Error, ""));
      Time::SetTimeScale(1);
    }
  }
}

// Repeats come every 2 x 0.001 s of game time: 2 s of real time, at about 0, 2, 4, 6 and 8 s.
TEST_F(GuideTest, LineRepeatsKeepRealTimeSkipWhileHeldAndStopWhenCancelled) {
  Time::SetTimeScale(0.001);
  const double t0 = Time::unscaledTime();
  // Steps to a moment counted from t0 rather than by a fixed amount, so frames that overshoot or
  // are used up by touches don't add up over the test.
  auto until = [&](double t) { StepFor(t - (Time::unscaledTime() - t0)); };
  // Passing transforms instead of positions is what lets the moved goal below be picked up. The
  // last argument is the key that Cancel takes.
  guide_->CreateAtLoop(Ref<Transform>(spot_), Ref<Transform>(goal_), "TeachGuide");
  Step();
  EXPECT_EQ(OnScreen(), "hand ");
  until(0.6);
  EXPECT_EQ(OnScreen(), "") << "the slide took half a second of real time";

  goal_->set_anchoredPosition({-400, 300});
  until(2.2);
  EXPECT_EQ(OnScreen(), "hand ");
  EXPECT_EQ(guide_->ClickPosition->position(), goal_->position()) << "read again at the repeat";
  until(2.7);

  // Held from about 2.7 s to 4.5 s, which covers the repeat due at 4 s. The loop itself survives
  // the skip, as the hand is back at 6.2 s.
  touch_.Press({20, 20});
  until(4.5);
  EXPECT_EQ(OnScreen(), "") << "no repeat while the finger is down";
  touch_.Release();
  until(6.2);
  EXPECT_EQ(OnScreen(), "hand ");
  until(6.7);

  guide_->Cancel("TeachGuide");
  until(9);
  EXPECT_EQ(OnScreen(), "");
  Time::SetTimeScale(1);
}

TEST_F(GuideTest, SecondArrowWithinItsTimeCancelsTheFirstFadeOut) {
  guide_->CreateArrowAt(Ref<Transform>(spot_));
  StepFor(2, 0.05);
  guide_->CreateArrowAt(Ref<Transform>(goal_));
  // Now 4.4 s after the first call but only 2.4 s after the second. Had the first arrow's timer
  // survived, it would have hidden the arrow at 3 s.
  StepFor(2.4, 0.05);
  EXPECT_EQ(OnScreen(), "arrow ");
  EXPECT_FLOAT_EQ(guide_->arrow->gameObject().GetComponent<CanvasGroup>()->alpha(), 1);
  EXPECT_EQ(guide_->arrow->position(), goal_->position());
  StepFor(0.7, 0.05);
  EXPECT_EQ(OnScreen(), "") << "faded out and hidden 3 s after the second call";
}

TEST_F(GuideTest, RecordsPlayTheirKindOfHint) {
  Ref<RectTransform> shake = MakeRect("Shake", canvas_->transform());
  struct Case {
    GuideType type;
    std::string shown;
  };
  for (const Case& c : std::vector<Case>{{GuideType::Null, ""},
                                         {GuideType::Shake, ""},
                                         {GuideType::Click, "hand circle "},
                                         {GuideType::Arrow, "arrow "},
                                         {GuideType::Drag, "hand "}}) {
    SCOPED_TRACE(static_cast<int>(c.type));
    guide_->End();
    GuideInfo info;
    info.guideType = c.type;
    // Every transform is filled in for every case, so only guideType can decide what plays and
    // whether isNull() holds.
    info.shakeTran = shake;
    info.clickTran = spot_;
    info.arrowTran = spot_;
    info.dragItemTran = spot_;
    info.dragTargetTran = goal_;
    EXPECT_EQ(info.isNull(), c.type == GuideType::Null);
    info.Play();
    EXPECT_EQ(OnScreen(), c.shown);
    // Long enough for the punch to have turned the transform, short enough that it hasn't settled
    // back to zero.
    StepFor(0.1, 0.05);
    if (c.type == GuideType::Shake) {
      EXPECT_NE(shake->localEulerAngles().z, 0) << "punched";
    }
  }
}

TEST_F(GuideTest, WithoutAGuideHintsAreSkippedWithALogLine) {
  // The guide is a child of this canvas and goes with it.
  DestroyImmediate(canvas_->gameObject());
  canvas_ = nullptr;
  ASSERT_FALSE(Guide::Instance());
  Ref<RectTransform> spot = MakeRect("Spot2", MakeCanvas("Other")->transform());
  // Each name is the method expected at the end of the warning. The last entry is a record, and
  // playing a Click record goes through CreateAt, so it logs that name.
  const std::vector<std::pair<std::string, std::function<void()>>> calls = {
      {"CreateAt", [&] { Guide::Instance()->CreateAt(Ref<Transform>(spot)); }},
      {"CreateAt",
       [&] {
         Guide::Instance()->CreateAt(Vec3{}, Vec3{1, 1, 0});
       }},
      {"CreateAtLoop", [&] { Guide::Instance()->CreateAtLoop(Vec3{}, "k"); }},
      {"Cancel", [] { Guide::Instance()->Cancel("k"); }},
      {"CreateArrowAt", [] { Guide::Instance()->CreateArrowAt(Vec3{}); }},
      {"End", [] { Guide::Instance()->End(); }},
      {"CreateAt",
       [&] {
         GuideInfo info;
         info.guideType = GuideType::Click;
         info.clickTran = spot;
         info.Play();
       }},
  };
  for (const auto& [name, call] : calls) {
    SCOPED_TRACE(name);
    log_.Clear();
    call();
    EXPECT_TRUE(log_.Contains(LogLevel::Warning, Guide::kNoGuideLog + name));
  }
  StepFor(3, 0.05);
  EXPECT_FALSE(log_.Contains(LogLevel::Error, ""));
}

TEST_F(GuideTest, ParticleRingPulsesGrowFadeAndGo) {
  // A pulse comes in the first frame after each half second from the last one.
  Ref<Transform> ring = guide_->particleCircle;
  // Switched on directly, because a ring shown by CreateParticleAt hides after one second and this
  // test watches it for about three.
  ring->gameObject().SetActive(true);
  Step();
  ASSERT_EQ(ring->childCount(), 1);
  Ref<Transform> first = ring->GetChild(0);
  EXPECT_EQ(first->gameObject().name(), "GuideRingPulse");
  EXPECT_NEAR(first->localScale().x, 0.2f, 0.05f);
  StepFor(1.1);
  EXPECT_EQ(ring->childCount(), 3) << "at about 0, 0.5 and 1 s";
  // About 2 s into the first pulse's life: full size, and nearly transparent.
  StepFor(0.9);
  EXPECT_NEAR(first->localScale().x, 2, 0.01f) << "grown in 2 s";
  EXPECT_LT(first->gameObject().GetComponent<CanvasGroup>()->alpha(), 0.1f) << "faded out";
  StepFor(1.05);
  EXPECT_FALSE(first) << "gone 3 s after it came";
  // Six lives of 3 s overlap, give or take the frame a pulse waits for its half second.
  EXPECT_GE(ring->childCount(), 5);
  EXPECT_LE(ring->childCount(), 6);
}

}  // namespace
