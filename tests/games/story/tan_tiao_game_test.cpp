#include "games/story/tan_tiao_game.h"

#include "games/story/lv2_sports.h"
#include "platform/physics2d.h"
#include "presentation/progress_bar.h"
#include "presentation/ui_move_anim.h"
#include "story_fixture.h"

using namespace engine;
using game::QiQiuItem;
using game::TanTiaoGame;
using game::ViewItemDisplay;
using story_tests::AddTo;

namespace {

class TanTiaoTest : public story_tests::StoryTest {
 protected:
  TanTiaoTest() {
    win_ = Rect("Win")->gameObject().AddComponent<ViewItemDisplay>();
    lose_ = Rect("Lose")->gameObject().AddComponent<ViewItemDisplay>();
    AddTo<game::Lv2GameManager>(Rect("Level")->gameObject(), [&](game::Lv2GameManager& m) {
      m.chengGongView = win_;
      m.shiBaiView = lose_;
    });
    Ref<RectTransform> clock = Rect("Clock", {700, 400});
    clock->gameObject().AddComponent<ViewItemDisplay>();
    Ref<RectTransform> hand = MakeRect("hand", *clock, {}, {10, 80});
    clock_ = AddTo<game::Lv2ClockCtrl>(clock->gameObject(), [&](auto& c) { c.rotate2 = hand; });
    bar_ = MakeFillBar<game::ProgressBar>("SharedBar", true);
    // A balloon template in a hidden holder: two looks, a picture, a burst and a trigger.
    Ref<RectTransform> holder = Rect("Templates");
    holder->gameObject().SetActive(false);
    Ref<RectTransform> balloon = MakeRect("Balloon", *holder, {}, {150, 200});
    Ref<RectTransform> picture = MakeRect("display", *balloon);
    Ref<RectTransform> red = MakeRect("red", *picture), blue = MakeRect("blue", *picture);
    Ref<GameObject> burst = GameObject::Create("burst", balloon.get());
    burst->AddComponent<ParticleSystem>()->playOnAwake = false;
    Ref<BoxCollider2D> box = balloon->gameObject().AddComponent<BoxCollider2D>();
    box->isTrigger = true;
    box->size = {150, 200};
    Ref<QiQiuItem> item = balloon->gameObject().AddComponent<QiQiuItem>();
    item->displayParent = picture;
    item->displayArray = {red, blue};
    item->liZi = burst->GetComponent<ParticleSystem>();

    Ref<RectTransform> gameRect = Rect("Trampoline game", {}, {1920, 1080});
    slots_ = {MakeRect("slot0", *gameRect, {-500, 200}), MakeRect("slot1", *gameRect, {500, 200})};
    Ref<RectTransform> tramp = MakeRect("Trampoline", *gameRect, {0, -300}, {300, 60});
    Ref<RectTransform> child = MakeRect("Child", *tramp, {0, 150}, {120, 200});
    Ref<GameObject> air = &MakeRect("onAir", *child)->gameObject();
    Ref<GameObject> ground = &MakeRect("onGround", *child)->gameObject();
    jump_ = AddTo<game::UIJumpAnim2>(child->gameObject(), [&](game::UIJumpAnim2& j) {
      j.autoStart = false;
      j.displayOnAir = air;
      j.displayOnGround = ground;
    });
    Ref<BoxCollider2D> body = child->gameObject().AddComponent<BoxCollider2D>();
    body->size = {120, 200};
    MakeImage("LeftBtn", root(), {-800, -450}, {200, 150});
    MakeImage("RightBtn", root(), {800, -450}, {200, 150});
    gameRect->gameObject().AddComponent<ViewItemDisplay>()->HideAtStart = false;
    game_ = AddTo<TanTiaoGame>(gameRect->gameObject(), [&](TanTiaoGame& g) {
      g.clockCtrl = clock_;
      g.qiQiuPrefabs = {&balloon->gameObject()};
      g.qiQiuSlotArray = slots_;
      g.qiQiuHidePos = Rect("HidePos", {0, 700});
      g.qiQiuShowPos = Rect("ShowPos", {0, 200});
      g.leftBtn = engine::Find("LeftBtn")->transform();
      g.rightBtn = engine::Find("RightBtn")->transform();
      g.moveItemH = tramp;
      g.moveLeftPos = Rect("LeftBound", {-600, 0});
      g.moveRightPos = Rect("RightBound", {600, 0});
      g.tiShi = Rect("Hint");
      g.jumpAnim = jump_;
    });
    Step();
  }
  std::vector<Ref<QiQiuItem>> Balloons() {
    std::vector<Ref<QiQiuItem>> out;
    for (const auto& s : slots_)
      if (s->childCount() > 0)
        out.push_back(s->GetChild(0)->gameObject().GetComponent<QiQiuItem>());
    return out;
  }
  // Puts the child's collider onto a balloon for a frame and back.
  void Touch(const Ref<QiQiuItem>& b) {
    if (!b) return;
    Transform& child = jump_->transform();
    const Vec3 home = child.position();
    child.set_position(b->transform().position());
    StepFrames(2);
    child.set_position(home);
    StepFrames(2);
  }
  float TrampolineX() { return game_->moveItemH->position().x; }

