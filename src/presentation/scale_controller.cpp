/*
 * Moves one rect between two stored layouts. The four switching methods hand a stored pair to
 * TweenTo or SetNow, and the two capture methods hand references to a pair to Record, which fills
 * it from the rect. Until targetRect is set, by Start or from outside, all of them do nothing.
 */
#include "presentation/scale_controller.h"

#include "platform/tween.h"
#include "platform/ui_tweens.h"

namespace game {

void ScaleController::Start() {
  // The cast yields null on an object with a plain transform, and targetRect then stays unset.
  if (!targetRect) targetRect = dynamic_cast<engine::RectTransform*>(&transform());
}

void ScaleController::TweenTo(engine::Vec3 scale, engine::Vec3 pos) {
  if (!targetRect) return;
  // The test compares the two stored scales, not the rect's present one: with normal 1 and zoom 2
  // both directions tween, while equal scales leave the rect's scale alone even if it differs from
  // both.
  if (!(zoomScale == normalScale)) engine::tweens::ScaleTo(*targetRect, scale, durationTime);
  if (!(zoomPos == normalPos))
    engine::tweens::AnchorPosTo(*targetRect, {pos.x, pos.y}, durationTime);
}

void ScaleController::SetNow(engine::Vec3 scale, engine::Vec3 pos) {
  if (!targetRect) return;
  targetRect->set_localScale(scale);
  targetRect->set_anchoredPosition({pos.x, pos.y});
}

void ScaleController::Record(engine::Vec3& pos, engine::Vec3& scale) {
  if (!targetRect) return;
  const engine::Vec2 p = targetRect->anchoredPosition();
  // Each capture also overwrites lastPos and lastScale, so they hold the latest capture of either
  // layout.
  lastPos = pos = {p.x, p.y, 0};
  lastScale = scale = targetRect->localScale();
}

void ScaleController::ToNormal() {
  TweenTo(normalScale, normalPos);
}
void ScaleController::ToZoom() {
  TweenTo(zoomScale, zoomPos);
}
void ScaleController::ToNormalImmediate() {
  SetNow(normalScale, normalPos);
}
void ScaleController::ToZoomImmediate() {
  SetNow(zoomScale, zoomPos);
}
void ScaleController::CurrentValue2Normal() {
  Record(normalPos, normalScale);
}
void ScaleController::CurrentValue2Zoom() {
  Record(zoomPos, zoomScale);
}

static const auto kRegScaleController =
    engine::Register<ScaleController, engine::Behaviour>("ScaleController")
        .Field("normalScale", &ScaleController::normalScale)
        .Field("zoomScale", &ScaleController::zoomScale)
        .Field("normalPos", &ScaleController::normalPos)
        .Field("zoomPos", &ScaleController::zoomPos)
        .Field("targetRect", &ScaleController::targetRect)
        .Field("durationTime", &ScaleController::durationTime)
        .Field("lastPos", &ScaleController::lastPos)
        .Field("lastScale", &ScaleController::lastScale)
        .Method("ToNormal", &ScaleController::ToNormal)
        .Method("ToZoom", &ScaleController::ToZoom)
        .Method("ToNormalImmediate", &ScaleController::ToNormalImmediate)
        .Method("ToZoomImmediate", &ScaleController::ToZoomImmediate)
        .Method("CurrentValue2Normal", &ScaleController::CurrentValue2Normal)
        .Method("CurrentValue2Zoom", &ScaleController::CurrentValue2Zoom)
        .Method("RollBack1Time", &ScaleController::RollBack1Time);

}  // namespace game
