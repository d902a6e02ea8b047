#include "platform/web.h"

#include <curl/curl.h>
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <unordered_map>
#include <utility>

#include "platform/jpeg_codec.h"
#include "platform/log.h"
#include "platform/png_codec.h"

namespace engine {

void WebRequest::End(long status, std::string error, std::string body,
                     std::shared_ptr<Texture> texture) {
  status_ = status;
  error_ = std::move(error);
  body_ = std::move(body);
  texture_ = std::move(texture);
  Finish();
}

namespace {

using Clock = std::chrono::steady_clock;

// Once per process. The library's global state is left in place at exit: other statics may
// still hold handles while the process ends.
void InitCurl() {
  static const bool done = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  if (!done) log::Error("web: the HTTP library failed to start");
}

struct EasyDeleter {
  void operator()(CURL* e) const { curl_easy_cleanup(e); }
};
struct ListDeleter {
  void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

// One exchange: the handle, what it sends and what came back.
struct Transfer {
  std::shared_ptr<WebRequest> request;  // none for a blocking GET
  WebRequest::Kind kind = WebRequest::Kind::Get;
  std::string url;
  std::unique_ptr<CURL, EasyDeleter> easy;
  std::unique_ptr<curl_slist, ListDeleter> headers;
  std::size_t maxBytes = 0;
  int maxPictureSide = 0;
  std::uint64_t maxPicturePixels = 0;
  std::string body;
  bool tooLarge = false;
  std::string refusal;  // why it never started
  std::string current;  // the address of the exchange under way, after redirects
  int redirects = 0;
  std::string redirectRefusal;  // why a redirect was not followed
  // The total timeout holds for the request with all its redirects.
  Clock::time_point deadline;
  CURLcode code = CURLE_OK;
  long status = 0;
  char errorBuffer[CURL_ERROR_SIZE] = {};
};

constexpr int kMaxRedirects = 5;

const char* MethodName(WebRequest::Kind kind) {
  return kind == WebRequest::Kind::PostForm ? "POST" : "GET";
}

long Millis(double seconds) {
  // NaN and values at or below one millisecond fail the test: a timeout of 0 would mean none.
  if (!(seconds > 0.001)) return 1;
  return static_cast<long>(std::min(seconds * 1000.0 + 0.5, 1e9));
}

std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  std::size_t n = size * count;
  if (n > t->maxBytes - std::min(t->maxBytes, t->body.size())) {
    t->tooLarge = true;
    return 0;  // makes the library end the exchange with a write error
  }
  t->body.append(data, n);
  return n;
}

bool IsTokenChar(unsigned char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
         std::strchr("!#$%&'*+-.^_`|~", c) != nullptr;
}

// Header texts come from callers that may pass on outside data: a line break would add headers
// or a second request of the caller's choosing.
std::string CheckHeader(const WebPair& h) {
  if (h.name.empty() || !std::all_of(h.name.begin(), h.name.end(), [](char c) {
        return c != '\0' && IsTokenChar(static_cast<unsigned char>(c));
      }))
    return "bad request header name \"" + h.name + "\"";
  if (h.value.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos)
    return "the request header \"" + h.name + "\" holds a line break";
  return {};
}

// Sets every option of an exchange; "" or why it cannot start.
std::string Prepare(Transfer& t, const WebHeaders& headers, const WebSettings& settings) {
  for (const WebPair& h : headers) {
    std::string why = CheckHeader(h);
    if (!why.empty()) return why;
  }
  InitCurl();
  t.easy.reset(curl_easy_init());
  if (!t.easy) return "the HTTP library cannot make a request";
  CURL* e = t.easy.get();
  t.maxBytes = settings.maxReplyBytes;
  t.maxPictureSide = settings.maxPictureSide;
  t.maxPicturePixels = settings.maxPicturePixels;
  t.current = t.url;
  t.deadline = Clock::now() + std::chrono::milliseconds(Millis(settings.totalTimeout));
  // An empty value is written "Name;", the library's form for a header sent without a value.
  auto add = [&t](const std::string& line) {
    curl_slist* grown = curl_slist_append(t.headers.get(), line.c_str());
    if (grown) {
      (void)t.headers.release();
      t.headers.reset(grown);
    }
    return grown != nullptr;
  };
  for (const WebPair& h : headers)
    if (!add(h.value.empty() ? h.name + ";" : h.name + ": " + h.value))
      return "out of memory for the request headers";
  // Without this, a long form would wait for a "100 Continue" that some servers never send.
  if (t.kind == WebRequest::Kind::PostForm && !add("Expect:")) return "out of memory";

  CURLcode first = CURLE_OK;
  auto set = [&](CURLoption option, auto value) {
    CURLcode rc = curl_easy_setopt(e, option, value);
    if (first == CURLE_OK) first = rc;
  };
  set(CURLOPT_URL, t.url.c_str());
  set(CURLOPT_PROTOCOLS_STR, "http,https");
  // Redirects are followed here, one exchange each, so that every hop passes the checks of
  // FollowRedirect.
  set(CURLOPT_FOLLOWLOCATION, 0L);
  set(CURLOPT_SSL_VERIFYPEER, 1L);
  set(CURLOPT_SSL_VERIFYHOST, 2L);
  if (!settings.trustedCertificates.empty()) {
    curl_blob pem{const_cast<char*>(settings.trustedCertificates.data()),
                  settings.trustedCertificates.size(), CURL_BLOB_COPY};
    set(CURLOPT_CAINFO_BLOB, &pem);
  }
  set(CURLOPT_CONNECTTIMEOUT_MS, Millis(settings.connectTimeout));
  set(CURLOPT_TIMEOUT_MS, Millis(settings.totalTimeout));
  set(CURLOPT_NOSIGNAL, 1L);
  // The machine's own addresses never go through a proxy from the environment.
  set(CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
  set(CURLOPT_WRITEFUNCTION, &OnBody);
  set(CURLOPT_WRITEDATA, static_cast<void*>(&t));
  set(CURLOPT_ERRORBUFFER, t.errorBuffer);
  if (t.headers) set(CURLOPT_HTTPHEADER, t.headers.get());
  if (first != CURLE_OK)
    return std::string("the request cannot be set up: ") + curl_easy_strerror(first);
  return {};
}

// Reads the outcome from a handle whose exchange has ended.
void TakeOutcome(Transfer& t, CURLcode code) {
  t.code = code;
  curl_easy_getinfo(t.easy.get(), CURLINFO_RESPONSE_CODE, &t.status);
}

std::string ErrorOf(const Transfer& t) {
  if (!t.refusal.empty()) return t.refusal;
  if (t.tooLarge) return "the reply is larger than " + std::to_string(t.maxBytes) + " bytes";
  if (t.code != CURLE_OK)
    return t.errorBuffer[0] ? std::string(t.errorBuffer) : curl_easy_strerror(t.code);
  if (!t.redirectRefusal.empty()) return t.redirectRefusal;
  if (t.status < 200 || t.status > 299) return "HTTP " + std::to_string(t.status);
  return {};
}

struct UrlDeleter {
  void operator()(CURLU* u) const { curl_url_cleanup(u); }
};

// Scheme, host and port of an absolute address (the port filled in from the scheme when the
// address gives none); nullopt when the address cannot be read.
struct Origin {
  std::string scheme, host, port;
};
std::optional<Origin> OriginOf(const std::string& url) {
  std::unique_ptr<CURLU, UrlDeleter> u(curl_url());
  if (!u ||
      curl_url_set(u.get(), CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK)
    return std::nullopt;
  Origin o;
  auto part = [&u](CURLUPart which, unsigned flags, std::string& into) {
    char* text = nullptr;
    if (curl_url_get(u.get(), which, &text, flags) != CURLUE_OK) return false;
    into = text;
    curl_free(text);
    return true;
  };
  if (!part(CURLUPART_SCHEME, 0, o.scheme)) return std::nullopt;
  // A file address has no host; http and https ones always have one.
  if (!part(CURLUPART_HOST, 0, o.host)) o.host.clear();
  if (!part(CURLUPART_PORT, CURLU_DEFAULT_PORT, o.port)) o.port.clear();
  for (char& c : o.host)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return o;
}

// Why a redirect from `from` to `to` is not followed, or "" when it may be.
std::string RedirectRefusal(const std::string& from, const std::string& to) {
  std::optional<Origin> a = OriginOf(from), b = OriginOf(to);
  if (!a || !b) return "its address cannot be read";
  if (b->scheme != "http" && b->scheme != "https") return "only http and https are followed";
  if (a->scheme == "https" && b->scheme == "http") return "it leads from https down to http";
  // Plain http stays with the server that was asked: another one is reached only over https.
  if (b->scheme == "http" && (a->host != b->host || a->port != b->port))
    return "it leads to another host over plain http";
  return {};
}

enum class Hop { Done, Again };

// After an exchange has ended: when its reply redirects and the redirect may be followed, sets
// the handle up for the next exchange (Again); otherwise the outcome stands, with the reason when
// a redirect was refused (Done).
Hop FollowRedirect(Transfer& t) {
  if (t.code != CURLE_OK) return Hop::Done;
  const long s = t.status;
  if (s != 301 && s != 302 && s != 303 && s != 307 && s != 308) return Hop::Done;
  char* location = nullptr;
  if (curl_easy_getinfo(t.easy.get(), CURLINFO_REDIRECT_URL, &location) != CURLE_OK || !location)
    return Hop::Done;
  const std::string to = location;
  if (t.redirects >= kMaxRedirects) {
    t.redirectRefusal = "more than " + std::to_string(kMaxRedirects) + " redirects";
    return Hop::Done;
  }
  std::string why = RedirectRefusal(t.current, to);
  if (!why.empty()) {
    t.redirectRefusal = "the redirect to " + to + " is refused: " + why;
    return Hop::Done;
  }
  const auto left =
      std::chrono::duration_cast<std::chrono::milliseconds>(t.deadline - Clock::now()).count();
  if (left < 1) {
    t.redirectRefusal = "the total timeout ran out before the redirect to " + to;
    return Hop::Done;
  }
  ++t.redirects;
  t.current = to;
  t.body.clear();
  t.status = 0;
  t.errorBuffer[0] = '\0';
  CURL* e = t.easy.get();
  curl_easy_setopt(e, CURLOPT_URL, t.current.c_str());
  curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(left));
  // A form sent again only where the status asks for the same method; 301, 302 and 303 go on
  // as a GET, as browsers do.
  if (t.kind == WebRequest::Kind::PostForm && s != 307 && s != 308)
    curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
  return Hop::Again;
}

// A blocking exchange, its redirects included.
void Perform(Transfer& t) {
  do
    TakeOutcome(t, curl_easy_perform(t.easy.get()));
  while (FollowRedirect(t) == Hop::Again);
}

// The reply as a picture, by its leading bytes rather than its declared type, which servers
// often get wrong. One larger than the transfer's limits is refused from its header, before any
// pixel is decoded.
std::shared_ptr<Texture> DecodePicture(const Transfer& t, std::string& error) {
  std::span bytes(reinterpret_cast<const std::uint8_t*>(t.body.data()), t.body.size());
  static constexpr std::uint8_t kPng[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  static constexpr std::uint8_t kJpeg[] = {0xff, 0xd8, 0xff};
  auto startsWith = [&](std::span<const std::uint8_t> magic) {
    return bytes.size() >= magic.size() && std::equal(magic.begin(), magic.end(), bytes.begin());
  };
  const bool isPng = startsWith(kPng);
  if (!isPng && !startsWith(kJpeg)) {
    error = "the reply is not a PNG or JPEG picture";
    return nullptr;
  }
  std::optional<png::Dimensions> size = isPng ? png::ReadSize(bytes) : jpeg::ReadSize(bytes);
  if (!size) {
    error = "the picture cannot be decoded";
    return nullptr;
  }
  const auto side = static_cast<std::uint32_t>(std::max(t.maxPictureSide, 0));
  const std::string dims = std::to_string(size->width) + " x " + std::to_string(size->height);
  if (size->width > side || size->height > side) {
    error = "the picture of " + dims + " is larger than " + std::to_string(side) + " per side";
    return nullptr;
  }
  if (std::uint64_t{size->width} * size->height > t.maxPicturePixels) {
    error = "the picture of " + dims + " has more than " + std::to_string(t.maxPicturePixels) +
            " pixels";
    return nullptr;
  }
  std::optional<png::Image> image = isPng ? png::Decode(bytes) : jpeg::Decode(bytes);
  if (!image) {
    error = "the picture cannot be decoded";
    return nullptr;
  }
  auto texture = Texture::Create(image->width, image->height);
  if (!texture->SetPixels32(image->pixels)) {
    error = "the picture cannot be decoded";
    return nullptr;
  }
  texture->Apply();
  return texture;
}

std::string FormEncode(const WebForm& fields) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  auto encode = [&out](std::string_view text) {
    for (char ch : text) {
      auto c = static_cast<unsigned char>(ch);
      if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' ||
          c == '.' || c == '_' || c == '~') {
        out.push_back(ch);
      } else if (c == ' ') {
        out.push_back('+');
      } else {
        out.push_back('%');
        out.push_back(kHex[c >> 4]);
        out.push_back(kHex[c & 0x0f]);
      }
    }
  };
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) out.push_back('&');
    encode(fields[i].name);
    out.push_back('=');
    encode(fields[i].value);
  }
  return out;
}

}  // namespace

