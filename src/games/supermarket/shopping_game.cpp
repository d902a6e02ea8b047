/*
 * Runs one customer's visit to a shelf scene. Init marks sold-out goods, draws the wish list and
 * fills its displays; Play, which needs Init's result, then aims the goods' drags at the basket. A
 * drop reaches ShoppingBasketCtrl::AnimPlay, which asks ItemCheck, moves a wanted good under slot
 * and lets BuyItem lower its count; a wish at zero schedules FinishCheck, and Finish hands the
 * basket's contents to SupermarketGameManager. ShoppingListDic is the state these steps share,
 * keyed by the goods' object names. In restocking, ShoppingDragItem::AnimPlay takes the drops
 * instead.
 */
#include "games/supermarket/shopping_game.h"

#include <algorithm>

#include "core/array_tools.h"
#include "core/delay_call.h"
#include "core/my_play_sound.h"
#include "core/my_widget.h"
#include "data/globe.h"
#include "games/supermarket/replenishment_game.h"
#include "games/supermarket/supermarket_game_manager.h"
#include "interaction/drag_item.h"
#include "platform/canvas.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/random.h"
#include "platform/rect_transform.h"
#include "platform/registry.h"
#include "platform/text.h"
#include "platform/tween.h"
#include "platform/ui_widgets.h"
#include "presentation/guide.h"

