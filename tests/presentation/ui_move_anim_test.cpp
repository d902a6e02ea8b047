/*
 * Drives the UI motion components on a stepped clock and compares their poses with worked values.
 * One table test builds a canvas object per case, lets the case add its component and samples the
 * pose at rising times; the remaining tests cover stopping, replaying, slowed time, paths, the
 * conveyor and the fading word. Times count from the adding of a component or from its Play, so
 * the order of Run and Step calls is part of the expectations. Path tests share a fixture that
 * counts ends twice, by message and by event.
 */
#include "presentation/ui_move_anim.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "motion_fixture.h"
#include "platform/random.h"
#include "platform/rect_transform.h"
#include "platform/sound.h"
#include "platform/ui_widgets.h"
#include "support/ui_fixture.h"

using namespace engine;
using namespace game;
using namespace presentation_tests;

namespace {

// Counts by-name "Play" calls, as a path's end message target.
class EndProbe : public Behaviour {
 public:
  int plays = 0;
  void Play() { ++plays; }
};
// The path's end message finds its method by name, so Play has to be registered here. The
// constant's value is not used; its initializer does the work before the tests run.
const auto kRegEndProbe =
    Register<EndProbe, Behaviour>("MotionEndProbe").Method("Play", &EndProbe::Play);

// An angle read in (-180, 180].
float Signed(float deg) {
  // A reading of 345 becomes -15 and 300 becomes -60, so swings to either side of zero compare
  // directly.
  return mathf::DeltaAngle(0, deg);
}

class MotionTest : public CanvasMotionTest {
 protected:
  // The object gets no parent, so its world and local positions agree and a test may set one and
  // read the other.
  Ref<GameObject> Plain(const std::string& name, Vec3 pos = {}) {
    Ref<GameObject> go = GameObject::Create(name);
    go->transform().set_position(pos);
    return go;
  }
};

// ---- Poses over time ----

// Rise: world y above the start. Facing: x of the local right axis (1 ahead, -1 mirrored).
enum class Prop { LocalX, LocalY, Rise, Facing, AngleZ, AnchorX, AnchorY };

// startY is the world height before the component was added; Rise alone uses it. The two anchor
// props cast by reference, which throws std::bad_cast on a plain Transform, so they need an object
// that has a RectTransform.
float Read(Transform& t, Prop p, float startY) {
  switch (p) {
    case Prop::LocalX:
      return t.localPosition().x;
    case Prop::LocalY:
      return t.localPosition().y;
    case Prop::Rise:
      return t.position().y - startY;
    case Prop::Facing:
      // A half turn about y sends the right axis to x = -1; a turn still under way gives a value
      // between -1 and 1.
      return (t.localRotation() * Vec3{1, 0, 0}).x;
    case Prop::AngleZ:
      return Signed(t.localEulerAngles().z);
    case Prop::AnchorX:
      return dynamic_cast<RectTransform&>(t).anchoredPosition().x;
    case Prop::AnchorY:
      return dynamic_cast<RectTransform&>(t).anchoredPosition().y;
  }
  // Reached just for a value outside the enum, so that the function returns something on that path
  // too.
  return 0;
}

struct Sample {
  double at;  // seconds after the start
  Prop prop;
  float value;
};

struct PoseCase {
  const char* name;
  Vec3 start;  // local position
  // Runs before the first time step of the case, so the sample times count from this call.
  std::function<void(GameObject&)> add;
  std::vector<Sample> samples;  // in time order
};

TEST_F(MotionTest, PosesAfterGivenTimes) {
  const PoseCase cases[] = {
      {"UIMoveAnim floats up first, then down, then up",
       {0, 100, 0},
       [](GameObject& go) {
         // A leg lasts 4 s. The first covers 25 units, so 2 s gives 100 + 12.5; the next covers
         // 50, from 125 down to 75, and passes 100 at its middle.
         AddTo<UIMoveAnim>(go, [](UIMoveAnim& a) { a.timeMin = a.timeMax = 4; });
       },
       {{2, Prop::LocalY, 112.5f},
        {4, Prop::LocalY, 125},
        {6, Prop::LocalY, 100},
        {8, Prop::LocalY, 75},
        {10, Prop::LocalY, 100},
        {12, Prop::LocalY, 125}}},
      {"UIMoveAnim sways left facing ahead, right turned about y",
       {0, 0, 0},
       [](GameObject& go) {
         // With legs of 1 s, the first goes from 0 to -30 and the second 60 units to 30, so x is 0
         // at 1.5 s. Facing follows the direction of travel: 1 going left, -1 going right.
         AddTo<UIMoveAnim>(go, [](UIMoveAnim& a) {
           a.OffsetY = 0;
           a.OffsetX = 30;
           a.turnChangeAngle = true;
           a.timeMin = a.timeMax = 1;
         });
       },
       {{0.5, Prop::LocalX, -15},
        {0.5, Prop::Facing, 1},
        {1, Prop::LocalX, -30},
        {1.5, Prop::LocalX, 0},
        {1.5, Prop::Facing, -1},
        {2, Prop::LocalX, 30},
        {2.5, Prop::Facing, 1},
        {3, Prop::LocalX, -30}}},
      {"UIMoveAnim starting right runs its mirrored first leg to the left",
       {0, 0, 0},
       [](GameObject& go) {
         // StartLeft = false does not change the first direction: x is still -15 at 0.5 s. What
         // differs is the facing, which is -1 on that leg.
         AddTo<UIMoveAnim>(go, [](UIMoveAnim& a) {
           a.OffsetY = 0;
           a.OffsetX = 30;
           a.StartLeft = false;
           a.turnChangeAngle = true;
           a.timeMin = a.timeMax = 1;
         });
       },
       {{0.5, Prop::LocalX, -15}, {0.5, Prop::Facing, -1}, {2, Prop::LocalX, 30}}},
      {"UIMoveAnim2 shuttles between its anchored points",
       {0, 0, 0},
       [](GameObject& go) {
         // AnchorPos1 is the first goal: 2 s from (0, 0) to (100, 0), then 2 s to (0, 50). At 3 s
         // the object is halfway between the two points, at (50, 25).
         AddTo<UIMoveAnim2>(go, [](UIMoveAnim2& a) {
           a.AnchorPos1 = {100, 0};
           a.AnchorPos2 = {0, 50};
           a.timeMin = a.timeMax = 2;
         });
       },
       {{1, Prop::AnchorX, 50},
        {2, Prop::AnchorX, 100},
        {3, Prop::AnchorX, 50},
        {3, Prop::AnchorY, 25},
        {4, Prop::AnchorY, 50},
        {5, Prop::AnchorX, 50}}},
      {"UIJumpAnim hops one bounce of its power and lands to hop again",
       {0, 10, 0},
       [](GameObject& go) { AddTo<UIJumpAnim>(go); },
       {{0.25, Prop::LocalY, 21.25f},
        {0.5, Prop::LocalY, 25},
        {1, Prop::LocalY, 10},
        {1.25, Prop::LocalY, 21.25f},
        {2, Prop::LocalY, 10}}},
      {"UILoopRotateAnim swings every half second between its angles",
       {0, 0, 0},
       [](GameObject& go) {
         // A swing takes 0.5 s and slows towards its end: half the time covers three quarters of
         // the way, so 0.25 s gives 15 * 0.75 = 11.25. The jump above rises by the same rule, 10 +
         // 15 * 0.75 = 21.25.
         AddTo<UILoopRotateAnim>(go, [](UILoopRotateAnim& a) {
           a.angle1 = {0, 0, 15};
           a.angle2 = {0, 0, -15};
         });
       },
       {{0.25, Prop::AngleZ, 11.25f},
        {0.5, Prop::AngleZ, 15},
        {1, Prop::AngleZ, -15},
        {1.5, Prop::AngleZ, 15}}},
      {"UIRotate spins clockwise at 300 degrees a second, without end",
       {0, 0, 0},
       [](GameObject& go) { AddTo<UIRotate>(go); },
       {{0.5, Prop::AngleZ, -150}, {1, Prop::AngleZ, 60}, {10, Prop::AngleZ, -120}}},
      {"UIFlowWord rises five world units in three seconds",
       {0, 0, 0},
       [](GameObject& go) { AddTo<UIFlowWord>(go); },
       {{1.5, Prop::Rise, 2.5f}, {2.875, Prop::Rise, 4.7916665f}}},
  };
  for (const PoseCase& c : cases) {
    SCOPED_TRACE(c.name);
    Ref<RectTransform> rt = MakeRect("mover", canvas_->transform(), c.start.xy());
    // Read before the component is added, so that Rise measures from an untouched pose.
    const float startY = rt->position().y;
    c.add(rt->gameObject());
    double now = 0;
    for (const Sample& s : c.samples) {
      // The clock runs on through the case, so this steps by the difference. Two samples at one
      // time step by 0 and read the same pose; a sample earlier than the one before it would ask
      // for negative time.
      Run(s.at - now);
      now = s.at;
      EXPECT_NEAR(Read(*rt, s.prop, startY), s.value, 1e-3) << "at " << s.at << " s";
    }
    // The cases share one canvas, so the object goes at once and its endless motion does not run
    // on into the next case.
    DestroyImmediate(rt->gameObject());
  }
}

// ---- Loop and stop rules ----

TEST_F(MotionTest, UIMoveAnimStopFreezesTheNewestAxisAndBackDefPosReturns) {
  Ref<GameObject> go = Plain("cloud", {0, 100, 0});
  auto anim = AddTo<UIMoveAnim>(*go, [](UIMoveAnim& a) { a.timeMin = a.timeMax = 4; });
  // A quarter of the 4 s leg of 25 units: 100 + 6.25.
  Run(1);
  anim->Stop();
  const float y = go->transform().localPosition().y;
  EXPECT_NEAR(y, 106.25f, 1e-3);
  Run(2);
  EXPECT_FLOAT_EQ(go->transform().localPosition().y, y) << "frozen mid-leg";
  anim->BackDefPos();
  EXPECT_EQ(go->transform().localPosition(), Vec3(0, 100, 0));

  // With both axes, the handle holds the horizontal leg (started last): Stop leaves y moving.
  anim->OffsetX = 20;
  // BackDefPos has put the object at its start, so both axes set out from there and are still
  // under way when Stop comes a second later.
  anim->Play();
  Run(1);
  anim->Stop();
  const Vec3 p = go->transform().localPosition();
  Run(1);
  EXPECT_FLOAT_EQ(go->transform().localPosition().x, p.x);
  EXPECT_GT(go->transform().localPosition().y, p.y);
}

TEST_F(MotionTest, UIJumpAnimStopAndOneTimeJumpEndTheLoop) {
  engine().Get<SoundPlayer>();
  Ref<GameObject> go = Plain("frog", {0, 10, 0});
  // The sound name makes a looped jump show up in the play count, which is how the test tells it
  // from a one-time jump.
  auto jump = AddTo<UIJumpAnim>(*go, [](UIJumpAnim& j) { j.jumpSoundName = "跳"; });
  Run(0.5);
  EXPECT_FLOAT_EQ(go->transform().localPosition().y, 25);
  EXPECT_EQ(jump->currentPos, Vec3(0, 10, 0)) << "held on start, before the jump moved it";

  // One jump from the held place; no further jumps follow and no sound.
  jump->PlayOneTime();
  // The loop was at its top, 10 + 15 = 25. The new jump begins from currentPos, so y is back at 10
  // before any time has passed.
  EXPECT_FLOAT_EQ(go->transform().localPosition().y, 10) << "snapped back at once";
  Run(0.5);
  EXPECT_FLOAT_EQ(go->transform().localPosition().y, 25);
  Run(0.5);
  Run(2);
  EXPECT_FLOAT_EQ(go->transform().localPosition().y, 10);
  // Kill returns how many tweens it ended, so it serves as a count. It comes after the pose checks
  // because it would also end a jump still running.
  EXPECT_EQ(tweens::Kill(go->transform(), false), 0) << "nothing runs any more";
  EXPECT_EQ(engine().Get<SoundPlayer>().PlayCount("跳"), 1) << "only the looped jump sounded";

  // Stop leaves the object where the jump left it.
  jump->Play();
  Run(0.5);
  // Half a second is the top of the 1 s jump, so a Stop that finished or undid the jump would
  // leave y at 10 instead of 25.
  jump->Stop();
  Run(2);
  EXPECT_FLOAT_EQ(go->transform().localPosition().y, 25);
  EXPECT_EQ(engine().Get<SoundPlayer>().PlayCount("跳"), 2);
}

TEST_F(MotionTest, ASecondPlayStartsAParallelChainAndStopStopsTheNewest) {
  Ref<GameObject> go = Plain("frog");
  auto jump = AddTo<UIJumpAnim>(*go, [](UIJumpAnim& j) { j.jumpPower = 10; });
  Run(0.25);
  jump->Play();  // completes the running jump, whose completion starts one more
  // Two chains exist by now. Stop reaches the one that Play has just started, while the one born
  // from the completed jump runs on.
  jump->Stop();
  Run(0.25);
  EXPECT_GT(go->transform().localPosition().y, 0) << "the older chain goes on jumping";
  Run(2);
  // The 2 s before this are longer than a jump, so a tween still found here shows that the older
  // chain keeps renewing itself.
  EXPECT_GT(tweens::Kill(go->transform(), false), 0);
}

TEST_F(MotionTest, UILoopRotateAnimStopsResetsAndSwingsOnce) {
  Ref<GameObject> go = Plain("bell");
  go->transform().set_localEulerAngles({0, 0, 5});
  auto swing = AddTo<UILoopRotateAnim>(*go, [](UILoopRotateAnim& a) {
    a.angle1 = {0, 0, 15};
    a.angle2 = {0, 0, -15};
  });
  Run(0.75);
  // The swing from 15 to -15 is 0.25 s old, so the angle is near 15 - 30 * 0.75 = -7.5, and Stop
  // has to keep it there.
  swing->Stop();
  const float z = Signed(go->transform().localEulerAngles().z);
  Run(1);
  EXPECT_FLOAT_EQ(Signed(go->transform().localEulerAngles().z), z);
  // The starting angle of 5 differs from 0 and from both swing ends, so the check tells a true
  // reset from a jump to one of those.
  swing->ResetAngle();
  EXPECT_NEAR(Signed(go->transform().localEulerAngles().z), 5, 1e-4);

  swing->PlayOneTime();
  // One round is two swings of 0.5 s, to angle1 and then to angle2. It rests at angle2 and does
  // not return to the starting angle.
  Run(0.5);
  EXPECT_NEAR(Signed(go->transform().localEulerAngles().z), 15, 1e-3);
  Run(0.5);
  EXPECT_NEAR(Signed(go->transform().localEulerAngles().z), -15, 1e-3);
  Run(2);
  EXPECT_NEAR(Signed(go->transform().localEulerAngles().z), -15, 1e-3) << "then still";
}

TEST_F(MotionTest, HintsKeepRealTimePaceInASlowedScene) {
  // The time-scaled hint sets both durations to its time times the global scale; a line hint
  // gives its slide the inverse of the global scale as its own speed.
  Time::SetTimeScale(0.001);
  Ref<GameObject> line = Plain("line");
  // Half a scaled second at a speed of 1 / 0.001 = 1000 takes half a real second.
  tweens::LocalMoveXTo(line->transform(), 10, 0.5)
      .SetEase(Ease::Linear)
      .SetSpeed(1 / Time::timeScale());
  Ref<GameObject> hand = Plain("hand");
  // At this scale 0.001 scaled seconds are one real second, so the top of 15 comes after 0.5 s of
  // stepping.
  AddTo<UIJumpAnim>(*hand, [](UIJumpAnim& j) { j.durationMin = j.durationMax = 0.001f; });
  Ref<GameObject> arrow = Plain("arrow");
  AddTo<UILoopRotateAnim>(*arrow, [](UILoopRotateAnim& a) {
    a.angle1 = {0, 0, 15};
    a.angle2 = {0, 0, -15};
    // Half the jump's time: a swing lasts 0.5 real seconds, so angle1 is reached at 0.5 s and
    // angle2 at 1 s.
    a.durationMin = a.durationMax = 0.0005f;
  });
  StepFor(0.5, 1.0 / 64);
  EXPECT_NEAR(line->transform().localPosition().x, 10, 1e-3);
  EXPECT_NEAR(hand->transform().localPosition().y, 15, 1e-2);
  EXPECT_NEAR(Signed(arrow->transform().localEulerAngles().z), 15, 1e-2);
  StepFor(0.25, 1.0 / 64);
  // A quarter second past the top, the jump has lost a quarter of its height: 15 * 0.75 = 11.25.
  EXPECT_NEAR(hand->transform().localPosition().y, 11.25f, 5e-2);
  StepFor(0.25, 1.0 / 64);
  EXPECT_NEAR(Signed(arrow->transform().localEulerAngles().z), -15, 1e-2);
}

TEST_F(MotionTest, UIRotateRestartsFasterFromTheCurrentAngleAndStops) {
  Ref<GameObject> go = Plain("wheel");
  auto spin = AddTo<UIRotate>(*go);
  Run(1);
  EXPECT_NEAR(Signed(go->transform().localEulerAngles().z), 60, 1e-3);
  // The argument 60 gives 600 degrees a second, so half a second turns 300 clockwise from the
  // current 60: 60 - 300 = -240, which reads as 120. A restart from zero would read 60.
  spin->SetSpeedAndRestart(60);
  Run(0.5);
  EXPECT_NEAR(Signed(go->transform().localEulerAngles().z), 120, 1e-3) << "600 degrees a second";
  spin->Stop();
  Run(1);
  EXPECT_NEAR(Signed(go->transform().localEulerAngles().z), 120, 1e-3);
}

TEST_F(MotionTest, UIPunchRotationAnimRepeatsUntilStopped) {
  // The pauses vary at random, so a fixed seed gives every run the same ones.
  random::Seed(3);
  Ref<GameObject> go = Plain("sign");
  auto punch = AddTo<UIPunchRotationAnim>(*go);
  // Steps through the given time and returns the largest turn to either side seen on the way. It
  // moves the clock, so the order of the calls below decides which part of the cycle each one
  // watches.
  auto maxTurnOver = [&](double seconds) {
    float most = 0;
    for (double t = 0; t < seconds; t += kDt) {
      Step(kDt);
      most = std::max(most, std::fabs(Signed(go->transform().localEulerAngles().z)));
    }
    return most;
  };
  EXPECT_GT(maxTurnOver(1.5), 10) << "a punch at once";
  // The windows join up: the first punch within 1.5 s, stillness until 4.375 s, and the second
  // punch before 8 s.
  EXPECT_LT(maxTurnOver(2.875), 1e-3) << "a pause of at least 3 s";
  EXPECT_GT(maxTurnOver(3.625), 10) << "then the next punch, at most 5 s later";

  // Stop completes the punch (back at rest) and no punch follows.
  for (int i = 0; i < 100 && std::fabs(Signed(go->transform().localEulerAngles().z)) < 1; ++i)
    Step(kDt);
  // The search above gives up after 100 steps. With no punch under way, the check that Stop brings
  // the sign back to rest would prove nothing.
  ASSERT_GE(std::fabs(Signed(go->transform().localEulerAngles().z)), 1);
  punch->Stop();
  EXPECT_NEAR(Signed(go->transform().localEulerAngles().z), 0, 1e-3);
  // 20 s is far more than the longest pause of 5 s, so a punch still pending would show up here.
  EXPECT_LT(maxTurnOver(20), 1e-3);
  EXPECT_EQ(tweens::Kill(go->transform(), false), 0);

  punch->Punch(0);
  EXPECT_GT(maxTurnOver(1.5), 10) << "a later Punch starts the cycle again";
}

TEST_F(MotionTest, UIJumpAnim2SwitchesItsPicturesDuringTheJump) {
  Ref<GameObject> go = Plain("bunny");
  Ref<GameObject> air = GameObject::Create("air", &go->transform());
  Ref<GameObject> ground = GameObject::Create("ground", &go->transform());
  // With isLoop off, a single jump with one change to the air picture and one back to the ground
  // covers the checks.
  AddTo<UIJumpAnim2>(*go, [&](UIJumpAnim2& j) {
    j.displayOnAir = air;
    j.displayOnGround = ground;
    j.isLoop = false;
  });
  Step(kDt / 2);
  EXPECT_FALSE(air->activeSelf());
  EXPECT_TRUE(ground->activeSelf());
  StepFor(0.25, kDt / 2);
  EXPECT_TRUE(air->activeSelf()) << "airborne from an eighth of the jump";
  EXPECT_FALSE(ground->activeSelf());
  StepFor(0.5, kDt / 2);
  EXPECT_FALSE(air->activeSelf()) << "grounded from five eighths";
  EXPECT_TRUE(ground->activeSelf());
}

// A jump whose pictures are gone before its switches come (a scene left during a load's fade)
// switches nothing and logs nothing.
TEST_F(MotionTest, UIJumpAnim2OutlivedByItsPicturesSwitchesNothing) {
  Ref<GameObject> go = Plain("bunny");
  Ref<GameObject> air = GameObject::Create("air", &go->transform());
  Ref<GameObject> ground = GameObject::Create("ground", &go->transform());
  AddTo<UIJumpAnim2>(*go, [&](UIJumpAnim2& j) {
    j.displayOnAir = air;
    j.displayOnGround = ground;
    j.isLoop = false;
  });
  Step(kDt / 2);
  // Both pictures are children of go, so they are destroyed with it while their switches are still
  // due. The second of stepping that follows carries the clock past those times.
  Destroy(*go);
  StepFor(1, kDt / 2);
  EXPECT_FALSE(log_.Contains(LogLevel::Error, "MyDelayCall"));
}

// ---- Paths ----

class PathTest : public MotionTest {
 protected:
  // Points at the given world positions; the traveller is the path's own object.
  Ref<UIMovePath> MakePath(const std::vector<Vec3>& points, std::vector<float> times,
                           const std::function<void(UIMovePath&)>& configure = {},
                           Vec3 start = {0, -50, 0}) {
    // A second MakePath in one test replaces traveller_, so Pos() then follows the newer path,
    // while receiver_ and ends_ go on counting for both.
    traveller_ = Plain("traveller", start);
    std::vector<Ref<Transform>> pts;
    for (std::size_t i = 0; i < points.size(); ++i)
      pts.emplace_back(&Plain("p" + std::to_string(i), points[i])->transform());
    // The shared settings come first and configure last, so a test can override any of them.
    return AddTo<UIMovePath>(*traveller_, [&](UIMovePath& p) {
      p.posArray = pts;
      p.timeArray = times;
      // The message name stays at its default, and the tests count on that being Play, the one
      // method EndProbe registers.
      p.finMsg.TargetGO = &receiver_->gameObject();
      p.finEvent.AddListener([this] { ++ends_; });
      if (configure) configure(p);
    });
  }
  Vec3 Pos() const { return traveller_->transform().position(); }
  void Fine(double seconds) { StepFor(seconds, 1.0 / 64); }

