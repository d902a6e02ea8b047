/*
 * Fills two scrolling grids, one of dress categories and one of the items in a category, and
 * reports clicks on them. The grid adapter passes the entry at a cell's index to the cell
 * component, which puts the entry's icon in its slot. A click goes out through DressUpEvent, so
 * the grids need not know who reacts. Cells are bound again and again to different entries, so
 * each binding must replace all that the previous one left: icon, size, highlight and click
 * handler.
 */
#include "games/dress_up/dress_up_grids.h"

#include <algorithm>

#include "core/my_play_sound.h"
#include "platform/layout_groups.h"
#include "platform/log.h"
#include "platform/ui_widgets.h"

namespace game {

// Replaces the icon in a cell's "slot" child and returns the new one. Null comes back when there
// is no cell or no prefab; in the latter case the slot has been emptied all the same, so the old
// entry's icon doesn't stay.
engine::Ref<engine::GameObject> SetCellPrefab(engine::Transform* transform,
                                              const engine::Ref<engine::GameObject>& prefab) {
  if (!transform) return nullptr;
  engine::Transform* slot = transform->Find("slot");
  if (!slot) {
    auto go = engine::GameObject::Create("slot", transform);
    auto rt = go->AddComponent<engine::RectTransform>();
    rt->set_anchoredPosition({0, 0});
    rt->set_localScale({1, 1, 1});
    // Taken from the added component, because the object's transform is now the rect transform.
    slot = rt.get();
  }
  // Removed at once, so that the old icon is gone before the new one is added. Each removal
  // shortens the child list, hence the loop from the end.
  for (int i = slot->childCount() - 1; i >= 0; --i)
    engine::DestroyImmediate(slot->GetChild(i)->gameObject());
  if (!prefab) return nullptr;
  engine::Ref<engine::GameObject> icon = engine::Instantiate(*prefab, slot);
  if (auto* rt = dynamic_cast<engine::RectTransform*>(&icon->transform()))
    rt->set_anchoredPosition({0, 0});
  icon->transform().set_localScale({1, 1, 1});
  return icon;
}

// ---- Category cells ---------------------------------------------------------------------------

void Class1GridAdapterItem::SetData(const DressClass1& newData) {
  // Kept because BtnClick later broadcasts the type from it.
  data = newData;
  SetPrefab(&transform(), newData.iconPrefab);
}

void Class1GridAdapterItem::SetIcon(std::shared_ptr<engine::Sprite> sprite) {
  if (!iconImg) return;
  iconImg->set_sprite(std::move(sprite));
  iconImg->SetNativeSize();
}

void Class1GridAdapterItem::BtnClick() {
  if (effectPrefab) engine::Instantiate(*effectPrefab, &transform());
  DressUpEvent::ChangeType(data.type);
}

// ---- Item cells -------------------------------------------------------------------------------

void Class2GridAdapterItem::Awake() {
  // Measured before UpdateBtnSize first writes to the layout element; a later reading would give
  // the size of the last icon instead of the template's.
  if (auto* rt = dynamic_cast<engine::RectTransform*>(&transform()))
    templateSize_ = engine::LayoutElement::PreferredSize(*rt);
}

void Class2GridAdapterItem::SetData(const DressDataItem& newItem) {
  itemId = newItem.id;
  SetPrefab(&transform(), newItem.iconPrefab);
  // Must follow SetPrefab, as it measures the icon now in the cell.
  UpdateBtnSize();
}

void Class2GridAdapterItem::SetData(const DressDataItem& newItem, bool isSelected,
                                    std::function<void()> call) {
  SetData(newItem);
  if (selectedLightGO) selectedLightGO->SetActive(isSelected);
  if (auto btn = gameObject().GetComponent<engine::Button>()) {
    // A reused cell still carries the handler of its former entry, and without this one click
    // would select both. It also drops listeners added by others, so extra ones must be attached
    // after binding.
    btn->onClick.RemoveAllListeners();
    btn->onClick.AddListener(std::move(call));
  }
}

// Sizes the cell from its icon: the larger of the minimum and the icon's side, plus a margin. With
// a minimum of 100 and a margin of 10, a side of 80 gives 110 and one of 150 gives 160.
void Class2GridAdapterItem::UpdateBtnSize() {
  auto element = gameObject().GetComponent<engine::LayoutElement>();
  if (!element) element = gameObject().AddComponent<engine::LayoutElement>();
  auto* icon =
      iconEntity ? dynamic_cast<engine::RectTransform*>(&iconEntity->transform()) : nullptr;
  // Also taken when the icon has a plain transform, which has no rect to measure.
  if (!icon) {
    // No icon to measure: the cell keeps the size its template gave it.
    element->preferredWidth = templateSize_.x;
    element->preferredHeight = templateSize_.y;
    return;
  }
  engine::Rect r = icon->rect();
  element->preferredHeight = std::max(minHeight, r.height) + marginX;
  element->preferredWidth = std::max(minWidth, r.width) + marginY;
}

void Class2GridAdapterItem::BtnClick() {
  DressUpEvent::ChangeItem(itemId);
  if (effectPrefab) {
    // Four levels up is the grid's root for a cell in a line of its content, outside the
    // viewport's clipping; a shallower cell uses its top-most ancestor.
    engine::Transform* host = &transform();
    int levels = 0;
    while (levels < 4 && host->parent()) {
      host = host->parent();
      ++levels;
    }
    if (levels < 4)
      engine::log::Warning("Class2GridAdapterItem " + gameObject().name() + ": only " +
                           std::to_string(levels) + " ancestors; the effect goes under " +
                           host->gameObject().name());
    engine::Ref<engine::GameObject> fx = engine::Instantiate(*effectPrefab, host);
    // Kept inactive while it is moved, so whatever starts on activation starts at the cell. The
    // world position is copied because the effect hangs under a different parent.
    fx->SetActive(false);
    fx->transform().set_position(transform().position());
    fx->SetActive(true);
  }
  MyPlaySound::Play("click_btn");
}

// ---- The grids --------------------------------------------------------------------------------

void List1GridAdapter::Start() {
  // Bound before the base starts, so the base never runs with an unattached list.
  Data.Bind(this);
  GridAdapterBase::Start();
}

void List1GridAdapter::UpdateCellViewsHolder(MyGridItemViewsHolder<Class1GridAdapterItem>& cell) {
  if (cell.gridAdapterItem) cell.gridAdapterItem->SetData(Data[cell.itemIndex]);
}

// Acts as a click on the first visible cell, which after scrolling need not be entry 0. With no
// cell there, nothing happens.
void List1GridAdapter::ClickDefaultBtn() {
  // The cast relies on this grid's cells all being of this holder type.
  auto* cell = static_cast<MyGridItemViewsHolder<Class1GridAdapterItem>*>(GetFirstVisibleCell());
  if (cell && cell->gridAdapterItem) cell->gridAdapterItem->BtnClick();
}

void BasicGridAdapter::Start() {
  Data.Bind(this);
  GridAdapterBase::Start();
}

void BasicGridAdapter::UpdateCellViewsHolder(MyGridItemViewsHolder<Class2GridAdapterItem>& cell) {
  engine::Ref<Class2GridAdapterItem> item = cell.gridAdapterItem;
  if (!item) return;
  int index = cell.itemIndex;
  // The click can come long after binding, so grid and cell are held as checked references and the
  // index by value.
  engine::Ref<BasicGridAdapter> self(this);
  item->SetData(Data[index], index == selectedIndex, [self, item, index] {
    if (!self || !item) return;
    // Set before the broadcast, so listeners already find the new selection. Refresh comes last,
    // to draw the highlight from it.
    self->selectedIndex = index;
    item->BtnClick();
    self->Refresh();
  });
}

// The first item's icon prefab sets the template height for all rows, so it must be written before
// Reinitialize. An empty list leaves the template alone and just clears the data.
void BasicGridAdapter::SetItems(const std::vector<DressDataItem>& items) {
  if (!items.empty()) {
    auto* icon = items.front().iconPrefab
                     ? dynamic_cast<engine::RectTransform*>(&items.front().iconPrefab->transform())
                     : nullptr;
    if (icon)
      if (auto element = GetCellTemplateLayoutElement())
        element->preferredHeight = icon->rect().height;
    ResetItems(0);
    Reinitialize();
  }
  // Reset before the data goes in, so cells bound by that call show no highlight: indices start at
  // 0 and -1 matches none.
  selectedIndex = -1;
  Data.ResetItems(items);
}

static const auto kRegClass1Item =
    engine::Register<Class1GridAdapterItem, engine::Behaviour>("Class1GridAdapterItem")
        .Field("iconImg", &Class1GridAdapterItem::iconImg)
        .Field("data", &Class1GridAdapterItem::data)
        .Field("iconEntity", &Class1GridAdapterItem::iconEntity)
        .Field("effectPrefab", &Class1GridAdapterItem::effectPrefab)
        .Method("BtnClick", &Class1GridAdapterItem::BtnClick);

// Minimums and margins are registered fields, so each cell template can carry its own.
static const auto kRegClass2Item =
    engine::Register<Class2GridAdapterItem, engine::Behaviour>("Class2GridAdapterItem")
        .Field("itemId", &Class2GridAdapterItem::itemId)
        .Field("minHeight", &Class2GridAdapterItem::minHeight)
        .Field("minWidth", &Class2GridAdapterItem::minWidth)
        .Field("marginX", &Class2GridAdapterItem::marginX)
        .Field("marginY", &Class2GridAdapterItem::marginY)
        .Field("iconEntity", &Class2GridAdapterItem::iconEntity)
        .Field("selectedLightGO", &Class2GridAdapterItem::selectedLightGO)
        .Field("effectPrefab", &Class2GridAdapterItem::effectPrefab)
        .Method("BtnClick", &Class2GridAdapterItem::BtnClick);

static const auto kRegList1 =
    engine::Register<List1GridAdapter, engine::GridAdapterBase>("List1GridAdapter");
static const auto kRegBasic =
    engine::Register<BasicGridAdapter, engine::GridAdapterBase>("BasicGridAdapter");

}  // namespace game
