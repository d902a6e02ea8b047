// What the files of the batter scene "lv2" share: the short ways its stations show, fade, move and
// arm their pieces, and the numbers they share. Only the batter_*.cpp files include it.
#pragma once

#include "ads/ad_manager.h"
#include "core/delay_call.h"
#include "core/my_play_sound.h"
#include "core/object_tools.h"
#include "core/scene_loader.h"
#include "data/globe.h"
#include "data/my_game_manager.h"
#include "games/melon_cake/batter_scene.h"
#include "games/melon_cake/cutting_steps.h"
#include "games/melon_cake/drag_images.h"
#include "games/melon_cake/drop_images.h"
#include "games/melon_cake/registration.h"
#include "games/melon_cake/rub_progress.h"
#include "platform/canvas.h"
#include "platform/ease.h"
#include "platform/graphics.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/tween.h"
#include "platform/ui_tweens.h"
#include "platform/ui_widgets.h"
#include "presentation/black_view_transition.h"
#include "presentation/particle_manager.h"
#include "presentation/sprite_canvas_anim.h"
#include "presentation/view_item_display.h"

namespace game::batter {

using engine::Ease;
using engine::GameObject;
using engine::Ref;
using engine::Transform;
namespace tw = engine::tweens;

constexpr double kBarResetDelay = 0.2;
constexpr int kEffectDone = 0;
constexpr int kEffectPour = 4;
constexpr int kEffectWhite = 15;
constexpr float kWhiteGrowth[] = {1.0f, 1.2f, 1.4f};
constexpr int kEggs = 3;

inline Ref<GameObject> Obj(Transform* t) {
  return t ? Ref<GameObject>(&t->gameObject()) : nullptr;
}

// A named child of a scene object; a missing one is a scene fault, logged, and the caller stops.
inline Transform* Under(const Ref<GameObject>& go, const std::string& path) {
  Transform* t = go ? go->transform().Find(path) : nullptr;
  if (!t)
    engine::log::Error("LV2: no " + path + " under " + (go ? go->name() : std::string("(none)")));
  return t;
}

inline Transform* ChildAt(Transform* parent, int i) {
  if (parent && i >= 0 && i < parent->childCount()) return parent->GetChild(i);
  engine::log::Error("LV2: no child " + std::to_string(i) + " of " +
                     (parent ? parent->gameObject().name() : std::string("(none)")));
  return nullptr;
}

// The field's object, or an error line naming it.
inline bool Need(const Ref<GameObject>& go, const char* field) {
  if (!go) engine::log::Error(std::string("LV2: ") + field + " is not set");
  return static_cast<bool>(go);
}

inline void Show(const Ref<GameObject>& go, bool on) {
  SceneObjectTools::SetActive(go, on);
}

inline void Show(Transform* t, bool on) {
  if (t) t->gameObject().SetActive(on);
}

// A mixing station's rub: its control (named as the drag kit routes it) and the arrow beside it.
inline void ShowRub(const Ref<GameObject>& station, const char* control, bool on) {
  Show(Under(station, control), on);
  Show(Under(station, "jiantou"), on);
}

// Shows child k of `parent` and hides the others.
inline void ShowOnly(Transform* parent, int k) {
  if (!ChildAt(parent, k)) return;
  for (int i = 0; i < parent->childCount(); ++i)
    parent->GetChild(i)->gameObject().SetActive(i == k);
}

inline Ref<engine::CanvasGroup> GroupOf(Transform& t) {
  return MethodExtensionForStage::GetOrAddComponent<engine::CanvasGroup>(t, false);
}

inline void SetAlpha(Transform* t, float a) {
  if (t) GroupOf(*t)->set_alpha(a);
}

inline engine::Tween Fade(Transform* t, float a, double time) {
  if (!t) return {};
  return tw::FadeTo(*GroupOf(*t), a, time);
}

inline Ref<ViewItemDisplay> ViewOf(const Ref<GameObject>& go) {
  Ref<ViewItemDisplay> view = go ? go->GetComponent<ViewItemDisplay>() : nullptr;
  if (!view)
    engine::log::Error("LV2: " + (go ? go->name() : std::string("an object")) +
                       " carries no ViewItemDisplay");
  return view;
}

// The show and hide conventions: plain, or with an action 0.7 s after the request.
inline void ShowView(const Ref<GameObject>& go, std::function<void()> then = nullptr) {
  auto view = ViewOf(go);
  if (!view) return;
  if (then)
    view->Show(std::move(then), static_cast<float>(LV2::kFollowUp));
  else
    view->Show();
}

inline void HideView(const Ref<GameObject>& go, std::function<void()> then = nullptr) {
  auto view = ViewOf(go);
  if (!view) return;
  if (then)
    view->Hide(std::move(then), static_cast<float>(LV2::kFollowUp));
  else
    view->Hide();
}

inline void ShowMask(const Ref<GameObject>& go, bool on) {
  auto m = go ? go->GetComponent<Mask_Animi>() : nullptr;
  if (!m) {
    engine::log::Error("LV2: " + (go ? go->name() : std::string("a mask")) +
                       " carries no Mask_Animi");
    return;
  }
  if (on)
    m->Show();
  else
    m->Hide();
}

inline void Effect(engine::Vec3 at, int index) {
  if (auto effects = ParticleManager::Instance()) effects->Show(at, index);
}

inline engine::Tween SlideOff(Transform& t, float x) {
  return tw::MoveXTo(t, x, LV2::kMove);
}

inline engine::Tween TurnZ(Transform& t, float z, double time) {
  return tw::LocalRotateTo(t, {0, 0, z}, time);
}

// 0.2 s after a rub ends the bar hides and empties.
inline void ResetBar(const Ref<GameObject>& bar) {
  MyDelayCall::Run(kBarResetDelay, [bar] { HideBarAndEmpty(bar); });
}

// The receiving bowl's cover drawn above the pour while it runs.
inline void PourSorting(Transform* shang) {
  if (!shang) return;
  auto canvas = MethodExtensionForStage::GetOrAddComponent<engine::Canvas>(*shang);
  canvas->set_overrideSorting(true);
  canvas->set_sortingLayerID(1);
}

inline void EndPourSorting(Transform* shang) {
  if (!shang) return;
  if (auto canvas = shang->gameObject().GetComponent<engine::Canvas>()) engine::Destroy(*canvas);
}

inline Ref<DragImage_0> InPlaceDragOf(const Ref<GameObject>& go) {
  Ref<DragImage_0> drag = go ? go->GetComponent<DragImage_0>() : nullptr;
  if (!drag)
    engine::log::Error("LV2: " + (go ? go->name() : std::string("an object")) +
                       " carries no DragImage_0");
  return drag;
}

inline Ref<DropImage_0> EnterTargetOf(const Ref<GameObject>& go) {
  Ref<DropImage_0> target = go ? go->GetComponent<DropImage_0>() : nullptr;
  if (!target)
    engine::log::Error("LV2: " + (go ? go->name() : std::string("an object")) +
                       " carries no DropImage_0");
  return target;
}

inline Ref<Piont_Image> RubOf(Transform* t) {
  Ref<Piont_Image> rub = t ? t->gameObject().GetComponent<Piont_Image>() : nullptr;
  if (t && !rub) engine::log::Error("LV2: " + t->gameObject().name() + " carries no Piont_Image");
  return rub;
}

// The drag-in-place image offered again from where it stands now.
inline void ArmInPlace(DragImage_0& drag) {
  SetReceivesInput(Ref<GameObject>(&drag.gameObject()), true);
  drag.set_enabled(true);
  Show(drag.shou_hide, true);
}

inline void Disarm(DragImage_1& drag) {
  drag.set_enabled(false);
  Show(drag.shou_show, false);
}

// The drag image of an item dropped on a target, disarmed so that it takes no second drop; none,
// with an error naming `what`, when the item carries none.
inline Ref<DragImage_1> TakeDropped(const Ref<Transform>& item, const std::string& what) {
  auto drag = item ? item->gameObject().GetComponent<DragImage_1>() : nullptr;
  if (!drag) {
    engine::log::Error("LV2: the " + what + " dropped carries no DragImage_1");
    return nullptr;
  }
  Disarm(*drag);
  return drag;
}

inline Ref<GameObject> Visual(const Ref<Transform>& item) {
  auto drag = item ? item->gameObject().GetComponent<DragImage_1>() : nullptr;
  if (!drag || !drag->go) {
    engine::log::Error("LV2: " + (item ? item->gameObject().name() : std::string("an item")) +
                       " has no dragged visual");
    return nullptr;
  }
  return drag->go;
}

}  // namespace game::batter
