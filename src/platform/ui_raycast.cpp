#include "platform/ui_raycast.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/canvas.h"
#include "platform/event_system.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/screen_camera.h"
#include "platform/ui_widgets.h"

namespace engine {

// ---- RaycastResult --------------------------------------------------------------------------

namespace {
// One epoch for every engine: it moves on at each end of a frame and when a cache goes away, so a
// result is current only while the objects it names are certainly still in memory.
std::uint32_t g_epoch = 1;
}  // namespace

std::uint32_t UIHitCache::epoch() {
  return g_epoch;
}
UIHitCache::~UIHitCache() {
  ++g_epoch;
}
void UIHitCache::OnEndOfFrame() {
  ++g_epoch;
}

bool RaycastResult::Current() const {
  return graphic_ && epoch_ == g_epoch;
}

// Within the frame a result was made in, destroyed objects are still in memory (the engine frees
// them after the frame), so the liveness check is safe; later results read as none.
Ref<GameObject> RaycastResult::gameObject() const {
  return Current() && graphic_->alive() ? Ref<GameObject>(&graphic_->gameObject()) : nullptr;
}
Ref<Graphic> RaycastResult::graphic() const {
  return Current() && graphic_->alive() ? Ref<Graphic>(graphic_) : nullptr;
}
Ref<GraphicRaycaster> RaycastResult::module() const {
  Ref<Graphic> g = graphic();
  Ref<Canvas> c = g ? g->canvas() : nullptr;
  return c ? c->GetComponent<GraphicRaycaster>() : nullptr;
}
Ref<Camera> RaycastResult::eventCamera() const {
  Ref<Graphic> g = graphic();
  Ref<Canvas> c = g ? g->canvas() : nullptr;
  return c ? c->eventCamera() : nullptr;
}

// ---- GraphicRaycaster -----------------------------------------------------------------------

void GraphicRaycaster::set_ignoreReversedGraphics(bool on) {
  if (on == ignoreReversed_) return;
  ignoreReversed_ = on;
  MarkSceneChanged();
}
Ref<Canvas> GraphicRaycaster::canvas() const {
  return GetComponent<Canvas>();
}
// A raycaster is what makes a canvas touchable, so it brings the input and event systems up.
void GraphicRaycaster::OnEnable() {
  Engine& e = Engine::Current();
  e.Get<InputSystem>();
  e.Get<EventSystem>();
  MarkSceneChanged();
}
void GraphicRaycaster::OnDisable() {
  MarkSceneChanged();
}

bool InFrontOf(const StackPlace& a, const StackPlace& b) {
  if (a.overlay != b.overlay) return a.overlay;
  if (a.cameraDepth != b.cameraDepth) return a.cameraDepth > b.cameraDepth;
  if (a.sortingLayer != b.sortingLayer) return a.sortingLayer > b.sortingLayer;
  if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
  return a.depth > b.depth;
}

// ---- The cache ------------------------------------------------------------------------------

namespace {

// The view a canvas tree is seen through: screen point -> ray.
struct View {
  const Camera* camera = nullptr;  // none: straight along +z
  Vec3 o0, r, u, f;                // ray origin o0 + r x + u y, direction f
};

UIHitCache::ViewKey KeyOf(const Camera& cam) {
  return {cam.transform().rotation(), cam.transform().position(), cam.orthographicSize(),
          cam.nearClipPlane,          cam.pixelWidth(),           cam.pixelHeight()};
}

View MakeView(const Camera* cam) {
  View v;
  v.camera = cam;
  if (!cam) return v;
  Quat rot = cam->transform().rotation();
  float h = cam->orthographicSize();
  float w = h * cam->aspect();
  v.o0 = cam->transform().position() + rot * Vec3{-w, -h, cam->nearClipPlane};
  v.r = rot * Vec3{2 * w / static_cast<float>(cam->pixelWidth()), 0, 0};
  v.u = rot * Vec3{0, 2 * h / static_cast<float>(cam->pixelHeight()), 0};
  v.f = rot * Vec3::Forward();
  return v;
}

// Screen -> local affine map of the plane of world matrix `m`, seen through `v`; false when the
// plane is seen edge-on. Also, as an affine function of the screen point, the distance along the
// view (the plane's world z for overlay views).
bool MapPlane(const Mat4& m, const View& v, UIHitCache::Clip& c, float* dist) {
  Vec3 c0{m.at(0, 0), m.at(1, 0), m.at(2, 0)};
  Vec3 c1{m.at(0, 1), m.at(1, 1), m.at(2, 1)};
  Vec3 c3{m.at(0, 3), m.at(1, 3), m.at(2, 3)};
  if (!v.camera) {
    float det = c0.x * c1.y - c1.x * c0.y;
    if (std::fabs(det) < 1e-12f) return false;
    c.a = c1.y / det;
    c.b = -c1.x / det;
    c.d = -c0.y / det;
    c.e = c0.x / det;
    c.c = -(c.a * c3.x + c.b * c3.y);
    c.f = -(c.d * c3.x + c.e * c3.y);
    if (dist) {
      // The world z of the plane under the point.
      dist[0] = c0.z * c.a + c1.z * c.d;
      dist[1] = c0.z * c.b + c1.z * c.e;
      dist[2] = c3.z + c0.z * c.c + c1.z * c.f;
    }
    return true;
  }
  // Solve [c0 c1 -f] (lx, ly, t) = o(s) - c3 by the inverse of the 3x3 matrix.
  Vec3 k = -v.f;
  float det = Vec3::Dot(c0, Vec3::Cross(c1, k));
  if (std::fabs(det) < 1e-12f) return false;
  Vec3 r0 = Vec3::Cross(c1, k) / det;
  Vec3 r1 = Vec3::Cross(k, c0) / det;
  Vec3 r2 = Vec3::Cross(c0, c1) / det;
  Vec3 base = v.o0 - c3;
  c.a = Vec3::Dot(r0, v.r);
  c.b = Vec3::Dot(r0, v.u);
  c.c = Vec3::Dot(r0, base);
  c.d = Vec3::Dot(r1, v.r);
  c.e = Vec3::Dot(r1, v.u);
  c.f = Vec3::Dot(r1, base);
  if (dist) {
    dist[0] = Vec3::Dot(r2, v.r);
    dist[1] = Vec3::Dot(r2, v.u);
    dist[2] = Vec3::Dot(r2, base);
  }
  return true;
}

void SetRect(UIHitCache::Clip& c, const Rect& r) {
  c.xMin = r.xMin();
  c.yMin = r.yMin();
  c.xMax = r.xMax();
  c.yMax = r.yMax();
}

// The screen bounds of the rectangle of map `m`; exact when the map only scales and moves.
UIHitCache::Box ScreenBox(const UIHitCache::Clip& m, bool& exact) {
  exact = m.b == 0 && m.d == 0 && m.a > 0 && m.e > 0;
  if (exact)
    return {(m.xMin - m.c) / m.a, (m.yMin - m.f) / m.e, (m.xMax - m.c) / m.a, (m.yMax - m.f) / m.e};
  // Local -> screen is the inverse of the map.
  float det = m.a * m.e - m.b * m.d;
  UIHitCache::Box b{1e30f, 1e30f, -1e30f, -1e30f};
  for (float lx : {m.xMin, m.xMax})
    for (float ly : {m.yMin, m.yMax}) {
      float px = lx - m.c, py = ly - m.f;
      float sx = (m.e * px - m.b * py) / det;
      float sy = (-m.d * px + m.a * py) / det;
      b = {std::min(b.x0, sx), std::min(b.y0, sy), std::max(b.x1, sx), std::max(b.y1, sy)};
    }
  // Widened a little, so that the exact test decides at the edges.
  return {b.x0 - 1e-3f, b.y0 - 1e-3f, b.x1 + 1e-3f, b.y1 + 1e-3f};
}

// Never contains a point: the entry of a graphic that cannot be hit in its present pose.
constexpr UIHitCache::Box kNoBox{HUGE_VALF, HUGE_VALF, -HUGE_VALF, -HUGE_VALF};

// The values of a node from its parent's (identity and an empty rectangle at a scene root).
void Place(UIHitCache::Node& n, const Mat4& parentWorld, const Quat& parentRotation,
           const Rect& parentRect) {
  const Transform& t = *n.transform;
  const RectTransform* rt = n.rectTransform;
  Vec3 lp = rt ? rt->LocalPositionIn(parentRect) : t.localPosition();
  n.world = parentWorld * Mat4::TRS(lp, t.localRotation(), t.localScale());
  n.rotation = parentRotation * t.localRotation();
  n.rect = rt ? rt->RectIn(parentRect) : Rect{};
  n.stamp = t.poseStamp();
}

// The clip of a mask on node `n`.
UIHitCache::Clip FitClip(const UIHitCache::Node& n, const View& v) {
  UIHitCache::Clip clip{};
  if (MapPlane(n.world, v, clip, nullptr))
    SetRect(clip, n.rect);
  else
    SetRect(clip, Rect{});  // seen edge-on: nothing below can be hit
  return clip;
}

// The screen box, map and distance of the graphic on node `n`, and whether it is plain; no box
// when it faces away from the view (and its raycaster ignores such graphics) or the view sees its
// plane edge-on.
void FitEntry(const UIHitCache::Node& n, const View& v, UIHitCache::Box& box, UIHitCache::Clip& map,
              UIHitCache::Cold& c, UIHitCache::Link& l, bool plainAllowed) {
  map = UIHitCache::Clip{};
  box = kNoBox;
  l.exact = 0;
  c.plain = 0;
  if (l.reversed) {
    Vec3 fwd = n.rotation * Vec3::Forward();
    Vec3 viewFwd = v.camera ? v.f : Vec3::Forward();
    if (Vec3::Dot(fwd, viewFwd) <= 0) return;
  }
  float dist[3];
  if (!MapPlane(n.world, v, map, dist)) return;
  SetRect(map, n.rect);
  c.dA = dist[0];
  c.dB = dist[1];
  c.dC = dist[2];
  bool exact = false;
  box = ScreenBox(map, exact);
  l.exact = exact ? 1 : 0;
  c.plain = plainAllowed && exact && !l.filtered && l.clipCount == 0 && !v.camera ? 1 : 0;
}

// The view again from what the cache keeps of it.
View ViewOf(const UIHitCache::ViewSpace& s, const Camera* cam) {
  View v;
  v.camera = cam;
  if (cam) {
    v.o0 = s.o;
    v.r = s.r;
    v.u = s.u;
    v.f = s.f;
  }
  return v;
}

UIHitCache::ViewSpace SpaceOf(const View& v) {
  return v.camera ? UIHitCache::ViewSpace{v.o0, v.r, v.u, v.f, false}
                  : UIHitCache::ViewSpace{{}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, true};
}

// Bit for bit, so that a refit keeps exactly what a walk would make (signed zeros included).
template <class T>
bool SameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}
bool SameSpace(const UIHitCache::ViewSpace& a, const UIHitCache::ViewSpace& b) {
  return SameBits(a.o, b.o) && SameBits(a.r, b.r) && SameBits(a.u, b.u) && SameBits(a.f, b.f) &&
         a.overlay == b.overlay;
}

struct Ctx {
  Mat4 world;
  Quat rotation;
  Rect rect;  // empty for plain transforms
  std::int32_t node = -1;
  Canvas* canvas = nullptr;
  GraphicRaycaster* raycaster = nullptr;
  const View* view = nullptr;
  int viewIndex = 0;
  int sortClass = 0;  // 0 overlay, 1 seen through a camera
  float cameraDepth = 0;
  int sortingLayer = 0;
  int sortingOrder = 0;
  bool blocks = true;
  std::uint32_t clipStart = 0, clipCount = 0;
};

}  // namespace

