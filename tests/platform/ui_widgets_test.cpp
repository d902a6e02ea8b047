/*
 * Tests buttons, sliders, scrollbars and canvas groups by building them in code or from JSON under
 * a canvas, then setting values or simulating touches. Touches are given in screen coordinates, so
 * the expected values follow from the widgets' sizes around the point (960, 540). Listeners
 * collect what the widgets report, which shows both the changes that raise an event and those that
 * stay silent.
 */
#include "platform/ui_widgets.h"

#include <gmock/gmock.h>

#include "support/ui_fixture.h"

using namespace engine;
using testing::ElementsAre;
using testing_support::UITest;

namespace {

// Sits on the button's parent and counts the taps that the button does not take.
class Clicks : public Behaviour, public PointerClickHandler {
 public:
  int count = 0;
  void OnPointerClick(PointerEventData&) override { ++count; }
};

class UiWidgetsTest : public UITest {
 protected:
  Ref<Canvas> canvas_ = MakeCanvas("Canvas");
};

TEST_F(UiWidgetsTest, ButtonClicksOnlyWhileInteractable) {
  auto parent = MakeImage("Panel", canvas_->transform(), {}, {400, 400});
  auto parentClicks = parent->gameObject().AddComponent<Clicks>();
  auto btnImg = MakeImage("Btn", parent->transform());
  auto btn = btnImg->gameObject().AddComponent<Button>();
  int clicks = 0;
  btn->onClick.AddListener([&] { ++clicks; });

  struct Step {
    const char* name;
    std::function<void()> set;
    int buttonClicks, parentClicks;  // totals after the tap
  };
  auto group = parent->gameObject().AddComponent<CanvasGroup>();
  // The steps share one button and one group, and the totals add up, so each row depends on the
  // rows before it.
  const Step steps[] = {
      {"interactable", [] {}, 1, 0},
      // Not interactable, the button still takes the tap, so its parent gets nothing either.
      {"not interactable", [&] { btn->set_interactable(false); }, 1, 0},
      {"interactable again, but the group above is not",
       [&] {
         // The button is switched back on first, so that the group alone is what blocks the click.
         btn->set_interactable(true);
         group->set_interactable(false);
       },
       1, 0},
      {"group interactable again", [&] { group->set_interactable(true); }, 2, 0},
      // A disabled button component receives no events: the tap goes up to the parent.
      {"button component disabled", [&] { btn->set_enabled(false); }, 2, 1},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.name);
    s.set();
    touch_.TapOn("Btn");
    EXPECT_EQ(clicks, s.buttonClicks);
    EXPECT_EQ(parentClicks->count, s.parentClicks);
  }
  EXPECT_FALSE(btn->isPointerDown());
}

TEST_F(UiWidgetsTest, SliderValueRangeAndEvents) {
  auto bg = MakeRect("Slider", canvas_->transform(), {}, {400, 40});
  auto slider = bg->gameObject().AddComponent<Slider>();
  auto area = MakeRect("Fill Area", *bg);
  area->StretchToParent();
  auto fill = MakeImage("Fill", *area);
  slider->fillRect = &fill->rectTransform();
  std::vector<float> changes;
  slider->onValueChanged.AddListener([&](float v) { changes.push_back(v); });

  slider->set_value(0.25f);
  slider->set_value(0.25f);  // unchanged: no event
  slider->set_value(3);      // clamped to the range
  // Raises no event but still moves the fill, as the anchor check of 0.5 below shows.
  slider->SetValueWithoutNotify(0.5f);
  EXPECT_THAT(changes, ElementsAre(0.25f, 1.0f));
  EXPECT_EQ(fill->rectTransform().anchorMax(), Vec2(0.5f, 1));

  slider->set_maxValue(10);
  slider->set_wholeNumbers(true);
  // 3.4 is rounded to 3, which is 3/10 of the range from 0 to 10.
  slider->set_value(3.4f);
  EXPECT_FLOAT_EQ(slider->value(), 3);
  EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.3f);

  // A filled image shows the value by its fill instead of its anchors.
  fill->type = Image::Type::Filled;
  slider->set_value(6);
  EXPECT_FLOAT_EQ(fill->fillAmount(), 0.6f);

  // Pressing and dragging along the slider sets the value from the pointer.
  slider->set_wholeNumbers(false);
  // Back to a range of 0 to 1, so that the value equals the fraction of the track under the
  // pointer.
  slider->set_maxValue(1);
  touch_.Press({960 - 100, 540});  // a quarter of the way
  EXPECT_NEAR(slider->value(), 0.25f, 1e-4f);
  // The track is 400 wide and centred on 960, so it starts at 760. The pointer at 1110 is 350
  // along it, and 350/400 is 0.875.
  touch_.MoveTo({960 + 150, 540}, 2);
  EXPECT_NEAR(slider->value(), 0.875f, 1e-4f);
  touch_.Release();
  // The same point as the first press now counts from the other end: 1 - 0.25 = 0.75.
  slider->direction = SliderDirection::RightToLeft;
  touch_.Tap({960 - 100, 540});
  EXPECT_NEAR(slider->value(), 0.75f, 1e-4f);
}

