// Reward marks: a star from the scene's template pops up at a start point, wobbles, spins into
// its target, fades and goes, with three sounds.
#pragma once

#include <string>

#include "core/singleton.h"
#include "platform/engine.h"

namespace game {

class MarkDisplayEffect : public Singleton<MarkDisplayEffect> {
 public:
  static inline const std::string kStartSound = "daojuchuxian";
  static inline const std::string kFlightSound = "变身音效";

  engine::Ref<engine::Transform> screenCenterPos;
  engine::Ref<engine::Transform> pos1;
  engine::Ref<engine::Transform> pos2;
  engine::Ref<engine::GameObject> prefab;

  // One mark from `startPos` (world) into `endTran` (`pos2` when none); the count changes
  // nothing in this effect.
  void Create(engine::Vec3 startPos, const engine::Ref<engine::Transform>& endTran,
              int starCount = 3);
  // The same from the screen-centre marker.
  void Create(const engine::Ref<engine::Transform>& endTran, int starCount = 3);

 private:
  void Play(engine::Ref<engine::Transform> endTran, int starCount);
  void CreateItem(engine::Vec3 offset, const engine::Ref<engine::Transform>& endTran);
};

}  // namespace game
