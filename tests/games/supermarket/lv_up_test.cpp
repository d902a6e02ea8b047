/*
 * Tests buying a shelf level with diamonds through the confirmation dialog. LvUpBtnClick on the
 * manager opens the dialog for a shelf key, which selects the picture, works out the cost from the
 * current level and enables the confirm button if the diamonds suffice. Confirming raises the
 * level, fires successEvent and then takes the diamonds. The dialog remembers one shelf at a time,
 * so the latest click decides what is bought.
 */
#include "games/supermarket/lv_up.h"

#include <gtest/gtest.h>

#include "data/save_data_manager.h"
#include "games/supermarket/supermarket_fixture.h"
#include "platform/prefs.h"
#include "presentation/view_item_display.h"

namespace {

using engine::Ref;
using game::LvUpCheckView;
using game::SaveDataManager;

class LvUpTest : public testing_support::SupermarketTest {
 protected:
  LvUpTest() {
    manager_ = MakeManager();
    auto canvas = MakeCanvas("Canvas");
    auto dialog = MakeRect("LvUpCheckView", canvas->transform(), {}, {1920, 1080});
    dialog->gameObject().AddComponent<game::ViewItemDisplay>();
    auto content = MakeRect("Content", *dialog);
    auto contentView = content->gameObject().AddComponent<game::ViewItemDisplay>();
    // The pictures are named by shelf key and made before the other children, so the first three
    // children of the content are exactly the ones listed in lvUpItemArray below.
    for (const char* key : {"tangGuo", "DianZi", "ShuiGuo"})
      MakeImage(key, *content);
    price_ = MakeRect("Price", *content)->gameObject().AddComponent<engine::Text>();
    auto commit = MakeButton("Commit", *content, {0, -200});
    auto close = MakeButton("Close", *content, {300, 300});
    // The dialog binds its buttons when it is created, so its fields come first.
    dialog->gameObject().SetActive(false);
    view_ = dialog->gameObject().AddComponent<LvUpCheckView>();
    view_->contentView = contentView;
    for (int i = 0; i < 3; ++i)
      view_->lvUpItemArray.push_back(&content->GetChild(i)->gameObject());
    view_->priceTxt = price_;
    view_->commitBtn = commit;
    view_->closeBtn = close;
    dialog->gameObject().SetActive(true);
    Step();
  }
  Ref<engine::GameObject> Picture(const char* key) {
    return &engine::Find("Canvas/LvUpCheckView/Content")->transform().Find(key)->gameObject();
  }

  Ref<game::SupermarketGameManager> manager_;
  Ref<LvUpCheckView> view_;
  Ref<engine::Text> price_;
};

TEST_F(LvUpTest, TheDialogShowsTheShelfAndItsCostAndNeedsEnoughDiamonds) {
  struct Case {
    int level;
    int diamonds;
    int cost;
    bool confirmable;
  };
  // The cost depends on the level: 10 at level 0, 20 at level 1 and 0 at level 2. The button needs
  // at least the cost, so 20 diamonds suffice at level 1 and 19 do not, while at level 2 even 0 is
  // enough.
  const Case cases[] = {
      {0, 10, 10, true}, {0, 9, 10, false}, {1, 20, 20, true}, {1, 19, 20, false}, {2, 0, 0, true}};
  for (const auto& c : cases) {
    // Level and diamonds are set before the click because the dialog works out the price and the
    // button's state when it is opened.
    manager_->LvDianZi = c.level;
    SaveDataManager::Instance()->diamondNum = c.diamonds;
    manager_->LvUpBtnClick("DianZi");
    EXPECT_EQ(price_->text(), std::to_string(c.cost)) << c.level;
    EXPECT_EQ(view_->commitBtn->interactable(), c.confirmable) << c.level << " " << c.diamonds;
    EXPECT_TRUE(Picture("DianZi")->activeSelf());
    EXPECT_FALSE(Picture("tangGuo")->activeSelf());
    EXPECT_FALSE(Picture("ShuiGuo")->activeSelf());
  }
  manager_->LvUpBtnClick("dianZi");
  EXPECT_EQ(price_->text(), "0") << "an unknown key costs nothing";
}

TEST_F(LvUpTest, ConfirmingUpgradesTheLastShelfShownAndTakesTheDiamondsAfterwards) {
  SaveDataManager::Instance()->diamondNum = 25;
  manager_->LvUpBtnClick("tangGuo");
  // At level 1 the shelf costs 20, so 25 diamonds leave 5. Had the first shelf been bought, 10
  // would have gone and 15 remained.
  manager_->LvShuiGuo = 1;
  manager_->LvUpBtnClick("ShuiGuo");
  int diamondsAtUpgrade = -1;
  // The listener runs in the middle of the confirmation, so the count it captures reveals the
  // order: still 25 means nothing has been deducted yet.
  view_->successEvent.AddListener(
      [&] { diamondsAtUpgrade = SaveDataManager::Instance()->diamondNum; });
  StepFor(0.5);
  touch_.TapOn("Canvas/LvUpCheckView/Content/Commit");
  EXPECT_EQ(manager_->LvShuiGuo, 2);
  EXPECT_EQ(manager_->LvTangGuo, 0) << "the second shelf replaced the first";
  EXPECT_EQ(diamondsAtUpgrade, 25) << "the level rises first";
  EXPECT_EQ(SaveDataManager::Instance()->diamondNum, 5);
  EXPECT_FALSE(view_->GetComponent<game::ViewItemDisplay>()->isShowing());
  EXPECT_FALSE(engine::prefs::HasKey("LvShuiGuo")) << "levels are stored at the summary";

  // The confirm button is not checked again: the diamonds may go below zero.
  manager_->LvUpBtnClick("tangGuo");
  view_->Finish();
  EXPECT_EQ(manager_->LvTangGuo, 1);
  EXPECT_EQ(SaveDataManager::Instance()->diamondNum, -5);
}

}  // namespace