struct UIHitCache::Walk {
  UIHitCache& cache;
  std::vector<std::unique_ptr<View>> views;  // index = the view's index in cache.views_
  std::vector<int> sortClass;
  std::vector<float> cameraDepth;
  std::vector<UIPart*> parts;
  int depth = 0;

  // True when something below (or on) the object needs its chain of transforms kept.
  bool Visit(GameObject& go, const Ctx& parent) {
    if (!go.activeInHierarchy()) return false;
    Transform& t = go.transform();
    Ctx ctx = parent;
    auto* rt = dynamic_cast<RectTransform*>(&t);
    UIHitCache::Node node{&t, rt, parent.node, 0, {}, {}, {}};
    Place(node, parent.world, parent.rotation, parent.rect);
    ctx.world = node.world;
    ctx.rotation = node.rotation;
    ctx.rect = node.rect;
    const std::size_t self = cache.nodes_.size();
    cache.nodes_.push_back(node);
    ctx.node = static_cast<std::int32_t>(self);
    bool needed = false;

    // One type check per component: the UI parts of this object, in component order, on a
    // scratch stack shared by the whole walk.
    const std::size_t base = parts.size();
    for (const auto& up : go.components()) {
      Component* c = up.get();
      if (!c->alive()) continue;
      if (auto* p = dynamic_cast<UIPart*>(c)) parts.push_back(p);
    }
    const std::size_t end = parts.size();
    for (std::size_t i = base; i < end; ++i) {
      UIPart* p = parts[i];
      switch (p->uiKind()) {
        case UIPart::Kind::Canvas: {
          auto* cv = static_cast<Canvas*>(p);
          if (!cv->isActiveAndEnabled()) break;
          bool root = !parent.canvas;
          ctx.canvas = cv;
          ctx.raycaster = nullptr;
          for (std::size_t j = base; j < end; ++j)
            if (parts[j]->uiKind() == UIPart::Kind::Raycaster) {
              auto* gr = static_cast<GraphicRaycaster*>(parts[j]);
              if (gr->isActiveAndEnabled()) {
                ctx.raycaster = gr;
                break;
              }
            }
          if (root) {
            Ref<Camera> cam = cv->eventCamera();
            views.push_back(std::make_unique<View>(MakeView(cam.get())));
            ctx.view = views.back().get();
            ctx.viewIndex = static_cast<int>(views.size()) - 1;
            cache.views_.push_back(SpaceOf(*ctx.view));
            cache.viewSources_.push_back(
                {cv, cam.get(), cam ? KeyOf(*cam) : UIHitCache::ViewKey{}});
            ctx.sortClass = cam ? 1 : 0;
            ctx.cameraDepth = cam ? cam->depth() : 0;
            ctx.sortingLayer = cv->sortingLayerID();
            ctx.sortingOrder = cv->sortingOrder();
          } else if (cv->overrideSorting()) {
            ctx.sortingLayer = cv->sortingLayerID();
            ctx.sortingOrder = cv->sortingOrder();
          }
          break;
        }
        case UIPart::Kind::Group: {
          auto* g = static_cast<CanvasGroup*>(p);
          if (!g->isActiveAndEnabled()) break;
          ctx.blocks =
              g->ignoreParentGroups() ? g->blocksRaycasts() : ctx.blocks && g->blocksRaycasts();
          break;
        }
        case UIPart::Kind::Blocker: {
          auto* b = dynamic_cast<Behaviour*>(p);
          if (b && b->isActiveAndEnabled()) ctx.blocks = false;
          break;
        }
        case UIPart::Kind::Mask: {
          auto* m = static_cast<Mask*>(p);
          if (!m->isActiveAndEnabled() || !ctx.view) break;
          // Masks nest: the chain of this object is the parent's chain plus its own clip.
          auto start = static_cast<std::uint32_t>(cache.clips_.size());
          for (std::uint32_t k = 0; k < ctx.clipCount; ++k) {
            cache.clips_.push_back(cache.clips_[ctx.clipStart + k]);
            cache.clipSources_.push_back(cache.clipSources_[ctx.clipStart + k]);
          }
          cache.clips_.push_back(FitClip(cache.nodes_[self], *ctx.view));
          cache.clipSources_.push_back({static_cast<std::uint32_t>(self),
                                        static_cast<std::uint8_t>(std::min(ctx.viewIndex, 255))});
          ctx.clipStart = start;
          ctx.clipCount += 1;
          needed = true;
          break;
        }
        default:
          break;
      }
    }
    for (std::size_t i = base; i < end; ++i) {
      if (parts[i]->uiKind() != UIPart::Kind::Graphic) continue;
      auto* g = static_cast<Graphic*>(parts[i]);
      if (!g->isActiveAndEnabled() || !ctx.canvas) continue;
      int d = depth++;
      if (!g->raycastTarget() || !ctx.raycaster || !ctx.blocks || !rt) continue;
      // Kept even when its pose hides it, so that moves alone never change the entries.
      Cold c{};
      Link l{};
      c.graphic = g;
      c.depth = d;
      l.sortingLayer = ctx.sortingLayer;
      c.sortingOrder = ctx.sortingOrder;
      l.clipStart = ctx.clipStart;
      l.clipCount = static_cast<std::uint16_t>(ctx.clipCount);
      l.view = static_cast<std::uint8_t>(std::min(ctx.viewIndex, 255));
      l.filtered = g->hasRaycastFilter() ? 1 : 0;
      l.reversed = ctx.raycaster->ignoreReversedGraphics() ? 1 : 0;
      l.node = static_cast<std::uint32_t>(self);
      Box box{};
      Clip h{};
      FitEntry(cache.nodes_[self], *ctx.view, box, h, c, l, cache.plainAllowed_);
      cache.hot_.push_back(box);
      cache.maps_.push_back(h);
      cache.cold_.push_back(c);
      cache.links_.push_back(l);
      sortClass.push_back(ctx.sortClass);
      cameraDepth.push_back(ctx.cameraDepth);
      needed = true;
    }
    parts.resize(end);
    for (Transform* child : t.children())
      needed = Visit(child->gameObject(), ctx) || needed;
    parts.resize(base);
    // A chain that leads to no entry and no mask is of no use to a refit.
    if (!needed) cache.nodes_.resize(self);
    return needed;
  }
};

