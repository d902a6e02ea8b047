// Cost of the painting canvases at 1920 x 1080 with the default brush range of 30, each beside a
// bare loop doing the same pixel work on plain arrays: a brush stroke of 100 px against a bare
// scan of its box, the revealing canvas's completion check against a bare scan of its check
// points, and the whole-picture passes (preparing the brush canvas, building the revealing
// canvas, baking a colour) against a copy of the picture.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "core/array_tools.h"
#include "interaction/image_change.h"
#include "interaction/image_change3.h"
#include "platform/engine.h"
#include "platform/graphics.h"
#include "platform/rect_transform.h"
#include "platform/texture.h"

namespace {

using engine::Color32;
using engine::Ref;

constexpr int kW = 1920, kH = 1080, kRange = 30, kStroke = 100;

std::shared_ptr<engine::Texture> Opaque(Color32 c) {
  auto tex = engine::Texture::Create(kW, kH);
  for (Color32& p : tex->mutablePixels32())
    p = c;
  return tex;
}

std::shared_ptr<engine::Sprite> WholeSprite(const std::shared_ptr<engine::Texture>& tex) {
  return engine::Sprite::Create(tex, engine::Rect(0, 0, kW, kH));
}

// A canvas object covering the screen: its screen points are its pixels.
Ref<engine::GameObject> ScreenObject(const char* name) {
  Ref<engine::GameObject> go = engine::GameObject::Create(name);
  Ref<engine::RectTransform> rect = go->AddComponent<engine::RectTransform>();
  rect->set_sizeDelta({kW, kH});
  go->transform().set_position({kW / 2, kH / 2, 0});
  return go;
}

Ref<engine::Image> PictureImage(const char* name, const std::shared_ptr<engine::Texture>& tex) {
  Ref<engine::Image> image = ScreenObject(name)->AddComponent<engine::Image>();
  image->set_sprite(WholeSprite(tex));
  return image;
}

Ref<game::ImageChange3> BrushCanvas() {
  Ref<game::ImageChange3> c = ScreenObject("Canvas")->AddComponent<game::ImageChange3>();
  c->imageCanvas = PictureImage("Picture", Opaque({120, 80, 40, 255}));
  c->imageCanvasMask = PictureImage("Mask", Opaque({}));
  c->brushImg = PictureImage("Brush", Opaque({}));
  c->brushImgMask = PictureImage("BrushMask", Opaque({}));
  c->brushSpriteArray.push_back(WholeSprite(Opaque({200, 0, 0, 255})));
  return c;
}

// Stroke k of a sweep over fresh places: 100 px long, rows and columns one brush apart.
constexpr int kCols = kW / (kStroke + 2 * kRange + 1);
constexpr int kRows = kH / (2 * kRange + 1);
game::Point StrokeStart(int k) {
  const int col = k % kCols, row = (k / kCols) % kRows;
  return {kRange + col * (kStroke + 2 * kRange + 1), kRange + row * (2 * kRange + 1)};
}

void BM_BrushStroke(benchmark::State& state) {
  engine::Engine eng;
  Ref<game::ImageChange3> c = BrushCanvas();
  c->Play();
  int k = 0;
  for (auto _ : state) {
    if (k == kCols * kRows) {
      state.PauseTiming();
      c->Init();
      k = 0;
      state.ResumeTiming();
    }
    const game::Point a = StrokeStart(k++);
    c->DisplayOriginColor(
        engine::Vec3(static_cast<float>(a.x), static_cast<float>(a.y), 0),
        engine::Vec3(static_cast<float>(a.x + kStroke), static_cast<float>(a.y), 0));
    benchmark::DoNotOptimize(c->completeness2);
  }
}
BENCHMARK(BM_BrushStroke);

void BM_BareBoxScan(benchmark::State& state) {
  std::vector<Color32> mask(static_cast<std::size_t>(kW) * kH, Color32{0, 0, 0, 255});
  int k = 0;
  for (auto _ : state) {
    const game::Point a = StrokeStart(k++ % (kCols * kRows));
    const game::Point b{a.x + kStroke, a.y};
    int painted = 0;
    for (int y = std::max(0, a.y - kRange); y <= std::min(kH - 1, a.y + kRange); ++y)
      for (int x = std::max(0, a.x - kRange); x <= std::min(kW - 1, b.x + kRange); ++x) {
        if (game::MathVector2::PointToLineDistanceSegment(game::Point(x, y), a, b) > kRange)
          continue;
        mask[static_cast<std::size_t>(y) * kW + x] = {255, 255, 255, 1};
        ++painted;
      }
    benchmark::DoNotOptimize(painted);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_BareBoxScan);

Ref<game::ImageChange> RevealCanvas() {
  Ref<game::ImageChange> c = ScreenObject("Reveal")->AddComponent<game::ImageChange>();
  c->originTexture = Opaque({90, 60, 30, 255});
  c->AutoConnect = false;
  return c;
}

void BM_FinishCheck(benchmark::State& state) {
  engine::Engine eng;
  Ref<game::ImageChange> c = RevealCanvas();
  c->Init();
  for (auto _ : state) {
    c->lastCheckTime = -1;  // every call is due
    c->FinishCheck();
    benchmark::DoNotOptimize(c->completion);
  }
}
BENCHMARK(BM_FinishCheck);

void BM_BareCheckScan(benchmark::State& state) {
  engine::Engine eng;
  Ref<game::ImageChange> c = RevealCanvas();
  c->Init();
  const std::vector<game::Point> points(c->checkPoints.begin(), c->checkPoints.end());
  const std::vector<Color32> map = c->map->GetPixels32();
  for (auto _ : state) {
    int done = 0;
    for (const game::Point& p : points)
      done += map[static_cast<std::size_t>(p.y) * kW + p.x].a > 12 ? 1 : 0;
    benchmark::DoNotOptimize(done);
  }
}
BENCHMARK(BM_BareCheckScan);

// Objects of a brush canvas, gone at once.
void DestroyBrushCanvas(const Ref<game::ImageChange3>& c) {
  for (const Ref<engine::Image>& image :
       {c->imageCanvas, c->imageCanvasMask, c->brushImg, c->brushImgMask})
    engine::DestroyImmediate(image->gameObject());
  engine::DestroyImmediate(c->gameObject());
}

// Each Play on a canvas just made, as a painting step meets it: the canvas makes its mask and
// both copies of the picture itself. Making and removing the canvas is not timed.
void BM_ImageChange3Play(benchmark::State& state) {
  engine::Engine eng;
  for (auto _ : state) {
    state.PauseTiming();
    Ref<game::ImageChange3> c = BrushCanvas();
    state.ResumeTiming();
    c->Play();
    benchmark::DoNotOptimize(c->pointCount2);
    state.PauseTiming();
    DestroyBrushCanvas(c);
    eng.Step(1.0 / 60);  // the end of the frame frees what was destroyed
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ImageChange3Play);

// Play again on a canvas played before, the scene's picture put back untimed: the same pixel
// work as a first Play (mask, working copy, own copy, reference count) in pictures it already
// has, so the figure leaves out making them.
void BM_ImageChange3PlayAgain(benchmark::State& state) {
  engine::Engine eng;
  Ref<game::ImageChange3> c = BrushCanvas();
  const std::shared_ptr<engine::Sprite> scenePicture = c->imageCanvas->sprite();
  c->Play();
  for (auto _ : state) {
    state.PauseTiming();
    c->imageCanvas->set_sprite(scenePicture);
    c->displayDef = nullptr;
    state.ResumeTiming();
    c->Play();
    benchmark::DoNotOptimize(c->pointCount2);
  }
}
BENCHMARK(BM_ImageChange3PlayAgain);

// The floor under a first Play: three new pictures of the canvas size made as the engine makes
// them (transparent black), then filled and copied from the picture.
void BM_BareFreshPictures(benchmark::State& state) {
  const std::vector<Color32> from(static_cast<std::size_t>(kW) * kH, Color32{1, 2, 3, 4});
  for (auto _ : state) {
    auto mask = engine::Texture::Create(kW, kH);
    auto work = engine::Texture::Create(kW, kH);
    auto own = engine::Texture::Create(kW, kH, engine::TextureFormat::ARGB32);
    std::fill(mask->mutablePixels32().begin(), mask->mutablePixels32().end(),
              Color32{0, 0, 0, 255});
    std::memcpy(work->mutablePixels32().data(), from.data(), from.size() * sizeof(Color32));
    std::memcpy(own->mutablePixels32().data(), from.data(), from.size() * sizeof(Color32));
    benchmark::ClobberMemory();
    state.PauseTiming();
    mask.reset();
    work.reset();
    own.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_BareFreshPictures);

void BM_ImageChangeInit(benchmark::State& state) {
  engine::Engine eng;
  Ref<game::ImageChange> c = RevealCanvas();
  for (auto _ : state) {
    c->Init();
    benchmark::DoNotOptimize(c->checkPointsCount);
  }
}
BENCHMARK(BM_ImageChangeInit);

void BM_AddTexture2Canvas(benchmark::State& state) {
  engine::Engine eng;
  Ref<game::ImageChange3> c = BrushCanvas();
  c->Play();
  // The lower half painted.
  std::span<Color32> mask = c->canvasMaskTexture2D->mutablePixels32();
  std::fill(mask.begin(), mask.begin() + static_cast<std::ptrdiff_t>(mask.size() / 2),
            game::ImageChange3::kPainted);
  for (auto _ : state) {
    c->AddTexture2Canvas();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_AddTexture2Canvas);

void BM_PictureMemcpy(benchmark::State& state) {
  std::vector<Color32> from(static_cast<std::size_t>(kW) * kH, Color32{1, 2, 3, 4});
  std::vector<Color32> to(from.size());
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size() * sizeof(Color32));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PictureMemcpy);

}  // namespace
