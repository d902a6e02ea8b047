/*
 * Drives tweens and sequences of tweens through simulated frames and checks what they leave
 * behind: transform values, values handed to setters, callback order and the state their handles
 * report. A typical test starts a tween on the fixture's object, advances time with Step,
 * StepFrames or StepFor, and compares the result with a value worked out by hand. Callbacks append
 * names to a shared trace, so both their order and their count can be compared at once. Linear
 * easing is set wherever a value is read part-way, which keeps the expected numbers simple. The
 * last two tests instead run two equivalent tweens side by side and demand bit-identical results.
 */
#include "platform/tween.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/engine_fixture.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

// Copies both vectors into locals, so an argument with side effects runs once, and the do/while
// makes the macro a single statement. Expected values at the call sites are written Vec3(1, 2, 3)
// and not {1, 2, 3}: the preprocessor splits arguments at commas inside braces but not at those
// inside parentheses.
#define EXPECT_VEC_NEAR(a, b, tol)  \
  do {                              \
    Vec3 va_ = (a), vb_ = (b);      \
    EXPECT_NEAR(va_.x, vb_.x, tol); \
    EXPECT_NEAR(va_.y, vb_.y, tol); \
    EXPECT_NEAR(va_.z, vb_.z, tol); \
  } while (0)

// Signed angle in (-180, 180] for comparing Euler readings.
float Signed(float deg) {
  // A reading of 350 becomes -10, so a rotation that settles a hair below zero compares as near 0
  // and not as near 360.
  return mathf::DeltaAngle(0, deg);
}

// Records the tweened value as Update and LateUpdate see it.
class Probe : public Behaviour {
 public:
  // One entry is added per frame to each list, so index i in both belongs to the same frame and
  // the two can be compared pairwise.
  std::vector<float> inUpdate, inLateUpdate;

 protected:
  void Update() override { inUpdate.push_back(transform().localPosition().x); }
  void LateUpdate() override { inLateUpdate.push_back(transform().localPosition().x); }
};

// A component with plain values for getter/setter tweens.
class Holder : public Behaviour {
 public:
  // Tests reach these fields through a raw Holder pointer captured by the getter and setter, and
  // pass the same pointer as the tween's target, which ties the tween's life to the component's.
  float value = 0;
  Vec2 point;
  Color color{1, 1, 1, 1};
  Quat turn;
};

// These constants are initialised before the tests run, so both component types are registered by
// the time a test calls AddComponent. The second template argument names the base class.
const auto kRegProbe = Register<Probe, Behaviour>("TweenProbe");
const auto kRegHolder = Register<Holder, Behaviour>("TweenHolder");

// GoogleTest builds a new fixture for every test, so the object and the trace start fresh each
// time. The object is a member initialiser and is therefore created after the EngineTest base has
// been constructed.
class Tweens : public EngineTest {
 protected:
  Ref<GameObject> go = GameObject::Create("thing");
  Transform& tr() { return go->transform(); }
  std::vector<std::string> trace;
  // Returns a callback that owns its copy of the name but reaches the trace through the fixture
  // pointer, so it may only run while the fixture is alive.
  std::function<void()> Note(std::string s) {
    return [this, s] { trace.push_back(s); };
  }
  // Counts trace entries equal to the given name. The number tween of the same name has to be
  // written tweens::Count inside tests, because the unqualified name finds this method first.
  int Count(const std::string& s) const {
    return static_cast<int>(std::count(trace.begin(), trace.end(), s));
  }
  // Asks the engine's tween system and not a handle, so a test can tell that a tween is really
  // gone, or that exactly one is left, without holding a handle to it.
  std::size_t Active() { return engine().Get<TweenSystem>().activeCount(); }
};

// Pins down where in a frame the tweens advance. At 10 units per second and 0.25 s per frame,
// Update reads 0 then 2.5, while LateUpdate reads 2.5 then 5.
TEST_F(Tweens, AdvanceInTheTimersStepOfEachFrame) {
  auto probe = go->AddComponent<Probe>();
  tweens::LocalMoveXTo(tr(), 10, 1).SetEase(Ease::Linear);
  Step(0.25);
  Step(0.25);
  // An ASSERT and not an EXPECT, because the lines below index the list and would read past its
  // end if a frame were missing.
  ASSERT_EQ(probe->inUpdate.size(), 2u);
  // Update runs before the tweens of its frame, LateUpdate after them.
  EXPECT_FLOAT_EQ(probe->inUpdate[0], 0);
  EXPECT_FLOAT_EQ(probe->inLateUpdate[0], 2.5f);
  EXPECT_FLOAT_EQ(probe->inUpdate[1], 2.5f);
  EXPECT_FLOAT_EQ(probe->inLateUpdate[1], 5);
}

// No ease is set here, so the half-way value reveals the default: OutQuad(0.5) is 1 - 0.5 * 0.5 =
// 0.75, which gives 7.5 where a linear move would give 5.
TEST_F(Tweens, DefaultEaseIsOutQuadAndCompletionFiresOnce) {
  Tween t = tweens::LocalMoveXTo(tr(), 10, 1).OnComplete(Note("done"));
  StepFrames(2, 0.25);
  EXPECT_NEAR(tr().localPosition().x, 7.5f, 1e-4);  // 10 * OutQuad(0.5)
  EXPECT_TRUE(t.IsPlaying());
  // The tween ends on the second of these four frames. The two left over would expose a completion
  // callback that fires again, or a tween that lingers in the system.
  StepFrames(4, 0.25);
  EXPECT_FLOAT_EQ(tr().localPosition().x, 10);
  EXPECT_EQ(trace, std::vector<std::string>{"done"});
  EXPECT_FALSE(t.IsActive()) << "auto-killed after completion";
  EXPECT_EQ(Active(), 0u);
}

// One row of the starter table: start launches a one-second tween on a prepared object, and check
// inspects that object after the tween has completed.
struct StarterCase {
  const char* name;
  std::function<Tween(Transform&)> start;
  std::function<void(Transform&)> check;
};

