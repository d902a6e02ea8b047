/*
 * Runs the level's tab, option, slider and OK buttons in the built scene and checks which panels,
 * brushes and pictures they leave behind. The fixture brings the level to its stage and opens
 * finger 1, so a tab can be tapped at once. A tab opens one panel, and an option in that panel
 * then acts on the open finger. The handlers report through fields of the shared level manager,
 * which the tests read back. The colour tests tap a shape first, because polish lists and source
 * pictures are looked up under that shape's name.
 */
#include "games/nail_art/makeover_buttons.h"

#include <gtest/gtest.h>

#include "games/nail_art/lv3_fixture.h"
#include "games/nail_art/nail_painters.h"
#include "platform/graphics.h"

namespace {

using namespace engine;
using game::Lv3GameManager;
using nail_tests::Lv3Test;

class MakeoverButtonsTest : public Lv3Test {
 protected:
  // The base set-up has to come first, since it provides the level that ToStage and OpenFinger act
  // on.
  void SetUp() override {
    Lv3Test::SetUp();
    ToStage();
    OpenFinger(1);
  }
  Ref<GameObject> Panel(const std::string& name) { return Obj("meijiachangjing/UI/副UI/" + name); }
  Ref<GameObject> Brush(const std::string& name) {
    return Obj("meijiachangjing/zhijiashua/" + name);
  }
  Ref<GameObject> SliderGo() { return Ref<GameObject>(&level_->slider->gameObject()); }
  // Looks the layer up on each call, so it follows the shape selected at that moment. A shape must
  // be selected and have a "tuse" child, because neither step is checked for null.
  game::Tuse* Polish() {
    return level_->zhijiaSelected->transform()
        .Find("tuse")
        ->gameObject()
        .GetComponent<game::Tuse>()
        .get();
  }
};

// The six tabs run in one level without a reset, so each case also checks that the state left by
// the tab before it is replaced.
TEST_F(MakeoverButtonsTest, TabPressesSetTheirFlagsOpenTheirPanelsAndHideBrushes) {
  struct Case {
    const char* tab;
    const char* panel;
    // A pointer to member lets one loop read a different flag of the manager for each tab.
    bool Lv3GameManager::*flag;
  };
  const Case cases[] = {
      {"zhijiayou", "指甲颜色", &Lv3GameManager::zhijiayouClick},
      {"fense", "粉色", &Lv3GameManager::fenseClick},
      {"tiezhi", "贴纸", &Lv3GameManager::tiezhiClick},
      {"baoshi", "宝石", &Lv3GameManager::baoshiClick},
      {"huawen", "花纹", &Lv3GameManager::huawenClick},
      {"xingzhuang", "指甲形状", &Lv3GameManager::xingzhuangClick},
  };
  int okShown = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tab);
    // A polish brush chosen and the glitter brush out: which of them does the tab hide?
    Brush("lan")->SetActive(true);
    // The chosen brush is recorded here as well as shown, since the test sets up by hand what a
    // tap on a polish option would leave.
    level_->zhijiashuaTemp = Brush("lan");
    level_->liangfenshua->SetActive(true);
    // Read before the tap, so that only a change from hidden to shown is counted. If each tab
    // showed the button anew, the count would still be 1, but a button hidden in between would
    // raise it.
    const bool okWasHidden = Alpha(level_->ok1) == 0;
    Tab(c.tab);
    if (okWasHidden && Alpha(level_->ok1) > 0) ++okShown;
    EXPECT_TRUE((*level_).*c.flag);
    // Exactly the panel named in the case may be active, which also proves that the previous tab's
    // panel was closed.
    for (Transform* p : level_->sceondUI->transform().children())
      EXPECT_EQ(p->gameObject().activeSelf(), p->gameObject().name() == c.panel)
          << p->gameObject().name();
    const std::string tab = c.tab;
    // The polish tab keeps the polish brush and hides the glitter brush. The other five do the
    // reverse, even the glitter tab.
    EXPECT_EQ(Brush("lan")->activeSelf(), tab == "zhijiayou");
    EXPECT_EQ(level_->liangfenshua->activeSelf(), tab != "zhijiayou");
    // Written as an implication: the flag is required after its own tab and left unchecked after
    // the others.
    EXPECT_TRUE(tab != "tiezhi" || level_->tiezhiChange);
    EXPECT_TRUE(tab != "baoshi" || level_->baoshichange);
    // The pattern and shape tabs come after the sticker and gem tabs, so here the flags must
    // really be cleared, not merely never set.
    if (tab != "tiezhi" && tab != "baoshi") {
      EXPECT_FALSE(level_->tiezhiChange || level_->baoshichange || level_->isSliderShow);
    }
  }
  EXPECT_EQ(okShown, 1) << "one OK button per opened finger";
  // Flags are never cleared.
  Confirm(1);
  EXPECT_TRUE(level_->zhijiayouClick);
  EXPECT_EQ(Alpha(level_->okComplete), 1);
  OpenFinger(2);
  Tab("huawen");
  EXPECT_GT(Alpha(level_->ok2), 0.9f) << "the next finger's OK button shows too";
}

