/*
 * Decides when banners, interstitials, rewarded videos, native ads and the review prompt may
 * appear, and sends the permitted requests to the native plug-in. Awake claims the shared
 * Instance. Start then runs Init at once, or, for channels in guoNeiList, leaves that to the chain
 * begun by HonorInitEnd. The scene-load hooks apply rules chosen by aDType, and the request
 * methods add their own gates before calling the plug-in. Answers come back through callbacks
 * registered by name, which set the stand-by flags that later requests read. A rewarded video's
 * actions are held from the request until the first callback that ends it.
 */
#include "ads/ad_manager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <utility>

#include "ads/banner_layout.h"
#include "ads/exit_panels.h"
#include "ads/house_inter_ad.h"
#include "ads/loading_panels.h"
#include "ads/my_ad_event.h"
#include "ads/native_ad_bridge.h"
#include "ads/reward_locks.h"
#include "ads/start_canvas_hosts.h"
#include "core/delay_call.h"
#include "core/language.h"
#include "data/screen_shot.h"
#include "platform/canvas.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/rect_transform.h"
#include "platform/screen_camera.h"
#include "platform/sound.h"
#include "platform/text.h"
#include "presentation/view_users.h"

// The build's channel and label come from the build settings; a build without them is Google.
#ifndef GAME_AD_CHANNEL
#define GAME_AD_CHANNEL Google
#endif
#ifndef GAME_AD_COMPANY
// Must be a bare enumerator name, because BuildCompanyType places it directly after CompanyType::.
// A name the enum lacks stops the build there.
#define GAME_AD_COMPANY Pellidor
#endif