// Runs the same life cycle for every row: still playing at 0.75 s, completed by 1.25 s, then a
// check of the end state. A new starter function can be covered by adding a row whose tween lasts
// one second.
TEST_F(Tweens, EachStarterReachesItsEnd) {
  // Objects sit at local (1, 2, 3) under a parent at (100, 0, 0).
  const Vec3 rest{1, 2, 3};
  const StarterCase cases[] = {
      {"MoveTo",
       [](Transform& t) {
         // The target is a world position. With the parent at x = 100, world x 5 means local x 5 -
         // 100 = -95, so the check reads both spaces to catch a mix-up between them.
         return tweens::MoveTo(t, {5, 6, 7}, 1);
       },
       [](Transform& t) {
         EXPECT_VEC_NEAR(t.position(), Vec3(5, 6, 7), 1e-3);
         EXPECT_VEC_NEAR(t.localPosition(), Vec3(-95, 6, 7), 1e-3);
       }},
      {"MoveXTo", [](Transform& t) { return tweens::MoveXTo(t, 50, 1); },
       [](Transform& t) { EXPECT_VEC_NEAR(t.position(), Vec3(50, 2, 3), 1e-3); }},
      {"MoveYTo", [](Transform& t) { return tweens::MoveYTo(t, 50, 1); },
       [](Transform& t) { EXPECT_VEC_NEAR(t.position(), Vec3(101, 50, 3), 1e-3); }},
      {"MoveZTo", [](Transform& t) { return tweens::MoveZTo(t, 50, 1); },
       [](Transform& t) { EXPECT_VEC_NEAR(t.position(), Vec3(101, 2, 50), 1e-3); }},
      {"LocalMoveTo",
       [](Transform& t) {
         // The same numbers as the world move above, but here they must turn up in localPosition
         // unchanged by the parent's offset.
         return tweens::LocalMoveTo(t, {5, 6, 7}, 1);
       },
       [](Transform& t) { EXPECT_VEC_NEAR(t.localPosition(), Vec3(5, 6, 7), 1e-4); }},
      {"LocalMoveXTo", [](Transform& t) { return tweens::LocalMoveXTo(t, 9, 1); },
       [](Transform& t) { EXPECT_VEC_NEAR(t.localPosition(), Vec3(9, 2, 3), 1e-4); }},
      {"LocalMoveYTo", [](Transform& t) { return tweens::LocalMoveYTo(t, 9, 1); },
       [](Transform& t) { EXPECT_VEC_NEAR(t.localPosition(), Vec3(1, 9, 3), 1e-4); }},
      {"LocalMoveZTo", [](Transform& t) { return tweens::LocalMoveZTo(t, 9, 1); },
       [](Transform& t) { EXPECT_VEC_NEAR(t.localPosition(), Vec3(1, 2, 9), 1e-4); }},
      {"RotateTo euler",
       [](Transform& t) {
         return tweens::RotateTo(t, {0, 0, 90}, 1);
       },
       [](Transform& t) { EXPECT_NEAR(t.eulerAngles().z, 90, 1e-2); }},
      {"LocalRotateTo",
       [](Transform& t) {
         return tweens::LocalRotateTo(t, {0, 60, 0}, 1);
       },
       [](Transform& t) { EXPECT_NEAR(t.localEulerAngles().y, 60, 1e-2); }},
      {"TurnTo", [](Transform& t) { return tweens::TurnTo(t, Quat::Euler(30, 0, 0), 1); },
       [](Transform& t) { EXPECT_NEAR(t.eulerAngles().x, 30, 1e-2); }},
      {"ScaleTo",
       [](Transform& t) {
         return tweens::ScaleTo(t, {2, 3, 4}, 1);
       },
       [](Transform& t) { EXPECT_VEC_NEAR(t.localScale(), Vec3(2, 3, 4), 1e-4); }},
      {"ScaleTo uniform", [](Transform& t) { return tweens::ScaleTo(t, 0.5f, 1); },
       [](Transform& t) { EXPECT_VEC_NEAR(t.localScale(), Vec3(0.5f, 0.5f, 0.5f), 1e-4); }},
      {"ScaleXTo", [](Transform& t) { return tweens::ScaleXTo(t, 3, 1); },
       [](Transform& t) { EXPECT_VEC_NEAR(t.localScale(), Vec3(3, 1, 1), 1e-4); }},
      {"ScaleYTo", [](Transform& t) { return tweens::ScaleYTo(t, 3, 1); },
       [](Transform& t) { EXPECT_VEC_NEAR(t.localScale(), Vec3(1, 3, 1), 1e-4); }},
      {"ScaleZTo", [](Transform& t) { return tweens::ScaleZTo(t, 3, 1); },
       [](Transform& t) { EXPECT_VEC_NEAR(t.localScale(), Vec3(1, 1, 3), 1e-4); }},
      {"PunchPosition",
       [](Transform& t) {
         // A punch takes an offset to swing by, not a destination, so the object must be back at
         // its resting position when the tween ends. The rotation and scale punches follow the
         // same rule.
         return tweens::PunchPosition(t, {0, 5, 0}, 1);
       },
       [&](Transform& t) { EXPECT_VEC_NEAR(t.localPosition(), rest, 1e-4); }},
      {"PunchRotation",
       [](Transform& t) {
         return tweens::PunchRotation(t, {0, 0, 50}, 1);
       },
       [](Transform& t) { EXPECT_NEAR(Signed(t.localEulerAngles().z), 0, 1e-2); }},
      {"PunchScale",
       [](Transform& t) {
         return tweens::PunchScale(t, {1, 1, 1}, 1);
       },
       [](Transform& t) { EXPECT_VEC_NEAR(t.localScale(), Vec3(1, 1, 1), 1e-4); }},
      {"ShakePosition",
       [](Transform& t) {
         // Shakes take the duration before the strength, the reverse of the punches. Like them
         // they must end exactly where they began, whatever path they took in between.
         return tweens::ShakePosition(t, 1, {3, 3, 0});
       },
       [&](Transform& t) { EXPECT_VEC_NEAR(t.localPosition(), rest, 1e-4); }},
      {"ShakeRotation",
       [](Transform& t) {
         return tweens::ShakeRotation(t, 1, {0, 0, 20});
       },
       [](Transform& t) { EXPECT_NEAR(Signed(t.localEulerAngles().z), 0, 1e-2); }},
      {"ShakeScale",
       [](Transform& t) {
         return tweens::ShakeScale(t, 1, {0.5f, 0.5f, 0});
       },
       [](Transform& t) { EXPECT_VEC_NEAR(t.localScale(), Vec3(1, 1, 1), 1e-4); }},
      {"JumpTo",
       [](Transform& t) {
         // The arguments after the destination are the height of a hop, the number of hops and the
         // duration: two hops of height 4 within one second. The height must leave no trace in the
         // final position.
         return tweens::JumpTo(t, {110, 0, 0}, 4, 2, 1);
       },
       [](Transform& t) { EXPECT_VEC_NEAR(t.position(), Vec3(110, 0, 0), 1e-3); }},
      {"LocalJumpTo",
       [](Transform& t) {
         // The destination is the object's own resting place, so this is a single hop on the spot.
         return tweens::LocalJumpTo(t, {1, 2, 3}, 4, 1, 1);
       },
       [&](Transform& t) { EXPECT_VEC_NEAR(t.localPosition(), rest, 1e-4); }},
      {"PathTo linear",
       [](Transform& t) {
         // The path begins at the object's current world position, (101, 2, 3), which is not
         // listed among the waypoints. It first rises to y = 12 and then moves 10 units along x.
         return tweens::PathTo(t, {{101, 12, 3}, {111, 12, 3}}, 1);
       },
       [](Transform& t) { EXPECT_VEC_NEAR(t.position(), Vec3(111, 12, 3), 1e-3); }},
      {"PathTo curved",
       [](Transform& t) {
         // The curved form gets the same waypoints, because the shape of the path must not change
         // the point at which it ends.
         return tweens::PathTo(t, {{101, 12, 3}, {111, 12, 3}}, 1, PathType::CatmullRom);
       },
       [](Transform& t) { EXPECT_VEC_NEAR(t.position(), Vec3(111, 12, 3), 1e-3); }},
      {"LocalPathTo",
       [](Transform& t) {
         // A single waypoint is enough for a path, since the current position supplies the other
         // end of the leg.
         return tweens::LocalPathTo(t, {{0, 0, 0}}, 1);
       },
       [](Transform& t) { EXPECT_VEC_NEAR(t.localPosition(), Vec3(0, 0, 0), 1e-4); }},
  };
  Ref<GameObject> parent = GameObject::Create("parent");
  parent->transform().set_localPosition({100, 0, 0});
  for (const StarterCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The object is created under the parent and then given a local position, which puts it at
    // (101, 2, 3) in the world. The world-space checks rely on these numbers for the axes a tween
    // leaves alone.
    Ref<GameObject> obj = GameObject::Create(c.name, &parent->transform());
    obj->transform().set_localPosition(rest);
    bool completed = false;
    // The callback refers to a local of this iteration. The tween completes within the five frames
    // below, before that local goes out of scope.
    Tween t = c.start(obj->transform()).OnComplete([&] { completed = true; });
    // Three frames reach 0.75 s, short of the end. Two more reach 1.25 s, so the check also covers
    // a frame spent past the end.
    StepFrames(3, 0.25);
    EXPECT_TRUE(t.IsPlaying());
    StepFrames(2, 0.25);
    EXPECT_TRUE(completed);
    c.check(obj->transform());
    DestroyImmediate(*obj);
  }
}

// End positions alone would not reveal a wrong arc or an uneven speed, so this test samples
// positions part-way.
TEST_F(Tweens, MotionOnTheWayHasTheRightShape) {
  // A jump rises `power` above the line at the middle of each hop.
  tweens::LocalJumpTo(tr(), {10, 0, 0}, 4, 2, 1).SetEase(Ease::Linear);
  // Two hops in one second last 0.5 s each. At 0.25 s the first hop is at its middle, so y is the
  // full 4. At 0.5 s the object touches down between the hops, so y is 0 while x is half-way.
  StepFrames(1, 0.25);
  EXPECT_VEC_NEAR(tr().localPosition(), Vec3(2.5f, 4, 0), 1e-4);
  StepFrames(1, 0.25);
  EXPECT_VEC_NEAR(tr().localPosition(), Vec3(5, 0, 0), 1e-4);

  // A path keeps an even speed over legs of different lengths: 30 units in all, so a third of
  // the time reaches the end of the 10-unit leg.
  Ref<GameObject> walker = GameObject::Create("walker");
  // 30 units in 3 s is 10 units per second. After 1 s the walker stands at the corner (10, 0, 0),
  // and after 2 s it has covered 20 units, 10 of them up the second leg. Giving each leg an equal
  // share of the time would put it at (10, 0, 0) only after 1.5 s.
  tweens::LocalPathTo(walker->transform(), {{10, 0, 0}, {10, 20, 0}}, 3).SetEase(Ease::Linear);
  StepFrames(4, 0.25);
  EXPECT_VEC_NEAR(walker->transform().localPosition(), Vec3(10, 0, 0), 1e-3);
  StepFrames(4, 0.25);
  EXPECT_VEC_NEAR(walker->transform().localPosition(), Vec3(10, 10, 0), 1e-3);
}

