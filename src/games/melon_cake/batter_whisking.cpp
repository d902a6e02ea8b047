// The whisking of the batter scene and the egg whites whipped with lemon and sugar.
#include "games/melon_cake/batter_scene.h"

#include "games/melon_cake/batter_stations.h"

namespace game {

using namespace batter;

// ---- Whisking and the egg whites ----

void LV2::WhiskingFinished() {
  ShowRub(jiaoban, "point_jiaoban", false);
  ResetBar(jindu);
  ShowMask(mask, false);
  for (const char* part : {"danhuang", "niunai", "tang", "mianfenwan"})
    Show(Under(wan, part), false);
  MyPlaySound::Play(Globe::tankuangshouqiSound);
  Ref<LV2> self(this);
  // The next station comes in by nested waits: the hide's follow-up sends the bowl off to the
  // left, kMove later dafadanqing is shown, and the lemon is armed from that show's follow-up.
  // Arming it sooner would let the player drag it before its station is in place.
  HideView(jiaoban, [self] {
    if (!self) return;
    MyPlaySound::Play(Globe::wupinruchangSound);
    if (self->wan) SlideOff(self->wan->transform(), kOffLeft);
    MyDelayCall::Run(kMove, [self] {
      if (!self) return;
      ShowView(self->dafadanqing, [self] {
        if (self) ArmDragItem(self->ningmeng);
      });
    });
  });
}

void LV2::Drop_dafadanqing(Ref<Transform> target, Ref<Transform> item) {
  Show(Obj(target.get()), false);
  if (!TakeDropped(item, "item")) return;
  Ref<GameObject> v = Visual(item);
  if (!v) return;
  const std::string& which = item->gameObject().name();
  // The dropped object's name picks the step, so renaming ningmeng or tangwan in the scene ends in
  // the error line below.
  if (which == "ningmeng")
    SqueezeLemon(v, target);
  else if (which == "tangwan")
    PourSugar(v, target, danqing_dafadanqing, dafadanqing, true);
  else
    engine::log::Error("LV2: " + which + " has no place at the egg whites");
}

void LV2::SqueezeLemon(Ref<GameObject> v, Ref<Transform> target) {
  Transform* place = Under(dafadanqing, "ningmeng_2 (1)");
  if (!place) return;
  Ref<LV2> self(this);
  tw::MoveTo(v->transform(), place->position(), kMove).OnComplete([self, v, target] {
    if (!self || !v) return;
    Transform* squeeze = ChildAt(&v->transform(), 0);
    Show(squeeze, true);
    MyPlaySound::Play(Globe::jiningmengSound);
    MyPlaySound::Play(Globe::jiningmengSound, 0.5f);
    // Held as a Ref because it is used again a second later, when a raw pointer could not tell
    // whether the child still exists.
    Ref<Transform> squeezeR(squeeze);
    MyDelayCall::Run(1, [self, v, target, squeezeR] {
      if (!self || !v) return;
      Show(squeezeR.get(), false);
      MyPlaySound::Play(Globe::wupinruchangSound);
      SlideOff(v->transform(), kOffRight);
      MyDelayCall::Run(kMove, [self, target] {
        if (!self) return;
        // Drop_dafadanqing hid the target; it must be back before the sugar bowl is armed, or the
        // sugar would have nowhere to land.
        Show(Obj(target.get()), true);
        ArmDragItem(self->tangwan_dafadanqing);
      });
    });
  });
}

void LV2::WhippingBegins() {
  if (dadanqi_dafadanqing) {
    Fade(&dadanqi_dafadanqing->transform(), 1, 0.2);
    tw::LocalMoveYTo(dadanqi_dafadanqing->transform(), 14, kMove);
  }
  Ref<LV2> self(this);
  MyDelayCall::Run(kMove, [self] {
    if (!self) return;
    ShowMask(self->mask_tangwan_dafadanqing, true);
    ShowView(self->tankuang_tangwan_dafadanqing, [self] {
      if (!self) return;
      Show(Under(self->danqing_dafadanqing, "danbaishuang"), true);
      if (self->dadanqi_dafadanqing) Fade(&self->dadanqi_dafadanqing->transform(), 0, 0.2);
      ShowView(self->jindu, [self] {
        if (!self) return;
        // The rub is offered last, from the bar's own follow-up, so that strokes do not begin
        // while the bar is still coming in.
        ShowRub(self->tankuang_tangwan_dafadanqing, "point_image_danqing", true);
      });
    });
  });
}

void LV2::WhippingFinished() {
  ShowRub(tankuang_tangwan_dafadanqing, "point_image_danqing", false);
  ResetBar(jindu);
  ShowMask(mask_tangwan_dafadanqing, false);
  MyPlaySound::Play(Globe::tankuangshouqiSound);
  Ref<LV2> self(this);
  HideView(tankuang_tangwan_dafadanqing, [self] {
    if (!self) return;
    MyPlaySound::Play(Globe::wupinruchangSound);
    // The four objects are checked before anything moves, so a missing one leaves both the bowl
    // and the egg whites where they are.
    if (!Need(self->wan, "wan") || !Need(self->wan_danbaimianfenhunhe, "wan_danbaimianfenhunhe") ||
        !Need(self->danqing_dafadanqing, "danqing_dafadanqing") ||
        !Need(self->danqing_danbaimianfenhunhe, "danqing_danbaimianfenhunhe"))
      return;
    Transform& bowl = self->wan->transform();
    const Transform& bowlAt = self->wan_danbaimianfenhunhe->transform();
    // WhiskingFinished sent this bowl to kOffLeft. It is placed at kOffRight with its final scale
    // already set and so enters from the other side, while the egg whites change scale during
    // their move.
    bowl.set_position({kOffRight, bowl.position().y, 0});
    bowl.set_localScale(bowlAt.localScale());
    tw::MoveTo(bowl, bowlAt.position(), kMove);
    Transform& whites = self->danqing_dafadanqing->transform();
    const Transform& whitesAt = self->danqing_danbaimianfenhunhe->transform();
    tw::MoveTo(whites, whitesAt.position(), kMove);
    tw::ScaleTo(whites, whitesAt.localScale(), kMove);
    // Waits out the two moves, which also last kMove, so that chanzi appears once both have come
    // to rest.
    MyDelayCall::Run(kMove, [self] {
      if (!self) return;
      ShowView(self->chanzi, [self] {
        if (self) ArmDragItem(self->chanzi);
      });
    });
  });
}

}  // namespace game
