// Item display animations: a hidden item that appears with a flourish when something reaches it
// ("AnimPlay" from the drag and carry pieces, "ShowGuide" while a hint is due), a row of items
// shown one after another, and a cross-fade from an old picture to a new one. Every wait is on
// game time.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/ui_events.h"
#include "presentation/view_item_display.h"

namespace game {

class UIMovePath;

class ItemDisplayAnimBase : public engine::Behaviour {
 public:
  static inline const std::string kAnimPlayLog = "AnimPlay 11";
  static inline const std::string kPlayAnimLog = "PlayAnim 11";
  static inline const std::string kShowGuideLog = "ShowGuide";
  static inline const std::string kHideGuideLog = "HideGuide";

  engine::Event<> finEvent;

  virtual void Show() {}
  // The arrow hint at the item.
  virtual void ShowGuide();
  virtual void HideGuide() {}

  // Both run the item's own show; the log line tells which message came.
  void AnimPlay();
  void PlayAnim();
  void Play() {}
  void Finish() { finEvent.Invoke(); }
};

// Pops in (scale, optional turn and fade) with the small-success effect and sound.
class ItemDisplayAnim : public ItemDisplayAnimBase {
 public:
  // The show draws on top for this long through its own canvas, which it then removes.
  static constexpr int kTopSortingOrder = 88;

  bool IsRotate = false;
  bool topLayerWhenAnim = false;
  std::string soundName = "huanyifu";
  bool IsScale = true;
  float scaleStart = 0.01f;
  float scaleEnd = 1.1f;
  float defAlpha = 0;
  bool IsFade = false;
  float time = 1;
  engine::Event<> showEvent;
  bool AutoParticle = true;

  void Show() override;

 protected:
  void Awake() override;
};

// The same show; the hint is a dashed outline faded in and out.
class ItemDisplayAnimWithGuide : public ItemDisplayAnim {
 public:
  static constexpr float kGuideFadeTime = 0.25f;

  engine::Ref<engine::Transform> xuXian;

  void ShowGuide() override;
  void HideGuide() override;

 private:
  void FadeOutline(float alpha);
};

// Appears at the start of a path and travels it.
class ItemDisplayAnim2 : public ItemDisplayAnimBase {
 public:
  static constexpr double kEffectDelay = 1;

  bool IsRotate = false;
  bool IsScale = true;
  bool IsFade = false;
  float time = 1;
  float scaleValue = 1.1f;
  bool AutoParticle = true;
  std::string soundName = "huanyifu";
  engine::Ref<UIMovePath> movePath;

  void Show() override;

 protected:
  void Awake() override;
};

// Appears on top and scales to `scaleEndValue`. Its Play and Finish are its own (Finish fires
// its own finEvent, not the base's).
class ItemDisplayAnim3 : public ItemDisplayAnimBase {
 public:
  static inline const std::string kSound = "huanyifu";

  float time = 1;
  float scaleEndValue = 1;
  bool AutoParticle = true;
  engine::Event<> finEvent;

  void Show() override;
  void Play() {}
  void Finish() { finEvent.Invoke(); }

 protected:
  void Awake() override;
};

// A row of items shown one after another with a fade or a scale; a record held by a component.
class ItemDisplayInOrder {
 public:
  using EngineRecord = void;

  engine::Ref<engine::Transform> displayTranParent;
  std::vector<engine::Ref<engine::Transform>> displayArray;
  DisplayAnimType displayAnimType = DisplayAnimType::Fade;
  int currentIndex = 0;
  bool autoDisplayFirstItem = false;
  bool displayLastItem = true;
  engine::Event<> finishEvent;

  virtual ~ItemDisplayInOrder() = default;

  virtual void Init();
  virtual void Play();
  // One step forward; false once the row is done. finishEvent fires with the step that ends the
  // row; steps past the end do nothing.
  virtual bool ShowNext();
  // One step backward; false once item 0 is reached, with finishEvent on that step only.
  virtual bool ShowFinal();

  int count() const { return static_cast<int>(displayArray.size()); }
  void HideAllImmediate();
  void ShowItem(const engine::Ref<engine::Transform>& item, bool isShow = true,
                float duration = 0.5f);
  // An index outside the list does nothing.
  void SetDisplay(int index, bool value = true);
};

// The row plays by itself: `duration` seconds for all items.
class ItemDisplayInOrderAuto : public ItemDisplayInOrder {
 public:
  bool AutoShowFirstItem = true;
  float duration = 0;

  void Init() override;
  void Play() override;
  bool ShowNext() override;

 private:
  // Tells a scheduled step whether its row still exists; a copy of the row gets its own.
  struct LifeToken {
    LifeToken() = default;
    LifeToken(const LifeToken&) {}
    LifeToken& operator=(const LifeToken&) { return *this; }
    std::shared_ptr<char> alive = std::make_shared<char>();
  };
  LifeToken life_;
};

// Cross-fades `itemOld` out and `itemNew` in.
class ItemFadeChange : public engine::Behaviour {
 public:
  static constexpr float kFadeTime = 0.5f;

  engine::Ref<engine::Transform> itemNew;
  engine::Ref<engine::Transform> itemOld;

  void Play();
  void Show() { Play(); }
  void AnimPlay() { Play(); }
  void PlayAnim() { Play(); }
  // Scene building: finds the children "new" and "old" when unset and shows the old one.
  void EditorInit();
};

}  // namespace game
