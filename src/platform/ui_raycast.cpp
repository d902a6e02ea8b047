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

bool RaycastResult::Current() const {
  if (!engine_ || !Engine::HasCurrent() || &Engine::Current() != engine_) return false;
  auto* cache = Engine::Current().TryGet<UIHitCache>();
  return cache && cache->epoch() == epoch_;
}

// Within the frame a result was made in, destroyed objects are still in memory (the engine frees
// them after the frame), so the liveness check is safe; later results read as none.
Ref<GameObject> RaycastResult::gameObject() const {
  return Current() && go_->alive() ? Ref<GameObject>(go_) : nullptr;
}
Ref<Graphic> RaycastResult::graphic() const {
  return Current() && graphic_->alive() ? Ref<Graphic>(graphic_) : nullptr;
}
Ref<GraphicRaycaster> RaycastResult::module() const {
  return Current() && module_->alive() ? Ref<GraphicRaycaster>(module_) : nullptr;
}
Ref<Camera> RaycastResult::eventCamera() const {
  return Current() && camera_ && camera_->alive() ? Ref<Camera>(camera_) : nullptr;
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
// plane is seen edge-on. Also the distance along the view, and the local -> world axes.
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
    if (dist) dist[0] = dist[1] = dist[2] = 0;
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

struct Ctx {
  Mat4 world;
  Quat rotation;
  Rect rect;  // empty for plain transforms
  Canvas* canvas = nullptr;
  GraphicRaycaster* raycaster = nullptr;
  const View* view = nullptr;
  int sortClass = 0;  // 0 overlay, 1 seen through a camera
  float cameraDepth = 0;
  int sortingOrder = 0;
  bool blocks = true;
  std::uint32_t clipStart = 0, clipCount = 0;
};

}  // namespace

struct UIHitCache::Walk {
  UIHitCache& cache;
  std::vector<std::unique_ptr<View>> views;
  std::vector<int> sortClass;
  std::vector<float> cameraDepth;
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

    for (const auto& up : go.components()) {
      Component* c = up.get();
      if (!c->alive()) continue;
      if (auto* cv = dynamic_cast<Canvas*>(c)) {
        if (!cv->isActiveAndEnabled()) continue;
        bool root = !parent.canvas;
        ctx.canvas = cv;
        ctx.raycaster = nullptr;
        for (const auto& o : go.components())
          if (auto* gr = dynamic_cast<GraphicRaycaster*>(o.get());
              gr && gr->alive() && gr->isActiveAndEnabled()) {
            ctx.raycaster = gr;
            break;
          }
        if (root) {
          Ref<Camera> cam = cv->eventCamera();
          views.push_back(std::make_unique<View>(MakeView(cam.get())));
          ctx.view = views.back().get();
          ctx.sortClass = cam ? 1 : 0;
          ctx.cameraDepth = cam ? cam->depth() : 0;
          ctx.sortingOrder = cv->sortingOrder();
        } else if (cv->overrideSorting()) {
          ctx.sortingOrder = cv->sortingOrder();
        }
      } else if (auto* g = dynamic_cast<CanvasGroup*>(c)) {
        if (!g->isActiveAndEnabled()) continue;
        ctx.blocks =
            g->ignoreParentGroups() ? g->blocksRaycasts() : ctx.blocks && g->blocksRaycasts();
      } else if (auto* m = dynamic_cast<Mask*>(c)) {
        if (!m->isActiveAndEnabled() || !ctx.view) continue;
        // Masks nest: the chain of this object is the parent's chain plus its own clip.
        auto start = static_cast<std::uint32_t>(cache.clips_.size());
        for (std::uint32_t i = 0; i < ctx.clipCount; ++i)
          cache.clips_.push_back(cache.clips_[ctx.clipStart + i]);
        Clip clip{};
        if (MapPlane(ctx.world, *ctx.view, clip, nullptr))
          SetRect(clip, ctx.rect);
        else
          SetRect(clip, Rect{});  // seen edge-on: nothing below can be hit
        cache.clips_.push_back(clip);
        ctx.clipStart = start;
        ctx.clipCount += 1;
      }
    }
    for (const auto& up : go.components()) {
      auto* g = dynamic_cast<Graphic*>(up.get());
      if (!g || !g->alive() || !g->isActiveAndEnabled() || !ctx.canvas) continue;
      int d = depth++;
      if (!g->raycastTarget() || !ctx.raycaster || !ctx.blocks || !rt) continue;
      if (ctx.raycaster->ignoreReversedGraphics()) {
        Vec3 fwd = ctx.rotation * Vec3::Forward();
        Vec3 viewFwd = ctx.view->camera ? ctx.view->f : Vec3::Forward();
        if (Vec3::Dot(fwd, viewFwd) <= 0) continue;
      }
      Entry e{};
      float dist[3];
      if (!MapPlane(ctx.world, *ctx.view, e.map, dist)) continue;
      SetRect(e.map, ctx.rect);
      e.dA = dist[0];
      e.dB = dist[1];
      e.dC = dist[2];
      e.clipStart = ctx.clipStart;
      e.clipCount = ctx.clipCount;
      e.graphic = g;
      e.filtered = g->hasRaycastFilter();
      e.go = &go;
      e.raycaster = ctx.raycaster;
      e.camera = const_cast<Camera*>(ctx.view->camera);
      e.depth = d;
      e.sortingOrder = ctx.sortingOrder;
      e.origin = {ctx.world.at(0, 3), ctx.world.at(1, 3), ctx.world.at(2, 3)};
      e.axisX = {ctx.world.at(0, 0), ctx.world.at(1, 0), ctx.world.at(2, 0)};
      e.axisY = {ctx.world.at(0, 1), ctx.world.at(1, 1), ctx.world.at(2, 1)};
      cache.entries_.push_back(e);
      sortClass.push_back(ctx.sortClass);
      cameraDepth.push_back(ctx.cameraDepth);
    }
    for (Transform* child : t.children())
      Visit(child->gameObject(), ctx);
  }
};

