/*
 * Plays separate cooking steps as timed chains of fades, moves and sounds. A step does its
 * immediate work, then queues the rest through MyDelayCall; callbacks that capture the step test
 * that Ref first, since the object may be gone by then. Steps that wait for the player attach to
 * the finEvent of a drag item, while the two launcher classes act when an item is handed to
 * AnimPlay. The sprinkling launcher also drives SaGuoLiAnim for its falling pieces. Timings count
 * from the moment each callback is queued, so changing one constant can upset the order of the
 * others.
 */
#include "games/story/cooking_steps.h"

#include <algorithm>
#include <numeric>

#include "core/array_tools.h"
#include "core/coordinate_conversion.h"
#include "core/delay_call.h"
#include "core/my_play_sound.h"
#include "core/my_widget.h"
#include "core/object_tools.h"
#include "interaction/drag_item.h"
#include "interaction/pouring_tools.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/registry.h"
#include "platform/tween.h"
#include "presentation/guide.h"
#include "presentation/particle_manager.h"
#include "presentation/progress_bar.h"
#include "presentation/reward_marks.h"
#include "presentation/ui_move_anim.h"
#include "presentation/view_item_display.h"

namespace game {

using engine::Ref;

// ---- Lv3PaoSiAnim ----

void Lv3PaoSiAnim::Start() {
  // The grater, the fruit and the bowl pictures begin invisible; Play brings them in as turns go
  // by.
  MyWidget::FadeImmediate(moveItem, 0);
  MyWidget::FadeImmediate(shuiGuo, 0);
  for (const auto& bowl : shuiGuoSiInWanArray)
    MyWidget::FadeImmediate(bowl, 0);
}

void Lv3PaoSiAnim::Play() {
  MyWidget::FadeImmediate(moveItem, 1);
  Ref<Lv3PaoSiAnim> self = this;
  // Passes start at 0, 0.75 and 1.5 s. The last one drops its shreds at 1.5 + 0.35 = 1.85 s, just
  // before the grater is hidden at 2 s.
  for (double at : {0.0, 0.75, 1.5})
    MyDelayCall::Run(at, [self] {
      if (self) self->Play1Time();
    });
  static constexpr float kFruitAlpha[] = {0.33f, 0.66f, 1.0f};
  // Turns 0, 1 and 2 fade the fruit to 0.33, 0.66 and 1. Any other score fades it to 0 and keeps
  // the array read in range.
  MyWidget::Fade(shuiGuo, score >= 0 && score < 3 ? kFruitAlpha[score] : 0.0f, kFruitFade);
  // Keeps this turn's number for the delayed callback: score has already moved on by then. On the
  // first turn, turn is 0 and score becomes 1, yet bowl picture 0 must appear.
  const int turn = score;
  if (turn < 0 || turn >= static_cast<int>(shuiGuoSiInWanArray.size()))
    engine::log::Error("Lv3PaoSiAnim: no bowl picture for turn " + std::to_string(turn + 1) +
                       " on " + name());
  ++score;
  // Closes the turn even if its bowl picture is missing. The event fires as the bowl fade begins,
  // so listeners run about 0.5 s before the picture is fully visible.
  MyDelayCall::Run(kTurnTime, [self, turn] {
    if (!self) return;
    if (turn >= 0 && turn < static_cast<int>(self->shuiGuoSiInWanArray.size()))
      MyWidget::Fade(self->shuiGuoSiInWanArray[static_cast<std::size_t>(turn)], 1.0f, kBowlFade);
    MyWidget::FadeImmediate(self->moveItem, 0);
    self->finEvent.Invoke();
  });
}

void Lv3PaoSiAnim::Play1Time() {
  if (!moveItem || !pos1 || !pos2) {
    engine::log::Error("Lv3PaoSiAnim: the grater and its two places are needed on " + name());
    return;
  }
  // Each pass has to go back to the first place, because the previous move left the grater at
  // pos2.
  moveItem->set_position(pos1->position());
  moveItem->set_eulerAngles(pos1->eulerAngles());
  engine::tweens::MoveTo(*moveItem, pos2->position(), kPassMove);
  Ref<Lv3PaoSiAnim> self = this;
  // Waits 0.35 s, slightly longer than the 0.3 s move, so the shreds appear once the stroke is
  // over. Ten per pass makes thirty in a turn.
  MyDelayCall::Run(kShredsAfter, [self] {
    if (!self) return;
    for (int i = 0; i < kShredsPerPass; ++i)
      self->CreateEntity();
  });
}

void Lv3PaoSiAnim::CreateEntity() {
  if (!prefab || !prefabPos) {
    engine::log::Error("Lv3PaoSiAnim: no shred template or place on " + name());
    return;
  }
  Ref<engine::GameObject> shred = SceneObjectTools::CreateEntity(prefab, prefabPos);
  if (!shred) return;
  engine::Transform& t = shred->transform();
  const float dx = engine::random::Range(-kShredSpread, kShredSpread);
  const float dy = engine::random::Range(-kShredSpread, kShredSpread);
  // The spread of up to 20 either way is in UI units, so it is scaled to world units before being
  // added to a world position.
  t.set_position(t.position() + engine::Vec3{dx, dy, 0} * CoordinateConversion::UIDistance2World);
  MyWidget::AnchorMoveToWithFade(&t, {0, -kShredFall}, engine::random::Range(0.35f, 0.5f));
  // The longest fall takes 0.5 s, so a life of 1.5 s never cuts one short.
  engine::Destroy(*shred, kShredLife);
}

// ---- SaGuoLiAnim ----

void SaGuoLiAnim::Play() {
  if (prefabs.empty() || !entityParent || !centerPos || !outPos) {
    engine::log::Error("SaGuoLiAnim: templates, a parent and the area are needed on " + name());
    return;
  }
  const engine::Vec3 centre = centerPos->position();
  // outPos serves only to set the size of the area: its distance from the centre is the
  // half-height.
  const float r = engine::Vec3::Distance(centre, outPos->position());
  // Makes up to fifteen pieces, as an empty template is skipped, then trims the parent's children
  // to entityMax. With 90 children already there and a limit of 100, fifteen more make 105 and the
  // first five go. The trim needs DestroyImmediate: a deferred destroy would leave childCount
  // unchanged and the loop would not end.
  for (int i = 0; i < kPieces; ++i) {
    Ref<engine::GameObject> tmpl = ArrayTools::GetRandomItem(prefabs);
    if (!tmpl) continue;
    Ref<engine::GameObject> piece = SceneObjectTools::CreateEntity(tmpl, entityParent);
    if (!piece) continue;
    Ref<engine::Transform> t = &piece->transform();
    // Hidden at once, so the piece does not show at its starting place during its random delay.
    MyWidget::FadeImmediate(t, 0);
    const float u = engine::random::Range(-1.0f, 1.0f);
    const float v = engine::random::Range(-1.0f, 1.0f);
    // Fills a rectangle, not a circle. With r = 2, u = 1 and v = -1 the piece starts 3.6 to the
    // right of the centre and 2 below it.
    t->set_position(centre + engine::Vec3{kWidthRatio * r * u, r * v, 0});
    const float delay = engine::random::Range(0.0f, 0.5f);
    const float fall = engine::random::Range(0.5f, 0.75f);
    const float height = engine::random::Range(80.0f, 100.0f);
    // The piece can be trimmed before its delay runs out, by this call or a later one, so it is
    // tested again here.
    MyDelayCall::Run(delay, [t, fall, height] {
      if (t) MyWidget::AnchorMoveToWithDisplay(t, {0, -height}, fall, true);
    });
  }
  // The oldest pieces go first.
  while (entityParent->childCount() > std::max(entityMax, 0))
    engine::DestroyImmediate(entityParent->GetChild(0)->gameObject());
}

// ---- Lv3SaXiaRenAnim ----

void Lv3SaXiaRenAnim::AnimPlay(Ref<engine::GameObject> targetGO) {
  if (!targetGO || !slot) {
    engine::log::Error("Lv3SaXiaRenAnim: an item and a slot are needed on " + name());
    return;
  }
  // Keeps the dragged item so that control can be handed back at the end. The three timers below
  // all count from this drop, not from one another.
  const Ref<DragItem> item = SnapIntoSlot(*this, targetGO, slot);
  Ref<Lv3SaXiaRenAnim> self = this;
  MyDelayCall::Run(kFallAt, [self] {
    if (!self) return;
    if (self->saGuoLiAnim) self->saGuoLiAnim->Play();
    MyWidget::Fade(self->hideItem1, 0.0f, kFade);
  });
  // The first fade runs from 0.2 to 0.7 s and this swap from 1.0 to 1.5 s, so they do not overlap,
  // and both are over before the hand-back at 1.7 s.
  MyDelayCall::Run(kSwapAt, [self] {
    if (!self) return;
    MyWidget::Fade(self->displayItem, 1.0f, kFade);
    MyWidget::Fade(self->hideItem2, 0.0f, kFade);
  });
  // Captures the item instead of this step, so the player regains control even if the step is
  // destroyed meanwhile.
  MyDelayCall::Run(kHandBackAt, [item] {
    if (item) item->ContinueCtrl();
  });
}

// ---- Lv3ShuiGuoGame ----

void Lv3ShuiGuoGame::Start() {
  MyWidget::FadeImmediate(liaoLiJiDisplay, 0);
  for (const auto& m : marks)
    MyWidget::FadeImmediate(m, 0);
}

void Lv3ShuiGuoGame::Play() {
  const int fruits = static_cast<int>(shuiGuoDragItems.size());
  // Too few entries are only logged. The step carries on, and the range checks in the loop keep
  // short arrays from being overrun.
  if (fruits < kFruits || static_cast<int>(displaySlotArray.size()) < kFruits)
    engine::log::Error("Lv3ShuiGuoGame: three fruits and three slots are needed on " + name());
  // Draws indices, not fruits, because one index has to select matching entries in several
  // parallel arrays.
  std::vector<int> all(static_cast<std::size_t>(fruits));
  std::iota(all.begin(), all.end(), 0);
  const std::vector<int> drawn = ArrayTools::GetRandomItem(all, kFruits);
  Ref<Lv3ShuiGuoGame> self = this;
  for (std::size_t k = 0; k < drawn.size(); ++k) {
    // k is the slot and f the fruit. If the draw is 4, 0, 2, the first round puts picture 4 into
    // slot 0, shows blender content 4 and stores 4 in valueArray[0].
    const auto f = static_cast<std::size_t>(drawn[k]);
    if (k < valueArray.size()) valueArray[k] = drawn[k];
    if (f < liaoLiJiContents.size()) MyWidget::FadeImmediate(liaoLiJiContents[f], 1);
    if (Ref<DragItem> fruit = shuiGuoDragItems[f]) {
      fruit->Play();
      // Add1Fruit finds the slot by this name, so a fruit and its picture in displayArray must
      // have equal object names.
      const std::string fruitName = fruit->gameObject().name();
      fruit->finEvent.AddListener([self, fruitName] {
        if (self) self->Add1Fruit(fruitName);
      });
    }
    if (f < displayArray.size() && k < displaySlotArray.size() && displayArray[f] &&
        displaySlotArray[k]) {
      // The picture keeps its local scale and rotation under the new parent; zeroing the local
      // position then centres it on the slot.
      displayArray[f]->SetParent(displaySlotArray[k].get(), false);
      displayArray[f]->set_localPosition({0, 0, 0});
    }
  }
}

void Lv3ShuiGuoGame::Add1Fruit(const std::string& fruitName) {
  for (std::size_t i = 0; i < displaySlotArray.size(); ++i) {
    const Ref<engine::Transform>& s = displaySlotArray[i];
    // Only the first child is compared, so the picture placed by Play must be child 0 of its slot.
    if (!s || s->childCount() == 0 || s->GetChild(0)->gameObject().name() != fruitName) continue;
    MarkDisplayEffect::Instance()->Show(liaoLiJi, s);
    // Copied out of the array so the delayed fade has its own Ref after this loop has ended.
    Ref<engine::Transform> mark = i < marks.size() ? marks[i] : nullptr;
    MyDelayCall::Run(kMarkDelay, [mark] { MyWidget::Fade(mark, 1.0f, kMarkFade); });
  }
  // A fruit that matches no slot still counts.
  ++score;
  // The first two deliveries stop here with score at 1 and 2; the third goes on. Its mark is fully
  // visible at 2 + 0.5 = 2.5 s, so the blender start at 3 s does not cover it.
  if (score <= kFruits - 1) return;
  Ref<Lv3ShuiGuoGame> self = this;
  MyDelayCall::Run(kBlendDelay, [self] {
    if (self) self->AnimPlay();
  });
}

void Lv3ShuiGuoGame::AnimPlay() {
  // The bar, the shake and both fades share kBlendTime, and so does the timer that calls Finish; a
  // new length belongs in that constant.
  if (ProgressBar::Instance) ProgressBar::Instance->Show(kBlendTime);
  if (liaoLiJi) engine::tweens::ShakePosition(*liaoLiJi, kBlendTime, {10, 10, 10}, 50, 90, true);
  MyPlaySound::Play(kBlendSound);
  MyWidget::Fade(liaoLiJiHide, 0.0f, kBlendTime);
  MyWidget::Fade(liaoLiJiDisplay, 1.0f, kBlendTime);
  Ref<Lv3ShuiGuoGame> self = this;
  MyDelayCall::Run(kBlendTime, [self] {
    if (self) self->Finish();
  });
}

void Lv3ShuiGuoGame::Finish() {
  ParticleManager::BigSuccess();
  MyPlaySound::SmallSuccess();
  finEvent.Invoke();
}

// ---- Lv3XiaRenGame1 ----

void Lv3XiaRenGame1::Play() {
  // Without the raw plate nothing could start the chain, so it is reported and the step does not
  // begin.
  if (!shengPanZi) {
    engine::log::Error("Lv3XiaRenGame1: no shengPanZi on " + name());
    return;
  }
  Ref<Lv3XiaRenGame1> self = this;
  // Play only arms the plate. Once it is delivered, cooking runs for 3 s, the cooked plate shows,
  // and the pot becomes active 0.5 s later, at 3.5 s. Finish waits for the pot's own finEvent.
  shengPanZi->finEvent.AddListener([self] {
    if (!self) return;
    if (self->moveAnim) self->moveAnim->Play();
    if (ProgressBar::Instance) ProgressBar::Instance->Show(kCookTime);
    MyWidget::Fade(self->sheng, 0.0f, kCookTime);
    MyWidget::Fade(self->shu, 1.0f, kCookTime);
    MyDelayCall::Run(kCookTime, [self] {
      if (!self) return;
      if (self->moveAnim) self->moveAnim->Stop();
      if (self->shuPanZi) self->shuPanZi->Show();
      MyDelayCall::Run(kPotDelay, [self] {
        // The pot is required: without it the chain ends here and finEvent is not raised.
        if (!self || !self->guo) return;
        self->guo->Play();
        self->guo->finEvent.AddListener([self] {
          if (self) self->Finish();
        });
      });
    });
  });
}

void Lv3XiaRenGame1::Finish() {
  Ref<Lv3XiaRenGame1> self = this;
  // Holds the end back 0.8 s after the pot is done, so whatever listens to finEvent does not start
  // at once.
  MyDelayCall::Run(kFinDelay, [self] {
    if (self) self->finEvent.Invoke();
  });
}

// ---- Lv3_1JiandaoAnim ----

void Lv3_1JiandaoAnim::AnimPlay(Ref<engine::GameObject> targetGO) {
  // With no item the call leaves everything as it was: the target stays and no event fires.
  if (!targetGO) return;
  Guide::Instance()->End();
  DragItemActionStart(targetGO);
  Ref<engine::Transform> item = &targetGO->transform();
  // Ray is switched off for the item before the target goes and back on after finEvent, so
  // listeners run in between. All of it happens within this one call.
  MyWidget::Ray(item, false);
  // This hides the launcher's own object, the target that was reached, not the scissors in
  // targetGO. It comes before finEvent, so listeners already find the target inactive.
  gameObject().SetActive(false);
  finEvent.Invoke();
  MyWidget::Ray(item, true);
  if (Ref<DragItem> drag = targetGO->GetComponent<DragItem>()) drag->ContinueCtrl();
}

// ---- Registration ----

static const auto kRegLv3PaoSiAnim =
    engine::Register<Lv3PaoSiAnim, engine::Behaviour>("Lv3PaoSiAnim")
        .Field("moveItem", &Lv3PaoSiAnim::moveItem)
        .Field("pos1", &Lv3PaoSiAnim::pos1)
        .Field("pos2", &Lv3PaoSiAnim::pos2)
        .Field("prefab", &Lv3PaoSiAnim::prefab)
        .Field("prefabPos", &Lv3PaoSiAnim::prefabPos)
        .Field("shuiGuo", &Lv3PaoSiAnim::shuiGuo)
        .Field("score", &Lv3PaoSiAnim::score)
        .Field("shuiGuoSiInWanArray", &Lv3PaoSiAnim::shuiGuoSiInWanArray)
        .Field("finEvent", &Lv3PaoSiAnim::finEvent)
        .Method("Play", &Lv3PaoSiAnim::Play)
        .Method("Play1Time", &Lv3PaoSiAnim::Play1Time)
        .Method("CreateEntity", &Lv3PaoSiAnim::CreateEntity)
        .Method("Finish", &Lv3PaoSiAnim::Finish);

// Registered under DragItemAnimLauncher, whose virtual AnimPlay does the real work. The Play and
// Finish listed here have empty bodies, so calling them by name changes nothing.
static const auto kRegLv3SaXiaRenAnim =
    engine::Register<Lv3SaXiaRenAnim, DragItemAnimLauncher>("Lv3SaXiaRenAnim")
        .Field("saGuoLiAnim", &Lv3SaXiaRenAnim::saGuoLiAnim)
        .Field("slot", &Lv3SaXiaRenAnim::slot)
        .Field("hideItem1", &Lv3SaXiaRenAnim::hideItem1)
        .Field("displayItem", &Lv3SaXiaRenAnim::displayItem)
        .Field("hideItem2", &Lv3SaXiaRenAnim::hideItem2)
        .Method("Play", &Lv3SaXiaRenAnim::Play)
        .Method("Finish", &Lv3SaXiaRenAnim::Finish);

static const auto kRegSaGuoLiAnim = engine::Register<SaGuoLiAnim, engine::Behaviour>("SaGuoLiAnim")
                                        .Field("prefabs", &SaGuoLiAnim::prefabs)
                                        .Field("entityParent", &SaGuoLiAnim::entityParent)
                                        .Field("centerPos", &SaGuoLiAnim::centerPos)
                                        .Field("outPos", &SaGuoLiAnim::outPos)
                                        .Field("entityMax", &SaGuoLiAnim::entityMax)
                                        .Field("finEvent", &SaGuoLiAnim::finEvent)
                                        .Method("Play", &SaGuoLiAnim::Play)
                                        .Method("Finish", &SaGuoLiAnim::Finish);

// The quoted names are plain strings that the compiler does not compare with the members, so a
// renamed member needs its string checked by hand.
static const auto kRegLv3ShuiGuoGame =
    engine::Register<Lv3ShuiGuoGame, engine::Behaviour>("Lv3ShuiGuoGame")
        .Field("displayArray", &Lv3ShuiGuoGame::displayArray)
        .Field("displaySlotArray", &Lv3ShuiGuoGame::displaySlotArray)
        .Field("marks", &Lv3ShuiGuoGame::marks)
        .Field("shuiGuoDragItems", &Lv3ShuiGuoGame::shuiGuoDragItems)
        .Field("liaoLiJiContents", &Lv3ShuiGuoGame::liaoLiJiContents)
        .Field("liaoLiJiHide", &Lv3ShuiGuoGame::liaoLiJiHide)
        .Field("liaoLiJiDisplay", &Lv3ShuiGuoGame::liaoLiJiDisplay)
        .Field("liaoLiJi", &Lv3ShuiGuoGame::liaoLiJi)
        .Field("valueArray", &Lv3ShuiGuoGame::valueArray)
        .Field("score", &Lv3ShuiGuoGame::score)
        .Field("finEvent", &Lv3ShuiGuoGame::finEvent)
        .Method("Play", &Lv3ShuiGuoGame::Play)
        .Method("Add1Fruit", &Lv3ShuiGuoGame::Add1Fruit)
        .Method("AnimPlay", &Lv3ShuiGuoGame::AnimPlay)
        .Method("Finish", &Lv3ShuiGuoGame::Finish);

static const auto kRegLv3XiaRenGame1 =
    engine::Register<Lv3XiaRenGame1, engine::Behaviour>("Lv3XiaRenGame1")
        .Field("shengPanZi", &Lv3XiaRenGame1::shengPanZi)
        .Field("sheng", &Lv3XiaRenGame1::sheng)
        .Field("shu", &Lv3XiaRenGame1::shu)
        .Field("moveAnim", &Lv3XiaRenGame1::moveAnim)
        .Field("shuPanZi", &Lv3XiaRenGame1::shuPanZi)
        .Field("guo", &Lv3XiaRenGame1::guo)
        .Field("finEvent", &Lv3XiaRenGame1::finEvent)
        .Method("Play", &Lv3XiaRenGame1::Play)
        .Method("Finish", &Lv3XiaRenGame1::Finish);

// Only the empty Play is listed; the cutting itself is reached through the AnimPlay override.
static const auto kRegLv3_1JiandaoAnim =
    engine::Register<Lv3_1JiandaoAnim, DragItemAnimLauncher>("Lv3_1JiandaoAnim")
        .Method("Play", &Lv3_1JiandaoAnim::Play);

}  // namespace game
