/*
 * Plays the pouring of solid pieces, particles or liquid from one container into another. The
 * plain components pour when Play is called; the launcher ones start from AnimPlay, which snaps
 * the arriving object into a slot, waits for it to settle, pours and then returns control of it.
 * Where a container is brought by a fly-in item, Start passes that item the pour's length. Steps
 * are chained by tween completions and delayed calls, whose callbacks test their Refs again
 * because the objects may be gone by then.
 */
#include "interaction/pouring_tools.h"

#include <algorithm>

#include "core/array_tools.h"
#include "core/delay_call.h"
#include "core/my_play_sound.h"
#include "core/my_widget.h"
#include "core/object_tools.h"
#include "interaction/drag_item.h"
#include "platform/canvas.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/tween.h"
#include "platform/ui_tweens.h"
#include "presentation/guide.h"
#include "presentation/particle_manager.h"
#include "presentation/view_users.h"

namespace game {

namespace {
using engine::Ref;
using engine::Vec3;

// Shared by the slide and the turn in SnapIntoSlot, so both end together.
constexpr float kSettleTime = 0.2f;

// The fly-in item that brought the container waits this long before flying it out.
void TellFlyIn(const engine::Component& c, float playingTime) {
  // Searches upward from the component; a container that was not flown in has no such item and
  // nothing is set.
  if (Ref<ItemFlyInOut> flyIn = c.GetComponentInParent<ItemFlyInOut>())
    flyIn->PlayingTime = playingTime;
}

// An empty name means a silent pour.
void PlayIfNamed(const std::string& sound) {
  if (!sound.empty()) MyPlaySound::Play(sound);
}

// Picks a random point around the target so that pieces do not pile up on one spot. x and y vary
// separately, which gives a square: offset 10 around (100, 50) lands within 90 to 110 and 40 to
// 60. z is kept.
Vec3 Spread(const engine::Transform& to, float offset) {
  return to.position() +
         Vec3(engine::random::Range(-offset, offset), engine::random::Range(-offset, offset), 0);
}

// The bowl's contents fade in over the pour and get the small success when it is full.
void ShowInBowl(const Ref<engine::Transform>& showItem, float duration) {
  if (!showItem) return;
  MyWidget::Fade(showItem, 1.0f, duration);
  MyDelayCall::Run(duration, [showItem] {
    if (showItem) ParticleManager::SmallSuccess(*showItem, true, true);
  });
}

// The arriving object may carry no DragItem, in which case there is no control to return.
void HandBack(const Ref<DragItem>& item) {
  if (item) item->ContinueCtrl();
}

// The pour of existing pieces: the child at index i leaves (PlayingTime - 0.5) / n * i seconds
// in, so the last one arrives when the pour ends.
template <class C>
void MovePieces(C& c) {
  // Serves any class with these field names, here DaoGuTi2 and DaoGuTiAnim. The message and the
  // sound go out before the parents are checked.
  c.startMsg.SendMessage();
  PlayIfNamed(c.soundName);
  if (!c.moveItemParent || !c.moveTargetParent) {
    engine::log::Error(c.gameObject().name() + ": moveItemParent and moveTargetParent are needed");
    return;
  }
  // The time in which pieces may set off, leaving kMoveTime for the flight. With PlayingTime 2, a
  // kMoveTime of 0.5 and five pieces, spread is 1.5 and they leave at 0, 0.3, 0.6, 0.9 and 1.2
  // seconds; the last lands at 1.7. A PlayingTime shorter than the flight gives 0, so all leave
  // together and no delay is negative.
  const float spread = std::max(0.0f, c.PlayingTime - DaoGuTi2::kMoveTime);
  const int n = c.moveItemParent->childCount();
  const Ref<engine::Transform> target = c.moveTargetParent;
  // Runs from the last child down, so taking a child out would not shift the indexes still to
  // come. With no children the body, and its division by n, is never reached.
  for (int index = n - 1; index >= 0; --index) {
    const Ref<engine::Transform> piece = c.moveItemParent->GetChild(index);
    // The landing point is worked out now, not at take-off, so a target that moves during the pour
    // is not followed.
    engine::tweens::MoveTo(*piece, Spread(*target, c.flyOffset), DaoGuTi2::kMoveTime)
        .SetDelay(spread / static_cast<float>(n) * static_cast<float>(index))
        .OnComplete([piece, target] {
          // A piece changes parent only on landing; until then it still belongs to the source
          // container.
          if (piece && target) piece->SetParent(target.get(), true);
        });
  }
  // The bowl fades in over the launch window, 1.5 seconds in the example above, and not over the
  // whole PlayingTime.
  ShowInBowl(c.showItem, spread);
}
}  // namespace

// Takes over an arriving object and settles it in the slot. `item` is dereferenced without a test,
// so callers check it first, as both AnimPlay methods here do. The result may be empty and is
// meant for HandBack.
Ref<DragItem> SnapIntoSlot(DragItemAnimLauncher& launcher, const Ref<engine::GameObject>& item,
                           const Ref<engine::Transform>& slot, bool alsoActionStart) {
  Guide::Instance()->End();
  MyWidget::Ray(Ref<engine::Transform>(&item->transform()), false);
  const Ref<DragItem> dragItem = item->GetComponent<DragItem>();
  launcher.DragItemActionStart(item);
  if (alsoActionStart && dragItem) dragItem->ActionStart();
  // With overridden sorting the item no longer takes its drawing order from the canvas above it,
  // whatever the slot's place in the hierarchy.
  MethodExtensionForStage::GetOrAddComponent<engine::Canvas>(item->transform())
      ->set_overrideSorting(true);
  engine::Transform& t = item->transform();
  // The parent must change before the tweens start: local zero then means the slot's own origin
  // and rotation, not those of the old parent.
  t.SetParent(slot.get(), true);
  engine::tweens::LocalMoveTo(t, {0, 0, 0}, kSettleTime);
  engine::tweens::LocalRotateTo(t, {0, 0, 0}, kSettleTime);
  return dragItem;
}

// ---- DaoGuTi ----

void DaoGuTi::Start() {
  // With a template parent set, its children replace whatever `prefabs` held; without one the
  // registered list is used. Only the parent is switched off, and the copies are placed under
  // export_, outside it.
  if (prefsbParent) {
    prefsbParent->gameObject().SetActive(false);
    prefabs = MethodExtensionForTransform::GetAllChild(*prefsbParent);
  }
  // The last term is the length of the pour: 20 pieces at a delay of 0.1 take 2 seconds, and the
  // margin comes on top.
  TellFlyIn(*this, kFlyOutMargin + delay * static_cast<float>(prefabCount));
}

void DaoGuTi::Play() {
  startMsg.SendMessage();
  startEvent.Invoke();
  PlayIfNamed(soundName);
  if (prefabs.empty() || !export_ || !movePos) {
    engine::log::Error("DaoGuTi: templates, export and movePos are needed on " +
                       gameObject().name());
    return;
  }
  // All copies are created at once and wait out their own delay. With delay 0.2 and five pieces
  // they leave at 0 to 0.8 seconds, and the bowl is full at 1. A template can be picked more than
  // once.
  for (int i = 0; i < prefabCount; ++i) {
    const Ref<engine::Transform> prefab = ArrayTools::GetRandomItem(prefabs);
    // An empty template entry costs one piece, but its place in the timing stays, so the others
    // are not moved forward.
    if (!prefab) continue;
    const Ref<engine::GameObject> piece =
        SceneObjectTools::CreateEntity(Ref<engine::GameObject>(&prefab->gameObject()), export_);
    engine::tweens::MoveTo(piece->transform(), Spread(*movePos, flyOffset), kFallTime)
        .SetDelay(delay * static_cast<float>(i))
        .OnComplete([piece] {
          if (!piece) return;
          // A piece that has landed fades out and is destroyed only after the fade, so the bowl's
          // picture stands for the contents.
          MyWidget::Fade(piece, 0.0f, kVanishTime).OnComplete([piece] {
            SceneObjectTools::Destroy(piece);
          });
        });
  }
  ShowInBowl(showItem, delay * static_cast<float>(prefabCount));
}

// ---- DaoGuTi2 and DaoGuTiAnim ----

void DaoGuTi2::Start() {
  TellFlyIn(*this, PlayingTime);
}

void DaoGuTi2::Play() {
  MovePieces(*this);
}

void DaoGuTiAnim::Start() {
  TellFlyIn(*this, PlayingTime);
}

void DaoGuTiAnim::Play() {
  MovePieces(*this);
}

// Without both an arriving object and a slot nothing starts, and the object's control is left
// untouched.
void DaoGuTiAnim::AnimPlay(Ref<engine::GameObject> targetGO) {
  if (!targetGO || !slot) {
    engine::log::Error("DaoGuTiAnim: an arriving object and a slot are needed on " +
                       gameObject().name());
    return;
  }
  const Ref<DragItem> item = SnapIntoSlot(*this, targetGO, slot);
  const Ref<DaoGuTiAnim> self = this;
  // The pour waits kSnapTime after the snap begins. The hand-back is timed from the start of the
  // pour, not its end, so kHandBackDelay does not follow PlayingTime. If this component is gone by
  // then, neither happens.
  MyDelayCall::Run(kSnapTime, [self, item] {
    if (!self) return;
    self->Play();
    MyDelayCall::Run(kHandBackDelay, [item] { HandBack(item); });
  });
}

// ---- DaoLiZi ----

void DaoLiZi::Start() {
  if (OutsideParticle) OutsideParticle->gameObject().SetActive(false);
  TellFlyIn(*this, pourTotalTime);
  // One picture in both fields is the resting contents.
  if (InsideIdleImage) MyWidget::FadeImmediate(InsideIdleImage, 1);
  // Without the second test a picture used in both fields would be set to 1 and then to 0, and the
  // container would look empty at rest.
  if (InsidePouringImage && InsidePouringImage != InsideIdleImage)
    MyWidget::FadeImmediate(InsidePouringImage, 0);
}

// Works in two stages: a cross-fade from the resting to the pouring picture over kFadeTime, then
// the pour itself. startMsg and startEvent belong to the second stage, so listeners hear them
// kFadeTime after the call.
void DaoLiZi::Play() {
  MyPlaySound::Play(soundName);
  if (OutsideParticle) {
    OutsideParticle->gameObject().SetActive(true);
    OutsideParticle->Play();
  }
  if (InsideIdleImage) MyWidget::Fade(InsideIdleImage, 0.0f, kFadeTime);
  if (InsidePouringImage) MyWidget::Fade(InsidePouringImage, 1.0f, kFadeTime);
  const Ref<DaoLiZi> self = this;
  MyDelayCall::Run(kFadeTime, [self] {
    if (!self) return;
    // The contents thin out but need not vanish: AlphaChange 0.3 leaves the picture at alpha 0.7
    // after pourTotalTime, and 1 empties it.
    if (self->InsidePouringImage)
      MyWidget::Fade(self->InsidePouringImage, 1 - self->AlphaChange, self->pourTotalTime);
    self->startMsg.SendMessage();
    self->startEvent.Invoke();
    if (self->showItem) ParticleManager::SmallSuccess(*self->showItem, true, true);
    if (self->hideItem) MyWidget::Fade(self->hideItem, 0.0f, kFadeTime);
  });
}

// Play does not call this, so the end of the pour has to be announced from outside.
void DaoLiZi::Finish() {
  finMsg.SendMessage();
  finEvent.Invoke();
}

// ---- DaoLiZiAnim ----

void DaoLiZiAnim::Start() {
  // Only the item to be revealed is prepared; hideItem keeps the look it has until the powder
  // falls.
  if (displayItem) MyWidget::FadeImmediate(displayItem, 0);
}

void DaoLiZiAnim::AnimPlay(Ref<engine::GameObject> targetGO) {
  if (!targetGO || !slot) {
    engine::log::Error("DaoLiZiAnim: an arriving object and a slot are needed on " +
                       gameObject().name());
    return;
  }
  const Ref<DragItem> item = SnapIntoSlot(*this, targetGO, slot);
  const Ref<DaoLiZiAnim> self = this;
  // The powder, the reveal and the hiding begin together once the snap time has passed. `item` is
  // captured apart from `self`, so the later hand-back no longer depends on this component.
  MyDelayCall::Run(kSnapTime, [self, item] {
    if (!self) return;
    if (self->liZi) ParticleManager::Play(self->liZi, kPowderTime);
    if (self->displayItem) MyWidget::Fade(self->displayItem, 1.0f, kFadeTime);
    if (self->hideItem) MyWidget::Fade(self->hideItem, 0.0f, kFadeTime);
    MyDelayCall::Run(kHandBackDelay, [item] { HandBack(item); });
  });
}

// ---- DaoYeTi ----

void DaoYeTi::Start() {
  // An empty fill makes the stream invisible until Play lets it grow.
  if (waterOutsideImage) waterOutsideImage->set_fillAmount(0);
  TellFlyIn(*this, pourTotalTime);
  if (waterInsideIdleImage) MyWidget::FadeImmediate(waterInsideIdleImage, 1);
  if (waterInsidePouringImage) MyWidget::FadeImmediate(waterInsidePouringImage, 0);
}

// Runs the stream in three parts: it grows for kStreamTime, stays full for p seconds and drains
// for kStreamTime. With pourTotalTime 3, p is 2; at 1 or below p is 0 and the drain follows at
// once.
void DaoYeTi::Play() {
  MyPlaySound::Play(soundName);
  const float p = std::max(0.0f, pourTotalTime - 1);
  if (waterInsideIdleImage) MyWidget::Fade(waterInsideIdleImage, 0.0f, kFadeTime);
  if (waterInsidePouringImage) MyWidget::Fade(waterInsidePouringImage, 1.0f, kFadeTime);
  // The later steps hang on the stream's tween, so without the image the pour ends here: the
  // inside pictures still cross-fade, but no message is sent.
  if (!waterOutsideImage) {
    engine::log::Error("DaoYeTi: no stream image on " + gameObject().name());
    return;
  }
  const Ref<DaoYeTi> self = this;
  engine::tweens::FillTo(*waterOutsideImage, 1, kStreamTime).OnComplete([self, p] {
    if (!self || !self->waterOutsideImage) return;
    // The level inside drops and the shown item appears over the same p seconds, so both are done
    // when the stream begins to drain.
    if (self->waterInsidePouringImage)
      MyWidget::Fade(self->waterInsidePouringImage, 1 - self->waterAlphaChange, p);
    if (self->showItem) MyWidget::Fade(self->showItem, 1.0f, p);
    self->startMsg.SendMessage();
    self->startEvent.Invoke();
    // The fill is measured from its origin. Moving the origin to the bottom lets the shrinking
    // stream leave from the top, like the tail of falling liquid. The switch comes while the fill
    // is 1, so it causes no visible jump.
    self->waterOutsideImage->fillOrigin = kBottom;
    engine::tweens::FillTo(*self->waterOutsideImage, 0, kStreamTime).SetDelay(p).OnComplete([self] {
      if (self) self->finMsg.SendMessage();
    });
  });
}

// Prepares the image for the tweens in Play, which change only the fill amount: a vertical fill
// that grows from the top and starts empty.
void DaoYeTi::EditorInit() {
  if (!waterOutsideImage) return;
  waterOutsideImage->type = engine::Image::Type::Filled;
  waterOutsideImage->fillMethod = engine::Image::FillMethod::Vertical;
  waterOutsideImage->fillOrigin = kTop;
  waterOutsideImage->set_fillAmount(0);
}

// The field is registered as "export", but the member is export_ because `export` is a C++
// keyword.
static const auto kRegDaoGuTi = engine::Register<DaoGuTi, engine::Behaviour>("DaoGuTi")
                                    .Field("export", &DaoGuTi::export_)
                                    .Field("movePos", &DaoGuTi::movePos)
                                    .Field("prefsbParent", &DaoGuTi::prefsbParent)
                                    .Field("prefabs", &DaoGuTi::prefabs)
                                    .Field("flyOffset", &DaoGuTi::flyOffset)
                                    .Field("delay", &DaoGuTi::delay)
                                    .Field("prefabCount", &DaoGuTi::prefabCount)
                                    .Field("soundName", &DaoGuTi::soundName)
                                    .Field("showItem", &DaoGuTi::showItem)
                                    .Field("startMsg", &DaoGuTi::startMsg)
                                    .Field("startEvent", &DaoGuTi::startEvent)
                                    .Method("Play", &DaoGuTi::Play);

static const auto kRegDaoGuTi2 = engine::Register<DaoGuTi2, engine::Behaviour>("DaoGuTi2")
                                     .Field("moveItemParent", &DaoGuTi2::moveItemParent)
                                     .Field("moveTargetParent", &DaoGuTi2::moveTargetParent)
                                     .Field("flyOffset", &DaoGuTi2::flyOffset)
                                     .Field("PlayingTime", &DaoGuTi2::PlayingTime)
                                     .Field("soundName", &DaoGuTi2::soundName)
                                     .Field("showItem", &DaoGuTi2::showItem)
                                     .Field("startMsg", &DaoGuTi2::startMsg)
                                     .Method("Play", &DaoGuTi2::Play);

// Registers the same pour fields as DaoGuTi2, which MovePieces reads by name, and adds the slot
// for the arriving object.
static const auto kRegDaoGuTiAnim =
    engine::Register<DaoGuTiAnim, DragItemAnimLauncher>("DaoGuTiAnim")
        .Field("slot", &DaoGuTiAnim::slot)
        .Field("moveItemParent", &DaoGuTiAnim::moveItemParent)
        .Field("moveTargetParent", &DaoGuTiAnim::moveTargetParent)
        .Field("flyOffset", &DaoGuTiAnim::flyOffset)
        .Field("PlayingTime", &DaoGuTiAnim::PlayingTime)
        .Field("soundName", &DaoGuTiAnim::soundName)
        .Field("showItem", &DaoGuTiAnim::showItem)
        .Field("startMsg", &DaoGuTiAnim::startMsg)
        .Method("Play", &DaoGuTiAnim::Play);

// Finish is registered beside Play because Play does not lead to it.
static const auto kRegDaoLiZi = engine::Register<DaoLiZi, engine::Behaviour>("DaoLiZi")
                                    .Field("InsideIdleImage", &DaoLiZi::InsideIdleImage)
                                    .Field("InsidePouringImage", &DaoLiZi::InsidePouringImage)
                                    .Field("AlphaChange", &DaoLiZi::AlphaChange)
                                    .Field("OutsideParticle", &DaoLiZi::OutsideParticle)
                                    .Field("pourTotalTime", &DaoLiZi::pourTotalTime)
                                    .Field("soundName", &DaoLiZi::soundName)
                                    .Field("showItem", &DaoLiZi::showItem)
                                    .Field("hideItem", &DaoLiZi::hideItem)
                                    .Field("startMsg", &DaoLiZi::startMsg)
                                    .Field("finMsg", &DaoLiZi::finMsg)
                                    .Field("startEvent", &DaoLiZi::startEvent)
                                    .Field("finEvent", &DaoLiZi::finEvent)
                                    .Method("Play", &DaoLiZi::Play)
                                    .Method("Finish", &DaoLiZi::Finish);

static const auto kRegDaoLiZiAnim =
    engine::Register<DaoLiZiAnim, DragItemAnimLauncher>("DaoLiZiAnim")
        .Field("slot", &DaoLiZiAnim::slot)
        .Field("liZi", &DaoLiZiAnim::liZi)
        .Field("displayItem", &DaoLiZiAnim::displayItem)
        .Field("hideItem", &DaoLiZiAnim::hideItem)
        .Method("Play", &DaoLiZiAnim::Play)
        .Method("Finish", &DaoLiZiAnim::Finish);

// Here Play sends finMsg itself when the drain ends, unlike DaoLiZi, where Finish does so.
static const auto kRegDaoYeTi =
    engine::Register<DaoYeTi, engine::Behaviour>("DaoYeTi")
        .Field("waterInsideIdleImage", &DaoYeTi::waterInsideIdleImage)
        .Field("waterInsidePouringImage", &DaoYeTi::waterInsidePouringImage)
        .Field("waterOutsideImage", &DaoYeTi::waterOutsideImage)
        .Field("waterAlphaChange", &DaoYeTi::waterAlphaChange)
        .Field("pourTotalTime", &DaoYeTi::pourTotalTime)
        .Field("soundName", &DaoYeTi::soundName)
        .Field("showItem", &DaoYeTi::showItem)
        .Field("startMsg", &DaoYeTi::startMsg)
        .Field("startEvent", &DaoYeTi::startEvent)
        .Field("finMsg", &DaoYeTi::finMsg)
        .Method("Play", &DaoYeTi::Play)
        .Method("Finish", &DaoYeTi::Finish)
        .Method("EditorInit", &DaoYeTi::EditorInit);

}  // namespace game
