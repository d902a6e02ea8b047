/*
 * Keeps the screen layout in step with the ad banner. One holder, which outlives scene changes,
 * stores the banner's position, height and visibility; separator lines and panels subscribe to
 * MyADEvent while enabled and read the holder again when the height event arrives. Panels compute
 * each layout from the size and position recorded in Awake, so Awake has to run before the first
 * UpdateHeight. A scene list decides where a banner may appear, and the registrations at the end
 * expose the components by name.
 */
#include "ads/banner_layout.h"

#include "ads/ad_manager.h"
#include "ads/exit_panels.h"
#include "platform/graphics.h"
#include "platform/log.h"
#include "platform/screen_camera.h"
#include "platform/text.h"
#include "platform/ui_widgets.h"

namespace game {

// ---- Banner state holder ----------------------------------------------------------------------

int MyADBannerManager::GetBannerWithOtherHeight() const {
  // Adds the separator's room only when a visible banner has a height; otherwise panels get 0 and
  // keep their full size.
  return IsBannerShowing && BannerHeight != 0 ? BannerHeight + kLineRoom : 0;
}

void MyADBannerManager::SetBannerHeight(int value) {
  // The first positive height wins: after 0 then 150, a later 90 is dropped without an event. A
  // stored 0 can still be replaced.
  if (BannerHeight > 0) return;
  BannerHeight = value;
  // Sent after the field is written, because the handlers of this event read the height back from
  // the holder.
  MyADEvent::UpdateHeight();
}

void MyADBannerManager::Show() {
  MyADManager::StaticShowBanner();
}

void MyADBannerManager::OnEnable() {
  token_ = engine::events::Subscribe(*this, &MyADBannerManager::OnEvent);
}

void MyADBannerManager::OnDisable() {
  engine::events::Unsubscribe(token_);
  token_ = 0;
}

void MyADBannerManager::Start() {
  // Keeps the banner state through scene loads, so panels of a newly loaded scene can still read
  // it in Start.
  engine::DontDestroyOnLoad(gameObject());
}

void MyADBannerManager::OnEvent(const MyADEvent& e) {
  if (e.EventName == MyADEvent::kShowBanner)
    ShowBanner();
  else if (e.EventName == MyADEvent::kHideBanner)
    HideBanner();
}

// ---- No-banner scene list ---------------------------------------------------------------------

void NoBannerSceneList::Awake() {
  Instance = this;
}

bool NoBannerSceneList::IsCanShowBanner() const {
  // The banner would lie over the overseas exit dialog; a missing panel counts as not showing.
  if (ExitWithRecommendedGame_HonorOverseas::Instance &&
      ExitWithRecommendedGame_HonorOverseas::Instance->isShowing())
    return false;
  // The scene name is lowered but the list entries are passed as they are, so entries belong in
  // lower case.
  const std::string scene =
      engine::text::AsciiLower(engine::Engine::Current().activeScene().name());
  return !engine::text::In(sceneNameList_NoBanner, scene);
}

// ---- Separator line ---------------------------------------------------------------------------

namespace {
// May be empty; callers then lay out as for a banner of height 0.
engine::Ref<MyADBannerManager> Holder() {
  return MyADBannerManager::Instance();
}
}  // namespace

void MyADSlitLine::OnEnable() {
  token_ = engine::events::Subscribe(*this, &MyADSlitLine::OnEvent);
}

void MyADSlitLine::OnDisable() {
  engine::events::Unsubscribe(token_);
  token_ = 0;
}

void MyADSlitLine::Start() {
  if (auto rect = GetComponent<engine::RectTransform>()) {
    rect->set_anchorMin({0, 0});
    rect->set_anchorMax({1, 0});
  }
  engine::Ref<MyADManager> ad = MyADManager::Instance;
  if (ad && ad->IsGuoNei()) {
    // Domestic builds show the background alone.
    lineHeight = 0;
    // A text among the children takes precedence; the wired field is used only when there is none.
    engine::Ref<engine::GameObject> label;
    if (auto childText = gameObject().GetComponentInChildren<engine::Text>(true))
      label = &childText->gameObject();
    else if (text)
      label = &text->gameObject();
    if (label) label->SetActive(false);
  }
  // Comes last because it reads lineHeight, which domestic builds have just set to 0.
  UpdateHeight();
}

void MyADSlitLine::SetAlpha(float alpha) {
  engine::Ref<engine::CanvasGroup> group = GetComponent<engine::CanvasGroup>();
  // The group is added on first use, so the object needs none set up beforehand.
  if (!group) group = gameObject().AddComponent<engine::CanvasGroup>();
  group->set_alpha(alpha);
}

// Puts the line at the banner's inner edge and the background behind the banner. For a height of
// 101 and lineHeight 5 at the bottom, the line sits at 101 + 2 = 103 and the background at -50.5 -
// 2.5 = -53. At the top the line sits at -103 and the background at 50 + 2.5 = 52.5, since b / 2
// drops the fraction.
void MyADSlitLine::UpdateHeight() {
  engine::Ref<MyADBannerManager> holder = Holder();
  const int b = holder ? holder->GetBannerHeight() : 0;
  // Hides by alpha instead of deactivating the object, which keeps the line enabled and subscribed
  // for the next height.
  SetAlpha(b != 0 ? 1.0f : 0.0f);
  const bool bottom = !holder || holder->BannerPos == UIPosition::Bottom;
  const float fb = static_cast<float>(b);
  const float fl = static_cast<float>(lineHeight);
  // Whole-number halvings for the line, exact halves for the background.
  const float halfLine = static_cast<float>(lineHeight / 2);
  if (auto rect = GetComponent<engine::RectTransform>()) {
    rect->set_anchorMin({0, bottom ? 0.0f : 1.0f});
    rect->set_anchorMax({1, bottom ? 0.0f : 1.0f});
    rect->set_anchoredPosition({0, bottom ? fb + halfLine : -halfLine - fb});
  }
  if (BGImg) {
    BGImg->set_anchoredPosition(
        {0, bottom ? -0.5f * fb - 0.5f * fl : static_cast<float>(b / 2) + 0.5f * fl});
    BGImg->set_sizeDelta({BGImg->sizeDelta().x, fb});
  }
}

void MyADSlitLine::OnEvent(const MyADEvent& e) {
  if (e.EventName == MyADEvent::kUpdateHeight)
    UpdateHeight();
  else if (e.EventName == MyADEvent::kShowBanner)
    ShowBanner();
  else if (e.EventName == MyADEvent::kHideBanner)
    HideBanner();
  engine::log::Info(" Receive message: " + e.EventName);
}

// ---- Banner-aware panels ----------------------------------------------------------------------

namespace {
// The notch's share of a panel: taller than wide screens lose height, others width.
void ApplyNotch(engine::Vec2& size, float& y, float tall, bool moves, float wide) {
  if (!ViewDisplayWithADBanner::IsBangScreen()) return;
  if (engine::Screen::height() > engine::Screen::width()) {
    size.y -= tall;
    // Lowering by half the lost height keeps the bottom edge of a centre-pivoted panel in place,
    // so the room opens at the top.
    if (moves) y -= tall / 2;
  } else {
    size.x -= wide;
  }
}

void Record(const engine::Component& c, engine::Vec2& size, engine::Vec2& pos) {
  // Without a RectTransform the outputs stay untouched.
  if (auto rect = c.GetComponent<engine::RectTransform>()) {
    size = rect->sizeDelta();
    pos = rect->anchoredPosition();
  }
}

void Apply(const engine::Component& c, engine::Vec2 size, engine::Vec2 pos) {
  if (auto rect = c.GetComponent<engine::RectTransform>()) {
    rect->set_sizeDelta(size);
    rect->set_anchoredPosition(pos);
  }
}
}  // namespace

// Both limits are strict: 1080 x 2160 gives exactly 0.5 and does not count, while 1080 x 2400
// gives 0.45 and does. The casts matter, as whole-number division would turn every portrait ratio
// into 0.
bool ViewDisplayWithADBanner::IsBangScreen() {
  const int w = engine::Screen::width(), h = engine::Screen::height();
  if (w <= 0 || h <= 0) return false;
  const float ratio = static_cast<float>(w) / static_cast<float>(h);
  return ratio > 2 || ratio < 0.5f;
}

void ViewDisplayWithADBanner::Awake() {
  Record(*this, sizeOld, anPosOld);
}

void ViewDisplayWithADBanner::OnEnable() {
  token_ = engine::events::Subscribe(*this, &ViewDisplayWithADBanner::OnEvent);
}

void ViewDisplayWithADBanner::OnDisable() {
  engine::events::Unsubscribe(token_);
  token_ = 0;
}

void ViewDisplayWithADBanner::Start() {
  UpdateHeight();
}

void ViewDisplayWithADBanner::OnEvent(const MyADEvent& e) {
  if (e.EventName == MyADEvent::kUpdateHeight) UpdateHeight();
}

// Starts from the recorded layout each time, so repeated events don't shrink the panel further.
// With a = 120 and both flags set, the height drops by 120 and y rises by 60; on a 1080 x 2400
// screen the notch then takes another 80 and lowers y by 40, leaving a net rise of 20.
void ViewDisplayWithADBanner::UpdateHeight() {
  engine::Ref<MyADBannerManager> holder = Holder();
  const int a = holder ? holder->GetBannerWithOtherHeight() : 0;
  const int h = a / 2;
  engine::Vec2 size = sizeOld;
  float y = anPosOld.y;
  if (changeTop && changeBottom) {
    // With a centred pivot the top edge stays put and the bottom edge rises by the whole of a.
    size.y -= static_cast<float>(a);
    y += static_cast<float>(h);
  } else if (changeTop) {
    size.y -= static_cast<float>(h);
    y += static_cast<float>(h);
  } else {
    // Also taken when neither flag is set: the panel loses half of a and moves down by that half.
    size.y -= static_cast<float>(h);
    y -= static_cast<float>(h);
  }
  ApplyNotch(size, y, 80, true, 160);
  Apply(*this, size, {anPosOld.x, y});
}

void ViewDisplayWithADBanner2::Awake() {
  Record(*this, sizeOld, anPosOld);
}

// Reacts to the notch alone: the banner height is never read, and the recorded position is applied
// unchanged because ApplyNotch is told not to move y.
void ViewDisplayWithADBanner2::UpdateHeight() {
  engine::Vec2 size = sizeOld;
  float unusedY = anPosOld.y;
  ApplyNotch(size, unusedY, 64, false, 128);
  Apply(*this, size, anPosOld);
}

// ---- Registration -----------------------------------------------------------------------------

namespace {
// The quoted names are plain strings, so renaming a C++ member does not change the name it is
// registered under.
const auto kRegMyADBannerManager =
    engine::Register<MyADBannerManager, engine::Behaviour>("MyADBannerManager")
        .Field("BannerPos", &MyADBannerManager::BannerPos)
        .Field("IsBannerShowing", &MyADBannerManager::IsBannerShowing)
        .Field("BannerHeight", &MyADBannerManager::BannerHeight)
        .Method("ShowBanner", &MyADBannerManager::ShowBanner)
        .Method("HideBanner", &MyADBannerManager::HideBanner)
        .Method("Show", &MyADBannerManager::Show)
        .Method("SetBannerHeight", &MyADBannerManager::SetBannerHeight);

const auto kRegNoBannerSceneList =
    engine::Register<NoBannerSceneList, engine::Behaviour>("NoBannerSceneList")
        .Field("sceneNameList_NoBanner", &NoBannerSceneList::sceneNameList_NoBanner)
        .Field("finEvent", &NoBannerSceneList::finEvent)
        .Method("Play", &NoBannerSceneList::Play)
        .Method("Finish", &NoBannerSceneList::Finish);

const auto kRegMyADSlitLine = engine::Register<MyADSlitLine, engine::Behaviour>("MyADSlitLine")
                                  .Field("BGImg", &MyADSlitLine::BGImg)
                                  .Field("text", &MyADSlitLine::text)
                                  .Field("lineHeight", &MyADSlitLine::lineHeight)
                                  .Method("UpdateHeight", &MyADSlitLine::UpdateHeight)
                                  .Method("ShowBanner", &MyADSlitLine::ShowBanner)
                                  .Method("HideBanner", &MyADSlitLine::HideBanner);

// Registers what both panel types share and returns the registration, so a caller can chain fields
// of its own, as changeTop and changeBottom are below.
template <class T>
auto RegisterPanel(const char* name) {
  return engine::Register<T, engine::Behaviour>(name)
      .Field("sizeOld", &T::sizeOld)
      .Field("anPosOld", &T::anPosOld)
      .Method("UpdateHeight", &T::UpdateHeight);
}
const auto kRegViewDisplayWithADBanner =
    RegisterPanel<ViewDisplayWithADBanner>("ViewDisplayWithADBanner")
        .Field("changeTop", &ViewDisplayWithADBanner::changeTop)
        .Field("changeBottom", &ViewDisplayWithADBanner::changeBottom);
const auto kRegViewDisplayWithADBanner2 =
    RegisterPanel<ViewDisplayWithADBanner2>("ViewDisplayWithADBanner2");
}  // namespace

}  // namespace game
