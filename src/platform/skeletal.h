// Skeletal animation, headless: no bones move, but the player keeps which animation plays on which
// track, for how long and how often, and reports completions on time.
//
// A skeleton's animations and their lengths are data: assets/skeletal/<skeleton>.json holds
//   {"animations": {"ren1": {"duration": 1.2}, "idle": {"duration": 2.0, "playTimes": 0}}}
// where `playTimes` is the animation's own repeat setting (0: for ever; default 1).
//
// Tracks advance in the component's Update by the frame's game time times `timeScale`, so an
// inactive or disabled player stands still.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine.h"

namespace engine {

struct SkeletalTrackEntry {
  int track = 0;
  std::string animation;
  double duration = 0;  // seconds of one pass
  int playTimes = 1;    // 0: for ever
  double time = 0;      // seconds played (time scale applied)
  int completedPasses = 0;
};

class SkeletalAnimation : public Behaviour {
 public:
  using CompleteHandler = std::function<void(const SkeletalTrackEntry&)>;

  // The skeleton's data name (assets/skeletal/<skeleton>.json).
  std::string skeleton;
  // Played on track 0 when the component starts, unless empty.
  std::string startAnimation;
  bool startLoop = true;
  float timeScale = 1;

  // Puts `animation` on `track` from its start, replacing what played there: once, or for ever
  // when `loop`. `onComplete` runs at the end of every pass. An animation the skeleton does not
  // have is an error line (false) and leaves the track as it was.
  bool SetAnimation(int track, std::string_view animation, bool loop,
                    CompleteHandler onComplete = {});
  // The same on track 0 with a pass count: negative uses the animation's own setting, 0 plays it
  // for ever, n plays it n times.
  bool Play(std::string_view animation, int playTimes = -1, CompleteHandler onComplete = {});
  void Stop(int track);
  void StopAll();

  // An animation is on the track and has passes left.
  bool IsPlaying(int track = 0) const;
  // The animation on the track ("" when none); it stays after its last pass until replaced.
  std::string CurrentAnimation(int track = 0) const;
  const SkeletalTrackEntry* Track(int track) const;

  bool HasAnimation(std::string_view animation) const;
  // Seconds of one pass; 0 for an unknown animation.
  double Duration(std::string_view animation) const;

  // Runs at the end of every pass of every track, after the pass's own handler.
  int AddCompleteListener(CompleteHandler f);
  void RemoveCompleteListener(int id);

 protected:
  void Start() override;
  void Update() override;

 private:
  struct Clip {
    double duration = 0;
    int playTimes = 1;
  };
  struct Entry {
    SkeletalTrackEntry info;
    CompleteHandler onComplete;
    bool done = false;
    unsigned long long serial = 0;
  };
  std::optional<Clip> FindClip(std::string_view animation) const;
  bool Put(int track, std::string_view animation, int playTimes, CompleteHandler onComplete);

  std::map<int, Entry> tracks_;
  std::map<int, CompleteHandler> listeners_;
  int nextListener_ = 1;
  unsigned long long serial_ = 0;
};

}  // namespace engine
