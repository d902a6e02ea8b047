// The software compositor, the one drawing path: it composes the screen from the UI and sprite
// model into an RGBA frame of the screen's size, whenever a frame is asked for (a capture, a
// saved picture, a screenshot of the headless runner).
//
// What it draws, back to front in the order the hit test uses (platform/ui_raycast.h): camera
// canvases, sprite renderers and line renderers by camera depth and sorting order, then overlay
// canvases by sorting order, each canvas in draw order. On canvases: images (sprite rectangle,
// colour, fill amount with its methods and origins when filled, preserved aspect), raw images
// (their UV rectangle) and texts (laid out and drawn with the UI's font, platform/font.h). Masks
// clip their subtree to their rectangle; a canvas group's alpha multiplies down; a graphic with an
// unmask effect is not drawn but cuts its rectangle out of its cover. Sprite and line
// renderers are seen through the main camera (else the first enabled one); a line is drawn as a
// band per segment, of its width and of its colour at the segment's middle.
//
// Pictures are sampled at the nearest texel; colours blend "over" in 8 bits per channel. Sliced
// and tiled images are drawn stretched; particles, skeletal animations, materials, camera
// overlays and outlines are not drawn.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine.h"
#include "platform/math.h"

namespace engine {

class Graphic;
class Texture;

// A composed screen: pixels bottom row first, as textures keep them.
struct Frame {
  int width = 0, height = 0;
  std::vector<Color32> pixels;

  Color32 At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
  std::shared_ptr<Texture> ToTexture() const;
};

class Compositor : public Module {
 public:
  Compositor();
  ~Compositor() override;

  // The colour where nothing is drawn.
  Color32 background{0, 0, 0, 255};

  // Lays the canvases out as the frame's end would, then composes the loaded scenes as the
  // screen shows them now into `frame`, resized to the screen. The buffers are reused, so a
  // caller that keeps its frame composes without allocating.
  void Compose(Frame& frame);
  Frame Compose();
  // As Compose, asking `draw` about each UI graphic just before it would be drawn, with the
  // frame as drawn so far; a graphic it answers false for is left out (a frame without it).
  using DrawFilter = std::function<bool(const Graphic&, const Frame&)>;
  void Compose(Frame& frame, const DrawFilter& draw);
  // Every UI graphic of an active object on an active canvas, back first in the order Compose
  // stacks them, whether or not it draws anything now (a see-through one included).
  std::vector<const Graphic*> StackOrder();

  // The compositor of the current engine.
  static Compositor& Current();

  struct Item;
  struct Clip;
  struct Hole;

 private:
  struct Walk;
  // Lays out, walks the loaded scenes and sorts what they show into order_, back first; with
  // `everyGraphic` also the graphics that draw nothing, for their place only.
  void Gather(bool everyGraphic);
  void Draw(const Item& item, Frame& frame);
  void DrawText(const Item& item, Frame& frame, unsigned r, unsigned g, unsigned b, unsigned a);

  std::vector<Item> items_;
  std::vector<Clip> clips_;
  std::vector<Hole> holes_;
  std::vector<std::uint32_t> order_;
  std::vector<int> columns_;
};

}  // namespace engine
