/*
 * Tests the wardrobe's managers through the broadcasts that join them. A type change makes the
 * item manager refill its grid, tells the model which layer to work on and moves the zoom; an item
 * change, sent by a clicked cell, makes the model swap pieces in that layer. The opening
 * controller sits on top and chooses a first category after a delay. The type has to be broadcast
 * before the item, since the model picks its layer from the last type it heard. Tests with tweens
 * or delays step the clock past them before checking.
 */
#include "games/dress_up/dress_up_managers.h"

#include <gmock/gmock.h>

#include "interaction/image_change.h"
#include "platform/sound.h"
#include "platform/texture.h"
#include "presentation/view_item_display.h"
#include "support/ui_fixture.h"

using namespace engine;
using namespace game;
using testing_support::UITest;

namespace {

// A wardrobe built in code: an item grid (400 x 300, cells 100 x 100, one per line) under its
// manager, a category grid, and the item table with icons of known sizes.
class DressUpManagersTest : public UITest {
 protected:
  DressUpManagersTest() {
    // The event is static and outlives a test, so it is reset before any manager can see the type
    // or item left by the previous one.
    DressUpEvent::e = {};
    templates_ = GameObject::Create("Templates");
    // Cells and icons under this parent serve as sources for copies and are not shown themselves.
    templates_->SetActive(false);
    icon40_ = Icon("Icon40", {120, 40});
    icon60_ = Icon("Icon60", {80, 60});

    data_ = CreateDressAsset<DressData>();
    // The icons differ in size on purpose: 120 x 40 for hair 0, 80 x 60 for hair 1 and coat 0.
    // Coat 1 has no icon, which gives the empty-slot case.
    data_->AddItem({DressType::Hair, {{0, icon40_, {}, {}, {}}, {1, icon60_, {}, {}, {}}}});
    data_->AddItem({DressType::Coat, {{0, icon60_, {}, {}, {}}, {1, {}, {}, {}, {}}}});
    class2_ = CreateDressAsset<DressClass2Data>();
    // Hair is listed as 1, 0, against the order of the item table, so a test can tell which of the
    // two orders the grid follows. Coat names id 9, which the item table lacks.
    class2_->AddItem({DressType::Hair, {1, 0}});
    class2_->AddItem({DressType::Coat, {0, 9, 1}});
    class1_ = CreateDressAsset<DressClass1Data>();
    // The order matters to the opening test: Coat comes first and is therefore the category chosen
    // by default.
    class1_->AddItem({DressType::Coat, icon40_});
    class1_->AddItem({DressType::Hair, icon40_});

    // The item cell: a button with a highlight child.
    auto cell = MakeImage("ItemCell", templates_->transform(), {}, {100, 100});
    cell->gameObject().AddComponent<Button>();
    auto light = MakeRect("Light", cell->transform());
    itemCell_ = cell->gameObject().AddComponent<Class2GridAdapterItem>();
    itemCell_->selectedLightGO = light->gameObject();
    itemCell_->minWidth = itemCell_->minHeight = 100;
    itemCell_->marginX = 10;
    itemCell_->marginY = 20;

    auto items = Grid<BasicGridAdapter>("Items", cell->gameObject());
    // The manager sits on the grid's own object, so moving or destroying the grid takes its
    // manager along; the opening tests rely on this.
    class2Manager_ = items->gameObject().AddComponent<DressClass2Manager>();
    class2Manager_->gridAdapter = items;
    class2Manager_->dressData = data_;
    class2Manager_->dressClass2Data = class2_;
    items_ = items;

    auto catCell = MakeImage("CatCell", templates_->transform(), {}, {100, 100});
    catCell->gameObject().AddComponent<Class1GridAdapterItem>();
    auto cats = Grid<List1GridAdapter>("Cats", catCell->gameObject());
    class1Manager_ = cats->gameObject().AddComponent<DressClass1Manager>();
    class1Manager_->gridAdapter = cats;
    class1Manager_->dressClass1Data = class1_;
    cats_ = cats;
    // The first step comes after all references are set, so the managers and grids start with
    // their data and templates in place.
    Step();
  }

