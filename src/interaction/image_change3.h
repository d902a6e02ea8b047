// The brush painting canvas: a dragged brush reports each stroke as a segment, and the canvas
// uncovers the current colour along it through a mask (opaque black unpainted, white with alpha
// 1/255 painted). Colours are baked into the picture when the brush changes or the picture is
// saved. Pixel reads use clamp addressing, as the revealing canvases do.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/array_tools.h"
#include "platform/engine.h"
#include "platform/graphics.h"
#include "platform/texture.h"
#include "platform/ui_events.h"

namespace game {

class DragItem;

// What a brush canvas asks of the store on its picture object: save and load are false when the
// object has none; name gives it one that saves under `picName` and does not load by itself.
struct CanvasPictureStore {
  bool (*save)(engine::GameObject& picture) = nullptr;
  bool (*load)(engine::GameObject& picture) = nullptr;
  void (*name)(engine::GameObject& picture, const std::string& picName) = nullptr;
};

class ImageChange3 : public engine::Behaviour {
 public:
  static inline const std::string kNoBrushLog = "没有设置画刷颜色";
  static inline const std::string kNoSaverLog = "缺少Texture2DSL";
  static inline const std::string kLoadedLog = "读取成功";
  static inline const std::string kSavedLog = "保存成功";
  static constexpr engine::Color32 kUnpainted{0, 0, 0, 255};
  static constexpr engine::Color32 kPainted{255, 255, 255, 1};
  static constexpr float kHalfPainted = 0.5f;
  static constexpr float kAutoCompleteShare = 0.95f;

  // Told after every stroke, once the shares are counted; the game whose steps follow the
  // painting sets it when it registers them.
  static inline void (*strokeDrawn)() = nullptr;
  // The picture store on the canvas's picture object; the saving subsystem sets it when it
  // registers.
  static inline CanvasPictureStore pictureStore;

  std::vector<std::shared_ptr<engine::Sprite>> brushSpriteArray;
  int drawRange = 30;
  engine::Ref<DragItem> dragItem;
  std::string saveKey = "saveKey";
  std::string soundName = "shua";
  std::shared_ptr<engine::Sprite> displayDef;
  int width = 1920;
  int height = 1080;
  bool Hide2Display = false;
  std::shared_ptr<engine::Texture> canvasMaskTexture2D;
  std::shared_ptr<engine::Texture> canvasTexture2D;
  int colorImgIndex = 0;
  engine::Ref<engine::Image> imageCanvas;
  engine::Ref<engine::Image> imageCanvasMask;
  engine::Ref<engine::Image> brushImg;
  engine::Ref<engine::Image> brushImgMask;
  int rightCount = 0;
  int pointCount = 0;
  int pointCount2 = 0;
  int rightCount2 = 0;
  float completeness = 0;
  float completeness2 = 0;
  bool isSave_completeness = false;
  engine::Event<> FinishEvent;
  engine::Event<> FinishEvent_2;
  std::string current_itemName;
  std::string current_typeName;
  bool isZiDongBuQuan = false;
  bool isDuiHao = false;
  float zeroValue = 0.05f;
  bool imageChange = false;

  void Play();
  void DisplayDef();
  // One stroke between two screen points of an overlay canvas.
  void DisplayOriginColor(engine::Vec3 startPos, engine::Vec3 endPos);
  // Reveals everything.
  void DisplayOriginColor();
  void ChangeBrush(int index);
  void ChangeBrush(const std::string& brushName);
  void ChangeBrushTest();
  void Save();
  void Load();
  void SetSaveKey(const std::string& value);
  void Init();
  void Completen_Init();
  void AddTexture2Canvas();
  void Draw();
  bool ColorIsRight(engine::Color color) const;
  bool Comparative(const std::string& name, int num, const std::string& index) const;
  void Comparative() {}

 private:
  // The stroke itself: every mask pixel within drawRange of the segment from p0 to p1. Only the
  // segment's box widened by drawRange and clipped to the canvas can hold such pixels.
  void Stroke(Point p0, Point p1);
  void FillMask(engine::Color32 c);
  // Play's preparation (Init, the reference count, the canvas's own copy of its picture) in one
  // pass over the picture when it has the canvas size; false, having changed nothing, otherwise.
  bool PrepareInOnePass();
  void ShowBrush(int index);

  // The canvas's own copy of its picture, made by Play.
  std::shared_ptr<engine::Texture> picture_;
};

}  // namespace game
