// The outfit kept between visits: the worn pieces as records "{type|item}&" in the preference
// store, the model's pictures as PNG files, and the default outfit laid when nothing is stored.
#include <algorithm>
#include <exception>

#include "core/my_widget.h"
#include "core/object_tools.h"
#include "data/texture_sl.h"
#include "games/dress_up/dress_up_system.h"
#include "interaction/image_change3.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/text.h"

namespace game {

namespace {

// The entries of a stored outfit text, empty ones dropped.
std::vector<std::string> Entries(const std::string& text) {
  std::vector<std::string> out;
  std::size_t from = 0;
  while (from <= text.size()) {
    std::size_t cut = text.find('&', from);
    if (cut == std::string::npos) cut = text.size();
    if (cut > from) out.push_back(text.substr(from, cut - from));
    from = cut + 1;
  }
  return out;
}

}  // namespace

std::string DressUpSystemBase::OutfitText(bool typeKeys) const {
  std::string text;
  for (const auto& piece : entityDataList) {
    // An empty entry is skipped whatever saveTypes holds.
    if (!piece) continue;
    if (!saveTypes.empty() && !engine::text::In(saveTypes, piece->typeName)) continue;
    engine::Ref<DressUpEntityCtrl> ctrl = piece->GetComponent<DressUpEntityCtrl>();
    if (!ctrl || !ctrl->IsShowing()) continue;
    text += piece->ToJsonData() + "&";
    if (typeKeys) engine::prefs::SetString(piece->typeName, piece->itemName);
  }
  return text;
}

void DressUpSystemBase::RestoreOutfit() {
  const std::vector<std::string> entries = Entries(engine::prefs::ReadString(LoadDataKey));
  if (entries.empty()) {
    engine::log::Info(kNoOutfitLog);
  } else {
    // One record reused over the entries: a malformed one keeps the previous names and so
    // shows the previous item again, which changes nothing.
    std::string type, item;
    for (const auto& entry : entries) {
      DressUpDataItem::ParseRecord(entry, type, item);
      if (!loadTypes.empty() && !engine::text::In(loadTypes, type)) continue;
      if (type.empty() || item.empty()) continue;
      // A record of no piece here would hide every piece of its type: it is skipped (logged).
      const bool known =
          std::any_of(entityDataList.begin(), entityDataList.end(),
                      [&](const engine::Ref<DressUpDataItem>& piece) {
                        return piece && piece->typeName == type && piece->itemName == item;
                      });
      if (!known) {
        engine::prefs::WarnBadText(LoadDataKey, engine::prefs::ReadString(LoadDataKey),
                                   "records of the pieces of this outfit",
                                   "the pieces it names here");
        continue;
      }
      ShowItemImmediate(type, item);
    }
  }
  for (const auto& saver : GetComponentsInChildren<Texture2DSL>(true))
    if (saver) saver->LoadTexture();
}

void DressUpSystemBase::LoadData() {
  RestoreOutfit();
}

void DressUpSystemBase::SetDefModel() {
  if (!DefItemList.empty()) {
    for (const auto& piece : entityDataList) {
      if (!piece) {
        engine::log::Info(kNullPieceLog);
        continue;
      }
      auto display = MethodExtensionForStage::GetOrAddComponent<ImageDisplay>(piece->transform());
      display->EditorInit();
      display->Hide();
    }
    for (const auto& entry : DefItemList) {
      if (!entry) {
        engine::log::Info(kNullDefaultLog);
        continue;
      }
      ShowItemImmediate(entry);
    }
    for (const auto& parent : DefTypeList)
      if (parent) MyWidget::FadeImmediate(parent, 0);
    return;
  }
  std::vector<std::string> shown;
  for (const auto& button : class2DataList) {
    if (!button || engine::text::In(shown, button->typeName)) continue;
    shown.push_back(button->typeName);
    ShowItemImmediate(button);
  }
}

// ---- DressUpSystemCreate3 ----

void DressUpSystemCreate3::SaveData() {
  std::string text = OutfitText(true);
  engine::prefs::SetString(DataKey, text);
  for (const auto& canvas : brushChangeList) {
    if (!canvas) continue;
    text += "{" + canvas->current_typeName + "|" + canvas->current_itemName + "}&";
    canvas->Save();
  }
  engine::prefs::SetString(kTestKey, text);
}

void DressUpSystemCreate3::SetDefModel_New() {
  bool any = false;
  for (const auto& button : class2DataList)
    if (button) any = true;
  if (!any) return;
  for (const auto& piece : entityDataList)
    if (piece) MethodExtensionForStage::GetOrAddComponent<ImageDisplay>(piece->transform())->Hide();
}

std::string DressUpSystemCreate3::GetDisplayItemName(const std::string& typeName) const {
  for (const auto& piece : entityDataList)
    if (piece && piece->typeName == typeName && TransformTools::IsActiveTran(piece->transform()))
      return piece->itemName;
  return "";
}

// ---- DressUpSystemCreate2 ----

void DressUpSystemCreate2::SaveData() {
  engine::prefs::SetString(DataKey, OutfitText(false));
  for (const auto& saver : GetComponentsInChildren<Texture2DSL>(true)) {
    if (!saver) continue;
    // Stored pictures carry the key once: a name that already starts with it stays.
    if (saver->picName.compare(0, DataKey.size(), DataKey) != 0)
      saver->picName = DataKey + "_" + saver->picName;
    saver->SaveTexture();
  }
}

void DressUpSystemCreate2::LoadData() {
  SetDefModel();
  RestoreOutfit();
}

}  // namespace game
