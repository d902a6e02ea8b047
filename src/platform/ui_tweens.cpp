/*
 * Each function hands To a getter, a setter, an end value and a duration, and gives no start
 * value, so the getter is the only source of the current one. The component's address is both
 * captured by the two lambdas and passed as the target, which ties the target check to the object
 * they touch. Functions that drive one channel of a vector or colour add a mask.
 */
#include "platform/ui_tweens.h"

#include "platform/graphics.h"
#include "platform/rect_transform.h"
#include "platform/ui_widgets.h"

namespace engine::tweens {

// The target outlives none of these calls: the tween system checks it before every get and set.

Tween AnchorPosTo(RectTransform& t, Vec2 end, double duration) {
  RectTransform* p = &t;
  return To([p] { return p->anchoredPosition(); }, [p](Vec2 v) { p->set_anchoredPosition(v); }, end,
            duration, p);
}
Tween AnchorPosXTo(RectTransform& t, float x, double duration) {
  RectTransform* p = &t;
  // The zero y only fills the vector: for x = 50 the end is (50, 0), and kTweenX keeps the tween
  // to x.
  return To([p] { return p->anchoredPosition(); }, [p](Vec2 v) { p->set_anchoredPosition(v); },
            Vec2{x, 0}, duration, p, kTweenX);
}
Tween AnchorPosYTo(RectTransform& t, float y, double duration) {
  RectTransform* p = &t;
  return To([p] { return p->anchoredPosition(); }, [p](Vec2 v) { p->set_anchoredPosition(v); },
            Vec2{0, y}, duration, p, kTweenY);
}

Tween FadeTo(CanvasGroup& g, float alpha, double duration) {
  CanvasGroup* p = &g;
  return To([p] { return p->alpha(); }, [p](float a) { p->set_alpha(a); }, alpha, duration, p);
}
Tween FadeTo(Image& image, float alpha, double duration) {
  Image* p = &image;
  // The black is filler too; without kTweenAlpha the image would also darken as it fades.
  return To([p] { return p->color(); }, [p](Color c) { p->set_color(c); }, Color{0, 0, 0, alpha},
            duration, p, kTweenAlpha);
}
Tween FadeTo(Text& text, float alpha, double duration) {
  Text* p = &text;
  return To([p] { return p->color(); }, [p](Color c) { p->set_color(c); }, Color{0, 0, 0, alpha},
            duration, p, kTweenAlpha);
}
Tween ColorTo(Image& image, Color color, double duration) {
  Image* p = &image;
  // No mask here, so the alpha of the end colour is tweened along with red, green and blue.
  return To([p] { return p->color(); }, [p](Color c) { p->set_color(c); }, color, duration, p);
}
Tween ColorTo(Text& text, Color color, double duration) {
  Text* p = &text;
  return To([p] { return p->color(); }, [p](Color c) { p->set_color(c); }, color, duration, p);
}
Tween FillTo(Image& image, float amount, double duration) {
  Image* p = &image;
  return To([p] { return p->fillAmount(); }, [p](float v) { p->set_fillAmount(v); }, amount,
            duration, p);
}

Tween ValueTo(Slider& slider, float value, double duration) {
  Slider* p = &slider;
  // Steps go through set_value, like any other assignment to the slider.
  return To([p] { return p->value(); }, [p](float v) { p->set_value(v); }, value, duration, p);
}
Tween ValueTo(Scrollbar& scrollbar, float value, double duration) {
  Scrollbar* p = &scrollbar;
  return To([p] { return p->value(); }, [p](float v) { p->set_value(v); }, value, duration, p);
}

}  // namespace engine::tweens
