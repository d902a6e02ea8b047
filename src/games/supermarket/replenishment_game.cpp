/*
 * Runs the restocking of a shelf, from the stored list of empty slots to the list written back at
 * the end. Init turns the stored keys into distinct goods names and builds a draggable copy, a
 * table entry and a marker for each; Play then arms the copies. ShowItems refills one name, takes
 * the coins and counts it, and the last name leads to Finish, which saves before telling the
 * listeners. When the coins fall short, the advert view opens instead, and its buttons lead to
 * CommitClick or CloseAction. Throughout, a good whose isUsed is true stands for an empty slot,
 * and goods are matched by object name.
 */
#include "games/supermarket/replenishment_game.h"

#include <algorithm>

#include "ads/ad_manager.h"
#include "core/delay_call.h"
#include "core/my_play_sound.h"
#include "core/object_tools.h"
#include "data/globe.h"
#include "data/gold_coin.h"
#include "games/supermarket/shopping_game.h"
#include "games/supermarket/supermarket_consts.h"
#include "games/supermarket/supermarket_game_manager.h"
#include "interaction/drag_item.h"
#include "interaction/item_action_trigger.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/registry.h"
#include "presentation/particle_manager.h"
#include "presentation/scroll_table.h"
#include "presentation/view_item_display.h"

