// Authoring tools of the older dress-up kit: a scan that classifies a scene laid out by naming
// rules ("Class1_", "Class2_", "Entity1_" to "Entity3_" plus a category name of the
// correspondence table), and the wiring built from it. Nothing calls them while the game runs.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "games/dress_up/dress_data.h"
#include "platform/engine.h"
#include "platform/texture.h"

namespace game {

struct DressUpTypePackage {
  using EngineRecord = void;
  DressType dressType = DressType::Error;
  engine::Ref<engine::Transform> spriteTran;
};

struct DressUpResourcePackage {
  using EngineRecord = void;
  DressType dressType = DressType::Error;
  engine::Ref<engine::Transform> iconPackage;
  engine::Ref<engine::Transform> prefab1Package;
  engine::Ref<engine::Transform> prefab2Package;
  engine::Ref<engine::Transform> prefab3Package;
};

// The scan, shared by both builders over their own fields.
class DressUpScan {
 public:
  static inline const std::string kCorrespondencePath = "BaseData/DressTypeCorrespondenceBase";

  // Classifies the objects below `root` (itself included) into the two lists, loading the
  // shipped correspondence table when none is set.
  static void SetFilePath(engine::Transform& root,
                          std::shared_ptr<DressTypeCorrespondence>& correspondence,
                          std::vector<DressUpTypePackage>& typePackageList,
                          std::vector<DressUpResourcePackage>& PackageList);
  // `parent` when its name begins with `startName`, then its descendants, depth first.
  static void FindAllChildTransform(engine::Transform& parent, const std::string& startName,
                                    std::vector<engine::Ref<engine::Transform>>& result);
  // The first entry of the type, or none.
  static DressUpResourcePackage* GetDressUpResourcePackage(
      std::vector<DressUpResourcePackage>& PackageList, DressType dressType);
};

class DressUpSystemCreate : public engine::Behaviour {
 public:
  std::string path = "Assets/DressUpSystem/TempPath/Resources/DressUpData";
  bool CreateList1 = false;
  bool CreateAllButton1 = true;
  std::vector<DressUpTypePackage> typePackageList;
  std::vector<DressUpResourcePackage> PackageList;
  std::shared_ptr<DressTypeCorrespondence> correspondence;
  std::shared_ptr<DressData> dressData;
  std::shared_ptr<DressClass1Data> dressClass1Data;
  std::shared_ptr<DressClass2Data> dressClass2Data;
  engine::Ref<engine::GameObject> spriteToParticlesPrefab;

  // The list templates under "Prefab/List/" and the button templates.
  static inline const std::string kClass1ListPath = "Prefab/List/DressClass1List";
  static inline const std::string kClass2ListPath = "Prefab/List/DressClass2List";
  static inline const std::string kClass1BtnPath = "Prefab/Button/Class1Btn";
  static inline const std::string kClass2BtnPath = "Prefab/Button/Class2Btn";

  void SetFilePath() {
    DressUpScan::SetFilePath(transform(), correspondence, typePackageList, PackageList);
  }
  static void FindAllChildTransform(engine::Transform& parent, const std::string& startName,
                                    std::vector<engine::Ref<engine::Transform>>& result) {
    DressUpScan::FindAllChildTransform(parent, startName, result);
  }
  DressUpResourcePackage* GetDressUpResourcePackage(DressType dressType) {
    return DressUpScan::GetDressUpResourcePackage(PackageList, dressType);
  }
  void CreateData();
  std::shared_ptr<DressClass1Data> CreateDressClass1Data();
  std::shared_ptr<DressClass2Data> CreateDressClass2Data(const std::shared_ptr<DressData>& data);
  std::shared_ptr<DressData> CreateMainData() { return dressData; }
  DressDataList CreateDataList(DressType type, engine::Transform* iconPackage,
                               engine::Transform* prefabPackage1, engine::Transform* prefabPackage2,
                               engine::Transform* prefabPackage3);
  // Writing assets and templates is left to the editor; the app writes nothing.
  void CreatePrefab(int, DressType, const std::string&, const engine::Ref<engine::GameObject>&,
                    const std::string&) {}
  void CreateEntityPrefab(int, DressType, engine::Transform*, const std::string&) {}
  void CreateClass1IconPrefab(const std::string&, const engine::Ref<engine::GameObject>&) {}
  void AddUI();
  void CreateModelManager(const std::shared_ptr<DressData>& data);
  void AddList(const std::shared_ptr<DressData>& data,
               const std::shared_ptr<DressClass2Data>& class2Data);
  void SetDefaultModel();
  void SetRandomModel() {}
  static void DisableSceneObject(const engine::Ref<engine::GameObject>& go);

 protected:
  void Start() override;
};

// Holds the scan only.
class MyDressUpManager : public engine::Behaviour {
 public:
  std::vector<DressUpTypePackage> typePackageList;
  std::vector<DressUpResourcePackage> PackageList;
  std::shared_ptr<DressTypeCorrespondence> correspondence;

  void SetFilePath() {
    DressUpScan::SetFilePath(transform(), correspondence, typePackageList, PackageList);
  }
  static void FindAllChildTransform(engine::Transform& parent, const std::string& startName,
                                    std::vector<engine::Ref<engine::Transform>>& result) {
    DressUpScan::FindAllChildTransform(parent, startName, result);
  }
  DressUpResourcePackage* GetDressUpResourcePackage(DressType dressType) {
    return DressUpScan::GetDressUpResourcePackage(PackageList, dressType);
  }
};

// Tidies each item icon below its object (its direct children), one step at a time.
class HuanZhuangClass2Init : public engine::Behaviour {
 public:
  std::shared_ptr<engine::Sprite> imageOld;

  void Init();
  void Init1();
  void Init2();
  void Init3();
  void Init4();
};

}  // namespace game
