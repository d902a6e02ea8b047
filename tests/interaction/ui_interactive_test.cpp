/*
 * Runs a step sequencer through engine frames and compares the exact order in which it switches
 * steps off, plays them and finishes. Probe steps append each call, with the sequencer's index, to
 * the shared string g_trace, which tests read and empty between phases. The fixture builds a
 * sequencer on an inactive object, applies settings and then activates it; the Step that follows
 * lets it start. Further tests look at what surrounds a run: finish sound and star, alpha and
 * touches at the start, shaking, copying, and the reward mark.
 */
#include "interaction/ui_interactive.h"

#include <string>
#include <vector>

#include "core/delay_call.h"
#include "core/my_widget.h"
#include "platform/sound.h"
#include "platform/ui_widgets.h"
#include "presentation/reward_marks.h"
#include "support/ui_fixture.h"

using namespace engine;
using namespace game;

namespace {

// Shared by the probes of a test, so calls on different steps land in one string in the order they
// happen. The fixture's constructor empties it, which keeps one test's entries out of the next.
std::string g_trace;

// A step that writes what the sequencer does to it, "A.off@1" carrying the sequencer's index at
// that moment; with `advance` it moves on from inside its Play, as sound and scale steps do.
class Probe : public UIInteractiveItem {
 public:
  // Read at the end of each Play, so a test has to set it before the sequencer reaches this step.
  bool advance = false;
  void Init() override { Note("init"); }
  // The note follows the base call, so an entry stands for a switch that has already been made.
  void SetEnable(bool value) override {
    UIInteractiveItem::SetEnable(value);
    Note(value ? "on" : "off");
  }
  // "play" is written before the base Play runs, and the base Play is what switches the step on,
  // hence "A.play@0 A.on@0". NextStep has to come last: the step is then switched on before the
  // sequencer leaves it and switches it off.
  void Play() override {
    Note("play");
    UIInteractiveItem::Play();
    if (advance) NextStep();
  }

 private:
  void Note(const char* what) {
    g_trace += name() + "." + what;
    // The search goes up through the parents, so a nested step such as B1 below B still reports
    // the index of the same sequencer. Without one the entry simply has no "@" part.
    if (auto m = GetComponentInParent<UIInteractiveManager>(true))
      g_trace += "@" + std::to_string(m->currentIndex);
    g_trace += " ";
  }
};

const auto kRegProbe = Register<Probe, UIInteractiveItem>("SequencerProbe");

// Every test gets its own canvas and starts from an empty trace.
class Sequencer : public testing_support::UITest {
 protected:
  Sequencer() {
    g_trace.clear();
    canvas_ = MakeCanvas("Canvas");
  }

  // A sequencer "Seq" (made inactive, so that its settings are in place when it wakes) with
  // steps named by `steps` below it; "X/Y" puts Y under X.
  Ref<UIInteractiveManager> Make(const std::vector<std::string>& steps,
                                 const std::function<void(UIInteractiveManager&)>& configure = {}) {
    Ref<Image> root = MakeImage("Seq", canvas_->transform());
    root->gameObject().SetActive(false);
    // Steps are created in list order, and that order becomes the hierarchy order the sequencer
    // plays in. A parent must therefore come before its child: "B/B1" looks up "B" at once and
    // uses the result unchecked. Only the first slash splits the path.
    for (const std::string& path : steps) {
      const auto slash = path.find('/');
      Transform* parent = &root->transform();
      std::string name = path;
      if (slash != std::string::npos) {
        parent = root->transform().Find(path.substr(0, slash));
        name = path.substr(slash + 1);
      }
      MakeRect(name, *parent)->gameObject().AddComponent<Probe>();
    }
    auto seq = root->gameObject().AddComponent<UIInteractiveManager>();
    // An empty std::function tests false, so the default argument leaves the sequencer's settings
    // as they are.
    if (configure) configure(*seq);
    // Activation alone does not begin the sequence; isPlaying() stays false until the next Step,
    // which leaves tests room to change the hierarchy first.
    root->gameObject().SetActive(true);
    return seq;
  }
  // The path is relative to the sequencer, as in "B/B1". It must name an existing step, because
  // the result of Find is dereferenced directly.
  Ref<Probe> ProbeOf(const UIInteractiveManager& seq, const std::string& path) {
    return seq.transform().Find(path)->gameObject().GetComponent<Probe>();
  }
  // Reading also empties the trace, so each comparison covers just the calls since the previous
  // Take.
  std::string Take() {
    std::string t = g_trace;
    g_trace.clear();
    return t;
  }
  SoundPlayer& sounds() { return engine().Get<SoundPlayer>(); }
  int Stars() {
    int n = 0;
    // The comparison adds 1 for a matching name and 0 otherwise.
    engine().ForEachObject([&](GameObject& g) { n += g.name() == "Star(Clone)"; }, true);
    return n;
  }