void UIHitCache::Rebuild() {
  ++rebuilds_;
  hot_.clear();
  maps_.clear();
  cold_.clear();
  links_.clear();
  clips_.clear();
  clipSources_.clear();
  views_.clear();
  viewSources_.clear();
  nodes_.clear();
  Walk walk{*this, {}, {}, {}, {}, 0};
  Engine& eng = Engine::Current();
  Ctx root;
  root.rotation = Quat::Identity();
  for (Scene* s : {&eng.activeScene(), &eng.persistentScene()}) {
    auto roots = s->roots();
    for (GameObject* g : roots)
      walk.Visit(*g, root);
  }
  // Front first: overlay before camera views, higher camera depth, higher sorting order, later
  // draw order.
  std::vector<std::size_t> order(hot_.size());
  for (std::size_t i = 0; i < order.size(); ++i)
    order[i] = i;
  auto place = [&](std::size_t i) {
    return StackPlace{walk.sortClass[i] == 0, walk.cameraDepth[i], links_[i].sortingLayer,
                      cold_[i].sortingOrder, cold_[i].depth};
  };
  std::sort(order.begin(), order.end(),
            [&](std::size_t a, std::size_t b) { return InFrontOf(place(a), place(b)); });
  std::vector<Box> hot;
  std::vector<Clip> maps;
  std::vector<Cold> cold;
  std::vector<Link> links;
  hot.reserve(order.size());
  maps.reserve(order.size());
  cold.reserve(order.size());
  links.reserve(order.size());
  for (std::size_t i : order) {
    hot.push_back(hot_[i]);
    maps.push_back(maps_[i]);
    cold.push_back(cold_[i]);
    links.push_back(links_[i]);
  }
  hot_ = std::move(hot);
  maps_ = std::move(maps);
  cold_ = std::move(cold);
  links_ = std::move(links);
  builtRevision_ = SceneRevision();
  builtStructure_ = StructureRevision();
}

