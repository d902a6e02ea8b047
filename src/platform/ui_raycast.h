// Hit testing of UI graphics under a screen point. Every raycast-target graphic of an active,
// enabled canvas that carries an enabled graphic raycaster can be hit, unless a canvas group above
// it stops blocking raycasts, a mask above it clips the point away, it faces away from the camera
// or its own filter (an image's alpha threshold) refuses the point. Hits come front to back:
// overlay canvases before camera and world canvases (those by camera depth), then higher sorting
// order first, then later in draw order (depth-first hierarchy order) first.
//
// The geometry of every candidate is cached, so a query costs a pass over flat rectangles. It is
// rebuilt by a walk of the scenes when the structure revision changes (hierarchy, activation,
// components, UI settings); when only poses and rectangles changed, the entries keep their order
// and just the moved ones are fitted again along their cached chains of transforms.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine.h"
#include "platform/ui_part.h"

namespace engine {

class Camera;
class Canvas;
class Graphic;
class GraphicRaycaster;
class RectTransform;

// Where a drawn piece stands on the screen's stack. Hits come front first and the compositor
// draws back first, both by this one order: overlay canvases in front of what cameras see, then
// higher camera depth, then higher sorting layer, then higher sorting order, then later in draw
// order.
struct StackPlace {
  bool overlay = true;
  float cameraDepth = 0;
  int sortingLayer = 0;
  int sortingOrder = 0;
  int depth = 0;  // draw order
};
// True when `a` lies in front of `b`.
bool InFrontOf(const StackPlace& a, const StackPlace& b);

// One hit. Its object handles read as none once the frame it was made in has ended (the
// objects may be gone by then); the plain values stay readable.
class RaycastResult {
 public:
  RaycastResult() = default;
  // Results are made by the hit-test cache only.
  class Token {
    friend class UIHitCache;
    Token() = default;
  };
  RaycastResult(Token, Graphic* g, std::uint32_t epoch, float distance_, int depth_,
                int sortingOrder_, int index_, Vec2 screen, Vec3 world)
      : distance(distance_),
        depth(depth_),
        sortingOrder(sortingOrder_),
        index(index_),
        screenPosition(screen),
        worldPosition(world),
        epoch_(epoch),
        graphic_(g) {}

  Ref<GameObject> gameObject() const;
  Ref<Graphic> graphic() const;
  // The raycaster of the graphic's canvas and the camera it is seen through (none for overlay).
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
  // The epoch first, so that it fills the gap before the pointer and a result takes 48 bytes.
  std::uint32_t epoch_ = 0;
  Graphic* graphic_ = nullptr;
};

// Makes the graphics of the canvas on its object hittable.
class GraphicRaycaster : public Behaviour, public UIPart {
 public:
  Kind uiKind() const override { return Kind::Raycaster; }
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
  // Which ways a query may take: tests compare the shortcut for plain entries with the general
  // way every entry can take.
  enum class Paths { All, GeneralOnly };
  explicit UIHitCache(Paths paths = Paths::All) : plainAllowed_(paths == Paths::All) {}
  ~UIHitCache() override;
  void OnEndOfFrame() override;

  // Every hit under the screen point, front first, into `out` (which is cleared first).
  void RaycastAll(Vec2 screen, std::vector<RaycastResult>& out);
  // Results made since the last end of a frame in any engine carry the current epoch.
  static std::uint32_t epoch();
  // Times the cache was rebuilt (tests and benchmarks observe the caching).
  long long rebuilds() const { return rebuilds_; }

  struct Clip {
    float a, b, c, d, e, f;        // screen -> local: x' = a x + b y + c, y' = d x + e y + f
    float xMin, yMin, xMax, yMax;  // the local rectangle, max edges excluded
  };
  // What only hits read to make their results; every query reads just the entries' screen
  // boxes, kept together.
  struct Cold {
    Graphic* graphic;
    int depth;
    int sortingOrder;
    // Along the view: the distance from the camera's near plane, or on overlay canvases the world
    // z of the plane under the point: dA x + dB y + dC.
    float dA, dB, dC;
    // The screen box alone decides a hit and the result needs no view: exact, not filtered, no
    // mask above it, on an overlay canvas.
    std::uint8_t plain;
  };
  // Where an entry stands in this build and the checks past its box, read by hits that are not
  // plain and by refits.
  struct Link {
    int sortingLayer;
    std::uint32_t clipStart;
    std::uint16_t clipCount;
    std::uint8_t view;      // index into the views of this build
    std::uint8_t filtered;  // the graphic refuses some points
    std::uint8_t exact;     // the screen box is the rectangle itself (no turn, no mirror)
    std::uint8_t reversed;  // its raycaster ignores graphics turned away from the view
    std::uint32_t node;     // the graphic's transform in the chains of this build
  };
  // The screen box of an entry: its rectangle's bounds on the screen, max edges excluded.
  struct Box {
    float x0, y0, x1, y1;
  };
  // What a camera's view is made from (while it stands, so does the view); then the view, in
  // which a screen point (x, y) at distance t is the world point o + r x + u y + f t.
  struct ViewKey {
    Quat rotation;
    Vec3 position;
    float size = 0, nearClip = 0;
    int width = 0, height = 0;
  };
  struct ViewSpace {
    Vec3 o, r, u, f;
    bool overlay;
  };
  // A transform on the way from a scene root to an entry or a mask, with the values the walk
  // derived for it. Parents come before their children.
  struct Node {
    const Transform* transform;
    const RectTransform* rectTransform;  // none for plain transforms
    std::int32_t parent;                 // index into the nodes, -1 at a scene root
    std::uint32_t stamp;                 // the transform's pose stamp the values were made from
    Mat4 world;
    Quat rotation;
    Rect rect;  // empty for plain transforms
  };

 private:
  void EnsureFresh();
  void Rebuild();
  bool Refit();
  bool Passes(std::size_t i, float x, float y) const;
  RaycastResult Made(std::size_t i, Vec2 screen, int index) const;
  struct Walk;
  // What a view was made from, to tell whether it still holds.
  struct ViewSource {
    const Canvas* canvas;  // the root canvas
    const Camera* camera;  // none for overlay views
    ViewKey made;          // for a camera, what the view was last made from
  };
  struct ClipSource {
    std::uint32_t node;  // the mask's transform
    std::uint8_t view;
  };

  std::vector<Box> hot_;
  std::vector<Clip> maps_;  // the exact screen -> local maps, for turned entries and filters
  std::vector<Cold> cold_;
  std::vector<Link> links_;  // one per entry
  std::vector<Clip> clips_;
  std::vector<ClipSource> clipSources_;  // one per clip
  std::vector<ViewSpace> views_;
  std::vector<ViewSource> viewSources_;  // one per view
  std::vector<Node> nodes_;
  std::vector<std::uint8_t> moved_;      // scratch of a refit, one per node
  std::vector<std::uint8_t> viewMoved_;  // scratch of a refit, one per view
  std::uint64_t builtRevision_ = 0;
  std::uint64_t builtStructure_ = 0;
  std::uint64_t fittedRevision_ = 0;
  long long rebuilds_ = 0;
  bool plainAllowed_ = true;
};

}  // namespace engine
