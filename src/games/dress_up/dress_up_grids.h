// The recycling grids of the older dress-up kit: the category grid and the item grid, with the
// components on their cells.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "games/dress_up/dress_data.h"
#include "platform/graphics.h"
#include "platform/scroll_grid.h"

namespace game {

// Every cell holds one icon object in its child "slot", made when missing. Empties the slot and,
// with a template, fills it with a fresh copy of it, which is returned.
engine::Ref<engine::GameObject> SetCellPrefab(engine::Transform* transform,
                                              const engine::Ref<engine::GameObject>& prefab);

// A category cell.
class Class1GridAdapterItem : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> iconImg;
  DressClass1 data;
  engine::Ref<engine::GameObject> iconEntity;
  engine::Ref<engine::GameObject> effectPrefab;

  void SetData(const DressClass1& newData);
  void SetPrefab(engine::Transform* transform, const engine::Ref<engine::GameObject>& prefab) {
    iconEntity = SetCellPrefab(transform, prefab);
  }
  void SetIcon(std::shared_ptr<engine::Sprite> sprite);
  // Its effect (when set) under the cell, and "ChangeType" of its category. No sound.
  void BtnClick();
};

// An item cell; its size follows its icon through its layout element.
class Class2GridAdapterItem : public engine::Behaviour {
 public:
  int itemId = 0;
  float minHeight = 50;
  float minWidth = 50;
  // The height's pad and the width's pad, in that pairing: the cell templates rely on it.
  float marginX = 0;
  float marginY = 0;
  engine::Ref<engine::GameObject> iconEntity;
  engine::Ref<engine::GameObject> selectedLightGO;
  engine::Ref<engine::GameObject> effectPrefab;

  void SetData(const DressDataItem& newItem);
  // Also shows the highlight when selected and makes `call` the button's one listener.
  void SetData(const DressDataItem& newItem, bool isSelected, std::function<void()> call);
  void SetPrefab(engine::Transform* transform, const engine::Ref<engine::GameObject>& prefab) {
    iconEntity = SetCellPrefab(transform, prefab);
  }
  void UpdateBtnSize();
  // "ChangeItem", the effect outside the grid's clipping, then the click sound.
  void BtnClick();

 protected:
  void Awake() override;

 private:
  engine::Vec2 templateSize_{-1, -1};  // the cell's preferred size as made from its template
};

// The cell holder of a grid whose cells carry `Item`.
template <class Item>
class MyGridItemViewsHolder : public engine::CellViewsHolder {
 public:
  engine::Ref<Item> gridAdapterItem;
  // The item sits on the cell root, the parent of the cell's views object.
  void CollectViews() override {
    if (root) gridAdapterItem = root->gameObject().template GetComponent<Item>();
  }
};

// The category grid.
class List1GridAdapter : public engine::GridAdapter<MyGridItemViewsHolder<Class1GridAdapterItem>> {
 public:
  engine::GridListData<DressClass1> Data;

  void SetItems(const std::vector<DressClass1>& items) { Data.ResetItems(items); }
  void AddItemsAt(int index, const std::vector<DressClass1>& items) {
    Data.InsertItems(index, items);
  }
  void RemoveItemsFrom(int index, int count) { Data.RemoveItems(index, count); }
  void ClickDefaultBtn();

 protected:
  void Awake() override { Data.Bind(this); }
  void Start() override;
  void UpdateCellViewsHolder(MyGridItemViewsHolder<Class1GridAdapterItem>& cell) override;
};

// The item grid; exactly the last clicked cell shows its highlight until the grid is refilled.
class BasicGridAdapter : public engine::GridAdapter<MyGridItemViewsHolder<Class2GridAdapterItem>> {
 public:
  engine::GridListData<DressDataItem> Data;
  int selectedIndex = -1;

  void SetItems(const std::vector<DressDataItem>& items);

 protected:
  void Awake() override { Data.Bind(this); }
  void Start() override;
  void UpdateCellViewsHolder(MyGridItemViewsHolder<Class2GridAdapterItem>& cell) override;
};

}  // namespace game
