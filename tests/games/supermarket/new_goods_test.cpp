/*
 * Tests the two games in which goods are dragged from a basket onto shelf slots.
 * NewGoodsMoveInGame works with goods laid out beforehand, matches them to slots by name and ends
 * when the basket's content has no children left. NewGoodsMoveInGame2 draws slots from the shelf,
 * puts copies of them in the basket and ends when its score reaches the number drawn. In both, the
 * target slots turn invisible at the start and Play has to come before the drags. Real touches
 * drive the drags, so the canvas has a camera and positions matter.
 */
#include "games/supermarket/new_goods.h"

#include <gtest/gtest.h>

#include "interaction/drag_item.h"
#include "interaction/item_action_trigger.h"
#include "platform/ui_raycast.h"
#include "presentation/view_item_display.h"
#include "supermarket_fixture.h"

namespace {

using engine::Ref;
using game::DragItem;

class NewGoodsTest : public testing_support::SupermarketTest {
 protected:
  NewGoodsTest() {
    canvas_ = MakeCanvas("Canvas", 0, MakeMainCamera());
    shelf_ = MakeRect("Shelf", canvas_->transform(), {-300, 200}, {1600, 300});
    basket_ = MakeImage("Basket", canvas_->transform(), {300, -300}, {800, 200});
    basket_->gameObject().AddComponent<game::ViewItemDisplay>();
    content_ = MakeRect("Content", basket_->transform(), {}, {800, 200});
  }
  // Slots stand 130 apart, so the twelfth is at 730, still within the 1600-wide shelf and clear of
  // its neighbours.
  Ref<engine::Image> MakeSlot(const std::string& name, int i) {
    return MakeImage(name, *shelf_, {-700.0f + 130 * static_cast<float>(i), 0}, {110, 110});
  }
  // An object without a CanvasGroup counts as fully opaque, which is how slots the game has not
  // touched are recognised.
  static float Alpha(const engine::GameObject& go) {
    auto group = go.GetComponent<engine::CanvasGroup>();
    return group ? group->alpha() : 1;
  }
  void Drop(const engine::GameObject& good, const engine::GameObject& slot) {
    touch_.Drag(touch_.ScreenPointOf(good), touch_.ScreenPointOf(slot), 12);
  }

