// Reward marks that fly into a target and floating words that rise and fade.
#pragma once

#include <string>
#include <vector>

#include "core/singleton.h"
#include "platform/engine.h"
#include "platform/ui_events.h"

namespace game {

// One mark pops up at a start point, wobbles, spins into its target, fades and goes, with three
// sounds.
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

// Flies one to three reward marks from the middle of the screen into a target.
class MarkDisplayEffect2 : public Singleton<MarkDisplayEffect2> {
 public:
  static inline const std::string kAppearSound = "daojuchuxian";
  static inline const std::string kChangeSound = "变身音效";

  engine::Ref<engine::Transform> screenCenterPos;
  engine::Ref<engine::Transform> pos1;
  engine::Ref<engine::Transform> pos2;
  engine::Ref<engine::GameObject> prefab;

  // From `screenCenterPos` into `endTran` (`pos2` when none): three marks for a count of 3 or
  // more, two for 2, one otherwise.
  void Create(const engine::Ref<engine::Transform>& endTran, int starCount = 3);

 private:
  void CreateItem(engine::Vec2 offset, const engine::Ref<engine::Transform>& target);
};

// A word on a template that rises from `startPos` to `endPos` and fades.
class WordFlowEffect : public engine::Behaviour {
 public:
  static inline const std::string kSuccessSound = "呼啦圈成功";

  engine::Ref<engine::Transform> MoveItem;
  engine::Ref<engine::Transform> startPos;
  engine::Ref<engine::Transform> endPos;
  std::string soundName = "good";
  engine::Event<> finEvent;

  void Play();
  void Finish() { finEvent.Invoke(); }

 protected:
  void Start() override;
};

// Spawns floating words under its own object; each copy lives 4 s.
class WordFlowEffectManager : public Singleton<WordFlowEffectManager> {
 public:
  static constexpr double kCopyLife = 4;

  std::vector<engine::Ref<WordFlowEffect>> wordFlowEffects;
  engine::Event<> finEvent;

  // A random word template at `tran`'s position, its first text set to `txt`, played.
  void ShowWord(const engine::Ref<engine::Transform>& tran, const std::string& txt);
  void Play() {}
  void Finish() { finEvent.Invoke(); }
};

}  // namespace game
