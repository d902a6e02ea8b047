/*
 * Drives the two level maps from outside: a map is built on a canvas, its buttons are clicked, and
 * the outcome is read from the preferences, the log and the active scene. MapTest fills a
 * MapSceneTemplate while its object is inactive, then activates it and steps one frame, so the
 * start-up work sees the finished setup; levels that should count at start are stored before that.
 * ButtonMapTest puts a MapManager on the same canvas and uses the same registered scenes. An
 * accepted click starts a wait, so scene changes are checked after several simulated seconds.
 */
#include "ads/map_scene.h"

#include <gtest/gtest.h>

#include <climits>

#include "data/globe.h"
#include "platform/prefs.h"
#include "platform/sound.h"
#include "presentation/scale_controller.h"
#include "support/ui_fixture.h"

namespace {

using engine::GameObject;
using engine::Ref;
using engine::Vec3;
using game::MapManager;
using game::MapSceneTemplate;
using game::PlayerSaveData;

// Scenes LV1 to LV6 and "Second" exist; anything else is not built.
class MapTest : public testing_support::UITest {
 protected:
  MapTest() {
    // The builder captures the name by value because it runs when the scene is loaded, after the
    // loop variable is gone. Each scene gets just one marker object, as the tests look at the
    // active scene's name and not at its content.
    for (std::string name : {"LV1", "LV2", "LV3", "LV4", "LV5", "LV6", "Second"})
      engine().RegisterSceneBuilder(name, [name] { GameObject::Create(name + "Marker"); });
    canvas_ = MakeCanvas("Canvas");
  }

  // A level map of `levels` buttons and marks; `setup` runs before the map starts.
  Ref<MapSceneTemplate> MakeMap(int levels,
                                const std::function<void(MapSceneTemplate&)>& setup = {}) {
    // A test may build several maps in a row. The old one goes at once, so that a path such as
    // Canvas/Map/Buttons/1 leads to the new map.
    if (root_) engine::DestroyImmediate(*root_);
    auto root = MakeRect("Map", canvas_->transform(), {}, {1920, 1080});
    root_ = root->gameObject();
    root_->SetActive(false);
    auto buttons = MakeRect("Buttons", *root);
    auto marks = MakeRect("Marks", *root);
    auto map = root_->AddComponent<MapSceneTemplate>();
    // Turned off ahead of setup, so a test that wants open levels can turn it on again.
    map->autoOpenAllLevel = false;
    for (int i = 0; i < levels; ++i) {
      // Buttons stand 170 units apart starting at -800, so button 4 is at -800 + 680 = -120; its
      // mark has the same x, 300 units lower.
      auto b = MakeImage("b", *buttons, {-800.0f + 170 * i, 0});
      map->buttons.push_back(b->gameObject().AddComponent<engine::Button>());
      map->marks.push_back(MakeImage("m", *marks, {-800.0f + 170 * i, -300})->gameObject());
    }
    token_ = MakeRect("Token", *root, {}, {50, 50});
    map->playerMark = token_;
    // Called when root_, the buttons, the marks and the token exist, so a setup can replace the
    // defaults above and add components to root_.
    if (setup) setup(*map);
    root_->SetActive(true);
    Step();
    return map;
  }

