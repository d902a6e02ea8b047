/*
 * Keeps the wallet of gold coins and stars, animates its counters, and stores the unlocked
 * dress-up keys and the serving choices. Awake binds the texts and buttons, then loads the stored
 * balance into them. Adding, spending and claiming a box end in DigitalAnimation, which gets the
 * wallet's fields from CounterOf, stores the new total and rolls the counter text. Balance tests
 * read the preferences, not the counters, so they see a change at once. The unlocked keys live in
 * a list that is read from the preferences while it is empty and written back whole.
 */
#include "data/my_game_manager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/delay_call.h"
#include "core/my_play_sound.h"
#include "data/globe.h"
#include "data/gold_coin.h"
#include "data/persistent_manager.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/ui_tweens.h"
#include "platform/ui_widgets.h"
#include "presentation/particle_manager.h"
#include "presentation/view_item_display.h"

namespace game {

namespace prefs = engine::prefs;

namespace {
// Coins and stars are never below 0; another stored value is logged and reads as 0.
int StoredCount(const std::string& key) {
  return prefs::ReadInt(key, 0, std::numeric_limits<int>::max(), 0);
}
// A serving choice: an item's index, or `none` when nothing was chosen; an absent one reads as
// 0. The scenes that show it check it against their items; one of another kind is logged here and
// reads as nothing chosen.
int StoredChoice(const std::string& key, int none) {
  if (!prefs::HasKey(key)) return 0;
  return prefs::ReadInt(key, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(),
                        none);
}
}  // namespace

namespace {

// Null when the parent, the child or its text is missing, so a scene may leave out part of a
// counter; the users of these texts test them first.
engine::Ref<engine::Text> ChildText(const engine::Ref<engine::GameObject>& parent,
                                    const char* child) {
  if (!parent) return nullptr;
  engine::Transform* t = parent->transform().Find(child);
  return t ? t->gameObject().GetComponent<engine::Text>() : nullptr;
}

engine::Ref<engine::Button> ChildButton(const engine::Ref<engine::GameObject>& parent,
                                        const char* child) {
  if (!parent) return nullptr;
  engine::Transform* t = parent->transform().Find(child);
  return t ? t->gameObject().GetComponent<engine::Button>() : nullptr;
}

// The group is added on first use, since the float text and the toast fade through its alpha. Null
// only for a null text, so callers that dereference the result test the text beforehand.
engine::Ref<engine::CanvasGroup> GroupOf(const engine::Ref<engine::Text>& text) {
  if (!text) return nullptr;
  engine::GameObject& go = text->gameObject();
  engine::Ref<engine::CanvasGroup> g = go.GetComponent<engine::CanvasGroup>();
  return g ? g : go.AddComponent<engine::CanvasGroup>();
}

// Gains carry a plus sign, spends the minus of the number itself: 200 gives "+200", -50 gives
// "-50".
std::string Signed(int num) {
  return num > 0 ? "+" + std::to_string(num) : std::to_string(num);
}

}  // namespace

engine::Tween RollWholeNumber(const engine::Ref<engine::Text>& text, int from, int to,
                              double duration) {
  const double low = std::min(from, to), high = std::max(from, to);
  return engine::tweens::Value(
      0, 1, duration,
      [text, from, to, low, high](float progress) {
        if (!text) return;
        // From 7600 to 7800 at progress 0.333 this is about 7666.6, shown as 7666. Widening `to`
        // before the subtraction keeps a span larger than an int from overflowing, and the clamp
        // below keeps a progress outside 0 to 1 from showing a number beyond the two ends.
        const double v = progress >= 1 ? to : from + (static_cast<double>(to) - from) * progress;
        text->set_text(std::to_string(static_cast<int>(std::clamp(std::floor(v), low, high))));
      },
      text.get());
}

// Null while a scene is being torn down and no manager is left, so callers test the result.
engine::Ref<MyGameManager> MyGameManager::Instance() {
  return FindOrCreateManager(mInstance, kTemplate);
}

// A surplus manager leaves before it binds or loads anything. For the first one Init must precede
// Load, because Load writes the balance into the texts that Init finds.
void MyGameManager::Awake() {
  if (!KeepOnlyFirstManager(*this)) return;
  if (!mInstance) mInstance = this;
  Init();
  Load();
}

// Run it once per component: each run adds the button listeners again, and a claim button with two
// listeners would pay twice. The coin sequence is kept from ending itself so that later rolls can
// still be appended to it.
void MyGameManager::Init() {
  mScoreSequence_jinbi = engine::tweens::NewSequence();
  mScoreSequence_jinbi.SetAutoKill(false);
  text_jinbi = ChildText(jinbi, "Text");
  text1_jinbi = ChildText(jinbi, "Text (1)");
  text_xingxing = ChildText(xingxing, "Text");
  text1_xingxing = ChildText(xingxing, "Text (1)");
  engine::Ref<MyGameManager> self(this);
  if (auto b = ChildButton(jinbi, "btn"))
    b->onClick.AddListener([self] {
      if (self) self->ShowBox(self->jinbikuang);
    });
  if (auto b = ChildButton(xingxing, "btn"))
    b->onClick.AddListener([self] {
      if (self) self->ShowBox(self->xingxingkuang);
    });
  if (auto b = ChildButton(xingxingkuang, "lingqu"))
    b->onClick.AddListener([self] {
      if (self) self->ClaimBox(Glods::xingxing, 10);
    });
  if (auto b = ChildButton(jinbikuang, "lingqu"))
    b->onClick.AddListener([self] {
      if (self) self->ClaimBox(Glods::jinbi, 200);
    });
}

void MyGameManager::ShowBox(const engine::Ref<engine::GameObject>& box) {
  if (mask) mask->SendMessage("Show");
  if (!box) return;
  if (auto view = box->GetComponent<ViewItemDisplay>()) view->Show();
}

void MyGameManager::ClaimBox(Glods name, int amount) {
  DigitalAnimation(name, amount);
}

// The coin key alone marks a first run: without it the coins start at 7600 and the stars are set
// to 0 as well. Old and new score start equal, so the first roll begins at the number on display.
void MyGameManager::Load() {
  if (prefs::HasKey(Globe::jinbi)) {
    goldCoin = StoredCount(Globe::jinbi);
  } else {
    goldCoin = kFirstRunCoins;
    prefs::SetInt(Globe::jinbi, kFirstRunCoins);
    prefs::SetInt(Globe::xingxing, 0);
  }
  newScore_jinbi = mOldScore_jinbi = goldCoin;
  newScore_xingxing = mOldScore_xingxing = StoredCount(Globe::xingxing);
  if (text_jinbi) text_jinbi->set_text(std::to_string(mOldScore_jinbi));
  if (text_xingxing) text_xingxing->set_text(std::to_string(mOldScore_xingxing));
}

int MyGameManager::GetGoldCoins() {
  return StoredCount(Globe::jinbi);
}
int MyGameManager::GetXingxings() {
  return StoredCount(Globe::xingxing);
}
// The price itself is enough: a balance of 50 passes for 50 and fails for 51.
bool MyGameManager::IsGoldCoinsEnough(int value) {
  return GetGoldCoins() >= value;
}
bool MyGameManager::IsXingXingsEnough(int value) {
  return GetXingxings() >= value;
}
void MyGameManager::GoldAdd(int value) {
  DigitalAnimation(Glods::jinbi, value);
}
// A spend is a negative change on the same path as a gain, so it gets the same sound, effect and
// float text.
void MyGameManager::GoldReduce(int value) {
  DigitalAnimation(Glods::jinbi, Negated(value));
}
void MyGameManager::XingAdd(int value) {
  DigitalAnimation(Glods::xingxing, value);
}
void MyGameManager::XingReduce(int value) {
  DigitalAnimation(Glods::xingxing, Negated(value));
}

// Hands out pointers to this manager's own members, so DigitalAnimation can change either wallet
// with one body. They hold only while the manager lives, and their order must match the fields of
// Counter.
MyGameManager::Counter MyGameManager::CounterOf(Glods name) {
  if (name == Glods::jinbi)
    return {&text_jinbi,     &text1_jinbi,     &t_jinbi,      &t1_jinbi,
            &newScore_jinbi, &mOldScore_jinbi, &Globe::jinbi, &mScoreSequence_jinbi};
  return {&text_xingxing,     &text1_xingxing,     &t_xingxing,      &t1_xingxing,
          &newScore_xingxing, &mOldScore_xingxing, &Globe::xingxing, nullptr};
}

void MyGameManager::DigitalAnimation(Glods name, int num) {
  if (name != Glods::jinbi && name != Glods::xingxing) return;
  Counter c = CounterOf(name);
  engine::Ref<engine::Text> floatText = *c.floatText;
  if (floatText && num != 0) floatText->set_text(Signed(num));
  // The float of an earlier change is stopped before alpha and position are reset below; a rise
  // still running would pull the text away from its start.
  c.fade->Kill(false);
  c.rise->Kill(false);
  MyPlaySound::Play(Globe::jinbiSound, 0);
  if (engine::Ref<ParticleManager> effects = ParticleManager::Instance())
    effects->Show(transform().position() + engine::Vec3{0, 2, 0}, kEffectIndex);
  if (floatText) {
    GroupOf(floatText)->set_alpha(1);
    // The text rises to 20 within one second; the fade starts at half a second and lasts another
    // half, so both end together.
    floatText->transform().set_localPosition({127.1f, 0, 0});
    *c.rise = engine::tweens::LocalMoveYTo(floatText->transform(), 20, 1);
    engine::Ref<MyGameManager> self(this);
    engine::Tween* fade = c.fade;
    // `fade` points into the manager, so `self` must be tested before it is written: the manager
    // or the text may be gone by the time the delay ends.
    MyDelayCall::Run(0.5, [self, floatText, fade] {
      if (!self || !floatText) return;
      *fade = engine::tweens::FadeTo(*GroupOf(floatText), 0, 0.5);
    });
  }
  // The store, not the counter, is the base of the stored total: it is written before anything
  // can go wrong with the display. Neither wraps: a large balance plus a reward stays the largest
  // int, and a spend stops at 0.
  *c.newScore = WalletTotal(*c.newScore, num);
  prefs::SetInt(*c.key, WalletTotal(StoredCount(*c.key), num));

  engine::Ref<engine::Text> text = *c.text;
  // The old score moves on even when there is no text to roll, so the next change starts where
  // this one ends: 7600 plus 200 rolls 7600 to 7800, and a further 200 rolls 7800 to 8000.
  const int from = *c.oldScore, to = *c.newScore;
  *c.oldScore = to;
  if (!text) return;
  engine::Tween roll = RollWholeNumber(text, from, to, 0.4);
  // Coin rolls wait for each other in the sequence; otherwise two quick changes would write
  // different numbers into the same text at the same time.
  if (c.queue && c.queue->IsActive()) c.queue->Append(roll);
}

// Shows the toast and restarts its clock, so a call during a running toast gives the new text its
// full second. The rise to 80 takes that second; Update then starts the fade.
void MyGameManager::JinBiBuZu(const std::string& str) {
  isPlay = true;
  time = 0;
  t_jinbibuzu.Kill(false);
  t1_jinbibuzu.Kill(false);
  if (jinbibuzu) jinbibuzu->set_text(str);
  MyPlaySound::Play(Globe::cuowuSound, 0);
  if (!jinbibuzu) return;
  GroupOf(jinbibuzu)->set_alpha(1);
  jinbibuzu->transform().set_localPosition({0, 0, 0});
  t1_jinbibuzu = engine::tweens::LocalMoveYTo(jinbibuzu->transform(), 80, 1);
}

// Only the toast is timed here. Clearing `isPlay` makes the fade start once per toast rather than
// on every later frame.
void MyGameManager::Update() {
  if (!isPlay) return;
  time += static_cast<float>(engine::Time::deltaTime());
  if (time < 1) return;
  if (jinbibuzu) t_jinbibuzu = engine::tweens::FadeTo(*GroupOf(jinbibuzu), 0, 0.5);
  time = 0;
  isPlay = false;
}

bool MyGameManager::IsDressUpItemUnLock(const std::string& dressUpKey) {
  const auto& list = GetDressUpKeyList();
  return std::find(list.begin(), list.end(), dressUpKey) != list.end();
}

void MyGameManager::AddDressUpKey(const std::string& dressUpKey) {
  // Besides skipping duplicates, this test loads the stored list. Without it the first key of a
  // run would go into an empty list, and the save below would overwrite the keys stored earlier.
  if (IsDressUpItemUnLock(dressUpKey)) return;
  dressUpKeyList.push_back(dressUpKey);
  SaveDressUpKeyList();
}

// An empty list counts as not yet loaded and is read again at each call. The result is the live
// list, so a change made through it reaches the preferences only with SaveDressUpKeyList.
std::vector<std::string>& MyGameManager::GetDressUpKeyList() {
  if (dressUpKeyList.empty())
    for (auto& key : ReadStoredList(dressUpSaveKey, ","))
      dressUpKeyList.push_back(std::move(key));
  return dressUpKeyList;
}

// Replaces the stored text with the whole list, each key followed by a comma: "a,b,". A key must
// not contain a comma, or it would be read back as two. Load the list through GetDressUpKeyList
// before calling this.
void MyGameManager::SaveDressUpKeyList() {
  std::string text;
  for (const auto& key : dressUpKeyList)
    text += key + ",";
  prefs::SetString(dressUpSaveKey, text);
}

void MyGameManager::Save() {
  SaveDressUpKeyList();
}

// Removes the stored text only; the list in memory stays as it is.
void MyGameManager::ClearDressUpSaveData() {
  prefs::DeleteKey(dressUpSaveKey);
}

// Each choice has its own preference, made of the name and a suffix: "cake" is stored under
// "cake_shaozi". The getters must use the same suffixes.
void MyGameManager::SetShaozi(const std::string& name, int num) {
  prefs::SetInt(name + "_shaozi", num);
}
void MyGameManager::SetDianzi(const std::string& name, int num) {
  prefs::SetInt(name + "_dianzi", num);
}
void MyGameManager::SetYinliao(const std::string& name, int num) {
  prefs::SetInt(name + "_yinliao", num);
}
// -1 stands for nothing chosen, while a name that was never stored gives 0.
int MyGameManager::GetShaozi(const std::string& name) {
  return StoredChoice(name + "_shaozi", -1);
}
// Unlike its two neighbours, a stored value of the wrong kind gives 0 here, not -1.
int MyGameManager::GetDianzi(const std::string& name) {
  return StoredChoice(name + "_dianzi", 0);
}
int MyGameManager::GetYinliao(const std::string& name) {
  return StoredChoice(name + "_yinliao", -1);
}

// Does nothing in a scene without a coin display.
void MyGameManager::UpdateValue() {
  if (auto display = engine::FindObjectOfType<GoldCoinDisplay>()) display->UpdateValue(true);
}

void MyGameManager::AddGold100() {
  goldCoin = ClampedSum(goldCoin, 100);
  UpdateValue();
}

void MyGameManager::ClearGold() {
  goldCoin = 0;
  UpdateValue();
}

// Makes the listed members reachable by their string names. Those strings are what by-name users
// look up, so a member can be renamed in C++ but its string must stay.
static const auto kRegMyGameManager =
    engine::Register<MyGameManager, engine::Behaviour>("MyGameManager")
        .Field("jinbi", &MyGameManager::jinbi)
        .Field("xingxing", &MyGameManager::xingxing)
        .Field("jinbikuang", &MyGameManager::jinbikuang)
        .Field("xingxingkuang", &MyGameManager::xingxingkuang)
        .Field("mask", &MyGameManager::mask)
        .Field("jinbibuzu", &MyGameManager::jinbibuzu)
        .Field("dressUpSaveKey", &MyGameManager::dressUpSaveKey)
        .Method("Init", &MyGameManager::Init)
        .Method("Load", &MyGameManager::Load)
        .Method("GoldAdd", &MyGameManager::GoldAdd)
        .Method("GoldReduce", &MyGameManager::GoldReduce)
        .Method("XingAdd", &MyGameManager::XingAdd)
        .Method("XingReduce", &MyGameManager::XingReduce)
        .Method("JinBiBuZu", &MyGameManager::JinBiBuZu)
        .Method("AddDressUpKey", &MyGameManager::AddDressUpKey)
        .Method("SaveDressUpKeyList", &MyGameManager::SaveDressUpKeyList)
        .Method("Save", &MyGameManager::Save)
        .Method("ClearDressUpSaveData", &MyGameManager::ClearDressUpSaveData)
        .Method("UpdateValue", &MyGameManager::UpdateValue)
        .Method("AddGold100", &MyGameManager::AddGold100)
        .Method("ClearGold", &MyGameManager::ClearGold)
        .Method("Rand", &MyGameManager::Rand)
        .Method("Clear", &MyGameManager::Clear);

}  // namespace game
