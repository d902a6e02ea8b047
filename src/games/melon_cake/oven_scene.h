// The oven scene "lv3": the door is swiped open, the batter is poured from the bowl by holding it
// into a tin shaped after the melon, the rack is swiped in and the oven switched on, and the
// child must switch it off while the heat indicator is in the baked range; left on, the cake
// burns and goes in again. After a skipped batter scene a panel first asks for the batter kind.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "interaction/arrow_orbit_btn.h"
#include "platform/engine.h"
#include "platform/event_system.h"
#include "platform/tween.h"

namespace game {

class LV3 : public engine::Behaviour {
 public:
  static inline const std::string kNextScene = "lv4";
  static inline const std::string kBadMelonLog = "LV3: no tin for the melon word \"";
  static constexpr float kIndicatorStart = -139;
  static constexpr float kIndicatorEnd = 100;
  static constexpr double kIndicatorTime = 5;
  static constexpr float kBakedFrom = -5;
  static constexpr float kBurntFrom = 99;
  static constexpr int kKinds = 4;

  static inline engine::Ref<LV3> instance;
  engine::Ref<engine::GameObject> di;
  engine::Ref<engine::GameObject> ok;
  engine::Ref<engine::GameObject> current_kaoqian;
  engine::Ref<engine::GameObject> current_kaohao;
  engine::Ref<engine::GameObject> current_kaohu;
  engine::Ref<engine::GameObject> daomianhu;
  engine::Ref<engine::GameObject> kaoxiang;
  engine::Ref<ArrowOrbitBtn> arrow_kai;
  engine::Ref<ArrowOrbitBtn> arrow_kai2;
  engine::Ref<ArrowOrbitBtn> arrow_guan;
  engine::Ref<engine::GameObject> jindu;
  engine::Ref<engine::GameObject> shou;
  engine::Ref<engine::GameObject> shou_kaiguan;
  engine::Ref<engine::GameObject> kaiguan;
  bool isOk = false;
  float jindu_num = 0;
  engine::Ref<engine::GameObject> xiayibu;
  engine::Ref<engine::GameObject> current_mainhu;
  bool isJinDu = false;
  bool isJinDu1 = false;
  bool isKaiguan = false;
  bool isKaohu = false;
  engine::Tween k;

  // The tin's shape for a melon word; none for a word that is not a melon's.
  static std::optional<std::string> ShapeOf(const std::string& melon);

  void Init2();
  // Shows the tin of the melon's shape in the batter kind and takes the bowl's batter picture.
  void Init();
  // The panel's pick of batter kind `i` (a button's sibling index under `di`).
  void PickKind(int i);
  // The panel's confirm button; picks and presses after the first are ignored.
  void Ok();
  // Finishes of the three swipes, the switch's click and the next button.
  void KaiMen();
  void GuanMen();
  void KaiMen2();
  void KaiGuan();
  void XiaYiBu();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  // The bowl's batter containers show kind `current_niunai_num` only.
  void SetBowlKind();
  // Opens the door and slides the rack out, then runs `then` once the rack is out.
  void OpenDoor(std::function<void()> then);
  void Baked();
  void Burnt();
  void BackIntoOven();
  void SetSwitch(bool interactable);
  // The child `path` of `root`, or none with an error naming it.
  engine::Ref<engine::GameObject> Need(const engine::Ref<engine::GameObject>& root,
                                       const std::string& path);
  engine::Ref<engine::Transform> Indicator();
  // The batter kind of the run, checked: a value out of 0..3 is logged and taken as 0.
  int Kind();

  std::string melon_;
  bool kindConfirmed_ = false;
};

// The pour: while the finger holds the bowl the tin fills (2 s of holding fill it) and the bar
// follows; releasing part way keeps the progress for the next hold.
class Point_Down : public engine::Behaviour,
                   public engine::PointerDownHandler,
                   public engine::PointerUpHandler {
 public:
  static constexpr float kFillRate = 0.5f;
  static constexpr float kRestAngle = 60;
  static constexpr double kNextSwipeDelay = 0.7;

  bool isPlay = false;

  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;

 protected:
  void Update() override;

 private:
  void Poured(LV3& host);
};

}  // namespace game