TEST_F(Tweens, PunchSwingsOutAndBackPastRest) {
  // The game's rotation punch: (0, 0, 50) over 1.5 s, vibrato 4, elasticity 5 (taken as 1).
  tweens::PunchRotation(tr(), {0, 0, 50}, 1.5, 4, 5).SetEase(Ease::Linear);
  float highest = 0, lowest = 0;
  // 90 frames of 1/60 s cover the 1.5 s of the punch exactly, so the reading after the loop is the
  // final one.
  for (int i = 0; i < 90; ++i) {
    Step(1.0 / 60);
    // Without Signed the return swing to -37.5 would read as 322.5, which would spoil the maximum
    // and never show up as a minimum.
    float z = Signed(tr().localEulerAngles().z);
    highest = std::max(highest, z);
    lowest = std::min(lowest, z);
  }
  // The extremes are sampled once per frame and can fall slightly to the side of the true peak,
  // hence the tolerance of half a degree.
  EXPECT_NEAR(highest, 50, 0.5);
  EXPECT_NEAR(lowest, -37.5, 0.5) << "the first return swing overshoots by 3/4 of the punch";
  EXPECT_NEAR(Signed(tr().localEulerAngles().z), 0, 1e-3);

  // A scale spring of 0.2 peaks at 1.2 and settles at 1.
  Ref<GameObject> button = GameObject::Create("button");
  tweens::PunchScale(button->transform(), {0.2f, 0.2f, 0.2f}, 0.5, 4, 5).SetEase(Ease::Linear);
  float peak = 1;
  // 30 frames cover the 0.5 s of this punch. The peak is the resting scale plus the punch, 1 + 0.2
  // = 1.2.
  for (int i = 0; i < 30; ++i) {
    Step(1.0 / 60);
    peak = std::max(peak, button->transform().localScale().x);
  }
  EXPECT_NEAR(peak, 1.2f, 0.01);
  EXPECT_VEC_NEAR(button->transform().localScale(), Vec3(1, 1, 1), 1e-5);
}

// Each axis tween must write its own component and leave the others as they are. If one wrote back
// a whole vector remembered from its start, it would undo the progress of the other. At 0.5 s, x
// is 10 * 0.5 = 5 and y is 20 * 0.25 = 5.
TEST_F(Tweens, AxisTweensOfOneTransformCombine) {
  tweens::LocalMoveXTo(tr(), 10, 1).SetEase(Ease::Linear);
  tweens::LocalMoveYTo(tr(), 20, 2).SetEase(Ease::Linear);
  StepFrames(2, 0.25);
  EXPECT_VEC_NEAR(tr().localPosition(), Vec3(5, 5, 0), 1e-4);
  // The x tween ends at 1 s, in the middle of these frames, and x has to hold at 10 while y
  // carries on to 2 s.
  StepFrames(6, 0.25);
  EXPECT_VEC_NEAR(tr().localPosition(), Vec3(10, 20, 0), 1e-4);
}

TEST_F(Tweens, RelativeAndFromValues) {
  // Fall-in: 20 above, then down by 20. The start is read when the tween starts.
  tweens::LocalMoveYTo(tr(), -20, 0.5).SetRelative();
  // The object is moved after the tween was created but before its first update. The start is
  // therefore 20 and the end 20 - 20 = 0. Reading the start at creation would have given 0 - 20 =
  // -20.
  tr().set_localPosition({0, 20, 0});
  StepFor(0.5, 0.25);
  EXPECT_VEC_NEAR(tr().localPosition(), Vec3(0, 0, 0), 1e-4);

  // From: jumps to the given value at once and comes back to where it was.
  tr().set_localScale({1, 1, 1});
  // From swaps the roles: 3 becomes the start and the current scale 1 the end. It writes the start
  // value inside the call, so the next check passes without a frame in between. Half-way lies (3 +
  // 1) / 2 = 2.
  tweens::ScaleTo(tr(), 3, 1).From().SetEase(Ease::Linear);
  EXPECT_VEC_NEAR(tr().localScale(), Vec3(3, 3, 3), 1e-5);
  StepFrames(2, 0.25);
  EXPECT_VEC_NEAR(tr().localScale(), Vec3(2, 2, 2), 1e-4);
  StepFrames(2, 0.25);
  EXPECT_VEC_NEAR(tr().localScale(), Vec3(1, 1, 1), 1e-4);

  // Relative scale: by +2 from 1.
  tweens::ScaleTo(tr(), 2, 0.5).SetRelative();
  StepFor(0.5, 0.25);
  EXPECT_VEC_NEAR(tr().localScale(), Vec3(3, 3, 3), 1e-4);
}

// A target angle can be taken as an orientation to reach or as an amount to turn, and the two
// differ once the turn exceeds 180 degrees. The three parts cover the short way, the full turn,
// and a turn built up from loops.
TEST_F(Tweens, ShortestWayAndFullTurnRotations) {
  // Fast: 0 to 270 goes the short way, through 315.
  tweens::LocalRotateTo(tr(), {0, 0, 270}, 1).SetEase(Ease::Linear);
  // From 0, 270 is the same orientation as -90, so half of the short way is -45, read as 315. The
  // long way round would read 135 here.
  StepFrames(2, 0.25);
  EXPECT_NEAR(tr().localEulerAngles().z, 315, 1e-2);
  StepFrames(2, 0.25);
  EXPECT_NEAR(tr().localEulerAngles().z, 270, 1e-2);

  // Beyond 360: a full turn, passing 90, 180 and 270.
  Ref<GameObject> wheel = GameObject::Create("wheel");
  Transform& w = wheel->transform();
  // 360 is the same orientation as 0, so the short way would not turn at all. FastBeyond360
  // interpolates the angle itself and passes through the whole turn.
  tweens::LocalRotateTo(w, {0, 0, 360}, 1, RotateMode::FastBeyond360).SetEase(Ease::Linear);
  std::vector<float> seen;
  // It stops after three quarters, as the angle at the end of the full turn is 360, which is the
  // same orientation as 0.
  for (int i = 0; i < 3; ++i) {
    Step(0.25);
    seen.push_back(w.localEulerAngles().z);
  }
  EXPECT_NEAR(seen[0], 90, 1e-2);
  EXPECT_NEAR(seen[1], 180, 1e-2);
  EXPECT_NEAR(seen[2], 270, 1e-2);

  // Incremental loops of a short-way turn add up: three steps of 120 degrees make a full turn.
  Ref<GameObject> dial = GameObject::Create("dial");
  Transform& d = dial->transform();
  tweens::RotateTo(d, {0, 0, 120}, 1).SetLoops(3, LoopType::Incremental).SetEase(Ease::Linear);
  // At 1.5 s one step of 120 is done and half of the next, 120 + 60 = 180. At 2.5 s it is 240 + 60
  // = 300. At 3.5 s the three steps have closed the circle, so the angle is compared through
  // Signed, near 0 from either side.
  StepFor(1.5, 0.25);
  EXPECT_NEAR(d.eulerAngles().z, 180, 1e-2);
  StepFor(1.0, 0.25);
  EXPECT_NEAR(d.eulerAngles().z, 300, 1e-2);
  StepFor(1.0, 0.25);
  EXPECT_NEAR(Signed(d.eulerAngles().z), 0, 1e-2);
}

// One row of the loop table: the loop settings, the x expected at 0.25 s, 1.25 s and 2.25 s, and
// the state once the tween has finished.
struct LoopCase {
  LoopType type;
  int loops;
  float at025, at125, at225;  // x at 0.25 s into the first three loops
  float end;
  int steps;  // step-complete callbacks by the end
};

// The same one-second move from 0 to 10 is looped in different ways. In the second pass Restart
// repeats 2.5, Yoyo runs backwards and reads 7.5, and Incremental continues from 10 and reads
// 12.5. Yoyo appears with 3 and with 4 loops because an odd count ends at 10 and an even one back
// at 0.
TEST_F(Tweens, LoopTypesOverSeveralCycles) {
  const LoopCase cases[] = {
      {LoopType::Restart, 3, 2.5f, 2.5f, 2.5f, 10, 3},
      {LoopType::Yoyo, 3, 2.5f, 7.5f, 2.5f, 10, 3},
      {LoopType::Yoyo, 4, 2.5f, 7.5f, 2.5f, 0, 4},
      {LoopType::Incremental, 3, 2.5f, 12.5f, 22.5f, 30, 3},
  };
  for (const LoopCase& c : cases) {
    // Packs type and loop count into one number, so the two Yoyo rows can be told apart in a
    // failure message.
    SCOPED_TRACE(static_cast<int>(c.type) * 10 + c.loops);
    Ref<GameObject> obj = GameObject::Create("looper");
    Transform& t = obj->transform();
    int steps = 0, completes = 0;
    tweens::LocalMoveXTo(t, 10, 1)
        .SetEase(Ease::Linear)
        .SetLoops(c.loops, c.type)
        .OnStepComplete([&] { ++steps; })
        .OnComplete([&] { ++completes; });
    // Five frames of 0.05 s make 0.25 s, and each block of 20 adds a second, so the three samples
    // sit at the same point of successive loops.
    StepFrames(5, 0.05);
    EXPECT_NEAR(t.localPosition().x, c.at025, 1e-3);
    StepFrames(20, 0.05);
    EXPECT_NEAR(t.localPosition().x, c.at125, 1e-3);
    StepFrames(20, 0.05);
    EXPECT_NEAR(t.localPosition().x, c.at225, 1e-3);
    // 40 more frames reach 4.25 s, past the end of the longest row of 4 loops. The frames after
    // the end also check that the completion callback does not repeat.
    StepFrames(40, 0.05);
    EXPECT_NEAR(t.localPosition().x, c.end, 1e-3);
    EXPECT_EQ(steps, c.steps);
    EXPECT_EQ(completes, 1);
    DestroyImmediate(*obj);
  }
}

