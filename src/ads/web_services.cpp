/*
 * Builds and sends the requests to the app-list service and the web API, and checks what comes
 * back before other code uses it. Addresses come from MakerServices, whose bases can be changed
 * while the program runs. An app-list fetch goes from FetchAppList to AppListRequest, which sends
 * its GETs one after another and keeps the last body. That text is meant for ParseReply, then
 * StatusIs or ReadDomesticApps, and links or package ids in it for CheckAppTarget. The
 * HttpPostAndGet calls block their caller instead.
 */
#include "ads/web_services.h"

#include <cstring>

#include "ads/build_settings.h"
#include "platform/log.h"
#include "platform/prefs.h"

namespace game {

namespace {

// Plain ASCII ranges, so the result does not depend on the locale and bytes above 0x7f are simply
// not letters.
bool IsAlpha(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
bool IsUnreserved(char c) {
  return IsAlpha(c) || IsDigit(c) || c == '-' || c == '.' || c == '_' || c == '~';
}
bool StartsWith(std::string_view s, std::string_view p) {
  // substr cuts at the end of s, so a text shorter than the prefix compares unequal instead of
  // failing.
  return s.substr(0, p.size()) == p;
}

// What HttpGet and the polled app-list fetch send with every GET.
const engine::WebHeaders& GetHeaders() {
  static const engine::WebHeaders headers{{"Content-Type", "text/html;charset=UTF-8"}};
  return headers;
}

}  // namespace

// Works byte by byte: a space becomes "%20" and a two-byte UTF-8 letter becomes two escapes. "%"
// is escaped as well, so data must come in unencoded: "%20" would turn into "%2520".
std::string HttpPostAndGet::EncodeQuery(std::string_view data) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(data.size());
  for (char ch : data) {
    // A plain char may be negative, and its shifted value would then index outside kHex.
    auto c = static_cast<unsigned char>(ch);
    if (IsUnreserved(ch) || ch == '=' || ch == '&') {
      out.push_back(ch);
    } else {
      out.push_back('%');
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 0x0f]);
    }
  }
  return out;
}

std::string HttpPostAndGet::HttpGet(const std::string& url, const std::string& data) {
  std::string address = url;
  // Only data is encoded; url goes out as given and must already be a valid address without a
  // query of its own.
  if (!data.empty()) address += "?" + EncodeQuery(data);
  return engine::web::BlockingGet(address, GetHeaders());
}

std::shared_ptr<AppListRequest> AppListRequest::Start(std::vector<std::string> addresses) {
  auto self = std::make_shared<AppListRequest>();
  self->addresses_ = std::move(addresses);
  Next(self);
  return self;
}

// Sends one GET and returns; its completion calls Next again until the addresses run out. An empty
// list therefore finishes inside Start, with an empty body.
void AppListRequest::Next(const std::shared_ptr<AppListRequest>& self) {
  if (self->next_ >= self->addresses_.size()) {
    self->Finish();
    return;
  }
  // next_ moves on before the reply arrives, so the completion handler's call to Next takes the
  // following address.
  auto request = engine::web::Get(self->addresses_[self->next_++], GetHeaders());
  // The chain holds itself through the request it waits for, so that every GET is sent even
  // when nobody waits for the reply any more.
  request->completed = [self](engine::AsyncOperation& op) {
    auto& done = static_cast<engine::WebRequest&>(op);
    // Each reply overwrites the one before, a failed one with "". If the first GET succeeds and
    // the second fails, the body ends up empty.
    self->body_ = done.succeeded() ? done.body() : std::string();
    Next(self);
  };
}

void HttpPostAndGet::AddMessage(const std::string& headermessage, engine::WebHeaders& request) {
  if (headermessage.empty()) return;
  std::size_t start = 0;
  // The bound includes size() itself: for "a=1&" the last round sees an empty pair, which is
  // skipped. The step past end then takes start beyond the size and ends the loop.
  while (start <= headermessage.size()) {
    std::size_t end = headermessage.find('&', start);
    if (end == std::string::npos) end = headermessage.size();
    std::string pair = headermessage.substr(start, end - start);
    std::size_t eq = pair.find('=');
    if (!pair.empty())
      request.push_back({pair.substr(0, eq), eq == std::string::npos ? "" : pair.substr(eq + 1)});
    start = end + 1;
  }
}

