// The basket task inside the hub: shopping baskets lie about and the child drags each onto its
// place; each basket put away lights the next tidy-basket picture.
#pragma once

#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/ui_events.h"

namespace game {

class DragItemTrigger1Time;
class ShowWhenUnTouch;

class LanZiZhengLiGame : public engine::Behaviour {
 public:
  static inline const std::string kMissingDisplayLog =
      "LanZiZhengLiGame: fewer tidy pictures than baskets; no picture for basket ";
  static constexpr double kBigSuccessDelay = 1;

  std::vector<engine::Ref<engine::GameObject>> displays;
  int index = 0;
  std::vector<engine::Ref<DragItemTrigger1Time>> dragItems;
  std::vector<engine::Ref<ShowWhenUnTouch>> tiShiArray;
  engine::Event<> finEvent;

  void Init();
  void Play();
  void AddScore();
  void Finish();

 protected:
  void Awake() override;
  void Start() override;
};

}  // namespace game
