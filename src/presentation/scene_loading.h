// A scene-transition overlay kept across scene loads: it covers the screen with a fade or a
// closing circle, loads the next scene in the background while covered, and uncovers it again.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/engine.h"
#include "platform/graphics.h"
#include "platform/material.h"

namespace game {

class SceneLoading : public engine::Behaviour {
 public:
  enum class TransitionType { FadeIn = 0, FadeOut = 1, CircleIn = 2, CircleOut = 3 };
  enum class EffectState { NONE = 0, IN = 1, STAY = 2, OUT = 3 };
  // The circle shader's float: 1 leaves the screen open, 0 covers it.
  static inline const std::string kRadius = "_Radius";

  TransitionType transitionIn = TransitionType::FadeIn;
  TransitionType transitionOut = TransitionType::FadeOut;
  std::string circleHole;  // the shader of the circle transitions
  std::function<void()> onTransitionInStart;
  std::function<void()> onTransitionInOver;
  std::function<void()> onLoadSceneComplete;
  std::function<void()> onTransitionOutStart;
  std::function<void()> onTransitionOutOver;
  std::function<void(float)> onLoadProgress;
  float transitionSpeed = 2;

  void StartTransitionIn(const std::string& sceneName);
  void StartTransitionIn(int lv);
  void StartLoadScene();
  void StartTransitionOut();

  EffectState state() const { return m_effectState; }
  const std::shared_ptr<engine::Material>& material() const { return m_material; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  void BeginIn();
  float Alpha() const;
  void SetAlpha(float a);
  float Radius() const;
  void SetRadius(float r);

  std::string m_nextName;
  int m_nextLv = -1;
  std::shared_ptr<engine::AsyncOperation> m_async;
  EffectState m_effectState = EffectState::NONE;
  engine::Ref<engine::Image> m_img;
  std::shared_ptr<engine::Material> m_material;
};

}  // namespace game
