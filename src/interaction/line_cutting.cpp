/*
 * Runs scissor and line-drawing steps as chains of tweens, delayed calls and events; only the
 * stretched line is refitted frame by frame. DrawLineAndScissorsGame gives a DragItem its points,
 * waits for the last point's event, then plays a slide with timed JianDaoCtrl snips before firing
 * finEvent. JianDaoWithArrowBtn walks btns and movePaths in step through index and loops the same
 * snip while a path is travelled. JianDao keeps swinging because each finished tween starts its
 * reverse. Callbacks that return to a component capture a Ref to it and test it first, since it
 * may be gone by the time they run.
 */
#include "interaction/line_cutting.h"

#include <cmath>

#include "core/delay_call.h"
#include "core/my_play_sound.h"
#include "core/my_widget.h"
#include "core/object_tools.h"
#include "interaction/arrow_orbit_btn.h"
#include "interaction/drag_draw_line.h"
#include "interaction/drag_item.h"
#include "interaction/trigger_activation.h"
#include "platform/log.h"
#include "platform/physics2d.h"
#include "platform/rect_transform.h"
#include "platform/ui_widgets.h"
#include "presentation/particle_manager.h"
#include "presentation/ui_move_anim.h"
#include "presentation/ui_scale_anim.h"
#include "presentation/view_item_display.h"

