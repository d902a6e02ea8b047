#include "presentation/reward_marks.h"

#include "core/coordinate_conversion.h"
#include "core/my_play_sound.h"
#include "core/my_widget.h"
#include "core/object_tools.h"
#include "platform/delayed_call.h"
#include "platform/log.h"
#include "platform/tween.h"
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

}  // namespace game
