// The record behind every show and hide animation of the views: an in, out or state animation made
// of four optional parts (move, rotate, scale, fade); the shared presets the displays choose from;
// and the player that starts one part of a record on one rect transform, relative to the pose the
// object had when its display was made.
#pragma once

#include "platform/ease.h"
#include "platform/math.h"
#include "platform/tween.h"

namespace engine {
class RectTransform;
}

namespace game {

enum class AnimationType { In = 0, Out = 1, State = 2 };

enum class MoveDirection {
  Left = 0,
  Right = 1,
  Top = 2,
  Bottom = 3,
  TopLeft = 4,
  TopCenter = 5,
  TopRight = 6,
  MiddleLeft = 7,
  MiddleCenter = 8,
  MiddleRight = 9,
  BottomLeft = 10,
  BottomCenter = 11,
  BottomRight = 12,
  CustomPosition = 13,
};

// Ease: the part's tween uses `ease`; AnimationCurve: it uses `animationCurve`; any other value
// leaves the tween's default ease.
enum class EaseType { Ease = 0, AnimationCurve = 1 };

struct MoveSettings {
  using EngineRecord = void;
  MoveSettings() = default;
  explicit MoveSettings(AnimationType type) : animationType(type) {}

  bool enabled = false;
  AnimationType animationType = AnimationType::In;
  MoveDirection moveDirection = MoveDirection::Left;
  engine::Vec3 customPosition{};  // UI units
  EaseType easeType = EaseType::Ease;
  engine::Ease ease = engine::Ease::Linear;
  engine::Curve animationCurve;
  float startDelay = 0;
  float duration = 0.5f;
};

struct RotateSettings {
  using EngineRecord = void;
  RotateSettings() = default;
  explicit RotateSettings(AnimationType type) : animationType(type) {}

  bool enabled = false;
  AnimationType animationType = AnimationType::In;
  engine::Vec3 rotation{};  // Euler degrees
  // Full turns are kept, so 360 degrees and more turn past a full circle.
  engine::RotateMode rotateMode = engine::RotateMode::FastBeyond360;
  EaseType easeType = EaseType::Ease;
  engine::Ease ease = engine::Ease::Linear;
  engine::Curve animationCurve;
  float startDelay = 0;
  float duration = 0.5f;
};

struct ScaleSettings {
  using EngineRecord = void;
  ScaleSettings() = default;
  explicit ScaleSettings(AnimationType type) : animationType(type) {}

  bool enabled = false;
  AnimationType animationType = AnimationType::In;
  engine::Vec3 scale{};
  EaseType easeType = EaseType::Ease;
  engine::Ease ease = engine::Ease::Linear;
  engine::Curve animationCurve;
  float startDelay = 0;
  float duration = 0.5f;
};

struct FadeSettings {
  using EngineRecord = void;
  FadeSettings() = default;
  explicit FadeSettings(AnimationType type) : animationType(type) {}

  bool enabled = false;
  AnimationType animationType = AnimationType::In;
  float alpha = 1;
  EaseType easeType = EaseType::Ease;
  engine::Ease ease = engine::Ease::Linear;
  engine::Curve animationCurve;
  float startDelay = 0;
  float duration = 0.5f;
};

struct AnimSettings {
  using EngineRecord = void;
  // The data loader needs a default; code always names the type.
  AnimSettings() : AnimSettings(AnimationType::In) {}
  explicit AnimSettings(AnimationType type)
      : animationType(type), move(type), rotate(type), scale(type), fade(type) {}

  AnimationType animationType;
  MoveSettings move;
  RotateSettings rotate;
  ScaleSettings scale;
  FadeSettings fade;

  // A record of the same type with field-by-field copies of the four parts.
  AnimSettings Copy() const { return *this; }
};

// The shared presets. Each is built on first use and the same instance is returned afterwards:
// a user that changes one must copy it first.
class DefaultUIAnim {
 public:
  static inline float durationTime = 0.55f;

  static AnimSettings& ScaleInAnim();
  static AnimSettings& ScaleOutAnim();
  static AnimSettings& MoveInAnim();
  static AnimSettings& MoveInAnim2();
  static AnimSettings& MoveOutAnim();
  static AnimSettings& MoveOutAnim2();
  static AnimSettings& ListMoveInRightAnim();
  static AnimSettings& ListMoveOutRightAnim();
  static AnimSettings& MoveUpInAnim();
  static AnimSettings& MoveUpOutAnim();
  static AnimSettings& MoveDownInAnim();
  static AnimSettings& MoveDownOutAnim();
  static AnimSettings& FadeInAnim();
  static AnimSettings& FadeOutAnim();
  static AnimSettings& FadeFastInAnim();
  static AnimSettings& FadeFastOutAnim();
};

// Starts one part of a record on a rect transform. Each returns the started tween, or an inactive
// handle when the part is disabled or `instantAnimation` is set (the end value is then set at
// once). Tweens run on game time and start after the part's delay, to which the caller may add.
class UIAnimatorSample {
 public:
  static engine::Tween Move(engine::RectTransform& target, engine::Vec3 startPosition,
                            const AnimSettings& animation, bool instantAnimation);
  static engine::Tween Rotate(engine::RectTransform& target, engine::Vec3 startRotation,
                              const AnimSettings& animation, bool instantAnimation);
  static engine::Tween Scale(engine::RectTransform& target, engine::Vec3 startScale,
                             const AnimSettings& animation, bool instantAnimation);
  static engine::Tween Fade(engine::RectTransform& target, float startAlpha,
                            const AnimSettings& animation, bool instantAnimation);
  // The off-screen anchored position a move comes from or goes to: full widths and heights of
  // the root canvas, absolute, not offsets from the resting place.
  static engine::Vec3 GetTargetPosition(engine::RectTransform& target, engine::Vec3 startPosition,
                                        const AnimSettings& animation);
};

}  // namespace game
