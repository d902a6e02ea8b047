/*
 * Drives the components that sit on top of the panel displays: a panel with static Show and Hide,
 * a panel with messages around its show, the wait view of a rewarded video and an item that flies
 * in, is used and flies out. The tests build small scenes, start an action and step simulated time
 * to just before and just after a moment when something should change. Where order matters, probes
 * and listeners append to a journal of strings, so one list shows both what ran and in which
 * sequence. The fly-in tests also steer the item with simulated touches.
 */
#include "presentation/view_users.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "interaction/drag_item_trigger_1time.h"
#include "interaction/drag_scene.h"
#include "interaction/follow_mouse.h"
#include "interaction/pointer_down.h"
#include "platform/sound.h"
#include "platform/ui_widgets.h"
#include "presentation/motion_fixture.h"
#include "presentation/view_display.h"
#include "presentation/view_item_display.h"
#include "support/ad_fixture.h"
#include "support/ui_fixture.h"

using namespace engine;
using game::ItemFlyInOut;
using game::MyScreenShowCtrl;
using game::UIView;
using game::ViewDisplay;
using game::WaitView;
using presentation_tests::AddTo;

namespace {

class UIViewTest : public testing_support::UITest {
 protected:
  // A panel whose first child holds `items` objects.
  Ref<UIView> MakePanel(int items, bool withSound = true) {
    Ref<Canvas> canvas = MakeCanvas("Canvas");
    Ref<RectTransform> panel = MakeRect("UIPanel", canvas->transform());
    Ref<RectTransform> list = MakeRect("list", *panel);
    for (int i = 0; i < items; ++i)
      MakeRect("item" + std::to_string(i), *list);
    panel->gameObject().AddComponent<ViewDisplay>();
    Ref<UIView> view = panel->gameObject().AddComponent<UIView>();
    // Set after the component was added to an active panel, so these tests need the flag to be
    // read later than creation.
    view->isWithSound = withSound;
    return view;
  }
  // The per-item sounds: those asked for 0.65 s or more after the show.
  std::vector<double> ItemSoundDelays(double shownAt) {
    std::vector<double> delays;
    for (const SoundPlayRecord& r : engine().Get<SoundPlayer>().plays())
      if (r.name == UIView::kItemSound && r.requestTime >= shownAt + 0.64)
        delays.push_back(std::round(r.delay * 100) / 100);
    return delays;
  }
};

TEST_F(UIViewTest, StaticShowAndHideReachTheRegisteredPanelOnly) {
  UIView::Show();
  UIView::Hide();
  // Gives any delayed work of the two calls time to run and log an error before the check.
  StepFor(1);
  EXPECT_FALSE(log_.Contains(LogLevel::Error, "")) << "no panel: nothing happens";

  for (bool withSound : {true, false}) {
    SCOPED_TRACE(withSound);
    Ref<UIView> view = MakePanel(3, withSound);
    Ref<CanvasGroup> group = view->GetComponent<CanvasGroup>();
    ASSERT_TRUE(group);
    EXPECT_FLOAT_EQ(group->alpha(), 0) << "the panel display hides it at start";
    const double shownAt = Time::time();
    UIView::Show();
    StepFor(2);
    EXPECT_FLOAT_EQ(group->alpha(), 1);
    EXPECT_EQ(ItemSoundDelays(shownAt),
              withSound ? std::vector<double>({0, 0.1, 0.2}) : std::vector<double>{})
        << "one sound per item of the first child, 0.1 s apart";
    UIView::Hide();
    StepFor(2);
    EXPECT_FLOAT_EQ(group->alpha(), 0);
    // Removes the registered panel before the next pass makes its own. After the last pass it also
    // sets up the final check, a Show after the panel is gone.
    DestroyImmediate(view->gameObject());
  }
  UIView::Show();
  Step();
  EXPECT_FALSE(log_.Contains(LogLevel::Error, "")) << "a destroyed panel is no panel";
}

// ---- The panels driven by scene wiring ----

class ScreenShowTest : public testing_support::UITest {};

TEST_F(ScreenShowTest, MessagesComeBeforeTheShowAndAfterTheHide) {
  Ref<Canvas> canvas = MakeCanvas("Canvas");
  Ref<RectTransform> panel = MakeRect("Panel", canvas->transform());
  MakeRect("group_item", *panel);
  panel->gameObject().AddComponent<ViewDisplay>();
  std::vector<std::string> journal;
  auto probe = [&](const std::string& entry) {
    Ref<drag_test::JournalProbe> p =
        GameObject::Create("Probe " + entry)->AddComponent<drag_test::JournalProbe>();
    // The probe writes through a pointer to the local vector, so it must not be played once the
    // test body has returned.
    p->journal = &journal;
    p->entry = entry;
    return Ref<GameObject>(&p->gameObject());
  };
  Ref<MyScreenShowCtrl> ctrl = panel->gameObject().AddComponent<MyScreenShowCtrl>();
  ctrl->BeforeShowMsg.TargetGO = probe("before");
  ctrl->AfterHideMsg.TargetGO = probe("after");
  Ref<CanvasGroup> group = panel->gameObject().GetComponent<CanvasGroup>();

  ctrl->End();
  // Longer than the wait between End and the after message, which the checks below place between
  // 0.9 and 1.1 s, so a wrongly accepted End would show up in the journal.
  StepFor(1.5);
  EXPECT_TRUE(journal.empty()) << "End before any Play does nothing";
  ctrl->Play();
  ctrl->Play();
  EXPECT_EQ(journal, std::vector<std::string>{"before"}) << "the second Play is ignored";
  StepFor(0.9);
  EXPECT_FLOAT_EQ(group->alpha(), 0) << "the panel waits a second behind its message";
  StepFor(1.5);
  EXPECT_FLOAT_EQ(group->alpha(), 1);
  ctrl->End();
  StepFor(0.9);
  EXPECT_EQ(journal.size(), 1u);
  StepFor(0.2);
  EXPECT_EQ(journal, (std::vector<std::string>{"before", "after"}));
  StepFor(1);
  EXPECT_FLOAT_EQ(group->alpha(), 0);
}

TEST_F(ScreenShowTest, AnObjectSeenOnlyInTheEditorIsTransparentInTheGame) {
  Ref<Canvas> canvas = MakeCanvas("Canvas");
  Ref<RectTransform> marker = MakeRect("Marker", canvas->transform());
  marker->gameObject().AddComponent<game::DisplayInEditor>();
  // No frame is stepped first, so the alpha must already be 0 when AddComponent returns.
  EXPECT_FLOAT_EQ(marker->gameObject().GetComponent<CanvasGroup>()->alpha(), 0);
}

// ---- The wait view of the rewarded video ----

class WaitViewTest : public testing_support::AdTest {};

TEST_F(WaitViewTest, ARewardedVideoShowsTheWaitViewForTwoSecondsOutsideHonor) {
  for (game::ADType channel : {game::ADType::Google, game::ADType::Honor}) {
    SCOPED_TRACE(static_cast<int>(channel));
    game::MyADManager::ResetRun();
    EnterScene("Level" + std::to_string(static_cast<int>(channel)));
    Ref<game::MyADManager> ad = MakeAd(channel);
    StepFor(0.5);
    ad->IsRewardStandBY = true;
    ad->ShowRewardVideo([] {}, [] {});
    Ref<WaitView> view = engine().FindObjectOfType<WaitView>();
    if (channel == game::ADType::Honor) {
      EXPECT_FALSE(view) << "the Honor build has no wait view";
    } else {
      ASSERT_TRUE(view);
      Ref<CanvasGroup> group = view->GetComponent<CanvasGroup>();
      EXPECT_FLOAT_EQ(group->alpha(), 1);
      StepFor(1.9);
      EXPECT_FLOAT_EQ(group->alpha(), 1);
      StepFor(0.2);
      EXPECT_FLOAT_EQ(group->alpha(), 0);
      // A view left alive could be found by FindObjectOfType in the Honor pass, which expects
      // none.
      DestroyImmediate(view->gameObject());
    }
    DestroyImmediate(ad->gameObject());
  }
}

// ---- The fly-in item ----

class ItemFlyInOutTest : public drag_test::DragScene {
 protected:
  void SetUp() override {
    for (const char* name : {"StartPos", "InPos", "StandByPos", "UsePos", "OutPos"})
      MakeRect(name, canvas_->transform(), PlaceOf(name));
    slot_ = MakeRect("Slot", canvas_->transform());
    cup_ = MakeImage("Cup", *slot_);
    Ref<drag_test::JournalProbe> probe = cup_->gameObject().AddComponent<drag_test::JournalProbe>();
    probe->journal = &journal_;
    probe->entry = "play";
  }
  static Vec2 PlaceOf(const std::string& name) {
    if (name == "StartPos") return {-1200, 0};
    if (name == "InPos") return {-500, 0};
    if (name == "StandByPos") return {300, 0};
    if (name == "UsePos") return {300, 300};
    // Any name not listed above lands here; SetUp relies on that for OutPos.
    return {1200, 300};
  }
  static Ref<GameObject> Place(const std::string& name) { return engine::Find("Canvas/" + name); }
  Ref<ItemFlyInOut> MakeFlyIn(const std::function<void(ItemFlyInOut&)>& configure) {
    Ref<GameObject> host = GameObject::Create("FlyIn", &canvas_->transform());
    host->AddComponent<RectTransform>();
    Ref<ItemFlyInOut> fly = AddTo<ItemFlyInOut>(*host, [&](ItemFlyInOut& f) {
      f.mainItem = &cup_->gameObject();
      f.mainItemSlot = &slot_->gameObject();
      f.startPos = Place("StartPos");
      f.inPos = Place("InPos");
      f.standByPos = Place("StandByPos");
      // Runs last, so a test can replace any of the places set above as well as add its own.
      configure(f);
    });
    // Shares the journal with the cup's probe, which lets a test see that the end comes after the
    // use.
    fly->finEvent.AddListener([this] { journal_.push_back("finEvent"); });
    return fly;
  }
  float SlotDistanceTo(const std::string& name) {
    // Measured in world space because the slot changes parent during the flight, which changes
    // what its local position means.
    return Vec3::Distance(slot_->position(), Place(name)->transform().position());
  }
  bool HintShown() const { return guide_ && guide_->hand->gameObject().activeInHierarchy(); }

