// The free-build puzzle: the shipped scene "拼图" played by touch scripts (pieces dragged out and
// tapped, placed, removed, thrown away, scaled and turned, the next button and the victory
// panel), the stored layout rebuilt exactly, connectivity to the base area, and bad records.
#include <algorithm>
#include <cmath>

#include "games/story/puzzle.h"
#include "interaction/trigger_activation.h"
#include "platform/prefs.h"
#include "platform/record_json.h"
#include "presentation/particle_manager.h"
#include "presentation/victory_view.h"
#include "presentation/view_item_display.h"
#include "scene_play.h"

namespace {

using engine::Ref;
using game::PuzzleCtrl;
using game::PuzzleItem;
using story_tests::ScenePlayTest;

constexpr const char* kScene = "拼图";

class PuzzleTest : public ScenePlayTest {
 protected:
  void Clear() { engine().Get<engine::SoundPlayer>().ClearRecords(); }
  std::vector<std::string> Errors() const {
    std::vector<std::string> out;
    for (const auto& l : log_.lines())
      if (l.level == engine::LogLevel::Error) out.push_back(l.text);
    return out;
  }
  int Plays(const std::string& name) { return engine().Get<engine::SoundPlayer>().PlayCount(name); }
  static PuzzleCtrl& Ctrl() { return *PuzzleCtrl::Instance; }
  // The standing pieces of the factory area, in child order.
  static std::vector<Ref<PuzzleItem>> Pieces() {
    std::vector<Ref<PuzzleItem>> out;
    for (engine::Transform* t : Ctrl().factoryArea->children())
      if (t->gameObject().activeSelf())
        if (Ref<PuzzleItem> p = t->gameObject().GetComponent<PuzzleItem>())
          if (!p->removing()) out.push_back(p);
    return out;
  }
  static std::vector<std::string> Keys() {
    std::vector<std::string> out;
    for (const auto& p : Pieces())
      out.push_back(p->key);
    return out;
  }
  // Star effects made under the factory area.
  static int Stars() {
    int n = 0;
    for (engine::Transform* t : Ctrl().factoryArea->children())
      if (t->gameObject().name().rfind(PuzzleItem::kEffect, 0) == 0) ++n;
    return n;
  }
  static std::string Entry(const std::string& key, engine::Vec3 pos, float angle = 0,
                           float scale = 1) {
    PuzzleItem::PuzzleItemData d{key, pos, {0, 0, angle}, {scale, scale, 1}};
    return engine::ToJson(d);
  }
  // Loads the scene with the given stored layout and lets contacts settle.
  void LoadWith(const std::string& record, bool editor = true) {
    engine::prefs::SetString(PuzzleCtrl::kRecordKey, record);
    ASSERT_TRUE(engine().LoadScene(kScene));
    Ctrl().PuzzleItemEditor = editor;
    StepFrames(3);
  }
  static bool Showing(const Ref<engine::GameObject>& go) {
    return go->GetComponent<game::ViewItemDisplay>()->isShowing();
  }
};

// The whole step as a child plays it, then the layout rebuilt when the scene is entered again.
TEST_F(PuzzleTest, BuildsAPictureSavesItAndRebuildsItExactly) {
  ASSERT_TRUE(engine().LoadScene(kScene));
  // The story's effect table: long enough, with the removal's star.
  const auto& effects = game::ParticleManager::Instance()->particlePathArray;
  EXPECT_GE(effects.size(), 16u);
  EXPECT_NE(std::find(effects.begin(), effects.end(), "Particle/Star"), effects.end());
  EXPECT_EQ(effects.front(), "Particle/Success_ribbon");
  Clear();
  ASSERT_TRUE(Play("puzzle_build.json"));
  // Two placed by drag-out, one tapped in, one scaled and turned, one last: the loose triangle
  // and the square thrown on the can are gone.
  ASSERT_EQ(Keys(), (std::vector<std::string>{"Square", "Bar", "Window", "Bar", "Triangle"}));
  EXPECT_EQ(Plays(PuzzleItem::kRemoveSound), 2) << "the loose piece and the thrown copy";
  EXPECT_EQ(Plays(game::PuzzleItemCreater::kSound), 7);
  EXPECT_EQ(Plays(game::OperatingArmCtrl::kButtonSound), 2);
  const auto pieces = Pieces();
  for (const auto& p : pieces) {
    SCOPED_TRACE(p->key);
    EXPECT_TRUE(p->isFirm);
  }
  // The tapped window slid in to the middle and was then put on the bar, so that it reaches the
  // base: a piece left standing apart goes pale at the next check and goes at the next placing.
  EXPECT_NEAR(pieces[2]->transform().localPosition().x, -260, 1);
  EXPECT_NEAR(pieces[2]->transform().localPosition().y, -190, 1);
  const engine::Transform& turned = pieces[3]->transform();
  EXPECT_FLOAT_EQ(pieces[3]->scaleValue, 0.6f);
  EXPECT_NEAR(turned.localScale().x, 1.32f, 1e-5);
  EXPECT_NEAR(turned.localEulerAngles().z, 330, 1e-3);
  EXPECT_FALSE(Ctrl().nextBtnIsShow) << "five pieces are not enough";
  EXPECT_FALSE(Showing(Ctrl().nextBtn));

  ASSERT_TRUE(Play("puzzle_sixth.json"));
  EXPECT_EQ(Pieces().size(), 6u);
  EXPECT_TRUE(Ctrl().nextBtnIsShow);
  EXPECT_TRUE(Showing(Ctrl().nextBtn)) << "shown with the sixth piece";

  Clear();
  const double t0 = engine::Time::time();
  ASSERT_TRUE(Play("puzzle_next.json"));
  const std::string record = engine::prefs::GetString(PuzzleCtrl::kRecordKey);
  std::string expected;
  for (const auto& p : Pieces())
    expected += p->Save() + "|";
  EXPECT_EQ(record, expected);
  EXPECT_EQ(std::count(record.begin(), record.end(), '|'), 6);
  EXPECT_EQ(record.rfind("{\"key\":\"Square\",\"position\":{\"x\":", 0), 0u) << record;
  ASSERT_EQ(SoundTimes(PuzzleCtrl::kNextSound).size(), 1u);
  const double next = SoundTimes(PuzzleCtrl::kNextSound)[0];
  RunUntil([&] { return !SoundTimes(game::VictoryView::kSound).empty(); }, 3);
  ASSERT_EQ(SoundTimes(game::VictoryView::kSound).size(), 1u);
  EXPECT_NEAR(SoundTimes(game::VictoryView::kSound)[0] - next, PuzzleCtrl::kFinishDelay, 0.05);
  EXPECT_GT(next, t0);
  EXPECT_FALSE(Showing(Ctrl().nextBtn));
  EXPECT_FALSE(Showing(Ctrl().classBtn));
  ASSERT_TRUE(Play("puzzle_victory_next.json"));
  EXPECT_EQ(ActiveScene(), "Map");

  // Entered again: the same pieces where they were, and the same text saved.
  ASSERT_TRUE(engine().LoadScene(kScene));
  StepFrames(3);
  EXPECT_EQ(Keys(),
            (std::vector<std::string>{"Square", "Bar", "Window", "Bar", "Triangle", "Square"}));
  EXPECT_NEAR(Pieces()[3]->transform().localEulerAngles().z, 330, 1e-3);
  EXPECT_FLOAT_EQ(Pieces()[3]->scaleValue, 0.5f) << "a rebuilt piece keeps its template's value";
  Ctrl().Save();
  EXPECT_EQ(engine::prefs::GetString(PuzzleCtrl::kRecordKey), record);
  EXPECT_EQ(Errors(), std::vector<std::string>{});
}

// The road from the app's map.
TEST_F(PuzzleTest, IsReachedFromTheMap) {
  ASSERT_TRUE(engine().LoadScene("Map"));
  ASSERT_TRUE(Play("puzzle_from_map.json"));
  EXPECT_TRUE(ReachScene(kScene));
  EXPECT_TRUE(PuzzleCtrl::Instance);
}

// Floats read back exactly, odd ones included.
TEST_F(PuzzleTest, RecordTextSurvivesARebuild) {
  const std::string record = Entry("Square", {-300.3f, -330.1f, 0}, 47.3f, 0.7f) + "|" +
                             Entry("Bar", {0.1f, 1e-7f, 0}, 359.99f, 1.9999f) + "|";
  LoadWith(record);
  EXPECT_EQ(Keys(), (std::vector<std::string>{"Square", "Bar"}));
  EXPECT_EQ(Pieces()[0]->transform().localPosition(), (engine::Vec3{-300.3f, -330.1f, 0}));
  Ctrl().Save();
  EXPECT_EQ(engine::prefs::GetString(PuzzleCtrl::kRecordKey), record);
}

// Bad entries are skipped with an error; every good entry, before or after them, is rebuilt.
TEST_F(PuzzleTest, BadStoredEntriesAreSkippedAndTheRestRebuilt) {
  const struct {
    const char* what;
    std::string entry;
  } bad[] = {
      {"not JSON", "{\"key\":"},
      {"not an object", "[1,2,3]"},
      {"a key of the wrong kind", "{\"key\":5}"},
      {"a path up", Entry("../story/ParticleManager", {})},
      {"a sub-folder", Entry("sub/Square", {})},
      {"a back-slash", Entry("..\\Square", {})},
      {"the folder itself", Entry(".", {})},
      {"an empty key", Entry("", {})},
      {"no such template", Entry("Nope", {})},
      {"a number out of range", "{\"key\":\"Square\",\"position\":{\"x\":1e39,\"y\":0,\"z\":0}}"},
  };
  std::string record = Entry("Square", {-300, -330, 0}) + "||";
  for (const auto& b : bad)
    record += b.entry + "|";
  record += Entry("Bar", {-300, -255, 0}) + "|";
  LoadWith(record);
  EXPECT_EQ(Keys(), (std::vector<std::string>{"Square", "Bar"}));
  const auto errors = Errors();
  EXPECT_EQ(std::count_if(errors.begin(), errors.end(),
                          [](const std::string& e) { return e.rfind("PuzzleItem: ", 0) == 0; }),
            std::ssize(bad))
      << "one line per bad entry";
  EXPECT_EQ(Ctrl().factoryArea->childCount(), 2) << "no template outside the piece folder";
  // Nothing is written back until next is pressed.
  EXPECT_EQ(engine::prefs::GetString(PuzzleCtrl::kRecordKey), record);
}

// A stored layout far longer than any picture (600 copies of one piece at one place, each
// touching every other): the pieces come a batch a frame up to the cap, the rest are dropped with
// one warning, and the frames keep coming over a stretch of the clock.
TEST_F(PuzzleTest, ALongStoredLayoutIsCappedAndBuiltOverFramesThatKeepComing) {
  std::string record;
  for (int i = 0; i < PuzzleCtrl::kMaxPieces + 100; ++i)
    record += Entry("Square", {-300, -330, 0}) + "|";
  engine::prefs::SetString(PuzzleCtrl::kRecordKey, record);
  ASSERT_TRUE(engine().LoadScene(kScene));
  Step();
  // Start and the first frame's update each rebuild a batch.
  EXPECT_EQ(Pieces().size(), static_cast<std::size_t>(2 * PuzzleCtrl::kPiecesPerFrame));
  const long long first = engine::Time::frameCount();
  StepFor(2);
  EXPECT_EQ(engine::Time::frameCount() - first, 120);
  EXPECT_EQ(Pieces().size(), static_cast<std::size_t>(PuzzleCtrl::kMaxPieces));
  EXPECT_EQ(log_.Count("the stored layout holds 100 entries past the 500 pieces"), 1);
  EXPECT_EQ(Ctrl().puzzleStartArea->collisionGOs.size(),
            static_cast<std::size_t>(PuzzleCtrl::kMaxPieces));
  // The picture still plays: a press picks a piece up.
  touch_.Tap(testing_support::TouchDriver::ScreenPointOf(Pieces().back()->gameObject()));
  StepFrames(2);
  EXPECT_TRUE(Ctrl().pickUpGO);
}

// With the editor off the rebuilt pieces are a still picture: no piece, no collider, no target.
TEST_F(PuzzleTest, WithoutTheEditorRebuiltPiecesAreAStillPicture) {
  const std::string record = Entry("Square", {-300, -330, 0}) + "|";
  LoadWith(record, false);
  ASSERT_EQ(Ctrl().factoryArea->childCount(), 1);
  engine::GameObject& piece = Ctrl().factoryArea->GetChild(0)->gameObject();
  EXPECT_FALSE(piece.GetComponent<PuzzleItem>());
  EXPECT_FALSE(piece.GetComponent<engine::Collider2D>());
  EXPECT_FALSE(piece.GetComponent<game::TriggerActivation>());
  EXPECT_EQ(Ctrl().puzzleStartArea->collisionGOs.size(), 0u) << "it touches nothing";
  touch_.Tap(testing_support::TouchDriver::ScreenPointOf(piece));
  StepFrames(2);
  EXPECT_TRUE(piece.activeSelf()) << "a press picks nothing up";
  EXPECT_FALSE(Ctrl().pickUpGO);
  Ctrl().Save();
  EXPECT_EQ(engine::prefs::GetString(PuzzleCtrl::kRecordKey), record) << "the layout is kept";
}

// A chain from the base area is firm; breaking one contact makes the pieces beyond it loose.
TEST_F(PuzzleTest, ConnectivityFollowsTouchingPiecesFromTheBaseArea) {
  LoadWith(Entry("Square", {-300, -330, 0}) + "|" + Entry("Square", {-300, -220, 0}) + "|" +
           Entry("Square", {-300, -110, 0}) + "|" + Entry("Square", {300, 200, 0}) + "|");
  auto p = Pieces();
  ASSERT_EQ(p.size(), 4u);
  Ctrl().CheckAllItem();
  auto alpha = [](const Ref<PuzzleItem>& i) {
    return i->gameObject().GetComponent<engine::CanvasGroup>()->alpha();
  };
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(p[i]->isFirm) << i;
    EXPECT_EQ(alpha(p[i]), 1) << i;
  }
  EXPECT_FALSE(p[3]->isFirm);
  EXPECT_FLOAT_EQ(alpha(p[3]), PuzzleItem::kLooseAlpha);
  // The middle and top squares lifted together: they still touch each other, not the bottom.
  for (int i : {1, 2})
    p[i]->transform().set_localPosition(p[i]->transform().localPosition() + engine::Vec3{0, 60});
  StepFrames(2);
  p[0]->CheckAllItem();
  EXPECT_TRUE(p[0]->isFirm);
  EXPECT_FALSE(p[1]->isFirm);
  EXPECT_FALSE(p[2]->isFirm);
  EXPECT_FLOAT_EQ(alpha(p[2]), PuzzleItem::kLooseAlpha);
}

