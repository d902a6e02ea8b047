// The customer: a figure on the hub's floor plan that walks in at the entrance, hops from shelf to
// shelf, to the scale and to the till, and hops out again; and the same look placed in the scenes
// the customer visits.
#pragma once

#include <string>

#include "core/singleton.h"
#include "platform/engine.h"
#include "platform/ui_events.h"

namespace game {

class CustomerDisplayCtrl : public Singleton<CustomerDisplayCtrl> {
 public:
  static constexpr float kHopHeight = 50;
  static constexpr float kHopOutTime = 0.25f;
  static constexpr double kHopLandDelay = 0.3;
  static constexpr float kHopStandTime = 0.01f;
  static constexpr double kHopDropDelay = 0.35;
  static constexpr float kHopDropTime = 0.25f;
  static constexpr double kMoveOutHideDelay = 0.5;

  engine::Ref<engine::Transform> startPos;
  engine::Ref<engine::Transform> shouYinTai;
  engine::Ref<engine::Transform> chengZhongTai;
  engine::Ref<engine::Transform> tangGuo;
  engine::Ref<engine::Transform> yinLiao;
  engine::Ref<engine::Transform> shuiGuo;
  engine::Ref<engine::Transform> ShuCai;
  engine::Ref<engine::Transform> TiaoLiao;
  engine::Ref<engine::Transform> RiYongPin;
  engine::Ref<engine::Transform> BingGui;
  engine::Ref<engine::Transform> XiaoShangPin;
  engine::Ref<engine::Transform> DianZi;
  engine::Ref<engine::Transform> displayParent;
  engine::Event<> finEvent;

  void UpdateDisplay();
  void Show();
  void ShowImmediate();
  void Hide();
  void MoveIn();
  void MoveOut();
  void JumpTo(const engine::Ref<engine::Transform>& spot, bool withAnim);
  void JumpTo(const std::string& posName, bool withAnim);
  void JumpToTest();
  void Finish() { finEvent.Invoke(); }
  void Play() {}

  // The spot of a key, compared exactly; none for any other text.
  engine::Ref<engine::Transform> SpotOf(const std::string& posName) const;
  // Shows child `id` of `parent` alone (none when there are fewer children).
  static void ShowLook(const engine::Ref<engine::Transform>& parent, int id);
};

// The current customer's look in a scene the customer visits.
class CustomerDisplayCtrl2 : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> displayParent;
  engine::Event<> finEvent;

  void UpdateDisplay();
  void Finish() { finEvent.Invoke(); }
  void Play() {}

 protected:
  void Start() override { UpdateDisplay(); }
};

}  // namespace game
