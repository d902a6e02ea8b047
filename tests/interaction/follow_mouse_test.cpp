#include "interaction/follow_mouse.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "interaction/drag_scene.h"
#include "interaction/trigger_activation.h"
#include "platform/physics2d.h"

using namespace drag_test;
using game::FollowMouse;
using game::FollowStartType;
using game::MyMessage;
using game::UIInteractiveItem;
using game::UIInteractiveManager;

namespace {

class FollowMouseTest : public DragScene {
 protected:
  FollowMouseTest() { tool_ = MakeImage("Tool", canvas_->transform(), {-600, 0}); }

  // A sequencer holding the follow step, which acts on "Tool", and a step after it that waits.
  // The sequencer has started (and initialised its steps) but not played.
  Ref<FollowMouse> MakeStep(const std::function<void(FollowMouse&)>& configure) {
    Ref<RectTransform> seq = MakeRect("Seq", canvas_->transform(), {0, 450});
    seq->gameObject().SetActive(false);
    step_ = MakeRect("Follow", *seq)->gameObject().AddComponent<FollowMouse>();
    step_->InteractiveItem = &tool_->gameObject();
    configure(*step_);
    MakeRect("Wait", *seq)->gameObject().AddComponent<UIInteractiveItem>();
    seq_ = seq->gameObject().AddComponent<UIInteractiveManager>();
    seq_->AutoPlayFirst = false;
    seq_->ShakeWhenDisable2 = false;
    seq->gameObject().SetActive(true);
    Step();
    return step_;
  }
  // A message whose every delivery writes `entry` to the journal.
  MyMessage Probe(const std::string& entry) {
    Ref<JournalProbe> p = GameObject::Create("Probe")->AddComponent<JournalProbe>();
    p->journal = &journal_;
    p->entry = entry;
    return MyMessage(&p->gameObject(), "Play", "", nullptr);
  }
  int Count(const std::string& entry) const {
    return static_cast<int>(std::count(journal_.begin(), journal_.end(), entry));
  }
  // A picture with a box collider over its whole rectangle, optionally a trigger target.
  Ref<Image> MakePad(const std::string& name, Vec2 pos, bool activation) {
    Ref<Image> pad = MakeTarget(name, pos);
    pad->rectTransform().set_sizeDelta({400, 400});
    pad->gameObject().AddComponent<BoxCollider2D>()->size = {400, 400};
    if (activation) pad->gameObject().AddComponent<game::TriggerActivation>();
    return pad;
  }
  Vec2 ToolXY() const { return Vec2(tool_->transform().position()); }

