// The shipped dress-up scene "装扮", played by touch from a first start on the injected clock:
// dressed to its finish and back on the map; its item locks: coin and star prices paid or
// refused, the confirm dialog, the rewarded-video lock through the stand-in plug-in and the
// sign-in lock.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "ads/ad_manager.h"
#include "data/locks.h"
#include "data/my_game_manager.h"
#include "games/dress_up/dress_up_finish.h"
#include "games/dress_up/dress_up_system.h"
#include "platform/prefs.h"
#include "platform/sound.h"
#include "presentation/view_item_display.h"
#include "support/shipped_fixture.h"

namespace dress_up_test {
namespace {

namespace prefs = engine::prefs;
using engine::Find;

class DressUpLocksTest : public testing_support::ShippedAppTest {
 protected:
  static std::filesystem::path Script(const std::string& name) {
    return std::filesystem::path(GAME_SOURCE_ASSETS).parent_path() /
           "tests/games/dress_up/scripts" / name;
  }
  // A first start's road into the scene: the consent, the start screen, the map's button.
  void Enter() {
    ASSERT_TRUE(engine().LoadScene(0));
    ASSERT_TRUE(PlayScript(std::filesystem::path(GAME_SOURCE_ASSETS) / "demo/first-start.json"));
    ASSERT_TRUE(PlayScript(Script("zhuangban_enter.json")));
    StepUntilSettled();
    wallet_ = game::MyGameManager::Instance();
    ASSERT_TRUE(wallet_);
  }
  // An object below the item list, shown or not.
  static bool Has(const std::string& path) {
    auto content = Find("Canvas/class2View/Viewport/Content");
    return content && content->transform().Find(path);
  }
  static bool Worn(const std::string& piece) {
    auto model = Find("Canvas/Model");
    engine::Transform* t = model ? model->transform().Find(piece) : nullptr;
    return t && t->gameObject().activeInHierarchy();
  }
  static bool DialogShowing() {
    return game::XuanZe::instance &&
           game::XuanZe::instance->GetComponent<game::ViewItemDisplay>()->isShowing();
  }
  static std::string DialogText(const char* path) {
    engine::Transform* t = game::XuanZe::instance->transform().Find(path);
    return t ? t->gameObject().GetComponent<engine::Text>()->text() : "";
  }
  static float MaskAlpha() {
    return Find("Canvas/Mask")->GetComponent<engine::CanvasGroup>()->alpha();
  }
  std::string Toast() const { return wallet_->jinbibuzu->text(); }