namespace game {

namespace {

using Plugin = NativeADBridge;

using engine::text::In;
// Applied to scene names before list lookups and to flag texts, so FlagOf reads "TRUE" and "true"
// alike.
std::string Lower(std::string_view s) {
  return engine::text::AsciiLower(s);
}

std::string ActiveSceneName() {
  return engine::Engine::Current().activeScene().name();
}

// The scene lists of the build's start-canvas host: the overseas host in HonorHaiWai builds,
// the domestic host in Honor, Oppo and Vivo builds; empty without one.
struct HostSceneLists {
  // Reaches further than its name: several branches of ApplyLoadEndRule also hold back
  // interstitials in these scenes.
  std::vector<std::string> NoBanner;
  // Scenes that get one of the game's own panels after loading. The list is consulted only while
  // HaiWaiInterADShowType is 0.
  std::vector<std::string> ShowVandrelAD;
  // Read by the Oppo rule alone, to choose ShowJuHeInterstitial over ShowAdmobInterstitial. It
  // stays empty for HonorHaiWai.
  std::vector<std::string> ShowJuHe;
};
// Copies the lists, so the result does not depend on the host staying alive. A missing host and a
// channel without one look the same to the caller: the lookups miss, and the scene counts as
// allowing banners.
HostSceneLists StartHostLists(MyADManager::ADType channel) {
  using A = MyADManager::ADType;
  if (channel == A::HonorHaiWai) {
    if (auto host = Canvas_Start_Honor_overseas::Instance())
      return {host->sceneNameList_NoBanner, host->sceneNameList_ShowVandrelAD, {}};
  } else if (channel == A::Honor || channel == A::Oppo || channel == A::Vivo) {
    if (auto host = Canvas_Start_Honor::Instance())
      return {host->sceneNameList_NoBanner, host->sceneNameList_ShowVandrelAD,
              host->sceneNameList_ShowJuHe};
  }
  return {};
}

// Each answers whether its panel was there to show, so only a shown alternative is counted.
bool ShowHouseInterstitial() {
  auto advert = VandrelInterAD::Instance();
  if (!advert) return false;
  advert->Show();
  return true;
}
bool ShowGameOverPanel() {
  if (!GameOverWithRecommendedGame::Instance) return false;
  GameOverWithRecommendedGame::Instance->Show();
  return true;
}

}  // namespace

// The macro is pasted in as an enumerator, so a build that sets nothing returns ADType::Google.
MyADManager::ADType MyADManager::BuildADType() {
  return ADType::GAME_AD_CHANNEL;
}

CompanyType MyADManager::BuildCompanyType() {
  return CompanyType::GAME_AD_COMPANY;
}

void MyADManager::ResetRun() {
  Instance = nullptr;
  // The lowest float makes "bannerCloseTime + 60 > Now()" false, so no banner counts as recently
  // closed. A zero here would hold Honor banners back for the first minute of the clock.
  bannerCloseTime = std::numeric_limits<float>::lowest();
  mFinishAction = nullptr;
  mCloseAction = nullptr;
  // A video callback that arrives after the reset finds nothing pending and grants nothing.
  rewardPending_ = false;
}

// The time-over wait, the banner pause, the review's end and the age of a loaded video are all
// compared on this clock, so their stamps must come from it too.
float MyADManager::Now() {
  return static_cast<float>(engine::Time::time());
}

// ---- Queries ----------------------------------------------------------------------------------

bool MyADManager::IsGuoNei() const {
  // Membership comes from the registered guoNeiList field, not from the enum. Editing that list
  // therefore changes which start-up path Start and Init take.
  return std::find(guoNeiList.begin(), guoNeiList.end(), aDType) != guoNeiList.end();
}

// Tells whether the channel uses native ads, not whether one is on screen; isNativeADShowing holds
// that. A true answer also proves that Instance is set, which StaticCloseNative relies on.
bool MyADManager::IsNativeADDisplayed() {
  if (!Instance) return false;
  const auto& list = Instance->showNativeADList;
  return std::find(list.begin(), list.end(), Instance->aDType) != list.end();
}

// Answers for the channel only and does not look at IsRewardStandBY.
bool MyADManager::IsHideReward() {
  if (!Instance) return false;
  const auto& list = Instance->hideRewardADList;
  return std::find(list.begin(), list.end(), Instance->aDType) != list.end();
}

// Only chooses the loading panel and the prompt that goes with it; nothing reaches the plug-in
// until the caller runs SendPrompt. The checks go from general to specific: ads off, then an
// overseas ad that is not ready, then the scene lists.
MyADManager::LoadPanel MyADManager::LoadPanelFor(std::string_view sceneName) {
  using P = LoadPanel;
  engine::Ref<MyADManager> ad = Instance;
  if (!ad || !IsNativeADDisplayed() || ad->IsHideAllAD) return {};
  // The overseas build shows a native ad only once the plug-in has said one is ready.
  if (ad->aDType == ADType::HonorHaiWai && !ad->isNativeADReady)
    return {P::Panel::Generic, P::Prompt::NativeReady};
  // The native list is tried first, so a scene named in both lists gets the native panel and no
  // review prompt.
  const std::string lower = Lower(sceneName);
  if (In(ad->theNamesShowNativeAD, lower)) return {P::Panel::Native, P::Prompt::None};
  if (In(ad->theNamesShowReview, lower)) return {P::Panel::Generic, P::Prompt::Review};
  return {};
}

void MyADManager::LoadPanel::SendPrompt() const {
  switch (prompt) {
    case Prompt::NativeReady:
      // onNativeSuccess later sets isNativeADReady, and from then on LoadPanelFor gets past its
      // overseas check to the scene lists.
      if (Instance) Instance->IsNativeReady();
      break;
    case Prompt::Review:
      // StaticShowReview acts for Google alone, so on other channels this prompt sends nothing.
      StaticShowReview();
      break;
    case Prompt::None:
      break;
  }
}

// Without a manager the answer is true, so the language is stored unless the overseas channel is
// known to be running.
bool MyADManager::LanguagePanelStoresLanguage() {
  return !Instance || Instance->aDType != ADType::HonorHaiWai;
}

// ---- Registration and start-up ----------------------------------------------------------------

// The language panel leaves the language to the device's country in the overseas Honor build;
// the photo view hides the banner while it shows.
static const bool kLanguagePanel = [] {
  // Both hooks are installed while the program's statics are initialised; the constant exists only
  // to give the lambda a place to run.
  MyLanguageSelectPack::storesLanguage = &MyADManager::LanguagePanelStoresLanguage;
  ScreenShotManager::showBanner = [](bool shown) {
    // The two directions are not symmetric. Showing goes through the scene and channel rules and
    // may end with no banner, while hiding is unconditional. Instance is read at call time, so the
    // hook follows whichever manager is current.
    if (shown)
      MyADManager::StaticShowBanner();
    else if (MyADManager::Instance)
      MyADManager::Instance->HideBanner();
  };
  return true;
}();

void MyADManager::Awake() {
  // A second copy removes itself and leaves the first registered. Start and Update compare
  // Instance with this for the same reason, since the copy may still be called before it is gone.
  if (Instance && Instance.get() != this) {
    engine::Destroy(gameObject());
    return;
  }
  Instance = this;
  Plugin::GuardCallbacks();
  if (aDType == ADType::Google || aDType == ADType::HonorHaiWai) {
    // Written only when the key is absent, so a language the player has already chosen survives
    // later starts.
    if (!engine::prefs::HasKey(MyAppLanguage::kPrefKey))
      engine::prefs::SetInt(MyAppLanguage::kPrefKey, 0);
    if (aDType == ADType::Google) {
      // A host switched on for the build is made after this manager, which registers first;
      // it then gets the country on the first frame instead.
      googleCountryPending_ = !Canvas_Start_Honor_overseas::Instance();
      // Google builds never ask the plug-in for the country. SetCountry drops the text when no
      // overseas host exists, which is why the pending flag above is needed.
      SetCountry("US");
    } else {
      // The answer comes back later through the registered SetCountry callback.
      engine::log::Info("ADS Stage触发 GetCountry");
      Plugin::Call(Plugin::GetCountry);
    }
  }
  Plugin::Call(Plugin::IsBannerReady);
}

void MyADManager::Start() {
  // A copy that found another manager registered waits for its destruction and does nothing.
  if (Instance.get() != this) return;
  engine::log::Info("MyADManager Start ");
  // The second attempt for a host that did not exist during Awake. The flag is cleared whether or
  // not one is found now, so there is no third attempt.
  if (googleCountryPending_ && Canvas_Start_Honor_overseas::Instance()) SetCountry("US");
  googleCountryPending_ = false;
  // Channels in guoNeiList stop here; their Init runs from InitThenOpenAD once HonorInitEnd has
  // been called.
  if (!IsGuoNei()) Init();
}

void MyADManager::Init() {
  engine::log::Info("Init MyADManager");
  auto getPara = [] {
    engine::log::Info("ADS Stage触发 GetHuaWeiPara");
    Plugin::Call(Plugin::GetPara);
  };
  // Tested before the channel comparisons, so a listed channel takes this branch even if a later
  // one names it too. A channel that matches none of the three branches gets no set-up calls.
  if (IsGuoNei()) {
    engine::log::Info("Init GuoNei");
    LoadingAnim::HideObject();
    getPara();
    RequestAppList();
    // Update reloads an aged rewarded video only while this is true.
    isPlaying = true;
  } else if (aDType == ADType::Google) {
    engine::log::Info("Init Google");
    Plugin::Call(Plugin::showOpen);
    // Calls ShowBanner directly and so bypasses the scene and channel rules of StaticShowBanner.
    // Strings given to Invoke repeat names registered at the end of the code, so a rename has to
    // change both.
    Invoke("ShowBanner", 0.1);
    getPara();
    RequestAppList();
    Invoke("EndFirstStart", 1.0);
  } else if (aDType == ADType::HonorHaiWai) {
    engine::log::Info("Init HonorHaiWai");
    Plugin::Call(Plugin::showOpen);
    getPara();
    RequestAppList();
    Invoke("EndFirstStart", 1.0);
  }
}

void MyADManager::RequestAppList() {
  // Google builds see no installed apps of the maker.
  if (aDType == ADType::Google)
    SetAppList("");
  else
    Plugin::Call(Plugin::GetAppList);
}

void MyADManager::HonorInitEnd() {
  // Makes a repeated call harmless: the flag drops on the first one, so the login, the authority
  // prompt and the delayed Init are not started twice.
  if (!isFirstStart) return;
  isFirstStart = false;
  switch (aDType) {
    case ADType::Oppo:
      ShowAuthority();
      ADInitStart();
      break;
    case ADType::Vivo:
      // The game all but stops while the store login runs.
      engine::Time::SetTimeScale(0.000001);
      // ADInitStart is not called here; the chain resumes in VivoLoginEnd, which also restores the
      // time scale.
      Plugin::Call(Plugin::initLogin);
      break;
    default:
      ADInitStart();
      break;
  }
}

// The text is ignored, so start-up goes on whatever result the login reported.
void MyADManager::VivoLoginEnd(const std::string&) {
  ShowAuthority();
  engine::Time::SetTimeScale(1);
  ADInitStart();
}

// Start-up is spread over two delays: Init runs 0.1 s after this call and ShowOpenAD another 0.1 s
// later, so the open-screen ad is requested about 0.2 s from here, after Init has made its plug-in
// calls.
void MyADManager::ADInitStart() {
  Plugin::Call(Plugin::UMengStart);
  Invoke("InitThenOpenAD", 0.1);
}

void MyADManager::InitThenOpenAD() {
  Init();
  Invoke("ShowOpenAD", 0.1);
}

void MyADManager::ShowOpenAD() {
  engine::log::Info("Stage ShowOpenAD");
  // The outcome arrives in onOpenSuccess, onOpenFail or onOpenEnd.
  Plugin::Call(Plugin::showOpen);
}

void MyADManager::ShowAuthority() {
  // The key is saved in the preferences, so the prompt is requested once per install. ClearSave
  // deletes it with the rest, and the prompt then appears again.
  if (engine::prefs::HasKey(kAuthorityKey)) return;
  Plugin::Call(Plugin::showAuthority);
  engine::prefs::SetInt(kAuthorityKey, 1);
}

// ---- Scene-load hooks -------------------------------------------------------------------------

void MyADManager::OnSceneLoadStart() {
  if (!Instance) return;
  // Done before the channel switch, so the old scene's banner goes on all channels. Whether one
  // returns is decided after the load.
  StaticHideBanner();
  switch (Instance->aDType) {
    case ADType::Google:
    case ADType::HonorHaiWai:
      engine::log::Info("OnSceneLoadStart:" + ActiveSceneName());
      break;
    case ADType::Tencent:
    case ADType::All:
      // These two channels try their interstitial as the load begins, while the remaining channels
      // leave theirs to ApplyLoadEndRule.
      StaticShowADWhenTimeOver();
      break;
    default:
      break;
  }
}

void MyADManager::OnSceneLoadEnd() {
  if (!Instance) return;
  std::string name = ActiveSceneName();
  Instance->AddFirebaseInfo("SceneLoadEnd:" + name);
  // Must come before the load-end rule. While isNativeADShowing is true, most interstitial
  // requests are refused and the Google banner rule says no, so a native ad left over from loading
  // would block both.
  StaticCloseNative();
  // Instance is checked again because closing the native ad calls out to the plug-in in between.
  if (Instance) Instance->ApplyLoadEndRule(Lower(name));
}

// Expects the scene name already in lower case. Each channel combines two questions, which
// interstitial to try and whether a banner follows. The requests made here still pass through the
// gates of the Show methods.
void MyADManager::ApplyLoadEndRule(const std::string& S) {
  const HostSceneLists host = StartHostLists(aDType);
  const bool noBanner = In(host.NoBanner, S);
  // Despite the field's name, this switch also steers Oppo, Honor and Vivo. Zero tries an
  // interstitial or panel after each load; other values use the timed rule with its count of five.
  const bool timeOverRule = HaiWaiInterADShowType != 0;
  switch (aDType) {
    case ADType::Google:
      // A scene that shows native ads gets no interstitial on top, but its banner is still
      // requested below.
      if (!In(theNamesShowNativeAD, S) && isInterADWhenSceneLoad) StaticShowADWhenTimeOver();
      StaticShowBanner();
      break;
    case ADType::Tencent:
    case ADType::All:
      StaticShowBanner();
      break;
    case ADType::HonorHaiWai:
      if (timeOverRule) {
        // The banner is the alternative to the interstitial: it is requested only when the timed
        // rule showed nothing. A NoBanner scene skips both, because the first operand ends the
        // test.
        if (!noBanner && !StaticShowADWhenTimeOver_haiWai()) {
          engine::log::Info("StaticShowBanner");
          StaticShowBanner();
        }
      } else if (In(host.ShowVandrelAD, S)) {
        // The panel's answer is discarded, so this path changes neither lastADTime nor the stored
        // count.
        MyDelayCall::Run(0.6, ShowHouseInterstitial);
      } else if (!noBanner) {
        StaticShowAdmobInterstitial();
      }
      break;
    case ADType::Oppo:
      if (timeOverRule) {
        if (In(host.ShowJuHe, S))
          StaticShowJuHeInterstitial();
        else if (!noBanner)
          StaticShowAdmobInterstitial();
        // In a NoBanner scene the && also keeps the timed interstitial from being tried.
        if (!noBanner && !StaticShowADWhenTimeOver_guoNei()) StaticShowBanner();
      } else if (In(host.ShowVandrelAD, S)) {
        MyDelayCall::Run(0.6, ShowGameOverPanel);
      } else if (!noBanner) {
        if (In(host.ShowJuHe, S))
          StaticShowJuHeInterstitial();
        else
          StaticShowAdmobInterstitial();
      }
      break;
    case ADType::Honor:
    case ADType::Vivo:
      if (timeOverRule) {
        if (!noBanner) {
          // Here the answer is ignored: the banner is requested whether or not an interstitial was
          // shown.
          StaticShowADWhenTimeOver_guoNei();
          StaticShowBanner();
        }
      } else if (In(host.ShowVandrelAD, S)) {
        MyDelayCall::Run(0.6, ShowGameOverPanel);
      } else if (!noBanner) {
        StaticShowAdmobInterstitial();
        StaticShowBanner();
      }
      break;
  }
}

// ---- Time-over interstitials ------------------------------------------------------------------

// A time-over interstitial that its gates refuse leaves no trace: neither the time, nor the
// install-long count, nor a true answer (on which the banner rule of some channels depends).
bool MyADManager::TimeOverDue() const {
  // The comparison is strict. With lastADTime 100 and targetADTime 60, a call at 160 is still
  // refused and one just after it passes.
  return Now() - lastADTime > targetADTime;
}

// Takes the count the caller read before showing and stores the next one. It lives in the
// preferences, so the cycle of five carries on in the next run, and the timed variants that count
// share it.
void MyADManager::CountTimeOver(int n) {
  engine::prefs::SetInt(kShowADTimeKey, n + 1);
}

void MyADManager::ShowADWhenTimeOver() {
  engine::log::Info("ShowADWhenTimeOver,4次admob,1次cb");
  if (!TimeOverDue()) return;
  float now = Now();
  int n = engine::prefs::GetInt(kShowADTimeKey, 0);
  bool shown = false;
  // Stored counts 0 to 3 give 1 to 4 here and choose ShowAdmobInterstitial. Count 4 gives 5, whose
  // remainder is 0, and chooses the other kind. Count 5 gives 6, remainder 1, and the cycle starts
  // again.
  if ((n + 1) % 5 != 0) {
    engine::log::Info("ShowADWhenTimeOver,admob");
    shown = ShowAdmobInterstitial();
  } else {
    engine::log::Info("ShowADWhenTimeOver,1次cb");
    shown = ShowChartBoostInterstitial();
  }
  // A refusal leaves the count alone, so the next due call tries the same kind again instead of
  // skipping its turn.
  if (!shown) return;
  lastADTime = now;
  CountTimeOver(n);
}

// The same four-to-one cycle, with the house panel as the fifth turn. True means something was
// shown or requested, and ApplyLoadEndRule then leaves the banner out.
bool MyADManager::ShowADWhenTimeOver_haiWai() {
  if (!TimeOverDue()) return false;
  float now = Now();
  int n = engine::prefs::GetInt(kShowADTimeKey, 0);
  bool shown = (n + 1) % 5 != 0 ? ShowAdmobInterstitial() : ShowHouseInterstitial();
  if (!shown) return false;
  lastADTime = now;
  CountTimeOver(n);
  return true;
}

// Shares its count with the other counting variants but takes the game-over recommendation panel
// on the fifth turn.
bool MyADManager::ShowADWhenTimeOver_guoNei() {
  engine::log::Info("ShowADWhenTimeOver_guoNei,4次普通插页,1次Vandrel推荐");
  if (!TimeOverDue()) return false;
  float now = Now();
  int n = engine::prefs::GetInt(kShowADTimeKey, 0);
  bool shown = false;
  if ((n + 1) % 5 != 0) {
    engine::log::Info("ShowADWhenTimeOver_guoNei 普通插页");
    shown = ShowAdmobInterstitial();
  } else {
    engine::log::Info("ShowADWhenTimeOver_guoNei Vandrel推荐");
    shown = ShowGameOverPanel();
  }
  if (!shown) return false;
  lastADTime = now;
  CountTimeOver(n);
  return true;
}

// Has no cycle: each due call asks for the ordinary interstitial, and the stored count stays as it
// was.
bool MyADManager::ShowADWhenTimeOver_Oppo() {
  if (!TimeOverDue()) return false;
  if (!ShowAdmobInterstitial()) return false;
  lastADTime = Now();
  return true;
}

// Picks the variant for the channel and drops its answer. Callers that must know whether something
// was shown use the channel-specific static forms below.
void MyADManager::StaticShowADWhenTimeOver() {
  if (!Instance) return;
  switch (Instance->aDType) {
    case ADType::Honor:
    case ADType::Vivo:
      Instance->ShowADWhenTimeOver_guoNei();
      break;
    case ADType::Oppo:
      Instance->ShowADWhenTimeOver_Oppo();
      break;
    case ADType::HonorHaiWai:
      Instance->ShowADWhenTimeOver_haiWai();
      break;
    default:
      Instance->ShowADWhenTimeOver();
      break;
  }
}

bool MyADManager::StaticShowADWhenTimeOver_haiWai() {
  return Instance ? Instance->ShowADWhenTimeOver_haiWai() : false;
}
bool MyADManager::StaticShowADWhenTimeOver_guoNei() {
  return Instance ? Instance->ShowADWhenTimeOver_guoNei() : false;
}
bool MyADManager::StaticShowADWhenTimeOver_Oppo() {
  return Instance ? Instance->ShowADWhenTimeOver_Oppo() : false;
}

// Restarts the wait without showing anything, so the next timed interstitial is due only after a
// further targetADTime seconds.
void MyADManager::ResetTimeOver() {
  lastADTime = Now();
}
void MyADManager::StaticResetTimeOver() {
  if (Instance) Instance->ResetTimeOver();
}

// ---- Interstitial requests --------------------------------------------------------------------

bool MyADManager::InterstitialIntervalPasses() {
  // One key serves all four interstitial requests, so they draw on the same limit whatever kind of
  // ad they ask for. With no LimitExec present the answer is no, and none of them can show.
  engine::Ref<LimitExec> limiter = LimitExec::Instance();
  return limiter && limiter->IsUsable("插页间隔", 10, this);
}

// Looks up the active scene at the moment of the request, not the scene of the last load.
bool MyADManager::GoogleSceneBlocksInterstitial() const {
  return aDType == ADType::Google && In(theNamesShowNativeAD, Lower(ActiveSceneName()));
}

bool MyADManager::ShowAdmobInterstitial() {
  // IsHideAllAD stands first so that the limiter is not even asked when ads are off.
  if (IsHideAllAD || !InterstitialIntervalPasses() || ReviewShowing() || isNativeADShowing ||
      GoogleSceneBlocksInterstitial())
    return false;
  // The loaded ad is spent by this request; ADInterIsReady sets the flag again. The true result
  // below means the request was sent, not that the player saw an ad.
  IsInterStandBY = false;
  engine::log::Info("ADS ShowAdmobInterstitial");
  Plugin::Call(Plugin::ShowAdmobInterstitial);
  return true;
}

bool MyADManager::ShowChartBoostInterstitial() {
  // Differs from ShowAdmobInterstitial in its gates by one test: Oppo builds never request this
  // kind.
  if (IsHideAllAD || !InterstitialIntervalPasses() || aDType == ADType::Oppo || ReviewShowing() ||
      isNativeADShowing || GoogleSceneBlocksInterstitial())
    return false;
  IsInterStandBY = false;
  engine::log::Info("ADS ShowChartBoostInterstitial ");
  Plugin::Call(Plugin::ShowChartBoostInterstitial);
  return true;
}

bool MyADManager::ShowJuHeInterstitial() {
  if (IsHideAllAD || !InterstitialIntervalPasses() || ReviewShowing() || isNativeADShowing ||
      GoogleSceneBlocksInterstitial())
    return false;
  // IsInterStandBY is left untouched here, unlike in the other interstitial requests.
  engine::log::Info("ADS ShowInterstitialJuHe");
  Plugin::Call(Plugin::ShowInterstitialJuHe);
  return true;
}

bool MyADManager::ShowAdmobInterstitial2() {
  // A less restricted variant: it ignores a running review, a native ad on screen and the Google
  // scene list, and keeps only the global switch and the shared limiter.
  if (IsHideAllAD || !InterstitialIntervalPasses()) return false;
  IsInterStandBY = false;
  engine::log::Info("ADS ShowAdmobInterstitial");
  Plugin::Call(Plugin::ShowAdmobInterstitial);
  return true;
}

void MyADManager::StaticShowAdmobInterstitial() {
  if (!Instance) return;
  engine::log::Info("谷歌广告");
  Instance->ShowAdmobInterstitial();
}
void MyADManager::StaticShowJuHeInterstitial() {
  if (!Instance) return;
  engine::log::Info("聚合广告");
  Instance->ShowJuHeInterstitial();
}
void MyADManager::StaticShowChartBoostInterstitial() {
  if (!Instance) return;
  engine::log::Info("CB广告");
  Instance->ShowChartBoostInterstitial();
}
void MyADManager::StaticShowAdmobInterstitial2() {
  if (Instance) Instance->ShowAdmobInterstitial2();
}

void MyADManager::IsInterReady() {
  Plugin::Call(Plugin::IsInterViewReady);
}

// ---- Banner -----------------------------------------------------------------------------------

void MyADManager::StaticShowBanner() {
  if (!Instance) return;
  // Holds only the verdict of the channel rule. ShowBanner can still refuse afterwards, because
  // ads are off or because an Honor banner was closed within the last minute.
  bool show = false;
  if (engine::Ref<NoBannerSceneList> list = NoBannerSceneList::Instance) {
    // The scene's own list overrules the channel.
    if (list->IsCanShowBanner()) Instance->ShowBanner();
    // Returns even when the list said no, so the channel rules cannot bring the banner back.
    return;
  }
  switch (Instance->aDType) {
    case ADType::HonorHaiWai: {
      // The start-canvas host of the build decides; without one in the scene no banner shows.
      auto host = Canvas_Start_Honor_overseas::Instance();
      show = host && host->IsCanShowBanner();
      break;
    }
    case ADType::Honor:
    case ADType::Oppo:
    case ADType::Vivo: {
      auto host = Canvas_Start_Honor::Instance();
      show = host && host->IsCanShowBanner();
      break;
    }
    case ADType::Google:
      // ReviewShowing also ends an expired review, so a stale flag does not suppress the banner.
      show = !Instance->ReviewShowing() && !Instance->isNativeADShowing;
      break;
    case ADType::Tencent:
    case ADType::All:
      show = true;
      break;
  }
  if (show) Instance->ShowBanner();
}

void MyADManager::StaticHideBanner() {
  if (Instance) Instance->HideBanner();
}

void MyADManager::ShowBanner() {
  if (IsHideAllAD) return;
  // A banner closed on the native side stays away for a minute in Honor builds.
  if (aDType == ADType::Honor && bannerCloseTime + 60 > Now()) return;
  engine::log::Info("Stage Banner ShowBanner");
  // The banner state changes before the layouts measure.
  MyADEvent::ShowBanner();
  MyADEvent::UpdateHeight();
  Plugin::Call(Plugin::ShowBanner);
}

void MyADManager::HideBanner() {
  // Does not stamp bannerCloseTime, so a banner the game hides itself may return at once.
  engine::log::Info("Stage Banner HideBanner");
  MyADEvent::HideBanner();
  MyADEvent::UpdateHeight();
  Plugin::Call(Plugin::HideBanner);
}

void MyADManager::CloseBanner(const std::string&) {
  // Starts the pause that ShowBanner applies to Honor builds. A banner closed at 100 s is refused
  // until the clock reaches 160 s.
  bannerCloseTime = Now();
  HideBanner();
}

void MyADManager::HideBanner(const std::string&) {
  HideBanner();
}

void MyADManager::HuaWeiInterFinish(const std::string&) {
  StaticShowBanner();
}

// Converts the banner's height from screen pixels to the units of the root canvas. With a canvas
// 1920 units high on a 2400 pixel screen, a 150 pixel banner becomes 1920 / 2400 * 150 = 120
// units.
void MyADManager::getBannerHeight(const std::string& text) {
  engine::log::Info("ADS Java触发 getBannerHeight height:" + text);
  int px = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), px);
  // The whole text must be one integer that fits an int. Empty text fails, and "150.0" stops at
  // the dot, so both are dropped and the previous height stays.
  if (ec != std::errc() || end != text.data() + text.size()) return;
  engine::Transform& root = transform().root();
  auto rect = dynamic_cast<engine::RectTransform*>(&root);
  // The conversion needs the root's rectangle, so the manager has to sit under a scaled canvas;
  // otherwise the height is logged and ignored.
  if (!root.gameObject().GetComponent<engine::CanvasScaler>() || !rect) {
    engine::log::Warning("ADS Java触发 getBannerHeight CanvasScaler is null");
    return;
  }
  int screenHeight = engine::Screen::height();
  // Protects the division below.
  if (screenHeight <= 0) return;
  int height =
      static_cast<int>(std::nearbyint(rect->rect().height / static_cast<float>(screenHeight) * px));
  engine::log::Info("ADS Java触发 getBannerHeight iHeight:" + std::to_string(height));
  if (engine::Ref<MyADBannerManager> holder = MyADBannerManager::Instance())
    holder->SetBannerHeight(height);
}

