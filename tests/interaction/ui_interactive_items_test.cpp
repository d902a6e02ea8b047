/*
 * Runs sequences of interactive steps on a simulated clock and checks when each step hands over to
 * the next. Make builds a sequencer with one child per step and a closing Waiter, and the tests
 * step frames, touch the screen and read currentIndex. The members seq_, steps_ and waiter_
 * describe the latest sequence built, so a second Make redirects the helpers to the new one.
 * Clicks go from the touch to a step and on by method name to a receiver, which records them in
 * globals. The later tests cover hints and panels that depend on whether a sequencer is playing.
 */
#include "interaction/ui_interactive_items.h"

#include <functional>
#include <string>
#include <vector>

#include "platform/input.h"
#include "platform/particles.h"
#include "platform/sound.h"
#include "platform/ui_widgets.h"
#include "presentation/guide.h"
#include "presentation/view_item_display.h"
#include "support/ui_fixture.h"

using namespace engine;
using namespace game;

namespace {

// A step that only waits and counts how often the sequencer played it.
class Waiter : public UIInteractiveItem {
 public:
  int plays = 0;
  void Play() override {
    ++plays;
    UIInteractiveItem::Play();
  }
};

// The receiver of click messages: counts them and notes whether the clicked step was still on.
int g_received = 0;
bool g_stepOnWhenReceived = false;
Ref<UIInteractiveItem> g_watchedStep;
class ClickReceiver : public Behaviour {
 public:
  // Samples the watched step at the moment the message arrives, because the order of switching off
  // and sending can no longer be told afterwards.
  void Play() {
    ++g_received;
    g_stepOnWhenReceived = g_watchedStep && g_watchedStep->enabled();
  }
};
// Messages find their method by its text name, so Play has to be registered; initializing this
// constant does that before a test runs.
const auto kRegClickReceiver =
    Register<ClickReceiver, Behaviour>("ClickReceiver").Method("Play", &ClickReceiver::Play);

class SequencerSteps : public testing_support::UITest {
 public:
  SequencerSteps() {
    // Globals outlive a fixture, so the count and the watched step of the previous test are
    // dropped here.
    g_received = 0;
    g_watchedStep = nullptr;
    camera_ = MakeMainCamera();
    canvas_ = MakeCanvas("Canvas", 0, camera_);
  }

  using AddStep = std::function<Ref<UIInteractiveItem>(GameObject&)>;
  // Returns a factory that adds a T and then applies configure. Make calls it while the sequencer
  // is still inactive, so the settings are in place before the step is first enabled. The factory
  // holds its own copy of configure.
  template <class T>
  static AddStep Add(std::function<void(T&)> configure = {}) {
    return [configure](GameObject& go) -> Ref<UIInteractiveItem> {
      auto s = go.AddComponent<T>();
      if (configure) configure(*s);
      return s;
    };
  }

  // A sequencer "Seq" (an image, so that it can be clicked) with one child per step, in order;
  // every step acts on "Seq". The last step returned is a Waiter.
  Ref<UIInteractiveManager> Make(const std::vector<AddStep>& steps, bool autoPlay = true) {
    seq_ = MakeImage("Seq", canvas_->transform(), {200, 100});
    // Kept inactive until the steps, the Waiter and the sequencer's settings are all in place.
    // Otherwise automatic play could start on a half-built sequence.
    seq_->gameObject().SetActive(false);
    steps_.clear();
    int i = 0;
    for (const AddStep& add : steps)
      steps_.push_back(
          add(MakeRect("Step" + std::to_string(i++), seq_->transform())->gameObject()));
    // Added after the steps, so its index equals the number of steps. It never moves on by itself,
    // which makes it the place where a finished sequence comes to rest.
    waiter_ = MakeRect("Waiter", seq_->transform())->gameObject().AddComponent<Waiter>();
    auto seq = seq_->gameObject().AddComponent<UIInteractiveManager>();
    seq->AutoPlayFirst = autoPlay;
    seq->ShakeWhenDisable2 = false;
    seq_->gameObject().SetActive(true);
    return seq;
  }
  Ref<Guide> MakeGuide() {
    Ref<GameObject> tmpl = LoadTemplate("Guide/Guide");
    return Instantiate(*tmpl, &canvas_->transform())->GetComponent<Guide>();
  }
  float Alpha() { return seq_->gameObject().GetComponent<CanvasGroup>()->alpha(); }
  SoundPlayer& sounds() { return engine().Get<SoundPlayer>(); }

