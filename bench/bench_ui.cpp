// UI hit testing: every image under one pointer position, front first, against a bare loop that
// tests the same screen rectangles for containment.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/canvas.h"
#include "platform/event_system.h"
#include "platform/graphics.h"
#include "platform/ui_raycast.h"

using namespace engine;

namespace {

// `n` overlapping 200 x 200 images spread a little around the screen centre, all under it.
struct Scene {
  Engine engine;
  Ref<Canvas> canvas;
  std::vector<Ref<Image>> images;

  explicit Scene(int n) {
    Ref<GameObject> go = GameObject::Create("Canvas");
    go->AddComponent<RectTransform>();
    canvas = go->AddComponent<Canvas>();
    go->AddComponent<GraphicRaycaster>();
    for (int i = 0; i < n; ++i) {
      Ref<GameObject> g = GameObject::Create("Img", &canvas->transform());
      auto rt = g->AddComponent<RectTransform>();
      rt->set_sizeDelta({200, 200});
      rt->set_anchoredPosition({static_cast<float>(i % 50) - 25, static_cast<float>(i % 40) - 20});
      images.push_back(g->AddComponent<Image>());
    }
  }
};

constexpr Vec2 kPoint{960, 540};

void BM_RaycastAll(benchmark::State& state) {
  Scene s(static_cast<int>(state.range(0)));
  std::vector<RaycastResult> hits;
  EventSystem& es = EventSystem::Current();
  es.RaycastAll(kPoint, hits);
  for (auto _ : state) {
    es.RaycastAll(kPoint, hits);
    benchmark::DoNotOptimize(hits.data());
  }
  state.counters["hits"] = static_cast<double>(hits.size());
}
BENCHMARK(BM_RaycastAll)->Arg(200)->Arg(2000)->Arg(20000);

void BM_BareRectTest(benchmark::State& state) {
  Scene s(static_cast<int>(state.range(0)));
  std::vector<Rect> rects;
  for (const auto& img : s.images) {
    auto c = img->rectTransform().worldCorners();
    rects.push_back(Rect::MinMax(c[0].x, c[0].y, c[2].x, c[2].y));
  }
  std::vector<int> hits;
  hits.reserve(rects.size());
  for (auto _ : state) {
    hits.clear();
    for (std::size_t i = rects.size(); i-- > 0;)
      if (rects[i].Contains(kPoint)) hits.push_back(static_cast<int>(i));
    benchmark::DoNotOptimize(hits.data());
  }
  state.counters["hits"] = static_cast<double>(hits.size());
}
BENCHMARK(BM_BareRectTest)->Arg(200)->Arg(2000)->Arg(20000);

// The same query when something moved since the last one, so the cache is rebuilt first (the
// case of a frame in which a tween runs).
void BM_RaycastAllAfterMove(benchmark::State& state) {
  Scene s(static_cast<int>(state.range(0)));
  std::vector<RaycastResult> hits;
  EventSystem& es = EventSystem::Current();
  RectTransform& moved = s.images.front()->rectTransform();
  float x = 0;
  for (auto _ : state) {
    x = x > 0 ? 0.0f : 1.0f;
    moved.set_anchoredPosition({x, 0});
    es.RaycastAll(kPoint, hits);
    benchmark::DoNotOptimize(hits.data());
  }
}
BENCHMARK(BM_RaycastAllAfterMove)->Arg(2000);

}  // namespace