struct WebRequests::Impl {
  CURLM* multi = nullptr;
  // Sockets the library asked to watch, and what for; the poll list is rebuilt when it changes.
  std::unordered_map<curl_socket_t, short> sockets;
  std::vector<pollfd> fds;
  bool fdsChanged = false;
  std::vector<std::pair<curl_socket_t, int>> ready;
  std::optional<Clock::time_point> timerDue;
  std::unordered_map<CURL*, std::unique_ptr<Transfer>> running;
  std::vector<std::unique_ptr<Transfer>> refused;  // ended at the next poll

  Impl() {
    InitCurl();
    multi = curl_multi_init();
    if (!multi) {
      log::Error("web: the HTTP library cannot run requests");
      return;
    }
    curl_multi_setopt(multi, CURLMOPT_SOCKETFUNCTION, &OnSocket);
    curl_multi_setopt(multi, CURLMOPT_SOCKETDATA, static_cast<void*>(this));
    curl_multi_setopt(multi, CURLMOPT_TIMERFUNCTION, &OnTimer);
    curl_multi_setopt(multi, CURLMOPT_TIMERDATA, static_cast<void*>(this));
  }
  ~Impl() {
    for (auto& [easy, t] : running)
      curl_multi_remove_handle(multi, easy);
    if (multi) curl_multi_cleanup(multi);
  }

