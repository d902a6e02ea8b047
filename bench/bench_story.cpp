// One held frame of bucket colouring over a picture of 200 colourable parts (the circle query at
// the finger and the colour change of each part hit), against a bare loop that turns the same
// shapes' corners into world space, tests them against the same circle and switches flags.
//
// One frame of the free-build puzzle with a built picture of 50 and of 500 pieces standing on
// the base area, each touching its neighbours, against a bare loop over the same pieces'
// rectangles (corners into world space, their bounds tested against the base area). The frame
// stays within three times the loop at both sizes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "games/story/bucket_colouring.h"
#include "games/story/puzzle.h"
#include "interaction/trigger_activation.h"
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

// ---- The free-build puzzle ----

constexpr float kPieceSize = 100;
constexpr int kPieceColumns = 25;

// A picture of `n` square pieces standing in rows on the base area, as the rebuild makes them:
// each piece overlaps its neighbours a little, so it touches them.
struct Puzzle {
  engine::Engine eng;
  engine::LogCapture log;
  Ref<game::PuzzleCtrl> ctrl;
  Ref<engine::BoxCollider2D> base;
  std::vector<Ref<engine::RectTransform>> pieces;

  explicit Puzzle(int n) {
    Ref<engine::GameObject> camGo = engine::GameObject::Create("Main Camera");
    camGo->set_tag("MainCamera");
    camGo->transform().set_position({0, 0, -10});
    camGo->AddComponent<engine::Camera>()->set_orthographicSize(5.4f);
    Ref<engine::GameObject> canvasGo = engine::GameObject::Create("Canvas");
    canvasGo->AddComponent<engine::RectTransform>();
    Ref<engine::Canvas> canvas = canvasGo->AddComponent<engine::Canvas>();
    canvas->set_renderMode(engine::RenderMode::ScreenSpaceCamera);
    canvas->set_worldCamera(camGo->GetComponent<engine::Camera>());
    canvasGo->AddComponent<engine::GraphicRaycaster>();
    Ref<engine::GameObject> ctrlGo = engine::GameObject::Create("Puzzle", &canvasGo->transform());
    ctrlGo->AddComponent<engine::RectTransform>();
    Ref<engine::GameObject> areaGo = engine::GameObject::Create("Base", &ctrlGo->transform());
    areaGo->AddComponent<engine::RectTransform>()->set_anchoredPosition({0, -500});
    base = areaGo->AddComponent<engine::BoxCollider2D>();
    base->size = {kPieceSize * kPieceColumns, 40};
    base->isTrigger = true;
    areaGo->AddComponent<game::PuzzleStartArea>();
    Ref<engine::GameObject> factoryGo = engine::GameObject::Create("Factory", &ctrlGo->transform());
    factoryGo->AddComponent<engine::RectTransform>();
    ctrlGo->SetActive(false);
    ctrl = ctrlGo->AddComponent<game::PuzzleCtrl>();
    ctrl->factoryArea = &factoryGo->transform();
    ctrl->AutoLoad = false;
    ctrlGo->SetActive(true);
    for (int i = 0; i < n; ++i) {
      Ref<engine::GameObject> go = engine::GameObject::Create("Square", &factoryGo->transform());
      Ref<engine::RectTransform> r = go->AddComponent<engine::RectTransform>();
      r->set_sizeDelta({kPieceSize, kPieceSize});
      const float step = kPieceSize - 2;
      r->set_anchoredPosition(
          {step * (i % kPieceColumns - kPieceColumns / 2.0f),
           -480 + kPieceSize / 2 + step * static_cast<float>(i / kPieceColumns)});
      go->AddComponent<engine::Image>();
      go->AddComponent<engine::CanvasGroup>();
      Ref<engine::PolygonCollider2D> shape = go->AddComponent<engine::PolygonCollider2D>();
      shape->isTrigger = true;
      const float h = kPieceSize / 2;
      shape->points = {{-h, -h}, {h, -h}, {h, h}, {-h, h}};
      go->AddComponent<game::TriggerActivation>();
      go->AddComponent<game::PuzzleItem>()->key = "Square";
      // The template's scale: the piece keeps the size it was saved at.
      r->set_localScale({1, 1, 1});
      pieces.push_back(r);
    }
    // Contacts begin and the first stays are delivered.
    for (int i = 0; i < 3; ++i)
      eng.Step(1.0 / 60);
  }
};

void BM_PuzzleFrame(benchmark::State& state) {
  Puzzle p(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    p.eng.Step(1.0 / 60);
    p.log.Clear();
  }
  const auto standing = std::count_if(p.pieces.begin(), p.pieces.end(), [](const auto& r) {
    return r->gameObject().template GetComponent<game::PuzzleItem>()->isFirm;
  });
  if (standing != static_cast<long>(p.pieces.size()))
    state.SkipWithError("a piece touches nothing");
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PuzzleFrame)->Arg(50)->Arg(500);

void BM_BarePieceRects(benchmark::State& state) {
  Puzzle p(static_cast<int>(state.range(0)));
  const float h = kPieceSize / 2;
  const Vec2 corners[4] = {{-h, -h}, {h, -h}, {h, h}, {-h, h}};
  const engine::Rect area = p.base->worldShape().bounds;
  std::vector<char> onBase(p.pieces.size(), 0);
  for (auto _ : state) {
    for (std::size_t i = 0; i < p.pieces.size(); ++i) {
      const engine::Mat4 m = p.pieces[i]->localToWorldMatrix();
      Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
      for (const Vec2& c : corners) {
        const Vec3 w = m.MultiplyPoint({c.x, c.y, 0});
        lo = {std::min(lo.x, w.x), std::min(lo.y, w.y)};
        hi = {std::max(hi.x, w.x), std::max(hi.y, w.y)};
      }
      onBase[i] =
          lo.x <= area.xMax() && hi.x >= area.xMin() && lo.y <= area.yMax() && hi.y >= area.yMin();
    }
    benchmark::DoNotOptimize(onBase.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BarePieceRects)->Arg(50)->Arg(500);

}  // namespace
