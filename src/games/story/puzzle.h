// The free-build puzzle: pieces taken from a catalogue list are moved, scaled and turned with a
// handle and stand where they touch the base area or a standing piece. A piece left touching
// nothing vanishes, one dropped on the trash can is removed, and the layout is kept in the
// preference store and rebuilt from the piece templates when the scene starts.
#pragma once

#include <string>
#include <vector>

#include "core/my_message.h"
#include "platform/engine.h"
#include "platform/physics2d.h"
#include "platform/tween.h"
#include "platform/ui_events.h"
#include "platform/ui_widgets.h"

namespace game {

class ViewItemDisplay;
class RotateBtn;
class PuzzleStartArea;
class OperatingArmCtrl;

class PuzzleItem : public engine::Behaviour,
                   public engine::PointerDownHandler,
                   public engine::TriggerListener2D {
 public:
  // One placed piece as stored.
  struct PuzzleItemData {
    using EngineRecord = void;
    std::string key;
    engine::Vec3 position{};
    engine::Vec3 angle{};
    engine::Vec3 scale{1, 1, 1};
  };

  // Piece templates live in this resource folder, named by their key.
  static inline const std::string kFolder = "Lv3/";
  static inline const std::string kEffect = "Star";
  static inline const std::string kRemoveSound = "daojuchuxian";
  static constexpr float kLooseAlpha = 0.4f;
  static constexpr double kDestroyDelay = 1;
  static constexpr float kKeyScaleStep = 0.1f;
  static constexpr float kKeyTurnStep = 10;

  std::string key;
  float scaleMax = 2;
  float scaleMin = 0.3f;
  float scaleValue = 0.5f;
  bool isActive = false;
  bool isFirm = false;
  std::vector<engine::Ref<engine::GameObject>> collisionGOs;
  engine::Ref<ViewItemDisplay> viewItemDisplay;

  void ScaleChange(float value);
  void ChangeDisplay(bool value);
  void DeleteSelf();
  std::string Save();
  // The piece rebuilt from one stored entry under `parent`; none (logged) when the entry cannot
  // be read, its key is not a plain template name or the template is missing.
  static engine::Ref<PuzzleItem> Load(const std::string& json, engine::Transform* parent);
  // True for a key that can only name a template directly inside the piece folder.
  static bool IsPlainKey(const std::string& key);
  void CheckAllItem();
  // Removal has started: the piece no longer counts and is gone a moment later.
  bool removing() const { return removing_; }

  void OnPointerDown(engine::PointerEventData& e) override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnTriggerExit2D(engine::Collider2D& other) override;

 protected:
  void Awake() override;
  void Update() override;

 private:
  // The rotation as loaded, so that a piece nobody turned writes back the very angles it read
  // (the angles are kept as a rotation, whose angles read back may differ in the last bit).
  bool removing_ = false;
  bool hasLoadedAngle_ = false;
  engine::Vec3 loadedAngle_{};
  engine::Quat loadedRotation_{};
};

class PuzzleCtrl : public engine::Behaviour {
 public:
  // The record's key is fixed; saveKey only switches saving and loading on or off.
  static inline const std::string kRecordKey = "Puzzle";
  static inline const std::string kSeparator = "|";
  static inline const std::string kNextSound = "笑声";
  static inline const std::string kPlaceSound = "chuxian";
  static inline const std::string kEmptyHandLog = "item is null";
  static constexpr double kFinishDelay = 1.2;
  // A stored layout rebuilds at most this many pieces (its first entries), far more than a child
  // builds in a picture; the rest are dropped (logged). The pieces come kPiecesPerFrame a frame,
  // so that a long record never holds up a frame.
  static constexpr int kMaxPieces = 500;
  static constexpr int kPiecesPerFrame = 50;

  static inline engine::Ref<PuzzleCtrl> Instance;

  engine::Ref<PuzzleStartArea> puzzleStartArea;
  engine::Ref<OperatingArmCtrl> operatingArmCtrl;
  engine::Ref<engine::Transform> factoryArea;
  bool nextBtnIsShow = false;
  engine::Ref<engine::GameObject> nextBtn;
  engine::Ref<engine::GameObject> classBtn;
  MyMessage finishMessage;
  bool AutoLoad = true;
  bool PuzzleItemEditor = true;
  int enoughtCount = 5;
  engine::Ref<engine::GameObject> pickUpGO;
  std::string saveKey = "Puzzle";