TEST_F(Tweens, EndlessLoopsNeverComplete) {
  int completes = 0, kills = 0;
  Tween t = tweens::LocalMoveXTo(tr(), 10, 1)
                .SetEase(Ease::Linear)
                .SetLoops(-1)
                .OnComplete([&] { ++completes; })
                .OnKill([&] { ++kills; });
  // 10.25 s is ten full loops plus a quarter of the eleventh, hence x = 2.5 and ten completed
  // loops.
  StepFor(10.25, 0.25);
  EXPECT_NEAR(tr().localPosition().x, 2.5f, 1e-3);
  EXPECT_EQ(t.CompletedLoops(), 10);
  t.Complete();
  EXPECT_TRUE(t.IsPlaying()) << "an endless tween has no end to jump to";
  // Asks for completion along with the kill, but an endless tween has no final value to take. It
  // is only stopped: the kill callback runs, the completion callback does not, and x keeps its
  // 2.5.
  tweens::Kill(tr(), true);
  EXPECT_FALSE(t.IsActive());
  EXPECT_EQ(completes, 0);
  EXPECT_EQ(kills, 1);
  EXPECT_NEAR(tr().localPosition().x, 2.5f, 1e-3) << "stopped where it was";
}

// A duration of zero does not make the call itself act. The value and the callbacks wait for the
// next update, so callers still have time to attach callbacks to the returned tween.
TEST_F(Tweens, ZeroDurationTweensCompleteAtTheNextUpdateWithCallbacks) {
  // The second pass uses a time scale of 0, where a frame adds no game time. A tween of no length
  // must complete even then, because it needs no time to pass.
  for (double timeScale : {1.0, 0.0}) {
    SCOPED_TRACE(timeScale);
    Time::SetTimeScale(timeScale);
    trace.clear();
    // The previous pass left the scale at 0, so it is put back; otherwise the second pass could
    // not tell whether the tween had done anything.
    tr().set_localScale({1, 1, 1});
    Tween t = tweens::ScaleTo(tr(), 0, 0).OnStart(Note("start")).OnComplete(Note("complete"));
    EXPECT_TRUE(t.IsActive()) << "the tween exists at once";
    EXPECT_VEC_NEAR(tr().localScale(), Vec3(1, 1, 1), 0);
    EXPECT_TRUE(trace.empty()) << "nothing happens inside the call";
    Step();
    EXPECT_VEC_NEAR(tr().localScale(), Vec3(0, 0, 0), 0);
    EXPECT_EQ(trace, (std::vector<std::string>{"start", "complete"}));
    EXPECT_FALSE(t.IsActive());
  }
}

// Until its delay is over a tween counts as playing, but it has no elapsed time, has not fired its
// start callback and has not read its start value.
TEST_F(Tweens, DelayWaitsAndReadsTheStartWhenItEnds) {
  Tween t =
      tweens::LocalMoveXTo(tr(), 10, 1).SetEase(Ease::Linear).SetDelay(0.5).OnStart(Note("start"));
  StepFrames(1, 0.25);
  EXPECT_TRUE(t.IsPlaying()) << "waiting out its delay";
  EXPECT_EQ(t.Elapsed(), 0);
  EXPECT_TRUE(trace.empty());
  // Moves the object during the delay to prove that the start is read late. The tween then runs
  // from 4 to 10, so half-way is 4 + 6 * 0.5 = 7; with the start read at creation it would be 5.
  tr().set_localPosition({4, 0, 0});
  StepFrames(1, 0.25);
  EXPECT_EQ(trace, std::vector<std::string>{"start"});
  EXPECT_FLOAT_EQ(tr().localPosition().x, 4);
  StepFrames(2, 0.25);
  EXPECT_NEAR(tr().localPosition().x, 7, 1e-4) << "from 4 to 10, half-way";
  // Delay reports the configured length and not the time left, so it is still 0.5 after the wait
  // is over.
  EXPECT_EQ(t.Delay(), 0.5);
}

// One row of the kill table. The completes and kills fields are totals over both tweens of the
// object, the move and the scale.
struct KillCase {
  bool byTarget;
  bool complete;
  float x;      // where the move stops
  float scale;  // where the scale tween of the same target is after a further second
  int completes;
  int kills;
};

// Two tweens on one object are interrupted at 0.5 s, either the move alone through its handle or
// both through their target. In the third row nothing completes: x stays at 5, the scale stays at
// 1.5, and both kill callbacks run. With completion both jump to their ends first.
TEST_F(Tweens, KillingByHandleOrTargetWithOrWithoutCompleting) {
  const KillCase cases[] = {
      // The scale tween runs on and completes by itself; auto-killing fires its kill callback.
      {false, false, 5, 2, 1, 2},
      {false, true, 10, 2, 2, 2},
      {true, false, 5, 1.5f, 0, 2},
      {true, true, 10, 2, 2, 2},
  };
  for (const KillCase& c : cases) {
    SCOPED_TRACE(std::string(c.byTarget ? "target" : "handle") + (c.complete ? " complete" : ""));
    Ref<GameObject> obj = GameObject::Create("victim");
    Transform& t = obj->transform();
    int completes = 0, kills = 0;
    Tween move = tweens::LocalMoveXTo(t, 10, 1)
                     .SetEase(Ease::Linear)
                     .OnComplete([&] { ++completes; })
                     .OnKill([&] { ++kills; });
    tweens::ScaleTo(t, 2, 1).SetEase(Ease::Linear).OnComplete([&] { ++completes; }).OnKill([&] {
      ++kills;
    });
    StepFrames(2, 0.25);
    if (c.byTarget)
      EXPECT_EQ(tweens::Kill(t, c.complete), 2);
    else
      move.Kill(c.complete);
    EXPECT_FALSE(move.IsActive());
    EXPECT_NEAR(t.localPosition().x, c.x, 1e-4);
    // The scale tween would need only another 0.5 s. After a full second it is therefore either
    // finished at 2 or still at the value where it was killed.
    StepFor(1, 0.25);
    EXPECT_NEAR(t.localPosition().x, c.x, 1e-4) << "a killed tween moves nothing";
    EXPECT_NEAR(t.localScale().x, c.scale, 1e-4);
    EXPECT_EQ(completes, c.completes);
    EXPECT_EQ(kills, c.kills);
    DestroyImmediate(*obj);
  }
}

TEST_F(Tweens, KillingInsideCallbacksIsSafe) {
  // A completion callback kills the target's other tween without completing it and starts a
  // new one: the outer kill leaves the new tween alone.
  Tween b, c;
  // This first tween is the one called a in the trace and the comments. Its callback assigns c, so
  // b and c are declared ahead of it and captured by reference.
  tweens::LocalMoveXTo(tr(), 10, 1).OnComplete([&] {
    trace.push_back("a done");
    // a itself is still alive while it completes; it and b are killed.
    EXPECT_EQ(tweens::Kill(tr(), false), 2);
    c = tweens::LocalMoveZTo(tr(), 5, 0.5).SetEase(Ease::Linear).OnComplete(Note("c done"));
  });
  b = tweens::LocalMoveYTo(tr(), 10, 1).OnComplete(Note("b done"));
  Step();
  // This kill completes a, whose callback kills a and b without completing them and starts c. The
  // outer call counts only a: b is already gone when its turn would come, and c did not exist when
  // the call began. That is why the result is 1 and b's completion never appears in the trace.
  EXPECT_EQ(tweens::Kill(tr(), true), 1);
  EXPECT_EQ(trace, std::vector<std::string>{"a done"});
  EXPECT_FALSE(b.IsActive());
  EXPECT_TRUE(c.IsPlaying());
  StepFor(0.5, 0.25);
  EXPECT_FLOAT_EQ(tr().localPosition().z, 5);
  EXPECT_EQ(Count("c done"), 1);
}

TEST_F(Tweens, ASelfRenewingPunchSurvivesAKillThatCompletesIt) {
  // The punch whose completion completes the target's tweens and punches again.
  int punches = 0;
  // Stored in a std::function variable, so that the lambda can refer to itself by name when it
  // registers itself as the completion callback of the next punch.
  std::function<void()> punch = [&] {
    tweens::Kill(tr(), true);
    ++punches;
    tweens::PunchRotation(tr(), {0, 0, 50}, 1.5, 4, 5).SetEase(Ease::Linear).OnComplete(punch);
  };
  punch();
  StepFor(0.5);
  // Completing the running punch calls punch again from inside this kill. The nested kill must not
  // complete the same tween a second time, and the outer one must leave the new punch alone;
  // either slip would recurse or raise the count above 2.
  tweens::Kill(tr(), true);
  EXPECT_EQ(punches, 2) << "the completed punch renewed itself once";
  EXPECT_EQ(Active(), 1u);
  // 1.6 s is a little more than the 1.5 s of the second punch, so that one ends by itself and
  // starts the third, which is the one still active.
  StepFor(1.6);
  EXPECT_EQ(punches, 3);
  EXPECT_EQ(Active(), 1u);
}