  Ref<GameObject> traveller_;
  Ref<EndProbe> receiver_ = Plain("receiver")->AddComponent<EndProbe>();
  int ends_ = 0;
};

TEST_F(PathTest, EvenSpeedSpreadsTheTotalTimeByLegLength) {
  auto path = MakePath({{0, 0, 0}, {100, 0, 0}, {400, 0, 0}}, {1, 1, 2});
  // The total of 1 + 1 + 2 = 4 s is shared out by length. The leg to point 0 is a jump and counts
  // as 0, so the legs of 100 and 300 units get 4 * 100 / 400 = 1 s and 3 s.
  EXPECT_EQ(path->timeArray, (std::vector<float>{0, 1, 3}));
  EXPECT_FLOAT_EQ(path->TotalTime(), 4);
  EXPECT_EQ(path->GetFirstPos(), Vec3(0, 0, 0));
  path->Move();
  // The zero-length first leg ends at the first update, so each arrival is one frame later.
  Fine(1.0 / 64);
  EXPECT_EQ(Pos(), Vec3(0, 0, 0)) << "jumps to point 0";
  Fine(1);
  EXPECT_NEAR(Pos().x, 100, 1e-3);
  // Half of the 3 s leg from 100 to 400: 100 + 150 = 250.
  Fine(1.5);
  EXPECT_NEAR(Pos().x, 250, 1e-2);
  EXPECT_EQ(ends_, 0);
  Fine(1.5);
  EXPECT_NEAR(Pos().x, 400, 1e-3);
  EXPECT_EQ(ends_, 1);
  EXPECT_EQ(receiver_->plays, 1) << "the end message goes out before the event";
}

TEST_F(PathTest, CoincidingPointsShareTheTimeEvenly) {
  auto path = MakePath({{50, 0, 0}, {50, 0, 0}, {50, 0, 0}}, {3, 3, 3});
  // With no length at all there is nothing to share by, and a division by a total of 0 must not
  // reach the times. Each point gets 9 / 3 = 3 s.
  EXPECT_EQ(path->timeArray, (std::vector<float>{3, 3, 3}));
  // The object starts on the points, so even with isMoveToStartPos its first leg has no length.
  auto fromHere = MakePath({{50, 0, 0}, {50, 0, 0}}, {2, 2},
                           [](UIMovePath& p) { p.isMoveToStartPos = true; }, {50, 0, 0});
  fromHere->Move();
  EXPECT_EQ(fromHere->timeArray, (std::vector<float>{2, 2}));
  path->Move();
  // Both paths report to one receiver: the short one ends at about 2 + 2 = 4 s, the long one at
  // about 9 s. The checks fall at 3.5, 4.5, 8.5 and 9.5 s, to either side of the two ends.
  Fine(3.5);
  EXPECT_EQ(receiver_->plays, 0);
  Fine(1);
  EXPECT_EQ(receiver_->plays, 1) << "the short path ended after its total time";
  Fine(4);
  EXPECT_EQ(receiver_->plays, 1);
  Fine(1);
  EXPECT_EQ(receiver_->plays, 2);
  EXPECT_EQ(Pos(), Vec3(50, 0, 0));
}

TEST_F(PathTest, RoundsEndOnceAndEndlessPathsNeverEnd) {
  auto path = MakePath({{0, 0, 0}, {100, 0, 0}}, {1, 1}, [](UIMovePath& p) {
    p.UniformSpeed = false;
    // One repeat after the first round, so two rounds of 1 + 1 s end at 4 s.
    p.loopRound = 1;
  });
  path->Move();
  Fine(3.9);
  EXPECT_EQ(ends_, 0);
  EXPECT_NEAR(Pos().x, 90, 1.0) << "second round, last leg";
  Fine(0.2);
  EXPECT_EQ(ends_, 1);
  EXPECT_EQ(receiver_->plays, 1);
  Fine(5);
  EXPECT_EQ(ends_, 1);

  // The argument takes the place of the loopRound set above, and -1 repeats without end; 30 s
  // would hold 15 rounds.
  path->Move(-1);
  Fine(30);
  EXPECT_EQ(ends_, 1) << "never ends";
  path->Stop();
  const Vec3 p = Pos();
  Fine(1);
  EXPECT_EQ(Pos(), p) << "stopped where it was, without an end";
  EXPECT_EQ(ends_, 1);
}

TEST_F(PathTest, LookAtTurnsOnDirectionChangesAndBackAtTheEnd) {
  // The legs end at 0.5, 1.5, 2.5 and 3.5 s and lead to the start, right, left and up. The checks
  // at 1.25, 1.75, 2.75 and 3.75 s come at least 0.25 s after the last change of leg, longer than
  // the 0.2 s turn.
  auto path = MakePath({{0, 0, 0}, {100, 0, 0}, {0, 0, 0}, {0, 100, 0}}, {0.5f, 1, 1, 1},
                       [](UIMovePath& p) {
                         p.UniformSpeed = false;
                         p.changeLookAt = true;
                       },
                       {0, 0, 0});
  auto facing = [&] { return (traveller_->transform().localRotation() * Vec3{1, 0, 0}).x; };
  path->Move();
  Fine(1.25);
  EXPECT_NEAR(facing(), 1, 1e-4) << "rightward legs turn nothing";
  Fine(0.5);
  EXPECT_NEAR(facing(), -1, 1e-4) << "the leftward leg turned it in 0.2 s";
  EXPECT_FALSE(path->isLookAtRight);
  Fine(1);
  EXPECT_NEAR(facing(), 1, 1e-4) << "a straight vertical leg counts as rightward";
  EXPECT_TRUE(path->isLookAtRight);
  Fine(1);
  EXPECT_EQ(ends_, 1);
}

TEST_F(PathTest, ChangingParentKeepsTheWorldPoseAndEndsOnThePoint) {
  auto path = MakePath({{100, 20, 0}}, {1}, [](UIMovePath& p) {
    p.UniformSpeed = false;
    p.changeTranParent = true;
  });
  Transform& point = *path->posArray[0];
  // A scaled and turned parent makes local and world values differ, so a pose carried over without
  // conversion would miss the checks below.
  point.set_localScale({2, 2, 2});
  point.set_localEulerAngles({0, 0, 90});
  path->Move();
  // Move has already changed the parent, but no time has passed, so the world pose must still be
  // the starting one.
  EXPECT_EQ(traveller_->transform().parent(), &point);
  EXPECT_NEAR(Pos().x, 0, 1e-3);
  EXPECT_NEAR(Pos().y, -50, 1e-3);
  EXPECT_NEAR(Signed(traveller_->transform().eulerAngles().z), 0, 1e-3);
  Fine(1.1);
  EXPECT_NEAR(Pos().x, 100, 1e-3);
  EXPECT_NEAR(Pos().y, 20, 1e-3);
}

TEST_F(PathTest, AutoLoopRestartsAtEveryEnd) {
  auto path = MakePath({{0, 0, 0}, {100, 0, 0}}, {0.5f, 0.5f},
                       [](UIMovePath& p) { p.UniformSpeed = false; });
  // The test does not call Move: the added component starts the path itself and takes over its end
  // message.
  traveller_->AddComponent<UIMovePathAutoLoop>();
  Fine(1.1);
  EXPECT_EQ(ends_, 1);
  Fine(1);
  EXPECT_EQ(ends_, 2);
  EXPECT_EQ(receiver_->plays, 0) << "the end message now restarts the path";
  EXPECT_EQ(path->finMsg.MessageName, "Restart");
  // At 2.1 s, a path that had ended without starting again would stand at 100.
  EXPECT_LT(Pos().x, 100);
}

TEST_F(PathTest, AnEmptyPathIsRefused) {
  // An endless loop without points would have no leg to spend time on, so this is the setting in
  // which the refusal matters most.
  auto path = MakePath({}, {}, [](UIMovePath& p) { p.loopRound = -1; });
  path->Move();
  EXPECT_TRUE(log_.Contains("UIMovePath: no path points on traveller"));
  EXPECT_EQ(ends_, 0);
}

// ---- Conveyor belt ----

TEST_F(MotionTest, UIBGLoopMoveBackCreatesSixBasesThenRecyclesTheOldest) {
  Ref<RectTransform> belt = MakeRect("belt", canvas_->transform());
  Ref<RectTransform> slot = MakeRect("slot", *belt);
  Ref<RectTransform> first = MakeRect("base0", *slot, {-1370, 0});
  Ref<RectTransform> second = MakeRect("base1", *slot, {-2740, 0});
  // Kept outside slot, so it does not count among the slot's children.
  Ref<RectTransform> prefab = MakeRect("base", canvas_->transform());
  auto conveyor =
      AddTo<UIBGLoopMoveBack>(*GameObject::Create("conveyor"), [&](UIBGLoopMoveBack& c) {
        c.chuanSongDaiSlot = belt.get();
        c.chuanSongDaiDiZuoSlot = slot.get();
        c.chuanSongDaiDiZuoItemPrefab = prefab.get();
        c.speed = 1370;  // one step a second
      });
  Step(kDt);
  // The two bases placed by hand are counted, so the next one is the third and goes to 3 * -1370 =
  // -4110.
  EXPECT_EQ(conveyor->diZuoItemCount, 2);
  conveyor->Play();
  Run(3);
  std::vector<float> xs;
  for (std::size_t i = 2; i < conveyor->chuanSongDaiDiZuoList.size(); ++i)
    xs.push_back(
        dynamic_cast<RectTransform&>(*conveyor->chuanSongDaiDiZuoList[i]).anchoredPosition().x);
  // Whole multiples of 1370 of this size are exact in float, so the positions compare without a
  // tolerance.
  EXPECT_EQ(xs, (std::vector<float>{-4110, -5480, -6850, -8220}));
  EXPECT_FLOAT_EQ(belt->anchoredPosition().x, 3 * 1370);
  Run(1);
  EXPECT_EQ(slot->childCount(), 6) << "the seventh position recycles a base";
  // base1 is reused before base0: it takes the seventh place, 7 * 1370 = 9590, and becomes the
  // first sibling. A second later base0 takes the eighth, 8 * 1370 = 10960.
  EXPECT_FLOAT_EQ(second->anchoredPosition().x, -9590);
  EXPECT_EQ(second->GetSiblingIndex(), 0);
  Run(1);
  EXPECT_FLOAT_EQ(first->anchoredPosition().x, -10960);
  EXPECT_FLOAT_EQ(belt->anchoredPosition().x, 5 * 1370);
}

TEST_F(MotionTest, UIFlowWordIsFadedAndGoneAfterThreeSeconds) {
  Ref<RectTransform> word = MakeRect("word", canvas_->transform());
  AddTo<UIFlowWord>(word->gameObject());
  Step(kDt);  // plays on start
  Run(2.875);
  Ref<CanvasGroup> group = word->gameObject().GetComponent<CanvasGroup>();
  ASSERT_TRUE(group);
  // The fade slows towards its end, so after three quarters of its time the alpha left is 0.25 *
  // 0.25 = 0.0625 and not 0.25.
  EXPECT_NEAR(group->alpha(), 0.0625f, 1e-4) << "three quarters into the fade of the last 0.5 s";
  Step(kDt);
  // The Ref itself turns false once its object is destroyed, so nothing is read through it here.
  EXPECT_FALSE(word) << "faded out and destroyed 3 s after playing";
}

}  // namespace
