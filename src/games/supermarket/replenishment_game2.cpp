#include "games/supermarket/replenishment_game2.h"

#include "platform/registry.h"

namespace game {

void ReplenishmentGame2::MoveInAddScore(const engine::Ref<engine::Transform>& itemTran) {
  if (!itemTran) return;
  ++moveInScore;
}

static const auto kRegReplenishmentGame2 =
    engine::Register<ReplenishmentGame2, engine::Behaviour>("ReplenishmentGame2")
        .Field("moveInScore", &ReplenishmentGame2::moveInScore)
        .Field("scoreMax", &ReplenishmentGame2::scoreMax)
        .Field("finEvent", &ReplenishmentGame2::finEvent)
        .Method("MoveInAddScore", &ReplenishmentGame2::MoveInAddScore)
        .Method("Finish", &ReplenishmentGame2::Finish);

}  // namespace game
