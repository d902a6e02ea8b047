// The ad manager: the one component through which the app asks the native ad plug-in for
// banners, interstitials, rewarded videos, native ads, the open-screen ad and the review prompt,
// starts analytics and talks to the store. It holds the build's store channel and publishing
// label and decides per channel what is requested when; the scene loader runs its two hooks
// around every scene change.
//
// A step whose component is missing from the current scene (the start-canvas host of the build,
// the house interstitial, the game-over panel, the wait view, a panel) is skipped.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine.h"
#include "platform/ui_events.h"

namespace game {

// Publishing label of the build.
enum class CompanyType : std::int32_t { Quorrel = 0, Pellidor = 1, Ombrelline = 2, all = 3 };

class MyADManager : public engine::Behaviour {
 public:
  // Store channel of the build. All is -1, not 6.
  enum class ADType : std::int32_t {
    Google = 0,
    Tencent = 1,
    Honor = 2,
    HonorHaiWai = 3,
    Oppo = 4,
    Vivo = 5,
    All = -1
  };
  using Action = std::function<void()>;

  // The channel and label this build was configured with (defaults Google and Pellidor).
  static ADType BuildADType();
  static CompanyType BuildCompanyType();

  // ---- Fields, in declaration order ----
  bool IsHideAllAD = false;
  bool IsAutoPassLoading = true;
  std::vector<ADType> showNativeADList{ADType::Google, ADType::Honor, ADType::HonorHaiWai};
  std::vector<ADType> hideRewardADList{ADType::Honor};
  std::vector<ADType> guoNeiList{ADType::Honor, ADType::Oppo, ADType::Vivo};
  bool IsPingBiMoreGame = false;
  ADType aDType = BuildADType();
  CompanyType companyType = BuildCompanyType();
  bool isFirstStart = true;
  bool isPlaying = false;
  bool isLoading = false;
  engine::Event<> openAdEndEvent;
  float lastADTime = 0;
  float targetADTime = 30;
  float touchTime = 0;
  bool isInterADWhenSceneLoad = true;
  std::int32_t HaiWaiInterADShowType = 0;
  bool IsRewardStandBY = false;
  float rewardIsStandBYTime = 0;
  bool IsInterStandBY = false;
  bool isNativeADShowing = false;
  bool isNativeADReady = false;
  std::vector<std::string> theNamesShowNativeAD{"map", "ditu", "地图"};
  std::vector<std::string> theNamesShowReview{""};
  bool isReviewShowing = false;
  std::int32_t ReviewTime = 0;

  // ---- Run-long state ----
  static inline engine::Ref<MyADManager> Instance;
  static inline float bannerCloseTime = std::numeric_limits<float>::lowest();
  // The pending actions of the rewarded video last started; the first end callback takes them.
  static inline Action mFinishAction;
  static inline Action mCloseAction;
  // Forgets the run-long state, as a new run starts without it.
  static void ResetRun();

  // ---- Queries ----
  bool IsGuoNei() const;
  static bool IsNativeADDisplayed();
  static bool IsHideReward();

  // What a scene change shows while it loads, and what it asks for once its panel is chosen.
  struct LoadPanel {
    enum class Panel { Generic, Native };
    enum class Prompt {
      None,
      NativeReady,  // ask the plug-in whether a native ad is ready, for the next change
      Review,       // ask for the review prompt (which only the Google build shows)
    };
    Panel panel = Panel::Generic;
    Prompt prompt = Prompt::None;
    // Sends the prompt; nothing without an ad manager.
    void SendPrompt() const;
    bool operator==(const LoadPanel&) const = default;
  };
  // The panel and prompt of a change to `sceneName`, by the build's native-ad and review lists;
  // the generic panel without a prompt when there is no ad manager.
  static LoadPanel LoadPanelFor(std::string_view sceneName);
  // Whether the language panel detects and stores the language when it starts: not in the
  // overseas Honor build, where the device's country sets it.
  static bool LanguagePanelStoresLanguage();

  // ---- Scene-load hooks (run by the scene loader) ----
  static void OnSceneLoadStart();
  static void OnSceneLoadEnd();

  // ---- Static operations; each does nothing without an ad manager ----
  static void StaticShowReview();
  static void StaticShowBanner();
  static void StaticHideBanner();
  static void StaticShowRewardVideo(Action finishAction, Action closeAction);
  static void StaticShowNative();
  static void StaticCloseNative();
  static void StaticShowADWhenTimeOver();
  static bool StaticShowADWhenTimeOver_haiWai();
  static bool StaticShowADWhenTimeOver_guoNei();
  static bool StaticShowADWhenTimeOver_Oppo();
  static void StaticShowAdmobInterstitial();
  static void StaticShowJuHeInterstitial();
  static void StaticShowChartBoostInterstitial();
  static void StaticShowAdmobInterstitial2();
  static void StaticResetTimeOver();
  static void StaticRateUs() {}
  static void StaticRateUsWithAlert() {}
  static void ShowNewGame(const std::string& url);
  static void DownloadNewGame(const std::string& url);