// The update callback of one tween completes another while the system is working through its
// frame. The second tween must jump to y = 8 and report completion once, and the first must carry
// on to its own end.
TEST_F(Tweens, CompletingAnotherTweenFromACallbackKeepsBothConsistent) {
  Tween other = tweens::LocalMoveYTo(tr(), 8, 2).OnComplete(Note("other done"));
  int updates = 0;
  tweens::LocalMoveXTo(tr(), 4, 1).OnUpdate([&] {
    ++updates;
    other.Complete();
  });
  Step();
  EXPECT_EQ(updates, 1);
  EXPECT_FLOAT_EQ(tr().localPosition().y, 8);
  EXPECT_EQ(trace, std::vector<std::string>{"other done"});
  // Over these frames the callback goes on calling Complete on a tween that is already gone. The
  // count of one at the end shows that those calls have no effect.
  StepFor(1);
  EXPECT_FLOAT_EQ(tr().localPosition().x, 4);
  EXPECT_EQ(Count("other done"), 1);
}

// One row of the destroy table: how the object goes away, whether its tween sits in a sequence,
// and whether the tween works through a getter and setter.
struct DestroyCase {
  const char* name;
  bool immediate;
  bool inSequence;
  bool custom;  // a getter/setter tween of a component of the object
};

// Once a target is gone its tween must neither write to it nor call back, whether it runs alone or
// as a sequence item, and the handles must turn inactive.
TEST_F(Tweens, ADestroyedTargetEndsTheTweenSilently) {
  const DestroyCase cases[] = {
      {"deferred destroy", false, false, false}, {"immediate destroy", true, false, false},
      {"inside a sequence", false, true, false}, {"custom tween", false, false, true},
      {"custom in sequence", true, true, true},
  };
  for (const DestroyCase& c : cases) {
    SCOPED_TRACE(c.name);
    trace.clear();
    Ref<GameObject> obj = GameObject::Create("doomed");
    Holder* h = obj->AddComponent<Holder>().get();
    // The last argument of To names the component as target. Getter and setter hold a bare pointer
    // to it, so this link is what tells the tween to stop once the component is destroyed.
    Tween t = c.custom
                  ? tweens::To([h] { return h->value; }, [h](float v) { h->value = v; }, 1.0f, 1, h)
                  : tweens::LocalMoveXTo(obj->transform(), 10, 1);
    t.OnUpdate(Note("update")).OnComplete(Note("complete")).OnKill(Note("kill"));
    // Holds whichever tween is driven directly: the tween itself, or the sequence that has taken
    // it in. The checks further down use both this handle and the item's own.
    Tween handle = t;
    if (c.inSequence) {
      Sequence s = tweens::NewSequence();
      s.Append(t).AppendCallback(Note("seq callback")).OnComplete(Note("seq complete"));
      s.OnKill(Note("seq kill"));
      handle = s;
    }
    StepFrames(2, 0.25);
    if (c.immediate) {
      DestroyImmediate(*obj);
    } else {
      Destroy(*obj);
      Step(0.25);  // the tween still updates in this frame; the object goes at its end
    }
    // The Ref variable still exists, but it tests false once its object has been destroyed, which
    // confirms that the row really reached the state under test.
    ASSERT_FALSE(obj);
    // The updates before the destruction are legitimate, so the trace is measured here and only
    // growth beyond this size counts as a failure.
    const std::size_t updatesBefore = trace.size();
    // Frames go by: the object's memory is released and the tween must not touch it.
    StepFrames(6, 0.25);
    EXPECT_EQ(trace.size(), updatesBefore) << "no callback after the target went away";
    EXPECT_FALSE(handle.IsActive());
    EXPECT_FALSE(t.IsActive());
    // Calls on a handle whose tween is gone do nothing. Asking for completion must not bring back
    // the callbacks that the lost target silenced.
    handle.Complete();
    handle.Restart();
    handle.Kill(true);
    EXPECT_EQ(tweens::Kill(*h, true), 0);
    EXPECT_EQ(trace.size(), updatesBefore);
  }
}

// Covers the gap between the destruction and the next update. The tween system has not run since
// the component died, so Complete and Restart have to find out for themselves that the target is
// gone before they call the setter.
TEST_F(Tweens, AHandleUsedRightAfterTheTargetDiedDoesNotTouchIt) {
  Ref<GameObject> obj = GameObject::Create("short-lived");
  Holder* h = obj->AddComponent<Holder>().get();
  int sets = 0;
  Tween t = tweens::To([h] { return h->value; },
                       [h, &sets](float v) {
                         ++sets;
                         h->value = v;
                       },
                       1.0f, 1, h)
                .OnComplete(Note("complete"));
  Step();
  DestroyImmediate(*obj);
  // The setter ran during the one frame above, so the calls are counted from here and not from
  // zero.
  const int setsBefore = sets;
  t.Complete();  // before any update noticed the loss
  t.Restart();
  EXPECT_EQ(sets, setsBefore);
  EXPECT_TRUE(trace.empty());
  EXPECT_FALSE(t.IsActive());
}

// At a time scale of 0.0001 a second of frames adds only 0.0001 s of game time. The game-time
// tween therefore moves 10 * 0.0001 = 0.001, while the real-time one finishes.
TEST_F(Tweens, RealTimeTweensKeepGoingWhenTimeAlmostStops) {
  Time::SetTimeScale(0.0001);
  Tween game = tweens::LocalMoveXTo(tr(), 10, 1).SetEase(Ease::Linear);
  Tween real = tweens::LocalMoveYTo(tr(), 10, 1).SetEase(Ease::Linear).SetRealTime();
  Ref<GameObject> other = GameObject::Create("delayed");
  // The delay has to run in real time as well: 0.5 s of waiting and 0.5 s of moving just fill the
  // second that is stepped.
  tweens::LocalMoveYTo(other->transform(), 10, 0.5).SetRealTime().SetDelay(0.5);
  StepFor(1.0, 0.1);
  EXPECT_FLOAT_EQ(tr().localPosition().y, 10);
  EXPECT_FALSE(real.IsActive());
  EXPECT_FLOAT_EQ(other->transform().localPosition().y, 10);
  EXPECT_NEAR(tr().localPosition().x, 0.001f, 1e-5) << "a ten-thousandth of the way";
  EXPECT_TRUE(game.IsPlaying());
  // A tween's own speed compensates the global scale.
  Ref<GameObject> hand = GameObject::Create("hand");
  // A speed of 10000 times a time scale of 0.0001 is 1, so this game-time tween needs its nominal
  // 0.5 s of real frames.
  tweens::LocalMoveXTo(hand->transform(), 10, 0.5).SetEase(Ease::Linear).SetSpeed(1 / 0.0001);
  StepFor(0.5, 0.1);
  EXPECT_NEAR(hand->transform().localPosition().x, 10, 1e-4);
}

TEST_F(Tweens, HandlesPauseResumeRestartAndReport) {
  // Auto-killing is switched off so that the handle remains usable after the end, which the
  // IsComplete and Restart checks below depend on.
  Tween t = tweens::LocalMoveXTo(tr(), 10, 1).SetEase(Ease::Linear).SetLoops(2).SetAutoKill(false);
  // Passing false asks about a single loop and the default about all of them: 1 s against 2 s.
  // Elapsed follows the same rule, so at 1.5 s it reports 0.5 within the second loop.
  EXPECT_DOUBLE_EQ(t.Duration(false), 1);
  EXPECT_DOUBLE_EQ(t.Duration(), 2);
  StepFrames(6, 0.25);
  EXPECT_DOUBLE_EQ(t.Elapsed(), 1.5);
  EXPECT_DOUBLE_EQ(t.Elapsed(false), 0.5);
  EXPECT_EQ(t.CompletedLoops(), 1);

  t.Pause();
  EXPECT_FALSE(t.IsPlaying());
  // A whole second goes by while paused, twice what the tween still needs, yet neither the elapsed
  // time nor the position changes.
  StepFrames(4, 0.25);
  EXPECT_DOUBLE_EQ(t.Elapsed(), 1.5);
  EXPECT_NEAR(tr().localPosition().x, 5, 1e-4);

  t.Play();
  StepFrames(2, 0.25);
  EXPECT_TRUE(t.IsComplete());
  EXPECT_TRUE(t.IsActive()) << "kept after completion";
  EXPECT_FALSE(t.IsPlaying());

  // Restart also works on a finished tween that was kept. It writes the start value inside the
  // call, before another frame runs.
  t.Restart();
  EXPECT_NEAR(tr().localPosition().x, 0, 1e-4) << "back at the start at once";
  EXPECT_TRUE(t.IsPlaying());
  StepFrames(1, 0.25);
  EXPECT_NEAR(tr().localPosition().x, 2.5f, 1e-4);
  t.Complete();
  EXPECT_NEAR(tr().localPosition().x, 10, 1e-4);
  t.Kill();
  EXPECT_FALSE(t.IsActive());
  Tween none;
  none.Kill(true);  // an empty handle does nothing
  EXPECT_FALSE(none.IsActive());
}

