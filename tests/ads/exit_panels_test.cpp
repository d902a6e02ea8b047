/*
 * Tests the panels that recommend other games on exit and at game over. The two domestic panels
 * share one list fetched from the service: a panel opens at once and its tiles fill when the reply
 * arrives, or keep their captions if it is bad. The overseas panel fetches nothing here and draws
 * from the list its host holds. Captions show which reply filled the tiles, and the server's
 * record shows how many fetches were made.
 */
#include "ads/exit_panels.h"

#include <gtest/gtest.h>

#include <set>

#include "ads/start_canvas_hosts.h"
#include "platform/application.h"
#include "platform/web.h"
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
  // Requests that were started and have not ended yet, whether or not the server has seen them.
  static std::size_t InFlight() {
    return engine::Engine::Current().Get<engine::WebRequests>().inFlight();
  }
  // The canvas stays inactive while views, tiles and the optional setup are wired, so the panel
  // wakes with its references in place. The step after activation gives it a first frame before a
  // test calls Show.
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
  // True for an empty list, but an empty caption fails any non-empty prefix, so on a panel with
  // tiles it also proves that each of them was filled.
  static bool AllStartWith(const std::vector<std::string>& names, const std::string& prefix) {
    for (const auto& n : names)
      if (n.rfind(prefix, 0) != 0) return false;
    return true;
  }
};

TEST_F(ExitPanelsTest, DomesticPanelsUseTheChannelListAndTheExitListKeepsInstalledApps) {
  MakeAd(ADType::Oppo);
  auto host = engine::GameObject::Create("host")->AddComponent<Canvas_Start_Honor>();
  // The two replies carry different name prefixes, so the captions tell the general list from the
  // channel's own. Both are requested, in this order, and the channel's list must win.
  server_.On("/port/api/appList?type=1", {DomesticReply(3, "plain")});
  server_.On("/port/api/appList?type=1&source_id=3", {DomesticReply(3, "oppo")});
  auto exit = MakePanel<ExitWithRecommendedGame>(3);
  auto over = MakePanel<GameOverWithRecommendedGame>(3);
  exit->Show();
  ASSERT_TRUE(StepUntil([&] { return !exit->displayItems[0]->txt->text().empty(); }));
  EXPECT_TRUE(AllStartWith(Captions(exit->displayItems), "oppo"));
  EXPECT_EQ(QueriesTo("/port/api/appList"),
            (std::vector<std::string>{"type=1", "type=1&source_id=3"}));
  // Not installed first, then every app again: six entries for three apps.
  EXPECT_EQ(exit->appInfoList.size(), 6u);
  StepFor(1);
  EXPECT_FALSE(host->IsCanShowBanner()) << "no banner over the open exit dialog";

  // Later openings draw anew from the kept list at once, with the installed apps of the moment.
  host->appNameList = {"com.maker.oppo0", "com.maker.oppo1", "com.maker.oppo2"};
  // Emptied so that the captions read below must come from the new opening.
  for (const auto& t : exit->displayItems)
    t->txt->set_text("");
  exit->Hide();
  exit->Show();
  // With everything installed the "not installed" part is empty, which leaves 0 + 3 entries where
  // the first opening had 3 + 3.
  EXPECT_EQ(exit->appInfoList.size(), 3u);
  EXPECT_TRUE(AllStartWith(Captions(exit->displayItems), "oppo")) << "installed apps still show";
  over->Show();
  EXPECT_EQ(Captions(over->displayItems), (std::vector<std::string>{"", "", ""}))
      << "the game-over panel shows only apps not installed";
  EXPECT_EQ(QueriesTo("/port/api/appList").size(), 2u) << "one fetch per run for both panels";

  int closed = 0;
  over->closeEvent.AddListener([&] { ++closed; });
  over->Hide();
  EXPECT_EQ(closed, 1);
}

