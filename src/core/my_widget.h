// UI tween and layout helpers: fades with and without input, sorting on top and back, anchored
// moves, rotations in safe steps, punches and scales, full-screen stretching and picture-sized
// rectangles. Every operation does nothing for a missing object (except DisplayTran and
// IsDisplay), adds the canvas group, canvas, raycaster or rect transform it needs, and returns
// its tween (an inactive handle for "nothing") so that callers can chain onto it. All tweens run
// on game time; an unnamed ease is the tween system's default.
#pragma once

#include <concepts>

#include "platform/engine.h"
#include "platform/rect_transform.h"
#include "platform/tween.h"

namespace game {

class MyWidget {
 public:
  // ---- Fades and input (the object's canvas group) ----

  // Completes the group's running tweens, then fades its alpha to `value`.
  static engine::Tween Fade(const engine::Ref<engine::GameObject>& go, float value = 0,
                            float duration = 0.5f);
  static engine::Tween Fade(const engine::Ref<engine::Transform>& tran, float value = 0,
                            float duration = 0.5f);
  // To 1 when `isDisplay`, else to 0. Only a real bool picks this form, so Fade(t, 1) fades to 1.
  template <class B>
  requires std::same_as<B, bool>
  static engine::Tween Fade(const engine::Ref<engine::GameObject>& go, B isDisplay,
                            float duration = 0.5f) {
    return Fade(go, isDisplay ? 1.0f : 0.0f, duration);
  }
  template <class B>
  requires std::same_as<B, bool>
  static engine::Tween Fade(const engine::Ref<engine::Transform>& tran, B isDisplay,
                            float duration = 0.5f) {
    return Fade(tran, isDisplay ? 1.0f : 0.0f, duration);
  }
  // Sets the alpha at once; a fade already running goes on.
  static void FadeImmediate(const engine::Ref<engine::Transform>& tran, float value = 0);
  static void FadeImmediate(const engine::Ref<engine::GameObject>& go, float value = 0);
  // Input on from alpha 0.5 up; a duration under 0.01 sets the alpha at once (no tween).
  static engine::Tween FadeWithRay(const engine::Ref<engine::Component>& tran, float value = 0,
                                   float duration = 0.5f);
  // Input on or off at once; `duration` has no effect.
  static void Ray(const engine::Ref<engine::Transform>& tran, bool isDisplay,
                  float duration = 0.5f);
  static void DisplayTran(engine::Transform& tran, bool isDisplay = true);
  static bool IsDisplay(engine::Transform& tran);

  // ---- Sorting (the object's own canvas) ----

  static void ToTop(const engine::Ref<engine::Transform>& tran);
  static void ToTop2(const engine::Ref<engine::Transform>& tran);
  // With `withRay` the object also gets a raycaster, so it keeps receiving input.
  static void ToNormal(const engine::Ref<engine::Transform>& tran, bool withRay = false);

  // ---- Moves ----

  // By `direction` in anchored units, Linear; at once (no tween) when `duration` is not positive.
  // Nothing for an object without a rect transform.
  static engine::Tween AnchorMoveTo(const engine::Ref<engine::Transform>& tran,
                                    engine::Vec2 direction, float duration = 0);
  // Slides and fades out during the last quarter.
  static void AnchorMoveToWithFade(const engine::Ref<engine::Transform>& tran,
                                   engine::Vec2 direction, float duration);
  // Slides and fades in during the first quarter; `returnFirst` first jumps back by `direction`.
  static void AnchorMoveToWithDisplay(const engine::Ref<engine::Transform>& tran,
                                      engine::Vec2 direction, float duration,
                                      bool returnFirst = false);
  // To the x of the top-most ancestor.
  static engine::Tween MoveToCenter(const engine::Ref<engine::Transform>& tran, float duration = 0);
  // One reference width beside the top-most ancestor, which must carry the canvas scaler.
  static engine::Tween MoveToOutScreen(const engine::Ref<engine::Transform>& tran,
                                       float duration = 0, bool isMoveLeft = true);

  // ---- Rotations, punches and scales ----

  static engine::Tween PunchRotation(const engine::Ref<engine::Transform>& target);
  static engine::Tween Spring(const engine::Ref<engine::Transform>& target,
                              float scaleValue = 0.2f);
  // To `angle` (local Euler angles) in equal steps of at most 170 degrees, so that no step turns
  // the short way round the wrong side.
  static engine::Tween Rotate(const engine::Ref<engine::Transform>& target, engine::Vec3 angle,
                              float time);
  // By `angle` relative to the current local Euler angles, in the same steps.
  static engine::Tween RotateAdd(const engine::Ref<engine::Transform>& target, engine::Vec3 angle,
                                 float time);
  // A stamp: from `scaleStart` down to `scaleEnd`.
  static engine::Tween YinZhang(const engine::Ref<engine::Transform>& target, float scaleStart = 2,
                                float scaleEnd = 1, float duration = 0.5f);
  static engine::Tween ScaleAndFade(const engine::Ref<engine::Transform>& target, bool isShow,
                                    float duration = 0.5f,
                                    engine::Ease ease = engine::Ease::Linear);
  static void ScaleFadeWithSpring(const engine::Ref<engine::Transform>& target, bool isShow);
  static void ShowItem(const engine::Ref<engine::Transform>& tran, float scaleValue = 1.25f,
                       float time = 0.5f);
  // Turns the up axis toward the point, in the x-y plane.
  static void LookAt(const engine::Ref<engine::Transform>& tran, engine::Vec3 targetPos);
  static void LookAt(const engine::Ref<engine::Transform>& tran, const engine::Transform& target);

  // ---- Layout ----

  // Stretches the object over its parent and moves its children by its old anchored position,
  // so that they stay where they were.
  static void ToFullScreen(const engine::Ref<engine::GameObject>& target);
  static void ToFullScreen(const engine::Ref<engine::Transform>& tran);
  // The same at scale 1.5.
  static void ToFullScreen2(const engine::Ref<engine::GameObject>& target);
  static void ToFullScreen2(const engine::Ref<engine::Transform>& tran);
  // Size keeping the aspect of the picture of the object's image; the image needs a sprite.
  static void RectScaleWithWidth(const engine::Ref<engine::Transform>& tran, int width);
  static void RectScaleWithHeight(const engine::Ref<engine::Transform>& tran, int height);
  static void RectScale(const engine::Ref<engine::Transform>& tran, int maxWidth, int maxHeight);

  // ---- Pointer ----

  // Distance in the x-y plane from the object to the world point under the held pointer; the
  // largest float when the pointer is up.
  static float GetTouchDistance(const engine::Ref<engine::Transform>& tran);
  // Held and within `distance` UI units.
  static bool IsTouch(const engine::Ref<engine::Transform>& tran, float distance = 50);

 private:
  static engine::Tween RotateSteps(engine::Transform& t, engine::Vec3 from, engine::Vec3 change,
                                   float time);
  static void Stretch(engine::GameObject& go, float scale);
  static void SizeFromPicture(engine::Transform& tran, float width, float height, bool byWidth);
};

}  // namespace game
