// What the files of the tween system share: the entry that holds one tween or sequence, and the
// table through which the core reaches what each kind of tween reads and writes.
//
//   tween.cpp              storage, control, the module, starting (tween_impl.h: the storage)
//   tween_frame.cpp        the table of kinds, properties, the update loop, loops, delays
//   tween_handles.cpp      the Tween handle: queries, settings, callbacks
//   tween_sequences.cpp    sequences and their items
//   tween_custom.cpp       getter/setter tweens (numbers, vectors, colours, rotations)
//   tween_moves.cpp        positions and scales
//   tween_rotations.cpp    Euler and quaternion rotations
//   tween_punch_shake.cpp  punches and shakes
//   tween_paths.cpp        jumps and waypoint paths
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/due_time.h"
#include "platform/ease.h"
#include "platform/handle.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/tween.h"

namespace engine::tween_internal {

// Times this close to an end, a delay or a loop boundary count as on it: the engine's one rule
// for due times.
inline constexpr double kTimeTolerance = kDueTolerance;

inline constexpr std::uint32_t kNoSlot = 0xffffffffu;

enum Flag : std::uint32_t {
  kLive = 1u << 0,
  kStarted = 1u << 1,  // start values read
  kComplete = 1u << 2,
  kPaused = 1u << 3,
  kNested = 1u << 4,  // driven by a sequence
  kRealTime = 1u << 5,
  kRelative = 1u << 6,
  kAutoKill = 1u << 7,
  kHasTarget = 1u << 8,
  kStartSet = 1u << 9,  // start values given up front
  kStartFired = 1u << 10,
  kBeyond360 = 1u << 11,
  kFadeOut = 1u << 12,
  kCurve = 1u << 13,
  kCatmullRom = 1u << 14,
  kRendering = 1u << 15,  // a sequence walking its items
  kWaiting = 1u << 16,    // the start delay is not over
  // Set once, at creation: what the per-frame path would otherwise read off the kind.
  kSequence = 1u << 17,
  kSingleFloat = 1u << 18,  // a custom tween of one float driven whole
};

enum class Kind : std::uint8_t {
  Custom,
  CustomRotation,  // a getter/setter quaternion, taking the shortest way
  Position,
  LocalPosition,
  LocalScale,
  Rotation,
  LocalRotation,
  RotationQuat,
  PunchPosition,
  PunchRotation,
  PunchScale,
  ShakePosition,
  ShakeRotation,
  ShakeScale,
  Jump,
  LocalJump,
  Path,
  LocalPath,
  Sequence,
};
inline constexpr std::size_t kKindCount = static_cast<std::size_t>(Kind::Sequence) + 1;

struct SequenceItem {
  double at = 0;
  std::uint32_t slot = kNoSlot;  // kNoSlot: a callback item
  std::uint32_t generation = 0;
  std::function<void()> callback;
};

// Rarely used parts of a tween, allocated only when needed.
struct Extras {
  std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;
  Curve curve;
  std::vector<Vec3> points;         // path: waypoints as given; shake: the offsets
  std::vector<Vec3> samples;        // path: polyline from the start through the waypoints
  std::vector<float> lengths;       // path: distance along the polyline at each sample
  std::vector<SequenceItem> items;  // sequence: by start time
  double lastStart = 0;             // sequence: start of the item added last
};

// One tween or sequence. Laid out for the per-frame path: a running tween reads its first two
// cache lines only, its target's liveness included (the rarely used fields follow).
struct alignas(64) Entry {
  std::uint32_t flags = 0;
  std::uint32_t slot = kNoSlot;
  Kind kind = Kind::Custom;
  Ease ease = kDefaultEase;
  LoopType loopType = LoopType::Restart;
  std::uint8_t components = kTweenAll;  // the kTween* bits of the values driven
  std::uint8_t dims = 0;                // floats in the value
  int completedLoops = 0;
  float speed = 1;
  double duration = 0;
  // Seconds into the current loop; for sequences, the time rendered in it (-1 before any).
  double loopTime = -1;
  double elapsed = 0;  // seconds played, delay excluded, loops included
  float start[4] = {};
  float end[4] = {};
  std::unique_ptr<Extras> extras;
  detail::TweenAccessor accessor;
  Ref<Tracked> target;  // get() reads only its first two words, still in the second line
  double delay = 0;
  double delayElapsed = 0;
  int loops = 1;
  std::uint32_t parent = kNoSlot;
  // Changes whenever the tween is killed, completed or restarted from outside, so that an
  // update interrupted by a callback knows to stop.
  std::uint32_t epoch = 0;
  // Punch: vibrato, elasticity. Shake: vibrato, randomness. Jump: power, hops.
  float kindParams[2] = {};
  EaseParams easeParams;