std::string HttpPostAndGet::HttpPost(const std::string& url, const std::string& data,
                                     const std::string& headermessage) {
  engine::WebHeaders headers{{"Content-Type", "application/x-www-form-urlencoded"}};
  AddMessage(headermessage, headers);
  engine::WebRequests::BlockingReply reply = engine::web::BlockingPost(url, data, headers);
  // Success needs both a 2xx status and no error text. A 404 with the body "gone" returns "Hgone",
  // and so does a 200 that came with an error.
  if (reply.status >= 200 && reply.status <= 299 && reply.error.empty()) return reply.body;
  if (reply.status > 0) return "H" + reply.body;
  return {};
}

std::string HttpPostAndGet::HttpFormPost(const std::string& url, const std::string& data,
                                         const std::string& headermessage,
                                         const std::string& token) {
  (void)data;  // not sent
  engine::WebHeaders headers{{"Content-Type", "application/x-www-form-urlencoded"}};
  if (!token.empty()) headers.push_back({"token", token});
  engine::WebRequests::BlockingReply reply = engine::web::BlockingPost(url, headermessage, headers);
  if (!reply.error.empty()) {
    engine::log::Info(reply.error);
    return {};
  }
  return reply.body;
}

// Returns a reference to the one stored base, so assigning to it redirects the requests built
// afterwards. It is filled from the build settings on first use.
std::string& MakerServices::AppListBase() {
  static std::string base(build_settings::AppListServiceAddress());
  return base;
}

std::string& MakerServices::WebApiBase() {
  static std::string base(build_settings::WebApiAddress());
  return base;
}

void MakerServices::Reset() {
  AppListBase() = std::string(build_settings::AppListServiceAddress());
  WebApiBase() = std::string(build_settings::WebApiAddress());
}

ADType MakerServices::Channel() {
  return MyADManager::Instance ? MyADManager::Instance->aDType : ADType::Google;
}

CompanyType MakerServices::Label() {
  return MyADManager::Instance ? MyADManager::Instance->companyType
                               : MyADManager::BuildCompanyType();
}

std::shared_ptr<AppListRequest> MakerServices::FetchAppList(const std::string& pathAndQuery) {
  // The suffixes begin with "&", so pathAndQuery must already contain a "?" query:
  // "/port/api/appList?type=1" becomes "/port/api/appList?type=1&source_id=3".
  std::vector<std::string> addresses{AppListBase() + pathAndQuery};
  const ADType channel = Channel();
  if (channel == ADType::Oppo)
    addresses.push_back(AppListBase() + pathAndQuery + "&source_id=3");
  else if (channel == ADType::Vivo)
    addresses.push_back(AppListBase() + pathAndQuery + "&source_id=4");
  return AppListRequest::Start(std::move(addresses));
}

std::shared_ptr<engine::WebRequest> MakerServices::PostWebApi(std::string_view path,
                                                              const engine::WebForm& fields) {
  return engine::web::PostForm(WebApiBase() + std::string(path), fields);
}

int MakerServices::OverseasListId(ADType channel, CompanyType label) {
  // The label counts only in Google builds, so the channel is settled first.
  if (channel != ADType::Google) return 3;
  if (label == CompanyType::Pellidor) return 2;
  if (label == CompanyType::Ombrelline) return 11;
  return 10;
}

