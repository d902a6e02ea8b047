/*
 * Exercises the button components through real taps and direct calls: the click lock shared by
 * BtnItems, the table of ButtonGroupLock, click feedback, the radio group, and buttons that switch
 * or close pages. Each test builds its buttons on the fixture's canvas, steps the clock and reads
 * sounds, scale, opacity or enabled state. The click lock and the group table are static, so they
 * outlive single objects and scenes. Much of the checking therefore concerns when such state is
 * released or emptied.
 */
#include "presentation/buttons.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/delay_call.h"
#include "core/my_widget.h"
#include "interaction/pointer_down.h"
#include "platform/sound.h"
#include "presentation/motion_fixture.h"
#include "presentation/view_item_display.h"

using namespace engine;
using namespace game;
using presentation_tests::AddTo;

namespace {

class ButtonsTest : public testing_support::UITest {
 protected:
  // Btn::isClick is static, so a lock left by one test would make the next one's buttons ignore
  // taps. It is cleared on both sides of each test.
  void SetUp() override {
    Btn::isClick = false;
    canvas_ = MakeCanvas("Canvas");
  }
  void TearDown() override { Btn::isClick = false; }

  // A tappable picture with a button, at an anchored position of the canvas.
  Ref<Button> MakeButton(const std::string& name, Vec2 pos = {}) {
    Ref<Image> image = MakeImage(name, canvas_->transform(), pos);
    return image->gameObject().AddComponent<Button>();
  }
  // The count is a running total for that sound, so tests that tap repeatedly compare it with a
  // value taken beforehand.
  int Plays(const std::string& name) { return engine().Get<SoundPlayer>().PlayCount(name); }

  Ref<Canvas> canvas_;
};

// ---- The click lock of BtnItem ----

TEST_F(ButtonsTest, OneTapLocksEveryBtnItemUntilItsTimeHasPassed) {
  Ref<Button> a = MakeButton("A", {-300, 0});
  Ref<Button> b = MakeButton("B", {300, 0});
  AddTo<BtnItem>(a->gameObject(), [](BtnItem& i) { i.soundName = "a"; });
  AddTo<BtnItem>(b->gameObject(), [](BtnItem& i) {
    i.soundName = "b";
    i.time = 1;
  });

  touch_.TapOn("A");
  EXPECT_EQ(Plays("a"), 1);
  EXPECT_TRUE(Btn::isClick);
  EXPECT_FALSE(b->enabled()) << "every BtnItem button ignores taps while the lock is held";
  touch_.TapOn("B");
  EXPECT_EQ(Plays("b"), 0);

  StepFor(0.3);
  EXPECT_FALSE(Btn::isClick) << "released after the tapped button's own time";
  EXPECT_TRUE(a->enabled());
  EXPECT_TRUE(b->enabled());

  // Two taps in one frame: the first takes the lock, the second finds it taken.
  b->onClick.Invoke();
  a->onClick.Invoke();
  EXPECT_EQ(Plays("b"), 1);
  EXPECT_EQ(Plays("a"), 1);
  StepFor(0.9);
  EXPECT_TRUE(Btn::isClick);
  StepFor(0.2);
  EXPECT_FALSE(Btn::isClick);
}

TEST_F(ButtonsTest, ALockWhoseReleaseASceneChangeCancelledIsFreedByTheNextScene) {
  Ref<Button> a = MakeButton("A");
  AddTo<BtnItem>(a->gameObject());
  engine().RegisterSceneBuilder("Next", [this] {
    Ref<Canvas> canvas = MakeCanvas("Canvas2");
    Ref<Image> image = MakeImage("C", canvas->transform());
    image->gameObject().AddComponent<Button>();
    AddTo<BtnItem>(image->gameObject(), [](BtnItem& i) { i.time = 0.5f; });
  });

  touch_.TapOn("A");
  ASSERT_TRUE(Btn::isClick);
  // The scene loader cancels every pending call before it changes the scene.
  MyDelayCall::KillAll();
  engine().LoadScene("Next");
  Ref<Button> c = engine::Find("Canvas2/C")->GetComponent<Button>();
  // C's time is 0.5 s, counted in the new scene: the lock still holds at 0.45 s and is gone at
  // 0.55 s.
  StepFor(0.45);
  EXPECT_TRUE(Btn::isClick);
  EXPECT_FALSE(c->enabled());
  StepFor(0.1);
  EXPECT_FALSE(Btn::isClick) << "the new scene's first BtnItem released it after its own time";
  EXPECT_TRUE(c->enabled());
}

TEST_F(ButtonsTest, BtnItemSoundChoice) {
  struct Case {
    std::string soundName;
    bool isSound;
    std::string expected;  // "" : silent
  } const cases[] = {
      {"", true, "ok"},
      {"ding", true, "ding"},
      {"ding", false, ""},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.soundName + (c.isSound ? " on" : " off"));
    const std::string name = "Btn" + std::to_string(n++);
    Ref<Button> button = MakeButton(name);
    AddTo<BtnItem>(button->gameObject(), [&](BtnItem& i) {
      i.soundName = c.soundName;
      i.isSound = c.isSound;
    });
    // Counts the plays of all sounds, not of one name, so the silent case fails whichever sound is
    // heard.
    const int before = static_cast<int>(engine().Get<SoundPlayer>().plays().size());
    touch_.TapOn(name);
    const int after = static_cast<int>(engine().Get<SoundPlayer>().plays().size());
    EXPECT_TRUE(Btn::isClick) << "a silent button still locks";
    if (c.expected.empty())
      EXPECT_EQ(after, before);
    else
      EXPECT_EQ(engine().Get<SoundPlayer>().plays().back().name, c.expected);
    // The lock is shared, so it must run out before the next case's button can be tapped.
    StepFor(0.5);
    DestroyImmediate(button->gameObject());
  }
}

