#include "games/melon_cake/cutting_steps.h"

#include "core/delay_call.h"
#include "core/my_play_sound.h"
#include "data/globe.h"
#include "data/my_game_manager.h"
#include "games/melon_cake/drag_images.h"
#include "games/melon_cake/drop_images.h"
#include "games/melon_cake/filling_steps.h"
#include "games/melon_cake/registration.h"
#include "games/melon_cake/rub_progress.h"
#include "games/melon_cake/scene_hosts.h"
#include "interaction/arrow_orbit_btn.h"
#include "platform/log.h"
#include "platform/physics2d.h"
#include "platform/tween.h"
#include "platform/ui_widgets.h"
#include "presentation/view_item_display.h"

namespace game {

namespace {

constexpr float kFallHeight = 20;
constexpr double kBarHideDelay = 0.2;
constexpr float kBarEmptyDelay = 0.7f;

engine::Ref<engine::GameObject> Obj(const engine::Ref<engine::Transform>& t) {
  return t ? engine::Ref<engine::GameObject>(&t->gameObject()) : nullptr;
}

// The host of the scene, or none with an error line: the step then stops that action.
engine::Ref<LV4> Host(const std::string& step) {
  engine::Ref<LV4> host = LV4::instance;
  if (!host) engine::log::Error(step + ": no cake scene host");
  return host;
}

}  // namespace

void FallIn(engine::GameObject& go) {
  engine::Transform& t = go.transform();
  const engine::Vec3 p = t.localPosition();
  t.set_localPosition({p.x, p.y + kFallHeight, 0});
  go.SetActive(true);
  engine::tweens::LocalMoveYTo(t, p.y, CakeCutStep::kFallTime);
}

engine::Ref<engine::Transform> Init_niunai(const engine::Ref<engine::Transform>& parent) {
  if (!parent) return nullptr;
  auto manager = MyGameManager::Instance();
  const int k = manager ? manager->current_niunai_num : 0;
  engine::Ref<engine::Transform> shown;
  for (int i = 0; i < parent->childCount(); ++i) {
    engine::Transform* child = parent->GetChild(i);
    child->gameObject().SetActive(i == k + 1);
    if (i == k + 1) shown = child;
  }
  return shown;
}

engine::Ref<DragImage_1> DragOf(const engine::Ref<engine::GameObject>& item,
                                const std::string& step) {
  engine::Ref<DragImage_1> drag = item ? item->GetComponent<DragImage_1>() : nullptr;
  if (!drag)
    engine::log::Error(step + ": " + (item ? item->name() : "a drag item") +
                       " carries no DragImage_1");
  return drag;
}

void ArmDragItem(const engine::Ref<engine::GameObject>& item) {
  engine::Ref<DragImage_1> drag = DragOf(item, "arming");
  if (!drag) return;
  drag->set_enabled(true);
  if (drag->shou_hide) drag->shou_hide->SetActive(true);
  SetReceivesInput(item, true);
}

void ShowBar(const engine::Ref<engine::GameObject>& jindu) {
  auto view = jindu ? jindu->GetComponent<ViewItemDisplay>() : nullptr;
  if (view && !view->isShowing()) view->Show();
}

void HideBarAndEmpty(const engine::Ref<engine::GameObject>& jindu) {
  auto view = jindu ? jindu->GetComponent<ViewItemDisplay>() : nullptr;
  if (!view) return;
  view->Hide(
      [jindu] {
        if (!jindu || jindu->transform().childCount() < 2) return;
        if (auto bar = jindu->transform().GetChild(1)->gameObject().GetComponent<engine::Image>())
          bar->set_fillAmount(0);
      },
      kBarEmptyDelay);
}

void StartColliderChain(ArrowBtn_Collider& chain) {
  chain.Play1();
  chain.currentIndex = 0;
  engine::Transform* first =
      chain.btnParent && chain.btnParent->childCount() > 0 ? chain.btnParent->GetChild(0) : nullptr;
  if (auto box = first ? first->gameObject().GetComponent<engine::Collider2D>() : nullptr)
    box->set_enabled(true);
}

bool ContinueCutChain(DragImage_1& knife, const engine::Ref<engine::GameObject>& chain,
                      const std::string& step) {
  auto next = chain ? chain->GetComponent<ArrowBtn_Collider>() : nullptr;
  if (!next) {
    engine::log::Error(step + ": the next cut needs an ArrowBtn_Collider");
    return false;
  }
  knife.arrow = chain;
  if (knife.isDown) StartColliderChain(*next);
  return true;
}

// ---- CakeCutStep ----

void CakeCutStep::Init() {
  if (cut_ == Cut::Second) {
    qie_dangao = dangao && dangao->transform().childCount() > 0
                     ? engine::Ref<engine::Transform>(dangao->transform().GetChild(0))
                     : nullptr;
    return;
  }
  const auto under = [](const engine::Ref<engine::GameObject>& go, const char* path) {
    engine::Transform* t = go ? go->transform().Find(path) : nullptr;
    return engine::Ref<engine::Transform>(t);
  };
  const auto child = [](const engine::Ref<engine::GameObject>& go, int i) {
    return go && go->transform().childCount() > i
               ? engine::Ref<engine::Transform>(go->transform().GetChild(i))
               : nullptr;
  };
  const auto visual = [](const engine::Ref<engine::GameObject>& item) {
    auto drag = item ? item->GetComponent<DragImage_1>() : nullptr;
    return drag && drag->go ? engine::Ref<engine::Transform>(&drag->go->transform()) : nullptr;
  };
  Init_niunai(under(dangaopian, "bing1"));
  Init_niunai(under(dangaopian, "bing2"));
  qie_dangao = Init_niunai(child(dangao, 0));
  Init_niunai(child(dangao, 1));
  Init_niunai(visual(bing_drag));
  Init_niunai(visual(bing_zhanban_drag));
}

void CakeCutStep::Start() {
  Init();
  ArmDragItem(bing_drag);
  engine::Ref<CakeCutStep> self(this);
  if (auto board = drop_zhanban ? drop_zhanban->GetComponent<DropImage_1>() : nullptr)
    board->dropEvent2.AddListener(
        [self](std::string n, engine::Ref<engine::Transform> t, engine::Ref<engine::Transform> d) {
          if (self) self->Drop(std::move(n), t, d);
        });
  if (auto plate = drop_bingpan ? drop_bingpan->GetComponent<DropImage_1>() : nullptr)
    plate->dropEvent2.AddListener(
        [self](std::string n, engine::Ref<engine::Transform> t, engine::Ref<engine::Transform> d) {
          if (self) self->Drop2(std::move(n), t, d);
        });
  if (piont_image)
    finishListener_ = piont_image->finishEvent.AddListener([self] {
      if (self) self->PassDone();
    });
}

void CakeCutStep::Drop(std::string, engine::Ref<engine::Transform> target,
                       engine::Ref<engine::Transform> dragged) {
  if (!target || !dragged) return;
  target->gameObject().SetActive(false);
  auto drag = DragOf(Obj(dragged), name());
  if (!drag) return;
  drag->set_enabled(false);
  if (drag->shou_show) drag->shou_show->SetActive(false);
  const std::string& piece = dragged->gameObject().name();
  if (piece == "bing_drag" || (cut_ == Cut::Second && piece == "gua_drag"))
    PieceFallsOnBoard(target, dragged, !(silentMelonFall_ && piece == "gua_drag"));
  else if (piece == "dao")
    PlaceKnife(target);
}

void CakeCutStep::PieceFallsOnBoard(const engine::Ref<engine::Transform>& target,
                                    const engine::Ref<engine::Transform>& dragged, bool withSound) {
  auto drag = DragOf(Obj(dragged), name());
  if (drag && drag->go) drag->go->SetActive(false);
  if (!dangao) {
    engine::log::Error(name() + ": no cake to fall onto the board");
    return;
  }
  FallIn(*dangao);
  if (withSound) MyPlaySound::Play(Globe::luoxiaSound);
  engine::Ref<CakeCutStep> self(this);
  MyDelayCall::Run(kFallTime, [self, target] {
    if (!self) return;
    self->BindBoardToKnife();
    if (target) target->gameObject().SetActive(true);
  });
}

void CakeCutStep::BindBoardToKnife() {
  auto knife = DragOf(dao, name());
  auto board = drop_zhanban ? drop_zhanban->GetComponent<DropImage_1>() : nullptr;
  if (!knife || !board) {
    engine::log::Error(name() + ": the knife and the board need a drag image and a target");
    return;
  }
  board->parentDragItem = knife;
  board->checkPoint = knife->go ? engine::Ref<engine::Transform>(&knife->go->transform()) : nullptr;
  board->tragGo = &dao->transform();
  board->Init_AddListener();
  ArmDragItem(dao);
}

void CakeCutStep::PlaceKnife(const engine::Ref<engine::Transform>& target) {
  auto knife = DragOf(dao, name());
  if (!knife || !knife->go || !dao_point0) {
    engine::log::Error(name() + ": the knife needs its visual and dao_point0");
    return;
  }
  engine::tweens::MoveTo(knife->go->transform(), dao_point0->transform().position(), kKnifeTime);
  engine::Ref<CakeCutStep> self(this);
  MyDelayCall::Run(kKnifeTime, [self, knife, target] {
    if (!self || !knife || !knife->go) return;
    engine::Ref<LV4> host = Host(self->name());
    if (!host || !self->qie_dangao || !self->piont_image) {
      engine::log::Error(self->name() + ": the cut needs the host, the cake and the path");
      return;
    }
    engine::Transform& visual = knife->go->transform();
    visual.SetParent(self->qie_dangao.get(), true);
    visual.SetSiblingIndex(2);
    ShowBar(host->jindu);
    self->piont_image->jindutiao = host->jindu;
    self->piont_image->gameObject().SetActive(true);
    if (self->jiantou) self->jiantou->SetActive(true);
    if (target) target->gameObject().SetActive(true);
  });
}

void CakeCutStep::PassDone() {
  if (!piont_image) return;
  piont_image->gameObject().SetActive(false);
  if (jiantou) jiantou->SetActive(false);
  engine::Ref<LV4> host = Host(name());
  if (!host) return;
  engine::Ref<engine::GameObject> bar = host->jindu;
  MyDelayCall::Run(kBarHideDelay, [bar] { HideBarAndEmpty(bar); });
  engine::Ref<CakeCutStep> self(this);
  if (isQie2) {
    MyDelayCall::Run(kHomeDelay, [self] {
      if (self) self->KnifeHome();
    });
    return;
  }
  isQie2 = true;
  auto knife = DragOf(dao, name());
  if (!knife || !knife->go) return;
  engine::Transform& visual = knife->go->transform();
  visual.set_localEulerAngles({0, 180, 0});
  engine::tweens::LocalMoveYTo(visual, kSecondPassY, kTurnTime);
  MyDelayCall::Run(kTurnTime, [self, knife] {
    if (!self || !knife || !knife->go || !self->piont_image) return;
    knife->go->transform().SetSiblingIndex(3);
    self->piont_image->num = 0;
    if (engine::Ref<LV4> h = Host(self->name())) ShowBar(h->jindu);
    self->piont_image->pos2 =
        self->dao_point1 ? engine::Ref<engine::Transform>(&self->dao_point1->transform()) : nullptr;
    self->piont_image->pos3 =
        self->dao_point0 ? engine::Ref<engine::Transform>(&self->dao_point0->transform()) : nullptr;
    self->piont_image->gameObject().SetActive(true);
    if (self->jiantou) self->jiantou->SetActive(true);
  });
}

void CakeCutStep::KnifeHome() {
  auto knife = DragOf(dao, name());
  if (!knife) return;
  engine::Transform& home = dao->transform();
  const engine::Vec3 p = home.localPosition();
  home.set_localPosition({p.x, p.y + kFallHeight, p.z});
  if (knife->go) knife->go->SetActive(false);
  auto group = dao->GetComponent<engine::CanvasGroup>();
  if (!group) group = dao->AddComponent<engine::CanvasGroup>();
  group->set_alpha(1);
  MyPlaySound::Play(Globe::mojuluoxiaSound);
  engine::tweens::LocalMoveYTo(home, p.y, kHomeTime);
  engine::Ref<engine::GameObject> slice = bing_zhanban_drag;
  MyDelayCall::Run(kHomeTime, [slice] { ArmDragItem(slice); });
}

void CakeCutStep::Drop2(std::string, engine::Ref<engine::Transform> target,
                        engine::Ref<engine::Transform> dragged) {
  SliceOnPlate(target, dragged);
}

void CakeCutStep::SliceOnPlate(const engine::Ref<engine::Transform>& target,
                               const engine::Ref<engine::Transform>& dragged) {
  if (target) target->gameObject().SetActive(false);
  if (auto drag = DragOf(Obj(dragged), name())) {
    drag->set_enabled(false);
    if (drag->shou_show) drag->shou_show->SetActive(false);
    if (drag->go) drag->go->SetActive(false);
  }
  engine::Transform* slice = dangaopian ? dangaopian->transform().Find("bing2") : nullptr;
  if (!slice) {
    engine::log::Error(name() + ": no slice bing2 on the plate");
    return;
  }
  FallIn(slice->gameObject());
  MyPlaySound::Play(Globe::luoxiaSound);
  engine::Ref<CakeCutStep> self(this);
  MyDelayCall::Run(kFallTime, [self] {
    if (self) self->HandOver();
  });
}

void CakeCutStep::ToSecondCut(engine::Behaviour* second) {
  if (piont_image) {
    // Only this step's own listener: others on the path stay.
    piont_image->finishEvent.RemoveListener(finishListener_);
    piont_image->pos2 =
        dao_point0 ? engine::Ref<engine::Transform>(&dao_point0->transform()) : nullptr;
    piont_image->pos3 =
        dao_point1 ? engine::Ref<engine::Transform>(&dao_point1->transform()) : nullptr;
    piont_image->num = 0;
  }
  isQie2 = false;
  auto knife = dao ? dao->GetComponent<DragImage_1>() : nullptr;
  if (knife && knife->go) {
    knife->go->transform().SetParent(&transform(), true);
    knife->go->transform().set_localEulerAngles({0, 0, 0});
  }
  if (!second) {
    engine::log::Error(name() + ": no second cut on " + gameObject().name());
  } else {
    second->set_enabled(true);
  }
  set_enabled(false);
}

void CakeCutStep::StartFilling(const std::string& fillingType) {
  engine::Transform* parent = transform().parent();
  engine::Transform* filling = parent ? parent->Find("tianchong") : nullptr;
  auto step =
      filling ? filling->gameObject().GetComponent(fillingType).As<CakeFillStep>() : nullptr;
  if (!step) {
    engine::log::Error(name() + ": no " + fillingType + " on the sibling tianchong");
    return;
  }
  step->Play();
}

void Xigua1_qiege::HandOver() {
  ToSecondCut(GetComponent<Xigua1_qiege2>().get());
}
void Hamigua1_qiege::HandOver() {
  ToSecondCut(GetComponent<Hamigua1_qiege2>().get());
}
void Xigua1_qiege2::HandOver() {
  StartFilling("Xigua1_tianchong");
}
void Hamigua1_qiege2::HandOver() {
  StartFilling("Hamigua1_tianchong");
}

// ---- Registration ----

template <class T>
engine::Register<T, engine::Behaviour> CutFields(const char* name) {
  engine::Register<T, engine::Behaviour> r(name);
  r.Field("dangaopian", Own<T>(&T::dangaopian))
      .Field("dangao", Own<T>(&T::dangao))
      .Field("dao", Own<T>(&T::dao))
      .Field("drop_zhanban", Own<T>(&T::drop_zhanban))
      .Field("drop_bingpan", Own<T>(&T::drop_bingpan))
      .Field("dao_point0", Own<T>(&T::dao_point0))
      .Field("dao_point1", Own<T>(&T::dao_point1))
      .Field("bing_drag", Own<T>(&T::bing_drag))
      .Field("bing_zhanban_drag", Own<T>(&T::bing_zhanban_drag))
      .Field("piont_image", Own<T>(&T::piont_image))
      .Field("jiantou", Own<T>(&T::jiantou))
      .Method("Init", &T::Init)
      .Method("KnifeHome", &T::KnifeHome);
  return r;
}

static const auto kRegXigua1_qiege = CutFields<Xigua1_qiege>("Xigua1_qiege");
static const auto kRegHamigua1_qiege = CutFields<Hamigua1_qiege>("Hamigua1_qiege");
static const auto kRegXigua1_qiege2 = CutFields<Xigua1_qiege2>("Xigua1_qiege2");
static const auto kRegHamigua1_qiege2 = CutFields<Hamigua1_qiege2>("Hamigua1_qiege2");

}  // namespace game