// ---- Rewarded video ---------------------------------------------------------------------------

void MyADManager::ShowRewardVideo(Action finishAction, Action closeAction) {
  // With ads switched off the reward is granted at once, without a video.
  if (IsHideAllAD) {
    if (finishAction) finishAction();
    return;
  }
  engine::log::Info(std::string("ADS RewardIsStandBY = ") + (IsRewardStandBY ? "True" : "False"));
  engine::Ref<LimitExec> limiter = LimitExec::Instance();
  if (!limiter || !limiter->IsUsable("ShowRewardVideo", 1, this)) return;
  // Honor builds also accept a loaded interstitial as enough to go ahead.
  bool ready = IsRewardStandBY || (aDType == ADType::Honor && IsInterStandBY);
  if (!ready) {
    // The caller's actions are dropped: the player taps again later.
    MissRewardView::ShowIfAny();
    Plugin::Call(Plugin::IsRewardVideoReady);
    return;
  }
  engine::log::Info("ADS ShowRewardVideo Stage");
  // One stand-by report pays for one video; RewardSuccess has to arrive before the next can be
  // shown.
  IsRewardStandBY = false;
  mFinishAction = std::move(finishAction);
  mCloseAction = std::move(closeAction);
  // The actions and this flag are set before the plug-in is called, so a callback that comes back
  // at once already finds them.
  rewardPending_ = true;
  Plugin::Call(Plugin::ShowRewardVideo);
  engine::log::Info("增加两个callBack");
  if (aDType != ADType::Honor) {
    WaitView::Instance()->Show();
    Invoke("WaitViewHide", 2);
  }
}

