/*
 * Builds small UI scenes for tests out of game objects and components, and reports what a raycast
 * hits in them. Canvases get a raycaster along with their sorting order, and rects and images are
 * made as children of a transform the caller passes in, usually one of those canvases. Each
 * builder returns the component it added, from which the object can be reached.
 */
#include "support/ui_fixture.h"

namespace testing_support {

using namespace engine;

Ref<Canvas> UITest::MakeCanvas(const std::string& name, int sortingOrder, Ref<Camera> camera) {
  Ref<GameObject> go = GameObject::Create(name);
  go->AddComponent<RectTransform>();
  auto canvas = go->AddComponent<Canvas>();
  // Without a camera the canvas keeps its default render mode.
  if (camera) {
    canvas->set_renderMode(RenderMode::ScreenSpaceCamera);
    canvas->set_worldCamera(camera);
  }
  canvas->set_sortingOrder(sortingOrder);
  go->AddComponent<GraphicRaycaster>();
  return canvas;
}

Ref<Canvas> UITest::MakeSortedCanvas(const std::string& name, Transform& parent, int sortingOrder) {
  Ref<RectTransform> rt = MakeRect(name, parent);
  // Replaces the default 100 x 100 rect, so the nested canvas covers its parent.
  rt->StretchToParent();
  auto canvas = rt->gameObject().AddComponent<Canvas>();
  // Lets the nested canvas sort by the order set next instead of its parent's.
  canvas->set_overrideSorting(true);
  canvas->set_sortingOrder(sortingOrder);
  rt->gameObject().AddComponent<GraphicRaycaster>();
  return canvas;
}

Ref<RectTransform> UITest::MakeRect(const std::string& name, Transform& parent, Vec2 pos,
                                    Vec2 size) {
  Ref<GameObject> go = GameObject::Create(name, &parent);
  auto rt = go->AddComponent<RectTransform>();
  rt->set_sizeDelta(size);
  rt->set_anchoredPosition(pos);
  return rt;
}

Ref<Image> UITest::MakeImage(const std::string& name, Transform& parent, Vec2 pos, Vec2 size) {
  Ref<RectTransform> rt = MakeRect(name, parent, pos, size);
  return rt->gameObject().AddComponent<Image>();
}

Ref<Camera> UITest::MakeMainCamera(float orthographicSize) {
  Ref<GameObject> go = GameObject::Create("Main Camera");
  go->set_tag("MainCamera");
  go->transform().set_position({0, 0, -10});
  auto cam = go->AddComponent<Camera>();
  cam->set_orthographicSize(orthographicSize);
  return cam;
}

std::vector<std::string> UITest::HitNames(Vec2 screen) {
  std::vector<std::string> names;
  // A hit without an object still adds "?", so the list keeps one entry per hit in raycast order.
  for (const RaycastResult& r : EventSystem::Current().RaycastAll(screen))
    names.push_back(r.gameObject() ? r.gameObject()->name() : "?");
  return names;
}

}  // namespace testing_support
