// The old-for-new swap of a shelf: the put-in count that the shelf places report to.
#pragma once

#include "core/singleton.h"
#include "platform/engine.h"
#include "platform/ui_events.h"

namespace game {

class ReplenishmentGame2 : public Singleton<ReplenishmentGame2> {
 public:
  int moveInScore = 0;
  int scoreMax = 0;
  engine::Event<> finEvent;

  // A new copy has landed on the shelf good `itemTran`.
  void MoveInAddScore(const engine::Ref<engine::Transform>& itemTran);
  void Finish() { finEvent.Invoke(); }
};

}  // namespace game
