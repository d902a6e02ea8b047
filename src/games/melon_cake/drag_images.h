// The drag side of the melon game's older drag-and-drop kit. DragImage_1 leaves the item in place
// and drags a separate visual under one app-wide lock, arms its drop target while it is dragged,
// restarts an attached arrow chain, forwards a press on a locked item to its video lock, and has
// hooks for the cake scene's pickers and the batter scene's stations. DragImage_0 and its
// variants drag the image itself and pair with the pointer-enter targets of the same suffix.
// A press on a switched-off drag image wiggles it (ClickRock).
#pragma once

#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/event_system.h"
#include "platform/ui_events.h"

namespace game {

class DropImage_1;

// The child a video lock puts over a locked item.
inline const std::string kRewardOverlayName = "RewardAdBtnPrefab(Clone)";

// Moves `moved` to the pointer, projected onto the plane of `moved`'s rectangle through the
// camera of the press; false when it has no rectangle or the plane is seen edge-on.
bool FollowPointer(engine::Transform& moved, const engine::PointerEventData& e);
// Whether an object (and what is below it) catches touches: its canvas group, added if missing.
void SetReceivesInput(const engine::Ref<engine::GameObject>& go, bool on);

class DragImage_1 : public engine::Behaviour,
                    public engine::PointerDownHandler,
                    public engine::PointerUpHandler,
                    public engine::BeginDragHandler,
                    public engine::DragHandler,
                    public engine::EndDragHandler {
 public:
  static inline const std::string kPickerContent = "Class2_content";
  static inline const std::string kPickerTarget = "drop_zhanban";

  engine::Vec3 vectorStart{};
  engine::Ref<engine::GameObject> shou_hide;
  engine::Ref<engine::GameObject> shou_show;
  engine::Ref<engine::GameObject> traget;
  engine::Ref<engine::GameObject> hide_go;
  engine::Ref<engine::GameObject> hide_;
  engine::Ref<DropImage_1> drop;
  engine::Ref<engine::GameObject> arrow;
  int SiblingIndex = 0;
  engine::Ref<engine::GameObject> go;
  bool isDrag = false;
  bool isDown = false;
  bool isHide_go2 = false;
  bool isGonum = false;
  engine::Event<> ChildActionStartEvent;
  engine::Event<> ChildActionStopEvent;
  engine::Event<> finEvent;

  void Play() {}
  void Finish() { finEvent.Invoke(); }

  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;
  void OnBeginDrag(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;
  void OnEndDrag(engine::PointerEventData& e) override;

 protected:
  void Start() override;
  // The lock of an accepted drag is released here: a disabled item gets no release.
  void OnDisable() override;

 private:
  bool Locked() const;
  void StartArrow();
  void BindPickerTarget();
  void BatterHooks();
};

// What the drag-in-place images share; each class registers only its own fields.
class DragInPlaceImage : public engine::Behaviour,
                         public engine::BeginDragHandler,
                         public engine::DragHandler,
                         public engine::EndDragHandler {
 public:
  engine::Vec3 vectorStart{};
  engine::Ref<engine::GameObject> shou_hide;
  engine::Ref<engine::GameObject> shou_show;
  engine::Ref<engine::GameObject> shou_show_go;
  engine::Ref<engine::GameObject> show_canvas;
  engine::Ref<engine::GameObject> hide_;
  engine::Ref<engine::GameObject> traget;
  std::vector<engine::Ref<engine::GameObject>> yz;
  int SiblingIndex = 0;
  bool isDrag = false;
  bool isSound = false;
  bool isSound1 = false;
  std::string soundName;
  bool isLastSibling = false;
  bool isMoveLimit = false;
  int minx = 0;
  int miny = 0;
  int maxx = 0;
  int maxy = 0;
  engine::Event<> finEvent;

  void Play() {}
  void Finish() { finEvent.Invoke(); }

  void OnBeginDrag(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;
  void OnEndDrag(engine::PointerEventData& e) override;

 protected:
  enum class Kind { Plain, KaFeiDou, ShaoZi, WanZi };
  explicit DragInPlaceImage(Kind kind) : kind_(kind) {}
  void Start() override;
  void Update() override;

 private:
  Kind kind_;
};

class DragImage_0 : public DragInPlaceImage {
 public:
  DragImage_0() : DragInPlaceImage(Kind::Plain) {}
};

class DragImage_kafeidou : public DragInPlaceImage {
 public:
  DragImage_kafeidou() : DragInPlaceImage(Kind::KaFeiDou) {}
};

class DragImage_shaozi : public DragInPlaceImage {
 public:
  DragImage_shaozi() : DragInPlaceImage(Kind::ShaoZi) {}
};

class DragImage_wanzi : public DragInPlaceImage {
 public:
  DragImage_wanzi() : DragInPlaceImage(Kind::WanZi) {}
};

// Drags a separate visual, like DragImage_1, without the lock, targets or hooks.
class DragImage_yinliao : public engine::Behaviour,
                          public engine::BeginDragHandler,
                          public engine::DragHandler,
                          public engine::EndDragHandler {
 public:
  engine::Vec3 vectorStart{};
  engine::Ref<engine::GameObject> shou_hide;
  engine::Ref<engine::GameObject> shou_show;
  engine::Ref<engine::GameObject> traget;
  engine::Ref<engine::GameObject> hide_go;
  int SiblingIndex = 0;
  engine::Ref<engine::GameObject> go;
  bool isDrag = false;
  bool isLastSibling = false;
  engine::Event<> finEvent;

  void Play() {}
  void Finish() { finEvent.Invoke(); }

  void OnBeginDrag(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;
  void OnEndDrag(engine::PointerEventData& e) override;

 protected:
  void Start() override;
};

}  // namespace game
