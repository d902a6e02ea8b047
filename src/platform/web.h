// Web requests: GET, URL-encoded form POST and picture downloads into textures. Game code starts
// them; the engine polls them once per frame in the timers step, on the main thread, with no
// thread of its own (libcurl's multi interface drives every exchange without blocking). Each
// request is an AsyncOperation: a routine can `co_await` it, and its `completed` callback runs on
// the main thread in the poll that ends it, never inside the call that started it.
//
// Every exchange is bounded by a connect timeout and a total timeout (WebSettings), so a slow or
// silent server never holds the game. TLS certificates and host names are always verified. Only
// http and https addresses are fetched. At most 5 redirects are followed, never from https down
// to http nor to another scheme, and to another host (or port) only over https.
//
// Beside them, a blocking GET for the game's simple client: it waits for the reply and gives ""
// on every failure, bounded by the same timeouts; and a blocking POST bounded the same way.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine.h"
#include "platform/texture.h"

namespace engine {

// A request header or a form field.
struct WebPair {
  std::string name;
  std::string value;
};
using WebHeaders = std::vector<WebPair>;
// Form fields, sent in this order.
using WebForm = std::vector<WebPair>;

// Timeouts in seconds. Values of 0 or below, and values that are not numbers, count as one
// millisecond: a timeout is never switched off.
struct WebSettings {
  // To reach the server and finish the TLS handshake.
  double connectTimeout = 5;
  // For the whole exchange, connection included.
  double totalTimeout = 10;
  // A longer reply body fails the request, so that a server cannot fill the memory.
  std::size_t maxReplyBytes = std::size_t{32} << 20;
  // A downloaded picture wider or taller than this, or with more pixels, is refused from its
  // header before it is decoded: pictures are decoded on the main thread, in the frame poll,
  // and a huge one would hold that frame.
  int maxPictureSide = 2048;
  std::uint64_t maxPicturePixels = 4'000'000;
  // PEM certificates trusted instead of the system's ones, for a private service; "" for the
  // system's.
  std::string trustedCertificates;
};

class WebRequest : public AsyncOperation {
 public:
  enum class Kind { Get, PostForm, Picture };

  WebRequest(Kind kind, std::string url) : kind_(kind), url_(std::move(url)) {}

  Kind kind() const { return kind_; }
  const std::string& url() const { return url_; }
  // Done, with a 2xx reply (and, for a picture, a decoded picture).
  bool succeeded() const { return isDone() && error_.empty(); }
  // The HTTP status of the reply; 0 while running or when no reply arrived.
  long status() const { return status_; }
  // Why the request failed ("HTTP 404", a connection or timeout message, ...); "" otherwise.
  const std::string& error() const { return error_; }
  // The reply's bytes as they came, also for an HTTP error status.
  const std::string& body() const { return body_; }
  // A picture download's picture; nullptr while running, on any failure and for other kinds.
  const std::shared_ptr<Texture>& texture() const { return texture_; }

 private:
  friend class WebRequests;
  void End(long status, std::string error, std::string body, std::shared_ptr<Texture> texture);

  Kind kind_;
  std::string url_;
  long status_ = 0;
  std::string error_;
  std::string body_;
  std::shared_ptr<Texture> texture_;
};

// The engine's web service; one per engine, made on first use.
class WebRequests : public Module {
 public:
  WebRequests();
  ~WebRequests() override;
  WebRequests(const WebRequests&) = delete;
  WebRequests& operator=(const WebRequests&) = delete;

  // After the tweens and delayed calls of the timers step.
  int Order() const override { return 20; }
  void OnTimers() override;

  // Read when a request starts; a change applies to later requests.
  WebSettings settings;

  std::shared_ptr<WebRequest> Get(std::string url, const WebHeaders& headers = {});
  // Content type application/x-www-form-urlencoded; names and values are UTF-8, percent-encoded.
  std::shared_ptr<WebRequest> PostForm(std::string url, const WebForm& fields,
                                       const WebHeaders& headers = {});
  // A PNG or JPEG picture into a new texture (texture()). The decoders' size limits apply.
  std::shared_ptr<WebRequest> GetPicture(std::string url);
  // Blocks until the exchange ends and returns the reply body; "" for any failure (no
  // connection, a timeout, a status outside 2xx, a bad address), with a warning line.
  std::string BlockingGet(std::string_view url, const WebHeaders& headers = {});
  // The reply of a blocking POST: its status and body (also for an HTTP error status), and why it
  // failed ("" for a 2xx reply); status 0 when no reply came.
  struct BlockingReply {
    long status = 0;
    std::string body;
    std::string error;
  };
  // Blocks until the exchange ends: a POST of `body` as given (the caller names its content type
  // in `headers`), bounded by the same timeouts. A failure is also a warning line.
  BlockingReply BlockingPost(std::string_view url, std::string_view body,
                             const WebHeaders& headers = {});

  // Requests started and not yet ended.
  std::size_t inFlight() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// The service of the current engine.
namespace web {
inline WebSettings& Settings() {
  return Engine::Current().Get<WebRequests>().settings;
}
inline std::shared_ptr<WebRequest> Get(std::string url, const WebHeaders& headers = {}) {
  return Engine::Current().Get<WebRequests>().Get(std::move(url), headers);
}
inline std::shared_ptr<WebRequest> PostForm(std::string url, const WebForm& fields,
                                            const WebHeaders& headers = {}) {
  return Engine::Current().Get<WebRequests>().PostForm(std::move(url), fields, headers);
}
inline std::shared_ptr<WebRequest> GetPicture(std::string url) {
  return Engine::Current().Get<WebRequests>().GetPicture(std::move(url));
}
inline std::string BlockingGet(std::string_view url, const WebHeaders& headers = {}) {
  return Engine::Current().Get<WebRequests>().BlockingGet(url, headers);
}
inline WebRequests::BlockingReply BlockingPost(std::string_view url, std::string_view body,
                                               const WebHeaders& headers = {}) {
  return Engine::Current().Get<WebRequests>().BlockingPost(url, body, headers);
}
}  // namespace web

}  // namespace engine
