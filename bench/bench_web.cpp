// Per-frame cost of the web service: frames with no request against frames with requests that a
// loopback server holds open (it has read them and never answers), so that every frame polls
// their sockets and finds nothing to do.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/engine.h"
#include "platform/web.h"
#include "support/test_server.h"

using namespace engine;
using testing_support::TestServer;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// An engine whose web service has `open` requests waiting for replies that never come.
struct HeldRequests {
  TestServer server;
  Engine engine;
  WebRequests& web = engine.Get<WebRequests>();
  std::vector<std::shared_ptr<WebRequest>> held;

  explicit HeldRequests(std::size_t open) {
    server.On("/hold", {"", 200, "text/plain", 3600});
    web.settings.totalTimeout = 3600;
    for (std::size_t i = 0; i < open; ++i)
      held.push_back(web.Get(server.Url("/hold")));
    // Frames until the server has every request, then a few more so that the exchanges settle
    // into waiting for their replies.
    for (long i = 0; i < 50'000'000 && server.requestCount() < open; ++i)
      engine.Step(kFrame);
    for (int i = 0; i < 100; ++i)
      engine.Step(kFrame);
  }
  bool ready() const {
    return server.requestCount() == held.size() && web.inFlight() == held.size();
  }
};

void BM_FrameWithOpenRequests(benchmark::State& state) {
  HeldRequests h(static_cast<std::size_t>(state.range(0)));
  if (!h.ready()) {
    state.SkipWithError("the requests did not all reach the server");
    return;
  }
  for (auto _ : state)
    h.engine.Step(kFrame);
  state.counters["open"] = static_cast<double>(h.web.inFlight());
}
BENCHMARK(BM_FrameWithOpenRequests)->Arg(0)->Arg(20);

// The service's own step alone, without the rest of the frame.
void BM_PollOpenRequests(benchmark::State& state) {
  HeldRequests h(static_cast<std::size_t>(state.range(0)));
  if (!h.ready()) {
    state.SkipWithError("the requests did not all reach the server");
    return;
  }
  for (auto _ : state)
    h.web.OnTimers();
}
BENCHMARK(BM_PollOpenRequests)->Arg(0)->Arg(20);

}  // namespace