// Pieces lie below both the controller and the factory area: each is counted and removed once.
TEST_F(PuzzleTest, PiecesBelowTwoRootsCountAndGoOnce) {
  std::string record;
  for (int i = 0; i < 5; ++i)
    record += Entry("Window", {-400.0f + 150 * i, -340, 0}) + "|";
  record += Entry("Window", {300, 200, 0}) + "|";
  LoadWith(record);
  Clear();
  Ctrl().DestoryItem();
  EXPECT_EQ(Plays(PuzzleItem::kRemoveSound), 1);
  EXPECT_EQ(Stars(), 1);
  Ctrl().FinishCheck();
  EXPECT_FALSE(Ctrl().nextBtnIsShow) << "five standing pieces";
  // A sixth, tapped in from the catalogue.
  touch_.TapOn("SquareBtn");
  StepFor(0.7);
  EXPECT_EQ(Pieces().size(), 6u);
  EXPECT_TRUE(Ctrl().nextBtnIsShow);
}

// A piece released over the can goes with its hidden source; the emptied can is closed, and
// a piece placed earlier is never taken for the source.
TEST_F(PuzzleTest, TheCanRemovesTheThrownPieceAndItsSourceOnly) {
  LoadWith(Entry("Square", {-300, -330, 0}) + "|" + Entry("Bar", {200, -340, 0}) + "|");
  Ref<engine::GameObject> square = &Pieces()[0]->gameObject();
  Ref<engine::GameObject> bar = &Pieces()[1]->gameObject();
  const engine::Vec2 at = testing_support::TouchDriver::ScreenPointOf(*square);
  Clear();
  touch_.Press(at);
  touch_.MoveTo(at + engine::Vec2{1100, -50}, 5);
  StepFrames(2);
  auto can = engine::Find("Canvas/TrashCan")->GetComponent<game::TrashCan>();
  EXPECT_TRUE(can->isOpen);
  touch_.Release();
  StepFrames(2);
  EXPECT_FALSE(square) << "the source went with its copy";
  EXPECT_FALSE(can->isOpen);
  EXPECT_EQ(Plays(PuzzleItem::kRemoveSound), 1) << "one removal: the copy";
  StepFor(1.1);
  EXPECT_FALSE(Ctrl().operatingArmCtrl->content->GetComponentInChildren<PuzzleItem>(true))
      << "the copy is gone";
  touch_.Tap({1500, 800});
  StepFrames(2);
  EXPECT_EQ(Plays(PuzzleItem::kRemoveSound), 1) << "a later release removes nothing";
  EXPECT_EQ(Keys(), std::vector<std::string>{"Bar"});
  // A stale pick-up that stands placed is not the can's to destroy.
  Ctrl().pickUpGO = bar;
  can->DeleteItems();
  StepFrames(2);
  EXPECT_TRUE(bar);
  EXPECT_EQ(Keys(), std::vector<std::string>{"Bar"});
}

