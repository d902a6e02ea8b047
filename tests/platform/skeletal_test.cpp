/*
 * Drives a skeletal animation player frame by frame and checks when its clips complete. The
 * fixture writes a small skeleton table to a temporary assets folder, adds the player to an object
 * and turns each completion into a string. The tests then start clips on tracks, advance time in
 * fixed steps and compare the strings, which pins the frame and the pass count of each completion.
 */
#include "platform/skeletal.h"

#include <fstream>

#include "support/engine_fixture.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

// The table is on disk and the assets folder is set before the player is created, so a test can
// start a clip straight away.
class Skeletal : public EngineTest {
 protected:
  Skeletal() {
    folders::SetAssets(assets_.path());
    std::filesystem::create_directories(assets_ / "skeletal");
    // "playTimes" is the clip's own pass count, used when Play gets no count: 3 ends after 1.2 s.
    std::ofstream(assets_ / "skeletal/dancer.json") << R"({"animations": {
      "ren1": {"duration": 1.0},
      "ren1_y": {"duration": 0.5, "playTimes": 0},
      "wave": {"duration": 0.4, "playTimes": 3},
      "broken": {"playTimes": 2}}})";
    auto go = GameObject::Create("dancer");
    anim_ = go->AddComponent<SkeletalAnimation>();
    anim_->skeleton = "dancer";
    // An entry "wave@4#2" means that the second pass of "wave" ended in frame 4.
    anim_->AddCompleteListener([this](const SkeletalTrackEntry& e) {
      completions_.push_back(e.animation + "@" + std::to_string(Time::frameCount()) + "#" +
                             std::to_string(e.completedPasses));
    });
  }
  testing_support::TempDir assets_;
  Ref<SkeletalAnimation> anim_;
  std::vector<std::string> completions_;
};

TEST_F(Skeletal, APlayOnceCompletesAfterTheClipsDuration) {
  int own = 0;
  ASSERT_TRUE(anim_->SetAnimation(0, "ren1", false, [&](const SkeletalTrackEntry&) { ++own; }));
  EXPECT_TRUE(anim_->IsPlaying(0));
  EXPECT_EQ(anim_->CurrentAnimation(0), "ren1");
  StepFor(0.9, 0.1);
  EXPECT_TRUE(anim_->IsPlaying(0));
  EXPECT_TRUE(completions_.empty());
  // The tenth step of 0.1 s brings the clip to its full 1.0 s, hence frame 10 in the entry.
  StepFor(0.1, 0.1);
  EXPECT_FALSE(anim_->IsPlaying(0));
  EXPECT_EQ(completions_, (std::vector<std::string>{"ren1@10#1"}));
  EXPECT_EQ(own, 1);
  StepFor(2, 0.1);
  EXPECT_EQ(own, 1) << "completes once";
  EXPECT_EQ(anim_->CurrentAnimation(0), "ren1") << "stays on its last pose";
}

TEST_F(Skeletal, LoopsPassCountsAndTimeScale) {
  anim_->SetAnimation(1, "ren1", true);
  anim_->Play("wave");  // track 0, the clip's own three passes
  anim_->timeScale = 2;
  StepFor(0.6, 0.1);  // 1.2 s of animation
  // At double speed a frame advances the clips by 0.2 s, so the 0.4 s "wave" completes in frames
  // 2, 4 and 6 and the 1 s "ren1" in frame 5.
  EXPECT_EQ(completions_,
            (std::vector<std::string>{"wave@2#1", "wave@4#2", "ren1@5#1", "wave@6#3"}));
  EXPECT_FALSE(anim_->IsPlaying(0));
  EXPECT_TRUE(anim_->IsPlaying(1)) << "a loop never ends";
  StepFor(1.0, 0.1);
  // 1.6 s at double speed is 3.2 s of animation: three whole passes of 1 s.
  EXPECT_EQ(anim_->Track(1)->completedPasses, 3);

  completions_.clear();
  anim_->timeScale = 1;
  anim_->Play("ren1_y");  // its own setting: for ever
  StepFor(3, 0.1);
  EXPECT_TRUE(anim_->IsPlaying(0));
  anim_->Play("ren1", 2);
  StepFor(1.9, 0.1);
  EXPECT_TRUE(anim_->IsPlaying(0));
  StepFor(0.2, 0.1);
  EXPECT_FALSE(anim_->IsPlaying(0)) << "two passes of 1 s";
  EXPECT_EQ(anim_->Track(0)->completedPasses, 2);
}

TEST_F(Skeletal, ALongFrameReportsEveryPass) {
  anim_->Play("wave", 0);
  // Lets a single frame last a full second. That holds two passes of 0.4 s with 0.2 s left over,
  // so both entries carry frame 1.
  Time::SetMaximumDeltaTime(1);
  Step(1.0);
  EXPECT_EQ(completions_, (std::vector<std::string>{"wave@1#1", "wave@1#2"}));
}

