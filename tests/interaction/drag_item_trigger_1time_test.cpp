/*
 * Drives two drag-triggered components through simulated touches and checks what each leaves
 * behind: a counting form that can finish its item after a set number of passes, and a display
 * form that swaps the item for a new object. A table of rows shares one loop, which builds the
 * scene, configures the component, starts it, runs the passes, calls the row's check and then
 * tears down. Component messages and item events all land in the fixture's journal, and the checks
 * count entries there. Two shorter tests cover the delayed arming after Play and the errors logged
 * when a required component is absent.
 */
#include "interaction/drag_item_trigger_1time.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "interaction/drag_scene.h"
#include "presentation/view_item_display.h"

using namespace drag_test;
using game::DragItem;
using game::DragItemTrigger1Time;
using game::DragItemTrigger1Time_Display;

namespace {

class DragItemTrigger1TimeTest : public DragScene {
 protected:
  // Matches whole entries, so "display finEvent" is not counted as "finEvent".
  int Count(const std::string& entry) {
    return static_cast<int>(std::count(journal_.begin(), journal_.end(), entry));
  }
  // The probe keeps a plain pointer to the fixture's journal. Its object is named "Probe " plus
  // the entry, and the teardown of the table test relies on that name.
  Ref<JournalProbe> Probe(const std::string& entry) {
    Ref<JournalProbe> p = GameObject::Create("Probe " + entry)->AddComponent<JournalProbe>();
    p->journal = &journal_;
    p->entry = entry;
    return p;
  }
  float Alpha(const GameObject& go) {
    Ref<CanvasGroup> g = go.GetComponent<CanvasGroup>();
    // An object without a CanvasGroup is drawn fully opaque, hence 1.
    return g ? g->alpha() : 1;
  }
  // One pass: the apple is taken onto the goal, and the finger stays down until the pass is
  // over, or is lifted at once.
  void Pass(bool early, float fadeTime) {
    // Needs goal_ set beforehand, and an object called "Apple" to press.
    touch_.PressOn("Apple");
    touch_.MoveTo(Screen(goal_->transform()), 6);
    if (early) touch_.Release();
    // With a fadeTime of 0.3 this runs 0.6 s, and the wait below another 0.4 s, so a pass gets 1 s
    // after the move. An early lift comes before both waits.
    StepFor(0.3 + fadeTime);
    // An early pass has already let go, so the finger is lifted here only if it is still down.
    if (touch_.down()) touch_.Release();
    StepFor(fadeTime + 0.1);
  }

