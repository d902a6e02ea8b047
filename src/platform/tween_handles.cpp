// The Tween handle: what it tells of its tween, its settings and callbacks, and its control.
#include "platform/tween.h"

#include <exception>

#include "platform/log.h"
#include "platform/tween_impl.h"

namespace engine {

using detail::TweenAccess;
using Impl = TweenSystem::Impl;

// Find yields an entry only while the system, the slot's generation and kLive all still match, so
// a killed tween reads as inactive even before compaction drops its entry.
bool Tween::IsActive() const {
  return static_cast<bool>(TweenAccess::Find(*this));
}
bool Tween::IsPlaying() const {
  auto found = TweenAccess::Find(*this);
  // Waiting isn't tested, so a tween still in its start delay counts as playing.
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
  // With a duration of 2, 5 seconds played and two loops completed, this gives 5 - 4 = 1.
  return c.elapsed - static_cast<double>(c.completedLoops) * c.duration;
}
double Tween::Duration(bool includeLoops) const {
  auto found = TweenAccess::Find(*this);
  if (!found) return 0;
  if (!includeLoops) return found.entry->duration;
  // Endless also needs a duration above 0, so an endless tween of zero length reports 0, not
  // infinity.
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
    // Parameters of an earlier ease must not carry over into this one.
    found.entry->easeParams = {};
    found.entry->flags &= ~kCurve;
  }
  return *this;
}
Tween& Tween::SetEase(Ease ease, float overshoot) {
  if (auto found = TweenAccess::Find(*this)) {
    // This resets easeParams, so it has to run before the new values are stored.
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
    // The named ease stays stored; kCurve marks the curve as the one in use until a SetEase with
    // an Ease clears it.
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
    // Once started, a tween must not go back to waiting. Before that, with 0.5 seconds of delay
    // already spent, a new delay of 0.3 ends the wait and one of 2 prolongs it.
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
    // Any negative count means endless and is stored as -1; 0 becomes 1.
    found.entry->loops = loops < 0 ? -1 : std::max(loops, 1);
    found.entry->loopType = type;
  }
  return *this;
}
Tween& Tween::SetRelative(bool relative) {
  if (auto found = TweenAccess::Find(*this)) {
    // Too late once the start values are read or given: the call is silently ignored.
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
  // From sets kStartSet itself, so a second call ends here too.
  if (!OpsOf(c.kind).reversible || (c.flags & (kStarted | kStartSet))) {
    log::Error("This tween can't be turned around");
    return *this;
  }
  float current[4] = {};
  // Reading may run a custom getter, which could kill, complete or restart this tween; the epoch
  // taken beforehand reveals that, and the ends are then left alone.
  const std::uint32_t epoch = c.epoch;
  if (!found.system->ReadProperty(c, current) || !Impl::Undisturbed(c, epoch)) return *this;
  for (int i = 0; i < 4; ++i) {
    // With a current value of 10 and an end of 5, a relative tween runs from 15 to 10, any other
    // from 5 to 10. The start must be taken before the end is overwritten.
    c.start[i] = (c.flags & kRelative) ? current[i] + c.end[i] : c.end[i];
    c.end[i] = current[i];
  }
  // The offset is already in the start value, so kRelative must go or it could be applied again.
  c.flags = (c.flags | kStartSet) & ~kRelative;
  // Zero progress puts the property at its new start at once, without waiting for the next update.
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
  // Negative speeds, and NaN, become 0.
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
  // Each event holds one function: setting it again replaces the earlier one.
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
  // A tween inside a sequence ignores Pause, without a log entry.
  if (auto found = TweenAccess::Find(*this))
    if (!(found.entry->flags & kNested)) found.entry->flags |= kPaused;
}
void Tween::Play() {
  // This leaves kComplete set, so a complete tween still doesn't read as playing.
  if (auto found = TweenAccess::Find(*this)) found.entry->flags &= ~kPaused;
}
void Tween::Restart(bool includeDelay) {
  if (auto found = TweenAccess::Find(*this)) found.system->Restart(*found.entry, includeDelay);
}

}  // namespace engine
