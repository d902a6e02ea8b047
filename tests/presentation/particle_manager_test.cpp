/*
 * Spawns particle effects from small template assets and follows them through simulated time until
 * they stop or are destroyed. The fixture puts a manager under a canvas, and spawned copies become
 * children of that canvas, which is where the helpers look for them. The first tests cover how a
 * template is chosen and how long its copy lives; the later ones cover playing a given system,
 * following the canvas's sorting order, and the two S-shaped emitters. Timings rest on frame
 * lengths that add up exactly, so a check can sit one frame before and one at the limit.
 */
#include "presentation/particle_manager.h"

#include <string>
#include <vector>

#include "core/delay_call.h"
#include "platform/sound.h"
#include "platform/sprite_renderer.h"
#include "platform/ui_widgets.h"
#include "support/ui_fixture.h"
#include "temp_assets.h"

using namespace engine;
using game::ParticleAutoStart;
using game::ParticleManager;
using game::STypeParticle;
using game::STypeParticleArray;

namespace {

class ParticleManagerTest : public testing_support::UITest {
 protected:
  // The holder stays inactive until the path tables are filled, so the manager wakes with its
  // settings in place. The order of the main table matters: BubblesBig stands before Bubble, so a
  // search that took the first containing name would pick the wrong one for "bubble".
  void SetUp() override {
    assets_.WriteNamed("fx/BubblesBig", "BubblesBig", true);
    assets_.WriteNamed("fx/Bubble", "Bubble", true);
    assets_.WriteNamed("fx/StarBurst", "StarBurst", true);
    // Saved inactive, to show that a spawn by index keeps the saved state while a spawn by name
    // with the last argument true switches its copy on.
    assets_.WriteNamed("fx/Sleeping", "Sleeping", true, /*active=*/false);
    canvas_ = MakeCanvas("Canvas");
    Ref<GameObject> holder = GameObject::Create("effects", &canvas_->transform());
    holder->SetActive(false);
    manager_ = holder->AddComponent<ParticleManager>();
    manager_->particlePathArray = {"fx/BubblesBig", "fx/Bubble", "fx/StarBurst", "fx/Sleeping"};
    manager_->SmallSuccessPathArray = {"fx/Bubble"};
    holder->SetActive(true);
  }
  // The spawned copy of a template, active or not.
  Ref<GameObject> Copy(const std::string& name) {
    Transform* t = canvas_->transform().Find(name + "(Clone)");
    return t ? Ref<GameObject>(&t->gameObject()) : nullptr;
  }
  // The manager's holder is itself a child of the canvas and is not counted.
  int Copies() { return canvas_->transform().childCount() - 1; }

  presentation_tests::TempAssets assets_;
  Ref<Canvas> canvas_;
  Ref<ParticleManager> manager_;
};

TEST_F(ParticleManagerTest, ByNameExactBeatsContainingAndSmallSuccessFallsBackToStar) {
  EXPECT_EQ(manager_->canvas.get(), canvas_.get()) << "taken from above when left empty";
  struct Case {
    std::string name;
    std::string spawned;  // empty: nothing
  };
  const std::vector<Case> cases = {
      {"bubble", "Bubble"},           // equal wins over the earlier BubblesBig
      {"BUB", "BubblesBig"},          // no equal name: the earliest containing one
      {"smallSUCCESS", "StarBurst"},  // nothing equal or containing: the first with "star"
      {"Stars", ""},                  // a plural matches nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int before = Copies();
    manager_->Show({1, 2, 0}, c.name, nullptr, true);
    if (c.spawned.empty()) {
      EXPECT_EQ(Copies(), before);
      EXPECT_TRUE(log_.Contains(LogLevel::Info, "don't have particle :" + c.name));
      continue;
    }
    ASSERT_EQ(Copies(), before + 1);
    Ref<GameObject> copy = Copy(c.spawned);
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy->activeSelf());
    EXPECT_TRUE(copy->GetComponent<ParticleSystem>()->isPlaying());
    EXPECT_EQ(copy->transform().position(), Vec3(1, 2, 0));
    EXPECT_EQ(copy->transform().localScale(), Vec3(1, 1, 1));
    // The copy carries its own timer, so nobody has to remove it after the 10 s.
    EXPECT_FLOAT_EQ(copy->GetComponent<game::DestroyByTime>()->time, 10);
    // Removed at once instead of waiting for the timer, so each case starts with only the holder
    // on the canvas.
    engine::DestroyImmediate(*copy);
  }
}

