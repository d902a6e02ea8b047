// A shelf scene: it asks the day manager what it was opened for (cleaning, a customer's shopping
// or restocking), shows and starts that game, reports the result back to the manager and returns
// to the hub; beside it, the goods lock that shows the goods the shelf's level unlocks.
#pragma once

#include <string>
#include <vector>

#include "core/singleton.h"
#include "platform/engine.h"
#include "platform/ui_events.h"

namespace game {

class ShoppingGame;
class ReplenishmentGame;

class GouWuManager : public Singleton<GouWuManager> {
 public:
  static inline const std::string kPlayKey = "Play";
  static constexpr double kPlayInterval = 3;
  static constexpr double kStartDelay = 0.5;
  static constexpr double kReturnDelay = 1;

  std::string saveKey = "saveKey";
  engine::Ref<engine::GameObject> qingJieGO;
  engine::Ref<ShoppingGame> shoppingGame;
  engine::Ref<ReplenishmentGame> replenishmentGame;
  std::vector<engine::Ref<engine::GameObject>> shoppingDisplayGOs;
  std::vector<engine::Ref<engine::GameObject>> replenishmentGOs;
  bool isTest = false;
  engine::Event<> finEvent;

  void Init() {}
  void QingJieGameInit();
  void ShoppingGameInit();
  void ReplenishmentGameInit();
  void Play();
  void QingJieGameStart();
  void ShoppingGameStart();
  void ReplenishmentGameStart();
  void Finish();

  // The shelf's restocking and cleaning flags, by the key compared lower-cased; none when the
  // key names no such shelf.
  static bool* RestockFlagOf(const std::string& key);
  static bool* CleaningFlagOf(const std::string& key);

 protected:
  void Start() override;
};

class GoodsLockDisplayCtrl : public engine::Behaviour {
 public:
  std::string key;
  std::vector<engine::Ref<engine::GameObject>> lv1GOs;
  std::vector<engine::Ref<engine::GameObject>> lv2GOs;
  std::vector<engine::Ref<engine::GameObject>> lv3GOs;
  std::vector<engine::Ref<engine::GameObject>> lock1s;
  std::vector<engine::Ref<engine::GameObject>> lock2s;
  std::vector<engine::Ref<engine::GameObject>> lock3s;
  engine::Event<> finEvent;

  void Init();
  void Finish() { finEvent.Invoke(); }
  void Play() {}
};

}  // namespace game
