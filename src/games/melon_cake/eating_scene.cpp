/*
 * Runs the eating and drinking of the served cake. LV6 builds the cake from the player's choice
 * and sends taps on it to Chi, which fades one slice and advances the bar; the last slice leads
 * through He either to the drink or straight to the closing cheer. Point_Down1 turns held time
 * into SetDrink calls and ends with DrinkDone. Both endings set isHe_ok, which later tells Photo
 * which button group is on screen. Delayed steps test their captured Ref before touching the
 * scene, because it can be gone by the time they run.
 */
#include "games/melon_cake/eating_scene.h"

#include <algorithm>

#include "core/delay_call.h"
#include "core/my_play_sound.h"
#include "core/my_widget.h"
#include "core/scene_loader.h"
#include "data/globe.h"
#include "data/my_game_manager.h"
#include "data/screen_shot.h"
#include "games/melon_cake/cake_record.h"
#include "games/melon_cake/drag_images.h"
#include "games/melon_cake/scene_hosts.h"
#include "games/melon_cake/serving_scene.h"
#include "platform/ease.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/tween.h"
#include "platform/ui_tweens.h"
#include "presentation/black_view_transition.h"
#include "presentation/particle_manager.h"
#include "presentation/view_item_display.h"

namespace game {

namespace {

using engine::Ref;
using engine::Transform;
using GO = engine::GameObject;

// A null reference or an object without a ViewItemDisplay is passed over silently, so callers may
// hand in optional scene objects untested.
void ShowView(const Ref<engine::Component>& c, bool on) {
  auto view = c ? c->GetComponent<ViewItemDisplay>() : nullptr;
  if (!view) return;
  if (on)
    view->Show();
  else
    view->Hide();
}

void ShowView(const Ref<GO>& go, bool on) {
  auto view = go ? go->GetComponent<ViewItemDisplay>() : nullptr;
  if (!view) return;
  if (on)
    view->Show();
  else
    view->Hide();
}

void NoInput(const Ref<engine::Button>& b) {
  if (b) SetReceivesInput(Ref<GO>(&b->gameObject()), false);
}

}  // namespace

// ---- LV6 ----

void LV6::Awake() {
  // Point_Down1 holds no reference of its own to the scene and finds it through this one.
  instance = this;
}

// Without a choice the method ends here and nothing is bound or loaded. With one, the listeners
// are bound and the cake is built at once, while the welcome cheer runs on delays.
void LV6::Start() {
  std::optional<MelonChoice> choice = StartChosenVariant(*this);
  if (!choice) return;
  current_dangao = choice->melon;
  current_qiefa = choice->variant;

  Ref<LV6> self(this);
  // The cheer begins 0.5 s after Start and lasts 1.5 s, so the chi button appears at 2.0 s,
  // zhanshi at 2.2 s and xiangji at 2.4 s.
  MyDelayCall::Run(kCheerDelay, [self] {
    if (!self) return;
    if (auto effects = ParticleManager::Instance(); effects && self->dianzi) {
      effects->Show(self->dianzi->transform().position(), kFireworks, nullptr);
      effects->Show(self->dianzi->transform().position(), 0, nullptr);
    }
    MyPlaySound::Play(Globe::yanhuaSound);
    MyPlaySound::Play(Globe::huanhuSound);
    MyDelayCall::Run(kCheerTime, [self] {
      // The sounds stop before the scene is tested; behind the test they would play on if the
      // scene were gone by now.
      MyPlaySound::Stop(Globe::yanhuaSound);
      MyPlaySound::Stop(Globe::huanhuSound);
      if (self) self->Showchi();
    });
  });
  // Binds one action to a button if the button exists. The listener keeps a Ref and tests it, so a
  // click after the scene's end does nothing.
  const auto bind = [self](const Ref<engine::Button>& b, void (LV6::*action)()) {
    if (b)
      b->onClick.AddListener([self, action] {
        if (self) ((*self).*action)();
      });
  };
  bind(xiangji, &LV6::Photo);
  bind(chi, &LV6::EatStart);
  bind(chongzhi, &LV6::Reset);
  bind(chidangao ? chidangao->GetComponent<engine::Button>() : nullptr, &LV6::Chi);
  bind(zhanshi, &LV6::ShowInShowcase);
  // Both calls look up picks by current_dangao, and Init also uses current_qiefa, so they must
  // follow the assignments above.
  Init();
  Init2();
}

// Builds the cake's views, loads the picks into them and works out the two amounts that drive the
// bar: the number of slices and whether there is a drink. Load works on _List, so the views have
// to be collected first.
void LV6::Init() {
  _List = CakeViews(transform(), {current_dangao, current_qiefa});
  Load();
  if (!_List.empty() && _List[0]) _List[0]->SetActive(true);
  const Chi_list* slices = Slices();
  // Without a Chi_list chi_max stays 0, and Chi then refuses each tap.
  chi_max = slices ? static_cast<int>(slices->cengs2.size()) : 0;
  if (!slices) engine::log::Error("LV6: the cake has no Chi_list; there is nothing to eat");
  auto manager = MyGameManager::Instance();
  drink_ = manager ? manager->GetYinliao(current_dangao) : -1;
  // Cleared first because HasDrink tests only this reference; the early return below then means no
  // drink.
  current_yinliao = nullptr;
  if (drink_ < 0) return;
  Transform* glass = yinliao && drink_ < yinliao->transform().childCount()
                         ? yinliao->transform().GetChild(drink_)
                         : nullptr;
  // Within a glass, child 1 is the liquid whose fill sinks and child 3 is the lid that DrinkLid
  // looks up.
  Transform* liquid = glass && glass->childCount() > 1 ? glass->GetChild(1) : nullptr;
  current_yinliao = liquid ? liquid->gameObject().GetComponent<engine::Image>() : nullptr;
  if (!current_yinliao) {
    // Counts as no drink: the cake is eaten and cheered without one.
    engine::log::Error("LV6: stored drink " + std::to_string(drink_) +
                       " has no liquid in the drinks; the cake is served without one");
    drink_ = -1;
  }
}

void LV6::Init2() {
  auto manager = MyGameManager::Instance();
  if (!manager) return;
  ShowPick(yinliao, manager->GetYinliao(current_dangao), true, "drink");
  ShowPick(dianzi, manager->GetDianzi(current_dangao), false, "plate");
  ShowPick(shaozi, manager->GetShaozi(current_dangao), true, "spoon");
}

void LV6::Load() {
  LoadCakeViews(current_dangao, _List, current, current_niunai_num);
}

// The pointer belongs to the component on the first cake view. Callers fetch it anew and use it
// within one call rather than keep it.
const Chi_list* LV6::Slices() const {
  if (_List.empty() || !_List[0]) return nullptr;
  auto list = _List[0]->GetComponent<Chi_list>();
  return list ? list.get() : nullptr;
}

// The moving part of the bar is the Image on child 1 of jindu. With fewer than two children there
// is no bar, and SetBar does nothing.
Ref<engine::Image> LV6::Bar() const {
  if (!jindu || jindu->transform().childCount() < 2) return nullptr;
  return jindu->transform().GetChild(1)->gameObject().GetComponent<engine::Image>();
}

void LV6::SetBar(float fill) {
  if (auto bar = Bar()) bar->set_fillAmount(std::clamp(fill, 0.0f, 1.0f));
}

// A glass with three children or fewer counts as having no lid; the drink still works, only
// without the lift.
Ref<Transform> LV6::DrinkLid() const {
  if (!HasDrink() || !yinliao || drink_ >= yinliao->transform().childCount()) return nullptr;
  Transform* glass = yinliao->transform().GetChild(drink_);
  return glass->childCount() > 3 ? Ref<Transform>(glass->GetChild(3)) : nullptr;
}

// Brings in the three buttons one after another: the given one at once, zhanshi after 0.2 s and
// xiangji after 0.4 s. The eating and the closing group differ only in that first button.
void LV6::ShowGroup(const Ref<engine::Button>& first) {
  ShowView(Ref<engine::Component>(first.get()), true);
  Ref<LV6> self(this);
  MyDelayCall::Run(kButtonStep, [self] {
    if (self) ShowView(Ref<engine::Component>(self->zhanshi.get()), true);
  });
  MyDelayCall::Run(2 * kButtonStep, [self] {
    if (self) ShowView(Ref<engine::Component>(self->xiangji.get()), true);
  });
}

// All three buttons go together. Their input is cut as well as their view, so a button on its way
// out cannot start a second action.
void LV6::HideGroup(const Ref<engine::Button>& first) {
  for (const auto& b : {xiangji, first, zhanshi}) {
    NoInput(b);
    ShowView(Ref<engine::Component>(b.get()), false);
  }
}

void LV6::ShowChongzhi() {
  ShowGroup(chongzhi);
}
void LV6::Showchi() {
  ShowGroup(chi);
}
void LV6::HideChongzhi() {
  HideGroup(chongzhi);
}
void LV6::Hidechi() {
  HideGroup(chi);
}

// Opens the eating phase: chidangao becomes the tap area for Chi, the first hint shows and the bar
// starts from empty.
void LV6::EatStart() {
  Hidechi();
  if (chidangao) chidangao->SetActive(true);
  Shou_chi(0);
  SetBar(0);
  ShowView(jindu, true);
}

// Shows the hint for the current melon and variant, found by name under shou_chi. Child 0 is shown
// for n == 0 and child 1 for n == 1; any other n hides both.
void LV6::Shou_chi(int n) {
  if (!shou_chi) return;
  shou_chi->SetActive(true);
  Transform* melon = shou_chi->transform().Find(current_dangao);
  Transform* variant = melon ? melon->Find(current_qiefa) : nullptr;
  if (!variant || variant->childCount() < 2) {
    engine::log::Error("LV6: no eat hints for " + current_dangao + " " + current_qiefa);
    return;
  }
  melon->gameObject().SetActive(true);
  variant->gameObject().SetActive(true);
  variant->GetChild(0)->gameObject().SetActive(n == 0);
  variant->GetChild(1)->gameObject().SetActive(n == 1);
}

// One tap eats one slice: it fades the pieces of cengs2[chi_num], then counts the slice. The index
// is therefore the number of slices already eaten, and chi_num may only rise after the pieces were
// read.
void LV6::Chi() {
  const Chi_list* slices = Slices();
  // Taps after the last slice are dropped. The second comparison keeps the index inside the list
  // even if chi_max, a registered field, differs from its size.
  if (!slices || chi_num >= chi_max || chi_num >= static_cast<int>(slices->cengs2.size())) return;
  if (shou_chi) shou_chi->SetActive(false);
  MyPlaySound::Play(Globe::chiSound);
  const auto& pieces = slices->cengs2[chi_num].cengs3;
  // The crumbs burst at child 0 of the slice's first piece, so the group is moved there before it
  // plays.
  if (!pieces.empty() && pieces[0] && pieces[0]->transform().childCount() > 0 && zha_animi) {
    zha_animi->transform().set_position(pieces[0]->transform().GetChild(0)->position());
    if (auto crumbs = zha_animi->GetComponent<Zha_animi>()) crumbs->Play();
  }
  for (const auto& piece : pieces)
    if (piece) MyWidget::Fade(piece, 0.0f, static_cast<float>(kBiteFade));
  ++chi_num;
  // With a drink the cake fills only the first half of the bar. For four slices each bite adds
  // 0.125 and the last ends at 0.5; without a drink each adds 0.25 and the last ends at 1.
  if (auto bar = Bar())
    engine::tweens::FillTo(*bar, (HasDrink() ? 0.5f : 1.0f) / chi_max * chi_num, kBarTime)
        .SetEase(engine::Ease::Linear);
  // After the last slice the tap area goes away and He takes over; returning here keeps a new hint
  // from being scheduled.
  if (chi_num == chi_max) {
    if (chidangao) chidangao->SetActive(false);
    if (zhazha) engine::tweens::FadeTo(*zhazha, 1, kBiteFade);
    He();
    return;
  }
  Ref<LV6> self(this);
  MyDelayCall::Run(kBarTime, [self] {
    if (!self) return;
    // With three slices the first hint is used throughout. With four it returns after bite 1 only,
    // and bites 2 and 3 bring the second hint; other counts use the second.
    const bool first = self->chi_max == 3 || (self->chi_max == 4 && self->chi_num < 2);
    self->Shou_chi(first ? 0 : 1);
  });
}

// Ends the eating. Without a drink the closing cheer follows at once; otherwise the lid rises and
// fades and the hold area opens, and DrinkDone ends the scene's play later.
void LV6::He() {
  if (!HasDrink()) {
    ShowView(jindu, false);
    isHe_ok = true;
    ShowJieShu();
    return;
  }
  if (Ref<Transform> lid = DrinkLid()) {
    engine::tweens::LocalMoveYTo(*lid, lid->localPosition().y + kLidLift, kLidTime);
    MyWidget::Fade(lid, 0.0f, static_cast<float>(kLidTime));
  }
  if (shou_he) shou_he->SetActive(true);
  if (heyinliao) heyinliao->SetActive(true);
}

// Progress runs from 0 to 1 and may overshoot by part of a frame, hence the clamps. At 0.5 the
// liquid stands at half and the bar at 0.75, since the cake has already filled its first half.
void LV6::SetDrink(float progress) {
  jindu_num = progress;
  if (!HasDrink()) return;
  current_yinliao->set_fillAmount(std::clamp(1 - jindu_num, 0.0f, 1.0f));
  SetBar(0.5f + 0.5f * jindu_num);
}

// isHe_ok is set before the finger lifts, so Point_Down1::OnPointerUp does not bring the drinking
// hint back.
void LV6::DrinkDone() {
  isHe_ok = true;
  ShowJieShu();
  ShowView(jindu, false);
  if (heyinliao) heyinliao->SetActive(false);
}

void LV6::ShowJieShu() {
  MyPlaySound::Play(Globe::huanhuSound);
  if (auto effects = ParticleManager::Instance(); effects && dianzi) {
    effects->Show(dianzi->transform().position(), kFireworks, nullptr);
    effects->Show(dianzi->transform().position(), 0, nullptr);
  }
  Ref<LV6> self(this);
  MyDelayCall::Run(kCheerTime, [self] {
    // The cheer is a loop: it ends with the buttons coming back, as the welcome cheer does.
    MyPlaySound::Stop(Globe::huanhuSound);
    if (self) self->ShowChongzhi();
  });
}

// Restores liquid, lid, slices and counters in the first callback of the transition and offers the
// eating again in the second. Without a transition the buttons are already hidden and the method
// stops with an error.
void LV6::Reset() {
  HideChongzhi();
  if (!blackView) {
    engine::log::Error("LV6: no black transition for the reset");
    return;
  }
  Ref<LV6> self(this);
  blackView->Play(
      [self] {
        if (!self) return;
        self->isHe_ok = false;
        self->jindu_num = 0;
        if (self->HasDrink()) {
          self->current_yinliao->set_fillAmount(1);
          if (Ref<Transform> lid = self->DrinkLid()) {
            const engine::Vec3 p = lid->localPosition();
            // Undoes the lift He made, relative to where the lid is now: a lid at 50 went to 60
            // and returns to 50. This relies on He having lifted it exactly once and finished; the
            // drinking that must come between takes about 2 s, the lift 0.5 s.
            lid->set_localPosition({p.x, p.y - kLidLift, p.z});
            MyWidget::FadeImmediate(lid, 1);
          }
        }
        self->chi_num = 0;
        if (const Chi_list* slices = self->Slices())
          for (const auto& slice : slices->cengs2)
            for (const auto& piece : slice.cengs3)
              if (piece) MyWidget::FadeImmediate(piece, 1);
      },
      [self] {
        if (self) self->Showchi();
      });
}

// isHe_ok tells whether the closing group or the eating group is showing, and only that group is
// hidden before the picture is taken.
void LV6::Photo() {
  if (isHe_ok)
    HideChongzhi();
  else
    Hidechi();
  if (auto shot = xiangji ? xiangji->GetComponent<ScreenShotShowBtn>() : nullptr)
    shot->ShowScreenShot();
  else
    engine::log::Error("LV6: the photo button has no ScreenShotShowBtn");
}

void LV6::ShowInShowcase() {
  if (auto manager = MyGameManager::Instance()) manager->animi_name = current_dangao;
  // The showcase entry is keyed by melon, so a later cake of the same melon replaces it. Variant
  // "2" is stored as 2 and any other as 1. It is written before the scene change starts.
  engine::prefs::SetInt(current_dangao + kSavkey, current_qiefa == "2" ? 2 : 1);
  if (auto change = GetComponent<SceneChangeCtrl>())
    change->ToScence(kNextScene);
  else
    MySceneLoader::LoadScene(kNextScene);
}

// Applies current_niunai_num, whereas Drop_num2 applies current to its layer in the same way.
void LV6::Init_niunai(const Ref<Transform>& parent) {
  if (parent) ApplyCakeLayer(parent->gameObject(), current_niunai_num);
}

void LV6::Drop_num2(const Ref<Transform>& parent) {
  if (parent) ApplyCakeLayer(parent->gameObject(), current);
}

void LV6::UI_num2(const Ref<GO>& group, int i) {
  ShowPick(group, i, true, group ? group->name() : "pick");
}

// ---- Point_Down1 ----

void Point_Down1::OnPointerDown(engine::PointerEventData&) {
  Ref<LV6> scene = LV6::instance;
  if (!scene) return;
  if (scene->shou_he) scene->shou_he->SetActive(false);
  isPlay = true;
  MyPlaySound::Play(Globe::heSound);
}

void Point_Down1::OnPointerUp(engine::PointerEventData&) {
  Ref<LV6> scene = LV6::instance;
  // The hint returns only while there is something left to drink.
  if (scene && !scene->isHe_ok && scene->shou_he) scene->shou_he->SetActive(true);
  MyPlaySound::Stop(Globe::heSound);
  isPlay = false;
}

// While held, progress grows by 0.5 a second, so a full glass takes about 2 s, in one hold or
// several.
void Point_Down1::Update() {
  Ref<LV6> scene = LV6::instance;
  if (!isPlay || !scene) return;
  // The frame that reaches 1 only draws the empty glass; the next one finishes. If the finger
  // lifts between the two, the next press finishes at once, because progress is kept.
  if (scene->jindu_num < 1) {
    scene->SetDrink(scene->jindu_num +
                    LV6::kDrinkRate * static_cast<float>(engine::Time::deltaTime()));
    return;
  }
  isPlay = false;
  MyPlaySound::Stop(Globe::heSound);
  scene->DrinkDone();
}

// ---- Zha_animi ----

void Zha_animi::Play() {
  // The arrays are read by column: one crumb, its first stop and its second stop, for example
  // tran1 to tran3 to tran6.
  const Ref<Transform> crumbs[] = {tran0, tran1, tran7};
  const Ref<Transform> first[] = {tran2, tran3, tran8};
  const Ref<Transform> second[] = {tran5, tran6, tran9};
  for (int i = 0; i < 3; ++i) {
    const Ref<Transform> c = crumbs[i];
    if (!c) continue;
    // A bite may come while the last crumbs still fly; the old tweens must end or they would pull
    // the crumb away from its reset place.
    engine::tweens::Kill(*c);
    c->set_localPosition({0, 0, 0});
    c->set_localScale({0, 0, 0});
    MyWidget::FadeImmediate(c, 1);
    engine::tweens::ScaleTo(*c, 1, kLegTime).SetEase(engine::Ease::Linear);
    if (first[i])
      engine::tweens::MoveTo(*c, first[i]->position(), kLegTime).SetEase(engine::Ease::Linear);
    const Ref<Transform> to = second[i];
    // Each leg takes 0.2 s and the fade 0.1 s, so a crumb is gone after 0.5 s. A crumb without
    // stops still grows and fades in place.
    MyDelayCall::Run(kLegTime, [c, to] {
      if (!c) return;
      if (to) engine::tweens::MoveTo(*c, to->position(), kLegTime).SetEase(engine::Ease::Linear);
      MyDelayCall::Run(kLegTime, [c] {
        if (c) MyWidget::Fade(c, 0.0f, static_cast<float>(kFadeTime));
      });
    });
  }
}

// ---- Registration ----

static const auto kRegLV6 = engine::Register<LV6, engine::Behaviour>("LV6")
                                .Field("jindu", &LV6::jindu)
                                .Field("xiangji", &LV6::xiangji)
                                .Field("chi", &LV6::chi)
                                .Field("chongzhi", &LV6::chongzhi)
                                .Field("zhanshi", &LV6::zhanshi)
                                .Field("shou_chi", &LV6::shou_chi)
                                .Field("shou_he", &LV6::shou_he)
                                .Field("jindu_num", &LV6::jindu_num)
                                .Field("chi_num", &LV6::chi_num)
                                .Field("chi_max", &LV6::chi_max)
                                .Field("isHe_ok", &LV6::isHe_ok)
                                .Field("heyinliao", &LV6::heyinliao)
                                .Field("chidangao", &LV6::chidangao)
                                .Field("yinliao", &LV6::yinliao)
                                .Field("dianzi", &LV6::dianzi)
                                .Field("shaozi", &LV6::shaozi)
                                .Field("blackView", &LV6::blackView)
                                .Field("zhazha", &LV6::zhazha)
                                .Field("zha_animi", &LV6::zha_animi)
                                .Method("ShowChongzhi", &LV6::ShowChongzhi)
                                .Method("Showchi", &LV6::Showchi)
                                .Method("HideChongzhi", &LV6::HideChongzhi)
                                .Method("Hidechi", &LV6::Hidechi)
                                .Method("Chi", &LV6::Chi)
                                .Method("He", &LV6::He)
                                .Method("ShowJieShu", &LV6::ShowJieShu)
                                .Method("Init", &LV6::Init)
                                .Method("Init2", &LV6::Init2)
                                .Method("Load", &LV6::Load);
static const auto kRegPoint_Down1 = engine::Register<Point_Down1, engine::Behaviour>("Point_Down1")
                                        .Field("isPlay", &Point_Down1::isPlay);
static const auto kRegZha_animi = engine::Register<Zha_animi, engine::Behaviour>("Zha_animi")
                                      .Field("tran0", &Zha_animi::tran0)
                                      .Field("tran1", &Zha_animi::tran1)
                                      .Field("tran7", &Zha_animi::tran7)
                                      .Field("tran2", &Zha_animi::tran2)
                                      .Field("tran3", &Zha_animi::tran3)
                                      .Field("tran8", &Zha_animi::tran8)
                                      .Field("tran5", &Zha_animi::tran5)
                                      .Field("tran6", &Zha_animi::tran6)
                                      .Field("tran9", &Zha_animi::tran9)
                                      .Method("Play", &Zha_animi::Play);

}  // namespace game