TEST_F(ParticleManagerTest, ByIndexSpawnsAsSavedAndRefusesIndexesOutsideTheTable) {
  struct Case {
    int index;
    std::string spawned;  // empty: refused
  };
  // With four entries, 3 is the last valid index and 4 the first refused one.
  for (const Case& c : std::vector<Case>{{0, "BubblesBig"}, {3, "Sleeping"}, {4, ""}, {-1, ""}}) {
    SCOPED_TRACE(c.index);
    // Without this, the error logged for index 4 would also satisfy the check for -1.
    log_.Clear();
    const int before = Copies();
    manager_->Show({0, 0, 0}, c.index);
    if (c.spawned.empty()) {
      EXPECT_EQ(Copies(), before);
      EXPECT_TRUE(log_.Contains(LogLevel::Error, "OutOfRange"));
    } else {
      EXPECT_EQ(Copies(), before + 1);
      EXPECT_TRUE(Copy(c.spawned));
    }
  }
  // The active copy is gone 10 s after it starts; the inactive one waits to be started.
  // Steps of a quarter second add up exactly.
  StepFor(10.25, 0.25);
  EXPECT_FALSE(Copy("BubblesBig"));
  Ref<GameObject> sleeping = Copy("Sleeping");
  ASSERT_TRUE(sleeping);
  EXPECT_FALSE(sleeping->activeSelf());
  sleeping->SetActive(true);
  // The countdown begins with the first frame after activation, at 0.25 s, so the copy outlives
  // these 10 s and goes in the next frame, at 10.25 s.
  StepFor(10, 0.25);
  EXPECT_TRUE(Copy("Sleeping"));
  StepFor(0.25, 0.25);
  EXPECT_FALSE(Copy("Sleeping"));
}

TEST_F(ParticleManagerTest, TierSpawnWithSoundAndDisplayFlags) {
  Ref<RectTransform> item = MakeRect("item", canvas_->transform(), {5, 5});
  auto group = item->gameObject().AddComponent<CanvasGroup>();
  // The small success table has a single entry, so the copy must be a Bubble. The call is static
  // and finds the manager made in the set-up. With both flags off the item ends at alpha 0 and no
  // sound plays; the second call, with both on, brings it back to 1 with one sound.
  ParticleManager::SmallSuccess(*item, false, false);
  ASSERT_TRUE(Copy("Bubble"));
  EXPECT_TRUE(Copy("Bubble")->GetComponent<ParticleSystem>()->isPlaying());
  EXPECT_EQ(Copy("Bubble")->transform().position(), item->position());
  StepFor(0.5, 0.05);
  EXPECT_FLOAT_EQ(group->alpha(), 0);
  EXPECT_EQ(engine().Get<SoundPlayer>().PlayCount("小成功"), 0);
  ParticleManager::SmallSuccess(*item, true, true);
  EXPECT_EQ(engine().Get<SoundPlayer>().PlayCount("小成功"), 1);
  StepFor(0.5, 0.05);
  EXPECT_FLOAT_EQ(group->alpha(), 1);
}

TEST_F(ParticleManagerTest, PlayingAGivenSystem) {
  // A null system is reported in the log and otherwise ignored.
  ParticleManager::Play(nullptr);
  EXPECT_TRUE(log_.Contains(LogLevel::Error, "缺失粒子"));
  Ref<GameObject> go = GameObject::Create("sparks");
  go->SetActive(false);
  auto ps = go->AddComponent<ParticleSystem>();
  // With this off, activation alone starts nothing, so the emission seen below comes from Play.
  ps->playOnAwake = false;
  // The second argument is the emission time in seconds: still emitting at 0.75 s, stopped at 1 s.
  ParticleManager::Play(ps, 1);
  EXPECT_TRUE(go->activeSelf());
  EXPECT_TRUE(ps->isEmitting());
  StepFor(0.75, 0.25);
  EXPECT_TRUE(ps->isEmitting());
  Step(0.25);
  EXPECT_FALSE(ps->isEmitting());
}

TEST_F(ParticleManagerTest, AutoStartFollowsTheCanvasSortingOrderOnce) {
  canvas_->set_sortingOrder(5);
  Ref<GameObject> fx = GameObject::Create("fx", &canvas_->transform());
  auto ps = fx->AddComponent<ParticleSystem>();
  Ref<GameObject> child = GameObject::Create("glow", &fx->transform());
  auto sprite = child->AddComponent<SpriteRenderer>();
  // The component carries the canvas's order to the particle renderer on its own object and to the
  // sprite on the child.
  fx->AddComponent<ParticleAutoStart>();
  Step();
  EXPECT_EQ(ps->renderer()->sortingOrder, 5);
  EXPECT_EQ(sprite->sortingOrder, 5);
  canvas_->set_sortingOrder(9);
  Step();
  EXPECT_EQ(sprite->sortingOrder, 9);
  // A value set by hand survives because the canvas's order is still 9 in the following frames.
  sprite->sortingOrder = 1;
  StepFrames(3);
  EXPECT_EQ(sprite->sortingOrder, 1) << "applied only when the canvas's order changes";
}

