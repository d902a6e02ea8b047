/*
 * Turns pointer events into item dragging and registers the components with the engine.
 * DragImage_1 and DragImage_yinliao fade out the pressed item and move the object in go, while the
 * DragInPlaceImage family moves its own transform. Begin-drag swaps the helper objects and opens
 * traget to touches, drag follows the pointer while isDrag is false, and end-drag puts things
 * back. DragImage_1 also fires start and stop events that arm and disarm a bound DropImage_1, so
 * targets must be bound before the start event goes out.
 */
#include "games/melon_cake/drag_images.h"

#include "ads/reward_locks.h"
#include "core/my_play_sound.h"
#include "core/object_tools.h"
#include "data/globe.h"
#include "data/my_game_manager.h"
#include "games/melon_cake/batter_scene.h"
#include "games/melon_cake/cutting_steps.h"
#include "games/melon_cake/drop_images.h"
#include "games/melon_cake/registration.h"
#include "games/melon_cake/scene_hosts.h"
#include "interaction/arrow_orbit_btn.h"
#include "interaction/drag_item_add_ons.h"
#include "interaction/touch_pieces.h"
#include "platform/log.h"
#include "platform/physics2d.h"
#include "platform/rect_transform.h"
#include "platform/ui_widgets.h"
#include "presentation/prop_anims.h"
#include "presentation/sprite_canvas_anim.h"

