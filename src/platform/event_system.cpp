/*
 * Turns the frame's touches or mouse state into pointer events and delivers them to the handler
 * interfaces that components implement. Each pointer keeps its state in pointers_ under an id; a
 * raycast refreshes it, then press, move and drag processing read and update it in that order.
 * Events go either to one object or up the parents until one handles them. Handlers may destroy
 * objects or components midway, so targets are held as Ref and tested again before use.
 */
#include "platform/event_system.h"

#include "platform/input.h"
#include "platform/screen_camera.h"

namespace engine {

EventSystem& EventSystem::Current() {
  return Engine::Current().Get<EventSystem>();
}

// ---- Delivery -------------------------------------------------------------------------------

namespace {

const char* NameOf(PointerEvent k) {
  switch (k) {
    case PointerEvent::Down:
      return "OnPointerDown";
    case PointerEvent::Up:
      return "OnPointerUp";
    case PointerEvent::Click:
      return "OnPointerClick";
    case PointerEvent::Enter:
      return "OnPointerEnter";
    case PointerEvent::Exit:
      return "OnPointerExit";
    case PointerEvent::InitializePotentialDrag:
      return "OnInitializePotentialDrag";
    case PointerEvent::BeginDrag:
      return "OnBeginDrag";
    case PointerEvent::Drag:
      return "OnDrag";
    case PointerEvent::EndDrag:
      return "OnEndDrag";
  }
  return "?";
}

// Calls the handler of `k` on `c`; false when `c` has none.
bool Dispatch(Component* c, PointerEvent k, PointerEventData* e) {
  auto call = [&](auto* h, auto fn) {
    if (!h) return false;
    // A null event only asks whether the handler exists, which lets CanHandle and Execute test
    // without calling anything.
    if (e) (h->*fn)(*e);
    return true;
  };
  switch (k) {
    case PointerEvent::Down:
      return call(dynamic_cast<PointerDownHandler*>(c), &PointerDownHandler::OnPointerDown);
    case PointerEvent::Up:
      return call(dynamic_cast<PointerUpHandler*>(c), &PointerUpHandler::OnPointerUp);
    case PointerEvent::Click:
      return call(dynamic_cast<PointerClickHandler*>(c), &PointerClickHandler::OnPointerClick);
    case PointerEvent::Enter:
      return call(dynamic_cast<PointerEnterHandler*>(c), &PointerEnterHandler::OnPointerEnter);
    case PointerEvent::Exit:
      return call(dynamic_cast<PointerExitHandler*>(c), &PointerExitHandler::OnPointerExit);
    case PointerEvent::InitializePotentialDrag:
      return call(dynamic_cast<InitializePotentialDragHandler*>(c),
                  &InitializePotentialDragHandler::OnInitializePotentialDrag);
    case PointerEvent::BeginDrag:
      return call(dynamic_cast<BeginDragHandler*>(c), &BeginDragHandler::OnBeginDrag);
    case PointerEvent::Drag:
      return call(dynamic_cast<DragHandler*>(c), &DragHandler::OnDrag);
    case PointerEvent::EndDrag:
      return call(dynamic_cast<EndDragHandler*>(c), &EndDragHandler::OnEndDrag);
  }
  return false;
}

// Disabled behaviours receive no events; other components always do.
bool Receives(const Component* c) {
  if (!c->alive()) return false;
  auto* b = dynamic_cast<const Behaviour*>(c);
  return !b || b->isActiveAndEnabled();
}

}  // namespace

bool EventSystem::CanHandle(const GameObject& go, PointerEvent kind) {
  if (!go.alive()) return false;
  for (const auto& c : go.components())
    if (Receives(c.get()) && Dispatch(c.get(), kind, nullptr)) return true;
  return false;
}

bool EventSystem::Execute(GameObject& target, PointerEvent kind, PointerEventData& e) {
  if (!target.alive()) return false;
  // Chosen before any runs, because a handler may add or remove components on this object.
  std::vector<Ref<Component>> handlers;
  for (const auto& c : target.components())
    if (Receives(c.get()) && Dispatch(c.get(), kind, nullptr)) handlers.emplace_back(c.get());
  for (auto& h : handlers) {
    Component* c = h.get();
    // An earlier handler may have destroyed or disabled this one.
    if (!c || !Receives(c)) continue;
    Engine::Current().RunGuarded(NameOf(kind), c, [&] { Dispatch(c, kind, &e); });
  }
  // True if there was a handler at the start, even if it was then skipped, so ExecuteHierarchy
  // stops climbing here.
  return !handlers.empty();
}

// Finds the nearest object that could handle the event, starting with `from` itself, and sends
// nothing.
Ref<GameObject> EventSystem::GetEventHandler(const GameObject& from, PointerEvent kind) {
  if (!from.alive()) return nullptr;
  for (const Transform* t = &from.transform(); t; t = t->parent())
    if (CanHandle(t->gameObject(), kind)) return Ref<GameObject>(&t->gameObject());
  return nullptr;
}

Ref<GameObject> EventSystem::ExecuteHierarchy(GameObject& from, PointerEvent kind,
                                              PointerEventData& e) {
  if (!from.alive()) return nullptr;
  // The chain is fixed before delivery, so a handler that moves objects does not change it.
  std::vector<Ref<GameObject>> chain;
  for (Transform* t = &from.transform(); t; t = t->parent())
    chain.emplace_back(&t->gameObject());
  // Only the first object that handles the event receives it; objects destroyed since the chain
  // was built are passed over.
  for (auto& g : chain)
    if (g && Execute(*g, kind, e)) return g;
  return nullptr;
}

// ---- Raycasts -------------------------------------------------------------------------------

void EventSystem::RaycastAll(Vec2 screen, std::vector<RaycastResult>& out) {
  Engine::Current().Get<UIHitCache>().RaycastAll(screen, out);
}
void EventSystem::RaycastAll(const PointerEventData& e, std::vector<RaycastResult>& out) {
  RaycastAll(e.position, out);
}
std::vector<RaycastResult> EventSystem::RaycastAll(Vec2 screen) {
  std::vector<RaycastResult> out;
  RaycastAll(screen, out);
  return out;
}

void EventSystem::Raycast(PointerEventData& e) {
  RaycastAll(e.position, scratch_);
  // The first hit is the current target. Without a hit the old result is cleared, so the pointer
  // is over nothing.
  e.pointerCurrentRaycast = scratch_.empty() ? RaycastResult{} : scratch_.front();
}

// ---- Processing -----------------------------------------------------------------------------

namespace {
// The pressed object changes through here, so that the previous one is remembered.
void SetPress(PointerEventData& e, Ref<GameObject> v) {
  // Setting the same object again must not overwrite lastPress. On release the pressed object
  // moves there, and the next press is compared with it to count clicks.
  if (e.pointerPress == v) return;
  e.lastPress = e.pointerPress;
  e.pointerPress = v;
}
}  // namespace

const PointerEventData* EventSystem::pointer(int id) const {
  auto it = pointers_.find(id);
  return it == pointers_.end() ? nullptr : &it->second;
}

PointerEventData& EventSystem::Data(int id, bool& created) {
  auto it = pointers_.find(id);
  // Tells the caller that there is no earlier position, so the first movement must be zero.
  created = it == pointers_.end();
  if (created) {
    it = pointers_.emplace(id, PointerEventData{}).first;
    it->second.pointerId = id;
  }
  return it->second;
}

void EventSystem::OnSceneUnloading() {
  // The records refer to objects about to be destroyed; they are dropped without sending Up or
  // Exit.
  pointers_.clear();
}

void EventSystem::HandleEnterExit(PointerEventData& e, GameObject* newEnter) {
  // With no new object, or none entered before (or one destroyed since), there is no path to
  // compare, so everything still hovered is left.
  if (!newEnter || !e.pointerEnter) {
    // Copied, as an Exit handler may cause e.hovered to change.
    auto hovered = e.hovered;
    for (auto& h : hovered)
      if (h) Execute(*h, PointerEvent::Exit, e);
    e.hovered.clear();
    if (!newEnter) {
      e.pointerEnter = nullptr;
      return;
    }
  }
  if (e.pointerEnter == newEnter) return;
  // Objects above both the old and the new one stay entered.
  const Transform* common = nullptr;
  // Climbs from the old object to the first ancestor that is also at or above the new one. From
  // Menu/List/A to Menu/List/B that is List: A gets Exit, B gets Enter, and List and Menu get
  // nothing. Moving from A to List itself sends only A's Exit.
  if (GameObject* old = e.pointerEnter.get())
    for (const Transform* a = &old->transform(); a && !common; a = a->parent())
      for (const Transform* b = &newEnter->transform(); b; b = b->parent())
        if (a == b) {
          common = a;
          break;
        }
  if (GameObject* old = e.pointerEnter.get()) {
    // Both this path and the entering one are fixed before delivery, so handlers that move objects
    // don't change who is told.
    std::vector<Ref<GameObject>> leaving;
    for (Transform* t = &old->transform(); t && t != common; t = t->parent())
      leaving.emplace_back(&t->gameObject());
    for (auto& g : leaving) {
      if (!g) continue;
      Execute(*g, PointerEvent::Exit, e);
      std::erase(e.hovered, g);
    }
  }
  // Recorded before the Enter events, so their handlers already see the new object.
  e.pointerEnter = Ref<GameObject>(newEnter);
  std::vector<Ref<GameObject>> entering;
  for (Transform* t = &newEnter->transform(); t && t != common; t = t->parent())
    entering.emplace_back(&t->gameObject());
  for (auto& g : entering) {
    if (!g) continue;
    Execute(*g, PointerEvent::Enter, e);
    e.hovered.push_back(g);
  }
}

void EventSystem::ProcessPress(PointerEventData& e, bool pressed, bool released, bool touch) {
  Ref<GameObject> over = e.pointerCurrentRaycast.gameObject();
  // Press and release are tested apart, so a tap that begins and ends in one frame runs both
  // blocks.
  if (pressed) {
    e.eligibleForClick = true;
    e.delta = {};
    e.dragging = false;
    e.useDragThreshold = true;
    e.pressPosition = e.position;
    e.pointerPressRaycast = e.pointerCurrentRaycast;
    e.pressEventCamera = e.pointerCurrentRaycast.eventCamera();
    // A finger hovers nothing before it lands, so Enter is sent here to come ahead of Down.
    if (touch && e.pointerEnter != over) HandleEnterExit(e, over.get());
    Ref<GameObject> pressedGo = over ? ExecuteHierarchy(*over, PointerEvent::Down, e) : nullptr;
    // An object that handles only Click still counts as pressed, or its click could never match on
    // release.
    if (!pressedGo && over) pressedGo = GetEventHandler(*over, PointerEvent::Click);
    double now = Time::unscaledTime();
    // Must be tested before SetPress changes lastPress. Presses on one object at 1.0, 1.2 and 1.6
    // seconds count 1, 2 and 1, as the last gap of 0.4 is over the 0.3 limit.
    if (pressedGo && pressedGo == e.lastPress)
      e.clickCount = now - e.clickTime < 0.3 ? e.clickCount + 1 : 1;
    else
      e.clickCount = 1;
    e.clickTime = now;
    SetPress(e, pressedGo);
    e.rawPointerPress = over;
    // May be an ancestor of the pressed object, such as a scrolling list around a button. It is
    // told now, before any movement has made this a drag.
    e.pointerDrag = over ? GetEventHandler(*over, PointerEvent::Drag) : nullptr;
    if (e.pointerDrag) Execute(*e.pointerDrag, PointerEvent::InitializePotentialDrag, e);
  }
  if (released) {
    if (e.pointerPress) Execute(*e.pointerPress, PointerEvent::Up, e);
    // A click needs press and release to lead to the same handler, so moving from one child of a
    // button to another still clicks it.
    Ref<GameObject> clickHandler = over ? GetEventHandler(*over, PointerEvent::Click) : nullptr;
    if (e.pointerPress && e.pointerPress == clickHandler && e.eligibleForClick)
      Execute(*e.pointerPress, PointerEvent::Click, e);
    e.eligibleForClick = false;
    SetPress(e, nullptr);
    e.rawPointerPress = nullptr;
    // EndDrag is sent only if BeginDrag was, so a press that never moved far enough ends silently.
    if (e.pointerDrag && e.dragging) Execute(*e.pointerDrag, PointerEvent::EndDrag, e);
    e.dragging = false;
    e.pointerDrag = nullptr;
    if (touch) {
      // A lifted finger hovers nothing.
      HandleEnterExit(e, nullptr);
    } else if (over != e.pointerEnter) {
      // The mouse was released over something other than what it had entered: everything is left
      // and the new path entered in full, without keeping shared parents.
      HandleEnterExit(e, nullptr);
      HandleEnterExit(e, over.get());
    }
  }
}

void EventSystem::ProcessMove(PointerEventData& e) {
  e.enterEventCamera = e.pointerCurrentRaycast.eventCamera();
  HandleEnterExit(e, e.pointerCurrentRaycast.gameObject().get());
}

void EventSystem::ProcessDrag(PointerEventData& e) {
  if (!e.IsPointerMoving() || !e.pointerDrag) return;
  if (!e.dragging) {
    float t = static_cast<float>(pixelDragThreshold);
    // Compares squares to avoid a root. With a threshold of 10, a move of (6, 8) from the press
    // position gives 100 >= 100 and starts the drag.
    if (!e.useDragThreshold || (e.pressPosition - e.position).SqrLength() >= t * t) {
      Execute(*e.pointerDrag, PointerEvent::BeginDrag, e);
      e.dragging = true;
    }
  }
  if (!e.dragging) return;
  // Once a drag has begun the press no longer counts as a tap on another object.
  if (e.pointerPress != e.pointerDrag) {
    // Up is sent early and the press forgotten, so a button dragged along with its list gets
    // neither a second Up nor a Click on release.
    if (e.pointerPress) Execute(*e.pointerPress, PointerEvent::Up, e);
    e.eligibleForClick = false;
    SetPress(e, nullptr);
    e.rawPointerPress = nullptr;
  }
  // Tested again, as the BeginDrag or Up handler may have destroyed the dragged object.
  if (e.pointerDrag) Execute(*e.pointerDrag, PointerEvent::Drag, e);
}

void EventSystem::ProcessTouches() {
  // A copy, as handlers run in between. Its storage is kept from frame to frame (taken out while
  // in use, so that a walk inside a handler gets its own).
  std::vector<Touch> touches;
  touches.swap(touchesSeen_);
  touches = Input::system().touches();
  for (const Touch& t : touches) {
    bool created = false;
    PointerEventData& e = Data(t.fingerId, created);
    e.delta = created ? Vec2{} : t.position - e.position;
    e.position = t.position;
    e.button = PointerButton::Left;
    Raycast(e);
    bool pressed = t.phase == TouchPhase::Began;
    bool released = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    ProcessPress(e, pressed, released, true);
    if (released) {
      // The finger is gone, and a later touch with this id must start afresh. `e` is dangling from
      // here on, hence the `continue`.
      pointers_.erase(t.fingerId);
      continue;
    }
    ProcessMove(e);
    ProcessDrag(e);
  }
  touchesSeen_.swap(touches);
}

void EventSystem::ProcessMouse() {
  InputSystem& in = Input::system();
  Vec2 pos = in.mousePosition().xy();
  bool created = false;
  // Mouse buttons use negative ids: left -1, right -2, middle -3.
  PointerEventData& left = Data(-1, created);
  left.delta = created ? Vec2{} : pos - left.position;
  left.position = pos;
  left.button = PointerButton::Left;
  Raycast(left);
  // The press comes before the move, so an object first reached in this frame gets Down before its
  // Enter.
  ProcessPress(left, in.GetMouseButtonDown(0), in.GetMouseButtonUp(0), false);
  ProcessMove(left);
  ProcessDrag(left);
  const PointerButton buttons[] = {PointerButton::Right, PointerButton::Middle};
  for (int b = 1; b <= 2; ++b) {
    // A button is skipped until it is first used; after that its record exists and is updated
    // every frame.
    if (!in.GetMouseButton(b) && !in.GetMouseButtonUp(b) && !pointers_.count(-1 - b)) continue;
    PointerEventData& e = Data(-1 - b, created);
    e.delta = left.delta;
    e.position = pos;
    e.button = buttons[b - 1];
    // All buttons are at one position, so the left button's raycast serves for them too.
    e.pointerCurrentRaycast = left.pointerCurrentRaycast;
    // The other buttons share the left button's hover, so their releases send no enter or exit.
    e.pointerEnter = left.pointerEnter;
    e.hovered = left.hovered;
    ProcessPress(e, in.GetMouseButtonDown(b), in.GetMouseButtonUp(b), false);
    ProcessDrag(e);
  }
}

void EventSystem::OnPointer() {
  if (!enabled) {
    // Forgets presses and drags in progress, so enabling it again starts with fresh pointers.
    pointers_.clear();
    return;
  }
  InputSystem& in = Input::system();
  // Touches take precedence: while any finger is down, the mouse is not processed.
  if (in.touchCount() > 0)
    ProcessTouches();
  else if (in.mousePresent())
    ProcessMouse();
}

}  // namespace engine
