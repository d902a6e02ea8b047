/*
 * Plays three baking steps as chains of tweens, delayed calls and listeners, in which each stage
 * sets off the next: an egg is knocked and emptied, flour is sieved in two dragging stages, and
 * dough is rolled picture by picture. Callbacks hold a reference to their step and test it before
 * going on. The sieve and dough steps close with finEvent, and the dough step loops between
 * ShowNext and Roll until its pictures run out.
 */
#include "games/story/baking_tools.h"

#include "core/delay_call.h"
#include "core/my_play_sound.h"
#include "core/my_widget.h"
#include "core/object_tools.h"
#include "interaction/arrow_orbit_btn.h"
#include "interaction/drag_item.h"
#include "platform/log.h"
#include "platform/tween.h"
#include "presentation/hint_components.h"
#include "presentation/particle_manager.h"
#include "presentation/view_item_display.h"

namespace game {

using engine::Ref;
using engine::Transform;

namespace {
Ref<Transform> Self(engine::Component& c) {
  return &c.transform();
}

void MoveTo(const Ref<Transform>& t, const Ref<Transform>& to, float time,
            std::function<void()> done = nullptr) {
  // With a missing object or goal the move is reported and `done` is not called, so a chain that
  // waits for it stops here. The goal's position is read once, at the start of the tween.
  if (!t || !to) {
    engine::log::Error("baking step: a moving object or its goal is not set");
    return;
  }
  engine::Tween tw = engine::tweens::MoveTo(*t, to->position(), time);
  if (done) tw.OnComplete(std::move(done));
}
}  // namespace

// ---- BeatEggsAnim ----

void BeatEggsAnim::Start() {
  MyWidget::FadeImmediate(Self(*this), 0);
  MyWidget::FadeImmediate(display2, 0);
  MyWidget::FadeImmediate(display3, 0);
  SceneObjectTools::SetActive(liZi, false);
}

void BeatEggsAnim::Play() {
  // Puts the pictures back to their opening state before the step is shown, as an earlier play
  // leaves display1 and the liquid faded out and display3 visible.
  MyWidget::FadeImmediate(display1, 1);
  MyWidget::FadeImmediate(jiDanYe, 1);
  MyWidget::FadeImmediate(display2, 0);
  MyWidget::FadeImmediate(display3, 0);
  MyWidget::FadeImmediate(Self(*this), 1);
  // startPos is also the goal of the way back in Knocked, so the egg opens where it began.
  if (jiDanTran && startPos) jiDanTran->set_position(startPos->position());
  MyWidget::ToTop(Self(*this));
  Ref<BeatEggsAnim> self = this;
  MoveTo(jiDanTran, Pos2, kMoveTime, [self] {
    if (self) self->Knocked();
  });
}

void BeatEggsAnim::Knocked() {
  MyPlaySound::Play(kKnockSound);
  Ref<BeatEggsAnim> self = this;
  MoveTo(jiDanTran, startPos, kMoveTime, [self] {
    if (self) self->Opened();
  });
}

void BeatEggsAnim::Opened() {
  MyWidget::ToNormal(Self(*this), false);
  MyPlaySound::Play(kOpenSound);
  MyWidget::Fade(display2, 1.0f, kFadeTime);
  Ref<BeatEggsAnim> self = this;
  // This call and the two after it are timed from the opening, not from each other: the pictures
  // change at 0.5 s, the liquid at 1 s, and the egg leaves at 3 s. Changing one delay does not
  // shift the others.
  MyDelayCall::Run(0.5, [self] {
    if (!self) return;
    MyWidget::Fade(self->display1, 0.0f, kFadeTime);
    MyWidget::Fade(self->display2, 0.0f, kFadeTime);
    MyWidget::Fade(self->display3, 1.0f, kFadeTime);
    ParticleManager::Play(self->liZi);
  });
  MyDelayCall::Run(1, [self] {
    if (!self) return;
    MyWidget::Fade(self->jiDanYe, 0.0f, kLiquidFadeTime);
    if (self->jiDanInWan) MyWidget::Fade(self->jiDanInWan, 1.0f, kLiquidFadeTime);
  });
  MyDelayCall::Run(3, [self] {
    if (!self) return;
    MyPlaySound::Play(kLeaveSound);
    MoveTo(self->jiDanTran, self->outScreenPos, kMoveTime, [self] {
      if (self) MyWidget::Fade(Self(*self), 0.0f, 0);
    });
  });
}

// ---- FlourSieveGame ----

void FlourSieveGame::Play() {
  if (mianFenShaiView) mianFenShaiView->Show();
  Ref<FlourSieveGame> self = this;
  // Two nested waits: the plate appears after one kShowDelay and its drag stage starts after the
  // second. A plate without a ViewItemDisplay skips the showing but is still played.
  MyDelayCall::Run(kShowDelay, [self] {
    if (!self || !self->mianFenPanDragItem) return;
    if (Ref<ViewItemDisplay> view = self->mianFenPanDragItem->GetComponent<ViewItemDisplay>())
      view->Show();
    MyDelayCall::Run(kShowDelay, [self] {
      if (!self || !self->mianFenPanDragItem) return;
      self->mianFenPanDragItem->Play();
      self->mianFenPanDragItem->finEvent.AddListener([self] {
        if (self) self->PlateDone();
      });
    });
  });
}

void FlourSieveGame::PlateDone() {
  if (mianFenHuaDongTiShi) mianFenHuaDongTiShi->Hide();
  MoveTo(mianFenShai, mianFenShaiPos2, kSieveMoveTime);
  Ref<FlourSieveGame> self = this;
  // The wait is not tied to the tween: the sieve stage opens kShowDelay after the plate is done,
  // whatever kSieveMoveTime is.
  MyDelayCall::Run(kShowDelay, [self] {
    if (!self) return;
    if (self->mianFenHuaDongTiShi) self->mianFenHuaDongTiShi->Play();
    if (!self->mianFenShaiDragItem) return;
    self->mianFenShaiDragItem->Play();
    self->mianFenShaiDragItem->finEvent.AddListener([self] {
      if (self) self->Finish();
    });
  });
}

void FlourSieveGame::Finish() {
  if (mianFenHuaDongTiShi) mianFenHuaDongTiShi->Hide();
  if (mianFenShaiView) mianFenShaiView->Hide();
  Ref<FlourSieveGame> self = this;
  MyDelayCall::Run(kFinishDelay, [self] {
    if (self) self->finEvent.Invoke();
  });
}

// ---- GanMianCtrl ----

void GanMianCtrl::Start() {
  for (std::size_t i = 0; i < displayArray.size(); ++i)
    MyWidget::FadeImmediate(displayArray[i], i == 0 ? 1.0f : 0.0f);
  // The pin starts at the top because stage 0 rolls to the bottom.
  if (ganMianZhang && UpPos) ganMianZhang->set_position(UpPos->position());
  SceneObjectTools::SetActive(liZi, false);
}

void GanMianCtrl::ShowNext() {
  const int n = static_cast<int>(displayArray.size());
  // The signed count matters: with no pictures n - 1 is -1 and the step finishes at once, where an
  // unsigned one would wrap to a huge value. Four pictures give three rolls, at index 0, 1 and 2,
  // and index 3 finishes.
  if (index >= n - 1) {
    Finish();
    return;
  }
  // Even stages roll down and odd ones up, so a roll begins where the one before it ended.
  const bool down = index % 2 == 0;
  const Ref<engine::GameObject>& prefab = down ? ToBottomBtnPrefab : ToUpBtnPrefab;
  const Ref<Transform> target = down ? BottomPos : UpPos;
  Ref<engine::GameObject> copy =
      prefab ? SceneObjectTools::CreateEntity(prefab, Self(*this)) : nullptr;
  Ref<ArrowOrbitBtn> chain = copy ? copy->GetComponent<ArrowOrbitBtn>() : nullptr;
  // Leaves before index is advanced, so a later ShowNext tries the same stage again; a copy
  // without a chain is destroyed first.
  if (!chain) {
    engine::log::Error("GanMianCtrl: the arrow template of stage " + std::to_string(index) +
                       " has no ArrowOrbitBtn");
    if (copy) engine::Destroy(*copy);
    return;
  }
  copy->transform().set_position(prefab->transform().position());
  // A template kept in the scene is usually switched off; its copy is the live chain.
  copy->SetActive(true);
  // Taken before index moves on and captured by value, so the roll keeps its own pair although
  // index already names the next stage.
  const Ref<Transform> old = displayArray[static_cast<std::size_t>(index)];
  const Ref<Transform> next = displayArray[static_cast<std::size_t>(index) + 1];
  ++index;
  Ref<GanMianCtrl> self = this;
  MyDelayCall::Run(kArrowDelay, [self, chain, target, old, next] {
    if (!self || !chain) return;
    chain->Play();
    chain->finishEvent.AddListener([self, target, old, next] {
      if (self) self->Roll(target, old, next);
    });
  });
}

void GanMianCtrl::Roll(const Ref<Transform>& target, const Ref<Transform>& old,
                       const Ref<Transform>& next) {
  MoveTo(ganMianZhang, target, kRollTime);
  if (liZi) ParticleManager::Play(liZi);
  Ref<GanMianCtrl> self = this;
  // The next picture gets its success effect while the old one is still visible. The old one fades
  // kOldFadeDelay later, and ShowNext is called as that fade starts, not when it ends.
  MyDelayCall::Run(kShowDelay, [self, old, next] {
    if (!self) return;
    if (next) ParticleManager::SmallSuccess(*next, true, true);
    MyDelayCall::Run(kOldFadeDelay, [self, old] {
      if (!self) return;
      MyWidget::Fade(old, 0.0f, kOldFadeTime);
      self->ShowNext();
    });
  });
}

void GanMianCtrl::Finish() {
  // Without hiding, finEvent is invoked at once; otherwise it waits kHideFinishDelay, even when
  // there is no pin or view to hide.
  if (!IsGanMianZhangHideWhenFinish) {
    finEvent.Invoke();
    return;
  }
  if (ganMianZhang) {
    if (Ref<ViewItemDisplay> view = ganMianZhang->GetComponent<ViewItemDisplay>()) view->Hide();
  }
  Ref<GanMianCtrl> self = this;
  MyDelayCall::Run(kHideFinishDelay, [self] {
    if (self) self->finEvent.Invoke();
  });
}

// ---- Registration ----

static const auto kRegBeatEggsAnim =
    engine::Register<BeatEggsAnim, engine::Behaviour>("BeatEggsAnim")
        .Field("jiDanTran", &BeatEggsAnim::jiDanTran)
        .Field("display1", &BeatEggsAnim::display1)
        .Field("display2", &BeatEggsAnim::display2)
        .Field("display3", &BeatEggsAnim::display3)
        .Field("jiDanYe", &BeatEggsAnim::jiDanYe)
        .Field("startPos", &BeatEggsAnim::startPos)
        .Field("Pos2", &BeatEggsAnim::Pos2)
        .Field("outScreenPos", &BeatEggsAnim::outScreenPos)
        .Field("liZi", &BeatEggsAnim::liZi)
        .Field("jiDanInWan", &BeatEggsAnim::jiDanInWan)
        .Field("finEvent", &BeatEggsAnim::finEvent)
        .Method("Play", &BeatEggsAnim::Play)
        .Method("Finish", &BeatEggsAnim::Finish);

static const auto kRegFlourSieveGame =
    engine::Register<FlourSieveGame, engine::Behaviour>("FlourSieveGame")
        .Field("mianFenShaiView", &FlourSieveGame::mianFenShaiView)
        .Field("mianFenPanDragItem", &FlourSieveGame::mianFenPanDragItem)
        .Field("mianFenShai", &FlourSieveGame::mianFenShai)
        .Field("mianFenShaiPos1", &FlourSieveGame::mianFenShaiPos1)
        .Field("mianFenShaiPos2", &FlourSieveGame::mianFenShaiPos2)
        .Field("mianFenShaiDragItem", &FlourSieveGame::mianFenShaiDragItem)
        .Field("mianFenHuaDongTiShi", &FlourSieveGame::mianFenHuaDongTiShi)
        .Field("finEvent", &FlourSieveGame::finEvent)
        .Method("Play", &FlourSieveGame::Play)
        .Method("Finish", &FlourSieveGame::Finish);

// Roll is not registered: it needs the target and the pictures that ShowNext picks.
static const auto kRegGanMianCtrl =
    engine::Register<GanMianCtrl, engine::Behaviour>("GanMianCtrl")
        .Field("ganMianZhang", &GanMianCtrl::ganMianZhang)
        .Field("displayArray", &GanMianCtrl::displayArray)
        .Field("IsGanMianZhangHideWhenFinish", &GanMianCtrl::IsGanMianZhangHideWhenFinish)
        .Field("UpPos", &GanMianCtrl::UpPos)
        .Field("BottomPos", &GanMianCtrl::BottomPos)
        .Field("liZi", &GanMianCtrl::liZi)
        .Field("ToUpBtnPrefab", &GanMianCtrl::ToUpBtnPrefab)
        .Field("ToBottomBtnPrefab", &GanMianCtrl::ToBottomBtnPrefab)
        .Field("index", &GanMianCtrl::index)
        .Field("finEvent", &GanMianCtrl::finEvent)
        .Method("Play", &GanMianCtrl::Play)
        .Method("ShowNext", &GanMianCtrl::ShowNext)
        .Method("Finish", &GanMianCtrl::Finish);

}  // namespace game
