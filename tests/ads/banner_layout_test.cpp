#include "ads/banner_layout.h"

#include <gtest/gtest.h>

#include "ads/exit_panels.h"
#include "platform/canvas.h"
#include "platform/ui_widgets.h"
#include "presentation/view_item_display.h"
#include "support/ad_fixture.h"

namespace {

using engine::Vec2;
using game::ADType;
using game::MyADBannerManager;
using game::MyADManager;
using game::UIPosition;

class BannerLayoutTest : public testing_support::AdTest {
 protected:
  BannerLayoutTest() {
    game::NoBannerSceneList::Instance = nullptr;
    EnterScene("Level");
  }
  ~BannerLayoutTest() override {
    if (auto holder = engine::FindObjectOfType<MyADBannerManager>())
      engine::DestroyImmediate(holder->gameObject());
  }

  engine::Ref<MyADManager> AdUnderCanvas(ADType channel) {
    auto ad = MakeAdUnderScaledCanvas(channel);
    Step();
    return ad;
  }

  engine::Ref<engine::RectTransform> Panel(bool top = true, bool bottom = true) {
    auto canvas = MakeCanvas("Canvas");
    auto rect = MakeRect("Panel", canvas->transform(), {0, 10}, {1000, 800});
    auto panel = rect->gameObject().AddComponent<game::ViewDisplayWithADBanner>();
    panel->changeTop = top;
    panel->changeBottom = bottom;
    return rect;
  }

  engine::Ref<game::MyADSlitLine> Line() {
    auto canvas = MakeCanvas("LineCanvas");
    auto rect = MakeRect("Line", canvas->transform(), {}, {1280, 15});
    auto bg = MakeRect("BG", *rect, {}, {1280, 40});
    auto line = rect->gameObject().AddComponent<game::MyADSlitLine>();
    line->BGImg = bg;
    return line;
  }

  static float Alpha(const engine::Component& c) {
    auto group = c.GetComponent<engine::CanvasGroup>();
    return group ? group->alpha() : 1;
  }
};

TEST_F(BannerLayoutTest, TheLayoutFollowsTheReportedHeightAndTheBannersState) {
  auto ad = AdUnderCanvas(ADType::Tencent);
  auto panel = Panel();
  auto line = Line();
  Step();
  auto holder = MyADBannerManager::Instance();
  MyADManager::StaticShowBanner();
  ASSERT_TRUE(holder->IsBannerShowing);
  // No height yet: the panel keeps its editor layout and the line stays unseen.
  EXPECT_EQ(holder->GetBannerWithOtherHeight(), 0);
  EXPECT_EQ(panel->sizeDelta(), (Vec2{1000, 800}));
  EXPECT_EQ(Alpha(*line), 0);

  // 150 px of a 1080 px screen on a 720-unit canvas: 100 units, 115 with the line's room.
  ASSERT_TRUE(Callback("getBannerHeight", "150"));
  EXPECT_EQ(holder->BannerHeight, 100);
  EXPECT_EQ(panel->sizeDelta(), (Vec2{1000, 685}));
  EXPECT_EQ(panel->anchoredPosition(), (Vec2{0, 67}));
  EXPECT_EQ(Alpha(*line), 1);
  auto lineRect = line->GetComponent<engine::RectTransform>();
  EXPECT_EQ(lineRect->anchoredPosition(), (Vec2{0, 107}));
  EXPECT_EQ(line->BGImg->anchoredPosition(), (Vec2{0, -57.5f}));
  EXPECT_EQ(line->BGImg->sizeDelta(), (Vec2{1280, 100}));

  Callback("getBannerHeight", "300");  // the first height stays for the run
  EXPECT_EQ(holder->BannerHeight, 100);

  MyADManager::StaticHideBanner();
  EXPECT_EQ(panel->sizeDelta(), (Vec2{1000, 800}));
  EXPECT_EQ(panel->anchoredPosition(), (Vec2{0, 10}));
  EXPECT_EQ(Alpha(*line), 0);
  EXPECT_EQ(line->BGImg->sizeDelta(), (Vec2{1280, 0}));
  (void)ad;
}

TEST_F(BannerLayoutTest, TheLineSitsOnTheBannersEdge) {
  struct Case {
    UIPosition pos;
    float lineY, bgY;
  };
  // Whole-number halvings for the line, exact halves for the background.
  const Case cases[] = {{UIPosition::Bottom, 158, -83}, {UIPosition::Top, -158, 82.5f}};
  for (const auto& c : cases) {
    auto holder = MyADBannerManager::Instance();
    holder->BannerPos = c.pos;
    holder->BannerHeight = 151;
    holder->IsBannerShowing = true;
    auto line = Line();
    Step();
    auto rect = line->GetComponent<engine::RectTransform>();
    EXPECT_EQ(rect->anchoredPosition().y, c.lineY);
    EXPECT_EQ(rect->anchorMin().y, c.pos == UIPosition::Top ? 1 : 0);
    EXPECT_EQ(line->BGImg->anchoredPosition().y, c.bgY);
    engine::DestroyImmediate(line->gameObject());
  }
}

TEST_F(BannerLayoutTest, PanelsGiveUpTheBannerAndTheNotch) {
  struct Case {
    int screenW, screenH;
    bool top, bottom;
    Vec2 size, pos;  // first variant, banner 100 (115 with the line)
    Vec2 size2;      // second variant: the notch alone
  };
  const Case cases[] = {
      {1920, 1080, true, true, {1000, 685}, {0, 67}, {1000, 800}},
      {1920, 1080, true, false, {1000, 743}, {0, 67}, {1000, 800}},
      {1920, 1080, false, true, {1000, 743}, {0, -47}, {1000, 800}},
      // 0.45: a notched phone held upright; 0.5625 is not notched.
      {1080, 2400, true, true, {1000, 605}, {0, 27}, {1000, 736}},
      {2400, 1080, true, true, {840, 685}, {0, 67}, {872, 800}},
      {1080, 1920, true, true, {1000, 685}, {0, 67}, {1000, 800}},
  };
  auto holder = MyADBannerManager::Instance();
  holder->BannerHeight = 100;
  holder->IsBannerShowing = true;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.screenW << "x" << c.screenH << c.top << c.bottom);
    engine::Screen::SetResolution(c.screenW, c.screenH);
    auto panel = Panel(c.top, c.bottom);
    auto canvas = MakeCanvas("Canvas2");
    auto rect2 = MakeRect("Panel2", canvas->transform(), {0, 10}, {1000, 800});
    rect2->gameObject().AddComponent<game::ViewDisplayWithADBanner2>();
    Step();
    EXPECT_EQ(panel->sizeDelta(), c.size);
    EXPECT_EQ(panel->anchoredPosition(), c.pos);
    EXPECT_EQ(rect2->sizeDelta(), c.size2);
    EXPECT_EQ(rect2->anchoredPosition(), (Vec2{0, 10}));
    engine::DestroyImmediate(panel->root().gameObject());
    engine::DestroyImmediate(canvas->gameObject());
  }
}