  Ref<GameObject> Icon(const std::string& name, Vec2 size) {
    return MakeRect(name, templates_->transform(), {}, size)->gameObject();
  }
  // Builds the view, its viewport and the scrolled content as three nested levels. The effect test
  // counts on this depth, so another level in between would change where its effect lands.
  template <class G>
  Ref<G> Grid(const std::string& name, Ref<GameObject> cell) {
    auto view = MakeImage(name, canvas_->transform(), {}, {400, 300});
    auto viewport = MakeRect("Viewport", view->transform(), {}, {400, 300});
    auto content = MakeRect(name + "Content", *viewport);
    auto sr = view->gameObject().AddComponent<ScrollRect>();
    sr->viewport = viewport;
    sr->content = content;
    sr->horizontal = false;
    auto g = view->gameObject().AddComponent<G>();
    g->cellTemplate = cell;
    return g;
  }
  // The cast holds because this grid's template carries a Class2GridAdapterItem. The raw pointers
  // belong to the present fill of the grid, so ask for them again after a change of category.
  std::vector<Class2GridAdapterItem*> ItemCells() {
    std::vector<Class2GridAdapterItem*> out;
    for (CellViewsHolder* c : items_->LiveCells())
      out.push_back(
          static_cast<MyGridItemViewsHolder<Class2GridAdapterItem>*>(c)->gridAdapterItem.get());
    return out;
  }
  std::vector<int> ShownIds() {
    std::vector<int> ids;
    for (auto* c : ItemCells())
      ids.push_back(c->itemId);
    return ids;
  }
  int Plays(const std::string& name) { return engine().Get<SoundPlayer>().PlayCount(name); }

