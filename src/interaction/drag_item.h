// The draggable item: armed by Play, picked up by a press, it follows the finger in world space
// (drawn above the rest of the UI on its own canvas) and on release travels home or stays. It
// does not test its targets: the ItemActionTrigger on it or below it does, listening to the
// pick-up and release events, and starts the target's reaction, which takes the item over and
// hands it back through ContinueCtrl. With no target left the item goes home and finishes.
// The track-bound item shares all of this through DragItemCore and differs only where the
// pointer takes it, in its cues and in its own drag lock.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/my_message.h"
#include "platform/canvas.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/particles.h"
#include "platform/registry.h"
#include "platform/ui_events.h"

namespace game {

class ItemActionTrigger;

// What every draggable item shares: arming, pick-up, following the pointer, release, the way
// home, finishing and the hand-over to target reactions. The items differ in where the pointer
// takes them, the cues of pick-up and release, the wait before a mark shows and their drag lock.
class DragItemCore : public engine::Behaviour {
 public:
  static constexpr int kDragSortingOrder = 88;
  static inline const std::string kMarkName = "Mark";
  static inline const std::string kGuideLoopSuffix = "_DragItemGuide";
  static inline const std::string kRemoveLog = "remove item";
  // Below this many screen pixels of summed travel a press also counts as a click.
  static constexpr float kClickDistance = 1.0f;

  // What every frame of a held item reads comes first, in as few cache lines as hold it: a frame
  // of many held items reads little else.
  bool isActive = false;
  bool isPickUp = false;
  bool isInAction = false;
  bool AutoBackWhenCancel = true;
  bool isCanClick = false;
  bool autoCloseMousePos = true;
  engine::Vec3 touchOffsetPos{};
  engine::Vec3 lastTouchPos{};
  float moveDistance = 0;

 private:
  bool& lock_;
  // The engine's input, looked up once: every held item reads it every frame.
  engine::InputSystem* input_ = nullptr;
  // This item's transform, so that a held item reaches it every frame without going through
  // its object.
  engine::StructureCached<engine::Transform> own_;

 public:
  engine::Ref<engine::Transform> UIIcon;
  engine::Ref<engine::Transform> DragImage;
  bool AutoPlay = false;
  engine::Vec3 defPos{};
  bool ShakeWhenDisable = true;
  engine::Event<> disableEvent;
  bool MarkWhenFinish = false;
  bool MarkWhenCall = false;
  engine::Ref<engine::Transform> mark;
  float backHomeTime = 0.2f;
  std::string backHomeSound;
  engine::Event<> ChildActionStartEvent;
  engine::Event<> ChildActionStopEvent;
  engine::Ref<engine::Transform> oldParent;
  engine::Event<> clickEvent;
  MyMessage clickMessage;
  bool oneTimeOneDrag = false;
  bool playForever = false;
  engine::Ref<engine::ParticleSystem> dragEffect;
  bool ChangeTopCanvasWhenDrag = true;
  std::vector<engine::Ref<engine::Canvas>> m_changeOrderCanvasList;
  bool HideUIWhenDrag = false;
  MyMessage finMsg;
  engine::Event<> finEvent;
  engine::Ref<ItemActionTrigger> itemActionTrigger;
  bool isFinish = false;
  int lastSiblingIndex = 0;
  bool isBackHomeAniming = false;

  // A copy starts as a new item: only the registered fields are copied (by the registry).
  DragItemCore(const DragItemCore&) = delete;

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

  // The pointer's screen position: the mouse, or the first touch while there is one.
  static engine::Vec3 PointerScreenPosition();

 protected:
  // `kind` names the item in log lines; `lock` is the one-drag-at-a-time flag of its kind;
  // `markDelay` is the wait before ShowMark() fades the mark in.
  DragItemCore(std::string kind, bool& lock, double markDelay)
      : lock_(lock), kind_(std::move(kind)), markDelay_(markDelay) {}

  void Awake() override;
  // The set-up; a subclass that overrides it calls it first.
  void Start() override;
  void Update() override;

  // Where the held item goes for the pointer at `screen` this frame.
  virtual void FollowPointer(engine::Vec3 screen) = 0;
  // Played on every press, armed or not, and on every put-down.
  virtual void PickUpCue() = 0;
  virtual void PutDownCue() {}
  // Puts the item at a world point, flat on its parent's plane, plus the grab offset when the
  // item does not sit on the pointer.
  void PlaceAt(engine::Vec3 world);
  // The world point under a screen point, worked out once per frame for every held item.
  static engine::Vec3 PointerWorld(engine::Vec3 screen);

 private:
  void BindDragStart();
  void UnbindDragStart();
  engine::Vec3 ScreenPosition() const;
  void ShowMarkAfter(double seconds);

  std::string kind_;
  double markDelay_;
  engine::ListenerId dragStartListener_ = 0;
};

// The draggable item: follows the finger, clamped into the box of two corners when both are
// set, with the bubble sound and the hand hints.
class DragItem : public DragItemCore {
 public:
  engine::Ref<engine::GameObject> shou_hide;
  engine::Ref<engine::GameObject> shou_show;
  engine::Ref<engine::Transform> leftTopPos;
  engine::Ref<engine::Transform> rightBottomPos;
  // One lock for every item: set by any pick-up, cleared by any item's frame while no press lasts.
  static inline bool oneItemDraging = false;