  static int OnSocket(CURL*, curl_socket_t s, int what, void* user, void*) {
    auto* self = static_cast<Impl*>(user);
    if (what == CURL_POLL_REMOVE) {
      self->sockets.erase(s);
    } else {
      short events = 0;
      if (what == CURL_POLL_IN || what == CURL_POLL_INOUT) events |= POLLIN;
      if (what == CURL_POLL_OUT || what == CURL_POLL_INOUT) events |= POLLOUT;
      self->sockets[s] = events;
    }
    self->fdsChanged = true;
    return 0;
  }
  static int OnTimer(CURLM*, long ms, void* user) {
    auto* self = static_cast<Impl*>(user);
    if (ms < 0)
      self->timerDue.reset();
    else
      self->timerDue = Clock::now() + std::chrono::milliseconds(ms);
    return 0;
  }

  // One non-blocking look at the sockets, then whatever the library has due.
  void Drive() {
    int stillRunning = 0;
    if (fdsChanged) {
      fds.clear();
      for (const auto& [s, events] : sockets)
        fds.push_back({s, events, 0});
      fdsChanged = false;
    }
    if (!fds.empty() && ::poll(fds.data(), fds.size(), 0) > 0) {
      // The actions below may change the socket table; act on a copy of what is ready.
      ready.clear();
      for (const pollfd& p : fds) {
        if (!p.revents) continue;
        int mask = 0;
        if (p.revents & (POLLIN | POLLHUP)) mask |= CURL_CSELECT_IN;
        if (p.revents & POLLOUT) mask |= CURL_CSELECT_OUT;
        if (p.revents & (POLLERR | POLLNVAL)) mask |= CURL_CSELECT_ERR;
        ready.emplace_back(p.fd, mask);
      }
      for (const auto& [s, mask] : ready)
        curl_multi_socket_action(multi, s, mask, &stillRunning);
    }
    if (timerDue && Clock::now() >= *timerDue) {
      timerDue.reset();
      curl_multi_socket_action(multi, CURL_SOCKET_TIMEOUT, 0, &stillRunning);
    }
  }

