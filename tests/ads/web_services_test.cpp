/*
 * Runs the request helpers, the app list fetch and the checks of replies, ids and link targets
 * against a server whose answers each test scripts. A test first tells server_ what to answer,
 * then makes the call, and compares both the returned text and the request that arrived. The
 * blocking helpers return their text directly, while the app list fetch hands back a request that
 * has to be stepped until it is done. Failures show up as an empty string or a marked body, so the
 * tests pin those values too.
 */
#include "ads/web_services.h"

#include <gtest/gtest.h>

#include "support/promotion_fixture.h"

namespace {

using game::ADType;
using game::CompanyType;
using game::HttpPostAndGet;
using game::MakerServices;
namespace promotion = game::promotion;

class WebServicesTest : public testing_support::PromotionTest {};

TEST_F(WebServicesTest, HttpGetSendsTheAddressAndItsDataAndGivesNothingOnFailure) {
  server_.On("/port/api/appList", {R"({"status":"success"})"});
  server_.On("/slow", {"late", 200, "text/plain", 30});
  struct Case {
    std::string data, query;
  };
  const Case cases[] = {
      {"", ""},
      {"type=1&source_id=3", "type=1&source_id=3"},
      // Nothing in the data can end the address or add to the request.
      {"a=b c\r\nX-Evil: 1#frag", "a=b%20c%0D%0AX-Evil%3A%201%23frag"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HttpPostAndGet::HttpGet(server_.Url("/port/api/appList"), c.data),
              R"({"status":"success"})");
    // Stops the test here if nothing arrived, since back() on an empty list is undefined.
    ASSERT_FALSE(server_.requests().empty());
    // The data arrives as one query: in the last case the space becomes %20, the line break %0D%0A
    // and the # becomes %23, while = stays as it is.
    EXPECT_EQ(server_.requests().back().query, c.query) << c.data;
    EXPECT_EQ(server_.requests().back().Header("Content-Type"), "text/html;charset=UTF-8");
  }
  EXPECT_EQ(HttpPostAndGet::HttpGet(server_.Url("/missing"), ""), "");
  // The engine's timeout ends a silent reply: the game is held at most that long.
  EXPECT_EQ(HttpPostAndGet::HttpGet(server_.Url("/slow"), ""), "");
}

TEST_F(WebServicesTest, BlockingPostsSendTheirBodyAndHeadersAndMarkHttpErrors) {
  server_.On("/form", {"ok"});
  server_.On("/err", {"bad", 500, "text/plain"});
  EXPECT_EQ(HttpPostAndGet::HttpPost(server_.Url("/form"), "a=1&b=x%20y", "X-One=1&X-Two=2"), "ok");
  const auto sent = server_.requests().back();
  EXPECT_EQ(sent.method, "POST");
  // The form is compared after decoding, so the sent x%20y is expected as "x y". The headers are
  // passed in the same name=value&name=value form and arrive as separate headers.
  EXPECT_EQ(sent.form,
            (std::vector<std::pair<std::string, std::string>>{{"a", "1"}, {"b", "x y"}}));
  EXPECT_EQ(sent.Header("X-One"), "1");
  EXPECT_EQ(sent.Header("X-Two"), "2");
  // An HTTP error keeps its body behind an H, so status 500 with "bad" gives "Hbad".
  EXPECT_EQ(HttpPostAndGet::HttpPost(server_.Url("/err"), "", ""), "Hbad");
  // Only the third argument becomes the body and the fourth the token header; the second does not
  // show up in the body.
  EXPECT_EQ(HttpPostAndGet::HttpFormPost(server_.Url("/form"), "unsent", "k=v", "t0k"), "ok");
  EXPECT_EQ(server_.requests().back().body, "k=v");
  EXPECT_EQ(server_.requests().back().Header("token"), "t0k");
  const std::string refused =
      "http://127.0.0.1:" + std::to_string(testing_support::UnusedLoopbackPort()) + "/";
  // With no listener there is no HTTP status, so the result is empty and carries no H.
  EXPECT_EQ(HttpPostAndGet::HttpPost(refused, "", ""), "");
  EXPECT_EQ(HttpPostAndGet::HttpFormPost(refused, "", "", ""), "");
  // A header that would split the request is refused before anything is sent.
  const std::size_t before = server_.requestCount();
  EXPECT_EQ(HttpPostAndGet::HttpPost(server_.Url("/form"), "", "X-Bad=1\r\nHost: evil"), "");
  // An empty result alone would look like a failed connection; the unchanged count shows that no
  // request arrived.
  EXPECT_EQ(server_.requestCount(), before);
}

TEST_F(WebServicesTest, AppListsOfOppoAndVivoUseTheChannelReplyAfterThePlainOne) {
  // A route with a query answers just that query. Type 5 has a plain route but none with
  // source_id=4, which makes the second request of the later kSubList fetch fail.
  server_.On("/port/api/appList?type=2", {"plain"});
  server_.On("/port/api/appList?type=2&source_id=3", {"oppo"});
  server_.On("/port/api/appList?type=2&source_id=4", {"vivo"});
  server_.On("/port/api/appList?type=5", {"plain"});
  auto fetch = [&](const std::string& path) {
    auto request = MakerServices::FetchAppList(path);
    EXPECT_FALSE(request->isDone()) << "polled, never ended inside the call";
    // The request only finishes while frames are stepped, so its body is read after this wait.
    EXPECT_TRUE(StepUntil([&] { return request->isDone(); }));
    return request->body();
  };
  EXPECT_EQ(fetch(MakerServices::kTopList), "plain") << "no ad manager";
  MakeAd(ADType::Vivo);
  EXPECT_EQ(fetch(MakerServices::kTopList), "vivo");
  // The channel reply replaces the plain one, also when it failed.
  EXPECT_EQ(fetch(MakerServices::kSubList), "");
  // The fetch without an ad manager sends one request; each Vivo fetch sends the plain one first
  // and then the one with source_id=4.
  const std::vector<std::string> expected = {"type=2", "type=2", "type=2&source_id=4", "type=5",
                                             "type=5&source_id=4"};
  EXPECT_EQ(QueriesTo("/port/api/appList"), expected);
  for (const auto& r : server_.requests())
    EXPECT_EQ(r.Header("Content-Type"), "text/html;charset=UTF-8") << "as HttpGet sends it";
}

TEST_F(WebServicesTest, RepliesAndRecordsAreReadByTheirTextForms) {
  using engine::JsonNode;
  EXPECT_TRUE(promotion::StatusIs(JsonNode::Parse(R"({"status":200,"data":{}})"), "200"));
  EXPECT_TRUE(promotion::StatusIs(JsonNode::Parse(R"({"status":"200","data":{}})"), "200"));
  // A matching status is not enough: without a data member the reply does not count.
  EXPECT_FALSE(promotion::StatusIs(JsonNode::Parse(R"({"status":"200"})"), "200"));
  EXPECT_FALSE(promotion::StatusIs(JsonNode::Parse(R"({"status":"500","data":{}})"), "200"));
  EXPECT_FALSE(promotion::StatusIs(JsonNode::Parse(""), "success"));
  EXPECT_EQ(promotion::PackageIdOfLink("market://details?id=com.a.b"), "com.a.b");
  // The rest of the link after id= is kept, including further parameters, and a text without id=
  // comes back whole.
  EXPECT_EQ(promotion::PackageIdOfLink("x?id=com.a&ref=b"), "com.a&ref=b");
  EXPECT_EQ(promotion::PackageIdOfLink("com.a.b"), "com.a.b");
  EXPECT_EQ(promotion::DownloadMark("1"), "2");
  EXPECT_EQ(promotion::DownloadMark("0"), "0");
  // Both arguments matter: Google gives 11, 2 or 10 depending on the company, and Pellidor gives 2
  // or 3 depending on the ad type.
  EXPECT_EQ(MakerServices::OverseasListId(ADType::Google, CompanyType::Ombrelline), 11);
  EXPECT_EQ(MakerServices::OverseasListId(ADType::Google, CompanyType::Pellidor), 2);
  EXPECT_EQ(MakerServices::OverseasListId(ADType::Google, CompanyType::all), 10);
  EXPECT_EQ(MakerServices::OverseasListId(ADType::HonorHaiWai, CompanyType::Pellidor), 3);
}

TEST_F(WebServicesTest, OnlyPackageIdsStoreLinksAndHttpsLinksReachTheNativeSide) {
  struct Case {
    std::string target;
    bool ok;
  };
  // The refused targets are near misses of the accepted forms, such as an empty name part, a
  // leading digit or a trailing line break. The last one, 300 letters and ".b", has the form of a
  // package id and fails on its length.
  const Case cases[] = {
      {"com.maker.game", true},
      {"com.maker.game_2", true},
      {"market://details?id=com.maker.game", true},
      {"market://search?q=pub%3APellidor&c=apps", true},
      {"https://www.example.com/app?id=1", true},
      {"", false},
      {"game", false},
      {"com..game", false},
      {"1com.game", false},
      {"com.game;rm -rf", false},
      {"com.maker.game\n", false},
      {"http://www.example.com/app", false},
      {"javascript:alert(1)", false},
      {"file:///data/data/com.maker.game/prefs", false},
      {"intent://scan#Intent;scheme=zxing;end", false},
      {"market://details?id=com.a\"><b", false},
      {"market://other?id=com.a", false},
      {"https://", false},
      {"https://host name/x", false},
      {"https://host\\@evil/x", false},
      {"https://a.example.com/\r\nx", false},
      {std::string(300, 'a') + ".b", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(promotion::CheckAppTarget(c.target, "test"), c.ok) << c.target;
    EXPECT_EQ(log_.Contains(engine::LogLevel::Warning, "ADS test refused"), !c.ok) << c.target;
    // Without this, the warning of one refused target would still be found when the next accepted
    // one is checked.
    log_.Clear();
  }
}

}  // namespace
