// UI widgets: canvas groups, buttons, sliders, scrollbars, masks and the outline effect.
#pragma once

#include "platform/event_system.h"
#include "platform/graphics.h"
#include "platform/ui_events.h"

namespace engine {

// Settings for a subtree: its alpha multiplies down the tree, "blocks raycasts" off makes the
// subtree transparent to touches, "interactable" off disables the widgets in it. A group with
// "ignore parent groups" stops the groups above it from counting.
class CanvasGroup : public Behaviour, public UIPart {
 public:
  Kind uiKind() const override { return Kind::Group; }
  float alpha() const { return alpha_; }
  void set_alpha(float a) { alpha_ = mathf::Clamp01(a); }
  bool interactable() const { return interactable_; }
  void set_interactable(bool on) { interactable_ = on; }
  bool blocksRaycasts() const { return blocksRaycasts_; }
  void set_blocksRaycasts(bool on);
  bool ignoreParentGroups() const { return ignoreParentGroups_; }
  void set_ignoreParentGroups(bool on);

  // What the enabled groups at and above `go` make of it.
  static float AlphaFor(const GameObject& go);
  static bool InteractableFor(const GameObject& go);
  static bool BlocksRaycastsFor(const GameObject& go);

 protected:
  void OnEnable() override { MarkSceneChanged(); }
  void OnDisable() override { MarkSceneChanged(); }

 private:
  float alpha_ = 1;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
  bool ignoreParentGroups_ = false;
};

// Base of the interactive widgets: the interactable flag and the pointer state.
class Selectable : public Behaviour,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public PointerEnterHandler,
                   public PointerExitHandler {
 public:
  Selectable() = default;
  // Copies the settings, not the pointer state.
  Selectable(const Selectable& o)
      : Behaviour(o), targetGraphic(o.targetGraphic), interactable_(o.interactable_) {}

  bool interactable() const { return interactable_; }
  void set_interactable(bool on) { interactable_ = on; }
  // Interactable itself and not disabled by a canvas group above.
  bool IsInteractable() const;
  Ref<Graphic> targetGraphic;

  bool isPointerDown() const { return pointerDown_; }
  bool isPointerInside() const { return pointerInside_; }

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnPointerEnter(PointerEventData& e) override;
  void OnPointerExit(PointerEventData& e) override;

 protected:
  void OnDisable() override;

 private:
  bool interactable_ = true;
  bool pointerDown_ = false;
  bool pointerInside_ = false;
};

class Button : public Selectable, public PointerClickHandler {
 public:
  Event<> onClick;
  void OnPointerClick(PointerEventData& e) override;
};

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

// A value in a range, shown by a fill rectangle (or filled image) and a handle, set by pressing
// and dragging along the slider.
class Slider : public Selectable, public InitializePotentialDragHandler, public DragHandler {
 public:
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  SliderDirection direction = SliderDirection::LeftToRight;
  float minValue() const { return min_; }
  void set_minValue(float v);
  float maxValue() const { return max_; }
  void set_maxValue(float v);
  bool wholeNumbers() const { return wholeNumbers_; }
  void set_wholeNumbers(bool on);
  float value() const { return value_; }
  void set_value(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  float normalizedValue() const;
  void set_normalizedValue(float v);
  Event<float> onValueChanged;

  void OnPointerDown(PointerEventData& e) override;
  void OnInitializePotentialDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;

 protected:
  void OnEnable() override;

 private:
  void Set(float v, bool notify);
  void UpdateVisuals();
  void UpdateDrag(const PointerEventData& e, const Camera* cam);
  float min_ = 0, max_ = 1;
  bool wholeNumbers_ = false;
  float value_ = 0;
  Vec2 offset_;  // where the handle was grabbed
};

// A value from 0 to 1 with a handle of a given size, dragged along its track.
class Scrollbar : public Selectable,
                  public InitializePotentialDragHandler,
                  public BeginDragHandler,
                  public DragHandler {
 public:
  Ref<RectTransform> handleRect;
  SliderDirection direction = SliderDirection::LeftToRight;
  float value() const { return value_; }
  void set_value(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  // The handle's share of the track.
  float size() const { return size_; }
  void set_size(float s);
  Event<float> onValueChanged;

  void OnInitializePotentialDrag(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;

 protected:
  void OnEnable() override;

 private:
  void Set(float v, bool notify);
  void UpdateVisuals();
  float value_ = 0;
  float size_ = 0.2f;
  Vec2 offset_;
};

// Clips the touches (and the drawing) of its subtree to its rectangle.
class Mask : public Behaviour, public UIPart {
 public:
  Kind uiKind() const override { return Kind::Mask; }
  bool showMaskGraphic = true;

 protected:
  void OnEnable() override { MarkSceneChanged(); }
  void OnDisable() override { MarkSceneChanged(); }
};

// A coloured outline drawn around its graphic; switching the component switches the effect.
class Outline : public Behaviour {
 public:
  Color effectColor{0, 0, 0, 0.5f};
  Vec2 effectDistance{1, -1};
  bool useGraphicAlpha = true;
};

}  // namespace engine
