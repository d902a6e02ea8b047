// Black transitions, masks and smoke: a short black flash that swaps two parts of a scene at its
// darkest moment, the dimming layers behind dialogs, spotlight holes cut into a black cover, and
// objects hidden or revealed behind a puff of smoke.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/my_message.h"
#include "core/singleton.h"
#include "platform/engine.h"
#include "platform/particles.h"
#include "platform/rect_transform.h"
#include "platform/ui_events.h"
#include "platform/ui_widgets.h"

namespace game {

class BlackViewTransition : public engine::Behaviour {
 public:
  static inline const std::string kOverlayName = "blackGO";
  static inline const std::string kOnDemandName = "BlackView";
  static constexpr int kOverlaySortingOrder = 50;
  static constexpr float kHalfTime = 0.5f;

  engine::Ref<engine::Transform> canvasOld;
  engine::Ref<engine::Transform> canvasNew;
  MyMessage beforeOpenMsg;
  MyMessage afterOpenMsg;

  // One flash: black in over 0.5 s, the swap, black out over 0.5 s.
  void Play();
  // The flash, with `centerAction` 0.5 s and `finAction` 1 s later on game time.
  void Play(std::function<void()> centerAction, std::function<void()> finAction);
  // The scene's first transition; a new one on an object named "BlackView" when it has none.
  static engine::Ref<BlackViewTransition> Instance();
  static engine::Ref<BlackViewTransition> GetActiveBlackView() { return Instance(); }
  void Clear();
  void AfterMsg();

 private:
  engine::Ref<engine::CanvasGroup> MakeOverlay();
  void Swap();
};

// The dimming layer most scenes carry; the last one created is the static instance.
class Mask_Animi : public engine::Behaviour {
 public:
  static inline engine::Ref<Mask_Animi> instance;

  engine::Ref<engine::CanvasGroup> canvasGroup;
  engine::Event<> finEvent;

  void Show();
  void Hide();
  void Play() {}
  void Finish() { finEvent.Invoke(); }

 protected:
  void Awake() override;
  void Start() override;
};

// A second dimming layer of the same kind, without a static instance.
class Mask_Animi1 : public engine::Behaviour {
 public:
  engine::Ref<engine::CanvasGroup> canvasGroup;
  engine::Event<> finEvent;

  void Show();
  void Hide();
  void Play() {}
  void Finish() { finEvent.Invoke(); }

 protected:
  void Start() override;
};

// A black cover with one spotlight hole that closes in from beyond the screen onto its target.
class BlackUnmaskCtrl : public engine::Behaviour {
 public:
  static constexpr float kOpenScale = 10;
  static constexpr float kTime = 1;

  engine::Ref<engine::Transform> unmaskImage;
  engine::Ref<engine::Transform> blockImg;
  bool withHand = false;
  engine::Ref<engine::Transform> handTran;
  engine::Event<> finEvent;

  void Show(engine::Vec3 pos);
  void Show();
  void ShowImmediate();
  void ShowImmediate(engine::Vec3 pos);
  void Hide();
  void HideImmediate();
  void Finish() { finEvent.Invoke(); }

 protected:
  void Awake() override;

 private:
  void FollowHole();
};

// A black cover with several holes; it never blocks input.
class BlackUnmaskCtrl2 : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::Transform>> unmaskImageArrat;
  engine::Event<> finEvent;

  void Show();
  void Hide();
  void Finish() { finEvent.Invoke(); }

 protected:
  void Start() override;
};

class SmokeOcclude : public Singleton<SmokeOcclude> {
 public:
  engine::Event<> finEvent;

  // Scaled to `scaleValue` on all axes when it is positive; made opaque, input as it was.
  void Show(float scaleValue = -1);
  void Show(engine::Vec3 pos, float scaleValue = 1);
  void Hide();
  void Finish() { finEvent.Invoke(); }
  void ShowTest() { Show(-1.0f); }

 protected:
  void Start() override;
};

// Shows or hides its target behind a puff of smoke.
class DisplayWithSmoke : public engine::Behaviour {
 public:
  static inline const std::string kSound = "光魔法";

  engine::Ref<engine::Transform> targetTran;
  MyMessage finMsg;
  engine::Ref<engine::ParticleSystem> smokeParticle;

  void SmokeShow();
  void SmokeHide();

 private:
  void Smoke(float alpha);
};

// Moves the upper UI clear of the screen's top edge once, when it starts.
class UpperUICanvasCtrl : public engine::Behaviour {
 public:
  float leftMargin = 0;
  float rightMargin = 0;
  float topMargin = -75;
  float bottomMargin = 10;
  engine::Ref<engine::RectTransform> rect;
  engine::Vec2 posOld;
  engine::Event<> finEvent;

  void Play() {}
  void Finish() { finEvent.Invoke(); }

 protected:
  void Start() override;
};

}  // namespace game
