// Frame cost of the engine against a bare loop of virtual calls, and clone/destroy scaling.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/engine.h"

namespace {

class Ticker : public engine::Behaviour {
 public:
  int ticks = 0;

 protected:
  void Update() override { ++ticks; }
};
const auto kReg = engine::Register<Ticker, engine::Behaviour>("BenchTicker");

void BM_FrameUpdate(benchmark::State& state) {
  engine::Engine eng;
  const auto n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i)
    engine::GameObject::Create("o")->AddComponent<Ticker>();
  eng.Step(1.0 / 60);  // Start
  for (auto _ : state)
    eng.Step(1.0 / 60);
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_FrameUpdate)->Arg(1000)->Arg(10000);

struct Base {
  virtual ~Base() = default;
  virtual void Update() = 0;
};
// The same trivial body as Ticker; kept out of line so the compiler cannot turn the loop into
// inlined increments, which would measure no virtual call at all.
struct Impl : Base {
  int ticks = 0;
  [[gnu::noinline]] void Update() override { ++ticks; }
};

void BM_BareVirtualLoop(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  std::vector<std::unique_ptr<Base>> owned;
  std::vector<Base*> list;
  for (std::size_t i = 0; i < n; ++i) {
    owned.push_back(std::make_unique<Impl>());
    list.push_back(owned.back().get());
  }
  for (auto _ : state) {
    for (Base* b : list)
      b->Update();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long>(n));
}
BENCHMARK(BM_BareVirtualLoop)->Arg(1000)->Arg(10000);

// Clone a template of one object with a behaviour N times, then destroy all copies.
void BM_CloneAndDestroy(benchmark::State& state) {
  engine::Engine eng;
  engine::Ref<engine::GameObject> proto = engine::GameObject::Create("proto");
  proto->AddComponent<Ticker>();
  proto->SetActive(false);
  const auto n = static_cast<int>(state.range(0));
  std::vector<engine::Ref<engine::GameObject>> copies;
  copies.reserve(static_cast<std::size_t>(n));
  for (auto _ : state) {
    for (int i = 0; i < n; ++i)
      copies.push_back(engine::Instantiate(*proto));
    for (auto& c : copies)
      engine::Destroy(*c);
    eng.Step(1.0 / 60);
    copies.clear();
  }
  state.SetComplexityN(n);
}
BENCHMARK(BM_CloneAndDestroy)->RangeMultiplier(4)->Range(625, 40000)->Complexity(benchmark::oN);

}  // namespace
