/*
 * Runs the salon's helper objects: the magnet, the clock, the movable decoration, the remover with
 * its smoke, and the prompt that copies a design to other fingers. Those that need the open finger
 * ask MeiJia::instance at the moment of use, so they follow whichever finger is open. Timed work
 * is a chain of delayed calls and tween callbacks, each holding a reference to its owner and
 * testing it before going on. The magnet has a required order: its stripe lists must be filled
 * before Show, and Show must read the angle before Next or Hide resets it.
 */
#include "games/nail_art/salon_tools.h"

#include <algorithm>
#include <cmath>

#include "core/delay_call.h"
#include "core/my_play_sound.h"
#include "core/my_widget.h"
#include "games/nail_art/nail_salon.h"
#include "games/nail_art/nail_view.h"
#include "interaction/drag_item.h"
#include "platform/log.h"
#include "platform/rect_transform.h"
#include "platform/ui_tweens.h"
#include "platform/ui_widgets.h"
#include "presentation/black_view_transition.h"
#include "presentation/particle_manager.h"
#include "presentation/view_item_display.h"

namespace game {

using engine::GameObject;
using engine::Ref;

namespace {

void SetActive(engine::Transform* t, bool on) {
  if (t) t->gameObject().SetActive(on);
}

engine::Transform* ChildAt(engine::Transform* t, int i) {
  return t && i >= 0 && i < t->childCount() ? t->GetChild(i) : nullptr;
}

}  // namespace

// ---- Magnet ---------------------------------------------------------------------------------

void CitieRound::OnPointerDown(engine::PointerEventData&) {
  // The press only sets a flag and Update does the turning, so a finger held still keeps the
  // magnet moving: 90 degrees takes 90 frames.
  isRound = true;
}
void CitieRound::OnPointerUp(engine::PointerEventData&) {
  isRound = false;
}

void CitieRound::Update() {
  // One degree per frame, whatever the frame rate.
  if (isRound && tran) tran->Rotate({0, 0, 1});
}

// The old magnet is set upright as it leaves, so it starts from zero when chosen again. An empty
// `magnet` leaves nothing to turn, yet this object is still switched on.
void CitieRound::Next(const Ref<engine::Transform>& magnet) {
  if (tran) {
    tran->gameObject().SetActive(false);
    tran->set_localEulerAngles({0, 0, 0});
  }
  tran = magnet;
  if (tran) tran->gameObject().SetActive(true);
  gameObject().SetActive(true);
}

// Pattern 0 picks from `s` and any other value from `zhi`, with the shape as index. With lists
// filled by Init, shape 2 and pattern 1 give zhi[2], which is child 10 of "liangfen".
Ref<engine::Transform> CitieRound::Stripe() const {
  auto salon = MeiJia::instance;
  if (!salon) return nullptr;
  const int shape = salon->Shape();
  const auto& list = salon->MagnetPattern() != 0 ? zhi : s;
  if (shape < 0 || shape >= static_cast<int>(list.size())) return nullptr;
  return list[static_cast<std::size_t>(shape)];
}

void CitieRound::Show() {
  auto salon = MeiJia::instance;
  Ref<engine::Transform> stripe = Stripe();
  if (!salon || !stripe) {
    engine::log::Error("CitieRound: no stripe for the open finger");
    return;
  }
  stripe->gameObject().SetActive(true);
  engine::Transform* turning = ChildAt(stripe.get(), 0);
  // The stripe takes over the angle the child gave the magnet, so this has to happen while `tran`
  // still holds it.
  if (turning && tran) turning->set_localEulerAngles(tran->localEulerAngles());
  const int c = salon->GlitterColour();
  if (engine::Transform* colour = ChildAt(turning, c))
    colour->gameObject().SetActive(true);
  else
    engine::log::Error("CitieRound: no stripe picture for glitter colour " + std::to_string(c));
  // The plain glitter of this shape, for example "liangfen/2", is switched off because the stripe
  // takes its place. This happens even when the colour picture was not found.
  if (salon->shouzhi_Current)
    SetActive(
        salon->shouzhi_Current->transform().Find("liangfen/" + std::to_string(salon->Shape())),
        false);
}

void CitieRound::Hide() {
  if (tran) {
    tran->gameObject().SetActive(false);
    tran->set_localEulerAngles({0, 0, 0});
  }
  gameObject().SetActive(false);
}

// Undoes Show for the stripe that the salon's present entries point to. Call it before the
// finger's shape, pattern or glitter colour changes, or another stripe or colour is switched off
// and the old one stays. The plain glitter hidden by Show is not turned back on here, and the
// magnet is hidden even without a stripe.
void CitieRound::Clear() {
  if (Ref<engine::Transform> stripe = Stripe()) {
    stripe->gameObject().SetActive(false);
    engine::Transform* turning = ChildAt(stripe.get(), 0);
    if (turning) turning->set_localEulerAngles({0, 0, 0});
    if (auto salon = MeiJia::instance) SetActive(ChildAt(turning, salon->GlitterColour()), false);
  }
  Hide();
}

// The finger is two levels up, so this object must stay a grandchild of it. Starting from empty
// lists, s[i] is child i + 4 and zhi[i] is child i + 8, the numbering Stripe depends on.
void CitieRound::Init() {
  engine::Transform* finger = transform().parent() ? transform().parent()->parent() : nullptr;
  engine::Transform* glitter = finger ? finger->Find("liangfen") : nullptr;
  for (int i = 4; i < 8; ++i)
    if (auto* t = ChildAt(glitter, i)) s.emplace_back(t);
  for (int i = 8; i < 12; ++i)
    if (auto* t = ChildAt(glitter, i)) zhi.emplace_back(t);
}

// ---- Clock ----------------------------------------------------------------------------------

void ClockCtrl2::Show() {
  auto d = GetComponent<ViewItemDisplay>();
  if (d && !d->isShowing()) d->Show();
}

void ClockCtrl2::Hide() {
  if (auto d = GetComponent<ViewItemDisplay>()) d->Hide();
}

// If the clock must first appear, that wait is taken out of the running time, so the shake starts
// `duration` seconds after the call either way. With a duration of 3 and a wait of 0.5, the hands
// turn for 2.5 seconds.
void ClockCtrl2::Play() {
  double wait = 0;
  auto d = GetComponent<ViewItemDisplay>();
  if (d && !d->isShowing()) {
    d->Show();
    wait = kShowWait;
  }
  if (rotate2) rotate2->set_localEulerAngles({0, 0, 0});
  Ref<ClockCtrl2> self(this);
  MyDelayCall::Run(wait, [self, wait] {
    if (!self) return;
    const double run = self->duration - wait;
    MyWidget::Rotate(self->rotate1, self->angle1, static_cast<float>(run));
    MyWidget::Rotate(self->rotate2, self->angle2, static_cast<float>(run));
    // nearbyint rounds halves to even.
    const int ticks = static_cast<int>(std::nearbyint(run * 2));
    // Two ticks go to each second: a run of 2.5 gives 5, at 0, 0.5, 1, 1.5 and 2. A run below zero
    // gives none.
    for (int i = 0; i < ticks; ++i)
      MyPlaySound::Play(kTickSound, static_cast<float>(i) * 0.5f);
    // A duration shorter than the wait would make the delay negative, so it is held at zero and
    // the shake and hide still follow.
    MyDelayCall::Run(std::max(0.0, run), [self] {
      if (!self) return;
      if (self->shakeTran)
        engine::tweens::ShakePosition(*self->shakeTran, kShakeTime, {50, 50, 50}, 500, 90, true);
      MyDelayCall::Run(kShakeTime, [self] {
        if (self) self->Hide();
      });
    });
  });
}

// ---- Decoration -----------------------------------------------------------------------------

void Zhuangshi::OnBeginDrag(engine::PointerEventData&) {}

// If the pointer cannot be projected onto the decoration's plane, the decoration stays where it
// was for this event.
void Zhuangshi::OnDrag(engine::PointerEventData& e) {
  auto rect = GetComponent<engine::RectTransform>();
  engine::Vec3 world;
  if (rect && engine::ScreenPointToWorldPointInRectangle(*rect, e.position,
                                                         e.pressEventCamera.get(), world)) {
    transform().set_position(world);
    // Kept inside its window at once, so the end of the drag records a place inside it.
    RestrictMoveInWindow(transform());
  }
}

// The place is stored as a local position under the open finger's index; an index outside the list
// is ignored.
void Zhuangshi::OnEndDrag(engine::PointerEventData&) {
  auto salon = MeiJia::instance;
  if (!salon) return;
  const int i = salon->shouzhi_Current_index;
  if (i >= 0 && i < static_cast<int>(salon->shouzhi_zhuangshiposList.size()))
    salon->shouzhi_zhuangshiposList[static_cast<std::size_t>(i)] = transform().localPosition();
}

// Repeating the limit each frame also catches moves that did not come from a drag.
void Zhuangshi::Update() {
  RestrictMoveInWindow(transform());
}

// `up` and `down` may be any two opposite corners, since min and max sort them, which std::clamp
// needs. With corners (-50, 80) and (50, -80), a decoration at (70, 10) goes to (50, 10). Local
// positions are compared directly, so the corners and the decoration must share one parent space.
// Without both corners there is no limit.
void Zhuangshi::RestrictMoveInWindow(engine::Transform& t) {
  if (!up || !down) return;
  const engine::Vec3 lo = up->transform().localPosition();
  const engine::Vec3 hi = down->transform().localPosition();
  engine::Vec3 p = t.localPosition();
  const float x = std::clamp(p.x, std::min(lo.x, hi.x), std::max(lo.x, hi.x));
  const float y = std::clamp(p.y, std::min(hi.y, lo.y), std::max(hi.y, lo.y));
  if (x != p.x || y != p.y) t.set_localPosition({x, y, p.z});
}

// ---- Remover and smoke ----------------------------------------------------------------------

void XieJiaShui::AnimPlay(Ref<GameObject> item) {
  DragItemAnimLauncher::AnimPlay(item);
  engine::log::Info(kLog);
  engine::Transform* smokeT =
      transform().parent() ? transform().parent()->Find(kSmokeName) : nullptr;
  Ref<YanWuZheDang_Animi> smoke =
      smokeT ? smokeT->gameObject().GetComponent<YanWuZheDang_Animi>() : nullptr;
  if (smoke) smoke->Play();
  Ref<XieJiaShui> self(this);
  // Two calls at the same time, in this order: a bottle that cannot be re-armed is logged by
  // the delayed call, and the finger is still reset.
  MyDelayCall::Run(1, [self, item] {
    if (!self) return;
    if (auto drag = item ? item->GetComponent<DragItem>() : nullptr) {
      // The bottle's drag target becomes this object again before Play, so that Play starts with
      // the new target.
      drag->ChangeTarget(Ref<engine::Transform>(&self->transform()));
      drag->Play();
    }
  });
  MyDelayCall::Run(1, [self, smoke] {
    if (!self) return;
    if (smoke) smoke->Finish();
    if (auto salon = MeiJia::instance) salon->Regain();
  });
}

void YanWuZheDang_Animi::Play() {
  running_ = true;
  Rotate_SuiBingJi(time);
}

// One leg brings image1 up and image2 down, the next brings image2 back up, and its end starts the
// cycle again; with d = 2 a cycle lasts 4 seconds. Nothing in the loop lowers image1, so after the
// first leg only image2 changes. If either tracked fade cannot start, the cycle ends there.
void YanWuZheDang_Animi::Rotate_SuiBingJi(float d) {
  if (!running_) return;
  Ref<YanWuZheDang_Animi> self(this);
  t = MyWidget::Fade(image1, 1, d);
  MyWidget::Fade(image2, 0, d);
  if (!t) return;
  t.OnComplete([self, d] {
    if (!self || !self->running_) return;
    self->t1 = MyWidget::Fade(self->image2, 1, d);
    if (self->t1)
      self->t1.OnComplete([self, d] {
        if (self) self->Rotate_SuiBingJi(d);
      });
  });
}

// The flag is cleared before the tweens are stopped, so a late callback cannot begin another leg.
// Only then do the closing fades start, otherwise the running ones would pull the pictures back
// up.
void YanWuZheDang_Animi::Finish() {
  running_ = false;
  t.Kill(false);
  t1.Kill(false);
  MyWidget::Fade(image1, 0, time);
  MyWidget::Fade(image2, 0, time);
}

// ---- Copy prompt ----------------------------------------------------------------------------

void ShouZhangTiShi::Start() {
  Ref<ShouZhangTiShi> self(this);
  if (duihao)
    for (engine::Transform* c : duihao->transform().children()) {
      // The sibling index is copied at binding time and serves as the finger index, so the marks
      // must stand in finger order.
      const int i = c->GetSiblingIndex();
      if (auto b = c->gameObject().GetComponent<engine::Button>())
        b->onClick.AddListener([self, i] {
          if (self) self->Tick(i);
        });
    }
  nail::OnClick(apply, [self] {
    if (self) self->Apply();
  });
  nail::OnClick(cancel, [self] {
    if (self) self->Cancel();
  });
}

// A second press leaves the mark on; single marks cannot be taken off, and Cancel clears them all
// together.
void ShouZhangTiShi::Tick(int i) {
  duihao_index = i;
  engine::Transform* button = duihao ? ChildAt(&duihao->transform(), i) : nullptr;
  if (!button) return;
  SetActive(ChildAt(button, 0), true);
  MyPlaySound::SmallSuccess();
  ParticleManager::SmallSuccess(*button);
  // Only `cancel` is tested because the two buttons are shown and hidden together; later ticks
  // skip this step.
  if (nail::IsHidden(cancel)) {
    nail::Show(cancel);
    nail::Show(apply);
  }
}

void ShouZhangTiShi::HideTicks() {
  if (!duihao) return;
  for (engine::Transform* c : duihao->transform().children())
    SetActive(ChildAt(c, 0), false);
}

// The sound, sparkle and hiding of the buttons come before the salon test. Without a salon the
// method stops there, leaving the prompt and its marks as they are.
void ShouZhangTiShi::Apply() {
  auto salon = MeiJia::instance;
  MyPlaySound::SmallSuccess();
  nail::SmallSuccessAt(apply);
  nail::Hide(cancel);
  nail::Hide(apply);
  if (!salon) return;
  Ref<MeiJia> s(salon);
  auto view = s->blackView ? s->blackView->GetComponent<BlackViewTransition>() : nullptr;
  // Swaps the close-up for the hand. The salon's fields are read when this runs, not when it is
  // created, so with a transition it acts on the finger that is current at that time.
  auto centre = [s] {
    if (!s) return;
    nail::SetActive(s->shouzhang, true);
    nail::SetActive(s->shouzhi, false);
    nail::SetActive(s->xiejiashui, false);
    nail::SetActive(s->shouzhi_Current, false);
  };
  if (view)
    view->Play(centre, nullptr);
  else
    centre();
  if (auto m = s->mask ? s->mask->GetComponent<Mask_Animi>() : nullptr) m->Hide();
  nail::Hide(Ref<GameObject>(&gameObject()));
  // Copied before the calls below, so the loop still compares against the finger that was open if
  // the salon's index changes.
  const int open = s->shouzhi_Current_index;
  s->Load(open);
  s->Clear_shouzhi();
  // The marks themselves are the record of the choice, so they must stay on until this loop is
  // over. With finger 1 open and marks on 1, 3 and 4, only 3 and 4 are loaded here, as 1 was done
  // above. activeSelf is used so that a mark still counts if hiding the prompt switches off its
  // parent.
  if (duihao)
    for (engine::Transform* c : duihao->transform().children()) {
      engine::Transform* mark = ChildAt(c, 0);
      const int i = c->GetSiblingIndex();
      // A ticked finger takes the open finger's design and file names.
      if (mark && mark->gameObject().activeSelf() && i != open) s->Load(i);
    }
  Ref<ShouZhangTiShi> self(this);
  // The delay keeps the marks visible while the prompt is going away.
  MyDelayCall::Run(kTickClearDelay, [self] {
    if (self) self->HideTicks();
  });
}

// The prompt itself stays open; the next tick brings the two buttons back.
void ShouZhangTiShi::Cancel() {
  MyPlaySound::SmallSuccess();
  nail::SmallSuccessAt(cancel);
  nail::Hide(cancel);
  nail::Hide(apply);
  HideTicks();
}

static const auto kRegCitieRound = engine::Register<CitieRound, engine::Behaviour>("CitieRound")
                                       .Field("tran", &CitieRound::tran)
                                       .Field("s", &CitieRound::s)
                                       .Field("zhi", &CitieRound::zhi)
                                       .Method("Show", &CitieRound::Show)
                                       .Method("Hide", &CitieRound::Hide)
                                       .Method("Clear", &CitieRound::Clear)
                                       .Method("Init", &CitieRound::Init);
static const auto kRegClockCtrl2 = engine::Register<ClockCtrl2, engine::Behaviour>("ClockCtrl2")
                                       .Field("rotate1", &ClockCtrl2::rotate1)
                                       .Field("angle1", &ClockCtrl2::angle1)
                                       .Field("rotate2", &ClockCtrl2::rotate2)
                                       .Field("angle2", &ClockCtrl2::angle2)
                                       .Field("duration", &ClockCtrl2::duration)
                                       .Field("shakeTran", &ClockCtrl2::shakeTran)
                                       .Method("Play", &ClockCtrl2::Play)
                                       .Method("Show", &ClockCtrl2::Show)
                                       .Method("Hide", &ClockCtrl2::Hide);
// Both corners come in as fields, and until they are set the decoration moves without a limit.
static const auto kRegZhuangshi = engine::Register<Zhuangshi, engine::Behaviour>("Zhuangshi")
                                      .Field("up", &Zhuangshi::up)
                                      .Field("down", &Zhuangshi::down);
// Registered under DragItemAnimLauncher rather than Behaviour, matching the class whose AnimPlay
// it extends.
static const auto kRegXieJiaShui = engine::Register<XieJiaShui, DragItemAnimLauncher>("XieJiaShui");
static const auto kRegYanWuZheDang =
    engine::Register<YanWuZheDang_Animi, engine::Behaviour>("YanWuZheDang_Animi")
        .Field("image1", &YanWuZheDang_Animi::image1)
        .Field("image2", &YanWuZheDang_Animi::image2)
        .Field("time", &YanWuZheDang_Animi::time)
        .Method("Play", &YanWuZheDang_Animi::Play)
        .Method("Finish", &YanWuZheDang_Animi::Finish);
// Tick has no registered name, because Start binds it to the marks in code with their indexes.
static const auto kRegShouZhangTiShi =
    engine::Register<ShouZhangTiShi, engine::Behaviour>("ShouZhangTiShi")
        .Field("duihao", &ShouZhangTiShi::duihao)
        .Field("cancel", &ShouZhangTiShi::cancel)
        .Field("apply", &ShouZhangTiShi::apply)
        .Method("Apply", &ShouZhangTiShi::Apply)
        .Method("Cancel", &ShouZhangTiShi::Cancel);

}  // namespace game
