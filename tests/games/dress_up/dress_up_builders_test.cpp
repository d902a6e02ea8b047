/*
 * Tests the builders that turn a hierarchy of named nodes into a working dress-up screen.
 * SetFilePath scans the names against the correspondence table and fills two lists, one of
 * category buttons and one of icon groups with their model layers. CreateData makes the tables,
 * AddUI wires the model, buttons and lists from those results, and SetDefaultModel dresses the
 * model, so the steps run in that order. The last test runs the scan on the shipped wardrobe scene
 * and expects the wiring already stored there.
 */
#include "games/dress_up/dress_up_builders.h"

#include <gmock/gmock.h>

#include <algorithm>

#include "games/dress_up/dress_up_managers.h"
#include "support/ui_fixture.h"

using namespace engine;
using namespace game;
using testing_support::UITest;

namespace {

class DressUpBuildersTest : public UITest {
 protected:
  Ref<Transform> Node(const std::string& name, Transform& parent) {
    return GameObject::Create(name, &parent)->transform();
  }
  // Reduces the packages to type and node name so that a whole scan can be compared in one
  // expectation.
  static std::vector<std::pair<DressType, std::string>> Types(
      const std::vector<DressUpTypePackage>& list) {
    std::vector<std::pair<DressType, std::string>> out;
    for (const auto& p : list)
      out.emplace_back(p.dressType, p.spriteTran->gameObject().name());
    return out;
  }
  static std::string Name(const Ref<Transform>& t) { return t ? t->gameObject().name() : "-"; }
  // Writes a package as "Type:icon,layer1,layer2,layer3" with "-" for a missing node, so
  // "Hair:Class2_头发,Entity1_头发,-,-" has an icon group and its first layer only.
  static std::vector<std::string> Packages(const std::vector<DressUpResourcePackage>& list) {
    std::vector<std::string> out;
    for (const auto& p : list)
      out.push_back(DressTypeName(p.dressType) + ":" + Name(p.iconPackage) + "," +
                    Name(p.prefab1Package) + "," + Name(p.prefab2Package) + "," +
                    Name(p.prefab3Package));
    return out;
  }
  Ref<Canvas> canvas_ = MakeCanvas("Canvas");
};

using P = std::pair<DressType, std::string>;
using testing::ElementsAre;

TEST_F(DressUpBuildersTest, TheScanClassifiesByContainmentInTableOrder) {
  // The scan includes the root itself: its name has the Class1 prefix and contains "衣服", so it
  // appears as the Coat category.
  auto root = MakeRect("Class1_衣服Builder", canvas_->transform());
  auto menu = Node("Menu", *root);
  Node("Class1_头发", *menu);
  Node("Class1_帽子", *menu);  // no table name: skipped
  auto groups = Node("Groups", *root);
  Node("Class2_眼影眉毛", *groups);  // "眉毛" comes before "眼影" in the table
  Node("Class2_头发", *groups);
  Node("Class2_头发2", *groups);  // a second group of one type: later steps use the first
  auto model = Node("Model", *root);
  Node("Entity1_头发", *model);
  Node("Entity2_眉毛", *model);
  Node("Entity2_眉毛B", *model);  // replaces the first of its layer
  Node("Entity3_鞋", *model);     // no group: skipped quietly
  Node("Entity1_裤子", *model);   // no group: logged

  auto builder = root->gameObject().AddComponent<DressUpSystemCreate>();
  // The second run must give the same lists, which fails if a scan adds to the earlier results
  // instead of replacing them.
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    log_.Clear();
    builder->SetFilePath();
    EXPECT_THAT(
        Types(builder->typePackageList),
        ElementsAre(P{DressType::Coat, "Class1_衣服Builder"}, P{DressType::Hair, "Class1_头发"}));
    // Groups keep hierarchy order. Both hair groups are listed, but the Entity1 layer went to the
    // first, and Eyebrow holds the later of its two Entity2 nodes.
    EXPECT_THAT(Packages(builder->PackageList),
                ElementsAre("Eyebrow:Class2_眼影眉毛,-,Entity2_眉毛B,-",
                            "Hair:Class2_头发,Entity1_头发,-,-", "Hair:Class2_头发2,-,-,-"));
    EXPECT_EQ(log_.Count("dressUpResourcePackage is null:"), 1);
    EXPECT_TRUE(log_.Contains("dressUpResourcePackage is null:Pants"));
  }
  // With two Hair packages the lookup gives the first, and a type without a group gives null.
  EXPECT_EQ(builder->GetDressUpResourcePackage(DressType::Hair)->iconPackage->gameObject().name(),
            "Class2_头发");
  EXPECT_EQ(builder->GetDressUpResourcePackage(DressType::Shoe), nullptr);

