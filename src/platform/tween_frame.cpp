// The frame of the tween system: the table of kinds, reading and writing properties, and playing
// (delays, loops, sequences' items), with the fast way for a started tween playing on its own.
#include "platform/tween.h"

#include <cmath>
#include <iterator>

#include "platform/tween_impl.h"

namespace engine {

namespace {

// Sequences drive their items and have no property of their own.
bool ReadNothing(Entry&, Tracked*, float*) {
  // True means success; a false would make ReadProperty end the sequence.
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
// Catches a missing or extra row, but not two rows swapped: OpsOf indexes by the enum's value, so
// the order has to be kept by hand.
static_assert(std::size(kKindOps) == kKindCount);

}  // namespace

namespace tween_internal {
const KindOps& OpsOf(Kind kind) {
  return kKindOps[static_cast<std::size_t>(kind)];
}
}  // namespace tween_internal

float TweenSystem::Impl::EasedProgress(const Entry& c, float t) const {
  // The curve's own time span is mapped onto t: with keys from 1 to 3, t = 0.5 evaluates it at 2.
  // The result isn't clamped and may leave 0..1.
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

// A target that has gone counts as a failed read. On false the entry has already been through
// DieQuietly, so callers just return.
bool TweenSystem::Impl::ReadProperty(Entry& c, float* out) {
  Tracked* target = (c.flags & kHasTarget) ? c.target.get() : nullptr;
  if (((c.flags & kHasTarget) && !target) || !OpsOf(c.kind).read(c, target, out)) {
    DieQuietly(c);
    return false;
  }
  return true;
}

bool TweenSystem::Impl::WriteProperty(Entry& c, const Progress& p) {
  Tracked* target = (c.flags & kHasTarget) ? c.target.get() : nullptr;
  if ((c.flags & kHasTarget) && !target) {
    DieQuietly(c);
    return false;
  }
  return WriteTo(c, target, p);
}

// Takes the target already resolved, so Update's fast path doesn't look it up twice. Single floats
// skip the table and get the same factor that WriteCustom computes, loopOffset + eased.
bool TweenSystem::Impl::WriteTo(Entry& c, Tracked* target, const Progress& p) {
  const bool ok = (c.flags & kSingleFloat) ? WriteCustomFloat(c, p.loopOffset + p.eased)
                                           : WriteKind(c, target, p);
  if (!ok) [[unlikely]] {
    DieQuietly(c);
    return false;
  }
  return true;
}

bool TweenSystem::Impl::WriteKind(Entry& c, Tracked* target, Progress p) {
  return OpsOf(c.kind).write(c, target, p);
}

// Start values are captured on first play, not at creation, so a tween begins from whatever the
// property holds by then. With fire false, kStartFired stays clear and a later call with fire true
// still delivers onStart.
void TweenSystem::Impl::EnsureStarted(Entry& c, bool fire) {
  const std::uint32_t epoch = c.epoch;
  if (!(c.flags & kStarted)) {
    c.flags |= kStarted;
    if (c.kind != Kind::Sequence) {
      const KindOps& ops = OpsOf(c.kind);
      // A start given through from skips both the read and the relative offset. Otherwise a
      // relative end of 3 on a start of 5 becomes 8, once only, because kStarted is already set.
      if (!(c.flags & kStartSet)) {
        if (!ReadProperty(c, c.start)) return;
        if ((c.flags & kRelative) && ops.relativeEnd)
          for (int i = 0; i < 4; ++i)
            c.end[i] += c.start[i];
      }
      // Runs after the start values are known, and also when they were given in advance.
      if (ops.prepare) ops.prepare(c);
    }
  }
  if (fire && !(c.flags & kStartFired) && Undisturbed(c, epoch)) {
    c.flags |= kStartFired;
    Fire(c, &Extras::onStart, epoch);
  }
}

Progress TweenSystem::Impl::ProgressAt(const Entry& c, long long loopIndex, double loopTime) const {
  // A zero duration counts as fully played, which also avoids dividing by zero.
  float t = c.duration > 0 ? static_cast<float>(loopTime / c.duration) : 1.0f;
  float loopOffset = 0;
  if (c.loopType != LoopType::Restart) {
    // Odd Yoyo loops mirror t before easing, so the ease itself plays backwards: loop 1 at t =
    // 0.25 is drawn like loop 0 at 0.75.
    if (c.loopType == LoopType::Yoyo && (loopIndex & 1)) t = 1 - t;
    if (c.loopType == LoopType::Incremental) loopOffset = static_cast<float>(loopIndex);
  }
  return {t, EasedProgress(c, t), loopOffset};
}

bool TweenSystem::Impl::Render(Entry& c, long long loopIndex, double loopTime) {
  return WriteProperty(c, ProgressAt(c, loopIndex, loopTime));
}

// kComplete is set before onComplete so the callback sees a finished tween. Nested tweens are not
// auto-killed here, since their sequence may still rewind or loop them.
void TweenSystem::Impl::Finish(Entry& c, std::uint32_t epoch) {
  c.flags |= kComplete;
  if (!Fire(c, &Extras::onComplete, epoch)) return;
  if ((c.flags & kAutoKill) && !(c.flags & kNested)) KillEntry(c, true);
}

void TweenSystem::Impl::Seek(Entry& c, double pos, bool fire) {
  if (c.kind == Kind::Sequence)
    SeekSequence(c, pos, fire);
  else
    SeekTween(c, pos, fire);
}

void TweenSystem::Impl::SeekTween(Entry& c, double pos, bool fire) {
  const double d = c.duration;
  const bool endless = Endless(c);
  const int loops = std::max(c.loops, 1);
  const double full = endless ? kInfinity : d * loops;
  // Written as a negated test so that NaN also becomes 0.
  if (!(pos > 0)) pos = 0;
  const bool done = !endless && pos >= full - kTimeTolerance;
  if (done) pos = full;
  long long loopIndex;
  double loopTime;
  // The end is drawn as the last loop at full time, not as the start of one more: with d = 2 and 3
  // loops, pos 6 gives loop 2 at time 2. A finite tween of zero duration always lands here, so the
  // division below isn't reached for it.
  if (done) {
    loopIndex = loops - 1;
    loopTime = d;
  } else {
    double q = pos / d;
    const double nearest = std::round(q);
    // Rounding may leave pos a hair short of a loop boundary; snapping to the whole number keeps
    // that loop from being counted one frame late.
    if (std::fabs(q - nearest) * d < kTimeTolerance) q = nearest;
    loopIndex = static_cast<long long>(std::floor(q));
    loopTime = std::max(0.0, (q - static_cast<double>(loopIndex)) * d);
  }
  const int oldCompleted = c.completedLoops;
  // The cap keeps the loop count of an endless tween within int.
  const int newCompleted = done ? loops : static_cast<int>(std::min<long long>(loopIndex, 1 << 30));
  const bool forward = pos >= c.elapsed;
  c.elapsed = pos;
  c.loopTime = loopTime;
  c.completedLoops = newCompleted;
  if (!done) c.flags &= ~kComplete;
  if (!Render(c, loopIndex, loopTime)) return;
  // A silent seek only marks completion: no callbacks and no auto-kill.
  if (!fire) {
    if (done) c.flags |= kComplete;
    return;
  }
  const std::uint32_t epoch = c.epoch;
  if (!Fire(c, &Extras::onUpdate, epoch)) return;
  if (forward && c.extras && c.extras->onStepComplete) {
    // One call for each loop crossed, with the count as it stood then: a jump from 0 to 3
    // completed loops fires three times, showing 1, 2 and 3. Backward seeks fire none.
    for (int k = oldCompleted; k < newCompleted; ++k) {
      c.completedLoops = k + 1;
      if (!Fire(c, &Extras::onStepComplete, epoch)) return;
    }
    c.completedLoops = newCompleted;
  }
  if (done) Finish(c, epoch);
}

// Plays the items for the step from a to b in one loop's time. Callbacks fire in the half-open
// window (a, b], so steps that meet neither repeat nor miss one; a = -1 takes in a callback at
// time 0. False means the sequence was disturbed or ended and the caller must stop.
bool TweenSystem::Impl::PlayItems(Entry& s, double a, double b, bool fire) {
  if (!s.extras) return true;
  Extras* extras = s.extras.get();
  const std::uint32_t epoch = s.epoch;
  s.flags |= kRendering;
  bool ok = true;
  for (std::size_t i = 0; i < extras->items.size() && ok; ++i) {
    SequenceItem& item = extras->items[i];
    if (item.slot == kNoSlot) {
      if (!fire || !item.callback || !(a < item.at && item.at <= b)) continue;
      // The callback may append items and move the vector's storage, so it runs from a local and
      // the item is looked up again by index. It is put back afterwards for later loops, unless a
      // new one was set meanwhile.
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
    // An item at 1 with delay 0.5 and full duration 2 spans 1.5 to 3.5: b = 2 seeks it to 0.5, and
    // b = 5 to its end at 2.
    const double childStart = item.at + child->delay;
    const double childEnd = childStart + FullDuration(*child);
    if (b < childStart) continue;
    // Both tests are needed: a completed child is sought again when the step begins before its
    // end, as in backward Yoyo loops, which replay from -1.
    if ((child->flags & kComplete) && a >= childEnd) continue;
    if (!TargetsAlive(*child)) {
      DieQuietly(s);
      ok = false;
      break;
    }
    if (!(child->flags & kStarted) || (fire && !(child->flags & kStartFired))) {
      EnsureStarted(*child, fire);
      if (!(ok = Undisturbed(s, epoch))) break;
      // The child may have died while starting; the sequence goes on without it.
      if (!(child->flags & kLive)) continue;
    }
    Seek(*child, std::min(b, childEnd) - childStart, fire);
    ok = Undisturbed(s, epoch);
  }
  if (s.flags & kLive) s.flags &= ~kRendering;
  return ok;
}

bool TweenSystem::Impl::RewindItems(Entry& s) {
  if (!s.extras) return true;
  const std::uint32_t epoch = s.epoch;
  // Last to first, so where several items drive one property, the earliest one's start value is
  // written last and stays.
  for (std::size_t i = s.extras->items.size(); i-- > 0;) {
    const SequenceItem& item = s.extras->items[i];
    if (item.slot == kNoSlot) continue;
    Entry* child = FindEntry(item.slot, item.generation);
    // A child that never started has written nothing and has no start value to restore.
    if (!child || !(child->flags & kStarted)) continue;
    if (!TargetsAlive(*child)) {
      DieQuietly(s);
      return false;
    }
    Seek(*child, 0, false);
    // Even without callbacks, a custom setter runs outside code that may disturb the sequence.
    if (!Undisturbed(s, epoch)) return false;
  }
  return true;
}

bool TweenSystem::Impl::RewindSequence(Entry& s) {
  if (!RewindItems(s)) return false;
  s.elapsed = 0;
  s.completedLoops = 0;
  // Just before time 0, so the next step's window includes callbacks placed at 0.
  s.loopTime = -1;
  s.flags &= ~kComplete;
  return true;
}

void TweenSystem::Impl::SeekSequence(Entry& s, double pos, bool fire) {
  const double d = s.duration;
  const bool endless = Endless(s);
  // A sequence of no length plays as a single loop, whatever its loop count.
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
  // Each pass plays one loop up to its end or to pos, so a long step still runs every loop's
  // items. With d = 4, going from 0 to 5 plays loop 0 to 4, then loop 1 to 1.
  while (true) {
    const int loop = s.completedLoops;
    const double loopStart = static_cast<double>(loop) * d;
    double target = std::clamp(pos - loopStart, 0.0, d);
    if (target > d - kTimeTolerance) target = d;
    const bool backward = s.loopType == LoopType::Yoyo && (loop & 1);
    if (backward) {
      // An odd Yoyo loop is rebuilt each time from the start up to the mirrored time, silently: d
      // = 4 and target 1 plays the items to 3.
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
    // Stops exactly on a boundary instead of entering the next loop with a step of zero length.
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

void TweenSystem::Impl::Advance(Entry& c, double dt) {
  if (c.flags & kWaiting) {
    c.delayElapsed += dt;
    if (c.delayElapsed < c.delay - kTimeTolerance) return;
    // Time beyond the delay isn't lost: delay 1 with 0.9 elapsed and a step of 0.25 starts the
    // tween 0.15 in.
    dt = c.delayElapsed - c.delay;
    c.delayElapsed = c.delay;
    c.flags &= ~kWaiting;
  }
  if (!(c.flags & kStarted)) {
    const std::uint32_t epoch = c.epoch;
    EnsureStarted(c, true);
    // onStart or a getter may have killed or changed the tween, so this step is dropped.
    if (!Undisturbed(c, epoch)) return;
  }
  Seek(c, c.elapsed + dt, true);
}

void TweenSystem::Impl::Update(double gameSeconds, double realSeconds) {
  // A nested update would advance tweens twice and compact the entries while the outer loop is
  // still walking them.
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
      // One masked compare requires live and started, and rules out nested, paused, complete,
      // waiting and sequence together.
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
        // Inside a loop nothing but onUpdate can be due, and completedLoops is also the loop
        // index. Reaching the loop's end goes through Advance, which handles loops and completion.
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
      // Nested entries are driven by their sequence through PlayItems; advancing them here would
      // play them twice.
      if ((flags & (kLive | kNested)) != kLive) continue;
      // Checked before the paused and complete test, so a tween whose target has gone is removed
      // even while it isn't playing.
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
  // Left until the walk is over, so entries killed on the way keep their places and references to
  // them hold.
  Compact();
  updating = false;
}

// Closes the gaps left by dead entries, keeping the order of the live ones. With A, a dead entry
// and C, C moves to index 1 and its slot is pointed there, so lookups through the slot still find
// it. Slots of the dead go back to the free list.
void TweenSystem::Impl::Compact() {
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
  // Resetting the tail releases what dead entries still hold, such as accessors and callbacks.
  for (std::size_t k = w; k < count; ++k)
    EntryAt(k) = Entry{};
  count = w;
  dead = 0;
  firstDead = std::numeric_limits<std::size_t>::max();
}

}  // namespace engine
