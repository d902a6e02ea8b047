/*
 * Opens and closes the three promotion panels and fills their tiles with randomly picked app
 * records. The two domestic panels go through WithExitApps, which draws from the shared
 * ExitAppList at once or waits for its fetch, and then on to DrawTiles and FillTiles. The overseas
 * panel takes a list that its start canvas already holds and never waits. Every Show hides the ad
 * banner and every Hide asks for it again, so a panel that was shown has to be closed through
 * Hide.
 */
#include "ads/exit_panels.h"

#include <optional>

#include "ads/ad_manager.h"
#include "ads/download_caches.h"
#include "ads/start_canvas_hosts.h"
#include "ads/web_services.h"
#include "core/array_tools.h"
#include "core/delay_call.h"
#include "core/object_tools.h"
#include "platform/application.h"
#include "platform/log.h"
#include "platform/registry.h"
#include "platform/routine.h"
#include "platform/web.h"
#include "presentation/view_item_display.h"

namespace game {

namespace {

using engine::JsonNode;

// A view that isn't assigned counts as not showing.
bool Showing(const engine::Ref<ViewItemDisplay>& view) {
  return view && view->isShowing();
}

// Adds a listener without removing earlier ones, so the panels call this from Start; wiring a
// button twice would run its action twice. A button that isn't assigned is skipped.
void OnClick(const engine::Ref<engine::Button>& button, std::function<void()> action) {
  if (button) button->onClick.AddListener(std::move(action));
}

// The exit list of the two domestic panels (twice fetched in Oppo and Vivo builds, checked
// whole), fetched once per run for both; a fetch that gave no usable list is made again at the
// next opening.
class ExitAppList : public engine::Module {
 public:
  // Set from the start of a request until the first waiting panel has read the reply; null means
  // that a new request may be made.
  std::shared_ptr<AppListRequest> fetch;
  // Without a value no usable list has arrived yet. A list that is present but empty counts as
  // known and isn't fetched again.
  std::optional<std::vector<JsonNode>> apps;
};

using DrawApps = std::function<void(const std::vector<JsonNode>&)>;

// Takes the request and the draw function by value, since both must live on while the routine is
// suspended.
engine::Routine AwaitExitApps(std::shared_ptr<AppListRequest> fetch, DrawApps draw) {
  co_await std::static_pointer_cast<engine::AsyncOperation>(fetch);
  co_await engine::NextFrame{};
  ExitAppList& list = engine::Engine::Current().Get<ExitAppList>();
  // Two panels may wait for the same request. The first to resume finds its own pointer here,
  // clears it and reads the reply; the second finds null or a newer request, skips the reading and
  // draws from the stored list. After a failed read the cleared pointer lets the next opening
  // fetch again.
  if (list.fetch == fetch) {
    // The first panel here reads the reply for both.
    list.fetch.reset();
    list.apps =
        promotion::ReadDomesticApps(promotion::ParseReply(fetch->body(), "exit panel app list"));
    if (!list.apps) engine::log::Info("获取数据失败");
  }
  // Without a list nothing is drawn and the tiles stay as they were.
  if (list.apps) draw(*list.apps);
}

// Draws from the exit list at once when it is known. Otherwise the panel, already open, waits
// for it on a routine of its own (one at a time), so that no frame waits for the service.
void WithExitApps(engine::Behaviour& panel, engine::RoutineHandle& waiting, DrawApps draw) {
  ExitAppList& list = engine::Engine::Current().Get<ExitAppList>();
  if (list.apps) {
    draw(*list.apps);
    return;
  }
  // A panel closed and opened again during the wait keeps its first routine; the new draw function
  // is dropped, as the earlier one will fill the same tiles.
  if (waiting.running()) return;
  // Joins a request that the other domestic panel has already started instead of making a second
  // one.
  if (!list.fetch) list.fetch = MakerServices::FetchAppList(MakerServices::kExitList);
  waiting = panel.StartRoutine(AwaitExitApps(list.fetch, std::move(draw)));
}

void FillTiles(const std::vector<engine::Ref<RecommendedGameDisplayItem>>& tiles,
               const std::vector<JsonNode>& picked, bool domestic) {
  // Stops at the shorter list: with three tiles and two records the third tile is left untouched.
  // An unassigned tile still uses up its record, so with the second of three tiles unassigned the
  // third gets record 2, not record 1.
  for (std::size_t i = 0; i < tiles.size() && i < picked.size(); ++i) {
    if (!tiles[i]) continue;
    // Domestic and overseas records are read by different tile methods, so the flag has to match
    // the service the list came from.
    if (domestic)
      tiles[i]->SetData2(picked[i]);
    else
      tiles[i]->SetData(picked[i]);
    tiles[i]->ShowImageWithAnim();
  }
}

engine::Routine DownloadInto(engine::Ref<RecommendedGameDisplayItem> tile, std::string url) {
  auto request = engine::web::GetPicture(std::move(url));
  co_await std::static_pointer_cast<engine::AsyncOperation>(request);
  // The tile is tested after the wait because it may have gone while the picture was loading. A
  // failed download leaves its picture alone.
  if (tile && request->succeeded()) tile->ChangeData(request->texture());
}

// Name and link from the record; the picture through the cache, or by a plain download started
// on `owner`.
void SetTileFrom(const engine::Ref<RecommendedGameDisplayItem>& item, const JsonNode& data,
                 engine::Behaviour* owner) {
  if (!item) return;
  item->ChangeData(data["app_name"].ToString(), data["app_link"].ToString());
  const std::string url = data["app_image"].ToString();
  // With an owner each call downloads the picture anew and nothing is written to disk; without one
  // the cache may answer before this function returns.
  if (owner) {
    owner->StartRoutine(DownloadInto(item, url));
    return;
  }
  engine::Ref<DownloadCachesMgr> cache = DownloadCachesMgr::Instance();
  if (!cache) return;
  engine::Ref<RecommendedGameDisplayItem> tile = item;
  cache->LoadImage(url, [tile](std::shared_ptr<engine::Texture> picture) {
    if (tile) tile->ChangeData(picture);
  });
}

// Brings the banner back after a delay of 0.5. The call captures no panel, so it runs even if the
// panel that asked has gone by then.
void BannerBackLater() {
  MyDelayCall::Run(0.5, [] { MyADManager::StaticShowBanner(); });
}

}  // namespace

// ---- Domestic exit dialog ---------------------------------------------------------------------

void ExitWithRecommendedGame::Awake() {
  // An Instance that is already set is kept; a second panel doesn't take its place.
  if (!Instance) Instance = this;
}

void ExitWithRecommendedGame::Start() {
  // The listener holds a reference it can test rather than a bare this, so a click does nothing
  // once the panel has gone.
  engine::Ref<ExitWithRecommendedGame> self(this);
  OnClick(backBtn, [self] {
    if (self) self->Hide();
  });
  OnClick(exitBtn, [] { engine::Application::Quit(); });
}

bool ExitWithRecommendedGame::isShowing() const {
  return Showing(scaleView);
}

// Opens the views before asking for the tiles, so a slow service doesn't delay the dialog. Nothing
// here sets isInit, so unless it is set from outside, each opening picks new tiles.
void ExitWithRecommendedGame::Show() {
  if (BGView) BGView->Show();
  if (scaleView) scaleView->Show();
  MyADManager::StaticHideBanner();
  if (!isInit) TopViewInit();
}

void ExitWithRecommendedGame::TopViewInit() {
  engine::Ref<ExitWithRecommendedGame> self(this);
  WithExitApps(*this, waiting_, [self](const std::vector<JsonNode>& apps) {
    // The list may arrive after the panel has gone, hence the test before drawing.
    if (self) self->DrawTiles(apps);
  });
}

void ExitWithRecommendedGame::DrawTiles(const std::vector<JsonNode>& apps) {
  // Apps not installed, then every app of the reply: a new app stands twice in the pick list.
  appInfoList = Canvas_Start_Honor::GetJsonDataList(apps);
  // With apps A, B and C and only A installed, the pick list is B, C, A, B, C, so B and C are
  // favoured. The full reply also keeps the list from being empty when every app is installed. The
  // assignment above starts it afresh, so reopening doesn't make it grow.
  appInfoList.insert(appInfoList.end(), apps.begin(), apps.end());
  FillTiles(displayItems, ArrayTools::GetRandomItem(appInfoList, 3), true);
}

void ExitWithRecommendedGame::Hide() {
  if (scaleView) scaleView->Hide();
  if (BGView) BGView->Hide();
  BannerBackLater();
}

// Passes no owner, so this panel's picture goes through the download cache.
void ExitWithRecommendedGame::SetDisplayItem(const engine::Ref<RecommendedGameDisplayItem>& item,
                                             const JsonNode& data) {
  SetTileFrom(item, data, nullptr);
}

// ---- Overseas exit dialog ---------------------------------------------------------------------

void ExitWithRecommendedGame_HonorOverseas::Awake() {
  if (!Instance) Instance = this;
}

void ExitWithRecommendedGame_HonorOverseas::Start() {
  engine::Ref<ExitWithRecommendedGame_HonorOverseas> self(this);
  OnClick(backBtn, [self] {
    // Closes after a delay of 0.3 and tests the panel again inside the delayed call, because it
    // may go between the click and the closing.
    MyDelayCall::Run(0.3, [self] {
      if (self) self->Hide();
    });
  });
  OnClick(exitBtn, [] { engine::Application::Quit(); });
  // Looks the start canvas up at each click rather than here, so it needn't exist yet when this
  // panel starts.
  auto more = [] {
    if (auto host = Canvas_Start_Honor_overseas::Instance()) host->ShowMoreGameView2();
  };
  OnClick(moreGameBtn, more);
  OnClick(moreGameBtn2, more);
  // Both buttons carry the same action, but only moreGameBtn is left visible.
  SceneObjectTools::SetActive(moreGameBtn2, false);
  SceneObjectTools::SetActive(moreGameBtn, true);
  SceneObjectTools::SetActive(exitBtn, true);
}

bool ExitWithRecommendedGame_HonorOverseas::isShowing() const {
  return Showing(scaleView);
}

void ExitWithRecommendedGame_HonorOverseas::Show() {
  if (BGView) BGView->Show();
  if (scaleView) scaleView->Show();
  // Picks tiles at every opening without asking isInit. No routine is needed, as the list is
  // either there or not.
  TopViewInit();
  MyADManager::StaticHideBanner();
}

void ExitWithRecommendedGame_HonorOverseas::TopViewInit() {
  engine::Ref<Canvas_Start_Honor_overseas> host = Canvas_Start_Honor_overseas::Instance();
  const std::vector<JsonNode>* list = host ? host->GetAppDataList() : nullptr;
  // Without a start canvas or its list the dialog still opens, with its tiles unchanged; the next
  // opening looks again.
  if (!list) return;
  FillTiles(displayItems, ArrayTools::GetRandomItem(*list, 3), false);
}

void ExitWithRecommendedGame_HonorOverseas::Hide() {
  if (scaleView) scaleView->Hide();
  if (BGView) BGView->Hide();
  // The start canvas is asked for the banner, at once, where the domestic panels call the ad
  // manager after a delay. Without a canvas no request is made.
  if (auto host = Canvas_Start_Honor_overseas::Instance()) host->ShowBanner();
}

void ExitWithRecommendedGame_HonorOverseas::SetDisplayItem(
    const engine::Ref<RecommendedGameDisplayItem>& item, const JsonNode& data) {
  // Passing this as owner makes the picture a plain download on this panel's routine, past the
  // cache.
  SetTileFrom(item, data, this);
}

// ---- Game-over panel --------------------------------------------------------------------------

void GameOverWithRecommendedGame::Awake() {
  if (!Instance) Instance = this;
}

void GameOverWithRecommendedGame::Start() {
  engine::Ref<GameOverWithRecommendedGame> self(this);
  OnClick(backBtn, [self] {
    if (self) self->Hide();
  });
}

bool GameOverWithRecommendedGame::isShowing() const {
  return Showing(scaleView);
}

void GameOverWithRecommendedGame::Show() {
  if (BGView) BGView->Show();
  if (scaleView) scaleView->Show();
  MyADManager::StaticHideBanner();
  if (!isInit) TopViewInit();
}

// Uses the same stored list as the domestic exit dialog, so once either panel has received it the
// other draws without waiting.
void GameOverWithRecommendedGame::TopViewInit() {
  engine::Ref<GameOverWithRecommendedGame> self(this);
  WithExitApps(*this, waiting_, [self](const std::vector<JsonNode>& apps) {
    if (self) self->DrawTiles(apps);
  });
}

// Unlike the exit dialog this offers only apps that aren't installed, and asks for as many as
// there are tiles. If fewer come back, FillTiles leaves the remaining tiles as they are.
void GameOverWithRecommendedGame::DrawTiles(const std::vector<JsonNode>& apps) {
  std::vector<JsonNode> notInstalled = Canvas_Start_Honor::GetJsonDataList(apps);
  FillTiles(displayItems,
            ArrayTools::GetRandomItem(notInstalled, static_cast<int>(displayItems.size())), true);
}

void GameOverWithRecommendedGame::Hide() {
  if (scaleView) scaleView->Hide();
  if (BGView) BGView->Hide();
  // Listeners run after both views were told to hide but before the delayed banner request is even
  // scheduled.
  closeEvent.Invoke();
  BannerBackLater();
}

void GameOverWithRecommendedGame::SetDisplayItem(
    const engine::Ref<RecommendedGameDisplayItem>& item, const JsonNode& data) {
  SetTileFrom(item, data, this);
}

// ---- Registration -----------------------------------------------------------------------------

namespace {
using E = ExitWithRecommendedGame;
using EO = ExitWithRecommendedGame_HonorOverseas;
using G = GameOverWithRecommendedGame;

// BackBtnAction finds this panel by the type string and opens it through "Show", so both strings
// have to stay in step with build_variants.cpp.
const auto kRegExit = engine::Register<E, engine::Behaviour>("ExitWithRecommendedGame")
                          .Field("BGView", &E::BGView)
                          .Field("scaleView", &E::scaleView)
                          .Field("backBtn", &E::backBtn)
                          .Field("exitBtn", &E::exitBtn)
                          .Field("displayItems", &E::displayItems)
                          .Field("isInit", &E::isInit)
                          .Method("Show", &E::Show)
                          .Method("TopViewInit", &E::TopViewInit)
                          .Method("Hide", &E::Hide);

// The back key in Google and HonorHaiWai builds looks for this type string, so it must match the
// one used there.
const auto kRegExitOverseas =
    engine::Register<EO, engine::Behaviour>("ExitWithRecommendedGame_HonorOverseas")
        .Field("BGView", &EO::BGView)
        .Field("scaleView", &EO::scaleView)
        .Field("backBtn", &EO::backBtn)
        .Field("exitBtn", &EO::exitBtn)
        .Field("moreGameBtn", &EO::moreGameBtn)
        .Field("moreGameBtn2", &EO::moreGameBtn2)
        .Field("displayItems", &EO::displayItems)
        .Field("isInit", &EO::isInit)
        .Method("Show", &EO::Show)
        .Method("TopViewInit", &EO::TopViewInit)
        .Method("Hide", &EO::Hide);

const auto kRegGameOver = engine::Register<G, engine::Behaviour>("GameOverWithRecommendedGame")
                              .Field("BGView", &G::BGView)
                              .Field("scaleView", &G::scaleView)
                              .Field("backBtn", &G::backBtn)
                              .Field("displayItems", &G::displayItems)
                              .Field("closeEvent", &G::closeEvent)
                              .Field("isInit", &G::isInit)
                              .Method("Show", &G::Show)
                              .Method("TopViewInit", &G::TopViewInit)
                              .Method("Hide", &G::Hide);
}  // namespace

}  // namespace game
