/*
 * Checks photo mode and the parts that react to it. Opening and closing are announced as
 * ScreenShotEvents, and views with a DisplayWithSS listener show or hide in response, which is how
 * the victory panel makes room and comes back. The zoom test drives scales and positions from one
 * value between 0 and 1, and the camera test runs a scrollbar, its sound and the opening and
 * closing of photo mode together. Views are built by hand, so the order of children and the moment
 * of activation matter.
 */
#include "data/screen_shot.h"

#include <gtest/gtest.h>

#include "data/globe.h"
#include "interaction/touch_pieces.h"
#include "platform/sound.h"
#include "presentation/victory_view.h"
#include "presentation/view_display.h"
#include "presentation/view_item_display.h"
#include "support/ad_fixture.h"

namespace {

using engine::GameObject;
using engine::Ref;
using engine::Vec3;
using game::DisplayWithSS;
using game::ScreenShotEvent;
using game::ScreenShotManager;
using game::ScreenShotScale;
using game::XiangJi;

class PhotoModeTest : public testing_support::AdTest {
 protected:
  PhotoModeTest() { canvas_ = MakeCanvas("Canvas"); }

  // Photo mode on "Canvas/Photo" with its backdrop "group_fade/底".
  Ref<ScreenShotManager> MakePhotoMode() {
    auto view = MakeRect("Photo", canvas_->transform(), {}, {1920, 1080});
    auto group = MakeRect("group_fade", *view);
    // The backdrop starts hidden, so the camera test can see it being switched on and off.
    MakeRect("底", *group)->gameObject().SetActive(false);
    view->gameObject().AddComponent<game::ViewDisplay>();
    return view->gameObject().AddComponent<ScreenShotManager>();
  }
  int Plays(const std::string& sound) {
    return engine().Get<engine::SoundPlayer>().PlayCount(sound);
  }

