/*
 * Carries an item through a drag: Play arms it, a press runs DragStart, and Update then moves it
 * with the pointer until the button is released, which leads to BackHome or DragEnd. `isActive`,
 * `isPickUp` and `isInAction` decide whether Update acts: it needs the first two set and the third
 * clear. A target's reaction takes the item over with ActionStart and gives it back with ActionEnd
 * or ContinueCtrl. The targets themselves are kept in the ItemActionTrigger, and an empty target
 * list on the way home means the item is finished. DragStart and DragEnd mirror each other, so a
 * change to parent, sorting, raycasts or pictures in one needs its counterpart in the other.
 */
#include "interaction/drag_item.h"
#include <cstdint>
#include <cstring>

#include "core/coordinate_conversion.h"
#include "core/delay_call.h"
#include "core/my_play_sound.h"
#include "core/my_widget.h"
#include "core/object_tools.h"
#include "interaction/item_action_trigger.h"
#include "interaction/pointer_down.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/screen_camera.h"
#include "platform/tween.h"
#include "platform/ui_raycast.h"
#include "platform/ui_widgets.h"
#include "presentation/guide.h"
#include "presentation/reward_marks.h"
#include "presentation/view_users.h"

namespace game {

namespace {
using engine::Ref;
using engine::Vec3;

constexpr int kMarkStarCount = 3;
constexpr float kMarkFadeTime = 0.5f;
constexpr double kMarkShowDelayFrom = 2;
// Counted from the ShowMark call itself, whatever delay the mark has.
constexpr double kMarkActionDelay = 2.5;

// Every held item follows the same pointer, so its world point is worked out once per frame and
// camera. A camera handle that died never matches a new camera, even one at the same address.
// Which camera is the main one changes only with the scenes' structure or tags, so while both
// revisions stand the camera found last is still the one, and is not looked up again.
struct PointerWorldCache {
  Ref<engine::Camera> camera;
  long long frame = -1;
  Vec3 screen;
  Vec3 world;
  std::uint64_t structure = 0;
  std::uint64_t tags = 0;
};
PointerWorldCache pointerWorld;

// The same point to the bit: compared as integers, without a branch for each coordinate.
bool SamePoint(const Vec3& a, const Vec3& b) {
  // Eight bytes read from `x` cover `x` and `y`, so Vec3 must keep the two floats next to each
  // other. 0.0 and -0.0 count as different here, which costs only a refresh.
  std::uint64_t axy = 0, bxy = 0;
  std::uint32_t az = 0, bz = 0;
  std::memcpy(&axy, &a.x, sizeof axy);
  std::memcpy(&bxy, &b.x, sizeof bxy);
  std::memcpy(&az, &a.z, sizeof az);
  std::memcpy(&bz, &b.z, sizeof bz);
  return ((axy ^ bxy) | (az ^ bz)) == 0;
}

// Out of line, so that the check every held item makes stays a few instructions.
[[gnu::noinline]] Vec3 RefreshPointerWorld(Vec3 screen, long long now) {
  PointerWorldCache& c = pointerWorld;
  const Ref<engine::Camera> main = engine::Camera::main();
  // When only a revision changed, and camera, frame and screen point are the same, the stored
  // world point is kept and just the revisions below are renewed.
  if (!main || !(c.camera == main) || c.frame != now || !SamePoint(c.screen, screen)) {
    c.world = CoordinateConversion::Screen2World(screen);
    c.camera = main;
    c.frame = now;
    c.screen = screen;
  }
  c.structure = engine::StructureRevision();
  c.tags = engine::detail::tagRevision;
  return c.world;
}

Vec3 CachedPointerWorld(Vec3 screen) {
  const PointerWorldCache& c = pointerWorld;
  const long long now = engine::Time::frameCount();
  // The camera found last is still alive while the structure revision stands.
  if (c.frame == now && SamePoint(c.screen, screen) && c.structure == engine::StructureRevision() &&
      c.tags == engine::detail::tagRevision)
    return c.world;
  return RefreshPointerWorld(screen, now);
}

// Re-parents keeping the world pose, unless that would make the object its own parent.
void ReparentTo(engine::Transform& t, engine::Transform* parent) {
  // An item that is itself the root of its hierarchy gets here with its own transform as the
  // parent when it is lifted to the root.
  if (parent == &t) return;
  t.SetParent(parent, true);
}
}  // namespace

// ---- Properties ----

std::vector<Ref<engine::Transform>>& DragItemCore::targetTrans() {
  // Returns the trigger's own list, so changes through the reference take effect there directly.
  // The item must have an ItemActionTrigger on itself or on a child.
  return GetItemActionTrigger()->targetTrans;
}

void DragItemCore::set_targetTrans(std::vector<Ref<engine::Transform>> targets) {
  GetItemActionTrigger()->targetTrans = std::move(targets);
}

const std::vector<Ref<engine::Canvas>>& DragItemCore::changeOrderCanvasList() {
  // Collected once and then kept: DragStart switches the override of these canvases off, so a new
  // search during the drag would miss them and DragEnd could not switch them on again. An empty
  // result is searched for again on the next call.
  if (m_changeOrderCanvasList.empty()) {
    for (const Ref<engine::Canvas>& c : GetComponentsInChildren<engine::Canvas>(true))
      if (&c->gameObject() != &gameObject() && c->overrideSorting())
        m_changeOrderCanvasList.push_back(c);
  }
  return m_changeOrderCanvasList;
}

// The first touch wins over the mouse when there is one.
engine::Vec3 DragItemCore::PointerScreenPosition() {
  if (engine::Input::touchCount() > 0) return engine::Vec3(engine::Input::GetTouch(0).position);
  return engine::Input::mousePosition();
}

engine::Vec3 DragItemCore::ScreenPosition() const {
  if (input_->touchCount() > 0) return engine::Vec3(input_->touches().front().position);
  return input_->mousePosition();
}

// ---- Lifecycle ----

void DragItemCore::Awake() {
  // Kept for the checks Update makes each frame; ScreenPosition relies on it, so Awake has to come
  // first.
  input_ = &engine::Engine::Current().Get<engine::InputSystem>();
  GetItemActionTrigger();
  if (dragEffect) SceneObjectTools::SetActive(dragEffect, false);
}

void DragItemCore::Start() {
  if (UseMark()) {
    if (!mark) mark = transform().Find(kMarkName);
    if (mark) MyWidget::FadeImmediate(mark, 0);
  }
  // Parent and `defPos` together are the item's home: `defPos` is a local position and means
  // something only under this parent.
  oldParent = transform().parent();
  if (UIIcon && DragImage) {
    MyWidget::FadeImmediate(UIIcon, 1);
    MyWidget::FadeWithRay(DragImage, 0, 0);
    SceneObjectTools::SetActive(UIIcon, true);
    SceneObjectTools::SetActive(DragImage, false);
  }
  // Without AutoPlay the press is bound all the same, so pressing an item that is not active still
  // reaches DragStart and raises disableEvent.
  if (AutoPlay)
    Play();
  else
    BindDragStart();
  if (ChangeTopCanvasWhenDrag) {
    Ref<engine::Canvas> canvas = MethodExtensionForStage::GetOrAddComponent<engine::Canvas>(*this);
    // The sorting order is prepared here with the override left off; DragStart and DragEnd then
    // only switch the override.
    canvas->set_overrideSorting(true);
    canvas->set_sortingOrder(kDragSortingOrder);
    canvas->set_overrideSorting(false);
    MethodExtensionForStage::GetOrAddComponent<engine::GraphicRaycaster>(*this);
  }
  defPos = transform().localPosition();
}

void DragItemCore::Update() {
  const bool held = input_->GetMouseButton(0);
  // Done before the early return, so the lock of a press ends with the button even if the item is
  // no longer active or a reaction holds it.
  if (!held) lock_ = false;
  if (!isPickUp || !isActive || isInAction) return;
  if (held) {
    const Vec3 screen = ScreenPosition();
    FollowPointer(screen);
    // This adds up the path, not the distance from the press: 15 pixels out and 15 back count as
    // 30, so such a movement is not mistaken for a still finger.
    if (isCanClick) moveDistance += (screen - lastTouchPos).Length();
    lastTouchPos = screen;
  } else if (AutoBackWhenCancel) {
    BackHome();
  } else {
    DragEnd();
  }
}

Vec3 DragItemCore::PointerWorld(Vec3 screen) {
  return CachedPointerWorld(screen);
}

void DragItemCore::PlaceAt(Vec3 world) {
  // With autoCloseMousePos no offset is passed on; otherwise the one measured in DragStart goes
  // along with the point.
  own_.Get(nullptr, [this] { return &transform(); })
      ->PlaceOnParentPlane(world,
                           autoCloseMousePos ? std::nullopt : std::optional<Vec3>(touchOffsetPos));
}

// ---- Arming and the pointer-down binding ----

void DragItemCore::Play() {
  isActive = true;
  Ref<PointerDown> pd = MethodExtensionForStage::GetOrAddComponent<PointerDown>(*this);
  // This clears every listener on the trigger, including ones added elsewhere. The stored id then
  // refers to nothing and is reset before the item binds itself again.
  pd->trigger.RemoveAllListeners();
  dragStartListener_ = 0;
  BindDragStart();
}

void DragItemCore::BindDragStart() {
  Ref<PointerDown> pd = MethodExtensionForStage::GetOrAddComponent<PointerDown>(*this);
  // Bound at most once, so that a Play during the trip home does not make presses count twice.
  if (dragStartListener_) pd->trigger.RemoveListener(dragStartListener_);
  Ref<DragItemCore> self = this;
  dragStartListener_ = pd->trigger.AddListener([self] {
    if (self) self->DragStart();
  });
}

// Takes off only the item's own listener and, unlike binding, does not create a PointerDown when
// there is none.
void DragItemCore::UnbindDragStart() {
  if (Ref<PointerDown> pd = GetComponent<PointerDown>())
    pd->trigger.RemoveListener(dragStartListener_);
  dragStartListener_ = 0;
}

// Presses are not heard during the trip home; BackHomeAnimEnd binds them again.
void DragItemCore::BackHomeAnimStart() {
  UnbindDragStart();
  isBackHomeAniming = true;
}

void DragItemCore::BackHomeAnimEnd() {
  BindDragStart();
  isBackHomeAniming = false;
}

// ---- Pick-up and release ----

void DragItemCore::DragStart() {
  PickUpCue();
  // A press on an inactive item ends here: it shakes the icon, or the whole item without one, and
  // raises disableEvent, but picks nothing up.
  if (!isActive) {
    if (ShakeWhenDisable) {
      MyWidget::PunchRotation(UIIcon ? UIIcon : Ref<engine::Transform>(&transform()));
      MyPlaySound::PlayDef(SoundName::Error);
    }
    disableEvent.Invoke();
    return;
  }
  // With oneTimeOneDrag a second pick-up has to wait until Update has seen the button released.
  if (oneTimeOneDrag && lock_) return;
  if (dragEffect) {
    SceneObjectTools::SetActive(dragEffect, true);
    dragEffect->Play();
  }
  // The first Update measures its movement from the press point, so this must be set before the
  // item counts as picked up.
  lastTouchPos = PointerScreenPosition();
  if (isCanClick) moveDistance = 0;
  lock_ = true;
  // A movement still running on the item would pull it against the pointer.
  engine::tweens::Kill(transform(), false);
  if (UIIcon && DragImage) {
    MyWidget::FadeImmediate(UIIcon, 0);
    SceneObjectTools::SetActive(UIIcon, false);
    MyWidget::FadeImmediate(DragImage, 1);
    SceneObjectTools::SetActive(DragImage, true);
  }
  isPickUp = true;
  ChildActionStartEvent.Invoke();
  // While held, the item lets raycasts through to what lies beneath it; DragEnd and ContinueCtrl
  // make it block them again.
  MethodExtensionForStage::GetOrAddComponent<engine::CanvasGroup>(*this)->set_blocksRaycasts(false);
  if (ChangeTopCanvasWhenDrag) {
    // The sibling index has to be read before the item leaves its parent, or DragEnd would restore
    // its place among the root's children.
    lastSiblingIndex = transform().GetSiblingIndex();
    ReparentTo(transform(), &transform().root());
    // The canvases below give up their own sorting so that they are lifted together with the
    // item's canvas.
    for (const Ref<engine::Canvas>& c : changeOrderCanvasList())
      if (c) c->set_overrideSorting(false);
    MethodExtensionForStage::GetOrAddComponent<engine::Canvas>(*this)->set_overrideSorting(true);
  }
  if (HideUIWhenDrag) UIView::Hide();
  Ref<engine::Canvas> canvas = GetComponent<engine::Canvas>();
  if (!canvas) canvas = GetComponentInParent<engine::Canvas>();
  if (canvas) {
    const engine::Vec2 ui =
        CoordinateConversion::Screen2UI(engine::Input::mousePosition(), *canvas);
    // The offset from pointer to item, flat in z. An item at (120, 80) pressed where the pointer
    // converts to (100, 90) gets (20, -10, 0).
    touchOffsetPos = transform().position() - Vec3{ui.x, ui.y, 0};
    touchOffsetPos.z = 0;
  }
}

void DragItemCore::DragEnd() {
  PutDownCue();
  if (dragEffect) SceneObjectTools::SetActive(dragEffect, false);
  // A press that moved less than kClickDistance along its path counts as a click, in addition to
  // the normal release.
  if (isCanClick && moveDistance < kClickDistance) ClickOneTime();
  if (HideUIWhenDrag) UIView::Show();
  if (ChangeTopCanvasWhenDrag) {
    for (const Ref<engine::Canvas>& c : changeOrderCanvasList())
      if (c) c->set_overrideSorting(true);
    MethodExtensionForStage::GetOrAddComponent<engine::Canvas>(*this)->set_overrideSorting(false);
    // The parent comes first, because the stored sibling index is a place among the old parent's
    // children.
    ReparentTo(transform(), oldParent.get());
    transform().SetSiblingIndex(lastSiblingIndex);
  }
  MethodExtensionForStage::GetOrAddComponent<engine::CanvasGroup>(*this)->set_blocksRaycasts(true);
  isInAction = false;
  // For an item without ChangeTopCanvasWhenDrag this is the step that returns it to its old parent
  // if a reaction has moved it.
  ReparentTo(transform(), oldParent.get());
  isPickUp = false;
  ChildActionStopEvent.Invoke();
}

// ---- Going home and finishing ----

void DragItemCore::BackHome() {
  if (!backHomeSound.empty()) MyPlaySound::Play(backHomeSound);
  BackHomeSetting(backHomeTime);
  Ref<ItemActionTrigger> trigger = GetItemActionTrigger();
  // No targets left means the item has done its work. PlayNext sets `isFinish` here, in time for
  // the delayed part of BackHomeSetting, which shows the mark on arrival.
  if (trigger && trigger->targetTrans.empty()) PlayNext();
}

// DragEnd must run before the move: it puts the item back under its old parent, and `defPos` is
// local to that parent. It also clears `isPickUp`, so Update does not start the trip a second
// time.
void DragItemCore::BackHomeSetting(float duration) {
  BackHomeAnimStart();
  DragEnd();
  engine::Transform& t = transform();
  if (duration > 0) {
    engine::tweens::LocalMoveTo(t, defPos, duration);
    engine::tweens::LocalRotateTo(t, {0, 0, 0}, duration);
  } else {
    // The immediate form puts the item at its parent's origin; scenes are laid out for it.
    t.set_localPosition({0, 0, 0});
    t.set_localEulerAngles({0, 0, 0});
  }
  Ref<DragItemCore> self = this;
  // Runs when the movement is over: the resting picture comes back, a finished item shows its
  // mark, and presses are bound again.
  MyDelayCall::Run(duration > 0 ? duration : 0, [self] {
    if (!self) return;
    if (self->UIIcon && self->DragImage) {
      MyWidget::FadeImmediate(self->UIIcon, 1);
      SceneObjectTools::SetActive(self->UIIcon, true);
      MyWidget::FadeImmediate(self->DragImage, 0);
      SceneObjectTools::SetActive(self->DragImage, false);
    }
    if (self->isFinish && self->MarkWhenFinish && self->mark) self->ShowMark();
    self->BackHomeAnimEnd();
  });
}

void DragItemCore::BackHomeImmediate() {
  BackHomeSetting(0);
}

void DragItemCore::PlayNext() {
  // With playForever the item stays active and sends no finish message or event; only the child
  // stop event is raised.
  if (!playForever) {
    isFinish = true;
    isActive = false;
    finMsg.SendMessage();
    finEvent.Invoke();
  }
  ChildActionStopEvent.Invoke();
}

// Raises the event alone; `isFinish`, `isActive` and finMsg belong to PlayNext.
void DragItemCore::Finish() {
  finEvent.Invoke();
}

// ---- Hand-over to a target's reaction ----

void DragItemCore::ActionStart() {
  // Update skips the item from here on, so it neither follows the pointer nor reacts to a release
  // while the target's reaction moves it.
  isInAction = true;
  if (ChangeTopCanvasWhenDrag)
    if (Ref<engine::Canvas> canvas = GetComponent<engine::Canvas>())
      canvas->set_overrideSorting(false);
  for (const Ref<ItemActionTrigger>& trigger : GetComponentsInChildren<ItemActionTrigger>())
    trigger->Setdeactive();
}

// Control goes back to Update: if the item is still active and picked up and the button is already
// up, the next Update handles the release.
void DragItemCore::ActionEnd() {
  isInAction = false;
}

// Unlike ActionEnd, this also makes the item block raycasts again, moves it under the root with
// its world pose kept, and resumes its trigger.
void DragItemCore::ContinueCtrl() {
  isInAction = false;
  if (ChangeTopCanvasWhenDrag)
    MethodExtensionForStage::GetOrAddComponent<engine::Canvas>(*this)->set_overrideSorting(false);
  MethodExtensionForStage::GetOrAddComponent<engine::CanvasGroup>(*this)->set_blocksRaycasts(true);
  ReparentTo(transform(), &transform().root());
  if (Ref<ItemActionTrigger> trigger = GetItemActionTrigger()) trigger->ContinueCtrl();
}

void DragItemCore::MoveTo(const Ref<engine::Transform>& target, float duration,
                          bool AlignedCheckPoint) {
  if (!target) {
    engine::log::Error(kind_ + ".MoveTo: no target for " + gameObject().name());
    return;
  }
  engine::Transform& t = transform();
  if (!AlignedCheckPoint) {
    engine::tweens::MoveTo(t, target->position(), duration);
    return;
  }
  Ref<ItemActionTrigger> trigger = GetComponentInChildren<ItemActionTrigger>();
  if (!trigger) {
    engine::log::Error(kind_ + ".MoveTo: the aligned move needs an ItemActionTrigger on " +
                       gameObject().name());
    return;
  }
  // Without a check point the item's own position is used, which makes the offset zero and the
  // move the same as the plain one.
  const engine::Transform& cp = trigger->checkPoint ? *trigger->checkPoint : t;
  Vec3 offset = t.position() - cp.position();
  offset.z = 0;
  // Twice the offset: the scenes' target points are placed for this.
  engine::tweens::MoveTo(t, target->position() + offset * 2, duration);
}

void DragItemCore::ChangeParent(const Ref<engine::Transform>& parentNew) {
  oldParent = parentNew;
  ReparentTo(transform(), parentNew.get());
  // Home becomes the place where the item stands now, expressed under the new parent; the old
  // local position would mean a different spot there.
  defPos = transform().localPosition();
}

// ---- Targets ----

void DragItemCore::ChangeTarget(const Ref<engine::Transform>& target) {
  std::vector<Ref<engine::Transform>>& list = targetTrans();
  list.clear();
  list.push_back(target);
}

// The argument must not be the trigger's own list, which is emptied before it is copied from.
void DragItemCore::ChangeTarget(const std::vector<Ref<engine::Transform>>& targets) {
  std::vector<Ref<engine::Transform>>& list = targetTrans();
  list.clear();
  list.insert(list.end(), targets.begin(), targets.end());
}

void DragItemCore::RemoveTarget(const Ref<engine::Transform>& target) {
  std::vector<Ref<engine::Transform>> copy = targetTrans();
  // Going backwards, an erase shifts only entries already looked at. Dead entries go as well, and
  // so do duplicates: removing A from A, dead, B, A leaves B.
  for (int i = static_cast<int>(copy.size()) - 1; i >= 0; --i) {
    const auto at = copy.begin() + i;
    if (!*at) {
      copy.erase(at);
    } else if (*at == target) {
      engine::log::Info(kRemoveLog);
      copy.erase(at);
    }
  }
  set_targetTrans(std::move(copy));
}

Ref<ItemActionTrigger> DragItemCore::GetItemActionTrigger() {
  // The item's own trigger is preferred to one on a child. The result is kept while that trigger
  // lives, and it is null when neither exists.
  if (itemActionTrigger) return itemActionTrigger;
  itemActionTrigger = GetComponent<ItemActionTrigger>();
  if (!itemActionTrigger) itemActionTrigger = GetComponentInChildren<ItemActionTrigger>();
  return itemActionTrigger;
}

// ---- Hints, marks and clicks ----

void DragItemCore::ShowGuide() {
  GetItemActionTrigger()->ShowGuide();
}

void DragItemCore::ShowGuideLoop() {
  Ref<ItemActionTrigger> trigger = GetItemActionTrigger();
  if (!trigger || trigger->targetTrans.empty()) return;
  // The loop is filed under the item's name plus a suffix, and HideGuideLoop builds the same key
  // to cancel it, so the item must not be renamed in between.
  Guide::Instance()->CreateAtLoop(Ref<engine::Transform>(&transform()), trigger->targetTrans[0],
                                  gameObject().name() + kGuideLoopSuffix);
}

void DragItemCore::HideGuideLoop() {
  Guide::Instance()->Cancel(gameObject().name() + kGuideLoopSuffix);
}

void DragItemCore::ShowMark(Vec3 startPos) {
  if (!mark) {
    engine::log::Error(kind_ + ": no mark on " + gameObject().name());
    return;
  }
  // This form gives the stars a starting point and uses the fixed delay of 2 seconds, where the
  // form without a position uses `markDelay_`.
  Singleton<MarkDisplayEffect>::Instance()->Create(startPos, mark->parent(), kMarkStarCount);
  ShowMarkAfter(kMarkShowDelayFrom);
}

void DragItemCore::ShowMark() {
  if (!mark) {
    engine::log::Error(kind_ + ": no mark on " + gameObject().name());
    return;
  }
  Singleton<MarkDisplayEffect>::Instance()->Create(mark->parent(), kMarkStarCount);
  ShowMarkAfter(markDelay_);
}

void DragItemCore::ShowMark(std::function<void()> action) {
  ShowMark();
  if (action) MyDelayCall::Run(kMarkActionDelay, std::move(action));
}

void DragItemCore::ShowMarkAfter(double seconds) {
  // The handle is copied, so a later change of `mark` does not redirect a fade already scheduled.
  Ref<engine::Transform> m = mark;
  MyDelayCall::Run(seconds, [m] {
    SceneObjectTools::SetActive(m, true);
    MyWidget::Fade(m, 1.0f, kMarkFadeTime);
  });
}

void DragItemCore::ClickOneTime() {
  clickEvent.Invoke();
  clickMessage.SendMessage();
  // A click also ends the running hint.
  Guide::Instance()->End();
}

Ref<ItemActionTrigger> DragItemCore::AddActionTrigger() {
  return MethodExtensionForStage::GetOrAddComponent<ItemActionTrigger>(*this);
}

// A fully transparent image gives an item without a picture of its own an area that can be
// pressed; an existing image is left as it is.
void DragItemCore::AddTouchImage() {
  if (GetComponent<engine::Image>()) return;
  gameObject().AddComponent<engine::Image>()->set_color({1, 1, 1, 0});
}

// ---- DragItem ----

float DragItem::ClampBy(float v, float first, float second) {
  // The bounds are not sorted and the first is tested first: ClampBy(5, 8, 2) gives 8. Callers
  // pass the lower bound first.
  if (v < first) return first;
  if (v > second) return second;
  return v;
}

void DragItem::FollowPointer(Vec3 screen) {
  Vec3 world = PointerWorld(screen);
  // The limits apply only when both corners are set. For y the bottom right corner is the lower
  // bound, since y grows upwards. It is the pointer's point that is limited, before PlaceAt passes
  // on the touch offset.
  if (leftTopPos && rightBottomPos) {
    const Vec3 lt = leftTopPos->position();
    const Vec3 rb = rightBottomPos->position();
    world.x = ClampBy(world.x, lt.x, rb.x);
    world.y = ClampBy(world.y, rb.y, lt.y);
    world.z = ClampBy(world.z, lt.z, rb.z);
  }
  PlaceAt(world);
}

// DragStart calls this before its checks, so the sound and the picture change also come with a
// press on an inactive item.
void DragItem::PickUpCue() {
  MyPlaySound::Play(SoundNames::maopaoSound);
  SceneObjectTools::SetActive(shou_hide, false);
  SceneObjectTools::SetActive(shou_show, true);
}

void DragItem::PutDownCue() {
  SceneObjectTools::SetActive(shou_hide, true);
  SceneObjectTools::SetActive(shou_show, false);
}

// The fields and methods shared by drag items come from RegisterDragCore; only DragItem's own
// members are added here.
static const auto kRegDragItem = RegisterDragCore<DragItem>("DragItem")
                                     .Field("shou_hide", &DragItem::shou_hide)
                                     .Field("shou_show", &DragItem::shou_show)
                                     .Field("leftTopPos", &DragItem::leftTopPos)
                                     .Field("rightBottomPos", &DragItem::rightBottomPos)
                                     .Method("AddAnimReceiver", &DragItem::AddAnimReceiver);

}  // namespace game
