/*
 * Checks a game in which putting baskets away lights a row of pictures. Make builds the scene with
 * chosen numbers of both, and the tests call Init, then Play, then fire the baskets' trigger
 * events directly instead of dragging. Results are read from canvas group alpha and raycast
 * blocking, sounds, the log and a count of finish events.
 */
#include "games/supermarket/basket_tidying.h"

#include <gtest/gtest.h>

#include "games/supermarket/supermarket_fixture.h"
#include "interaction/drag_item.h"
#include "interaction/drag_item_trigger_1time.h"
#include "platform/canvas.h"

namespace {

using engine::Ref;
using game::LanZiZhengLiGame;

class BasketTidyingTest : public testing_support::SupermarketTest {
 protected:
  // A game of `baskets` baskets and `pictures` tidy pictures.
  void Make(int baskets, int pictures) {
    auto canvas = MakeCanvas("Canvas");
    auto root = MakeRect("Baskets", canvas->transform(), {}, {1920, 1080});
    game_ = root->gameObject().AddComponent<LanZiZhengLiGame>();
    for (int i = 0; i < pictures; ++i)
      game_->displays.push_back(
          &MakeImage("Tidy" + std::to_string(i), *root, {-400.0f + 200 * i, 300})->gameObject());
    for (int i = 0; i < baskets; ++i) {
      auto basket = MakeImage("Basket" + std::to_string(i), *root, {-400.0f + 300 * i, -200});
      basket->gameObject().AddComponent<game::DragItem>();
      game_->dragItems.push_back(basket->gameObject().AddComponent<game::DragItemTrigger1Time>());
    }
    // Counting, rather than setting a flag, lets the tests catch a finish event raised twice.
    game_->finEvent.AddListener([this] { ++finished_; });
    Step();
  }
  float Alpha(const Ref<engine::GameObject>& go) {
    return go->GetComponent<engine::CanvasGroup>()->alpha();
  }
  bool Touchable() { return game_->GetComponent<engine::CanvasGroup>()->blocksRaycasts(); }

  Ref<LanZiZhengLiGame> game_;
  int finished_ = 0;
};

TEST_F(BasketTidyingTest, SeenButNotMovableUntilPlayThenPicturesLightInPutAwayOrder) {
  Make(3, 3);
  EXPECT_FLOAT_EQ(Alpha(&game_->gameObject()), 0);
  EXPECT_FALSE(Touchable());
  game_->Init();
  EXPECT_FLOAT_EQ(Alpha(&game_->gameObject()), 1);
  EXPECT_FALSE(Touchable()) << "visible but the baskets do not react";
  game_->Play();
  EXPECT_TRUE(Touchable());

  // The third basket first: the first picture lights.
  game_->dragItems[2]->triggerEvent.Invoke();
  // Leaves time for the fade, so the alphas are read at their end values. Basket 2 lit picture 0,
  // so the picture follows the number put away, not the basket's index.
  StepFor(0.6);
  EXPECT_FLOAT_EQ(Alpha(game_->displays[0]), 1);
  EXPECT_FLOAT_EQ(Alpha(game_->displays[1]), 0);
  game_->dragItems[0]->triggerEvent.Invoke();
  EXPECT_EQ(finished_, 0);
  // Read after the second basket, so the two further plays expected below belong to the last one:
  // one by 0.6 s, the other by 1.1 s.
  const int successes = Plays("小成功");
  game_->dragItems[1]->triggerEvent.Invoke();
  EXPECT_EQ(finished_, 1) << "at once with the last basket";
  StepFor(0.6);
  EXPECT_FLOAT_EQ(Alpha(game_->displays[2]), 1);
  EXPECT_EQ(Plays("小成功"), successes + 1) << "the picture's own sound";
  StepFor(0.5);
  EXPECT_EQ(Plays("小成功"), successes + 2) << "and the big success 1 s later";
}

// With three baskets and one picture, the second and third baskets have nothing to light. The
// finish still comes once, because it depends on the baskets put away and not on the pictures.
TEST_F(BasketTidyingTest, AShortRowOfPicturesIsLoggedAndSkipped) {
  Make(3, 1);
  game_->Init();
  game_->Play();
  for (const auto& basket : game_->dragItems)
    basket->triggerEvent.Invoke();
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, LanZiZhengLiGame::kMissingDisplayLog));
  EXPECT_EQ(finished_, 1);
}

}  // namespace