  Ref<Camera> camera_;
  Ref<Canvas> canvas_;
  Ref<Image> seq_;
  std::vector<Ref<UIInteractiveItem>> steps_;
  Ref<Waiter> waiter_;
};

// Each step followed by a waiting one: where the sequence stands at once and a while later.
TEST_F(SequencerSteps, EachStepMovesOnWhenItsWorkIsDone) {
  // The index is read after a single frame and again after wait seconds. With one step under test,
  // 0 means it still holds the sequence and 1 means the Waiter was reached.
  struct Case {
    std::string name;
    AddStep step;
    double wait;
    int indexAtOnce, indexLater;
    std::function<void(SequencerSteps&)> check;
  };
  // Three patterns occur: 1 then 1 for a step done within its first frame, 0 then 1 for one that
  // takes time, and 0 then 0 for one that waits for input.
  const std::vector<Case> cases = {
      {"sound", Add<UIItemSound>([](UIItemSound& s) { s.soundName = "ok"; }), 0.1, 1, 1,
       [](SequencerSteps& t) { EXPECT_EQ(t.sounds().PlayCount("ok"), 1); }},
      {"scale", Add<UIItemScale>(), 0.1, 1, 1, {}},
      {"fade", Add<UIItemFade>(), 0.25, 0, 1,
       [](SequencerSteps& t) {
         EXPECT_FLOAT_EQ(t.Alpha(), 0);
         EXPECT_FALSE(t.seq_->transform().Find("Sparks")->gameObject().activeSelf());
       }},
      {"position reset", Add<UIPosReset>(), 0.25, 0, 1,
       [](SequencerSteps& t) { EXPECT_EQ(t.seq_->transform().localPosition(), Vec3(0, 0, 0)); }},
      {"external call answered at once",
       [](GameObject& go) -> Ref<UIInteractiveItem> {
         // Here go is the step's own object, so the step answers its own message and the sequence
         // moves on in the first frame.
         auto s = go.AddComponent<CallExternalMethod>();
         s->messageInfo.TargetGO = &go;
         s->messageInfo.MessageName = "GoOn";
         return s;
       },
       0.1,
       1,
       1,
       {}},
      {"trigger item", Add<UIInteractiveTriggerItem>(), 2, 0, 0, {}},
      {"click", Add<ClickOneTime>(), 2, 0, 0, {}},
      {"move out", Add<MoveOutScreen>(), 1.1, 0, 1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sounds().ClearRecords();
    Ref<UIInteractiveManager> seq = Make({c.step});
    // Moved off the origin so that the position reset has something to undo.
    seq_->transform().set_localPosition({50, 0, 0});
    // A particle child for the fade, which is expected to switch it off.
    Ref<GameObject> sparks = GameObject::Create("Sparks", &seq_->transform());
    sparks->AddComponent<ParticleSystem>();
    Step();
    EXPECT_EQ(seq->currentIndex, c.indexAtOnce);
    StepFor(c.wait);
    EXPECT_EQ(seq->currentIndex, c.indexLater);
    // The Waiter sits at index 1, so its play count has to match the index: 0 if never reached, 1
    // if reached once.
    EXPECT_EQ(waiter_->plays, c.indexLater);
    if (c.check) c.check(*this);
    // Destroyed at once so that the sequencer of this case is gone before the next one is built
    // under the same name.
    DestroyImmediate(seq_->gameObject());
  }
  EXPECT_FALSE(log_.Contains(LogLevel::Error, ""));
}

TEST_F(SequencerSteps, TriggerItemCallsItsMethodByNameAndMovesOnOnlyWhenWired) {
  Ref<UIInteractiveManager> seq = Make({Add<UIInteractiveTriggerItem>()});
  Step();
  auto trigger = steps_[0].As<UIInteractiveTriggerItem>();
  // The target is still unset, so sending the event does not advance the sequence.
  trigger->SendEvent();
  EXPECT_EQ(seq->currentIndex, 0) << "nothing answers Play on an unset target";
  trigger->triggerGO = &trigger->gameObject();
  trigger->triggerEventName = "Nope";
  trigger->SendEvent();
  EXPECT_TRUE(log_.Contains(LogLevel::Error, "Nope")) << "the call requires a receiver";
  // The target is the step's own object, whose NextStep moves the sequence from 0 to 1.
  trigger->triggerEventName = "NextStep";
  trigger->SendEvent();
  EXPECT_EQ(seq->currentIndex, 1);
}

// Restarting or finishing while a fade runs: the fade ends at alpha 0 and the sequence does not
// move on from it, so no step is skipped or played in between.
TEST_F(SequencerSteps, AFadeCutShortByTheSequencerEndsWithoutMovingOn) {
  Ref<UIInteractiveManager> seq = Make({Add<UIItemFade>()});
  Step();
  // Lands in the middle of the fade, so that the restart below really cuts it short.
  StepFor(0.1);
  EXPECT_GT(Alpha(), 0);
  EXPECT_LT(Alpha(), 1);

  seq->Play();
  EXPECT_EQ(seq->currentIndex, 0) << "restarted at the fade";
  // If the end of the cut fade advanced the sequence, the Waiter would have been played here.
  EXPECT_EQ(waiter_->plays, 0) << "no step was advanced to during the restart";
  EXPECT_FLOAT_EQ(Alpha(), 0) << "the cut fade ends where it was going";
  StepFor(0.25);
  // An index of 2 would mean that the cut fade had also moved the sequence on.
  EXPECT_EQ(seq->currentIndex, 1) << "the fade played again moves on once";
  EXPECT_EQ(waiter_->plays, 1);

  seq->Play();
  StepFor(0.1);
  seq->Finish();
  // Two steps make 2 the index past the end, which is where finishing leaves the sequence.
  EXPECT_EQ(seq->currentIndex, 2);
  EXPECT_EQ(waiter_->plays, 1) << "finishing advances nothing either";
  // Longer than a whole fade, so a late completion of the cut one would show up as a changed index
  // or play count.
  StepFor(0.5);
  EXPECT_EQ(seq->currentIndex, 2);
  EXPECT_FLOAT_EQ(Alpha(), 0);

  // A fade step that never played leaves the alpha alone when the sequencer switches it off.
  Ref<UIInteractiveManager> later = Make({Add<Waiter>(), Add<UIItemFade>()});
  // The Waiter at index 0 holds the sequence, so the fade at index 1 is never played. Alpha now
  // reads the new sequencer's object.
  Step();
  StepFor(0.3);
  EXPECT_EQ(later->currentIndex, 0);
  EXPECT_FLOAT_EQ(Alpha(), 1);
}

TEST_F(SequencerSteps, SoundAndScaleStepsReachAClickWithinOnePlay) {
  Ref<UIInteractiveManager> seq =
      Make({Add<UIItemSound>([](UIItemSound& s) { s.soundName = "shua"; }), Add<UIItemScale>(),
            Add<ClickOneTime>()},
           false);
  Step();
  seq->Play();
  // Sound and scale both finish inside their own Play, so one call runs from 0 through 1 to 2 and
  // stops at the click step.
  EXPECT_EQ(seq->currentIndex, 2);
  EXPECT_TRUE(steps_[2]->enabled());
  EXPECT_EQ(sounds().PlayCount("shua"), 1);
  touch_.TapOn("Seq");
  EXPECT_EQ(seq->currentIndex, 3);
}

// Positions are world units: 1.5 screen widths of 1920 pixels at 0.01 is 28.8.
TEST_F(SequencerSteps, MoveOutScreenSlidesByOneAndAHalfScreenWidths) {
  struct Case {
    Direction direction;
    Vec2 offset;
  };
  const float d = 28.8f;
  for (bool out : {true, false}) {
    // The offset is where the object lies when it is away. Left and Right follow the sign of x,
    // but Up leads to negative y and Down to positive y. Null has no offset, yet it still logs,
    // plays its sound and takes the full time.
    for (const Case& c : std::vector<Case>{{Direction::Left, {-d, 0}},
                                           {Direction::Right, {d, 0}},
                                           {Direction::Up, {0, -d}},
                                           {Direction::Down, {0, d}},
                                           {Direction::Null, {0, 0}}}) {
      SCOPED_TRACE(std::to_string(static_cast<int>(c.direction)) + (out ? " out" : " in"));
      sounds().ClearRecords();
      log_.Clear();
      // The captured loop variables are still alive, because Make runs the configuration before it
      // returns.
      Ref<UIInteractiveManager> seq = Make({Add<MoveOutScreen>([&](MoveOutScreen& m) {
                                             m.direction = c.direction;
                                             m.isOut = out;
                                           })},
                                           false);
      Step();
      // Read before Play, since an incoming move changes the position at once.
      const Vec3 start = seq_->transform().position();
      const Vec3 away = start + Vec3(c.offset.x, c.offset.y, 0);
      seq->Play();
      EXPECT_EQ(log_.Count(MoveOutScreen::kLog), 1);
      EXPECT_EQ(sounds().PlayCount(out ? MoveOutScreen::kOutSound : MoveOutScreen::kInSound), 1);
      // An incoming object is put at the far place as soon as it plays and then slides back. With
      // Left it jumps to start.x - 28.8 and ends at start.x, while an outgoing one runs the other
      // way.
      if (!out) {
        EXPECT_NEAR(seq_->transform().position().x, away.x, 1e-3);
        EXPECT_NEAR(seq_->transform().position().y, away.y, 1e-3);
      }
      StepFor(0.5);
      EXPECT_EQ(seq->currentIndex, 0);
      // Brings the total to 1.05 s. The step still held the sequence at 0.5 s and must have
      // released it by now.
      StepFor(0.55);
      EXPECT_EQ(seq->currentIndex, 1);
      const Vec3 end = out ? away : start;
      EXPECT_NEAR(seq_->transform().position().x, end.x, 1e-3);
      EXPECT_NEAR(seq_->transform().position().y, end.y, 1e-3);
      DestroyImmediate(seq_->gameObject());
    }
  }
}

TEST_F(SequencerSteps, ClickStepSendsItsMessageOnEveryClickAndMovesOnByItsSetting) {
  Ref<GameObject> receiver = GameObject::Create("Receiver");
  receiver->AddComponent<ClickReceiver>();
  struct Case {
    bool oneTimeFinish, pointerDown;
    int clicks, received, index;
    bool stepOnWhenReceived;
  };
  // A step that finishes once takes the first of two clicks and ignores the second, giving one
  // message and index 1. The repeating step sends three messages for three clicks and stays at
  // index 0.
  for (const Case& c : std::vector<Case>{{true, false, 2, 1, 1, false},
                                         {true, true, 2, 1, 1, false},
                                         {false, false, 3, 3, 0, true}}) {
    SCOPED_TRACE(std::to_string(c.oneTimeFinish) + std::to_string(c.pointerDown));
    g_received = 0;
    Ref<UIInteractiveManager> seq = Make({Add<ClickOneTime>([&](ClickOneTime& s) {
      s.oneTimeFinish = c.oneTimeFinish;
      s.IsPointerDown = c.pointerDown;
      s.clickEvent.TargetGO = receiver;
    })});
    // Set after Make, which replaces steps_, and before the first click, when the receiver reads
    // it.
    g_watchedStep = steps_[0];
    Step();
    EXPECT_TRUE(seq_->gameObject().GetComponent<CanvasGroup>()->blocksRaycasts());
    for (int i = 0; i < c.clicks; ++i) {
      touch_.PressOn("Seq");
      // Checked between press and release, since after the release both settings would show the
      // same index.
      if (c.pointerDown && i == 0) {
        EXPECT_EQ(seq->currentIndex, 1) << "the press itself counts";
      }
      touch_.Release();
    }
    EXPECT_EQ(g_received, c.received);
    EXPECT_EQ(seq->currentIndex, c.index);
    EXPECT_EQ(g_stepOnWhenReceived, c.stepOnWhenReceived)
        << "a step that moves on is switched off before its message goes";
    DestroyImmediate(seq_->gameObject());
  }
}

TEST_F(SequencerSteps, ClickStepHintComesFiveSecondsAfterEnablingOrTheLastClick) {
  Ref<Guide> guide = MakeGuide();
  Ref<RectTransform> spot = MakeRect("Spot", canvas_->transform(), {-500, -300});
  Make({Add<ClickOneTime>([&](ClickOneTime& s) {
    // The step has to survive the tap below, or there would be no wait left to restart.
    s.oneTimeFinish = false;
    s.guideInfo.guideType = GuideType::Click;
    s.guideInfo.clickTran = spot;
  })});
  auto shown = [&] { return guide->hand->gameObject().activeSelf(); };
  const double t0 = Time::time();
  // Turns a time since t0 into the remaining wait, so rounding in one wait does not add up over
  // the later ones.
  auto until = [&](double t) { StepFor(t - (Time::time() - t0), 0.05); };
  Step();
  until(4.9);
  EXPECT_FALSE(shown());
  until(5.2);
  EXPECT_TRUE(shown());
  // Hides the hand, so that seeing it again proves a new hint rather than the old one still
  // showing.
  guide->End();
  until(9.9);
  EXPECT_FALSE(shown());
  until(10.3);
  EXPECT_TRUE(shown()) << "and every 5 s after";
  guide->End();
  until(12);
  // Without this tap at 12 s the next hint would come at about 15 s. The tap moves it to about 17
  // s, so 15.3 is still quiet and 17.2 is not.
  touch_.TapOn("Seq");
  until(15.3);
  EXPECT_FALSE(shown()) << "the click restarted the wait";
  until(17.2);
  EXPECT_TRUE(shown());
}

TEST_F(SequencerSteps, ClickStepWatchingASequencerHidesWhileThatOnePlays) {
  Ref<RectTransform> otherObj = MakeRect("Other", canvas_->transform());
  otherObj->gameObject().SetActive(false);
  // A plain step that waits, so the watched sequencer keeps playing until Finish is called.
  MakeRect("OtherStep", *otherObj)->gameObject().AddComponent<UIInteractiveItem>();
  auto other = otherObj->gameObject().AddComponent<UIInteractiveManager>();
  // Starts idle, which leaves the click step visible at first. Playing takes its alpha to 0 and
  // finishing brings it back to 1.
  other->AutoPlayFirst = false;
  otherObj->gameObject().SetActive(true);
  Make({Add<ClickOneTime>([&](ClickOneTime& s) {
    s.isActivationManager = true;
    s.manager = other;
  })});
  // A new 0.2 s fade starts every frame, so the alpha closes in on its end.
  Step();
  StepFor(0.3);
  EXPECT_NEAR(Alpha(), 1, 0.01);
  other->Play();
  StepFor(0.3);
  EXPECT_NEAR(Alpha(), 0, 0.01);
  other->Finish();
  StepFor(0.3);
  EXPECT_NEAR(Alpha(), 1, 0.01);
}

// The spring of the display object lasts half a second; it starts when the sequencer plays and
// then every 3 s, skipping a beat while the finger is down.
TEST_F(SequencerSteps, InteractiveGuideSpringsEveryThreeSecondsWhileItsSequencerPlays) {
  // With no steps given, the Waiter alone keeps the sequencer playing until it is finished.
  Ref<UIInteractiveManager> seq = Make({}, false);
  Ref<RectTransform> lid = MakeRect("Lid", seq_->transform());
  auto hint = seq_->gameObject().AddComponent<InteractiveGuide>();
  hint->displayTran = lid;
  // At rest the lid has scale 1, so a difference above 0.001 counts as a running spring.
  auto springing = [&] { return std::abs(lid->localScale().x - 1) > 1e-3f; };
  StepFor(1);
  EXPECT_FALSE(springing()) << "the sequencer is not playing";
  seq->Play();
  const double t0 = Time::time();
  auto at = [&](double t) { StepFor(t - (Time::time() - t0), 0.05); };
  at(0.1);
  EXPECT_TRUE(springing()) << "at once";
  at(1.5);
  EXPECT_FALSE(springing());
  at(3.2);
  EXPECT_TRUE(springing()) << "3 s later";
  at(5.5);
  // Held from 5.5 to 6.3 s, which covers the beat at 6 s. The release does not make up for it: the
  // next spring is the one at 9 s, seen at 9.3.
  touch_.Press({10, 10});
  at(6.3);
  EXPECT_FALSE(springing()) << "held: the beat is skipped";
  touch_.Release();
  at(9.3);
  EXPECT_TRUE(springing());
  seq->Finish();
  at(11);
  at(13);
  EXPECT_FALSE(springing()) << "the sequencer finished";

  // With no sequencer to follow, the hint logs an error and switches itself off.
  auto lone = GameObject::Create("Lone")->AddComponent<InteractiveGuide>();
  Step();
  EXPECT_TRUE(log_.Contains(LogLevel::Error, InteractiveGuide::kNoSequencerLog));
  EXPECT_FALSE(lone->isActive);
}

TEST_F(SequencerSteps, InteractiveGuide2KeepsThePointHintOnItsObjectWhileItsSequencerPlays) {
  Ref<UIInteractiveManager> seq = Make({}, false);
  seq_->gameObject().AddComponent<InteractiveGuide2>();
  StepFor(0.2);
  EXPECT_FALSE(log_.Contains(Guide::kNoGuideLog)) << "no guide: no hint, and no complaint";

  Ref<Guide> guide = MakeGuide();
  auto shown = [&] { return guide->hand->gameObject().activeSelf(); };
  StepFor(0.2);
  EXPECT_FALSE(shown());
  seq->Play();
  Step();
  EXPECT_TRUE(shown());
  EXPECT_EQ(guide->hand->position(), seq_->transform().position());
  // Moves the object while the hint is showing; the hand has to be at the new place one frame
  // later.
  seq_->rectTransform().set_anchoredPosition({-300, 0});
  Step();
  EXPECT_EQ(guide->hand->position(), seq_->transform().position()) << "placed again each frame";
  touch_.Press({10, 10});
  // Taken after the press, so it is the place where the hand has to stay although the object moves
  // away beneath it.
  const Vec3 held = guide->hand->position();
  seq_->rectTransform().set_anchoredPosition({0, 300});
  touch_.Hold(3);
  EXPECT_EQ(guide->hand->position(), held) << "not while the finger is down";
  touch_.Release();
}

TEST_F(SequencerSteps, ButtonChangeShowsTheNextPanelAndPlaysItsSequencer) {
  std::vector<Ref<ViewItemDisplay>> panels;
  Ref<UIInteractiveManager> second;
  for (int i = 0; i < 3; ++i) {
    Ref<RectTransform> p = MakeRect("Panel" + std::to_string(i), canvas_->transform());
    // Inactive while its components are added, so that the sequencer is set not to play by itself
    // before it is enabled.
    p->gameObject().SetActive(false);
    panels.push_back(p->gameObject().AddComponent<ViewItemDisplay>());
    // Only the middle panel gets a sequencer, so the change to the last one also shows that a
    // panel can do without.
    if (i == 1) {
      MakeRect("Step", *p)->gameObject().AddComponent<UIInteractiveItem>();
      second = p->gameObject().AddComponent<UIInteractiveManager>();
      second->AutoPlayFirst = false;
    }
    p->gameObject().SetActive(true);
  }
  panels[0]->ShowImmediately();
  auto change = GameObject::Create("Change")->AddComponent<UIButtonChange>();
  change->viewItems = panels;
  Step();
  change->Play();
  // At 0.7 s the old panel is gone and the next is not there yet, so its sequencer must still be
  // idle. Both are on by 0.9 s.
  StepFor(0.7);
  EXPECT_FALSE(panels[0]->isShowing());
  EXPECT_FALSE(panels[1]->isShowing());
  EXPECT_FALSE(second->isPlaying());
  StepFor(0.2);
  EXPECT_TRUE(panels[1]->isShowing());
  EXPECT_TRUE(second->isPlaying());
  change->Play();
  StepFor(1);
  EXPECT_TRUE(panels[2]->isShowing());
  // The index is already 2, the last of three panels, so this call logs an error and leaves the
  // shown panel as it is.
  change->Play();
  StepFor(1);
  EXPECT_EQ(change->index, 2) << "past the last panel nothing moves";
  EXPECT_TRUE(panels[2]->isShowing());
  EXPECT_TRUE(log_.Contains(LogLevel::Error, "UIButtonChange"));
}

}  // namespace