  engine::Ref<game::MyGameManager> wallet_;
};

// The scene's rule as its hint says: three changes of any category show the finish button, each
// with the room's own change effect; the finish and the next button lead back to the map.
TEST_F(DressUpLocksTest, AFirstStartDressesThreeTimesFinishesAndIsBackOnTheMap) {
  Enter();
  auto system = engine::FindObjectOfType<game::DressUpSystemCreate2>();
  ASSERT_TRUE(system);
  auto finish = system->finishBtn->gameObject().GetComponent<game::ViewItemDisplay>();
  // Live copies of the room's own change effect.
  auto effects = [this] {
    int n = 0;
    engine().ForEachObject([&](engine::GameObject& g) { n += g.name().rfind("换装2", 0) == 0; },
                           true);
    return n;
  };
  EXPECT_EQ(Find("Canvas/Hint/Label")->GetComponent<engine::Text>()->text(),
            "Change 3 things to finish!")
      << "the first start speaks English";

  ASSERT_TRUE(PlayScript(Script("zhuangban_two_changes.json")));
  StepFor(0.3);
  EXPECT_EQ(system->GetComponent<game::DressUpFinishCheck2>()->count, 2);
  EXPECT_FALSE(finish->isShowing()) << "two changes are not enough";
  EXPECT_EQ(effects(), 2) << "one change effect per piece put on";
  ASSERT_TRUE(PlayScript(Script("zhuangban_third_change.json")));
  StepFor(0.3);
  EXPECT_TRUE(finish->isShowing()) << "the dress counts as the third change";
  EXPECT_TRUE(Worn("_dress/dress_1"));
  EXPECT_EQ(engine().Get<engine::SoundPlayer>().PlayCount("换装小件"), 3);

  ASSERT_TRUE(PlayScript(Script("zhuangban_finish.json")));
  EXPECT_EQ(engine().activeScene().name(), "Map");
  EXPECT_EQ(engine().Get<engine::SoundPlayer>().PlayCount("变身音效"), 1);
  EXPECT_EQ(prefs::GetString("DressUpData"), "{dress|dress_1}&");
}

TEST_F(DressUpLocksTest, CoinPricesArePaidFromTheCardAndTheDialogOrRefused) {
  Enter();
  EXPECT_EQ(prefs::GetInt("Coin"), 7600) << "a first start's wallet";
  // Every lock of the scene found its records and tag icons.
  EXPECT_FALSE(log_.Contains(engine::LogLevel::Error, "record for"));
  EXPECT_FALSE(log_.Contains(engine::LogLevel::Error, "tag icon"));

  // The shop card's own buy button: 200 coins from the shop table.
  ASSERT_TRUE(PlayScript(Script("zhuangban_card_buy.json")));
  StepFor(0.6);
  EXPECT_EQ(prefs::GetInt("Coin"), 7400);
  EXPECT_EQ(wallet_->text_jinbi->text(), "7400");
  EXPECT_EQ(prefs::GetString("dressUpSaveKey"), "qunzi_1,");
  EXPECT_FALSE(Has("qunzi_1/shopItem(Clone)/buy"));
  EXPECT_TRUE(Has("qunzi_1/shopItem(Clone)")) << "the card stays as the item's label";

  // The dress at 9800 coins: the dialog shows it, and "ok" is refused with the toast.
  ASSERT_TRUE(PlayScript(Script("zhuangban_dialog_refused.json")));
  EXPECT_TRUE(DialogShowing());
  EXPECT_EQ(DialogText("Text"), "公主长裙");
  EXPECT_EQ(DialogText("jinbi/Text"), "9800");
  EXPECT_TRUE(Find("Canvas/XuanZe/SceneObject/qunzi_2"));
  EXPECT_FLOAT_EQ(MaskAlpha(), 1);
  EXPECT_EQ(Toast(), "金币不足");
  EXPECT_EQ(prefs::GetInt("Coin"), 7400);
  EXPECT_EQ(prefs::GetString("dressUpSaveKey"), "qunzi_1,");
  EXPECT_TRUE(Has("qunzi_2/GoldCoinLockBtnPrefab(Clone)"));

  // Cancelled: the dialog and its mask go, the lock stays.
  ASSERT_TRUE(PlayScript(Script("zhuangban_dialog_cancel.json")));
  EXPECT_FALSE(DialogShowing());
  EXPECT_FLOAT_EQ(MaskAlpha(), 0);
  EXPECT_TRUE(Has("qunzi_2/GoldCoinLockBtnPrefab(Clone)"));

  // The pink dress at 100 coins, paid from the dialog: stored, unlocked, overlay and dialog gone.
  ASSERT_TRUE(PlayScript(Script("zhuangban_dialog_paid.json")));
  EXPECT_EQ(prefs::GetInt("Coin"), 7300);
  EXPECT_EQ(prefs::GetString("dressUpSaveKey"), "qunzi_1,yifu_1,");
  EXPECT_FALSE(Has("yifu_1/GoldCoinLockBtnPrefab(Clone)"));
  EXPECT_FALSE(DialogShowing());
  EXPECT_FLOAT_EQ(MaskAlpha(), 0);
  EXPECT_EQ(engine().Get<engine::SoundPlayer>().PlayCount("扣钱"), 2);
  EXPECT_EQ(engine().Get<engine::SoundPlayer>().PlayCount("点击错误"), 1);

  // The next visit keeps both open.
  ASSERT_TRUE(engine().LoadScene("装扮"));
  StepFor(1);
  EXPECT_FALSE(Has("yifu_1/GoldCoinLockBtnPrefab(Clone)"));
  EXPECT_FALSE(Has("qunzi_1/shopItem(Clone)/buy"));
  EXPECT_TRUE(Has("qunzi_2/GoldCoinLockBtnPrefab(Clone)"));
}

TEST_F(DressUpLocksTest, StarPricesAreRefusedWithoutStarsAndPaidWithThem) {
  Enter();
  // The star card at 5 stars, with none: refused.
  ASSERT_TRUE(PlayScript(Script("zhuangban_star_locks.json")));
  EXPECT_EQ(Toast(), "星星不足");
  // The star crown's dialog in its star form, refused as well.
  EXPECT_TRUE(DialogShowing());
  EXPECT_EQ(DialogText("Text"), "星星皇冠");
  EXPECT_EQ(DialogText("xingxing/Text"), "8");
  EXPECT_FALSE(Find("Canvas/XuanZe/jinbi"));
  EXPECT_EQ(prefs::GetInt("xingxing"), 0);
  EXPECT_EQ(prefs::GetString("dressUpSaveKey"), "");
  EXPECT_EQ(engine().Get<engine::SoundPlayer>().PlayCount("点击错误"), 2) << "card and crown";

  // With the five stars of the second sign-in day the card is paid down to none.
  prefs::SetInt("xingxing", 5);
  ASSERT_TRUE(engine().LoadScene("装扮"));
  StepFor(2);
  ASSERT_TRUE(PlayScript(Script("zhuangban_star_locks.json")));
  EXPECT_EQ(prefs::GetInt("xingxing"), 0);
  EXPECT_EQ(prefs::GetString("dressUpSaveKey"), "yifu_2,");
  EXPECT_FALSE(Has("yifu_2/shopItem(Clone)/buy"));
  EXPECT_EQ(Toast(), "星星不足") << "the crown, dearer, still refused";
  EXPECT_TRUE(Has("toushi_2/StarLockBtnPrefab(Clone)"));
}

TEST_F(DressUpLocksTest, TheVideoLockOpensWhenTheStandInVideoEnds) {
  Enter();
  ASSERT_TRUE(game::MyADManager::Instance);
  ASSERT_TRUE(Has("hat_2/RewardAdBtnPrefab(Clone)"));
  const std::size_t before = Calls().size();
  // The first tap finds no video ready and asks the plug-in, which has one ready by the second.
  ASSERT_TRUE(PlayScript(Script("zhuangban_video_lock.json")));
  const auto calls = Calls(before);
  const auto asked = std::find(calls.begin(), calls.end(), "IsRewardVideoReady");
  EXPECT_NE(asked, calls.end());
  EXPECT_NE(std::find(asked, calls.end(), "ShowRewardVideo"), calls.end());
  EXPECT_TRUE(log_.Contains("RewardFinish"));
  EXPECT_FALSE(Has("hat_2/RewardAdBtnPrefab(Clone)"));
  // The open item's own tap, the script's last, puts the hat on.
  StepFor(0.5);
  EXPECT_TRUE(Worn("_hat/hat_2"));
}

TEST_F(DressUpLocksTest, TheSignInLockAsksForTheSignAndOnlyTriesTheHatOn) {
  Enter();
  ASSERT_TRUE(Has("maozi_1/shopItem(Clone)"));
  EXPECT_FALSE(Find("Canvas/class2View/Viewport/Content")
                   ->transform()
                   .Find("maozi_1/shopItem(Clone)/buy")
                   ->gameObject()
                   .activeSelf())
      << "no price on a sign-in card";
  ASSERT_TRUE(PlayScript(Script("zhuangban_sign_in_lock.json")));
  EXPECT_EQ(Toast(), "请签到获取");
  StepFor(0.5);
  EXPECT_TRUE(Worn("_hat/maozi_1"));
  EXPECT_EQ(prefs::GetString("dressUpSaveKey"), "");
  EXPECT_TRUE(Has("maozi_1/shopItem(Clone)"));
}

}  // namespace
}  // namespace dress_up_test
