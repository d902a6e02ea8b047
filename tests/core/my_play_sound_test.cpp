/*
 * Checks the sound helpers against the engine's sound and music players, whose records of plays,
 * volume and state stand in for listening. Effects go through SoundPlayer, which keeps a record
 * for each request, and music goes through MusicPlayer. The button components set themselves up
 * some time after they start, so those tests step the clock past that delay before they judge a
 * click.
 */
#include "core/my_play_sound.h"
#include "interaction/pointer_down.h"

#include "platform/graphics.h"
#include "support/engine_fixture.h"
#include "support/fake_pictures.h"

using namespace game;
using engine::GameObject;
using engine::MusicPlayer;
using engine::Ref;
using engine::SoundPlayer;
using State = engine::SoundPlayRecord::State;

namespace {

class SoundHelpers : public testing_support::EngineTest {
 protected:
  SoundPlayer& sounds() { return engine().Get<SoundPlayer>(); }
  MusicPlayer& music() { return engine().Get<MusicPlayer>(); }
};

TEST_F(SoundHelpers, FixedSoundsPlayTheirGroups) {
  struct Case {
    int value;
    std::string name;
  };
  for (const Case& k :
       {Case{0, "click_btn"}, Case{1, "dianji"}, Case{2, "小成功"}, Case{3, "hecai"},
        Case{4, "换装小件"}, Case{5, "错误音"}, Case{6, "失败"}, Case{7, ""}}) {
    // Clearing first makes the size check mean exactly one record per PlayDef call.
    sounds().ClearRecords();
    MyPlaySound::PlayDef(static_cast<SoundName>(k.value));
    ASSERT_EQ(sounds().plays().size(), 1u) << k.value;
    EXPECT_EQ(sounds().plays().back().name, k.name) << k.value;
  }
  // Value 7 lies outside the named sounds. The request is still recorded, but as silent and
  // without an error.
  EXPECT_EQ(sounds().plays().back().state, State::Silent) << "an unknown value sounds nothing";
  EXPECT_FALSE(log_.Contains(engine::LogLevel::Error, ""));

  sounds().ClearRecords();
  MyPlaySound::SmallSuccess();
  MyPlaySound::Success();
  // The second argument is a delay in seconds, not a volume: the record shows volume 1 and delay
  // 0.5.
  MyPlaySound::Play("shua", 0.5f);
  EXPECT_EQ(sounds().LastPlay("小成功")->delay, 0);
  ASSERT_TRUE(sounds().LastPlay("hecai"));
  const auto* later = sounds().LastPlay("shua");
  EXPECT_FLOAT_EQ(later->volume, 1);
  EXPECT_DOUBLE_EQ(later->delay, 0.5);
  EXPECT_EQ(later->state, State::Pending);
  MyPlaySound::Stop("shua");
  // The record is looked up again after Stop, which turns it from Pending to Stopped before the
  // sound was due.
  EXPECT_EQ(sounds().LastPlay("shua")->state, State::Stopped) << "a waiting sound is stopped too";
}

TEST_F(SoundHelpers, ButtonSoundWiresItselfAfterATenthOfASecond) {
  Ref<GameObject> go = GameObject::Create("button");
  auto button = go->AddComponent<engine::Button>();
  auto s = go->AddComponent<MyButtonSound>();
  s->soundName = "ok";
  Step();
  // One step has started the component, but it adds its listener 0.1 s later, so this click is
  // silent. The 0.12 s step below passes that point.
  button->onClick.Invoke();
  EXPECT_EQ(sounds().PlayCount("ok"), 0) << "not wired yet";
  StepFor(0.12);
  button->onClick.Invoke();
  EXPECT_EQ(sounds().PlayCount("ok"), 1);
  EXPECT_EQ(GameObject::Create("plain")->AddComponent<MyButtonSound>()->soundName, "click_btn");
}

TEST_F(SoundHelpers, ATapOnAButtonWithAPointerDownPlaysTwice) {
  Ref<GameObject> go = GameObject::Create("button");
  auto button = go->AddComponent<engine::Button>();
  auto pd = go->AddComponent<PointerDown>();
  go->AddComponent<MyButtonSound>();
  // Long enough for the click listener to be wired; without it the click would add no second
  // sound.
  StepFor(0.2);
  engine::PointerEventData e;
  // Called directly, so the test controls both halves of the tap. PointerDown plays the same
  // "click_btn" that MyButtonSound uses by default.
  pd->OnPointerDown(e);
  button->onClick.Invoke();
  EXPECT_EQ(sounds().PlayCount("click_btn"), 2) << "once on pointer down, once on click";
  EXPECT_TRUE(log_.Contains("Pointer down button"));
}

TEST_F(SoundHelpers, MusicButtonSwitchesMusicAndEveryNamedSound) {
  testing_support::FakePictures pictures;
  auto open = pictures.Sprite({10, 10});
  auto closed = pictures.Sprite({10, 10});
  // Set before the button exists, because the button takes its first picture and volume from this
  // state.
  music().SetMusicOn(false);

  Ref<GameObject> go = GameObject::Create("music");
  auto image = go->AddComponent<engine::Image>();
  auto button = go->AddComponent<engine::Button>();
  button->targetGraphic = image;
  auto m = go->AddComponent<MusicBtnScript>();
  m->btn = button;
  m->openSprite = open;
  m->closeSprite = closed;
  // The button applies the state half a second after its start: at 0.45 s nothing has changed, and
  // at 0.55 s the closed picture and volume 0 are in place.
  StepFor(0.45);
  EXPECT_EQ(image->sprite(), nullptr);
  EXPECT_FLOAT_EQ(sounds().masterVolume(), 1);
  StepFor(0.1);
  EXPECT_EQ(image->sprite(), closed) << "music was off when the button started";
  EXPECT_FLOAT_EQ(sounds().masterVolume(), 0);

  struct Case {
    bool musicOn;
    float volume;
    std::shared_ptr<engine::Sprite> sprite;
  };
  // Starting from off, three clicks give on, off, on. Each one moves the music flag, the master
  // volume and the picture together.
  for (const Case& k : {Case{true, 1, open}, Case{false, 0, closed}, Case{true, 1, open}}) {
    button->onClick.Invoke();
    EXPECT_EQ(music().musicOn(), k.musicOn);
    EXPECT_FLOAT_EQ(sounds().masterVolume(), k.volume);
    EXPECT_EQ(image->sprite(), k.sprite);
  }
  // Each click is recorded, including the one that turns the volume to 0.
  EXPECT_EQ(sounds().PlayCount("dianji"), 3);

  // These toggles set the player's flags and nothing else, so the open picture remains although
  // the music is now off.
  m->ToggleSoundFx(false);
  m->ToggleBGMusic(false);
  EXPECT_FALSE(music().soundOn());
  EXPECT_FALSE(music().musicOn());
  EXPECT_EQ(image->sprite(), open) << "the toggles leave the button as it is";
}

TEST_F(SoundHelpers, BackgroundMusicComponents) {
  auto clip = engine::AudioClip::OfLength("music/map", 30);
  Ref<GameObject> go = GameObject::Create("bg");
  go->AddComponent<PlayBGMusic>();
  Step();
  EXPECT_TRUE(music().events().empty()) << "no clip: nothing plays";
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "PlayBGMusic: no BGMusic set on bg"));

  // A second component on the same object now has a clip. It shares that clip with BGSoundPlay, so
  // the clip check holds whichever of them started the music.
  go->AddComponent<PlayBGMusic>()->BGMusic = clip;
  auto player = go->AddComponent<BGSoundPlay>();
  player->BGMusic = clip;
  Step();
  ASSERT_FALSE(music().events().empty());
  EXPECT_EQ(music().clip(), clip);
  player->Pause();
  EXPECT_TRUE(music().isPaused());
  player->Resume();
  EXPECT_TRUE(music().isPlaying());
  player->Stop();
  EXPECT_FALSE(music().isPlaying());
  auto other = engine::AudioClip::OfLength("music/story", 30);
  // The static call needs no component and replaces the current clip, even after Stop.
  BGSoundPlay::PlaySound(other);
  EXPECT_EQ(music().clip(), other);
}

}  // namespace
