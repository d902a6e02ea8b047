// The dress-up system that owns one dressable model: it opens and folds the category menu and the
// item list, filters the list by category, zooms the model, swaps the worn pieces (revealed by
// rubbing for some, painted on for the canvas types), applies the exclusion rules, reports every
// change, offers the finish button and keeps the outfit between visits.
//
// Two variants share the layout and the common steps: DressUpSystemCreate3 with painting canvases
// and tool buttons, and DressUpSystemCreate2 with tool entries and a default outfit.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/my_message.h"
#include "core/my_play_sound.h"
#include "games/dress_up/dress_up_item.h"
#include "platform/engine.h"
#include "platform/ui_events.h"
#include "platform/ui_widgets.h"

namespace game {

class DragItem;
class ImageChange3;
class SampleScrollView2;
class ScaleController;
class ViewItemDisplay;

class DressUpSystemBase : public engine::Behaviour {
 public:
  static inline const std::string kNoHideBtnLog = "缺少classAllHideBtn";
  static inline const std::string kNoShowBtnLog = "缺少class1ShowBtn";
  static inline const std::string kNoFinishBtnLog = "FinishBtn is null";
  static inline const std::string kNoItemLog = "缺失item";
  static inline const std::string kChangeTypeLog = "切换类型";
  static inline const std::string kDisplayLog = "Display :";
  static inline const std::string kNoToolAnimLog = "DressUpUseToolAnim 不存在:";
  static inline const std::string kNoOutfitLog = "没有服装存档,使用默认服装";
  static inline const std::string kNullPieceLog = "item is null";
  static inline const std::string kNullDefaultLog = "dataItem is null";
  static inline const std::string kFinishSound = "变身音效";
  static inline const std::string kHideClass2 = "HideClass2";
  static inline const std::string kShowParticleKey = "ShowParticle";
  static inline const std::string kTestKey = "Test";
  static inline const std::string kDefaultDataKey = "DressUpData";
  static constexpr double kShowParticleInterval = 0.25;
  static constexpr double kHideAllInterval = 1;
  static constexpr double kShowAllDelay = 0.8;
  static constexpr double kScrollDelay = 0.5;
  static constexpr float kBigTarget = 200;

  // The system a button or piece talks to: the object's DressUpSystemCreate2, else its
  // DressUpSystemCreate3; none without either.
  static engine::Ref<DressUpSystemBase> Of(const engine::Ref<engine::GameObject>& model);

  bool ShowAllClass1 = false;
  engine::Ref<ViewItemDisplay> Class1View;
  engine::Ref<SampleScrollView2> class2View;
  engine::Ref<engine::Transform> classAllHideBtn;
  engine::Ref<ViewItemDisplay> class1ShowBtnView;
  engine::Ref<engine::Button> class1ShowBtn;
  engine::Ref<ScaleController> scaleController1;
  engine::Ref<ScaleController> scaleController2;
  std::vector<std::string> scale1TypeNames;
  std::vector<std::string> scale2TypeNames;
  std::vector<MutuallyExclusiveDressUpItem> MEList;
  std::vector<engine::Ref<DressUpDataItem>> DefItemList;
  std::vector<engine::Ref<engine::Transform>> DefTypeList;
  engine::Ref<engine::GameObject> liZiPrefab;
  std::string huanZhuangSoundName = MyPlaySound::NameOf(SoundName::ChangeItem);
  engine::Ref<engine::Transform> finishBtn;
  DressUpChangeEvent dressUpChangeEvent;
  bool isDisplayModel = false;
  MyMessage finMsg;
  engine::Event<> finEvent;
  bool isShowParticle = true;
  std::string DataKey = kDefaultDataKey;
  std::string LoadDataKey = kDefaultDataKey;
  std::vector<std::string> saveTypes;
  std::vector<std::string> loadTypes;
  bool autoLoad = false;
  std::vector<std::string> specialTypeNames;
  std::vector<engine::Ref<engine::Transform>> clearTypes;
  std::vector<engine::Ref<DressUpDataItem>> clearDressUpItem;
  std::vector<engine::Ref<DressUpDataItem>> class1DataList;
  std::vector<engine::Ref<DressUpDataItem>> class2DataList;
  std::vector<engine::Ref<DressUpDataItem>> entityDataList;
  std::vector<engine::Ref<engine::Transform>> entityParentList;
  bool AddDefaultFinishCheck = true;
  float lastClickTime = 0;
  std::string currentTypeName;
  // The last item put on; none reads as a blank record.
  engine::Ref<DressUpDataItem> currentItemName;
  std::map<std::string, std::string> lastItemDic;
  engine::Ref<DressUpDataItem> currentSelectItem;
  bool isfinishBtnShow = false;

