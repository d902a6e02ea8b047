// The filling of the layered cake in "lv4", started by the second cut: cream spread with the rub
// path, fruit, the first cake layer from the plate, the melon piece, fruit again, the second cake
// layer, the top cream and the flowers. Every layer but the melon piece is recorded in the host,
// in this order, which the later scenes read back layer by layer. Every variant runs the same
// step on its own table: which layer each step fills, what it records and what it offers next.
#pragma once

#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/ui_events.h"

namespace game {

class ArrowOrbitBtn;
class DragImage_1;
class ViewItemDisplay;

// Where a step's picture goes: a child of `limian`, or one of the step's own groups.
enum class FillGroup { Limian, TopCream, Coating, Flowers };
// What a step offers once it is done.
enum class FillNext {
  ArmCake,
  ArmMelon,
  CreamPicker,
  FruitPicker,
  CoatingPicker,
  FlowerPicker,
  Done,
  Roll  // the variant's own finish: the rolled cake's circular chain
};

struct FillRow {
  std::string item;  // the name of the object the step takes: "naiyou", "shuiguo", ...
  FillGroup group;
  int limianChild;  // for FillGroup::Limian
  FillNext next;
  int lift;  // for ArmCake/ArmMelon: the child of the plate object the drag lifts; -1 the object
  float drop = 20;  // the height a falling layer starts above its place
  int layers = 1;   // a cream piped into this layer and, with 2, the next one at once
};

struct FillPlan {
  std::vector<FillRow> rows;
  std::vector<std::string> batterGroups;  // the batter containers under `limian`
  std::string melonPath;                  // the plate melon, from the parent
  bool showsView;                         // Play shows the filling object
  FillNext first;                         // what Play offers
  int firstLift;
  bool creamStream;  // the cream bag's stream picture and the "shang" canvas take part
  bool coatingShowsYz;
  // The horn melon's cakes.
  bool countedLifts = false;   // the drags lift plate child bing_num (counting down), gua_num (up)
  bool fallFromPoint = false;  // every layer falls in from the height of `point`
  bool layerList = false;      // the layers are `tianchong_1`, not the children of `limian`
  bool fillsImages = false;    // a cream fills the chosen layer pictures rather than growing
  bool bagParked = false;      // the bag pipes from under `limian` and is parked under LV4.go
  int shangAfter = 0;          // the order of "shang" once a cream is piped
};

class CakeFillStep : public engine::Behaviour {
 public:
  static constexpr double kAdvanceDelay = 0.5;
  static constexpr float kScrollDelay = 0.7f;
  static constexpr double kBarHideDelay = 0.2;
  static constexpr float kBagAwayX = 8;
  static constexpr int kShangOnTop = 2;

  engine::Ref<engine::GameObject> limian;
  engine::Ref<engine::GameObject> dangaohua;
  engine::Ref<engine::GameObject> waice;  // the coating group, in the variants that have one
  engine::Ref<engine::GameObject> jiantou;
  engine::Ref<engine::GameObject> piont_image;
  engine::Ref<ViewItemDisplay> current_view;
  engine::Ref<engine::Transform> current_limain;
  engine::Ref<engine::Transform> current_bing;
  engine::Ref<engine::Transform> current_gua;
  int tianchong_num = 0;
  engine::Ref<engine::GameObject> drop_zhanban;
  engine::Ref<engine::GameObject> bing_drag;
  engine::Ref<engine::GameObject> gua_drag;
  engine::Ref<engine::GameObject> dingcengnaiyou;
  engine::Ref<engine::Transform> go;
  // Of the horn melon's cakes only.
  engine::Ref<engine::GameObject> point;
  std::vector<engine::Ref<engine::GameObject>> tianchong_1;
  int bing_num = 4;
  int gua_num = 0;
  engine::Ref<engine::GameObject> niunai0;
  engine::Ref<engine::GameObject> niunai1;
  engine::Ref<engine::GameObject> niunai2;

  void Play();
  virtual void Init();
  void Drop(std::string name, engine::Ref<engine::Transform> target,
            engine::Ref<engine::Transform> dragged);
  void Drop_num();
  void Drop_num2(const engine::Ref<engine::Transform>& parent);
  void Drop_num2_new(const engine::Ref<engine::Transform>& parent);
  // Drop_num, answering the shown picture (none when the pick has none).
  engine::Ref<engine::Transform> Drop_num2();
  // Drop_num without the record.
  void Drop_num_new();
  void DaoJuLuoXia();
  // The fall-in of `current_limain` from `num` units above its place.
  void DaoJuLuoXia2(int num);

