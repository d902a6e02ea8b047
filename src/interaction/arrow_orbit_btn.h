// Swipe-arrow chains: a row of arrows the child sweeps in order with one stroke. The pointer
// chains react to the finger entering an arrow, the collider chains to a dragged object's 2D
// collider touching one. Plain chains light the passed arrows and lose the stroke on release;
// hiding chains hide the passed arrows and keep the stroke. The last arrow passed completes the
// chain (finishMessage, finishEvent) and fades it out.
#pragma once

#include <string>
#include <vector>

#include "core/my_message.h"
#include "platform/engine.h"
#include "platform/ui_events.h"

namespace game {

class ArrowOrbitBtn;

// The one implementation of the four chains; each concrete class picks how it detects and what
// it does with passed arrows.
class ArrowChainBase : public engine::Behaviour {
 public:
  static inline const std::string kArrowSound = "箭头音效";
  static inline const std::string kTemplate = "ArrowOrbitBtn";
  static inline const std::string kRoundTemplate = "ArrowOrbitRoundBtn";
  static inline const std::string kFinishKey = "Finish";
  static inline const std::string kHideLog = "545454";
  static constexpr int kSortingOrder = 85;
  static constexpr float kShowTime = 0.5f;
  static constexpr float kArrowFadeTime = 0.1f;
  static constexpr double kFinishInterval = 1;
  static constexpr double kBlinkPeriod = 0.5;

  engine::Ref<engine::Transform> btnParent;
  std::vector<engine::Ref<engine::Transform>> btns;
  MyMessage finishMessage;
  engine::Event<> finishEvent;
  std::string soundName;
  bool destoryWhenFinish = true;
  bool autoHide = true;
  bool isPlay = false;
  int currentIndex = 0;
  bool isFlicker = false;

  // A straight or a circular chain from its template, under `parent` at a world position.
  static engine::Ref<ArrowOrbitBtn> Create(engine::Vec3 position,
                                           const engine::Ref<engine::Transform>& parent);
  static engine::Ref<ArrowOrbitBtn> CreateRound(engine::Vec3 position,
                                                const engine::Ref<engine::Transform>& parent);

  void Init();
  void Play();
  // The collider chains' start for a host that drives the first arrow itself.
  void Play1();
  void Cancel();
  void Restart();
  void ActiveNext();
  void DisplaySelf();
  void SetEnable(int index, bool value);
  void FlickerStart();
  void FlickerEnd();
  void Finish();

 protected:
  enum class Kind { Plain, Hide, Collider, HideCollider };
  explicit ArrowChainBase(Kind kind);

  void Start() override;
  void Update() override;

 private:
  bool hiding() const { return kind_ == Kind::Hide || kind_ == Kind::HideCollider; }
  bool collider() const { return kind_ == Kind::Collider || kind_ == Kind::HideCollider; }
  int count() const { return static_cast<int>(btns.size()); }
  // The canvas at order 85, the trigger boxes of the collider chains, the raycaster.
  void Lift(bool enableFirstBox);
  void SetListening(const engine::Ref<engine::Transform>& arrow, bool value);
  void FadeArrow(const engine::Ref<engine::Transform>& arrow, float alpha, bool blocks);

  Kind kind_;
  // Presses and releases count only from Play until the chain completes, so that a hidden chain
  // does not react to touches meant for the rest of the scene.
  bool shown_ = false;
};

class ArrowOrbitBtn : public ArrowChainBase {
 public:
  ArrowOrbitBtn();
};

class ArrowOrbitBtn_Hide : public ArrowChainBase {
 public:
  ArrowOrbitBtn_Hide();
};

class ArrowBtn_Collider : public ArrowChainBase {
 public:
  ArrowBtn_Collider();
};

class ArrowOrbitBtn_Hide_Collider : public ArrowChainBase {
 public:
  ArrowOrbitBtn_Hide_Collider();
};

}  // namespace game
