// Particle systems, headless: no particles are drawn, but a system keeps the state the game
// reads and sets (playing, emitting, alive, its main settings and its renderer's sorting order),
// with the timing of the effect: a system emits for `duration` seconds (for ever when looping) and
// its last particles live `startLifetime` seconds longer.
//
// The clock is the game's (scaled) time unless `useUnscaledTime`. State is worked out from that
// clock when asked, so it does not depend on the order of the frame's updates.
#pragma once

#include "platform/engine.h"

namespace engine {

enum class ParticleSimulationSpace { Local = 0, World = 1, Custom = 2 };
// How the system follows its transforms' scale: the whole hierarchy's, its own only, or only the
// emitter shape's.
enum class ParticleScalingMode { Hierarchy = 0, Local = 1, Shape = 2 };
enum class ParticleStopBehavior { StopEmittingAndClear = 0, StopEmitting = 1 };

// The renderer of a particle system: its place in the draw order. A particle system adds one to
// its object when the object has none.
class ParticleSystemRenderer : public Behaviour {
 public:
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;
};

class ParticleSystem : public Behaviour {
 public:
  // Main settings.
  float duration = 5;
  bool loop = true;
  bool playOnAwake = true;
  float startLifetime = 5;
  float startSpeed = 5;
  float startSize = 1;
  Color startColor = Color::White();
  ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
  ParticleScalingMode scalingMode = ParticleScalingMode::Local;
  bool useUnscaledTime = false;

  // Starts (or resumes after Pause) the system and, with `withChildren`, every system below it.
  void Play(bool withChildren = true);
  // Ends emission; with StopEmittingAndClear the living particles go too, else they live out.
  void Stop(bool withChildren = true,
            ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
  // Removes the living particles; a playing system keeps emitting.
  void Clear(bool withChildren = true);
  void Pause(bool withChildren = true);

  // From Play until the effect is over (emission done and its last particles gone); false at once
  // after Stop, and while paused.
  bool isPlaying() const;
  bool isEmitting() const;
  bool isPaused() const { return state_ == State::Paused; }
  bool isStopped() const { return !isPlaying() && !isPaused(); }
  // Particles are alive (in this system, or below it with `withChildren`).
  bool IsAlive(bool withChildren = true) const;
  // Seconds into the current cycle of the effect.
  double time() const;
  // How many times Play started the system from stopped.
  int playCount() const { return playCount_; }

  // The renderer on the same object (added when missing).
  Ref<ParticleSystemRenderer> renderer();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  enum class State { Stopped, Playing, Paused };
  double Clock() const;
  // Seconds since the current play started, pauses left out.
  double Elapsed() const;
  template <class F>
  void ForEach(bool withChildren, F f);
  void PlayOne();
  void StopOne(ParticleStopBehavior behavior);
  void ClearOne();
  void PauseOne();

  State state_ = State::Stopped;
  double started_ = 0;  // clock at play start, moved forward by pauses
  double pausedAt_ = 0;
  double emitStop_ = -1;   // elapsed at which Stop ended emission; -1 while it goes on
  double clearedAt_ = -1;  // elapsed at which the living particles were removed
  // Elapsed at which emission ends (infinite for a looping system not stopped).
  double EmissionEnd() const;
  bool AliveSelf() const;
  bool Over() const;
  int playCount_ = 0;
};

}  // namespace engine