// Next while a piece is in the handle: the layout is saved without it.
TEST_F(PuzzleTest, NextWhileHoldingAPieceSavesTheOthers) {
  LoadWith(Entry("Square", {-300, -330, 0}) + "|" + Entry("Bar", {200, -340, 0}) + "|");
  Ref<engine::GameObject> held = &Pieces()[0]->gameObject();
  touch_.Press(testing_support::TouchDriver::ScreenPointOf(*held));
  StepFrames(2);
  EXPECT_FALSE(held->activeSelf());
  EXPECT_EQ(Ctrl().pickUpGO, held);
  Ctrl().NextBtnClick();
  EXPECT_EQ(engine::prefs::GetString(PuzzleCtrl::kRecordKey), Entry("Bar", {200, -340, 0}) + "|");
  touch_.Release();
}

// A copy released touching something rests in the handle with its controls shown; W and A scale
// and turn it without moving the slider's value.
TEST_F(PuzzleTest, AHeldCopyRestsWithItsControlsAndTakesTheKeys) {
  LoadWith(Entry("Square", {-300, -330, 0}) + "|");
  Ref<engine::GameObject> source = &Pieces()[0]->gameObject();
  touch_.Press(testing_support::TouchDriver::ScreenPointOf(*source));
  StepFrames(2);
  auto& arm = *Ctrl().operatingArmCtrl;
  auto slider = arm.scaleSlider->gameObject().GetComponent<engine::CanvasGroup>();
  EXPECT_EQ(slider->alpha(), 0) << "hidden while the handle moves";
  touch_.Release();
  StepFor(0.3);
  Ref<PuzzleItem> copy = arm.dragItem;
  ASSERT_TRUE(copy);
  EXPECT_TRUE(copy->isFirm);
  EXPECT_TRUE(arm.isActive) << "still in the handle";
  EXPECT_FALSE(source->activeSelf());
  EXPECT_EQ(slider->alpha(), 1);
  const float sx = copy->transform().localScale().x;
  ASSERT_TRUE(Play("puzzle_keys.json"));
  EXPECT_NEAR(copy->transform().localScale().x, sx + PuzzleItem::kKeyScaleStep, 1e-5);
  EXPECT_NEAR(copy->transform().localEulerAngles().z, PuzzleItem::kKeyTurnStep, 1e-3);
  EXPECT_FLOAT_EQ(copy->scaleValue, 0.5f);
  // The background ends the operation: the source takes the copy's place, scale and turn.
  touch_.Tap({1500, 800});
  StepFrames(2);
  EXPECT_TRUE(source->activeSelf());
  EXPECT_NEAR(source->transform().localScale().x, sx + PuzzleItem::kKeyScaleStep, 1e-5);
  EXPECT_NEAR(source->transform().localEulerAngles().z, PuzzleItem::kKeyTurnStep, 1e-3);
  EXPECT_FALSE(arm.isActive);
}

