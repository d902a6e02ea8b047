// Pictures the child painted, saved as PNG files in the persistent data folder and loaded back
// into a UI image.
#pragma once

#include <memory>
#include <string>

#include "platform/engine.h"
#include "platform/graphics.h"
#include "platform/texture.h"
#include "platform/ui_events.h"

namespace game {

class Texture2DSL : public engine::Behaviour {
 public:
  std::string picName = "Test";
  int width = 0;
  int height = 0;
  bool autoLoad = true;
  engine::Event<> finEvent;
  // The image saved and replaced; the one on the same object when unset.
  engine::Ref<engine::Image> image;

  // Loads the file of `picName` onto the image. False when there is no such file, the name is
  // refused or the file does not decode; the image is then left as it was.
  bool LoadTexture();
  // The picture of `fileName` + ".png", or none; sets `width` and `height` to its size.
  std::shared_ptr<engine::Texture> LoadTexture(const std::string& fileName);
  // Saves the image's picture at `width` by `height` under `picName`.
  void SaveTexture();
  // A new RGBA picture of the given size holding `texture` from its lower-left corner; where the
  // sizes differ only the overlapping part is copied.
  static std::shared_ptr<engine::Texture> TextureToTexture2D(const engine::Texture& texture,
                                                             int width, int height);
  std::shared_ptr<engine::Texture> TextureToTexture2D(const engine::Texture& texture);
  // Writes the PNG of `texture` as `fileName` + ".png"; false when the name is refused or the
  // write fails (logged).
  static bool SaveTextureToFile(const engine::Texture& texture, const std::string& fileName);
  // A picture name joins the folder only as one plain file name: no "/", "\", ".." or control
  // characters (logged when refused).
  static bool IsSafePicName(const std::string& fileName);
  // Names the picture after its 2nd, 3rd and 5th ancestors, joined by "_".
  void EditorInit();
  void Finish() { finEvent.Invoke(); }
  void Play() {}

 protected:
  void Start() override;

 private:
  engine::Ref<engine::Image> Image();
};

}  // namespace game
