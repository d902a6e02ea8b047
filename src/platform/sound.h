// Sound, headless: nothing is heard, but every play is recorded with when and how it was asked
// for, and playing-state follows the lengths given in data, so tests can check what sounded.
//
// - SoundPlayer: named sound groups played by name (with a delay, a volume and a variation),
//   stopped by name, under a master volume.
// - MusicPlayer: one background music clip with cross-fades, stop, pause and resume, and the
//   music and sound on/off flags with the music volume, kept in the preference store.
// - AudioClip and AudioSource: a clip of samples (the microphone records into one) and the
//   component that plays a clip on its object.
//
// Lengths come from assets/audio/sounds.json (below folders::Assets()):
//   {"defaultDuration": 1.0,
//    "groups": {"click_btn": {"duration": 0.3},
//               "hecai": {"variations": [{"name": "hecai1", "duration": 1.2}, ...]},
//               "倒水 (1)": {"duration": 2.0, "loop": true}},
//    "clips": {"music/map": {"duration": 95.0}}}
// A group that the table does not name plays for the default duration; the empty name plays
// nothing. A clip is loadable (resources::LoadAudioClip, or {"resource": "music/map"} in a data
// file) when the table names it.
//
// Both players count delays, lengths and fades on real time: sound goes on while the game's time
// scale is 0. Records also carry the game time and frame.
#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine.h"

namespace engine {

class AudioClip {
 public:
  static constexpr int kDefaultFrequency = 44100;

  // A silent clip of `lengthSamples` samples per channel, to be written with SetData. Sizes below
  // 1 are refused with an error line (nullptr).
  static std::shared_ptr<AudioClip> Create(std::string name, int lengthSamples, int channels,
                                           int frequency);
  // A clip known only by its length (shipped audio in a headless run): it reads as silence.
  static std::shared_ptr<AudioClip> OfLength(std::string name, double seconds);

  std::string name;
  // The path it was loaded from (resources::LoadAudioClip), empty for clips made in code.
  std::string resourcePath;

  // Seconds.
  double length() const { return static_cast<double>(samples_) / frequency_; }
  // Samples per channel.
  int samples() const { return samples_; }
  int channels() const { return channels_; }
  int frequency() const { return frequency_; }

  // Interleaved samples from `offsetSamples` (per channel) on, wrapping past the end of the clip.
  // An offset outside the clip is refused with an error line (false).
  bool GetData(std::span<float> out, int offsetSamples) const;
  bool SetData(std::span<const float> data, int offsetSamples);

  AudioClip(std::string name, int samples, int channels, int frequency);

 private:
  int samples_;
  int channels_;
  int frequency_;
  std::vector<float> data_;  // interleaved; empty until written (silence)
};

struct SoundVariation {
  std::string name;
  double duration = 1.0;
};

struct SoundGroup {
  std::string name;
  std::vector<SoundVariation> variations;  // at least one
  bool loop = false;                       // sounds until stopped
};

// One Play request and what became of it.
struct SoundPlayRecord {
  enum class State { Pending, Playing, Finished, Stopped, Silent };

  int id = 0;
  std::string name;
  std::string variation;  // the variation that sounds ("" for the empty name)
  float volume = 1;       // as asked
  double delay = 0;
  double requestTime = 0;      // game time of the call
  double requestRealTime = 0;  // real time of the call
  long long requestFrame = 0;
  // When it began to sound: real time = request + delay; game time and frame of the frame in
  // which that moment fell. -1 until then, and for ever when it was stopped before.
  double startTime = -1;
  double startRealTime = -1;
  long long startFrame = -1;
  double duration = 0;     // seconds of the variation; 0 for the empty name
  bool looping = false;    // a looping group sounds until stopped
  bool known = false;      // named in the sound table
  float masterVolume = 1;  // at the call
  State state = State::Pending;

  // The volume heard: the asked volume (clamped to 0..1) times the master volume.
  float heardVolume() const;
};

class SoundPlayer : public Module {
 public:
  // The most recent plays kept in plays(); older ones are dropped (unless still sounding), so a
  // long run does not grow.
  static constexpr std::size_t kMaxRecords = 4096;

  SoundPlayer();

  // Plays the group once, after `delay` real seconds (negative counts as 0), at `volume` times the
  // master volume; `variation` names one of the group's variations, empty picks one at random.
  // Returns the record's id; the empty name is recorded as Silent and sounds nothing.
  int Play(std::string_view name, float volume = 1, double delay = 0,
           std::string_view variation = {});
  // Stops every instance of the group, playing or still waiting for its delay.
  void StopAll(std::string_view name);
  void StopEverything();
  bool IsPlaying(std::string_view name);

  float masterVolume() const { return masterVolume_; }
  // Clamped to 0..1. Sounds already playing follow it.
  void SetMasterVolume(float v);

  // The sound table, read from assets/audio/sounds.json when the player is made; tests may add
  // groups or change the default duration.
  void SetGroup(SoundGroup group);
  const SoundGroup* FindGroup(std::string_view name) const;
  double defaultDuration() const { return defaultDuration_; }
  void SetDefaultDuration(double seconds) { defaultDuration_ = seconds; }