  // The other builder scans alike, on its own lists.
  auto scan = root->gameObject().AddComponent<MyDressUpManager>();
  scan->SetFilePath();
  EXPECT_EQ(Packages(scan->PackageList), Packages(builder->PackageList));
  EXPECT_EQ(Types(scan->typePackageList), Types(builder->typePackageList));
}

TEST_F(DressUpBuildersTest, WithoutATableTheScanLogsAndChangesNothing) {
  auto root = MakeRect("Root", canvas_->transform());
  Node("Class1_头发", *root);
  auto builder = root->gameObject().AddComponent<DressUpSystemCreate>();
  // A marker entry: it survives only if the scan stops before clearing its lists.
  builder->typePackageList.push_back({DressType::Shoe, root});
  folders::SetAssets(data_.path());  // no shipped table here
  builder->SetFilePath();
  EXPECT_TRUE(
      log_.Contains(LogLevel::Error, "找不到参照关系数据,请手动设置 \n correspondence can't find"));
  EXPECT_EQ(builder->typePackageList.size(), 1u);
  // A table set by hand is used as it is.
  builder->correspondence = CreateDressAsset<DressTypeCorrespondence>();
  // "头" is contained in "头发", so the node now takes the type Other2. The Shoe marker is gone,
  // since this scan does run.
  builder->correspondence->dataList = {{DressType::Other2, {"头"}}};
  builder->SetFilePath();
  EXPECT_THAT(Types(builder->typePackageList), ElementsAre(P{DressType::Other2, "Class1_头发"}));
}

