/*
 * Plays sound effects by name through the engine's sound player and background clips through its
 * music player. The two button components attach their listeners a short time after starting, by
 * invoking a registered method by name. The music switch keeps no on/off state of its own: a click
 * flips the music player's flag, and the picture and the sound player's master volume are then
 * derived from that flag. The background music components pass their clip to the same music
 * player, so they all act on one shared track.
 */
#include "core/my_play_sound.h"
#include "core/tap_events.h"

#include "platform/graphics.h"
#include "platform/log.h"

namespace game {

namespace {
// Looked up at each call instead of cached, so the player is that of the engine current at that
// moment.
engine::SoundPlayer& Sounds() {
  return engine::Engine::Current().Get<engine::SoundPlayer>();
}
engine::MusicPlayer& Music() {
  return engine::Engine::Current().Get<engine::MusicPlayer>();
}
}  // namespace

// ---- MyPlaySound ----

void MyPlaySound::Play(const std::string& musicName, float delay) {
  Sounds().Play(musicName, 1, delay);
}

std::string MyPlaySound::NameOf(SoundName soundName) {
  switch (soundName) {
    case SoundName::Btn:
      return "click_btn";
    case SoundName::MusicBtn:
      return "dianji";
    case SoundName::SmallSuccess:
      return "小成功";
    case SoundName::Cheer:
      return "hecai";
    case SoundName::ChangeItem:
      return "换装小件";
    case SoundName::Error:
      return "错误音";
    case SoundName::Failure:
      return "失败";
  }
  // Reached only by a value cast from outside the enumerators, since each enumerator returns
  // above.
  return "";
}

void MyPlaySound::PlayDef(SoundName soundName, float delay) {
  Play(NameOf(soundName), delay);
}

void MyPlaySound::SmallSuccess() {
  PlayDef(SoundName::SmallSuccess);
}

void MyPlaySound::Success() {
  PlayDef(SoundName::Cheer);
}

void MyPlaySound::Stop(const std::string& musicName) {
  Sounds().StopAll(musicName);
}

// ---- MyButtonSound ----

void MyButtonSound::Start() {
  // The string must match the method name registered at the end of the file.
  Invoke("InitInvoke", 0.1);
}

void MyButtonSound::InitInvoke() {
  // The listeners hold a checked reference, so an event that fires after this component is
  // destroyed does nothing.
  engine::Ref<MyButtonSound> self(this);
  if (auto b = GetComponent<engine::Button>())
    b->onClick.AddListener([self] {
      if (self) self->PlayClick();
    });
  // Null when the object offers no tap event. An object with both a button and a tap event gets a
  // listener on each.
  if (engine::Event<>* tap = TapEvents::Of(gameObject()))
    tap->AddListener([self] {
      if (self) self->PlayClick();
    });
}

void MyButtonSound::PlayClick() {
  MyPlaySound::Play(soundName);
}

// ---- MusicBtnScript ----

void MusicBtnScript::Start() {
  Invoke("Init", 0.5);
}

// Needs `btn` set by the time the delayed call runs. The closing update applies the stored music
// state to picture and volume before the first click.
void MusicBtnScript::Init() {
  engine::Ref<MusicBtnScript> self(this);
  btn->onClick.AddListener([self] {
    if (self) self->OnClick();
  });
  DisplayUpdate();
}

void MusicBtnScript::OnClick() {
  // Played before the flip, while the master volume is still what the last update left: 1 when the
  // music is about to go off, 0 when it is about to come on.
  MyPlaySound::PlayDef(SoundName::MusicBtn);
  Music().SetMusicOn(!Music().musicOn());
  DisplayUpdate();
}

void MusicBtnScript::DisplayUpdate() {
  const bool on = Music().musicOn();
  Sounds().SetMasterVolume(on ? 1.0f : 0.0f);
  // The button's own picture: its target graphic, which data sets to the image on its object.
  engine::Ref<engine::Image> image = btn->targetGraphic.As<engine::Image>();
  // Used when the target graphic is unset or is not an image; the button's object must then carry
  // one.
  if (!image) image = btn->GetComponent<engine::Image>();
  image->set_sprite(on ? openSprite : closeSprite);
}

// Sets only the player's flag; the picture and the master volume follow at the next DisplayUpdate.
void MusicBtnScript::ToggleBGMusic(bool flag) {
  Music().SetMusicOn(flag);
}

// This flag belongs to the music player and is separate from the sound player's master volume.
void MusicBtnScript::ToggleSoundFx(bool flag) {
  Music().SetSoundOn(flag);
}

// ---- BGSoundPlay ----

void BGSoundPlay::Start() {
  // A missing clip is skipped silently here, while PlayBGMusic logs an error for it.
  if (BGMusic) Play();
}

void BGSoundPlay::Play() {
  PlaySound(BGMusic);
}

void BGSoundPlay::PlaySound(const std::shared_ptr<engine::AudioClip>& sound) {
  Music().Play(sound);
}

void BGSoundPlay::Stop() {
  // Acts on the shared player, so it also stops a clip that another component started; Pause and
  // Resume reach just as far.
  Music().Stop();
}

void BGSoundPlay::Pause() {
  Music().Pause();
}

void BGSoundPlay::Resume() {
  Music().Resume();
}

// ---- PlayBGMusic ----

void PlayBGMusic::Start() {
  // A scene whose clip was never set keeps the music it has.
  if (!BGMusic) {
    engine::log::Error("PlayBGMusic: no BGMusic set on " + gameObject().name());
    return;
  }
  Music().Play(BGMusic);
}

static const auto kRegMyPlaySound = engine::Register<MyPlaySound, engine::Behaviour>("MyPlaySound");
static const auto kRegMyButtonSound =
    engine::Register<MyButtonSound, engine::Behaviour>("MyButtonSound")
        .Field("soundName", &MyButtonSound::soundName)
        .Method("InitInvoke", &MyButtonSound::InitInvoke);
static const auto kRegMusicBtnScript =
    engine::Register<MusicBtnScript, engine::Behaviour>("MusicBtnScript")
        .Field("btn", &MusicBtnScript::btn)
        .Field("openSprite", &MusicBtnScript::openSprite)
        .Field("closeSprite", &MusicBtnScript::closeSprite)
        .Method("Init", &MusicBtnScript::Init)
        .Method("DisplayUpdate", &MusicBtnScript::DisplayUpdate)
        .Method("ToggleBGMusic", &MusicBtnScript::ToggleBGMusic)
        .Method("ToggleSoundFx", &MusicBtnScript::ToggleSoundFx);
static const auto kRegBGSoundPlay = engine::Register<BGSoundPlay, engine::Behaviour>("BGSoundPlay")
                                        .Field("BGMusic", &BGSoundPlay::BGMusic)
                                        .Method("Play", &BGSoundPlay::Play)
                                        .Method("Stop", &BGSoundPlay::Stop)
                                        .Method("Pause", &BGSoundPlay::Pause)
                                        .Method("Resume", &BGSoundPlay::Resume);
static const auto kRegPlayBGMusic = engine::Register<PlayBGMusic, engine::Behaviour>("PlayBGMusic")
                                        .Field("BGMusic", &PlayBGMusic::BGMusic);

}  // namespace game
