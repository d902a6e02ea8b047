// Pointer events. Each frame (after trigger contacts, before Update) the event system turns this
// frame's touches (or, on a device without touches, the mouse) into pointer events on UI objects:
//   press:   enter (on the touched chain), down to the first down handler walking up from the top
//            hit (else the first click handler: it becomes the pressed object), and "initialize
//            potential drag" on the first drag handler found the same way;
//   move:    enter and exit as the pointer moves; once the pointer has moved the drag threshold
//            from its press position, begin drag and drag go to the drag handler, and a pressed
//            object other than it gets up and loses its click;
//   release: up on the pressed object, click when the release is over the same click handler,
//            end drag on a dragged object, and (for touches) exit.
// Handlers are mix-ins of components; disabled behaviours get no events. Every call into a
// handler is guarded: an exception is logged and delivery goes on.
#pragma once

#include <map>
#include <vector>

#include "platform/engine.h"
#include "platform/input.h"
#include "platform/ui_raycast.h"

namespace engine {

class Camera;

enum class PointerButton { Left, Right, Middle };

class PointerEventData {
 public:
  int pointerId = 0;  // the finger id of a touch; -1, -2, -3 for the mouse buttons
  PointerButton button = PointerButton::Left;
  Vec2 position;       // screen pixels
  Vec2 delta;          // since the previous frame
  Vec2 pressPosition;  // where the press began
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;
  Ref<GameObject> pointerEnter;     // the object the pointer is over
  Ref<GameObject> pointerPress;     // the object that took the press
  Ref<GameObject> rawPointerPress;  // the object hit at the press
  Ref<GameObject> lastPress;
  Ref<GameObject> pointerDrag;  // the drag handler of this press
  Ref<Camera> pressEventCamera;
  Ref<Camera> enterEventCamera;
  std::vector<Ref<GameObject>> hovered;
  bool eligibleForClick = false;
  bool dragging = false;
  bool useDragThreshold = true;
  int clickCount = 0;
  double clickTime = 0;  // real time of the last press
  bool used = false;

  void Use() { used = true; }
  bool IsPointerMoving() const { return delta.SqrLength() > 0; }
};

class PointerDownHandler {
 public:
  virtual ~PointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& e) = 0;
};
class PointerUpHandler {
 public:
  virtual ~PointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& e) = 0;
};
class PointerClickHandler {
 public:
  virtual ~PointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& e) = 0;
};
class PointerEnterHandler {
 public:
  virtual ~PointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEventData& e) = 0;
};
class PointerExitHandler {
 public:
  virtual ~PointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData& e) = 0;
};
class InitializePotentialDragHandler {
 public:
  virtual ~InitializePotentialDragHandler() = default;
  virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
class BeginDragHandler {
 public:
  virtual ~BeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class DragHandler {
 public:
  virtual ~DragHandler() = default;
  virtual void OnDrag(PointerEventData& e) = 0;
};
class EndDragHandler {
 public:
  virtual ~EndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& e) = 0;
};

enum class PointerEvent {
  Down,
  Up,
  Click,
  Enter,
  Exit,
  InitializePotentialDrag,
  BeginDrag,
  Drag,
  EndDrag
};

class EventSystem : public Module {
 public:
  static EventSystem& Current();

  void OnPointer() override;
  void OnSceneUnloading() override;

  // Pointer processing can be switched off; presses in progress are then dropped.
  bool enabled = true;
  // Pixels the pointer must move from its press position before a drag begins.
  int pixelDragThreshold = 10;

  // Every UI hit under the event's position (or a screen point), front first.
  void RaycastAll(const PointerEventData& e, std::vector<RaycastResult>& out);
  void RaycastAll(Vec2 screen, std::vector<RaycastResult>& out);
  std::vector<RaycastResult> RaycastAll(Vec2 screen);

  // Delivers an event to the handlers on `target` itself; false when it has none.
  static bool Execute(GameObject& target, PointerEvent kind, PointerEventData& e);
  // Delivers to the first object, walking up from `from`, that handles the event; that object.
  static Ref<GameObject> ExecuteHierarchy(GameObject& from, PointerEvent kind, PointerEventData& e);
  // The first object at or above `from` that handles the event.
  static Ref<GameObject> GetEventHandler(const GameObject& from, PointerEvent kind);
  static bool CanHandle(const GameObject& go, PointerEvent kind);

  // The live state of a pointer (tests), or null.
  const PointerEventData* pointer(int pointerId) const;

 private:
  PointerEventData& Data(int id, bool& created);
  void Raycast(PointerEventData& e);
  void ProcessPress(PointerEventData& e, bool pressed, bool released, bool touch);
  void ProcessMove(PointerEventData& e);
  void ProcessDrag(PointerEventData& e);
  void HandleEnterExit(PointerEventData& e, GameObject* newEnter);
  void ProcessTouches();
  void ProcessMouse();
  void ReleaseAll();

  std::map<int, PointerEventData> pointers_;
  std::vector<Touch> touchesSeen_;
  std::vector<RaycastResult> scratch_;
};

}  // namespace engine
