// The panels that show a few promotion tiles when the child leaves the app or a game: the exit
// dialogs of the domestic and of the overseas builds, and the domestic game-over panel that the
// ad manager opens after certain scenes. The domestic panels open at once and fill their tiles
// when the exit list, fetched once per run, has arrived.
#pragma once

#include <string>
#include <vector>

#include "ads/promotion.h"
#include "platform/engine.h"
#include "platform/json.h"
#include "platform/routine.h"
#include "platform/ui_events.h"
#include "platform/ui_widgets.h"

namespace game {

class ViewItemDisplay;

class ExitWithRecommendedGame : public engine::Behaviour {
 public:
  static inline engine::Ref<ExitWithRecommendedGame> Instance;
  engine::Ref<ViewItemDisplay> BGView;
  engine::Ref<ViewItemDisplay> scaleView;
  engine::Ref<engine::Button> backBtn;
  engine::Ref<engine::Button> exitBtn;
  std::vector<engine::Ref<RecommendedGameDisplayItem>> displayItems;
  bool isInit = false;
  std::vector<engine::JsonNode> appInfoList;

  bool isShowing() const;
  void Show();
  void TopViewInit();
  void Hide();
  void SetDisplayItem(const engine::Ref<RecommendedGameDisplayItem>& item,
                      const engine::JsonNode& data);

 protected:
  void Awake() override;
  void Start() override;

 private:
  void DrawTiles(const std::vector<engine::JsonNode>& apps);
  engine::RoutineHandle waiting_;
};

class ExitWithRecommendedGame_HonorOverseas : public engine::Behaviour {
 public:
  static inline engine::Ref<ExitWithRecommendedGame_HonorOverseas> Instance;
  engine::Ref<ViewItemDisplay> BGView;
  engine::Ref<ViewItemDisplay> scaleView;
  engine::Ref<engine::Button> backBtn;
  engine::Ref<engine::Button> exitBtn;
  engine::Ref<engine::Button> moreGameBtn;
  engine::Ref<engine::Button> moreGameBtn2;
  std::vector<engine::Ref<RecommendedGameDisplayItem>> displayItems;
  bool isInit = false;

  bool isShowing() const;
  void Show();
  void TopViewInit();
  void Hide();
  void SetDisplayItem(const engine::Ref<RecommendedGameDisplayItem>& item,
                      const engine::JsonNode& data);

 protected:
  void Awake() override;
  void Start() override;
};

class GameOverWithRecommendedGame : public engine::Behaviour {
 public:
  static inline engine::Ref<GameOverWithRecommendedGame> Instance;
  engine::Ref<ViewItemDisplay> BGView;
  engine::Ref<ViewItemDisplay> scaleView;
  engine::Ref<engine::Button> backBtn;
  std::vector<engine::Ref<RecommendedGameDisplayItem>> displayItems;
  engine::Event<> closeEvent;
  bool isInit = false;

  bool isShowing() const;
  void Show();
  void TopViewInit();
  void Hide();
  void SetDisplayItem(const engine::Ref<RecommendedGameDisplayItem>& item,
                      const engine::JsonNode& data);

 protected:
  void Awake() override;
  void Start() override;

 private:
  void DrawTiles(const std::vector<engine::JsonNode>& apps);
  engine::RoutineHandle waiting_;
};

}  // namespace game
