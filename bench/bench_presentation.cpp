// The page view's work in each frame of a drag: every item rescaled by its distance from the
// centre and the items re-ordered by scale, against a bare loop that computes the same scales from
// plain arrays and sorts them.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "platform/canvas.h"
#include "platform/graphics.h"
#include "presentation/center_view.h"

using namespace engine;

namespace {

constexpr float kItemWidth = 200;
constexpr float kViewWidth = 1000;
constexpr float kStep = 7;  // content movement per frame of the drag

// The content position in frame `frame` of a drag that sweeps across all items and back.
float DragX(long long frame, int n) {
  const float span = kItemWidth * static_cast<float>(std::max(1, n - 1));
  float d = std::fmod(static_cast<float>(frame) * kStep, 2 * span);
  if (d > span) d = 2 * span - d;
  return -kItemWidth / 2 - d;
}

// A carousel 1000 wide whose content holds `n` items 200 wide side by side.
struct Carousel {
  Engine engine;
  Ref<game::CenterView> view;
  Ref<RectTransform> content;

  explicit Carousel(int n) {
    Ref<GameObject> root = GameObject::Create("Canvas");
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>();
    Ref<GameObject> viewGo = GameObject::Create("View", &root->transform());
    auto viewRect = viewGo->AddComponent<RectTransform>();
    viewRect->set_sizeDelta({kViewWidth, 300});
    viewGo->AddComponent<Image>();
    Ref<GameObject> contentGo = GameObject::Create("Content", &viewGo->transform());
    content = contentGo->AddComponent<RectTransform>();
    content->set_sizeDelta({kItemWidth * static_cast<float>(n), 300});
    for (int i = 0; i < n; ++i) {
      Ref<GameObject> item = GameObject::Create("Item", &contentGo->transform());
      auto rt = item->AddComponent<RectTransform>();
      rt->set_anchorMin({0, 1});
      rt->set_anchorMax({0, 1});
      rt->set_sizeDelta({kItemWidth, 100});
      rt->set_anchoredPosition({kItemWidth / 2 + kItemWidth * static_cast<float>(i), -50});
      item->AddComponent<Image>();
    }
    view = viewGo->AddComponent<game::CenterView>();
    view->autoInit = false;
    view->vertical = false;
    view->content = content;
    view->Init();
  }
};

void BM_CenterViewDrag(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Carousel c(n);
  long long frame = 0;
  for (auto _ : state) {
    c.content->set_anchoredPosition({DragX(frame++, n), 0});
    c.view->RescaleItems();
  }
  benchmark::DoNotOptimize(c.content->GetChild(0));
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_CenterViewDrag)->Arg(20)->Arg(50)->Arg(100);

void BM_BareScaleSort(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::vector<float> x(static_cast<std::size_t>(n)), w(static_cast<std::size_t>(n), kItemWidth);
  for (int i = 0; i < n; ++i)
    x[static_cast<std::size_t>(i)] = kItemWidth / 2 + kItemWidth * static_cast<float>(i);
  std::vector<std::pair<int, int>> keys(static_cast<std::size_t>(n));
  std::vector<float> scales(static_cast<std::size_t>(n));
  const float maxScale = 1, minScale = 0.2f;
  long long frame = 0;
  for (auto _ : state) {
    const float offset = DragX(frame++, n);
    for (int i = 0; i < n; ++i) {
      const auto k = static_cast<std::size_t>(i);
      const float d = x[k] + offset;
      float s = minScale;
      if (d <= kViewWidth && d >= -kViewWidth)
        s = std::fabs(maxScale * std::sin((4 * w[k] - std::fabs(d)) / w[k] * 0.25f));
      scales[k] = s;
      keys[k] = {static_cast<int>(s * 100), i};
    }
    std::sort(keys.begin(), keys.end());
    benchmark::DoNotOptimize(keys.data());
    benchmark::DoNotOptimize(scales.data());
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_BareScaleSort)->Arg(20)->Arg(50)->Arg(100);

}  // namespace
