/*
 * Tests the pages that list recommended games, domestic and overseas. A host holds the app lists;
 * Show reads them, fills the fixed top tiles and builds the remaining apps into a grid whose size
 * is computed. The domestic page loads its pictures as a chain from tile to tile, with imageIndex
 * telling how far it has come, from the disk cache or else from the test server. The host and its
 * lists therefore have to be in place before Show.
 */
#include "ads/promotion.h"

#include <gtest/gtest.h>

#include "ads/download_caches.h"
#include "ads/start_canvas_hosts.h"
#include "platform/files.h"
#include "platform/png_codec.h"
#include "platform/screen_camera.h"
#include "support/promotion_fixture.h"

namespace {

using engine::JsonNode;
using game::ADType;
using game::Canvas_Start_Honor;
using game::Canvas_Start_Honor_overseas;
using game::DownloadCachesMgr;
using game::RecommendedGameDisplayItem;
using game::RecommendedGameListCtrl;
using game::RecommendedGameListCtrl_HonorOverseas;

std::vector<JsonNode> Apps(const std::string& reply, const std::string& key = "apps") {
  return JsonNode::Parse(reply)["data"][key].Elements();
}

class PromotionPageTest : public testing_support::PromotionTest {
 protected:
  engine::Ref<Canvas_Start_Honor> MakeDomesticHost() {
    return engine::GameObject::Create("host")->AddComponent<Canvas_Start_Honor>();
  }
  // With topTiles at 0 the page has nothing but the grid, which lets a test look at the grid's
  // size alone.
  engine::Ref<RecommendedGameListCtrl> MakeDomesticPage(int topTiles) {
    auto canvas = MakeCanvas("page");
    auto page = canvas->gameObject().AddComponent<RecommendedGameListCtrl>();
    for (int i = 0; i < topTiles; ++i)
      page->topViewItems.push_back(MakeTile("top" + std::to_string(i), &canvas->transform()));
    page->itemPrefab = &MakeTile("itemPrefab", &canvas->transform())->gameObject();
    page->subViewContent = MakeRect("grid", canvas->transform());
    page->ScrollViewContent = MakeRect("scroll", canvas->transform());
    return page;
  }
  // Every icon of the reply stored in the cache, as a scene's earlier downloads would leave it.
  void CacheIcons(const std::vector<JsonNode>& apps) {
    ASSERT_TRUE(DownloadCachesMgr::Instance());
    std::vector<engine::Color32> pixels(4, engine::Color32{1, 2, 3, 255});
    // One 2 by 2 picture serves for all apps. The file name is the MD5 of the picture's address,
    // so a page that looks up the same address finds the file and needs no request.
    const std::vector<std::uint8_t> png = engine::png::Encode(2, 2, pixels);
    for (const auto& app : apps)
      ASSERT_TRUE(
          engine::files::WriteBytes(DownloadCachesMgr::ImagePathName() /
                                        DownloadCachesMgr::StrToMD5(app["app_image"].ToString()),
                                    png));
  }
  // Tells that a tile is settled, not that its picture arrived: a tile whose picture is missing
  // ends in the same state, with the wait image gone and no sprite.
  static bool Shown(const engine::Ref<RecommendedGameDisplayItem>& tile) {
    return tile->imagePack->gameObject().activeSelf() &&
           !tile->waitImage->gameObject().activeSelf();
  }
};

// Nine apps and no top tiles in each case, so the differences come from the channel and IsH alone.
// The scroll height is 1200 above the grid's in the first two rows and 589 above it in the third.
TEST_F(PromotionPageTest, TheDomesticGridIsSizedByColumnsAndChannel) {
  struct Case {
    ADType channel;
    bool isH;
    float grid, scroll;
  };
  const Case cases[] = {{ADType::Honor, false, 754, 1954},
                        {ADType::Oppo, false, 630, 1830},
                        {ADType::Honor, true, 290, 879}};
  for (const Case& c : cases) {
    auto ad = MakeAd(c.channel);
    auto host = MakeDomesticHost();
    host->subAppDataList = Apps(DomesticReply(9, "sub"));
    auto page = MakeDomesticPage(0);
    page->IsH = c.isH;
    page->Show();
    auto grid = page->subViewContent.As<engine::RectTransform>();
    EXPECT_FLOAT_EQ(grid->sizeDelta().y, c.grid);
    // The grid is placed at minus half its height in whole numbers: 754 gives -377 and 290 gives
    // -145.
    EXPECT_FLOAT_EQ(grid->anchoredPosition().y, -static_cast<float>(static_cast<int>(c.grid) / 2));
    EXPECT_FLOAT_EQ(page->ScrollViewContent->sizeDelta().y, c.scroll);
    EXPECT_EQ(page->displayItemList.size(), 9u);
    // Ad manager, host and page go before the next case, and the Step completes their removal, so
    // the next page cannot meet an old host or channel.
    engine::Destroy(ad->gameObject());
    engine::Destroy(host->gameObject());
    engine::Destroy(page->gameObject());
    Step();
  }
}

TEST_F(PromotionPageTest, AThousandCachedTilesLoadInOneWalkWithoutARequest) {
  auto host = MakeDomesticHost();
  host->topAppDataList = Apps(DomesticReply(4, "top"));
  host->subAppDataList = Apps(DomesticReply(1000, "sub"));
  CacheIcons(host->topAppDataList);
  CacheIcons(host->subAppDataList);
  auto page = MakeDomesticPage(4);
  Step();
  // No frame passes between Show and the checks, so a chain that waited for even one frame would
  // leave imageIndex short of 4 + 1000 = 1004.
  page->Show();
  ASSERT_EQ(page->displayItemList.size(), 1004u);
  EXPECT_EQ(page->imageIndex, 1004) << "the whole chain ran inside Show";
  for (const auto& tile : page->displayItemList)
    ASSERT_TRUE(Shown(tile));
  EXPECT_EQ(server_.requestCount(), 0u);
  // The four top tiles stay where they were placed; just the 1000 sub apps become children of the
  // grid.
  EXPECT_EQ(page->subViewContent->childCount(), 1000);
  page->Show();
  EXPECT_EQ(page->displayItemList.size(), 1004u) << "a second Show builds nothing";
}

TEST_F(PromotionPageTest, TheChainMovesOnPastMissingPicturesAndTilesOpenOrDownload) {
  MakeAd(ADType::Honor);
  auto host = MakeDomesticHost();
  Step();
  std::string top = DomesticReply(3, "top");
  // Tile 0 has no address, tile 1's picture is missing on the server, tile 2's is there.
  top.replace(top.find(server_.Url("/icon/top0.png")), server_.Url("/icon/top0.png").size(), "");
  ServePicture("/icon/top2.png");
  host->topAppDataList = Apps(top);
  // The whole entry is replaced to give this tile a market link and "1" for is_recommend, unlike
  // tile 0.
  host->topAppDataList[2] =
      JsonNode::Parse(R"({"app_name":"top2","app_image":")" + server_.Url("/icon/top2.png") +
                      R"(","app_link":"market://details?id=com.maker.top2","is_recommend":"1"})");
  auto page = MakeDomesticPage(3);
  Step();
  page->Show();
  // The chain reaches 3 only if it goes on after the empty address of tile 0 and after the failed
  // request of tile 1.
  ASSERT_TRUE(StepUntil([&] { return page->imageIndex == 3; }));
  for (const auto& tile : page->displayItemList)
    EXPECT_TRUE(Shown(tile));
  ASSERT_TRUE(page->topViewItems[2]->image->sprite());
  EXPECT_FALSE(page->topViewItems[1]->image->sprite());

  // Remembers how many calls came before, so that Calls returns just those made by the three
  // clicks.
  const std::size_t since = plugin().calls().size();
  page->topViewItems[0]->Click();  // "0": the app's page
  page->topViewItems[2]->Click();  // "1" turned "2": the host's own mark decides
  // Changed after the page was built and between two clicks on the same tile: the mark is read at
  // the click, which turns onApp into onDownApp with the app's link as argument.
  host->ios_id = "2";
  page->topViewItems[2]->Click();
  EXPECT_EQ(Calls(since), (std::vector<std::string>{"onApp", "onApp", "onDownApp"}));
  EXPECT_EQ(plugin().LastCall("onDownApp")->arg, "market://details?id=com.maker.top2");
}

