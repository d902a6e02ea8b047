#include "interaction/touch_pieces.h"

#include <functional>
#include <string>
#include <vector>

#include "data/globe.h"
#include "games/melon_cake/drag_images.h"
#include "interaction/drag_scene.h"
#include "platform/ui_widgets.h"
#include "support/fake_pictures.h"

using namespace drag_test;
using namespace game;

namespace {

class TouchPiecesTest : public DragScene {
 protected:
  bool HandShown() const { return guide_ && guide_->hand->gameObject().activeInHierarchy(); }
};

// The pad reports each movement of a pointer that went down on it, and nothing once it is up.
TEST_F(TouchPiecesTest, TouchAreaReportsTheMovementOfTheHeldPointer) {
  Ref<Image> pad = MakeTarget("Pad", {0, 0});
  Ref<TouchAreaBase> area = pad->gameObject().AddComponent<TouchAreaBase>();
  Vec3 sum{};
  int reports = 0;
  area->OnTouch.AddListener([&](Vec3 d) {
    sum = sum + d;
    ++reports;
  });
  touch_.UseMouse();
  touch_.Press(At({0, 0}));
  touch_.Hold(3);
  EXPECT_EQ(reports, 0) << "a pointer that does not move reports nothing";
  touch_.MoveTo(At({30, -20}), 5);
  EXPECT_EQ(reports, 5);
  EXPECT_EQ(sum, Vec3(30, -20, 0));
  touch_.Release();
  touch_.MoveTo(At({200, 200}), 5);
  EXPECT_EQ(reports, 5);
}

// Held 1 s, released (the hint hand points at the button), held again 2 s: the level is kept
// and reaches 1 during the second hold, after which nothing more is reported.
TEST_F(TouchPiecesTest, TouchButtonFillsOverThreeSecondsOfHolding) {
  Ref<Image> btn = MakeTarget("Hold", {300, 0});
  Ref<TouchBtn> hold = btn->gameObject().AddComponent<TouchBtn>();
  std::vector<float> values;
  hold->valueChangeEvent.AddListener([&](float v) { values.push_back(v); });
  Step();
  touch_.PressOn("Hold");
  StepFor(1);
  EXPECT_NEAR(hold->value, 1.0f / 3, 0.02f);
  EXPECT_FALSE(HandShown());
  touch_.Release();
  EXPECT_FALSE(hold->isPlaying);
  EXPECT_TRUE(HandShown()) << "released early";
  const std::size_t afterFirst = values.size();
  StepFor(0.5);
  EXPECT_EQ(values.size(), afterFirst) << "nothing while released";

  touch_.PressOn("Hold");
  StepFor(1.9);
  EXPECT_LT(hold->value, 1);
  StepFor(0.2);
  EXPECT_GE(hold->value, 1);
  const std::size_t full = values.size();
  EXPECT_GE(values.back(), 1.0f);
  StepFor(0.5);
  EXPECT_EQ(values.size(), full) << "full: no more events";
}

// Rubbing back and forth: a swing of 4 pixels never moves the pointer more than 5 pixels from
// where the last event was; a swing of 6 raises one event per swing longer than 0.1 s.
TEST_F(TouchPiecesTest, TouchPadRaisesEventsOnlyForRubsOfMoreThanFivePixels) {
  struct Case {
    float swing;
    int events;
  };
  for (const Case& c : {Case{4, 0}, Case{6, 8}}) {
    SCOPED_TRACE(c.swing);
    Ref<Image> image = MakeTarget("Rub", {0, 0});
    Ref<MyTouchPad> pad = image->gameObject().AddComponent<MyTouchPad>();
    int events = 0;
    pad->touchEvent.AddListener([&] { ++events; });
    pad->Play();
    touch_.Press(At({0, 0}));
    touch_.Hold(7);
    EXPECT_EQ(events, 1) << "the first is measured from the previous event's point";
    events = 0;
    for (int leg = 0; leg < 8; ++leg) {
      touch_.MoveTo(At({leg % 2 ? 0 : c.swing, 0}), 1);
      touch_.Hold(6);
    }
    EXPECT_EQ(events, c.events);
    pad->Stop();
    touch_.MoveTo(At({50, 0}), 10);
    EXPECT_EQ(events, c.events) << "stopped";
    touch_.Release();
    DestroyImmediate(image->gameObject());
  }
}

// Presses on the transparent half of the picture reach what lies behind it.
TEST_F(TouchPiecesTest, TransparentPixelsLetPressesThrough) {
  testing_support::FakePictures pictures;
  MakeTarget("Behind", {0, 0})->rectTransform().set_sizeDelta({200, 200});
  Ref<Image> picture = MakeTarget("Picture", {0, 0});
  picture->rectTransform().set_sizeDelta({200, 200});
  picture->set_sprite(pictures.Sprite({20, 20}, 100, [](Vec2 uv) { return uv.x < 0.5f ? 0 : 1; }));
  picture->gameObject().AddComponent<TransparentAreaClick>();
  EXPECT_EQ(HitNames(At({-50, 0})).front(), "Picture") << "before it starts";
  Step();
  EXPECT_EQ(HitNames(At({-50, 0})).front(), "Behind");
  EXPECT_EQ(HitNames(At({50, 0})).front(), "Picture");
}

// A press, or a finger sliding onto the picture, pops it once: it shrinks away and vanishes,
// leaving one effect, one sound and one message, however often it is touched again.
TEST_F(TouchPiecesTest, ClickBoomPopsOnce) {
  Ref<GameObject> effect = GameObject::Create("Bang");
  effect->SetActive(false);
  for (bool slide : {false, true}) {
    SCOPED_TRACE(slide ? "slide" : "press");
    journal_.clear();
    engine().Get<SoundPlayer>().ClearRecords();
    Ref<Image> balloon = MakeTarget("Balloon", {200, 0});
    Ref<ClickBoom> boom = balloon->gameObject().AddComponent<ClickBoom>();
    boom->effectPrefab = effect;
    boom->soundName = "pop";
    Ref<JournalProbe> probe = GameObject::Create("Probe")->AddComponent<JournalProbe>();
    probe->journal = &journal_;
    boom->finMessage.TargetGO = &probe->gameObject();
    Step();
    if (slide) {
      touch_.Press(At({-200, 0}));
      touch_.MoveTo(At({200, 0}), 8);
      touch_.Release();
    } else {
      touch_.TapOn("Balloon");
      touch_.TapOn("Balloon");
    }
    EXPECT_EQ(Plays("pop"), 1);
    EXPECT_EQ(journal_, std::vector<std::string>({"message"}));
    int effects = 0;
    for (Transform* t : canvas_->transform().children())
      if (t->gameObject().name() == "Bang(Clone)") ++effects;
    EXPECT_EQ(effects, 1);
    StepFor(0.6);
    EXPECT_FLOAT_EQ(balloon->transform().localScale().x, 0.1f);
    EXPECT_FLOAT_EQ(balloon->GetComponent<CanvasGroup>()->alpha(), 0);
    DestroyImmediate(balloon->gameObject());
    for (Transform* t : std::vector<Transform*>(canvas_->transform().children()))
      if (t->gameObject().name() == "Bang(Clone)") DestroyImmediate(t->gameObject());
  }
}

// A press on a switched-off button or drag image wiggles it with the error sound for 1 s (drag
// images with `go` set also pulse); a press on a usable one, or during a wiggle, does nothing.
TEST_F(TouchPiecesTest, ClickRockWigglesControlsThatAreNotUsable) {
  struct Case {
    std::string name;
    std::function<void(GameObject&)> setup;
    bool wiggles, pulses;
  };
  const std::vector<Case> cases = {
      {"disabled button", [](GameObject& g) { g.AddComponent<Button>()->set_enabled(false); }, true,
       false},
      {"usable button", [](GameObject& g) { g.AddComponent<Button>(); }, false, false},
      {"disabled drag image 1 with go",
       [](GameObject& g) {
         g.AddComponent<DragImage_1>()->set_enabled(false);
         g.GetComponent<ClickRock>()->go = &g;
       },
       true, true},
      {"disabled drag image 0",
       [](GameObject& g) { g.AddComponent<DragImage_0>()->set_enabled(false); }, true, false},
      {"usable drag image 0", [](GameObject& g) { g.AddComponent<DragImage_0>(); }, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine().Get<SoundPlayer>().ClearRecords();
    Ref<Image> control = MakeTarget("Control", {0, 0});
    control->transform().set_localEulerAngles({0, 0, 30});
    Ref<ClickRock> rock = control->gameObject().AddComponent<ClickRock>();
    c.setup(control->gameObject());
    Step();
    touch_.TapOn("Control");
    StepFor(0.1);
    EXPECT_EQ(rock->isClick, c.wiggles);
    EXPECT_EQ(Plays(Globe::cuowuSound), c.wiggles ? 1 : 0);
    EXPECT_EQ(control->transform().localEulerAngles().z > 30.5f, c.wiggles);
    EXPECT_EQ(control->transform().localScale().x > 1.01f, c.pulses);
    touch_.TapOn("Control");
    EXPECT_EQ(Plays(Globe::cuowuSound), c.wiggles ? 1 : 0) << "one wiggle at a time";
    StepFor(1);
    EXPECT_FALSE(rock->isClick);
    EXPECT_NEAR(control->transform().localEulerAngles().z, 30, 0.01f);
    EXPECT_FLOAT_EQ(control->transform().localScale().x, 1);
    touch_.TapOn("Control");
    EXPECT_EQ(Plays(Globe::cuowuSound), c.wiggles ? 2 : 0) << "again once it is over";
    DestroyImmediate(control->gameObject());
  }
}

// The slot stays upright while the mixer turns under it.
TEST_F(TouchPiecesTest, BlenderKeepsItsSlotUpright) {
  Ref<RectTransform> mixer = MakeRect("Mixer", canvas_->transform());
  Ref<RectTransform> slot = MakeRect("Slot", *mixer);
  mixer->gameObject().AddComponent<BlenderAnim>()->UnRotateSlot = slot;
  for (float angle : {45.0f, 170.0f, 300.0f}) {
    mixer->set_localEulerAngles({0, 0, angle});
    Step();
    EXPECT_NEAR(Quat::Angle(slot->rotation(), Quat::Identity()), 0, 0.01f) << angle;
  }
}

}  // namespace
