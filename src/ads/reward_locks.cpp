/*
 * Covers locked items with an overlay copied from a template and opens them again. RewardLockBase
 * does this for RewardBtn and RewardBtn2: Awake settles the key and type, Create builds the
 * overlay, RewardBtnClick hands FinishAction and CloseAction to the ad manager, and FinishAction
 * records the key, clears the overlay and broadcasts. Opened keys lie in the preference store or
 * in a run list per lock class. RewardBtnDisplay follows the refresh broadcast, and the shop card
 * keeps its overlay and loses only its buy button once opened.
 */
#include "ads/reward_locks.h"

#include <algorithm>
#include <optional>

#include "ads/ad_manager.h"
#include "core/dev_components.h"
#include "core/object_tools.h"
#include "data/load_json.h"
#include "data/locks.h"
#include "data/my_game_manager.h"
#include "interaction/pointer_down.h"
#include "platform/graphics.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/rect_transform.h"
#include "platform/text.h"
#include "presentation/particle_manager.h"

namespace game {

namespace {

bool InList(const std::vector<std::string>& list, const std::string& key) {
  return std::find(list.begin(), list.end(), key) != list.end();
}

void AddOnce(std::vector<std::string>& list, const std::string& key) {
  if (!InList(list, key)) list.push_back(key);
}

// An item may react through a Button, a PointerDown, both or neither; whichever it has is
// switched.
void SwitchOwnHandlers(engine::Component& lock, bool on) {
  if (auto b = lock.GetComponent<engine::Button>()) b->set_enabled(on);
  if (auto p = lock.GetComponent<PointerDown>()) p->set_enabled(on);
}

// A copy of the template (kept in `prefab` once loaded) under the lock's object, at its origin and
// of its size; none, logged, without a template.
engine::Ref<engine::GameObject> MakeCopy(engine::Component& lock,
                                         engine::Ref<engine::GameObject>& prefab,
                                         const std::string& path) {
  // The caller's reference is filled on first use, so a template set in the scene wins over the
  // one at `path`, and later copies skip the load.
  if (!prefab) prefab = engine::LoadTemplate(path);
  if (!prefab) {
    engine::log::Error(lock.name() + ": no overlay template \"" + path + "\"");
    return nullptr;
  }
  engine::Ref<engine::GameObject> copy = engine::Instantiate(*prefab, &lock.transform());
  if (!copy) return nullptr;
  copy->transform().set_localPosition({0, 0, 0});
  auto rect = MethodExtensionForStage::GetOrAddComponent<engine::RectTransform>(*copy);
  // The overlay takes the lock's current size. A lock without a RectTransform leaves the
  // template's own size.
  if (auto own = lock.GetComponent<engine::RectTransform>())
    rect->set_sizeDelta({own->rect().width, own->rect().height});
  return copy;
}

// Empty when no tagValues hook is installed or when the hook finds no values, so callers need a
// fallback for both.
std::optional<std::pair<int, int>> FirstDataInt(const engine::Component& lock) {
  if (!LockedItem::tagValues) return std::nullopt;
  return LockedItem::tagValues(lock.gameObject());
}

}  // namespace

// ---- The broadcast ----------------------------------------------------------------------------

RewardBtnEvent RewardBtnEvent::e;

// rewardKey and clickGO keep what the last FinishReward put there, so a listener must look at
// EventName before it reads them.
void RewardBtnEvent::Trigger(const std::string& EventName) {
  e.EventName = EventName;
  engine::events::Broadcast(e);
}

void RewardBtnEvent::FinishReward(const std::string& rewardKey,
                                  engine::Ref<engine::GameObject> clickGO) {
  e.EventName = kFinishReward;
  e.rewardKey = rewardKey;
  e.clickGO = std::move(clickGO);
  engine::events::Broadcast(e);
}

// ---- The video locks --------------------------------------------------------------------------

template <class Self>
void RewardLockBase<Self>::Awake() {
  if (key.empty()) key = name();
  // Without a type from the hook, the name of the third ancestor serves: for Page/Row/Cell/Lock
  // the steps go Cell, Row, Page, and typeKey becomes "Page". With fewer ancestors the walk ends
  // at null and typeKey stays empty.
  if (typeKey.empty()) {
    if (std::optional<std::string> type =
            LockedItem::typeName ? LockedItem::typeName(gameObject()) : std::nullopt) {
      typeKey = *type;
    } else {
      engine::Transform* t = &transform();
      for (int i = 0; i < 3 && t; ++i)
        t = t->parent();
      if (t)
        typeKey = t->gameObject().name();
      else
        engine::log::Error(name() + ": a video lock needs three ancestors for its item type");
    }
  }
  // Only ever raises the flag, so an isUsed already set on the component survives an unrecorded
  // key. Init, by contrast, sets it both ways.
  if (Recorded()) isUsed = true;
  if (AutoCreate) Create();
}

template <class Self>
bool RewardLockBase<Self>::Recorded() const {
  // With SaveKey the mere presence of the key counts, not the value stored under it.
  return SaveKey ? engine::prefs::HasKey(key) : InList(usedKeyList, key);
}

// The channel flags matter only once alwaysActive, true by default, is switched off. Then a
// missing manager or a channel outside the three cases means no lock.
template <class Self>
bool RewardLockBase<Self>::IsActive() const {
  if (alwaysActive) return true;
  engine::Ref<MyADManager> ad = MyADManager::Instance;
  if (!ad) return false;
  switch (ad->aDType) {
    case MyADManager::ADType::Google:
      return isActiveWhenGoogle;
    case MyADManager::ADType::Tencent:
      return isActiveWhenTencent;
    case MyADManager::ADType::Honor:
      return isActiveWhenHonor;
    default:
      return false;
  }
}

// Builds a key from the object's place in the scene, ancestors from the root down. Scene Map, path
// Canvas/List/Lock and values 2 and 5 give "Map_Canvas_List__Lock_2_5", with a double underscore
// before the object's own name. With SaveKey this string is the stored key, so a change of format,
// or of a name on the path, loses earlier unlocks.
template <class Self>
void RewardLockBase<Self>::UpdateKey() {
  std::string k = engine::Engine::Current().activeScene().name() + "_";
  std::vector<std::string> ancestors;
  for (engine::Transform* t = transform().parent(); t; t = t->parent())
    ancestors.push_back(t->gameObject().name());
  for (auto it = ancestors.rbegin(); it != ancestors.rend(); ++it)
    k += *it + "_";
  k += "_" + name();
  if (std::optional<std::pair<int, int>> data = FirstDataInt(*this))
    k += "_" + std::to_string(data->first) + "_" + std::to_string(data->second);
  key = k;
}

// Decides the lock anew from its present place and data, which suits an object whose data has
// changed since Awake. It replaces the key that Awake chose, and the record must be looked up
// under the new key, so UpdateKey comes first.
template <class Self>
void RewardLockBase<Self>::Init() {
  UpdateKey();
  if (Recorded()) {
    isUsed = true;
    Clear();
  } else {
    isUsed = false;
    Check();
  }
}

// Locks every second item: numbers 0 and 2 are open, 1 and 3 get an overlay. The number is the
// first data value or else the parent's place among its siblings; with neither it stays 0 and the
// item is open.
template <class Self>
void RewardLockBase<Self>::Check() {
  int n = 0;
  if (std::optional<std::pair<int, int>> data = FirstDataInt(*this))
    n = data->first;
  else if (engine::Transform* parent = transform().parent())
    n = parent->GetSiblingIndex();
  if (n % 2 != 0)
    Create();
  else
    Clear();
}

// Clearing first means a repeated call never stacks two overlays. An item that is used, inactive
// for this channel or without a template is left open with its own handlers on.
template <class Self>
void RewardLockBase<Self>::Create() {
  Clear();
  if (isUsed || !IsActive()) return;
  btnEntity = MakeCopy(*this, btnPrefab, kTemplate);
  if (!btnEntity) return;
  WireOverlay(*btnEntity);
  // btnScale goes to the first child only, since the root has just been sized to cover the item.
  if (btnEntity->transform().childCount() > 0)
    btnEntity->transform().GetChild(0)->set_localScale(btnScale);
}

template <class Self>
void RewardLockBase<Self>::EnableOwnHandlers(bool on) {
  SwitchOwnHandlers(*this, on);
}

// Removes the cover and gives the item its own touch handling back. It leaves isUsed and the
// records alone, so a later Create may cover the item again.
template <class Self>
void RewardLockBase<Self>::Clear() {
  if (btnEntity) engine::Destroy(*btnEntity);
  btnEntity = nullptr;
  EnableOwnHandlers(true);
}

// Reaches only locks of the same class, and only lifts their overlays: their keys are not
// recorded, so the unlock lasts until their Create runs again.
template <class Self>
void RewardLockBase<Self>::UnlockType(const std::string& typeName) {
  for (const engine::Ref<Self>& lock : engine::FindObjectsOfType<Self>())
    if (lock && lock->typeKey == typeName) lock->Clear();
}

template <class Self>
void RewardLockBase<Self>::RewardBtnClick() {
  engine::Ref<MyADManager> ad = MyADManager::Instance;
  if (!ad) return;
  // Weak handles: a lock gone before the video ends is simply not opened.
  engine::Ref<Self> self(static_cast<Self*>(this));
  // The first callback runs for a video watched to its end, the second when it closes.
  ad->ShowRewardVideo(
      [self] {
        if (self) self->FinishAction();
      },
      [self] {
        if (self) self->CloseAction();
      });
}

// The key is recorded before the broadcast, so a listener that looks it up finds the item opened.
// UnlockType also meets this lock itself, and the Clear after it covers the case where
// isUnlockSameType is off.
template <class Self>
void RewardLockBase<Self>::FinishAction() {
  if (SaveKey)
    engine::prefs::SetInt(key, 1);
  else
    AddOnce(usedKeyList, key);
  if (isUnlockSameType) UnlockType(typeKey);
  Clear();
  RewardBtnEvent::FinishReward(key, &gameObject());
  isFinish = true;
}

// Relies on FinishAction having run first: isFinish is what tells a watched video from one closed
// early. AfterClose runs in both cases.
template <class Self>
void RewardLockBase<Self>::CloseAction() {
  if (isFinish) ParticleManager::SmallSuccess(transform().position());
  AfterClose();
}

template <class Self>
void RewardLockBase<Self>::BtnDisable() {
  if (isDisableBtn) EnableOwnHandlers(false);
}

template <class Self>
void RewardLockBase<Self>::BtnEnable() {
  EnableOwnHandlers(true);
}

// The template's bodies are in this source file, so other files can link only against the classes
// instantiated here. A further lock class needs its own line, placed after the definitions.
template class RewardLockBase<RewardBtn>;
template class RewardLockBase<RewardBtn2>;

void RewardBtn::Awake() {
  // Honor builds open only the tapped item.
  engine::Ref<MyADManager> ad = MyADManager::Instance;
  // Overwrites whatever the scene set for this flag. With no ad manager yet at this moment, the
  // lock counts as not Honor and opens its whole type.
  isUnlockSameType = !(ad && ad->aDType == MyADManager::ADType::Honor);
  RewardLockBase<RewardBtn>::Awake();
}

void RewardBtn::OnEnable() {
  token_ = engine::events::Subscribe(*this, &RewardBtn::OnEvent);
}

void RewardBtn::OnDisable() {
  engine::events::Unsubscribe(token_);
  token_ = 0;
}

void RewardBtn::OnEvent(const RewardBtnEvent& ev) {
  if (ev.EventName == RewardBtnEvent::kRefreshAll) Refresh();
}

void RewardBtn::WireOverlay(engine::GameObject& overlay) {
  auto button = MethodExtensionForStage::GetOrAddComponent<engine::Button>(overlay);
  engine::Ref<RewardBtn> self(this);
  button->onClick.AddListener([self] {
    if (self) self->RewardBtnClick();
  });
}

void RewardBtn::AfterClose() {
  // The video's start cleared the ready flag: offers hidden meanwhile are asked again.
  engine::Ref<MyADManager> ad = MyADManager::Instance;
  // The broadcast reaches each enabled RewardBtnDisplay, which then reads the ready flag again.
  if (ad && ad->aDType == MyADManager::ADType::Honor) RewardBtnEvent::RefreshAll();
}

void RewardBtn2::WireOverlay(engine::GameObject& overlay) {
  // With raycasts off, the overlay is only a picture and the touch lands on the item below.
  MethodExtensionForStage::GetOrAddComponent<engine::CanvasGroup>(overlay)->set_blocksRaycasts(
      false);
}

// ---- Ready-video display ----------------------------------------------------------------------

void RewardBtnDisplay::OnEnable() {
  token_ = engine::events::Subscribe(*this, &RewardBtnDisplay::OnEvent);
}

void RewardBtnDisplay::OnDisable() {
  engine::events::Unsubscribe(token_);
  token_ = 0;
}

void RewardBtnDisplay::OnEvent(const RewardBtnEvent& ev) {
  if (ev.EventName == RewardBtnEvent::kRefreshAll) Refresh();
}

// Without a manager, or in builds that do not hide offers, the objects keep the active state they
// already have.
void RewardBtnDisplay::Refresh() {
  engine::Ref<MyADManager> ad = MyADManager::Instance;
  if (!ad || !MyADManager::IsHideReward()) return;
  for (const auto& go : targetGO)
    if (go) go->SetActive(ad->IsRewardStandBY);
}

// ---- Shop card --------------------------------------------------------------------------------

void RewardBtn_shop::Awake() {
  if (key.empty()) key = name();
  if (SaveKey)
    Load();
  else
    isUsed = InList(usedKeyList, key);
  if (AutoCreate) Create();
}

void RewardBtn_shop::Start() {
  // Create has just switched the item's handlers on, and this turns them off shortly after. The
  // method is named by a string, so renaming it means changing this line and the registration too.
  Invoke("BtnDisable", 0.1);
}

// Without a wallet the item counts as not opened.
void RewardBtn_shop::Load() {
  engine::Ref<MyGameManager> wallet = MyGameManager::Instance();
  isUsed = wallet && wallet->IsDressUpItemUnLock(key);
}

// Two taps are wired: the card itself only tries the item on, while its "buy" child, if the
// template has one, opens it first. Both hold a handle to the lock that is checked before use.
void RewardBtn_shop::Create() {
  Clear();
  btnEntity = MakeCopy(*this, btnPrefab, kTemplate);
  if (!btnEntity) return;
  engine::Ref<RewardBtn_shop> self(this);
  MethodExtensionForStage::GetOrAddComponent<engine::Button>(*btnEntity)
      ->onClick.AddListener([self] {
        if (self) self->RewardBtnClick0();
      });
  if (engine::Transform* b = btnEntity->transform().Find("buy")) {
    buy = b->gameObject().GetComponent<engine::Button>();
    if (buy)
      buy->onClick.AddListener([self] {
        if (self) self->RewardBtnClick();
      });
  }
  Init();
  // Has to come after `buy` was looked up, because Clear removes the button through that
  // reference.
  if (isUsed) Clear();
}

// Fills the card from two separate records, so a missing costume record is logged but the price is
// still looked at.
void RewardBtn_shop::Init() {
  if (!btnEntity) return;
  if (auto costume = objxl::GetObjinfoName(key)) {
    if (engine::Transform* t = btnEntity->transform().Find("Text"))
      if (auto label = t->gameObject().GetComponent<engine::Text>())
        label->set_text(costume->name_ch);
    if (engine::Transform* tip = btnEntity->transform().Find("tip")) {
      engine::Ref<Sprite_> icons = tip->gameObject().GetComponent<Sprite_>();
      ItemLockBase::DrawTags(
          *tip, costume->type,
          icons ? icons->sprites : std::vector<std::shared_ptr<engine::Sprite>>{},
          "RewardBtn_shop " + name());
    }
  } else {
    engine::log::Error("RewardBtn_shop " + name() + ": no costume record for \"" + key + "\"");
  }
  auto price = objxl::GetObjinfoName_shop(key);
  // Only type 0 or 1 together with buy at -1 turns the mark on: type 1 with -1 does, type 2 with
  // -1 or type 1 with 100 leaves it as the template has it.
  if (price && (price->type == 0 || price->type == 1) && price->buy == -1)
    if (engine::Transform* mark = btnEntity->transform().Find("buy/ad"))
      mark->gameObject().SetActive(true);
}

void RewardBtn_shop::Clear() {
  // The card stays with its name and tags; only the way to open it goes.
  if (buy) engine::Destroy(buy->gameObject());
  buy = nullptr;
  SwitchOwnHandlers(*this, true);
}

// For an opened item Clear switches the handlers straight back on, so they stay off only while the
// item is locked.
void RewardBtn_shop::BtnDisable() {
  SwitchOwnHandlers(*this, false);
  if (isUsed) Clear();
}

void RewardBtn_shop::TryOn() {
  if (!LockedItem::TryOn(gameObject()))
    engine::log::Error("RewardBtn_shop " + name() + ": no DressUpClass2BtnClick to try it on");
}

// No video is involved: the item is opened first and then put on.
void RewardBtn_shop::RewardBtnClick() {
  FinishAction();
  TryOn();
}

void RewardBtn_shop::RewardBtnClick0() {
  TryOn();
}

// Records the key where Awake will look for it, in the wallet or the run list, then takes the buy
// button away. No RewardBtnEvent is sent.
void RewardBtn_shop::FinishAction() {
  if (SaveKey)
    Save();
  else
    AddOnce(usedKeyList, key);
  Clear();
  isFinish = true;
}

void RewardBtn_shop::Save() {
  if (engine::Ref<MyGameManager> wallet = MyGameManager::Instance()) wallet->AddDressUpKey(key);
}

void RewardBtn_shop::CloseAction() {
  if (isFinish) ParticleManager::SmallSuccess(transform().position());
}

// ---- Registration -----------------------------------------------------------------------------

namespace {

template <class T>
auto RegisterVideoLock(const char* name) {
  using GO = engine::Ref<engine::GameObject>;
  // Both locks share this list, and the unfinished chain is returned so that RewardBtn can add
  // Refresh to it. The `template` keyword is needed because the type of the chain depends on T.
  return engine::Register<T, engine::Behaviour>(name)
      .template Field<bool>("isActiveWhenGoogle", &T::isActiveWhenGoogle)
      .template Field<bool>("isActiveWhenTencent", &T::isActiveWhenTencent)
      .template Field<bool>("isActiveWhenHonor", &T::isActiveWhenHonor)
      .template Field<bool>("alwaysActive", &T::alwaysActive)
      .template Field<GO>("btnPrefab", &T::btnPrefab)
      .template Field<GO>("btnEntity", &T::btnEntity)
      .template Field<bool>("AutoCreate", &T::AutoCreate)
      .template Field<std::string>("key", &T::key)
      .template Field<bool>("SaveKey", &T::SaveKey)
      .template Field<bool>("isUsed", &T::isUsed)
      .template Field<engine::Vec3>("btnScale", &T::btnScale)
      .template Field<bool>("isDisableBtn", &T::isDisableBtn)
      .template Field<bool>("isUnlockSameType", &T::isUnlockSameType)
      .template Field<std::string>("typeKey", &T::typeKey)
      .template Field<bool>("isFinish", &T::isFinish)
      .Method("Init", &T::Init)
      .Method("UpdateKey", &T::UpdateKey)
      .Method("Check", &T::Check)
      .Method("Create", &T::Create)
      .Method("Clear", &T::Clear)
      .Method("RewardBtnClick", &T::RewardBtnClick)
      .Method("FinishAction", &T::FinishAction)
      .Method("CloseAction", &T::CloseAction)
      .Method("BtnDisable", &T::BtnDisable)
      .Method("BtnEnable", &T::BtnEnable);
}

const auto kRegRewardBtn =
    RegisterVideoLock<RewardBtn>("RewardBtn").Method("Refresh", &RewardBtn::Refresh);
const auto kRegRewardBtn2 = RegisterVideoLock<RewardBtn2>("RewardBtn2");

const auto kRegRewardBtnDisplay =
    engine::Register<RewardBtnDisplay, engine::Behaviour>("RewardBtnDisplay")
        .Field("targetGO", &RewardBtnDisplay::targetGO)
        .Method("Refresh", &RewardBtnDisplay::Refresh);

using S = RewardBtn_shop;
// BtnDisable has to stay in this list under the same name that Start passes to Invoke.
const auto kRegRewardBtn_shop = engine::Register<S, engine::Behaviour>("RewardBtn_shop")
                                    .Field("btnPrefab", &S::btnPrefab)
                                    .Field("btnEntity", &S::btnEntity)
                                    .Field("AutoCreate", &S::AutoCreate)
                                    .Field("key", &S::key)
                                    .Field("SaveKey", &S::SaveKey)
                                    .Field("isUsed", &S::isUsed)
                                    .Field("buy", &S::buy)
                                    .Field("isFinish", &S::isFinish)
                                    .Method("Load", &S::Load)
                                    .Method("Create", &S::Create)
                                    .Method("Init", &S::Init)
                                    .Method("Clear", &S::Clear)
                                    .Method("BtnDisable", &S::BtnDisable)
                                    .Method("RewardBtnClick", &S::RewardBtnClick)
                                    .Method("RewardBtnClick0", &S::RewardBtnClick0)
                                    .Method("FinishAction", &S::FinishAction)
                                    .Method("Save", &S::Save)
                                    .Method("CloseAction", &S::CloseAction);

}  // namespace

}  // namespace game