  Ref<engine::Canvas> canvas_;
  Ref<GameObject> root_;
  Ref<engine::RectTransform> token_;
};

// A level opens when its index is at most the passed level plus one: a stored 2 opens 3 but not 4.
// With nothing stored the passed level counts as 0, so 1 still opens; after ClearPassedLevel level
// 0 opens and level 1 does not.
TEST_F(MapTest, LevelsOpenOneAfterAnotherFromThePassedLevel) {
  struct Case {
    int stored;  // -2: nothing stored
    int level;
    bool opens;
  };
  const Case cases[] = {{-2, 0, true}, {-2, 1, true}, {-2, 2, false}, {2, 3, true},
                        {2, 4, false}, {-1, 0, true}, {-1, 1, false}};
  for (const auto& c : cases) {
    // Each case starts from empty preferences, or the level stored by the case before would decide
    // this one.
    engine::prefs::DeleteAll();
    if (c.stored >= 0) PlayerSaveData::SetPassedLevel(c.stored);
    // The clearing goes through a map of its own; the map under test is built afterwards and
    // starts from the cleared state.
    if (c.stored == -1) MakeMap(6)->ClearPassedLevel();
    auto map = MakeMap(6);
    map->LevelBtnClick(c.level);
    EXPECT_EQ(map->LevelBtnIsClicked, c.opens) << c.stored << " " << c.level;
  }
  engine::prefs::DeleteAll();
  MakeMap(6, [](MapSceneTemplate& m) { m.autoOpenAllLevel = true; });
  EXPECT_EQ(PlayerSaveData::GetPassedLevel(), 99) << "every level up to index 100 opens";
  PlayerSaveData::SetPassedLevel(120);
  MakeMap(6, [](MapSceneTemplate& m) { m.autoOpenAllLevel = true; });
  EXPECT_EQ(PlayerSaveData::GetPassedLevel(), 120) << "never lowered";
}

// Stored levels far past any map (the largest int, as a broken save may hold) read as the first
// level with one warning: no sum overflows (the sanitizer build aborts on one) and the map plays.
TEST_F(MapTest, AStoredLevelAtTheLargestIntReadsAsTheFirstWithOneWarning) {
  // With every level opened the map raises the broken value to its own mark.
  engine::prefs::SetInt(PlayerSaveData::PassedLevelKey, INT_MAX);
  MakeMap(6, [](MapSceneTemplate& m) { m.autoOpenAllLevel = true; });
  EXPECT_EQ(engine::prefs::GetInt(PlayerSaveData::PassedLevelKey), MapSceneTemplate::kAllLevels);

  // autoOpenAllLevel stays off this time, so nothing raises the broken values before the map reads
  // them.
  engine::prefs::SetInt(PlayerSaveData::PassedLevelKey, INT_MAX);
  engine::prefs::SetInt(PlayerSaveData::LastLevelKey, INT_MAX);
  // Drops what the first map logged, so the counts below belong to the second map alone.
  log_.Clear();
  auto map = MakeMap(6, [](MapSceneTemplate& m) { m.moveType = MapSceneTemplate::MoveType::Move; });
  EXPECT_EQ(token_->parent(), &map->marks[0]->transform());
  // The two clicks lie on both sides of the limit: with 0 read, 0 + 1 = 1 is the last open level.
  map->LevelBtnClick(2);
  EXPECT_FALSE(map->LevelBtnIsClicked) << "read as 0: level 2 is locked";
  touch_.TapOn("Canvas/Map/Buttons/1");
  EXPECT_TRUE(map->LevelBtnIsClicked);
  EXPECT_EQ(map->levelName, "LV2");
  // The map has started and taken two clicks by now, yet each key is warned about once.
  EXPECT_EQ(log_.Count("stored \"PassedLevel\" holds the int 2147483647"), 1);
  EXPECT_EQ(log_.Count("stored \"LastLevel\" holds the int 2147483647"), 1);
  StepFor(8);
  EXPECT_EQ(engine().activeScene().name(), "LV2");
}

// The StepFor calls add up to one timeline from the tap: the level is stored at once, the token
// has landed by 0.6 s with the sparks still off, the sparks play by 1.1 s, and the new scene is
// active by 9.1 s.
TEST_F(MapTest, ATapZoomsHopsTheTokenStoresTheLevelAndLoadsItsSceneOnce) {
  auto target = MakeRect("Target", canvas_->transform(), {0, 0}, {1, 1});
  auto fx = GameObject::Create("Fx");
  fx->SetActive(false);
  auto sparksGo = GameObject::Create("Sparks");
  // Inactive until playOnAwake is off, so the particle system cannot start by itself before the
  // flag is set.
  sparksGo->SetActive(false);
  auto sparks = sparksGo->AddComponent<engine::ParticleSystem>();
  sparks->playOnAwake = false;
  sparksGo->SetActive(true);
  auto map = MakeMap(6, [&](MapSceneTemplate& m) {
    m.autoOpenAllLevel = true;
    // Three names for six levels: level 4 has no entry and falls back to LV plus 4 + 1, while
    // level 1 would give Second.
    m.sceneNames = {"LV1", "Second", "LV3"};
    m.moveType = MapSceneTemplate::MoveType::Fade;
    m.EffectGO = fx;
    m.liZi = sparks;
    m.soundName = "map_level";
    m.targetTran = target;
    m.xMin = -500;
    m.xMax = 500;
    m.yMin = -100;
    m.yMax = 100;
    m.scaleController = root_->AddComponent<game::ScaleController>();
    m.scaleController->zoomScale = {1.5f, 1.5f, 1};
  });
  EXPECT_EQ(map->buttons[4]->gameObject().name(), "4") << "buttons are named by level";
  EXPECT_EQ(map->marks[4]->name(), "4");

  touch_.TapOn("Canvas/Map/Marks/4");
  ASSERT_TRUE(map->LevelBtnIsClicked) << "a mark is tappable like its button";
  EXPECT_EQ(map->levelName, "LV5") << "beyond sceneNames: LV and the number";
  EXPECT_EQ(PlayerSaveData::GetLastLevel(), 4);
  EXPECT_EQ(engine().Get<engine::SoundPlayer>().PlayCount(MapSceneTemplate::kClickSound), 1);
  // Button 4 sits 120 pixels left of the target: far past the zoom's x limit.
  EXPECT_EQ(map->scaleController->zoomPos, (Vec3{500, 0, 0}));
  EXPECT_NE(map->buttons[4]->transform().Find("Fx(Clone)"), nullptr);

  // Level 1 is open and has a scene of its own, so the unchanged name shows that the running wait
  // blocks the click, not a lock.
  map->LevelBtnClick(1);
  EXPECT_EQ(map->levelName, "LV5") << "a second tap during the wait does nothing";
  StepFor(0.6);
  EXPECT_NEAR(token_->position().x, map->marks[4]->transform().position().x, 1e-3f)
      << "the token dropped onto the mark";
  EXPECT_FALSE(sparks->isPlaying());
  StepFor(0.5);
  EXPECT_TRUE(sparks->isPlaying()) << "particles 1 s after the tap";
  EXPECT_EQ(engine().Get<engine::SoundPlayer>().PlayCount("map_level"), 1);
  StepFor(8);
  EXPECT_EQ(engine().activeScene().name(), "LV5");
}

// A missing scene must not use up the one accepted click: it logs an error, leaves the click flag
// off and the last level at 0, and the following click on a built scene goes through.
TEST_F(MapTest, SceneNamesPickTheSceneAndAnUnbuiltOneKeepsTheMapWorking) {
  auto map = MakeMap(3, [](MapSceneTemplate& m) {
    m.autoOpenAllLevel = true;
    m.sceneNames = {"LV1", "Nowhere", "Second"};
  });
  map->LevelBtnClick(1);
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "MapSceneTemplate: no scene \"Nowhere\""));
  EXPECT_FALSE(map->LevelBtnIsClicked);
  EXPECT_EQ(PlayerSaveData::GetLastLevel(), 0) << "nothing recorded";
  map->LevelBtnClick(2);
  EXPECT_EQ(map->levelName, "Second");
  StepFor(8);
  EXPECT_EQ(engine().activeScene().name(), "Second");
}

