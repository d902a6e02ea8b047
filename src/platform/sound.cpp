/*
 * Keeps track of what would be heard, and when, without producing audio. Named sounds become
 * records in a log, each with a length from the sound table, while music and audio sources keep
 * start times and work out their state from the engine's unscaled clock when asked. Pausing
 * freezes the clock reading and resuming moves the start times forward by the length of the pause.
 * Clip resources take their lengths from the same table and are cached, so one path yields one
 * shared clip, which the music player relies on to recognise music that is already playing.
 */
#include "platform/sound.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/files.h"
#include "platform/folders.h"
#include "platform/json.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/random.h"

namespace engine {

// ---- Clips ------------------------------------------------------------------------------------

AudioClip::AudioClip(std::string n, int samples, int channels, int frequency)
    : name(std::move(n)), samples_(samples), channels_(channels), frequency_(frequency) {}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int lengthSamples, int channels,
                                             int frequency) {
  if (lengthSamples < 1 || channels < 1 || frequency < 1) {
    log::Error("AudioClip.Create: length, channels and frequency must be at least 1 (clip \"" +
               name + "\")");
    return nullptr;
  }
  return std::make_shared<AudioClip>(std::move(name), lengthSamples, channels, frequency);
}

std::shared_ptr<AudioClip> AudioClip::OfLength(std::string name, double seconds) {
  // Rounds up so that the clip is not shorter than asked, and keeps at least one sample. The cap
  // of 1e9 samples keeps the conversion to int in range.
  double samples = std::ceil(std::max(seconds, 0.0) * kDefaultFrequency);
  int n = samples > 1e9 ? 1000000000 : static_cast<int>(samples);
  return std::make_shared<AudioClip>(std::move(name), std::max(n, 1), 1, kDefaultFrequency);
}

// The offset counts samples per channel, while the data interleaves the channels. In a stereo clip
// of 4 samples, offset 3 starts at value 6, and reading four values gives 6, 7, 0 and 1. A clip
// that was never written reads as silence.
bool AudioClip::GetData(std::span<float> out, int offsetSamples) const {
  if (offsetSamples < 0 || offsetSamples >= samples_) {
    log::Error("AudioClip.GetData: offset " + std::to_string(offsetSamples) + " is outside \"" +
               name + "\"");
    return false;
  }
  std::size_t total = static_cast<std::size_t>(samples_) * channels_;
  std::size_t at = static_cast<std::size_t>(offsetSamples) * channels_;
  for (float& v : out) {
    v = data_.empty() ? 0.0f : data_[at];
    at = (at + 1) % total;
  }
  return true;
}

bool AudioClip::SetData(std::span<const float> data, int offsetSamples) {
  if (offsetSamples < 0 || offsetSamples >= samples_) {
    log::Error("AudioClip.SetData: offset " + std::to_string(offsetSamples) + " is outside \"" +
               name + "\"");
    return false;
  }
  std::size_t total = static_cast<std::size_t>(samples_) * channels_;
  // Storage is allocated at the first write, so clips that serve only as a length cost no sample
  // memory.
  if (data_.empty()) data_.assign(total, 0.0f);
  std::size_t at = static_cast<std::size_t>(offsetSamples) * channels_;
  // Data running past the end wraps to the beginning, and input longer than the whole clip
  // overwrites its own first values.
  for (float v : data) {
    data_[at] = v;
    at = (at + 1) % total;
  }
  return true;
}

// ---- The sound table --------------------------------------------------------------------------

