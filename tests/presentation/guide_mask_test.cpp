#include "presentation/guide_mask.h"

#include <cmath>
#include <string>
#include <vector>

#include "platform/ui_widgets.h"
#include "presentation/sprite_canvas_anim.h"
#include "support/ui_fixture.h"

using namespace engine;
using game::EventPermeate;
using game::Guide_Mask;

namespace {

// A full-screen overlay over two buttons on the scene's canvas (1920 x 1080, overlay: canvas
// units are pixels), spotlighting the first.
class GuideMaskTest : public testing_support::UITest {
 protected:
  void Build(const std::string& canvasName) {
    canvas_ = MakeCanvas(canvasName);
    button_ = AddButton("Play", {400, 200}, {200, 100});
    other_ = AddButton("Other", {-500, -300}, {200, 100});
    Ref<Image> overlay = MakeImage("Spotlight", canvas_->transform(), {}, {1920, 1080});
    overlay->gameObject().SetActive(false);
    // Saved transparent to input, as every scene that carries one.
    overlay->gameObject().AddComponent<CanvasGroup>()->set_blocksRaycasts(false);
    overlay->gameObject().AddComponent<EventPermeate>();
    tip_ = MakeRect("Tip", canvas_->transform(), {0, 400});
    tip_->set_localScale({0, 0, 0});
    shou_ = MakeImage("Hand", canvas_->transform())->gameObject();
    shou_->GetComponent<Image>()->set_raycastTarget(false);
    shou_->AddComponent<game::pingpang>();
    shou_->SetActive(false);
    mask_ = overlay->gameObject().AddComponent<Guide_Mask>();
    mask_->target = button_->GetComponent<Image>();
    mask_->tip = &tip_->gameObject();
    mask_->shou = shou_;
    overlay->gameObject().SetActive(true);
    Step();
  }

  Ref<Button> AddButton(const std::string& name, Vec2 pos, Vec2 size) {
    auto button =
        MakeImage(name, canvas_->transform(), pos, size)->gameObject().AddComponent<Button>();
    button->onClick.AddListener([this, name] { clicks_.push_back(name); });
    return button;
  }
  float Radius() {
    return mask_->GetComponent<UIMaterial>()->material->GetFloat(Guide_Mask::kRadius);
  }
  CanvasGroup& Group() { return *mask_->GetComponent<CanvasGroup>(); }

  Ref<Canvas> canvas_;
  Ref<Button> button_, other_;
  Ref<RectTransform> tip_;
  Ref<GameObject> shou_;
  Ref<Guide_Mask> mask_;
  std::vector<std::string> clicks_;
};

TEST_F(GuideMaskTest, HoleShrinksFromTheCanvasOntoTheTargetWithSmoothing) {
  Build("Canvas");
  EXPECT_FLOAT_EQ(Group().alpha(), 0);
  mask_->Show();
  const Vec4 centre = mask_->GetComponent<UIMaterial>()->material->GetVector(Guide_Mask::kCenter);
  EXPECT_EQ(centre, (Vec4{400, 200, 0, 0}));
  // From the far canvas corner (-960, -540) to half the button's diagonal, critically damped
  // with 0.3 s: r(t) = d + (r0 - d)(1 + wt)exp(-wt), w = 2 / 0.3.
  const float r0 = std::hypot(1360.0f, 740.0f), d = std::hypot(100.0f, 50.0f);
  EXPECT_FLOAT_EQ(Radius(), r0);
  struct Sample {
    double at;
    float tolerance;
  };
  double t = 0;
  for (const Sample& s :
       std::vector<Sample>{{0.15, 15}, {0.3, 15}, {0.6, 10}, {1.2, 3}, {3, 0.1f}}) {
    SCOPED_TRACE(s.at);
    StepFor(s.at - t);
    t = s.at;
    const double wt = 2 / 0.3 * t;
    EXPECT_NEAR(Radius(), d + (r0 - d) * (1 + wt) * std::exp(-wt), s.tolerance);
    EXPECT_GE(Radius(), d) << "never smaller than the target";
  }
  EXPECT_FLOAT_EQ(Group().alpha(), 1);
  EXPECT_TRUE(Group().blocksRaycasts());
  EXPECT_EQ(tip_->localScale(), Vec3::One());
  EXPECT_TRUE(shou_->activeSelf());
  EXPECT_EQ(shou_->GetComponent<game::pingpang>()->startPosition, button_->transform().position());
  EXPECT_LE(Vec3::Distance(shou_->transform().position(), button_->transform().position()), 0.5f)
      << "wiggling about the target";
}

// Only the target gets presses through the overlay, and only while it shows; once hidden the
// overlay passes nothing and blocks nothing.
TEST_F(GuideMaskTest, PressesReachOnlyTheTargetWhileShown) {
  Build("Canvas");
  mask_->Show();
  StepFor(1);
  touch_.TapOn("Canvas/Play");
  touch_.TapOn("Canvas/Other");
  touch_.Tap({100, 1000});
  EXPECT_EQ(clicks_, std::vector<std::string>{"Play"});

  mask_->Hide();
  EXPECT_FALSE(mask_->GetComponent<EventPermeate>()->target);
  EXPECT_FLOAT_EQ(Radius(), 0);
  EXPECT_FALSE(Group().blocksRaycasts());
  StepFor(0.3);
  EXPECT_FLOAT_EQ(Group().alpha(), 0);
  EXPECT_EQ(tip_->localScale(), Vec3::Zero());
  EXPECT_FALSE(shou_->activeSelf());
  EXPECT_FLOAT_EQ(Radius(), 0) << "the hole no longer moves";
  touch_.TapOn("Canvas/Other");
  touch_.TapOn("Canvas/Play");
  EXPECT_EQ(clicks_, (std::vector<std::string>{"Play", "Other", "Play"})) << "each once, directly";
}

// A scene whose canvas is not named "Canvas": the spotlight is skipped with a log line and the
// overlay stays out of the way.
TEST_F(GuideMaskTest, WithoutTheSceneCanvasTheSpotlightIsSkipped) {
  Build("UI");
  mask_->Show();
  EXPECT_TRUE(log_.Contains(LogLevel::Error, Guide_Mask::kNoCanvasLog));
  StepFor(0.5);
  EXPECT_FLOAT_EQ(Group().alpha(), 0);
  EXPECT_FALSE(shou_->activeSelf());
  touch_.TapOn("UI/Other");
  EXPECT_EQ(clicks_, std::vector<std::string>{"Other"});
}

}  // namespace
