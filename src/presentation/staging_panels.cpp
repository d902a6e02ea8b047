/*
 * Runs short timed scenes: a step is done at once and the later ones are queued as delayed calls,
 * by name or as lambdas that hold a Ref and test it before use. The picture countdown and the
 * four-item count queue their whole run up front, the page flipper queues one page at a time, and
 * the text countdown works from Update instead, comparing the time left with the number shown. The
 * comic page, the four-item count and the countdowns report their end by message, event or both;
 * the pages and the clock just end hidden. The registrations at the bottom make fields and methods
 * reachable by name.
 */
#include "presentation/staging_panels.h"

#include <algorithm>
#include <cmath>

#include "core/delay_call.h"
#include "core/my_play_sound.h"
#include "core/my_widget.h"
#include "core/object_tools.h"
#include "platform/delayed_call.h"
#include "platform/log.h"
#include "platform/rect_transform.h"
#include "platform/tween.h"
#include "platform/ui_widgets.h"
#include "presentation/view_item_display.h"

namespace game {

namespace {
using engine::Ref;

// A null transform and an object without the component both give null, so callers need a single
// test.
Ref<ViewItemDisplay> DisplayOn(const Ref<engine::Transform>& t) {
  return t ? t->gameObject().GetComponent<ViewItemDisplay>() : nullptr;
}

// Halves go to the even neighbour.
int RoundHalfEven(double v) {
  // nearbyint follows the current rounding mode, to-nearest-even by default: 2.5 gives 2 and 3.5
  // gives 4, where std::round would give 3 and 4.
  return static_cast<int>(std::nearbyint(v));
}
}  // namespace

// ---- ComicShow ----

void ComicShow::Start() {
  if (!wenZiViewCloseBtn) return;
  if (auto button = wenZiViewCloseBtn->gameObject().GetComponent<engine::Button>()) {
    Ref<ComicShow> self(this);
    button->onClick.AddListener([self] {
      if (self) self->CloseBtnClick();
    });
  }
}

// The caption Ref is copied now, so the panel that was set when Play ran is the one shown 0.5 s
// later, even if the field changes meanwhile.
void ComicShow::Play() {
  if (auto page = GetComponent<ViewItemDisplay>()) page->Show();
  Ref<engine::Transform> caption = wenZiView;
  engine::delayed::Run(kCaptionDelay, [caption] {
    if (auto d = DisplayOn(caption)) d->Show();
  });
}

// A tap accepted at 10 s hides the caption at once, the page at 10.5 s and sends finMsg at 11 s.
// Taps before 11 s are dropped, so the sequence is not queued twice by a double tap.
void ComicShow::CloseBtnClick() {
  const double now = engine::Time::time();
  if (now < lastClickTime + kTapInterval) return;
  lastClickTime = static_cast<float>(now);
  MyPlaySound::Play(kClickSound);
  // A missing display is only logged: the rest of the close still runs, so whoever waits for
  // finMsg is not left hanging.
  if (auto d = DisplayOn(wenZiView))
    d->Hide();
  else
    engine::log::Error("ComicShow: wenZiView has no ViewItemDisplay on " + name());
  Ref<ComicShow> self(this);
  engine::delayed::Run(0.5, [self] {
    if (!self) return;
    if (auto page = self->GetComponent<ViewItemDisplay>()) page->Hide();
  });
  // This wait counts from the tap, not from the page's hide, which leaves the page half a second
  // to disappear before the report.
  engine::delayed::Run(1, [self] {
    if (self) self->finMsg.SendMessage();
  });
}

// Can be run again on the same page: components are added only where they are missing, and a close
// button is created only when none is set.
void ComicShow::EditorInit() {
  Ref<ViewItemDisplay> page = MethodExtensionForStage::GetOrAddComponent<ViewItemDisplay>(*this);
  page->displayAnimType = DisplayAnimType::Fade;
  MyWidget::ToFullScreen(Ref<engine::GameObject>(&gameObject()));
  auto makeTappable = [](engine::GameObject& go) {
    MyWidget::ToFullScreen(Ref<engine::GameObject>(&go));
    Ref<engine::Image> image = go.GetComponent<engine::Image>();
    if (!image) image = go.AddComponent<engine::Image>();
    // Alpha 0 keeps the full-page image invisible, so the page under the button is still seen.
    image->set_color({1, 1, 1, 0});
    if (!go.GetComponent<engine::Button>()) go.AddComponent<engine::Button>();
  };
  if (!wenZiViewCloseBtn) {
    Ref<engine::GameObject> btn = engine::GameObject::Create(kCloseButtonName, &transform());
    btn->AddComponent<engine::RectTransform>();
    makeTappable(*btn);
    // Taken after the rect transform was added, because that replaces the object's plain transform
    // and an earlier pointer would be the old one.
    wenZiViewCloseBtn = &btn->transform();
  } else if (!wenZiViewCloseBtn->gameObject().GetComponent<engine::Button>()) {
    // An object that already has a Button is left as it is, with its own size and picture.
    makeTappable(wenZiViewCloseBtn->gameObject());
  }
  if (wenZiView) MethodExtensionForStage::GetOrAddComponent<ViewItemDisplay>(wenZiView);
}

// ---- Ready ----

void Ready::Play() {
  if (tran.size() < static_cast<std::size_t>(kItems)) {
    engine::log::Error("Ready: four items are needed on " + name());
    return;
  }
  Show(0);
  Ref<Ready> self(this);
  for (int k = 1; k < kItems; ++k)
    MyDelayCall::Run(2.0 * k * time, [self, k] {
      if (self) self->Show(k);
    });
  MyDelayCall::Run(2.0 * kItems * time, [self] {
    if (self) self->finishEvent.Invoke();
  });
}

// Also callable by name, so it checks the index itself. An empty slot is logged and its turn
// passes; the other items keep their times.
void Ready::Show(int num) {
  if (num < 0 || num >= static_cast<int>(tran.size()) || !tran[static_cast<std::size_t>(num)]) {
    engine::log::Error("Ready: no item " + std::to_string(num) + " on " + name());
    return;
  }
  Ref<engine::Transform> item = tran[static_cast<std::size_t>(num)];
  // Copied so that growing and shrinking take the same time even if `time` is changed in between.
  const float t = time;
  // Growing starts from whatever scale the item has; shrinking leaves it at 0, ready for another
  // run.
  engine::tweens::ScaleTo(*item, engine::Vec3{1, 1, 1}, t).OnComplete([item, t] {
    if (item) engine::tweens::ScaleTo(*item, engine::Vec3{0, 0, 0}, t);
  });
}

// ---- CountDown ----

void CountDown::Awake() {
  itemDisplayInOrder.Init();
  // With raycasts off, touches pass through the countdown to what lies beneath it.
  MethodExtensionForStage::GetOrAddComponent<engine::CanvasGroup>(*this)->set_blocksRaycasts(false);
}

// With a count of 3, the first sound comes at once, ShowNext runs at 1, 2 and 3 s and Finish at 4
// s, so the last picture also gets its second.
void CountDown::Play() {
  itemDisplayInOrder.Play();
  MyPlaySound::Play(kSound);
  const int n = itemDisplayInOrder.count();
  for (int k = 1; k <= n; ++k)
    Invoke("ShowNext", k);
  Invoke("Finish", n + 1);
}

void CountDown::ShowNext() {
  if (itemDisplayInOrder.ShowNext()) MyPlaySound::Play(kSound);
}

void CountDown::Finish() {
  // When Finish is called early, this drops the steps still queued, including the timed Finish,
  // which would otherwise report a second time.
  CancelInvoke();
  finishMessage.SendMessage();
  finishEvent.Invoke();
}

// ---- CountDown2 ----

void CountDown2::Play() {
  // Without a text nothing starts, so neither the message nor the event will come.
  if (!timeTxt) {
    engine::log::Error("CountDown2: no timeTxt on " + name());
    return;
  }
  isPlaying = true;
  gameStartTime = static_cast<float>(engine::Time::time());
  // Set before the first Update, so the first swap waits until the rounded time really differs. A
  // gameTime above 999 shows 999 until less than that remains.
  shownTime_ = std::clamp(RoundHalfEven(gameTime), 0, kMaxShown);
  timeTxt->set_text(std::to_string(shownTime_));
}

void CountDown2::Update() {
  if (!isPlaying || !timeTxt) return;
  const double elapsed = engine::Time::time() - gameStartTime;
  // Rounded, not cut off: from 60, the value is still 60 at 0.5 s (59.5 goes to the even 60),
  // becomes 58 at 1.5 s, and reaches 0 at 59.5 s.
  const int remaining = std::clamp(RoundHalfEven(gameTime - elapsed), 0, kMaxShown);
  if (remaining == shownTime_) return;
  Ref<LimitExec> limit = LimitExec::Instance();
  // shownTime_ changes only when Write runs 0.3 s later, so until then each frame finds the same
  // difference; the 0.5 s limit keeps those frames from starting the swap again. A refused frame
  // loses nothing, as the difference is still there on the next one.
  if (!limit || !limit->IsUsable(kLimitKey, kLimitInterval, this)) return;
  engine::tweens::ScaleTo(timeTxt->transform(), 0.0f, 0.2);
  Ref<CountDown2> self(this);
  // The text shrinks in 0.2 s, so at 0.3 s the number changes while it is invisible; Write then
  // grows it back in 0.1 s.
  engine::delayed::Run(0.3, [self, remaining] {
    if (self) self->Write(remaining);
  });
  MyPlaySound::Play(kSound);
  // The end is reported as soon as 0 is due. Write does not look at isPlaying, so the 0 still
  // appears 0.3 s later.
  if (remaining <= 0) Finish();
}

void CountDown2::Write(int value) {
  if (!timeTxt) return;
  shownTime_ = value;
  timeTxt->set_text(std::to_string(value));
  engine::tweens::ScaleTo(timeTxt->transform(), 1.0f, 0.1);
}

void CountDown2::Finish() {
  // Cleared before reporting, so a listener that calls Play again is not switched off afterwards.
  isPlaying = false;
  finishMessage.SendMessage();
  finishEvent.Invoke();
}

// ---- Book ----

void Book::Awake() {
  // Child order is page order; the children go behind pages already in the list.
  for (engine::Transform* child : transform().children())
    images.emplace_back(&child->gameObject());
}

void Book::SetPage(int index, bool on) {
  // Next and Prev can be called by name with num anywhere, so an index outside the list is
  // ignored.
  if (index < 0 || index >= static_cast<int>(images.size())) return;
  SceneObjectTools::SetActive(images[static_cast<std::size_t>(index)], on);
}

// With three pages and time 0.05, the pages show at 0, 0.05 and 0.1 s, and the last one is hidden
// at 0.15 s, leaving none visible.
void Book::Left() {
  if (images.empty()) {
    engine::log::Error("Book: no pages on " + name());
    return;
  }
  num = 0;
  SetPage(0, true);
  Next();
}

void Book::Next() {
  // num moves before the wait, so the delayed call hides num - 1 and shows num. Both directions
  // use this one counter: let one run end before starting the other.
  ++num;
  Ref<Book> self(this);
  MyDelayCall::Run(time, [self] {
    if (!self) return;
    self->SetPage(self->num - 1, false);
    if (self->num < static_cast<int>(self->images.size())) {
      self->SetPage(self->num, true);
      self->Next();
    }
  });
}

void Book::Right() {
  if (images.empty()) {
    engine::log::Error("Book: no pages on " + name());
    return;
  }
  num = static_cast<int>(images.size()) - 1;
  SetPage(num, true);
  Prev();
}

// The mirror of Next: num is already one lower when the wait ends, and the run stops at -1 after
// hiding page 0.
void Book::Prev() {
  --num;
  Ref<Book> self(this);
  MyDelayCall::Run(time, [self] {
    if (!self) return;
    self->SetPage(self->num + 1, false);
    if (self->num >= 0) {
      self->SetPage(self->num, true);
      self->Prev();
    }
  });
}

// ---- ClockCtrl ----

Ref<ViewItemDisplay> ClockCtrl::Display() {
  Ref<ViewItemDisplay> d = GetComponent<ViewItemDisplay>();
  if (!d) engine::log::Error("ClockCtrl: no ViewItemDisplay on " + name());
  return d;
}

// duration covers the whole scene: when the clock has to appear first, 0.8 s of it goes to that,
// so 3 s leaves 2.2 s of turning. It must therefore be longer than kShowWait. Without a display
// the hands still turn.
void ClockCtrl::Play() {
  float d = 0;
  if (auto display = Display(); display && !display->isShowing()) {
    Show();
    d = kShowWait;
  }
  const engine::Vec3 zero{};
  // Forwards starts at zero and ends at the set angles; backwards starts at the angles and goes
  // home. The flag is read again after the wait, so it must not change in between.
  if (isClockwise) {
    if (rotate1) rotate1->set_localEulerAngles(zero);
    if (rotate2) rotate2->set_localEulerAngles(zero);
  } else {
    if (rotate1) rotate1->set_localEulerAngles(angle1);
    if (rotate2) rotate2->set_localEulerAngles(angle2);
  }
  Ref<ClockCtrl> self(this);
  const float t = duration - d;
  MyDelayCall::Run(d, [self, t] {
    if (!self) return;
    if (self->isClockwise) {
      MyWidget::Rotate(self->rotate1, self->angle1, t);
      MyWidget::Rotate(self->rotate2, self->angle2, t);
    } else {
      self->TurnHome(self->rotate1, t);
      self->TurnHome(self->rotate2, t);
    }
    // Two ticks per second of turning: 2.2 s gives 4.4, so 4 ticks, with 0, 0.5, 1 and 1.5 as
    // their second argument.
    const int ticks = RoundHalfEven(t * 2.0);
    for (int k = 0; k < ticks; ++k)
      MyPlaySound::Play(kTickSound, 0.5f * static_cast<float>(k));
    MyDelayCall::Run(t, [self] {
      if (self) self->Hide();
    });
  });
}

void ClockCtrl::TurnHome(const Ref<engine::Transform>& hand, float time) {
  MyWidget::Rotate(hand, {0, 0, 0}, time);
}

void ClockCtrl::Show() {
  if (auto display = Display(); display && !display->isShowing()) display->Show();
}

void ClockCtrl::Hide() {
  if (auto display = Display()) display->Hide();
}

// Turns the first hand alone for 3 s, whatever duration and isClockwise say.
void ClockCtrl::Test() {
  if (!rotate1) return;
  rotate1->set_localEulerAngles(angle1);
  MyWidget::Rotate(rotate1, {0, 0, 90}, 3);
}

// ---- Registration ----

static const auto kRegComicShow = engine::Register<ComicShow, engine::Behaviour>("ComicShow")
                                      .Field("finMsg", &ComicShow::finMsg)
                                      .Field("wenZiView", &ComicShow::wenZiView)
                                      .Field("wenZiViewCloseBtn", &ComicShow::wenZiViewCloseBtn)
                                      .Field("lastClickTime", &ComicShow::lastClickTime)
                                      .Method("Play", &ComicShow::Play)
                                      .Method("CloseBtnClick", &ComicShow::CloseBtnClick)
                                      .Method("EditorInit", &ComicShow::EditorInit);

static const auto kRegReady = engine::Register<Ready, engine::Behaviour>("Ready")
                                  .Field("tran", &Ready::tran)
                                  .Field("time", &Ready::time)
                                  .Field("finishEvent", &Ready::finishEvent)
                                  .Method("Play", &Ready::Play)
                                  .Method("Show", &Ready::Show);

// CountDown::Play queues "ShowNext" and "Finish" by these strings, so a renamed method must be
// changed in both places.
static const auto kRegCountDown = engine::Register<CountDown, engine::Behaviour>("CountDown")
                                      .Field("itemDisplayInOrder", &CountDown::itemDisplayInOrder)
                                      .Field("finishMessage", &CountDown::finishMessage)
                                      .Field("finishEvent", &CountDown::finishEvent)
                                      .Method("Play", &CountDown::Play)
                                      .Method("ShowNext", &CountDown::ShowNext)
                                      .Method("Finish", &CountDown::Finish);

static const auto kRegCountDown2 = engine::Register<CountDown2, engine::Behaviour>("CountDown2")
                                       .Field("gameTime", &CountDown2::gameTime)
                                       .Field("gameStartTime", &CountDown2::gameStartTime)
                                       .Field("timeTxt", &CountDown2::timeTxt)
                                       .Field("finishMessage", &CountDown2::finishMessage)
                                       .Field("finishEvent", &CountDown2::finishEvent)
                                       .Field("isPlaying", &CountDown2::isPlaying)
                                       .Method("Play", &CountDown2::Play)
                                       .Method("Stop", &CountDown2::Stop)
                                       .Method("Finish", &CountDown2::Finish);

static const auto kRegBook = engine::Register<Book, engine::Behaviour>("Book")
                                 .Field("images", &Book::images)
                                 .Field("time", &Book::time)
                                 .Field("num", &Book::num)
                                 .Method("Left", &Book::Left)
                                 .Method("Right", &Book::Right)
                                 .Method("Next", &Book::Next)
                                 .Method("Prev", &Book::Prev);

static const auto kRegClockCtrl = engine::Register<ClockCtrl, engine::Behaviour>("ClockCtrl")
                                      .Field("rotate1", &ClockCtrl::rotate1)
                                      .Field("angle1", &ClockCtrl::angle1)
                                      .Field("rotate2", &ClockCtrl::rotate2)
                                      .Field("angle2", &ClockCtrl::angle2)
                                      .Field("duration", &ClockCtrl::duration)
                                      .Field("isClockwise", &ClockCtrl::isClockwise)
                                      .Method("Play", &ClockCtrl::Play)
                                      .Method("Show", &ClockCtrl::Show)
                                      .Method("Hide", &ClockCtrl::Hide)
                                      .Method("Test", &ClockCtrl::Test);

}  // namespace game
