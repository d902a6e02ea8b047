/*
 * Changes the stored coin count and shows it, through several independent components. The roll
 * counters, GoldCoinManager and GoldCoinManagerOld all work on the same stored coins, so a change
 * by one is seen by the others at their next read, but nothing here tells them to redraw. The two
 * GoldCoinDisplay types instead show numbers held by SaveDataManager, and do so only when
 * UpdateValue is called. Delayed steps hold a handle to their component and test it before use,
 * since the object may be gone by then.
 */
#include "data/gold_coin.h"

#include <cmath>
#include <optional>

#include "core/delay_call.h"
#include "core/my_play_sound.h"
#include "core/my_widget.h"
#include "data/globe.h"
#include "data/my_game_manager.h"
#include "data/persistent_manager.h"
#include "data/save_data_manager.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/ui_tweens.h"
#include "platform/ui_widgets.h"
#include "presentation/particle_manager.h"
#include "presentation/reward_marks.h"
#include "presentation/view_item_display.h"

namespace game {

namespace prefs = engine::prefs;

namespace {

// Fading works on a CanvasGroup, so one is added to the text's object the first time; later calls
// find that same group.
engine::Ref<engine::CanvasGroup> GroupOf(engine::Text& text) {
  engine::GameObject& go = text.gameObject();
  engine::Ref<engine::CanvasGroup> g = go.GetComponent<engine::CanvasGroup>();
  return g ? g : go.AddComponent<engine::CanvasGroup>();
}

// stoi throws on text without a number and on one too large for an int, and both become an empty
// result. It also stops quietly at the first foreign character, so "12a" is turned away by
// comparing the used length with the full one.
std::optional<int> WholeNumber(const std::string& s) {
  if (s.empty()) return std::nullopt;
  std::size_t used = 0;
  try {
    int v = std::stoi(s, &used);
    if (used != s.size()) return std::nullopt;
    return v;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// The shown whole number becomes `value`; with `anim`, the change floats over the text.
void ShowCounterValue(const engine::Ref<engine::Text>& valueTxt, int value, bool anim,
                      const std::string& owner) {
  if (!valueTxt) {
    engine::log::Error(owner + ": no value text to show " + std::to_string(value));
    return;
  }
  const std::string before = valueTxt->text();
  std::optional<int> shown = WholeNumber(before);
  // An unchanged value ends here, so no zero change is ever floated and `diff` below is either
  // above or below 0.
  if (shown && *shown == value) return;
  // Written before the check of the old text, so that an unreadable placeholder is replaced and
  // the next call has a number to compare with.
  valueTxt->set_text(std::to_string(value));
  if (!shown) {
    // Nothing to compare with: the total is shown, without a word of the change.
    engine::log::Warning(owner + ": the counter held \"" + before + "\", not a whole number");
    return;
  }
  if (!anim) return;
  // Computed in long long because two ints can lie further apart than an int can hold. Going from
  // 120 to 100 gives -20 and the word "-20".
  const long long diff = static_cast<long long>(value) - *shown;
  const std::string word = diff > 0 ? "+" + std::to_string(diff) : "-" + std::to_string(-diff);
  if (auto words = WordFlowEffectManager::Instance()) words->ShowWord(&valueTxt->transform(), word);
}

}  // namespace

// ---- JinBi and BlackView ----------------------------------------------------------------------

template <class Self>
engine::Ref<Self> CoinRollCounter<Self>::instance() {
  if (mInstance) return mInstance;
  // A counter already in the scene is preferred to the template. When both fail, mInstance stays
  // null and the next call searches again.
  if (auto found = engine::FindObjectOfType<Self>()) return mInstance = found;
  engine::Ref<engine::GameObject> tpl = engine::LoadTemplate(kTemplate);
  if (tpl) mInstance = tpl->GetComponent<Self>();
  if (!mInstance) engine::log::Error("JinBi: no counter and no template \"" + kTemplate + "\"");
  return mInstance;
}

template <class Self>
void CoinRollCounter<Self>::Awake() {
  // The search takes in inactive objects and counts this one too, so a result below 2 means it is
  // the only counter and may outlive scene changes.
  if (engine::FindObjectsOfType<Self>(true).size() < 2)
    engine::DontDestroyOnLoad(gameObject());
  else
    engine::Destroy(gameObject());
  mScoreSequence = engine::tweens::NewSequence();
  // Without auto-kill the sequence remains after a roll has finished, so that DigitalAnimation can
  // append the next one.
  mScoreSequence.SetAutoKill(false);
}

#ifdef GAME_DEBUG_SHORTCUTS
// The A key empties the whole preference store, not just the coins; the scores held in this
// component keep their values.
template <class Self>
void CoinRollCounter<Self>::Update() {
  if (engine::Input::GetKeyDown(engine::KeyCode::C)) DigitalAnimation(kDebugCoins);
  if (engine::Input::GetKeyDown(engine::KeyCode::A)) prefs::DeleteAll();
}
#endif

// Shows a change of `num` coins, adds it to both totals and rolls the main text to the new score.
// A `num` of 0 leaves the wording of text1 as it was but still plays the sound and the movement.
template <class Self>
void CoinRollCounter<Self>::DigitalAnimation(int num) {
  if (text1 && num != 0) text1->set_text(num > 0 ? "+" + std::to_string(num) : std::to_string(num));
  // Tweens still running from an earlier call are stopped before alpha and position are reset, or
  // they would go on pulling the text away from its new start.
  t.Kill(false);
  t1.Kill(false);
  MyPlaySound::Play(Globe::jinbiSound, 0);
  if (auto wallet = MyGameManager::Instance())
    if (auto effects = ParticleManager::Instance())
      effects->Show(wallet->transform().position() + engine::Vec3{0, 2, 0},
                    MyGameManager::kEffectIndex);
  if (text1) {
    GroupOf(*text1)->set_alpha(1);
    text1->transform().set_localPosition({172, 0, 0});
    // The text rises for 1 second; the fade starts after 0.5 and lasts 0.5, so both end together.
    t1 = engine::tweens::LocalMoveYTo(text1->transform(), 20, 1);
    engine::Ref<Self> self(static_cast<Self*>(this));
    MyDelayCall::Run(0.5, [self] {
      if (self && self->text1) self->t = engine::tweens::FadeTo(*GroupOf(*self->text1), 0, 0.5);
    });
  }
  // The same stored gold as the wallet's, under the same rule: no wrap, no spend below 0.
  newScore = WalletTotal(newScore, num);
  // The store is read afresh instead of being overwritten with newScore, so coins changed
  // elsewhere are kept. With 30 stored, a `num` of -50 leaves 0, though text1 shows "-50".
  prefs::SetInt(Globe::jinbi, WalletTotal(PlayerSaveDataEx::GetCoin(), num));
  // The old score is copied before it is overwritten, as the roll needs both ends. The totals are
  // settled before the text is tested, so a counter without a text still counts.
  const int from = mOldScore, to = newScore;
  mOldScore = newScore;
  if (!text) return;
  engine::Tween roll = RollWholeNumber(text, from, to, 0.4);
  // Appended rolls play one after another: gains of 50 and 30 from 0 roll 0 to 50, then 50 to 80.
  if (mScoreSequence.IsActive()) mScoreSequence.Append(roll);
}

// The member templates are defined in this source file, so each counter type must be instantiated
// here for other sources to link against it.
template class CoinRollCounter<JinBi>;
template class CoinRollCounter<BlackView>;

// ---- GoldCoinDisplay and GoldCoinDisplay2 -----------------------------------------------------

void GoldCoinDisplay::UpdateValue(bool anim) {
  engine::Ref<SaveDataManager> save = SaveDataManager::Instance();
  if (!save) return;
  ShowCounterValue(valueTxt, save->golds, anim, "GoldCoinDisplay");
}

void GoldCoinDisplay2::UpdateValue(bool anim) {
  engine::Ref<SaveDataManager> save = SaveDataManager::Instance();
  if (!save) return;
  ShowCounterValue(valueTxt, save->diamondNum, anim, "GoldCoinDisplay2");
}

// ---- GoldCoinManager --------------------------------------------------------------------------

engine::Ref<GoldCoinManager> GoldCoinManager::Instance() {
  return FindOrCreateManager(_instance, kTemplate);
}

void GoldCoinManager::Start() {
  coinCount = PlayerSaveDataEx::GetCoin();
}

// The count is read back after the write, so coinCount follows the same reading rule as every
// GetCoin.
void GoldCoinManager::CoinAdd(int value) {
  MyPlaySound::Play(kCoinSound, 0);
  PlayerSaveDataEx::SetCoin(ClampedSum(PlayerSaveDataEx::GetCoin(), value));
  coinCount = PlayerSaveDataEx::GetCoin();
}

// The price is not compared with the coins here; CoinIsEnough is the separate test for that.
// Negated keeps the sign change from overflowing.
void GoldCoinManager::CoinReduce(int value) {
  MyPlaySound::Play(kCoinSound, 0);
  PlayerSaveDataEx::SetCoin(ClampedSum(PlayerSaveDataEx::GetCoin(), Negated(value)));
  coinCount = PlayerSaveDataEx::GetCoin();
}

// Asks the store and not coinCount, which does not follow changes made by the other components. An
// exact match is enough.
bool GoldCoinManager::CoinIsEnough(int value) {
  return PlayerSaveDataEx::GetCoin() >= value;
}

void GoldCoinManager::CoinIsNotEnough() {
  MyPlaySound::Play(kErrorSound, 0);
}

// ---- GoldCoinManagerOld -----------------------------------------------------------------------

void GoldCoinManagerOld::Start() {
  UpdateDisplay();
}

void GoldCoinManagerOld::UpdateDisplay() {
  int coins = PlayerSaveDataEx::GetCoin();
  // Only the shown number is limited to kShownMax; the stored one is left as it is.
  coins = coins < 0 ? 0 : (coins > kShownMax ? kShownMax : coins);
  if (coinCount) coinCount->set_text(std::to_string(coins));
}

void GoldCoinManagerOld::ShowDisplay() {
  if (displayView && !displayView->isShowing()) displayView->Show();
}

void GoldCoinManagerOld::HideDisplay() {
  if (displayView) displayView->Hide();
}

// The store changes 2 seconds after the call, once the marks have been started, so CoinIsEnough
// does not count the gain until then.
void GoldCoinManagerOld::CoinAdd(int value) {
  ShowDisplay();
  if (auto marks = MarkDisplayEffect2::Instance())
    marks->Create(coinCount ? engine::Ref<engine::Transform>(&coinCount->transform()) : nullptr, 3);
  engine::Ref<GoldCoinManagerOld> self(this);
  MyDelayCall::Run(2, [self, value] {
    if (!self) return;
    MyPlaySound::Play(GoldCoinManager::kCoinSound, 0);
    // The coins are read when the delay ends, not when it starts. With 100 coins, adding 10 and
    // spending 30 during the wait leaves 70, then 80.
    PlayerSaveDataEx::SetCoin(ClampedSum(PlayerSaveDataEx::GetCoin(), value));
    MyWidget::Spring(self->display, 0.2f);
    self->UpdateDisplay();
  });
}

// Unlike CoinAdd this takes effect at once, and it does not bring up the display.
void GoldCoinManagerOld::CoinReduce(int value) {
  MyPlaySound::Play(GoldCoinManager::kCoinSound, 0);
  PlayerSaveDataEx::SetCoin(ClampedSum(PlayerSaveDataEx::GetCoin(), Negated(value)));
  MyWidget::Spring(display, 0.2f);
  UpdateDisplay();
}

bool GoldCoinManagerOld::CoinIsEnough(int value) {
  return PlayerSaveDataEx::GetCoin() >= value;
}

void GoldCoinManagerOld::CoinIsNotEnough() {
  MyWidget::PunchRotation(display);
  MyPlaySound::Play(GoldCoinManager::kErrorSound, 0);
}

// Both counters share this field list, so a field added here is registered for each. The
// `template` keyword is required because the type of the chained object depends on T.
template <class T>
static auto RegisterRollCounter(const char* name) {
  return engine::Register<T, engine::Behaviour>(name)
      .template Field<engine::Ref<engine::Text>>("text", &T::text)
      .template Field<engine::Ref<engine::Text>>("text1", &T::text1)
      .template Field<int>("mOldScore", &T::mOldScore)
      .template Field<int>("newScore", &T::newScore);
}
static const auto kRegJinBi = RegisterRollCounter<JinBi>("JinBi");
static const auto kRegBlackView = RegisterRollCounter<BlackView>("BlackView");

static const auto kRegGoldCoinDisplay =
    engine::Register<GoldCoinDisplay, engine::Behaviour>("GoldCoinDisplay")
        .Field("valueTxt", &GoldCoinDisplay::valueTxt)
        .Field("finEvent", &GoldCoinDisplay::finEvent)
        .Method("UpdateValue", &GoldCoinDisplay::UpdateValue)
        .Method("Finish", &GoldCoinDisplay::Finish)
        .Method("Play", &GoldCoinDisplay::Play);
static const auto kRegGoldCoinDisplay2 =
    engine::Register<GoldCoinDisplay2, engine::Behaviour>("GoldCoinDisplay2")
        .Field("valueTxt", &GoldCoinDisplay2::valueTxt)
        .Field("finEvent", &GoldCoinDisplay2::finEvent)
        .Method("UpdateValue", &GoldCoinDisplay2::UpdateValue)
        .Method("Finish", &GoldCoinDisplay2::Finish)
        .Method("Play", &GoldCoinDisplay2::Play);
// CoinIsEnough is not among the methods registered by name, here or for GoldCoinManagerOld.
// coinCount is a number in this type and a text component in the other.
static const auto kRegGoldCoinManager =
    engine::Register<GoldCoinManager, engine::Behaviour>("GoldCoinManager")
        .Field("coinCount", &GoldCoinManager::coinCount)
        .Method("CoinAdd", &GoldCoinManager::CoinAdd)
        .Method("CoinReduce", &GoldCoinManager::CoinReduce)
        .Method("CoinIsNotEnough", &GoldCoinManager::CoinIsNotEnough)
        .Method("TestAdd", &GoldCoinManager::TestAdd)
        .Method("Play", &GoldCoinManager::Play);
static const auto kRegGoldCoinManagerOld =
    engine::Register<GoldCoinManagerOld, engine::Behaviour>("GoldCoinManagerOld")
        .Field("display", &GoldCoinManagerOld::display)
        .Field("coinCount", &GoldCoinManagerOld::coinCount)
        .Field("displayView", &GoldCoinManagerOld::displayView)
        .Method("UpdateDisplay", &GoldCoinManagerOld::UpdateDisplay)
        .Method("ShowDisplay", &GoldCoinManagerOld::ShowDisplay)
        .Method("HideDisplay", &GoldCoinManagerOld::HideDisplay)
        .Method("CoinAdd", &GoldCoinManagerOld::CoinAdd)
        .Method("CoinReduce", &GoldCoinManagerOld::CoinReduce)
        .Method("CoinIsNotEnough", &GoldCoinManagerOld::CoinIsNotEnough)
        .Method("TestAdd", &GoldCoinManagerOld::TestAdd)
        .Method("Play", &GoldCoinManagerOld::Play);

}  // namespace game
