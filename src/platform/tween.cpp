#include "platform/tween.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <string>

#include "platform/log.h"
#include "platform/object.h"
#include "platform/random.h"

namespace engine {

// Storage: tweens live in fixed-size chunks that never move while the system runs callbacks, so
// a callback may start or kill tweens at any time. Entries are kept in creation order (later
// tweens win on a shared property); killed entries are dropped by a stable compaction at the end
// of each update. Handles go through a slot table with generations, so a stale handle never
// reaches a reused entry.
struct TweenSystem::Impl {
  static constexpr std::uint32_t kNoSlot = 0xffffffffu;
  static constexpr double kInfinity = std::numeric_limits<double>::infinity();
  // Frame times summed in doubles miss round numbers by a hair (ten frames of 0.1 s make
  // 0.9999999999999999 s); times this close to an end or a loop boundary count as on it.
  static constexpr double kTimeEpsilon = 1e-7;
  static constexpr std::size_t kChunkBits = 8;
  static constexpr std::size_t kChunkSize = std::size_t{1} << kChunkBits;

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
    kSlerp = 1u << 11,
    kBeyond360 = 1u << 12,
    kFadeOut = 1u << 13,
    kCurve = 1u << 14,
    kCatmullRom = 1u << 15,
    kRendering = 1u << 16,  // a sequence walking its items
    kWaiting = 1u << 17,    // the start delay is not over
  };

  enum class Kind : std::uint8_t {
    Custom,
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

  struct SeqItem {
    double at = 0;
    std::uint32_t slot = kNoSlot;  // kNoSlot: a callback item
    std::uint32_t generation = 0;
    std::function<void()> callback;
  };

  // Rarely used parts of a tween, allocated only when needed.
  struct Extra {
    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;
    Curve curve;
    std::vector<Vec3> points;    // path: waypoints as given; shake: the offsets
    std::vector<Vec3> samples;   // path: polyline from the start through the waypoints
    std::vector<float> lengths;  // path: distance along the polyline at each sample
    std::vector<SeqItem> items;  // sequence: by start time
    double lastStart = 0;        // sequence: start of the item added last
  };

  // Laid out for the per-frame path: a running tween reads its first two cache lines only
  // (the target, when it has one, and the rarely used fields follow).
  struct alignas(64) Core {
    std::uint32_t flags = 0;
    std::uint32_t slot = kNoSlot;
    Kind kind = Kind::Custom;
    Ease ease = kDefaultEase;
    LoopType loopType = LoopType::Restart;
    std::uint8_t mask = kTweenAll;
    std::uint8_t dims = 0;
    int completedLoops = 0;
    float speed = 1;
    double duration = 0;
    // Seconds into the current loop; for sequences, the time rendered in it (-1 before any).
    double local = -1;
    double position = 0;  // seconds played, delay excluded, loops included
    float start[4] = {};
    float end[4] = {};
    std::unique_ptr<Extra> extra;
    detail::TweenAccessor accessor;
    Ref<Tracked> target;
    double delay = 0;
    double delayElapsed = 0;
    int loops = 1;
    std::uint32_t parent = kNoSlot;
    // Changes whenever the tween is killed, completed or restarted from outside, so that an
    // update interrupted by a callback knows to stop.
    std::uint32_t epoch = 0;
    float aux[2] = {};  // punch, shake: vibrato and elasticity or randomness; jump: power, hops
    EaseParams easeParams;

    Extra& X() {
      if (!extra) extra = std::make_unique<Extra>();
      return *extra;
    }
  };

  struct Slot {
    std::uint32_t generation = 1;
    std::uint32_t index = 0;
    bool used = false;
  };

  std::uint32_t serial = 0;
  std::vector<std::unique_ptr<Core[]>> chunks;
  std::size_t count = 0;
  std::size_t live = 0;
  std::size_t dead = 0;
  std::size_t firstDead = std::numeric_limits<std::size_t>::max();
  std::vector<Slot> slots;
  std::vector<std::uint32_t> freeSlots;
  bool updating = false;
  int callbackDepth = 0;  // callbacks running now (storage must not be compacted under them)

  Core& At(std::size_t i) { return chunks[i >> kChunkBits][i & (kChunkSize - 1)]; }

  Core* FindSlot(std::uint32_t slot, std::uint32_t generation) {
    if (slot >= slots.size()) return nullptr;
    const Slot& s = slots[slot];
    if (!s.used || s.generation != generation) return nullptr;
    return &At(s.index);
  }
  Core& BySlot(std::uint32_t slot) { return At(slots[slot].index); }

  Core& New(Kind kind) {
    if (count == chunks.size() * kChunkSize) chunks.push_back(std::make_unique<Core[]>(kChunkSize));
    std::uint32_t slot;
    if (!freeSlots.empty()) {
      slot = freeSlots.back();
      freeSlots.pop_back();
    } else {
      slot = static_cast<std::uint32_t>(slots.size());
      slots.emplace_back();
    }
    slots[slot].used = true;
    slots[slot].index = static_cast<std::uint32_t>(count);
    Core& c = At(count++);
    c.flags = kLive | kAutoKill;
    c.slot = slot;
    c.kind = kind;
    ++live;
    return c;
  }

  static void SyncWaiting(Core& c) {
    if (c.delayElapsed < c.delay - kTimeEpsilon)
      c.flags |= kWaiting;
    else
      c.flags &= ~kWaiting;
  }

  static bool Alive(const Core& c, std::uint32_t epoch) {
    return (c.flags & kLive) && c.epoch == epoch;
  }

  Core& Root(Core& c) {
    Core* r = &c;
    while ((r->flags & kNested) && r->parent != kNoSlot)
      r = &BySlot(r->parent);
    return *r;
  }

  void Invoke(std::function<void()>& fn) {
    ++callbackDepth;
    try {
      fn();
    } catch (const std::exception& e) {
      log::Error(std::string("Exception in a tween callback: ") + e.what());
    } catch (...) {
      log::Error("Unknown exception in a tween callback");
    }
    --callbackDepth;
  }

  // Runs one callback of `c`; true when the tween is still live and was not driven from
  // elsewhere meanwhile. The callback is moved out while it runs, so that it may replace itself.
  bool Fire(Core& c, std::function<void()> Extra::*which, std::uint32_t epoch) {
    if (c.extra) {
      std::function<void()>& slot = (*c.extra).*which;
      if (slot) {
        Extra* x = c.extra.get();  // extras are freed only by compaction, never during callbacks
        std::function<void()> fn = std::move(slot);
        slot = nullptr;
        Invoke(fn);
        std::function<void()>& again = (*x).*which;
        if (!again) again = std::move(fn);
      }
    }
    return Alive(c, epoch);
  }

  void KillCore(Core& c, bool fireKill) {
    if (!(c.flags & kLive)) return;
    c.flags &= ~kLive;
    ++c.epoch;
    Slot& s = slots[c.slot];
    ++s.generation;
    --live;
    ++dead;
    firstDead = std::min<std::size_t>(firstDead, s.index);
    if (c.kind == Kind::Sequence && c.extra) {
      for (std::size_t i = 0; i < c.extra->items.size(); ++i) {
        const SeqItem& it = c.extra->items[i];
        if (it.slot == kNoSlot) continue;
        if (Core* ch = FindSlot(it.slot, it.generation)) KillCore(*ch, false);
      }
    }
    if (fireKill) Fire(c, &Extra::onKill, c.epoch);
  }

