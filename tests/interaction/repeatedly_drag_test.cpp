#include "interaction/repeatedly_drag.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/my_widget.h"
#include "interaction/drag_scene.h"
#include "interaction/follow_mouse.h"
#include "interaction/pointer_down.h"
#include "interaction/step_pieces.h"
#include "interaction/trigger_activation.h"
#include "platform/physics2d.h"
#include "presentation/view_item_display.h"

using namespace drag_test;
using game::FollowMouse;
using game::FollowStartType;
using game::ItemFinish;
using game::RepeatedlyDragItem;
using game::RepeatedlyDragItemToChange;
using game::RepeatedlyDragItemToChange_withGuide;
using game::StepFinish;
using game::UIInteractiveManager;
using game::ViewItemDisplay;

namespace {

// Receives "Show" by name: a target reports that it is done.
int g_shown = 0;
class ShowProbe : public Behaviour {
 public:
  void Show() { ++g_shown; }
};
const auto kRegShowProbe =
    Register<ShowProbe, Behaviour>("RepeatedDragShowProbe").Method("Show", &ShowProbe::Show);

// A wiping stage: tools on the left, each a sequence whose one step follows the finger from a
// press and activates the trigger targets it passes; three stains on the right, each with a
// switched-off collider and a finish marker.
class RepeatedDragTest : public DragScene {
 protected:
  RepeatedDragTest() { g_shown = 0; }

  template <class StepT>
  Ref<StepT> MakeStage(int tools) {
    Ref<RectTransform> stage = MakeRect("Stage", canvas_->transform(), {}, {1800, 1000});
    stage_ = stage;
    stage->gameObject().SetActive(false);
    // The stains come first, so that a tool held over one is drawn, and pressed, above it.
    Ref<RectTransform> targetParent = MakeRect("Stains", *stage, {400, 0}, {300, 900});
    for (int i = 0; i < 3; ++i) {
      Ref<Image> stain =
          MakeImage("Stain" + std::to_string(i), *targetParent, {0, 300.0f - 300 * i}, {150, 150});
      Ref<BoxCollider2D> box = stain->gameObject().AddComponent<BoxCollider2D>();
      box->size = {150, 150};
      box->set_enabled(false);
      stain->gameObject().AddComponent<ItemFinish>();
      stain->gameObject().AddComponent<ShowProbe>();
    }
    Ref<RectTransform> toolParent = MakeRect("Tools", *stage, {-600, 0}, {300, 900});
    for (int i = 0; i < tools; ++i) {
      Ref<Image> tool = MakeImage("Tool" + std::to_string(i), *toolParent, {0, 300.0f - 300 * i});
      Ref<GameObject> glow = GameObject::Create("Glow", &tool->transform());
      glow->SetActive(false);
      tool->gameObject().AddComponent<game::ParticleGuide>()->liZi = glow;
      tool->gameObject().AddComponent<RepeatedlyDragItem>();
      Ref<FollowMouse> follow =
          MakeRect("Follow", tool->transform())->gameObject().AddComponent<FollowMouse>();
      follow->followStartType = FollowStartType::ClickStart;
      follow->isTriggerCheck = true;
      follow->NotCancel = true;
      follow->isShowGuide = false;
      Ref<UIInteractiveManager> seq = tool->gameObject().AddComponent<UIInteractiveManager>();
      seq->AutoPlayFirst = false;
      seq->ShakeWhenDisable2 = false;
    }
    stage->gameObject().AddComponent<ViewItemDisplay>();
    Ref<StepT> step = stage->gameObject().AddComponent<StepT>();
    step->DragItemParent = Ref<Transform>(toolParent.get());
    step->TargetParent = Ref<Transform>(targetParent.get());
    finish_ = stage->gameObject().AddComponent<StepFinish>();
    finish_->checkEvent.AddListener([this] { journal_.push_back("check"); });
    finish_->finishEvent.AddListener([this] { journal_.push_back("finish"); });
    return step;
  }
  Ref<GameObject> Tool(int i) { return Find("Canvas/Stage/Tools/Tool" + std::to_string(i)); }
  Ref<GameObject> Stain(int i) { return Find("Canvas/Stage/Stains/Stain" + std::to_string(i)); }
  bool Glowing(int i) { return Tool(i)->transform().Find("Glow")->gameObject().activeSelf(); }
  Ref<UIInteractiveManager> Seq(int i) { return Tool(i)->GetComponent<UIInteractiveManager>(); }
  void Activate(int stain) {
    Stain(stain)->GetComponent<game::TriggerActivation>()->Activation(Tool(0));
  }