  void Play();
  void NextBtnClick();
  void Save();
  void Load();
  void FinishEvent();
  void OperateStart(engine::Ref<engine::GameObject> item);
  void OperateEnd();
  void CheckAllItem();
  void CheckCollisionList(const std::vector<engine::Ref<engine::GameObject>>& collisionList,
                          std::vector<engine::Ref<engine::GameObject>>& allItems,
                          std::vector<engine::Ref<engine::GameObject>>& saveItems);
  std::vector<engine::Ref<engine::GameObject>> GetSameItems(
      const std::vector<engine::Ref<engine::GameObject>>& List1,
      const std::vector<engine::Ref<engine::GameObject>>& List2);
  void DestoryItem();
  void DestoryPickUpItem();
  void FinishCheck();
  void ShowBtn(engine::Ref<engine::GameObject> item);

  // The pieces below the controller, the base area and the factory area, each once.
  std::vector<engine::Ref<PuzzleItem>> AllPieces() const;
  // Entries of the stored layout not rebuilt yet.
  bool rebuilding() const { return nextEntry_ < entries_.size(); }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // Rebuilds the next `count` stored entries (all that are left for a negative count).
  void RebuildEntries(int count);

  std::vector<std::string> entries_;
  std::size_t nextEntry_ = 0;
};

class PuzzleItemCreater : public engine::Behaviour {
 public:
  static inline const std::string kSound = "小升级";
  static constexpr float kSlideTime = 0.5f;

  engine::Ref<engine::GameObject> prefab;

  void CreateEntiry();
  void CreateEntityAtCenter();

 protected:
  void Start() override;

 private:
  // A copy of the template under the factory area at this button, or none (logged).
  engine::Ref<PuzzleItem> MakePiece(bool firm);
};

class PuzzleStartArea : public engine::Behaviour, public engine::TriggerListener2D {
 public:
  float scaleMax = 2;
  float scaleMin = 0.3f;
  bool isActive = false;
  std::vector<engine::Ref<engine::GameObject>> collisionGOs;

  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnTriggerExit2D(engine::Collider2D& other) override;

 protected:
  void Start() override;
};

class OperatingArmCtrl : public engine::Behaviour {
 public:
  static inline const std::string kFadeTag = "FadeHand";
  static inline const std::string kButtonSound = "doudou";
  static constexpr float kStep = 0.1f;
  static constexpr float kTurn = 30;
  static constexpr float kSpring = 0.2f;
  static constexpr float kControlFade = 0.2f;
  static constexpr float kHintFade = 0.25f;
  static constexpr double kHintTime = 0.5;
  static constexpr float kCenterTime = 0.5f;

  engine::Ref<engine::Transform> hand;
  engine::Ref<engine::Transform> bg;
  engine::Ref<engine::Transform> content;
  engine::Ref<engine::Slider> scaleSlider;
  engine::Ref<engine::Button> scaleAddBtn;
  engine::Ref<engine::Button> scaleReduceBtn;
  engine::Ref<RotateBtn> rotateBtn;
  engine::Ref<engine::Button> rotateRightBtn;
  engine::Ref<engine::Button> rotateLeftBtn;
  engine::Ref<engine::Transform> centerPos;
  engine::Vec3 lastMousePos{};
  engine::Tween tweener1;
  engine::Tween tweener2;
  bool isActive = false;
  bool isDraging = false;
  engine::Ref<PuzzleItem> dragItem;

  void PickUp(engine::Ref<engine::GameObject> item);
  engine::Ref<engine::GameObject> PickDown();
  void ViewHide();
  void ShowBtn(engine::Ref<engine::GameObject> item);
  void DragStart();
  void DragInit();
  void DragEnd();
  void ClickHand();
  void ClickBG();
  void MoveToCenter();
  void ScaleValueChange(float value);
  void ScaleValueAdd();
  void ScaleValueReduce();
  void RotateChange(float angle);
  void RotateRight();
  void RotateLeft();

 protected:
  void Start() override;
  void Update() override;

 private:
  void KillFades();
  void FadeControls(float alpha);
};

class TrashCan : public engine::Behaviour, public engine::TriggerListener2D {
 public:
  static inline const std::string kOpenLog = "Open";
  static inline const std::string kClosedLog = "Closed";

  std::vector<engine::Ref<engine::GameObject>> collisionGOs;
  bool isOpen = false;

  void DeleteItems();
  void ChenageDisplay();
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnTriggerExit2D(engine::Collider2D& other) override;

 protected:
  // After every Update, so that the handle has dealt with the same release first.
  void LateUpdate() override;
};

}  // namespace game
