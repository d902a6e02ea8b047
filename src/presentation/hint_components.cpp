/*
 * Runs the small hint components that draw attention to scene objects: some spring or punch their
 * own object, some ask the Guide for its hand, others move an object between markers or start a
 * path. The drag hints copy their item's state into isActive on each Update and call Play only
 * while it is true. Looping movements start each tween from the completion of the last. Delayed
 * callbacks capture a Ref and not a bare `this`, because the object may be gone by the time they
 * run.
 */
#include "presentation/hint_components.h"
#include "core/tap_events.h"

#include "core/delay_call.h"
#include "core/my_widget.h"
#include "interaction/drag_item.h"
#include "interaction/drag_with_float_value.h"
#include "interaction/follow_mouse.h"
#include "interaction/item_action_trigger.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/ui_widgets.h"
#include "presentation/guide.h"
#include "presentation/ui_move_anim.h"
#include "presentation/view_item_display.h"

namespace game {

namespace {
using engine::Ref;

bool PointerHeld() {
  return engine::Input::GetMouseButton(0);
}

// At most once per 3 s of game time per component.
bool GuideDue(const engine::Component* owner) {
  // Asking is what counts as the use, so callers ask only when their other conditions hold. The
  // owner is passed along so that components sharing the key do not hold each other back. Without
  // a LimitExec nothing is due.
  Ref<LimitExec> limit = LimitExec::Instance();
  return limit && limit->IsUsable(DragItemGuide::kLimitKey, DragItemGuide::kInterval, owner);
}

// The item a hint follows, taken from the hint's own object when it follows one; without it the
// hint logs and stays off. False when there is nothing to follow.
template <class Item, class Hint>
bool TakeItem(Hint& hint, Ref<Item>& item) {
  // isActive is left alone here, so a hint that follows no item obeys whatever value it was given.
  if (!hint.isActiveWithDragItem) return false;
  item = hint.template GetComponent<Item>();
  if (item) return true;
  engine::log::Error(DragItemGuide::kNoItemLog);
  hint.isActive = false;
  return false;
}

// Armed for dragging and not in its arrival action.
bool Waiting(const DragItem& item) {
  return item.isActive && !item.isInAction;
}
}  // namespace

// ---- Tishi ----

void Tishi::Play(const Ref<engine::GameObject>& go) {
  if (!go) {
    engine::log::Error("Tishi: Play without an object");
    return;
  }
  Guide::Instance()->CreateAt(Ref<engine::Transform>(&go->transform()));
}

void Tishi::Stop() {
  // Ends whatever the Guide is showing, not just a hint that Play started.
  Guide::Instance()->End();
}

// ---- DragItemGuide ----

void DragItemGuide::Start() {
  // The result can be ignored, since Update tests dragItem itself.
  TakeItem(*this, dragItem);
}

void DragItemGuide::Update() {
  // While there is an item this overwrites isActive each frame, so a value set from outside lasts
  // only without one.
  if (dragItem) isActive = Waiting(*dragItem);
  // isActive is tested first so that an inactive hint does not use up its turn. A turn that falls
  // while the pointer is held passes without a spring, and the next comes 3 s later.
  if (isActive && GuideDue(this)) Play();
}

void DragItemGuide::Play() {
  if (PointerHeld()) return;
  Ref<engine::Transform> self(&transform());
  MyWidget::Spring(self, kStrength);
  MyDelayCall::Run(kSecondSpring, [self] {
    // The pointer is tested again because a drag may have begun since the first spring.
    if (!PointerHeld()) MyWidget::Spring(self, kStrength);
  });
}

// ---- DragItemGuide2 ----

void DragItemGuide2::Start() {
  if (!TakeItem(*this, dragItem)) return;
  // The argument true makes the search cover inactive children as well.
  itemActionTrigger = dragItem->GetComponentInChildren<ItemActionTrigger>(true);
  if (itemActionTrigger) {
    // Copied once, at the start; changing these two fields on this component later does not reach
    // the trigger.
    itemActionTrigger->isShowGuide = ShowGuide;
    itemActionTrigger->guideTypeIsHand = guideTypeIsHand;
  }
}

void DragItemGuide2::Update() {
  if (dragItem) isActive = Waiting(*dragItem);
  // No time limit applies here: with ShowGuideSelf set, Play runs on each frame. The hand thus
  // follows the item, and it returns on the first frame after a press is released if the item is
  // still waiting.
  if (isActive && ShowGuideSelf) Play();
}

void DragItemGuide2::Play() {
  // The trigger comes from Start and needs at least one entry in targetTrans; without that no hand
  // is shown.
  if (!isActive || PointerHeld() || !itemActionTrigger || itemActionTrigger->targetTrans.empty())
    return;
  Guide::Instance()->CreateAt(Ref<engine::Transform>(&transform()));
}

// ---- DragFloatGuide ----

void DragFloatGuide::Start() {
  if (!TakeItem(*this, dragItem)) return;
  if (dragItem->DragItem)
    if (auto follow = dragItem->DragItem->gameObject().GetComponentInChildren<FollowMouse>(true))
      follow->isShowGuide = true;
}

void DragFloatGuide::Update() {
  if (dragItem) isActive = dragItem->isPlaying;
  if (!isActive || !GuideDue(this)) return;
  Ref<DragFloatGuide> self(this);
  // Play is delayed, so it checks isActive and the pointer once more: the task may have ended or a
  // press begun in the meantime.
  MyDelayCall::Run(kDelay, [self] {
    if (self) self->Play();
  });
}

void DragFloatGuide::Play() {
  if (!isActive || PointerHeld()) return;
  if (!dragItem || !dragItem->UI) {
    engine::log::Error("DragFloatGuide: no rub task picture on " + name());
    return;
  }
  // The hand goes to the item's UI and not to this component's own object.
  Guide::Instance()->CreateAt(dragItem->UI);
}

// ---- UILongTimeReminder ----

void UILongTimeReminder::Start() {
  Invoke("InitInvoke", kInitDelay);
}

// Hooks up both the button and the tap event where they exist. If one press raises both, Pressed
// just stores the time twice, which does no harm.
void UILongTimeReminder::InitInvoke() {
  Ref<UILongTimeReminder> self(this);
  auto reset = [self] {
    if (self) self->Pressed();
  };
  if (auto button = GetComponent<engine::Button>()) button->onClick.AddListener(reset);
  if (engine::Event<>* tap = TapEvents::Of(gameObject())) tap->AddListener(reset);
}

void UILongTimeReminder::Pressed() {
  lastReminderTime = static_cast<float>(engine::Time::time());
}

void UILongTimeReminder::Update() {
  const double now = engine::Time::time();
  // The wait runs from the last press or the last nudge, whichever is later, because both write
  // lastReminderTime. An untouched object is therefore nudged again after each further kWait.
  if (now <= lastReminderTime + kWait) return;
  MyWidget::PunchRotation(Ref<engine::Transform>(&transform()));
  lastReminderTime = static_cast<float>(now);
}

// ---- SliderGuideCtrl ----

void SliderGuideCtrl::Play() {
  if (auto display = GetComponent<ViewItemDisplay>())
    display->Show();
  else
    engine::log::Error("SliderGuideCtrl: no ViewItemDisplay on " + name());
  // The delayed call needs only the path, so it holds that and does not depend on this component
  // still existing. A missing display is logged above but does not prevent the move.
  Ref<UIMovePath> path = movePath;
  MyDelayCall::Run(kMoveDelay, [path] {
    if (!path) return;
    // Stopping first means a path already under way is restarted and not run twice.
    path->Stop();
    path->Move();
  });
}

void SliderGuideCtrl::Hide() {
  if (auto display = GetComponent<ViewItemDisplay>()) display->Hide();
  if (movePath) movePath->Stop();
}

// ---- HandGuide ----

void HandGuide::OnEnable() {
  Leg(true);
}

// Moves only the height, 1 s per leg, so a full round takes 2 s. The marker's position is read at
// the start of each leg, so a marker that has moved is followed from the next leg on.
void HandGuide::Leg(bool up) {
  const Ref<engine::Transform>& to = up ? top : bottem;
  if (!to) {
    engine::log::Error("HandGuide: no top or bottem on " + name());
    return;
  }
  Ref<HandGuide> self(this);
  engine::tweens::MoveYTo(transform(), to->position().y, 1).OnComplete([self, up] {
    // Turning `up` round here is what keeps the hand going; the chain stops when the component is
    // gone.
    if (self) self->Leg(!up);
  });
}

// ---- XiaoShouMove ----

void XiaoShouMove::OnEnable() {
  // A slide left from an earlier enabling is dropped without completing, since its completion
  // would start another pass beside the new one.
  t.Kill(false);
  if (!xiaoshou || !point0 || !point1) {
    engine::log::Error("XiaoShouMove: the hand or a marker is missing on " + name());
    return;
  }
  xiaoshou->transform().set_position(point0->transform().position());
  Slide(point1->transform().position());
}

// Each pass jumps back to point0 and slides to `end` again. point0 is read anew on each pass,
// while `end` stays as it was when the component was enabled.
void XiaoShouMove::Slide(engine::Vec3 end) {
  if (!xiaoshou || !point0) return;
  xiaoshou->transform().set_position(point0->transform().position());
  Ref<XiaoShouMove> self(this);
  // The tween is kept so that the next OnEnable can kill it.
  t = engine::tweens::MoveTo(xiaoshou->transform(), end, m_time).OnComplete([self, end] {
    if (self) self->Slide(end);
  });
}

// ---- Registration ----

static const auto kRegTishi = engine::Register<Tishi, engine::Behaviour>("Tishi");

static const auto kRegDragItemGuide =
    engine::Register<DragItemGuide, engine::Behaviour>("DragItemGuide")
        .Field("isActiveWithDragItem", &DragItemGuide::isActiveWithDragItem)
        .Field("isActive", &DragItemGuide::isActive)
        .Field("finEvent", &DragItemGuide::finEvent)
        .Method("Play", &DragItemGuide::Play)
        .Method("Finish", &DragItemGuide::Finish);

static const auto kRegDragItemGuide2 =
    engine::Register<DragItemGuide2, engine::Behaviour>("DragItemGuide2")
        .Field("isActiveWithDragItem", &DragItemGuide2::isActiveWithDragItem)
        .Field("isActive", &DragItemGuide2::isActive)
        .Field("ShowGuide", &DragItemGuide2::ShowGuide)
        .Field("ShowGuideSelf", &DragItemGuide2::ShowGuideSelf)
        .Field("guideTypeIsHand", &DragItemGuide2::guideTypeIsHand)
        .Field("finEvent", &DragItemGuide2::finEvent)
        .Method("Play", &DragItemGuide2::Play)
        .Method("Finish", &DragItemGuide2::Finish);

static const auto kRegDragFloatGuide =
    engine::Register<DragFloatGuide, engine::Behaviour>("DragFloatGuide")
        .Field("isActiveWithDragItem", &DragFloatGuide::isActiveWithDragItem)
        .Field("isActive", &DragFloatGuide::isActive)
        .Field("finEvent", &DragFloatGuide::finEvent)
        .Method("Play", &DragFloatGuide::Play)
        .Method("Finish", &DragFloatGuide::Finish);

// Start schedules InitInvoke by name, so the string there and the one registered here must stay
// the same.
static const auto kRegUILongTimeReminder =
    engine::Register<UILongTimeReminder, engine::Behaviour>("UILongTimeReminder")
        .Method("InitInvoke", &UILongTimeReminder::InitInvoke);

static const auto kRegSliderGuideCtrl =
    engine::Register<SliderGuideCtrl, engine::Behaviour>("SliderGuideCtrl")
        .Field("movePath", &SliderGuideCtrl::movePath)
        .Field("finEvent", &SliderGuideCtrl::finEvent)
        .Method("Play", &SliderGuideCtrl::Play)
        .Method("Hide", &SliderGuideCtrl::Hide)
        .Method("Finish", &SliderGuideCtrl::Finish);

static const auto kRegHandGuide = engine::Register<HandGuide, engine::Behaviour>("HandGuide")
                                      .Field("top", &HandGuide::top)
                                      .Field("bottem", &HandGuide::bottem);

static const auto kRegXiaoShouMove =
    engine::Register<XiaoShouMove, engine::Behaviour>("XiaoShouMove")
        .Field("xiaoshou", &XiaoShouMove::xiaoshou)
        .Field("point0", &XiaoShouMove::point0)
        .Field("point1", &XiaoShouMove::point1)
        .Field("m_time", &XiaoShouMove::m_time)
        .Field("finEvent", &XiaoShouMove::finEvent)
        .Method("Play", &XiaoShouMove::Play)
        .Method("Finish", &XiaoShouMove::Finish);

}  // namespace game
