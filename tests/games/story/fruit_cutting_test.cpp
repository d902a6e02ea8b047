#include "games/story/fruit_cutting.h"

#include "interaction/arrow_orbit_btn.h"
#include "presentation/ui_move_anim.h"
#include "presentation/victory_view.h"
#include "presentation/view_display.h"
#include "story_fixture.h"

using namespace engine;
using game::ArrowOrbitBtn;
using game::Lv2QieShuiGuoCtrl;
using game::Lv2QieShuiGuoItemCtrl;
using game::UniversalGameManager;
using story_tests::AddTo;

namespace {

class FruitCuttingTest : public story_tests::StoryTest {
 protected:
  FruitCuttingTest() {
    knife_ = Rect("Knife", {700, -300});
    rest_ = Rect("KnifeRest", {700, -300});
  }
  // A fruit with `cuts` cuts (arrow chain and a knife run of `runTime` s each) and `stages`
  // stages under `parent`.
  Ref<Lv2QieShuiGuoItemCtrl> MakeFruit(Transform& parent, int cuts, int stages, int runs,
                                       float runTime = 1) {
    Ref<RectTransform> fruit = MakeRect("Fruit", parent, {}, {400, 400});
    fruit->gameObject().AddComponent<game::ViewItemDisplay>();
    std::vector<Ref<ArrowOrbitBtn>> chains;
    for (int k = 0; k < cuts; ++k)
      chains.push_back(ArrowOrbitBtn::Create(fruit->position(), fruit));
    std::vector<Ref<game::UIMovePath>> paths;
    for (int k = 0; k < runs; ++k) {
      Ref<RectTransform> a = MakeRect("from", *fruit, {-200, 100.f * k});
      Ref<RectTransform> b = MakeRect("to", *fruit, {200, 100.f * k});
      paths.push_back(
          AddTo<game::UIMovePath>(*GameObject::Create("Run", fruit.get()), [&](auto& p) {
            p.moveTran = knife_;
            p.posArray = {a, b};
            p.timeArray = {0, runTime};
          }));
    }
    std::vector<Ref<Transform>> shown;
    for (int s = 0; s < stages; ++s)
      shown.push_back(MakeRect("stage" + std::to_string(s), *fruit));
    return AddTo<Lv2QieShuiGuoItemCtrl>(fruit->gameObject(), [&](Lv2QieShuiGuoItemCtrl& f) {
      f.BtnArray = chains;
      f.movePathArray = paths;
      f.DisplayArray = shown;
      f.dao = knife_;
      f.defPos = rest_;
    });
  }
  static float Alpha(const Ref<Transform>& t) {
    Ref<CanvasGroup> g = t->gameObject().GetComponent<CanvasGroup>();
    return g ? g->alpha() : 1;
  }
  // The child's swipe along the whole chain.
  static void Swipe(const Ref<ArrowOrbitBtn>& chain) { chain->Finish(); }