// Moving the handle to the centre point ends the operation there; a piece that left its contact
// on the way is removed.
TEST_F(PuzzleTest, MoveToCenterPlacesOrRemovesTheHeldPiece) {
  LoadWith(Entry("Square", {-300, -330, 0}) + "|");
  Ref<engine::GameObject> source = &Pieces()[0]->gameObject();
  touch_.Press(testing_support::TouchDriver::ScreenPointOf(*source));
  StepFrames(2);
  touch_.Release();
  StepFrames(2);
  auto& arm = *Ctrl().operatingArmCtrl;
  ASSERT_TRUE(arm.isActive);
  Clear();
  arm.MoveToCenter();
  StepFor(game::OperatingArmCtrl::kCenterTime + 0.1);
  EXPECT_FALSE(arm.isActive);
  EXPECT_FALSE(arm.isDraging);
  EXPECT_EQ(arm.lastMousePos, arm.centerPos->position());
  EXPECT_EQ(Plays(PuzzleCtrl::kPlaceSound), 1);
  EXPECT_EQ(Plays(PuzzleItem::kRemoveSound), 1) << "at the centre the square touches nothing";
  EXPECT_TRUE(Keys().empty());
}

// The scene's own wiring, by touch: a press on the background that ends an operation checks
// which pieces still reach the base area (pairs that only touch each other go pale and loose,
// and the next end of an operation removes those still loose), and the handle's centre button
// brings the held piece to the middle and places it there.
TEST_F(PuzzleTest, TheBackgroundChecksTheBaseAndTheCentreButtonPlacesThePiece) {
  LoadWith(Entry("Square", {-300, -330, 0}) + "|" + Entry("Square", {400, 150, 0}) + "|" +
           Entry("Square", {400, 260, 0}) + "|" + Entry("Window", {0, 0, 0}) + "|" +
           Entry("Window", {0, 90, 0}) + "|");
  auto p = Pieces();
  ASSERT_EQ(p.size(), 5u);
  for (const auto& piece : p)
    ASSERT_TRUE(piece->isFirm) << "each touches something";
  auto alpha = [](const Ref<PuzzleItem>& i) {
    return i->gameObject().GetComponent<engine::CanvasGroup>()->alpha();
  };
  auto& arm = *Ctrl().operatingArmCtrl;

  // The bottom square picked up and put down on the base; the background ends it.
  touch_.Press(testing_support::TouchDriver::ScreenPointOf(p[0]->gameObject()));
  StepFrames(2);
  touch_.Release();
  StepFor(0.3);
  ASSERT_TRUE(arm.isActive) << "it rests in the handle, touching the base";
  touch_.Tap({1500, 800});
  StepFor(0.3);
  EXPECT_FALSE(arm.isActive);
  EXPECT_TRUE(p[0]->isFirm);
  EXPECT_EQ(alpha(p[0]), 1);
  for (int i : {1, 2, 3, 4}) {
    EXPECT_FALSE(p[i]->isFirm) << i << ": the pairs reach no base";
    EXPECT_FLOAT_EQ(alpha(p[i]), PuzzleItem::kLooseAlpha) << i;
  }

  // The bottom square again, sent to the middle by the centre button: it lands on the window.
  touch_.Press(testing_support::TouchDriver::ScreenPointOf(p[0]->gameObject()));
  StepFrames(2);
  touch_.Release();
  StepFor(0.3);
  ASSERT_TRUE(arm.isActive);
  Clear();
  touch_.Tap(
      testing_support::TouchDriver::ScreenPointOf("Canvas/Handle/hand/ScaleSlider/CenterBtn"));
  StepFor(game::OperatingArmCtrl::kCenterTime + 0.3);
  EXPECT_FALSE(arm.isActive);
  EXPECT_EQ(Plays(PuzzleCtrl::kPlaceSound), 1);
  ASSERT_TRUE(p[0]);
  EXPECT_TRUE(p[0]->gameObject().activeSelf());
  const engine::Vec3 at = p[0]->transform().position(), centre = arm.centerPos->position();
  EXPECT_NEAR(at.x, centre.x, 1e-3);
  EXPECT_NEAR(at.y, centre.y, 1e-3);
  EXPECT_EQ(Keys(), (std::vector<std::string>{"Square", "Window", "Window"}))
      << "the windows it landed on are firm again; the loose pair went";
}

