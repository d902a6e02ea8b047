// The story map's marks of finished story games: a scene's last end stores that it was played
// through, and the map shows a mark on that game's button.
#pragma once

#include <string>

#include "platform/engine.h"

namespace game {

// On a story game's button: shows `mark` when the game of `sceneName` was played through.
class StoryGameMark : public engine::Behaviour {
 public:
  static inline const std::string kKeyPrefix = "StoryGameDone_";
  static inline const std::string kNoSceneLog = "StoryGameMark: no scene name on ";

  std::string sceneName;
  engine::Ref<engine::GameObject> mark;

  static std::string KeyOf(const std::string& sceneName) { return kKeyPrefix + sceneName; }
  static bool IsDone(const std::string& sceneName);
  // Stores that the game of `sceneName` was played through; an empty name stores nothing.
  static void MarkDone(const std::string& sceneName);

 protected:
  void Start() override;
};

// Wired to a story game's last end: stores that the game of `sceneName` was played through.
class StoryGameDone : public engine::Behaviour {
 public:
  std::string sceneName;

  void Play();
};

}  // namespace game
