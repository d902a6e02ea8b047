// The draggable item: armed by Play, picked up by a press, it follows the finger in world space
// (drawn above the rest of the UI on its own canvas) and on release travels home or stays. It
// does not test its targets: the ItemActionTrigger on it or below it does, listening to the
// pick-up and release events, and starts the target's reaction, which takes the item over and
// hands it back through ContinueCtrl. With no target left the item goes home and finishes.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/my_message.h"
#include "platform/canvas.h"
#include "platform/engine.h"
#include "platform/particles.h"
#include "platform/ui_events.h"

namespace game {

class ItemActionTrigger;

class DragItem : public engine::Behaviour {
 public:
  static constexpr int kDragSortingOrder = 88;
  static inline const std::string kMarkName = "Mark";
  static inline const std::string kGuideLoopSuffix = "_DragItemGuide";
  static inline const std::string kRemoveLog = "remove item";
  // Below this many screen pixels of summed travel a press also counts as a click.
  static constexpr float kClickDistance = 1.0f;

  engine::Ref<engine::GameObject> shou_hide;
  engine::Ref<engine::GameObject> shou_show;
  engine::Ref<engine::Transform> UIIcon;
  engine::Ref<engine::Transform> DragImage;
  bool AutoPlay = false;
  bool AutoBackWhenCancel = true;
  engine::Vec3 defPos{};
  bool ShakeWhenDisable = true;
  engine::Event<> disableEvent;
  bool MarkWhenFinish = false;
  bool MarkWhenCall = false;
  engine::Ref<engine::Transform> mark;
  float backHomeTime = 0.2f;
  std::string backHomeSound;
  bool isActive = false;
  bool isPickUp = false;
  bool isInAction = false;
  engine::Event<> ChildActionStartEvent;
  engine::Event<> ChildActionStopEvent;
  engine::Ref<engine::Transform> oldParent;
  bool isCanClick = false;
  engine::Event<> clickEvent;
  MyMessage clickMessage;
  bool autoCloseMousePos = true;
  engine::Vec3 touchOffsetPos{};
  bool oneTimeOneDrag = false;
  // One lock for every item: set by any pick-up, cleared by any item's frame while no press lasts.
  static inline bool oneItemDraging = false;
  bool playForever = false;
  engine::Ref<engine::ParticleSystem> dragEffect;
  engine::Ref<engine::Transform> leftTopPos;
  engine::Ref<engine::Transform> rightBottomPos;
  bool ChangeTopCanvasWhenDrag = true;
  std::vector<engine::Ref<engine::Canvas>> m_changeOrderCanvasList;
  bool HideUIWhenDrag = false;
  MyMessage finMsg;
  engine::Event<> finEvent;
  engine::Ref<ItemActionTrigger> itemActionTrigger;
  engine::Vec3 lastTouchPos{};
  bool isFinish = false;
  int lastSiblingIndex = 0;
  float moveDistance = 0;
  bool isBackHomeAniming = false;

  // The trigger's target list, read and written through.
  std::vector<engine::Ref<engine::Transform>>& targetTrans();
  void set_targetTrans(std::vector<engine::Ref<engine::Transform>> targets);
  bool UseMark() const { return MarkWhenFinish || MarkWhenCall; }
  // The canvases below the item (not its own) that sort by themselves, found once on first use.
  const std::vector<engine::Ref<engine::Canvas>>& changeOrderCanvasList();

  void Play();
  virtual void DragStart();
  void DragEnd();
  void BackHome();
  virtual void BackHomeSetting(float duration);
  void BackHomeImmediate();
  void BackHomeAnimStart();
  void BackHomeAnimEnd();
  void PlayNext();
  void Finish();
  void ActionStart();
  void ActionEnd();
  void ContinueCtrl();
  void MoveTo(const engine::Ref<engine::Transform>& target, float duration, bool AlignedCheckPoint);
  void ChangeParent(const engine::Ref<engine::Transform>& parentNew);
  void ChangeTarget(const engine::Ref<engine::Transform>& target);
  void ChangeTarget(const std::vector<engine::Ref<engine::Transform>>& targets);
  void RemoveTarget(const engine::Ref<engine::Transform>& target);
  engine::Ref<ItemActionTrigger> GetItemActionTrigger();
  void ShowGuide();
  void ShowGuideLoop();
  void HideGuideLoop();
  void ShowMark(engine::Vec3 startPos);
  void ShowMark();
  void ShowMark(std::function<void()> action);
  void ClickOneTime();
  engine::Ref<ItemActionTrigger> AddActionTrigger();
  void AddTouchImage();
  void AddAnimReceiver() {}

  // The pointer's screen position: the mouse, or the first touch while there is one.
  static engine::Vec3 PointerScreenPosition();

 protected:
  void Awake() override;
  // The set-up; a subclass that overrides it calls it first.
  void Start() override;
  void Update() override;

 private:
  void BindDragStart();
  void UnbindDragStart();
  void Follow();
  void ShowMarkAfter(double seconds);

  engine::ListenerId dragStartListener_ = 0;
};

}  // namespace game
