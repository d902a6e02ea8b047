// Frame cost of held drag items testing their targets, against a bare loop of the same distance
// tests on plain arrays.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "interaction/drag_item.h"
#include "interaction/item_action_trigger.h"
#include "platform/canvas.h"
#include "platform/engine.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/rect_transform.h"
#include "platform/screen_camera.h"
#include "platform/ui_raycast.h"

namespace {

using engine::Ref;
using engine::Vec2;
using engine::Vec3;

constexpr int kItems = 50;
constexpr int kTargets = 10;
constexpr float kRadius = 50 * 0.01f * 1.5f;

Ref<engine::RectTransform> Rect(const std::string& name, engine::Transform& parent, Vec2 pos) {
  Ref<engine::GameObject> go = engine::GameObject::Create(name, &parent);
  Ref<engine::RectTransform> r = go->AddComponent<engine::RectTransform>();
  r->set_sizeDelta({100, 100});
  r->set_anchoredPosition(pos);
  return r;
}

// 50 items picked up by one finger that moves a pixel each frame; every item's trigger tests
// its own targets (the argument: 10, or 100 to see the cost grow), all out of reach, so every
// test runs every frame. With the argument 0 the same scene's triggers hold no targets: the
// frame without the tests.
void BM_DragFrame(benchmark::State& state) {
  const auto targets = static_cast<int>(state.range(0));
  engine::Engine eng;
  Ref<engine::GameObject> camGo = engine::GameObject::Create("Main Camera");
  camGo->set_tag("MainCamera");
  Ref<engine::Camera> cam = camGo->AddComponent<engine::Camera>();
  cam->set_orthographicSize(5.4f);
  camGo->transform().set_position({0, 0, -10});
  Ref<engine::GameObject> canvasGo = engine::GameObject::Create("Canvas");
  canvasGo->AddComponent<engine::RectTransform>();
  Ref<engine::Canvas> canvas = canvasGo->AddComponent<engine::Canvas>();
  canvas->set_renderMode(engine::RenderMode::ScreenSpaceCamera);
  canvas->set_worldCamera(cam);
  canvasGo->AddComponent<engine::GraphicRaycaster>();

  std::vector<Ref<game::DragItem>> items;
  for (int i = 0; i < kItems; ++i) {
    Ref<engine::RectTransform> shelf =
        Rect("Shelf", canvasGo->transform(), {-800, -500 + 20.0f * i});
    Ref<engine::RectTransform> r = Rect("Item", *shelf, {0, 0});
    r->gameObject().AddComponent<engine::Image>();
    Ref<game::DragItem> item = r->gameObject().AddComponent<game::DragItem>();
    Ref<game::ItemActionTrigger> trigger = r->gameObject().AddComponent<game::ItemActionTrigger>();
    trigger->isShowGuide = false;
    for (int t = 0; t < std::max(targets, kTargets); ++t) {
      Ref<engine::RectTransform> target =
          Rect("Target", canvasGo->transform(), {800, -500 + 10.0f * static_cast<float>(t % 100)});
      if (t < targets) trigger->targetTrans.emplace_back(target.get());
    }
    items.push_back(item);
  }
  eng.Step(1.0 / 60);  // Start
  auto& input = eng.Get<engine::InputSystem>();
  Vec2 finger{200, 540};
  input.SetTouch(0, finger);
  eng.Step(1.0 / 60);
  for (const Ref<game::DragItem>& item : items) {
    item->Play();
    item->DragStart();
  }
  float dx = 1;
  for (auto _ : state) {
    finger.x += dx;
    if (finger.x > 600 || finger.x < 200) dx = -dx;
    input.SetTouch(0, finger);
    eng.Step(1.0 / 60);
  }
  if (!items[0]->isPickUp || !items[0]->GetItemActionTrigger()->isActive)
    state.SkipWithError("the items are not held");
  state.SetItemsProcessed(state.iterations() * kItems * targets);
}
BENCHMARK(BM_DragFrame)->Arg(kTargets)->Arg(10 * kTargets)->Arg(0);

// The same tests: each of 50 moving points against its targets (10 or 100), in world units.
void BM_BareDragDistances(benchmark::State& state) {
  const auto perItem = static_cast<int>(state.range(0));
  std::vector<Vec2> points(kItems);
  std::vector<Vec2> targets(static_cast<std::size_t>(kItems * perItem));
  for (int i = 0; i < kItems; ++i) {
    points[static_cast<std::size_t>(i)] = {-2, -5 + 0.2f * static_cast<float>(i)};
    for (int t = 0; t < perItem; ++t)
      targets[static_cast<std::size_t>(i * perItem + t)] = {
          8, -5 + 0.1f * static_cast<float>(t % 100)};
  }
  float dx = 0.01f;
  int hits = 0;
  for (auto _ : state) {
    for (std::size_t i = 0; i < points.size(); ++i) {
      Vec2& p = points[i];
      p.x += dx;
      for (int t = 0; t < perItem; ++t)
        if ((p - targets[i * static_cast<std::size_t>(perItem) + static_cast<std::size_t>(t)])
                .Length() < kRadius)
          ++hits;
    }
    if (points[0].x > 2 || points[0].x < -2) dx = -dx;
    benchmark::DoNotOptimize(hits);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kItems * perItem);
}
BENCHMARK(BM_BareDragDistances)->Arg(kTargets)->Arg(10 * kTargets);

}  // namespace
