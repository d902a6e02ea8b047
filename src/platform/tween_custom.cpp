// Tweens of any value by getter and setter: numbers, vectors, colours (the UI fades and colour
// tweens among them) and rotations.
#include <string>
#include <utility>

#include "platform/log.h"
#include "platform/tween_internal.h"

namespace engine {

using namespace tween_internal;

namespace {

// Always returns false, so a catch block can log and fail in one statement; ReadProperty and
// WriteTo end the tween on that false.
bool AccessorFailed(const char* what) {
  log::Error(std::string("Exception in a tween ") + what + "; the tween is killed");
  return false;
}

bool SetValue(Entry& e, const float* v) {
  try {
    e.accessor.Set(v);
  } catch (...) {
    return AccessorFailed("setter");
  }
  return true;
}

}  // namespace

namespace tween_internal {

bool CustomSetterFailed() {
  return AccessorFailed("setter");
}

bool ReadCustom(Entry& e, Tracked*, float* out) {
  try {
    e.accessor.Get(out);
  } catch (...) {
    return AccessorFailed("getter");
  }
  return true;
}

bool WriteCustom(Entry& e, Tracked*, const Progress& p) {
  float v[4];
  // The components not driven keep what the getter says now.
  const unsigned all = (1u << e.dims) - 1;
  // With dims 3 and components 0b101, the getter fills v first and y goes back as it was. When
  // every component is driven, the getter isn't called.
  if ((e.components & all) != all) {
    try {
      e.accessor.Get(v);
    } catch (...) {
      return AccessorFailed("getter");
    }
  }
  // Start 2, end 6 in the second Incremental loop (offset 1) at eased 0.5 gives k = 1.5 and writes
  // 8.
  const float k = p.loopOffset + p.eased;
  for (int i = 0; i < e.dims; ++i)
    if (e.components >> i & 1) v[i] = e.start[i] + (e.end[i] - e.start[i]) * k;
  return SetValue(e, v);
}

bool WriteCustomRotation(Entry& e, Tracked*, const Progress& p) {
  float v[4];
  // Unclamped, so an ease going past 1 overshoots the end rotation; loopOffset plays no part here.
  StoreQuat(Quat::SlerpUnclamped(LoadQuat(e.start), LoadQuat(e.end), p.eased), v);
  return SetValue(e, v);
}

}  // namespace tween_internal

namespace detail {
// Both end and a non-null from must point to four floats, whatever dims is. A null from leaves
// kStartSet clear, so EnsureStarted reads the start when the tween first plays.
Tween StartCustom(TweenAccessor accessor, int dims, bool slerp, const float* end, const float* from,
                  double duration, Tracked* target, unsigned components) {
  NewTween n = CreateTween(slerp ? Kind::CustomRotation : Kind::Custom, target, duration);
  Entry& e = n.entry;
  e.accessor = std::move(accessor);
  e.dims = static_cast<std::uint8_t>(dims);
  e.components = static_cast<std::uint8_t>(components & kTweenAll);
  if (!slerp && dims == 1 && (components & kTweenX)) e.flags |= kSingleFloat;
  for (int i = 0; i < 4; ++i)
    e.end[i] = end[i];
  if (from) {
    for (int i = 0; i < 4; ++i)
      e.start[i] = from[i];
    e.flags |= kStartSet;
  }
  return n.handle;
}
}  // namespace detail

}  // namespace engine
