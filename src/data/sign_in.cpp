/*
 * Runs a seven-day sign-in row whose child panels stand for the days, and the overlays of items
 * earned by signing in. The number of days signed and the date of the last signing live in the
 * preferences; a start reads them, ticks the signed days and opens the next day's button if today
 * is still unsigned. A tap then signs the day, pays its reward and starts a countdown that reopens
 * the same button for another claim. After a signing, signNum - 1 is the index of the day just
 * signed, and the claim code relies on that.
 */
#include "data/sign_in.h"

#include <cstdio>
#include <cstdlib>

#include "core/dev_components.h"
#include "core/my_play_sound.h"
#include "data/globe.h"
#include "data/load_json.h"
#include "data/my_game_manager.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/ui_widgets.h"
#include "presentation/item_select_effect.h"

namespace game {

namespace prefs = engine::prefs;

namespace {

engine::GameObject* Child(engine::GameObject& parent, const char* name) {
  engine::Transform* t = parent.transform().Find(name);
  return t ? &t->gameObject() : nullptr;
}

// Accepts null, so the result of a failed child lookup can be passed straight in.
void SetActive(engine::GameObject* go, bool on) {
  if (go && go->activeSelf() != on) go->SetActive(on);
}

// A button on the panel itself wins over one found among its children.
engine::Ref<engine::Button> PanelButton(engine::GameObject& panel) {
  if (auto b = panel.GetComponent<engine::Button>()) return b;
  return panel.GetComponentInChildren<engine::Button>(true);
}

void Highlight(engine::GameObject& panel) {
  if (auto bg = ItemSelectEffectBG::Instance()) bg->Show(panel.transform());
}

}  // namespace

// ---- SignIn -----------------------------------------------------------------------------------

int SignIn::GetSignNum() {
  // Days signed: at most the week's; another stored value is logged and reads as none.
  return prefs::ReadInt(kSignNumKey, 0, kDays, 0);
}

void SignIn::SetSignNum(int num) {
  prefs::SetInt(kSignNumKey, num);
}

std::string SignIn::GetSignData() {
  return prefs::HasKey(kSignDataKey)
             ? prefs::ReadString(kSignDataKey, engine::DateTime::Min().ToString())
             : engine::DateTime::Min().ToString();
}

void SignIn::SetSignData(const engine::DateTime& date) {
  prefs::SetString(kSignDataKey, date.ToString());
}

// An unreadable text is left in the preferences, so the error is logged on each read until a new
// signing overwrites it.
engine::DateTime SignIn::ReadSignData() {
  const std::string text = GetSignData();
  if (auto date = engine::DateTime::Parse(text)) return *date;
  engine::log::Error("SignIn: the stored \"" + kSignDataKey + "\" \"" + text +
                     "\" is not a date; it counts as the smallest date");
  return engine::DateTime::Min();
}

// Compares calendar dates, not elapsed time: 23:59 and 00:01 two minutes later are different days.
bool SignIn::IsOneDay(const engine::DateTime& t1, const engine::DateTime& t2) {
  return t1.year == t2.year && t1.month == t2.month && t1.day == t2.day;
}

// The index is zero-based, and one outside the row gives null. With nothing signed yet,
// Panel(signNum - 1) asks for -1 and gets null, which the callers test for.
engine::GameObject* SignIn::Panel(int i) {
  if (i < 0 || i >= kDays || i >= transform().childCount()) return nullptr;
  return &transform().GetChild(i)->gameObject();
}

void SignIn::SetButton(int panel, bool on) {
  if (engine::GameObject* p = Panel(panel))
    if (auto b = PanelButton(*p)) b->set_enabled(on);
}

void SignIn::ShowChild(int panel, const char* child) {
  if (engine::GameObject* p = Panel(panel)) SetActive(Child(*p, child), true);
}

void SignIn::Start() {
  // The clock is read once here. The day checks compare with this value until Add replaces it or
  // the panel starts again.
  today = engine::DateTime::Now();
  SetUp();
}

void SignIn::SetUp() {
  signNum = GetSignNum();
  signData = ReadSignData();
  // With signNum 3 this ticks panels 0, 1 and 2; panel 3 is then the next one to sign.
  for (int i = 0; i < signNum && i < kDays; ++i)
    ShowChild(i, "duihao");
  // Once today is signed no button is opened here, so the next day has to wait for another date.
  if (IsOneDay(signData, today)) return;
  signNum = GetSignNum();
  // With all seven days signed, signNum is 7 and there is no panel left to open.
  if (signNum > kDays - 1) return;
  SetButton(signNum, true);
  if (engine::GameObject* p = Panel(signNum)) Highlight(*p);
}

// Moves both the fields and the stored values on. Afterwards IsOneDay(signData, today) holds,
// which blocks a second signing, and the signed panel is signNum - 1.
void SignIn::Sign() {
  signNum += 1;
  signData = today;
  SetSignData(signData);
  SetSignNum(signNum);
}

// The number is the one-based day. Days 3, 4 and 7 are only signed here, with no payment or
// countdown; the others can be claimed ten times, each of the first nine claims starting a
// countdown.
void SignIn::OnBtnGetRewordClick(int num) {
  MyPlaySound::Play(Globe::okSound, 0);
  if (num == 3 || num == 4 || num == 7) {
    // One sign per calendar day, however often the day's button is tapped.
    if (!IsOneDay(signData, today)) Sign();
    return;
  }
  // Counts the claims of this visit and is not stored. The first claim makes it 1 and signs the
  // day, claims 2 to 9 only pay, and the tenth pays, resets it to 0 and ticks the panel.
  qiandao_index += 1;
  if (qiandao_index > kClaimsPerVisit - 1) {
    Claim(num);
    qiandao_index = 0;
    ShowChild(signNum - 1, "duihao");
    return;
  }
  if (qiandao_index == 1) {
    // A reward day's first claim signs it, once per calendar day.
    if (IsOneDay(signData, today)) {
      engine::log::Warning("SignIn: today is signed already; day " + std::to_string(num) +
                           " is not signed again");
      // The tap has already raised the counter to 1; putting it back makes the next tap count as a
      // first claim again.
      qiandao_index = 0;
      return;
    }
    // Must come before Claim, which closes the button of panel signNum - 1. Before the signing
    // that index would still mean the previous day.
    Sign();
  }
  Claim(num);
  engine::GameObject* panel = Panel(signNum - 1);
  if (!panel) return;
  engine::GameObject* label = Child(*panel, "jishiqi");
  if (!label) return;
  SetActive(label, true);
  // The routine is started on this object, although the time it counts belongs to the label's
  // Timer.
  if (auto timer = label->GetComponent<Timer>()) StartRoutine(timer->CountDown1());
}

// Closes the button until the countdown reopens it, ends the highlight and pays. It expects the
// day to be signed already.
void SignIn::Claim(int num) {
  engine::log::Info(kClaimLog + std::to_string(num));
  SetButton(signNum - 1, false);
  if (ItemSelectEffectBG::instance) ItemSelectEffectBG::instance->End();
  Jinbi(num);
}

// Pays the amount of a single claim. Day 1 gives 500 each time, so its ten claims add up to 5000.
// Numbers without a case pay nothing.
void SignIn::Jinbi(int num) {
  engine::Ref<MyGameManager> wallet = MyGameManager::Instance();
  if (!wallet) return;
  switch (num) {
    case 1:
      wallet->DigitalAnimation(MyGameManager::Glods::jinbi, 500);
      break;
    case 2:
      wallet->DigitalAnimation(MyGameManager::Glods::xingxing, 5);
      break;
    case 5:
      wallet->DigitalAnimation(MyGameManager::Glods::xingxing, 8);
      break;
    case 6:
      wallet->DigitalAnimation(MyGameManager::Glods::jinbi, 600);
      break;
    default:
      break;
  }
}

// True when the last signing and today lie more than 24 hours apart in either direction; exactly
// 86400 seconds is still false. It compares the fields, so SetUp must have filled them.
bool SignIn::NeedClean() {
  signNum = GetSignNum();
  return std::llabs(engine::DateTime::SecondsBetween(signData, today)) > 86400;
}

// Removes only the stored values. The fields keep theirs until the next SetUp, which then finds no
// days signed and the smallest date.
void SignIn::Destroy() {
  prefs::DeleteKey(kSignNumKey);
  prefs::DeleteKey(kSignDataKey);
}

// Puts today two days after the stored signing, so IsOneDay fails and SetUp opens the next day
// without waiting for the clock.
void SignIn::Add() {
  today = ReadSignData().AddDays(2);
  engine::log::Info(today.ToString());
  SetUp();
}

// ---- Timer ------------------------------------------------------------------------------------

engine::Routine Timer::CountDown1() {
  // The routine can outlive the label, so it holds a reference and tests it again after each wait
  // before touching a field.
  engine::Ref<Timer> self(this);
  while (self && self->totalTime1 > 0) {
    co_await engine::WaitSeconds{1};
    if (!self) co_return;
    self->totalTime1 -= 1;
    // The second is taken off before the text is made, so a start of 900 first shows 899, which is
    // 14:59, and the last text is 00:00.
    const int left = static_cast<int>(self->totalTime1);
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d", left / 60, left % 60);
    if (self->jishiqi)
      if (auto text = self->jishiqi->GetComponentInChildren<engine::Text>(true))
        text->set_text(buf);
  }
  if (!self) co_return;
  // Refilled for the next claim. A different length set in the scene therefore holds for the first
  // countdown only.
  self->totalTime1 = 900;
  if (!self->jishiqi) co_return;
  if (engine::Transform* panel = self->jishiqi->transform().parent()) {
    Highlight(panel->gameObject());
    if (auto b = PanelButton(panel->gameObject())) b->set_enabled(true);
  }
  self->jishiqi->SetActive(false);
}

// ---- Sign-in locks ----------------------------------------------------------------------------

void QianDaoLockBtn::BuildOverlay() {
  if (!isUnlock) Create();
}

void QianDaoLockBtn::Create() {
  // Cleared first, because the next line overwrites the handle to any earlier overlay.
  Clear();
  btnEntity = MakeOverlay(kPlainTemplate);
}

void QianDaoLockBtn::Clear() {
  ClearOverlay();
}

void QianDaoLockBtn::LockBtnClickAction() {
  if (auto wallet = MyGameManager::Instance()) wallet->JinBiBuZu(MyGameManager::kSignInToGet);
}

void QianDaoLockBtn_shop::Create() {
  Clear();
  btnEntity = MakeOverlay(kPlainTemplate);
}

// An unlocked item's card is built and filled like the others and then cleared again, so only
// locked items keep one.
void QianDaoLockBtn_shop::Create0() {
  Clear();
  buy = MakeCard();
  if (!btnEntity) return;
  Init();
  if (isUnlock) Clear();
}

void QianDaoLockBtn_shop::Init() {
  if (!btnEntity) return;
  if (buy) SetActive(&buy->gameObject(), false);
  auto costume = Costume(key);
  if (costume) ShowCardItem(*costume);
}

void QianDaoLockBtn_shop::Clear() {
  ClearCard(buy);
}

// A locked item shows the sign-in hint and is still tried on; an unlocked one is just tried on.
void QianDaoLockBtn_shop::LockBtnClickAction() {
  if (!isUnlock)
    if (auto wallet = MyGameManager::Instance()) wallet->JinBiBuZu(MyGameManager::kSignInToGet);
  TryOn();
}

// ---- Registration -----------------------------------------------------------------------------

namespace {
// Shared by both lock classes. The field types are spelled out because the inherited members give
// pointers to a base class, not to T.
template <class T>
auto RegisterSignInLock(const char* name) {
  return engine::Register<T, engine::Behaviour>(name)
      .template Field<bool>("isUnlock", &T::isUnlock)
      .template Field<std::string>("key", &T::key)
      .template Field<engine::Ref<engine::GameObject>>("btnPrefab", &T::btnPrefab)
      .template Field<engine::Ref<engine::GameObject>>("btnEntity", &T::btnEntity)
      .Method("Load", &T::Load)
      .Method("Create", &T::Create)
      .Method("Clear", &T::Clear)
      .Method("BtnDisable", &T::BtnDisable)
      .Method("LockBtnClick", &T::LockBtnClick)
      .Method("Save", &T::Save)
      .Method("Buy", &T::Buy)
      .Method("Buy_temp", &T::Buy_temp);
}
}  // namespace

// The strings are the names by which scenes reach these members, so renaming a C++ member must
// leave them as they are.
static const auto kRegSignIn = engine::Register<SignIn, engine::Behaviour>("SignIn")
                                   .Field("signNum", &SignIn::signNum)
                                   .Field("qiandao_index", &SignIn::qiandao_index)
                                   .Method("OnBtnGetRewordClick", &SignIn::OnBtnGetRewordClick)
                                   .Method("Jinbi", &SignIn::Jinbi)
                                   .Method("Destroy", &SignIn::Destroy)
                                   .Method("Add", &SignIn::Add);
static const auto kRegTimer = engine::Register<Timer, engine::Behaviour>("Timer")
                                  .Field("jishiqi", &Timer::jishiqi)
                                  .Field("totalTime1", &Timer::totalTime1);
static const auto kRegQianDaoLockBtn = RegisterSignInLock<QianDaoLockBtn>("QianDaoLockBtn");
static const auto kRegQianDaoLockBtn_shop =
    RegisterSignInLock<QianDaoLockBtn_shop>("QianDaoLockBtn_shop")
        .Field<engine::Ref<engine::Button>>("buy", &QianDaoLockBtn_shop::buy)
        .Method("Create0", &QianDaoLockBtn_shop::Create0)
        .Method("Init", &QianDaoLockBtn_shop::Init);
static const auto kRegQianDaoName = engine::Register<QianDaoName, engine::Behaviour>("QianDaoName")
                                        .Field("name_key", &QianDaoName::name_key);

}  // namespace game
