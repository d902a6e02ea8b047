/*
 * Saves scene state to the preferences in two ways and restores it. DisplaySL works on objects
 * that already exist: it stores a list of the shown ones, plus position and scale for those whose
 * names mark them as placed, and switches each item on or off from that list. SceneObjectSL stores
 * one JSON record per child of itemParent and rebuilds the objects from templates matched by name.
 * SceneObjectInfo links the two ends by carrying the template name. DisplaySL needs displayItems
 * filled, by Init or as a registered field, before Save or Load has anything to work on.
 */
#include "data/display_sl.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/object_tools.h"
#include "data/globe.h"
#include "interaction/scroll_view_drag_item.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/record_json.h"
#include "platform/ui_widgets.h"

namespace game {

namespace prefs = engine::prefs;

namespace {

// The first vector of a record that holds a number that is not finite (a saved 1e39 reads as
// infinity), or none.
const char* NonFiniteField(const SceneObjectInfoJson& rec) {
  // Checked in this order, so a record with several bad vectors is reported by the first. The
  // returned name is a string literal and stays valid after the call.
  const std::pair<const char*, engine::Vec3> fields[] = {
      {"localPos", rec.localPos}, {"localAngle", rec.localAngle}, {"localScale", rec.localScale}};
  for (const auto& [field, v] : fields)
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) return field;
  return nullptr;
}

// The marker may stand anywhere in the name, so renaming an object can change whether its
// placement is stored.
bool IsPlaced(const std::string& itemName) {
  return itemName.find("tiezhi") != std::string::npos ||
         itemName.find("baoshi") != std::string::npos;
}

// A vector takes three float keys, the prefix followed by each part: prefix "roombaoshi1" with
// part "px" gives "roombaoshi1px".
void SaveVector(const std::string& prefix, const char* x, const char* y, const char* z,
                engine::Vec3 v) {
  prefs::SetFloat(prefix + x, v.x);
  prefs::SetFloat(prefix + y, v.y);
  prefs::SetFloat(prefix + z, v.z);
}

// Far beyond any screen, yet where a placed item can still be moved and drawn.
constexpr float kMaxStoredPosition = 1e5f;
// The limit applies on both sides of zero, so mirrored items with a negative scale stay within
// range.
constexpr float kMaxStoredScale = 100;

engine::Vec3 LoadVector(const std::string& prefix, const char* x, const char* y, const char* z,
                        float limit) {
  auto read = [&](const char* part) { return prefs::ReadFloat(prefix + part, -limit, limit, 0); };
  return {read(x), read(y), read(z)};
}

}  // namespace

// ---- DisplaySL --------------------------------------------------------------------------------

void DisplaySL::Awake() {
  if (AutoLoad) Load();
}

// Loading again here covers items that an Init call added after Awake, when the first Load found
// an empty list and returned.
void DisplaySL::Start() {
  if (AutoLoad) Load();
}

// The order of parents, then of their direct children, fixes each item's index. With parents of 3
// and 2 children, the second parent's first child is item 3. When saveWithIndex is on, reordering
// children makes an old record point at other items.
void DisplaySL::Init() {
  displayItems.clear();
  for (const auto& parent : displayParents)
    if (parent)
      for (engine::Transform* child : parent->children())
        displayItems.emplace_back(child);
}

void DisplaySL::Save() {
  std::string record;
  // The index counts null and hidden items too, so it matches the position Load uses. With A and C
  // shown and B hidden, the record is "0|2|" by index or "A|C|" by name.
  for (std::size_t i = 0; i < displayItems.size(); ++i) {
    const engine::Ref<engine::Transform>& item = displayItems[i];
    if (!item) continue;
    engine::GameObject& go = item->gameObject();
    if (!go.activeSelf()) continue;
    engine::Ref<engine::CanvasGroup> group = go.GetComponent<engine::CanvasGroup>();
    // An active item that is faded below 0.9 counts as hidden; one without a canvas group counts
    // as shown.
    if (group && group->alpha() < 0.9f) continue;
    record += (saveWithIndex ? std::to_string(i) : go.name()) + "|";
    if (IsPlaced(go.name())) {
      // Placement keys use the object's name even when the list is saved by index, so placed items
      // under one keyName need distinct names.
      SaveObjectPosition(keyName + go.name(), item->localPosition());
      SaveObjectScale(keyName + go.name(), item->localScale());
    }
  }
  // Written even when no item qualified, so that an earlier list does not survive.
  prefs::SetString(keyName, record);
}

