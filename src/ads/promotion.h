// Promotion tiles and the two more-games pages. A tile shows one app of the maker's lists: its
// picture through the promotion image cache and its name; a tap opens or downloads the app
// through the store-channel host. A page is a row of fixed top tiles over a grid of tiles, whose
// pictures load one after the other.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/graphics.h"
#include "platform/json.h"
#include "platform/rect_transform.h"
#include "platform/texture.h"
#include "platform/ui_events.h"
#include "platform/ui_widgets.h"

namespace game {

class ViewItemDisplay;

class RecommendedGameDisplayItem : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> image;
  engine::Ref<engine::Image> yuanJiao;
  engine::Ref<engine::Text> txt;
  std::string link;
  std::string app_code;
  engine::Ref<engine::Transform> imagePack;
  engine::Ref<engine::Transform> waitImage;
  std::vector<engine::Ref<engine::GameObject>> finMarkArray;
  std::string ios_id;
  std::string imageUrl;
  engine::Event<> stageEvent;

  // An overseas record; nothing for an invalid one.
  void SetData(const engine::JsonNode& data);
  // A domestic record; nothing for an invalid one.
  void SetData2(const engine::JsonNode& data);
  void ChangeData(const std::string& appName, const std::string& newLink);
  void SetImageUrl(const std::string& url) { imageUrl = url; }
  void ShowImageWithAnim(std::function<void()> action = nullptr);
  void ChangeData(const std::shared_ptr<engine::Texture>& picture);
  void ShowWait();
  void Hide();
  void RotateAnim();
  void Click();

 protected:
  void Start() override;

 private:
  void Filled(const std::string& name);
  void PictureArrived(const std::shared_ptr<engine::Texture>& picture);
};

// The state of a page's picture chain walk. A cached picture answers inside the call, so the
// chain walks such tiles in a loop rather than by nesting calls.
struct PromotionPictureChain {
  bool walking = false;
  bool advance = false;
};

class RecommendedGameListCtrl : public engine::Behaviour {
 public:
  static inline engine::Ref<RecommendedGameListCtrl> Instance;
  engine::Ref<ViewItemDisplay> BGView;
  engine::Ref<ViewItemDisplay> scaleView;
  engine::Ref<engine::Button> backBtn;
  std::vector<engine::Ref<RecommendedGameDisplayItem>> topViewItems;
  engine::Ref<engine::GameObject> itemPrefab;
  engine::Ref<engine::Transform> subViewContent;
  engine::Ref<engine::RectTransform> ScrollViewContent;
  engine::Ref<engine::GameObject> markNew;
  bool isInit = false;
  std::vector<engine::Ref<RecommendedGameDisplayItem>> displayItemList;
  bool IsH = false;
  int imageIndex = 0;
  int chuShiHuaXuHao = 0;

  void Show();
  void Test() { Show(); }
  void TopViewInit();
  void SubViewInit();
  void ShowNextImage();
  void Hide();

 protected:
  void Awake() override;
  void Start() override;

 private:
  PromotionPictureChain chain_;
};

class RecommendedGameListCtrl_HonorOverseas : public engine::Behaviour {
 public:
  engine::Ref<engine::Button> backBtn;
  engine::Ref<engine::Transform> BG;
  engine::Ref<engine::Transform> moveItem;
  engine::Ref<engine::Transform> centerPos;
  engine::Ref<engine::Transform> rightPos;
  engine::Ref<engine::Transform> outScreenPos;
  std::vector<engine::Ref<RecommendedGameDisplayItem>> topViewItems;
  engine::Ref<engine::GameObject> itemPrefab;
  engine::Ref<engine::Transform> subViewContent;
  engine::Ref<engine::RectTransform> ScrollViewContent;
  engine::Ref<engine::GameObject> markNew;
  bool IsIos = false;
  bool IsHeng = false;
  bool isInit = false;
  std::vector<engine::Ref<RecommendedGameDisplayItem>> displayItemList;
  int imageIndex = 0;
  int chuShiHuaXuHao = 0;

  void Show();
  void ShowItem(const std::vector<engine::JsonNode>& list);
  void ShowNextImage();
  void Hide();
  void Editor() {}

 protected:
  void Start() override;

 private:
  engine::Ref<RecommendedGameDisplayItem> AddGridTile(const engine::JsonNode& entry);
  PromotionPictureChain chain_;
};

namespace promotion {
// The canvas group on the object, added when missing.
engine::Ref<engine::CanvasGroup> CanvasGroupOf(engine::GameObject& go);
}  // namespace promotion

// Copies of the "new" mark under the imagePack of `count` tiles drawn at distinct random
// positions.
void MarkNewTiles(const std::vector<engine::Ref<RecommendedGameDisplayItem>>& tiles, int count,
                  const engine::Ref<engine::GameObject>& markNew);

}  // namespace game
