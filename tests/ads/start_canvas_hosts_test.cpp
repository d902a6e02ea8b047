/*
 * Runs two promotion hosts against a local test server and checks how they fetch, filter and keep
 * their app lists. The domestic host asks for its second list after a good first one, and the
 * overseas host asks once it knows its package. A reply replaces the stored lists when it passes
 * the checks, and otherwise leaves them alone. Replies arrive in real time while frames are
 * simulated, so the tests wait on conditions and not on fixed frame counts. Further tests cover
 * banners, tap targets, locales and reports held for consent.
 */
#include "ads/start_canvas_hosts.h"

#include <gtest/gtest.h>

#include "ads/web_services.h"
#include "core/language.h"
#include "platform/datetime.h"
#include "platform/prefs.h"
#include "platform/web.h"
#include "support/promotion_fixture.h"

namespace {

using engine::JsonNode;
using game::ADType;
using game::Canvas_Start_Honor;
using game::Canvas_Start_Honor_overseas;

// Reduces each record to its name and keeps the list's order, so one comparison checks both the
// filtering and the order.
std::vector<std::string> Names(const std::vector<JsonNode>& apps) {
  std::vector<std::string> out;
  for (const auto& a : apps)
    out.push_back(a["app_name"].ToString());
  return out;
}

// Helpers for the host that reads two lists by query string, one after the other.
class DomesticHostTest : public testing_support::PromotionTest {
 protected:
  engine::Ref<Canvas_Start_Honor> MakeHost() {
    auto go = engine::GameObject::Create("Canvas_Start");
    return go->AddComponent<Canvas_Start_Honor>();
  }
  // The type 2 reply ends up in topAppDataList and the type 5 reply in subAppDataList.
  void ServeLists(const std::string& top, const std::string& sub) {
    server_.On("/port/api/appList?type=2", {top});
    server_.On("/port/api/appList?type=5", {sub});
  }
  // Counts open requests across the whole engine, whichever object started them.
  static std::size_t InFlight() {
    return engine::Engine::Current().Get<engine::WebRequests>().inFlight();
  }
  // SetAppList starts the fetches; each ends by its reply or by the engine's timeout, and is
  // read one frame later. Done when no request has been open for a few frames.
  void Refetch(Canvas_Start_Honor& host, const std::string& installed) {
    host.SetAppList(installed);
    int quiet = 0;
    ASSERT_TRUE(StepUntil([&] {
      // One empty frame is not enough: between reading the first list and asking for the second
      // there may be nothing in flight. Three such frames in a row are needed, and an open request
      // sets the count back to 0.
      quiet = InFlight() == 0 ? quiet + 1 : 0;
      return quiet >= 3;
    }));
  }
};

TEST_F(DomesticHostTest, TheListsArriveWhileFramesGoOn) {
  engine::web::Settings().totalTimeout = 0.5;
  auto host = MakeHost();
  Step();
  ServeLists(DomesticReply(2, "top"), DomesticReply(2, "sub"));
  // Replaces the instant reply just registered for this address. A 30 s delay against a 0.5 s
  // timeout means the fetch can only end by timing out.
  server_.On("/port/api/appList?type=2", {DomesticReply(2, "top"), 200, "application/json", 30});
  const long long firstFrame = engine::Time::frameCount();
  const double firstTime = engine::Time::unscaledTime();
  host->SetAppList("");
  EXPECT_TRUE(log_.Contains("获取数据 0"));
  // Waits until the server has really received the request, so the 30 frames that follow run while
  // it is open.
  ASSERT_TRUE(StepUntil([&] { return server_.requestCount() == 1; }));
  StepFrames(30);
  EXPECT_FALSE(log_.Contains("获取moreGameList数据")) << "still waiting for the silent service";
  ASSERT_TRUE(StepUntil([&] { return log_.Contains("获取moreGameList数据 失败"); }));
  const long long frames = engine::Time::frameCount() - firstFrame;
  EXPECT_GT(frames, 30);
  // Time advanced by exactly one kFrame per frame, so waiting for the service neither blocked nor
  // stretched a frame.
  EXPECT_NEAR(engine::Time::unscaledTime() - firstTime, frames * kFrame, 1e-6);
  EXPECT_TRUE(host->topAppDataList.empty());

  // 0.1 s is well within the 0.5 s timeout, so this fetch succeeds, yet not within the single
  // frame stepped below.
  server_.On("/port/api/appList?type=2", {DomesticReply(2, "top"), 200, "application/json", 0.1});
  host->SetAppList("");
  Step();
  EXPECT_TRUE(host->topAppDataList.empty());
  // The second list is asked for after the first has been taken, so waiting for it covers both.
  ASSERT_TRUE(StepUntil([&] { return host->subAppDataList.size() == 2; }));
  EXPECT_EQ(Names(host->topAppDataList), (std::vector<std::string>{"top0", "top1"}));
}

TEST_F(DomesticHostTest, FetchesBothListsWithoutInstalledAppsAndLearnsItsDownloadMode) {
  auto host = MakeHost();
  Step();
  // Tells the host its own package, which it later looks up in the list to learn its download
  // mode.
  host->SetPara("com.maker.top1");
  std::string top = DomesticReply(3, "top");
  // The app's own record asks for direct downloads.
  const std::string own = R"("app_link":"market://details?id=com.maker.top1","is_recommend":"0")";
  // Relies on the fixture writing exactly this text: if find came back empty-handed, replace would
  // throw for a position past the end.
  top.replace(top.find(own), own.size(),
              R"("app_link":"market://details?id=com.maker.top1","is_recommend":"1")");
  ServeLists(top, DomesticReply(2, "sub"));
  // Leading, doubled and trailing commas must not yield empty names; two packages are left.
  Refetch(*host, ",com.maker.top0,,com.maker.sub1,");
  EXPECT_EQ(host->appNameList, (std::vector<std::string>{"com.maker.top0", "com.maker.sub1"}));
  // Of three apps top0 is dropped as installed, while top1 stays although it is the host's own
  // package.
  EXPECT_EQ(Names(host->topAppDataList), (std::vector<std::string>{"top1", "top2"}));
  EXPECT_EQ(Names(host->subAppDataList), (std::vector<std::string>{"sub0"}));
  // Learned from the is_recommend value of 1 in the record of the host's own package.
  EXPECT_EQ(host->ios_id, "2");
  EXPECT_TRUE(log_.Contains("获取moreGameList数据 成功"));
}

TEST_F(DomesticHostTest, ABadReplyChangesNothingAndStopsTheSecondList) {
  auto host = MakeHost();
  Step();
  ServeLists(DomesticReply(2, "top"), DomesticReply(2, "sub"));
  Refetch(*host, "");
  ASSERT_EQ(host->topAppDataList.size(), 2u);
  host->SetPara("com.maker.top0");
  // Given a known value first, so that a bad reply which reset the mode would be noticed.
  host->ios_id = "2";
  const std::string noLink = R"({"status":"success","data":{"num":1,"apps":[{"app_name":"x"}]}})";
  struct Case {
    std::string name;
    testing_support::CannedReply reply;
  };
  // Each case fails at a different point, from the transport through the JSON text and the status
  // to the type or presence of a single field.
  const std::vector<Case> cases = {
      {"not JSON", {"<html>busy</html>"}},
      {"no app_link", {noLink}},
      {"num not an integer", {R"({"status":"success","data":{"num":"1","apps":[]}})"}},
      {"refused", {R"({"status":"fail","data":{}})"}},
      {"HTTP error", {"{}", 500}},
      {"past the timeout", {DomesticReply(1, "late"), 200, "application/json", 30}},
  };
  for (const Case& c : cases) {
    log_.Clear();
    // The path covers both list types, so exactly one more query means the type 5 list was not
    // asked for.
    const std::size_t before = QueriesTo("/port/api/appList").size();
    server_.On("/port/api/appList?type=2", c.reply);
    Refetch(*host, "");
    EXPECT_EQ(Names(host->topAppDataList), (std::vector<std::string>{"top0", "top1"})) << c.name;
    EXPECT_EQ(host->ios_id, "2") << c.name;
    EXPECT_EQ(QueriesTo("/port/api/appList").size(), before + 1) << c.name << ": no second list";
    EXPECT_TRUE(log_.Contains("获取moreGameList数据 失败")) << c.name;
  }
  // A good reply with no apps does empty the list.
  server_.On("/port/api/appList?type=2", {R"({"status":"success","data":{"num":0,"apps":[]}})"});
  Refetch(*host, "");
  EXPECT_TRUE(host->topAppDataList.empty());
}

TEST_F(DomesticHostTest, BannerIsRefusedInNoBannerScenesAndWhileAPageIsOpen) {
  auto host = MakeHost();
  // Added before the first frame, because the host lower-cases its lists when it starts; that is
  // how "Shop" later matches "SHOP".
  host->sceneNameList_NoBanner.push_back("Shop");
  auto slot = engine::GameObject::Create("slot");
  host->moreGameViewSlot = &slot->transform();
  // Entering another scene would otherwise destroy the host and the slot between the checks.
  engine::DontDestroyOnLoad(host->gameObject());
  engine::DontDestroyOnLoad(*slot);
  Step();
  EnterScene("Map");
  // The test never adds Map, so this refusal comes from the names the host starts with.
  EXPECT_FALSE(host->IsCanShowBanner());
  EnterScene("SHOP");
  EXPECT_FALSE(host->IsCanShowBanner()) << "the lists are lower-cased";
  EnterScene("lv1");
  EXPECT_TRUE(host->IsCanShowBanner());
  // The scene is still lv1, where a banner was just allowed; a child under the slot is what counts
  // as an open page.
  engine::GameObject::Create("page")->transform().SetParent(&slot->transform());
  EXPECT_FALSE(host->IsCanShowBanner());
}

TEST_F(DomesticHostTest, TapsOpenOrDownloadOnlyCheckedTargets) {
  MakeAd(ADType::Honor);
  auto host = MakeHost();
  Step();
  const std::size_t since = plugin().calls().size();
  Canvas_Start_Honor::DownloadGame("market://details?id=com.maker.a");
  // DownloadGame is static, yet the mode on the live host steers it: the same kind of link goes to
  // onApp before this line and to onDownApp after it.
  host->ios_id = "2";
  Canvas_Start_Honor::DownloadGame("market://details?id=com.maker.b");
  // This and the next target have schemes that are refused before the plug-in is reached, so the
  // recorded calls stay at two.
  Canvas_Start_Honor::DownloadGame("javascript:alert(1)");
  Canvas_Start_Honor::ClickNewGameIcon("file:///etc/passwd");
  EXPECT_EQ(Calls(since), (std::vector<std::string>{"onApp", "onDownApp"}));
  EXPECT_EQ(plugin().LastCall("onDownApp")->arg, "market://details?id=com.maker.b");
}

// Helpers for the host that posts its requests as forms, which is why the checks read FormsTo
// instead of queries.
class OverseasHostTest : public testing_support::PromotionTest {
 protected:
  engine::Ref<Canvas_Start_Honor_overseas> MakeHost() {
    auto go = engine::GameObject::Create("Canvas_Start_overseas");
    return go->AddComponent<Canvas_Start_Honor_overseas>();
  }
  // The server has seen `count` list requests and every reply has come back (how soon depends on
  // the machine, not on frames), then the host's routine has had frames to take it.
  bool ListArrived(std::size_t count) {
    return StepUntil([&] {
             // Both conditions are needed: the count alone could be met while the newest reply is
             // still on its way.
             return FormsTo("/v1/api/appList").size() >= count &&
                    engine::Engine::Current().Get<engine::WebRequests>().inFlight() == 0;
           }) &&
           (StepFrames(5), true);
  }
};

TEST_F(OverseasHostTest, CountriesBecomeLocalesAndAListeningHostFollowsTheLanguage) {
  struct Case {
    std::string code, locale;
  };
  // Codes match by exact case, so "cn" falls through to "other" like an empty code. Some values
  // keep a form of their own, such as fa_AF with an underscore and the bare RU.
  const Case table[] = {{"CN", "zh-CN"}, {"JP", "ja-JP"},  {"AF", "fa_AF"}, {"RU", "RU"},
                        {"GB", "en-GB"}, {"MV", "div-MV"}, {"cn", "other"}, {"", "other"}};
  for (const Case& c : table)
    EXPECT_EQ(Canvas_Start_Honor_overseas::CountryLocale(c.code), c.locale) << c.code;
  auto host = MakeHost();
  Step();
  host->SetCountry("JP", true);
  // JP maps to ja-JP, but a host that is listening then follows the app language, which is not
  // Chinese, and ends at en-US.
  EXPECT_EQ(host->_country, "en-US");
  EXPECT_FALSE(game::MyAppLanguage::Instance()->IsChinese());
  host->SetCountry("CN", true);
  EXPECT_EQ(host->_country, "zh-CN");
  EXPECT_TRUE(game::MyAppLanguage::Instance()->IsChinese());
  // Once disabled the host no longer reacts to the language change, so the locale from the table
  // stays.
  host->set_enabled(false);
  host->SetCountry("JP", true);
  EXPECT_EQ(host->_country, "ja-JP");
  EXPECT_EQ(server_.requestCount(), 0u) << "no package yet: no list request";
}

TEST_F(OverseasHostTest, AGoodListDropsInstalledAppsAndItselfABadOneChangesNothing) {
  auto host = MakeHost();
  Step();
  std::string reply = OverseasReply(5);
  const std::string own = R"("app_bag":"com.maker.app2","tag_name":"0")";
  // The host's own record carries tag_name 2, which is where the ios_id checked below comes from.
  reply.replace(reply.find(own), own.size(), R"("app_bag":"com.maker.app2","tag_name":"2")");
  server_.On("/v1/api/appList", {reply});
  host->SetCountry("US", false);
  host->SetAppList("com.maker.app0,");
  EXPECT_EQ(server_.requestCount(), 0u);
  // Supplies the last missing piece: country and installed apps alone sent nothing. The text
  // splits at the bar into the app code and the package.
  host->SetPara("code9|com.maker.app2");
  ASSERT_TRUE(ListArrived(1));
  using Form = std::vector<std::pair<std::string, std::string>>;
  EXPECT_EQ(FormsTo("/v1/api/appList")[0],
            (Form{{"country", "en-US"}, {"id", "2"}, {"limit", "1000"}}));
  // Counts the whole reply, while appInfos holds what is left of it: app0 is installed and app2 is
  // the host itself, so 5 becomes 3.
  EXPECT_EQ(host->appInfoNum, 5);
  EXPECT_EQ(Names(host->appInfos), (std::vector<std::string>{"app1", "app3", "app4"}));
  EXPECT_EQ(host->ios_id, "2");
  StepUntil([&] { return !FormsTo("/v1/api/checkCode").empty(); });
  EXPECT_EQ(FormsTo("/v1/api/checkCode")[0],
            (Form{{"app_code", "code9"}, {"app_bag", "com.maker.app2"}}));

  const std::string bad[] = {"not json", "", R"({"status":500,"data":{"apps":[]}})",
                             R"({"status":200,"data":{}})",
                             R"({"status":200,"data":{"apps":[{"app_name":"no bag"}]}})"};
  for (std::size_t i = 0; i < std::size(bad); ++i) {
    server_.On("/v1/api/appList", {bad[i]});
    host->GetAppList();
    // The good request was the first, so the bad reply at index 0 belongs to request 2, hence i +
    // 2.
    ASSERT_TRUE(ListArrived(i + 2));
    EXPECT_EQ(host->appInfoNum, 5) << bad[i];
    EXPECT_EQ(host->appInfos.size(), 3u) << bad[i];
    EXPECT_EQ(host->ios_id, "2") << bad[i] << ": a failed reply keeps the download mode";
  }
  // A reply without text (the service did not answer) is a warning, not a parse error.
  EXPECT_EQ(log_.Count("json: parse error"), 1) << "only the text that is not JSON";
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Warning, "app list: no reply to read"));
}

