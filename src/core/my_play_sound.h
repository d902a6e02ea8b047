// Sound helpers: every sound effect is played by name through MyPlaySound over the named-sound
// player; background music goes through the music player. The small components give buttons
// their click sound, switch the music and start a scene's music.
#pragma once

#include <memory>
#include <string>

#include "platform/engine.h"
#include "platform/sound.h"
#include "platform/texture.h"
#include "platform/ui_widgets.h"

namespace game {

enum class SoundName {
  Btn = 0,
  MusicBtn = 1,
  SmallSuccess = 2,
  Cheer = 3,
  ChangeItem = 4,
  Error = 5,
  Failure = 6
};

// Static helpers only; the component itself does nothing.
class MyPlaySound : public engine::Behaviour {
 public:
  // Once, fire-and-forget, at full volume, after `delay` seconds.
  static void Play(const std::string& musicName, float delay = 0);
  // The fixed sound of the table; any other value plays the empty name.
  static void PlayDef(SoundName soundName, float delay = 0);
  static void SmallSuccess();
  static void Success();
  // Every playing or waiting instance of the group.
  static void Stop(const std::string& musicName);
  // The sound group a fixed sound plays ("" for a value outside the table).
  static std::string NameOf(SoundName soundName);
};

// Gives a button (and a pointer-down listener) on its object its click sound.
class MyButtonSound : public engine::Behaviour {
 public:
  std::string soundName = "click_btn";
  void InitInvoke();

 protected:
  void Start() override;

 private:
  void PlayClick();
};

// The music on/off button; it silences the named sounds too.
class MusicBtnScript : public engine::Behaviour {
 public:
  engine::Ref<engine::Button> btn;
  std::shared_ptr<engine::Sprite> openSprite;
  std::shared_ptr<engine::Sprite> closeSprite;

  void Init();
  void DisplayUpdate();
  void ToggleBGMusic(bool flag);
  void ToggleSoundFx(bool flag);

 protected:
  void Start() override;

 private:
  void OnClick();
};

class BGSoundPlay : public engine::Behaviour {
 public:
  std::shared_ptr<engine::AudioClip> BGMusic;

  void Play();
  static void PlaySound(const std::shared_ptr<engine::AudioClip>& sound);
  void Stop();
  void Pause();
  void Resume();

 protected:
  void Start() override;
};

// Starts its clip as the background music when it starts.
class PlayBGMusic : public engine::Behaviour {
 public:
  std::shared_ptr<engine::AudioClip> BGMusic;

 protected:
  void Start() override;
};

}  // namespace game
