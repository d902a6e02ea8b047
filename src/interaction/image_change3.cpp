/*
 * Lets strokes uncover a brush picture over a canvas picture by writing painted pixels into a
 * mask, and later bakes the brush's pixels into the canvas wherever the mask is painted. Play
 * prepares the mask, a working copy, the canvas's own copy and the reference count; strokes then
 * mark mask pixels and update two tallies, one over the whole canvas and one over the reference's
 * non-transparent pixels. Changing the brush or saving runs the bake. Strokes and the bake both
 * take the test for a painted alpha from ColorIsRight, so they agree on what is covered. Pixel
 * writes reach the screen only after Apply on the texture.
 */
#include "interaction/image_change3.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "core/my_play_sound.h"
#include "core/object_tools.h"
#include "interaction/drag_item.h"
#include "interaction/image_change.h"
#include "platform/log.h"
#include "platform/prefs.h"

namespace game {

using engine::Color32;
using engine::Ref;

namespace {

// Gives null when the image, its sprite or the sprite's texture is absent, so callers test one
// pointer.
std::shared_ptr<engine::Texture> TextureOf(const Ref<engine::Image>& image) {
  return image && image->sprite() ? image->sprite()->texture() : nullptr;
}

std::shared_ptr<engine::Sprite> WholeSprite(const std::shared_ptr<engine::Texture>& tex, int w,
                                            int h) {
  return engine::Sprite::Create(
      tex, engine::Rect(0, 0, static_cast<float>(w), static_cast<float>(h)), {0, 0});
}

// A null image or sprite leaves whatever is showing in place.
void ShowSprite(const Ref<engine::Image>& image, std::shared_ptr<engine::Sprite> sprite) {
  if (image && sprite) image->set_sprite(std::move(sprite));
}

// Which mask alphas count as painted, by byte.
std::array<bool, 256> PaintedAlphas(const ImageChange3& c) {
  // Tabulating the test once turns the check into a byte lookup, with no float conversion per
  // pixel.
  std::array<bool, 256> painted{};
  for (int a = 0; a < 256; ++a)
    painted[a] = c.ColorIsRight(Color32{0, 0, 0, static_cast<std::uint8_t>(a)}.ToColor());
  return painted;
}

// Play's pass: a fresh mask, the picture into the working copy (and the canvas's own copy),
// and the reference pixels with alpha other than 0 counted, in one walk over memory: each
// picture is read or written once. Whole-pixel words and a 32-bit tally keep it in vector
// registers. The outputs are three different pictures, none of them an input.
template <bool kOwnCopy>
#if defined(__GNUC__) && !defined(__clang__)
// Kept as one loop: split into a copy, a fill and a count it would read the picture three times.
__attribute__((optimize("no-tree-loop-distribute-patterns", "no-tree-loop-distribution")))
#endif
std::size_t
PreparePass(const Color32* __restrict from, const Color32* __restrict ref, Color32* __restrict mask,
            Color32* __restrict work, Color32* __restrict own, std::size_t n) {
  // The alpha byte sits at the low or high end of the word depending on byte order, so the mask is
  // built from kAlphaShift rather than written as a constant.
  const std::uint32_t alpha = std::uint32_t{0xFF} << kAlphaShift;
  const auto unpainted = std::bit_cast<std::uint32_t>(ImageChange3::kUnpainted);
  std::uint32_t counted = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint32_t c = PixelWord(from + i);
    counted += (PixelWord(ref + i) & alpha) != 0 ? 1u : 0u;
    SetPixelWord(mask + i, unpainted);
    SetPixelWord(work + i, c);
    if constexpr (kOwnCopy) SetPixelWord(own + i, c);
  }
  // Counts reference pixels, not picture pixels; the two agree when the caller passes the same
  // pointer for both, which is allowed because neither is written.
  return counted;
}

// Brush pixels over the picture where the mask alpha is painted: at or above `first` when
// `high`, else below it.
void BakeRow(const Color32* mask, const Color32* brush, Color32* picture, std::size_t n, bool high,
             int first) {
  // Taking the test as a parameter gives each direction its own loop, so `high` is decided once
  // per row instead of once per pixel.
  const auto select = [&](auto painted) {
    for (std::size_t i = 0; i < n; ++i) {
      const auto a = static_cast<int>((PixelWord(mask + i) >> kAlphaShift) & 0xFF);
      // A painted pixel gives 1 - 1 = 0, so the brush word passes; an unpainted one gives 0 - 1,
      // which wraps to 0xFFFFFFFF and keeps the picture word.
      const std::uint32_t keep = (painted(a) ? 1u : 0u) - 1u;  // all ones: keep the picture
      const std::uint32_t b = PixelWord(brush + i), p = PixelWord(picture + i);
      SetPixelWord(picture + i, (p & keep) | (b & ~keep));
    }
  };
  if (high)
    select([first](int a) { return a >= first; });
  else
    select([first](int a) { return a < first; });
}

// An empty whole gives 0 rather than a division by zero, for example when no reference has been
// counted.
float Share(int part, int whole) {
  return whole > 0 ? static_cast<float>(part) / static_cast<float>(whole) : 0.0f;
}

}  // namespace