  // A tween whose target went away dies with its whole sequence, without callbacks.
  void DieQuietly(Core& c) { KillCore(Root(c), false); }

  bool TargetsAlive(Core& c) {
    if ((c.flags & kHasTarget) && !c.target.get()) return false;
    if (c.kind == Kind::Sequence && c.extra) {
      for (std::size_t i = 0; i < c.extra->items.size(); ++i) {
        const SeqItem& it = c.extra->items[i];
        if (it.slot == kNoSlot) continue;
        if (Core* ch = FindSlot(it.slot, it.generation))
          if (!TargetsAlive(*ch)) return false;
      }
    }
    return true;
  }

  static double Length(const Core& c) { return c.duration * std::max(c.loops, 1); }
  static bool Endless(const Core& c) { return c.loops < 0 && c.duration > 0; }

  // ---- Values ---------------------------------------------------------------------------------

  static Vec3 V3(const float* f) { return {f[0], f[1], f[2]}; }
  static void Put(Vec3 v, float* f) {
    f[0] = v.x;
    f[1] = v.y;
    f[2] = v.z;
  }
  static Quat Q(const float* f) { return {f[0], f[1], f[2], f[3]}; }

  static Quat SlerpUnclamped(Quat a, Quat b, float t) {
    float d = Quat::Dot(a, b);
    if (d < 0) {
      b = {-b.x, -b.y, -b.z, -b.w};
      d = -d;
    }
    Quat r;
    if (d > 0.9995f) {
      r = {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
           a.w + (b.w - a.w) * t};
    } else {
      float th = std::acos(std::min(d, 1.0f));
      float s = std::sin(th);
      float wa = std::sin((1 - t) * th) / s, wb = std::sin(t * th) / s;
      r = {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
    }
    return r.Normalized();
  }

  Vec3 Lerp3(const Core& c, Vec3 current, float k) const {
    float v[3] = {current.x, current.y, current.z};
    for (int i = 0; i < 3; ++i)
      if (c.mask >> i & 1) v[i] = c.start[i] + (c.end[i] - c.start[i]) * k;
    return {v[0], v[1], v[2]};
  }

  // Punch: swings between keypoints of falling strength, out along the punch and back past the
  // rest value by the elasticity, smoothed within each swing.
  static Vec3 PunchOffset(Vec3 punch, int vibrato, float elasticity, float e) {
    const int n = std::max(1, vibrato);
    const int segments = n + 1;
    auto key = [&](int k) -> float {
      if (k <= 0 || k >= segments) return 0;
      float strength = static_cast<float>(n + 1 - k) / static_cast<float>(n);
      return (k & 1) ? strength : -strength * elasticity;
    };
    float s = std::clamp(e, 0.0f, 1.0f) * static_cast<float>(segments);
    int i = std::min(static_cast<int>(s), segments - 1);
    float f = s - static_cast<float>(i);
    f = f * f * (3 - 2 * f);
    return punch * (key(i) + (key(i + 1) - key(i)) * f);
  }

  static Vec3 ShakeOffset(const std::vector<Vec3>& offsets, float e) {
    const int n = static_cast<int>(offsets.size());
    const int segments = n + 1;
    auto key = [&](int k) -> Vec3 { return k <= 0 || k > n ? Vec3{} : offsets[k - 1]; };
    float s = std::clamp(e, 0.0f, 1.0f) * static_cast<float>(segments);
    int i = std::min(static_cast<int>(s), segments - 1);
    float f = s - static_cast<float>(i);
    return Vec3::Lerp(key(i), key(i + 1), f);
  }

  // Height fraction of the hops at raw time t: `count` parabolic arcs.
  static float Hop(float t, int count) {
    if (t <= 0 || t >= 1) return 0;
    float u = t * static_cast<float>(std::max(1, count));
    u -= std::floor(u);
    return 4 * u * (1 - u);
  }

  static Vec3 PathPoint(const Extra& x, float e) {
    const auto& s = x.samples;
    if (s.empty()) return {};
    if (s.size() == 1) return s[0];
    float total = x.lengths.back();
    if (total <= 0) return e >= 1 ? s.back() : s.front();
    float dist = std::clamp(e, 0.0f, 1.0f) * total;
    auto hi = std::upper_bound(x.lengths.begin(), x.lengths.end(), dist);
    std::size_t i =
        hi == x.lengths.begin() ? 0 : static_cast<std::size_t>(hi - x.lengths.begin()) - 1;
    if (i >= s.size() - 1) return s.back();
    float seg = x.lengths[i + 1] - x.lengths[i];
    float f = seg > 0 ? (dist - x.lengths[i]) / seg : 1;
    return Vec3::Lerp(s[i], s[i + 1], f);
  }

  static void BuildPath(Core& c) {
    Extra& x = c.X();
    Vec3 origin = V3(c.start);
    std::vector<Vec3> pts;
    pts.reserve(x.points.size() + 1);
    pts.push_back(origin);
    for (Vec3 w : x.points)
      pts.push_back((c.flags & kRelative) ? origin + w : w);
    x.samples.clear();
    if ((c.flags & kCatmullRom) && pts.size() > 2) {
      constexpr int kSub = 16;
      const std::size_t n = pts.size();
      for (std::size_t i = 0; i + 1 < n; ++i) {
        Vec3 p1 = pts[i], p2 = pts[i + 1];
        Vec3 p0 = i > 0 ? pts[i - 1] : p1 * 2 - p2;
        Vec3 p3 = i + 2 < n ? pts[i + 2] : p2 * 2 - p1;
        for (int j = 0; j < kSub; ++j) {
          float t = static_cast<float>(j) / kSub, t2 = t * t, t3 = t2 * t;
          x.samples.push_back((p1 * 2 + (p2 - p0) * t + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * t2 +
                               (p1 * 3 - p0 - p2 * 3 + p3) * t3) *
                              0.5f);
        }
      }
      x.samples.push_back(pts.back());
    } else {
      x.samples = std::move(pts);
    }
    x.lengths.assign(x.samples.size(), 0);
    for (std::size_t i = 1; i < x.samples.size(); ++i)
      x.lengths[i] = x.lengths[i - 1] + Vec3::Distance(x.samples[i - 1], x.samples[i]);
  }

  static void BuildShake(Core& c) {
    Extra& x = c.X();
    const int n = std::max(1, static_cast<int>(c.aux[0]));
    const float spread = std::clamp(c.aux[1], 0.0f, 180.0f);
    const Vec3 strength = V3(c.end);
    x.points.assign(static_cast<std::size_t>(n), Vec3{});
    float angle = random::Range(0.0f, 360.0f);
    for (int k = 0; k < n; ++k) {
      if (k > 0) angle += 180 + random::Range(-spread, spread);
      float fade = (c.flags & kFadeOut) ? static_cast<float>(n - k) / static_cast<float>(n) : 1;
      float a = angle * kDeg2Rad;
      x.points[static_cast<std::size_t>(k)] =
          Vec3::Scale({std::cos(a), std::sin(a), std::sin(a)}, strength) * fade;
    }
  }

  float EaseOf(const Core& c, float t) const {
    if (c.flags & kCurve) {
      const Curve& cv = c.extra->curve;
      return cv.Evaluate(cv.startTime() + t * (cv.endTime() - cv.startTime()));
    }
    switch (c.ease) {
      case Ease::Linear:
        return t;
      case Ease::OutQuad:
        return t * (2 - t);
      default:
        return EaseValue(c.ease, t, c.easeParams);
    }
  }

  bool AccessorFailed(Core& c, const char* what) {
    log::Error(std::string("Exception in a tween ") + what + "; the tween is killed");
    DieQuietly(c);
    return false;
  }

  // Reads the current value of the property; false when the tween died doing so.
  bool Read(Core& c, float* out) {
    Transform* tr = nullptr;
    if (c.flags & kHasTarget) {
      Tracked* tg = c.target.get();
      if (!tg) {
        DieQuietly(c);
        return false;
      }
      if (c.kind != Kind::Custom) tr = static_cast<Transform*>(tg);
    }
    switch (c.kind) {
      case Kind::Custom:
        try {
          c.accessor.Get(out);
        } catch (...) {
          return AccessorFailed(c, "getter");
        }
        return true;
      case Kind::Position:
      case Kind::Jump:
      case Kind::Path:
        Put(tr->position(), out);
        return true;
      case Kind::LocalPosition:
      case Kind::LocalJump:
      case Kind::LocalPath:
      case Kind::PunchPosition:
      case Kind::ShakePosition:
        Put(tr->localPosition(), out);
        return true;
      case Kind::LocalScale:
      case Kind::PunchScale:
      case Kind::ShakeScale:
        Put(tr->localScale(), out);
        return true;
      case Kind::Rotation:
        Put(tr->eulerAngles(), out);
        return true;
      case Kind::LocalRotation:
      case Kind::PunchRotation:
      case Kind::ShakeRotation:
        Put(tr->localEulerAngles(), out);
        return true;
      case Kind::RotationQuat: {
        Quat q = tr->rotation();
        out[0] = q.x;
        out[1] = q.y;
        out[2] = q.z;
        out[3] = q.w;
        return true;
      }
      case Kind::Sequence:
        return true;
    }
    return true;
  }

  // Writes the property at eased progress e of loop `inc` (incremental loops), raw progress t.
  bool Apply(Core& c, float e, float inc, float t) {
    Transform* tr = nullptr;
    if (c.flags & kHasTarget) {
      Tracked* tg = c.target.get();
      if (!tg) {
        DieQuietly(c);
        return false;
      }
      if (c.kind != Kind::Custom) tr = static_cast<Transform*>(tg);
    }
    const float k = inc + e;
    switch (c.kind) {
      case Kind::Custom: {
        float v[4];
        if (c.flags & kSlerp) {
          Quat q = SlerpUnclamped(Q(c.start), Q(c.end), e);
          v[0] = q.x;
          v[1] = q.y;
          v[2] = q.z;
          v[3] = q.w;
        } else {
          const unsigned all = (1u << c.dims) - 1;
          if ((c.mask & all) != all) {
            try {
              c.accessor.Get(v);
            } catch (...) {
              return AccessorFailed(c, "getter");
            }
          }
          for (int i = 0; i < c.dims; ++i)
            if (c.mask >> i & 1) v[i] = c.start[i] + (c.end[i] - c.start[i]) * k;
        }
        try {
          c.accessor.Set(v);
        } catch (...) {
          return AccessorFailed(c, "setter");
        }
        return true;
      }
      case Kind::Position:
        tr->set_position(Lerp3(c, (c.mask & 7) == 7 ? Vec3{} : tr->position(), k));
        return true;
      case Kind::LocalPosition:
        tr->set_localPosition(Lerp3(c, (c.mask & 7) == 7 ? Vec3{} : tr->localPosition(), k));
        return true;
      case Kind::LocalScale:
        tr->set_localScale(Lerp3(c, (c.mask & 7) == 7 ? Vec3{} : tr->localScale(), k));
        return true;
      case Kind::Rotation:
      case Kind::LocalRotation: {
        Vec3 s = V3(c.start), en = V3(c.end), change = en - s;
        Quat q = (c.flags & kBeyond360) ? Quat::Euler(s + change * k)
                                        : SlerpUnclamped(Quat::Euler(s + change * inc),
                                                         Quat::Euler(en + change * inc), e);
        if (c.kind == Kind::Rotation)
          tr->set_rotation(q);
        else
          tr->set_localRotation(q);
        return true;
      }
      case Kind::RotationQuat:
        tr->set_rotation(SlerpUnclamped(Q(c.start), Q(c.end), e));
        return true;
      case Kind::PunchPosition:
      case Kind::PunchRotation:
      case Kind::PunchScale: {
        Vec3 v = V3(c.start) + PunchOffset(V3(c.end), static_cast<int>(c.aux[0]), c.aux[1], e);
        if (c.kind == Kind::PunchPosition)
          tr->set_localPosition(v);
        else if (c.kind == Kind::PunchScale)
          tr->set_localScale(v);
        else
          tr->set_localRotation(Quat::Euler(v));
        return true;
      }
      case Kind::ShakePosition:
      case Kind::ShakeRotation:
      case Kind::ShakeScale: {
        Vec3 v = V3(c.start) + ShakeOffset(c.X().points, e);
        if (c.kind == Kind::ShakePosition)
          tr->set_localPosition(v);
        else if (c.kind == Kind::ShakeScale)
          tr->set_localScale(v);
        else
          tr->set_localRotation(Quat::Euler(v));
        return true;
      }
      case Kind::Jump:
      case Kind::LocalJump: {
        Vec3 s = V3(c.start), en = V3(c.end);
        Vec3 v = s + (en - s) * k;
        v.y += c.aux[0] * Hop(t, static_cast<int>(c.aux[1]));
        if (c.kind == Kind::Jump)
          tr->set_position(v);
        else
          tr->set_localPosition(v);
        return true;
      }
      case Kind::Path:
      case Kind::LocalPath: {
        const Extra& x = c.X();
        Vec3 v = PathPoint(x, e);
        if (inc != 0 && !x.samples.empty()) v += (x.samples.back() - x.samples.front()) * inc;
        if (c.kind == Kind::Path)
          tr->set_position(v);
        else
          tr->set_localPosition(v);
        return true;
      }
      case Kind::Sequence:
        return true;
    }
    return true;
  }

  // ---- Playing --------------------------------------------------------------------------------

  // Reads the start values (once per tween) and fires the start callback (once ever).
  void Startup(Core& c, bool fire) {
    const std::uint32_t epoch = c.epoch;
    if (!(c.flags & kStarted)) {
      c.flags |= kStarted;
      if (c.kind != Kind::Sequence) {
        if (!(c.flags & kStartSet)) {
          if (!Read(c, c.start)) return;
          // Paths offset their waypoints instead; punches, shakes and rotations to a quaternion
          // have no end value to offset.
          const bool relativeEnd = (c.kind == Kind::Custom && !(c.flags & kSlerp)) ||
                                   c.kind == Kind::Position || c.kind == Kind::LocalPosition ||
                                   c.kind == Kind::LocalScale || c.kind == Kind::Rotation ||
                                   c.kind == Kind::LocalRotation || c.kind == Kind::Jump ||
                                   c.kind == Kind::LocalJump;
          if ((c.flags & kRelative) && relativeEnd)
            for (int i = 0; i < 4; ++i)
              c.end[i] += c.start[i];
        }
        if (c.kind == Kind::Path || c.kind == Kind::LocalPath) BuildPath(c);
        if (c.kind == Kind::ShakePosition || c.kind == Kind::ShakeRotation ||
            c.kind == Kind::ShakeScale)
          BuildShake(c);
      }
    }
    if (fire && !(c.flags & kStartFired) && Alive(c, epoch)) {
      c.flags |= kStartFired;
      Fire(c, &Extra::onStart, epoch);
    }
  }

  bool Render(Core& c, long long loopIndex, double local) {
    float t = c.duration > 0 ? static_cast<float>(local / c.duration) : 1.0f;
    if (c.loopType == LoopType::Yoyo && (loopIndex & 1)) t = 1 - t;
    const float inc = c.loopType == LoopType::Incremental ? static_cast<float>(loopIndex) : 0.0f;
    return Apply(c, EaseOf(c, t), inc, t);
  }

  void Finish(Core& c, std::uint32_t epoch) {
    c.flags |= kComplete;
    if (!Fire(c, &Extra::onComplete, epoch)) return;
    if ((c.flags & kAutoKill) && !(c.flags & kNested)) KillCore(c, true);
  }

  void Goto(Core& c, double pos, bool fire) {
    if (c.kind == Kind::Sequence)
      GotoSequence(c, pos, fire);
    else
      GotoTween(c, pos, fire);
  }

  void GotoTween(Core& c, double pos, bool fire) {
    const double d = c.duration;
    const bool endless = Endless(c);
    const int loops = std::max(c.loops, 1);
    const double full = endless ? kInfinity : d * loops;
    if (!(pos > 0)) pos = 0;
    const bool done = !endless && pos >= full - kTimeEpsilon;
    if (done) pos = full;
    long long loopIndex;
    double local;
    if (done) {
      loopIndex = loops - 1;
      local = d;
    } else {
      double q = pos / d;
      const double nearest = std::round(q);
      if (std::fabs(q - nearest) * d < kTimeEpsilon) q = nearest;
      loopIndex = static_cast<long long>(std::floor(q));
      local = std::max(0.0, (q - static_cast<double>(loopIndex)) * d);
    }
    const int oldCompleted = c.completedLoops;
    const int newCompleted =
        done ? loops : static_cast<int>(std::min<long long>(loopIndex, 1 << 30));
    const bool forward = pos >= c.position;
    c.position = pos;
    c.local = local;
    c.completedLoops = newCompleted;
    if (!done) c.flags &= ~kComplete;
    if (!Render(c, loopIndex, local)) return;
    if (!fire) {
      if (done) c.flags |= kComplete;
      return;
    }
    const std::uint32_t epoch = c.epoch;
    if (!Fire(c, &Extra::onUpdate, epoch)) return;
    if (forward && c.extra && c.extra->onStepComplete) {
      for (int k = oldCompleted; k < newCompleted; ++k) {
        c.completedLoops = k + 1;
        if (!Fire(c, &Extra::onStepComplete, epoch)) return;
      }
      c.completedLoops = newCompleted;
    }
    if (done) Finish(c, epoch);
  }

  // Renders the items of a sequence whose time moves forward from a to b within one loop.
  // False when the sequence died or was driven from a callback.
  bool Span(Core& s, double a, double b, bool fire) {
    if (!s.extra) return true;
    Extra* x = s.extra.get();
    const std::uint32_t epoch = s.epoch;
    s.flags |= kRendering;
    bool ok = true;
    for (std::size_t i = 0; i < x->items.size() && ok; ++i) {
      SeqItem& it = x->items[i];
      if (it.slot == kNoSlot) {
        if (!fire || !it.callback || !(a < it.at && it.at <= b)) continue;
        std::function<void()> fn = std::move(it.callback);
        it.callback = nullptr;
        Invoke(fn);
        SeqItem& again = x->items[i];  // items may have been appended meanwhile
        if (!again.callback) again.callback = std::move(fn);
        ok = Alive(s, epoch);
        continue;
      }
      Core* ch = FindSlot(it.slot, it.generation);
      if (!ch) continue;
      const double cs = it.at + ch->delay;
      const double ce = cs + Length(*ch);
      if (b < cs) continue;
      if ((ch->flags & kComplete) && a >= ce) continue;
      if (!TargetsAlive(*ch)) {
        DieQuietly(s);
        ok = false;
        break;
      }
      if (!(ch->flags & kStarted) || (fire && !(ch->flags & kStartFired))) {
        Startup(*ch, fire);
        if (!(ok = Alive(s, epoch))) break;
        if (!(ch->flags & kLive)) continue;
      }
      Goto(*ch, std::min(b, ce) - cs, fire);
      ok = Alive(s, epoch);
    }
    if (s.flags & kLive) s.flags &= ~kRendering;
    return ok;
  }

  // Puts every started item back to its start values, latest first.
  bool RewindItems(Core& s) {
    if (!s.extra) return true;
    const std::uint32_t epoch = s.epoch;
    for (std::size_t i = s.extra->items.size(); i-- > 0;) {
      const SeqItem& it = s.extra->items[i];
      if (it.slot == kNoSlot) continue;
      Core* ch = FindSlot(it.slot, it.generation);
      if (!ch || !(ch->flags & kStarted)) continue;
      if (!TargetsAlive(*ch)) {
        DieQuietly(s);
        return false;
      }
      Goto(*ch, 0, false);
      if (!Alive(s, epoch)) return false;
    }
    return true;
  }

  bool RewindSequence(Core& s) {
    if (!RewindItems(s)) return false;
    s.position = 0;
    s.completedLoops = 0;
    s.local = -1;
    s.flags &= ~kComplete;
    return true;
  }

  void GotoSequence(Core& s, double pos, bool fire) {
    const double d = s.duration;
    const bool endless = Endless(s);
    const int loops = d > 0 ? std::max(s.loops, 1) : 1;
    const double full = endless ? kInfinity : d * loops;
    pos = std::clamp(pos, 0.0, full);
    if (pos >= full - kTimeEpsilon) pos = full;
    const std::uint32_t epoch = s.epoch;
    if (pos < s.position) {
      // Backward (a rewind, or a nested sequence in a yoyo): from the start, without callbacks.
      if (!RewindSequence(s)) return;
      fire = false;
    }
    bool done = false;
    while (true) {
      const int loop = s.completedLoops;
      const double loopStart = static_cast<double>(loop) * d;
      double target = std::clamp(pos - loopStart, 0.0, d);
      if (target > d - kTimeEpsilon) target = d;
      const bool backward = s.loopType == LoopType::Yoyo && (loop & 1);
      if (backward) {
        if (!RewindItems(s) || !Span(s, -1, d - target, false)) return;
      } else if (!Span(s, s.local, target, fire)) {
        return;
      }
      s.local = target;
      if (target < d) break;
      s.completedLoops = loop + 1;
      if (fire && !Fire(s, &Extra::onStepComplete, epoch)) return;
      if (!endless && s.completedLoops >= loops) {
        done = true;
        break;
      }
      // A restart loop begins from the start values again.
      if (s.loopType != LoopType::Yoyo && !RewindItems(s)) return;
      s.local = -1;
      if (pos <= static_cast<double>(s.completedLoops) * d + kTimeEpsilon) break;
    }
    s.position = pos;
    if (!done) s.flags &= ~kComplete;
    if (!fire) {
      if (done) s.flags |= kComplete;
      return;
    }
    if (!Fire(s, &Extra::onUpdate, epoch)) return;
    if (done) Finish(s, epoch);
  }

  void Advance(Core& c, double dt) {
    if (c.flags & kWaiting) {
      c.delayElapsed += dt;
      if (c.delayElapsed < c.delay - kTimeEpsilon) return;
      dt = c.delayElapsed - c.delay;
      c.delayElapsed = c.delay;
      c.flags &= ~kWaiting;
    }
    if (!(c.flags & kStarted)) {
      const std::uint32_t epoch = c.epoch;
      Startup(c, true);
      if (!Alive(c, epoch)) return;
    }
    Goto(c, c.position + dt, true);
  }

  void Update(double gameSeconds, double realSeconds) {
    if (updating || callbackDepth > 0) {
      log::Error("Tween update called from inside a tween update or callback");
      return;
    }
    updating = true;
    // Only the tweens present now: those started by callbacks wait for the next update.
    const std::size_t n = count;
    for (std::size_t base = 0, ci = 0; base < n; base += kChunkSize, ++ci) {
      Core* chunk = chunks[ci].get();  // chunks never move, even if more are added meanwhile
      const std::size_t m = std::min(kChunkSize, n - base);
      for (std::size_t j = 0; j < m; ++j) {
        Core& c = chunk[j];
        const std::uint32_t f = c.flags;
        if ((f & (kLive | kNested)) != kLive) continue;
        if (((f & kHasTarget) && !c.target.get()) ||
            (c.kind == Kind::Sequence && !TargetsAlive(c))) {
          KillCore(c, false);
          continue;
        }
        if (f & (kPaused | kComplete)) continue;
        const double dt = ((f & kRealTime) ? realSeconds : gameSeconds) * c.speed;
        // The common case: a running tween that stays inside its current loop.
        if ((f & (kStarted | kWaiting)) == kStarted && c.kind != Kind::Sequence) {
          const double local = c.local + dt;
          if (local < c.duration - kTimeEpsilon) {
            c.local = local;
            c.position += dt;
            if (!Render(c, c.completedLoops, local)) continue;
            if (c.extra && c.extra->onUpdate) Fire(c, &Extra::onUpdate, c.epoch);
            continue;
          }
        }
        Advance(c, dt);
      }
    }
    Compact();
    updating = false;
  }

  void Compact() {
    if (!dead) return;
    std::size_t w = std::min(firstDead, count);
    for (std::size_t r = w; r < count; ++r) {
      Core& c = At(r);
      if (c.flags & kLive) {
        if (r != w) At(w) = std::move(c);
        slots[At(w).slot].index = static_cast<std::uint32_t>(w);
        ++w;
      } else {
        slots[c.slot].used = false;
        freeSlots.push_back(c.slot);
      }
    }
    for (std::size_t k = w; k < count; ++k)
      At(k) = Core{};
    count = w;
    dead = 0;
    firstDead = std::numeric_limits<std::size_t>::max();
  }

  // ---- Control --------------------------------------------------------------------------------

  void Complete(Core& c) {
    if (!(c.flags & kLive) || (c.flags & (kComplete | kNested)) || Endless(c)) return;
    if (!TargetsAlive(c)) {
      DieQuietly(c);
      return;
    }
    const std::uint32_t epoch = ++c.epoch;
    c.delayElapsed = std::max(c.delayElapsed, c.delay);
    c.flags &= ~kWaiting;
    if (!(c.flags & kStarted) || !(c.flags & kStartFired)) {
      Startup(c, true);
      if (!Alive(c, epoch)) return;
    }
    Goto(c, Length(c), true);
  }

  void Kill(Core& c, bool complete) {
    if (!(c.flags & kLive)) return;
    if (!TargetsAlive(c)) {
      DieQuietly(c);
      return;
    }
    if (complete && !(c.flags & kNested)) {
      Complete(c);
      if (!(c.flags & kLive)) return;
    }
    KillCore(c, true);
  }

  void Restart(Core& c, bool includeDelay) {
    if (!(c.flags & kLive) || (c.flags & kNested)) return;
    if (!TargetsAlive(c)) {
      DieQuietly(c);
      return;
    }
    ++c.epoch;
    if (c.flags & kStarted) {
      if (c.kind == Kind::Sequence) {
        if (!RewindSequence(c)) return;
      } else {
        GotoTween(c, 0, false);
        if (!(c.flags & kLive)) return;
      }
    }
    c.position = 0;
    c.completedLoops = 0;
    c.local = c.kind == Kind::Sequence ? -1 : 0;
    c.flags &= ~(kComplete | kPaused);
    if (includeDelay) c.delayElapsed = 0;
    SyncWaiting(c);
  }

  int KillTarget(const Tracked& target, bool complete) {
    const std::size_t n = count;
    int killed = 0;
    for (std::size_t i = 0; i < n; ++i) {
      Core& c = At(i);
      if (!(c.flags & kLive) || !(c.flags & kHasTarget) || c.target.raw() != &target) continue;
      Core& r = Root(c);
      if (!(r.flags & kLive)) continue;
      ++killed;
      Kill(r, complete);
    }
    return killed;
  }

  // ---- Sequences ------------------------------------------------------------------------------

  bool CanAdd(Core& s, Core& t) {
    if (&s == &t) {
      log::Error("A sequence can't contain itself");
      return false;
    }
    if (t.flags & kNested) {
      log::Error("The tween is already part of a sequence");
      return false;
    }
    if ((t.flags & kStarted) || t.delayElapsed > 0 || t.position > 0) {
      log::Error("A tween that has started can't be added to a sequence");
      return false;
    }
    for (Core* p = &s; p->flags & kNested; p = &BySlot(p->parent))
      if (&BySlot(p->parent) == &t) {
        log::Error("A sequence can't contain its own parent");
        return false;
      }
    return true;
  }

  // Keeps a completed, kept sequence playing into what was added behind its end.
  static void Grew(Core& s, double oldDuration) {
    if (!(s.flags & kComplete) || s.duration <= oldDuration) return;
    const int loops = std::max(s.loops, 1);
    s.flags &= ~kComplete;
    s.completedLoops = loops - 1;
    s.local = oldDuration;
    s.position = static_cast<double>(loops - 1) * s.duration + oldDuration;
  }

  bool InsertItem(Core& s, SeqItem item) {
    Extra& x = s.X();
    auto at = std::upper_bound(x.items.begin(), x.items.end(), item.at,
                               [](double v, const SeqItem& i) { return v < i.at; });
    if ((s.flags & kRendering) && at != x.items.end()) {
      log::Error("Only appending is possible while a sequence runs its items");
      return false;
    }
    x.items.insert(at, std::move(item));
    return true;
  }

  void AddTween(Core& s, double at, Core& t) {
    if (!CanAdd(s, t)) return;
    if (at < 0) at = 0;
    if (t.loops < 0) t.loops = 1;  // endless loops inside a sequence play once
    SeqItem item;
    item.at = at;
    item.slot = t.slot;
    item.generation = slots[t.slot].generation;
    if (!InsertItem(s, std::move(item))) return;
    t.flags |= kNested;
    t.flags &= ~kPaused;
    t.parent = s.slot;
    const double oldDuration = s.duration;
    s.X().lastStart = at;
    s.duration = std::max(s.duration, at + t.delay + Length(t));
    Grew(s, oldDuration);
  }

  void AddCallback(Core& s, double at, std::function<void()> f) {
    SeqItem item;
    item.at = std::max(0.0, at);
    item.callback = std::move(f);
    const double oldDuration = s.duration;
    const double when = item.at;
    if (!InsertItem(s, std::move(item))) return;
    s.X().lastStart = when;
    s.duration = std::max(s.duration, when);
    Grew(s, oldDuration);
  }

  bool Shift(Core& s, double by) {
    if ((s.flags & kStarted) || (s.flags & kRendering)) {
      log::Error("Nothing can be prepended to a sequence that has started");
      return false;
    }
    for (SeqItem& it : s.X().items)
      it.at += by;
    s.X().lastStart += by;
    s.duration += by;
    return true;
  }
};

// ---- Handles ----------------------------------------------------------------------------------

namespace detail {
struct TweenAccess {
  using Impl = TweenSystem::Impl;
  using Core = Impl::Core;

