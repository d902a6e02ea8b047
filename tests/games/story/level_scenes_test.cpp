// The shipped story scenes played end to end by touch scripts: the level map reached from the
// app's map, and each level from its start to the scene it requests.
#include <algorithm>
#include <cmath>

#include "ads/map_scene.h"
#include "data/globe.h"
#include "games/story/lv1_body_check.h"
#include "games/story/lv2_gym_games.h"
#include "games/story/lv2_sports.h"
#include "games/story/score_count.h"
#include "games/story/stage_show.h"
#include "games/story/tan_tiao_game.h"
#include "platform/capture.h"
#include "platform/prefs.h"
#include "platform/random.h"
#include "presentation/victory_view.h"
#include "presentation/view_item_display.h"
#include "scene_play.h"

namespace {

using story_tests::ScenePlayTest;

class LevelScenesTest : public ScenePlayTest {
 protected:
  // Scenes a play reaches that ship with other games (or not yet): empty stand-ins.
  void StandIn(const std::string& name) {
    if (!engine().SceneExists(name))
      engine().RegisterSceneBuilder(name, [] { engine::GameObject::Create("StandIn"); });
  }
  void Clear() { engine().Get<engine::SoundPlayer>().ClearRecords(); }
  // The error lines logged so far: a shipped scene plays without any.
  std::vector<std::string> Errors() const {
    std::vector<std::string> out;
    for (const auto& l : log_.lines())
      if (l.level == engine::LogLevel::Error) out.push_back(l.text);
    return out;
  }
  void TearDown() override { EXPECT_EQ(Errors(), std::vector<std::string>{}); }
};

// From the app's map into the story's level map; each level button asks for its scene after the
// map's wait and stores the level, and a second tap meanwhile is ignored.
TEST_F(LevelScenesTest, LevelMapIsReachedFromTheMapAndOpensEachLevel) {
  for (const char* s : {"Lv1", "Lv2", "Lv3", "Lv5"})
    StandIn(s);
  ASSERT_TRUE(engine().LoadScene("Map"));
  ASSERT_TRUE(Play("levelmap_from_map.json"));
  ASSERT_TRUE(ReachScene("LevelMap"));
  const struct {
    const char* script;
    const char* scene;
    int level;
  } levels[] = {{"levelmap_level1.json", "Lv1", 0},
                {"levelmap_level2.json", "Lv2", 1},
                {"levelmap_level3.json", "Lv3", 2},
                {"levelmap_level4.json", "Lv5", 3}};
  for (const auto& l : levels) {
    SCOPED_TRACE(l.scene);
    if (ActiveScene() != "LevelMap") {
      ASSERT_TRUE(engine().LoadScene("LevelMap"));
      Step();
    }
    Clear();
    const double t0 = engine::Time::time();
    ASSERT_TRUE(Play(l.script));
    RunUntil([] { return LoadRequested(); }, 5);
    EXPECT_NEAR(engine::Time::time() - t0, 0.5 + game::MapSceneTemplate::kLeaveDelay, 0.1);
    EXPECT_EQ(game::PlayerSaveData::GetLastLevel(), l.level);
    const auto sounds = SoundNames();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "click_btn"), 1)
        << "the second tap is ignored";
    ASSERT_TRUE(ReachScene(l.scene));
  }
}

