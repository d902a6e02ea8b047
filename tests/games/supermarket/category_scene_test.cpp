// The shelf scene controller on the shipped shelf scenes.
#include "games/supermarket/category_scene.h"

#include <gtest/gtest.h>

#include "games/supermarket/cleaning_tools.h"
#include "games/supermarket/new_goods.h"
#include "games/supermarket/replenishment_game.h"
#include "games/supermarket/shopping_game.h"
#include "games/supermarket/supermarket_fixture.h"
#include "presentation/victory_view.h"
#include "presentation/view_display.h"

namespace {

using engine::Ref;
using game::GameType;
using game::GouWuManager;

class CategorySceneTest : public testing_support::SupermarketTest {
 protected:
  // The manager is made before any shelf scene loads, so a test can set levels and flags on it and
  // the scene finds them in place when it starts.
  CategorySceneTest() {
    EXPECT_TRUE(engine().LoadBuildScenes());
    m_ = MakeManager();
  }
  // The game type is set before the load because the first step after it already decides which
  // game objects are shown. The returned controller belongs to the newly loaded scene, so one from
  // an earlier call should not be used afterwards.
  Ref<GouWuManager> Enter(const std::string& scene, GameType type) {
    m_->currentGameType = type;
    EXPECT_TRUE(engine().LoadScene(scene));
    Step();
    return engine::Find("GouWuManager")->GetComponent<GouWuManager>();
  }
  // A path that does not exist counts as inactive, so a negative check also passes for an object
  // the scene lacks. An object under a hidden parent is inactive too.
  bool Active(const std::string& path) {
    auto go = engine::Find("Canvas");
    auto t = go->transform().Find(path);
    return t && t->gameObject().activeInHierarchy();
  }
  // Returns the simulated seconds until the scene is active. The loop gives up at about 8 s, so
  // callers that expect less than 6 fail instead of hanging.
  double UntilScene(const std::string& name) {
    double t = 0;
    while (engine().activeScene().name() != name && t < 8) {
      Step(0.05);
      t += 0.05;
    }
    return t;
  }

  Ref<game::SupermarketGameManager> m_;
};

// The lookups return pointers to the manager's own flags, so the table compares addresses rather
// than values. A null entry means the key has no such flag: the sweets shelf can be restocked but
// has no cleaning flag, and "saveKey" has neither.
TEST_F(CategorySceneTest, ShelfFlagsAreFoundByTheKeyInAnyLetterCase) {
  struct Case {
    const char* key;
    bool* restock;
    bool* cleaning;
  };
  const Case cases[] = {
      {"tangGuo", &m_->isBuHuoTangGuo, nullptr},
      {"TANGGUO", &m_->isBuHuoTangGuo, nullptr},
      {"yinLiao", &m_->isBuHuoYinLiao, &m_->isDaSaoYinLiao},
      {"shuiGuo", &m_->isBuHuoShuiGuo, &m_->isDaSaoShuiGuo},
      {"ShuCai", &m_->isBuHuoShuCai, &m_->isDaSaoShuCai},
      {"tiaoliao", &m_->isBuHuoTiaoLiao, &m_->isDaSaoTiaoLiao},
      {"RiYongPin", &m_->isBuHuoRiYong, &m_->isDaSaoRiYong},
      {"BingGui", &m_->isBuHuoBingGui, &m_->isDaSaoBingGui},
      {"XiaoShangPin", &m_->isBuHuoXiaoShangPin, nullptr},
      {"dianzi", &m_->isBuHuoDianZi, nullptr},
      {"saveKey", nullptr, nullptr},
      {"shouYinTai", nullptr, nullptr},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GouWuManager::RestockFlagOf(c.key), c.restock) << c.key;
    EXPECT_EQ(GouWuManager::CleaningFlagOf(c.key), c.cleaning) << c.key;
  }
}

TEST_F(CategorySceneTest, TheShelfLevelUnlocksItsTiers) {
  struct Case {
    int level;
    bool tier2, tier3;
  };
  // Each pass loads the scene again, so the level is read afresh. At level 1, for example, the
  // second tier shows without its lock while the third stays hidden behind Lock3.
  for (const Case c : {Case{0, false, false}, Case{1, true, false}, Case{2, true, true}}) {
    m_->LvShuiGuo = c.level;
    Enter("水果", GameType::GouWu);
    EXPECT_TRUE(Active("Shelf/Tier1"));
    EXPECT_EQ(Active("Shelf/Tier2"), c.tier2) << c.level;
    EXPECT_EQ(Active("Locks/Lock2"), !c.tier2) << c.level;
    EXPECT_EQ(Active("Shelf/Tier3"), c.tier3) << c.level;
    EXPECT_EQ(Active("Locks/Lock3"), !c.tier3) << c.level;
  }
  // The goods lock compares the key exactly: another letter case reads level 0.
  auto lock = engine::Find("GouWuManager")->GetComponent<game::GoodsLockDisplayCtrl>();
  // LvShuiGuo is still 2 from the last pass, so only the spelling of the key can hide the second
  // tier here.
  lock->key = "shuiGuo";
  lock->Init();
  EXPECT_FALSE(Active("Shelf/Tier2"));
}

