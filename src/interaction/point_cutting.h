// Point-to-point cutting: the child drags a pen from point to point with a rubber-band line
// behind it; each point after the first hides the pen while a tool travels the segment just
// traced and snips, then the segment's finished picture fades in. The pen's home moves on to
// the point reached; after the last point it goes back to its slot and the tool panel closes.
#pragma once

#include <vector>

#include "interaction/drag_item_anim.h"
#include "platform/engine.h"
#include "platform/ui_events.h"

namespace game {

class DragItem;
class DrawLineManager;
class JianDaoCtrl;
class ViewItemDisplay;

// The reaction on every point: holds the pen for `animTime`, scores the point at once.
class DragDrawLineItemAnim : public DragItemAnimLauncher {
 public:
  engine::Ref<engine::GameObject> imgNew;
  float animTime = 0.1f;
  void AnimPlay(engine::Ref<engine::GameObject> targetGO) override;

 protected:
  void Start() override;
};

// The one implementation of both managers: the scissors manager snips with its blades, the
// animation manager calls its tool's "AnimPlay" by name.
class PointCuttingBase : public engine::Behaviour {
 public:
  static constexpr float kFirstHold = 0.1f;
  static constexpr float kDisplayFadeTime = 0.5f;
  static constexpr float kParkTime = 0.5f;

  std::vector<engine::Ref<engine::Transform>> pointArray;
  std::vector<engine::Ref<engine::Transform>> displayArray;
  engine::Ref<DrawLineManager> drawLineManager;
  engine::Ref<engine::Transform> dragItemSlot;
  engine::Ref<DragItem> dragItem;
  engine::Ref<engine::Transform> jianDaoMoveSlot;
  engine::Ref<JianDaoCtrl> jianDaoCtrl;
  engine::Ref<engine::GameObject> dragItemAnimCtrl;
  engine::Ref<ViewItemDisplay> gongJuView;
  int index = 0;
  float animTime = 0.75f;
  engine::Event<> finEvent;

  void Play();
  void AddScore();
  void End();
  void Finish() { finEvent.Invoke(); }

 protected:
  enum class Tool { Scissors, Animation };
  explicit PointCuttingBase(Tool tool) : tool_(tool) {}
  void Start() override;

 private:
  // The cut of the segment ending at point k.
  void Cut(int k);
  // After the cut: the pen and the line back, the tool away, the segment's picture in.
  void CutDone(int k);
  engine::Ref<engine::GameObject> LineObject() const;
  Tool tool_;
};

class DragDrawLineManager2 : public PointCuttingBase {
 public:
  static constexpr float kMoveTime = 0.7f;
  static constexpr double kSecondSnip = 0.5;
  static constexpr double kCutTime = 0.8;
  DragDrawLineManager2() : PointCuttingBase(Tool::Scissors) {}
};

class DragDrawLineManager3 : public PointCuttingBase {
 public:
  static constexpr float kHold = 2;
  static constexpr float kMoveTime = 1.5f;
  static constexpr double kAnimInterval = 0.5;
  static constexpr double kCutTime = 2;
  DragDrawLineManager3() : PointCuttingBase(Tool::Animation) {}
};

}  // namespace game
