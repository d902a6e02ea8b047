// The cleaning-tools task: a rag, a mop and a vacuum cleaner in turn. Each tool is dragged onto
// its dirty spots, snaps onto a spot, and the child rubs until the dirt has faded; a shared
// progress bar shows the mean cleanliness of the tool's spots. Two more arrival reactions of the
// same kind: a spot that cleans itself in 3 s and a broom that sweeps the litter away.
#pragma once

#include <string>
#include <vector>

#include "interaction/drag_item_anim.h"
#include "platform/engine.h"
#include "platform/particles.h"
#include "platform/ui_events.h"

namespace game {

class DragItem;
class MaBuGame;
class MyTouchPad;
class UIMovePath;
class ViewItemDisplay;

class QingJieGongJuGame : public engine::Behaviour {
 public:
  static constexpr double kFirstToolDelay = 0.8;
  static constexpr double kNextToolDelay = 0.5;
  static constexpr double kFinishDelay = 2.5;

  engine::Ref<MaBuGame> maBu;
  engine::Ref<MaBuGame> tuoBa;
  engine::Ref<MaBuGame> xiChenQi;
  engine::Event<> finEvent;

  void Play();
  void Finish();

 protected:
  void Start() override;
};

// One tool and its spots.
class MaBuGame : public engine::Behaviour {
 public:
  static constexpr float kBarTime = 0.2f;
  static constexpr float kBarStep = 0.01f;

  engine::Ref<DragItem> maBu;
  std::vector<engine::Ref<class MaBuCaAnim2>> maBuCaAnim2s;
  float lastValue = 0;
  bool isPlaying = false;
  engine::Event<> finEvent;

  void Play();
  void Finish();
  // The spots' mean cleanliness (not a number without spots).
  float MeanValue() const;

 protected:
  void Start() override;
  void Update() override;
};

// What the rubbed and the timed spot share: the tool taken into the slot over 0.2 s.
class MaBuSpotBase : public DragItemAnimLauncher {
 public:
  static constexpr float kSnapTime = 0.2f;
  static constexpr double kParticleOffDelay = 2;

  engine::Ref<engine::Transform> slot;
  engine::Ref<UIMovePath> movePath;
  engine::Ref<engine::GameObject> display;
  engine::Ref<engine::ParticleSystem> liZi;

 protected:
  // Hint ended, the tool frozen in its action state with its own drawing order and moved into
  // the slot; `then` runs once it is there.
  void TakeTool(const engine::Ref<engine::GameObject>& tool, std::function<void()> then);
  // The tool catches touches again and goes on; 2 s later the sparkle's object goes off.
  void ReleaseTool(const engine::Ref<engine::GameObject>& tool);
  void PlayEffect();
};

class MaBuCaAnim2 : public MaBuSpotBase {
 public:
  static inline const std::string kDefaultSound = "shua";
  static constexpr float kEventSeconds = 0.1f;
  static constexpr double kFadeInterval = 0.1;
  static constexpr double kEffectInterval = 0.5;
  static constexpr double kCleanInterval = 3;

  std::string soundName = kDefaultSound;
  float durationTime = 3;
  engine::Ref<MyTouchPad> touchPad;
  // Kept in single precision: the step 0.1 / durationTime sums to 1 in exactly
  // 10 x durationTime events in float, one event later in double.
  float value = 0;
  engine::Ref<ViewItemDisplay> guideView;
  engine::Ref<engine::GameObject> target;

  void AnimPlay(engine::Ref<engine::GameObject> targetGO) override;
  void Play();
  void ValueAdd();
  void Finish();

 protected:
  void Start() override;

 private:
  engine::ListenerId touchListener_ = 0;
};

class MaBuCaAnim : public MaBuSpotBase {
 public:
  static inline const std::string kSound = "shua";
  static constexpr float kCleanTime = 3;

  void AnimPlay(engine::Ref<engine::GameObject> targetGO) override;
  void Finish() { finEvent.Invoke(); }
  void Play() {}
};

class SaoBaAnim : public DragItemAnimLauncher {
 public:
  static inline const std::string kSound = "shua";
  static constexpr float kSnapTime = 0.2f;
  static constexpr float kDustTime = 0.5f;
  static constexpr float kTravelTime = 2;
  static constexpr float kSwingAngle = 15;
  static constexpr float kSwingTime = 0.25f;
  static constexpr float kGarbageTime = 1;

  engine::Ref<engine::Transform> boQi;
  engine::Ref<engine::Transform> boQiPos;
  engine::Ref<engine::Transform> saoBaRotateSlot;
  engine::Ref<engine::Transform> saoBaPos;
  engine::Ref<engine::ParticleSystem> saoBaLiZi;
  std::vector<engine::Ref<engine::GameObject>> lajiArray;
  bool IsHideUIView = false;

  void AnimPlay(engine::Ref<engine::GameObject> targetGO) override;
  void RotateOneTime();
  void HideGarbage(const std::vector<engine::Ref<engine::GameObject>>& items);
};

}  // namespace game