  Extras& EnsureExtras() {
    if (!extras) extras = std::make_unique<Extras>();
    return *extras;
  }
};

// Where a tween is in its current loop.
struct Progress {
  float raw;         // time fraction of the loop, 0..1 (backward in the odd loops of a yoyo)
  float eased;       // raw through the ease; may leave 0..1 for overshooting eases
  float loopOffset;  // incremental loops: the whole changes the loops before have added
};

// What a kind of tween reads and writes, and how its settings apply: one row per Kind in the
// table of tween.cpp. Transform kinds get their transform as the target; custom tweens get their
// target or null. The target is checked alive before every call.
struct KindOps {
  // The property's current value as floats; false when a getter failed (and said so in the log).
  bool (*read)(Entry& e, Tracked* target, float* out);
  // Sets the property for the given progress; false when a setter failed (logged).
  bool (*write)(Entry& e, Tracked* target, const Progress& p);
  // Works out what the kind needs from its start values once they are known; may be null.
  void (*prepare)(Entry& e);
  bool relativeEnd;  // SetRelative offsets the end value by the start value
  bool reversible;   // From() can swap the ends
};

// tween_custom.cpp
bool ReadCustom(Entry& e, Tracked* target, float* out);
bool WriteCustom(Entry& e, Tracked* target, const Progress& p);
// Logs a setter that threw; false.
bool CustomSetterFailed();
// WriteCustom for the most common custom tween, a single float driven whole: the same value,
// without the walk over components, for the per-frame path to call directly.
// `k` is the loop offset plus the eased progress.
inline bool WriteCustomFloat(Entry& e, float k) {
  const float v = e.start[0] + (e.end[0] - e.start[0]) * k;
  try {
    e.accessor.SetFloat(v);
  } catch (...) {
    return CustomSetterFailed();
  }
  return true;
}
bool WriteCustomRotation(Entry& e, Tracked* target, const Progress& p);
// tween_moves.cpp
bool WritePosition(Entry& e, Tracked* target, const Progress& p);
bool WriteLocalPosition(Entry& e, Tracked* target, const Progress& p);
bool WriteLocalScale(Entry& e, Tracked* target, const Progress& p);
// tween_rotations.cpp
bool WriteRotation(Entry& e, Tracked* target, const Progress& p);
bool WriteLocalRotation(Entry& e, Tracked* target, const Progress& p);
bool WriteRotationQuat(Entry& e, Tracked* target, const Progress& p);
// tween_punch_shake.cpp
bool WritePunchPosition(Entry& e, Tracked* target, const Progress& p);
bool WritePunchRotation(Entry& e, Tracked* target, const Progress& p);
bool WritePunchScale(Entry& e, Tracked* target, const Progress& p);
void PrepareShake(Entry& e);
bool WriteShakePosition(Entry& e, Tracked* target, const Progress& p);
bool WriteShakeRotation(Entry& e, Tracked* target, const Progress& p);
bool WriteShakeScale(Entry& e, Tracked* target, const Progress& p);
// tween_paths.cpp
bool WriteJump(Entry& e, Tracked* target, const Progress& p);
bool WriteLocalJump(Entry& e, Tracked* target, const Progress& p);
void PreparePath(Entry& e);
bool WritePath(Entry& e, Tracked* target, const Progress& p);
bool WriteLocalPath(Entry& e, Tracked* target, const Progress& p);

// ---- Values as floats -------------------------------------------------------------------------

inline Vec3 LoadVec3(const float* f) {
  return detail::TweenValue<Vec3>::Load(f);
}
inline void StoreVec3(Vec3 v, float* f) {
  detail::TweenValue<Vec3>::Store(v, f);
}
inline Quat LoadQuat(const float* f) {
  return detail::TweenValue<Quat>::Load(f);
}
inline void StoreQuat(Quat q, float* f) {
  detail::TweenValue<Quat>::Store(q, f);
}

// ---- Transform properties ---------------------------------------------------------------------

inline Transform& TransformOf(Tracked* target) {
  return *static_cast<Transform*>(target);
}

// Readers of the start values of the transform kinds.
inline bool ReadPosition(Entry&, Tracked* target, float* out) {
  StoreVec3(TransformOf(target).position(), out);
  return true;
}
inline bool ReadLocalPosition(Entry&, Tracked* target, float* out) {
  StoreVec3(TransformOf(target).localPosition(), out);
  return true;
}
inline bool ReadLocalScale(Entry&, Tracked* target, float* out) {
  StoreVec3(TransformOf(target).localScale(), out);
  return true;
}
inline bool ReadEulerAngles(Entry&, Tracked* target, float* out) {
  StoreVec3(TransformOf(target).eulerAngles(), out);
  return true;
}
inline bool ReadLocalEulerAngles(Entry&, Tracked* target, float* out) {
  StoreVec3(TransformOf(target).localEulerAngles(), out);
  return true;
}
inline bool ReadRotation(Entry&, Tracked* target, float* out) {
  StoreQuat(TransformOf(target).rotation(), out);
  return true;
}

// ---- Starting ---------------------------------------------------------------------------------

// A new tween's entry, for its starter to finish setting up (it stays put until the next tween
// update), and the handle to return.
struct NewTween {
  Entry& entry;
  Tween handle;
};
// `target` may be null for custom tweens; a negative duration is logged and taken as 0.
NewTween CreateTween(Kind kind, Tracked* target, double duration);

inline NewTween CreateTransformTween(Kind kind, Transform& t, Vec3 end, unsigned components,
                                     double duration) {
  NewTween n = CreateTween(kind, &t, duration);
  StoreVec3(end, n.entry.end);
  n.entry.components = static_cast<std::uint8_t>(components);
  n.entry.dims = 3;
  return n;
}

}  // namespace engine::tween_internal
