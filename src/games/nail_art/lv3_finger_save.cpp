// The makeover level's per-finger save and the copy of the open finger onto ticked fingers.
#include "core/delay_call.h"
#include "core/my_play_sound.h"
#include "core/my_widget.h"
#include "data/display_sl.h"
#include "data/texture_sl.h"
#include "games/nail_art/lv3_game_manager.h"
#include "games/nail_art/nail_painters.h"
#include "games/nail_art/nail_view.h"
#include "platform/graphics.h"
#include "presentation/view_item_display.h"

namespace game {

using engine::GameObject;
using engine::Ref;
using namespace nail;

namespace {

// Wait between loading a finger's choices and working with its pictures. A copy uses it twice in a
// row, once in CopyGongneng and once in ImageExchange.
constexpr double kReloadDelay = 0.5;

Ref<DisplaySL> ChoicesOf(const Ref<GameObject>& finger) {
  return finger ? finger->GetComponent<DisplaySL>() : nullptr;
}

// Save components on the finger and its active descendants, in tree order.
std::vector<Ref<Texture2DSL>> PicturesOf(const Ref<GameObject>& finger) {
  // A missing finger gives an empty list, so the loops over it need no test of their own.
  return finger ? finger->GetComponentsInChildren<Texture2DSL>() : std::vector<Ref<Texture2DSL>>{};
}

// The tick's first child is the visible mark. Whether it is active is the only record that a
// finger is ticked, and ApplyClick reads it back.
Ref<GameObject> TickMark(GameObject& tick) {
  if (tick.transform().childCount() < 1) return nullptr;
  return Ref<GameObject>(&tick.transform().GetChild(0)->gameObject());
}

}  // namespace

// Carries the close-up's look over to its twin on the hand by way of the store: save from the one,
// then load into the other. The order cannot be swapped.
void Lv3GameManager::Texture2DSl(const Ref<GameObject>& zhitou,
                                 const Ref<GameObject>& zhitou_show) {
  Texture2DS(zhitou, zhitou_show);
  Texture2DL(zhitou, zhitou_show);
}

// Saves the close-up only. The twin is a copy and is never a source, so the second argument is not
// used.
void Lv3GameManager::Texture2DS(const Ref<GameObject>& zhitou, const Ref<GameObject>&) {
  if (auto sl = ChoicesOf(zhitou)) sl->Save();
  for (auto& pic : PicturesOf(zhitou))
    pic->SaveTexture();
}

// The choices are loaded into both fingers at once, the pictures half a second later and into the
// twin only. The pictures are gathered inside the callback, so the list matches the descendants
// active at that time.
void Lv3GameManager::Texture2DL(const Ref<GameObject>& zhitou, const Ref<GameObject>& zhitou_show) {
  if (auto sl = ChoicesOf(zhitou)) sl->Load();
  if (auto sl = ChoicesOf(zhitou_show)) sl->Load();
  MyDelayCall::Run(kReloadDelay, [zhitou_show] {
    for (auto& pic : PicturesOf(zhitou_show))
      pic->LoadTexture();
  });
}

// Needs duihao and copyBtn, so LoadSources calls it only after Find.
void Lv3GameManager::Copy() {
  DuihaoShow();
  Ref<Lv3GameManager> self(this);
  OnClick(copyBtn, [self] {
    if (self) self->CopyClick();
  });
}

// Saves all the fingers, not just the open one, then brings up the hand picture with the ticks.
// The button rests for one second, so that quick taps do not repeat the saving.
void Lv3GameManager::CopyClick() {
  Ref<Lv3GameManager> self(this);
  MyPlaySound::SmallSuccess();
  for (int k = 0; k < kFingers; ++k)
    Texture2DS(Closeup(k), Twin(k));
  SetButton(copyBtn, false);
  MyDelayCall::Run(1, [self] {
    if (self) SetButton(self->copyBtn, true);
  });
  // Shown only if hidden, so a second press does not replay its entrance.
  if (IsHidden(shouzhangtishitu)) Show(shouzhangtishitu);
}

void Lv3GameManager::DuihaoShow() {
  if (!duihao) return;
  Ref<Lv3GameManager> self(this);
  for (engine::Transform* t : duihao->transform().children()) {
    Ref<GameObject> tick(&t->gameObject());
    OnClick(tick, [self, tick] {
      if (self && tick) self->Tick(tick);
    });
  }
}

// A tap only ever sets a mark; marks are removed together by ClearTicks. The first tick also
// brings up the apply and cancel buttons, and isDuihaoSelected keeps later ticks from doing so
// again.
void Lv3GameManager::Tick(const Ref<GameObject>& tick) {
  SetActive(TickMark(*tick), true);
  MyPlaySound::SmallSuccess();
  SmallSuccessAt(tick);
  if (isDuihaoSelected) return;
  isDuihaoSelected = true;
  Show(apply);
  Show(cancel);
  // isDuihaoSelected is reset after each round, so this second flag is needed to add the listeners
  // once. Otherwise one press would run ApplyClick several times.
  if (!isApplyAndCancelListener) {
    isApplyAndCancelListener = true;
    ApplyAndCancel();
  }
}

void Lv3GameManager::ApplyAndCancel() {
  Ref<Lv3GameManager> self(this);
  OnClick(apply, [self] {
    if (self) self->ApplyClick();
  });
  OnClick(cancel, [self] {
    if (self) self->CancelClick();
  });
}

void Lv3GameManager::ClearTicks() {
  if (!duihao) return;
  for (engine::Transform* t : duihao->transform().children())
    SetActive(TickMark(t->gameObject()), false);
}

// Runs on a fixed timetable. The open finger is saved after the 0.1 s fade, the copies start at
// 0.6 s and their last step comes at 1.6 s, the ticks are cleared at 2 s, and the mask starts to
// lift at about 2.1 s. Changing one delay means checking the others.
void Lv3GameManager::ApplyClick() {
  Ref<Lv3GameManager> self(this);
  MyPlaySound::SmallSuccess();
  SmallSuccessAt(apply);
  SetButton(apply, false);
  isDuihaoSelected = false;
  ChangjingChange();
  // The wait lets ChangjingChange store the open finger first, since the copies load from what it
  // stored.
  MyDelayCall::Run(0.6, [self] {
    if (!self || !self->duihao) return;
    std::vector<std::string> ticked;
    for (engine::Transform* t : self->duihao->transform().children())
      if (auto mark = TickMark(t->gameObject()); mark && mark->activeSelf())
        ticked.push_back(t->gameObject().name());
    for (const std::string& name : ticked)
      self->CopyGongneng(name);
  });
  // The marks must outlive the callback at 0.6 s, which reads them, so they are cleared only now.
  MyDelayCall::Run(2, [self] {
    if (!self) return;
    SetButton(self->apply, true);
    self->ClearTicks();
    Hide(self->apply);
    Hide(self->cancel);
  });
}

// Drops the ticks without copying. Apply is disabled for one second so that it cannot be pressed
// while it is going away.
void Lv3GameManager::CancelClick() {
  Ref<Lv3GameManager> self(this);
  MyPlaySound::SmallSuccess();
  SmallSuccessAt(cancel);
  SetButton(apply, false);
  MyDelayCall::Run(1, [self] {
    if (self) SetButton(self->apply, true);
  });
  Hide(cancel);
  Hide(apply);
  isDuihaoSelected = false;
  ClearTicks();
}

// Goes back from the close-up to the hand behind mask2, so that the sudden changes are not seen.
// It also ends the open finger as ConfirmFinger does.
void Lv3GameManager::ChangjingChange() {
  Ref<Lv3GameManager> self(this);
  FadeThen(mask2, 1, 0.1f, [self] {
    if (!self) return;
    // The open finger is known by its button's name, "0" to "4"; with no finger opened yet,
    // nothing is saved.
    const int k = self->zhijiaTemp ? FingerIndex(self->zhijiaTemp->name()) : -1;
    if (k >= 0) self->Texture2DSl(self->Closeup(k), self->Twin(k));
    Hide(self->shouzhangtishitu);
    if (self->shouDisplay) self->shouDisplay->ShowImmediately();
    Show(self->resetBtn);
    SetScale(self->resetBtn, 0.6f);
    for (int i = 0; i < kFingers; ++i)
      if (auto d = self->CloseupDisplay(i)) d->HideImmediately();
    Hide(self->copyBtn);
    self->UIBaseHide();
    for (int i = 0; i < kFingers; ++i)
      Hide(self->OkButton(i));
    self->isBtnShow = false;
    Ref<GameObject> sliderGo =
        self->slider ? Ref<GameObject>(&self->slider->gameObject()) : nullptr;
    if (!IsHidden(sliderGo)) Hide(sliderGo);
    self->CompleteBtnCheck();
    // From here OpenFinger accepts a finger again.
    self->fingerOpen_ = false;
    // The mask stays for two more seconds to cover the copying, which ApplyClick has started in
    // the meantime.
    MyDelayCall::Run(2, [self] {
      if (self) MyWidget::Fade(self->mask2, 0, 0.1f);
    });
  });
}

// Gives a ticked finger the look of the open one. Its choices borrow the open finger's key,
// savekey, for the load and get their own key back half a second later. Without that, the finger
// would stay tied to the other finger's entry.
void Lv3GameManager::CopyGongneng(const std::string& name) {
  const int k = FingerIndex(name);
  if (k < 0) return;
  Ref<GameObject> closeup = Closeup(k);
  Ref<GameObject> twin = Twin(k);
  for (const Ref<GameObject>& f : {closeup, twin})
    if (auto sl = ChoicesOf(f)) sl->keyName = savekey;
  Texture2DL(closeup, twin);
  Ref<Lv3GameManager> self(this);
  MyDelayCall::Run(kReloadDelay, [self, closeup, twin, k] {
    if (!self) return;
    self->ImageExchange(closeup);
    self->ImageExchange(twin);
    for (const Ref<GameObject>& f : {closeup, twin})
      if (auto sl = ChoicesOf(f)) sl->keyName = kSaveKeys[static_cast<std::size_t>(k)];
  });
}

// Copies the two painted layers from the open finger's shape to the same shape on the target. With
// shape "3" selected, "tuse" goes to "zhijiaxingzhuang/3/tuse". The extra wait puts this after the
// loading in Texture2DL.
void Lv3GameManager::ImageExchange(const Ref<GameObject>& target) {
  Ref<Lv3GameManager> self(this);
  MyDelayCall::Run(kReloadDelay, [self, target] {
    if (!self || !target || !self->zhijiaSelected) return;
    const std::string s = self->zhijiaSelected->name();
    // Only the names "1" to "6" are shapes; anything else stops the copy before a path is built
    // from it.
    if (s.size() != 1 || s[0] < '1' || s[0] > '6') return;
    auto copyLayer = [&](const std::string& layer) {
      engine::Transform* from = self->zhijiaSelected->transform().Find(layer);
      engine::Transform* to = target->transform().Find("zhijiaxingzhuang/" + s + "/" + layer);
      if (!from || !to) return;
      auto src = from->gameObject().GetComponent<engine::Image>();
      auto dst = to->gameObject().GetComponent<engine::Image>();
      if (!src || !dst) return;
      dst->set_sprite(src->sprite());
      // The painter is called after the sprite has been set, so that it meets the new picture. A
      // layer without a painter just keeps the sprite.
      if (auto painter = to->gameObject().GetComponent<NailPainter>()) painter->SetImageToNewTex();
    };
    copyLayer("tuse");
    copyLayer("tuse2");
  });
}

}  // namespace game
