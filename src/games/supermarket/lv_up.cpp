/*
 * Fills the upgrade dialog and carries out its purchase. Show stores the cost and enables the
 * commit button only when the diamonds cover it; that button runs Finish, which raises the events,
 * closes the dialog and takes the stored price. Finish tests no balance itself, so code that calls
 * it directly must have checked it.
 */
#include "games/supermarket/lv_up.h"

#include "core/delay_call.h"
#include "data/save_data_manager.h"
#include "games/supermarket/supermarket_consts.h"
#include "platform/registry.h"
#include "presentation/view_item_display.h"

namespace game {

using engine::Ref;

void LvUpBtnCtrl::SetSpendGoldConin(int value) {
  if (spendGoldCoinTxt) spendGoldCoinTxt->set_text(std::to_string(value));
}

int LvUpCheckView::CostOf(int level) {
  if (level == 0) return MyConst::tangGuoLv2GC;
  if (level == 1) return MyConst::tangGuoLv3GC;
  return 0;
}

void LvUpCheckView::BtnInit() {
  Ref<LvUpCheckView> self = this;
  if (commitBtn) {
    // Clearing first lets BtnInit run again without stacking listeners; two of them would run
    // Finish twice and take the price twice.
    commitBtn->onClick.RemoveAllListeners();
    commitBtn->onClick.AddListener([self] {
      if (self) self->Finish();
    });
  }
  if (closeBtn) {
    closeBtn->onClick.RemoveAllListeners();
    closeBtn->onClick.AddListener([self] {
      if (self) self->Hide();
    });
  }
}

void LvUpCheckView::Show(const std::string& name, int cost) {
  itemName = name;
  // An exact balance is enough: 10 diamonds buy an upgrade that costs 10.
  if (commitBtn) commitBtn->set_interactable(SaveDataManager::Instance()->diamondNum >= cost);
  // The names must match exactly; a name that fits no item leaves them all hidden.
  for (const auto& item : lvUpItemArray)
    if (item) item->SetActive(item->name() == name);
  price = cost;
  if (priceTxt) priceTxt->set_text(std::to_string(cost));
  if (auto view = GetComponent<ViewItemDisplay>()) view->ShowImmediately();
  Ref<ViewItemDisplay> content = contentView;
  MyDelayCall::Run(kContentDelay, [content] {
    if (content) content->Show();
  });
}

void LvUpCheckView::Hide() {
  if (auto view = GetComponent<ViewItemDisplay>()) view->HideImmediately();
  if (contentView) contentView->HideImmediately();
}

void LvUpCheckView::Finish() {
  // The events run before the payment, so their handlers still see the old balance. A handler must
  // not call Show, which would overwrite price before DiamondReduce reads it.
  successEvent.Invoke();
  finEvent.Invoke();
  Hide();
  SaveDataManager::Instance()->DiamondReduce(price);
}

static const auto kRegLvUpBtnCtrl =
    engine::Register<LvUpBtnCtrl, engine::Behaviour>("LvUpBtnCtrl")
        .Field("spendGoldCoinTxt", &LvUpBtnCtrl::spendGoldCoinTxt)
        .Field("finEvent", &LvUpBtnCtrl::finEvent)
        .Method("SetSpendGoldConin", &LvUpBtnCtrl::SetSpendGoldConin)
        .Method("Finish", &LvUpBtnCtrl::Finish)
        .Method("Play", &LvUpBtnCtrl::Play);

static const auto kRegLvUpCheckView =
    engine::Register<LvUpCheckView, engine::Behaviour>("LvUpCheckView")
        .Field("contentView", &LvUpCheckView::contentView)
        .Field("lvUpItemArray", &LvUpCheckView::lvUpItemArray)
        .Field("price", &LvUpCheckView::price)
        .Field("priceTxt", &LvUpCheckView::priceTxt)
        .Field("successEvent", &LvUpCheckView::successEvent)
        .Field("commitBtn", &LvUpCheckView::commitBtn)
        .Field("closeBtn", &LvUpCheckView::closeBtn)
        .Field("itemName", &LvUpCheckView::itemName)
        .Field("finEvent", &LvUpCheckView::finEvent)
        .Method("BtnInit", &LvUpCheckView::BtnInit)
        .Method("Hide", &LvUpCheckView::Hide)
        .Method("Finish", &LvUpCheckView::Finish);

}  // namespace game