// Level 1: the dialogue tapped through, the person dragged onto the scale, rod and scan, the
// report with its counted score and cheer, the closing dialogue and the photo studio, which
// asks for "Lv5". The level stores nothing.
TEST_F(LevelScenesTest, Lv1PlaysFromTheBodyCheckToThePhotoStudio) {
  StandIn("Lv5");
  ASSERT_TRUE(engine().LoadScene("Lv1"));
  Clear();
  ASSERT_TRUE(Play("lv1_play.json"));
  EXPECT_EQ(ActiveScene(), "Lv5");
  const auto cheer = SoundTimes(game::TiZhiBaoGaoAnim::kCheerSound);
  ASSERT_EQ(cheer.size(), 1u);
  // The score counts for the 1.5 s before the cheer (the dialogue's taps tick the same sound).
  std::vector<double> ticks;
  for (double t : SoundTimes(game::ScoreCount::kTickSound))
    if (t > cheer[0] - 1.6 && t < cheer[0]) ticks.push_back(t);
  ASSERT_GE(ticks.size(), 10u) << "the score ticks while it counts";
  for (std::size_t i = 1; i < ticks.size(); ++i)
    EXPECT_GE(ticks[i] - ticks[i - 1], 0.1 - 1e-6) << "at most ten ticks a second";
  EXPECT_GT(cheer[0], ticks.back()) << "the cheer follows the count";
  EXPECT_FALSE(engine::prefs::HasKey(game::PlayerSaveData::PassedLevelKey));
  EXPECT_FALSE(engine::prefs::HasKey(game::PlayerSaveData::LastLevelKey));
}

// Level 2 won: the dialogue, the tap and the countdown, the treadmill stepped through, each
// track dragged fifteen times and more, then the trampoline moved under the balloons (a seeded
// random), and the victory panel's next button asks for the level map.
TEST_F(LevelScenesTest, Lv2IsWonThroughEveryGame) {
  engine::random::Seed(2);
  ASSERT_TRUE(engine().LoadScene("Lv2"));
  Clear();
  ASSERT_TRUE(Play("lv2_win.json"));
  EXPECT_EQ(ActiveScene(), "LevelMap");
  const auto sounds = SoundNames();
  auto count = [&](const std::string& n) { return std::count(sounds.begin(), sounds.end(), n); };
  EXPECT_GE(count(game::CountDown::kSound), 2) << "the countdown's pictures";
  EXPECT_GE(count(game::QiQiuItem::kPopSound), 6) << "six balloons popped at least";
  EXPECT_EQ(count(game::VictoryView::kSound), 1);
  EXPECT_GE(count(game::Lv2ClockCtrl::kTickSound), 5 * 38) << "the stopwatch ran for every game";
  const auto order = std::find(sounds.begin(), sounds.end(), game::CountDown::kSound);
  const auto victory = std::find(sounds.begin(), sounds.end(), game::VictoryView::kSound);
  EXPECT_LT(order, victory);
}

// A track game left short: at its limit the failure view covers the level and takes every touch;
// its restart button reloads the level.
TEST_F(LevelScenesTest, Lv2ShortTrackFailsAndRestarts) {
  ASSERT_TRUE(engine().LoadScene("Lv2"));
  Clear();
  ASSERT_TRUE(Play("lv2_short_track.json"));
  auto failure = engine::Find("Canvas/ShiBaiView")->GetComponent<game::ViewItemDisplay>();
  RunUntil([&] { return failure->isShowing(); }, 10);
  ASSERT_TRUE(failure->isShowing());
  Step(0.5);
  const auto hits = HitNames(testing_support::TouchDriver::ScreenPointOf("Canvas/ContinueBtn2"));
  ASSERT_FALSE(hits.empty());
  EXPECT_TRUE(hits.front() == "ShiBaiView" || hits.front() == "chongKaiBtn" ||
              hits.front() == "Label" || hits.front() == "Title")
      << "the failure view is on top: " << hits.front();
  auto arm = engine::Find("Canvas/ArmGame")->GetComponent<game::Lv2BiLiXunLianGame>();
  EXPECT_EQ(arm->score, 10);
  EXPECT_FALSE(arm->isPlaying);
  const auto oldLevel = game::Lv2GameManager::Instance();
  ASSERT_TRUE(Play("lv2_restart.json"));
  EXPECT_TRUE(LoadRequested()) << "the restart asks for the level again";
  ASSERT_TRUE(ReachScene("Lv2"));
  EXPECT_FALSE(oldLevel) << "a new level";
  auto fresh = engine::Find("Canvas/ShiBaiView")->GetComponent<game::ViewItemDisplay>();
  EXPECT_FALSE(fresh->isShowing());
}

