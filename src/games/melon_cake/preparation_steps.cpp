/*
 * Drives the cutting and scraping steps of the melons as chains of callbacks: a finished swipe
 * starts tweens, timed delays follow them, and the last delay opens the next swipe or the
 * scraping. PreparationStep holds the shared pieces, and the concrete steps combine them with
 * their own objects and distances. While a canvas is scraped, each stroke reaches the live steps'
 * JinDu through one hook, and ScrapeProgress decides when the scraping is over. The flags
 * scraping_ and completed_ keep late or doubled reports from ending a step twice. Each step ends
 * in Complete, which shows the next button of LV1.
 */
#include "games/melon_cake/preparation_steps.h"

#include "core/delay_call.h"
#include "core/my_play_sound.h"
#include "core/object_tools.h"
#include "data/globe.h"
#include "games/melon_cake/cutting_steps.h"
#include "games/melon_cake/drag_images.h"
#include "games/melon_cake/registration.h"
#include "games/melon_cake/scene_hosts.h"
#include "interaction/arrow_orbit_btn.h"
#include "interaction/drag_item.h"
#include "interaction/image_change3.h"
#include "interaction/pointer_down.h"
#include "platform/ease.h"
#include "platform/log.h"
#include "platform/physics2d.h"
#include "platform/tween.h"
#include "platform/ui_tweens.h"
#include "presentation/black_view_transition.h"
#include "presentation/particle_manager.h"
#include "presentation/view_item_display.h"

