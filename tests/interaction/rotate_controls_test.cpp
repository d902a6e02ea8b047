/*
 * Drives the rotating and rubbing touch controls with simulated fingers and checks the angles,
 * step counts, sounds, fades and events that come out. Each test builds its objects on a camera
 * canvas, wires the public fields, steps the engine so the components start, then moves a finger
 * and reads the results. The first two tests use the fixture's touch_. The other three make their
 * own TouchDriver with a fixed frame length, because their counts depend on how many frames fit
 * into a step interval. The last test chains the rub control into the larger stirring step that
 * listens to it.
 */
#include "interaction/rotate_controls.h"

#include <cmath>
#include <string>
#include <vector>

#include "core/my_widget.h"
#include "interaction/touch_pieces.h"
#include "platform/graphics.h"
#include "platform/sound.h"
#include "presentation/view_item_display.h"
#include "support/ui_fixture.h"

using namespace engine;
using game::RotateBtn;
using game::RotateImage;
using game::RotatingTouchControl;
using game::RotatingTouchControl2;

namespace {

// A camera canvas as on a device: one UI unit is 0.01 world units; the canvas centre is the
// screen centre (960, 540).
class RotateControlsTest : public testing_support::UITest {
 protected:
  // The camera has to exist first, since Camera::main() is read while the canvas is being made.
  RotateControlsTest() {
    MakeMainCamera();
    canvas_ = MakeCanvas("Canvas", 0, Camera::main());
  }
  // Turns an offset from the canvas centre into a screen position, so {-100, 0} becomes (860,
  // 540).
  static Vec2 At(Vec2 anchored) { return Vec2{960, 540} + anchored; }
  // Reads only the object's own CanvasGroup, not those of its parents. An object without one
  // counts as fully visible.
  float Alpha(const Ref<Transform>& t) {
    Ref<CanvasGroup> g = t->gameObject().GetComponent<CanvasGroup>();
    return g ? g->alpha() : 1;
  }
  int Plays(const std::string& name) { return engine().Get<SoundPlayer>().PlayCount(name); }