void MyADManager::StaticShowRewardVideo(Action finishAction, Action closeAction) {
  if (Instance) Instance->ShowRewardVideo(std::move(finishAction), std::move(closeAction));
}

// Hands the stored actions to the caller and leaves none behind. On false the two arguments are
// untouched, and the callers return without running anything.
bool MyADManager::TakePendingReward(Action& finish, Action& close) {
  if (!rewardPending_) {
    engine::log::Warning("ADS no rewarded video is pending: the callback grants nothing");
    return false;
  }
  // Taken before they run: an action may start the next video, and a repeated or stray callback
  // must never grant the reward twice.
  rewardPending_ = false;
  // Exchanging empties the members, so an action that calls ShowRewardVideo can store a new pair
  // without disturbing the one now running.
  finish = std::exchange(mFinishAction, nullptr);
  close = std::exchange(mCloseAction, nullptr);
  return true;
}

// The end of a video uncovers the game at once; the 2 s hide of the wait view is only a fallback
// for a plug-in that never reports back.
void MyADManager::HideRewardViews() {
  WaitViewHide();
  MissRewardView::HideIfAny();
}

void MyADManager::RewardFinish(const std::string&) {
  // Runs before the pending check, so even a stray callback uncovers the game.
  HideRewardViews();
  engine::log::Info("ADS Java触发 激励成功 RewardFinish");
  Action finish, close;
  if (!TakePendingReward(finish, close)) return;
  // A completed video runs both actions, the reward first. If RewardClose follows for the same
  // video, nothing is pending any more and the close action does not run twice.
  if (finish) finish();
  if (close) close();
}

