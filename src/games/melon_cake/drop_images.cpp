/*
 * Detects when a dragged item reaches its place and passes the drop on to the scene. DropImage_1
 * works by distance: the item's start event arms it after a delay, Update compares checkPoint with
 * its own position, and Route picks the receiver of a hit. The PointerEnterDrop family instead
 * waits for the pointer to enter during a drag, switches off the matching drag component and
 * publishes the object through Globe before raising dropEvent.
 */
#include "games/melon_cake/drop_images.h"

#include "core/coordinate_conversion.h"
#include "data/globe.h"
#include "games/melon_cake/batter_scene.h"
#include "games/melon_cake/drag_images.h"
#include "games/melon_cake/preparation_steps.h"
#include "games/melon_cake/registration.h"
#include "platform/log.h"
#include "platform/ui_widgets.h"

namespace game {

// Gives an empty reference when the pointer is merely passing over, so callers can treat that as
// nothing dropped.
engine::Ref<engine::GameObject> GetSprite(const engine::PointerEventData& e) {
  return e.dragging ? e.pointerDrag : nullptr;
}

// ---- DropImage_1 ----

void DropImage_1::OnEnable() {
  image = GetComponent<engine::Image>();
  if (!image) image = gameObject().AddComponent<engine::Image>();
}

void DropImage_1::Start() {
  Init_AddListener();
}

// Can be called any number of times, and one target can serve several items. Bindings to vanished
// items are dropped first; binding A, then B, then A again leaves two entries, with A's old
// listeners removed so that one drag does not arm the target twice.
void DropImage_1::Init_AddListener() {
  if (!parentDragItem) return;
  std::erase_if(bindings_, [](const Binding& b) { return !b.item; });
  auto it = std::find_if(bindings_.begin(), bindings_.end(),
                         [&](const Binding& b) { return b.item == parentDragItem; });
  if (it == bindings_.end()) {
    bindings_.push_back({parentDragItem});
    // push_back may reallocate the vector, so the iterator is taken anew.
    it = bindings_.end() - 1;
  } else {
    it->item->ChildActionStartEvent.RemoveListener(it->start);
    it->item->ChildActionStopEvent.RemoveListener(it->stop);
  }
  // The listeners are stored in the item's events and can outlast this target, so each one checks
  // the reference before calling.
  engine::Ref<DropImage_1> self(this);
  it->start = it->item->ChildActionStartEvent.AddListener([self] {
    if (self) self->SetActive();
  });
  it->stop = it->item->ChildActionStopEvent.AddListener([self] {
    if (self) self->Setdeactive();
  });
}

void DropImage_1::SetActive() {
  engine::Ref<DropImage_1> self(this);
  se1 = engine::tweens::NewSequence().AppendInterval(kArmDelay).AppendCallback([self] {
    if (self) self->isActive = true;
  });
}

void DropImage_1::Setdeactive() {
  // A release before the arming delay has passed must also cancel the pending callback, or the
  // target would become active with no drag going on.
  se1.Kill(false);
  isActive = false;
}

void DropImage_1::Update() {
  if (!isActive || !checkPoint) return;
  const engine::Vec3 a = checkPoint->position();
  const engine::Vec3 b = transform().position();
  const float dx = a.x - b.x;
  const float dy = a.y - b.y;
  // The reach is distance converted to world units and scaled by kReach. Squares are compared to
  // avoid a root, z is ignored, and the hit must be strictly inside: a reach of 5 with dx 3 and dy
  // 4 gives 25 against 25 and is no hit.
  const float reach = distance * CoordinateConversion::UIDistance2World * kReach;
  if (dx * dx + dy * dy >= reach * reach) return;
  dropEvent.Invoke();
  // One arming gives one drop; without this, the next Update would report the same hit again.
  isActive = false;
  Route();
}

void DropImage_1::Route() {
  engine::Ref<engine::Transform> self(&transform());
  // A running TianGua1 step takes the drop before anything else. Without it, the parent's name
  // selects the LV2 method, with Drop for unlisted names; if LV2 is missing too, dropEvent2
  // carries the name, which is empty when there is no parent.
  if (engine::Ref<TianGua1> step = TianGua1::instance) {
    step->Drop(self);
    return;
  }
  engine::Transform* parent = transform().parent();
  const std::string station = parent ? parent->gameObject().name() : std::string();
  engine::Ref<LV2> scene = LV2::instance;
  if (!scene) {
    dropEvent2.Invoke(station, self, tragGo);
    return;
  }
  if (station == "daoniunai")
    scene->Drop_daoniunai(self, tragGo);
  else if (station == "daotangmianfen")
    scene->Drop_daotangmianfen(self, tragGo);
  else if (station == "dafadanqing")
    scene->Drop_dafadanqing(self, tragGo);
  else if (station == "danbaimianfenhunhe")
    scene->Drop_shaozi(self, tragGo);
  else
    scene->Drop(self, tragGo);
}

// ---- The pointer-enter targets ----

void PointerEnterDrop::OnEnable() {
  image = GetComponent<engine::Image>();
  // The Image gives the object a graphic that UI raycasts can hit, which pointer entry depends on.
  if (!image) image = gameObject().AddComponent<engine::Image>();
}

// Accepts only the drag class that matches this target's kind; otherwise it returns false and
// changes nothing. The component is switched off in mid-drag and so gets no OnEndDrag, which is
// why touches on the target are closed here.
bool PointerEnterDrop::TakeOver(engine::GameObject& dragged) {
  engine::Ref<engine::GameObject> traget;
  const auto off = [&](auto drag) {
    if (!drag) return false;
    drag->set_enabled(false);
    if constexpr (requires { drag->traget; }) traget = drag->traget;
    return true;
  };
  bool taken = false;
  switch (kind_) {
    case Kind::Plain:
      taken = off(dragged.GetComponent<DragImage_0>());
      break;
    case Kind::KaFeiDou:
      taken = off(dragged.GetComponent<DragImage_kafeidou>());
      break;
    case Kind::ShaoZi:
      taken = off(dragged.GetComponent<DragImage_shaozi>());
      break;
    case Kind::WanZi:
      taken = off(dragged.GetComponent<DragImage_wanzi>());
      break;
    case Kind::YinLiao:
      taken = off(dragged.GetComponent<DragImage_yinliao>());
      break;
  }
  if (!taken) return false;
  if (kind_ == Kind::YinLiao)
    SetReceivesInput(engine::Ref<engine::GameObject>(&gameObject()), false);
  else
    SetReceivesInput(traget, false);
  return true;
}

void PointerEnterDrop::OnPointerEnter(engine::PointerEventData& e) {
  if (kind_ == Kind::WanZi) {
    // The cast is valid only as long as Kind::WanZi is used by DropImage_wanzi alone.
    auto* self = static_cast<DropImage_wanzi*>(this);
    if (self->isClick) return;
    self->isClick = true;
  }
  engine::log::Info(kEnterLog);
  engine::Ref<engine::GameObject> dragged = GetSprite(e);
  if (!dragged || !TakeOver(*dragged)) return;
  // Globe is filled before dropEvent so that its listeners can read what was dropped. A YinLiao
  // drop leaves dragName at its previous value.
  if (kind_ != Kind::YinLiao) Globe::dragName = dragged->name();
  Globe::drag = dragged;
  dropEvent.Invoke();
}

// ---- Registration ----

static const auto kRegDropImage_1 = engine::Register<DropImage_1, engine::Behaviour>("DropImage_1")
                                        .Field("image", &DropImage_1::image)
                                        .Field("dropEvent", &DropImage_1::dropEvent)
                                        .Field("dropEvent2", &DropImage_1::dropEvent2)
                                        .Field("parentDragItem", &DropImage_1::parentDragItem)
                                        .Field("distance", &DropImage_1::distance)
                                        .Field("checkPoint", &DropImage_1::checkPoint)
                                        .Field("tragGo", &DropImage_1::tragGo)
                                        .Method("Init_AddListener", &DropImage_1::Init_AddListener)
                                        .Method("SetActive", &DropImage_1::SetActive)
                                        .Method("Setdeactive", &DropImage_1::Setdeactive)
                                        .Method("Play", &DropImage_1::Play)
                                        .Method("Finish", &DropImage_1::Finish);

template <class T>
engine::Register<T, engine::Behaviour> EnterFields(const char* name) {
  engine::Register<T, engine::Behaviour> r(name);
  r.Field("image", Own<T>(&T::image))
      .Field("dropEvent", Own<T>(&T::dropEvent))
      .Method("Play", &T::Play)
      .Method("Finish", &T::Finish);
  return r;
}

static const auto kRegDropImage_0 = EnterFields<DropImage_0>("DropImage_0");
static const auto kRegDropImage_kafeidou = EnterFields<DropImage_kafeidou>("DropImage_kafeidou");
static const auto kRegDropImage_shaozi = EnterFields<DropImage_shaozi>("DropImage_shaozi");
// isClick exists only on this class, so it is added after the shared fields.
static const auto kRegDropImage_wanzi =
    EnterFields<DropImage_wanzi>("DropImage_wanzi").Field("isClick", &DropImage_wanzi::isClick);
static const auto kRegDropImage_yinliao = EnterFields<DropImage_yinliao>("DropImage_yinliao");

}  // namespace game
