// Taking items out of scrolling lists: a swipe along a list scrolls it, a drag across it takes
// an item out. DragDirectionCheckBtn decides the direction of a press on a cell from its first
// movement and locks the list's other axis while the finger is down; DragBtnCreater makes a copy
// of the cell's template under the finger on a drag across the list; the copy (DragBtn) follows
// the finger, activates the trigger target it is dropped on, or flies back and fades when
// released elsewhere. DragBtnSwitch is the sequencer step of a cell that starts another
// sequencer when dragged out (or pressed, outside lists).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/my_message.h"
#include "interaction/trigger_activation.h"
#include "interaction/ui_interactive.h"
#include "platform/engine.h"
#include "platform/event_system.h"
#include "platform/scroll_view.h"
#include "platform/ui_events.h"
#include "presentation/guide.h"

namespace game {

class DragDirectionCheckBtn : public engine::Behaviour, public engine::PointerDownHandler {
 public:
  static inline const std::string kHorizontalLog = "左右";
  static inline const std::string kVerticalLog = "上下";
  // Screen pixels a press must move on one axis before the direction is decided.
  static constexpr float kStartDistance = 25;
  // No decision while the pointer is farther than this from the press point.
  static constexpr float kMaxDistance = 100;
  // The slope ratio of the horizontal test: |dx| x 1 > 9 x |dy| with firstHorizontal.
  static constexpr float kSlopeRatio = 9;

  engine::Event<> HorizontalEvent;
  engine::Event<> VerticalEvent;
  // Listeners added minus removed through this component.
  int HorizontalEventCount = 0;
  int VerticalEventCount = 0;
  bool mouseMoveCheck = false;
  engine::Vec3 mouseStartPos{};
  engine::Ref<engine::ScrollRect> scrollRect;
  bool checkVertical = false;
  bool checkHorizontal = false;
  // Horizontal only within about 6.3 degrees of the horizontal; without it, everything flatter
  // than about 83.7 degrees.
  bool firstHorizontal = true;
  bool StartDrag = false;
  bool isPointerDown = false;

  // The id removes the listener again.
  engine::ListenerId AddHorizontalListener(std::function<void()> action);
  engine::ListenerId AddVerticalListener(std::function<void()> action);
  void RemoveHorizontalListener(engine::ListenerId id);
  void RemoveVerticalListener(engine::ListenerId id);
  // Only for a list that scrolls on that axis.
  void ScrollRectVerticalEnable(bool value);
  void ScrollRectHorizontalEnable(bool value);
  // Ends the decision of the current press without an event.
  void CheckEnd() { mouseMoveCheck = false; }
  void OnPointerDown(engine::PointerEventData& e) override;

 protected:
  void Start() override;
  void Update() override;

 private:
  void Decide();
};

class DragBtnCreater : public engine::Behaviour {
 public:
  static inline const std::string kPrefabName = "prefab";
  static inline const std::string kNoTemplateLog = "DragBtnCreater: no template to copy on ";

  // The template of the copy; the cell's first child when unset.
  engine::Ref<engine::GameObject> prafeb;
  bool isVerticalListener = true;
  bool isHorizontalListener = false;

  // A copy of the template under the canvas, where the finger is, following it.
  void HandleStageAction();
  void EditorInit();

 protected:
  void Start() override;
};

class DragBtn : public engine::Behaviour {
 public:
  static inline const std::string kDropLog = "todo: changeItem";
  static constexpr float kCheckDistance = 20;
  static constexpr float kBackTime = 0.5f;
  static constexpr float kFadeTime = 0.2f;

  bool isActive = false;
  // Where the copy started: it flies back there when released over nothing.
  engine::Vec3 defPos{};
  engine::Vec3 lastPos{};
  int id = 0;
  MyTriggerCheck myTriggerCheck;
  std::string groupId;

  // The copies that have started and are not destroyed. Entries of destroyed copies (through
  // DestorySelf, with their scene, or otherwise) are dropped on every access.
  static const std::vector<engine::Ref<DragBtn>>& ActiveDragBtns();
  // Destroys every copy of the group.
  static void ClearGroup(const std::string& targetGroupId);

  void InTrigger(engine::Vec3 position, const engine::Ref<engine::GameObject>& target);
  void DestorySelf();
  // Flies back, fades and destroys the copy, once; it follows and checks no more.
  void Cancel();
  void SetActive() { isActive = true; }

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  static std::vector<engine::Ref<DragBtn>>& Entries();
  static void Prune();
  bool cancelled_ = false;
};

class DragBtnSwitch : public UIInteractiveItem {
 public:
  static constexpr double kGuideInterval = 5;
  static constexpr float kShowTime = 0.2f;

  bool isClicked = false;
  engine::Ref<UIInteractiveManager> manager;
  float lastClickTime = 1;
  GuideInfo guideInfo;
  bool HideUIWhenDrag = false;
  bool firstHorizontal = true;
  MyMessage ClickMsg;
  bool isPointCheck = false;
  bool isVerticalCheck = false;
  bool isHorizontalCheck = false;

  void Init() override;
  void SetEnable(bool value) override;
  void AddListener();
  void RemoveListener();
  void ClickSelf();
  void ClickEnd();

 protected:
  void Update() override;

 private:
  enum class Bound { None, Horizontal, Vertical, Press };
  Bound bound_ = Bound::None;
  engine::ListenerId listener_ = 0;
};

// Marker types of list set-ups; they carry nothing.
class UISwitchAndDragBtnCreate : public engine::Behaviour {};
class UISwitchAndDragBtn2Create : public engine::Behaviour {};

// The drag-out of a list cell: a copy of its template laid on the canvas under the finger and the
// list's selection highlight shown; none, with `noTemplateLog` and the cell's name, without one.
engine::Ref<engine::GameObject> CreateCellDragCopy(engine::Component& cell,
                                                   const engine::Ref<engine::GameObject>& prafeb,
                                                   const std::string& noTemplateLog);
// The cell's hidden template child `name`, made from the cell's picture and size when missing.
void MakeCellTemplate(engine::Component& cell, engine::Ref<engine::GameObject>& prafeb,
                      const std::string& name);

}  // namespace game
