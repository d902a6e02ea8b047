// What the files of the tween core share: the storage of every tween and sequence (TweenSystem's
// Impl) and the access of handles to it.
//
//   tween.cpp            storage, control (complete, kill, restart), the module, starting
//   tween_frame.cpp      the table of kinds, properties, playing: the frame and its fast way
//   tween_handles.cpp    the Tween handle: queries, settings, callbacks, control
//   tween_sequences.cpp  sequences: adding tweens, intervals and callbacks
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/tween.h"
#include "platform/tween_internal.h"

namespace engine {

namespace tween_internal {
inline constexpr double kInfinity = std::numeric_limits<double>::infinity();
// What each kind of tween reads and writes.
const KindOps& OpsOf(Kind kind);
}  // namespace tween_internal

using namespace tween_internal;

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

  Entry& NewEntry(Kind kind);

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
  Entry& Outermost(Entry& c);

  // Runs a callback; an exception it throws is logged and goes no further.
  void RunCallback(std::function<void()>& fn);

  // Runs one callback of `c`; true when the tween is still live and was not driven from
  // elsewhere meanwhile. The callback is moved out while it runs, so that it may replace itself.
  bool Fire(Entry& c, std::function<void()> Extras::*which, std::uint32_t epoch);

  void KillEntry(Entry& c, bool fireKill);

  // A tween whose target went away dies with its whole sequence, without callbacks.
  void DieQuietly(Entry& c) { KillEntry(Outermost(c), false); }

  bool TargetsAlive(Entry& c);

  // All loops (one loop for endless ones).
  static double FullDuration(const Entry& c) { return c.duration * std::max(c.loops, 1); }
  static bool Endless(const Entry& c) { return c.loops < 0 && c.duration > 0; }

  // ---- Properties -----------------------------------------------------------------------------

  float EasedProgress(const Entry& c, float t) const;

  // Reads the current value of the property; false when the tween died doing so (its target
  // went away or its getter failed).
  bool ReadProperty(Entry& c, float* out);

  // Writes the property; false when the tween died doing so.
  bool WriteProperty(Entry& c, const Progress& p);

  // WriteProperty for a target already checked alive (null for a tween without one).
  bool WriteTo(Entry& c, Tracked* target, const Progress& p);

  // Out of line, with the progress by value, so that the single-float way keeps it in registers.
  [[gnu::noinline]] static bool WriteKind(Entry& c, Tracked* target, Progress p);

  // ---- Playing --------------------------------------------------------------------------------

  // Reads the start values (once per tween) and fires the start callback (once ever).
  void EnsureStarted(Entry& c, bool fire);

  // Where loop `loopIndex` is `loopTime` seconds in.
  Progress ProgressAt(const Entry& c, long long loopIndex, double loopTime) const;

  // Writes the property `loopTime` seconds into loop `loopIndex`; false when the tween died.
  bool Render(Entry& c, long long loopIndex, double loopTime);

  void Finish(Entry& c, std::uint32_t epoch);

  // Moves to `pos` seconds played (delay excluded, loops included), with the callbacks when
  // `fire`.
  void Seek(Entry& c, double pos, bool fire);

  void SeekTween(Entry& c, double pos, bool fire);

  // Renders the items of a sequence whose time moves forward from a to b within one loop.
  // False when the sequence died or was driven from a callback.
  bool PlayItems(Entry& s, double a, double b, bool fire);

  // Puts every started item back to its start values, latest first.
  bool RewindItems(Entry& s);

  bool RewindSequence(Entry& s);

  void SeekSequence(Entry& s, double pos, bool fire);

  // Plays `dt` seconds: what is left of the delay first, then the tween from its start.
  void Advance(Entry& c, double dt);

  void Update(double gameSeconds, double realSeconds);

  void Compact();

  // ---- Control --------------------------------------------------------------------------------

  void Complete(Entry& c);

  void Kill(Entry& c, bool complete);

  void Restart(Entry& c, bool includeDelay);

  int KillTarget(const Tracked& target, bool complete);

  // ---- Sequences ------------------------------------------------------------------------------

  bool CanAdd(Entry& s, Entry& t);

  // Keeps a completed, kept sequence playing into what was added behind its end.
  static void ContinueIntoAdded(Entry& s, double oldDuration);

  bool InsertItem(Entry& s, SequenceItem item);

  void AddTween(Entry& s, double at, Entry& t);

  void AddCallback(Entry& s, double at, std::function<void()> f);

  bool ShiftItems(Entry& s, double by);
};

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

}  // namespace engine
