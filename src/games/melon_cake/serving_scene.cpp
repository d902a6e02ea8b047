/*
 * Runs the serving of a finished cake from the cut to the last pick. Start shows the cake, lets
 * SetUpCut choose the cutting sequence for the melon and variant, and connects the controls.
 * Whichever sequence runs reports through Done, which leads to UIShow; a cake that needs no cut
 * goes to UIShow at once. From there Next moves through plate, spoon and drink by the stage kept
 * in index, while Pick stores and displays each choice. The animations are chains of delayed
 * calls, so their callbacks hold references and test them again before use.
 */
#include "games/melon_cake/serving_scene.h"

#include "core/delay_call.h"
#include "core/my_play_sound.h"
#include "core/my_widget.h"
#include "core/scene_loader.h"
#include "data/globe.h"
#include "data/my_game_manager.h"
#include "games/melon_cake/cutting_steps.h"
#include "games/melon_cake/drag_images.h"
#include "games/melon_cake/drop_images.h"
#include "games/melon_cake/rub_progress.h"
#include "games/melon_cake/scene_hosts.h"
#include "interaction/arrow_orbit_btn.h"
#include "platform/ease.h"
#include "platform/log.h"
#include "platform/tween.h"
#include "presentation/particle_manager.h"
#include "presentation/sample_scroll_view.h"
#include "presentation/view_item_display.h"