void MyADManager::RewardClose(const std::string&) {
  HideRewardViews();
  engine::log::Info("ADS Java触发 激励未成功 RewardClose");
  Action finish, close;
  if (!TakePendingReward(finish, close)) return;
  // Closing early runs only the close action; the finish action is discarded together with its
  // local copy.
  if (close) close();
}

void MyADManager::RewardSuccess(const std::string&) {
  engine::log::Info("ADS Java触发 RewardSuccess");
  // Returning early keeps the original stamp, so repeated reports do not make a waiting video look
  // fresh to the age check in Update.
  if (IsRewardStandBY) return;
  IsRewardStandBY = true;
  rewardIsStandBYTime = Now();
  // Reward offers hidden while no video was ready show again.
  if (IsHideReward()) RewardBtn::RefreshAll();
}

void MyADManager::RewardSuccessTest() {
  RewardSuccess("");
}

void MyADManager::WaitViewHide() {
  // Hiding makes no wait view where none was shown (the Honor build has none).
  if (engine::Ref<WaitView> view = engine::FindObjectOfType<WaitView>(true)) view->Hide();
}

void MyADManager::ADInterIsReady(const std::string&) {
  engine::log::Info("ADS Java触发 ADInterIsReady");
  IsInterStandBY = true;
}

// Unlike RewardSuccess, this renews the stamp even if the flag was already true, and it does not
// refresh the reward buttons.
void MyADManager::SetRewardIsStandBY(bool value) {
  IsRewardStandBY = value;
  if (value) rewardIsStandBYTime = Now();
}