namespace game {

namespace {
using engine::Ref;
using engine::Transform;
using engine::Vec3;
}  // namespace

// ---- DrawLineAndScissorsGame ----

void DrawLineAndScissorsGame::Start() {
  MyWidget::FadeImmediate(jianDaoMoveSlot, 0);
  // With fewer than two children there is no separate first and last point, so startPos and endPos
  // keep whatever the scene gave them; otherwise the children override those values.
  if (!pointParent || pointParent->childCount() < 2) {
    engine::log::Info(kTooFewLog);
  } else {
    startPos = Ref<Transform>(pointParent->GetChild(0));
    endPos = Ref<Transform>(pointParent->GetChild(pointParent->childCount() - 1));
  }
  if (!endPos) return;
  // The last point must carry a DragItemAnimLauncher, because its finEvent is the only thing wired
  // here to start DragEnd.
  if (Ref<DragItemAnimLauncher> end = endPos->GetComponent<DragItemAnimLauncher>()) {
    Ref<DrawLineAndScissorsGame> self = this;
    MethodExtensionForStageEvent::ChangeListener(end->finEvent, [self] {
      if (self) self->DragEnd();
    });
  }
}

void DrawLineAndScissorsGame::Play() {
  if (!jianDaoDragItem) {
    engine::log::Error(kNoScissorsLog);
    return;
  }
  Play(jianDaoDragItem);
}

// The item is stored before the null check, so passing null also clears the one held earlier.
void DrawLineAndScissorsGame::Play(const Ref<DragItem>& item) {
  jianDaoDragItem = item;
  if (!item) {
    engine::log::Error(kNoScissorsLog);
    return;
  }
  // Targets are set before Play so that the drag starts with this game's points.
  if (pointParent) item->ChangeTarget(MethodExtensionForTransform::GetAllChild(*pointParent));
  item->Play();
  if (Ref<ViewItemDisplay> view = GetComponent<ViewItemDisplay>()) view->Show(true);
  if (startPos)
    if (Ref<UIScaleAnim> pulse = startPos->GetComponentInChildren<UIScaleAnim>()) pulse->Play();
}

// Swaps the dragged scissors for the sliding pair. With the default animTime of 2 the slot travels
// for 2 s, and at 2 s the dragged pair returns and finEvent fires.
void DrawLineAndScissorsGame::DragEnd() {
  Ref<engine::GameObject> scissors =
      jianDaoDragItem ? Ref<engine::GameObject>(&jianDaoDragItem->gameObject()) : nullptr;
  // With no slide time the step ends within this call: burst, one snip sound and finEvent, without
  // touching the slot or scheduling snips.
  if (animTime <= 0) {
    ParticleManager::SmallSuccess(transform());
    MyPlaySound::Play(kSnipSound);
    SceneObjectTools::SetActive(scissors, false);
    SceneObjectTools::SetActive(scissors, true);
    finEvent.Invoke();
    return;
  }
  SceneObjectTools::SetActive(scissors, false);
  // A missing slot or end point skips only the slide; the snips and the delayed finish below still
  // run, so the step can end.
  if (jianDaoMoveSlot && startPos && endPos) {
    MyWidget::FadeImmediate(jianDaoMoveSlot, 1);
    jianDaoMoveSlot->set_position(startPos->position());
    // The callback holds its own reference to the slot, so fading it out does not depend on this
    // component still existing.
    Ref<Transform> slot = jianDaoMoveSlot;
    engine::tweens::MoveTo(*slot, endPos->position(), animTime)
        .SetEase(engine::Ease::Linear)
        .OnComplete([slot] { MyWidget::FadeImmediate(slot, 0); });
  }
  // Two snips a second, halves rounding to the even neighbour.
  const long snips = std::lrint(2.0 * static_cast<double>(animTime));
  Ref<JianDaoCtrl> ctrl = jianDaoCtrl;
  // An animTime of 2 gives 4 snips, at 0, 0.5, 1 and 1.5 s; 1.25 gives 2.5, which rounds to 2, at
  // 0 and 0.5 s. Below 0.25 s none is played.
  for (long i = 0; i < snips; ++i)
    MyDelayCall::Run(static_cast<double>(i) * kSnipInterval, [ctrl] {
      if (ctrl) ctrl->AnimPlay();
    });
  Ref<DrawLineAndScissorsGame> self = this;
  // The scissors are captured apart from self, so they are switched back on even if this component
  // has gone. They return before finEvent, so listeners find them active.
  MyDelayCall::Run(animTime, [self, scissors] {
    SceneObjectTools::SetActive(scissors, true);
    if (self) self->finEvent.Invoke();
  });
}

// ---- DrawLineManager ----

void DrawLineManager::Start() {
  // An image marked as showing in the scene is left as it is; otherwise it is switched off to
  // match the flag.
  if (!isShowing) Hide();
  canvas = GetComponentInParent<engine::Canvas>();
}

void DrawLineManager::Show() {
  isShowing = true;
  if (image) image->gameObject().SetActive(true);
}

void DrawLineManager::Hide() {
  isShowing = false;
  if (image) image->gameObject().SetActive(false);
}

// Refits the image from the current end positions each frame, so either end may move while the
// line is shown. If an end is missing the image keeps its last placement.
void DrawLineManager::Update() {
  if (!isShowing || !image || !startPos || !endPos) return;
  const Vec3 a = startPos->position();
  const Vec3 b = endPos->position();
  Ref<Transform> t(&image->transform());
  t->set_position((a + b) / 2);
  MyWidget::LookAt(t, b);
  // Only a RectTransform has a size to stretch; another transform is still centred and turned.
  auto* rt = dynamic_cast<engine::RectTransform*>(t.get());
  if (!rt) return;
  // World length in canvas units: the canvas's own scale is the world size of one unit.
  const float unit = canvas ? canvas->transform().lossyScale().x : 1.0f;
  // A world distance of 3 under a canvas scale of 0.01 becomes a length of 300. No canvas, or a
  // scale of zero, counts as 1, which avoids dividing by zero. Only the x scale is read, so the
  // canvas is taken to scale evenly.
  const float length = Vec3::Distance(a, b) / (unit != 0 ? unit : 1.0f);
  // The length goes into the height and the width is kept as the line's thickness, so the image
  // must be drawn upright.
  rt->set_sizeDelta({rt->sizeDelta().x, length});
}

// ---- DrawPointAnim ----

void DrawPointAnim::Start() {
  SceneObjectTools::SetActive(frameGO, false);
}

void DrawPointAnim::SetNum(int value) {
  if (numTxt) numTxt->set_text(std::to_string(value));
}

void DrawPointAnim::Show() {
  if (Ref<ViewItemDisplay> view = GetComponent<ViewItemDisplay>()) view->Show(true);
}

void DrawPointAnim::Hide() {
  if (Ref<ViewItemDisplay> view = GetComponent<ViewItemDisplay>()) view->Hide(true);
}

void DrawPointAnim::ShowGuide() {
  SceneObjectTools::SetActive(frameGO, true);
}

void DrawPointAnim::HideGuide() {
  SceneObjectTools::SetActive(frameGO, false);
}

// Advances the line before giving control back, so the pen resumes with this point already
// counted. A missing DragDrawLine or DragItem skips just its own part.
void DrawPointAnim::AnimPlay(Ref<engine::GameObject> targetGO) {
  if (!targetGO) return;
  DragItemActionStart(targetGO);
  if (Ref<DragDrawLine> line = GetComponentInParent<DragDrawLine>()) line->DrawPoint();
  if (Ref<DragItem> item = targetGO->GetComponent<DragItem>()) {
    item->ContinueCtrl();
    // The canvas is reused if the pen already has one, so reaching further points does not add
    // more.
    MethodExtensionForStage::GetOrAddComponent<engine::Canvas>(item)->set_overrideSorting(true);
  }
}

// ---- JianDaoCtrl ----

void JianDaoCtrl::Turn(Vec3 angle, double duration, std::function<void()> then) {
  // Without both blades nothing moves and `then` is not called, which also ends a sequence built
  // from these turns.
  if (!item1 || !item2) return;
  engine::tweens::LocalRotateTo(*item1, angle, duration);
  engine::Tween second = engine::tweens::LocalRotateTo(*item2, angle * -1.0f, duration);
  // Both tweens have the same duration, so the end of the second stands for the end of the pose.
  if (then) second.OnComplete(std::move(then));
}

void JianDaoCtrl::Anim1Time() {
  // Copied once, so changing the field during a snip does not alter the phases still to come.
  const double t = time;
  MyPlaySound::Play(kSound);
  if (prefab) SceneObjectTools::CreateEntity(prefab, export_);
  Ref<JianDaoCtrl> self = this;
  Turn(angle1, t * t * 0.25, [self, t] {
    if (!self) return;
    self->Turn(self->angle2, t * t * 0.5, [self, t] {
      if (self) self->Turn({0, 0, 0}, t * t * 0.25, nullptr);
    });
  });
}

// Repeats the snip at an interval of time. A snip lasts time squared, so it fits its interval
// while time is at most 1: at 0.5 the blades move for 0.25 s and rest for 0.25 s.
void JianDaoCtrl::AnimLoopPlay() {
  Ref<JianDaoCtrl> self = this;
  Singleton<LoopExec>::Instance()->Add(
      [self] {
        if (self) self->Anim1Time();
      },
      time, kLoopKey);
}

void JianDaoCtrl::AnimLoopStop() {
  // The key is a class constant shared by every JianDaoCtrl, so the entry is removed by that name
  // and not by instance.
  Singleton<LoopExec>::Instance()->Remove(kLoopKey);
}

// Sets the opened pose at once, without a tween, for judging angle1; TestAnim2 does the same for
// angle2.
void JianDaoCtrl::TestAnim1() {
  if (item1) item1->set_localEulerAngles(angle1);
  if (item2) item2->set_localEulerAngles(angle1 * -1.0f);
}

void JianDaoCtrl::TestAnim2() {
  if (item1) item1->set_localEulerAngles(angle2);
  if (item2) item2->set_localEulerAngles(angle2 * -1.0f);
}

// ---- JianDao ----

namespace {
constexpr Vec3 kOpen0{0, 0, 7.5f};
constexpr Vec3 kOpen1{0, 0, -7.5f};
constexpr Vec3 kRest{0, 0, 0};
}  // namespace

// Starts two independent chains, one per blade. isPlay must already be set, as each swing checks
// it and Play does not set it.
void JianDao::Play() {
  MyPingPong(kOpen0, kRest);
  MyPingPong1(kOpen1, kRest);
}

// Only `to` is tweened to; `from` is kept as the goal of the next swing. The blade therefore
// starts from its current pose, goes to rest first and then opens. At 0.2 s a swing, a full cycle
// takes 0.4 s.
void JianDao::MyPingPong(Vec3 from, Vec3 to) {
  // Tested at the start of each swing, so clearing isPlay lets the running swing finish and then
  // ends the chain.
  if (!isPlay || !jiandao0) return;
  // Played by this chain alone, so the pair makes one sound per swing and not two.
  MyPlaySound::Play(SoundNames::jiandaoSound);
  Ref<JianDao> self = this;
  // The handle is replaced on each swing so that Finish can reach the one now running.
  tweener =
      engine::tweens::LocalRotateTo(jiandao0->transform(), to, m_time).OnComplete([self, from, to] {
        if (self) self->MyPingPong(to, from);
      });
}

void JianDao::MyPingPong1(Vec3 from, Vec3 to) {
  if (!isPlay || !jiandao1) return;
  Ref<JianDao> self = this;
  tweener1 =
      engine::tweens::LocalRotateTo(jiandao1->transform(), to, m_time).OnComplete([self, from, to] {
        if (self) self->MyPingPong1(to, from);
      });
}

// A single open and close that ignores isPlay. Its tweens are not stored, so Finish does not stop
// them.
void JianDao::Play_1() {
  MyPlaySound::Play(SoundNames::jiandaoSound);
  if (!jiandao0 || !jiandao1) return;
  engine::tweens::LocalRotateTo(jiandao0->transform(), kOpen0, m_time);
  engine::tweens::LocalRotateTo(jiandao1->transform(), kOpen1, m_time);
  Ref<JianDao> self = this;
  // Waits one swing, so closing begins when the opening is due to end. The blades are tested again
  // because they may have gone meanwhile.
  MyDelayCall::Run(m_time, [self] {
    if (!self || !self->jiandao0 || !self->jiandao1) return;
    engine::tweens::LocalRotateTo(self->jiandao0->transform(), kRest, self->m_time);
    engine::tweens::LocalRotateTo(self->jiandao1->transform(), kRest, self->m_time);
  });
}

void JianDao::Finish() {
  // Both running swings are killed before finEvent, so listeners run after the blades have been
  // stopped.
  tweener1.Kill(false);
  tweener.Kill(false);
  finEvent.Invoke();
}

// ---- JianDaoWithArrowBtn ----

void JianDaoWithArrowBtn::Start() {
  // A controller set in the scene wins; the search below the scissors is only a fallback.
  if (!jianDaoCtrl && jianDaoTran) jianDaoCtrl = jianDaoTran->GetComponentInChildren<JianDaoCtrl>();
  // Every path moves the same scissors, so the paths follow one another and are not meant to
  // overlap.
  for (const Ref<UIMovePath>& path : movePaths)
    if (path) path->moveTran = jianDaoTran;
}

void JianDaoWithArrowBtn::Play() {
  if (jianDaoTran)
    if (Ref<ViewItemDisplay> view = jianDaoTran->GetComponent<ViewItemDisplay>()) view->Show();
  Ref<JianDaoWithArrowBtn> self = this;
  MyDelayCall::Run(kWait, [self] {
    if (self) self->ShowNext();
  });
}

// Runs one chain and comes back here after its path, until index passes the last button and Finish
// is called. Nothing here resets index, so a Play after the last chain goes straight to Finish.
void JianDaoWithArrowBtn::ShowNext() {
  if (index >= static_cast<int>(btns.size())) {
    Finish();
    return;
  }
  // btns and movePaths are matched by position, so each button needs a path at the same index. A
  // gap is logged and the sequence halts there without firing finEvent.
  if (index >= static_cast<int>(movePaths.size()) || !movePaths[index] || !btns[index]) {
    engine::log::Error("JianDaoWithArrowBtn: chain " + std::to_string(index) + " has no path on " +
                       gameObject().name());
    return;
  }
  Ref<UIMovePath> path = movePaths[static_cast<std::size_t>(index)];
  Ref<ArrowOrbitBtn> chain = btns[static_cast<std::size_t>(index)];
  // The move takes 0.5 s and the chain appears after 1 s, so the scissors stand at the start for
  // half a second first. With no first position they stay where they are and the chain still runs.
  if (jianDaoTran && !path->posArray.empty() && path->posArray.front())
    engine::tweens::MoveTo(*jianDaoTran, path->posArray.front()->position(), kToStartTime);
  // Raised only after path and chain are held in locals, so the delayed callbacks keep to this
  // pair while index already names the next.
  ++index;
  Ref<JianDaoWithArrowBtn> self = this;
  MyDelayCall::Run(kWait, [self, path, chain] {
    if (!self || !chain) return;
    chain->Play();
    chain->finishEvent.AddListener([self, path] {
      if (!self || !path) return;
      path->Move();
      if (self->jianDaoCtrl) self->jianDaoCtrl->AnimLoopPlay();
      // The snipping loop is stopped by the path's own total time, not by an arrival event, and
      // must end before ShowNext moves the scissors on.
      MyDelayCall::Run(path->TotalTime(), [self] {
        if (!self) return;
        if (self->jianDaoCtrl) self->jianDaoCtrl->AnimLoopStop();
        self->ShowNext();
      });
    });
  });
}

void JianDaoWithArrowBtn::Finish() {
  if (jianDaoTran)
    if (Ref<ViewItemDisplay> view = jianDaoTran->GetComponent<ViewItemDisplay>()) view->Hide();
  finEvent.Invoke();
}

// ---- CutOpen ----

void CutOpen::Start() {
  // Replaces any trigger set in the scene with the first one found at or below this object.
  triggerActivation = GetComponentInChildren<TriggerActivation>();
  if (!triggerActivation) return;
  Ref<CutOpen> self = this;
  triggerActivation->OnTrigger.AddListener([self](Vec3, Ref<engine::GameObject>) {
    if (!self) return;
    // The collider is switched off at the first hit, so further contact during the 1.5 s delay
    // does not queue another Play.
    if (self->triggerActivation)
      if (Ref<engine::BoxCollider2D> box =
              self->triggerActivation->GetComponent<engine::BoxCollider2D>())
        box->set_enabled(false);
    // Called by name, so renaming Play means changing this string too.
    self->Invoke("Play", kDelay);
  });
}

// The halves turn for 0.5 s and then fade for 0.5 s, so the message goes out 1 s after Play, or
// 2.5 s after the trigger.
void CutOpen::Play() {
  if (!left || !right) return;
  engine::tweens::RotateTo(*left, {0, 0, 90}, kAnimTime);
  Ref<CutOpen> self = this;
  // Both halves run for equal times, so only the right one's completion carries the sequence on.
  engine::tweens::RotateTo(*right, {0, 0, -90}, kAnimTime).OnComplete([self] {
    if (!self) return;
    MyWidget::Fade(self->left, 0.0f, kAnimTime);
    MyWidget::Fade(self->right, 0.0f, kAnimTime).OnComplete([self] {
      if (self) self->finishMessage.SendMessage();
    });
  });
}

// ---- Registration ----

static const auto kRegDrawLineAndScissorsGame =
    engine::Register<DrawLineAndScissorsGame, engine::Behaviour>("DrawLineAndScissorsGame")
        .Field("pointParent", &DrawLineAndScissorsGame::pointParent)
        .Field("jianDaoDragItem", &DrawLineAndScissorsGame::jianDaoDragItem)
        .Field("startPos", &DrawLineAndScissorsGame::startPos)
        .Field("endPos", &DrawLineAndScissorsGame::endPos)
        .Field("jianDaoMoveSlot", &DrawLineAndScissorsGame::jianDaoMoveSlot)
        .Field("jianDaoCtrl", &DrawLineAndScissorsGame::jianDaoCtrl)
        .Field("animTime", &DrawLineAndScissorsGame::animTime)
        .Field("finEvent", &DrawLineAndScissorsGame::finEvent)
        .Method("Play",
                static_cast<void (DrawLineAndScissorsGame::*)()>(&DrawLineAndScissorsGame::Play))
        .Method("DragEnd", &DrawLineAndScissorsGame::DragEnd)
        .Method("Finish", &DrawLineAndScissorsGame::Finish);
static const auto kRegDrawLineManager =
    engine::Register<DrawLineManager, engine::Behaviour>("DrawLineManager")
        .Field("image", &DrawLineManager::image)
        .Field("startPos", &DrawLineManager::startPos)
        .Field("endPos", &DrawLineManager::endPos)
        .Field("canvas", &DrawLineManager::canvas)
        .Field("isShowing", &DrawLineManager::isShowing)
        .Field("finEvent", &DrawLineManager::finEvent)
        .Method("Show", &DrawLineManager::Show)
        .Method("Hide", &DrawLineManager::Hide)
        .Method("Finish", &DrawLineManager::Finish);
// Registered under DragItemAnimLauncher and not Behaviour, matching the C++ base.
static const auto kRegDrawPointAnim =
    engine::Register<DrawPointAnim, DragItemAnimLauncher>("DrawPointAnim")
        .Field("frameGO", &DrawPointAnim::frameGO)
        .Field("numTxt", &DrawPointAnim::numTxt)
        .Method("SetNum", &DrawPointAnim::SetNum)
        .Method("Show", &DrawPointAnim::Show)
        .Method("Hide", &DrawPointAnim::Hide)
        .Method("HideGuide", &DrawPointAnim::HideGuide)
        .Method("Play", &DrawPointAnim::Play);
// The field is registered as "export"; the member has a trailing underscore because export is a
// C++ keyword.
static const auto kRegJianDaoCtrl = engine::Register<JianDaoCtrl, engine::Behaviour>("JianDaoCtrl")
                                        .Field("item1", &JianDaoCtrl::item1)
                                        .Field("item2", &JianDaoCtrl::item2)
                                        .Field("prefab", &JianDaoCtrl::prefab)
                                        .Field("export", &JianDaoCtrl::export_)
                                        .Field("time", &JianDaoCtrl::time)
                                        .Field("angle1", &JianDaoCtrl::angle1)
                                        .Field("angle2", &JianDaoCtrl::angle2)
                                        .Method("AnimPlay", &JianDaoCtrl::AnimPlay)
                                        .Method("Anim1Time", &JianDaoCtrl::Anim1Time)
                                        .Method("AnimLoopPlay", &JianDaoCtrl::AnimLoopPlay)
                                        .Method("AnimLoopStop", &JianDaoCtrl::AnimLoopStop)
                                        .Method("TestAnim1", &JianDaoCtrl::TestAnim1)
                                        .Method("TestAnim2", &JianDaoCtrl::TestAnim2);
static const auto kRegJianDao = engine::Register<JianDao, engine::Behaviour>("JianDao")
                                    .Field("jiandao0", &JianDao::jiandao0)
                                    .Field("jiandao1", &JianDao::jiandao1)
                                    .Field("isPlay", &JianDao::isPlay)
                                    .Field("m_time", &JianDao::m_time)
                                    .Field("finEvent", &JianDao::finEvent)
                                    .Method("Play", &JianDao::Play)
                                    .Method("Play_1", &JianDao::Play_1)
                                    .Method("Finish", &JianDao::Finish);
static const auto kRegJianDaoWithArrowBtn =
    engine::Register<JianDaoWithArrowBtn, engine::Behaviour>("JianDaoWithArrowBtn")
        .Field("jianDaoTran", &JianDaoWithArrowBtn::jianDaoTran)
        .Field("jianDaoCtrl", &JianDaoWithArrowBtn::jianDaoCtrl)
        .Field("btns", &JianDaoWithArrowBtn::btns)
        .Field("movePaths", &JianDaoWithArrowBtn::movePaths)
        .Field("index", &JianDaoWithArrowBtn::index)
        .Field("finEvent", &JianDaoWithArrowBtn::finEvent)
        .Method("Play", &JianDaoWithArrowBtn::Play)
        .Method("ShowNext", &JianDaoWithArrowBtn::ShowNext)
        .Method("Finish", &JianDaoWithArrowBtn::Finish);
static const auto kRegCutOpen = engine::Register<CutOpen, engine::Behaviour>("CutOpen")
                                    .Field("triggerActivation", &CutOpen::triggerActivation)
                                    .Field("left", &CutOpen::left)
                                    .Field("right", &CutOpen::right)
                                    .Field("finishMessage", &CutOpen::finishMessage)
                                    .Method("Play", &CutOpen::Play)
                                    .Method("AnimPlay", &CutOpen::AnimPlay);

}  // namespace game
