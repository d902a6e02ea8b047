#include "presentation/view_users.h"

#include <cmath>

#include "platform/sound.h"
#include "platform/ui_widgets.h"
#include "presentation/view_display.h"
#include "support/ui_fixture.h"

using namespace engine;
using game::UIView;
using game::ViewDisplay;

namespace {

class UIViewTest : public testing_support::UITest {
 protected:
  // A panel whose first child holds `items` objects.
  Ref<UIView> MakePanel(int items, bool withSound = true) {
    Ref<Canvas> canvas = MakeCanvas("Canvas");
    Ref<RectTransform> panel = MakeRect("UIPanel", canvas->transform());
    Ref<RectTransform> list = MakeRect("list", *panel);
    for (int i = 0; i < items; ++i)
      MakeRect("item" + std::to_string(i), *list);
    panel->gameObject().AddComponent<ViewDisplay>();
    Ref<UIView> view = panel->gameObject().AddComponent<UIView>();
    view->isWithSound = withSound;
    return view;
  }
  // The per-item sounds: those asked for 0.65 s or more after the show.
  std::vector<double> ItemSoundDelays(double shownAt) {
    std::vector<double> delays;
    for (const SoundPlayRecord& r : engine().Get<SoundPlayer>().plays())
      if (r.name == UIView::kItemSound && r.requestTime >= shownAt + 0.64)
        delays.push_back(std::round(r.delay * 100) / 100);
    return delays;
  }
};

TEST_F(UIViewTest, StaticShowAndHideReachTheRegisteredPanelOnly) {
  UIView::Show();
  UIView::Hide();
  StepFor(1);
  EXPECT_FALSE(log_.Contains(LogLevel::Error, "")) << "no panel: nothing happens";

  for (bool withSound : {true, false}) {
    SCOPED_TRACE(withSound);
    Ref<UIView> view = MakePanel(3, withSound);
    Ref<CanvasGroup> group = view->GetComponent<CanvasGroup>();
    ASSERT_TRUE(group);
    EXPECT_FLOAT_EQ(group->alpha(), 0) << "the panel display hides it at start";
    const double shownAt = Time::time();
    UIView::Show();
    StepFor(2);
    EXPECT_FLOAT_EQ(group->alpha(), 1);
    EXPECT_EQ(ItemSoundDelays(shownAt),
              withSound ? std::vector<double>({0, 0.1, 0.2}) : std::vector<double>{})
        << "one sound per item of the first child, 0.1 s apart";
    UIView::Hide();
    StepFor(2);
    EXPECT_FLOAT_EQ(group->alpha(), 0);
    DestroyImmediate(view->gameObject());
  }
  UIView::Show();
  Step();
  EXPECT_FALSE(log_.Contains(LogLevel::Error, "")) << "a destroyed panel is no panel";
}

}  // namespace
