#include "presentation/view_users.h"

#include "core/delay_call.h"
#include "core/my_play_sound.h"
#include "platform/log.h"
#include "presentation/view_display.h"

namespace game {

void UIView::Awake() {
  if (IsInstance) instance = this;
}

void UIView::Show() {
  if (instance) instance->SelfShow();
}

void UIView::Hide() {
  if (instance) instance->SelfHide();
}

void UIView::SelfShow() {
  engine::Ref<ViewDisplay> display = GetComponent<ViewDisplay>();
  if (!display) {
    engine::log::Error("UIView: no ViewDisplay on " + gameObject().name());
    return;
  }
  display->Show();
  if (!isWithSound) return;
  engine::Ref<UIView> self = this;
  MyDelayCall::Run(kItemSoundDelay, [self] {
    // Without a first child there is nothing to count; the guard logs the failure.
    engine::Transform* items = self->transform().GetChild(0);
    if (!items) throw engine::NullHandleError();
    for (int k = 0; k < items->childCount(); ++k)
      MyPlaySound::Play(kItemSound, static_cast<float>(k) * kItemSoundStep);
  });
}

void UIView::SelfHide() {
  engine::Ref<ViewDisplay> display = GetComponent<ViewDisplay>();
  if (!display) {
    engine::log::Error("UIView: no ViewDisplay on " + gameObject().name());
    return;
  }
  display->Hide();
}

static const auto kRegUIView = engine::Register<UIView, engine::Behaviour>("UIView")
                                   .Field("IsInstance", &UIView::IsInstance)
                                   .Field("isWithSound", &UIView::isWithSound)
                                   .Method("SelfShow", &UIView::SelfShow)
                                   .Method("SelfHide", &UIView::SelfHide);

static const auto kRegItemFlyInOut =
    engine::Register<ItemFlyInOut, engine::Behaviour>("ItemFlyInOut")
        .Field("mainItem", &ItemFlyInOut::mainItem)
        .Field("isUseDragItem", &ItemFlyInOut::isUseDragItem)
        .Field("mainItemSlot", &ItemFlyInOut::mainItemSlot)
        .Field("startPos", &ItemFlyInOut::startPos)
        .Field("inPos", &ItemFlyInOut::inPos)
        .Field("standByPos", &ItemFlyInOut::standByPos)
        .Field("usePos", &ItemFlyInOut::usePos)
        .Field("outPos", &ItemFlyInOut::outPos)
        .Field("ItemAutoPlay", &ItemFlyInOut::ItemAutoPlay)
        .Field("PlayingTime", &ItemFlyInOut::PlayingTime)
        .Field("finishMessage", &ItemFlyInOut::finishMessage)
        .Field("finEvent", &ItemFlyInOut::finEvent);

}  // namespace game
