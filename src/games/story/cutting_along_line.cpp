/*
 * Runs a step in which scissors are dropped on a drawn line and a handle is then dragged to that
 * line's end. A controller gives the scissors its list of lines; AnimPlay snaps them into a line
 * and passes the drag to the handle, whose trigger leads to AnimFinish. That raises animEvent,
 * which a controller's Start has tied by index to a skeletal clip or a path, and later finEvent.
 * Meanwhile Update watches the button and calls AnimCancel after a longer lift. Both endings clear
 * isPlaying, and AnimCancel does nothing without it.
 */
#include "games/story/cutting_along_line.h"

#include "core/delay_call.h"
#include "core/my_widget.h"
#include "core/object_tools.h"
#include "interaction/drag_item.h"
#include "interaction/drag_item_trigger_1time.h"
#include "platform/canvas.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/skeletal.h"
#include "platform/tween.h"
#include "platform/ui_widgets.h"
#include "presentation/guide.h"
#include "presentation/ui_move_anim.h"

namespace game {

using engine::Ref;

namespace {
// Adds the CanvasGroup on demand. With raycasts off the object stays visible, but the pointer
// reaches what lies beneath it.
void BlockRaycasts(engine::GameObject& go, bool on) {
  MethodExtensionForStage::GetOrAddComponent<engine::CanvasGroup>(go.transform())
      ->set_blocksRaycasts(on);
}

// Both controllers hand the scissors the lines and finish when the scissors complete.
template <class Ctrl>
void ArmScissors(Ctrl& ctrl) {
  if (!ctrl.dragItem) {
    engine::log::Error("the cutting step has no scissors on " + ctrl.name());
    return;
  }
  ctrl.dragItem->ChangeTarget(TransformTools::SceneObject2Tran(ctrl.huaXianCaiJianAnims));
  // The callback runs long after this call, so it holds a Ref and tests it in case the controller
  // is gone by then.
  Ref<Ctrl> self = &ctrl;
  MethodExtensionForStageEvent::ChangeListener(ctrl.dragItem->finEvent, [self] {
    if (self) self->Finish();
  });
  ctrl.dragItem->Play();
}
}  // namespace

// ---- HuaXianCaiJianAnim ----

void HuaXianCaiJianAnim::Start() {
  // The trigger on the handle marks the end of the line, so AnimFinish hangs on its event.
  Ref<DragItemTrigger1Time> end =
      dragItem2 ? dragItem2->GetComponent<DragItemTrigger1Time>() : nullptr;
  if (end) {
    Ref<HuaXianCaiJianAnim> self = this;
    end->triggerEvent.AddListener([self] {
      if (self) self->AnimFinish();
    });
  } else {
    engine::log::Error("HuaXianCaiJianAnim: the handle of " + name() +
                       " has no DragItemTrigger1Time");
  }
  MyWidget::FadeImmediate(line, 0);
  MyWidget::FadeImmediate(displayImg, 0);
}

// targetGO is the scissors: AnimCancel and AnimFinish read a DragItem from it. With null the line
// still appears and the guide still ends, but no cut starts.
void HuaXianCaiJianAnim::AnimPlay(Ref<engine::GameObject> targetGO) {
  MyWidget::FadeImmediate(line, 1);
  Guide::Instance()->End();
  if (!targetGO) return;
  target = &targetGO->transform();
  // The scissors must not catch the pointer while the handle is being dragged. AnimCancel and
  // AnimFinish turn their raycasts on again.
  BlockRaycasts(*targetGO, false);
  DragItemActionStart(targetGO);
  // The scissors stay drawn above the picture while they sit in the slot.
  MethodExtensionForStage::GetOrAddComponent<engine::Canvas>(*target)->set_overrideSorting(true);
  // Once reparented, local zero is the slot's own position and rotation, so the two tweens align
  // the scissors with the line at whatever angle it lies.
  if (slot) target->SetParent(slot.get(), true);
  engine::tweens::LocalMoveTo(*target, {0, 0, 0}, kSnapTime);
  engine::tweens::LocalRotateTo(*target, {0, 0, 0}, kSnapTime);
  Ref<HuaXianCaiJianAnim> self = this;
  // isPlaying is set only after the snap time, so Update cannot cancel the cut while the scissors
  // are still moving into place.
  MyDelayCall::Run(kSnapTime, [self] {
    if (!self) return;
    self->isPlaying = true;
    if (!self->dragItem2) return;
    // The finger that brought the scissors now drags the handle.
    self->dragItem2->Play();
    self->dragItem2->DragStart();
  });
}

void HuaXianCaiJianAnim::Update() {
  if (!isPlaying) return;
  // A release at 10.0 s is stamped; at 10.2 s the cut still stands, and at 10.3 s it is cancelled.
  // Pressing again in between returns before the check, so a brief slip of the finger does no
  // harm.
  if (engine::Input::GetMouseButtonUp(0))
    mouseButtonUpTime = static_cast<float>(engine::Time::time());
  if (engine::Input::GetMouseButton(0)) return;
  if (engine::Time::time() > static_cast<double>(mouseButtonUpTime) + kCancelAfter) AnimCancel();
}

void HuaXianCaiJianAnim::AnimCancel() {
  // AnimFinish clears the flag too, so a completed cut can no longer be undone from here.
  if (!isPlaying) return;
  MyWidget::FadeImmediate(line, 0);
  if (target) {
    BlockRaycasts(target->gameObject(), true);
    if (Ref<DragItem> scissors = target->GetComponent<DragItem>()) {
      // Cut again before the other lines left.
      auto& targets = scissors->targetTrans();
      // The reference edits the scissors' own list: with B and C left, cancelling A gives A, B, C.
      // This comes before BackHome, so the list is complete when the scissors return.
      targets.insert(targets.begin(), &transform());
      scissors->BackHome();
    }
  }
  if (dragItem2) {
    // The handle goes back to its start at once and takes no pointer, since it is the scissors
    // that must be dragged first on the next try.
    dragItem2->BackHomeImmediate();
    MethodExtensionForStage::GetOrAddComponent<engine::CanvasGroup>(dragItem2->transform(), false)
        ->set_blocksRaycasts(false);
  }
  isPlaying = false;
}

void HuaXianCaiJianAnim::AnimFinish() {
  // Cleared first, so that lifting the finger after reaching the end does not count as a cancel.
  isPlaying = false;
  MyWidget::FadeImmediate(displayImg, 1);
  MyWidget::FadeImmediate(line, 0);
  MyWidget::FadeImmediate(slot, 0);
  // Must come before animTime is read below: a listener may change it, as HuaXianCaiJianCtrl does
  // when a line has no clip.
  animEvent.Invoke();
  Ref<HuaXianCaiJianAnim> self = this;
  MyDelayCall::Run(animTime, [self] {
    if (!self) return;
    // The scissors are given back before finEvent is raised, so its listeners find them free for
    // the next line.
    if (self->target) {
      BlockRaycasts(self->target->gameObject(), true);
      if (Ref<DragItem> scissors = self->target->GetComponent<DragItem>()) scissors->ContinueCtrl();
    }
    self->finEvent.Invoke();
  });
}

// ---- HuaXianCaiJianCtrl ----

void HuaXianCaiJianCtrl::Start() {
  if (anim) anim->StopAll();
  Ref<HuaXianCaiJianCtrl> self = this;
  for (std::size_t i = 0; i < huaXianCaiJianAnims.size(); ++i) {
    Ref<HuaXianCaiJianAnim> lineAnim = huaXianCaiJianAnims[i];
    if (!lineAnim) continue;
    // The index i pairs a line with its clip name, so the order of huaXianCaiJianAnims and
    // animNameArray must agree. A line past the end of the names is logged and keeps its animTime.
    lineAnim->animEvent.AddListener([self, lineAnim, i] {
      if (!self) return;
      if (i >= self->animNameArray.size()) {
        engine::log::Error(kBeyondLog + std::to_string(i));
        return;
      }
      const std::string& animName = self->animNameArray[i];
      if (animName.empty()) {
        // An empty name means there is nothing to wait for: AnimFinish then runs its last part
        // with a delay of 0.
        if (lineAnim) lineAnim->animTime = 0;
        return;
      }
      if (!self->anim) return;
      self->anim->gameObject().SetActive(true);
      self->anim->SetAnimation(0, animName, false);
    });
  }
}

void HuaXianCaiJianCtrl::Play() {
  ArmScissors(*this);
  MyWidget::FadeWithRay(Ref<engine::Component>(this), 1, 0);
}

void HuaXianCaiJianCtrl::Finish() {
  // Hidden before the event is raised, so listeners that open the next step do not find this one
  // still on display.
  MyWidget::FadeWithRay(Ref<engine::Component>(this), 0, 0);
  finEvent.Invoke();
}

// ---- HuaXianCaiJianCtrl2 ----

void HuaXianCaiJianCtrl2::Awake() {
  // Hidden from the outset; Play brings it into view and lets it take the pointer.
  MyWidget::FadeWithRay(Ref<engine::Component>(this), 0, 0);
}

void HuaXianCaiJianCtrl2::Start() {
  for (const Ref<UIMovePath>& path : uIMovePaths)
    SceneObjectTools::SetActive(path, false);
  Ref<HuaXianCaiJianCtrl2> self = this;
  for (std::size_t i = 0; i < huaXianCaiJianAnims.size(); ++i) {
    Ref<HuaXianCaiJianAnim> lineAnim = huaXianCaiJianAnims[i];
    if (!lineAnim) continue;
    // Overrides the value set on the line, so that its wait matches kHideTime, the second during
    // which the scissors are away.
    lineAnim->animTime = 1;
    lineAnim->animEvent.AddListener([self, i] {
      if (!self) return;
      // Leaves before the scissors are hidden, so a line without a path keeps them on screen.
      if (i >= self->uIMovePaths.size() || !self->uIMovePaths[i]) {
        engine::log::Error(kBeyondLog + std::to_string(i));
        return;
      }
      Ref<UIMovePath> path = self->uIMovePaths[i];
      path->gameObject().SetActive(true);
      path->Move();
      Ref<DragItem> scissors = self->dragItem;
      if (scissors) {
        MyWidget::FadeImmediate(Ref<engine::Transform>(&scissors->transform()), 0);
        scissors->gameObject().SetActive(false);
      }
      // Captures the scissors and the path but not self, so both are put right even if the
      // controller has gone within that second.
      MyDelayCall::Run(kHideTime, [scissors, path] {
        if (scissors) {
          MyWidget::FadeImmediate(Ref<engine::Transform>(&scissors->transform()), 1);
          scissors->gameObject().SetActive(true);
        }
        SceneObjectTools::SetActive(path, false);
      });
    });
  }
}

void HuaXianCaiJianCtrl2::Play() {
  MyWidget::FadeWithRay(Ref<engine::Component>(this), 1, 0);
  ArmScissors(*this);
}

// ---- Registration ----

static const auto kRegHuaXianCaiJianAnim =
    engine::Register<HuaXianCaiJianAnim, DragItemAnimLauncher>("HuaXianCaiJianAnim")
        .Field("slot", &HuaXianCaiJianAnim::slot)
        .Field("dragItem2", &HuaXianCaiJianAnim::dragItem2)
        .Field("target", &HuaXianCaiJianAnim::target)
        .Field("animTime", &HuaXianCaiJianAnim::animTime)
        .Field("line", &HuaXianCaiJianAnim::line)
        .Field("displayImg", &HuaXianCaiJianAnim::displayImg)
        .Field("animEvent", &HuaXianCaiJianAnim::animEvent)
        .Field("mouseButtonUpTime", &HuaXianCaiJianAnim::mouseButtonUpTime)
        .Field("isPlaying", &HuaXianCaiJianAnim::isPlaying)
        .Method("AnimCancel", &HuaXianCaiJianAnim::AnimCancel)
        .Method("AnimFinish", &HuaXianCaiJianAnim::AnimFinish)
        .Method("Play", &HuaXianCaiJianAnim::Play);

static const auto kRegHuaXianCaiJianCtrl =
    engine::Register<HuaXianCaiJianCtrl, engine::Behaviour>("HuaXianCaiJianCtrl")
        .Field("anim", &HuaXianCaiJianCtrl::anim)
        .Field("huaXianCaiJianAnims", &HuaXianCaiJianCtrl::huaXianCaiJianAnims)
        .Field("animNameArray", &HuaXianCaiJianCtrl::animNameArray)
        .Field("dragItem", &HuaXianCaiJianCtrl::dragItem)
        .Field("finEvent", &HuaXianCaiJianCtrl::finEvent)
        .Method("Play", &HuaXianCaiJianCtrl::Play)
        .Method("Finish", &HuaXianCaiJianCtrl::Finish);

// Finish only raises finEvent here, unlike in HuaXianCaiJianCtrl, so this view stays shown after
// the last line.
static const auto kRegHuaXianCaiJianCtrl2 =
    engine::Register<HuaXianCaiJianCtrl2, engine::Behaviour>("HuaXianCaiJianCtrl2")
        .Field("huaXianCaiJianAnims", &HuaXianCaiJianCtrl2::huaXianCaiJianAnims)
        .Field("uIMovePaths", &HuaXianCaiJianCtrl2::uIMovePaths)
        .Field("dragItem", &HuaXianCaiJianCtrl2::dragItem)
        .Field("finEvent", &HuaXianCaiJianCtrl2::finEvent)
        .Method("Play", &HuaXianCaiJianCtrl2::Play)
        .Method("Finish", &HuaXianCaiJianCtrl2::Finish);

}  // namespace game
