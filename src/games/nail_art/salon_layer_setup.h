// The set-up tool of the salon's layer objects: run on a shape's template, it places a layer
// canvas over the shape with its brush pictures, default picture and picture saver, and turns
// the magnet stripe objects into masked holders whose turning child "tGO" holds the colours.
#pragma once

#include <string>

#include "platform/engine.h"

namespace game {

class MeiJiaInIt : public engine::Behaviour {
 public:
  static inline engine::Ref<MeiJiaInIt> instance;
  static inline const std::string kTurningName = "tGO";

  void MeijaiDiYou();
  void MeijaiYanSe();
  void MeijaiLiangFen();
  void MeijaiHuaWen();
  void MeijaiLiangFen_2();
  void Add(engine::Transform& tran, engine::Transform& model, int i);

 protected:
  void Awake() override;

 private:
  // Configures the layer object `layer` from the template's children 0..count-1 (the base coat
  // takes child 1's picture as its one brush).
  void Configure(const std::string& layer, int count, bool baseCoat);
};

}  // namespace game
