/*
 * Checks the components that pour pieces, liquid and powder from a container into a bowl, mostly
 * by their timing on the stepped test clock. A test builds the container and its pictures, steps a
 * frame so that the component starts with its fields set, calls Play and looks shortly before and
 * after the moments when something must change. The last test goes through dragging instead: the
 * target takes the container into its slot, pours and hands it back. Tests that loop over cases
 * destroy their objects after each round, because objects are looked up by name.
 */
#include "interaction/pouring_tools.h"

#include <functional>
#include <string>
#include <vector>

#include "core/my_widget.h"
#include "interaction/drag_scene.h"
#include "presentation/view_users.h"

using namespace drag_test;
using game::DragItem;

namespace {

class PouringTest : public DragScene {
 protected:
  // An object without a CanvasGroup has no opacity of its own here and counts as fully visible.
  float Alpha(const Ref<Transform>& t) {
    Ref<CanvasGroup> g = t->GetComponent<CanvasGroup>();
    return g ? g->alpha() : 1;
  }
  // A container under a fly-in item, so that the fly-in hears how long the pour lasts.
  Ref<RectTransform> Container() {
    Ref<RectTransform> flyIn = MakeRect("FlyIn", canvas_->transform(), {0, 300});
    flyIn_ = flyIn->gameObject().AddComponent<game::ItemFlyInOut>();
    return MakeRect("Jug", *flyIn);
  }
  // The bowl starts invisible, so any opacity seen later was given to it by the pour.
  Ref<RectTransform> Bowl(const std::string& name = "Bowl") {
    Ref<RectTransform> bowl = MakeRect(name, canvas_->transform(), {0, -300});
    game::MyWidget::FadeImmediate(bowl, 0);
    return bowl;
  }
  Vec3 Pos(const std::string& name) { return Find(name)->transform().position(); }
  // Frames until `t` seconds after `start_` (at most one frame later).
  void Until(double t) { StepFor(start_ + t - Time::time()); }
  // Call this right after Play: Until counts from start_, and a late or forgotten call would shift
  // the moments being checked.
  void Begin() { start_ = Time::time(); }

  double start_ = 0;