TEST_F(CategorySceneTest, ShoppingEndsWithTheRestockFlagTheEffectsAndTheHubASecondLater) {
  auto ctrl = Enter("糖果架", GameType::GouWu);
  EXPECT_TRUE(Active("ShoppingGame"));
  EXPECT_TRUE(Active("Wishes"));
  EXPECT_FALSE(Active("Replenishment"));
  EXPECT_FALSE(ctrl->shoppingGame->ShoppingListDic.empty());
  // Waits past the game's start, 0.5 s after the scene's, so that the controller is listening
  // before finEvent is invoked by hand. The sound count is taken afterwards, which leaves exactly
  // one new sound for the ending.
  StepFor(0.6);
  const int sounds = Plays("小成功");
  ctrl->shoppingGame->finEvent.Invoke();
  EXPECT_TRUE(m_->isBuHuoTangGuo);
  EXPECT_EQ(Plays("小成功"), sounds + 1);
  StepFor(0.9);
  EXPECT_EQ(engine().activeScene().name(), "糖果架");
  EXPECT_LT(UntilScene("Map"), 6);
}

TEST_F(CategorySceneTest, RestockingClearsTheFlagAndReturns) {
  m_->isBuHuoDianZi = true;
  auto ctrl = Enter("电子产品", GameType::BuHuo);
  EXPECT_TRUE(Active("Replenishment"));
  EXPECT_FALSE(Active("ShoppingGame"));
  StepFor(0.6);
  // Clicking the next button ends the restocking without any goods being moved. The flag must be
  // cleared at once, before the scene changes.
  ctrl->replenishmentGame->nextBtn->onClick.Invoke();
  EXPECT_FALSE(m_->isBuHuoDianZi);
  EXPECT_LT(UntilScene("Map"), 6);
}

TEST_F(CategorySceneTest, CleaningShowsTheVictoryPanelAndStays) {
  m_->isDaSaoTiaoLiao = true;
  Enter("调料", GameType::QingJie);
  EXPECT_TRUE(Active("Wipe"));
  StepFor(0.6);
  auto wipe = engine::Find("Canvas/Wipe")->GetComponent<game::MaBuGame>();
  EXPECT_TRUE(wipe->isPlaying) << "started 0.5 s after the scene";
  // The shelf's wipe leads to its goods-in game, whose end ends the cleaning.
  engine::Find("Canvas/Wipe/NewGoods2")
      ->GetComponent<game::NewGoodsMoveInGame2>()
      ->finEvent.Invoke();
  EXPECT_FALSE(m_->isDaSaoTiaoLiao);
  StepFor(3);
  EXPECT_TRUE(game::VictoryView::Instance->GetComponent<game::ViewDisplay>()->isShowing());
  EXPECT_EQ(engine().activeScene().name(), "调料") << "until the panel's button";

  // A shelf without a cleaning task still shows the panel when its game ends.
  auto candy = Enter("糖果架", GameType::QingJie);
  // With no cleaning object there is no game whose end could be invoked, so the controller's
  // Finish is called directly.
  EXPECT_FALSE(candy->qingJieGO);
  candy->Finish();
  StepFor(3);
  EXPECT_TRUE(game::VictoryView::Instance->GetComponent<game::ViewDisplay>()->isShowing());
}

TEST_F(CategorySceneTest, TheStartIsRateLimited) {
  auto ctrl = Enter("小商品", GameType::GouWu);
  ctrl->Play();  // within 3 s of the scene's own start
  StepFor(1);
  // Each start adds a listener to finEvent, so a second start would show up as a count of 2 and
  // would handle one ending twice.
  EXPECT_EQ(ctrl->shoppingGame->finEvent.listenerCount(), 1) << "started once";
}

TEST_F(CategorySceneTest, ATestSceneStartsItsGameWithoutAList) {
  m_->currentGameType = GameType::GouWu;
  // Enter is not used because isTest has to be set between the load and the first step, which runs
  // the scene's start.
  ASSERT_TRUE(engine().LoadScene("小商品"));
  auto ctrl = engine::Find("GouWuManager")->GetComponent<GouWuManager>();
  ctrl->isTest = true;
  Step();
  EXPECT_FALSE(Active("ShoppingGame"));
  EXPECT_FALSE(Active("Wishes"));
  StepFor(0.6);
  EXPECT_TRUE(ctrl->shoppingGame->ShoppingListDic.empty());
  EXPECT_EQ(ctrl->shoppingGame->finEvent.listenerCount(), 1) << "started all the same";
  StepFor(2);
  EXPECT_EQ(engine().activeScene().name(), "小商品");
}

}  // namespace
