/*
 * The helpers take references that may be empty, so a salon step can run on a scene that lacks
 * some of its objects. Showing and hiding go through DisplayOf, while the button helpers add a
 * missing Button before they use it. Nothing is stored between calls.
 */
#include "games/nail_art/nail_view.h"

#include "core/my_play_sound.h"
#include "core/my_widget.h"
#include "core/object_tools.h"
#include "platform/log.h"
#include "platform/tween.h"
#include "platform/ui_widgets.h"
#include "presentation/particle_manager.h"
#include "presentation/view_item_display.h"

namespace game::nail {

namespace {

// An empty reference gives null silently, while an object without the component is logged by name,
// so callers need one test for both cases.
engine::Ref<ViewItemDisplay> DisplayOf(const engine::Ref<engine::GameObject>& go) {
  if (!go) return nullptr;
  auto display = go->GetComponent<ViewItemDisplay>();
  if (!display) engine::log::Error("Nail art: " + go->name() + " has no ViewItemDisplay");
  return display;
}

}  // namespace

void Show(const engine::Ref<engine::GameObject>& go) {
  if (auto d = DisplayOf(go)) d->Show();
}
void Hide(const engine::Ref<engine::GameObject>& go) {
  if (auto d = DisplayOf(go)) d->Hide();
}
void ShowNow(const engine::Ref<engine::GameObject>& go) {
  if (auto d = DisplayOf(go)) d->ShowImmediately();
}
void HideNow(const engine::Ref<engine::GameObject>& go) {
  if (auto d = DisplayOf(go)) d->HideImmediately();
}

// The alpha group outranks the active flag: an inactive object with alpha 1 counts as not hidden,
// and so does one halfway through a fade.
bool IsHidden(const engine::Ref<engine::GameObject>& go) {
  if (!go) return true;
  if (auto group = go->GetComponent<engine::CanvasGroup>()) return group->alpha() == 0;
  return !go->activeInHierarchy();
}

void SetActive(const engine::Ref<engine::GameObject>& go, bool on) {
  SceneObjectTools::SetActive(go, on);
}

void SetScale(const engine::Ref<engine::GameObject>& go, float s) {
  if (go) go->transform().set_localScale({s, s, s});
}

void SetButton(const engine::Ref<engine::GameObject>& go, bool on) {
  if (!go) return;
  MethodExtensionForStage::GetOrAddComponent<engine::Button>(*go)->set_interactable(on);
}

// Listeners add up, so binding the same object twice runs both actions on one click.
void OnClick(const engine::Ref<engine::GameObject>& go, std::function<void()> action) {
  if (!go) return;
  MethodExtensionForStage::GetOrAddComponent<engine::Button>(*go)->onClick.AddListener(
      std::move(action));
}

// When no tween starts, `then` runs before this call returns, so callers must have their state
// ready first.
void FadeThen(const engine::Ref<engine::GameObject>& go, float value, float duration,
              std::function<void()> then) {
  engine::Tween t = MyWidget::Fade(go, value, duration);
  if (t)
    t.OnComplete(std::move(then));
  else if (then)
    then();
}

void SmallSuccessAt(const engine::Ref<engine::GameObject>& go) {
  if (go) ParticleManager::SmallSuccess(*go);
}

}  // namespace game::nail