  Ref<engine::Canvas> canvas_;
};

TEST_F(PhotoModeTest, ListenersShowOrHideTheirViewsAsPhotoModeOpensAndCloses) {
  struct Case {
    bool active, same;
    std::string event;
    bool startShown, shown;
  };
  // An inactive listener leaves its view alone. An active one does the opposite of photo mode, or
  // follows it when `same` is set. Each active row starts in the state it must leave, so a
  // listener that does nothing fails. The "Other" row shows that a name different from kOpen is
  // treated like closing.
  const Case cases[] = {
      {false, false, ScreenShotEvent::kOpen, true, true},
      {false, false, ScreenShotEvent::kClose, false, false},
      {true, false, ScreenShotEvent::kOpen, true, false},
      {true, false, ScreenShotEvent::kClose, false, true},
      {true, true, ScreenShotEvent::kOpen, false, true},
      {true, true, ScreenShotEvent::kClose, true, false},
      {true, true, "Other", true, false},
  };
  for (const auto& c : cases) {
    auto& go = MakeRect("Panel", canvas_->transform())->gameObject();
    auto view = go.AddComponent<game::ViewItemDisplay>();
    auto listener = go.AddComponent<DisplayWithSS>();
    listener->IsActive = c.active;
    listener->IsSameDisplay = c.same;
    Step();
    c.startShown ? view->ShowImmediately() : view->HideImmediately();
    ScreenShotEvent::Trigger(c.event);
    EXPECT_EQ(view->isShowing(), c.shown) << c.active << c.same << c.event;
    // Removes this listener, so the next case's event reaches only its own panel.
    engine::DestroyImmediate(go);
  }
}

TEST_F(PhotoModeTest, ShowAndHideSwitchTheBannerAnnounceAndFinishAfterTheViewStartsHiding) {
  MakeAd(game::ADType::Google);
  auto photo = MakePhotoMode();
  std::vector<std::string> heard;
  // Keeps the event names in the order they are heard, for the check on Hide() below.
  engine::events::Subscribe<ScreenShotEvent>(
      [&](const ScreenShotEvent& e) { heard.push_back(e.EventName); });
  Step();
  EXPECT_EQ(ScreenShotManager::Instance, photo);
  // Only the difference counts, since the banner may already have been hidden during setup.
  const int hides = plugin().CallCount("HideBanner");
  photo->Show();
  EXPECT_EQ(plugin().CallCount("HideBanner"), hides + 1);
  EXPECT_TRUE(photo->GetComponent<game::ViewDisplay>()->isShowing());
  StepFor(1);
  std::vector<std::string> heardAtFinish;
  // Copies the list at the moment FinishEvent fires. As it is compared straight after Hide(), the
  // event must fire within that call, once the closing has been announced.
  photo->FinishEvent.AddListener([&] { heardAtFinish = heard; });
  photo->Hide();
  EXPECT_EQ(heardAtFinish, (std::vector<std::string>{"OpenScreenShot", "CloseScreenShot"}));
  // The view needs time to fade out, so it is checked only after the wait.
  StepFor(2);
  EXPECT_FALSE(photo->GetComponent<game::ViewDisplay>()->isShowing());
}

TEST_F(PhotoModeTest, TheVictoryPanelHidesForPhotoModeAndReturnsWhenItCloses) {
  auto photo = MakePhotoMode();
  auto panel = MakeRect("Victory", canvas_->transform(), {}, {1920, 1080});
  MakeRect("group_fade", *panel);
  panel->gameObject().AddComponent<game::ViewDisplay>();
  auto listener = panel->gameObject().AddComponent<DisplayWithSS>();
  auto victory = panel->gameObject().AddComponent<game::VictoryView>();
  Step();
  victory->VictoryWithSrceenShotModel();
  // This call has to arm the listener before photo mode opens; an inactive one would ignore the
  // event and leave the panel on screen.
  EXPECT_TRUE(listener->IsActive);
  EXPECT_TRUE(photo->GetComponent<game::ViewDisplay>()->isShowing());
  EXPECT_FALSE(panel->GetComponent<game::ViewDisplay>()->isShowing());
  StepFor(1);
  photo->Hide();
  EXPECT_TRUE(panel->GetComponent<game::ViewDisplay>()->isShowing());
}

TEST_F(PhotoModeTest, ZoomScalesFiguresAndBackgroundsAndMovesItemsByDragOrSlider) {
  auto go = GameObject::Create("Zoom");
  go->SetActive(false);
  auto zoom = go->AddComponent<ScreenShotScale>();
  auto person = MakeRect("Person", canvas_->transform());
  auto bg = MakeRect("Bg", canvas_->transform());
  // The null entry must be logged and passed over, with the remaining targets still scaled.
  zoom->peopleTrans = {person, nullptr};
  zoom->bgTrans = {bg};
  auto a = GameObject::Create("A"), b = GameObject::Create("B"), thing = GameObject::Create("T");
  b->transform().set_position({100, 40, 0});
  // The item travels in a straight line from the second transform to the third as the value goes
  // from 0 to 1.
  zoom->ItemArray = {{&thing->transform(), &a->transform(), &b->transform()}};
  auto area =
      MakeImage("Area", canvas_->transform())->gameObject().AddComponent<game::TouchAreaBase>();
  zoom->touchArea = area;
  // Activated only now that all targets and the touch area are set.
  go->SetActive(true);
  Step();
  EXPECT_EQ(ScreenShotScale::Instance(), zoom);

  struct Case {
    float value, bgScale, personScale;
    Vec3 item;
  };
  // Everything is interpolated linearly. At 0.5 the background is 0.55 + 0.5 * 0.05 = 0.575, the
  // figure 0.7 + 0.5 * 0.3 = 0.85, and the item is halfway to (100, 40).
  const Case cases[] = {
      {0, 0.55f, 0.7f, {0, 0, 0}}, {1, 0.6f, 1, {100, 40, 0}}, {0.5f, 0.575f, 0.85f, {50, 20, 0}}};
  for (const auto& c : cases) {
    zoom->ScaleValueChange(c.value);
    EXPECT_FLOAT_EQ(bg->localScale().x, c.bgScale);
    EXPECT_FLOAT_EQ(bg->localScale().y, c.bgScale);
    EXPECT_FLOAT_EQ(bg->localScale().z, 1);
    EXPECT_FLOAT_EQ(person->localScale().x, c.personScale);
    EXPECT_EQ(thing->transform().position(), c.item);
  }
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, ScreenShotScale::kNullLog));

  // From 0.5, 250 pixels upward reach 1; more stays at 1. Each drag step clicks twice.
  const int clicks = Plays(ScreenShotScale::kSound);
  // 250 pixels add 0.5, so 500 cover the whole range; the further 100 below would give 1.2 without
  // the limit.
  area->OnTouch.Invoke({0, 250, 0});
  EXPECT_FLOAT_EQ(zoom->scaleValue, 1);
  EXPECT_EQ(Plays(ScreenShotScale::kSound), clicks + 2);
  area->OnTouch.Invoke({0, 100, 0});
  EXPECT_FLOAT_EQ(zoom->scaleValue, 1);
  EXPECT_FLOAT_EQ(person->localScale().x, 1);
}

