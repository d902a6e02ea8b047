#include "games/story/assembly_steps.h"

#include "interaction/drag_item.h"
#include "interaction/item_action_trigger.h"
#include "interaction/rotate_controls.h"
#include "presentation/ui_scale_anim.h"
#include "story_fixture.h"

using namespace engine;
using game::LuoSiDaoTotalCtrl;
using game::Lv2QiaoKeLiFangRuAnim;
using game::Lv2ShuGuiLuoSiAnim;
using game::Lv2ShuGuiLuoSiAnim2;
using story_tests::AddTo;

namespace {

class AssemblyTest : public story_tests::StoryTest {
 protected:
  Ref<game::DragItem> MakeScrewdriver() {
    Ref<Image> image = MakeImage("Screwdriver", root(), {-600, -300}, {80, 240});
    image->gameObject().AddComponent<game::ItemActionTrigger>();
    return image->gameObject().AddComponent<game::DragItem>();
  }
  // A screw form with its rub control and pictures.
  template <class Form>
  Ref<Form> MakeScrew(const std::string& name, Vec2 pos) {
    Ref<RectTransform> rt = Rect(name, pos, {300, 300});
    Ref<game::ViewItemDisplay> view = rt->gameObject().AddComponent<game::ViewItemDisplay>();
    view->ShowImmediately();
    Ref<Image> rubImage = MakeImage("Rub", *rt, {}, {300, 300});
    Ref<game::RotatingTouchControl> rub =
        rubImage->gameObject().AddComponent<game::RotatingTouchControl>();
    Ref<RectTransform> head = MakeRect("head", *rt), done = MakeRect("done", *rt);
    Ref<RectTransform> driver = MakeRect("driver", *rt);
    Ref<game::UIFrameAnim> frames =
        MakeRect("frames", *rt)->gameObject().AddComponent<game::UIFrameAnim>();
    return AddTo<Form>(rt->gameObject(), [&](Form& f) {
      f.slot = MakeRect("slot", *rt);
      f.luoSiFuShi = head;
      f.luoSiDao = driver;
      f.luoSiDaoAnim = frames;
      f.rotatingTouchControl = rub;
      if constexpr (std::is_same_v<Form, Lv2ShuGuiLuoSiAnim>) f.luoSiCeShi = done;
    });
  }
  static float Alpha(const Ref<Transform>& t) {
    Ref<CanvasGroup> g = t->gameObject().GetComponent<CanvasGroup>();
    return g ? g->alpha() : 1;
  }
  static void Rub(game::ShuGuiLuoSiBase& s, float v) {
    s.rotatingTouchControl->ValueChangeEvent.Invoke(v);
  }
};

// n = the share per press, rounded up: the first presses move n each, the last the rest, each
// chocolate 0.5 s after the one before; finEvent 0.5 s after the last press, and nothing more.
TEST_F(AssemblyTest, ChocolatesComeInSharesPerPress) {
  struct Case {
    int count, presses;
    std::vector<int> perPress;
  } cases[] = {{5, 2, {3, 2}}, {4, 1, {4}}, {3, 3, {1, 1, 1}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.count) + " in " + std::to_string(c.presses));
    std::vector<Ref<Transform>> items, places;
    for (int i = 0; i < c.count; ++i) {
      items.push_back(Rect("choc" + std::to_string(i), {-600, 0}));
      places.push_back(Rect("place" + std::to_string(i), {100.f * i, 300}, {50, 50}));
    }
    Ref<Lv2QiaoKeLiFangRuAnim> box =
        AddTo<Lv2QiaoKeLiFangRuAnim>(Rect("Box")->gameObject(), [&](auto& b) {
          b.items = items;
          b.posArray = places;
          b.clickTime = c.presses;
        });
    int fins = 0;
    double finAt = 0;
    float lastGap = 0;  // how far the last chocolate still was from its place at finEvent
    box->finEvent.AddListener([&] {
      ++fins;
      finAt = Time::time();
      lastGap = std::abs(items.back()->position().x - places.back()->position().x);
    });
    Step();
    auto moved = [&] {
      int n = 0;
      for (const auto& it : items)
        if (it->position().x > -5.9f) ++n;
      return n;
    };
    int total = 0;
    double lastPress = 0;
    for (int p = 0; p < c.presses; ++p) {
      box->Play();
      lastPress = Time::time();
      StepFrames(3);
      EXPECT_EQ(moved(), total + 1) << "the first of the press at once";
      RunUntil([&] { return moved() == total + c.perPress[p]; }, 3);
      EXPECT_NEAR(Time::time() - lastPress, 0.5 * (c.perPress[p] - 1) + 0.05, 0.05)
          << "one every 0.5 s";
      total += c.perPress[p];
    }
    Run(1.5);
    EXPECT_EQ(fins, 1);
    EXPECT_NEAR(finAt - lastPress, 0.5, 0.03) << "finEvent 0.5 s after the last press";
    EXPECT_GT(lastGap, 0.01f) << "while the last ones still move";
    box->Play();
    Run(2);
    EXPECT_EQ(fins, 1) << "a press after the last does nothing";
    EXPECT_NEAR(items.back()->position().x, places.back()->position().x, 1e-3);
  }
}

