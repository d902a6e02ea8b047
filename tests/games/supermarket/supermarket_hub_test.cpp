// The hub's rules, on the shipped "Map" scene driven through the day manager's state.
#include "games/supermarket/supermarket_hub.h"

#include <gtest/gtest.h>

#include "core/delay_call.h"
#include "data/save_data_manager.h"
#include "games/supermarket/customer_display.h"
#include "games/supermarket/lv_up.h"
#include "games/supermarket/supermarket_fixture.h"
#include "platform/canvas.h"
#include "platform/prefs.h"
#include "presentation/view_item_display.h"

namespace {

using engine::Ref;
using game::CustomerActionTypeEnum;
using game::SupermarketDisplayCtrl;
using game::SupermarketGameManager;

// Runs on the real "Map" scene, so object paths and timings are those of the game. Tests write a
// state into m_, let hub_ show it through Play or a fresh load, then look at buttons, texts and
// the manager. The manager's state survives a load and the hub does not, which is what the tests
// of a return to the map rely on.
class SupermarketHubTest : public testing_support::SupermarketTest {
 protected:
  SupermarketHubTest() {
    EXPECT_TRUE(engine().LoadBuildScenes());
    LoadHub();
  }
  // Also used in mid-test to act out a return to the map. The ASSERT macros need a function
  // returning void, so this work cannot sit in the constructor itself.
  void LoadHub() {
    ASSERT_TRUE(engine().LoadScene("Map"));
    StepFrames(3);
    // Each load brings a new hub, so the Ref from the scene before must be replaced.
    hub_ = SupermarketDisplayCtrl::Instance;
    ASSERT_TRUE(hub_);
    m_ = SupermarketGameManager::Instance();
  }
  // Looks at the button's own switch only: a button inside a hidden pack still counts as shown.
  static bool Shown(const Ref<engine::Button>& b) { return b && b->gameObject().activeSelf(); }
  int Flags() {
    int n = 0;
    for (int t = 0; t < SupermarketGameManager::kTaskCount; ++t)
      n += *m_->TaskFlag(t) ? 1 : 0;
    return n;
  }
  // The first hub of a run has already drawn a random task, so tests that set up their own state
  // remove it first.
  void ClearFlags() {
    for (int t = 0; t < SupermarketGameManager::kTaskCount; ++t)
      *m_->TaskFlag(t) = false;
  }
  // The shop open with one customer at the given step.
  void OpenWith(CustomerActionTypeEnum step, std::vector<std::string> shelves,
                std::vector<game::ShoppingItemInfo> fruits) {
    // The state is complete before Play, because Play both reads it and may move the customer on
    // to the next step.
    ClearFlags();
    m_->currentPartIndex = SupermarketGameManager::kPartCustomers;
    m_->customersNum = m_->customersNumMax = 3;
    m_->customerActionType = step;
    m_->shelfNameList = std::move(shelves);
    m_->fruitsShoppingItems = std::move(fruits);
    hub_->Play();
  }
  float Alpha(const char* path) {
    return engine::Find(path)->GetComponent<engine::CanvasGroup>()->alpha();
  }

