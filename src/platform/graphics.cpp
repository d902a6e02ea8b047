/*
 * Implements hit testing, native sizing and text placement for UI graphics, and registers their
 * types by name. An image's hit test maps a point in the rectangle to a sprite texel and compares
 * its alpha with the threshold. Text leaves measuring and line breaking to font::LayOut and adds
 * line height and alignment; it keeps no layout between calls, so a changed field shows in the
 * next query.
 */
#include "platform/graphics.h"

#include <algorithm>
#include <vector>

#include "platform/canvas.h"
#include "platform/font.h"
#include "platform/log.h"
#include "platform/texture.h"
#include "platform/ui_widgets.h"

namespace engine {

// ---- Graphic --------------------------------------------------------------------------------

void Graphic::set_raycastTarget(bool on) {
  if (on == raycastTarget_) return;
  raycastTarget_ = on;
  MarkSceneChanged();
}

RectTransform& Graphic::rectTransform() const {
  // Throws rather than returning null when the object has a plain transform; Awake adds a
  // RectTransform for that reason.
  auto* rt = dynamic_cast<RectTransform*>(&transform());
  if (!rt) throw NullHandleError();
  return *rt;
}

Ref<Canvas> Graphic::canvas() const {
  return Canvas::Of(gameObject());
}

float Graphic::effectiveAlpha() const {
  return color_.a * CanvasGroup::AlphaFor(gameObject());
}

bool Graphic::IsRaycastLocationValid(Vec2) const {
  return true;
}

void Graphic::Awake() {
  if (!dynamic_cast<RectTransform*>(&transform())) gameObject().AddComponent<RectTransform>();
}

void Graphic::OnEnable() {
  MarkSceneChanged();
}

void Graphic::OnDisable() {
  MarkSceneChanged();
}

// ---- Image ----------------------------------------------------------------------------------

void Image::set_alphaHitTestMinimumThreshold(float t) {
  if (t == alphaThreshold_) return;
  alphaThreshold_ = t;
  MarkSceneChanged();
}

bool Image::IsRaycastLocationValid(Vec2 p) const {
  // The order of these tests matters: a threshold of 0 or less accepts every point, one above 1
  // rejects every point even without a sprite, and in between an image with no texture to read
  // accepts.
  if (alphaThreshold_ <= 0) return true;
  if (alphaThreshold_ > 1) return false;
  if (!sprite_ || !sprite_->texture()) return true;
  Rect r = rectTransform().rect();
  if (r.width <= 0 || r.height <= 0) return false;
  // The point as shares of the rectangle, clamped so that one outside it reads the nearest edge of
  // the sprite.
  Vec2 uv{mathf::Clamp01((p.x - r.x) / r.width), mathf::Clamp01((p.y - r.y) / r.height)};
  // The alpha of the sprite's texel under the point, (0,0) being its lower-left corner.
  const Rect& sr = sprite_->rect();
  int x = static_cast<int>(std::floor(sr.x + uv.x * sr.width));
  int y = static_cast<int>(std::floor(sr.y + uv.y * sr.height));
  // A share of exactly 1 lands one texel too far: a sprite starting at 16 and 8 wide gives 24,
  // which is brought back to 23.
  x = std::clamp(x, static_cast<int>(sr.x), static_cast<int>(sr.xMax()) - 1);
  y = std::clamp(y, static_cast<int>(sr.y), static_cast<int>(sr.yMax()) - 1);
  return sprite_->texture()->GetPixel(x, y).a >= alphaThreshold_;
}

namespace {
float CanvasPixelsPerUnit(const GameObject& go) {
  Ref<Canvas> c = Canvas::Of(go);
  return c ? c->referencePixelsPerUnit : 100.0f;
}
void SetNative(RectTransform& rt, Vec2 size) {
  // Bringing the anchors together first lets the size delta stand for the whole size, not a
  // difference from the span between them.
  rt.set_anchorMax(rt.anchorMin());
  rt.set_sizeDelta(size);
}
}  // namespace

void Image::SetNativeSize() {
  if (!sprite_) return;
  // A sprite of 200 pixels per unit on a canvas of 100 gives 2, so 64 pixels become 32 units. A
  // ratio that is not positive counts as 1, which keeps the division below defined.
  float ppu = sprite_->pixelsPerUnit() / CanvasPixelsPerUnit(gameObject());
  if (ppu <= 0) ppu = 1;
  SetNative(rectTransform(), sprite_->rect().size() / ppu);
}

void RawImage::SetNativeSize() {
  if (!texture_) return;
  // Only the shown part counts: a texture 256 wide with a uvRect width of 0.5 gives 128. The
  // canvas's pixels per unit play no part here, unlike for Image.
  SetNative(rectTransform(), {static_cast<float>(texture_->width()) * uvRect.width,
                              static_cast<float>(texture_->height()) * uvRect.height});
}

// ---- Text ----------------------------------------------------------------------------------

float Text::preferredWidth() const {
  // Uses each line's advance, so trailing spaces count here although alignment ignores them.
  float best = 0;
  for (const auto& line : font::LayOut(text_, static_cast<float>(fontSize), 0))
    best = std::max(best, line.advance);
  return best;
}

int Text::lineCount() const {
  // Stays 0, which turns wrapping off, with Overflow or without a RectTransform. An empty text
  // still counts as one line, so preferredHeight tests for it separately.
  float width = 0;
  if (horizontalOverflow == HorizontalWrap::Wrap)
    if (auto* rt = dynamic_cast<RectTransform*>(&transform())) width = rt->rect().width;
  return static_cast<int>(font::LayOut(text_, static_cast<float>(fontSize), width).size());
}

float Text::preferredHeight() const {
  return text_.empty() ? 0 : static_cast<float>(lineCount()) * lineHeight();
}

std::vector<Text::LaidOutLine> Text::LayOutIn(const Rect& r) const {
  std::vector<LaidOutLine> out;
  const auto size = static_cast<float>(fontSize);
  if (!(size > 0) || text_.empty()) return out;
  const bool wrap = horizontalOverflow == HorizontalWrap::Wrap;
  auto lines = font::LayOut(text_, size, wrap ? r.width : 0);
  const float lineH = lineHeight();
  const float block = lineH * static_cast<float>(lines.size());
  const int anchor = static_cast<int>(alignment);
  // TextAnchor runs row by row, three columns each, so its order must stay as it is: MiddleRight
  // is 5, which gives column 2 and row 1.
  const int column = anchor % 3, row = anchor / 3;
  // The upper edge of the whole block, with y growing upwards. A block 40 high centred in a
  // rectangle from 0 to 100 starts at 50 + 20 = 70.
  const float top = row == 0 ? r.yMax() : row == 1 ? r.center().y + block / 2 : r.yMin() + block;
  // The em box sits in the middle of its line, split by the font's ascent and descent.
  const float baselineDrop = (lineH - size) / 2 + size * font::AscentShare();
  out.reserve(lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // Lines follow each other downwards. With font size 20, line height 30 and ascent share 0.8,
    // the baseline is 5 + 16 = 21 below this top.
    const float lineTop = top - lineH * static_cast<float>(i);
    // Taking width and not advance keeps trailing spaces from shifting centred or right-aligned
    // lines.
    const float width = lines[i].width;
    const float start = column == 0   ? r.xMin()
                        : column == 1 ? r.center().x - width / 2
                                      : r.xMax() - width;
    out.push_back({std::move(lines[i]),
                   {start, lineTop - baselineDrop},
                   {start, lineTop - lineH, width, lineH}});
  }
  return out;
}

// ---- Registration ---------------------------------------------------------------------------

static const auto kRegGraphic =
    Register<Graphic, Behaviour>("Graphic")
        .Property("color", &Graphic::color, &Graphic::set_color)
        .Property("raycastTarget", &Graphic::raycastTarget, &Graphic::set_raycastTarget);

// Members whose setters do more than assign go through Property: fillAmount is clamped, the
// threshold marks the scene, and the sprite travels with the name its data gave.
static const auto kRegImage =
    Register<Image, Graphic>("Image")
        .Property("sprite", &Image::spriteField, &Image::set_spriteField)
        .Field("type", &Image::type)
        .Field("preserveAspect", &Image::preserveAspect)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillClockwise", &Image::fillClockwise)
        .Property("fillAmount", &Image::fillAmount, &Image::set_fillAmount)
        .Property("alphaHitTestMinimumThreshold", &Image::alphaHitTestMinimumThreshold,
                  &Image::set_alphaHitTestMinimumThreshold)
        .Method("SetNativeSize", &Image::SetNativeSize);

static const auto kRegRawImage =
    Register<RawImage, Graphic>("RawImage")
        .Property("texture", &RawImage::textureField, &RawImage::set_textureField)
        .Field("uvRect", &RawImage::uvRect)
        .Method("SetNativeSize", &RawImage::SetNativeSize);

// The text is private and goes through its accessors; the others are public members bound
// directly.
static const auto kRegText = Register<Text, Graphic>("Text")
                                 .Property("text", &Text::text, &Text::set_text)
                                 .Field("fontSize", &Text::fontSize)
                                 .Field("lineSpacing", &Text::lineSpacing)
                                 .Field("alignment", &Text::alignment)
                                 .Field("horizontalOverflow", &Text::horizontalOverflow);

}  // namespace engine
