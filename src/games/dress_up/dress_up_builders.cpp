/*
 * Classifies a scene by object names and turns the result into a working dress-up screen, with
 * one-shot steps for tidying icons at the end. The scan works on fields its caller lends it, so
 * two components share it without sharing state. Control runs in a fixed order: SetFilePath fills
 * the two package lists, CreateData makes the category assets, AddUI hands lists and assets to the
 * managers it adds or instantiates, and SetDefaultModel then dresses the model. A later step reads
 * the fields an earlier one left, so out of order it works on empty or old data. The icon steps
 * depend on none of this and touch just the children of their own object.
 */
#include "games/dress_up/dress_up_builders.h"

#include <algorithm>

#include "core/object_tools.h"
#include "games/dress_up/dress_up_managers.h"
#include "platform/graphics.h"
#include "platform/log.h"
#include "platform/ui_widgets.h"

namespace game {

// ---- The scan ---------------------------------------------------------------------------------

void DressUpScan::FindAllChildTransform(engine::Transform& parent, const std::string& startName,
                                        std::vector<engine::Ref<engine::Transform>>& result) {
  // A match is added before its children are visited, and the walk goes on below it, so nested
  // matches are found too. Results are appended, so the caller brings an empty vector.
  if (parent.gameObject().name().starts_with(startName)) result.emplace_back(&parent);
  for (int i = 0; i < parent.childCount(); ++i)
    FindAllChildTransform(*parent.GetChild(i), startName, result);
}

// The pointer leads into the caller's vector: adding to or clearing that vector may leave it
// dangling, so use it at once and don't store it.
DressUpResourcePackage* DressUpScan::GetDressUpResourcePackage(
    std::vector<DressUpResourcePackage>& PackageList, DressType dressType) {
  auto it = std::find_if(PackageList.begin(), PackageList.end(),
                         [dressType](const auto& p) { return p.dressType == dressType; });
  return it == PackageList.end() ? nullptr : &*it;
}

// The two lists are rebuilt from nothing on a successful run; entries added by hand are lost.
void DressUpScan::SetFilePath(engine::Transform& root,
                              std::shared_ptr<DressTypeCorrespondence>& correspondence,
                              std::vector<DressUpTypePackage>& typePackageList,
                              std::vector<DressUpResourcePackage>& PackageList) {
  // The loaded table is stored in the caller's field, so a later scan reuses it, and a table set
  // beforehand takes precedence.
  if (!correspondence)
    correspondence = LoadDressAsset<DressTypeCorrespondence>(kCorrespondencePath);
  // Leaving before the lists are cleared keeps the result of the previous scan when no table can
  // be had.
  if (!correspondence) {
    engine::log::Error(
        "找不到参照关系数据,请手动设置 \n correspondence can't find,please manual setting");
    return;
  }
  typePackageList.clear();
  PackageList.clear();
  const auto& relationship = correspondence->GetAllRelationship();
  // The type of the first table name, in table order, that the object's whole name contains.
  auto typeOf = [&](const engine::Transform& t) -> std::optional<DressType> {
    // The test is "contains", not "equals", so table order matters: with "Hair" listed before
    // "Hairpin", an object "Class1_Hairpin" gets the type of "Hair". Longer names must come before
    // the shorter ones they contain.
    const std::string& name = t.gameObject().name();
    for (const auto& [custom, type] : relationship)
      if (name.find(custom) != std::string::npos) return type;
    // No table name fits: the callers below leave such an object out rather than filing it under
    // Error.
    return std::nullopt;
  };
  // Each call walks the whole tree below the root again, so one scan makes five walks, one for
  // each prefix.
  auto collect = [&](const std::string& prefix) {
    std::vector<engine::Ref<engine::Transform>> found;
    FindAllChildTransform(root, prefix, found);
    return found;
  };
  // Duplicates stay: two "Class1_" objects of one type give two entries, and AddList then sets up
  // a button on both.
  for (auto& t : collect("Class1_"))
    if (auto type = typeOf(*t)) typePackageList.push_back({*type, t});
  // This pass must precede the entity layers, which look up the packages it creates and add none
  // themselves. If two "Class2_" objects share a type, both are listed but the layers attach to
  // the first, as the lookup stops there.
  for (auto& t : collect("Class2_"))
    if (auto type = typeOf(*t)) PackageList.push_back({*type, t, {}, {}, {}});
  // Pairs each prefix with the package member it fills, so a single loop serves the three layers.
  // A further layer needs a member in the struct and a row here.
  const std::pair<const char*, engine::Ref<engine::Transform> DressUpResourcePackage::*> layers[] =
      {{"Entity1_", &DressUpResourcePackage::prefab1Package},
       {"Entity2_", &DressUpResourcePackage::prefab2Package},
       {"Entity3_", &DressUpResourcePackage::prefab3Package}};
  for (const auto& [prefix, field] : layers)
    for (auto& t : collect(prefix)) {
      auto type = typeOf(*t);
      if (!type) continue;
      // A second object of the same layer and type overwrites the first, so the last one in tree
      // order stays. A type without a package is logged for "Entity1_" objects; for the other two
      // layers it is passed over silently.
      if (auto* package = GetDressUpResourcePackage(PackageList, *type))
        (*package).*field = t;
      else if (field == &DressUpResourcePackage::prefab1Package)
        engine::log::Info("dressUpResourcePackage is null:" + DressTypeName(*type));
    }
}

// ---- The builder ------------------------------------------------------------------------------

void DressUpSystemCreate::Start() {
  // Start builds nothing; the work is done by the methods registered at the end.
  engine::log::Info("DressUpSystemCreate on " + gameObject().name());
}

// The path is tested for being non-empty and not otherwise read. A run replaces both category
// assets with fresh ones, while managers wired earlier keep the old ones, so run it before AddUI.
// dressData is left as it is.
void DressUpSystemCreate::CreateData() {
  if (path.empty()) {
    engine::log::Info("Path is empty");
    return;
  }
  dressClass1Data = CreateDressClass1Data();
  dressClass2Data = CreateDressClass2Data(dressData);
  engine::log::Info("Finish");
}

// The new asset is both stored in the field and returned, so calling this alone also replaces the
// component's asset.
std::shared_ptr<DressClass1Data> DressUpSystemCreate::CreateDressClass1Data() {
  engine::log::Info("Start CreateDressClass1Data");
  dressClass1Data = CreateDressAsset<DressClass1Data>();
  return dressClass1Data;
}

std::shared_ptr<DressClass2Data> DressUpSystemCreate::CreateDressClass2Data(
    const std::shared_ptr<DressData>&) {
  engine::log::Info("Start CreateDressClass2Data");
  dressClass2Data = CreateDressAsset<DressClass2Data>();
  return dressClass2Data;
}

// Ids are the positions of the icons below their package: three children give 0, 1 and 2, so
// reordering them changes which icon an id means. A null package gives a list with its type and no
// items.
DressDataList DressUpSystemCreate::CreateDataList(DressType type, engine::Transform* iconPackage,
                                                  engine::Transform*, engine::Transform*,
                                                  engine::Transform*) {
  DressDataList list;
  list.type = type;
  if (iconPackage)
    for (int i = 0; i < iconPackage->childCount(); ++i) {
      DressDataItem item;
      item.id = i;
      list.dressItems.push_back(item);
    }
  return list;
}

// Expects the scan and CreateData to have run. On a repeat the model manager is reused, but the
// list templates are instantiated once more beside the earlier ones.
void DressUpSystemCreate::AddUI() {
  CreateModelManager(dressData);
  AddList(dressData, dressClass2Data);
}

void DressUpSystemCreate::CreateModelManager(const std::shared_ptr<DressData>& data) {
  auto model = gameObject().GetComponent<DressModelManager>();
  if (!model) model = gameObject().AddComponent<DressModelManager>();
  // Emptied first because the manager may come from an earlier run; otherwise each type would be
  // entered twice.
  model->entityPaths.clear();
  for (const auto& p : PackageList)
    model->entityPaths.push_back(
        {p.dressType, p.prefab1Package, p.prefab2Package, p.prefab3Package});
  model->dressData = data;
}

// The category asset comes from the component's own field, the other two from the arguments. A
// template that can't be loaded drops its list and leaves the rest to go on.
void DressUpSystemCreate::AddList(const std::shared_ptr<DressData>& data,
                                  const std::shared_ptr<DressClass2Data>& class2Data) {
  if (CreateList1) {
    if (auto tpl = engine::LoadTemplate(kClass1ListPath)) {
      auto list = engine::Instantiate(*tpl, &transform());
      if (auto m = list->GetComponentInChildren<DressClass1Manager>(true)) {
        m->dressClass1Data = dressClass1Data;
        m->btnPrefab = engine::LoadTemplate(kClass1BtnPath);
      }
    }
  }
  if (CreateAllButton1)
    for (const auto& entry : typePackageList) {
      // The reference may be empty, for instance when the object was removed after the scan.
      if (!entry.spriteTran) continue;
      engine::GameObject& go = entry.spriteTran->gameObject();
      // Only a warning: the category component is still added below, so a button can be put on the
      // object afterwards.
      if (!go.GetComponent<engine::Button>())
        engine::log::Warning("DressUpSystemCreate: " + go.name() + " carries no button");
      auto btn = go.GetComponent<Class1Btn>();
      // An existing component is reused and its data overwritten, so a repeat doesn't stack a
      // second one on the object.
      if (!btn) btn = go.AddComponent<Class1Btn>();
      btn->data = DressClass1{entry.dressType, {}};
    }
  // Unlike the category list and the category buttons, the item list has no switch.
  if (auto tpl = engine::LoadTemplate(kClass2ListPath)) {
    auto list = engine::Instantiate(*tpl, &transform());
    if (auto m = list->GetComponentInChildren<DressClass2Manager>(true)) {
      m->dressData = data;
      m->dressClass2Data = class2Data;
      m->btnPrefab = engine::LoadTemplate(kClass2BtnPath);
    }
  }
}

// Needs the manager that AddUI puts on this object, and dressData for the lists. Each type that
// has items is set to item 0, in list order; a type with an empty list is skipped.
void DressUpSystemCreate::SetDefaultModel() {
  auto model = gameObject().GetComponent<DressModelManager>();
  if (!model) {
    engine::log::Error("DressUpSystemCreate: no DressModelManager; run AddUI first");
    return;
  }
  if (!dressData) return;
  for (const auto& list : dressData->dataList)
    if (!list.dressItems.empty()) model->ChangeDressUpItem(list.type, 0);
}

void DressUpSystemCreate::DisableSceneObject(const engine::Ref<engine::GameObject>& go) {
  if (go) go->SetActive(false);
}

// ---- Icon tidying -----------------------------------------------------------------------------

namespace {
// The child count is read anew at each step, so the callback must not add, remove or reorder
// children of `self`. The steps below change only the icon and what lies under it.
template <class F>
void EachIcon(engine::Transform& self, F f) {
  for (int i = 0; i < self.childCount(); ++i)
    f(*self.GetChild(i));
}
}  // namespace

// Gathers an icon's other children under its first one: with children A, B and C, C moves under A,
// then B, and the icon is left with A alone.
void HuanZhuangClass2Init::Init() {
  EachIcon(transform(), [](engine::Transform& icon) {
    if (icon.childCount() < 2) return;
    engine::Transform* first = icon.GetChild(0);
    // Runs from the last child down because each move shortens the icon's child list; counting up
    // would skip children.
    for (int i = icon.childCount() - 1; i >= 1; --i)
      icon.GetChild(i)->SetParent(first, true);
  });
}

// Hands the icon's scale to its first child and sets the icon back to 1. The child's own scale is
// replaced, not multiplied: icon 0.5 and child 2 end as icon 1 and child 0.5. Run it once, since a
// second run would copy the 1 to the child.
void HuanZhuangClass2Init::Init1() {
  EachIcon(transform(), [](engine::Transform& icon) {
    if (icon.childCount() == 0) return;
    // Must come before the icon's reset, which would otherwise lose the value being copied.
    icon.GetChild(0)->set_localScale(icon.localScale());
    icon.set_localScale({1, 1, 1});
  });
}

void HuanZhuangClass2Init::Init2() {
  EachIcon(transform(), [](engine::Transform& icon) {
    if (icon.childCount() > 0) icon.GetChild(0)->set_localPosition({0, 0, 0});
  });
}

// Sets a fixed local offset rather than adding one, so repeats don't add up. It writes the same
// position as Init2, and whichever runs last decides.
void HuanZhuangClass2Init::Init3() {
  EachIcon(transform(), [](engine::Transform& icon) {
    if (icon.childCount() > 0) icon.GetChild(0)->set_localPosition({-40, 20, 0});
  });
}

// Puts the one shared sprite on every icon as a child called "new". A repeat finds that child and
// its image again and adds no second one.
void HuanZhuangClass2Init::Init4() {
  EachIcon(transform(), [this](engine::Transform& icon) {
    engine::Ref<engine::Transform> added = MethodExtensionForTransform::FindOrAddChild(icon, "new");
    auto image = added->gameObject().GetComponent<engine::Image>();
    if (!image) image = added->gameObject().AddComponent<engine::Image>();
    // The sprite goes in first because the native size is taken from it.
    image->set_sprite(imageOld);
    image->SetNativeSize();
    // The image may have swapped the transform for a rect transform.
    engine::Transform& t = image->transform();
    t.set_localPosition({-36.7f, -20.8f, 0});
    t.set_localScale({0.5f, 0.5f, 0.5f});
  });
}

// ---- Registration -----------------------------------------------------------------------------

static const auto kRegTypePackage = engine::Register<DressUpTypePackage>("DressUpTypePackage")
                                        .Field("dressType", &DressUpTypePackage::dressType)
                                        .Field("spriteTran", &DressUpTypePackage::spriteTran);
static const auto kRegResPackage =
    engine::Register<DressUpResourcePackage>("DressUpResourcePackage")
        .Field("dressType", &DressUpResourcePackage::dressType)
        .Field("iconPackage", &DressUpResourcePackage::iconPackage)
        .Field("prefab1Package", &DressUpResourcePackage::prefab1Package)
        .Field("prefab2Package", &DressUpResourcePackage::prefab2Package)
        .Field("prefab3Package", &DressUpResourcePackage::prefab3Package);

// The four methods are listed in the order they are meant to be run.
static const auto kRegCreate =
    engine::Register<DressUpSystemCreate, engine::Behaviour>("DressUpSystemCreate")
        .Field("path", &DressUpSystemCreate::path)
        .Field("CreateList1", &DressUpSystemCreate::CreateList1)
        .Field("CreateAllButton1", &DressUpSystemCreate::CreateAllButton1)
        .Field("typePackageList", &DressUpSystemCreate::typePackageList)
        .Field("PackageList", &DressUpSystemCreate::PackageList)
        .Field("correspondence", &DressUpSystemCreate::correspondence)
        .Field("dressData", &DressUpSystemCreate::dressData)
        .Field("dressClass1Data", &DressUpSystemCreate::dressClass1Data)
        .Field("dressClass2Data", &DressUpSystemCreate::dressClass2Data)
        .Field("spriteToParticlesPrefab", &DressUpSystemCreate::spriteToParticlesPrefab)
        .Method("SetFilePath", &DressUpSystemCreate::SetFilePath)
        .Method("CreateData", &DressUpSystemCreate::CreateData)
        .Method("AddUI", &DressUpSystemCreate::AddUI)
        .Method("SetDefaultModel", &DressUpSystemCreate::SetDefaultModel);

static const auto kRegMyManager =
    engine::Register<MyDressUpManager, engine::Behaviour>("MyDressUpManager")
        .Field("typePackageList", &MyDressUpManager::typePackageList)
        .Field("PackageList", &MyDressUpManager::PackageList)
        .Field("correspondence", &MyDressUpManager::correspondence)
        .Method("SetFilePath", &MyDressUpManager::SetFilePath);

static const auto kRegInit =
    engine::Register<HuanZhuangClass2Init, engine::Behaviour>("HuanZhuangClass2Init")
        .Field("imageOld", &HuanZhuangClass2Init::imageOld)
        .Method("Init", &HuanZhuangClass2Init::Init)
        .Method("Init1", &HuanZhuangClass2Init::Init1)
        .Method("Init2", &HuanZhuangClass2Init::Init2)
        .Method("Init3", &HuanZhuangClass2Init::Init3)
        .Method("Init4", &HuanZhuangClass2Init::Init4);

}  // namespace game
