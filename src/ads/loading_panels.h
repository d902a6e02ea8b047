// The panels that show what the ad flow is doing. The native-ad loading panel covers a load with
// a percentage count while the plug-in shows a native ad over it; in Honor builds it can end in a
// continue button with a sliding hint that the player taps. The generic loading animation
// follows the open-screen ad, the video-not-ready view says that no rewarded video is available,
// and a one-line component asks for an interstitial as soon as its scene opens.
#pragma once

#include <functional>
#include <memory>

#include "core/singleton.h"
#include "platform/graphics.h"
#include "platform/routine.h"
#include "platform/texture.h"
#include "platform/ui_events.h"
#include "platform/ui_widgets.h"

namespace game {

class NativeADLoadAnim : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> text;
  engine::Ref<engine::Image> di;
  engine::Ref<engine::Image> fill;
  engine::Ref<engine::Image> loading;
  engine::Ref<engine::Text> loadingTxt;
  engine::Ref<engine::GameObject> displayPack;
  engine::Ref<engine::Button> jiXuBtn;
  std::shared_ptr<engine::Sprite> di_Sprite_Pellidor;
  std::shared_ptr<engine::Sprite> fill_Sprite_Pellidor;
  std::shared_ptr<engine::Sprite> loading_Sprite_Pellidor;
  engine::Color text_Color_Pellidor = engine::Color::White();
  std::shared_ptr<engine::Sprite> di_Sprite_Ombrelline;
  std::shared_ptr<engine::Sprite> fill_Sprite_Ombrelline;
  std::shared_ptr<engine::Sprite> loading_Sprite_Ombrelline;
  engine::Color text_Color_Ombrelline = engine::Color::White();
  float startTime = 0;
  float animTime = 4;
  bool isPlaying = false;
  engine::Event<> finEvent;

  // Starts the count; finAction becomes the only listener of finEvent (calls wired in data go).
  void Play(std::function<void()> finAction);
  // Ends the panel: closes the native ad and fires finEvent (also the continue button's click).
  void AnimEnd();
  void Finish() { finEvent.Invoke(); }

 protected:
  void Start() override;
  void Update() override;

 private:
  void SetButtonShown(bool on);
};

// The continue button's hint: while its object is active, the picture slides right and fades out,
// over and over.
class NativeContinueBtn : public engine::Behaviour {
 public:
  static constexpr float kSlide = 70;
  static constexpr double kMoveTime = 0.6;
  static constexpr double kFadeTime = 0.15;
  static constexpr double kPassTime = 0.72;

  engine::Ref<engine::GameObject> image;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  engine::Routine Loop();
  void KillTweens();
};

class ProgressBar2;
class ViewItemDisplay;

class LoadingAnim : public engine::Behaviour {
 public:
  static inline engine::Ref<LoadingAnim> Instance;

  engine::Ref<ProgressBar2> progressBar;
  engine::Ref<engine::Text> valueTxt;
  float animTime = 7;
  bool isPlaying = false;
  bool isStandbyShowAD = false;
  engine::Event<> finEvent;

  void Play();
  // The open-screen ad reported that it shows.
  void StandbyShowAD() { isStandbyShowAD = true; }
  // The open-screen ad failed: the bar goes.
  void Stop();
  void Hide();
  void HideImmediately();
  void Finish();
  // Deactivates the animation's object, when there is one.
  static void HideObject();

 protected:
  void Awake() override { Instance = this; }

 private:
  void HideOver(double seconds);
  float startTime_ = 0;
};

// The view that tells the player no rewarded video is available.
class MissRewardView : public Singleton<MissRewardView> {
 public:
  void Show();
  void Hide();
  void HideImmediately() { Hide(); }
  // The view of the current scene when it has one; none is made.
  static void ShowIfAny();
  static void HideIfAny();

 protected:
  // The view starts hidden, through its display.
  void Awake() override { Display(); }
  void Start() override;

 private:
  engine::Ref<ViewItemDisplay> Display();
};

// Asks for an interstitial as soon as it is created.
class MyInterADShow : public engine::Behaviour {
 public:
  bool IsAutoShowGGInter = false;
  bool IsAutoShowCBInter = false;

 protected:
  void Awake() override;
};

}  // namespace game
