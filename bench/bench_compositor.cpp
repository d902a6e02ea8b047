// Drawing and saving pictures. BM_ComposeFrame composes a 1920 x 1080 screen of 200 overlapping
// 256 x 256 images; BM_BareBlend alpha-blends the same pictures over the same pixels in a bare
// loop. BM_PngSave writes a 1080 x 2400 capture with the codec's settings; BM_PngSaveDefault
// writes the same picture with libpng at its default settings.
#include <benchmark/benchmark.h>
#include <png.h>

#include <cstring>
#include <memory>
#include <vector>

#include "platform/canvas.h"
#include "platform/compositor.h"
#include "platform/graphics.h"
#include "platform/png_codec.h"
#include "platform/screen_camera.h"
#include "platform/texture.h"

using namespace engine;

namespace {

// A linear congruential generator whose unsigned product wraps at 32 bits. The low bits of such a
// generator repeat quickly, so they are shifted out and 24 bits remain. The same seed gives the
// same sequence, which keeps the pictures and places equal between runs.
std::uint32_t Next(std::uint32_t& seed) {
  seed = seed * 1664525u + 1013904223u;
  return seed >> 8;
}

// A picture with soft colour changes and partly transparent pixels, so that every pixel blends.
std::shared_ptr<Texture> Picture(int w, int h, std::uint32_t seed) {
  auto t = Texture::Create(w, h);
  std::vector<Color32> px(static_cast<std::size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      unsigned n = Next(seed) % 9;
      // Alpha runs from 150 to 249, so no pixel is fully opaque or fully clear. The noise moves
      // blue between 128 and 136.
      px[static_cast<std::size_t>(y) * w + x] = {
          static_cast<unsigned char>(x * 255 / w), static_cast<unsigned char>(y * 255 / h),
          static_cast<unsigned char>(128 + n), static_cast<unsigned char>(150 + (x + y) % 100)};
    }
  t->SetPixels32(px);
  return t;
}

Ref<Canvas> OverlayCanvas() {
  Ref<GameObject> go = GameObject::Create("Canvas");
  go->AddComponent<RectTransform>();
  return go->AddComponent<Canvas>();
}

Ref<Image> AddImage(Ref<Canvas> canvas, Rect screen, Color c) {
  Ref<GameObject> g = GameObject::Create("Img", &canvas->transform());
  auto rt = g->AddComponent<RectTransform>();
  rt->set_sizeDelta(screen.size());
  // Takes a rectangle in screen pixels and places it relative to the screen's centre: on a 1920 x
  // 1080 screen, a 256 x 256 image at (0, 0) gets (-832, -412). The screen size is read now, so a
  // resolution must be set before images are added.
  rt->set_anchoredPosition(screen.center() - Vec2{static_cast<float>(Screen::width()) / 2,
                                                  static_cast<float>(Screen::height()) / 2});
  auto img = g->AddComponent<Image>();
  img->set_color(c);
  return img;
}

// 200 images of one 256 x 256 picture at whole-pixel places inside the screen.
struct Overlaps {
  // Declared first so that it is built before the members that follow and destroyed after them.
  Engine engine;
  std::shared_ptr<Texture> picture = Picture(256, 256, 1);
  std::vector<PixelRect> rects;

