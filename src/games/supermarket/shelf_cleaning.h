// The cleaning sequences of the fruit stand and the daily-goods shelf: a small manager on the
// shelf's cleaning object chains its games and ends the category scene's cleaning.
#pragma once

#include "platform/engine.h"
#include "platform/ui_events.h"

namespace game {

class ReplenishmentGame2;

// The daily-goods shelf: the old-for-new swap, then 1.5 s, then the scene's end.
class RiYongPinQingJieGameManager : public engine::Behaviour {
 public:
  static constexpr double kFinishDelay = 1.5;

  engine::Ref<ReplenishmentGame2> replenishmentGame;
  engine::Event<> finEvent;

  void Init() {}
  void Play();
  void Finish();
};

}  // namespace game
