#include "interaction/item_action_trigger.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "interaction/drag_item_anim.h"
#include "interaction/drag_scene.h"
#include "interaction/trigger_activation.h"
#include "platform/physics2d.h"
#include "presentation/progress_bar.h"
#include "presentation/view_item_display.h"

using namespace drag_test;
using game::DragItem;
using game::ItemActionTrigger;

namespace {

using Journal = std::vector<std::string>;

// A reaction that only notes the hint asked of it by name.
class HintNotingLauncher : public game::DragItemAnimLauncher {
 public:
  std::vector<std::string>* journal = nullptr;
  void ShowGuide() override {
    if (journal) journal->push_back("hint " + gameObject().name());
  }
};
const auto kRegHintNotingLauncher =
    Register<HintNotingLauncher, game::DragItemAnimLauncher>("DragTestHintNotingLauncher");

class ItemActionTriggerTest : public DragScene {
 protected:
  // An armed item under the finger, with its targets at anchored positions of the canvas.
  template <class Trigger = ItemActionTrigger>
  Ref<DragItem> ArmedItem(const std::vector<std::pair<std::string, Vec2>>& targets) {
    Ref<DragItem> item = MakeItem<Trigger>("Apple");
    std::vector<Ref<Transform>> list;
    for (const auto& [name, pos] : targets)
      list.emplace_back(&MakeTarget(name, pos)->transform());
    Step();
    item->ChangeTarget(list);
    item->Play();
    Watch(item);
    return item;
  }
  std::vector<std::string> Names(const std::vector<Ref<Transform>>& list) {
    std::vector<std::string> out;
    for (const auto& t : list)
      out.push_back(t ? t->gameObject().name() : "(gone)");
    return out;
  }
};

// One-shot mode: the radius is 50 x 1.5 UI units; the countdown is shared by all targets; in
// order only the first target counts and is hinted. The finger lands on a point for one frame.
TEST_F(ItemActionTriggerTest, OneShotRadiusCountdownAndOrder) {
  struct Case {
    std::string name;
    int triggerTime;
    bool inOrder;
    std::vector<Vec2> stops;  // anchored points the finger visits, one frame each
    Journal journal;
    std::vector<std::string> left;
  };
  const Vec2 a{300, 0}, b{300, 300}, away{-300, -300};
  const std::vector<Case> cases = {
      {"0.74 short fires", 1, false, {a - Vec2{74, 0}}, {"arrive A"}, {"B"}},
      {"0.76 short does not", 1, false, {a - Vec2{76, 0}}, {}, {"A", "B"}},
      {"countdown 2 keeps the first target",
       2,
       false,
       {a, away, a},
       {"arrive A", "arrive A"},
       {"B"}},
      {"countdown 2, second arrival elsewhere",
       2,
       false,
       {a, away, b},
       {"arrive A", "arrive B"},
       {"A"}},
      {"a negative count never removes",
       -1,
       false,
       {a, away, a},
       {"arrive A", "arrive A"},
       {"A", "B"}},
      {"in order B first does nothing",
       1,
       true,
       {b, away, a, away, b},
       {"arrive A", "arrive B", "trigger finMsg"},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Ref<DragItem> item = ArmedItem({{"A", a}, {"B", b}});
    Ref<ItemActionTrigger> trigger = TriggerOf(item);
    trigger->triggerTime = c.triggerTime;
    trigger->IsTriggerInOrder = c.inOrder;
    touch_.PressOn("Apple");
    journal_.clear();
    if (c.inOrder) {
      ASSERT_TRUE(ArrowShown());
      EXPECT_LT(Vec3::Distance(guide_->arrow->position(), trigger->targetTrans[0]->position()),
                1e-3)
          << "the hint points at the first target";
    }
    for (Vec2 stop : c.stops)
      JumpTo(At(stop));
    EXPECT_EQ(journal_, c.journal);
    EXPECT_EQ(Names(trigger->targetTrans), c.left);
    EXPECT_TRUE(item->isPickUp) << "without a reaction the item stays held";
    touch_.Release();
    StepFor(0.3);
    DestroyImmediate(item->gameObject());
    for (const char* n : {"A", "B", "Step", "Step"})
      if (Ref<GameObject> g = Find(n)) DestroyImmediate(*g);
    journal_.clear();
  }
}

// Targets that are gone or switched off while the item is held. A destroyed one is passed over
// whatever checkDisableGO says (it has no position left); an inactive one is passed over only
// without checkDisableGO. Either way the walk goes on to the next target.
TEST_F(ItemActionTriggerTest, GoneAndInactiveTargetsWhileHeld) {
  struct Case {
    bool checkDisableGO;
    bool destroy;  // else deactivated
    Journal journal;
  };
  const std::vector<Case> cases = {
      {true, true, {"arrive Live"}},
      {false, true, {"arrive Live"}},
      {true, false, {"arrive Off", "arrive Live"}},
      {false, false, {"arrive Live"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.checkDisableGO ? "checked" : "unchecked") +
                 (c.destroy ? ", destroyed" : ", inactive"));
    // Two close targets with a countdown of 2 both answer in one frame, as scenes expect.
    Ref<DragItem> item = ArmedItem({{"Off", {300, 0}}, {"Live", {320, 0}}});
    Ref<ItemActionTrigger> trigger = TriggerOf(item);
    trigger->checkDisableGO = c.checkDisableGO;
    trigger->triggerTime = 2;
    touch_.PressOn("Apple");
    Ref<GameObject> off = Find("Off");
    if (c.destroy)
      DestroyImmediate(*off);
    else
      off->SetActive(false);
    log_.Clear();
    journal_.clear();
    JumpTo(At({310, 0}));
    EXPECT_EQ(journal_, c.journal);
    EXPECT_FALSE(log_.Contains(LogLevel::Error, ""));
    touch_.Release();
    StepFor(0.3);
    DestroyImmediate(item->gameObject());
    for (const char* n : {"Live", "Step", "Step"})
      if (Ref<GameObject> g = Find(n)) DestroyImmediate(*g);
    if (!c.destroy) DestroyImmediate(*off);
  }
}

// The trigger keeps what it last checked of its targets (alive, switched on) while the scenes'
// structure stands; every change that can make that stale must show in the next frame's tests
// exactly as a fresh check would: an entry replaced in place, a target switched on again, the
// check of switched-off targets turned on, and a target moved into reach, by itself or by its
// parent. The one target arriving empties the list, so the trigger's finish follows.
TEST_F(ItemActionTriggerTest, WhatTheTriggerKeepsOfItsTargetsNeverGoesStale) {
  struct Case {
    std::string name;
    bool checkDisableGO;
    bool startOff;                                                     // "A" switched off when held
    void (*change)(ItemActionTrigger&, GameObject& a, GameObject& c);  // between two frames
    Journal journal;
  };
  const std::vector<Case> cases = {
      {"an entry replaced in place",
       true,
       false,
       [](ItemActionTrigger& t, GameObject&, GameObject& c) { t.targetTrans[0] = &c.transform(); },
       {"arrive C", "trigger finMsg"}},
      {"a target switched on again",
       false,
       true,
       [](ItemActionTrigger&, GameObject& a, GameObject&) { a.SetActive(true); },
       {"arrive A", "trigger finMsg"}},
      {"switched-off targets checked again",
       false,
       true,
       [](ItemActionTrigger& t, GameObject&, GameObject&) { t.checkDisableGO = true; },
       {"arrive A", "trigger finMsg"}},
      {"a target carried into reach by its parent",
       true,
       false,
       [](ItemActionTrigger&, GameObject& a, GameObject&) {
         a.transform().parent()->gameObject().GetComponent<RectTransform>()->set_anchoredPosition(
             {600, 300});
       },
       {"arrive A", "trigger finMsg"}},
      {"a target moved into reach",
       true,
       false,
       [](ItemActionTrigger&, GameObject& a, GameObject&) {
         a.GetComponent<RectTransform>()->set_anchoredPosition({300, 0});
       },
       {"arrive A", "trigger finMsg"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // "A" starts where the finger will be, unless it is moved there; "C" is in no list.
    const bool moved = c.name == "a target moved into reach" ||
                       c.name == "a target carried into reach by its parent";
    const Vec2 aAt = moved ? Vec2{-300, -300} : Vec2{300, 0};
    Ref<DragItem> item = ArmedItem({{"A", aAt}});
    Ref<GameObject> other = MakeTarget("C", {300, 0})->gameObject();
    Ref<ItemActionTrigger> trigger = TriggerOf(item);
    trigger->checkDisableGO = c.checkDisableGO;
    Ref<GameObject> a = Find("A");
    if (c.name == "an entry replaced in place")
      a->GetComponent<RectTransform>()->set_anchoredPosition({-300, -300});
    if (c.startOff) a->SetActive(false);
    Ref<GameObject> holder = GameObject::Create("Holder", a->transform().parent());
    holder->AddComponent<RectTransform>();
    if (c.name == "a target carried into reach by its parent")
      a->transform().SetParent(&holder->transform(), true);
    touch_.PressOn("Apple");
    JumpTo(At({0, -300}));
    JumpTo(At({10, -300}));  // held frames: the trigger has looked at its targets
    journal_.clear();
    c.change(*trigger, *a, *other);
    JumpTo(At({300, 0}));
    EXPECT_EQ(journal_, c.journal);
    touch_.Release();
    StepFor(0.3);
    DestroyImmediate(item->gameObject());
    if (a) DestroyImmediate(*a);
    DestroyImmediate(*holder);
    DestroyImmediate(*other);
    for (const char* n : {"Step", "Step"})
      if (Ref<GameObject> g = Find(n)) DestroyImmediate(*g);
    journal_.clear();
  }
}

// The trigger keeps its targets' positions and passes over those plainly out of reach in one
// sweep before it walks the rest; in a long run of random changes of everything that decides
// the tests (targets moved by themselves or their parent or to a point that is not a number,
// reparented, destroyed, switched off and on, the list edited, the modes, the radius, the check
// point moved, swapped, unset or destroyed), every frame
// answers exactly as the plain walk over the live targets does: the same arrivals in the same
// order, with the same removals, and the same rubs in continuous mode.
TEST_F(ItemActionTriggerTest, TheReachSweepAnswersAsThePlainWalkThroughRandomChanges) {
  Ref<DragItem> item = ArmedItem({});
  Ref<ItemActionTrigger> trigger = TriggerOf(item);
  Ref<RectTransform> holder = MakeRect("Holder", canvas_->transform(), {40, -30}, {300, 300});
  Ref<RectTransform> probe = MakeRect("Probe", canvas_->transform(), {0, 0}, {10, 10});
  // A second check point, destroyed and made again now and then.
  Ref<RectTransform> spare = MakeRect("Spare", canvas_->transform(), {0, 0}, {10, 10});
  std::mt19937 rng(38);
  auto uniform = [&rng](float lo, float hi) {
    return std::uniform_real_distribution<float>(lo, hi)(rng);
  };
  auto pick = [&rng](std::size_t n) {
    return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng);
  };
  std::vector<Ref<GameObject>> pool;
  int made = 0;
  auto makeTarget = [&] {
    Ref<Image> image =
        MakeTarget("T" + std::to_string(made++), {uniform(-300, 300), uniform(-300, 300)});
    pool.emplace_back(&image->gameObject());
    return Ref<Transform>(&image->transform());
  };
  for (int i = 0; i < 16; ++i)
    makeTarget();
  std::vector<Ref<Transform>> list;
  for (int i = 0; i < 13; ++i)
    list.emplace_back(&pool[static_cast<std::size_t>(i)]->transform());
  trigger->targetTrans = list;
  trigger->checkPoint = probe;
  trigger->isShowGuide = false;
  trigger->triggerTime = 1 << 30;
  trigger->isActive = true;

  auto anyTarget = [&]() -> Ref<GameObject> { return pool[pick(pool.size())]; };
  auto toATarget = [&] {  // onto a target, or beside it
    Ref<GameObject> g = anyTarget();
    const Vec2 at = g ? Vec2(g->transform().position()) : Vec2{};
    probe->set_position(Vec3(at + Vec2{uniform(-0.6f, 0.6f), uniform(-0.6f, 0.6f)}));
  };
  const std::vector<std::function<void()>> changes = {
      toATarget,
      toATarget,
      toATarget,
      [&] {
        probe->set_anchoredPosition({uniform(-500, 500), uniform(-500, 500)});
      },
      [&] {
        if (Ref<GameObject> g = anyTarget())
          g->GetComponent<RectTransform>()->set_anchoredPosition(
              {uniform(-300, 300), uniform(-300, 300)});
      },
      [&] {
        holder->set_anchoredPosition({uniform(-100, 100), uniform(-100, 100)});
      },
      [&] {
        holder->set_localEulerAngles({0, 0, uniform(-40, 40)});
      },
      [&] {
        if (Ref<GameObject> g = anyTarget())
          g->transform().SetParent(
              g->transform().parent() == holder.get() ? &canvas_->transform() : holder.get(),
              rng() % 2 == 0);
      },
      [&] {
        if (Ref<GameObject> g = anyTarget()) DestroyImmediate(*g);
      },
      [&] {
        if (Ref<GameObject> g = anyTarget()) g->SetActive(!g->activeSelf());
      },
      [&] { holder->gameObject().SetActive(!holder->gameObject().activeSelf()); },
      [&] { trigger->checkDisableGO = !trigger->checkDisableGO; },
      [&] {
        if (trigger->targetTrans.empty()) return;
        Ref<GameObject> g = anyTarget();
        trigger->targetTrans[pick(trigger->targetTrans.size())] =
            g ? Ref<Transform>(&g->transform()) : Ref<Transform>();
      },
      [&] {
        if (Ref<GameObject> g = anyTarget()) trigger->targetTrans.emplace_back(&g->transform());
      },
      [&] {
        if (!trigger->targetTrans.empty())
          trigger->targetTrans.erase(
              trigger->targetTrans.begin() +
              static_cast<std::ptrdiff_t>(pick(trigger->targetTrans.size())));
      },
      [&] { std::shuffle(trigger->targetTrans.begin(), trigger->targetTrans.end(), rng); },
      [&] { makeTarget(); },
      [&] { trigger->is1Time1Target = !trigger->is1Time1Target; },
      [&] { trigger->IsTriggerInOrder = !trigger->IsTriggerInOrder; },
      [&] { trigger->triggerTime = trigger->triggerTime == 0 ? 1 << 30 : 0; },
      [&] { trigger->distance = uniform(20, 120); },
      [&] {
        if (Ref<GameObject> g = anyTarget())
          g->GetComponent<RectTransform>()->set_anchoredPosition(
              {std::numeric_limits<float>::quiet_NaN(), uniform(-300, 300)});
      },
      [&] {
        const std::size_t which = pick(3);
        trigger->checkPoint = which == 0   ? Ref<Transform>(probe)
                              : which == 1 ? Ref<Transform>(spare)
                                           : Ref<Transform>();
      },
      [&] {
        if (spare)
          DestroyImmediate(spare->gameObject());
        else
          spare = MakeRect("Spare", canvas_->transform(), {uniform(-300, 300), uniform(-300, 300)},
                           {10, 10});
      },
  };

  int arrivals = 0;
  int rubs = 0;
  for (int frame = 0; frame < 300; ++frame) {
    SCOPED_TRACE("frame " + std::to_string(frame));
    for (int k = 0, n = 1 + static_cast<int>(rng() % 3); k < n; ++k)
      changes[pick(changes.size())]();
    if (trigger->targetTrans.size() < 3)
      for (int k = 0; k < 6; ++k)
        if (Ref<GameObject> g = anyTarget()) trigger->targetTrans.emplace_back(&g->transform());

    // The plain walk, on a copy of the list, over what the frame will see.
    Journal expected;
    int expectedRubs = 0;
    std::vector<Ref<Transform>> walk = trigger->targetTrans;
    const Transform* checkPoint = trigger->checkPoint.get();
    const Vec2 p(checkPoint ? checkPoint->position() : trigger->transform().position());
    const float radius = trigger->distance * game::CoordinateConversion::UIDistance2World;
    const bool moved = (trigger->lastPos - p).Length() > ItemActionTrigger::kMinMove;
    for (int i = 0; !walk.empty() && i < static_cast<int>(walk.size()); ++i) {
      const Transform* t = walk[static_cast<std::size_t>(i)].get();
      if (!t || (!trigger->checkDisableGO && !t->gameObject().activeSelf())) continue;
      const float d = (p - Vec2(t->position())).Length();
      if (!trigger->is1Time1Target) {
        // Out of reach is the test the trigger makes: a distance that is not a number is not.
        if (!(d >= radius) && moved) ++expectedRubs;
        continue;
      }
      if (d >= radius * ItemActionTrigger::kOneShotFactor) {
        if (trigger->IsTriggerInOrder) break;
        continue;
      }
      expected.push_back("arrive " + t->gameObject().name());
      if (trigger->triggerTime == 0) walk.erase(walk.begin() + i);
      if (walk.empty()) expected.push_back("trigger finMsg");
      if (trigger->IsTriggerInOrder) break;
    }

    journal_.clear();
    log_.Clear();
    Step();
    EXPECT_EQ(journal_, expected);
    EXPECT_EQ(log_.Count(ItemActionTrigger::kNoContinuousAnimLog), expectedRubs);
    EXPECT_EQ(trigger->targetTrans.size(), walk.size());
    arrivals += static_cast<int>(expected.size());
    rubs += expectedRubs;
  }
  // The run tried both answers often enough to mean something.
  EXPECT_GT(arrivals, 20);
  EXPECT_GT(rubs, 10);
}

// Continuous mode over a target with a progress: one step per 0.1 s at most and only in frames
// where the check point moved; 3 s of rubbing complete it (the 30th step), the item goes home
// and finishes, and the shared bar hides 0.2 s later. A target without a progress is an error
// each time it is rubbed.
TEST_F(ItemActionTriggerTest, ContinuousModeRubsATargetToCompletion) {
  Ref<RectTransform> barRect = MakeRect("Bar", canvas_->transform(), {0, 400});
  barRect->gameObject().SetActive(false);
  barRect->gameObject().AddComponent<game::ViewItemDisplay>()->displayAnimType =
      game::DisplayAnimType::Fade;
  Ref<game::ProgressBar> bar = barRect->gameObject().AddComponent<game::ProgressBar>();
  bar->IsInstance = true;
  bar->slider = MakeRect("slider", *barRect)->gameObject().AddComponent<Slider>();
  barRect->gameObject().SetActive(true);
  // Frames of 0.04 s: a step is allowed every third frame.
  testing_support::TouchDriver finger(engine(), 0, 0.04);
  const Vec2 spot{300, 0};
  const Vec2 near = At(spot - Vec2{49, 0});

  {
    Ref<DragItem> item = ArmedItem({{"Plain", spot}});
    TriggerOf(item)->is1Time1Target = false;
    finger.PressOn("Apple");
    for (int m = 0; m < 3; ++m)
      finger.MoveTo(near + Vec2{m % 2 ? 2.0f : 0.0f, 0}, 1);
    EXPECT_EQ(log_.Count(ItemActionTrigger::kNoContinuousAnimLog), 3);
    finger.Release();
    StepFor(0.3);
    DestroyImmediate(item->gameObject());
    DestroyImmediate(*Find("Plain"));
    DestroyImmediate(*Find("Step"));
    DestroyImmediate(*Find("Step"));
    journal_.clear();
  }

  Ref<DragItem> item = ArmedItem({{"Stain", spot}});
  Ref<ItemActionTrigger> trigger = TriggerOf(item);
  trigger->is1Time1Target = false;
  Ref<game::DragItemContinuousAnim> stain =
      Find("Stain")->AddComponent<game::DragItemContinuousAnim>();
  int reports = 0;
  stain->valueChangeEvent.AddListener([&](float) { ++reports; });
  Step();

  finger.PressOn("Apple");
  finger.MoveTo(At(spot - Vec2{53, 0}), 1);
  finger.MoveTo(At(spot - Vec2{51, 0}), 1);
  EXPECT_EQ(stain->value, 0) << "outside 50 UI units";

  int moving = 0;
  while (stain->value < 1 && moving < 200) {
    finger.MoveTo(near + Vec2{moving % 2 ? 2.0f : 0.0f, 0}, 1);
    ++moving;
    if (moving == 9) {
      EXPECT_NEAR(stain->value, 3.0f / 30, 1e-5) << "three steps in nine moving frames";
      EXPECT_EQ(reports, 9) << "every moving frame reports the value";
      EXPECT_TRUE(bar->isShowing);
      EXPECT_NEAR(bar->slider->value(), 2.5f / 30, 0.02f) << "the bar follows over 0.2 s";
      finger.Hold(10);
      EXPECT_NEAR(stain->value, 3.0f / 30, 1e-5) << "standing still rubs nothing";
      EXPECT_EQ(reports, 9);
    }
  }
  EXPECT_EQ(moving, 88) << "the 30th step, in moving frame 3 x 30 - 2";
  EXPECT_EQ(journal_, Journal({"start", "trigger finMsg", "stop", "finMsg", "finEvent", "stop"}))
      << "the last target completed: home and finished";
  EXPECT_TRUE(trigger->targetTrans.empty());
  EXPECT_TRUE(bar->isShowing);
  StepFor(0.25);
  EXPECT_FALSE(bar->isShowing);
  finger.Release();
}

// The plain-radius variant: 50 UI units without the factor, one arrival per frame, targets
// asked by name for their own hint when the item is taken, and never removed: the same target
// answers again once the item is picked up anew.
TEST_F(ItemActionTriggerTest, RadiusVariantAnswersOncePerFrameAndKeepsItsTargets) {
  Ref<DragItem> item = ArmedItem<game::ItemActionTrigger2>({{"Lock", {300, 0}}, {"Key", {310, 0}}});
  for (const char* n : {"Lock", "Key"})
    Find(n)->AddComponent<HintNotingLauncher>()->journal = &journal_;
  touch_.PressOn("Apple");
  JumpTo(At({300 - 51, 0}));
  EXPECT_EQ(journal_, Journal({"hint Lock", "hint Key", "start"})) << "the trigger hears it first";
  JumpTo(At({300 - 49, 0}));
  EXPECT_EQ(journal_.back(), "arrive Lock") << "the first in reach, and only it";
  EXPECT_TRUE(log_.Contains(game::ItemActionTrigger2::kDistanceLog));
  touch_.Release();  // noticed once the reaction hands the item back
  StepFor(1.1);
  EXPECT_EQ(journal_, Journal({"hint Lock", "hint Key", "start", "arrive Lock", "hint Lock",
                               "hint Key", "stop"}));
  EXPECT_FALSE(item->isFinish);
  EXPECT_EQ(Names(TriggerOf(item)->targetTrans), std::vector<std::string>({"Lock", "Key"}));
  StepFor(0.3);
  journal_.clear();
  touch_.PressOn("Apple");
  JumpTo(At({300, 0}));
  EXPECT_EQ(journal_, Journal({"hint Lock", "hint Key", "start", "arrive Lock"}));
}

// The physics variant reports every trigger target under the check point each frame while the
// item is held (only the listed ones when it has a list), and a leave in every frame without.
TEST_F(ItemActionTriggerTest, PhysicsVariantReportsEveryTriggerTargetUnderThePoint) {
  struct Case {
    std::vector<std::string> list;
    Journal over;  // one frame over the three zones
  };
  const std::vector<Case> cases = {
      {{}, {"in Zone1", "in Zone2"}},
      {{"Zone2", "Plain"}, {"in Zone2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list.size());
    Ref<DragItem> item = MakeItem<game::ItemActionTrigger3>("Apple");
    for (const auto& [name, x, activation] : std::vector<std::tuple<std::string, float, bool>>{
             {"Zone1", 300, true}, {"Zone2", 330, true}, {"Plain", 310, false}}) {
      Ref<Image> zone = MakeTarget(name, {x, 0});
      Ref<BoxCollider2D> box = zone->gameObject().AddComponent<BoxCollider2D>();
      box->size = {100, 100};
      box->isTrigger = true;
      if (activation) zone->gameObject().AddComponent<game::TriggerActivation>();
    }
    Step();
    std::vector<Ref<Transform>> list;
    for (const std::string& n : c.list)
      list.emplace_back(&Find(n)->transform());
    item->set_targetTrans(list);
    item->Play();
    auto trigger = TriggerOf(item).As<game::ItemActionTrigger3>();
    trigger->isShowGuide = false;
    trigger->InTriggerEvent.AddListener(
        [this](Vec3, Ref<GameObject> go) { journal_.push_back("in " + go->name()); });
    trigger->OutTriggerEvent.AddListener([this] { journal_.push_back("out"); });

    Step();
    EXPECT_EQ(journal_, Journal{}) << "not held: no test";
    touch_.PressOn("Apple");
    EXPECT_EQ(journal_, Journal({"out"})) << "picked up over empty space";
    journal_.clear();
    JumpTo(At({315, 0}));
    EXPECT_EQ(journal_, c.over);
    journal_.clear();
    JumpTo(At({316, 0}));
    EXPECT_EQ(journal_, c.over) << "again in the next frame";
    journal_.clear();
    JumpTo(At({-300, 0}));
    JumpTo(At({-310, 0}));
    EXPECT_EQ(journal_, Journal({"out", "out"}));
    touch_.Release();
    StepFor(0.3);
    journal_.clear();
    DestroyImmediate(item->gameObject());
    for (const char* n : {"Zone1", "Zone2", "Plain"})
      DestroyImmediate(*Find(n));
  }
}

}  // namespace
