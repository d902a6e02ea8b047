// The story's step games as shipped: each entered from the level map's row of story games by its
// button, played through by a touch script of this folder on the injected clock, and back on the
// level map with the game's played-through mark on its button.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "games/story/bucket_colouring.h"
#include "games/story/drop_click_game.h"
#include "games/story/insect_hammer.h"
#include "games/story/lv2_gym_games.h"
#include "games/story/lv2_sports.h"
#include "games/story/report_card.h"
#include "games/story/story_game_mark.h"
#include "games/story/unlock_game.h"
#include "platform/graphics.h"
#include "platform/prefs.h"
#include "platform/random.h"
#include "platform/rect_transform.h"
#include "platform/skeletal.h"
#include "platform/sound.h"
#include "platform/touch_script.h"
#include "presentation/victory_view.h"
#include "support/shipped_fixture.h"
#include "support/touch_driver.h"

namespace {

using engine::Ref;

std::filesystem::path Script(const std::string& name) {
  return std::filesystem::path(GAME_SOURCE_ASSETS).parent_path() / "tests" / "games" / "story" /
         name;
}

// The row's buttons of the step games, with the scene each opens.
const std::map<std::string, std::string> kButtons = {{"CutPaperBtn", "剪纸"},
                                                     {"PaintBtn", "涂色"},
                                                     {"TreasureBtn", "宝箱"},
                                                     {"BugsBtn", "捉虫"},
                                                     {"GymBtn", "健身房"}};

class StoryStepsTest : public testing_support::ShippedAppTest {
 protected:
  StoryStepsTest() {
    LoadTables();
    engine::random::Seed(46);
  }
  void TearDown() override { EXPECT_EQ(Errors(), std::vector<std::string>{}); }

  std::vector<std::string> Errors() const {
    std::vector<std::string> out;
    for (const auto& l : log_.lines())
      if (l.level == engine::LogLevel::Error) out.push_back(l.text);
    return out;
  }
  engine::SoundPlayer& sounds() { return engine().Get<engine::SoundPlayer>(); }
  std::string ActiveScene() { return engine().activeScene().name(); }

  // The level map as a child finds it: its curtain lifted, nothing heard yet.
  void OpenLevelMap() {
    ASSERT_TRUE(engine().LoadScene("LevelMap"));
    StepFor(0.5);
    sounds().ClearRecords();
    scenes_.clear();
  }
  // Plays a touch script of this folder to its end, calling `watch` after every frame and noting
  // each scene entered (the loading scene left out).
  testing::AssertionResult Play(const std::string& name, const std::function<void()>& watch = {}) {
    auto script = engine::TouchScript::Load(Script(name));
    if (!script) return testing::AssertionFailure() << "refused: " << name;
    auto& player = engine().Get<engine::TouchScriptPlayer>();
    player.Play(std::move(*script));
    while (player.playing() && player.elapsed() < kScriptSecondsLimit) {
      Step();
      const std::string active = ActiveScene();
      if (active != "Loading" && (scenes_.empty() || scenes_.back() != active))
        scenes_.push_back(active);
      if (watch) watch();
    }
    if (player.failed()) {
      const auto errors = Errors();
      return testing::AssertionFailure() << (errors.empty() ? "failed" : errors.back());
    }
    return testing::AssertionSuccess();
  }
  // The sounds heard so far that are among `names`, in order.
  std::vector<std::string> Heard(const std::vector<std::string>& names) {
    std::vector<std::string> out;
    for (const std::string& s : testing_support::Played(sounds()))
      if (std::find(names.begin(), names.end(), s) != names.end()) out.push_back(s);
    return out;
  }
  int Count(const std::string& name) { return sounds().PlayCount(name); }
  // The object at `path` in the active scene, inactive ones included.
  static engine::GameObject* At(const std::string& path) {
    const auto slash = path.find('/');
    for (engine::GameObject* root : engine::Engine::Current().activeScene().roots())
      if (root->name() == path.substr(0, slash)) {
        if (slash == std::string::npos) return root;
        if (engine::Transform* t = root->transform().Find(path.substr(slash + 1)))
          return &t->gameObject();
      }
    return nullptr;
  }
  // Back on the level map: only `button`'s game is marked, and its key is stored.
  void ExpectMarkedOnly(const std::string& button) {
    ASSERT_EQ(ActiveScene(), "LevelMap");
    StepFrames(2);
    for (const auto& [name, scene] : kButtons) {
      SCOPED_TRACE(name);
      engine::GameObject* mark = At("Canvas/StoryGames/" + name + "/Mark");
      ASSERT_TRUE(mark);
      EXPECT_EQ(mark->activeSelf(), name == button);
      EXPECT_EQ(engine::prefs::GetInt("StoryGameDone_" + scene), name == button ? 1 : 0);
    }
  }

