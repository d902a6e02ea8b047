/*
 * Spawns short-lived particle effects and drives the small behaviours that scale, sort, rotate and
 * move particles. The manager's static calls go through Instance, pick a template path by tier,
 * name or index, and end in Spawn, which places the copy and sets its lifetime. The S-shaped frame
 * places four markers round a target and then starts its workers, each of which sends its slot
 * along a wave. Delayed calls and tween endings check their captured reference first, because the
 * object may be destroyed while they wait.
 */
#include "presentation/particle_manager.h"

#include <algorithm>
#include <cmath>

#include "core/array_tools.h"
#include "core/coordinate_conversion.h"
#include "core/delay_call.h"
#include "core/my_play_sound.h"
#include "core/my_widget.h"
#include "core/object_tools.h"
#include "platform/delayed_call.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/screen_camera.h"
#include "platform/sprite_renderer.h"
#include "platform/tween.h"

namespace game {

namespace {

// Every active particle system at or below `root`.
std::vector<engine::Ref<engine::ParticleSystem>> SystemsBelow(const engine::Component& root) {
  return root.GetComponentsInChildren<engine::ParticleSystem>();
}

}  // namespace

// ---- ParticleManager ----

void ParticleManager::Awake() {
  // A canvas set beforehand is kept; otherwise the search goes upward from the manager. It becomes
  // the parent of effects whose caller names none.
  if (!canvas) canvas = GetComponentInParent<engine::Canvas>();
}

void ParticleManager::Play(const engine::Ref<engine::ParticleSystem>& liZi) {
  Instance();
  if (!liZi) {
    engine::log::Error(kMissingSystemLog);
    return;
  }
  liZi->gameObject().SetActive(true);
  liZi->Play();
}

void ParticleManager::Play(const engine::Ref<engine::ParticleSystem>& liZi, float durationTime) {
  Instance();
  if (!liZi) {
    engine::log::Error(kMissingSystemLog);
    return;
  }
  liZi->gameObject().SetActive(true);
  liZi->Play();
  // Only emission ends after `durationTime`, so particles already in the air can finish. The
  // `true` extends the stop to the systems below this one.
  MyDelayCall::Run(durationTime, [liZi] {
    if (liZi) liZi->Stop(true, engine::ParticleStopBehavior::StopEmitting);
  });
}

void ParticleManager::SmallSuccess(engine::Vec3 position) {
  engine::Ref<ParticleManager> m = Instance();
  if (m) m->TierSpawn(m->SmallSuccessPathArray, position);
}
void ParticleManager::SmallSuccess(const engine::Transform& tran) {
  SmallSuccess(tran.position());
}
void ParticleManager::SmallSuccess(const engine::GameObject& go) {
  SmallSuccess(go.transform().position());
}
void ParticleManager::SmallSuccess(engine::Transform& tran, bool withSound, bool withDisplay) {
  SmallSuccess(tran.position());
  if (withSound) MyPlaySound::SmallSuccess();
  // `withDisplay` chooses where the half-second fade ends: 1 leaves the object shown, 0 leaves it
  // faded out.
  MyWidget::Fade(tran, withDisplay ? 1.0f : 0.0f, 0.5f);
}

void ParticleManager::Success(engine::Vec3 position) {
  engine::Ref<ParticleManager> m = Instance();
  if (m) m->TierSpawn(m->SuccessPathArray, position);
}
void ParticleManager::Success(const engine::Transform& tran) {
  Success(tran.position());
}
void ParticleManager::Success(const engine::GameObject& go) {
  Success(go.transform().position());
}
// Without a position the effect appears where the manager itself stands.
void ParticleManager::Success() {
  engine::Ref<ParticleManager> m = Instance();
  if (m) m->TierSpawn(m->SuccessPathArray, m->OwnPosition());
}

void ParticleManager::BigSuccess() {
  engine::Ref<ParticleManager> m = Instance();
  if (m) m->TierSpawn(m->BigSuccessPathArray, m->OwnPosition());
}

engine::Vec3 ParticleManager::OwnPosition() const {
  return transform().position();
}

engine::Transform* ParticleManager::DefaultParent() const {
  // With no canvas the copy is instantiated without a parent.
  return canvas ? &canvas->transform() : nullptr;
}

// Common end of the spawning paths. The position is set in world space after parenting, so the
// parent's own place does not shift it. A DestroyByTime already on the template is reused and its
// time overwritten. Activating and playing the copy is left to the caller.
engine::Ref<engine::GameObject> ParticleManager::Spawn(const engine::GameObject& prefab,
                                                       engine::Vec3 position,
                                                       engine::Transform* parent, float lifeTime) {
  engine::Ref<engine::GameObject> copy =
      engine::Instantiate(prefab, parent ? parent : DefaultParent());
  copy->transform().set_position(position);
  // Counts from the copy's first frame, so an inactive copy waits until something starts it.
  MethodExtensionForStage::GetOrAddComponent<DestroyByTime>(copy)->time = lifeTime;
  return copy;
}

void ParticleManager::TierSpawn(const std::vector<std::string>& paths, engine::Vec3 position) {
  // Checked before the random pick, which needs at least one path to choose from.
  if (paths.empty()) {
    engine::log::Error("ParticleManager: an effect tier has no template on " + name());
    return;
  }
  const std::string& path = ArrayTools::GetRandomItem(paths);
  engine::Ref<engine::GameObject> prefab = engine::LoadTemplate(path);
  if (prefab) ShowParticleWithPrefab(position, *prefab);
}

void ParticleManager::ShowParticleWithPrefab(engine::Vec3 position,
                                             const engine::GameObject& prefab,
                                             engine::Transform* parent, bool standardization) {
  // A copy whose root has no particle system gets one added below, whereas the Show that takes a
  // name leaves such a copy as it is.
  engine::Ref<engine::GameObject> copy = Spawn(prefab, position, parent, kLifeTime);
  if (standardization) copy->transform().set_localScale({1, 1, 1});
  copy->SetActive(true);
  MethodExtensionForStage::GetOrAddComponent<engine::ParticleSystem>(copy)->Play();
}

void ParticleManager::Show(engine::Vec3 position, const std::string& name_,
                           engine::Transform* parentTran, bool standardization) {
  // Both sides of each comparison go through LowerName, so the case of the letters does not
  // matter.
  const std::string wanted = LowerName(name_);
  std::vector<engine::Ref<engine::GameObject>> table;
  // The templates are looked up again on each call. One that fails to load leaves a null entry,
  // which `first` skips, so a bad path does not block the others.
  for (const std::string& path : particlePathArray) {
    engine::Ref<engine::GameObject> t = engine::LoadTemplate(path);
    if (!t) engine::log::Error("ParticleManager: no effect template " + path);
    table.push_back(t);
  }
  auto first = [&](auto match) -> engine::Ref<engine::GameObject> {
    for (const auto& t : table)
      if (t && match(LowerName(t->name()))) return t;
    return nullptr;
  };
  // The exact pass runs over the whole table before partial matches count. With "bigstar" listed
  // ahead of "star", asking for "star" gets the second; a single partial pass would have returned
  // "bigstar".
  engine::Ref<engine::GameObject> found = first([&](const std::string& n) { return n == wanted; });
  if (!found)
    found = first([&](const std::string& n) { return n.find(wanted) != std::string::npos; });
  if (!found && wanted == LowerName(ParticleName::SmallSuccess))
    found = first([](const std::string& n) { return n.find("star") != std::string::npos; });
  if (!found) {
    engine::log::Info(kUnknownNameLog + name_);
    return;
  }
  engine::Ref<engine::GameObject> copy = Spawn(*found, position, parentTran, kLifeTime);
  if (standardization) copy->transform().set_localScale({1, 1, 1});
  copy->SetActive(true);
  if (auto ps = copy->GetComponent<engine::ParticleSystem>()) ps->Play();
}

void ParticleManager::Show(engine::Vec3 position, int index, engine::Transform* parentTran) {
  // The lifetime passes through an int here, so a fraction of a second would be dropped.
  Show_New(position, index, parentTran, static_cast<int>(kLifeTime));
}

// A negative index is refused like one past the table.
void ParticleManager::Show_New(engine::Vec3 position, int index, engine::Transform* parentTran,
                               int time) {
  if (index < 0 || index >= static_cast<int>(particlePathArray.size())) {
    engine::log::Error(kOutOfRangeLog);
    return;
  }
  const std::string& path = particlePathArray[static_cast<std::size_t>(index)];
  engine::Ref<engine::GameObject> prefab = engine::LoadTemplate(path);
  if (!prefab) {
    engine::log::Error("ParticleManager: no effect template " + path);
    return;
  }
  // Unlike the Show that takes a name, this neither activates the copy nor calls Play or resets
  // its scale. The template has to be active and start by itself.
  Spawn(*prefab, position, parentTran, static_cast<float>(time));
}

void ParticleManager::Test() {
  Show(engine::Vec3{0, 0, 0}, 0);
}

// ---- ParticleTools ----

void ParticleTools::setRenderSortingLayerByActor(engine::GameObject* actor, int order,
                                                 bool isRecursion) {
  // With `isRecursion` each object is handled before its children, down the whole subtree, and all
  // get the same order. Without it only `actor` is touched.
  if (!actor) return;
  setSpriteRenderSortingLayerByActor(*actor, order);
  setParticleSystemSortingLayerByActor(*actor, order);
  if (!isRecursion) return;
  for (engine::Transform* child : actor->transform().children())
    setRenderSortingLayerByActor(&child->gameObject(), order, true);
}

void ParticleTools::setSpriteRenderSortingLayerByActor(engine::GameObject& actor, int order) {
  if (auto r = actor.GetComponent<engine::SpriteRenderer>())
    if (r->sortingOrder != order) r->sortingOrder = order;
}

void ParticleTools::setParticleSystemSortingLayerByActor(engine::GameObject& actor, int order) {
  if (auto ps = actor.GetComponent<engine::ParticleSystem>()) {
    // The sorting order belongs to the system's renderer, which may be missing.
    engine::Ref<engine::ParticleSystemRenderer> r = ps->renderer();
    if (r && r->sortingOrder != order) r->sortingOrder = order;
  }
}

// ---- ParticleAutoStart ----

void ParticleAutoStart::Start() {
  if (auto ps = GetComponent<engine::ParticleSystem>()) ps->Play();
  if (layerInherit) UpdateLayer();
}

void ParticleAutoStart::Update() {
  UpdateLayer();
}

// The canvas is looked up on each call, so moving the object under another canvas is noticed.
// `layerIndex` remembers the last order applied, and the subtree is walked only when the order
// differs. A missing canvas is logged once, and again only if one was found in between.
void ParticleAutoStart::UpdateLayer() {
  canvasParent = GetComponentInParent<engine::Canvas>();
  if (!canvasParent) {
    if (!reportedNoCanvas_)
      engine::log::Error("ParticleAutoStart: no canvas above " + gameObject().name());
    reportedNoCanvas_ = true;
    return;
  }
  reportedNoCanvas_ = false;
  const int order = canvasParent->sortingOrder();
  if (order == layerIndex) return;
  layerIndex = order;
  ParticleTools::setRenderSortingLayerByActor(&gameObject(), order, true);
}

// ---- PSScale ----

void PSScale::Start() {
  Reset();
}

void PSScale::Play() {
  Reset();
}

void PSScale::Finish() {
  finEvent.Invoke();
}

void PSScale::Reset() {
  // A difference of more than 1000 selects the smaller size: 2340 against 1080 differs by 1260 and
  // gives 0.7, while 1920 against 1080 differs by 840 and gives 1. The result replaces any value
  // `psScaleFloat` was given before.
  psScaleFloat = screenH - screenW > 1000 ? 0.7f : 1.0f;
  for (const auto& system : SystemsBelow(*this)) {
    // Local scaling goes by each system's own transform, which is why the factor is set on every
    // system and not once on the root.
    system->scalingMode = engine::ParticleScalingMode::Local;
    system->transform().set_localScale({psScaleFloat, psScaleFloat, psScaleFloat});
    engine::log::Info("------------->");
  }
}

// ---- UIParticleScale ----

void UIParticleScale::TweenScale(float to, double duration) {
  // The tween changes only the number `psScale`; Update copies it to the systems while `IsPlay` is
  // true. It starts from the current `psScale`, not from a fixed size.
  IsPlay = true;
  engine::Ref<UIParticleScale> self(this);
  engine::tweens::To([this] { return psScale; }, [this](float v) { psScale = v; }, to, duration,
                     this)
      .OnComplete([self] {
        if (self) self->IsPlay = false;
      });
}

void UIParticleScale::Show() {
  TweenScale(psScaleFloat_new, time);
}

void UIParticleScale::Hide() {
  // Hiding goes back to `psScaleFloat` and takes 1 s whatever `time` says; `time` applies to Show
  // alone.
  TweenScale(psScaleFloat, 1);
}

// The start tween applies the scale while it runs, as Show does; otherwise it would change
// nothing that can be seen.
void UIParticleScale::Start() {
  if (!isStart) return;
  engine::Ref<UIParticleScale> self(this);
  MyDelayCall::Run(0.8, [self] {
    // The target is read when the delay ends, so a `psScaleFloat_new` changed during the 0.8 s
    // still counts.
    if (self) self->TweenScale(self->psScaleFloat_new, 0.5);
  });
}

void UIParticleScale::Update() {
  if (!IsPlay) return;
  // The systems are collected anew each frame, so one activated during the tween is scaled too.
  // When `IsPlay` drops, they keep the last scale set here.
  for (const auto& system : SystemsBelow(*this)) {
    system->scalingMode = engine::ParticleScalingMode::Local;
    system->transform().set_localScale({psScale, psScale, psScale});
  }
}

// ---- PL_RandomRotate ----

namespace {
// A uniformly distributed rotation.
engine::Quat RandomRotation() {
  // Three values in 0 to 1 give an even spread: `u1` divides the unit length between two pairs of
  // components, and `u2` and `u3` turn each pair. For u1 = 0.25, a is about 0.866 and b is 0.5,
  // and their squares add up to 1. Normalizing only removes rounding errors. Picking three Euler
  // angles instead would crowd the results near the poles.
  const float u1 = engine::random::Value(), u2 = engine::random::Value(),
              u3 = engine::random::Value();
  const float twoPi = 6.28318530718f;
  const float a = std::sqrt(1 - u1), b = std::sqrt(u1);
  return engine::Quat{a * std::sin(twoPi * u2), a * std::cos(twoPi * u2), b * std::sin(twoPi * u3),
                      b * std::cos(twoPi * u3)}
      .Normalized();
}
}  // namespace

void PL_RandomRotate::Start() {
  rotTarget = RandomRotation();
  // The method is called by its name, so this string has to match the one registered for
  // PL_RandomRotate below.
  InvokeRepeating("randomRot", 0, rotateEverySecond);
}

void PL_RandomRotate::randomRot() {
  rotTarget = RandomRotation();
}

void PL_RandomRotate::Update() {
  const engine::Quat from = transform().rotation();
  engine::Quat to = rotTarget;
  // A quaternion and its negative are the same rotation. Flipping the target when the dot product
  // is negative makes the object turn the shorter way.
  if (engine::Quat::Dot(from, to) < 0) to = {-to.x, -to.y, -to.z, -to.w};
  // The step is a share of the remaining turn: a 0.02 s frame covers 2 % of it, so the motion
  // slows as it nears the target. The upper limit keeps a frame longer than 1 s from overshooting.
  const float t = std::clamp(static_cast<float>(engine::Time::deltaTime()), 0.0f, 1.0f);
  // Blending the components one by one shortens the quaternion, so it is normalized before use.
  transform().set_rotation(engine::Quat{from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t,
                                        from.z + (to.z - from.z) * t, from.w + (to.w - from.w) * t}
                               .Normalized());
}

// ---- DIYParticle and the S-shaped frame ----

void DIYParticle::Play(engine::Transform*) {}

void STypeParticleArray::Play() {
  for (const auto& worker : particleArray)
    if (worker) worker->Play();
  // The frame can be played once, as it is destroyed 5 s after the start. A worker stops its
  // emitters at twice its `time`, so with a `time` above 2.5 the frame goes first.
  engine::Destroy(gameObject(), 5);
}

void STypeParticleArray::Play(engine::Transform* target) {
  if (!target) {
    engine::log::Error("STypeParticleArray: no target");
    return;
  }
  // Adding a rect transform would replace the caller's plain transform and its layout; a target
  // without a rectangle has nothing to frame.
  auto* rt = dynamic_cast<engine::RectTransform*>(target);
  if (!rt) {
    engine::log::Error("STypeParticleArray: " + target->gameObject().name() +
                       " has no rect transform");
    return;
  }
  // Converts the rectangle's UI lengths to world units. With a factor of 0.01, a 200 by 100 target
  // at the origin has half sizes 1 and 0.5: both upper markers go to (0, 0.5), the lower ones to
  // (-1, -0.5) and (1, -0.5). The position is taken as the centre and sizeDelta as the full size,
  // which holds for a middle pivot and anchors that do not stretch.
  const float k = CoordinateConversion::UIDistance2World;
  const engine::Vec3 c = rt->position();
  const engine::Vec2 size = rt->sizeDelta();
  const float halfW = size.x / 2 * k, halfH = size.y / 2 * k;
  // Both paths begin at the middle of the top edge and end at opposite lower corners. The workers
  // read their end points when they start, so the markers are placed before Play.
  pos1_1->set_position({c.x, c.y + halfH, c.z});
  pos1_2->set_position({c.x, c.y + halfH, c.z});
  pos2_1->set_position({c.x - halfW, c.y - halfH, c.z});
  pos2_2->set_position({c.x + halfW, c.y - halfH, c.z});
  Play();
}

void STypeParticle::Awake() {
  // Keeps the emitters silent until Play starts them.
  StopEmitters();
}

void STypeParticle::StopEmitters() {
  if (!slot) return;
  // The `true` includes systems on inactive objects, which Reset may activate later.
  for (const auto& system : slot->GetComponentsInChildren<engine::ParticleSystem>(true))
    system->Stop();
}

// Prepares a run and has to come before the tweens in Play, which use `posOld` and `offsetX`. It
// also puts the slot back at `pos1`, so a second run does not begin where the last one ended.
void STypeParticle::Reset() {
  posOld = pos1->position();
  // The sign is kept: with `pos2` to the left the offset is negative, and the first swing goes
  // left. A value set beforehand is overwritten.
  offsetX = pos2->position().x - pos1->position().x;
  slot->set_position(pos1->position());
  engine::Ref<engine::RectTransform> s = slot;
  // The emitters start from a delayed call, after the slot has been moved to its starting point.
  // The slot may be gone by then, hence the check.
  engine::delayed::Run(0, [s] {
    if (!s) return;
    for (const auto& system : s->GetComponentsInChildren<engine::ParticleSystem>(true)) {
      system->gameObject().SetActive(true);
      system->Play();
    }
  });
}

// One swing to the side and back, `half` for each way, after `delay`. It moves x alone, so it can
// run together with the vertical tween. Slowing down on the way out and speeding up on the way
// back rounds the turn at the edge.
void STypeParticle::Swing(float toX, double delay, double half) {
  engine::Ref<engine::RectTransform> s = slot;
  // Copied now, so a swing already under way returns to the line it started from even if `posOld`
  // changes.
  const float back = posOld.x;
  engine::tweens::MoveXTo(*slot, toX, half)
      .SetEase(engine::Ease::OutQuad)
      .SetDelay(delay)
      .OnComplete([s, back, half] {
        if (s) engine::tweens::MoveXTo(*s, back, half).SetEase(engine::Ease::InQuad);
      });
}

void STypeParticle::Play() {
  Reset();
  // The steady vertical motion stretches the sideways swings into an S. The slot reaches the
  // height of `pos2`, but its x ends back on the line of `pos1`.
  engine::tweens::MoveYTo(*slot, pos2->position().y, time).SetEase(engine::Ease::Linear);
  // `h` is the length of one swing, and each wave has two, one to either side. With time 2 and
  // waveCount 2, h is 0.5: swings start at 0, 0.5, 1 and 1.5, each 0.25 out and 0.25 back, and the
  // last ends at 2 together with the vertical tween. With waveCount 0 the loop is skipped and the
  // slot moves in a straight line.
  const double h = time * 0.5 / waveCount;
  for (int i = 0; i < waveCount; ++i) {
    Swing(posOld.x + offsetX, 2 * i * h, h / 2);
    Swing(posOld.x - offsetX, (2 * i + 1) * h, h / 2);
  }
  engine::Ref<STypeParticle> self(this);
  // The emitters run on for another `time` after the slot has arrived.
  MyDelayCall::Run(2.0 * time, [self] {
    if (self) self->StopEmitters();
  });
}

// ---- PrefabCreater ----

void PrefabCreater::Start() {
  // The distance is 1.2 times the longer screen side in world units, whichever way an exit points.
  // At 1920 by 1080 and a factor of 0.01 that is 1920 * 0.01 * 1.2 = 23.04.
  moveDistance = CoordinateConversion::UIDistance2World *
                 static_cast<float>(std::max(engine::Screen::width(), engine::Screen::height())) *
                 1.2f;
}

void PrefabCreater::Shot() {
  if (prefabs.empty() || exports.empty()) {
    engine::log::Error("PrefabCreater: no template or no exit on " + gameObject().name());
    return;
  }
  // Template and exit are drawn independently, so any template can leave from any exit.
  engine::Ref<engine::GameObject> prefab = ArrayTools::GetRandomItem(prefabs);
  engine::Ref<engine::GameObject> exit = ArrayTools::GetRandomItem(exports);
  engine::Ref<engine::GameObject> shot =
      SceneObjectTools::CreateEntity(prefab, engine::Ref<engine::Transform>(&exit->transform()));
  // The shot flies along the exit's own right axis, so turning the exit aims it.
  const engine::Vec3 end = exit->transform().position() + exit->transform().right() * moveDistance;
  // The distance is the same for each shot, so the random duration is what varies the speed. The
  // shot is destroyed on arrival.
  engine::tweens::MoveTo(shot->transform(), end, engine::random::Range(durationMin, durationMax))
      .OnComplete([shot] {
        if (shot) engine::Destroy(*shot);
      });
}

// ---- Registration ----

static const auto kRegParticleManager =
    engine::Register<ParticleManager, engine::Behaviour>("ParticleManager")
        .Field("particleArray", &ParticleManager::particleArray)
        .Field("particlePathArray", &ParticleManager::particlePathArray)
        .Field("SmallSuccessArray", &ParticleManager::SmallSuccessArray)
        .Field("SmallSuccessPathArray", &ParticleManager::SmallSuccessPathArray)
        .Field("SuccessArray", &ParticleManager::SuccessArray)
        .Field("SuccessPathArray", &ParticleManager::SuccessPathArray)
        .Field("BigSuccessArray", &ParticleManager::BigSuccessArray)
        .Field("BigSuccessPathArray", &ParticleManager::BigSuccessPathArray)
        .Field("canvas", &ParticleManager::canvas)
        .Method("Test", &ParticleManager::Test);
static const auto kRegParticleAutoStart =
    engine::Register<ParticleAutoStart, engine::Behaviour>("ParticleAutoStart")
        .Field("layerInherit", &ParticleAutoStart::layerInherit);
static const auto kRegPSScale = engine::Register<PSScale, engine::Behaviour>("PSScale")
                                    .Field("psScaleFloat", &PSScale::psScaleFloat)
                                    .Field("finEvent", &PSScale::finEvent)
                                    .Method("Play", &PSScale::Play)
                                    .Method("Finish", &PSScale::Finish);
static const auto kRegUIParticleScale =
    engine::Register<UIParticleScale, engine::Behaviour>("UIParticleScale")
        .Field("psScaleFloat", &UIParticleScale::psScaleFloat)
        .Field("psScaleFloat_new", &UIParticleScale::psScaleFloat_new)
        .Field("time", &UIParticleScale::time)
        .Field("isStart", &UIParticleScale::isStart)
        .Method("Show", &UIParticleScale::Show)
        .Method("Hide", &UIParticleScale::Hide);
static const auto kRegPLRandomRotate =
    engine::Register<PL_RandomRotate, engine::Behaviour>("PL_RandomRotate")
        .Field("rotateEverySecond", &PL_RandomRotate::rotateEverySecond)
        .Method("randomRot", &PL_RandomRotate::randomRot);
// Static objects in one file are set up from top to bottom, so this base is registered before
// STypeParticleArray, which names it as its parent.
static const auto kRegDIYParticle = engine::Register<DIYParticle, engine::Behaviour>("DIYParticle");
static const auto kRegSTypeParticle =
    engine::Register<STypeParticle, engine::Behaviour>("STypeParticle")
        .Field("slot", &STypeParticle::slot)
        .Field("pos1", &STypeParticle::pos1)
        .Field("pos2", &STypeParticle::pos2)
        .Field("offsetX", &STypeParticle::offsetX)
        .Field("time", &STypeParticle::time)
        .Field("waveCount", &STypeParticle::waveCount)
        .Method("Play", &STypeParticle::Play)
        .Method("Reset", &STypeParticle::Reset);
// Play has two overloads, and the cast picks the one without a target. Playing by this name
// therefore uses the markers where they stand.
static const auto kRegSTypeParticleArray =
    engine::Register<STypeParticleArray, DIYParticle>("STypeParticleArray")
        .Field("pos1_1", &STypeParticleArray::pos1_1)
        .Field("pos1_2", &STypeParticleArray::pos1_2)
        .Field("pos2_1", &STypeParticleArray::pos2_1)
        .Field("pos2_2", &STypeParticleArray::pos2_2)
        .Field("particleArray", &STypeParticleArray::particleArray)
        .Method("Play", static_cast<void (STypeParticleArray::*)()>(&STypeParticleArray::Play));
static const auto kRegPrefabCreater =
    engine::Register<PrefabCreater, engine::Behaviour>("PrefabCreater")
        .Field("prefabs", &PrefabCreater::prefabs)
        .Field("exports", &PrefabCreater::exports)
        .Field("durationMin", &PrefabCreater::durationMin)
        .Field("durationMax", &PrefabCreater::durationMax)
        .Method("Shot", &PrefabCreater::Shot);
static const auto kRegOver = engine::Register<Over, engine::Behaviour>("Over");
static const auto kRegEffectShow = engine::Register<EffectShow, engine::Behaviour>("EffectShow")
                                       .Field("prefab", &EffectShow::prefab)
                                       .Method("Show", &EffectShow::Show);

}  // namespace game
