/*
 * Checks the sound effect player, the music player, audio clips and audio sources against a table
 * of known lengths. The effect tests start sounds by name, step the engine and look up the record
 * that each play left behind. The music tests follow volume and position through fades, pauses and
 * clip ends. Game time and real time are told apart by setting the time scale to 0, and a second
 * engine stands in for a separate or later run. Lengths come from the table file, so a test that
 * needs another table rewrites it before making a new engine or loading a clip.
 */
#include "platform/sound.h"

#include <fstream>
#include <set>

#include "platform/prefs.h"
#include "platform/random.h"
#include "support/engine_fixture.h"

using namespace engine;
using testing_support::EngineTest;
using State = SoundPlayRecord::State;

namespace {

// A sound table of our own, so that lengths are known to the test.
class Sound : public EngineTest {
 protected:
  // Loaded clips outlive a single test, so they are dropped here and again in the destructor;
  // otherwise a clip from another table could be handed out. The table is written before the tests
  // ask for a player or a clip.
  Sound() {
    folders::SetAssets(assets_.path());
    resources::UnloadAudioClips();
    std::filesystem::create_directories(assets_ / "audio");
    std::ofstream(assets_ / "audio/sounds.json") << R"js({
      "defaultDuration": 0.8,
      "groups": {
        "click_btn": {"duration": 0.25},
        "hecai": {"variations": [{"name": "hecai1", "duration": 1.0},
                                 {"name": "hecai2", "duration": 2.0}]},
        "倒水 (1)": {"duration": 0.5, "loop": true}
      },
      "clips": {"music/map": {"duration": 3.0}, "music/story": 10}
    })js";
  }
  ~Sound() override { resources::UnloadAudioClips(); }
  SoundPlayer& sounds() { return engine().Get<SoundPlayer>(); }
  MusicPlayer& music() { return engine().Get<MusicPlayer>(); }
  testing_support::TempDir assets_;
};

TEST_F(Sound, PlaysAreRecordedWithTimeAndLengthFromTheTable) {
  StepFor(0.5, 0.05);
  int id = sounds().Play("click_btn");
  const SoundPlayRecord* r = sounds().Find(id);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->name, "click_btn");
  // Ten frames of 0.05 s have passed, which gives both the 0.5 s here and the start frame 10
  // below.
  EXPECT_NEAR(r->requestTime, 0.5, 1e-9);
  EXPECT_NEAR(r->startTime, 0.5, 1e-9) << "no delay: it sounds at once";
  EXPECT_EQ(r->startFrame, 10);
  EXPECT_DOUBLE_EQ(r->duration, 0.25);
  EXPECT_TRUE(r->known);
  EXPECT_EQ(r->state, State::Playing);
  EXPECT_TRUE(sounds().IsPlaying("click_btn"));
  StepFor(0.2, 0.05);
  EXPECT_TRUE(sounds().IsPlaying("click_btn"));
  StepFor(0.05, 0.05);
  EXPECT_FALSE(sounds().IsPlaying("click_btn")) << "over after its 0.25 s";
  EXPECT_EQ(sounds().Find(id)->state, State::Finished);
  EXPECT_EQ(sounds().PlayCount("click_btn"), 1);
}

TEST_F(Sound, DelayedPlaysStartLaterAndCountRealTime) {
  Time::SetTimeScale(0);  // sound goes on while the game stands still
  int id = sounds().Play("hecai", 0.5f, 0.3, "hecai2");
  EXPECT_EQ(sounds().Find(id)->state, State::Pending);
  EXPECT_FALSE(sounds().IsPlaying("hecai"));
  StepFor(0.25, 0.05);
  EXPECT_FALSE(sounds().IsPlaying("hecai"));
  // The delay of 0.3 s runs out in the sixth frame. The five before it reach only 0.25 s.
  Step(0.05);
  const SoundPlayRecord* r = sounds().Find(id);
  EXPECT_EQ(r->state, State::Playing);
  EXPECT_NEAR(r->startRealTime, 0.3, 1e-9);
  EXPECT_EQ(r->startFrame, 6);
  EXPECT_DOUBLE_EQ(r->startTime, 0) << "game time stood at 0";
  EXPECT_EQ(r->variation, "hecai2");
  EXPECT_DOUBLE_EQ(r->duration, 2.0);
  EXPECT_FLOAT_EQ(r->heardVolume(), 0.5f);
  // The 2 s of "hecai2" count from the start at 0.3 s, not from the request: after 1.95 s it still
  // sounds, after 2.05 s it is over.
  StepFor(1.95, 0.05);
  EXPECT_TRUE(sounds().IsPlaying("hecai"));
  StepFor(0.1, 0.05);
  EXPECT_FALSE(sounds().IsPlaying("hecai"));
}

