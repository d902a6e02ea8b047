/*
 * Checks the parts of a stage performance: light and effect buttons, the cheering show with its
 * victory panel, random flashes, drink pouring and the dancers' pose sequence. Each test builds
 * its objects in code through the fixture's Make functions, which use AddTo with a callback that
 * fills the component's fields. It then taps buttons or calls methods, and advances the clock with
 * Step, Run or RunUntil before reading active flags, alpha, positions and sound times. Tests with
 * random gaps seed the generator first, so their runs repeat. Loops that rebuild the same named
 * objects destroy the old ones first, because Find looks them up by name.
 */
#include "games/story/stage_show.h"

#include "interaction/drag_item.h"
#include "interaction/item_action_trigger.h"
#include "platform/particles.h"
#include "platform/random.h"
#include "presentation/sprite_canvas_anim.h"
#include "presentation/victory_view.h"
#include "presentation/view_display.h"
#include "story_fixture.h"

using namespace engine;
using game::Lv5BiaoYanCtrl;
using game::Lv5FlashCtrl;
using game::TiaoWu_Animi;
using story_tests::AddTo;

namespace {

// Shared builders for the show and the dancers, with helpers that reduce a list of objects to the
// indices switched on. PourTest extends it, so changes here reach the pouring test too.
class StageShowTest : public story_tests::StoryTest {
 protected:
  Ref<Lv5BiaoYanCtrl> MakeShow(int lights, int effects) {
    std::vector<Ref<GameObject>> l, e;
    for (int i = 0; i < lights; ++i)
      l.push_back(&Rect("light" + std::to_string(i))->gameObject());
    for (int i = 0; i < effects; ++i) {
      Ref<GameObject> fx = &Rect("effect" + std::to_string(i))->gameObject();
      // With playOnAwake off, an effect found playing was started by the button and not merely by
      // being activated.
      fx->AddComponent<ParticleSystem>()->playOnAwake = false;
      e.push_back(fx);
    }
    // Both buttons sit in a holder apart from the Show object. A test must bring the holder into
    // view before tapping, with ShowImmediately or through the show's own Play, and must destroy
    // it separately.
    Ref<RectTransform> holder = Rect("Buttons");
    holder->gameObject().AddComponent<game::ViewItemDisplay>();
    Ref<Button> light =
        MakeImage("LightBtn", *holder, {-200, 0})->gameObject().AddComponent<Button>();
    Ref<Button> fxBtn =
        MakeImage("EffectBtn", *holder, {200, 0})->gameObject().AddComponent<Button>();
    return AddTo<Lv5BiaoYanCtrl>(Rect("Show")->gameObject(), [&](Lv5BiaoYanCtrl& s) {
      s.guangGOArray = l;
      s.liZiArray = e;
      s.guangBtn = light;
      s.liZiBtn = fxBtn;
    });
  }
  // Indices come out in ascending order, so the result can be compared directly with a list such
  // as {0, 2}.
  static std::vector<int> On(const std::vector<Ref<GameObject>>& list) {
    std::vector<int> out;
    for (std::size_t i = 0; i < list.size(); ++i)
      if (list[i]->activeSelf()) out.push_back(static_cast<int>(i));
    return out;
  }
  // Builds kPoses pose objects and a separate, initially hidden fall. The ren1 flag is what sets
  // the two dancers apart and selects their animation names.
  Ref<TiaoWu_Animi> MakeDancer(bool ren1) {
    Ref<RectTransform> rt = Rect(ren1 ? "Dancer1" : "Dancer2");
    std::vector<Ref<SkeletalAnimation>> poses;
    for (int i = 0; i < TiaoWu_Animi::kPoses; ++i) {
      Ref<SkeletalAnimation> a = GameObject::Create("pose" + std::to_string(i), rt.get())
                                     ->AddComponent<SkeletalAnimation>();
      a->skeleton = "dancer";
      a->startAnimation = "";
      poses.push_back(a);
    }
    Ref<SkeletalAnimation> fall =
        GameObject::Create("fall", rt.get())->AddComponent<SkeletalAnimation>();
    fall->skeleton = "fall";
    fall->gameObject().SetActive(false);
    return AddTo<TiaoWu_Animi>(rt->gameObject(), [&](TiaoWu_Animi& d) {
      d.ren1 = ren1;
      d.anims = poses;
      d.daodi = fall;
    });
  }
  // The one pose showing, or -1.
  static int Pose(const Ref<TiaoWu_Animi>& d) {
    // Two or more active poses give -2, which matches no expected index, so an old pose left
    // showing fails the comparison instead of being hidden by the last one found.
    int shown = -1;
    for (int i = 0; i < static_cast<int>(d->anims.size()); ++i)
      if (d->anims[i]->gameObject().activeSelf()) shown = shown == -1 ? i : -2;
    return shown;
  }
};

// Seven presses: {1}, {2}, {0,1}, {0,2}, {1,2}, {0,1,2}, {0}, then {1} again; lights past 2 are
// never on; fewer than three lights switch what exists, with a logged error.
TEST_F(StageShowTest, LightButtonCyclesTheCombinations) {
  // The second case is the first with light 2 removed from each combination: {2} becomes {} and
  // {0, 2} becomes {0}. The cycle still takes seven presses, however few lights exist.
  struct Case {
    int lights;
    std::vector<std::vector<int>> seen;
  } cases[] = {
      {4, {{1}, {2}, {0, 1}, {0, 2}, {1, 2}, {0, 1, 2}, {0}, {1}}},
      {2, {{1}, {}, {0, 1}, {0}, {1}, {0, 1}, {0}, {1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lights);
    log_.Clear();
    Ref<Lv5BiaoYanCtrl> show = MakeShow(c.lights, 1);
    Find("Buttons")->GetComponent<game::ViewItemDisplay>()->ShowImmediately();
    Step();
    EXPECT_TRUE(On(show->guangGOArray).empty()) << "all off at the start";
    for (const auto& want : c.seen) {
      touch_.TapOn("Buttons/LightBtn");
      EXPECT_EQ(On(show->guangGOArray), want);
    }
    EXPECT_EQ(log_.Contains(LogLevel::Error, "fewer than three lights"), c.lights < 3);
    // The holder must go along with the show, or the next pass could find and tap the previous
    // buttons.
    Destroy(*Find("Buttons"));
    Destroy(show->gameObject());
    Step();
  }
}

// The first press moves on to index 1, not 0, and wraps after the last: three effects give 1, 2,
// 0, 1. A single effect is shown again on each press, and an empty list only logs an error.
TEST_F(StageShowTest, EffectButtonShowsOneEffectAtATime) {
  struct Case {
    int effects;
    std::vector<int> seen;
  } cases[] = {{3, {1, 2, 0, 1}}, {1, {0, 0}}, {0, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.effects);
    log_.Clear();
    Ref<Lv5BiaoYanCtrl> show = MakeShow(3, c.effects);
    Find("Buttons")->GetComponent<game::ViewItemDisplay>()->ShowImmediately();
    Step();
    for (int want : c.seen) {
      touch_.TapOn("Buttons/EffectBtn");
      EXPECT_EQ(On(show->liZiArray), std::vector<int>{want});
      EXPECT_TRUE(show->liZiArray[want]->GetComponent<ParticleSystem>()->isPlaying());
    }
    if (c.effects == 0) {
      touch_.TapOn("Buttons/EffectBtn");
      EXPECT_TRUE(log_.Contains(LogLevel::Error, "no effects"));
    }
    Destroy(*Find("Buttons"));
    Destroy(show->gameObject());
    Step();
  }
}

// The cheer at once and then every 6 to 8 s until the scene is left; the victory panel exactly
// 5 s after the show starts; the buttons keep working after it.
TEST_F(StageShowTest, ShowCheersAndOpensTheVictoryPanelAfterFiveSeconds) {
  random::Seed(3);
  Ref<RectTransform> panel = Rect("Victory");
  panel->gameObject().AddComponent<game::ViewDisplay>();
  panel->gameObject().AddComponent<game::VictoryView>();
  Ref<Lv5BiaoYanCtrl> show = MakeShow(3, 2);
  Step();
  const double t0 = Time::time();
  show->Play();
  EXPECT_TRUE(Find("Buttons")->GetComponent<game::ViewItemDisplay>()->isShowing());
  // Waiting for the panel's sound dates its opening to the frame; the limit of 6 s ends the wait
  // if it does not come.
  RunUntil([&] { return Plays(game::VictoryView::kSound) > 0; }, 6);
  EXPECT_NEAR(Time::time() - t0, 5, 0.03);
  // Together with the first 5 s this covers over 45 s. Even at the longest gap of 8 s, five
  // further cheers fit in 40 s, hence at least six with the one at the start.
  Run(40);
  Step(0.5);  // the buttons' show has ended
  const auto cheers = SoundTimes(Lv5BiaoYanCtrl::kCheerSound);
  ASSERT_GE(cheers.size(), 6u);
  // The tolerance is far below a frame, so the first cheer has to come from the Play call itself.
  EXPECT_NEAR(cheers[0], t0, 1e-6);
  for (std::size_t i = 1; i < cheers.size(); ++i) {
    EXPECT_GE(cheers[i] - cheers[i - 1], 6 - 0.02);
    EXPECT_LE(cheers[i] - cheers[i - 1], 8 + 0.02);
  }
  touch_.TapOn("Buttons/LightBtn");
  EXPECT_EQ(On(show->guangGOArray), std::vector<int>{1}) << "the buttons work after the panel";
}

// Flashes: never before 1 s, 3 to 7 s apart, each under a slot and faded out by 1.25 s.
TEST_F(StageShowTest, FlashesPopAtRandomSlots) {
  random::Seed(11);
  Ref<RectTransform> flash = Rect("Flash");
  std::vector<Ref<Transform>> slots;
  // The slots stand at x = -600, -200, 200 and 600.
  for (int i = 0; i < 4; ++i)
    slots.push_back(Rect("slot" + std::to_string(i), {-600.f + 400 * i, 300}));
  AddTo<Lv5FlashCtrl>(Rect("Flashes")->gameObject(), [&](Lv5FlashCtrl& f) {
    f.flashImage = flash;
    f.slots = slots;
  });
  std::vector<double> starts;
  double lastScale = 1;
  const double t0 = Time::time();
  for (double t = 0; t < 40; t += kFrame) {
    Step();
    const float s = flash->localScale().x;
    // A pop begins when the scale falls back to nearly nothing while the image is fully opaque.
    // Comparing with the previous frame keeps the growing frames that follow from being counted as
    // new starts.
    if (s < lastScale && s < 0.2f && flash->GetComponent<CanvasGroup>()->alpha() > 0.99f)
      starts.push_back(Time::time() - t0);
    lastScale = s;
    // Looks only at the window from 1.3 to 1.4 s after a pop: the fade is over by then, and the
    // next flash is at least 3 s after the last, so alpha must be 0.
    if (!starts.empty() && Time::time() - t0 - starts.back() > 1.3 &&
        Time::time() - t0 - starts.back() < 1.4) {
      EXPECT_FLOAT_EQ(flash->GetComponent<CanvasGroup>()->alpha(), 0);
    }
  }
  // At the slowest, flashes start at 3, 10, 17, 24, 31 and 38 s, so 40 s leaves room for at least
  // five.
  ASSERT_GE(starts.size(), 5u);
  EXPECT_GE(starts[0], 1 - 0.02);
  EXPECT_LE(starts[0], 3 + 0.05);
  for (std::size_t i = 1; i < starts.size(); ++i) {
    EXPECT_GE(starts[i] - starts[i - 1], 3 - 0.05);
    EXPECT_LE(starts[i] - starts[i - 1], 7 + 0.05);
  }
  EXPECT_NE(std::find(slots.begin(), slots.end(), Ref<Transform>(flash->parent())), slots.end());
}

// Adds a glass with its pouring parts and a draggable bottle, so the same timeline can be run on
// either game class.
class PourTest : public StageShowTest {
 protected:
  // Game is one of the two concrete pouring classes. The if constexpr branches keep a field that
  // belongs to one class out of the code generated for the other. A level is built only when
  // withLevel is set, and its water rises from y = -100 to 100.
  template <class Game>
  Ref<Game> MakeGlass(bool withLevel) {
    Ref<RectTransform> rt = Rect("Glass", {300, 0}, {200, 300});
    Ref<RectTransform> slot = MakeRect("slot", *rt, {-100, 200});
    Ref<RectTransform> pouring = MakeRect("pouring", *rt),
                       stream = MakeRect("stream", *rt, {0, 100});
    Ref<RectTransform> drink = MakeRect("drink", *rt), hide = MakeRect("label", *rt);
    Ref<game::WaterDisplayAnim> level;
    if (withLevel) {
      Ref<RectTransform> water = MakeRect("water", *rt, {0, -100});
      level = AddTo<game::WaterDisplayAnim>(*GameObject::Create("level", rt.get()), [&](auto& w) {
        w.waterImg = water;
        w.startY = -100;
        w.endY = 100;
      });
    }
    // The exit point is not a child of the glass, so destroying the glass leaves it behind and the
    // test removes it itself.
    Ref<RectTransform> out = Rect("Out", {1500, 800});
    return AddTo<Game>(rt->gameObject(), [&](Game& g) {
      g.slot = slot;
      g.jiuJingPing2 = pouring;
      g.shuiQingDao = stream;
      g.shuiInBeiZi = drink;
      g.hideImg = hide;
      g.outScreenPos = out;
      if constexpr (std::is_same_v<Game, game::Lv5_3JiaJiuGame>) g.waterDisplayAnim = level;
      if constexpr (std::is_same_v<Game, game::Lv5_3JiaJiuGame2>)
        g.shuiLiuEndPos = MakeRect("streamEnd", *rt, {0, -100});
    });
  }
  Ref<game::DragItem> MakeBottle() {
    Ref<Image> image = MakeImage("Bottle", root(), {-500, 0}, {100, 250});
    image->gameObject().AddComponent<game::ItemActionTrigger>();
    return image->gameObject().AddComponent<game::DragItem>();
  }
  // An object without a CanvasGroup has had no fade applied, so it counts as fully visible.
  static float Alpha(const Ref<Transform>& t) {
    Ref<CanvasGroup> g = t->gameObject().GetComponent<CanvasGroup>();
    return g ? g->alpha() : 1;
  }
};

// Both pourings: the pouring bottle in place of the dropped one at 0.2 s, the glass filled from
// 0.7 s (the level display when there is one, else the drink picture), the bottle back at 2.2 s,
// carried off with the slot from 2.4 s, finEvent at 3.4 s. A second drop pours again.
TEST_F(PourTest, PouringTimelinesOfBothForms) {
  // Form 1 is Lv5_3JiaJiuGame with a level display, form 2 the same class without one, and form 3
  // Lv5_3JiaJiuGame2, whose stream also travels to an end point.
  for (int form = 1; form <= 3; ++form) {
    SCOPED_TRACE(form);
    engine().Get<SoundPlayer>().ClearRecords();
    Ref<game::DragItem> bottle = MakeBottle();
    Ref<game::JiaJiuPour> glass;
    Ref<game::WaterDisplayAnim> level;
    if (form == 3) {
      glass = MakeGlass<game::Lv5_3JiaJiuGame2>(false);
    } else {
      auto g = MakeGlass<game::Lv5_3JiaJiuGame>(form == 1);
      // The level is read through the concrete type before the glass is kept as its base type; it
      // stays null in forms 2 and 3.
      level = g->waterDisplayAnim;
      glass = g;
    }
    std::vector<double> fins;
    glass->finEvent.AddListener([&] { fins.push_back(Time::time()); });
    Step();
    EXPECT_FLOAT_EQ(Alpha(glass->jiuJingPing2), 0);
    const double t0 = Time::time();
    // The bottle is moved under the slot within the call, before any frame runs; the fades and the
    // pouring follow on the clock.
    glass->AnimPlay(&bottle->gameObject());
    EXPECT_EQ(bottle->transform().parent(), glass->slot.get());
    Run(0.25);
    EXPECT_FLOAT_EQ(Alpha(Ref<Transform>(&bottle->transform())), 0);
    EXPECT_FLOAT_EQ(Alpha(glass->jiuJingPing2), 1);
    EXPECT_EQ(Plays(game::JiaJiuPour::kPourSound), 1);
    Run(0.5);  // 0.75 s
    if (form == 3) {
      // The end point lies 100 canvas units below the glass's centre at y = 0, and position() is
      // in world units, where that distance is 1.
      EXPECT_NEAR(glass->shuiQingDao->position().y, -1, 0.01) << "the stream moved";
    }
    Run(1.05);  // 1.8 s
    if (form == 1) {
      EXPECT_FLOAT_EQ(Alpha(glass->shuiInBeiZi), 0) << "the level display fills instead";
      EXPECT_NEAR(level->waterImg->anchoredPosition().y, 100, 0.5f);
    } else {
      EXPECT_FLOAT_EQ(Alpha(glass->shuiInBeiZi), 1);
    }
    EXPECT_FLOAT_EQ(Alpha(glass->shuiQingDao), 0) << "the stream is gone";
    Run(0.5);  // 2.3 s
    EXPECT_FLOAT_EQ(Alpha(Ref<Transform>(&bottle->transform())), 1);
    EXPECT_FLOAT_EQ(Alpha(glass->jiuJingPing2), 0);
    // The clock is at about 2.3 s here, so up to 2 s more reaches past the finish expected at 3.4
    // s.
    RunUntil([&] { return !fins.empty(); }, 2);
    EXPECT_NEAR(fins[0] - t0, 3.4, 0.03);
    EXPECT_NEAR(glass->slot->position().x, glass->outScreenPos->position().x, 1e-3);
    EXPECT_EQ(bottle->transform().parent(), glass->slot.get()) << "the bottle leaves with its slot";
    // The bottle is already in the slot and off screen, so this checks that a finished pouring
    // leaves nothing that blocks the next.
    glass->AnimPlay(&bottle->gameObject());
    Run(3.5);
    EXPECT_EQ(fins.size(), 2u) << "a second drop pours again";
    Destroy(glass->gameObject());
    Destroy(bottle->gameObject());
    Destroy(*Find("Out"));
    Step();
  }
}

// The sequence shows poses 1 to 8, one every 2 s, then 1 again; the fall stops it and rests at
// pose 0; only then does PlayAnimiNext resume from the start. The two dancers use their own
// animation names.
TEST_F(StageShowTest, DancersPlayTheirSequenceFallAndResume) {
  Ref<TiaoWu_Animi> d1 = MakeDancer(true);
  Ref<TiaoWu_Animi> d2 = MakeDancer(false);
  Step();
  // Init and Init_list come before PlayAnimi, which needs a filled sequence to start.
  for (const auto& d : {d1, d2}) {
    d->Init();
    d->Init_list();
    d->PlayAnimi();
  }
  EXPECT_FLOAT_EQ(d1->anims[3]->timeScale, 0.5f);
  // Ten checks pass the wrap: k = 7 expects pose 8, k = 8 pose 1 again and k = 9 pose 2. Pose 0 is
  // the resting pose and not part of the cycle.
  for (int k = 0; k < 10; ++k) {
    EXPECT_EQ(Pose(d1), k % 8 + 1) << k;
    EXPECT_EQ(d1->anims[Pose(d1)]->CurrentAnimation(), "ren1");
    EXPECT_EQ(d2->anims[Pose(d2)]->CurrentAnimation(), "ren2");
    Run(2);
  }
  d1->PlayAnimiNext();
  EXPECT_TRUE(d1->isPlay) << "resuming needs a fall first";
  // The fall hides all poses at once and shows its own object; about a second later that is hidden
  // again, pose 0 rests and isplay2 allows a resume.
  d1->DaoDi();
  EXPECT_EQ(Pose(d1), -1);
  EXPECT_TRUE(d1->daodi->gameObject().activeSelf());
  EXPECT_EQ(d1->daodi->CurrentAnimation(), TiaoWu_Animi::kFall);
  Run(1.05);
  EXPECT_FALSE(d1->daodi->gameObject().activeSelf());
  EXPECT_EQ(Pose(d1), 0);
  EXPECT_EQ(d1->anims[0]->CurrentAnimation(), "ren1_y");
  EXPECT_TRUE(d1->isplay2);
  // Three seconds outlast the 2 s step interval, so a step scheduled before the fall has come due
  // by now and must not change the pose.
  Run(3);
  EXPECT_EQ(Pose(d1), 0) << "the sequence's pending step finds it stopped";
  d1->PlayAnimiNext();
  EXPECT_EQ(Pose(d1), 1);
  // The second dancer has kept going through the first one's fall. End takes it straight to the
  // resting pose, and the 4 s that follow span two step intervals.
  d2->End();
  EXPECT_EQ(Pose(d2), 0);
  Run(4);
  EXPECT_EQ(Pose(d2), 0);
  EXPECT_EQ(d2->anims[0]->CurrentAnimation(), "ren2_y");
}

// With an empty pose list the sequence cannot start: logged, nothing shown, nothing scheduled.
TEST_F(StageShowTest, EmptySequenceLogsAndDoesNothing) {
  // Init and Init_list are left out on purpose: anims holds its poses, but the sequence to play
  // stays empty.
  Ref<TiaoWu_Animi> d = MakeDancer(true);
  Step();
  d->PlayAnimi();
  EXPECT_FALSE(d->isPlay);
  // Setting the flags by hand gets past the checks that would return early, so Next and
  // PlayAnimiNext really meet the empty sequence. Next must also clear isPlay again.
  d->isPlay = true;
  d->Next(0, 5);
  EXPECT_FALSE(d->isPlay);
  d->isplay2 = true;
  d->PlayAnimiNext();
  // One entry each from PlayAnimi, Next and PlayAnimiNext.
  EXPECT_EQ(log_.Count(TiaoWu_Animi::kEmptyLog), 3);
  Run(5);
  for (const auto& a : d->anims)
    EXPECT_FALSE(a->IsPlaying()) << "no pose was played";
}

}  // namespace
