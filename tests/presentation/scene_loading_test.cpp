/*
 * Runs a full-screen overlay through a scene change: it covers the screen, loads the next scene
 * behind the cover, then uncovers and is destroyed. Each phase is started by its own call and ends
 * with a callback, so the caller chains them in that order; the scene to load is named when the
 * covering starts. The callbacks append to events_ and progress_, from which the tests read what
 * has happened.
 */
#include "presentation/scene_loading.h"

#include <vector>

#include "platform/canvas.h"
#include "platform/ui_raycast.h"
#include "support/ui_fixture.h"

using namespace engine;
using game::SceneLoading;

namespace {

class SceneLoadingTest : public testing_support::UITest {
 protected:
  void SetUp() override {
    // Makes the name Next loadable; the appearance of NextRoot is the proof that the load took
    // place.
    engine().RegisterSceneBuilder("Next", [] { GameObject::Create("NextRoot"); });
    canvas_ = MakeCanvas("Overlay", 500);
    cover_ = MakeImage("Cover", canvas_->transform(), {}, {1920, 1080});
    loading_ = cover_->gameObject().AddComponent<SceneLoading>();
    loading_->onTransitionInOver = [this] { events_.push_back("in over"); };
    loading_->onLoadSceneComplete = [this] { events_.push_back("loaded"); };
    loading_->onTransitionOutOver = [this] { events_.push_back("out over"); };
    loading_->onLoadProgress = [this](float p) { progress_.push_back(p); };
  }

  Ref<Canvas> canvas_;
  Ref<Image> cover_;
  Ref<SceneLoading> loading_;
  std::vector<std::string> events_;
  std::vector<float> progress_;
};

TEST_F(SceneLoadingTest, CoversLoadsTheNextSceneAndUncovers) {
  loading_->StartTransitionIn("Next");
  EXPECT_FLOAT_EQ(cover_->color().a, 0);
  Step();
  EXPECT_NEAR(cover_->color().a, 2 * kFrame, 1e-4) << "a share of the way each frame";
  StepFor(3);
  EXPECT_FLOAT_EQ(cover_->color().a, 1);
  EXPECT_EQ(loading_->state(), SceneLoading::EffectState::STAY);
  // The whole list is compared: covering reports its end once and does not start the load by
  // itself.
  EXPECT_EQ(events_, std::vector<std::string>{"in over"});

  loading_->StartLoadScene();
  StepFor(0.5);
  ASSERT_FALSE(progress_.empty());
  EXPECT_FLOAT_EQ(progress_.back(), 1);
  EXPECT_EQ(loading_->state(), SceneLoading::EffectState::NONE);
  EXPECT_EQ(events_.back(), "loaded");
  EXPECT_TRUE(Find("NextRoot"));
  ASSERT_TRUE(loading_) << "kept across the load with its parent";

  loading_->StartTransitionOut();
  EXPECT_FALSE(canvas_->GetComponent<GraphicRaycaster>()->enabled()) << "touches pass at once";
  StepFor(4);
  EXPECT_FALSE(canvas_) << "the overlay is gone once uncovered";
  EXPECT_EQ(events_.back(), "out over");
}

TEST_F(SceneLoadingTest, CircleClosesOnTheShaderRadius) {
  loading_->transitionIn = SceneLoading::TransitionType::CircleIn;
  loading_->StartTransitionIn(0);
  // Opaque from the first moment, because here the shader radius, running from 1 to 0, does the
  // covering instead of alpha.
  EXPECT_FLOAT_EQ(cover_->color().a, 1);
  EXPECT_FLOAT_EQ(loading_->material()->GetFloat("_Radius"), 1);
  EXPECT_EQ(cover_->GetComponent<UIMaterial>()->material, loading_->material());
  StepFor(3);
  EXPECT_FLOAT_EQ(loading_->material()->GetFloat("_Radius"), 0);
  EXPECT_EQ(events_, std::vector<std::string>{"in over"});
}

}  // namespace