TEST_F(PromotionPageTest, TheOverseasPageFillsTopTilesThenAGridSizedForTheScreen) {
  // Set before the page is built because its sizes depend on the screen; the scroll height of
  // 1539.6 below belongs to 1080 by 1920.
  engine::Screen::SetResolution(1080, 1920);
  auto host = engine::GameObject::Create("host")->AddComponent<Canvas_Start_Honor_overseas>();
  Step();
  host->appInfoNum = 13;
  host->appInfos = Apps(OverseasReply(13));
  auto canvas = MakeCanvas("page");
  auto page = canvas->gameObject().AddComponent<RecommendedGameListCtrl_HonorOverseas>();
  for (int i = 0; i < 4; ++i)
    page->topViewItems.push_back(MakeTile("top" + std::to_string(i), &canvas->transform()));
  page->itemPrefab = &MakeTile("itemPrefab", &canvas->transform())->gameObject();
  page->subViewContent = MakeRect("grid", canvas->transform());
  page->ScrollViewContent = MakeRect("scroll", canvas->transform());
  page->moveItem = MakeRect("body", canvas->transform());
  Step();
  page->Show();
  // 13 apps less the 4 top tiles leave 9 for the grid, while displayItemList counts all 13. The
  // top tiles take the first apps in order, so the last of them shows app3.
  EXPECT_EQ(page->subViewContent->childCount(), 9);
  EXPECT_NEAR(page->ScrollViewContent->sizeDelta().y, 1539.6f, 1e-3);
  EXPECT_EQ(page->topViewItems[3]->txt->text(), "app3");
  EXPECT_EQ(page->displayItemList.size(), 13u);

  // Only the list is emptied and appInfoNum still says 13, so the page has to judge by the list
  // itself. The second controller sits on the same object, and the whole canvas goes with it.
  host->appInfos.clear();
  auto second = canvas->gameObject().AddComponent<RecommendedGameListCtrl_HonorOverseas>();
  second->Show();
  Step();
  EXPECT_FALSE(canvas) << "an empty list destroys the page";
}

}  // namespace
