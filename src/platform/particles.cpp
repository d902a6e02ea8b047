/*
 * Derives a particle system's state from a few remembered instants instead of simulating
 * particles: when the play started, when it paused, and the elapsed times at which emission
 * stopped or particles were cleared. Play, Stop, Clear and Pause go through ForEach and move those
 * instants one system at a time, while the queries compute their answers from Elapsed and
 * EmissionEnd at the moment of the call. Enabling and disabling the component run the same
 * single-system steps.
 */
#include "platform/particles.h"

#include <cmath>
#include <limits>

namespace engine {

double ParticleSystem::Clock() const {
  const TimeState& t = Engine::Current().time();
  return useUnscaledTime ? t.unscaledTime : t.time;
}

double ParticleSystem::Elapsed() const {
  return (state_ == State::Paused ? pausedAt_ : Clock()) - started_;
}

double ParticleSystem::EmissionEnd() const {
  // A negative duration counts as zero. An earlier stop wins: with duration 5 and a stop at 2,
  // emission ends at 2.
  double end = loop ? std::numeric_limits<double>::infinity()
                    : static_cast<double>(duration > 0 ? duration : 0);
  if (emitStop_ >= 0 && emitStop_ < end) end = emitStop_;
  return end;
}

// Particles made after the last clear that have not yet reached the end of their life.
bool ParticleSystem::AliveSelf() const {
  // Before the first play started_ is still 0, so Elapsed would give the whole clock.
  if (playCount_ == 0) return false;
  double t = Elapsed();
  double end = EmissionEnd();
  double lifetime = startLifetime > 0 ? startLifetime : 0;
  // The newest particle dates from now or from the end of emission, so a clear at or after that
  // instant leaves nothing. With duration 5, a clear at 6 gives 5 <= 6 and no particles; a clear
  // at 3, asked about at 4, leaves those emitted since.
  double lastEmitted = t < end ? t : end;
  if (clearedAt_ >= 0 && lastEmitted <= clearedAt_) return false;
  return t < end + lifetime;
}

// Emission has ended and its last particle is gone.
bool ParticleSystem::Over() const {
  return Elapsed() >= EmissionEnd() && !AliveSelf();
}

bool ParticleSystem::isPlaying() const {
  return state_ == State::Playing && !Over();
}

bool ParticleSystem::isEmitting() const {
  return state_ == State::Playing && Elapsed() < EmissionEnd();
}

bool ParticleSystem::IsAlive(bool withChildren) const {
  if (!withChildren) return AliveSelf();
  for (auto& ps : GetComponentsInChildren<ParticleSystem>(true))
    if (ps->AliveSelf()) return true;
  return false;
}

double ParticleSystem::time() const {
  if (playCount_ == 0) return 0;
  double t = Elapsed();
  // Keeps a zero divisor away from fmod. With duration 5, a loop at 12 seconds reads 2.
  if (duration <= 0) return 0;
  if (loop && emitStop_ < 0) return std::fmod(t, static_cast<double>(duration));
  return t < duration ? t : duration;
}

template <class F>
void ParticleSystem::ForEach(bool withChildren, F f) {
  if (!withChildren) {
    f(*this);
    return;
  }
  for (auto& ps : GetComponentsInChildren<ParticleSystem>(true))
    if (ps) f(*ps);
}

void ParticleSystem::PlayOne() {
  if (!gameObject().activeInHierarchy()) return;
  if (state_ == State::Paused) {
    // Moving the start by the length of the pause keeps Elapsed continuous: started at 10, paused
    // at 12 and resumed at 20, the start becomes 18 and Elapsed is still 2.
    started_ += Clock() - pausedAt_;
    state_ = State::Playing;
    return;
  }
  if (state_ == State::Playing && !Over()) return;
  state_ = State::Playing;
  started_ = Clock();
  emitStop_ = -1;
  clearedAt_ = -1;
  ++playCount_;
}

void ParticleSystem::StopOne(ParticleStopBehavior behavior) {
  if (state_ == State::Stopped) {
    if (behavior == ParticleStopBehavior::StopEmittingAndClear) ClearOne();
    return;
  }
  if (state_ == State::Paused) {
    // The clock of a paused system stands; it runs on from the pause.
    started_ += Clock() - pausedAt_;
  }
  // The state must leave Paused before Elapsed is read, since a paused system measures from
  // pausedAt_ and the start has just been moved past the pause.
  state_ = State::Stopped;
  double t = Elapsed();
  // A later stop does not move an earlier one.
  if (emitStop_ < 0 || t < emitStop_) emitStop_ = t;
  if (behavior == ParticleStopBehavior::StopEmittingAndClear) ClearOne();
}

void ParticleSystem::ClearOne() {
  if (playCount_ > 0) clearedAt_ = Elapsed();
}

void ParticleSystem::PauseOne() {
  // A finished effect stays unpaused, so it goes on reading as stopped.
  if (state_ != State::Playing || Over()) return;
  pausedAt_ = Clock();
  state_ = State::Paused;
}

void ParticleSystem::Play(bool withChildren) {
  ForEach(withChildren, [](ParticleSystem& ps) { ps.PlayOne(); });
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
  ForEach(withChildren, [behavior](ParticleSystem& ps) { ps.StopOne(behavior); });
}

void ParticleSystem::Clear(bool withChildren) {
  ForEach(withChildren, [](ParticleSystem& ps) { ps.ClearOne(); });
}

void ParticleSystem::Pause(bool withChildren) {
  ForEach(withChildren, [](ParticleSystem& ps) { ps.PauseOne(); });
}

Ref<ParticleSystemRenderer> ParticleSystem::renderer() {
  if (auto r = GetComponent<ParticleSystemRenderer>()) return r;
  return gameObject().AddComponent<ParticleSystemRenderer>();
}

void ParticleSystem::Awake() {
  if (!GetComponent<ParticleSystemRenderer>()) gameObject().AddComponent<ParticleSystemRenderer>();
}

void ParticleSystem::OnEnable() {
  // OnDisable leaves the system stopped, so enabling it again begins a new play from zero.
  if (playOnAwake) PlayOne();
}

// A deactivated system loses its particles, as the engine does.
void ParticleSystem::OnDisable() {
  StopOne(ParticleStopBehavior::StopEmittingAndClear);
}

static const auto kRegParticleRenderer =
    Register<ParticleSystemRenderer, Behaviour>("ParticleSystemRenderer")
        .Field("sortingLayerName", &ParticleSystemRenderer::sortingLayerName)
        .Field("sortingOrder", &ParticleSystemRenderer::sortingOrder);

static const auto kRegParticleSystem =
    Register<ParticleSystem, Behaviour>("ParticleSystem")
        .Field("duration", &ParticleSystem::duration)
        .Field("loop", &ParticleSystem::loop)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("simulationSpace", &ParticleSystem::simulationSpace)
        .Field("scalingMode", &ParticleSystem::scalingMode)
        .Field("useUnscaledTime", &ParticleSystem::useUnscaledTime);

}  // namespace engine