// Works in two passes: the first counts the entries that name an item, the second changes the
// scene. Nothing is touched until the record has proved usable.
void DisplaySL::Load() {
  const std::vector<std::string> entries = ReadStoredList(keyName, "|");
  if (entries.empty() || displayItems.empty()) return;
  // Entries that name no item are dropped (logged); a record of nothing but those is no record.
  std::size_t known = 0;
  std::string unknown;
  for (const std::string& entry : entries) {
    bool names = false;
    for (std::size_t i = 0; i < displayItems.size() && !names; ++i)
      names = displayItems[i] &&
              entry == (saveWithIndex ? std::to_string(i) : displayItems[i]->gameObject().name());
    if (names)
      ++known;
    else if (unknown.empty())
      unknown = entry;
  }
  // One warning covers the whole record. With five items saved by index, "3|9|" warns about the 9,
  // then shows item 3 and hides the other four.
  if (!unknown.empty())
    prefs::WarnBadText(keyName, prefs::ReadString(keyName),
                       saveWithIndex ? "a list of item positions" : "a list of item names",
                       known ? "the entries that name an item" : "nothing");
  // Without this return a record of unknown entries would hide every item in the second pass.
  if (known == 0) return;
  for (std::size_t i = 0; i < displayItems.size(); ++i) {
    const engine::Ref<engine::Transform>& item = displayItems[i];
    if (!item) continue;
    engine::GameObject& go = item->gameObject();
    const std::string id = saveWithIndex ? std::to_string(i) : go.name();
    const bool shown = std::find(entries.begin(), entries.end(), id) != entries.end();
    go.SetActive(shown);
    // A hidden item keeps its current placement, since Save wrote none for it in this record.
    if (shown && IsPlaced(go.name())) {
      item->set_localPosition(LoadObjectPosition(keyName + go.name()));
      item->set_localScale(LoadObjectScale(keyName + go.name()));
    }
  }
}

// Hides the items but keeps both the list and the stored record, so a later Load can show them
// again.
void DisplaySL::Clear() {
  for (const auto& item : displayItems)
    if (item) item->gameObject().SetActive(false);
}

// The argument plays no part; the answer is whether a record exists under keyName.
bool DisplaySL::DisplayCheck(const std::string&) {
  return prefs::HasKey(keyName);
}

// Position and scale have different suffixes (px and Sx, for example), which lets both share one
// prefix without overwriting each other.
void DisplaySL::SaveObjectPosition(const std::string& saveName, engine::Vec3 value) {
  SaveVector(saveName, "px", "py", "pz", value);
}
void DisplaySL::SaveObjectScale(const std::string& saveName, engine::Vec3 value) {
  SaveVector(saveName, "Sx", "Sy", "Sz", value);
}
engine::Vec3 DisplaySL::LoadObjectPosition(const std::string& loadPosition) {
  return LoadVector(loadPosition, "px", "py", "pz", kMaxStoredPosition);
}
engine::Vec3 DisplaySL::LoadObjectScale(const std::string& loadScale) {
  return LoadVector(loadScale, "Sx", "Sy", "Sz", kMaxStoredScale);
}

// ---- SceneObjectInfo and its record -----------------------------------------------------------

void SceneObjectInfo::EditorInitWithSelf() {
  // Copies the name as it is now; renaming the object later does not update valueName.
  valueName = name();
}

// The values are relative to the parent, so they fit again when the object is rebuilt under the
// same parent. Their order here must follow the order of the record's members.
SceneObjectInfoJson SceneObjectInfoJson::FromSceneObject(const engine::GameObject& sceneObject) {
  const engine::Transform& t = sceneObject.transform();
  return {sceneObject.name(), t.localPosition(), t.localEulerAngles(), t.localScale()};
}

// Stricter than SceneObjectSL::Json2SceneObject: one non-finite component refuses the whole
// record, name included.
std::optional<SceneObjectInfoJson> SceneObjectInfoJson::FromJson(const std::string& json) {
  std::optional<SceneObjectInfoJson> rec = engine::FromJson<SceneObjectInfoJson>(json);
  if (!rec) return std::nullopt;
  if (const char* field = NonFiniteField(*rec)) {
    engine::log::Error(std::string("SceneObjectInfoJson: the ") + field + " of \"" + rec->name +
                       "\" is not a finite number; the record is refused");
    return std::nullopt;
  }
  return rec;
}

std::string SceneObjectInfoJson::ToJson(const engine::GameObject& sceneObject) {
  return FromSceneObject(sceneObject).ToJson();
}

std::string SceneObjectInfoJson::ToJson() const {
  return engine::ToJson(*this);
}

// ---- SceneObjectSL ----------------------------------------------------------------------------

std::string SceneObjectSL::Tran2Json(engine::Transform& tran) {
  SceneObjectInfoJson rec = SceneObjectInfoJson::FromSceneObject(tran.gameObject());
  // valueName replaces the object's own name, because loading looks the record's name up among the
  // prefabs.
  if (auto info = tran.gameObject().GetComponent<SceneObjectInfo>()) rec.name = info->valueName;
  return rec.ToJson();
}