  Ref<Canvas> canvas_;
};

// The handle stays on its circle and reports 0 below the centre, 90 right, -180 above, -90 left.
TEST_F(RotateControlsTest, RotateBtnKeepsToItsCircleAndReportsItsAngle) {
  Ref<RectTransform> center = MakeRect("Dial", canvas_->transform(), {0, 0});
  // The start position sets the radius: the handle stands 200 units below the centre, and
  // btn->distance reads 2 after the first step.
  Ref<Image> handle = MakeImage("Handle", canvas_->transform(), {0, -200}, {60, 60});
  Ref<RotateBtn> btn = handle->gameObject().AddComponent<RotateBtn>();
  btn->Center = center;
  std::vector<float> reported;
  btn->onValueChanged.AddListener([&](float a) { reported.push_back(a); });
  Step();
  EXPECT_NEAR(btn->distance, 2, 1e-4) << "200 UI units in world units";

  struct Case {
    Vec2 finger;  // anchored, away from the circle on purpose
    float angle;
    float rotationZ;
  };
  touch_.PressOn("Handle");
  // None of these points lies 200 units from the centre, so a handle that merely followed the
  // finger would fail the distance check. The expected z rotation is the reported angle plus 180:
  // 90 gives 270, and -180 gives 0.
  for (const Case& c : {Case{{500, 0}, 90, 270}, Case{{0, 50}, -180, 0}, Case{{0, -700}, 0, 180},
                        Case{{-300, 0}, -90, 90}}) {
    SCOPED_TRACE(c.angle);
    touch_.MoveTo(At(c.finger), 3);
    EXPECT_NEAR(btn->angle, c.angle, 1e-3);
    EXPECT_NEAR(reported.back(), c.angle, 1e-3);
    const Vec2 offset = Vec2(handle->transform().position()) - Vec2(center->position());
    EXPECT_NEAR(offset.Length(), 2, 1e-4) << "on the circle";
    const float z = handle->transform().localEulerAngles().z;
    // Compares the rotations as a wrapped difference, so that 359.995 against 0 counts as -0.005
    // and not as nearly a full turn. The added 360 and 180 keep the fmod argument positive.
    EXPECT_NEAR(std::fmod(z + 360 - c.rotationZ + 180, 360) - 180, 0, 1e-2);
  }
  EXPECT_TRUE(log_.Contains(RotateBtn::kLeftLog + "90"));
  touch_.Release();
  const std::size_t count = reported.size();
  Step();
  EXPECT_EQ(reported.size(), count) << "released: no more reports";
  // ResetPos returns the handle to the bottom with no rotation, whereas a drag to the same spot
  // leaves it at 180 degrees.
  btn->ResetPos();
  EXPECT_LT(Vec3::Distance(handle->transform().position(), center->position() + Vec3{0, -2, 0}),
            1e-4);
  EXPECT_EQ(handle->transform().localEulerAngles(), Vec3(0, 0, 0));
}

// Three per drag event against 367: full, once, on the 123rd event.
TEST_F(RotateControlsTest, RotateImageFillsOnThe123rdDragEvent) {
  Ref<Image> wheel = MakeImage("Wheel", canvas_->transform(), {0, 0}, {400, 400});
  Ref<Slider> slider =
      MakeRect("Slider", canvas_->transform(), {0, -400})->gameObject().AddComponent<Slider>();
  Ref<RotateImage> rotate = wheel->gameObject().AddComponent<RotateImage>();
  rotate->go = &wheel->transform();
  rotate->Slider_ = slider;
  int full = 0;
  rotate->finEvent.AddListener([&] { ++full; });
  Step();
  touch_.PressOn("Wheel");
  int moves = 0;
  // The cap of 400 moves ends the loop if isEnd is never set.
  while (!rotate->isEnd && moves < 400) {
    // The target runs through 20 to 69 and wraps back to 20, so the finger really moves on every
    // pass and each pass can raise a drag event.
    touch_.MoveTo(At({static_cast<float>(20 + moves % 50), 0}), 1);
    ++moves;
    if (rotate->num == 366) {
      EXPECT_FALSE(rotate->isEnd) << "not yet at 366";
    }
  }
  // 122 events give 366, still short of 367. The next one gives 369, so num ends past the limit
  // and not on it.
  EXPECT_EQ(rotate->num, 369);
  EXPECT_EQ(Plays("shua"), 123);
  EXPECT_EQ(full, 1);
  StepFor(0.3);
  EXPECT_FLOAT_EQ(slider->value(), 1) << "sent 369 / 367";
  touch_.MoveTo(At({300, 0}), 10);
  EXPECT_EQ(rotate->num, 369) << "full: further drags do nothing";
  EXPECT_EQ(full, 1);
  touch_.Release();
}

// A rub over the area: one step at most per 0.1 s and only while the finger moves; the tenth
// step finishes it once (message, event, fade-out), turning its item 10 degrees a step.
TEST_F(RotateControlsTest, RotatingTouchControlCountsRubStepsToItsFinish) {
  Ref<Image> area = MakeImage("RubArea", canvas_->transform(), {0, 0}, {600, 600});
  Ref<RectTransform> screw = MakeRect("Screw", canvas_->transform(), {0, 400});
  Ref<RotatingTouchControl> control = area->gameObject().AddComponent<RotatingTouchControl>();
  control->rotateItem = screw;
  std::vector<float> values;
  control->ValueChangeEvent.AddListener([&](float v) { values.push_back(v); });
  int finished = 0;
  control->finEvent.AddListener([&] { ++finished; });
  Step();

  // Frames of 0.04 s reach 0.04, 0.08 and 0.12, so the third is the first to pass the 0.1 s
  // interval.
  testing_support::TouchDriver finger(engine(), 0, 0.04);  // a step every third frame
  // The finger is down before Play, so its arrival is not counted as movement.
  finger.Press(At({-100, 0}));
  control->Play();
  finger.Hold(10);
  EXPECT_TRUE(values.empty()) << "a finger standing still rubs nothing";
  finger.MoveTo(At({-90, 0}), 1);
  ASSERT_EQ(values.size(), 1u);
  // These still frames last 0.32 s, which leaves the interval already over when the next movement
  // comes.
  finger.Hold(8);
  EXPECT_EQ(values.size(), 1u);
  EXPECT_NEAR(screw->eulerAngles().z, 350, 0.01) << "a step turns the item by -10 degrees";
  int frames = 0;
  while (finished == 0 && frames < 100) {
    // Alternates between two points so that the finger moves in every frame. The first target is
    // -100 because the finger rests at -90.
    finger.MoveTo(At({frames % 2 ? -90.0f : -100.0f, 0}), 1);
    ++frames;
  }
  EXPECT_EQ(values.size(), 10u);
  // One step was made before the loop, leaving nine: the first on frame 1 and eight more three
  // frames apart, 1 + 8 * 3 = 25.
  EXPECT_EQ(frames, 25) << "one step per third moving frame, the first at once";
  EXPECT_GE(values.back(), 1.0f);
  EXPECT_TRUE(control->isFinish);
  EXPECT_EQ(Plays(RotatingTouchControl::kStepSound), 10);
  StepFor(0.6);
  EXPECT_FLOAT_EQ(control->GetComponent<CanvasGroup>()->alpha(), 0);
  EXPECT_FALSE(control->GetComponent<CanvasGroup>()->blocksRaycasts());
  EXPECT_EQ(finished, 1);
  finger.Release();
}

// The stirring pointer follows the finger round its pivot; a change of more than 30 degrees
// counts (350 to 10 included, as a difference of 340); the arrow hint fades out while stirring
// and back in on release; a new press resumes from the last counted angle.
TEST_F(RotateControlsTest, RotatingTouchControl2CountsStirSteps) {
  Ref<Image> area = MakeImage("StirArea", canvas_->transform(), {0, 0}, {800, 800});
  Ref<RectTransform> pointer = MakeRect("Pointer", canvas_->transform(), {0, 0});
  Ref<RectTransform> arrow = MakeRect("Arrow", canvas_->transform(), {0, 450});
  // The control sits on an object of its own, so switching the touch area off does not switch off
  // the control.
  Ref<RotatingTouchControl2> stir =
      MakeRect("Stir", canvas_->transform())->gameObject().AddComponent<RotatingTouchControl2>();
  stir->touchArea = &area->transform();
  stir->touchRotate = pointer;
  stir->guideArrow = arrow;
  stir->durationTime = 0.5f;  // five steps
  int steps = 0;
  stir->ValueChangeEvent.AddListener([&](float) { ++steps; });
  Step();
  EXPECT_FALSE(area->gameObject().activeSelf()) << "inactive until Play";
  stir->Play();

  // Gives the screen point 300 units from the pivot at the given angle, counter-clockwise from the
  // right. That circle fits inside the 800 x 800 area.
  auto toward = [&](float deg) {
    const float r = 300, rad = deg / 57.29578f;
    return At({r * std::cos(rad), r * std::sin(rad)});
  };
  testing_support::TouchDriver finger(engine(), 0, 0.05);
  finger.Press(toward(350));
  finger.Hold(4);
  EXPECT_NEAR(pointer->localEulerAngles().z, 350, 0.01);
  EXPECT_EQ(steps, 1) << "from 0 to 350";
  finger.MoveTo(toward(10), 1);
  finger.Hold(3);
  EXPECT_EQ(steps, 2) << "350 to 10 counts";
  // The last counted angle is 10, so 35 is only 25 away and adds nothing.
  finger.MoveTo(toward(35), 4);
  EXPECT_EQ(steps, 2) << "within 30 degrees of the last count";
  StepFor(0.6, 0.05);
  EXPECT_FLOAT_EQ(arrow->gameObject().GetComponent<CanvasGroup>()->alpha(), 0);
  finger.Release();
  StepFor(0.6, 0.05);
  EXPECT_FLOAT_EQ(arrow->gameObject().GetComponent<CanvasGroup>()->alpha(), 1);
  EXPECT_FALSE(stir->startCheck);

  finger.Press(toward(35));
  finger.MoveTo(toward(45), 2);
  EXPECT_EQ(steps, 3) << "resumed: 45 is 35 past the last counted 10";
  // Two more counts over these 90 degrees make five, which finishes the control.
  for (float deg : {90.0f, 135.0f})
    finger.MoveTo(toward(deg), 4);
  EXPECT_EQ(steps, 5);
  EXPECT_TRUE(stir->isFinish);
  EXPECT_FALSE(area->gameObject().activeSelf()) << "finished: the area is off";
  EXPECT_EQ(log_.Count(RotatingTouchControl2::kStepLog), 5);
}

// The stirring step: the stick shows, the rub area starts 0.8 s later, the pictures cross-fade
// by its progress (as do the two of a value piece on the area) and the end comes 0.5 s after.
TEST_F(RotateControlsTest, StirringStepCrossFadesByProgressAndEnds) {
  Ref<RectTransform> stick = MakeRect("Stick", canvas_->transform(), {0, 300});
  Ref<game::ViewItemDisplay> stickView = stick->gameObject().AddComponent<game::ViewItemDisplay>();
  stickView->displayAnimType = game::DisplayAnimType::Fade;
  Ref<game::BlenderAnim> blender =
      MakeRect("Blender", canvas_->transform())->gameObject().AddComponent<game::BlenderAnim>();
  blender->jiaoBanBangView = stickView;
  Ref<Image> area = MakeImage("RubArea", canvas_->transform(), {0, 0}, {600, 600});
  // The area stays inactive while its components are added and wired, so they first become active
  // with durationTime and both items set.
  area->gameObject().SetActive(false);
  Ref<RotatingTouchControl> control = area->gameObject().AddComponent<RotatingTouchControl>();
  // A step adds 0.1 / 0.25 = 0.4, so progress runs 0.4, 0.8, 1.2 and the third step passes 1.
  control->durationTime = 0.25f;  // three steps of 0.4
  Ref<game::RotatingTouchValueEvent> swap =
      area->gameObject().AddComponent<game::RotatingTouchValueEvent>();
  swap->ToHideItem = MakeRect("Dry", canvas_->transform());
  swap->ToShowItem = MakeRect("Wet", canvas_->transform());
  area->gameObject().SetActive(true);
  Ref<game::JiaoBanCtrl> step =
      MakeRect("Step", canvas_->transform())->gameObject().AddComponent<game::JiaoBanCtrl>();
  step->jiaoBanBangView = blender;
  step->touchControl = control;
  step->displayImgArray = {MakeRect("Batter", canvas_->transform())};
  step->hideImgArray = {MakeRect("Flour", canvas_->transform())};
  int ended = 0;
  step->finEvent.AddListener([&] { ++ended; });
  Step();
  // Hides the area beforehand, so that its later alpha of 1 shows that the step brought it in.
  game::MyWidget::FadeWithRay(Ref<Component>(control), 0, 0);
  EXPECT_FLOAT_EQ(Alpha(step->displayImgArray[0]), 0);
  EXPECT_FLOAT_EQ(Alpha(swap->ToShowItem), 0);

  step->Play();
  StepFor(0.7);
  EXPECT_TRUE(stickView->isShowing());
  EXPECT_FLOAT_EQ(Alpha(Ref<Transform>(&area->transform())), 0) << "the area waits 0.8 s";
  // This makes 1.4 s since Play, enough for the 0.8 s wait and the fade-in.
  StepFor(0.7);
  EXPECT_FLOAT_EQ(Alpha(Ref<Transform>(&area->transform())), 1);

  testing_support::TouchDriver finger(engine(), 0, 0.04);
  finger.Press(At({-100, 0}));  // the finger came from elsewhere: a step at once
  finger.Hold(5);
  EXPECT_NEAR(Alpha(step->displayImgArray[0]), 0.4f, 1e-3) << "one step of three";
  EXPECT_NEAR(Alpha(step->hideImgArray[0]), 0.6f, 1e-3);
  EXPECT_NEAR(Alpha(swap->ToShowItem), 0.4f, 1e-3);
  EXPECT_NEAR(Alpha(swap->ToHideItem), 0.6f, 1e-3);
  // Four moving frames of 0.04 s: the first counts at once after the hold, and the fourth, 0.12 s
  // later, is the third and last step.
  finger.MoveAlong({At({-90, 0}), At({-100, 0}), At({-90, 0}), At({-100, 0})}, 1);
  EXPECT_TRUE(control->isFinish);
  EXPECT_EQ(ended, 0) << "half a second after the area's end";
  StepFor(0.6);
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(stickView->isShowing());
  // Progress ended at 1.2, yet the alphas stop at 1 and 0.
  EXPECT_FLOAT_EQ(Alpha(step->displayImgArray[0]), 1);
  EXPECT_FLOAT_EQ(Alpha(step->hideImgArray[0]), 0);
  finger.Release();
}

}  // namespace