  // The pieces of the filling, each its own operation for the variants that reuse them.
  void OpenPicker(const engine::Ref<engine::GameObject>& picker);
  void TakeOver(const engine::Ref<engine::Transform>& target, DragImage_1& item);
  void ReleaseItem(const engine::Ref<engine::Transform>& target, DragImage_1& item);
  // Offers a plate item on the board: `lifted` is the plate picture it lifts while dragged.
  void ArmPlateItem(const engine::Ref<engine::GameObject>& item,
                    const engine::Ref<engine::Transform>& lifted);
  void CreamSpread();
  // Opens the cream or the fruit picker.
  void Naiyou();
  void ShuiGuo();
  // The completion: its sound and effect, and LV4's next button.
  void Complete();

  const FillPlan& plan() const { return plan_; }

 protected:
  explicit CakeFillStep(const FillPlan& plan) : plan_(plan) {}
  void Start() override;
  // What FillNext::Roll offers; only a variant with a roll has one.
  virtual void OfferRoll();

 private:
  const FillRow* Row() const;
  engine::Ref<engine::Transform> GroupOf(const FillRow& row) const;
  engine::Ref<engine::GameObject> PickerOf(const std::string& item) const;
  void Offer(FillNext next, int lift);
  void CreamDrop(const FillRow& row, const engine::Ref<engine::Transform>& target,
                 DragImage_1& item);
  void PickDrop(const FillRow& row, const engine::Ref<engine::Transform>& target,
                DragImage_1& item);
  void PlateDrop(const FillRow& row, const engine::Ref<engine::Transform>& target,
                 DragImage_1& item);
  void FallAsRow(const FillRow& row);
  // The layer the picked index chooses in; a pick it has no child for is refused (logged).
  bool PickFits(const engine::Ref<engine::Transform>& layer, const std::string& what);
  void Choose(const engine::Ref<engine::Transform>& layer, bool record);
  void SetShangOrder(int order);
  engine::Ref<engine::Transform> Layer(int i) const;

  const FillPlan& plan_;
};

// The layered cake: cream, fruit, cake, melon, fruit, cake, top cream, flowers.
extern const FillPlan kLayeredFill;
// Cantaloupe and sweet melon 2: cream, fruit, melon, cake, top cream, flowers.
extern const FillPlan kHamigua2Fill;
extern const FillPlan kTiangua2Fill;
// Sweet melon 1: the layered cake, its cake layers lifting slice pictures 1 and then 0, its melon
// balls taken whole.
extern const FillPlan kTiangua1Fill;
// Watermelon 2: cake, cream, fruit, melon, coating, flowers; it opens with the cake.
extern const FillPlan kXigua2Fill;

class Xigua1_tianchong : public CakeFillStep {
 public:
  Xigua1_tianchong() : CakeFillStep(kLayeredFill) {}
};
class Hamigua1_tianchong : public CakeFillStep {
 public:
  Hamigua1_tianchong() : CakeFillStep(kLayeredFill) {}
};
class Hamigua2_tianchong : public CakeFillStep {
 public:
  Hamigua2_tianchong() : CakeFillStep(kHamigua2Fill) {}
};
class Tiangua2_tianchong : public CakeFillStep {
 public:
  Tiangua2_tianchong() : CakeFillStep(kTiangua2Fill) {}
};
class Tiangua1_tianchong : public CakeFillStep {
 public:
  Tiangua1_tianchong() : CakeFillStep(kTiangua1Fill) {}
};
class Xigua2_tianchong : public CakeFillStep {
 public:
  Xigua2_tianchong() : CakeFillStep(kXigua2Fill) {}
};

// The horn melon's rolled cake: twelve layers in four rounds of cream, fruit or melon and a cake
// layer, each falling in from the height of `point`; the four cake layers take the plate's slices
// from the last to the first. A swipe round the circular chain then rolls the cake onto the board
// "qieban", where it fades in.
extern const FillPlan kYangjiaomi1Fill;
class Yangjiaomi1_tianchong : public CakeFillStep {
 public:
  static constexpr double kRollTime = 0.5;
  static constexpr float kRollAngle = 90;

  engine::Ref<ArrowOrbitBtn> ArrowOrbitRoundBtn;

  Yangjiaomi1_tianchong() : CakeFillStep(kYangjiaomi1Fill) {}
  void Init() override;
  // The roll, once the circular chain is swiped.
  void Roll();

 protected:
  void Start() override;
  void OfferRoll() override;
};

// The horn melon's second cake: five layers from the list `tianchong_1`, the second cream piped
// into two layers at once; the cake layer falls from half the usual height.
extern const FillPlan kYangjiaomi2Fill;
class Yangjiaomi2_tianchong : public CakeFillStep {
 public:
  static constexpr int kLayers = 5;

  Yangjiaomi2_tianchong() : CakeFillStep(kYangjiaomi2Fill) {}
  void Init() override;
};

}  // namespace game
