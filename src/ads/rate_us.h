// Small pieces of the app shell: the rate-us prompt at every fourth start of its scene until the
// user has agreed once, the like buttons that lead to the store rating, the customer-service
// panel with its hidden hold, the publishing-label marks and the app's package identifier.
#pragma once

#include <string>

#include "ads/ad_manager.h"
#include "platform/engine.h"
#include "platform/ui_events.h"
#include "platform/ui_widgets.h"

namespace game {

class ViewItemDisplay;

class RateUsCtrl : public engine::Behaviour {
 public:
  static inline const std::string kRatedKey = "RateUs1Time";
  static inline const std::string kStartsKey = "MapLoadTime";

  engine::Ref<engine::Button> comitBtn;
  engine::Ref<engine::Button> cancelBtn1;
  engine::Ref<engine::Button> cancelBtn2;

  void Show();
  void Hide();
  void CommitClick();
  void ClearSave();

 protected:
  void Start() override;
};

class LikeBtn : public engine::Behaviour {
 public:
  static void Click2();
  static void Click();

 protected:
  void Start() override;
};

class LikeBtn2 : public engine::Behaviour {
 public:
  engine::Event<> finEvent;
  static void Click();
  void Play() {}
  void Finish() { finEvent.Invoke(); }

 protected:
  void Start() override;
};

class CustomerServiceCtrl : public engine::Behaviour {
 public:
  engine::Ref<ViewItemDisplay> bgView;
  engine::Ref<ViewItemDisplay> contentView;
  engine::Ref<engine::Button> openBtn;
  engine::Ref<engine::Button> closeBtn;
  float touchTime = 0;
  bool isShowing = false;

  void Show();
  void Hide();

 protected:
  void Start() override;
  void Update() override;
};

class GameVersionItem : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> quorrelGO;
  engine::Ref<engine::GameObject> pellidorGO;
  engine::Ref<engine::GameObject> ombrelGO;
  engine::Event<> finEvent;
  void Play() {}
  void Finish() { finEvent.Invoke(); }

 protected:
  void Awake() override;
};

class GameVersionManager : public engine::Behaviour {
 public:
  CompanyType companyType = CompanyType::Quorrel;
  engine::Event<> finEvent;
  void Play() {}
  void Finish() { finEvent.Invoke(); }
};

class AppInfo {
 public:
  CompanyType companyType = CompanyType::Quorrel;
  std::string appId;
  // The app's package identifier, written to the log.
  static std::string PackName();
};

}  // namespace game