TEST_F(ParticleManagerTest, STypeEmittersSwingAcrossTheLineWhileDescending) {
  auto make = [&](const std::string& n, Vec3 p) {
    Ref<GameObject> g = GameObject::Create(n);
    auto rt = g->AddComponent<RectTransform>();
    rt->set_position(p);
    return rt;
  };
  Ref<RectTransform> pos1 = make("pos1", {0, 4, 0});
  Ref<RectTransform> pos2 = make("pos2", {1, 0, 0});
  Ref<RectTransform> slot = make("slot", {9, 9, 0});
  auto emitter = GameObject::Create("emitter", slot.get())->AddComponent<ParticleSystem>();
  Ref<GameObject> worker = GameObject::Create("worker");
  worker->SetActive(false);
  auto s = worker->AddComponent<STypeParticle>();
  // Everything is assigned while the worker is inactive, because its creation already uses the
  // slot to stop the emitter inside it.
  s->slot = slot;
  s->pos1 = pos1;
  s->pos2 = pos2;
  // Two waves are two pairs of right and left swings: 4 x 0.5 s = 2 s, the time of the whole
  // descent from y 4 to y 0.
  s->waveCount = 2;
  worker->SetActive(true);
  EXPECT_FALSE(emitter->isPlaying()) << "stopped when made";
  s->Play();
  EXPECT_EQ(slot->position(), Vec3(0, 4, 0));
  // Swings of 0.5 s from 0, 0.5, 1.0 and 1.5 s: right, left, right, left, by the x offset 1.
  const std::vector<std::pair<double, float>> xs = {{0.25, 1}, {0.5, 0},   {0.75, -1}, {1.0, 0},
                                                    {1.25, 1}, {1.75, -1}, {2.0, 0}};
  double t = 0;
  // Each swing peaks halfway, so 0.25 s reads the full offset and 0.5 s is back on the line. The
  // offset is pos2.x - pos1.x = 1 and gives only the width: the slot ends at x 0, not at pos2's x.
  // The gaps are whole frames of 0.125 s, so the samples fall exactly on the peaks.
  for (const auto& [at, x] : xs) {
    StepFor(at - t, 0.125);
    t = at;
    EXPECT_NEAR(slot->position().x, x, 1e-4) << "at " << at;
  }
  EXPECT_NEAR(slot->position().y, 0, 1e-4) << "descended to pos2";
  EXPECT_TRUE(emitter->isEmitting());
  // Emission outlasts the movement: this reaches 2 + 1.875 = 3.875 s, one frame short of the stop.
  StepFor(1.875, 0.125);
  EXPECT_TRUE(emitter->isEmitting());
  Step(0.125);
  EXPECT_FALSE(emitter->isEmitting()) << "stopped 4 s after Play";
}

// The frame runs along the target's rectangle; a target without one is left as it is.
TEST_F(ParticleManagerTest, STypeFrameFitsTheTargetRectangleAndLeavesPlainTargetsAlone) {
  Ref<GameObject> frame = GameObject::Create("frame");
  auto array = frame->AddComponent<STypeParticleArray>();
  std::vector<Ref<GameObject>> markers;
  // The order here is the order of the expected positions further down.
  for (const char* n : {"pos1_1", "pos1_2", "pos2_1", "pos2_2"})
    markers.push_back(GameObject::Create(n, &frame->transform()));
  array->pos1_1 = &markers[0]->transform();
  array->pos1_2 = &markers[1]->transform();
  array->pos2_1 = &markers[2]->transform();
  array->pos2_2 = &markers[3]->transform();
  auto where = [&] {
    std::vector<Vec3> out;
    for (const auto& m : markers)
      out.push_back(m->transform().position());
    return out;
  };

  Ref<GameObject> plain = GameObject::Create("plain");
  plain->transform().set_position({7, 7, 0});
  const std::vector<Vec3> before = where();
  array->Play(&plain->transform());
  EXPECT_TRUE(log_.Contains(LogLevel::Error, "plain has no rect transform"));
  EXPECT_EQ(dynamic_cast<RectTransform*>(&plain->transform()), nullptr)
      << "the target keeps its plain transform";
  EXPECT_EQ(plain->transform().position(), Vec3(7, 7, 0));
  EXPECT_EQ(where(), before);
  // Longer than the 5 s a played frame lives, so a timer started by the refused call would have
  // removed it.
  StepFor(5.5, 0.25);
  EXPECT_TRUE(frame) << "nothing played, so nothing ends";

  // 200 x 100 UI units are 2 x 1 world units: top centre, then the bottom corners.
  Ref<GameObject> target = GameObject::Create("target");
  auto rt = target->AddComponent<RectTransform>();
  rt->set_position({2, 3, 0});
  rt->set_sizeDelta({200, 100});
  array->Play(rt.get());
  const std::vector<Vec3> framed = where();
  // Around the centre (2, 3) the half sizes are 1 and 0.5: the top is 3 + 0.5 = 3.5, the bottom 3
  // - 0.5 = 2.5, and the corners lie at x 1 and 3. Both first markers share the top centre, one
  // for each side. They are read without a step, so Play must place them at once.
  const std::vector<Vec3> expected = {{2, 3.5f, 0}, {2, 3.5f, 0}, {1, 2.5f, 0}, {3, 2.5f, 0}};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_NEAR(framed[i].x, expected[i].x, 1e-4) << markers[i]->name();
    EXPECT_NEAR(framed[i].y, expected[i].y, 1e-4) << markers[i]->name();
  }
  StepFor(4.75, 0.25);
  EXPECT_TRUE(frame);
  StepFor(0.5, 0.25);
  EXPECT_FALSE(frame) << "a played frame lives 5 s";
}

}  // namespace
