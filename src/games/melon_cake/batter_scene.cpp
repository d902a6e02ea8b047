/*
 * Runs the egg crack as a chain of timed steps and sets up the controller that leads the batter
 * scene from station to station. At the start LV2 wires the skip offer, arms the first egg and
 * connects the crack, the drop targets and the rub areas to its own handlers; from then on the
 * child's actions drive the scene. DaJiDan reports back only through its finishEvent. The next
 * button stores a key in the preferences, and the presence of that key is what makes the skip
 * offer appear on a later visit. The test shortcuts exist only under GAME_DEBUG_SHORTCUTS.
 */
#include "games/melon_cake/batter_scene.h"

#include "games/melon_cake/batter_stations.h"

namespace game {

using namespace batter;

// ---- DaJiDan ----

void DaJiDan::Play() {
  Knock(0);
}

// Each call starts the tweens of one step and schedules the next call after kStepTimes[step].
// Steps 0 to 6 add up to 0.3 + 0.4 + 0.2 + 0.5 + 0.4 + 0.5 + 0.5 = 2.8 s, after which step 7 falls
// into the default case. The parts are tested at every step, and if one is gone the chain ends
// without finishEvent.
void DaJiDan::Knock(int step) {
  if (!point0 || !point1 || !point2 || !danke1 || !danke2 || !danye || !jiandan_yz) {
    engine::log::Error("DaJiDan: the crack needs its three places, shells, egg and scale object");
    return;
  }
  Transform& self = transform();
  switch (step) {
    case 0: {
      Ref<Transform> yz = jiandan_yz;
      // Starting at 0.1 s and growing for 0.2 s, jiandan_yz reaches full size at 0.3 s, just as
      // the egg arrives at point0.
      MyDelayCall::Run(0.1, [yz] {
        if (yz) tw::ScaleTo(*yz, 1, 0.2);
      });
      MyPlaySound::Play(Globe::qiaojidanSound, 0.2f);
      tw::MoveTo(self, point0->transform().position(), kStepTimes[0]).SetEase(Ease::Linear);
      break;
    }
    case 1:
      // The scale object follows the egg: it shrinks to 0.2 on the way to point1 and is back at 1
      // when the second knock lands on point0.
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
      // The shells open from the angles set in the default case, -30 and 19, so those values and
      // these targets belong together.
      TurnZ(*danke1, 0, 0.2).SetEase(Ease::Linear);
      TurnZ(*danke2, -15, 0.2).SetEase(Ease::Linear);
      tw::ScaleYTo(*danye, 1, 0.4).SetEase(Ease::Linear);
      break;
    case 5:
      // The fall takes 0.3 s and the flattening 0.5 s; the step also lasts 0.5 s, so the egg is
      // empty before the shells slide away.
      tw::LocalMoveYTo(*danye, -180, 0.3).SetEase(Ease::Linear);
      tw::ScaleYTo(*danye, 0, 0.5).SetEase(Ease::Linear);
      break;
    case 6:
      MyPlaySound::Play(Globe::wupinruchangSound);
      SlideOff(self, LV2::kOffRight);
      break;
    default: {
      // The egg is hidden first, so the jump back to the starting pose is not seen. The pose must
      // be complete before finishEvent, because a listener may start the next egg at once. The y
      // scale of danye needs no reset, as step 5 left it at 0.
      gameObject().SetActive(false);
      self.set_position(point2->transform().position());
      danke1->set_localEulerAngles({0, 0, -30});
      danke2->set_localEulerAngles({0, 0, 19});
      const engine::Vec3 p = danye->localPosition();
      danye->set_localPosition({p.x, -20, p.z});
      finishEvent.Invoke();
      // Returning here keeps step 7 away from kStepTimes, which has only seven entries.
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
  // The controller that wakes last takes over the shared instance.
  instance = this;
}

void LV2::Start() {
  WireSkip();
  ArmEgg(0);
  Listen();
  Ref<LV2> self(this);
  // The button is looked up after the stations are wired, so without it the scene still plays and
  // only this way onward is absent.
  auto next = xiayibu ? xiayibu->GetComponent<engine::Button>() : nullptr;
  if (!next) {
    engine::log::Error("LV2: the next button xiayibu carries no Button");
    return;
  }
  next->onClick.AddListener([self] {
    if (!self) return;
    // WireSkip asks only whether the key exists, so the stored value does not matter and is
    // written once.
    if (!engine::prefs::HasKey(kFinishedKey)) engine::prefs::SetInt(kFinishedKey, 1);
    self->ToScence();
  });
}

void LV2::ToScence() {
  // A SceneChangeCtrl on the same object takes precedence; without one the scene is loaded
  // directly.
  if (auto ctrl = GetComponent<SceneChangeCtrl>())
    ctrl->ToScence(kNextScene);
  else
    MySceneLoader::LoadScene(kNextScene);
}

void LV2::WireSkip() {
  // Without the key the skip button is neither shown nor wired, so a first run has to be played
  // through.
  if (!engine::prefs::HasKey(kFinishedKey)) return;
  if (!Need(tiaoguoBtn, "tiaoguoBtn") || !Need(tiaoguo, "tiaoguo")) return;
  Ref<GameObject> btn = tiaoguoBtn;
  MyDelayCall::Run(0.5, [btn] {
    // The picture is set to receive touches, and the pulse starts, only when the button has come
    // into view.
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
      // A tap opens the dialog right away, while the button's pulse is enabled and played again
      // half a second later.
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
  // The confirm button is a child that bears the same name as the dialog it sits in.
  Transform* confirm = Under(tiaoguo, "tiaoguo");
  auto confirmButton = confirm ? confirm->gameObject().GetComponent<engine::Button>() : nullptr;
  if (!confirmButton) {
    engine::log::Error("LV2: the skip dialog's tiaoguo carries no Button");
    return;
  }
  confirmButton->onClick.AddListener([self] {
    // The ad manager is fetched at the tap, not during wiring, so it may come into being after
    // this scene has started.
    engine::Ref<MyADManager> ads = MyADManager::Instance;
    if (!self || !ads) return;
    // The first callback marks the skip in the game manager before the scene changes. The second
    // does nothing, so the dialog stays open and the child can try again or play on.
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
  // Turns a member function into a callback that does nothing once the controller is gone. The
  // call goes through the raw pointer because the built-in ->* works on that and not on a Ref.
  const auto on = [self](void (LV2::*handler)()) {
    return [self, handler] {
      if (self) (self.get()->*handler)();
    };
  };
  // One DaJiDan serves all three eggs, so a single listener is enough and CrackFinished runs once
  // per egg.
  if (auto crack = dadan ? dadan->GetComponent<DaJiDan>() : nullptr)
    crack->finishEvent.AddListener(on(&LV2::CrackFinished));
  else
    engine::log::Error("LV2: dadan carries no DaJiDan");
  if (auto t = EnterTargetOf(drop_danqingwan))
    t->dropEvent.AddListener(on(&LV2::SeparatorAtWhiteBowl));
  if (auto t = EnterTargetOf(drop_danhuangwan))
    t->dropEvent.AddListener(on(&LV2::SeparatorAtYolkBowl));
  // The four rubbing stages, sifting, whisking, whipping and folding, all report their end through
  // this helper.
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
  // The bowl's pour is wired through the bowl itself: the target stored in its in-place drag
  // raises the drop that starts PourBatter.
  auto bowl = InPlaceDragOf(wan);
  if (auto t = bowl ? EnterTargetOf(bowl->traget) : nullptr)
    t->dropEvent.AddListener(on(&LV2::PourBatter));
}

// ---- Test shortcuts ----

#ifdef GAME_DEBUG_SHORTCUTS
namespace {

// Clears the egg station without playing it and fixes the milk to kind 1. Both shortcuts show
// child 1 of their looks, so the two have to agree.
void SkipEggs(LV2& s) {
  for (const Ref<GameObject>& go : {s.danqing, s.fenliqi})
    if (go) SlideOff(go->transform(), LV2::kOffLeft);
  // The egg's grandparent slides off, taking everything below it along; both levels are tested
  // before they are used.
  if (s.jidan0 && s.jidan0->transform().parent() && s.jidan0->transform().parent()->parent())
    SlideOff(*s.jidan0->transform().parent()->parent(), LV2::kOffLeft);
  s.niunai_num = 1;
}

}  // namespace

// Puts the bowl where the milk station would have left it: at the local position of the "wan"
// under daoniunai, at scale 1.5 and with milk 1 visible. The place is read before the group is
// hidden.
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
    // The sugar is made draggable and its shou_hide shown directly, in place of the ArmDragItem
    // call that PourMilk makes.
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
  // The bowl starts off screen at x 8, at its own height and already at its final scale, so that
  // only its position has to be animated.
  bowl.set_position({kOffRight, bowl.position().y, 0});
  bowl.set_localScale(wan_danbaimianfenhunhe->transform().localScale());
  tw::MoveTo(bowl, wan_danbaimianfenhunhe->transform().position(), kMove);
  Ref<LV2> self(this);
  ShowView(dafadanqing, [self] {
    if (!self) return;
    // Leaves the whipping station as if it were done: lemon and sugar gone, beaten whites visible.
    // The white bowl then moves to the folding station's place and takes over its scale.
    Show(self->ningmeng, false);
    Show(self->tangwan_dafadanqing, false);
    Show(Under(self->danqing_dafadanqing, "danbaishuang"), true);
    if (!self->danqing_dafadanqing || !self->danqing_danbaimianfenhunhe) return;
    Transform& whites = self->danqing_dafadanqing->transform();
    tw::MoveTo(whites, self->danqing_danbaimianfenhunhe->transform().position(), kMove);
    tw::ScaleTo(whites, self->danqing_danbaimianfenhunhe->transform().localScale(), kMove);
  });
  // The spatula waits 0.5 s, the time of the bowl's slide, and is armed only when it is in view.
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

// Runs during static initialisation. Each string is independent of the member beside it, so
// renaming a member does not change the registered name. putIn_ is left out, being private state
// of a single run. The shortcut methods need the same macro as their declarations, and the lone
// semicolon after it closes the chain in both builds.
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