  std::shared_ptr<WebRequest> Start(const WebSettings& settings, WebRequest::Kind kind,
                                    std::string url, const WebHeaders& headers,
                                    const std::string* form) {
    auto request = std::make_shared<WebRequest>(kind, url);
    auto t = std::make_unique<Transfer>();
    t->request = request;
    t->kind = kind;
    t->url = std::move(url);
    if (!multi) t->refusal = "the HTTP library cannot run requests";
    if (t->refusal.empty()) t->refusal = Prepare(*t, headers, settings);
    if (t->refusal.empty() && form) {
      // The library copies the body, so the form text may go when this returns.
      curl_easy_setopt(t->easy.get(), CURLOPT_POSTFIELDSIZE_LARGE,
                       static_cast<curl_off_t>(form->size()));
      if (curl_easy_setopt(t->easy.get(), CURLOPT_COPYPOSTFIELDS, form->c_str()) != CURLE_OK)
        t->refusal = "out of memory for the form";
    }
    if (t->refusal.empty()) {
      CURLMcode rc = curl_multi_add_handle(multi, t->easy.get());
      if (rc != CURLM_OK) t->refusal = curl_multi_strerror(rc);
    }
    if (t->refusal.empty()) {
      CURL* easy = t->easy.get();
      running.emplace(easy, std::move(t));
    } else {
      refused.push_back(std::move(t));
    }
    return request;
  }

