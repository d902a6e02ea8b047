// The eggs of the batter scene: three cracked in turn, then the separator over the white bowl and
// the yolk bowl.
#include "games/melon_cake/batter_scene.h"

#include "games/melon_cake/batter_stations.h"

namespace game {

using namespace batter;

// ---- Eggs ----

void LV2::ArmEgg(int i) {
  // Wires egg i to the drop area and then makes it draggable. An index outside 0 to kEggs - 1 or
  // an unset object returns before anything is shown or changed.
  const Ref<GameObject> eggs[] = {jidan0, jidan1, jidan2};
  if (i < 0 || i >= kEggs || !Need(eggs[i], "an egg") || !Need(drop_fenliqi, "drop_fenliqi"))
    return;
  if (i >= 1) Show(drop_fenliqi, true);
  auto egg = DragOf(eggs[i], "LV2");
  auto target = drop_fenliqi->GetComponent<DropImage_1>();
  if (!egg || !target) {
    if (!target) engine::log::Error("LV2: drop_fenliqi carries no DropImage_1");
    return;
  }
  target->parentDragItem = egg;
  target->tragGo = &eggs[i]->transform();
  target->Init_AddListener();
  ArmDragItem(eggs[i]);
  // SeparatorAtYolkBowl left isJiDan true and drop_danhuangwan hidden when the previous egg ended.
  // Without this reset Drop would ignore the new egg.
  if (i >= 1) {
    isJiDan = false;
    Show(drop_danhuangwan, true);
  }
}

void LV2::Drop(Ref<Transform> target, Ref<Transform> item) {
  if (isJiDan) return;
  // isJiDan is the busy flag of the egg round: Drop and both separator steps return at once while
  // it is true. It is taken before the crack starts, and CrackFinished gives it back.
  isJiDan = true;
  Show(drop_fenliqi, false);
  Show(Obj(target.get()), false);
  auto egg = TakeDropped(item, "egg");
  if (!egg) return;
  auto crack = egg->go ? egg->go->GetComponent<DaJiDan>() : nullptr;
  if (!crack) {
    engine::log::Error("LV2: the egg's visual carries no DaJiDan");
    return;
  }
  crack->Play();
}

// Hands the round from the egg to the separator, aimed first at drop_danqingwan;
// SeparatorAtWhiteBowl later redirects it to drop_danhuangwan. Clearing isJiDan is what lets that
// step run.
void LV2::CrackFinished() {
  auto separator = InPlaceDragOf(fenliqi);
  if (!separator) return;
  separator->traget = drop_danqingwan;
  ArmInPlace(*separator);
  isJiDan = false;
  Show(drop_fenliqi, true);
}

// A chain of tweens, each started when the one before completes: move, tilt by 30 degrees, grow
// the white for one second, turn upright, re-arm. Each callback checks its references again, since
// the objects may be gone by then.
void LV2::SeparatorAtWhiteBowl() {
  if (isJiDan) return;
  Ref<GameObject> s = Globe::drag;
  auto separator = InPlaceDragOf(s);
  if (!separator || !Need(fenliqi_point1, "fenliqi_point1") || !Need(danqing, "danqing")) return;
  isJiDan = true;
  Show(drop_danqingwan, false);
  Show(separator->shou_show, false);
  separator->isDrag = true;
  Ref<LV2> self(this);
  Transform& t = s->transform();
  tw::MoveTo(t, fenliqi_point1->transform().position(), kMove).OnComplete([self, s] {
    if (!self || !s) return;
    TurnZ(s->transform(), 30, 0.5).OnComplete([self, s] {
      if (!self || !s) return;
      MyPlaySound::Play(Globe::daoshuiSound);
      if (Transform* point = Under(s, "SceneObject")) Effect(point->position(), kEffectWhite);
      Transform* white = ChildAt(Under(self->danqing, "dan"), 0);
      if (!white) return;
      // count is the number of eggs already finished, so the first egg takes entry 0 and the
      // second entry 1; the clamp holds the index between 0 and kEggs - 1.
      const float k = kWhiteGrowth[std::clamp(self->count, 0, kEggs - 1)];
      tw::ScaleTo(*white, k, 1).OnComplete([self, s] {
        if (!self || !s) return;
        TurnZ(s->transform(), 0, 0.5).OnComplete([self, s] {
          auto separator = s ? s->GetComponent<DragImage_0>() : nullptr;
          if (!self || !separator) return;
          // The start position is read only now, with the separator resting at fenliqi_point1.
          // Hints and target are switched to the yolk step before ArmInPlace makes it draggable
          // again.
          separator->vectorStart = s->transform().position();
          s->transform().SetSiblingIndex(separator->SiblingIndex);
          separator->shou_hide = self->shou_fenliqi1;
          separator->shou_show = self->shou_danhuang;
          separator->traget = self->drop_danhuangwan;
          ArmInPlace(*separator);
          for (const auto& yz : separator->yz)
            if (yz) SetAlpha(&yz->transform(), 0);
          self->isJiDan = false;
          Show(self->drop_danqingwan, true);
        });
      });
    });
  });
}

void LV2::SeparatorAtYolkBowl() {
  if (isJiDan) return;
  Ref<GameObject> s = Globe::drag;
  auto separator = InPlaceDragOf(s);
  Transform* yolk = Under(s, "dan_0");
  if (!separator || !yolk || !Need(fenliqi_point2, "fenliqi_point2") ||
      !Need(fenliqi_point0, "fenliqi_point0"))
    return;
  isJiDan = true;
  Show(drop_danhuangwan, false);
  Show(separator->shou_show, false);
  s->transform().set_position(fenliqi_point2->transform().position());
  s->transform().set_localEulerAngles({0, 0, 180});
  SetAlpha(yolk, 1);
  Ref<LV2> self(this);
  Ref<Transform> dan0(yolk);
  // The separator has just been turned by 180 degrees, so its local Y axis points down and raising
  // the yolk to 215 makes it fall.
  tw::LocalMoveYTo(*yolk, 215, kMove).OnComplete([self, s, dan0] {
    if (!self || !s || !dan0) return;
    MyPlaySound::Play(Globe::fangdaojueSound);
    // The yolk in the bowl fades in while the falling one fades out. count has not risen yet, so
    // the second egg, with count 1, reveals child 1.
    Fade(ChildAt(Under(self->wan, "danhuang"), self->count), 1, 0.3);
    Fade(dan0.get(), 0, 0.3).OnComplete([self, s, dan0] {
      if (!self || !s || !dan0) return;
      const engine::Vec3 p = dan0->localPosition();
      // The yolk is fully transparent here, so its jump back to -40, ready for the next egg, is
      // not seen.
      dan0->set_localPosition({p.x, -40, p.z});
      s->transform().set_localEulerAngles({0, 0, 0});
      MyPlaySound::Play(Globe::mojuluoxiaSound, 0.3f);
      tw::MoveTo(s->transform(), self->fenliqi_point0->transform().position(), kMove)
          .OnComplete([self, s] {
            auto separator = s ? s->GetComponent<DragImage_0>() : nullptr;
            if (!self || !separator) return;
            // Undoes the zero alpha that SeparatorAtWhiteBowl gave these objects, so the next egg
            // finds them visible.
            for (const auto& yz : separator->yz) {
              if (!yz) continue;
              SetAlpha(&yz->transform(), 1);
              yz->SetActive(true);
            }
            separator->vectorStart = s->transform().position();
            s->transform().SetSiblingIndex(separator->SiblingIndex);
            separator->shou_hide = self->shou_fenliqi0;
            separator->shou_show = self->shou_danqing;
            // Raised only after the reveal above has used the old value. From 0 it becomes 1 and
            // ArmEgg(1) follows; at kEggs the milk stage starts instead and isJiDan stays true.
            self->count += 1;
            if (self->count < kEggs)
              self->ArmEgg(self->count);
            else
              self->ToMilk();
          });
    });
  });
}

void LV2::ToMilk() {
  engine::log::Info(kMilkLog);
  MyPlaySound::Play(Globe::wupinruchangSound);
  if (danqing) SlideOff(danqing->transform(), kOffLeft);
  if (fenliqi) SlideOff(fenliqi->transform(), kOffLeft);
  Transform* holder =
      jidan0 && jidan0->transform().parent() ? jidan0->transform().parent()->parent() : nullptr;
  if (holder) SlideOff(*holder, kOffLeft);
  Transform* place = Under(daoniunai, "wan");
  if (!place || !Need(wan, "wan")) return;
  // The target is a local position taken from under daoniunai but applied in the bowl's own
  // parent, so the two parents' coordinate frames have to match.
  tw::LocalMoveTo(wan->transform(), place->localPosition(), kMove);
  tw::ScaleTo(wan->transform(), 1.5f, kMove);
  Ref<GameObject> group = daoniunai;
  // The wait equals the bowl's travel time, so the milk group opens as the bowl arrives. Every
  // carton found becomes draggable, but only niunai_hong shows its hint.
  MyDelayCall::Run(kMove, [group] {
    ShowView(group, [group] {
      if (!group) return;
      for (const auto& carton : group->GetComponentsInChildren<DragImage_1>(true))
        carton->set_enabled(true);
      if (Transform* first = Under(group, "niunai_hong"))
        if (auto drag = first->gameObject().GetComponent<DragImage_1>())
          Show(drag->shou_hide, true);
    });
  });
}

}  // namespace game