namespace {

struct SoundTable {
  double defaultDuration = 1.0;
  std::vector<SoundGroup> groups;
  std::map<std::string, double, std::less<>> clips;
};

// A value that is not a number, or is negative, gives the fallback; zero is a valid length.
double Seconds(const Json& j, double fallback) {
  return j.is_number() && j.get<double>() >= 0 ? j.get<double>() : fallback;
}

// A member's seconds, or `fallback` when it is missing or not a length.
double MemberSeconds(const Json& obj, const char* key, double fallback) {
  auto it = obj.find(key);
  return it == obj.end() ? fallback : Seconds(*it, fallback);
}

// Missing file: an empty table (every sound plays for the default duration). A bad file: the same,
// with an error line naming it.
SoundTable ReadSoundTable(const std::filesystem::path& file) {
  // The default duration is read before the groups because variations without their own length
  // take it.
  SoundTable t;
  if (!files::Exists(file)) return t;
  auto read = data::ReadJsonFile(file, "sound table");
  if (!read) return t;
  const Json& doc = *read;
  const std::string origin = data::FileOrigin("sound table", file);
  if (auto d = doc.find("defaultDuration"); d != doc.end())
    t.defaultDuration = Seconds(*d, t.defaultDuration);
  if (const Json* g = data::GetObject(doc, "groups", origin)) {
    for (auto it = g->begin(); it != g->end(); ++it) {
      SoundGroup group;
      group.name = it.key();
      const Json& e = it.value();
      if (!e.is_object()) {
        log::Error(origin + ": group \"" + group.name + "\" is not an object");
        continue;
      }
      if (auto l = data::Get<bool>(e, "loop", origin)) group.loop = *l;
      if (const Json* v = data::GetArray(e, "variations", origin)) {
        for (const Json& var : *v) {
          if (!var.is_object()) continue;
          SoundVariation sv;
          sv.name = data::Get<std::string>(var, "name", origin).value_or(group.name);
          sv.duration = MemberSeconds(var, "duration", t.defaultDuration);
          group.variations.push_back(std::move(sv));
        }
      }
      // A group always ends up with at least one variation, which the random choice in
      // SoundPlayer::Play needs. A group without a usable list becomes its own single variation.
      if (group.variations.empty())
        group.variations.push_back({group.name, MemberSeconds(e, "duration", t.defaultDuration)});
      t.groups.push_back(std::move(group));
    }
  }
  if (const Json* c = data::GetObject(doc, "clips", origin)) {
    for (auto it = c->begin(); it != c->end(); ++it) {
      const Json& e = it.value();
      // A clip is either a bare number or an object with a duration, so 2.5 and {"duration": 2.5}
      // mean the same. Valid lengths are never negative, so -1 can mark a missing one.
      double d = e.is_object() ? MemberSeconds(e, "duration", -1) : Seconds(e, -1);
      if (d < 0) {
        log::Error(origin + ": clip \"" + it.key() + "\" has no duration");
        continue;
      }
      t.clips[it.key()] = d;
    }
  }
  return t;
}

std::filesystem::path SoundTablePath() {
  return folders::Assets() / "audio" / "sounds.json";
}

double RealNow() {
  return Engine::Current().time().unscaledTime;
}

}  // namespace

// ---- Named sounds -----------------------------------------------------------------------------

float SoundPlayRecord::heardVolume() const {
  // The requested volume is clamped only here, and the record keeps it as given: 1.5 under a
  // master volume of 0.5 is heard at 0.5.
  return mathf::Clamp01(volume) * masterVolume;
}

SoundPlayer::SoundPlayer() {
  SoundTable t = ReadSoundTable(SoundTablePath());
  defaultDuration_ = t.defaultDuration;
  groups_ = std::move(t.groups);
}

// Replaces the group of the same name or adds a new one. Sounds already started are unaffected,
// since their records hold their own copy of the length and loop flag.
void SoundPlayer::SetGroup(SoundGroup group) {
  if (group.variations.empty()) group.variations.push_back({group.name, defaultDuration_});
  for (auto& g : groups_)
    if (g.name == group.name) {
      g = std::move(group);
      return;
    }
  groups_.push_back(std::move(group));
}

const SoundGroup* SoundPlayer::FindGroup(std::string_view name) const {
  for (const auto& g : groups_)
    if (g.name == name) return &g;
  return nullptr;
}

