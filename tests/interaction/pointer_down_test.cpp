/*
 * Checks small interaction components by acting on them as a finger or a sequencer would. Each
 * test hangs its component on the picture "Lid" or on an object made for it, drives it with
 * simulated touches, direct calls or a trigger target, and then reads counters, opacities, active
 * flags, sound records or the log. The press and enter listeners are also tested switched off,
 * when they must ignore touches. Where a component needs a frame to start up or to notice a
 * change, the test steps the clock before looking.
 */
#include "interaction/pointer_down.h"

#include <string>

#include "core/delay_call.h"
#include "core/object_tools.h"
#include "interaction/trigger_activation.h"
#include "platform/particles.h"
#include "platform/sound.h"
#include "platform/ui_widgets.h"
#include "support/ui_fixture.h"

using namespace engine;
using namespace game;

namespace {

// An overlay canvas with a picture "Lid" to press and empty room beside it.
class PointerPieces : public testing_support::UITest {
 protected:
  // The picture lies 200 units right of the canvas centre, far from the corner point kEmpty, so a
  // touch there meets no lid.
  PointerPieces() {
    canvas_ = MakeCanvas("Canvas");
    lid_ = MakeImage("Lid", canvas_->transform(), {200, 0});
  }
  GameObject& lid() { return lid_->gameObject(); }
  SoundPlayer& sounds() { return engine().Get<SoundPlayer>(); }
  const Vec2 kEmpty{100, 100};

  Ref<Canvas> canvas_;
  Ref<Image> lid_;
};

TEST_F(PointerPieces, PointerDownReactsOncePerPressToItsCurrentListenersWhileEnabled) {
  auto pd = lid().AddComponent<PointerDown>();
  int first = 0, second = 0;
  pd->trigger.AddListener([&] { ++first; });
  touch_.TapOn("Lid");
  EXPECT_EQ(first, 1);
  EXPECT_EQ(log_.Count("Pointer down Lid"), 1);

  // As an armed drag item does: the old listeners go, one reaction per press is left.
  MethodExtensionForStageEvent::ChangeListener(pd->trigger, [&] { ++second; });
  touch_.TapOn("Lid");
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);

  pd->set_enabled(false);
  touch_.TapOn("Lid");
  touch_.Tap(kEmpty);
  EXPECT_EQ(second, 1) << "switched off, it ignores presses";
  // The two entries come from the taps made while it was enabled; neither the tap on the disabled
  // lid nor the one on empty room may add a third.
  EXPECT_EQ(log_.Count("Pointer down "), 2);

  pd->set_enabled(true);
  touch_.TapOn("Lid");
  EXPECT_EQ(second, 2) << "switched on again, the next press counts";
}

TEST_F(PointerPieces, PointerEnterRaisesWhenThePointerComesOverItsObject) {
  auto pe = lid().AddComponent<PointerEnter>();
  int entered = 0;
  pe->trigger.AddListener([&] { ++entered; });
  // The finger goes down beside the lid and is then dragged onto it, so the count can come only
  // from crossing onto the object and not from the press.
  touch_.Press(kEmpty);
  EXPECT_EQ(entered, 0);
  touch_.MoveTo(touch_.ScreenPointOf("Lid"), 3);
  EXPECT_EQ(entered, 1);
  EXPECT_EQ(log_.Count(PointerEnter::kLog), 1);
  touch_.Release();

  pe->set_enabled(false);
  touch_.TapOn("Lid");
  EXPECT_EQ(entered, 1);
}

TEST_F(PointerPieces, PointSoundPlaysTheClickOnPress) {
  lid().AddComponent<Point_sound>();
  touch_.PressOn("Lid");
  EXPECT_TRUE(log_.Contains("Liddown"));
  ASSERT_EQ(sounds().PlayCount("click_btn"), 1);
  EXPECT_EQ(sounds().LastPlay("click_btn")->delay, 0);
  touch_.Release();
  touch_.Tap(kEmpty);
  // Still the one play from the press: neither lifting the finger nor tapping beside the lid may
  // click.
  EXPECT_EQ(sounds().PlayCount("click_btn"), 1);
}