// Hide2Display picks which side of the half counts as painted. Both comparisons are strict, so an
// alpha exactly at the half is unpainted either way. AddTexture2Canvas relies on this being a
// single threshold.
bool ImageChange3::ColorIsRight(engine::Color color) const {
  return Hide2Display ? color.a > kHalfPainted : color.a < kHalfPainted;
}

// Resets the mask and refills the working copy, but leaves the tallies alone; Completen_Init
// resets those.
void ImageChange3::Init() {
  canvasMaskTexture2D = Rebuilt(canvasMaskTexture2D, width, height, engine::TextureFormat::RGBA32);
  std::fill(canvasMaskTexture2D->mutablePixels32().begin(),
            canvasMaskTexture2D->mutablePixels32().end(), kUnpainted);
  std::shared_ptr<engine::Texture> picture = TextureOf(imageCanvas);
  // When the canvas already shows the working copy, as after DisplayDef, clearing it would wipe
  // the picture itself, so it is kept. The second test covers the case where both are null: a
  // texture must still be made for the Apply below.
  if (picture != canvasTexture2D || !picture) {
    canvasTexture2D = Rebuilt(canvasTexture2D, width, height, engine::TextureFormat::RGBA32);
    std::fill(canvasTexture2D->mutablePixels32().begin(), canvasTexture2D->mutablePixels32().end(),
              Color32{});
    // Only the part that fits is copied; the rest of the working copy keeps the transparent black
    // from the fill.
    if (picture) CopyPicture(*picture, *canvasTexture2D);
  }
  canvasMaskTexture2D->Apply();
  canvasTexture2D->Apply();
  Draw();
}

// Starts the measurement over without touching the mask. pointCount covers every canvas pixel,
// pointCount2 only those where the reference has some alpha. Without a reference pointCount2 stays
// 0, and Share then reports 0.
void ImageChange3::Completen_Init() {
  rightCount = 0;
  pointCount = width * height;
  pointCount2 = 0;
  rightCount2 = 0;
  completeness = 0;
  completeness2 = 0;
  const engine::Texture* ref = displayDef ? displayDef->texture().get() : nullptr;
  if (!ref) return;
  if (ref->width() == width && ref->height() == height) {
    for (Color32 p : ref->pixels32())
      pointCount2 += p.a != 0 ? 1 : 0;
    return;
  }
  // A reference of another size is read through clamp addressing, the same way Stroke reads it, so
  // rightCount2 and pointCount2 describe the same pixels. With a reference 100 wide on a canvas
  // 200 wide, columns 100 to 199 repeat column 99.
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      pointCount2 += ref->GetPixel32(x, y).a != 0 ? 1 : 0;
}

// Tries the single pass first and falls back to separate steps for unusual sizes or shared
// textures. Both routes end with the same kind of state: a fresh mask, zeroed tallies and the
// canvas showing picture_.
void ImageChange3::Play() {
  if (!PrepareInOnePass()) {
    Init();
    // The reference must be taken before the canvas switches to picture_ below; otherwise later
    // bakes would change the very pixels that strokes are measured against.
    if (!displayDef && imageCanvas && imageCanvas->sprite()) displayDef = imageCanvas->sprite();
    Completen_Init();
    if (std::shared_ptr<engine::Texture> picture = TextureOf(imageCanvas)) {
      // From here on the canvas bakes into its own copy of the picture.
      const int w = picture->width(), h = picture->height();
      // On a repeated Play the canvas may already show picture_, and then there is nothing to
      // copy.
      if (picture != picture_) {
        picture_ = Rebuilt(picture_, w, h, engine::TextureFormat::ARGB32);
        CopyPicture(*picture, *picture_);
      }
      picture_->Apply();
      ShowSprite(imageCanvas, WholeSprite(picture_, w, h));
    }
  }
  if (brushSpriteArray.empty())
    engine::log::Error(kNoBrushLog);
  else
    ShowSprite(brushImg, brushSpriteArray.front());
  if (dragItem) dragItem->Play();
}

