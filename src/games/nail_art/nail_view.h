// Small view steps shared by the nail art scenes: showing and hiding through an object's
// ViewItemDisplay (a missing one is logged and the step skipped), the hidden test (group alpha
// exactly 0), buttons and fades whose follow-up still runs when the faded object is missing.
#pragma once

#include <functional>
#include <string>

#include "platform/engine.h"

namespace game::nail {

void Show(const engine::Ref<engine::GameObject>& go);
void Hide(const engine::Ref<engine::GameObject>& go);
void ShowNow(const engine::Ref<engine::GameObject>& go);
void HideNow(const engine::Ref<engine::GameObject>& go);
// Hidden: no object, or an alpha group at exactly 0, or no group and not active.
bool IsHidden(const engine::Ref<engine::GameObject>& go);
void SetActive(const engine::Ref<engine::GameObject>& go, bool on);
void SetScale(const engine::Ref<engine::GameObject>& go, float s);
// The object's button (added when missing) turned on or off.
void SetButton(const engine::Ref<engine::GameObject>& go, bool on);
// Adds a click listener to the object's button (added when missing).
void OnClick(const engine::Ref<engine::GameObject>& go, std::function<void()> action);
// Fades the object's alpha group, then runs `then`; without the object `then` runs at once.
void FadeThen(const engine::Ref<engine::GameObject>& go, float value, float duration,
              std::function<void()> then);
void SmallSuccessAt(const engine::Ref<engine::GameObject>& go);

}  // namespace game::nail
