// The drag side of the older kit: the one-drag lock, the separate visual, the hooks of the cake
// scene's pickers and the batter scene, the video lock, the arrow chain and the drag-in-place
// images.
#include "games/melon_cake/drag_images.h"

#include <gtest/gtest.h>

#include "ads/reward_locks.h"
#include "data/my_game_manager.h"
#include "games/melon_cake/batter_scene.h"
#include "games/melon_cake/melon_fixture.h"
#include "games/melon_cake/scene_hosts.h"
#include "interaction/arrow_orbit_btn.h"
#include "interaction/drag_item_add_ons.h"
#include "platform/physics2d.h"
#include "platform/sound.h"
#include "platform/ui_widgets.h"

namespace {

using engine::GameObject;
using engine::Ref;
using engine::Vec2;
using game::DragImage_1;
using game::Globe;

// Drives draggable items with simulated touches and checks what a drag does to the item, its
// visual and the state that drags share. Each test builds its objects under root(), calls Step()
// so that their components start, and then presses, moves and releases. Globe::isDrag is the lock
// common to the items, so a drag that ends in an unusual way still has to free it. Alpha and
// Blocks read an item's canvas group, and the LV4 and LV2 scenes stand in the tests where a drag
// start also has to bind a drop target.
float Alpha(const GameObject& go) {
  auto g = go.GetComponent<engine::CanvasGroup>();
  return g ? g->alpha() : 1;
}
// An object without a canvas group counts as blocking, since nothing turns its raycasts off; Alpha
// treats the same case as fully opaque.
bool Blocks(const GameObject& go) {
  auto g = go.GetComponent<engine::CanvasGroup>();
  return g ? g->blocksRaycasts() : true;
}

class DragImagesTest : public testing_support::MelonTest {
 protected:
  // A host that stands by without running its start (which needs a melon choice).
  Ref<game::LV4> MakeHost() {
    // The object is switched off before the component is added, because a component on an inactive
    // object does not start. The instance pointer is then set by hand, so that a drag looking for
    // the host finds this one.
    auto host = Make("LV4", root());
    host->SetActive(false);
    game::LV4::instance = host->AddComponent<game::LV4>();
    return game::LV4::instance;
  }
};

// Finger 0 drags a while finger 1 tries b. The counters listen to a alone, and one press, move and
// release has to raise its start and its stop exactly once.
TEST_F(DragImagesTest, OneDragAtATimeDragsTheVisualAndARelease) {
  auto a = MakeDragImage("a", root(), {-400, 0});
  auto b = MakeDragImage("b", root(), {400, 0});
  auto hint = Make("hint", root(), {0, 300});
  // Two kinds of hiding are compared: the object in shou_hide comes back on release, while the one
  // in hide_ is still off after it.
  a->shou_hide = hint;
  auto covered = Make("covered", root(), {0, -300});
  a->hide_ = covered;
  int starts = 0, stops = 0;
  a->ChildActionStartEvent.AddListener([&] { ++starts; });
  a->ChildActionStopEvent.AddListener([&] { ++stops; });
  Step();
  // The item's own isDrag is true before any touch, so it does not tell that a drag is running;
  // Globe::isDrag does that.
  EXPECT_TRUE(a->isDrag) << "idle after start";

  testing_support::TouchDriver second(engine(), 1);
  touch_.Press(ScreenOf(a->gameObject()));
  touch_.MoveTo({900, 540}, 4);
  EXPECT_TRUE(Globe::isDrag);
  EXPECT_TRUE(a->go->activeSelf());
  EXPECT_FALSE(hint->activeSelf());
  // The item is hidden through its alpha and stays active, so it can go on handling the drag while
  // its visual go is the thing seen moving.
  EXPECT_EQ(Alpha(a->gameObject()), 0);
  EXPECT_FALSE(Blocks(a->gameObject()));
  EXPECT_NEAR(ScreenOf(*a->go).x, 900, 1) << "the visual follows the finger";
  EXPECT_EQ(a->transform().position().x, a->vectorStart.x) << "the item stays";

  // The first finger is still down here, so the lock is held. The refused item must show no visual
  // and must not even count itself as pressed.
  second.Press(ScreenOf(b->gameObject()));
  second.MoveTo({1400, 700}, 4);
  EXPECT_FALSE(b->go->activeSelf()) << "the second finger is ignored";
  EXPECT_FALSE(b->isDown);
  second.Release();

  touch_.Release();
  EXPECT_FALSE(Globe::isDrag);
  EXPECT_EQ(Alpha(a->gameObject()), 1);
  EXPECT_TRUE(Blocks(a->gameObject()));
  EXPECT_FALSE(a->go->activeSelf()) << "back at once, without a return";
  EXPECT_TRUE(hint->activeSelf());
  EXPECT_FALSE(covered->activeSelf()) << "hide_ stays hidden";
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(stops, 1);

  // Repeats the drag that was refused above. If a's release had left Globe::isDrag set, b's visual
  // would stay hidden again.
  touch_.Press(ScreenOf(b->gameObject()));
  touch_.MoveTo({1400, 700}, 4);
  EXPECT_TRUE(b->go->activeSelf()) << "the lock is free again";
  touch_.Release();
}

// The receiver disables the item while the finger is still down, so the normal release path cannot
// free the lock; disabling the item has to do it.
TEST_F(DragImagesTest, ADropTakenMidDragFreesTheLockWhenTheReceiverDisablesTheItem) {
  auto item = MakeDragImage("cake", root(), {-400, 0});
  auto target =
      MakeImage("board", root(), {400, 0})->gameObject().AddComponent<game::DropImage_1>();
  // The bound point is the visual's transform. The item itself stays in place during a drag, so
  // its own position would not come near the target.
  target->checkPoint = &item->go->transform();
  item->drop = target;
  int drops = 0;
  target->dropEvent2.AddListener(
      [&](std::string, Ref<engine::Transform>, Ref<engine::Transform> dragged) {
        ++drops;
        auto d = dragged->gameObject().GetComponent<DragImage_1>();
        d->isDrag = true;
        d->set_enabled(false);
      });
  Step();
  // The last argument keeps the finger down, as touch_.down() confirms. The lock is therefore
  // checked before any release could have cleared it.
  DragOnto(item->gameObject(), target->gameObject(), 12, 10, false);
  EXPECT_EQ(drops, 1);
  EXPECT_FALSE(Globe::isDrag) << "no release ran";
  EXPECT_TRUE(touch_.down());
  touch_.Release();
  // Lifting the finger after the take-over must not restore the item: its visual stays on and its
  // alpha stays 0, unlike the plain release in the first test.
  EXPECT_TRUE(item->go->activeSelf()) << "the receiver owns the visual";
  EXPECT_EQ(Alpha(item->gameObject()), 0);
}

TEST_F(DragImagesTest, ALockedItemAsksForItsVideoAndIsDraggableAfterTheReward) {
  MakeAd(game::ADType::Google);
  auto host = MakeHost();
  auto item = MakeDragImage("cream", root(), {0, 0});
  // The hand starts hidden and works as a probe: a press that reaches the item shows it, and a
  // press taken by the lock leaves it off.
  item->shou_show = Make("hand", root());
  item->shou_show->SetActive(false);
  auto lock = item->gameObject().AddComponent<game::RewardBtn2>();
  lock->key = "cream3";
  Step();
  // The overlay child is the visible sign of the lock. It must exist after the start, or its
  // absence after the reward would prove nothing.
  ASSERT_NE(item->transform().Find(game::kRewardOverlayName), nullptr);

  VideoReady(true);
  touch_.Press(ScreenOf(item->gameObject()));
  EXPECT_FALSE(item->shou_show->activeSelf()) << "the press went to the lock";
  touch_.MoveTo({600, 300}, 4);
  EXPECT_FALSE(item->go->activeSelf()) << "nothing is dragged";
  EXPECT_FALSE(Globe::isDrag);
  touch_.Release();
  StepFrames(3);
  EXPECT_TRUE(plugin().WasCalled("ShowRewardVideo"));
  EXPECT_EQ(item->transform().Find(game::kRewardOverlayName), nullptr);

  StepFor(1.1, 0.1);
  touch_.Press(ScreenOf(item->gameObject()));
  EXPECT_TRUE(item->shou_show->activeSelf());
  touch_.MoveTo({600, 300}, 4);
  EXPECT_TRUE(item->go->activeSelf());
  touch_.Release();
  (void)host;
}

TEST_F(DragImagesTest, AnArrowChainRestartsOnEveryDragAndHidesOnRelease) {
  auto knife = MakeDragImage("dao", root(), {-500, 0});
  auto chain = Make("arrow", root());
  // The chain starts invisible, so an alpha above 0 during the drag can only come from the drag
  // start.
  chain->AddComponent<engine::CanvasGroup>()->set_alpha(0);
  auto arrows = Make("btns", chain->transform());
  for (int i = 0; i < 3; ++i)
    MakeImage("a" + std::to_string(i), arrows->transform(), {i * 150.0f, 0});
  auto collider = chain->AddComponent<game::ArrowBtn_Collider>();
  collider->btnParent = &arrows->transform();
  knife->arrow = chain;
  Step();
  for (int round = 0; round < 2; ++round) {
    // The index is moved off 0 in both rounds. The 0 expected after the press then shows a restart
    // each time, not just the initial value.
    collider->currentIndex = 1;  // a cut left half done
    touch_.Press(ScreenOf(knife->gameObject()));
    touch_.MoveTo({700, 540}, 3);
    EXPECT_EQ(collider->currentIndex, 0) << round;
    EXPECT_GT(chain->GetComponent<engine::CanvasGroup>()->alpha(), 0) << round;
    auto first = arrows->transform().GetChild(0)->gameObject().GetComponent<engine::Collider2D>();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->enabled());
    touch_.Release();
    EXPECT_EQ(chain->GetComponent<engine::CanvasGroup>()->alpha(), 0) << round;
    StepFor(1);
  }
}

