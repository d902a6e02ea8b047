// Small pictures of whole screens, for comparing a scene's look with a committed reference: the
// screen averaged into cells, compared cell by cell with a tolerance that lets small shifts,
// texts and shades through and catches a layer that is missing, added or moved.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/math.h"

namespace engine {
class Texture;
}

namespace testing_support {

// The committed references, one PNG per scene.
inline const std::filesystem::path kScenePictures =
    std::filesystem::path(GAME_SOURCE_ASSETS).parent_path() / "tests" / "apps" / "scene_pictures";

struct SmallPicture {
  static constexpr int kWidth = 64, kHeight = 36;
  // A cell differs when one of its colour channels moved by more than this (of 255)...
  static constexpr int kCellTolerance = 40;
  // ...and the picture differs when more cells than this differ (a button of the map covers
  // about 25 cells, a text or a shade change moves few cells by much).
  static constexpr int kMaxCells = 8;

  int width = 0, height = 0;
  std::vector<engine::Color32> cells;  // bottom row first

  // The screen averaged into kWidth x kHeight cells.
  static SmallPicture Of(const engine::Texture& screen);
  static std::optional<SmallPicture> Read(const std::filesystem::path& file);
  bool Write(const std::filesystem::path& file) const;
  // Empty when the two look alike; otherwise how many cells differ and where the worst ones are.
  std::string DifferenceFrom(const SmallPicture& reference) const;
};

}  // namespace testing_support
