// Hit testing of UI graphics under a screen point. Every raycast-target graphic of an active,
// enabled canvas that carries an enabled graphic raycaster can be hit, unless a canvas group above
// it stops blocking raycasts, a mask above it clips the point away, it faces away from the camera
// or its own filter (an image's alpha threshold) refuses the point. Hits come front to back:
// overlay canvases before camera and world canvases (those by camera depth), then higher sorting
// order first, then later in draw order (depth-first hierarchy order) first.
//
// The geometry of every candidate is cached and rebuilt only when the scene revision changes (any
// pose, hierarchy, activation or UI setting), so a query costs a pass over flat rectangles.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine.h"

namespace engine {

class Camera;
class Canvas;
class Graphic;
class GraphicRaycaster;

// One hit. Its object handles read as none once the frame it was made in has ended (the
// objects may be gone by then); the plain values stay readable.
class RaycastResult {
 public:
  RaycastResult() = default;

  Ref<GameObject> gameObject() const;
  Ref<Graphic> graphic() const;
  Ref<GraphicRaycaster> module() const;
  Ref<Camera> eventCamera() const;
  bool isValid() const { return static_cast<bool>(gameObject()); }

  float distance = 0;    // along the camera's view, 0 on overlay canvases
  int depth = 0;         // draw order: later is higher
  int sortingOrder = 0;  // of the canvas that sorts the graphic
  int index = 0;         // place in the list it was returned in
  Vec2 screenPosition;
  Vec3 worldPosition;

 private:
  friend class UIHitCache;
  bool Current() const;
  GameObject* go_ = nullptr;
  Graphic* graphic_ = nullptr;
  GraphicRaycaster* module_ = nullptr;
  Camera* camera_ = nullptr;
  const Engine* engine_ = nullptr;
  std::uint64_t epoch_ = 0;
};

// Makes the graphics of the canvas on its object hittable.
class GraphicRaycaster : public Behaviour {
 public:
  bool ignoreReversedGraphics() const { return ignoreReversed_; }
  void set_ignoreReversedGraphics(bool on);
  Ref<Canvas> canvas() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool ignoreReversed_ = true;
};

class UIHitCache : public Module {
 public:
  void OnEndOfFrame() override { ++epoch_; }

  // Every hit under the screen point, front first, appended to `out` (which is cleared).
  void RaycastAll(Vec2 screen, std::vector<RaycastResult>& out);
  std::uint64_t epoch() const { return epoch_; }
  // Entries rebuilt so far (tests and benchmarks observe the caching).
  long long rebuilds() const { return rebuilds_; }

  struct Clip {
    float a, b, c, d, e, f;        // screen -> local: x' = a x + b y + c, y' = d x + e y + f
    float xMin, yMin, xMax, yMax;  // the local rectangle, max edges excluded
  };
  struct Entry {
    Clip map;
    float dA, dB, dC;  // distance along the view: dA x + dB y + dC
    std::uint32_t clipStart, clipCount;
    Graphic* graphic;  // with a raycast filter only when `filtered`
    bool filtered;
    GameObject* go;
    GraphicRaycaster* raycaster;
    Camera* camera;
    int depth;
    int sortingOrder;
    Vec3 origin, axisX, axisY;  // local (x, y) -> world
  };

 private:
  void EnsureFresh();
  void Rebuild();
  struct Walk;

  std::vector<Entry> entries_;
  std::vector<Clip> clips_;
  std::uint64_t builtRevision_ = 0;
  std::uint64_t fittedRevision_ = 0;
  std::uint64_t epoch_ = 1;
  long long rebuilds_ = 0;
};

}  // namespace engine
