// Sequences: the items a sequence plays (tweens, intervals and callbacks) and how they are added.
#include "platform/tween.h"

#include <exception>

#include "platform/log.h"
#include "platform/tween_impl.h"

namespace engine {

using detail::TweenAccess;
using Impl = TweenSystem::Impl;

// Changes nothing, so callers can ask before they touch either entry; Prepend needs that, as it
// shifts the items before it adds the tween.
bool TweenSystem::Impl::CanAdd(Entry& s, Entry& t) {
  if (&s == &t) {
    log::Error("A sequence can't contain itself");
    return false;
  }
  if (t.flags & kNested) {
    log::Error("The tween is already part of a sequence");
    return false;
  }
  // A delay that has begun to run counts as started too.
  if ((t.flags & kStarted) || t.delayElapsed > 0 || t.elapsed > 0) {
    log::Error("A tween that has started can't be added to a sequence");
    return false;
  }
  // Climbs from the sequence through its parents. Adding one of them would close a ring in which
  // each contains the other.
  for (Entry* p = &s; p->flags & kNested; p = &EntryOfSlot(p->parent))
    if (&EntryOfSlot(p->parent) == &t) {
      log::Error("A sequence can't contain its own parent");
      return false;
    }
  return true;
}

// Wakes a completed sequence that has grown, placing it at the old end of its last loop so that
// only the added part is left to play. With 2 loops and a duration going from 3 to 5: one
// completed loop, loopTime 3, elapsed 1 * 5 + 3 = 8. The caller must have set the new duration
// already; if it did not grow, the sequence stays complete.
void TweenSystem::Impl::ContinueIntoAdded(Entry& s, double oldDuration) {
  if (!(s.flags & kComplete) || s.duration <= oldDuration) return;
  const int loops = std::max(s.loops, 1);
  s.flags &= ~kComplete;
  s.completedLoops = loops - 1;
  s.loopTime = oldDuration;
  s.elapsed = static_cast<double>(loops - 1) * s.duration + oldDuration;
}

bool TweenSystem::Impl::InsertItem(Entry& s, SequenceItem item) {
  Extras& extras = s.EnsureExtras();
  // The upper bound goes past items with an equal time, so items at the same time keep the order
  // they were added in.
  auto at = std::upper_bound(extras.items.begin(), extras.items.end(), item.at,
                             [](double v, const SequenceItem& i) { return v < i.at; });
  // Inserting before the end would move the later items while they are being run. An item at the
  // same time as the last one still counts as appended.
  if ((s.flags & kRendering) && at != extras.items.end()) {
    log::Error("Only appending is possible while a sequence runs its items");
    return false;
  }
  extras.items.insert(at, std::move(item));
  return true;
}

void TweenSystem::Impl::AddTween(Entry& s, double at, Entry& t) {
  if (!CanAdd(s, t)) return;
  if (at < 0) at = 0;
  if (t.loops < 0) t.loops = 1;  // endless loops inside a sequence play once
  SequenceItem item;
  item.at = at;
  item.slot = t.slot;
  item.generation = slots[t.slot].generation;
  // A refused item returns before the tween is marked as nested or given a parent, so it stays on
  // its own.
  if (!InsertItem(s, std::move(item))) return;
  t.flags |= kNested;
  t.flags &= ~kPaused;
  t.parent = s.slot;
  const double oldDuration = s.duration;
  s.EnsureExtras().lastStart = at;
  // Grows only when the tween ends past the present end: in a sequence of 2 seconds, a tween at 1
  // with a delay of 0.5 and a length of 3 makes it 4.5.
  s.duration = std::max(s.duration, at + t.delay + FullDuration(t));
  ContinueIntoAdded(s, oldDuration);
}

// A callback takes no time, so it lengthens the sequence only when placed past its end. It also
// becomes the last start: a Join after it begins at the callback's time.
void TweenSystem::Impl::AddCallback(Entry& s, double at, std::function<void()> f) {
  SequenceItem item;
  item.at = std::max(0.0, at);
  item.callback = std::move(f);
  const double oldDuration = s.duration;
  // Read before the item is moved into the list.
  const double when = item.at;
  if (!InsertItem(s, std::move(item))) return;
  s.EnsureExtras().lastStart = when;
  s.duration = std::max(s.duration, when);
  ContinueIntoAdded(s, oldDuration);
}

bool TweenSystem::Impl::ShiftItems(Entry& s, double by) {
  if ((s.flags & kStarted) || (s.flags & kRendering)) {
    log::Error("Nothing can be prepended to a sequence that has started");
    return false;
  }
  // Every start moves by the same amount, lastStart included, so a later Join still lines up with
  // the item it would have joined before.
  for (SequenceItem& item : s.EnsureExtras().items)
    item.at += by;
  s.EnsureExtras().lastStart += by;
  s.duration += by;
  return true;
}

// ---- Sequences --------------------------------------------------------------------------------

namespace {
// Looks up the handle and runs `f` on its entry. A handle that finds nothing is passed over
// silently, one of another kind is logged; either way the sequence is returned, so a chain of
// calls goes on.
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
    // Starts together with whatever was added last, which may be a callback or an interval as well
    // as a tween.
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
    // The order matters: refuse first, make endless loops finite so that the length can be
    // measured, open the gap, then fill it. A delay of 0.5 and a length of 2 shift the rest by
    // 2.5, and AddTween at 0 then finds the duration already long enough.
    if (!added || !system.CanAdd(s, *added.entry)) return;
    if (added.entry->loops < 0) added.entry->loops = 1;
    if (!system.ShiftItems(s, added.entry->delay + Impl::FullDuration(*added.entry))) return;
    system.AddTween(s, 0, *added.entry);
  });
}
Sequence& Sequence::AppendInterval(double seconds) {
  return WithSequence(*this, [&](Impl&, Entry& s) {
    const double old = s.duration;
    // An interval has no item, only added duration. Its beginning becomes the last start, so a
    // Join after it plays during the interval.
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

}  // namespace engine