namespace game {

using engine::Ref;

void ReplenishmentGame::Start() {
  Ref<ReplenishmentGame> self = this;
  // Binds a button, if there is one, to a member function. The listener holds a Ref and tests it
  // at each click, so a click after the game has gone does nothing.
  auto on = [self](const Ref<engine::Button>& btn, void (ReplenishmentGame::*action)()) {
    if (btn)
      btn->onClick.AddListener([self, action] {
        if (self) ((*self).*action)();
      });
  };
  on(nextBtn, &ReplenishmentGame::Finish);
  on(guangGaoCancelBtn, &ReplenishmentGame::CloseAction);
  on(guangGaoCommitBtn, &ReplenishmentGame::CommitClick);
  GoldCoinDisplay::Instance()->UpdateValue(false);
}

void ReplenishmentGame::Init() {
  const std::vector<std::string> empty = ReadStoredList(saveKey, ",");
  shoppingDragItems = goodsParent
                          ? goodsParent->gameObject().GetComponentsInChildren<ShoppingDragItem>()
                          : std::vector<Ref<ShoppingDragItem>>{};
  std::vector<std::string> missing;
  // Collects each name once, in shelf order, however many of its slots are empty. If the stored
  // keys belong to two slots of "milk" and one of "bread", missing is {milk, bread} and scoreMax
  // becomes 2.
  for (const auto& good : shoppingDragItems) {
    if (std::find(empty.begin(), empty.end(), good->saveKey) == empty.end()) continue;
    const std::string& name = good->gameObject().name();
    if (std::find(missing.begin(), missing.end(), name) == missing.end()) missing.push_back(name);
  }
  scoreMax = static_cast<int>(missing.size());
  // Every marker is switched off first, so that after the loop below only names found missing show
  // one.
  for (const auto& marker : queHuoGuideList)
    if (marker) marker->gameObject().SetActive(false);
  // One place per missing name, filled by index; a place stays null when no copy or no DragItem
  // could be had, which Play allows for.
  dragItems.assign(missing.size(), nullptr);
  slotParent = nullptr;
  for (std::size_t i = 0; i < missing.size(); ++i) {
    // The search cannot fail, because each name in missing was read from this same list.
    auto rep = std::find_if(shoppingDragItems.begin(), shoppingDragItems.end(),
                            [&](const auto& g) { return g->gameObject().name() == missing[i]; });
    // The copy has to bear the name of its source: ResetItem, the price lookup and SetMarker all
    // go by the copy's name.
    Ref<engine::GameObject> copy = SceneObjectTools::CreateEntity(
        Ref<engine::GameObject>(&(*rep)->gameObject()), &transform());
    if (!copy) continue;
    // The source may be marked as an empty slot, so the copy is set back to unused to stand for a
    // good in stock.
    if (Ref<ShoppingDragItem> good = copy->GetComponent<ShoppingDragItem>()) good->SetUsed(false);
    Ref<DragItem> item = copy->GetComponent<DragItem>();
    dragItems[i] = item;
    if (item) {
      // Its targets are the goods with isUsed set at this moment, so those flags must be in place
      // before Init runs.
      ResetItem(item);
      item->playForever = true;
    }
    // A new page starts at every fourth index. Six names give indexes 0 to 3 on the first page and
    // 4 and 5 on the second; slotParent keeps pointing at the current page in between.
    if (i % kPageSize == 0 && tablePrefab) {
      Ref<engine::GameObject> page = SceneObjectTools::CreateEntity(tablePrefab, tableSlotParent);
      Ref<ScrollRectTableItem> pageItem =
          page ? page->GetComponent<ScrollRectTableItem>() : nullptr;
      slotParent = pageItem && pageItem->content ? Ref<engine::Transform>(pageItem->content.get())
                                                 : Ref<engine::Transform>();
    }
    Ref<engine::GameObject> entry = SceneObjectTools::CreateEntity(prefab, slotParent);
    if (Ref<ReplenishmentDisplayItems> display =
            entry ? entry->GetComponent<ReplenishmentDisplayItems>() : nullptr)
      display->Init("", &copy->transform(), ShoppingItemInfo::GetPurchasePrice(copy->name()));
    SetMarker(copy->name(), true);
  }
  // Comes last, when all pages and their entries are in place.
  if (table) table->Init();
}

// Switches the first marker of that name and stops there; a name without a marker changes nothing.
void ReplenishmentGame::SetMarker(const std::string& itemName, bool on) {
  for (const auto& marker : queHuoGuideList)
    if (marker && marker->gameObject().name() == itemName) {
      marker->gameObject().SetActive(on);
      return;
    }
}

void ReplenishmentGame::Play() {
  for (const auto& item : dragItems)
    if (item) item->Play();
}

void ReplenishmentGame::ResetItem(const Ref<DragItem>& dragItem) {
  if (!dragItem) return;
  // Only empty slots of the same name become targets, so a good can be dropped neither on a
  // stocked slot nor on another kind.
  std::vector<Ref<engine::Transform>> targets;
  for (const auto& good : shoppingDragItems)
    if (good && good->isUsed && good->gameObject().name() == dragItem->gameObject().name())
      targets.push_back(&good->transform());
  dragItem->ChangeTarget(targets);
  if (Ref<ItemActionTrigger> trigger = dragItem->GetItemActionTrigger())
    trigger->isShowGuide = false;
}

int ReplenishmentGame::GetTotalPrice(const std::string& itemName) const {
  int count = 0;
  for (const auto& good : shoppingDragItems)
    if (good && good->gameObject().name() == itemName) ++count;
  return ShoppingItemInfo::GetPurchasePrice(itemName) * count;
}

void ReplenishmentGame::ShowItems(const std::string& itemName) {
  Ref<SupermarketGameManager> m = SupermarketGameManager::Instance();
  if (!m->IsGoldCoinsEnough(GetTotalPrice(itemName))) {
    if (guangGaoView) guangGaoView->Show();
    return;
  }
  // Counts the slots filled in this call, because the charge is per slot: two empty slots at a
  // price of 5 cost 10.
  int refilled = 0;
  for (const auto& good : shoppingDragItems) {
    if (!good || !good->isUsed || good->gameObject().name() != itemName) continue;
    good->SetUsed(false);
    ++refilled;
    // The effect is asked for at every slot but gated by LimitExec under one shared key, so that a
    // row of slots does not set off a burst for each.
    if (LimitExec::Instance()->IsUsable(kEffectKey, kEffectInterval, this))
      ParticleManager::SmallSuccess(transform());
  }
  SetMarker(itemName, false);
  MyPlaySound::SmallSuccess();
  m->GoldReduce(ShoppingItemInfo::GetPurchasePrice(itemName) * refilled);
  // Counts names, not slots, to match scoreMax as Init sets it.
  score += 1;
  if (score == scoreMax) Finish();
}

// Also reached from nextBtn, so some slots may still be empty. Saving comes first so that
// listeners find the new list already stored.
void ReplenishmentGame::Finish() {
  Save();
  finEvent.Invoke();
}

void ReplenishmentGame::Save() {
  // Keys are joined with the comma that Init splits on, each followed by one, as in "a,b,". With
  // no slot empty the text is empty and replaces the earlier list.
  std::string text;
  for (const auto& good : shoppingDragItems) {
    if (!good || !good->isUsed) continue;
    // Without a key the slot could not be found again by Init, so it is reported and left out
    // while the others are still stored.
    if (good->saveKey.empty()) {
      engine::log::Error(kNoSlotKeyLog);
      continue;
    }
    text += good->saveKey + ",";
  }
  engine::prefs::SetString(saveKey, text);
}

void ReplenishmentGame::CommitClick() {
  Ref<MyADManager> ad = MyADManager::Instance;
  if (!ad) {
    engine::log::Error("ReplenishmentGame: no ad manager for the rewarded video");
    return;
  }
  Ref<ReplenishmentGame> self = this;
  // The first callback refills the shelf, the second goes back to the state without a reward. Both
  // may come long after the click, hence the test of self.
  ad->ShowRewardVideo(
      [self] {
        if (self) self->FinishAction();
      },
      [self] {
        if (self) self->CloseAction();
      });
}

void ReplenishmentGame::FinishAction() {
  if (guangGaoView && guangGaoView->isShowing()) guangGaoView->Hide();
  Ref<ReplenishmentGame> self = this;
  // The wait leaves time for the view to close before the goods appear. All names are refilled at
  // once, and no coins are taken on this path.
  MyDelayCall::Run(kRewardRefillDelay, [self] {
    if (!self) return;
    for (const auto& good : self->shoppingDragItems)
      if (good && good->isUsed) good->SetUsed(false);
    for (const auto& marker : self->queHuoGuideList)
      if (marker) marker->gameObject().SetActive(false);
    ParticleManager::BigSuccess();
    MyPlaySound::SmallSuccess();
  });
}

void ReplenishmentGame::CloseAction() {
  // The next button is brought up only if it carries a ViewItemDisplay, which gives the player a
  // way on without refilling everything.
  if (nextBtn)
    if (auto view = nextBtn->GetComponent<ViewItemDisplay>()) view->Show();
  if (guangGaoView && guangGaoView->isShowing()) guangGaoView->Hide();
}

void ReplenishmentDisplayItems::Init(const Ref<engine::Transform>& image, int count) {
  // Uses the picture's object name as the key, or an empty key when there is no picture.
  Init(image ? image->gameObject().name() : std::string(), image, count);
}

// Registration happens as a side effect of initialising this constant, at program start. Names
// given here as strings are separate from the C++ identifiers, so renaming a member does not
// rename its entry.
static const auto kRegReplenishmentGame =
    engine::Register<ReplenishmentGame, engine::Behaviour>("ReplenishmentGame")
        .Field("saveKey", &ReplenishmentGame::saveKey)
        .Field("goodsParent", &ReplenishmentGame::goodsParent)
        .Field("shoppingDragItems", &ReplenishmentGame::shoppingDragItems)
        .Field("prefab", &ReplenishmentGame::prefab)
        .Field("slotParent", &ReplenishmentGame::slotParent)
        .Field("tablePrefab", &ReplenishmentGame::tablePrefab)
        .Field("tableSlotParent", &ReplenishmentGame::tableSlotParent)
        .Field("table", &ReplenishmentGame::table)
        .Field("dragItems", &ReplenishmentGame::dragItems)
        .Field("nextBtn", &ReplenishmentGame::nextBtn)
        .Field("queHuoGuideList", &ReplenishmentGame::queHuoGuideList)
        .Field("guangGaoView", &ReplenishmentGame::guangGaoView)
        .Field("guangGaoCancelBtn", &ReplenishmentGame::guangGaoCancelBtn)
        .Field("guangGaoCommitBtn", &ReplenishmentGame::guangGaoCommitBtn)
        .Field("scoreMax", &ReplenishmentGame::scoreMax)
        .Field("score", &ReplenishmentGame::score)
        .Field("finEvent", &ReplenishmentGame::finEvent)
        .Method("Init", &ReplenishmentGame::Init)
        .Method("Play", &ReplenishmentGame::Play)
        .Method("ShowItems", &ReplenishmentGame::ShowItems)
        .Method("Finish", &ReplenishmentGame::Finish)
        .Method("Save", &ReplenishmentGame::Save)
        .Method("CommitClick", &ReplenishmentGame::CommitClick)
        .Method("FinishAction", &ReplenishmentGame::FinishAction)
        .Method("CloseAction", &ReplenishmentGame::CloseAction);

static const auto kRegReplenishmentDisplayItems =
    RegisterCountMark<ReplenishmentDisplayItems, engine::Behaviour>("ReplenishmentDisplayItems")
        .Method("NumReduce", &ReplenishmentDisplayItems::NumReduce);

}  // namespace game
