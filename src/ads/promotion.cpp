/*
 * Fills two promotion pages, a domestic and an overseas one, with tiles for other games and brings
 * in the tile pictures one after another. A page's Show takes app entries from the start canvas
 * host, gives the first ones to fixed top slots, makes grid tiles for the rest and collects the
 * used tiles in displayItemList. The picture chain then walks that list by imageIndex: a tile
 * loads its picture through the download cache, and its arrival moves the index on and asks for
 * the next. A tile stays hidden and untappable until then, and a tap goes back to whichever host
 * exists. The list must be filled before the chain starts, because the walk stops at its end.
 */
#include "ads/promotion.h"

#include <cmath>

#include "ads/ad_manager.h"
#include "ads/download_caches.h"
#include "ads/start_canvas_hosts.h"
#include "ads/web_services.h"
#include "core/array_tools.h"
#include "core/delay_call.h"
#include "core/my_widget.h"
#include "core/object_tools.h"
#include "platform/log.h"
#include "platform/registry.h"
#include "platform/screen_camera.h"
#include "platform/tween.h"
#include "platform/ui_tweens.h"
#include "presentation/view_item_display.h"

namespace game {

namespace {

using engine::JsonNode;

void SetShown(const engine::Ref<engine::Transform>& t, bool on) {
  if (t) t->gameObject().SetActive(on);
}
void SetShown(const engine::Ref<engine::Text>& t, bool on) {
  if (t) t->gameObject().SetActive(on);
}

// Changes only the height and keeps the width part of sizeDelta.
void SetHeight(engine::RectTransform& rect, float height) {
  rect.set_sizeDelta({rect.sizeDelta().x, height});
}

// Walks a page's picture chain: each tile's load continues the chain when its picture is in.
// A picture that answers inside the call only asks the loop for one more round.
template <class Page>
void WalkPictureChain(Page& page, PromotionPictureChain& state) {
  // Reached when a tile's callback runs inside the loop below, through ShowNextImage. Setting the
  // flag instead of walking again keeps the stack flat when many pictures answer at once.
  if (state.walking) {
    state.advance = true;
    return;
  }
  state.walking = true;
  // The page can go away while a tile callback runs, so the callback and the loop condition test
  // this handle before touching the page again.
  engine::Ref<Page> self(&page);
  do {
    state.advance = false;
    // An index past the last tile is the normal end of the chain. An empty tile reference ends it
    // too, so the tiles after it are not loaded by this walk.
    if (page.imageIndex < 0 || page.imageIndex >= static_cast<int>(page.displayItemList.size()))
      break;
    engine::Ref<RecommendedGameDisplayItem> tile =
        page.displayItemList[static_cast<std::size_t>(page.imageIndex)];
    if (!tile) break;
    // The number is copied at request time. A picture that arrives after StartPictureChain has
    // raised the page's number no longer matches and cannot push the new chain's index forward.
    const int chain = page.chuShiHuaXuHao;
    tile->ShowImageWithAnim([self, chain] {
      if (!self || chain != self->chuShiHuaXuHao) return;
      ++self->imageIndex;
      self->ShowNextImage();
    });
  } while (state.advance && self);
  // When the picture comes later, the loop has already ended with advance false. The callback then
  // finds walking false and starts a fresh walk at the next index.
  state.walking = false;
}

// Raises the chain number before resetting the index, so callbacks from an earlier chain are
// ignored from here on.
template <class Page>
void StartPictureChain(Page& page, PromotionPictureChain& state) {
  ++page.chuShiHuaXuHao;
  page.imageIndex = 0;
  page.ShowNextImage();
  (void)state;
}

// Returns null when the prefab or parent is missing, or when the copy carries no tile component,
// so callers must test the result.
engine::Ref<RecommendedGameDisplayItem> MakeGridTile(const engine::Ref<engine::GameObject>& prefab,
                                                     const engine::Ref<engine::Transform>& parent) {
  if (!prefab || !parent) return nullptr;
  engine::Ref<engine::GameObject> copy = SceneObjectTools::CreateEntity(prefab, parent);
  return copy ? copy->GetComponent<RecommendedGameDisplayItem>() : nullptr;
}

// Looks at direct children only and skips those without a tile component.
std::vector<engine::Ref<RecommendedGameDisplayItem>> TilesUnder(
    const engine::Ref<engine::Transform>& parent) {
  std::vector<engine::Ref<RecommendedGameDisplayItem>> out;
  if (!parent) return out;
  for (int i = 0; i < parent->childCount(); ++i)
    if (engine::Transform* c = parent->GetChild(i))
      if (auto tile = c->gameObject().GetComponent<RecommendedGameDisplayItem>())
        out.push_back(tile);
  return out;
}

}  // namespace

// Adds a canvas group on first use, so tiles need not carry one beforehand.
engine::Ref<engine::CanvasGroup> promotion::CanvasGroupOf(engine::GameObject& go) {
  engine::Ref<engine::CanvasGroup> group = go.GetComponent<engine::CanvasGroup>();
  return group ? group : go.AddComponent<engine::CanvasGroup>();
}

// Puts a copy of the mark on up to count tiles picked by GetRandomItem. Picked tiles that are null
// or have no imagePack are passed over without a replacement. As the mark is a child of imagePack,
// it stays hidden with it until the tile's picture arrives.
void MarkNewTiles(const std::vector<engine::Ref<RecommendedGameDisplayItem>>& tiles, int count,
                  const engine::Ref<engine::GameObject>& markNew) {
  if (!markNew) return;
  for (const auto& tile : ArrayTools::GetRandomItem(tiles, count)) {
    if (!tile || !tile->imagePack) continue;
    engine::Ref<engine::GameObject> mark = SceneObjectTools::CreateEntity(markNew, tile->imagePack);
    if (mark) mark->transform().set_localScale({1, 1, 1});
  }
}

// ---- Tile -------------------------------------------------------------------------------------

void RecommendedGameDisplayItem::Start() {
  // The finish marks start hidden; PictureArrived turns them on.
  for (const auto& mark : finMarkArray)
    if (mark) mark->SetActive(false);
  if (auto button = gameObject().GetComponent<engine::Button>()) {
    engine::Ref<RecommendedGameDisplayItem> self(this);
    button->onClick.AddListener([self] {
      if (self) self->Click();
    });
  }
}

// Reads the overseas entry form. An invalid or null node leaves the tile untouched, and an entry
// without app_code keeps the previous code. ios_id takes the tag that Click later compares with
// "2".
void RecommendedGameDisplayItem::SetData(const JsonNode& data) {
  if (!data.IsValid() || data.IsNull()) return;
  imageUrl = data["app_image"].ToString();
  link = data["app_url"].ToString();
  if (data.HasKey("app_code")) app_code = data["app_code"].ToString();
  ios_id = data["tag_name"].ToString();
  Filled(data["app_name"].ToString());
}

// Reads the domestic form: the link sits under app_link instead of app_url, and ios_id is derived
// from is_recommend by DownloadMark.
void RecommendedGameDisplayItem::SetData2(const JsonNode& data) {
  if (!data.IsValid() || data.IsNull()) return;
  imageUrl = data["app_image"].ToString();
  link = data["app_link"].ToString();
  ios_id = promotion::DownloadMark(data["is_recommend"].ToString());
  Filled(data["app_name"].ToString());
}

// Sets the name and hides the tile at once, so no name shows beside a picture that has not come
// yet.
void RecommendedGameDisplayItem::Filled(const std::string& name) {
  if (txt) txt->set_text(name);
  Hide();
}

void RecommendedGameDisplayItem::ChangeData(const std::string& appName,
                                            const std::string& newLink) {
  if (txt) txt->set_text(appName);
  link = newLink;
}

void RecommendedGameDisplayItem::ShowWait() {
  SetShown(waitImage, true);
}

void RecommendedGameDisplayItem::Hide() {
  SetShown(waitImage, false);
  SetShown(imagePack, false);
  SetShown(txt, false);
  // Without this the hidden tile would still take taps.
  promotion::CanvasGroupOf(gameObject())->set_blocksRaycasts(false);
}

// Listeners are cleared first, so an action left from an earlier request cannot run when this
// picture arrives. Without a cache the wait image stays up and the action is not called, which
// halts the page's chain at this tile.
void RecommendedGameDisplayItem::ShowImageWithAnim(std::function<void()> action) {
  stageEvent.RemoveAllListeners();
  if (action) stageEvent.AddListener(std::move(action));
  SetShown(waitImage, true);
  SetShown(imagePack, false);
  SetShown(txt, false);
  engine::Ref<DownloadCachesMgr> cache = DownloadCachesMgr::Instance();
  if (!cache) return;
  engine::Ref<RecommendedGameDisplayItem> self(this);
  cache->LoadImage(imageUrl, [self](std::shared_ptr<engine::Texture> picture) {
    if (self) self->PictureArrived(picture);
  });
}

// A null picture leaves the present sprite in place; otherwise the sprite covers the full texture.
void RecommendedGameDisplayItem::ChangeData(const std::shared_ptr<engine::Texture>& picture) {
  if (!picture || !image) return;
  image->set_sprite(
      engine::Sprite::Create(picture, engine::Rect(0, 0, static_cast<float>(picture->width()),
                                                   static_cast<float>(picture->height()))));
}

// Runs even with a null picture, so the tile is still revealed and the chain still moves on to the
// next one.
void RecommendedGameDisplayItem::PictureArrived(const std::shared_ptr<engine::Texture>& picture) {
  ChangeData(picture);
  SetShown(waitImage, false);
  SetShown(imagePack, true);
  SetShown(txt, true);
  engine::Ref<engine::CanvasGroup> group = promotion::CanvasGroupOf(gameObject());
  group->set_alpha(1);
  if (yuanJiao) {
    engine::Color c = yuanJiao->color();
    yuanJiao->set_color({c.r, c.g, c.b, 1});
  }
  // Alpha is set to 0 before the tween so the picture fades in over 0.7 seconds rather than
  // appearing at full strength.
  if (image) {
    engine::Color c = image->color();
    image->set_color({c.r, c.g, c.b, 0});
    engine::tweens::FadeTo(*image, 1, 0.7);
  }
  group->set_blocksRaycasts(true);
  // For a page tile this asks for the next picture, which may start loading before this tile's
  // finish marks appear.
  stageEvent.Invoke();
  for (const auto& mark : finMarkArray)
    if (mark) mark->SetActive(true);
}

void RecommendedGameDisplayItem::RotateAnim() {
  if (!imagePack) return;
  // Ends a tween still running on the pack before the new one starts, so quick repeats do not
  // stack rotations.
  engine::tweens::Kill(*imagePack, true);
  engine::tweens::PunchRotation(*imagePack, {0, 0, 20}, 1, 4, 5).SetEase(engine::Ease::Linear);
}

// The domestic host is asked first, so it wins if both exist; with neither, a tap does nothing.
// The marks differ by host: "1" and "2" both mean a download on the domestic one, but overseas
// only "2" does, and "1" goes to ClickNewGameIcon.
void RecommendedGameDisplayItem::Click() {
  if (Canvas_Start_Honor::Instance()) {
    if (ios_id == "2" || ios_id == "1")
      Canvas_Start_Honor::DownloadGame(link);
    else
      Canvas_Start_Honor::ClickNewGameIcon(link);
  } else if (Canvas_Start_Honor_overseas::Instance()) {
    if (ios_id == "2")
      Canvas_Start_Honor_overseas::DownloadGame(link);
    else
      Canvas_Start_Honor_overseas::ClickNewGameIcon(link);
  }
}

// ---- Domestic page ----------------------------------------------------------------------------

void RecommendedGameListCtrl::Awake() {
  // The first page to wake keeps the place; a later one does not replace it.
  if (!Instance) Instance = this;
}

void RecommendedGameListCtrl::Start() {
  if (!backBtn) return;
  engine::Ref<RecommendedGameListCtrl> self(this);
  backBtn->onClick.AddListener([self] {
    if (self) self->Hide();
  });
}

void RecommendedGameListCtrl::Show() {
  if (BGView) BGView->Show();
  if (scaleView) scaleView->Show();
  // The opening effects above play on each call, but the lists are filled once. Filling again
  // would append the same tiles to displayItemList and add a second set of grid tiles.
  if (isInit) return;
  isInit = true;
  TopViewInit();
}

void RecommendedGameListCtrl::TopViewInit() {
  engine::Ref<Canvas_Start_Honor> host = Canvas_Start_Honor::Instance();
  if (!host) {
    engine::log::Info("获取数据失败");
    return;
  }
  const auto& top = host->topAppDataList;
  // Entries and slots are paired by index up to the shorter list. An empty slot uses up its entry,
  // which is not moved to the next slot.
  for (std::size_t i = 0; i < top.size() && i < topViewItems.size(); ++i) {
    if (!topViewItems[i]) continue;
    topViewItems[i]->SetData2(top[i]);
    displayItemList.push_back(topViewItems[i]);
  }
  SubViewInit();
}

void RecommendedGameListCtrl::SubViewInit() {
  engine::Ref<Canvas_Start_Honor> host = Canvas_Start_Honor::Instance();
  if (!host) {
    engine::log::Info("获取数据失败");
    return;
  }
  const auto& sub = host->subAppDataList;
  // Held as a double so the divisions below keep their fraction and ceil can round a part-filled
  // row up to a whole one.
  const auto n = static_cast<double>(sub.size());
  double h = 0;
  double extra = 0;
  // Wide layout has six tiles a row, otherwise four. With 13 entries and IsH, ceil(13/6) = 3 rows
  // give 3 * 145 = 435, and the scroll content becomes 435 + 589 = 1024. With 10 entries
  // otherwise, 3 rows * 251.4 = 754.2 rounds to 754 and the scroll content is 1954; for Oppo the
  // rows give 630.
  if (IsH) {
    h = std::ceil(n / 6) * 145;
    extra = 589;
  } else {
    const bool oppo = MyADManager::Instance && MyADManager::Instance->aDType == ADType::Oppo;
    h = std::ceil(n * 0.25) * (oppo ? 210 : 251.4);
    extra = 1200;
  }
  const int height = static_cast<int>(std::lround(h));
  if (auto rect = subViewContent.As<engine::RectTransform>()) {
    SetHeight(*rect, static_cast<float>(height));
    // The offset follows the height, so it has to be set again whenever the height changes: a
    // height of 754 gives y = -377.
    rect->set_anchoredPosition({0, -static_cast<float>(height / 2)});
  }
  if (ScrollViewContent) SetHeight(*ScrollViewContent, static_cast<float>(height + extra));
  for (const auto& entry : sub) {
    engine::Ref<RecommendedGameDisplayItem> tile = MakeGridTile(itemPrefab, subViewContent);
    if (!tile) continue;
    tile->SetData2(entry);
    displayItemList.push_back(tile);
    if (IsH) tile->transform().set_localScale({0.667f, 0.667f, 0.667f});
  }
  // Started only after the top and grid tiles are all in displayItemList, which also makes the top
  // pictures load first.
  StartPictureChain(*this, chain_);
  MarkNewTiles(topViewItems, 4, markNew);
  MarkNewTiles(TilesUnder(subViewContent), 6, markNew);
}

void RecommendedGameListCtrl::ShowNextImage() {
  WalkPictureChain(*this, chain_);
}

void RecommendedGameListCtrl::Hide() {
  if (scaleView) scaleView->Hide();
  if (BGView) BGView->Hide();
  // Holds the game object rather than the component, since the whole object is destroyed once the
  // half second for the closing effects is over. The banner call captures nothing from the page,
  // so it still runs after the page is gone.
  engine::Ref<engine::GameObject> self = &gameObject();
  MyDelayCall::Run(0.5, [self] {
    if (self) engine::Destroy(*self);
    MyDelayCall::Run(0.1, [] { MyADManager::StaticShowBanner(); });
  });
}

// ---- Overseas page ----------------------------------------------------------------------------

void RecommendedGameListCtrl_HonorOverseas::Start() {
  if (!backBtn) return;
  engine::Ref<RecommendedGameListCtrl_HonorOverseas> self(this);
  backBtn->onClick.AddListener([self] {
    // The handle is tested when the quarter second is over, because the page may have been
    // destroyed in between.
    MyDelayCall::Run(0.25, [self] {
      if (self) self->Hide();
    });
  });
}

void RecommendedGameListCtrl_HonorOverseas::Show() {
  engine::Ref<Canvas_Start_Honor_overseas> host = Canvas_Start_Honor_overseas::Instance();
  const std::vector<JsonNode>* list = host ? host->GetAppDataList() : nullptr;
  // With nothing to show, the page removes itself before the banner is hidden, so the banner is
  // left as it was.
  if (!list || list->empty()) {
    engine::Destroy(gameObject());
    return;
  }
  MyADManager::StaticHideBanner();
  SetShown(BG, true);
  if (moveItem) {
    MyWidget::FadeWithRay(moveItem, 1, 0);
    // The panel is put at its starting point first, as the tween runs from the current position to
    // the centre.
    if (outScreenPos) moveItem->set_position(outScreenPos->position());
    if (centerPos)
      engine::tweens::MoveTo(*moveItem, centerPos->position(), 0.5).SetEase(engine::Ease::OutBack);
  }
  if (isInit) return;
  isInit = true;
  ShowItem(*list);
}

// The tile joins displayItemList only if it could be made, so the picture chain meets no null from
// here.
engine::Ref<RecommendedGameDisplayItem> RecommendedGameListCtrl_HonorOverseas::AddGridTile(
    const JsonNode& entry) {
  engine::Ref<RecommendedGameDisplayItem> tile = MakeGridTile(itemPrefab, subViewContent);
  if (!tile) return nullptr;
  tile->SetData(entry);
  displayItemList.push_back(tile);
  return tile;
}

void RecommendedGameListCtrl_HonorOverseas::ShowItem(const std::vector<JsonNode>& list) {
  // Clears whatever is already under the grid parent, so only tiles made from this list are added
  // to an emptied grid.
  if (subViewContent) MethodExtensionForTransform::DestoryAllChild(*subViewContent);
  const std::size_t n = list.size();
  // Counts all slots, empty ones included, so the grid starts at entry t even when some slots were
  // skipped.
  const std::size_t t = topViewItems.size();
  std::vector<engine::Ref<RecommendedGameDisplayItem>> filledTop;
  for (std::size_t i = 0; i < t && i < n; ++i) {
    if (!topViewItems[i]) continue;
    topViewItems[i]->SetData(list[i]);
    displayItemList.push_back(topViewItems[i]);
    filledTop.push_back(topViewItems[i]);
  }
  if (IsIos) {
    if (ScrollViewContent) {
      SetHeight(*ScrollViewContent, 1024);
      ScrollViewContent->set_localPosition({0, 0, 0});
    }
    // The fixed height of 1024 goes with a capped grid. With 4 slots, 20 entries and IsHeng false,
    // entries 4 to 11 are shown and the rest are left out.
    const std::size_t most = IsHeng ? 7 : 8;
    for (std::size_t i = t; i < n && i - t < most; ++i)
      AddGridTile(list[i]);
  } else {
    // The comparison comes first because n - t is unsigned and would wrap to a huge number when
    // there are fewer entries than slots.
    const double m = n > t ? static_cast<double>(n - t) : 0;
    const bool tall = engine::Screen::height() > engine::Screen::width();
    const double rows = tall ? std::ceil(m * 0.25) : std::ceil(m / 6);
    const double base = tall ? 1005 : 400;
    if (ScrollViewContent) {
      // Each row adds 135 * 1.32 = 178.2. With 14 entries and 4 slots, m is 10: a tall screen
      // needs 3 rows and gets 1005 + 534.6 = 1539.6, a wide one needs 2 and gets 400 + 356.4 =
      // 756.4.
      SetHeight(*ScrollViewContent, static_cast<float>(base + rows * 135 * 1.32));
      ScrollViewContent->set_localPosition({0, 0, 0});
    }
    for (std::size_t i = t; i < n; ++i)
      AddGridTile(list[i]);
  }
  // Picks only among slots that received an entry, so no mark is spent on an unfilled one.
  MarkNewTiles(filledTop, 4, markNew);
  MarkNewTiles(TilesUnder(subViewContent), 2, markNew);
  StartPictureChain(*this, chain_);
}

void RecommendedGameListCtrl_HonorOverseas::ShowNextImage() {
  WalkPictureChain(*this, chain_);
}

// Slides the panel out and does the clean-up when the tween completes. Without moveItem nothing
// happens and the page stays. Without outScreenPos the target is the current position, so the
// tween moves nothing but its completion still closes the page.
void RecommendedGameListCtrl_HonorOverseas::Hide() {
  if (!moveItem) return;
  if (centerPos) moveItem->set_position(centerPos->position());
  engine::Vec3 out = outScreenPos ? outScreenPos->position() : moveItem->position();
  engine::Ref<RecommendedGameListCtrl_HonorOverseas> self(this);
  engine::tweens::MoveTo(*moveItem, out, 0.5).SetEase(engine::Ease::OutExpo).OnComplete([self] {
    if (!self) return;
    SetShown(self->BG, false);
    MyWidget::FadeWithRay(self->moveItem, 0, 0);
    engine::Destroy(self->gameObject());
    // Brings back the banner that Show hid; it is asked of the host, which is looked up afresh at
    // this point.
    if (auto host = Canvas_Start_Honor_overseas::Instance()) host->ShowBanner();
  });
}

// ---- Registration -----------------------------------------------------------------------------

namespace {
using T = RecommendedGameDisplayItem;
using D = RecommendedGameListCtrl;
using O = RecommendedGameListCtrl_HonorOverseas;

// These constants exist for their initialisers, which register the types at static initialisation
// without a call from elsewhere. Each string is separate from its member pointer, so renaming a
// member does not change its registered name.
const auto kRegTile = engine::Register<T, engine::Behaviour>("RecommendedGameDisplayItem")
                          .Field("image", &T::image)
                          .Field("yuanJiao", &T::yuanJiao)
                          .Field("txt", &T::txt)
                          .Field("link", &T::link)
                          .Field("app_code", &T::app_code)
                          .Field("imagePack", &T::imagePack)
                          .Field("waitImage", &T::waitImage)
                          .Field("finMarkArray", &T::finMarkArray)
                          .Field("ios_id", &T::ios_id)
                          .Field("imageUrl", &T::imageUrl)
                          .Field("stageEvent", &T::stageEvent)
                          .Method("ShowWait", &T::ShowWait)
                          .Method("Hide", &T::Hide)
                          .Method("RotateAnim", &T::RotateAnim)
                          .Method("Click", &T::Click);

const auto kRegPage = engine::Register<D, engine::Behaviour>("RecommendedGameListCtrl")
                          .Field("BGView", &D::BGView)
                          .Field("scaleView", &D::scaleView)
                          .Field("backBtn", &D::backBtn)
                          .Field("topViewItems", &D::topViewItems)
                          .Field("itemPrefab", &D::itemPrefab)
                          .Field("subViewContent", &D::subViewContent)
                          .Field("ScrollViewContent", &D::ScrollViewContent)
                          .Field("markNew", &D::markNew)
                          .Field("isInit", &D::isInit)
                          .Field("IsH", &D::IsH)
                          .Method("Show", &D::Show)
                          .Method("Test", &D::Test)
                          .Method("Hide", &D::Hide);

const auto kRegOverseasPage =
    engine::Register<O, engine::Behaviour>("RecommendedGameListCtrl_HonorOverseas")
        .Field("backBtn", &O::backBtn)
        .Field("BG", &O::BG)
        .Field("moveItem", &O::moveItem)
        .Field("centerPos", &O::centerPos)
        .Field("rightPos", &O::rightPos)
        .Field("outScreenPos", &O::outScreenPos)
        .Field("topViewItems", &O::topViewItems)
        .Field("itemPrefab", &O::itemPrefab)
        .Field("subViewContent", &O::subViewContent)
        .Field("ScrollViewContent", &O::ScrollViewContent)
        .Field("markNew", &O::markNew)
        .Field("IsIos", &O::IsIos)
        .Field("IsHeng", &O::IsHeng)
        .Field("isInit", &O::isInit)
        .Method("Show", &O::Show)
        .Method("Hide", &O::Hide)
        .Method("Editor", &O::Editor);
}  // namespace

}  // namespace game