  Ref<ViewItemDisplay> win_, lose_;
  Ref<game::Lv2ClockCtrl> clock_;
  Ref<game::ProgressBar> bar_;
  std::vector<Ref<Transform>> slots_;
  Ref<game::UIJumpAnim2> jump_;
  Ref<TanTiaoGame> game_;
};

// One balloon every 2 s into a free slot; a chosen slot that holds one gives none that time; a
// balloon touched twice pops once; one left alone floats away after 5 s and can no longer pop.
TEST_F(TanTiaoTest, BalloonsComeIntoFreeSlotsPopOnceOrFloatAway) {
  game_->qiQiuSlotArray = {slots_[0]};
  game_->Play();
  Run(0.7);
  ASSERT_EQ(Balloons().size(), 1u);
  Ref<QiQiuItem> first = Balloons()[0];
  EXPECT_NEAR(first->transform().position().y, game_->qiQiuShowPos->position().y, 1e-3);
  Run(4);
  EXPECT_EQ(Balloons().size(), 1u) << "the only slot is taken";
  EXPECT_EQ(Balloons()[0], first);
  Run(0.5);  // 5.2 s: floating away
  Touch(first);
  EXPECT_EQ(game_->score, 0) << "a balloon floating away does not pop";
  Run(1);
  EXPECT_FALSE(first) << "gone a second after it left";

  game_->qiQiuSlotArray = slots_;
  RunUntil([&] { return !Balloons().empty(); }, 3);
  ASSERT_FALSE(Balloons().empty());
  Ref<QiQiuItem> b = Balloons()[0];
  Touch(b);
  Touch(b);
  EXPECT_EQ(game_->score, 1) << "one pop per balloon";
  EXPECT_EQ(Plays(QiQiuItem::kPopSound), 1);
  EXPECT_TRUE(b->liZi->isPlaying());
  EXPECT_TRUE(bar_->GetComponent<ViewItemDisplay>()->isShowing()) << "shown at the first pop";
  Run(2.1);
  EXPECT_FALSE(b) << "a popped balloon goes 2 s later";
}

// Six pops win at the limit, not before; balloons still pop after the goal and the bar hides
// 0.5 s after the sixth. Fewer fail: the failure view and the hands stopped.
TEST_F(TanTiaoTest, SixPopsWinAtTheLimitFewerFail) {
  for (int pops : {7, 5}) {
    SCOPED_TRACE(pops);
    win_->HideImmediately();
    lose_->HideImmediately();
    const double t0 = Time::time();
    game_->Play();
    int popped = 0;
    while (popped < pops && Time::time() - t0 < 19) {
      Step();
      for (const Ref<QiQiuItem>& b : Balloons()) {
        if (popped >= pops) break;
        if (!b) continue;  // gone while the others were touched
        const int before = game_->score;
        Touch(b);
        if (game_->score > before || before == game_->scoreMax) ++popped;
        if (popped == 6) {
          Run(0.35);
          EXPECT_TRUE(bar_->GetComponent<ViewItemDisplay>()->isShowing());
          Run(0.2);
          EXPECT_FALSE(bar_->GetComponent<ViewItemDisplay>()->isShowing());
        }
      }
    }
    EXPECT_EQ(game_->score, std::min(pops, 6));
    EXPECT_FALSE(win_->isShowing()) << "the game ends only at its limit";
    RunUntil([&] { return win_->isShowing() || lose_->isShowing(); }, 20);
    EXPECT_NEAR(Time::time() - t0, 20, 0.05);
    EXPECT_EQ(win_->isShowing(), pops >= 6);
    EXPECT_EQ(lose_->isShowing(), pops < 6);
    EXPECT_FALSE(game_->isPlaying);
    Run(6);  // the balloons left go by their own timers
  }
}

// The trampoline moves while a move button's press is held (also off the button), stops at its
// bounds and when the finger lifts; presses before the game or after its end move nothing.
TEST_F(TanTiaoTest, TrampolineMovesWhileHeldWithinItsBounds) {
  const float x0 = TrampolineX();
  touch_.PressOn("LeftBtn");
  touch_.Hold(30);
  touch_.Release();
  EXPECT_FLOAT_EQ(TrampolineX(), x0) << "nothing before the game";

  game_->Play();
  touch_.PressOn("RightBtn");
  touch_.MoveTo({960, 900}, 5);  // slides off the button
  touch_.Hold(20);
  const float moved = TrampolineX();
  EXPECT_GT(moved, x0 + 0.5f);
  EXPECT_FLOAT_EQ(jump_->transform().localEulerAngles().y, 180) << "the child faces right";
  touch_.Release();
  Step();
  Step();
  EXPECT_NEAR(TrampolineX(), moved, 0.05f) << "stops when the finger lifts";
  EXPECT_FLOAT_EQ(game_->tiShi->GetComponent<CanvasGroup>()->alpha(), 0);

  touch_.PressOn("LeftBtn");
  touch_.Hold(300);
  touch_.Release();
  EXPECT_NEAR(TrampolineX(), game_->moveLeftPos->position().x, 1e-3) << "stops at the bound";
  EXPECT_FLOAT_EQ(jump_->transform().localEulerAngles().y, 0);

  Run(20);
  ASSERT_FALSE(game_->isPlaying);
  const float end = TrampolineX();
  touch_.PressOn("RightBtn");
  touch_.Hold(30);
  touch_.Release();
  EXPECT_FLOAT_EQ(TrampolineX(), end) << "nothing after the end";
}

// Empty slot or template lists are a logged scene error (once); the game still runs its time.
TEST_F(TanTiaoTest, EmptyBalloonListsAreLoggedAndTheGameRunsOn) {
  for (int which = 0; which < 2; ++which) {
    SCOPED_TRACE(which);
    log_.Clear();
    lose_->HideImmediately();
    if (which == 0)
      game_->qiQiuSlotArray.clear();
    else
      game_->qiQiuPrefabs.clear();
    game_->Play();
    Run(20.2);
    EXPECT_EQ(log_.Count("no balloon slots, templates or heights"), 1) << "once a play";
    EXPECT_TRUE(lose_->isShowing());
    game_->qiQiuSlotArray = slots_;
  }
}

}  // namespace