  Ref<Image> tool_;
  Ref<FollowMouse> step_;
  Ref<UIInteractiveManager> seq_;
};

// A press on the tool starts following; nothing is reached 150 UI units from a 100-wide plate,
// 70 units away the arrival message goes out once, the tool moves onto the plate in 0.5 s while
// the finger wanders, and the sequence advances after the wait.
TEST_F(FollowMouseTest, DistanceModeMovesOntoTheTargetAndAdvancesAfterTheWait) {
  Ref<Image> plate = MakeTarget("Plate", {300, 0});
  Ref<FollowMouse> step = MakeStep([&](FollowMouse& s) {
    s.followStartType = FollowStartType::ClickStart;
    s.targetPosGO = &plate->gameObject();
    s.actionMessage = Probe("arrive");
    s.actionWaitTime = 0.3f;
  });
  EXPECT_FLOAT_EQ(step->targetDistance, 1) << "the plate's width in world units";
  seq_->Play();
  EXPECT_FALSE(step->isDraging) << "waits for a press";

  touch_.PressOn("Tool");
  EXPECT_TRUE(step->isDraging);
  EXPECT_EQ(Plays(FollowMouse::kStartSound), 1);
  touch_.MoveTo(At({150, 0}), 10);
  EXPECT_LT(Vec2::Distance(ToolXY(), Vec2(World(At({150, 0})))), 1e-3f) << "follows the finger";
  EXPECT_EQ(Count("arrive"), 0);
  touch_.MoveTo(At({230, 0}), 2);
  EXPECT_EQ(Count("arrive"), 1);
  EXPECT_TRUE(step->inAction);
  touch_.MoveTo(At({-400, 300}), 20);
  EXPECT_EQ(Count("arrive"), 1);
  StepFor(0.3);
  EXPECT_LT(Vec2::Distance(ToolXY(), Vec2(plate->transform().position())), 1e-3f);
  EXPECT_EQ(seq_->currentIndex, 0) << "the wait is not over";
  StepFor(0.2);
  EXPECT_EQ(seq_->currentIndex, 1);
  EXPECT_FALSE(step->enabled());
}

// Checks come only after more than 20 UI units of movement since the last one; over a target
// every check activates it, InTriggerMessage goes out at most every 0.1 s, and the tenth send
// completes the step.
TEST_F(FollowMouseTest, TriggerModeChecksEveryTwentyUnitsAndTheTenthSendCompletes) {
  Ref<Image> pad = MakePad("Pad", {0, 0}, true);
  int activations = 0;
  pad->gameObject().GetComponent<game::TriggerActivation>()->OnTrigger.AddListener(
      [&](Vec3, Ref<GameObject> by) {
        ++activations;
        EXPECT_EQ(by.get(), &step_->gameObject());
      });
  Ref<FollowMouse> step = MakeStep([&](FollowMouse& s) {
    s.isTriggerCheck = true;
    s.useTriggerValue = true;
    s.targetTriggers = {Ref<Transform>(&pad->transform())};
    s.InTriggerMessage = Probe("in");
    s.OutTriggerMessage = Probe("out");
  });

  touch_.Press(At({-500, 0}));
  seq_->Play();
  Step();
  const int first = log_.Count(FollowMouse::kCheckLog);
  EXPECT_EQ(first, 1) << "the first frame is far from the start point";
  EXPECT_EQ(Count("out"), 1);
  JumpTo(At({-481, 0}));
  EXPECT_EQ(log_.Count(FollowMouse::kCheckLog), first) << "19 units: no check";
  JumpTo(At({-479, 0}));
  EXPECT_EQ(log_.Count(FollowMouse::kCheckLog), first + 1) << "21 units: one check";

  double firstSend = -1, completedAt = -1;
  for (int frame = 0; frame < 200 && completedAt < 0; ++frame) {
    JumpTo(At({frame % 2 ? 50.0f : -50.0f, 0}));
    if (firstSend < 0 && Count("in") == 1) firstSend = Time::time();
    if (Count("in") == 9) {
      EXPECT_EQ(seq_->currentIndex, 0);
    }
    if (seq_->currentIndex == 1) completedAt = Time::time();
  }
  ASSERT_GT(completedAt, 0);
  EXPECT_EQ(Count("in"), 10);
  EXPECT_GE(completedAt - firstSend, 0.9);
  EXPECT_GT(activations, 10) << "every check over the pad activates it";
  EXPECT_FALSE(step->enabled());
  EXPECT_GE(step->triggerValue, 1.0f);
}

// A listed target under the point that carries no TriggerActivation has nothing to activate:
// the hit is passed over, no InTriggerMessage goes out and no progress is counted.
TEST_F(FollowMouseTest, ListedTargetWithoutActivationIsPassedOver) {
  Ref<Image> plain = MakePad("Plain", {0, 0}, false);
  Ref<FollowMouse> step = MakeStep([&](FollowMouse& s) {
    s.isTriggerCheck = true;
    s.useTriggerValue = true;
    s.targetTriggers = {Ref<Transform>(&plain->transform())};
    s.InTriggerMessage = Probe("in");
    s.OutTriggerMessage = Probe("out");
  });
  touch_.Press(At({-500, 0}));
  seq_->Play();
  for (int frame = 0; frame < 60; ++frame)
    JumpTo(At({frame % 2 ? 50.0f : -50.0f, 0}));
  EXPECT_EQ(Count("in"), 0);
  EXPECT_GT(Count("out"), 30) << "every check reports that no target is there";
  EXPECT_FLOAT_EQ(step->triggerValue, 0);
  EXPECT_EQ(seq_->currentIndex, 0);
}

// Enabling an AutoStart tool puts it under the finger through the camera at once, as the
// following frames do, not at the raw screen coordinates.
TEST_F(FollowMouseTest, AutoStartPlacesTheToolUnderTheFingerWhenEnabled) {
  MakeStep([](FollowMouse& s) { s.NotCancel = true; });
  touch_.Press(At({-300, 100}));
  seq_->Play();
  EXPECT_LT(Vec2::Distance(ToolXY(), Vec2(World(At({-300, 100})))), 1e-3f);
  EXPECT_FLOAT_EQ(tool_->transform().localPosition().z, 0);
  EXPECT_EQ(Plays(FollowMouse::kStartSound), 1);
}

// What a release does, by start type and cancel setting.
TEST_F(FollowMouseTest, ReleaseEndsOrKeepsTheStep) {
  struct Case {
    std::string name;
    FollowStartType start;
    bool notCancel, reset;
    int dragEnds, cancels;
    bool enabledAfter;
  };
  const std::vector<Case> cases = {
      {"click start cancels, drag end twice", FollowStartType::ClickStart, false, false, 2, 1,
       false},
      {"click start kept", FollowStartType::ClickStart, true, true, 1, 0, true},
      {"auto start cancels", FollowStartType::AutoStart, false, false, 1, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    journal_.clear();
    Ref<FollowMouse> step = MakeStep([&](FollowMouse& s) {
      s.followStartType = c.start;
      s.NotCancel = c.notCancel;
      s.positionResetWhenUntouch = c.reset;
      s.cancelMessage = Probe("cancel");
      s.dragEndMsg = Probe("dragEnd");
    });
    tool_->transform().set_localPosition({-600, 0, 0});
    if (c.start == FollowStartType::AutoStart) {
      touch_.Press(Screen(tool_->transform()));
      seq_->Play();
      journal_.clear();
    } else {
      seq_->Play();
      journal_.clear();
      touch_.PressOn("Tool");
    }
    touch_.MoveTo(At({-200, -100}), 5);
    EXPECT_TRUE(step->isDraging);
    touch_.Release();
    Step();
    EXPECT_EQ(Count("dragEnd"), c.dragEnds);
    EXPECT_EQ(Count("cancel"), c.cancels);
    EXPECT_EQ(step->enabled(), c.enabledAfter);
    EXPECT_FALSE(step->isDraging);
    if (c.reset) {
      EXPECT_EQ(tool_->transform().localPosition(), Vec3(0, 0, 0));
    }
    DestroyImmediate(seq_->gameObject());
    Step();
  }
}

}  // namespace