  Overlaps() {
    auto canvas = OverlayCanvas();
    auto sprite = Sprite::Create(picture, Rect(0, 0, 256, 256));
    std::uint32_t seed = 42;
    for (int i = 0; i < 200; ++i) {
      // x stays within 0 to 1663, so the right edge reaches 1919 at most and nothing is clipped.
      // Separate statements for x and y fix the order of the two draws.
      int x = static_cast<int>(Next(seed) % (1920 - 256));
      int y = static_cast<int>(Next(seed) % (1080 - 256));
      rects.push_back({x, y, 256, 256});
      AddImage(canvas, Rect(static_cast<float>(x), static_cast<float>(y), 256, 256), Color::White())
          ->set_sprite(sprite);
    }
  }
};

void BM_ComposeFrame(benchmark::State& state) {
  Overlaps s;
  Frame frame;
  Compositor& c = Compositor::Current();
  // One untimed pass keeps the cost of a first call out of the figure; the same frame is then
  // reused.
  c.Compose(frame);
  for (auto _ : state) {
    c.Compose(frame);
    benchmark::DoNotOptimize(frame.pixels.data());
  }
  // 13,107,200 pixels, with overlapped ones counted once for each image.
  state.counters["pixels"] = 200.0 * 256 * 256;
}
BENCHMARK(BM_ComposeFrame)->Unit(benchmark::kMillisecond);

inline unsigned Div255(unsigned x) {
  // Rounded division by 255 without a divide, for products of two bytes. For 51000: adding 128
  // gives 51128, its upper part is 199, and 51327 shifted by 8 gives 200.
  x += 128;
  return (x + (x >> 8)) >> 8;
}

void BM_BareBlend(benchmark::State& state) {
  Overlaps s;
  std::vector<Color32> frame(1920 * 1080);
  const Color32* src = s.picture->pixels32().data();
  for (auto _ : state) {
    // Each pass starts again from opaque black, and this clearing is part of the measured time.
    std::fill(frame.begin(), frame.end(), Color32{0, 0, 0, 255});
    for (const PixelRect& r : s.rects)
      for (int y = 0; y < r.height; ++y) {
        Color32* d = frame.data() + static_cast<std::size_t>(r.y + y) * 1920 + r.x;
        const Color32* p = src + static_cast<std::size_t>(y) * 256;
        for (int x = 0; x < r.width; ++x) {
          // The two weights add up to 255, so each sum below is at most 65025 and the result fits
          // a byte. Over an opaque pixel the alpha stays 255.
          unsigned a = p[x].a, ia = 255 - a;
          d[x].r = static_cast<unsigned char>(Div255(p[x].r * a + d[x].r * ia));
          d[x].g = static_cast<unsigned char>(Div255(p[x].g * a + d[x].g * ia));
          d[x].b = static_cast<unsigned char>(Div255(p[x].b * a + d[x].b * ia));
          d[x].a = static_cast<unsigned char>(Div255(255 * a + d[x].a * ia));
        }
      }
    benchmark::DoNotOptimize(frame.data());
  }
  state.counters["pixels"] = 200.0 * 256 * 256;
}
BENCHMARK(BM_BareBlend)->Unit(benchmark::kMillisecond);

// A portrait game screen: a backdrop picture, panels, a large painted picture, buttons and texts.
Frame PortraitCapture() {
  Engine engine;
  // Must come before the images, because AddImage reads the screen size to place them.
  Screen::SetResolution(1080, 2400);
  auto canvas = OverlayCanvas();
  AddImage(canvas, Rect(0, 0, 1080, 2400), Color::White())
      ->set_sprite(Sprite::Create(Picture(270, 600, 3), Rect(0, 0, 270, 600)));
  AddImage(canvas, Rect(60, 1500, 960, 700), Color(1, 0.9f, 0.7f, 0.85f));
  AddImage(canvas, Rect(90, 500, 900, 900), Color::White())
      ->set_sprite(Sprite::Create(Picture(512, 512, 5), Rect(0, 0, 512, 512)));
  for (int i = 0; i < 4; ++i)
    AddImage(canvas, Rect(100.0f + 230 * i, 200, 190, 190), Color(0.3f + 0.15f * i, 0.6f, 0.9f));
  for (int i = 0; i < 6; ++i) {
    auto t = AddImage(canvas, Rect(100, 1550.0f + 100 * i, 880, 90), Color::White())
                 ->gameObject()
                 .AddComponent<Text>();
    t->fontSize = 56;
    t->set_text(i % 2 ? "选择蜜瓜，做一个蛋糕" : "Pick a melon and bake a cake");
  }
  // The frame is returned by value, so it outlives the engine, which is destroyed here. The
  // benchmarks therefore time only the encoding.
  return Compositor::Current().Compose();
}

void BM_PngSave(benchmark::State& state) {
  Frame f = PortraitCapture();
  std::size_t size = 0;
  for (auto _ : state) {
    auto bytes = png::Encode(f.width, f.height, f.pixels);
    size = bytes.size();
    benchmark::DoNotOptimize(bytes.data());
  }
  state.counters["bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_PngSave)->Unit(benchmark::kMillisecond);

void BM_PngSaveDefault(benchmark::State& state) {
  Frame f = PortraitCapture();
  std::size_t size = 0;
  for (auto _ : state) {
    png_image img;
    // libpng's simplified interface expects a zeroed structure with the version set before its
    // first use.
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    img.width = static_cast<png_uint_32>(f.width);
    img.height = static_cast<png_uint_32>(f.height);
    img.format = PNG_FORMAT_RGBA;
    // An upper bound for the encoded size. The write call replaces it with the number of bytes
    // written, so it is worked out again in each pass.
    png_alloc_size_t max = PNG_IMAGE_PNG_SIZE_MAX(img);
    std::vector<std::uint8_t> out(max);
    // A negative stride tells libpng that the first row in memory is the bottom one. For 1080 RGBA
    // pixels it is -4320.
    auto stride = -static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(img));
    if (!png_image_write_to_memory(&img, out.data(), &max, 0, f.pixels.data(), stride, nullptr))
      state.SkipWithError("libpng failed");
    png_image_free(&img);
    size = max;
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_PngSaveDefault)->Unit(benchmark::kMillisecond);

}  // namespace