// The items are given no reference to the board, so the drag start has to find it through the
// host's current_tianchong and fill in its three bindings itself.
TEST_F(DragImagesTest, APickerItemChoosesItsPictureAndBindsTheRunningFillingsBoard) {
  auto host = MakeHost();
  auto filling = Make("tianchong", root());
  auto board = MakeImage("drop_zhanban", filling->transform(), {500, 0})
                   ->gameObject()
                   .AddComponent<game::DropImage_1>();
  host->current_tianchong = filling;
  auto content = Make("Class2_content", root(), {-500, 0});
  std::vector<Ref<DragImage_1>> items;
  for (int i = 0; i < 3; ++i) {
    // The three items share one name, so a name cannot tell them apart. The expected number is the
    // place under content: items[2] is the third child and gives 2.
    auto item = MakeDragImage("shuiguo", content->transform(), {0, i * 150.0f});
    item->isGonum = true;
    for (int k = 0; k < 3; ++k)
      Make("pic" + std::to_string(k), item->go->transform());
    items.push_back(item);
  }
  Step();
  touch_.Press(ScreenOf(items[2]->gameObject()));
  touch_.MoveTo({960, 540}, 3);
  EXPECT_EQ(host->current, 2);
  // With number 2, the children 0 and 1 of the visual are switched off and child 2 stays on.
  for (int k = 0; k < 3; ++k)
    EXPECT_EQ(items[2]->go->transform().GetChild(k)->gameObject().activeSelf(), k == 2);
  EXPECT_EQ(board->parentDragItem, items[2]);
  EXPECT_EQ(board->checkPoint, &items[2]->go->transform());
  EXPECT_EQ(board->tragGo, &items[2]->transform());
  touch_.Release();

  // With no filling running, the drag start logs an error but still records the pick: current goes
  // from 2 to 0. The log is cleared first, so the message must come from this drag.
  host->current_tianchong = nullptr;
  log_.Clear();
  touch_.Press(ScreenOf(items[0]->gameObject()));
  touch_.MoveTo({960, 540}, 3);
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "no filling step is running"));
  EXPECT_EQ(host->current, 0);
  touch_.Release();
}

