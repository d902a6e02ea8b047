/*
 * Runs three separate scene controllers: one starts the dress-up system and leaves for the map,
 * one repeats a pet's frame animation, and one leads from the clothing building to the next scene.
 * They do not call each other. The building sets a flag in Globe when it wakes and later reads an
 * index there to choose its destination. Button listeners hold a Ref to their controller and test
 * it before use.
 */
#include "games/dress_up/dressing_room.h"

#include "core/delay_call.h"
#include "core/my_play_sound.h"
#include "core/scene_loader.h"
#include "data/display_sl.h"
#include "data/globe.h"
#include "data/gold_coin.h"
#include "games/dress_up/dress_up_system.h"
#include "platform/log.h"
#include "platform/random.h"
#include "presentation/particle_manager.h"
#include "presentation/ui_scale_anim.h"

namespace game {

// ---- HuanZhuangGameManager ----

void HuanZhuangGameManager::Start() {
  if (nextBtn) {
    engine::Ref<HuanZhuangGameManager> self(this);
    nextBtn->onClick.AddListener([self] {
      if (self) self->Finish();
    });
  } else {
    engine::log::Error("HuanZhuangGameManager " + name() + ": no nextBtn");
  }
  if (auto coins = GoldCoinDisplay::Instance()) coins->UpdateValue(false);
}

void HuanZhuangGameManager::Play() {
  if (dressUpSystem)
    dressUpSystem->Play();
  else
    engine::log::Error("HuanZhuangGameManager " + name() + ": no dressUpSystem");
}

// The save comes before the scene load is requested, and finEvent listeners run after LoadScene
// has returned.
void HuanZhuangGameManager::Finish() {
  // The outfit itself was saved by the system's own finish.
  if (displaySL) displaySL->Save();
  MySceneLoader::LoadScene(kMapScene);
  finEvent.Invoke();
}

// ---- HuanYiJianPetAnim ----

void HuanYiJianPetAnim::Start() {
  // Drawn once per pet, between 5 and 6.5 s, replacing the registered field's value, so pets
  // started together need not blink in step.
  time = engine::random::Range(kMinInterval, kMaxInterval);
}

void HuanYiJianPetAnim::Update() {
  engine::Ref<LimitExec> limiter = LimitExec::Instance();
  // Asked every frame; the limiter, given this pet's own interval, decides when a play is due.
  // Without a limiter nothing plays.
  if (!limiter || !limiter->IsUsable(kLimitKey, time, this)) return;
  if (uIFrameAnim) uIFrameAnim->Play1Time();
}

// ---- FuZhuangDaLou ----

void FuZhuangDaLou::Awake() {
  Globe::isFuZhuangDaLou = true;
}

void FuZhuangDaLou::Start() {
  if (!xiayibu) {
    engine::log::Error("FuZhuangDaLou " + name() + ": no xiayibu");
    return;
  }
  engine::Ref<FuZhuangDaLou> self(this);
  xiayibu->onClick.AddListener([self] {
    if (self) self->Next();
  });
}

void FuZhuangDaLou::Next() {
  // Works once: the button is off from the first press.
  if (xiayibu) {
    if (!xiayibu->enabled()) return;
    // Switched off before the sound and the scene change, so a second press during the change
    // returns at the check above.
    xiayibu->set_enabled(false);
  }
  MyPlaySound::Play(Globe::okSound, 0);
  if (auto effects = ParticleManager::Instance()) effects->Show(transform().position(), kEffect);
  engine::Ref<SceneChangeCtrl> change = GetComponent<SceneChangeCtrl>();
  if (!change) {
    engine::log::Error("FuZhuangDaLou " + name() + ": no SceneChangeCtrl");
    return;
  }
  // An index of 0 leads to kShopScene; any other, such as 2, leads to kDressUpScene.
  change->ToScence(Globe::huazhuang_index != 0 ? kDressUpScene : kShopScene);
}

static const auto kRegHuanZhuang =
    engine::Register<HuanZhuangGameManager, engine::Behaviour>("HuanZhuangGameManager")
        .Field("dressUpSystem", &HuanZhuangGameManager::dressUpSystem)
        .Field("nextBtn", &HuanZhuangGameManager::nextBtn)
        .Field("displaySL", &HuanZhuangGameManager::displaySL)
        .Field("finEvent", &HuanZhuangGameManager::finEvent)
        .Method("Play", &HuanZhuangGameManager::Play)
        .Method("Finish", &HuanZhuangGameManager::Finish);
static const auto kRegPet =
    engine::Register<HuanYiJianPetAnim, engine::Behaviour>("HuanYiJianPetAnim")
        .Field("uIFrameAnim", &HuanYiJianPetAnim::uIFrameAnim)
        .Field("time", &HuanYiJianPetAnim::time)
        .Field("finEvent", &HuanYiJianPetAnim::finEvent)
        .Method("Play", &HuanYiJianPetAnim::Play)
        .Method("Finish", &HuanYiJianPetAnim::Finish);
static const auto kRegDaLou = engine::Register<FuZhuangDaLou, engine::Behaviour>("FuZhuangDaLou")
                                  .Field("xiayibu", &FuZhuangDaLou::xiayibu);

}  // namespace game
