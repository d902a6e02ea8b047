#include "interaction/arrow_orbit_btn.h"

#include <cmath>
#include <string>
#include <vector>

#include "platform/physics2d.h"
#include "platform/sound.h"
#include "platform/ui_widgets.h"
#include "support/ui_fixture.h"

using namespace engine;
using game::ArrowChainBase;

namespace {

// A row of arrows across an overlay canvas (screen point = canvas centre + anchored position),
// each with its normal and highlighted look, and a counter of completions.
class ArrowChainTest : public testing_support::UITest {
 protected:
  template <class Chain>
  Ref<Chain> MakeChain(int arrows) {
    canvas_ = MakeCanvas("Canvas");
    Ref<RectTransform> root = MakeRect("Chain", canvas_->transform(), {}, {1200, 300});
    Ref<RectTransform> parent = MakeRect("Arrows", *root, {}, {1200, 300});
    for (int i = 0; i < arrows; ++i) {
      Ref<RectTransform> arrow =
          MakeRect("Arrow" + std::to_string(i), *parent, {X(i), 0}, {100, 100});
      MakeImage("Normal", *arrow);
      MakeImage("Highlight", *arrow)->gameObject().SetActive(false);
    }
    Ref<Chain> chain = root->gameObject().template AddComponent<Chain>();
    chain->btnParent = Ref<Transform>(parent.get());
    chain->finishEvent.AddListener([this] { ++finished_; });
    Step();
    return chain;
  }
  static float X(int i) { return -400.0f + 200.0f * static_cast<float>(i); }
  static Vec2 At(int i) { return Vec2{960 + X(i), 540}; }
  static float Alpha(const Ref<Transform>& arrow) {
    return arrow->GetComponent<CanvasGroup>()->alpha();
  }
  bool Sounding() { return engine().Get<SoundPlayer>().IsPlaying(ArrowChainBase::kArrowSound); }

