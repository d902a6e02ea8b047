/*
 * Sends reward marks from a start marker into a target, and lets floating words rise and fade. The
 * Create forms set the shared markers and end in Play, which checks the pieces, times the sounds
 * and hands over to the effect's own Fly; from CreateItem on, delayed calls and tween callbacks
 * carry a mark through pop, flight, fade and removal. The word manager copies a random template,
 * places it, plays it and schedules its removal. Delayed steps hold references to the moved
 * objects, not to the component that started them.
 */
#include "presentation/reward_marks.h"

#include "core/array_tools.h"
#include "core/coordinate_conversion.h"
#include "core/delay_call.h"
#include "core/my_play_sound.h"
#include "core/my_widget.h"
#include "core/object_tools.h"
#include "platform/delayed_call.h"
#include "platform/graphics.h"
#include "platform/log.h"
#include "platform/tween.h"
#include "platform/ui_widgets.h"
#include "presentation/ui_move_anim.h"

namespace game {

namespace {
using engine::Ref;

constexpr float kFadeTime = 0.5f;
// Longer than `kFadeTime`, so the 0.5 s fade is over before the mark goes; raise both together.
constexpr double kDestroyAfterFade = 1;
constexpr double kFlightSoundAt = 0.8;
constexpr double kSuccessSoundAt = 2;
const engine::Vec2 kTopOffset{0, 100};

Ref<engine::CanvasGroup> GroupOn(engine::GameObject& go) {
  Ref<engine::CanvasGroup> g = go.GetComponent<engine::CanvasGroup>();
  return g ? g : go.AddComponent<engine::CanvasGroup>();
}
}  // namespace

// ---- The flight shared by both mark effects ----

template <class Self>
bool MarkFlight<Self>::CenterOf(engine::Vec3& out) {
  if (!screenCenterPos) {
    engine::log::Error("MarkDisplayEffect: no screenCenterPos on " + this->name());
    return false;
  }
  out = screenCenterPos->position();
  return true;
}

template <class Self>
void MarkFlight<Self>::Create(engine::Vec3 startPos, engine::Vec3 endPos, int starCount) {
  if (pos1) pos1->set_position(startPos);
  if (pos2) pos2->set_position(endPos);
  Play(pos2, starCount);
}

template <class Self>
void MarkFlight<Self>::Create(engine::Vec3 endPos, int starCount) {
  engine::Vec3 center;
  if (CenterOf(center)) Create(center, endPos, starCount);
}

template <class Self>
void MarkFlight<Self>::Create(engine::Vec3 startPos, const Ref<engine::Transform>& endTran,
                              int starCount) {
  // `pos2` stays where an earlier call left it, which matters when `endTran` is empty and Play
  // falls back to it.
  if (pos1) pos1->set_position(startPos);
  Play(endTran, starCount);
}

template <class Self>
void MarkFlight<Self>::Create(const Ref<engine::Transform>& endTran, int starCount) {
  engine::Vec3 center;
  if (CenterOf(center)) Create(center, endTran, starCount);
}

template <class Self>
void MarkFlight<Self>::Play(Ref<engine::Transform> endTran, int starCount) {
  if (!endTran) endTran = pos2;
  if (!endTran || !pos1 || !prefab) {
    engine::log::Error("MarkDisplayEffect: a marker or the mark template is missing on " +
                       this->name());
    return;
  }
  // One set of sounds per call, whatever the number of marks. The delayed ones capture nothing, so
  // they do not depend on this component still being there.
  MyPlaySound::Play(kStartSound);
  Fly(endTran, starCount);
  engine::delayed::Run(kFlightSoundAt, [] { MyPlaySound::Play(kFlightSound); });
  engine::delayed::Run(kSuccessSoundAt, [] { MyPlaySound::SmallSuccess(); });
}

template <class Self>
void MarkFlight<Self>::CreateItem(engine::Vec2 offset, const Ref<engine::Transform>& target,
                                  double popTime, double flightStart, double flightTime) {
  Ref<engine::GameObject> mark = SceneObjectTools::CreateEntity(prefab, &this->transform().root());
  if (!mark) return;
  Ref<engine::Transform> t = &mark->transform();
  t->set_position(pos1->position());
  t->set_localScale({0.1f, 0.1f, 0.1f});
  const engine::Vec3 lift =
      engine::Vec3{offset.x, offset.y, 0} * CoordinateConversion::UIDistance2World;
  engine::tweens::ScaleTo(*t, engine::Vec3{1, 1, 1}, popTime).SetEase(engine::Ease::OutQuint);
  // `t` already stands on `pos1`, so the lift counts from the start marker.
  engine::tweens::MoveTo(*t, t->position() + lift, popTime).SetEase(engine::Ease::OutQuint);
  engine::delayed::Run(popTime, [t] { MyWidget::PunchRotation(t); });
  // Counted from creation, not from the end of the pop. `flightStart` has to exceed `popTime`, or
  // the lift and the flight would both move the mark; 0.15 and 0.4 leave 0.25 s for the wobble.
  engine::delayed::Run(flightStart, [t, target, flightTime] {
    if (!t) return;
    if (Ref<UIRotate> spin = t->gameObject().GetComponentInChildren<UIRotate>(true))
      spin->PlayAnim();
    if (!target) return;
    // Keeps the world position, so the mark does not jump; the local move to zero then lands on
    // the target even if that moves meanwhile.
    t->SetParent(target.get(), true);
    engine::tweens::LocalMoveTo(*t, {0, 0, 0}, flightTime).OnComplete([t] {
      if (!t) return;
      MyWidget::Fade(t, 0.0f, kFadeTime);
      engine::Destroy(t->gameObject(), kDestroyAfterFade);
    });
  });
}

// The member bodies live in this .cpp, so other sources can link only against the forms
// instantiated here; a further effect needs its own line, after the definitions above.
template class MarkFlight<MarkDisplayEffect>;
template class MarkFlight<MarkDisplayEffect2>;

// ---- MarkDisplayEffect ----

void MarkDisplayEffect::Fly(const Ref<engine::Transform>& endTran, int) {
  // Pops for 0.15 s, sets off at 0.4 s and lands at 0.4 + 0.75 = 1.15 s.
  CreateItem(kTopOffset, endTran, 0.15, 0.4, 0.75);
}

void MarkDisplayEffect::Show(const Ref<engine::Transform>& startPos,
                             const Ref<engine::Transform>& endPos) {
  if (!startPos || !endPos) {
    engine::log::Error("MarkDisplayEffect: Show without a start or an end on " + name());
    return;
  }
  // Passes positions, not transforms: the mark flies into `pos2`, moved to where `endPos` is now,
  // and does not follow `endPos` afterwards.
  Create(startPos->position(), endPos->position());
}

void MarkDisplayEffect::Show(const Ref<engine::Transform>& targetTran) {
  if (!targetTran) {
    engine::log::Error("MarkDisplayEffect: Show without a target on " + name());
    return;
  }
  Create(targetTran->position());
  // The fade runs from 1 s to 1.25 s, around the landing at 1.15 s. It is scheduled even when
  // Create gave up for want of a centre marker.
  MyDelayCall::Run(kTargetFadeDelay,
                   [targetTran] { MyWidget::Fade(targetTran, 1.0f, kTargetFadeTime); });
}

// ---- MarkDisplayEffect2 ----

void MarkDisplayEffect2::Fly(const Ref<engine::Transform>& endTran, int starCount) {
  std::vector<engine::Vec2> offsets;
  // The side marks come on top of the middle one, so a count of 0 or less still gives one mark.
  if (starCount >= 3) offsets.push_back({-100, 50});
  if (starCount >= 2) offsets.push_back({100, 50});
  offsets.push_back(kTopOffset);
  for (engine::Vec2 offset : offsets)
    CreateItem(offset, endTran, 0.3, 0.8, 1.5);
}

void WordFlowEffect::Start() {
  GroupOn(gameObject())->set_blocksRaycasts(false);
}

void WordFlowEffect::Play() {
  if (!MoveItem) return;
  // The fade of an earlier run leaves the group at alpha 0, so a replay has to start opaque.
  GroupOn(MoveItem->gameObject())->set_alpha(1);
  if (startPos) MoveItem->set_position(startPos->position());
  MyPlaySound::Play(kSuccessSound, 0);
  MyPlaySound::Play(soundName, 0);
  // Without an end the word stays put and is not faded.
  if (!endPos) return;
  engine::Ref<engine::Transform> item = MoveItem;
  engine::tweens::MoveTo(*MoveItem, endPos->position(), 1).OnComplete([item] {
    if (item) MyWidget::Fade(item, 0.0f, 0.5f);
  });
}

void WordFlowEffectManager::ShowSuccess(const Ref<engine::Transform>& tran) {
  Spawn(successItems, "successItems", tran, nullptr);
}

void WordFlowEffectManager::ShowFail(const Ref<engine::Transform>& tran) {
  Spawn(failItems, "failItems", tran, nullptr);
}

void WordFlowEffectManager::ShowWord(const Ref<engine::Transform>& tran, const std::string& txt) {
  Spawn(wordFlowEffects, "wordFlowEffects", tran, &txt);
}

void WordFlowEffectManager::Test() {
  ShowSuccess(Ref<engine::Transform>(&transform()));
}

void WordFlowEffectManager::Spawn(const std::vector<Ref<WordFlowEffect>>& list,
                                  const char* listName, const Ref<engine::Transform>& tran,
                                  const std::string* txt) {
  // Empty slots are dropped before the draw, so a half-filled list still yields a word and only
  // one with nothing usable is reported.
  std::vector<Ref<WordFlowEffect>> templates;
  for (const auto& w : list)
    if (w) templates.push_back(w);
  if (templates.empty()) {
    engine::log::Error(std::string("WordFlowEffectManager: no template in ") + listName + " on " +
                       name());
    return;
  }
  const Ref<WordFlowEffect>& pick = ArrayTools::GetRandomItem(templates);
  Ref<WordFlowEffect> word = engine::Instantiate(*pick, &transform());
  if (!word) return;
  // Placed before Play, which reads the start and end positions at once; a template whose markers
  // are its children thus rises from `tran`.
  if (tran) word->transform().set_position(tran->position());
  if (txt)
    if (auto text = word->gameObject().GetComponentInChildren<engine::Text>(true))
      text->set_text(*txt);
  word->Play();
  engine::Destroy(word->gameObject(), kCopyLife);
}

// The markers are fields of the shared base; each effect registers them under its own name.
template <class E>
engine::Register<E, engine::Behaviour> RegisterMarkEffect(const char* name) {
  using B = MarkFlight<E>;
  using T = Ref<engine::Transform> E::*;
  // Naming an inherited member yields a pointer into the base `B`; the casts turn it into a
  // pointer into `E`, the type being registered.
  engine::Register<E, engine::Behaviour> r(name);
  r.Field("screenCenterPos", static_cast<T>(&B::screenCenterPos))
      .Field("pos1", static_cast<T>(&B::pos1))
      .Field("pos2", static_cast<T>(&B::pos2))
      .Field("prefab", static_cast<Ref<engine::GameObject> E::*>(&B::prefab));
  return r;
}

static const auto kRegMarkDisplayEffect =
    RegisterMarkEffect<MarkDisplayEffect>("MarkDisplayEffect");
static const auto kRegMarkDisplayEffect2 =
    RegisterMarkEffect<MarkDisplayEffect2>("MarkDisplayEffect2");
static const auto kRegWordFlowEffect =
    engine::Register<WordFlowEffect, engine::Behaviour>("WordFlowEffect")
        .Field("MoveItem", &WordFlowEffect::MoveItem)
        .Field("startPos", &WordFlowEffect::startPos)
        .Field("endPos", &WordFlowEffect::endPos)
        .Field("soundName", &WordFlowEffect::soundName)
        .Field("finEvent", &WordFlowEffect::finEvent)
        .Method("Play", &WordFlowEffect::Play)
        .Method("Finish", &WordFlowEffect::Finish);
static const auto kRegWordFlowEffectManager =
    engine::Register<WordFlowEffectManager, engine::Behaviour>("WordFlowEffectManager")
        .Field("successItems", &WordFlowEffectManager::successItems)
        .Field("failItems", &WordFlowEffectManager::failItems)
        .Field("wordFlowEffects", &WordFlowEffectManager::wordFlowEffects)
        .Field("finEvent", &WordFlowEffectManager::finEvent)
        .Method("Test", &WordFlowEffectManager::Test)
        .Method("Play", &WordFlowEffectManager::Play)
        .Method("Finish", &WordFlowEffectManager::Finish);

}  // namespace game
