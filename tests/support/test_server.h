// A loopback HTTP server for the web tests and benchmark: it answers each path from a script of
// canned replies (status, body, content type, delay, redirect) and records every request in the
// order it arrived. It serves on 127.0.0.1 only, from threads of its own inside the test process;
// the engine side under test stays single-threaded and polled.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace httplib {
class Server;
}

namespace testing_support {

struct CannedReply {
  CannedReply(std::string body_ = {}, int status_ = 200,
              std::string contentType_ = "application/json", double delaySeconds_ = 0)
      : status(status_),
        body(std::move(body_)),
        contentType(std::move(contentType_)),
        delaySeconds(delaySeconds_) {}
  int status;
  std::string body;
  std::string contentType;
  // Seconds before the reply is sent; cut short when the server stops, so that a test never
  // waits for it at its end.
  double delaySeconds;
  // When set, a redirect to this address (a path of the same server, or any address), with the
  // status when it is a 3xx one and 302 otherwise, and nothing else.
  std::string redirectTo;
};

struct RecordedRequest {
  std::string method;
  std::string path;
  std::string query;  // as sent, without the "?"
  std::vector<std::pair<std::string, std::string>> headers;
  // The decoded fields of a URL-encoded form body, in the order they were sent.
  std::vector<std::pair<std::string, std::string>> form;
  std::string body;
  // The first header of that name (case-insensitive); "" when none was sent.
  std::string Header(std::string_view name) const;
};

class TestServer {
 public:
  enum class Tls { Off, SelfSigned };
  explicit TestServer(Tls tls = Tls::Off);
  ~TestServer();
  TestServer(const TestServer&) = delete;
  TestServer& operator=(const TestServer&) = delete;

  int port() const { return port_; }
  // "http://127.0.0.1:<port>" (https with a certificate) followed by `pathAndQuery`.
  std::string Url(std::string_view pathAndQuery) const;
  // The reply for a path (any method, any query), or for a path with one exact query when
  // `path` holds "?" (that one wins). Unscripted paths answer 404 "not found".
  void On(std::string path, CannedReply reply);
  void Redirect(std::string path, std::string to, int status = 302);
  // The PEM text of the server's own certificate ("" without TLS), for a client that is to trust
  // it.
  const std::string& certificatePem() const { return certificatePem_; }
  std::vector<RecordedRequest> requests() const;
  std::size_t requestCount() const;

 private:
  std::unique_ptr<httplib::Server> server_;
  bool tls_ = false;
  std::string certificatePem_;
  int port_ = 0;
  std::thread thread_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  std::map<std::string, CannedReply, std::less<>> script_;
  std::vector<RecordedRequest> requests_;
};

// A port on 127.0.0.1 that nothing listens on, for refused connections.
int UnusedLoopbackPort();

// A port on 127.0.0.1 whose listen queue is kept full and never served: the kernel leaves new
// connections to it unanswered, so a client waits there until its connect timeout.
class StalledPort {
 public:
  StalledPort();
  ~StalledPort();
  StalledPort(const StalledPort&) = delete;
  StalledPort& operator=(const StalledPort&) = delete;
  int port() const { return port_; }

 private:
  int listener_ = -1;
  int port_ = 0;
  std::vector<int> fillers_;
};

}  // namespace testing_support