TEST_F(BannerLayoutTest, TheBannerRulePerChannelAndTheScenesOwnList) {
  struct Case {
    ADType channel;
    std::string scene;
    bool list;  // the scene carries a no-banner list ("start", "map")
    bool shown;
  };
  const Case cases[] = {
      {ADType::Google, "Level", false, true},
      {ADType::Tencent, "Level", false, true},
      {ADType::All, "Level", false, true},
      // Without their start-canvas host the domestic and overseas Honor builds show none...
      {ADType::Honor, "Level", false, false},
      {ADType::HonorHaiWai, "Level", false, false},
      {ADType::Oppo, "Level", false, false},
      // ...unless the scene's own list allows it; the list compares whole names in lower case.
      {ADType::Honor, "Level", true, true},
      {ADType::Vivo, "Map", true, false},
      {ADType::Google, "MAP", true, false},
      {ADType::Google, "map2", true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.channel) << " " << c.scene << c.list);
    MyADManager::ResetRun();
    EnterScene(c.scene);
    if (c.list) engine::GameObject::Create("NoBanner")->AddComponent<game::NoBannerSceneList>();
    auto ad = MakeAd(c.channel);
    StepFor(1.5);  // past the Google start, which shows its own banner
    std::size_t n = plugin().calls().size();
    MyADManager::StaticShowBanner();
    EXPECT_EQ(Calls(n),
              c.shown ? std::vector<std::string>{"ShowBanner"} : std::vector<std::string>{});
    engine::DestroyImmediate(ad->gameObject());
  }
}

TEST_F(BannerLayoutTest, TheScenesOwnListRefusesTheBannerWhileTheOverseasExitDialogShows) {
  engine::GameObject::Create("NoBanner")->AddComponent<game::NoBannerSceneList>();
  auto ad = MakeAd(ADType::HonorHaiWai);
  auto canvas = MakeCanvas("ExitCanvas");
  auto body = MakeRect("Body", canvas->transform());
  auto view = body->gameObject().AddComponent<game::ViewItemDisplay>();
  auto panel = canvas->gameObject().AddComponent<game::ExitWithRecommendedGame_HonorOverseas>();
  panel->scaleView = view;
  Step();
  auto asked = [&] {
    std::size_t n = plugin().calls().size();
    MyADManager::StaticShowBanner();
    return Calls(n) == std::vector<std::string>{"ShowBanner"};
  };
  EXPECT_TRUE(asked());
  panel->Show();
  EXPECT_FALSE(asked());
  panel->Hide();
  StepFor(1);
  EXPECT_TRUE(asked());
  engine::DestroyImmediate(canvas->gameObject());
  EXPECT_TRUE(asked()) << "a panel that is gone counts as not showing";
  (void)ad;
}

TEST_F(BannerLayoutTest, ABroadcastBeforeTheHolderExistsIsLost) {
  auto ad = MakeAd(ADType::Tencent);
  Step();
  MyADManager::StaticShowBanner();
  auto holder = MyADBannerManager::Instance();
  Step();
  EXPECT_FALSE(holder->IsBannerShowing);
  EXPECT_EQ(holder->GetBannerHeight(), 0);
  EnterScene("Next");
  ASSERT_TRUE(holder) << "kept across scene loads";
  MyADManager::StaticShowBanner();
  EXPECT_TRUE(holder->IsBannerShowing);
  (void)ad;
}

}  // namespace
