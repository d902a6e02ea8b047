// The folding of the batter scene: the meringue folded in two passes with the pour between them,
// and the finish.
#include "games/melon_cake/batter_scene.h"

#include "games/melon_cake/batter_stations.h"

namespace game {

using namespace batter;

// ---- Folding in two passes, the pour and the finish ----

void LV2::Drop_shaozi(Ref<Transform> target, Ref<Transform> item) {
  // One handler serves three drop areas, told apart by the target's object name: "drop" scoops the
  // meringue, "drop (4)" opens the second folding pass, and any other name counts as the held
  // spatula reaching the main bowl. Renaming those objects in the scene would send a drop down the
  // wrong path.
  isJiaoBan_wan0 = true;
  Show(Obj(target.get()), false);
  auto spatula = item ? item->gameObject().GetComponent<DragImage_1>() : nullptr;
  if (spatula) Show(spatula->shou_show, false);
  const std::string which = target ? target->gameObject().name() : std::string();
  if (which == "drop") {
    if (!spatula || item->gameObject().name() != "chanzi") return;
    Scoop(spatula);
    return;
  }
  if (!spatula || !spatula->go) {
    engine::log::Error("LV2: the spatula dropped has no visual");
    return;
  }
  // Second pass: the panel was already prepared by FoldingFinished through
  // Init_jiaoban("danqing"), so it only has to be shown, and the rub control appears once the view
  // is open.
  if (which == "drop (4)") {
    spatula->set_enabled(false);
    Show(spatula->go, false);
    ShowMask(mask_danbaimianfenhunhe, true);
    ShowView(jindu);
    Ref<LV2> self(this);
    ShowView(jiaoban_danbaimianfenhunhe, [self] {
      if (!self) return;
      ShowRub(self->jiaoban_danbaimianfenhunhe, "point_jiaoban_", true);
    });
    return;
  }
  // The held path. A spatula released on the way also became a put-down visual whose target is
  // near this one: whichever it reaches first puts the meringue in, the other then does nothing.
  if (putIn_) return;
  // putIn_ is shared with SpatulaPutDown and is taken before any tween starts. The put-down
  // component is also disabled here, so the visual cannot be dragged again while the meringue goes
  // in.
  putIn_ = true;
  isJiaoBan_wan0 = false;
  spatula->set_enabled(false);
  spatula->isDrag = true;
  if (auto putDown = spatula->go->GetComponent<DragImage_0>()) {
    putDown->set_enabled(false);
    Show(putDown->shou_hide, false);
  }
  Ref<LV2> self(this);
  PutIn(spatula->go, true, [self] {
    if (!self || self->isDanbaishang) return;
    self->isDanbaishang = true;
    self->OpenFirstPass(true);
  });
}

// Moves the visual to the meringue, tilts it and grows the load on it, then branches on whether
// the player is still holding the spatula. The tweens take kMove plus 0.4 seconds, long enough for
// a release on the way.
void LV2::Scoop(Ref<DragImage_1> spatula) {
  Ref<GameObject> g = spatula->go;
  Transform* place = Under(danbaimianfenhunhe, "chan (1)");
  Transform* load = Under(g, "chan_1");
  if (!place || !load) return;
  spatula->isDrag = true;
  Ref<LV2> self(this);
  Ref<Transform> loadR(load);
  tw::MoveTo(g->transform(), place->position(), kMove).OnComplete([self, spatula, g, loadR] {
    if (!self || !g || !loadR) return;
    TurnZ(g->transform(), 30, 0.2).SetEase(Ease::Linear).OnComplete([self, spatula, g, loadR] {
      if (!self || !g || !loadR) return;
      MyPlaySound::Play(Globe::waSound);
      TurnZ(g->transform(), 0, 0.2).SetEase(Ease::Linear);
      tw::ScaleTo(*loadR, 1, 0.2).SetEase(Ease::Linear).OnComplete([self, spatula, g] {
        if (!self || !spatula || !g) return;
        // Released during the scoop: the tool's own drag ends and the loaded visual becomes
        // draggable by itself. It then reaches the bowl through SpatulaPutDown instead of
        // Drop_shaozi.
        if (!spatula->isDown) {
          spatula->set_enabled(false);
          SetReceivesInput(g, true);
          if (auto putDown = InPlaceDragOf(g)) {
            putDown->set_enabled(true);
            Show(putDown->shou_hide, true);
          }
          return;
        }
        // Still held: the same drag goes on, with the hint moved to the main bowl and that bowl's
        // drop area switched on to receive it.
        self->isShaoZi = true;
        Transform* hint = Under(self->danbaimianfenhunhe, "shou_wan (2)");
        spatula->shou_show = Obj(hint);
        Show(hint, true);
        spatula->isDrag = false;
        Show(self->drop1_danbaimianfenhunhe, true);
        if (auto bowl = self->drop1_danbaimianfenhunhe
                            ? self->drop1_danbaimianfenhunhe->GetComponent<DropImage_1>()
                            : nullptr)
          bowl->isActive = true;
        else
          engine::log::Error("LV2: drop1_danbaimianfenhunhe carries no DropImage_1");
      });
    });
  });
}

// The meringue off the spatula into the main bowl; `then` when the spatula is upright again.
void LV2::PutIn(Ref<GameObject> g, bool withSound, std::function<void()> then) {
  // The load shrinks to 0 while the meringue in the bowl grows to 1 over the same 0.2 seconds, so
  // it seems to change places. `then` may be empty, and it is not called when one of these
  // children is missing.
  Transform* place = Under(danbaimianfenhunhe, "chan (2)");
  Transform* load = Under(g, "chan_1");
  Transform* meringue = Under(wan, "danqing");
  if (!place || !load || !meringue) return;
  Ref<LV2> self(this);
  Ref<Transform> loadR(load), meringueR(meringue);
  tw::MoveTo(g->transform(), place->position(), kMove)
      .OnComplete([self, g, withSound, loadR, meringueR, then = std::move(then)] {
        if (!self || !g || !loadR || !meringueR) return;
        if (withSound) MyPlaySound::Play(Globe::fangSound);
        tw::ScaleTo(*loadR, 0, 0.2).SetEase(Ease::Linear);
        tw::ScaleTo(*meringueR, 1, 0.2).SetEase(Ease::Linear);
        TurnZ(g->transform(), 30, 0.2).SetEase(Ease::Linear).OnComplete([self, g, then] {
          if (!self || !g) return;
          TurnZ(g->transform(), 0, 0.2).SetEase(Ease::Linear).OnComplete([self, then] {
            if (self && then) then();
          });
        });
      });
}

// The released spatula's way into the main bowl, the counterpart of the held path in Drop_shaozi.
// Its hint and dragging are switched off even when the other path has already won.
void LV2::SpatulaPutDown() {
  Ref<GameObject> g = Globe::drag;
  auto putDown = g ? g->GetComponent<DragImage_0>() : nullptr;
  if (!putDown) {
    engine::log::Error("LV2: what entered the main bowl is no put-down spatula");
    return;
  }
  Show(putDown->shou_show, false);
  putDown->set_enabled(false);
  if (putIn_) return;
  putIn_ = true;
  // Closes the held path's drop area, as the meringue is now going in from here.
  if (auto held = drop1_danbaimianfenhunhe ? drop1_danbaimianfenhunhe->GetComponent<DropImage_1>()
                                           : nullptr)
    held->Setdeactive();
  Ref<LV2> self(this);
  PutIn(g, false, [self, g, putDown] {
    if (!self || !g || !putDown) return;
    g->transform().SetSiblingIndex(putDown->SiblingIndex);
    self->OpenFirstPass(false);
  });
}

// Both ways of putting the meringue in end here. The panel is reset before it is shown, so the
// player never sees the old state. `held` only decides whether isJiaoBan_wan0 is cleared once the
// view is open.
void LV2::OpenFirstPass(bool held) {
  auto spatula = DragOf(chanzi, "LV2");
  if (!spatula) return;
  Show(spatula->go, false);
  SetAlpha(&chanzi->transform(), 1);
  ShowMask(mask_danbaimianfenhunhe, true);
  Init_jiaoban("danhuang");
  ShowView(jindu);
  Ref<LV2> self(this);
  ShowView(jiaoban_danbaimianfenhunhe, [self, held] {
    if (!self) return;
    ShowRub(self->jiaoban_danbaimianfenhunhe, "point_jiaoban_", true);
    if (held) self->isJiaoBan_wan0 = false;
  });
}

// Resets the one panel that both passes share: spatula back at its start, arrow and control
// hidden, rub count at 0. "danhuang" selects the first pass's look and any other name the
// second's. niunai_num picks the variant in both groups, so the colour follows the milk chosen.
void LV2::Init_jiaoban(const std::string& name) {
  const Ref<GameObject>& p = jiaoban_danbaimianfenhunhe;
  Transform* chan = Under(p, "chan");
  Transform* chanAt = Under(p, "chan (3)");
  if (chan && chanAt) chan->set_position(chanAt->position());
  Show(Under(p, "jiantou"), false);
  Transform* control = Under(p, "point_jiaoban_");
  Show(control, false);
  if (auto rub = RubOf(control)) rub->num = 0;
  const bool h = name == "danhuang";
  Show(Under(p, "danhuang"), h);
  Show(Under(p, "danqing"), !h);
  const std::string look = h ? "danhuang" : "danqing";
  ShowOnly(Under(p, look + "/wanli/chushi"), niunai_num);
  ShowOnly(Under(p, look + "/wanli/zuizhong"), niunai_num);
}

void LV2::FoldingFinished() {
  if (!Need(jiaoban_danbaimianfenhunhe, "jiaoban_danbaimianfenhunhe")) return;
  jiaoban_danbaimianfenhunhe->SetActive(false);
  Ref<LV2> self(this);
  // isJiaoBan_wan1 tells the passes apart: it is false when the first ends and set here, so the
  // next call takes the finishing branch below.
  if (!isJiaoBan_wan1) {
    isJiaoBan_wan1 = true;
    ResetBar(jindu);
    ShowOnly(Under(wan, "mianhu2"), niunai_num);
    ShowOnly(Under(wan, "SceneObject/nai (2)"), niunai_num);
    ShowMask(mask_danbaimianfenhunhe, false);
    MyPlaySound::Play(Globe::tankuangshouqiSound);
    HideView(jiaoban_danbaimianfenhunhe, [self] {
      if (!self) return;
      // The panel is prepared for the second pass while it is closed. The bowl is then moved under
      // danbaimianfenhunhe, keeping its place on screen, and becomes draggable for PourBatter.
      self->Init_jiaoban("danqing");
      auto bowl = InPlaceDragOf(self->wan);
      if (!bowl || !Need(self->danbaimianfenhunhe, "danbaimianfenhunhe")) return;
      self->wan->transform().SetParent(&self->danbaimianfenhunhe->transform(), true);
      if (bowl->shou_hide) {
        bowl->shou_hide->transform().SetAsLastSibling();
        bowl->shou_hide->SetActive(true);
      }
      bowl->set_enabled(true);
      SetReceivesInput(self->wan, true);
    });
    return;
  }
  ResetBar(jindu);
  ShowMask(mask_danbaimianfenhunhe, false);
  ShowOnly(Under(danqing_dafadanqing, "mianhu2"), niunai_num);
  MyPlaySound::Play(Globe::tankuangshouqiSound);
  HideView(jiaoban_danbaimianfenhunhe, [self] {
    if (!self) return;
    engine::log::Info(kDoneLog);
    MyPlaySound::Play(Globe::guanqiawanchengSound);
    if (self->wan) Effect(self->wan->transform().position(), kEffectDone);
    ShowView(self->xiayibu);
  });
}

void LV2::PourBatter() {
  Ref<GameObject> b = Globe::drag;
  auto bowl = b ? b->GetComponent<DragImage_0>() : nullptr;
  Transform* place = Under(danbaimianfenhunhe, "wan (1)");
  Transform* batter = Under(b, "mianhu2");
  Transform* stream = Under(b, "SceneObject/nai (2)");
  Transform* poured = Under(danqing_dafadanqing, "damhuang");
  // All the parts are looked up before the first change, so a missing one leaves the bowl
  // untouched. What was folded in the first pass, mianhu1 and the meringue, is hidden next,
  // leaving mianhu2 as the only batter to pour.
  if (!bowl || !place || !batter || !stream || !poured) return;
  Show(bowl->shou_show, false);
  Show(Under(b, "mianhu1"), false);
  Show(Under(b, "danqing"), false);
  Ref<LV2> self(this);
  Ref<Transform> batterR(batter), streamR(stream), pouredR(poured);
  tw::MoveTo(b->transform(), place->position(), kMove)
      .OnComplete([self, b, batterR, streamR, pouredR] {
        if (!self || !b || !batterR || !streamR || !pouredR) return;
        // The batter turns against the bowl, -15 degrees to the bowl's 30, and flattens to 0.8, so
        // its surface tilts less than the bowl does.
        TurnZ(*batterR, -15, 0.5);
        tw::ScaleYTo(*batterR, 0.8f, 0.5);
        streamR->set_localScale({0.5f, 0.5f, 0.5f});
        TurnZ(b->transform(), 30, 0.5).OnComplete([self, b, batterR, streamR, pouredR] {
          if (!self || !b || !batterR || !streamR || !pouredR) return;
          MyPlaySound::Play(Globe::daoshuiSound);
          SetAlpha(streamR.get(), 1);
          ShowOnly(pouredR.get(), self->niunai_num);
          // Paired with EndPourSorting in ArmSecondPass, which must run once the pour is over.
          PourSorting(Under(self->danqing_dafadanqing, "shang"));
          tw::ScaleTo(*batterR, 0, 0.5);
          // The stream thins at the very end: it starts at 0.95 and takes 0.05 seconds, finishing
          // at 1.0 together with the growth of the poured batter, whose completion then hides it.
          MyDelayCall::Run(0.95, [streamR] {
            if (streamR) tw::ScaleYTo(*streamR, 0.2f, 0.05);
          });
          tw::ScaleTo(*pouredR, 1, 1).OnComplete([self, b, streamR] {
            if (!self || !b || !streamR) return;
            SetAlpha(streamR.get(), 0);
            TurnZ(b->transform(), 0, 0.5).OnComplete([self, b] {
              if (!self || !b) return;
              MyPlaySound::Play(Globe::wupinruchangSound);
              SlideOff(b->transform(), kOffRight);
              Transform* last = Under(self->danbaimianfenhunhe, "danqing2");
              if (last && self->danqing_dafadanqing) {
                Transform& whites = self->danqing_dafadanqing->transform();
                tw::MoveTo(whites, last->position(), kMove);
                tw::ScaleTo(whites, last->localScale(), kMove);
              }
              // The wait matches the whites' move of kMove, so the second pass is armed only when
              // they are in place.
              MyDelayCall::Run(kMove, [self] {
                if (self) self->ArmSecondPass();
              });
            });
          });
        });
      });
}

void LV2::ArmSecondPass() {
  EndPourSorting(Under(danqing_dafadanqing, "shang"));
  Show(drop_danbaimianfenhunhe, false);
  Show(drop4_danbaimianfenhunhe, true);
  // FoldingFinished switched the panel object off, so it is switched on again before the next drop
  // opens it.
  Show(jiaoban_danbaimianfenhunhe, true);
  auto spatula = DragOf(chanzi, "LV2");
  auto target =
      drop4_danbaimianfenhunhe ? drop4_danbaimianfenhunhe->GetComponent<DropImage_1>() : nullptr;
  if (!spatula || !target) {
    if (!target) engine::log::Error("LV2: drop4_danbaimianfenhunhe carries no DropImage_1");
    return;
  }
  // The tool is wired to its new drop area, and its hints are replaced because the scoop may have
  // left shou_show on the first pass's bowl. All this comes before ArmDragItem lets the player
  // take the spatula.
  target->parentDragItem = spatula;
  target->checkPoint = spatula->go ? Ref<Transform>(&spatula->go->transform()) : nullptr;
  target->tragGo = &chanzi->transform();
  target->Init_AddListener();
  spatula->shou_hide = Obj(Under(danbaimianfenhunhe, "shou_wan (1)"));
  spatula->shou_show = Obj(Under(danbaimianfenhunhe, "shou_wan (4)"));
  ArmDragItem(chanzi);
  // Clears the state the first pass left behind. putIn_ stays true, which does no harm because the
  // "drop (4)" branch returns before testing it.
  isShaoZi = false;
  isJiaoBan_wan0 = false;
}

}  // namespace game