// Each refusal comes before the first write, so after a false result Play can run the general
// steps from an unchanged state.
bool ImageChange3::PrepareInOnePass() {
  std::shared_ptr<engine::Texture> picture = TextureOf(imageCanvas);
  // The usual case: a picture of the canvas size, on an image of its own (Draw does not change
  // it), measured against itself or a reference of its size.
  if (!picture || picture == canvasTexture2D || picture == canvasMaskTexture2D ||
      picture->width() != width || picture->height() != height || imageCanvas == imageCanvasMask ||
      imageCanvas == brushImgMask)
    return false;
  // The same choice Play makes: the set reference, else the picture now on the canvas.
  const std::shared_ptr<engine::Sprite> ref = displayDef ? displayDef : imageCanvas->sprite();
  const engine::Texture* refTex = ref ? ref->texture().get() : nullptr;
  // The pass uses one index for all pictures, so the reference must match the canvas size. It must
  // also not be a texture the pass may rewrite, since the pass promises the compiler that inputs
  // and outputs never overlap.
  if (refTex && refTex != picture.get() &&
      (refTex->width() != width || refTex->height() != height ||
       refTex == canvasMaskTexture2D.get() || refTex == canvasTexture2D.get() ||
       refTex == picture_.get()))
    return false;
  // If the canvas already shows picture_, that texture is the input and cannot be an output as
  // well.
  const bool ownCopy = picture != picture_;
  canvasMaskTexture2D = Rebuilt(canvasMaskTexture2D, width, height, engine::TextureFormat::RGBA32);
  canvasTexture2D = Rebuilt(canvasTexture2D, width, height, engine::TextureFormat::RGBA32);
  if (ownCopy) picture_ = Rebuilt(picture_, width, height, engine::TextureFormat::ARGB32);
  // The mask, the working copy, the canvas's own copy and the reference count in one pass.
  const Color32* from = picture->pixels32().data();
  // With no reference texture the picture stands in to keep the loop simple; its count is dropped
  // when pointCount2 is set.
  const Color32* other = refTex && refTex != picture.get() ? refTex->pixels32().data() : from;
  Color32* mask = canvasMaskTexture2D->mutablePixels32().data();
  Color32* work = canvasTexture2D->mutablePixels32().data();
  Color32* own = ownCopy ? picture_->mutablePixels32().data() : nullptr;
  // Widened before multiplying, so the product is not computed in int.
  const std::size_t n = static_cast<std::size_t>(width) * height;
  const std::size_t counted = own ? PreparePass<true>(from, other, mask, work, own, n)
                                  : PreparePass<false>(from, other, mask, work, nullptr, n);
  canvasMaskTexture2D->Apply();
  canvasTexture2D->Apply();
  Draw();
  // Remembered while `ref` still holds the sprite from before the swap to picture_.
  if (!displayDef) displayDef = ref;
  rightCount = 0;
  pointCount = width * height;
  rightCount2 = 0;
  completeness = 0;
  completeness2 = 0;
  pointCount2 = refTex ? static_cast<int>(counted) : 0;
  picture_->Apply();
  ShowSprite(imageCanvas, WholeSprite(picture_, width, height));
  return true;
}

// Shows a copy of the reference, so later writes to the canvas do not reach the reference's own
// texture. Init runs first, so the mask is reset even when there is no reference to show.
void ImageChange3::DisplayDef() {
  Init();
  if (!displayDef || !displayDef->texture()) {
    engine::log::Error("ImageChange3: " + name() + " has no reference picture to show");
    return;
  }
  const engine::Texture& ref = *displayDef->texture();
  canvasTexture2D = engine::Texture::Create(ref.width(), ref.height());
  CopyPicture(ref, *canvasTexture2D);
  canvasTexture2D->Apply();
  ShowSprite(imageCanvas, WholeSprite(canvasTexture2D, width, height));
}

