/*
 * Tests how a ParticleSystem moves between playing, emitting, alive, paused and stopped as the
 * engine's clock is stepped. MakeBurst builds a short effect with known timings, the tests drive
 * it with calls such as Play, Stop, Clear and Pause, and Step or StepFor advance time between the
 * checks. Emission and the life of particles already out are checked apart, because an effect that
 * is left alone counts as playing until both are over. The last test loads its objects from scene
 * data instead, and covers cloning and a LineRenderer too.
 */
#include "platform/particles.h"

#include <fstream>

#include "platform/line_renderer.h"
#include "support/engine_fixture.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

class Particles : public EngineTest {
 protected:
  // A one-shot effect: emits for 1 s, particles live 0.5 s.
  Ref<ParticleSystem> MakeBurst(const std::string& name, Transform* parent = nullptr) {
    auto go = parent ? GameObject::Create(name, parent) : GameObject::Create(name);
    // The object is inactive while the component is added, so that playOnAwake can be turned off
    // before activation acts on it; otherwise the effect would already be playing when the test
    // gets it.
    go->SetActive(false);
    auto ps = go->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->loop = false;
    ps->duration = 1;
    ps->startLifetime = 0.5f;
    go->SetActive(true);
    return ps;
  }
};

TEST_F(Particles, AOneShotEffectPlaysForItsDurationPlusTheLastParticlesLife) {
  auto ps = MakeBurst("fx");
  EXPECT_FALSE(ps->isPlaying());
  ps->Play();
  struct Probe {
    double at;
    bool playing, emitting, alive;
  };
  // Emission ends at 1 s and the last particles die by 1 + 0.5 = 1.5 s. So 1.1 and 1.4 still play
  // without emitting, and 1.6 is over.
  const Probe probes[] = {
      {0.0, true, true, true},  {0.9, true, true, true},    {1.1, true, false, true},
      {1.4, true, false, true}, {1.6, false, false, false}, {3.0, false, false, false},
  };
  double t = 0;
  for (const auto& p : probes) {
    // Probe times count from Play, so only the gap since the previous probe is stepped, for
    // example 1.1 - 0.9 = 0.2 s.
    StepFor(p.at - t, 0.05);
    t = p.at;
    EXPECT_EQ(ps->isPlaying(), p.playing) << "at " << p.at;
    EXPECT_EQ(ps->isEmitting(), p.emitting) << "at " << p.at;
    EXPECT_EQ(ps->IsAlive(), p.alive) << "at " << p.at;
  }
  EXPECT_TRUE(ps->isStopped());
  ps->Play();
  EXPECT_TRUE(ps->isPlaying()) << "an effect that is over plays again";
  EXPECT_EQ(ps->playCount(), 2);
}

TEST_F(Particles, StopLetsParticlesLiveOutUnlessCleared) {
  auto looping = MakeBurst("loop");
  looping->loop = true;
  looping->Play();
  // Ten whole cycles of 1 s and half of the eleventh, which is why time() reads 0.5 below.
  StepFor(10.5, 0.1);
  EXPECT_TRUE(looping->isPlaying()) << "a looping effect plays until stopped";
  EXPECT_NEAR(looping->time(), 0.5, 1e-6) << "cycles through its duration";
  looping->Stop();
  EXPECT_FALSE(looping->isPlaying()) << "at once";
  EXPECT_FALSE(looping->isEmitting());
  EXPECT_TRUE(looping->IsAlive()) << "the living particles finish";
  // 0.6 s outlasts the 0.5 s lifetime, so even a particle emitted just before Stop is gone.
  StepFor(0.6, 0.1);
  EXPECT_FALSE(looping->IsAlive());

  looping->Play();
  StepFor(0.2, 0.1);
  looping->Stop(true, ParticleStopBehavior::StopEmittingAndClear);
  EXPECT_FALSE(looping->IsAlive());

  looping->Play();
  StepFor(0.2, 0.1);
  looping->Clear();
  EXPECT_FALSE(looping->IsAlive()) << "cleared";
  EXPECT_TRUE(looping->isPlaying()) << "clearing does not stop emission";
  Step(0.1);
  EXPECT_TRUE(looping->IsAlive()) << "new particles";

  auto burst = MakeBurst("burst");
  burst->Play();
  // Emission ended at 1 s, so only living particles keep this effect playing, and Clear ends it.
  // The looping effect above still emits and plays on.
  StepFor(1.1, 0.1);
  burst->Clear();
  EXPECT_FALSE(burst->isPlaying()) << "emission over and nothing left alive";
}

TEST_F(Particles, ChildrenFollowUnlessAskedNotTo) {
  auto root = MakeBurst("root");
  auto child = MakeBurst("child", &root->transform());
  auto hidden = MakeBurst("hidden", &root->transform());
  hidden->gameObject().SetActive(false);
  root->Play();
  EXPECT_TRUE(child->isPlaying());
  EXPECT_FALSE(hidden->isPlaying()) << "an inactive system does not play";
  // The argument false limits the call to root itself; the Stop with true further down reaches the
  // child as well.
  root->Stop(false);
  EXPECT_FALSE(root->isPlaying());
  EXPECT_TRUE(child->isPlaying());
  EXPECT_TRUE(root->IsAlive(true));
  root->Stop(true, ParticleStopBehavior::StopEmittingAndClear);
  EXPECT_FALSE(child->isPlaying());
  EXPECT_FALSE(root->IsAlive(true));
  root->Play(false);
  EXPECT_FALSE(child->isPlaying());
}