  Ref<game::ItemFlyInOut> flyIn_;
};

// Ten pieces 0.1 s apart: the first lands at 0.5 s, the last at 1.4 s and is gone by 1.6 s;
// the bowl is full at 1 s with the small success, and the fly-in waits 1.5 s.
TEST_F(PouringTest, PiecesFromTemplatesFallVanishAndFillTheBowl) {
  Ref<game::DaoGuTi> pour = Container()->gameObject().AddComponent<game::DaoGuTi>();
  Ref<RectTransform> templates = MakeRect("Templates", canvas_->transform());
  for (const char* n : {"Bean", "Pea"})
    MakeImage(n, *templates);
  pour->export_ = MakeRect("Mouth", pour->transform(), {0, -50});
  pour->movePos = MakeRect("Landing", canvas_->transform(), {0, -300});
  pour->prefsbParent = templates;
  pour->showItem = Bowl();
  pour->soundName = "豆子";
  int started = 0;
  pour->startEvent.AddListener([&] { ++started; });
  Step();
  // The templates must be out of sight after the first frame, while both remain collected in
  // prefabs for copying.
  EXPECT_FALSE(templates->gameObject().activeSelf());
  ASSERT_EQ(pour->prefabs.size(), 2u);
  EXPECT_FLOAT_EQ(flyIn_->PlayingTime, 1.5f);

  pour->Play();
  Begin();
  EXPECT_EQ(started, 1);
  EXPECT_EQ(Plays("豆子"), 1);
  Transform& mouth = *pour->export_;
  // The ten pieces are made at once when Play is called and then wait their turn, so the count is
  // complete before any time has passed.
  ASSERT_EQ(mouth.childCount(), 10);
  // A piece starts vanishing when it lands.
  auto landed = [&](int i) {
    // The group may be missing until the fade begins, so its absence means "not landed". The index
    // is the place among the children still present, not the piece's number: it shifts as earlier
    // pieces are destroyed.
    Ref<CanvasGroup> g = mouth.GetChild(i)->GetComponent<CanvasGroup>();
    return g && g->alpha() < 1;
  };
  Until(0.47);
  EXPECT_FALSE(landed(0));
  Until(0.53);
  EXPECT_TRUE(landed(0)) << "the first lands at 0.5 s";
  // A piece may land off the middle by up to flyOffset along both axes at once, which makes the
  // distance up to the square root of 2, about 1.414, times flyOffset.
  EXPECT_LT(Vec2::Distance(Vec2(mouth.GetChild(0)->position()), Vec2(Pos("Landing"))),
            pour->flyOffset * 1.415f);
  EXPECT_FALSE(landed(1));
  Until(0.96);
  EXPECT_LT(Alpha(pour->showItem), 1);
  EXPECT_EQ(Plays("小成功"), 0);
  Until(1.03);
  EXPECT_FLOAT_EQ(Alpha(pour->showItem), 1) << "full at 1 s";
  EXPECT_EQ(Plays("小成功"), 1);
  Until(1.37);
  // Piece i lands at 0.5 + 0.1 i and is gone 0.2 s later. Piece 6 went at 1.3 s and piece 7 goes
  // at 1.4 s, so child 2 is now piece 9, still falling.
  ASSERT_EQ(mouth.childCount(), 3) << "pieces 7, 8 and 9";
  EXPECT_FALSE(landed(2));
  Until(1.43);
  // Piece 7 has gone, which moves piece 9 from child 2 to child 1.
  ASSERT_EQ(mouth.childCount(), 2);
  EXPECT_TRUE(landed(1)) << "the last lands at 1.4 s";
  Until(1.57);
  // Piece 8 went at 1.5 s; the last one follows at 1.6 s.
  EXPECT_EQ(mouth.childCount(), 1);
  Until(1.63);
  EXPECT_EQ(mouth.childCount(), 0) << "gone by 1.6 s";
}

// Existing pieces leave one after another, child 0 first, each (PlayingTime - 0.5) / n apart,
// and end up children of the target; with the default 0.5 s they all leave at once and the
// bowl shows at once.
TEST_F(PouringTest, ExistingPiecesMoveIntoTheTargetInTurn) {
  for (float playingTime : {0.5f, 1.1f}) {
    SCOPED_TRACE(playingTime);
    Ref<game::DaoGuTi2> pour = Container()->gameObject().AddComponent<game::DaoGuTi2>();
    pour->PlayingTime = playingTime;
    pour->moveItemParent = MakeRect("Jar", pour->transform());
    // The references are kept in child order, because the pieces leave the jar and could no longer
    // be reached through it.
    std::vector<Ref<Transform>> pieces;
    for (const char* n : {"A", "B", "C"})
      pieces.push_back(Ref<Transform>(&MakeImage(n, *pour->moveItemParent)->transform()));
    pour->moveTargetParent = MakeRect("Pot", canvas_->transform(), {300, -300});
    pour->showItem = Bowl();
    Step();
    EXPECT_FLOAT_EQ(flyIn_->PlayingTime, playingTime);
    pour->Play();
    const double start = Time::time();
    // For 1.1 s the gap is 0.2 s, giving arrivals at 0.5, 0.7 and 0.9 s. For 0.5 s it is exactly
    // 0, so the comparison with 0 below is reliable.
    const float gap = (playingTime - 0.5f) / 3;
    for (int i = 0; i < 3; ++i) {
      // The wait is worked out from the start each time, so overshooting by part of a frame does
      // not add up from piece to piece.
      StepFor(start + 0.5 + gap * i + 0.02 - Time::time());
      // After arrival i, pieces 0 to i must belong to the target and later ones must not, unless
      // there is no gap and they arrive together.
      for (int j = 0; j < 3; ++j)
        EXPECT_EQ(pieces[j]->parent() == pour->moveTargetParent.get(), j <= i || gap == 0)
            << "piece " << j << " after the arrival of piece " << i;
    }
    EXPECT_TRUE(Vec2::Distance(Vec2(pieces[2]->position()), Vec2(Pos("Pot"))) <= 0.36f);
    EXPECT_FLOAT_EQ(Alpha(pour->showItem), 1);
    EXPECT_EQ(Plays("小成功"), 1);
    // The next round makes objects with the same names and expects one success sound again, so the
    // old objects and the sound records must go first.
    for (const char* n : {"FlyIn", "Bowl", "Pot"})
      DestroyImmediate(*Find(n));
    engine().Get<SoundPlayer>().ClearRecords();
  }
}

// The stream grows for 0.5 s, stays p = pourTotalTime - 1 seconds while the bowl fills, drains
// from the top for 0.5 s, then finMsg; below 1 s of pour it drains as soon as it has grown.
TEST_F(PouringTest, LiquidStreamGrowsStaysAndDrains) {
  // A total of 2 s gives a stay of 1 s; 0.6 s would give a negative stay, which is taken as 0.
  for (float total : {2.0f, 0.6f}) {
    SCOPED_TRACE(total);
    Ref<game::DaoYeTi> pour = Container()->gameObject().AddComponent<game::DaoYeTi>();
    pour->pourTotalTime = total;
    pour->waterInsideIdleImage = MakeRect("Milk", pour->transform());
    pour->waterInsidePouringImage = MakeRect("MilkTilted", pour->transform());
    pour->waterOutsideImage = MakeImage("Stream", pour->transform());
    pour->showItem = Bowl();
    pour->EditorInit();
    pour->finMsg.TargetGO =
        &GameObject::Create("Probe")->AddComponent<JournalProbe>()->gameObject();
    // The probe writes into the test's own journal, so the arrival of finMsg shows up there as
    // "message".
    pour->finMsg.TargetGO->GetComponent<JournalProbe>()->journal = &journal_;
    int started = 0;
    pour->startEvent.AddListener([&] { ++started; });
    Step();
    EXPECT_FLOAT_EQ(flyIn_->PlayingTime, total);
    EXPECT_FLOAT_EQ(Alpha(pour->waterInsideIdleImage), 1);
    EXPECT_FLOAT_EQ(Alpha(pour->waterInsidePouringImage), 0);
    Image& stream = *pour->waterOutsideImage;
    pour->Play();
    Begin();
    EXPECT_EQ(Plays("倒牛奶"), 1);
    const float p = std::max(0.0f, total - 1);
    Until(0.25);
    // Half of the 0.5 s growth has passed, and OutQuad gives 1 - (1 - 0.5)² = 0.75.
    EXPECT_NEAR(stream.fillAmount(), 0.75, 0.05) << "OutQuad halfway";
    Until(0.47);
    // startEvent belongs to the moment the stream has grown, not to the call of Play.
    EXPECT_EQ(started, 0);
    // Filling from the top makes the stream lengthen downwards. Moving the origin to the bottom
    // for the drain makes its upper end empty first.
    EXPECT_EQ(stream.fillOrigin, game::DaoYeTi::kTop);
    Until(0.53);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(stream.fillOrigin, game::DaoYeTi::kBottom) << "drains away from the top";
    // Without a stay the stream is already shrinking at 0.53 s, so a full stream can be expected
    // only in the longer case.
    if (p > 0) {
      EXPECT_FLOAT_EQ(stream.fillAmount(), 1);
      Until(0.47 + p);
      EXPECT_FLOAT_EQ(stream.fillAmount(), 1) << "it stays while the bowl fills";
      EXPECT_LT(Alpha(pour->showItem), 1);
    }
    Until(0.75 + p);
    // Halfway through the drain the same easing has taken away 0.75 of the stream, leaving 0.25.
    EXPECT_NEAR(stream.fillAmount(), 0.25, 0.05);
    EXPECT_TRUE(journal_.empty());
    // Growth, stay and drain end at 1 + p, so this looks at 2.03 s for the long pour and at 1.03 s
    // for the short one.
    Until(1.03 + p);
    EXPECT_FLOAT_EQ(stream.fillAmount(), 0);
    EXPECT_FLOAT_EQ(Alpha(pour->showItem), 1);
    EXPECT_NEAR(Alpha(pour->waterInsidePouringImage), 0, 1e-4);
    EXPECT_EQ(journal_, std::vector<std::string>{"message"});
    for (const char* n : {"FlyIn", "Bowl", "Probe"})
      DestroyImmediate(*Find(n));
    // The journal is shared by both rounds; an old "message" would fail the check that it is still
    // empty during the drain.
    journal_.clear();
    engine().Get<SoundPlayer>().ClearRecords();
  }
}

// Powder: the resting contents give way to the pouring picture in 0.5 s, which then fades down
// over the pour; the bowl's start comes at 0.5 s; the powder falls and is not stopped.
TEST_F(PouringTest, PowderCrossFadesAndStartsTheBowlHalfASecondIn) {
  Ref<game::DaoLiZi> pour = Container()->gameObject().AddComponent<game::DaoLiZi>();
  pour->InsideIdleImage = MakeRect("Flour", pour->transform());
  pour->InsidePouringImage = MakeRect("FlourTilted", pour->transform());
  pour->AlphaChange = 0.6f;
  pour->OutsideParticle =
      MakeRect("Dust", pour->transform())->gameObject().AddComponent<ParticleSystem>();
  pour->hideItem = MakeRect("EmptyBowl", canvas_->transform());
  int started = 0, finished = 0;
  pour->startEvent.AddListener([&] { ++started; });
  pour->finEvent.AddListener([&] { ++finished; });
  Step();
  EXPECT_FLOAT_EQ(flyIn_->PlayingTime, 2);
  EXPECT_FALSE(pour->OutsideParticle->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(Alpha(pour->InsidePouringImage), 0);
  pour->Play();
  Begin();
  EXPECT_EQ(Plays("倒面粉"), 1);
  EXPECT_TRUE(pour->OutsideParticle->isPlaying());
  Until(0.47);
  EXPECT_EQ(started, 0);
  Until(0.53);
  EXPECT_EQ(started, 1);
  EXPECT_FLOAT_EQ(Alpha(pour->InsideIdleImage), 0);
  // Only about 0.03 s of the 2 s fade has passed, so the tilted picture must still be almost
  // opaque.
  EXPECT_GT(Alpha(pour->InsidePouringImage), 0.95) << "just begun fading down";
  Until(2.53);
  // AlphaChange is the amount taken off, not the opacity reached: 1 - 0.6 = 0.4, at the end of the
  // fade 2.5 s after Play.
  EXPECT_NEAR(Alpha(pour->InsidePouringImage), 0.4, 1e-4);
  EXPECT_FLOAT_EQ(Alpha(pour->hideItem), 0);
  EXPECT_TRUE(pour->OutsideParticle->gameObject().activeSelf());
  EXPECT_EQ(finished, 0) << "only Finish ends it";
  pour->Finish();
  EXPECT_EQ(finished, 1);
}

// A dragged container reaching a pouring target is snapped into the slot and held there, and
// handed back 1.7 s (pieces) or 1.2 s (powder) after it arrived; the only target done, it goes
// home and finishes.
TEST_F(PouringTest, SnappedContainersPourAndAreHandedBack) {
  // One kind of pouring target: setUp puts its component on the target and fills in the fields,
  // handBack is the time in seconds from arrival to release of the container, and poured checks
  // the result just before that.
  struct Row {
    std::string name;
    std::function<void(GameObject&, Ref<RectTransform> slot)> setUp;
    double handBack;
    std::function<void()> poured;
  };
  const std::vector<Row> rows = {
      {"pieces",
       [&](GameObject& t, Ref<RectTransform> slot) {
         auto anim = t.AddComponent<game::DaoGuTiAnim>();
         anim->slot = slot;
         anim->moveItemParent = MakeRect("Jar", t.transform());
         MakeImage("Bean", *anim->moveItemParent);
         anim->moveTargetParent = MakeRect("Pot", canvas_->transform(), {300, -300});
       },
       1.7, [&] { EXPECT_EQ(Find("Bean")->transform().parent(), &Find("Pot")->transform()); }},
      {"powder",
       [&](GameObject& t, Ref<RectTransform> slot) {
         auto anim = t.AddComponent<game::DaoLiZiAnim>();
         anim->slot = slot;
         anim->displayItem = MakeRect("Dough", canvas_->transform());
         anim->hideItem = MakeRect("EmptyBowl", canvas_->transform());
         anim->liZi = MakeRect("Dust", t.transform())->gameObject().AddComponent<ParticleSystem>();
       },
       1.2,
       [&] {
         EXPECT_FLOAT_EQ(Alpha(Ref<Transform>(&Find("Dough")->transform())), 1);
         EXPECT_FLOAT_EQ(Alpha(Ref<Transform>(&Find("EmptyBowl")->transform())), 0);
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Ref<DragItem> jug = MakeItem("Jug");
    Ref<Image> target = MakeTarget("Bowl", {300, 0});
    Ref<RectTransform> slot = MakeRect("Slot", target->transform(), {0, 120});
    slot->set_localEulerAngles({0, 0, -60});
    // The component must have its slot and pictures before the next step, in which it starts up.
    row.setUp(target->gameObject(), slot);
    Step();
    Watch(jug);
    jug->ChangeTarget(Ref<Transform>(&target->transform()));
    jug->Play();
    touch_.PressOn("Jug");
    touch_.MoveTo(Screen(target->transform()), 6);
    ASSERT_TRUE(jug->isInAction);
    // The hand-back time runs from the arrival, so it is noted before the finger lifts.
    const double arrived = Time::time();
    // The finger lets go while the target holds the jug; this must not send it home, and the
    // checks below find it in the slot.
    touch_.Release();
    StepFor(0.25);
    EXPECT_EQ(jug->transform().parent(), slot.get());
    EXPECT_LT(Vec3::Distance(jug->transform().position(), slot->position()), 1e-3);
    // The slot is turned by -60 degrees, and the angle reads back within a full turn as 360 - 60 =
    // 300.
    EXPECT_NEAR(jug->transform().eulerAngles().z, 300, 0.01) << "tilted with the slot";
    // The hold is checked 0.05 s to either side of its end: at 1.65 and 1.75 s for the pieces, at
    // 1.15 and 1.25 s for the powder.
    StepFor(arrived + row.handBack - 0.05 - Time::time());
    EXPECT_TRUE(jug->isInAction);
    row.poured();
    StepFor(0.1);
    EXPECT_FALSE(jug->isInAction);
    EXPECT_TRUE(jug->isFinish);
    StepFor(0.3);
    EXPECT_EQ(jug->transform().parent(), &shelf_->transform()) << "home again";
    // The list covers both rows, so some names are not found and are skipped. "Step" stands twice
    // because each pass removes one object, and two may bear that name.
    for (const char* n : {"Jug", "Bowl", "Pot", "Dough", "EmptyBowl", "Step", "Step"})
      if (Ref<GameObject> g = Find(n)) DestroyImmediate(*g);
    journal_.clear();
  }
}

}  // namespace
