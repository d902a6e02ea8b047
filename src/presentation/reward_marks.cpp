#include "presentation/reward_marks.h"

#include "core/array_tools.h"
#include "core/coordinate_conversion.h"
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
constexpr double kPopTime = 0.15;
constexpr double kFlightStart = 0.4;
constexpr double kFlightTime = 0.75;
constexpr float kFadeTime = 0.5f;
constexpr double kDestroyAfterFade = 1;
constexpr double kFlightSoundAt = 0.8;
constexpr double kSuccessSoundAt = 2;
}  // namespace

void MarkDisplayEffect::Create(engine::Vec3 startPos, const engine::Ref<engine::Transform>& endTran,
                               int starCount) {
  if (pos1) pos1->set_position(startPos);
  Play(endTran, starCount);
}

void MarkDisplayEffect::Create(const engine::Ref<engine::Transform>& endTran, int starCount) {
  if (!screenCenterPos) {
    engine::log::Error("MarkDisplayEffect: no screenCenterPos on " + gameObject().name());
    return;
  }
  Create(screenCenterPos->position(), endTran, starCount);
}

void MarkDisplayEffect::Play(engine::Ref<engine::Transform> endTran, int) {
  if (!endTran) endTran = pos2;
  if (!endTran || !pos1 || !prefab) {
    engine::log::Error("MarkDisplayEffect: a marker or the mark template is missing on " +
                       gameObject().name());
    return;
  }
  MyPlaySound::Play(kStartSound);
  CreateItem(engine::Vec3{0, 100, 0} * CoordinateConversion::UIDistance2World, endTran);
  engine::delayed::Run(kFlightSoundAt, [] { MyPlaySound::Play(kFlightSound); });
  engine::delayed::Run(kSuccessSoundAt, [] { MyPlaySound::SmallSuccess(); });
}

void MarkDisplayEffect::CreateItem(engine::Vec3 offset,
                                   const engine::Ref<engine::Transform>& endTran) {
  engine::Ref<engine::GameObject> mark =
      SceneObjectTools::CreateEntity(prefab, &transform().root());
  engine::Ref<engine::Transform> t = &mark->transform();
  t->set_position(pos1->position());
  t->set_localScale({0.1f, 0.1f, 0.1f});
  engine::tweens::ScaleTo(*t, {1, 1, 1}, kPopTime).SetEase(engine::Ease::OutQuint);
  engine::tweens::MoveTo(*t, t->position() + offset, kPopTime).SetEase(engine::Ease::OutQuint);
  engine::delayed::Run(kPopTime, [t] { MyWidget::PunchRotation(t); });
  engine::delayed::Run(kFlightStart, [t, endTran] {
    if (!t || !endTran) return;
    if (engine::Ref<UIRotate> spin = t->gameObject().GetComponentInChildren<UIRotate>(true))
      spin->PlayAnim();
    t->SetParent(endTran.get(), true);
    engine::tweens::LocalMoveTo(*t, {0, 0, 0}, kFlightTime).OnComplete([t] {
      if (!t) return;
      MyWidget::Fade(t, 0.0f, kFadeTime);
      engine::Destroy(t->gameObject(), kDestroyAfterFade);
    });
  });
}

static const auto kRegMarkDisplayEffect =
    engine::Register<MarkDisplayEffect, engine::Behaviour>("MarkDisplayEffect")
        .Field("screenCenterPos", &MarkDisplayEffect::screenCenterPos)
        .Field("pos1", &MarkDisplayEffect::pos1)
        .Field("pos2", &MarkDisplayEffect::pos2)
        .Field("prefab", &MarkDisplayEffect::prefab);

namespace {

engine::Ref<engine::CanvasGroup> GroupOn(engine::GameObject& go) {
  engine::Ref<engine::CanvasGroup> g = go.GetComponent<engine::CanvasGroup>();
  return g ? g : go.AddComponent<engine::CanvasGroup>();
}

// The spin of a mark belongs to the motion components; it is started by its by-name operation.
void StartSpin(engine::GameObject& mark) {
  const engine::TypeInfo* spin = engine::TypeRegistry::Get().Find("UIRotate");
  if (!spin) return;
  MethodExtensionForStage::walk(mark, [spin](engine::GameObject& g) {
    for (const auto& c : g.components()) {
      const engine::TypeInfo* t = engine::TypeRegistry::Get().OfComponent(*c);
      if (!c->alive() || !t || !t->IsA(*spin)) continue;
      if (const engine::MethodInfo* m = t->FindMethod("PlayAnim")) m->call(*c, {});
    }
  });
}

}  // namespace

