/*
 * Connects the small shell widgets to their taps and keeps the two preference values behind the
 * rate-us prompt. Start counts the starts of an unrated prompt and opens it on every fourth;
 * agreeing stores a mark that later starts check first. The prompt and the like buttons end in the
 * native plugin bridge, by its RateUs or its ShowCommon call. The customer-service panel hides the
 * ad banner while open and times a held touch to ask for a rewarded video.
 */
#include "ads/rate_us.h"

#include "ads/native_ad_bridge.h"
#include "ads/promotion.h"
#include "ads/start_canvas_hosts.h"
#include "core/delay_call.h"
#include "core/my_play_sound.h"
#include "core/object_tools.h"
#include "platform/application.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/registry.h"
#include "platform/ui_tweens.h"
#include "presentation/view_item_display.h"

namespace game {

namespace {
using Plugin = NativeADBridge;

// A null button is skipped, so a scene may leave any of these buttons unset.
void OnClick(const engine::Ref<engine::Button>& button, std::function<void()> action) {
  if (button) button->onClick.AddListener(std::move(action));
}
void OnOwnClick(engine::Behaviour& b, std::function<void()> action) {
  OnClick(b.gameObject().GetComponent<engine::Button>(), std::move(action));
}
}  // namespace

// ---- Rate-us prompt ---------------------------------------------------------------------------

void RateUsCtrl::Start() {
  // The object stays active and is hidden by its canvas group. Alpha alone would not do, as an
  // invisible group can still catch taps meant for what lies under it.
  auto group = promotion::CanvasGroupOf(gameObject());
  group->set_blocksRaycasts(false);
  group->set_alpha(0);
  // Leaves before the buttons are wired and the start is counted. A prompt that starts as rated
  // has no listeners, so after ClearSave it takes part again only from its next Start.
  if (engine::prefs::HasKey(kRatedKey)) return;
  engine::Ref<RateUsCtrl> self(this);
  OnClick(comitBtn, [self] {
    MyPlaySound::Play("click_btn");
    if (self) self->CommitClick();
  });
  auto close = [self] {
    MyPlaySound::Play("click_btn");
    if (self) self->Hide();
  };
  OnClick(cancelBtn1, close);
  OnClick(cancelBtn2, close);
  const int count = engine::prefs::GetInt(kStartsKey, 0) + 1;
  engine::prefs::SetInt(kStartsKey, count);
  // With 3 stored, this start makes 4 and the prompt opens; 5, 6 and 7 stay quiet and 8 opens it
  // again.
  if (count % 4 == 0) Show();
}

void RateUsCtrl::Show() {
  auto group = promotion::CanvasGroupOf(gameObject());
  group->set_blocksRaycasts(true);
  engine::tweens::FadeTo(*group, 1, 0.5);
}

// Raycasts go off at once, ahead of the half-second fade, so the fading prompt takes no second
// tap.
void RateUsCtrl::Hide() {
  auto group = promotion::CanvasGroupOf(gameObject());
  group->set_blocksRaycasts(false);
  engine::tweens::FadeTo(*group, 0, 0.5);
}

// The mark is set before the jump to the store, so it does not depend on the user coming back. The
// prompt closes a second later, if it still exists.
void RateUsCtrl::CommitClick() {
  engine::prefs::SetInt(kRatedKey, 1);
  LikeBtn::Click2();
  engine::Ref<RateUsCtrl> self(this);
  MyDelayCall::Run(1.0, [self] {
    if (self) self->Hide();
  });
}

void RateUsCtrl::ClearSave() {
  engine::prefs::DeleteKey(kRatedKey);
}

// ---- Like buttons -----------------------------------------------------------------------------

void LikeBtn::Start() {
  OnOwnClick(*this, [] { Click2(); });
}

void LikeBtn::Click2() {
  Canvas_Start_Honor_overseas::StaticCommentClick();
  Plugin::Call(Plugin::RateUs);
  engine::log::Info("RateUs 直接跳转网页");
}

void LikeBtn::Click() {
  Plugin::Call(Plugin::ShowCommon);
}

void LikeBtn2::Start() {
  OnOwnClick(*this, [] { Click(); });
}

// The start canvas host is told of the tap in any case, but the choice of plugin call needs the ad
// manager's channel.
void LikeBtn2::Click() {
  Canvas_Start_Honor_overseas::StaticCommentClick();
  if (!MyADManager::Instance) {
    engine::log::Error("LikeBtn2: no ad manager, so no channel to follow");
    return;
  }
  Plugin::Call(MyADManager::Instance->aDType == ADType::HonorHaiWai ? Plugin::RateUs
                                                                    : Plugin::ShowCommon);
  engine::log::Info("RateUs 二次确认页面");
}

// ---- Customer service -------------------------------------------------------------------------

void CustomerServiceCtrl::Start() {
  engine::Ref<CustomerServiceCtrl> self(this);
  OnClick(openBtn, [self] {
    if (self) self->Show();
  });
  OnClick(closeBtn, [self] {
    if (self) self->Hide();
  });
}

void CustomerServiceCtrl::Show() {
  if (bgView) bgView->Show();
  if (contentView) contentView->Show();
  MyADManager::StaticHideBanner();
  isShowing = true;
}

// Brings back the banner that Show hid. On HonorHaiWai the start canvas host does it, and without
// a host nothing is called; other channels, or no manager, use the static call.
void CustomerServiceCtrl::Hide() {
  if (bgView) bgView->Hide();
  if (contentView) contentView->Hide();
  if (MyADManager::Instance && MyADManager::Instance->aDType == ADType::HonorHaiWai) {
    if (auto host = Canvas_Start_Honor_overseas::Instance()) host->ShowBanner();
  } else {
    MyADManager::StaticShowBanner();
  }
  isShowing = false;
}

// Adds up frame times while the panel is open and at least one finger is down; lifting all fingers
// starts again from zero. At 5 seconds the sum is reset before the video is asked for, so a hold
// that goes on asks again only after another 5 seconds.
void CustomerServiceCtrl::Update() {
  if (!isShowing) return;
  if (engine::Input::touchCount() == 0) {
    touchTime = 0;
    return;
  }
  engine::log::Info("Input.touchCount 激励准备");
  touchTime += static_cast<float>(engine::Time::deltaTime());
  if (touchTime >= 5) {
    touchTime = 0;
    MyADManager::StaticShowRewardVideo(nullptr, nullptr);
  }
}

// ---- Label marks and package id ---------------------------------------------------------------

void GameVersionItem::Awake() {
  // All marks go off first, so that whatever state the scene saved, only ombrelGO ends up switched
  // on.
  for (const auto& go : {quorrelGO, pellidorGO, ombrelGO})
    if (go) go->SetActive(false);
  if (ombrelGO) ombrelGO->SetActive(true);
}

std::string AppInfo::PackName() {
  const std::string& id = engine::Application::identifier();
  engine::log::Info("Application.identifier:" + id);
  return id;
}

// ---- Registration -----------------------------------------------------------------------------

namespace {
using R = RateUsCtrl;
using C = CustomerServiceCtrl;
using GV = GameVersionItem;
using GM = GameVersionManager;

// These constants exist for their initialisers, which register the classes during static
// initialisation.
const auto kRegRateUs = engine::Register<R, engine::Behaviour>("RateUsCtrl")
                            .Field("comitBtn", &R::comitBtn)
                            .Field("cancelBtn1", &R::cancelBtn1)
                            .Field("cancelBtn2", &R::cancelBtn2)
                            .Method("Show", &R::Show)
                            .Method("Hide", &R::Hide)
                            .Method("CommitClick", &R::CommitClick)
                            .Method("ClearSave", &R::ClearSave);
const auto kRegLikeBtn = engine::Register<LikeBtn, engine::Behaviour>("LikeBtn");
const auto kRegLikeBtn2 = engine::Register<LikeBtn2, engine::Behaviour>("LikeBtn2")
                              .Field("finEvent", &LikeBtn2::finEvent)
                              .Method("Play", &LikeBtn2::Play)
                              .Method("Finish", &LikeBtn2::Finish);
const auto kRegCustomerService = engine::Register<C, engine::Behaviour>("CustomerServiceCtrl")
                                     .Field("bgView", &C::bgView)
                                     .Field("contentView", &C::contentView)
                                     .Field("openBtn", &C::openBtn)
                                     .Field("closeBtn", &C::closeBtn)
                                     .Field("touchTime", &C::touchTime)
                                     .Field("isShowing", &C::isShowing)
                                     .Method("Show", &C::Show)
                                     .Method("Hide", &C::Hide);
const auto kRegGameVersionItem = engine::Register<GV, engine::Behaviour>("GameVersionItem")
                                     .Field("quorrelGO", &GV::quorrelGO)
                                     .Field("pellidorGO", &GV::pellidorGO)
                                     .Field("ombrelGO", &GV::ombrelGO)
                                     .Field("finEvent", &GV::finEvent)
                                     .Method("Play", &GV::Play)
                                     .Method("Finish", &GV::Finish);
const auto kRegGameVersionManager = engine::Register<GM, engine::Behaviour>("GameVersionManager")
                                        .Field("companyType", &GM::companyType)
                                        .Field("finEvent", &GM::finEvent)
                                        .Method("Play", &GM::Play)
                                        .Method("Finish", &GM::Finish);
}  // namespace

}  // namespace game