// Handles one stroke segment: both screen points become map pixels, Stroke marks the mask and
// raises the tallies, a single Apply uploads the result, and the shares are then recomputed from
// the tallies. The sound plays before the checks, so it is heard even if nothing is painted.
void ImageChange3::DisplayOriginColor(engine::Vec3 startPos, engine::Vec3 endPos) {
  MyPlaySound::Play(soundName);
  // The stroke runs as a routine of the canvas, which an inactive object cannot run.
  if (!gameObject().activeInHierarchy()) return;
  if (!canvasMaskTexture2D) {
    engine::log::Error("ImageChange3: " + name() + " was stroked before it was prepared");
    return;
  }
  Stroke(CanvasPixelOf(*this, startPos, width, height),
         CanvasPixelOf(*this, endPos, width, height));
  canvasMaskTexture2D->Apply();
  completeness = Share(rightCount, pointCount);
  completeness2 = Share(rightCount2, pointCount2);
  if (strokeDrawn) strokeDrawn();
  // Filling the mask also sets completeness to 1, so the half-way test below passes in the same
  // stroke and FinishEvent comes before FinishEvent_2.
  if (isZiDongBuQuan && completeness > kAutoCompleteShare) {
    DisplayOriginColor();
    FinishEvent.Invoke();
  }
  // Tested after each stroke, so listeners are called again for every stroke that ends above the
  // mark, not just the first.
  if (completeness > kHalfPainted) FinishEvent_2.Invoke();
  if (isSave_completeness && completeness > kHalfPainted) {
    isDuiHao = true;
    // The type name is filled once and then kept, while the item name follows the sprite on the
    // brush image; Save stores the item name.
    if (current_typeName.empty()) current_typeName = gameObject().name();
    const std::string brushName =
        brushImg && brushImg->sprite() ? brushImg->sprite()->name : std::string();
    if (current_itemName.empty() || current_itemName != brushName) current_itemName = brushName;
  }
}

// Paints the mask pixels within drawRange of the segment from p0 to p1. Needs an existing mask,
// which the caller checks, and leaves the upload to the caller.
void ImageChange3::Stroke(Point p0, Point p1) {
  engine::Texture& mask = *canvasMaskTexture2D;
  const int r = drawRange;
  // width and height are open fields that may no longer match the mask, so the smaller size bounds
  // the writes.
  const int w = std::min(width, mask.width()), h = std::min(height, mask.height());
  // The box around the segment, grown by r and cut to the mask, limits the distance tests. Points
  // (10, 20) and (50, 20) with r = 30 give x 0 to 80 and y 0 to 50 on a large canvas. A stroke
  // wholly outside gives an empty range: x = -100 yields x0 = 0 and x1 = -70.
  const int x0 = std::max(0, std::min(p0.x, p1.x) - r);
  const int x1 = std::min(w - 1, std::max(p0.x, p1.x) + r);
  const int y0 = std::max(0, std::min(p0.y, p1.y) - r);
  const int y1 = std::min(h - 1, std::max(p0.y, p1.y) + r);
  const engine::Texture* ref = displayDef ? displayDef->texture().get() : nullptr;
  std::span<Color32> px = mask.mutablePixels32();
  const std::array<bool, 256> painted = PaintedAlphas(*this);
  const auto fr = static_cast<float>(r);
  for (int y = y0; y <= y1; ++y) {
    Color32* row = px.data() + static_cast<std::size_t>(y) * mask.width();
    for (int x = x0; x <= x1; ++x) {
      if (MathVector2::PointToLineDistanceSegment(Point(x, y), p0, p1) > fr) continue;
      // Skipping painted pixels keeps overlapping strokes from counting a pixel twice.
      if (painted[row[x].a]) continue;
      ++rightCount;
      // A missing reference reads as transparent, so rightCount2 then stays unchanged.
      if (ClampedPixel(ref, x, y).a != 0) ++rightCount2;
      row[x] = kPainted;
    }
  }
}

// Sets the whole mask to one colour, uploads it and shows it again. The tallies are not recounted;
// callers look after completeness themselves.
void ImageChange3::FillMask(Color32 c) {
  if (!canvasMaskTexture2D) return;
  for (Color32& p : canvasMaskTexture2D->mutablePixels32())
    p = c;
  canvasMaskTexture2D->Apply();
  Draw();
}

void ImageChange3::DisplayOriginColor() {
  FillMask({0, 0, 0, 0});
  completeness = 1;
}

// Changes only the brush image, not colorImgIndex, so the brush used by the next bake stays the
// same. An empty slot leaves the current image showing.
void ImageChange3::ShowBrush(int index) {
  if (index < 0 || index >= static_cast<int>(brushSpriteArray.size())) {
    engine::log::Error("ImageChange3: " + name() + " has no brush " + std::to_string(index));
    return;
  }
  ShowSprite(brushImg, brushSpriteArray[static_cast<std::size_t>(index)]);
}