  Ref<Canvas> canvas_;
};

TEST_F(Sequencer, StepsRunOneAtATimeInHierarchyOrderAndFinishAfterTheLast) {
  Ref<UIInteractiveManager> seq = Make({"A", "B", "B/B1", "Off", "C"});
  // Done before the first Step, when the sequencer collects its steps. "Off" thus never shows up
  // in the trace, and the sequence ends at index 4 although five steps were made.
  seq->transform().Find("Off")->gameObject().SetActive(false);
  EXPECT_FALSE(seq->isPlaying());
  Step();
  // An index of -1 means nothing has been played yet. B1 comes right after its parent B and before
  // C, so children are taken depth first.
  EXPECT_EQ(Take(),
            "A.init@-1 B.init@-1 B1.init@-1 C.init@-1 A.off@-1 B.off@-1 B1.off@-1 C.off@-1 "
            "A.play@0 A.on@0 ")
      << "inactive objects hold no steps; every step is switched off before the first plays";
  EXPECT_TRUE(seq->isPlaying());
  EXPECT_TRUE(ProbeOf(*seq, "A")->enabled());
  EXPECT_FALSE(ProbeOf(*seq, "B")->enabled());

  struct Advance {
    std::string from;
    std::string trace;
  };
  // The rows build on each other: every NextStep starts from the state the previous row left. The
  // index moves before the old step is switched off, so leaving A gives "A.off@1", not "A.off@0".
  // After C the index equals the number of steps, 4, and finishing switches all of them off once
  // more, which is why "C.off@4" appears twice.
  for (const Advance& a : std::vector<Advance>{
           {"A", "A.off@1 B.play@1 B.on@1 "},
           {"B", "B.off@2 B1.play@2 B1.on@2 "},
           {"B/B1", "B1.off@3 C.play@3 C.on@3 "},
           {"C", "C.off@4 A.off@4 B.off@4 B1.off@4 C.off@4 "},
       }) {
    ProbeOf(*seq, a.from)->NextStep();
    EXPECT_EQ(Take(), a.trace) << "leaving " << a.from;
  }
  EXPECT_TRUE(seq->isFinish);
  EXPECT_FALSE(seq->isPlaying());
  EXPECT_EQ(seq->currentIndex, 4);

  // A finished sequencer still counts up, here from 4 to 5, but no step is switched or played.
  seq->PlayNext();
  EXPECT_EQ(Take(), "") << "finished: only the index moves";
  EXPECT_EQ(seq->currentIndex, 5);
}

TEST_F(Sequencer, StepsThatAdvanceInsidePlayArePassedWithinOneCall) {
  Ref<UIInteractiveManager> seq =
      Make({"S1", "S2", "Wait", "Last"}, [](UIInteractiveManager& s) { s.AutoPlayFirst = false; });
  Step();
  ProbeOf(*seq, "S1")->advance = true;
  ProbeOf(*seq, "S2")->advance = true;
  // Throws away the init and off entries of the start, so the comparison below begins with what
  // Play itself does.
  Take();
  seq->Play();
  // S1 calls NextStep inside its own Play, which plays S2 inside that call, which in turn plays
  // Wait. The chain stops at index 2 because Wait does not advance. S1 and S2 both end switched
  // off, since their "on" was written before the move to the next step.
  EXPECT_EQ(Take(),
            "S1.off@-1 S2.off@-1 Wait.off@-1 Last.off@-1 "
            "S1.play@0 S1.on@0 S1.off@1 S2.play@1 S2.on@1 S2.off@2 Wait.play@2 Wait.on@2 ");
  EXPECT_EQ(seq->currentIndex, 2);
  EXPECT_TRUE(ProbeOf(*seq, "Wait")->enabled());
}

TEST_F(Sequencer, FinishRunsOncePerPlayAndPlayRestartsAFinishedSequence) {
  Ref<UIInteractiveManager> seq = Make({"A", "B"}, [&](UIInteractiveManager& s) {
    s.effectWhenFinish = true;
    s.ShowWhenFinish = true;
  });
  Step();
  seq->Finish();
  // The second Finish must add neither a sound nor a star, and nor may the PlayNext below.
  seq->Finish();
  EXPECT_EQ(sounds().PlayCount(UIInteractiveManager::kFinishSound), 1);
  EXPECT_EQ(Stars(), 1);
  seq->PlayNext();
  EXPECT_EQ(sounds().PlayCount(UIInteractiveManager::kFinishSound), 1);

  Take();
  // Play switches the steps off while the index is still 3 and only then goes back to 0. It also
  // ends the finished state; otherwise the second run could not give its sound and star.
  seq->Play();
  EXPECT_EQ(Take(), "A.off@3 B.off@3 A.play@0 A.on@0 ") << "back to the first step";
  ProbeOf(*seq, "A")->NextStep();
  ProbeOf(*seq, "B")->NextStep();
  EXPECT_EQ(sounds().PlayCount(UIInteractiveManager::kFinishSound), 2) << "finishes again";
  EXPECT_EQ(Stars(), 2);

  // The star lies at the sequencer's x and y in front of the scene and goes after 5 s.
  Ref<GameObject> star;
  // Two stars exist by now, and the loop keeps the last one visited.
  engine().ForEachObject(
      [&](GameObject& g) {
        if (g.name() == "Star(Clone)") star = &g;
      },
      true);
  ASSERT_TRUE(star);
  EXPECT_EQ(star->transform().parent(), seq->transform().parent());
  EXPECT_FLOAT_EQ(star->transform().position().z, -1);
  EXPECT_FLOAT_EQ(star->transform().position().x, seq->transform().position().x);
  // A little more than the star's 5 s, so that both stars are gone whatever the rounding of the
  // frames.
  StepFor(5.2);
  EXPECT_EQ(Stars(), 0);
  EXPECT_FALSE(log_.Contains(LogLevel::Error, ""));
}

TEST_F(Sequencer, WithoutStepsPlayFinishesAtOnceWithItsEffects) {
  // With no steps to play, the first Step starts and finishes the sequence. The index goes from -1
  // to 0, which already equals the number of steps.
  Ref<UIInteractiveManager> seq =
      Make({}, [](UIInteractiveManager& s) { s.effectWhenFinish = true; });
  Step();
  EXPECT_TRUE(seq->isFinish);
  EXPECT_EQ(seq->currentIndex, 0);
  EXPECT_FALSE(seq->isPlaying());
  EXPECT_EQ(sounds().PlayCount(UIInteractiveManager::kFinishSound), 1);
  EXPECT_EQ(Stars(), 1);
}

TEST_F(Sequencer, StartSettingsDecideAlphaAndTouches) {
  struct Case {
    bool hide, autoPlay, shake;
    float alpha;
    bool blocks, playing;
  };
  // Autoplay overrides hiding, so the first row ends visible and open to touches. An idle
  // sequencer takes touches only when ShakeWhenDisable2 is set, even at alpha 0, because a press
  // must reach it to shake it. The last row shows that being visible is not enough to take
  // touches.
  for (const Case& c : std::vector<Case>{{true, true, false, 1, true, true},
                                         {true, false, false, 0, false, false},
                                         {true, false, true, 0, true, false},
                                         {false, false, false, 1, false, false}}) {
    SCOPED_TRACE(std::to_string(c.hide) + std::to_string(c.autoPlay) + std::to_string(c.shake));
    Ref<UIInteractiveManager> seq = Make({"A"}, [&](UIInteractiveManager& s) {
      s.HideWhenStart = c.hide;
      s.AutoPlayFirst = c.autoPlay;
      s.ShakeWhenDisable2 = c.shake;
    });
    Step();
    auto group = seq->GetComponent<CanvasGroup>();
    EXPECT_FLOAT_EQ(group->alpha(), c.alpha);
    EXPECT_EQ(group->blocksRaycasts(), c.blocks);
    EXPECT_EQ(seq->isPlaying(), c.playing);
    // Destroyed at once, so the next row's "Seq" does not share the canvas with this one.
    DestroyImmediate(seq->gameObject());
  }
}

TEST_F(Sequencer, APressShakesTheSequencerOnlyWhileItIsNotPlaying) {
  Ref<UIInteractiveManager> seq =
      Make({"A"}, [](UIInteractiveManager& s) { s.AutoPlayFirst = false; });
  Step();
  // Asks for the count anew at each call, so the checks below compare running totals.
  auto errors = [&] { return sounds().PlayCount(UIInteractiveManager::kErrorSound); };
  touch_.PressOn("Seq");
  EXPECT_EQ(errors(), 1) << "idle";
  touch_.Hold(10);
  EXPECT_NE(seq->transform().localEulerAngles().z, 0) << "shaking";
  touch_.Release();
  // Long enough for the shake to run out, after which the angle must be back at its starting
  // value.
  StepFor(1.6);
  EXPECT_NEAR(seq->transform().localEulerAngles().z, 0, 1e-3);

  seq->Play();
  touch_.TapOn("Seq");
  EXPECT_EQ(errors(), 1) << "playing";
  seq->Finish();
  touch_.TapOn("Seq");
  EXPECT_EQ(errors(), 2) << "finished";
  // No frames are stepped after the previous tap, so this press arrives while that shake is still
  // unfinished.
  touch_.TapOn("Seq");
  EXPECT_EQ(errors(), 3) << "a new press completes the last shake and shakes again";
  // The angle is checked with no frame in between, so Stop itself has to bring the rotation back.
  seq->Stop();
  EXPECT_NEAR(seq->transform().localEulerAngles().z, 0, 1e-3) << "Stop completes the shake";
}

TEST_F(Sequencer, ACopyOfAPlayingSequenceHasOnlyItsOwnStepsAndStartsAfresh) {
  Ref<UIInteractiveManager> seq = Make({"A", "B"});
  Step();
  // Moves the original to index 1, so that a copy which took over its progress would differ from
  // one that starts at 0.
  ProbeOf(*seq, "A")->NextStep();
  Ref<GameObject> copyObj = Instantiate(seq->gameObject(), &canvas_->transform());
  auto copy = copyObj->GetComponent<UIInteractiveManager>();
  Step();
  // Two and not four: the copy must not add its own steps to a list taken over from the original.
  // The pointer comparison below then shows that the entry belongs to the copy's own child.
  ASSERT_EQ(copy->items.size(), 2u);
  EXPECT_EQ(copy->items[0].get(),
            copyObj->transform().Find("A")->gameObject().GetComponent<Probe>().get());
  EXPECT_EQ(copy->currentIndex, 0) << "played from its first step";
  EXPECT_EQ(seq->currentIndex, 1) << "the original goes on where it was";
}

TEST_F(Sequencer, ThisIsResolvedByWhereTheStepSitsAndThenKept) {
  Ref<RectTransform> holder = MakeRect("Holder", canvas_->transform());
  Ref<RectTransform> seqObj = MakeRect("Seq", *holder);
  Ref<RectTransform> child = MakeRect("Child", *seqObj);
  Ref<RectTransform> grandchild = MakeRect("Grandchild", *child);
  Ref<RectTransform> elsewhere = MakeRect("Elsewhere", canvas_->transform());
  // Kept inactive, so the sequencer does not start and touch the steps added below.
  seqObj->gameObject().SetActive(false);
  seqObj->gameObject().AddComponent<UIInteractiveManager>();
  struct Case {
    Ref<RectTransform> at;
    Ref<RectTransform> preset;
    Ref<RectTransform> expected;
  };
  // A step on the sequencer's own object resolves to that object's parent, a direct child resolves
  // to the sequencer's object, and a deeper step resolves to itself. An InteractiveItem that is
  // already set wins over the position, as in the last row.
  for (const Case& c : std::vector<Case>{{seqObj, nullptr, holder},
                                         {child, nullptr, seqObj},
                                         {grandchild, nullptr, grandchild},
                                         {grandchild, elsewhere, elsewhere}}) {
    SCOPED_TRACE(c.at->name());
    auto step = c.at->gameObject().AddComponent<UIInteractiveItem>();
    if (c.preset) step->InteractiveItem = &c.preset->gameObject();
    EXPECT_EQ(step->This().get(), &c.expected->gameObject());
    EXPECT_EQ(step->InteractiveItem.get(), &c.expected->gameObject()) << "kept";
    // Grandchild is used by two rows; removing the step keeps the kept result of one row away from
    // the next.
    DestroyImmediate(*step);
  }
  // A step that calls NextStep with no sequencer on or above its object changes nothing.
  elsewhere->gameObject().AddComponent<UIInteractiveItem>()->NextStep();
  EXPECT_FALSE(log_.Contains(LogLevel::Error, ""));
}

TEST_F(Sequencer, AMissingMarkIsReportedAtStartAndAtFinish) {
  // Without steps the sequence finishes in its first Step, so the report made at start and the one
  // made at finish both appear after a single frame.
  Ref<UIInteractiveManager> seq =
      Make({}, [](UIInteractiveManager& s) { s.MarkWhenFinish = true; });
  Step();
  EXPECT_TRUE(log_.Contains(LogLevel::Error, "Seq 缺少mark"));
  EXPECT_TRUE(log_.Contains(LogLevel::Error, "Missing mark:Seq"));
  EXPECT_TRUE(seq->isFinish);
}

// The scene's reward-mark effect flies a copy of "Reward" into the box that holds the mark.
TEST_F(Sequencer, AFinishWithAMarkFliesTheRewardIntoItsBoxAndShowsTheMarkLater) {
  Ref<RectTransform> fx = MakeRect("Effect", canvas_->transform());
  auto effect = fx->gameObject().AddComponent<MarkDisplayEffect>();
  // Placed 3000 units out in both directions, well off the screen, so the original is not mistaken
  // for the flying copy.
  effect->prefab = &MakeRect("Reward", *fx, {3000, 3000})->gameObject();
  effect->screenCenterPos = MakeRect("center", *fx);
  effect->pos1 = MakeRect("pos1", *fx);
  effect->pos2 = MakeRect("pos2", *fx);
  Ref<RectTransform> box = MakeRect("Box", canvas_->transform(), {500, 300});
  Ref<RectTransform> mark = MakeRect("Mark", *box);
  Ref<UIInteractiveManager> seq = Make({"A"}, [&](UIInteractiveManager& s) {
    s.AutoPlayFirst = false;
    s.MarkWhenFinish = true;
    s.mark = mark;
  });
  Step();
  EXPECT_FALSE(mark->gameObject().activeSelf()) << "hidden at start";
  // The fade can only be seen as a rise if the mark starts at alpha 0.
  MyWidget::FadeImmediate(Ref<Transform>(mark), 0);
  auto alpha = [&] { return mark->gameObject().GetComponent<CanvasGroup>()->alpha(); };

  seq->Finish();
  StepFor(0.5);
  EXPECT_TRUE(box->Find("Reward")) << "the reward flies into the mark's box";
  // 0.5 + 1.4 = 1.9 s after the finish, just short of the 2 s delay. The next 0.2 s lead to 2.1 s,
  // inside the fade, and another 0.2 s to 2.3 s, when the fade is over.
  StepFor(1.4);
  EXPECT_FALSE(mark->gameObject().activeSelf());
  StepFor(0.2);
  EXPECT_TRUE(mark->gameObject().activeSelf()) << "2 s after the finish";
  EXPECT_GT(alpha(), 0);
  EXPECT_LT(alpha(), 1);
  StepFor(0.2);
  EXPECT_FLOAT_EQ(alpha(), 1);

  // From a given point the mark only comes back, without a fade.
  StepFor(2);
  // Puts the mark back into its hidden, fully transparent state, as it was before the first
  // flight.
  mark->gameObject().SetActive(false);
  MyWidget::FadeImmediate(Ref<Transform>(mark), 0);
  seq->ShowMark(Vec3{1, 2, 0});
  EXPECT_EQ(effect->pos1->position(), Vec3(1, 2, 0)) << "the flight starts there";
  StepFor(2.1);
  EXPECT_TRUE(mark->gameObject().activeSelf());
  // At this same 2.1 s the finish above had already raised the alpha, so a value of exactly 0
  // shows that no fade is running.
  EXPECT_FLOAT_EQ(alpha(), 0);
  EXPECT_FALSE(log_.Contains(LogLevel::Error, ""));
}

}  // namespace
