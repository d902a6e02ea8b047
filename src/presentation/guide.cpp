#include "presentation/guide.h"

#include <exception>

#include "core/coordinate_conversion.h"
#include "core/delay_call.h"
#include "core/my_widget.h"
#include "core/object_tools.h"
#include "platform/delayed_call.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/tween.h"
#include "platform/ui_tweens.h"
#include "platform/ui_widgets.h"

namespace game {

namespace {

using engine::Ref;
using engine::Vec3;

bool PointerHeld() {
  return engine::Input::GetMouseButton(0);
}

void SetActive(const Ref<engine::Transform>& t, bool on) {
  if (t) t->gameObject().SetActive(on);
}

void Place(const Ref<engine::Transform>& t, Vec3 pos) {
  if (t) t->set_position(pos);
}

// The tweens of a hint object: those of its transform and of its canvas group.
void KillTweens(const Ref<engine::Transform>& t, bool complete) {
  if (!t) return;
  engine::GameObject& go = t->gameObject();
  engine::tweens::Kill(*t, complete);
  if (auto group = go.GetComponent<engine::CanvasGroup>()) engine::tweens::Kill(*group, complete);
}

// A hint at a transform reads its world position at the time of the call.
bool WorldOf(const Ref<engine::Transform>& t, const char* operation, Vec3& out) {
  // On failure `out` stays unwritten, so callers chain this with && and use the position only
  // after true.
  if (!t) {
    engine::log::Error(std::string("Guide: ") + operation + " without a transform");
    return false;
  }
  out = t->position();
  return true;
}

// The arrow's 2.5 s count from the call and include its 0.5 s fade-in, while the left arrow's 2 s
// are a delay after the fade-in. Both therefore start to fade at 2.5 s and are invisible at 3 s.
constexpr float kArrowFadeTime = 0.5f;
constexpr double kArrowShowTime = 2.5;
constexpr double kLeftArrowShowTime = 2;
constexpr double kParticleTime = 1;

}  // namespace

// ---- GuideRef ----

Guide* GuideRef::operator->() const {
  // The fallback lets callers chain a call without testing the reference first.
  if (Guide* g = guide_.get()) return g;
  return &Guide::StandIn();
}

// ---- Guide ----

GuideRef Guide::Instance() {
  return GuideRef(instance);
}

Guide& Guide::StandIn() {
  // Never on an object: it only answers the calls of a scene without a guide.
  static Guide standIn;
  standIn.standIn_ = true;
  return standIn;
}

bool Guide::Present(const char* operation) const {
  if (!standIn_) return true;
  engine::log::Warning(kNoGuideLog + operation);
  return false;
}

void Guide::Awake() {
  // The guide whose Awake ran last is the one Instance gives. The left arrow and the particle ring
  // are not switched off here and keep the active state they have.
  instance = Ref<Guide>(this);
  SetActive(hand, false);
  SetActive(circle, false);
  SetActive(arrow, false);
}

// Nothing times this hint out. Calling it again while it shows just moves hand, circle and click
// area to the new spot, so it can be repeated freely.
void Guide::PointGuide(Vec3 startPos) {
  isPointGuide = true;
  Place(hand, startPos);
  SetActive(hand, true);
  Place(circle, startPos);
  SetActive(circle, true);
  Place(ClickPosition, startPos);
}

void Guide::CreateAt(Vec3 startPos) {
  if (Present("CreateAt")) PointGuide(startPos);
}

void Guide::CreateAt(const Ref<engine::Transform>& start) {
  // Present comes first, so a scene without a guide logs one warning and no complaint about the
  // transform.
  Vec3 pos;
  if (Present("CreateAt") && WorldOf(start, "CreateAt", pos)) PointGuide(pos);
}

void Guide::LineGuide(Vec3 startPos, Vec3 endPos) {
  isLineGuide = true;
  // The click area sits at the target, not where the hand starts. Flag and area are set before the
  // hand is checked, so a guide without a hand still takes the press.
  Place(ClickPosition, endPos);
  if (!hand) return;
  hand->set_position(startPos);
  hand->gameObject().SetActive(true);
  // An earlier slide is dropped without completing, because its completion would run End and hide
  // the hint being set up.
  engine::tweens::Kill(*hand, false);
  // The slide takes its time in real seconds, however slow the game runs.
  const double scale = engine::Time::timeScale();
  Ref<Guide> self(this);
  // At a time scale of 0.5 the speed is 2, so the 0.5 s slide uses 0.25 s of game time, which
  // lasts 0.5 s in real time. A time scale of 0 gives speed 1 and avoids the division by zero.
  engine::tweens::MoveTo(*hand, endPos, kSlideTime)
      .SetEase(engine::Ease::Linear)
      .SetSpeed(scale > 0 ? 1 / scale : 1)
      .OnComplete([self] {
        if (self) self->End();
      });
}

void Guide::CreateAt(Vec3 startPos, Vec3 endPos) {
  if (Present("CreateAt")) LineGuide(startPos, endPos);
}

void Guide::CreateAt(const Ref<engine::Transform>& start, const Ref<engine::Transform>& end) {
  Vec3 from, to;
  // The checks stop at the first failure, so LineGuide runs only with both positions read, and
  // just the first missing end is logged.
  if (Present("CreateAt") && WorldOf(start, "CreateAt", from) && WorldOf(end, "CreateAt", to))
    LineGuide(from, to);
}

// A repeat that comes while the finger is down shows nothing.
void Guide::RepeatEvery(double interval, const std::string& key, std::function<void()> show) {
  Ref<LoopExec> loops = LoopExec::Instance();
  if (!loops) return;
  loops->Add(
      [show = std::move(show)] {
        // The pointer is tested when the repeat comes due, not when it is registered. A skipped
        // repeat is not made up for; the next chance is one interval later.
        if (!PointerHeld()) show();
      },
      interval, key);
}

void Guide::CreateAtLoop(Vec3 startPos, Vec3 endPos, const std::string& key) {
  if (!Present("CreateAtLoop")) return;
  Ref<Guide> self(this);
  // The interval counts in game time, so at a time scale of 0.5 the 2 s become 1 s, which again
  // lasts 2 s in real time. The scale is read once, here; a later change does not adjust repeats
  // already registered.
  RepeatEvery(kRepeatTime * engine::Time::timeScale(), key, [self, startPos, endPos] {
    if (self) self->LineGuide(startPos, endPos);
  });
}

void Guide::CreateAtLoop(const Ref<engine::Transform>& startPos,
                         const Ref<engine::Transform>& endPos, const std::string& key) {
  if (!Present("CreateAtLoop")) return;
  Ref<Guide> self(this);
  // Either end may go away while the repeats run (a finished item): those repeats show nothing.
  RepeatEvery(kRepeatTime * engine::Time::timeScale(), key, [self, startPos, endPos] {
    if (self && startPos && endPos) self->LineGuide(startPos->position(), endPos->position());
  });
}

void Guide::CreateAtLoop(Vec3 startPos, const std::string& key) {
  if (!Present("CreateAtLoop")) return;
  Ref<Guide> self(this);
  // Unlike the line repeats, this interval is not scaled: at a time scale of 0.5 the hints come 4
  // s of real time apart.
  RepeatEvery(kRepeatTime, key, [self, startPos] {
    if (self) self->PointGuide(startPos);
  });
}

void Guide::CreateAtLoop(const Ref<engine::Transform>& startPos, const std::string& key) {
  if (!Present("CreateAtLoop")) return;
  Ref<Guide> self(this);
  // Captures the transform and not its position, so each repeat shows where the item is by then.
  RepeatEvery(kRepeatTime, key, [self, startPos] {
    if (self && startPos) self->PointGuide(startPos->position());
  });
}

void Guide::Cancel(const std::string& key) {
  if (!Present("Cancel")) return;
  if (Ref<LoopExec> loops = LoopExec::Instance()) loops->Remove(key);
}

void Guide::CreateArrowAt(Vec3 startPos) {
  if (!Present("CreateArrowAt")) return;
  isPointGuide = true;
  Place(ClickPosition, startPos);
  if (!arrow) return;
  arrow->set_position(startPos);
  arrow->gameObject().SetActive(true);
  // The fade-out of an earlier arrow may still be waiting under this tag; left in place, it would
  // fade the new arrow too soon.
  engine::delayed::Cancel(kArrowFadeTag);
  auto group = MethodExtensionForStage::GetOrAddComponent<engine::CanvasGroup>(arrow);
  engine::tweens::FadeTo(*group, 1, kArrowFadeTime);
  Ref<engine::Transform> a = arrow;
  MyDelayCall::Run(kArrowShowTime, kArrowFadeTag, [a] {
    // This runs after CreateArrowAt has returned, so its caller can't catch anything thrown here;
    // the error is logged instead.
    try {
      auto g = MethodExtensionForStage::GetOrAddComponent<engine::CanvasGroup>(a);
      engine::tweens::FadeTo(*g, 0, kArrowFadeTime);
      MyDelayCall::Run(kArrowFadeTime, [a] { SetActive(a, false); });
    } catch (const std::exception& e) {
      engine::log::Error(std::string("Guide: arrow fade-out failed: ") + e.what());
    }
  });
}

void Guide::CreateArrowAt(const Ref<engine::Transform>& start) {
  Vec3 pos;
  if (Present("CreateArrowAt") && WorldOf(start, "CreateArrowAt", pos)) CreateArrowAt(pos);
}

void Guide::CreateLeftArrowAt(Vec3 startPos) {
  if (!Present("CreateLeftArrowAt")) return;
  isPointGuide = true;
  Place(ClickPosition, startPos);
  if (!arrowLeft) return;
  arrowLeft->set_position(startPos);
  arrowLeft->gameObject().SetActive(true);
  // Stops a fade left from an earlier call, including a fade-out still in its delay, without
  // jumping to its end value.
  KillTweens(arrowLeft, false);
  auto group = MethodExtensionForStage::GetOrAddComponent<engine::CanvasGroup>(arrowLeft);
  // The fade-out hangs on the completion of the fade-in, so killing the fade-in uncompleted
  // cancels both. Afterwards the object stays active at zero alpha until End switches it off.
  engine::tweens::FadeTo(*group, 1, kArrowFadeTime).OnComplete([group] {
    if (group) engine::tweens::FadeTo(*group, 0, kArrowFadeTime).SetDelay(kLeftArrowShowTime);
  });
}

void Guide::CreateParticleAt(Vec3 startPos) {
  if (!Present("CreateParticleAt")) return;
  isPointGuide = true;
  Place(particleCircle, startPos);
  SetActive(particleCircle, true);
  Place(ClickPosition, startPos);
  Ref<engine::Transform> ring = particleCircle;
  // End does not touch the ring, so this delay is what hides it.
  MyDelayCall::Run(kParticleTime, [ring] { SetActive(ring, false); });
}

void Guide::End() {
  if (!Present("End") || ending_) return;
  // Completing the hand's slide runs End again from its completion; that call finds this one
  // under way and leaves the work to it.
  ending_ = true;
  // Clears the flag on the way out, even if an exception leaves the method; a flag left set would
  // turn later calls of End into no-ops.
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{ending_};
  isPointGuide = false;
  isLineGuide = false;
  KillTweens(hand, true);
  SetActive(hand, false);
  // The finger only has its tweens completed; unlike the hand and the three objects below, it is
  // not switched off.
  KillTweens(finger, true);
  for (const Ref<engine::Transform>& t : {arrow, arrowLeft, circle}) {
    KillTweens(t, true);
    SetActive(t, false);
  }
}

void Guide::Update() {
  // A held button counts on each frame, so sliding a held pointer into the area ends the hint too.
  // End clears both flags, which keeps a long press from ending it again. A press elsewhere leaves
  // the hint up.
  if (!(isPointGuide || isLineGuide) || !PointerHeld() || !ClickPosition) return;
  if (!engine::Camera::main()) return;
  const Vec3 world = CoordinateConversion::Screen2World(engine::Input::mousePosition());
  // The pointer is already in world units, so its x and y are passed with no camera.
  if (!engine::RectangleContainsScreenPoint(*ClickPosition, {world.x, world.y}, nullptr)) return;
  engine::log::Info(kPressedLog);
  End();
}

// ---- GuideInfo ----

void GuideInfo::Play() const {
  // The Guide calls log a missing transform and show nothing, so those cases need no check here.
  switch (guideType) {
    case GuideType::Shake:
      MyWidget::PunchRotation(shakeTran);
      break;
    case GuideType::Click:
      Guide::Instance()->CreateAt(clickTran);
      break;
    case GuideType::Arrow:
      Guide::Instance()->CreateArrowAt(arrowTran);
      break;
    case GuideType::Drag:
      Guide::Instance()->CreateAt(dragItemTran, dragTargetTran);
      break;
    case GuideType::Null:
      break;
  }
}

// ---- GuideParticleRound ----

void GuideParticleRound::Start() {
  if (!prefab) engine::log::Error("GuideParticleRound: " + name() + " has no pulse template");
}

void GuideParticleRound::Update() {
  const double now = engine::Time::time();
  // lastTime starts at the lowest float, so the first Update with a template spawns at once. With
  // an interval of 0.5 and a spawn at 1.0 s, the next comes in the first frame past 1.5 s; a long
  // frame still yields one copy, with no catching up.
  if (!prefab || now <= static_cast<double>(lastTime) + interval) return;
  lastTime = static_cast<float>(now);
  Spawn();
}

void GuideParticleRound::Spawn() {
  Ref<engine::GameObject> pulse =
      SceneObjectTools::CreateEntity(prefab, Ref<engine::Transform>(&transform()));
  if (!pulse) return;
  // The copy grows from 0.2 to 2 over 2 s and fades from 1.5 s to 2 s, so both finish together
  // before it is destroyed at 3 s. At an interval of 0.5 s about six copies exist at once.
  pulse->transform().set_localScale(Vec3::One() * 0.2f);
  engine::tweens::ScaleTo(pulse->transform(), 2.0f, 2);
  MyDelayCall::Run(1.5, [pulse] { MyWidget::Fade(pulse, 0.0f, 0.5f); });
  engine::Destroy(*pulse, 3);
}

// ---- GuideClickPos ----

void GuideClickPos::OnPointerEnter(engine::PointerEventData&) {
  engine::log::Info(kEnterLog);
}

// ---- Registration ----

static const auto kRegGuideInfo = engine::Register<GuideInfo>("GuideInfo")
                                      .Field("guideType", &GuideInfo::guideType)
                                      .Field("shakeTran", &GuideInfo::shakeTran)
                                      .Field("clickTran", &GuideInfo::clickTran)
                                      .Field("arrowTran", &GuideInfo::arrowTran)
                                      .Field("dragItemTran", &GuideInfo::dragItemTran)
                                      .Field("dragTargetTran", &GuideInfo::dragTargetTran);

static const auto kRegGuide = engine::Register<Guide, engine::Behaviour>("Guide")
                                  .Field("hand", &Guide::hand)
                                  .Field("finger", &Guide::finger)
                                  .Field("circle", &Guide::circle)
                                  .Field("ClickPosition", &Guide::ClickPosition)
                                  .Field("arrow", &Guide::arrow)
                                  .Field("arrowLeft", &Guide::arrowLeft)
                                  .Field("particleCircle", &Guide::particleCircle)
                                  .Field("speed", &Guide::speed)
                                  .Method("End", &Guide::End);

static const auto kRegGuideParticleRound =
    engine::Register<GuideParticleRound, engine::Behaviour>("GuideParticleRound")
        .Field("prefab", &GuideParticleRound::prefab)
        .Field("interval", &GuideParticleRound::interval)
        .Method("Play", &GuideParticleRound::Play);

// Guide2 shows nothing itself: Play is empty and Finish only raises finEvent.
static const auto kRegGuide2 = engine::Register<Guide2, engine::Behaviour>("Guide2")
                                   .Field("finEvent", &Guide2::finEvent)
                                   .Method("Play", &Guide2::Play)
                                   .Method("Finish", &Guide2::Finish);

static const auto kRegGuideClickPos =
    engine::Register<GuideClickPos, engine::Behaviour>("GuideClickPos");

}  // namespace game
