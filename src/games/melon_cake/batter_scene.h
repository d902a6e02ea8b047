// The batter scene "lv2". So far only what the older drag kit reads and calls: the drop targets
// of its stations, its state flags and its bowls, and the drop handlers it routes drops to.
#pragma once

#include "platform/engine.h"

namespace game {

class LV2 : public engine::Behaviour {
 public:
  static inline engine::Ref<LV2> instance;

  engine::Ref<engine::GameObject> drop_daoniunai;
  engine::Ref<engine::GameObject> drop_daotangmianfen;
  engine::Ref<engine::GameObject> drop_dafadanqing;
  engine::Ref<engine::GameObject> lvwang1;
  engine::Ref<engine::GameObject> wan;
  engine::Ref<engine::GameObject> jiaoban;
  engine::Ref<engine::GameObject> tankuang_tangwan_dafadanqing;
  engine::Ref<engine::GameObject> jiaoban_danbaimianfenhunhe;
  int niunai_num = 0;
  bool isShaoZi = false;
  bool isJiaoBan_wan0 = false;
  bool isJiaoBan_wan1 = false;

  // Drops routed by the drop target's parent name: (target, dragged item).
  void Drop(engine::Ref<engine::Transform> target, engine::Ref<engine::Transform> item);
  void Drop_daoniunai(engine::Ref<engine::Transform> target, engine::Ref<engine::Transform> item);
  void Drop_daotangmianfen(engine::Ref<engine::Transform> target,
                           engine::Ref<engine::Transform> item);
  void Drop_dafadanqing(engine::Ref<engine::Transform> target, engine::Ref<engine::Transform> item);
  void Drop_shaozi(engine::Ref<engine::Transform> target, engine::Ref<engine::Transform> item);

 protected:
  void Awake() override;
};

}  // namespace game
