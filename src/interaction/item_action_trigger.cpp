/*
 * Tests a held item's check point against its targets each frame and turns arrivals into events,
 * animations or progress. The item's start and stop events switch a trigger on and off. While on,
 * the base Update refreshes two caches in order, targets then positions, sweeps for the first
 * target in reach, and lets Walk hand candidates to OneShot or Continuous. Those shrink
 * targetTrans and send finMsg once it is empty. The two variants bypass the caches: one measures
 * plain distances, the other asks 2D physics. Continuous progress lives on the target's own
 * component, which Continuous steps until it reports completion.
 */
#include "interaction/item_action_trigger.h"

#include <algorithm>
#include <bit>
#include <sstream>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/coordinate_conversion.h"
#include "core/delay_call.h"
#include "core/object_tools.h"
#include "interaction/drag_item.h"
#include "interaction/drag_item_anim.h"
#include "interaction/trigger_activation.h"
#include "platform/log.h"
#include "presentation/guide.h"
#include "presentation/progress_bar.h"

namespace game {

namespace {
using engine::Ref;
using engine::Vec2;

// Uses the stream's default six significant digits, so 12.3456789 becomes "12.3457".
std::string FloatText(float v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

// Removes entry `i` when it is still there: a reaction started inside the walk may have
// changed the list.
void EraseAt(std::vector<Ref<engine::Transform>>& list, int i) {
  if (i >= 0 && i < static_cast<int>(list.size())) list.erase(list.begin() + i);
}
}  // namespace

// ---- ItemActionTrigger ----

void ItemActionTrigger::Start() {
  // A parent already assigned wins over the search. Without one the method stops before adding
  // listeners, so no item event ever switches this trigger on.
  if (!parentDragItem) parentDragItem = GetComponentInParent<DragItem>();
  if (!parentDragItem) {
    engine::log::Error("ItemActionTrigger: no DragItem on or above " + gameObject().name());
    return;
  }
  // The listeners hold a Ref and test it, so an item that outlives this trigger can still raise
  // its events without reaching a destroyed object.
  Ref<ItemActionTrigger> self = this;
  parentDragItem->ChildActionStartEvent.AddListener([self] {
    if (self) self->SetActive();
  });
  parentDragItem->ChildActionStopEvent.AddListener([self] {
    if (self) self->Setdeactive();
  });
  if (!checkPoint) checkPoint = &parentDragItem->transform();
}

// Compares the structure revision, the disable flag, the length and each handle with what
// ReadTargets stored. Raw handles are enough here: a target's death or deactivation shows in the
// revision, not in the pointer.
bool ItemActionTrigger::TargetsStand() const {
  const std::size_t n = targetTrans.size();
  if (engine::StructureRevision() != cachedRevision_ || cachedCheckDisable_ != checkDisableGO ||
      cachedKeys_.size() != n)
    return false;
  // Every entry, without stopping at the first edit: a sweep is cheaper than its branches.
  const Ref<engine::Transform>* list = targetTrans.data();
  const engine::Transform* const* keys = cachedKeys_.data();
  // XOR of two equal pointers is zero and OR keeps each differing bit, so the sum stays zero only
  // if every entry matches its key.
  std::uintptr_t edits = 0;
  for (std::size_t i = 0; i < n; ++i)
    edits |=
        reinterpret_cast<std::uintptr_t>(keys[i]) ^ reinterpret_cast<std::uintptr_t>(list[i].raw());
  return edits == 0;
}

// Rebuilds the per-target caches, index for index with targetTrans. Entries that are dead, or
// inactive while checkDisableGO is false, keep their place as null so that indices still match the
// list.
void ItemActionTrigger::ReadTargets() {
  const std::size_t n = targetTrans.size();
  cachedKeys_.resize(n);
  cachedLive_.resize(n);
  // Whole blocks of the reach sweep, the places past the end out of every reach.
  const std::size_t padded = (n + kSweepBlock - 1) / kSweepBlock * kSweepBlock;
  // Five targets give padded = 8 and 16 floats: x in 0 to 7, y in 8 to 15. Places 5 to 7 of each
  // half stay at infinity.
  cachedPositions_.assign(2 * padded, kOutOfReach);
  for (std::size_t i = 0; i < n; ++i) {
    const engine::Transform* target = targetTrans[i].get();
    if (target && !checkDisableGO && !target->gameObject().activeSelf()) target = nullptr;
    // Moves only show in the watched pose revision once the transform is watched; without this,
    // Update would keep testing stale positions.
    if (target) target->WatchPosition();
    cachedKeys_[i] = targetTrans[i].raw();
    cachedLive_[i] = target;
  }
  cachedRevision_ = engine::StructureRevision();
  cachedCheckDisable_ = checkDisableGO;
  // Drops the old pose stamp so that Update goes on to ReadPositions. Until that has run the
  // positions are all infinite and the box must not be used.
  cachedPoses_ = 0;
  boxUsable_ = false;
}

// Refills the position arrays from cachedLive_ and grows the box around the live ones. It relies
// on ReadTargets having sized both arrays for the current list.
void ItemActionTrigger::ReadPositions() {
  // The box starts inside out, so the first live target sets both corners. With no live target it
  // stays that way, and any finite point then measures infinitely far from it.
  Vec2 low{kOutOfReach, kOutOfReach};
  Vec2 high{-kOutOfReach, -kOutOfReach};
  bool numbers = true;
  const std::size_t padded = cachedPositions_.size() / 2;
  float* xs = cachedPositions_.data();
  float* ys = xs + padded;
  for (std::size_t i = 0; i < cachedLive_.size(); ++i) {
    const engine::Transform* target = cachedLive_[i];
    const Vec2 at = target ? Vec2(target->position()) : Vec2{kOutOfReach, kOutOfReach};
    xs[i] = at.x;
    ys[i] = at.y;
    if (!target) continue;
    // A NaN differs from itself. std::min and std::max would quietly leave such a position out of
    // the box, while the walk does not skip it, so a single NaN turns the box shortcut off.
    numbers = numbers && at.x == at.x && at.y == at.y;
    low = {std::min(low.x, at.x), std::min(low.y, at.y)};
    high = {std::max(high.x, at.x), std::max(high.y, at.y)};
  }
  boxMin_ = low;
  boxMax_ = high;
  boxUsable_ = numbers;
  // Read after the positions: reading them refreshes, and raises nothing.
  cachedPoses_ = engine::WatchedPoseRevision();
}

// Each of a target's offsets from the point is at least as far from zero as the point's offset
// from the box, after rounding too, and so is the sum of their squares: when the box is out of
// reach, every target is. Dead targets are not in the box and the walk passes over them.
bool ItemActionTrigger::BoxOutOfReach(Vec2 p, float farSquared) const {
  // Takes the distance to the nearest edge on each axis, or zero between the edges. For a box from
  // x 100 to 200, a point at x 250 and level with it gives bx = 50, by = 0 and a squared distance
  // of 2500.
  if (!boxUsable_) return false;
  const float bx = p.x < boxMin_.x ? p.x - boxMin_.x : (p.x > boxMax_.x ? p.x - boxMax_.x : 0.0f);
  const float by = p.y < boxMin_.y ? p.y - boxMin_.y : (p.y > boxMax_.y ? p.y - boxMax_.y : 0.0f);
  return bx * bx + by * by >= farSquared;
}

// Returns the lowest index whose squared distance is not at or beyond farSquared, or n when there
// is none, which Update takes as nothing to walk.
std::size_t ItemActionTrigger::FirstInReach(Vec2 p, float farSquared) const {
  const std::size_t n = cachedKeys_.size();
  const std::size_t padded = cachedPositions_.size() / 2;
  const float* xs = cachedPositions_.data();
  const float* ys = xs + padded;
  // The walk's own test on the same values, so it passes over exactly the targets skipped
  // here; four lanes of single-precision arithmetic round as the scalar form does.
#if defined(__SSE2__)
  const __m128 px = _mm_set1_ps(p.x);
  const __m128 py = _mm_set1_ps(p.y);
  const __m128 far = _mm_set1_ps(farSquared);
  // The padding makes each half a whole number of blocks, so a four-float load never runs past its
  // half.
  for (std::size_t i = 0; i < padded; i += kSweepBlock) {
    const __m128 dx = _mm_sub_ps(px, _mm_loadu_ps(xs + i));
    const __m128 dy = _mm_sub_ps(py, _mm_loadu_ps(ys + i));
    const __m128 squared = _mm_add_ps(_mm_mul_ps(dx, dx), _mm_mul_ps(dy, dy));
    // "Not greater or equal" is also true for NaN, so a NaN distance counts as within and is left
    // to Walk. An ordinary less-than would drop it.
    const unsigned within = static_cast<unsigned>(_mm_movemask_ps(_mm_cmpnge_ps(squared, far)));
    // The lowest set bit is the first lane in reach: mask 0100 in the block at i = 4 gives index
    // 6. An infinite check point makes NaN against the padding too, so the result is capped at n.
    if (within) return std::min(n, i + static_cast<std::size_t>(std::countr_zero(within)));
  }
#else
  for (std::size_t i = 0; i < padded; ++i) {
    const Vec2 offset = p - Vec2{xs[i], ys[i]};
    // Written as a negated comparison so that NaN is treated as in the vector branch.
    if (!(offset.x * offset.x + offset.y * offset.y >= farSquared)) return std::min(n, i);
  }
#endif
  return n;
}

// Runs the frame in a fixed order: target cache, position cache, sweep, walk. The sweep indexes
// arrays that the first two steps must have brought into line with the list.
void ItemActionTrigger::Update() {
  if (!isActive || targetTrans.empty()) return;
  const Vec2 p = CheckPosition();
  if (!TargetsStand()) ReadTargets();
  if (cachedPoses_ != engine::WatchedPoseRevision()) ReadPositions();
  const float radius = distance * CoordinateConversion::UIDistance2World;
  const float reach = is1Time1Target ? radius * kOneShotFactor : radius;
  // The 0.1 percent margin keeps the squared test from rejecting a target the exact test would
  // accept. With a reach of 75 the square is 5625 and the limit 5630.625, whose root is about
  // 75.04.
  const float farSquared = reach * reach * 1.001f;
  // Only continuous mode asks whether the check point moved.
  const bool moved = !is1Time1Target && (lastPos - p).Length() > kMinMove;
  // The walk passes over every cached target before the first one in reach without doing
  // anything, so it starts there; without a move, continuous mode passes over them all. In order,
  // one-shot mode stops at the first live target, so the walk finds that one itself.
  std::size_t first = 0;
  if (!is1Time1Target && !moved)
    first = targetTrans.size();
  else if (!is1Time1Target || !IsTriggerInOrder)
    first = BoxOutOfReach(p, farSquared) ? targetTrans.size() : FirstInReach(p, farSquared);
  if (first < targetTrans.size()) Walk(static_cast<int>(first), p, farSquared, moved);
  // Stored last because Continuous still compares p with the previous position during the walk.
  lastPos = p;
}

// Visits targets from first on and leaves the exact distance test to the two mode methods once a
// reaction has run. From then on cached indices may no longer match the list, so each target and
// position is read afresh.
void ItemActionTrigger::Walk(int first, Vec2 p, float farSquared, bool moved) {
  // Until a reaction runs, nothing can have changed the targets, so the cached checks stand and
  // a target plainly out of reach is passed over without its square root: a squared distance
  // this far beyond the radius has a root at or beyond it, whatever the rounding.
  bool cached = true;
  const float oneShotRadius = distance * CoordinateConversion::UIDistance2World * kOneShotFactor;
  const float radius = distance * CoordinateConversion::UIDistance2World;
  const float* xs = cachedPositions_.data();
  const float* ys = xs + cachedPositions_.size() / 2;
  // The size is read again on every turn because a reaction may shorten the list.
  for (int i = first; i < static_cast<int>(targetTrans.size()); ++i) {
    const engine::Transform* target = nullptr;
    if (cached) {
      target = cachedLive_[static_cast<std::size_t>(i)];
    } else {
      // A target destroyed while the item is held has no position left to test.
      target = targetTrans[i].get();
      if (target && !checkDisableGO && !target->gameObject().activeSelf()) target = nullptr;
    }
    if (!target) continue;
    const Vec2 offset =
        p - (cached ? Vec2{xs[static_cast<std::size_t>(i)], ys[static_cast<std::size_t>(i)]}
                    : Vec2(target->position()));
    if (cached && (is1Time1Target || moved) &&
        offset.x * offset.x + offset.y * offset.y >= farSquared) {
      // In order, only the first live target may react, so if it is out of reach no later one is
      // tried.
      if (is1Time1Target && IsTriggerInOrder) break;
      continue;
    }
    const float d = offset.Length();
    if (is1Time1Target) {
      // Catches what the margin let through: with a radius of 75, a distance of 75.02 passes the
      // squared test but stops here. OneShot would do nothing for it, so the cache stays valid.
      if (cached && d >= oneShotRadius) {
        if (IsTriggerInOrder) break;
        continue;
      }
      cached = false;
      OneShot(i, d);
      if (IsTriggerInOrder) break;
    } else {
      if (cached && (d >= radius || !moved)) continue;
      cached = false;
      Continuous(i, d, p);
    }
  }
}

// Repeats the radius test because Walk stops filtering after the first reaction. triggerTime is
// one counter shared by all targets: at 3, two arrivals react and keep their target, and the third
// brings it to 0 and removes its target. It is not refilled here, so each later arrival removes
// its target at once.
void ItemActionTrigger::OneShot(int& i, float d) {
  if (d >= distance * CoordinateConversion::UIDistance2World * kOneShotFactor) return;
  ActionStart(i);
  if (triggerTime >= 1) --triggerTime;
  if (triggerTime == 0) EraseAt(targetTrans, i);
  if (targetTrans.empty()) finMsg.SendMessage();
}

// Advances one target's progress while the check point is in the plain radius and moving. The
// target stays in the list until its component reports completion.
void ItemActionTrigger::Continuous(int& i, float d, Vec2 p) {
  if (d >= distance * CoordinateConversion::UIDistance2World || (lastPos - p).Length() <= kMinMove)
    return;
  Ref<DragItemContinuousAnim> anim =
      targetTrans[i]->gameObject().GetComponent<DragItemContinuousAnim>();
  if (!anim) {
    engine::log::Error(kNoContinuousAnimLog);
    return;
  }
  if (!anim->Action1Time(parentDragItem)) return;
  EraseAt(targetTrans, i);
  // The message goes out before the item is sent home, so its receivers run while the item is
  // still where it finished.
  if (targetTrans.empty()) {
    finMsg.SendMessage();
    if (isBackHomeWhenFinish && parentDragItem) parentDragItem->BackHome();
  }
}

void ItemActionTrigger::SetActive() {
  isActive = true;
  // Walks backwards so that erasing an entry does not shift those still to be checked.
  for (int i = static_cast<int>(targetTrans.size()) - 1; i >= 0; --i)
    if (!targetTrans[i]) targetTrans.erase(targetTrans.begin() + i);
  if (!targetTrans.empty() && isShowGuide) ShowGuide();
}

// Points the guide at the first entry when order matters, otherwise at the target GetClosestChild
// picks for this trigger. An empty list or a dead pick shows nothing.
void ItemActionTrigger::ShowGuide() {
  if (targetTrans.empty()) return;
  const Ref<engine::Transform> target =
      IsTriggerInOrder ? targetTrans[0]
                       : MethodExtensionForTransform::GetClosestChild(transform(), targetTrans);
  if (!target) return;
  if (guideTypeIsHand)
    Guide::Instance()->CreateAt(target->position());
  else
    Guide::Instance()->CreateArrowAt(target->position());
}

// Raises triggerEvent first, then launches the target's animation with the item. The target is
// copied out of the list because a listener may edit it; at() throws on an index outside the list.
void ItemActionTrigger::ActionStart(int index) {
  const Ref<engine::Transform> target = targetTrans.at(static_cast<std::size_t>(index));
  if (!target) return;
  const Ref<engine::GameObject> go = &target->gameObject();
  triggerEvent.Invoke(go);
  // Tested again after the event, since a listener may have destroyed the target or the item.
  if (!go || !parentDragItem) return;
  if (Ref<DragItemAnimLauncher> launcher = go->GetComponent<DragItemAnimLauncher>())
    launcher->AnimPlay(Ref<engine::GameObject>(&parentDragItem->gameObject()));
}

// Resumes through the virtual SetActive, so a variant shows its own hints, or sends the item home
// when no target is left.
void ItemActionTrigger::ContinueCtrl() {
  if (targetTrans.empty()) engine::log::Info(kEmptyLog);
  if (!targetTrans.empty())
    SetActive();
  else if (parentDragItem)
    parentDragItem->BackHome();
}

// Unlike ActionStart, this switches the trigger off, starts the item's own action before raising
// the event, and launches no animation on the target.
void ItemActionTrigger::ActionStart_old(int index) {
  isActive = false;
  parentDragItem->ActionStart();
  const Ref<engine::Transform> target = targetTrans.at(static_cast<std::size_t>(index));
  if (target) triggerEvent.Invoke(Ref<engine::GameObject>(&target->gameObject()));
}

// Does nothing once a check point is set, so repeated calls add no further children.
void ItemActionTrigger::AddPoint() {
  if (!checkPoint)
    checkPoint = MethodExtensionForTransform::AddChildRect(transform(), kCheckPointName);
}

// ---- ItemActionTrigger2 ----

void ItemActionTrigger2::Update() {
  // Reads positions directly and stops at the first target within the radius, without the one-shot
  // factor. As the target stays listed, it reacts again each frame while in reach and the trigger
  // is active.
  if (!isActive || targetTrans.empty()) return;
  const Vec2 p = CheckPosition();
  // In order, last = 0 limits the loop to the first entry; if that entry is dead, nothing is
  // tested.
  const int last = IsTriggerInOrder ? 0 : static_cast<int>(targetTrans.size()) - 1;
  for (int i = 0; i <= last && i < static_cast<int>(targetTrans.size()); ++i) {
    const Ref<engine::Transform> target = targetTrans[i];
    if (!target) continue;  // no position to test
    const float d = (p - Vec2(target->position())).Length();
    if (d < distance * CoordinateConversion::UIDistance2World) {
      engine::log::Info(kDistanceLog + FloatText(d));
      ActionStart(i);
      // Only a listener can have emptied the list here, as ActionStart itself removes nothing.
      if (targetTrans.empty()) finMsg.SendMessage();
      return;
    }
  }
}

namespace {
// The by-name hint call to every target; a reaction there answers with its own hint.
void SendShowGuide(const std::vector<Ref<engine::Transform>>& targets) {
  // Iterates over a copy because a receiver may edit the trigger's list during the call.
  const std::vector<Ref<engine::Transform>> copy = targets;
  for (const Ref<engine::Transform>& t : copy)
    if (t) t->gameObject().SendMessage("ShowGuide");
}
}  // namespace

// Leaves dead entries in the list, unlike the base method; SendShowGuide and Update pass over
// them.
void ItemActionTrigger2::SetActive() {
  isActive = true;
  if (!targetTrans.empty() && isShowGuide) SendShowGuide(targetTrans);
}

// ---- ItemActionTrigger3 ----

void ItemActionTrigger3::SetActive() {
  isActive = true;
  if (!targetTrans.empty() && isShowGuide) SendShowGuide(targetTrans);
}

void ItemActionTrigger3::Update() {
  if (isActive) TriggerCheck();
}

void ItemActionTrigger3::TriggerCheck() {
  TriggerCheck(checkPoint ? checkPoint->position() : transform().position());
}

// With targets listed, a hit counts if its transform is one of them and carries a
// TriggerActivation. With an empty list, any hit carrying that component counts.
void ItemActionTrigger3::TriggerCheck(engine::Vec3 position) {
  const Vec2 p(position);
  // castLayerMask applies only while the list is empty and the mask is nonzero; otherwise the
  // default raycast layers are used.
  const int mask = (!targetTrans.empty() || castLayerMask.value == 0)
                       ? engine::kDefaultRaycastLayers
                       : castLayerMask.value;
  bool reported = false;
  // Start and end are the same point, so the line has no length and finds the colliders at that
  // point.
  for (const engine::RaycastHit2D& hit : engine::Physics2D::LinecastAll(p, p, mask)) {
    if (!hit.collider) continue;
    const Ref<engine::GameObject> go = &hit.collider->gameObject();
    const Ref<TriggerActivation> activation = go->GetComponent<TriggerActivation>();
    if (targetTrans.empty()) {
      if (activation) {
        InTriggerEvent.Invoke(position, go);
        reported = true;
      }
      continue;
    }
    // Listeners may change targetTrans during the event, so the loop runs on a copy. A target
    // listed twice is reported twice.
    const std::vector<Ref<engine::Transform>> copy = targetTrans;
    for (const Ref<engine::Transform>& t : copy) {
      if (t && t == &hit.collider->transform() && activation) {
        InTriggerEvent.Invoke(position, go);
        reported = true;
      }
    }
  }
  // Raised on every check that reports nothing, not just when the point leaves a target.
  if (!reported) OutTriggerEvent.Invoke();
}

void ItemActionTrigger3::InTrigger(engine::Vec3 position,
                                   const Ref<TriggerActivation>& triggerActivation) {
  if (!triggerActivation) return;
  InTriggerEvent.Invoke(position, Ref<engine::GameObject>(&triggerActivation->gameObject()));
}

void ItemActionTrigger3::OutTrigger() {
  OutTriggerEvent.Invoke();
}

// ---- Continuous progress ----

bool DragItemContinuousAnimBase::Action1Time(const Ref<DragItem>& dragItem) {
  // The limiter decides whether this call counts as a step, so progress does not depend on the
  // frame rate. With durationTime 3 a step adds about 0.033, so some thirty steps, or about three
  // seconds at 0.1 each, fill the value. The event is raised even when no step was taken, and
  // value may end slightly above 1.
  if (LimitExec::Instance()->IsUsable(kLimitKey, kStepInterval, this)) {
    value += (1 / durationTime) * 0.1f;
    Anim1Time(dragItem);
  }
  valueChangeEvent.Invoke(value);
  return value >= 1;
}

void DragItemContinuousAnimBase::Anim1Time(const Ref<DragItem>& dragItem) {
  engine::log::Info(dragItem ? dragItem->gameObject().name() : std::string("(no item)"));
}

// A bar assigned beforehand is kept; the shared one only fills an empty reference.
void DragItemContinuousAnim::Start() {
  if (!progressBar) progressBar = ProgressBar::Instance;
}

// The bar is shown before the base method runs, because the first accepted step moves value off
// zero and this condition would then no longer hold.
bool DragItemContinuousAnim::Action1Time(const Ref<DragItem>& dragItem) {
  // The bar steps are skipped in a scene without one; the progress still counts.
  if (value == 0 && progressBar) progressBar->ShowWithZero();
  // The result is dropped because value is read again below, after the valueChangeEvent listeners
  // have run.
  DragItemContinuousAnimBase::Action1Time(dragItem);
  if (progressBar) progressBar->UpdateValue(value, kBarTime);
  if (value >= 1) {
    // The delayed call captures the bar rather than this component, so it still works if the
    // finished target is destroyed during the wait. The delay equals the time given to the last
    // bar update.
    Ref<ProgressBar> bar = progressBar;
    MyDelayCall::Run(kBarTime, [bar] {
      if (bar) bar->Hide(false);
    });
  }
  return value >= 1;
}

// ---- Registration ----

static const auto kRegItemActionTrigger =
    engine::Register<ItemActionTrigger, engine::Behaviour>("ItemActionTrigger")
        .Field("targetTrans", &ItemActionTrigger::targetTrans)
        .Field("IsTriggerInOrder", &ItemActionTrigger::IsTriggerInOrder)
        .Field("distance", &ItemActionTrigger::distance)
        .Field("checkPoint", &ItemActionTrigger::checkPoint)
        .Field("checkDisableGO", &ItemActionTrigger::checkDisableGO)
        .Field("isShowGuide", &ItemActionTrigger::isShowGuide)
        .Field("guideTypeIsHand", &ItemActionTrigger::guideTypeIsHand)
        .Field("finMsg", &ItemActionTrigger::finMsg)
        .Field("parentDragItem", &ItemActionTrigger::parentDragItem)
        .Field("isActive", &ItemActionTrigger::isActive)
        .Field("is1Time1Target", &ItemActionTrigger::is1Time1Target)
        .Field("triggerTime", &ItemActionTrigger::triggerTime)
        .Field("triggerEvent", &ItemActionTrigger::triggerEvent)
        .Field("isBackHomeWhenFinish", &ItemActionTrigger::isBackHomeWhenFinish)
        .Field("lastPos", &ItemActionTrigger::lastPos)
        .Method("SetActive", &ItemActionTrigger::SetActive)
        .Method("Setdeactive", &ItemActionTrigger::Setdeactive)
        .Method("ShowGuide", &ItemActionTrigger::ShowGuide)
        .Method("ContinueCtrl", &ItemActionTrigger::ContinueCtrl)
        .Method("AddPoint", &ItemActionTrigger::AddPoint);

// The constant is never read; its initialiser does the registering during static initialisation.
// The second template argument names the base class, whose fields are not listed again.
static const auto kRegItemActionTrigger2 =
    engine::Register<ItemActionTrigger2, ItemActionTrigger>("ItemActionTrigger2");

// TriggerCheck is overloaded, so the cast is needed to pick the version without parameters.
static const auto kRegItemActionTrigger3 =
    engine::Register<ItemActionTrigger3, ItemActionTrigger>("ItemActionTrigger3")
        .Field("castLayerMask", &ItemActionTrigger3::castLayerMask)
        .Field("InTriggerEvent", &ItemActionTrigger3::InTriggerEvent)
        .Field("OutTriggerEvent", &ItemActionTrigger3::OutTriggerEvent)
        .Method("OutTrigger", &ItemActionTrigger3::OutTrigger)
        .Method("TriggerCheck",
                static_cast<void (ItemActionTrigger3::*)()>(&ItemActionTrigger3::TriggerCheck));

static const auto kRegDragItemContinuousAnimBase =
    engine::Register<DragItemContinuousAnimBase, engine::Behaviour>("DragItemContinuousAnimBase")
        .Field("value", &DragItemContinuousAnimBase::value)
        .Field("durationTime", &DragItemContinuousAnimBase::durationTime)
        .Field("valueChangeEvent", &DragItemContinuousAnimBase::valueChangeEvent);

// Lists only its own field, as value, durationTime and valueChangeEvent are registered with its
// base.
static const auto kRegDragItemContinuousAnim =
    engine::Register<DragItemContinuousAnim, DragItemContinuousAnimBase>("DragItemContinuousAnim")
        .Field("progressBar", &DragItemContinuousAnim::progressBar);

static const auto kRegTouchPack = engine::Register<TouchPack>("TouchPack")
                                      .Field("touchGO", &TouchPack::touchGO)
                                      .Field("displayTranArray", &TouchPack::displayTranArray)
                                      .Field("hideTranArray", &TouchPack::hideTranArray);

static const auto kRegDragItemContinuousAnimCreater =
    engine::Register<DragItemContinuousAnimCreater, engine::Behaviour>(
        "DragItemContinuousAnimCreater")
        .Field("value", &DragItemContinuousAnimCreater::value)
        .Field("durationTime", &DragItemContinuousAnimCreater::durationTime)
        .Field("dragItemGO", &DragItemContinuousAnimCreater::dragItemGO)
        .Field("touchPacks", &DragItemContinuousAnimCreater::touchPacks)
        .Field("rangeWidth", &DragItemContinuousAnimCreater::rangeWidth)
        .Field("finEvent", &DragItemContinuousAnimCreater::finEvent)
        .Method("Play", &DragItemContinuousAnimCreater::Play)
        .Method("ValueChange", &DragItemContinuousAnimCreater::ValueChange)
        .Method("Finish", &DragItemContinuousAnimCreater::Finish);

}  // namespace game
