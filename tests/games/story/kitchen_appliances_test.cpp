/*
 * Drives the oven, its knob and the mixer with simulated touches and checks what shows afterwards:
 * image alphas, active objects, playing particles, sounds and log lines. The oven and knob
 * fixtures build their objects in the constructor, fill the public fields and step once before a
 * test acts. An oven test first arms a button with a standby call, then taps it, and the oven's
 * events go into one journal that keeps their order. The knob turns while the finger is down and
 * is judged on release. The mixer is built inside its own test, since its host has to stay
 * inactive until it is wired.
 */
#include "games/story/kitchen_appliances.h"

#include <gtest/gtest.h>

#include <cmath>

#include "games/story/story_scene.h"
#include "interaction/drag_item.h"
#include "interaction/item_action_trigger.h"
#include "platform/particles.h"
#include "presentation/ui_scale_anim.h"

namespace story_test {
namespace {

using game::KaoXiangCtrl;

class OvenTest : public StoryScene {
 protected:
  OvenTest() {
    // The component goes onto an active object while its fields are still empty, so all the wiring
    // has to be done before the Step() that ends this constructor.
    oven_ = GameObject::Create("Oven")->AddComponent<KaoXiangCtrl>();
    oven_->menClose = &MakeGroupImage("MenClose")->transform();
    oven_->menOpen = &MakeGroupImage("MenOpen")->transform();
    oven_->openBtn = MakeButton("OpenBtn", {-300, 0});
    // The door test taps the point {300, 0} directly while this button is hidden, so the two
    // positions have to change together.
    oven_->closeBtn = MakeButton("CloseBtn", {300, 0});
    oven_->startBtn = MakeButton("StartBtn", {0, -300});
    oven_->guang = GameObject::Create("Guang");
    oven_->liZi = MakeEffect("LiZi");
    oven_->effectWhenOpen = MakeEffect("OpenEffect");
    // Each event writes its own word, which lets a test compare the order of events as well as
    // their number.
    oven_->doorChangeEvent.AddListener([this] { journal_.push_back("door"); });
    oven_->startWorkEvent.AddListener([this] { journal_.push_back("start"); });
    oven_->stopWorkEvent.AddListener([this] { journal_.push_back("stop"); });
    Step();
  }
  Ref<Button> MakeButton(const std::string& name, Vec2 pos) {
    return MakeImage(name, canvas_->transform(), pos)->gameObject().AddComponent<Button>();
  }
  static Ref<ParticleSystem> MakeEffect(const std::string& name) {
    Ref<ParticleSystem> p = GameObject::Create(name)->AddComponent<ParticleSystem>();
    // Stopped from the start, so a later isPlaying() can only be true because the oven started the
    // effect.
    p->Stop();
    return p;
  }
  // Both alphas are compared exactly, so a door in the middle of a fade counts as neither open nor
  // closed. That is why the tests wait 0.3 s after a tap.
  bool DoorOpen() const { return Alpha(*oven_->menOpen) == 1 && Alpha(*oven_->menClose) == 0; }
  bool DoorClosed() const { return Alpha(*oven_->menOpen) == 0 && Alpha(*oven_->menClose) == 1; }
  bool ButtonsHidden() const { return !Active(*oven_->openBtn) && !Active(*oven_->closeBtn); }

