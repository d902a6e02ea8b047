/*
 * Loads the dress-up tables from JSON files in the resources folder and answers lookups in them. A
 * load resolves the path, looks in a cache that belongs to the current engine, and otherwise reads
 * the file into a record through the field lists registered at the end of the file. The same
 * object is handed to every caller that asks for the same file. Beside the tables, the file
 * broadcasts dress changes through one shared event object and tells the video locks how to read
 * their integer tags.
 */
#include "games/dress_up/dress_data.h"

#include <algorithm>
#include <map>
#include <optional>
#include <utility>

#include "data/locks.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "platform/json.h"
#include "platform/log.h"

namespace game {

namespace {

// Indexed by the numeric value of DressType, so the order must follow the enum: entry 0 is Error
// and entry 2 is Pants. A new type needs its name at the matching place.
constexpr const char* kTypeNames[] = {
    "Error",   "Coat",    "Pants",     "Earring", "Necklace", "Hair",   "Eyebrow",
    "Pupil",   "Eyelash", "EyeShadow", "Shoe",    "Other1",   "Other2", "Other3",
    "Other4",  "Other5",  "Other6",    "Other7",  "Other8",   "Other9", "Other10",
    "Other11", "Other12", "Other13",   "Other14", "Other15",  "Other16"};

// Asset files may name templates ({"resource": path}); nothing else can be referenced from them.
class AssetContext : public engine::LoadContext {
 public:
  // The origin is the text put in front of log messages, so that a bad reference can be traced to
  // its file.
  explicit AssetContext(std::string origin) : origin_(std::move(origin)) {}
  engine::GameObject* ResolveObject(const engine::Json& j) override {
    // An explicit null is a valid way to leave a template out and is not logged.
    if (j.is_null()) return nullptr;
    auto path = engine::ResourceRefPath(j, "template");
    if (!path) return nullptr;
    engine::Ref<engine::GameObject> t = engine::LoadTemplate(*path);
    if (!t) engine::log::Error(origin_ + ": no template \"" + *path + "\"");
    return t.get();
  }
  // Components exist only in scenes and templates, so such a reference is logged and the field
  // receives null.
  engine::Component* ResolveComponent(const engine::Json& j, const engine::TypeInfo&) override {
    engine::log::Error(origin_ + ": an asset cannot reference a component " +
                       engine::data::Excerpt(j));
    return nullptr;
  }

