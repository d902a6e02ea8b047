/*
 * Drives the loading panels and connects them to scene changes. For a native ad, the scene
 * loader's hooks start the count through Play, Update advances it, and AnimEnd closes the ad and
 * fires finEvent, either directly or from the continue button. isPlaying tells whether a count is
 * running, and whoever ends a running count clears it before AnimEnd. LoadingAnim instead leaves
 * its progress to a bar and fires finEvent from Finish. The hooks and the type registrations are
 * set up during static initialisation.
 */
#include "ads/loading_panels.h"

#include <algorithm>
#include <cmath>

#include "ads/ad_manager.h"
#include "core/object_tools.h"
#include "core/scene_loader.h"
#include "platform/log.h"
#include "platform/rect_transform.h"
#include "platform/ui_tweens.h"
#include "presentation/progress_bar.h"
#include "presentation/view_item_display.h"

namespace game {

namespace {
// An image that is not assigned is skipped, so a panel may lack some of its parts.
void SetLook(engine::Image* image, const std::shared_ptr<engine::Sprite>& sprite) {
  if (image) image->set_sprite(sprite);
}
void SetColor(engine::Text* text, engine::Color c) {
  if (text) text->set_color(c);
}
}  // namespace

void NativeADLoadAnim::SetButtonShown(bool on) {
  if (jiXuBtn) jiXuBtn->gameObject().SetActive(on);
}

// The button is wired before the manager is looked up, so it works even when the early return
// skips the styling. A company type other than the two handled here keeps the colours and sprites
// the panel already has.
void NativeADLoadAnim::Start() {
  SetButtonShown(false);
  if (jiXuBtn) {
    engine::Ref<NativeADLoadAnim> self(this);
    jiXuBtn->onClick.AddListener([self] {
      if (self) self->AnimEnd();
    });
  }
  engine::Ref<MyADManager> ad = MyADManager::Instance;
  if (!ad) return;
  if (ad->companyType == CompanyType::Pellidor) {
    SetColor(text.get(), text_Color_Pellidor);
    SetColor(loadingTxt.get(), text_Color_Pellidor);
    SetLook(di.get(), di_Sprite_Pellidor);
    SetLook(fill.get(), fill_Sprite_Pellidor);
    SetLook(loading.get(), loading_Sprite_Pellidor);
  } else if (ad->companyType == CompanyType::Ombrelline) {
    SetColor(text.get(), text_Color_Ombrelline);
    SetColor(loadingTxt.get(), text_Color_Ombrelline);
    SetLook(di.get(), di_Sprite_Ombrelline);
    SetLook(fill.get(), fill_Sprite_Ombrelline);
    SetLook(loading.get(), loading_Sprite_Ombrelline);
  }
}

// Restarts the count from zero, also when one is already running. The native ad shown here stays
// until AnimEnd closes it, so each Play needs an AnimEnd to follow.
void NativeADLoadAnim::Play(std::function<void()> finAction) {
  startTime = static_cast<float>(engine::Time::time());
  if (displayPack) displayPack->SetActive(true);
  SetButtonShown(false);
  if (text) text->set_text("0");
  if (fill) fill->set_fillAmount(0);
  isPlaying = true;
  MyADManager::StaticShowNative();
  // The finish action is the only listener: the calls wired in data go too.
  finEvent.RemoveAllListeners();
  finEvent.RemovePersistentCalls();
  // An empty action leaves finEvent without listeners, so the count then ends silently.
  if (finAction) finEvent.AddListener(std::move(finAction));
}

void NativeADLoadAnim::Update() {
  if (!isPlaying) return;
  // A count without a length is over at once (and divides by nothing).
  float t = animTime > 0 ? (static_cast<float>(engine::Time::time()) - startTime) / animTime : 1;
  // Halves round to the even neighbour: 12.5 % reads 12, 37.5 % reads 38.
  float percent = std::clamp(std::nearbyint(100 * t), 0.0f, 100.0f);
  // With animTime 4, a frame 3 s after the start has t = 0.75 and writes "75%". A late frame at
  // 4.1 s has t = 1.025, which the clamp above holds at "100%".
  if (text) text->set_text(std::to_string(static_cast<int>(percent)) + "%");
  if (fill) fill->set_fillAmount(t);
  if (t < 1) return;
  // Cleared before AnimEnd, because a finEvent listener may call Play again; clearing it
  // afterwards would stop that new count on its first frame.
  isPlaying = false;
  engine::Ref<MyADManager> ad = MyADManager::Instance;
  // In this case the native ad stays open and finEvent waits for the player's tap, since both are
  // handled in AnimEnd. Other ad types, a set IsAutoPassLoading or a missing manager end the panel
  // at once.
  if (ad && ad->aDType == ADType::Honor && !ad->IsAutoPassLoading) {
    // The player ends the panel with the continue button.
    if (displayPack) displayPack->SetActive(false);
    SetButtonShown(true);
  } else {
    AnimEnd();
  }
}

// The button goes first, so it cannot be tapped again while the panel ends, and the ad is closed
// before the listeners run. isPlaying is not touched: a caller that cuts a running count short
// must clear it first, or Update would reach the end later and fire finEvent a second time.
void NativeADLoadAnim::AnimEnd() {
  SetButtonShown(false);
  engine::log::Info("Stage CloseNative 1");
  MyADManager::StaticCloseNative();
  finEvent.Invoke();
}

// ---- Continue-button hint --------------------------------------------------------------------

void NativeContinueBtn::OnEnable() {
  StartRoutine(Loop());
}

void NativeContinueBtn::OnDisable() {
  KillTweens();
}

void NativeContinueBtn::Start() {
  // The first pass has begun already: it stays unseen, so the hint first shows a pass later.
  if (image) MethodExtensionForStage::GetOrAddComponent<engine::CanvasGroup>(*image)->set_alpha(0);
}

// The slide and the fade have different targets, the transform and the canvas group, so each is
// stopped separately. The group is only looked up, not added, since a picture without one has no
// fade to stop.
void NativeContinueBtn::KillTweens() {
  if (!image) return;
  engine::tweens::Kill(image->transform(), false);
  if (auto group = image->GetComponent<engine::CanvasGroup>()) engine::tweens::Kill(*group, false);
}

// One pass with the constants of the class: the slide takes 0.6 s, the fade starts after 0.6 -
// 0.15 = 0.45 s and ends together with the slide, and the next pass begins at 0.72 s. The picture
// is thus unseen for about 0.12 s between passes. The loop ends when the picture is gone.
engine::Routine NativeContinueBtn::Loop() {
  while (image) {
    KillTweens();
    // The slide's target is computed from the current position, so the picture must be put back
    // first; without this each pass would start 70 units further right. It also makes it
    // unimportant where a stopped tween left the picture.
    image->transform().set_localPosition({0, 0, 0});
    auto group = MethodExtensionForStage::GetOrAddComponent<engine::CanvasGroup>(*image);
    group->set_alpha(1);
    if (auto rect = image->GetComponent<engine::RectTransform>()) {
      engine::tweens::AnchorPosTo(*rect, rect->anchoredPosition() + engine::Vec2{kSlide, 0},
                                  kMoveTime)
          .SetEase(engine::Ease::Linear);
    }
    engine::tweens::FadeTo(*group, 0, kFadeTime).SetDelay(kMoveTime - kFadeTime);
    co_await engine::WaitSeconds{kPassTime};
  }
}

// ---- Generic loading animation ----------------------------------------------------------------

void LoadingAnim::Play() {
  if (progressBar) progressBar->UpdateValue(1, animTime);
  isPlaying = true;
  startTime_ = static_cast<float>(engine::Time::time());
}

// Bar and text are hidden by their alpha while their objects stay active. The text keeps its red,
// green and blue. finEvent is not fired here.
void LoadingAnim::Stop() {
  if (progressBar)
    MethodExtensionForStage::GetOrAddComponent<engine::CanvasGroup>(progressBar->gameObject())
        ->set_alpha(0);
  if (valueTxt) {
    engine::Color c = valueTxt->color();
    c.a = 0;
    valueTxt->set_color(c);
  }
  isPlaying = false;
}

void LoadingAnim::HideOver(double seconds) {
  // Taps pass through from the first moment, not only after the fade. An earlier fade is stopped
  // before the alpha changes; otherwise HideImmediately during a running Hide would set 0 and the
  // old tween would write its own values over it.
  auto group = MethodExtensionForStage::GetOrAddComponent<engine::CanvasGroup>(gameObject());
  group->set_blocksRaycasts(false);
  engine::tweens::Kill(*group, false);
  if (seconds > 0)
    engine::tweens::FadeTo(*group, 0, seconds);
  else
    group->set_alpha(0);
}

void LoadingAnim::Hide() {
  HideOver(0.5);
}

void LoadingAnim::HideImmediately() {
  HideOver(0);
}

// The listeners run while the half-second fade is still under way, so they must not count on the
// panel being invisible yet.
void LoadingAnim::Finish() {
  Hide();
  finEvent.Invoke();
}

void LoadingAnim::HideObject() {
  if (Instance) Instance->gameObject().SetActive(false);
}

// ---- Video-not-ready view ---------------------------------------------------------------------

engine::Ref<ViewItemDisplay> MissRewardView::Display() {
  return MethodExtensionForStage::GetOrAddComponent<ViewItemDisplay>(gameObject());
}

void MissRewardView::Start() {
  // The first button found under the view serves as its close button; a view without one can still
  // be closed through Hide.
  if (auto close = gameObject().GetComponentInChildren<engine::Button>(true)) {
    engine::Ref<MissRewardView> self(this);
    close->onClick.AddListener([self] {
      if (self) self->Hide();
    });
  }
}

void MissRewardView::Show() {
  Display()->ShowImmediately();
}

void MissRewardView::Hide() {
  Display()->HideImmediately();
}

void MissRewardView::ShowIfAny() {
  if (auto view = engine::FindObjectOfType<MissRewardView>(true)) view->Show();
}

void MissRewardView::HideIfAny() {
  if (auto view = engine::FindObjectOfType<MissRewardView>(true)) view->Hide();
}

// ---- Auto interstitial ------------------------------------------------------------------------

void MyInterADShow::Awake() {
  engine::Ref<MyADManager> ad = MyADManager::Instance;
  if (!ad) return;
  // The first flag wins: with both set, only the Admob interstitial is requested. Without a
  // manager the request is dropped and not repeated.
  if (IsAutoShowGGInter)
    ad->ShowAdmobInterstitial();
  else if (IsAutoShowCBInter)
    ad->ShowChartBoostInterstitial();
}

namespace {
// The scene loader asks the ad manager which panel a change shows and tells it of each load;
// the native-ad panel's count is this family's.
const bool kSceneChangeAds = [] {
  // Assigned from a static initialiser, so the hooks are in place before main runs. The bool
  // exists only to trigger this.
  MySceneLoader::ads = SceneChangeAds{
      .choosePanel =
          [](std::string_view sceneName, std::function<void()>& prompt) {
            // The choice is made once and copied into the prompt, so the panel and the prompt sent
            // later come from the same decision. The prompt is set for each kind of panel; the
            // return value tells the loader only whether it is the native one.
            const MyADManager::LoadPanel choice = MyADManager::LoadPanelFor(sceneName);
            prompt = [choice] { choice.SendPrompt(); };
            return choice.panel == MyADManager::LoadPanel::Panel::Native;
          },
      .playNativeCount =
          [](engine::GameObject& panel, std::function<void()> done) {
            // False means that the panel has no count component: done was not taken over and will
            // not be called, so the loader cannot wait for it.
            engine::Ref<NativeADLoadAnim> anim = panel.GetComponent<NativeADLoadAnim>();
            if (anim) anim->Play(std::move(done));
            return static_cast<bool>(anim);
          },
      .endNativeCount =
          [](engine::GameObject& panel) {
            engine::Ref<NativeADLoadAnim> anim = panel.GetComponent<NativeADLoadAnim>();
            // Only a running count is cut short. Once the count is full and the continue button is
            // up, isPlaying is already false, and the panel is left for the player to end.
            if (anim && anim->isPlaying) {
              anim->isPlaying = false;
              anim->AnimEnd();
            }
          },
      .loadStarted = &MyADManager::OnSceneLoadStart,
      .loadEnded = &MyADManager::OnSceneLoadEnd,
  };
  return true;
}();

using N = NativeADLoadAnim;
// Finish is registered next to AnimEnd but only fires finEvent; it leaves the native ad open and
// the button as it is. Play takes a C++ function and is not registered.
const auto kRegNativeADLoadAnim =
    engine::Register<N, engine::Behaviour>("NativeADLoadAnim")
        .Field("text", &N::text)
        .Field("di", &N::di)
        .Field("fill", &N::fill)
        .Field("loading", &N::loading)
        .Field("loadingTxt", &N::loadingTxt)
        .Field("displayPack", &N::displayPack)
        .Field("jiXuBtn", &N::jiXuBtn)
        .Field("di_Sprite_Pellidor", &N::di_Sprite_Pellidor)
        .Field("fill_Sprite_Pellidor", &N::fill_Sprite_Pellidor)
        .Field("loading_Sprite_Pellidor", &N::loading_Sprite_Pellidor)
        .Field("text_Color_Pellidor", &N::text_Color_Pellidor)
        .Field("di_Sprite_Ombrelline", &N::di_Sprite_Ombrelline)
        .Field("fill_Sprite_Ombrelline", &N::fill_Sprite_Ombrelline)
        .Field("loading_Sprite_Ombrelline", &N::loading_Sprite_Ombrelline)
        .Field("text_Color_Ombrelline", &N::text_Color_Ombrelline)
        .Field("startTime", &N::startTime)
        .Field("animTime", &N::animTime)
        .Field("isPlaying", &N::isPlaying)
        .Field("finEvent", &N::finEvent)
        .Method("AnimEnd", &N::AnimEnd)
        .Method("Finish", &N::Finish);

const auto kRegNativeContinueBtn =
    engine::Register<NativeContinueBtn, engine::Behaviour>("NativeContinueBtn")
        .Field("image", &NativeContinueBtn::image);

using L = LoadingAnim;
const auto kRegLoadingAnim = engine::Register<L, engine::Behaviour>("LoadingAnim")
                                 .Field("progressBar", &L::progressBar)
                                 .Field("valueTxt", &L::valueTxt)
                                 .Field("animTime", &L::animTime)
                                 .Field("isPlaying", &L::isPlaying)
                                 .Field("isStandbyShowAD", &L::isStandbyShowAD)
                                 .Field("finEvent", &L::finEvent)
                                 .Method("Play", &L::Play)
                                 .Method("StandbyShowAD", &L::StandbyShowAD)
                                 .Method("Stop", &L::Stop)
                                 .Method("Hide", &L::Hide)
                                 .Method("HideImmediately", &L::HideImmediately)
                                 .Method("Finish", &L::Finish);

const auto kRegMissRewardView =
    engine::Register<MissRewardView, engine::Behaviour>("MissRewardView")
        .Method("Show", &MissRewardView::Show)
        .Method("Hide", &MissRewardView::Hide)
        .Method("HideImmediately", &MissRewardView::HideImmediately);

const auto kRegMyInterADShow = engine::Register<MyInterADShow, engine::Behaviour>("MyInterADShow")
                                   .Field("IsAutoShowGGInter", &MyInterADShow::IsAutoShowGGInter)
                                   .Field("IsAutoShowCBInter", &MyInterADShow::IsAutoShowCBInter);
}  // namespace

}  // namespace game