void SceneObjectSL::Save() {
  // Returns before the store is written, so the previous record survives a missing parent.
  if (!itemParent) {
    engine::log::Error("SceneObjectSL: " + name() + " has no item parent; nothing saved");
    return;
  }
  std::string record;
  record.reserve(200);
  for (engine::Transform* child : itemParent->children()) {
    // A child that names no template could never be rebuilt.
    if (!child->gameObject().GetComponent<SceneObjectInfo>()) {
      engine::log::Warning("SceneObjectSL: " + child->gameObject().name() +
                           " has no SceneObjectInfo; it is not saved");
      continue;
    }
    // Load splits at linkChar, so it must be text that cannot occur inside a record's JSON.
    record += Tran2Json(*child) + linkChar;
  }
  prefs::SetString(saveKey, record);
}

// Existing children are left in place, so a second call adds the stored objects again. An entry
// that cannot be rebuilt does not stop the ones after it.
void SceneObjectSL::Load() {
  for (const std::string& entry : ReadStoredList(saveKey, linkChar))
    Json2SceneObject(entry);
}

engine::Ref<engine::GameObject> SceneObjectSL::Json2SceneObject(const std::string& json) {
  // Read as it is, so that an object whose placement is refused is still made.
  std::optional<SceneObjectInfoJson> rec = engine::FromJson<SceneObjectInfoJson>(json);
  if (!rec) {
    engine::log::Error("SceneObjectSL: a stored object is not a record; skipped");
    return nullptr;
  }
  engine::Ref<engine::GameObject> prefab;
  // The first prefab with the record's name wins; null slots are passed over.
  for (const auto& p : prefabs)
    if (p && p->name() == rec->name) {
      prefab = p;
      break;
    }
  if (!prefab) {
    engine::log::Error(kMissingTemplateLog + rec->name);
    return nullptr;
  }
  if (!itemParent) {
    engine::log::Error("SceneObjectSL: " + name() + " has no item parent; nothing made");
    return nullptr;
  }
  engine::Ref<engine::GameObject> go = SceneObjectTools::CreateEntity(prefab, itemParent);
  if (!go) return nullptr;
  // Checked before any setter runs, so the placement is applied whole or not at all: an infinite
  // localPos.x also leaves the saved scale and angle unused.
  if (const char* field = NonFiniteField(*rec)) {
    engine::log::Error(std::string("SceneObjectSL: the saved ") + field + " of " + rec->name +
                       " is not a finite number; the object stays where its template puts it");
    return go;
  }
  go->transform().set_localScale(rec->localScale);
  go->transform().set_localPosition(rec->localPos);
  go->transform().set_localEulerAngles(rec->localAngle);
  return go;
}

static const auto kRegDisplaySL = engine::Register<DisplaySL, engine::Behaviour>("DisplaySL")
                                      .Field("keyName", &DisplaySL::keyName)
                                      .Field("displayParents", &DisplaySL::displayParents)
                                      .Field("displayItems", &DisplaySL::displayItems)
                                      .Field("AutoLoad", &DisplaySL::AutoLoad)
                                      .Field("saveWithIndex", &DisplaySL::saveWithIndex)
                                      .Method("Init", &DisplaySL::Init)
                                      .Method("Save", &DisplaySL::Save)
                                      .Method("Load", &DisplaySL::Load)
                                      .Method("Clear", &DisplaySL::Clear);
// The list set-ups of the drag kit name their cells with this tag.
static const bool kCellNameTag = [] {
  // Runs during static initialisation, which installs the hook without any explicit set-up call.
  CellNameTag::set = [](engine::GameObject& go, const std::string& name) {
    // Reuses a SceneObjectInfo already on the cell, so tagging it twice replaces the name instead
    // of adding a second component.
    MethodExtensionForStage::GetOrAddComponent<SceneObjectInfo>(
        engine::Ref<engine::GameObject>(&go))
        ->valueName = name;
  };
  return true;
}();

static const auto kRegSceneObjectInfo =
    engine::Register<SceneObjectInfo, engine::Behaviour>("SceneObjectInfo")
        .Field("valueName", &SceneObjectInfo::valueName)
        .Method("EditorInitWithSelf", &SceneObjectInfo::EditorInitWithSelf);
// Registered without engine::Behaviour as base, unlike its neighbours, because the record is plain
// data and not a component.
static const auto kRegSceneObjectInfoJson =
    engine::Register<SceneObjectInfoJson>("SceneObjectInfoJson")
        .Field("name", &SceneObjectInfoJson::name)
        .Field("localPos", &SceneObjectInfoJson::localPos)
        .Field("localAngle", &SceneObjectInfoJson::localAngle)
        .Field("localScale", &SceneObjectInfoJson::localScale);
static const auto kRegSceneObjectSL =
    engine::Register<SceneObjectSL, engine::Behaviour>("SceneObjectSL")
        .Field("itemParent", &SceneObjectSL::itemParent)
        .Field("saveKey", &SceneObjectSL::saveKey)
        .Field("prefabs", &SceneObjectSL::prefabs)
        .Field("linkChar", &SceneObjectSL::linkChar)
        .Method("Save", &SceneObjectSL::Save)
        .Method("Load", &SceneObjectSL::Load)
        .Method("Play", &SceneObjectSL::Play);

}  // namespace game
