/*
 * Gives buttons their reaction to a tap: sounds, scale and rotation tweens, particles, page
 * switches and group selection. Many components bind one of their methods in Awake to the Button
 * on their own object through the helpers at the top, and that method does the work. Repeated taps
 * are held back in different ways: BtnItem shares one static lock among its instances,
 * Click_Animi_new and GuanBtn each keep their own flag, and ButtonClickAnimBase compares times.
 * Group members do not call each other; a tap broadcasts a GroupBtnEvent and each enabled member
 * redraws itself from it.
 */
#include "presentation/buttons.h"
#include "core/tap_events.h"

#include "core/delay_call.h"
#include "core/my_play_sound.h"
#include "core/my_widget.h"
#include "core/object_tools.h"
#include "platform/delayed_call.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/tween.h"
#include "presentation/black_view_transition.h"
#include "presentation/particle_manager.h"
#include "presentation/sprite_canvas_anim.h"
#include "presentation/view_item_display.h"

namespace game {

namespace {

using engine::Ref;
using engine::Vec3;

// Runs `action(c, button)` on every tap of the button on `c`'s object; false when there is none.
template <class C, class F>
bool OnOwnTap(C& c, F action) {
  Ref<engine::Button> button = c.template GetComponent<engine::Button>();
  if (!button) return false;
  // The listener can outlive the component, so it holds a Ref and tests it instead of keeping the
  // reference `c`.
  Ref<C> self = &c;
  button->onClick.AddListener([self, button, action] {
    if (self) action(*self.get(), button);
  });
  return true;
}

// Adapts a member function without arguments to OnOwnTap. What to do about a missing Button is
// left to the caller: BtnItem logs it, ButtonClickAnimBase::Init falls back to TapEvents.
template <class C>
bool BindOwnButton(C& c, void (C::*method)()) {
  return OnOwnTap(c, [method](C& self, const Ref<engine::Button>&) { (self.*method)(); });
}

// The feedback plays on the button that was tapped.
template <class C>
void BindClickBtn(C& c) {
  OnOwnTap(c, [](C& self, const Ref<engine::Button>& button) { self.ClickBtn(button); });
}

// A uniform scale to `peak` and, once there, back to `rest`; running tweens go on.
void PunchScaleTo(engine::Transform& t, Vec3 peak, float pressTime, Vec3 rest, float releaseTime) {
  Ref<engine::Transform> tran = &t;
  engine::tweens::ScaleTo(t, peak, pressTime).OnComplete([tran, rest, releaseTime] {
    if (tran) engine::tweens::ScaleTo(*tran, rest, releaseTime);
  });
}

Ref<engine::Button> ButtonOf(const engine::Ref<engine::Button>& btn, const char* who) {
  if (!btn) engine::log::Error(std::string(who) + ": no button");
  return btn;
}

// The page switch both halves share: this half goes, its partner comes, the pages swap.
void SwitchPage(engine::GameObject& self, const Ref<engine::GameObject>& partner,
                const Ref<engine::GameObject>& hidden, const Ref<engine::GameObject>& shown) {
  self.SetActive(false);
  SceneObjectTools::SetActive(partner, true);
  MyPlaySound::SmallSuccess();
  ParticleManager::SmallSuccess(self);
  if (hidden)
    if (Ref<ViewItemDisplay> d = hidden->GetComponent<ViewItemDisplay>()) d->Hide();
  if (shown)
    if (Ref<ViewItemDisplay> d = shown->GetComponent<ViewItemDisplay>()) d->Show();
}

}  // namespace

// ---- Btn, BtnItem ----

std::string Btn::SoundName = SoundNames::okSound;

void BtnItem::Awake() {
  // A lock whose release was cancelled (a scene change cancels every pending call) would hold
  // every button of the new scene for ever.
  if (isClick) MyDelayCall::Run(time, [] { Btn::isClick = false; });
  if (!BindOwnButton(*this, &BtnItem::OnClick))
    engine::log::Error("BtnItem: no button on " + gameObject().name());
}

// Copies the shared lock to the button on each update, so one tap disables the buttons of other
// BtnItem objects too. It also overwrites an enabled state that other code, such as
// ButtonClickAnimBase, set on the same button.
void BtnItem::Update() {
  if (Ref<engine::Button> button = GetComponent<engine::Button>()) button->set_enabled(!isClick);
}

void BtnItem::OnClick() {
  // Still tested here, because a second tap can come before Update has disabled the buttons.
  if (isClick) return;
  isClick = true;
  if (isSound) MyPlaySound::Play(soundName.empty() ? SoundName : soundName, 0);
  engine::Transform& t = transform();
  if (isScale) {
    // A running Scale_animi would fight the punch for the scale, so it is ended now and played
    // again after kScaleAnimRestart.
    if (Ref<Scale_animi> anim = GetComponent<Scale_animi>()) {
      anim->End();
      MyDelayCall::Run(kScaleAnimRestart, [anim] { anim->Play(); });
    }
    // Shrinks to 0.8 in 0.2 s and returns in 0.1 s to a scale of 1, not to the scale found at the
    // tap.
    PunchScaleTo(t, Vec3::One() * 0.8f, 0.2f, Vec3::One(), 0.1f);
  }
  if (isScale2) {
    Ref<engine::Transform> tran = &t;
    engine::tweens::ScaleYTo(t, 0.9f, 0.1).OnComplete([tran] {
      if (tran) engine::tweens::ScaleTo(*tran, 1.0f, 0.1);
    });
  }
  // Opens the lock again after `time`. The lambda captures nothing, so it does not depend on this
  // button still existing.
  MyDelayCall::Run(time, [] { Btn::isClick = false; });
}

// ---- BtnClickEffect, ButtonWithEvent ----

void BtnClickEffect::Awake() {
  BindOwnButton(*this, &BtnClickEffect::Click);
}

void BtnClickEffect::Click() {
  // An empty target becomes the button's own transform and stays so for later taps.
  if (!target) target = &transform();
  MyWidget::Spring(target, kSpringValue);
}

void ButtonWithEvent::Awake() {
  engine::Ref<ButtonWithEvent> self = this;
  MethodExtensionForStage::GetOrAddComponent<engine::Button>(*this)->onClick.AddListener([self] {
    if (self) self->clickMsg.SendMessage();
  });
}

// ---- ButtonGroupLock ----

// Drops the entries of a scene once its objects are gone, so the run-long table does not grow
// with every scene that is visited.
class ButtonGroupLockPurge : public engine::Module {
 public:
  ButtonGroupLockPurge() {
    engine::Engine::Current().AddSceneLoadedListener(
        [](engine::Scene&) { ButtonGroupLock::Purge(); });
  }
};

void ButtonGroupLock::Purge() {
  for (auto it = btnDic_.begin(); it != btnDic_.end();) {
    // A Ref to a destroyed object tests false, which is how dead entries are found. A group whose
    // objects are all gone is then erased itself; erase returns the following iterator, so the
    // walk can go on.
    std::erase_if(it->second, [](const Ref<engine::GameObject>& go) { return !go; });
    it = it->second.empty() ? btnDic_.erase(it) : std::next(it);
  }
}

// Purges before handing out the table, so a reader starts without dead entries. The result is the
// live table, not a copy: a later Awake or purge changes it, so iterators into it should not be
// kept.
const ButtonGroupLock::Table& ButtonGroupLock::BtnDic() {
  Purge();
  return btnDic_;
}

void ButtonGroupLock::Awake() {
  // Fetched only for the listener its constructor installs; the returned module is not used.
  engine::Engine::Current().Get<ButtonGroupLockPurge>();
  if (groupName.empty()) return;
  Purge();
  btnDic_[groupName].emplace_back(&gameObject());
}

// ---- Click_Animi, Click_Animi_new ----

void Click_Animi::Awake() {
  BindClickBtn(*this);
}

void Click_Animi::ClickBtn(const Ref<engine::Button>& btn) {
  if (!ButtonOf(btn, "Click_Animi")) return;
  engine::Transform& t = btn->transform();
  if (Ref<Scale_animi> anim = btn->GetComponent<Scale_animi>()) {
    anim->End();
    // The animation is switched off as well as ended, and nothing here turns it on again. The
    // scale then goes back to 1 so that the sequence starts from a known size.
    anim->set_enabled(false);
    t.set_localScale(Vec3::One());
  }
  MyPlaySound::Play(SoundNames::okSound, 0);
  // Read after the reset, so depth is kept while width and height go 1.1 by 0.9, 0.9 by 1.1, then
  // 1 by 1.
  const float z = t.localScale().z;
  engine::tweens::NewSequence()
      .Append(engine::tweens::ScaleTo(t, Vec3{1.1f, 0.9f, z}, kStepTime))
      .Append(engine::tweens::ScaleTo(t, Vec3{0.9f, 1.1f, z}, kStepTime))
      .Append(engine::tweens::ScaleTo(t, Vec3{1, 1, z}, kStepTime));
}

void Click_Animi_new::Awake() {
  BindClickBtn(*this);
}

void Click_Animi_new::ClickBtn(const Ref<engine::Button>& btn) {
  if (isClick || !ButtonOf(btn, "Click_Animi_new")) return;
  // Drops further taps on this component until the sequence completes.
  isClick = true;
  MyPlaySound::Play(SoundNames::cuowuSound, 0);
  engine::Transform& t = btn->transform();
  Ref<Click_Animi_new> self = this;
  engine::Sequence s = engine::tweens::NewSequence();
  for (float sign : {1.0f, -1.0f, 1.0f, -1.0f})
    s.Append(engine::tweens::LocalRotateTo(t, {0, 0, sign * num}, kStepTime));
  s.OnComplete([self] {
    if (self) self->isClick = false;
  });
}

// ---- The click feedback variants ----

ButtonClickAnimBase::ButtonClickAnimBase(Variant v)
    : clickSoundName(SoundNames::okSound), variant_(v) {}

// This variant shrinks to 0.8 on a tap, turns off a Scale_animi and defaults to the SmallSuccess
// particles; the two AD variants grow to 1.3 and disable the button for 0.5 s.
MyButtonClickAnim::MyButtonClickAnim() : ButtonClickAnimBase({true, true, 0.8f}) {
  particleName = ParticleName::SmallSuccess;
}

MyButtonClickAnimAD::MyButtonClickAnimAD() : ButtonClickAnimBase({false, false, 1.3f}) {
  disableTime = 0.5f;
}

MyButtonClickAnim_AD::MyButtonClickAnim_AD() : ButtonClickAnimBase({false, false, 1.3f}) {
  disableTime = 0.5f;
}

void ButtonClickAnimBase::Awake() {
  Ref<ButtonClickAnimBase> self = this;
  // Taps are bound only after kInitDelay, so earlier ones go unheard. The guarded way runs through
  // MyDelayCall, whose pending calls a scene change cancels; the other tests `self` when it fires.
  if (variant_.guardedInit) {
    MyDelayCall::Run(kInitDelay, [self] { self->Init(); });
  } else {
    engine::delayed::Run(kInitDelay, [self] {
      if (self) self->Init();
    });
  }
}

void MyButtonClickAnim_AD::Awake() {
  // Taken before the base class starts the delayed binding, so no tap on this component can have
  // scaled the transform yet.
  defScale = transform().localScale();
  ButtonClickAnimBase::Awake();
}

void ButtonClickAnimBase::Init() {
  if (BindOwnButton(*this, &ButtonClickAnimBase::BtnClick)) return;
  Ref<ButtonClickAnimBase> self = this;
  // An object without a Button still reacts, through a tap event added to it, provided Add returns
  // one.
  if (engine::Event<>* tap = TapEvents::Add(gameObject()))
    tap->AddListener([self] {
      if (self) self->BtnClick();
    });
}

void ButtonClickAnimBase::BtnClick() {
  // Runs before the throttle, so even a rejected tap ends the animation.
  if (variant_.stopsScaleAnim) {
    if (Ref<Scale_animi> anim = GetComponent<Scale_animi>()) {
      anim->End();
      anim->set_enabled(false);
    }
  }
  // Held off again on every tap, also on the throttled ones.
  if (disableTime > 0) {
    if (Ref<engine::Button> button = GetComponent<engine::Button>()) {
      button->set_enabled(false);
      MyDelayCall::Run(disableTime, [button] {
        if (button) button->set_enabled(true);
      });
    }
  }
  const double now = engine::Time::time();
  // A tap less than kThrottle after the last accepted one ends here. It does not change
  // lastClickTime, so quick tapping cannot extend the wait.
  if (lastClickTime + kThrottle > now) return;
  lastClickTime = static_cast<float>(now);
  MyPlaySound::Play(clickSoundName, 0);
  if (useScale) {
    const Vec3 rest = RestScale();
    // Both sizes follow the rest scale: with rest 2 and pressScale 0.8 the button goes to 1.6 and
    // back to 2.
    PunchScaleTo(transform(), rest * variant_.pressScale, kPressTime, rest, kReleaseTime);
  }
  if (particleName.empty()) return;
  if (particleName == ParticleName::SmallSuccess) {
    ParticleManager::SmallSuccess(transform());
  } else if (Ref<ParticleManager> manager = ParticleManager::Instance()) {
    manager->Show(transform().position(), particleName, nullptr, false);
  }
}

// ---- CloseBtn, FullScreenNextBtn ----

void CloseBtn::Awake() {
  BindOwnButton(*this, &CloseBtn::Click);
}

void CloseBtn::Click() {
  if (!targetGO) {
    engine::log::Error("CloseBtn: no targetGO on " + gameObject().name());
    return;
  }
  // Nothing is hidden here directly: closing is up to what answers kHideMessage on targetGO.
  MyMessage::SendMessageOneTime(*targetGO, kHideMessage, "", {});
}

void FullScreenNextBtn::Update() {
  if (!engine::Input::GetMouseButtonDown(0)) return;
  clickEvent.Invoke();
  // A subscription lasts for one press. Listeners added while the event runs are removed too, so
  // one that wants the next press has to be added after this.
  clickEvent.RemoveAllListeners();
}

// ---- RightBtnClick, leftBtnClick ----

void RightBtnClick::Awake() {
  // With either page missing the button is left unbound.
  if (UIMain0 && UIMain1) BindOwnButton(*this, &RightBtnClick::UIClickListener);
}

void RightBtnClick::UIClickListener() {
  SwitchPage(gameObject(), leftBtn, UIMain0, UIMain1);
}

void leftBtnClick::Awake() {
  if (UIMain0 && UIMain1) BindOwnButton(*this, &leftBtnClick::UIClickListener);
}

void leftBtnClick::UIClickListener() {
  SwitchPage(gameObject(), rightBtn, UIMain1, UIMain0);
}

// ---- GroupBtnEvent, GroupBtn ----

void GroupBtnEvent::Click(const std::string& groupId, const Ref<engine::GameObject>& clickGO) {
  // One static event object is reused for each broadcast. Trigger changes only EventName and
  // leaves groupId and clickGO from the last Click, so a listener has to check the name first, as
  // OnGroupEvent does.
  e.EventName = kClickItem;
  e.groupId = groupId;
  e.clickGO = clickGO;
  engine::events::Broadcast(e);
}

void GroupBtnEvent::Trigger(const std::string& EventName) {
  e.EventName = EventName;
  engine::events::Broadcast(e);
}

void GroupBtn::Awake() {
  // The default member announces itself before its own tap is bound.
  if (defSelected) Click();
  Ref<GroupBtn> self = this;
  MethodExtensionForStage::GetOrAddComponent<engine::Button>(*this)->onClick.AddListener([self] {
    if (self) self->Click();
  });
  // The first look is set directly, because this member subscribes to group events only in
  // OnEnable. The unselected look starts at 0 for every member and appears once an event names
  // another one.
  if (selectedDisplay) MyWidget::FadeImmediate(selectedDisplay, defSelected ? 1.0f : 0.0f);
  if (unselectedDisplay) MyWidget::FadeImmediate(unselectedDisplay, 0);
}

void GroupBtn::OnEnable() {
  token_ = engine::events::Subscribe(*this, &GroupBtn::OnGroupEvent);
}

void GroupBtn::OnDisable() {
  // While disabled, a member hears no group events and keeps its last look.
  engine::events::Unsubscribe(token_);
  token_ = 0;
}

void GroupBtn::Click() {
  MyPlaySound::PlayDef(SoundName::Btn);
  GroupBtnEvent::Click(groupId, &gameObject());
}

void GroupBtn::OnGroupEvent(const GroupBtnEvent& ev) {
  if (ev.EventName != GroupBtnEvent::kClickItem || ev.groupId != groupId) return;
  // The tapped button is redrawn here like the others. If A and B share a groupId and A is tapped,
  // A ends with selected 1 and unselected 0, B with 0 and 1.
  const bool mine = ev.clickGO == &gameObject();
  MyWidget::FadeImmediate(selectedDisplay, mine ? 1.0f : 0.0f);
  MyWidget::FadeImmediate(unselectedDisplay, mine ? 0.0f : 1.0f);
}

// ---- GuanBtn ----

void GuanBtn::Awake() {
  if (!BindOwnButton(*this, &GuanBtn::OnClick))
    engine::log::Error("GuanBtn: no button on " + gameObject().name());
}

void GuanBtn::OnClick() {
  if (isClick) return;
  MyPlaySound::Play(SoundNames::clickSound, 0);
  isClick = true;
  if (mask)
    if (Ref<Mask_Animi> m = mask->GetComponent<Mask_Animi>()) m->Hide();
  if (mask1)
    if (Ref<Mask_Animi1> m = mask1->GetComponent<Mask_Animi1>()) m->Hide();
  for (const Ref<engine::GameObject>& p : {panle2, panle3})
    if (p)
      if (Ref<ViewItemDisplay> d = p->GetComponent<ViewItemDisplay>()) d->Hide();
  if (!panle) {
    engine::log::Error("GuanBtn: no panle on " + gameObject().name());
    return;
  }
  // Stops the panel taking taps while it is being hidden.
  if (Ref<engine::CanvasGroup> group = panle->GetComponent<engine::CanvasGroup>())
    group->set_blocksRaycasts(false);
  Ref<GuanBtn> self = this;
  if (Ref<ViewItemDisplay> d = panle->GetComponent<ViewItemDisplay>()) {
    // The lock opens in the callback handed to Hide, so taps are dropped until that has run.
    d->Hide(
        [self] {
          if (self) self->isClick = false;
        },
        kUnlockTime);
  }
}

// ---- Registration ----

static const auto kRegBtn = engine::Register<Btn, engine::Behaviour>("Btn");

// Statics of one source file are built in order, so Btn, named here as the base, is registered
// first. Its isClick and SoundName are static, not per-object values, and are not listed.
static const auto kRegBtnItem = engine::Register<BtnItem, Btn>("BtnItem")
                                    .Field("time", &BtnItem::time)
                                    .Field("soundName", &BtnItem::soundName)
                                    .Field("isSound", &BtnItem::isSound)
                                    .Field("isScale", &BtnItem::isScale)
                                    .Field("isScale2", &BtnItem::isScale2)
                                    .Field("isOk", &BtnItem::isOk);

static const auto kRegBtnClickEffect =
    engine::Register<BtnClickEffect, engine::Behaviour>("BtnClickEffect")
        .Field("target", &BtnClickEffect::target)
        .Method("Click", &BtnClickEffect::Click);

static const auto kRegButtonWithEvent =
    engine::Register<ButtonWithEvent, engine::Behaviour>("ButtonWithEvent")
        .Field("clickMsg", &ButtonWithEvent::clickMsg);

static const auto kRegButtonGroupLock =
    engine::Register<ButtonGroupLock, engine::Behaviour>("ButtonGroupLock")
        .Field("groupName", &ButtonGroupLock::groupName);

static const auto kRegClickAnimi = engine::Register<Click_Animi, engine::Behaviour>("Click_Animi")
                                       .Field("finEvent", &Click_Animi::finEvent)
                                       .Method("Play", &Click_Animi::Play)
                                       .Method("Finish", &Click_Animi::Finish);

static const auto kRegClickAnimiNew =
    engine::Register<Click_Animi_new, engine::Behaviour>("Click_Animi_new")
        .Field("num", &Click_Animi_new::num)
        .Field("isClick", &Click_Animi_new::isClick)
        .Method("Play", &Click_Animi_new::Play)
        .Method("Finish", &Click_Animi_new::Finish);

// The variants share their fields through the common base.
template <class T>
engine::Register<T, engine::Behaviour>& ClickAnimFields(engine::Register<T, engine::Behaviour>& r) {
  // These fields belong to ButtonClickAnimBase, so &T::useScale points to a member of the base;
  // the value type is spelled out so that it can convert to a member pointer of T.
  return r.template Field<bool>("useScale", &T::useScale)
      .template Field<std::string>("clickSoundName", &T::clickSoundName)
      .template Field<std::string>("particleName", &T::particleName)
      .template Field<float>("disableTime", &T::disableTime);
}

// ClickAnimFields needs a named object to refer to, hence the lambda run on the spot; its result
// is returned by value, so it outlives `r`.
static const auto kRegMyButtonClickAnim = [] {
  engine::Register<MyButtonClickAnim, engine::Behaviour> r("MyButtonClickAnim");
  return ClickAnimFields(r)
      .Field<float>("lastClickTime", &MyButtonClickAnim::lastClickTime)
      .Method("Init", &MyButtonClickAnim::Init)
      .Method("BtnClick", &MyButtonClickAnim::BtnClick);
}();

static const auto kRegMyButtonClickAnimAD = [] {
  engine::Register<MyButtonClickAnimAD, engine::Behaviour> r("MyButtonClickAnimAD");
  return ClickAnimFields(r)
      .Field<float>("lastClickTime", &MyButtonClickAnimAD::lastClickTime)
      .Method("Init", &MyButtonClickAnimAD::Init)
      .Method("BtnClick", &MyButtonClickAnimAD::BtnClick)
      .Method("Play", &MyButtonClickAnimAD::Play);
}();

static const auto kRegMyButtonClickAnim_AD = [] {
  engine::Register<MyButtonClickAnim_AD, engine::Behaviour> r("MyButtonClickAnim_AD");
  return ClickAnimFields(r)
      .Field("defScale", &MyButtonClickAnim_AD::defScale)
      .Field<float>("lastClickTime", &MyButtonClickAnim_AD::lastClickTime)
      .Method("Init", &MyButtonClickAnim_AD::Init)
      .Method("BtnClick", &MyButtonClickAnim_AD::BtnClick)
      .Method("Play", &MyButtonClickAnim_AD::Play);
}();

static const auto kRegCloseBtn = engine::Register<CloseBtn, engine::Behaviour>("CloseBtn")
                                     .Field("targetGO", &CloseBtn::targetGO)
                                     .Field("finEvent", &CloseBtn::finEvent)
                                     .Method("Click", &CloseBtn::Click)
                                     .Method("Play", &CloseBtn::Play)
                                     .Method("Finish", &CloseBtn::Finish);

static const auto kRegFullScreenNextBtn =
    engine::Register<FullScreenNextBtn, engine::Behaviour>("FullScreenNextBtn")
        .Field("clickEvent", &FullScreenNextBtn::clickEvent)
        .Method("Play", &FullScreenNextBtn::Play);

static const auto kRegRightBtnClick =
    engine::Register<RightBtnClick, engine::Behaviour>("RightBtnClick")
        .Field("UIMain0", &RightBtnClick::UIMain0)
        .Field("UIMain1", &RightBtnClick::UIMain1)
        .Field("leftBtn", &RightBtnClick::leftBtn)
        .Method("UIClickListener", &RightBtnClick::UIClickListener);

static const auto kRegLeftBtnClick =
    engine::Register<leftBtnClick, engine::Behaviour>("leftBtnClick")
        .Field("UIMain0", &leftBtnClick::UIMain0)
        .Field("UIMain1", &leftBtnClick::UIMain1)
        .Field("rightBtn", &leftBtnClick::rightBtn)
        .Method("UIClickListener", &leftBtnClick::UIClickListener);

// token_ is left out, as it means something only between OnEnable and OnDisable.
static const auto kRegGroupBtn = engine::Register<GroupBtn, engine::Behaviour>("GroupBtn")
                                     .Field("groupId", &GroupBtn::groupId)
                                     .Field("selectedDisplay", &GroupBtn::selectedDisplay)
                                     .Field("unselectedDisplay", &GroupBtn::unselectedDisplay)
                                     .Field("defSelected", &GroupBtn::defSelected)
                                     .Method("Click", &GroupBtn::Click);

static const auto kRegGuanBtn = engine::Register<GuanBtn, engine::Behaviour>("GuanBtn")
                                    .Field("mask", &GuanBtn::mask)
                                    .Field("mask1", &GuanBtn::mask1)
                                    .Field("panle", &GuanBtn::panle)
                                    .Field("panle2", &GuanBtn::panle2)
                                    .Field("panle3", &GuanBtn::panle3)
                                    .Field("isClick", &GuanBtn::isClick)
                                    .Method("Play", &GuanBtn::Play)
                                    .Method("Finish", &GuanBtn::Finish);

}  // namespace game