TEST_F(Sound, NamesOutsideTheTableAndTheEmptyName) {
  int unknown = sounds().Play("物品入场");
  int empty = sounds().Play("");
  const SoundPlayRecord* u = sounds().Find(unknown);
  EXPECT_FALSE(u->known);
  EXPECT_DOUBLE_EQ(u->duration, 0.8) << "the table's default duration";
  EXPECT_TRUE(sounds().IsPlaying("物品入场"));
  const SoundPlayRecord* e = sounds().Find(empty);
  EXPECT_EQ(e->state, State::Silent);
  EXPECT_FALSE(sounds().IsPlaying(""));
  EXPECT_EQ(sounds().PlayCount(""), 1) << "the request is still on record";
  // Neither an unlisted name nor an empty one may write to the log.
  EXPECT_TRUE(log_.lines().empty());
}

TEST_F(Sound, VariationsArePickedAtRandomUnlessNamed) {
  // A fixed seed makes the forty picks the same in every run, so seeing both variations does not
  // depend on luck.
  random::Seed(7);
  std::set<std::string> seen;
  for (int i = 0; i < 40; ++i)
    seen.insert(sounds().Find(sounds().Play("hecai"))->variation);
  EXPECT_EQ(seen, (std::set<std::string>{"hecai1", "hecai2"}));
  int id = sounds().Play("hecai", 1, 0, "nope");
  EXPECT_TRUE(log_.Contains(LogLevel::Warning, "no variation \"nope\""));
  // An unknown variation is only warned about; the play goes ahead with one of the listed ones.
  EXPECT_TRUE(seen.count(sounds().Find(id)->variation));
}

TEST_F(Sound, StopAllEndsPlayingAndWaitingInstancesOfThatNameOnly) {
  int loopNow = sounds().Play("倒水 (1)");
  int loopLater = sounds().Play("倒水 (1)", 1, 1.0);
  int other = sounds().Play("hecai", 1, 0, "hecai2");
  // Long enough for the play delayed by 1.0 s to start and for the first loop to pass its 0.5 s
  // length three times, but short of the 2 s that "hecai2" lasts.
  StepFor(1.5, 0.1);
  EXPECT_TRUE(sounds().IsPlaying("倒水 (1)")) << "a looping group sounds until stopped";
  EXPECT_EQ(sounds().Find(loopLater)->state, State::Playing);
  sounds().StopAll("倒水 (1)");
  EXPECT_FALSE(sounds().IsPlaying("倒水 (1)"));
  EXPECT_EQ(sounds().Find(loopNow)->state, State::Stopped);
  EXPECT_EQ(sounds().Find(loopLater)->state, State::Stopped);
  EXPECT_EQ(sounds().Find(other)->state, State::Playing) << "other names are left alone";

  int pending = sounds().Play("倒水 (1)", 1, 0.5);
  sounds().StopAll("倒水 (1)");
  StepFor(1, 0.1);
  EXPECT_EQ(sounds().Find(pending)->state, State::Stopped) << "a waiting play never starts";
  // A start time of -1 marks a play that was stopped before it began.
  EXPECT_EQ(sounds().Find(pending)->startRealTime, -1);
  EXPECT_FALSE(sounds().IsPlaying("倒水 (1)"));
  // 2.5 s have passed since it started, so it ended by itself and is Finished, not Stopped.
  EXPECT_EQ(sounds().Find(other)->state, State::Finished);

  sounds().Play("click_btn");
  sounds().Play("hecai");
  sounds().StopEverything();
  EXPECT_FALSE(sounds().IsPlaying("click_btn"));
  EXPECT_FALSE(sounds().IsPlaying("hecai"));
}

TEST_F(Sound, TheLogStaysBoundedButKeepsWhatStillSounds) {
  int loop = sounds().Play("倒水 (1)");
  for (std::size_t i = 0; i < SoundPlayer::kMaxRecords + 500; ++i) {
    sounds().Play("click_btn");
    // A step of 0.3 s outlasts the 0.25 s click, so each click is over before the next one and
    // only the loop is still sounding when records are dropped.
    Step(0.3);
  }
  EXPECT_EQ(sounds().plays().size(), SoundPlayer::kMaxRecords);
  EXPECT_EQ(sounds().plays().front().id, loop) << "the loop is still playing";
  EXPECT_TRUE(sounds().IsPlaying("倒水 (1)"));
  // Once stopped, the loop loses its protection: it is the oldest record, so the next play pushes
  // it out.
  sounds().StopAll("倒水 (1)");
  sounds().Play("click_btn");
  EXPECT_EQ(sounds().plays().size(), SoundPlayer::kMaxRecords);
  EXPECT_NE(sounds().plays().front().id, loop);
}

