/*
 * Moves items into place and turns screws for the story, with finEvent as the signal that links
 * one step to the next. A screw step goes from AnimPlay, which settles the arriving item and opens
 * the rub control, to HandleStageAction, which turns the head on reports below 1 and ends on 1 or
 * more, and then to HandBack. LuoSiDaoTotalCtrl chains four launchers by listening to their
 * finEvent. Delayed callbacks test the captured step before they touch it.
 */
#include "games/story/assembly_steps.h"

#include <algorithm>

#include "core/delay_call.h"
#include "core/my_play_sound.h"
#include "core/my_widget.h"
#include "core/object_tools.h"
#include "interaction/drag_item.h"
#include "interaction/pouring_tools.h"
#include "interaction/rotate_controls.h"
#include "platform/canvas.h"
#include "platform/log.h"
#include "platform/registry.h"
#include "platform/tween.h"
#include "presentation/particle_manager.h"
#include "presentation/ui_scale_anim.h"
#include "presentation/view_item_display.h"

namespace game {

using engine::Ref;

// ---- Lv2QiaoKeLiFangRuAnim ----

void Lv2QiaoKeLiFangRuAnim::PlayOneTime() {
  engine::log::Info(kLog);
  // Presses after the last share are dropped, so finEvent fires once per run. The second test also
  // keeps a zero clickTime away from the division below.
  if (currentClickTime >= clickTime || clickTime <= 0) return;
  const int count = static_cast<int>(items.size());
  // Integer division rounded up. With 5 items and clickTime 4 a share is 2: the presses move items
  // 0-1, 2-3, then 4 alone. On the fourth, `from` is 6 and `to` is 5, so the loop is empty, but
  // the press still counts.
  const int share = (count + clickTime - 1) / clickTime;
  const int from = share * currentClickTime;
  const int to = std::min(share * (currentClickTime + 1), count);
  if (posArray.size() < items.size())
    engine::log::Error("Lv2QiaoKeLiFangRuAnim: fewer places than chocolates on " + name());
  for (int i = from; i < to; ++i) {
    Ref<engine::Transform> item = items[static_cast<std::size_t>(i)];
    Ref<engine::Transform> place =
        i < static_cast<int>(posArray.size()) ? posArray[static_cast<std::size_t>(i)] : nullptr;
    if (!item || !place) continue;
    // The stagger restarts at each press: its first item leaves with no delay, the next after 0.5
    // s, the third after 1 s.
    MyDelayCall::Run(kGap * (i - from), [item, place] {
      if (!item || !place) return;
      engine::tweens::MoveTo(*item, place->position(), kMoveTime);
      engine::tweens::RotateTo(*item, place->eulerAngles(), kMoveTime);
    });
  }
  ++currentClickTime;
  if (currentClickTime < clickTime) return;
  Ref<Lv2QiaoKeLiFangRuAnim> self = this;
  MyDelayCall::Run(kFinDelay, [self] {
    if (self) self->finEvent.Invoke();
  });
}

// ---- ShuGuiLuoSiBase ----

void ShuGuiLuoSiBase::Start() {
  MyWidget::FadeImmediate(luoSiFuShi, 1);
  MyWidget::FadeImmediate(luoSiDao, 0);
  if (!rotatingTouchControl) {
    engine::log::Error("Lv2ShuGuiLuoSiAnim: no rotatingTouchControl on " + name());
    return;
  }
  MyWidget::FadeWithRay(rotatingTouchControl, 0, 0);
  Ref<ShuGuiLuoSiBase> self = this;
  // One listener serves all arrivals. Added in AnimPlay instead, it would pile up, and one report
  // would be handled several times.
  rotatingTouchControl->ValueChangeEvent.AddListener([self](float v) {
    if (self) self->HandleStageAction(v);
  });
}

void ShuGuiLuoSiBase::PlayFrames(bool on) {
  if (!luoSiDaoAnim) return;
  if (on)
    luoSiDaoAnim->Play();
  else
    luoSiDaoAnim->Stop();
}

// Without an item, as from PlayTest, nothing is snapped and the old target is cleared, so it is
// neither faded nor handed back; the rub control opens all the same.
void ShuGuiLuoSiBase::AnimPlay(Ref<engine::GameObject> targetGO) {
  if (targetGO) {
    target = &targetGO->transform();
    if (slot)
      SnapIntoSlot(*this, targetGO, slot);
    else
      engine::log::Error("Lv2ShuGuiLuoSiAnim: no slot on " + name());
  } else {
    target = nullptr;
  }
  awaitingEnd_ = true;
  Ref<ShuGuiLuoSiBase> self = this;
  MyDelayCall::Run(kSettle, [self] {
    if (!self) return;
    if (Ref<RotatingTouchControl> rub = self->rotatingTouchControl) {
      rub->Play();
      MyWidget::FadeWithRay(rub, 1, kAnimTime);
      MyWidget::ToTop(Ref<engine::Transform>(&rub->transform()));
      MethodExtensionForStage::GetOrAddComponent<engine::GraphicRaycaster>(rub);
    }
    if (self->luoSiDaoAnim)
      MyWidget::ToTop(Ref<engine::Transform>(&self->luoSiDaoAnim->transform()));
    // The step's own screwdriver picture stands in for the item while screwing.
    if (self->target) MyWidget::FadeImmediate(self->target, 0);
    MyWidget::FadeImmediate(self->luoSiDao, 1);
  });
}

void ShuGuiLuoSiBase::HandleStageAction(float value) {
  if (value >= 1) {
    // Reports of 1 or more that come before an arrival or after its ending stop here; otherwise
    // the success effects and finEvent would repeat.
    if (!awaitingEnd_) return;
    awaitingEnd_ = false;
    if (target) MyWidget::FadeImmediate(target, 1);
    MyWidget::FadeImmediate(luoSiDao, 0);
    EndFades();
    ParticleManager::SmallSuccess(transform());
    MyPlaySound::SmallSuccess();
    Ref<ShuGuiLuoSiBase> self = this;
    MyDelayCall::Run(kEndDelay, [self] {
      if (self) self->HandBack(true);
    });
    return;
  }
  // A report inside the interval is dropped, not queued, so fast rubbing does not pile up turns.
  if (!LimitExec::Instance()->IsUsable(kLimitKey, kTurnInterval, this)) return;
  PlayFrames(true);
  // A relative half turn: +180 degrees in the first form, -180 in the second. The frames start
  // with it and are stopped once kAnimTime is over.
  MyWidget::RotateAdd(luoSiFuShi, {0, 0, 180 * TurnDirection()}, kAnimTime);
  MyPlaySound::Play(kTurnSound);
  Ref<ShuGuiLuoSiBase> self = this;
  MyDelayCall::Run(kAnimTime, [self] {
    if (self) self->PlayFrames(false);
  });
}

void ShuGuiLuoSiBase::HandBack(bool withFinEvent) {
  // The order matters to listeners: the item's control resumes first, finEvent runs before the
  // step is hidden, and the hiding comes last. A form that does not hide plays no done sound.
  if (target)
    if (Ref<DragItem> item = target->gameObject().GetComponent<DragItem>()) item->ContinueCtrl();
  if (withFinEvent) finEvent.Invoke();
  if (!HideAtEnd()) return;
  MyPlaySound::Play(kDoneSound);
  if (Ref<ViewItemDisplay> view = GetComponent<ViewItemDisplay>())
    view->Hide();
  else
    engine::log::Error("Lv2ShuGuiLuoSiAnim: no ViewItemDisplay to hide " + name());
}

// ---- Lv2ShuGuiLuoSiAnim ----

void Lv2ShuGuiLuoSiAnim::Start() {
  ShuGuiLuoSiBase::Start();
  MyWidget::FadeImmediate(luoSiCeShi, 0);
}

void Lv2ShuGuiLuoSiAnim::EndFades() {
  PlayFrames(false);
  MyWidget::Fade(luoSiFuShi, 0.0f, kAnimTime);
  MyWidget::Fade(luoSiCeShi, 1.0f, kAnimTime);
}

void Lv2ShuGuiLuoSiAnim::ArrowOrbitBtnEnd() {
  if (luoSiDao)
    if (Ref<UIFrameAnim> frames = luoSiDao->gameObject().GetComponent<UIFrameAnim>())
      frames->Play();
  PlayFrames(true);
  // 720 degrees in 2 s averages 180 every 0.5 s, so the sounds at 0, 0.5, 1 and 1.5 s give one per
  // half turn.
  MyWidget::Rotate(luoSiFuShi, {0, 0, 720}, kArrowTurnTime);
  for (double at : {0.0, 0.5, 1.0, 1.5})
    MyPlaySound::Play(kTurnSound, static_cast<float>(at));
  Ref<Lv2ShuGuiLuoSiAnim> self = this;
  MyDelayCall::Run(kArrowTurnTime, [self] {
    if (!self) return;
    self->PlayFrames(false);
    if (self->target) MyWidget::FadeImmediate(self->target, 1);
    MyWidget::FadeImmediate(self->luoSiDao, 0);
    MyWidget::Fade(self->luoSiFuShi, 0.0f, kAnimTime);
    MyWidget::Fade(self->luoSiCeShi, 1.0f, kAnimTime);
  });
  // Runs at 2.1 s, 0.1 s after the fades begin. The item is still handed back and the step hidden.
  MyDelayCall::Run(kArrowTurnTime + kEndDelay, [self] {
    if (self) self->HandBack(false);
  });
}

// ---- Lv2ShuGuiLuoSiAnim2 ----

void Lv2ShuGuiLuoSiAnim2::Start() {
  ShuGuiLuoSiBase::Start();
  // Enlarged to 1.2 here and brought back to 1 in EndFades, so the head seems to sink in.
  if (luoSiFuShi) luoSiFuShi->set_localScale(engine::Vec3{1, 1, 1} * kHeadScale);
}

void Lv2ShuGuiLuoSiAnim2::EndFades() {
  if (luoSiFuShi) engine::tweens::ScaleTo(*luoSiFuShi, 1.0f, kAnimTime);
}

// ---- LuoSiDaoTotalCtrl ----

void LuoSiDaoTotalCtrl::AnimPlay(Ref<engine::GameObject> targetGO) {
  if (targetGO) {
    target = &targetGO->transform();
    targetGO->SetActive(false);
    DragItemActionStart(targetGO);
  }
  // Each listener is removed from the step it was added to, even if the anim fields have changed
  // since. Without this a second play would start the following steps twice.
  for (auto& [step, id] : listeners_)
    if (step) step->finEvent.RemoveListener(id);
  listeners_.clear();
  const std::vector<Ref<DragItemAnimLauncher>> steps{anim1, anim2, anim3, anim4};
  if (std::any_of(steps.begin(), steps.end(), [](const auto& s) { return !s; })) {
    engine::log::Error("LuoSiDaoTotalCtrl: four arrival steps are needed on " + name());
    return;
  }
  Ref<LuoSiDaoTotalCtrl> self = this;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const bool last = i + 1 == steps.size();
    Ref<DragItemAnimLauncher> next = last ? nullptr : steps[i + 1];
    // Each end starts the next step 1.5 s later; after the last one the same wait leads to the
    // item's return and finEvent. A full run thus adds 4 x 1.5 = 6 s to the steps' own time.
    const engine::ListenerId id = steps[i]->finEvent.AddListener([self, next, targetGO] {
      MyDelayCall::Run(kGap, [self, next, targetGO] {
        if (!self) return;
        if (next) {
          next->AnimPlay(targetGO);
          return;
        }
        if (targetGO) targetGO->SetActive(true);
        self->finEvent.Invoke();
      });
    });
    listeners_.emplace_back(steps[i], id);
  }
  // Started after the linking, so a step that ends at once still finds its listener.
  anim1->AnimPlay(targetGO);
}

