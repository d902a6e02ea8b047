/*
 * Runs the cutting of the cakes, from a piece dropped on the board to the slice on the plate. A
 * CutPlan chooses the steps CakeCutStep takes: the knife is placed, one or two rub passes cut the
 * cake, the knife goes home, straight cuts may follow, and the slice is offered. Control passes
 * through drop and finish events and through delayed calls timed to the tweens, so a changed
 * duration moves the step after it. The rolled cakes first go through RollCake, and
 * Yangjiaomi1_qiege cuts by swipes instead of rubs. The knife, the drop targets, the rub path and
 * the host's bar are shared from step to step and must be put back before the next one uses them.
 */
#include "games/melon_cake/cutting_steps.h"

#include "core/delay_call.h"
#include "core/my_play_sound.h"
#include "core/object_tools.h"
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
// Counted from the request to hide, so the fill is not seen dropping to zero while the bar is
// still going away.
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

// The knife handle seen where it lies again: its drag visual gone, the handle opaque.
void KnifeInPlace(DragImage_1& knife) {
  if (knife.go) knife.go->SetActive(false);
  MethodExtensionForStage::GetOrAddComponent<engine::CanvasGroup>(knife)->set_alpha(1);
}

}  // namespace

// Takes the present position as the resting place: an object at local y -30 with height 20 starts
// at -10 and falls back to -30. Calling it again during the fall would take a height in mid-air as
// the resting place. The local z becomes 0.
void FallIn(engine::GameObject& go, float height) {
  engine::Transform& t = go.transform();
  const engine::Vec3 p = t.localPosition();
  t.set_localPosition({p.x, p.y + height, 0});
  go.SetActive(true);
  engine::tweens::LocalMoveYTo(t, p.y, CakeCutStep::kFallTime);
}

// Shows the look for the chosen milk and hides the others: current_niunai_num 2 shows child 3, and
// without a manager child 1 is shown. Child 0 is hidden too, unless keepFirst leaves it as it is.
// A parent with too few children ends with no look shown and gives null, which callers must
// expect.
engine::Ref<engine::Transform> Init_niunai(const engine::Ref<engine::Transform>& parent,
                                           bool keepFirst) {
  if (!parent) return nullptr;
  auto manager = MyGameManager::Instance();
  const int k = manager ? manager->current_niunai_num : 0;
  engine::Ref<engine::Transform> shown;
  for (int i = keepFirst ? 1 : 0; i < parent->childCount(); ++i) {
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

// Puts an item on offer: the drag component, its hint and its input are switched on together.
// Animations call this as their last act, so that the item cannot be taken earlier. An item
// without a DragImage_1 is logged and stays as it was.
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
        // The fill is the bar's second child. The bar is tested again because this runs after the
        // delay, when it may be gone.
        if (!jindu || jindu->transform().childCount() < 2) return;
        if (auto bar = jindu->transform().GetChild(1)->gameObject().GetComponent<engine::Image>())
          bar->set_fillAmount(0);
      },
      kBarEmptyDelay);
}

void StartColliderChain(ArrowBtn_Collider& chain) {
  chain.Play1();
  // Set after Play1, so the chain starts from the first button whatever Play1 leaves in the index.
  // That button's collider is then enabled to match.
  chain.currentIndex = 0;
  engine::Transform* first =
      chain.btnParent && chain.btnParent->childCount() > 0 ? chain.btnParent->GetChild(0) : nullptr;
  if (auto box = first ? first->gameObject().GetComponent<engine::Collider2D>() : nullptr)
    box->set_enabled(true);
}

// Hands the knife its next chain. A knife still held gets the chain started at once, so the player
// can go on cutting without letting go. When the chain is missing, the knife keeps its old arrow
// and the result is false.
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
// ---- The cutting variants' plans ----

const CutPlan kXigua1Cut{true, 2, false, "Xigua1_qiege2", ""};
// In order: whether this is the first cut, the number of rub passes, whether the melon falls
// silently, the component of the second cut, and the type of the filling step.
const CutPlan kHamigua1Cut{true, 2, false, "Hamigua1_qiege2", ""};
const CutPlan kXigua1Cut2{false, 2, false, "", "Xigua1_tianchong"};
// The third value silences the fall of gua_drag onto the board; the fall of bing_drag would still
// be heard.
const CutPlan kHamigua1Cut2{false, 2, true, "", "Hamigua1_tianchong"};
const CutPlan kHamigua2Cut{true, 2, false, "", "Hamigua2_tianchong"};
const CutPlan kXigua2Cut{true, 1, false, "Xigua2_qiege2", ""};
const CutPlan kXigua2Cut2{false, 1, false, "", "Xigua2_tianchong"};
// Two rub passes are followed by five straight cuts, and the slice is offered only after the
// fifth. StraightChain has to supply a chain for 0 to 4.
const CutPlan kTiangua1Cut{true,
                           2,
                           false,
                           "",
                           "Tiangua1_tianchong",
                           /*boardBackAfterKnife=*/false,
                           /*straightCuts=*/5};
