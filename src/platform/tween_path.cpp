/*
 * Moves an object's transform along waypoints with one tween, built on start when autoPlay is set
 * or by the first Restart. Completion is passed on to onComplete, and later restarts reuse the
 * tween while it is active.
 */
#include "platform/tween_path.h"

namespace engine {

void TweenPath::Start() {
  // A Restart made earlier may already have created the tween.
  if (autoPlay && !tween_.IsActive()) Create();
}

void TweenPath::Create() {
  Transform& t = transform();
  tween_ = isLocal ? tweens::LocalPathTo(t, waypoints, duration)
                   : tweens::PathTo(t, waypoints, duration);
  // The callback holds a Ref, not a bare pointer, so it can check that the component still exists.
  Ref<TweenPath> self = this;
  tween_.SetAutoKill(false).OnComplete([self] {
    if (self) self->onComplete.Invoke();
  });
}

void TweenPath::Restart(bool includeDelay) {
  if (tween_.IsActive())
    tween_.Restart(includeDelay);
  else
    Create();
}

void TweenPath::Kill() {
  tween_.Kill(false);
}

static const auto kRegTweenPath = Register<TweenPath, Behaviour>("TweenPath")
                                      .Field("waypoints", &TweenPath::waypoints)
                                      .Field("isLocal", &TweenPath::isLocal)
                                      .Field("duration", &TweenPath::duration)
                                      .Field("autoPlay", &TweenPath::autoPlay)
                                      .Field("onComplete", &TweenPath::onComplete)
                                      .Method("Restart", &TweenPath::Restart)
                                      .Method("Kill", &TweenPath::Kill);

}  // namespace engine
