/*
 * Runs one station of the shop in either of two modes, chosen on start by the manager's current
 * game type. For cleaning it sends the wipe object its messages and waits for Finish to be called.
 * For a customer it lays out one draggable good per unit bought, counts each arrival in AnimPlay,
 * and calls Finish itself once `served` reaches `toServe`. Finish then writes the result back to
 * the shared manager, whose lists and flags are the station's only input and output.
 */
#include "games/supermarket/service_station.h"

#include <algorithm>

#include "core/delay_call.h"
#include "core/my_message.h"
#include "core/my_play_sound.h"
#include "core/my_widget.h"
#include "core/object_tools.h"
#include "core/scene_loader.h"
#include "games/supermarket/supermarket_game_manager.h"
#include "interaction/drag_item.h"
#include "platform/graphics.h"
#include "platform/log.h"
#include "platform/rect_transform.h"
#include "platform/registry.h"
#include "platform/texture.h"
#include "platform/tween.h"
#include "presentation/particle_manager.h"
#include "presentation/victory_view.h"

namespace game {

using engine::Ref;

bool ServiceStation::IsScale() const {
  return stationKey == MyConst::chengZhongTaiKey;
}

void ServiceStation::Start() {
  Ref<SupermarketGameManager> m = SupermarketGameManager::Instance();
  for (const auto& go : shoppingGOs)
    if (go) go->SetActive(m->currentGameType == GameType::GouWu);
  if (qingJieGO) qingJieGO->SetActive(m->currentGameType == GameType::QingJie);
  // Init goes out at once and Play half a second later; the object is held by reference and
  // checked again because it may be gone by then.
  if (m->currentGameType == GameType::QingJie && qingJieGO) {
    MyMessage::SendMessageOneTime(*qingJieGO, "Init", "", engine::Value());
    Ref<engine::GameObject> wipe = qingJieGO;
    MyDelayCall::Run(0.5, [wipe] {
      if (wipe) MyMessage::SendMessageOneTime(*wipe, "Play", "", engine::Value());
    });
  } else if (m->currentGameType == GameType::GouWu) {
    LayOutGoods();
  }
}

engine::Vec2 ServiceStation::GoodPlace(int index) const {
  // Rows from the lower-left corner of the goods area upwards, as many to a row as its width
  // holds, so that a long list stays on the screen.
  const auto* area =
      goodsParent ? dynamic_cast<const engine::RectTransform*>(goodsParent.get()) : nullptr;
  // Without a rectangle to measure, the goods form one unbounded row from the origin: index 2
  // stands at x = 300.
  if (!area) return {kGoodSpacing * static_cast<float>(index), 0};
  const engine::Rect r = area->rect();
  // An area narrower than one spacing would give zero per row and a division by zero below, hence
  // the minimum of one. At width 500 three goods fit, so index 4 falls in column 1, row 1, 225
  // right of and 225 above the corner.
  const int perRow = std::max(1, static_cast<int>(r.width / kGoodSpacing));
  const float column = static_cast<float>(index % perRow), row = static_cast<float>(index / perRow);
  return {r.x + kGoodSpacing * (column + 0.5f), r.y + kGoodSpacing * (row + 0.5f)};
}

void ServiceStation::LayOutGoods() {
  Ref<SupermarketGameManager> m = SupermarketGameManager::Instance();
  const std::vector<ShoppingItemInfo>& records =
      IsScale() ? m->fruitsShoppingItems : m->allShoppingItems;
  served = 0;
  toServe = 0;
  // A record stands for `num` equal goods, so a record with num 3 yields three separate objects.
  // `toServe` doubles as the place index, which leaves no gap when a good can't be created.
  for (const auto& record : records) {
    for (int i = 0; i < record.num; ++i) {
      Ref<engine::GameObject> good = SceneObjectTools::CreateEntity(goodPrefab, goodsParent);
      if (!good) continue;
      good->set_name(record.itemName);
      if (auto* rt = dynamic_cast<engine::RectTransform*>(&good->transform()))
        rt->set_anchoredPosition(GoodPlace(toServe));
      if (auto img = good->GetComponent<engine::Image>())
        if (auto sprite = engine::resources::LoadSprite(kGoodsPicturePath + record.itemName))
          img->set_sprite(sprite);
      for (const auto& label : good->GetComponentsInChildren<engine::Text>(true))
        label->set_text(record.itemName);
      if (Ref<DragItem> item = good->GetComponent<DragItem>()) {
        // The station's own transform is the drop target, so it has to be set before the item
        // starts.
        item->ChangeTarget(Ref<engine::Transform>(&transform()));
        item->Play();
      }
      ++toServe;
    }
  }
  // Nothing to weigh or scan: the step ends by itself.
  if (toServe == 0) {
    engine::log::Warning(kNoGoodsLog + stationKey);
    Ref<ServiceStation> self = this;
    MyDelayCall::Run(0.5, [self] {
      if (self) self->Finish();
    });
  }
}

void ServiceStation::AnimPlay(Ref<engine::GameObject> targetGO) {
  if (!targetGO) return;
  DragItemActionStart(targetGO);
  Ref<engine::Transform> t = &targetGO->transform();
  MyWidget::Ray(t, false);
  if (slot) {
    t->SetParent(slot.get(), true);
    engine::tweens::LocalMoveTo(*t, {0, 0, 0}, kToSlotTime);
  }
  MyPlaySound::Play(IsScale() ? kWeighSound : kScanSound);
  Ref<ServiceStation> self = this;
  MyDelayCall::Run(kToSlotTime, [t] { MyWidget::Fade(t, 0.0f, kFadeTime); });
  served += 1;
  // Arrivals are counted at once, but the end waits 0.6 s for the last good's slide and fade. The
  // equality holds for one arrival only, so one call is scheduled.
  if (served == toServe)
    MyDelayCall::Run(kToSlotTime + kFadeTime, [self] {
      if (self) self->Finish();
    });
}

void ServiceStation::Finish() {
  // The wipe, the empty list and the last good can each lead here; the latch keeps the gold from
  // being credited twice.
  if (finished_) return;
  finished_ = true;
  Ref<SupermarketGameManager> m = SupermarketGameManager::Instance();
  // The conditional selects which of the two flags is cleared. Cleaning ends here with no gold and
  // no scene change.
  if (m->currentGameType == GameType::QingJie) {
    (IsScale() ? m->isDaSaoChengZhong : m->isDaSaoShouYinTai) = false;
    if (VictoryView::Instance) VictoryView::Instance->Victory();
    finEvent.Invoke();
    return;
  }
  if (m->currentGameType != GameType::GouWu) return;
  if (IsScale()) {
    m->fruitsShoppingItems.clear();
  } else {
    int earned = 0;
    // Price times count, summed over the records: three at 5 and one at 2 earn 17.
    for (const auto& record : m->allShoppingItems)
      earned += ShoppingItemInfo::GetPrice(record.itemName) * record.num;
    m->GoldAdd(earned);
    m->customerActionType = CustomerActionTypeEnum::End;
  }
  ParticleManager::BigSuccess();
  MyPlaySound::SmallSuccess();
  // The hub loads a second later, so the listeners below are told while this scene is still up.
  MyDelayCall::Run(kReturnDelay, [] { MySceneLoader::LoadScene(MyConst::kHubScene); });
  finEvent.Invoke();
}

static const auto kRegServiceStation =
    engine::Register<ServiceStation, DragItemAnimLauncher>("ServiceStation")
        .Field("stationKey", &ServiceStation::stationKey)
        .Field("qingJieGO", &ServiceStation::qingJieGO)
        .Field("shoppingGOs", &ServiceStation::shoppingGOs)
        .Field("goodPrefab", &ServiceStation::goodPrefab)
        .Field("goodsParent", &ServiceStation::goodsParent)
        .Field("slot", &ServiceStation::slot)
        .Field("served", &ServiceStation::served)
        .Field("toServe", &ServiceStation::toServe)
        .Method("Finish", &ServiceStation::Finish);

}  // namespace game
