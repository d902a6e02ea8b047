// Reward marks that fly into a target and floating words that rise and fade.
#pragma once

#include <string>
#include <vector>

#include "core/singleton.h"
#include "platform/engine.h"
#include "platform/ui_events.h"

namespace game {

// The markers, the mark template and the four start and end forms of the two mark effects. A
// flight moves the shared markers `pos1` (start) and, given an end position, `pos2` (end), also
// while an earlier flight is under way; a mark already re-parented under `pos2` follows it.
template <class Self>
class MarkFlight : public Singleton<Self> {
 public:
  static inline const std::string kStartSound = "daojuchuxian";
  static inline const std::string kFlightSound = "变身音效";

  engine::Ref<engine::Transform> screenCenterPos;
  engine::Ref<engine::Transform> pos1;
  engine::Ref<engine::Transform> pos2;
  engine::Ref<engine::GameObject> prefab;

  // From `startPos` to `endPos` (world), into the end marker.
  void Create(engine::Vec3 startPos, engine::Vec3 endPos, int starCount = 3);
  // The same from the screen-centre marker.
  void Create(engine::Vec3 endPos, int starCount = 3);
  // From `startPos` (world) into `endTran` (`pos2` when none).
  void Create(engine::Vec3 startPos, const engine::Ref<engine::Transform>& endTran,
              int starCount = 3);
  // The same from the screen-centre marker.
  void Create(const engine::Ref<engine::Transform>& endTran, int starCount = 3);

 protected:
  // The marks of one call from `pos1` into `endTran`, which is present.
  virtual void Fly(const engine::Ref<engine::Transform>& endTran, int starCount) = 0;
  // One mark `offset` UI units above the start, then into `target`.
  void CreateItem(engine::Vec2 offset, const engine::Ref<engine::Transform>& target, double popTime,
                  double flightStart, double flightTime);

 private:
  bool CenterOf(engine::Vec3& out);
  void Play(engine::Ref<engine::Transform> endTran, int starCount);
};

// One mark pops up at a start point, wobbles, spins into its target, fades and goes, with three
// sounds; the count changes nothing in this effect.
class MarkDisplayEffect : public MarkFlight<MarkDisplayEffect> {
 public:
  static constexpr double kTargetFadeDelay = 1;
  static constexpr float kTargetFadeTime = 0.25f;

  // From one transform to another, at their positions now.
  void Show(const engine::Ref<engine::Transform>& startPos,
            const engine::Ref<engine::Transform>& endPos);
  // From the screen centre to the target's position; the target fades in a second later.
  void Show(const engine::Ref<engine::Transform>& targetTran);

 protected:
  void Fly(const engine::Ref<engine::Transform>& endTran, int starCount) override;
};

// The same flight, slower, with three marks for a count of 3 or more, two for 2, one otherwise.
class MarkDisplayEffect2 : public MarkFlight<MarkDisplayEffect2> {
 protected:
  void Fly(const engine::Ref<engine::Transform>& endTran, int starCount) override;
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

  std::vector<engine::Ref<WordFlowEffect>> successItems;
  std::vector<engine::Ref<WordFlowEffect>> failItems;
  std::vector<engine::Ref<WordFlowEffect>> wordFlowEffects;
  engine::Event<> finEvent;

  // A random template of the list at `tran`'s position, played.
  void ShowSuccess(const engine::Ref<engine::Transform>& tran);
  void ShowFail(const engine::Ref<engine::Transform>& tran);
  // The same with a word template whose first text is set to `txt`.
  void ShowWord(const engine::Ref<engine::Transform>& tran, const std::string& txt);
  void Test();
  void Play() {}
  void Finish() { finEvent.Invoke(); }

 private:
  void Spawn(const std::vector<engine::Ref<WordFlowEffect>>& list, const char* listName,
             const engine::Ref<engine::Transform>& tran, const std::string* txt);
};

}  // namespace game