  Ref<Canvas> canvas_;
  int finished_ = 0;
};

// A plain chain swept in order lights each passed arrow with the arrow sound and completes at
// the last; lifting the finger half-way loses the stroke (index -1, arrows faded out, sound
// stopped) and the next stroke starts from the first arrow again.
TEST_F(ArrowChainTest, PlainChainSweptInOrderAndLostOnRelease) {
  Ref<game::ArrowOrbitBtn> chain = MakeChain<game::ArrowOrbitBtn>(4);
  EXPECT_EQ(chain->currentIndex, -1);
  chain->Play();
  StepFor(0.6);
  EXPECT_EQ(chain->GetComponent<Canvas>()->sortingOrder(), 85);
  EXPECT_TRUE(chain->GetComponent<Canvas>()->overrideSorting());

  touch_.Press(At(0) - Vec2{150, 0});
  touch_.MoveAlong({At(0), At(1)}, 4);
  EXPECT_EQ(chain->currentIndex, 2);
  EXPECT_TRUE(Sounding());
  StepFor(0.2);
  EXPECT_FLOAT_EQ(Alpha(chain->btns[1]), 1) << "passed arrows light up";
  touch_.Release();
  EXPECT_EQ(chain->currentIndex, -1);
  EXPECT_FALSE(Sounding());
  EXPECT_TRUE(chain->isFlicker);
  StepFor(0.2);
  EXPECT_FLOAT_EQ(Alpha(chain->btns[1]), 0);

  touch_.Press(At(0) - Vec2{150, 0});
  touch_.MoveAlong({At(0), At(1), At(2), At(3)}, 4);
  EXPECT_EQ(finished_, 1);
  EXPECT_EQ(chain->currentIndex, 4);
  EXPECT_EQ(engine().Get<SoundPlayer>().PlayCount(ArrowChainBase::kArrowSound), 6);
  touch_.Release();
  StepFor(0.6);
  EXPECT_FALSE(chain) << "destroyed after the finish fade";
}

// A hiding chain starts with a press on its blinking first arrow; passed arrows vanish, a release
// keeps them gone and the index, and a later stroke goes on from the blinking arrow.
TEST_F(ArrowChainTest, HidingChainKeepsProgressAcrossStrokes) {
  Ref<game::ArrowOrbitBtn_Hide> chain = MakeChain<game::ArrowOrbitBtn_Hide>(3);
  chain->Play();
  StepFor(0.6);
  EXPECT_TRUE(chain->btns[0]->GetChild(1)->gameObject().activeSelf()) << "highlighted look";

  touch_.Press(At(0));
  touch_.MoveTo(At(1), 4);
  touch_.Release();
  EXPECT_EQ(chain->currentIndex, 2);
  StepFor(0.2);
  EXPECT_FLOAT_EQ(Alpha(chain->btns[0]), 0);
  EXPECT_FLOAT_EQ(Alpha(chain->btns[1]), 0);
  EXPECT_TRUE(chain->btns[2]->GetChild(1)->gameObject().activeSelf());
  EXPECT_EQ(finished_, 0);

  touch_.Press(At(2) - Vec2{0, 150});
  touch_.MoveTo(At(2), 3);
  EXPECT_EQ(finished_, 1);
  EXPECT_TRUE(log_.Contains(ArrowChainBase::kHideLog));
}

// Before Play a plain chain ignores presses and releases: a chain of one arrow does not complete
// at a press anywhere; once played it completes when its arrow is passed.
TEST_F(ArrowChainTest, PlainChainIgnoresTouchesBeforePlay) {
  Ref<game::ArrowOrbitBtn> chain = MakeChain<game::ArrowOrbitBtn>(1);
  for (Vec2 p : {Vec2{100, 100}, At(0)}) {
    touch_.Press(p);
    touch_.Release();
  }
  EXPECT_EQ(finished_, 0);
  EXPECT_EQ(chain->currentIndex, -1);

  chain->Play();
  StepFor(0.6);
  touch_.Press(At(0) - Vec2{150, 0});
  touch_.MoveTo(At(0), 3);
  EXPECT_EQ(finished_, 1);
}

// The blink shows the first arrow in the second half of every half second of game time, and
// stops when an arrow is passed.
TEST_F(ArrowChainTest, BlinkHintFollowsGameTime) {
  Ref<game::ArrowOrbitBtn> chain = MakeChain<game::ArrowOrbitBtn>(2);
  chain->Play();
  StepFor(0.2);
  for (int i = 0; i < 40; ++i) {
    Step();
    const bool on = std::fmod(Time::time(), 0.5) > 0.25;
    ASSERT_FLOAT_EQ(Alpha(chain->btns[0]), on ? 1.0f : 0.0f) << "frame " << i;
  }
  touch_.Press({100, 100});
  touch_.MoveTo(At(0), 3);
  EXPECT_FALSE(chain->isFlicker);
}

// A reused chain (not destroyed at finish) completes once for two completions within a second,
// is re-initialised hidden after the fade, and only the plain class keeps its code listeners.
TEST_F(ArrowChainTest, FinishGuardAndReuse) {
  Ref<game::ArrowOrbitBtn> plain = MakeChain<game::ArrowOrbitBtn>(2);
  plain->destoryWhenFinish = false;
  plain->Play();
  StepFor(0.6);
  plain->Finish();
  plain->Finish();
  EXPECT_EQ(finished_, 1);
  StepFor(0.6);
  ASSERT_TRUE(plain);
  EXPECT_FLOAT_EQ(plain->GetComponent<CanvasGroup>()->alpha(), 0);
  EXPECT_EQ(plain->currentIndex, -1);
  StepFor(0.5);
  plain->Finish();
  EXPECT_EQ(finished_, 2) << "the plain chain keeps its listener";

  Ref<game::ArrowOrbitBtn_Hide> hide = MakeChain<game::ArrowOrbitBtn_Hide>(2);
  hide->destoryWhenFinish = false;
  hide->Finish();
  StepFor(1.2);
  hide->Finish();
  EXPECT_EQ(finished_, 3) << "the other chains lose theirs";
}

// Play1 of the hiding collider chain arms it with the first trigger box on; a second Play1 only
// restores the alpha.
TEST_F(ArrowChainTest, HidingColliderPlay1Twice) {
  Ref<game::ArrowOrbitBtn_Hide_Collider> chain = MakeChain<game::ArrowOrbitBtn_Hide_Collider>(3);
  chain->Play1();
  EXPECT_TRUE(chain->isPlay);
  EXPECT_TRUE(chain->btns[0]->GetComponent<BoxCollider2D>()->enabled());
  EXPECT_FALSE(chain->btns[1]->GetComponent<BoxCollider2D>()->enabled());
  EXPECT_TRUE(chain->btns[0]->GetComponent<BoxCollider2D>()->isTrigger);
  chain->GetComponent<CanvasGroup>()->set_alpha(0.2f);
  chain->btns[0]->GetComponent<BoxCollider2D>()->set_enabled(false);
  chain->Play1();
  EXPECT_FLOAT_EQ(chain->GetComponent<CanvasGroup>()->alpha(), 1);
  EXPECT_FALSE(chain->btns[0]->GetComponent<BoxCollider2D>()->enabled());
}

// The factories copy the straight and the round template and return the plain chain.
TEST_F(ArrowChainTest, TemplatesMakePlainChains) {
  canvas_ = MakeCanvas("Canvas");
  Ref<Transform> parent(&canvas_->transform());
  Ref<game::ArrowOrbitBtn> straight = ArrowChainBase::Create({1, 2, 0}, parent);
  Ref<game::ArrowOrbitBtn> round = game::ArrowOrbitBtn_Hide::CreateRound({0, 0, 0}, parent);
  ASSERT_TRUE(straight);
  ASSERT_TRUE(round);
  Step();
  EXPECT_EQ(straight->btns.size(), 5u);
  EXPECT_EQ(round->btns.size(), 8u);
  EXPECT_FLOAT_EQ(straight->transform().position().x, 1);
  EXPECT_FLOAT_EQ(straight->GetComponent<CanvasGroup>()->alpha(), 0) << "hidden until played";
}

}  // namespace
