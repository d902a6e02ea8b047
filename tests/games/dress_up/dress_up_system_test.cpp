/*
 * Exercises the dress-up system as a scene would use it: a test hangs buttons, pieces, tools and
 * views on a canvas, puts them into the system's lists and fields, steps frames so that start-up
 * runs, then calls the system or presses through touch_. Outcomes are read back from object state,
 * the log, saved prefs, change events and running counts of sounds and effects. Order matters,
 * since start-up derives data such as specialTypeNames from the wired fields, and Play makes
 * further links, for example from tools to their pieces. The second and third variants differ in
 * places, and some tests run both side by side to pin the difference.
 */
#include "games/dress_up/dress_up_system.h"

#include "games/dress_up/dress_up_fixture.h"
#include "games/melon_cake/story_map.h"
#include "interaction/drag_btn.h"
#include "interaction/drag_item.h"
#include "interaction/drag_item_with_scroll_rect.h"
#include "interaction/follow_mouse.h"
#include "platform/prefs.h"
#include "platform/ui_widgets.h"
#include "presentation/item_select_effect.h"
#include "presentation/sample_scroll_view.h"
#include "presentation/scale_controller.h"
#include "presentation/ui_move_anim.h"
#include "presentation/view_item_display.h"

namespace dress_up_test {
namespace {

namespace prefs = engine::prefs;

// Adds builders for the objects that several tests need on top of the base fixture. They attach to
// the shared canvas, so a test that builds the same names twice has to destroy the first set.
class DressUpSystemTest : public DressUpTest {
 protected:
  // A tool button named after its type: hidden (alpha 0), its first child holding four marks.
  Ref<ViewItemDisplay> ToolButton(DressUpSystemCreate3& s, const std::string& type) {
    auto rect = MakeRect(type, canvas_->transform(), {700, 0}, {120, 120});
    auto marks = MakeRect("marks", *rect);
    // The marks start inactive so that a test can tell when the system has switched them on;
    // checking m3, the last one, shows that the whole row was reached.
    for (int i = 0; i < 4; ++i)
      MakeRect("m" + std::to_string(i), *marks)->gameObject().SetActive(false);
    auto view = rect->gameObject().AddComponent<ViewItemDisplay>();
    // The system finds a tool button through this list by the object's name. Nothing else on it
    // carries the type, so the name must equal the category's type exactly.
    s.dragItemList_new.push_back(view);
    return view;
  }
  static float Alpha(const Component& c) { return CanvasGroup::AlphaFor(c.gameObject()); }
  // The zoom doubles the scale within 0.1 s, so a StepFor(0.2) after a category change is enough
  // to read the final value, 1 or 2.
  Ref<ScaleController> Zoomer(const std::string& name) {
    auto target = MakeRect(name, canvas_->transform());
    auto z = target->gameObject().AddComponent<ScaleController>();
    z->zoomScale = {2, 2, 2};
    z->durationTime = 0.1f;
    return z;
  }
  // The item list: a scroll view with a viewport and content.
  Ref<SampleScrollView2> ItemList() {
    // The ScrollRect and its Viewport and Content children are in place before the scroll view
    // component is added. Tests also read a ViewItemDisplay from this object, which this helper
    // does not add itself.
    auto rect = MakeRect("class2View", canvas_->transform(), {0, -400}, {1600, 200});
    rect->gameObject().AddComponent<ScrollRect>();
    auto viewport = MakeRect("Viewport", *rect, {}, {1600, 200});
    MakeRect("Content", *viewport, {}, {1600, 200});
    return rect->gameObject().AddComponent<SampleScrollView2>();
  }
};

TEST_F(DressUpSystemTest, ACategoryShowsItsToolButtonAndOneWithoutToolsPutsItAway) {
  auto s = MakeSystem<DressUpSystemCreate3>();
  auto lip = ToolButton(*s, "lip");
  auto eye = ToolButton(*s, "eye");
  auto lipCat = Category(*s, "lip");
  auto eyeCat = Category(*s, "eye");
  auto coatCat = Category(*s, "coat");
  auto pantsCat = Category(*s, "pants");
  // ToolButton does not set the alpha itself, so start-up frames have to pass before the buttons
  // count as hidden.
  StepFor(0.2);
  ASSERT_FLOAT_EQ(Alpha(*lip), 0);
  s->ChangeClass1(lipCat);
  EXPECT_TRUE(log_.Contains("切换类型"));
  EXPECT_EQ(s->current_dragItem, lip);
  EXPECT_TRUE(lip->transform().Find("marks/m3")->gameObject().activeSelf());
  StepFor(1);
  EXPECT_FLOAT_EQ(Alpha(*lip), 1);
  s->ChangeClass1(lipCat);  // shown already: nothing more
  // Moving from one type with a tool button to another swaps the two: lip fades out while eye
  // fades in. The full second lets both fades end, so the alphas are exactly 0 and 1.
  s->ChangeClass1(eyeCat);
  StepFor(1);
  EXPECT_FLOAT_EQ(Alpha(*lip), 0);
  EXPECT_FLOAT_EQ(Alpha(*eye), 1);
  // The same sound as a view's entry: count from here.
  const int entries = Plays("物品入场");
  s->ChangeClass1(coatCat);
  EXPECT_EQ(Plays("物品入场"), entries + 1);
  StepFor(1);
  EXPECT_FLOAT_EQ(Alpha(*eye), 0);
  EXPECT_EQ(s->current_dragItem, eye) << "it stays the current one";
  // The current tool button is still eye, although its alpha is 0 by now. The put-away path
  // therefore runs again and the sound goes from entries + 1 to entries + 2.
  s->ChangeClass1(pantsCat);
  EXPECT_EQ(Plays("物品入场"), entries + 2) << "again, though nothing is shown any more";
  EXPECT_EQ(s->currentTypeName, "pants");
}

// ChangeClass1 also accepts a bare type name, so this test needs no category buttons. One call
// filters the item list and sets the two zooms.
TEST_F(DressUpSystemTest, TheListShowsTheCategoryAndTheModelZoomsForItsTypes) {
  auto s = MakeSystem<DressUpSystemCreate3>();
  s->class2View = ItemList();
  auto coat1 = Button(*s, "coat", "c1");
  auto coat2 = Button(*s, "coat", "c2");
  auto eye1 = Button(*s, "eye", "e1");
  // An item tagged coat but lacking an ImageDisplay, followed by an empty entry. Neither may stop
  // the filter: the first is logged, and c1 and c2 are still shown.
  auto bare = MakeImage("noDisplay", canvas_->transform());
  s->class2DataList.push_back(Tag(bare->gameObject(), DressUpLayer::Class2, "coat", "c3"));
  s->class2DataList.push_back(nullptr);
  s->scaleController1 = Zoomer("zoom1");
  s->scaleController2 = Zoomer("zoom2");
  s->scale1TypeNames = {"eye"};
  s->scale2TypeNames = {"hair"};
  auto scale = [](const Ref<ScaleController>& z) { return z->transform().localScale().x; };
  Step();
  s->ChangeClass1(std::string("coat"));
  EXPECT_TRUE(On(coat1));
  EXPECT_TRUE(On(coat2));
  EXPECT_FALSE(On(eye1));
  EXPECT_TRUE(log_.Contains("noDisplay has no ImageDisplay; skipped"));
  EXPECT_TRUE(s->class2View->GetComponent<ViewItemDisplay>()->isShowing());
  s->ChangeClass1(std::string("eye"));
  EXPECT_FALSE(On(coat1));
  EXPECT_TRUE(On(eye1));
  StepFor(0.2);
  EXPECT_FLOAT_EQ(scale(s->scaleController1), 2);
  // The zooms over the calls: eye takes the first to 2, hair takes the second to 2 and leaves the
  // first alone, and coat, which is in neither list, returns only the first to 1.
  s->ChangeClass1(std::string("hair"));
  StepFor(0.2);
  EXPECT_FLOAT_EQ(scale(s->scaleController2), 2);
  EXPECT_FLOAT_EQ(scale(s->scaleController1), 2) << "neither of the two zoom types";
  s->ChangeClass1(std::string("coat"));
  StepFor(0.2);
  EXPECT_FLOAT_EQ(scale(s->scaleController1), 1);
  EXPECT_FLOAT_EQ(scale(s->scaleController2), 2) << "the second zoom is never sent back";
}

TEST_F(DressUpSystemTest, ACanvasTypeChangesTheBrushAndWithTheOptionTheSwatches) {
  // Both settings of the option go through the same steps, so the swatch checks at the end can
  // compare directly with the flag. The colour index, event, sound and jump must not depend on it.
  for (bool swatches : {false, true}) {
    SCOPED_TRACE(swatches ? "swatches on" : "swatches off");
    auto s = MakeSystem<DressUpSystemCreate3>(swatches ? "ModelOn" : "ModelOff");
    s->isChangeDragItemCorlor = swatches;
    auto canvas = BrushCanvas("yanying", {"pink", "blue"});
    auto tool = MakeRect("brushTool", canvas_->transform());
    // The tool gets a plain DragItem and no DragItemWithScrollRectCreater, so Play has nothing to
    // attach its drag start to and must log that and go on.
    canvas->dragItem = tool->gameObject().AddComponent<DragItem>();
    auto jump = MakeRect("toolPicture", *tool);
    tool->gameObject().AddComponent<DressUpUseToolAnim>()->item = Ref<Transform>(&*jump);
    s->brushChangeList.push_back(canvas);
    // The tool button's two swatch rows: child 0/0/0/1 and child 0/1/0/1.
    auto button = ToolButton(*s, "yanying2");
    auto first = MakeRect("first", button->transform());
    // ToolButton has already made "marks" child 0. The swatches are addressed by child index, so
    // this object has to move in front of it, or the path 0/0/0/1 would lead into the marks.
    first->SetSiblingIndex(0);
    Tag(first->gameObject(), DressUpLayer::Class1, "yanying2", "");
    for (const char* half : {"a", "b"}) {
      auto row = MakeRect(std::string("row") + half, *MakeRect(half, *first));
      // The pad takes index 0 in the row, which makes the swatch child 1, the last step of both
      // index paths.
      MakeRect("pad", *row);
      auto swatch = MakeRect("swatch", *row);
      for (const char* colour : {"pink", "blue"})
        MakeRect(colour, *swatch)->gameObject().SetActive(std::string(colour) == "blue");
    }
    auto piece = Piece(*s, *Group(*s, "_yanying2"), "yanying2", "pink", true);
    auto pink = Button(*s, "yanying2", "pink");
    std::vector<std::string> events;
    s->dressUpChangeEvent.AddListener(
        [&](std::string t, std::string i) { events.push_back(t + "|" + i); });
    Step();
    s->Play();
    EXPECT_TRUE(log_.Contains("brushTool has no DragItemWithScrollRectCreater; skipped"));
    // Sounds from the first pass may already be counted, so the check is made against a baseline
    // and not against 1.
    const int sounds = Plays("换装小件");
    s->ChangeItem(pink, true);
    EXPECT_EQ(canvas->colorImgIndex, 0);
    EXPECT_EQ(events, (std::vector<std::string>{"yanying2|pink"}));
    EXPECT_EQ(Plays("换装小件"), sounds + 1);
    EXPECT_TRUE(jump->gameObject().GetComponent<UIJumpAnim>()) << "the tool jumped";
    EXPECT_TRUE(On(piece)) << "no piece changes for a canvas type";
    for (const char* row : {"first/a/rowa/swatch", "first/b/rowb/swatch"}) {
      Transform* sw = button->transform().Find(row);
      ASSERT_NE(sw, nullptr);
      // Each swatch starts with blue on and pink off. After the change to pink both flip when the
      // option is on, and both keep their starting state when it is off.
      EXPECT_EQ(sw->Find("pink")->gameObject().activeSelf(), swatches);
      EXPECT_EQ(sw->Find("blue")->gameObject().activeSelf(), !swatches);
    }
    auto blueBtn = Button(*s, "yanying2", "blue");
    // Takes the jump animation away so that the next change finds none. The missing animation is
    // logged, but the brush still moves to blue, index 1 in the canvas's {"pink", "blue"} list.
    tool->gameObject().GetComponent<DressUpUseToolAnim>()->item = nullptr;
    Destroy(*tool->gameObject().GetComponent<DressUpUseToolAnim>());
    Step();
    s->ChangeItem(blueBtn, true);
    EXPECT_TRUE(log_.Contains("DressUpUseToolAnim 不存在:yanying2"));
    EXPECT_EQ(canvas->colorImgIndex, 1) << "the change still happens";
    // The second pass builds objects of the same names on the same canvas. These have to be gone
    // first, or lookups by name could find the old ones, and the Step lets the removal take
    // effect.
    Destroy(s->gameObject());
    Destroy(canvas->gameObject());
    Destroy(button->gameObject());
    Step();
  }
}

// Effects share one time limit across all pieces, and a refused call makes no sound either. The
// size picks the effect: 100 x 100 gets the small one, while 100 x 300 gets the big one, so one
// long side is enough.
TEST_F(DressUpSystemTest, ChangeEffectsAreRateLimitedAndSizedByTheirTarget) {
  auto s = MakeSystem<DressUpSystemCreate3>();
  auto g = Group(*s, "_coat");
  auto small = Piece(*s, *g, "coat", "small", true, {100, 100});
  auto big = Piece(*s, *g, "coat", "big", true, {100, 300});
  auto pointed = Piece(*s, *g, "coat", "pointed", true, {300, 300});
  auto ctrl = pointed->GetComponent<DressUpEntityCtrl>();
  // With isPoint set, the effects appear at the two points and not once for the piece. The kind
  // then follows isSmall, not the piece's size.
  ctrl->isPoint = true;
  ctrl->point1 = Ref<Transform>(&*MakeRect("p1", *g));
  ctrl->point2 = Ref<Transform>(&*MakeRect("p2", *g));
  Step();
  auto show = [&](const Ref<DressUpDataItem>& piece) {
    s->ShowParticle(Ref<Transform>(&piece->transform()));
  };
  show(small);
  EXPECT_EQ(Effects(kSmall), 1);
  EXPECT_EQ(Plays("换装小件"), 1);
  StepFor(0.2);
  show(big);
  EXPECT_EQ(Effects(kBig), 0) << "within 0.25 s";
  EXPECT_EQ(Plays("换装小件"), 1);
  // Now 0.3 s after the last effect shown, but only 0.1 s after the refused call. The effect
  // appears, so a refused call does not restart the 0.25 s wait.
  StepFor(0.1);
  show(big);
  EXPECT_EQ(Effects(kBig), 1);
  StepFor(0.3);
  show(pointed);
  EXPECT_EQ(Effects(kBig), 3) << "one at each effect point, whatever the size";
  StepFor(0.3);
  // The piece is still 300 x 300, yet isSmall turns its effect into the small one. The empty
  // second point is passed over, so the small count rises by one, from 1 to 2.
  ctrl->isSmall = true;
  ctrl->point2 = nullptr;
  show(pointed);
  EXPECT_EQ(Effects(kSmall), 2);
  StepFor(0.3);
  // The 0.3 s just stepped rules out the time limit, so the switch alone holds this effect back.
  // The sounds stay at 4: one each for small and big, and two for the pointed piece.
  s->isShowParticle = false;
  show(big);
  EXPECT_EQ(Effects(kBig), 3);
  EXPECT_EQ(Plays("换装小件"), 4) << "no sound without the effect";
}

TEST_F(DressUpSystemTest, TheBackgroundTouchFoldsTheMenusAtMostOncePerSecond) {
  auto s = MakeSystem<DressUpSystemCreate3>();
  auto bg = MakeImage("bg", canvas_->transform(), {}, {1920, 1080});
  // The background covers the whole canvas. It has to lie behind its siblings, or it would take
  // the touches meant for the show button.
  bg->transform().SetAsFirstSibling();
  s->classAllHideBtn = Ref<Transform>(&bg->transform());
  auto showBtn = MakeImage("showBtn", canvas_->transform(), {800, 400});
  s->class1ShowBtnView = showBtn->gameObject().AddComponent<ViewItemDisplay>();
  s->class1ShowBtn = showBtn->gameObject().AddComponent<engine::Button>();
  auto menu = MakeImage("Class1View", canvas_->transform(), {-800, 0}, {200, 900});
  s->Class1View = menu->gameObject().AddComponent<ViewItemDisplay>();
  Step();
  s->Play();
  StepFor(0.5);
  ASSERT_TRUE(s->Class1View->isShowing());
  // The one-second limit already applies to the first call: only 0.5 s of game time has passed, so
  // the menu stays. The press after another 0.6 s is past the limit and folds it.
  s->HideClassAll();
  EXPECT_TRUE(s->Class1View->isShowing()) << "under 1 s of game time";
  StepFor(0.6);
  touch_.PressOn("Canvas/bg");
  touch_.Release();
  EXPECT_FALSE(s->Class1View->isShowing());
  EXPECT_TRUE(s->class1ShowBtnView->isShowing());
  StepFor(1.6);
  touch_.TapOn("Canvas/showBtn");
  EXPECT_TRUE(s->Class1View->isShowing());
  EXPECT_FALSE(s->class1ShowBtnView->isShowing());
  // The menus were folded about 1.9 s ago but opened again only 0.3 s ago. The refusal shows that
  // opening through the show button restarts the wait as well.
  StepFor(0.3);
  s->HideClassAll();
  EXPECT_TRUE(s->Class1View->isShowing()) << "less than a second after the last one";
}

TEST_F(DressUpSystemTest, FinishSavesFoldsTheMenusReportsAndStopsTouches) {
  auto s = MakeSystem<DressUpSystemCreate3>();
  auto g = Group(*s, "_coat");
  Piece(*s, *g, "coat", "red", true);
  auto finish = MakeImage("finish", canvas_->transform(), {800, -400});
  s->finishBtn = Ref<Transform>(&finish->transform());
  finish->gameObject().AddComponent<ViewItemDisplay>();
  auto menu = MakeImage("Class1View", canvas_->transform(), {-800, 0}, {200, 900});
  s->Class1View = menu->gameObject().AddComponent<ViewItemDisplay>();
  int finished = 0;
  s->finEvent.AddListener([&] { ++finished; });
  Step();
  s->Play();
  // Calling this twice must leave the button showing. The second that follows lets its entry
  // finish before the tap.
  s->ShowFinishBtn();
  s->ShowFinishBtn();
  StepFor(1);
  EXPECT_TRUE(finish->GetComponent<ViewItemDisplay>()->isShowing());
  touch_.TapOn("Canvas/finish");
  EXPECT_EQ(Plays("变身音效"), 1);
  // The outfit is saved in two forms: one string with a {type|item} record closed by & for the
  // worn piece, and a separate key named after the type that holds the item.
  EXPECT_EQ(prefs::GetString("DressUpData"), "{coat|red}&");
  EXPECT_EQ(prefs::GetString("coat"), "red");
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(s->Class1View->isShowing());
  EXPECT_FALSE(finish->GetComponent<ViewItemDisplay>()->isShowing());
  EXPECT_FALSE(s->GetComponent<CanvasGroup>()->blocksRaycasts());
}

// Each object here lacks one thing the system looks for. Every gap must be logged under the
// object's name, and the work must carry on with the next entry.
TEST_F(DressUpSystemTest, MissingCompanionsAreLoggedWithTheirNamesAndSkipped) {
  auto s = MakeSystem<DressUpSystemCreate3>();
  auto g = Group(*s, "_coat");
  auto lost = MakeImage("noCtrl", *g);
  s->entityDataList.push_back(Tag(lost->gameObject(), DressUpLayer::Entity, "coat", "x"));
  auto fine = Piece(*s, *g, "coat", "y");
  auto tools = MakeRect("tools", canvas_->transform());
  MakeRect("_coat_tool", *tools);  // no FollowMouse below it
  s->brushDragItemParent = Ref<Transform>(&*tools);
  // Start-up turns the entry's name into a special type by dropping the leading underscore, so
  // "_coat" gives "coat". The empty entry is logged and adds no type.
  s->brushChangeEntityArray = {Ref<Transform>(&*MakeRect("_coat", *tools)), nullptr};
  auto canvas = BrushCanvas("lip", {"red"});
  auto tool = MakeRect("lipTool", canvas_->transform());
  canvas->dragItem = tool->gameObject().AddComponent<DragItem>();
  tool->gameObject().AddComponent<DragItemWithScrollRectCreater>();  // but no tag
  s->brushChangeList = {canvas, nullptr};
  auto x = Button(*s, "coat", "x");
  Step();
  EXPECT_TRUE(log_.Contains("缺失item"));
  EXPECT_EQ(s->specialTypeNames, (std::vector<std::string>{"coat"}));
  s->Play();
  EXPECT_TRUE(log_.Contains("_coat_tool has no FollowMouse; skipped"));
  EXPECT_TRUE(log_.Contains("lipTool has no DressUpDataItem; skipped"));
  // Item x belongs to the piece without a DressUpEntityCtrl, so nothing can be put on for it. The
  // change must still go through the other pieces of the type and leave y off.
  s->ChangeItem(x, true);
  EXPECT_TRUE(log_.Contains("noCtrl has no DressUpEntityCtrl; skipped"));
  EXPECT_FALSE(On(fine));
  // With the tag, the drag start of the canvas's tool chooses its category.
  Tag(tool->gameObject(), DressUpLayer::Class2, "lip", "");
  // The drag start is linked during Play, and the first Play skipped this tool for want of a tag.
  // Without a second Play the event would have no listener that picks the category.
  s->Play();
  tool->gameObject().GetComponent<DragItemWithScrollRectCreater>()->dragStartEvent.Invoke();
  EXPECT_EQ(s->currentTypeName, "lip");
}

// Play looks below the object named after the entry plus "_tool", here "_lip_tool", for a
// FollowMouse and gives it the lip pieces as targets. The eye piece must not be among them.
TEST_F(DressUpSystemTest, ToolsAreAimedAtThePiecesOfTheirType) {
  auto s = MakeSystem<DressUpSystemCreate3>();
  auto g = Group(*s, "_lip");
  auto a = Piece(*s, *g, "lip", "a");
  auto b = Piece(*s, *g, "lip", "b");
  Piece(*s, *Group(*s, "_eye"), "eye", "e");
  auto tools = MakeRect("tools", canvas_->transform());
  auto toolRoot = MakeRect("_lip_tool", *tools);
  auto follow = MakeImage("hand", *toolRoot)->gameObject().AddComponent<FollowMouse>();
  s->brushDragItemParent = Ref<Transform>(&*tools);
  // The second entry has no leading underscore and no tool object, and it must not disturb the
  // targets of the first.
  s->brushChangeEntityArray = {Ref<Transform>(&*MakeRect("_lip", canvas_->transform())),
                               Ref<Transform>(&*MakeRect("plain", canvas_->transform()))};
  Step();
  s->Play();
  // An ASSERT, because the lines below index into the list. The targets keep the order in which
  // the pieces were made.
  ASSERT_EQ(follow->targetTriggers.size(), 2u);
  EXPECT_EQ(follow->targetTriggers[0].get(), &a->transform());
  EXPECT_EQ(follow->targetTriggers[1].get(), &b->transform());
}

TEST_F(DressUpSystemTest, ADisplayModelTakesNoTouchesAndTheThirdVariantDropsItsMenus) {
  for (bool third : {true, false}) {
    SCOPED_TRACE(third ? "third variant" : "second variant");
    // Held through the base type so that one set of checks serves both variants; they part only in
    // whether the menus and the finish button stay active.
    Ref<DressUpSystemBase> s;
    if (third)
      s = MakeSystem<DressUpSystemCreate3>("Shown3");
    else
      s = MakeSystem<DressUpSystemCreate2>("Shown2");
    s->isDisplayModel = true;
    auto menu = MakeImage("menu", s->transform());
    s->Class1View = menu->gameObject().AddComponent<ViewItemDisplay>();
    s->finishBtn = Ref<Transform>(&MakeImage("finish", s->transform())->transform());
    Step();
    EXPECT_FALSE(s->GetComponent<CanvasGroup>()->blocksRaycasts());
    EXPECT_EQ(menu->gameObject().activeSelf(), !third);
    EXPECT_EQ(s->finishBtn->gameObject().activeSelf(), !third);
    EXPECT_FALSE(log_.Contains("缺少classAllHideBtn")) << "nothing to link on a display model";
  }
  // An ordinary system with nothing wired logs each missing link. It has to come after the loop,
  // which checks that one of these same lines is absent from the log.
  MakeSystem<DressUpSystemCreate3>("Plain");
  Step();
  for (const char* line : {"缺少classAllHideBtn", "缺少class1ShowBtn", "FinishBtn is null"})
    EXPECT_TRUE(log_.Contains(line)) << line;
}

// A category button listens across the axis it checks: with checkVertical a horizontal swipe
// chooses it, and with checkHorizontal a vertical one. A swipe along the checked axis leaves the
// category as it was.
TEST_F(DressUpSystemTest, ASwipeAcrossTheMenuAlsoChoosesTheCategory) {
  auto s = MakeSystem<DressUpSystemCreate3>();
  auto coat = Category(*s, "coat");
  auto swipe = coat->gameObject().AddComponent<DragDirectionCheckBtn>();
  swipe->checkVertical = true;
  auto hat = Category(*s, "hat");
  auto other = hat->gameObject().AddComponent<DragDirectionCheckBtn>();
  other->checkHorizontal = true;
  StepFor(0.2);
  swipe->HorizontalEvent.Invoke();
  EXPECT_EQ(s->currentTypeName, "coat");
  other->HorizontalEvent.Invoke();
  EXPECT_EQ(s->currentTypeName, "coat") << "a list scrolling sideways takes vertical swipes";
  other->VerticalEvent.Invoke();
  EXPECT_EQ(s->currentTypeName, "hat");
}

// Both systems move the one shared highlight under the chosen button. Only the third variant
// shifts it, by (-40, 20), and only while a DiTu exists.
TEST_F(DressUpSystemTest, TheHighlightSitsOffTheButtonWhileTheMelonMapRuns) {
  auto third = MakeSystem<DressUpSystemCreate3>("Model3");
  auto second = MakeSystem<DressUpSystemCreate2>("Model2");
  auto a = Button(*third, "coat", "a");
  auto b = Button(*second, "coat", "b");
  auto map = GameObject::Create("DiTu")->AddComponent<DiTu>();
  Step();
  auto highlight = [] { return ItemSelectEffectBG::instance->transform().localPosition(); };
  third->ChangeItem(a, true);
  EXPECT_EQ(ItemSelectEffectBG::instance->transform().parent(), &a->transform());
  EXPECT_EQ(highlight(), (Vec3{-40, 20, 0}));
  second->ChangeItem(b, true);
  EXPECT_EQ(highlight(), (Vec3{0, 0, 0})) << "the second variant always places it plainly";
  Destroy(map->gameObject());
  Step();
  // Choosing the same button again now gives no shift, so the presence of the map is looked up at
  // each change and not remembered.
  third->ChangeItem(a, true);
  EXPECT_EQ(highlight(), (Vec3{0, 0, 0}));
}

// ---- The second variant ----

TEST_F(DressUpSystemTest, SecondVariantPutsOnASpecialTypesFirstItemUnlessOneIsWorn) {
  // Entering a special type puts on its first real item only if the category changes and nothing
  // of that type is worn. The steps below break one condition at a time.
  auto s = MakeSystem<DressUpSystemCreate2>();
  s->class2View = ItemList();
  auto g = Group(*s, "_socks");
  auto s1 = Piece(*s, *g, "socks", "s1");
  auto s2 = Piece(*s, *g, "socks", "s2");
  auto coat = Piece(*s, *Group(*s, "_coat"), "coat", "c1");
  s->dragImageChangeTypes = {Ref<Transform>(&*MakeRect("_socks", canvas_->transform())), nullptr};
  // The clear item is registered first on purpose: taking simply the first entry of the type would
  // choose it instead of s1.
  auto clearBtn = Button(*s, "socks", "Clear");
  Button(*s, "socks", "s1");
  auto s2Btn = Button(*s, "socks", "s2");
  auto coatBtn = Button(*s, "coat", "c1");
  auto socksCat = Category(*s, "socks");
  auto coatCat = Category(*s, "coat");
  std::vector<std::string> events;
  s->dressUpChangeEvent.AddListener(
      [&](std::string t, std::string i) { events.push_back(t + "|" + i); });
  Step();
  EXPECT_EQ(s->specialTypeNames, (std::vector<std::string>{"socks"}));
  EXPECT_TRUE(log_.Contains("an empty entry of dragImageChangeTypes; skipped"));
  s->ChangeClass1(socksCat);
  EXPECT_TRUE(On(s1)) << "the first item that is not Clear";
  EXPECT_EQ(events, (std::vector<std::string>{"socks|s1"}));
  s->ChangeItem(s2Btn, true);
  StepFor(0.5);
  // With the list hidden, choosing the category that is already current has one visible job, to
  // bring the list back. The worn s2 must not be replaced by s1.
  s->class2View->Hide();
  StepFor(1);
  s->ChangeClass1(socksCat);
  EXPECT_TRUE(On(s2)) << "the category already shown only shows the list";
  EXPECT_TRUE(s->class2View->GetComponent<ViewItemDisplay>()->isShowing());
  s->ChangeClass1(coatCat);
  s->ChangeClass1(socksCat);
  EXPECT_TRUE(On(s2)) << "an item of the type is worn";
  s->ChangeItem(coatBtn, true);
  s->ChangeClass1(coatCat);
  // The clear item does not count as worn. Going by way of coat makes the return to socks a real
  // change of category, so the first item is put on again.
  s->ChangeItem(clearBtn, true);
  s->ChangeClass1(coatCat);
  s->ChangeClass1(socksCat);
  EXPECT_TRUE(On(s1)) << "with the clear item worn, the first item again";
  EXPECT_EQ(Plays("click_btn"), 0) << "no sound of its own";
  (void)coat;
}

TEST_F(DressUpSystemTest, SecondVariantClearsARevealedTypeAndJumpsItsTools) {
  auto s = MakeSystem<DressUpSystemCreate2>();
  auto g = Group(*s, "_socks");
  auto s1 = Piece(*s, *g, "socks", "s1", true);
  auto s2 = Piece(*s, *g, "socks", "s2", true);
  auto c1 = Reveal(s1);
  auto c2 = Reveal(s2);
  auto tool = MakeRect("_socks", canvas_->transform());
  auto picture = MakeRect("picture", *tool);
  tool->gameObject().AddComponent<DressUpUseToolAnim>()->item = Ref<Transform>(&*picture);
  // A change of type socks reaches both entries, since both names end in "_socks". The first has
  // an animation and jumps its picture; the second has none and is logged.
  s->dragImageChangeTypes = {Ref<Transform>(&*tool),
                             Ref<Transform>(&*MakeRect("other_socks", canvas_->transform()))};
  s->entityParentList.push_back(nullptr);
  s->MEList.push_back({{"socks"}, {"coat"}});
  Step();
  // The second variant completes pieces shown at the start one frame late. Without this second
  // Step that completion would fall after the values set below and spoil them.
  Step();
  // Cleared by hand so that finding it true after ClearType proves that ClearType set it.
  c2->Hide2Display = false;
  RubIn(c1);
  s->ClearType(s1);
  EXPECT_FALSE(On(s1));
  EXPECT_FALSE(On(s2));
  EXPECT_TRUE(c2->Hide2Display) << "the other piece is covered for its reveal";
  EXPECT_FLOAT_EQ(c1->completion, 0);
  s->ChangeItem(s2, true);
  EXPECT_TRUE(picture->gameObject().GetComponent<UIJumpAnim>());
  EXPECT_TRUE(log_.Contains("DressUpUseToolAnim 不存在:other_socks"));
  EXPECT_TRUE(log_.Contains("an empty entry of entityParentList; skipped"));
}

// Completing the shown pieces waits until the reveal canvases have started. The second variant's
// canvas is at 0 after one frame and 1 after two; the third variant's is checked only after the
// second frame, so its exact frame is left open here.
TEST_F(DressUpSystemTest, PiecesShownAtStartAreCompletedAfterEveryoneHasStarted) {
  auto second = MakeSystem<DressUpSystemCreate2>("Model2");
  auto a = Piece(*second, *Group(*second, "_a"), "a", "a1", true);
  auto ca = Reveal(a);
  auto third = MakeSystem<DressUpSystemCreate3>("Model3");
  auto b = Piece(*third, *Group(*third, "_b"), "b", "b1", true);
  auto cb = Reveal(b);
  auto hidden = Piece(*third, *Group(*third, "_c"), "c", "c1", false);
  Step();
  EXPECT_FLOAT_EQ(ca->completion, 0) << "the second variant waits for the next frame";
  Step();
  EXPECT_FLOAT_EQ(ca->completion, 1);
  EXPECT_TRUE(Worn(a));
  EXPECT_FLOAT_EQ(cb->completion, 1);
  EXPECT_TRUE(Worn(b));
  EXPECT_FALSE(On(hidden)) << "inactive pieces are not touched";
}

// Clicking an item whose piece has a reveal canvas shows the piece at once but does not yet make
// it worn. The effect and the worn state come when the rubbing completes.
TEST_F(DressUpSystemTest, ARevealedPieceReportsItsChangeAgainWhenRubbedIn) {
  auto s = MakeSystem<DressUpSystemCreate2>();
  auto g = Group(*s, "_socks");
  auto plain = Piece(*s, *g, "socks", "plain", true);
  auto rubbed = Piece(*s, *g, "socks", "rubbed");
  auto canvas = Reveal(rubbed);
  auto btn = Button(*s, "socks", "rubbed");
  std::vector<std::string> events;
  s->dressUpChangeEvent.AddListener(
      [&](std::string t, std::string i) { events.push_back(t + "|" + i); });
  StepFor(0.2);
  btn->GetComponent<DressUpClass2BtnClick>()->Click();
  Step();
  EXPECT_TRUE(On(rubbed));
  EXPECT_FALSE(Worn(rubbed)) << "not until it is rubbed in";
  EXPECT_EQ(Effects(kSmall), 0) << "its effect waits for the reveal";
  // Completing the canvas finishes the change: the piece becomes worn, the effect plays and the
  // same event is sent a second time. Listeners must therefore accept the same type and item
  // twice.
  RubIn(canvas);
  EXPECT_TRUE(Worn(rubbed));
  EXPECT_FALSE(On(plain));
  EXPECT_EQ(Effects(kSmall), 1);
  EXPECT_EQ(events, (std::vector<std::string>{"socks|rubbed", "socks|rubbed"}));
}

}  // namespace
}  // namespace dress_up_test
