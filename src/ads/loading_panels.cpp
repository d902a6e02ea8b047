#include "ads/loading_panels.h"

#include <algorithm>
#include <cmath>

#include "ads/ad_manager.h"
#include "platform/log.h"

namespace game {

namespace {
void SetLook(engine::Image* image, const std::shared_ptr<engine::Sprite>& sprite) {
  if (image) image->set_sprite(sprite);
}
void SetColor(engine::Text* text, engine::Color c) {
  if (text) text->set_color(c);
}
}  // namespace

void NativeADLoadAnim::SetButtonShown(bool on) {
  if (jiXuBtn) jiXuBtn->gameObject().SetActive(on);
}

void NativeADLoadAnim::Start() {
  SetButtonShown(false);
  if (jiXuBtn) {
    engine::Ref<NativeADLoadAnim> self(this);
    jiXuBtn->onClick.AddListener([self] {
      if (self) self->AnimEnd();
    });
  }
  engine::Ref<MyADManager> ad = MyADManager::Instance;
  if (!ad) return;
  if (ad->companyType == CompanyType::Pellidor) {
    SetColor(text.get(), text_Color_Pellidor);
    SetColor(loadingTxt.get(), text_Color_Pellidor);
    SetLook(di.get(), di_Sprite_Pellidor);
    SetLook(fill.get(), fill_Sprite_Pellidor);
    SetLook(loading.get(), loading_Sprite_Pellidor);
  } else if (ad->companyType == CompanyType::Ombrelline) {
    SetColor(text.get(), text_Color_Ombrelline);
    SetColor(loadingTxt.get(), text_Color_Ombrelline);
    SetLook(di.get(), di_Sprite_Ombrelline);
    SetLook(fill.get(), fill_Sprite_Ombrelline);
    SetLook(loading.get(), loading_Sprite_Ombrelline);
  }
}

void NativeADLoadAnim::Play(std::function<void()> finAction) {
  startTime = static_cast<float>(engine::Time::time());
  if (displayPack) displayPack->SetActive(true);
  SetButtonShown(false);
  if (text) text->set_text("0");
  if (fill) fill->set_fillAmount(0);
  isPlaying = true;
  MyADManager::StaticShowNative();
  // The finish action is the only listener: the calls wired in data go too.
  finEvent.RemoveAllListeners();
  finEvent.RemovePersistentCalls();
  if (finAction) finEvent.AddListener(std::move(finAction));
}

void NativeADLoadAnim::Update() {
  if (!isPlaying) return;
  // A count without a length is over at once (and divides by nothing).
  float t = animTime > 0 ? (static_cast<float>(engine::Time::time()) - startTime) / animTime : 1;
  // Halves round to the even neighbour: 12.5 % reads 12, 37.5 % reads 38.
  float percent = std::clamp(std::nearbyint(100 * t), 0.0f, 100.0f);
  if (text) text->set_text(std::to_string(static_cast<int>(percent)) + "%");
  if (fill) fill->set_fillAmount(t);
  if (t < 1) return;
  isPlaying = false;
  engine::Ref<MyADManager> ad = MyADManager::Instance;
  if (ad && ad->aDType == ADType::Honor && !ad->IsAutoPassLoading) {
    // The player ends the panel with the continue button.
    if (displayPack) displayPack->SetActive(false);
    SetButtonShown(true);
  } else {
    AnimEnd();
  }
}

void NativeADLoadAnim::AnimEnd() {
  SetButtonShown(false);
  engine::log::Info("Stage CloseNative 1");
  MyADManager::StaticCloseNative();
  finEvent.Invoke();
}

namespace {
using N = NativeADLoadAnim;
const auto kRegNativeADLoadAnim =
    engine::Register<N, engine::Behaviour>("NativeADLoadAnim")
        .Field("text", &N::text)
        .Field("di", &N::di)
        .Field("fill", &N::fill)
        .Field("loading", &N::loading)
        .Field("loadingTxt", &N::loadingTxt)
        .Field("displayPack", &N::displayPack)
        .Field("jiXuBtn", &N::jiXuBtn)
        .Field("di_Sprite_Pellidor", &N::di_Sprite_Pellidor)
        .Field("fill_Sprite_Pellidor", &N::fill_Sprite_Pellidor)
        .Field("loading_Sprite_Pellidor", &N::loading_Sprite_Pellidor)
        .Field("text_Color_Pellidor", &N::text_Color_Pellidor)
        .Field("di_Sprite_Ombrelline", &N::di_Sprite_Ombrelline)
        .Field("fill_Sprite_Ombrelline", &N::fill_Sprite_Ombrelline)
        .Field("loading_Sprite_Ombrelline", &N::loading_Sprite_Ombrelline)
        .Field("text_Color_Ombrelline", &N::text_Color_Ombrelline)
        .Field("startTime", &N::startTime)
        .Field("animTime", &N::animTime)
        .Field("isPlaying", &N::isPlaying)
        .Field("finEvent", &N::finEvent)
        .Method("AnimEnd", &N::AnimEnd)
        .Method("Finish", &N::Finish);
}  // namespace

}  // namespace game
