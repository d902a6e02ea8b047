/*
 * Runs web requests against servers on loopback while engine frames drive the transfers. A typical
 * test registers canned replies, starts a request, steps frames until it ends, and compares its
 * status, body and error with what was expected and with what the server recorded. The blocking
 * GET, which needs no frames, is checked beside the polled one where both must obey the same
 * rules. Settings are changed before a request starts, since tests share one service object with
 * it.
 */
#include "platform/web.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "platform/png_codec.h"
#include "support/engine_fixture.h"
#include "support/forged_pictures.h"
#include "support/jpeg_writer.h"
#include "support/test_server.h"

using namespace engine;
using testing_support::CannedReply;
using testing_support::EngineTest;
using testing_support::RecordedRequest;
using testing_support::TestServer;

namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

class WebTest : public EngineTest {
 protected:
  WebTest() {
    // Short bounds: a request that goes wrong ends quickly instead of after the game's defaults.
    web_.settings.connectTimeout = 1;
    web_.settings.totalTimeout = 2;
  }

  // Steps frames until the request ends. The request's own timeouts bound the real time this
  // takes; the frame bound only stops a request that would never end.
  bool StepUntilDone(const WebRequest& r) {
    // The loop steps without sleeping, so the bound counts frames and not time. Callers assert on
    // the result, so that a test stops before it reads an unfinished request.
    for (long i = 0; i < 20'000'000 && !r.isDone(); ++i)
      Step();
    return r.isDone();
  }

  // The EngineTest base is built before the members, and the members before the constructor's
  // body, so the body can already use this reference to change settings.
  WebRequests& web_ = engine().Get<WebRequests>();
  TestServer server_;
};

// Copies by length and not up to a zero byte, so picture data survives in the string that a reply
// holds.
std::string AsText(const std::vector<std::uint8_t>& bytes) {
  return std::string(bytes.begin(), bytes.end());
}

TEST_F(WebTest, GetAndFormPostSendWhatTheCallerGave) {
  server_.On("/port/api/appList", {R"({"status":"success"})"});
  server_.On("/v1/api/appList", {R"({"status":"200"})"});
  auto get = web_.Get(server_.Url("/port/api/appList?type=2&source_id=4"),
                      {{"Content-Type", "text/html;charset=UTF-8"}, {"X-Client", "game"}});
  // The values cover what form encoding must handle: a space, characters with a meaning of their
  // own in a form, text outside ASCII, and a field with no value, which must still be sent.
  const WebForm form = {{"country", "zh-CN"},
                        {"id", "3"},
                        {"limit", "1000"},
                        {"note", "a b&c=d+e/%中文"},
                        {"app_code", ""}};
  auto post = web_.PostForm(server_.Url("/v1/api/appList"), form, {{"token", "t1"}});
  // Both run at once, and neither ends inside the call that started it.
  EXPECT_FALSE(get->isDone());
  EXPECT_FALSE(post->isDone());
  EXPECT_EQ(web_.inFlight(), 2u);
  ASSERT_TRUE(StepUntilDone(*get));
  ASSERT_TRUE(StepUntilDone(*post));
  EXPECT_TRUE(get->succeeded());
  EXPECT_EQ(get->status(), 200);
  EXPECT_EQ(get->body(), R"({"status":"success"})");
  EXPECT_TRUE(post->succeeded());
  EXPECT_EQ(post->body(), R"({"status":"200"})");
  EXPECT_EQ(web_.inFlight(), 0u);

  std::vector<RecordedRequest> seen = server_.requests();
  ASSERT_EQ(seen.size(), 2u);
  // Both requests are open together, so their order of arrival is not fixed; the method tells them
  // apart.
  const RecordedRequest& g = seen[0].method == "GET" ? seen[0] : seen[1];
  const RecordedRequest& p = seen[0].method == "GET" ? seen[1] : seen[0];
  EXPECT_EQ(g.path, "/port/api/appList");
  EXPECT_EQ(g.query, "type=2&source_id=4");
  EXPECT_EQ(g.Header("Content-Type"), "text/html;charset=UTF-8");
  EXPECT_EQ(g.Header("X-Client"), "game");
  EXPECT_EQ(p.method, "POST");
  EXPECT_EQ(p.path, "/v1/api/appList");
  EXPECT_EQ(p.Header("Content-Type"), "application/x-www-form-urlencoded");
  EXPECT_EQ(p.Header("token"), "t1");
  Pairs expected;
  for (const WebPair& f : form)
    expected.emplace_back(f.name, f.value);
  // Compares the fields as the server decoded them. Comparing vectors also checks their order and
  // that the empty field is kept.
  EXPECT_EQ(p.form, expected);
  // Reserved characters are escaped, so the note stays one field.
  EXPECT_EQ(p.body.substr(0, 40), "country=zh-CN&id=3&limit=1000&note=a+b%2");
}

