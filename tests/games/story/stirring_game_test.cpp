/*
 * Plays the star-stirring game and the mirroring bowl bottom by touch, on a canvas built in code.
 * MixTest::Build wires bowl, star template, spots, stick, batter and bar together, and must run
 * before the game's Play. Collect then drags the held stick from live star to live star, so a test
 * has to press the stick first. Results are read back from the batter probe, the bar, the sound
 * records and journal_, which notes each finEvent.
 */
#include "games/story/stirring_game.h"

#include <gtest/gtest.h>

#include "games/story/story_scene.h"
#include "presentation/particle_manager.h"

namespace story_test {
namespace {

// The batter picture: takes "Show" by name with the progress.
class BatterProbe : public Behaviour {
 public:
  // One entry per call in order of arrival, so the size counts the calls and shown[0] is the first
  // step, 1/20 = 0.05 with twenty stars.
  std::vector<float> shown;
  void Show(float v) { shown.push_back(v); }
};
const auto kRegBatterProbe =
    Register<BatterProbe, Behaviour>("StoryTestBatterProbe").Method("Show", &BatterProbe::Show);

class MixTest : public StoryScene {
 protected:
  // With `stars` at 0 the game keeps its own starCountMax. `stickView` gives the stick a
  // ViewItemDisplay, which delays its arming after Play.
  void Build(bool stickView, int stars) {
    bar_ = MakeBar();
    game_ = MakeRect("Bowl", canvas_->transform(), {}, {1200, 800})
                ->gameObject()
                .AddComponent<game::MixGame>();
    Ref<Image> star = MakeImage("Star", canvas_->transform());
    star->gameObject().SetActive(false);
    star->gameObject().AddComponent<game::MixStarItem>()->flyPos =
        &MakeRect("FlyTo", canvas_->transform(), {800, 400})->transform();
    game_->starPrefab = &star->gameObject();
    game_->starPosArray = {&MakeRect("Spot0", canvas_->transform(), {-200, 0})->transform(),
                           &MakeRect("Spot1", canvas_->transform(), {200, 100})->transform()};
    if (stars > 0) game_->starCountMax = stars;
    game_->jiaoBanBang = MakeItem("Stick", {-700, -350});
    if (stickView) game_->jiaoBanBang->gameObject().AddComponent<game::ViewItemDisplay>();
    game_->starActionTrigger = game_->jiaoBanBang->GetItemActionTrigger();
    batter_ = GameObject::Create("Batter")->AddComponent<BatterProbe>();
    game_->mianHuDisplay = &batter_->gameObject();
    game::ParticleManager::Instance()->BigSuccessPathArray = {"Particle/BigSuccess_fireworks"};
    // Whether the effect exists is sampled inside the listener, because a look after the frame
    // could not tell which of the two came first.
    game_->finEvent.AddListener([this] {
      journal_.push_back(BigEffectShown() ? "finEvent after the effect" : "finEvent");
    });
    // One frame lets the new components start before a test calls Play.
    Step();
  }
  // The star the stick is to collect now.
  Ref<Transform> LiveStar() {
    const auto& targets = game_->starActionTrigger->targetTrans;
    // Null when the trigger has no target, as after the last star.
    return targets.empty() ? nullptr : targets.front();
  }
  // With the finger down on the stick, stirs onto each live star in turn, `n` times.
  std::vector<Vec3> Collect(int n) {
    std::vector<Vec3> spots;
    for (int i = 0; i < n; ++i) {
      Ref<Transform> star = LiveStar();
      EXPECT_TRUE(star);
      // EXPECT does not stop the function, and ASSERT cannot be used in one that returns a value,
      // so the break keeps a null star from being dereferenced.
      if (!star) break;
      // Noted before the stick arrives, since a collected star leaves its spot and later destroys
      // itself.
      spots.push_back(star->position());
      touch_.MoveTo(testing_support::TouchDriver::ScreenPointOf(star->gameObject()), 4);
    }
    return spots;
  }

  static bool BigEffectShown() {
    return !engine::FindObjectsOfType<game::ParticleAutoStart>().empty();
  }

