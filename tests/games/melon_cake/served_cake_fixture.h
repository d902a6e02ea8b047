// Shared by the tests of the serving, eating and showcase scenes: the shipped scenes, a cake
// written straight into the store, and checks that a shown cake draws record i in layer i.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/my_game_manager.h"
#include "games/melon_cake/cake_record.h"
#include "melon_fixture.h"
#include "platform/prefs.h"
#include "platform/sound.h"

namespace testing_support {

class ServedCakeTest : public MelonTest {
 protected:
  ServedCakeTest() { EXPECT_TRUE(engine().LoadBuildScenes()); }

  // The layer values each cake records in "lv4", by melon and variant (batter kinds are 0..3,
  // picks 0..2).
  static std::vector<int> Records(const std::string& gua) {
    if (gua == "yangjiaomi_1") return {1, 2, 3, 0, 1, 2, 0, 2, 1, 0};
    if (gua.ends_with("_1")) return {2, 1, 3, 0, 2, 1, 2};
    return {1, 2, 0, 2, 1};
  }
  static void StoreCake(const std::string& melon, const std::vector<int>& values) {
    std::string text;
    for (int v : values)
      text += "{current_dangao|" + std::to_string(v) + "}&";
    engine::prefs::SetString(melon, text);
  }
  // Stores the cake of `gua` and makes it the choice.
  static std::string Choose(const std::string& gua) {
    const std::string melon = gua.substr(0, gua.find('_'));
    StoreCake(melon, Records(gua));
    game::MyGameManager::Instance()->current_gua = gua;
    return melon;
  }

  // An object of the active scene by path, inactive ones included ("Canvas/LV5/...").
  static engine::Ref<engine::GameObject> At(const std::string& path) {
    const auto slash = path.find('/');
    engine::Ref<engine::GameObject> root = engine::Find(path.substr(0, slash));
    if (!root || slash == std::string::npos) return root;
    engine::Transform* t = root->transform().Find(path.substr(slash + 1));
    return t ? engine::Ref<engine::GameObject>(&t->gameObject()) : nullptr;
  }

  // Which child of a layer container shows, as the value it stands for; -1 for none or several.
  static int Shown(const engine::GameObject& container) {
    const engine::Transform& t = container.transform();
    int shown = -1, count = 0;
    for (int i = 0; i < t.childCount(); ++i)
      if (t.GetChild(i)->gameObject().activeSelf()) {
        shown = i;
        ++count;
      }
    if (count != 1) return -1;
    return game::IsBatterContainer(container) ? shown - 1 : shown;
  }
  // The values the view's layers show, in layer order.
  static std::vector<int> Layers(const engine::Ref<engine::GameObject>& view) {
    std::vector<int> out;
    auto list = view ? view->GetComponent<game::Dangao_list>() : nullptr;
    if (!list) return out;
    for (const auto& c : list->cengs)
      out.push_back(c ? Shown(*c) : -2);
    return out;
  }

  int Plays(const std::string& sound) {
    return engine().Get<engine::SoundPlayer>().PlayCount(sound);
  }
  std::vector<std::string> Sounds() {
    std::vector<std::string> names;
    for (const auto& r : engine().Get<engine::SoundPlayer>().plays())
      names.push_back(r.name);
    return names;
  }
  // The sounds played, in order, that are among `wanted`.
  std::vector<std::string> SoundsAmong(const std::vector<std::string>& wanted) {
    std::vector<std::string> out;
    for (const auto& n : Sounds())
      if (std::find(wanted.begin(), wanted.end(), n) != wanted.end()) out.push_back(n);
    return out;
  }
  void TapOn(const std::string& path) {
    auto go = At(path);
    ASSERT_TRUE(go) << path;
    touch_.Tap(ScreenOf(*go));
  }
};

}  // namespace testing_support