TEST_F(PointerPieces, ShowWhenUnTouchFollowsTheTouchOnlyBetweenPlayAndStop) {
  Ref<GameObject> hint = GameObject::Create("Hint");
  auto s = GameObject::Create("Watcher")->AddComponent<ShowWhenUnTouch>();
  s->targetGO = hint;
  hint->SetActive(false);
  touch_.Tap(kEmpty);
  // These frames give the watcher time to react to the lifted finger, which would show the hint if
  // it were already following touches.
  StepFrames(2);
  EXPECT_FALSE(hint->activeSelf()) << "before Play the hint is left alone";

  s->Play();
  Step();
  EXPECT_TRUE(hint->activeSelf());
  touch_.Press(kEmpty);
  EXPECT_FALSE(hint->activeSelf()) << "hidden while the finger is down";
  touch_.Release();
  EXPECT_TRUE(hint->activeSelf());

  s->Stop();
  EXPECT_FALSE(hint->activeSelf());
  touch_.Tap(kEmpty);
  StepFrames(2);
  EXPECT_FALSE(hint->activeSelf()) << "after Stop it stays hidden whatever the touches";

  int finished = 0;
  s->finEvent.AddListener([&] { ++finished; });
  // Finish raises finEvent even though Stop has already ended the watching.
  s->Finish();
  EXPECT_EQ(finished, 1);
}

TEST_F(PointerPieces, DisplayChangeSwapsItsGroupsOnEveryTriggerOfTheTargetAbove) {
  // The component under test is never given its target: it sits on a child of the lid and has to
  // find this one on a parent.
  auto target = lid().AddComponent<TriggerActivation>();
  Ref<GameObject> holder = GameObject::Create("Holder", &lid().transform());
  Ref<RectTransform> before = MakeRect("Before", holder->transform());
  Ref<RectTransform> after = MakeRect("After", holder->transform());
  auto alpha = [](const Ref<RectTransform>& t) { return CanvasGroup::AlphaFor(t->gameObject()); };
  auto change = holder->AddComponent<DisplayChangeWithTrigger>();
  change->tranArray1 = {before};
  change->tranArray2 = {after};
  Step();
  EXPECT_EQ(alpha(before), 1);
  EXPECT_EQ(alpha(after), 0);
  target->Activation(Ref<GameObject>(&lid()));
  EXPECT_EQ(alpha(before), 0);
  EXPECT_EQ(alpha(after), 1);
  target->Activation(Ref<GameObject>(&lid()));
  EXPECT_EQ(alpha(before), 0) << "the swap is the same each time";
  EXPECT_EQ(alpha(after), 1);

  // With no second group only the first is hidden.
  Ref<RectTransform> only = MakeRect("Only", lid().transform());
  // This one hangs directly under the lid, so it hears the same target as the first component. Its
  // second group stays empty, which must not hinder hiding the first.
  auto lone = only->gameObject().AddComponent<DisplayChangeWithTrigger>();
  lone->tranArray1 = {only};
  Step();
  EXPECT_EQ(alpha(only), 1);
  target->Activation(Ref<GameObject>(&lid()));
  EXPECT_EQ(alpha(only), 0);

  // Authoring picks the first two children; set groups are kept.
  auto authored = GameObject::Create("Authored")->AddComponent<DisplayChangeWithTrigger>();
  Ref<RectTransform> one = MakeRect("One", authored->transform());
  Ref<RectTransform> two = MakeRect("Two", authored->transform());
  // No frame passes after this call, so the groups must be filled, and the second one hidden, by
  // the call itself. Children are taken in order: One goes to the first group, Two to the second.
  authored->EditorInit();
  ASSERT_EQ(authored->tranArray1.size(), 1u);
  EXPECT_EQ(authored->tranArray1[0].get(), one.get());
  ASSERT_EQ(authored->tranArray2.size(), 1u);
  EXPECT_EQ(authored->tranArray2[0].get(), two.get());
  EXPECT_EQ(alpha(two), 0);
  change->EditorInit();
  EXPECT_EQ(change->tranArray1[0].get(), before.get());
}