void UIHitCache::Rebuild() {
  ++rebuilds_;
  entries_.clear();
  clips_.clear();
  Walk walk{*this, {}, {}, {}, 0};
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
  std::vector<std::size_t> order(entries_.size());
  for (std::size_t i = 0; i < order.size(); ++i)
    order[i] = i;
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    if (walk.sortClass[a] != walk.sortClass[b]) return walk.sortClass[a] < walk.sortClass[b];
    if (walk.cameraDepth[a] != walk.cameraDepth[b])
      return walk.cameraDepth[a] > walk.cameraDepth[b];
    if (entries_[a].sortingOrder != entries_[b].sortingOrder)
      return entries_[a].sortingOrder > entries_[b].sortingOrder;
    return entries_[a].depth > entries_[b].depth;
  });
  std::vector<Entry> sorted;
  sorted.reserve(entries_.size());
  for (std::size_t i : order)
    sorted.push_back(entries_[i]);
  entries_ = std::move(sorted);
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
  const Engine* eng = &Engine::Current();
  for (const Entry& e : entries_) {
    const Clip& m = e.map;
    float lx = m.a * x + m.b * y + m.c;
    float ly = m.d * x + m.e * y + m.f;
    if (!(lx >= m.xMin && lx < m.xMax && ly >= m.yMin && ly < m.yMax)) continue;
    float dist = e.dA * x + e.dB * y + e.dC;
    if (dist < 0) continue;
    bool clipped = false;
    for (std::uint32_t i = 0; i < e.clipCount && !clipped; ++i) {
      const Clip& c = clips_[e.clipStart + i];
      float cx = c.a * x + c.b * y + c.c;
      float cy = c.d * x + c.e * y + c.f;
      clipped = !(cx >= c.xMin && cx < c.xMax && cy >= c.yMin && cy < c.yMax);
    }
    if (clipped) continue;
    if (e.filtered && !e.graphic->IsRaycastLocationValid({lx, ly})) continue;
    RaycastResult& r = out.emplace_back();
    r.go_ = e.go;
    r.graphic_ = e.graphic;
    r.module_ = e.raycaster;
    r.camera_ = e.camera;
    r.engine_ = eng;
    r.epoch_ = epoch_;
    r.distance = dist;
    r.depth = e.depth;
    r.sortingOrder = e.sortingOrder;
    r.index = static_cast<int>(out.size()) - 1;
    r.screenPosition = screen;
    r.worldPosition = e.origin + e.axisX * lx + e.axisY * ly;
  }
}

static const auto kRegGraphicRaycaster =
    Register<GraphicRaycaster, Behaviour>("GraphicRaycaster")
        .Property("ignoreReversedGraphics", &GraphicRaycaster::ignoreReversedGraphics,
                  &GraphicRaycaster::set_ignoreReversedGraphics);

}  // namespace engine
