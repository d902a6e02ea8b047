// The stage show of story level 5: light and effect buttons, a cheering crowd and camera
// flashes around a show that opens the victory panel after 5 s; two drink-pouring drop targets;
// and dancers whose skeletal poses play in sequence.
#pragma once

#include <string>
#include <vector>

#include "interaction/drag_item_anim.h"
#include "platform/engine.h"
#include "platform/skeletal.h"
#include "platform/ui_events.h"
#include "platform/ui_widgets.h"

namespace game {

class WaterDisplayAnim;

class Lv5BiaoYanCtrl : public engine::Behaviour {
 public:
  static inline const std::string kCheerSound = "2欢呼音效";
  static constexpr double kVictoryDelay = 5;
  static constexpr float kCheerMin = 6;
  static constexpr float kCheerMax = 8;
  static constexpr int kCombinations = 7;

  std::vector<engine::Ref<engine::GameObject>> guangGOArray;
  std::vector<engine::Ref<engine::GameObject>> liZiArray;
  engine::Ref<engine::Button> guangBtn;
  engine::Ref<engine::Button> liZiBtn;
  int lightIndex = 0;
  int particleIndex = 0;
  engine::Event<> finEvent;

  // The lights of each combination, by index into guangGOArray.
  static const std::vector<int>& LightsOf(int combination);

  void Play();
  void Cheer();
  void ChangeLight();
  void ChangeParticle();
  void Finish() { finEvent.Invoke(); }

 protected:
  void Start() override;
};

class Lv5FlashCtrl : public engine::Behaviour {
 public:
  static constexpr float kFirstMin = 1;
  static constexpr float kFirstMax = 3;
  static constexpr float kNextMin = 3;
  static constexpr float kNextMax = 7;
  static constexpr float kPopTime = 0.5f;
  static constexpr double kFadeAfter = 0.75;
  static constexpr float kFadeTime = 0.5f;

  engine::Ref<engine::Transform> flashImage;
  std::vector<engine::Ref<engine::Transform>> slots;
  engine::Event<> finEvent;

  void Play();
  void Finish() { finEvent.Invoke(); }

 protected:
  void Start() override;
};

// What the two pouring reactions share: the bottle snapped into the slot, the pouring bottle in
// its place, the glass filled, the bottle rotated back and carried off screen with the slot.
// They differ in the stream and the fill.
class JiaJiuPour : public DragItemAnimLauncher {
 public:
  static inline const std::string kPourSound = "倒水";
  static constexpr double kPourAt = 0.2;
  static constexpr double kFillAt = 0.7;
  static constexpr double kStreamOutAt = 1.2;
  static constexpr double kBackAt = 2.2;
  static constexpr double kLeaveAt = 2.4;
  static constexpr double kFinAt = 3.4;
  static constexpr float kHideFade = 1.5f;
  static constexpr float kFillTime = 1;
  static constexpr float kTurnBack = 0.2f;
  static constexpr float kLeaveTime = 1;

  engine::Ref<engine::Transform> slot;
  engine::Ref<engine::Transform> jiuJingPing2;
  engine::Ref<engine::Transform> shuiQingDao;
  engine::Ref<engine::Transform> shuiInBeiZi;
  engine::Ref<engine::Transform> hideImg;
  engine::Ref<engine::Transform> hideImg2;
  engine::Ref<engine::Transform> outScreenPos;

  JiaJiuPour() = default;
  JiaJiuPour(const JiaJiuPour&) = delete;

  void AnimPlay(engine::Ref<engine::GameObject> targetGO) override;
  void Play() {}

 protected:
  void Start() override;
  virtual void StreamIn() = 0;
  virtual void Fill() = 0;
  virtual void StreamOut() = 0;
};

class Lv5_3JiaJiuGame : public JiaJiuPour {
 public:
  static constexpr float kStreamFade = 0.5f;

  std::vector<engine::Ref<engine::Transform>> showImageArray;
  std::vector<engine::Ref<engine::Transform>> hideImageArray;
  engine::Ref<WaterDisplayAnim> waterDisplayAnim;

 protected:
  void StreamIn() override;
  void Fill() override;
  void StreamOut() override;
};

class Lv5_3JiaJiuGame2 : public JiaJiuPour {
 public:
  static constexpr float kStreamFade = 0.1f;
  static constexpr float kStreamMove = 0.5f;

  engine::Ref<engine::Transform> shuiLiuEndPos;

 protected:
  void StreamIn() override;
  void Fill() override;
  void StreamOut() override {}
};

// A dancer: pose armatures (0 the resting pose) played in the sequence `lists`, one every `speed`
// seconds, and a fall.
class TiaoWu_Animi : public engine::Behaviour {
 public:
  static inline const std::string kFall = "anim";
  static inline const std::string kEmptyLog = "TiaoWu_Animi: no poses in the sequence of ";
  static constexpr int kPoses = 9;

  bool ren1 = false;
  float speed = 2;
  float timeScale = 0.5f;
  std::vector<engine::Ref<engine::SkeletalAnimation>> anims;
  engine::Ref<engine::SkeletalAnimation> daodi;
  std::vector<int> lists;
  bool isPlay = false;
  bool isplay2 = false;
  int num = 0;

  void Init();
  void Init_list();
  void PlayAnimi();
  void Next(int num, int index);
  void Play(int num);
  void Play_loop(int num);
  void End();
  void DaoDi();
  void Play_end();
  void PlayAnimiNext();
  // The animation a pose plays: the resting one for pose 0.
  std::string AnimationOf(int pose) const;

 protected:
  void Update() override;

 private:
  void Show(int pose, bool once);
};

}  // namespace game
