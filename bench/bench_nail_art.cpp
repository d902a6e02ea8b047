// Cost of the nail painters on layers of 256 x 256 and 512 x 512 with a brush of 30, each beside a
// bare loop doing the same pixel work on plain arrays: one painting frame (five stamps along a
// fast stroke and the upload) against five discs tested pixel by pixel, and enabling a layer
// (texture made, starting block copied, uploaded) against a copy of the same pixels.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "games/nail_art/nail_painters.h"
#include "platform/engine.h"
#include "platform/graphics.h"
#include "platform/rect_transform.h"
#include "platform/texture.h"

namespace {

using engine::Color32;
using engine::Ref;

constexpr int kBrush = 30;

std::shared_ptr<engine::Texture> Filled(int w, int h, Color32 c) {
  auto tex = engine::Texture::Create(w, h);
  for (Color32& p : tex->mutablePixels32())
    p = c;
  return tex;
}

// A polish layer of side s, enabled, under finger / holder / shape as in the level.
Ref<game::Tuse> Layer(int s) {
  auto finger = engine::GameObject::Create("damuzhi");
  auto holder = engine::GameObject::Create("zhijiaxingzhuang", &finger->transform());
  auto shape = engine::GameObject::Create("1", &holder->transform());
  shape->SetActive(false);
  auto layer = engine::GameObject::Create("tuse", &shape->transform());
  layer->AddComponent<engine::RectTransform>()->set_sizeDelta(
      {static_cast<float>(s), static_cast<float>(s)});
  layer->AddComponent<engine::Image>();
  Ref<game::Tuse> tuse = layer->AddComponent<game::Tuse>();
  tuse->drawObj = Filled(s, s, {200, 30, 90, 255});
  tuse->modelTex = Filled(s + 16, s + 16, {250, 240, 230, 255});
  tuse->brushSize = kBrush;
  shape->SetActive(true);
  return tuse;
}

// Two painting points far enough apart for the five stamps of a fast stroke.
engine::Vec3 StrokeEnd(int s, bool second) {
  const float c = static_cast<float>(s) / 2;
  return {second ? c + 90 : c - 90, c, 0};
}

void BM_PaintFrame(benchmark::State& state) {
  engine::Engine eng;
  const int s = static_cast<int>(state.range(0));
  Ref<game::Tuse> tuse = Layer(s);
  tuse->drawTex = tuse->drawObj;
  bool second = false;
  for (auto _ : state) {
    tuse->DrawContinue(StrokeEnd(s, second));
    tuse->newTex->Apply();
    second = !second;
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PaintFrame)->Arg(256)->Arg(512);

void BM_BareStamps(benchmark::State& state) {
  const int s = static_cast<int>(state.range(0));
  std::vector<Color32> src(static_cast<std::size_t>(s) * s, Color32{200, 30, 90, 255});
  std::vector<Color32> dst(static_cast<std::size_t>(s) * s, Color32{250, 240, 230, 255});
  const int r = kBrush, half = kBrush / 2;
  bool second = false;
  for (auto _ : state) {
    const engine::Vec3 from = StrokeEnd(s, !second);
    for (int k = 0; k < 5; ++k) {
      const int cx = static_cast<int>(from.x) + (second ? -1 : 1) * k * half;
      const int cy = static_cast<int>(from.y);
      for (int i = -r; i < r; ++i)
        for (int j = -r; j < r; ++j) {
          const int x = cx - j, y = cy - i;
          if (x >= 1 && y >= 1 && x < s && y < s && i * i + j * j <= r * r)
            dst[static_cast<std::size_t>(y) * s + x] = src[static_cast<std::size_t>(y) * s + x];
        }
    }
    second = !second;
    benchmark::DoNotOptimize(dst.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_BareStamps)->Arg(256)->Arg(512);

void BM_LayerEnable(benchmark::State& state) {
  engine::Engine eng;
  const int s = static_cast<int>(state.range(0));
  Ref<game::Tuse> tuse = Layer(s);
  engine::GameObject& shape = tuse->transform().parent()->gameObject();
  for (auto _ : state) {
    state.PauseTiming();
    shape.SetActive(false);
    state.ResumeTiming();
    shape.SetActive(true);
    benchmark::DoNotOptimize(tuse->newTex.get());
  }
}
BENCHMARK(BM_LayerEnable)->Arg(256)->Arg(512);

void BM_BareLayerCopy(benchmark::State& state) {
  const int s = static_cast<int>(state.range(0));
  const int ms = s + 16;
  std::vector<Color32> model(static_cast<std::size_t>(ms) * ms, Color32{250, 240, 230, 255});
  for (auto _ : state) {
    std::vector<Color32> block(static_cast<std::size_t>(s) * s);
    for (int y = 0; y < s; ++y)
      std::copy_n(model.begin() + static_cast<std::ptrdiff_t>(y) * ms, s,
                  block.begin() + static_cast<std::ptrdiff_t>(y) * s);
    std::vector<Color32> tex(block);
    benchmark::DoNotOptimize(tex.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_BareLayerCopy)->Arg(256)->Arg(512);

}  // namespace