TEST_F(PointerPieces, ParticleGuideShowsAndPlaysItsGlowAndHidesIt) {
  Ref<GameObject> glow = GameObject::Create("Glow");
  Ref<GameObject> sparks = GameObject::Create("Sparks", &glow->transform());
  auto ps = sparks->AddComponent<ParticleSystem>();
  // Without this the system could start by itself when the glow is shown, and isPlaying would not
  // prove that Play started it. It sits on a child, so Play has to reach below the glow object.
  ps->playOnAwake = false;
  glow->SetActive(false);
  auto g = lid().AddComponent<ParticleGuide>();
  g->liZi = glow;

  g->Play();
  EXPECT_TRUE(glow->activeSelf());
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_TRUE(lid().SendMessage("AnimPlay", {}, SendOptions::RequireReceiver));
  g->Stop();
  EXPECT_FALSE(glow->activeSelf());

  // The glow is optional: with none assigned, both calls must pass without logging an error.
  g->liZi = nullptr;
  g->Play();
  g->Stop();
  EXPECT_FALSE(log_.Contains(LogLevel::Error, ""));
}

// Sequence: two effect steps, then a step that waits. The first has no effect template.
TEST_F(PointerPieces, ParticleDisplayDropsItsEffectAtItsObjectAndMovesOn) {
  Ref<GameObject> tmpl = GameObject::Create("Burst");
  tmpl->AddComponent<RectTransform>();
  Ref<RectTransform> seqObj = MakeRect("Seq", canvas_->transform(), {-300, 100});
  // The object stays inactive while its steps are added, so the sequence cannot start before the
  // template is set and the sequencer is in place.
  seqObj->gameObject().SetActive(false);
  auto bare = MakeRect("Bare", *seqObj)->gameObject().AddComponent<ParticleDisplay>();
  Ref<RectTransform> spot = MakeRect("Spot", *seqObj, {40, 60});
  auto burst = spot->gameObject().AddComponent<ParticleDisplay>();
  burst->prefab = tmpl;
  auto wait = MakeRect("Wait", *seqObj)->gameObject().AddComponent<UIInteractiveItem>();
  auto seq = seqObj->gameObject().AddComponent<UIInteractiveManager>();
  seqObj->gameObject().SetActive(true);
  Step();
  // Index 0 is the step without a template, 1 the one that drops the effect and 2 the one that
  // waits, so a missing template must not stop the sequence.
  EXPECT_EQ(seq->currentIndex, 2) << "both effect steps passed within the start";
  EXPECT_TRUE(wait->enabled());
  EXPECT_FALSE(bare->enabled());

  // The step's object is the sequencer's object: the copy lies beside it, at its position.
  Ref<Transform> copy = canvas_->transform().Find("Burst(Clone)");
  ASSERT_TRUE(copy);
  // Spot itself lies 40 right of and 60 above the sequence object, so equal positions show that
  // its own offset is not used.
  EXPECT_EQ(copy->position(), seqObj->position());
  EXPECT_EQ(copy->gameObject().GetComponent<DestroyByTime>()->time, 10);
  // The copy lives 10 s: it must still be there after 9.5 s and be gone after 10.5 s.
  StepFor(9.5);
  EXPECT_TRUE(canvas_->transform().Find("Burst(Clone)"));
  StepFor(1);
  EXPECT_FALSE(canvas_->transform().Find("Burst(Clone)"));
}

}  // namespace
