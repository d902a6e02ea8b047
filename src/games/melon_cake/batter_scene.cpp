#include "games/melon_cake/batter_scene.h"

#include "ads/ad_manager.h"
#include "core/delay_call.h"
#include "core/my_play_sound.h"
#include "core/object_tools.h"
#include "core/scene_loader.h"
#include "data/globe.h"
#include "data/my_game_manager.h"
#include "games/melon_cake/cutting_steps.h"
#include "games/melon_cake/drag_images.h"
#include "games/melon_cake/drop_images.h"
#include "games/melon_cake/registration.h"
#include "games/melon_cake/rub_progress.h"
#include "platform/canvas.h"
#include "platform/ease.h"
#include "platform/graphics.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/tween.h"
#include "platform/ui_tweens.h"
#include "platform/ui_widgets.h"
#include "presentation/black_view_transition.h"
#include "presentation/particle_manager.h"
#include "presentation/sprite_canvas_anim.h"
#include "presentation/view_item_display.h"

namespace game {

namespace {

using engine::Ease;
using engine::GameObject;
using engine::Ref;
using engine::Transform;
namespace tw = engine::tweens;

constexpr double kBarResetDelay = 0.2;
constexpr int kEffectDone = 0;
constexpr int kEffectPour = 4;
constexpr int kEffectWhite = 15;
constexpr float kWhiteGrowth[] = {1.0f, 1.2f, 1.4f};
constexpr int kEggs = 3;

Ref<GameObject> Obj(Transform* t) {
  return t ? Ref<GameObject>(&t->gameObject()) : nullptr;
}

// A named child of a scene object; a missing one is a scene fault, logged, and the caller stops.
Transform* Under(const Ref<GameObject>& go, const std::string& path) {
  Transform* t = go ? go->transform().Find(path) : nullptr;
  if (!t)
    engine::log::Error("LV2: no " + path + " under " + (go ? go->name() : std::string("(none)")));
  return t;
}

Transform* ChildAt(Transform* parent, int i) {
  if (parent && i >= 0 && i < parent->childCount()) return parent->GetChild(i);
  engine::log::Error("LV2: no child " + std::to_string(i) + " of " +
                     (parent ? parent->gameObject().name() : std::string("(none)")));
  return nullptr;
}

// The field's object, or an error line naming it.
bool Need(const Ref<GameObject>& go, const char* field) {
  if (!go) engine::log::Error(std::string("LV2: ") + field + " is not set");
  return static_cast<bool>(go);
}

void Show(const Ref<GameObject>& go, bool on) {
  SceneObjectTools::SetActive(go, on);
}

void Show(Transform* t, bool on) {
  if (t) t->gameObject().SetActive(on);
}

// A mixing station's rub: its control (named as the drag kit routes it) and the arrow beside it.
void ShowRub(const Ref<GameObject>& station, const char* control, bool on) {
  Show(Under(station, control), on);
  Show(Under(station, "jiantou"), on);
}

// Shows child k of `parent` and hides the others.
void ShowOnly(Transform* parent, int k) {
  if (!ChildAt(parent, k)) return;
  for (int i = 0; i < parent->childCount(); ++i)
    parent->GetChild(i)->gameObject().SetActive(i == k);
}

Ref<engine::CanvasGroup> GroupOf(Transform& t) {
  return MethodExtensionForStage::GetOrAddComponent<engine::CanvasGroup>(t, false);
}

void SetAlpha(Transform* t, float a) {
  if (t) GroupOf(*t)->set_alpha(a);
}

engine::Tween Fade(Transform* t, float a, double time) {
  if (!t) return {};
  return tw::FadeTo(*GroupOf(*t), a, time);
}

Ref<ViewItemDisplay> ViewOf(const Ref<GameObject>& go) {
  Ref<ViewItemDisplay> view = go ? go->GetComponent<ViewItemDisplay>() : nullptr;
  if (!view)
    engine::log::Error("LV2: " + (go ? go->name() : std::string("an object")) +
                       " carries no ViewItemDisplay");
  return view;
}

// The show and hide conventions: plain, or with an action 0.7 s after the request.
void ShowView(const Ref<GameObject>& go, std::function<void()> then = nullptr) {
  auto view = ViewOf(go);
  if (!view) return;
  if (then)
    view->Show(std::move(then), static_cast<float>(LV2::kFollowUp));
  else
    view->Show();
}

void HideView(const Ref<GameObject>& go, std::function<void()> then = nullptr) {
  auto view = ViewOf(go);
  if (!view) return;
  if (then)
    view->Hide(std::move(then), static_cast<float>(LV2::kFollowUp));
  else
    view->Hide();
}

void ShowMask(const Ref<GameObject>& go, bool on) {
  auto m = go ? go->GetComponent<Mask_Animi>() : nullptr;
  if (!m) {
    engine::log::Error("LV2: " + (go ? go->name() : std::string("a mask")) +
                       " carries no Mask_Animi");
    return;
  }
  if (on)
    m->Show();
  else
    m->Hide();
}

void Effect(engine::Vec3 at, int index) {
  if (auto effects = ParticleManager::Instance()) effects->Show(at, index);
}

engine::Tween SlideOff(Transform& t, float x) {
  return tw::MoveXTo(t, x, LV2::kMove);
}

engine::Tween TurnZ(Transform& t, float z, double time) {
  return tw::LocalRotateTo(t, {0, 0, z}, time);
}

// 0.2 s after a rub ends the bar hides and empties.
void ResetBar(const Ref<GameObject>& bar) {
  MyDelayCall::Run(kBarResetDelay, [bar] { HideBarAndEmpty(bar); });
}

// The receiving bowl's cover drawn above the pour while it runs.
void PourSorting(Transform* shang) {
  if (!shang) return;
  auto canvas = MethodExtensionForStage::GetOrAddComponent<engine::Canvas>(*shang);
  canvas->set_overrideSorting(true);
  canvas->set_sortingLayerID(1);
}

void EndPourSorting(Transform* shang) {
  if (!shang) return;
  if (auto canvas = shang->gameObject().GetComponent<engine::Canvas>()) engine::Destroy(*canvas);
}

Ref<DragImage_0> InPlaceDragOf(const Ref<GameObject>& go) {
  Ref<DragImage_0> drag = go ? go->GetComponent<DragImage_0>() : nullptr;
  if (!drag)
    engine::log::Error("LV2: " + (go ? go->name() : std::string("an object")) +
                       " carries no DragImage_0");
  return drag;
}

Ref<DropImage_0> EnterTargetOf(const Ref<GameObject>& go) {
  Ref<DropImage_0> target = go ? go->GetComponent<DropImage_0>() : nullptr;
  if (!target)
    engine::log::Error("LV2: " + (go ? go->name() : std::string("an object")) +
                       " carries no DropImage_0");
  return target;
}

Ref<Piont_Image> RubOf(Transform* t) {
  Ref<Piont_Image> rub = t ? t->gameObject().GetComponent<Piont_Image>() : nullptr;
  if (t && !rub) engine::log::Error("LV2: " + t->gameObject().name() + " carries no Piont_Image");
  return rub;
}

// The drag-in-place image offered again from where it stands now.
void ArmInPlace(DragImage_0& drag) {
  SetReceivesInput(Ref<GameObject>(&drag.gameObject()), true);
  drag.set_enabled(true);
  Show(drag.shou_hide, true);
}

void Disarm(DragImage_1& drag) {
  drag.set_enabled(false);
  Show(drag.shou_show, false);
}

Ref<GameObject> Visual(const Ref<Transform>& item) {
  auto drag = item ? item->gameObject().GetComponent<DragImage_1>() : nullptr;
  if (!drag || !drag->go) {
    engine::log::Error("LV2: " + (item ? item->gameObject().name() : std::string("an item")) +
                       " has no dragged visual");
    return nullptr;
  }
  return drag->go;
}

}  // namespace

// ---- DaJiDan ----

void DaJiDan::Play() {
  Knock(0);
}

void DaJiDan::Knock(int step) {
  if (!point0 || !point1 || !point2 || !danke1 || !danke2 || !danye || !jiandan_yz) {
    engine::log::Error("DaJiDan: the crack needs its three places, shells, egg and scale object");
    return;
  }
  Transform& self = transform();
  switch (step) {
    case 0: {
      Ref<Transform> yz = jiandan_yz;
      MyDelayCall::Run(0.1, [yz] {
        if (yz) tw::ScaleTo(*yz, 1, 0.2);
      });
      MyPlaySound::Play(Globe::qiaojidanSound, 0.2f);
      tw::MoveTo(self, point0->transform().position(), kStepTimes[0]).SetEase(Ease::Linear);
      break;
    }
    case 1:
      tw::ScaleTo(*jiandan_yz, 0.2f, 0.4);
      tw::MoveTo(self, point1->transform().position(), kStepTimes[1]).SetEase(Ease::Linear);
      break;
    case 2:
      MyPlaySound::Play(Globe::qiaojidanSound);
      tw::ScaleTo(*jiandan_yz, 1, 0.2);
      tw::MoveTo(self, point0->transform().position(), kStepTimes[2]).SetEase(Ease::Linear);
      break;
    case 3:
      tw::ScaleTo(*jiandan_yz, 0, 0.2);
      tw::MoveTo(self, point2->transform().position(), kStepTimes[3]).SetEase(Ease::Linear);
      break;
    case 4:
      MyPlaySound::Play(Globe::kaijidanSound);
      TurnZ(*danke1, 0, 0.2).SetEase(Ease::Linear);
      TurnZ(*danke2, -15, 0.2).SetEase(Ease::Linear);
      tw::ScaleYTo(*danye, 1, 0.4).SetEase(Ease::Linear);
      break;
    case 5:
      tw::LocalMoveYTo(*danye, -180, 0.3).SetEase(Ease::Linear);
      tw::ScaleYTo(*danye, 0, 0.5).SetEase(Ease::Linear);
      break;
    case 6:
      MyPlaySound::Play(Globe::wupinruchangSound);
      SlideOff(self, LV2::kOffRight);
      break;
    default: {
      gameObject().SetActive(false);
      self.set_position(point2->transform().position());
      danke1->set_localEulerAngles({0, 0, -30});
      danke2->set_localEulerAngles({0, 0, 19});
      const engine::Vec3 p = danye->localPosition();
      danye->set_localPosition({p.x, -20, p.z});
      finishEvent.Invoke();
      return;
    }
  }
  Ref<DaJiDan> me(this);
  MyDelayCall::Run(kStepTimes[step], [me, step] {
    if (me) me->Knock(step + 1);
  });
}

// ---- LV2: start, skip and finish ----

void LV2::Awake() {
  instance = this;
}

void LV2::Start() {
  WireSkip();
  ArmEgg(0);
  Listen();
  Ref<LV2> self(this);
  auto next = xiayibu ? xiayibu->GetComponent<engine::Button>() : nullptr;
  if (!next) {
    engine::log::Error("LV2: the next button xiayibu carries no Button");
    return;
  }
  next->onClick.AddListener([self] {
    if (!self) return;
    if (!engine::prefs::HasKey(kFinishedKey)) engine::prefs::SetInt(kFinishedKey, 1);
    self->ToScence();
  });
}

void LV2::ToScence() {
  if (auto ctrl = GetComponent<SceneChangeCtrl>())
    ctrl->ToScence(kNextScene);
  else
    MySceneLoader::LoadScene(kNextScene);
}

void LV2::WireSkip() {
  if (!engine::prefs::HasKey(kFinishedKey)) return;
  if (!Need(tiaoguoBtn, "tiaoguoBtn") || !Need(tiaoguo, "tiaoguo")) return;
  Ref<GameObject> btn = tiaoguoBtn;
  MyDelayCall::Run(0.5, [btn] {
    ShowView(btn, [btn] {
      if (!btn) return;
      if (auto picture = btn->GetComponent<engine::Image>()) picture->set_raycastTarget(true);
      if (auto pulse = btn->GetComponent<Scale_animi>()) pulse->Play();
    });
  });
  Ref<LV2> self(this);
  if (auto button = btn->GetComponent<engine::Button>()) {
    button->onClick.AddListener([self, btn] {
      if (!self) return;
      MyDelayCall::Run(0.5, [btn] {
        auto pulse = btn ? btn->GetComponent<Scale_animi>() : nullptr;
        if (!pulse) return;
        pulse->set_enabled(true);
        pulse->Play();
      });
      ShowMask(self->mask_tiaoguo, true);
      ShowView(self->tiaoguo);
    });
  } else {
    engine::log::Error("LV2: the skip button carries no Button");
  }
  Transform* confirm = Under(tiaoguo, "tiaoguo");
  auto confirmButton = confirm ? confirm->gameObject().GetComponent<engine::Button>() : nullptr;
  if (!confirmButton) {
    engine::log::Error("LV2: the skip dialog's tiaoguo carries no Button");
    return;
  }
  confirmButton->onClick.AddListener([self] {
    engine::Ref<MyADManager> ads = MyADManager::Instance;
    if (!self || !ads) return;
    ads->ShowRewardVideo(
        [self] {
          if (auto manager = MyGameManager::Instance()) manager->isTiaoGuo = true;
          if (self) self->ToScence();
        },
        [] {});
  });
}

void LV2::Listen() {
  Ref<LV2> self(this);
  const auto on = [self](void (LV2::*handler)()) {
    return [self, handler] {
      if (self) (self.get()->*handler)();
    };
  };
  if (auto crack = dadan ? dadan->GetComponent<DaJiDan>() : nullptr)
    crack->finishEvent.AddListener(on(&LV2::CrackFinished));
  else
    engine::log::Error("LV2: dadan carries no DaJiDan");
  if (auto t = EnterTargetOf(drop_danqingwan))
    t->dropEvent.AddListener(on(&LV2::SeparatorAtWhiteBowl));
  if (auto t = EnterTargetOf(drop_danhuangwan))
    t->dropEvent.AddListener(on(&LV2::SeparatorAtYolkBowl));
  const auto rub = [&](Transform* t, void (LV2::*handler)()) {
    if (auto r = RubOf(t)) r->finishEvent.AddListener(on(handler));
  };
  rub(point_image ? &point_image->transform() : nullptr, &LV2::SiftingFinished);
  if (!point_image) engine::log::Error("LV2: point_image is not set");
  rub(Under(jiaoban, "point_jiaoban"), &LV2::WhiskingFinished);
  rub(Under(tankuang_tangwan_dafadanqing, "point_image_danqing"), &LV2::WhippingFinished);
  if (auto t = EnterTargetOf(drop2_danbaimianfenhunhe))
    t->dropEvent.AddListener(on(&LV2::SpatulaPutDown));
  rub(Under(jiaoban_danbaimianfenhunhe, "point_jiaoban_"), &LV2::FoldingFinished);
  auto bowl = InPlaceDragOf(wan);
  if (auto t = bowl ? EnterTargetOf(bowl->traget) : nullptr)
    t->dropEvent.AddListener(on(&LV2::PourBatter));
}

// ---- Eggs ----

void LV2::ArmEgg(int i) {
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
  if (i >= 1) {
    isJiDan = false;
    Show(drop_danhuangwan, true);
  }
}

void LV2::Drop(Ref<Transform> target, Ref<Transform> item) {
  if (isJiDan) return;
  isJiDan = true;
  Show(drop_fenliqi, false);
  Show(Obj(target.get()), false);
  auto egg = item ? item->gameObject().GetComponent<DragImage_1>() : nullptr;
  if (!egg) {
    engine::log::Error("LV2: the egg dropped carries no DragImage_1");
    return;
  }
  Disarm(*egg);
  auto crack = egg->go ? egg->go->GetComponent<DaJiDan>() : nullptr;
  if (!crack) {
    engine::log::Error("LV2: the egg's visual carries no DaJiDan");
    return;
  }
  crack->Play();
}

void LV2::CrackFinished() {
  auto separator = InPlaceDragOf(fenliqi);
  if (!separator) return;
  separator->traget = drop_danqingwan;
  ArmInPlace(*separator);
  isJiDan = false;
  Show(drop_fenliqi, true);
}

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
      const float k = kWhiteGrowth[std::clamp(self->count, 0, kEggs - 1)];
      tw::ScaleTo(*white, k, 1).OnComplete([self, s] {
        if (!self || !s) return;
        TurnZ(s->transform(), 0, 0.5).OnComplete([self, s] {
          auto separator = s ? s->GetComponent<DragImage_0>() : nullptr;
          if (!self || !separator) return;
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
  tw::LocalMoveYTo(*yolk, 215, kMove).OnComplete([self, s, dan0] {
    if (!self || !s || !dan0) return;
    MyPlaySound::Play(Globe::fangdaojueSound);
    Fade(ChildAt(Under(self->wan, "danhuang"), self->count), 1, 0.3);
    Fade(dan0.get(), 0, 0.3).OnComplete([self, s, dan0] {
      if (!self || !s || !dan0) return;
      const engine::Vec3 p = dan0->localPosition();
      dan0->set_localPosition({p.x, -40, p.z});
      s->transform().set_localEulerAngles({0, 0, 0});
      MyPlaySound::Play(Globe::mojuluoxiaSound, 0.3f);
      tw::MoveTo(s->transform(), self->fenliqi_point0->transform().position(), kMove)
          .OnComplete([self, s] {
            auto separator = s ? s->GetComponent<DragImage_0>() : nullptr;
            if (!self || !separator) return;
            for (const auto& yz : separator->yz) {
              if (!yz) continue;
              SetAlpha(&yz->transform(), 1);
              yz->SetActive(true);
            }
            separator->vectorStart = s->transform().position();
            s->transform().SetSiblingIndex(separator->SiblingIndex);
            separator->shou_hide = self->shou_fenliqi0;
            separator->shou_show = self->shou_danqing;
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
  tw::LocalMoveTo(wan->transform(), place->localPosition(), kMove);
  tw::ScaleTo(wan->transform(), 1.5f, kMove);
  Ref<GameObject> group = daoniunai;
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

// ---- Milk, sugar, flour and sifting ----

void LV2::Drop_daoniunai(Ref<Transform> target, Ref<Transform> item) {
  Show(Obj(target.get()), false);
  if (daoniunai)
    for (const auto& carton : daoniunai->GetComponentsInChildren<DragImage_1>(true))
      carton->set_enabled(false);
  auto drag = item ? item->gameObject().GetComponent<DragImage_1>() : nullptr;
  if (drag) Show(drag->shou_show, false);
  PourMilk(Visual(item));
}

void LV2::PourMilk(Ref<GameObject> v) {
  Transform* nai = Under(v, "nai");
  Transform* nai1 = Under(v, "nai (1)");
  Transform* stream = Under(v, "nai (2)");
  if (!nai || !nai1 || !stream || !Need(dao_point1, "dao_point1") || !Need(wan, "wan")) return;
  Ref<LV2> self(this);
  Ref<Transform> naiR(nai), nai1R(nai1), streamR(stream);
  tw::MoveTo(v->transform(), dao_point1->transform().position(), kMove)
      .OnComplete([self, v, naiR, nai1R, streamR] {
        if (!self || !v || !naiR || !nai1R || !streamR) return;
        Fade(naiR.get(), 1, 0.5);
        Fade(nai1R.get(), 0, 0.5);
        PourSorting(Under(self->wan, "shang"));
        streamR->set_localScale({0.4f, 0.4f, 0.4f});
        TurnZ(v->transform(), 40, 0.5).OnComplete([self, v, naiR, streamR] {
          if (!self || !v || !naiR || !streamR) return;
          MyPlaySound::Play(Globe::daoshuiSound);
          SetAlpha(streamR.get(), 1);
          tw::ScaleTo(*naiR, 0, 1);
          MyDelayCall::Run(0.95, [streamR] {
            if (streamR) tw::ScaleYTo(*streamR, 0.2f, 0.05);
          });
          Transform* milk = ChildAt(Under(self->wan, "niunai"), self->niunai_num);
          if (!milk) return;
          Fade(milk, 1, 1).OnComplete([self, v, streamR] {
            if (!self || !v || !streamR) return;
            SetAlpha(streamR.get(), 0);
            TurnZ(v->transform(), 0, 0.5).OnComplete([self] {
              if (!self || !self->daoniunai) return;
              Ref<GameObject> group = self->daoniunai;
              SlideOff(group->transform(), kOffLeft).OnComplete([group] { Show(group, false); });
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

void LV2::Drop_daotangmianfen(Ref<Transform> target, Ref<Transform> item) {
  Show(Obj(target.get()), false);
  auto drag = item ? item->gameObject().GetComponent<DragImage_1>() : nullptr;
  if (!drag) {
    engine::log::Error("LV2: the item dropped carries no DragImage_1");
    return;
  }
  Disarm(*drag);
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
  Transform* place = Under(group, "tangdao (1)");
  if (!place) return;
  Ref<LV2> self(this);
  tw::MoveTo(v->transform(), place->position(), kMove).OnComplete([self, v, target, bowl, whites] {
    if (!self || !v) return;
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
    for (const char* look : {"wanli/niunaihunhe", "wanli/mianhu", "wanli/mianhu1"})
      ShowOnly(Under(self->jiaoban, look), self->niunai_num);
    MyPlaySound::Play(Globe::xiaochenggongSound);
    if (self->wan) Effect(self->wan->transform().position(), kEffectDone);
    MyDelayCall::Run(1, [self] {
      if (!self) return;
      ShowMask(self->mask, true);
      ShowView(self->jiaoban, [self] {
        if (!self) return;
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

// ---- Whisking and the egg whites ----

void LV2::WhiskingFinished() {
  ShowRub(jiaoban, "point_jiaoban", false);
  ResetBar(jindu);
  ShowMask(mask, false);
  for (const char* part : {"danhuang", "niunai", "tang", "mianfenwan"})
    Show(Under(wan, part), false);
  MyPlaySound::Play(Globe::tankuangshouqiSound);
  Ref<LV2> self(this);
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
  auto drag = item ? item->gameObject().GetComponent<DragImage_1>() : nullptr;
  if (!drag) {
    engine::log::Error("LV2: the item dropped carries no DragImage_1");
    return;
  }
  Disarm(*drag);
  Ref<GameObject> v = Visual(item);
  if (!v) return;
  const std::string& which = item->gameObject().name();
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
    Ref<Transform> squeezeR(squeeze);
    MyDelayCall::Run(1, [self, v, target, squeezeR] {
      if (!self || !v) return;
      Show(squeezeR.get(), false);
      MyPlaySound::Play(Globe::wupinruchangSound);
      SlideOff(v->transform(), kOffRight);
      MyDelayCall::Run(kMove, [self, target] {
        if (!self) return;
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
    if (!Need(self->wan, "wan") || !Need(self->wan_danbaimianfenhunhe, "wan_danbaimianfenhunhe") ||
        !Need(self->danqing_dafadanqing, "danqing_dafadanqing") ||
        !Need(self->danqing_danbaimianfenhunhe, "danqing_danbaimianfenhunhe"))
      return;
    Transform& bowl = self->wan->transform();
    const Transform& bowlAt = self->wan_danbaimianfenhunhe->transform();
    bowl.set_position({kOffRight, bowl.position().y, 0});
    bowl.set_localScale(bowlAt.localScale());
    tw::MoveTo(bowl, bowlAt.position(), kMove);
    Transform& whites = self->danqing_dafadanqing->transform();
    const Transform& whitesAt = self->danqing_danbaimianfenhunhe->transform();
    tw::MoveTo(whites, whitesAt.position(), kMove);
    tw::ScaleTo(whites, whitesAt.localScale(), kMove);
    MyDelayCall::Run(kMove, [self] {
      if (!self) return;
      ShowView(self->chanzi, [self] {
        if (self) ArmDragItem(self->chanzi);
      });
    });
  });
}

// ---- Folding in two passes, the pour and the finish ----

void LV2::Drop_shaozi(Ref<Transform> target, Ref<Transform> item) {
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
        if (!spatula->isDown) {
          spatula->set_enabled(false);
          SetReceivesInput(g, true);
          if (auto putDown = InPlaceDragOf(g)) {
            putDown->set_enabled(true);
            Show(putDown->shou_hide, true);
          }
          return;
        }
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
  if (!isJiaoBan_wan1) {
    isJiaoBan_wan1 = true;
    ResetBar(jindu);
    ShowOnly(Under(wan, "mianhu2"), niunai_num);
    ShowOnly(Under(wan, "SceneObject/nai (2)"), niunai_num);
    ShowMask(mask_danbaimianfenhunhe, false);
    MyPlaySound::Play(Globe::tankuangshouqiSound);
    HideView(jiaoban_danbaimianfenhunhe, [self] {
      if (!self) return;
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
  if (!bowl || !place || !batter || !stream || !poured) return;
  Show(bowl->shou_show, false);
  Show(Under(b, "mianhu1"), false);
  Show(Under(b, "danqing"), false);
  Ref<LV2> self(this);
  Ref<Transform> batterR(batter), streamR(stream), pouredR(poured);
  tw::MoveTo(b->transform(), place->position(), kMove)
      .OnComplete([self, b, batterR, streamR, pouredR] {
        if (!self || !b || !batterR || !streamR || !pouredR) return;
        TurnZ(*batterR, -15, 0.5);
        tw::ScaleYTo(*batterR, 0.8f, 0.5);
        streamR->set_localScale({0.5f, 0.5f, 0.5f});
        TurnZ(b->transform(), 30, 0.5).OnComplete([self, b, batterR, streamR, pouredR] {
          if (!self || !b || !batterR || !streamR || !pouredR) return;
          MyPlaySound::Play(Globe::daoshuiSound);
          SetAlpha(streamR.get(), 1);
          ShowOnly(pouredR.get(), self->niunai_num);
          PourSorting(Under(self->danqing_dafadanqing, "shang"));
          tw::ScaleTo(*batterR, 0, 0.5);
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
  Show(jiaoban_danbaimianfenhunhe, true);
  auto spatula = DragOf(chanzi, "LV2");
  auto target =
      drop4_danbaimianfenhunhe ? drop4_danbaimianfenhunhe->GetComponent<DropImage_1>() : nullptr;
  if (!spatula || !target) {
    if (!target) engine::log::Error("LV2: drop4_danbaimianfenhunhe carries no DropImage_1");
    return;
  }
  target->parentDragItem = spatula;
  target->checkPoint = spatula->go ? Ref<Transform>(&spatula->go->transform()) : nullptr;
  target->tragGo = &chanzi->transform();
  target->Init_AddListener();
  spatula->shou_hide = Obj(Under(danbaimianfenhunhe, "shou_wan (1)"));
  spatula->shou_show = Obj(Under(danbaimianfenhunhe, "shou_wan (4)"));
  ArmDragItem(chanzi);
  isShaoZi = false;
  isJiaoBan_wan0 = false;
}

// ---- Test shortcuts ----

#ifdef GAME_DEBUG_SHORTCUTS
namespace {

void SkipEggs(LV2& s) {
  for (const Ref<GameObject>& go : {s.danqing, s.fenliqi})
    if (go) SlideOff(go->transform(), LV2::kOffLeft);
  if (s.jidan0 && s.jidan0->transform().parent() && s.jidan0->transform().parent()->parent())
    SlideOff(*s.jidan0->transform().parent()->parent(), LV2::kOffLeft);
  s.niunai_num = 1;
}

}  // namespace

void LV2::CeShi() {
  SkipEggs(*this);
  Transform* place = Under(daoniunai, "wan");
  if (!place || !Need(wan, "wan")) return;
  tw::LocalMoveTo(wan->transform(), place->localPosition(), kMove);
  tw::ScaleTo(wan->transform(), 1.5f, kMove);
  Fade(ChildAt(Under(wan, "niunai"), 1), 1, 1);
  Show(daoniunai, false);
  Ref<LV2> self(this);
  ShowView(daotangmianfen, [self] {
    if (!self) return;
    auto sugar = DragOf(self->tangwan, "LV2");
    if (!sugar) return;
    sugar->set_enabled(true);
    Show(sugar->shou_hide, true);
  });
}

void LV2::CeShi2() {
  SkipEggs(*this);
  Show(ChildAt(Under(wan, "mianhu1"), 1), true);
  Show(daoniunai, false);
  if (!Need(wan, "wan") || !Need(wan_danbaimianfenhunhe, "wan_danbaimianfenhunhe")) return;
  Transform& bowl = wan->transform();
  bowl.set_position({kOffRight, bowl.position().y, 0});
  bowl.set_localScale(wan_danbaimianfenhunhe->transform().localScale());
  tw::MoveTo(bowl, wan_danbaimianfenhunhe->transform().position(), kMove);
  Ref<LV2> self(this);
  ShowView(dafadanqing, [self] {
    if (!self) return;
    Show(self->ningmeng, false);
    Show(self->tangwan_dafadanqing, false);
    Show(Under(self->danqing_dafadanqing, "danbaishuang"), true);
    if (!self->danqing_dafadanqing || !self->danqing_danbaimianfenhunhe) return;
    Transform& whites = self->danqing_dafadanqing->transform();
    tw::MoveTo(whites, self->danqing_danbaimianfenhunhe->transform().position(), kMove);
    tw::ScaleTo(whites, self->danqing_danbaimianfenhunhe->transform().localScale(), kMove);
  });
  MyDelayCall::Run(kMove, [self] {
    if (!self) return;
    ShowView(self->chanzi, [self] {
      if (self) ArmDragItem(self->chanzi);
    });
  });
}
#endif

// ---- Registration ----

static const auto kRegDaJiDan = engine::Register<DaJiDan, engine::Behaviour>("DaJiDan")
                                    .Field("point0", &DaJiDan::point0)
                                    .Field("point1", &DaJiDan::point1)
                                    .Field("point2", &DaJiDan::point2)
                                    .Field("danke1", &DaJiDan::danke1)
                                    .Field("danke2", &DaJiDan::danke2)
                                    .Field("danye", &DaJiDan::danye)
                                    .Field("jiandan_yz", &DaJiDan::jiandan_yz)
                                    .Field("finishEvent", &DaJiDan::finishEvent)
                                    .Method("Play", &DaJiDan::Play);

static const auto kRegLV2 =
    engine::Register<LV2, engine::Behaviour>("LV2")
        .Field("mask_tiaoguo", &LV2::mask_tiaoguo)
        .Field("tiaoguo", &LV2::tiaoguo)
        .Field("tiaoguoBtn", &LV2::tiaoguoBtn)
        .Field("danqing", &LV2::danqing)
        .Field("wan", &LV2::wan)
        .Field("fenliqi", &LV2::fenliqi)
        .Field("fenliqi_point0", &LV2::fenliqi_point0)
        .Field("fenliqi_point1", &LV2::fenliqi_point1)
        .Field("fenliqi_point2", &LV2::fenliqi_point2)
        .Field("jidan0", &LV2::jidan0)
        .Field("jidan1", &LV2::jidan1)
        .Field("jidan2", &LV2::jidan2)
        .Field("dadan", &LV2::dadan)
        .Field("drop_fenliqi", &LV2::drop_fenliqi)
        .Field("drop_danqingwan", &LV2::drop_danqingwan)
        .Field("drop_danhuangwan", &LV2::drop_danhuangwan)
        .Field("shou_fenliqi0", &LV2::shou_fenliqi0)
        .Field("shou_fenliqi1", &LV2::shou_fenliqi1)
        .Field("shou_danqing", &LV2::shou_danqing)
        .Field("shou_danhuang", &LV2::shou_danhuang)
        .Field("jindu", &LV2::jindu)
        .Field("mask", &LV2::mask)
        .Field("daoniunai", &LV2::daoniunai)
        .Field("drop_daoniunai", &LV2::drop_daoniunai)
        .Field("dao_point1", &LV2::dao_point1)
        .Field("daotangmianfen", &LV2::daotangmianfen)
        .Field("tangwan", &LV2::tangwan)
        .Field("mianfen", &LV2::mianfen)
        .Field("lvwang1", &LV2::lvwang1)
        .Field("drop_daotangmianfen", &LV2::drop_daotangmianfen)
        .Field("point_image", &LV2::point_image)
        .Field("jiantou", &LV2::jiantou)
        .Field("dadanqi", &LV2::dadanqi)
        .Field("jiaoban", &LV2::jiaoban)
        .Field("dafadanqing", &LV2::dafadanqing)
        .Field("ningmeng", &LV2::ningmeng)
        .Field("drop_dafadanqing", &LV2::drop_dafadanqing)
        .Field("danqing_dafadanqing", &LV2::danqing_dafadanqing)
        .Field("dadanqi_dafadanqing", &LV2::dadanqi_dafadanqing)
        .Field("tangwan_dafadanqing", &LV2::tangwan_dafadanqing)
        .Field("mask_tangwan_dafadanqing", &LV2::mask_tangwan_dafadanqing)
        .Field("tankuang_tangwan_dafadanqing", &LV2::tankuang_tangwan_dafadanqing)
        .Field("danbaimianfenhunhe", &LV2::danbaimianfenhunhe)
        .Field("wan_danbaimianfenhunhe", &LV2::wan_danbaimianfenhunhe)
        .Field("danqing_danbaimianfenhunhe", &LV2::danqing_danbaimianfenhunhe)
        .Field("chanzi", &LV2::chanzi)
        .Field("drop_danbaimianfenhunhe", &LV2::drop_danbaimianfenhunhe)
        .Field("drop1_danbaimianfenhunhe", &LV2::drop1_danbaimianfenhunhe)
        .Field("drop2_danbaimianfenhunhe", &LV2::drop2_danbaimianfenhunhe)
        .Field("drop4_danbaimianfenhunhe", &LV2::drop4_danbaimianfenhunhe)
        .Field("jiaoban_danbaimianfenhunhe", &LV2::jiaoban_danbaimianfenhunhe)
        .Field("mask_danbaimianfenhunhe", &LV2::mask_danbaimianfenhunhe)
        .Field("xiayibu", &LV2::xiayibu)
        .Field("count", &LV2::count)
        .Field("niunai_num", &LV2::niunai_num)
        .Field("isJiDan", &LV2::isJiDan)
        .Field("isShaoZi", &LV2::isShaoZi)
        .Field("isJiaoBan_wan1", &LV2::isJiaoBan_wan1)
        .Field("isJiaoBan_wan0", &LV2::isJiaoBan_wan0)
        .Field("isDanbaishang", &LV2::isDanbaishang)
        .Method("Init_jiaoban", &LV2::Init_jiaoban)
        .Method("ToScence", &LV2::ToScence)
#ifdef GAME_DEBUG_SHORTCUTS
        .Method("CeShi", &LV2::CeShi)
        .Method("CeShi2", &LV2::CeShi2)
#endif
    ;

}  // namespace game
