// Canvases draw their subtree of UI objects. A root canvas drives its own rect transform: in
// screen-overlay mode its world space is screen pixels (scaled by the canvas scaler); in camera
// mode it stands at the plane distance in front of its camera and fills the camera's view. A
// nested canvas either draws with its parent or, with override sorting, by its own sorting order.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine.h"
#include "platform/rect_transform.h"
#include "platform/ui_part.h"

namespace engine {

class Camera;
class LayoutGroup;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public Behaviour, public UIPart {
 public:
  Kind uiKind() const override { return Kind::Canvas; }
  RenderMode renderMode() const { return renderMode_; }
  void set_renderMode(RenderMode m);
  // The camera of a camera-mode canvas (without one it behaves as an overlay), and the camera
  // that turns touches into points on a world-space canvas (none: the main camera).
  Ref<Camera> worldCamera() const { return worldCamera_; }
  void set_worldCamera(Ref<Camera> c);
  float planeDistance() const { return planeDistance_; }
  void set_planeDistance(float d);
  bool overrideSorting() const { return overrideSorting_; }
  void set_overrideSorting(bool on);
  int sortingOrder() const { return sortingOrder_; }
  void set_sortingOrder(int order);
  // A canvas on a higher sorting layer draws and takes touches above every canvas of a lower
  // one, whatever their orders; like the order, it counts on roots and overriding canvases.
  int sortingLayerID() const { return sortingLayerID_; }
  void set_sortingLayerID(int layer);
  // Set by the canvas scaler on root canvases; without a scaler it stays as set.
  float scaleFactor() const { return scaleFactor_; }
  void set_scaleFactor(float f);
  float referencePixelsPerUnit = 100;

  // A root canvas has no active, enabled canvas above it.
  bool isRootCanvas() const;
  Ref<Canvas> rootCanvas() const;
  // The sorting order this canvas draws with: its own when it is a root or overrides sorting,
  // else its parent canvas's.
  int effectiveSortingOrder() const;
  // The camera through which screen points reach this canvas; none for overlay canvases.
  Ref<Camera> eventCamera() const;
  RectTransform& rectTransform() const;

  // The nearest active, enabled canvas at or above `go`; none when there is none.
  static Ref<Canvas> Of(const GameObject& go);
  // Runs pending layout and refreshes every root canvas now.
  static void ForceUpdateCanvases();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class CanvasSystem;
  RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
  Ref<Camera> worldCamera_;
  float planeDistance_ = 100;
  bool overrideSorting_ = false;
  int sortingOrder_ = 0;
  int sortingLayerID_ = 0;
  float scaleFactor_ = 1;
};

// Maps a reference resolution to the screen for the canvas on its object.
class CanvasScaler : public Behaviour {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
  enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

  ScaleMode uiScaleMode() const { return uiScaleMode_; }
  void set_uiScaleMode(ScaleMode m);
  float scaleFactor() const { return scaleFactor_; }  // for ConstantPixelSize
  void set_scaleFactor(float f);
  Vec2 referenceResolution() const { return referenceResolution_; }
  void set_referenceResolution(Vec2 r);
  ScreenMatchMode screenMatchMode() const { return screenMatchMode_; }
  void set_screenMatchMode(ScreenMatchMode m);
  // 0 matches the width, 1 the height, in between a blend (in log space).
  float matchWidthOrHeight() const { return match_; }
  void set_matchWidthOrHeight(float m);
  float referencePixelsPerUnit = 100;

  // The scale for a screen of the given size.
  float ScaleFor(float screenWidth, float screenHeight) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Changed();
  ScaleMode uiScaleMode_ = ScaleMode::ConstantPixelSize;
  float scaleFactor_ = 1;
  Vec2 referenceResolution_{800, 600};
  ScreenMatchMode screenMatchMode_ = ScreenMatchMode::MatchWidthOrHeight;
  float match_ = 0;
};

// Keeps root canvases fitted to the screen and runs the layout groups, at the start of each frame
// (before pointer events) and at its end (after late update, where drawing would happen).
class CanvasSystem : public Module {
 public:
  int Order() const override { return -50; }
  void OnInput() override { Update(); }
  void OnEndOfFrame() override { Update(); }

  void Update();
  void RefreshRoots();
  void RunLayout();

  std::vector<Canvas*> canvases;           // enabled, in the order they were enabled
  std::vector<LayoutGroup*> layoutGroups;  // enabled

 private:
  // A root canvas with what fitting it looks up; which canvases are roots, and what they carry,
  // changes only with the structure revision.
  struct Root {
    Canvas* canvas;
    RectTransform* rect;   // none when the canvas has no rect transform
    CanvasScaler* scaler;  // the object's first scaler, if any
  };
  void FitRoot(const Root& r);
  std::vector<Root> roots_;
  std::uint64_t rootsStructure_ = 0;
  std::uint64_t fittedRevision_ = 0;
};

}  // namespace engine
