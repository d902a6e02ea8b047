#include "presentation/item_select_effect.h"

#include <functional>
#include <string>
#include <vector>

#include "motion_fixture.h"
#include "platform/particles.h"
#include "platform/sound.h"
#include "platform/ui_widgets.h"
#include "presentation/particle_manager.h"

using namespace engine;
using game::ItemSelectEffectBG;
using game::ItemSelectEffectBG2;
using game::JuGuangDeng1;
using game::MySpriteTail;
using game::XuanZhongKuang;
using presentation_tests::AddTo;

namespace {

// Runs a check in every update phase, as a scene's own component would, until it reports done.
class UpdateHook : public Behaviour {
 public:
  std::function<bool()> action;

 protected:
  void Update() override {
    if (action && action()) action = nullptr;
  }
};

class ItemSelectEffectTest : public presentation_tests::CanvasMotionTest {
 protected:
  int Sparkles() { return static_cast<int>(engine().FindObjectsOfType<ParticleSystem>().size()); }
  int Named(const std::string& name) {
    int n = 0;
    engine().ForEachObject([&](GameObject& g) { n += g.name() == name ? 1 : 0; }, true);
    return n;
  }
};

// One highlight moves from button to button, behind each one's children, sparkling 0.1 s after
// each show; after End the next Instance is a fresh copy of the template.
TEST_F(ItemSelectEffectTest, OneHighlightMovesBetweenButtonsAndIsRemadeAfterEnd) {
  game::ParticleManager::Instance()->particlePathArray = {"Particle/SmallSuccess_star"};
  Ref<RectTransform> a = MakeRect("A", canvas_->transform(), {-300, 0});
  Ref<RectTransform> b = MakeRect("B", canvas_->transform(), {300, 0});
  MakeImage("Label", *b);
  Ref<ItemSelectEffectBG> highlight = ItemSelectEffectBG::Instance();
  ASSERT_TRUE(highlight);
  EXPECT_FALSE(highlight->GetComponent<Image>()->raycastTarget());
  highlight->Show(*a);
  Step(0.05);
  EXPECT_EQ(Sparkles(), 0);
  Step(0.06);
  EXPECT_EQ(Sparkles(), 1);
  ItemSelectEffectBG::Instance()->Show(*b);
  Step(0.11);
  EXPECT_EQ(Sparkles(), 2);
  EXPECT_EQ(ItemSelectEffectBG::Instance(), highlight);
  EXPECT_EQ(b->GetChild(0), &highlight->transform());
  EXPECT_EQ(a->childCount(), 0);
  EXPECT_NEAR(Vec3::Distance(highlight->transform().position(), b->position()), 0, 1e-4);

  highlight->End();
  Step();
  EXPECT_FALSE(highlight);
  Ref<ItemSelectEffectBG> fresh = ItemSelectEffectBG::Instance();
  ASSERT_TRUE(fresh);
  EXPECT_EQ(fresh->name(), ItemSelectEffectBG::kTemplate + "(Clone)");

  // The second kind plays the button sound with each show.
  Ref<ItemSelectEffectBG2> second = ItemSelectEffectBG2::Instance();
  ASSERT_TRUE(second);
  second->Show(*a);
  EXPECT_EQ(engine().Get<SoundPlayer>().PlayCount("click_btn"), 1);
  EXPECT_EQ(a->GetChild(0), &second->transform());
}

// A copy is placed only after more than one UI unit of movement and at most once per interval;
// at rest none; faded copies are reused, so no more exist than fade at once. Stop destroys them
// all, also one whose fade ends in the frame of the stop, and Play then makes new ones.
TEST_F(ItemSelectEffectTest, TailPlacesReusesAndDropsItsCopies) {
  // Seen through the main camera, so that one UI unit is 0.01 world units.
  MakeMainCamera();
  Ref<Canvas> stage = MakeCanvas("Stage", 0, Camera::main());
  Ref<RectTransform> track = MakeRect("Track", stage->transform());
  Ref<Image> ball = MakeImage("Ball", *track, {-800, 0}, {80, 80});
  Ref<MySpriteTail> tail = AddTo<MySpriteTail>(ball->gameObject());
  auto copies = [&] { return Named(MySpriteTail::kCopyName); };

  // At rest away from the origin: one copy, then none.
  StepFrames(30);
  EXPECT_EQ(copies(), 1);
  Run(1);
  EXPECT_EQ(copies(), 1);
  EXPECT_EQ(tail->tailItemList.size(), 1u);

  // Moving 10 UI units a frame at 50 frames a second: one copy every third frame (0.06 s, just
  // over the interval), so about nine fade at once and 40 placements need no more copies.
  Ref<RectTransform> rect = ball->gameObject().GetComponent<RectTransform>();
  auto move = [&](float dx) { rect->set_anchoredPosition(rect->anchoredPosition() + Vec2{dx, 0}); };
  for (int i = 0; i < 120; ++i) {
    move(10);
    Step(0.02);
  }
  const int made = copies();
  EXPECT_GE(made, 8);
  EXPECT_LE(made, 10);
  EXPECT_EQ(Ref<Transform>(stage->transform().GetChild(0)), tail->tailItemUsingList.back())
      << "under the parent of the track, first";
  Run(1);
  EXPECT_EQ(static_cast<int>(tail->tailItemList.size()), made);
  // Half a unit from the last copy places none; past one unit a free copy is reused.
  move(0.5f);
  Step(0.1);
  EXPECT_TRUE(tail->tailItemUsingList.empty());
  move(0.6f);
  Step(0.1);
  EXPECT_EQ(tail->tailItemUsingList.size(), 1u);
  EXPECT_EQ(copies(), made);
  Run(1);

  // Stop in the update of the frame whose tween step ends a copy's fade (the last quarter of an
  // OutQuad fade from 1 leaves under a tenth).
  move(50);
  Step(0.125);
  ASSERT_EQ(tail->tailItemUsingList.size(), 1u);
  Ref<CanvasGroup> fading = tail->tailItemUsingList[0]->gameObject().GetComponent<CanvasGroup>();
  bool stopped = false;
  ball->gameObject().AddComponent<UpdateHook>()->action = [&] {
    if (fading->alpha() <= 0 || fading->alpha() >= 0.1f) return false;
    tail->Stop();
    stopped = true;
    return true;
  };
  for (int i = 0; i < 6 && !stopped; ++i)
    Step(0.125);
  ASSERT_TRUE(stopped);
  EXPECT_TRUE(tail->tailItemList.empty());
  EXPECT_TRUE(tail->tailItemUsingList.empty());
  Step();
  EXPECT_EQ(copies(), 0);

  tail->Play();
  move(50);
  Step(0.1);
  EXPECT_EQ(copies(), 1);
  EXPECT_FALSE(log_.Contains(LogLevel::Error, ""));
}

// Three beams light one after another in a ring, the previous one fading as the next lights.
TEST_F(ItemSelectEffectTest, BeamsLightInARing) {
  Ref<RectTransform> beams = MakeRect("Beams", canvas_->transform());
  for (const char* n : {"0", "1", "2"})
    MakeRect(n, *beams);
  Ref<JuGuangDeng1> ring = AddTo<JuGuangDeng1>(canvas_->gameObject(), [&](JuGuangDeng1& r) {
    r.parent = &beams->gameObject();
    r.time = 0.5f;
  });
  ring->Initialize();
  EXPECT_EQ(ring->count, 3);
  auto lit = [&] {
    std::string s;
    for (const auto& b : ring->lists)
      if (b->gameObject().GetComponent<CanvasGroup>()->alpha() > 0.5f) s += b->name();
    return s;
  };
  EXPECT_EQ(lit(), "");
  ring->Play();
  std::vector<std::string> seen;
  for (int i = 0; i < 5; ++i) {
    Run(0.5);
    seen.push_back(lit());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"0", "1", "2", "0", "1"}));
}