TEST_F(PhotoModeTest, TheCameraZoomsItsSceneAndOpensAndClosesPhotoMode) {
  auto photo = MakePhotoMode();
  auto root = MakeRect("Camera", canvas_->transform(), {}, {1920, 1080});
  // Must be created before the overlay: the camera scales the first child of its parent, whatever
  // that child is called.
  auto scene = MakeRect("Scene", *root);
  auto overlay = MakeRect("Overlay", *root);
  auto& frame = MakeRect("Frame", *overlay)->gameObject();
  frame.SetActive(false);
  auto controls = MakeRect("Controls", *overlay);
  MakeImage("Pad", *controls);
  auto& change = MakeRect("Zoom", *controls)->gameObject();
  auto bar = change.AddComponent<engine::Scrollbar>();
  auto& lens = MakeRect("Lens", *overlay)->gameObject();
  lens.AddComponent<game::ViewItemDisplay>();
  // Kept inactive until the camera has its three objects.
  overlay->gameObject().SetActive(false);
  auto cam = overlay->gameObject().AddComponent<XiangJi>();
  cam->xiangkuang = frame;
  cam->jingtou = lens;
  cam->jiaojuchange = change;
  overlay->gameObject().SetActive(true);
  Step();

  bar->set_value(0.3f);
  EXPECT_EQ(Plays(game::Globe::lashenjingtouSound), 0) << "quiet while the control settles";
  StepFor(0.6);
  // A new touch allows the sound once more, so the two value changes that follow play it only
  // once.
  touch_.TapOn("Canvas/Camera/Overlay/Controls/Pad");
  bar->set_value(0.2f);
  bar->set_value(0.9f);
  EXPECT_EQ(Plays(game::Globe::lashenjingtouSound), 1) << "once per touch";
  StepFor(0.3);
  // The scale is 1 + 0.4 * value: 0.9 gives 1.36, and 0.5 further down gives 1.2.
  EXPECT_FLOAT_EQ(scene->localScale().x, 1.36f);
  bar->set_value(0.5f);
  // Caught in motion: after 0.1 s the scale lies strictly between the two, and after 0.25 s it has
  // arrived.
  StepFor(0.1);
  EXPECT_GT(scene->localScale().x, 1.2f);
  EXPECT_LT(scene->localScale().x, 1.36f);
  StepFor(0.15);
  EXPECT_FLOAT_EQ(scene->localScale().x, 1.2f) << "the first child of the overlay's parent";

  cam->Play();
  EXPECT_TRUE(cam->isPlay);
  EXPECT_TRUE(frame.activeSelf());
  // The backdrop belongs to photo mode, not to the camera, so Play() has to reach across to it.
  EXPECT_TRUE(photo->transform().Find("group_fade/底")->gameObject().activeSelf());
  EXPECT_TRUE(lens.GetComponent<game::ViewItemDisplay>()->isShowing());
  EXPECT_TRUE(photo->GetComponent<game::ViewDisplay>()->isShowing());
  StepFor(1);
  // The frame and the backdrop go off at once, while the photo view is given time to fade.
  cam->Hide();
  EXPECT_FALSE(cam->isPlay);
  EXPECT_FALSE(frame.activeSelf());
  EXPECT_FALSE(photo->transform().Find("group_fade/底")->gameObject().activeSelf());
  StepFor(2);
  EXPECT_FALSE(photo->GetComponent<game::ViewDisplay>()->isShowing());
}

}  // namespace
