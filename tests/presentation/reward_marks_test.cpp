#include "presentation/reward_marks.h"

#include <utility>
#include <vector>

#include "platform/sound.h"
#include "presentation/ui_move_anim.h"
#include "support/ui_fixture.h"

using namespace engine;
using game::MarkDisplayEffect;
using game::MarkDisplayEffect2;

namespace {

class RewardMarksTest : public testing_support::UITest {
 protected:
  RewardMarksTest() {
    MakeMainCamera();
    canvas_ = MakeCanvas("Canvas", 0, Camera::main());
    Ref<RectTransform> root = MakeRect("Marks", canvas_->transform());
    Ref<RectTransform> mark = MakeRect("Mark", *root, {2000, 2000});
    MakeRect("star", *mark)->gameObject().AddComponent<game::UIRotate>()->AutoStart = false;
    effect_ = root->gameObject().AddComponent<MarkDisplayEffect>();
    effect_->prefab = &mark->gameObject();
    effect_->screenCenterPos = MakeRect("center", *root);
    effect_->pos1 = MakeRect("pos1", *root);
    effect_->pos2 = MakeRect("pos2", *root);
    box_ = MakeRect("box", canvas_->transform(), {600, -300});
  }
  int Marks() {
    int n = 0;
    engine().ForEachObject([&](GameObject& g) { n += g.name() == "Mark" ? 1 : 0; }, true);
    return n - 1;  // the template
  }
  int Plays(const std::string& name) { return engine().Get<SoundPlayer>().PlayCount(name); }

  // The second effect beside the first, on the same mark template and markers.
  Ref<MarkDisplayEffect2> Second() {
    Ref<MarkDisplayEffect2> e = effect_->gameObject().AddComponent<MarkDisplayEffect2>();
    e->prefab = effect_->prefab;
    e->screenCenterPos = effect_->screenCenterPos;
    e->pos1 = effect_->pos1;
    e->pos2 = effect_->pos2;
    return e;
  }

  Ref<Canvas> canvas_;
  Ref<MarkDisplayEffect> effect_;
  Ref<RectTransform> box_;
};

// Whatever the count, one mark pops up one world unit above the start, flies into the target
// and is gone 2.15 s after the call, with its three sounds.
TEST_F(RewardMarksTest, OneMarkPopsFliesIntoTheTargetAndGoes) {
  for (int count : {1, 3}) {
    SCOPED_TRACE(count);
    engine().Get<SoundPlayer>().ClearRecords();
    const Vec3 start{-2, 1, effect_->pos1->position().z};
    effect_->Create(start, box_, count);
    EXPECT_EQ(Marks(), 1);
    EXPECT_EQ(Plays(MarkDisplayEffect::kStartSound), 1);
    StepFor(0.2);
    Ref<Transform> mark = canvas_->transform().Find("Mark");
    ASSERT_TRUE(mark) << "made under the top-most ancestor";
    EXPECT_NEAR(Vec3::Distance(mark->position(), start + Vec3{0, 1, 0}), 0, 1e-3);
    EXPECT_FLOAT_EQ(mark->localScale().x, 1);
    EXPECT_FALSE(box_->Find("Mark")) << "still popping";
    StepFor(0.3);
    mark = box_->Find("Mark");
    ASSERT_TRUE(mark) << "re-parented under the target at 0.4 s";
    StepFor(0.8);
    EXPECT_NEAR(Vec3::Distance(mark->position(), box_->position()), 0, 1e-3);
    EXPECT_EQ(Plays(MarkDisplayEffect::kFlightSound), 1);
    StepFor(0.8);
    EXPECT_EQ(Plays("小成功"), 1);
    EXPECT_EQ(Marks(), 1) << "fading";
    StepFor(0.1);
    EXPECT_EQ(Marks(), 0);
  }
  // From the screen centre by default.
  effect_->Create(Ref<Transform>(box_));
  Step();
  EXPECT_EQ(Marks(), 1);
  EXPECT_FALSE(log_.Contains(LogLevel::Error, ""));
}

// The second effect flies three marks for a count of 3 or more, two for 2 and one otherwise,
// with one set of sounds per call; all reach the target and are gone about 3.3 s later.
TEST_F(RewardMarksTest, SecondEffectFliesOneToThreeMarks) {
  Ref<MarkDisplayEffect2> second = Second();
  for (auto [count, marks] :
       std::vector<std::pair<int, int>>{{5, 3}, {3, 3}, {2, 2}, {1, 1}, {0, 1}}) {
    SCOPED_TRACE(count);
    engine().Get<SoundPlayer>().ClearRecords();
    second->Create(Ref<Transform>(box_), count);
    Step();
    EXPECT_EQ(Marks(), marks);
    StepFor(2.4);
    int arrived = 0;
    for (Transform* c : box_->children())
      arrived += c->name() == "Mark" ? 1 : 0;
    EXPECT_EQ(arrived, marks);
    EXPECT_EQ(Plays(MarkDisplayEffect2::kStartSound), 1);
    EXPECT_EQ(Plays(MarkDisplayEffect2::kFlightSound), 1);
    EXPECT_EQ(Plays("小成功"), 1);
    StepFor(1);
    EXPECT_EQ(Marks(), 0);
  }
}

// A later flight to an end position moves the shared end marker; a mark already re-parented
// under it follows it there.
TEST_F(RewardMarksTest, MarkInTheEndMarkerFollowsItToALaterEnd) {
  const Vec3 z{0, 0, effect_->pos2->position().z};
  effect_->Create(Vec3{-3, 0, 0} + z, Vec3{3, 2, 0} + z);
  StepFor(0.5);
  Ref<Transform> first = effect_->pos2->Find("Mark");
  ASSERT_TRUE(first);
  effect_->Create(Vec3{-3, 0, 0} + z, Vec3{-4, -2, 0} + z);
  StepFor(0.8);
  EXPECT_NEAR(Vec3::Distance(first->position(), Vec3{-4, -2, 0} + z), 0, 1e-3);
  EXPECT_EQ(effect_->pos2->childCount(), 2);
}

}  // namespace