 private:
  std::string origin_;
};

// Loaded assets of this engine: their templates live in it, so they go with it.
class DressAssetCache : public engine::Module {
 public:
  // Keyed by the resolved file path including ".json". The values are held as the common base
  // type, so one map serves all the kinds and a hit must be cast back.
  std::map<std::filesystem::path, std::shared_ptr<DressAsset>> assets;
};

}  // namespace

std::string DressTypeName(DressType type) {
  auto v = static_cast<std::int32_t>(type);
  // A value outside the table, negative ones included, is returned as its number: 40 gives "40".
  // Log messages can therefore print a type that a file got wrong.
  if (v >= 0 && v < static_cast<std::int32_t>(std::size(kTypeNames))) return kTypeNames[v];
  return std::to_string(v);
}

// Returns a copy, so changing the result does not change the shared table.
std::optional<DressDataItem> DressData::GetItemWithId(DressType type, int id) const {
  for (const DressDataList& list : dataList) {
    // The search goes on after a list of the right type that lacks the id, so a type may be spread
    // over several lists. The first match in file order wins.
    if (list.type != type) continue;
    for (const DressDataItem& item : list.dressItems)
      if (item.id == id) return item;
  }
  engine::log::Error("dressItem is not exist");
  return std::nullopt;
}

void DressTypeCorrespondence::OnLoaded() {
  // The defaults are used only when the file gave no entries. A single entry in the file replaces
  // the whole default table, so such a file must list all the names it needs.
  if (!dataList.empty()) return;
  // The builders give an object the type of the first name its own name contains, in this order.
  static const std::pair<DressType, const char*> kDefaults[] = {
      {DressType::Coat, "衣服"},     {DressType::Earring, "耳环"},   {DressType::Eyebrow, "眉毛"},
      {DressType::Eyelash, "睫毛"},  {DressType::EyeShadow, "眼影"}, {DressType::Hair, "头发"},
      {DressType::Necklace, "项链"}, {DressType::Pants, "裤子"},     {DressType::Pupil, "美瞳"},
      {DressType::Shoe, "鞋"}};
  for (const auto& [type, name] : kDefaults)
    dataList.push_back({type, {name}});
}

// The whole name must match: "耳环" gives Earring, while "耳环1" gives Error. The first entry that
// lists the name decides.
DressType DressTypeCorrespondence::GetDress(std::string_view customName) const {
  for (const auto& entry : dataList)
    for (const auto& name : entry.customNameList)
      if (name == customName) return entry.dressType;
  return DressType::Error;
}

// Rebuilds the flat list of names and types on each call and returns a reference to the member
// that holds it. The next call clears that list, so callers should not keep iterators or element
// references across calls.
const DressTypeCorrespondence::Relationship& DressTypeCorrespondence::GetAllRelationship() {
  if (!result) result.emplace();
  result->clear();
  for (const auto& entry : dataList)
    for (const auto& name : entry.customNameList) {
      // A linear search in a list, not a map, keeps the names in table order, which decides when
      // an object's name contains several of them.
      auto kept = std::find_if(result->begin(), result->end(),
                               [&](const auto& p) { return p.first == name; });
      if (kept == result->end()) {
        result->emplace_back(name, entry.dressType);
        continue;
      }
      // A repeated name keeps its first type, and the later one is only reported. If "鞋" is listed
      // under Shoe and then under Coat, it stays Shoe.
      engine::log::Error("定义错误，有重复的customName:" + name +
                         ",dressType1:" + DressTypeName(kept->second) +
                         ",dressType2:" + DressTypeName(entry.dressType));
    }
  return *result;
}

// Returns null on a path that does not resolve, an unreadable file or a file already loaded as
// another kind. The path is given without its extension: ".json" is appended, not substituted, so
// "a.b" means "a.b.json".
template <class T>
std::shared_ptr<T> LoadDressAsset(std::string_view path) {
  auto& cache = engine::Engine::Current().Get<DressAssetCache>().assets;
  auto file = engine::files::ResolveInside(engine::folders::Assets() / "resources", path);
  if (!file) return nullptr;
  *file += ".json";
  // A hit returns the object itself, so a change made by one caller is seen by the others.
  if (auto it = cache.find(*file); it != cache.end()) {
    // The cast fails when the file was first loaded as a different asset type. The first object
    // stays cached and the new request gets null.
    if (auto same = std::dynamic_pointer_cast<T>(it->second)) return same;
    engine::log::Error("dress asset \"" + std::string(path) + "\" was loaded as another kind");
    return nullptr;
  }
  auto doc = engine::data::ReadJsonFile(*file, "dress asset");
  // A failed read is not cached, so a later call tries the file again.
  if (!doc) return nullptr;
  auto asset = std::make_shared<T>();
  asset->resourcePath = std::string(path);
  AssetContext ctx(engine::data::FileOrigin("dress asset", *file));
  // Finds the field list by the type of T, so an asset kind must be registered before its first
  // load.
  engine::LoadRecord(engine::RecordInfo(typeid(T)), asset.get(), *doc, &ctx);
  // Runs before the asset enters the cache, so no caller gets a name table that still lacks its
  // defaults.
  asset->OnLoaded();
  cache.emplace(*file, asset);
  return asset;
}

// The template's body is in this file, so each asset kind used elsewhere needs an instantiation
// here, or its callers fail to link.
template std::shared_ptr<DressData> LoadDressAsset<DressData>(std::string_view);
template std::shared_ptr<DressClass1Data> LoadDressAsset<DressClass1Data>(std::string_view);
template std::shared_ptr<DressClass2Data> LoadDressAsset<DressClass2Data>(std::string_view);
template std::shared_ptr<DressTypeCorrespondence> LoadDressAsset<DressTypeCorrespondence>(
    std::string_view);

// The one event object that all three senders fill and broadcast. A field that a sender does not
// set keeps the value of an earlier event.
DressUpEvent DressUpEvent::e;

// Sets the type but not itemId, so a receiver must go by EventName to know which field is current.
void DressUpEvent::ChangeType(DressType type) {
  e.EventName = kChangeType;
  e.dressType = type;
  engine::events::Broadcast(e);
}

// Leaves dressType at the type of the last ChangeType, so a receiver can read the item together
// with its type.
void DressUpEvent::ChangeItem(int newItemId) {
  e.EventName = kChangeItem;
  e.itemId = newItemId;
  engine::events::Broadcast(e);
}

// For events that carry only a name; the type and item left in the object come from earlier calls.
void DressUpEvent::Trigger(const std::string& EventName) {
  e.EventName = EventName;
  engine::events::Broadcast(e);
}

// The video locks key and place themselves by the integer tag below them.
static const bool kLockTags = [] {
  // Installed as a function so that the lock code can read the tag without knowing DataInt.
  LockedItem::tagValues =
      [](const engine::GameObject& button) -> std::optional<std::pair<int, int>> {
    if (engine::Ref<DataInt> data = button.GetComponentInChildren<DataInt>(true))
      return std::pair{data->intValue1, data->intValue2};
    // An empty result means that there is no tag at all, which differs from a tag whose two values
    // are 0.
    return std::nullopt;
  };
  return true;
}();

static const auto kRegDataInt = engine::Register<DataInt, engine::Behaviour>("DataInt")
                                    .Field("TypeId", &DataInt::TypeId)
                                    .Field("Index", &DataInt::Index)
                                    .Field("intValue1", &DataInt::intValue1)
                                    .Field("intValue2", &DataInt::intValue2);

static const auto kRegItemInfo =
    engine::Register<DressUpItemInfo, engine::Behaviour>("DressUpItemInfo")
        .Field("id", &DressUpItemInfo::id)
        .Field("dressType", &DressUpItemInfo::dressType);

// The strings are the keys read from the asset files, so renaming one makes existing files lose
// that field.
static const auto kRegDataItem = engine::Register<DressDataItem>("DressDataItem")
                                     .Field("id", &DressDataItem::id)
                                     .Field("iconPrefab", &DressDataItem::iconPrefab)
                                     .Field("prefab", &DressDataItem::prefab)
                                     .Field("prefab2", &DressDataItem::prefab2)
                                     .Field("prefab3", &DressDataItem::prefab3);
static const auto kRegDataList = engine::Register<DressDataList>("DressDataList")
                                     .Field("type", &DressDataList::type)
                                     .Field("dressItems", &DressDataList::dressItems);
static const auto kRegClass1 = engine::Register<DressClass1>("DressClass1")
                                   .Field("type", &DressClass1::type)
                                   .Field("iconPrefab", &DressClass1::iconPrefab);
static const auto kRegClass2 = engine::Register<DressClass2>("DressClass2")
                                   .Field("type", &DressClass2::type)
                                   .Field("dressItems", &DressClass2::dressItems);
static const auto kRegCorrItem =
    engine::Register<DressTypeCorrespondenceItem>("DressTypeCorrespondenceItem")
        .Field("dressType", &DressTypeCorrespondenceItem::dressType)
        .Field("customNameList", &DressTypeCorrespondenceItem::customNameList);

// Initialisers within one file run from top to bottom, so the item records above are registered
// before the assets that contain them.
static const auto kRegDressData =
    engine::Register<DressData>("DressData")
        .Field<std::vector<DressDataList>>("dataList", &DressData::dataList);
static const auto kRegClass1Data =
    engine::Register<DressClass1Data>("DressClass1Data")
        .Field<std::vector<DressClass1>>("dataList", &DressClass1Data::dataList);
static const auto kRegClass2Data =
    engine::Register<DressClass2Data>("DressClass2Data")
        .Field<std::vector<DressClass2>>("dataList", &DressClass2Data::dataList);
static const auto kRegCorrespondence =
    engine::Register<DressTypeCorrespondence>("DressTypeCorrespondence")
        .Field<std::vector<DressTypeCorrespondenceItem>>("dataList",
                                                         &DressTypeCorrespondence::dataList);

}  // namespace game
