// The cutting steps of the layered cake in "lv4": the child drops the piece on the board, drops
// the knife on it, saws two passes along a rub path (the knife mirrored and lower for the
// second), watches the knife go home and drops the cut slice on the plate. The watermelon and the
// cantaloupe run the same steps: the first cut (the baked cake, in its batter kind) hands over to
// the second (the melon piece), whose slice on the plate starts the filling.
#pragma once

#include <string>

#include "platform/engine.h"
#include "platform/ui_events.h"

namespace game {

class ArrowBtn_Collider;
class DragImage_1;
class Piont_Image;
class ViewItemDisplay;

// ---- Pieces the cutting and filling steps share ----

// The fall-in: from 20 units above its local place, activated, back down over 0.5 s.
void FallIn(engine::GameObject& go);
// Shows only child k + 1 of `parent` (k the batter kind) and returns it; none when it has none.
engine::Ref<engine::Transform> Init_niunai(const engine::Ref<engine::Transform>& parent);
// Offers a drag item: its drag image on, its hint shown, touches caught.
void ArmDragItem(const engine::Ref<engine::GameObject>& item);
// A drag item's drag image, or none with an error line naming `step`.
engine::Ref<class DragImage_1> DragOf(const engine::Ref<engine::GameObject>& item,
                                      const std::string& step);
// The shared bar of "lv4" shown unless it is, or hidden with its fill emptied 0.7 s later.
void ShowBar(const engine::Ref<engine::GameObject>& jindu);
void HideBarAndEmpty(const engine::Ref<engine::GameObject>& jindu);

// Starts a collider chain at its first arrow, as a drag of its knife does.
void StartColliderChain(ArrowBtn_Collider& chain);
// Makes `chain` the knife's next cut. A knife still held carries straight on into it; a released
// one starts it with its next drag. False (logged, naming `step`) when `chain` is no collider
// chain.
bool ContinueCutChain(DragImage_1& knife, const engine::Ref<engine::GameObject>& chain,
                      const std::string& step);

class CakeCutStep : public engine::Behaviour {
 public:
  static constexpr double kFallTime = 0.5;
  static constexpr double kKnifeTime = 0.5;
  static constexpr double kTurnTime = 0.7;
  static constexpr float kSecondPassY = -160;
  static constexpr double kHomeDelay = 0.3;
  static constexpr double kHomeTime = 0.3;

  engine::Ref<engine::GameObject> dangaopian;
  engine::Ref<engine::GameObject> dangao;
  engine::Ref<engine::GameObject> dao;
  engine::Ref<engine::GameObject> drop_zhanban;
  engine::Ref<engine::GameObject> drop_bingpan;
  engine::Ref<engine::GameObject> dao_point0;
  engine::Ref<engine::GameObject> dao_point1;
  engine::Ref<engine::GameObject> bing_drag;
  engine::Ref<engine::GameObject> bing_zhanban_drag;
  engine::Ref<Piont_Image> piont_image;
  engine::Ref<engine::GameObject> jiantou;
  bool isQie2 = false;
  engine::Ref<engine::Transform> qie_dangao;

  void Init();
  engine::Ref<engine::Transform> Init_niunai(const engine::Ref<engine::Transform>& parent) {
    return game::Init_niunai(parent);
  }
  // The board's and the plate's drop events: (target's parent name, target, dragged item).
  void Drop(std::string name, engine::Ref<engine::Transform> target,
            engine::Ref<engine::Transform> dragged);
  void Drop2(std::string name, engine::Ref<engine::Transform> target,
             engine::Ref<engine::Transform> dragged);

  // The pieces of the cut, each its own operation for the variants that reuse them.
  void PieceFallsOnBoard(const engine::Ref<engine::Transform>& target,
                         const engine::Ref<engine::Transform>& dragged, bool withSound);
  void BindBoardToKnife();
  void PlaceKnife(const engine::Ref<engine::Transform>& target);
  void PassDone();
  void KnifeHome();
  void SliceOnPlate(const engine::Ref<engine::Transform>& target,
                    const engine::Ref<engine::Transform>& dragged);

 protected:
  enum class Cut { First, Second };
  CakeCutStep(Cut cut, bool silentMelonFall) : cut_(cut), silentMelonFall_(silentMelonFall) {}
  void Start() override;
  // What follows the slice landing on the plate.
  virtual void HandOver() = 0;
  // The first cut's hand-over to the second cut on the same object.
  void ToSecondCut(engine::Behaviour* second);
  // The second cut's start of the filling on the sibling "tianchong".
  void StartFilling(const std::string& fillingType);

 private:
  Cut cut_;
  bool silentMelonFall_;
  engine::ListenerId finishListener_ = 0;
};

class Xigua1_qiege : public CakeCutStep {
 public:
  Xigua1_qiege() : CakeCutStep(Cut::First, false) {}

 protected:
  void HandOver() override;
};

class Hamigua1_qiege : public CakeCutStep {
 public:
  Hamigua1_qiege() : CakeCutStep(Cut::First, false) {}

 protected:
  void HandOver() override;
};

class Xigua1_qiege2 : public CakeCutStep {
 public:
  Xigua1_qiege2() : CakeCutStep(Cut::Second, false) {}

 protected:
  void HandOver() override;
};

// Its melon piece falls onto the board without a sound.
class Hamigua1_qiege2 : public CakeCutStep {
 public:
  Hamigua1_qiege2() : CakeCutStep(Cut::Second, true) {}

 protected:
  void HandOver() override;
};

}  // namespace game