// ---- ButtonGroupLock: the run-long table keeps only live objects ----

TEST_F(ButtonsTest, GroupLockEntriesGoWithTheirObjects) {
  engine().RegisterSceneBuilder("Next", [] {
    Ref<GameObject> go = GameObject::Create("Kept");
    AddTo<ButtonGroupLock>(*go, [](ButtonGroupLock& l) { l.groupName = "menu"; });
  });
  std::vector<Ref<GameObject>> members;
  for (const char* group : {"menu", "menu", "tools", ""}) {
    Ref<GameObject> go = GameObject::Create(std::string("Member ") + group);
    AddTo<ButtonGroupLock>(*go, [&](ButtonGroupLock& l) { l.groupName = group; });
    members.push_back(go);
  }
  EXPECT_EQ(ButtonGroupLock::BtnDic().size(), 2u) << "an empty group name files nothing";
  EXPECT_EQ(ButtonGroupLock::BtnDic().at("menu").size(), 2u);

  // Members 0 and 1 form the "menu" group. Removing the first moves the second up to place 0, and
  // the group itself stays because it still has a member.
  DestroyImmediate(*members[0]);
  ASSERT_EQ(ButtonGroupLock::BtnDic().at("menu").size(), 1u);
  EXPECT_EQ(ButtonGroupLock::BtnDic().at("menu")[0], members[1]);

  // The vector still holds its Refs to the old objects, yet their entries go. "tools" disappears
  // as a whole group, and "menu" holds just the new scene's object.
  engine().LoadScene("Next");
  const ButtonGroupLock::Table& table = ButtonGroupLock::BtnDic();
  ASSERT_EQ(table.size(), 1u) << "the old scene's entries are gone, the new scene's are there";
  ASSERT_EQ(table.at("menu").size(), 1u);
  EXPECT_EQ(table.at("menu")[0]->name(), "Kept");
}

// ---- Click feedback ----

