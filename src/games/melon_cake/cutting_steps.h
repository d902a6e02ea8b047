// The cutting steps of the layered cake in "lv4": the child drops the piece on the board, drops
// the knife on it, saws two passes along a rub path (the knife mirrored and lower for the
// second, or one pass after which the cut-off piece slides out), watches the knife go home and
// drops the cut slice on the plate. Each variant runs the same step on its own plan: the first cut
// (the baked cake, in its batter kind) hands over to a second cut or starts the filling itself; a
// plan may bring the knife back after its passes for straight cuts along arrow chains. The horn
// melon's cakes are rolled first: the first is cut along arrow chains, the second with one pass.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/ui_events.h"

namespace game {

class ArrowBtn_Collider;
class DragImage_1;
class Piont_Image;
class ViewItemDisplay;
class DragImage_1;
class ArrowOrbitBtn;
class ArrowBtn_Collider;

// ---- Pieces the cutting and filling steps share ----

// The fall-in: from `height` units above its local place, activated, back down over 0.5 s.
void FallIn(engine::GameObject& go, float height = 20);
// Shows only child k + 1 of `parent` (k the batter kind) and returns it; none when it has none.
// With `keepFirst` child 0 is left as it is: it is no batter look, and some cakes show it.
engine::Ref<engine::Transform> Init_niunai(const engine::Ref<engine::Transform>& parent,
                                           bool keepFirst = false);
// Offers a drag item: its drag image on, its hint shown, touches caught.
void ArmDragItem(const engine::Ref<engine::GameObject>& item);
// A drag item's drag image, or none with an error line naming `step`.
engine::Ref<class DragImage_1> DragOf(const engine::Ref<engine::GameObject>& item,
                                      const std::string& step);
// The shared bar of "lv4" shown unless it is, or hidden with its fill emptied 0.7 s later.
void ShowBar(const engine::Ref<engine::GameObject>& jindu);
void HideBarAndEmpty(const engine::Ref<engine::GameObject>& jindu);

// How a cutting variant runs: which piece it cuts, its passes and what its plate drop starts.
struct CutPlan {
  bool firstCut;         // the baked cake in its batter kind; else the melon piece
  int passes;            // 2: the knife mirrored for a second pass; 1: the piece slides out
  bool silentMelonFall;  // a "gua_drag" falls onto the board without a sound
  std::string nextCut;   // the second cut on the same object the plate drop hands over to
  std::string filling;   // else the filling on the sibling "tianchong" it starts
  bool boardBackAfterKnife = true;  // the board target shows again once the knife lies on it
  int straightCuts = 0;    // the knife comes back after its second pass for these arrow-chain cuts
  bool knifeFalls = true;  // the knife comes home falling with a sound; else it shows in place
  bool armsCake = true;    // the cake is offered at the start; else it lies on the board already
};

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
  static constexpr double kPieceRiseTime = 0.5;
  static constexpr float kPieceRise = 1;
  static constexpr float kPieceAwayX = 8;
  static constexpr double kSliceArmDelay = 1.0;
  static constexpr double kCutGuard = 0.3;

  engine::Ref<engine::GameObject> dangaopian;
  engine::Ref<engine::GameObject> guapian;  // not read
  engine::Ref<engine::GameObject> dangao;
  engine::Ref<engine::GameObject> gua;  // not read
  engine::Ref<engine::GameObject> dao;
  engine::Ref<engine::GameObject> drop_zhanban;
  engine::Ref<engine::GameObject> drop_bingpan;
  engine::Ref<engine::GameObject> dao_point0;
  engine::Ref<engine::GameObject> dao_point1;
  engine::Ref<engine::GameObject> bing_drag;
  engine::Ref<engine::GameObject> gua_drag;  // not read
  engine::Ref<engine::GameObject> bing_zhanban_drag;
  engine::Ref<Piont_Image> piont_image;
  engine::Ref<engine::GameObject> jiantou;
  bool isQie2 = false;
  engine::Ref<engine::Transform> qie_dangao;
  bool isClick = false;  // a cut along an arrow chain runs

  virtual void Init();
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
  // A pass's rub is over: its point and arrow hidden, the bar emptied a moment later; false
  // when the rub or the host is missing.
  bool EndRub();
  void PassDone();
  void OnePassDone();
  void KnifeHome();
  void SendKnifeHome(bool armSlice);
  // The knife back for its straight cuts: its cutting look, the first chain, the cut lines.
  void ReadyStraightCuts();
  // Chain i's finish: its line cut into the cake, then the next chain or, after the last, the
  // slice offered.
  void StraightCut(int i);
  void SliceOnPlate(const engine::Ref<engine::Transform>& target,
                    const engine::Ref<engine::Transform>& dragged);

 protected:
  explicit CakeCutStep(const CutPlan& plan) : plan_(plan) {}
  void Start() override;
  // The arrow chain of straight cut i, in the variants that cut along chains.
  virtual engine::Ref<ArrowBtn_Collider> StraightChain(int) const { return nullptr; }
  // Runs a cut under `isClick`; a finish that arrives while a cut runs waits until the guard is
  // cleared: its chain has removed its listeners, so a dropped finish would stop the cake for
  // good.
  void Guarded(std::function<void()> cut);
  void ClearGuard();

 private:
  // What follows the slice landing on the plate.
  void HandOver();
  // The first cut's hand-over to the second cut on the same object.
  void ToSecondCut(engine::Behaviour* second);
  // The start of the filling on the sibling "tianchong".
  void StartFilling(const std::string& fillingType);