TEST_F(Particles, ActivationPlaysOnAwakeAndDeactivationClears) {
  auto go = GameObject::Create("fx");
  go->SetActive(false);
  auto ps = go->AddComponent<ParticleSystem>();
  EXPECT_FALSE(ps->isPlaying());
  go->SetActive(true);
  EXPECT_TRUE(ps->isPlaying()) << "play on awake";
  ASSERT_TRUE(ps->renderer()) << "a system brings its renderer";
  EXPECT_EQ(go->GetComponents<ParticleSystemRenderer>().size(), 1u);
  go->SetActive(false);
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_FALSE(ps->IsAlive());
  ps->playOnAwake = false;
  go->SetActive(true);
  EXPECT_FALSE(ps->isPlaying());
}

TEST_F(Particles, GameTimeUnlessUnscaledAndPauseHoldsTheClock) {
  auto scaled = MakeBurst("scaled");
  auto unscaled = MakeBurst("unscaled");
  // Two seconds of stepping exceed the effect's 1.5 s on the unscaled clock, while the scaled one
  // advances by nothing.
  unscaled->useUnscaledTime = true;
  scaled->Play();
  unscaled->Play();
  Time::SetTimeScale(0);
  StepFor(2, 0.1);
  EXPECT_TRUE(scaled->isPlaying()) << "game time stood still";
  EXPECT_FALSE(unscaled->isPlaying());
  Time::SetTimeScale(1);

  scaled->Pause();
  EXPECT_TRUE(scaled->isPaused());
  EXPECT_FALSE(scaled->isPlaying());
  StepFor(5, 0.1);
  scaled->Play();
  EXPECT_TRUE(scaled->isPlaying()) << "resumed where it was";
  EXPECT_EQ(scaled->playCount(), 1);
  // No game time had passed before the pause, and the 5 s spent paused do not count. The full 1.5
  // s therefore starts here: still playing at 1.4, over at 1.6.
  StepFor(1.4, 0.1);
  EXPECT_TRUE(scaled->isPlaying());
  StepFor(0.2, 0.1);
  EXPECT_FALSE(scaled->isPlaying());
}

TEST_F(Particles, SettingsAndDrawOrderComeFromDataAndSurviveCloning) {
  testing_support::TempDir assets;
  folders::SetAssets(assets.path());
  std::filesystem::create_directories(assets / "scenes");
  // Enumerations are stored as numbers: simulationSpace 1 loads as World and scalingMode 0 as
  // Hierarchy. The renderer is listed although a system brings its own, so loading must still end
  // with a single one, carrying the listed sortingOrder.
  std::ofstream(assets / "scenes/S.json") << R"({"objects": [{"name": "Stars", "components": [
    {"type": "ParticleSystem", "fields": {"duration": 2, "loop": false, "startSize": 0.3,
      "startColor": {"r": 1, "g": 0.8, "b": 0, "a": 1}, "simulationSpace": 1,
      "scalingMode": 0, "playOnAwake": false}},
    {"type": "ParticleSystemRenderer", "fields": {"sortingOrder": 12}}]},
    {"name": "Line", "components": [{"type": "LineRenderer", "fields": {
      "positions": [{"x": 0, "y": 0, "z": 0}, {"x": 2, "y": 1, "z": 0}], "startWidth": 0.2,
      "endWidth": 0.1, "sortingOrder": 3, "useWorldSpace": false}}]}]})";
  engine().LoadScene("S");
  auto ps = Find("Stars")->GetComponent<ParticleSystem>();
  EXPECT_FLOAT_EQ(ps->duration, 2);
  EXPECT_FALSE(ps->loop);
  EXPECT_FLOAT_EQ(ps->startSize, 0.3f);
  EXPECT_EQ(ps->startColor, (Color{1, 0.8f, 0, 1}));
  EXPECT_EQ(ps->simulationSpace, ParticleSimulationSpace::World);
  EXPECT_EQ(ps->scalingMode, ParticleScalingMode::Hierarchy);
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_EQ(ps->renderer()->sortingOrder, 12);
  EXPECT_EQ(Find("Stars")->GetComponents<ParticleSystemRenderer>().size(), 1u);

  auto copy = Instantiate(*ps);
  EXPECT_FLOAT_EQ(copy->startSize, 0.3f);
  EXPECT_EQ(copy->renderer()->sortingOrder, 12);
  EXPECT_EQ(copy->gameObject().GetComponents<ParticleSystemRenderer>().size(), 1u);

  auto line = Find("Line")->GetComponent<LineRenderer>();
  ASSERT_EQ(line->positionCount(), 2);
  EXPECT_EQ(line->GetPosition(1), (Vec3{2, 1, 0}));
  EXPECT_EQ(line->sortingOrder, 3);
  // Halfway along, the width lies midway between 0.2 and 0.1.
  EXPECT_FLOAT_EQ(line->WidthAt(0.5f), 0.15f);
  auto lineCopy = Instantiate(*line);
  EXPECT_EQ(lineCopy->positions(), line->positions());
}

}  // namespace
