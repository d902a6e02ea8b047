// The rubbing control: steps of more than half a world unit, completion on the move after the
// last step, reuse, the two hop modes and the batter scene's four looks.
#include "games/melon_cake/rub_progress.h"

#include <gtest/gtest.h>

#include "games/melon_cake/batter_scene.h"
#include "games/melon_cake/melon_fixture.h"
#include "platform/ui_widgets.h"

namespace {

using engine::GameObject;
using engine::Ref;
using engine::Vec2;
using game::Piont_Image;

// One world unit is 100 screen pixels here; the screen centre is the world origin.
constexpr float kUnit = 100;

// Each test starts with a fresh control on a 1900 by 1000 pixel area, with a bar whose fill is
// empty. The closing Step runs a frame so that the control is up before the first touch.
class RubProgressTest : public testing_support::MelonTest {
 protected:
  RubProgressTest() {
    auto area = MakeImage("area", root(), {}, {1900, 1000});
    rub_ = area->gameObject().AddComponent<Piont_Image>();
    // Four counted steps fill the control; tests that need more strokes raise this, so that
    // completion does not get in their way.
    rub_->maxNum = 4;
    bar_ = Make("bar", root(), {0, 450}, {"back", "fill"});
    // The fill is the second child, so the order of the names given to the bar above matters.
    fill_ = bar_->transform().GetChild(1)->gameObject().AddComponent<engine::Image>();
    fill_->set_fillAmount(0);
    rub_->jindutiao = bar_;
    // A counter and not a flag, because the event can fire more than once and the tests check how
    // often.
    rub_->finishEvent.AddListener([this] { ++finished_; });
    Step();
  }
  // Turns world units into the screen pixels the touch driver takes, so World(1, -3) is the pixel
  // (1060, 240).
  static Vec2 World(float x, float y) { return {960 + x * kUnit, 540 + y * kUnit}; }
  Ref<Piont_Image> rub_;
  Ref<GameObject> bar_;
  Ref<engine::Image> fill_;
  int finished_ = 0;
};

// The distance is measured from the last counted point and not from the last touch position, so
// short moves add up until one of them counts.
TEST_F(RubProgressTest, OnlyMovesOfMoreThanHalfAUnitCountAndTheNextMoveCompletes) {
  touch_.Press(World(0.3f, 0));
  touch_.MoveTo(World(0.45f, 0));  // the drag begins within half a unit of the origin
  EXPECT_EQ(rub_->num, 0);
  // Here y has gone from 0 to 0.52, so the step counts and (0.45, 0.52) becomes the point to
  // measure from.
  touch_.MoveTo(World(0.45f, 0.52f));
  EXPECT_EQ(rub_->num, 1) << "in y";
  touch_.MoveTo(World(0.9f, 0.6f));
  EXPECT_EQ(rub_->num, 1) << "0.45 in x, 0.08 in y";
  // Only 0.1 from the previous position, but 0.55 in x from the counted point at 0.45, so it
  // counts.
  touch_.MoveTo(World(1.0f, 0.6f));
  EXPECT_EQ(rub_->num, 2) << "in x";
  // Two moves of a whole unit bring the count from 2 to 4, which is maxNum.
  touch_.MoveTo(World(2.0f, 0.6f));
  touch_.MoveTo(World(3.0f, 0.6f));
  EXPECT_EQ(rub_->num, 4);
  // The fill is read only after 0.3 s, when it has caught up with the count.
  StepFor(0.3);
  EXPECT_FLOAT_EQ(fill_->fillAmount(), 1);
  EXPECT_EQ(finished_, 0) << "not before the next move";
  touch_.Release();
  touch_.Press(World(3.0f, 0.6f));
  // These two moves are 0.3 and 0.05 units long, too short to count as steps, yet each raises the
  // finish event once the count is full.
  touch_.MoveTo(World(3.3f, 0.6f));
  touch_.MoveTo(World(3.35f, 0.6f));
  EXPECT_EQ(finished_, 2) << "every move after the last step";
  touch_.Release();

  // Reused: the count starts again, the last counted point is kept.
  rub_->num = 0;
  // The kept point is (3.0, 0.6). Moves to 3.2 and 3.3 stay within half a unit of it; had the
  // point gone back to the origin, the first of them would have counted.
  touch_.Press(World(3.0f, 0.6f));
  touch_.MoveTo(World(3.2f, 0.6f));
  touch_.MoveTo(World(3.3f, 0.6f));
  EXPECT_EQ(rub_->num, 0) << "measured from the kept point";
  touch_.MoveTo(World(4.0f, 0.6f));
  EXPECT_EQ(rub_->num, 1);
  touch_.Release();
}

// The finger travels only 0.2 units, but (2.2, 2) lies far from the origin, which is the point a
// new control measures from.
TEST_F(RubProgressTest, AFreshControlComparesItsFirstStepWithTheOrigin) {
  touch_.Press(World(2, 2));
  touch_.MoveTo(World(2.2f, 2));
  EXPECT_EQ(rub_->num, 1);
  touch_.Release();
}

TEST_F(RubProgressTest, TheSixPointHopVisitsItsPointsAndSkipsStepsTooCloseTogether) {
  // The test makes ten counted moves, so a limit of 20 keeps the control from completing, and
  // a_maxnum is set to match as one part in twenty.
  rub_->maxNum = 20;
  rub_->a_maxnum = 1 / 20.0f;
  rub_->isAnimi = true;
  auto knife = Make("knife", root());
  rub_->go = knife;
  std::vector<Ref<engine::Transform>> points;
  for (int i = 0; i < 6; ++i)
    points.push_back(&Make("p" + std::to_string(i), root(), {i * 100.0f - 250, 300})->transform());
  // The six points lie in a row one world unit apart, from x = -2.5 to 2.5, so the knife's x alone
  // tells which point it has reached.
  rub_->pos0 = points[0], rub_->pos1 = points[1], rub_->pos2 = points[2];
  rub_->pos3 = points[3], rub_->pos4 = points[4], rub_->pos5 = points[5];
  touch_.Press(World(0, -3));
  // This first counted move already starts a hop, to the first point; the loop then checks where
  // each hop landed before starting the next.
  touch_.MoveTo(World(1, -3));
  for (int step = 0; step < 7; ++step) {
    StepFor(0.1);
    // Step 6 expects the first point again, since the index wraps after six.
    EXPECT_NEAR(knife->transform().position().x, points[step % 6]->position().x, 1e-3) << step;
    // The strokes swing between -1 and 1, two units each, so every one counts. The first goes to
    // -1 because the finger already stands at 1.
    touch_.MoveTo(World(step % 2 ? 1.0f : -1.0f, -3));
  }
  // Eight hops in all have been started, and 8 modulo 6 is 2.
  EXPECT_EQ(rub_->pos_num, 2) << "seven hops and the one that started the loop";
  // Lets the last hop end, so that the next move is free to start one.
  StepFor(0.1);
  const int before = rub_->pos_num;
  touch_.MoveTo(World(1, -3));
  touch_.MoveTo(World(-1, -3));  // the next frame: the hop still runs
  // Two moves were made but the index goes up by one only, from 2 to 3: a move during a running
  // hop counts as a step without starting another hop.
  EXPECT_EQ(rub_->pos_num, (before + 1) % 6);
  EXPECT_EQ(rub_->num, 10) << "both counted";
  touch_.Release();
}

// In this mode the first two points give the heights of the bob and the other two the ends of the
// cut.
TEST_F(RubProgressTest, TheSawingHopAdvancesAlongTheCutAndBobs) {
  rub_->isAnimi2 = true;
  auto knife = Make("knife", root());
  rub_->go = knife;
  rub_->pos0 = &Make("up", root(), {0, 100})->transform();
  rub_->pos1 = &Make("down", root(), {0, -100})->transform();
  rub_->pos2 = &Make("start", root(), {-400, 0})->transform();
  rub_->pos3 = &Make("end", root(), {400, 0})->transform();
  touch_.Press(World(0, -3));
  touch_.MoveTo(World(1, -3));
  StepFor(0.3);
  // One step of four brings the knife a quarter of the way from x = -4 to 4, to -2, at the upper
  // height of 1.
  EXPECT_NEAR(knife->transform().position().x, -4 + 8 * 0.25f, 1e-3);
  EXPECT_NEAR(knife->transform().position().y, 1, 1e-3);
  touch_.MoveTo(World(-1, -3));
  StepFor(0.3);
  // The second step reaches the middle, x = 0, and the height changes over to -1.
  EXPECT_NEAR(knife->transform().position().x, -4 + 8 * 0.5f, 1e-3);
  EXPECT_NEAR(knife->transform().position().y, -1, 1e-3);
  touch_.Release();
}

// The same control is renamed between runs, and its name decides which part of the scene it
// changes.
TEST_F(RubProgressTest, TheBatterScenesControlsDriveItsBowlsByName) {
  auto scene = Make("lv2", root())->AddComponent<game::LV2>();
  auto sieve = MakeDragImage("lvwang1", root(), {-800, -400});
  Make("mianfen", sieve->go->transform());
  scene->lvwang1 = &sieve->gameObject();
  scene->wan = Make("wan", root(), {}, {"mianfenwan"});
  scene->jiaoban = Make("jiaoban", root());
  auto wanli = Make("wanli", scene->jiaoban->transform(), {}, {"mianhu", "mianhu1"});
  scene->tankuang_tangwan_dafadanqing = Make("tankuang", root());
  auto steps = Make("guocheng", scene->tankuang_tangwan_dafadanqing->transform(), {},
                    {"0", "1", "2", "3", "4"});
  scene->jiaoban_danbaimianfenhunhe = Make("fold", root());
  // Both bowls get the same children, so that the last check can tell the chosen bowl from the
  // other.
  for (const char* bowl : {"danqing", "danhuang"}) {
    auto b = Make(bowl, scene->jiaoban_danbaimianfenhunhe->transform());
    Make("wanli", b->transform(), {}, {"jiaoban", "zuizhong"});
  }
  // Gives -1 where there is no CanvasGroup, which keeps an object that was never faded apart from
  // one faded to 0.
  auto alpha = [](engine::Transform* t) {
    auto g = t->gameObject().GetComponent<engine::CanvasGroup>();
    return g ? g->alpha() : -1.0f;
  };
  // The control keeps its last counted point between runs. After five strokes it stands at x = 1,
  // so a run starting at 1 again would lose its first stroke.
  int side = 0;  // strokes alternate across the runs, so that every stroke counts
  auto rubAs = [&](const std::string& name, int moves) {
    rub_->gameObject().set_name(name);
    rub_->num = 0;
    rub_->maxNum = 20;
    rub_->a_maxnum = 1 / 20.0f;
    touch_.Press(World(0, -3));
    for (int i = 0; i < moves; ++i) {
      touch_.MoveTo(World(side++ % 2 ? -1.0f : 1.0f, -3));
      StepFor(0.12);
    }
    touch_.Release();
    StepFor(0.3);
  };

  // Five strokes of twenty move a quarter of the flour: the sieve's share shrinks to 0.75 and the
  // bowl's grows to 0.25.
  rubAs("point_image", 5);
  EXPECT_NEAR(sieve->go->transform().Find("mianfen")->localScale().x, 0.75f, 1e-4);
  EXPECT_NEAR(scene->wan->transform().Find("mianfenwan")->localScale().x, 0.25f, 1e-4);
  EXPECT_EQ(std::abs(sieve->go->transform().localPosition().x), 40) << "the sieve shakes";
  EXPECT_TRUE(rub_->isfrist);

  // After twelve of twenty strokes the first layer is opaque and the second stands at 0.2, which
  // fits 0.1 a stroke with the second layer starting after the tenth.
  rubAs("point_jiaoban", 12);
  EXPECT_NEAR(alpha(wanli->transform().Find("mianhu")), 1, 1e-4);
  EXPECT_NEAR(alpha(wanli->transform().Find("mianhu1")), 0.2f, 1e-4);
  // Twelve strokes turn the bowl by -120 degrees in all, which reads as 240 because Euler angles
  // are given from 0 to 360.
  EXPECT_NEAR(wanli->transform().localEulerAngles().z, 360 - 120, 1e-2);

  // Exactly maxNum strokes: the looks are complete, while the finish event would need one more
  // move.
  rubAs("point_image_danqing", 20);
  for (int i = 1; i <= 4; ++i)
    EXPECT_NEAR(alpha(steps->transform().GetChild(i)), 1, 1e-4) << i;

  // This flag picks the "danqing" bowl for the folding; ten strokes of twenty are enough to show
  // both of its layers in full.
  scene->isJiaoBan_wan1 = true;
  rubAs("point_jiaoban_", 10);
  auto& fold = scene->jiaoban_danbaimianfenhunhe->transform();
  EXPECT_NEAR(alpha(fold.Find("danqing/wanli/jiaoban")), 1, 1e-4);
  EXPECT_NEAR(alpha(fold.Find("danqing/wanli/zuizhong")), 1, 1e-4);
  EXPECT_EQ(alpha(fold.Find("danhuang/wanli/jiaoban")), -1) << "the other bowl is untouched";
}

}  // namespace
