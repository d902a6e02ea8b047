// Item locks paid with gold coins or stars: the plain locks with their confirm dialog, and the
// shop cards that show name, tags and price from the tables and let the child try the item on.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine.h"
#include "platform/texture.h"
#include "platform/ui_widgets.h"

namespace game {

struct objinfo_fuzhuang;

// What a lock asks of the item its button carries; the item belongs to the game that sells it,
// which sets these when it registers its items.
struct LockedItem {
  // Puts the button's item on without any lock test; false when the button carries none.
  static inline bool (*tryOn)(engine::GameObject& button) = nullptr;
  // The type name of the button's item; nullopt when the button carries no item tag.
  static inline std::optional<std::string> (*typeName)(const engine::GameObject& button) = nullptr;
  // The two values of the first integer tag on or below the button, hidden ones too; nullopt
  // without one.
  static inline std::optional<std::pair<int, int>> (*tagValues)(const engine::GameObject& button) =
      nullptr;

  // The one call of tryOn, for every kind of lock.
  static bool TryOn(engine::GameObject& button) { return tryOn && tryOn(button); }
};

// What every lock on an item button shares: its key in the wallet's unlocked list, the overlay
// made from a template, and the switch of the item's own tap handlers.
class ItemLockBase : public engine::Behaviour {
 public:
  static inline const std::string kPlainTemplate = "GoldCoinLockBtnPrefab";
  static inline const std::string kCardTemplate = "shopItem";

  bool isUnlock = false;
  std::string key;
  engine::Ref<engine::GameObject> btnPrefab;
  engine::Ref<engine::GameObject> btnEntity;

  void Load();
  // The object's own button and PointerDown off, so the locked item cannot be used through them.
  void BtnDisable();
  // Opens the lock for good from the next load of the scene.
  void Save();
  // Opens the lock for this visit only and shuts the confirm dialog.
  void Buy_temp();
  virtual void Clear() = 0;

  // Draws the tag icons of `type` ("2_5") into the slots under `tip`; a tag outside `icons` or
  // beyond the slots is logged and skipped.
  static void DrawTags(engine::Transform& tip, const std::string& type,
                       const std::vector<std::shared_ptr<engine::Sprite>>& icons,
                       const std::string& owner);
  // The scene's dimming mask, shown or hidden through its by-name operations.
  static void SceneMask(const char* method);

 protected:
  // When the component is created: the key, the unlocked state, then the overlay.
  void Awake() override;
  void Start() override;
  virtual void BuildOverlay() = 0;
  virtual void LockBtnClickAction() = 0;

  void EnableOwnHandlers(bool on);
  // A copy of the template under the lock's object, sized like it, its tap wired to the lock.
  engine::Ref<engine::GameObject> MakeOverlay(const std::string& templatePath);
  // The costume record of `name`, logged when there is none.
  std::optional<objinfo_fuzhuang> Costume(const std::string& name) const;
  std::string Owner() const;

  // The plain overlay gone and the item's own handlers back.
  void ClearOverlay();
  // The card gone (its "buy" button) and the item's own handlers back.
  void ClearCard(engine::Ref<engine::Button>& buy);
  // A fresh card overlay in btnEntity; its "buy" button, or none.
  engine::Ref<engine::Button> MakeCard();
  // The item's name and tag icons on the card.
  void ShowCardItem(const objinfo_fuzhuang& costume);
  // Takes `cost` coins or stars from the wallet; false (the wallet told) when there are too few.
  static bool Pay(bool stars, int cost);
  // Tries the item on through the object's own dress-up click.
  void TryOn();
};

// A lock whose overlay shows the price; a tap opens the confirm dialog.
class CoinLockBase : public ItemLockBase {
 public:
  int coinSpend = 1;

  void Create();
  void Clear() override;
  void LockBtnClick() { LockBtnClickAction(); }
  void Buy();

 protected:
  void BuildOverlay() override;
  void LockBtnClickAction() override;
  virtual bool Stars() const = 0;
};

class GoldCoinLockBtn : public CoinLockBase {
 protected:
  bool Stars() const override { return false; }
};
class GoldCoinLockBtn2 : public CoinLockBase {
 protected:
  bool Stars() const override { return true; }
};

// A card over the item with its name, tags and the price of the shop table; a tap tries the item
// on, the card's "buy" button pays.
class ShopCardBase : public ItemLockBase {
 public:
  int coinSpend = 1;
  engine::Ref<engine::Button> buy;

  void Create();
  void Create0();
  void Init();
  void Clear() override;
  void LockBtnClick() { LockBtnClickAction(); }
  void Buy();

 protected:
  void BuildOverlay() override { Create0(); }
  void LockBtnClickAction() override;
  virtual bool Stars() const = 0;
};

class GoldCoinLockBtn_shop : public ShopCardBase {
 protected:
  bool Stars() const override { return false; }
};
class GoldCoinLockBtn2_shop : public ShopCardBase {
 protected:
  bool Stars() const override { return true; }
};

// The confirm dialog of the plain locks: name, tags, preview and price of the item; "ok" pays.
class XuanZe : public engine::Behaviour {
 public:
  static inline engine::Ref<XuanZe> instance;

  std::vector<std::shared_ptr<engine::Sprite>> sprites;
  engine::Ref<GoldCoinLockBtn> tempBtn;
  engine::Ref<GoldCoinLockBtn2> tempBtn2;
  engine::Ref<engine::GameObject> oldGo;
  bool isCoin = false;

  // Fills the dialog for a gold or a star lock; false (logged, dialog untouched) when the item
  // has no costume record.
  bool Init(const std::string& name, int coin, const engine::Ref<GoldCoinLockBtn>& btn);
  bool Init(const std::string& name, int coin, const engine::Ref<GoldCoinLockBtn2>& btn);
  void Show();
  void Hide();
  // The dialog of the current scene, when it has one.
  static void HideIfAny();

 protected:
  void Awake() override;
  void Start() override;

 private:
  bool Fill(const std::string& name, int coin, bool gold);
  void Ok();
};

}  // namespace game