  Ref<RectTransform> knife_, rest_;
};

// A cut: the swipe, the knife onto its run 0.2 s later, the stage change `animTime` after the run
// starts (however long the run takes), the knife home, and 0.25 s later the next cut.
TEST_F(FruitCuttingTest, EachCutRunsTheKnifeThenChangesTheStage) {
  Ref<Lv2QieShuiGuoItemCtrl> fruit = MakeFruit(root(), 2, 3, 2, 5);
  int done = 0;
  fruit->finEvent.AddListener([&] { ++done; });
  Step();
  EXPECT_FLOAT_EQ(Alpha(fruit->DisplayArray[0]), 1);
  EXPECT_FLOAT_EQ(Alpha(fruit->DisplayArray[1]), 0);
  fruit->Play();
  EXPECT_TRUE(fruit->GetComponent<game::ViewItemDisplay>()->isShowing());
  Run(0.85);
  EXPECT_EQ(fruit->index, 1) << "the first cut is offered 0.8 s after the fruit shows";
  Swipe(fruit->BtnArray[0]);
  const double t0 = Time::time();
  Run(0.25);
  EXPECT_NEAR(knife_->position().x, fruit->movePathArray[0]->GetFirstPos().x, 0.05f);
  RunUntil([&] { return Alpha(fruit->DisplayArray[1]) > 0; }, 3);
  EXPECT_NEAR(Time::time() - t0, 2.2, 0.03) << "the stage changes 2 s into the 5 s run";
  EXPECT_EQ(Plays("小成功"), 1);
  RunUntil([&] { return fruit->index == 2; }, 1);
  EXPECT_NEAR(Time::time() - t0, 2.45, 0.03);
  Run(0.6);
  EXPECT_FLOAT_EQ(Alpha(fruit->DisplayArray[0]), 0);
  EXPECT_FLOAT_EQ(Alpha(fruit->DisplayArray[1]), 1);
  Swipe(fruit->BtnArray[1]);
  Run(3);
  EXPECT_FLOAT_EQ(Alpha(fruit->DisplayArray[2]), 1);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(fruit->GetComponent<game::ViewItemDisplay>()->isShowing());
}

// A fruit without cuts shows and is done 0.8 s later; one with fewer runs and stages than cuts is
// a logged scene error and still goes through its swipes.
TEST_F(FruitCuttingTest, FruitsWithoutCutsOrWithShortArraysStillFinish) {
  struct Case {
    int cuts, stages, runs;
    bool logged;
  } cases[] = {{0, 1, 0, false}, {2, 2, 1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cuts);
    log_.Clear();
    Ref<Lv2QieShuiGuoItemCtrl> fruit = MakeFruit(root(), c.cuts, c.stages, c.runs);
    int done = 0;
    fruit->finEvent.AddListener([&] { ++done; });
    Step();
    EXPECT_EQ(log_.Contains(LogLevel::Error, "fewer knife runs or stages"), c.logged);
    fruit->Play();
    Run(0.85);
    for (int k = 0; k < c.cuts; ++k) {
      Swipe(fruit->BtnArray[k]);
      Run(2.6);
    }
    EXPECT_EQ(done, 1);
    Destroy(fruit->gameObject());
    Step();
  }
}

// Four parts: a finished part's objects go only at the centre of the next black transition, the
// next part plays at its end, and after the fourth the victory panel opens and nothing goes.
TEST_F(FruitCuttingTest, FourPartsWithTransitionsEndInVictory) {
  Ref<RectTransform> panel = Rect("Victory", {}, {800, 600});
  panel->gameObject().AddComponent<game::ViewDisplay>();
  panel->gameObject().AddComponent<game::VictoryView>();
  std::vector<Ref<Lv2QieShuiGuoCtrl>> parts;
  for (int p = 0; p < 4; ++p) {
    Ref<RectTransform> part = Rect("Part" + std::to_string(p + 1), {}, {1920, 1080});
    Ref<Lv2QieShuiGuoItemCtrl> a = MakeFruit(*part, 0, 1, 0);
    Ref<Lv2QieShuiGuoItemCtrl> b = MakeFruit(*part, 0, 1, 0);
    parts.push_back(AddTo<Lv2QieShuiGuoCtrl>(part->gameObject(), [&](auto& c) {
      c.itemCtrls = {a, b};
    }));
  }
  Ref<UniversalGameManager> game =
      AddTo<UniversalGameManager>(Rect("Game")->gameObject(), [&](auto& g) {
        g.part1Ctrl = parts[0];
        g.part2Ctrl = parts[1];
        g.part3Ctrl = parts[2];
        g.part4Ctrl = parts[3];
      });
  int finished = 0;
  game->finEvent.AddListener([&] { ++finished; });
  Step();
  EXPECT_TRUE(parts[0]->gameObject().activeSelf());
  for (int p = 1; p < 4; ++p)
    EXPECT_FALSE(parts[p]->gameObject().activeSelf());
  game->Play();
  // Two fruits of 0.8 s each end part 1.
  Run(1.65);
  EXPECT_TRUE(parts[0]->gameObject().activeSelf()) << "kept until the transition's centre";
  Run(0.5);
  EXPECT_FALSE(parts[0]->gameObject().activeSelf());
  EXPECT_TRUE(parts[1]->gameObject().activeSelf());
  // Each later part: a 1 s transition and two fruits.
  Run(3 * 2.6 - 0.5 + 0.5);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(Plays(game::VictoryView::kSound), 1);
  EXPECT_TRUE(parts[3]->gameObject().activeSelf()) << "nothing goes after the fourth";
  EXPECT_FALSE(parts[2]->gameObject().activeSelf());
}

}  // namespace
