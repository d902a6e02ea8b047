// Data of the older dress-up kit: the dress types, the item, category and per-category tables,
// the name-to-type table, the plain tags on scene objects, and the event its buttons broadcast.
//
// The tables are data assets: JSON files under assets/resources/ holding the asset's fields
// ({"dataList": [...]}), loaded once per path and shared, or made in memory. Template fields
// name their templates as {"resource": "path/of/template"}. A scene component names an asset the
// same way, {"resource": "path/of/asset"}.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine.h"
#include "platform/event_bus.h"

namespace game {

enum class DressType : std::int32_t {
  Error = 0,
  Coat = 1,
  Pants = 2,
  Earring = 3,
  Necklace = 4,
  Hair = 5,
  Eyebrow = 6,
  Pupil = 7,
  Eyelash = 8,
  EyeShadow = 9,
  Shoe = 10,
  Other1 = 11,
  Other2,
  Other3,
  Other4,
  Other5,
  Other6,
  Other7,
  Other8,
  Other9,
  Other10,
  Other11,
  Other12,
  Other13,
  Other14,
  Other15,
  Other16,
};

// The member name ("Coat", "Other3"); a value outside the enumeration gives its number.
std::string DressTypeName(DressType type);

struct DressDataItem {
  using EngineRecord = void;
  int id = 0;
  engine::Ref<engine::GameObject> iconPrefab;
  engine::Ref<engine::GameObject> prefab;
  engine::Ref<engine::GameObject> prefab2;
  engine::Ref<engine::GameObject> prefab3;
};

struct DressDataList {
  using EngineRecord = void;
  DressType type = DressType::Error;
  std::vector<DressDataItem> dressItems;
};

struct DressClass1 {
  using EngineRecord = void;
  DressType type = DressType::Error;
  engine::Ref<engine::GameObject> iconPrefab;
};

struct DressClass2 {
  using EngineRecord = void;
  DressType type = DressType::Error;
  std::vector<int> dressItems;
};

struct DressTypeCorrespondenceItem {
  using EngineRecord = void;
  DressType dressType = DressType::Error;
  std::vector<std::string> customNameList;
};

// Base of the data assets: where an asset was loaded from (empty when made in memory).
class DressAsset {
 public:
  virtual ~DressAsset() = default;
  std::string resourcePath;
  // Runs once the asset is loaded or created.
  virtual void OnLoaded() {}
};

// An asset whose content is one ordered list.
template <class Entry>
class DressAssetList : public DressAsset {
 public:
  using EngineRecord = void;
  std::vector<Entry> dataList;

  int GetDataCount() const { return static_cast<int>(dataList.size()); }
  void AddItem(Entry entry) { dataList.push_back(std::move(entry)); }
  // Throws std::out_of_range outside 0 to GetDataCount() - 1: callers keep to the count.
  const Entry& GetItem(int index) const { return dataList.at(static_cast<std::size_t>(index)); }
};

class DressData : public DressAssetList<DressDataList> {
 public:
  void Clear() { dataList.clear(); }
  // The first item with `id` in the lists of `type`, in list order; none is logged.
  std::optional<DressDataItem> GetItemWithId(DressType type, int id) const;
};

class DressClass1Data : public DressAssetList<DressClass1> {};
class DressClass2Data : public DressAssetList<DressClass2> {};

class DressTypeCorrespondence : public DressAssetList<DressTypeCorrespondenceItem> {
 public:
  // Names in the order they were added, each with its type.
  using Relationship = std::vector<std::pair<std::string, DressType>>;
  std::optional<Relationship> result;

  // An empty table gets the default one.
  void OnLoaded() override;
  // The type of the first entry holding exactly `customName`; Error when none does.
  DressType GetDress(std::string_view customName) const;
  // Every name with the type of its first entry; later duplicates are logged and dropped.
  const Relationship& GetAllRelationship();
};

// Loads the asset assets/resources/<path>.json once: the same path gives the same asset. A
// missing or unreadable file gives nullptr with an error line.
template <class T>
std::shared_ptr<T> LoadDressAsset(std::string_view path);
// A fresh asset in memory, its load hook run.
template <class T>
std::shared_ptr<T> CreateDressAsset() {
  auto a = std::make_shared<T>();
  a->OnLoaded();
  return a;
}

// An integer tag on scene objects.
class DataInt : public engine::Behaviour {
 public:
  int TypeId = 0;
  int Index = 0;
  int intValue1 = 0;
  int intValue2 = 0;
};

// An id tag; nothing reads it.
class DressUpItemInfo : public engine::Behaviour {
 public:
  int id = 0;
  int dressType = 0;
};

class DressUpEvent {
 public:
  static inline const std::string kChangeType = "ChangeType";
  static inline const std::string kChangeItem = "ChangeItem";

  std::string EventName;
  DressType dressType = DressType::Error;
  int itemId = 0;

  DressUpEvent() = default;
  explicit DressUpEvent(std::string name)
      : EventName(std::move(name)), dressType(DressType::Coat) {}

  // The one record every sender fills and broadcasts; each sender sets only its own fields, so
  // a broadcast carries the other field's last value. Never reset.
  static DressUpEvent e;
  static void ChangeType(DressType type);
  static void ChangeItem(int newItemId);
  static void Trigger(const std::string& EventName);
};

}  // namespace game

namespace engine {
// Asset fields of components: {"resource": "path"} or a bare path, loaded through LoadDressAsset.
template <class T>
struct FieldCodec<std::shared_ptr<T>, std::enable_if_t<std::is_base_of_v<game::DressAsset, T>>> {
  static std::string TypeName() { return "DressAsset"; }
  static Json Save(const std::shared_ptr<T>& a) {
    return SaveResourceRef(a ? a->resourcePath : std::string());
  }
  static void Load(std::shared_ptr<T>& a, const Json& j, LoadContext*) {
    auto path = ResourceRefPath(j, "dress asset");
    a = path ? game::LoadDressAsset<T>(*path) : nullptr;
  }
  static void Remap(std::shared_ptr<T>&, const RefRemap&) {}
};
}  // namespace engine
