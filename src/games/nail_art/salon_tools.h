// The nail salon's tools: the magnet that turns the glitter into a stripe, the clock of the
// magnet step, the decoration kept inside its window, the remover bottle's target with its smoke
// cover, and the copy prompt that ticks the fingers receiving the finished design.
#pragma once

#include <string>
#include <vector>

#include "interaction/drag_item_anim.h"
#include "platform/engine.h"
#include "platform/event_system.h"
#include "platform/tween.h"

namespace game {

class CitieRound : public engine::Behaviour,
                   public engine::PointerDownHandler,
                   public engine::PointerUpHandler {
 public:
  engine::Ref<engine::Transform> tran;
  bool isRound = false;
  std::vector<engine::Ref<engine::Transform>> s;
  std::vector<engine::Ref<engine::Transform>> zhi;

  void Next(const engine::Ref<engine::Transform>& magnet);
  void Show();
  void Hide();
  void Clear();
  void Init();
  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;

 protected:
  void Update() override;

 private:
  // The stripe object of the open finger's shape and pattern, or none.
  engine::Ref<engine::Transform> Stripe() const;
};

class ClockCtrl2 : public engine::Behaviour {
 public:
  static inline const std::string kTickSound = "钟表";
  static constexpr double kShowWait = 0.8;
  static constexpr double kShakeTime = 2;

  engine::Ref<engine::Transform> rotate1;
  engine::Vec3 angle1{0, 0, -720};
  engine::Ref<engine::Transform> rotate2;
  engine::Vec3 angle2{0, 0, -60};
  float duration = 3;
  engine::Ref<engine::Transform> shakeTran;

  void Play();
  void Show();
  void Hide();
};

class Zhuangshi : public engine::Behaviour,
                  public engine::BeginDragHandler,
                  public engine::DragHandler,
                  public engine::EndDragHandler {
 public:
  engine::Ref<engine::GameObject> up;
  engine::Ref<engine::GameObject> down;

  void RestrictMoveInWindow(engine::Transform& originTrans);
  void OnBeginDrag(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;
  void OnEndDrag(engine::PointerEventData& e) override;

 protected:
  void Update() override;
};

class XieJiaShui : public DragItemAnimLauncher {
 public:
  static inline const std::string kLog = "1223131";
  static inline const std::string kSmokeName = "yanwuzhedang";
  void AnimPlay(engine::Ref<engine::GameObject> item) override;
};

class YanWuZheDang_Animi : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> image1;
  engine::Ref<engine::GameObject> image2;
  float time = 0.1f;
  engine::Tween t;
  engine::Tween t1;

  void Play();
  void Rotate_SuiBingJi(float d);
  void Finish();

 private:
  bool running_ = false;
};

class ShouZhangTiShi : public engine::Behaviour {
 public:
  static constexpr double kTickClearDelay = 2;
  engine::Ref<engine::GameObject> duihao;
  engine::Ref<engine::GameObject> cancel;
  engine::Ref<engine::GameObject> apply;
  int duihao_index = 0;

  void Tick(int i);
  void Apply();
  void Cancel();

 protected:
  void Start() override;

 private:
  void HideTicks();
};

}  // namespace game
