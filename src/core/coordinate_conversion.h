// Conversion between screen pixels, the main camera's world and the local space of canvas
// rectangles, and the scene components that fit UI to notched and unusually long screens.
#pragma once

#include "platform/canvas.h"
#include "platform/engine.h"
#include "platform/rect_transform.h"
#include "platform/screen_camera.h"
#include "platform/ui_events.h"

namespace game {

class CoordinateConversion {
 public:
  // One UI unit (a pixel of the reference resolution) in world units. Distances given in UI
  // units are multiplied by it before they are compared with world distances.
  static constexpr float UIDistance2World = engine::kWorldUnitsPerUIUnit;

  // The world x, y under a screen pixel through the main camera; the screen z is ignored.
  static engine::Vec3 Screen2World(engine::Vec3 screenPos);
  // The point of the canvas rectangle's local space under a screen point.
  static engine::Vec2 Screen2UI(engine::Vec3 screenPos, const engine::Canvas& canvas);
  static engine::Vec2 World2UI(engine::Vec3 wpos, const engine::Canvas& canvas);
  // The world points on the canvas plane under the screen's lower-left and upper-right corners.
  static engine::Vec3 GetLeftBottom(const engine::Canvas& canvas);
  static engine::Vec3 GetLeftBottom(const engine::RectTransform& rectTransform);
  static engine::Vec3 GetRightTop(const engine::Canvas& canvas);
  static engine::Vec3 GetRightTop(const engine::RectTransform& rectTransform);
};

// A strip below the notch of a long portrait screen, with a background over the notch area.
class BangScreenView : public engine::Behaviour {
 public:
  engine::Ref<engine::RectTransform> BGImg;
  bool isVertical = true;
  int lineHeight = 0;

  // Longer than 2:1 in either direction.
  bool IsBangScreen() const;
  void UpdateHeight();
  void UpdateWidth();

 protected:
  void Start() override;
};

class BangScreenUICtrl : public engine::Behaviour {
 public:
  engine::Event<> finEvent;
  void Play() {}
  void Finish();
};

// Stretches its object on screens wider (or taller) than the reference resolution.
class UIScaleWithScreen : public engine::Behaviour {
 public:
  bool scaleWidth = true;
  bool scaleHeight = false;
  float width = -1;
  float height = -1;
  void Resize();

 protected:
  void Start() override;
};

// Sizes a picture so that it covers its canvas, keeping the picture's aspect.
class UIScaleWithScreen2 : public engine::Behaviour {
 public:
  bool scaleWidth = true;
  bool scaleHeight = true;
  float width = -1;
  float height = -1;
  void Resize();

 protected:
  void Start() override;
};

}  // namespace game
