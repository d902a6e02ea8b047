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

// The names of the sounds the games play through MyPlaySound; Globe shows the same table.
struct SoundNames {
  static inline const std::string tongguanSound = "通关";
  static inline const std::string clickSound = "click_btn";
  static inline const std::string xiaochenggongSound = "小成功";
  static inline const std::string wupinruchangSound = "物品入场";
  static inline const std::string shuaSound = "shua";
  static inline const std::string daoruSound = "倒入";
  static inline const std::string okSound = "ok";
  static inline const std::string daoshuiSound = "倒水";
  static inline const std::string cuowuSound = "点击错误";
  static inline const std::string jinbiSound = "扣钱";
  static inline const std::string rushuiSound = "rushui";
  static inline const std::string duiSound = "对";
  static inline const std::string huanhuSound = "2欢呼音效";
  static inline const std::string shizhongSound = "时钟";
  static inline const std::string shibaiSound = "失败2";
  static inline const std::string lashenjingtouSound = "拉伸镜头";
  static inline const std::string guoangmofaSound = "光魔法";
  static inline const std::string jiandaoSound = "jiandao";
  static inline const std::string qieSound = "切水果";
  static inline const std::string jindushangzhangSound = "进度上涨";
  static inline const std::string kaijidanSound = "开鸡蛋";
  static inline const std::string qiaojidanSound = "敲鸡蛋";
  static inline const std::string maopaoSound = "冒泡";
  static inline const std::string fanyeSound = "翻书声音";
  static inline const std::string fangdaojueSound = "放道具";
  static inline const std::string qiegeSound = "切割";
  static inline const std::string guanqiawanchengSound = "关卡完成";
  static inline const std::string mojuluoxiaSound = "模具落下";
  static inline const std::string luoxiaSound = "模具落下2";
  static inline const std::string daoyanSound = "倒盐糖等";
  static inline const std::string jiningmengSound = "挤柠檬";
  static inline const std::string tankuangshouqiSound = "弹框收起";
  static inline const std::string jiaobanjiSound = "搅拌机";
  static inline const std::string waSound = "挖蛋白霜";
  static inline const std::string fangSound = "放入";
  static inline const std::string baozhaSound = "爆炸";
  static inline const std::string kaoxiangkaimenSound = "烤箱开门";
  static inline const std::string kaiguanSound = "烤箱开关 (2)";
  static inline const std::string kaopanhuachuSound = "金属烤盘滑出";
  static inline const std::string daoshui_loop_Sound = "倒水 (1)";
  static inline const std::string weiboluSound = "微波炉";
  static inline const std::string dingSound = "叮";
  static inline const std::string qiemianbaoSound = "qiemianbao";
  static inline const std::string jiaobanSound = "搅拌肉泥2";
  static inline const std::string yanhuaSound = "烟花";
  static inline const std::string chiSound = "吃饼干";
  static inline const std::string heSound = "吸管";
  static inline const std::string fangxiaSound = "放下";
};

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
