// One held frame of bucket colouring over a picture of 200 colourable parts (the circle query at
// the finger and the colour change of each part hit), against a bare loop that turns the same
// shapes' corners into world space, tests them against the same circle and switches flags.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "games/story/bucket_colouring.h"
#include "platform/canvas.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/physics2d.h"
#include "platform/rect_transform.h"
#include "platform/screen_camera.h"
#include "platform/sound.h"
#include "platform/ui_raycast.h"

namespace {

using engine::Ref;
using engine::Vec2;
using engine::Vec3;

constexpr int kParts = 200;
constexpr int kColumns = 20;
constexpr float kPartSize = 80;
// Screen point over parts 0 and 1, which overlap.
constexpr Vec2 kFinger{960 - 800 + 30, 540 - 400};

struct Picture {
  engine::Engine eng;
  engine::LogCapture log;
  Ref<engine::GameObject> canvasGo;
  Ref<game::YouQiTongGame> game;
  std::vector<Ref<engine::RectTransform>> parts;

  Picture() {
    Ref<engine::GameObject> camGo = engine::GameObject::Create("Main Camera");
    camGo->set_tag("MainCamera");
    camGo->transform().set_position({0, 0, -10});
    camGo->AddComponent<engine::Camera>()->set_orthographicSize(5.4f);
    canvasGo = engine::GameObject::Create("Canvas");
    canvasGo->AddComponent<engine::RectTransform>();
    Ref<engine::Canvas> canvas = canvasGo->AddComponent<engine::Canvas>();
    canvas->set_renderMode(engine::RenderMode::ScreenSpaceCamera);
    canvas->set_worldCamera(camGo->GetComponent<engine::Camera>());
    canvasGo->AddComponent<engine::GraphicRaycaster>();
    for (int i = 0; i < kParts; ++i) {
      Ref<engine::GameObject> go = engine::GameObject::Create("Part", &canvasGo->transform());
      Ref<engine::RectTransform> r = go->AddComponent<engine::RectTransform>();
      r->set_sizeDelta({kPartSize, kPartSize});
      // Part 1 overlaps part 0; the others sit apart on a grid.
      const Vec2 pos = i == 1 ? Vec2{-800 + 40, -400}
                              : Vec2{-800 + 85.0f * (i % kColumns), -400 + 85.0f * (i / kColumns)};
      r->set_anchoredPosition(pos);
      if (i % 2 == 0) {
        go->AddComponent<engine::BoxCollider2D>()->size = {kPartSize, kPartSize};
      } else {
        go->AddComponent<engine::PolygonCollider2D>()->points = {
            {-40, -40}, {40, -40}, {40, 40}, {-40, 40}};
      }
      Ref<game::YouQiItem> item = go->AddComponent<game::YouQiItem>();
      for (int c = 0; c < 2; ++c) {
        Ref<engine::GameObject> look = engine::GameObject::Create("Look", &go->transform());
        look->AddComponent<engine::RectTransform>();
        item->colorTrans.push_back(&look->transform());
      }
      parts.push_back(r);
    }
    Ref<engine::GameObject> gameGo = engine::GameObject::Create("Picture", &canvasGo->transform());
    gameGo->AddComponent<engine::RectTransform>();
    game = gameGo->AddComponent<game::YouQiTongGame>();
    eng.Step(1.0 / 60);
    game->colorIndex = 0;
    game->GuideIsOver = true;
  }
};

void BM_BucketColourFrame(benchmark::State& state) {
  Picture p;
  int colour = 0;
  for (auto _ : state) {
    p.game->colorIndex = colour;
    p.game->PaintAt({kFinger.x, kFinger.y, 0});
    colour ^= 1;
    // No time passes between these frames, so the sound log (like the text log) is emptied
    // each frame instead of by the sounds ending.
    p.log.Clear();
    p.eng.Get<engine::SoundPlayer>().ClearRecords();
  }
  if (!p.parts[0]->GetChild(0)->gameObject().activeSelf() &&
      !p.parts[0]->GetChild(1)->gameObject().activeSelf())
    state.SkipWithError("the part under the finger was not coloured");
  state.SetItemsProcessed(state.iterations() * kParts);
}
BENCHMARK(BM_BucketColourFrame);

// Does the circle touch the convex quad: centre inside, or an edge within the radius.
bool CircleTouchesQuad(const Vec2 (&q)[4], Vec2 c, float r) {
  bool inside = true;
  for (int i = 0; i < 4; ++i) {
    const Vec2 a = q[i], b = q[(i + 1) % 4];
    const Vec2 ab = b - a, ac = c - a;
    if (ab.x * ac.y - ab.y * ac.x < 0) inside = false;
    const float t =
        std::clamp((ac.x * ab.x + ac.y * ab.y) / (ab.x * ab.x + ab.y * ab.y), 0.0f, 1.0f);
    const Vec2 d = a + ab * t - c;
    if (d.x * d.x + d.y * d.y <= r * r) return true;
  }
  return inside;
}

void BM_BareCircleTest(benchmark::State& state) {
  Picture p;
  const Vec3 world = engine::Camera::main()->ScreenToWorldPoint({kFinger.x, kFinger.y, 0});
  const Vec2 centre{world.x, world.y};
  std::vector<char> flags(kParts * 2, 0);
  int colour = 0;
  const Vec2 corners[4] = {{-40, -40}, {40, -40}, {40, 40}, {-40, 40}};
  for (auto _ : state) {
    for (int i = 0; i < kParts; ++i) {
      const engine::Mat4 m = p.parts[static_cast<std::size_t>(i)]->localToWorldMatrix();
      Vec2 q[4];
      for (int k = 0; k < 4; ++k) {
        const Vec3 w = m.MultiplyPoint({corners[k].x, corners[k].y, 0});
        q[k] = {w.x, w.y};
      }
      if (CircleTouchesQuad(q, centre, game::YouQiTongGame::kBrushRadius)) {
        flags[static_cast<std::size_t>(i * 2 + colour)] = 1;
        flags[static_cast<std::size_t>(i * 2 + (colour ^ 1))] = 0;
      }
    }
    colour ^= 1;
    benchmark::DoNotOptimize(flags.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kParts);
}
BENCHMARK(BM_BareCircleTest);

}  // namespace