// ---- Registration ----

static const auto kRegLv2QiaoKeLiFangRuAnim =
    engine::Register<Lv2QiaoKeLiFangRuAnim, engine::Behaviour>("Lv2QiaoKeLiFangRuAnim")
        .Field("items", &Lv2QiaoKeLiFangRuAnim::items)
        .Field("posArray", &Lv2QiaoKeLiFangRuAnim::posArray)
        .Field("clickTime", &Lv2QiaoKeLiFangRuAnim::clickTime)
        .Field("currentClickTime", &Lv2QiaoKeLiFangRuAnim::currentClickTime)
        .Field("finEvent", &Lv2QiaoKeLiFangRuAnim::finEvent)
        .Method("Play", &Lv2QiaoKeLiFangRuAnim::Play)
        .Method("PlayOneTime", &Lv2QiaoKeLiFangRuAnim::PlayOneTime)
        .Method("Finish", &Lv2QiaoKeLiFangRuAnim::Finish);

// The forms' fields live in their shared base; each form registers them in its own order.
template <class T, class M>
constexpr M T::*Own(M ShuGuiLuoSiBase::*m) {
  // Naming an inherited member through the form still yields a pointer to a base member, and
  // template deduction does not convert it. The cast makes it a member of T.
  return static_cast<M T::*>(m);
}

