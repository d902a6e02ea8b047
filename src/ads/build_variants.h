// Switches that fit one scene layout to every build: scene objects turned on or off by the
// build's store channel (and publishing label), and the system back key routed to the channel's
// exit flow, or closing a native ad that shows.
#pragma once

#include <cstdint>
#include <vector>

#include "ads/ad_manager.h"

namespace game {

class EnableWithADTypeManager : public engine::Behaviour {
 public:
  struct DisplayGO {
    using EngineRecord = void;
    MyADManager::ADType ADType = MyADManager::ADType::Google;
    std::vector<engine::Ref<engine::GameObject>> enableGOList;
    std::vector<engine::Ref<engine::GameObject>> disableGOList;
  };
  std::vector<DisplayGO> displayGOs;
  engine::Event<> finEvent;

  void Play() {}
  void Finish() { finEvent.Invoke(); }

 protected:
  // The entries whose channel is exactly the build's.
  void Start() override;
};

class EnableWithADTypeManager2 : public engine::Behaviour {
 public:
  struct DisplayGO {
    using EngineRecord = void;
    // All matches every channel, all every label.
    MyADManager::ADType ADType = MyADManager::ADType::Google;
    CompanyType companyType = CompanyType::Pellidor;
    std::vector<engine::Ref<engine::GameObject>> enableGOList;
    std::vector<engine::Ref<engine::GameObject>> disableGOList;
  };
  bool runWhenWake = false;
  std::vector<DisplayGO> displayGOs;
  engine::Event<> finEvent;

  void Init();
  void Play() { Init(); }
  void Finish() { finEvent.Invoke(); }

 protected:
  void Awake() override;
  void Start() override;
};

enum class BackActionType : std::int32_t { ExitGame = 0, BackToMap = 1, BackToStart = 2 };

class BackBtnAction : public engine::Behaviour {
 public:
  // Below this time scale the game is held (privacy dialog, store login, house interstitial) and
  // the key opens no exit panel.
  static constexpr double kHeldTimeScale = 0.1;

  BackActionType backActionType = BackActionType::ExitGame;

  // The exit flow of the build.
  void Exit();

 protected:
  void Update() override;
};

}  // namespace game