// Only poses and rectangles changed since the last walk, so every object, component and setting
// it saw is still there as it saw it: the nodes whose transform (or a parent node) moved get their
// values again, then the clips and entries on them. False when a root canvas now sees through
// another camera, which changes the order: that takes a walk.
bool UIHitCache::Refit() {
  const std::size_t viewCount = views_.size();
  if (viewCount > 256) return false;  // entries share the last view index beyond that
  viewMoved_.assign(viewCount, 0);
  for (std::size_t i = 0; i < viewCount; ++i) {
    ViewSource& src = viewSources_[i];
    Ref<Camera> cam = src.canvas->eventCamera();
    if (cam.get() != src.camera) return false;
    // An overlay view never changes, nor a camera's while what it is made from stands.
    if (!src.camera) continue;
    const ViewKey key = KeyOf(*src.camera);
    if (SameBits(key, src.made)) continue;
    src.made = key;
    ViewSpace space = SpaceOf(MakeView(src.camera));
    if (!SameSpace(space, views_[i])) {
      views_[i] = space;
      viewMoved_[i] = 1;
    }
  }
  ++rebuilds_;
  moved_.assign(nodes_.size(), 0);
  const Mat4 identity;
  const Quat noTurn = Quat::Identity();
  for (std::size_t i = 0; i < nodes_.size(); ++i) {
    Node& n = nodes_[i];
    const bool parentMoved = n.parent >= 0 && moved_[static_cast<std::size_t>(n.parent)];
    if (!parentMoved && n.transform->poseStamp() == n.stamp) continue;
    const Node before = n;
    if (n.parent >= 0) {
      const Node& p = nodes_[static_cast<std::size_t>(n.parent)];
      Place(n, p.world, p.rotation, p.rect);
    } else {
      Place(n, identity, noTurn, Rect{});
    }
    moved_[i] = !SameBits(n.world, before.world) || !SameBits(n.rotation, before.rotation) ||
                !SameBits(n.rect, before.rect);
  }
  for (std::size_t k = 0; k < clips_.size(); ++k) {
    const ClipSource& src = clipSources_[k];
    if (moved_[src.node] || viewMoved_[src.view])
      clips_[k] =
          FitClip(nodes_[src.node], ViewOf(views_[src.view], viewSources_[src.view].camera));
  }
  for (std::size_t i = 0; i < cold_.size(); ++i) {
    Link& l = links_[i];
    if (moved_[l.node] || viewMoved_[l.view])
      FitEntry(nodes_[l.node], ViewOf(views_[l.view], viewSources_[l.view].camera), hot_[i],
               maps_[i], cold_[i], l, plainAllowed_);
  }
  builtRevision_ = SceneRevision();
  return true;
}

