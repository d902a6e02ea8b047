/*
 * Checks two dressing-room components frame by frame: a pet that blinks at a fixed, randomly drawn
 * interval, and a building whose next button loads the following scene a single time.
 */
#include "games/dress_up/dressing_room.h"

#include "core/scene_loader.h"
#include "data/globe.h"
#include "games/dress_up/dress_up_fixture.h"
#include "platform/random.h"
#include "presentation/ui_scale_anim.h"

namespace dress_up_test {
namespace {

class DressingRoomTest : public DressUpTest {};

TEST_F(DressingRoomTest, ThePetBlinksOnTheFirstFrameThenAtOneDrawnInterval) {
  for (std::uint32_t seed : {1u, 99u}) {
    SCOPED_TRACE(seed);
    engine::random::Seed(seed);
    const float expected = engine::random::Range(5.0f, 6.5f);
    // Seeding again makes the component draw the same number as expected, provided nothing else
    // draws in between.
    engine::random::Seed(seed);
    auto pet = MakeRect("pet" + std::to_string(seed), canvas_->transform());
    auto anim = pet->gameObject().AddComponent<UIFrameAnim>();
    anim->autoStart = false;
    auto blink = pet->gameObject().AddComponent<HuanYiJianPetAnim>();
    blink->uIFrameAnim = anim;
    std::vector<double> at;
    const double start = Time::time();
    // 300 steps of 0.05 s make 15 s. Blinks come at the first frame, then after one and two
    // intervals, at most 13 s later; a third interval of at least 5 s each ends past the loop,
    // hence exactly three.
    for (int i = 0; i < 300; ++i) {
      Step(0.05);
      if (anim->isPlaying1Time) {
        at.push_back(Time::time() - start);
        // Reset by hand so that the next blink shows up as a fresh change.
        anim->isPlaying1Time = false;
        anim->isPlaying = false;
      }
    }
    EXPECT_FLOAT_EQ(blink->time, expected);
    EXPECT_GE(blink->time, 5);
    EXPECT_LE(blink->time, 6.5);
    ASSERT_EQ(at.size(), 3u);
    EXPECT_LT(at[0], 0.06) << "the first frame";
    // The tolerance is one frame of 0.05 s plus rounding.
    EXPECT_NEAR(at[1] - at[0], blink->time, 0.051);
    EXPECT_NEAR(at[2] - at[1], blink->time, 0.051);
    Destroy(pet->gameObject());
    Step();
  }
}

TEST_F(DressingRoomTest, TheBuildingsNextButtonWorksOnce) {
  int loads = 0;
  engine().RegisterSceneBuilder("化妆店", [&] { ++loads; });
  auto building = MakeRect("FuZhuangDaLou", canvas_->transform());
  building->gameObject().AddComponent<SceneChangeCtrl>();
  auto next = MakeImage("xiayibu", canvas_->transform(), {800, -400});
  auto button = next->gameObject().AddComponent<engine::Button>();
  effects_->particlePathArray = {kSmall, kBig};
  auto ctrl = building->gameObject().AddComponent<FuZhuangDaLou>();
  ctrl->xiayibu = button;
  // Already set when the component is added, before any frame runs.
  EXPECT_TRUE(Globe::isFuZhuangDaLou);
  Step();
  touch_.TapOn("Canvas/xiayibu");
  button->onClick.Invoke();  // a second press, whether or not the button still takes touches
  EXPECT_EQ(Plays("ok"), 1);
  EXPECT_EQ(Effects(kBig), 1) << "effect number 1";
  StepFor(4);
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(engine().activeScene().name(), "化妆店");
}

}  // namespace
}  // namespace dress_up_test