TEST_F(DragImagesTest, AMilkCartonSetsTheBatterKindAndBindsTheMilkStation) {
  auto scene = Make("LV2", root())->AddComponent<game::LV2>();
  auto station = Make("daoniunai", root());
  auto drop = MakeImage("bowl", station->transform(), {500, 0});
  drop->gameObject().AddComponent<game::DropImage_1>();
  scene->drop_daoniunai = &drop->gameObject();
  auto carton = MakeDragImage("milk", station->transform(), {-500, 0});
  // The carton's kind comes from its Index component. The value 2 has to reach both the scene and
  // the game manager, and it also picks the picture.
  carton->gameObject().AddComponent<game::Index>()->index = 2;
  for (const char* g : {"nai", "nai (1)", "nai (2)"})
    Make(g, carton->go->transform(), {}, {"0", "1", "2", "3"});
  Step();
  touch_.Press(ScreenOf(carton->gameObject()));
  touch_.MoveTo({900, 500}, 3);
  EXPECT_EQ(scene->niunai_num, 2);
  EXPECT_EQ(game::MyGameManager::Instance()->current_niunai_num, 2);
  // Each of the three groups holds four children, and the same index applies to all of them: child
  // 2 stays on, while 0, 1 and 3 go off.
  for (const char* g : {"nai", "nai (1)", "nai (2)"})
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(carton->go->transform().Find(g)->GetChild(i)->gameObject().activeSelf(), i == 2);
  EXPECT_EQ(drop->gameObject().GetComponent<game::DropImage_1>()->parentDragItem, carton);
  touch_.Release();
}

