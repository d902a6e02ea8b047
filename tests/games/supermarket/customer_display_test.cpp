/*
 * Checks which look a customer figure shows and how the figure moves between shelf spots. The
 * manager's customerId picks one child of displayParent, and figures in other scenes follow the
 * same id. CustomerDisplayCtrl moves by becoming a child of the spot whose key it is given, either
 * with a timed hop or at once. MoveIn puts it on startPos first, which gives the hop a place to
 * begin.
 */
#include "games/supermarket/customer_display.h"

#include <gtest/gtest.h>

#include "games/supermarket/supermarket_fixture.h"
#include "platform/canvas.h"
#include "presentation/view_item_display.h"

namespace {

using engine::Ref;
using game::CustomerDisplayCtrl;

class CustomerDisplayTest : public testing_support::SupermarketTest {
 protected:
  CustomerDisplayTest() {
    manager_ = MakeManager();
    canvas_ = MakeCanvas("Canvas");
    Ref<engine::Transform> floor = &canvas_->transform();
    auto figure = MakeRect("Customer", *floor);
    looks_ = MakeRect("Looks", *figure);
    // Four looks are made so that an id can be tested with neighbours on both sides that must stay
    // hidden.
    for (int i = 0; i < 4; ++i)
      MakeImage("Look" + std::to_string(i), *looks_);
    figure->gameObject().AddComponent<game::ViewItemDisplay>();
    ctrl_ = figure->gameObject().AddComponent<CustomerDisplayCtrl>();
    ctrl_->displayParent = looks_;
    ctrl_->startPos = MakeRect("startPos", *floor, {-800, -400});
    ctrl_->shuiGuo = MakeRect("ShuiGuo", *floor, {300, 200});
    ctrl_->DianZi = MakeRect("DianZi", *floor, {-300, 200});
    Step();
  }
  // Reads each look's own active flag, so the result does not depend on whether the figure around
  // it is visible.
  std::vector<bool> LooksShown() {
    std::vector<bool> out;
    for (int i = 0; i < looks_->childCount(); ++i)
      out.push_back(looks_->GetChild(i)->gameObject().activeSelf());
    return out;
  }

  Ref<game::SupermarketGameManager> manager_;
  Ref<engine::Canvas> canvas_;
  Ref<engine::RectTransform> looks_;
  Ref<CustomerDisplayCtrl> ctrl_;
};

TEST_F(CustomerDisplayTest, OnlyTheCurrentCustomersLookShows) {
  // The id is a zero-based index into the looks: 2 shows the third. The second figure has only
  // indexes 0 and 1, so the same id leaves it with none.
  manager_->customerId = 2;
  ctrl_->ShowImmediate();
  EXPECT_EQ(LooksShown(), (std::vector<bool>{false, false, true, false}));
  EXPECT_FLOAT_EQ(ctrl_->GetComponent<engine::CanvasGroup>()->alpha(), 1);
  // The look of another scene's figure follows the same id.
  auto other = MakeRect("Other", canvas_->transform());
  auto looks = MakeRect("Looks", *other);
  MakeImage("A", *looks);
  MakeImage("B", *looks);
  auto copy = other->gameObject().AddComponent<game::CustomerDisplayCtrl2>();
  copy->displayParent = looks;
  Step();
  EXPECT_FALSE(looks->GetChild(0)->gameObject().activeSelf());
  EXPECT_FALSE(looks->GetChild(1)->gameObject().activeSelf()) << "fewer looks than the id: none";
}

TEST_F(CustomerDisplayTest, AHopLandsOnTheSpotAfterSixTenths) {
  ctrl_->MoveIn();
  EXPECT_EQ(ctrl_->transform().parent(), ctrl_->startPos.get());
  const engine::Vec3 spot = ctrl_->shuiGuo->position();
  ctrl_->JumpTo("ShuiGuo", true);
  // The parent changes at the start of the hop, while the position is still on its way, so the
  // parent alone does not show that the figure has landed.
  EXPECT_EQ(ctrl_->transform().parent(), ctrl_->shuiGuo.get());
  StepFor(0.33, 0.01);
  EXPECT_GT(ctrl_->transform().position().y, spot.y + 1) << "standing above it";
  // Together with the next step this makes 0.61 s, just past the hop's 0.6 s.
  StepFor(0.27, 0.01);
  Step(0.01);
  EXPECT_NEAR(ctrl_->transform().position().x, spot.x, 1e-4f);
  EXPECT_NEAR(ctrl_->transform().position().y, spot.y, 1e-4f);
  EXPECT_FLOAT_EQ(ctrl_->GetComponent<engine::CanvasGroup>()->alpha(), 1);

  // Keys are matched exactly: another letter case moves the figure nowhere.
  ctrl_->JumpTo("shuiGuo", false);
  ctrl_->JumpTo("dianZi", false);
  EXPECT_EQ(ctrl_->transform().parent(), ctrl_->shuiGuo.get());
  ctrl_->JumpTo("DianZi", false);
  // No step runs between the call and this check, so the position must already be set when JumpTo
  // returns.
  EXPECT_EQ(ctrl_->transform().position().x, ctrl_->DianZi->position().x) << "at once";
}

}  // namespace