  Ref<engine::Canvas> canvas_;
  Ref<engine::RectTransform> shelf_;
  Ref<engine::Image> basket_;
  Ref<engine::RectTransform> content_;
};

TEST_F(NewGoodsTest, LaidOutGoodsGoToTheFirstSlotOfTheirNameAndTheGameEndsWhenTheBasketIsEmpty) {
  for (const bool stray : {false, true}) {
    SCOPED_TRACE(stray ? "a stray object in the basket" : "only goods in the basket");
    auto root = MakeRect("MoveIn", canvas_->transform());
    // The root stays inactive while it is being filled, so the game's start runs only once its
    // goods and slots are in place.
    root->gameObject().SetActive(false);
    auto game = root->gameObject().AddComponent<game::NewGoodsMoveInGame>();
    game->content = content_;
    game->lanZiView = basket_->gameObject().GetComponent<game::ViewItemDisplay>();
    int finished = 0;
    game->finEvent.AddListener([&finished] { ++finished; });
    // Both apples take the first slot of that name, so the second apple slot gets neither a target
    // nor an animation component.
    const char* names[] = {"苹果", "苹果", "梨"};
    for (int i = 0; i < 3; ++i) {
      auto img = MakeImage(names[i], *content_, {-300.0f + 200 * i, 0}, {100, 100});
      img->gameObject().AddComponent<game::ItemActionTrigger>()->distance = 80;
      game->dragItems.push_back(img->gameObject().AddComponent<DragItem>());
    }
    for (int i = 0; i < 3; ++i)
      game->targets.push_back(&MakeSlot(names[i], i)->transform());
    // A stray child stays behind when the goods have left. The basket then never becomes empty, so
    // the same drags must not end the game.
    if (stray) MakeRect("Straw", *content_);
    root->gameObject().SetActive(true);
    Step();
    game->Init();  // a second run, as the message and the start both run it
    Step();
    ASSERT_TRUE(game->targets[0]->gameObject().GetComponent<game::NewGoodsDisplayAnim>());
    EXPECT_FALSE(game->targets[1]->gameObject().GetComponent<game::NewGoodsDisplayAnim>());
    EXPECT_EQ(Alpha(game->targets[0]->gameObject()), 0) << "the slot is invisible";
    for (int i = 0; i < 2; ++i) {
      auto targets = game->dragItems[i]->GetItemActionTrigger()->targetTrans;
      // Init has run twice by now, and a single target shows that the second run did not add the
      // slot again.
      ASSERT_EQ(targets.size(), 1u);
      EXPECT_EQ(targets[0], game->targets[0]);
    }
    game->Play();
    StepFor(0.9);
    const int before = Plays("小成功");
    Drop(game->dragItems[0]->gameObject(), game->targets[0]->gameObject());
    // A dropped good becomes a child of the shelf. That is what takes it out of the basket's
    // content and lets the game notice the last one leaving.
    EXPECT_EQ(game->dragItems[0]->transform().parent(), shelf_.get());
    StepFor(0.25);
    EXPECT_EQ(Plays("小成功"), before + 1);
    Drop(game->dragItems[1]->gameObject(), game->targets[0]->gameObject());
    StepFor(1.3);
    EXPECT_EQ(finished, 0);
    Drop(game->dragItems[2]->gameObject(), game->targets[2]->gameObject());
    StepFor(1.3);
    // The condition only bites in the pass without a stray, where the emptied basket must already
    // be hidden before finEvent follows.
    EXPECT_FALSE(game->lanZiView->isShowing() && !stray);
    StepFor(1.5);
    EXPECT_EQ(finished, stray ? 0 : 1);
    engine::Destroy(root->gameObject());
    // Slots and dropped goods hang under the shared shelf, not under the root, so they must be
    // removed separately or the next pass would find them. Counting down keeps the remaining
    // indexes valid.
    for (int i = shelf_->childCount() - 1; i >= 0; --i)
      engine::Destroy(shelf_->GetChild(i)->gameObject());
    for (int i = content_->childCount() - 1; i >= 0; --i)
      engine::Destroy(content_->GetChild(i)->gameObject());
    Step();
  }
}

TEST_F(NewGoodsTest, TheRandomGameCopiesUpToEightDrawnSlotsAndEndsAtTheLastCount) {
  struct Case {
    int slots;
    int drawn;
  };
  // Twelve slots are more than the limit, so 8 are drawn and 4 stay untouched. With five, all are
  // drawn and none is left over.
  for (const Case c : {Case{12, 8}, Case{5, 5}}) {
    SCOPED_TRACE(c.slots);
    std::vector<Ref<engine::Image>> slots;
    for (int i = 0; i < c.slots; ++i) {
      slots.push_back(MakeSlot("Good" + std::to_string(i), i));
      slots.back()->gameObject().AddComponent<game::NewGoodsItem>();
    }
    auto root = MakeRect("MoveIn2", canvas_->transform());
    root->gameObject().SetActive(false);
    auto game = root->gameObject().AddComponent<game::NewGoodsMoveInGame2>();
    game->targetParent = shelf_;
    game->content = content_;
    game->lanZiView = basket_->gameObject().GetComponent<game::ViewItemDisplay>();
    int finished = 0;
    game->finEvent.AddListener([&finished] { ++finished; });
    root->gameObject().SetActive(true);
    // The game must have collected the slots, drawn from them and made its copies within two
    // frames, with no call from the test.
    StepFrames(2);
    EXPECT_EQ(game->allTargets.size(), static_cast<std::size_t>(c.slots));
    EXPECT_EQ(game->scoreMax, c.drawn);
    ASSERT_EQ(game->dragItems.size(), static_cast<std::size_t>(c.drawn));
    ASSERT_EQ(content_->childCount(), c.drawn);
    std::vector<Ref<engine::Transform>> drawnSlots;
    for (int i = 0; i < c.drawn; ++i) {
      EXPECT_EQ(content_->GetChild(i), game->dragItems[i]) << "copies in draw order";
      auto targets = game->dragItems[i]
                         ->gameObject()
                         .GetComponent<DragItem>()
                         ->GetItemActionTrigger()
                         ->targetTrans;
      ASSERT_EQ(targets.size(), 1u);
      EXPECT_EQ(targets[0]->gameObject().name(), game->dragItems[i]->gameObject().name());
      // The draw is not known in advance, so each copy's slot is read back from its trigger and
      // kept for the drags below.
      drawnSlots.push_back(targets[0]);
      EXPECT_EQ(Alpha(game->dragItems[i]->gameObject()), 0) << "transparent until Play";
    }
    int untouched = 0;
    // The animation component marks a drawn slot: those are invisible while waiting for their
    // good, and the others keep their look.
    for (const auto& s : slots)
      if (!s->gameObject().GetComponent<game::NewGoodsDisplayAnim2>()) {
        ++untouched;
        EXPECT_EQ(Alpha(s->gameObject()), 1);
      } else {
        EXPECT_EQ(Alpha(s->gameObject()), 0);
      }
    EXPECT_EQ(untouched, c.slots - c.drawn);
    // The copies all start at the basket's centre; the scene lays them out.
    for (int i = 0; i < c.drawn; ++i)
      game->dragItems[i]->set_localPosition({-350.0f + 100 * static_cast<float>(i), 0, 0});
    game->Play();
    EXPECT_EQ(Alpha(game->dragItems[0]->gameObject()), 1);
    StepFor(0.9);
    for (int i = 0; i < c.drawn; ++i) {
      Drop(game->dragItems[i]->gameObject(), drawnSlots[i]->gameObject());
      StepFor(1.3);
      // The score rises by one per placed good, so the last drop brings it to scoreMax, and
      // finEvent follows within the next 1.5 s.
      EXPECT_EQ(game->score, i + 1);
    }
    StepFor(1.5);
    EXPECT_EQ(finished, 1);
    engine::Destroy(root->gameObject());
    for (int i = shelf_->childCount() - 1; i >= 0; --i)
      engine::Destroy(shelf_->GetChild(i)->gameObject());
    Step();
  }
}

}  // namespace
