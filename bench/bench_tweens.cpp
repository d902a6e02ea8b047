// Tween system throughput: one update of N running float tweens, start-and-kill churn, and the
// same float tweens stepped by the tweeny package for comparison. Every benchmark reports the
// heap allocations it makes per iteration.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <vector>

// tweeny's headers use the fixed-width integers without including their header.
#include <tweeny.h>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/tween.h"

namespace {
std::atomic<long long> gAllocations{0};
}  // namespace

// The counting allocator below pairs malloc with free; the compiler cannot see that every
// operator new of this program is this one.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t n) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t n, std::align_val_t a) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  std::size_t al = static_cast<std::size_t>(a);
  if (void* p = std::aligned_alloc(al, (n + al - 1) / al * al)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n, std::align_val_t a) {
  return operator new(n, a);
}
void operator delete(void* p, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}

namespace {

using namespace engine;

constexpr double kFrame = 1.0 / 60.0;

// Counts the allocations made between construction and Report().
class AllocationMeter {
 public:
  AllocationMeter() : start_(gAllocations.load()) {}
  void Report(benchmark::State& state) {
    state.counters["allocs/iter"] =
        benchmark::Counter(static_cast<double>(gAllocations.load() - start_) /
                           static_cast<double>(state.iterations()));
  }

 private:
  long long start_;
};

void BM_TweenUpdate(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  Engine engine;
  std::vector<float> values(n, 0.0f);
  for (std::size_t i = 0; i < n; ++i) {
    float* v = &values[i];
    tweens::To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 1.0 + 0.001 * (i % 100))
        .SetLoops(-1);
  }
  TweenSystem& sys = engine.Get<TweenSystem>();
  sys.Update(kFrame, kFrame);  // every tween started
  AllocationMeter meter;
  for (auto _ : state) {
    sys.Update(kFrame, kFrame);
    benchmark::DoNotOptimize(values.data());
    benchmark::ClobberMemory();
  }
  meter.Report(state);
  state.SetItemsProcessed(state.iterations() * static_cast<long long>(n));
}
BENCHMARK(BM_TweenUpdate)->Arg(1000)->Arg(10000)->Arg(64000);

void BM_TweenyUpdate(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  std::vector<float> values(n, 0.0f);
  std::vector<tweeny::tween<float>> list;
  list.reserve(n);
  for (std::size_t i = 0; i < n; ++i)
    list.push_back(tweeny::from(0.0f)
                       .to(1.0f)
                       .during(static_cast<int>(1000 + i % 100))
                       .via(tweeny::easing::quadraticOut));
  AllocationMeter meter;
  for (auto _ : state) {
    for (std::size_t i = 0; i < n; ++i) {
      tweeny::tween<float>& t = list[i];
      values[i] = t.step(16);
      if (t.progress() >= 1.0f) t.seek(0);  // loop, as the tweens above do
    }
    benchmark::DoNotOptimize(values.data());
    benchmark::ClobberMemory();
  }
  meter.Report(state);
  state.SetItemsProcessed(state.iterations() * static_cast<long long>(n));
}
BENCHMARK(BM_TweenyUpdate)->Arg(1000)->Arg(10000)->Arg(64000);

// Start N tweens, let one update run, kill them all by handle, and let the next update drop
// them: the pattern of tweens replaced every frame (a follow camera, hold-to-fill bars).
void BM_TweenStartKillChurn(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  Engine engine;
  TweenSystem& sys = engine.Get<TweenSystem>();
  std::vector<float> values(n, 0.0f);
  std::vector<Tween> handles(n);
  auto round = [&] {
    for (std::size_t i = 0; i < n; ++i) {
      float* v = &values[i];
      handles[i] =
          tweens::To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 0.5).SetEase(Ease::Linear);
    }
    sys.Update(kFrame, kFrame);
    for (Tween& h : handles)
      h.Kill();
    sys.Update(kFrame, kFrame);
  };
  round();  // storage grown once
  AllocationMeter meter;
  for (auto _ : state) {
    round();
    benchmark::DoNotOptimize(values.data());
  }
  meter.Report(state);
  state.SetItemsProcessed(state.iterations() * static_cast<long long>(n));
}
BENCHMARK(BM_TweenStartKillChurn)->Arg(100)->Arg(1000)->Arg(10000);

// The game's usual tween: local moves of transforms, with a target check every frame.
void BM_TweenUpdateLocalMove(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  Engine engine;
  for (std::size_t i = 0; i < n; ++i) {
    Ref<GameObject> g = GameObject::Create("t");
    tweens::LocalMoveTo(g->transform(), {1, 2, 3}, 1.0).SetLoops(-1, LoopType::Yoyo);
  }
  TweenSystem& sys = engine.Get<TweenSystem>();
  sys.Update(kFrame, kFrame);
  AllocationMeter meter;
  for (auto _ : state) {
    sys.Update(kFrame, kFrame);
    benchmark::ClobberMemory();
  }
  meter.Report(state);
  state.SetItemsProcessed(state.iterations() * static_cast<long long>(n));
}
BENCHMARK(BM_TweenUpdateLocalMove)->Arg(1000)->Arg(10000);

}  // namespace
