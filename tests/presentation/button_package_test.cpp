/*
 * Checks how a ButtonPackage folds and unfolds its cluster of ButtonItems. The fixture builds four
 * items below a corner, gives each a folded and an unfolded slot, wires three buttons and counts
 * finEvent. The tests tap those buttons or call the package directly, step the clock, then read
 * back position, opacity and tilt. Without the photo panel's objects a fold does not raise
 * finEvent, so tests that need it build them first.
 */
#include "presentation/button_package.h"

#include <string>
#include <vector>

#include "data/screen_shot.h"
#include "presentation/motion_fixture.h"

using namespace engine;
using game::ButtonItem;
using game::ButtonPackage;
using presentation_tests::AddTo;

namespace {

using Direction = ButtonItem::Direction;

class ButtonPackageTest : public testing_support::UITest {
 protected:
  // One placement of an item. In each pair the first goes to displayInfo1, the folded placement,
  // and the second to displayInfo2, the unfolded one.
  struct Slot {
    Direction direction;
    int index;
    bool isDisplay;
  };
  void SetUp() override {
    canvas_ = MakeCanvas("Canvas");
    Ref<RectTransform> corner = MakeRect("Settings", canvas_->transform(), {-700, 400});
    // Three buttons in a column and one in a row; only the first is seen while folded.
    const std::vector<std::pair<Slot, Slot>> slots = {
        {{Direction::vertical, 0, true}, {Direction::vertical, 1, true}},
        {{Direction::vertical, 0, false}, {Direction::vertical, 2, true}},
        {{Direction::vertical, 0, false}, {Direction::vertical, 3, false}},
        {{Direction::horizonta, 0, false}, {Direction::horizonta, 1, true}},
    };
    for (std::size_t i = 0; i < slots.size(); ++i) {
      Ref<RectTransform> rt = MakeRect("Item" + std::to_string(i), *corner);
      Ref<ButtonItem> item = rt->gameObject().AddComponent<ButtonItem>();
      item->displayInfo1 = {slots[i].first.direction, slots[i].first.index,
                            slots[i].first.isDisplay};
      item->displayInfo2 = {slots[i].second.direction, slots[i].second.index,
                            slots[i].second.isDisplay};
      items_.push_back(rt);
    }
    auto button = [this](const std::string& name, Vec2 pos) {
      return MakeImage(name, canvas_->transform(), pos)->gameObject().AddComponent<Button>();
    };
    Ref<Button> setting = button("SettingBtn", {800, 400});
    Ref<Button> cancel = button("CancelBtn", {800, 200});
    Ref<Button> start = button("StartBtn", {800, 0});
    // Added after the items, because the package has already collected them when AddTo returns,
    // before any frame has run.
    package_ = AddTo<ButtonPackage>(corner->gameObject(), [&](ButtonPackage& p) {
      p.settingBtn = setting;
      p.cancelBtn = cancel;
      p.startBtn = start;
    });
    package_->finEvent.AddListener([this] { ++finishes_; });
  }

  Vec3 Pos(int i) const { return items_[i]->localPosition(); }
  float Alpha(int i) const { return items_[i]->gameObject().GetComponent<CanvasGroup>()->alpha(); }
  // Turns an angle from 0 to 360 into a signed tilt: 350 becomes -10, 45 stays 45. Otherwise a
  // tiny negative remainder would read as almost 360 and fail the checks against 0.
  float Swing(int i) const {
    float z = items_[i]->localEulerAngles().z;
    return z > 180 ? z - 360 : z;
  }
  // Builds only the named path, with no ScreenShotManager on it. That is enough for a later fold
  // to raise finEvent.
  void MakePhotoPanel() {
    Ref<GameObject> root = GameObject::Create("Canvas_public_相机");
    Ref<GameObject> view = GameObject::Create("View", &root->transform());
    GameObject::Create("ScreenShotPackage横屏", &view->transform());
  }

  Ref<Canvas> canvas_;
  std::vector<Ref<RectTransform>> items_;
  Ref<ButtonPackage> package_;
  int finishes_ = 0;
};

TEST_F(ButtonPackageTest, UnfoldAndFoldPlaceTheItemsInTheirSlots) {
  ASSERT_EQ(package_->items.size(), 4u) << "the items below the cluster, in hierarchy order";
  Step();
  StepFor(0.1);
  EXPECT_FALSE(package_->isOpen);
  EXPECT_FLOAT_EQ(Alpha(0), 1);
  EXPECT_FLOAT_EQ(Alpha(1), 0) << "hidden while folded";

  touch_.TapOn("SettingBtn");
  EXPECT_TRUE(package_->isOpen);
  EXPECT_FLOAT_EQ(Alpha(1), 1) << "shown at once, before its move";
  // Move and straightening together fit into 0.53 s: at 0.28 s the item is still tilted, and the
  // next 0.25 s bring it to its slot and back to zero.
  StepFor(0.28);
  EXPECT_GT(Swing(1), 45) << "swung during the second half of the move";
  StepFor(0.25);
  // Slots lie 200 units apart: vertical index 3 stands at y = -600, horizontal index 1 at x = 200.
  // Item 2 is placed although it stays hidden.
  const std::vector<Vec3> open = {{0, -200, 0}, {0, -400, 0}, {0, -600, 0}, {200, 0, 0}};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(Vec3::Distance(Pos(i), open[i]), 0, 1e-3f);
    EXPECT_NEAR(Swing(i), 0, 1e-3f) << "straightened after the move";
  }
  EXPECT_FLOAT_EQ(Alpha(2), 0) << "hidden in both placements";
  EXPECT_FLOAT_EQ(Alpha(3), 1);