// No ad manager is made here, so an opening that fetches sends one query and the query count
// equals the number of fetches.
TEST_F(ExitPanelsTest, ABadExitReplyLeavesTheTilesAndIsFetchedAgainAtTheNextOpening) {
  server_.On("/port/api/appList?type=1", {"<html>down</html>"});
  auto exit = MakePanel<ExitWithRecommendedGame>(3, [&](ExitWithRecommendedGame& p) {
    p.exitBtn = MakeRect("exit", p.transform())->gameObject().AddComponent<engine::Button>();
  });
  // A caption the reply cannot contain: it tells tiles left alone from tiles that were cleared or
  // refilled.
  for (const auto& t : exit->displayItems)
    t->txt->set_text("old");
  exit->Show();
  ASSERT_TRUE(StepUntil([&] { return log_.Contains("获取数据失败"); }));
  // Two more frames, so a change to the tiles just after the log line would be noticed.
  StepFrames(2);
  EXPECT_EQ(Captions(exit->displayItems), (std::vector<std::string>{"old", "old", "old"}));
  EXPECT_TRUE(exit->isShowing());

  server_.On("/port/api/appList?type=1", {DomesticReply(2, "first")});
  exit->Hide();
  exit->Show();
  // Two apps, neither installed, make 2 + 2 = 4 entries, enough for three tiles. With each app
  // listed once, the third tile would keep "old".
  ASSERT_TRUE(StepUntil([&] { return AllStartWith(Captions(exit->displayItems), "first"); }))
      << "two apps stand twice in the pick list";
  exit->Hide();
  exit->Show();
  EXPECT_TRUE(AllStartWith(Captions(exit->displayItems), "first"));
  // Three openings, two fetches: the bad reply, the good one, and none for the third.
  EXPECT_EQ(QueriesTo("/port/api/appList").size(), 2u) << "kept once it was good";
  // The tiles' icon downloads end before the server goes.
  ASSERT_TRUE(StepUntil([&] { return InFlight() == 0; }));
  exit->exitBtn->onClick.Invoke();
  EXPECT_TRUE(engine::Application::quitRequested());
}

TEST_F(ExitPanelsTest, DomesticPanelsOpenAtOnceAndFramesGoOnWhileTheServiceIsSilent) {
  // Shorter than the server's delay, so the request ends by timeout and the late reply is not
  // used.
  engine::web::Settings().totalTimeout = 0.5;
  server_.On("/port/api/appList?type=1", {DomesticReply(3, "late"), 200, "application/json", 30});
  auto exit = MakePanel<ExitWithRecommendedGame>(3);
  auto over = MakePanel<GameOverWithRecommendedGame>(3);
  const long long firstFrame = engine::Time::frameCount();
  const double firstTime = engine::Time::unscaledTime();
  exit->Show();
  over->Show();
  EXPECT_TRUE(exit->isShowing());
  EXPECT_TRUE(over->isShowing());
  EXPECT_EQ(InFlight(), 1u) << "the game-over panel waits for the same fetch";
  // The back key again while the list is on its way: no second fetch.
  exit->Hide();
  exit->Show();
  ASSERT_TRUE(StepUntil([&] { return server_.requestCount() == 1; }));
  // These frames have to fit inside the timeout, or the check below would already find the failure
  // in the log.
  StepFrames(30);
  EXPECT_FALSE(log_.Contains("获取数据失败"));
  EXPECT_EQ(InFlight(), 1u);
  ASSERT_TRUE(StepUntil([&] { return log_.Contains("获取数据失败"); }));
  // Every frame came at its own length while the request waited, and there were many of them.
  const long long frames = engine::Time::frameCount() - firstFrame;
  // StepFrames alone accounts for 30, so more than that means frames also went on during the
  // waits.
  EXPECT_GT(frames, 30);
  EXPECT_NEAR(engine::Time::unscaledTime() - firstTime, frames * kFrame, 1e-6);
  EXPECT_EQ(Captions(exit->displayItems), (std::vector<std::string>{"", "", ""}));
  EXPECT_EQ(Captions(over->displayItems), (std::vector<std::string>{"", "", ""}));
  EXPECT_TRUE(exit->isShowing());
  // The failure does not start a new fetch while the panels stay open; that is left to a later
  // opening.
  EXPECT_EQ(server_.requestCount(), 1u);
}

TEST_F(ExitPanelsTest, TheOverseasExitDrawsFromTheHostList) {
  auto host = engine::GameObject::Create("host")->AddComponent<game::Canvas_Start_Honor_overseas>();
  auto exit = MakePanel<ExitWithRecommendedGame_HonorOverseas>(3);
  exit->Show();
  EXPECT_EQ(Captions(exit->displayItems), (std::vector<std::string>{"", "", ""})) << "no list yet";
  // The count and the list are set together. Four apps for three tiles leave enough to choose from
  // without repeating one.
  host->appInfoNum = 4;
  host->appInfos = JsonNode::Parse(OverseasReply(4))["data"]["apps"].Elements();
  exit->Show();
  const auto names = Captions(exit->displayItems);
  // The set drops equal captions, so its size is 3 only if no app was picked twice.
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), 3u) << "distinct picks";
  EXPECT_TRUE(AllStartWith(names, "app"));
  EXPECT_FALSE(host->IsCanShowBanner());
}

}  // namespace
