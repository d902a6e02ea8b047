// Tweens: a property of a target animated toward an end value over time, with an ease, a start
// delay, loops and callbacks; sequences that chain tweens, intervals and callbacks on one
// timeline. The tween system is an engine module that advances every tween once per frame, in
// the timers step, on game time (or on real time for tweens marked so).
//
// Targets are held by weak handle: a tween whose target is destroyed dies at once, without any
// callback and without touching the target. Settings chain on the handle a starter returns:
//
//   tweens::LocalMoveTo(t, {0, 20, 0}, 0.5).SetEase(Ease::Linear).OnComplete([this] { Next(); });
//
// A tween starts at the tween update after its creation (reading its start value then), so
// settings made right after a starter apply from the first frame. Tweens belong to no scene:
// they go on across scene loads for as long as their targets live.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/ease.h"
#include "platform/engine.h"
#include "platform/handle.h"
#include "platform/math.h"

namespace engine {

class Transform;
class Tween;
class Sequence;

enum class LoopType : std::uint8_t {
  Restart,      // every loop runs from the start value to the end value
  Yoyo,         // every other loop runs backward
  Incremental,  // every loop continues from where the last one ended by the same change
};

enum class RotateMode : std::uint8_t {
  Fast,           // the shortest way to the end rotation
  FastBeyond360,  // Euler angles interpolated as numbers: 360 degrees and more turn full circles
};

enum class PathType : std::uint8_t { Linear, CatmullRom };

// Which components of a vector or colour a tween drives (the others are left as they are).
inline constexpr unsigned kTweenX = 1, kTweenY = 2, kTweenZ = 4, kTweenW = 8, kTweenAll = 15;
inline constexpr unsigned kTweenAlpha = kTweenW;

namespace detail {
struct TweenAccess;

// Getter and setter of a custom tween over up to four floats, kept inline (no allocation) when
// their captures are small, and called through one table of plain function pointers per type.
class TweenAccessor {
 public:
  TweenAccessor() = default;
  TweenAccessor(TweenAccessor&& o) noexcept { MoveFrom(o); }
  TweenAccessor& operator=(TweenAccessor&& o) noexcept {
    if (this != &o) {
      Reset();
      MoveFrom(o);
    }
    return *this;
  }
  TweenAccessor(const TweenAccessor&) = delete;
  TweenAccessor& operator=(const TweenAccessor&) = delete;
  ~TweenAccessor() { Reset(); }

  // GetThunk and SetThunk move the values between the pair of callables and the floats.
  template <class GetThunk, class SetThunk, class Pair>
  static TweenAccessor Make(Pair&& p) {
    using P = std::decay_t<Pair>;
    TweenAccessor a;
    if constexpr (sizeof(P) <= kInline && alignof(P) <= kAlign &&
                  std::is_nothrow_move_constructible_v<P>) {
      ::new (static_cast<void*>(a.buf_)) P(std::forward<Pair>(p));
      a.ops_ = &kInlineOps<GetThunk, SetThunk, P>;
    } else {
      ::new (static_cast<void*>(a.buf_)) P*(new P(std::forward<Pair>(p)));
      a.ops_ = &kHeapOps<GetThunk, SetThunk, P>;
    }
    return a;
  }

  explicit operator bool() const { return ops_ != nullptr; }
  void Get(float* out) { ops_->get(buf_, out); }
  void Set(const float* in) { ops_->set(buf_, in); }
  // Set for a value of one float, passed in a register rather than through memory.
  void SetFloat(float v) { ops_->setFloat(buf_, v); }
  void Reset() {
    if (ops_) ops_->move(nullptr, buf_);
    ops_ = nullptr;
  }