// The stored level is clamped to the index range of the marks: with ten marks 12 becomes 9 and -4
// becomes 0. The token becomes a child of its mark, so a local position of zero means it stands
// exactly on it.
TEST_F(MapTest, TheTokenStandsOnTheLastLevelLimitedToTheMarks) {
  const std::pair<int, int> cases[] = {{12, 9}, {3, 3}, {-4, 0}};
  for (auto [stored, mark] : cases) {
    PlayerSaveData::SetLastLevel(stored);
    auto map = MakeMap(10);
    EXPECT_EQ(token_->parent(), &map->marks[mark]->transform()) << stored;
    EXPECT_EQ(token_->localPosition(), (Vec3{0, 0, 0}));
  }
}

// A MapManager with three buttons, of which A and B lead to registered scenes and C to a name
// without a builder. The base constructor has run by then, so canvas_ and the scene builders
// exist.
class ButtonMapTest : public MapTest {
 protected:
  ButtonMapTest() {
    auto pack = MakeRect("Pack", canvas_->transform(), {}, {1920, 1080});
    auto go = GameObject::Create("ButtonMap");
    go->SetActive(false);
    map_ = go->AddComponent<MapManager>();
    map_->pack = pack->gameObject();
    // The letter's character code spaces the buttons: A is 65, and 65 * 300 - 19800 = -300; B
    // lands at 0 and C at 300. Button and scene name are paired by index.
    for (const char* n : {"A", "B", "C"})
      map_->btnArray.push_back(MakeImage(n, *pack, {n[0] * 300.0f - 19800, 0})
                                   ->gameObject()
                                   .AddComponent<engine::Button>());
    map_->sceneNameArray = {"LV2", "Second", "NotYet"};
    // An almost stopped clock, set before activation, because the map is expected to bring the
    // scale back to 1 when it starts.
    engine::Time::SetTimeScale(0.0001);
    go->SetActive(true);
    Step();
  }
  Ref<MapManager> map_;
};

// The order of the taps matters: C fails first and must leave the buttons alive, B is accepted,
// and A must then not replace the stored name. The load falls between 1.4 s and 7.4 s after the
// taps.
TEST_F(ButtonMapTest, OneTapStoresTheNameAndLoadsItsSceneLaterTapsAreDead) {
  EXPECT_EQ(engine::Time::timeScale(), 1);
  touch_.TapOn("Canvas/Pack/C");
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "MapManager: no scene \"NotYet\""));
  touch_.TapOn("Canvas/Pack/B");
  EXPECT_EQ(engine::prefs::GetString(game::PlayerSaveDataEx::GameNameKey), "Second")
      << "stored before the load";
  touch_.TapOn("Canvas/Pack/A");
  EXPECT_EQ(engine::prefs::GetString(game::PlayerSaveDataEx::GameNameKey), "Second");
  StepFor(1.4);
  EXPECT_NE(engine().activeScene().name(), "Second");
  StepFor(6);
  EXPECT_EQ(engine().activeScene().name(), "Second");
}

}  // namespace
