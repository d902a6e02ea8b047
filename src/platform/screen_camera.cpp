/*
 * Holds the screen state of the current engine and converts points between pixels, a 0 to 1
 * viewport and the world. A new resolution, a camera switched on or off and a new orthographic
 * size all go through ScreenChanged, which marks the scene and refreshes the canvas roots at once.
 * Cameras enter a registry in OnEnable and leave it in OnDisable; Camera::main searches that
 * registry and caches the result. The pixel conversions are built from the viewport ones.
 */
#include "platform/screen_camera.h"

#include <algorithm>

#include "platform/canvas.h"
#include "platform/log.h"

namespace engine {

namespace {
ScreenState& State() {
  return Engine::Current().Get<ScreenState>();
}
// Canvases follow the screen and their cameras at once, so that conversions right after a change
// already see the new layout.
void ScreenChanged() {
  MarkSceneChanged();
  Engine& e = Engine::Current();
  // Camera::OnDisable also ends up here, so a camera disabled during teardown leaves the canvases
  // alone.
  if (e.tearingDown()) return;
  if (auto* canvases = e.TryGet<CanvasSystem>()) canvases->RefreshRoots();
}
}  // namespace

int Screen::width() {
  return State().width;
}
int Screen::height() {
  return State().height;
}
ScreenOrientation Screen::orientation() {
  return State().orientation;
}
Rect Screen::safeArea() {
  const ScreenState& s = State();
  // The default is built on each call, so an unset safe area follows later resolution changes.
  return s.safeArea ? *s.safeArea
                    : Rect(0, 0, static_cast<float>(s.width), static_cast<float>(s.height));
}

void Screen::SetResolution(int width, int height) {
  if (width <= 0 || height <= 0) {
    log::Error("Screen.SetResolution: the size must be positive, not " + std::to_string(width) +
               " x " + std::to_string(height));
    return;
  }
  ScreenState& s = State();
  s.width = width;
  s.height = height;
  ScreenChanged();
}

void Screen::SetOrientation(ScreenOrientation o) {
  State().orientation = o;
}

void Screen::SetSafeArea(const Rect& r) {
  State().safeArea = r;
}

void Screen::ResetSafeArea() {
  State().safeArea.reset();
}

// ---- Camera ---------------------------------------------------------------------------------

Ref<Camera> Camera::main() {
  auto* reg = Engine::Current().TryGet<CameraRegistry>();
  if (!reg) return nullptr;
  // A search that found nothing is cached too, because the revisions are stored either way; the
  // list is walked again after a structure or tag change.
  if (reg->mainStructure_ != StructureRevision() || reg->mainTags_ != detail::tagRevision) {
    reg->main_ = nullptr;
    for (Camera* c : reg->cameras)
      if (c->alive() && c->isActiveAndEnabled() && c->gameObject().CompareTag("MainCamera")) {
        reg->main_ = c;
        break;
      }
    reg->mainStructure_ = StructureRevision();
    reg->mainTags_ = detail::tagRevision;
  }
  return reg->main_ ? Ref<Camera>(reg->main_) : nullptr;
}

std::vector<Ref<Camera>> Camera::allCameras() {
  std::vector<Ref<Camera>> out;
  if (auto* reg = Engine::Current().TryGet<CameraRegistry>())
    for (Camera* c : reg->cameras)
      if (c->alive()) out.emplace_back(c);
  return out;
}

void Camera::OnEnable() {
  Engine::Current().Get<CameraRegistry>().cameras.push_back(this);
  ScreenChanged();
}

void Camera::OnDisable() {
  auto& list = Engine::Current().Get<CameraRegistry>().cameras;
  // The registry holds raw pointers, so a disabled camera must not stay in the list.
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  ScreenChanged();
}

void Camera::set_orthographicSize(float s) {
  if (s == orthographicSize_) return;
  orthographicSize_ = s;
  // Without a current engine the size is just stored, as ScreenChanged needs one.
  if (alive() && Engine::HasCurrent()) ScreenChanged();
}

void Camera::set_depth(float d) {
  if (d == depth_) return;
  depth_ = d;
  MarkSceneChanged();
}

float Camera::aspect() const {
  return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
}
int Camera::pixelWidth() const {
  return Screen::width();
}
int Camera::pixelHeight() const {
  return Screen::height();
}

Vec3 Camera::ScreenToViewportPoint(Vec3 s) const {
  return {s.x / static_cast<float>(pixelWidth()), s.y / static_cast<float>(pixelHeight()), s.z};
}

Vec3 Camera::ViewportToScreenPoint(Vec3 v) const {
  return {v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z};
}

// The camera's own scale does not stretch its view.
Vec3 Camera::ViewportToWorldPoint(Vec3 v) const {
  float h = orthographicSize_;
  // Half the view height is the orthographic size: at size 5 and 1920 x 1080, viewport (1, 0.5)
  // becomes local (8.89, 0).
  Vec3 local{(v.x * 2 - 1) * h * aspect(), (v.y * 2 - 1) * h, v.z};
  const Transform& t = transform();
  return t.position() + t.rotation() * local;
}

Vec3 Camera::WorldToViewportPoint(Vec3 w) const {
  const Transform& t = transform();
  // Undoes ViewportToWorldPoint in reverse order: the position comes off first, then the rotation.
  Vec3 local = t.rotation().Inverse() * (w - t.position());
  float h = orthographicSize_;
  return {(local.x / (h * aspect()) + 1) * 0.5f, (local.y / h + 1) * 0.5f, local.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 s) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(s));
}

Vec3 Camera::WorldToScreenPoint(Vec3 w) const {
  return ViewportToScreenPoint(WorldToViewportPoint(w));
}

Ray Camera::ScreenPointToRay(Vec3 s) const {
  // The z of the given point is ignored. The direction is the same for each point, since the
  // projection is orthographic.
  Vec3 origin = ScreenToWorldPoint({s.x, s.y, nearClipPlane});
  return {origin, transform().rotation() * Vec3::Forward()};
}

static const auto kRegCamera =
    Register<Camera, Behaviour>("Camera")
        .Property("orthographicSize", &Camera::orthographicSize, &Camera::set_orthographicSize)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Property("depth", &Camera::depth, &Camera::set_depth);

}  // namespace engine
