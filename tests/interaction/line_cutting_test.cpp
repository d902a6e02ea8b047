#include "interaction/line_cutting.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/delay_call.h"
#include "interaction/drag_scene.h"
#include "interaction/trigger_activation.h"

using namespace drag_test;
using game::DrawLineAndScissorsGame;
using game::JianDaoCtrl;

namespace {

// The end point's reaction in these scenes: takes the scissors and reports the arrival.
class ArrivalReport : public game::DragItemAnimLauncher {
 public:
  void AnimPlay(Ref<GameObject> targetGO) override {
    DragItemActionStart(targetGO);
    finEvent.Invoke();
  }
};

float Z(const Ref<Transform>& t) {
  return std::remainder(t->localEulerAngles().z, 360.0f);
}

class LineCuttingTest : public DragScene {
 protected:
  // Scissors to drag, three cut points with the report on the last, the automatic pair.
  Ref<DrawLineAndScissorsGame> MakeGame(float animTime) {
    scissors_ = MakeItem("Scissors");
    TriggerOf(scissors_)->IsTriggerInOrder = true;
    Ref<RectTransform> points = MakeRect("Points", canvas_->transform(), {0, 200}, {800, 100});
    for (int i = 0; i < 3; ++i)
      MakeImage("P" + std::to_string(i), *points, {-300.0f + 300.0f * i, 0}, {40, 40});
    Find("P2")->AddComponent<ArrivalReport>();
    Ref<DrawLineAndScissorsGame> game =
        MakeRect("Cut", canvas_->transform())->gameObject().AddComponent<DrawLineAndScissorsGame>();
    game->pointParent = Ref<Transform>(points.get());
    game->jianDaoDragItem = scissors_;
    game->jianDaoMoveSlot = Ref<Transform>(MakeRect("AutoScissors", canvas_->transform()).get());
    game->jianDaoCtrl = game->jianDaoMoveSlot->gameObject().AddComponent<JianDaoCtrl>();
    game->animTime = animTime;
    game->finEvent.AddListener([this] { journal_.push_back("fin"); });
    Step();
    return game;
  }
  void CutThroughPoints() {
    touch_.PressOn("Scissors");
    for (const char* p : {"P0", "P1", "P2"})
      touch_.MoveTo(Screen(Find(p)->transform()), 1);
  }
  Ref<game::DragItem> scissors_;
};

// After the last point the automatic scissors slide from the first point to the last in
// animTime, snipping twice a second (2 x animTime rounded half to even), and the step ends;
// with no time the step ends at once with the success and one snip sound.
TEST_F(LineCuttingTest, AutomaticSlideAfterTheLastPoint) {
  struct Case {
    float animTime;
    int snips;
  };
  for (Case c : {Case{2, 4}, Case{0.2f, 0}, Case{0, 1}}) {
    SCOPED_TRACE(c.animTime);
    Ref<DrawLineAndScissorsGame> game = MakeGame(c.animTime);
    game->Play();
    EXPECT_TRUE(scissors_->isActive);
    const int before = Plays(JianDaoCtrl::kSound);
    CutThroughPoints();
    if (c.animTime <= 0) {
      EXPECT_EQ(journal_, std::vector<std::string>{"fin"});
      EXPECT_EQ(Plays(JianDaoCtrl::kSound) - before, 1);
      EXPECT_TRUE(scissors_->gameObject().activeSelf());
    } else {
      EXPECT_FALSE(scissors_->gameObject().activeSelf());
      const Ref<Transform> slot = game->jianDaoMoveSlot;
      EXPECT_FLOAT_EQ(slot->GetComponent<CanvasGroup>()->alpha(), 1);
      StepFor(c.animTime / 2);
      const Vec3 mid = (game->startPos->position() + game->endPos->position()) / 2;
      if (c.animTime >= 1) {
        EXPECT_NEAR(slot->position().x, mid.x, 0.06f) << "linear slide";
      }
      EXPECT_TRUE(journal_.empty());
      StepFor(c.animTime / 2 + 0.02);
      EXPECT_EQ(journal_, std::vector<std::string>{"fin"});
      EXPECT_EQ(Plays(JianDaoCtrl::kSound) - before, c.snips);
      EXPECT_TRUE(scissors_->gameObject().activeSelf());
      EXPECT_FLOAT_EQ(slot->GetComponent<CanvasGroup>()->alpha(), 0);
    }
    touch_.Release();
    for (const char* n : {"Scissors", "Points", "Cut", "AutoScissors"})
      Destroy(*Find(n));
    journal_.clear();
    StepFor(0.3);
  }
}

// A point parent of one child keeps the scene's start and end and says so; no scissors is an
// error.
TEST_F(LineCuttingTest, TooFewPointsAndNoScissors) {
  Ref<RectTransform> points = MakeRect("Points", canvas_->transform());
  MakeRect("Only", *points);
  Ref<DrawLineAndScissorsGame> game =
      MakeRect("Cut", canvas_->transform())->gameObject().AddComponent<DrawLineAndScissorsGame>();
  game->pointParent = Ref<Transform>(points.get());
  Ref<Transform> start(MakeRect("SceneStart", canvas_->transform()).get());
  game->startPos = start;
  Step();
  EXPECT_TRUE(log_.Contains(DrawLineAndScissorsGame::kTooFewLog));
  EXPECT_EQ(game->startPos, start);
  game->Play();
  EXPECT_TRUE(log_.Contains(DrawLineAndScissorsGame::kNoScissorsLog));
}

// One snip opens the blades to +-angle1, closes them to +-angle2 and rests them, in phases of
// t*t/4, t*t/2 and t*t/4 seconds; the repeating snip keeps one entry however often it starts.
TEST_F(LineCuttingTest, BladeSnipPhases) {
  for (float t : {0.5f, 1.0f}) {
    SCOPED_TRACE(t);
    Ref<RectTransform> root = MakeRect("Blades", canvas_->transform());
    Ref<JianDaoCtrl> ctrl = root->gameObject().AddComponent<JianDaoCtrl>();
    ctrl->item1 = Ref<Transform>(MakeRect("B1", *root).get());
    ctrl->item2 = Ref<Transform>(MakeRect("B2", *root).get());
    ctrl->time = t;
    Step();
    // Frames that end exactly with each phase.
    constexpr double kDt = 0.0625;
    ctrl->AnimPlay();
    StepFor(t * t * 0.25, kDt);
    EXPECT_NEAR(Z(ctrl->item1), 14, 1e-2);
    EXPECT_NEAR(Z(ctrl->item2), -14, 1e-2);
    StepFor(t * t * 0.5, kDt);
    EXPECT_NEAR(Z(ctrl->item1), -6, 1e-2);
    EXPECT_NEAR(Z(ctrl->item2), 6, 1e-2);
    StepFor(t * t * 0.25, kDt);
    EXPECT_NEAR(Z(ctrl->item1), 0, 1e-2);
    EXPECT_NEAR(Z(ctrl->item2), 0, 1e-2);
    Destroy(root->gameObject());
    Step();
  }
  Ref<JianDaoCtrl> ctrl =
      MakeRect("Loop", canvas_->transform())->gameObject().AddComponent<JianDaoCtrl>();
  ctrl->AnimLoopPlay();
  ctrl->AnimLoopPlay();
  const auto& actions = game::Singleton<game::LoopExec>::Instance()->actions;
  EXPECT_EQ(std::count_if(actions.begin(), actions.end(),
                          [](const auto& a) { return a.key == JianDaoCtrl::kLoopKey; }),
            1);
  ctrl->AnimLoopStop();
  ctrl->AnimLoopStop();
  EXPECT_TRUE(std::none_of(actions.begin(), actions.end(),
                           [](const auto& a) { return a.key == JianDaoCtrl::kLoopKey; }));
}

// The stretched line sits between its ends, turned toward the end, as long as they are apart
// in canvas units; hidden it stops following.
TEST_F(LineCuttingTest, StretchedLineFollowsItsEnds) {
  Ref<Image> wire = MakeImage("Wire", canvas_->transform(), {}, {10, 10});
  Ref<game::DrawLineManager> line = wire->gameObject().AddComponent<game::DrawLineManager>();
  line->image = wire;
  line->startPos = Ref<Transform>(MakeRect("From", canvas_->transform(), {0, 0}).get());
  line->endPos = Ref<Transform>(MakeRect("To", canvas_->transform(), {300, 0}).get());
  Step();
  EXPECT_FALSE(wire->gameObject().activeSelf());
  line->Show();
  Step();
  auto* rt = dynamic_cast<RectTransform*>(&wire->transform());
  EXPECT_NEAR(rt->sizeDelta().y, 300, 1e-2);
  EXPECT_NEAR(rt->sizeDelta().x, 10, 1e-4);
  EXPECT_NEAR(rt->anchoredPosition().x, 150, 1e-2);
  EXPECT_NEAR(Z(Ref<Transform>(rt)), -90, 1e-2) << "up axis toward the end";
}

// A trigger on the cut opens the halves 1.5 s later; they swing for 0.5 s, fade for 0.5 s and
// the finish message goes out; the collider is off after the first trigger.
TEST_F(LineCuttingTest, CutOpenSwingsApartAndReports) {
  Ref<RectTransform> root = MakeRect("Melon", canvas_->transform());
  Ref<RectTransform> zone = MakeRect("Zone", *root);
  Ref<game::TriggerActivation> trigger = zone->gameObject().AddComponent<game::TriggerActivation>();
  Ref<BoxCollider2D> box = zone->gameObject().AddComponent<BoxCollider2D>();
  Ref<game::CutOpen> cut = root->gameObject().AddComponent<game::CutOpen>();
  cut->left = Ref<Transform>(MakeRect("Left", *root).get());
  cut->right = Ref<Transform>(MakeRect("Right", *root).get());
  Ref<JournalProbe> probe = GameObject::Create("Host")->AddComponent<JournalProbe>();
  probe->journal = &journal_;
  cut->finishMessage.TargetGO = &probe->gameObject();
  Step();
  trigger->Activation(Ref<GameObject>(&zone->gameObject()));
  EXPECT_FALSE(box->enabled());
  StepFor(1.4);
  EXPECT_NEAR(Z(cut->left), 0, 1e-3);
  StepFor(0.7);
  EXPECT_NEAR(Z(cut->left), 90, 1e-2);
  EXPECT_TRUE(journal_.empty());
  StepFor(0.55);
  EXPECT_EQ(journal_, std::vector<std::string>{"message"});
}

// Without chains the guided scissors finish 1 s after Play; a later ShowNext finishes again.
TEST_F(LineCuttingTest, GuidedScissorsWithoutChains) {
  Ref<game::JianDaoWithArrowBtn> guided = MakeRect("Guided", canvas_->transform())
                                              ->gameObject()
                                              .AddComponent<game::JianDaoWithArrowBtn>();
  guided->finEvent.AddListener([this] { journal_.push_back("fin"); });
  Step();
  guided->Play();
  StepFor(0.95);
  EXPECT_TRUE(journal_.empty());
  StepFor(0.1);
  EXPECT_EQ(journal_.size(), 1u);
  guided->ShowNext();
  EXPECT_EQ(journal_.size(), 2u);
}

}  // namespace