static const auto kRegLv2ShuGuiLuoSiAnim =
    engine::Register<Lv2ShuGuiLuoSiAnim, DragItemAnimLauncher>("Lv2ShuGuiLuoSiAnim")
        .Field("slot", Own<Lv2ShuGuiLuoSiAnim>(&ShuGuiLuoSiBase::slot))
        .Field("luoSiFuShi", Own<Lv2ShuGuiLuoSiAnim>(&ShuGuiLuoSiBase::luoSiFuShi))
        .Field("luoSiCeShi", &Lv2ShuGuiLuoSiAnim::luoSiCeShi)
        .Field("luoSiDao", Own<Lv2ShuGuiLuoSiAnim>(&ShuGuiLuoSiBase::luoSiDao))
        .Field("luoSiDaoAnim", Own<Lv2ShuGuiLuoSiAnim>(&ShuGuiLuoSiBase::luoSiDaoAnim))
        .Field("rotatingTouchControl",
               Own<Lv2ShuGuiLuoSiAnim>(&ShuGuiLuoSiBase::rotatingTouchControl))
        .Field("target", Own<Lv2ShuGuiLuoSiAnim>(&ShuGuiLuoSiBase::target))
        .Method("HandleStageAction", static_cast<void (Lv2ShuGuiLuoSiAnim::*)(float)>(
                                         &Lv2ShuGuiLuoSiAnim::HandleStageAction))
        .Method("ArrowOrbitBtnEnd", &Lv2ShuGuiLuoSiAnim::ArrowOrbitBtnEnd)
        .Method("Play", &Lv2ShuGuiLuoSiAnim::Play);