 private:
  struct Ops {
    void (*get)(void*, float*);
    void (*set)(void*, const float*);
    void (*setFloat)(void*, float);
    void (*move)(void* dst, void* src);  // destroys the source; only destroys when dst is null
  };
  template <class GetThunk, class SetThunk, class P>
  static constexpr Ops kInlineOps = {
      [](void* s, float* out) { GetThunk{}(*std::launder(static_cast<P*>(s)), out); },
      [](void* s, const float* in) { SetThunk{}(*std::launder(static_cast<P*>(s)), in); },
      [](void* s, float v) {
        const float in[4] = {v, 0, 0, 0};
        SetThunk{}(*std::launder(static_cast<P*>(s)), in);
      },
      [](void* dst, void* src) {
        P* from = std::launder(static_cast<P*>(src));
        if (dst) ::new (dst) P(std::move(*from));
        from->~P();
      }};
  template <class GetThunk, class SetThunk, class P>
  static constexpr Ops kHeapOps = {
      [](void* s, float* out) { GetThunk{}(**static_cast<P**>(s), out); },
      [](void* s, const float* in) { SetThunk{}(**static_cast<P**>(s), in); },
      [](void* s, float v) {
        const float in[4] = {v, 0, 0, 0};
        SetThunk{}(**static_cast<P**>(s), in);
      },
      [](void* dst, void* src) {
        P* ptr = *static_cast<P**>(src);
        if (dst)
          ::new (dst) P*(ptr);
        else
          delete ptr;
      }};

  // Room for two small captures (a pointer each), so that the accessor and the values of a
  // running tween share one cache line; larger captures live on the heap.
  static constexpr std::size_t kInline = 16;
  static constexpr std::size_t kAlign = alignof(void*);
  void MoveFrom(TweenAccessor& o) {
    if (o.ops_) o.ops_->move(buf_, o.buf_);
    ops_ = o.ops_;
    o.ops_ = nullptr;
  }
  alignas(kAlign) unsigned char buf_[kInline];
  const Ops* ops_ = nullptr;
};

// How each tweenable value type maps onto four floats.
template <class T>
struct TweenValue;
template <>
struct TweenValue<float> {
  static constexpr int kDims = 1;
  static void Store(float v, float* o) { o[0] = v; }
  static float Load(const float* i) { return i[0]; }
};
template <>
struct TweenValue<Vec2> {
  static constexpr int kDims = 2;
  static void Store(Vec2 v, float* o) {
    o[0] = v.x;
    o[1] = v.y;
  }
  static Vec2 Load(const float* i) { return {i[0], i[1]}; }
};
template <>
struct TweenValue<Vec3> {
  static constexpr int kDims = 3;
  static void Store(Vec3 v, float* o) {
    o[0] = v.x;
    o[1] = v.y;
    o[2] = v.z;
  }
  static Vec3 Load(const float* i) { return {i[0], i[1], i[2]}; }
};
template <>
struct TweenValue<Color> {
  static constexpr int kDims = 4;
  static void Store(Color v, float* o) {
    o[0] = v.r;
    o[1] = v.g;
    o[2] = v.b;
    o[3] = v.a;
  }
  static Color Load(const float* i) { return {i[0], i[1], i[2], i[3]}; }
};
template <>
struct TweenValue<Quat> {
  static constexpr int kDims = 4;
  static void Store(Quat v, float* o) {
    o[0] = v.x;
    o[1] = v.y;
    o[2] = v.z;
    o[3] = v.w;
  }
  static Quat Load(const float* i) { return {i[0], i[1], i[2], i[3]}; }
};
template <>
struct TweenValue<int> {
  static constexpr int kDims = 1;
  static void Store(int v, float* o) { o[0] = static_cast<float>(v); }
  // Whole-number tweens round to the nearest integer.
  static int Load(const float* i) { return static_cast<int>(i[0] < 0 ? i[0] - 0.5f : i[0] + 0.5f); }
};

template <class T, class G, class S>
struct AccessorPair {
  G get;
  S set;
};
template <class T>
struct GetThunk {
  template <class P>
  void operator()(P& p, float* out) const {
    TweenValue<T>::Store(static_cast<T>(p.get()), out);
  }
};
template <class T>
struct SetThunk {
  template <class P>
  void operator()(P& p, const float* in) const {
    p.set(TweenValue<T>::Load(in));
  }
};
// A getter for value tweens that never read their target.
template <class T>
struct NoGetter {
  T operator()() const { return T{}; }
};

template <class T, class G, class S>
TweenAccessor MakeAccessor(G&& get, S&& set) {
  using P = AccessorPair<T, std::decay_t<G>, std::decay_t<S>>;
  return TweenAccessor::Make<GetThunk<T>, SetThunk<T>>(
      P{std::forward<G>(get), std::forward<S>(set)});
}

// Starts a tween of a custom property. `from` (when not null) gives the start value up front;
// otherwise the getter is read when the tween starts.
Tween StartCustom(TweenAccessor accessor, int dims, bool slerp, const float* end, const float* from,
                  double duration, Tracked* target, unsigned components);
}  // namespace detail

// Handle to a tween or a sequence. A default handle, or one whose tween was killed (or completed
// and auto-killed), is inactive: every operation on it does nothing.
class Tween {
 public:
  Tween() = default;

