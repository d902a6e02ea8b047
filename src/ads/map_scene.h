// The maps that follow the start screen. The level map shows numbered levels along a path,
// walks or hops the player's token to the tapped level, zooms onto it and loads its scene; the
// button map loads one scene per button. A map accepts one tap per visit. A tap on a level or
// button whose scene is not in the build yet is logged and leaves the map as it was.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/particles.h"
#include "platform/scroll_view.h"
#include "platform/sound.h"
#include "platform/ui_events.h"
#include "platform/ui_widgets.h"

namespace game {

class ScaleController;
class ViewDisplay;
class ViewItemDisplay;

class MapSceneTemplate : public engine::Behaviour {
 public:
  enum class MoveType : std::int32_t { Move = 0, Fade = 1 };

  static inline const std::string kClickSound = "click_btn";
  static inline const std::string kUnknownSceneLog = "MapSceneTemplate: no scene \"";
  static constexpr int kAllLevels = 99;
  static constexpr float kHop = 30;
  static constexpr float kLeaveDelay = 2.5f;

  engine::Ref<engine::Transform> targetTran;
  std::vector<engine::Ref<engine::Button>> buttons;
  std::vector<engine::Ref<engine::GameObject>> marks;
  engine::Ref<engine::Transform> playerMark;
  std::vector<engine::Ref<ViewDisplay>> viewDisplays;
  std::vector<engine::Ref<ViewItemDisplay>> viewItemDisplays;
  engine::Ref<engine::GameObject> EffectGO;
  engine::Ref<engine::GameObject> yingZi;
  MoveType moveType = MoveType::Move;
  engine::Ref<engine::ScrollRect> scrollRect;
  engine::Ref<ScaleController> scaleController;
  float xMin = 0;
  float xMax = 0;
  float yMin = 0;
  float yMax = 0;
  std::vector<std::string> sceneNames;
  std::shared_ptr<engine::AudioClip> BGMusic;
  bool autoOpenAllLevel = true;
  engine::Ref<engine::ParticleSystem> liZi;
  std::string soundName;
  bool LevelBtnIsClicked = false;
  std::string levelName;

  void LevelBtnClick(int levelIndex);
  void LoadData();
  void ToLevel();
  void AllLevelUnlock();
  void ClearPassedLevel();
  // The scene a level loads: its entry of sceneNames, else "LV" and its number from 1.
  std::string SceneOf(int levelIndex) const;

 protected:
  void Start() override;

 private:
  void MoveToken(int levelIndex);
};

class MapManager : public engine::Behaviour {
 public:
  static inline const std::string kLimitKey = "MapBtnClick";
  static inline const std::string kUnknownSceneLog = "MapManager: no scene \"";
  static constexpr double kLimitSeconds = 10;
  static constexpr float kLeaveDelay = 1.5f;

  std::vector<engine::Ref<engine::Button>> btnArray;
  std::vector<std::string> sceneNameArray;
  engine::Ref<engine::GameObject> pack;
  engine::Event<> finEvent;

  void ToScene(const std::string& sceneName);
  void Play() {}
  void Finish() { finEvent.Invoke(); }

 protected:
  void Start() override;
};

// Marks a map scene; it only relays its finish.
class MapCtrl : public engine::Behaviour {
 public:
  engine::Event<> finEvent;
  void Play() {}
  void Finish() { finEvent.Invoke(); }
};

}  // namespace game