TEST_F(Sound, MasterVolumeScalesWhatIsHeard) {
  struct Case {
    float master, volume, heard;
  };
  // The heard volume is master times volume, held within 0 to 1: 0.5 by 0.5 gives 0.25, a master
  // of 2 gives 1 and a master of -1 gives 0.
  const Case cases[] = {{1, 1, 1}, {0, 1, 0},  {0.5f, 0.5f, 0.25f},
                        {2, 1, 1}, {-1, 1, 0}, {1, 3, 1}};
  for (const auto& c : cases) {
    sounds().SetMasterVolume(c.master);
    int id = sounds().Play("click_btn", c.volume);
    EXPECT_FLOAT_EQ(sounds().Find(id)->heardVolume(), c.heard) << c.master << " " << c.volume;
  }
  sounds().SetMasterVolume(1);
  int id = sounds().Play("hecai");
  sounds().SetMasterVolume(0);
  EXPECT_FLOAT_EQ(sounds().Find(id)->heardVolume(), 0) << "playing sounds follow the master";
  EXPECT_TRUE(sounds().IsPlaying("hecai")) << "silenced, not stopped";
}

TEST_F(Sound, EachEngineHasItsOwnPlayer) {
  sounds().Play("click_btn");
  sounds().SetMasterVolume(0);
  {
    // The second engine lives only inside this block. Neither its use nor its destruction may
    // disturb the count kept by the first.
    Engine other;
    EXPECT_EQ(other.Get<SoundPlayer>().PlayCount("click_btn"), 0);
    EXPECT_FLOAT_EQ(other.Get<SoundPlayer>().masterVolume(), 1);
  }
  EXPECT_EQ(sounds().PlayCount("click_btn"), 1);
}

TEST_F(Sound, ABadTableIsLoggedAndEverySoundUsesTheDefault) {
  std::ofstream(assets_ / "audio/sounds.json") << "{ not json";
  Engine fresh;
  auto& s = fresh.Get<SoundPlayer>();
  EXPECT_TRUE(log_.Contains(LogLevel::Error, "sound table"));
  // The default of 0.8 s stood in the table and is lost with it, so the player falls back to its
  // built-in 1.0 s.
  EXPECT_DOUBLE_EQ(s.Find(s.Play("click_btn"))->duration, 1.0);
}

TEST_F(Sound, AFolderForTheTableIsLoggedNamingItAndEverySoundUsesTheDefault) {
  // A folder takes the file's place, so the path exists but cannot be read. The message has to
  // give the full path.
  std::filesystem::remove(assets_ / "audio/sounds.json");
  std::filesystem::create_directories(assets_ / "audio/sounds.json");
  Engine fresh;
  auto& s = fresh.Get<SoundPlayer>();
  EXPECT_TRUE(log_.Contains(LogLevel::Error, "sound table \"" +
                                                 (assets_ / "audio/sounds.json").string() +
                                                 "\" cannot be read: not a readable file"));
  EXPECT_DOUBLE_EQ(s.Find(s.Play("click_btn"))->duration, 1.0);
}

TEST_F(Sound, ClipsComeFromTheTable) {
  // No clip has been loaded since the constructor, so this table is the one that gets read. One
  // bad entry must not cost the others.
  std::ofstream(assets_ / "audio/sounds.json")
      << R"({"clips": {"music/map": {"duration": 3.0}, "music/story": 10, "music/bad": "x"}})";
  auto clip = resources::LoadAudioClip("music/map");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->name, "map");
  EXPECT_NEAR(clip->length(), 3.0, 1e-4);
  EXPECT_EQ(resources::LoadAudioClip("music/map"), clip) << "loaded once";
  // A clip entry may be a bare number, taken as its duration, as well as an object.
  ASSERT_TRUE(resources::LoadAudioClip("music/story"));
  EXPECT_NEAR(resources::LoadAudioClip("music/story")->length(), 10, 1e-4);
  EXPECT_TRUE(log_.Contains(LogLevel::Error, "clip \"music/bad\" has no duration"));
  EXPECT_EQ(resources::LoadAudioClip("music/none"), nullptr);
  EXPECT_TRUE(log_.Contains(LogLevel::Warning, "no audio clip \"music/none\""));
}

