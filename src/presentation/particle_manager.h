// Particle effects: the scene's effect spawner (templates by table index, by name, or at random
// from three success tiers), and the small components that sit on effect templates: auto start
// with the canvas's sorting order, scale forcing, random drifting rotation, the S-shaped frame
// effect and the random shooter.
#pragma once

#include <string>
#include <vector>

#include "core/singleton.h"
#include "platform/canvas.h"
#include "platform/engine.h"
#include "platform/particles.h"
#include "platform/rect_transform.h"
#include "platform/ui_events.h"

namespace game {

// The effect names callers pass by name.
class ParticleName {
 public:
  static inline const std::string SmallSuccess = "SmallSuccess";
  static inline const std::string Success = "Success";
};

class ParticleManager : public Singleton<ParticleManager> {
 public:
  static inline const std::string kMissingSystemLog = "缺失粒子";
  static inline const std::string kOutOfRangeLog = "OutOfRange";
  static inline const std::string kUnknownNameLog = "don't have particle :";
  static constexpr float kLifeTime = 10;

  // The object tables are configuration only; the path tables are what spawning reads.
  std::vector<engine::Ref<engine::GameObject>> particleArray;
  std::vector<std::string> particlePathArray;
  std::vector<engine::Ref<engine::GameObject>> SmallSuccessArray;
  std::vector<std::string> SmallSuccessPathArray;
  std::vector<engine::Ref<engine::GameObject>> SuccessArray;
  std::vector<std::string> SuccessPathArray;
  std::vector<engine::Ref<engine::GameObject>> BigSuccessArray;
  std::vector<std::string> BigSuccessPathArray;
  // Default parent of spawned effects; the nearest canvas above the manager when left empty.
  engine::Ref<engine::Canvas> canvas;

  // Activates and plays the system; a missing one is an error.
  static void Play(const engine::Ref<engine::ParticleSystem>& liZi);
  // The same, and stops its emission `durationTime` seconds later.
  static void Play(const engine::Ref<engine::ParticleSystem>& liZi, float durationTime);

  // A random effect of a tier at a world position.
  static void SmallSuccess(engine::Vec3 position);
  static void SmallSuccess(const engine::Transform& tran);
  static void SmallSuccess(const engine::GameObject& go);
  // Then the small-success sound when `withSound`, and a 0.5 s fade of `tran` to 1 when
  // `withDisplay`, else to 0.
  static void SmallSuccess(engine::Transform& tran, bool withSound, bool withDisplay);
  static void Success(engine::Vec3 position);
  static void Success(const engine::Transform& tran);
  static void Success(const engine::GameObject& go);
  static void Success();
  static void BigSuccess();

  // The first effect of the table whose name equals `name`, else the first containing it (and
  // for the small-success name, the first containing "star"), ignoring case; made active and
  // playing under `parentTran` (default: the canvas), with scale 1 when `standardization`.
  void Show(engine::Vec3 position, const std::string& name, engine::Transform* parentTran = nullptr,
            bool standardization = false);
  // The effect at `index` of the table, as its template was saved (not activated or played).
  void Show(engine::Vec3 position, int index = 0, engine::Transform* parentTran = nullptr);
  // As the by-index Show, destroyed `time` seconds after it starts.
  void Show_New(engine::Vec3 position, int index = 0, engine::Transform* parentTran = nullptr,
                int time = 10);
  void Test();

 protected:
  void Awake() override;

 private:
  void TierSpawn(const std::vector<std::string>& paths, engine::Vec3 position);
  void ShowParticleWithPrefab(engine::Vec3 position, const engine::GameObject& prefab,
                              engine::Transform* parent = nullptr, bool standardization = false);
  engine::Ref<engine::GameObject> Spawn(const engine::GameObject& prefab, engine::Vec3 position,
                                        engine::Transform* parent, float lifeTime);
  engine::Transform* DefaultParent() const;
  engine::Vec3 OwnPosition() const;
};

class ParticleTools {
 public:
  // Sets the sorting order of the actor's sprite renderer and of its particle system's renderer
  // (each when present and different), then of every child in turn when `isRecursion`.
  static void setRenderSortingLayerByActor(engine::GameObject* actor, int order, bool isRecursion);