  Ref<RectTransform> slot_;
  Ref<Image> cup_;
};

TEST_F(ItemFlyInOutTest, TheItemFliesInIsDraggedToStandByIsUsedAndFliesOut) {
  Ref<game::DragItem> item = cup_->gameObject().AddComponent<game::DragItem>();
  cup_->gameObject().AddComponent<game::ItemActionTrigger>();
  Ref<game::DragItemTrigger1Time> trigger =
      cup_->gameObject().AddComponent<game::DragItemTrigger1Time>();
  Step();
  trigger->ChangeTarget(Place("StandByPos"));
  Ref<ItemFlyInOut> fly = MakeFlyIn([&](ItemFlyInOut& f) {
    f.isUseDragItem = true;
    f.outPos = Place("OutPos");
    f.PlayingTime = 1;
  });
  Ref<CanvasGroup> own = fly->GetComponent<CanvasGroup>();
  EXPECT_FLOAT_EQ(own->alpha(), 0);

  fly->Play();
  EXPECT_FLOAT_EQ(own->alpha(), 1);
  EXPECT_LT(SlotDistanceTo("StartPos"), 1e-3f);
  EXPECT_EQ(Plays("物品入场"), 1);
  StepFor(0.55);
  EXPECT_LT(SlotDistanceTo("InPos"), 1e-3f);
  EXPECT_TRUE(HintShown());

  touch_.PressOn("Cup");
  EXPECT_FALSE(HintShown()) << "the first press ends the hint";
  touch_.MoveTo(Screen(Place("StandByPos")->transform()), 6);
  touch_.Release();
  // The item is used 0.5 s after stand-by and then stays for PlayingTime, here 1 s. It should
  // therefore leave about 1.5 s after stand-by: not within this second, but within the next one.
  StepFor(1);
  EXPECT_LT(SlotDistanceTo("StandByPos"), 1e-3f);
  EXPECT_EQ(std::count(journal_.begin(), journal_.end(), "play"), 1)
      << "used by itself 0.5 s after stand-by";
  EXPECT_FALSE(cup_->gameObject().GetComponent<game::PointerDown>());
  EXPECT_EQ(Plays("物品离场"), 0);

  StepFor(1);
  EXPECT_EQ(Plays("物品离场"), 1);
  EXPECT_EQ(Plays("小成功"), 1);
  // The slot joins OutPos when the flight starts, not when it ends. Its local position is then its
  // distance from the goal, so a length near 0 further down means it has arrived.
  EXPECT_EQ(slot_->parent(), &Place("OutPos")->transform());
  StepFor(0.55);
  EXPECT_LT(slot_->localPosition().Length(), 1e-3f);
  EXPECT_EQ(journal_.back(), "finEvent");
  EXPECT_FLOAT_EQ(own->alpha(), 0);
}

TEST_F(ItemFlyInOutTest, WithoutAutoPlayTheItemWaitsForItsTapAndANegativeTimeNeverEnds) {
  Ref<ItemFlyInOut> fly = MakeFlyIn([&](ItemFlyInOut& f) {
    f.ItemAutoPlay = false;
    f.usePos = Place("UsePos");
    f.PlayingTime = -1;
  });
  fly->Play();
  StepFor(0.6);
  ASSERT_TRUE(cup_->gameObject().GetComponent<game::FollowMouse>());
  touch_.PressOn("Cup");
  touch_.MoveTo(Screen(Place("StandByPos")->transform()), 10);
  touch_.Release();
  EXPECT_FALSE(cup_->gameObject().GetComponent<game::FollowMouse>()) << "arrived: stand-by";
  // Four times the 0.5 s after which an item with auto play uses itself, so an empty journal shows
  // that the setting holds it back.
  StepFor(2);
  EXPECT_LT(SlotDistanceTo("StandByPos"), 1e-3f);
  EXPECT_LT(cup_->transform().localPosition().Length(), 1e-3f) << "the item rides on its holder";
  EXPECT_TRUE(journal_.empty()) << "waits for a tap";

  touch_.TapOn("Cup");
  // The slot already belongs to UsePos while it is still on its way; the distance is checked after
  // the flight.
  EXPECT_EQ(slot_->parent(), &Place("UsePos")->transform());
  StepFor(0.6);
  EXPECT_LT(SlotDistanceTo("UsePos"), 1e-3f);
  EXPECT_EQ(journal_, std::vector<std::string>{"play"});
  StepFor(10);
  EXPECT_EQ(journal_, std::vector<std::string>{"play"}) << "never flies out, never finishes";
}

}  // namespace
