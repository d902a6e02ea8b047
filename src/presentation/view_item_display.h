// Showing and hiding one object (or a scene-made list of objects) with a preset pair of
// animations: the canvas group's visibility and input, the 2D colliders below it, its particle
// systems, an appearance sound, optional activation, and a finish event at the end of every
// animated show and hide. Requests made while an animation plays wait; only the latest runs.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/particles.h"
#include "platform/tween.h"
#include "platform/ui_events.h"
#include "presentation/anim_settings.h"

namespace game {

// The request rule of the displays: requests made while an animation plays wait and only the
// latest runs when it ends. The waiting list is emptied before that request runs, since a step
// that starts no tween ends inside the call, tries again and must find nothing left to run.
class DisplayRequests {
 public:
  template <class Run>
  void Request(bool show, const Run& run) {
    actions.push_back(show);
    TryRun(run);
  }
  template <class Run>
  void TryRun(const Run& run) {
    if (isAnimPlaying || actions.empty()) return;
    isAnimPlaying = true;
    const bool show = actions.back();
    actions.clear();
    run(show);
  }
  std::vector<bool> actions;  // waiting requests: true shows, false hides
  bool isAnimPlaying = false;
};

enum class DisplayAnimType {
  Move = 0,
  Move2 = 1,
  MoveUp = 2,
  MoveDown = 3,
  MoveRight = 4,
  Fade = 5,
  FadeFast = 6,
  Scale = 7,
  Scale_New = 8,
  DIY = 99,
};

// The resting pose of one animated object, taken once when its display is made.
struct ItemInfo {
  using EngineRecord = void;
  engine::Ref<engine::GameObject> go;
  engine::Vec3 startPosition{};  // anchored position
  engine::Vec3 startRotation{};  // local Euler angles
  engine::Vec3 startScale{1, 1, 1};
  float startAlpha = 1;
};

// One animated group with its in and out settings.
struct ViewItem {
  using EngineRecord = void;
  std::vector<engine::Ref<engine::GameObject>> itemSceneObjects;
  std::vector<ItemInfo> itemInfos;
  AnimSettings inAnim{AnimationType::In};
  AnimSettings outAnim{AnimationType::Out};
};

// The resting pose of `go` now (its rect transform and canvas group are added when missing).
ItemInfo RecordItemInfo(engine::GameObject& go);
// Plays the four parts of `animation` on one object, each after `delayTime` more; returns the
// tween that ends last (the earlier part on a tie), or an inactive handle when none started.
// Every tween started is appended to `started` when given, so that a kill can reach them all.
engine::Tween PlayItemAnimation(const ItemInfo& itemInfo, const AnimSettings& animation,
                                float delayTime, bool instantAnimation,
                                std::vector<engine::Tween>* started = nullptr);
// Enables or disables the first box, circle and polygon collider of `root` and of every
// transform below it, not descending into children that carry a panel display.
void SwitchColliders(engine::Transform& root, bool enabled);

// Seconds added to every delay of the animation-only show and hide forms. Explicit, so that no
// bool or number passed to Show or Hide picks those forms, which skip the queue and isShowing.
struct DelayOffset {
  constexpr explicit DelayOffset(float s) : seconds(s) {}
  float seconds;
};

class ViewItemDisplay : public engine::Behaviour {
 public:
  static inline const std::string kDefaultSound = "物品入场";
  static constexpr double kDeactivateDelay = 1.5;
  static constexpr double kParticleDelay = 1;

  ViewItem viewItem;
  bool isShowZuoYou = false;
  bool HideAtStart = true;
  bool ShowAtStart = false;
  DisplayAnimType displayAnimType = DisplayAnimType::Scale;
  float inAnimTime = -1;
  float outAnimTime = -1;
  engine::Event<> finishDelegate;
  float delayTime = 0;
  float SoundDelayTime = 0.1f;
  std::string SoundName;
  std::vector<engine::Ref<engine::ParticleSystem>> particles;
  bool ChangeGOActive = false;
  bool isAnimOnTop = false;

  bool isShowing() const { return m_isShowing; }

  void Show();
  void Show(bool checkIsShowing);
  void Show(std::function<void()> callback, float time);
  void Show_New();
  void Hide();
  void Hide(bool checkIsShowing);
  void Hide(std::function<void()> callback, float time);
  void Hide_New();
  void ShowImmediately();
  void HideImmediately();

  // The steps a request runs; only the queue calls them.
  void ShowSelf();
  void HideSelf();
  // The show and hide animations alone, every delay lengthened by `delayOffset`, outside the
  // queue and without touching isShowing.
  void Show(DelayOffset delayOffset);
  void Hide(DelayOffset delayOffset);
  void End();

  engine::Tween PlayAnimation(const ItemInfo& itemInfo, const AnimSettings& animation,
                              float delayTime, bool instantAnimation = false);

  void ShowParticle();

 protected:
  void Awake() override;

 private:
  void Request(bool show);
  void TryRun();
  void HideEnd();
  void KillTweens();
  void DropDestroyed();
  void ArmDeactivation();

  bool m_isShowing = false;
  std::vector<engine::Tween> tweeners;
  DisplayRequests requests_;
};

}  // namespace game
