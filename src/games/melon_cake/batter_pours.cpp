// The milk, the sugar, the flour and its sieve of the batter scene.
#include "games/melon_cake/batter_scene.h"

#include "games/melon_cake/batter_stations.h"

namespace game {

using namespace batter;

// ---- Milk, sugar, flour and sifting ----

void LV2::Drop_daoniunai(Ref<Transform> target, Ref<Transform> item) {
  // Only one pour is taken here: the target is hidden and the drag component of each carton under
  // daoniunai is disabled before the animation starts, so a second carton cannot be dragged in
  // while the first one pours.
  Show(Obj(target.get()), false);
  if (daoniunai)
    for (const auto& carton : daoniunai->GetComponentsInChildren<DragImage_1>(true))
      carton->set_enabled(false);
  // The carton that was dropped still has its shou_show object on screen, so that is hidden too;
  // an item without a DragImage_1 just skips this.
  auto drag = item ? item->gameObject().GetComponent<DragImage_1>() : nullptr;
  if (drag) Show(drag->shou_show, false);
  PourMilk(Visual(item));
}

// Plays the whole pour as nested completions: move to dao_point1, tilt, stream, milk fading in,
// tilt back, group off to the left, sugar station in. Every part is looked up before the first
// tween, so a missing one stops the pour before anything has moved.
void LV2::PourMilk(Ref<GameObject> v) {
  Transform* nai = Under(v, "nai");
  Transform* nai1 = Under(v, "nai (1)");
  Transform* stream = Under(v, "nai (2)");
  if (!nai || !nai1 || !stream || !Need(dao_point1, "dao_point1") || !Need(wan, "wan")) return;
  // Tweens and delays finish long after this call has returned. Each callback therefore holds Refs
  // and tests them again, since the scene may be gone by then.
  Ref<LV2> self(this);
  Ref<Transform> naiR(nai), nai1R(nai1), streamR(stream);
  tw::MoveTo(v->transform(), dao_point1->transform().position(), kMove)
      .OnComplete([self, v, naiR, nai1R, streamR] {
        if (!self || !v || !naiR || !nai1R || !streamR) return;
        Fade(naiR.get(), 1, 0.5);
        Fade(nai1R.get(), 0, 0.5);
        // Holds until EndPourSorting is called on the same "shang", which happens only when the
        // sugar station is up.
        PourSorting(Under(self->wan, "shang"));
        streamR->set_localScale({0.4f, 0.4f, 0.4f});
        TurnZ(v->transform(), 40, 0.5).OnComplete([self, v, naiR, streamR] {
          if (!self || !v || !naiR || !streamR) return;
          MyPlaySound::Play(Globe::daoshuiSound);
          SetAlpha(streamR.get(), 1);
          tw::ScaleTo(*naiR, 0, 1);
          // The stream is flattened from 0.95 s to 1.0 s, so it ends together with the one-second
          // milk fade below, whose completion then makes it transparent.
          MyDelayCall::Run(0.95, [streamR] {
            if (streamR) tw::ScaleYTo(*streamR, 0.2f, 0.05);
          });
          // niunai_num selects the milk child here, and SiftingFinished uses the same number for
          // the batter looks, so it must not change in between.
          Transform* milk = ChildAt(Under(self->wan, "niunai"), self->niunai_num);
          if (!milk) return;
          Fade(milk, 1, 1).OnComplete([self, v, streamR] {
            if (!self || !v || !streamR) return;
            SetAlpha(streamR.get(), 0);
            TurnZ(v->transform(), 0, 0.5).OnComplete([self] {
              if (!self || !self->daoniunai) return;
              // A copy of the Ref lets the slide hide the group at its end without going back
              // through the controller.
              Ref<GameObject> group = self->daoniunai;
              SlideOff(group->transform(), kOffLeft).OnComplete([group] { Show(group, false); });
              // The next station waits for its own kMove delay of 0.5 s and not for the completion
              // of the slide.
              MyDelayCall::Run(kMove, [self] {
                if (!self) return;
                ShowView(self->daotangmianfen, [self] {
                  if (!self) return;
                  EndPourSorting(Under(self->wan, "shang"));
                  ArmDragItem(self->tangwan);
                });
              });
            });
          });
        });
      });
}

// Sorts the station's three drops by object name. The target is hidden during each animation;
// sugar and sieve bring it back for the next item, while flour, the last one, leaves it hidden.
// The order comes from arming: sugar arms lvwang1, and the sieve arms mianfen.
void LV2::Drop_daotangmianfen(Ref<Transform> target, Ref<Transform> item) {
  Show(Obj(target.get()), false);
  if (!TakeDropped(item, "item")) return;
  Ref<GameObject> v = Visual(item);
  if (!v) return;
  const std::string& which = item->gameObject().name();
  if (which == "tangwan")
    PourSugar(v, target, wan, daotangmianfen, false);
  else if (which == "lvwang1")
    PlaceSieve(v, target);
  else if (which == "mianfen")
    PourFlour(v);
  else
    engine::log::Error("LV2: " + which + " has no place at the sugar and flour");
}

// The sugar of either station: poured into `bowl`'s "tang", then the station goes on.
void LV2::PourSugar(Ref<GameObject> v, Ref<Transform> target, Ref<GameObject> bowl,
                    const Ref<GameObject>& group, bool whites) {
  // The pouring place is looked up in `group`, so both stations need their own "tangdao (1)".
  // `whites` decides only how the chain ends: true starts the whipping, false reopens the target
  // and arms the sieve.
  Transform* place = Under(group, "tangdao (1)");
  if (!place) return;
  Ref<LV2> self(this);
  tw::MoveTo(v->transform(), place->position(), kMove).OnComplete([self, v, target, bowl, whites] {
    if (!self || !v) return;
    // Unlike the milk, which pours at 40 degrees, the sugar pours at 0 and is turned to -30 once
    // it is empty.
    TurnZ(v->transform(), 0, 0.5).OnComplete([self, v, target, bowl, whites] {
      if (!self || !v) return;
      MyPlaySound::Play(Globe::daoyanSound);
      if (Transform* point = Under(v, "SceneObject")) Effect(point->position(), kEffectPour);
      if (Transform* sugar = Under(v, "tangwan_2")) tw::ScaleTo(*sugar, 0, 1);
      Transform* tang = Under(bowl, "tang");
      if (!tang) return;
      Fade(tang, 1, 1).OnComplete([self, v, target, whites] {
        if (!self || !v) return;
        TurnZ(v->transform(), -30, 0.5).OnComplete([self, v, target, whites] {
          if (!self || !v) return;
          SlideOff(v->transform(), kOffRight).OnComplete([v] { Show(v, false); });
          MyDelayCall::Run(kMove, [self, target, whites] {
            if (!self) return;
            // The whites branch leaves before `target` is used, so that station's target is not
            // shown again here.
            if (whites) {
              self->WhippingBegins();
              return;
            }
            Show(Obj(target.get()), true);
            ArmDragItem(self->lvwang1);
          });
        });
      });
    });
  });
}

// The sieve stays where it lands, because PourFlour later fills the "mianfen" inside this same
// visual.
void LV2::PlaceSieve(Ref<GameObject> v, Ref<Transform> target) {
  Transform* place = Under(daotangmianfen, "lvwang (1)");
  if (!place) return;
  MyPlaySound::Play(Globe::mojuluoxiaSound, 0.3f);
  Ref<LV2> self(this);
  tw::MoveTo(v->transform(), place->position(), kMove).OnComplete([self, target] {
    if (!self) return;
    Show(Obj(target.get()), true);
    ArmDragItem(self->mianfen);
  });
}

void LV2::PourFlour(Ref<GameObject> v) {
  Transform* place = Under(daotangmianfen, "mianfendao (1)");
  // The flour that appears belongs to the sieve's dragged visual, reached through the drag
  // component of lvwang1, and not to the flour item being poured.
  auto sieve = DragOf(lvwang1, "LV2");
  Transform* inSieve = sieve ? Under(sieve->go, "mianfen") : nullptr;
  if (!place || !inSieve) return;
  Ref<LV2> self(this);
  Ref<Transform> flour(inSieve);
  tw::MoveTo(v->transform(), place->position(), kMove).OnComplete([self, v, flour] {
    if (!self || !v) return;
    TurnZ(v->transform(), 0, 0.5).OnComplete([self, v, flour] {
      if (!self || !v || !flour) return;
      MyPlaySound::Play(Globe::daoyanSound);
      if (Transform* point = Under(v, "SceneObject")) Effect(point->position(), kEffectPour);
      tw::ScaleTo(*flour, 1, 1).OnComplete([self, v] {
        if (!self || !v) return;
        TurnZ(v->transform(), -90, 0.5).OnComplete([self, v] {
          if (!self || !v) return;
          SlideOff(v->transform(), kOffRight).OnComplete([v] { Show(v, false); });
          // Bowl and "lvwang" are lowered to the same local height in the same time, so both
          // arrive before the progress bar is called in 0.5 s later.
          if (self->wan) tw::LocalMoveYTo(self->wan->transform(), -100, kMove);
          if (Transform* sieveAt = Under(self->daotangmianfen, "lvwang"))
            tw::LocalMoveYTo(*sieveAt, -100, kMove);
          MyDelayCall::Run(kMove, [self] {
            if (!self) return;
            ShowView(self->jindu, [self] {
              if (!self) return;
              Show(self->jiantou, true);
              Show(self->point_image, true);
            });
          });
        });
      });
    });
  });
}

// Called when the rubbing on point_image is finished. The bar is reset at once because the same
// jindu is shown again for the whisking.
void LV2::SiftingFinished() {
  Show(jiantou, false);
  Show(point_image, false);
  ResetBar(jindu);
  MyPlaySound::Play(Globe::wupinruchangSound);
  if (auto sieve = DragOf(lvwang1, "LV2"); sieve && sieve->go)
    SlideOff(sieve->go->transform(), kOffRight);
  Ref<LV2> self(this);
  MyDelayCall::Run(kMove, [self] {
    if (!self) return;
    if (self->dadanqi) {
      Fade(&self->dadanqi->transform(), 1, 0.2);
      tw::LocalMoveYTo(self->dadanqi->transform(), 45, kMove);
    }
    // Each of the three looks in the popup shows only the child for the chosen milk: with
    // niunai_num 2, child 2 of niunaihunhe, mianhu and mianhu1.
    for (const char* look : {"wanli/niunaihunhe", "wanli/mianhu", "wanli/mianhu1"})
      ShowOnly(Under(self->jiaoban, look), self->niunai_num);
    MyPlaySound::Play(Globe::xiaochenggongSound);
    if (self->wan) Effect(self->wan->transform().position(), kEffectDone);
    MyDelayCall::Run(1, [self] {
      if (!self) return;
      ShowMask(self->mask, true);
      ShowView(self->jiaoban, [self] {
        if (!self) return;
        // The bowl's own mianhu1 changes only after the popup is up. The rub area comes last, once
        // the bar is in view, and its finish leads to WhiskingFinished.
        ShowOnly(Under(self->wan, "mianhu1"), self->niunai_num);
        if (self->dadanqi) Fade(&self->dadanqi->transform(), 0, 0.2);
        ShowView(self->jindu, [self] {
          if (!self) return;
          ShowRub(self->jiaoban, "point_jiaoban", true);
        });
      });
    });
  });
}

}  // namespace game
