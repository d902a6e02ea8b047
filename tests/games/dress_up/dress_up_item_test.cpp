/*
 * Drives item tags, item and category buttons, and the system's change, clear and exclusion rules
 * on small models built from the fixture's helpers. Groups, pieces and buttons enter the system's
 * lists as they are made. A button click or a direct call on the system then switches pieces on
 * and off or fades whole groups, and the checks read active flags, canvas group alpha, reveal
 * completion and sound counts. The tests move time with step calls, so the waits between clicks
 * are part of what is tested.
 */
#include "games/dress_up/dress_up_item.h"

#include "core/my_widget.h"
#include "data/load_json.h"
#include "data/locks.h"
#include "data/my_game_manager.h"
#include "games/dress_up/dress_up_fixture.h"
#include "interaction/pointer_down.h"
#include "platform/prefs.h"
#include "platform/ui_widgets.h"
#include "presentation/ui_move_anim.h"
#include "presentation/view_item_display.h"

namespace dress_up_test {
namespace {

TEST(DressUpRecord, ParsesTheFirstWellOrderedRecordAndRefusesTheRest) {
  struct Case {
    const char* text;
    bool good;
    const char* type;
    const char* item;
  };
  // The rows fit one rule: the first opening brace, bar and closing brace must stand in that
  // order. Text around the record is ignored, so "x{coat|red}tail" is good, while "}{coat|red}"
  // fails on its early closing brace. "{|}" is a good record with two empty names.
  const Case cases[] = {
      {"{coat|red}", true, "coat", "red"},
      {"x{coat|red}tail", true, "coat", "red"},
      {"{coat|red}{pants|blue}", true, "coat", "red"},
      {"{|}", true, "", ""},
      {"{coat|red", false, "", ""},
      {"coat|red}", false, "", ""},
      {"{coatred}", false, "", ""},
      {"|{coat}", false, "", ""},
      {"{coat}|red", false, "", ""},
      {"}{coat|red}", false, "", ""},
      {"", false, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    engine::LogCapture log;
    // The preset words tell a refusal from an empty result: a refused record must leave both
    // strings alone, while "{|}" must overwrite them with nothing.
    std::string type = "before", item = "kept";
    EXPECT_EQ(DressUpDataItem::ParseRecord(c.text, type, item), c.good);
    EXPECT_EQ(type, c.good ? c.type : "before");
    EXPECT_EQ(item, c.good ? c.item : "kept");
    EXPECT_EQ(log.Contains(std::string("Data Error:") + c.text), !c.good);
  }
}

class DressUpItemTest : public DressUpTest {};

TEST_F(DressUpItemTest, TheRecordTextRoundTripsThroughTheTag) {
  auto go = GameObject::Create("tag");
  auto tag = Tag(*go, DressUpLayer::Entity, "coat", "red");
  EXPECT_EQ(tag->ToJsonData(), "{coat|red}");
  tag->FromJsonData("{pants|blue}&");
  EXPECT_EQ(tag->ToJsonData(), "{pants|blue}");
  // A record that cannot be parsed leaves the type and item of the last good one in the tag.
  tag->FromJsonData("{broken");
  EXPECT_EQ(tag->ToJsonData(), "{pants|blue}");
}

TEST_F(DressUpItemTest, AllItemButtonsShareOneTenthOfASecond) {
  auto s = MakeSystem<DressUpSystemCreate3>();
  auto g = Group(*s, "_coat");
  auto red = Piece(*s, *g, "coat", "red");
  auto blue = Piece(*s, *g, "coat", "blue");
  auto redBtn = Button(*s, "coat", "red");
  auto blueBtn = Button(*s, "coat", "blue");
  Step();
  redBtn->GetComponent<DressUpClass2BtnClick>()->Click();
  EXPECT_TRUE(On(red));
  Step(0.05);
  blueBtn->GetComponent<DressUpClass2BtnClick>()->Click();
  EXPECT_TRUE(On(red)) << "0.05 s after another button: refused";
  EXPECT_FALSE(On(blue));
  // The refused click must not restart the wait. Now 0.05 + 0.06 = 0.11 s have passed since the
  // accepted click, but just 0.06 s since the refused one, so a restarted tenth of a second would
  // refuse this click too.
  Step(0.06);
  blueBtn->GetComponent<DressUpClass2BtnClick>()->Click();
  EXPECT_TRUE(On(blue)) << "0.11 s after the first: accepted";
  EXPECT_FALSE(On(red));
}

TEST_F(DressUpItemTest, AClearItemInAnyLetterCaseClearsItsTypeWithAClick) {
  for (const char* name : {"Clear", "CLEAR", "clear"}) {
    SCOPED_TRACE(name);
    auto s = MakeSystem<DressUpSystemCreate3>(std::string("Model_") + name);
    auto g = Group(*s, "_hat");
    auto hat = Piece(*s, *g, "hat", "cap", true);
    auto clearBtn = Button(*s, "hat", name);
    // The buttons' shared wait carries over from the previous pass, so 0.2 s must go by before
    // this pass may click.
    Step(0.2);
    // Sound counts add up over the three passes, so each pass compares with the count just before
    // its own click.
    const int clicks = Plays("click_btn");
    clearBtn->GetComponent<DressUpClass2BtnClick>()->Click();
    EXPECT_FALSE(On(hat));
    EXPECT_EQ(Plays("click_btn"), clicks + 1);
  }
  // The clear path plays its sound even when the model holds no system.
  auto bare = GameObject::Create("bare");
  auto btn = MakeImage("lost", canvas_->transform());
  Tag(btn->gameObject(), DressUpLayer::Class2, "hat", "Clear");
  btn->gameObject().AddComponent<DressUpClass2BtnClick>()->modelManager = bare;
  Step(0.2);
  const int clicks = Plays("click_btn");
  btn->GetComponent<DressUpClass2BtnClick>()->Click();
  EXPECT_EQ(Plays("click_btn"), clicks + 1);
}

TEST_F(DressUpItemTest, AShopCardTriesALockedItemOnLikeAnUnlockedOne) {
  LoadJson::LoadAll();
  auto s = MakeSystem<DressUpSystemCreate3>();
  auto g = Group(*s, "_coat");
  auto dress = Piece(*s, *g, "coat", "qunzi_1");
  auto rect = MakeRect("qunzi_1", canvas_->transform(), {}, {200, 260});
  GameObject& go = rect->gameObject();
  // The object stays inactive until the tag, the button and the card are all on it, so that
  // switching it on finds the set complete.
  go.SetActive(false);
  go.AddComponent<Image>();
  Tag(go, DressUpLayer::Class2, "coat", "qunzi_1");
  go.AddComponent<DressUpClass2BtnClick>()->modelManager = &s->gameObject();
  auto card = go.AddComponent<GoldCoinLockBtn_shop>();
  go.SetActive(true);
  StepFor(0.2);
  ASSERT_TRUE(card->btnEntity);
  EXPECT_FALSE(MyGameManager::Instance()->IsDressUpItemUnLock("qunzi_1"));
  // The tap goes through the button on the card's own entity and not through the item button, to
  // show that the card passes the try-on to the model.
  card->btnEntity->GetComponent<engine::Button>()->onClick.Invoke();
  EXPECT_TRUE(On(dress)) << "worn while still locked";
  EXPECT_TRUE(card->btnEntity) << "the lock stays";
  objxl::Clear();
}

TEST_F(DressUpItemTest, APieceCountsAsWornByItsParentItsFlagAndItsReveal) {
  struct Case {
    const char* name;
    bool active;
    float parentAlpha;  // < 0: no canvas group on the parent
    bool parentOn;
    int reveal;  // 0 none, 1 covered half rubbed, 2 fully rubbed, 3 erase mode fully
    bool worn;
  };
  // The parent's alpha stops counting as visible somewhere between 0.5, still worn, and 0.2, not
  // worn. For a reveal piece, half rubbed is not enough, but 1.0 is. In erase mode the same 1.0
  // means that the picture has been rubbed away, so the piece is not worn.
  const Case cases[] = {
      {"plain on", true, -1, true, 0, true},
      {"plain off", false, -1, true, 0, false},
      {"parent faded out", true, 0.2f, true, 0, false},
      {"parent at half", true, 0.5f, true, 0, true},
      {"parent off", true, -1, false, 0, false},
      {"half rubbed", true, -1, true, 1, false},
      {"rubbed in", true, -1, true, 2, true},
      {"erase mode", true, -1, true, 3, false},
  };
  auto s = MakeSystem<DressUpSystemCreate3>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto g = Group(*s, std::string("_") + c.name);
    auto piece = Piece(*s, *g, c.name, "a", c.active);
    if (c.parentAlpha >= 0) g->gameObject().AddComponent<CanvasGroup>()->set_alpha(c.parentAlpha);
    g->gameObject().SetActive(c.parentOn);
    // Kinds 2 and 3 share completion 1.0 and differ just in Hide2Display; kind 1 is a reveal at
    // 0.5. The values are set directly, with no rubbing and no step before the check.
    if (c.reveal) {
      auto canvas = Reveal(piece);
      canvas->Hide2Display = c.reveal != 3;
      canvas->completion = c.reveal == 1 ? 0.5f : 1.0f;
    }
    EXPECT_EQ(Worn(piece), c.worn);
  }
}

TEST_F(DressUpItemTest, ClearingATypeShowsItsClearPieceOrTakesEverythingOff) {
  auto s = MakeSystem<DressUpSystemCreate3>();
  auto hair = Group(*s, "_hair");
  auto bald = Piece(*s, *hair, "hair", "Clear");
  auto longHair = Piece(*s, *hair, "hair", "long", true);
  auto hat = Group(*s, "_hat");
  auto cap = Piece(*s, *hat, "hat", "cap", true);
  auto cover = Reveal(cap);
  Step();
  RubIn(cover);
  Step(0.3);
  // The tag passed in tells which type to clear. Hair owns a "Clear" piece, so that one is
  // switched on in place of the long hair; hat has none, so its cap simply comes off below.
  s->ClearType(bald);
  EXPECT_TRUE(On(bald)) << "the clear piece is what the model shows";
  EXPECT_TRUE(Worn(bald));
  EXPECT_FALSE(On(longHair));
  s->ClearType(cap);
  EXPECT_FALSE(On(cap));
  EXPECT_FLOAT_EQ(cover->completion, 0) << "covered again for the next time";
}

TEST_F(DressUpItemTest, ExclusionRulesFadeTheOtherGroupsByPrefixedOrPlainNames) {
  auto s = MakeSystem<DressUpSystemCreate3>();
  auto dressGroup = Group(*s, "p_dress");
  auto top = Group(*s, "p_top");
  auto pants = Group(*s, "pants");  // plain, without a prefix
  auto shoes = Group(*s, "p_shoes");
  s->entityParentList.push_back(nullptr);  // skipped
  auto dress = Piece(*s, *dressGroup, "dress", "d1");
  auto shirt = Piece(*s, *top, "top", "t1");
  auto trousers = Piece(*s, *pants, "pants", "pa1");
  auto boots = Piece(*s, *shoes, "shoes", "s1");
  // Choosing a type from one list sets the groups of that list to alpha 1 and those of the other
  // list to 0. Types are matched to group names with or without the prefix: "top" finds "p_top"
  // and "pants" finds "pants".
  MutuallyExclusiveDressUpItem rule;
  rule.type1List = {"dress"};
  rule.type2List = {"top", "pants"};
  s->MEList.push_back(rule);
  // An overlapping later rule: choosing a dress also brings the shoes back, choosing shoes
  // hides the top.
  MutuallyExclusiveDressUpItem later;
  later.type1List = {"dress", "shoes"};
  later.type2List = {"top"};
  s->MEList.push_back(later);
  auto alpha = [](const Ref<Transform>& t) { return CanvasGroup::AlphaFor(t->gameObject()); };
  Step();
  s->ChangeItem(dress, true);
  EXPECT_FLOAT_EQ(alpha(dressGroup), 1);
  EXPECT_FLOAT_EQ(alpha(top), 0);
  EXPECT_FLOAT_EQ(alpha(pants), 0);
  EXPECT_FLOAT_EQ(alpha(shoes), 1);
  EXPECT_TRUE(On(dress)) << "fading leaves the pieces as they are";
  // Pants stand in the second list of the first rule, so the dress fades and top and pants return
  // together. The later rule does not name pants and has no say here.
  s->ChangeItem(trousers, true);
  EXPECT_FLOAT_EQ(alpha(dressGroup), 0);
  EXPECT_FLOAT_EQ(alpha(pants), 1);
  EXPECT_FLOAT_EQ(alpha(top), 1);
  EXPECT_FALSE(Worn(dress)) << "a faded-out group does not count as worn";
  // Shoes appear just in the later rule, which hides the top again. The pants keep the alpha 1
  // they got from the step before.
  s->ChangeItem(boots, true);
  EXPECT_FLOAT_EQ(alpha(top), 0) << "the later rule";
  EXPECT_FLOAT_EQ(alpha(pants), 1) << "untouched by a rule that does not name it";
  (void)shirt;
}

TEST_F(DressUpItemTest, CategoryButtonsChooseOnTouchDownAndSlideTheMenu) {
  auto third = MakeSystem<DressUpSystemCreate3>();
  // The menu starts at x = 105, the very place a click slides it to, so the first click has
  // nothing to move. Placed at 300 further down, it has to travel back within 0.6 s.
  auto menuView = MakeRect("Class1View", canvas_->transform(), {105, 0}, {200, 600});
  third->Class1View = menuView->gameObject().AddComponent<ViewItemDisplay>();
  auto coat = Category(*third, "coat");
  auto click = coat->GetComponent<DressUpClass1BtnClick>();
  click->isMove = true;
  Step();
  click->Click();
  EXPECT_EQ(third->currentTypeName, "coat");
  EXPECT_EQ(Plays("click_btn"), 1);
  StepFor(0.6);
  EXPECT_FLOAT_EQ(menuView->localPosition().x, 105) << "already there: no tween";
  menuView->set_localPosition({300, 0, 0});
  click->Click();
  StepFor(0.6);
  EXPECT_NEAR(menuView->localPosition().x, 105, 1e-3);

  // The second variant takes the category without a sound of its own; the touch-down chooses.
  auto second = MakeSystem<DressUpSystemCreate2>("Model2");
  auto pants = Category(*second, "pants");
  pants->gameObject().SetActive(true);
  StepFor(0.2);
  // Earlier clicks on the first model have already played this sound, so the check is that the
  // count stays the same and not that it is zero.
  const int clicks = Plays("click_btn");
  touch_.PressOn("Menu/Class1_pants");
  touch_.Release();
  EXPECT_EQ(second->currentTypeName, "pants");
  EXPECT_EQ(Plays("click_btn"), clicks);
}

TEST_F(DressUpItemTest, AToolJumpsOnceWithoutLooping) {
  auto tool = GameObject::Create("tool")->AddComponent<DressUpUseToolAnim>();
  // Playing without a picture must pass quietly. Once one is set, Play puts the jump animation on
  // the picture's object, not on the tool's.
  tool->Play();  // no picture: nothing
  auto picture = MakeRect("picture", canvas_->transform());
  tool->item = Ref<Transform>(&*picture);
  tool->Play();
  auto jump = picture->gameObject().GetComponent<UIJumpAnim>();
  ASSERT_TRUE(jump);
  EXPECT_FALSE(jump->isLoop);
  StepFor(0.5);
  EXPECT_GT(picture->localPosition().y, 1) << "in the air";
  StepFor(1);
  EXPECT_NEAR(picture->localPosition().y, 0, 1e-3);
}

}  // namespace
}  // namespace dress_up_test
