// The store-channel hosts on a canvas of the first scene. The domestic host (Honor, Oppo, Vivo)
// and the overseas host (Google, HonorHaiWai) receive the plug-in's answers through the ad
// manager, fetch the maker's app lists, drop the apps already installed, keep the lists for the
// promotion views, decide whether a banner may show and hold the scene lists that drive the ad
// manager's rules after each load. The overseas host also keeps the device id and sends the
// usage reports; those that carry the device id wait for the privacy consent.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/language.h"
#include "platform/engine.h"
#include "platform/event_bus.h"
#include "platform/json.h"
#include "platform/routine.h"
#include "platform/web.h"

namespace game {

class Canvas_Start_Honor : public engine::Behaviour {
 public:
  std::vector<std::string> sceneNameList_NoBanner{"start", "map"};
  std::vector<std::string> sceneNameList_ShowVandrelAD;
  std::vector<std::string> sceneNameList_ShowJuHe;
  static inline engine::Ref<Canvas_Start_Honor> instance;
  engine::Ref<engine::GameObject> moreGameViewPrefab;
  engine::Ref<engine::Transform> moreGameViewSlot;
  engine::Ref<engine::Transform> moreGameViewSlot2;
  std::string ios_id;
  std::string appBag;
  std::vector<std::string> appNameList;
  std::vector<engine::JsonNode> topAppDataList;
  std::vector<engine::JsonNode> subAppDataList;

  static engine::Ref<Canvas_Start_Honor> Instance();

  void SetPara(const std::string& value);
  void SetAppList(const std::string& appList);
  static std::vector<engine::JsonNode> GetJsonDataList(const std::vector<engine::JsonNode>& apps);
  std::optional<engine::JsonNode> GetRandomAppData();
  std::vector<engine::JsonNode> GetRandomAppData(int dataCount);
  static std::vector<engine::JsonNode> GetRandomJsonData(const engine::JsonNode& jsonDataAll,
                                                         int dataCount);
  void ShowMoreGameView1();
  void ShowMoreGameView2();
  void ShowBanner();
  bool IsCanShowBanner() const;
  static void ClickNewGameIcon(const std::string& url);
  static void DownloadGame(const std::string& url);
  static std::string StaticGetAppBag();
  std::string GetAppBag() const { return appBag; }
  void ClearSave();

  engine::Routine TopViewInit();
  engine::Routine SubViewInit();

 protected:
  void Awake() override;
  void Start() override;

 private:
  void ScanDownloadMark(const std::vector<engine::JsonNode>& apps);
  void DataGetFinish();
  void ShowMoreGameView(const engine::Ref<engine::Transform>& slot);
};

class Canvas_Start_Honor_overseas : public engine::Behaviour {
 public:
  static inline const std::string kMacIpKey = "VandrelAD_MacIp";

  std::vector<std::string> sceneNameList_NoBanner{"start", "map"};
  std::vector<std::string> sceneNameList_ShowVandrelAD;
  static inline engine::Ref<Canvas_Start_Honor_overseas> instance;
  engine::Ref<engine::GameObject> moreGameViewPrefab;
  engine::Ref<engine::Transform> moreGameViewSlot;
  engine::Ref<engine::Transform> moreGameViewSlot2;
  std::string ios_id;
  std::string _country;
  std::string appCode;
  std::string appBag;
  std::optional<std::string> advertId;
  int appInfoNum = 0;
  std::vector<engine::JsonNode> appInfosAll;
  std::vector<engine::JsonNode> appInfos;
  std::vector<std::string> appNameList;

  static engine::Ref<Canvas_Start_Honor_overseas> Instance();

  // The locale text of a two-letter country code ("other" for any unlisted text).
  static std::string CountryLocale(const std::string& code);
  void SetCountry(const std::string& value, bool withRefresh);
  std::string GetCountry() const { return _country; }
  static std::optional<std::string> StaticGetCountry();
  void SetPara(const std::string& value);
  void SetAppList(const std::string& appList);
  void GetAppList();
  engine::Routine IEGetAppList();
  void ShowItem(const std::string& jsonValue);
  std::optional<engine::JsonNode> GetRandomAppData();
  // appInfos, or none while appInfoNum is 0.
  const std::vector<engine::JsonNode>* GetAppDataList() const;
  void ShowMoreGameView1();
  void ShowMoreGameView2();
  void ShowBanner();
  bool IsCanShowBanner() const;
  static void ClickNewGameIcon(const std::string& url);
  static void DownloadGame(const std::string& url);
  std::string GetMacIp();
  static std::string StaticGetMacIp();
  std::string GetAppCode() const { return appCode; }
  static std::optional<std::string> StaticGetAppCode();
  std::string GetAppBag() const { return appBag; }
  static std::optional<std::string> StaticGetAppBag();
  std::optional<std::string> GetAdvertId() const { return advertId; }
  static std::optional<std::string> StaticGetAdvertId();
  void SetAdvertId(const std::string& value) { advertId = value; }
  void UpdateValue();
  void ClearSave();

  // Reports: the static forms do nothing without a host.
  static void StaticAdvert();
  static void StaticAdvertSuccess();
  static void StaticADClick();
  static void StaticMoreClick();
  static void StaticCommentClick();
  static void StaticProtocol();
  void Start_Advert();
  void Start_AdvertSuccess();
  void Start_ADClick();
  void Start_MoreClick();
  void Start_CommentClick();
  void Start_Protocol();
  engine::Routine Advert();
  engine::Routine AdvertSuccess();
  engine::Routine ADClick();
  engine::Routine MoreClick();
  engine::Routine CommentClick();
  engine::Routine Protocol();
  engine::Routine CheckCode();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  void OnEvent(const MyLanguageEvent& e);
  void ShowMoreGameView(const engine::Ref<engine::Transform>& slot);
  // Posts a report built when it is sent; one carrying the device id first waits for consent.
  engine::Routine Report(std::string path, std::function<engine::WebForm()> form,
                         bool carriesDeviceId);
  engine::RoutineHandle listRoutine_;
  engine::EventBus::Token token_ = 0;
};

// Lower-cases every entry of a scene-name list, for comparing with lower-cased scene names.
void LowerSceneNames(std::vector<std::string>& names);

}  // namespace game
