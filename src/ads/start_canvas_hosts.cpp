/*
 * Runs two separate flows, one per host class, that turn plug-in text and web replies into
 * filtered promotion lists. On the domestic side SetAppList stores the installed packages and
 * starts TopViewInit, which goes on to SubViewInit only after a good reply; the button is
 * refreshed once both lists are in. On the overseas side SetPara, SetAppList and UpdateValue lead
 * to GetAppList, which holds back until country and package are both known, and ShowItem then
 * checks the reply and swaps in the new lists. The pages and random pickers read those stored
 * lists, while ios_id decides how DownloadGame proceeds. Static calls that need host state look it
 * up through Instance(). Overseas usage reports share one Report routine, which builds each form
 * at the moment of sending.
 */
#include "ads/start_canvas_hosts.h"

#include <cstdio>
#include <map>

#include "ads/ad_manager.h"
#include "ads/exit_panels.h"
#include "ads/house_inter_ad.h"
#include "ads/more_game_btns.h"
#include "ads/promotion.h"
#include "ads/web_services.h"
#include "core/array_tools.h"
#include "core/delay_call.h"
#include "core/object_tools.h"
#include "platform/datetime.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/random.h"
#include "platform/registry.h"
#include "platform/text.h"

namespace game {

namespace {

using engine::JsonNode;
using engine::log::Info;
using promotion::PackageIdOfLink;

// Empty pieces are dropped, so leading, trailing and doubled separators do no harm: ",a,,b," split
// at ',' gives "a" and "b", and an empty text gives an empty list.
std::vector<std::string> SplitDroppingEmpty(const std::string& text, char separator) {
  std::vector<std::string> out;
  std::string part;
  for (char c : text) {
    if (c == separator) {
      if (!part.empty()) out.push_back(part);
      part.clear();
    } else {
      part.push_back(c);
    }
  }
  // The last piece has no separator after it, so the loop leaves it in part and it must be added
  // here.
  if (!part.empty()) out.push_back(part);
  return out;
}

// The match is exact and case-sensitive, so callers comparing scene names must lower-case both
// sides first.
bool Contains(const std::vector<std::string>& list, const std::string& value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// A slot counts as open while it holds a child, because ShowMoreGameView creates its page under
// the slot. An unset slot counts as closed.
bool SlotOpen(const engine::Ref<engine::Transform>& slot) {
  return slot && slot->childCount() > 0;
}

// Only the active scene's name is lower-cased here. The list must already have gone through
// LowerSceneNames, which both hosts do in Start; an entry with a capital letter would never match.
bool ActiveSceneIn(const std::vector<std::string>& names) {
  return Contains(names, engine::text::AsciiLower(engine::Engine::Current().activeScene().name()));
}

// The delayed call captures nothing, so it does not depend on the host that asked for it still
// being there.
void ShowBannerSoon() {
  MyDelayCall::Run(0.2, [] { MyADManager::StaticShowBanner(); });
}

}  // namespace

void LowerSceneNames(std::vector<std::string>& names) {
  for (auto& n : names)
    n = engine::text::AsciiLower(n);
}

// ---- Domestic host ----------------------------------------------------------------------------

engine::Ref<Canvas_Start_Honor> Canvas_Start_Honor::Instance() {
  // The stored reference wins; the scene search runs only while it is unset. The result can
  // therefore be null when the scene holds no host, and callers have to test it.
  if (instance) return instance;
  return engine::Engine::Current().FindObjectOfType<Canvas_Start_Honor>();
}

void Canvas_Start_Honor::Awake() {
  if (!Instance()) instance = this;
}

// Normalises the scene lists once, in place, so that ActiveSceneIn can compare them with a
// lower-cased scene name.
void Canvas_Start_Honor::Start() {
  LowerSceneNames(sceneNameList_NoBanner);
  LowerSceneNames(sceneNameList_ShowVandrelAD);
  LowerSceneNames(sceneNameList_ShowJuHe);
}

// Stores the package name that ScanDownloadMark compares with the fetched apps. It has to be set
// before a reply is processed, or the host's own entry is not recognised and ios_id keeps its old
// value.
void Canvas_Start_Honor::SetPara(const std::string& value) {
  Info("ADS Canvas_Start_Honor SetHuaWeiPara:" + value);
  appBag = value;
  Info("ADS Canvas_Start_Honor SetHuaWeiPara end");
}

void Canvas_Start_Honor::SetAppList(const std::string& appList) {
  // The installed list is stored before the fetch starts, because GetJsonDataList reads it when
  // the reply arrives. Each call replaces the former list as a whole.
  appNameList = SplitDroppingEmpty(appList, ',');
  StartRoutine(TopViewInit());
}

// Fetches the first list and, on success, chains to SubViewInit, so the two requests run one after
// the other. A reply without readable apps ends the chain: both stored lists stay as they were and
// the button is not refreshed.
engine::Routine Canvas_Start_Honor::TopViewInit() {
  Info("获取数据 0");
  // Awaited rather than blocking: the game goes on while the service answers or times out.
  auto fetch = MakerServices::FetchAppList(MakerServices::kTopList);
  co_await std::static_pointer_cast<engine::AsyncOperation>(fetch);
  co_await engine::NextFrame{};
  JsonNode reply = promotion::ParseReply(fetch->body(), "Canvas_Start_Honor top list");
  Info("获取moreGameList数据");
  std::optional<std::vector<JsonNode>> apps = promotion::ReadDomesticApps(reply);
  if (!apps) {
    Info("获取moreGameList数据 失败");
    co_return;
  }
  Info("获取moreGameList数据 成功");
  topAppDataList = GetJsonDataList(*apps);
  // The scan gets the unfiltered apps. The host's own package may be among the installed ones, in
  // which case the filtered list no longer holds the entry whose mark is wanted.
  ScanDownloadMark(*apps);
  StartRoutine(SubViewInit());
}

// Second half of the chain started by TopViewInit. If it fails, the top list already stored
// remains in use, but DataGetFinish is not reached.
engine::Routine Canvas_Start_Honor::SubViewInit() {
  auto fetch = MakerServices::FetchAppList(MakerServices::kSubList);
  co_await std::static_pointer_cast<engine::AsyncOperation>(fetch);
  co_await engine::NextFrame{};
  std::optional<std::vector<JsonNode>> apps = promotion::ReadDomesticApps(
      promotion::ParseReply(fetch->body(), "Canvas_Start_Honor sub list"));
  if (!apps) {
    Info("获取数据失败");
    co_return;
  }
  subAppDataList = GetJsonDataList(*apps);
  // This second scan may overwrite the mark found in the top list; without a match here, the
  // earlier mark stays.
  ScanDownloadMark(*apps);
  DataGetFinish();
}

// Looks for the host's own package and takes its download mark into ios_id, which DownloadGame
// later tests. The loop does not stop at a match, so with duplicate entries the last one decides,
// and with none ios_id is left alone.
void Canvas_Start_Honor::ScanDownloadMark(const std::vector<JsonNode>& apps) {
  for (const auto& app : apps)
    if (PackageIdOfLink(app["app_link"].ToString()) == appBag)
      ios_id = promotion::DownloadMark(app["is_recommend"].ToString());
}

// The button is optional: a scene without one simply skips the refresh, and the lists stay
// available to the other readers.
void Canvas_Start_Honor::DataGetFinish() {
  if (MoreGameBtnAnim_guoNei::Instance) MoreGameBtnAnim_guoNei::Instance->ShowItem();
}

// Returns the apps whose package, taken from app_link, is not in the host's installed list,
// keeping their order. Being static, it reads that list through Instance(); with no host or an
// empty list it returns all the apps unchanged. For installed "a" and links leading to "a", "b"
// and "c", the result holds "b" and "c".
std::vector<JsonNode> Canvas_Start_Honor::GetJsonDataList(const std::vector<JsonNode>& apps) {
  engine::Ref<Canvas_Start_Honor> host = Instance();
  // A named empty list gives the reference below something lasting to bind to when there is no
  // host, and avoids copying the installed list when there is one.
  static const std::vector<std::string> kNone;
  const std::vector<std::string>& installed = host ? host->appNameList : kNone;
  if (installed.empty()) {
    Info("GetJsonDataList 没有获取到本地安装的appNameList");
    return apps;
  }
  std::vector<JsonNode> out;
  for (const auto& app : apps) {
    std::string id = PackageIdOfLink(app["app_link"].ToString());
    if (Contains(installed, id)) {
      Info("GetJsonDataList 排除已经安装的app：" + id);
      continue;
    }
    out.push_back(app);
  }
  return out;
}

// An even draw picks the top list and an odd one the sub list. The choice is made before the
// emptiness test, so an empty chosen list gives no app even when the other has some.
std::optional<JsonNode> Canvas_Start_Honor::GetRandomAppData() {
  const auto& list = engine::random::Range(0, 100) % 2 == 0 ? topAppDataList : subAppDataList;
  if (list.empty()) return std::nullopt;
  return ArrayTools::GetRandomItem(list);
}

// Serves only a request for exactly three apps, asking for one from the top list and then two from
// the sub list, so the top entry comes first. Any other count returns an empty result.
std::vector<JsonNode> Canvas_Start_Honor::GetRandomAppData(int dataCount) {
  std::vector<JsonNode> out;
  if (dataCount != 3) return out;
  out = ArrayTools::GetRandomItem(topAppDataList, 1);
  for (auto& app : ArrayTools::GetRandomItem(subAppDataList, 2))
    out.push_back(std::move(app));
  return out;
}

std::vector<JsonNode> Canvas_Start_Honor::GetRandomJsonData(const JsonNode& jsonDataAll,
                                                            int dataCount) {
  return ArrayTools::GetRandomItem(jsonDataAll.Elements(), dataCount);
}

void Canvas_Start_Honor::ShowMoreGameView1() {
  ShowMoreGameView(moreGameViewSlot);
}
void Canvas_Start_Honor::ShowMoreGameView2() {
  ShowMoreGameView(moreGameViewSlot2);
}

// Does nothing until the top list has entries and the slot is set, so an early tap leaves the
// banner and the slot's present content untouched.
void Canvas_Start_Honor::ShowMoreGameView(const engine::Ref<engine::Transform>& slot) {
  if (topAppDataList.empty() || !slot) return;
  // Old children go first, so that repeated taps do not stack pages in the slot.
  MethodExtensionForTransform::DestoryAllChild(*slot);
  engine::Ref<engine::GameObject> page = SceneObjectTools::CreateEntity(moreGameViewPrefab, slot);
  if (auto ctrl = page ? page->GetComponent<RecommendedGameListCtrl>() : nullptr) ctrl->Show();
  // The banner is hidden even when the prefab yields no page or no controller, as this line stands
  // outside that test.
  MyADManager::StaticHideBanner();
}

void Canvas_Start_Honor::ShowBanner() {
  ShowBannerSoon();
}

// Refuses while a promotion page fills either slot, while the exit or game-over panel is showing,
// or in a listed scene. The panels are tested for existence first, since a scene need not hold
// them.
bool Canvas_Start_Honor::IsCanShowBanner() const {
  if (SlotOpen(moreGameViewSlot) || SlotOpen(moreGameViewSlot2)) return false;
  if (ExitWithRecommendedGame::Instance && ExitWithRecommendedGame::Instance->isShowing())
    return false;
  if (GameOverWithRecommendedGame::Instance && GameOverWithRecommendedGame::Instance->isShowing())
    return false;
  return !ActiveSceneIn(sceneNameList_NoBanner);
}

// A target that fails the check is dropped here and never reaches the ad manager.
void Canvas_Start_Honor::ClickNewGameIcon(const std::string& url) {
  if (!promotion::CheckAppTarget(url, "ClickNewGameIcon")) return;
  MyADManager::ShowNewGame(url);
}

// Mark "2" on the host's own list entry selects the direct download. Any other mark, an empty one
// or a missing host falls back to ClickNewGameIcon, which checks the target itself; that is why
// the check below covers only the direct path.
void Canvas_Start_Honor::DownloadGame(const std::string& url) {
  engine::Ref<Canvas_Start_Honor> host = Instance();
  if (!host || host->ios_id != "2") {
    ClickNewGameIcon(url);
    return;
  }
  if (!promotion::CheckAppTarget(url, "DownloadGame")) return;
  MyADManager::DownloadNewGame(url);
}

// An empty result covers two cases: there is no host, or SetPara has not supplied a package yet.
std::string Canvas_Start_Honor::StaticGetAppBag() {
  engine::Ref<Canvas_Start_Honor> host = Instance();
  return host ? host->appBag : std::string();
}

// Deletes all stored preferences, not just those belonging to the promotion code.
void Canvas_Start_Honor::ClearSave() {
  engine::prefs::DeleteAll();
}

// ---- Overseas host ----------------------------------------------------------------------------

namespace {
// Builds the lookup from country code to locale text on first use and keeps it for the rest of the
// run. Grouped codes are joined to their language prefix, so "TW" under "zh" becomes "zh-TW" and
// "KE" under "sw" becomes "sw-KE".
const std::map<std::string, std::string, std::less<>>& CountryTable() {
  static const auto table = [] {
    std::map<std::string, std::string, std::less<>> t;
    const std::pair<const char*, std::vector<const char*>> prefixed[] = {
        {"zh", {"CN", "TW", "HK", "MO"}},
        {"ar",
         {"DZ", "BH", "EG", "IQ", "JO", "KW", "LB", "LY", "MA", "OM", "QA", "SA", "TN", "AE",
          "YE"}},
        {"en", {"AU", "BZ", "CB", "IE", "JM", "NZ", "PH", "TT", "GB", "US", "ZW"}},
        {"es",
         {"AR", "BO", "CL", "CO", "CR", "DO", "EC", "SV", "GT", "HN", "MX", "NI", "PA", "PY", "PE",
          "PR", "ES", "UY", "VE"}},
        {"fr", {"FR", "MC"}},
        {"de", {"AT", "DE", "LI"}},
        {"pt", {"BR", "PT"}},
        {"ms", {"BN", "MY"}},
        {"fa", {"IR"}},
        {"sq", {"AL"}},
        {"hy", {"AM"}},
        {"be", {"BY"}},
        {"bg", {"BG"}},
        {"bn", {"BD"}},
        {"hr", {"HR"}},
        {"cs", {"CZ"}},
        {"da", {"DK"}},
        {"div", {"MV"}},
        {"nl", {"NL"}},
        {"et", {"EE"}},
        {"fo", {"FO"}},
        {"ka", {"GE"}},
        {"el", {"GR"}},
        {"he", {"IL"}},
        {"hu", {"HU"}},
        {"is", {"IS"}},
        {"id", {"ID"}},
        {"it", {"IT"}},
        {"ja", {"JP"}},
        {"ko", {"KR"}},
        {"lv", {"LV"}},
        {"lt", {"LT"}},
        {"mk", {"MK"}},
        {"mn", {"MN"}},
        {"pl", {"PL"}},
        {"ro", {"RO"}},
        {"sk", {"SK"}},
        {"sl", {"SI"}},
        {"sw", {"KE"}},
        {"sv", {"SE"}},
        {"th", {"TH"}},
        {"tr", {"TR"}},
        {"uk", {"UA"}},
        {"ur", {"PK"}},
        {"uz", {"UZ"}},
        {"vi", {"VN"}},
    };
    // Assignment by key means that a code listed twice would silently keep its last locale, so
    // each code should stand in one group only.
    for (const auto& [prefix, codes] : prefixed)
      for (const char* code : codes)
        t[code] = std::string(prefix) + "-" + code;
    t["AF"] = "fa_AF";
    // These codes have no language prefix and map to themselves: "CA" stays "CA". Listing them
    // matters, because an unlisted code becomes "other".
    for (const char* code :
         {"SG", "IN", "ZA", "SY", "BE", "CA", "FI", "LU", "CH", "KZ", "NO", "RU"})
      t[code] = code;
    return t;
  }();
  return table;
}
}  // namespace

engine::Ref<Canvas_Start_Honor_overseas> Canvas_Start_Honor_overseas::Instance() {
  if (instance) return instance;
  return engine::Engine::Current().FindObjectOfType<Canvas_Start_Honor_overseas>();
}

void Canvas_Start_Honor_overseas::Awake() {
  if (!Instance()) instance = this;
}

void Canvas_Start_Honor_overseas::Start() {
  LowerSceneNames(sceneNameList_NoBanner);
  LowerSceneNames(sceneNameList_ShowVandrelAD);
}

// Subscribing here and unsubscribing in OnDisable means language events reach the host only while
// it is enabled. The token must be kept, as it is what ends the subscription.
void Canvas_Start_Honor_overseas::OnEnable() {
  token_ = engine::events::Subscribe(*this, &Canvas_Start_Honor_overseas::OnEvent);
}

void Canvas_Start_Honor_overseas::OnDisable() {
  engine::events::Unsubscribe(token_);
  token_ = 0;
}

// Other language events are logged and ignored; only the value update rewrites the country and
// asks for the list again.
void Canvas_Start_Honor_overseas::OnEvent(const MyLanguageEvent& e) {
  Info(" Receive message: " + e.EventName);
  if (e.EventName == MyLanguageEvent::kUpdateValue) UpdateValue();
}

// The lookup is exact: "CN" gives "zh-CN", while "cn" or an empty text gives "other". The result
// is thus never empty, which counts in GetAppList, where an empty country blocks the request.
std::string Canvas_Start_Honor_overseas::CountryLocale(const std::string& code) {
  const auto& table = CountryTable();
  auto it = table.find(code);
  return it == table.end() ? "other" : it->second;
}

// Stores the locale before touching the language, since the language follows from it. Only "zh-CN"
// selects Chinese, so "TW" is stored as "zh-TW" but sets English. This method does not request the
// app list itself.
void Canvas_Start_Honor_overseas::SetCountry(const std::string& value, bool withRefresh) {
  Info("SetCountry Start");
  _country = CountryLocale(value);
  Info("SetCountry 1");
  if (auto language = MyAppLanguage::Instance())
    language->Set(_country == "zh-CN" ? MyAppLanguageType::Chinese : MyAppLanguageType::English);
  Info("SetCountry 2");
  if (withRefresh) MyLanguageEvent::UpdateValue();
  Info("SetCountry End");
}

// No value means there is no host; an empty text means a host whose country has not been set yet.
std::optional<std::string> Canvas_Start_Honor_overseas::StaticGetCountry() {
  engine::Ref<Canvas_Start_Honor_overseas> host = Instance();
  if (!host) return std::nullopt;
  return host->_country;
}

// Narrows the country to the two language cases, replacing a finer locale: "fr-FR" becomes "en-US"
// when the language is not Chinese. A missing language object also gives "en-US". The list is then
// requested for the new country.
void Canvas_Start_Honor_overseas::UpdateValue() {
  engine::Ref<MyAppLanguage> language = MyAppLanguage::Instance();
  _country = language && language->IsChinese() ? "zh-CN" : "en-US";
  GetAppList();
}

// Splits the plug-in text at the bars and ignores what follows a second one: "12|com.demo.game|x"
// gives app code "12" and package "com.demo.game". An empty text changes nothing and sends
// nothing.
void Canvas_Start_Honor_overseas::SetPara(const std::string& value) {
  if (value.empty()) return;
  Info("ADS Canvas_Start_Honor_overseas SetHuaWeiPara:" + value);
  // A text without "|" is all app code and leaves the package unknown.
  auto bar = value.find('|');
  appCode = value.substr(0, bar);
  // Without a bar appBag is not assigned, so a package received earlier stays in place.
  if (bar != std::string::npos) {
    std::string rest = value.substr(bar + 1);
    appBag = rest.substr(0, rest.find('|'));
  }
  GetAppList();
  Info("ADS Canvas_Start_Honor_overseas SetHuaWeiPara end");
  // The code check is posted whether or not GetAppList went ahead, so it may go out before the
  // country is known; its form does not use the country.
  StartRoutine(CheckCode());
}

void Canvas_Start_Honor_overseas::SetAppList(const std::string& appList) {
  appNameList = SplitDroppingEmpty(appList, ',');
  GetAppList();
}

// Gate shared by the calls that change the country, package or installed list. It returns quietly
// while country or package is missing, so those values may arrive in either order as long as a
// later call comes through here.
void Canvas_Start_Honor_overseas::GetAppList() {
  Info("GetAppList:" + _country + "|" + appBag);
  if (_country.empty() || appBag.empty()) return;
  // A request still running is stopped first, so that a late reply for the former country or
  // package cannot overwrite the newer one.
  if (listRoutine_.running()) StopRoutine(listRoutine_);
  listRoutine_ = StartRoutine(IEGetAppList());
  if (engine::Ref<VandrelInterAD> advert = VandrelInterAD::Instance()) advert->GetData();
}

// The body goes to ShowItem whatever the request's outcome; ShowItem is what rejects a failed or
// malformed reply.
engine::Routine Canvas_Start_Honor_overseas::IEGetAppList() {
  const int id = MakerServices::OverseasListId(MakerServices::Channel(), MakerServices::Label());
  auto request = MakerServices::PostWebApi(
      "/v1/api/appList", {{"country", _country}, {"id", std::to_string(id)}, {"limit", "1000"}});
  co_await std::static_pointer_cast<engine::AsyncOperation>(request);
  Info(request->error() + " " + std::to_string(request->status()) + " " + request->body());
  ShowItem(request->body());
}

// Checks the reply in stages and commits only at the end. While sorting, it takes the host's own
// app out of the list and keeps its tag as the download mark, and it drops installed apps. With
// five apps, one its own and two others installed, appInfoNum becomes 5 and appInfos holds 2.
void Canvas_Start_Honor_overseas::ShowItem(const std::string& jsonValue) {
  JsonNode reply = promotion::ParseReply(jsonValue, "Canvas_Start_Honor_overseas app list");
  if (!reply.IsValid()) return;
  if (!promotion::StatusIs(reply, "200")) {
    Info("获取数据失败");
    return;
  }
  // Read into temporaries: only a whole, good reply replaces what the host holds.
  JsonNode apps = reply["data"]["apps"];
  if (!apps.IsArray()) {
    Info("获取数据失败 catch");
    return;
  }
  std::vector<JsonNode> all = apps.Elements();
  std::vector<JsonNode> kept;
  std::string ownMark;
  for (const auto& app : all) {
    // One entry without a plain app_bag value rejects the whole reply, not just that entry;
    // returning from here leaves the stored lists and mark as they were.
    if (!app["app_bag"].IsValid() || app["app_bag"].IsObject() || app["app_bag"].IsArray()) {
      Info("获取数据失败 catch");
      return;
    }
    const std::string bag = app["app_bag"].ToString();
    if (bag == appBag)
      ownMark = app["tag_name"].ToString();
    else if (!Contains(appNameList, bag))
      kept.push_back(app);
  }
  // The mark is replaced even when the own app is not listed, so a mark from an earlier reply is
  // then cleared.
  ios_id = ownMark;
  // The count must be taken before the move below empties the list.
  appInfoNum = static_cast<int>(all.size());
  appInfosAll = std::move(all);
  appInfos = std::move(kept);
  Info("ADS GetAppList ShowItem");
  // Only a button the scene holds: none is made for the hand-over.
  if (auto button = engine::Engine::Current().FindObjectOfType<MoreGameBtnAnim>())
    button->ShowItem(appInfos);
}

// Both tests are needed: appInfoNum counts apps before filtering, so it can be above 0 while
// appInfos is empty because every app was installed or the host's own.
std::optional<JsonNode> Canvas_Start_Honor_overseas::GetRandomAppData() {
  if (appInfoNum == 0 || appInfos.empty()) return std::nullopt;
  return ArrayTools::GetRandomItem(appInfos);
}

// The pointer leads to the host's own list, which the next good reply replaces. Callers should not
// hold on to it or to its elements, and must expect an empty list as well as null.
const std::vector<JsonNode>* Canvas_Start_Honor_overseas::GetAppDataList() const {
  return appInfoNum == 0 ? nullptr : &appInfos;
}

void Canvas_Start_Honor_overseas::ShowMoreGameView1() {
  ShowMoreGameView(moreGameViewSlot);
}
void Canvas_Start_Honor_overseas::ShowMoreGameView2() {
  ShowMoreGameView(moreGameViewSlot2);
}

void Canvas_Start_Honor_overseas::ShowMoreGameView(const engine::Ref<engine::Transform>& slot) {
  // This flag hands the request to the ad manager before the list is looked at, so it works even
  // when no apps have been fetched.
  if (MyADManager::Instance && MyADManager::Instance->IsPingBiMoreGame) {
    MyADManager::Instance->MoreGame();
    return;
  }
  if (appInfos.empty() || !slot) return;
  // Clearing the slot keeps a second tap from adding another page beside the first.
  MethodExtensionForTransform::DestoryAllChild(*slot);
  engine::Ref<engine::GameObject> page = SceneObjectTools::CreateEntity(moreGameViewPrefab, slot);
  if (auto ctrl = page ? page->GetComponent<RecommendedGameListCtrl_HonorOverseas>() : nullptr)
    ctrl->Show();
}

void Canvas_Start_Honor_overseas::ShowBanner() {
  ShowBannerSoon();
}

// Follows the domestic rule with the overseas exit panel, but tests no game-over panel.
bool Canvas_Start_Honor_overseas::IsCanShowBanner() const {
  if (SlotOpen(moreGameViewSlot) || SlotOpen(moreGameViewSlot2)) return false;
  if (ExitWithRecommendedGame_HonorOverseas::Instance &&
      ExitWithRecommendedGame_HonorOverseas::Instance->isShowing())
    return false;
  return !ActiveSceneIn(sceneNameList_NoBanner);
}

// The click is reported only after the target passes the check, so a rejected link is not counted.
void Canvas_Start_Honor_overseas::ClickNewGameIcon(const std::string& url) {
  if (!promotion::CheckAppTarget(url, "ClickNewGameIcon")) return;
  StaticMoreClick();
  MyADManager::ShowNewGame(url);
}

// Works like the domestic choice on mark "2", with a click report added. The fallback leaves
// reporting to ClickNewGameIcon, so an accepted target is reported once on either path.
void Canvas_Start_Honor_overseas::DownloadGame(const std::string& url) {
  engine::Ref<Canvas_Start_Honor_overseas> host = Instance();
  if (!host || host->ios_id != "2") {
    ClickNewGameIcon(url);
    return;
  }
  if (!promotion::CheckAppTarget(url, "DownloadGame")) return;
  StaticMoreClick();
  MyADManager::DownloadNewGame(url);
}

// Returns the stored id, or makes one from the clock on first use and saves it, so later calls and
// later runs see the same text. Despite the name, it holds no hardware or network address, only
// the milliseconds counted from the start of 1900.
std::string Canvas_Start_Honor_overseas::GetMacIp() {
  if (engine::prefs::HasKey(kMacIpKey)) return engine::prefs::GetString(kMacIpKey);
  const engine::DateTime epoch{1900, 1, 1, 0, 0, 0};
  const double ms =
      static_cast<double>(engine::DateTime::SecondsBetween(epoch, engine::DateTime::Now())) *
      1000.0;
  char buffer[64];
  // Fifteen significant digits hold present-day values, which have 13, without an exponent:
  // 3900000000 seconds become "3900000000000". A fraction would bring a decimal point, which the
  // loop below removes.
  std::snprintf(buffer, sizeof buffer, "%.15G", ms);
  std::string id;
  for (const char* p = buffer; *p; ++p)
    if (*p != '.') id.push_back(*p);
  engine::prefs::SetString(kMacIpKey, id);
  return id;
}

std::string Canvas_Start_Honor_overseas::StaticGetMacIp() {
  engine::Ref<Canvas_Start_Honor_overseas> host = Instance();
  return host ? host->GetMacIp() : std::string();
}

// No value stands for a missing host, while an empty text stands for a host that has not received
// its app code.
std::optional<std::string> Canvas_Start_Honor_overseas::StaticGetAppCode() {
  engine::Ref<Canvas_Start_Honor_overseas> host = Instance();
  if (!host) return std::nullopt;
  return host->appCode;
}

std::optional<std::string> Canvas_Start_Honor_overseas::StaticGetAppBag() {
  engine::Ref<Canvas_Start_Honor_overseas> host = Instance();
  if (!host) return std::nullopt;
  return host->appBag;
}

// No value has two causes here: there is no host, or SetAdvertId has not been called on it.
std::optional<std::string> Canvas_Start_Honor_overseas::StaticGetAdvertId() {
  engine::Ref<Canvas_Start_Honor_overseas> host = Instance();
  if (!host) return std::nullopt;
  return host->advertId;
}

// The saved device id goes with the other preferences, so the next GetMacIp call creates a new
// one.
void Canvas_Start_Honor_overseas::ClearSave() {
  engine::prefs::DeleteAll();
}

// ---- Reports ----------------------------------------------------------------------------------

engine::Routine Canvas_Start_Honor_overseas::Report(std::string path,
                                                    std::function<engine::WebForm()> form,
                                                    bool carriesDeviceId) {
  // The wait comes before form() runs, so for these reports the device id is neither read nor
  // created until consent is given. The form also picks up the country and codes as they stand
  // after the wait, not as they were when the report was requested.
  if (carriesDeviceId && !promotion::PrivacyConsent::Given()) {
    Info("ADS report " + path + " waits for the privacy consent");
    co_await engine::WaitUntil{[] { return promotion::PrivacyConsent::Given(); }};
  }
  auto request = MakerServices::PostWebApi(path, form());
  co_await std::static_pointer_cast<engine::AsyncOperation>(request);
  Info(path + " " + request->error() + " " + std::to_string(request->status()) + " " +
       request->body());
}

// Passes true because its form holds mac_ip. Any report that adds that field must do the same, or
// it would be sent without waiting for consent.
engine::Routine Canvas_Start_Honor_overseas::Advert() {
  return Report(
      "/v1/api/Advert",
      [this] {
        return engine::WebForm{
            {"country", _country}, {"app_code", appCode}, {"mac_ip", GetMacIp()}};
      },
      true);
}

// Carries the device id as well, so it waits in the same way. An advert id that was never set is
// sent as an empty text.
engine::Routine Canvas_Start_Honor_overseas::AdvertSuccess() {
  return Report(
      "/v1/api/AdvertSuccess",
      [this] {
        return engine::WebForm{{"country", _country},
                               {"app_code", appCode},
                               {"mac_ip", GetMacIp()},
                               {"advert_id", advertId.value_or("")}};
      },
      true);
}

// Identifies the advert but not the device, so it is sent without the consent wait.
engine::Routine Canvas_Start_Honor_overseas::ADClick() {
  return Report(
      "/v1/api/Click",
      [this] {
        return engine::WebForm{
            {"country", _country}, {"app_code", appCode}, {"advert_id", advertId.value_or("")}};
      },
      false);
}

engine::Routine Canvas_Start_Honor_overseas::MoreClick() {
  return Report(
      "/v1/api/MoreClick",
      [this] {
        return engine::WebForm{{"country", _country}, {"app_code", appCode}};
      },
      false);
}

engine::Routine Canvas_Start_Honor_overseas::CommentClick() {
  return Report(
      "/v1/api/CommentClick",
      [this] {
        return engine::WebForm{{"country", _country}, {"app_code", appCode}};
      },
      false);
}

engine::Routine Canvas_Start_Honor_overseas::Protocol() {
  return Report(
      "/v1/api/Protocol",
      [this] {
        return engine::WebForm{{"country", _country}};
      },
      false);
}

// Sends the code and package pair from SetPara. The package is empty if no text with a bar has
// arrived yet.
engine::Routine Canvas_Start_Honor_overseas::CheckCode() {
  return Report(
      "/v1/api/checkCode",
      [this] {
        return engine::WebForm{{"app_code", appCode}, {"app_bag", appBag}};
      },
      false);
}

// The Start_ methods run their report as a routine on this host and return without waiting for it
// to be sent.
void Canvas_Start_Honor_overseas::Start_Advert() {
  StartRoutine(Advert());
}
void Canvas_Start_Honor_overseas::Start_AdvertSuccess() {
  StartRoutine(AdvertSuccess());
}
void Canvas_Start_Honor_overseas::Start_ADClick() {
  StartRoutine(ADClick());
}
void Canvas_Start_Honor_overseas::Start_MoreClick() {
  StartRoutine(MoreClick());
}
void Canvas_Start_Honor_overseas::Start_CommentClick() {
  StartRoutine(CommentClick());
}
void Canvas_Start_Honor_overseas::Start_Protocol() {
  StartRoutine(Protocol());
}

// Generates the static forms, each of which finds the host and calls the matching Start_ method. A
// new report needs its declaration in the class as well as a line here.
#define GAME_STATIC_REPORT(Name, Start)                                            \
  void Canvas_Start_Honor_overseas::Name() {                                       \
    if (engine::Ref<Canvas_Start_Honor_overseas> host = Instance()) host->Start(); \
  }
GAME_STATIC_REPORT(StaticAdvert, Start_Advert)
GAME_STATIC_REPORT(StaticAdvertSuccess, Start_AdvertSuccess)
GAME_STATIC_REPORT(StaticADClick, Start_ADClick)
GAME_STATIC_REPORT(StaticMoreClick, Start_MoreClick)
GAME_STATIC_REPORT(StaticCommentClick, Start_CommentClick)
GAME_STATIC_REPORT(StaticProtocol, Start_Protocol)
#undef GAME_STATIC_REPORT

// ---- Registration -----------------------------------------------------------------------------

namespace {
using H = Canvas_Start_Honor;
using O = Canvas_Start_Honor_overseas;
using Text = void (H::*)(const std::string&);
using OText = void (O::*)(const std::string&);

// Registration runs while static objects are initialised. Members are tied to text names, so
// renaming one in the class does not change the name it is registered under. The two fetched app
// lists are left out, as they are filled at run time.
const auto kRegCanvasStartHonor =
    engine::Register<H, engine::Behaviour>("Canvas_Start_Honor")
        .Field("sceneNameList_NoBanner", &H::sceneNameList_NoBanner)
        .Field("sceneNameList_ShowVandrelAD", &H::sceneNameList_ShowVandrelAD)
        .Field("sceneNameList_ShowJuHe", &H::sceneNameList_ShowJuHe)
        .Field("moreGameViewPrefab", &H::moreGameViewPrefab)
        .Field("moreGameViewSlot", &H::moreGameViewSlot)
        .Field("moreGameViewSlot2", &H::moreGameViewSlot2)
        .Field("ios_id", &H::ios_id)
        .Field("appBag", &H::appBag)
        .Field("appNameList", &H::appNameList)
        .Method("SetPara", static_cast<Text>(&H::SetPara))
        .Method("SetAppList", static_cast<Text>(&H::SetAppList))
        .Method("ShowMoreGameView1", &H::ShowMoreGameView1)
        .Method("ShowMoreGameView2", &H::ShowMoreGameView2)
        .Method("ShowBanner", &H::ShowBanner)
        .Method("ClearSave", &H::ClearSave);

// Also exposes the Start_ report methods and UpdateValue by name. The advert id and the fetched
// app lists are not registered, although the count appInfoNum is.
const auto kRegCanvasStartHonorOverseas =
    engine::Register<O, engine::Behaviour>("Canvas_Start_Honor_overseas")
        .Field("sceneNameList_NoBanner", &O::sceneNameList_NoBanner)
        .Field("sceneNameList_ShowVandrelAD", &O::sceneNameList_ShowVandrelAD)
        .Field("moreGameViewPrefab", &O::moreGameViewPrefab)
        .Field("moreGameViewSlot", &O::moreGameViewSlot)
        .Field("moreGameViewSlot2", &O::moreGameViewSlot2)
        .Field("ios_id", &O::ios_id)
        .Field("_country", &O::_country)
        .Field("appCode", &O::appCode)
        .Field("appBag", &O::appBag)
        .Field("appInfoNum", &O::appInfoNum)
        .Field("appNameList", &O::appNameList)
        .Method("SetPara", static_cast<OText>(&O::SetPara))
        .Method("SetAppList", static_cast<OText>(&O::SetAppList))
        .Method("GetAppList", &O::GetAppList)
        .Method("ShowMoreGameView1", &O::ShowMoreGameView1)
        .Method("ShowMoreGameView2", &O::ShowMoreGameView2)
        .Method("ShowBanner", &O::ShowBanner)
        .Method("UpdateValue", &O::UpdateValue)
        .Method("Start_Advert", &O::Start_Advert)
        .Method("Start_AdvertSuccess", &O::Start_AdvertSuccess)
        .Method("Start_ADClick", &O::Start_ADClick)
        .Method("Start_MoreClick", &O::Start_MoreClick)
        .Method("Start_CommentClick", &O::Start_CommentClick)
        .Method("Start_Protocol", &O::Start_Protocol)
        .Method("ClearSave", &O::ClearSave);
}  // namespace

}  // namespace game