  Ref<KaoXiangCtrl> oven_;
};

TEST_F(OvenTest, TheDoorOpensWithOrWithoutItsEffectAndEveryChangeHidesBothButtons) {
  EXPECT_TRUE(DoorClosed());
  EXPECT_TRUE(ButtonsHidden());
  EXPECT_FALSE(Active(*oven_->startBtn));
  EXPECT_FALSE(oven_->guang->activeSelf());

  // Both buttons are armed before the one tap. With a single button armed, the check that both are
  // hidden would prove nothing about the other.
  oven_->StandByOpenWithEffect();
  oven_->StandByClose();
  touch_.TapOn("OpenBtn");
  StepFor(0.3);
  EXPECT_TRUE(DoorOpen());
  EXPECT_TRUE(oven_->effectWhenOpen->isPlaying());
  EXPECT_TRUE(ButtonsHidden()) << "either button hides both";
  EXPECT_EQ(Plays("冰箱门"), 1);

  // The effect is still playing from the opening. Unless it is stopped here, the check after
  // closing could not tell an old run from a new one.
  oven_->effectWhenOpen->Stop();
  oven_->StandByClose();
  touch_.TapOn("CloseBtn");
  StepFor(0.3);
  EXPECT_TRUE(DoorClosed());
  EXPECT_FALSE(oven_->effectWhenOpen->isPlaying()) << "closing never plays the effect";
  EXPECT_TRUE(ButtonsHidden());

  oven_->StandByOpen();  // clears the effect mode
  touch_.TapOn("OpenBtn");
  StepFor(0.3);
  EXPECT_TRUE(DoorOpen());
  EXPECT_FALSE(oven_->effectWhenOpen->isPlaying());
  touch_.Tap(At({300, 0}));  // the hidden close button does nothing
  StepFor(0.3);
  EXPECT_TRUE(DoorOpen());
  // Three taps were accepted: open, close, open. Had the tap on the hidden button counted, there
  // would be a fourth entry and a fourth door sound.
  EXPECT_EQ(journal_, (std::vector<std::string>{"door", "door", "door"}));
  EXPECT_EQ(Plays("冰箱门"), 3);
}

TEST_F(OvenTest, WorkStartsAndStopsOnTheStartButtonWithItsLoopSound) {
  oven_->StandbyStartWork();
  ASSERT_TRUE(Active(*oven_->startBtn));
  touch_.TapOn("StartBtn");
  EXPECT_FALSE(Active(*oven_->startBtn));
  EXPECT_TRUE(oven_->guang->activeSelf());
  EXPECT_TRUE(oven_->liZi->isPlaying());
  ASSERT_EQ(Plays("烤箱开关"), 1);
  // The loop is requested in the same tap as the switch sound but with a 0.25 s delay, so it is
  // heard after the switch.
  const SoundPlayRecord* loop = sounds().LastPlay("烤箱运行Loop");
  ASSERT_TRUE(loop);
  EXPECT_FLOAT_EQ(static_cast<float>(loop->delay), 0.25f);
  EXPECT_TRUE(loop->looping) << "the sound table marks it as a loop";
  StepFor(5);
  EXPECT_TRUE(sounds().IsPlaying("烤箱运行Loop"));

  oven_->StartWork();  // a second instance of the loop, as a scene may wire it
  // Longer than the loop's 0.25 s delay, so the second instance is already sounding when the stop
  // comes.
  StepFor(0.5);
  oven_->StandbyStopWork();
  // One button serves both actions: the standby call made last decides whether a tap starts or
  // stops the work.
  touch_.TapOn("StartBtn");
  EXPECT_FALSE(sounds().IsPlaying("烤箱运行Loop")) << "every instance stops";
  EXPECT_FALSE(oven_->guang->activeSelf());
  EXPECT_FALSE(oven_->liZi->isPlaying());
  EXPECT_FALSE(Active(*oven_->startBtn));
  // The switch sounds for the tapped start, the direct StartWork() and the tapped stop, matching
  // the three journal entries.
  EXPECT_EQ(Plays("烤箱开关"), 3);
  EXPECT_EQ(journal_, (std::vector<std::string>{"start", "start", "stop"}));
}

TEST_F(OvenTest, StoppingAnIdleOvenStillSoundsAndReportsAndAMissingStartButtonIsSkipped) {
  oven_->StopWork();
  EXPECT_EQ(Plays("烤箱开关"), 1);
  EXPECT_EQ(journal_, std::vector<std::string>{"stop"});

  // This oven has no doors, buttons or guang, only particles. The three work calls below must get
  // through without them.
  Ref<KaoXiangCtrl> bare = GameObject::Create("Bare")->AddComponent<KaoXiangCtrl>();
  bare->liZi = MakeEffect("BareLiZi");
  Step();
  bare->StandbyStartWork();
  bare->StartWork();
  bare->StopWork();
  EXPECT_FALSE(bare->liZi->isPlaying());
  // With the particles gone too, StartWork() still returns and the gap shows up as an error line
  // in the log.
  bare->liZi = nullptr;
  bare->StartWork();
  EXPECT_TRUE(log_.Contains(LogLevel::Error, "缺失粒子")) << "the particle helper reports it";
}

class KnobTest : public StoryScene {
 protected:
  KnobTest() {
    knob_ = GameObject::Create("Knob")->AddComponent<game::OvenKnobCtrl>();
    knob_->rotateSlot = &MakeImage("Slot", canvas_->transform())->transform();
    knob_->biaoShiPack = &MakeGroupImage("Marks", {0, 200})->transform();
    knob_->startPos = &GameObject::Create("StartPos")->transform();
    knob_->endPos = &GameObject::Create("EndPos")->transform();
    knob_->finEvent.AddListener([this] { ++finishes_; });
    Step();
  }
  // A press in the direction of `angle` degrees from up, counter-clockwise, then a release.
  void TurnTo(float angle, bool release = true) {
    const float rad = angle * 3.14159265f / 180;
    // Zero degrees is straight up and x is negated to turn counter-clockwise: 90 gives (-400, 0),
    // left of the knob, and 180 gives (0, -400), below it.
    touch_.Press(At({-400 * std::sin(rad), 400 * std::cos(rad)}));
    touch_.Hold();
    if (release) touch_.Release();
  }
  float KnobAngle() const { return knob_->rotateSlot->eulerAngles().z; }

