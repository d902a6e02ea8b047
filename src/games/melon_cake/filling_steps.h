// The filling of the layered cake in "lv4", started by the second cut: cream spread with the rub
// path, fruit, the first cake layer from the plate, the melon piece, fruit again, the second cake
// layer, the top cream and the flowers. Every layer but the melon piece is recorded in the host,
// in this order, which the later scenes read back layer by layer. The watermelon and the
// cantaloupe run the same step.
#pragma once

#include <string>

#include "platform/engine.h"
#include "platform/ui_events.h"

namespace game {

class DragImage_1;
class ViewItemDisplay;

class CakeFillStep : public engine::Behaviour {
 public:
  static constexpr double kAdvanceDelay = 0.5;
  static constexpr float kScrollDelay = 0.7f;
  static constexpr double kBarHideDelay = 0.2;
  static constexpr float kBagAwayX = 8;
  static constexpr int kTopCreamStep = 6;
  static constexpr int kShangOnTop = 2;

  engine::Ref<engine::GameObject> limian;
  engine::Ref<engine::GameObject> dangaohua;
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

  void Play();
  void Init();
  void Drop(std::string name, engine::Ref<engine::Transform> target,
            engine::Ref<engine::Transform> dragged);
  void Drop_num();
  void Drop_num2(const engine::Ref<engine::Transform>& parent);
  void Drop_num2_new(const engine::Ref<engine::Transform>& parent);
  void DaoJuLuoXia();

  // The pieces of the filling, each its own operation for the variants that reuse them.
  void OpenPicker(const engine::Ref<engine::GameObject>& picker);
  void TakeOver(const engine::Ref<engine::Transform>& target, DragImage_1& item);
  void ReleaseItem(const engine::Ref<engine::Transform>& target, DragImage_1& item);
  // Offers a plate item on the board: `lifted` is the plate picture it lifts while dragged.
  void ArmPlateItem(const engine::Ref<engine::GameObject>& item,
                    const engine::Ref<engine::Transform>& lifted);
  void CreamSpread();

 protected:
  CakeFillStep() = default;
  void Start() override;

 private:
  void CreamDrop(const engine::Ref<engine::Transform>& target, DragImage_1& item);
  void FruitDrop(const engine::Ref<engine::Transform>& target, DragImage_1& item);
  void CakeLayerDrop(const engine::Ref<engine::Transform>& target, DragImage_1& item);
  void MelonDrop(const engine::Ref<engine::Transform>& target, DragImage_1& item);
  void FlowerDrop(const engine::Ref<engine::Transform>& target, DragImage_1& item);
  // The layer the picked index chooses in; a pick it has no child for is refused (logged).
  bool PickFits(const engine::Ref<engine::Transform>& layer, const std::string& what);
  void Choose(const engine::Ref<engine::Transform>& layer, bool record);
  void SetShangOrder(int order);
  engine::Ref<engine::Transform> Layer(int i) const;
};

class Xigua1_tianchong : public CakeFillStep {};
class Hamigua1_tianchong : public CakeFillStep {};

}  // namespace game
