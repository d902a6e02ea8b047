/*
 * Runs small UI effects: a scale pulse, a fade between two opacities, a cross-fade through a list
 * of images and text typed out bit by bit. The pulse and the fade are chains of tweens, where the
 * completion callback of one leg starts the opposite leg and `tweener` holds the newest. The image
 * player and the typewriter have no chain; their Update checks flags and game time and advances at
 * most one step per frame. The registrations at the end expose fields and methods to the engine by
 * name.
 */
#include "presentation/ui_scale_anim.h"

#include <utility>

#include "core/delay_call.h"
#include "core/my_widget.h"
#include "core/object_tools.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/text.h"
#include "presentation/view_item_display.h"

namespace game {

// ---- UIScaleAnim ----

void UIScaleAnim::Start() {
  if (autoStart) Leg(true);
}

void UIScaleAnim::Play() {
  Leg(true);
}

// One leg of the pulse. The duration is drawn anew for each leg, so successive legs differ when
// durationMin and durationMax do. The callback holds a Ref and tests it, because the component may
// be gone when the tween completes.
void UIScaleAnim::Leg(bool toMax) {
  engine::Ref<UIScaleAnim> self(this);
  tweener = engine::tweens::ScaleTo(transform(), toMax ? scaleMax : scaleMin,
                                    engine::random::Range(durationMin, durationMax))
                .SetEase(ease)
                .OnComplete([self, toMax] {
                  if (self) self->Leg(!toMax);
                });
}

void UIScaleAnim::Stop() {
  const float d = engine::random::Range(durationMin, durationMax);
  // Kill(false) drops the leg without completing it, so its callback cannot start the opposite
  // leg. The object then eases back to scale 1 instead of freezing at a size in between.
  tweener.Kill(false);
  engine::Ref<UIScaleAnim> self(this);
  tweener = engine::tweens::ScaleTo(transform(), {1, 1, 1}, d).SetEase(ease).OnComplete([self] {
    if (self) self->tweener.Kill(false);
  });
}

// ---- UIFadeAnim ----

void UIFadeAnim::Start() {
  if (AutoStart) Fade();
}

void UIFadeAnim::Leg(float value, bool linear, bool toMin) {
  // Each leg takes a new number, and its callback acts only while that number is still current. A
  // leg that has been replaced can therefore complete without continuing the loop.
  const unsigned loop = ++loop_;
  engine::Tween t = MyWidget::Fade(engine::Ref<engine::GameObject>(&gameObject()), value, duration);
  if (linear) t.SetEase(engine::Ease::Linear);
  engine::Ref<UIFadeAnim> self(this);
  tweener = t.OnComplete([self, loop, toMin] {
    if (!self || self->loop_ != loop) return;
    // Emptied before Show or Fade runs, since both kill whatever the handle holds and this tween
    // is still inside its own completion.
    self->tweener = {};  // this leg is over
    if (!self->isLoop) return;
    toMin ? self->Show() : self->Fade();
  });
}

void UIFadeAnim::Fade() {
  // The order matters: Kill(true) completes the running leg and so fires its callback. If that leg
  // has number 5, loop_ becomes 6 here, the callback sees the mismatch and returns, and the new
  // leg takes 7. Without this step the callback would start a leg of its own in the middle of this
  // call.
  ++loop_;
  std::exchange(tweener, engine::Tween{}).Kill(true);
  Leg(valueMin, true, true);
}

void UIFadeAnim::Show() {
  ++loop_;
  std::exchange(tweener, engine::Tween{}).Kill(true);
  Leg(valueMax, true, false);
}

// Fades to valueMin with the tween's default ease and without completing a running leg first. Only
// this leg differs: when looping, the following ones go through Show and Fade and are linear.
void UIFadeAnim::AnimPlay() {
  Leg(valueMin, false, true);
}

// ---- UIFrameAnim ----

void UIFrameAnim::Start() {
  index = 0;
  for (std::size_t i = 0; i < imgs.size(); ++i)
    MyWidget::FadeImmediate(imgs[i], i == 0 ? 1.0f : 0.0f);
  if (autoStart && !imgs.empty()) isPlaying = true;
}

void UIFrameAnim::Update() {
  if (!isPlaying) return;
  const double now = engine::Time::time();
  // The wait is counted from the last switch, so a late frame shifts the later ones and nothing is
  // caught up. With `time` 0.5 and a switch at 10.02, the next comes on the first frame after
  // 10.52.
  if (now <= static_cast<double>(lastPlayTime) + time) return;
  lastPlayTime = static_cast<float>(now);
  ShowNext();
}

void UIFrameAnim::Play() {
  isPlaying = true;
}

void UIFrameAnim::Play1Time() {
  isPlaying = true;
  isPlaying1Time = true;
}

// Leaves `index` and isPlaying1Time alone, so a later Play goes on from the same image and a
// single round still ends at its wrap.
void UIFrameAnim::Stop() {
  isPlaying = false;
}

void UIFrameAnim::FadeFrame(int i, float value) {
  const engine::Ref<engine::Transform>& frame = imgs[static_cast<std::size_t>(i)];
  SceneObjectTools::SetActive(frame, true);
  MyWidget::Fade(frame, value, fadeTime);
}

void UIFrameAnim::ShowNext() {
  if (imgs.empty()) return;
  FadeFrame(index, 0);
  // With three images, index 2 steps to 3 and wraps to 0. A single round ends at this wrap,
  // wherever it began, and the first image is still faded in below.
  if (++index >= static_cast<int>(imgs.size())) {
    index = 0;
    if (isPlaying1Time) isPlaying = isPlaying1Time = false;
  }
  FadeFrame(index, 1);
}

void UIFrameAnim::ShowLast() {
  if (imgs.empty()) return;
  FadeFrame(index, 0);
  // Stepping back from image 0 gives -1, which wraps to the last image. This direction never ends
  // a single round.
  if (--index < 0) index = static_cast<int>(imgs.size()) - 1;
  FadeFrame(index, 1);
}

// ---- TypewriterEffect ----

void TypewriterEffect::Start() {
  // Takes the text already on the component as the words to type, replacing any set before Start,
  // and blanks the display.
  isActive = true;
  timer = 0;
  myText = GetComponent<engine::Text>();
  if (!myText) {
    engine::log::Error("TypewriterEffect: no text on " + gameObject().name());
    return;
  }
  words = myText->text();
  myText->set_text("");
}

void TypewriterEffect::Update() {
  if (!isPlay || !isActive || !myText) return;
  timer += static_cast<float>(engine::Time::deltaTime());
  // charsPerSecond is used as the seconds between two steps: 0.2 gives at most five steps a
  // second. The timer restarts from 0, so a long frame still adds only one.
  if (timer < charsPerSecond) return;
  timer = 0;
  ++currentPos;
  // Positions count UTF-16 units, not bytes of `words`, and the end test below uses the same
  // measure.
  myText->set_text(engine::text::Utf16Prefix(words, currentPos));
  if (currentPos >= engine::text::Utf16Length(words)) OnFinish();
}

// Shows the full text at once and rewinds. isPlay is left as it was, so StartEffect alone can type
// the same words again after a normal end.
void TypewriterEffect::OnFinish() {
  timer = 0;
  isActive = false;
  currentPos = 0;
  if (myText) myText->set_text(words);
}

void TypewriterEffect::Play() {
  isPlay = true;
  // Invoked by name, so the string must match the method name registered below.
  Invoke("ShowSkip", kSkipDelay);
}

void TypewriterEffect::Play(std::function<void()> action, float time) {
  Play();
  // The action depends on the delay alone, not on the typing having ended.
  MyDelayCall::Run(time, std::move(action));
}

void TypewriterEffect::ShowSkip() {
  if (!skip) return;
  auto display = skip->GetComponent<ViewItemDisplay>();
  if (!display) {
    engine::log::Error("TypewriterEffect: no ViewItemDisplay on " + skip->name());
    return;
  }
  display->SoundName = kSkipSound;
  display->Show();
}

void TypewriterEffect::Init(const std::string& str) {
  // Called for its rewind of currentPos; the old words it puts on display are blanked below.
  // Typing then waits for Play, because isPlay is cleared.
  OnFinish();
  isActive = true;
  isPlay = false;
  timer = 0;
  words = str;
  if (myText) myText->set_text("");
}

void TypewriterEffect::StartEffect() {
  isActive = true;
}

// ---- UIAnimBase ----

void UIAnimBase::Start() {
  // Init runs even without autoStart, so a later Play by hand finds it done.
  Init();
  if (autoStart) Play();
}

// ---- Registration ----

static const auto kRegUIScaleAnim = engine::Register<UIScaleAnim, engine::Behaviour>("UIScaleAnim")
                                        .Field("scaleMin", &UIScaleAnim::scaleMin)
                                        .Field("scaleMax", &UIScaleAnim::scaleMax)
                                        .Field("durationMin", &UIScaleAnim::durationMin)
                                        .Field("durationMax", &UIScaleAnim::durationMax)
                                        .Field("ease", &UIScaleAnim::ease)
                                        .Field("autoStart", &UIScaleAnim::autoStart)
                                        .Field("StopWhenTouch", &UIScaleAnim::StopWhenTouch)
                                        .Method("Play", &UIScaleAnim::Play)
                                        .Method("Stop", &UIScaleAnim::Stop);

static const auto kRegUIFadeAnim = engine::Register<UIFadeAnim, engine::Behaviour>("UIFadeAnim")
                                       .Field("duration", &UIFadeAnim::duration)
                                       .Field("valueMin", &UIFadeAnim::valueMin)
                                       .Field("valueMax", &UIFadeAnim::valueMax)
                                       .Field("AutoStart", &UIFadeAnim::AutoStart)
                                       .Field("isLoop", &UIFadeAnim::isLoop)
                                       .Method("Fade", &UIFadeAnim::Fade)
                                       .Method("Show", &UIFadeAnim::Show)
                                       .Method("AnimPlay", &UIFadeAnim::AnimPlay)
                                       .Method("Init", &UIFadeAnim::Init);

static const auto kRegUIFrameAnim = engine::Register<UIFrameAnim, engine::Behaviour>("UIFrameAnim")
                                        .Field("imgs", &UIFrameAnim::imgs)
                                        .Field("autoStart", &UIFrameAnim::autoStart)
                                        .Field("time", &UIFrameAnim::time)
                                        .Field("index", &UIFrameAnim::index)
                                        .Field("fadeTime", &UIFrameAnim::fadeTime)
                                        .Field("lastPlayTime", &UIFrameAnim::lastPlayTime)
                                        .Field("isPlaying", &UIFrameAnim::isPlaying)
                                        .Field("isPlaying1Time", &UIFrameAnim::isPlaying1Time)
                                        .Method("Play", &UIFrameAnim::Play)
                                        .Method("Play1Time", &UIFrameAnim::Play1Time)
                                        .Method("Stop", &UIFrameAnim::Stop)
                                        .Method("ShowNext", &UIFrameAnim::ShowNext)
                                        .Method("ShowLast", &UIFrameAnim::ShowLast);

static const auto kRegUIAnimBase = engine::Register<UIAnimBase, engine::Behaviour>("UIAnimBase")
                                       .Field("autoStart", &UIAnimBase::autoStart)
                                       .Method("Init", &UIAnimBase::Init)
                                       .Method("Play", &UIAnimBase::Play);

// The cast picks the Play without arguments, as the name alone is ambiguous between the two
// overloads.
static const auto kRegTypewriterEffect =
    engine::Register<TypewriterEffect, engine::Behaviour>("TypewriterEffect")
        .Field("charsPerSecond", &TypewriterEffect::charsPerSecond)
        .Field("words", &TypewriterEffect::words)
        .Field("isActive", &TypewriterEffect::isActive)
        .Field("timer", &TypewriterEffect::timer)
        .Field("myText", &TypewriterEffect::myText)
        .Field("currentPos", &TypewriterEffect::currentPos)
        .Field("isPlay", &TypewriterEffect::isPlay)
        .Field("skip", &TypewriterEffect::skip)
        .Method("Play", static_cast<void (TypewriterEffect::*)()>(&TypewriterEffect::Play))
        .Method("Init", &TypewriterEffect::Init)
        .Method("StartEffect", &TypewriterEffect::StartEffect)
        .Method("ShowSkip", &TypewriterEffect::ShowSkip);

}  // namespace game
