#include "ads/exit_panels.h"

#include <gtest/gtest.h>

#include <set>

#include "ads/start_canvas_hosts.h"
#include "platform/application.h"
#include "presentation/view_item_display.h"
#include "support/promotion_fixture.h"

namespace {

using engine::JsonNode;
using game::ADType;
using game::Canvas_Start_Honor;
using game::ExitWithRecommendedGame;
using game::ExitWithRecommendedGame_HonorOverseas;
using game::GameOverWithRecommendedGame;
using game::RecommendedGameDisplayItem;
using game::ViewItemDisplay;

class ExitPanelsTest : public testing_support::PromotionTest {
 protected:
  template <class Panel>
  engine::Ref<Panel> MakePanel(int tiles, const std::function<void(Panel&)>& setup = {}) {
    auto canvas = MakeCanvas("panel");
    canvas->gameObject().SetActive(false);
    auto panel = canvas->gameObject().AddComponent<Panel>();
    panel->BGView =
        MakeRect("bg", canvas->transform())->gameObject().AddComponent<ViewItemDisplay>();
    panel->scaleView =
        MakeRect("body", canvas->transform())->gameObject().AddComponent<ViewItemDisplay>();
    for (int i = 0; i < tiles; ++i)
      panel->displayItems.push_back(MakeTile("tile" + std::to_string(i), &canvas->transform()));
    if (setup) setup(*panel);
    canvas->gameObject().SetActive(true);
    Step();
    return panel;
  }
  static std::vector<std::string> Captions(
      const std::vector<engine::Ref<RecommendedGameDisplayItem>>& tiles) {
    std::vector<std::string> out;
    for (const auto& t : tiles)
      out.push_back(t->txt->text());
    return out;
  }
  static bool AllStartWith(const std::vector<std::string>& names, const std::string& prefix) {
    for (const auto& n : names)
      if (n.rfind(prefix, 0) != 0) return false;
    return true;
  }
};

TEST_F(ExitPanelsTest, DomesticPanelsUseTheChannelListAndTheExitListKeepsInstalledApps) {
  MakeAd(ADType::Oppo);
  auto host = engine::GameObject::Create("host")->AddComponent<Canvas_Start_Honor>();
  server_.On("/port/api/appList?type=1", {DomesticReply(3, "plain")});
  server_.On("/port/api/appList?type=1&source_id=3", {DomesticReply(3, "oppo")});
  auto exit = MakePanel<ExitWithRecommendedGame>(3);
  auto over = MakePanel<GameOverWithRecommendedGame>(3);
  exit->Show();
  EXPECT_TRUE(AllStartWith(Captions(exit->displayItems), "oppo"));
  EXPECT_EQ(QueriesTo("/port/api/appList"),
            (std::vector<std::string>{"type=1", "type=1&source_id=3"}));
  // Not installed first, then every app again: six entries for three apps.
  EXPECT_EQ(exit->appInfoList.size(), 6u);
  StepFor(1);
  EXPECT_FALSE(host->IsCanShowBanner()) << "no banner over the open exit dialog";

  host->appNameList = {"com.maker.oppo0", "com.maker.oppo1", "com.maker.oppo2"};
  for (const auto& t : exit->displayItems)
    t->txt->set_text("");
  exit->Show();
  EXPECT_EQ(exit->appInfoList.size(), 3u);
  EXPECT_TRUE(AllStartWith(Captions(exit->displayItems), "oppo")) << "installed apps still show";
  over->Show();
  EXPECT_EQ(Captions(over->displayItems), (std::vector<std::string>{"", "", ""}))
      << "the game-over panel shows only apps not installed";

  int closed = 0;
  over->closeEvent.AddListener([&] { ++closed; });
  over->Hide();
  EXPECT_EQ(closed, 1);
}

TEST_F(ExitPanelsTest, ABadExitReplyLeavesTheTilesAndTheExitButtonQuits) {
  server_.On("/port/api/appList?type=1", {DomesticReply(2, "first")});
  auto exit = MakePanel<ExitWithRecommendedGame>(3, [&](ExitWithRecommendedGame& p) {
    p.exitBtn = MakeRect("exit", p.transform())->gameObject().AddComponent<engine::Button>();
  });
  exit->Show();
  const auto shown = Captions(exit->displayItems);
  EXPECT_TRUE(AllStartWith(shown, "first")) << "two apps stand twice in the pick list";
  server_.On("/port/api/appList?type=1", {"<html>down</html>"});
  exit->Show();
  EXPECT_EQ(Captions(exit->displayItems), shown);
  EXPECT_TRUE(log_.Contains("获取数据失败"));
  exit->exitBtn->onClick.Invoke();
  EXPECT_TRUE(engine::Application::quitRequested());
}

TEST_F(ExitPanelsTest, TheOverseasExitDrawsFromTheHostList) {
  auto host = engine::GameObject::Create("host")->AddComponent<game::Canvas_Start_Honor_overseas>();
  auto exit = MakePanel<ExitWithRecommendedGame_HonorOverseas>(3);
  exit->Show();
  EXPECT_EQ(Captions(exit->displayItems), (std::vector<std::string>{"", "", ""})) << "no list yet";
  host->appInfoNum = 4;
  host->appInfos = JsonNode::Parse(OverseasReply(4))["data"]["apps"].Elements();
  exit->Show();
  const auto names = Captions(exit->displayItems);
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), 3u) << "distinct picks";
  EXPECT_TRUE(AllStartWith(names, "app"));
  EXPECT_FALSE(host->IsCanShowBanner());
}

}  // namespace