// The order matters: the bake needs the old mask and the old colorImgIndex, so both are replaced
// only afterwards. Clearing the mask first would lose the strokes made with the previous brush.
void ImageChange3::ChangeBrush(int index) {
  Completen_Init();
  AddTexture2Canvas();
  FillMask(kUnpainted);
  colorImgIndex = index;
  ShowBrush(index);
}

// An unknown name changes nothing. The search does not stop at a match, so among brushes sharing a
// name the last one stays selected.
void ImageChange3::ChangeBrush(const std::string& brushName) {
  for (std::size_t i = 0; i < brushSpriteArray.size(); ++i)
    if (brushSpriteArray[i] && brushSpriteArray[i]->name == brushName)
      ChangeBrush(static_cast<int>(i));
}

// Steps to the next brush and wraps: with three brushes, index 2 leads to (2 + 1) % 3 = 0. The
// empty check also prevents a modulo by zero.
void ImageChange3::ChangeBrushTest() {
  if (brushSpriteArray.empty()) return;
  ChangeBrush((colorImgIndex + 1) % static_cast<int>(brushSpriteArray.size()));
}

// Writes the current brush's pixels into the texture the canvas shows, wherever the mask is
// painted. The mask is left as it is, so the caller decides when to clear it.
void ImageChange3::AddTexture2Canvas() {
  std::shared_ptr<engine::Texture> target = TextureOf(imageCanvas);
  const bool hasBrush = colorImgIndex >= 0 &&
                        colorImgIndex < static_cast<int>(brushSpriteArray.size()) &&
                        brushSpriteArray[static_cast<std::size_t>(colorImgIndex)] &&
                        brushSpriteArray[static_cast<std::size_t>(colorImgIndex)]->texture();
  if (!target || !canvasMaskTexture2D || !hasBrush) {
    engine::log::Error("ImageChange3: " + name() + " has no picture, mask or brush to bake");
    return;
  }
  const engine::Texture& brush =
      *brushSpriteArray[static_cast<std::size_t>(colorImgIndex)]->texture();
  const engine::Texture& mask = *canvasMaskTexture2D;
  const int w = std::min(width, mask.width()), h = std::min(height, mask.height());
  // Equal widths mean one row offset fits all three pictures, and the height checks keep the row
  // pointers inside them.
  const bool direct = target->width() == mask.width() && brush.width() == mask.width() &&
                      target->height() >= h && brush.height() >= h;
  std::span<const Color32> m = mask.pixels32();
  const std::array<bool, 256> painted = PaintedAlphas(*this);
  if (direct) {
    // Painted alphas are those on one side of a threshold (the test is a comparison of the
    // alpha with a half), so each row bakes branch-free.
    const int count = static_cast<int>(std::count(painted.begin(), painted.end(), true));
    const bool high = Hide2Display;
    // The number of painted alphas fixes the threshold: 100 of them give first = 156 when high,
    // covering 156 to 255, or first = 100 when low, covering 0 to 99.
    const int first = high ? 256 - count : count;  // painted: a >= first (high) or a < first
    for (int y = 0; y < h; ++y) {
      const std::size_t row = static_cast<std::size_t>(y) * mask.width();
      BakeRow(m.data() + row, brush.pixels32().data() + row, target->mutablePixels32().data() + row,
              static_cast<std::size_t>(w), high, first);
    }
  } else {
    // Sizes differ, so each pixel is addressed by x and y; a smaller brush repeats its edge pixels
    // through clamp addressing.
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (painted[m[static_cast<std::size_t>(y) * mask.width() + x].a])
          target->SetPixel32(x, y, brush.GetPixel32(x, y));
  }
  target->Apply();
}

// Both mask images share the one mask texture, so a stroke needs only Apply to show. This must run
// again when a rebuild may have replaced the texture.
void ImageChange3::Draw() {
  if (!canvasMaskTexture2D) return;
  if (imageCanvasMask) ShowSprite(imageCanvasMask, WholeSprite(canvasMaskTexture2D, width, height));
  if (brushImgMask) ShowSprite(brushImgMask, WholeSprite(canvasMaskTexture2D, width, height));
}