TEST_F(Sound, MusicCrossFadesOnRealTime) {
  auto map = resources::LoadAudioClip("music/map");
  auto story = resources::LoadAudioClip("music/story");
  music().Play(map, 1.0);
  EXPECT_TRUE(music().isPlaying());
  EXPECT_EQ(music().clip(), map);
  // With a transition of 1 s the volume starts at 0 and rises from there.
  EXPECT_FLOAT_EQ(music().volume(), 0);
  Time::SetTimeScale(0);
  StepFor(0.5, 0.05);
  EXPECT_NEAR(music().volume(), 0.5, 1e-4) << "halfway through the fade-in";
  StepFor(0.5, 0.05);
  EXPECT_NEAR(music().volume(), 1, 1e-6);

  StepFor(4.5, 0.1);
  EXPECT_TRUE(music().isPlaying()) << "looping music plays on past its length";
  EXPECT_NEAR(music().position(), 2.5, 1e-6) << "5.5 s into a 3 s clip";

  // Asking for the clip that is already playing restarts neither the fade nor the position; it
  // only adds an event.
  music().Play(map, 1.0);
  EXPECT_TRUE(music().events().back().continued) << "the same clip just goes on";
  EXPECT_NEAR(music().volume(), 1, 1e-6);

  music().Play(story, 2.0);
  // Halfway through the 2 s change the old clip has dropped to 0.5 and the new one has risen to
  // 0.5. The result is the larger value, not their sum.
  StepFor(1.0, 0.1);
  EXPECT_EQ(music().clip(), story);
  EXPECT_NEAR(music().volume(), 0.5, 1e-4) << "the louder of the two fades";
  StepFor(1.0, 0.1);
  EXPECT_NEAR(music().volume(), 1, 1e-4);
  EXPECT_NEAR(music().position(), 2.0, 1e-6);

  const auto& ev = music().events();
  // Three requests for two clips: the repeated request for "map" is entry 1, so "story" is entry
  // 2. Its time of 5.5 s is real time, since game time has stood still.
  ASSERT_EQ(ev.size(), 3u);
  EXPECT_EQ(ev[0].kind, MusicPlayer::Event::Kind::Play);
  EXPECT_EQ(ev[0].clip, "map");
  EXPECT_DOUBLE_EQ(ev[0].transition, 1.0);
  EXPECT_EQ(ev[2].clip, "story");
  EXPECT_NEAR(ev[2].realTime, 5.5, 1e-6);
}

TEST_F(Sound, MusicStopPauseResumeAndClipEnd) {
  auto map = resources::LoadAudioClip("music/map");
  music().Play(map, 0);
  StepFor(1, 0.1);
  music().Pause();
  EXPECT_FALSE(music().isPlaying());
  EXPECT_TRUE(music().isPaused());
  // Pausing silences the music at once, without a fade.
  EXPECT_FLOAT_EQ(music().volume(), 0);
  StepFor(5, 0.1);
  EXPECT_NEAR(music().position(), 1.0, 1e-6) << "a paused clip keeps its place";
  music().Resume();
  StepFor(0.5, 0.1);
  EXPECT_NEAR(music().position(), 1.5, 1e-6);
  EXPECT_TRUE(music().isPlaying());

  music().Stop(0.5);
  // 0.4 s into a fade of 0.5 s leaves a fifth of the volume, 0.2.
  StepFor(0.4, 0.1);
  EXPECT_TRUE(music().isPlaying()) << "fading out";
  EXPECT_NEAR(music().volume(), 0.2, 1e-4);
  StepFor(0.2, 0.1);
  EXPECT_FALSE(music().isPlaying());
  // Stopping when nothing plays must do no harm: the next Play has to work as usual.
  music().Stop();

  music().Play(map, 0, false);
  // Just short of the 3 s length; the next 0.2 s carry the clip past its end.
  StepFor(2.9, 0.1);
  EXPECT_TRUE(music().isPlaying());
  StepFor(0.2, 0.1);
  EXPECT_FALSE(music().isPlaying()) << "a clip that does not loop ends after its length";

  music().Play(nullptr);
  EXPECT_TRUE(log_.Contains(LogLevel::Error, "music: no clip to play"));
}