  std::vector<std::string> scenes_;
};

// The row of story games lies below the level buttons, out of the wallet's and the settings
// corner's corners and inside the screen; each button is what a finger at its centre touches,
// and it leads to its game's scene.
TEST_F(StoryStepsTest, TheRowOfStoryGamesIsOutOfTheWayAndEachButtonTakesTheTouch) {
  OpenLevelMap();
  auto screenRect = [](const std::string& path) {
    engine::Vec3 c[4];
    At(path)->GetComponent<engine::RectTransform>()->GetWorldCorners(c);
    engine::Camera* cam = engine::Camera::main().get();
    const engine::Vec3 lo = cam->WorldToScreenPoint(c[0]);
    const engine::Vec3 hi = cam->WorldToScreenPoint(c[2]);
    return std::pair<engine::Vec2, engine::Vec2>{{lo.x, lo.y}, {hi.x, hi.y}};
  };
  auto overlaps = [](auto a, auto b) {
    return a.first.x < b.second.x && b.first.x < a.second.x && a.first.y < b.second.y &&
           b.first.y < a.second.y;
  };
  const std::pair<engine::Vec2, engine::Vec2> wallet{{0, 960}, {450, 1080}};
  const std::pair<engine::Vec2, engine::Vec2> corner{{1720, 880}, {1920, 1080}};
  for (const auto& [name, scene] : kButtons) {
    SCOPED_TRACE(name);
    const auto r = screenRect("Canvas/StoryGames/" + name);
    EXPECT_GE(r.first.x, 0);
    EXPECT_LE(r.second.x, 1920);
    EXPECT_GE(r.first.y, 0);
    EXPECT_FALSE(overlaps(r, wallet));
    EXPECT_FALSE(overlaps(r, corner));
    // The level buttons go by their level numbers once the map has started.
    for (const char* level : {"0", "1", "2", "3"})
      EXPECT_FALSE(overlaps(r, screenRect(std::string("Canvas/") + level))) << level;
    const auto hits = HitNames({(r.first.x + r.second.x) / 2, (r.first.y + r.second.y) / 2});
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front(), name);
    const auto& calls =
        At("Canvas/StoryGames/" + name)->GetComponent<engine::Button>()->onClick.persistentCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].method, "ToScence");
    EXPECT_TRUE(calls[0].targetComponent);
    EXPECT_EQ(calls[0].argument.As<std::string>(), scene);
  }
}

// 剪纸: the scissors cut the mask's three lines, each playing its mask animation, then the paper
// flower's two, each flying its cut piece away; the victory panel's next button leads back.
TEST_F(StoryStepsTest, CutPaperPlaysTheMaskAndTheFlowerToItsVictoryPanel) {
  OpenLevelMap();
  std::vector<std::string> animations;
  int piecesFlying = 0;
  ASSERT_TRUE(Play("剪纸.json", [&] {
    if (ActiveScene() != "剪纸") return;
    auto mask = At("Canvas/MaskCut/Mask")->GetComponent<engine::SkeletalAnimation>();
    const std::string a = mask->IsPlaying() ? mask->CurrentAnimation() : "";
    if (!a.empty() && (animations.empty() || animations.back() != a)) animations.push_back(a);
    int flying = 0;
    for (const char* p : {"Canvas/PaperCut/Piece0", "Canvas/PaperCut/Piece1"})
      flying += At(p)->activeSelf() ? 1 : 0;
    piecesFlying = std::max(piecesFlying, flying);
  }));
  EXPECT_EQ(scenes_, (std::vector<std::string>{"LevelMap", "剪纸", "LevelMap"}));
  EXPECT_EQ(animations, (std::vector<std::string>{"kouzhao_1_1_animation", "kouzhao_1_2_animation",
                                                  "kouzhao_1_3_animation"}));
  EXPECT_EQ(piecesFlying, 1) << "one cut piece flies at a time";
  EXPECT_EQ(Count(game::VictoryView::kSound), 1);
  ExpectMarkedOnly("CutPaperBtn");
}