  static Impl* System(std::uint32_t serial) {
    if (serial == 0 || !Engine::HasCurrent()) return nullptr;
    TweenSystem* s = Engine::Current().TryGet<TweenSystem>();
    return s && s->impl_->serial == serial ? s->impl_.get() : nullptr;
  }
  static Impl& Current() { return *Engine::Current().Get<TweenSystem>().impl_; }

  struct Found {
    Impl* sys = nullptr;
    Core* core = nullptr;
    explicit operator bool() const { return core != nullptr; }
  };
  static Found Find(const Tween& t) {
    Impl* sys = System(t.serial_);
    if (!sys) return {};
    Core* c = sys->FindSlot(t.slot_, t.generation_);
    if (!c || !(c->flags & Impl::kLive)) return {};
    return {sys, c};
  }
  template <class H>
  static H Make(Impl& sys, const Core& c) {
    H h;
    h.serial_ = sys.serial;
    h.slot_ = c.slot;
    h.generation_ = sys.slots[c.slot].generation;
    return h;
  }

  static double CheckedSeconds(double s, const char* what) {
    if (s >= 0) return s;
    log::Error(std::string("A tween ") + what + " must not be negative; 0 is used");
    return 0;
  }

  static Tween Start(Impl::Kind kind, Transform& t, Vec3 end, unsigned mask, double duration) {
    Impl& sys = Current();
    Core& c = sys.New(kind);
    c.target = Ref<Tracked>(&t);
    c.flags |= Impl::kHasTarget;
    Impl::Put(end, c.end);
    c.mask = static_cast<std::uint8_t>(mask);
    c.dims = 3;
    c.duration = CheckedSeconds(duration, "duration");
    return Make<Tween>(sys, c);
  }
};
}  // namespace detail

using detail::TweenAccess;
using Impl = TweenSystem::Impl;

bool Tween::IsActive() const {
  return static_cast<bool>(TweenAccess::Find(*this));
}
bool Tween::IsPlaying() const {
  auto f = TweenAccess::Find(*this);
  return f && !(f.core->flags & (Impl::kPaused | Impl::kComplete));
}
bool Tween::IsComplete() const {
  auto f = TweenAccess::Find(*this);
  return f && (f.core->flags & Impl::kComplete);
}
double Tween::Elapsed(bool includeLoops) const {
  auto f = TweenAccess::Find(*this);
  if (!f) return 0;
  const auto& c = *f.core;
  if (includeLoops) return c.position;
  if (c.flags & Impl::kComplete) return c.duration;
  return c.position - static_cast<double>(c.completedLoops) * c.duration;
}
double Tween::Duration(bool includeLoops) const {
  auto f = TweenAccess::Find(*this);
  if (!f) return 0;
  if (!includeLoops) return f.core->duration;
  return Impl::Endless(*f.core) ? Impl::kInfinity : Impl::Length(*f.core);
}
double Tween::Delay() const {
  auto f = TweenAccess::Find(*this);
  return f ? f.core->delay : 0;
}
int Tween::CompletedLoops() const {
  auto f = TweenAccess::Find(*this);
  return f ? f.core->completedLoops : 0;
}

Tween& Tween::SetEase(Ease ease) {
  if (auto f = TweenAccess::Find(*this)) {
    f.core->ease = ease;
    f.core->easeParams = {};
    f.core->flags &= ~Impl::kCurve;
  }
  return *this;
}
Tween& Tween::SetEase(Ease ease, float overshoot) {
  if (auto f = TweenAccess::Find(*this)) {
    SetEase(ease);
    f.core->easeParams.overshoot = overshoot;
    f.core->easeParams.amplitude = overshoot;
  }
  return *this;
}
Tween& Tween::SetEase(Ease ease, float amplitude, float period) {
  if (auto f = TweenAccess::Find(*this)) {
    SetEase(ease);
    f.core->easeParams.amplitude = amplitude;
    f.core->easeParams.period = period;
  }
  return *this;
}
Tween& Tween::SetEase(const Curve& curve) {
  if (auto f = TweenAccess::Find(*this)) {
    f.core->X().curve = curve;
    f.core->flags |= Impl::kCurve;
  }
  return *this;
}
Tween& Tween::SetDelay(double seconds) {
  if (auto f = TweenAccess::Find(*this)) {
    if (f.core->flags & Impl::kNested) {
      log::Error("The delay of a tween inside a sequence can't change");
      return *this;
    }
    f.core->delay = TweenAccess::CheckedSeconds(seconds, "delay");
    if (!(f.core->flags & Impl::kStarted)) Impl::SyncWaiting(*f.core);
  }
  return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
  if (auto f = TweenAccess::Find(*this)) {
    if (f.core->flags & Impl::kNested) {
      log::Error("The loops of a tween inside a sequence can't change");
      return *this;
    }
    f.core->loops = loops < 0 ? -1 : std::max(loops, 1);
    f.core->loopType = type;
  }
  return *this;
}
Tween& Tween::SetRelative(bool relative) {
  if (auto f = TweenAccess::Find(*this)) {
    if (f.core->flags & (Impl::kStarted | Impl::kStartSet)) return *this;
    if (relative)
      f.core->flags |= Impl::kRelative;
    else
      f.core->flags &= ~Impl::kRelative;
  }
  return *this;
}
Tween& Tween::From() {
  auto f = TweenAccess::Find(*this);
  if (!f) return *this;
  Impl::Core& c = *f.core;
  using K = Impl::Kind;
  const bool lerpKind = c.kind == K::Custom || c.kind == K::Position ||
                        c.kind == K::LocalPosition || c.kind == K::LocalScale ||
                        c.kind == K::Rotation || c.kind == K::LocalRotation ||
                        c.kind == K::RotationQuat;
  if (!lerpKind || (c.flags & (Impl::kStarted | Impl::kStartSet))) {
    log::Error("This tween can't be turned around");
    return *this;
  }
  float current[4] = {};
  const std::uint32_t epoch = c.epoch;
  if (!f.sys->Read(c, current) || !Impl::Alive(c, epoch)) return *this;
  for (int i = 0; i < 4; ++i) {
    c.start[i] = (c.flags & Impl::kRelative) ? current[i] + c.end[i] : c.end[i];
    c.end[i] = current[i];
  }
  c.flags = (c.flags | Impl::kStartSet) & ~Impl::kRelative;
  f.sys->Apply(c, 0, 0, 0);
  return *this;
}
Tween& Tween::SetRealTime(bool realTime) {
  if (auto f = TweenAccess::Find(*this)) {
    if (realTime)
      f.core->flags |= Impl::kRealTime;
    else
      f.core->flags &= ~Impl::kRealTime;
  }
  return *this;
}
Tween& Tween::SetSpeed(double speed) {
  if (auto f = TweenAccess::Find(*this)) f.core->speed = static_cast<float>(std::max(0.0, speed));
  return *this;
}
Tween& Tween::SetAutoKill(bool autoKill) {
  if (auto f = TweenAccess::Find(*this)) {
    if (autoKill)
      f.core->flags |= Impl::kAutoKill;
    else
      f.core->flags &= ~Impl::kAutoKill;
  }
  return *this;
}

Tween& Tween::OnStart(std::function<void()> fn) {
  if (auto f = TweenAccess::Find(*this)) f.core->X().onStart = std::move(fn);
  return *this;
}
Tween& Tween::OnUpdate(std::function<void()> fn) {
  if (auto f = TweenAccess::Find(*this)) f.core->X().onUpdate = std::move(fn);
  return *this;
}
Tween& Tween::OnStepComplete(std::function<void()> fn) {
  if (auto f = TweenAccess::Find(*this)) f.core->X().onStepComplete = std::move(fn);
  return *this;
}
Tween& Tween::OnComplete(std::function<void()> fn) {
  if (auto f = TweenAccess::Find(*this)) f.core->X().onComplete = std::move(fn);
  return *this;
}
Tween& Tween::OnKill(std::function<void()> fn) {
  if (auto f = TweenAccess::Find(*this)) f.core->X().onKill = std::move(fn);
  return *this;
}

void Tween::Kill(bool complete) {
  if (auto f = TweenAccess::Find(*this)) f.sys->Kill(*f.core, complete);
}
void Tween::Complete() {
  if (auto f = TweenAccess::Find(*this)) f.sys->Complete(*f.core);
}
void Tween::Pause() {
  if (auto f = TweenAccess::Find(*this))
    if (!(f.core->flags & Impl::kNested)) f.core->flags |= Impl::kPaused;
}
void Tween::Play() {
  if (auto f = TweenAccess::Find(*this)) f.core->flags &= ~Impl::kPaused;
}
void Tween::Restart(bool includeDelay) {
  if (auto f = TweenAccess::Find(*this)) f.sys->Restart(*f.core, includeDelay);
}

// ---- Sequences --------------------------------------------------------------------------------

namespace {
template <class F>
Sequence& WithSequence(Sequence& s, F&& f) {
  auto found = TweenAccess::Find(s);
  if (!found) return s;
  if (found.core->kind != Impl::Kind::Sequence) {
    log::Error("The handle is not a sequence");
    return s;
  }
  f(*found.sys, *found.core);
  return s;
}
}  // namespace

Sequence& Sequence::Append(const Tween& t) {
  return WithSequence(*this, [&](Impl& sys, Impl::Core& s) {
    if (auto ft = TweenAccess::Find(t)) sys.AddTween(s, s.duration, *ft.core);
  });
}
Sequence& Sequence::Join(const Tween& t) {
  return WithSequence(*this, [&](Impl& sys, Impl::Core& s) {
    if (auto ft = TweenAccess::Find(t)) sys.AddTween(s, s.X().lastStart, *ft.core);
  });
}
Sequence& Sequence::Insert(double at, const Tween& t) {
  return WithSequence(*this, [&](Impl& sys, Impl::Core& s) {
    if (auto ft = TweenAccess::Find(t)) sys.AddTween(s, at, *ft.core);
  });
}
Sequence& Sequence::Prepend(const Tween& t) {
  return WithSequence(*this, [&](Impl& sys, Impl::Core& s) {
    auto ft = TweenAccess::Find(t);
    if (!ft || !sys.CanAdd(s, *ft.core)) return;
    if (ft.core->loops < 0) ft.core->loops = 1;
    if (!sys.Shift(s, ft.core->delay + Impl::Length(*ft.core))) return;
    sys.AddTween(s, 0, *ft.core);
  });
}
Sequence& Sequence::AppendInterval(double seconds) {
  return WithSequence(*this, [&](Impl&, Impl::Core& s) {
    const double old = s.duration;
    s.X().lastStart = old;
    s.duration += TweenAccess::CheckedSeconds(seconds, "interval");
    Impl::Grew(s, old);
  });
}
Sequence& Sequence::PrependInterval(double seconds) {
  return WithSequence(*this, [&](Impl& sys, Impl::Core& s) {
    sys.Shift(s, TweenAccess::CheckedSeconds(seconds, "interval"));
  });
}
Sequence& Sequence::AppendCallback(std::function<void()> f) {
  return WithSequence(
      *this, [&](Impl& sys, Impl::Core& s) { sys.AddCallback(s, s.duration, std::move(f)); });
}
Sequence& Sequence::InsertCallback(double at, std::function<void()> f) {
  return WithSequence(*this,
                      [&](Impl& sys, Impl::Core& s) { sys.AddCallback(s, at, std::move(f)); });
}

// ---- The module -------------------------------------------------------------------------------

TweenSystem::TweenSystem() : impl_(std::make_unique<Impl>()) {
  static std::uint32_t nextSerial = 1;
  impl_->serial = nextSerial++;
  if (nextSerial == 0) nextSerial = 1;
}

TweenSystem::~TweenSystem() = default;

void TweenSystem::OnTimers() {
  const TimeState& t = Engine::Current().time();
  impl_->Update(t.deltaTime, t.unscaledDeltaTime);
}

void TweenSystem::Update(double gameSeconds, double realSeconds) {
  impl_->Update(gameSeconds, realSeconds);
}

int TweenSystem::Kill(const Tracked& target, bool complete) {
  return impl_->KillTarget(target, complete);
}

std::size_t TweenSystem::activeCount() const {
  return impl_->live;
}

namespace detail {
Tween StartCustom(TweenAccessor accessor, int dims, bool slerp, const float* end, const float* from,
                  double duration, Tracked* target, unsigned components) {
  Impl& sys = TweenAccess::Current();
  Impl::Core& c = sys.New(Impl::Kind::Custom);
  c.accessor = std::move(accessor);
  c.dims = static_cast<std::uint8_t>(dims);
  c.mask = static_cast<std::uint8_t>(components & kTweenAll);
  if (slerp) c.flags |= Impl::kSlerp;
  for (int i = 0; i < 4; ++i)
    c.end[i] = end[i];
  if (from) {
    for (int i = 0; i < 4; ++i)
      c.start[i] = from[i];
    c.flags |= Impl::kStartSet;
  }
  if (target) {
    c.target = Ref<Tracked>(target);
    c.flags |= Impl::kHasTarget;
  }
  c.duration = TweenAccess::CheckedSeconds(duration, "duration");
  return TweenAccess::Make<Tween>(sys, c);
}
}  // namespace detail

// ---- Starters ---------------------------------------------------------------------------------

namespace tweens {

using K = Impl::Kind;

Tween MoveTo(Transform& t, Vec3 end, double duration) {
  return TweenAccess::Start(K::Position, t, end, kTweenAll, duration);
}
Tween MoveXTo(Transform& t, float x, double duration) {
  return TweenAccess::Start(K::Position, t, {x, 0, 0}, kTweenX, duration);
}
Tween MoveYTo(Transform& t, float y, double duration) {
  return TweenAccess::Start(K::Position, t, {0, y, 0}, kTweenY, duration);
}
Tween MoveZTo(Transform& t, float z, double duration) {
  return TweenAccess::Start(K::Position, t, {0, 0, z}, kTweenZ, duration);
}
Tween LocalMoveTo(Transform& t, Vec3 end, double duration) {
  return TweenAccess::Start(K::LocalPosition, t, end, kTweenAll, duration);
}
Tween LocalMoveXTo(Transform& t, float x, double duration) {
  return TweenAccess::Start(K::LocalPosition, t, {x, 0, 0}, kTweenX, duration);
}
Tween LocalMoveYTo(Transform& t, float y, double duration) {
  return TweenAccess::Start(K::LocalPosition, t, {0, y, 0}, kTweenY, duration);
}
Tween LocalMoveZTo(Transform& t, float z, double duration) {
  return TweenAccess::Start(K::LocalPosition, t, {0, 0, z}, kTweenZ, duration);
}

Tween RotateTo(Transform& t, Vec3 euler, double duration, RotateMode mode) {
  Tween h = TweenAccess::Start(K::Rotation, t, euler, kTweenAll, duration);
  if (mode == RotateMode::FastBeyond360)
    if (auto f = TweenAccess::Find(h)) f.core->flags |= Impl::kBeyond360;
  return h;
}
Tween LocalRotateTo(Transform& t, Vec3 euler, double duration, RotateMode mode) {
  Tween h = TweenAccess::Start(K::LocalRotation, t, euler, kTweenAll, duration);
  if (mode == RotateMode::FastBeyond360)
    if (auto f = TweenAccess::Find(h)) f.core->flags |= Impl::kBeyond360;
  return h;
}
Tween TurnTo(Transform& t, Quat rotation, double duration) {
  Tween h = TweenAccess::Start(K::RotationQuat, t, {}, kTweenAll, duration);
  if (auto f = TweenAccess::Find(h)) {
    Quat q = rotation.Normalized();
    f.core->end[0] = q.x;
    f.core->end[1] = q.y;
    f.core->end[2] = q.z;
    f.core->end[3] = q.w;
  }
  return h;
}

Tween ScaleTo(Transform& t, Vec3 end, double duration) {
  return TweenAccess::Start(K::LocalScale, t, end, kTweenAll, duration);
}
Tween ScaleTo(Transform& t, float uniform, double duration) {
  return TweenAccess::Start(K::LocalScale, t, {uniform, uniform, uniform}, kTweenAll, duration);
}
Tween ScaleXTo(Transform& t, float x, double duration) {
  return TweenAccess::Start(K::LocalScale, t, {x, 0, 0}, kTweenX, duration);
}
Tween ScaleYTo(Transform& t, float y, double duration) {
  return TweenAccess::Start(K::LocalScale, t, {0, y, 0}, kTweenY, duration);
}
Tween ScaleZTo(Transform& t, float z, double duration) {
  return TweenAccess::Start(K::LocalScale, t, {0, 0, z}, kTweenZ, duration);
}

namespace {
Tween Punch(K kind, Transform& t, Vec3 punch, double duration, int vibrato, float elasticity) {
  Tween h = TweenAccess::Start(kind, t, punch, kTweenAll, duration);
  if (auto f = TweenAccess::Find(h)) {
    f.core->aux[0] = static_cast<float>(std::max(1, vibrato));
    f.core->aux[1] = std::clamp(elasticity, 0.0f, 1.0f);
  }
  return h;
}
Tween Shake(K kind, Transform& t, double duration, Vec3 strength, int vibrato, float randomness,
            bool fadeOut) {
  Tween h = TweenAccess::Start(kind, t, strength, kTweenAll, duration);
  if (auto f = TweenAccess::Find(h)) {
    f.core->aux[0] = static_cast<float>(std::max(1, vibrato));
    f.core->aux[1] = randomness;
    if (fadeOut) f.core->flags |= Impl::kFadeOut;
  }
  return h;
}
Tween Jump(K kind, Transform& t, Vec3 end, float power, int count, double duration) {
  Tween h = TweenAccess::Start(kind, t, end, kTweenAll, duration);
  if (auto f = TweenAccess::Find(h)) {
    f.core->aux[0] = power;
    f.core->aux[1] = static_cast<float>(std::max(1, count));
  }
  return h;
}
Tween Path(K kind, Transform& t, std::vector<Vec3> waypoints, double duration, PathType type) {
  Tween h = TweenAccess::Start(kind, t, {}, kTweenAll, duration);
  if (auto f = TweenAccess::Find(h)) {
    f.core->X().points = std::move(waypoints);
    if (type == PathType::CatmullRom) f.core->flags |= Impl::kCatmullRom;
  }
  return h;
}
}  // namespace

Tween PunchPosition(Transform& t, Vec3 punch, double duration, int vibrato, float elasticity) {
  return Punch(K::PunchPosition, t, punch, duration, vibrato, elasticity);
}
Tween PunchRotation(Transform& t, Vec3 punch, double duration, int vibrato, float elasticity) {
  return Punch(K::PunchRotation, t, punch, duration, vibrato, elasticity);
}
Tween PunchScale(Transform& t, Vec3 punch, double duration, int vibrato, float elasticity) {
  return Punch(K::PunchScale, t, punch, duration, vibrato, elasticity);
}
Tween ShakePosition(Transform& t, double duration, Vec3 strength, int vibrato, float randomness,
                    bool fadeOut) {
  return Shake(K::ShakePosition, t, duration, strength, vibrato, randomness, fadeOut);
}
Tween ShakeRotation(Transform& t, double duration, Vec3 strength, int vibrato, float randomness,
                    bool fadeOut) {
  return Shake(K::ShakeRotation, t, duration, strength, vibrato, randomness, fadeOut);
}
Tween ShakeScale(Transform& t, double duration, Vec3 strength, int vibrato, float randomness,
                 bool fadeOut) {
  return Shake(K::ShakeScale, t, duration, strength, vibrato, randomness, fadeOut);
}
Tween JumpTo(Transform& t, Vec3 end, float power, int count, double duration) {
  return Jump(K::Jump, t, end, power, count, duration);
}
Tween LocalJumpTo(Transform& t, Vec3 end, float power, int count, double duration) {
  return Jump(K::LocalJump, t, end, power, count, duration);
}
Tween PathTo(Transform& t, std::vector<Vec3> waypoints, double duration, PathType type) {
  return Path(K::Path, t, std::move(waypoints), duration, type);
}
Tween LocalPathTo(Transform& t, std::vector<Vec3> waypoints, double duration, PathType type) {
  return Path(K::LocalPath, t, std::move(waypoints), duration, type);
}

Sequence NewSequence() {
  Impl& sys = TweenAccess::Current();
  Impl::Core& c = sys.New(K::Sequence);
  return TweenAccess::Make<Sequence>(sys, c);
}

int Kill(const Tracked& target, bool complete) {
  if (!Engine::HasCurrent()) return 0;
  TweenSystem* s = Engine::Current().TryGet<TweenSystem>();
  return s ? s->Kill(target, complete) : 0;
}

}  // namespace tweens
}  // namespace engine
