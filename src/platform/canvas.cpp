/*
 * Fits root canvases to the screen or to a camera's view, then runs the layout groups. Setters
 * that affect the fit mark the scene changed and refit at once, while the sorting setters only
 * mark it. CanvasSystem keeps the list of enabled canvases, caches the roots among them, and skips
 * fitting while the scene revision stands still. A scaler on a root's object supplies the scale,
 * which FitRoot stores in the canvas and uses to size and place the rect.
 */
#include "platform/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/layout_groups.h"
#include "platform/screen_camera.h"

namespace engine {

namespace {
CanvasSystem* Canvases() {
  return Engine::HasCurrent() ? Engine::Current().TryGet<CanvasSystem>() : nullptr;
}
// A changed setting refits the root canvases at once.
void Refit() {
  // Marking comes first: RefreshRoots returns early when the scene revision equals the last fitted
  // one.
  MarkSceneChanged();
  if (!Engine::HasCurrent() || Engine::Current().tearingDown()) return;
  if (auto* cs = Canvases()) cs->RefreshRoots();
}
}  // namespace

// ---- Canvas ---------------------------------------------------------------------------------

void Canvas::set_renderMode(RenderMode m) {
  if (m == renderMode_) return;
  renderMode_ = m;
  Refit();
}
void Canvas::set_worldCamera(Ref<Camera> c) {
  if (c == worldCamera_) return;
  worldCamera_ = c;
  Refit();
}
void Canvas::set_planeDistance(float d) {
  if (d == planeDistance_) return;
  planeDistance_ = d;
  Refit();
}
void Canvas::set_overrideSorting(bool on) {
  if (on == overrideSorting_) return;
  overrideSorting_ = on;
  MarkSceneChanged();
}
void Canvas::set_sortingOrder(int order) {
  if (order == sortingOrder_) return;
  sortingOrder_ = order;
  MarkSceneChanged();
}
void Canvas::set_sortingLayerID(int layer) {
  if (layer == sortingLayerID_) return;
  sortingLayerID_ = layer;
  MarkSceneChanged();
}
void Canvas::set_scaleFactor(float f) {
  if (f == scaleFactor_) return;
  scaleFactor_ = f;
  Refit();
}

// The climb starts at `go` itself and passes over disabled canvases, so callers that want a canvas
// above their own must start from the parent.
Ref<Canvas> Canvas::Of(const GameObject& go) {
  for (const Transform* t = &go.transform(); t; t = t->parent())
    for (const auto& c : t->gameObject().components())
      if (auto* cv = dynamic_cast<Canvas*>(c.get()); cv && cv->alive() && cv->isActiveAndEnabled())
        return Ref<Canvas>(cv);
  return nullptr;
}

bool Canvas::isRootCanvas() const {
  const Transform* p = transform().parent();
  return !p || !Of(p->gameObject());
}

Ref<Canvas> Canvas::rootCanvas() const {
  const Canvas* c = this;
  while (true) {
    const Transform* p = c->transform().parent();
    Ref<Canvas> up = p ? Of(p->gameObject()) : nullptr;
    if (!up) return Ref<Canvas>(const_cast<Canvas*>(c));
    c = up.get();
  }
}

int Canvas::effectiveSortingOrder() const {
  if (overrideSorting_ || isRootCanvas()) return sortingOrder_;
  // Not being a root guarantees both a parent and an active canvas above, so neither needs a check
  // here. A nested canvas with order 5 and no override under a root of order 2 yields 2.
  return Of(transform().parent()->gameObject())->effectiveSortingOrder();
}

// The root's mode and camera decide, whatever a nested canvas has set. A missing or disabled
// camera in camera mode gives none, which makes FitRoot fall back to the overlay fit.
Ref<Camera> Canvas::eventCamera() const {
  Ref<Canvas> root = rootCanvas();
  switch (root->renderMode_) {
    case RenderMode::ScreenSpaceOverlay:
      return nullptr;
    case RenderMode::ScreenSpaceCamera:
      return root->worldCamera_ && root->worldCamera_->isActiveAndEnabled() ? root->worldCamera_
                                                                            : nullptr;
    case RenderMode::WorldSpace:
      return root->worldCamera_ ? root->worldCamera_ : Camera::main();
  }
  return nullptr;
}

RectTransform& Canvas::rectTransform() const {
  return static_cast<RectTransform&>(transform());
}

void Canvas::ForceUpdateCanvases() {
  Engine::Current().Get<CanvasSystem>().Update();
}

void Canvas::Awake() {
  // rectTransform() casts without checking and relies on this step.
  if (!dynamic_cast<RectTransform*>(&transform())) gameObject().AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
  auto& cs = Engine::Current().Get<CanvasSystem>();
  // The canvas joins the list before the refresh, so that a rebuild of the roots can find it.
  cs.canvases.push_back(this);
  MarkSceneChanged();
  cs.RefreshRoots();
}

void Canvas::OnDisable() {
  if (auto* cs = Canvases())
    cs->canvases.erase(std::remove(cs->canvases.begin(), cs->canvases.end(), this),
                       cs->canvases.end());
  MarkSceneChanged();
}

// ---- CanvasScaler ---------------------------------------------------------------------------

void CanvasScaler::Changed() {
  // A disabled scaler has no say in the fit; its new settings take effect when OnEnable refits.
  if (alive() && isActiveAndEnabled()) Refit();
}
void CanvasScaler::set_uiScaleMode(ScaleMode m) {
  uiScaleMode_ = m;
  Changed();
}
void CanvasScaler::set_scaleFactor(float f) {
  scaleFactor_ = f;
  Changed();
}
void CanvasScaler::set_referenceResolution(Vec2 r) {
  referenceResolution_ = r;
  Changed();
}
void CanvasScaler::set_screenMatchMode(ScreenMatchMode m) {
  screenMatchMode_ = m;
  Changed();
}
void CanvasScaler::set_matchWidthOrHeight(float m) {
  match_ = m;
  Changed();
}
void CanvasScaler::OnEnable() {
  Refit();
}
void CanvasScaler::OnDisable() {
  // Without an active scaler FitRoot uses the canvas's own factor, which still holds the last
  // scale stored there.
  Refit();
}

float CanvasScaler::ScaleFor(float w, float h) const {
  if (uiScaleMode_ == ScaleMode::ConstantPixelSize) return scaleFactor_;
  // Keeps zero out of the divisions and non-positive ratios out of the logarithms below.
  if (referenceResolution_.x <= 0 || referenceResolution_.y <= 0 || w <= 0 || h <= 0) return 1;
  float sx = w / referenceResolution_.x;
  float sy = h / referenceResolution_.y;
  switch (screenMatchMode_) {
    case ScreenMatchMode::MatchWidthOrHeight: {
      // A 1600x900 screen with an 800x600 reference gives sx 2 and sy 1.5; match 0.5 averages
      // their logs 1 and 0.585 and yields about 1.73. In log space, ratios of 2 and 0.5 balance to
      // exactly 1.
      float lw = std::log2(sx), lh = std::log2(sy);
      return std::exp2(mathf::LerpUnclamped(lw, lh, mathf::Clamp01(match_)));
    }
    case ScreenMatchMode::Expand:
      // The smaller ratio keeps the canvas at least as large as the reference on both axes; the
      // larger one, for Shrink, keeps it at most that large.
      return std::min(sx, sy);
    case ScreenMatchMode::Shrink:
      return std::max(sx, sy);
  }
  return 1;
}

// ---- CanvasSystem ---------------------------------------------------------------------------

void CanvasSystem::Update() {
  // Roots are fitted first, since layout groups work inside the sizes this sets.
  RefreshRoots();
  RunLayout();
}

void CanvasSystem::RefreshRoots() {
  // The fit depends only on what the scene revision counts, and a second fit finds nothing to
  // set: with no change since the last one there is nothing to do.
  if (fittedRevision_ == SceneRevision()) return;
  // Fitting only sets poses and scale factors, which never make or unmake a root.
  if (rootsStructure_ != StructureRevision()) {
    roots_.clear();
    for (Canvas* c : canvases)
      if (c->alive() && c->isActiveAndEnabled() && c->isRootCanvas())
        roots_.push_back({c, dynamic_cast<RectTransform*>(&c->transform()),
                          c->GetComponent<CanvasScaler>().get()});
    rootsStructure_ = StructureRevision();
  }
  for (const Root& r : roots_)
    FitRoot(r);
  // Read again after the loop because fitting itself can raise the revision; an earlier value
  // would make the next call fit everything again.
  fittedRevision_ = SceneRevision();
}

void CanvasSystem::FitRoot(const Root& root) {
  Canvas& c = *root.canvas;
  RectTransform* rt = root.rect;
  if (!rt) return;
  Ref<Camera> cam = c.renderMode() == RenderMode::ScreenSpaceCamera ? c.eventCamera() : nullptr;
  if (c.renderMode() == RenderMode::WorldSpace) return;
  float w = static_cast<float>(Screen::width());
  float h = static_cast<float>(Screen::height());
  float s = c.scaleFactor();
  if (CanvasScaler* scaler = root.scaler; scaler && scaler->isActiveAndEnabled()) {
    s = scaler->ScaleFor(w, h);
    if (s != c.scaleFactor_) {
      // Written directly, since set_scaleFactor would refit and re-enter RefreshRoots from inside
      // its loop over the roots.
      c.scaleFactor_ = s;
      MarkSceneChanged();
    }
  }
  if (s <= 0) s = 1;
  // With both anchors on one point, sizeDelta is the rect's whole size. At 1600x900 and scale 2 it
  // becomes 800x450, which the transform's scale brings back to the full screen.
  rt->set_anchorMin({0, 0});
  rt->set_anchorMax({0, 0});
  rt->set_pivot({0.5f, 0.5f});
  rt->set_sizeDelta({w / s, h / s});

  Vec3 pos{w / 2, h / 2, 0};
  Quat rot = Quat::Identity();
  float worldScale = s;
  if (cam) {
    const Transform& ct = cam->transform();
    rot = ct.rotation();
    pos = ct.position() + rot * Vec3{0, 0, c.planeDistance()};
    // An orthographic view is twice orthographicSize high. With size 5, height 900 and s 2 the
    // scale is 0.0222, so a rect 450 units high spans the view's 10 world units.
    worldScale = 2 * cam->orthographicSize() * s / h;
  }
  // Set only what differs, so that an unchanged screen leaves the hit-test caches valid.
  Transform* parent = rt->parent();
  // Without a parent, local values are world values and can be compared exactly.
  if (!parent) {
    rt->set_anchoredPosition3D(pos);
    if (!(rt->localRotation() == rot)) rt->set_localRotation(rot);
    Vec3 sc{worldScale, worldScale, worldScale};
    if (!(rt->localScale() == sc)) rt->set_localScale(sc);
    return;
  }
  // Under a parent, world values are worked out through its transform and may carry rounding
  // error. The tolerance, a distance of 0.0001, stops such noise from counting as a change on each
  // fit.
  auto near = [](Vec3 a, Vec3 b) { return (a - b).SqrLength() < 1e-8f; };
  if (!near(rt->position(), pos)) rt->set_position(pos);
  if (Quat::Angle(rt->rotation(), rot) > 1e-3f) rt->set_rotation(rot);
  Vec3 ps = parent->lossyScale();
  // Dividing by the parent's scale cancels it: a world scale of 2 under a parent scaled by 4 needs
  // a local 0.5. A parent axis near zero cannot be cancelled, so the world scale is used as it is.
  auto safe = [](float a, float b) { return std::fabs(b) < kEpsilon ? a : a / b; };
  Vec3 sc{safe(worldScale, ps.x), safe(worldScale, ps.y), safe(worldScale, ps.z)};
  if (!near(rt->localScale(), sc)) rt->set_localScale(sc);
}

void CanvasSystem::RunLayout() {
  if (layoutGroups.empty()) return;
  // Outer groups first, so that inner ones lay out inside their final size.
  std::vector<std::pair<int, Ref<LayoutGroup>>> order;
  // Works on a sorted copy of references, so a Layout call that changes the list cannot upset the
  // loop; each group is checked again just before its turn. Groups of equal depth keep their list
  // order.
  for (LayoutGroup* g : layoutGroups) {
    int depth = 0;
    for (const Transform* t = g->transform().parent(); t; t = t->parent())
      ++depth;
    order.emplace_back(depth, Ref<LayoutGroup>(g));
  }
  std::stable_sort(order.begin(), order.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& [d, g] : order)
    if (g && g->isActiveAndEnabled()) g->Layout();
}

// Properties go through the setters, so a value set this way refits or marks the scene like a
// direct call; referencePixelsPerUnit is a plain field and does neither.
static const auto kRegCanvas =
    Register<Canvas, Behaviour>("Canvas")
        .Property("renderMode", &Canvas::renderMode, &Canvas::set_renderMode)
        .Property("worldCamera", &Canvas::worldCamera, &Canvas::set_worldCamera)
        .Property("planeDistance", &Canvas::planeDistance, &Canvas::set_planeDistance)
        .Property("overrideSorting", &Canvas::overrideSorting, &Canvas::set_overrideSorting)
        .Property("sortingOrder", &Canvas::sortingOrder, &Canvas::set_sortingOrder)
        .Property("sortingLayerID", &Canvas::sortingLayerID, &Canvas::set_sortingLayerID)
        .Property("scaleFactor", &Canvas::scaleFactor, &Canvas::set_scaleFactor)
        .Field("referencePixelsPerUnit", &Canvas::referencePixelsPerUnit);

static const auto kRegCanvasScaler =
    Register<CanvasScaler, Behaviour>("CanvasScaler")
        .Property("uiScaleMode", &CanvasScaler::uiScaleMode, &CanvasScaler::set_uiScaleMode)
        .Property("scaleFactor", &CanvasScaler::scaleFactor, &CanvasScaler::set_scaleFactor)
        .Property("referenceResolution", &CanvasScaler::referenceResolution,
                  &CanvasScaler::set_referenceResolution)
        .Property("screenMatchMode", &CanvasScaler::screenMatchMode,
                  &CanvasScaler::set_screenMatchMode)
        .Property("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight,
                  &CanvasScaler::set_matchWidthOrHeight)
        .Field("referencePixelsPerUnit", &CanvasScaler::referencePixelsPerUnit);

}  // namespace engine