// The rub reports: half a turn at most every 0.5 s, however fast; at 1 the end runs once for the
// arrival (the rub keeps reporting): the finished screw, finEvent once, the item handed on.
TEST_F(AssemblyTest, ScrewTurnsAtItsRateAndEndsOncePerArrival) {
  Ref<game::DragItem> driver = MakeScrewdriver();
  Ref<Lv2ShuGuiLuoSiAnim> screw = MakeScrew<Lv2ShuGuiLuoSiAnim>("Screw", {300, 0});
  int fins = 0;
  screw->finEvent.AddListener([&] { ++fins; });
  Step();
  EXPECT_FLOAT_EQ(Alpha(screw->luoSiCeShi), 0);
  screw->AnimPlay(&driver->gameObject());
  Run(0.25);
  EXPECT_EQ(driver->transform().parent(), screw->slot.get());
  EXPECT_FLOAT_EQ(Alpha(screw->target), 0) << "the step's picture stands in";
  EXPECT_FLOAT_EQ(Alpha(screw->luoSiDao), 1);
  for (int i = 0; i < 30; ++i) {  // 0.1 s apart: 3 s of fast rubbing
    Rub(*screw, 0.02f * i);
    Run(0.1);
  }
  EXPECT_EQ(Plays(Lv2ShuGuiLuoSiAnim::kTurnSound), 6) << "a half turn every 0.5 s";
  Rub(*screw, 1);
  Rub(*screw, 1.1f);
  Run(0.2);
  Rub(*screw, 1.2f);
  Run(0.6);
  EXPECT_EQ(fins, 1);
  EXPECT_EQ(Plays("小成功"), 1);
  EXPECT_EQ(Plays(Lv2ShuGuiLuoSiAnim::kDoneSound), 1);
  EXPECT_FLOAT_EQ(Alpha(screw->luoSiCeShi), 1);
  EXPECT_FLOAT_EQ(Alpha(screw->target), 1);
  EXPECT_FALSE(screw->GetComponent<game::ViewItemDisplay>()->isShowing());
  EXPECT_NE(driver->transform().parent(), screw->slot.get()) << "handed on";
}

// The arrow ending: two turns in 2 s with four turn sounds, the finished screw, then handed on
// and hidden, without finEvent or success effect.
TEST_F(AssemblyTest, ArrowEndingFinishesWithoutFinEvent) {
  Ref<game::DragItem> driver = MakeScrewdriver();
  Ref<Lv2ShuGuiLuoSiAnim> screw = MakeScrew<Lv2ShuGuiLuoSiAnim>("Screw", {300, 0});
  int fins = 0;
  screw->finEvent.AddListener([&] { ++fins; });
  Step();
  screw->AnimPlay(&driver->gameObject());
  Run(0.3);
  screw->ArrowOrbitBtnEnd();
  Run(2.8);
  EXPECT_EQ(Plays(Lv2ShuGuiLuoSiAnim::kTurnSound), 4);
  EXPECT_EQ(fins, 0);
  EXPECT_EQ(Plays("小成功"), 0);
  EXPECT_FLOAT_EQ(Alpha(screw->luoSiCeShi), 1);
  EXPECT_FALSE(screw->GetComponent<game::ViewItemDisplay>()->isShowing());
}

