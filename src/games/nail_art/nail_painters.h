// The nail painters of the makeover level: the polish layer "tuse" (Tuse) and the glitter layer
// "tuse2" (Tuse2) of a nail shape. While the matching brush is dragged over the open finger, each
// frame copies discs of the colour picture `drawObj` into the layer's own texture along the
// brush's path. The twins share one implementation and differ only in their brush size, the
// glitter's start (transparent), its edge skip and their swapped sprite rectangles.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/graphics.h"
#include "platform/texture.h"

namespace game {

class Lv3GameManager;

class NailPainter : public engine::Behaviour {
 public:
  static inline const std::string kPaintSound = "画刷";
  // A frame places at most this many stamps, so a fast stroke leaves gaps.
  static constexpr int kMaxStamps = 5;

  std::shared_ptr<engine::Texture> drawObj;
  std::shared_ptr<engine::Texture> drawTex;
  std::shared_ptr<engine::Texture> newTex;
  std::shared_ptr<engine::Texture> modelTex;
  std::vector<engine::Color32> pix;
  int brushSize = 30;
  engine::Ref<engine::GameObject> bishua;
  engine::Vec3 currentPos{};
  engine::Vec3 currentPos2{};
  bool drawOneUpdate = false;
  engine::Ref<engine::RectTransform> m_RectTransform;
  engine::Ref<engine::Image> image;
  std::shared_ptr<engine::Sprite> pic;
  std::string parentName;

  void Clear();
  void SetImageToNewTex();
  void DrawContinue(engine::Vec3 pos);
  void Draw(engine::Vec3 mousePos, int r);
  static engine::Vec3 GetBetweenPoint(engine::Vec3 start, engine::Vec3 end, float distance);
  void ComparePixs();
  // Paints with `brush` from now on, starting a new stroke where it stands. Layers copied from a
  // template cannot name the scene's brushes, so the level hands them the brush being dragged.
  void SetBrush(const engine::Ref<engine::GameObject>& brush);

  // The brush's painting point in pixels of newTex (z = 0); none without a brush point.
  std::optional<engine::Vec3> BrushPixelPoint() const;

 protected:
  NailPainter(bool glitter, int defaultBrush) : brushSize(defaultBrush), glitter_(glitter) {}
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  // The drag flag of this layer's brush on the level controller.
  bool BrushDragged(const Lv3GameManager& level) const;
  // The height of the sprite rectangle over newTex: the twins swap h and h - 1 between enabling
  // and SetImageToNewTex.
  void ShowNewTex(bool afterCopy);

  bool glitter_;
};

class Tuse : public NailPainter {
 public:
  Tuse() : NailPainter(false, 30) {}
};

class Tuse2 : public NailPainter {
 public:
  Tuse2() : NailPainter(true, 20) {}
};

}  // namespace game
