#include "support/test_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <httplib.h>
#include <netinet/in.h>
#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace testing_support {
namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Form decoding: "+" is a space, "%XX" a byte; anything else stays as it is.
std::string Decode(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+') {
      out.push_back(' ');
    } else if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 &&
               HexValue(text[i + 2]) >= 0) {
      out.push_back(static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2])));
      i += 2;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

std::vector<std::pair<std::string, std::string>> ParseForm(std::string_view body) {
  std::vector<std::pair<std::string, std::string>> fields;
  while (!body.empty()) {
    std::size_t amp = body.find('&');
    std::string_view pair = body.substr(0, amp);
    std::size_t eq = pair.find('=');
    fields.emplace_back(Decode(pair.substr(0, eq)),
                        eq == std::string_view::npos ? "" : Decode(pair.substr(eq + 1)));
    body = amp == std::string_view::npos ? std::string_view() : body.substr(amp + 1);
  }
  return fields;
}

struct KeyFree {
  void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct CertFree {
  void operator()(X509* c) const { X509_free(c); }
};

struct BioFree {
  void operator()(BIO* b) const { BIO_free(b); }
};

// A certificate for 127.0.0.1 signed by its own key: no client that verifies certificates
// accepts it unless told to trust it (its PEM text goes to `pem`).
std::unique_ptr<httplib::Server> SelfSignedServer(std::string& pem) {
  std::unique_ptr<EVP_PKEY, KeyFree> key(EVP_EC_gen("P-256"));
  std::unique_ptr<X509, CertFree> cert(X509_new());
  if (!key || !cert) throw std::runtime_error("cannot make a test certificate");
  X509_set_version(cert.get(), 2);
  ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), 1);
  X509_gmtime_adj(X509_getm_notBefore(cert.get()), 0);
  X509_gmtime_adj(X509_getm_notAfter(cert.get()), 3600);
  X509_set_pubkey(cert.get(), key.get());
  X509_NAME* name = X509_get_subject_name(cert.get());
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                             reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
  X509_set_issuer_name(cert.get(), name);
  if (X509_sign(cert.get(), key.get(), EVP_sha256()) == 0)
    throw std::runtime_error("cannot sign a test certificate");
  std::unique_ptr<BIO, BioFree> out(BIO_new(BIO_s_mem()));
  char* text = nullptr;
  if (!out || PEM_write_bio_X509(out.get(), cert.get()) != 1)
    throw std::runtime_error("cannot write a test certificate");
  long length = BIO_get_mem_data(out.get(), &text);
  pem.assign(text, static_cast<std::size_t>(length));
  // The server takes its own references to both.
  return std::make_unique<httplib::SSLServer>(cert.get(), key.get());
}

}  // namespace

std::string RecordedRequest::Header(std::string_view name) const {
  for (const auto& [k, v] : headers)
    if (k.size() == name.size() && ::strncasecmp(k.c_str(), name.data(), k.size()) == 0) return v;
  return {};
}

TestServer::TestServer(Tls tls) : tls_(tls == Tls::SelfSigned) {
  server_ = tls_ ? SelfSignedServer(certificatePem_) : std::make_unique<httplib::Server>();
  // Enough workers for every request a benchmark holds open at once.
  server_->new_task_queue = [] { return new httplib::ThreadPool(32); };
  // One request per connection: a worker waiting for a connection's next request would hold up
  // the server's shutdown for its whole keep-alive time.
  server_->set_keep_alive_max_count(1);
  auto handler = [this](const httplib::Request& req, httplib::Response& res) {
    RecordedRequest rec;
    rec.method = req.method;
    rec.path = req.path;
    std::size_t q = req.target.find('?');
    if (q != std::string::npos) rec.query = req.target.substr(q + 1);
    for (const auto& [k, v] : req.headers)
      rec.headers.emplace_back(k, v);
    rec.body = req.body;
    if (req.get_header_value("Content-Type").starts_with("application/x-www-form-urlencoded"))
      rec.form = ParseForm(req.body);
    const std::string exact = rec.query.empty() ? std::string() : req.path + "?" + rec.query;
    CannedReply reply;
    bool scripted = false;
    {
      std::unique_lock lock(mutex_);
      requests_.push_back(std::move(rec));
      // A reply scripted for the path with its exact query wins over one for the path alone.
      auto it = exact.empty() ? script_.end() : script_.find(exact);
      if (it == script_.end()) it = script_.find(req.path);
      if (it != script_.end()) {
        reply = it->second;
        scripted = true;
      }
      if (reply.delaySeconds > 0)
        wake_.wait_for(lock, std::chrono::duration<double>(reply.delaySeconds),
                       [this] { return stopping_; });
    }
    if (!scripted) {
      res.status = 404;
      res.set_content("not found", "text/plain");
    } else if (!reply.redirectTo.empty()) {
      res.set_redirect(reply.redirectTo,
                       reply.status >= 300 && reply.status <= 399 ? reply.status : 302);
    } else {
      res.status = reply.status;
      res.set_content(reply.body, reply.contentType);
    }
  };
  server_->Get(".*", handler);
  server_->Post(".*", handler);
  port_ = server_->bind_to_any_port("127.0.0.1");
  if (port_ <= 0) throw std::runtime_error("the test server cannot listen on 127.0.0.1");
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  // stop() only reaches a server that has begun listening; the kernel already queues
  // connections, so this wait is only for the shutdown to work.
  while (!server_->is_running())
    std::this_thread::yield();
}

TestServer::~TestServer() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  server_->stop();
  thread_.join();
}

std::string TestServer::Url(std::string_view pathAndQuery) const {
  return std::string(tls_ ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_) +
         std::string(pathAndQuery);
}

void TestServer::On(std::string path, CannedReply reply) {
  std::lock_guard lock(mutex_);
  script_[std::move(path)] = std::move(reply);
}

void TestServer::Redirect(std::string path, std::string to, int status) {
  CannedReply reply;
  reply.status = status;
  reply.redirectTo = std::move(to);
  On(std::move(path), std::move(reply));
}

std::vector<RecordedRequest> TestServer::requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

std::size_t TestServer::requestCount() const {
  std::lock_guard lock(mutex_);
  return requests_.size();
}

int UnusedLoopbackPort() {
  // Bind a port, then close it: nothing listens there until some other program takes it.
  int s = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = 0;
  socklen_t len = sizeof addr;
  int port = 0;
  if (::bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
      ::getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
    port = ntohs(addr.sin_port);
  ::close(s);
  return port;
}

StalledPort::StalledPort() {
  listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  // A backlog of 0 queues one finished connection; the kernel drops the handshakes after it.
  if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      ::listen(listener_, 0) != 0 ||
      ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
    throw std::runtime_error("cannot listen on 127.0.0.1");
  port_ = ntohs(addr.sin_port);
  for (int i = 0; i < 3; ++i) {
    int s = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    if (s < 0) continue;
    fillers_.push_back(s);
    (void)::connect(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  }
}

StalledPort::~StalledPort() {
  for (int s : fillers_)
    ::close(s);
  if (listener_ >= 0) ::close(listener_);
}

}  // namespace testing_support
