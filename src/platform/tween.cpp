// The core of the tween system: storage and handles, the update loop, loops, delays, callbacks
// and sequences. What each kind of tween reads and writes lives in the tween_*.cpp files.
#include "platform/tween.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <iterator>
#include <limits>
#include <string>

#include "platform/log.h"
#include "platform/tween_internal.h"

namespace engine {

using namespace tween_internal;

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Sequences drive their items and have no property of their own.
bool ReadNothing(Entry&, Tracked*, float*) {
  return true;
}
bool WriteNothing(Entry&, Tracked*, const Progress&) {
  return true;
}

// One row per Kind, in its order. Relative ends: paths offset their waypoints instead, and
// punches, shakes and quaternions have no end value to offset. From(): only the kinds that go
// from one value to another can swap their ends.
constexpr KindOps kKindOps[] = {
    // read, write, prepare, relativeEnd, reversible
    {ReadCustom, WriteCustom, nullptr, true, true},                          // Custom
    {ReadCustom, WriteCustomRotation, nullptr, false, true},                 // CustomRotation
    {ReadPosition, WritePosition, nullptr, true, true},                      // Position
    {ReadLocalPosition, WriteLocalPosition, nullptr, true, true},            // LocalPosition
    {ReadLocalScale, WriteLocalScale, nullptr, true, true},                  // LocalScale
    {ReadEulerAngles, WriteRotation, nullptr, true, true},                   // Rotation
    {ReadLocalEulerAngles, WriteLocalRotation, nullptr, true, true},         // LocalRotation
    {ReadRotation, WriteRotationQuat, nullptr, false, true},                 // RotationQuat
    {ReadLocalPosition, WritePunchPosition, nullptr, false, false},          // PunchPosition
    {ReadLocalEulerAngles, WritePunchRotation, nullptr, false, false},       // PunchRotation
    {ReadLocalScale, WritePunchScale, nullptr, false, false},                // PunchScale
    {ReadLocalPosition, WriteShakePosition, PrepareShake, false, false},     // ShakePosition
    {ReadLocalEulerAngles, WriteShakeRotation, PrepareShake, false, false},  // ShakeRotation
    {ReadLocalScale, WriteShakeScale, PrepareShake, false, false},           // ShakeScale
    {ReadPosition, WriteJump, nullptr, true, false},                         // Jump
    {ReadLocalPosition, WriteLocalJump, nullptr, true, false},               // LocalJump
    {ReadPosition, WritePath, PreparePath, false, false},                    // Path
    {ReadLocalPosition, WriteLocalPath, PreparePath, false, false},          // LocalPath
    {ReadNothing, WriteNothing, nullptr, false, false},                      // Sequence
};
static_assert(std::size(kKindOps) == kKindCount);

const KindOps& OpsOf(Kind kind) {
  return kKindOps[static_cast<std::size_t>(kind)];
}

}  // namespace

// Storage: tweens live in fixed-size chunks that never move while the system runs callbacks, so
// a callback may start or kill tweens at any time. Entries are kept in creation order (later
// tweens win on a shared property); killed entries are dropped by a stable compaction at the end
// of each update. Handles go through a slot table with generations, so a stale handle never
// reaches a reused entry.
struct TweenSystem::Impl {
  static constexpr std::size_t kChunkBits = 8;
  static constexpr std::size_t kChunkSize = std::size_t{1} << kChunkBits;

  struct Slot {
    std::uint32_t generation = 1;
    std::uint32_t index = 0;
    bool used = false;
  };

  std::uint32_t serial = 0;
  std::vector<std::unique_ptr<Entry[]>> chunks;
  std::size_t count = 0;
  std::size_t live = 0;
  std::size_t dead = 0;
  std::size_t firstDead = std::numeric_limits<std::size_t>::max();
  std::vector<Slot> slots;
  std::vector<std::uint32_t> freeSlots;
  bool updating = false;
  int callbackDepth = 0;  // callbacks running now (storage must not be compacted under them)

  Entry& EntryAt(std::size_t i) { return chunks[i >> kChunkBits][i & (kChunkSize - 1)]; }

  Entry* FindEntry(std::uint32_t slot, std::uint32_t generation) {
    if (slot >= slots.size()) return nullptr;
    const Slot& s = slots[slot];
    if (!s.used || s.generation != generation) return nullptr;
    return &EntryAt(s.index);
  }
  Entry& EntryOfSlot(std::uint32_t slot) { return EntryAt(slots[slot].index); }

  Entry& NewEntry(Kind kind) {
    if (count == chunks.size() * kChunkSize)
      chunks.push_back(std::make_unique<Entry[]>(kChunkSize));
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
    Entry& c = EntryAt(count++);
    c.flags = kLive | kAutoKill | (kind == Kind::Sequence ? kSequence : 0u);
    c.slot = slot;
    c.kind = kind;
    ++live;
    return c;
  }