 private:
  static void setSpriteRenderSortingLayerByActor(engine::GameObject& actor, int order);
  static void setParticleSystemSortingLayerByActor(engine::GameObject& actor, int order);
};

// Plays the object's particle system and keeps the sorting order of every renderer below it equal
// to that of the nearest canvas above, so that particles inside the UI draw at its depth.
class ParticleAutoStart : public engine::Behaviour {
 public:
  bool layerInherit = false;

 protected:
  void Start() override;
  void Update() override;

 private:
  void UpdateLayer();
  engine::Ref<engine::Canvas> canvasParent;
  int layerIndex = -1;
  bool reportedNoCanvas_ = false;
};

// Forces the particle systems below it to scale with their own transforms.
class PSScale : public engine::Behaviour {
 public:
  // The screen size the older kit records for the whole run (Globe shows the same two values);
  // a tall screen gets smaller particles.
  static inline float screenW = 0;
  static inline float screenH = 0;
  float psScaleFloat = 0.1f;
  engine::Event<> finEvent;

  void Play();
  void Finish();

 protected:
  void Start() override;

 private:
  void Reset();
  std::vector<engine::Ref<engine::ParticleSystem>> ps;
};

// Tweens the scale of the particle systems below it.
class UIParticleScale : public engine::Behaviour {
 public:
  float psScaleFloat = 1;
  float psScaleFloat_new = 0.5f;
  float time = 1;
  bool isStart = false;

  void Show();
  void Hide();

 protected:
  void Start() override;
  void Update() override;

 private:
  void TweenScale(float to, double duration);
  std::vector<engine::Ref<engine::ParticleSystem>> ps;
  float psScale = 0;
  bool IsPlay = false;
};

// Drifts toward a new random orientation every `rotateEverySecond` seconds.
class PL_RandomRotate : public engine::Behaviour {
 public:
  float rotateEverySecond = 1;
  void randomRot();

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::Quat rotTarget;
};

// Base of custom effect templates, played at a target.
class DIYParticle : public engine::Behaviour {
 public:
  virtual void Play(engine::Transform* target);
};

class STypeParticle;

// Frames a target rectangle with two emitters that run from its top centre to its bottom corners.
class STypeParticleArray : public DIYParticle {
 public:
  engine::Ref<engine::Transform> pos1_1;
  engine::Ref<engine::Transform> pos1_2;
  engine::Ref<engine::Transform> pos2_1;
  engine::Ref<engine::Transform> pos2_2;
  std::vector<engine::Ref<STypeParticle>> particleArray;

  void Play();
  void Play(engine::Transform* target) override;
};

// Moves its emitters from `pos1` down to `pos2`, swinging right and left across the line.
class STypeParticle : public engine::Behaviour {
 public:
  engine::Ref<engine::RectTransform> slot;
  engine::Ref<engine::RectTransform> pos1;
  engine::Ref<engine::RectTransform> pos2;
  float offsetX = 0;
  float time = 2;
  int waveCount = 1;

  void Play();
  void Reset();

 protected:
  void Awake() override;

 private:
  void Swing(float toX, double delay, double half);
  void StopEmitters();
  engine::Vec3 posOld{};
};

// Shoots random templates out of random exit points across the screen.
class PrefabCreater : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::GameObject>> prefabs;
  std::vector<engine::Ref<engine::GameObject>> exports;
  float durationMin = 0;
  float durationMax = 0;

  void Shot();

 protected:
  void Start() override;

 private:
  float moveDistance = 0;
};

class Over : public engine::Behaviour {};

class EffectShow : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> prefab;
  void Show() {}
};

}  // namespace game
