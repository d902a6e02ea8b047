#include "games/story/story_game_mark.h"

#include <optional>

#include "platform/prefs.h"
#include "story_fixture.h"

using namespace engine;
using game::StoryGameDone;
using game::StoryGameMark;
using story_tests::AddTo;

namespace {

class StoryGameMarkTest : public story_tests::StoryTest {
 protected:
  // A map button of `scene` with its hidden mark, as the story map loads it.
  Ref<StoryGameMark> MakeButton(const std::string& scene) {
    Ref<RectTransform> button = Rect("Btn_" + scene);
    Ref<RectTransform> tick = MakeRect("Mark", *button);
    tick->gameObject().SetActive(false);
    return AddTo<StoryGameMark>(button->gameObject(), [&](StoryGameMark& m) {
      m.sceneName = scene;
      m.mark = &tick->gameObject();
    });
  }
};

// The mark shows exactly when its own scene's key holds a finished game.
TEST_F(StoryGameMarkTest, TheMarkShowsForItsOwnFinishedSceneOnly) {
  struct Case {
    const char* name;
    std::optional<int> stored;  // under the button's own key
    bool otherDone;             // another scene finished
    bool shown;
  } cases[] = {{"never played", std::nullopt, false, false},
               {"finished", 1, false, true},
               {"cleared", 0, false, false},
               {"another scene finished", std::nullopt, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    prefs::DeleteAll();
    if (c.stored) prefs::SetInt("StoryGameDone_切水果", *c.stored);
    if (c.otherDone) prefs::SetInt("StoryGameDone_组装", 1);
    Ref<StoryGameMark> button = MakeButton("切水果");
    Step();
    EXPECT_EQ(button->mark->activeSelf(), c.shown);
    Destroy(button->gameObject());
    Step();
  }
}

// The last end of a game stores its key as the int 1; the map's button then shows the mark. A
// game without a scene name is a logged error and stores nothing.
TEST_F(StoryGameMarkTest, AFinishedGameStoresItsKeyForTheMap) {
  Ref<StoryGameDone> done =
      AddTo<StoryGameDone>(Rect("Done")->gameObject(), [](auto& d) { d.sceneName = "组装"; });
  done->gameObject().SendMessage("Play");
  EXPECT_EQ(prefs::GetInt("StoryGameDone_组装", -1), 1);
  Ref<StoryGameMark> button = MakeButton("组装");
  Step();
  EXPECT_TRUE(button->mark->activeSelf());

  done->sceneName.clear();
  done->Play();
  EXPECT_TRUE(log_.Contains(LogLevel::Error, "without a scene name"));
  EXPECT_FALSE(prefs::HasKey("StoryGameDone_"));
}

}  // namespace