static const auto kRegLv2ShuGuiLuoSiAnim2 =
    engine::Register<Lv2ShuGuiLuoSiAnim2, DragItemAnimLauncher>("Lv2ShuGuiLuoSiAnim2")
        .Field("slot", Own<Lv2ShuGuiLuoSiAnim2>(&ShuGuiLuoSiBase::slot))
        .Field("luoSiFuShi", Own<Lv2ShuGuiLuoSiAnim2>(&ShuGuiLuoSiBase::luoSiFuShi))
        .Field("luoSiDao", Own<Lv2ShuGuiLuoSiAnim2>(&ShuGuiLuoSiBase::luoSiDao))
        .Field("rotatingTouchControl",
               Own<Lv2ShuGuiLuoSiAnim2>(&ShuGuiLuoSiBase::rotatingTouchControl))
        .Field("luoSiDaoAnim", Own<Lv2ShuGuiLuoSiAnim2>(&ShuGuiLuoSiBase::luoSiDaoAnim))
        .Field("target", Own<Lv2ShuGuiLuoSiAnim2>(&ShuGuiLuoSiBase::target))
        .Field("HideWhenFinish", &Lv2ShuGuiLuoSiAnim2::HideWhenFinish)
        .Method("HandleStageAction", static_cast<void (Lv2ShuGuiLuoSiAnim2::*)(float)>(
                                         &Lv2ShuGuiLuoSiAnim2::HandleStageAction))
        .Method("PlayTest", &Lv2ShuGuiLuoSiAnim2::PlayTest)
        .Method("Finish", &Lv2ShuGuiLuoSiAnim2::Finish);

// listeners_ is not registered; AnimPlay rebuilds it for each run.
static const auto kRegLuoSiDaoTotalCtrl =
    engine::Register<LuoSiDaoTotalCtrl, DragItemAnimLauncher>("LuoSiDaoTotalCtrl")
        .Field("anim1", &LuoSiDaoTotalCtrl::anim1)
        .Field("anim2", &LuoSiDaoTotalCtrl::anim2)
        .Field("anim3", &LuoSiDaoTotalCtrl::anim3)
        .Field("anim4", &LuoSiDaoTotalCtrl::anim4)
        .Field("target", &LuoSiDaoTotalCtrl::target)
        .Method("Play", &LuoSiDaoTotalCtrl::Play)
        .Method("Finish", &LuoSiDaoTotalCtrl::Finish);

}  // namespace game
