// The banner's broadcast: the ad manager tells layouts that a banner was asked for or hidden and
// that the room they leave free may have changed.
#pragma once

#include <string>

namespace game {

class MyADEvent {
 public:
  static inline const std::string kShowBanner = "ShowBanner";
  static inline const std::string kHideBanner = "HideBanner";
  static inline const std::string kUpdateHeight = "UpdateHeight";

  std::string EventName;

  MyADEvent() = default;
  explicit MyADEvent(std::string newEventName) : EventName(std::move(newEventName)) {}

  // The one record every broadcast reuses: its name is overwritten, then it is broadcast.
  static MyADEvent e;
  static void Trigger(const std::string& EventName);
  static void ShowBanner() { Trigger(kShowBanner); }
  static void HideBanner() { Trigger(kHideBanner); }
  static void UpdateHeight() { Trigger(kUpdateHeight); }
};

}  // namespace game
