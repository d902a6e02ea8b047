// The maker's two web services: the app-list service (plain GET with a query) and the web API
// (URL-encoded form POST), both answering JSON with a "status" and a "data" object. Here live the
// blocking GET client and the polled app-list fetch that the game uses in its place, the request
// addresses, the reply checks, the checks of links and package ids that come back in replies
// before any of them reaches the native side, and the consent that reports carrying the device id
// wait for.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ads/ad_manager.h"
#include "platform/json.h"
#include "platform/web.h"

namespace game {

class HttpPostAndGet {
 public:
  // A GET of url, then "?" and data when data is not empty; the reply body, or "" on any failure
  // (the engine's timeouts bound the wait). Characters that would end or change the address
  // (spaces, line breaks, "#", non-ASCII bytes) are percent-encoded in data; "=" and "&" stay.
  static std::string HttpGet(const std::string& url, const std::string& data);
  static std::string EncodeQuery(std::string_view data);
  // A blocking POST of data as a URL-encoded form body, with the headers of headermessage. The
  // reply body; for an HTTP error status its body after "H"; "" when no reply came.
  static std::string HttpPost(const std::string& url, const std::string& data,
                              const std::string& headermessage);
  // The "&"-separated name=value pairs of headermessage as request headers (a text without "&"
  // is one pair); nothing for "". Headers with line breaks are refused by the engine.
  static void AddMessage(const std::string& headermessage, engine::WebHeaders& request);
  // A blocking form POST of headermessage as the body (data is not sent), with the header
  // "token" when token is not empty. The reply body, or "" with a log line on any failure.
  static std::string HttpFormPost(const std::string& url, const std::string& data,
                                  const std::string& headermessage, const std::string& token);
};

// An app-list fetch that the frame does not wait for: polled GETs of the addresses in turn, each
// sent as HttpGet sends it. Done when the last one has ended, whose reply replaces the earlier
// ones; like HttpGet, the body is "" for any failure, and the engine's timeouts bound each GET.
class AppListRequest : public engine::AsyncOperation {
 public:
  static std::shared_ptr<AppListRequest> Start(std::vector<std::string> addresses);
  const std::string& body() const { return body_; }

 private:
  static void Next(const std::shared_ptr<AppListRequest>& self);
  std::vector<std::string> addresses_;
  std::size_t next_ = 0;
  std::string body_;
};

// Base addresses of the two services: the build settings, unless a test points them elsewhere.
class MakerServices {
 public:
  static std::string& AppListBase();
  static std::string& WebApiBase();
  static void Reset();
  // The list paths of the app-list service.
  static inline const std::string kExitList = "/port/api/appList?type=1";
  static inline const std::string kTopList = "/port/api/appList?type=2";
  static inline const std::string kSubList = "/port/api/appList?type=5";
  static inline const std::string kDomesticPrivacy = "/port/api/protocal?p_type=1";

  // A fetch of an app-list path: the path as given, then in Oppo builds the same with
  // "&source_id=3" and in Vivo builds with "&source_id=4", whose reply replaces the first.
  // Polled, so that the game goes on while a slow or silent service answers.
  static std::shared_ptr<AppListRequest> FetchAppList(const std::string& pathAndQuery);
  // A form POST to a web API path; fields go URL-encoded, in order.
  static std::shared_ptr<engine::WebRequest> PostWebApi(std::string_view path,
                                                        const engine::WebForm& fields);
  // The "id" of the overseas list request: 3 outside Google; in Google 2 for Pellidor, 11 for
  // Ombrelline, 10 otherwise.
  static int OverseasListId(ADType channel, CompanyType label);
  // The channel of the build's ad manager; Google when there is none.
  static ADType Channel();
  static CompanyType Label();
};

namespace promotion {

// Whether the reply is an object whose "status" has this text form and whose "data" is an object.
bool StatusIs(const engine::JsonNode& reply, std::string_view expected);
// A reply's text read as JSON. A failed or unanswered request leaves no text: that is logged as a
// warning naming `what`, not as a parse error, and gives an invalid value.
engine::JsonNode ParseReply(std::string_view body, std::string_view what);
// The package id of a store link: the text after its first "=", the whole link without one.
std::string PackageIdOfLink(std::string_view link);
// The download mark a record stores: "1" becomes "2", other texts stay.
std::string DownloadMark(std::string_view mark);

// Checks of what a reply hands the native side or the URL opener.
// A dotted Java-style package name ("com.maker.game"): two or more parts, each a letter followed
// by letters, digits or "_", at most 255 characters.
bool IsPackageId(std::string_view text);
// A store link: "market://details?" or "market://search?" followed by a query of plain URL
// characters only.
bool IsStoreLink(std::string_view text);
// An https address with a plain host name and no spaces, controls or backslashes.
bool IsWebLink(std::string_view text);
// What a tap may hand to the native side: a package id, a store link or an https link. Anything
// else is refused with a log line naming `what`.
bool CheckAppTarget(std::string_view target, std::string_view what);

// Consent to the privacy policy: stored under "Privacy consent", or given for this run by the
// gate (also when the build switches the dialog off). Reports that carry the device id wait for
// it.
class PrivacyConsent {
 public:
  static inline const std::string kKey = "Privacy consent";
  static bool Given();
  static void GiveForRun() { givenThisRun_ = true; }
  static void ResetRun() { givenThisRun_ = false; }

 private:
  static inline bool givenThisRun_ = false;
};

}  // namespace promotion
}  // namespace game

namespace game::promotion {
// The apps of a domestic app-list reply, checked whole: "status" "success", an integer
// "data"."num" and a "data"."apps" list of objects that each carry "app_link". nullopt (logged
// by the caller) for anything less, so that a bad reply changes nothing.
std::optional<std::vector<engine::JsonNode>> ReadDomesticApps(const engine::JsonNode& reply);
}  // namespace game::promotion