  touch_.TapOn("CancelBtn");
  EXPECT_FALSE(package_->isOpen);
  StepFor(0.3);
  EXPECT_FLOAT_EQ(Alpha(3), 1) << "vanishes only once it has arrived and straightened";
  StepFor(0.25);
  for (int i = 0; i < 4; ++i)
    EXPECT_NEAR(Vec3::Distance(Pos(i), Vec3{}), 0, 1e-3f) << i;
  EXPECT_FLOAT_EQ(Alpha(0), 1);
  EXPECT_FLOAT_EQ(Alpha(3), 0);
  EXPECT_EQ(finishes_, 0) << "no photo panel: the fold does not finish";
}

// The corner is the way out of a game: it unfolds and folds in real time also while the game is
// slowed down to a ten-thousandth (the falling-items tutorial).
TEST_F(ButtonPackageTest, TheCornerMovesInRealTimeWhileTheGameIsSlowedDown) {
  Step();
  // At this scale the 0.55 s stepped below amount to 0.000055 s of game time, so a move driven by
  // scaled time would hardly leave its start.
  Time::SetTimeScale(0.0001);
  touch_.TapOn("SettingBtn");
  StepFor(0.55);
  EXPECT_NEAR(Vec3::Distance(Pos(1), {0, -400, 0}), 0, 1e-3f);
  EXPECT_NEAR(Swing(1), 0, 1e-3f);
  touch_.TapOn("CancelBtn");
  StepFor(0.55);
  EXPECT_NEAR(Vec3::Distance(Pos(3), Vec3{}), 0, 1e-3f);
  EXPECT_FLOAT_EQ(Alpha(3), 0);
  Time::SetTimeScale(1);
}

TEST_F(ButtonPackageTest, TheMaskTakesOneTapAfterCancelAndThenLetsTapsThrough) {
  touch_.TapOn("SettingBtn");
  Ref<GameObject> mask = engine::Find("Canvas/blackMask");
  ASSERT_TRUE(mask);
  // As the first sibling, the mask gets only the taps that no later child catches, so the buttons
  // stay usable while it blocks the rest.
  EXPECT_EQ(mask->transform().GetSiblingIndex(), 0) << "beneath every other child";
  EXPECT_FLOAT_EQ(mask->GetComponent<CanvasGroup>()->alpha(), 0);
  StepFor(0.5);
  touch_.TapOn("CancelBtn");
  StepFor(0.5);
  EXPECT_EQ(finishes_, 0);

  MakePhotoPanel();
  EXPECT_EQ(HitNames({100, 900}), std::vector<std::string>{"blackMask"});
  touch_.Tap({100, 900});
  EXPECT_EQ(finishes_, 1) << "a second fold, now with the photo panel";
  // The package is already folded, so item 0 has no distance to cover and only its swing shows.
  StepFor(0.25);
  EXPECT_GT(Swing(0), 30) << "the button seen while folded swings in place";
  StepFor(0.5);
  EXPECT_TRUE(HitNames({100, 900}).empty());
  touch_.Tap({100, 900});
  EXPECT_EQ(finishes_, 1);

  // The next unfold makes the same mask block again.
  touch_.TapOn("SettingBtn");
  EXPECT_EQ(HitNames({100, 900}), std::vector<std::string>{"blackMask"});
  // Called directly while the panel exists, so the unchanged count belongs to this path alone.
  // Taps pass through at once, with no frame stepped.
  package_->CloseMask_();
  EXPECT_TRUE(HitNames({100, 900}).empty());
  EXPECT_EQ(finishes_, 1) << "the photo mode's fold neither hides the panel nor finishes";
}

TEST_F(ButtonPackageTest, TheFoldHidesThePhotoModeAndTheLikeItemRatesTheApp) {
  Ref<GameObject> root = GameObject::Create("Canvas_public_相机");
  Ref<GameObject> view = GameObject::Create("View", &root->transform());
  Ref<GameObject> photo = GameObject::Create("ScreenShotPackage横屏", &view->transform());
  Ref<game::ScreenShotManager> manager = photo->AddComponent<game::ScreenShotManager>();
  int hidden = 0;
  manager->FinishEvent.AddListener([&] { ++hidden; });

  // A second cluster whose item "Like" holds a button, seen while folded.
  Ref<RectTransform> corner = MakeRect("Corner2", canvas_->transform(), {0, -300});
  Ref<RectTransform> like = MakeRect("Like", *corner);
  like->gameObject().AddComponent<ButtonItem>()->displayInfo1.isDisplay = true;
  Ref<Button> likeButton = MakeImage("LikeButton", *like)->gameObject().AddComponent<Button>();
  auto button = [this](const std::string& name, Vec2 pos) {
    return MakeImage(name, canvas_->transform(), pos)->gameObject().AddComponent<Button>();
  };
  Ref<ButtonPackage> cluster = AddTo<ButtonPackage>(corner->gameObject(), [&](ButtonPackage& p) {
    p.settingBtn = button("SettingBtn2", {-800, -400});
    p.cancelBtn = button("CancelBtn2", {-600, -400});
    p.startBtn = button("StartBtn2", {-400, -400});
  });
  // Nothing in the test adds this component: the package puts it on the button below "Like" while
  // it is being set up.
  ASSERT_TRUE(likeButton->gameObject().GetComponent("LikeBtn2"));

  cluster->DisplayType2();
  EXPECT_EQ(hidden, 1) << "the fold hides the photo mode";
  StepFor(0.5);
  touch_.TapOn("Canvas/Corner2/Like/LikeButton");
  // With no ad manager present, the logged error is the evidence that the tap reached LikeBtn2.
  EXPECT_TRUE(log_.Contains(LogLevel::Error, "LikeBtn2: no ad manager"));
}

}  // namespace