// Makes a record for every request. An empty name is logged as Silent and never becomes live; an
// unknown name plays for the default duration with known left false. The returned id is the key
// for Find.
int SoundPlayer::Play(std::string_view name, float volume, double delay,
                      std::string_view variation) {
  const TimeState& ts = Engine::Current().time();
  SoundPlayRecord r;
  r.id = nextId_++;
  r.name = std::string(name);
  r.volume = volume;
  r.delay = delay > 0 ? delay : 0;
  r.requestTime = ts.time;
  r.requestRealTime = ts.unscaledTime;
  r.requestFrame = ts.frameCount;
  r.masterVolume = masterVolume_;
  if (name.empty()) {
    r.state = SoundPlayRecord::State::Silent;
  } else {
    const SoundGroup* g = FindGroup(name);
    r.known = g != nullptr;
    if (g) {
      const SoundVariation* v = nullptr;
      if (!variation.empty()) {
        // The search does not stop at the first match, so of variations with equal names the last
        // one is played.
        for (const auto& candidate : g->variations)
          if (candidate.name == variation) v = &candidate;
        if (!v)
          log::Warning("sound \"" + r.name + "\" has no variation \"" + std::string(variation) +
                       "\"; playing one at random");
      }
      if (!v) v = &g->variations[random::Range(0, static_cast<int>(g->variations.size()))];
      r.variation = v->name;
      r.duration = v->duration;
      r.looping = g->loop;
    } else {
      r.variation = r.name;
      r.duration = defaultDuration_;
    }
    live_.push_back(r.id);
  }
  records_.push_back(std::move(r));
  int id = records_.back().id;
  // Must follow the push, because Refresh drops live ids that have no record. It also turns a
  // sound without delay into Playing before Play returns.
  Refresh();
  // Past the cap the oldest record goes, but never one that still sounds (a loop started long
  // ago), so that IsPlaying and StopAll keep seeing it.
  if (records_.size() > kMaxRecords) {
    // At most one record goes per play. While everything in the log still sounds nothing is
    // removed, so the log can stand above the cap.
    auto old = std::find_if(records_.begin(), records_.end(), [&](const SoundPlayRecord& x) {
      return std::find(live_.begin(), live_.end(), x.id) == live_.end();
    });
    if (old != records_.end()) records_.erase(old);
  }
  return id;
}

// Erasing records leaves gaps but keeps the order. With ids 3, 5 and 9, a search for 6 lands on 9,
// and the comparison turns that into null.
SoundPlayRecord* SoundPlayer::Record(int id) {
  // Ids grow with each play, so the log is sorted by id.
  auto it = std::lower_bound(records_.begin(), records_.end(), id,
                             [](const SoundPlayRecord& r, int v) { return r.id < v; });
  return it != records_.end() && it->id == id ? &*it : nullptr;
}

// Brings the live sounds up to the present, from Pending to Playing to Finished, and takes ended
// or stopped ones off the live list. After a long gap one call can carry a sound through both
// steps.
void SoundPlayer::Refresh() {
  if (live_.empty()) return;
  const TimeState& ts = Engine::Current().time();
  double now = ts.unscaledTime;
  std::erase_if(live_, [&](int id) {
    SoundPlayRecord* r = Record(id);
    if (!r) return true;
    double start = r->requestRealTime + r->delay;
    if (r->state == SoundPlayRecord::State::Pending && now + 1e-9 >= start) {
      r->state = SoundPlayRecord::State::Playing;
      // The start is the moment the sound was due, not the frame that noticed it. Requested at
      // 10.0 with a delay of 0.25 and seen at 10.3, it starts at 10.25, and a one-second sound
      // ends at 11.25. The next two fields do record the noticing frame.
      r->startRealTime = start;
      r->startTime = ts.time;
      r->startFrame = ts.frameCount;
    }
    if (r->state == SoundPlayRecord::State::Playing && !r->looping &&
        now + 1e-9 >= start + r->duration)
      r->state = SoundPlayRecord::State::Finished;
    return r->state != SoundPlayRecord::State::Pending &&
           r->state != SoundPlayRecord::State::Playing;
  });
}

void SoundPlayer::StopAll(std::string_view name) {
  // Sounds that have already run out become Finished first, so they are not marked Stopped.
  // Delayed sounds that have not begun are stopped too. The second Refresh clears the stopped ids
  // from the live list.
  Refresh();
  for (int id : live_)
    if (SoundPlayRecord* r = Record(id); r && r->name == name)
      r->state = SoundPlayRecord::State::Stopped;
  Refresh();
}

void SoundPlayer::StopEverything() {
  Refresh();
  for (int id : live_)
    if (SoundPlayRecord* r = Record(id)) r->state = SoundPlayRecord::State::Stopped;
  Refresh();
}