  bool IsActive() const;
  explicit operator bool() const { return IsActive(); }
  // Active, not paused and not complete (a tween waiting out its delay is playing).
  bool IsPlaying() const;
  bool IsComplete() const;
  // Seconds played since the start, delay excluded; within the current loop when !includeLoops.
  double Elapsed(bool includeLoops = true) const;
  // One loop, or all loops (infinite for endless loops).
  double Duration(bool includeLoops = true) const;
  double Delay() const;
  int CompletedLoops() const;

  // Settings. Values, delay, loops, relative and from take effect only before the tween starts.
  Tween& SetEase(Ease ease);
  // The overshoot of the back eases (the amplitude of the elastic ones).
  Tween& SetEase(Ease ease, float overshoot);
  Tween& SetEase(Ease ease, float amplitude, float period);
  Tween& SetEase(const Curve& curve);
  Tween& SetDelay(double seconds);
  // loops < 0: endless; 0 counts as 1.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  // The end value is a change from the start value.
  Tween& SetRelative(bool relative = true);
  // Swaps the ends: the target jumps to the given value now and tweens back to its current one.
  Tween& From();
  // Runs on real time, unaffected by the time scale.
  Tween& SetRealTime(bool realTime = true);
  // The tween's own time scale, on top of the global one.
  Tween& SetSpeed(double speed);
  // A tween that is not auto-killed stays after completion and can be restarted.
  Tween& SetAutoKill(bool autoKill);

  // Callbacks. Start: once, when the delay is over. Update: every update. Step complete: at the
  // end of every loop. Complete: at the end of the last loop. Kill: when the tween is killed,
  // by hand or after completion (never when its target was destroyed).
  Tween& OnStart(std::function<void()> f);
  Tween& OnUpdate(std::function<void()> f);
  Tween& OnStepComplete(std::function<void()> f);
  Tween& OnComplete(std::function<void()> f);
  Tween& OnKill(std::function<void()> f);

  // Control. A tween inside a sequence follows its sequence; of these only Kill applies to it.
  void Kill(bool complete = false);
  // Jumps to the end of the last loop with the callbacks; nothing for endless loops.
  void Complete();
  void Pause();
  void Play();
  // Back to the start values and playing again from the beginning.
  void Restart(bool includeDelay = true);

  bool operator==(const Tween& o) const = default;

 protected:
  friend struct detail::TweenAccess;
  std::uint32_t serial_ = 0;
  std::uint32_t slot_ = 0;
  std::uint32_t generation_ = 0;
};

// A timeline of tweens, intervals and callbacks. Tweens added to a sequence must not have
// started; the sequence then drives them. Items can still be appended while the sequence plays
// or after it completed (when it is not auto-killed): they queue behind what is there.
class Sequence : public Tween {
 public:
  Sequence() = default;

  Sequence& Append(const Tween& t);
  // At the start of the item added last.
  Sequence& Join(const Tween& t);
  Sequence& Insert(double at, const Tween& t);
  // Everything present moves back by the tween's length.
  Sequence& Prepend(const Tween& t);
  Sequence& AppendInterval(double seconds);
  Sequence& PrependInterval(double seconds);
  Sequence& AppendCallback(std::function<void()> f);
  Sequence& InsertCallback(double at, std::function<void()> f);

