/*
 * Runs the start screen from the moment the controller starts until the next scene loads.
 * StartSceneTemplate::Start wires the button, starts the music, plays whichever title reveals are
 * set and schedules the detail views; a tap then schedules the scene change. The two reveal
 * classes run on tweens and delayed calls, so Play returns at once and the end is told through
 * finEvent. References to scene objects are tested before use, so a scene may leave optional parts
 * unset. The registrations at the end tie fields and methods to their text names.
 */
#include "ads/start_scene.h"

#include "core/delay_call.h"
#include "core/my_play_sound.h"
#include "core/object_tools.h"
#include "core/scene_loader.h"
#include "platform/tween.h"
#include "platform/ui_tweens.h"
#include "platform/ui_widgets.h"
#include "presentation/ui_scale_anim.h"
#include "presentation/view_display.h"
#include "presentation/view_item_display.h"

namespace game {

// ---- TitleDisplay ----

void TitleDisplay::Awake() {
  // Empties the picture at load, so that the full title does not show before Play is called.
  if (title) title->set_fillAmount(0);
}

// The fill and the sweep run side by side. With time at 2 the sweep ends after 2 s and the fill
// after 2.3 s, because only the fill waits for kFillDelay. SweepEnd hangs on the sweep's tween, so
// without effect1 finEvent does not fire.
void TitleDisplay::Play() {
  if (title) {
    title->set_fillAmount(0);
    engine::tweens::FillTo(*title, 1, time).SetDelay(kFillDelay);
  }
  if (effect1) {
    effect1->SetActive(true);
    // Without movePos the target is the effect's own x: nothing moves, but the tween still takes
    // its time and ends in SweepEnd.
    const float x = movePos ? movePos->position().x : effect1->transform().position().x;
    engine::Ref<TitleDisplay> self(this);
    engine::tweens::MoveXTo(effect1->transform(), x, time)
        .SetEase(engine::Ease::Linear)
        .OnComplete([self] {
          if (self) self->SweepEnd();
        });
  }
  MyPlaySound::Play(kSound);
}

void TitleDisplay::SweepEnd() {
  if (effect) effect->SetActive(false);
  if (effect1) effect1->SetActive(false);
  if (effect3) effect3->SetActive(true);
  finEvent.Invoke();
}

// ---- TitleDisplay2 ----

void TitleDisplay2::Awake() {
  if (!title) return;
  // The world position must be read before the title becomes a child of the mask, since LateUpdate
  // puts the title back to this value.
  titlePos = title->position();
  if (mask) title->SetParent(mask.get(), true);
}

// The title is a child of the moving mask and would travel with it. Setting its world position
// again after the frame's updates keeps it still while the mask slides.
void TitleDisplay2::LateUpdate() {
  if (title) title->set_position(titlePos);
}

void TitleDisplay2::Play() {
  if (mask && movePos)
    engine::tweens::MoveXTo(*mask, movePos->position().x, kMoveSeconds)
        .SetEase(engine::Ease::Linear)
        .SetDelay(kMoveDelay);
  if (effect && effectMovePos)
    engine::tweens::MoveXTo(*effect, effectMovePos->position().x, kMoveSeconds);
  MyPlaySound::Play(soundName);
  if (!liZi) return;
  engine::Ref<TitleDisplay2> self(this);
  // Counted from Play, not from the end of the mask's slide: the particles start at 2 s, while the
  // mask, delayed by 0.3 s, arrives at 2.3 s. Both references are tested again because either
  // object may be gone by then.
  MyDelayCall::Run(kMoveSeconds, [self] {
    if (!self || !self->liZi) return;
    self->liZi->gameObject().SetActive(true);
    self->liZi->Play();
    self->finEvent.Invoke();
  });
}

// ---- StartSceneTemplate ----

void StartSceneTemplate::Start() {
  // The button may be any object: the click handler and the pulse are added here if the scene did
  // not supply them.
  if (startBtn) {
    auto btn = MethodExtensionForStage::GetOrAddComponent<engine::Button>(startBtn);
    engine::Ref<StartSceneTemplate> self(this);
    btn->onClick.AddListener([self] {
      if (self) self->StartBtnClick();
    });
    auto pulse = MethodExtensionForStage::GetOrAddComponent<UIScaleAnim>(startBtn);
    pulse->scaleMin = {0.9f, 0.9f, 0};
    pulse->scaleMax = {1.2f, 1.2f, 0};
    pulse->durationMin = 1;
    pulse->durationMax = 1;
    pulse->autoStart = true;
  }
  if (BGMusic) BGSoundPlay::PlaySound(BGMusic);
  TitleDisplay();
  // Counted from Start, so the details come in at 1.5 s, before a title reveal of the default 2 s
  // has ended.
  Invoke("DetailDisplay", kDetailDelay);
}

void StartSceneTemplate::TitleDisplay() {
  if (title) title->Play();
  if (title2) title2->Play();
}

void StartSceneTemplate::DetailDisplay() {
  if (detailView) detailView->Show();
  if (detailView2) detailView2->Show();
  if (EffectAfterShow) EffectAfterShow->Show();
}

void StartSceneTemplate::StartBtnClick() {
  MyPlaySound::Play(StartBtnClickSound);
  // The wait leaves time for the sound and the effect before the scene goes. Each tap schedules
  // its own ToMap call.
  Invoke("ToMap", kLeaveDelay);
  if (EffectPrefab && startBtn) {
    // The effect becomes a child of the button, so it also follows the button's pulse; its
    // position is then set to the button's own.
    engine::Ref<engine::GameObject> fx = engine::Instantiate(*EffectPrefab, &startBtn->transform());
    if (fx) fx->transform().set_position(startBtn->transform().position());
  }
}

void StartSceneTemplate::ToMap() {
  MySceneLoader::LoadScene(NextSceneName);
}

static const auto kRegTitleDisplay =
    engine::Register<TitleDisplay, engine::Behaviour>("TitleDisplay")
        .Field("title", &TitleDisplay::title)
        .Field("effect", &TitleDisplay::effect)
        .Field("effect1", &TitleDisplay::effect1)
        .Field("effect3", &TitleDisplay::effect3)
        .Field("movePos", &TitleDisplay::movePos)
        .Field("time", &TitleDisplay::time)
        .Field("finEvent", &TitleDisplay::finEvent)
        .Method("Play", &TitleDisplay::Play);

static const auto kRegTitleDisplay2 =
    engine::Register<TitleDisplay2, engine::Behaviour>("TitleDisplay2")
        .Field("mask", &TitleDisplay2::mask)
        .Field("title", &TitleDisplay2::title)
        .Field("movePos", &TitleDisplay2::movePos)
        .Field("effect", &TitleDisplay2::effect)
        .Field("effectMovePos", &TitleDisplay2::effectMovePos)
        .Field("soundName", &TitleDisplay2::soundName)
        .Field("titlePos", &TitleDisplay2::titlePos)
        .Field("liZi", &TitleDisplay2::liZi)
        .Field("finEvent", &TitleDisplay2::finEvent)
        .Method("Play", &TitleDisplay2::Play);

// Invoke finds "DetailDisplay" and "ToMap" by text, so these names and the strings passed to
// Invoke must change together.
static const auto kRegStartSceneTemplate =
    engine::Register<StartSceneTemplate, engine::Behaviour>("StartSceneTemplate")
        .Field("title", &StartSceneTemplate::title)
        .Field("title2", &StartSceneTemplate::title2)
        .Field("detailView", &StartSceneTemplate::detailView)
        .Field("detailView2", &StartSceneTemplate::detailView2)
        .Field("startBtn", &StartSceneTemplate::startBtn)
        .Field("StartBtnClickSound", &StartSceneTemplate::StartBtnClickSound)
        .Field("BGMusic", &StartSceneTemplate::BGMusic)
        .Field("EffectPrefab", &StartSceneTemplate::EffectPrefab)
        .Field("EffectAfterShow", &StartSceneTemplate::EffectAfterShow)
        .Field("NextSceneName", &StartSceneTemplate::NextSceneName)
        .Method("TitleDisplay", &StartSceneTemplate::TitleDisplay)
        .Method("DetailDisplay", &StartSceneTemplate::DetailDisplay)
        .Method("StartBtnClick", &StartSceneTemplate::StartBtnClick)
        .Method("ToMap", &StartSceneTemplate::ToMap);

}  // namespace game
