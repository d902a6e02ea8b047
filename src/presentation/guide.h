// Hints: the scene's one hint component, which shows a hand with a circle on the spot to tap, a
// hand sliding from an item to its target, an arrow, or a ring of particles; the hint records
// that steps keep and play; and the small hint components around it.
//
// Line hints compensate for the global time scale themselves, so that they keep their real-time
// speed while a game is slowed for teaching; everything else runs on game time.
#pragma once

#include <functional>
#include <limits>
#include <string>

#include "platform/engine.h"
#include "platform/event_system.h"
#include "platform/rect_transform.h"
#include "platform/ui_events.h"

namespace game {

enum class GuideType { Null = 0, Shake = 1, Click = 2, Arrow = 3, Drag = 4 };

class Guide;

// What Guide::Instance() gives: the scene's guide, or, in a scene without one, a stand-in whose
// operations log and do nothing, so that a missing hint never stops the step that asked for it.
// It reads as false when the scene has no guide.
class GuideRef {
 public:
  explicit GuideRef(engine::Ref<Guide> guide) : guide_(std::move(guide)) {}
  explicit operator bool() const { return static_cast<bool>(guide_); }
  Guide* operator->() const;
  Guide& operator*() const { return *operator->(); }
  engine::Ref<Guide> get() const { return guide_; }

 private:
  engine::Ref<Guide> guide_;
};

class Guide : public engine::Behaviour {
 public:
  static inline const std::string kPressedLog = "点上了";
  static inline const std::string kArrowFadeTag = "CreateArrowAt_Fade";
  static inline const std::string kNoGuideLog = "Guide: the scene has no Guide; skipped ";
  static constexpr float kSlideTime = 0.5f;
  static constexpr float kRepeatTime = 2;

  engine::Ref<engine::Transform> hand;
  engine::Ref<engine::Transform> finger;
  engine::Ref<engine::Transform> circle;
  engine::Ref<engine::RectTransform> ClickPosition;
  engine::Ref<engine::Transform> arrow;
  engine::Ref<engine::Transform> arrowLeft;
  engine::Ref<engine::Transform> particleCircle;
  float speed = 0;

  static GuideRef Instance();

  // Point hint: hand and circle on the spot until a press inside the click area or End.
  void CreateAt(engine::Vec3 startPos);
  void CreateAt(const engine::Ref<engine::Transform>& start);
  // Line hint: the hand slides from start to end in 0.5 s of real time, then the hint ends.
  void CreateAt(engine::Vec3 startPos, engine::Vec3 endPos);
  void CreateAt(const engine::Ref<engine::Transform>& start,
                const engine::Ref<engine::Transform>& end);
  // Repeating line hints under `key`, about every 2 s of real time; the transform form reads
  // both positions again at every repeat.
  void CreateAtLoop(engine::Vec3 startPos, engine::Vec3 endPos, const std::string& key = "");
  void CreateAtLoop(const engine::Ref<engine::Transform>& startPos,
                    const engine::Ref<engine::Transform>& endPos, const std::string& key = "");
  // Repeating point hints under `key`, every 2 s of game time.
  void CreateAtLoop(engine::Vec3 startPos, const std::string& key = "");
  void CreateAtLoop(const engine::Ref<engine::Transform>& startPos, const std::string& key = "");
  // Stops the repeats under `key`; a hint on screen stays until it ends.
  void Cancel(const std::string& key);
  void CreateArrowAt(engine::Vec3 startPos);
  void CreateArrowAt(const engine::Ref<engine::Transform>& start);
  void CreateLeftArrowAt(engine::Vec3 startPos);
  void CreateParticleAt(engine::Vec3 startPos);
  // Ends every hint. Safe to call from inside itself: the hand's slide, completed by it, ends
  // with End.
  void End();

 protected:
  void Awake() override;
  void Update() override;

 private:
  friend class GuideRef;
  static Guide& StandIn();
  // False, with a log line, on the stand-in of a scene without a guide.
  bool Present(const char* operation) const;
  void LineGuide(engine::Vec3 startPos, engine::Vec3 endPos);
  void PointGuide(engine::Vec3 startPos);
  void RepeatEvery(double interval, const std::string& key, std::function<void()> show);

  static inline engine::Ref<Guide> instance;
  bool isPointGuide = false;
  bool isLineGuide = false;
  bool ending_ = false;
  bool standIn_ = false;
};

class GuideInfo {
 public:
  using EngineRecord = void;

  GuideType guideType = GuideType::Null;
  engine::Ref<engine::Transform> shakeTran;
  engine::Ref<engine::Transform> clickTran;
  engine::Ref<engine::Transform> arrowTran;
  engine::Ref<engine::Transform> dragItemTran;
  engine::Ref<engine::Transform> dragTargetTran;

  bool isNull() const { return guideType == GuideType::Null; }
  void Play() const;
};

// A pulsing ring: a copy of the pulse template grows and fades every `interval` seconds.
class GuideParticleRound : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> prefab;
  float interval = 0.5f;

  void Play() {}

 protected:
  void Start() override;
  void Update() override;

 private:
  void Spawn();
  float lastTime = std::numeric_limits<float>::lowest();
};

class Guide2 : public engine::Behaviour {
 public:
  engine::Event<> finEvent;

  void Play() {}
  void Finish() { finEvent.Invoke(); }
};

class GuideClickPos : public engine::Behaviour, public engine::PointerEnterHandler {
 public:
  static inline const std::string kEnterLog = "Pointer enter";
  void OnPointerEnter(engine::PointerEventData& e) override;
};

}  // namespace game