  Sequence& SetDelay(double s) { return Self(Tween::SetDelay(s)); }
  Sequence& SetLoops(int loops, LoopType type = LoopType::Restart) {
    return Self(Tween::SetLoops(loops, type));
  }
  Sequence& SetRealTime(bool on = true) { return Self(Tween::SetRealTime(on)); }
  Sequence& SetSpeed(double s) { return Self(Tween::SetSpeed(s)); }
  Sequence& SetAutoKill(bool on) { return Self(Tween::SetAutoKill(on)); }
  Sequence& OnStart(std::function<void()> f) { return Self(Tween::OnStart(std::move(f))); }
  Sequence& OnUpdate(std::function<void()> f) { return Self(Tween::OnUpdate(std::move(f))); }
  Sequence& OnStepComplete(std::function<void()> f) {
    return Self(Tween::OnStepComplete(std::move(f)));
  }
  Sequence& OnComplete(std::function<void()> f) { return Self(Tween::OnComplete(std::move(f))); }
  Sequence& OnKill(std::function<void()> f) { return Self(Tween::OnKill(std::move(f))); }

 private:
  friend struct detail::TweenAccess;
  Sequence& Self(Tween&) { return *this; }
};

// The module that owns and advances every tween of an engine.
class TweenSystem : public Module {
 public:
  TweenSystem();
  ~TweenSystem() override;
  TweenSystem(const TweenSystem&) = delete;
  TweenSystem& operator=(const TweenSystem&) = delete;

  int Order() const override { return 0; }
  void OnTimers() override;
  // One tween update by the given game and real seconds (the frame calls it from OnTimers).
  void Update(double gameSeconds, double realSeconds);
  // Kills the tweens of a target (and the sequences holding one), completing them or not.
  // Tweens started by callbacks during the call are left alone. Returns how many were killed.
  int Kill(const Tracked& target, bool complete);
  // Tweens and sequences alive, those inside sequences included.
  std::size_t activeCount() const;

  struct Impl;

