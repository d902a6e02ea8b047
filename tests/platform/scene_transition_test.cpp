/*
 * Loads an unregistered scene, which must fail with a log line, then a registered one, which must
 * still be built when no fade is possible.
 */
#include "platform/scene_transition.h"

#include "support/engine_fixture.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

class Transition : public EngineTest {
 protected:
  Transition() { folders::SetAssets(data_.path()); }
};

TEST_F(Transition, ThePackageLoadsWithoutItsFaderWhenTheTemplateIsMissing) {
  int built = 0;
  engine().RegisterSceneBuilder("A", [&] { ++built; });
  EXPECT_FALSE(SceneTransition::LoadScene("Nowhere"));
  EXPECT_TRUE(log_.Contains("SceneTransition: no scene \"Nowhere\""));
  EXPECT_TRUE(SceneTransition::LoadScene("A"));
  EXPECT_TRUE(log_.Contains("loading without a fade"));
  // The refused load ran no builder, so the count comes from "A" alone.
  EXPECT_EQ(built, 1);
}

}  // namespace