TEST_F(DressUpBuildersTest, AddUiWiresTheModelButtonsAndListsAndTheDefaultModelWearsIdZero) {
  auto root = MakeRect("Builder", canvas_->transform());
  auto cat = MakeImage("Class1_头发", *root);
  cat->gameObject().AddComponent<Button>();
  Node("Class2_头发", *root);
  auto layer = Node("Entity1_头发", *root);
  auto piece0 = Node("p0", *layer);
  // TypeId ties a model piece to an item id. Piece 0 starts hidden and piece 1 visible, the
  // reverse of the wanted outcome, so SetDefaultModel has to switch both.
  piece0->gameObject().AddComponent<DataInt>()->TypeId = 0;
  piece0->gameObject().SetActive(false);
  auto piece1 = Node("p1", *layer);
  piece1->gameObject().AddComponent<DataInt>()->TypeId = 1;

  auto builder = root->gameObject().AddComponent<DressUpSystemCreate>();
  builder->CreateList1 = true;
  builder->dressData = CreateDressAsset<DressData>();
  builder->dressData->AddItem({DressType::Hair, {{0, {}, {}, {}, {}}, {1, {}, {}, {}, {}}}});
  builder->dressData->AddItem({DressType::Coat, {}});  // empty: nothing worn for it
  // The scan has to come first, because the later steps work from the packages it finds.
  builder->SetFilePath();
  builder->CreateData();
  EXPECT_TRUE(log_.Contains("Start CreateDressClass1Data"));
  EXPECT_TRUE(log_.Contains("Finish"));
  builder->AddUI();

  auto model = root->gameObject().GetComponent<DressModelManager>();
  ASSERT_TRUE(model);
  EXPECT_EQ(model->dressData, builder->dressData);
  // Just one icon group was found, so the model gets one path: Hair with its first layer set and
  // the second left empty.
  ASSERT_EQ(model->entityPaths.size(), 1u);
  EXPECT_EQ(model->entityPaths[0].dressType, DressType::Hair);
  EXPECT_EQ(model->entityPaths[0].transform1, layer);
  EXPECT_FALSE(model->entityPaths[0].transform2);
  // The category button's type comes from the scan of its node name; nothing here sets it by hand.
  EXPECT_EQ(cat->gameObject().GetComponent<Class1Btn>()->data.type, DressType::Hair);

  auto c1 = root->gameObject().GetComponentInChildren<DressClass1Manager>(true);
  ASSERT_TRUE(c1);
  EXPECT_EQ(c1->dressClass1Data, builder->dressClass1Data);
  // The same object as the loaded template, so the lists hold the shared template and not a clone.
  EXPECT_EQ(c1->btnPrefab, LoadTemplate("Prefab/Button/Class1Btn"));
  auto c2 = root->gameObject().GetComponentInChildren<DressClass2Manager>(true);
  ASSERT_TRUE(c2);
  EXPECT_EQ(c2->dressData, builder->dressData);
  EXPECT_EQ(c2->dressClass2Data, builder->dressClass2Data);
  EXPECT_EQ(c2->btnPrefab, LoadTemplate("Prefab/Button/Class2Btn"));

  builder->SetDefaultModel();
  EXPECT_TRUE(piece0->gameObject().activeSelf());
  EXPECT_FALSE(piece1->gameObject().activeSelf());

  // Without a path CreateData logs and stops before its closing message.
  builder->path.clear();
  log_.Clear();
  builder->CreateData();
  EXPECT_TRUE(log_.Contains("Path is empty"));
  EXPECT_FALSE(log_.Contains("Finish"));
  // Makes one item per child of the icon parent. The three model layers may be null, in which case
  // only the icons are used.
  EXPECT_EQ(builder->CreateDataList(DressType::Hair, root.get(), nullptr, nullptr, nullptr)
                .dressItems.size(),
            static_cast<std::size_t>(root->childCount()));
}

TEST_F(DressUpBuildersTest, IconTidyingSteps) {
  auto group = MakeRect("Class2_头发", canvas_->transform());
  auto tidy = group->gameObject().AddComponent<HuanZhuangClass2Init>();
  auto icon = MakeRect("Icon", *group);
  icon->set_localScale({2, 2, 1});
  auto x = MakeRect("X", *icon, {10, 10});
  MakeRect("X1", *x);
  MakeRect("Y", *icon);
  MakeRect("Z", *icon);
  auto lone = MakeRect("Lone", *group);  // no children: left alone

  // Init keeps the first child and moves its siblings under it, last one first: X keeps X1, then
  // receives Z and then Y.
  tidy->Init();
  ASSERT_EQ(icon->childCount(), 1);
  std::vector<std::string> under;
  for (int i = 0; i < x->childCount(); ++i)
    under.push_back(x->GetChild(i)->gameObject().name());
  EXPECT_THAT(under, ElementsAre("X1", "Z", "Y"));

  // Init1 hands the icon's scale of (2, 2, 1) down to its first child and resets the icon to 1.
  tidy->Init1();
  EXPECT_EQ(x->localScale(), Vec3(2, 2, 1));
  EXPECT_EQ(icon->localScale(), Vec3(1, 1, 1));
  // Init2 centres that child on the icon, clearing the (10, 10) it was made with; Init3 then gives
  // it a fixed offset.
  tidy->Init2();
  EXPECT_EQ(x->localPosition(), Vec3(0, 0, 0));
  tidy->Init3();
  EXPECT_EQ(x->localPosition(), Vec3(-40, 20, 0));
  // Init4 adds a half-size image named "new" to the icon. Unlike Init, it also acts on an icon
  // that has no children.
  tidy->Init4();
  Transform* added = icon->Find("new");
  ASSERT_NE(added, nullptr);
  EXPECT_TRUE(added->gameObject().GetComponent<Image>());
  EXPECT_EQ(added->localScale(), Vec3(0.5f, 0.5f, 0.5f));
  EXPECT_NEAR(added->localPosition().x, -36.7f, 1e-4);
  EXPECT_EQ(lone->childCount(), 1);  // "new" was added to every icon
}