TEST_F(WebTest, RepliesEndAsTheirStatusSays) {
  server_.On("/json", {R"({"status":"200","data":{}})"});
  server_.On("/empty", {""});
  server_.On("/html", {"<html>oops</html>", 500, "text/html"});
  server_.Redirect("/old", "/json");
  server_.On("/big", {std::string(300, 'x')});
  struct Case {
    std::string path;
    std::size_t maxReplyBytes;
    bool ok;
    long status;
    std::string body;
    std::string error;
  };
  // Taken from a fresh settings object, so it stays the default even though the loop overwrites
  // the service's own limit for every case.
  const std::size_t kAny = WebSettings{}.maxReplyBytes;
  // The 300 bytes of "/big" against a limit of 100 show that a reply can have status 200 and still
  // fail, with an empty body instead of a cut one.
  const std::vector<Case> cases = {
      {"/json", kAny, true, 200, R"({"status":"200","data":{}})", ""},
      {"/empty", kAny, true, 200, "", ""},
      // The body of an error reply stays readable: callers parse it in every case.
      {"/missing", kAny, false, 404, "not found", "HTTP 404"},
      {"/html", kAny, false, 500, "<html>oops</html>", "HTTP 500"},
      {"/old", kAny, true, 200, R"({"status":"200","data":{}})", ""},
      {"/big", 100, false, 200, "", "the reply is larger than 100 bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    web_.settings.maxReplyBytes = c.maxReplyBytes;
    auto r = web_.Get(server_.Url(c.path));
    ASSERT_TRUE(StepUntilDone(*r));
    EXPECT_EQ(r->succeeded(), c.ok);
    EXPECT_EQ(r->status(), c.status);
    EXPECT_EQ(r->body(), c.body);
    EXPECT_EQ(r->error(), c.error);
    // Checked both ways: a failure must log the warning and a success must not. The log is not
    // cleared between cases, which works because each path occurs once.
    EXPECT_EQ(log_.Contains(LogLevel::Warning, "web: GET " + server_.Url(c.path) + " failed"),
              !c.ok);
  }
}

TEST_F(WebTest, SilentMissingAndRefusedExchangesEndAsFailures) {
  // The last value delays the reply by 30 seconds, far past the 0.3 seconds that the first case
  // allows.
  server_.On("/slow", {"late", 200, "text/plain", 30});
  testing_support::StalledPort stalled;
  const std::string refused =
      "http://127.0.0.1:" + std::to_string(testing_support::UnusedLoopbackPort()) + "/x";
  // Lower than the fixture's 1 second, so that the case that never connects ends well within its
  // bound of 1000 ms.
  web_.settings.connectTimeout = 0.15;
  struct Case {
    std::string name;
    std::string url;
    WebHeaders headers;
    double totalTimeout;
    std::string error;      // a part of the error text
    long withinMillis = 0;  // when set, the library's "after N ms" must stay below it
  };
  const std::vector<Case> cases = {
      {"slower than the total timeout", server_.Url("/slow"), {}, 0.3, "Operation timed out"},
      // The total timeout is far off: only the connect timeout can end this one within a second.
      {"never connected",
       "http://127.0.0.1:" + std::to_string(stalled.port()) + "/",
       {},
       30,
       "Timeout was reached",
       1000},
      {"connection refused", refused, {}, 30, "Couldn't connect to server"},
      {"not a web address", "file:///etc/hostname", {}, 30, "Protocol \"file\" not supported"},
      {"header with a line break",
       server_.Url("/slow"),
       {{"X-A", "1\r\nX-B: 2"}},
       30,
       "the request header \"X-A\" holds a line break"},
      {"header without a name", server_.Url("/slow"), {{"", "1"}}, 30, "bad request header name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    web_.settings.totalTimeout = c.totalTimeout;
    auto r = web_.Get(c.url, c.headers);
    int ran = 0;
    // Set after the call has returned, which is early enough because even a refused address or
    // header does not end the request inside that call; the next line checks this.
    r->completed = [&ran](AsyncOperation&) { ++ran; };
    EXPECT_FALSE(r->isDone());
    ASSERT_TRUE(StepUntilDone(*r));
    EXPECT_FALSE(r->succeeded());
    EXPECT_EQ(r->status(), 0);
    EXPECT_NE(r->error().find(c.error), std::string::npos) << r->error();
    if (c.withinMillis > 0) {
      // The match refers into the string that error() returns, so the request has to stay alive
      // and unchanged until the number has been read.
      std::smatch took;
      ASSERT_TRUE(std::regex_search(r->error(), took, std::regex("after ([0-9]+) ms")));
      EXPECT_LT(std::stol(took[1].str()), c.withinMillis) << r->error();
    }
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(r->texture(), nullptr);
  }
  // Refused requests never reach the server; the slow one did, once.
  EXPECT_EQ(server_.requestCount(), 1u);
  // A request still open when the engine goes is dropped without a callback.
  web_.settings.totalTimeout = 30;
  // The reply is held back for 30 seconds, so this request is still open when the test body ends.
  auto open = web_.Get(server_.Url("/slow"));
  open->completed = [](AsyncOperation&) { ADD_FAILURE() << "no callback at shutdown"; };
  Step();
}

TEST_F(WebTest, TlsCertificatesAreVerified) {
  TestServer tls(TestServer::Tls::SelfSigned);
  // This reply must never be fetched: the certificate is not among the trusted ones, so the
  // exchange ends before any HTTP request is sent. That is why the status is 0 and the server
  // counts no requests.
  tls.On("/v1/api/advert", {R"({"status":"200"})"});
  auto post = web_.PostForm(tls.Url("/v1/api/advert"), {{"country", "en-US"}});
  ASSERT_TRUE(StepUntilDone(*post));
  EXPECT_FALSE(post->succeeded());
  EXPECT_EQ(post->status(), 0);
  EXPECT_NE(post->error().find("certificate"), std::string::npos) << post->error();
  EXPECT_EQ(tls.requestCount(), 0u);
  // The blocking path has to verify certificates as well; the count after it must still be 0.
  EXPECT_EQ(web_.BlockingGet(tls.Url("/v1/api/advert")), "");
  EXPECT_EQ(tls.requestCount(), 0u);
}

TEST_F(WebTest, RedirectsAreFollowedFiveTimesAndOnlyWhereTheyKeepTheirSecurity) {
  // Two plain and two TLS servers on loopback; the client trusts the test certificates.
  TestServer other, tls(TestServer::Tls::SelfSigned), tls2(TestServer::Tls::SelfSigned);
  // PEM texts can simply be joined. With both certificates trusted, a refused redirect cannot be
  // mistaken for a failed TLS handshake.
  web_.settings.trustedCertificates = tls.certificatePem() + tls2.certificatePem();
  const std::vector<TestServer*> servers = {&server_, &other, &tls, &tls2};
  // Every server answers "/end", so a redirect followed by mistake would really arrive and show up
  // in the counts.
  for (TestServer* s : servers)
    s->On("/end", {"arrived"});
  server_.Redirect("/same", "/end");
  server_.Redirect("/other-port", other.Url("/end"));
  // The same server and port under another name. It counts as another host, so the comparison goes
  // by the name and not by where it leads.
  server_.Redirect("/other-name", "http://localhost:" + std::to_string(server_.port()) + "/end");
  server_.Redirect("/ftp", "ftp://127.0.0.1/end");
  server_.Redirect("/file", "file:///etc/hostname");
  server_.Redirect("/up", tls.Url("/end"));
  tls.Redirect("/down", server_.Url("/end"));
  // Keeps the host and the port number and changes only the scheme, so neither a host nor a port
  // comparison alone would catch it.
  tls.Redirect("/down-same-port", "http://127.0.0.1:" + std::to_string(tls.port()) + "/end");
  tls.Redirect("/across", tls2.Url("/end"), 307);
  // "/five1" reaches "/end" after five redirects, "/six1" after six.
  for (int i = 1; i <= 6; ++i) {
    const std::string n = std::to_string(i), next = std::to_string(i + 1);
    // Odd hops use 301 and even ones 308, so different redirect statuses count towards the same
    // limit.
    server_.Redirect("/five" + n, i >= 5 ? "/end" : "/five" + next, i % 2 ? 301 : 308);
    server_.Redirect("/six" + n, i == 6 ? "/end" : "/six" + next);
  }
  struct Case {
    std::string url;
    TestServer* target;  // the server that answers "/end"; none when the redirect is refused
    std::string error;   // a part of the error text when refused
  };
  const std::vector<Case> cases = {
      {server_.Url("/same"), &server_, ""},
      {server_.Url("/five1"), &server_, ""},
      {server_.Url("/six1"), nullptr, "more than 5 redirects"},
      {server_.Url("/other-port"), nullptr, "is refused: it leads to another host over plain http"},
      {server_.Url("/other-name"), nullptr, "is refused: it leads to another host over plain http"},
      {server_.Url("/ftp"), nullptr, "is refused: only http and https are followed"},
      {server_.Url("/file"), nullptr, "is refused: only http and https are followed"},
      {server_.Url("/up"), &tls, ""},
      {tls.Url("/down"), nullptr, "is refused: it leads from https down to http"},
      {tls.Url("/down-same-port"), nullptr, "is refused: it leads from https down to http"},
      {tls.Url("/across"), &tls2, ""},
  };
  // Counts the "/end" requests per server, in the order of the servers list; each comparison adds
  // 0 or 1. The servers keep their records across cases, so a case is judged by the difference
  // between two such counts.
  auto arrivals = [&] {
    std::vector<int> n;
    for (TestServer* s : servers) {
      n.push_back(0);
      for (const RecordedRequest& r : s->requests())
        n.back() += r.path == "/end";
    }
    return n;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    // Taken before either request starts. For a refused redirect it stays as it is, so one arrival
    // anywhere fails the case.
    std::vector<int> expected = arrivals();
    auto r = web_.Get(c.url);
    ASSERT_TRUE(StepUntilDone(*r));
    // The blocking GET follows the same rules.
    const std::string blocking = web_.BlockingGet(c.url);
    if (c.target) {
      EXPECT_TRUE(r->succeeded()) << r->error();
      EXPECT_EQ(r->body(), "arrived");
      EXPECT_EQ(blocking, "arrived");
      // Two arrivals on the target, one from the polled request and one from the blocking GET.
      for (std::size_t i = 0; i < servers.size(); ++i)
        if (servers[i] == c.target) expected[i] += 2;
    } else {
      EXPECT_FALSE(r->succeeded());
      EXPECT_NE(r->error().find(c.error), std::string::npos) << r->error();
      EXPECT_TRUE(log_.Contains(LogLevel::Warning, "web: GET " + c.url + " failed: "));
      EXPECT_EQ(blocking, "");
    }
    EXPECT_EQ(arrivals(), expected) << "only a followed redirect reaches its target";
  }
}

TEST_F(WebTest, TheTotalTimeoutBoundsARequestWithAllItsRedirects) {
  // Four slow hops, each well inside the timeout, together past it.
  for (int i = 1; i <= 4; ++i) {
    // Each hop waits 0.15 seconds before it redirects, so four take 0.6 seconds against a total of
    // 0.4. The third is due to end at about 0.45, so the fourth is never requested. If the timeout
    // started anew at each hop, the request would succeed.
    testing_support::CannedReply hop("", 302, "text/plain", 0.15);
    hop.redirectTo = i == 4 ? "/end" : "/hop" + std::to_string(i + 1);
    server_.On("/hop" + std::to_string(i), hop);
  }
  server_.On("/end", {"arrived"});
  web_.settings.totalTimeout = 0.4;
  auto r = web_.Get(server_.Url("/hop1"));
  ASSERT_TRUE(StepUntilDone(*r));
  EXPECT_FALSE(r->succeeded());
  EXPECT_LT(server_.requestCount(), 4u);
  // An empty result shows that the blocking GET spends one timeout over all its hops too.
  EXPECT_EQ(web_.BlockingGet(server_.Url("/hop1")), "");
}

TEST_F(WebTest, ARedirectedFormGoesOnAsAGetUnlessTheStatusKeepsTheMethod) {
  server_.On("/end", {"arrived"});
  const struct {
    int status;
    // The method expected at "/end", after the redirect; the first request is a POST in all five
    // cases.
    std::string method;
  } cases[] = {{301, "GET"}, {302, "GET"}, {303, "GET"}, {307, "POST"}, {308, "POST"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status);
    const std::string path = "/form" + std::to_string(c.status);
    server_.Redirect(path, "/end", c.status);
    auto r = web_.PostForm(server_.Url(path), {{"country", "en-US"}});
    ASSERT_TRUE(StepUntilDone(*r));
    EXPECT_EQ(r->body(), "arrived");
    // The server records the POST to the form's path and then the request that follows it, so the
    // last entry is the one after the redirect.
    const RecordedRequest last = server_.requests().back();
    EXPECT_EQ(last.path, "/end");
    EXPECT_EQ(last.method, c.method);
    // A request that goes on as a GET must not carry the form along, so the expected fields are
    // then empty.
    const Pairs form = c.method == "POST" ? Pairs{{"country", "en-US"}} : Pairs{};
    EXPECT_EQ(last.form, form);
  }
}

// A behaviour whose routine writes down when it starts and when it resumes, so the test can
// compare frame numbers.
class Fetcher : public Behaviour {
 public:
  std::string url;
  std::vector<std::string> trace;
  Routine Fetch() {
    // The local handle lives in the coroutine's frame across the wait, so the body can still be
    // read after the routine resumes.
    auto r = web::Get(url);
    trace.push_back("started");
    co_await r;
    trace.push_back("resumed " + r->body() + " in frame " + std::to_string(Time::frameCount()));
  }
};
const auto kFetcher = Register<Fetcher, Behaviour>("WebTestFetcher");

TEST_F(WebTest, RoutinesWaitForARequestAndCallbacksRunInTheFramePoll) {
  server_.On("/port/api/protocal", {"text"});
  Ref<Fetcher> f = GameObject::Create("fetcher")->AddComponent<Fetcher>();
  // A host name, so that the name lookup runs inside the polled exchange too.
  f->url = "http://localhost:" + std::to_string(server_.port()) + "/port/api/protocal?p_type=1";
  // Starting the routine runs it up to its first wait at once: "started" is in the trace before
  // any frame is stepped.
  f->StartRoutine(f->Fetch());
  EXPECT_EQ(f->trace, std::vector<std::string>{"started"});
  long long doneFrame = -1;
  for (long i = 0; i < 20'000'000 && f->trace.size() < 2; ++i) {
    Step();
    // Notes only the first frame after which nothing is in flight. The guard keeps later frames,
    // stepped while the routine has yet to resume, from overwriting it.
    if (doneFrame < 0 && web_.inFlight() == 0) doneFrame = Time::frameCount();
  }
  ASSERT_EQ(f->trace.size(), 2u);
  // Ended in one frame's poll; the routine resumes in the next frame's routine step.
  EXPECT_EQ(f->trace[1], "resumed text in frame " + std::to_string(doneFrame + 1));
}

TEST_F(WebTest, BlockingGetGivesTheBodyOrNothing) {
  // Bounds the "/slow" case below, whose reply is delayed by 30 seconds and would block the test
  // for that long.
  web_.settings.totalTimeout = 0.3;
  server_.On("/port/api/appList", {R"({"status":"success"})"});
  server_.On("/slow", {"late", 200, "text/plain", 30});
  // No frames are stepped here: the call returns the body itself once the exchange has ended.
  EXPECT_EQ(web_.BlockingGet(server_.Url("/port/api/appList?type=1"),
                             {{"Content-Type", "text/html;charset=UTF-8"}}),
            R"({"status":"success"})");
  std::vector<RecordedRequest> seen = server_.requests();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].query, "type=1");
  EXPECT_EQ(seen[0].Header("Content-Type"), "text/html;charset=UTF-8");
  const std::vector<std::string> failing = {
      server_.Url("/missing"), server_.Url("/slow"),
      "http://127.0.0.1:" + std::to_string(testing_support::UnusedLoopbackPort()) + "/",
      "ftp://127.0.0.1/", ""};
  for (const std::string& url : failing) {
    SCOPED_TRACE(url);
    EXPECT_EQ(web_.BlockingGet(url), "");
    // The empty result alone cannot tell a failure from a reply without a body, so the warning is
    // checked too.
    EXPECT_TRUE(log_.Contains(LogLevel::Warning, "web: GET " + url + " failed: "));
  }
}

