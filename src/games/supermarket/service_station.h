// The scale and the till. Opened for cleaning, the station runs its wipe and clears its own
// cleaning flag; opened for the customer, it lays out the goods to weigh (the fruit and
// vegetables) or to scan (everything taken), and the child drags each onto the scale or over the
// scanner. Weighing empties the fruit list; paying credits the goods' selling prices and sends
// the customer off. The component sits on the scale or the scanner, which is the goods' target.
#pragma once

#include <string>
#include <vector>

#include "interaction/drag_item_anim.h"
#include "platform/engine.h"
#include "platform/ui_events.h"

namespace game {

class ServiceStation : public DragItemAnimLauncher {
 public:
  static inline const std::string kGoodsPicturePath = "supermarket/goods/";
  static inline const std::string kWeighSound = "放下";
  static inline const std::string kScanSound = "扫码";
  static inline const std::string kNoGoodsLog = "ServiceStation: no goods to lay out at ";
  static constexpr float kToSlotTime = 0.3f;
  static constexpr float kFadeTime = 0.3f;
  static constexpr double kReturnDelay = 1;
  static constexpr float kGoodSpacing = 150;

  // "chengZhongTai" (the scale) or "shouYinTai" (the till).
  std::string stationKey;
  // The wipe: answers "Init" and "Play", and its end calls Finish.
  engine::Ref<engine::GameObject> qingJieGO;
  // Shown only while a customer is served.
  std::vector<engine::Ref<engine::GameObject>> shoppingGOs;
  // The goods' template and where they are laid out.
  engine::Ref<engine::GameObject> goodPrefab;
  engine::Ref<engine::Transform> goodsParent;
  // Where a weighed or scanned good goes.
  engine::Ref<engine::Transform> slot;
  int served = 0;
  int toServe = 0;

  // Where the good laid out at `index` stands in the goods area.
  engine::Vec2 GoodPlace(int index) const;

  void AnimPlay(engine::Ref<engine::GameObject> targetGO) override;
  // The end of the station's game, by the game type now held.
  void Finish();
  bool IsScale() const;

 protected:
  void Start() override;

 private:
  void LayOutGoods();
  bool finished_ = false;
};

}  // namespace game
