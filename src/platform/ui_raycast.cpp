#include "platform/ui_raycast.h"

#include <algorithm>
#include <cmath>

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

struct Ctx {
  Mat4 world;
  Quat rotation;
  Rect rect;  // empty for plain transforms
  Canvas* canvas = nullptr;
  GraphicRaycaster* raycaster = nullptr;
  const View* view = nullptr;
  int viewIndex = 0;
  int sortClass = 0;  // 0 overlay, 1 seen through a camera
  float cameraDepth = 0;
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

  void Visit(GameObject& go, const Ctx& parent) {
    if (!go.activeInHierarchy()) return;
    Transform& t = go.transform();
    Ctx ctx = parent;
    auto* rt = dynamic_cast<RectTransform*>(&t);
    Vec3 lp = rt ? rt->LocalPositionIn(parent.rect) : t.localPosition();
    ctx.world = parent.world * Mat4::TRS(lp, t.localRotation(), t.localScale());
    ctx.rotation = parent.rotation * t.localRotation();
    ctx.rect = rt ? rt->RectIn(parent.rect) : Rect{};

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
            const View& v = *ctx.view;
            cache.views_.push_back(cam ? ViewSpace{v.o0, v.r, v.u, v.f, false}
                                       : ViewSpace{{}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, true});
            ctx.sortClass = cam ? 1 : 0;
            ctx.cameraDepth = cam ? cam->depth() : 0;
            ctx.sortingOrder = cv->sortingOrder();
          } else if (cv->overrideSorting()) {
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
          for (std::uint32_t k = 0; k < ctx.clipCount; ++k)
            cache.clips_.push_back(cache.clips_[ctx.clipStart + k]);
          Clip clip{};
          if (MapPlane(ctx.world, *ctx.view, clip, nullptr))
            SetRect(clip, ctx.rect);
          else
            SetRect(clip, Rect{});  // seen edge-on: nothing below can be hit
          cache.clips_.push_back(clip);
          ctx.clipStart = start;
          ctx.clipCount += 1;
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
      if (ctx.raycaster->ignoreReversedGraphics()) {
        Vec3 fwd = ctx.rotation * Vec3::Forward();
        Vec3 viewFwd = ctx.view->camera ? ctx.view->f : Vec3::Forward();
        if (Vec3::Dot(fwd, viewFwd) <= 0) continue;
      }
      Clip h{};
      float dist[3];
      if (!MapPlane(ctx.world, *ctx.view, h, dist)) continue;
      SetRect(h, ctx.rect);
      Cold c{};
      c.graphic = g;
      c.depth = d;
      c.sortingOrder = ctx.sortingOrder;
      c.dA = dist[0];
      c.dB = dist[1];
      c.dC = dist[2];
      c.clipStart = ctx.clipStart;
      c.clipCount = static_cast<std::uint16_t>(ctx.clipCount);
      c.view = static_cast<std::uint8_t>(std::min(ctx.viewIndex, 255));
      c.filtered = g->hasRaycastFilter() ? 1 : 0;
      bool exact = false;
      cache.hot_.push_back(ScreenBox(h, exact));
      c.exact = exact ? 1 : 0;
      cache.maps_.push_back(h);
      cache.cold_.push_back(c);
      sortClass.push_back(ctx.sortClass);
      cameraDepth.push_back(ctx.cameraDepth);
    }
    parts.resize(end);
    for (Transform* child : t.children())
      Visit(child->gameObject(), ctx);
    parts.resize(base);
  }
};

void UIHitCache::Rebuild() {
  ++rebuilds_;
  hot_.clear();
  maps_.clear();
  cold_.clear();
  clips_.clear();
  views_.clear();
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
    return StackPlace{walk.sortClass[i] == 0, walk.cameraDepth[i], cold_[i].sortingOrder,
                      cold_[i].depth};
  };
  std::sort(order.begin(), order.end(),
            [&](std::size_t a, std::size_t b) { return InFrontOf(place(a), place(b)); });
  std::vector<Box> hot;
  std::vector<Clip> maps;
  std::vector<Cold> cold;
  hot.reserve(order.size());
  maps.reserve(order.size());
  cold.reserve(order.size());
  for (std::size_t i : order) {
    hot.push_back(hot_[i]);
    maps.push_back(maps_[i]);
    cold.push_back(cold_[i]);
  }
  hot_ = std::move(hot);
  maps_ = std::move(maps);
  cold_ = std::move(cold);
  builtRevision_ = SceneRevision();
}

void UIHitCache::EnsureFresh() {
  if (SceneRevision() != fittedRevision_) {
    // Root canvases follow the screen and their cameras before anything is hit.
    Engine::Current().Get<CanvasSystem>().RefreshRoots();
    fittedRevision_ = SceneRevision();
  }
  if (SceneRevision() != builtRevision_) Rebuild();
}

void UIHitCache::RaycastAll(Vec2 screen, std::vector<RaycastResult>& out) {
  EnsureFresh();
  out.clear();
  const float x = screen.x, y = screen.y;
  const std::size_t n = hot_.size();
  int index = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const Box& b = hot_[i];
    if (!((x >= b.x0) & (x < b.x1) & (y >= b.y0) & (y < b.y1))) continue;
    const Cold& c = cold_[i];
    float lx = 0, ly = 0;
    if (!c.exact || c.filtered) {
      const Clip& m = maps_[i];
      lx = m.a * x + m.b * y + m.c;
      ly = m.d * x + m.e * y + m.f;
      if (!c.exact && !(lx >= m.xMin && lx < m.xMax && ly >= m.yMin && ly < m.yMax)) continue;
    }
    bool clipped = false;
    for (std::uint32_t k = 0; k < c.clipCount && !clipped; ++k) {
      const Clip& q = clips_[c.clipStart + k];
      float qx = q.a * x + q.b * y + q.c;
      float qy = q.d * x + q.e * y + q.f;
      clipped = !(qx >= q.xMin && qx < q.xMax && qy >= q.yMin && qy < q.yMax);
    }
    if (clipped) continue;
    const ViewSpace& v = views_[c.view];
    float t = c.dA * x + c.dB * y + c.dC;
    if (!v.overlay && t < 0) continue;  // behind the camera's near plane
    if (c.filtered && !c.graphic->IsRaycastLocationValid({lx, ly})) continue;
    Vec3 world = v.overlay ? Vec3{x, y, t} : v.o + v.r * x + v.u * y + v.f * t;
    // Constructed in place, so that each result is written once.
    out.emplace_back(RaycastResult::Token{}, c.graphic, g_epoch, v.overlay ? 0.0f : t, c.depth,
                     c.sortingOrder, index++, screen, world);
  }
}

static const auto kRegGraphicRaycaster =
    Register<GraphicRaycaster, Behaviour>("GraphicRaycaster")
        .Property("ignoreReversedGraphics", &GraphicRaycaster::ignoreReversedGraphics,
                  &GraphicRaycaster::set_ignoreReversedGraphics);

}  // namespace engine
