/*
 * Compares three ways of deciding that enough has been changed to offer the finish button. Each
 * listens to the system's change event, which the tests fire directly with a type and an item
 * name. DressUpFinishBtn sits on the button and shows itself, while the two checks sit on the
 * system and show its finishBtn. Further tests cover category ticks, restarting with Play,
 * counting through ReMove, and a button wired to finish twice.
 */
#include "games/dress_up/dress_up_finish.h"

#include "games/dress_up/dress_up_fixture.h"
#include "presentation/view_item_display.h"

namespace dress_up_test {
namespace {

class DressUpFinishTest : public DressUpTest {
 protected:
  // A system whose finish button carries a view.
  template <class S>
  Ref<S> WithFinishButton(const std::string& name) {
    auto s = MakeSystem<S>(name);
    auto btn = MakeImage(name + "_finish", s->transform(), {200, -300});
    // The image's type depends on S here, so the template keyword is needed for the call to parse.
    btn->gameObject().template AddComponent<ViewItemDisplay>();
    s->finishBtn = Ref<Transform>(&btn->transform());
    return s;
  }
  // Derives the item name from the type, so "a" sends ("a", "a1") and a repeated type means the
  // same item again.
  static void Changes(DressUpSystemBase& s, const std::vector<std::string>& types) {
    for (const auto& t : types)
      s.dressUpChangeEvent.Invoke(t, t + "1");
  }
};

TEST_F(DressUpFinishTest, TheThreeChecksCountTheSameChangesTheirOwnWay) {
  // The button counts any change. DressUpFinishCheck counts a target once while oneTypeOneTime is
  // on, and DressUpFinishCheck2 counts a target every time. So a, a, b, c gives 4, 3 and 4, and z,
  // z, z gives 3, 0 and 0.
  struct Case {
    const char* name;
    std::vector<std::string> changes;
    int changeCount;
    bool oneTypeOneTime;
    int btnCount, checkCount, check2Count;
    bool btnShown, checkShown, check2Shown;
  };
  const Case cases[] = {
      {"the same item three times", {"a", "a", "a"}, 3, true, 3, 1, 3, true, false, true},
      {"a rubbed-in item", {"a", "a"}, 3, true, 2, 1, 2, false, false, false},
      {"targets once per type", {"a", "a", "b", "c"}, 3, true, 4, 3, 4, true, true, true},
      {"a type outside the targets", {"z", "z", "z"}, 3, true, 3, 0, 0, true, false, false},
      {"changeCount 0", {"b"}, 0, true, 1, 1, 1, false, true, true},
      {"one type one time off", {"a", "a", "a"}, 3, false, 3, 3, 3, true, true, true},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Separate systems with distinct names, so that no rule sees changes meant for another one or
    // for an earlier case.
    const std::string id = std::to_string(n++);
    auto forBtn = MakeSystem<DressUpSystemCreate2>("btn" + id);
    auto own = MakeImage("own", forBtn->transform());
    own->gameObject().AddComponent<ViewItemDisplay>();
    auto btn = own->gameObject().AddComponent<DressUpFinishBtn>();
    auto forCheck = WithFinishButton<DressUpSystemCreate2>("check" + id);
    auto check = forCheck->gameObject().AddComponent<DressUpFinishCheck>();
    auto forCheck2 = WithFinishButton<DressUpSystemCreate2>("check2_" + id);
    auto check2 = forCheck2->gameObject().AddComponent<DressUpFinishCheck2>();
    check->targetTypeNames = check2->targetTypeNames = {"a", "b", "c"};
    // Set on the two checks only. The button keeps its own threshold, which is why the
    // "changeCount 0" row leaves it hidden after one change while both checks show.
    check->changeCount = check2->changeCount = c.changeCount;
    check->oneTypeOneTime = c.oneTypeOneTime;
    // Lets the components start before any change is sent.
    Step();
    Changes(*forBtn, c.changes);
    Changes(*forCheck, c.changes);
    Changes(*forCheck2, c.changes);
    EXPECT_EQ(btn->count, c.btnCount);
    EXPECT_EQ(btn->isShow, c.btnShown);
    EXPECT_EQ(own->GetComponent<ViewItemDisplay>()->isShowing(), c.btnShown);
    EXPECT_EQ(check->count, c.checkCount);
    EXPECT_EQ(forCheck->isfinishBtnShow, c.checkShown);
    EXPECT_EQ(check2->count, c.check2Count);
    EXPECT_EQ(forCheck2->isfinishBtnShow, c.check2Shown);
  }
}

TEST_F(DressUpFinishTest, TheFirstFinishCheckShowsAtTheChangeThatReachesItsCount) {
  auto s = WithFinishButton<DressUpSystemCreate3>("Model");
  auto check = s->gameObject().AddComponent<DressUpFinishCheck>();
  check->targetTypeNames = {"a", "b", "c"};
  Step();
  // The repeated "a" adds nothing, so the count stands at 2 until "c" makes it 3.
  Changes(*s, {"a", "a", "b"});
  EXPECT_FALSE(s->isfinishBtnShow);
  Changes(*s, {"c"});
  EXPECT_TRUE(s->isfinishBtnShow);
  // A counted type is taken off the target list, which is how a repeat is ignored.
  EXPECT_TRUE(check->targetTypeNames.empty());
}

TEST_F(DressUpFinishTest, TicksMarkCountedCategoriesButTheSixMakeUpTypesNeverCount) {
  auto s = WithFinishButton<DressUpSystemCreate3>("Model");
  auto yy = Category(*s, "yy");
  auto coat = Category(*s, "coat");
  auto check = s->gameObject().AddComponent<DressUpFinishCheck>();
  check->isDuihao = true;
  check->changeCount = 2;
  check->targetTypeNames = {"yy", "coat", "pants"};
  // The tick is the category button's second child.
  auto tick = [](const Ref<DressUpDataItem>& b) {
    return b->transform().GetChild(1)->gameObject().activeSelf();
  };
  Step();
  Changes(*s, {"yy"});
  // "yy" is a target, yet it is one of the make-up types that do not count while the system has
  // category buttons.
  EXPECT_EQ(check->count, 0);
  EXPECT_FALSE(tick(yy));
  Changes(*s, {"coat"});
  EXPECT_EQ(check->count, 1);
  EXPECT_TRUE(tick(coat));
  // Coat and pants make the two that changeCount asks for, without "yy".
  Changes(*s, {"pants"});
  EXPECT_TRUE(s->isfinishBtnShow) << "reached with the other types";

  // Play starts the count over; the ticks and the shown button stay.
  check->Play();
  EXPECT_EQ(check->count, 0);
  // Play also restores the targets that counting had removed, so the same types can count again.
  EXPECT_EQ(check->targetTypeNames, (std::vector<std::string>{"yy", "coat", "pants"}));
  EXPECT_TRUE(tick(coat));
  StepFor(1);
  EXPECT_TRUE(s->finishBtn->gameObject().GetComponent<ViewItemDisplay>()->isShowing());

  // Without category buttons the six types count like any other.
  s->class1DataList.clear();
  Changes(*s, {"yy"});
  EXPECT_EQ(check->count, 1);
}

TEST_F(DressUpFinishTest, ReMoveCountsATypeDirectlyWithItsTick) {
  for (bool once : {true, false}) {
    SCOPED_TRACE(once ? "one type one time" : "every time");
    auto s = WithFinishButton<DressUpSystemCreate3>(once ? "once" : "every");
    auto a = Category(*s, "a");
    auto check = s->gameObject().AddComponent<DressUpFinishCheck>();
    check->oneTypeOneTime = once;
    check->changeCount = 2;
    check->targetTypeNames = {"a", "b"};
    Step();
    // Sounds add up over both passes of the loop, so the check works from a baseline.
    const int sounds = Plays("换装小件");
    check->ReMove("a");
    check->ReMove("a");
    check->ReMove("zz");
    // With one count per type the second "a" is ignored, giving 1; otherwise both count, giving 2.
    // "zz" is no target and adds nothing in either mode.
    EXPECT_EQ(check->count, once ? 1 : 2);
    EXPECT_EQ(a->transform().GetChild(1)->gameObject().activeSelf(), once);
    EXPECT_EQ(Plays("换装小件"), sounds + (once ? 1 : 0));
    // Two counts already meet changeCount in the repeated mode, while the other mode still needs
    // "b". The tick and the sound belong to the once-per-type mode alone.
    EXPECT_EQ(s->isfinishBtnShow, !once);
    check->ReMove("b");
    EXPECT_TRUE(s->isfinishBtnShow);
  }
}

// A finish button that is also the system's own: one press runs the finish twice.
class DressUpFinishBtnOnTheSystemsButton : public DressUpTest {
 protected:
  static void Changes(DressUpSystemBase& s, const std::vector<std::string>& types) {
    for (const auto& t : types)
      s.dressUpChangeEvent.Invoke(t, t + "1");
  }
};

TEST_F(DressUpFinishBtnOnTheSystemsButton, OnePressFinishesTwice) {
  auto s = MakeSystem<DressUpSystemCreate2>();
  auto btn = MakeImage("finish", s->transform(), {200, -300});
  btn->gameObject().AddComponent<ViewItemDisplay>();
  btn->gameObject().AddComponent<DressUpFinishBtn>();
  s->finishBtn = Ref<Transform>(&btn->transform());
  int finished = 0;
  // finEvent is the system's own finish event, so it counts both routes from the button: the
  // system's listener and the one of DressUpFinishBtn.
  s->finEvent.AddListener([&] { ++finished; });
  Step();
  // Three changes bring the button into view; the second that follows gives the view time to
  // appear before the touch.
  Changes(*s, {"a", "b", "c"});
  StepFor(1);
  ASSERT_TRUE(btn->GetComponent<ViewItemDisplay>()->isShowing());
  touch_.TapOn("Canvas/Model/finish");
  EXPECT_EQ(finished, 2);
  EXPECT_EQ(Plays("变身音效"), 2);
}

}  // namespace
}  // namespace dress_up_test
