/*
 * Builds the shared animation presets, plays single parts of an animation record on a rect
 * transform, and registers the record types with their fields. A preset accessor builds its record
 * through the small Make helpers on its first call. The four players follow one path: return an
 * empty tween if the part is disabled, set the opening pose, choose an end value from the record's
 * type, then either set that end at once or hand a tween to Finish for its delay and ease. The
 * resting pose is passed in by the caller and not read from the target, so replaying an animation
 * does not drift.
 */
#include "presentation/anim_settings.h"

#include "core/object_tools.h"
#include "platform/canvas.h"
#include "platform/log.h"
#include "platform/rect_transform.h"
#include "platform/ui_tweens.h"
#include "platform/ui_widgets.h"

namespace game {

namespace {

using engine::Vec3;

// The 0.001 scale is the hidden end of the animation: an In record starts there and grows to the
// resting scale, an Out record shrinks to it. The other three parts keep their default of
// disabled, so their players do nothing for this record.
AnimSettings MakeScale(AnimationType type, engine::Ease ease) {
  AnimSettings a(type);
  a.scale.enabled = true;
  a.scale.scale = {0.001f, 0.001f, 0.001f};
  a.scale.ease = ease;
  a.scale.duration = DefaultUIAnim::durationTime;
  return a;
}

// Out moves take half as long again as in moves.
AnimSettings MakeMove(AnimationType type, MoveDirection dir, engine::Ease ease) {
  AnimSettings a(type);
  a.move.enabled = true;
  // The direction names a side of the screen for both types: In comes from that side, Out leaves
  // towards it.
  a.move.moveDirection = dir;
  a.move.ease = ease;
  // With the default durationTime of 0.55 s, an Out move lasts 0.825 s.
  a.move.duration =
      type == AnimationType::Out ? 1.5f * DefaultUIAnim::durationTime : DefaultUIAnim::durationTime;
  return a;
}

// A duration of 0 still produces a tween and not an instant change, so the part's start delay and
// the returned handle remain in use.
AnimSettings MakeFade(AnimationType type, float duration) {
  AnimSettings a(type);
  a.fade.enabled = true;
  a.fade.ease = engine::Ease::Linear;
  a.fade.duration = duration;
  return a;
}

// Works on its own copy of the record and adds a half turn about the x axis to whatever parts are
// already enabled. In turns from 180 degrees back to rest, Out from rest to 180.
AnimSettings WithFlip(AnimSettings a, engine::Ease ease) {
  a.rotate.enabled = true;
  a.rotate.rotation = {180, 0, 0};
  a.rotate.ease = ease;
  a.rotate.duration = DefaultUIAnim::durationTime;
  return a;
}

// A template because the four part structs have no common base but share the field names read
// here: startDelay, easeType, ease and animationCurve.
template <class Part>
engine::Tween Finish(engine::Tween t, const Part& part) {
  t.SetDelay(part.startDelay);
  if (part.easeType == EaseType::Ease)
    t.SetEase(part.ease);
  else if (part.easeType == EaseType::AnimationCurve)
    t.SetEase(part.animationCurve);
  return t;
}

}  // namespace

// The function-local static is built on the first call, so durationTime is read then; changing it
// later affects only presets that have not been asked for yet. The reference returned is to that
// one instance, so a write through it is seen by every later user.
#define GAME_PRESET(NAME, ...)                \
  AnimSettings& DefaultUIAnim::NAME() {       \
    static AnimSettings preset = __VA_ARGS__; \
    return preset;                            \
  }

GAME_PRESET(ScaleInAnim, MakeScale(AnimationType::In, engine::Ease::OutBack))
GAME_PRESET(ScaleOutAnim, MakeScale(AnimationType::Out, engine::Ease::InBack))
GAME_PRESET(MoveInAnim,
            WithFlip(MakeMove(AnimationType::In, MoveDirection::Left, engine::Ease::Linear),
                     engine::Ease::OutBack))
GAME_PRESET(MoveInAnim2, MakeMove(AnimationType::In, MoveDirection::Left, engine::Ease::Linear))
GAME_PRESET(MoveOutAnim,
            WithFlip(MakeMove(AnimationType::Out, MoveDirection::Left, engine::Ease::Linear),
                     engine::Ease::Linear))
GAME_PRESET(MoveOutAnim2, MakeMove(AnimationType::Out, MoveDirection::Left, engine::Ease::Linear))
GAME_PRESET(ListMoveInRightAnim,
            MakeMove(AnimationType::In, MoveDirection::Right, engine::Ease::Linear))
GAME_PRESET(ListMoveOutRightAnim,
            MakeMove(AnimationType::Out, MoveDirection::Right, engine::Ease::Linear))
GAME_PRESET(MoveUpInAnim, MakeMove(AnimationType::In, MoveDirection::Top, engine::Ease::OutCubic))
GAME_PRESET(MoveUpOutAnim, MakeMove(AnimationType::Out, MoveDirection::Top, engine::Ease::Linear))
GAME_PRESET(MoveDownInAnim,
            MakeMove(AnimationType::In, MoveDirection::Bottom, engine::Ease::Linear))
GAME_PRESET(MoveDownOutAnim,
            MakeMove(AnimationType::Out, MoveDirection::Bottom, engine::Ease::Linear))
GAME_PRESET(FadeInAnim, MakeFade(AnimationType::In, DefaultUIAnim::durationTime))
GAME_PRESET(FadeOutAnim, MakeFade(AnimationType::Out, DefaultUIAnim::durationTime))
GAME_PRESET(FadeFastInAnim, MakeFade(AnimationType::In, 0))
GAME_PRESET(FadeFastOutAnim, MakeFade(AnimationType::Out, 0))

#undef GAME_PRESET

// ---- UIAnimatorSample ----

Vec3 UIAnimatorSample::GetTargetPosition(engine::RectTransform& target, Vec3 startPosition,
                                         const AnimSettings& animation) {
  // The outermost canvas above the target gives the size of the screen the move leaves.
  engine::Canvas* root = nullptr;
  // The walk starts at the target itself and does not stop at the first canvas: each one found
  // replaces the last, which leaves the outermost in root.
  for (engine::Transform* t = &target; t; t = t->parent())
    if (auto c = t->gameObject().GetComponent<engine::Canvas>()) root = c.get();
  float w = 0, h = 0;
  if (root) {
    engine::Rect r = root->rectTransform().rect();
    w = r.width;
    h = r.height;
  } else {
    // After the error the sizes stay 0 and the move still runs: Left then gives x = 0 with the
    // resting y.
    engine::log::Error("UIAnimatorSample: no canvas above " + target.name());
  }
  const float x0 = startPosition.x, y0 = startPosition.y, z0 = startPosition.z;
  // The four plain sides replace one coordinate and keep the other; the corner, centre and middle
  // cases replace both. On a 1920 by 1080 canvas with a resting place of (100, 50, 0), Left gives
  // (-1920, 50, 0), Top gives (100, 1080, 0) and TopLeft gives (-1920, 1080, 0).
  switch (animation.move.moveDirection) {
    case MoveDirection::Left:
      return {-w, y0, z0};
    case MoveDirection::Right:
      return {w, y0, z0};
    case MoveDirection::Top:
      return {x0, h, z0};
    case MoveDirection::Bottom:
      return {x0, -h, z0};
    case MoveDirection::TopLeft:
      return {-w, h, z0};
    case MoveDirection::TopCenter:
      return {0, h, z0};
    case MoveDirection::TopRight:
      return {w, h, z0};
    case MoveDirection::MiddleLeft:
      return {-w, 0, z0};
    case MoveDirection::MiddleCenter:
      return {0, 0, z0};
    case MoveDirection::MiddleRight:
      return {w, 0, z0};
    case MoveDirection::BottomLeft:
      return {-w, -h, z0};
    case MoveDirection::BottomCenter:
      return {0, -h, z0};
    case MoveDirection::BottomRight:
      return {w, -h, z0};
    // Taken as an absolute position, z included; canvas size and resting place play no part.
    case MoveDirection::CustomPosition:
      return animation.move.customPosition;
  }
  // Reached only when the direction holds a number outside the enumerators.
  return {};
}

// startPosition is the resting place: In ends there, Out begins there. The case is chosen by the
// record's animationType, not by the copy inside the move part.
engine::Tween UIAnimatorSample::Move(engine::RectTransform& target, Vec3 startPosition,
                                     const AnimSettings& animation, bool instantAnimation) {
  const MoveSettings& part = animation.move;
  if (!part.enabled) return {};
  Vec3 end{};
  switch (animation.animationType) {
    case AnimationType::In:
      // Set before the tween exists, so the object already waits at the far position during the
      // start delay.
      target.set_anchoredPosition3D(GetTargetPosition(target, startPosition, animation));
      end = startPosition;
      break;
    case AnimationType::Out:
      end = GetTargetPosition(target, startPosition, animation);
      target.set_anchoredPosition3D(startPosition);
      break;
    case AnimationType::State:
      // Here customPosition is an offset from rest and moveDirection is ignored. Rest (100, 50, 0)
      // with (0, 30, 0) ends at (100, 80, 0), however often it is played. The object is not put
      // back to rest first, so the tween sets out from its current position.
      end = startPosition + part.customPosition;
      break;
  }
  // The start delay is skipped too, and the end value overrides the opening pose set above.
  if (instantAnimation) {
    target.set_anchoredPosition3D(end);
    return {};
  }
  // The getter and setter keep this plain pointer, so the transform must still exist whenever the
  // tween calls them.
  engine::RectTransform* rt = &target;
  return Finish(
      engine::tweens::To([rt] { return rt->anchoredPosition3D(); },
                         [rt](Vec3 v) { rt->set_anchoredPosition3D(v); }, end, part.duration, rt),
      part);
}

// Follows the same pattern as Move, with part.rotation as the hidden orientation for In and Out.
// Unlike Move and Scale, the State case first puts the target back to its resting angles.
engine::Tween UIAnimatorSample::Rotate(engine::RectTransform& target, Vec3 startRotation,
                                       const AnimSettings& animation, bool instantAnimation) {
  const RotateSettings& part = animation.rotate;
  if (!part.enabled) return {};
  Vec3 end{};
  switch (animation.animationType) {
    case AnimationType::In:
      target.set_localEulerAngles(part.rotation);
      end = startRotation;
      break;
    case AnimationType::Out:
      target.set_localEulerAngles(startRotation);
      end = part.rotation;
      break;
    case AnimationType::State:
      target.set_localEulerAngles(startRotation);
      // The offset passes through a quaternion, which holds an orientation and not a number of
      // turns, so the angles added can differ from those written in the record.
      end = startRotation + engine::Quat::Euler(part.rotation).ToEuler();
      break;
  }
  if (instantAnimation) {
    target.set_localEulerAngles(end);
    return {};
  }
  return Finish(engine::tweens::LocalRotateTo(target, end, part.duration, part.rotateMode), part);
}

engine::Tween UIAnimatorSample::Scale(engine::RectTransform& target, Vec3 startScale,
                                      const AnimSettings& animation, bool instantAnimation) {
  const ScaleSettings& part = animation.scale;
  if (!part.enabled) return {};
  // This value survives only if animationType matches none of the cases.
  Vec3 end{1, 1, 1};
  switch (animation.animationType) {
    case AnimationType::In:
      target.set_localScale(part.scale);
      end = startScale;
      break;
    case AnimationType::Out:
      target.set_localScale(startScale);
      end = part.scale;
      break;
    case AnimationType::State:
      // The scale is added, not multiplied: rest (1, 1, 1) with (0.2, 0.2, 0.2) ends at 1.2 on
      // each axis.
      end = startScale + part.scale;
      break;
  }
  if (instantAnimation) {
    target.set_localScale(end);
    return {};
  }
  return Finish(engine::tweens::ScaleTo(target, end, part.duration), part);
}

engine::Tween UIAnimatorSample::Fade(engine::RectTransform& target, float startAlpha,
                                     const AnimSettings& animation, bool instantAnimation) {
  const FadeSettings& part = animation.fade;
  if (!part.enabled) return {};
  // Alpha lives on a CanvasGroup, so an enabled fade adds one to an object that lacks it. The
  // check above comes first, so a disabled fade leaves the object's components alone.
  engine::Ref<engine::CanvasGroup> group =
      MethodExtensionForStage::GetOrAddComponent<engine::CanvasGroup>(target.gameObject());
  // The State case relies on this line for its opening alpha; In replaces it with 0.
  group->set_alpha(startAlpha);
  float end = 0;
  switch (animation.animationType) {
    case AnimationType::In:
      group->set_alpha(0);
      // Undoes the false left by an earlier Out fade. It takes effect at once, before the delay
      // and while the group is still transparent.
      group->set_interactable(true);
      end = startAlpha;
      break;
    case AnimationType::Out:
      group->set_alpha(startAlpha);
      // Switched off at the start, so controls in the group stop responding before they have
      // faded.
      group->set_interactable(false);
      end = 0;
      break;
    case AnimationType::State:
      // An absolute alpha, not an offset from startAlpha. In and Out do not read part.alpha.
      end = part.alpha;
      break;
  }
  if (instantAnimation) {
    group->set_alpha(end);
    return {};
  }
  return Finish(engine::tweens::FadeTo(*group, end, part.duration), part);
}

// ---- Registration ----

static const auto kRegMoveSettings = engine::Register<MoveSettings>("MoveSettings")
                                         .Field("enabled", &MoveSettings::enabled)
                                         .Field("animationType", &MoveSettings::animationType)
                                         .Field("moveDirection", &MoveSettings::moveDirection)
                                         .Field("customPosition", &MoveSettings::customPosition)
                                         .Field("easeType", &MoveSettings::easeType)
                                         .Field("ease", &MoveSettings::ease)
                                         .Field("animationCurve", &MoveSettings::animationCurve)
                                         .Field("startDelay", &MoveSettings::startDelay)
                                         .Field("duration", &MoveSettings::duration);
static const auto kRegRotateSettings = engine::Register<RotateSettings>("RotateSettings")
                                           .Field("enabled", &RotateSettings::enabled)
                                           .Field("animationType", &RotateSettings::animationType)
                                           .Field("rotation", &RotateSettings::rotation)
                                           .Field("rotateMode", &RotateSettings::rotateMode)
                                           .Field("easeType", &RotateSettings::easeType)
                                           .Field("ease", &RotateSettings::ease)
                                           .Field("animationCurve", &RotateSettings::animationCurve)
                                           .Field("startDelay", &RotateSettings::startDelay)
                                           .Field("duration", &RotateSettings::duration);
static const auto kRegScaleSettings = engine::Register<ScaleSettings>("ScaleSettings")
                                          .Field("enabled", &ScaleSettings::enabled)
                                          .Field("animationType", &ScaleSettings::animationType)
                                          .Field("scale", &ScaleSettings::scale)
                                          .Field("easeType", &ScaleSettings::easeType)
                                          .Field("ease", &ScaleSettings::ease)
                                          .Field("animationCurve", &ScaleSettings::animationCurve)
                                          .Field("startDelay", &ScaleSettings::startDelay)
                                          .Field("duration", &ScaleSettings::duration);
static const auto kRegFadeSettings = engine::Register<FadeSettings>("FadeSettings")
                                         .Field("enabled", &FadeSettings::enabled)
                                         .Field("animationType", &FadeSettings::animationType)
                                         .Field("alpha", &FadeSettings::alpha)
                                         .Field("easeType", &FadeSettings::easeType)
                                         .Field("ease", &FadeSettings::ease)
                                         .Field("animationCurve", &FadeSettings::animationCurve)
                                         .Field("startDelay", &FadeSettings::startDelay)
                                         .Field("duration", &FadeSettings::duration);
// Static objects in one file are initialised from top to bottom, so the four part records are
// registered before this one, whose fields have those types.
static const auto kRegAnimSettings = engine::Register<AnimSettings>("AnimSettings")
                                         .Field("animationType", &AnimSettings::animationType)
                                         .Field("move", &AnimSettings::move)
                                         .Field("rotate", &AnimSettings::rotate)
                                         .Field("scale", &AnimSettings::scale)
                                         .Field("fade", &AnimSettings::fade);

}  // namespace game