void MarkDisplayEffect2::Create(const engine::Ref<engine::Transform>& endTran, int starCount) {
  if (!pos1 || !prefab) {
    engine::log::Error("MarkDisplayEffect2: no start marker or mark template on " + name());
    return;
  }
  if (screenCenterPos) pos1->set_position(screenCenterPos->position());
  engine::Ref<engine::Transform> target = endTran ? endTran : pos2;
  MyPlaySound::Play(kAppearSound, 0);
  if (starCount >= 3) {
    CreateItem({-100, 50}, target);
    CreateItem({100, 50}, target);
    CreateItem({0, 100}, target);
  } else if (starCount == 2) {
    CreateItem({100, 50}, target);
    CreateItem({0, 100}, target);
  } else {
    CreateItem({0, 100}, target);
  }
  engine::delayed::Run(0.8, [] { MyPlaySound::Play(kChangeSound, 0); });
  engine::delayed::Run(2, [] { MyPlaySound::SmallSuccess(); });
}

void MarkDisplayEffect2::CreateItem(engine::Vec2 offset,
                                    const engine::Ref<engine::Transform>& target) {
  engine::Ref<engine::GameObject> mark =
      SceneObjectTools::CreateEntity(prefab, &transform().root());
  if (!mark) return;
  engine::Transform& t = mark->transform();
  t.set_position(pos1->position());
  t.set_localScale({0.1f, 0.1f, 0.1f});
  const engine::Vec3 lift =
      engine::Vec3{offset.x, offset.y, 0} * CoordinateConversion::UIDistance2World;
  engine::tweens::ScaleTo(t, engine::Vec3{1, 1, 1}, 0.3).SetEase(engine::Ease::OutQuint);
  engine::tweens::MoveTo(t, t.position() + lift, 0.3).SetEase(engine::Ease::OutQuint);
  engine::delayed::Run(0.3, [mark] {
    if (mark) MyWidget::PunchRotation(&mark->transform());
  });
  engine::delayed::Run(0.8, [mark, target] {
    if (!mark) return;
    StartSpin(*mark);
    if (!target) return;
    mark->transform().SetParent(target.get(), true);
    engine::tweens::LocalMoveTo(mark->transform(), {0, 0, 0}, 1.5).OnComplete([mark] {
      if (!mark) return;
      MyWidget::Fade(mark, 0.0f, 0.5f);
      engine::Destroy(*mark, 1);
    });
  });
}

void WordFlowEffect::Start() {
  GroupOn(gameObject())->set_blocksRaycasts(false);
}

void WordFlowEffect::Play() {
  if (!MoveItem) return;
  GroupOn(MoveItem->gameObject())->set_alpha(1);
  if (startPos) MoveItem->set_position(startPos->position());
  MyPlaySound::Play(kSuccessSound, 0);
  MyPlaySound::Play(soundName, 0);
  if (!endPos) return;
  engine::Ref<engine::Transform> item = MoveItem;
  engine::tweens::MoveTo(*MoveItem, endPos->position(), 1).OnComplete([item] {
    if (item) MyWidget::Fade(item, 0.0f, 0.5f);
  });
}

void WordFlowEffectManager::ShowWord(const engine::Ref<engine::Transform>& tran,
                                     const std::string& txt) {
  std::vector<engine::Ref<WordFlowEffect>> templates;
  for (const auto& w : wordFlowEffects)
    if (w) templates.push_back(w);
  if (templates.empty()) {
    engine::log::Error("WordFlowEffectManager: no word template on " + name());
    return;
  }
  const engine::Ref<WordFlowEffect>& pick = ArrayTools::GetRandomItem(templates);
  engine::Ref<WordFlowEffect> word = engine::Instantiate(*pick, &transform());
  if (!word) return;
  if (tran) word->transform().set_position(tran->position());
  if (auto text = word->gameObject().GetComponentInChildren<engine::Text>(true))
    text->set_text(txt);
  word->Play();
  engine::Destroy(word->gameObject(), kCopyLife);
}

static const auto kRegMarkDisplayEffect2 =
    engine::Register<MarkDisplayEffect2, engine::Behaviour>("MarkDisplayEffect2")
        .Field("screenCenterPos", &MarkDisplayEffect2::screenCenterPos)
        .Field("pos1", &MarkDisplayEffect2::pos1)
        .Field("pos2", &MarkDisplayEffect2::pos2)
        .Field("prefab", &MarkDisplayEffect2::prefab);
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
        .Field("wordFlowEffects", &WordFlowEffectManager::wordFlowEffects)
        .Field("finEvent", &WordFlowEffectManager::finEvent)
        .Method("Play", &WordFlowEffectManager::Play)
        .Method("Finish", &WordFlowEffectManager::Finish);

}  // namespace game
