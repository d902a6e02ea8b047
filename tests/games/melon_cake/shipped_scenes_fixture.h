// The melon scenes as shipped, with the maker's services answering on the loopback server: the
// fixture of the tests that load a scene file and play it as a child would, with what they read
// back of a play.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/scene_loader.h"
#include "data/globe.h"
#include "games/melon_cake/cake_record.h"
#include "platform/sound.h"
#include "support/shipped_fixture.h"

namespace testing_support {

// The touch scripts of the melon tests.
inline const std::filesystem::path kMelonScripts =
    std::filesystem::path(GAME_SOURCE_ASSETS).parent_path() / "tests" / "games" / "melon_cake";

// The values a cake view's layers show, in layer order (-1: none or several pictures).
inline std::vector<int> Layers(const std::string& path) {
  std::vector<int> out;
  const auto slash = path.find('/');
  auto root = engine::Find(path.substr(0, slash));
  engine::Transform* view = root ? root->transform().Find(path.substr(slash + 1)) : nullptr;
  auto list = view ? view->gameObject().GetComponent<game::Dangao_list>() : nullptr;
  if (!list) return out;
  for (const auto& c : list->cengs) {
    int shown = -1, count = 0;
    for (int i = 0; i < c->transform().childCount(); ++i)
      if (c->transform().GetChild(i)->gameObject().activeSelf()) {
        shown = i;
        ++count;
      }
    out.push_back(count != 1 ? -1 : game::IsBatterContainer(*c) ? shown - 1 : shown);
  }
  return out;
}

using ShippedMelonTest = ShippedAppTest;

}  // namespace testing_support
