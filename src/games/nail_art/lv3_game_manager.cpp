/*
 * Leads the makeover level from the first dialogue to the victory panel, each step starting the
 * next. When plot0 ends, ChangjingMask covers the screen, and LoadSources builds the hand and
 * wires its buttons. The player opens, decorates and confirms fingers, EndPhase1 moves on to the
 * second phase, and BackToPhase1 returns from it. EndMakeover then leads back to the story stage,
 * plot1 and EndLevel. Two flags, fingerOpen_ and changing_, keep a finger from being opened while
 * another is open or a mask change is running.
 */
#include "games/nail_art/lv3_game_manager.h"

#include "core/delay_call.h"
#include "core/my_play_sound.h"
#include "core/my_widget.h"
#include "core/object_tools.h"
#include "data/display_sl.h"
#include "data/globe.h"
#include "games/nail_art/nail_painters.h"
#include "games/nail_art/nail_view.h"
#include "interaction/drag_item.h"
#include "platform/log.h"
#include "platform/tween.h"
#include "platform/ui_widgets.h"
#include "presentation/plot_dialogue.h"
#include "presentation/victory_view.h"
#include "presentation/view_item_display.h"

namespace game {

using engine::GameObject;
using engine::Ref;
using namespace nail;

namespace {

constexpr float kButtonScale = 0.6f;
constexpr float kMaskFade = 0.5f;
// These must equal the names of the panels under "副UI", as SecondUIHide and SecondUIHide2 pick the
// panel by comparing names.
const std::string kShapePanel = "指甲形状";
const std::string kTattooPanel = "纹身";

// Walks over its own copy of the child list, so the loop does not depend on the list staying
// unchanged while f runs. A null object simply means no calls.
void ForEachChild(const Ref<GameObject>& go, const std::function<void(GameObject&)>& f) {
  if (!go) return;
  std::vector<engine::Transform*> kids = go->transform().children();
  for (engine::Transform* c : kids)
    f(c->gameObject());
}

Ref<GameObject> FirstChild(const Ref<GameObject>& go) {
  if (!go || go->transform().childCount() < 1) return nullptr;
  return Ref<GameObject>(&go->transform().GetChild(0)->gameObject());
}

}  // namespace

// Binds what exists in the scene from the start. The parts of the makeover stage are left to Find,
// which has to wait for the hand template.
void Lv3GameManager::Awake() {
  Instance = Ref<Lv3GameManager>(this);
  if (!sceneObjectBase) engine::log::Error("Lv3GameManager: sceneObjectBase is not set");
  const Ref<GameObject>& root = sceneObjectBase;
  // Logs a missing object and a missing dialogue component separately. Either way the result is
  // null, and Plot then skips that dialogue.
  auto plot = [&](const char* path) -> Ref<PlotDialogueDisplayCreater> {
    Ref<GameObject> go = Bind(root, path);
    if (!go) return nullptr;
    auto p = go->GetComponent<PlotDialogueDisplayCreater>();
    if (!p) engine::log::Error(std::string("Lv3GameManager: \"") + path + "\" has no dialogue");
    return p;
  };
  plot0 = plot("plot0");
  plot1 = plot("plot1");
  mask = Bind(root, "mask");
  // The holder must be bound before the people and the fire below it; the same goes for okBtn and
  // its buttons.
  changjing = Bind(root, "changjing");
  selinna = Bind(changjing, "ren/selinna");
  youjinna = Bind(changjing, "ren/youjinna");
  yuesefen = Bind(changjing, "ren/yuesefen");
  huoEffect = Bind(changjing, "bj/火");
  okBtn = Bind(root, "OKBtn");
  ok0 = Bind(okBtn, "ok0");
  ok1 = Bind(okBtn, "ok1");
  ok2 = Bind(okBtn, "ok2");
  ok3 = Bind(okBtn, "ok3");
  ok4 = Bind(okBtn, "ok4");
  okComplete = Bind(okBtn, "okComplete");
  okComplete2 = Bind(okBtn, "okComplete2");
  lastBtn = Bind(okBtn, "lastBtn");
  resetBtn = Bind(root, "resetBtn");
  copyBtn = Bind(root, "copyBtn");
  mask2 = Bind(root, "mask2");
  meijiachangjing = Bind(root, "meijiachangjing");
}

// Clears the pointer only if it still points here, since another manager's Awake may already have
// put itself there.
void Lv3GameManager::OnDestroy() {
  if (Instance.get() == this) Instance = nullptr;
}

// Returns null and logs the path when the holder or the child is missing, so a broken scene shows
// itself by name. A missing holder also makes each later Bind under it log its own error.
Ref<GameObject> Lv3GameManager::Bind(const Ref<GameObject>& under, const std::string& path) const {
  if (!under) {
    engine::log::Error("Lv3GameManager: cannot find \"" + path + "\": its holder is missing");
    return nullptr;
  }
  engine::Transform* t = under->transform().Find(path);
  if (!t) {
    engine::log::Error("Lv3GameManager: missing \"" + path + "\" under \"" + under->name() + "\"");
    return nullptr;
  }
  return Ref<GameObject>(&t->gameObject());
}

// The order from 0 for damuzhi to 4 for xiaozhi is shared with Twin, OkButton, CloseupDisplay and
// kSaveKeys; a change to one must be made in all. An index outside the range, such as the -1 from
// FingerIndex, gives null.
Ref<GameObject> Lv3GameManager::Closeup(int k) const {
  const std::array<const Ref<GameObject>*, kFingers> all = {&damuzhi, &shizhi, &zhongzhi,
                                                            &wumingzhi, &xiaozhi};
  return k >= 0 && k < kFingers ? *all[k] : nullptr;
}
Ref<GameObject> Lv3GameManager::Twin(int k) const {
  const std::array<const Ref<GameObject>*, kFingers> all = {
      &damuzhi_show, &shizhi_show, &zhongzhi_show, &wumingzhi_show, &xiaozhi_show};
  return k >= 0 && k < kFingers ? *all[k] : nullptr;
}
Ref<GameObject> Lv3GameManager::OkButton(int k) const {
  const std::array<const Ref<GameObject>*, kFingers> all = {&ok0, &ok1, &ok2, &ok3, &ok4};
  return k >= 0 && k < kFingers ? *all[k] : nullptr;
}
Ref<ViewItemDisplay> Lv3GameManager::CloseupDisplay(int k) const {
  const std::array<const Ref<ViewItemDisplay>*, kFingers> all = {
      &damuzhiDisplay, &shizhiDisplay, &zhongzhiDisplay, &wumingzhiDisplay, &xiaozhiDisplay};
  return k >= 0 && k < kFingers ? *all[k] : nullptr;
}

// Turns an object's name into a finger number. The match is exact: "3" gives 3, while "03" and "5"
// give -1, which callers take as not a finger.
int Lv3GameManager::FingerIndex(const std::string& name) {
  for (int k = 0; k < kFingers; ++k)
    if (name == std::to_string(k)) return k;
  return -1;
}

// Both listeners are set here, but only plot0 is played; plot1 waits for ChangjingMask2. The end
// of plot0 opens the makeover and the end of plot1 closes the level.
void Lv3GameManager::Plot() {
  Ref<Lv3GameManager> self(this);
  if (plot0) {
    plot0->Play();
    plot0->finEvent.AddListener([self] {
      if (self) self->ChangjingMask();
    });
  }
  if (plot1)
    plot1->finEvent.AddListener([self] {
      if (self) self->EndLevel();
    });
}

// Changes from the story stage to the makeover: half a second to cover the screen, half a second
// of waiting after loading, half a second to uncover it, then the hand is shown.
void Lv3GameManager::ChangjingMask() {
  Ref<Lv3GameManager> self(this);
  MyPlaySound::Play(kStageSound, 0);
  SetActive(huoEffect, false);
  // Set before the fade and cleared only after the uncovering, so that OpenFinger refuses taps in
  // between.
  changing_ = true;
  FadeThen(mask, 1, kMaskFade, [self] {
    if (!self) return;
    // Building the hand happens under the full mask, so neither the work nor the half-built stage
    // is seen.
    self->LoadSources();
    SetActive(self->changjing, false);
    MyDelayCall::Run(0.5, [self] {
      if (!self) return;
      FadeThen(self->mask, 0, kMaskFade, [self] {
        if (!self) return;
        Show(self->shou);
        self->changing_ = false;
      });
    });
  });
}

// The order is fixed: create the hand, bind with Find, then add the listeners. Find looks for the
// fingers under shouzhi, and the listeners need what Find has bound. It is meant to run once, as
// the listeners are added without a check.
void Lv3GameManager::LoadSources() {
  Ref<Lv3GameManager> self(this);
  Ref<GameObject> tmpl = engine::LoadTemplate(kTemplate);
  if (!tmpl) engine::log::Error("Lv3GameManager: the template \"" + kTemplate + "\" is missing");
  if (tmpl && meijiachangjing) {
    shouzhi = engine::Instantiate(*tmpl, &meijiachangjing->transform(), true);
    shouzhi->transform().SetSiblingIndex(3);
    shouzhi->transform().set_localScale({1, 1, 1});
  }
  Find();
  // The painters paint only while their brush is dragged.
  ForEachChild(zhijiashua, [self](GameObject& brush) {
    auto drag = brush.GetComponent<DragItem>();
    if (!drag) return;
    // The parameter is a plain reference that belongs to this call, so the listener keeps a Ref
    // instead.
    Ref<GameObject> b(&brush);
    drag->ChildActionStartEvent.AddListener([self, b] {
      if (!self) return;
      self->isBishuaDrag = true;
      // The brushes under zhijiashua go to painters of type Tuse, the single liangfenshua to those
      // of type Tuse2. Each kind has its own drag flag.
      self->HandBrush<Tuse>(b);
    });
    drag->ChildActionStopEvent.AddListener([self] {
      if (self) self->isBishuaDrag = false;
    });
  });
  if (auto drag = liangfenshua ? liangfenshua->GetComponent<DragItem>() : nullptr) {
    drag->ChildActionStartEvent.AddListener([self] {
      if (!self) return;
      self->isLiangfenshuaDrag = true;
      self->HandBrush<Tuse2>(self->liangfenshua);
    });
    drag->ChildActionStopEvent.AddListener([self] {
      if (self) self->isLiangfenshuaDrag = false;
    });
  }
  // The number is captured by value, so each button confirms its own finger.
  for (int k = 0; k < kFingers; ++k)
    OnClick(OkButton(k), [self, k] {
      if (self) self->ConfirmFinger(k);
    });
  OnClick(resetBtn, [self] {
    if (self) self->ResetZhijia();
  });
  Copy();
  // The hand's finger buttons open their close-ups.
  ForEachChild(zhijia, [self](GameObject& button) {
    // Children whose name is not a finger number are passed over and stay without a listener.
    const int k = FingerIndex(button.name());
    if (k < 0) return;
    OnClick(Ref<GameObject>(&button), [self, k] {
      if (self) self->OpenFinger(k);
    });
  });
}

// Binds the makeover stage from the top down, because each Bind needs its holder: shou and UI
// before their parts, shouzhi before the fingers. If the template was missing, shouzhi is null and
// the fingers come out null as well.
void Lv3GameManager::Find() {
  const Ref<GameObject>& stage = meijiachangjing;
  shou = Bind(stage, "shou");
  shouDisplay = shou ? shou->GetComponent<ViewItemDisplay>() : nullptr;
  UI = Bind(stage, "UI");
  damuzhi = Bind(shouzhi, "damuzhi");
  shizhi = Bind(shouzhi, "shizhi");
  zhongzhi = Bind(shouzhi, "zhongzhi");
  wumingzhi = Bind(shouzhi, "wumingzhi");
  xiaozhi = Bind(shouzhi, "xiaozhi");
  auto display = [](const Ref<GameObject>& go) {
    return go ? go->GetComponent<ViewItemDisplay>() : nullptr;
  };
  damuzhiDisplay = display(damuzhi);
  shizhiDisplay = display(shizhi);
  zhongzhiDisplay = display(zhongzhi);
  wumingzhiDisplay = display(wumingzhi);
  xiaozhiDisplay = display(xiaozhi);
  damuzhi_show = Bind(shou, "damuzhi_show");
  shizhi_show = Bind(shou, "shizhi_show");
  zhongzhi_show = Bind(shou, "zhongzhi_show");
  wumingzhi_show = Bind(shou, "wumingzhi_show");
  xiaozhi_show = Bind(shou, "xiaozhi_show");
  damuzhi_zhijiaxingzhuang = Bind(damuzhi, "zhijiaxingzhuang");
  zhijiayanse1 = Bind(UI, "副UI/指甲颜色/1");
  zhijiayanse2 = Bind(UI, "副UI/指甲颜色/2");
  zhijiayanse3 = Bind(UI, "副UI/指甲颜色/3");
  zhijiayanse4 = Bind(UI, "副UI/指甲颜色/4");
  zhijiayanse5 = Bind(UI, "副UI/指甲颜色/5");
  zhijiayanse6 = Bind(UI, "副UI/指甲颜色/6");
  zhijiashua = Bind(stage, "zhijiashua");
  liangfenshua = Bind(stage, "liangfenshua/liangfenshua");
  wenshen = Bind(shou, "wenshen");
  jiezhi = Bind(shou, "jiezhi");
  leftBtn = Bind(UI, "leftBtn");
  rightBtn = Bind(UI, "rightBtn");
  UIMain0 = Bind(UI, "主UI/0");
  UIMain1 = Bind(UI, "主UI/1");
  UIMain2 = Bind(UI, "主UI/2");
  sceondUI = Bind(UI, "副UI");
  shouzhangtishitu = Bind(stage, "shouzhangtishitu");
  shouzhang = Bind(shouzhangtishitu, "shouzhang");
  duihao = Bind(shouzhang, "duihao");
  apply = Bind(shouzhangtishitu, "apply");
  cancel = Bind(shouzhangtishitu, "cancel");
  xiaojiantou = Bind(shou, "xiaojiantou");
  zhijia = Bind(shou, "zhijia");
  Ref<GameObject> sliderGo = Bind(stage, "Slider");
  slider = sliderGo ? sliderGo->GetComponent<engine::Slider>() : nullptr;
  if (sliderGo && !slider) engine::log::Error("Lv3GameManager: \"Slider\" has no slider");
  slider_hand = Bind(sliderGo, "hand");
  // These belong to the story stage and not to the makeover stage, so they are still there in
  // EndLevel after ChangjingMask2 has destroyed the latter.
  selinnaTarget = Bind(changjing, "ren/selinnaTarget");
  youjinnaTarget = Bind(changjing, "ren/youjinnaTarget");
  yanseBase = Bind(stage, "yanseBase");
}

// Brings up the close-up of finger k and records it as the current one for the painting, saving
// and copying that follow. It does nothing while another finger is open or the screen is changing.
void Lv3GameManager::OpenFinger(int k) {
  Ref<GameObject> closeup = Closeup(k);
  if (fingerOpen_ || changing_ || !closeup || !zhijia) return;
  Ref<GameObject> button = Bind(zhijia, std::to_string(k));
  if (!button) return;
  // Set only after the button has been found; an earlier return with the flag set would lock all
  // the fingers.
  fingerOpen_ = true;
  MyPlaySound::Play(Globe::clickSound, 0);
  zhijiaTemp = button;
  zhijiaTanchuTemp = closeup;
  // Kept for CopyGongneng, which loads other fingers from this key.
  savekey = kSaveKeys[static_cast<std::size_t>(k)];
  // Reads zhijiaTanchuTemp, so the close-up must be set first. The search for the shape below
  // depends on its result.
  ZhijiaSelectedFind();
  zhijiaSelected = nullptr;
  if (zhijiaTanchuTemp_xingzhuang)
    for (engine::Transform* shape : zhijiaTanchuTemp_xingzhuang->transform().children())
      if (shape->gameObject().activeSelf()) {
        // The first active child is the current shape: if "3" is active, ImageExchange later
        // copies the layers of shape 3. With none active, zhijiaSelected stays null and no layers
        // are copied.
        zhijiaSelected = Ref<GameObject>(&shape->gameObject());
        break;
      }
  if (shouDisplay) shouDisplay->Hide();
  if (auto d = CloseupDisplay(k)) d->Show();
  UIBaseShow();
  Show(copyBtn);
  // Each opened finger's first tab press shows its own OK button.
  isBtnShow = false;
}

void Lv3GameManager::UIBaseShow() {
  Show(UI);
}

// Hides the panel and also puts it back to its starting state, first page, shape panel and no
// brushes, so that the next finger opens with the same view.
void Lv3GameManager::UIBaseHide() {
  Hide(UI);
  Show(UIMain0);
  Hide(UIMain1);
  SetActive(leftBtn, false);
  SetActive(rightBtn, true);
  SecondUIHide();
  SetActive(liangfenshua, false);
  ForEachChild(zhijiashua, [](GameObject& brush) {
    if (brush.activeSelf()) brush.SetActive(false);
  });
}

// Leaves the shape panel as the only active one. SecondUIHide2 does the same for the tattoo panel
// of the second phase.
void Lv3GameManager::SecondUIHide() {
  ForEachChild(sceondUI, [](GameObject& panel) { panel.SetActive(panel.name() == kShapePanel); });
}

void Lv3GameManager::SecondUIHide2() {
  ForEachChild(sceondUI, [](GameObject& panel) { panel.SetActive(panel.name() == kTattooPanel); });
}

// Finishes finger k: the buttons go at once, while the saving and the switch to the hand wait
// until the mask covers the screen.
void Lv3GameManager::ConfirmFinger(int k) {
  Ref<Lv3GameManager> self(this);
  Ref<GameObject> ok = OkButton(k);
  MyPlaySound::SmallSuccess();
  SmallSuccessAt(ok);
  UIBaseHide();
  Hide(ok);
  // The button's first child is switched off later, after the time given to the hiding of the
  // button itself.
  MyDelayCall::Run(0.5, [ok] { SetActive(FirstChild(ok), false); });
  changing_ = true;
  FadeThen(mask, 1, kMaskFade, [self, k] {
    if (!self) return;
    Ref<GameObject> sliderGo =
        self->slider ? Ref<GameObject>(&self->slider->gameObject()) : nullptr;
    if (!IsHidden(sliderGo)) Hide(sliderGo);
    if (auto d = self->CloseupDisplay(k)) d->HideImmediately();
    HideNow(self->copyBtn);
    // Saves the close-up and loads the twin. The twin's pictures follow half a second later, while
    // the mask is still fading out for one second.
    self->Texture2DSl(self->Closeup(k), self->Twin(k));
    if (self->shouDisplay) self->shouDisplay->ShowImmediately();
    Show(self->resetBtn);
    SetScale(self->resetBtn, kButtonScale);
    self->CompleteBtnCheck();
    MyWidget::Fade(self->mask, 0, 1);
    self->isSliderShow = false;
    // Both flags are released as soon as the mask begins to clear, so the next finger can be
    // opened without waiting for the fade to end.
    self->fingerOpen_ = false;
    self->changing_ = false;
  });
}

// Offers the end of the first phase once one of the decorating tabs has been used. Called again
// while the button is visible, it changes nothing.
void Lv3GameManager::CompleteBtnCheck() {
  // The shape tab alone does not count.
  const bool decorated = zhijiayouClick || tiezhiClick || huawenClick || baoshiClick || fenseClick;
  if (!decorated || !okComplete || !IsHidden(okComplete)) return;
  ShowNow(okComplete);
  SetScale(okComplete, kButtonScale);
  // The button can appear many times, but its listener is added once; a second one would run
  // EndPhase1 twice for a single tap.
  if (!completeBtnclick) {
    completeBtnclick = true;
    Ref<Lv3GameManager> self(this);
    OnClick(okComplete, [self] {
      if (self) self->EndPhase1();
    });
  }
}

// Moves to the second phase with the whole hand in view. The finger buttons and their OK buttons
// are shut off, because close-ups have no place in it, and BackToPhase1 has to undo each of these
// steps.
void Lv3GameManager::EndPhase1() {
  Ref<Lv3GameManager> self(this);
  if (zhijia)
    MethodExtensionForStage::GetOrAddComponent<engine::CanvasGroup>(*zhijia)->set_blocksRaycasts(
        false);
  SetButton(okComplete, false);
  HideNow(okComplete);
  MyPlaySound::SmallSuccess();
  SmallSuccessAt(okComplete);
  for (int k = 0; k < kFingers; ++k)
    SetButton(OkButton(k), false);
  // The arrow fades first and is switched off at the end, since switching it off at once would cut
  // the fade short.
  FadeThen(xiaojiantou, 0, 0.5f, [self] {
    if (self) SetActive(self->xiaojiantou, false);
  });
  ForEachChild(zhijia, [](GameObject& b) { b.SetActive(false); });
  Hide(UIMain0);
  SecondUIHide2();
  HideNow(resetBtn);
  SetActive(rightBtn, false);
  UIBaseShow();
  Show(UIMain2);
  Show(lastBtn);
  // This phase can be entered again after going back, so the flag keeps the listener from being
  // added twice.
  if (!lastBtnClick) {
    lastBtnClick = true;
    OnClick(lastBtn, [self] {
      if (self) self->BackToPhase1();
    });
  }
}

// Undoes EndPhase1 step by step: touches, OK buttons, arrow, finger buttons and panels. Anything
// newly switched off there needs its counterpart here.
void Lv3GameManager::BackToPhase1() {
  Ref<Lv3GameManager> self(this);
  if (zhijia)
    MethodExtensionForStage::GetOrAddComponent<engine::CanvasGroup>(*zhijia)->set_blocksRaycasts(
        true);
  SetButton(lastBtn, false);
  Hide(lastBtn);
  // The button is off while it goes away and is enabled again after two seconds, ready for the
  // next visit to the second phase.
  MyDelayCall::Run(2, [self] {
    if (self) SetButton(self->lastBtn, true);
  });
  MyPlaySound::SmallSuccess();
  SmallSuccessAt(lastBtn);
  SetButton(okComplete, true);
  Show(okComplete);
  SetScale(okComplete, kButtonScale);
  for (int k = 0; k < kFingers; ++k)
    SetButton(OkButton(k), true);
  FadeThen(xiaojiantou, 1, 0.1f, [self] {
    if (self) SetActive(self->xiaojiantou, true);
  });
  ForEachChild(zhijia, [](GameObject& b) { b.SetActive(true); });
  Show(resetBtn);
  SetScale(resetBtn, kButtonScale);
  SetActive(rightBtn, true);
  UIBaseHide();
  // Comes after UIBaseHide, which has just chosen the shape panel by name. These two lines
  // override that and leave the first child open, whatever its name.
  ForEachChild(sceondUI, [](GameObject& panel) { panel.SetActive(false); });
  SetActive(FirstChild(sceondUI), true);
  Hide(UIMain2);
  HideNow(okComplete2);
}

// The second phase's counterpart of CompleteBtnCheck: jiezhiClick alone decides, and the listener
// is again added once.
void Lv3GameManager::CompleteBtnCheck2() {
  if (!jiezhiClick || !okComplete2 || !IsHidden(okComplete2)) return;
  Show(okComplete2);
  MyWidget::FadeImmediate(okComplete2, 1);
  SetScale(okComplete2, kButtonScale);
  if (!completeBtn2Click) {
    completeBtn2Click = true;
    Ref<Lv3GameManager> self(this);
    OnClick(okComplete2, [self] {
      if (self) self->EndMakeover();
    });
  }
}

// Clears away the buttons and the panel, then waits two seconds before the stage changes, which
// leaves room for the success sound.
void Lv3GameManager::EndMakeover() {
  Ref<Lv3GameManager> self(this);
  for (int k = 0; k < kFingers; ++k)
    SetActive(OkButton(k), false);
  SetActive(okComplete, false);
  SetActive(lastBtn, false);
  MyPlaySound::SmallSuccess();
  SmallSuccessAt(okComplete2);
  SetButton(okComplete2, false);
  Hide(okComplete2);
  Hide(UI);
  MyPlaySound::Success();
  MyDelayCall::Run(2, [self] {
    if (self) self->ChangjingMask2();
  });
}

// Returns to the story stage, the reverse of ChangjingMask. The makeover stage is destroyed and
// the story stage switched on while the mask hides both.
void Lv3GameManager::ChangjingMask2() {
  Ref<Lv3GameManager> self(this);
  MyPlaySound::Play(kStageSound, 0);
  SetActive(okComplete, false);
  SetActive(okComplete2, false);
  SetActive(lastBtn, false);
  changing_ = true;
  FadeThen(mask, 1, kMaskFade, [self] {
    if (!self) return;
    // Everything bound below this object goes with it, so no later step may count on the hand, the
    // panels or the close-ups.
    if (self->meijiachangjing) engine::Destroy(*self->meijiachangjing);
    SetActive(self->changjing, true);
    FadeThen(self->mask, 0, kMaskFade, [self] {
      if (!self) return;
      // ChangjingMask had switched the fire off; it comes back only when the mask is gone.
      SetActive(self->huoEffect, true);
      self->changing_ = false;
      // The closing dialogue starts once the story stage is back.
      if (self->plot1) self->plot1->Play();
    });
  });
}

// Moves the two figures sideways to their targets in half a second and opens the victory panel.
// The level is recorded as passed even if the scene has no such panel.
void Lv3GameManager::EndLevel() {
  auto moveTo = [](const Ref<GameObject>& who, const Ref<GameObject>& target) {
    if (who && target)
      engine::tweens::MoveXTo(who->transform(), target->transform().position().x, 0.5);
  };
  moveTo(selinna, selinnaTarget);
  moveTo(youjinna, youjinnaTarget);
  if (VictoryView::Instance)
    VictoryView::Instance->Victory();
  else
    engine::log::Error("Lv3GameManager: the scene has no victory panel");
  PlayerSaveData::SetPassedLevel(kLevel);
}

// Resets all the fingers, not just one. The choices are cleared on both close-up and twin, the
// painted layers on the close-ups only.
void Lv3GameManager::ResetZhijia() {
  MyPlaySound::SmallSuccess();
  for (int k = 0; k < kFingers; ++k)
    for (const Ref<GameObject>& f : {Closeup(k), Twin(k)})
      if (auto sl = f ? f->GetComponent<DisplaySL>() : nullptr) sl->Clear();
  for (int k = 0; k < kFingers; ++k)
    ResetColor(Closeup(k));
}

// Clears the paint on every shape of the finger, including those not selected, as the layers are
// searched by name through the whole finger. Shape 1 is then switched on; the other shapes are not
// touched here.
void Lv3GameManager::ResetColor(const Ref<GameObject>& zhitou) {
  if (!zhitou) return;
  for (auto& t : MethodExtensionForTransform::FindChilds(zhitou->transform(), "tuse"))
    if (auto p = t->gameObject().GetComponent<Tuse>()) p->Clear();
  for (auto& t : MethodExtensionForTransform::FindChilds(zhitou->transform(), "tuse2"))
    if (auto p = t->gameObject().GetComponent<Tuse2>()) p->Clear();
  SetActive(Bind(zhitou, "zhijiaxingzhuang/1"), true);
}

// Binds the parts of the finger held in zhijiaTanchuTemp, so it must run again whenever that
// changes, as OpenFinger does.
void Lv3GameManager::ZhijiaSelectedFind() {
  zhijiaTanchuTemp_xingzhuang = Bind(zhijiaTanchuTemp, "zhijiaxingzhuang");
  zhijiaTanchuTemp_baoshi = Bind(zhijiaTanchuTemp, "baoshi");
  zhijiaTanchuTemp_huawen = Bind(zhijiaTanchuTemp, "huawen");
  zhijiaTanchuTemp_tiezhi = Bind(zhijiaTanchuTemp, "tiezhi");
}

// Goes back to the hand without a mask, which is why the close-ups use Hide here and not
// HideImmediately. It saves nothing and leaves fingerOpen_ as it is.
void Lv3GameManager::Changjingchange2() {
  Show(shou);
  for (int k = 0; k < kFingers; ++k)
    if (auto d = CloseupDisplay(k)) d->Hide();
  HideNow(copyBtn);
}

// sceneObjectBase is the only field registered; the other objects are found by path in Awake and
// Find, so renaming a scene object means changing its path there.
static const auto kRegLv3GameManager =
    engine::Register<Lv3GameManager, engine::Behaviour>("Lv3GameManager")
        .Field("sceneObjectBase", &Lv3GameManager::sceneObjectBase)
        .Method("Plot", &Lv3GameManager::Plot)
        .Method("ChangjingMask", &Lv3GameManager::ChangjingMask)
        .Method("LoadSources", &Lv3GameManager::LoadSources)
        .Method("Find", &Lv3GameManager::Find)
        .Method("UIBaseShow", &Lv3GameManager::UIBaseShow)
        .Method("UIBaseHide", &Lv3GameManager::UIBaseHide)
        .Method("SecondUIHide", &Lv3GameManager::SecondUIHide)
        .Method("SecondUIHide2", &Lv3GameManager::SecondUIHide2)
        .Method("CompleteBtnCheck", &Lv3GameManager::CompleteBtnCheck)
        .Method("CompleteBtnCheck2", &Lv3GameManager::CompleteBtnCheck2)
        .Method("ChangjingMask2", &Lv3GameManager::ChangjingMask2)
        .Method("ResetZhijia", &Lv3GameManager::ResetZhijia)
        .Method("ZhijiaSelectedFind", &Lv3GameManager::ZhijiaSelectedFind)
        .Method("Changjingchange2", &Lv3GameManager::Changjingchange2)
        .Method("Copy", &Lv3GameManager::Copy)
        .Method("DuihaoShow", &Lv3GameManager::DuihaoShow)
        .Method("ApplyAndCancel", &Lv3GameManager::ApplyAndCancel)
        .Method("ChangjingChange", &Lv3GameManager::ChangjingChange)
        .Method("CopyGongneng", &Lv3GameManager::CopyGongneng);

}  // namespace game
