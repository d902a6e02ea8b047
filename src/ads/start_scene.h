// The start screen: its controller pulses the start button, plays the screen's music, reveals
// the title (a fill reveal, a mask reveal, or both), slides the detail views in and, on a tap,
// leaves for the next scene (the map) through the scene loader.
#pragma once

#include <memory>
#include <string>

#include "platform/engine.h"
#include "platform/graphics.h"
#include "platform/particles.h"
#include "platform/sound.h"
#include "platform/ui_events.h"

namespace game {

class ViewDisplay;
class ViewItemDisplay;

// Reveals the title picture by its fill amount while a light sweeps across it.
class TitleDisplay : public engine::Behaviour {
 public:
  static inline const std::string kSound = "光魔法";
  static constexpr float kFillDelay = 0.3f;

  engine::Ref<engine::Image> title;
  engine::Ref<engine::GameObject> effect;
  engine::Ref<engine::GameObject> effect1;
  engine::Ref<engine::GameObject> effect3;
  engine::Ref<engine::Transform> movePos;
  float time = 2;
  engine::Event<> finEvent;

  void Play();

 protected:
  void Awake() override;

 private:
  void SweepEnd();
};

// Reveals the title by sliding a clipping mask over it; the title itself stays still.
class TitleDisplay2 : public engine::Behaviour {
 public:
  static constexpr float kMoveDelay = 0.3f;
  static constexpr float kMoveSeconds = 2;

  engine::Ref<engine::Transform> mask;
  engine::Ref<engine::Transform> title;
  engine::Ref<engine::Transform> movePos;
  engine::Ref<engine::Transform> effect;
  engine::Ref<engine::Transform> effectMovePos;
  std::string soundName = "开屏按钮";
  engine::Vec3 titlePos{};
  engine::Ref<engine::ParticleSystem> liZi;
  // Only fires when there are particles to start.
  engine::Event<> finEvent;

  void Play();

 protected:
  void Awake() override;
  void LateUpdate() override;
};

class StartSceneTemplate : public engine::Behaviour {
 public:
  static constexpr float kDetailDelay = 1.5f;
  static constexpr float kLeaveDelay = 1.5f;

  engine::Ref<game::TitleDisplay> title;
  engine::Ref<TitleDisplay2> title2;
  engine::Ref<ViewDisplay> detailView;
  engine::Ref<ViewDisplay> detailView2;
  engine::Ref<engine::GameObject> startBtn;
  std::string StartBtnClickSound = "琴";
  std::shared_ptr<engine::AudioClip> BGMusic;
  engine::Ref<engine::GameObject> EffectPrefab;
  engine::Ref<ViewItemDisplay> EffectAfterShow;
  std::string NextSceneName = "Map";

  void TitleDisplay();
  void DetailDisplay();
  // Every tap plays the sound and the effect; the loader absorbs the repeated loads.
  void StartBtnClick();
  void ToMap();

 protected:
  void Start() override;
};

}  // namespace game
