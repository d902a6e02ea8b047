// Dotted-line tracing: a line picture with numbered points; the child drags a pen from point to
// point, each point reached fills the picture further and moves the hint on, the last one
// completes the line. The manager plays several lines in a row with one pen.
#pragma once

#include <vector>

#include "platform/engine.h"
#include "platform/graphics.h"
#include "platform/ui_events.h"

namespace game {

class DragItem;
class DrawPointAnim;

// The one implementation of the straight and the curved line.
class DottedLineBase : public engine::Behaviour {
 public:
  static constexpr float kFillTime = 0.2f;

  engine::Ref<engine::Image> lineImg;
  int count = 0;
  int pointCount = 5;
  engine::Ref<DragItem> dragItem;
  std::vector<engine::Ref<DrawPointAnim>> drawPointAnims;
  engine::Ref<engine::GameObject> liZiPrefab;
  engine::Event<> finEvent;

  void Play();
  void DrawPoint();
  bool IsFinish() const { return count >= static_cast<int>(drawPointAnims.size()); }
  void Finish();
  void ShowGuide();
  void HideGuide();
  std::vector<engine::Ref<engine::Transform>> GetPosArray() const;

 protected:
  // `liftsPen`: the straight line draws its pen above the points while it is played.
  explicit DottedLineBase(bool liftsPen) : liftsPen_(liftsPen) {}
  void Start() override;

 private:
  engine::Ref<DrawPointAnim> Awaited() const;
  bool liftsPen_;
};

class DragDrawLine : public DottedLineBase {
 public:
  DragDrawLine() : DottedLineBase(true) {}
};

class DragDrawCurve : public DottedLineBase {
 public:
  DragDrawCurve() : DottedLineBase(false) {}
};

// Plays the lines below it one after the other with one pen, which it parks in its slot at the
// end.
class DragDrawLineManager : public engine::Behaviour {
 public:
  static constexpr double kArmDelay = 0.1;
  static constexpr float kParkTime = 0.5f;

  std::vector<engine::Ref<DragDrawLine>> dragDrawLines;
  engine::Ref<DragItem> dragItem;
  engine::Ref<engine::Transform> dragItemSlot;
  int index = 0;
  engine::Event<> finEvent;

  void Play();
  void PlayNext();
  void Finish();

 protected:
  void Start() override;
};

}  // namespace game