namespace game {

namespace {

constexpr int kMilkKinds = 4;

void Show(const engine::Ref<engine::GameObject>& go, bool on) {
  SceneObjectTools::SetActive(go, on);
}

engine::Ref<engine::CanvasGroup> GroupOf(engine::GameObject& go) {
  return MethodExtensionForStage::GetOrAddComponent<engine::CanvasGroup>(go.transform(), false);
}

// The item stays where it is and only turns invisible and untouchable.
void SetPresent(engine::GameObject& go, bool on) {
  auto g = GroupOf(go);
  g->set_alpha(on ? 1.0f : 0.0f);
  g->set_blocksRaycasts(on);
}

// Both the RewardBtn2 and the overlay child must be present, so the item unlocks as soon as the
// child is gone. A true result also guarantees that callers can use GetComponent<RewardBtn2>()
// without a null check.
bool HasOverlay(const engine::Behaviour& item) {
  return item.GetComponent<RewardBtn2>() && item.transform().Find(kRewardOverlayName);
}

// The drop target of `holder`, bound to `item` and armed with its drags.
void BindTarget(const engine::Ref<engine::GameObject>& holder, DragImage_1& item,
                const engine::Ref<engine::GameObject>& checkPoint, const char* what) {
  engine::Ref<DropImage_1> target = holder ? holder->GetComponent<DropImage_1>() : nullptr;
  if (!target) {
    engine::log::Error(item.name() + ": no drop target " + what);
    return;
  }
  // parentDragItem has to be set before Init_AddListener, which reads it to choose whose events to
  // subscribe to and does nothing when it is empty.
  target->parentDragItem = &item;
  target->tragGo = &item.transform();
  // A null checkPoint leaves the target measuring from whatever point it already had.
  if (checkPoint) target->checkPoint = &checkPoint->transform();
  target->Init_AddListener();
}

}  // namespace

bool FollowPointer(engine::Transform& moved, const engine::PointerEventData& e) {
  auto* rect = dynamic_cast<engine::RectTransform*>(&moved);
  engine::Vec3 world;
  // On failure the object keeps its last position, so a drag pauses instead of jumping to an unset
  // point.
  if (!rect || !engine::ScreenPointToWorldPointInRectangle(*rect, e.position,
                                                           e.pressEventCamera.get(), world))
    return false;
  moved.set_position(world);
  return true;
}

void SetReceivesInput(const engine::Ref<engine::GameObject>& go, bool on) {
  if (go) GroupOf(*go)->set_blocksRaycasts(on);
}

// ---- DragImage_1 ----

void DragImage_1::Start() {
  vectorStart = transform().position();
  SiblingIndex = transform().GetSiblingIndex();
  // True means the pointer does not move anything; a press in the LV4 scene or an accepted
  // begin-drag clears it.
  isDrag = true;
  isDown = false;
}

void DragImage_1::OnDisable() {
  Globe::isDrag = false;
}

bool DragImage_1::Locked() const {
  return HasOverlay(*this);
}

// Acts only while LV4 exists. A locked item goes to its reward button instead of showing
// shou_show; otherwise OnPointerUp hides shou_show again unless isDrag has become true in between.
void DragImage_1::OnPointerDown(engine::PointerEventData&) {
  if (!LV4::instance) return;
  isDrag = false;
  if (!shou_show) return;
  if (Locked()) {
    GetComponent<RewardBtn2>()->RewardBtnClick();
    return;
  }
  shou_show->SetActive(true);
}

void DragImage_1::OnPointerUp(engine::PointerEventData&) {
  if (LV4::instance && !isDrag && shou_show) shou_show->SetActive(false);
}

void DragImage_1::StartArrow() {
  if (!arrow) return;
  auto group = arrow->GetComponent<engine::CanvasGroup>();
  // Only an arrow whose alpha is exactly 0 is started, so one that is already showing is left
  // running. OnEndDrag sets the alpha back to 0, which lets the next drag start it again.
  if (!group || group->alpha() != 0) return;
  if (auto chain = arrow->GetComponent<ArrowBtn_Collider>()) {
    StartColliderChain(*chain);
  } else if (auto hiding = arrow->GetComponent<ArrowOrbitBtn_Hide_Collider>()) {
    hiding->Play1();
  }
}

// Applies only to items directly under the picker's content object while LV4 exists; others leave
// silently. The target is looked up on each drag because it belongs to the filling that is running
// now, and go is the point measured against it, since the item itself does not move.
void DragImage_1::BindPickerTarget() {
  engine::Ref<LV4> host = LV4::instance;
  engine::Transform* parent = transform().parent();
  if (!host || !parent || parent->gameObject().name() != kPickerContent) return;
  if (!host->current_tianchong) {
    engine::log::Error(name() + ": no filling step is running");
    return;
  }
  engine::Transform* board = host->current_tianchong->transform().Find(kPickerTarget);
  BindTarget(board ? engine::Ref<engine::GameObject>(&board->gameObject()) : nullptr, *this, go,
             "drop_zhanban under the running filling");
}

// The parent's name decides which LV2 drop target the item is bound to; an unlisted name binds
// nothing. The milk station passes no check point and also sets up the visual and records the
// kind.
void DragImage_1::BatterHooks() {
  engine::Ref<LV2> scene = LV2::instance;
  engine::Transform* parent = transform().parent();
  if (!scene || !parent) return;
  const std::string& station = parent->gameObject().name();
  if (station == "daoniunai") {
    BindTarget(scene->drop_daoniunai, *this, nullptr, "drop_daoniunai");
    auto index = GetComponent<Index>();
    if (!index || !go) {
      engine::log::Error(name() + ": a milk carton needs an Index and a visual");
      return;
    }
    const int k = index->index;
    for (const char* group : {"nai", "nai (1)", "nai (2)"}) {
      engine::Transform* g = go->transform().Find(group);
      if (!g || g->childCount() < kMilkKinds) {
        engine::log::Error(name() + ": the visual needs four children in " + group);
        continue;
      }
      // Exactly one child per group stays on: with index 2, child 2 is shown and children 0, 1 and
      // 3 are hidden. An index outside 0 to 3 hides all four.
      for (int i = 0; i < kMilkKinds; ++i)
        g->GetChild(i)->gameObject().SetActive(i == k);
    }
    // Only a valid kind is stored, so a bad index leaves the previous choice in both the scene and
    // the manager.
    if (k >= 0 && k < kMilkKinds) {
      scene->niunai_num = k;
      if (auto manager = MyGameManager::Instance()) manager->current_niunai_num = k;
    }
  } else if (station == "daotangmianfen") {
    BindTarget(scene->drop_daotangmianfen, *this, go, "drop_daotangmianfen");
  } else if (station == "dafadanqing") {
    BindTarget(scene->drop_dafadanqing, *this, go, "drop_dafadanqing");
  }
}

void DragImage_1::OnBeginDrag(engine::PointerEventData&) {
  // The lock check comes before Globe::isDrag is taken, so a locked item never holds up other
  // drags.
  if (Locked()) {
    GetComponent<RewardBtn2>()->RewardBtnClick();
    return;
  }
  if (Globe::isDrag) return;
  Globe::isDrag = true;
  isDrag = false;
  isDown = true;
  MyPlaySound::Play(Globe::clickSound);
  StartArrow();
  // Subscribing again on each drag is harmless, because Init_AddListener replaces this item's
  // earlier listeners.
  if (drop) {
    drop->parentDragItem = this;
    drop->tragGo = &transform();
    drop->Init_AddListener();
  }
  Show(shou_hide, false);
  Show(shou_show, true);
  SetReceivesInput(traget, true);
  Show(hide_go, false);
  Show(hide_, false);
  // The parent hide_go was just hidden, so this swap from its first child to its second becomes
  // visible when OnEndDrag shows hide_go again.
  if (isHide_go2) {
    if (hide_go && hide_go->transform().childCount() >= 2) {
      hide_go->transform().GetChild(0)->gameObject().SetActive(false);
      hide_go->transform().GetChild(1)->gameObject().SetActive(true);
    } else {
      engine::log::Error(name() + ": isHide_go2 needs hide_go with two children");
    }
  }
  // The item is made invisible, not inactive, because it must keep receiving the drag events and
  // OnDisable would release Globe::isDrag.
  SetPresent(gameObject(), false);
  if (isGonum) {
    if (!go) {
      engine::log::Error(name() + ": a picker item needs its visual");
    } else {
      engine::Ref<LV4> host = LV4::instance;
      if (!host) engine::log::Error(name() + ": a picker item is used outside the cake scene");
      // The item's place among its siblings, taken in Start, picks the matching child of the
      // visual. An item at index 3 turns on child 3, turns off the others and sets host->current
      // to 3; if the visual has only three children, none is shown and current keeps its value.
      for (int i = 0; i < go->transform().childCount(); ++i) {
        const bool chosen = i == SiblingIndex;
        go->transform().GetChild(i)->gameObject().SetActive(chosen);
        if (chosen && host) host->current = i;
      }
    }
  }
  Show(go, true);
  // Both binding steps must come before the start event: they subscribe the target to it, and a
  // target bound afterwards would not be armed for this drag.
  BindPickerTarget();
  BatterHooks();
  ChildActionStartEvent.Invoke();
}

void DragImage_1::OnDrag(engine::PointerEventData& e) {
  if (!go || isDrag) return;
  FollowPointer(go->transform(), e);
}

void DragImage_1::OnEndDrag(engine::PointerEventData&) {
  engine::Ref<LV2> scene = LV2::instance;
  if (scene && name() == "chanzi") {
    // Hands the drag over to the visual: it starts to catch touches, its own DragImage_0 is
    // switched on, and this component switches itself off, with OnDisable freeing Globe::isDrag.
    // The early return skips the reset below, so the item stays hidden and the visual stays where
    // it was released.
    if (scene->isShaoZi) {
      SetReceivesInput(go, true);
      if (auto spatula = go ? go->GetComponent<DragImage_0>() : nullptr) {
        spatula->set_enabled(true);
        Show(spatula->shou_hide, true);
      }
      set_enabled(false);
      return;
    }
    if (scene->isJiaoBan_wan0) {
      isDown = false;
      set_enabled(false);
      return;
    }
  }
  Globe::isDrag = false;
  ChildActionStopEvent.Invoke();
  isDown = false;
  if (arrow) {
    auto group = arrow->GetComponent<engine::CanvasGroup>();
    if (group && group->alpha() != 0) group->set_alpha(0);
  }
  Show(shou_hide, true);
  if (!isDrag) Show(shou_show, false);
  SetReceivesInput(traget, false);
  Show(hide_go, true);
  // If isDrag was set to true during the drag, the item stays hidden and the visual stays in view;
  // otherwise the two change places again.
  if (!isDrag) {
    SetPresent(gameObject(), true);
    Show(go, false);
  }
}

// ---- The drag-in-place images ----

void DragInPlaceImage::Start() {
  vectorStart = transform().position();
  SiblingIndex = transform().GetSiblingIndex();
}

// Keeps the local position inside the box from minx, miny to maxx, maxy, whatever moved it. With
// minx -200, an x of -250 becomes -200. z is untouched, and the position is written only when a
// limit was crossed.
void DragInPlaceImage::Update() {
  if (!isMoveLimit) return;
  engine::Vec3 p = transform().localPosition();
  const auto clamp = [](float v, int lo, int hi) {
    return v < lo ? static_cast<float>(lo) : v > hi ? static_cast<float>(hi) : v;
  };
  engine::Vec3 limited{clamp(p.x, minx, maxx), clamp(p.y, miny, maxy), p.z};
  if (limited.x != p.x || limited.y != p.y) transform().set_localPosition(limited);
}

void DragInPlaceImage::OnBeginDrag(engine::PointerEventData&) {
  isDrag = false;
  if (kind_ != Kind::ShaoZi) MyPlaySound::Play(Globe::clickSound);
  // DropImage_wanzi ignores pointer entries while isClick is true, so each new drag has to clear
  // it to make the target respond again.
  if (kind_ == Kind::WanZi) {
    auto target = traget ? traget->GetComponent<DropImage_wanzi>() : nullptr;
    if (target)
      target->isClick = false;
    else
      engine::log::Error(name() + ": traget carries no DropImage_wanzi");
  }
  Show(shou_hide, false);
  Show(shou_show, true);
  if (kind_ == Kind::Plain) Show(shou_show_go, true);
  SetReceivesInput(traget, true);
  for (const auto& o : yz)
    Show(o, false);
  if (kind_ == Kind::Plain) Show(hide_, false);
  // The image sits under the pointer while dragged; if it still blocked raycasts, it would cover
  // the target and the target's OnPointerEnter would not fire.
  GroupOf(gameObject())->set_blocksRaycasts(false);
  // Drawn above its siblings while dragged. OnEndDrag restores both the order and the start
  // position, but only when isLastSibling is false; with it true, the image stays where it was
  // released.
  if (!isLastSibling) transform().SetAsLastSibling();
  if (auto rock = GetComponent<DaoJu_Rock>()) rock->End();
  if (kind_ == Kind::KaFeiDou)
    if (auto bob = GetComponent<Move_Animi>()) bob->End();
  if (kind_ != Kind::Plain) return;
  // isSound drives the QieTu component and isSound1 the named sound. Both are started here and
  // ended in OnEndDrag, so a change to one side needs the same change on the other.
  if (isSound)
    if (auto blink = GetComponent<QieTu>()) blink->Play();
  if (isSound1 && !soundName.empty()) MyPlaySound::Play(soundName);
  if (show_canvas)
    if (auto flicker = show_canvas->GetComponent<Canvas_AnimiNew>()) flicker->Play();
}

void DragInPlaceImage::OnDrag(engine::PointerEventData& e) {
  if (!isDrag) FollowPointer(transform(), e);
}

void DragInPlaceImage::OnEndDrag(engine::PointerEventData&) {
  if (kind_ == Kind::Plain && show_canvas)
    if (auto flicker = show_canvas->GetComponent<Canvas_AnimiNew>()) flicker->Finish();
  Show(shou_hide, true);
  Show(shou_show, false);
  SetReceivesInput(traget, false);
  // A ShaoZi image whose isDrag was set to true during the drag keeps the yz objects hidden; the
  // other kinds show them again on each release.
  if (kind_ != Kind::ShaoZi || !isDrag)
    for (const auto& o : yz)
      Show(o, true);
  GroupOf(gameObject())->set_blocksRaycasts(true);
  if (kind_ == Kind::KaFeiDou)
    if (auto bob = GetComponent<Move_Animi>()) bob->Play();
  if (!isLastSibling) {
    transform().SetSiblingIndex(SiblingIndex);
    transform().set_position(vectorStart);
  }
  if (kind_ != Kind::Plain) return;
  if (isSound)
    if (auto blink = GetComponent<QieTu>()) blink->End();
  if (isSound1 && !soundName.empty()) MyPlaySound::Stop(soundName);
}

// ---- DragImage_yinliao ----

void DragImage_yinliao::Start() {
  // The start position comes from the visual, because that is what moves and has to return.
  if (go) vectorStart = go->transform().position();
  SiblingIndex = transform().GetSiblingIndex();
}

void DragImage_yinliao::OnBeginDrag(engine::PointerEventData&) {
  isDrag = false;
  MyPlaySound::Play(Globe::clickSound);
  Show(shou_hide, false);
  Show(shou_show, true);
  SetReceivesInput(traget, true);
  Show(hide_go, false);
  SetPresent(gameObject(), false);
  if (!isLastSibling && go) go->transform().SetAsLastSibling();
}

void DragImage_yinliao::OnDrag(engine::PointerEventData& e) {
  if (!go || isDrag) return;
  FollowPointer(go->transform(), e);
}

// Unlike DragImage_1, this resets the item and the visual whatever isDrag says.
void DragImage_yinliao::OnEndDrag(engine::PointerEventData&) {
  transform().set_position(vectorStart);
  Show(shou_hide, true);
  Show(shou_show, false);
  SetReceivesInput(traget, false);
  Show(hide_go, true);
  if (!isLastSibling && go) go->transform().SetSiblingIndex(SiblingIndex);
  SetPresent(gameObject(), true);
  if (go) go->transform().set_position(vectorStart);
}

// ---- Registration ----

// A press on a switched-off drag image wiggles it, as on a switched-off button.
static const bool kWiggleWhenOff = [] {
  ClickRock::holdsDisabledDragImage = [](const engine::GameObject& go) {
    engine::Ref<DragImage_0> in = go.GetComponent<DragImage_0>();
    engine::Ref<DragImage_1> drag = go.GetComponent<DragImage_1>();
    // An object without either component gives false; only one that is present and switched off
    // counts. The other drag classes are not looked at.
    return (in && !in->enabled()) || (drag && !drag->enabled());
  };
  return true;
}();

// Lists each public data member of the class, so a new one has to be added here as well to be
// registered.
static const auto kRegDragImage_1 =
    engine::Register<DragImage_1, engine::Behaviour>("DragImage_1")
        .Field("vectorStart", &DragImage_1::vectorStart)
        .Field("shou_hide", &DragImage_1::shou_hide)
        .Field("shou_show", &DragImage_1::shou_show)
        .Field("traget", &DragImage_1::traget)
        .Field("hide_go", &DragImage_1::hide_go)
        .Field("hide_", &DragImage_1::hide_)
        .Field("drop", &DragImage_1::drop)
        .Field("arrow", &DragImage_1::arrow)
        .Field("SiblingIndex", &DragImage_1::SiblingIndex)
        .Field("go", &DragImage_1::go)
        .Field("isDrag", &DragImage_1::isDrag)
        .Field("isDown", &DragImage_1::isDown)
        .Field("isHide_go2", &DragImage_1::isHide_go2)
        .Field("isGonum", &DragImage_1::isGonum)
        .Field("ChildActionStartEvent", &DragImage_1::ChildActionStartEvent)
        .Field("ChildActionStopEvent", &DragImage_1::ChildActionStopEvent)
        .Field("finEvent", &DragImage_1::finEvent)
        .Method("Play", &DragImage_1::Play)
        .Method("Finish", &DragImage_1::Finish);

// The fields every drag-in-place image has; DragImage_0 adds its sounds, flicker and extras.
template <class T>
engine::Register<T, engine::Behaviour> InPlaceFields(const char* name, bool plain) {
  engine::Register<T, engine::Behaviour> r(name);
  // The members are inherited, so &T::vectorStart has the type of a pointer into DragInPlaceImage,
  // not into T; each field goes through Own<T> before it is registered for T.
  r.Field("vectorStart", Own<T>(&T::vectorStart))
      .Field("shou_hide", Own<T>(&T::shou_hide))
      .Field("shou_show", Own<T>(&T::shou_show));
  // Added in two places so that the fields follow their declaration order. The variants inherit
  // these members too, but the drag handlers use them only for Kind::Plain.
  if (plain)
    r.Field("shou_show_go", Own<T>(&T::shou_show_go))
        .Field("show_canvas", Own<T>(&T::show_canvas))
        .Field("hide_", Own<T>(&T::hide_));
  r.Field("traget", Own<T>(&T::traget))
      .Field("yz", Own<T>(&T::yz))
      .Field("SiblingIndex", Own<T>(&T::SiblingIndex))
      .Field("isDrag", Own<T>(&T::isDrag));
  if (plain)
    r.Field("isSound", Own<T>(&T::isSound))
        .Field("isSound1", Own<T>(&T::isSound1))
        .Field("soundName", Own<T>(&T::soundName));
  r.Field("isLastSibling", Own<T>(&T::isLastSibling))
      .Field("isMoveLimit", Own<T>(&T::isMoveLimit))
      .Field("minx", Own<T>(&T::minx))
      .Field("miny", Own<T>(&T::miny))
      .Field("maxx", Own<T>(&T::maxx))
      .Field("maxy", Own<T>(&T::maxy))
      .Field("finEvent", Own<T>(&T::finEvent))
      .Method("Play", &T::Play)
      .Method("Finish", &T::Finish);
  return r;
}

static const auto kRegDragImage_0 = InPlaceFields<DragImage_0>("DragImage_0", true);
static const auto kRegDragImage_kafeidou =
    InPlaceFields<DragImage_kafeidou>("DragImage_kafeidou", false);
static const auto kRegDragImage_shaozi = InPlaceFields<DragImage_shaozi>("DragImage_shaozi", false);
static const auto kRegDragImage_wanzi = InPlaceFields<DragImage_wanzi>("DragImage_wanzi", false);

static const auto kRegDragImage_yinliao =
    engine::Register<DragImage_yinliao, engine::Behaviour>("DragImage_yinliao")
        .Field("vectorStart", &DragImage_yinliao::vectorStart)
        .Field("shou_hide", &DragImage_yinliao::shou_hide)
        .Field("shou_show", &DragImage_yinliao::shou_show)
        .Field("traget", &DragImage_yinliao::traget)
        .Field("hide_go", &DragImage_yinliao::hide_go)
        .Field("SiblingIndex", &DragImage_yinliao::SiblingIndex)
        .Field("go", &DragImage_yinliao::go)
        .Field("isDrag", &DragImage_yinliao::isDrag)
        .Field("isLastSibling", &DragImage_yinliao::isLastSibling)
        .Field("finEvent", &DragImage_yinliao::finEvent)
        .Method("Play", &DragImage_yinliao::Play)
        .Method("Finish", &DragImage_yinliao::Finish);

}  // namespace game
