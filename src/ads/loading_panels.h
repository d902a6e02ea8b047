// The panels that show what the ad flow is doing during a scene load. The native-ad loading
// panel covers a load with a percentage count while the plug-in shows a native ad over it; in
// Honor builds it can end in a continue button that the player taps.
#pragma once

#include <functional>
#include <memory>

#include "platform/graphics.h"
#include "platform/texture.h"
#include "platform/ui_events.h"
#include "platform/ui_widgets.h"

namespace game {

class NativeADLoadAnim : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> text;
  engine::Ref<engine::Image> di;
  engine::Ref<engine::Image> fill;
  engine::Ref<engine::Image> loading;
  engine::Ref<engine::Text> loadingTxt;
  engine::Ref<engine::GameObject> displayPack;
  engine::Ref<engine::Button> jiXuBtn;
  std::shared_ptr<engine::Sprite> di_Sprite_Pellidor;
  std::shared_ptr<engine::Sprite> fill_Sprite_Pellidor;
  std::shared_ptr<engine::Sprite> loading_Sprite_Pellidor;
  engine::Color text_Color_Pellidor = engine::Color::White();
  std::shared_ptr<engine::Sprite> di_Sprite_Ombrelline;
  std::shared_ptr<engine::Sprite> fill_Sprite_Ombrelline;
  std::shared_ptr<engine::Sprite> loading_Sprite_Ombrelline;
  engine::Color text_Color_Ombrelline = engine::Color::White();
  float startTime = 0;
  float animTime = 4;
  bool isPlaying = false;
  engine::Event<> finEvent;

  // Starts the count; finAction becomes the only listener of finEvent (calls wired in data go).
  void Play(std::function<void()> finAction);
  // Ends the panel: closes the native ad and fires finEvent (also the continue button's click).
  void AnimEnd();
  void Finish() { finEvent.Invoke(); }

 protected:
  void Start() override;
  void Update() override;

 private:
  void SetButtonShown(bool on);
};

}  // namespace game