  static void SyncWaiting(Entry& c) {
    if (c.delayElapsed < c.delay - kTimeTolerance)
      c.flags |= kWaiting;
    else
      c.flags &= ~kWaiting;
  }

  // Still live, and not killed, completed or restarted since `epoch` was taken.
  static bool Undisturbed(const Entry& c, std::uint32_t epoch) {
    return (c.flags & kLive) && c.epoch == epoch;
  }

  // The sequence that drives `c` at the top, or `c` itself.
  Entry& Outermost(Entry& c) {
    Entry* outer = &c;
    while ((outer->flags & kNested) && outer->parent != kNoSlot)
      outer = &EntryOfSlot(outer->parent);
    return *outer;
  }

  // Runs a callback; an exception it throws is logged and goes no further.
  void RunCallback(std::function<void()>& fn) {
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
  bool Fire(Entry& c, std::function<void()> Extras::*which, std::uint32_t epoch) {
    if (c.extras) {
      std::function<void()>& slot = (*c.extras).*which;
      if (slot) {
        Extras* extras =
            c.extras.get();  // extras are freed only by compaction, never during callbacks
        std::function<void()> fn = std::move(slot);
        slot = nullptr;
        RunCallback(fn);
        std::function<void()>& again = (*extras).*which;
        if (!again) again = std::move(fn);
      }
    }
    return Undisturbed(c, epoch);
  }

  void KillEntry(Entry& c, bool fireKill) {
    if (!(c.flags & kLive)) return;
    c.flags &= ~kLive;
    ++c.epoch;
    Slot& s = slots[c.slot];
    ++s.generation;
    --live;
    ++dead;
    firstDead = std::min<std::size_t>(firstDead, s.index);
    if (c.kind == Kind::Sequence && c.extras) {
      for (std::size_t i = 0; i < c.extras->items.size(); ++i) {
        const SequenceItem& item = c.extras->items[i];
        if (item.slot == kNoSlot) continue;
        if (Entry* child = FindEntry(item.slot, item.generation)) KillEntry(*child, false);
      }
    }
    if (fireKill) Fire(c, &Extras::onKill, c.epoch);
  }

  // A tween whose target went away dies with its whole sequence, without callbacks.
  void DieQuietly(Entry& c) { KillEntry(Outermost(c), false); }

  bool TargetsAlive(Entry& c) {
    if ((c.flags & kHasTarget) && !c.target.get()) return false;
    if (c.kind == Kind::Sequence && c.extras) {
      for (std::size_t i = 0; i < c.extras->items.size(); ++i) {
        const SequenceItem& item = c.extras->items[i];
        if (item.slot == kNoSlot) continue;
        if (Entry* child = FindEntry(item.slot, item.generation))
          if (!TargetsAlive(*child)) return false;
      }
    }
    return true;
  }

  // All loops (one loop for endless ones).
  static double FullDuration(const Entry& c) { return c.duration * std::max(c.loops, 1); }
  static bool Endless(const Entry& c) { return c.loops < 0 && c.duration > 0; }

  // ---- Properties -----------------------------------------------------------------------------

  float EasedProgress(const Entry& c, float t) const {
    if (c.flags & kCurve) [[unlikely]] {
      const Curve& cv = c.extras->curve;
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

  // Reads the current value of the property; false when the tween died doing so (its target
  // went away or its getter failed).
  bool ReadProperty(Entry& c, float* out) {
    Tracked* target = (c.flags & kHasTarget) ? c.target.get() : nullptr;
    if (((c.flags & kHasTarget) && !target) || !OpsOf(c.kind).read(c, target, out)) {
      DieQuietly(c);
      return false;
    }
    return true;
  }

  // Writes the property; false when the tween died doing so.
  bool WriteProperty(Entry& c, const Progress& p) {
    Tracked* target = (c.flags & kHasTarget) ? c.target.get() : nullptr;
    if ((c.flags & kHasTarget) && !target) {
      DieQuietly(c);
      return false;
    }
    return WriteTo(c, target, p);
  }

  // WriteProperty for a target already checked alive (null for a tween without one).
  bool WriteTo(Entry& c, Tracked* target, const Progress& p) {
    const bool ok = (c.flags & kSingleFloat) ? WriteCustomFloat(c, p.loopOffset + p.eased)
                                             : WriteKind(c, target, p);
    if (!ok) [[unlikely]] {
      DieQuietly(c);
      return false;
    }
    return true;
  }

  // Out of line, with the progress by value, so that the single-float way keeps it in registers.
  [[gnu::noinline]] static bool WriteKind(Entry& c, Tracked* target, Progress p) {
    return OpsOf(c.kind).write(c, target, p);
  }

  // ---- Playing --------------------------------------------------------------------------------

  // Reads the start values (once per tween) and fires the start callback (once ever).
  void EnsureStarted(Entry& c, bool fire) {
    const std::uint32_t epoch = c.epoch;
    if (!(c.flags & kStarted)) {
      c.flags |= kStarted;
      if (c.kind != Kind::Sequence) {
        const KindOps& ops = OpsOf(c.kind);
        if (!(c.flags & kStartSet)) {
          if (!ReadProperty(c, c.start)) return;
          if ((c.flags & kRelative) && ops.relativeEnd)
            for (int i = 0; i < 4; ++i)
              c.end[i] += c.start[i];
        }
        if (ops.prepare) ops.prepare(c);
      }
    }
    if (fire && !(c.flags & kStartFired) && Undisturbed(c, epoch)) {
      c.flags |= kStartFired;
      Fire(c, &Extras::onStart, epoch);
    }
  }

  // Where loop `loopIndex` is `loopTime` seconds in.
  Progress ProgressAt(const Entry& c, long long loopIndex, double loopTime) const {
    float t = c.duration > 0 ? static_cast<float>(loopTime / c.duration) : 1.0f;
    float loopOffset = 0;
    if (c.loopType != LoopType::Restart) {
      if (c.loopType == LoopType::Yoyo && (loopIndex & 1)) t = 1 - t;
      if (c.loopType == LoopType::Incremental) loopOffset = static_cast<float>(loopIndex);
    }
    return {t, EasedProgress(c, t), loopOffset};
  }

  // Writes the property `loopTime` seconds into loop `loopIndex`; false when the tween died.
  bool Render(Entry& c, long long loopIndex, double loopTime) {
    return WriteProperty(c, ProgressAt(c, loopIndex, loopTime));
  }

  void Finish(Entry& c, std::uint32_t epoch) {
    c.flags |= kComplete;
    if (!Fire(c, &Extras::onComplete, epoch)) return;
    if ((c.flags & kAutoKill) && !(c.flags & kNested)) KillEntry(c, true);
  }

  // Moves to `pos` seconds played (delay excluded, loops included), with the callbacks when
  // `fire`.
  void Seek(Entry& c, double pos, bool fire) {
    if (c.kind == Kind::Sequence)
      SeekSequence(c, pos, fire);
    else
      SeekTween(c, pos, fire);
  }

  void SeekTween(Entry& c, double pos, bool fire) {
    const double d = c.duration;
    const bool endless = Endless(c);
    const int loops = std::max(c.loops, 1);
    const double full = endless ? kInfinity : d * loops;
    if (!(pos > 0)) pos = 0;
    const bool done = !endless && pos >= full - kTimeTolerance;
    if (done) pos = full;
    long long loopIndex;
    double loopTime;
    if (done) {
      loopIndex = loops - 1;
      loopTime = d;
    } else {
      double q = pos / d;
      const double nearest = std::round(q);
      if (std::fabs(q - nearest) * d < kTimeTolerance) q = nearest;
      loopIndex = static_cast<long long>(std::floor(q));
      loopTime = std::max(0.0, (q - static_cast<double>(loopIndex)) * d);
    }
    const int oldCompleted = c.completedLoops;
    const int newCompleted =
        done ? loops : static_cast<int>(std::min<long long>(loopIndex, 1 << 30));
    const bool forward = pos >= c.elapsed;
    c.elapsed = pos;
    c.loopTime = loopTime;
    c.completedLoops = newCompleted;
    if (!done) c.flags &= ~kComplete;
    if (!Render(c, loopIndex, loopTime)) return;
    if (!fire) {
      if (done) c.flags |= kComplete;
      return;
    }
    const std::uint32_t epoch = c.epoch;
    if (!Fire(c, &Extras::onUpdate, epoch)) return;
    if (forward && c.extras && c.extras->onStepComplete) {
      for (int k = oldCompleted; k < newCompleted; ++k) {
        c.completedLoops = k + 1;
        if (!Fire(c, &Extras::onStepComplete, epoch)) return;
      }
      c.completedLoops = newCompleted;
    }
    if (done) Finish(c, epoch);
  }

  // Renders the items of a sequence whose time moves forward from a to b within one loop.
  // False when the sequence died or was driven from a callback.
  bool PlayItems(Entry& s, double a, double b, bool fire) {
    if (!s.extras) return true;
    Extras* extras = s.extras.get();
    const std::uint32_t epoch = s.epoch;
    s.flags |= kRendering;
    bool ok = true;
    for (std::size_t i = 0; i < extras->items.size() && ok; ++i) {
      SequenceItem& item = extras->items[i];
      if (item.slot == kNoSlot) {
        if (!fire || !item.callback || !(a < item.at && item.at <= b)) continue;
        std::function<void()> fn = std::move(item.callback);
        item.callback = nullptr;
        RunCallback(fn);
        SequenceItem& again = extras->items[i];  // items may have been appended meanwhile
        if (!again.callback) again.callback = std::move(fn);
        ok = Undisturbed(s, epoch);
        continue;
      }
      Entry* child = FindEntry(item.slot, item.generation);
      if (!child) continue;
      const double childStart = item.at + child->delay;
      const double childEnd = childStart + FullDuration(*child);
      if (b < childStart) continue;
      if ((child->flags & kComplete) && a >= childEnd) continue;
      if (!TargetsAlive(*child)) {
        DieQuietly(s);
        ok = false;
        break;
      }
      if (!(child->flags & kStarted) || (fire && !(child->flags & kStartFired))) {
        EnsureStarted(*child, fire);
        if (!(ok = Undisturbed(s, epoch))) break;
        if (!(child->flags & kLive)) continue;
      }
      Seek(*child, std::min(b, childEnd) - childStart, fire);
      ok = Undisturbed(s, epoch);
    }
    if (s.flags & kLive) s.flags &= ~kRendering;
    return ok;
  }

  // Puts every started item back to its start values, latest first.
  bool RewindItems(Entry& s) {
    if (!s.extras) return true;
    const std::uint32_t epoch = s.epoch;
    for (std::size_t i = s.extras->items.size(); i-- > 0;) {
      const SequenceItem& item = s.extras->items[i];
      if (item.slot == kNoSlot) continue;
      Entry* child = FindEntry(item.slot, item.generation);
      if (!child || !(child->flags & kStarted)) continue;
      if (!TargetsAlive(*child)) {
        DieQuietly(s);
        return false;
      }
      Seek(*child, 0, false);
      if (!Undisturbed(s, epoch)) return false;
    }
    return true;
  }

  bool RewindSequence(Entry& s) {
    if (!RewindItems(s)) return false;
    s.elapsed = 0;
    s.completedLoops = 0;
    s.loopTime = -1;
    s.flags &= ~kComplete;
    return true;
  }

  void SeekSequence(Entry& s, double pos, bool fire) {
    const double d = s.duration;
    const bool endless = Endless(s);
    const int loops = d > 0 ? std::max(s.loops, 1) : 1;
    const double full = endless ? kInfinity : d * loops;
    pos = std::clamp(pos, 0.0, full);
    if (pos >= full - kTimeTolerance) pos = full;
    const std::uint32_t epoch = s.epoch;
    if (pos < s.elapsed) {
      // Backward (a rewind, or a nested sequence in a yoyo): from the start, without callbacks.
      if (!RewindSequence(s)) return;
      fire = false;
    }
    bool done = false;
    while (true) {
      const int loop = s.completedLoops;
      const double loopStart = static_cast<double>(loop) * d;
      double target = std::clamp(pos - loopStart, 0.0, d);
      if (target > d - kTimeTolerance) target = d;
      const bool backward = s.loopType == LoopType::Yoyo && (loop & 1);
      if (backward) {
        if (!RewindItems(s) || !PlayItems(s, -1, d - target, false)) return;
      } else if (!PlayItems(s, s.loopTime, target, fire)) {
        return;
      }
      s.loopTime = target;
      if (target < d) break;
      s.completedLoops = loop + 1;
      if (fire && !Fire(s, &Extras::onStepComplete, epoch)) return;
      if (!endless && s.completedLoops >= loops) {
        done = true;
        break;
      }
      // A restart loop begins from the start values again.
      if (s.loopType != LoopType::Yoyo && !RewindItems(s)) return;
      s.loopTime = -1;
      if (pos <= static_cast<double>(s.completedLoops) * d + kTimeTolerance) break;
    }
    s.elapsed = pos;
    if (!done) s.flags &= ~kComplete;
    if (!fire) {
      if (done) s.flags |= kComplete;
      return;
    }
    if (!Fire(s, &Extras::onUpdate, epoch)) return;
    if (done) Finish(s, epoch);
  }

  // Plays `dt` seconds: what is left of the delay first, then the tween from its start.
  void Advance(Entry& c, double dt) {
    if (c.flags & kWaiting) {
      c.delayElapsed += dt;
      if (c.delayElapsed < c.delay - kTimeTolerance) return;
      dt = c.delayElapsed - c.delay;
      c.delayElapsed = c.delay;
      c.flags &= ~kWaiting;
    }
    if (!(c.flags & kStarted)) {
      const std::uint32_t epoch = c.epoch;
      EnsureStarted(c, true);
      if (!Undisturbed(c, epoch)) return;
    }
    Seek(c, c.elapsed + dt, true);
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
      Entry* chunk = chunks[ci].get();  // chunks never move, even if more are added meanwhile
      const std::size_t m = std::min(kChunkSize, n - base);
      for (std::size_t j = 0; j < m; ++j) {
        Entry& c = chunk[j];
        const std::uint32_t flags = c.flags;
        // The common case first, on as few loads and branches as possible: a started tween
        // playing on its own.
        constexpr std::uint32_t kRunMask =
            kLive | kNested | kPaused | kComplete | kStarted | kWaiting | kSequence;
        if ((flags & kRunMask) == (kLive | kStarted)) [[likely]] {
          Tracked* target = nullptr;
          if (flags & kHasTarget) {
            target = c.target.get();
            if (!target) [[unlikely]] {
              KillEntry(c, false);
              continue;
            }
          }
          const double seconds = (flags & kRealTime) ? realSeconds : gameSeconds;
          const double dt = c.speed == 1 ? seconds : seconds * c.speed;  // the same, sooner
          const double loopTime = c.loopTime + dt;
          if (loopTime < c.duration - kTimeTolerance) [[likely]] {  // inside its current loop
            c.loopTime = loopTime;
            c.elapsed += dt;
            if (WriteTo(c, target, ProgressAt(c, c.completedLoops, loopTime)) && c.extras)
                [[unlikely]] {
              if (c.extras->onUpdate) Fire(c, &Extras::onUpdate, c.epoch);
            }
          } else {
            Advance(c, dt);
          }
          continue;
        }
        if ((flags & (kLive | kNested)) != kLive) continue;
        if (((flags & kHasTarget) && !c.target.get()) ||
            (c.kind == Kind::Sequence && !TargetsAlive(c))) {
          KillEntry(c, false);
          continue;
        }
        if (flags & (kPaused | kComplete)) continue;
        const double dt = ((flags & kRealTime) ? realSeconds : gameSeconds) * c.speed;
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
      Entry& c = EntryAt(r);
      if (c.flags & kLive) {
        if (r != w) EntryAt(w) = std::move(c);
        slots[EntryAt(w).slot].index = static_cast<std::uint32_t>(w);
        ++w;
      } else {
        slots[c.slot].used = false;
        freeSlots.push_back(c.slot);
      }
    }
    for (std::size_t k = w; k < count; ++k)
      EntryAt(k) = Entry{};
    count = w;
    dead = 0;
    firstDead = std::numeric_limits<std::size_t>::max();
  }

  // ---- Control --------------------------------------------------------------------------------

  void Complete(Entry& c) {
    if (!(c.flags & kLive) || (c.flags & (kComplete | kNested)) || Endless(c)) return;
    if (!TargetsAlive(c)) {
      DieQuietly(c);
      return;
    }
    const std::uint32_t epoch = ++c.epoch;
    c.delayElapsed = std::max(c.delayElapsed, c.delay);
    c.flags &= ~kWaiting;
    if (!(c.flags & kStarted) || !(c.flags & kStartFired)) {
      EnsureStarted(c, true);
      if (!Undisturbed(c, epoch)) return;
    }
    Seek(c, FullDuration(c), true);
  }

  void Kill(Entry& c, bool complete) {
    if (!(c.flags & kLive)) return;
    if (!TargetsAlive(c)) {
      DieQuietly(c);
      return;
    }
    if (complete && !(c.flags & kNested)) {
      Complete(c);
      if (!(c.flags & kLive)) return;
    }
    KillEntry(c, true);
  }

  void Restart(Entry& c, bool includeDelay) {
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
        SeekTween(c, 0, false);
        if (!(c.flags & kLive)) return;
      }
    }
    c.elapsed = 0;
    c.completedLoops = 0;
    c.loopTime = c.kind == Kind::Sequence ? -1 : 0;
    c.flags &= ~(kComplete | kPaused);
    if (includeDelay) c.delayElapsed = 0;
    SyncWaiting(c);
  }

  int KillTarget(const Tracked& target, bool complete) {
    const std::size_t n = count;
    int killed = 0;
    for (std::size_t i = 0; i < n; ++i) {
      Entry& c = EntryAt(i);
      if (!(c.flags & kLive) || !(c.flags & kHasTarget) || c.target.raw() != &target) continue;
      Entry& outer = Outermost(c);
      if (!(outer.flags & kLive)) continue;
      ++killed;
      Kill(outer, complete);
    }
    return killed;
  }

  // ---- Sequences ------------------------------------------------------------------------------

  bool CanAdd(Entry& s, Entry& t) {
    if (&s == &t) {
      log::Error("A sequence can't contain itself");
      return false;
    }
    if (t.flags & kNested) {
      log::Error("The tween is already part of a sequence");
      return false;
    }
    if ((t.flags & kStarted) || t.delayElapsed > 0 || t.elapsed > 0) {
      log::Error("A tween that has started can't be added to a sequence");
      return false;
    }
    for (Entry* p = &s; p->flags & kNested; p = &EntryOfSlot(p->parent))
      if (&EntryOfSlot(p->parent) == &t) {
        log::Error("A sequence can't contain its own parent");
        return false;
      }
    return true;
  }

  // Keeps a completed, kept sequence playing into what was added behind its end.
  static void ContinueIntoAdded(Entry& s, double oldDuration) {
    if (!(s.flags & kComplete) || s.duration <= oldDuration) return;
    const int loops = std::max(s.loops, 1);
    s.flags &= ~kComplete;
    s.completedLoops = loops - 1;
    s.loopTime = oldDuration;
    s.elapsed = static_cast<double>(loops - 1) * s.duration + oldDuration;
  }

  bool InsertItem(Entry& s, SequenceItem item) {
    Extras& extras = s.EnsureExtras();
    auto at = std::upper_bound(extras.items.begin(), extras.items.end(), item.at,
                               [](double v, const SequenceItem& i) { return v < i.at; });
    if ((s.flags & kRendering) && at != extras.items.end()) {
      log::Error("Only appending is possible while a sequence runs its items");
      return false;
    }
    extras.items.insert(at, std::move(item));
    return true;
  }

  void AddTween(Entry& s, double at, Entry& t) {
    if (!CanAdd(s, t)) return;
    if (at < 0) at = 0;
    if (t.loops < 0) t.loops = 1;  // endless loops inside a sequence play once
    SequenceItem item;
    item.at = at;
    item.slot = t.slot;
    item.generation = slots[t.slot].generation;
    if (!InsertItem(s, std::move(item))) return;
    t.flags |= kNested;
    t.flags &= ~kPaused;
    t.parent = s.slot;
    const double oldDuration = s.duration;
    s.EnsureExtras().lastStart = at;
    s.duration = std::max(s.duration, at + t.delay + FullDuration(t));
    ContinueIntoAdded(s, oldDuration);
  }

  void AddCallback(Entry& s, double at, std::function<void()> f) {
    SequenceItem item;
    item.at = std::max(0.0, at);
    item.callback = std::move(f);
    const double oldDuration = s.duration;
    const double when = item.at;
    if (!InsertItem(s, std::move(item))) return;
    s.EnsureExtras().lastStart = when;
    s.duration = std::max(s.duration, when);
    ContinueIntoAdded(s, oldDuration);
  }

  bool ShiftItems(Entry& s, double by) {
    if ((s.flags & kStarted) || (s.flags & kRendering)) {
      log::Error("Nothing can be prepended to a sequence that has started");
      return false;
    }
    for (SequenceItem& item : s.EnsureExtras().items)
      item.at += by;
    s.EnsureExtras().lastStart += by;
    s.duration += by;
    return true;
  }
};

// ---- Handles ----------------------------------------------------------------------------------

namespace detail {
struct TweenAccess {
  using Impl = TweenSystem::Impl;