namespace promotion {

bool StatusIs(const engine::JsonNode& reply, std::string_view expected) {
  // The tests run left to right, so "status" and "data" are read only once the reply is known to
  // be an object.
  return reply.IsObject() && reply.HasKey("status") && reply["status"].ToString() == expected &&
         reply["data"].IsObject();
}

engine::JsonNode ParseReply(std::string_view body, std::string_view what) {
  if (body.find_first_not_of(" \t\r\n") == std::string_view::npos) {
    engine::log::Warning(std::string(what) + ": no reply to read");
    return {};
  }
  return engine::JsonNode::Parse(body);
}

std::string PackageIdOfLink(std::string_view link) {
  auto eq = link.find('=');
  return std::string(eq == std::string_view::npos ? link : link.substr(eq + 1));
}

std::string DownloadMark(std::string_view mark) {
  return mark == "1" ? "2" : std::string(mark);
}

bool IsPackageId(std::string_view text) {
  if (text.empty() || text.size() > 255) return false;
  int parts = 0;
  std::size_t i = 0;
  // Running up to and including size() lets a trailing dot show as an empty last part:
  // "com.maker." is refused, and so is "game", which has a single part.
  while (i <= text.size()) {
    std::size_t end = text.find('.', i);
    if (end == std::string_view::npos) end = text.size();
    std::string_view part = text.substr(i, end - i);
    if (part.empty() || !IsAlpha(part[0])) return false;
    for (char c : part)
      if (!IsAlpha(c) && !IsDigit(c) && c != '_') return false;
    ++parts;
    i = end + 1;
  }
  return parts >= 2;
}

bool IsStoreLink(std::string_view text) {
  std::string_view query;
  for (std::string_view prefix : {"market://details?", "market://search?"})
    if (StartsWith(text, prefix)) query = text.substr(prefix.size());
  // query is still empty when neither prefix matched or when nothing follows the prefix, so one
  // test covers both.
  if (query.empty() || text.size() > 2048) return false;
  for (char c : query)
    if (!IsUnreserved(c) && !std::strchr("=&%+:", c)) return false;
  return true;
}

bool IsWebLink(std::string_view text) {
  constexpr std::string_view kScheme = "https://";
  if (!StartsWith(text, kScheme) || text.size() > 2048) return false;
  std::string_view rest = text.substr(kScheme.size());
  // The host runs up to the first "/", "?" or "#", or to the end of the text. A port or a user
  // name is refused, as ":" and "@" are not host characters here.
  std::size_t hostEnd = rest.find_first_of("/?#");
  std::string_view host = rest.substr(0, hostEnd);
  if (host.empty() || host.front() == '.' || host.front() == '-') return false;
  for (char c : host)
    if (!IsAlpha(c) && !IsDigit(c) && c != '.' && c != '-') return false;
  for (char c : rest) {
    // Without the unsigned cast, non-ASCII bytes could be negative and would be refused as
    // controls; as it is, they may appear after the host.
    auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u == 0x7f || c == '\\' || c == '"' || c == '<' || c == '>') return false;
  }
  return true;
}

bool CheckAppTarget(std::string_view target, std::string_view what) {
  if (IsPackageId(target) || IsStoreLink(target) || IsWebLink(target)) return true;
  // At most 80 characters of the target are quoted, so that a long reply text cannot flood the
  // log.
  engine::log::Warning("ADS " + std::string(what) + " refused: not a package id, store link or " +
                       "https link: \"" + std::string(target.substr(0, 80)) + "\"");
  return false;
}

bool PrivacyConsent::Given() {
  // Only the presence of the stored key counts, not its value. ResetRun clears just the flag for
  // this run, so stored consent outlives it.
  return givenThisRun_ || engine::prefs::HasKey(kKey);
}

}  // namespace promotion
}  // namespace game

namespace game::promotion {
std::optional<std::vector<engine::JsonNode>> ReadDomesticApps(const engine::JsonNode& reply) {
  if (!StatusIs(reply, "success")) return std::nullopt;
  engine::JsonNode data = reply["data"];
  if (!data["num"].AsInt() || !data["apps"].IsArray()) return std::nullopt;
  std::vector<engine::JsonNode> apps = data["apps"].Elements();
  // One bad entry rejects the whole list. An empty "apps" list passes and gives an empty vector,
  // which callers must tell apart from nullopt; "num" is not compared with the list's length.
  for (const auto& app : apps)
    if (!app.IsObject() || !app.HasKey("app_link")) return std::nullopt;
  return apps;
}
}  // namespace game::promotion