// The second form: enlarged head turning the other way, back to size at the end; without an item
// (its test play) everything about the item is skipped; hidden only with HideWhenFinish.
TEST_F(AssemblyTest, SecondFormTurnsBackAndWorksWithoutAnItem) {
  for (bool hide : {true, false}) {
    SCOPED_TRACE(hide);
    Ref<Lv2ShuGuiLuoSiAnim2> screw = MakeScrew<Lv2ShuGuiLuoSiAnim2>("Screw2", {300, 0});
    screw->HideWhenFinish = hide;
    int fins = 0;
    screw->finEvent.AddListener([&] { ++fins; });
    Step();
    EXPECT_FLOAT_EQ(screw->luoSiFuShi->localScale().x, 1.2f);
    screw->PlayTest();
    Run(0.3);
    Rub(*screw, 0.1f);
    Run(0.6);
    EXPECT_NEAR(screw->luoSiFuShi->localEulerAngles().z, 180, 0.5) << "-180 turns the other way";
    Rub(*screw, 1);
    Rub(*screw, 1);
    Run(0.7);
    EXPECT_EQ(fins, 1);
    EXPECT_FLOAT_EQ(screw->luoSiFuShi->localScale().x, 1);
    EXPECT_EQ(screw->GetComponent<game::ViewItemDisplay>()->isShowing(), !hide);
    Destroy(screw->gameObject());
    Step();
  }
}

// The screwdriver run: the four steps 1.5 s apart, the item back and finEvent 1.5 s after the
// last; played a second time, each step runs once per arrival.
TEST_F(AssemblyTest, ScrewdriverRunChainsItsStepsOncePerArrival) {
  Ref<game::DragItem> driver = MakeScrewdriver();
  std::vector<Ref<Lv2ShuGuiLuoSiAnim2>> screws;
  for (int i = 0; i < 4; ++i) {
    screws.push_back(
        MakeScrew<Lv2ShuGuiLuoSiAnim2>("S" + std::to_string(i), {-300.f + 200 * i, 0}));
    screws.back()->HideWhenFinish = false;
  }
  Ref<LuoSiDaoTotalCtrl> run = AddTo<LuoSiDaoTotalCtrl>(Rect("Run")->gameObject(), [&](auto& r) {
    r.anim1 = screws[0];
    r.anim2 = screws[1];
    r.anim3 = screws[2];
    r.anim4 = screws[3];
  });
  std::vector<int> starts(4, 0);
  int fins = 0;
  run->finEvent.AddListener([&] { ++fins; });
  Step();
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE(round);
    run->AnimPlay(&driver->gameObject());
    EXPECT_FALSE(driver->gameObject().activeSelf());
    for (int i = 0; i < 4; ++i) {
      Run(0.3);
      const int before = Plays(Lv2ShuGuiLuoSiAnim2::kTurnSound);
      Rub(*screws[i], 0.5f);
      EXPECT_EQ(Plays(Lv2ShuGuiLuoSiAnim2::kTurnSound), before + 1) << "step " << i << " runs";
      Rub(*screws[i], 1);
      Run(0.1);
      Run(1.5);
    }
    EXPECT_EQ(fins, round);
    EXPECT_TRUE(driver->gameObject().activeSelf());
    for (const auto& s : screws)
      EXPECT_EQ(s->finEvent.listenerCount(), 1) << "one listener of the run per step";
  }
  Run(5);
  EXPECT_EQ(fins, 2) << "no step ran twice";
}

}  // namespace
