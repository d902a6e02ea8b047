// Tween starters for UI components: anchored positions of rect transforms, alpha of canvas
// groups, colours and fill of images, text colours, slider and scrollbar values. Thin functions
// over the custom tweens of tween.h; each tween's target is the component, so
// tweens::Kill(component, ...) finds it (a rect transform is its object's transform).
#pragma once

#include "platform/tween.h"

namespace engine {

class RectTransform;
class CanvasGroup;
class Image;
class Text;
class Slider;
class Scrollbar;

namespace tweens {

Tween AnchorPosTo(RectTransform& t, Vec2 end, double duration);
Tween AnchorPosXTo(RectTransform& t, float x, double duration);
Tween AnchorPosYTo(RectTransform& t, float y, double duration);

Tween FadeTo(CanvasGroup& g, float alpha, double duration);
Tween FadeTo(Image& image, float alpha, double duration);
Tween FadeTo(Text& text, float alpha, double duration);
Tween ColorTo(Image& image, Color color, double duration);
Tween ColorTo(Text& text, Color color, double duration);
Tween FillTo(Image& image, float amount, double duration);

Tween ValueTo(Slider& slider, float value, double duration);
Tween ValueTo(Scrollbar& scrollbar, float value, double duration);

}  // namespace tweens
}  // namespace engine
