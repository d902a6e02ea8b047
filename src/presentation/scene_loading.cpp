/*
 * Runs the overlay as a state machine stepped by Update: IN covers the screen, STAY waits for the
 * load, and OUT uncovers the screen and destroys the overlay. StartTransitionIn only stores the
 * target scene and begins covering; StartLoadScene and StartTransitionOut are separate calls,
 * which the callbacks can make. Awake has to run first, as it creates the material that the radius
 * methods read and write.
 */
#include "presentation/scene_loading.h"

#include "platform/ui_raycast.h"

namespace game {

void SceneLoading::Awake() {
  engine::Transform* parent = transform().parent();
  // The parent, if there is one, is the object kept; Update makes the same choice when it destroys
  // the overlay.
  engine::DontDestroyOnLoad(parent ? parent->gameObject() : gameObject());
  m_img = GetComponent<engine::Image>();
  m_material = std::make_shared<engine::Material>(circleHole);
  gameObject().AddComponent<engine::UIMaterial>()->material = m_material;
}

float SceneLoading::Alpha() const {
  return m_img ? m_img->color().a : 0;
}

void SceneLoading::SetAlpha(float a) {
  if (!m_img) return;
  engine::Color c = m_img->color();
  c.a = a;
  m_img->set_color(c);
}

float SceneLoading::Radius() const {
  return m_material->GetFloat(kRadius);
}

void SceneLoading::SetRadius(float r) {
  m_material->SetFloat(kRadius, r);
}

void SceneLoading::StartTransitionIn(const std::string& sceneName) {
  m_nextName = sceneName;
  m_nextLv = -1;
  BeginIn();
}

void SceneLoading::StartTransitionIn(int lv) {
  // StartLoadScene prefers a name to an index, so a name left from an earlier call would win.
  m_nextName.clear();
  m_nextLv = lv;
  BeginIn();
}

void SceneLoading::BeginIn() {
  m_effectState = EffectState::IN;
  if (transitionIn == TransitionType::FadeIn) {
    SetAlpha(0);
    // The hole is closed while alpha is still 0, so both ways in end at alpha 1 and radius 0, and
    // either way out can follow.
    SetRadius(0);
  } else if (transitionIn == TransitionType::CircleIn) {
    SetAlpha(1);
    SetRadius(1);
  }
  if (onTransitionInStart) onTransitionInStart();
}

void SceneLoading::StartLoadScene() {
  if (!m_nextName.empty())
    m_async = engine::Engine::Current().LoadSceneAsync(m_nextName);
  else if (m_nextLv >= 0)
    m_async = engine::Engine::Current().LoadSceneAsync(m_nextLv);
}

// With the parent's raycaster off, the overlay stops taking pointer input while it is still fading
// or opening.
void SceneLoading::StartTransitionOut() {
  m_effectState = EffectState::OUT;
  if (engine::Transform* parent = transform().parent())
    if (auto raycaster = parent->gameObject().GetComponent<engine::GraphicRaycaster>())
      raycaster->set_enabled(false);
}

void SceneLoading::Update() {
  const float step = transitionSpeed * static_cast<float>(engine::Time::deltaTime());
  switch (m_effectState) {
    case EffectState::IN:
      if (transitionIn == TransitionType::FadeIn) {
        // Each frame covers a share of what is left: at speed 2 and a frame of 0.05 s the step is
        // 0.1, and alpha goes 0, 0.1, 0.19. The steps shrink towards 1, hence the 0.99 threshold
        // and the final snap.
        SetAlpha(engine::mathf::Lerp(Alpha(), 1, step));
        if (Alpha() >= 0.99f) {
          SetAlpha(1);
          m_effectState = EffectState::STAY;
          if (onTransitionInOver) onTransitionInOver();
        }
      } else if (transitionIn == TransitionType::CircleIn) {
        SetRadius(engine::mathf::Lerp(Radius(), 0, step));
        if (Radius() <= 0.01f) {
          SetRadius(0);
          m_effectState = EffectState::STAY;
          if (onTransitionInOver) onTransitionInOver();
        }
      }
      break;
    case EffectState::STAY:
      // Until StartLoadScene has stored an operation, the overlay just stays closed.
      if (m_async) {
        if (onLoadProgress) onLoadProgress(m_async->progress());
        if (m_async->progress() >= 1) {
          // The state changes before the callback runs, so a callback that calls
          // StartTransitionOut keeps its OUT state.
          m_effectState = EffectState::NONE;
          if (onLoadSceneComplete) onLoadSceneComplete();
        }
      }
      break;
    case EffectState::OUT: {
      bool done = false;
      if (transitionOut == TransitionType::FadeOut) {
        SetAlpha(engine::mathf::Lerp(Alpha(), 0, step));
        done = Alpha() <= 0.01f;
      } else if (transitionOut == TransitionType::CircleOut) {
        SetRadius(engine::mathf::Lerp(Radius(), 1, step));
        done = Radius() >= 0.99f;
      }
      if (!done) break;
      // The callback outlives the overlay it belongs to.
      std::function<void()> over = onTransitionOutOver;
      engine::Transform* parent = transform().parent();
      // The members are gone after this call, so only the local copy of the callback is used
      // below.
      engine::DestroyImmediate(parent ? parent->gameObject() : gameObject());
      if (over) over();
      break;
    }
    case EffectState::NONE:
      break;
  }
}

static const auto kRegSceneLoading =
    engine::Register<SceneLoading, engine::Behaviour>("SceneLoading")
        .Field("transitionIn", &SceneLoading::transitionIn)
        .Field("transitionOut", &SceneLoading::transitionOut)
        .Field("circleHole", &SceneLoading::circleHole)
        .Field("transitionSpeed", &SceneLoading::transitionSpeed)
        .Method("StartLoadScene", &SceneLoading::StartLoadScene)
        .Method("StartTransitionOut", &SceneLoading::StartTransitionOut);

}  // namespace game
