// Shelf upgrades: the cost label of a shelf's level button and the dialog that confirms an
// upgrade, paid in the save manager's diamonds.
#pragma once

#include <string>
#include <vector>

#include "core/singleton.h"
#include "platform/engine.h"
#include "platform/graphics.h"
#include "platform/ui_events.h"
#include "platform/ui_widgets.h"

namespace game {

class ViewItemDisplay;

class LvUpBtnCtrl : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> spendGoldCoinTxt;
  engine::Event<> finEvent;

  void SetSpendGoldConin(int value);
  void Finish() { finEvent.Invoke(); }
  void Play() {}
};

class LvUpCheckView : public Singleton<LvUpCheckView> {
 public:
  static constexpr double kContentDelay = 0.15;

  engine::Ref<ViewItemDisplay> contentView;
  std::vector<engine::Ref<engine::GameObject>> lvUpItemArray;
  int price = 0;
  engine::Ref<engine::Text> priceTxt;
  engine::Event<> successEvent;
  engine::Ref<engine::Button> commitBtn;
  engine::Ref<engine::Button> closeBtn;
  std::string itemName;
  engine::Event<> finEvent;

  // The cost of raising a shelf from `level`: 10, 20, else 0.
  static int CostOf(int level);

  void BtnInit();
  void Show(const std::string& itemName, int price);
  void Hide();
  void Finish();

 protected:
  void Awake() override { BtnInit(); }
};

}  // namespace game