// The wardrobe ships wired as the scan of its own layout says: the model's layers per type, the
// category buttons, and tables whose items are the icon groups' children.
TEST_F(DressUpBuildersTest, TheScanOfTheShippedWardrobeYieldsItsShippedWiring) {
  ASSERT_TRUE(engine().LoadBuildScenes());
  ASSERT_TRUE(engine().LoadScene("衣橱"));
  StepFor(0.2);
  auto builder = FindObjectOfType<DressUpSystemCreate>();
  ASSERT_TRUE(builder);
  auto model = builder->GetComponent<DressModelManager>();
  ASSERT_TRUE(model);
  // Taken as a copy before the scan, so the comparison below rests on what the scene shipped with.
  const std::vector<EntityPath> shipped = model->entityPaths;
  builder->SetFilePath();
  ASSERT_TRUE(builder->correspondence);
  EXPECT_EQ(builder->correspondence->GetDataCount(), 10);

  // Has to stop the test on a mismatch, as the loop uses one index for both lists.
  ASSERT_EQ(builder->PackageList.size(), shipped.size());
  for (std::size_t i = 0; i < shipped.size(); ++i) {
    const auto& p = builder->PackageList[i];
    SCOPED_TRACE(DressTypeName(p.dressType));
    EXPECT_EQ(p.dressType, shipped[i].dressType);
    EXPECT_EQ(p.prefab1Package, shipped[i].transform1);
    EXPECT_EQ(p.prefab2Package, shipped[i].transform2);
    EXPECT_EQ(p.prefab3Package, shipped[i].transform3);
    // Every item of the group is in the item table and offered in its category, in order.
    DressDataList made =
        builder->CreateDataList(p.dressType, p.iconPackage.get(), nullptr, nullptr, nullptr);
    std::vector<int> ids;
    for (const auto& item : made.dressItems) {
      ids.push_back(item.id);
      EXPECT_TRUE(builder->dressData->GetItemWithId(p.dressType, item.id)) << item.id;
    }
    auto offered = std::find_if(builder->dressClass2Data->dataList.begin(),
                                builder->dressClass2Data->dataList.end(),
                                [&](const DressClass2& c) { return c.type == p.dressType; });
    ASSERT_NE(offered, builder->dressClass2Data->dataList.end());
    // Compares the order too: the category must offer the ids in the order of the group's
    // children.
    EXPECT_EQ(offered->dressItems, ids);
  }

  // The category buttons carry their types, in the category menu's order.
  ASSERT_EQ(builder->typePackageList.size(),
            static_cast<std::size_t>(builder->dressClass1Data->GetDataCount()));
  for (std::size_t i = 0; i < builder->typePackageList.size(); ++i) {
    const auto& t = builder->typePackageList[i];
    auto btn = t.spriteTran->gameObject().GetComponent<Class1Btn>();
    ASSERT_TRUE(btn) << t.spriteTran->gameObject().name();
    EXPECT_EQ(btn->data.type, t.dressType);
    EXPECT_EQ(builder->dressClass1Data->GetItem(static_cast<int>(i)).type, t.dressType);
  }

  // The lists are the kit's templates, holding the builder's tables.
  auto menu = builder->GetComponentInChildren<DressClass1Manager>(true);
  auto items = builder->GetComponentInChildren<DressClass2Manager>(true);
  ASSERT_TRUE(menu && items);
  // The same table objects are expected throughout, not equal copies, so a change to the builder's
  // table reaches the lists and the model.
  EXPECT_EQ(menu->dressClass1Data, builder->dressClass1Data);
  EXPECT_EQ(items->dressClass2Data, builder->dressClass2Data);
  EXPECT_EQ(items->dressData, builder->dressData);
  EXPECT_EQ(model->dressData, builder->dressData);
  EXPECT_TRUE(log_.Contains("DressUpSystemCreate on DressUp"));
}

}  // namespace