TEST_F(Skeletal, HandlersMayReplaceTheAnimationOrDestroyThePlayer) {
  anim_->SetAnimation(0, "ren1", false,
                      [this](const SkeletalTrackEntry&) { anim_->SetAnimation(0, "wave", false); });
  StepFor(1.0, 0.1);
  EXPECT_EQ(anim_->CurrentAnimation(0), "wave") << "the next pose plays from its start";
  // The clip set by the handler must not also be advanced by the 0.1 s of the frame that set it.
  EXPECT_DOUBLE_EQ(anim_->Track(0)->time, 0);
  StepFor(0.4, 0.1);
  EXPECT_FALSE(anim_->IsPlaying(0));

  anim_->SetAnimation(0, "ren1", false,
                      [this](const SkeletalTrackEntry&) { DestroyImmediate(anim_->gameObject()); });
  // The handler destroys the object while its own player is still reporting. The reference then
  // compares equal to null.
  StepFor(1.1, 0.1);
  EXPECT_EQ(anim_, nullptr);
}

TEST_F(Skeletal, OnlyAnActivePlayerAdvances) {
  anim_->Play("ren1", 1);
  StepFor(0.5, 0.1);
  anim_->gameObject().SetActive(false);
  // These 3 s must not count: 0.5 s before and 0.4 s after leave the clip 0.1 s short of its end.
  StepFor(3, 0.1);
  anim_->gameObject().SetActive(true);
  StepFor(0.4, 0.1);
  EXPECT_TRUE(anim_->IsPlaying(0));
  StepFor(0.1, 0.1);
  EXPECT_FALSE(anim_->IsPlaying(0));
  anim_->Play("ren1", 1);
  anim_->StopAll();
  EXPECT_FALSE(anim_->IsPlaying(0));
  // StopAll clears the track's name, whereas a clip that ran out keeps it.
  EXPECT_EQ(anim_->CurrentAnimation(0), "");
}

TEST_F(Skeletal, UnknownNamesAreLoggedAndChangeNothing) {
  anim_->SetAnimation(0, "ren1", true);
  // A folder with the name of a skeleton file exists but cannot be read as one; the list below is
  // valid JSON of the wrong shape.
  std::filesystem::create_directories(assets_ / "skeletal/hollow.json");
  std::ofstream(assets_ / "skeletal/list.json") << R"([{"animations": {}}])";
  struct Case {
    std::string skeleton, animation, logged;
  };
  const Case cases[] = {
      {"dancer", "fall", "\"dancer\" has no animation \"fall\""},
      {"dancer", "", "\"dancer\" has no animation \"\""},
      {"dancer", "broken", "has no animation \"broken\""},
      {"nobody", "ren1", "no skeleton \"nobody\""},
      {"../dancer", "ren1", "refused path"},
      {"hollow", "ren1", "hollow.json\" cannot be read: not a readable file"},
      {"list", "ren1", "list.json\" is not a JSON object"},
  };
  for (const auto& c : cases) {
    log_.Clear();
    anim_->skeleton = c.skeleton;
    EXPECT_FALSE(anim_->SetAnimation(0, c.animation, false)) << c.skeleton << "/" << c.animation;
    EXPECT_TRUE(log_.Contains(c.logged)) << c.skeleton << "/" << c.animation;
    // The loop started at the top has to survive each refused call, even with another skeleton
    // name set.
    EXPECT_EQ(anim_->CurrentAnimation(0), "ren1");
  }
  anim_->skeleton = "dancer";
  EXPECT_DOUBLE_EQ(anim_->Duration("wave"), 0.4);
  EXPECT_FALSE(anim_->HasAnimation("broken")) << "an animation without a duration is dropped";
}

TEST_F(Skeletal, StartsItsAnimationFromData) {
  std::filesystem::create_directories(assets_ / "scenes");
  std::ofstream(assets_ / "scenes/S.json") << R"({"objects": [{"name": "Title", "components": [
    {"type": "SkeletalAnimation", "fields": {"skeleton": "dancer", "startAnimation": "ren1",
     "startLoop": false, "timeScale": 0.5}}]}]})";
  engine().LoadScene("S");
  auto a = Find("Title")->GetComponent<SkeletalAnimation>();
  EXPECT_FLOAT_EQ(a->timeScale, 0.5f);
  Step(0.1);
  EXPECT_EQ(a->CurrentAnimation(0), "ren1");
  // At half speed a step of 0.1 s is 0.05 s of animation, so the 1 s clip needs twenty frames.
  StepFor(1.75, 0.1);
  EXPECT_TRUE(a->IsPlaying(0)) << "half speed: 2 s";
  StepFor(0.1, 0.1);
  EXPECT_FALSE(a->IsPlaying(0));
}

}  // namespace