// 涂色: a colour picked, the parts touched take it (one "ok" per frame of contact), a part can be
// recoloured, and the done button ends the step on the victory panel.
TEST_F(StoryStepsTest, PaintingColoursEachPartItsChosenColourToTheVictoryPanel) {
  OpenLevelMap();
  std::map<std::string, int> shown;  // the colour each part shows last, -1 blank
  ASSERT_TRUE(Play("涂色.json", [&] {
    if (ActiveScene() != "涂色") return;
    for (const char* part : {"Roof", "Wall", "Door", "Sun"}) {
      engine::GameObject* p = At(std::string("Canvas/Painting/Picture/") + part);
      int look = -1;
      for (int i = 0; i < 4; ++i)
        if (p->transform().Find("Look" + std::to_string(i))->gameObject().activeSelf()) look = i;
      shown[part] = look;
    }
  }));
  EXPECT_EQ(scenes_, (std::vector<std::string>{"LevelMap", "涂色", "LevelMap"}));
  // Red, yellow, blue and green are the palette's colours 0 to 3.
  EXPECT_EQ(shown, (std::map<std::string, int>{{"Roof", 0}, {"Wall", 2}, {"Door", 3}, {"Sun", 1}}));
  EXPECT_GE(Count(game::YouQiItem::kSound), 4);
  EXPECT_EQ(Heard({game::YouQiItem::kSound, game::VictoryView::kSound}).back(),
            game::VictoryView::kSound);
  EXPECT_EQ(Count(game::VictoryView::kSound), 1);
  ExpectMarkedOnly("PaintBtn");
}

