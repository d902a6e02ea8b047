/*
 * Tests effects that cover or uncover the screen: a black flash that swaps two parts at its peak,
 * dimming layers, a spotlight hole that closes in on a point, and a reveal behind smoke. Time
 * moves in steps of 0.05 s, and the checks sit just before and just after the moment at which
 * something should happen. A recorder component serves as the target of messages and notes when
 * each one arrives. Flash overlays are looked up by name among all objects, since they may lie
 * outside every canvas.
 */
#include "presentation/black_view_transition.h"

#include <string>
#include <vector>

#include "core/delay_call.h"
#include "platform/material.h"
#include "platform/sound.h"
#include "support/ui_fixture.h"

using namespace engine;
using game::BlackUnmaskCtrl;
using game::BlackViewTransition;
using game::MyMessage;

namespace {

// Records the game time of every "Play" it receives.
class PlayRecorder : public Behaviour {
 public:
  std::vector<double> times;
  void Play() { times.push_back(Time::time()); }
};
// Messages find their method by name, so the type and its Play method have to be registered;
// initialising this constant does that before any test runs.
const auto kRegPlayRecorder =
    Register<PlayRecorder, Behaviour>("TestBlackPlayRecorder").Method("Play", &PlayRecorder::Play);

class BlackViewTransitionTest : public testing_support::UITest {
 protected:
  Ref<PlayRecorder> Recorder(const std::string& name) {
    // The recorder gets an object of its own, apart from the parts that a flash switches on and
    // off.
    return GameObject::Create(name)->AddComponent<PlayRecorder>();
  }
  // Every overlay alive, wherever it was made.
  std::vector<Ref<GameObject>> Overlays() {
    std::vector<Ref<GameObject>> out;
    engine().ForEachObject(
        [&](GameObject& g) {
          if (g.name() == BlackViewTransition::kOverlayName) out.emplace_back(&g);
        },
        true);
    return out;
  }
};

// A flash between two parts of a canvas, and one of a transition made on demand outside every
// canvas between two root canvases: both darken, swap at the black peak and send their messages
// and callbacks on time.
TEST_F(BlackViewTransitionTest, FlashSwapsAtItsPeakAndReportsOnTime) {
  struct Case {
    std::string name;
    bool onDemand;
  };
  for (const Case& c : std::vector<Case>{{"inside a canvas", false}, {"made on demand", true}}) {
    SCOPED_TRACE(c.name);
    // Made in both cases, so the missing parent of the on-demand overlay is not due to a scene
    // without this canvas.
    Ref<Canvas> canvas = MakeCanvas("Canvas");
    Ref<Transform> oldPart, newPart;
    Ref<BlackViewTransition> flash;
    if (c.onDemand) {
      oldPart = &MakeCanvas("PartOld")->transform();
      newPart = &MakeCanvas("PartNew")->transform();
      // No transition exists at this point, so Instance has to make one; the lookup below must
      // then return that same object.
      flash = BlackViewTransition::Instance();
      ASSERT_TRUE(flash);
      EXPECT_EQ(flash->name(), BlackViewTransition::kOnDemandName);
      EXPECT_EQ(BlackViewTransition::GetActiveBlackView(), flash) << "found the second time";
    } else {
      oldPart = MakeRect("PartOld", canvas->transform());
      newPart = MakeRect("PartNew", canvas->transform());
      flash =
          GameObject::Create("Flash", &canvas->transform())->AddComponent<BlackViewTransition>();
    }
    // Starts hidden, so that its becoming active can only come from the swap.
    newPart->gameObject().SetActive(false);
    flash->canvasOld = oldPart;
    flash->canvasNew = newPart;
    Ref<PlayRecorder> before = Recorder("Before"), after = Recorder("After");
    flash->beforeOpenMsg.TargetGO = &before->gameObject();
    flash->afterOpenMsg.TargetGO = &after->gameObject();
    // Both callbacks write to one list: entry 0 is the call at the black peak, entry 1 the call at
    // the end, each in seconds since Play.
    std::vector<double> calls;

    const double t0 = Time::time();
    flash->Play([&] { calls.push_back(Time::time() - t0); },
                [&] { calls.push_back(Time::time() - t0); });
    std::vector<Ref<GameObject>> overlays = Overlays();
    // The overlay must exist as soon as Play returns, before any frame has run.
    ASSERT_EQ(overlays.size(), 1u);
    Ref<GameObject> overlay = overlays.front();
    auto overlayCanvas = overlay->GetComponent<Canvas>();
    EXPECT_TRUE(overlayCanvas->overrideSorting());
    EXPECT_EQ(overlayCanvas->sortingOrder(), BlackViewTransition::kOverlaySortingOrder);
    EXPECT_EQ(overlay->GetComponent<Image>()->color(), Color::Black());
    if (c.onDemand)
      EXPECT_EQ(overlay->transform().parent(), nullptr) << "a top-level overlay of its own";
    else
      EXPECT_EQ(overlay->transform().parent(), &canvas->transform());

    // Ends at 0.45 s, just short of the peak at 0.5 s: almost black, but nothing swapped and no
    // message sent.
    StepFor(0.45, 0.05);
    EXPECT_GT(overlay->GetComponent<CanvasGroup>()->alpha(), 0.8f);
    EXPECT_TRUE(oldPart->gameObject().activeSelf());
    EXPECT_TRUE(before->times.empty());
    // Two steps, from 0.45 to 0.55 s, cross the peak; the swap, the first message and the first
    // callback must all have happened by then.
    StepFor(0.1, 0.05);
    EXPECT_FALSE(oldPart->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(oldPart->gameObject().GetComponent<CanvasGroup>()->alpha(), 0);
    EXPECT_FALSE(oldPart->gameObject().GetComponent<CanvasGroup>()->blocksRaycasts());
    EXPECT_TRUE(newPart->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(newPart->gameObject().GetComponent<CanvasGroup>()->alpha(), 1);
    EXPECT_TRUE(newPart->gameObject().GetComponent<CanvasGroup>()->blocksRaycasts());
    EXPECT_EQ(before->times.size(), 1u);
    ASSERT_EQ(calls.size(), 1u);
    // Allows one frame of 0.05 s and a little rounding.
    EXPECT_NEAR(calls[0], 0.5, 0.051);
    EXPECT_TRUE(after->times.empty());

    // Brings the total to about 1.05 s, just past the end of the flash.
    StepFor(0.5, 0.05);
    EXPECT_EQ(after->times.size(), 1u);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_NEAR(calls[1], 1.0, 0.051);
    Step(0.05);
    // The reference turns false once its object is destroyed, which is checked one frame later, at
    // about 1.1 s.
    EXPECT_FALSE(overlay) << "destroyed by its timer";
    EXPECT_FALSE(log_.Contains(LogLevel::Error, ""));

    // The Flash object goes with Canvas, its parent, so the next pass has no transition left to
    // find. In the first case the parts go the same way, which is why a name may find nothing.
    for (const char* name : {"Canvas", "PartOld", "PartNew", "Before", "After", "BlackView"})
      if (Ref<GameObject> g = Find(name)) DestroyImmediate(*g);
  }
}

TEST_F(BlackViewTransitionTest, TwoFlashesMakeTwoOverlaysThatEachLastASecond) {
  Ref<Canvas> canvas = MakeCanvas("Canvas");
  auto flash =
      GameObject::Create("Flash", &canvas->transform())->AddComponent<BlackViewTransition>();
  flash->Play();
  StepFor(0.2, 0.05);
  flash->Play();
  EXPECT_EQ(Overlays().size(), 2u);
  StepFor(0.85, 0.05);
  EXPECT_EQ(Overlays().size(), 1u);
  StepFor(0.2, 0.05);
  EXPECT_TRUE(Overlays().empty());
  EXPECT_FALSE(log_.Contains(LogLevel::Error, "")) << "neither canvas nor message was set";
}

TEST_F(BlackViewTransitionTest, DimmingLayersFadeThenSwitchInput) {
  Ref<Canvas> canvas = MakeCanvas("Canvas");
  auto first =
      MakeImage("Mask", canvas->transform())->gameObject().AddComponent<game::Mask_Animi>();
  first->gameObject().AddComponent<CanvasGroup>()->set_alpha(0);
  auto second =
      MakeImage("Mask2", canvas->transform())->gameObject().AddComponent<game::Mask_Animi>();
  // This second mask gets no CanvasGroup, which the end of the test uses to provoke the error.
  EXPECT_EQ(game::Mask_Animi::instance, second) << "the last one created";
  auto layer1 =
      MakeImage("Layer1", canvas->transform())->gameObject().AddComponent<game::Mask_Animi1>();
  layer1->gameObject().AddComponent<CanvasGroup>()->set_alpha(0);
  Step();

  first->Show();
  layer1->Show();
  auto group = first->GetComponent<CanvasGroup>();
  // Switched off by hand, so that finding it on after the fade proves that Show did it.
  group->set_blocksRaycasts(false);
  StepFor(0.1, 0.05);
  EXPECT_GT(group->alpha(), 0.1f);
  EXPECT_FALSE(group->blocksRaycasts()) << "input waits for the fade";
  // 0.1 + 0.15 = 0.25 s after Show, the fade must be complete and input switched on.
  StepFor(0.15, 0.05);
  EXPECT_FLOAT_EQ(group->alpha(), 1);
  EXPECT_TRUE(group->blocksRaycasts());
  EXPECT_FLOAT_EQ(layer1->GetComponent<CanvasGroup>()->alpha(), 1);
  first->Hide();
  // Hiding is given the same 0.25 s, and must end with input passing through again.
  StepFor(0.25, 0.05);
  EXPECT_FLOAT_EQ(group->alpha(), 0);
  EXPECT_FALSE(group->blocksRaycasts());

  second->Show();
  // Show on an object without a group reports an error that names the object.
  EXPECT_TRUE(log_.Contains(LogLevel::Error, "Mask2 has no CanvasGroup"));
}

TEST_F(BlackViewTransitionTest, SpotlightHoleClosesInOnItsSpotWithBlockerAndHand) {
  Ref<Canvas> canvas = MakeCanvas("Canvas");
  Ref<Image> cover = MakeImage("Cover", canvas->transform(), {}, {1920, 1080});
  cover->set_color(Color::Black());
  Ref<Image> hole = MakeImage("Hole", cover->transform());
  auto unmask = hole->gameObject().AddComponent<UIUnmask>();
  Ref<Image> blocker = MakeImage("Blocker", cover->transform());
  Ref<Image> hand = MakeImage("Hand", cover->transform());
  // Inactive while the references are filled in, so the controller finds them all when the cover
  // is activated again.
  cover->gameObject().SetActive(false);
  auto ctrl = cover->gameObject().AddComponent<BlackUnmaskCtrl>();
  ctrl->unmaskImage = &hole->transform();
  ctrl->blockImg = &blocker->transform();
  ctrl->handTran = &hand->transform();
  ctrl->withHand = true;
  cover->gameObject().SetActive(true);
  // Nothing above gave the cover a CanvasGroup, so the controller must have added it. Before the
  // first Show the cover is invisible, lets input through and keeps the hand hidden.
  auto coverGroup = cover->GetComponent<CanvasGroup>();
  EXPECT_FLOAT_EQ(coverGroup->alpha(), 0);
  EXPECT_FALSE(coverGroup->blocksRaycasts());
  EXPECT_FALSE(hand->gameObject().activeSelf());

  const Vec3 spot{1200, 300, 0};
  ctrl->Show(spot);
  EXPECT_FLOAT_EQ(coverGroup->alpha(), 1);
  EXPECT_TRUE(coverGroup->blocksRaycasts());
  EXPECT_EQ(blocker->transform().position(), spot);
  EXPECT_EQ(hand->transform().position(), spot);
  EXPECT_TRUE(hand->gameObject().activeSelf());
  EXPECT_EQ(hole->transform().localScale(), Vec3::One() * 10);
  // The same point, 400 units from the spot, lies inside the hole at scale 10 and outside it at
  // scale 1, while one 40 units away is still cut at scale 1.
  EXPECT_TRUE(unmask->Cuts(spot + Vec3{400, 0, 0})) << "wide open at first";
  // Just over a second, by which time the hole must have closed to its normal size.
  StepFor(1.05, 0.05);
  EXPECT_EQ(hole->transform().localScale(), Vec3::One());
  EXPECT_TRUE(unmask->Cuts(spot + Vec3{40, 0, 0}));
  EXPECT_FALSE(unmask->Cuts(spot + Vec3{400, 0, 0}));

  ctrl->Hide();
  // At 0.95 s the hole is still opening, and at 1.05 s it is done. The cover may vanish only then,
  // or the screen would show at once instead of through the growing hole.
  StepFor(0.95, 0.05);
  EXPECT_FLOAT_EQ(coverGroup->alpha(), 1) << "still covering while the hole opens";
  StepFor(0.1, 0.05);
  EXPECT_EQ(hole->transform().localScale(), Vec3::One() * 10);
  EXPECT_FLOAT_EQ(hand->GetComponent<CanvasGroup>()->alpha(), 0);
  EXPECT_FLOAT_EQ(coverGroup->alpha(), 0);
  EXPECT_FALSE(coverGroup->blocksRaycasts());
}

TEST_F(BlackViewTransitionTest, SmokeRevealAndUpperUIMargin) {
  Ref<Canvas> canvas = MakeCanvas("Canvas");
  Ref<RectTransform> upper = MakeRect("Upper", canvas->transform(), {10, 20});
  upper->gameObject().AddComponent<game::UpperUICanvasCtrl>();
  Ref<Image> target = MakeImage("Target", canvas->transform());
  target->gameObject().AddComponent<CanvasGroup>()->set_alpha(0);
  Ref<GameObject> smoke = GameObject::Create("Smoke", &canvas->transform());
  auto particles = smoke->AddComponent<ParticleSystem>();
  // Off, so that particles found playing later were started by SmokeShow.
  particles->playOnAwake = false;
  auto display = GameObject::Create("Display")->AddComponent<game::DisplayWithSmoke>();
  display->targetTran = &target->transform();
  display->smokeParticle = particles;
  Ref<PlayRecorder> fin = Recorder("Fin");
  display->finMsg.TargetGO = &fin->gameObject();
  Step();
  // 20 - 75 = -55. The same check at the end of the test would catch a shift that is applied again
  // in later frames.
  EXPECT_EQ(upper->anchoredPosition(), (Vec2{10, -55})) << "75 UI units down, once";

  display->SmokeShow();
  EXPECT_EQ(engine().Get<SoundPlayer>().PlayCount(game::DisplayWithSmoke::kSound), 1);
  EXPECT_TRUE(particles->isPlaying());
  // By 1.25 s the target is fully visible but the closing message has not been sent; it has to
  // arrive by 2.05 s, and once only.
  StepFor(1.25, 0.05);
  EXPECT_FLOAT_EQ(target->GetComponent<CanvasGroup>()->alpha(), 1);
  EXPECT_TRUE(fin->times.empty());
  StepFor(0.8, 0.05);
  EXPECT_EQ(fin->times.size(), 1u);
  EXPECT_EQ(upper->anchoredPosition(), (Vec2{10, -55}));
}

}  // namespace
