// UI graphics: the drawable components of a canvas. Each carries a colour and a raycast-target
// flag; images hold a sprite (with fill and an alpha hit-test threshold), raw images a texture and
// the rectangle of it they show, texts a string whose preferred size follows its content.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/font.h"
#include "platform/rect_transform.h"
#include "platform/texture.h"
#include "platform/ui_part.h"

namespace engine {

class Canvas;
class Sprite;
class Texture;

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

class Graphic : public Behaviour, public UIPart {
 public:
  Kind uiKind() const override { return Kind::Graphic; }
  Color color() const { return color_; }
  void set_color(Color c) { color_ = c; }
  // Only raycast targets catch touches; a fully transparent one still does.
  bool raycastTarget() const { return raycastTarget_; }
  void set_raycastTarget(bool on);

  RectTransform& rectTransform() const;
  // The canvas that draws this graphic: the nearest active, enabled one above it.
  Ref<Canvas> canvas() const;
  // The colour's alpha times the alpha of every canvas group above.
  float effectiveAlpha() const;

  // A graphic may refuse touches on parts of its rectangle (a point in its local space).
  virtual bool hasRaycastFilter() const { return false; }
  virtual bool IsRaycastLocationValid(Vec2 localPoint) const;

 protected:
  Graphic() = default;
  Graphic(const Graphic&) = default;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  Color color_ = Color::White();
  bool raycastTarget_ = true;
};

class Image : public Graphic {
 public:
  enum class Type { Simple, Sliced, Tiled, Filled };
  // Fill origins: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top; Radial90 0 lower-left,
  // 1 upper-left, 2 upper-right, 3 lower-right; Radial180 and Radial360 0 bottom, 1 left/right,
  // 2 top, 3 right/left.
  enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

  Image() = default;

  const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
  void set_sprite(std::shared_ptr<Sprite> s) { sprite_ = std::move(s); }
  // The picture the image's data (scene or template) named, loaded or not; empty when it named
  // none. Kept when code sets another sprite, and copied with the image.
  const std::string& namedSprite() const { return namedSprite_; }
  NamedPicture<Sprite> spriteField() const { return {sprite_, namedSprite_}; }
  void set_spriteField(NamedPicture<Sprite> f) {
    sprite_ = std::move(f.picture);
    namedSprite_ = std::move(f.named);
  }
  Type type = Type::Simple;
  bool preserveAspect = false;
  FillMethod fillMethod = FillMethod::Radial360;
  int fillOrigin = 0;
  bool fillClockwise = true;
  float fillAmount() const { return fillAmount_; }
  void set_fillAmount(float f) { fillAmount_ = mathf::Clamp01(f); }
  // Touches on pixels whose alpha is below the threshold miss the image (0: no test; the
  // sprite's alpha is read through the picture hooks).
  float alphaHitTestMinimumThreshold() const { return alphaThreshold_; }
  void set_alphaHitTestMinimumThreshold(float t);

  // Sizes the rectangle to the sprite's pixels (scaled by the canvas's pixels per unit).
  void SetNativeSize();

  bool hasRaycastFilter() const override { return alphaThreshold_ > 0; }
  bool IsRaycastLocationValid(Vec2 localPoint) const override;

 private:
  std::shared_ptr<Sprite> sprite_;
  std::string namedSprite_;
  float fillAmount_ = 1;
  float alphaThreshold_ = 0;
};

class RawImage : public Graphic {
 public:
  RawImage() = default;
  const std::shared_ptr<Texture>& texture() const { return texture_; }
  void set_texture(std::shared_ptr<Texture> t) { texture_ = std::move(t); }
  // As Image::namedSprite.
  const std::string& namedTexture() const { return namedTexture_; }
  NamedPicture<Texture> textureField() const { return {texture_, namedTexture_}; }
  void set_textureField(NamedPicture<Texture> f) {
    texture_ = std::move(f.picture);
    namedTexture_ = std::move(f.named);
  }
  // The part of the texture shown, in normalised texture coordinates.
  Rect uvRect{0, 0, 1, 1};
  void SetNativeSize();

 private:
  std::shared_ptr<Texture> texture_;
  std::string namedTexture_;
};

// Text is measured with the UI's font (platform/font.h), the one the compositor draws with: a
// character advances as the font says; a line is font size times line spacing high; words wrap
// at spaces, wide characters anywhere.
class Text : public Graphic {
 public:
  enum class HorizontalWrap { Wrap, Overflow };

  Text() = default;
  const std::string& text() const { return text_; }
  void set_text(std::string t) { text_ = std::move(t); }
  int fontSize = 14;
  float lineSpacing = 1;
  TextAnchor alignment = TextAnchor::UpperLeft;
  HorizontalWrap horizontalOverflow = HorizontalWrap::Wrap;

  // The width of the widest line without wrapping, and the height of the text wrapped to the
  // rectangle's width (no wrapping with Overflow or a width of 0).
  float preferredWidth() const;
  float preferredHeight() const;
  int lineCount() const;
  float lineHeight() const { return static_cast<float>(fontSize) * lineSpacing; }

  // The lines as they are drawn in `rect` (the text's rectangle, in its own space): each line's
  // glyphs, where its pen starts on the baseline, and its box, as wide as its glyphs without the
  // spaces at its end and one line height high, placed by the alignment. Nothing clips them to
  // the rectangle.
  struct LaidOutLine {
    font::TextLine line;
    Vec2 pen;
    Rect box;
  };
  std::vector<LaidOutLine> LayOutIn(const Rect& rect) const;

 private:
  std::string text_;
};

}  // namespace engine
