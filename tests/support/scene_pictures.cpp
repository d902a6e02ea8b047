/*
 * Shrinks a screen to a coarse grid of average colours, stores such grids as PNG files and
 * describes how two of them differ. Of makes the grid from a live screen, Read and Write move it
 * to and from disk, and DifferenceFrom judges it against a reference. Rows stay bottom first
 * throughout; only the report counts from the top.
 */
#include "support/scene_pictures.h"

#include <algorithm>
#include <cstdlib>

#include "platform/files.h"
#include "platform/png_codec.h"
#include "platform/texture.h"

namespace testing_support {

SmallPicture SmallPicture::Of(const engine::Texture& screen) {
  SmallPicture p{kWidth, kHeight, {}};
  const std::vector<engine::Color32> px = screen.GetPixels32();
  const int w = screen.width(), h = screen.height();
  for (int cy = 0; cy < kHeight; ++cy)
    for (int cx = 0; cx < kWidth; ++cx) {
      // Neighbouring cells share their edge, so no pixel is skipped or counted twice even when the
      // size does not divide evenly. At a width of 100, cell 0 covers column 0 and cell 1 covers
      // columns 1 and 2.
      const int x0 = cx * w / kWidth, x1 = (cx + 1) * w / kWidth;
      const int y0 = cy * h / kHeight, y1 = (cy + 1) * h / kHeight;
      long r = 0, g = 0, b = 0, n = 0;
      for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
          const engine::Color32& c = px[static_cast<std::size_t>(y) * w + x];
          r += c.r, g += c.g, b += c.b, ++n;
        }
      // A screen smaller than the grid leaves some cells without pixels; they come out black
      // instead of dividing by zero.
      n = std::max(n, 1L);
      p.cells.push_back({static_cast<unsigned char>(r / n), static_cast<unsigned char>(g / n),
                         static_cast<unsigned char>(b / n), 255});
    }
  return p;
}

std::optional<SmallPicture> SmallPicture::Read(const std::filesystem::path& file) {
  auto bytes = engine::files::ReadBytes(file);
  if (!bytes) return std::nullopt;
  auto image = engine::png::Decode(*bytes);
  if (!image) return std::nullopt;
  return SmallPicture{image->width, image->height, image->pixels};
}

bool SmallPicture::Write(const std::filesystem::path& file) const {
  std::filesystem::create_directories(file.parent_path());
  return engine::files::WriteBytes(file, engine::png::Encode(width, height, cells));
}

std::string SmallPicture::DifferenceFrom(const SmallPicture& reference) const {
  // Sizes must match before the loops below, which index both cell lists with this picture's
  // width.
  if (reference.width != width || reference.height != height)
    return "the reference is " + std::to_string(reference.width) + " x " +
           std::to_string(reference.height) + ", not " + std::to_string(width) + " x " +
           std::to_string(height);
  struct Cell {
    int x, y, by;
  };
  std::vector<Cell> differing;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const auto& a = cells[static_cast<std::size_t>(y) * width + x];
      const auto& b = reference.cells[static_cast<std::size_t>(y) * width + x];
      // The largest single channel difference counts, and alpha is ignored: (200, 40, 40) against
      // (150, 45, 40) differs by 50.
      const int by = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
      if (by > kCellTolerance) differing.push_back({x, y, by});
    }
  // Exactly kMaxCells differing cells still pass, so with a limit of 8 the ninth one makes the
  // report.
  if (static_cast<int>(differing.size()) <= kMaxCells) return {};
  // Worst first, because the report lists at most eight cells.
  std::sort(differing.begin(), differing.end(),
            [](const Cell& a, const Cell& b) { return a.by > b.by; });
  std::string out = std::to_string(differing.size()) + " of " + std::to_string(width * height) +
                    " cells differ; the most at (from the top left, in cells of the screen):";
  for (std::size_t i = 0; i < differing.size() && i < 8; ++i)
    out += " (" + std::to_string(differing[i].x) + ", " +
           std::to_string(height - 1 - differing[i].y) + ") by " + std::to_string(differing[i].by);
  return out;
}

}  // namespace testing_support