  static Impl* System(std::uint32_t serial) {
    if (serial == 0 || !Engine::HasCurrent()) return nullptr;
    TweenSystem* s = Engine::Current().TryGet<TweenSystem>();
    return s && s->impl_->serial == serial ? s->impl_.get() : nullptr;
  }
  static Impl& Current() { return *Engine::Current().Get<TweenSystem>().impl_; }

  // The live entry a handle points at, and its system.
  struct Found {
    Impl* system = nullptr;
    Entry* entry = nullptr;
    explicit operator bool() const { return entry != nullptr; }
  };
  static Found Find(const Tween& t) {
    Impl* system = System(t.serial_);
    if (!system) return {};
    Entry* e = system->FindEntry(t.slot_, t.generation_);
    if (!e || !(e->flags & kLive)) return {};
    return {system, e};
  }
  template <class H>
  static H Make(Impl& system, const Entry& e) {
    H h;
    h.serial_ = system.serial;
    h.slot_ = e.slot;
    h.generation_ = system.slots[e.slot].generation;
    return h;
  }

  static double CheckedSeconds(double s, const char* what) {
    if (s >= 0) return s;
    log::Error(std::string("A tween ") + what + " must not be negative; 0 is used");
    return 0;
  }
};
}  // namespace detail

using detail::TweenAccess;
using Impl = TweenSystem::Impl;

bool Tween::IsActive() const {
  return static_cast<bool>(TweenAccess::Find(*this));
}
bool Tween::IsPlaying() const {
  auto found = TweenAccess::Find(*this);
  return found && !(found.entry->flags & (kPaused | kComplete));
}
bool Tween::IsComplete() const {
  auto found = TweenAccess::Find(*this);
  return found && (found.entry->flags & kComplete);
}
double Tween::Elapsed(bool includeLoops) const {
  auto found = TweenAccess::Find(*this);
  if (!found) return 0;
  const auto& c = *found.entry;
  if (includeLoops) return c.elapsed;
  if (c.flags & kComplete) return c.duration;
  return c.elapsed - static_cast<double>(c.completedLoops) * c.duration;
}
double Tween::Duration(bool includeLoops) const {
  auto found = TweenAccess::Find(*this);
  if (!found) return 0;
  if (!includeLoops) return found.entry->duration;
  return Impl::Endless(*found.entry) ? kInfinity : Impl::FullDuration(*found.entry);
}
double Tween::Delay() const {
  auto found = TweenAccess::Find(*this);
  return found ? found.entry->delay : 0;
}
int Tween::CompletedLoops() const {
  auto found = TweenAccess::Find(*this);
  return found ? found.entry->completedLoops : 0;
}

Tween& Tween::SetEase(Ease ease) {
  if (auto found = TweenAccess::Find(*this)) {
    found.entry->ease = ease;
    found.entry->easeParams = {};
    found.entry->flags &= ~kCurve;
  }
  return *this;
}
Tween& Tween::SetEase(Ease ease, float overshoot) {
  if (auto found = TweenAccess::Find(*this)) {
    SetEase(ease);
    found.entry->easeParams.overshoot = overshoot;
    found.entry->easeParams.amplitude = overshoot;
  }
  return *this;
}
Tween& Tween::SetEase(Ease ease, float amplitude, float period) {
  if (auto found = TweenAccess::Find(*this)) {
    SetEase(ease);
    found.entry->easeParams.amplitude = amplitude;
    found.entry->easeParams.period = period;
  }
  return *this;
}
Tween& Tween::SetEase(const Curve& curve) {
  if (auto found = TweenAccess::Find(*this)) {
    found.entry->EnsureExtras().curve = curve;
    found.entry->flags |= kCurve;
  }
  return *this;
}
Tween& Tween::SetDelay(double seconds) {
  if (auto found = TweenAccess::Find(*this)) {
    if (found.entry->flags & kNested) {
      log::Error("The delay of a tween inside a sequence can't change");
      return *this;
    }
    found.entry->delay = TweenAccess::CheckedSeconds(seconds, "delay");
    if (!(found.entry->flags & kStarted)) Impl::SyncWaiting(*found.entry);
  }
  return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
  if (auto found = TweenAccess::Find(*this)) {
    if (found.entry->flags & kNested) {
      log::Error("The loops of a tween inside a sequence can't change");
      return *this;
    }
    found.entry->loops = loops < 0 ? -1 : std::max(loops, 1);
    found.entry->loopType = type;
  }
  return *this;
}
Tween& Tween::SetRelative(bool relative) {
  if (auto found = TweenAccess::Find(*this)) {
    if (found.entry->flags & (kStarted | kStartSet)) return *this;
    if (relative)
      found.entry->flags |= kRelative;
    else
      found.entry->flags &= ~kRelative;
  }
  return *this;
}
Tween& Tween::From() {
  auto found = TweenAccess::Find(*this);
  if (!found) return *this;
  Entry& c = *found.entry;
  if (!OpsOf(c.kind).reversible || (c.flags & (kStarted | kStartSet))) {
    log::Error("This tween can't be turned around");
    return *this;
  }
  float current[4] = {};
  const std::uint32_t epoch = c.epoch;
  if (!found.system->ReadProperty(c, current) || !Impl::Undisturbed(c, epoch)) return *this;
  for (int i = 0; i < 4; ++i) {
    c.start[i] = (c.flags & kRelative) ? current[i] + c.end[i] : c.end[i];
    c.end[i] = current[i];
  }
  c.flags = (c.flags | kStartSet) & ~kRelative;
  found.system->WriteProperty(c, {0, 0, 0});
  return *this;
}
Tween& Tween::SetRealTime(bool realTime) {
  if (auto found = TweenAccess::Find(*this)) {
    if (realTime)
      found.entry->flags |= kRealTime;
    else
      found.entry->flags &= ~kRealTime;
  }
  return *this;
}
Tween& Tween::SetSpeed(double speed) {
  if (auto found = TweenAccess::Find(*this))
    found.entry->speed = static_cast<float>(std::max(0.0, speed));
  return *this;
}
Tween& Tween::SetAutoKill(bool autoKill) {
  if (auto found = TweenAccess::Find(*this)) {
    if (autoKill)
      found.entry->flags |= kAutoKill;
    else
      found.entry->flags &= ~kAutoKill;
  }
  return *this;
}

Tween& Tween::OnStart(std::function<void()> fn) {
  if (auto found = TweenAccess::Find(*this)) found.entry->EnsureExtras().onStart = std::move(fn);
  return *this;
}
Tween& Tween::OnUpdate(std::function<void()> fn) {
  if (auto found = TweenAccess::Find(*this)) found.entry->EnsureExtras().onUpdate = std::move(fn);
  return *this;
}
Tween& Tween::OnStepComplete(std::function<void()> fn) {
  if (auto found = TweenAccess::Find(*this))
    found.entry->EnsureExtras().onStepComplete = std::move(fn);
  return *this;
}
Tween& Tween::OnComplete(std::function<void()> fn) {
  if (auto found = TweenAccess::Find(*this)) found.entry->EnsureExtras().onComplete = std::move(fn);
  return *this;
}
Tween& Tween::OnKill(std::function<void()> fn) {
  if (auto found = TweenAccess::Find(*this)) found.entry->EnsureExtras().onKill = std::move(fn);
  return *this;
}

void Tween::Kill(bool complete) {
  if (auto found = TweenAccess::Find(*this)) found.system->Kill(*found.entry, complete);
}
void Tween::Complete() {
  if (auto found = TweenAccess::Find(*this)) found.system->Complete(*found.entry);
}
void Tween::Pause() {
  if (auto found = TweenAccess::Find(*this))
    if (!(found.entry->flags & kNested)) found.entry->flags |= kPaused;
}
void Tween::Play() {
  if (auto found = TweenAccess::Find(*this)) found.entry->flags &= ~kPaused;
}
void Tween::Restart(bool includeDelay) {
  if (auto found = TweenAccess::Find(*this)) found.system->Restart(*found.entry, includeDelay);
}

// ---- Sequences --------------------------------------------------------------------------------

namespace {
template <class F>
Sequence& WithSequence(Sequence& s, F&& f) {
  auto found = TweenAccess::Find(s);
  if (!found) return s;
  if (found.entry->kind != Kind::Sequence) {
    log::Error("The handle is not a sequence");
    return s;
  }
  f(*found.system, *found.entry);
  return s;
}
}  // namespace

Sequence& Sequence::Append(const Tween& t) {
  return WithSequence(*this, [&](Impl& system, Entry& s) {
    if (auto added = TweenAccess::Find(t)) system.AddTween(s, s.duration, *added.entry);
  });
}
Sequence& Sequence::Join(const Tween& t) {
  return WithSequence(*this, [&](Impl& system, Entry& s) {
    if (auto added = TweenAccess::Find(t))
      system.AddTween(s, s.EnsureExtras().lastStart, *added.entry);
  });
}
Sequence& Sequence::Insert(double at, const Tween& t) {
  return WithSequence(*this, [&](Impl& system, Entry& s) {
    if (auto added = TweenAccess::Find(t)) system.AddTween(s, at, *added.entry);
  });
}
Sequence& Sequence::Prepend(const Tween& t) {
  return WithSequence(*this, [&](Impl& system, Entry& s) {
    auto added = TweenAccess::Find(t);
    if (!added || !system.CanAdd(s, *added.entry)) return;
    if (added.entry->loops < 0) added.entry->loops = 1;
    if (!system.ShiftItems(s, added.entry->delay + Impl::FullDuration(*added.entry))) return;
    system.AddTween(s, 0, *added.entry);
  });
}
Sequence& Sequence::AppendInterval(double seconds) {
  return WithSequence(*this, [&](Impl&, Entry& s) {
    const double old = s.duration;
    s.EnsureExtras().lastStart = old;
    s.duration += TweenAccess::CheckedSeconds(seconds, "interval");
    Impl::ContinueIntoAdded(s, old);
  });
}
Sequence& Sequence::PrependInterval(double seconds) {
  return WithSequence(*this, [&](Impl& system, Entry& s) {
    system.ShiftItems(s, TweenAccess::CheckedSeconds(seconds, "interval"));
  });
}
Sequence& Sequence::AppendCallback(std::function<void()> f) {
  return WithSequence(
      *this, [&](Impl& system, Entry& s) { system.AddCallback(s, s.duration, std::move(f)); });
}
Sequence& Sequence::InsertCallback(double at, std::function<void()> f) {
  return WithSequence(*this,
                      [&](Impl& system, Entry& s) { system.AddCallback(s, at, std::move(f)); });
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

// ---- Starting ---------------------------------------------------------------------------------

namespace tween_internal {
NewTween CreateTween(Kind kind, Tracked* target, double duration) {
  Impl& system = TweenAccess::Current();
  Entry& e = system.NewEntry(kind);
  if (target) {
    e.target = Ref<Tracked>(target);
    e.flags |= kHasTarget;
  }
  e.duration = TweenAccess::CheckedSeconds(duration, "duration");
  return {e, TweenAccess::Make<Tween>(system, e)};
}
}  // namespace tween_internal

namespace tweens {

Sequence NewSequence() {
  Impl& system = TweenAccess::Current();
  return TweenAccess::Make<Sequence>(system, system.NewEntry(Kind::Sequence));
}

int Kill(const Tracked& target, bool complete) {
  if (!Engine::HasCurrent()) return 0;
  TweenSystem* s = Engine::Current().TryGet<TweenSystem>();
  return s ? s->Kill(target, complete) : 0;
}

}  // namespace tweens
}  // namespace engine
