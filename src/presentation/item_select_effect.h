// Selection highlights, spotlights and sprite tails: one highlight behind the selected button,
// made on demand from its template and moved from button to button with a small sparkle; an item
// that spins and jumps when shown; a frame with a particle running round its corners; swinging
// lamps and a ring of beams; and a trail of fading copies behind a moving sprite.
#pragma once

#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/tween.h"

namespace game {

class ItemSelectEffectBG : public engine::Behaviour {
 public:
  static inline const std::string kTemplate = "ItemSelectEffectBGPrefab";
  static constexpr double kParticleDelay = 0.1;

  static inline engine::Ref<ItemSelectEffectBG> instance;

  // The current highlight; a fresh copy of the template when there is none. None (logged) when
  // the template is missing.
  static engine::Ref<ItemSelectEffectBG> Instance();

  // Makes the highlight the first child of `parent` at local (0, 0, 0), scale 1, and sparkles
  // 0.1 s later.
  void Show(engine::Transform& parent);
  // The same at scale `num`.
  void Show(engine::Transform& parent, int num);
  // The same, moved by `position` from the parent's origin (local units).
  void Show_locapos(engine::Transform& parent, engine::Vec3 position);
  // The same, placed at the world `position`.
  void Show(engine::Transform& parent, engine::Vec3 position);
  // Destroys the highlight; the next Instance makes a new one.
  void End();
  void ShowParticle();

 protected:
  void Awake() override;
};

// The second highlight, which also plays the button sound.
class ItemSelectEffectBG2 : public engine::Behaviour {
 public:
  static inline const std::string kTemplate = "ItemSelectEffectBGPrefab2";

  static inline engine::Ref<ItemSelectEffectBG2> instance;

  static engine::Ref<ItemSelectEffectBG2> Instance();
  void Show(engine::Transform& parent);
  void Show(engine::Transform& parent, engine::Vec3 position);
  void ShowParticle();

 protected:
  void Awake() override;
};

// On a button or any tappable object: a tap (a press, without a button) puts the highlight on
// the object's parent, or on the object itself.
class ItemSelectEffectBtn : public engine::Behaviour {
 public:
  bool ShowOnParent = true;
  void Click();

 protected:
  void Start() override;
};

// A shown item spins while its picture jumps up and settles, then plays a level-up sound.
class ItemShowAnim : public engine::Behaviour {
 public:
  static inline const std::string kSound = "小升级";
  static constexpr double kStopAfter = 2;

  engine::Ref<engine::Transform> image;

  void Show();
};

// A selection frame round which a particle object runs along four corner markers.
class XuanZhongKuang : public engine::Behaviour {
 public:
  static inline engine::Ref<XuanZhongKuang> instance;

  engine::Ref<engine::Transform> pos0;
  engine::Ref<engine::Transform> pos1;
  engine::Ref<engine::Transform> pos2;
  engine::Ref<engine::Transform> pos3;
  engine::Ref<engine::GameObject> lizi;
  float time = 0.5f;

  void Play();
  // Moves the frame to `tran` and starts the run from the first corner.
  void Play1(const engine::Ref<engine::Transform>& tran);
  // Hides the particle and stops every run.
  void End();
  // Hides the particle only; a run goes on unseen.
  void Hide();

 protected:
  void Awake() override;
  void Start() override;

 private:
  void StartPath();

  engine::Sequence se;
  engine::Tween t;
  engine::Tween t1;
  engine::Tween t2;
  engine::Tween t3;
};

// Two stage lamps that swing together between 15 and -15 degrees, forever.
class JuGuangDeng : public engine::Behaviour {
 public:
  static constexpr float kAngle = 15;
  static constexpr double kSwingTime = 1;

  engine::Ref<engine::GameObject> deng0;
  engine::Ref<engine::GameObject> deng1;

  void Play();

 private:
  void Swing(float angle);
};

// A ring of beams that light up one after another, forever.
class JuGuangDeng1 : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> parent;
  std::vector<engine::Ref<engine::Transform>> lists;
  float time = 0.5f;
  bool isPlay = false;
  int count = 0;

  // Takes the children of `parent` as the beams, all dark; needed before Play.
  void Initialize();
  void Play();

 private:
  void Step();
  int index = 0;
};

// A trail of fading copies of the moving sprite, reused once faded.
class MySpriteTail : public engine::Behaviour {
 public:
  static inline const std::string kLimitKey = "CreateTail";
  static inline const std::string kCopyName = "Tail";

  float interval = 0.05f;
  float duration = 0.5f;
  engine::Ref<engine::Transform> tailParent;
  std::vector<engine::Ref<engine::Transform>> tailItemList;
  std::vector<engine::Ref<engine::Transform>> tailItemUsingList;
  bool isPlaying = true;

  void Play() { isPlaying = true; }
  // Ends the trail: every copy, fading or free, is destroyed with its fade.
  void Stop();

 protected:
  void Start() override;
  void Update() override;

 private:
  void PlaceCopy();
  engine::Ref<engine::Transform> MakeCopy();
  engine::Vec3 lastPos{};
};

}  // namespace game
