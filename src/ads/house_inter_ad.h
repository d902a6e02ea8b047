// The house interstitial of the overseas Honor build: one advert for one of the maker's apps,
// fetched from the web API, slid in over a nearly frozen game, opened through the native side
// when tapped and slid out when closed. Closing gives back the time scale it found when shown.
#pragma once

#include <string>

#include "platform/engine.h"
#include "platform/graphics.h"
#include "platform/routine.h"
#include "platform/ui_events.h"
#include "platform/ui_widgets.h"

namespace game {

class VandrelInterAD : public engine::Behaviour {
 public:
  static constexpr double kShowTimeScale = 0.001;

  engine::Ref<engine::Transform> moveItem;
  engine::Ref<engine::Transform> centerPos;
  engine::Ref<engine::Transform> outScreenPos;
  engine::Ref<engine::Button> clickBtn;
  engine::Ref<engine::Button> closeBtn;
  bool isHorizontal = false;
  engine::Ref<engine::Image> image;
  bool isAutoShow = true;
  static inline engine::Ref<VandrelInterAD> instance;
  std::string baoMing;
  std::string ios_id;
  bool isStandby = false;
  engine::Event<> finEvent;

  static engine::Ref<VandrelInterAD> Instance();
  void GetData();
  void ShowItem(const std::string& jsonValue);
  engine::Routine DownloadImage(std::string imageUrl);
  void Show();
  void Standby() {}
  void Click();
  void Close();

 protected:
  void Start() override;

 private:
  engine::Routine HttpPost();
  bool shown_ = false;
  double timeScaleAtShow_ = 1;
};

}  // namespace game