// Fixes the order of callbacks over two loops. On completion the step callback comes first, then
// the completion callback, then the kill callback.
TEST_F(Tweens, CallbacksFireInOrder) {
  Tween t = tweens::LocalMoveXTo(tr(), 1, 0.5).SetLoops(2);
  t.OnStart(Note("start"))
      .OnUpdate([this] {
        if (trace.empty() || trace.back() != "update") trace.push_back("update");
      })
      .OnStepComplete(Note("step"))
      .OnComplete(Note("complete"))
      .OnKill(Note("kill"));
  StepFor(1.0, 0.25);
  const std::vector<std::string> want = {"start", "update",   "step", "update",
                                         "step",  "complete", "kill"};
  EXPECT_EQ(trace, want);
}

TEST_F(Tweens, NumberTweensHandTheirValueOverEachUpdate) {
  std::vector<int> shown;
  tweens::Count(0, 10, 1, [&](int v) { shown.push_back(v); }).SetEase(Ease::Linear);
  std::vector<float> values;
  tweens::Value(2, 4, 1, [&](float v) { values.push_back(v); }).SetEase(Ease::Linear);
  // Ten frames of 0.1 s make ten calls. The first value is 1 and not 0, because creating the tween
  // hands nothing over; the first call comes with the first update.
  StepFor(1, 0.1);
  ASSERT_EQ(shown.size(), 10u);
  EXPECT_EQ(shown.front(), 1);
  EXPECT_EQ(shown[4], 5);
  EXPECT_EQ(shown.back(), 10);
  EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
  ASSERT_EQ(values.size(), 10u);
  EXPECT_NEAR(values[4], 3, 1e-4);
  EXPECT_FLOAT_EQ(values.back(), 4);
}

// Four tweens drive separate fields of one component through getters and setters. The two with a
// component mask must change only that component, whatever the end value holds for the others.
TEST_F(Tweens, CustomTweensByGetterAndSetter) {
  auto h = go->AddComponent<Holder>();
  Holder* p = h.get();
  p->point = {3, 4};
  p->color = {0.2f, 0.4f, 0.6f, 1};
  tweens::To([p] { return p->value; }, [p](float v) { p->value = v; }, 8.0f, 1, p);
  // One component of a vector: x stays wherever the getter says.
  tweens::To([p] { return p->point; }, [p](Vec2 v) { p->point = v; }, Vec2{0, 10}, 1, p, kTweenY)
      .SetEase(Ease::Linear);
  // Alpha only.
  tweens::To([p] { return p->color; }, [p](Color c) { p->color = c; }, Color{0, 0, 0, 0}, 1, p,
             kTweenAlpha)
      .SetEase(Ease::Linear);
  // The end is given as a quaternion, so the result is converted back to Euler angles before it is
  // compared.
  tweens::To([p] { return p->turn; }, [p](Quat q) { p->turn = q; }, Quat::Euler(0, 0, 90), 1, p)
      .SetEase(Ease::Linear);
  StepFrames(2, 0.25);
  // The y tween reads the vector through its getter on each update and replaces only y, so this
  // change made from outside survives to the end. A vector remembered from the start would have
  // reset x to 3.
  p->point.x = 7;  // changed by someone else meanwhile
  StepFrames(2, 0.25);
  EXPECT_FLOAT_EQ(p->value, 8);
  EXPECT_EQ(p->point, (Vec2{7, 10}));
  EXPECT_EQ(p->color, (Color{0.2f, 0.4f, 0.6f, 0}));
  EXPECT_NEAR(p->turn.ToEuler().z, 90, 1e-2);
  EXPECT_EQ(tweens::Kill(*p), 0) << "all done and gone";
}

TEST_F(Tweens, CurvesEaseTweens) {
  // Reaches the end at half time and stays there.
  Curve early({{0, 0, 2, 2}, {0.5f, 1, 0, 0}, {1, 1, 0, 0}});
  // The curve has already reached 1 at half its span, so x is at 10 after 0.5 s although the tween
  // still has half its time to run.
  tweens::LocalMoveXTo(tr(), 10, 1).SetEase(early);
  StepFrames(2, 0.25);
  EXPECT_NEAR(tr().localPosition().x, 10, 1e-4);
  // The curve's own time span maps onto the duration.
  Ref<GameObject> other = GameObject::Create("other");
  // The curve spans 0 to 4 while the tween lasts 1 s. At 0.25 s the curve is read at 1, where the
  // line stands at 0.25, which gives 10 * 0.25 = 2.5.
  tweens::LocalMoveXTo(other->transform(), 10, 1).SetEase(Curve::Line(0, 0, 4, 1));
  StepFrames(1, 0.25);
  EXPECT_NEAR(other->transform().localPosition().x, 2.5f, 1e-4);
}

// One faulty callback, setter or argument must show up in the log without stopping the other
// tweens that share its frames.
TEST_F(Tweens, FailuresAreLoggedAndContained) {
  auto h = go->AddComponent<Holder>();
  Holder* p = h.get();
  // The value is written before the completion callback throws, so x still ends at 10.
  tweens::LocalMoveXTo(tr(), 10, 0.5).OnComplete([] { throw std::runtime_error("oops"); });
  // A throwing setter costs the tween its life, as the IsActive check below shows, so it does not
  // fail again on each later frame.
  Tween bad = tweens::To([p] { return p->value; },
                         [](float) { throw std::runtime_error("bad setter"); }, 1.0f, 1, p);
  tweens::LocalMoveYTo(tr(), 3, -1);
  StepFor(0.5, 0.25);
  EXPECT_TRUE(log_.Contains(LogLevel::Error, "oops"));
  EXPECT_TRUE(log_.Contains(LogLevel::Error, "setter"));
  EXPECT_TRUE(log_.Contains(LogLevel::Error, "must not be negative"));
  EXPECT_FALSE(bad.IsActive());
  EXPECT_FLOAT_EQ(tr().localPosition().x, 10);
  EXPECT_FLOAT_EQ(tr().localPosition().y, 3) << "a negative duration counts as none";
}

// A scene load does not clear tweens as such; it only ends those whose target it destroys.
TEST_F(Tweens, TweensSurviveSceneLoadsWhileTheirTargetsDo) {
  engine().RegisterSceneBuilder("Next", [] {});
  Ref<GameObject> kept = GameObject::Create("kept");
  // Marks this object to outlive the load. The fixture's own object is not marked, so it goes with
  // the old scene and takes its tween along without a completion callback.
  DontDestroyOnLoad(*kept);
  tweens::LocalMoveXTo(kept->transform(), 10, 1).OnComplete(Note("kept done"));
  Tween lost = tweens::LocalMoveXTo(tr(), 10, 1).OnComplete(Note("lost done"));
  // Both tweens run for a frame first, so the load hits them in mid-flight and not before their
  // start.
  Step();
  engine().LoadScene("Next");
  // Slightly more than the one second the kept tween lasts, so that it ends within these frames.
  StepFor(1.1);
  EXPECT_FLOAT_EQ(kept->transform().localPosition().x, 10);
  EXPECT_EQ(trace, std::vector<std::string>{"kept done"});
  EXPECT_FALSE(lost.IsActive());
}

// ---- Sequences --------------------------------------------------------------------------------

class Sequences : public Tweens {};

TEST_F(Sequences, AppendJoinInsertIntervalsCallbacksAndPrepend) {
  // Timeline (after the prepend shifts everything by 0.5 s):
  //   0.0-0.5 scale to 2 | 0.5-1.5 x to 10 | 0.5-1.0 y to 10 (joined) |
  //   1.0-1.25 z to 10 (inserted at 0.5 before the shift) | 1.5-2.0 interval | 2.0 callback
  Sequence s = tweens::NewSequence();
  // Join places its item at the start of the latest appended one, while Insert and InsertCallback
  // take times on the timeline as it stands at that moment. Prepend comes last and moves
  // everything before it, so the callback inserted at 0.75 fires at 1.25. The total is 0.5 + 1 +
  // 0.5 = 2 s.
  s.Append(tweens::LocalMoveXTo(tr(), 10, 1).SetEase(Ease::Linear))
      .Join(tweens::LocalMoveYTo(tr(), 10, 0.5).SetEase(Ease::Linear))
      .AppendInterval(0.5)
      .AppendCallback(Note("callback"))
      .Insert(0.5, tweens::LocalMoveZTo(tr(), 10, 0.25).SetEase(Ease::Linear))
      .InsertCallback(0.75, Note("inserted"))
      .Prepend(tweens::ScaleTo(tr(), 2, 0.5).SetEase(Ease::Linear));
  s.OnComplete(Note("complete"));
  EXPECT_DOUBLE_EQ(s.Duration(), 2);

  // The expected state at time t since the start of the sequence. The trace is cumulative, so it
  // lists every callback up to that moment and not just the new ones.
  struct Sample {
    double t;
    Vec3 pos;
    float scale;
    std::vector<std::string> trace;
  };
  const Sample samples[] = {
      {0.25, {0, 0, 0}, 1.5f, {}},
      {0.75, {2.5f, 5, 0}, 2, {}},
      {1.0, {5, 10, 0}, 2, {}},
      {1.25, {7.5f, 10, 10}, 2, {"inserted"}},
      {1.75, {10, 10, 10}, 2, {"inserted"}},
      {2.0, {10, 10, 10}, 2, {"inserted", "callback", "complete"}},
  };
  double now = 0;
  for (const Sample& sm : samples) {
    SCOPED_TRACE(sm.t);
    // Steps only the difference from the previous sample. The 0.125 s frame divides all the gaps
    // and is exact in binary, so each sample falls on a frame boundary without rounding drift.
    StepFor(sm.t - now, 0.125);
    now = sm.t;
    EXPECT_VEC_NEAR(tr().localPosition(), sm.pos, 1e-3);
    EXPECT_NEAR(tr().localScale().x, sm.scale, 1e-3);
    EXPECT_EQ(trace, sm.trace);
  }
  EXPECT_FALSE(s.IsActive());
}

