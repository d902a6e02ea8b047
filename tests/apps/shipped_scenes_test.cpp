// Every scene of the build but "Loading", loaded as shipped and settled, under the screen check
// (tests/support/screen_check.h). The scenes do not pass it yet: what they show is compared with
// the list of known findings below, so that a new fault fails the test and a mended one shows as
// a stale entry to take out of the list.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ads/privacy.h"
#include "core/scene_loader.h"
#include "data/globe.h"
#include "data/my_game_manager.h"
#include "games/melon_cake/story_map.h"
#include "platform/capture.h"
#include "platform/files.h"
#include "platform/json.h"
#include "platform/prefs.h"
#include "support/scene_pictures.h"
#include "support/screen_check.h"
#include "support/shipped_fixture.h"

namespace {

using testing_support::ScreenFinding;

// The known findings, by scene, as "<kind>: <object path>" (the numbers are printed with each
// finding). Each entry is a fault still to mend (take it out once its scene is mended) or, where
// its comment says why, what the scene shows by design.
const std::map<std::string, std::vector<std::string>>& KnownFindings() {
  static const std::map<std::string, std::vector<std::string>> known = {
      // On a first start the consent dialog stands over the start screen, as it must until it
      // is answered: what lies under its dimmer is neither read nor touched before that. The
      // start screen itself is checked once the consent is given (test below).
      {"Boot",
       {
           "text hidden by what is drawn in front: Canvas/Title/TitleText",
           "text hidden by what is drawn in front: Canvas/StartBtn/StartText",
           "text contrast under 3:1: Canvas/StartBtn/StartText",
           "touch target covered: Canvas/StartBtn",
           "touch target covered: Canvas/PrivacyBtn",
           "text contrast under 3:1: Canvas/PrivacyBtn/Label",
           "text contrast under 3:1: Canvas/Version/Ombrelline",
       }},
#ifdef GAME_DEBUG_SHORTCUTS
      // The developer's level buttons, grey with white labels, only in builds with the shortcuts.
      {"选择蜜瓜",
       {
           "text contrast under 3:1: Canvas/DiTu/ceshi/lv1/Label",
           "text contrast under 3:1: Canvas/DiTu/ceshi/lv2/Label",
           "text contrast under 3:1: Canvas/DiTu/ceshi/lv3/Label",
           "text contrast under 3:1: Canvas/DiTu/ceshi/lv4/Label",
       }},
#endif
      // The child's row climbs the card from one second on, passing row 4 at the settled frame:
      // two rows crossing, as the card's climb moves them.
      {"成绩单",
       {
           "text hidden by what is drawn in front: Canvas/Card/Row4/Label",
           "text hidden by what is drawn in front: Canvas/Card/Row4/Rank",
       }},
  };
  return known;
}

// What a child has done on a first start by the time the scene comes up: the melon scenes
// follow a choice in the handbook, the later ones a cake made and served.
void SetUpAsAFirstStartWould(const std::string& scene) {
  auto melonLine = {"lv1", "lv2", "lv3", "lv4", "lv5", "lv6", "lv7"};
  if (std::find(melonLine.begin(), melonLine.end(), scene) == melonLine.end()) return;
  auto manager = game::MyGameManager::Instance();
  manager->current_gua = "xigua_1";
  manager->current_niunai_num = 1;
  if (scene == "lv5" || scene == "lv6" || scene == "lv7") {
    // The watermelon's first cake as "lv4" stores it.
    engine::prefs::SetString("xigua",
                             "{current_dangao|2}&{current_dangao|1}&{current_dangao|3}&"
                             "{current_dangao|0}&{current_dangao|2}&{current_dangao|1}&"
                             "{current_dangao|2}&");
  }
  if (scene == "lv6" || scene == "lv7") {
    // The plate, the spoon and the drink "lv5" keeps.
    engine::prefs::SetInt("xigua_dianzi", 0);
    engine::prefs::SetInt("xigua_shaozi", 0);
    engine::prefs::SetInt("xigua_yinliao", 0);
  }
}

class ShippedScenes : public testing_support::ShippedAppTest,
                      public testing::WithParamInterface<std::string> {
 protected:
  // Loads the scene as a first start would reach it and lets it settle.
  void EnterAndSettle(const std::string& scene);
};

// Seconds after a scene comes up by which its opening moves, fades and pop-ups have ended.
constexpr double kSettleSeconds = 3;

void ShippedScenes::EnterAndSettle(const std::string& scene) {
  SetUpAsAFirstStartWould(scene);
  ASSERT_TRUE(engine().LoadScene(scene));
  for (double t = 0; t < kSettleSeconds && engine().activeScene().name() == scene; t += 1.0 / 30)
    Step(1.0 / 30);
  ASSERT_EQ(engine().activeScene().name(), scene) << "the scene stays while it settles";
}

TEST_P(ShippedScenes, PassTheScreenCheck) {
  const std::string scene = GetParam();
  ASSERT_NO_FATAL_FAILURE(EnterAndSettle(scene));

  std::set<std::string> found;
  for (const ScreenFinding& f : testing_support::CheckScreen()) {
    std::cout << "[screen check] " << scene << ": " << f.Text() << "\n";
    found.insert(f.Key());
  }
  std::set<std::string> known;
  if (auto it = KnownFindings().find(scene); it != KnownFindings().end())
    known.insert(it->second.begin(), it->second.end());
  for (const std::string& f : found)
    EXPECT_TRUE(known.count(f)) << "new finding in " << scene << ": " << f;
  for (const std::string& k : known)
    EXPECT_TRUE(found.count(k)) << "stale known finding in " << scene << " (remove it): " << k;
}

// The start screen as a child sees it on every later start, once the consent is given: nothing
// left to mend there.
class StartScreen : public ShippedScenes {};
TEST_F(StartScreen, PassesTheScreenCheckOnceTheConsentIsGiven) {
  engine::prefs::SetInt(game::PrivacyPolicyView::kConsentKey, 1);
  ASSERT_NO_FATAL_FAILURE(EnterAndSettle("Boot"));
  for (const ScreenFinding& f : testing_support::CheckScreen())
    ADD_FAILURE() << f.Text();
}

// The scene's settled first frame, drawn small, against its reference picture: a coarse
// comparison that lets small shifts, texts and shades through and fails on a missing, added or
// misplaced layer. After a deliberate change, write the references again:
// bash scripts/write-scene-references.sh
TEST_P(ShippedScenes, MatchTheirReferencePictures) {
  const std::string scene = GetParam();
  ASSERT_NO_FATAL_FAILURE(EnterAndSettle(scene));
#ifdef GAME_DEBUG_SHORTCUTS
  // The melon map's test buttons show in debug builds only; the references are what ships.
  if (auto map = game::DiTu::instance; map && map->ceshi) map->ceshi->SetActive(false);
#endif
  const testing_support::SmallPicture now =
      testing_support::SmallPicture::Of(*engine::ScreenCapture::CaptureScreenshotAsTexture());
  const std::filesystem::path file = testing_support::kScenePictures / (scene + ".png");
  if (std::getenv("GAME_WRITE_REFERENCES")) {
    ASSERT_TRUE(now.Write(file));
    return;
  }
  auto reference = testing_support::SmallPicture::Read(file);
  ASSERT_TRUE(reference) << "no reference picture " << file
                         << " (write it: bash scripts/write-scene-references.sh)";
  const std::string difference = now.DifferenceFrom(*reference);
  EXPECT_EQ(difference, "") << scene << " no longer looks like " << file;
}

// Every scene of the build but "Loading", which only ever shows between two others.
std::vector<std::string> ScenesToCheck() {
  std::vector<std::string> scenes = testing_support::BuildScenes();
  std::erase(scenes, std::string("Loading"));
  return scenes;
}

INSTANTIATE_TEST_SUITE_P(EveryOne, ShippedScenes, testing::ValuesIn(ScenesToCheck()),
                         [](const testing::TestParamInfo<std::string>& info) {
                           std::string name = std::to_string(info.index);
                           for (char c : info.param)
                             if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                           return "scene" + name;
                         });

}  // namespace