TEST_F(DragImagesTest, DragInPlaceImagesClampRiseAndReturnHome) {
  auto holder = Make("holder", root());
  // The spoon sits between two siblings at index 1 of 0 to 2, so both rising to 2 and going back
  // to 1 can be seen.
  auto other = MakeImage("first", holder->transform(), {-600, 0});
  auto image = MakeImage("spoon", holder->transform(), {-300, 0});
  MakeImage("last", holder->transform(), {600, 0});
  auto drag = image->gameObject().AddComponent<game::DragImage_0>();
  drag->isMoveLimit = true;
  drag->minx = -400;
  drag->maxx = 200;
  drag->miny = -100;
  drag->maxy = 100;
  auto shown = Make("shown_go", root());
  shown->SetActive(false);
  drag->shou_show_go = shown;
  Step();
  const engine::Vec3 home = image->transform().position();
  touch_.Press(ScreenOf(image->gameObject()));
  // The finger goes far beyond both upper limits. These apply to the local position, so the image
  // stops at x 200 and y 100.
  touch_.MoveTo({1900, 1000}, 6);
  EXPECT_EQ(image->transform().GetSiblingIndex(), 2) << "drawn on top";
  EXPECT_FLOAT_EQ(image->transform().localPosition().x, 200);
  EXPECT_FLOAT_EQ(image->transform().localPosition().y, 100);
  touch_.Release();
  EXPECT_EQ(image->transform().GetSiblingIndex(), 1);
  EXPECT_NEAR(image->transform().position().x, home.x, 1e-4);
  EXPECT_TRUE(shown->activeSelf()) << "shou_show_go stays shown";

  // With isLastSibling set, the image keeps its place among its siblings. The earlier release
  // brought it home, so home.x still serves as the starting point.
  drag->isLastSibling = true;
  drag->isMoveLimit = false;
  touch_.Press(ScreenOf(image->gameObject()));
  touch_.MoveTo({1200, 700}, 6);
  touch_.Release();
  EXPECT_EQ(image->transform().GetSiblingIndex(), 1) << "neither rises";
  EXPECT_GT(image->transform().position().x, home.x + 1) << "nor returns";
  (void)other;
}

TEST_F(DragImagesTest, TheDragInPlaceVariantsDifferInSoundsAndWhatTheyShow) {
  // One row per class: click tells whether a drag start plays click_btn once, and the last field
  // whether the yz objects come back on a release after a take-over.
  struct Case {
    const char* type;
    bool click;
    bool yzShownAfterTakeOver;
  } cases[] = {{"DragImage_0", true, true},
               {"DragImage_kafeidou", true, true},
               {"DragImage_shaozi", false, false},
               {"DragImage_wanzi", true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    auto image = MakeImage(c.type, root(), {-300, 0});
    auto comp = image->gameObject().AddComponent(c.type);
    ASSERT_NE(comp, nullptr);
    auto* drag = dynamic_cast<game::DragInPlaceImage*>(comp.get());
    auto extra = Make("extra", root());
    drag->yz = {extra};
    auto target = Make("target", root(), {0, -400});
    drag->traget = target;
    if (std::string(c.type) == "DragImage_wanzi") {
      auto wanzi = target->AddComponent<game::DropImage_wanzi>();
      wanzi->isClick = true;
    }
    Step();
    auto& sounds = engine().Get<engine::SoundPlayer>();
    // The player's count runs on from case to case, so the test compares the difference since this
    // point.
    const int clicks = sounds.PlayCount("click_btn");
    touch_.Press(ScreenOf(image->gameObject()));
    touch_.MoveTo({1200, 500}, 4);
    EXPECT_EQ(sounds.PlayCount("click_btn") - clicks, c.click ? 1 : 0);
    EXPECT_FALSE(extra->activeSelf());
    // The target's canvas group blocks raycasts only for the length of the drag; the release turns
    // it off again, even after a take-over.
    EXPECT_TRUE(Blocks(*target)) << "the target catches touches during the drag";
    if (auto wanzi = target->GetComponent<game::DropImage_wanzi>()) {
      EXPECT_FALSE(wanzi->isClick) << "re-armed";
    }
    drag->isDrag = true;  // as after a take-over
    touch_.Release();
    EXPECT_EQ(extra->activeSelf(), c.yzShownAfterTakeOver);
    EXPECT_FALSE(Blocks(*target));
    // The next row places its image at the same spot, so this one has to be gone at once or it
    // could take the next press.
    engine::DestroyImmediate(image->gameObject());
  }
}

}  // namespace