void MyADManager::SetInterIsStandBY(bool value) {
  IsInterStandBY = value;
}

namespace {
// A flag passed by name: a bool or number from scene wiring, "true"/"false"/"1"/"0" (any case)
// from the native side. Anything else is an error line and no flag.
std::optional<bool> FlagOf(const engine::Value& value, std::string_view operation) {
  // Text is judged by its words alone: "yes" is reported as an error and is not tried as a bool
  // afterwards.
  if (auto text = value.As<std::string>()) {
    const std::string lower = Lower(*text);
    if (lower == "true" || lower == "1") return true;
    if (lower == "false" || lower == "0") return false;
  } else if (auto flag = value.As<bool>()) {
    return flag;
  }
  engine::log::Error("MyADManager " + std::string(operation) + ": not a flag: \"" +
                     value.ToString() + "\"");
  return std::nullopt;
}
}  // namespace

void MyADManager::SetRewardIsStandBY(const engine::Value& value) {
  // An unreadable value leaves the stand-by state as it was, since FlagOf returns nothing and has
  // already logged the error.
  if (auto flag = FlagOf(value, "SetRewardIsStandBY")) SetRewardIsStandBY(*flag);
}

void MyADManager::SetInterIsStandBY(const engine::Value& value) {
  if (auto flag = FlagOf(value, "SetInterIsStandBY")) SetInterIsStandBY(*flag);
}

// ---- Native ad and review ---------------------------------------------------------------------

void MyADManager::showNative() {
  if (IsHideAllAD) return;
  // Holds back most interstitials and the Google banner until closeNative clears it.
  isNativeADShowing = true;
  // The ready ad is used up, so the next overseas loading panel falls back to the generic one
  // until onNativeSuccess reports again.
  isNativeADReady = false;
  Plugin::Call(Plugin::showNative);
}

void MyADManager::StaticShowNative() {
  if (Instance) Instance->showNative();
}

void MyADManager::StaticCloseNative() {
  if (!IsNativeADDisplayed()) return;
  engine::log::Info("Stage CloseNative 2");
  engine::log::Info("Stage CloseNative 3");
  // Needs no null check, because IsNativeADDisplayed returns false without an Instance.
  Instance->closeNative();
}

void MyADManager::closeNative() {
  isNativeADShowing = false;
  engine::log::Info("stage CloseNative 4");
  Plugin::Call(Plugin::closeNative);
}

void MyADManager::IsNativeReady() {
  engine::log::Info("ADS Java触发 IsNativeReady");
  Plugin::Call(Plugin::IsNativeReady);
}

void MyADManager::onNativeSuccess(const std::string&) {
  engine::log::Info("ADS Java触发 onNativeSuccess");
  isNativeADReady = true;
}

void MyADManager::onNativeClose(const std::string&) {
  engine::log::Info("ADS Java触发 onNativeClose");
}

void MyADManager::StaticShowReview() {
  if (Instance && Instance->aDType == ADType::Google) Instance->showReview();
}

void MyADManager::showReview() {
  // ReviewTime counts the prompts, so once one has been requested this manager sends no more.
  if (ReviewTime > 0) return;
  engine::log::Info("ShowReview");
  isReviewShowing = true;
  ReviewTime += 1;
  // The review counts as showing for a fixed 5 s; ReviewShowing ends it by the clock.
  reviewEndTime_ = Now() + 5;
  Plugin::Call(Plugin::showReview);
}