const CutPlan kTiangua2Cut{true, 1, false, "", "Tiangua2_tianchong"};
const CutPlan kYangjiaomi1Cut{true, 2, false, "", "Yangjiaomi1_tianchong"};
// This cake is rolled by a swipe rather than dragged to the board, so Start does not arm it and
// RollCake binds the board to the knife instead. After its single pass the knife is simply put
// back where it lay.
const CutPlan kYangjiaomi2Cut{true,
                              1,
                              false,
                              "",
                              "Yangjiaomi2_tianchong",
                              /*boardBackAfterKnife=*/true,
                              /*straightCuts=*/0,
                              /*knifeFalls=*/false,
                              /*armsCake=*/false};

// ---- CakeCutStep ----

void CakeCutStep::Init() {
  // A second cut sets no milk looks; it only takes the cake's first child as the part to cut.
  if (!plan_.firstCut) {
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
  // The look that is shown becomes the cake to cut. PlaceKnife hangs the knife inside it, so it
  // must be the visible one.
  qie_dangao = Init_niunai(child(dangao, 0));
  Init_niunai(child(dangao, 1));
  Init_niunai(visual(bing_drag));
  Init_niunai(visual(bing_zhanban_drag));
}

void CakeCutStep::Start() {
  Init();
  if (plan_.armsCake) ArmDragItem(bing_drag);
  engine::Ref<CakeCutStep> self(this);
  // The listener handles are kept because ToSecondCut has to take exactly these listeners off
  // again.
  if (auto board = drop_zhanban ? drop_zhanban->GetComponent<DropImage_1>() : nullptr)
    boardListener_ = board->dropEvent2.AddListener(
        [self](std::string n, engine::Ref<engine::Transform> t, engine::Ref<engine::Transform> d) {
          if (self) self->Drop(std::move(n), t, d);
        });
  if (auto plate = drop_bingpan ? drop_bingpan->GetComponent<DropImage_1>() : nullptr)
    plateListener_ = plate->dropEvent2.AddListener(
        [self](std::string n, engine::Ref<engine::Transform> t, engine::Ref<engine::Transform> d) {
          if (self) self->Drop2(std::move(n), t, d);
        });
  if (piont_image)
    finishListener_ = piont_image->finishEvent.AddListener([self] {
      if (!self) return;
      // The same path serves both kinds of plan. With one pass its finish ends the cut, while with
      // two PassDone is called twice and isQie2 tells the calls apart.
      if (self->plan_.passes == 1)
        self->OnePassDone();
      else
        self->PassDone();
    });
  for (int i = 0; i < plan_.straightCuts; ++i) {
    engine::Ref<ArrowBtn_Collider> chain = StraightChain(i);
    if (!chain) {
      engine::log::Error(name() + ": no arrow chain for straight cut " + std::to_string(i));
      continue;
    }
    // Cuts go through Guarded because a quick player can finish the next chain while the last cut
    // is still being shown.
    chain->finishEvent.AddListener([self, i] {
      if (self) self->Guarded([self, i] { self->StraightCut(i); });
    });
  }
}

void CakeCutStep::Drop(std::string, engine::Ref<engine::Transform> target,
                       engine::Ref<engine::Transform> dragged) {
  if (!target || !dragged) return;
  // Hidden at once so that it takes no second drop during the animation. A fallen piece brings it
  // back after kFallTime, the knife only where the plan has boardBackAfterKnife.
  target->gameObject().SetActive(false);
  auto drag = DragOf(Obj(dragged), name());
  if (!drag) return;
  drag->set_enabled(false);
  if (drag->shou_show) drag->shou_show->SetActive(false);
  const std::string& piece = dragged->gameObject().name();
  // The melon counts as a piece only in a second cut. For gua_drag under kHamigua1Cut2 the last
  // argument is false, and for bing_drag it is true.
  if (piece == "bing_drag" || (!plan_.firstCut && piece == "gua_drag"))
    PieceFallsOnBoard(target, dragged, !(plan_.silentMelonFall && piece == "gua_drag"));
  else if (piece == "dao")
    PlaceKnife(target);
}

void CakeCutStep::PieceFallsOnBoard(const engine::Ref<engine::Transform>& target,
                                    const engine::Ref<engine::Transform>& dragged, bool withSound) {
  auto drag = DragOf(Obj(dragged), name());
  // The dragged picture disappears and the cake itself falls in its stead.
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
    // The board is bound to the knife before its target is shown again, so the next thing it waits
    // for is the knife.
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
  // The board is pointed at the knife before Init_AddListener runs, and the knife is armed last,
  // so it cannot be dragged before the board expects it. DragOf has already proved that dao is
  // set, which is why it is used here without a test.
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
  // Only the dragged picture travels to the cake. The handle dao stays where it lies, and
  // SendKnifeHome later lets it fall onto that same place.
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
    // As child 2 the knife pushes the old child 2 to index 3, which is where OnePassDone looks for
    // the cut-off piece. Changing the order of the cake's children breaks that lookup.
    visual.SetSiblingIndex(2);
    ShowBar(host->jindu);
    // The path gets its bar before it is shown, so the first stroke already has a bar to fill.
    self->piont_image->jindutiao = host->jindu;
    self->piont_image->gameObject().SetActive(true);
    if (self->jiantou) self->jiantou->SetActive(true);
    if (target && self->plan_.boardBackAfterKnife) target->gameObject().SetActive(true);
  });
}