  Ref<SupermarketDisplayCtrl> hub_;
  Ref<SupermarketGameManager> m_;
};

// Loading the scene is all it takes: the hub finds a run without a day and starts it. The button
// that opens the shop is visible but cannot be pressed until the task is done.
TEST_F(SupermarketHubTest, TheFirstHubOfARunBeginsTheDayWithOneTaskPoppingIn) {
  EXPECT_EQ(m_->currentPartIndex, 0);
  EXPECT_EQ(Flags(), 1);
  EXPECT_TRUE(Shown(hub_->yunYingBtn));
  EXPECT_FALSE(hub_->yunYingBtn->interactable()) << "a task is pending";
  EXPECT_TRUE(hub_->offView->isShowing());
  EXPECT_TRUE(hub_->qingJieBtnPack->activeSelf());
  EXPECT_FALSE(hub_->buHuoBtnPack->activeSelf());
  StepFor(0.6);
  int shown = 0;
  // The task is drawn at random, so all ten buttons are counted instead of naming one.
  for (const auto* b :
       {&hub_->shouYinTaiQingJieBtn, &hub_->yinLiaoQingJieBtn, &hub_->shuiGuoQingJieBtn,
        &hub_->shuCaiQingJieBtn, &hub_->chengZhongTaiQingJieBtn, &hub_->tiaoLiaoQingJieBtn,
        &hub_->riYongPinQingJieBtn, &hub_->bingGuiQingJieBtn, &hub_->qingJieGongJuBtn,
        &hub_->gouWuLanBtn})
    shown += Shown(*b) ? 1 : 0;
  EXPECT_EQ(shown, 1);
}

TEST_F(SupermarketHubTest, PendingButtonsPopInOneByOneAtLeastAFifthApart) {
  ClearFlags();
  m_->isDaSaoShuiGuo = m_->isDaSaoBingGui = m_->isDaSaoShouYinTai = true;
  hub_->UpdateQingJieBtns();
  EXPECT_FALSE(Shown(hub_->shuiGuoQingJieBtn)) << "hidden until its turn";
  std::vector<double> at;
  // This is the order of the task numbers, not the order in which the flags were set above.
  const Ref<engine::Button> order[] = {hub_->shouYinTaiQingJieBtn, hub_->shuiGuoQingJieBtn,
                                       hub_->bingGuiQingJieBtn};
  double t = 0;
  // Steps frame by frame and notes when each button appears. The limit of 2 s ends the loop if one
  // never does, and the size check below then fails.
  for (std::size_t next = 0; next < 3 && t < 2; t += 1.0 / 60) {
    Step();
    if (Shown(order[next])) {
      at.push_back(t);
      EXPECT_LT(order[next]->transform().localScale().x, 0.2f) << "grows from 0";
      ++next;
    }
  }
  ASSERT_EQ(at.size(), 3u) << "in the order of the tasks";
  EXPECT_GT(at[1] - at[0], 0.2);
  EXPECT_GT(at[2] - at[1], 0.2);
  StepFor(0.6);
  EXPECT_FLOAT_EQ(hub_->bingGuiQingJieBtn->transform().localScale().x, 1);
}

// A step with nothing left to do is passed over within the same Play. An empty shelf list leads
// from Mai to the scale if there is fruit, otherwise straight to the till, and ChengZhong without
// fruit goes on to FuZhang. The last column is the step the manager must hold afterwards.
TEST_F(SupermarketHubTest, EachCustomerStepShowsOneButton) {
  struct Case {
    CustomerActionTypeEnum step;
    std::vector<std::string> shelves;
    bool fruit;
    const char* shown;
    CustomerActionTypeEnum after;
  };
  using C = CustomerActionTypeEnum;
  const Case cases[] = {
      {C::Mai, {"DianZi", "tangGuo"}, false, "dianZiGouMaiBtn", C::Mai},
      {C::Mai, {}, true, "chengZhongBtn", C::ChengZhong},
      {C::Mai, {}, false, "fuZhangBtn", C::FuZhang},
      {C::ChengZhong, {}, true, "chengZhongBtn", C::ChengZhong},
      {C::ChengZhong, {}, false, "fuZhangBtn", C::FuZhang},
      {C::FuZhang, {}, false, "fuZhangBtn", C::FuZhang},
  };
  for (const auto& c : cases) {
    OpenWith(c.step, c.shelves,
             c.fruit ? std::vector<game::ShoppingItemInfo>{{"苹果", 1}}
                     : std::vector<game::ShoppingItemInfo>{});
    std::vector<std::string> shown;
    // The buy buttons sit in their own pack, while those of the scale and the till are direct
    // children of the floor. Asking for a Button leaves out the other things standing there.
    for (const char* pack : {"Canvas/Floor/gouMaiBtnPack", "Canvas/Floor"})
      for (int i = 0; i < engine::Find(pack)->transform().childCount(); ++i) {
        auto& go = engine::Find(pack)->transform().GetChild(i)->gameObject();
        if (go.activeSelf() && go.GetComponent<engine::Button>()) shown.push_back(go.name());
      }
    EXPECT_EQ(shown, std::vector<std::string>{c.shown}) << c.shown;
    EXPECT_EQ(m_->customerActionType, c.after) << c.shown;
    EXPECT_FALSE(Shown(hub_->yunYingBtn));
    EXPECT_TRUE(hub_->buHuoBtnPack->activeSelf());
  }
}

// Leaving has two halves: the count drops at once, from 3 to 2, and the next customer comes 2 s
// later. If a load falls between them, the new hub must do the second half without repeating the
// first.
TEST_F(SupermarketHubTest, ALeavingCustomerIsMovedOutOnceEvenWhenALoadCancelsTheWait) {
  OpenWith(CustomerActionTypeEnum::End, {}, {});
  EXPECT_EQ(m_->customersNum, 2);
  // A restocking button at once: the load cancels the 2 s step.
  game::MyDelayCall::KillAll();
  LoadHub();
  EXPECT_EQ(m_->customersNum, 2) << "not moved out a second time";
  EXPECT_EQ(m_->customerActionType, CustomerActionTypeEnum::Mai) << "the next customer came";
  EXPECT_FALSE(m_->shelfNameList.empty());
  // The shelves are drawn at random, so the lambda picks whichever buy button is shown. With none
  // shown it returns the first one, which is hidden, and the check fails.
  EXPECT_TRUE(Shown(*[&] {
    const auto* looks = &hub_->tangGuoGouMaiBtn;
    for (const auto* b :
         {&hub_->tangGuoGouMaiBtn, &hub_->yinLiaoGouMaiBtn, &hub_->shuiGuoGouMaiBtn,
          &hub_->shuCaiGouMaiBtn, &hub_->tiaoLiaoGouMaiBtn, &hub_->riYongPinGouMaiBtn,
          &hub_->bingGuiGouMaiBtn, &hub_->xiaoShangPinGouMaiBtn, &hub_->dianZiGouMaiBtn})
      if (Shown(*b)) looks = b;
    return looks;
  }()));

  // Without a load the next customer comes 2 s later.
  m_->customerActionType = CustomerActionTypeEnum::End;
  hub_->Play();
  EXPECT_EQ(m_->customersNum, 1);
  // The two waits lie on either side of the 2 s: nothing has changed after 1.9 s, and the customer
  // is there after 2.1 s.
  StepFor(1.9);
  EXPECT_EQ(m_->customerActionType, CustomerActionTypeEnum::End);
  StepFor(0.2);
  EXPECT_EQ(m_->customerActionType, CustomerActionTypeEnum::Mai);
  EXPECT_EQ(m_->customersNum, 1);
}

TEST_F(SupermarketHubTest, TheLastCustomerLeadsToTheSummaryWhichSavesOnEveryReturn) {
  ClearFlags();
  m_->currentPartIndex = SupermarketGameManager::kPartCustomers;
  m_->customerActionType = CustomerActionTypeEnum::End;
  // The last one: the count falls to 0, so the summary follows after the 2 s instead of another
  // customer. The summary shows customersNumMax, the 4 who came, and not the count that has run
  // down.
  m_->customersNum = 1;
  m_->customersNumMax = 4;
  m_->SpendGoldCoins = 3;
  m_->EarnGoldCoins = 0;
  m_->LvShuCai = 1;
  m_->goldCoin = 97;
  hub_->Play();
  StepFor(2.1);
  EXPECT_EQ(m_->currentPartIndex, 3);
  EXPECT_EQ(hub_->zongJieRenShuTxt->text(), "X 4");
  EXPECT_EQ(hub_->zongJieHuaFeiTxt->text(), "- 3");
  EXPECT_EQ(hub_->zongJieZhuanQianTxt->text(), "+ 0");
  EXPECT_EQ(engine::prefs::GetInt("LvShuCai"), 1);
  EXPECT_EQ(engine::prefs::GetInt("goldCoin"), 97);
  // Changed in memory only. The 50 can reach the prefs only if the summary saves again when the
  // hub is reloaded.
  m_->goldCoin = 50;
  LoadHub();
  EXPECT_EQ(m_->currentPartIndex, 3) << "one day per run";
  EXPECT_EQ(engine::prefs::GetInt("goldCoin"), 50) << "saved again";
}

// Each look of a shelf is a CanvasGroup, and its alpha decides whether it counts as visible.
// Without effect the looks switch at once; with effect they fade and a sound is played, but only
// if the wanted look was hidden.
TEST_F(SupermarketHubTest, ShelfLooksChangeWithAndWithoutEffect) {
  const auto& looks = hub_->shuCaiArray;
  hub_->ChangeItem(looks, 1, false);
  EXPECT_FLOAT_EQ(Alpha("Canvas/Floor/ShuCai/0"), 0);
  EXPECT_FLOAT_EQ(Alpha("Canvas/Floor/ShuCai/1"), 1);
  const int sounds = Plays("小成功");
  hub_->ChangeItem(looks, 1, true);
  EXPECT_EQ(Plays("小成功"), sounds) << "a visible look stays as it is";
  looks[2]->GetComponent<engine::CanvasGroup>()->set_alpha(0.5f);
  hub_->ChangeItem(looks, 2, false);
  EXPECT_FLOAT_EQ(Alpha("Canvas/Floor/ShuCai/2"), 0.5f) << "exactly 0.5 is left alone";
  // Back to hidden, since at 0.5 the look would be left alone and the effect could not be seen.
  looks[2]->GetComponent<engine::CanvasGroup>()->set_alpha(0);
  hub_->ChangeItem(looks, 2, true);
  EXPECT_EQ(Plays("小成功"), sounds + 1);
  StepFor(1.6);
  EXPECT_NEAR(Alpha("Canvas/Floor/ShuCai/2"), 1, 1e-3f);
  EXPECT_NEAR(Alpha("Canvas/Floor/ShuCai/1"), 0, 1e-3f);
}

// The cost grows with the level: 10 at level 0 and 20 at level 1. Level 2 is the top, so its
// button disappears.
TEST_F(SupermarketHubTest, LevelButtonsShowTheirCostAndHideAtTheTop) {
  m_->LvTangGuo = 0;
  m_->LvDianZi = 1;
  m_->LvShuiGuo = 2;
  hub_->UpdateLvBtns();
  auto cost = [](const Ref<engine::Button>& b) {
    return b->GetComponent<game::LvUpBtnCtrl>()->spendGoldCoinTxt->text();
  };
  EXPECT_EQ(cost(hub_->tangGuoLvUpBtn), "10");
  EXPECT_EQ(cost(hub_->dianZiLvUpBtn), "20");
  EXPECT_FALSE(Shown(hub_->shuiGuoLvUpBtn));
  EXPECT_TRUE(Shown(hub_->tangGuoLvUpBtn));
}

TEST_F(SupermarketHubTest, AnUpgradeBoughtInTheHubShowsTheShelfsNewLook) {
  // Exactly the cost of the first upgrade. It is paid in diamonds, although the text that shows it
  // is called spendGoldCoinTxt, and 10 - 10 leaves 0.
  game::SaveDataManager::Instance()->diamondNum = 10;
  touch_.TapOn("Canvas/Pack/shengJiPackShowBtn");
  ASSERT_TRUE(hub_->shengJiBtnPack->activeSelf());
  EXPECT_FALSE(hub_->qingJieBtnPack->activeSelf()) << "one pack at a time";
  touch_.TapOn("Canvas/Pack/shengJiBtnPack/shuCaiLvUpBtn");
  StepFor(1);
  // Counted just before the purchase is confirmed, so that sounds played earlier do not matter.
  const int sounds = Plays("小成功");
  touch_.TapOn("Canvas/LvUpCheckView/Content/CommitBtn");
  EXPECT_EQ(m_->LvShuCai, 1);
  EXPECT_EQ(game::SaveDataManager::Instance()->diamondNum, 0);
  EXPECT_EQ(Plays("小成功"), sounds + 1) << "the new look comes with the small success";
  StepFor(1.6);
  EXPECT_NEAR(Alpha("Canvas/Floor/ShuCai/1"), 1, 1e-3f);
  EXPECT_NEAR(Alpha("Canvas/Floor/ShuCai/0"), 0, 1e-3f);
  EXPECT_EQ(hub_->shuCaiLvUpBtn->GetComponent<game::LvUpBtnCtrl>()->spendGoldCoinTxt->text(), "20");
  touch_.TapOn("Canvas/Pack/shengJiPackShowBtn");
  EXPECT_TRUE(hub_->qingJieBtnPack->activeSelf()) << "back to the day's pack";
}

}  // namespace