TEST_F(Sequences, AKeptSequenceQueuesItemsAddedAfterItsEnd) {
  // The rolling counter: one sequence, kept, to which each change appends a roll.
  std::vector<int> shown;
  // With no items its length is zero, so it completes on the next frame and then stays alive
  // because auto-killing is off.
  Sequence rolls = tweens::NewSequence().SetAutoKill(false);
  Step();
  EXPECT_TRUE(rolls.IsComplete());
  // Appending to a finished sequence sets it going again, and the new item starts now rather than
  // counting as already past.
  rolls.Append(tweens::Count(0, 5, 0.4, [&](int v) { shown.push_back(v); }).SetEase(Ease::Linear));
  StepFor(0.2, 0.1);
  // Added half-way through the first roll, but queued behind it. After 0.2 s more the first roll
  // is just done and shows 5. A second roll started at once would have mixed its larger numbers
  // into the list and broken the ascending order.
  rolls.Append(tweens::Count(5, 10, 0.4, [&](int v) { shown.push_back(v); }).SetEase(Ease::Linear));
  StepFor(0.2, 0.1);
  EXPECT_EQ(shown.back(), 5) << "the first roll ends before the second starts";
  StepFor(0.4, 0.1);
  EXPECT_EQ(shown.back(), 10);
  EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
  EXPECT_TRUE(rolls.IsActive());
  EXPECT_TRUE(rolls.IsComplete());
}

// One row of the sequence loop table. A pass takes 2 s, one for x and one for y, so 2.5 s lies
// half a second into the second pass.
struct SequenceLoopCase {
  LoopType type;
  Vec3 at25;  // 2.5 s in: half-way through the second pass of x then y
  Vec3 end;
};

// Restart puts both axes back and repeats x first, which gives (5, 0). Yoyo plays the timeline
// backwards, so y is undone first and x still stands at 10, which gives (10, 5); it ends at the
// origin.
TEST_F(Sequences, LoopsReplayTheirItems) {
  const SequenceLoopCase cases[] = {
      {LoopType::Restart, {5, 0, 0}, {10, 10, 0}},
      {LoopType::Yoyo, {10, 5, 0}, {0, 0, 0}},
  };
  for (const SequenceLoopCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    Ref<GameObject> obj = GameObject::Create("looper");
    Transform& t = obj->transform();
    int steps = 0;
    Sequence s = tweens::NewSequence();
    s.Append(tweens::LocalMoveXTo(t, 10, 1).SetEase(Ease::Linear))
        .Append(tweens::LocalMoveYTo(t, 10, 1).SetEase(Ease::Linear))
        .SetLoops(2, c.type)
        .OnStepComplete([&] { ++steps; });
    StepFor(2.5, 0.125);
    EXPECT_VEC_NEAR(t.localPosition(), c.at25, 1e-3);
    // Completes the 4 s of two passes. The step callback belongs to the sequence and counts
    // passes, so it fires twice although four item runs have ended.
    StepFor(1.5, 0.125);
    EXPECT_VEC_NEAR(t.localPosition(), c.end, 1e-3);
    EXPECT_EQ(steps, 2);
    EXPECT_FALSE(s.IsActive());
    DestroyImmediate(*obj);
  }
}

// Killing by target finds the sequence through its items. The whole sequence ends, and the result
// counts it as one, not as its three scale tweens.
TEST_F(Sequences, KillingATargetTakesItsSequences) {
  for (bool complete : {false, true}) {
    SCOPED_TRACE(complete);
    trace.clear();
    Ref<GameObject> obj = GameObject::Create("squash");
    Transform& t = obj->transform();
    Sequence s = tweens::NewSequence();
    s.Append(tweens::ScaleTo(t, {1.1f, 0.9f, 1}, 0.3))
        .Append(tweens::ScaleTo(t, {0.9f, 1.1f, 1}, 0.3))
        .Append(tweens::ScaleTo(t, {1, 1, 1}, 0.3))
        .AppendCallback(Note("callback"))
        .OnComplete(Note("complete"));
    // 0.45 s lies half-way through the second item. Completing must still run the rest of the
    // timeline, so the scale ends at 1 and the appended callback fires before the completion
    // callback.
    StepFor(0.45, 0.15);
    EXPECT_EQ(tweens::Kill(t, complete), 1);
    EXPECT_FALSE(s.IsActive());
    if (complete) {
      EXPECT_VEC_NEAR(t.localScale(), Vec3(1, 1, 1), 1e-5);
      EXPECT_EQ(trace, (std::vector<std::string>{"callback", "complete"}));
    } else {
      EXPECT_TRUE(trace.empty());
      // The second item is taking x from 1.1 down to 0.9, so a value below 1.1 shows that it
      // stopped part-way.
      EXPECT_LT(t.localScale().x, 1.1f);
    }
    DestroyImmediate(*obj);
  }
}

// A sequence accepts only tweens that have not started yet. A refused one is logged, adds no
// length to the sequence and keeps running on its own.
TEST_F(Sequences, RefusesTweensThatAlreadyRunAndGuardsItsItems) {
  Tween running = tweens::LocalMoveXTo(tr(), 10, 1);
  Step();
  Sequence s = tweens::NewSequence();
  s.Append(running);
  EXPECT_TRUE(log_.Contains(LogLevel::Error, "has started"));
  EXPECT_DOUBLE_EQ(s.Duration(), 0);
  EXPECT_TRUE(running.IsPlaying()) << "it goes on by itself";
  // Items follow the sequence, not their own handles; killing one drops it from the timeline.
  Ref<GameObject> other = GameObject::Create("other");
  Tween a = tweens::LocalMoveYTo(other->transform(), 10, 0.5);
  Tween b = tweens::LocalMoveZTo(other->transform(), 10, 0.5);
  Sequence t = tweens::NewSequence();
  t.Append(a).Append(b);
  // The pause has no effect, since the sequence now drives this item, and y still reaches 10. The
  // kill does take effect: z stays 0 and the sequence finishes without that item.
  a.Pause();
  b.Kill();
  StepFor(1.0, 0.25);
  EXPECT_VEC_NEAR(other->transform().localPosition(), Vec3(0, 10, 0), 1e-4);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(Sequences, ARestartedKeptSequenceRunsAgainFromItsStart) {
  int laps = 0;
  // Kept after its end so that Restart has something to act on. The two moves go to 10 and back to
  // 0, which leaves the object where it began.
  Sequence lap = tweens::NewSequence().SetAutoKill(false);
  lap.Append(tweens::LocalMoveXTo(tr(), 10, 0.5).SetEase(Ease::Linear))
      .Append(tweens::LocalMoveXTo(tr(), 0, 0.5).SetEase(Ease::Linear))
      .OnComplete([&] { ++laps; });
  StepFor(1.0, 0.25);
  EXPECT_EQ(laps, 1);
  lap.Restart();
  // A quarter of a second into the new lap is half of the first move, so x = 5 shows that the
  // items are replayed from the beginning.
  StepFor(0.25, 0.25);
  EXPECT_NEAR(tr().localPosition().x, 5, 1e-4);
  StepFor(0.75, 0.25);
  EXPECT_EQ(laps, 2);
  EXPECT_NEAR(tr().localPosition().x, 0, 1e-4);
}

// The inner sequence becomes one item of the outer timeline, after an interval of 0.5 s. One pass
// takes 0.5 + 1 = 1.5 s, and two loops make 3 s.
TEST_F(Sequences, ASequenceInsideASequencePlaysOnTheOuterTimeline) {
  Sequence inner = tweens::NewSequence();
  inner.Append(tweens::LocalMoveXTo(tr(), 10, 0.5).SetEase(Ease::Linear))
      .Append(tweens::LocalMoveYTo(tr(), 10, 0.5).SetEase(Ease::Linear))
      .OnComplete(Note("inner done"));
  Sequence outer = tweens::NewSequence();
  outer.AppendInterval(0.5).Append(inner).AppendCallback(Note("outer callback"));
  outer.SetLoops(2);
  EXPECT_DOUBLE_EQ(outer.Duration(), 3);
  // At 0.75 s the inner sequence is 0.25 s in, half-way through x. At 1.25 s it is 0.75 s in, with
  // x done and y half-way.
  StepFor(0.75, 0.25);
  EXPECT_VEC_NEAR(tr().localPosition(), Vec3(5, 0, 0), 1e-4);
  StepFor(0.5, 0.25);
  EXPECT_VEC_NEAR(tr().localPosition(), Vec3(10, 5, 0), 1e-4);
  EXPECT_TRUE(trace.empty());
  // At 1.5 s the inner sequence ends and the outer callback is due at the same moment. The inner
  // completion has to come first, as its item precedes the callback on the timeline.
  StepFor(0.25, 0.25);
  EXPECT_EQ(trace, (std::vector<std::string>{"inner done", "outer callback"}));
  StepFor(0.75, 0.25);  // the second loop starts over from the start values
  EXPECT_VEC_NEAR(tr().localPosition(), Vec3(5, 0, 0), 1e-4);
  StepFor(0.75, 0.25);
  EXPECT_VEC_NEAR(tr().localPosition(), Vec3(10, 10, 0), 1e-4);
  EXPECT_EQ(trace, (std::vector<std::string>{"inner done", "outer callback", "inner done",
                                             "outer callback"}));
  EXPECT_FALSE(outer.IsActive());
  EXPECT_FALSE(inner.IsActive());
}

}  // namespace