TEST_F(OverseasHostTest, ReportsCarryingTheDeviceIdWaitForConsent) {
  // Pins the clock while the id is made; it is then moved to 2030 to show that the second call
  // returns the stored id instead of making a new one.
  engine::DateTime::SetNowOverride(engine::DateTime{2024, 5, 6, 7, 8, 9});
  auto host = MakeHost();
  Step();
  host->SetPara("code9|com.maker.self");
  host->advertId = "ad7";
  const std::string id = host->GetMacIp();
  EXPECT_FALSE(id.empty());
  EXPECT_EQ(id.find('.'), std::string::npos);
  engine::DateTime::SetNowOverride(engine::DateTime{2030, 1, 1, 0, 0, 0});
  EXPECT_EQ(host->GetMacIp(), id) << "made once per install";

  Canvas_Start_Honor_overseas::StaticAdvert();
  Canvas_Start_Honor_overseas::StaticAdvertSuccess();
  Canvas_Start_Honor_overseas::StaticMoreClick();
  // MoreClick goes out without consent, and its arrival shows that reports do reach the server.
  ASSERT_TRUE(StepUntil([&] { return !FormsTo("/v1/api/MoreClick").empty(); }));
  // Gives the two held reports time to arrive, so that their absence below means something.
  StepFor(1);
  EXPECT_TRUE(FormsTo("/v1/api/Advert").empty());
  EXPECT_TRUE(FormsTo("/v1/api/AdvertSuccess").empty());
  // Looks through each field of each request received, so the id would be noticed under any path
  // or field name.
  for (const auto& r : server_.requests())
    for (const auto& [k, v] : r.form)
      EXPECT_NE(v, id) << r.path << " sent the device id before consent";

  // Storing the consent is enough: both waiting reports go out without being called for again.
  engine::prefs::SetInt(game::promotion::PrivacyConsent::kKey, 1);
  ASSERT_TRUE(StepUntil([&] { return FormsTo("/v1/api/AdvertSuccess").size() == 1; }));
  using Form = std::vector<std::pair<std::string, std::string>>;
  // Waited for separately, since the arrival of one report does not prove that the other has come.
  StepUntil([&] { return FormsTo("/v1/api/Advert").size() == 1; });
  // The country is empty because this test never calls SetCountry.
  EXPECT_EQ(FormsTo("/v1/api/Advert")[0],
            (Form{{"country", ""}, {"app_code", "code9"}, {"mac_ip", id}}));
  EXPECT_EQ(FormsTo("/v1/api/AdvertSuccess")[0],
            (Form{{"country", ""}, {"app_code", "code9"}, {"mac_ip", id}, {"advert_id", "ad7"}}));
}

}  // namespace
