/*
 * Runs three cleaning tools in turn and plays the animations of tools dropped on dirty spots.
 * AnimPlay receives the dropped tool, TakeTool seats it in the spot's slot, and ReleaseTool hands
 * it back once the spot is done. Touches raise a MaBuCaAnim2's value, and MaBuGame averages its
 * child spots each frame for the shared progress bar. A finished tool raises finEvent, which
 * starts the next tool or ends the whole game. SaoBaAnim is a sweep on its own fixed timeline and
 * bypasses the shared seating steps.
 */
#include "games/supermarket/cleaning_tools.h"

#include <cmath>
#include <limits>

#include "core/delay_call.h"
#include "core/my_play_sound.h"
#include "core/my_widget.h"
#include "interaction/drag_item.h"
#include "interaction/touch_pieces.h"
#include "platform/canvas.h"
#include "platform/delayed_call.h"
#include "platform/registry.h"
#include "platform/tween.h"
#include "presentation/guide.h"
#include "presentation/particle_manager.h"
#include "presentation/progress_bar.h"
#include "presentation/ui_move_anim.h"
#include "presentation/view_item_display.h"
#include "presentation/view_users.h"

namespace game {

using engine::Ref;

namespace {

void Touchable(const Ref<engine::GameObject>& go, bool on) {
  if (go) MyWidget::Ray(&go->transform(), on);
}

void Touchable(engine::Component& c, bool on) {
  MyWidget::Ray(&c.transform(), on);
}

}  // namespace

// ---- QingJieGongJuGame ----

void QingJieGongJuGame::Start() {
  // The links are made once here rather than in Play, so playing again does not double them. All
  // three tools have to be set for the chain to reach Finish, since an unset one neither starts
  // nor passes the turn on.
  Ref<QingJieGongJuGame> self = this;
  auto chain = [self](const Ref<MaBuGame>& from, auto next) {
    if (!from) return;
    from->finEvent.AddListener([self, next] {
      MyDelayCall::Run(kNextToolDelay, [self, next] {
        if (self) next(*self);
      });
    });
  };
  chain(maBu, [](QingJieGongJuGame& g) {
    if (g.tuoBa) g.tuoBa->Play();
  });
  chain(tuoBa, [](QingJieGongJuGame& g) {
    if (g.xiChenQi) g.xiChenQi->Play();
  });
  chain(xiChenQi, [](QingJieGongJuGame& g) { g.Finish(); });
}

void QingJieGongJuGame::Play() {
  if (auto view = GetComponent<ViewItemDisplay>()) view->Show();
  // The delayed call holds the first tool itself, so it does not need this object to start it.
  Ref<MaBuGame> first = maBu;
  MyDelayCall::Run(kFirstToolDelay, [first] {
    if (first) first->Play();
  });
}

void QingJieGongJuGame::Finish() {
  Ref<QingJieGongJuGame> self = this;
  MyDelayCall::Run(kFinishDelay, [self] {
    if (!self) return;
    if (auto view = self->GetComponent<ViewItemDisplay>()) view->Hide();
    self->finEvent.Invoke();
  });
}

// ---- MaBuGame ----

void MaBuGame::Start() {
  // The search replaces any list the scene data supplied, so only spots below this object count
  // towards the bar.
  maBuCaAnim2s = GetComponentsInChildren<MaBuCaAnim2>();
}

void MaBuGame::Play() {
  // Without maBu nothing starts, and isPlaying stays as it was.
  if (!maBu) return;
  if (auto view = maBu->GetComponent<ViewItemDisplay>()) view->Show();
  maBu->Play();
  Ref<MaBuGame> self = this;
  maBu->finEvent.AddListener([self] {
    if (self) self->Finish();
  });
  if (ProgressBar::Instance) ProgressBar::Instance->ShowWithZero();
  isPlaying = true;
}

float MaBuGame::MeanValue() const {
  if (maBuCaAnim2s.empty()) return std::numeric_limits<float>::quiet_NaN();
  float sum = 0;
  for (const auto& spot : maBuCaAnim2s)
    if (spot) sum += spot->value;
  // The divisor is the full list size, so an unset entry counts as 0: values 1 and 0.5 beside one
  // unset entry give 1.5 / 3 = 0.5.
  return sum / static_cast<float>(maBuCaAnim2s.size());
}

void MaBuGame::Update() {
  if (!isPlaying) return;
  const float mean = MeanValue();
  // Not a number never differs by more than the step: a game without spots keeps its bar at 0.
  if (std::fabs(mean - lastValue) > kBarStep) {
    if (ProgressBar::Instance) ProgressBar::Instance->UpdateValue(mean, kBarTime);
    // Updated only together with the bar, so changes too small to show add up until they pass the
    // step instead of being lost.
    lastValue = mean;
  }
}

void MaBuGame::Finish() {
  // Cleared first so that Update cannot overwrite the full bar with a mean below 1.
  isPlaying = false;
  if (maBu)
    if (auto view = maBu->GetComponent<ViewItemDisplay>()) view->Hide();
  if (Ref<ProgressBar> bar = ProgressBar::Instance) {
    bar->UpdateValue(1, kBarTime);
    // Waits for the fill animation before hiding. The next tool shows this same bar kNextToolDelay
    // after finEvent, so that delay has to be longer than kBarTime, or this call would hide the
    // new tool's bar.
    MyDelayCall::Run(kBarTime, [bar] {
      if (bar) bar->Hide(false);
    });
  }
  ParticleManager::BigSuccess();
  MyPlaySound::SmallSuccess();
  finEvent.Invoke();
}

// ---- MaBuSpotBase ----

void MaBuSpotBase::TakeTool(const Ref<engine::GameObject>& tool, std::function<void()> then) {
  if (!tool) return;
  Guide::Instance()->End();
  // Touches on the tool stay off while the spot holds it, so it cannot be dragged out halfway;
  // ReleaseTool turns them back on.
  Touchable(tool, false);
  DragItemActionStart(tool);
  // Lets the tool's canvas sort on its own, whatever canvas it is parented under next.
  if (Ref<engine::Canvas> canvas = tool->GetComponent<engine::Canvas>())
    canvas->set_overrideSorting(true);
  if (slot) {
    // Parenting comes first because local zero then means the slot's own position.
    tool->transform().SetParent(slot.get(), true);
    engine::tweens::LocalMoveTo(tool->transform(), {0, 0, 0}, kSnapTime);
  }
  // The callback waits the same time even without a slot. It runs after this method has returned,
  // so what it captures has to be checked again there.
  MyDelayCall::Run(kSnapTime, std::move(then));
}

void MaBuSpotBase::ReleaseTool(const Ref<engine::GameObject>& tool) {
  if (tool) {
    Touchable(tool, true);
    if (Ref<DragItem> item = tool->GetComponent<DragItem>()) item->ContinueCtrl();
  }
  // The copied reference lets the delayed call work without this object. The wait leaves time for
  // particles already in the air.
  Ref<engine::ParticleSystem> sparkle = liZi;
  MyDelayCall::Run(kParticleOffDelay, [sparkle] {
    if (sparkle) sparkle->gameObject().SetActive(false);
  });
}

void MaBuSpotBase::PlayEffect() {
  if (liZi) ParticleManager::Play(liZi);
  if (movePath) movePath->Move();
}

// ---- MaBuCaAnim2 ----

void MaBuCaAnim2::Start() {
  // The spot ignores touches until a tool is seated; AnimPlay's callback opens it.
  Touchable(*this, false);
}

void MaBuCaAnim2::AnimPlay(Ref<engine::GameObject> targetGO) {
  if (!targetGO) return;
  // Kept because the release happens much later, in ValueAdd, which gets no tool passed in.
  target = targetGO;
  Ref<MaBuCaAnim2> self = this;
  TakeTool(targetGO, [self] {
    if (!self) return;
    // Play resets the value and attaches the listener before touches are let through.
    self->Play();
    Touchable(*self, true);
  });
}

void MaBuCaAnim2::Play() {
  value = 0;
  if (touchPad) {
    touchPad->Play();
    // Play runs again whenever a tool is seated here. Without the removal, one touch event would
    // then advance the value twice.
    if (touchListener_) touchPad->touchEvent.RemoveListener(touchListener_);
    Ref<MaBuCaAnim2> self = this;
    touchListener_ = touchPad->touchEvent.AddListener([self] {
      if (self) self->ValueAdd();
    });
  }
  if (guideView) guideView->Show();
}

void MaBuCaAnim2::ValueAdd() {
  // One event stands for kEventSeconds of wiping, so durationTime has to be above zero. If the two
  // were 0.1 and 2, each event would add 0.05 and about 20 events would finish the spot.
  value += kEventSeconds / durationTime;
  Ref<LimitExec> limiter = LimitExec::Instance();
  // The dirt's opacity mirrors the progress: at value 0.25 it fades towards 0.75. The fade lasts
  // as long as the limiter's interval, so one fade runs into the next.
  if (display && limiter->IsUsable("Fade", kFadeInterval, this))
    MyWidget::Fade(display, 1 - value, static_cast<float>(kFadeInterval));
  if (limiter->IsUsable("Effect", kEffectInterval, this)) {
    PlayEffect();
    MyPlaySound::Play(soundName);
  }
  // The value stays at or above 1 for events that still arrive, so the limiter is what holds back
  // a second release and finEvent.
  if (value >= 1 && limiter->IsUsable("Value1", kCleanInterval, this)) {
    if (touchPad) touchPad->Stop();
    if (guideView) guideView->Hide();
    if (liZi) liZi->Stop();
    ReleaseTool(target);
    Finish();
  }
}

void MaBuCaAnim2::Finish() {
  // Only touches are closed. The value keeps its final figure, so MeanValue goes on counting this
  // spot as done.
  Touchable(*this, false);
  finEvent.Invoke();
}

// ---- MaBuCaAnim ----

void MaBuCaAnim::AnimPlay(Ref<engine::GameObject> targetGO) {
  if (!targetGO) return;
  Ref<MaBuCaAnim> self = this;
  TakeTool(targetGO, [self] {
    if (!self) return;
    if (self->display) MyWidget::Fade(self->display, 0.0f, kCleanTime);
    self->PlayEffect();
    for (double at : {0.0, 1.0, 2.0})
      MyPlaySound::Play(kSound, static_cast<float>(at));
  });
  // This wait starts at the drop, not when the tool is seated, so kCleanTime has to be longer than
  // kSnapTime. The fade starts kSnapTime later and therefore ends that much after the release.
  MyDelayCall::Run(kCleanTime, [self, targetGO] {
    if (self) self->ReleaseTool(targetGO);
  });
}

// ---- SaoBaAnim ----

void SaoBaAnim::AnimPlay(Ref<engine::GameObject> targetGO) {
  if (!targetGO) return;
  // Paired with the Show at the end of the timeline, which depends on the same flag.
  if (IsHideUIView) UIView::Hide();
  DragItemActionStart(targetGO);
  if (saoBaRotateSlot) {
    // The slot does the travelling and swinging, and the tool follows as its child.
    targetGO->transform().SetParent(saoBaRotateSlot.get(), true);
    engine::tweens::LocalMoveTo(targetGO->transform(), {0, 0, 0}, kSnapTime);
  }
  // The sweep waits on the engine's scheduler itself; a scene load still cancels it.
  Ref<SaoBaAnim> self = this;
  engine::delayed::Run(kSnapTime, [self, targetGO] {
    if (!self) return;
    if (self->boQi && self->boQiPos)
      engine::tweens::MoveTo(*self->boQi, self->boQiPos->position(), kDustTime);
    if (self->saoBaPos && self->saoBaRotateSlot)
      engine::tweens::MoveTo(*self->saoBaRotateSlot, self->saoBaPos->position(), kTravelTime)
          .SetEase(engine::Ease::Linear);
    self->RotateOneTime();
    // With the stroke just started, four strokes begin at 0, 0.5, 1 and 1.5 s after seating. A
    // swing out and back takes twice kSwingTime, which has to fit into 0.5 s for strokes not to
    // overlap. The garbage starts to fade with the third stroke, and control returns at 2 s.
    for (double at : {0.5, 1.0, 1.5})
      engine::delayed::Run(at, [self] {
        if (self) self->RotateOneTime();
      });
    engine::delayed::Run(1.0, [self] {
      if (self) self->HideGarbage(self->lajiArray);
    });
    engine::delayed::Run(2.0, [self, targetGO] {
      if (!self) return;
      if (targetGO)
        if (Ref<DragItem> item = targetGO->GetComponent<DragItem>()) item->ContinueCtrl();
      if (self->IsHideUIView) UIView::Show();
    });
  });
}

// One stroke out to kSwingAngle and back to 0. Sound and dust come at the far end, and the slot is
// checked again there because it may have gone during the swing.
void SaoBaAnim::RotateOneTime() {
  if (!saoBaRotateSlot) return;
  Ref<SaoBaAnim> self = this;
  engine::tweens::LocalRotateTo(*saoBaRotateSlot, {0, 0, kSwingAngle}, kSwingTime)
      .OnComplete([self] {
        if (!self || !self->saoBaRotateSlot) return;
        MyPlaySound::Play(kSound);
        engine::tweens::LocalRotateTo(*self->saoBaRotateSlot, {0, 0, 0}, kSwingTime);
        if (self->saoBaLiZi) ParticleManager::Play(self->saoBaLiZi);
      });
}

// Items are faded out but not deactivated here; unset entries are skipped.
void SaoBaAnim::HideGarbage(const std::vector<Ref<engine::GameObject>>& items) {
  for (const auto& item : items)
    if (item) MyWidget::Fade(item, 0.0f, kGarbageTime);
}

// ---- Registration ----

static const auto kRegQingJieGongJuGame =
    engine::Register<QingJieGongJuGame, engine::Behaviour>("QingJieGongJuGame")
        .Field("maBu", &QingJieGongJuGame::maBu)
        .Field("tuoBa", &QingJieGongJuGame::tuoBa)
        .Field("xiChenQi", &QingJieGongJuGame::xiChenQi)
        .Field("finEvent", &QingJieGongJuGame::finEvent)
        .Method("Play", &QingJieGongJuGame::Play)
        .Method("Finish", &QingJieGongJuGame::Finish);

static const auto kRegMaBuGame = engine::Register<MaBuGame, engine::Behaviour>("MaBuGame")
                                     .Field("maBu", &MaBuGame::maBu)
                                     .Field("maBuCaAnim2s", &MaBuGame::maBuCaAnim2s)
                                     .Field("lastValue", &MaBuGame::lastValue)
                                     .Field("isPlaying", &MaBuGame::isPlaying)
                                     .Field("finEvent", &MaBuGame::finEvent)
                                     .Method("Play", &MaBuGame::Play)
                                     .Method("Finish", &MaBuGame::Finish);

// Registers the four fields that the spot types share and returns the builder, so a caller can
// chain its own. The field types are spelled out because &T::slot names an inherited member, and
// its type then refers to the base class rather than T.
template <class T>
auto RegisterSpot(const char* name) {
  return engine::Register<T, DragItemAnimLauncher>(name)
      .template Field<Ref<engine::Transform>>("slot", &T::slot)
      .template Field<Ref<UIMovePath>>("movePath", &T::movePath)
      .template Field<Ref<engine::GameObject>>("display", &T::display)
      .template Field<Ref<engine::ParticleSystem>>("liZi", &T::liZi);
}

static const auto kRegMaBuCaAnim2 = RegisterSpot<MaBuCaAnim2>("MaBuCaAnim2")
                                        .Field("soundName", &MaBuCaAnim2::soundName)
                                        .Field("durationTime", &MaBuCaAnim2::durationTime)
                                        .Field("touchPad", &MaBuCaAnim2::touchPad)
                                        .Field("value", &MaBuCaAnim2::value)
                                        .Field("guideView", &MaBuCaAnim2::guideView)
                                        .Field("target", &MaBuCaAnim2::target)
                                        .Method("Play", &MaBuCaAnim2::Play)
                                        .Method("ValueAdd", &MaBuCaAnim2::ValueAdd)
                                        .Method("Finish", &MaBuCaAnim2::Finish);

static const auto kRegMaBuCaAnim = RegisterSpot<MaBuCaAnim>("MaBuCaAnim")
                                       .Method("Finish", &MaBuCaAnim::Finish)
                                       .Method("Play", &MaBuCaAnim::Play);

// Registered directly on the launcher base, without the shared spot fields, because the sweep uses
// its own slot and particles.
static const auto kRegSaoBaAnim = engine::Register<SaoBaAnim, DragItemAnimLauncher>("SaoBaAnim")
                                      .Field("boQi", &SaoBaAnim::boQi)
                                      .Field("boQiPos", &SaoBaAnim::boQiPos)
                                      .Field("saoBaRotateSlot", &SaoBaAnim::saoBaRotateSlot)
                                      .Field("saoBaPos", &SaoBaAnim::saoBaPos)
                                      .Field("saoBaLiZi", &SaoBaAnim::saoBaLiZi)
                                      .Field("lajiArray", &SaoBaAnim::lajiArray)
                                      .Field("IsHideUIView", &SaoBaAnim::IsHideUIView)
                                      .Method("RotateOneTime", &SaoBaAnim::RotateOneTime);

}  // namespace game
