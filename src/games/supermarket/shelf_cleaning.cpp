#include "games/supermarket/shelf_cleaning.h"

#include "core/delay_call.h"
#include "games/supermarket/category_scene.h"
#include "games/supermarket/replenishment_game2.h"
#include "platform/log.h"
#include "platform/registry.h"

namespace game {

using engine::Ref;

void RiYongPinQingJieGameManager::Play() {
  if (!replenishmentGame) {
    engine::log::Error(
        "RiYongPinQingJieGameManager: no replenishmentGame; the cleaning ends at once");
    Finish();
    return;
  }
  Ref<RiYongPinQingJieGameManager> self = this;
  replenishmentGame->finEvent.AddListener([self] {
    MyDelayCall::Run(kFinishDelay, [self] {
      if (self) self->Finish();
    });
  });
  replenishmentGame->Play();
}

void RiYongPinQingJieGameManager::Finish() {
  finEvent.Invoke();
  GouWuManager::Instance()->Finish();
}

static const auto kRegRiYongPinQingJieGameManager =
    engine::Register<RiYongPinQingJieGameManager, engine::Behaviour>("RiYongPinQingJieGameManager")
        .Field("replenishmentGame", &RiYongPinQingJieGameManager::replenishmentGame)
        .Field("finEvent", &RiYongPinQingJieGameManager::finEvent)
        .Method("Init", &RiYongPinQingJieGameManager::Init)
        .Method("Play", &RiYongPinQingJieGameManager::Play)
        .Method("Finish", &RiYongPinQingJieGameManager::Finish);

}  // namespace game