// A single float driven whole takes a shorter way through the frame than tweens of several
// values; each frame it must land on exactly the value the general way gives (here the first
// component of the same tween over two floats), over every kind of loop and a few eases, and a
// setter that throws still kills it with the same log line.
TEST_F(Tweens, ASingleFloatLandsWhereTheGeneralWayPutsIt) {
  struct Case {
    Ease ease;
    LoopType loop;
  };
  for (const Case& c :
       {Case{Ease::OutQuad, LoopType::Restart}, Case{Ease::Linear, LoopType::Yoyo},
        Case{Ease::InOutSine, LoopType::Incremental}, Case{Ease::OutBack, LoopType::Restart}}) {
    SCOPED_TRACE(static_cast<int>(c.loop));
    float single = 1.5f;
    // The second component travels between different values, so this tween really is one over two
    // floats while its x has the same start and end as the single float.
    Vec2 pair{1.5f, -4};
    tweens::To([&] { return single; }, [&](float v) { single = v; }, 7.25f, 0.7)
        .SetEase(c.ease)
        .SetLoops(3, c.loop);
    tweens::To([&] { return pair; }, [&](Vec2 v) { pair = v; }, Vec2{7.25f, 9}, 0.7)
        .SetEase(c.ease)
        .SetLoops(3, c.loop);
    // 140 frames at 60 per second are about 2.33 s, more than the 2.1 s of three loops. The end is
    // thus compared too, and both tweens are gone before the locals they refer to leave scope.
    for (int frame = 0; frame < 140; ++frame) {
      Step(1.0 / 60);
      // Compares bit patterns, so even a difference in the last digit fails. ASSERT stops at the
      // first frame that differs, which is the one worth looking at.
      ASSERT_EQ(std::bit_cast<std::uint32_t>(single), std::bit_cast<std::uint32_t>(pair.x))
          << "frame " << frame;
    }
  }
  // Empties the log so that the message looked for below can only come from the tween that
  // follows.
  log_.Clear();
  float v = 0;
  Tween t = tweens::To([&] { return v; }, [](float) { throw std::runtime_error("no"); }, 1.0f, 1);
  Step(0.1);
  EXPECT_TRUE(log_.Contains(LogLevel::Error, "Exception in a tween setter; the tween is killed"));
  EXPECT_FALSE(t.IsActive());
}

// The single float's shorter way reads the tween's settings afresh every frame: whatever is
// changed while it runs (ease, loops, speed, time, pausing, callbacks, restarts, its target),
// it must still land where the general way puts the same tween.
TEST_F(Tweens, ASingleFloatFollowsChangesMadeWhileItRuns) {
  Time::SetTimeScale(0.5);  // real-time tweens then run apart from game-time ones
  // A change to make to a running tween. A null early or late means nothing is done at that frame.
  struct Change {
    const char* name;
    // At frames 25 and 70, given the tween and the count of its update callbacks.
    std::function<void(Tween&, int&)> early, late;
    // Equal callback counts would also hold if neither tween ever called back, so a row can demand
    // a minimum. The callback row is attached from frame 25 to frame 70, 45 frames, and asks for
    // at least 40.
    int minUpdates = 0;
  };
  const Curve early({{0, 0, 2, 2}, {0.5f, 1, 0, 0}, {1, 1, 0, 0}});
  const Change changes[] = {
      {"ease", [](Tween& t, int&) { t.SetEase(Ease::InOutSine); },
       [](Tween& t, int&) { t.SetEase(Ease::Linear); }},
      {"overshoot", [](Tween& t, int&) { t.SetEase(Ease::OutBack, 3); }, nullptr},
      {"curve", [&](Tween& t, int&) { t.SetEase(early); },
       [](Tween& t, int&) { t.SetEase(Ease::OutQuad); }},
      {"loops", [](Tween& t, int&) { t.SetLoops(4, LoopType::Yoyo); },
       [](Tween& t, int&) { t.SetLoops(-1, LoopType::Incremental); }},
      {"speed", [](Tween& t, int&) { t.SetSpeed(2.5); }, [](Tween& t, int&) { t.SetSpeed(1); }},
      {"real time", [](Tween& t, int&) { t.SetRealTime(); },
       [](Tween& t, int&) { t.SetRealTime(false); }},
      {"paused", [](Tween& t, int&) { t.Pause(); }, [](Tween& t, int&) { t.Play(); }},
      {"restarted", [](Tween& t, int&) { t.Restart(); }, [](Tween& t, int&) { t.Restart(false); }},
      {"update callback", [](Tween& t, int& updates) { t.OnUpdate([&updates] { ++updates; }); },
       [](Tween& t, int&) { t.OnUpdate(nullptr); }, 40},
      {"completed", [](Tween& t, int&) { t.Complete(); }, nullptr},
      {"killed", [](Tween& t, int&) { t.Kill(true); }, nullptr},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.name);
    float single = 1.5f;
    Vec2 pair{1.5f, -4};
    // Kept after completion so that Elapsed, IsComplete and a late Restart still have a tween to
    // act on in the rows where it finishes early.
    Tween a = tweens::To([&] { return single; }, [&](float v) { single = v; }, 7.25f, 0.5)
                  .SetLoops(3)
                  .SetAutoKill(false);
    Tween b = tweens::To([&] { return pair; }, [&](Vec2 v) { pair = v; }, Vec2{7.25f, 9}, 0.5)
                  .SetLoops(3)
                  .SetAutoKill(false);
    int updatesA = 0, updatesB = 0;
    // At a time scale of 0.5 the three loops of 0.5 s need 180 frames, so 200 cover the natural
    // end as well. Frame 25 falls in the first loop and frame 70 in the second, so the changes
    // strike in mid-loop.
    for (int frame = 0; frame < 200; ++frame) {
      if (frame == 25 && c.early) {
        // Both tweens get the same change between the same two frames; otherwise they would drift
        // apart for a reason that has nothing to do with how they are computed.
        c.early(a, updatesA);
        c.early(b, updatesB);
      }
      if (frame == 70 && c.late) {
        c.late(a, updatesA);
        c.late(b, updatesB);
      }
      Step(1.0 / 60);
      ASSERT_EQ(std::bit_cast<std::uint32_t>(single), std::bit_cast<std::uint32_t>(pair.x))
          << "frame " << frame;
      ASSERT_EQ(a.Elapsed(), b.Elapsed()) << "frame " << frame;
      ASSERT_EQ(a.IsComplete(), b.IsComplete()) << "frame " << frame;
    }
    EXPECT_EQ(updatesA, updatesB) << "called back as often";
    EXPECT_GE(updatesA, c.minUpdates);
    // Auto-killing is off and the setters refer to locals of this iteration, so both tweens have
    // to be ended by hand before those locals go out of scope.
    a.Kill();
    b.Kill();
  }
  // A target that goes away stops both at the same value.
  Ref<GameObject> obj = GameObject::Create("held");
  Holder* h = obj->AddComponent<Holder>().get();
  float single = 0;
  Vec2 pair;
  // The component serves only as the target that decides how long the tweens live. The values are
  // locals that outlast it, so they can still be read and compared after the object is gone.
  Tween a = tweens::To([&] { return single; }, [&](float v) { single = v; }, 3.0f, 1, h);
  Tween b = tweens::To([&] { return pair; }, [&](Vec2 v) { pair = v; }, Vec2{3, 3}, 1, h);
  StepFrames(20);
  DestroyImmediate(*obj);
  StepFrames(20);
  EXPECT_FALSE(a.IsActive());
  EXPECT_FALSE(b.IsActive());
  // Shows that the tweens had moved before the target vanished; without this the equality below
  // could hold for two values that never left zero.
  EXPECT_GT(single, 0);
  EXPECT_EQ(std::bit_cast<std::uint32_t>(single), std::bit_cast<std::uint32_t>(pair.x));
}