void UIHitCache::EnsureFresh() {
  if (SceneRevision() != fittedRevision_) {
    // Root canvases follow the screen and their cameras before anything is hit.
    Engine::Current().Get<CanvasSystem>().RefreshRoots();
    fittedRevision_ = SceneRevision();
  }
  if (SceneRevision() == builtRevision_) return;
  if (StructureRevision() != builtStructure_ || !Refit()) Rebuild();
}

// The checks past the screen box, for entries that are not plain.
bool UIHitCache::Passes(std::size_t i, float x, float y) const {
  const Cold& c = cold_[i];
  const Link& l = links_[i];
  float lx = 0, ly = 0;
  if (!l.exact || l.filtered) {
    const Clip& m = maps_[i];
    lx = m.a * x + m.b * y + m.c;
    ly = m.d * x + m.e * y + m.f;
    if (!l.exact && !(lx >= m.xMin && lx < m.xMax && ly >= m.yMin && ly < m.yMax)) return false;
  }
  for (std::uint32_t k = 0; k < l.clipCount; ++k) {
    const Clip& q = clips_[l.clipStart + k];
    float qx = q.a * x + q.b * y + q.c;
    float qy = q.d * x + q.e * y + q.f;
    if (!(qx >= q.xMin && qx < q.xMax && qy >= q.yMin && qy < q.yMax)) return false;
  }
  float t = c.dA * x + c.dB * y + c.dC;
  if (!views_[l.view].overlay && t < 0) return false;  // behind the camera's near plane
  return !l.filtered || c.graphic->IsRaycastLocationValid({lx, ly});
}

