/*
 * Darkens the screen around a circular hole that closes in on one target, and forwards presses to
 * that target. Show fades the overlay in and calls SetUp, which works out the centre, the final
 * radius and a starting radius that uncovers the canvas. Update then shrinks the radius frame by
 * frame until Hide stops it and closes the hole. The two classes meet in EventPermeate's target,
 * which SetUp fills and Hide clears.
 */
#include "presentation/guide_mask.h"

#include <algorithm>
#include <vector>

#include "core/object_tools.h"
#include "platform/canvas.h"
#include "platform/log.h"
#include "platform/math.h"
#include "platform/screen_camera.h"
#include "platform/tween.h"
#include "platform/ui_raycast.h"
#include "platform/ui_tweens.h"
#include "platform/ui_widgets.h"
#include "presentation/sprite_canvas_anim.h"

namespace game {

namespace {

using engine::Ref;
using engine::Vec2;
using engine::Vec3;

// A world point in the canvas's local units, seen through the camera on the canvas's own object;
// without one, carried straight along the depth axis.
Vec2 CanvasLocal(const engine::Canvas& canvas, Vec3 world) {
  // Both conversions below must use the same camera, or the point would not come back in the
  // canvas's units.
  Ref<engine::Camera> cam = canvas.GetComponent<engine::Camera>();
  Vec2 local;
  engine::ScreenPointToLocalPointInRectangle(
      canvas.rectTransform(), engine::WorldToScreenPoint(cam.get(), world), cam.get(), local);
  return local;
}

}  // namespace

// ---- EventPermeate ----

void EventPermeate::OnPointerClick(engine::PointerEventData& e) {
  Pass(e, engine::PointerEvent::Click);
}

void EventPermeate::OnPointerDown(engine::PointerEventData& e) {
  Pass(e, engine::PointerEvent::Down);
}

void EventPermeate::OnPointerUp(engine::PointerEventData& e) {
  Pass(e, engine::PointerEvent::Up);
}

void EventPermeate::Pass(engine::PointerEventData& e, engine::PointerEvent kind) {
  // Without a target, as after Hide, the press goes no further.
  if (!target) return;
  std::vector<engine::RaycastResult> hits;
  engine::EventSystem::Current().RaycastAll(e, hits);
  // The hits include objects lying under others, so the target is found although the overlay
  // received the press. Only the exact object matches, not a child of it, and returning at the
  // match delivers the event once.
  for (const engine::RaycastResult& hit : hits)
    if (hit.gameObject() == target) {
      engine::EventSystem::Execute(*target, kind, e);
      return;
    }
}

// ---- Guide_Mask ----

const std::shared_ptr<engine::Material>& Guide_Mask::Material() {
  // Looked up once and then kept, so a material given to the component later is not noticed.
  if (!material) {
    auto own = MethodExtensionForStage::GetOrAddComponent<engine::UIMaterial>(*this);
    // An overlay saved without a material of its own gets one, so the hole reaches only it.
    if (!own->material) own->material = std::make_shared<engine::Material>("UI/Spotlight");
    material = own->material;
  }
  return material;
}

// Zero alpha keeps the overlay unseen until Show fades it in. Material is called for its effect,
// so that the material exists from the start.
void Guide_Mask::Start() {
  MethodExtensionForStage::GetOrAddComponent<engine::CanvasGroup>(*this)->set_alpha(0);
  Material();
}

// Without the scene's canvas or a target there is no hole to cut: nothing is shown, so the
// overlay never covers the screen with nothing to press.
void Guide_Mask::Show() {
  Ref<engine::GameObject> canvasObject = engine::Find(kCanvasName);
  Ref<engine::Canvas> canvas =
      canvasObject ? canvasObject->GetComponent<engine::Canvas>() : nullptr;
  if (!canvas) {
    engine::log::Error(kNoCanvasLog);
    return;
  }
  if (!target) {
    engine::log::Error("Guide_Mask: " + name() + " has no target; spotlight skipped");
    return;
  }
  if (tip) engine::tweens::ScaleTo(tip->transform(), 1.0f, kFadeTime);
  if (shou) {
    const Vec3 at = target->transform().position();
    // Both positions are written before the object is switched on, so it does not appear at its
    // old place first.
    if (auto wiggle = shou->GetComponent<pingpang>()) wiggle->startPosition = at;
    shou->transform().set_position(at);
    shou->SetActive(true);
  }
  auto group = MethodExtensionForStage::GetOrAddComponent<engine::CanvasGroup>(*this);
  engine::tweens::FadeTo(*group, 1, kFadeTime);
  // Takes effect at once, while the alpha is still rising: from here on presses land on the
  // overlay and reach the target through EventPermeate.
  group->set_blocksRaycasts(true);
  // False is what lets Update shrink the hole; Hide sets it to true to stop that.
  isPlaying = false;
  SetUp(*canvas);
}

void Guide_Mask::SetUp(const engine::Canvas& canvas) {
  if (auto permeate = GetComponent<EventPermeate>()) permeate->target = &target->gameObject();
  corners = target->rectTransform().worldCorners();
  // Half the diagonal, so the value is the radius of the circle through the target's corners. A
  // target of 60 by 80 canvas units has a diagonal of 100 and gets 50.
  diameter = Vec2::Distance(CanvasLocal(canvas, corners[0]), CanvasLocal(canvas, corners[2])) / 2;
  // Corners 0 and 3 give the horizontal middle, 0 and 1 the vertical one. This relies on the
  // target's edges running along the axes.
  const Vec3 centre{corners[0].x + (corners[3].x - corners[0].x) / 2,
                    corners[0].y + (corners[1].y - corners[0].y) / 2, corners[0].z};
  const Vec2 local = CanvasLocal(canvas, centre);
  Material()->SetVector(kCenter, {local.x, local.y, 0, 0});
  // The hole starts wide enough to uncover the whole canvas.
  for (const Vec3& corner : canvas.rectTransform().worldCorners())
    current = std::max(current, Vec2::Distance(CanvasLocal(canvas, corner), local));
  // The radius is the distance to the farthest canvas corner: with the target in the middle of a
  // 1920 by 1080 canvas, about 1101 units. A value left from an earlier Show is kept if it is
  // larger.
  Material()->SetFloat(kRadius, current);
}

void Guide_Mask::Update() {
  if (isPlaying) return;
  // yVelocity carries the speed from one frame to the next, which is why it is a member and not a
  // local.
  const float radius = engine::mathf::SmoothDamp(current, diameter, yVelocity, kSmoothTime,
                                                 static_cast<float>(engine::Time::deltaTime()));
  // Once the steps become negligible the material is no longer written. Before the first Show both
  // radii are 0, so it returns here as well.
  if (engine::mathf::Approximately(radius, current)) return;
  current = radius;
  Material()->SetFloat(kRadius, current);
}

void Guide_Mask::Hide() {
  // Keeps Update from writing a shrinking radius over the 0 set at the end.
  isPlaying = true;
  if (tip) engine::tweens::ScaleTo(tip->transform(), 0.0f, kFadeTime);
  if (shou) shou->SetActive(false);
  auto group = MethodExtensionForStage::GetOrAddComponent<engine::CanvasGroup>(*this);
  engine::tweens::FadeTo(*group, 0, kFadeTime);
  // Presses reach the scene again immediately, without waiting for the 0.2 s fade.
  group->set_blocksRaycasts(false);
  if (auto permeate = GetComponent<EventPermeate>()) permeate->target = nullptr;
  // Only the material's radius becomes 0; `current` keeps its value, and the next SetUp raises it
  // to canvas size again.
  Material()->SetFloat(kRadius, 0);
}

static const auto kRegEventPermeate =
    engine::Register<EventPermeate, engine::Behaviour>("EventPermeate")
        .Field("target", &EventPermeate::target);

static const auto kRegGuide_Mask = engine::Register<Guide_Mask, engine::Behaviour>("Guide_Mask")
                                       .Field("target", &Guide_Mask::target)
                                       .Field("tip", &Guide_Mask::tip)
                                       .Field("shou", &Guide_Mask::shou)
                                       .Method("Show", &Guide_Mask::Show)
                                       .Method("Hide", &Guide_Mask::Hide);

}  // namespace game