// A drag that starts on a catalogue piece along the list's own direction takes the piece out:
// the handle carries it and the list stops scrolling under the finger.
TEST_F(PuzzleTest, ADragAlongTheListFromAPieceMovesThePieceNotTheList) {
  LoadWith("");
  auto content = engine::Find("Canvas/ClassBtn/SampleScrollView/Viewport/Content");
  ASSERT_TRUE(content);
  const float listY = content->transform().position().y;
  const engine::Vec2 at = testing_support::TouchDriver::ScreenPointOf("SquareBtn");
  touch_.Press(at);
  touch_.MoveTo(at + engine::Vec2{0, -40}, 4);
  touch_.MoveTo(at + engine::Vec2{0, -300}, 10);
  auto& arm = *Ctrl().operatingArmCtrl;
  ASSERT_TRUE(arm.isActive) << "the piece came out with the drag";
  ASSERT_TRUE(arm.dragItem);
  EXPECT_EQ(arm.dragItem->key, "Square");
  const float moved = std::abs(content->transform().position().y - listY);
  EXPECT_LT(moved, 30) << "at most the way to the drag's threshold, not the drag's 300";
  const float handY = arm.hand->position().y, listNow = content->transform().position().y;
  touch_.MoveTo(at + engine::Vec2{0, -400}, 5);
  EXPECT_LT(arm.hand->position().y, handY) << "the handle follows the finger";
  EXPECT_EQ(content->transform().position().y, listNow) << "the list stays";
  touch_.Release();
  StepFrames(2);
}

// The slider steps and the scale range.
TEST_F(PuzzleTest, ScaleFollowsTheSliderValue) {
  LoadWith(Entry("Square", {-300, -330, 0}) + "|");
  const struct {
    float value, scale;
  } cases[] = {{0, 0.3f}, {1, 2}, {0.5f, 1.15f}, {-1, 0.3f}, {3, 2}};
  for (const auto& c : cases) {
    Pieces()[0]->ScaleChange(c.value);
    EXPECT_NEAR(Pieces()[0]->transform().localScale().x, c.scale, 1e-6) << c.value;
    EXPECT_EQ(Pieces()[0]->transform().localScale().z, 1);
  }
}

}  // namespace