// A query with a side effect: it clears the flag once the end time is reached. Callers should use
// it in preference to reading isReviewShowing, which may be out of date until the next call.
bool MyADManager::ReviewShowing() {
  if (isReviewShowing && Now() >= reviewEndTime_) isReviewShowing = false;
  return isReviewShowing;
}

// ---- Open-screen ad ---------------------------------------------------------------------------

void MyADManager::onOpenSuccess(const std::string&) {
  engine::log::Info("Stage执行 onOpenSuccess");
  // The loading screen reacts only while loading is still under way, so a late answer does not
  // disturb the game that follows.
  if (isLoading && LoadingAnim::Instance) LoadingAnim::Instance->StandbyShowAD();
}

void MyADManager::onOpenFail(const std::string&) {
  engine::log::Info("Stage执行 onOpenFail");
  if (isLoading && LoadingAnim::Instance) LoadingAnim::Instance->Stop();
}

void MyADManager::onOpenEnd(const std::string&) {
  engine::log::Info("Stage执行 onOpenEnd");
  openAdEndEvent.Invoke();
  // Fired once: the listeners wired in the scene go too.
  openAdEndEvent.RemoveAllListeners();
  openAdEndEvent.RemovePersistentCalls();
}

// ---- Store, analytics, hosts ------------------------------------------------------------------

void MyADManager::AddFirebaseInfo(const std::string& text) {
  if (aDType == ADType::Google) Plugin::Call(Plugin::addFirebaseInfo, text);
}

void MyADManager::AddFirebaseLevel(int level) {
  if (aDType == ADType::Google) Plugin::Call(Plugin::addFirebaseLevel, std::to_string(level));
}

void MyADManager::AddFirebaseLevel(const engine::Value& level) {
  if (auto text = level.As<std::string>()) {
    int n = 0;
    auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), n);
    // Both tests are needed: from_chars accepts a leading number, so "12a" would otherwise pass as
    // level 12. Text that fails goes to the error line and is not tried as an int.
    if (ec == std::errc() && end == text->data() + text->size()) {
      AddFirebaseLevel(n);
      return;
    }
  } else if (auto n = level.As<int>()) {
    AddFirebaseLevel(*n);
    return;
  }
  engine::log::Error("MyADManager AddFirebaseLevel: not a whole number: \"" + level.ToString() +
                     "\"");
}

// Offers the text to both kinds of host, and whichever exists takes it. Nothing is stored here, so
// with neither present the list is lost.
void MyADManager::SetAppList(const std::string& text) {
  engine::log::Info("ADS Java触发 SetAppList" + text);
  if (auto host = Canvas_Start_Honor_overseas::Instance()) host->SetAppList(text);
  if (auto host = Canvas_Start_Honor::Instance()) host->SetAppList(text);
}

void MyADManager::SetHuaWeiPara(const std::string& text) {
  engine::log::Info("ADS Java触发 SetHuaWeiPara:" + text);
  if (auto host = Canvas_Start_Honor_overseas::Instance()) host->SetPara(text);
  if (auto host = Canvas_Start_Honor::Instance()) host->SetPara(text);
}

void MyADManager::SetCountry(const std::string& text) {
  engine::log::Info("ADS Java触发 SetCountry:" + text);
  // Only the overseas host receives a country; without it the text is dropped, which Awake and
  // Start allow for.
  if (auto host = Canvas_Start_Honor_overseas::Instance()) host->SetCountry(text, true);
}

void MyADManager::ShowNewGame(const std::string& url) {
  if (!Instance) return;
  engine::log::Info("ADS ShowNewGame");
  Plugin::Call(Plugin::onApp, url);
}

void MyADManager::DownloadNewGame(const std::string& url) {
  if (!Instance) return;
  engine::log::Info("ADS DownloadNewGame");
  Plugin::Call(Plugin::onDownApp, url);
}

void MyADManager::VivoExit() {
  engine::log::Info("onVivoExitDialog");
  Plugin::Call(Plugin::onVivoExitDialog);
}

void MyADManager::ShowOpenBackAD() {
  Plugin::Call(Plugin::showOpenBack);
}

void MyADManager::ShowSplashView() {
  Plugin::Call(Plugin::ShowSplash);
}

void MyADManager::CloseMusic() {
  auto& music = engine::Engine::Current().Get<engine::MusicPlayer>();
  music.SetMusicVolume(0);
  music.SetMusicOn(false);
}

void MyADManager::OpenMusic() {
  auto& music = engine::Engine::Current().Get<engine::MusicPlayer>();
  music.SetMusicVolume(1);
  music.SetMusicOn(true);
}

void MyADManager::ClearSave() {
  // Removes more than game progress: the language key, the authority mark and the count behind the
  // timed interstitials go as well.
  engine::prefs::DeleteAll();
}

// Supplies by hand what the plug-in callbacks would deliver. Listed channels get both stand-by
// flags, so video requests can go ahead at once; the two overseas channels get parameters, a
// country and an empty app list.
void MyADManager::EditorInit() {
  if (IsGuoNei()) {
    LoadingAnim::HideObject();
    SetAppList("");
    SetRewardIsStandBY(true);
    SetInterIsStandBY(true);
  } else if (aDType == ADType::Google || aDType == ADType::HonorHaiWai) {
    SetHuaWeiPara(kEditorPara);
    SetCountry("US");
    SetAppList("");
  }
}

// ---- Each frame -------------------------------------------------------------------------------

void MyADManager::Update() {
  if (Instance.get() != this) return;
  // Called for its side effect, so that the review flag ends on time even when nothing else asks.
  ReviewShowing();
#ifdef GAME_DEBUG_SHORTCUTS
  if (engine::Input::GetKeyDown(engine::KeyCode::W))
    engine::Time::SetTimeScale(10);
  else if (engine::Input::GetKeyDown(engine::KeyCode::S))
    engine::Time::SetTimeScale(1);
#endif
  // Honor builds reload a video that has waited too long to still be valid.
  if (aDType == ADType::Honor && isPlaying && IsRewardStandBY &&
      Now() - rewardIsStandBYTime > 480) {
    // A video that stood by at 100 s is given up just after 580 s. Requests count it as not ready
    // until RewardSuccess reports the reloaded one.
    IsRewardStandBY = false;
    rewardIsStandBYTime = Now();
    Plugin::Call(Plugin::RewardReload);
  }
#ifdef GAME_DEBUG_SHORTCUTS
  // Five fingers held for 5 s ask for a rewarded video that grants nothing.
  if (engine::Input::touchCount() == 5) {
    engine::log::Info("Input.touchCount == 5");
    touchTime += static_cast<float>(engine::Time::deltaTime());
    if (touchTime >= 5) {
      // Starts the count afresh, so fingers that stay down ask again after another 5 s.
      touchTime = 0;
      StaticShowRewardVideo(nullptr, nullptr);
    }
  } else {
    if (touchTime > 0) engine::log::Info("Input.touchCount == 0 touchTime = 0");
    touchTime = 0;
  }
#endif
}