  // Member initialisers run before the constructor's body, so the canvas is there when the body
  // hangs the grids under it.
  Ref<Canvas> canvas_ = MakeCanvas("Canvas");
  Ref<GameObject> templates_, icon40_, icon60_;
  std::shared_ptr<DressData> data_;
  std::shared_ptr<DressClass1Data> class1_;
  std::shared_ptr<DressClass2Data> class2_;
  Ref<Class2GridAdapterItem> itemCell_;
  Ref<DressClass2Manager> class2Manager_;
  Ref<DressClass1Manager> class1Manager_;
  Ref<BasicGridAdapter> items_;
  Ref<List1GridAdapter> cats_;
};

using testing::ElementsAre;

TEST_F(DressUpManagersTest, ChoosingACategoryFillsTheItemGridOnceAndShowsThePanel) {
  EXPECT_EQ(DressClass2Manager::Instance(), class2Manager_);
  auto view = class2Manager_->gameObject().AddComponent<ViewItemDisplay>();
  DressUpEvent::ChangeType(DressType::Coat);
  // Id 9 is not in the item table: logged and left out.
  EXPECT_THAT(ShownIds(), ElementsAre(0, 1));
  EXPECT_EQ(log_.Count("dressItem is not exist"), 1);
  EXPECT_TRUE(class2Manager_->isShow);
  // The grid jumps to its end and sweeps back from 0.1 s on.
  StepFor(1.0);
  EXPECT_FLOAT_EQ(items_->ScrollOffset(), 0);

  // Hidden by hand, then the same category again: shown, not rebuilt.
  class2Manager_->Hide();
  EXPECT_FALSE(class2Manager_->isShow);
  // The address of the first cell is the proof: if the grid were refilled, the order and the ids
  // would look the same. The unchanged count of one log line for id 9 says so as well.
  auto* before = ItemCells()[0];
  // Scrolled away by hand, so that a repeated category could start a sweep; none may be pending
  // afterwards.
  items_->ScrollTo(1);
  DressUpEvent::ChangeType(DressType::Coat);
  EXPECT_TRUE(class2Manager_->isShow);
  EXPECT_EQ(ItemCells()[0], before);
  EXPECT_FALSE(class2Manager_->IsInvoking("ToTopShow"));
  EXPECT_EQ(log_.Count("dressItem is not exist"), 1);

  // Another category rebuilds it; other broadcasts are ignored.
  DressUpEvent::ChangeType(DressType::Hair);
  EXPECT_THAT(ShownIds(), ElementsAre(1, 0));
  DressUpEvent::Trigger("Other");
  DressUpEvent::ChangeItem(0);
  EXPECT_EQ(class2Manager_->dressType, DressType::Hair);
  // A category without an entry empties the grid.
  DressUpEvent::ChangeType(DressType::Shoe);
  EXPECT_TRUE(ShownIds().empty());
  // Lets the time of a sweep run out on the empty grid, which has no cell to scroll to.
  StepFor(1.0);
  (void)view;
}

TEST_F(DressUpManagersTest, DisplayWithoutItsDataLogsAndLeavesTheGrid) {
  DressUpEvent::ChangeType(DressType::Coat);
  // Each pass takes away one of the two tables and puts it back at the end. The grid must keep the
  // two coat items from before, although hair was asked for.
  for (int missing = 0; missing < 2; ++missing) {
    auto keepData = data_;
    auto keepClass2 = class2_;
    if (missing == 0)
      class2Manager_->dressData = nullptr;
    else
      class2Manager_->dressClass2Data = nullptr;
    // Cleared in each pass, so the second one cannot succeed on the error logged by the first.
    log_.Clear();
    class2Manager_->Display(DressType::Hair);
    EXPECT_TRUE(log_.Contains(LogLevel::Error, "data is null!"));
    EXPECT_THAT(ShownIds(), ElementsAre(0, 1));
    class2Manager_->dressData = keepData;
    class2Manager_->dressClass2Data = keepClass2;
  }
}

TEST_F(DressUpManagersTest, TheClickedCellIsHighlightedUntilTheGridIsRefilled) {
  DressUpEvent::ChangeType(DressType::Coat);
  auto lights = [&] {
    std::vector<bool> on;
    for (auto* c : ItemCells())
      on.push_back(c->selectedLightGO->activeSelf());
    return on;
  };
  EXPECT_THAT(lights(), ElementsAre(false, false));
  std::vector<int> got;
  events::Subscribe<DressUpEvent>([&](const DressUpEvent& e) {
    // Type changes travel through the same event, so the name is checked to collect item choices
    // alone.
    if (e.EventName == DressUpEvent::kChangeItem) got.push_back(e.itemId);
  });
  ItemCells()[1]->GetComponent<Button>()->onClick.Invoke();
  EXPECT_THAT(lights(), ElementsAre(false, true));
  ItemCells()[0]->GetComponent<Button>()->onClick.Invoke();
  EXPECT_THAT(lights(), ElementsAre(true, false));
  EXPECT_THAT(got, ElementsAre(1, 0));
  EXPECT_EQ(Plays("click_btn"), 2);
  DressUpEvent::ChangeType(DressType::Hair);
  // -1 stands for no selection. Without this reset the new cell at the old index 0 would light up,
  // though nobody has clicked it.
  EXPECT_EQ(items_->selectedIndex, -1);
  EXPECT_THAT(lights(), ElementsAre(false, false));
}

TEST_F(DressUpManagersTest, CellSizesFollowTheIconWithTheirMarginsAndAnEmptySlotKeepsTheTemplates) {
  DressUpEvent::ChangeType(DressType::Hair);  // items 1 (80 x 60) and 0 (120 x 40)
  // The lines take the first item's icon height.
  EXPECT_EQ(itemCell_->GetComponent<LayoutElement>()->preferredHeight, 60);
  auto cells = ItemCells();
  auto element = [](Class2GridAdapterItem* c) { return c->GetComponent<LayoutElement>(); };
  // 120 x 40 with minimum 100 x 100: height 100 + marginX 10, width 120 + marginY 20.
  EXPECT_EQ(element(cells[1])->preferredHeight, 110);
  EXPECT_EQ(element(cells[1])->preferredWidth, 140);
  EXPECT_EQ(dynamic_cast<RectTransform&>(cells[1]->transform()).rect().width, 140);

  DressUpEvent::ChangeType(DressType::Coat);  // item 1 of Coat has no icon
  cells = ItemCells();
  ASSERT_EQ(cells.size(), 2u);
  // The template's own size: 100 wide, and as high as the grid's first icon made it.
  EXPECT_EQ(element(cells[1])->preferredWidth, 100);
  EXPECT_EQ(element(cells[1])->preferredHeight, 60);
  // The setup gives the cell template just a Light child, so the slot is made by the cell itself,
  // even when there is no icon to put in it.
  Transform* slot = cells[1]->transform().Find("slot");
  ASSERT_NE(slot, nullptr);
  EXPECT_EQ(slot->childCount(), 0);
  EXPECT_EQ(cells[1]->iconEntity, nullptr);
  // The other cell holds just one fresh icon at the slot's centre.
  Transform* full = cells[0]->transform().Find("slot");
  ASSERT_EQ(full->childCount(), 1);
  EXPECT_EQ(dynamic_cast<RectTransform*>(full->GetChild(0))->anchoredPosition(), Vec2(0, 0));
}

TEST_F(DressUpManagersTest, EffectsGoOutsideTheGridOrUnderTheTopMostAncestor) {
  // Set on the template before the grid is filled, so that the copies made from it carry the
  // effect.
  itemCell_->effectPrefab = icon40_;
  DressUpEvent::ChangeType(DressType::Coat);
  auto* cell = ItemCells()[0];
  cell->BtnClick();
  // cell -> line -> content -> viewport and grid root: the grid's root is four levels up.
  EXPECT_NE(items_->transform().Find("Icon40(Clone)"), nullptr);

  // This item has just the canvas above it, too few levels for the usual climb, so the effect goes
  // under the highest ancestor there is and the shortage is logged.
  auto shallow = MakeRect("Shallow", canvas_->transform());
  auto item = shallow->gameObject().AddComponent<Class2GridAdapterItem>();
  item->effectPrefab = icon40_;
  item->BtnClick();
  EXPECT_NE(canvas_->transform().Find("Icon40(Clone)"), nullptr);
  EXPECT_TRUE(log_.Contains("only 1 ancestors"));
}

// A model layer with three pieces, tagged 0 to 2.
class ModelLayerTest : public DressUpManagersTest {
 protected:
  ModelLayerTest() {
    model_ =
        MakeRect("Model", canvas_->transform())->gameObject().AddComponent<DressModelManager>();
    layer_ = MakeRect("Layer", model_->transform());
    // Ties Hair to this layer. For a type without an entry, item changes leave the layer alone.
    model_->entityPaths.push_back({DressType::Hair, layer_, {}, {}});
    Step();
  }
  // The id goes into TypeId, which the model compares with the chosen item. The reveal flag
  // matters just for pieces with an image, and it is set here as the mode before the change.
  Ref<GameObject> Piece(int id, bool reveal, bool withImage) {
    auto rt = MakeRect("Piece" + std::to_string(id), *layer_, {}, {8, 8});
    rt->gameObject().AddComponent<DataInt>()->TypeId = id;
    if (withImage) {
      auto ic = rt->gameObject().AddComponent<ImageChange>();
      ic->width = ic->height = 8;
      ic->originTexture = Texture::Create(8, 8);
      ic->Hide2Display = reveal;
    }
    return rt->gameObject();
  }
  Ref<DressModelManager> model_;
  Ref<RectTransform> layer_;
};

TEST_F(ModelLayerTest, TheLayerRuleOverRevealAndErasePieces) {
  struct Case {
    const char* what;
    bool image, reveal, active;
    float completion;
    bool activeAfter, revealAfter;
  };
  // An untouched reveal piece is still covered, so it can stay as it is. One rubbed to 0.3 is
  // partly visible, so it stays active but turns to erase mode. An erase piece stays while
  // untouched and goes once it has been rubbed at all. Plain pieces are switched off at once.
  const Case cases[] = {
      {"plain piece", false, false, true, 0, false, false},
      {"inactive piece", true, false, false, 0.5f, false, false},
      {"reveal untouched", true, true, true, 0, true, true},
      {"reveal touched", true, true, true, 0.3f, true, false},
      {"erase untouched", true, false, true, 0, true, false},
      {"erase touched", true, false, true, 0.3f, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The chosen piece starts in erase mode, so the checks below show that being chosen turns it
    // into a reveal piece at completion 0.
    auto chosen = Piece(1, false, true);
    auto other = Piece(0, c.reveal, c.image);
    auto untagged = MakeRect("Untagged", *layer_);
    Step();
    other->SetActive(c.active);
    if (c.image) other->GetComponent<ImageChange>()->completion = c.completion;
    DressUpEvent::ChangeType(DressType::Hair);
    DressUpEvent::ChangeItem(1);
    EXPECT_TRUE(chosen->activeSelf());
    EXPECT_TRUE(chosen->GetComponent<ImageChange>()->Hide2Display);
    EXPECT_EQ(chosen->GetComponent<ImageChange>()->completion, 0);
    EXPECT_EQ(other->activeSelf(), c.activeAfter);
    if (c.image) {
      EXPECT_EQ(other->GetComponent<ImageChange>()->Hide2Display, c.revealAfter);
    }
    EXPECT_TRUE(untagged->gameObject().activeSelf());
    // Runs from the last child down because each immediate destroy shortens the list; counting
    // upwards would skip children. The layer must be empty, as the next case makes pieces with the
    // same ids.
    for (int i = layer_->childCount() - 1; i >= 0; --i)
      DestroyImmediate(layer_->GetChild(i)->gameObject());
  }
  // One sound for the item change of each of the six cases.
  EXPECT_EQ(Plays("换装小件"), 6);
}

TEST_F(ModelLayerTest, TheModelUsesItsOwnTypeAndListensOnlyWhileEnabled) {
  auto piece = Piece(2, false, false);
  piece->SetActive(false);
  // Before any type: no layer of Error, yet the sound plays.
  DressUpEvent::ChangeItem(2);
  EXPECT_FALSE(piece->activeSelf());
  EXPECT_EQ(Plays("换装小件"), 1);

  // While disabled the model misses the Hair broadcast, and enabling it again does not catch up.
  // The next item change therefore finds no layer until the type is sent once more.
  model_->set_enabled(false);
  DressUpEvent::ChangeType(DressType::Hair);
  model_->set_enabled(true);
  DressUpEvent::ChangeItem(2);  // the event carries Hair, the model still knows Error
  EXPECT_FALSE(piece->activeSelf());
  DressUpEvent::ChangeType(DressType::Hair);
  DressUpEvent::ChangeItem(2);
  EXPECT_TRUE(piece->activeSelf());
  // All three item changes sound, also the two that found no layer and changed nothing.
  EXPECT_EQ(Plays("换装小件"), 3);
}

TEST_F(DressUpManagersTest, TheModelZoomsForFaceAndJewelleryTypes) {
  auto rt = MakeRect("Model", canvas_->transform());
  auto zoom = rt->gameObject().AddComponent<ModelScaleController>();
  zoom->zoomScale = {2, 2, 1};
  zoom->zoomPos = {0, -300, 0};
  Step();
  for (DressType t : {DressType::Hair, DressType::Eyebrow, DressType::EyeShadow, DressType::Eyelash,
                      DressType::Pupil, DressType::Earring, DressType::Necklace, DressType::Coat,
                      DressType::Pants, DressType::Shoe, DressType::Other1}) {
    SCOPED_TRACE(DressTypeName(t));
    DressUpEvent::ChangeType(t);
    // Just over the tween's one second, so the end values are in place when they are compared
    // exactly.
    StepFor(1.05);
    // The expected end state comes from IsZoomType, so the loop ties the movement to that answer
    // for each listed type: scale 2 and y -300 when true, scale 1 and the origin when false.
    bool zoomed = ModelScaleController::IsZoomType(t);
    EXPECT_EQ(rt->localScale(), zoomed ? Vec3(2, 2, 1) : Vec3(1, 1, 1));
    EXPECT_EQ(rt->anchoredPosition(), zoomed ? Vec2(0, -300) : Vec2(0, 0));
  }
  // Halfway through the second second of a zoom after a zoom, the values hold.
  DressUpEvent::ChangeType(DressType::Hair);
  DressUpEvent::ChangeType(DressType::Hair);
  StepFor(1.05);
  EXPECT_EQ(rt->localScale(), Vec3(2, 2, 1));
  // Coat would bring the model back to scale 1; a disabled controller does not hear it, so the
  // zoom stays.
  zoom->set_enabled(false);
  DressUpEvent::ChangeType(DressType::Coat);
  StepFor(1.05);
  EXPECT_EQ(rt->localScale(), Vec3(2, 2, 1));
}

// The opening sequence, with the controller over both menus or with a plain category button.
class OpeningTest : public DressUpManagersTest {
 protected:
  // The controller gets its menu managers from the objects below it, so the grids are moved under
  // its root before it is added. No test sets the two managers by hand.
  Ref<DressUpGameController> Controller(bool withCategoryMenu) {
    auto root = MakeRect("Controller", canvas_->transform());
    if (withCategoryMenu) cats_->transform().SetParent(root.get(), false);
    items_->transform().SetParent(root.get(), false);
    auto next = MakeRect("Next", canvas_->transform());
    nextView_ = next->gameObject().AddComponent<ViewItemDisplay>();
    auto c = root->gameObject().AddComponent<DressUpGameController>();
    c->nextStepBtn = nextView_;
    if (!withCategoryMenu) {
      // With the category grid gone there is no first manager to find, and the plain Hair button
      // is the controller's remaining way to a default category.
      DestroyImmediate(cats_->gameObject());
      auto btn = MakeRect("Class1", canvas_->transform());
      btn->gameObject().AddComponent<Button>();
      c->class1Btn = btn->gameObject().AddComponent<Class1Btn>();
      c->class1Btn->data.type = DressType::Hair;
    }
    auto bg = MakeRect("BG", canvas_->transform());
    c->BGSpaceBtn = bg->gameObject().AddComponent<Button>();
    Step();
    return c;
  }
  Ref<ViewItemDisplay> nextView_;
};

TEST_F(OpeningTest, WithACategoryMenuTheFirstVisibleCategoryIsChosen) {
  auto c = Controller(true);
  EXPECT_EQ(c->dressClass1Manager, class1Manager_);
  EXPECT_EQ(c->dressClass2Manager, class2Manager_);
  EXPECT_TRUE(log_.Contains("no modelScaleController; its steps are skipped"));
  StepFor(0.2);  // the category grid is filled
  c->Play();
  // Brackets the delay: nothing is chosen 2.9 s after Play, and the choice is made by 3.1 s.
  StepFor(2.9);
  EXPECT_EQ(class2Manager_->dressType, DressType::Error);
  EXPECT_FALSE(nextView_->isShowing());
  StepFor(0.2);
  EXPECT_EQ(class2Manager_->dressType, DressType::Coat);
  EXPECT_TRUE(nextView_->isShowing());
  EXPECT_TRUE(class2Manager_->isShow);
  c->BGSpaceBtn->onClick.Invoke();
  EXPECT_FALSE(class2Manager_->isShow);

  // Played again after a choice, the sequence stops at once and shows nothing new.
  nextView_->HideImmediately();
  // The item manager already has a type, so with a category menu the sequence ends early. Four
  // seconds is well past the usual three, and the next button must still be hidden.
  c->Play();
  StepFor(4);
  EXPECT_FALSE(nextView_->isShowing());
}

TEST_F(OpeningTest, WithoutACategoryMenuThePlainButtonIsClicked) {
  auto c = Controller(false);
  EXPECT_FALSE(c->dressClass1Manager);
  c->Play();
  // Without a menu the wait is shorter: 1.1 s is enough here, against about 3 s with one.
  StepFor(1.1);
  EXPECT_EQ(class2Manager_->dressType, DressType::Hair);
  EXPECT_EQ(Plays("click_btn"), 1);
  EXPECT_TRUE(nextView_->isShowing());
  // A choice made by hand keeps the default from being chosen; the button still shows.
  nextView_->HideImmediately();
  DressUpEvent::ChangeType(DressType::Coat);
  c->Play();
  StepFor(1.1);
  EXPECT_EQ(class2Manager_->dressType, DressType::Coat);
  // Still the one click from the first run: the type chosen by hand holds back the default button,
  // but unlike the menu case the next button appears again.
  EXPECT_EQ(Plays("click_btn"), 1);
  EXPECT_TRUE(nextView_->isShowing());
}

TEST_F(OpeningTest, AControllerWithoutManagersLogsEachAndStillOffersTheNextStep) {
  // The fixture's own managers exist elsewhere under the canvas, and the controller must not pick
  // them up: just what lies below its root counts.
  auto root = MakeRect("Lonely", canvas_->transform());
  auto next = MakeRect("Next", canvas_->transform());
  auto c = root->gameObject().AddComponent<DressUpGameController>();
  c->nextStepBtn = next->gameObject().AddComponent<ViewItemDisplay>();
  auto bg = MakeRect("BG", canvas_->transform());
  c->BGSpaceBtn = bg->gameObject().AddComponent<Button>();
  Step();
  for (const char* field : {"dressClass1Manager", "dressClass2Manager", "modelScaleController"})
    EXPECT_TRUE(log_.Contains(std::string("no ") + field + "; its steps are skipped")) << field;
  // With no item manager to hide, a tap on the background must simply do nothing.
  c->BGSpaceBtn->onClick.Invoke();
  c->Play();
  StepFor(1.1);
  EXPECT_TRUE(log_.Contains("no class1Btn for the default category"));
  EXPECT_TRUE(c->nextStepBtn->isShowing());
}

}  // namespace
