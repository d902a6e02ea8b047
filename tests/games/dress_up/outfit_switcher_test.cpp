/*
 * Checks how an outfit change travels: from a button list to one of several persons, from one
 * switcher to the next along Association, and from a tab menu to the list it opens. The first
 * fixture builds persons with three outfits and reads their state back as a short string; the
 * second adds a scrolling list, arrows and a finish button around two such persons. Objects are
 * wired first, then Step() lets the components start, and only then does a test act. Time moves
 * only through Step and StepFor, so delays, fades and sweeps are checked at chosen moments.
 */
#include "games/dress_up/outfit_switcher.h"

#include <gmock/gmock.h>

#include "data/display_sl.h"
#include "interaction/pointer_down.h"
#include "platform/scroll_view.h"
#include "platform/sound.h"
#include "presentation/particle_manager.h"
#include "presentation/view_item_display.h"
#include "support/ui_fixture.h"

using namespace engine;
using namespace game;
using testing_support::UITest;

namespace {

// Stands at the far end of the list's finish message. The message finds Done by the name
// registered below, so that string and finMsg.MessageName have to agree.
class FinishReceiver : public Behaviour {
 public:
  int finishes = 0;
  void Done() { ++finishes; }
};
const auto kRegReceiver =
    Register<FinishReceiver, Behaviour>("OutfitTestReceiver").Method("Done", &FinishReceiver::Done);

class RecordingParticle : public DIYParticle {
 public:
  // One count for all instances, so it can be read without a handle on the object that played.
  // Nothing resets it; another test that plays this effect has to compare against the value it
  // started with.
  static inline int plays = 0;
  void Play(Transform*) override { ++plays; }
};
const auto kRegParticle = Register<RecordingParticle, DIYParticle>("OutfitTestParticle");

class OutfitSwitcherTest : public UITest {
 protected:
  // A person with the outfits "A", "B" and "C".
  Ref<ChangeDisplayManager> Person(const std::string& name) {
    auto rt = MakeRect(name, canvas_->transform());
    // The outfits are made before the switcher is added, and in the order in which Looks prints
    // them.
    for (const char* o : {"A", "B", "C"})
      MakeRect(o, *rt);
    return rt->gameObject().AddComponent<ChangeDisplayManager>();
  }
  Ref<GameObject> Outfit(const std::string& value) {
    // The object is called "BtnB" while its value is "B", so a check can tell whether the code
    // under test passed on the object or the outfit's value.
    Ref<GameObject> go(&MakeRect("Btn" + value, canvas_->transform())->gameObject());
    go->AddComponent<SceneObjectInfo>()->valueName = value;
    return go;
  }
  // Each outfit as "A+" (active, alpha 1), "A0" (active, faded out) or "A-" (inactive).
  static std::string Looks(const Ref<ChangeDisplayManager>& m) {
    std::string s;
    for (int i = 0; i < m->content->childCount(); ++i) {
      Transform* c = m->content->GetChild(i);
      auto g = c->gameObject().GetComponent<CanvasGroup>();
      s += c->gameObject().name();
      // An inactive outfit gives "-" whatever its alpha. An active one without a CanvasGroup
      // counts as opaque; with B chosen and A and C faded out the result is "A0B+C0".
      s += !c->gameObject().activeSelf() ? "-" : (!g || g->alpha() > 0.5f) ? "+" : "0";
    }
    return s;
  }
  int Plays(const std::string& name) { return engine().Get<SoundPlayer>().PlayCount(name); }

