/*
 * The state of a line is `count`, the index of the point awaited next. Play sets it to 0 and hands
 * the points to the pen as targets, DrawPoint works on the awaited point and then advances
 * `count`, and the call that moves it past the last point runs Finish, which raises finEvent. The
 * manager chains lines through that event: PlayNext starts a line and listens for its finEvent to
 * call PlayNext again, until `index` runs past the list and the manager's own Finish parks the
 * pen. Start must have run before Play, because it collects the points and the lines.
 */
#include "interaction/drag_draw_line.h"

#include "core/delay_call.h"
#include "core/my_play_sound.h"
#include "core/object_tools.h"
#include "interaction/drag_item.h"
#include "interaction/line_cutting.h"
#include "platform/canvas.h"
#include "platform/log.h"
#include "platform/particles.h"
#include "platform/tween.h"
#include "platform/ui_tweens.h"
#include "presentation/particle_manager.h"

namespace game {

namespace {
using engine::Ref;
using engine::Transform;
}  // namespace

// ---- DottedLineBase ----

void DottedLineBase::Start() {
  drawPointAnims = GetComponentsInChildren<DrawPointAnim>();
  pointCount = static_cast<int>(drawPointAnims.size());
  // Points are numbered from 1 while `count` runs from 0, so the point at index 0 carries number
  // 1.
  for (std::size_t i = 0; i < drawPointAnims.size(); ++i)
    drawPointAnims[i]->SetNum(static_cast<int>(i) + 1);
  if (lineImg) lineImg->set_fillAmount(0);
}

// The direct children of the line serve as the pen's targets, in child order.
std::vector<Ref<Transform>> DottedLineBase::GetPosArray() const {
  return MethodExtensionForTransform::GetAllChild(transform());
}

// Null once `count` has passed the last point, which makes ShowGuide and HideGuide do nothing on a
// completed line.
Ref<DrawPointAnim> DottedLineBase::Awaited() const {
  if (count < 0 || count >= static_cast<int>(drawPointAnims.size())) return nullptr;
  return drawPointAnims[static_cast<std::size_t>(count)];
}

void DottedLineBase::ShowGuide() {
  if (Ref<DrawPointAnim> p = Awaited()) p->ShowGuide();
}

void DottedLineBase::HideGuide() {
  if (Ref<DrawPointAnim> p = Awaited()) p->HideGuide();
}

void DottedLineBase::Play() {
  count = 0;
  // With no points there is nothing to reach, so the line completes at once.
  if (drawPointAnims.empty()) {
    Finish();
    return;
  }
  for (const Ref<DrawPointAnim>& p : drawPointAnims)
    if (p) p->Show();
  ShowGuide();
  // A line without a pen of its own still shows its points and its hint; the manager arms its
  // shared pen separately.
  if (!dragItem) return;
  dragItem->ChangeTarget(GetPosArray());
  if (liftsPen_) {
    if (Ref<engine::Canvas> canvas = dragItem->GetComponent<engine::Canvas>())
      canvas->set_overrideSorting(true);
    else
      engine::log::Error("DragDrawLine: the pen " + dragItem->gameObject().name() +
                         " has no canvas of its own");
  }
  dragItem->Play();
}

// The hint must be hidden and the effect placed before `count` advances, since both use the
// awaited point. With five points the calls fill the picture to 0, 0.25, 0.5, 0.75 and 1; the
// fifth raises `count` to 5 and finishes the line.
void DottedLineBase::DrawPoint() {
  HideGuide();
  if (liZiPrefab) {
    Ref<Transform> parent(transform().parent());
    if (Ref<engine::GameObject> fx = SceneObjectTools::CreateEntity(liZiPrefab, parent)) {
      fx->SetActive(true);
      if (Ref<DrawPointAnim> p = Awaited()) fx->transform().set_position(p->transform().position());
      if (Ref<engine::ParticleSystem> ps = fx->GetComponent<engine::ParticleSystem>()) ps->Play();
    }
  }
  // The first point leaves the picture empty and the last one fills it; a line of one point is
  // full at its only point rather than divided by zero.
  const float fill =
      pointCount > 1 ? static_cast<float>(count) / static_cast<float>(pointCount - 1) : 1.0f;
  if (lineImg) engine::tweens::FillTo(*lineImg, fill, kFillTime);
  ++count;
  if (count < static_cast<int>(drawPointAnims.size()))
    ShowGuide();
  else
    Finish();
}

void DottedLineBase::Finish() {
  if (lineImg) ParticleManager::SmallSuccess(lineImg->transform());
  MyPlaySound::SmallSuccess();
  for (const Ref<DrawPointAnim>& p : drawPointAnims)
    if (p) p->Hide();
  finEvent.Invoke();
}

// ---- DragDrawLineManager ----

void DragDrawLineManager::Start() {
  dragDrawLines = GetComponentsInChildren<DragDrawLine>();
  // The slot is the pen's parent at this moment, so it has to be read before a drag moves the pen
  // elsewhere.
  if (dragItem) dragItemSlot = Ref<Transform>(dragItem->transform().parent());
}

void DragDrawLineManager::Play() {
  index = -1;
  PlayNext();
}

void DragDrawLineManager::PlayNext() {
  ++index;
  if (index >= static_cast<int>(dragDrawLines.size())) {
    Finish();
    return;
  }
  Ref<DragDrawLine> line = dragDrawLines[static_cast<std::size_t>(index)];
  if (!line) return;
  line->Play();
  Ref<DragDrawLineManager> self = this;
  line->finEvent.AddListener([self] {
    if (self) self->PlayNext();
  });
  // The shared pen gets this line's points 0.1 seconds after the line starts. Both handles are
  // tested again because the manager, the line or the pen may be gone by then.
  MyDelayCall::Run(kArmDelay, [self, line] {
    if (!self || !line || !self->dragItem) return;
    self->dragItem->ChangeTarget(line->GetPosArray());
    MethodExtensionForStage::GetOrAddComponent<engine::Canvas>(self->dragItem)
        ->set_overrideSorting(true);
    self->dragItem->Play();
  });
}

void DragDrawLineManager::Finish() {
  // The last point hands the pen back right after its line finishes; parked on the next update,
  // the pen stays in its slot instead of being taken out of it again.
  Ref<DragItem> pen = dragItem;
  // The pen and its slot are copied, so the parking does not depend on the manager still existing.
  Ref<engine::Transform> slot = dragItemSlot;
  MyDelayCall::Run(0, [pen, slot] {
    if (!pen) return;
    engine::tweens::Kill(pen->transform(), false);
    // Marks the pen as taken over, so its Update no longer follows the pointer or handles a
    // release during the glide. Re-parenting with the world pose kept then lets it glide to the
    // slot's origin from where it stands instead of jumping.
    pen->ActionStart();
    pen->transform().SetParent(slot.get(), true);
    engine::tweens::LocalMoveTo(pen->transform(), {0, 0, 0}, kParkTime);
  });
  finEvent.Invoke();
}

// ---- Registration ----

namespace {
// Both line types expose the same fields and methods under their own names. What sets them apart,
// `liftsPen_`, comes from their constructors and is not registered.
template <class T>
auto RegisterLine(const char* name) {
  return engine::Register<T, engine::Behaviour>(name)
      .template Field<Ref<engine::Image>>("lineImg", &T::lineImg)
      .template Field<int>("count", &T::count)
      .template Field<int>("pointCount", &T::pointCount)
      .template Field<Ref<DragItem>>("dragItem", &T::dragItem)
      .template Field<std::vector<Ref<DrawPointAnim>>>("drawPointAnims", &T::drawPointAnims)
      .template Field<Ref<engine::GameObject>>("liZiPrefab", &T::liZiPrefab)
      .template Field<engine::Event<>>("finEvent", &T::finEvent)
      .Method("Play", &T::Play)
      .Method("DrawPoint", &T::DrawPoint)
      .Method("Finish", &T::Finish)
      .Method("ShowGuide", &T::ShowGuide)
      .Method("HideGuide", &T::HideGuide);
}
}  // namespace

static const auto kRegDragDrawLine = RegisterLine<DragDrawLine>("DragDrawLine");
static const auto kRegDragDrawCurve = RegisterLine<DragDrawCurve>("DragDrawCurve");
static const auto kRegDragDrawLineManager =
    engine::Register<DragDrawLineManager, engine::Behaviour>("DragDrawLineManager")
        .Field("dragDrawLines", &DragDrawLineManager::dragDrawLines)
        .Field("dragItem", &DragDrawLineManager::dragItem)
        .Field("dragItemSlot", &DragDrawLineManager::dragItemSlot)
        .Field("index", &DragDrawLineManager::index)
        .Field("finEvent", &DragDrawLineManager::finEvent)
        .Method("Play", &DragDrawLineManager::Play)
        .Method("PlayNext", &DragDrawLineManager::PlayNext)
        .Method("Finish", &DragDrawLineManager::Finish);

}  // namespace game
