#include "presentation/ui_scale_anim.h"

#include "core/delay_call.h"
#include "platform/log.h"
#include "platform/text.h"
#include "presentation/view_item_display.h"

namespace game {

// ---- TypewriterEffect ----

void TypewriterEffect::Start() {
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
  if (timer < charsPerSecond) return;
  timer = 0;
  ++currentPos;
  myText->set_text(engine::text::Utf16Prefix(words, currentPos));
  if (currentPos >= engine::text::Utf16Length(words)) OnFinish();
}

void TypewriterEffect::OnFinish() {
  timer = 0;
  isActive = false;
  currentPos = 0;
  if (myText) myText->set_text(words);
}

void TypewriterEffect::Play() {
  isPlay = true;
  Invoke("ShowSkip", kSkipDelay);
}

void TypewriterEffect::Play(std::function<void()> action, float time) {
  Play();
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

// ---- Registration ----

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