  Ref<Canvas> canvas_ = MakeCanvas("Canvas");
};

TEST_F(OutfitSwitcherTest, ChangesFollowTheChainWithTheEffectOnlyOnTheFirstAndACycleStops) {
  auto a = Person("PersonA");
  auto b = Person("PersonB");
  auto c = Person("PersonC");
  a->Association = b;
  b->Association = c;
  int events = 0;
  // The listener sits on the last switcher, so an event counted here has passed through the whole
  // chain.
  c->changeDisplayEvent.AddListener([&] { ++events; });
  Step();

  // A change by button object fades the other outfits and leaves them active, hence "0"; the
  // changes by name below deactivate them, hence "-".
  a->ChangeDisplay(Outfit("B"));
  EXPECT_EQ(Looks(a), "A0B+C0");
  EXPECT_EQ(Looks(c), "A0B+C0");
  EXPECT_EQ(Plays("换装小件"), 1);  // the first switcher's effect only
  // Without an info tag nothing shows or hides, but the chain still hears of it.
  a->ChangeDisplay(MakeRect("Plain", canvas_->transform())->gameObject());
  EXPECT_EQ(Looks(c), "A0B+C0");
  EXPECT_EQ(events, 2);

  // Moves past the quarter second in which a further effect would be held back.
  StepFor(0.3);
  a->ChangeDisplayWithName("C", true);
  // C was faded to 0 by the first change, so "+" here means that its alpha came back as well as
  // its active state.
  EXPECT_EQ(Looks(b), "A-B-C+");
  // An empty name hides every outfit; each switcher then shows its own default.
  b->defSelected = b->content->GetChild(0);
  a->ChangeDisplayWithName("", true);
  EXPECT_EQ(Looks(a), "A-B-C-");
  EXPECT_EQ(Looks(b), "A+B-C-");
  a->ChangeDisplay(std::string("A"), false);
  EXPECT_EQ(Looks(c), "A+B-C-");

  // A chain back to its start stops there, logged, each switcher changed once.
  c->Association = a;
  log_.Clear();
  // The listener on c has already counted earlier changes; from zero, a result of 1 means that c
  // was reached once and not again on a second round.
  events = 0;
  a->ChangeDisplay(Outfit("C"));
  EXPECT_EQ(events, 1);
  EXPECT_TRUE(log_.Contains(LogLevel::Error, ChangeDisplayManager::kCycleLog + "PersonA"));
  // Starting from b, the round goes b, c, a and stops at b, so a is the last one changed. This
  // adds one cycle entry to the one logged by the call before, which makes two.
  b->ChangeDisplayWithName("B", false);
  EXPECT_EQ(Looks(a), "A-B+C-");
  EXPECT_EQ(log_.Count(ChangeDisplayManager::kCycleLog), 2);
}

TEST_F(OutfitSwitcherTest, EffectsComeAtMostEveryQuarterSecondInThreeKinds) {
  auto m = Person("Person");
  m->soundName = "换装";
  Step();
  auto target = m->content->GetChild(0);
  // With neither prefab set, the built-in effect plays its own sound and soundName is not used.
  m->Particle(*target);
  m->Particle(*target);  // too soon: nothing, sound included
  EXPECT_EQ(Plays("换装小件"), 1);
  EXPECT_EQ(Plays("换装"), 0);

  auto diy = MakeRect("Diy", canvas_->transform());
  diy->gameObject().SetActive(false);
  m->dIYParticlePrefab = diy->gameObject().AddComponent<RecordingParticle>();
  // 0.3 s is more than the quarter second between effects; without this wait the next call would
  // do nothing.
  StepFor(0.3);
  m->Particle(*target);
  EXPECT_EQ(RecordingParticle::plays, 1);
  EXPECT_EQ(Plays("换装"), 1);

  // With the first prefab cleared, the particle system is used. It plays soundName too, so that
  // count goes from 1 to 2 while the built-in sound stays at 1.
  m->dIYParticlePrefab = nullptr;
  auto ps = MakeRect("Ps", canvas_->transform());
  ps->gameObject().SetActive(false);
  m->particlePrefab = ps->gameObject().AddComponent<ParticleSystem>();
  StepFor(0.3);
  m->Particle(*target);
  EXPECT_EQ(Plays("换装"), 2);
  EXPECT_EQ(Plays("换装小件"), 1);
  // Copies go under the switcher's top-most ancestor.
  int copies = 0;
  for (int i = 0; i < canvas_->transform().childCount(); ++i)
    if (canvas_->transform().GetChild(i)->gameObject().name() == "Ps") ++copies;
  // The inactive template and its one copy are both called "Ps" and both lie directly under the
  // canvas, which gives two.
  EXPECT_EQ(copies, 2);
}

TEST_F(OutfitSwitcherTest, ADelayedTriggerChangeRunsAfterItsObjectIsGone) {
  auto m = Person("Person");
  m->animTime = 0.5f;
  int anims = 0;
  m->animEvent.AddListener([&](Ref<GameObject>) { ++anims; });
  Step();
  auto copy = Outfit("C");
  // The animation event fires at once, while the change itself waits for animTime.
  m->HandleStageAction({}, copy);
  EXPECT_EQ(anims, 1);
  DestroyImmediate(*copy);
  // At 0.4 s of the 0.5 s delay all outfits still look untouched; at 0.6 s the change has run,
  // with the outfit's value outliving the destroyed button.
  StepFor(0.4);
  EXPECT_EQ(Looks(m), "A+B+C+");
  StepFor(0.2);
  EXPECT_EQ(Looks(m), "A0B0C+");
}

// A list of outfit buttons handing changes to two persons.
class OutfitListTest : public OutfitSwitcherTest {
 protected:
  OutfitListTest() {
    p0_ = Person("P0");
    p1_ = Person("P1");
    auto view = MakeImage("List", canvas_->transform(), {}, {400, 200});
    // The content is 1200 wide in a view of 400, so there is something to scroll and the bar's
    // value has a meaning.
    auto content = MakeRect("Content", view->transform(), {}, {1200, 200});
    auto sr = view->gameObject().AddComponent<ScrollRect>();
    sr->content = content;
    sr->vertical = false;
    auto barRt = MakeImage("Bar", view->transform(), {0, -110}, {400, 20});
    bar_ = barRt->gameObject().AddComponent<Scrollbar>();
    sr->set_horizontalScrollbar(bar_);
    list_ = view->gameObject().AddComponent<ScrollViewWithDressUpBtn>();
    left_ = MakeImage("Left", view->transform())->gameObject().AddComponent<Button>();
    right_ = MakeImage("Right", view->transform())->gameObject().AddComponent<Button>();
    list_->leftBtn = left_;
    list_->rightBtn = right_;
    auto fin = MakeImage("Finish", canvas_->transform());
    finView_ = fin->gameObject().AddComponent<ViewItemDisplay>();
    list_->finishBtn = Ref<Transform>(&fin->transform());
    receiver_ =
        MakeRect("Receiver", canvas_->transform())->gameObject().AddComponent<FinishReceiver>();
    list_->finMsg.TargetGO = receiver_->gameObject();
    list_->finMsg.MessageName = "Done";
    // The order matters: the first change goes to P0, the second to P1 and the third to P0 again.
    list_->triggerSceneObjects = {p0_->gameObject(), p1_->gameObject()};
    Step();
  }
  Ref<ChangeDisplayManager> p0_, p1_;
  Ref<ScrollViewWithDressUpBtn> list_;
  Ref<Scrollbar> bar_;
  Ref<Button> left_, right_;
  Ref<ViewItemDisplay> finView_;
  Ref<FinishReceiver> receiver_;
};

TEST_F(OutfitListTest, ChangesGoToThePersonsInTurnAndTheTurnStaysInAShorterList) {
  EXPECT_FALSE(finView_->isShowing());
  std::vector<std::string> chosen;
  list_->valueChangeEvent.AddListener([&](Ref<GameObject> g) { chosen.push_back(g->name()); });
  list_->ChangeDisplay(Outfit("A"));
  list_->ChangeDisplay(Outfit("B"));
  // Lets the delayed changes of the first two buttons run before P0 gets its second one.
  StepFor(0.3);
  list_->ChangeDisplay(Outfit("C"));
  StepFor(0.1);
  EXPECT_EQ(Looks(p0_), "A0B0C+");
  EXPECT_EQ(Looks(p1_), "A0B+C0");
  EXPECT_THAT(chosen, testing::ElementsAre("BtnA", "BtnB", "BtnC"));
  EXPECT_TRUE(finView_->isShowing());
  // The active name is the outfit's value, not the button's name "BtnC".
  EXPECT_EQ(list_->GetActiveName(), "C");

  // The index is at 1; a list of one person keeps the turn inside it.
  list_->ChangeTriggerSceneObject({p1_->gameObject()});
  // A new list of persons starts a new round, so the finish button that the earlier changes
  // brought up is hidden again.
  EXPECT_FALSE(finView_->isShowing());
  list_->ChangeDisplay(Outfit("A"));
  StepFor(0.1);
  EXPECT_EQ(Looks(p1_), "A+B0C0");
  EXPECT_EQ(list_->currentTargetGOIndex, 0);

  // A person gone before its delayed change: logged by the delayed call's guard, no crash.
  list_->delayTime = 0.2f;
  list_->ChangeDisplay(Outfit("B"));
  DestroyImmediate(p1_->gameObject());
  StepFor(0.3);
  EXPECT_TRUE(log_.Contains(LogLevel::Error, "MyDelayCall:"));
}

TEST_F(OutfitListTest, TheFinishButtonCountsOncePerPlay) {
  list_->Play();
  list_->Play();  // bound once however often Play runs
  auto down = list_->finishBtn->gameObject().GetComponent<PointerDown>();
  ASSERT_TRUE(down);
  down->trigger.Invoke();
  // The second press of the same play must not send the message again; the next Play arms the
  // button once more.
  down->trigger.Invoke();
  EXPECT_EQ(receiver_->finishes, 1);
  EXPECT_TRUE(list_->viewIsHide);
  list_->Play();
  down->trigger.Invoke();
  EXPECT_EQ(receiver_->finishes, 2);
}

TEST_F(OutfitListTest, TheArrowsFollowTheScrollbarAndScrollLinearly) {
  // Close to an end of the bar the arrow pointing to that end is hidden, and in between both show.
  bar_->set_value(0.97f);
  EXPECT_FALSE(right_->gameObject().activeSelf());
  EXPECT_TRUE(left_->gameObject().activeSelf());
  bar_->set_value(0.5f);
  EXPECT_TRUE(right_->gameObject().activeSelf());
  EXPECT_TRUE(left_->gameObject().activeSelf());
  bar_->set_value(0.02f);
  EXPECT_FALSE(left_->gameObject().activeSelf());

  bar_->set_value(0.2f);
  right_->onClick.Invoke();
  EXPECT_TRUE(log_.Contains("startValue:0.2"));
  StepFor(0.25);
  // Half a second for the rest of the way: from 0.2 there is 0.8 to go, so after 0.25 s the bar
  // stands near 0.6. The tolerance of 0.05 absorbs the frame steps.
  EXPECT_NEAR(bar_->value(), 0.2f + 0.8f * 0.5f, 0.05f);
  StepFor(0.3);
  EXPECT_FLOAT_EQ(bar_->value(), 1);
  list_->ToLeftImmediate();
  StepFor(0.15);
  EXPECT_FLOAT_EQ(bar_->value(), 0);
}

TEST_F(OutfitListTest, TabsOpenOneListAndMismatchedArraysAreCutToTheirCommonLength) {
  auto menu = MakeRect("Menu", canvas_->transform())->gameObject().AddComponent<LinkMenuCtrl>();
  // The first tab's view sits on the scrolling list itself, so that opening it also moves bar_.
  std::vector<Ref<ViewItemDisplay>> lists{
      list_->gameObject().AddComponent<ViewItemDisplay>(),
      MakeRect("List2", canvas_->transform())->gameObject().AddComponent<ViewItemDisplay>()};
  for (int i = 0; i < 2; ++i) {
    menu->class1Items.push_back(MakeImage("Tab" + std::to_string(i), canvas_->transform())
                                    ->gameObject()
                                    .AddComponent<Button>());
    menu->class1ItemSelecteds.push_back(MakeRect("Sel" + std::to_string(i), canvas_->transform()));
    menu->class1ItemUnSelecteds.push_back(MakeRect("Un" + std::to_string(i), canvas_->transform()));
  }
  // One selected marker too many makes the lengths 2, 3, 2, 2, and the common length is 2.
  menu->class1ItemSelecteds.push_back(MakeRect("Extra", canvas_->transform()));
  menu->class2Items = lists;
  // The arrays must be complete by now, as the menu compares them and binds the tabs when it
  // starts.
  Step();
  EXPECT_TRUE(log_.Contains(LogLevel::Error, "the tab arrays differ in length (2, 3, 2, 2)"));

  menu->class1Items[0]->onClick.Invoke();
  EXPECT_TRUE(menu->class1ItemSelecteds[0]->gameObject().activeSelf());
  EXPECT_FALSE(menu->class1ItemUnSelecteds[0]->gameObject().activeSelf());
  EXPECT_FALSE(menu->class1ItemSelecteds[1]->gameObject().activeSelf());
  EXPECT_TRUE(menu->class1ItemUnSelecteds[1]->gameObject().activeSelf());
  EXPECT_TRUE(menu->class1ItemSelecteds[2]->gameObject().activeSelf());  // beyond the tabs
  EXPECT_TRUE(lists[0]->isShowing());
  EXPECT_FALSE(lists[1]->isShowing());
  EXPECT_TRUE(menu->isItemShowing);
  // The opened list sweeps to its left end, then to its right end 0.8 s later.
  StepFor(0.2);
  EXPECT_FLOAT_EQ(bar_->value(), 0);
  // This is 1.4 s after the click and thus 0.6 s after the sweep to the right began.
  StepFor(1.2);
  EXPECT_FLOAT_EQ(bar_->value(), 1);

  menu->BtnClick(1);
  EXPECT_FALSE(lists[0]->isShowing());
  EXPECT_TRUE(lists[1]->isShowing());
  // An opened list becomes the last sibling under the canvas, behind which no other child follows.
  EXPECT_EQ(lists[1]->transform().GetSiblingIndex(), canvas_->transform().childCount() - 1);
}

}  // namespace
