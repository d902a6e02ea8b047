#include "interaction/drag_item_anim.h"

#include "core/delay_call.h"
#include "core/my_play_sound.h"
#include "core/my_widget.h"
#include "core/object_tools.h"
#include "interaction/drag_item.h"
#include "interaction/rotate_controls.h"
#include "platform/canvas.h"
#include "platform/log.h"
#include "platform/tween.h"
#include "platform/ui_raycast.h"
#include "platform/ui_widgets.h"
#include "presentation/guide.h"
#include "presentation/particle_manager.h"
#include "presentation/ui_move_anim.h"
#include "presentation/view_item_display.h"

namespace game {

namespace {
using engine::Ref;

void BlockRaycasts(engine::GameObject& go, bool on) {
  MethodExtensionForStage::GetOrAddComponent<engine::CanvasGroup>(go.transform())
      ->set_blocksRaycasts(on);
}

// The lifted item's own canvas stops drawing above the rest.
void StopOverriding(engine::GameObject& go) {
  if (Ref<engine::Canvas> canvas = go.GetComponent<engine::Canvas>())
    canvas->set_overrideSorting(false);
}

void HandBackItem(const Ref<engine::GameObject>& go) {
  if (!go) return;
  if (Ref<DragItem> item = go->GetComponent<DragItem>()) item->ContinueCtrl();
}

constexpr float kRockAngle = 25;
}  // namespace

// ---- DragItemAnimLauncher ----

void DragItemAnimLauncher::AnimPlay(Ref<engine::GameObject> targetGO) {
  BlockRaycasts(*targetGO, false);
  DragItemActionStart(targetGO);
  MyDelayCall::Run(kHoldTime, [targetGO] {
    if (!targetGO) return;
    BlockRaycasts(*targetGO, true);
    if (Ref<DragItem> item = targetGO->GetComponent<DragItem>()) item->ContinueCtrl();
  });
}

void DragItemAnimLauncher::DragItemActionStart(Ref<engine::GameObject> targetGO) {
  targetGO->GetComponent<DragItem>()->ActionStart();
}

// ---- Item2BoxAnim ----

void Item2BoxAnim::AnimPlay(Ref<engine::GameObject> targetGO) {
  if (!startPos || !endPos || !content) {
    engine::log::Error("Item2BoxAnim: startPos, endPos and content are needed on " +
                       gameObject().name());
    return;
  }
  Guide::Instance()->End();
  BlockRaycasts(*targetGO, false);
  DragItemActionStart(targetGO);
  StopOverriding(*targetGO);
  Ref<engine::Transform> t = &targetGO->transform();
  t->SetParent(content.get(), true);
  engine::tweens::MoveTo(*t, startPos->position(), kToOpeningTime);
  Ref<Item2BoxAnim> self = this;
  MyDelayCall::Run(kToOpeningTime, [self, t] {
    if (!self || !t) return;
    engine::tweens::MoveTo(*t, self->endPos->position(), kIntoBoxTime);
    engine::tweens::ScaleTo(*t, {1, 1, 1}, kIntoBoxTime);
    MyDelayCall::Run(kIntoBoxTime, [self, t] {
      if (!self || !t) return;
      BlockRaycasts(t->gameObject(), true);
      if (Ref<DragItem> item = t->gameObject().GetComponent<DragItem>()) {
        item->ChangeParent(self->content);
        item->ContinueCtrl();
      }
      if (self->displayItem) MyWidget::Fade(self->displayItem, 1.0f, kFadeTime);
      if (self->hideItem) MyWidget::Fade(self->hideItem, 0.0f, kFadeTime);
    });
  });
}

// ---- EatAnim ----

void EatAnim::AnimPlay(Ref<engine::GameObject> targetGO) {
  if (!slot) {
    engine::log::Error("EatAnim: no slot on " + gameObject().name());
    return;
  }
  Guide::Instance()->End();
  BlockRaycasts(*targetGO, false);
  DragItemActionStart(targetGO);
  StopOverriding(*targetGO);
  targetGO->transform().SetParent(slot.get(), true);
  engine::tweens::LocalMoveTo(targetGO->transform(), {0, 0, 0}, kIntoMouthTime);
  Ref<EatAnim> self = this;
  MyDelayCall::Run(kIntoMouthTime, [self, targetGO] {
    if (!self) return;
    MyPlaySound::Play(self->soundName);
    MyDelayCall::Run(kEatTime, [self, targetGO] {
      if (!self || !targetGO) return;
      // Every ending hands the item back, so that its step goes on; eaten food goes invisible.
      if (self->eatAnimFinType == EatAnimFinTypeEnum::FoodHide)
        MyWidget::FadeImmediate(targetGO, 0);
      HandBackItem(targetGO);
    });
  });
}

// ---- BanShouLuoSiAnim ----

void BanShouLuoSiAnim::Start() {
  MyWidget::FadeImmediate(luoSiFuShi, 1);
  MyWidget::FadeImmediate(luoSiCeShi, 0);
  if (!rotatingTouchControl) {
    engine::log::Error("BanShouLuoSiAnim: no rotatingTouchControl on " + gameObject().name());
    return;
  }
  MyWidget::FadeWithRay(rotatingTouchControl, 0, 0);
  Ref<BanShouLuoSiAnim> self = this;
  rotatingTouchControl->ValueChangeEvent.AddListener([self](float v) {
    if (self) self->HandleStageAction(v);
  });
}

void BanShouLuoSiAnim::FadeScrew(float fuShi, float ceShi) {
  MyWidget::Fade(luoSiFuShi, fuShi, kAnimTime);
  MyWidget::Fade(luoSiCeShi, ceShi, kAnimTime);
}

void BanShouLuoSiAnim::RubEndFades() {
  FadeScrew(0, 1);
}

void BanShouLuoSiAnim::AnimPlay(Ref<engine::GameObject> targetGO) {
  if (!dragItemSlot) {
    engine::log::Error("BanShouLuoSiAnim: no dragItemSlot on " + gameObject().name());
    return;
  }
  target = &targetGO->transform();
  MethodExtensionForStage::GetOrAddComponent<engine::Canvas>(target)->set_overrideSorting(true);
  target->SetParent(dragItemSlot.get(), true);
  engine::tweens::LocalMoveTo(*target, {0, 0, 0}, 0.2);
  DragItemActionStart(targetGO);
  awaitingEnd_ = true;
  Ref<BanShouLuoSiAnim> self = this;
  MyDelayCall::Run(0.2, [self] {
    if (!self) return;
    if (self->rotatingTouchControl) {
      MyWidget::FadeWithRay(self->rotatingTouchControl, 1, kAnimTime);
      MethodExtensionForStage::GetOrAddComponent<engine::GraphicRaycaster>(
          self->rotatingTouchControl);
    }
    self->ArrivalFades();
  });
}

void BanShouLuoSiAnim::HandleStageAction(float value) {
  if (value >= 1) {
    // The control keeps reporting past 1; the screw is done once for each wrench that came.
    if (!awaitingEnd_) return;
    awaitingEnd_ = false;
    if (target) MyWidget::FadeImmediate(target, 1);
    RubEndFades();
    ParticleManager::SmallSuccess(transform());
    MyPlaySound::SmallSuccess();
    Ref<BanShouLuoSiAnim> self = this;
    MyDelayCall::Run(0.1, [self] {
      if (self) self->HandBack();
    });
    return;
  }
  if (!LimitExec::Instance()->IsUsable(kLimitKey, kTurnInterval, this)) return;
  if (Ref<engine::Transform> rock = dragItemRotateSlot) {
    engine::tweens::LocalRotateTo(*rock, {0, 0, kRockAngle}, kAnimTime * 0.25f).OnComplete([rock] {
      if (!rock) return;
      engine::tweens::LocalRotateTo(*rock, {0, 0, -kRockAngle}, kAnimTime * 0.5f)
          .OnComplete([rock] {
            if (rock) engine::tweens::LocalRotateTo(*rock, {0, 0, 0}, kAnimTime * 0.25f);
          });
    });
  }
  MyWidget::RotateAdd(luoSiFuShi, {0, 0, 180 * TurnDirection()}, kAnimTime);
  MyPlaySound::Play(kTurnSound);
}

void BanShouLuoSiAnim::ArrowOrbitBtnEnd() {
  MyWidget::Rotate(luoSiFuShi, {0, 0, 720}, 2);
  MyPlaySound::Play(kTurnSound);
  for (double at : {0.5, 1.0, 1.5})
    MyDelayCall::Run(at, [] { MyPlaySound::Play(kTurnSound); });
  Ref<BanShouLuoSiAnim> self = this;
  MyDelayCall::Run(2, [self] {
    if (!self) return;
    if (self->target) MyWidget::FadeImmediate(self->target, 1);
    self->ArrowEndFades();
  });
  MyDelayCall::Run(2.1, [self] {
    if (self) self->HandBack();
  });
}

void BanShouLuoSiAnim::HandBack() {
  if (target) HandBackItem(Ref<engine::GameObject>(&target->gameObject()));
  MyPlaySound::Play(kDoneSound);
  if (!HideAtEnd()) return;
  if (Ref<ViewItemDisplay> view = GetComponent<ViewItemDisplay>())
    view->Hide();
  else
    engine::log::Error("BanShouLuoSiAnim: no ViewItemDisplay to hide " + gameObject().name());
}

void BanShouLuoSiAnim2::Start() {
  BanShouLuoSiAnim::Start();
  MyWidget::FadeImmediate(luoSiFuShi, 0);
  MyWidget::FadeImmediate(luoSiCeShi, 1);
}

// ---- AnimTest ----

void AnimTest::AnimPlay(Ref<engine::GameObject> targetGO) {
  if (!targetGO || !pos1) {
    engine::log::Error("AnimTest: an object and pos1 are needed on " + gameObject().name());
    return;
  }
  target = &targetGO->transform();
  Ref<engine::Transform> t = target;
  engine::tweens::MoveTo(*t, pos1->position(), kMoveTime);
  engine::tweens::RotateTo(*t, pos1->eulerAngles(), kMoveTime);
  MyDelayCall::Run(kStayTime, [t] {
    if (!t) return;
    engine::tweens::RotateTo(*t, {0, 0, 0}, kMoveTime).OnComplete([t] {
      if (!t) return;
      if (Ref<DragItem> item = t->gameObject().GetComponent<DragItem>()) {
        item->BackHome();
        item->PlayNext();
      }
    });
  });
}

// ---- KnifeAnim ----

void KnifeAnim::Init() {
  SceneObjectTools::SetActive(liZi, false);
}

void KnifeAnim::Play() {
  if (!LimitExec::Instance()->IsUsable(kLimitKey, kInterval, this)) return;
  MyPlaySound::Play(kSound);
  if (liZi) {
    SceneObjectTools::SetActive(liZi, true);
    liZi->Play();
  }
}

static const auto kRegDragItemAnimLauncher =
    engine::Register<DragItemAnimLauncher, engine::Behaviour>("DragItemAnimLauncher")
        .Field("finEvent", &DragItemAnimLauncher::finEvent)
        .Method("AnimPlay", &DragItemAnimLauncher::AnimPlay)
        .Method("DragItemActionStart", &DragItemAnimLauncher::DragItemActionStart)
        .Method("ShowGuide", &DragItemAnimLauncher::ShowGuide);

static const auto kRegItem2BoxAnim =
    engine::Register<Item2BoxAnim, DragItemAnimLauncher>("Item2BoxAnim")
        .Field("startPos", &Item2BoxAnim::startPos)
        .Field("endPos", &Item2BoxAnim::endPos)
        .Field("content", &Item2BoxAnim::content)
        .Field("displayItem", &Item2BoxAnim::displayItem)
        .Field("hideItem", &Item2BoxAnim::hideItem);

static const auto kRegEatAnim = engine::Register<EatAnim, DragItemAnimLauncher>("EatAnim")
                                    .Field("slot", &EatAnim::slot)
                                    .Field("soundName", &EatAnim::soundName)
                                    .Field("eatAnimFinType", &EatAnim::eatAnimFinType);

static const auto kRegBanShouLuoSiAnim =
    engine::Register<BanShouLuoSiAnim, DragItemAnimLauncher>("BanShouLuoSiAnim")
        .Field("luoSiFuShi", &BanShouLuoSiAnim::luoSiFuShi)
        .Field("luoSiCeShi", &BanShouLuoSiAnim::luoSiCeShi)
        .Field("rotatingTouchControl", &BanShouLuoSiAnim::rotatingTouchControl)
        .Field("dragItemRotateSlot", &BanShouLuoSiAnim::dragItemRotateSlot)
        .Field("dragItemSlot", &BanShouLuoSiAnim::dragItemSlot)
        .Field("target", &BanShouLuoSiAnim::target)
        .Method("HandleStageAction", &BanShouLuoSiAnim::HandleStageAction)
        .Method("ArrowOrbitBtnEnd", &BanShouLuoSiAnim::ArrowOrbitBtnEnd);

static const auto kRegBanShouLuoSiAnim2 =
    engine::Register<BanShouLuoSiAnim2, BanShouLuoSiAnim>("BanShouLuoSiAnim2")
        .Field("HideWhenFinish", &BanShouLuoSiAnim2::HideWhenFinish);

static const auto kRegAnimTest = engine::Register<AnimTest, engine::Behaviour>("AnimTest")
                                     .Field("target", &AnimTest::target)
                                     .Field("pos1", &AnimTest::pos1)
                                     .Method("AnimPlay", &AnimTest::AnimPlay);

static const auto kRegDragItemAnimReceiver =
    engine::Register<DragItemAnimReceiver, engine::Behaviour>("DragItemAnimReceiver")
        .Method("HandleStageAction", &DragItemAnimReceiver::HandleStageAction);

static const auto kRegKnifeAnim = engine::Register<KnifeAnim, engine::Behaviour>("KnifeAnim")
                                      .Field("movePath", &KnifeAnim::movePath)
                                      .Field("liZi", &KnifeAnim::liZi)
                                      .Field("finEvent", &KnifeAnim::finEvent)
                                      .Method("Init", &KnifeAnim::Init)
                                      .Method("Play", &KnifeAnim::Play)
                                      .Method("Finish", &KnifeAnim::Finish);

}  // namespace game
