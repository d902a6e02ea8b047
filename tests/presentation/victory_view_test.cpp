/*
 * Builds a small victory panel with two effect objects and a button, then checks how it
 * celebrates, stops and leads on to the map scene. Sound, effects and panel alpha are read
 * separately, because the first two change with the call while the panel fades over the following
 * steps.
 */
#include "presentation/victory_view.h"

#include <string>

#include "platform/particles.h"
#include "platform/sound.h"
#include "presentation/view_display.h"
#include "support/ui_fixture.h"

using namespace engine;
using game::VictoryView;

namespace {

class VictoryViewTest : public testing_support::UITest {
 protected:
  VictoryViewTest() {
    // Gives the load a scene to build; the marker object shows that the builder really ran.
    engine().RegisterSceneBuilder("Map", [] { GameObject::Create("MapMarker"); });
    canvas_ = MakeCanvas("Canvas");
    Ref<RectTransform> panel = MakeRect("Victory", canvas_->transform(), {}, {1920, 1080});
    // Stays inactive until the fields below are set, so the view wakes with its effects and button
    // in place.
    panel->gameObject().SetActive(false);
    Ref<RectTransform> group = MakeRect("group_fade", *panel);
    MakeImage("Title", *group, {0, 200});
    next_ = MakeImage("Next", *group, {0, -200})->gameObject().AddComponent<Button>();
    confetti_ = GameObject::Create("Confetti", panel.get());
    // Otherwise isPlaying could be true without Victory having started the particles.
    confetti_->AddComponent<ParticleSystem>()->playOnAwake = false;
    // Has no particle system, so the tests also cover an effect that is simply switched on and
    // off.
    glow_ = GameObject::Create("Glow", panel.get());
    panel->gameObject().AddComponent<game::ViewDisplay>();
    view_ = panel->gameObject().AddComponent<VictoryView>();
    view_->particles = {confetti_, glow_};
    view_->nextBtn = next_;
    panel->gameObject().SetActive(true);
    Step();
  }

  int Sounds() { return engine().Get<SoundPlayer>().PlayCount(VictoryView::kSound); }
  float PanelAlpha() { return view_->GetComponent<CanvasGroup>()->alpha(); }

  Ref<Canvas> canvas_;
  Ref<Button> next_;
  Ref<GameObject> confetti_, glow_;
  Ref<VictoryView> view_;
};

TEST_F(VictoryViewTest, VictoryCelebratesAgainWhenRepeatedAndStopsQuietly) {
  EXPECT_EQ(VictoryView::Instance, view_);
  EXPECT_FLOAT_EQ(PanelAlpha(), 0) << "hidden until the game ends";
  EXPECT_FALSE(confetti_->activeSelf());
  EXPECT_FALSE(glow_->activeSelf());

  view_->Victory();
  EXPECT_EQ(Sounds(), 1);
  EXPECT_TRUE(confetti_->activeSelf());
  EXPECT_TRUE(glow_->activeSelf());
  EXPECT_TRUE(confetti_->GetComponent<ParticleSystem>()->isPlaying());
  StepFor(2, 0.05);
  EXPECT_FLOAT_EQ(PanelAlpha(), 1);

  view_->Victory();
  EXPECT_EQ(Sounds(), 2) << "the sound and the effects start again";
  EXPECT_TRUE(confetti_->GetComponent<ParticleSystem>()->isPlaying());
  // One frame is enough here: a repeated fade-in would have pulled the alpha below 1.
  Step();
  EXPECT_FLOAT_EQ(PanelAlpha(), 1) << "no second animation";

  view_->Stop();
  EXPECT_EQ(engine().Get<SoundPlayer>().LastPlay(VictoryView::kSound)->state,
            SoundPlayRecord::State::Stopped);
  EXPECT_FALSE(confetti_->activeSelf());
  EXPECT_FALSE(glow_->activeSelf());
  // Sound and effects end with the call itself, but the panel needs time to fade out.
  StepFor(2, 0.05);
  EXPECT_FLOAT_EQ(PanelAlpha(), 0);
}

TEST_F(VictoryViewTest, NextButtonLoadsTheMapThroughTheLoader) {
  view_->Victory();
  StepFor(2, 0.05);
  // The path follows the object names given in the constructor, so a renamed object there breaks
  // this tap.
  touch_.TapOn("Canvas/Victory/group_fade/Next");
  StepFor(6, 0.05);
  EXPECT_EQ(engine().activeScene().name(), "Map");
  EXPECT_TRUE(Find("MapMarker"));
}

// A scene without photo mode still ends its game: the panel comes in as after Victory().
TEST_F(VictoryViewTest, PhotoEndingWithoutPhotoModeFallsBackToThePanel) {
  view_->VictoryWithSrceenShotModel();
  EXPECT_TRUE(log_.Contains(LogLevel::Warning, VictoryView::kNoPhotoModeLog));
  EXPECT_EQ(Sounds(), 1);
  EXPECT_TRUE(confetti_->activeSelf());
  StepFor(2, 0.05);
  EXPECT_FLOAT_EQ(PanelAlpha(), 1);
}

}  // namespace