  const CutPlan& plan_;
  std::vector<std::function<void()>> waiting_;
  engine::ListenerId boardListener_ = 0;
  engine::ListenerId plateListener_ = 0;
  engine::ListenerId finishListener_ = 0;
};

extern const CutPlan kXigua1Cut, kHamigua1Cut, kXigua1Cut2, kHamigua1Cut2, kHamigua2Cut, kXigua2Cut,
    kXigua2Cut2, kTiangua1Cut, kTiangua2Cut;

class Xigua1_qiege : public CakeCutStep {
 public:
  Xigua1_qiege() : CakeCutStep(kXigua1Cut) {}
};
class Hamigua1_qiege : public CakeCutStep {
 public:
  Hamigua1_qiege() : CakeCutStep(kHamigua1Cut) {}
};
class Xigua1_qiege2 : public CakeCutStep {
 public:
  Xigua1_qiege2() : CakeCutStep(kXigua1Cut2) {}
};
// Its melon piece falls onto the board without a sound.
class Hamigua1_qiege2 : public CakeCutStep {
 public:
  Hamigua1_qiege2() : CakeCutStep(kHamigua1Cut2) {}
};
// Two passes like the layered cake, and no second cut: its slice starts the filling.
class Hamigua2_qiege : public CakeCutStep {
 public:
  Hamigua2_qiege() : CakeCutStep(kHamigua2Cut) {}
};
// One pass each; the cut-off piece lifts and slides out.
class Xigua2_qiege : public CakeCutStep {
 public:
  Xigua2_qiege() : CakeCutStep(kXigua2Cut) {}
};
class Xigua2_qiege2 : public CakeCutStep {
 public:
  Xigua2_qiege2() : CakeCutStep(kXigua2Cut2) {}
};
// Two passes with the board hidden once the knife lies on it, then five straight cuts along
// arrow chains; its slice starts the filling.
class Tiangua1_qiege : public CakeCutStep {
 public:
  engine::Ref<ArrowBtn_Collider> arrow0;
  engine::Ref<ArrowBtn_Collider> arrow1;
  engine::Ref<ArrowBtn_Collider> arrow2;
  engine::Ref<ArrowBtn_Collider> arrow3;
  engine::Ref<ArrowBtn_Collider> arrow4;

  Tiangua1_qiege() : CakeCutStep(kTiangua1Cut) {}

 protected:
  engine::Ref<ArrowBtn_Collider> StraightChain(int i) const override;
};
// One pass; the cut-off piece lifts and slides out, and the slice starts the filling.
class Tiangua2_qiege : public CakeCutStep {
 public:
  Tiangua2_qiege() : CakeCutStep(kTiangua2Cut) {}
};

// The horn melon's rolled cake: a swipe along the orbit rolls it, three knife strokes along
// arrow chains cut the roll in four, and the four slices go onto the plate in any order; the
// fourth starts the filling.
class Yangjiaomi1_qiege : public CakeCutStep {
 public:
  static constexpr double kOrbitDelay = 0.3;
  static constexpr double kRollTime = 1;
  static constexpr double kRollAwayTime = 0.5;
  static constexpr double kOpenTime = 0.5;
  static constexpr double kGuardTail = 0.1;
  static constexpr float kOpenAngle = 45;
  static constexpr int kSlices = 4;

  engine::Ref<engine::Transform> juan_dangao;
  engine::Ref<ArrowOrbitBtn> arrow;
  engine::Ref<ArrowBtn_Collider> arrow0;
  engine::Ref<ArrowBtn_Collider> arrow1;
  engine::Ref<ArrowBtn_Collider> arrow2;
  engine::Ref<engine::GameObject> dangaojuan;
  engine::Ref<engine::GameObject> dangaojuan_point0;
  engine::Ref<engine::GameObject> dangaojuan_point1;
  engine::Ref<engine::GameObject> dangaojuan_qie;
  int qie_num = 3;

  Yangjiaomi1_qiege();
  void Init() override;
  void Roll();
  // Cut 1 and 2 (the next chain named) and cut 3 (the last two segments in one stroke).
  void Cut(const engine::Ref<ArrowBtn_Collider>& next);
  void LastCut();
  void Drop2(std::string name, engine::Ref<engine::Transform> target,
             engine::Ref<engine::Transform> dragged);

 protected:
  void Start() override;
};

// The rolled cake's roll: the flat cake empties as the roll grows to full height and moves to
// `point0`, then to `point1` (the loop sound meanwhile), and the knife is offered.
void RollCake(CakeCutStep& step, const engine::Ref<engine::Transform>& flat,
              const engine::Ref<engine::GameObject>& roll,
              const engine::Ref<engine::GameObject>& point0,
              const engine::Ref<engine::GameObject>& point1);

// The horn melon's second cake: the flat cake lies on the board; a swipe along the orbit rolls
// it, one rub of the knife cuts a piece off the roll, and the slice goes onto the plate. The
// knife shows in place again after the rub and is not offered again.
class Yangjiaomi2_qiege : public CakeCutStep {
 public:
  static constexpr double kOrbitDelay = 0.3;

  engine::Ref<engine::Transform> juan_dangao;
  engine::Ref<engine::GameObject> dangaojuan;
  engine::Ref<engine::GameObject> dangaojuan_point0;
  engine::Ref<engine::GameObject> dangaojuan_point1;
  engine::Ref<ArrowOrbitBtn> arrow;

  Yangjiaomi2_qiege();
  void Init() override;
  void Roll();

 protected:
  void Start() override;
};

}  // namespace game