// A tab pressed again while its list still slides in: the list slides in once more and comes to
// rest at its own place, not where the first slide had got to.
TEST_F(MakeoverButtonsTest, ATabPressedAgainMidSlideLeavesItsListInPlace) {
  auto content = Obj("meijiachangjing/UI/副UI/贴纸/Viewport/Content");
  auto rt = content->GetComponent<engine::RectTransform>();
  // Taken before the first tap, because during the slide the position is no longer the resting
  // one.
  const float home = rt->anchoredPosition().x;
  Tab("tiezhi");
  EXPECT_LT(rt->anchoredPosition().x, home - 1) << "sliding in";
  Tab("tiezhi");
  StepFor(1.5);
  EXPECT_FLOAT_EQ(rt->anchoredPosition().x, home);
}

// Renaming the button breaks the match between option and child name. The sticker shown before
// must then vanish too, and no success sound may play.
TEST_F(MakeoverButtonsTest, ANameThatMatchesNoChildHidesTheWholeHolder) {
  Tab("tiezhi");
  TapOption("贴纸", "tiezhi1");
  auto stickers = level_->zhijiaTanchuTemp_tiezhi;
  EXPECT_TRUE(stickers->transform().Find("tiezhi1")->gameObject().activeSelf());
  const int before = Played("小成功");
  auto button = Obj("meijiachangjing/UI/副UI/贴纸/Viewport/Content/tiezhi2");
  button->set_name("nothing");
  Click(button);
  for (Transform* c : stickers->transform().children())
    EXPECT_FALSE(c->gameObject().activeSelf());
  EXPECT_EQ(Played("小成功"), before);
}

// The hint is still hidden 0.2 s after the option is tapped and is out by 0.6 s.
TEST_F(MakeoverButtonsTest, TheStickerSliderHintShowsOnceAfterTheFirstOpening) {
  Tab("tiezhi");
  TapOption("贴纸", "tiezhi2");
  EXPECT_TRUE(level_->isSliderShow);
  StepFor(0.2);
  EXPECT_FALSE(level_->slider_hand->activeSelf());
  StepFor(0.4);
  EXPECT_TRUE(level_->slider_hand->activeSelf());
  EXPECT_GT(Alpha(SliderGo()), 0.9f);
  // A slider change hides the hint and sizes the sticker.
  level_->slider->set_value(0.5f);
  EXPECT_FALSE(level_->slider_hand->activeSelf());
  // The slider value becomes the x and y scale, while z is set to 0 and not kept.
  EXPECT_EQ(level_->tiezhiAndBaoshiTemp->transform().localScale(), (Vec3{0.5f, 0.5f, 0}));
  EXPECT_EQ(Played(game::SliderChange::kSound), 1);
  // Another tab closes the slider; a second opening brings no hint.
  Tab("huawen");
  // The slider fades, so its alpha is read only after a second.
  StepFor(1);
  EXPECT_EQ(Alpha(SliderGo()), 0);
  Tab("baoshi");
  TapOption("宝石", "baoshi1");
  StepFor(1);
  EXPECT_FALSE(level_->slider_hand->activeSelf());
  EXPECT_GT(Alpha(SliderGo()), 0.9f);
}