// Ends a pass: the path and arrow vanish at once, the bar after kBarHideDelay. False means that
// the path or the host is missing, and both callers then stop.
bool CakeCutStep::EndRub() {
  if (!piont_image) return false;
  piont_image->gameObject().SetActive(false);
  if (jiantou) jiantou->SetActive(false);
  engine::Ref<LV4> host = Host(name());
  if (!host) return false;
  // The delayed call holds the bar itself, so hiding it does not depend on this step or the host.
  engine::Ref<engine::GameObject> bar = host->jindu;
  MyDelayCall::Run(kBarHideDelay, [bar] { HideBarAndEmpty(bar); });
  return true;
}

void CakeCutStep::PassDone() {
  if (!EndRub()) return;
  engine::Ref<CakeCutStep> self(this);
  // On the first call isQie2 is still false and the knife is turned for the second pass; on the
  // second call it is true and the knife goes home.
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
  // Half a turn about y mirrors the knife for the way back, while it slides to the height of the
  // second pass.
  visual.set_localEulerAngles({0, 180, 0});
  engine::tweens::LocalMoveYTo(visual, kSecondPassY, kTurnTime);
  MyDelayCall::Run(kTurnTime, [self, knife] {
    if (!self || !knife || !knife->go || !self->piont_image) return;
    knife->go->transform().SetSiblingIndex(3);
    // The path is used again in the other direction: its count returns to 0 and its end points are
    // swapped, dao_point1 becoming pos2 and dao_point0 pos3. It is shown only after that.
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

// Ends a cut of one pass. The cut-off piece rises for kPieceRiseTime, then slides aside for as
// long again. After kSliceArmDelay it is hidden and the slice is offered, even when no piece was
// found.
void CakeCutStep::OnePassDone() {
  if (!EndRub()) return;
  engine::Ref<engine::Transform> piece =
      qie_dangao && qie_dangao->childCount() > 3 ? qie_dangao->GetChild(3) : nullptr;
  if (!piece) engine::log::Error(name() + ": no cut-off piece after the knife in the cake");
  if (piece) {
    const engine::Vec3 p = piece->position();
    engine::tweens::MoveTo(*piece, {p.x, p.y + kPieceRise, p.z}, kPieceRiseTime);
  }
  engine::Ref<CakeCutStep> self(this);
  if (plan_.knifeFalls) {
    MyDelayCall::Run(kHomeDelay, [self] {
      // False because this method arms the slice itself; with true it would be armed a second time
      // when the knife lands.
      if (self) self->SendKnifeHome(false);
    });
  } else if (auto knife = DragOf(dao, name())) {
    // Back where it lay, without a fall or a sound, and not offered again.
    KnifeInPlace(*knife);
  }
  MyDelayCall::Run(kPieceRiseTime, [piece] {
    if (!piece) return;
    MyPlaySound::Play(Globe::wupinruchangSound);
    engine::tweens::MoveXTo(*piece, kPieceAwayX, kPieceRiseTime);
  });
  engine::Ref<engine::GameObject> slice = bing_zhanban_drag;
  MyDelayCall::Run(kSliceArmDelay, [piece, slice] {
    if (piece) piece->gameObject().SetActive(false);
    ArmDragItem(slice);
  });
}

void CakeCutStep::KnifeHome() {
  SendKnifeHome(true);
}

void CakeCutStep::SendKnifeHome(bool armSlice) {
  auto knife = DragOf(dao, name());
  if (!knife) return;
  engine::Transform& home = dao->transform();
  // The resting height is read before the handle is lifted: from y 5 it jumps to 25 and falls back
  // to 5. Reading it afterwards would leave the knife 20 too high.
  const engine::Vec3 p = home.localPosition();
  home.set_localPosition({p.x, p.y + kFallHeight, p.z});
  KnifeInPlace(*knife);
  MyPlaySound::Play(Globe::mojuluoxiaSound);
  engine::tweens::LocalMoveYTo(home, p.y, kHomeTime);
  if (!armSlice) return;
  // With straight cuts planned the slice is not offered yet; the last of those cuts does it.
  if (plan_.straightCuts > 0) {
    engine::Ref<CakeCutStep> self(this);
    MyDelayCall::Run(kHomeTime, [self] {
      if (self) self->ReadyStraightCuts();
    });
    return;
  }
  engine::Ref<engine::GameObject> slice = bing_zhanban_drag;
  MyDelayCall::Run(kHomeTime, [slice] { ArmDragItem(slice); });
}

void CakeCutStep::ReadyStraightCuts() {
  auto knife = DragOf(dao, name());
  engine::Ref<ArrowBtn_Collider> first = StraightChain(0);
  if (!knife || !first) {
    engine::log::Error(name() + ": the straight cuts need the knife and their first chain");
    return;
  }
  knife->set_enabled(true);
  // The knife's picture has two looks, child 0 for the rub passes and child 1 for the straight
  // cuts.
  if (knife->go && knife->go->transform().childCount() >= 2) {
    knife->go->transform().GetChild(1)->gameObject().SetActive(true);
    knife->go->transform().GetChild(0)->gameObject().SetActive(false);
  } else {
    engine::log::Error(name() + ": the knife's visual needs its two looks");
  }
  // From here on the knife drives chains of arrows, beginning with chain 0; StraightCut moves it
  // on to the next one.
  knife->arrow = &first->gameObject();
  knife->shou_show = nullptr;
  if (knife->shou_hide) knife->shou_hide->SetActive(true);
  SetReceivesInput(dao, true);
  // Only the groups are switched on here. StraightCut(i) then shows child i in each of the three,
  // so they need a child for every planned cut.
  for (const char* lines : {"qie", "qie2", "qie3"}) {
    engine::Transform* group = qie_dangao ? qie_dangao->Find(lines) : nullptr;
    if (group)
      group->gameObject().SetActive(true);
    else
      engine::log::Error(name() + ": no cut lines " + lines + " in the cake");
  }
}

void CakeCutStep::StraightCut(int i) {
  MyPlaySound::Play(Globe::qieSound);
  for (const char* lines : {"qie", "qie2", "qie3"}) {
    engine::Transform* group = qie_dangao ? qie_dangao->Find(lines) : nullptr;
    if (group && i < group->childCount())
      group->GetChild(i)->gameObject().SetActive(true);
    else
      engine::log::Error(name() + ": no cut line " + std::to_string(i) + " in " + lines);
  }
  auto knife = DragOf(dao, name());
  // With five cuts, 0 to 3 lead on to chain i + 1, and 4 puts the knife back and offers the slice.
  if (knife && i + 1 < plan_.straightCuts) {
    // From the third cut on the knife cuts across the first two.
    if (i == 1 && knife->go) knife->go->transform().set_localEulerAngles({0, 0, 90});
    engine::Ref<ArrowBtn_Collider> next = StraightChain(i + 1);
    ContinueCutChain(*knife, next ? engine::Ref<engine::GameObject>(&next->gameObject()) : nullptr,
                     name());
  } else if (knife) {
    knife->set_enabled(false);
    KnifeInPlace(*knife);
    ArmDragItem(bing_zhanban_drag);
  }
  engine::Ref<CakeCutStep> self(this);
  MyDelayCall::Run(kCutGuard, [self] {
    if (self) self->ClearGuard();
  });
}

// Runs one cut at a time: a cut that arrives during another waits in order instead of being lost.
// The cut must end by calling ClearGuard, as StraightCut, Cut and LastCut do after a delay, or the
// waiting ones never run.
void CakeCutStep::Guarded(std::function<void()> cut) {
  if (isClick) {
    waiting_.push_back(std::move(cut));
    return;
  }
  isClick = true;
  cut();
}

void CakeCutStep::ClearGuard() {
  // The flag falls first, because Guarded would otherwise queue the waiting cut again. If A runs
  // while B and C wait, A's release starts B, which raises the flag once more, and C waits for B's
  // release.
  isClick = false;
  if (waiting_.empty()) return;
  auto next = std::move(waiting_.front());
  waiting_.erase(waiting_.begin());
  Guarded(std::move(next));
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
  // The plate already holds its own slice, bing2. The dragged picture is hidden and this one falls
  // in its place, and the next stage begins only when it has landed.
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

// A named second cut comes before the filling. It is looked up by component name on this same
// object, whereas the filling is on the sibling tianchong.
void CakeCutStep::HandOver() {
  if (!plan_.nextCut.empty())
    ToSecondCut(gameObject().GetComponent(plan_.nextCut).As<engine::Behaviour>().get());
  else
    StartFilling(plan_.filling);
}

void CakeCutStep::ToSecondCut(engine::Behaviour* second) {
  // Only this step's own listeners go: others on the board, the plate and the path stay.
  if (auto board = drop_zhanban ? drop_zhanban->GetComponent<DropImage_1>() : nullptr)
    board->dropEvent2.RemoveListener(boardListener_);
  if (auto plate = drop_bingpan ? drop_bingpan->GetComponent<DropImage_1>() : nullptr)
    plate->dropEvent2.RemoveListener(plateListener_);
  // Gives the path back as the first pass needs it, undoing the swap made by PassDone. Without
  // this the next cut would start with a used count and reversed points.
  if (piont_image) {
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
    // The knife's picture was hung inside the cut cake. It is taken out and its half turn undone,
    // so that the second cut finds it free and upright.
    knife->go->transform().SetParent(&transform(), true);
    knife->go->transform().set_localEulerAngles({0, 0, 0});
  }
  if (!second) {
    engine::log::Error(name() + ": no second cut on " + gameObject().name());
  } else {
    // Enabled only now, with this step's listeners already removed, so that one drop is not
    // handled by both cuts.
    second->set_enabled(true);
  }
  set_enabled(false);
}

void CakeCutStep::StartFilling(const std::string& fillingType) {
  engine::Transform* parent = transform().parent();
  engine::Transform* filling = parent ? parent->Find("tianchong") : nullptr;
  // Both the component and its Play are found by name, so a misspelt type and a step without Play
  // end in the same error line.
  auto step = filling ? filling->gameObject().GetComponent(fillingType) : nullptr;
  if (!step || !engine::CallMethod(*step, "Play")) {
    engine::log::Error(name() + ": no " + fillingType + " on the sibling tianchong");
    return;
  }
}

// ---- Yangjiaomi1_qiege ----

namespace {

engine::Ref<engine::Transform> ChildAt(const engine::Ref<engine::GameObject>& go, int i) {
  return go && i >= 0 && go->transform().childCount() > i
             ? engine::Ref<engine::Transform>(go->transform().GetChild(i))
             : nullptr;
}
engine::Ref<engine::Transform> ChildAt(const engine::Ref<engine::Transform>& t, int i) {
  return t && i >= 0 && t->childCount() > i ? engine::Ref<engine::Transform>(t->GetChild(i))
                                            : nullptr;
}
void SetShown(const engine::Ref<engine::Transform>& t, bool shown) {
  if (t) t->gameObject().SetActive(shown);
}

}  // namespace

Yangjiaomi1_qiege::Yangjiaomi1_qiege() : CakeCutStep(kYangjiaomi1Cut) {}

void Yangjiaomi1_qiege::Init() {
  // Plate places start at child 1; Drop2 counts its slices from there.
  if (dangaopian)
    for (int i = 1; i < dangaopian->transform().childCount(); ++i)
      Init_niunai(ChildAt(dangaopian, i));
  if (dangaojuan_qie)
    for (int i = 0; i < dangaojuan_qie->transform().childCount(); ++i)
      Init_niunai(ChildAt(dangaojuan_qie, i));
  Init_niunai(ChildAt(dangao, 0));
  // Two cakes are kept: qie_dangao, inside the roll, loses its parts cut by cut, and juan_dangao
  // is the flat one that disappears while the roll forms.
  qie_dangao = Init_niunai(ChildAt(dangaojuan, 0));
  juan_dangao = Init_niunai(ChildAt(dangao, 0));
  engine::Ref<engine::Transform> first = ChildAt(bing_zhanban_drag, 0);
  auto slice = first ? first->gameObject().GetComponent<DragImage_1>() : nullptr;
  if (slice && slice->go) Init_niunai(ChildAt(engine::Ref<engine::GameObject>(slice->go), 0));
}

namespace {
// A rolled cake's orbit shows a moment after the start; its swipe rolls the cake.
template <class Step>
void ArmRollOrbit(Step& step) {
  engine::Ref<Step> self(&step);
  MyDelayCall::Run(Step::kOrbitDelay, [self] {
    if (self && self->arrow) self->arrow->Play();
  });
  if (step.arrow)
    step.arrow->finishEvent.AddListener([self] {
      if (self) self->Roll();
    });
}
}  // namespace

// Does not run CakeCutStep::Start: the cuts come from three swipe chains rather than the rub path,
// and the plate is the one drop target listened to here.
void Yangjiaomi1_qiege::Start() {
  Init();
  ArmRollOrbit(*this);
  engine::Ref<Yangjiaomi1_qiege> self(this);
  // Makes the listener for a cut that has another after it: arrow0 leads to arrow1 and arrow1 to
  // arrow2, whose finish is the last cut.
  const auto cut = [self](engine::Ref<ArrowBtn_Collider> next) {
    return [self, next] {
      if (self) self->Guarded([self, next] { self->Cut(next); });
    };
  };
  if (arrow0) arrow0->finishEvent.AddListener(cut(arrow1));
  if (arrow1) arrow1->finishEvent.AddListener(cut(arrow2));
  if (arrow2)
    arrow2->finishEvent.AddListener([self] {
      if (self) self->Guarded([self] { self->LastCut(); });
    });
  if (auto plate = drop_bingpan ? drop_bingpan->GetComponent<DropImage_1>() : nullptr)
    plate->dropEvent2.AddListener(
        [self](std::string n, engine::Ref<engine::Transform> t, engine::Ref<engine::Transform> d) {
          if (self) self->Drop2(std::move(n), t, d);
        });
}

void RollCake(CakeCutStep& step, const engine::Ref<engine::Transform>& flat,
              const engine::Ref<engine::GameObject>& roll,
              const engine::Ref<engine::GameObject>& point0,
              const engine::Ref<engine::GameObject>& point1) {
  MyPlaySound::Play(Globe::jiaobanSound);
  if (flat)
    if (engine::Ref<engine::Image> image = flat->gameObject().GetComponent<engine::Image>())
      engine::tweens::To([image] { return image ? image->fillAmount() : 0.0f; },
                         [image](float v) {
                           if (image) image->set_fillAmount(v);
                         },
                         0.0f, Yangjiaomi1_qiege::kRollTime, image.get())
          .SetEase(engine::Ease::Linear);
  if (engine::Ref<engine::Transform> inner = ChildAt(roll, 0))
    engine::tweens::ScaleYTo(*inner, 1, Yangjiaomi1_qiege::kRollTime).SetEase(engine::Ease::Linear);
  if (!roll || !point0 || !point1) {
    engine::log::Error(step.name() + ": the roll needs dangaojuan and its two points");
    return;
  }
  engine::tweens::MoveTo(roll->transform(), point0->transform().position(),
                         Yangjiaomi1_qiege::kRollTime)
      .SetEase(engine::Ease::Linear);
  engine::Ref<CakeCutStep> self(&step);
  MyDelayCall::Run(Yangjiaomi1_qiege::kRollTime, [self, roll, point1] {
    if (!self) return;
    MyPlaySound::Stop(Globe::jiaobanSound);
    if (!roll || !point1) return;
    engine::tweens::MoveTo(roll->transform(), point1->transform().position(),
                           Yangjiaomi1_qiege::kRollAwayTime)
        .SetEase(engine::Ease::Linear);
    // The knife is offered only when the roll lies at its second point, where it will be cut.
    MyDelayCall::Run(Yangjiaomi1_qiege::kRollAwayTime, [self] {
      if (self) self->BindBoardToKnife();
    });
  });
}

void Yangjiaomi1_qiege::Roll() {
  RollCake(*this, juan_dangao, dangaojuan, dangaojuan_point0, dangaojuan_point1);
}

// Opens one piece of the roll. The part in the whole roll and the loose piece share the index
// qie_num: the first is hidden, and the second appears tilted by -kOpenAngle and turns to 0.
void Yangjiaomi1_qiege::Cut(const engine::Ref<ArrowBtn_Collider>& next) {
  MyPlaySound::Play(Globe::qieSound);
  engine::Ref<engine::Transform> piece = ChildAt(dangaojuan_qie, qie_num);
  SetShown(ChildAt(qie_dangao, qie_num), false);
  if (piece) {
    piece->set_localEulerAngles({0, 0, -kOpenAngle});
    piece->gameObject().SetActive(true);
    engine::tweens::LocalRotateTo(*piece, {0, 0, 0}, kOpenTime);
  } else {
    engine::log::Error(name() + ": no roll piece " + std::to_string(qie_num));
  }
  engine::Ref<Yangjiaomi1_qiege> self(this);
  MyDelayCall::Run(kOpenTime, [self, piece, next] {
    if (!self) return;
    SetShown(ChildAt(piece, 0), true);
    // Lowered only after the piece has opened. A second cut before that would open the same piece
    // again, which is why cuts pass through Guarded and the guard is released later still.
    self->qie_num -= 1;
    if (auto knife = DragOf(self->dao, self->name())) {
      if (next)
        ContinueCutChain(*knife, engine::Ref<engine::GameObject>(&next->gameObject()),
                         self->name());
      else
        knife->arrow = nullptr;
    }
    MyDelayCall::Run(kGuardTail, [self] {
      if (self) self->ClearGuard();
    });
  });
}

void Yangjiaomi1_qiege::LastCut() {
  MyPlaySound::Play(Globe::qieSound);
  const auto open = [this](int i, float angle) {
    engine::Ref<engine::Transform> piece = ChildAt(dangaojuan_qie, i);
    SetShown(ChildAt(qie_dangao, i), false);
    if (!piece) {
      engine::log::Error(name() + ": no roll piece " + std::to_string(i));
      return;
    }
    piece->set_localEulerAngles({0, 0, angle});
    piece->gameObject().SetActive(true);
    engine::tweens::LocalRotateTo(*piece, {0, 0, 0}, kOpenTime);
  };
  // The last cut parts two pieces at once, qie_num and 0, tilted in opposite directions. The code
  // below then shows the inner child of pieces 1 and 0, so qie_num has to be 1 when this cut
  // begins.
  open(qie_num, -kOpenAngle);
  qie_num -= 1;
  open(0, kOpenAngle);
  if (auto knife = DragOf(dao, name())) {
    knife->set_enabled(false);
    KnifeInPlace(*knife);
  }
  engine::Ref<Yangjiaomi1_qiege> self(this);
  MyDelayCall::Run(kOpenTime, [self] {
    if (!self) return;
    SetShown(ChildAt(ChildAt(self->dangaojuan_qie, 1), 0), true);
    SetShown(ChildAt(ChildAt(self->dangaojuan_qie, 0), 0), true);
    if (self->bing_zhanban_drag) {
      engine::Transform& slices = self->bing_zhanban_drag->transform();
      // The slices can be dragged in any order, but a hint is switched on only through the first
      // one.
      for (int i = 0; i < slices.childCount(); ++i) {
        engine::GameObject& slice = slices.GetChild(i)->gameObject();
        if (auto drag = slice.GetComponent<DragImage_1>()) drag->set_enabled(true);
        SetReceivesInput(engine::Ref<engine::GameObject>(&slice), true);
      }
      if (engine::Ref<engine::Transform> first = ChildAt(self->bing_zhanban_drag, 0))
        if (auto drag = first->gameObject().GetComponent<DragImage_1>())
          if (drag->shou_hide) drag->shou_hide->SetActive(true);
    }
    MyDelayCall::Run(kGuardTail, [self] {
      if (self) self->ClearGuard();
    });
  });
}

void Yangjiaomi1_qiege::Drop2(std::string, engine::Ref<engine::Transform> target,
                              engine::Ref<engine::Transform> dragged) {
  // The cuts counted qie_num down to 0; now it counts plated slices up. The first slice lands on
  // child 1 of the plate whichever one was dragged, and drops beyond kSlices are ignored.
  if (!dragged || qie_num >= kSlices) return;
  qie_num += 1;
  engine::Ref<engine::Transform> plated = ChildAt(dangaopian, qie_num);
  SetShown(ChildAt(plated, 0), true);
  if (target) target->gameObject().SetActive(false);
  auto drag = DragOf(engine::Ref<engine::GameObject>(&dragged->gameObject()), name());
  if (drag) {
    // The hint's children run opposite to the slices: slice 0 hides child 3 and slice 3 hides
    // child 0.
    SetShown(ChildAt(drag->shou_hide, 3 - dragged->GetSiblingIndex()), false);
    drag->set_enabled(false);
    if (drag->shou_show) drag->shou_show->SetActive(false);
    if (drag->go) drag->go->SetActive(false);
  }
  if (plated) {
    FallIn(plated->gameObject());
  } else {
    engine::log::Error(name() + ": no plate place " + std::to_string(qie_num));
  }
  MyPlaySound::Play(Globe::luoxiaSound);
  engine::Ref<Yangjiaomi1_qiege> self(this);
  // The number of this slice is copied, so the delayed call judges its own landing and not a later
  // count. Only slice kSlices starts the filling.
  const int landed = qie_num;
  MyDelayCall::Run(kFallTime, [self, target, drag, landed] {
    if (!self) return;
    if (landed == kSlices) {
      engine::Transform* parent = self->transform().parent();
      engine::Transform* filling = parent ? parent->Find("tianchong") : nullptr;
      auto step = filling ? filling->gameObject().GetComponent<Yangjiaomi1_tianchong>() : nullptr;
      if (step)
        step->Play();
      else
        engine::log::Error(self->name() + ": no Yangjiaomi1_tianchong on the sibling tianchong");
      return;
    }
    // The target returns after the landing, which lets one slice fall at a time.
    if (target) target->gameObject().SetActive(true);
    if (drag && drag->shou_hide) drag->shou_hide->SetActive(true);
  });
}

// ---- Tiangua1_qiege ----

engine::Ref<ArrowBtn_Collider> Tiangua1_qiege::StraightChain(int i) const {
  // Covers 0 to 4, matching the five straight cuts of kTiangua1Cut. A larger count there needs
  // more cases here, since other indexes give null and are logged.
  switch (i) {
    case 0:
      return arrow0;
    case 1:
      return arrow1;
    case 2:
      return arrow2;
    case 3:
      return arrow3;
    case 4:
      return arrow4;
  }
  return nullptr;
}

// ---- Yangjiaomi2_qiege ----

Yangjiaomi2_qiege::Yangjiaomi2_qiege() : CakeCutStep(kYangjiaomi2Cut) {}

void Yangjiaomi2_qiege::Init() {
  const auto look = [](const engine::Ref<engine::Transform>& t) {
    // Child 0 of these parts belongs to every look, so it is left as it is and only the milk
    // children after it are switched.
    return game::Init_niunai(t, true);
  };
  look(dangaopian ? engine::Ref<engine::Transform>(dangaopian->transform().Find("bing2"))
                  : nullptr);
  // The rolled cake itself is cut, not one of its looks; the milk is chosen separately in its
  // three named parts.
  qie_dangao = ChildAt(dangaojuan, 0);
  for (const char* part : {"xia", "shang (1)", "shang"})
    look(qie_dangao ? engine::Ref<engine::Transform>(qie_dangao->Find(part)) : nullptr);
  juan_dangao = look(ChildAt(dangao, 0));
  auto slice = bing_zhanban_drag ? bing_zhanban_drag->GetComponent<DragImage_1>() : nullptr;
  if (slice && slice->go) look(engine::Ref<engine::Transform>(&slice->go->transform()));
  if (!qie_dangao) engine::log::Error(name() + ": no rolled cake under dangaojuan");
}

void Yangjiaomi2_qiege::Start() {
  // The shared start wires the board, the plate and the rub path. The orbit added after it is what
  // sets this cake going, as its plan does not arm a cake to drag.
  CakeCutStep::Start();
  ArmRollOrbit(*this);
  if (!arrow) engine::log::Error(name() + ": no orbit to roll the cake");
}

void Yangjiaomi2_qiege::Roll() {
  RollCake(*this, juan_dangao, dangaojuan, dangaojuan_point0, dangaojuan_point1);
}

// ---- Registration ----

template <class T>
engine::Register<T, engine::Behaviour> CutFields(const char* name) {
  // In C++ a pointer to an inherited member has the base class's type, so the fields of
  // CakeCutStep go through Own<T> to be registered for T.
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
      .Field("guapian", Own<T>(&T::guapian))
      .Field("gua", Own<T>(&T::gua))
      .Field("gua_drag", Own<T>(&T::gua_drag))
      .Field("isQie2", Own<T>(&T::isQie2))
      .Method("Init", &T::Init)
      .Method("KnifeHome", &T::KnifeHome);
  return r;
}

static const auto kRegXigua1_qiege = CutFields<Xigua1_qiege>("Xigua1_qiege");
static const auto kRegHamigua1_qiege = CutFields<Hamigua1_qiege>("Hamigua1_qiege");
// HandOver finds second cuts by these registered names, so this one, Hamigua1_qiege2 and
// Xigua2_qiege2 must stay equal to the names in the plans.
static const auto kRegXigua1_qiege2 = CutFields<Xigua1_qiege2>("Xigua1_qiege2");
static const auto kRegHamigua1_qiege2 = CutFields<Hamigua1_qiege2>("Hamigua1_qiege2");
static const auto kRegHamigua2_qiege = CutFields<Hamigua2_qiege>("Hamigua2_qiege");
static const auto kRegXigua2_qiege = CutFields<Xigua2_qiege>("Xigua2_qiege");
static const auto kRegXigua2_qiege2 = CutFields<Xigua2_qiege2>("Xigua2_qiege2");
using T1 = Tiangua1_qiege;
static const auto kRegTiangua1_qiege = CutFields<T1>("Tiangua1_qiege")
                                           .Field("qie_dangao", Own<T1>(&T1::qie_dangao))
                                           .Field("arrow0", &T1::arrow0)
                                           .Field("arrow1", &T1::arrow1)
                                           .Field("arrow2", &T1::arrow2)
                                           .Field("arrow3", &T1::arrow3)
                                           .Field("arrow4", &T1::arrow4)
                                           .Field("isClick", Own<T1>(&T1::isClick))
                                           .Method("ReadyStraightCuts", &T1::ReadyStraightCuts);
static const auto kRegTiangua2_qiege =
    CutFields<Tiangua2_qiege>("Tiangua2_qiege")
        .Field("qie_dangao", Own<Tiangua2_qiege>(&Tiangua2_qiege::qie_dangao));
using Y = Yangjiaomi1_qiege;
static const auto kRegYangjiaomi1_qiege = CutFields<Y>("Yangjiaomi1_qiege")
                                              .Field("juan_dangao", &Y::juan_dangao)
                                              .Field("arrow", &Y::arrow)
                                              .Field("arrow0", &Y::arrow0)
                                              .Field("arrow1", &Y::arrow1)
                                              .Field("arrow2", &Y::arrow2)
                                              .Field("dangaojuan", &Y::dangaojuan)
                                              .Field("dangaojuan_point0", &Y::dangaojuan_point0)
                                              .Field("dangaojuan_point1", &Y::dangaojuan_point1)
                                              .Field("dangaojuan_qie", &Y::dangaojuan_qie)
                                              .Field("qie_num", &Y::qie_num)
                                              .Field("isClick", Own<Y>(&Y::isClick))
                                              .Method("Roll", &Y::Roll)
                                              .Method("LastCut", &Y::LastCut);
using Y2 = Yangjiaomi2_qiege;
static const auto kRegYangjiaomi2_qiege = CutFields<Y2>("Yangjiaomi2_qiege")
                                              .Field("juan_dangao", &Y2::juan_dangao)
                                              .Field("qie_dangao", Own<Y2>(&Y2::qie_dangao))
                                              .Field("dangaojuan", &Y2::dangaojuan)
                                              .Field("dangaojuan_point0", &Y2::dangaojuan_point0)
                                              .Field("dangaojuan_point1", &Y2::dangaojuan_point1)
                                              .Field("arrow", &Y2::arrow)
                                              .Method("Roll", &Y2::Roll);

}  // namespace game