// The result of an entry that is not plain, seen through its view.
RaycastResult UIHitCache::Made(std::size_t i, Vec2 screen, int index) const {
  const Cold& c = cold_[i];
  const ViewSpace& v = views_[links_[i].view];
  const float x = screen.x, y = screen.y;
  float t = c.dA * x + c.dB * y + c.dC;
  Vec3 world = v.overlay ? Vec3{x, y, t} : v.o + v.r * x + v.u * y + v.f * t;
  return RaycastResult(RaycastResult::Token{}, c.graphic, g_epoch, v.overlay ? 0.0f : t, c.depth,
                       c.sortingOrder, index, screen, world);
}

void UIHitCache::RaycastAll(Vec2 screen, std::vector<RaycastResult>& out) {
  EnsureFresh();
  const float x = screen.x, y = screen.y;
  const std::size_t n = hot_.size();
  const Box* hot = hot_.data();
  const Cold* cold = cold_.data();
  const std::uint32_t epoch = g_epoch;
  // Results go straight into the slots `out` already has (grown when they run out, cut to the
  // hits at the end), so that the loop keeps its place in a register: a push per hit would
  // store and reload the list's end each time.
  RaycastResult* dst = out.data();
  std::size_t room = out.size();
  int count = 0;
  auto next = [&]() -> RaycastResult& {
    if (static_cast<std::size_t>(count) == room) [[unlikely]] {
      out.resize(std::max<std::size_t>(16, 2 * room));
      dst = out.data();
      room = out.size();
    }
    return dst[count];
  };
  for (std::size_t i = 0; i < n; ++i) {
    const Box& b = hot[i];
    if (!((x >= b.x0) & (x < b.x1) & (y >= b.y0) & (y < b.y1))) continue;
    const Cold& c = cold[i];
    if (c.plain) [[likely]] {
      float t = c.dA * x + c.dB * y + c.dC;
      next() = RaycastResult(RaycastResult::Token{}, c.graphic, epoch, 0.0f, c.depth,
                             c.sortingOrder, count, screen, Vec3{x, y, t});
      ++count;
    } else if (Passes(i, x, y)) {
      next() = Made(i, screen, count);
      ++count;
    }
  }
  out.resize(static_cast<std::size_t>(count));
}

static const auto kRegGraphicRaycaster =
    Register<GraphicRaycaster, Behaviour>("GraphicRaycaster")
        .Property("ignoreReversedGraphics", &GraphicRaycaster::ignoreReversedGraphics,
                  &GraphicRaycaster::set_ignoreReversedGraphics);

}  // namespace engine