  Ref<Image> goal_;
};

// Passes of the counting form, and the one pass of the display form, with what each leaves.
TEST_F(DragItemTrigger1TimeTest, PassesSnapFadeReportAndFinish) {
  struct Row {
    std::string name;
    bool display;
    // The callback casts the component to a concrete type without a check, so the cast in each row
    // must agree with that row's display flag.
    std::function<void(Behaviour& c, DragItem& item)> configure;
    int passes;
    bool early;
    std::function<void(const Ref<DragItem>& item)> check;
  };
  // Declared ahead of the table because the checks capture it by reference. They read it when
  // called, and so see the current row's object, or an empty reference once that object is
  // destroyed.
  Ref<GameObject> apple;
  const std::vector<Row> rows = {
      {"three passes, finished after the third", false,
       [](Behaviour& c, DragItem&) {
         auto& t = static_cast<DragItemTrigger1Time&>(c);
         t.triggerTime = 3;
         t.fadeTime = 0.3f;
       },
       3, false,
       [&](const Ref<DragItem>& item) {
         EXPECT_EQ(Count("action"), 3);
         EXPECT_EQ(Count("finEvent"), 1);
         EXPECT_FALSE(item->isActive);
         EXPECT_FLOAT_EQ(Alpha(*apple), 1) << "faded back in";
         EXPECT_EQ(item->transform().localPosition(), Vec3(0, 0, 0)) << "at its parent's origin";
       }},
      {"a count of 0 never finishes", false,
       [](Behaviour& c, DragItem&) { static_cast<DragItemTrigger1Time&>(c).triggerTime = 0; }, 2,
       false,
       [&](const Ref<DragItem>& item) {
         EXPECT_EQ(Count("action"), 2);
         EXPECT_EQ(Count("finEvent"), 0);
         EXPECT_TRUE(item->isActive);
         // The item's own target list is inspected, since an item left without a target could not
         // be dropped on the goal again.
         EXPECT_EQ(item->targetTrans().size(), 1u) << "the target is back for the next pass";
       }},
      {"lifted early: finished once", false,
       [](Behaviour& c, DragItem&) { static_cast<DragItemTrigger1Time&>(c).fadeTime = 0.3f; }, 1,
       true,
       [&](const Ref<DragItem>& item) {
         EXPECT_EQ(Count("action"), 1) << "the pass still runs";
         EXPECT_EQ(Count("finEvent"), 1);
         EXPECT_EQ(Count("finMsg"), 1);
         EXPECT_FALSE(item->isActive);
       }},
      {"lifted early, playing forever: still armed", false,
       [](Behaviour& c, DragItem& item) {
         static_cast<DragItemTrigger1Time&>(c).fadeTime = 0.3f;
         item.playForever = true;
       },
       1, true,
       [&](const Ref<DragItem>& item) {
         EXPECT_EQ(Count("finEvent"), 0);
         EXPECT_TRUE(item->isActive);
         EXPECT_FALSE(item->isFinish);
       }},
      {"destroyed wins over hidden", false,
       [](Behaviour& c, DragItem&) {
         // Both flags are set together so that the check can tell which one takes effect: a merely
         // hidden apple would still be a live reference.
         auto& t = static_cast<DragItemTrigger1Time&>(c);
         t.IsDestoryWhenFinish = true;
         t.IsHideWhenFinish = true;
       },
       1, false, [&](const Ref<DragItem>&) { EXPECT_FALSE(apple); }},
      {"hidden", false,
       [](Behaviour& c, DragItem&) {
         static_cast<DragItemTrigger1Time&>(c).IsHideWhenFinish = true;
       },
       1, false,
       [&](const Ref<DragItem>& item) {
         // A failed ASSERT returns from this lambda only, so the loop still tears the row down and
         // goes on to the next.
         ASSERT_TRUE(apple);
         EXPECT_FLOAT_EQ(Alpha(*apple), 0);
         EXPECT_FALSE(apple->GetComponent<CanvasGroup>()->blocksRaycasts());
         EXPECT_TRUE(item->isFinish);
       }},
      {"display: the item goes, the new object comes", true, [](Behaviour&, DragItem&) {}, 1, false,
       [&](const Ref<DragItem>&) {
         EXPECT_FALSE(apple);
         EXPECT_TRUE(Find("Sticker")->GetComponent<game::ViewItemDisplay>()->isShowing());
         EXPECT_FALSE(Find("Blank"));
         // Sparkle was switched off during set-up and Find passes over inactive objects, so
         // finding it proves the pass switched it on.
         EXPECT_TRUE(Find("Sparkle"));
         // The event is bracketed: absent when the pass ends, present 0.95 s later.
         EXPECT_EQ(Count("display finEvent"), 0) << "a second after the pass";
         StepFor(0.95);
         EXPECT_EQ(Count("display finEvent"), 1);
         EXPECT_EQ(Count("finEvent"), 0) << "the item itself never finishes";
       }},
      {"display kept: the item finishes", true,
       [](Behaviour& c, DragItem&) {
         static_cast<DragItemTrigger1Time_Display&>(c).IsDestoryWhenFinish = false;
       },
       1, false,
       [&](const Ref<DragItem>& item) {
         ASSERT_TRUE(apple);
         EXPECT_TRUE(item->isFinish);
         EXPECT_EQ(Count("finEvent"), 1);
         EXPECT_TRUE(Find("Sticker"));
         StepFor(0.95);
         EXPECT_EQ(Count("display finEvent"), 1);
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Ref<DragItem> item = MakeItem("Apple");
    // Rebinds the variable the checks captured, so this must happen before any of them runs.
    apple = &item->gameObject();
    goal_ = MakeTarget("Goal", {400, 100});
    Ref<Behaviour> component;
    if (row.display) {
      auto d = apple->AddComponent<DragItemTrigger1Time_Display>();
      Ref<Image> sticker = MakeTarget("Sticker", {400, 100});
      sticker->gameObject().AddComponent<game::ViewItemDisplay>();
      d->goNew = &sticker->gameObject();
      d->goHide = &MakeTarget("Blank", {-400, 100})->gameObject();
      d->liZi =
          MakeRect("Sparkle", canvas_->transform())->gameObject().AddComponent<ParticleSystem>();
      d->liZi->gameObject().SetActive(false);
      d->actionMsg.TargetGO = &Probe("action")->gameObject();
      // Gets an entry of its own because the item's finEvent goes to the same journal and the two
      // must be counted apart.
      d->finEvent.AddListener([this] { journal_.push_back("display finEvent"); });
      // Scenes wire the pass to the trigger's arrival.
      TriggerOf(item)->triggerEvent.AddListener([d](Ref<GameObject>) {
        // The component goes away with its object, which the default display pass destroys, so the
        // captured reference is tested before use.
        if (d) d->Action();
      });
      component = d;
    } else {
      auto t = apple->AddComponent<DragItemTrigger1Time>();
      t->actionMsg.TargetGO = &Probe("action")->gameObject();
      component = t;
    }
    // Runs before the first frame, because the item and its trigger read their fields when they
    // start in the Step below.
    row.configure(*component, *item);
    Step();
    Watch(item);
    if (row.display) {
      component.As<DragItemTrigger1Time_Display>()->triggerPos = &goal_->transform();
      // The display form is given its position and the item its target separately, whereas the
      // counting form takes the goal through its own ChangeTarget.
      item->ChangeTarget(Ref<Transform>(&goal_->transform()));
      EXPECT_FALSE(Find("Sticker")) << "the new object waits, hidden";
      component.As<DragItemTrigger1Time_Display>()->Play();
    } else {
      component.As<DragItemTrigger1Time>()->ChangeTarget(&goal_->gameObject());
      component.As<DragItemTrigger1Time>()->Play();
    }
    // Read after configure, so the waits in Pass follow a row's own fadeTime or else the
    // component's default.
    const float fade = row.display ? component.As<DragItemTrigger1Time_Display>()->fadeTime
                                   : component.As<DragItemTrigger1Time>()->fadeTime;
    for (int i = 0; i < row.passes; ++i) {
      if (i + 1 < row.passes) {
        EXPECT_EQ(Count("finEvent"), 0) << "never before the last pass";
      }
      Pass(row.early, fade);
    }
    row.check(item);
    StepFor(1.2);
    // Apple may already be gone, in which case get() yields null and is skipped. Leftovers would
    // clash with the next row, which reuses the same names.
    for (GameObject* g : {apple.get(), &goal_->gameObject()})
      if (g) DestroyImmediate(*g);
    // "Step" is listed twice because Watch creates two objects of that name and each Find returns
    // one. Names a row never created are simply not found.
    for (const char* n : {"Sticker", "Blank", "Sparkle", "Probe action", "Step", "Step"})
      if (Ref<GameObject> g = engine().Find(n)) DestroyImmediate(*g);
    // Counts cover the whole journal, so entries kept from one row would spoil the next.
    journal_.clear();
  }
}

// With an item display on the object, Play shows it and arms the item a little later.
TEST_F(DragItemTrigger1TimeTest, PlayShowsTheItemThenArmsIt) {
  for (bool display : {false, true}) {
    SCOPED_TRACE(display);
    Ref<DragItem> item = MakeItem("Apple");
    item->gameObject().AddComponent<game::ViewItemDisplay>();
    // Lets the item and its trigger start before the component is added and played.
    Step();
    const double armAt =
        display ? DragItemTrigger1Time_Display::kArmDelay : DragItemTrigger1Time::kArmDelay;
    if (display)
      item->gameObject().AddComponent<DragItemTrigger1Time_Display>()->Play();
    else
      item->gameObject().AddComponent<DragItemTrigger1Time>()->Play();
    EXPECT_TRUE(item->GetComponent<game::ViewItemDisplay>()->isShowing());
    // Checks 0.1 s before the delay is up and then 0.05 s after it, which pins the arming to a
    // 0.15 s window.
    StepFor(armAt - 0.1);
    EXPECT_FALSE(item->isActive);
    StepFor(0.15);
    EXPECT_TRUE(item->isActive);
    DestroyImmediate(item->gameObject());
  }
}

// Without an item or its trigger on the object the counting form stays unbound, with a line.
TEST_F(DragItemTrigger1TimeTest, SetUpErrorsLeaveItUnbound) {
  // No frame is stepped in this test, so the errors must be logged while the component is being
  // added.
  GameObject::Create("Bare")->AddComponent<DragItemTrigger1Time>();
  EXPECT_TRUE(log_.Contains(LogLevel::Error, DragItemTrigger1Time::kNoItemLog));
  Ref<GameObject> lone = GameObject::Create("Lone");
  // With an item but no trigger, the lookup gets past the first error and reaches the second.
  lone->AddComponent<DragItem>();
  lone->AddComponent<DragItemTrigger1Time>();
  EXPECT_TRUE(log_.Contains(LogLevel::Error, DragItemTrigger1Time::kNoTriggerLog));
}

}  // namespace
