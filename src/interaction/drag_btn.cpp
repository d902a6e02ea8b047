/*
 * Tells a drag out of a scroll list from a scroll, and runs the copy that such a drag produces.
 * The direction check compares the pointer's travel on both axes and raises one of two events; a
 * creator answers by placing a copy under the pointer, a switch by starting its sequencer. The
 * copy follows the pointer until it touches a target or is released, and a static list keeps track
 * of the copies. Releases are found by polling the input in Update, so the pointer need not be
 * over the object when it is let go.
 */
#include "interaction/drag_btn.h"

#include <algorithm>
#include <cmath>

#include "core/coordinate_conversion.h"
#include "core/my_widget.h"
#include "core/object_tools.h"
#include "interaction/drag_item.h"
#include "interaction/pointer_down.h"
#include "platform/canvas.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/rect_transform.h"
#include "platform/tween.h"
#include "platform/ui_tweens.h"
#include "platform/ui_widgets.h"
#include "presentation/item_select_effect.h"
#include "presentation/view_users.h"

namespace game {

namespace {
using engine::Ref;
using engine::Vec2;
using engine::Vec3;

float Now() {
  return static_cast<float>(engine::Time::time());
}

// The scroll list among the parents of an object.
Ref<engine::ScrollRect> ScrollAbove(const engine::GameObject& go) {
  // The search starts at the parent, so a ScrollRect on the object itself does not count. An
  // object without a parent has no list.
  engine::Transform* parent = go.transform().parent();
  return parent ? parent->gameObject().GetComponentInParent<engine::ScrollRect>() : nullptr;
}
}  // namespace

// ---- DragDirectionCheckBtn ----

void DragDirectionCheckBtn::Start() {
  scrollRect = ScrollAbove(gameObject());
  if (scrollRect) {
    // Remembers which axes the list scrolled at the start. The enable methods below touch only
    // those, so releasing a drag does not switch on an axis the list never had.
    checkVertical = scrollRect->vertical;
    checkHorizontal = scrollRect->horizontal;
  }
}

// The count follows the listeners added through these methods, so they should be used in place of
// the event's own AddListener.
engine::ListenerId DragDirectionCheckBtn::AddHorizontalListener(std::function<void()> action) {
  ++HorizontalEventCount;
  return HorizontalEvent.AddListener(std::move(action));
}

engine::ListenerId DragDirectionCheckBtn::AddVerticalListener(std::function<void()> action) {
  ++VerticalEventCount;
  return VerticalEvent.AddListener(std::move(action));
}

// The count goes down whatever the id is, so call this once for each id that AddHorizontalListener
// gave out. The vertical pair works the same way.
void DragDirectionCheckBtn::RemoveHorizontalListener(engine::ListenerId id) {
  --HorizontalEventCount;
  HorizontalEvent.RemoveListener(id);
}

void DragDirectionCheckBtn::RemoveVerticalListener(engine::ListenerId id) {
  --VerticalEventCount;
  VerticalEvent.RemoveListener(id);
}

void DragDirectionCheckBtn::ScrollRectVerticalEnable(bool value) {
  if (checkVertical && scrollRect) scrollRect->vertical = value;
}

void DragDirectionCheckBtn::ScrollRectHorizontalEnable(bool value) {
  if (checkHorizontal && scrollRect) scrollRect->horizontal = value;
}

// Only arms the check. The direction is decided in Update once the pointer has travelled far
// enough.
void DragDirectionCheckBtn::OnPointerDown(engine::PointerEventData&) {
  mouseMoveCheck = true;
  mouseStartPos = engine::Input::mousePosition();
  isPointerDown = true;
}

void DragDirectionCheckBtn::Update() {
  // Both axes are given back on release, whichever one Decide had locked. Clearing isPointerDown
  // also stops a check that came to no decision.
  if (isPointerDown && !engine::Input::GetMouseButton(0)) {
    isPointerDown = false;
    ScrollRectVerticalEnable(true);
    ScrollRectHorizontalEnable(true);
  }
  if (mouseMoveCheck && isPointerDown) Decide();
}

void DragDirectionCheckBtn::Decide() {
  const Vec3 d = engine::Input::mousePosition() - mouseStartPos;
  const float dx = std::fabs(d.x), dy = std::fabs(d.y);
  // Too short a move on both axes is no answer yet, so the check stays armed for the next frame.
  if (dx < kStartDistance && dy < kStartDistance) return;
  // Beyond kMaxDistance nothing is decided either, but the check stays armed and can still decide
  // if the pointer comes back within range.
  if (Vec2(d).Length() > kMaxDistance) return;
  // One decision per press, whatever it is.
  mouseMoveCheck = false;
  // firstHorizontal moves the ratio to the other side of the test. If the ratio were 0.5, a move
  // of 15 across and 20 along would be horizontal with the flag, as 15 > 10. Without it 7.5 > 20
  // fails, and 15 < 20 makes it vertical. A move of 30 by 20 without the flag fails both tests,
  // raises no event and leaves both axes free.
  const float a = firstHorizontal ? 1 : kSlopeRatio;
  const float b = firstHorizontal ? kSlopeRatio : 1;
  if (dx * a > b * dy) {
    engine::log::Info(kHorizontalLog);
    HorizontalEvent.Invoke();
    // The other axis is locked until release, so a vertical list does not scroll along while
    // something is dragged out of it sideways.
    ScrollRectVerticalEnable(false);
  } else if (dx < dy) {
    engine::log::Info(kVerticalLog);
    VerticalEvent.Invoke();
    ScrollRectHorizontalEnable(false);
  }
}

// ---- DragBtnCreater ----

void DragBtnCreater::Start() {
  // The first child serves as the template when none is assigned. It is switched off, as only its
  // copies are meant to be seen.
  if (!prafeb && transform().childCount() > 0) prafeb = &transform().GetChild(0)->gameObject();
  if (prafeb) prafeb->SetActive(false);
  if (Ref<engine::ScrollRect> list = ScrollAbove(gameObject())) {
    // Each flag, when set, shuts out the other direction. A vertical list gives isVerticalListener
    // false and isHorizontalListener true, so only the horizontal listener is added below and
    // dragging along the list still scrolls it. A list that scrolls both ways clears both flags,
    // and both directions then take a copy.
    isVerticalListener = !list->vertical;
    isHorizontalListener = !list->horizontal;
  }
  Ref<DragBtnCreater> self(this);
  auto take = [self] {
    if (self) self->HandleStageAction();
  };
  if (!isHorizontalListener)
    MethodExtensionForStage::GetOrAddComponent<DragDirectionCheckBtn>(*this)->AddVerticalListener(
        take);
  if (!isVerticalListener)
    MethodExtensionForStage::GetOrAddComponent<DragDirectionCheckBtn>(*this)->AddHorizontalListener(
        take);
}

// Without a template there is no copy and nothing more happens. DragBtn is added if the template
// lacks one, and its Update does nothing until isActive is set.
void DragBtnCreater::HandleStageAction() {
  if (Ref<engine::GameObject> copy = CreateCellDragCopy(*this, prafeb, kNoTemplateLog))
    MethodExtensionForStage::GetOrAddComponent<DragBtn>(copy)->SetActive();
}

void DragBtnCreater::EditorInit() {
  MakeCellTemplate(*this, prafeb, kPrefabName);
}

// Makes the copy that is dragged out of a cell. It returns null, after logging the given text with
// the cell's name, when there is no template; callers have to test for that.
Ref<engine::GameObject> CreateCellDragCopy(engine::Component& cell,
                                           const Ref<engine::GameObject>& prafeb,
                                           const std::string& noTemplateLog) {
  if (!prafeb) {
    engine::log::Error(noTemplateLog + cell.gameObject().name());
    return nullptr;
  }
  Ref<engine::Canvas> canvas = cell.GetComponentInParent<engine::Canvas>();
  // The copy hangs directly under the canvas, outside the list's content, so it neither scrolls
  // with the list nor is clipped by it. Without a canvas it goes beside the cell.
  engine::Transform* parent = canvas ? &canvas->transform() : cell.transform().parent();
  Ref<engine::GameObject> copy = engine::Instantiate(*prafeb, parent);
  // The template is kept switched off, so its copy has to be switched on.
  copy->SetActive(true);
  // Placed under the pointer before DragBtn::Start reads the position as defPos, the place a
  // cancelled copy goes back to.
  copy->transform().set_position(
      CoordinateConversion::Screen2World(engine::Input::mousePosition()));
  if (engine::Transform* cellParent = cell.transform().parent())
    if (Ref<ItemSelectEffectBG> highlight = ItemSelectEffectBG::Instance())
      highlight->Show(*cellParent);
  return copy;
}

// Does nothing once a template is set, so it can be called repeatedly. Otherwise it finds or adds
// the named child and gives it the cell's sprite and size, unless the child already has an Image.
// The child becomes the template even when the cell has no Image to copy.
void MakeCellTemplate(engine::Component& cell, Ref<engine::GameObject>& prafeb,
                      const std::string& name) {
  if (prafeb) return;
  Ref<engine::RectTransform> child =
      MethodExtensionForTransform::FindOrAddChildRect(cell.transform(), name);
  prafeb = &child->gameObject();
  Ref<engine::Image> cellImage = cell.GetComponent<engine::Image>();
  if (!cellImage || prafeb->GetComponent<engine::Image>()) return;
  prafeb->AddComponent<engine::Image>()->set_sprite(cellImage->sprite());
  if (Ref<engine::RectTransform> cellRect = cell.GetComponent<engine::RectTransform>())
    child->set_sizeDelta({cellRect->rect().width, cellRect->rect().height});
}

// ---- DragBtn ----

std::vector<Ref<DragBtn>>& DragBtn::Entries() {
  // Being local to the function, the list is built on first use and does not depend on the order
  // in which static objects are set up.
  static std::vector<Ref<DragBtn>> entries;
  return entries;
}

void DragBtn::Prune() {
  std::erase_if(Entries(), [](const Ref<DragBtn>& b) { return !b; });
}

// Returns the live list after dropping dead entries. It changes as copies start and go, so a loop
// that destroys buttons should work on a copy of it.
const std::vector<Ref<DragBtn>>& DragBtn::ActiveDragBtns() {
  Prune();
  return Entries();
}

void DragBtn::ClearGroup(const std::string& targetGroupId) {
  std::vector<Ref<DragBtn>>& entries = Entries();
  // Goes from the back so that erasing does not shift entries still to be visited: removing index
  // 2 leaves 0 and 1 in place. Dead entries pass both tests and are erased too, whatever the
  // group.
  for (std::size_t i = entries.size(); i-- > 0;) {
    Ref<DragBtn> b = entries[i];
    if (b && b->groupId != targetGroupId) continue;
    if (b) engine::Destroy(b->gameObject());
    entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void DragBtn::Start() {
  // The place to return to is wherever the copy stands when Start runs.
  defPos = transform().position();
  myTriggerCheck.InitWithGO(&gameObject());
  Ref<DragBtn> self(this);
  myTriggerCheck.InTriggerEvent.AddListener([self](Vec3 position, Ref<engine::GameObject> target) {
    if (self) self->InTrigger(position, target);
  });
  Prune();
  // A copy is listed only from here on, so ActiveDragBtns and ClearGroup do not see one whose
  // Start has not run.
  Entries().push_back(self);
}

void DragBtn::OnDestroy() {
  std::erase_if(Entries(), [this](const Ref<DragBtn>& b) { return !b || b.get() == this; });
}

void DragBtn::Update() {
  if (!isActive) return;
  // Letting go ends the drag without a hit. Both mouse and touch have to be absent, so either kind
  // of input keeps the copy held.
  if (!engine::Input::GetMouseButton(0) && engine::Input::touchCount() == 0) {
    Cancel();
    return;
  }
  engine::Transform& t = transform();
  t.set_position(CoordinateConversion::Screen2World(DragItem::PointerScreenPosition()));
  const Vec3 local = t.localPosition();
  // The converted position can carry a depth of its own; local z 0 keeps the copy in its parent's
  // plane.
  t.set_localPosition({local.x, local.y, 0});
  const Vec3 p = t.position();
  // Targets are tested during the drag and only after enough travel, with the distance scaled from
  // UI to world units. Check comes last because a hit leads through InTrigger to DestorySelf.
  if (Vec3::Distance(lastPos, p) > kCheckDistance * CoordinateConversion::UIDistance2World) {
    lastPos = p;
    myTriggerCheck.Check();
  }
}

void DragBtn::Cancel() {
  // Once: the copy goes back, fades and goes, and touches nothing on its way.
  if (cancelled_) return;
  cancelled_ = true;
  // Stops Update from pulling the copy back to the pointer and from testing targets while it
  // returns.
  isActive = false;
  Ref<engine::CanvasGroup> group = MethodExtensionForStage::GetOrAddComponent<engine::CanvasGroup>(
      Ref<engine::GameObject>(&gameObject()));
  // The returning copy must not catch touches meant for what lies beneath it.
  group->set_blocksRaycasts(false);
  Ref<DragBtn> self(this);
  engine::tweens::NewSequence()
      .Append(engine::tweens::MoveTo(transform(), defPos, kBackTime))
      .Append(engine::tweens::FadeTo(*group, 0, kFadeTime))
      .AppendCallback([self] {
        // The move, the fade and this call run one after the other. The copy can be destroyed
        // meanwhile, for example by ClearGroup, hence the test.
        if (self) self->DestorySelf();
      });
}

// The target is told first, while the copy it is handed still exists. The copy goes even when the
// target has no TriggerActivation.
void DragBtn::InTrigger(Vec3, const Ref<engine::GameObject>& target) {
  engine::log::Info(kDropLog);
  if (target)
    if (Ref<TriggerActivation> activation = target->GetComponent<TriggerActivation>())
      activation->Activation(&gameObject());
  DestorySelf();
}

void DragBtn::DestorySelf() {
  // Leaves the list at once instead of waiting for OnDestroy, whose own removal then finds
  // nothing.
  std::erase_if(Entries(), [this](const Ref<DragBtn>& b) { return !b || b.get() == this; });
  isActive = false;
  engine::Destroy(gameObject());
}

// ---- DragBtnSwitch ----

void DragBtnSwitch::Init() {
  Ref<engine::GameObject> item = This();
  // An item without an Image gets one with alpha 0: it cannot be seen but gives touches something
  // to hit.
  if (!item->GetComponent<engine::Image>()) {
    Ref<engine::Image> image = item->AddComponent<engine::Image>();
    engine::Color c = image->color();
    c.a = 0;
    image->set_color(c);
  }
  // The drag has to run across the list's scrolling: a vertical list calls for a horizontal drag,
  // any other list for a vertical one. A list that scrolls both ways counts as vertical. Without a
  // list a plain press is enough.
  Ref<engine::ScrollRect> list = ScrollAbove(*item);
  if (!list)
    isPointCheck = true;
  else if (list->vertical)
    isHorizontalCheck = true;
  else
    isVerticalCheck = true;
}

void DragBtnSwitch::SetEnable(bool value) {
  Ref<engine::GameObject> item = This();
  UIInteractiveItem::SetEnable(value);
  if (Ref<engine::CanvasGroup> group = item->GetComponent<engine::CanvasGroup>())
    group->set_blocksRaycasts(value);
  if (value) {
    // Counts the guide's waiting time from the moment the item is enabled.
    lastClickTime = Now();
    AddListener();
    return;
  }
  RemoveListener();
  // Running tweens are ended first so that they do not work against the fade. Update may have left
  // the item at alpha 0, so disabling brings it back to 1.
  engine::tweens::Kill(item->transform(), true);
  MyWidget::Fade(item, 1, kShowTime);
}

void DragBtnSwitch::AddListener() {
  // Enabling twice must not leave two listeners, or one drag would start the sequencer twice.
  RemoveListener();
  Ref<engine::GameObject> item = This();
  Ref<DragBtnSwitch> self(this);
  auto click = [self] {
    if (self) self->ClickSelf();
  };
  if (isHorizontalCheck || isVerticalCheck) {
    Ref<DragDirectionCheckBtn> check =
        MethodExtensionForStage::GetOrAddComponent<DragDirectionCheckBtn>(item);
    check->firstHorizontal = firstHorizontal;
    if (isHorizontalCheck) {
      listener_ = check->AddHorizontalListener(click);
      // listener_ is valid only for the event it came from, so bound_ records which of the three
      // that was.
      bound_ = Bound::Horizontal;
    } else {
      listener_ = check->AddVerticalListener(click);
      bound_ = Bound::Vertical;
    }
    return;
  }
  listener_ =
      MethodExtensionForStage::GetOrAddComponent<PointerDown>(item)->trigger.AddListener(click);
  bound_ = Bound::Press;
}

void DragBtnSwitch::RemoveListener() {
  Ref<engine::GameObject> item = This();
  // Goes by what was bound and not by the check flags, which may have changed since. A component
  // that is gone by now is skipped, and resetting bound_ makes a second call harmless.
  switch (bound_) {
    case Bound::Horizontal:
      if (Ref<DragDirectionCheckBtn> check = item->GetComponent<DragDirectionCheckBtn>())
        check->RemoveHorizontalListener(listener_);
      break;
    case Bound::Vertical:
      if (Ref<DragDirectionCheckBtn> check = item->GetComponent<DragDirectionCheckBtn>())
        check->RemoveVerticalListener(listener_);
      break;
    case Bound::Press:
      if (Ref<PointerDown> pd = item->GetComponent<PointerDown>())
        pd->trigger.RemoveListener(listener_);
      break;
    case Bound::None:
      break;
  }
  bound_ = Bound::None;
  listener_ = 0;
}

// Starts the sequencer, resets the guide's clock and marks the item as held until Update sees the
// release. Without a sequencer it logs, but the message is still sent and the UI still hidden.
void DragBtnSwitch::ClickSelf() {
  isClicked = true;
  if (manager)
    manager->Play();
  else
    engine::log::Error("DragBtnSwitch: no sequencer to start on " + gameObject().name());
  lastClickTime = Now();
  ClickMsg.SendMessage();
  if (HideUIWhenDrag) UIView::Hide();
}

void DragBtnSwitch::ClickEnd() {
  isClicked = false;
  if (HideUIWhenDrag) UIView::Show();
}

void DragBtnSwitch::Update() {
  const float now = Now();
  if (manager) {
    Ref<engine::GameObject> item = This();
    // The alpha is set anew on every frame, so tweens left on the item are ended first.
    engine::tweens::Kill(item->transform(), true);
    // Hidden while the started sequence plays.
    MyWidget::Fade(item, manager->isPlaying() ? 0.0f : 1.0f, 0);
    // Resetting lastClickTime makes the guide repeat: with no click it plays once per
    // kGuideInterval.
    if (!guideInfo.isNull() && now >= lastClickTime + kGuideInterval) {
      lastClickTime = now;
      guideInfo.Play();
    }
  }
  if (!isClicked) return;
  // While the item is held the clock is moved along, so the guide's wait starts at the release.
  lastClickTime = now;
  if (!engine::Input::GetMouseButton(0)) ClickEnd();
}

// ---- Registration ----

static const auto kRegDragDirectionCheckBtn =
    engine::Register<DragDirectionCheckBtn, engine::Behaviour>("DragDirectionCheckBtn")
        .Field("HorizontalEvent", &DragDirectionCheckBtn::HorizontalEvent)
        .Field("VerticalEvent", &DragDirectionCheckBtn::VerticalEvent)
        .Field("HorizontalEventCount", &DragDirectionCheckBtn::HorizontalEventCount)
        .Field("VerticalEventCount", &DragDirectionCheckBtn::VerticalEventCount)
        .Field("mouseMoveCheck", &DragDirectionCheckBtn::mouseMoveCheck)
        .Field("mouseStartPos", &DragDirectionCheckBtn::mouseStartPos)
        .Field("scrollRect", &DragDirectionCheckBtn::scrollRect)
        .Field("checkVertical", &DragDirectionCheckBtn::checkVertical)
        .Field("checkHorizontal", &DragDirectionCheckBtn::checkHorizontal)
        .Field("firstHorizontal", &DragDirectionCheckBtn::firstHorizontal)
        .Field("StartDrag", &DragDirectionCheckBtn::StartDrag)
        .Field("isPointerDown", &DragDirectionCheckBtn::isPointerDown)
        .Method("ScrollRectVerticalEnable", &DragDirectionCheckBtn::ScrollRectVerticalEnable)
        .Method("ScrollRectHorizontalEnable", &DragDirectionCheckBtn::ScrollRectHorizontalEnable)
        .Method("CheckEnd", &DragDirectionCheckBtn::CheckEnd);

static const auto kRegDragBtnCreater =
    engine::Register<DragBtnCreater, engine::Behaviour>("DragBtnCreater")
        .Field("prafeb", &DragBtnCreater::prafeb)
        .Field("isVerticalListener", &DragBtnCreater::isVerticalListener)
        .Field("isHorizontalListener", &DragBtnCreater::isHorizontalListener)
        .Method("HandleStageAction", &DragBtnCreater::HandleStageAction)
        .Method("EditorInit", &DragBtnCreater::EditorInit);

// cancelled_ and the static list are left out, so neither can be reached by name.
static const auto kRegDragBtn = engine::Register<DragBtn, engine::Behaviour>("DragBtn")
                                    .Field("isActive", &DragBtn::isActive)
                                    .Field("defPos", &DragBtn::defPos)
                                    .Field("lastPos", &DragBtn::lastPos)
                                    .Field("id", &DragBtn::id)
                                    .Field("myTriggerCheck", &DragBtn::myTriggerCheck)
                                    .Field("groupId", &DragBtn::groupId)
                                    .Method("DestorySelf", &DragBtn::DestorySelf)
                                    .Method("Cancel", &DragBtn::Cancel)
                                    .Method("SetActive", &DragBtn::SetActive);

// Registered under UIInteractiveItem, the base whose SetEnable this class extends.
static const auto kRegDragBtnSwitch =
    engine::Register<DragBtnSwitch, UIInteractiveItem>("DragBtnSwitch")
        .Field("isClicked", &DragBtnSwitch::isClicked)
        .Field("manager", &DragBtnSwitch::manager)
        .Field("lastClickTime", &DragBtnSwitch::lastClickTime)
        .Field("guideInfo", &DragBtnSwitch::guideInfo)
        .Field("HideUIWhenDrag", &DragBtnSwitch::HideUIWhenDrag)
        .Field("firstHorizontal", &DragBtnSwitch::firstHorizontal)
        .Field("ClickMsg", &DragBtnSwitch::ClickMsg)
        .Field("isPointCheck", &DragBtnSwitch::isPointCheck)
        .Field("isVerticalCheck", &DragBtnSwitch::isVerticalCheck)
        .Field("isHorizontalCheck", &DragBtnSwitch::isHorizontalCheck)
        .Method("AddListener", &DragBtnSwitch::AddListener)
        .Method("RemoveListener", &DragBtnSwitch::RemoveListener)
        .Method("ClickSelf", &DragBtnSwitch::ClickSelf)
        .Method("ClickEnd", &DragBtnSwitch::ClickEnd);

// This type and the next are registered by name alone, with no fields or methods of their own.
static const auto kRegUISwitchAndDragBtnCreate =
    engine::Register<UISwitchAndDragBtnCreate, engine::Behaviour>("UISwitchAndDragBtnCreate");
static const auto kRegUISwitchAndDragBtn2Create =
    engine::Register<UISwitchAndDragBtn2Create, engine::Behaviour>("UISwitchAndDragBtn2Create");

}  // namespace game