  Ref<game::ProgressBar> bar_;
  Ref<game::MixGame> game_;
  Ref<BatterProbe> batter_;
};

TEST_F(MixTest, DefaultTwentyStarsAlternateSpotsFillTheBarAndFinishHalfASecondLater) {
  Build(false, 0);
  ASSERT_EQ(game_->starCountMax, 20);
  game_->Play();
  EXPECT_TRUE(bar_->isShowing);
  EXPECT_TRUE(game_->jiaoBanBang->isActive) << "without a view the stick is armed at once";
  touch_.PressOn("Stick");
  touch_.MoveTo(At({-400, 0}), 4);
  const std::vector<Vec3> spots = Collect(19);
  // Even stars belong on Spot0 and odd ones on Spot1: star 2 is back at (-200, 0).
  for (std::size_t i = 0; i < spots.size(); ++i) {
    EXPECT_LT((spots[i] - game_->starPosArray[i % 2]->position()).Length(), 1e-3) << i;
  }
  StepFor(0.25);
  // 19 of 20 stars give 0.95.
  EXPECT_NEAR(BarValue(*bar_), 0.95f, 1e-4);
  ASSERT_EQ(batter_->shown.size(), 19u);
  EXPECT_NEAR(batter_->shown[0], 0.05f, 1e-6);
  EXPECT_EQ(Plays("shua"), 19);

  Collect(1);
  EXPECT_FLOAT_EQ(game_->value, 1.0f);
  EXPECT_FLOAT_EQ(batter_->shown.back(), 1.0f);
  EXPECT_EQ(game_->starCount, 20);
  EXPECT_FALSE(LiveStar()) << "no twenty-first star";
  StepFor(0.25);
  EXPECT_FALSE(bar_->isShowing);
  EXPECT_TRUE(journal_.empty());
  // The two waits add up to 0.52 s, just past the half second; after the first 0.25 s the journal
  // still had to be empty.
  StepFor(0.27);
  EXPECT_EQ(journal_, std::vector<std::string>{"finEvent"}) << "before the big success effect";
  EXPECT_TRUE(BigEffectShown());
  touch_.Release();
  StepFor(2.1);
  EXPECT_TRUE(game_->GetComponentsInChildren<game::MixStarItem>().empty())
      << "collected stars destroy themselves";
}

TEST_F(MixTest, AStickWithAViewIsArmedLaterAndTheStepEndsAfterItHides) {
  Build(true, 3);
  game_->Play();
  EXPECT_FALSE(game_->jiaoBanBang->isActive);
  StepFor(0.85);
  ASSERT_TRUE(game_->jiaoBanBang->isActive);
  touch_.PressOn("Stick");
  Collect(3);
  // Counted from the end of the last drag. If finEvent never came, the limit would return about 3
  // s and fail the check below.
  const double took = StepUntil([&] { return !journal_.empty(); }, 3);
  EXPECT_NEAR(took, 1.3, 0.05);
  EXPECT_FALSE(game_->jiaoBanBang->GetComponent<game::ViewItemDisplay>()->isShowing());
  touch_.Release();

  // A second play is a fresh round: its stars come again and it finishes.
  journal_.clear();
  StepFor(1);
  game_->Play();
  // starCount counts stars made, not collected: the first one of the new round already exists
  // right after Play.
  EXPECT_EQ(game_->starCount, 1);
  EXPECT_TRUE(LiveStar());
  StepFor(0.85);
  touch_.PressOn("Stick");
  Collect(3);
  // Slightly more than the 1.3 s measured in the first round.
  StepFor(1.4);
  EXPECT_EQ(journal_.size(), 1u);
  EXPECT_EQ(batter_->shown.back(), 1.0f);
}

TEST_F(MixTest, NoSpotsIsLoggedAndMakesNoStar) {
  Build(false, 3);
  // Emptied after Build, which fills in two spots.
  game_->starPosArray.clear();
  game_->Play();
  EXPECT_TRUE(log_.Contains(LogLevel::Error, game::MixGame::kNoSpotsLog));
  EXPECT_EQ(game_->starCount, 0);
  EXPECT_FALSE(LiveStar());
}

TEST_F(MixTest, TheBottomMirrorsAtMostTenTimesASecondAndNeverCompletes) {
  // Spans x from 0 to 400, so the rubbing between 180 and 220 stays inside it.
  Ref<Image> bottom = MakeImage("Bottom", canvas_->transform(), {200, 0}, {400, 400});
  Ref<game::MixTurnBottomAnim> turn = bottom->gameObject().AddComponent<game::MixTurnBottomAnim>();
  turn->target = &MakeImage("BottomPicture", bottom->transform())->transform();
  Ref<game::DragItem> stick = MakeItem("Stick", {-600, 0});
  Ref<game::ItemActionTrigger> trigger = stick->GetItemActionTrigger();
  trigger->is1Time1Target = false;
  stick->ChangeTarget(Ref<Transform>(&bottom->transform()));
  Step();
  stick->Play();

  int flips = 0;
  float lastY = 0;
  touch_.PressOn("Stick");
  touch_.MoveTo(At({200, 0}), 5);
  for (int i = 0; i < 60; ++i) {  // one second of rubbing
    // Switches sides on each frame, so the finger keeps moving and the flip rate is not held down
    // by a resting touch.
    touch_.MoveTo(At({200.0f + (i % 2 ? 20.0f : -20.0f), 0}), 1);
    const float y = turn->target->localRotation().ToEuler().y;
    // A mirroring changes the y angle by a half turn, so a jump above 90 degrees counts as one
    // flip.
    if (std::abs(y - lastY) > 90) ++flips;
    lastY = y;
  }
  // Ten flips are expected in the second, with one either way for where the first falls.
  EXPECT_GE(flips, 9);
  EXPECT_LE(flips, 11);
  EXPECT_EQ(stick->targetTrans().size(), 1u) << "never reports completion";
  touch_.Release();
}

}  // namespace
}  // namespace story_test