  // ---- Start-up ----
  void Init();
  // Consent given (or found stored): starts the ads once per run.
  void HonorInitEnd();
  // Delayed steps of the start; they are the component's own delayed calls so that a scene load
  // before they are due does not cancel them.
  void InitThenOpenAD();
  void ShowOpenAD();
  void EndFirstStart() { isFirstStart = false; }

  // ---- Interstitials ----
  // True when the request passed its gates and reached the plug-in.
  bool ShowAdmobInterstitial();
  bool ShowChartBoostInterstitial();
  bool ShowJuHeInterstitial();
  bool ShowAdmobInterstitial2();
  void ShowADWhenTimeOver();
  bool ShowADWhenTimeOver_haiWai();
  bool ShowADWhenTimeOver_guoNei();
  bool ShowADWhenTimeOver_Oppo();
  void ResetTimeOver();
  void IsInterReady();

  // ---- Banner ----
  void ShowBanner();
  void HideBanner();

  // ---- Rewarded video, native ad, review ----
  void ShowRewardVideo(Action finishAction, Action closeAction);
  void SetRewardIsStandBY(bool value);
  void SetInterIsStandBY(bool value);
  // The by-name forms: scene wiring passes a flag, the native side a text ("true", "False", "1").
  void SetRewardIsStandBY(const engine::Value& value);
  void SetInterIsStandBY(const engine::Value& value);
  void RewardSuccessTest();
  void WaitViewHide();
  void showNative();
  void closeNative();
  void IsNativeReady();
  void showReview();

  // ---- Store, analytics and scene wiring ----
  void AddFirebaseInfo(const std::string& text);
  void AddFirebaseLevel(int level);
  // The by-name form: a whole number, or its decimal text from the native side.
  void AddFirebaseLevel(const engine::Value& level);
  void ShowOpenBackAD();
  void ShowSplashView();
  void VivoExit();
  void MoreGame() {}
  void YinSi() {}
  // The by-name target of StaticRateUs and StaticRateUsWithAlert, which do nothing.
  void RateUsByName() {}
  void CloseMusic();
  void OpenMusic();
  void ClearSave();
  void EditorInit();

  // ---- Plug-in callbacks (one text each) ----
  void SetAppList(const std::string& text);
  void SetHuaWeiPara(const std::string& text);
  void SetCountry(const std::string& text);
  void getBannerHeight(const std::string& text);
  void CloseBanner(const std::string& text);
  void HideBanner(const std::string& text);
  void onOpenSuccess(const std::string& text);
  void onOpenFail(const std::string& text);
  void onOpenEnd(const std::string& text);
  void RewardSuccess(const std::string& text);
  void RewardFinish(const std::string& text);
  void RewardClose(const std::string& text);
  void ADInterIsReady(const std::string& text);
  void onNativeSuccess(const std::string& text);
  void onNativeClose(const std::string& text);
  void HuaWeiInterFinish(const std::string& text);
  void VivoLoginEnd(const std::string& text);

  // Preference keys this component writes.
  static inline const std::string kShowADTimeKey = "ShowADTime";
  static inline const std::string kAuthorityKey = "权限获取";
  // The stand-in for the device's answers when the app runs without the plug-in.
  static inline const std::string kEditorPara = "1001|com.example.kidsgame";

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void ADInitStart();
  void ShowAuthority();
  void RequestAppList();
  // Counts a time-over interstitial that was shown (the install-long rotation).
  static void CountTimeOver(int n);
  // Whether the review prompt still blocks: it does so for 5 s after it was asked for, measured
  // from then, so that a scene load in between cannot make it last for the run.
  bool ReviewShowing();
  // The end of a rewarded video: takes the pending actions; none when no video is pending.
  bool TakePendingReward(Action& finish, Action& close);
  // Hides the wait view and the video-not-ready view, each when the scene has one.
  void HideRewardViews();
  void ApplyLoadEndRule(const std::string& sceneName);
  // Whether the rate limiter of interstitials lets one pass now (it uses up the interval).
  bool InterstitialIntervalPasses();
  // Google builds skip interstitials in the scenes that show native ads.
  bool GoogleSceneBlocksInterstitial() const;
  bool TimeOverDue() const;
  static float Now();

  float reviewEndTime_ = std::numeric_limits<float>::max();
  // The Google country found no overseas host when this manager was made.
  bool googleCountryPending_ = false;
  // A started video waits for its end callback (also one started without actions).
  static inline bool rewardPending_ = false;
};

using ADType = MyADManager::ADType;

}  // namespace game