namespace game {

namespace {

using engine::Ref;
using engine::Transform;
using GO = engine::GameObject;

// Passes null through, so the result of a Find can be wrapped without a test of its own.
Ref<GO> Obj(Transform* t) {
  return t ? Ref<GO>(&t->gameObject()) : nullptr;
}

void Effect(const engine::Vec3& at) {
  if (auto effects = ParticleManager::Instance()) effects->Show(at, 0, nullptr);
}

// The picker of a content object: its grandparent carries the view and the list.
Transform* PickerOf(const Ref<GO>& content) {
  Transform* p = content ? content->transform().parent() : nullptr;
  return p ? p->parent() : nullptr;
}

// Expects the content object two levels below the picker, as PickerOf climbs exactly two parents.
// Hiding stops after the view; showing also brings the list to its bottom once kScrollDelay has
// passed.
void ShowPicker(const Ref<GO>& content, bool on) {
  Transform* picker = PickerOf(content);
  auto view = picker ? picker->gameObject().GetComponent<ViewItemDisplay>() : nullptr;
  if (!view) {
    engine::log::Error("LV5: the picker of " + (content ? content->name() : "a list") +
                       " has no view");
    return;
  }
  if (on)
    view->Show();
  else
    view->Hide();
  if (!on) return;
  // The delayed call keeps a reference and not the raw picker pointer, so it can notice that the
  // object has gone in the meantime.
  Ref<GO> list(&picker->gameObject());
  MyDelayCall::Run(LV5::kScrollDelay, [list] {
    if (auto scroll = list ? list->GetComponent<SampleScrollView2>() : nullptr)
      scroll->MoveToBottom();
  });
}

// Variant 1 of these three melons is served by joining two halves. CakeViews and SetUpCut both ask
// here, so the views that get loaded and the cut that is played stay in step.
bool IsHalvesCake(const MelonChoice& c) {
  return c.variant == "1" && (c.melon == "hamigua" || c.melon == "xigua" || c.melon == "tiangua");
}

}  // namespace

// The main view has to stay first, because Start activates element 0. For hamigua variant 1 the
// list is hamigua/1, hamigua/zuo, hamigua/you, hamigua/1/zuo and hamigua/1/you, all under
// SceneObject.
std::vector<Ref<GO>> CakeViews(Transform& host, const MelonChoice& choice) {
  const std::string base = "SceneObject/" + choice.melon + "/";
  std::vector<std::string> paths = {base + choice.variant};
  if (IsHalvesCake(choice)) {
    for (const char* p : {"zuo", "you", "1/zuo", "1/you"})
      paths.push_back(base + p);
  } else if (choice.melon == "xigua" && choice.variant == "2") {
    paths.push_back(base + "2/qie");
  } else if (choice.melon == "yangjiaomi" && choice.variant == "1") {
    paths.push_back(base + "1/qie2");
    paths.push_back(base + "1/qie");
  }
  std::vector<Ref<GO>> views;
  for (const auto& p : paths) {
    Transform* t = host.Find(p);
    if (!t) {
      engine::log::Error(host.gameObject().name() + ": no cake view " + p);
      // The main path is tried first, so an empty list at this point means that the main view
      // itself is missing; a missing later view is merely skipped.
      if (views.empty()) return views;
      continue;
    }
    views.push_back(&t->gameObject());
  }
  return views;
}

void LoadCakeViews(const std::string& melon, const std::vector<Ref<GO>>& views, int& current,
                   int& current_niunai_num) {
  std::vector<Ref<Dangao_list>> lists;
  // Views without a Dangao_list are left out, so LoadCake receives only usable lists.
  for (const auto& v : views)
    if (auto list = v ? v->GetComponent<Dangao_list>() : nullptr) lists.push_back(list);
  LoadCake(melon, lists,
           [&](int, bool batter, int value) { (batter ? current_niunai_num : current) = value; });
}

// With three children, index 1 shows the middle one and returns true, while index 3 is logged,
// hides all three and returns false. Index -1 also hides all of them, and it is logged only when
// noneAllowed is false.
bool ShowPick(const Ref<GO>& group, int index, bool noneAllowed, const std::string& what) {
  if (!group) return false;
  Transform& t = group->transform();
  const bool none = noneAllowed && index == -1;
  const bool fits = index >= 0 && index < t.childCount();
  if (!none && !fits)
    engine::log::Error("stored " + what + " " + std::to_string(index) + " is not one of the " +
                       std::to_string(t.childCount()) + " in " + group->name() + "; none is shown");
  for (int i = 0; i < t.childCount(); ++i)
    t.GetChild(i)->gameObject().SetActive(fits && i == index);
  return fits;
}

// ---- LV5 ----

Ref<GO> LV5::Under(const std::string& path) const {
  // Paths are relative to qie_dangao, whose level depends on the cut. For halves SetUpCut sets it
  // to the melon object, so both "zuo" and "1/zuo" can be found; for the straight cut it is the
  // variant object, so "qie" is enough.
  Transform* t = qie_dangao ? qie_dangao->transform().Find(path) : nullptr;
  if (!t) engine::log::Error("LV5: the cake being cut has no " + path);
  return Obj(t);
}

void LV5::Start() {
  std::optional<MelonChoice> choice = StartChosenVariant(*this);
  if (!choice) return;
  current_dangao = choice->melon;
  current_qiefa = choice->variant;
  _List = CakeViews(transform(), *choice);
  // Load reads current_dangao and _List, so both have to be filled before this call.
  Load();
  if (!_List.empty() && _List[0]) _List[0]->SetActive(true);
  SetUpCut();

  Ref<LV5> self(this);
  if (arrow)
    arrow->finishEvent.AddListener([self] {
      if (self) self->HalvesCut();
    });
  if (arrow1)
    arrow1->finishEvent.AddListener([self] {
      if (self) self->FirstStraightCut();
    });
  if (arrow2)
    arrow2->finishEvent.AddListener([self] {
      if (self) self->SecondStraightCut();
    });
  if (auto board = drop_zhanban ? drop_zhanban->GetComponent<DropImage_1>() : nullptr)
    board->dropEvent2.AddListener([self](std::string n, Ref<Transform> t, Ref<Transform> d) {
      if (self) self->Drop(std::move(n), t, d);
    });
  if (piont_image)
    piont_image->finishEvent.AddListener([self] {
      if (self) self->PathCutDone();
    });
  if (xiayibu)
    xiayibu->onClick.AddListener([self] {
      if (self) self->Next();
    });
  // The position in this array is the group number that Pick switches on: 0 plate, 1 spoon, 2
  // drink. Reordering it would store picks under the wrong kind.
  const Ref<GO> lists[] = {dianzi_ui, shaozi_ui, yinliao_ui};
  for (int g = 0; g < 3; ++g) {
    if (!lists[g]) continue;
    for (int i = 0; i < lists[g]->transform().childCount(); ++i) {
      auto button = lists[g]->transform().GetChild(i)->gameObject().GetComponent<engine::Button>();
      if (!button) continue;
      // The group and child index are captured by value, so each button keeps its own pair after
      // the loops have moved on.
      button->onClick.AddListener([self, g, i] {
        if (self) self->Pick(g, i);
      });
    }
  }
}

void LV5::Load() {
  LoadCakeViews(current_dangao, _List, current, current_niunai_num);
}

// Chooses one of four ways from melon and variant. For example, xigua 1 is joined from halves,
// xigua 2 gets two straight cuts, yangjiaomi 1 is cut along a path, and hamigua 2 matches none, so
// its knife is hidden and the pickers come straight away.
void LV5::SetUpCut() {
  auto knife = DragOf(dao, name());
  const bool halves = IsHalvesCake({current_dangao, current_qiefa});
  const bool straight = current_dangao == "xigua" && current_qiefa == "2";
  const bool path = current_dangao == "yangjiaomi" && current_qiefa == "1";
  if (!halves && !straight && !path) {
    if (dao) dao->SetActive(false);
    UIShow();
    return;
  }
  if (!knife) return;
  if (halves) {
    qie_dangao = Obj(transform().Find("SceneObject/" + current_dangao));
    knife->arrow = arrow ? Ref<GO>(&arrow->gameObject()) : nullptr;
  } else if (straight) {
    qie_dangao = Obj(transform().Find("SceneObject/xigua/2"));
    knife->arrow = arrow1 ? Ref<GO>(&arrow1->gameObject()) : nullptr;
    // The tilt belongs to the first straight cut only; FirstStraightCut sets the knife back to
    // zero before the second.
    if (knife->go) knife->go->transform().set_localEulerAngles({0, 0, kStraightCutAngle});
  } else {
    if (drop_zhanban) drop_zhanban->SetActive(true);
    // Two children are needed here because the knife's visual swaps its first picture in and its
    // second one out.
    if (knife->go && knife->go->transform().childCount() >= 2) {
      knife->go->transform().GetChild(0)->gameObject().SetActive(true);
      knife->go->transform().GetChild(1)->gameObject().SetActive(false);
    }
    knife->shou_show = shou;
  }
  ArmDragItem(dao);
}

// Disables the drag component before the knife slides to x = 8, so a finished cut cannot be
// dragged further during that half second.
void LV5::KnifeAway() {
  auto knife = DragOf(dao, name());
  if (!knife) return;
  knife->set_enabled(false);
  MyPlaySound::Play(Globe::wupinruchangSound);
  if (knife->go) engine::tweens::MoveXTo(knife->go->transform(), kAwayX, kMoveTime);
}

// Common end of the three cuts. An effectDelay of 0 plays the sound and effect at once; a positive
// one lets a last movement run first. UIShow follows a second later and waits another 0.3 s
// itself, so the plate picker opens 1.3 s after the effect.
void LV5::Done(double effectDelay) {
  Ref<LV5> self(this);
  auto done = [self] {
    if (!self) return;
    MyPlaySound::Play(Globe::guanqiawanchengSound);
    Effect(self->transform().position());
    MyDelayCall::Run(kShowPickerDelay, [self] {
      if (self) self->UIShow();
    });
  };
  if (effectDelay > 0)
    MyDelayCall::Run(effectDelay, done);
  else
    done();
}

void LV5::HalvesCut() {
  MyPlaySound::Play(Globe::qieSound);
  KnifeAway();
  Ref<GO> whole = Under("1/tianchong"), left = Under("1/zuo"), right = Under("1/you");
  Ref<GO> leftAt = Under("zuo"), rightAt = Under("you");
  if (!left || !right || !leftAt || !rightAt) return;
  if (whole) whole->SetActive(false);
  // Both home positions must be read before the halves are moved apart, since they are the targets
  // of the slide back.
  const engine::Vec3 leftHome = left->transform().position();
  const engine::Vec3 rightHome = right->transform().position();
  left->SetActive(true);
  right->SetActive(true);
  left->transform().set_position(leftAt->transform().position());
  right->transform().set_position(rightAt->transform().position());
  Ref<GO> yz[] = {Under("1/zuo/yz"), Under("1/you/yz")};
  // The yz parts stay invisible while the halves are separated and fade in once they have met.
  for (const auto& y : yz)
    MyWidget::FadeImmediate(y, 0);
  Ref<LV5> self(this);
  // The halves rest apart for 0.5 s and then slide home for 0.5 s, so Done is reached one second
  // after the cut. The looping of the steps is by nested delays, and each level tests its
  // references again.
  MyDelayCall::Run(kMoveTime, [self, left, right, leftHome, rightHome, yz] {
    if (!self || !left || !right) return;
    MyPlaySound::Play(Globe::jiaobanSound);
    engine::tweens::MoveTo(left->transform(), leftHome, kMoveTime);
    engine::tweens::MoveTo(right->transform(), rightHome, kMoveTime);
    MyDelayCall::Run(kMoveTime, [self, yz] {
      if (!self) return;
      MyPlaySound::Stop(Globe::jiaobanSound);
      for (const auto& y : yz)
        if (y) MyWidget::Fade(y, 1.0f, static_cast<float>(kFadeTime));
      self->Done(0);
    });
  });
}

// Turns the knife upright and passes it on to the second arrow. isClick stays set for 0.3 s, and a
// call arriving in that time is repeated after another 0.3 s.
void LV5::FirstStraightCut() {
  if (isClick) {
    // A finish inside the guard is taken once the guard is down, never lost.
    Ref<LV5> self(this);
    MyDelayCall::Run(kClickGuard, [self] {
      if (self) self->FirstStraightCut();
    });
    return;
  }
  isClick = true;
  MyPlaySound::Play(Globe::qieSound);
  auto knife = DragOf(dao, name());
  if (knife) {
    if (knife->go) knife->go->transform().set_localEulerAngles({0, 0, 0});
    ContinueCutChain(*knife, arrow2 ? Ref<GO>(&arrow2->gameObject()) : nullptr, name());
  }
  Ref<LV5> self(this);
  MyDelayCall::Run(kClickGuard, [self] {
    if (self) self->isClick = false;
  });
}

// Replaces the whole filling by the cut picture and slides the slice out. Done gets the same 0.5 s
// as the slide, so the effect appears as the slice arrives.
void LV5::SecondStraightCut() {
  MyPlaySound::Play(Globe::qieSound);
  KnifeAway();
  Ref<GO> whole = Under("tianchong"), cut = Under("qie"), line = Under("qie/Image (2)");
  Ref<GO> piece = Under("qie/dangaohua"), cream = Under("qie/dangaohua/yz");
  if (whole) whole->SetActive(false);
  if (cut) cut->SetActive(true);
  if (line) line->SetActive(false);
  if (cream) cream->SetActive(true);
  if (piece) engine::tweens::LocalMoveTo(piece->transform(), {97, 10, 0}, kMoveTime);
  Done(kMoveTime);
}

// Takes the knife onto the cake for the path cut. Any accepted item loses its drag component and
// its hint hand, but only the object named "dao" goes on to the steps after that.
void LV5::Drop(std::string, Ref<Transform> target, Ref<Transform> dragged) {
  if (!target || !dragged) return;
  target->gameObject().SetActive(false);
  auto item = DragOf(Obj(dragged.get()), name());
  if (!item) return;
  item->set_enabled(false);
  if (item->shou_show) item->shou_show->SetActive(false);
  if (dragged->gameObject().name() != "dao" || !item->go) return;
  if (!dao_point0 || !qie_dangao) {
    engine::log::Error("LV5: the knife needs dao_point0 and the cake to cut");
    return;
  }
  engine::tweens::MoveTo(item->go->transform(), dao_point0->transform().position(), kMoveTime);
  Ref<LV5> self(this);
  // Waits for the knife to reach dao_point0 before it becomes a child of the cake. The bar, the
  // rub control and the arrow come on after that, so rubbing starts with the knife in place.
  MyDelayCall::Run(kMoveTime, [self, item, target] {
    if (!self || !item || !item->go || !self->qie_dangao) return;
    Transform& visual = item->go->transform();
    visual.SetParent(&self->qie_dangao->transform(), true);
    visual.SetSiblingIndex(3);
    if (self->piont_image) {
      ShowBar(self->piont_image->jindutiao);
      self->piont_image->gameObject().SetActive(true);
    }
    if (self->jiantou) self->jiantou->SetActive(true);
    if (target) target->gameObject().SetActive(true);
  });
}

void LV5::PathCutDone() {
  // The rub control has to go first: it fires finishEvent again on every further drag while it is
  // shown, and each firing would start this whole sequence once more.
  if (piont_image) piont_image->gameObject().SetActive(false);
  if (jiantou) jiantou->SetActive(false);
  Ref<GO> bar = piont_image ? piont_image->jindutiao : nullptr;
  // Captures only the bar, so hiding it does not depend on this host still being there.
  MyDelayCall::Run(kFadeTime, [bar] {
    if (auto view = bar ? bar->GetComponent<ViewItemDisplay>() : nullptr) view->Hide();
  });
  KnifeAway();
  Ref<GO> board = Under("qieban (1)"), cut = Under("qie"), mark = Under("qie/qieban_0");
  Ref<GO> top = Under("qie2");
  if (!board || !cut || !top) return;
  Ref<LV5> self(this);
  // After 0.5 s for the knife to leave, the board moves to the place of qie2 for 0.5 s, the two
  // cross-fade for 0.2 s, and qie2 then moves to y = 80. Done adds 0.2 s, which puts the effect
  // 1.4 s after the cut, while that last move is still running.
  MyDelayCall::Run(kMoveTime, [self, board, cut, mark, top] {
    if (!self || !board || !cut || !top) return;
    engine::tweens::MoveTo(board->transform(), top->transform().position(), kMoveTime)
        .SetEase(engine::Ease::Linear);
    if (mark) mark->SetActive(false);
    engine::tweens::LocalMoveYTo(cut->transform(), -65, kMoveTime).SetEase(engine::Ease::Linear);
    MyDelayCall::Run(kMoveTime, [self, board, top] {
      if (!self || !board || !top) return;
      MyWidget::Fade(board, 0.0f, static_cast<float>(kFadeTime));
      MyWidget::Fade(top, 1.0f, static_cast<float>(kFadeTime));
      MyDelayCall::Run(kFadeTime, [self, top] {
        if (!self || !top) return;
        MyPlaySound::Play(Globe::fangdaojueSound);
        engine::tweens::LocalMoveYTo(top->transform(), 80, kMoveTime);
        self->Done(kFadeTime);
      });
    });
  });
}

// Opens the plate picker after 0.3 s and the next button 0.5 s later. This fits index 0, the stage
// in which Next expects the plate picker to be open.
void LV5::UIShow() {
  Ref<LV5> self(this);
  MyDelayCall::Run(kPickerDelay, [self] {
    if (!self) return;
    ShowPicker(self->dianzi_ui, true);
    MyDelayCall::Run(kNextDelay, [self] {
      auto view = self && self->xiayibu ? self->xiayibu->GetComponent<ViewItemDisplay>() : nullptr;
      if (view) view->Show();
    });
  });
}

// Each press closes the picker of the current stage and opens the following one; the third press
// leaves the scene.
void LV5::Next() {
  auto manager = MyGameManager::Instance();
  switch (index) {
    case 0:
      ShowPicker(dianzi_ui, false);
      ShowPicker(shaozi_ui, true);
      index = 1;
      break;
    case 1:
      ShowPicker(shaozi_ui, false);
      ShowPicker(yinliao_ui, true);
      index = 2;
      break;
    case 2:
      ShowPicker(yinliao_ui, false);
      if (manager) {
        // A group without a pick in this scene gets a default: -1, meaning none, for drink and
        // spoon, but 0, the first one, for the plate, so a cake is always served on a plate.
        if (!isyinliao) manager->SetYinliao(current_dangao, -1);
        if (!isshaozi) manager->SetShaozi(current_dangao, -1);
        if (!isdianzi) manager->SetDianzi(current_dangao, 0);
      }
      // Stage 3 has no case of its own, so presses during the scene change do nothing.
      index = 3;
      if (auto change = GetComponent<SceneChangeCtrl>())
        change->ToScence(kNextScene);
      else
        MySceneLoader::LoadScene(kNextScene);
      break;
    default:
      break;
  }
}

// Stores the choice at once and sets the flag that keeps Next from writing the default over it. A
// later pick in the same group replaces the earlier one.
void LV5::Pick(int group, int i) {
  auto manager = MyGameManager::Instance();
  if (!manager) return;
  switch (group) {
    case 0:
      manager->SetDianzi(current_dangao, i);
      isdianzi = true;
      UIduihao_num(dianzi_ui, i);
      UI_num1(i);
      break;
    case 1:
      manager->SetShaozi(current_dangao, i);
      isshaozi = true;
      UIduihao_num(shaozi_ui, i);
      UI_num2(shaozi, i);
      break;
    default:
      manager->SetYinliao(current_dangao, i);
      isyinliao = true;
      UIduihao_num(yinliao_ui, i);
      UI_num2(yinliao, i);
      break;
  }
}

// Writes every tick and not just the new one, which also clears the tick of the previous pick.
// Children without a tick object are passed over.
void LV5::UIduihao_num(const Ref<GO>& ui, int i) {
  if (!ui) return;
  for (int k = 0; k < ui->transform().childCount(); ++k)
    if (Transform* tick = ui->transform().GetChild(k)->Find(kTick))
      tick->gameObject().SetActive(k == i);
}

void LV5::UI_num1(int i) {
  // A true result guarantees that i lies within the group, so GetChild(i) can be used without
  // another range test.
  if (ShowPick(dianzi, i, false, "plate")) Effect(dianzi->transform().GetChild(i)->position());
}

void LV5::UI_num2(const Ref<GO>& group, int i) {
  if (!ShowPick(group, i, false, group ? group->name() : "pick")) return;
  DaoJuLuoXia2(group->transform().GetChild(i));
}

// Reads the resting place first, lifts the child by 10 and lets it fall back: a child resting at y
// = 5 starts at 15 and lands on 5 after 0.5 s. Its local z becomes 0.
void LV5::DaoJuLuoXia2(const Ref<Transform>& child) {
  if (!child) return;
  const engine::Vec3 p = child->localPosition();
  child->set_localPosition({p.x, p.y + kDropInHeight, 0});
  engine::tweens::LocalMoveYTo(*child, p.y, kMoveTime);
  MyPlaySound::Play(Globe::mojuluoxiaSound, static_cast<float>(kDropInSoundDelay));
}

void LV5::Init_niunai(const Ref<Transform>& parent) {
  if (parent) ApplyCakeLayer(parent->gameObject(), current_niunai_num);
}

void LV5::Drop_num2(const Ref<Transform>& parent) {
  if (parent) ApplyCakeLayer(parent->gameObject(), current);
}

static const auto kRegLV5 = engine::Register<LV5, engine::Behaviour>("LV5")
                                .Field("dianzi", &LV5::dianzi)
                                .Field("shaozi", &LV5::shaozi)
                                .Field("yinliao", &LV5::yinliao)
                                .Field("dianzi_ui", &LV5::dianzi_ui)
                                .Field("shaozi_ui", &LV5::shaozi_ui)
                                .Field("yinliao_ui", &LV5::yinliao_ui)
                                .Field("shou", &LV5::shou)
                                .Field("arrow", &LV5::arrow)
                                .Field("arrow1", &LV5::arrow1)
                                .Field("arrow2", &LV5::arrow2)
                                .Field("dao", &LV5::dao)
                                .Field("drop_zhanban", &LV5::drop_zhanban)
                                .Field("jiantou", &LV5::jiantou)
                                .Field("piont_image", &LV5::piont_image)
                                .Field("dao_point0", &LV5::dao_point0)
                                .Field("qie_dangao", &LV5::qie_dangao)
                                .Field("xiayibu", &LV5::xiayibu)
                                .Method("Load", &LV5::Load)
                                .Method("UIShow", &LV5::UIShow)
                                .Method("Next", &LV5::Next);

}  // namespace game
