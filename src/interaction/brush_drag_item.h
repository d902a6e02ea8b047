// Glue between brushes, painting canvases and the step sequencer: a draggable brush that paints
// its path at a fixed interval, a brush step that ends when its picture is finished, and a
// chooser of several pictures to paint.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/my_message.h"
#include "platform/engine.h"
#include "platform/ui_events.h"

namespace game {

class ImageChange2;
class ImageChange3;

// Paints one segment per interval along the brush tip's path while the brush is dragged over
// its canvas. The brush carries a DragItem and an ItemActionTrigger3.
class BrushDragItem : public engine::Behaviour {
 public:
  engine::Ref<ImageChange3> imageChange;
  engine::Ref<ImageChange3> imageChange2;
  engine::Ref<engine::Transform> checkPoint;
  bool inTrigger = true;
  bool isDraging = false;
  float lastCheckTime = 0;
  float checkInterval = 0.1f;
  engine::Vec3 lastPos{};
  engine::Event<> finEvent;

  void DrawLine();
  void ChangeImage(const engine::Ref<engine::GameObject>& imageGO);
  void ChangeImageTest();
  void Play() {}
  void Finish() { finEvent.Invoke(); }

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::Vec3 TipPosition() const;
};

// A brush step: plays its opening's sequencer and, once the picture on ImageTrigger is finished,
// advances the brush steps and the opening.
class BrushChangeImage : public engine::Behaviour {
 public:
  static constexpr double kShowDelay = 0.8;

  engine::Ref<engine::Transform> StartBtn;
  engine::Ref<engine::Transform> BrushDragItem;
  engine::Ref<engine::Transform> ImageTrigger;
  MyMessage finMsg;
  engine::Event<> finEvent;

  void Play();
  void Finish();

 protected:
  void Start() override;
};

class BrushChangeImageMul : public engine::Behaviour {
 public:
  engine::Event<> finEvent;
  void Play() {}
  void Finish() { finEvent.Invoke(); }
};

// Lets the child choose one of several pictures to paint; switching completes a half-done one.
class MulImageChangeCreater : public engine::Behaviour {
 public:
  static inline const std::string kCompletionLog = "CompletionImage";
  static inline const std::string kSuccessSound = "小成功";
  static constexpr double kFinishDelay = 0.5;

  engine::Ref<engine::Transform> imageSelectView;
  engine::Ref<engine::Transform> dragItemParent;
  engine::Event<> startNewEvent;
  engine::Event<> completionEvent;
  engine::Event<> finEvent;
  std::vector<engine::Ref<engine::Transform>> imageSelectArray;
  std::vector<engine::Ref<ImageChange2>> imageDisplayArray;
  int currentImageIndex = -1;

  engine::Ref<ImageChange2> currentImage() const;
  void Play();
  void ChangeImage(int imgIndex);
  void StartNewImage() { startNewEvent.Invoke(); }
  void CompletionImage();
  void Finish();

 protected:
  void Start() override;

 private:
  // Completes a picture left half-done, with the success effect; true when it did.
  bool CompleteHalfDone();
};

// Follows a held pointer: where it started, how long it is held and its last ten positions.
class LianxuDraw : public engine::Behaviour {
 public:
  static constexpr int kPoints = 10;

  engine::Vec3 currentPos{};
  float timer = 0;
  std::vector<engine::Vec3> points = std::vector<engine::Vec3>(kPoints);

 protected:
  void Update() override;
};

}  // namespace game
