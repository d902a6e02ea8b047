/*
 * Samples the tip of a dragged brush in world space and hands each step to the painting canvases
 * as a screen segment, and ties canvases that report completion to sequencers and events. Drag and
 * trigger events only set flags on the brush; its Update reads them and paints. The picture
 * chooser works from one current index and gives its completion listener to that picture alone.
 * Listeners and delayed calls hold a Ref and test it before use, since they can run after the
 * object is gone.
 */
#include "interaction/brush_drag_item.h"

#include "core/delay_call.h"
#include "core/my_play_sound.h"
#include "core/object_tools.h"
#include "interaction/drag_item.h"
#include "interaction/image_change.h"
#include "interaction/image_change3.h"
#include "interaction/item_action_trigger.h"
#include "interaction/pointer_down.h"
#include "interaction/ui_interactive.h"
#include "platform/canvas.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/rect_transform.h"
#include "presentation/particle_manager.h"
#include "presentation/view_item_display.h"

namespace game {

using engine::Ref;

namespace {

// Gives null for an unset transform as well as for an object without a sequencer, so callers need
// only one test.
Ref<UIInteractiveManager> SequencerOn(const Ref<engine::Transform>& t) {
  return t ? t->gameObject().GetComponent<UIInteractiveManager>() : nullptr;
}

// An unset transform or one without a ViewItemDisplay is skipped, so the chooser's views are
// optional.
void ShowView(const Ref<engine::Transform>& t, bool show) {
  Ref<ViewItemDisplay> view = t ? t->gameObject().GetComponent<ViewItemDisplay>() : nullptr;
  if (!view) return;
  if (show)
    view->Show(true);
  else
    view->Hide(true);
}

}  // namespace

// ---- BrushDragItem ----

engine::Vec3 BrushDragItem::TipPosition() const {
  return checkPoint ? checkPoint->position() : transform().position();
}

void BrushDragItem::Start() {
  if (!checkPoint) checkPoint = &transform();
  Ref<BrushDragItem> self = this;
  Ref<ItemActionTrigger3> trigger = GetComponent<ItemActionTrigger3>();
  Ref<DragItem> item = GetComponent<DragItem>();
  // Both parts are needed: the trigger tells whether the tip is over the canvas, the item whether
  // the brush is held. Without either, no listener is added and nothing here raises isDraging.
  if (!trigger || !item) {
    engine::log::Error("BrushDragItem: " + name() + " needs a DragItem and an ItemActionTrigger3");
    return;
  }
  trigger->InTriggerEvent.AddListener([self](engine::Vec3, Ref<engine::GameObject>) {
    if (self) self->inTrigger = true;
  });
  trigger->OutTriggerEvent.AddListener([self] {
    if (self) self->inTrigger = false;
  });
  item->ChildActionStartEvent.AddListener([self] {
    if (!self) return;
    self->isDraging = true;
    // The stroke starts where the brush is picked up; otherwise the first segment could begin at a
    // position sampled before the drag.
    self->lastPos = self->TipPosition();
  });
  item->ChildActionStopEvent.AddListener([self] {
    if (self) self->isDraging = false;
  });
}

void BrushDragItem::Update() {
  const double now = engine::Time::time();
  // With a last check at 2.0 and the default interval of 0.1, a frame at 2.05 returns here and one
  // at 2.15 takes a sample.
  if (!(now > lastCheckTime + checkInterval)) return;
  if (isDraging && inTrigger) DrawLine();
  lastCheckTime = static_cast<float>(now);
  // Kept up to date even when nothing is painted, so a brush coming back over the canvas does not
  // draw a line from where it left.
  lastPos = TipPosition();
}

// Paints from lastPos to the tip and then moves lastPos up, so that successive segments join.
// imageChange has to be set; imageChange2 is an optional second canvas that gets the same segment.
void BrushDragItem::DrawLine() {
  const engine::Vec3 p = TipPosition();
  if (!imageChange) {
    engine::log::Error("BrushDragItem: " + name() + " has no canvas to paint");
    return;
  }
  // The canvases take screen points; on a camera canvas the tip's world position is not one.
  Ref<engine::Canvas> canvas = GetComponentInParent<engine::Canvas>();
  // No canvas and a canvas without an event camera are treated alike: the conversion gets a null
  // camera.
  const engine::Camera* camera = canvas ? canvas->eventCamera().get() : nullptr;
  const engine::Vec2 a = engine::WorldToScreenPoint(camera, lastPos);
  const engine::Vec2 b = engine::WorldToScreenPoint(camera, p);
  const engine::Vec3 from{a.x, a.y, 0}, to{b.x, b.y, 0};
  imageChange->DisplayOriginColor(from, to);
  if (imageChange2) imageChange2->DisplayOriginColor(from, to);
  lastPos = p;
}

// Moves the brush to another picture. The paint target and the trigger's target change together,
// so the brush is not tested against one picture while painting another. imageChange2 stays as it
// is, and an object without an ImageChange3 leaves imageChange null, after which DrawLine only
// logs.
void BrushDragItem::ChangeImage(const Ref<engine::GameObject>& imageGO) {
  if (!imageGO) return;
  imageChange = imageGO->GetComponent<ImageChange3>();
  if (Ref<ItemActionTrigger3> trigger = GetComponent<ItemActionTrigger3>())
    trigger->targetTrans = {Ref<engine::Transform>(&imageGO->transform())};
}

// Sends the canvas already assigned through ChangeImage, which points the trigger at it.
void BrushDragItem::ChangeImageTest() {
  if (imageChange) ChangeImage(Ref<engine::GameObject>(&imageChange->gameObject()));
}

// ---- BrushChangeImage ----

void BrushChangeImage::Start() {
  if (!ImageTrigger) {
    engine::log::Error("BrushChangeImage: " + name() + " has no picture to follow");
    return;
  }
  // The canvas component is added when the picture has none, so there is a finishEvent to listen
  // to from the start.
  Ref<ImageChange2> canvas =
      MethodExtensionForStage::GetOrAddComponent<ImageChange2>(ImageTrigger->gameObject());
  Ref<BrushChangeImage> self = this;
  canvas->finishEvent.AddListener([self] {
    if (self) self->Finish();
  });
}

// Without a view the opening's sequencer starts at once, otherwise 0.8 s after the view is told to
// show. The delayed call holds the StartBtn transform and not this component, so the start still
// happens if the step is destroyed meanwhile.
void BrushChangeImage::Play() {
  Ref<ViewItemDisplay> view = GetComponent<ViewItemDisplay>();
  if (!view) {
    if (Ref<UIInteractiveManager> m = SequencerOn(StartBtn)) m->Play();
    return;
  }
  view->Show(true);
  Ref<engine::Transform> start = StartBtn;
  MyDelayCall::Run(kShowDelay, [start] {
    if (Ref<UIInteractiveManager> m = SequencerOn(start)) m->Play();
  });
}

void BrushChangeImage::Finish() {
  // Inside this class BrushDragItem names the transform member, not the brush class. Both
  // sequencers move on before finMsg and finEvent tell the listeners.
  if (Ref<UIInteractiveManager> m = SequencerOn(BrushDragItem)) m->PlayNext();
  if (Ref<UIInteractiveManager> m = SequencerOn(StartBtn)) m->PlayNext();
  finMsg.SendMessage();
  finEvent.Invoke();
}

// ---- MulImageChangeCreater ----

Ref<ImageChange2> MulImageChangeCreater::currentImage() const {
  // Covers the initial -1 and an index past the pictures. Callers take null as "no picture
  // chosen".
  if (currentImageIndex < 0 || currentImageIndex >= static_cast<int>(imageDisplayArray.size()))
    return nullptr;
  return imageDisplayArray[static_cast<std::size_t>(currentImageIndex)];
}

void MulImageChangeCreater::Start() {
  Ref<MulImageChangeCreater> self = this;
  for (std::size_t i = 0; i < imageSelectArray.size(); ++i) {
    if (!imageSelectArray[i]) continue;
    Ref<PointerDown> press =
        MethodExtensionForStage::GetOrAddComponent<PointerDown>(imageSelectArray[i]->gameObject());
    // Captured by value, the index pairs selector i with picture i: the third selector calls
    // ChangeImage(2), which shows imageDisplayArray[2].
    const int index = static_cast<int>(i);
    press->trigger.AddListener([self, index] {
      if (self) self->ChangeImage(index);
    });
  }
}

void MulImageChangeCreater::Play() {
  ShowView(imageSelectView, true);
  ShowView(dragItemParent, true);
}

bool MulImageChangeCreater::CompleteHalfDone() {
  Ref<ImageChange2> current = currentImage();
  // Only a completion strictly between 0 and 1 is half-done. At 0.4 the picture is completed with
  // effect and sound; at 0 it was not begun and at 1 it is finished, so both are left alone.
  if (!current || current->completion <= 0 || current->completion >= 1) return false;
  current->DisplayOriginColor();
  ParticleManager::Success(current->transform());
  MyPlaySound::Play(kSuccessSound);
  return true;
}

void MulImageChangeCreater::ChangeImage(int imgIndex) {
  // Choosing the current picture again must not complete it while it is still being painted.
  if (imgIndex == currentImageIndex) return;
  // Has to run while currentImageIndex still names the old picture. startNewEvent is raised only
  // when a half-done picture was completed, not on every switch.
  if (CompleteHalfDone()) startNewEvent.Invoke();
  const Ref<ImageChange2> previous = currentImage();
  Ref<MulImageChangeCreater> self = this;
  for (std::size_t j = 0; j < imageDisplayArray.size(); ++j) {
    Ref<ImageChange2> picture = imageDisplayArray[j];
    if (!picture) continue;
    // Clearing every picture first keeps a return to an earlier one from adding a second listener.
    // It drops all listeners on finishEvent, so other code should not rely on its own staying
    // there.
    picture->finishEvent.RemoveAllListeners();
    if (static_cast<int>(j) == imgIndex) {
      picture->gameObject().SetActive(true);
      // As the last sibling it is drawn over the previous picture, which stays active beneath it.
      picture->transform().SetAsLastSibling();
      picture->finishEvent.AddListener([self, picture] {
        if (self) self->CompletionImage();
        // Removed after the first completion, so one choice reports completionEvent at most once
        // through this listener.
        if (picture) picture->finishEvent.RemoveAllListeners();
      });
    } else {
      // Going from picture 0 to 2 out of four leaves 0 and 2 active and switches 1 and 3 off.
      picture->gameObject().SetActive(picture == previous);
    }
  }
  currentImageIndex = imgIndex;
}

void MulImageChangeCreater::CompletionImage() {
  engine::log::Info(kCompletionLog);
  completionEvent.Invoke();
}

void MulImageChangeCreater::Finish() {
  // The result is ignored: closing completes a half-done picture but does not raise startNewEvent.
  CompleteHalfDone();
  ShowView(imageSelectView, false);
  ShowView(dragItemParent, false);
  Ref<MulImageChangeCreater> self = this;
  MyDelayCall::Run(kFinishDelay, [self] {
    if (self) self->finEvent.Invoke();
  });
}

// ---- LianxuDraw ----

void LianxuDraw::Update() {
  if (engine::Input::GetMouseButtonDown(0)) {
    currentPos = engine::Input::mousePosition();
    timer = 0;
  }
  // The frame of the press passes this test too, so timer already holds that frame's delta time
  // after it.
  if (!engine::Input::GetMouseButton(0)) return;
  timer += static_cast<float>(engine::Time::deltaTime());
  // One out at the front and one in at the back keep the length at ten, oldest first. Positions of
  // an earlier stroke remain until ten held frames have pushed them out. The vector must not be
  // emptied, since erase needs an element.
  points.erase(points.begin());
  points.push_back(engine::Input::mousePosition());
}

// ---- Registration ----

static const auto kRegBrushDragItem =
    engine::Register<BrushDragItem, engine::Behaviour>("BrushDragItem")
        .Field("imageChange", &BrushDragItem::imageChange)
        .Field("imageChange2", &BrushDragItem::imageChange2)
        .Field("checkPoint", &BrushDragItem::checkPoint)
        .Field("inTrigger", &BrushDragItem::inTrigger)
        .Field("isDraging", &BrushDragItem::isDraging)
        .Field("lastCheckTime", &BrushDragItem::lastCheckTime)
        .Field("checkInterval", &BrushDragItem::checkInterval)
        .Field("lastPos", &BrushDragItem::lastPos)
        .Field("finEvent", &BrushDragItem::finEvent)
        .Method("DrawLine", &BrushDragItem::DrawLine)
        .Method("ChangeImageTest", &BrushDragItem::ChangeImageTest)
        .Method("Play", &BrushDragItem::Play)
        .Method("Finish", &BrushDragItem::Finish);

// The registered names are plain strings, so renaming a member in C++ leaves them unchanged until
// they are edited too.
static const auto kRegBrushChangeImage =
    engine::Register<BrushChangeImage, engine::Behaviour>("BrushChangeImage")
        .Field("StartBtn", &BrushChangeImage::StartBtn)
        .Field("BrushDragItem", &BrushChangeImage::BrushDragItem)
        .Field("ImageTrigger", &BrushChangeImage::ImageTrigger)
        .Field("finMsg", &BrushChangeImage::finMsg)
        .Field("finEvent", &BrushChangeImage::finEvent)
        .Method("Play", &BrushChangeImage::Play)
        .Method("Finish", &BrushChangeImage::Finish);

static const auto kRegBrushChangeImageMul =
    engine::Register<BrushChangeImageMul, engine::Behaviour>("BrushChangeImageMul")
        .Field("finEvent", &BrushChangeImageMul::finEvent)
        .Method("Play", &BrushChangeImageMul::Play)
        .Method("Finish", &BrushChangeImageMul::Finish);

// ChangeImage is not registered by name; here it is reached through the presses that Start
// connects.
static const auto kRegMulImageChangeCreater =
    engine::Register<MulImageChangeCreater, engine::Behaviour>("MulImageChangeCreater")
        .Field("imageSelectView", &MulImageChangeCreater::imageSelectView)
        .Field("dragItemParent", &MulImageChangeCreater::dragItemParent)
        .Field("startNewEvent", &MulImageChangeCreater::startNewEvent)
        .Field("completionEvent", &MulImageChangeCreater::completionEvent)
        .Field("finEvent", &MulImageChangeCreater::finEvent)
        .Field("imageSelectArray", &MulImageChangeCreater::imageSelectArray)
        .Field("imageDisplayArray", &MulImageChangeCreater::imageDisplayArray)
        .Field("currentImageIndex", &MulImageChangeCreater::currentImageIndex)
        .Method("Play", &MulImageChangeCreater::Play)
        .Method("StartNewImage", &MulImageChangeCreater::StartNewImage)
        .Method("CompletionImage", &MulImageChangeCreater::CompletionImage)
        .Method("Finish", &MulImageChangeCreater::Finish);

static const auto kRegLianxuDraw = engine::Register<LianxuDraw, engine::Behaviour>("LianxuDraw")
                                       .Field("currentPos", &LianxuDraw::currentPos)
                                       .Field("timer", &LianxuDraw::timer)
                                       .Field("points", &LianxuDraw::points);

}  // namespace game
