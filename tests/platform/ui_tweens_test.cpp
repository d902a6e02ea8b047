/*
 * Starts tweens on a rect transform, a canvas group and an image, steps the clock, and compares
 * the properties halfway and at the end. It then ends tweens by their target, using the returned
 * count to tell which target each belongs to.
 */
#include "platform/ui_tweens.h"

#include "platform/graphics.h"
#include "platform/rect_transform.h"
#include "platform/ui_widgets.h"
#include "support/engine_fixture.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

class UiTweens : public EngineTest {};

TEST_F(UiTweens, EachStarterDrivesItsProperty) {
  Ref<GameObject> go = GameObject::Create("panel");
  auto rt = go->AddComponent<RectTransform>();
  auto group = go->AddComponent<CanvasGroup>();
  auto image = go->AddComponent<Image>();
  rt->set_anchoredPosition({10, 20});
  image->set_color({1, 0.5f, 0.25f, 1});
  tweens::AnchorPosXTo(*rt, 50, 1).SetEase(Ease::Linear);
  tweens::FadeTo(*group, 0, 1).SetEase(Ease::Linear);
  tweens::FadeTo(*image, 0.5f, 1).SetEase(Ease::Linear);
  tweens::FillTo(*image, 0.2f, 1);
  // Linear easing makes the midpoints exact: x is 30 between 10 and 50. The fill sets no ease, so
  // only its end value is checked.
  StepFor(0.5, 0.25);
  EXPECT_NEAR(rt->anchoredPosition().x, 30, 1e-4);
  EXPECT_FLOAT_EQ(rt->anchoredPosition().y, 20) << "one axis only";
  EXPECT_NEAR(group->alpha(), 0.5f, 1e-4);
  EXPECT_NEAR(image->color().a, 0.75f, 1e-4);
  EXPECT_FLOAT_EQ(image->color().g, 0.5f) << "alpha only";
  StepFor(0.5, 0.25);
  EXPECT_NEAR(image->fillAmount(), 0.2f, 1e-4);
  // A canvas-group fade is found by its component; the rect transform by the transform.
  tweens::FadeTo(*group, 1, 1);
  tweens::AnchorPosTo(*rt, {0, 0}, 1);
  // Passing true jumps the fade to its end value without a step.
  EXPECT_EQ(tweens::Kill(*group, true), 1);
  EXPECT_FLOAT_EQ(group->alpha(), 1);
  EXPECT_EQ(tweens::Kill(go->transform(), false), 1);
}

}  // namespace
