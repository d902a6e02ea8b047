// The banner's run-long state and the layouts that make room for it. The native plug-in draws the
// banner over the screen; the holder keeps whether one shows and how high it is (in canvas
// units), and the separator line and the banner-aware panels move or shrink so that nothing of
// the game lies under it. A scene may carry its own list of scenes without a banner.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ads/my_ad_event.h"
#include "core/singleton.h"
#include "platform/event_bus.h"
#include "platform/rect_transform.h"
#include "platform/ui_events.h"

namespace game {

// The screen edge the banner sits on.
enum class UIPosition : std::int32_t { Top = 0, Bottom = 1 };

// Kept across scene loads once its first frame has run.
class MyADBannerManager : public Singleton<MyADBannerManager> {
 public:
  // Room the separator line takes on top of the banner.
  static constexpr int kLineRoom = 15;

  UIPosition BannerPos = UIPosition::Bottom;
  bool IsBannerShowing = false;
  std::int32_t BannerHeight = 0;

  int GetBannerHeight() const { return IsBannerShowing ? BannerHeight : 0; }
  int GetBannerWithOtherHeight() const;
  // The first reported height stays for the run.
  void SetBannerHeight(int value);
  void ShowBanner() { IsBannerShowing = true; }
  void HideBanner() { IsBannerShowing = false; }
  // Asks for the banner through the ad manager's banner rule.
  void Show();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  void OnEvent(const MyADEvent& e);
  engine::EventBus::Token token_ = 0;
};

class NoBannerSceneList : public engine::Behaviour {
 public:
  std::vector<std::string> sceneNameList_NoBanner{"start", "map"};
  static inline engine::Ref<NoBannerSceneList> Instance;
  engine::Event<> finEvent;

  bool IsCanShowBanner() const;
  void Play() {}
  void Finish() { finEvent.Invoke(); }

 protected:
  void Awake() override;
};

// A line along the banner's edge with a background that fills the banner's area.
class MyADSlitLine : public engine::Behaviour {
 public:
  engine::Ref<engine::RectTransform> BGImg;
  engine::Ref<engine::RectTransform> text;
  std::int32_t lineHeight = 15;

  void UpdateHeight();
  void ShowBanner() { SetAlpha(1); }
  void HideBanner() { SetAlpha(0); }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  void OnEvent(const MyADEvent& e);
  void SetAlpha(float alpha);
  engine::EventBus::Token token_ = 0;
};

// A panel that gives up the banner's height (and a screen notch's) from the edges it is told to.
class ViewDisplayWithADBanner : public engine::Behaviour {
 public:
  engine::Vec2 sizeOld;
  engine::Vec2 anPosOld;
  bool changeTop = true;
  bool changeBottom = true;

  void UpdateHeight();
  // A screen more than twice as long as it is wide, either way.
  static bool IsBangScreen();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  void OnEvent(const MyADEvent& e);
  engine::EventBus::Token token_ = 0;
};

// A panel that gives up only a screen notch, once on its first frame.
class ViewDisplayWithADBanner2 : public engine::Behaviour {
 public:
  engine::Vec2 sizeOld;
  engine::Vec2 anPosOld;

  void UpdateHeight();
  static bool IsBangScreen() { return ViewDisplayWithADBanner::IsBangScreen(); }

 protected:
  void Awake() override;
  void Start() override { UpdateHeight(); }
};

}  // namespace game
