// The core of the tween system: storage, control, the module and the starting of tweens. The
// frame is in tween_frame.cpp; what each kind of tween reads and writes is in the other
// tween_*.cpp files.
#include "platform/tween.h"

#include <exception>

#include "platform/log.h"
#include "platform/tween_impl.h"

namespace engine {

using detail::TweenAccess;
using Impl = TweenSystem::Impl;

// Entries sit densely in fixed chunks, so growth adds a chunk and leaves references to existing
// entries valid. Handles name a slot instead, which maps to the entry's current index.
Entry& TweenSystem::Impl::NewEntry(Kind kind) {
  if (count == chunks.size() * kChunkSize) chunks.push_back(std::make_unique<Entry[]>(kChunkSize));
  std::uint32_t slot;
  if (!freeSlots.empty()) {
    slot = freeSlots.back();
    freeSlots.pop_back();
  } else {
    slot = static_cast<std::uint32_t>(slots.size());
    slots.emplace_back();
  }
  // The slot's generation is left as it is: KillEntry raised it, so handles to the slot's previous
  // tween no longer match.
  slots[slot].used = true;
  slots[slot].index = static_cast<std::uint32_t>(count);
  Entry& c = EntryAt(count++);
  c.flags = kLive | kAutoKill | (kind == Kind::Sequence ? kSequence : 0u);
  c.slot = slot;
  c.kind = kind;
  ++live;
  return c;
}

// Climbs from a nested tween through its parents to the sequence that drives it; an entry that is
// not nested is its own outermost.
Entry& TweenSystem::Impl::Outermost(Entry& c) {
  Entry* outer = &c;
  while ((outer->flags & kNested) && outer->parent != kNoSlot)
    outer = &EntryOfSlot(outer->parent);
  return *outer;
}

void TweenSystem::Impl::RunCallback(std::function<void()>& fn) {
  ++callbackDepth;
  // An exception stops here, so the depth count is always brought back down and one bad callback
  // does not end the update.
  try {
    fn();
  } catch (const std::exception& e) {
    log::Error(std::string("Exception in a tween callback: ") + e.what());
  } catch (...) {
    log::Error("Unknown exception in a tween callback");
  }
  --callbackDepth;
}

// Returns false when the callback disturbed the entry, since it may kill, complete or restart its
// own tween; the caller must then stop working on it.
bool TweenSystem::Impl::Fire(Entry& c, std::function<void()> Extras::*which, std::uint32_t epoch) {
  if (c.extras) {
    std::function<void()>& slot = (*c.extras).*which;
    if (slot) {
      Extras* extras =
          c.extras.get();  // extras are freed only by compaction, never during callbacks
      // The function is moved out while it runs, so a callback that sets a new handler does not
      // destroy itself in mid-call. It goes back only if the slot is still empty.
      std::function<void()> fn = std::move(slot);
      slot = nullptr;
      RunCallback(fn);
      std::function<void()>& again = (*extras).*which;
      if (!again) again = std::move(fn);
    }
  }
  return Undisturbed(c, epoch);
}

void TweenSystem::Impl::KillEntry(Entry& c, bool fireKill) {
  if (!(c.flags & kLive)) return;
  // The entry is marked dead before any callback, so a kill from inside onKill returns at once. It
  // keeps its place in storage until compaction.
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
      // Children die without their own kill callbacks. A sequence holding two live tweens lowers
      // the live count by three.
      if (Entry* child = FindEntry(item.slot, item.generation)) KillEntry(*child, false);
    }
  }
  if (fireKill) Fire(c, &Extras::onKill, c.epoch);
}

// One destroyed target anywhere below a sequence condemns all of it. Children killed earlier are
// no longer found by their generation and do not count.
bool TweenSystem::Impl::TargetsAlive(Entry& c) {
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

void TweenSystem::Impl::Complete(Entry& c) {
  if (!(c.flags & kLive) || (c.flags & (kComplete | kNested)) || Endless(c)) return;
  if (!TargetsAlive(c)) {
    DieQuietly(c);
    return;
  }
  // Raising the epoch tells any operation already under way on this entry, further up the call
  // stack, that its state has changed.
  const std::uint32_t epoch = ++c.epoch;
  // The rest of the delay is skipped: with a delay of 2 and 0.5 elapsed, this becomes 2.
  c.delayElapsed = std::max(c.delayElapsed, c.delay);
  c.flags &= ~kWaiting;
  if (!(c.flags & kStarted) || !(c.flags & kStartFired)) {
    EnsureStarted(c, true);
    if (!Undisturbed(c, epoch)) return;
  }
  Seek(c, FullDuration(c), true);
}

void TweenSystem::Impl::Kill(Entry& c, bool complete) {
  if (!(c.flags & kLive)) return;
  if (!TargetsAlive(c)) {
    DieQuietly(c);
    return;
  }
  if (complete && !(c.flags & kNested)) {
    Complete(c);
    // Completing may already have killed an auto-killed tween, and its kill callback must not fire
    // twice. An endless tween ignores Complete and is simply killed below.
    if (!(c.flags & kLive)) return;
  }
  KillEntry(c, true);
}

void TweenSystem::Impl::Restart(Entry& c, bool includeDelay) {
  if (!(c.flags & kLive) || (c.flags & kNested)) return;
  if (!TargetsAlive(c)) {
    DieQuietly(c);
    return;
  }
  ++c.epoch;
  // A tween that has not started has changed nothing on its target, so there is nothing to rewind.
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
  // Otherwise the delay already waited still counts, and a finished delay is not waited again.
  if (includeDelay) c.delayElapsed = 0;
  SyncWaiting(c);
}

int TweenSystem::Impl::KillTarget(const Tracked& target, bool complete) {
  // The count is taken up front: tweens that callbacks start are added behind it and stay
  // untouched.
  const std::size_t n = count;
  int killed = 0;
  for (std::size_t i = 0; i < n; ++i) {
    Entry& c = EntryAt(i);
    if (!(c.flags & kLive) || !(c.flags & kHasTarget) || c.target.raw() != &target) continue;
    // A nested match takes its whole sequence down, counted once: two matching tweens in one
    // sequence plus a free one return 2.
    Entry& outer = Outermost(c);
    if (!(outer.flags & kLive)) continue;
    ++killed;
    Kill(outer, complete);
  }
  return killed;
}

// ---- The module -------------------------------------------------------------------------------

TweenSystem::TweenSystem() : impl_(std::make_unique<Impl>()) {
  static std::uint32_t nextSerial = 1;
  impl_->serial = nextSerial++;
  // Serial 0 is skipped on wrap-around because default handles carry it and must match no system.
  if (nextSerial == 0) nextSerial = 1;
}

// Defined here because destroying the unique_ptr needs the complete Impl, which the header only
// declares.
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
  // Without a target the tween is not found by Kill(target) and does not end with any object.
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

// Returns 0 when there is no current engine or it has no tween system.
int Kill(const Tracked& target, bool complete) {
  if (!Engine::HasCurrent()) return 0;
  TweenSystem* s = Engine::Current().TryGet<TweenSystem>();
  return s ? s->Kill(target, complete) : 0;
}

}  // namespace tweens
}  // namespace engine