  virtual void Play() = 0;
  void ShowClass1();
  void HideClass2();
  void HideClassAll();
  virtual void ChangeClass1(const engine::Ref<DressUpDataItem>& tag) = 0;
  virtual void ChangeItem(const engine::Ref<DressUpDataItem>& tag, bool displayAnim) = 0;
  virtual void ClearType(const engine::Ref<DressUpDataItem>& tag) = 0;
  // The change effect and sound for a piece put on or revealed, at most once per 0.25 s.
  void ShowParticle(const engine::Ref<engine::Transform>& target);
  void ShowItemImmediate(const engine::Ref<DressUpDataItem>& tag);
  void MutuallyExclusiveCheck(const engine::Ref<DressUpDataItem>& tag);
  void ShowFinishBtn();
  void Finish();
  void PlayEnd();
  virtual void SaveData() = 0;
  virtual void LoadData();
  void ShowDisplay();
  void SetDefModel();
  void DressUpItemActive(const engine::Ref<engine::Transform>& piece, bool value);

 protected:
  // The set-up common to both variants, around each variant's own steps.
  void SetUp();
  virtual void SetUpDisplayModel();
  virtual void ScheduleShowDisplay() = 0;
  virtual void FillSpecialTypeNames() = 0;
  virtual bool SkipsEmptyParents() const = 0;
  // Whether a piece's effect points replace the piece as the place of its change effect.
  virtual bool UsesEffectPoints() const = 0;

  // Opens the menus and pages the category table (the parts of Play both variants share).
  void OpenMenus(bool jumpAlways);
  // Points each tool of `entries` found under `parent` at the pieces of its type.
  void WireToolTargets(const engine::Ref<engine::Transform>& parent,
                       const std::vector<engine::Ref<engine::Transform>>& entries);
  void Zoom(const std::string& typeName);
  void FilterItems(const std::string& typeName);
  // The pieces of the tag's type: the one of its item on, the others off; then the event and
  // the exclusion check.
  void WearPieces(const engine::Ref<DressUpDataItem>& tag);
  // The change effect at a target: big or small, at the target or at its effect points.
  void PlayEffect(const engine::Ref<engine::Transform>& target, bool usePoints);
  // Restores the stored outfit from `LoadDataKey` and the pictures under the system.
  void RestoreOutfit();
  // The outfit text of the worn pieces; with `typeKeys` each worn type's key gets its item.
  std::string OutfitText(bool typeKeys) const;
  void LogMissing(const std::string& what, const engine::Component* on) const;
  std::string Owner() const;
  void ShowItemImmediate(const std::string& typeName, const std::string& itemName);
  void MutuallyExclusiveCheck(const std::string& typeName);
  // Clear() on every piece of the type.
  void ClearPieces(const std::string& typeName);
};

class DressUpSystemCreate3 : public DressUpSystemBase {
 public:
  static inline const std::string kSharedCanvas = "yanying";
  static inline const std::string kSharedCanvasType = "yanying2";

  engine::Ref<engine::Transform> brushDragItemParent;
  std::vector<engine::Ref<engine::Transform>> brushChangeEntityArray;
  std::vector<engine::Ref<ImageChange3>> brushChangeList;
  std::vector<engine::Ref<DragItem>> dragItemList;
  std::vector<engine::Ref<ViewItemDisplay>> dragItemList_new;
  bool isChangeDragItemCorlor = false;
  engine::Ref<ViewItemDisplay> current_dragItem;

  void Play() override;
  void ChangeClass1(const engine::Ref<DressUpDataItem>& tag) override;
  void ChangeClass1(const std::string& typeName);
  void ChangeItem(const engine::Ref<DressUpDataItem>& tag, bool displayAnim) override;
  void ClearType(const engine::Ref<DressUpDataItem>& tag) override;
  void SaveData() override;
  void SetDefModel_New();
  std::string GetDisplayItemName(const std::string& typeName) const;
  // The painting canvas of a type; "yanying" also serves "yanying2".
  engine::Ref<ImageChange3> GetBrushType(const std::string& typeName) const;

 protected:
  void Start() override;
  void SetUpDisplayModel() override;
  void ScheduleShowDisplay() override;
  void FillSpecialTypeNames() override;
  bool SkipsEmptyParents() const override { return true; }
  bool UsesEffectPoints() const override { return true; }

 private:
  void LinkDragStart(const engine::Ref<engine::GameObject>& dragItem);
  void ShowSwatches(const std::string& typeName, const std::string& itemName);
};

class DressUpSystemCreate2 : public DressUpSystemBase {
 public:
  static inline const std::string kClearName = "Clear";

  engine::Ref<engine::Transform> dragItemParent;
  std::vector<engine::Ref<engine::Transform>> dragImageChangeTypes;

  void Play() override;
  void ChangeClass1(const engine::Ref<DressUpDataItem>& tag) override;
  void ChangeItem(const engine::Ref<DressUpDataItem>& tag, bool displayAnim) override;
  void ClearType(const engine::Ref<DressUpDataItem>& tag) override;
  void SaveData() override;
  void LoadData() override;
  void FinishLastType(const std::string&) {}

 protected:
  void Start() override;
  void ScheduleShowDisplay() override;
  void FillSpecialTypeNames() override;
  bool SkipsEmptyParents() const override { return false; }
  bool UsesEffectPoints() const override { return false; }
};

// The type of a prefixed name: the part after the first "_", or the whole name without one.
std::string TypeOfPrefixed(const std::string& name);

}  // namespace game
