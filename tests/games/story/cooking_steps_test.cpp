/*
 * Runs the grating, sprinkling, blending, shrimp cooking and cutting steps and measures when each
 * stage happens. Deliveries are mostly simulated by invoking an item's finEvent or calling
 * AnimPlay directly, so no touch input is involved. Listeners store Time::time() or a count, and
 * the tests compare those with the moment a stage was set off. Pictures that are to fade in are
 * faded out after the first frame where needed, so that finding them visible later proves the
 * change.
 */
#include "games/story/cooking_steps.h"

#include <set>

#include "core/my_widget.h"
#include "interaction/drag_item.h"
#include "interaction/item_action_trigger.h"
#include "platform/random.h"
#include "presentation/progress_bar.h"
#include "presentation/reward_marks.h"
#include "presentation/ui_move_anim.h"
#include "story_fixture.h"

using namespace engine;
using game::Lv3PaoSiAnim;
using game::Lv3SaXiaRenAnim;
using game::Lv3ShuiGuoGame;
using game::Lv3XiaRenGame1;
using game::MyWidget;
using game::SaGuoLiAnim;
using story_tests::AddTo;

namespace {

class CookingTest : public story_tests::StoryTest {
 protected:
  // An object without a CanvasGroup counts as fully visible, so an expected 0 also shows that a
  // group is there and was faded.
  static float Alpha(const Ref<Transform>& t) {
    Ref<CanvasGroup> g = t->gameObject().GetComponent<CanvasGroup>();
    return g ? g->alpha() : 1;
  }
  Ref<game::DragItem> MakeItem(const std::string& name, Vec2 pos) {
    Ref<Image> image = MakeImage(name, root(), pos, {120, 120});
    image->gameObject().AddComponent<game::ItemActionTrigger>();
    return image->gameObject().AddComponent<game::DragItem>();
  }
  // A hidden holder for templates, so that copies of them are active.
  Ref<GameObject> Template(const std::string& name) {
    // The holder is made on first use and shared by all templates of the test. Its being off hides
    // them, while each template itself stays switched on.
    if (!holder_) {
      holder_ = Rect("Templates");
      holder_->gameObject().SetActive(false);
    }
    return &MakeRect(name, *holder_, {}, {20, 20})->gameObject();
  }
  Ref<RectTransform> holder_;
};

// Three turns: 90 shreds in all, the fruit at 0.33, 0.66 and 1, bowl pictures 0, 1 and 2 each 2 s
// after its turn began; a fourth turn without a picture is logged and reads past nothing.
TEST_F(CookingTest, GraterTurnsFillTheBowlByThirds) {
  Ref<RectTransform> shreds = Rect("Shreds");
  std::vector<Ref<Transform>> bowls{Rect("bowl0"), Rect("bowl1"), Rect("bowl2")};
  Ref<Lv3PaoSiAnim> grater =
      AddTo<Lv3PaoSiAnim>(Rect("Grating")->gameObject(), [&](Lv3PaoSiAnim& g) {
        g.moveItem = Rect("Grater");
        g.pos1 = Rect("pos1", {-200, 200});
        g.pos2 = Rect("pos2", {200, 0});
        g.prefab = Template("Shred");
        g.prefabPos = shreds;
        g.shuiGuo = Rect("Fruit");
        g.shuiGuoSiInWanArray = bowls;
      });
  std::vector<double> fins;
  grater->finEvent.AddListener([&] { fins.push_back(Time::time()); });
  Step();
  int made = 0;
  // Carried from turn to turn, because shreds of the last turn may still be there when the next
  // begins and must not be counted again.
  int lastCount = 0;
  const float want[] = {0.33f, 0.66f, 1};
  for (int turn = 0; turn < 3; ++turn) {
    SCOPED_TRACE(turn);
    const double t0 = Time::time();
    grater->Play();
    EXPECT_FLOAT_EQ(Alpha(grater->moveItem), 1);
    // Only rises in the child count are added up, since it falls again as shreds are destroyed.
    // The 2.5 s go past the end of the turn at 2 s, and the expected 90 come to 30 a turn.
    for (double t = 0; t < 2.5; t += kFrame) {
      Step();
      const int n = shreds->childCount();
      if (n > lastCount) made += n - lastCount;
      lastCount = n;
    }
    EXPECT_NEAR(Alpha(grater->shuiGuo), want[turn], 1e-4);
    EXPECT_FLOAT_EQ(Alpha(bowls[turn]), 1);
    // Stops here if the turn gave no finEvent or more than one, as the next line reads the last
    // entry.
    ASSERT_EQ(fins.size(), static_cast<std::size_t>(turn + 1));
    EXPECT_NEAR(fins.back() - t0, 2, 0.03);
    EXPECT_FLOAT_EQ(Alpha(grater->moveItem), 0);
  }
  EXPECT_EQ(made, 90);
  Run(2);
  EXPECT_EQ(shreds->childCount(), 0) << "shreds go 1.5 s after they are made";
  // The list has three bowl pictures, so the fourth turn has none to show; it must log this and
  // still use up the fruit.
  grater->Play();
  Run(2.5);
  EXPECT_TRUE(log_.Contains(LogLevel::Error, "no bowl picture for turn 4"));
  EXPECT_FLOAT_EQ(Alpha(grater->shuiGuo), 0);
}

// Pieces accumulate under their parent across plays, capped at entityMax with the oldest
// destroyed; the bowl is held over the pot, the pictures swap, the bowl goes back at 1.7 s, and
// the sprinkling never fires finEvent.
TEST_F(CookingTest, SprinklingDropsCappedPiecesAndHandsTheBowlBack) {
  Ref<RectTransform> pot = Rect("Pot", {300, 0}, {400, 200});
  Ref<SaGuoLiAnim> pieces = AddTo<SaGuoLiAnim>(Rect("Pieces")->gameObject(), [&](SaGuoLiAnim& p) {
    p.prefabs = {Template("shrimp"), Template("pea")};
    p.entityParent = pot;
    p.centerPos = Rect("centre", {300, 0});
    p.outPos = Rect("edge", {300, 80});
  });
  Step();
  // No frame is stepped between the plays, so the pieces must exist as soon as Play returns: 6
  // plays make 90, which is 15 each.
  for (int i = 0; i < 6; ++i)
    pieces->Play();
  EXPECT_EQ(pot->childCount(), 90);
  // Children are in order of creation, so these are the six oldest pieces; a Ref turns false once
  // its object is destroyed.
  Ref<Transform> oldest[6];
  for (int i = 0; i < 6; ++i)
    oldest[i] = pot->GetChild(i);
  // The seventh play would bring 105 pieces, 5 above the cap of 100, so the five oldest go and the
  // sixth stays.
  pieces->Play();
  EXPECT_EQ(pot->childCount(), 100);
  for (int i = 0; i < 5; ++i)
    EXPECT_FALSE(oldest[i]) << i;
  EXPECT_TRUE(oldest[5]);
  Run(1.5);
  // The landing area: 1.8 times as wide as high around the centre (radius 0.8 world units).
  for (int i = 0; i < pot->childCount(); ++i) {
    // 100 canvas units are one world unit: the centre at 300 is x = 3 and the edge 80 above it
    // gives the radius 0.8. Pieces may lie up to 1.8 * 0.8 = 1.44 to either side, with 0.01 of
    // tolerance.
    const Vec3 p = pot->GetChild(i)->position();
    EXPECT_LE(std::abs(p.x - 3), 1.8f * 0.8f + 0.01f) << i;
    EXPECT_LE(std::abs(p.y), 0.8f + 0.01f) << i;
  }

  Ref<game::DragItem> bowl = MakeItem("Bowl", {-500, 0});
  Ref<RectTransform> hide1 = Rect("hide1"), show = Rect("show"), hide2 = Rect("hide2");
  Ref<Lv3SaXiaRenAnim> sprinkle =
      AddTo<Lv3SaXiaRenAnim>(pot->gameObject(), [&](Lv3SaXiaRenAnim& s) {
        s.saGuoLiAnim = pieces;
        // The slot is a child of the pot too, so it is part of the 100 children counted below.
        s.slot = MakeRect("slot", *pot, {0, 200});
        s.hideItem1 = hide1;
        s.displayItem = show;
        s.hideItem2 = hide2;
      });
  int fins = 0;
  sprinkle->finEvent.AddListener([&] { ++fins; });
  Step();
  // Starts out invisible, so its alpha of 1 later on can only come from the swap.
  MyWidget::FadeImmediate(show, 0);
  sprinkle->AnimPlay(&bowl->gameObject());
  EXPECT_EQ(bowl->transform().parent(), sprinkle->slot.get());
  Run(0.25);
  EXPECT_EQ(pot->childCount(), 100) << "more pieces fell, the cap holds";
  // Now 1.55 s after the start: the pictures have been swapped but the bowl is still held. The
  // next wait ends at 1.85 s, which puts the return at 1.7 s between the two checks.
  Run(1.3);
  EXPECT_FLOAT_EQ(Alpha(hide1), 0);
  EXPECT_FLOAT_EQ(Alpha(show), 1);
  EXPECT_FLOAT_EQ(Alpha(hide2), 0);
  EXPECT_EQ(bowl->transform().parent(), sprinkle->slot.get());
  Run(0.3);
  EXPECT_NE(bowl->transform().parent(), sprinkle->slot.get()) << "handed back at 1.7 s";
  Run(2);
  EXPECT_EQ(fins, 0);
}

class BlenderTest : public CookingTest {
 protected:
  // Sets up the shared progress bar and the mark effect before any blender is made; the mark's
  // template is switched off so that it does not show itself.
  BlenderTest() {
    bar_ = MakeFillBar<game::ProgressBar>("SharedBar", true);
    Ref<RectTransform> markRoot = Rect("Marks");
    Ref<RectTransform> mark = MakeRect("Star", *markRoot);
    mark->gameObject().SetActive(false);
    AddTo<game::MarkDisplayEffect>(markRoot->gameObject(), [&](game::MarkDisplayEffect& m) {
      m.pos1 = MakeRect("pos1", *markRoot);
      m.pos2 = MakeRect("pos2", *markRoot);
      m.prefab = &mark->gameObject();
    });
  }
  // Each fruit gets a drag item, a picture and a blender content at the same index, and item and
  // picture share a name, since deliveries are matched to slots by name.
  Ref<Lv3ShuiGuoGame> MakeBlender(int fruits, int slots) {
    std::vector<Ref<Transform>> pics, slotList, ticks, contents;
    for (int i = 0; i < fruits; ++i) {
      const std::string name = "fruit" + std::to_string(i);
      items_.push_back(MakeItem(name, {-700.f + 150 * i, -300}));
      pics.push_back(Rect(name, {-700.f + 150 * i, 400}));
      contents.push_back(Rect("content" + std::to_string(i)));
    }
    for (int k = 0; k < slots; ++k) {
      slotList.push_back(Rect("slot" + std::to_string(k), {-200.f + 200 * k, 200}));
      ticks.push_back(Rect("tick" + std::to_string(k)));
    }
    return AddTo<Lv3ShuiGuoGame>(Rect("Blending")->gameObject(), [&](Lv3ShuiGuoGame& g) {
      g.displayArray = pics;
      g.displaySlotArray = slotList;
      g.marks = ticks;
      std::vector<Ref<game::DragItem>> drags(items_.begin(), items_.end());
      g.shuiGuoDragItems = drags;
      g.liaoLiJiContents = contents;
      g.liaoLiJiHide = Rect("empty");
      g.liaoLiJiDisplay = Rect("full");
      g.liaoLiJi = Rect("Blender", {500, 0});
    });
  }
  std::vector<Ref<game::DragItem>> items_;
  Ref<game::ProgressBar> bar_;
};

// Three distinct fruits armed and shown in the slots; each one delivered ticks its slot 2 s
// later; a name matching no slot still counts; the blender starts 3 s after the third and
// finEvent comes 3 s after that.
TEST_F(BlenderTest, ThreeDeliveredFruitsRunTheBlender) {
  // A fixed seed makes the draw repeatable, but the checks go through valueArray and so hold for
  // any three fruits drawn.
  random::Seed(21);
  Ref<Lv3ShuiGuoGame> game = MakeBlender(6, 3);
  std::vector<double> fins;
  game->finEvent.AddListener([&] { fins.push_back(Time::time()); });
  Step();
  game->Play();
  // The set drops duplicates, so a size of 3 means that no fruit was drawn twice.
  std::set<int> drawn(game->valueArray.begin(), game->valueArray.end());
  EXPECT_EQ(drawn.size(), 3u) << "three distinct fruits";
  int armed = 0;
  for (const auto& it : items_)
    armed += it->isActive ? 1 : 0;
  EXPECT_EQ(armed, 3);
  for (int k = 0; k < 3; ++k)
    EXPECT_EQ(game->displaySlotArray[k]->GetChild(0)->gameObject().name(),
              "fruit" + std::to_string(game->valueArray[k]));
  // valueArray[k] is the fruit shown in slot k, so delivering the first one must tick mark 0 and
  // leave mark 1 alone.
  const int first = game->valueArray[0];
  items_[first]->finEvent.Invoke();
  Run(2.6);
  EXPECT_FLOAT_EQ(Alpha(game->marks[0]), 1);
  EXPECT_FLOAT_EQ(Alpha(game->marks[1]), 0);
  game->Add1Fruit("no such fruit");
  EXPECT_EQ(game->score, 2);
  // Longer than the 3 s between the third delivery and the blending, so a start after two would be
  // heard by now.
  Run(5);
  EXPECT_EQ(engine().Get<SoundPlayer>().PlayCount(Lv3ShuiGuoGame::kBlendSound), 0)
      << "nothing blends before the third";
  // The fruit of slot 1 is never delivered: the unmatched name took its place in the score, and
  // this one makes three.
  items_[game->valueArray[2]]->finEvent.Invoke();
  const double third = Time::time();
  RunUntil([&] { return Plays(Lv3ShuiGuoGame::kBlendSound) > 0; }, 4);
  EXPECT_NEAR(Time::time() - third, 3, 0.03);
  EXPECT_TRUE(bar_->GetComponent<game::ViewItemDisplay>()->isShowing());
  RunUntil([&] { return !fins.empty(); }, 4);
  // 3 s until the blender starts and 3 s of blending make 6 s from the third delivery.
  EXPECT_NEAR(fins[0] - third, 6, 0.05);
  EXPECT_FLOAT_EQ(Alpha(game->liaoLiJiDisplay), 1);
}

// With two fruits and two slots the game must report the shortage and still arm both items rather
// than look for a third.
TEST_F(BlenderTest, TooFewFruitsAreLoggedAndUseWhatThereIs) {
  Ref<Lv3ShuiGuoGame> game = MakeBlender(2, 2);
  Step();
  game->Play();
  EXPECT_TRUE(log_.Contains(LogLevel::Error, "three fruits and three slots"));
  EXPECT_TRUE(items_[0]->isActive);
  EXPECT_TRUE(items_[1]->isActive);
}

// The raw plate delivered: 3 s of cooking with the floating motion, the cooked plate, the pot
// armed 0.5 s later, and finEvent 0.8 s after the pot is done.
TEST_F(CookingTest, ShrimpsCookThenThePotIsArmed) {
  // The cooking shows its progress on the shared bar, which this fixture does not make by itself.
  MakeFillBar<game::ProgressBar>("SharedBar", true);
  Ref<game::DragItem> raw = MakeItem("RawPlate", {-400, 0});
  Ref<game::DragItem> pot = MakeItem("Pot", {400, 0});
  Ref<RectTransform> cooked = Rect("CookedPlate");
  cooked->gameObject().AddComponent<game::ViewItemDisplay>();
  Ref<RectTransform> floating = Rect("Shrimps");
  Ref<Lv3XiaRenGame1> game = AddTo<Lv3XiaRenGame1>(Rect("Cooking")->gameObject(), [&](auto& g) {
    g.shengPanZi = raw;
    g.sheng = Rect("raw");
    g.shu = Rect("done");
    g.moveAnim = floating->gameObject().AddComponent<game::UIMoveAnim>();
    g.shuPanZi = cooked->gameObject().GetComponent<game::ViewItemDisplay>();
    g.guo = pot;
  });
  std::vector<double> fins;
  game->finEvent.AddListener([&] { fins.push_back(Time::time()); });
  Step();
  MyWidget::FadeImmediate(game->shu, 0);
  game->Play();
  raw->finEvent.Invoke();
  const double t0 = Time::time();
  Run(1.5);
  // The object starts at height 0, so any other value halfway through the cooking comes from the
  // motion.
  const float y = floating->localPosition().y;
  EXPECT_NE(y, 0) << "floating while it cooks";
  RunUntil([&] { return game->shuPanZi->isShowing(); }, 2);
  EXPECT_NEAR(Time::time() - t0, 3, 0.03);
  EXPECT_FLOAT_EQ(Alpha(game->sheng), 0);
  EXPECT_FLOAT_EQ(Alpha(game->shu), 1);
  // Checked in the very frame the cooked plate appears: the pot must not be armed together with
  // it, but 0.5 s later, at 3.5 s in all.
  EXPECT_FALSE(pot->isActive);
  RunUntil([&] { return pot->isActive; }, 1);
  EXPECT_NEAR(Time::time() - t0, 3.5, 0.03);
  pot->finEvent.Invoke();
  const double potDone = Time::time();
  Run(1);
  // Exactly one finEvent is required before fins[0] is read.
  ASSERT_EQ(fins.size(), 1u);
  EXPECT_NEAR(fins[0] - potDone, 0.8, 0.03);
}

// The scissors' target is hidden in the frame of the drop, finEvent fires before the scissors
// are handed back.
TEST_F(CookingTest, ScissorsHideTheTargetAtOnce) {
  Ref<game::DragItem> scissors = MakeItem("Scissors", {-300, 0});
  Ref<RectTransform> thread = Rect("Thread", {300, 0});
  Ref<game::Lv3_1JiandaoAnim> cut = thread->gameObject().AddComponent<game::Lv3_1JiandaoAnim>();
  Step();
  std::vector<std::string> order;
  // Notes whether the scissors are still in action when finEvent fires and again once AnimPlay has
  // returned. No frame is stepped between, so hiding, event and handing back must all happen
  // within the call, in that order.
  cut->finEvent.AddListener(
      [&] { order.push_back(scissors->isInAction ? "fin in action" : "fin"); });
  cut->AnimPlay(&scissors->gameObject());
  order.push_back(scissors->isInAction ? "after in action" : "after");
  EXPECT_FALSE(thread->gameObject().activeSelf());
  EXPECT_EQ(order, (std::vector<std::string>{"fin in action", "after"}));
}

}  // namespace