  DragItem() : DragItemCore("DragItem", oneItemDraging, kMarkShowDelay) {}
  void AddAnimReceiver() {}
  // Below the first bound gives the first bound, else above the second gives the second.
  static float ClampBy(float v, float first, float second);

 protected:
  static constexpr double kMarkShowDelay = 1;
  void FollowPointer(engine::Vec3 screen) override;
  void PickUpCue() override;
  void PutDownCue() override;
};

// The registered face of every drag item: the fields and operations of the shared core. Each
// item class adds its own fields to the returned registration.
template <class T>
auto RegisterDragCore(const char* name) {
  return engine::Register<T, engine::Behaviour>(name)
      .template Field<engine::Ref<engine::Transform>>("UIIcon", &T::UIIcon)
      .template Field<engine::Ref<engine::Transform>>("DragImage", &T::DragImage)
      .template Field<bool>("AutoPlay", &T::AutoPlay)
      .template Field<bool>("AutoBackWhenCancel", &T::AutoBackWhenCancel)
      .template Field<engine::Vec3>("defPos", &T::defPos)
      .template Field<bool>("ShakeWhenDisable", &T::ShakeWhenDisable)
      .template Field<engine::Event<>>("disableEvent", &T::disableEvent)
      .template Field<bool>("MarkWhenFinish", &T::MarkWhenFinish)
      .template Field<bool>("MarkWhenCall", &T::MarkWhenCall)
      .template Field<engine::Ref<engine::Transform>>("mark", &T::mark)
      .template Field<float>("backHomeTime", &T::backHomeTime)
      .template Field<std::string>("backHomeSound", &T::backHomeSound)
      .template Field<bool>("isActive", &T::isActive)
      .template Field<bool>("isPickUp", &T::isPickUp)
      .template Field<bool>("isInAction", &T::isInAction)
      .template Field<engine::Event<>>("ChildActionStartEvent", &T::ChildActionStartEvent)
      .template Field<engine::Event<>>("ChildActionStopEvent", &T::ChildActionStopEvent)
      .template Field<engine::Ref<engine::Transform>>("oldParent", &T::oldParent)
      .template Field<bool>("isCanClick", &T::isCanClick)
      .template Field<engine::Event<>>("clickEvent", &T::clickEvent)
      .template Field<MyMessage>("clickMessage", &T::clickMessage)
      .template Field<bool>("autoCloseMousePos", &T::autoCloseMousePos)
      .template Field<engine::Vec3>("touchOffsetPos", &T::touchOffsetPos)
      .template Field<bool>("oneTimeOneDrag", &T::oneTimeOneDrag)
      .template Field<bool>("playForever", &T::playForever)
      .template Field<engine::Ref<engine::ParticleSystem>>("dragEffect", &T::dragEffect)
      .template Field<bool>("ChangeTopCanvasWhenDrag", &T::ChangeTopCanvasWhenDrag)
      .template Field<std::vector<engine::Ref<engine::Canvas>>>("m_changeOrderCanvasList",
                                                                &T::m_changeOrderCanvasList)
      .template Field<bool>("HideUIWhenDrag", &T::HideUIWhenDrag)
      .template Field<MyMessage>("finMsg", &T::finMsg)
      .template Field<engine::Event<>>("finEvent", &T::finEvent)
      .template Field<engine::Ref<ItemActionTrigger>>("itemActionTrigger", &T::itemActionTrigger)
      .template Field<engine::Vec3>("lastTouchPos", &T::lastTouchPos)
      .template Field<bool>("isFinish", &T::isFinish)
      .template Field<int>("lastSiblingIndex", &T::lastSiblingIndex)
      .template Field<float>("moveDistance", &T::moveDistance)
      .template Field<bool>("isBackHomeAniming", &T::isBackHomeAniming)
      .Method("Play", &T::Play)
      .Method("DragStart", &T::DragStart)
      .Method("DragEnd", &T::DragEnd)
      .Method("BackHome", &T::BackHome)
      .Method("BackHomeImmediate", &T::BackHomeImmediate)
      .Method("BackHomeAnimStart", &T::BackHomeAnimStart)
      .Method("BackHomeAnimEnd", &T::BackHomeAnimEnd)
      .Method("PlayNext", &T::PlayNext)
      .Method("Finish", &T::Finish)
      .Method("ActionStart", &T::ActionStart)
      .Method("ActionEnd", &T::ActionEnd)
      .Method("ContinueCtrl", &T::ContinueCtrl)
      .Method("ShowGuide", &T::ShowGuide)
      .Method("ShowGuideLoop", &T::ShowGuideLoop)
      .Method("HideGuideLoop", &T::HideGuideLoop)
      .Method("ShowMark", static_cast<void (DragItemCore::*)()>(&DragItemCore::ShowMark))
      .Method("ClickOneTime", &T::ClickOneTime)
      .Method("AddTouchImage", &T::AddTouchImage);
}

}  // namespace game