namespace game {

using engine::Ref;

namespace {

// Ignores ASCII case, so "shuiGuo" equals "ShuiGuo". The size test has to come first, since
// std::equal reads b for the full length of a.
bool SameLetters(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // std::tolower is undefined for negative values other than EOF, and the bytes of
           // non-ASCII text can be negative as plain char.
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

// The good's picture alone, without its drag parts, so that a wish never counts as a good.
Ref<engine::Transform> PictureOf(const ShoppingDragItem& good, engine::Transform& parent) {
  // The copy keeps the good's name, which RequirementDisplayItem::Init later takes as the key of
  // the wish.
  Ref<engine::GameObject> go = engine::GameObject::Create(good.gameObject().name(), &parent);
  auto rt = go->AddComponent<engine::RectTransform>();
  if (auto* from = dynamic_cast<const engine::RectTransform*>(&good.transform()))
    rt->set_sizeDelta(from->sizeDelta());
  if (Ref<engine::Image> img = good.GetComponent<engine::Image>()) {
    auto copy = go->AddComponent<engine::Image>();
    copy->set_sprite(img->sprite());
    copy->set_color(img->color());
    // The picture must not catch pointer input meant for other objects.
    copy->set_raycastTarget(false);
  }
  go->AddComponent<engine::Outline>()->set_enabled(false);
  for (const auto& label : good.GetComponentsInChildren<engine::Text>(true)) {
    // The search covers the good's own object too; a label sitting there gets no child.
    if (&label->gameObject() == &good.gameObject()) continue;
    // Labels from any depth become direct children of the picture.
    Ref<engine::GameObject> l =
        engine::GameObject::Create(label->gameObject().name(), &go->transform());
    auto lrt = l->AddComponent<engine::RectTransform>();
    if (auto* from = dynamic_cast<const engine::RectTransform*>(&label->transform())) {
      lrt->set_sizeDelta(from->sizeDelta());
      lrt->set_anchoredPosition(from->anchoredPosition());
    }
    auto t = l->AddComponent<engine::Text>();
    t->set_text(label->text());
    t->fontSize = label->fontSize;
    t->alignment = label->alignment;
    t->set_color(label->color());
    t->set_raycastTarget(false);
  }
  return &go->transform();
}

}  // namespace

// ---- ShoppingGame ----

std::vector<Ref<ShoppingDragItem>> ShoppingGame::ActiveGoods(
    const engine::Transform* parent) const {
  // A null parent counts as an empty shelf or basket, so Load, Play and Save need no test of their
  // own.
  if (!parent) return {};
  return parent->gameObject().GetComponentsInChildren<ShoppingDragItem>();
}

std::vector<std::string> ShoppingGame::SplitKeys(const std::string& text) {
  return SplitList(text, ",");
}

// Has to run before Play, which reads soldOut_. The wishes are drawn from goods not yet used, so
// no wish can ask for a good that earlier customers took.
void ShoppingGame::Init() {
  // Sold-out goods are marked first, so that every wish can be met from what is left.
  Load();
  shoppingDragItems = ActiveGoods(shoppingItemParent.get());
  std::vector<Ref<ShoppingDragItem>> left;
  // Used goods are filtered by their flag, because SetUsed only fades them and ActiveGoods may
  // still return them.
  for (const auto& good : shoppingDragItems)
    if (good && !good->isUsed) left.push_back(good);
  soldOut_ = left.empty();
  // The + 1 lets buyNumMax itself be drawn: with 2 and 4 the count is 2, 3 or 4.
  const int count = engine::random::Range(buyNumMin, buyNumMax + 1);
  const std::vector<Ref<ShoppingDragItem>> drawn = ArrayTools::GetRandomItem(left, count);
  ShoppingListDic.clear();
  // Goods of one name merge into one wish: drawing 苹果, 梨, 苹果 gives 苹果 2 and 梨 1. Once kMaxNames
  // names are listed, a new name is dropped while a listed one still counts up.
  for (const auto& good : drawn) {
    const std::string& name = good->gameObject().name();
    auto it = std::find_if(ShoppingListDic.begin(), ShoppingListDic.end(),
                           [&](const auto& e) { return e.first == name; });
    if (it != ShoppingListDic.end())
      it->second += 1;
    else if (static_cast<int>(ShoppingListDic.size()) < kMaxNames)
      ShoppingListDic.emplace_back(name, 1);
  }
  // All displays are hidden first, so those beyond the number of wishes stay off.
  for (const auto& display : requirementDisplayItems)
    if (display) display->gameObject().SetActive(false);
  for (std::size_t i = 0; i < ShoppingListDic.size(); ++i) {
    const auto& [name, wanted] = ShoppingListDic[i];
    // A wish without a display stays in the list and still has to be bought before FinishCheck
    // passes.
    if (i >= requirementDisplayItems.size() || !requirementDisplayItems[i]) {
      engine::log::Error(kMissingDisplayLog + name + " in " + gameObject().name());
      continue;
    }
    // This search always succeeds, since every name in the list came from drawn; hence the
    // dereference without a test.
    auto first = std::find_if(drawn.begin(), drawn.end(),
                              [&](const auto& g) { return g->gameObject().name() == name; });
    Ref<engine::Transform> picture = PictureOf(**first, transform());
    picture->set_localScale({1, 1, 1});
    requirementDisplayItems[i]->gameObject().SetActive(true);
    requirementDisplayItems[i]->Init(picture, wanted);
  }
}

// Two kinds of saveKey meet here: the game's own names the stored preference, while each good's
// names its slot inside that list. Goods are only ever marked used, never released.
void ShoppingGame::Load() {
  if (!engine::prefs::HasKey(saveKey)) return;
  const std::vector<std::string> keys = ReadStoredList(saveKey, ",");
  for (const auto& good : ActiveGoods(shoppingItemParent.get()))
    if (good && std::find(keys.begin(), keys.end(), good->saveKey) != keys.end())
      good->SetUsed(true);
}

void ShoppingGame::Play() {
  shoppingDragItems = ActiveGoods(shoppingItemParent.get());
  for (const auto& good : shoppingDragItems) {
    Ref<DragItem> item = good->GetComponent<DragItem>();
    if (!item) continue;
    // The basket object is the drop target, so its ShoppingBasketCtrl judges each drop.
    if (gouWuLan) item->ChangeTarget(Ref<engine::Transform>(&gouWuLan->transform()));
    item->Play();
    good->ShowOutLine();
  }
  // A shelf with nothing left gives no wish: the visit ends at once.
  if (soldOut_) {
    Ref<ShoppingGame> self = this;
    // With an empty wish list FinishCheck passes straight away, and Finish takes its branch for an
    // empty list.
    MyDelayCall::Run(0, [self] {
      if (self) self->FinishCheck();
    });
  }
}

// A name not on the list and a wish already met both give false, so a third 苹果 is refused when two
// were wanted.
bool ShoppingGame::ItemCheck(const std::string& itemName) const {
  for (const auto& [name, wanted] : ShoppingListDic)
    if (name == itemName) return wanted > 0;
  return false;
}

// Does not test the count itself; the basket calls ItemCheck first, which keeps counts from
// falling below zero.
void ShoppingGame::BuyItem(const std::string& itemName) {
  for (auto& [name, wanted] : ShoppingListDic) {
    if (name != itemName) continue;
    wanted -= 1;
    RequirementItemUpdate(name, wanted);
    if (wanted <= 0) {
      Ref<ShoppingGame> self = this;
      // The delay of 1 s outlasts the drop animation: 0.2 s to startPos, 0.25 s to endPos and 0.5
      // s of fading make 0.95 s. Each wish that reaches zero schedules its own check, and those
      // that run while another wish is open do nothing.
      MyDelayCall::Run(kFinishCheckDelay, [self] {
        if (self) self->FinishCheck();
      });
    }
    return;
  }
}

// Matches on the display's key, the goods name it was given in Init; a wish without a display
// changes nothing here.
void ShoppingGame::RequirementItemUpdate(const std::string& key, int value) {
  for (const auto& display : requirementDisplayItems)
    if (display && display->key == key) {
      display->UpdateNum(value);
      return;
    }
}

void ShoppingGame::FinishCheck() {
  // Two wishes met within a second leave two checks pending. The first finds both at zero and
  // finishes, and the second has to stop here or the basket would be handed over twice. Nothing
  // sets finished_ back, so an instance finishes once.
  if (finished_) return;
  for (const auto& entry : ShoppingListDic)
    if (entry.second > 0) return;
  Finish();
}

// The linear search keeps first-seen order: 梨, 苹果, 梨 gives 梨 2, then 苹果 1.
std::vector<ShoppingItemInfo> ShoppingGame::Summarise(const engine::Transform& parent) {
  std::vector<ShoppingItemInfo> records;
  for (const auto& good : parent.gameObject().GetComponentsInChildren<ShoppingDragItem>()) {
    const std::string& name = good->gameObject().name();
    auto it = std::find_if(records.begin(), records.end(),
                           [&](const auto& r) { return r.itemName == name; });
    if (it != records.end())
      it->num += 1;
    else
      records.push_back({name, 1});
  }
  return records;
}

// finEvent comes last on both paths, so listeners find the manager's lists and the shelf queue
// already updated, and after a purchase the stored slots too.
void ShoppingGame::Finish() {
  finished_ = true;
  Ref<SupermarketGameManager> m = SupermarketGameManager::Instance();
  if (ShoppingListDic.empty()) {
    // Nothing was bought: the customer only moves on.
    if (!m->shelfNameList.empty()) m->NextShelf();
    finEvent.Invoke();
    return;
  }
  // The basket is counted from the goods below gouWuLanContent, not from the wishes. The basket's
  // slot therefore has to be that object or lie below it, or bought goods would be missing from
  // the records and from Save.
  const std::vector<ShoppingItemInfo> records =
      gouWuLanContent ? Summarise(*gouWuLanContent) : std::vector<ShoppingItemInfo>{};
  m->allShoppingItems.insert(m->allShoppingItems.end(), records.begin(), records.end());
  if (!m->shelfNameList.empty())
    m->NextShelf();
  else
    engine::log::Error(kEmptyQueueLog);
  // Fruit and vegetables are entered in a second list as well; allShoppingItems holds them
  // already.
  if (SameLetters(saveKey, MyConst::shuiGuoKey) || SameLetters(saveKey, MyConst::ShuCaiKey))
    m->fruitsShoppingItems.insert(m->fruitsShoppingItems.end(), records.begin(), records.end());
  Save();
  finEvent.Invoke();
}

// Puts the basket's slot keys before those stored by earlier visits: "b2" in the basket and "b1,"
// in store give "b2,b1,". Writing only the new keys would bring back goods sold earlier. The
// trailing comma is harmless because empty entries are dropped on reading.
void ShoppingGame::Save() {
  std::string text;
  for (const auto& good : ActiveGoods(gouWuLanContent.get())) {
    // Without a slot key, Load could not find the good again, so it is logged and left out.
    if (good->saveKey.empty()) {
      engine::log::Error(kNoSlotKeyLog);
      continue;
    }
    text += good->saveKey + ",";
  }
  // A stored text that is not a list is replaced rather than carried on.
  std::string kept;
  for (const std::string& key : ReadStoredList(saveKey, ","))
    kept += key + ",";
  engine::prefs::SetString(saveKey, text + kept);
}

// ---- ShoppingBasketCtrl ----

void ShoppingBasketCtrl::Start() {
  shoppingGame = GetComponentInParent<ShoppingGame>();
}

void ShoppingBasketCtrl::AnimPlay(Ref<engine::GameObject> targetGO) {
  if (!targetGO) return;
  Guide::Instance()->End();
  const std::string name = targetGO->name();
  // Asked before anything moves, since BuyItem lowers the count that ItemCheck reads.
  const bool wanted = shoppingGame && shoppingGame->ItemCheck(name);
  DragItemActionStart(targetGO);
  Ref<engine::Transform> t = &targetGO->transform();
  // Input is off while the good flies, so it can't be picked up again. A refused good gets it back
  // below; a bought one does not.
  MyWidget::Ray(t, false);
  if (wanted) {
    shoppingGame->BuyItem(name);
    if (Ref<engine::Canvas> canvas = targetGO->GetComponent<engine::Canvas>())
      canvas->set_overrideSorting(false);
    // The good joins the basket at once, before its animation, so that Finish can count it. The
    // true keeps its world position, and the flight starts where it was dropped.
    if (slot) t->SetParent(slot.get(), true);
    if (startPos) engine::tweens::MoveTo(*t, startPos->position(), kToStartTime);
    Ref<ShoppingBasketCtrl> self = this;
    // Starts as the first move ends. The objects may be gone by then, hence the tests inside.
    MyDelayCall::Run(kToStartTime, [self, t] {
      if (!self || !t || !self->endPos) return;
      engine::tweens::MoveTo(*t, self->endPos->position(), kToEndTime).OnComplete([t] {
        MyPlaySound::Play(kDropSound);
        MyWidget::Fade(t, 0.0f, kFadeTime);
      });
    });
    return;
  }
  MyPlaySound::Play(kWrongSound);
  MyWidget::Ray(t, true);
  Ref<DragItem> item = targetGO->GetComponent<DragItem>();
  if (!item) return;
  item->BackHome();
  Ref<ShoppingBasketCtrl> self = this;
  // The good flies home first; only after 0.5 s is it aimed at the basket again and made
  // draggable.
  MyDelayCall::Run(kRearmDelay, [self, item] {
    if (!self || !item) return;
    item->ChangeTarget(Ref<engine::Transform>(&self->transform()));
    item->Play();
  });
}

// ---- ShoppingDragItem ----

void ShoppingDragItem::Awake() {
  // The true reaches inactive children too. Outlines stay off until Play calls ShowOutLine.
  for (const auto& outline : GetComponentsInChildren<engine::Outline>(true))
    outline->set_enabled(false);
}

void ShoppingDragItem::ShowOutLine() {
  for (const auto& outline : GetComponentsInChildren<engine::Outline>(true))
    outline->set_enabled(true);
}

void ShoppingDragItem::SetUsed(bool value) {
  isUsed = value;
  MyWidget::FadeWithRay(Ref<engine::Component>(this), value ? 0.0f : 1.0f, 0);
}

// Here this good is the target and targetGO the piece dropped on it. It fits only if the names
// match and this slot is sold out; on a full slot even the right piece gets the wrong sound.
void ShoppingDragItem::AnimPlay(Ref<engine::GameObject> targetGO) {
  if (!targetGO) return;
  Guide::Instance()->End();
  DragItemActionStart(targetGO);
  MyWidget::Ray(&targetGO->transform(), false);
  if (targetGO->name() == gameObject().name() && isUsed) {
    if (Ref<ReplenishmentGame> game = ReplenishmentGame::Instance())
      game->ShowItems(targetGO->name());
  } else {
    MyPlaySound::Play(ShoppingBasketCtrl::kWrongSound);
  }
  // Fitting or not, the dropped piece goes back after 0.1 s and can be dragged again. ResetItem
  // runs between BackHome and Play.
  MyDelayCall::Run(kReturnDelay, [targetGO] {
    if (!targetGO) return;
    MyWidget::Ray(&targetGO->transform(), true);
    Ref<DragItem> item = targetGO->GetComponent<DragItem>();
    if (!item) return;
    item->BackHome();
    if (Ref<ReplenishmentGame> game = ReplenishmentGame::Instance()) game->ResetItem(item);
    item->Play();
  });
}

// ---- RequirementDisplayItem ----

void RequirementDisplayItem::Init(const Ref<engine::Transform>& image, int count) {
  // Uses the picture's name as the key. PictureOf gave it the good's name, which is how
  // RequirementItemUpdate finds this display.
  Init(image ? image->gameObject().name() : std::string(), image, count);
}

// ---- Registration ----

static const auto kRegShoppingGame =
    engine::Register<ShoppingGame, engine::Behaviour>("ShoppingGame")
        .Field("shoppingItemParent", &ShoppingGame::shoppingItemParent)
        .Field("shoppingDragItems", &ShoppingGame::shoppingDragItems)
        .Field("gouWuLan", &ShoppingGame::gouWuLan)
        .Field("gouWuLanContent", &ShoppingGame::gouWuLanContent)
        .Field("buyNumMin", &ShoppingGame::buyNumMin)
        .Field("buyNumMax", &ShoppingGame::buyNumMax)
        .Field("requirementDisplayItems", &ShoppingGame::requirementDisplayItems)
        .Field("saveKey", &ShoppingGame::saveKey)
        .Field("finEvent", &ShoppingGame::finEvent)
        .Method("Init", &ShoppingGame::Init)
        .Method("Load", &ShoppingGame::Load)
        .Method("Play", &ShoppingGame::Play)
        .Method("BuyItem", &ShoppingGame::BuyItem)
        .Method("FinishCheck", &ShoppingGame::FinishCheck)
        .Method("Finish", &ShoppingGame::Finish)
        .Method("Save", &ShoppingGame::Save);

static const auto kRegShoppingBasketCtrl =
    engine::Register<ShoppingBasketCtrl, DragItemAnimLauncher>("ShoppingBasketCtrl")
        .Field("slot", &ShoppingBasketCtrl::slot)
        .Field("startPos", &ShoppingBasketCtrl::startPos)
        .Field("endPos", &ShoppingBasketCtrl::endPos)
        .Field("shoppingGame", &ShoppingBasketCtrl::shoppingGame)
        .Method("Finish", &ShoppingBasketCtrl::Finish)
        .Method("Play", &ShoppingBasketCtrl::Play);

static const auto kRegShoppingDragItem =
    engine::Register<ShoppingDragItem, DragItemAnimLauncher>("ShoppingDragItem")
        .Field("saveKey", &ShoppingDragItem::saveKey)
        .Field("isUsed", &ShoppingDragItem::isUsed)
        .Field("slot", &ShoppingDragItem::slot)
        .Method("ShowOutLine", &ShoppingDragItem::ShowOutLine)
        .Method("SetUsed", &ShoppingDragItem::SetUsed)
        .Method("Finish", &ShoppingDragItem::Finish)
        .Method("Play", &ShoppingDragItem::Play);

static const auto kRegRequirementDisplayItem =
    RegisterCountMark<RequirementDisplayItem, engine::Behaviour>("RequirementDisplayItem")
        .Method("NumReduce", &RequirementDisplayItem::NumReduce);

}  // namespace game
