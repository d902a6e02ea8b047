/*
 * Turns the stored melon choice into an active variant object and starts the two step scenes built
 * on it. Both Start methods go through StartChosenVariant first and bind nothing when it returns
 * no choice, because the change to the map has been requested by then. In LV4 the layer values
 * gathered by Current and Current_niunai queue up in save_datas, and a press on the next button
 * writes them through Save before the scene changes.
 */
#include "games/melon_cake/scene_hosts.h"

#include "core/scene_loader.h"
#include "data/my_game_manager.h"
#include "platform/log.h"
#include "platform/prefs.h"

namespace game {

namespace {

// Uses the SceneChangeCtrl on the host when there is one and loads the scene directly otherwise.
void ToScene(engine::Behaviour& host, const std::string& scene) {
  if (auto ctrl = host.GetComponent<SceneChangeCtrl>())
    ctrl->ToScence(scene);
  else
    MySceneLoader::LoadScene(scene);
}

}  // namespace

std::optional<MelonChoice> StartChosenVariant(engine::Behaviour& host) {
  auto manager = MyGameManager::Instance();
  std::optional<MelonChoice> choice =
      SplitMelonChoice(manager ? manager->current_gua : std::string());
  engine::Transform* variant =
      choice ? host.transform().Find("SceneObject/" + choice->melon + "/" + choice->variant)
             : nullptr;
  // Dropping the choice here lets a missing object share the branch below with an unusable choice,
  // so both end on the map.
  if (choice && !variant) {
    engine::log::Error(host.name() + ": no object SceneObject/" + choice->melon + "/" +
                       choice->variant);
    choice.reset();
  }
  if (!choice) {
    ToScene(host, SceneChangeCtrl::kMapScene);
    return std::nullopt;
  }
  variant->gameObject().SetActive(true);
  return choice;
}

void LV4::Awake() {
  instance = this;
}

void LV4::Start() {
  std::optional<MelonChoice> choice = StartChosenVariant(*this);
  if (!choice) return;
  current_dangao = choice->melon;
  if (!xiayibu) return;
  xiayibu->onClick.AddListener([this] {
    Save();
    ToScene(*this, kNextScene);
  });
}

void LV4::Current() {
  save_datas.push_back(current);
}

void LV4::Current_niunai() {
  auto manager = MyGameManager::Instance();
  save_datas.push_back(manager ? manager->current_niunai_num : 0);
}

void LV4::Add(const std::string& typeName, int value) {
  item_.typeName = typeName;
  item_.itemName = std::to_string(value);
}

void LV4::Save() {
  if (current_dangao.empty()) {
    engine::log::Error("LV4: no melon chosen, the cake is not stored");
    return;
  }
  // The records follow the order of save_datas, and each one is closed by "&", the last included:
  // two values give two JSON records and two "&".
  std::string text;
  for (int v : save_datas) {
    Add(Item::kCakeType, v);
    text += item_.ToJsonData() + "&";
  }
  engine::prefs::SetString(current_dangao, text);
}

void LV1::Awake() {
  instance = this;
}

void LV1::Start() {
  // StartChosenVariant stands first in the condition so that the variant is shown even when no
  // button is set.
  if (!StartChosenVariant(*this) || !xiayibu) return;
  xiayibu->onClick.AddListener([this] { ToScene(*this, kNextScene); });
}

static const auto kRegLV4 = engine::Register<LV4, engine::Behaviour>("LV4")
                                .Field("jindu", &LV4::jindu)
                                .Field("shuiguo", &LV4::shuiguo)
                                .Field("waice", &LV4::waice)
                                .Field("dangaohua", &LV4::dangaohua)
                                .Field("naiyou", &LV4::naiyou)
                                .Field("go", &LV4::go)
                                .Field("xiayibu", &LV4::xiayibu)
                                .Method("Current", &LV4::Current)
                                .Method("Current_niunai", &LV4::Current_niunai)
                                .Method("Save", &LV4::Save);
static const auto kRegLV1 =
    engine::Register<LV1, engine::Behaviour>("LV1").Field("xiayibu", &LV1::xiayibu);

}  // namespace game
