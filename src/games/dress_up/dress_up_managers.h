// The run-time side of the older dress-up kit: the category and item menus, the model with its
// layers, its zoom, the opening sequence, and the plain category and item buttons. Buttons and
// cells broadcast a DressUpEvent; the item menu, the model and the zoom each react on their own.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "games/dress_up/dress_data.h"
#include "games/dress_up/dress_up_grids.h"
#include "platform/event_bus.h"
#include "platform/graphics.h"
#include "platform/ui_widgets.h"

namespace game {

class ViewItemDisplay;

// Base of the listeners: subscribed to DressUpEvent while enabled.
class DressUpManagerBase : public engine::Behaviour {
 public:
  virtual void OnDressUpEvent(const DressUpEvent& e);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::EventBus::Token token_ = 0;
};

// The category menu.
class DressClass1Manager : public engine::Behaviour {
 public:
  std::shared_ptr<DressClass1Data> dressClass1Data;
  engine::Ref<engine::GameObject> btnPrefab;
  engine::Ref<List1GridAdapter> gridAdapter;

  void DisplayInit();
  void ShowAllItem();
  void ToBottomShow();
  void ToTopShow();
  void SelectDefaultType();
  void AddBtn(const DressClass1& item);

 protected:
  void Start() override;
};

// The item menu of the chosen category.
class DressClass2Manager : public DressUpManagerBase {
 public:
  std::shared_ptr<DressClass2Data> dressClass2Data;
  std::shared_ptr<DressData> dressData;
  engine::Ref<engine::GameObject> btnPrefab;
  engine::Ref<engine::Transform> Content;
  bool Horizontal = false;
  bool Vertical = true;
  DressType dressType = DressType::Error;
  engine::Ref<BasicGridAdapter> gridAdapter;
  bool isShow = false;

  // The last one made.
  static engine::Ref<DressClass2Manager> Instance() { return instance; }

  void OnDressUpEvent(const DressUpEvent& e) override;
  void Display(DressType type);
  void ShowAllItem();
  void ToBottom();
  void ToTopShow();
  void Show();
  void Hide();
  // Kept for trying the menu by hand; nothing calls them.
  void Fun1();
  void Fun2();
  void TestShowAllItem();
  void TestToTopShow();

 protected:
  void Awake() override;

 private:
  static inline engine::Ref<DressClass2Manager> instance;
};

// Up to three layers of the model for one type.
struct EntityPath {
  using EngineRecord = void;
  DressType dressType = DressType::Error;
  engine::Ref<engine::Transform> transform1;
  engine::Ref<engine::Transform> transform2;
  engine::Ref<engine::Transform> transform3;
};

// The model: each layer's child tagged with the chosen item id shows that item's piece.
class DressModelManager : public DressUpManagerBase {
 public:
  static inline const std::string kChangeSound = "换装小件";

  std::shared_ptr<DressData> dressData;
  DressType dressType = DressType::Error;
  std::vector<EntityPath> entityPaths;
  std::string slotName;
  bool ShowParticle = true;
  engine::Ref<engine::Transform> dressUpEffectPos;
  engine::Ref<engine::GameObject> particlePrefab;

  void OnDressUpEvent(const DressUpEvent& e) override;
  void ChangeDressUpItem(DressType type, int itemId);
  // The outfit is not kept by this kit.
  void Save(const std::string&) {}
  void Load(const std::string&) {}
  void SaveTest() {}
  void LoadTest() {}

 protected:
  void Start() override;

 private:
  static void ApplyLayer(engine::Transform& layer, int itemId);
};

// Zooms the model in for face and jewellery categories and back out for the others.
class ModelScaleController : public DressUpManagerBase {
 public:
  engine::Vec3 normalScale{1, 1, 1};
  engine::Vec3 zoomScale{1, 1, 1};
  engine::Vec3 normalPos;
  engine::Vec3 zoomPos;
  engine::Ref<engine::RectTransform> targetRect;
  float durationTime = 1;

  static bool IsZoomType(DressType type);
  void OnDressUpEvent(const DressUpEvent& e) override;
  void ToZoom();
  void ToNormal();

 protected:
  void Start() override;
};

// A category button outside the grids.
class Class1Btn : public engine::Behaviour {
 public:
  static inline const std::string kEffect = "Star";

  engine::Ref<engine::Image> iconImg;
  DressClass1 data;

  // "ChangeType", the click sound and the star effect at the button.
  void BtnClick();
  void SetIcon(std::shared_ptr<engine::Sprite> sprite);
  void SetData(const DressClass1& newData) { data = newData; }

 protected:
  void Start() override;
};

// An item button outside the grids.
class Class2Btn : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> iconImg;
  int itemId = 0;
  float minHeight = 50;
  float minWidth = 50;

  void BtnClick() { DressUpEvent::ChangeItem(itemId); }
  void SetData(const DressDataItem& item);
  void UpdateBtnSize();
  void SetIcon(std::shared_ptr<engine::Sprite> sprite);

 protected:
  void Start() override;
};

// The opening sequence: the category menu sweeps, then the first category is chosen unless the
// child chose one already, and the next-step button shows.
class DressUpGameController : public engine::Behaviour {
 public:
  engine::Ref<DressClass1Manager> dressClass1Manager;
  engine::Ref<Class1Btn> class1Btn;
  engine::Ref<DressClass2Manager> dressClass2Manager;
  engine::Ref<ModelScaleController> modelScaleController;
  engine::Ref<engine::Button> BGSpaceBtn;
  engine::Ref<ViewItemDisplay> nextStepBtn;

  void Play();
  void ShowAllClass1();
  void ShowDefaultClass2();
  void ShowDefaultClass2_2();

 protected:
  void Start() override;

 private:
  bool NoCategoryChosen() const;
};

}  // namespace game
