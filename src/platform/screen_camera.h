// The screen (size, orientation, safe area; settable, since there is no device) and orthographic
// cameras that convert between screen pixels and world points.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/engine.h"

namespace engine {

// The game lays its cameras and canvases out at 100 UI units per world unit.
inline constexpr float kWorldUnitsPerUIUnit = 0.01f;

enum class ScreenOrientation {
  Portrait,
  PortraitUpsideDown,
  LandscapeLeft,
  LandscapeRight,
  AutoRotation
};

// Per-engine screen state; read it through Screen.
class ScreenState : public Module {
 public:
  int width = 1920;
  int height = 1080;
  ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
  std::optional<Rect> safeArea;  // none: the whole screen
};

class Screen {
 public:
  static int width();
  static int height();
  static ScreenOrientation orientation();
  // The part of the screen not covered by notches and rounded corners, in pixels.
  static Rect safeArea();

  // Device set-up (tests and the app). A new size keeps an explicitly set safe area.
  static void SetResolution(int width, int height);
  static void SetOrientation(ScreenOrientation o);
  static void SetSafeArea(const Rect& r);
  static void ResetSafeArea();
};

struct Ray {
  Vec3 origin;
  Vec3 direction;
  Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

// An orthographic camera looking along its transform's forward axis (+z unrotated). Screen
// points are pixels from the lower-left corner; their z is the depth in front of the camera.
class Camera : public Behaviour {
 public:
  // The first enabled camera on an active object tagged "MainCamera"; none when there is none.
  static Ref<Camera> main();
  static std::vector<Ref<Camera>> allCameras();

  float orthographicSize() const { return orthographicSize_; }
  void set_orthographicSize(float s);
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  // Cameras with a higher depth draw later, so their canvases are in front.
  float depth() const { return depth_; }
  void set_depth(float d);

  float aspect() const;
  int pixelWidth() const;
  int pixelHeight() const;

  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  Vec3 WorldToScreenPoint(Vec3 world) const;
  Vec3 ScreenToViewportPoint(Vec3 screen) const;
  Vec3 ViewportToScreenPoint(Vec3 viewport) const;
  Vec3 WorldToViewportPoint(Vec3 world) const;
  Vec3 ViewportToWorldPoint(Vec3 viewport) const;
  // The ray through a screen point, starting on the near plane.
  Ray ScreenPointToRay(Vec3 screen) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  float orthographicSize_ = 5;
  float depth_ = 0;
};

// Enabled cameras in the order they were enabled.
class CameraRegistry : public Module {
 public:
  std::vector<Camera*> cameras;

 private:
  friend class Camera;
  // The main camera as last looked up; it holds while neither the structure nor any tag changed.
  Camera* main_ = nullptr;
  std::uint64_t mainStructure_ = 0;
  std::uint64_t mainTags_ = 0;
};

}  // namespace engine