TEST_F(Sound, MusicFlagsAndVolumePersistAcrossRuns) {
  auto map = resources::LoadAudioClip("music/map");
  music().Play(map, 0);
  EXPECT_TRUE(music().musicOn());
  EXPECT_TRUE(music().soundOn());
  music().SetMusicOn(false);
  EXPECT_FLOAT_EQ(music().volume(), 0) << "music off mutes";
  EXPECT_TRUE(music().isPlaying()) << "and the music goes on silently";
  music().SetSoundOn(false);
  music().SetMusicVolume(0.4f);

  prefs::Close();  // as if the app had been closed
  Engine next;
  // The test calls no save function: the setters and Close have to be enough for a new player to
  // find the values.
  auto& m = next.Get<MusicPlayer>();
  EXPECT_FALSE(m.musicOn());
  EXPECT_FALSE(m.soundOn());
  EXPECT_FLOAT_EQ(m.musicVolume(), 0.4f);
  m.SetMusicOn(true);
  m.Play(map, 0);
  // With no transition the volume is at its target at once, which is the stored 0.4.
  EXPECT_FLOAT_EQ(m.volume(), 0.4f);
}

TEST_F(Sound, ClipFieldsAndAudioSources) {
  std::filesystem::create_directories(assets_ / "scenes");
  std::ofstream(assets_ / "scenes/S.json") << R"({"objects": [
    {"name": "Music", "components": [{"type": "AudioSource",
      "fields": {"clip": {"resource": "music/map"}, "loop": false, "volume": 0.5}}]},
    {"name": "Quiet", "components": [{"type": "AudioSource",
      "fields": {"clip": {"resource": "music/map"}, "playOnAwake": false}}]}]})";
  engine().LoadScene("S");
  auto src = Find("Music")->GetComponent<AudioSource>();
  ASSERT_TRUE(src->clip);
  // The scene names the clip by its resource path, and loading the scene turns that into the clip
  // itself.
  EXPECT_EQ(src->clip->resourcePath, "music/map");
  EXPECT_FLOAT_EQ(src->volume, 0.5f);
  EXPECT_TRUE(src->isPlaying()) << "plays on awake";
  StepFor(2.9, 0.1);
  EXPECT_TRUE(src->isPlaying());
  StepFor(0.2, 0.1);
  EXPECT_FALSE(src->isPlaying());

  auto quiet = Find("Quiet")->GetComponent<AudioSource>();
  EXPECT_FALSE(quiet->isPlaying());
  quiet->loop = true;
  quiet->Play();
  StepFor(4, 0.1);
  EXPECT_TRUE(quiet->isPlaying());
  // A looping source wraps: 4 s into a 3 s clip is 1 s into its second pass.
  EXPECT_NEAR(quiet->time(), 1.0, 1e-6);
  quiet->gameObject().SetActive(false);
  EXPECT_FALSE(quiet->isPlaying()) << "deactivation stops it";
}

TEST(AudioClipData, SamplesWrapAndBadRequestsAreRefused) {
  LogCapture log;
  // Four samples of two channels at 8 samples a second: 4 / 8 = 0.5 s. The channel count does not
  // lengthen the clip.
  auto clip = AudioClip::Create("rec", 4, 2, 8);
  ASSERT_TRUE(clip);
  EXPECT_DOUBLE_EQ(clip->length(), 0.5);
  // Room for 4 samples times 2 channels. The filler 9 shows that GetData really writes the zeros.
  std::vector<float> out(8, 9.0f);
  ASSERT_TRUE(clip->GetData(out, 0));
  EXPECT_EQ(out, std::vector<float>(8, 0.0f)) << "a new clip is silent";
  const float in[] = {1, 2, 3, 4, 5, 6};
  ASSERT_TRUE(clip->SetData(in, 2));  // samples 2 and 3, then 0 again
  ASSERT_TRUE(clip->GetData(out, 0));
  // Offsets count samples, not floats. The six values are three stereo samples: (1, 2) goes to
  // sample 2, (3, 4) to sample 3, and (5, 6) wraps round to sample 0. Sample 1 stays silent.
  EXPECT_EQ(out, (std::vector<float>{5, 6, 0, 0, 1, 2, 3, 4}));
  // Valid offsets are 0 to 3, so 4 is already outside, and so is -1. Each refusal logs a line,
  // which makes the two counted at the end.
  EXPECT_FALSE(clip->GetData(out, 4));
  EXPECT_FALSE(clip->SetData(in, -1));
  EXPECT_EQ(AudioClip::Create("bad", 0, 1, 44100), nullptr);
  EXPECT_EQ(log.Count("outside \"rec\""), 2);
}

}  // namespace
