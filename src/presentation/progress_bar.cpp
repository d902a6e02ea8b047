/*
 * Shows progress on a slider or a filled image and counts named scores that can drive the bar.
 * ProgressBar owns the showing state, the particles and the slider tween; ProgressBar2 sends
 * values to a ProgressBarDisplay and moves a head image along with them. MyCount reaches the bar
 * through the shared ProgressBar::Instance, so a bar marked IsInstance must have woken before a
 * score is to be shown. A counter must be added with AddFun, or be in the registered list, before
 * AddScore can find it.
 */
#include "presentation/progress_bar.h"

#include "core/delay_call.h"
#include "platform/log.h"
#include "platform/ui_tweens.h"
#include "presentation/view_item_display.h"

namespace game {

// ---- ProgressBarDisplay ----

void ProgressBarDisplay::UpdateValue(float value_, float time) {
  if (!fill) {
    engine::log::Error("ProgressBarDisplay: no fill image on " + gameObject().name());
    return;
  }
  // A time of 0 sets the fill directly with no tween, which is how ProgressBar2::ShowWithZero
  // empties it.
  if (time != 0)
    engine::tweens::FillTo(*fill, value_, time).SetEase(engine::Ease::Linear);
  else
    fill->set_fillAmount(value_);
}

// Stops the fill tween and writes no value itself.
void ProgressBarDisplay::Set0() {
  if (fill) engine::tweens::Kill(*fill, false);
}

void ProgressBarDisplay::DisplayUpdateTest() {
  if (fill) fill->set_fillAmount(value);
}

// ---- ProgressBar ----

void ProgressBar::Awake() {
  // When several bars are marked, the one that wakes last is the shared one.
  if (IsInstance) Instance = this;
}

void ProgressBar::Start() {
  particleSystems = GetComponentsInChildren<engine::ParticleSystem>();
}

// Logs a missing display and returns null; the callers test for that, so the showing state and the
// particles still change without one.
engine::Ref<ViewItemDisplay> ProgressBar::Display() {
  engine::Ref<ViewItemDisplay> d = GetComponent<ViewItemDisplay>();
  if (!d) engine::log::Error("ProgressBar: no ViewItemDisplay on " + gameObject().name());
  return d;
}

// True only when the call changed the state; ProgressBar2::ShowWithZero relies on this to empty
// its fill on a fresh show.
bool ProgressBar::Show() {
  if (isShowing) return false;
  isShowing = true;
  if (auto d = Display()) d->Show();
  for (const auto& ps : particleSystems) {
    if (!ps) continue;
    ps->gameObject().SetActive(true);
    ps->Play();
  }
  return true;
}

void ProgressBar::ShowWithZero() {
  if (slider) {
    // A tween left running would write over the 0 set next.
    engine::tweens::Kill(*slider, false);
    slider->set_value(0);
  }
  Show();
}

void ProgressBar::Stop() {
  if (slider) engine::tweens::Kill(*slider, false);
}

void ProgressBar::UpdateValue(float value, float duration) {
  if (!slider) {
    engine::log::Error("ProgressBar: no slider on " + gameObject().name());
    return;
  }
  // Kept so that Hide can stop it.
  tweener = engine::tweens::ValueTo(*slider, value, duration).SetEase(engine::Ease::Linear);
}

void ProgressBar::Hide(bool check) {
  // Comes before the showing check, so the value tween is stopped even when the bar is already
  // hidden.
  tweener.Kill(false);
  if (!isShowing) return;
  isShowing = false;
  if (auto d = Display()) d->Hide(check);
  for (const auto& ps : particleSystems) {
    if (!ps) continue;
    ps->Stop();
    ps->gameObject().SetActive(false);
  }
}

// A timed run: the slider goes from 0 to 1 at an even pace over `time` seconds, and the bar hides
// when the same time is up.
void ProgressBar::Show(float time) {
  ShowWithZero();
  UpdateValue(1, time);
  engine::Ref<ProgressBar> self(this);
  MyDelayCall::Run(time, [self] {
    if (self) self->Hide(false);
  });
}

// ---- ProgressBar2 ----

void ProgressBar2::ShowWithZero() {
  if (headImg) headImg->set_position(headImgStartPos->position());
  if (Show() && display) display->UpdateValue(0, 0);
}

void ProgressBar2::UpdateValue(float value, float duration) {
  if (display) display->UpdateValue(value, duration);
  if (headImg) {
    headImg->SetParent(headImgEndPos.get(), true);
    // A point on the line between the two ends: with x from 100 to 500 and a value of 0.25 the
    // head goes to 200. Values outside 0 to 1 are not clamped and would carry it past an end.
    const engine::Vec3 a = headImgStartPos->position(), b = headImgEndPos->position();
    engine::tweens::MoveTo(*headImg, a + (b - a) * value, duration);
  }
  // The event is rate limited for this bar; an update that comes too soon still moves the fill and
  // the head.
  if (LimitExec::Instance()->IsUsable(kLimitKey, kEventInterval, this)) valueChangeEvent.Invoke();
}

void ProgressBar2::Hide(bool check) {
  ProgressBar::Hide(check);
  // The base class knows only its own tweener, so the fill tween of the display is stopped here.
  if (display && display->fill) engine::tweens::Kill(*display->fill, false);
}

// ---- MyCount ----

void MyCount::AddFun(const std::string& funName, int scoreMax, bool showProgressBar,
                     std::function<void(float)> beforeValueChangeAction,
                     std::function<void(float)> afterValueChangeAction) {
  // AddScore looks counters up by name, so names stay unique: a repeated one is logged and the
  // first keeps its limits and listeners.
  for (const CountInfo& c : countInfoList)
    if (c.funName == funName) {
      engine::log::Info(kDuplicateLog);
      return;
    }
  CountInfo info;
  info.funName = funName;
  info.scoreMax = scoreMax;
  info.showProgressBar = showProgressBar;
  // An empty function is not added, since calling one throws.
  if (beforeValueChangeAction)
    info.beforeValueChangeEvent.AddListener(std::move(beforeValueChangeAction));
  if (afterValueChangeAction)
    info.afterValueChangeEvent.AddListener(std::move(afterValueChangeAction));
  countInfoList.push_back(std::move(info));
}

void MyCount::AddScore(const std::string& funName) {
  CountInfo* info = nullptr;
  for (CountInfo& c : countInfoList)
    if (c.funName == funName) {
      info = &c;
      break;
    }
  if (!info) {
    engine::log::Info(kUnknownLog);
    return;
  }
  // A full counter ignores further points and raises no events. A score of 0 with a scoreMax of 0
  // also returns here, before the maximum is used as a divisor.
  if (info->score >= info->scoreMax) return;
  engine::Ref<ProgressBar> bar = ProgressBar::Instance;
  // The missing bar is only logged; the score and its events go on without it.
  if (info->showProgressBar && !bar) {
    engine::log::Error("MyCount: no shared progress bar in the scene");
  }
  if (info->score == 0 && info->showProgressBar && bar) bar->ShowWithZero();
  const float max = static_cast<float>(info->scoreMax);
  // Both events run before the score is raised. With scoreMax 4 and score 1 they receive 0.25 and
  // 0.5, and then the score becomes 2 and the bar moves to 0.5. Listeners must not add counters,
  // because `info` points into the list.
  info->beforeValueChangeEvent.Invoke(static_cast<float>(info->score) / max);
  info->afterValueChangeEvent.Invoke(static_cast<float>(info->score + 1) / max);
  ++info->score;
  if (info->showProgressBar && bar) {
    bar->UpdateValue(static_cast<float>(info->score) / max, 0.2f);
    // The delay equals the 0.2 s of the last fill, so the bar is seen full before it hides.
    if (info->score == info->scoreMax)
      MyDelayCall::Run(0.2, [bar] {
        if (bar) bar->Hide(false);
      });
  }
}

// ---- Registration ----

static const auto kRegProgressBarDisplay =
    engine::Register<ProgressBarDisplay, engine::Behaviour>("ProgressBarDisplay")
        .Field("fill", &ProgressBarDisplay::fill)
        .Field("value", &ProgressBarDisplay::value)
        .Method("Set0", &ProgressBarDisplay::Set0)
        .Method("DisplayUpdateTest", &ProgressBarDisplay::DisplayUpdateTest)
        .Method("Play", &ProgressBarDisplay::Play);

static const auto kRegProgressBar = engine::Register<ProgressBar, engine::Behaviour>("ProgressBar")
                                        .Field("slider", &ProgressBar::slider)
                                        .Field("particleSystems", &ProgressBar::particleSystems)
                                        .Field("IsInstance", &ProgressBar::IsInstance)
                                        .Field("isShowing", &ProgressBar::isShowing)
                                        .Method("ShowWithZero", &ProgressBar::ShowWithZero)
                                        .Method("Stop", &ProgressBar::Stop);

static const auto kRegProgressBar2 =
    engine::Register<ProgressBar2, ProgressBar>("ProgressBar2")
        .Field("display", &ProgressBar2::display)
        .Field("headImg", &ProgressBar2::headImg)
        .Field("headImgStartPos", &ProgressBar2::headImgStartPos)
        .Field("headImgEndPos", &ProgressBar2::headImgEndPos)
        .Field("valueChangeEvent", &ProgressBar2::valueChangeEvent);

// One initializer registers both types, so that CountInfo is known before the MyCount field that
// holds a list of them.
static const auto kRegMyCount = [] {
  engine::Register<MyCount::CountInfo>("CountInfo")
      .Field("funName", &MyCount::CountInfo::funName)
      .Field("score", &MyCount::CountInfo::score)
      .Field("scoreMax", &MyCount::CountInfo::scoreMax)
      .Field("showProgressBar", &MyCount::CountInfo::showProgressBar)
      .Field("beforeValueChangeEvent", &MyCount::CountInfo::beforeValueChangeEvent)
      .Field("afterValueChangeEvent", &MyCount::CountInfo::afterValueChangeEvent);
  return engine::Register<MyCount, engine::Behaviour>("MyCount").Field("countInfoList",
                                                                       &MyCount::countInfoList);
}();

}  // namespace game
