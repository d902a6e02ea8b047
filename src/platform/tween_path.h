// The tweening package's path animation, placed on an object in a scene: the object travels
// through its waypoints over `duration`, once, and raises `onComplete` at the end. The tween is
// kept after it ends, so that Restart can run it again from the first point.
#pragma once

#include <vector>

#include "platform/engine.h"
#include "platform/tween.h"
#include "platform/ui_events.h"

namespace engine {

class TweenPath : public Behaviour {
 public:
  std::vector<Vec3> waypoints;
  // The waypoints are in the parent's space; false: in world space.
  bool isLocal = true;
  float duration = 1;
  // Plays when the component starts.
  bool autoPlay = true;
  Event<> onComplete;

  TweenPath() = default;
  // A copy starts without the original's tween.
  TweenPath(const TweenPath& o)
      : Behaviour(o),
        waypoints(o.waypoints),
        isLocal(o.isLocal),
        duration(o.duration),
        autoPlay(o.autoPlay),
        onComplete(o.onComplete) {}

  // Back to where the path started and along it again; the first call starts it.
  void Restart(bool includeDelay = true);
  void Kill();
  bool IsPlaying() const { return tween_.IsPlaying(); }

 protected:
  void Start() override;

 private:
  void Create();
  Tween tween_;
};

}  // namespace engine