// Two cloned buttons bring the list to five, while the holder has the three brushes hong, lan and
// lv.
TEST_F(MakeoverButtonsTest, APolishPanelWithMoreButtonsThanBrushesWalksOnlyTheBrushes) {
  TapOption("指甲形状", "1");
  Tab("zhijiayou");
  auto content = Obj("meijiachangjing/UI/副UI/指甲颜色/1/Viewport/Content");
  for (const char* name : {"zi", "hei"})
    engine::Instantiate(content->transform().GetChild(0)->gameObject(), &content->transform())
        ->set_name(name);
  StepFrames(1);
  Click(Ref<GameObject>(&content->transform().Find("lv")->gameObject()));
  EXPECT_TRUE(Brush("lv")->activeSelf());
  Click(Ref<GameObject>(&content->transform().Find("hei")->gameObject()));
  EXPECT_TRUE(log_.Contains(LogLevel::Warning, "5 buttons for 3 brushes"));
  for (const char* b : {"hong", "lan", "lv"})
    EXPECT_FALSE(Brush(b)->activeSelf()) << b;
  // "hei" matches no brush, so all three are hidden, yet the recorded choice is still the one from
  // the earlier tap.
  EXPECT_EQ(level_->zhijiashuaTemp, Brush("lv")) << "the last brush stays chosen";
}

TEST_F(MakeoverButtonsTest, ColourPicturesComeFromTheSourcesAndStayWhenNoneMatches) {
  TapOption("指甲形状", "2");
  EXPECT_EQ(level_->zhijiaSelected->name(), "2");
  EXPECT_TRUE(level_->zhijiayanse2->activeSelf());
  EXPECT_FALSE(level_->zhijiayanse1->activeSelf());
  Tab("zhijiayou");
  StepFrames(1);
  // Resolves the path at the time of the call, so after a rename the new name has to be used.
  auto source = [&](const std::string& path) {
    return level_->yanseBase->transform()
        .Find(path)
        ->gameObject()
        .GetComponent<Image>()
        ->sprite()
        ->texture();
  };
  Click("meijiachangjing/UI/副UI/指甲颜色/2/Viewport/Content/lan");
  EXPECT_EQ(Polish()->drawObj, source("2/pictures/lan"));
  // No source picture of that name: the layer keeps its picture.
  level_->yanseBase->transform().Find("2/pictures/lv")->gameObject().set_name("gone");
  Click("meijiachangjing/UI/副UI/指甲颜色/2/Viewport/Content/lv");
  EXPECT_TRUE(Brush("lv")->activeSelf());
  // The brush and the picture are looked up separately: the brush changes to lv while the layer
  // still paints lan.
  EXPECT_EQ(Polish()->drawObj, source("2/pictures/lan"));
  Tab("fense");
  EXPECT_FALSE(Brush("lv")->activeSelf());
  auto glitter =
      level_->zhijiaSelected->transform().Find("tuse2")->gameObject().GetComponent<game::Tuse2>();
  TapOption("粉色", "yin");
  EXPECT_TRUE(level_->liangfenshua->activeSelf());
  EXPECT_EQ(level_->zhijiashuaTemp, level_->liangfenshua);
  EXPECT_EQ(glitter->drawObj, source("2/liangfen/yin"));
  level_->yanseBase->transform().Find("2")->gameObject().set_name("none");
  TapOption("粉色", "jin");
  // The shape's whole source group was renamed, so jin is not found and yin stays. The same
  // texture is now reached through "none".
  EXPECT_EQ(glitter->drawObj, source("none/liangfen/yin"));
  Tab("zhijiayou");
  EXPECT_FALSE(level_->liangfenshua->activeSelf());
}

}  // namespace