  Ref<game::OvenKnobCtrl> knob_;
  int finishes_ = 0;
};

TEST_F(KnobTest, TouchesBeforePlayDoNothingAndTheMarksFadeInOnPlay) {
  EXPECT_EQ(Alpha(*knob_->biaoShiPack), 0);
  TurnTo(90);
  EXPECT_NEAR(KnobAngle(), 0, 1e-3);
  EXPECT_FALSE(log_.Contains("rotateSlot:"));
  knob_->Play();
  StepFor(0.6);
  EXPECT_EQ(Alpha(*knob_->biaoShiPack), 1);
  TurnTo(90, false);  // a press far from the knob turns it too
  EXPECT_NEAR(KnobAngle(), 90, 1e-3);
  // The knob follows the finger's direction from its centre: moving from the left to straight
  // below takes it from 90 to 180.
  touch_.MoveTo(At({0, -400}), 3);
  EXPECT_NEAR(KnobAngle(), 180, 1e-3);
  touch_.Release();
}

TEST_F(KnobTest, TheReleaseFinishesOnlyInsideTheInclusiveRange) {
  struct Case {
    const char* name;
    float start, end, knob;
    int bound;  // 0: none; 1: the start mark takes the knob's angle; 2: the end mark does
    bool finishes;
  };
  // The start mark holds the larger angle, so a hit needs end <= knob <= start: with 120 and 60,
  // 90 hits while 150 and 30 miss. With 30 and 330 no angle can satisfy both sides, so 0 and 340
  // miss although they lie between the marks on the dial.
  const Case cases[] = {
      {"inside", 120, 60, 90, 0, true},
      {"on the start bound", 120, 60, 120, 1, true},
      {"on the end bound", 120, 60, 60, 2, true},
      {"outside", 120, 60, 150, 0, false},
      {"below", 120, 60, 30, 0, false},
      {"a range through 0", 30, 330, 0, 0, false},
      {"a range through 0, above", 30, 330, 340, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The lines are checked by index below, so the log must hold nothing from the previous case.
    log_.Clear();
    finishes_ = 0;
    knob_->startPos->set_eulerAngles({0, 0, c.start});
    knob_->endPos->set_eulerAngles({0, 0, c.end});
    knob_->Play();
    // The finger stays down so that a mark can still be moved before the release is judged.
    TurnTo(c.knob, false);
    // The mark copies the knob's own rotation because an angle computed from a touch may differ
    // from a typed 120 in its last digits, which would make an exact bound hit or miss by chance.
    if (c.bound == 1) knob_->startPos->set_rotation(knob_->rotateSlot->rotation());
    if (c.bound == 2) knob_->endPos->set_rotation(knob_->rotateSlot->rotation());
    touch_.Release();
    const std::vector<std::string> lines = log_.texts();
    ASSERT_GE(lines.size(), 4u);
    // rfind with position 0 matches only at the beginning of the line, so this is a prefix test.
    EXPECT_EQ(lines[0].rfind("rotateSlot:", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1].rfind("startPos:", 0), 0u) << lines[1];
    EXPECT_EQ(lines[2].rfind("endPos:", 0), 0u) << lines[2];
    EXPECT_EQ(lines[3], c.finishes ? "Finish" : "UnFinish");
    EXPECT_EQ(finishes_, c.finishes ? 1 : 0);
    EXPECT_EQ(knob_->isPlaying, !c.finishes) << "a miss keeps the knob live";
    if (!c.finishes) {
      EXPECT_NEAR(KnobAngle(), c.knob, 1e-2) << "it stays where released";
    }
    // A miss leaves the knob playing, so it is ended here before the next case calls Play(). Any
    // event this raises is wiped when finishes_ is reset.
    knob_->Finish();
  }
}

TEST_F(KnobTest, AfterTheFinishTouchesDoNothingAndBack0TurnsItHome) {
  knob_->startPos->set_eulerAngles({0, 0, 120});
  knob_->endPos->set_eulerAngles({0, 0, 60});
  knob_->Play();
  TurnTo(90);
  ASSERT_EQ(finishes_, 1);
  // Gives the marks time to fade out, the same wait as for their fade-in after Play().
  StepFor(0.6);
  EXPECT_EQ(Alpha(*knob_->biaoShiPack), 0);
  log_.Clear();
  TurnTo(200);
  EXPECT_NEAR(KnobAngle(), 90, 1e-3);
  EXPECT_FALSE(log_.Contains("rotateSlot:"));
  EXPECT_EQ(finishes_, 1);
  knob_->Back0Test();
  StepFor(1.6);
  const float angle = KnobAngle();
  // A knob that is home may read just above 0 or just below 360, so the shorter way round is
  // measured.
  EXPECT_NEAR(std::min(angle, 360 - angle), 0, 1e-2);
}

using MixerTest = StoryScene;

TEST_F(MixerTest, TheMixerRunsExactlyWhileItsItemIsHeld) {
  Ref<Image> picture = MakeImage("Mixer", canvas_->transform(), {-400, 0});
  Ref<game::DragItem> item = picture->gameObject().AddComponent<game::DragItem>();
  picture->gameObject().AddComponent<game::ItemActionTrigger>();
  // Made inactive, as a scene object is loaded: it wakes once its fields are set.
  Ref<GameObject> host = GameObject::Create("MixerCtrl");
  host->SetActive(false);
  Ref<game::JiaoBanJiAnimWithDragItem> mixer =
      host->AddComponent<game::JiaoBanJiAnimWithDragItem>();
  Ref<ParticleSystem> effect = GameObject::Create("MixerLiZi")->AddComponent<ParticleSystem>();
  Ref<game::UIFrameAnim> anim = GameObject::Create("Frames")->AddComponent<game::UIFrameAnim>();
  // Without this the frames could start by themselves, and isPlaying would no longer show that the
  // pick-up started them.
  anim->autoStart = false;
  anim->imgs = {&MakeGroupImage("F0")->transform(), &MakeGroupImage("F1")->transform()};
  mixer->dragItem = item;
  mixer->anim = anim;
  mixer->liZi = effect;
  host->SetActive(true);
  // The effect object was created active, so it is the waking mixer that hides it.
  EXPECT_FALSE(effect->gameObject().activeSelf());
  Step();
  // The item is put into play before it is pressed, and the mixer then reacts to the drag alone.
  item->Play();
  Step();

  touch_.PressOn("Mixer");
  touch_.MoveTo(At({0, 0}), 10);
  EXPECT_TRUE(anim->isPlaying);
  EXPECT_TRUE(sounds().IsPlaying("搅拌机Loop"));
  EXPECT_TRUE(effect->gameObject().activeSelf());
  EXPECT_TRUE(effect->isPlaying());
  touch_.Release();
  EXPECT_FALSE(anim->isPlaying);
  EXPECT_FALSE(sounds().IsPlaying("搅拌机Loop"));
  EXPECT_FALSE(effect->isPlaying());
  StepFor(1);
  EXPECT_FALSE(anim->isPlaying) << "nothing runs until the next pick-up";
  // A single play over the whole test shows that the loop was not started again after the release.
  EXPECT_EQ(Plays("搅拌机Loop"), 1);
}

}  // namespace
}  // namespace story_test