// ---- Registration -----------------------------------------------------------------------------

namespace {
using M = MyADManager;
using TextCallback = void (M::*)(const std::string&);
using Plain = void (M::*)();
using ByName = void (M::*)(const engine::Value&);

// The strings are the names by which the plug-in, Invoke and scene wiring reach these members, so
// renaming one breaks its callers without a compile error. The casts choose one overload where a
// name has several, such as the text form of HideBanner.
const auto kRegMyADManager =
    engine::Register<M, engine::Behaviour>("MyADManager")
        .Field("IsHideAllAD", &M::IsHideAllAD)
        .Field("IsAutoPassLoading", &M::IsAutoPassLoading)
        .Field("showNativeADList", &M::showNativeADList)
        .Field("hideRewardADList", &M::hideRewardADList)
        .Field("guoNeiList", &M::guoNeiList)
        .Field("IsPingBiMoreGame", &M::IsPingBiMoreGame)
        .Field("aDType", &M::aDType)
        .Field("companyType", &M::companyType)
        .Field("isFirstStart", &M::isFirstStart)
        .Field("isPlaying", &M::isPlaying)
        .Field("isLoading", &M::isLoading)
        .Field("openAdEndEvent", &M::openAdEndEvent)
        .Field("lastADTime", &M::lastADTime)
        .Field("targetADTime", &M::targetADTime)
        .Field("touchTime", &M::touchTime)
        .Field("isInterADWhenSceneLoad", &M::isInterADWhenSceneLoad)
        .Field("HaiWaiInterADShowType", &M::HaiWaiInterADShowType)
        .Field("IsRewardStandBY", &M::IsRewardStandBY)
        .Field("rewardIsStandBYTime", &M::rewardIsStandBYTime)
        .Field("IsInterStandBY", &M::IsInterStandBY)
        .Field("isNativeADShowing", &M::isNativeADShowing)
        .Field("isNativeADReady", &M::isNativeADReady)
        .Field("theNamesShowNativeAD", &M::theNamesShowNativeAD)
        .Field("theNamesShowReview", &M::theNamesShowReview)
        .Field("isReviewShowing", &M::isReviewShowing)
        .Field("ReviewTime", &M::ReviewTime)
        // Plug-in callbacks.
        .Method("SetAppList", static_cast<TextCallback>(&M::SetAppList))
        .Method("SetHuaWeiPara", static_cast<TextCallback>(&M::SetHuaWeiPara))
        .Method("SetCountry", static_cast<TextCallback>(&M::SetCountry))
        .Method("getBannerHeight", static_cast<TextCallback>(&M::getBannerHeight))
        .Method("CloseBanner", static_cast<TextCallback>(&M::CloseBanner))
        .Method("HideBanner", static_cast<TextCallback>(&M::HideBanner))
        .Method("onOpenSuccess", static_cast<TextCallback>(&M::onOpenSuccess))
        .Method("onOpenFail", static_cast<TextCallback>(&M::onOpenFail))
        .Method("onOpenEnd", static_cast<TextCallback>(&M::onOpenEnd))
        .Method("RewardSuccess", static_cast<TextCallback>(&M::RewardSuccess))
        .Method("RewardFinish", static_cast<TextCallback>(&M::RewardFinish))
        .Method("RewardClose", static_cast<TextCallback>(&M::RewardClose))
        .Method("ADInterIsReady", static_cast<TextCallback>(&M::ADInterIsReady))
        .Method("onNativeSuccess", static_cast<TextCallback>(&M::onNativeSuccess))
        .Method("onNativeClose", static_cast<TextCallback>(&M::onNativeClose))
        .Method("HuaWeiInterFinish", static_cast<TextCallback>(&M::HuaWeiInterFinish))
        .Method("VivoLoginEnd", static_cast<TextCallback>(&M::VivoLoginEnd))
        // Operations for scene wiring.
        .Method("HonorInitEnd", &M::HonorInitEnd)
        .Method("Init", &M::Init)
        .Method("InitThenOpenAD", &M::InitThenOpenAD)
        .Method("ShowOpenAD", &M::ShowOpenAD)
        .Method("EndFirstStart", &M::EndFirstStart)
        .Method("ShowBanner", static_cast<Plain>(&M::ShowBanner))
        .Method("ShowAdmobInterstitial", &M::ShowAdmobInterstitial)
        .Method("ShowChartBoostInterstitial", &M::ShowChartBoostInterstitial)
        .Method("ShowJuHeInterstitial", &M::ShowJuHeInterstitial)
        .Method("ShowAdmobInterstitial2", &M::ShowAdmobInterstitial2)
        .Method("ShowADWhenTimeOver", &M::ShowADWhenTimeOver)
        .Method("ShowOpenBackAD", &M::ShowOpenBackAD)
        .Method("ShowSplashView", &M::ShowSplashView)
        .Method("ResetTimeOver", &M::ResetTimeOver)
        .Method("SetRewardIsStandBY", static_cast<ByName>(&M::SetRewardIsStandBY))
        .Method("SetInterIsStandBY", static_cast<ByName>(&M::SetInterIsStandBY))
        .Method("IsInterReady", &M::IsInterReady)
        .Method("RewardSuccessTest", &M::RewardSuccessTest)
        .Method("WaitViewHide", &M::WaitViewHide)
        .Method("AddFirebaseLevel", static_cast<ByName>(&M::AddFirebaseLevel))
        .Method("showNative", &M::showNative)
        .Method("closeNative", &M::closeNative)
        .Method("IsNativeReady", &M::IsNativeReady)
        .Method("showReview", &M::showReview)
        .Method("VivoExit", &M::VivoExit)
        .Method("MoreGame", &M::MoreGame)
        .Method("YinSi", &M::YinSi)
        .Method("StaticRateUs", &M::RateUsByName)
        .Method("StaticRateUsWithAlert", &M::RateUsByName)
        .Method("CloseMusic", &M::CloseMusic)
        .Method("OpenMusic", &M::OpenMusic)
        .Method("ClearSave", &M::ClearSave)
        .Method("EditorInit", &M::EditorInit);
}  // namespace

}  // namespace game