 private:
  friend struct detail::TweenAccess;
  std::unique_ptr<Impl> impl_;
};

namespace detail {
// A getter/setter tween of a T, carried as TweenValue<T>'s floats; quaternions take the shortest
// way. `from` as in StartCustom.
template <class T, class G, class S>
Tween StartTo(G get, S set, T end, const T* from, double duration, Tracked* target,
              unsigned components) {
  float e[4] = {}, f[4] = {};
  TweenValue<T>::Store(end, e);
  if (from) TweenValue<T>::Store(*from, f);
  return StartCustom(MakeAccessor<T>(std::move(get), std::move(set)), TweenValue<T>::kDims,
                     std::is_same_v<T, Quat>, e, from ? f : nullptr, duration, target, components);
}

// The values whose components a tween can drive one by one.
template <class T>
concept ComponentTweenValue =
    std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3> || std::is_same_v<T, Color>;
}  // namespace detail

// Starters. Each returns the new tween's handle; durations are in seconds.
namespace tweens {

// World and local position: the whole vector or one axis.
Tween MoveTo(Transform& t, Vec3 end, double duration);
Tween MoveXTo(Transform& t, float x, double duration);
Tween MoveYTo(Transform& t, float y, double duration);
Tween MoveZTo(Transform& t, float z, double duration);
Tween LocalMoveTo(Transform& t, Vec3 end, double duration);
Tween LocalMoveXTo(Transform& t, float x, double duration);
Tween LocalMoveYTo(Transform& t, float y, double duration);
Tween LocalMoveZTo(Transform& t, float z, double duration);

// Rotation by Euler angles (world or local); TurnTo: to a world rotation, the shortest way.
Tween RotateTo(Transform& t, Vec3 euler, double duration, RotateMode mode = RotateMode::Fast);
Tween LocalRotateTo(Transform& t, Vec3 euler, double duration, RotateMode mode = RotateMode::Fast);
Tween TurnTo(Transform& t, Quat rotation, double duration);

// Local scale: the whole vector, all axes to one value, or one axis.
Tween ScaleTo(Transform& t, Vec3 end, double duration);
Tween ScaleTo(Transform& t, float uniform, double duration);
Tween ScaleXTo(Transform& t, float x, double duration);
Tween ScaleYTo(Transform& t, float y, double duration);
Tween ScaleZTo(Transform& t, float z, double duration);

// Punches: the local value swings out by `punch` and back `vibrato` times, overshooting the rest
// value on the return swings by `elasticity` (0..1) of the outward swing. Ends at the rest value.
Tween PunchPosition(Transform& t, Vec3 punch, double duration, int vibrato = 10,
                    float elasticity = 1);
Tween PunchRotation(Transform& t, Vec3 punch, double duration, int vibrato = 10,
                    float elasticity = 1);
Tween PunchScale(Transform& t, Vec3 punch, double duration, int vibrato = 10, float elasticity = 1);

// Shakes: `vibrato` random offsets up to `strength` per axis, turning by up to `randomness`
// degrees from the opposite of the previous direction; fading out when asked. Ends at rest.
Tween ShakePosition(Transform& t, double duration, Vec3 strength, int vibrato = 10,
                    float randomness = 90, bool fadeOut = true);
Tween ShakeRotation(Transform& t, double duration, Vec3 strength, int vibrato = 10,
                    float randomness = 90, bool fadeOut = true);
Tween ShakeScale(Transform& t, double duration, Vec3 strength, int vibrato = 10,
                 float randomness = 90, bool fadeOut = true);

// Jumps to `end` in `count` hops of height `power` on the y axis.
Tween JumpTo(Transform& t, Vec3 end, float power, int count, double duration);
Tween LocalJumpTo(Transform& t, Vec3 end, float power, int count, double duration);

// Through waypoints from the current position at an even speed.
Tween PathTo(Transform& t, std::vector<Vec3> waypoints, double duration,
             PathType type = PathType::Linear);
Tween LocalPathTo(Transform& t, std::vector<Vec3> waypoints, double duration,
                  PathType type = PathType::Linear);

// Any value by getter and setter. `target`, when given, is the object the tween belongs to: the
// tween dies with it and is found by Kill(target). `components` picks parts of a vector/colour.
template <detail::ComponentTweenValue T, class G, class S>
Tween To(G get, S set, T end, double duration, Tracked* target = nullptr,
         unsigned components = kTweenAll) {
  return detail::StartTo<T>(std::move(get), std::move(set), end, nullptr, duration, target,
                            components);
}
template <class G, class S>
Tween To(G get, S set, float end, double duration, Tracked* target = nullptr) {
  return detail::StartTo<float>(std::move(get), std::move(set), end, nullptr, duration, target,
                                kTweenAll);
}
// Rotations by getter and setter take the shortest way.
template <class G, class S>
Tween To(G get, S set, Quat end, double duration, Tracked* target = nullptr) {
  return detail::StartTo<Quat>(std::move(get), std::move(set), end, nullptr, duration, target,
                               kTweenAll);
}

// A number from `from` to `to`, handed to `set` at every update.
template <class S>
Tween Value(float from, float to, double duration, S set, Tracked* target = nullptr) {
  return detail::StartTo<float>(detail::NoGetter<float>{}, std::move(set), to, &from, duration,
                                target, kTweenAll);
}
// A whole number from `from` to `to` (rounded), handed to `set` at every update.
template <class S>
Tween Count(int from, int to, double duration, S set, Tracked* target = nullptr) {
  return detail::StartTo<int>(detail::NoGetter<int>{}, std::move(set), to, &from, duration, target,
                              kTweenAll);
}

Sequence NewSequence();

// Kills every tween of `target` (see TweenSystem::Kill).
int Kill(const Tracked& target, bool complete = false);

}  // namespace tweens
}  // namespace engine