  Ref<RectTransform> stage_;
  Ref<StepFinish> finish_;
};

// The whole stage: shut before Play, opened with the tools glowing and the stains' colliders on;
// the child wipes the three stains with the sponge (each done once, told "Show"), and 1.5 s
// after the last the step finishes with the small-success sound, hiding its panel a second
// later.
TEST_F(RepeatedDragTest, WipingEveryStainFinishesTheStage) {
  Ref<RepeatedlyDragItemToChange> step = MakeStage<RepeatedlyDragItemToChange>(1);
  step->useAnim = true;
  stage_->gameObject().SetActive(true);
  Step();
  EXPECT_EQ(finish_->items.size(), 3u);
  EXPECT_FALSE(Find("Canvas/Stage/Tools")->GetComponent<CanvasGroup>()->blocksRaycasts());
  Ref<ViewItemDisplay> panel = Find("Canvas/Stage")->GetComponent<ViewItemDisplay>();

  step->Play();
  EXPECT_TRUE(Find("Canvas/Stage/Tools")->GetComponent<CanvasGroup>()->blocksRaycasts());
  EXPECT_TRUE(Seq(0)->isPlaying());
  EXPECT_TRUE(Stain(0)->GetComponent<BoxCollider2D>()->enabled());
  EXPECT_TRUE(panel->isShowing());
  EXPECT_TRUE(Glowing(0)) << "the tool glows while it waits";

  touch_.PressOn("Canvas/Stage/Tools/Tool0");
  EXPECT_FALSE(Glowing(0)) << "picked up";
  touch_.MoveTo(Screen(Stain(0)->transform()), 20);
  touch_.MoveTo(Screen(Stain(1)->transform()), 20);
  touch_.MoveTo(Screen(Stain(0)->transform()), 20);  // over a wiped stain again
  EXPECT_EQ(journal_, (std::vector<std::string>{"check", "check"}));
  EXPECT_EQ(g_shown, 2);
  touch_.Release();
  Step();  // the lifted finger is still listed for a frame
  EXPECT_TRUE(Glowing(0)) << "put down, it glows again";

  touch_.PressOn("Canvas/Stage/Tools/Tool0");
  touch_.MoveTo(Screen(Stain(2)->transform()), 20);
  touch_.Release();
  EXPECT_EQ(journal_, (std::vector<std::string>{"check", "check", "check"}));
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(Stain(i)->GetComponent<ItemFinish>()->isFinish);
    EXPECT_FALSE(Stain(i)->GetComponent<game::TriggerActivation>()) << "a stain fires once";
  }
  StepFor(1.4);
  EXPECT_EQ(journal_.size(), 3u) << "not yet";
  StepFor(0.2);
  EXPECT_EQ(journal_.back(), "finish");
  EXPECT_EQ(Plays("小成功"), 1);
  EXPECT_TRUE(panel->isShowing());
  StepFor(1.1);
  EXPECT_FALSE(panel->isShowing()) << "closed a second after the finish";
  StepFor(3);
  EXPECT_EQ(std::count(journal_.begin(), journal_.end(), "finish"), 1);
}

// In order, each finish check releases the next tool and, with GuideWhen, points an arrow half
// a second later at the tools still visible; after the last tool nothing more is released.
TEST_F(RepeatedDragTest, InOrderEveryCheckReleasesTheNextTool) {
  Ref<RepeatedlyDragItemToChange_withGuide> step =
      MakeStage<RepeatedlyDragItemToChange_withGuide>(3);
  step->isDragItemPlayInOrder = true;
  step->GuideWhen = true;
  stage_->gameObject().SetActive(true);
  Step();
  ASSERT_EQ(step->dragManagers.size(), 3u);
  step->Play();
  EXPECT_TRUE(Seq(0)->isPlaying());
  EXPECT_FALSE(Seq(1)->isPlaying());

  game::MyWidget::FadeImmediate(Tool(2), 0);  // used up: no arrow for it
  Activate(0);
  EXPECT_TRUE(Seq(1)->isPlaying());
  EXPECT_FALSE(Seq(2)->isPlaying());
  EXPECT_FALSE(ArrowShown());
  StepFor(0.55);
  EXPECT_TRUE(ArrowShown());
  // The arrow bobs a little where it is put; the tools lie 3 units apart.
  EXPECT_LT(Vec2::Distance(Vec2(guide_->arrow->position()), Vec2(Tool(1)->transform().position())),
            0.5f)
      << "the last visible tool";

  Activate(1);
  EXPECT_TRUE(Seq(2)->isPlaying());
  Activate(2);
  EXPECT_EQ(step->dragItemIndex, 3) << "past the last tool";
  EXPECT_EQ(journal_, (std::vector<std::string>{"check", "check", "check"}));
}

}  // namespace