TEST_F(UiWidgetsTest, ScrollbarHoldsItsValueInRangeAndMovesItsHandle) {
  auto track = MakeRect("Scrollbar", canvas_->transform(), {}, {40, 400});
  auto bar = track->gameObject().AddComponent<Scrollbar>();
  bar->direction = SliderDirection::BottomToTop;
  auto handle = MakeImage("Handle", *track);
  // With no extra size the handle fills exactly the span between its anchors, which the scrollbar
  // sets.
  handle->rectTransform().set_sizeDelta({0, 0});
  bar->handleRect = &handle->rectTransform();
  // The handle covers a quarter of the track, so the value moves it over the other three quarters.
  // At value 1 it spans 0.75 to 1.
  bar->set_size(0.25f);
  std::vector<float> changes;
  bar->onValueChanged.AddListener([&](float v) { changes.push_back(v); });
  bar->set_value(1.03f);  // a scroll animation passing its end is held at 1
  EXPECT_FLOAT_EQ(bar->value(), 1);
  EXPECT_EQ(handle->rectTransform().anchorMin(), Vec2(0, 0.75f));
  EXPECT_EQ(handle->rectTransform().anchorMax(), Vec2(1, 1));
  bar->set_value(-2);
  EXPECT_THAT(changes, ElementsAre(1.0f, 0.0f));

  // Dragging the handle by half the free track moves the value by a half.
  touch_.Press({960, 540 - 200 + 50});  // the handle's centre at value 0
  // The handle is 100 of the track's 400 high, which leaves 300 free; a drag of 150 is half of
  // that.
  touch_.MoveTo({960, 540 - 200 + 50 + 150}, 3);
  touch_.Release();
  EXPECT_NEAR(bar->value(), 0.5f, 1e-3f);
}

TEST_F(UiWidgetsTest, CanvasGroupsMultiplyAlphaAndCombineFlags) {
  auto outer = MakeRect("Outer", canvas_->transform());
  auto og = outer->gameObject().AddComponent<CanvasGroup>();
  og->set_alpha(0.5f);
  auto inner = MakeRect("Inner", *outer);
  auto ig = inner->gameObject().AddComponent<CanvasGroup>();
  ig->set_alpha(0.5f);
  auto img = MakeImage("Img", *inner);
  img->set_color(Color(1, 1, 1, 0.8f));
  // Both groups and the image's own alpha multiply: 0.5 * 0.5 * 0.8 = 0.2.
  EXPECT_FLOAT_EQ(img->effectiveAlpha(), 0.2f);
  og->set_interactable(false);
  EXPECT_FALSE(CanvasGroup::InteractableFor(img->gameObject()));
  // The inner group now cuts off the outer one, for alpha (0.5 * 0.8 = 0.4) as well as for the
  // interactable flag.
  ig->set_ignoreParentGroups(true);
  EXPECT_FLOAT_EQ(img->effectiveAlpha(), 0.4f);
  EXPECT_TRUE(CanvasGroup::InteractableFor(img->gameObject()));
  ig->set_enabled(false);
  // Covers the groups only: the image's own 0.8 is not part of this result, unlike effectiveAlpha.
  EXPECT_FLOAT_EQ(CanvasGroup::AlphaFor(img->gameObject()), 0.5f);
  og->set_alpha(2);
  EXPECT_FLOAT_EQ(og->alpha(), 1);
}

TEST_F(UiWidgetsTest, DataFilesSetWidgetFields) {
  Json doc = Json::parse(R"({"objects": [
    {"name": "Bar", "transform": {"type": "RectTransform"}, "components": [
      {"type": "Slider", "fields": {"minValue": 2, "maxValue": 10, "value": 4,
                                    "wholeNumbers": true, "interactable": false}},
      {"type": "Outline", "enabled": false, "fields": {"effectDistance": [2, -2]}},
      {"type": "CanvasGroup", "fields": {"alpha": 0.5, "blocksRaycasts": false}}]}]})");
  engine().BuildFromJson(doc, engine().activeScene(), nullptr, "test");
  Ref<GameObject> bar = Find("Bar");
  auto slider = bar->GetComponent<Slider>();
  EXPECT_FLOAT_EQ(slider->value(), 4);
  // The minimum counts: (4 - 2) / (10 - 2) = 0.25.
  EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.25f);
  EXPECT_FALSE(slider->interactable());
  EXPECT_FALSE(bar->GetComponent<Outline>()->enabled());
  EXPECT_EQ(bar->GetComponent<Outline>()->effectDistance, Vec2(2, -2));
  EXPECT_FALSE(bar->GetComponent<CanvasGroup>()->blocksRaycasts());
  EXPECT_TRUE(log_.lines().empty());
}

}  // namespace
