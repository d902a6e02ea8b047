/*
 * Plays named animations on numbered tracks by the clock alone. Clip lengths come from a JSON file
 * that is parsed once per path and shared by the players in the process. Putting an animation
 * looks its clip up and stores an entry with a fresh serial number; Update then advances the
 * entries, counts finished passes and calls the handlers. Handlers may change tracks or listeners,
 * or destroy the player, so Update looks its state up again after calling them.
 */
#include "platform/skeletal.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "platform/files.h"
#include "platform/folders.h"
#include "platform/json.h"
#include "platform/log.h"

namespace engine {
namespace {

struct SkeletonData {
  std::map<std::string, std::pair<double, int>, std::less<>> clips;  // duration, playTimes
};

// Skeleton files are read once per path; a missing or bad file is reported once.
const SkeletonData* LoadSkeleton(const std::string& skeleton) {
  // Keyed by the resolved path, so another assets folder gets its own entries. The data sits
  // behind a unique_ptr and is not removed here, so returned pointers stay good.
  static std::map<std::filesystem::path, std::unique_ptr<SkeletonData>> cache;
  auto file = files::ResolveInside(folders::Assets() / "skeletal", skeleton + ".json");
  if (!file) return nullptr;
  if (auto it = cache.find(*file); it != cache.end()) return it->second.get();
  // The empty slot goes in before the file is checked. If a check below fails, the null stays
  // cached, and later calls return it without reading or logging again.
  auto& slot = cache[*file];
  if (!files::Exists(*file)) {
    log::Error("skeletal: no skeleton \"" + skeleton + "\" (" + file->string() + ")");
    return nullptr;
  }
  auto doc = data::ReadJsonFile(*file, "skeleton");
  if (!doc) return nullptr;
  const std::string origin = data::FileOrigin("skeleton", *file);
  auto out = std::make_unique<SkeletonData>();
  const Json* anims = data::GetObject(*doc, "animations", origin);
  if (!anims) {
    log::Error("skeletal: skeleton \"" + skeleton + "\" has no \"animations\" object");
  } else {
    for (auto it = anims->begin(); it != anims->end(); ++it) {
      const Json& a = it.value();
      auto d = data::Get<double>(a, "duration", origin);
      if (!d || *d < 0) {
        log::Error("skeletal: animation \"" + it.key() + "\" of \"" + skeleton +
                   "\" has no duration");
        continue;
      }
      // A negative count becomes 0, which means for ever, and a missing one becomes 1.
      int playTimes = std::max(0, data::Get<int>(a, "playTimes", origin).value_or(1));
      out->clips[it.key()] = {*d, playTimes};
    }
  }
  slot = std::move(out);
  return slot.get();
}

}  // namespace

std::optional<SkeletalAnimation::Clip> SkeletalAnimation::FindClip(
    std::string_view animation) const {
  const SkeletonData* data = skeleton.empty() ? nullptr : LoadSkeleton(skeleton);
  if (!data) return std::nullopt;
  auto it = data->clips.find(animation);
  if (it == data->clips.end()) return std::nullopt;
  return Clip{it->second.first, it->second.second};
}

bool SkeletalAnimation::HasAnimation(std::string_view animation) const {
  return FindClip(animation).has_value();
}

double SkeletalAnimation::Duration(std::string_view animation) const {
  auto c = FindClip(animation);
  return c ? c->duration : 0;
}

// The clip is looked up before the track is touched, so a failure leaves the old animation
// running. The new serial lets Update notice that a handler has replaced the entry it was working
// on.
bool SkeletalAnimation::Put(int track, std::string_view animation, int playTimes,
                            CompleteHandler onComplete) {
  auto clip = FindClip(animation);
  if (!clip) {
    log::Error("skeletal: \"" + skeleton + "\" has no animation \"" + std::string(animation) +
               "\" (on " + name() + ")");
    return false;
  }
  Entry e;
  e.info.track = track;
  e.info.animation = std::string(animation);
  e.info.duration = clip->duration;
  e.info.playTimes = playTimes < 0 ? clip->playTimes : playTimes;
  e.onComplete = std::move(onComplete);
  e.serial = ++serial_;
  tracks_[track] = std::move(e);
  return true;
}

bool SkeletalAnimation::SetAnimation(int track, std::string_view animation, bool loop,
                                     CompleteHandler onComplete) {
  // The count passed is never negative, so the skeleton's own playTimes has no say here.
  return Put(track, animation, loop ? 0 : 1, std::move(onComplete));
}

bool SkeletalAnimation::Play(std::string_view animation, int playTimes,
                             CompleteHandler onComplete) {
  return Put(0, animation, playTimes, std::move(onComplete));
}

void SkeletalAnimation::Stop(int track) {
  tracks_.erase(track);
}

void SkeletalAnimation::StopAll() {
  tracks_.clear();
}

bool SkeletalAnimation::IsPlaying(int track) const {
  auto it = tracks_.find(track);
  return it != tracks_.end() && !it->second.done;
}

std::string SkeletalAnimation::CurrentAnimation(int track) const {
  auto it = tracks_.find(track);
  return it == tracks_.end() ? std::string() : it->second.info.animation;
}

const SkeletalTrackEntry* SkeletalAnimation::Track(int track) const {
  auto it = tracks_.find(track);
  return it == tracks_.end() ? nullptr : &it->second.info;
}

int SkeletalAnimation::AddCompleteListener(CompleteHandler f) {
  int id = nextListener_++;
  listeners_[id] = std::move(f);
  return id;
}

void SkeletalAnimation::RemoveCompleteListener(int id) {
  listeners_.erase(id);
}

void SkeletalAnimation::Start() {
  // An animation put on track 0 before Start runs is kept.
  if (!startAnimation.empty() && !IsPlaying(0)) SetAnimation(0, startAnimation, startLoop);
}

// The ids are copied first because handlers may add or erase tracks. A track id first added by a
// handler therefore waits for the next update.
void SkeletalAnimation::Update() {
  double dt = Time::deltaTime() * timeScale;
  if (dt <= 0 || tracks_.empty()) return;
  Ref<SkeletalAnimation> self(this);
  std::vector<int> ids;
  for (auto& [id, e] : tracks_)
    ids.push_back(id);
  for (int id : ids) {
    auto it = tracks_.find(id);
    if (it == tracks_.end() || it->second.done) continue;
    unsigned long long serial = it->second.serial;
    it->second.info.time += dt;
    // A long frame may finish several passes; each one is reported.
    while (true) {
      auto cur = tracks_.find(id);
      // After a handler has run, the entry may be stopped or replaced; a different serial means
      // the remaining time belonged to the old animation.
      if (!self || cur == tracks_.end() || cur->second.serial != serial || cur->second.done) break;
      Entry& e = cur->second;
      // With a duration of 0.5 and a step of 1.2 from the start, passes end at 0.5 and 1.0 and are
      // both reported; the next end, 1.5, is not reached.
      double passEnd = e.info.duration * (e.info.completedPasses + 1);
      if (e.info.time + 1e-9 < passEnd) break;
      ++e.info.completedPasses;
      if (e.info.playTimes > 0 && e.info.completedPasses >= e.info.playTimes) {
        e.done = true;
        // The overshoot is cut off, so a finished track shows exactly its full playing time.
        e.info.time = e.info.duration * e.info.playTimes;
      }
      if (e.info.duration <= 0 && !e.done) e.done = true;  // a zero-length loop cannot repeat
      // Both the state and the handler are copied, since the handler may erase or replace the
      // entry that holds them. Listeners still hear of this pass even if it does.
      SkeletalTrackEntry snapshot = e.info;
      CompleteHandler own = e.onComplete;
      if (own) own(snapshot);
      if (!self) return;
      // Iterating over a copy lets a listener add or remove listeners; such a change counts from
      // the next reported pass.
      auto listeners = listeners_;
      for (auto& [lid, f] : listeners) {
        if (f) f(snapshot);
        if (!self) return;
      }
    }
  }
}

static const auto kRegSkeletal = Register<SkeletalAnimation, Behaviour>("SkeletalAnimation")
                                     .Field("skeleton", &SkeletalAnimation::skeleton)
                                     .Field("startAnimation", &SkeletalAnimation::startAnimation)
                                     .Field("startLoop", &SkeletalAnimation::startLoop)
                                     .Field("timeScale", &SkeletalAnimation::timeScale);

}  // namespace engine