namespace game {

namespace {

constexpr double kBarTime = 0.2;
constexpr double kLidTime = 0.5;
constexpr float kLidY = 12;
constexpr float kGrowScale = 1.2f;
constexpr double kToolSoundDelay = 0.3;

// A missing canvas counts as nothing scraped, so the sums below need no null tests.
float Share(const engine::Ref<ImageChange3>& canvas) {
  return canvas ? canvas->completeness2 : 0.0f;
}

// Progress of two canvases as one number: 1 and 0.5 give 0.75, and only 1 and 1 give 1. Steps
// using this need both canvases, because with one missing a finished other gives just 0.5.
float MeanShare(const engine::Ref<ImageChange3>& a, const engine::Ref<ImageChange3>& b) {
  return (Share(a) + Share(b)) * 0.5f;
}

// The group is added if the object has none, so any picture can be faded without being set up for
// it. The argument is dereferenced, so callers test for null first.
engine::Ref<engine::CanvasGroup> GroupOf(engine::GameObject& go) {
  return MethodExtensionForStage::GetOrAddComponent<engine::CanvasGroup>(go.transform(), false);
}

void SetActive(const engine::Ref<engine::GameObject>& go, bool on) {
  SceneObjectTools::SetActive(go, on);
}

void FadeGroup(const engine::Ref<engine::GameObject>& go, float alpha) {
  if (go) engine::tweens::FadeTo(*GroupOf(*go), alpha, PreparationStep::kFadeTime);
}

// The halves' own picture goes off and its two children (the cut faces) show.
void OpenHalf(const engine::Ref<engine::GameObject>& half) {
  if (!half) return;
  if (auto image = half->GetComponent<engine::Image>()) image->set_enabled(false);
  // Bounded by both 2 and the child count: further children keep their state, and a half with
  // fewer children is not read past its end.
  for (int i = 0; i < 2 && i < half->transform().childCount(); ++i)
    half->transform().GetChild(i)->gameObject().SetActive(true);
}

}  // namespace

// The fill is the second child of jdt. It glides to the new value in 0.2 s, so strokes that arrive
// in jumps still look like steady progress. An incomplete bar is skipped, and the step can still
// finish.
void ShowScrapeProgress(const engine::Ref<engine::GameObject>& jdt, float progress) {
  engine::Transform* bar =
      jdt && jdt->transform().childCount() > 1 ? jdt->transform().GetChild(1) : nullptr;
  engine::Ref<engine::Image> image =
      bar ? bar->gameObject().GetComponent<engine::Image>() : nullptr;
  if (!image) return;
  engine::tweens::FillTo(*image, progress, kBarTime).SetEase(engine::Ease::Linear);
}

// ---- The shared pieces ----

engine::Ref<engine::GameObject> PreparationStep::Part(const engine::Ref<engine::GameObject>& go,
                                                      const std::string& path) {
  // The miss is logged with the step's name and the null is returned, so a caller that needs the
  // object must test it. Both a null parent and an unknown path end here.
  engine::Transform* t = go ? go->transform().Find(path) : nullptr;
  if (!t)
    engine::log::Error(name() + ": no " + path + " under " +
                       (go ? go->name() : "a missing object"));
  return t ? engine::Ref<engine::GameObject>(&t->gameObject()) : nullptr;
}

engine::Ref<DragImage_1> PreparationStep::Knife() {
  engine::Ref<DragImage_1> knife = dao ? dao->GetComponent<DragImage_1>() : nullptr;
  if (!knife) engine::log::Error(name() + ": the knife carries no DragImage_1");
  return knife;
}

// First act of each step's Start: shows the hint and lets the knife be dragged. On false the step
// must stop, since there is no knife whose chain it could listen to.
bool PreparationStep::ArmKnife() {
  auto knife = Knife();
  if (!knife) return false;
  SetActive(knife->shou_hide, true);
  knife->set_enabled(true);
  return true;
}

// Counterpart of ArmKnife. With visibleAtHome false the knife's alpha is left as it is, for steps
// that show the cut with a second knife picture first.
void PreparationStep::TakeKnifeBack(bool visibleAtHome) {
  auto knife = Knife();
  if (!knife) return;
  knife->set_enabled(false);
  SetActive(knife->go, false);
  if (visibleAtHome) SetKnifeVisible();
}

void PreparationStep::SetKnifeVisible() {
  if (dao) GroupOf(*dao)->set_alpha(1);
}

// Runs `then` when the chain on `go` finishes. C has to be the kind of chain the object carries,
// otherwise the lookup fails, the error is logged and nothing is connected.
template <class C>
bool PreparationStep::OnChainFinish(const engine::Ref<engine::GameObject>& go,
                                    std::function<void()> then) {
  engine::Ref<C> chain = go ? go->GetComponent<C>() : nullptr;
  if (!chain) {
    engine::log::Error(name() + ": " + (go ? go->name() : "a missing arrow chain") +
                       " carries no arrow chain of the kind the step needs");
    return false;
  }
  // The listener tests this reference before calling `then`. That is what lets the steps pass
  // callbacks that capture a plain `this`.
  engine::Ref<PreparationStep> self(this);
  chain->finishEvent.AddListener([self, then = std::move(then)] {
    if (self) then();
  });
  return true;
}

// Showing reports a missing view, while HideView passes over it quietly.
void PreparationStep::ShowView(const engine::Ref<engine::GameObject>& go) {
  auto view = go ? go->GetComponent<ViewItemDisplay>() : nullptr;
  if (view)
    view->Show();
  else
    engine::log::Error(name() + ": " + (go ? go->name() : "a missing view") + " has no view");
}

void PreparationStep::HideView(const engine::Ref<engine::GameObject>& go) {
  if (auto view = go ? go->GetComponent<ViewItemDisplay>() : nullptr) view->Hide();
}

void PreparationStep::ShowMask() {
  if (auto m = mask ? mask->GetComponent<Mask_Animi>() : nullptr) m->Show();
}

void PreparationStep::HideMask() {
  if (auto m = mask ? mask->GetComponent<Mask_Animi>() : nullptr) m->Hide();
}

// Shows the mask and the top view, then waits kViewDelay before playing the round cut, so the
// swipe starts on a view that has come in. A null roundCut still opens the view, but no swipe
// follows.
template <class C>
void PreparationStep::OpenTopView(const engine::Ref<C>& roundCut) {
  ShowMask();
  ShowView(fushi);
  After(kViewDelay, [roundCut] {
    if (roundCut) roundCut->Play();
  });
}

// The press detector sits on the brush that the canvas refers to, so the canvas is only the way to
// find it. Canvases that share a brush need just one call.
void PreparationStep::SetBrushPress(const engine::Ref<ImageChange3>& canvas, bool on) {
  engine::Ref<DragItem> brush = canvas ? canvas->dragItem : nullptr;
  auto press = brush ? brush->GetComponent<PointerDown>() : nullptr;
  if (press)
    press->set_enabled(on);
  else
    engine::log::Error(name() + ": the brush has no press detector");
}

// Changes the hint's alpha and not its active state, so it can be hidden whether or not other code
// has switched the object on.
void PreparationStep::SetBrushHintAlpha(const engine::Ref<ImageChange3>& canvas, float alpha) {
  engine::Ref<DragItem> brush = canvas ? canvas->dragItem : nullptr;
  if (brush && brush->shou_hide) GroupOf(*brush->shou_hide)->set_alpha(alpha);
}

// Canvas `a` is required and brings the brush; `b` is optional and may be null. Without `a`
// nothing is opened and the step stays where it is.
void PreparationStep::OpenScraping(const engine::Ref<ImageChange3>& a,
                                   const engine::Ref<ImageChange3>& b) {
  if (!a) {
    engine::log::Error(name() + ": no canvas to scrape");
    return;
  }
  if (auto view = jdt ? jdt->GetComponent<ViewItemDisplay>() : nullptr) {
    view->SoundName = Globe::maopaoSound;
    // The spoon step shows the bar before its canvases start: it pops up once.
    view->Show(true);
  }
  a->Play();
  if (b) b->Play();
  SetBrushPress(a, true);
  // Set last, after the canvases have started. Until then ScrapeProgress draws strokes on the bar
  // but cannot end the step.
  scraping_ = true;
}

// The order matters to the caller as well: the brush is sent home and its hint made transparent
// before the step hides its views in Complete.
void PreparationStep::PutBrushAway(const engine::Ref<ImageChange3>& canvas) {
  if (engine::Ref<DragItem> brush = canvas ? canvas->dragItem : nullptr) {
    brush->PlayNext();
    brush->BackHome();
  }
  SetBrushHintAlpha(canvas, 0);
  HideView(jdt);
}

// Draws the progress and returns true once per scraping. For two canvases at 1 and 0.5 it draws
// 0.75 and returns false; when both reach 1 it returns true and clears scraping_, so the next
// report of 1 gives false.
bool PreparationStep::ScrapeProgress(float v) {
  ShowScrapeProgress(jdt, v);
  // Two canvases on one brush report each stroke twice: the step ends on the first report.
  if (!scraping_ || completed_ || v != 1.0f) return false;
  scraping_ = false;
  return true;
}

// Common ending of the steps. `before` tidies up the step's own views at once, and the next button
// follows after `delay`. completed_ is set first, so a second call does nothing and ScrapeProgress
// refuses further ends.
void PreparationStep::Complete(double delay, const std::function<void()>& before) {
  if (completed_) return;
  completed_ = true;
  if (before) before();
  MyPlaySound::Play(Globe::guanqiawanchengSound);
  if (auto effects = ParticleManager::Instance()) effects->Show(transform().position(), 0, nullptr);
  After(delay, [] {
    // The host is looked up when the delay is over and not captured earlier, because the scene may
    // have changed in between.
    engine::Ref<LV1> host = LV1::instance;
    if (!host || !host->xiayibu) {
      engine::log::Error("preparation: no next button of lv1");
      return;
    }
    auto view = host->xiayibu->GetComponent<ViewItemDisplay>();
    // A button that is already showing is left alone, so its entrance does not play twice.
    if (view && !view->isShowing()) view->Show();
  });
}

// The cut piece grows to 1.2 for kMoveTime and then slides off to kAway. `after` is timed from the
// start of this method with kCutTime and does not wait for the slide as such. A missing piece is
// logged, but the timers still run, so the step is not stuck.
void PreparationStep::RoundCutLifts(const std::string& piece, std::function<void()> after) {
  MyPlaySound::Play(Globe::qiegeSound);
  engine::Ref<engine::GameObject> lifted = Part(fushi, piece);
  if (lifted) engine::tweens::ScaleTo(lifted->transform(), kGrowScale, kMoveTime);
  After(kMoveTime, [lifted] {
    MyPlaySound::Play(Globe::wupinruchangSound);
    if (lifted) engine::tweens::MoveXTo(lifted->transform(), kAway, kMoveTime);
  });
  After(kCutTime, std::move(after));
}

// Delays an action for as long as the step exists: the reference is tested when the time is up,
// and the action is dropped if it is empty. Nested calls get the same test, so the lambdas may use
// `this`.
void PreparationStep::After(double delay, std::function<void()> action) {
  engine::Ref<PreparationStep> self(this);
  MyDelayCall::Run(delay, [self, action = std::move(action)] {
    if (self) action();
  });
}

// ---- Hamigua1, XiGua1 ----

void LidStep::Start() {
  if (!ArmKnife()) return;
  auto knife = Knife();
  OnChainFinish<ArrowBtn_Collider>(knife->arrow, [this] { KnifeDone(); });
  OnChainFinish<ArrowOrbitBtn_Hide>(
      ArrowBtn_Round ? engine::Ref<engine::GameObject>(&ArrowBtn_Round->gameObject()) : nullptr,
      [this] { RoundCutDone(); });
}

// The cut is shown by a knife picture under dingbu, which travels for kCutTime. The player's own
// knife gets its alpha back only after that picture is off. Then the lid flies up, and the top
// view opens once it is gone.
void LidStep::KnifeDone() {
  TakeKnifeBack(false);
  engine::Ref<engine::GameObject> cut = Part(dingbu, "dao");
  // Without that picture the step goes no further; the miss has been logged by Part.
  if (!cut) return;
  cut->SetActive(true);
  MyPlaySound::Play(Globe::qiegeSound);
  engine::tweens::LocalMoveXTo(cut->transform(), 250, kCutTime);
  After(kCutTime, [this, cut] {
    SetActive(cut, false);
    SetKnifeVisible();
    if (withPulp_) SetActive(Part(dingbu, "rang"), true);
    MyPlaySound::Play(Globe::wupinruchangSound);
    if (auto lid = Part(dingbu, "gai")) engine::tweens::MoveYTo(lid->transform(), kLidY, kLidTime);
    After(kLidTime, [this] { OpenTopView(ArrowBtn_Round); });
  });
}

// After the round piece is lifted, the top view leaves and the side view comes in. Scraping opens
// kViewDelay later, together with the hand.
void LidStep::RoundCutDone() {
  RoundCutLifts("guorou", [this] {
    if (fushi) engine::tweens::MoveXTo(fushi->transform(), kAway, kMoveTime);
    ShowView(ceshi);
    After(kViewDelay, [this] {
      OpenScraping(huashua0, huashua1);
      ShowView(shou);
    });
  });
}

// Called on strokes and does nothing beyond drawing until both canvases are full. The scraped look
// is switched on under dingbu before the side view is hidden, so it is there when the melon comes
// into sight again.
void LidStep::JinDu() {
  if (!ScrapeProgress(MeanShare(huashua0, huashua1))) return;
  SetActive(Part(dingbu, "wa"), true);
  PutBrushAway(huashua0);
  Complete(0.5, [this] {
    HideMask();
    HideView(ceshi);
  });
}

// ---- TianGua1 ----

void TianGua1::Start() {
  if (!ArmKnife()) return;
  OnChainFinish<ArrowOrbitBtn_Hide>(
      ArrowBtn_Round ? engine::Ref<engine::GameObject>(&ArrowBtn_Round->gameObject()) : nullptr,
      [this] {
        RoundCutLifts("qie", [this] {
          if (fushi) engine::tweens::MoveXTo(fushi->transform(), kAway, kMoveTime);
          ShowView(ceshi);
          After(kViewDelay, [this] {
            OpenScraping(huashua0, nullptr);
            ShowView(shou);
          });
        });
      });
}

// Each target that is hit is switched off, but only the first drop opens the top view. dropped_
// keeps a second target from playing the round cut again.
void TianGua1::Drop(const engine::Ref<engine::Transform>& target) {
  if (target) target->gameObject().SetActive(false);
  if (dropped_) return;
  dropped_ = true;
  if (auto knife = Knife()) SetActive(knife->shou_show, false);
  TakeKnifeBack(true);
  OpenTopView(ArrowBtn_Round);
}

// A single canvas decides here, so its share is used without a mean. The scraped picture replaces
// the whole one in the same call that hides the side view.
void TianGua1::JinDu() {
  if (!ScrapeProgress(Share(huashua0))) return;
  PutBrushAway(huashua0);
  Complete(0.7, [this] {
    SetActive(wa, true);
    SetActive(gua, false);
    HideMask();
    HideView(ceshi);
  });
}

// ---- Hamigua2, TianGua2 ----

Hamigua2::Hamigua2() : ScrapeStepInstance(Offsets{true, 330, -25, true, 80}) {}
// Both of these steps run the HalvesStep code. The offsets say where the two halves come to rest,
// whether the lower picture is filled in, and whether yz moves along with it.
TianGua2::TianGua2() : ScrapeStepInstance(Offsets{false, 190, -190, false, 60}) {}

// Reading the arrow without a null test is allowed because ArmKnife has just found the knife.
void HalvesStep::Start() {
  if (!ArmKnife()) return;
  OnChainFinish<ArrowOrbitBtn_Hide_Collider>(Knife()->arrow, [this] { CutDone(); });
}

// Plays the cut on one clock. The upper half rises first, the halves part sideways after
// kMoveTime, the upper one opens and settles at kCutTime, and the scraping view follows at
// kCutTime + kMoveTime. The delays count from the start of this method, so changing one of the two
// constants shifts several stages.
void HalvesStep::CutDone() {
  TakeKnifeBack(true);
  MyPlaySound::Play(Globe::qiegeSound);
  engine::Ref<engine::GameObject> upper = Part(zhongjianqie, "shang");
  engine::Ref<engine::GameObject> lower = Part(zhongjianqie, "xia");
  // Both halves are needed, so the step stops here if one is missing; Part has logged which.
  if (!upper || !lower) return;
  engine::tweens::LocalMoveYTo(upper->transform(), 151, kMoveTime).SetEase(engine::Ease::Linear);
  if (offsets_.fillsLower)
    if (auto image = lower->GetComponent<engine::Image>())
      engine::tweens::FillTo(*image, 1, 0.4).SetEase(engine::Ease::Linear);
  After(kMoveTime, [this, upper, lower] {
    if (upper)
      engine::tweens::LocalMoveXTo(upper->transform(), offsets_.upperX, kMoveTime)
          .SetEase(engine::Ease::Linear);
    if (lower)
      engine::tweens::LocalMoveXTo(lower->transform(), offsets_.lowerX, kMoveTime)
          .SetEase(engine::Ease::Linear);
    if (offsets_.movesYz)
      if (auto yz = Part(zhongjianqie, "yz"))
        engine::tweens::LocalMoveXTo(yz->transform(), offsets_.lowerX, kMoveTime)
            .SetEase(engine::Ease::Linear);
  });
  After(kCutTime, [this, upper] {
    OpenHalf(upper);
    if (upper)
      engine::tweens::LocalMoveYTo(upper->transform(), offsets_.upperY, kMoveTime)
          .SetEase(engine::Ease::Linear);
    After(kToolSoundDelay, [] { MyPlaySound::Play(Globe::fangdaojueSound); });
  });
  After(kCutTime + kMoveTime, [this] {
    ShowMask();
    ShowView(fushi);
    After(kViewDelay, [this] {
      OpenScraping(huashua0, nullptr);
      SetActive(huashua0 && huashua0->dragItem ? huashua0->dragItem->shou_hide : nullptr, true);
    });
  });
}

// Changes over to the second half using the same canvas and the same object. The half leaves to
// the right, is cleared out of sight and comes back from the left as if it were another one.
void HalvesStep::FirstPassDone() {
  if (engine::Ref<DragItem> brush = huashua0 ? huashua0->dragItem : nullptr) {
    brush->PlayNext();
    brush->BackHome();
  }
  // The brush takes no presses during the change, so no stroke falls on a half that is moving out.
  // It is enabled again below once the canvas has been started anew.
  SetBrushPress(huashua0, false);
  SetBrushHintAlpha(huashua0, 0);
  MyPlaySound::Play(Globe::wupinruchangSound);
  HideView(jdt);
  engine::Ref<engine::GameObject> half = Part(fushi, "SceneObject");
  if (half) engine::tweens::MoveXTo(half->transform(), kAway, kMoveTime);
  After(kViewDelay, [this, half] {
    isTwo = true;
    if (half) {
      const engine::Vec3 p = half->transform().position();
      // Jumps from one side to the other while keeping height and depth. With the half at kAway,
      // the new x is -kAway, and the tween further down brings it to 0.
      half->transform().set_position({-kAway, p.y, p.z});
    }
    if (huashua0) {
      // The canvas is set back before it is started again, so the second pass begins on an
      // unscraped picture.
      huashua0->DisplayDef();
      huashua0->Play();
    }
    SetBrushPress(huashua0, true);
    SetBrushHintAlpha(huashua0, 1);
    if (jdt && jdt->transform().childCount() > 1)
      if (auto bar = jdt->transform().GetChild(1)->gameObject().GetComponent<engine::Image>())
        bar->set_fillAmount(0);
    ShowView(jdt);
    MyPlaySound::Play(Globe::wupinruchangSound);
    if (half) engine::tweens::MoveXTo(half->transform(), 0, kMoveTime);
    // Opens the second pass by hand, since OpenScraping was used for the first one. isTwo is
    // already true at this point, so the next full report ends the step.
    scraping_ = true;
  });
}

// A full canvas is reached twice. The first time isTwo is false and FirstPassDone runs; the second
// time the step completes and the scraped look is switched on in both halves.
void HalvesStep::JinDu() {
  if (!ScrapeProgress(Share(huashua0))) return;
  if (!isTwo) {
    // The first pass ends once: a second full report before the second pass opens is ignored.
    if (firstPassEnded_) return;
    firstPassEnded_ = true;
    FirstPassDone();
    return;
  }
  PutBrushAway(huashua0);
  Complete(0.7, [this] {
    SetActive(Part(zhongjianqie, "xia/wa"), true);
    SetActive(Part(zhongjianqie, "shang/wa"), true);
    HideMask();
    HideView(fushi);
  });
}

// ---- YangJiaoMiGua2 ----

void YangJiaoMiGua2::Start() {
  if (!ArmKnife()) return;
  OnChainFinish<ArrowBtn_Collider>(Knife()->arrow, [this] { KnifeDone(); });
}

// Uses its own knife picture like LidStep, but parts the two halves afterwards and has no top view
// or round cut. Scraping starts as soon as the halves are open and the spoon has come in.
void YangJiaoMiGua2::KnifeDone() {
  TakeKnifeBack(false);
  engine::Ref<engine::GameObject> cut = Part(xia, "dao");
  if (!cut) return;
  cut->SetActive(true);
  MyPlaySound::Play(Globe::qiegeSound);
  engine::tweens::LocalMoveXTo(cut->transform(), 300, kCutTime);
  After(kCutTime, [this, cut] {
    SetActive(cut, false);
    if (auto inner = Part(xia, "xia"); inner && inner->transform().childCount() > 0)
      inner->transform().GetChild(0)->gameObject().SetActive(true);
    if (!shang || !xia) {
      engine::log::Error(name() + ": the halves shang and xia are missing");
      return;
    }
    // The halves move apart to 50 and -80 together. The upper one then opens and comes down to 25
    // while the lower one stays.
    engine::tweens::LocalMoveYTo(shang->transform(), 50, kMoveTime).SetEase(engine::Ease::Linear);
    engine::tweens::LocalMoveYTo(xia->transform(), -80, kMoveTime).SetEase(engine::Ease::Linear);
    After(kMoveTime, [this] {
      OpenHalf(shang);
      engine::tweens::LocalMoveYTo(shang->transform(), 25, kMoveTime).SetEase(engine::Ease::Linear);
      After(kToolSoundDelay, [] { MyPlaySound::Play(Globe::fangdaojueSound); });
    });
    After(kCutTime, [this] {
      ShowView(shaozi);
      if (auto view = jdt ? jdt->GetComponent<ViewItemDisplay>() : nullptr) {
        // The bar is shown ahead of the canvases here, with the same sound that OpenScraping sets.
        // OpenScraping shows it again kViewDelay later.
        view->SoundName = Globe::maopaoSound;
        view->Show();
      }
      After(kViewDelay, [this] {
        ShowView(shou);
        OpenScraping(huashua0, huashua1);
      });
    });
  });
}

void YangJiaoMiGua2::JinDu() {
  if (!ScrapeProgress(MeanShare(huashua0, huashua1))) return;
  PutBrushAway(huashua0);
  // The hand is a separate view in this step, not only the brush's own hint, so it is made
  // transparent as well.
  if (shou) GroupOf(*shou)->set_alpha(0);
  Complete(0.5, [this] { HideView(shaozi); });
}

// ---- XiGua2 ----

void XiGua2::Start() {
  if (!ArmKnife()) return;
  OnChainFinish<ArrowBtn_Collider>(Knife()->arrow, [this] { FirstCutDone(); });
  OnChainFinish<ArrowOrbitBtn>(ArrowOrbitRoundBtn, [this] { TurnedOver(); });
  OnChainFinish<ArrowOrbitBtn_Hide>(
      ArrowBtn_Round ? engine::Ref<engine::GameObject>(&ArrowBtn_Round->gameObject()) : nullptr,
      [this] {
        RoundCutLifts("gua", [this] {
          // The lifted piece and the turned picture are switched off and the finished flesh is
          // switched on while the top view still covers the change.
          SetActive(Part(fushi, "gua"), false);
          SetActive(Part(yuanzhu, "fanzhuan"), false);
          SetActive(Part(yuanzhu, "guorouzhu"), true);
          Complete(0.5, [this] {
            HideMask();
            HideView(fushi);
          });
        });
      });
}

// The knife is not taken back here, because the same knife makes the second cut along Arrow1. The
// piece from the first cut goes off to the left; the one from the second goes to the right.
void XiGua2::FirstCutDone() {
  MyPlaySound::Play(Globe::qieSound);
  if (auto piece = Part(yuanzhu, "SceneObject/yz3"))
    engine::tweens::MoveXTo(piece->transform(), -kAway, kCutTime);
  auto knife = Knife();
  auto second = Arrow1 ? Arrow1->GetComponent<ArrowBtn_Collider>() : nullptr;
  // Checked before the chain is continued: the knife is dereferenced below, and without the second
  // arrow the cut could not be finished.
  if (!knife || !second) {
    engine::log::Error(name() + ": the second cut needs Arrow1 with an ArrowBtn_Collider");
    return;
  }
  ContinueCutChain(*knife, Arrow1, name());
  OnChainFinish<ArrowBtn_Collider>(Arrow1, [this] { SecondCutDone(); });
}

// The knife has made its last cut, so it goes home visible, and the turning swipe is played.
void XiGua2::SecondCutDone() {
  TakeKnifeBack(true);
  MyPlaySound::Play(Globe::qieSound);
  if (auto piece = Part(yuanzhu, "SceneObject/yz2"))
    engine::tweens::MoveXTo(piece->transform(), kAway, kCutTime);
  if (auto orbit = ArrowOrbitRoundBtn ? ArrowOrbitRoundBtn->GetComponent<ArrowOrbitBtn>() : nullptr)
    orbit->Play();
}

// Cross-fades from the cut melon to its turned picture. Both objects stay active and only their
// alpha changes; the top view opens after kMoveTime.
void XiGua2::TurnedOver() {
  FadeGroup(Part(yuanzhu, "SceneObject"), 0);
  FadeGroup(Part(yuanzhu, "fanzhuan"), 1);
  After(kMoveTime, [this] { OpenTopView(ArrowBtn_Round); });
}

// ---- YangJiaoMiGua1 ----

void YangJiaoMiGua1::Start() {
  if (!ArmKnife()) return;
  OnChainFinish<ArrowBtn_Collider>(Knife()->arrow, [this] {
    MyPlaySound::Play(Globe::qieSound);
    TakeKnifeBack(true);
    if (auto head = Part(qie, "tou")) engine::tweens::MoveXTo(head->transform(), -kAway, kCutTime);
    // The turning swipe waits for kMoveTime, so the head is already on its way out when the player
    // is asked to turn the melon.
    After(kMoveTime, [this] {
      if (auto orbit =
              ArrowOrbitRoundBtn ? ArrowOrbitRoundBtn->GetComponent<ArrowOrbitBtn>() : nullptr)
        orbit->Play();
    });
  });
  OnChainFinish<ArrowOrbitBtn>(ArrowOrbitRoundBtn, [this] { TurnedOver(); });
  OnChainFinish<ArrowOrbitBtn_Hide>(
      ArrowBtn_Round ? engine::Ref<engine::GameObject>(&ArrowBtn_Round->gameObject()) : nullptr,
      [this] {
        RoundCutLifts("taokong", [this] {
          // The cut piece is removed from the top view and from the melon behind it, so both show
          // the hole when the view goes away.
          SetActive(Part(fushi, "taokong"), false);
          SetActive(Part(guapi, "taokong"), false);
          Complete(0.5, [this] {
            HideMask();
            HideView(fushi);
          });
        });
      });
}

// Fades between two separate objects, qie and guapi, where XiGua2 fades two children of one.
void YangJiaoMiGua1::TurnedOver() {
  FadeGroup(qie, 0);
  FadeGroup(guapi, 1);
  After(kMoveTime, [this] { OpenTopView(ArrowBtn_Round); });
}

// ---- Registration ----

namespace {

// The two lid steps share one list of members. In C++ a pointer to an inherited member has the
// type of the base class, so each goes through Own<T> to fit the class being registered.
template <class T>
auto RegisterLid(const char* name) {
  return engine::Register<T, engine::Behaviour>(name)
      .Field("dingbu", Own<T>(&LidStep::dingbu))
      .Field("dao", Own<T>(&PreparationStep::dao))
      .Field("mask", Own<T>(&PreparationStep::mask))
      .Field("fushi", Own<T>(&PreparationStep::fushi))
      .Field("ceshi", Own<T>(&LidStep::ceshi))
      .Field("ArrowBtn_Round", Own<T>(&LidStep::ArrowBtn_Round))
      .Field("jdt", Own<T>(&PreparationStep::jdt))
      .Field("shou", Own<T>(&PreparationStep::shou))
      .Field("huashua0", Own<T>(&LidStep::huashua0))
      .Field("huashua1", Own<T>(&LidStep::huashua1))
      .Method("JinDu", Own<T>(&LidStep::JinDu));
}

// The same arrangement for the two halves steps. isTwo is listed too, so the pass a step is in
// belongs to its registered state.
template <class T>
auto RegisterHalves(const char* name) {
  return engine::Register<T, engine::Behaviour>(name)
      .Field("zhongjianqie", Own<T>(&HalvesStep::zhongjianqie))
      .Field("dao", Own<T>(&PreparationStep::dao))
      .Field("mask", Own<T>(&PreparationStep::mask))
      .Field("fushi", Own<T>(&PreparationStep::fushi))
      .Field("ArrowBtn_Round", Own<T>(&HalvesStep::ArrowBtn_Round))
      .Field("jdt", Own<T>(&PreparationStep::jdt))
      .Field("shou", Own<T>(&PreparationStep::shou))
      .Field("huashua0", Own<T>(&HalvesStep::huashua0))
      .Field("isTwo", Own<T>(&HalvesStep::isTwo))
      .Method("JinDu", Own<T>(&HalvesStep::JinDu));
}

}  // namespace

// The brush canvas tells the steps of every stroke, so that their progress follows it.
static const bool kFollowStrokes = [] {
  // One hook serves all scraping steps. Each stroke goes to every listed step that has an
  // instance, whether or not it is being scraped at the moment, and scraping_ in ScrapeProgress
  // sorts out the rest. XiGua2 and YangJiaoMiGua1 are not listed because they have no canvas. A
  // new scraping step must be added here, or its progress will not move.
  ImageChange3::strokeDrawn = [] {
    if (Hamigua1::instance) Hamigua1::instance->JinDu();
    if (Hamigua2::instance) Hamigua2::instance->JinDu();
    if (XiGua1::instance) XiGua1::instance->JinDu();
    if (TianGua1::instance) TianGua1::instance->JinDu();
    if (TianGua2::instance) TianGua2::instance->JinDu();
    if (YangJiaoMiGua2::instance) YangJiaoMiGua2::instance->JinDu();
  };
  return true;
}();

static const auto kRegHamigua1 = RegisterLid<Hamigua1>("Hamigua1");
static const auto kRegXiGua1 = RegisterLid<XiGua1>("XiGua1");
static const auto kRegHamigua2 = RegisterHalves<Hamigua2>("Hamigua2");
static const auto kRegTianGua2 = RegisterHalves<TianGua2>("TianGua2");
// Written out in full because its set of members differs from both shared lists: it adds gua, wa
// and drop and has a single canvas.
static const auto kRegTianGua1 =
    engine::Register<TianGua1, engine::Behaviour>("TianGua1")
        .Field("gua", Own<TianGua1>(&TianGua1Base::gua))
        .Field("wa", Own<TianGua1>(&TianGua1Base::wa))
        .Field("dao", Own<TianGua1>(&PreparationStep::dao))
        .Field("mask", Own<TianGua1>(&PreparationStep::mask))
        .Field("fushi", Own<TianGua1>(&PreparationStep::fushi))
        .Field("ceshi", Own<TianGua1>(&TianGua1Base::ceshi))
        .Field("ArrowBtn_Round", Own<TianGua1>(&TianGua1Base::ArrowBtn_Round))
        .Field("drop", Own<TianGua1>(&TianGua1Base::drop))
        .Field("jdt", Own<TianGua1>(&PreparationStep::jdt))
        .Field("shou", Own<TianGua1>(&PreparationStep::shou))
        .Field("huashua0", Own<TianGua1>(&TianGua1Base::huashua0))
        .Method("JinDu", &TianGua1::JinDu);
static const auto kRegYangJiaoMiGua2 =
    engine::Register<YangJiaoMiGua2, engine::Behaviour>("YangJiaoMiGua2")
        .Field("shang", Own<YangJiaoMiGua2>(&YangJiaoMiGua2Base::shang))
        .Field("xia", Own<YangJiaoMiGua2>(&YangJiaoMiGua2Base::xia))
        .Field("dao", Own<YangJiaoMiGua2>(&PreparationStep::dao))
        .Field("shaozi", Own<YangJiaoMiGua2>(&YangJiaoMiGua2Base::shaozi))
        .Field("jdt", Own<YangJiaoMiGua2>(&PreparationStep::jdt))
        .Field("shou", Own<YangJiaoMiGua2>(&PreparationStep::shou))
        .Field("huashua0", Own<YangJiaoMiGua2>(&YangJiaoMiGua2Base::huashua0))
        .Field("huashua1", Own<YangJiaoMiGua2>(&YangJiaoMiGua2Base::huashua1))
        .Method("JinDu", &YangJiaoMiGua2::JinDu);
// No JinDu is registered, since this step has no scraping. Members declared in the class itself
// are passed directly, and only the inherited ones need Own.
static const auto kRegXiGua2 = engine::Register<XiGua2, engine::Behaviour>("XiGua2")
                                   .Field("yuanzhu", &XiGua2::yuanzhu)
                                   .Field("dao", Own<XiGua2>(&PreparationStep::dao))
                                   .Field("mask", Own<XiGua2>(&PreparationStep::mask))
                                   .Field("fushi", Own<XiGua2>(&PreparationStep::fushi))
                                   .Field("Arrow0", &XiGua2::Arrow0)
                                   .Field("Arrow1", &XiGua2::Arrow1)
                                   .Field("ArrowOrbitRoundBtn", &XiGua2::ArrowOrbitRoundBtn)
                                   .Field("ArrowBtn_Round", &XiGua2::ArrowBtn_Round);
static const auto kRegYangJiaoMiGua1 =
    engine::Register<YangJiaoMiGua1, engine::Behaviour>("YangJiaoMiGua1")
        .Field("qie", &YangJiaoMiGua1::qie)
        .Field("guapi", &YangJiaoMiGua1::guapi)
        .Field("dao", Own<YangJiaoMiGua1>(&PreparationStep::dao))
        .Field("mask", Own<YangJiaoMiGua1>(&PreparationStep::mask))
        .Field("fushi", Own<YangJiaoMiGua1>(&PreparationStep::fushi))
        .Field("Arrow0", &YangJiaoMiGua1::Arrow0)
        .Field("ArrowBtn_Round", &YangJiaoMiGua1::ArrowBtn_Round)
        .Field("ArrowOrbitRoundBtn", &YangJiaoMiGua1::ArrowOrbitRoundBtn);

}  // namespace game
