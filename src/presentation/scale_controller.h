// Switches a panel between a normal and a zoomed layout: a local scale and an anchored position
// for each, tweened or set at once.
#pragma once

#include "platform/engine.h"
#include "platform/rect_transform.h"

namespace game {

class ScaleController : public engine::Behaviour {
 public:
  engine::Vec3 normalScale{1, 1, 1};
  engine::Vec3 zoomScale{1, 1, 1};
  engine::Vec3 normalPos{};  // an anchored position; z is not used
  engine::Vec3 zoomPos{};
  engine::Ref<engine::RectTransform> targetRect;
  float durationTime = 1;
  engine::Vec3 lastPos{};
  engine::Vec3 lastScale{1, 1, 1};

  // Tween only what differs between the two layouts; running tweens go on.
  void ToNormal();
  void ToZoom();
  void ToNormalImmediate();
  void ToZoomImmediate();
  // Records the current layout as the normal or the zoomed one.
  void CurrentValue2Normal();
  void CurrentValue2Zoom();
  void RollBack1Time() {}

 protected:
  void Start() override;

 private:
  void TweenTo(engine::Vec3 scale, engine::Vec3 pos);
  void SetNow(engine::Vec3 scale, engine::Vec3 pos);
  void Record(engine::Vec3& pos, engine::Vec3& scale);
};

}  // namespace game
