/*
 * Saves a finished flag per scene name and sets a map mark from it. StoryGameDone writes the flag
 * and StoryGameMark reads it, so both must carry the same sceneName.
 */
#include "games/story/story_game_mark.h"

#include "data/globe.h"
#include "platform/log.h"
#include "platform/registry.h"

namespace game {

void StoryGameMark::MarkDone(const std::string& sceneName) {
  // An empty name would store the bare prefix as a key.
  if (sceneName.empty()) {
    engine::log::Error("StoryGameMark: a finished story game without a scene name");
    return;
  }
  PlayerSaveData::SetBool(KeyOf(sceneName), true);
}

bool StoryGameMark::IsDone(const std::string& sceneName) {
  return !sceneName.empty() && PlayerSaveData::GetBool(KeyOf(sceneName));
}

void StoryGameMark::Start() {
  if (sceneName.empty()) engine::log::Error("StoryGameMark: no sceneName on " + name());
  if (!mark) {
    engine::log::Error("StoryGameMark: no mark on " + name());
    return;
  }
  // Read once in Start, so a flag stored later does not change a mark already started. An empty
  // sceneName hides the mark.
  mark->SetActive(IsDone(sceneName));
}

void StoryGameDone::Play() {
  StoryGameMark::MarkDone(sceneName);
}

static const auto kRegStoryGameMark =
    engine::Register<StoryGameMark, engine::Behaviour>("StoryGameMark")
        .Field("sceneName", &StoryGameMark::sceneName)
        .Field("mark", &StoryGameMark::mark);

static const auto kRegStoryGameDone =
    engine::Register<StoryGameDone, engine::Behaviour>("StoryGameDone")
        .Field("sceneName", &StoryGameDone::sceneName)
        .Method("Play", &StoryGameDone::Play);

}  // namespace game