  // Moves every finished exchange out of the library into `ended`; one that is redirected runs
  // again with its next address.
  void Collect(std::vector<std::unique_ptr<Transfer>>& ended) {
    int left = 0;
    std::vector<CURL*> again;
    while (CURLMsg* m = curl_multi_info_read(multi, &left)) {
      if (m->msg != CURLMSG_DONE) continue;
      auto it = running.find(m->easy_handle);
      if (it == running.end()) continue;
      TakeOutcome(*it->second, m->data.result);
      curl_multi_remove_handle(multi, m->easy_handle);
      if (FollowRedirect(*it->second) == Hop::Again) {
        again.push_back(m->easy_handle);
        continue;
      }
      ended.push_back(std::move(it->second));
      running.erase(it);
    }
    for (CURL* easy : again) {
      CURLMcode rc = curl_multi_add_handle(multi, easy);
      if (rc == CURLM_OK) continue;
      auto it = running.find(easy);
      it->second->refusal = curl_multi_strerror(rc);
      ended.push_back(std::move(it->second));
      running.erase(it);
    }
  }
};

WebRequests::WebRequests() : impl_(std::make_unique<Impl>()) {}
WebRequests::~WebRequests() = default;

std::size_t WebRequests::inFlight() const {
  return impl_->running.size() + impl_->refused.size();
}

std::shared_ptr<WebRequest> WebRequests::Get(std::string url, const WebHeaders& headers) {
  return impl_->Start(settings, WebRequest::Kind::Get, std::move(url), headers, nullptr);
}

std::shared_ptr<WebRequest> WebRequests::PostForm(std::string url, const WebForm& fields,
                                                  const WebHeaders& headers) {
  std::string form = FormEncode(fields);
  return impl_->Start(settings, WebRequest::Kind::PostForm, std::move(url), headers, &form);
}

std::shared_ptr<WebRequest> WebRequests::GetPicture(std::string url) {
  return impl_->Start(settings, WebRequest::Kind::Picture, std::move(url), {}, nullptr);
}

void WebRequests::OnTimers() {
  if (impl_->running.empty() && impl_->refused.empty()) return;
  std::vector<std::unique_ptr<Transfer>> ended = std::move(impl_->refused);
  impl_->refused.clear();
  if (!impl_->running.empty()) {
    impl_->Drive();
    impl_->Collect(ended);
  }
  // Completion callbacks may start new requests: they join the tables, not this list.
  for (auto& t : ended) {
    std::string error = ErrorOf(*t);
    std::shared_ptr<Texture> texture;
    if (error.empty() && t->kind == WebRequest::Kind::Picture) texture = DecodePicture(*t, error);
    if (!error.empty())
      log::Warning(std::string("web: ") + MethodName(t->kind) + " " + t->url + " failed: " + error);
    if (t->tooLarge) t->body.clear();
    t->easy.reset();
    Engine::Current().RunGuarded("web request completion", nullptr, [&] {
      t->request->End(t->status, std::move(error), std::move(t->body), std::move(texture));
    });
  }
}

std::string WebRequests::BlockingGet(std::string_view url, const WebHeaders& headers) {
  Transfer t;
  t.url = std::string(url);
  t.refusal = Prepare(t, headers, settings);
  if (t.refusal.empty()) Perform(t);
  std::string error = ErrorOf(t);
  if (!error.empty()) {
    log::Warning("web: GET " + t.url + " failed: " + error);
    return {};
  }
  return std::move(t.body);
}

WebRequests::BlockingReply WebRequests::BlockingPost(std::string_view url, std::string_view body,
                                                     const WebHeaders& headers) {
  Transfer t;
  t.kind = WebRequest::Kind::PostForm;
  t.url = std::string(url);
  t.refusal = Prepare(t, headers, settings);
  if (t.refusal.empty()) {
    const std::string copy(body);
    curl_easy_setopt(t.easy.get(), CURLOPT_POSTFIELDSIZE_LARGE,
                     static_cast<curl_off_t>(copy.size()));
    if (curl_easy_setopt(t.easy.get(), CURLOPT_COPYPOSTFIELDS, copy.c_str()) != CURLE_OK)
      t.refusal = "out of memory for the body";
  }
  if (t.refusal.empty()) Perform(t);
  BlockingReply reply;
  reply.status = t.status;
  reply.error = ErrorOf(t);
  reply.body = std::move(t.body);
  if (!reply.error.empty()) log::Warning("web: POST " + t.url + " failed: " + reply.error);
  return reply;
}

}  // namespace engine