  // Records, oldest first. Pointers into them hold until the next Play.
  const std::deque<SoundPlayRecord>& plays();
  const SoundPlayRecord* Find(int id);
  // Plays of `name` that were asked for (the Silent empty name included).
  int PlayCount(std::string_view name);
  const SoundPlayRecord* LastPlay(std::string_view name);
  void ClearRecords() { records_.clear(); }

  void OnTimers() override { Refresh(); }

 private:
  void Refresh();
  SoundPlayRecord* Record(int id);

  std::vector<SoundGroup> groups_;
  double defaultDuration_ = 1.0;
  float masterVolume_ = 1;
  std::deque<SoundPlayRecord> records_;
  // Ids of records that are pending or playing, so that refreshing never walks the whole log.
  std::vector<int> live_;
  int nextId_ = 1;
};

class MusicPlayer : public Module {
 public:
  static constexpr double kDefaultTransition = 1.0;
  // Preference keys of the player's own settings.
  static constexpr const char* kMusicOnKey = "engine.music.on";
  static constexpr const char* kSoundOnKey = "engine.sound.on";
  static constexpr const char* kVolumeKey = "engine.music.volume";

  struct Event {
    enum class Kind { Play, Stop, Pause, Resume };
    Kind kind;
    std::string clip;        // clip name, "" when none
    double transition = 0;   // fade seconds of a play or stop
    bool continued = false;  // a play of the clip that was already playing: it just goes on
    double time = 0;
    double realTime = 0;
    long long frame = 0;
  };

  // Reads the flags and the volume from the preference store.
  MusicPlayer();

  // Makes `clip` the music, fading it in over `transition` real seconds while the previous music
  // fades out. The clip that is already playing just goes on. A looping clip plays until stopped;
  // otherwise it ends after its length. No clip: an error line and nothing changes.
  void Play(const std::shared_ptr<AudioClip>& clip, double transition = kDefaultTransition,
            bool loop = true);
  // Fades the music out over `fade` seconds (0: at once); afterwards nothing plays.
  void Stop(double fade = 0);
  void Pause();
  void Resume();

  // A clip is current, not paused and not ended (it may be muted).
  bool isPlaying();
  bool isPaused() const { return paused_; }
  const std::shared_ptr<AudioClip>& clip() const { return current_.clip; }
  // Seconds into the current clip.
  double position();
  // The volume heard now: music volume, music flag and fades together.
  float volume();

  // The flags and the volume persist across runs. Music off mutes the music (it goes on silently);
  // the sound flag is kept for the game to read.
  bool musicOn() const { return musicOn_; }
  void SetMusicOn(bool on);
  bool soundOn() const { return soundOn_; }
  void SetSoundOn(bool on);
  float musicVolume() const { return musicVolume_; }
  void SetMusicVolume(float v);  // clamped to 0..1

  const std::vector<Event>& events() const { return events_; }

 private:
  struct Track {
    std::shared_ptr<AudioClip> clip;
    bool loop = true;
    double startReal = 0;    // real time at which position 0 played (moved by pauses)
    double fadeFrom = 0;     // real time the fade began
    double fadeSeconds = 0;  // 0: no fade
    bool fadingOut = false;
  };
  void AddEvent(Event::Kind kind, const std::string& clip, double transition, bool continued);
  double Now() const;
  float Gain(const Track& t, double now) const;
  bool Ended(const Track& t, double now) const;

  Track current_;
  Track previous_;
  bool paused_ = false;
  double pausedAt_ = 0;
  bool musicOn_ = true;
  bool soundOn_ = true;
  float musicVolume_ = 1;
  std::vector<Event> events_;
};

// Plays a clip on its object. Playback counts real time; disabling the component stops it.
class AudioSource : public Behaviour {
 public:
  std::shared_ptr<AudioClip> clip;
  float volume = 1;
  bool loop = false;
  bool playOnAwake = true;
  bool mute = false;

  void Play();
  void Stop();
  void Pause();
  void UnPause();
  bool isPlaying() const;
  // Seconds into the clip.
  double time() const;
  int playCount() const { return playCount_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool playing_ = false;
  bool paused_ = false;
  double startReal_ = 0;
  double pausedAt_ = 0;
  int playCount_ = 0;
};

namespace resources {
// The clip the sound table names under "clips" at `path`, loaded once per table; nullptr with a
// warning when the table does not name it.
std::shared_ptr<AudioClip> LoadAudioClip(std::string_view path);
void UnloadAudioClips();
}  // namespace resources

// Clip fields of components: {"resource": "music/map"} (or the bare path) in data files.
template <>
struct FieldCodec<std::shared_ptr<AudioClip>> {
  static std::string TypeName() { return "AudioClip"; }
  static Json Save(const std::shared_ptr<AudioClip>& c);
  static void Load(std::shared_ptr<AudioClip>& c, const Json& j, LoadContext*);
  static void Remap(std::shared_ptr<AudioClip>&, const RefRemap&) {}
};

}  // namespace engine