// A sound still waiting for its delay does not count as playing.
bool SoundPlayer::IsPlaying(std::string_view name) {
  Refresh();
  for (int id : live_)
    if (SoundPlayRecord* r = Record(id);
        r && r->name == name && r->state == SoundPlayRecord::State::Playing)
      return true;
  return false;
}

void SoundPlayer::SetMasterVolume(float v) {
  masterVolume_ = mathf::Clamp01(v);
  // Retires ended sounds first, so that they keep the master volume they last had; pending and
  // playing ones take the new value.
  Refresh();
  for (int id : live_)
    if (SoundPlayRecord* r = Record(id)) r->masterVolume = masterVolume_;
}

const std::deque<SoundPlayRecord>& SoundPlayer::plays() {
  Refresh();
  return records_;
}

// The pointer refers into the log, so it must not be kept across a later Play, which may erase
// records.
const SoundPlayRecord* SoundPlayer::Find(int id) {
  Refresh();
  return Record(id);
}

// Counts the log whatever the state of each record, so no Refresh is needed. Records trimmed at
// the cap are no longer counted.
int SoundPlayer::PlayCount(std::string_view name) {
  return static_cast<int>(std::count_if(records_.begin(), records_.end(),
                                        [&](const SoundPlayRecord& r) { return r.name == name; }));
}

const SoundPlayRecord* SoundPlayer::LastPlay(std::string_view name) {
  Refresh();
  for (auto it = records_.rbegin(); it != records_.rend(); ++it)
    if (it->name == name) return &*it;
  return nullptr;
}

// ---- Music ------------------------------------------------------------------------------------

MusicPlayer::MusicPlayer() {
  musicOn_ = prefs::GetInt(kMusicOnKey, 1) != 0;
  soundOn_ = prefs::GetInt(kSoundOnKey, 1) != 0;
  musicVolume_ = mathf::Clamp01(prefs::GetFloat(kVolumeKey, 1.0f));
}

// While paused the clock stands at the moment of the pause, which holds fades and position still
// without special cases in the methods that use it.
double MusicPlayer::Now() const {
  return paused_ ? pausedAt_ : RealNow();
}

void MusicPlayer::AddEvent(Event::Kind kind, const std::string& clip, double transition,
                           bool continued) {
  const TimeState& ts = Engine::Current().time();
  events_.push_back({kind, clip, transition, continued, ts.time, ts.unscaledTime, ts.frameCount});
}

// A track ends when its fade-out completes, at once if that fade has no length, or when a clip
// that does not loop runs out. A loop that is not fading out never ends.
bool MusicPlayer::Ended(const Track& t, double now) const {
  if (!t.clip) return true;
  if (t.fadingOut && t.fadeSeconds <= 0) return true;
  if (t.fadingOut && now >= t.fadeFrom + t.fadeSeconds) return true;
  return !t.loop && now - t.startReal >= t.clip->length();
}

float MusicPlayer::Gain(const Track& t, double now) const {
  if (Ended(t, now)) return 0;
  if (t.fadeSeconds <= 0) return 1;
  // The ramp is linear: one second into a four-second fade, a track fading in stands at 0.25 and
  // one fading out at 0.75.
  float k = mathf::Clamp01(static_cast<float>((now - t.fadeFrom) / t.fadeSeconds));
  return t.fadingOut ? 1 - k : k;
}

void MusicPlayer::Play(const std::shared_ptr<AudioClip>& clip, double transition, bool loop) {
  if (!clip) {
    log::Error("music: no clip to play");
    return;
  }
  double now = Now();
  // Asking for the clip that already plays only logs an event marked as continued; position, fade
  // and loop setting stay as they are. Clips are compared by pointer, not by name. A clip that is
  // fading out is started afresh.
  if (current_.clip == clip && !Ended(current_, now) && !current_.fadingOut) {
    AddEvent(Event::Kind::Play, clip->name, transition, true);
    return;
  }
  if (transition < 0) transition = 0;
  // The music that sounds now fades out from where its own fade has got to.
  if (!Ended(current_, now)) {
    // Only two tracks are kept, so a track still fading out from an earlier change is dropped
    // here.
    previous_ = current_;
    previous_.fadingOut = true;
    previous_.fadeFrom = now;
    previous_.fadeSeconds = transition;
  }
  current_ = {clip, loop, now, now, transition, false};
  if (paused_) {
    // A new clip starts playing even when the old one was paused.
    paused_ = false;
    double real = RealNow();
    // The start was taken from the frozen clock and must move to the real one. Paused at 20 and
    // played at 50, the new clip would otherwise begin 30 seconds in. The old track was silent
    // during the pause, so it is dropped without a fade.
    current_.startReal = current_.fadeFrom = real;
    previous_ = {};
  }
  AddEvent(Event::Kind::Play, clip->name, transition, false);
}