// Level 5: the show starts itself with the dancers; both buttons pressed, a bottle poured, the
// dancers' poses in time, the victory panel 5 s after the start, and its next button asks for the
// level map.
TEST_F(LevelScenesTest, Lv5ShowPlaysToItsVictoryPanel) {
  engine::random::Seed(5);
  ASSERT_TRUE(engine().LoadScene("Lv5"));
  Clear();
  const double t0 = engine::Time::time();
  ASSERT_TRUE(Play("lv5_show.json"));
  auto show = engine::Find("Show")->GetComponent<game::Lv5BiaoYanCtrl>();
  EXPECT_EQ(show->lightIndex, 1);
  EXPECT_TRUE(engine::Find("Canvas/Light1")) << "the first press shows light 1";
  EXPECT_FALSE(engine::Find("Canvas/Light0"));
  EXPECT_TRUE(engine::Find("Canvas/Effect1"));
  auto dancer = engine::Find("Canvas/Dancer1")->GetComponent<game::TiaoWu_Animi>();
  ASSERT_EQ(dancer->lists.size(), 8u);
  RunUntil([&] { return !SoundTimes(game::VictoryView::kSound).empty(); }, 5);
  ASSERT_EQ(SoundTimes(game::VictoryView::kSound).size(), 1u);
  EXPECT_NEAR(SoundTimes(game::VictoryView::kSound)[0] - t0, 5, 0.05);
  {
    // The poured bottle is still leaving as the panel shows; the panel stands over it although
    // the bottle keeps the sorting it took when dragged.
    Step(0.1);
    const engine::Vec2 bottle = testing_support::TouchDriver::ScreenPointOf("Bottle1");
    const engine::Vec2 card =
        testing_support::TouchDriver::ScreenPointOf("Canvas/VictoryPanel/group_fade");
    ASSERT_LT(std::fabs(bottle.x - card.x), 430) << "the bottle passes behind the panel's card";
    ASSERT_LT(std::fabs(bottle.y - card.y), 330);
    auto shown = engine::ScreenCapture::CaptureScreenshotAsTexture();
    auto poured = engine::Find("Bottle1");
    poured->SetActive(false);
    auto hidden = engine::ScreenCapture::CaptureScreenshotAsTexture();
    poured->SetActive(true);
    const int x = static_cast<int>(bottle.x), y = static_cast<int>(bottle.y);
    EXPECT_EQ(shown->GetPixel(x, y), hidden->GetPixel(x, y)) << "the bottle shows over the panel";
  }
  // Poses 1, 2, 3 at 0, 2 and 4 s: pose 3 now, in both dancers.
  for (const char* d : {"Canvas/Dancer1", "Canvas/Dancer2"}) {
    auto dn = engine::Find(d)->GetComponent<game::TiaoWu_Animi>();
    EXPECT_TRUE(dn->anims[3]->gameObject().activeSelf()) << d;
    EXPECT_FALSE(dn->anims[2]->gameObject().activeSelf()) << d;
  }
  EXPECT_EQ(dancer->anims[3]->CurrentAnimation(), "ren1");
  const auto pour = SoundTimes(game::JiaJiuPour::kPourSound);
  ASSERT_EQ(pour.size(), 1u) << "the bottle poured";
  const auto cheers = SoundTimes(game::Lv5BiaoYanCtrl::kCheerSound);
  ASSERT_FALSE(cheers.empty());
  EXPECT_LT(cheers[0] - t0, 0.1) << "the cheering starts with the show";
  ASSERT_TRUE(Play("lv5_next.json"));
  EXPECT_EQ(ActiveScene(), "LevelMap");
}

}  // namespace
