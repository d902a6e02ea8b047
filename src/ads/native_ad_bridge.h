// The wire to the native ad plug-in of the app's Android layer: every static call the app makes
// on the plug-in class, and every callback the plug-in may deliver to the ad manager's object.
// Calls are fire-and-forget; answers arrive later as by-name callbacks with one text.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace game {

class NativeADBridge {
 public:
  // The plug-in class of the Android project; every call addresses it afresh.
  static constexpr std::string_view kPluginClass = "com.example.kidsgame.ads.NativeADPlugin";

  // ---- Calls to the plug-in (method names are case-sensitive) ----
  static constexpr std::string_view GetPara = "GetPara";
  static constexpr std::string_view GetAppList = "GetAppList";
  static constexpr std::string_view GetCountry = "GetCountry";
  static constexpr std::string_view IsBannerReady = "IsBannerReady";
  static constexpr std::string_view showOpen = "showOpen";
  static constexpr std::string_view showOpenBack = "showOpenBack";
  static constexpr std::string_view ShowSplash = "ShowSplash";
  static constexpr std::string_view showAuthority = "showAuthority";
  static constexpr std::string_view initLogin = "initLogin";
  static constexpr std::string_view UMengStart = "UMengStart";
  static constexpr std::string_view ShowBanner = "ShowBanner";
  static constexpr std::string_view HideBanner = "HideBanner";
  static constexpr std::string_view ShowAdmobInterstitial = "ShowAdmobInterstitial";
  static constexpr std::string_view ShowChartBoostInterstitial = "ShowChartBoostInterstitial";
  static constexpr std::string_view ShowInterstitialJuHe = "ShowInterstitialJuHe";
  static constexpr std::string_view IsInterViewReady = "IsInterViewReady";
  static constexpr std::string_view ShowRewardVideo = "ShowRewardVideo";
  static constexpr std::string_view IsRewardVideoReady = "IsRewardVideoReady";
  static constexpr std::string_view RewardReload = "RewardReload";
  static constexpr std::string_view showNative = "showNative";
  static constexpr std::string_view closeNative = "closeNative";
  static constexpr std::string_view IsNativeReady = "IsNativeReady";
  static constexpr std::string_view showReview = "showReview";
  static constexpr std::string_view addFirebaseInfo = "addFirebaseInfo";
  static constexpr std::string_view addFirebaseLevel = "addFirebaseLevel";
  static constexpr std::string_view onApp = "onApp";
  static constexpr std::string_view onDownApp = "onDownApp";
  static constexpr std::string_view onVivoExitDialog = "onVivoExitDialog";
  static constexpr std::string_view ShowCommon = "ShowCommon";
  static constexpr std::string_view ShowExit = "ShowExit";
  static constexpr std::string_view RateUs = "RateUs";

  static constexpr std::array<std::string_view, 31> kCalls = {GetPara,
                                                              GetAppList,
                                                              GetCountry,
                                                              IsBannerReady,
                                                              showOpen,
                                                              showOpenBack,
                                                              ShowSplash,
                                                              showAuthority,
                                                              initLogin,
                                                              UMengStart,
                                                              ShowBanner,
                                                              HideBanner,
                                                              ShowAdmobInterstitial,
                                                              ShowChartBoostInterstitial,
                                                              ShowInterstitialJuHe,
                                                              IsInterViewReady,
                                                              ShowRewardVideo,
                                                              IsRewardVideoReady,
                                                              RewardReload,
                                                              showNative,
                                                              closeNative,
                                                              IsNativeReady,
                                                              showReview,
                                                              addFirebaseInfo,
                                                              addFirebaseLevel,
                                                              onApp,
                                                              onDownApp,
                                                              onVivoExitDialog,
                                                              ShowCommon,
                                                              ShowExit,
                                                              RateUs};

  // ---- Callbacks from the plug-in: operations of the ad manager's object ----
  static constexpr std::array<std::string_view, 17> kCallbacks = {
      "SetAppList",        "SetHuaWeiPara", "SetCountry",     "getBannerHeight", "CloseBanner",
      "HideBanner",        "onOpenSuccess", "onOpenFail",     "onOpenEnd",       "RewardSuccess",
      "RewardFinish",      "RewardClose",   "ADInterIsReady", "onNativeSuccess", "onNativeClose",
      "HuaWeiInterFinish", "VivoLoginEnd"};

  // ---- Wiring operations of the ad manager that the native side may call by name too ----
  // Operations that wipe the child's progress (ClearSave), grant a reward (RewardSuccessTest)
  // or start a test run (EditorInit) are for scene wiring only.
  static constexpr std::array<std::string_view, 12> kNativeOperations = {
      "ShowOpenBackAD",    "ShowSplashView", "ResetTimeOver",    "SetRewardIsStandBY",
      "SetInterIsStandBY", "IsInterReady",   "AddFirebaseLevel", "CloseMusic",
      "OpenMusic",         "YinSi",          "StaticRateUs",     "StaticRateUsWithAlert"};

  // A call without an argument, or with one text. A method the plug-in does not offer is an
  // error line and nothing is sent.
  static void Call(std::string_view method);
  static void Call(std::string_view method, std::string_view text);

  static bool IsCall(std::string_view method);
  static bool IsCallback(std::string_view method);
  // A callback or one of the operations open to the native side.
  static bool IsOpenToNative(std::string_view method);

  // From now on the native side reaches the ad manager's object only through the callbacks and
  // operations above; any other method name is logged and dropped. Other objects are not
  // affected.
  static void GuardCallbacks();
  // The component type whose object the guard protects.
  static constexpr std::string_view kReceiverType = "MyADManager";

  // The log line of a refused callback, followed by the method name.
  static inline const std::string kRefusedCallbackLog = "ADS ignored unknown native callback: ";
};

}  // namespace game
