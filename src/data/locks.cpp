/*
 * Covers dress-up items that the wallet does not report as unlocked with an overlay, and takes
 * payment for them. ItemLockBase reads the state under `key` and builds the overlay in Awake;
 * Start then arranges for the item's own click handlers to go off. A click on a plain lock fills
 * and opens the shared XuanZe dialog, whose "ok" calls Buy on the lock it was given, while a shop
 * card tries the item on and carries its own buy button. Both Buy methods pay first, and only then
 * save the key and clear the lock.
 */
#include "data/locks.h"

#include <optional>

#include "core/dev_components.h"
#include "core/my_play_sound.h"
#include "data/globe.h"
#include "data/load_json.h"
#include "data/my_game_manager.h"
#include "interaction/pointer_down.h"
#include "platform/log.h"
#include "platform/rect_transform.h"
#include "presentation/particle_manager.h"
#include "presentation/view_item_display.h"

namespace game {

namespace {

// Gives null for an absent child. SetText and SetActive accept null, so a template without one of
// the optional parts is filled as far as it goes.
engine::GameObject* Child(engine::GameObject& parent, const char* name) {
  engine::Transform* t = parent.transform().Find(name);
  return t ? &t->gameObject() : nullptr;
}

void SetText(engine::GameObject* go, const std::string& text) {
  if (!go) return;
  if (auto t = go->GetComponent<engine::Text>()) t->set_text(text);
}

void SetActive(engine::GameObject* go, bool on) {
  if (go && go->activeSelf() != on) go->SetActive(on);
}

// Fills the price group ("jinbi" or "xingxing") of a card or the dialog with `value`.
void ShowPrice(engine::GameObject& root, bool gold, int value) {
  // Switches on only the group of the given currency; the other one is left as it is, so a reused
  // view has to hide that itself, as XuanZe::Fill does.
  engine::GameObject* group = Child(root, gold ? "jinbi" : "xingxing");
  SetActive(group, true);
  if (group) SetText(Child(*group, "Text"), std::to_string(value));
}

}  // namespace

// ---- Shared lock mechanics --------------------------------------------------------------------

std::string ItemLockBase::Owner() const {
  // The registry gives the concrete class, so a message starts with, for example,
  // "GoldCoinLockBtn" and the object's name.
  const engine::TypeInfo* t = engine::TypeRegistry::Get().OfComponent(*this);
  return (t ? t->name : std::string("lock")) + " " + name();
}

void ItemLockBase::Awake() {
  // The order matters: Load looks the key up, and building the overlay depends on the isUnlock
  // that Load sets.
  if (key.empty()) key = name();
  Load();
  BuildOverlay();
}

void ItemLockBase::Start() {
  // An unlocked item keeps its handlers. BtnDisable is called by name, so the string must stay the
  // same as the one registered in RegisterCoinLock.
  if (!isUnlock) Invoke("BtnDisable", 0.1);
}

void ItemLockBase::Load() {
  engine::Ref<MyGameManager> wallet = MyGameManager::Instance();
  // Without a wallet the item counts as locked.
  isUnlock = wallet && wallet->IsDressUpItemUnLock(key);
}

// An item may react through a Button, a PointerDown or both, so both are switched together; a
// missing one is skipped.
void ItemLockBase::EnableOwnHandlers(bool on) {
  if (auto b = GetComponent<engine::Button>()) b->set_enabled(on);
  if (auto p = GetComponent<PointerDown>()) p->set_enabled(on);
}

void ItemLockBase::BtnDisable() {
  EnableOwnHandlers(false);
}

engine::Ref<engine::GameObject> ItemLockBase::MakeOverlay(const std::string& templatePath) {
  // A btnPrefab that is already set wins, and templatePath is then not loaded.
  if (!btnPrefab) btnPrefab = engine::LoadTemplate(templatePath);
  if (!btnPrefab) {
    engine::log::Error(Owner() + ": no overlay template \"" + templatePath + "\"");
    return nullptr;
  }
  engine::Ref<engine::GameObject> copy = engine::Instantiate(*btnPrefab, &transform());
  if (!copy) return nullptr;
  copy->transform().set_localPosition({0, 0, 0});
  engine::Ref<engine::RectTransform> rect = copy->GetComponent<engine::RectTransform>();
  if (!rect) rect = copy->AddComponent<engine::RectTransform>();
  // The overlay takes the item's own size so that it covers the item and receives its clicks.
  // Without a RectTransform on the item the copy keeps the size it came with.
  if (auto own = GetComponent<engine::RectTransform>())
    rect->set_sizeDelta({own->rect().width, own->rect().height});
  engine::Ref<engine::Button> button = copy->GetComponent<engine::Button>();
  if (!button) button = copy->AddComponent<engine::Button>();
  // The listener holds a Ref and tests it at click time, since the lock may be gone by then.
  engine::Ref<ItemLockBase> self(this);
  button->onClick.AddListener([self] {
    if (self) self->LockBtnClickAction();
  });
  return copy;
}

std::optional<objinfo_fuzhuang> ItemLockBase::Costume(const std::string& itemName) const {
  auto rec = objxl::GetObjinfoName(itemName);
  if (!rec) engine::log::Error(Owner() + ": no costume record for \"" + itemName + "\"");
  return rec;
}

// `type` holds 1-based icon numbers, one per slot: "2_5" puts icons[1] into slot 0 and icons[4]
// into slot 1.
void ItemLockBase::DrawTags(engine::Transform& tip, const std::string& type,
                            const std::vector<std::shared_ptr<engine::Sprite>>& icons,
                            const std::string& owner) {
  std::string trimmed = type;
  while (!trimmed.empty() && trimmed.front() == ' ')
    trimmed.erase(trimmed.begin());
  while (!trimmed.empty() && trimmed.back() == ' ')
    trimmed.pop_back();
  std::vector<std::string> parts = SplitList(trimmed, "_");
  // The dialog reuses its slots, so the second one may still be on from an earlier item with two
  // tags.
  if (parts.size() == 1 && tip.childCount() > 1) SetActive(&tip.GetChild(1)->gameObject(), false);
  for (std::size_t i = 0; i < parts.size(); ++i) {
    // The tags already drawn stay; only those beyond the last slot are dropped.
    if (static_cast<int>(i) >= tip.childCount()) {
      engine::log::Error(owner + ": more tags than slots in \"" + type + "\"");
      return;
    }
    engine::GameObject& slot = tip.GetChild(static_cast<int>(i))->gameObject();
    SetActive(&slot, true);
    int number = 0;
    // std::stoi throws on text that is no number and on one too large for int. Both become 0,
    // which the range check below turns into a logged error.
    try {
      number = std::stoi(parts[i]);
    } catch (const std::exception&) {
      number = 0;
    }
    if (number < 1 || number > static_cast<int>(icons.size())) {
      engine::log::Error(owner + ": no tag icon " + parts[i] + " of \"" + type + "\"");
      continue;
    }
    if (slot.transform().childCount() == 0) continue;
    if (auto image = slot.transform().GetChild(0)->gameObject().GetComponent<engine::Image>())
      image->set_sprite(icons[static_cast<std::size_t>(number - 1)]);
  }
}

// Stores the same key that Load asks about, which is what keeps the item unlocked the next time it
// is loaded.
void ItemLockBase::Save() {
  if (auto wallet = MyGameManager::Instance()) wallet->AddDressUpKey(key);
}

// Takes the lock away without paying or saving, so the wallet is not told and a later Load can
// find the item locked again.
void ItemLockBase::Buy_temp() {
  Clear();
  XuanZe::HideIfAny();
}

// Also works with no overlay present, when it just switches the handlers on; this lets Create
// begin with a Clear.
void ItemLockBase::ClearOverlay() {
  if (btnEntity) engine::Destroy(*btnEntity);
  btnEntity = nullptr;
  EnableOwnHandlers(true);
}

// Unlike ClearOverlay, this destroys only the buy button's object. The card itself stays, and
// btnEntity still refers to it. `buy` is taken by reference so that the caller's own field is
// emptied.
void ItemLockBase::ClearCard(engine::Ref<engine::Button>& buy) {
  if (buy) engine::Destroy(buy->gameObject());
  buy = nullptr;
  EnableOwnHandlers(true);
}

// Sets btnEntity on the way. A null result can mean no card at all or a card without a button, so
// the caller has to look at btnEntity to tell them apart.
engine::Ref<engine::Button> ItemLockBase::MakeCard() {
  btnEntity = MakeOverlay(kCardTemplate);
  if (!btnEntity) return nullptr;
  engine::GameObject* buyGo = Child(*btnEntity, "buy");
  return buyGo ? buyGo->GetComponent<engine::Button>() : nullptr;
}

void ItemLockBase::ShowCardItem(const objinfo_fuzhuang& costume) {
  if (!btnEntity) return;
  SetText(Child(*btnEntity, "Text"), costume.name_ch);
  if (engine::GameObject* tip = Child(*btnEntity, "tip")) {
    // The tag pictures come from the Sprite_ on "tip". Without it the icon list is empty, and
    // DrawTags logs the tags as having no icon.
    engine::Ref<Sprite_> icons = tip->GetComponent<Sprite_>();
    DrawTags(tip->transform(), costume.type,
             icons ? icons->sprites : std::vector<std::shared_ptr<engine::Sprite>>{}, Owner());
  }
}

// True means the price has been taken, so callers may hand over the item only then. Too small a
// balance is left untouched and brings up the notice for that currency; without a wallet it fails
// with no notice.
bool ItemLockBase::Pay(bool stars, int cost) {
  engine::Ref<MyGameManager> wallet = MyGameManager::Instance();
  if (!wallet) return false;
  const bool enough = stars ? wallet->IsXingXingsEnough(cost) : wallet->IsGoldCoinsEnough(cost);
  if (!enough) {
    wallet->JinBiBuZu(stars ? MyGameManager::kNotEnoughStars : MyGameManager::kNotEnoughGold);
    return false;
  }
  if (stars)
    wallet->XingReduce(cost);
  else
    wallet->GoldReduce(cost);
  return true;
}

void ItemLockBase::TryOn() {
  if (!LockedItem::TryOn(gameObject()))
    engine::log::Error(Owner() + ": no DressUpClass2BtnClick to try the item on");
}

void ItemLockBase::SceneMask(const char* method) {
  // The newest dimming mask of the loaded scenes, as the mask itself registers.
  auto masks = engine::Engine::Current().FindObjectsOfType("Mask_Animi", true);
  // The method is called by name on the mask, so no mask class is needed here; with no mask loaded
  // nothing happens.
  if (!masks.empty()) engine::CallMethod(*masks.back(), method);
}

// ---- Plain locks ------------------------------------------------------------------------------

void CoinLockBase::BuildOverlay() {
  if (!isUnlock) Create();
}

void CoinLockBase::Create() {
  // Removes an earlier overlay so that repeated calls do not stack them. It also switches the
  // item's handlers on, which during Awake is undone later by the BtnDisable that Start schedules.
  Clear();
  btnEntity = MakeOverlay(kPlainTemplate);
  if (!btnEntity) return;
  if (auto text = btnEntity->GetComponentInChildren<engine::Text>())
    text->set_text("$" + std::to_string(coinSpend));
}

void CoinLockBase::Clear() {
  ClearOverlay();
}

void CoinLockBase::LockBtnClickAction() {
  engine::Ref<XuanZe> dialog = XuanZe::instance;
  if (!dialog) {
    engine::log::Error(Owner() + ": no confirm dialog in the scene; the lock stays");
    return;
  }
  // The Ref type picks the Init overload and with it the currency. The casts give null if the
  // object is not of that class, which XuanZe::Ok checks for. The object's name, not `key`,
  // selects the costume record and the preview picture.
  bool filled =
      Stars() ? dialog->Init(name(), coinSpend,
                             engine::Ref<GoldCoinLockBtn2>(dynamic_cast<GoldCoinLockBtn2*>(this)))
              : dialog->Init(name(), coinSpend,
                             engine::Ref<GoldCoinLockBtn>(dynamic_cast<GoldCoinLockBtn*>(this)));
  // No costume record was found, so the dialog is not opened.
  if (!filled) return;
  dialog->Show();
  MyPlaySound::Play(Globe::clickSound, 0);
}

void CoinLockBase::Buy() {
  // When the payment fails, the lock and the open dialog both stay.
  if (!Pay(Stars(), coinSpend)) return;
  Save();
  Clear();
  ParticleManager::SmallSuccess(transform());
  XuanZe::HideIfAny();
}

// ---- Shop cards -------------------------------------------------------------------------------

void ShopCardBase::Create() {
  Clear();
  btnEntity = MakeOverlay(kPlainTemplate);
}

void ShopCardBase::Create0() {
  Clear();
  buy = MakeCard();
  // A card without its button goes on: the fault is logged below and Init still shows the item.
  if (!btnEntity) return;
  if (buy) {
    engine::Ref<ShopCardBase> self(this);
    buy->onClick.AddListener([self] {
      if (self) self->Buy();
    });
  } else {
    engine::log::Error(Owner() + ": the card has no \"buy\" button");
  }
  Init();
  // For an unlocked item this takes off just the buy button; the card with its name and tags
  // remains.
  if (isUnlock) Clear();
}

void ShopCardBase::Init() {
  if (!btnEntity) return;
  auto shop = objxl::GetObjinfoName_shop(key);
  if (!shop) engine::log::Error(Owner() + ": no shop price record for \"" + key + "\"");
  auto costume = Costume(key);
  if (!Stars()) {
    engine::log::Info(name());
    engine::log::Info(std::to_string(objxl::list_test.size()));
    engine::log::Info(std::to_string(objxl::list_fuzhuang.size()));
    engine::log::Info(costume ? costume->name_ch : std::string());
  }
  // A card without its records stays unfilled, at the object's own price.
  if (!shop || !costume) return;
  ShowCardItem(*costume);
  if (shop->type != 0 && shop->type != 1) return;
  if (shop->buy == 0) return;
  // The item is unlocked by a video, so the "ad" mark on the button is shown instead of a price,
  // and coinSpend is not changed.
  if (shop->buy == -1) {
    if (buy) SetActive(Child(buy->gameObject(), "ad"), true);
    return;
  }
  // The table price replaces the object's own, so Buy charges what the card shows: a record with
  // type 0 and buy 30 shows 30 under "jinbi". The group follows the record's type but Buy pays by
  // Stars(), so the lock class must fit the record, as LoadJsonToCreate chooses it.
  coinSpend = shop->buy;
  ShowPrice(*btnEntity, shop->type == 0, shop->buy);
}

void ShopCardBase::Clear() {
  ClearCard(buy);
}

void ShopCardBase::LockBtnClickAction() {
  TryOn();
  MyPlaySound::Play(Globe::clickSound, 0);
}

void ShopCardBase::Buy() {
  if (!Pay(Stars(), coinSpend)) return;
  Save();
  Clear();
  ParticleManager::SmallSuccess(transform());
  // The gold card leaves the dialog alone.
  if (Stars()) XuanZe::HideIfAny();
}

// ---- Confirm dialog ---------------------------------------------------------------------------

void XuanZe::Awake() {
  // Locks reach the dialog through this reference; if several dialogs wake, the last one is used.
  instance = this;
}

void XuanZe::Start() {
  engine::Ref<XuanZe> self(this);
  if (engine::GameObject* ok = Child(gameObject(), "ok"))
    if (auto b = ok->GetComponent<engine::Button>())
      b->onClick.AddListener([self] {
        if (self) self->Ok();
      });
  if (engine::GameObject* cancel = Child(gameObject(), "cancel"))
    if (auto b = cancel->GetComponent<engine::Button>())
      b->onClick.AddListener([self] {
        if (self) self->Hide();
      });
}

void XuanZe::Ok() {
  // Each Init stores only its own reference, so the other may still hold a lock from an earlier
  // opening; isCoin tells which one counts. A successful Buy hides the dialog itself.
  if (isCoin ? !tempBtn : !tempBtn2) {
    engine::log::Error("XuanZe: \"ok\" without a lock waiting for it");
    return;
  }
  if (isCoin)
    tempBtn->Buy();
  else
    tempBtn2->Buy();
}

bool XuanZe::Init(const std::string& itemName, int coin, const engine::Ref<GoldCoinLockBtn>& btn) {
  if (!Fill(itemName, coin, true)) return false;
  tempBtn = btn;
  return true;
}

bool XuanZe::Init(const std::string& itemName, int coin, const engine::Ref<GoldCoinLockBtn2>& btn) {
  if (!Fill(itemName, coin, false)) return false;
  tempBtn2 = btn;
  return true;
}

bool XuanZe::Fill(const std::string& itemName, int coin, bool gold) {
  auto costume = objxl::GetObjinfoName(itemName);
  // Checked before anything is changed, so a failed call leaves the dialog's contents, isCoin and
  // the waiting lock as they were.
  if (!costume) {
    engine::log::Error("XuanZe: no costume record for \"" + itemName + "\"; the dialog stays shut");
    return false;
  }
  isCoin = gold;
  // The dialog serves both currencies, so the group left on by the previous item has to go off.
  SetActive(Child(gameObject(), gold ? "xingxing" : "jinbi"), false);
  ShowPrice(gameObject(), gold, coin);
  SetText(Child(gameObject(), "Text"), costume->name_ch);
  if (engine::GameObject* tip = Child(gameObject(), "tip"))
    ItemLockBase::DrawTags(tip->transform(), costume->type, sprites, "XuanZe");
  // This must come before the new preview is switched on: when the same item is opened twice,
  // oldGo is that very preview and would otherwise end up hidden.
  if (oldGo) SetActive(oldGo.get(), false);
  oldGo = nullptr;
  if (engine::GameObject* previews = Child(gameObject(), "SceneObject")) {
    if (engine::GameObject* preview = Child(*previews, itemName.c_str())) {
      oldGo = preview;
      SetActive(preview, true);
    } else {
      // A missing picture does not stop the purchase; the dialog still opens with name, tags and
      // price.
      engine::log::Warning("XuanZe: no preview picture named \"" + itemName + "\"");
    }
  }
  return true;
}

void XuanZe::Show() {
  ItemLockBase::SceneMask("Show");
  // The panel itself is moved by its ViewItemDisplay; without one, just the mask reacts.
  if (auto view = GetComponent<ViewItemDisplay>()) view->Show();
}

void XuanZe::Hide() {
  ItemLockBase::SceneMask("Hide");
  if (auto view = GetComponent<ViewItemDisplay>()) view->Hide();
}

// Lets the locks close the dialog without knowing whether the scene has one.
void XuanZe::HideIfAny() {
  if (instance) instance->Hide();
}

// ---- Registration -----------------------------------------------------------------------------

namespace {

// Shared by the four coin locks; it returns the registration so that the shop types can chain
// their extra members. For an inherited member &T::coinSpend is a pointer into the base class, and
// the field types are spelled out here.
template <class T>
auto RegisterCoinLock(const char* name) {
  return engine::Register<T, engine::Behaviour>(name)
      .template Field<int>("coinSpend", &T::coinSpend)
      .template Field<bool>("isUnlock", &T::isUnlock)
      .template Field<std::string>("key", &T::key)
      .template Field<engine::Ref<engine::GameObject>>("btnPrefab", &T::btnPrefab)
      .template Field<engine::Ref<engine::GameObject>>("btnEntity", &T::btnEntity)
      .Method("Load", &T::Load)
      .Method("Create", &T::Create)
      .Method("Clear", &T::Clear)
      .Method("BtnDisable", &T::BtnDisable)
      .Method("LockBtnClick", &T::LockBtnClick)
      .Method("Buy", &T::Buy)
      .Method("Save", &T::Save)
      .Method("Buy_temp", &T::Buy_temp);
}

}  // namespace

// LoadJsonToCreate refers to these four classes by the same strings, the shop ones in Play and the
// plain ones in Clear, so a name changed here must be changed there too.
static const auto kRegGoldCoinLockBtn = RegisterCoinLock<GoldCoinLockBtn>("GoldCoinLockBtn");
static const auto kRegGoldCoinLockBtn2 = RegisterCoinLock<GoldCoinLockBtn2>("GoldCoinLockBtn2");
static const auto kRegGoldCoinLockBtn_shop =
    RegisterCoinLock<GoldCoinLockBtn_shop>("GoldCoinLockBtn_shop")
        .Field<engine::Ref<engine::Button>>("buy", &GoldCoinLockBtn_shop::buy)
        .Method("Create0", &GoldCoinLockBtn_shop::Create0)
        .Method("Init", &GoldCoinLockBtn_shop::Init);
static const auto kRegGoldCoinLockBtn2_shop =
    RegisterCoinLock<GoldCoinLockBtn2_shop>("GoldCoinLockBtn2_shop")
        .Field<engine::Ref<engine::Button>>("buy", &GoldCoinLockBtn2_shop::buy)
        .Method("Create0", &GoldCoinLockBtn2_shop::Create0)
        .Method("Init", &GoldCoinLockBtn2_shop::Init);
static const auto kRegXuanZe = engine::Register<XuanZe, engine::Behaviour>("XuanZe")
                                   .Field("sprites", &XuanZe::sprites)
                                   .Field("tempBtn", &XuanZe::tempBtn)
                                   .Field("tempBtn2", &XuanZe::tempBtn2)
                                   .Field("oldGo", &XuanZe::oldGo)
                                   .Field("isCoin", &XuanZe::isCoin)
                                   .Method("Show", &XuanZe::Show)
                                   .Method("Hide", &XuanZe::Hide);

}  // namespace game