// The particle runs the four corners in turn; Play after Hide starts a second run beside the
// first, and End stops every run.
TEST_F(ItemSelectEffectTest, FrameRunsItsCornersUntilEnd) {
  Ref<RectTransform> frame = MakeRect("Frame", canvas_->transform());
  std::vector<Ref<RectTransform>> corners = {
      MakeRect("c0", *frame, {-100, 100}), MakeRect("c1", *frame, {100, 100}),
      MakeRect("c2", *frame, {100, -100}), MakeRect("c3", *frame, {-100, -100})};
  Ref<RectTransform> lizi = MakeRect("Lizi", *frame);
  Ref<XuanZhongKuang> box = AddTo<XuanZhongKuang>(frame->gameObject(), [&](XuanZhongKuang& x) {
    x.pos0 = Ref<Transform>(corners[0].get());
    x.pos1 = Ref<Transform>(corners[1].get());
    x.pos2 = Ref<Transform>(corners[2].get());
    x.pos3 = Ref<Transform>(corners[3].get());
    x.lizi = &lizi->gameObject();
  });
  Step();
  EXPECT_FALSE(lizi->gameObject().activeSelf());
  EXPECT_EQ(lizi->position(), corners[0]->position());
  box->Play();
  std::vector<int> at;
  for (int i = 0; i < 5; ++i) {
    Run(0.5);
    for (int c = 0; c < 4; ++c)
      if (Vec3::Distance(lizi->position(), corners[static_cast<std::size_t>(c)]->position()) < 1e-3)
        at.push_back(c);
  }
  EXPECT_EQ(at, (std::vector<int>{1, 2, 3, 0, 1}));
  box->Hide();
  box->Play();
  Run(0.25);
  EXPECT_GE(engine().Get<TweenSystem>().activeCount(), 2u);
  box->End();
  const Vec3 stopped = lizi->position();
  Run(1);
  EXPECT_EQ(lizi->position(), stopped);
  EXPECT_FALSE(lizi->gameObject().activeSelf());
}

}  // namespace