void MusicPlayer::Stop(double fade) {
  double now = Now();
  // Copied before current_ may be cleared, since the event still needs the name.
  std::string name = current_.clip ? current_.clip->name : std::string();
  // With a fade the music stays in current_ and counts as playing until the fade ends. Paused or
  // ended music is cleared at once, and a track left over from a crossfade is cut in both cases.
  if (fade > 0 && !Ended(current_, now) && !paused_) {
    current_.fadingOut = true;
    current_.fadeFrom = now;
    current_.fadeSeconds = fade;
  } else {
    current_ = {};
  }
  previous_ = {};
  paused_ = false;
  AddEvent(Event::Kind::Stop, name, fade, false);
}

void MusicPlayer::Pause() {
  if (paused_) return;
  pausedAt_ = RealNow();
  paused_ = true;
  AddEvent(Event::Kind::Pause, current_.clip ? current_.clip->name : std::string(), 0, false);
}

void MusicPlayer::Resume() {
  if (!paused_) return;
  // Shift every start so that playback picks up where it was paused.
  double shift = RealNow() - pausedAt_;
  // Started at 10, paused at 14 and resumed at 20, a track gets the start 16, so its position is
  // still 4. The fade start moves as well, or a fade would jump ahead by the length of the pause.
  for (Track* t : {&current_, &previous_}) {
    t->startReal += shift;
    t->fadeFrom += shift;
  }
  paused_ = false;
  AddEvent(Event::Kind::Resume, current_.clip ? current_.clip->name : std::string(), 0, false);
}

bool MusicPlayer::isPlaying() {
  return !paused_ && current_.clip && !Ended(current_, Now());
}

double MusicPlayer::position() {
  if (!current_.clip) return 0;
  double now = Now();
  if (Ended(current_, now)) return 0;
  double p = now - current_.startReal;
  double len = current_.clip->length();
  // A loop reports the position within the current pass: 25 seconds into a 10-second clip gives 5.
  // The length check keeps fmod from dividing by zero.
  return current_.loop && len > 0 ? std::fmod(p, len) : p;
}

float MusicPlayer::volume() {
  if (paused_ || !musicOn_) return 0;
  double now = Now();
  // The louder track counts, not the sum: halfway through a crossfade of equal length both stand
  // at 0.5, and the result is half the music volume.
  return musicVolume_ * std::max(Gain(current_, now), Gain(previous_, now));
}

// Switching music off only makes volume() return 0. The track's clock runs on, so switching it
// back on joins the music further along.
void MusicPlayer::SetMusicOn(bool on) {
  musicOn_ = on;
  prefs::SetInt(kMusicOnKey, on ? 1 : 0);
}

void MusicPlayer::SetSoundOn(bool on) {
  soundOn_ = on;
  prefs::SetInt(kSoundOnKey, on ? 1 : 0);
}

void MusicPlayer::SetMusicVolume(float v) {
  musicVolume_ = mathf::Clamp01(v);
  prefs::SetFloat(kVolumeKey, musicVolume_);
}

// ---- Audio source -----------------------------------------------------------------------------

void AudioSource::Play() {
  if (!clip) {
    log::Warning("AudioSource on " + name() + " has no clip to play");
    return;
  }
  // Calling this on a source that already plays or is paused restarts the clip from the beginning
  // and counts as another play.
  playing_ = true;
  paused_ = false;
  startReal_ = RealNow();
  ++playCount_;
}

void AudioSource::Stop() {
  playing_ = false;
  paused_ = false;
}