// Bakes first, so that strokes still held only in the mask are part of the saved picture. If the
// store is unset or reports failure, the preferences stay untouched.
void ImageChange3::Save() {
  AddTexture2Canvas();
  if (!imageCanvas || !pictureStore.save || !pictureStore.save(imageCanvas->gameObject())) {
    engine::log::Warning(kNoSaverLog);
    return;
  }
  engine::log::Info(kSavedLog);
  if (!isSave_completeness) return;
  const std::string key = gameObject().name();
  // An empty item name removes the old entry, so a name from an earlier save does not linger.
  if (!current_itemName.empty())
    engine::prefs::SetString(key, current_itemName);
  else if (engine::prefs::HasKey(key))
    engine::prefs::DeleteKey(key);
}

// The store does the loading into the canvas object; the mask and the tallies are not reset here.
void ImageChange3::Load() {
  if (!imageCanvas || !pictureStore.load || !pictureStore.load(imageCanvas->gameObject())) {
    engine::log::Warning(kNoSaverLog);
    return;
  }
  engine::log::Info(kLoadedLog);
}

// The key is kept even without a canvas image; only passing it on to the store needs one.
void ImageChange3::SetSaveKey(const std::string& value) {
  saveKey = value;
  if (!imageCanvas) {
    engine::log::Error("ImageChange3: " + name() + " has no picture to save under " + value);
    return;
  }
  if (pictureStore.name) pictureStore.name(imageCanvas->gameObject(), value);
}

// True on an exact match only: name "brush" and num 2 match the index "brush_2".
bool ImageChange3::Comparative(const std::string& name, int num, const std::string& index) const {
  return index == name + "_" + std::to_string(num);
}

// Runs during static initialisation. The names are plain strings, so renaming a member does not
// rename its entry. The cast picks the overload of DisplayOriginColor without arguments, which a
// bare member pointer would leave ambiguous.
static const auto kRegImageChange3 =
    engine::Register<ImageChange3, engine::Behaviour>("ImageChange3")
        .Field("brushSpriteArray", &ImageChange3::brushSpriteArray)
        .Field("drawRange", &ImageChange3::drawRange)
        .Field("dragItem", &ImageChange3::dragItem)
        .Field("saveKey", &ImageChange3::saveKey)
        .Field("soundName", &ImageChange3::soundName)
        .Field("displayDef", &ImageChange3::displayDef)
        .Field("width", &ImageChange3::width)
        .Field("height", &ImageChange3::height)
        .Field("Hide2Display", &ImageChange3::Hide2Display)
        .Field("canvasMaskTexture2D", &ImageChange3::canvasMaskTexture2D)
        .Field("canvasTexture2D", &ImageChange3::canvasTexture2D)
        .Field("colorImgIndex", &ImageChange3::colorImgIndex)
        .Field("imageCanvas", &ImageChange3::imageCanvas)
        .Field("imageCanvasMask", &ImageChange3::imageCanvasMask)
        .Field("brushImg", &ImageChange3::brushImg)
        .Field("brushImgMask", &ImageChange3::brushImgMask)
        .Field("rightCount", &ImageChange3::rightCount)
        .Field("pointCount", &ImageChange3::pointCount)
        .Field("pointCount2", &ImageChange3::pointCount2)
        .Field("rightCount2", &ImageChange3::rightCount2)
        .Field("completeness", &ImageChange3::completeness)
        .Field("completeness2", &ImageChange3::completeness2)
        .Field("isSave_completeness", &ImageChange3::isSave_completeness)
        .Field("FinishEvent", &ImageChange3::FinishEvent)
        .Field("FinishEvent_2", &ImageChange3::FinishEvent_2)
        .Field("current_itemName", &ImageChange3::current_itemName)
        .Field("current_typeName", &ImageChange3::current_typeName)
        .Field("isZiDongBuQuan", &ImageChange3::isZiDongBuQuan)
        .Field("isDuiHao", &ImageChange3::isDuiHao)
        .Field("zeroValue", &ImageChange3::zeroValue)
        .Field("imageChange", &ImageChange3::imageChange)
        .Method("Play", &ImageChange3::Play)
        .Method("DisplayDef", &ImageChange3::DisplayDef)
        .Method("DisplayOriginColor",
                static_cast<void (ImageChange3::*)()>(&ImageChange3::DisplayOriginColor))
        .Method("ChangeBrushTest", &ImageChange3::ChangeBrushTest)
        .Method("Save", &ImageChange3::Save)
        .Method("Load", &ImageChange3::Load)
        .Method("Init", &ImageChange3::Init)
        .Method("Completen_Init", &ImageChange3::Completen_Init)
        .Method("AddTexture2Canvas", &ImageChange3::AddTexture2Canvas)
        .Method("Draw", &ImageChange3::Draw);

}  // namespace game