TEST_F(WebTest, PicturesDownloadIntoTextures) {
  // Rows run from the bottom up: indices from 4 * 16 on are rows 4 to 7, the upper half, and
  // GetPixel32 with y 7 reads the top row.
  std::vector<Color32> pixels(16 * 8, Color32{0, 0, 255, 255});
  for (int i = 4 * 16; i < 8 * 16; ++i)
    pixels[i] = Color32{255, 0, 0, 128};  // upper half
  std::vector<std::uint8_t> png = png::Encode(16, 8, pixels);
  // JPEG stores no alpha, so the same pixels are expected with alpha 255 in "/b", where the PNG
  // keeps its 128.
  std::vector<std::uint8_t> jpeg = testing_support::EncodeJpeg(16, 8, pixels);
  server_.On("/a.png", {AsText(png), 200, "image/png"});
  // Served with a wrong type: the bytes decide.
  server_.On("/b", {AsText(jpeg), 200, "application/octet-stream"});
  server_.On("/text.png", {"<html>moved</html>", 200, "image/png"});
  // Only the end is missing, so the signature and the size are intact and the failure comes from
  // decoding.
  server_.On("/cut.png", {AsText(png).substr(0, png.size() - 20), 200, "image/png"});
  struct Case {
    std::string path;
    bool ok;
    Color32 top, bottom;  // expected, for a picture
    std::string error;
  };
  // Headers that claim more than a download may be: refused by their size, so no decoder runs
  // (a decoder would fail on their data with another message).
  server_.On("/wide.png", {testing_support::PngClaimingSize(8192, 2048), 200, "image/png"});
  server_.On("/tall.png", {testing_support::PngClaimingSize(16, 2049), 200, "image/png"});
  // 2048 * 1954 is 4001792, just over the limit of 4000000, while each side is still allowed. One
  // row less, as in "/edge.png", gives 3999744 and passes.
  server_.On("/many.png", {testing_support::PngClaimingSize(2048, 1954), 200, "image/png"});
  server_.On("/wide.jpg", {testing_support::JpegClaimingSize(4096, 16), 200, "image/jpeg"});
  server_.On("/many.jpg", {testing_support::JpegClaimingSize(2000, 2001), 200, "image/jpeg"});
  // 20 bytes hold the PNG signature and the width but not the height. The format is recognised and
  // no size can be read, so the error is about decoding and not about size or type.
  server_.On("/stub.png", {AsText(png).substr(0, 20), 200, "image/png"});
  server_.On("/stub.jpg", {AsText(jpeg).substr(0, 12), 200, "image/jpeg"});
  // At the limits the header passes and the decoder runs (and fails on the data).
  server_.On("/edge.png", {testing_support::PngClaimingSize(2048, 1953), 200, "image/png"});
  const std::vector<Case> cases = {
      {"/a.png", true, {255, 0, 0, 128}, {0, 0, 255, 255}, ""},
      {"/wide.png", false, {}, {}, "the picture of 8192 x 2048 is larger than 2048 per side"},
      {"/tall.png", false, {}, {}, "the picture of 16 x 2049 is larger than 2048 per side"},
      {"/edge.png", false, {}, {}, "the picture cannot be decoded"},
      {"/stub.png", false, {}, {}, "the picture cannot be decoded"},
      {"/stub.jpg", false, {}, {}, "the picture cannot be decoded"},
      {"/many.png", false, {}, {}, "the picture of 2048 x 1954 has more than 4000000 pixels"},
      {"/wide.jpg", false, {}, {}, "the picture of 4096 x 16 is larger than 2048 per side"},
      {"/many.jpg", false, {}, {}, "the picture of 2000 x 2001 has more than 4000000 pixels"},
      {"/b", true, {255, 0, 0, 255}, {0, 0, 255, 255}, ""},
      {"/none.png", false, {}, {}, "HTTP 404"},
      {"/text.png", false, {}, {}, "the reply is not a PNG or JPEG picture"},
      {"/cut.png", false, {}, {}, "the picture cannot be decoded"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    auto r = web_.GetPicture(server_.Url(c.path));
    ASSERT_TRUE(StepUntilDone(*r));
    EXPECT_EQ(r->succeeded(), c.ok);
    EXPECT_EQ(r->error(), c.error);
    // A failed picture must leave no texture behind, and the pixel checks below need one.
    if (!c.ok) {
      EXPECT_EQ(r->texture(), nullptr);
      continue;
    }
    ASSERT_NE(r->texture(), nullptr);
    EXPECT_EQ(r->texture()->width(), 16);
    EXPECT_EQ(r->texture()->height(), 8);
    // Colours may differ by up to 24 per channel because JPEG is lossy; alpha has to match
    // exactly.
    auto near = [](Color32 a, Color32 b) {
      return std::abs(a.r - b.r) <= 24 && std::abs(a.g - b.g) <= 24 && std::abs(a.b - b.b) <= 24 &&
             a.a == b.a;
    };
    // Rows 7 and 0 lie farthest from the colour edge between rows 3 and 4, where JPEG distorts the
    // most.
    EXPECT_TRUE(near(r->texture()->GetPixel32(3, 7), c.top));
    EXPECT_TRUE(near(r->texture()->GetPixel32(3, 0), c.bottom));
  }
}

}  // namespace