// 捉虫: the net carries the three crawling bugs into the jar one after another (each cries when
// picked up; the jar sounds as they move in it), and once none is left the mosquito is tapped:
// the hammer strikes three times, the mosquito is killed and the victory panel comes.
TEST_F(StoryStepsTest, BugsAreCarriedIntoTheJarAndTheHammerStrikesTheMosquito) {
  OpenLevelMap();
  std::vector<int> groups(3), scores(3);
  bool mosquitoKilled = false;
  ASSERT_TRUE(Play("捉虫.json", [&] {
    if (ActiveScene() != "捉虫") return;
    // Numbered once the scene has started; each goes into the jar.
    for (int i = 0; i < 3; ++i)
      if (engine::GameObject* b = At("Canvas/Bugs/Bug" + std::to_string(i))) {
        groups[i] = b->GetComponent<game::ZuBie>()->Zu_num;
        scores[i] = b->GetComponent<game::ZuBie>()->score;
      }
    mosquitoKilled = At("Canvas/Swat/Mosquito")->GetComponent<game::ChongMove>()->isDead;
  }));
  EXPECT_EQ(scenes_, (std::vector<std::string>{"LevelMap", "捉虫", "LevelMap"}));
  EXPECT_EQ(groups, (std::vector<int>{1, 1, 1}));
  EXPECT_EQ(scores, (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(mosquitoKilled);
  const std::string cry = game::ChongMove::kPickUpSound, jar = "托团子", cheer = "hecai",
                    strike = "碰娃娃", killed = game::ChongMove::kKilledSound,
                    victory = game::VictoryView::kSound;
  const auto heard = Heard({cry, cheer, strike, killed, victory});
  EXPECT_EQ(heard, (std::vector<std::string>{cry, cry, cry, cheer, killed, strike, strike, strike,
                                             victory}));
  EXPECT_GE(Count(jar), 1) << "the jar's trigger sounds as a carried bug moves in it";
  ExpectMarkedOnly("BugsBtn");
}

// 宝箱: three taps on the turning pointer's mark open the lock (its bar full, the small success);
// the chest opens and the treasures fall: the tutorial holds the game nearly still with its hint
// until the first tap, twelve taps win and the victory panel leads back.
TEST_F(StoryStepsTest, TreasureChestOpensByTheDialAndItsTreasuresAreCaught) {
  OpenLevelMap();
  double slowest = 1;
  bool hintShown = false;
  int missed = 0;
  ASSERT_TRUE(Play("宝箱.json", [&] {
    if (ActiveScene() != "宝箱") return;
    slowest = std::min(slowest, engine::Time::timeScale());
    hintShown = hintShown || At("Canvas/DropGame/Hint")->activeSelf();
    missed = At("Canvas/DropGame")->GetComponent<game::DropClickGame>()->failSocre;
  }));
  EXPECT_EQ(scenes_, (std::vector<std::string>{"LevelMap", "宝箱", "LevelMap"}));
  EXPECT_DOUBLE_EQ(slowest, game::DropClickGame::kTutorialTimeScale);
  EXPECT_TRUE(hintShown);
  EXPECT_EQ(missed, 0);
  EXPECT_EQ(engine::Time::timeScale(), 1);
  EXPECT_EQ(Heard({"错误音", "小成功", game::VictoryView::kSound}),
            (std::vector<std::string>{"小成功", game::VictoryView::kSound}))
      << "no tap off the mark; the lock's success, then the catch's victory";
  ExpectMarkedOnly("TreasureBtn");
}

// Eight treasures missed lose the catch: the failure view's button starts the scene again (a
// second Play of the same game would keep its misses and lose at the next one), with a new lock,
// and nothing is marked.
TEST_F(StoryStepsTest, TreasuresMissedShowTheFailureViewWhoseButtonStartsTheSceneAgain) {
  OpenLevelMap();
  int loads = 0;
  engine::GameObject* canvas = nullptr;
  ASSERT_TRUE(Play("宝箱_retry.json", [&] {
    if (ActiveScene() != "宝箱") return;
    engine::GameObject* now = At("Canvas");
    if (now != canvas) ++loads;
    canvas = now;
  }));
  EXPECT_EQ(loads, 2) << "the scene was loaded again";
  EXPECT_EQ(Count(game::DropClickGame::kMissSound), 8);
  StepFor(2);
  auto lock = At("Canvas/Lock")->GetComponent<game::UnlockGame>();
  EXPECT_TRUE(lock->isPlaying) << "the new visit starts at the lock";
  EXPECT_EQ(At("Canvas/DropGame")->GetComponent<game::DropClickGame>()->failSocre, 0);
  EXPECT_FALSE(engine::prefs::HasKey("StoryGameDone_宝箱"));
}

// Leaving during the tutorial by the settings corner sets the global time scale back to 1, so
// that the map runs at its speed.
TEST_F(StoryStepsTest, LeavingDuringTheTutorialSetsTheTimeScaleBack) {
  OpenLevelMap();
  double slowest = 1;
  ASSERT_TRUE(Play("宝箱_leave.json", [&] {
    if (ActiveScene() == "宝箱") slowest = std::min(slowest, engine::Time::timeScale());
  }));
  EXPECT_DOUBLE_EQ(slowest, game::DropClickGame::kTutorialTimeScale) << "left during the tutorial";
  EXPECT_EQ(ActiveScene(), "Map");
  EXPECT_EQ(engine::Time::timeScale(), 1);
}

// 健身房, 甩脂机, 成绩单: level 2's gym. Each game starts 3 s after the tap to start, as the
// level's games do, and reports to the level's controller: the weight lifting is kept up by the
// energy bottles and won at its time limit, whose victory panel leads to the shaking machine, won
// by ten stars at its limit, whose panel leads to the report card; the child's row climbs to the
// top and the card's victory panel leads back to the level map, which marks the gym.
TEST_F(StoryStepsTest, TheGymsWeightLiftingAndShakingMachineEndOnTheReportCard) {
  OpenLevelMap();
  float lowestEnergy = 1;
  int stars = 0;
  std::string topRow, topRank, score;
  ASSERT_TRUE(Play("健身房.json", [&] {
    if (ActiveScene() == "健身房") {
      auto lifting = At("Canvas/JuZhong")->GetComponent<game::Lv2JuZhongGame>();
      if (lifting->isPlaying) lowestEnergy = std::min(lowestEnergy, lifting->value);
    } else if (ActiveScene() == "甩脂机") {
      stars = At("Canvas/ShuaiZhiJi")->GetComponent<game::Lv2ShuaiZhiJiGame>()->score;
    } else if (ActiveScene() == "成绩单") {
      auto card = At("Canvas/Card")->GetComponent<game::ChengJiDanCtrl>();
      score = card->scoreTxt->text();
      // The row highest on the card and its rank label.
      float y = -1e9f;
      for (const auto& row : card->items)
        if (row->position().y > y) {
          y = row->position().y;
          topRow = row->gameObject().name();
          topRank = row->Find("Rank")->gameObject().GetComponent<engine::Text>()->text();
        }
    }
  }));
  EXPECT_EQ(scenes_,
            (std::vector<std::string>{"LevelMap", "健身房", "甩脂机", "成绩单", "LevelMap"}));
  EXPECT_GT(lowestEnergy, 0.3f) << "every bottle tapped";
  EXPECT_EQ(stars, 10);
  EXPECT_EQ(score, "1850");
  EXPECT_EQ(topRow, "Row5") << "the child's row";
  EXPECT_EQ(topRank, "1");
  const std::string countdown = "3倒数", bottle = "小成功", victory = game::VictoryView::kSound;
  auto heard = Heard({countdown, victory});
  heard.erase(std::unique(heard.begin(), heard.end()), heard.end());
  // The countdown's pictures, the lifting's win; again for the machine; then the card's win.
  EXPECT_EQ(heard, (std::vector<std::string>{countdown, victory, countdown, victory}));
  EXPECT_EQ(Count(victory), 3);
  EXPECT_GE(Count(bottle), 7 + 1) << "the bottles, and the report card's cheer";
  EXPECT_GE(Count(game::Lv2ClockCtrl::kTickSound), 2 * 28) << "the stopwatch of both games";
  EXPECT_EQ(Count("错误音"), 0);
  ExpectMarkedOnly("GymBtn");
}

}  // namespace