TEST_F(ButtonsTest, ClickAnimVariantsBindLateThrottleAndPunchTheirScale) {
  struct Case {
    std::string name;
    std::function<Ref<ButtonClickAnimBase>(GameObject&)> add;
    float peak;     // uniform scale at the end of the press
    bool disables;  // the button is held off after a tap
  };
  const std::vector<Case> cases = {
      {"MyButtonClickAnim",
       [](GameObject& go) {
         return Ref<ButtonClickAnimBase>(
             AddTo<MyButtonClickAnim>(go, [](MyButtonClickAnim& c) { c.particleName = ""; }));
       },
       0.8f, false},
      {"MyButtonClickAnimAD",
       [](GameObject& go) { return Ref<ButtonClickAnimBase>(AddTo<MyButtonClickAnimAD>(go)); },
       1.3f, true},
      {"MyButtonClickAnim_AD",
       [](GameObject& go) {
         // A resting scale other than 1 shows that the punch multiplies the object's own scale: 2
         // * 1.3 = 2.6, not a fixed 1.3.
         go.transform().set_localScale({2, 2, 2});
         return Ref<ButtonClickAnimBase>(AddTo<MyButtonClickAnim_AD>(go));
       },
       2.6f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Ref<Button> button = MakeButton(c.name);
    Ref<ButtonClickAnimBase> anim = c.add(button->gameObject());
    // Read after add, since one case changes the scale there.
    const float rest = button->transform().localScale().x;
    const int before = Plays("ok");
    touch_.TapOn(c.name);
    EXPECT_EQ(Plays("ok"), before) << "not bound in the first 0.1 s";
    StepFor(0.1);
    touch_.TapOn(c.name);
    EXPECT_EQ(Plays("ok"), before + 1);
    EXPECT_EQ(button->enabled(), !c.disables);
    StepFor(0.17);
    EXPECT_NEAR(button->transform().localScale().x, c.peak, 0.02f);
    // Within 0.5 s of the accepted tap: no feedback, but the button is held off again.
    button->set_enabled(true);
    // About 0.17 s after the accepted tap, so the throttle still holds. The button was enabled by
    // hand just before, which makes a renewed hold visible.
    anim->BtnClick();
    EXPECT_EQ(Plays("ok"), before + 1);
    EXPECT_EQ(button->enabled(), !c.disables);
    // Now 0.32 s after the tap, the first punch is over. A second one begun at the BtnClick above
    // would be 0.15 s old and close to its peak, so the resting scale rules it out.
    StepFor(0.15);
    EXPECT_NEAR(button->transform().localScale().x, rest, 1e-4f) << "no second punch";
    // Carries the clock to about 0.92 s after the tap, past both the 0.5 s throttle and the time
    // the button is held off.
    StepFor(0.6);
    EXPECT_TRUE(button->enabled());
    anim->BtnClick();
    EXPECT_EQ(Plays("ok"), before + 2);
    StepFor(1);
    DestroyImmediate(button->gameObject());
  }
}

TEST_F(ButtonsTest, ClickAnimWithoutAButtonListensForThePress) {
  Ref<Image> image = MakeImage("Plain", canvas_->transform());
  AddTo<MyButtonClickAnimAD>(image->gameObject());
  // Waits past the first 0.1 s, in which the component is not bound yet.
  StepFor(0.15);
  EXPECT_TRUE(image->gameObject().GetComponent<PointerDown>());
  touch_.TapOn("Plain");
  EXPECT_EQ(Plays("ok"), 1);
}

TEST_F(ButtonsTest, WrongTapShakeLocksAndEndsTiltedAtMinusNum) {
  for (float num : {10.0f, 0.0f}) {
    SCOPED_TRACE(num);
    Ref<Button> button = MakeButton("Shake");
    Ref<Click_Animi_new> shake =
        AddTo<Click_Animi_new>(button->gameObject(), [num](Click_Animi_new& c) { c.num = num; });
    const int before = Plays("点击错误");
    touch_.TapOn("Shake");
    touch_.TapOn("Shake");
    EXPECT_EQ(Plays("点击错误"), before + 1) << "its own lock holds off the second tap";
    // The shake lasts 4 * 0.2 = 0.8 s, so the lock is checked on either side of its end, at 0.7 s
    // and at 0.85 s.
    StepFor(0.7);
    EXPECT_TRUE(shake->isClick);
    StepFor(0.15);
    EXPECT_FALSE(shake->isClick) << "four steps of 0.2 s";
    float z = button->transform().localEulerAngles().z;
    // A final tilt of -10 is reported as 350, and 350 - 360 gives -10 again. For num 0 this also
    // catches a remainder just below 360.
    if (z > 180) z -= 360;
    EXPECT_NEAR(z, -num, 1e-3f);
    // Both rounds use the name "Shake", so the old button must be gone before the next one is
    // looked up by name.
    DestroyImmediate(button->gameObject());
  }
}

// ---- The radio group ----

TEST_F(ButtonsTest, GroupButtonsSelectOneMemberOfTheirOwnGroup) {
  struct Member {
    Ref<GroupBtn> btn;
    Ref<Transform> on, off;
  };
  auto make = [this](const std::string& name, const std::string& group, bool def, Vec2 pos) {
    Ref<Image> image = MakeImage(name, canvas_->transform(), pos);
    Member m;
    m.on = MakeRect(name + "On", image->transform());
    m.off = MakeRect(name + "Off", image->transform());
    m.btn = AddTo<GroupBtn>(image->gameObject(), [&](GroupBtn& g) {
      g.groupId = group;
      g.defSelected = def;
      g.selectedDisplay = m.on;
      g.unselectedDisplay = m.off;
    });
    return m;
  };
  auto alpha = [](const Ref<Transform>& t) {
    return t->gameObject().GetComponent<CanvasGroup>()->alpha();
  };
  // The order of creation matters. B is the default member and broadcasts as it is set up, so A,
  // already there, shows its unselected display, while C comes too late and shows neither. O hears
  // nothing of its own group.
  Member a = make("A", "Group1", false, {-400, 0});
  Member b = make("B", "Group1", true, {0, 0});
  Member c = make("C", "Group1", false, {400, 0});
  Member other = make("O", "Group2", false, {0, 300});

  EXPECT_FLOAT_EQ(alpha(a.on), 0) << "the default member's broadcast reached A";
  EXPECT_FLOAT_EQ(alpha(a.off), 1);
  EXPECT_FLOAT_EQ(alpha(b.on), 1);
  EXPECT_FLOAT_EQ(alpha(b.off), 0);
  EXPECT_FLOAT_EQ(alpha(c.on), 0) << "created after the broadcast: neither display";
  EXPECT_FLOAT_EQ(alpha(c.off), 0);

  touch_.TapOn("A");
  EXPECT_FLOAT_EQ(alpha(a.on), 1);
  EXPECT_FLOAT_EQ(alpha(b.on), 0);
  EXPECT_FLOAT_EQ(alpha(b.off), 1);
  // Disabled while selected, A misses the broadcast of C's click, so two members of one group show
  // as selected afterwards.
  a.btn->set_enabled(false);
  touch_.TapOn("C");
  EXPECT_FLOAT_EQ(alpha(c.on), 1);
  EXPECT_FLOAT_EQ(alpha(c.off), 0);
  EXPECT_FLOAT_EQ(alpha(a.on), 1) << "a disabled member keeps its look";
  EXPECT_FLOAT_EQ(alpha(other.on), 0) << "another group is not touched";
  EXPECT_FLOAT_EQ(alpha(other.off), 0);

  GroupBtnEvent::Trigger("Refresh");
  EXPECT_FLOAT_EQ(alpha(c.on), 1) << "a broadcast of another name is ignored";
  // Hides the display by hand, so that the repeated broadcast has a visible effect. Triggered with
  // the click name alone, it selects C again.
  MyWidget::FadeImmediate(c.on, 0);
  GroupBtnEvent::Trigger(GroupBtnEvent::kClickItem);
  EXPECT_FLOAT_EQ(alpha(c.on), 1) << "the last click of the last group comes again";
}

// ---- Small consequences of a tap ----

TEST_F(ButtonsTest, FullScreenPressFiresCodeListenersOnceAndSceneListenersEveryTime) {
  Ref<FullScreenNextBtn> next = FullScreenNextBtn::Instance();
  // A listener set in the scene: a by-name call of a component's method.
  Ref<CloseBtn> sceneTarget = GameObject::Create("SceneTarget")->AddComponent<CloseBtn>();
  int fromScene = 0;
  sceneTarget->finEvent.AddListener([&] { ++fromScene; });
  // The persistent call reaches CloseBtn's Finish by name, which raises finEvent and so counts the
  // call. It survives a press, whereas the listener added from code is gone after the first.
  next->clickEvent.AddPersistentCall({nullptr, sceneTarget, "Finish", {}});
  int fromCode = 0;
  next->clickEvent.AddListener([&] { ++fromCode; });
  Step();
  // The test puts no picture under either point, so the press counts anywhere on the screen.
  touch_.Tap({10, 10});
  touch_.Tap({20, 20});
  EXPECT_EQ(fromCode, 1);
  EXPECT_EQ(fromScene, 2);
}

TEST_F(ButtonsTest, PageSwitchAndCloseButtons) {
  Ref<Image> page0 = MakeImage("Page0", canvas_->transform());
  Ref<Image> page1 = MakeImage("Page1", canvas_->transform());
  Ref<ViewItemDisplay> d0 = AddTo<ViewItemDisplay>(
      page0->gameObject(), [](ViewItemDisplay& d) { d.HideAtStart = false; });
  Ref<ViewItemDisplay> d1 = AddTo<ViewItemDisplay>(page1->gameObject());
  Ref<Button> right = MakeButton("Right", {400, 0});
  Ref<Button> left = MakeButton("Left", {-400, 0});
  AddTo<RightBtnClick>(right->gameObject(), [&](RightBtnClick& r) {
    r.UIMain0 = &page0->gameObject();
    r.UIMain1 = &page1->gameObject();
    r.leftBtn = &left->gameObject();
  });
  AddTo<leftBtnClick>(left->gameObject(), [&](leftBtnClick& l) {
    l.UIMain0 = &page0->gameObject();
    l.UIMain1 = &page1->gameObject();
    l.rightBtn = &right->gameObject();
  });
  // Starts from the state that belongs to page 0: only the right button is active and page 0 is
  // shown. Each tap then swaps both the pages and the buttons.
  left->gameObject().SetActive(false);
  d0->ShowImmediately();

  touch_.TapOn("Right");
  StepFor(1);
  EXPECT_FALSE(right->gameObject().activeSelf());
  EXPECT_TRUE(left->gameObject().activeSelf());
  EXPECT_FALSE(d0->isShowing());
  EXPECT_TRUE(d1->isShowing());
  EXPECT_EQ(Plays("小成功"), 1);
  touch_.TapOn("Left");
  StepFor(1);
  EXPECT_TRUE(right->gameObject().activeSelf());
  EXPECT_TRUE(d0->isShowing());
  EXPECT_FALSE(d1->isShowing());

  // The close button asks its target to hide, by name.
  Ref<Button> close = MakeButton("Close", {0, 400});
  // Page 0 is the target because the left button has just brought it back, so hiding it is a real
  // change.
  AddTo<CloseBtn>(close->gameObject(), [&](CloseBtn& c) { c.targetGO = &page0->gameObject(); });
  touch_.TapOn("Close");
  StepFor(1);
  EXPECT_FALSE(d0->isShowing());
}

}  // namespace
