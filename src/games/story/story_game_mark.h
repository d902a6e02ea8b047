// The story map's marks of finished story games: the last end of a story game stores that its
// scene was finished, and the map's button of that scene shows its mark from then on.
#pragma once

#include <string>

#include "platform/engine.h"

namespace game {

// On a game button of the story map: shows `mark` when the scene `sceneName` was finished.
class StoryGameMark : public engine::Behaviour {
 public:
  static inline const std::string kKeyPrefix = "StoryGameDone_";

  std::string sceneName;
  engine::Ref<engine::GameObject> mark;

  // The preference key of a finished scene (an int, 1 once finished).
  static std::string KeyOf(const std::string& sceneName) { return kKeyPrefix + sceneName; }
  static void MarkDone(const std::string& sceneName);
  static bool IsDone(const std::string& sceneName);

 protected:
  void Start() override;
};

// Wired to a story game's last end: stores that `sceneName` was finished.
class StoryGameDone : public engine::Behaviour {
 public:
  std::string sceneName;

  void Play();
};

}  // namespace game