void AudioSource::Pause() {
  // Ignored when the source is already paused, which keeps the first pause time, and when the clip
  // has run out.
  if (!isPlaying()) return;
  paused_ = true;
  pausedAt_ = RealNow();
}

void AudioSource::UnPause() {
  if (!paused_) return;
  startReal_ += RealNow() - pausedAt_;
  paused_ = false;
}

// playing_ stays true after a clip runs out, so the end is worked out from the clock here.
bool AudioSource::isPlaying() const {
  if (!playing_ || !clip) return false;
  if (paused_) return false;
  return loop || RealNow() - startReal_ < clip->length();
}

// A paused source reports where it was paused. A clip that has run out without looping reports 0
// again, not its length.
double AudioSource::time() const {
  if (!playing_ || !clip) return 0;
  double p = (paused_ ? pausedAt_ : RealNow()) - startReal_;
  double len = clip->length();
  if (loop) return len > 0 ? std::fmod(p, len) : 0;
  return p < len ? p : 0;
}

// Runs each time the component is enabled, not just the first. Disabling stops the source, so
// enabling it again starts the clip from the beginning.
void AudioSource::OnEnable() {
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
  Stop();
}

static const auto kRegAudioSource = Register<AudioSource, Behaviour>("AudioSource")
                                        .Field("clip", &AudioSource::clip)
                                        .Field("volume", &AudioSource::volume)
                                        .Field("loop", &AudioSource::loop)
                                        .Field("playOnAwake", &AudioSource::playOnAwake)
                                        .Field("mute", &AudioSource::mute)
                                        .Method("Play", &AudioSource::Play)
                                        .Method("Stop", &AudioSource::Stop)
                                        .Method("Pause", &AudioSource::Pause)
                                        .Method("UnPause", &AudioSource::UnPause);

// ---- Clip resources ---------------------------------------------------------------------------

namespace resources {
namespace {
struct ClipCache {
  std::filesystem::path table;  // the table the entries below came from
  std::optional<SoundTable> data;
  std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> clips;
};
ClipCache& Clips() {
  static ClipCache c;
  return c;
}
}  // namespace

std::shared_ptr<AudioClip> LoadAudioClip(std::string_view path) {
  ClipCache& c = Clips();
  std::filesystem::path table = SoundTablePath();
  // The table is read once per path, and a missing file is remembered as an empty table. When the
  // path changes, the clips made from the old table must go with it.
  if (!c.data || c.table != table) {
    c.table = table;
    c.data = ReadSoundTable(table);
    c.clips.clear();
  }
  // Returning the same object for the same path is what lets MusicPlayer::Play see that a clip is
  // already playing.
  if (auto it = c.clips.find(path); it != c.clips.end()) return it->second;
  auto entry = c.data->clips.find(path);
  if (entry == c.data->clips.end()) {
    log::Warning("resources: no audio clip \"" + std::string(path) + "\" in the sound table");
    return nullptr;
  }
  std::string p(path);
  auto slash = p.find_last_of('/');
  // The clip is named after the last part of the path, so "music/menu" gives "menu". The full path
  // is kept in resourcePath, which the field codec below saves.
  auto clip =
      AudioClip::OfLength(slash == std::string::npos ? p : p.substr(slash + 1), entry->second);
  clip->resourcePath = p;
  c.clips.emplace(p, clip);
  return clip;
}

void UnloadAudioClips() {
  // Also forgets the table, so the next load reads the file again. Clips still held elsewhere live
  // on, but loading their path then gives a new object, which the music player treats as different
  // music.
  Clips() = {};
}
}  // namespace resources

// Only the path is saved, not the samples, so a clip made in code without a resource path is saved
// like no clip at all.
Json FieldCodec<std::shared_ptr<AudioClip>>::Save(const std::shared_ptr<AudioClip>& c) {
  return SaveResourceRef(c ? c->resourcePath : std::string());
}

void FieldCodec<std::shared_ptr<AudioClip>>::Load(std::shared_ptr<AudioClip>& c, const Json& j,
                                                  LoadContext*) {
  auto path = ResourceRefPath(j, "audio clip");
  c = path ? resources::LoadAudioClip(*path) : nullptr;
}

}  // namespace engine
