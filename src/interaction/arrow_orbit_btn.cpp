/*
 * Runs a chain of arrows that the child strokes in order. Init binds each arrow's enter event to
 * DisplaySelf, which fades the arrows reached so far and calls ActiveNext; that moves currentIndex
 * on, hands listening to the next arrow and calls Finish past the last one. Update turns presses
 * and releases into steps and cancellations and blinks the arrow that is due. The Kind decides
 * whether touched arrows appear or vanish and whether pointer events or 2D triggers detect them.
 * Play or Play1 has to show the chain before Update handles a stroke of the plain and collider
 * kinds.
 */
#include "interaction/arrow_orbit_btn.h"

#include <cmath>

#include "core/delay_call.h"
#include "core/my_play_sound.h"
#include "core/my_widget.h"
#include "core/object_tools.h"
#include "interaction/pointer_down.h"
#include "interaction/trigger_activation.h"
#include "platform/canvas.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/physics2d.h"
#include "platform/rect_transform.h"
#include "platform/tween.h"
#include "platform/ui_raycast.h"
#include "platform/ui_tweens.h"
#include "platform/ui_widgets.h"

namespace game {

namespace {
using engine::Ref;
using engine::Transform;

Ref<engine::CanvasGroup> GroupOf(const Ref<Transform>& t) {
  return MethodExtensionForStage::GetOrAddComponent<engine::CanvasGroup>(t);
}

// Returns empty when the template can't be created, and also when the created object has no
// ArrowOrbitBtn, so callers have to test the result.
Ref<ArrowOrbitBtn> CreateFrom(const std::string& path, engine::Vec3 position,
                              const Ref<Transform>& parent) {
  Ref<engine::GameObject> go = SceneObjectTools::CreateEntity(path, parent);
  if (!go) {
    engine::log::Error("ArrowOrbitBtn: no template " + path);
    return nullptr;
  }
  // Set after parenting and in world space, so the parent's own offset does not shift the chain.
  go->transform().set_position(position);
  return go->GetComponent<ArrowOrbitBtn>();
}
}  // namespace

// Only the kinds that reveal their arrows get the default sound; the hiding kinds keep whatever
// soundName holds.
ArrowChainBase::ArrowChainBase(Kind kind) : kind_(kind) {
  if (!hiding()) soundName = kArrowSound;
}

// The four classes only pick a Kind here; the branches on it are in the ArrowChainBase methods.
ArrowOrbitBtn::ArrowOrbitBtn() : ArrowChainBase(Kind::Plain) {}
ArrowOrbitBtn_Hide::ArrowOrbitBtn_Hide() : ArrowChainBase(Kind::Hide) {}
ArrowBtn_Collider::ArrowBtn_Collider() : ArrowChainBase(Kind::Collider) {}
ArrowOrbitBtn_Hide_Collider::ArrowOrbitBtn_Hide_Collider() : ArrowChainBase(Kind::HideCollider) {}

Ref<ArrowOrbitBtn> ArrowChainBase::Create(engine::Vec3 position, const Ref<Transform>& parent) {
  return CreateFrom(kTemplate, position, parent);
}

Ref<ArrowOrbitBtn> ArrowChainBase::CreateRound(engine::Vec3 position,
                                               const Ref<Transform>& parent) {
  return CreateFrom(kRoundTemplate, position, parent);
}

void ArrowChainBase::Start() {
  Init();
}

// ---- Set-up ----

void ArrowChainBase::Init() {
  // A list filled beforehand is kept. The listeners below go on btnParent's children while the
  // stroke counts through btns, so both have to name the same arrows in the same order.
  if (btns.empty() && btnParent) btns = MethodExtensionForTransform::GetAllChild(*btnParent);
  if (btnParent) {
    Ref<ArrowChainBase> self = this;
    const auto bind = [self](engine::Event<>& e) {
      // Init runs again on Play and after a finish. Without the removal each run would add another
      // listener, and one touch would advance the chain several steps.
      e.RemoveAllListeners();
      e.AddListener([self] {
        if (self) self->DisplaySelf();
      });
    };
    const std::vector<Ref<Transform>> arrows = MethodExtensionForTransform::GetAllChild(*btnParent);
    for (std::size_t i = 0; i < arrows.size(); ++i) {
      if (collider()) {
        bind(MethodExtensionForStage::GetOrAddComponent<TriggerEnter2D>(arrows[i])->trigger);
        continue;
      }
      bind(MethodExtensionForStage::GetOrAddComponent<PointerEnter>(arrows[i])->trigger);
      // The first arrow also reacts to a press, because a pointer already resting on it raises no
      // new enter event.
      if (i == 0) bind(MethodExtensionForStage::GetOrAddComponent<PointerDown>(arrows[i])->trigger);
    }
  }
  // Hides the whole chain in zero time. Play and Play1 therefore make it visible only after their
  // call to Init.
  if (autoHide) MyWidget::FadeWithRay(Ref<engine::Component>(this), 0, 0);
  Cancel();
}

// Raises the chain above other UI and, for the collider kinds, fits a trigger box to each arrow's
// rect: an 80 by 60 arrow gets a box of 80 by 60. At most the first box starts enabled; SetEnable
// switches the others on as their turn comes.
void ArrowChainBase::Lift(bool enableFirstBox) {
  if (collider()) {
    for (int i = 0; i < count(); ++i) {
      if (!btns[i]) continue;
      Ref<engine::BoxCollider2D> box =
          MethodExtensionForStage::GetOrAddComponent<engine::BoxCollider2D>(btns[i]);
      box->set_enabled(enableFirstBox && i == 0);
      if (auto* rt = dynamic_cast<engine::RectTransform*>(btns[i].get()))
        box->size = {rt->rect().width, rt->rect().height};
      box->isTrigger = true;
    }
  }
  Ref<engine::Canvas> canvas = MethodExtensionForStage::GetOrAddComponent<engine::Canvas>(*this);
  canvas->set_overrideSorting(true);
  canvas->set_sortingOrder(kSortingOrder);
  // Pointer events reach a nested canvas only through a raycaster of its own.
  MethodExtensionForStage::GetOrAddComponent<engine::GraphicRaycaster>(*this);
}

void ArrowChainBase::Play() {
  if (kind_ == Kind::Collider) isPlay = true;
  // Has to come before Init: its call to Cancel restores the arrows of a hiding chain only when
  // currentIndex is 0.
  if (hiding()) currentIndex = 0;
  if (!destoryWhenFinish) Init();
  Lift(false);
  shown_ = true;
  MyWidget::FadeWithRay(Ref<engine::Component>(this), 1, kShowTime);
}

void ArrowChainBase::Play1() {
  if (!collider()) return;
  // A chain of this kind that is already playing is just made visible again, which keeps the
  // progress of its stroke.
  if (kind_ == Kind::HideCollider && isPlay) {
    MyWidget::FadeImmediate(Ref<Transform>(&transform()), 1);
    return;
  }
  isPlay = true;
  if (!destoryWhenFinish) Init();
  // The hiding collider kind gets no press step in Update, so its first box has to be on at once.
  // For the other collider kind, the press turns it on through ActiveNext.
  Lift(kind_ == Kind::HideCollider);
  shown_ = true;
  GroupOf(Ref<Transform>(&transform()))->set_blocksRaycasts(true);
  MyWidget::FadeImmediate(Ref<Transform>(&transform()), 1);
}

// ---- The stroke ----

void ArrowChainBase::SetListening(const Ref<Transform>& arrow, bool value) {
  if (!arrow) return;
  if (collider()) {
    if (Ref<TriggerEnter2D> l = arrow->GetComponent<TriggerEnter2D>()) l->set_enabled(value);
  } else if (Ref<PointerEnter> l = arrow->GetComponent<PointerEnter>()) {
    // Only the enter listener is switched. The first arrow's PointerDown stays as it is, so a
    // press there can still begin a stroke after Cancel.
    l->set_enabled(value);
  }
}

// The running fade is killed first, since a quick Cancel would otherwise leave two tweens writing
// the same alpha. Raycast blocking changes at once, not at the end of the fade.
void ArrowChainBase::FadeArrow(const Ref<Transform>& arrow, float alpha, bool blocks) {
  if (!arrow) return;
  Ref<engine::CanvasGroup> g = GroupOf(arrow);
  engine::tweens::Kill(*g, false);
  engine::tweens::FadeTo(*g, alpha, kArrowFadeTime);
  g->set_blocksRaycasts(blocks);
}

// Ends a stroke. The revealing kinds lose all progress: the arrows fade out and the first one
// blinks again. The hiding kinds go back to full arrows only when none has been passed, and
// otherwise keep their place.
void ArrowChainBase::Cancel() {
  if (!hiding()) {
    for (const Ref<Transform>& arrow : btns) {
      SetListening(arrow, false);
      FadeArrow(arrow, 0, true);
    }
    isFlicker = true;
    // -1 means that no arrow is due yet, so the next ActiveNext makes arrow 0 the current one.
    currentIndex = -1;
    return;
  }
  if (currentIndex == 0) {
    for (const Ref<Transform>& arrow : btns) {
      SetListening(arrow, false);
      FadeArrow(arrow, 1, true);
    }
  }
  FlickerStart();
}

// Advances one step from currentIndex and does not reset it; after a Cancel of a revealing chain
// that means from -1 to 0.
void ArrowChainBase::Restart() {
  if (collider() && !isPlay) return;
  ActiveNext();
}

// With three arrows in a revealing chain, the press takes currentIndex from -1 to 0, and touching
// arrows 0, 1 and 2 takes it to 1, 2 and 3. At 3 no arrow is left and Finish runs.
void ArrowChainBase::ActiveNext() {
  const int i = currentIndex;
  // Stored before FlickerStart, which picks the arrow to mark by currentIndex.
  currentIndex = i + 1;
  if (hiding()) FlickerStart();
  SetEnable(i, false);
  SetEnable(i + 1, true);
  if (i + 1 >= count()) Finish();
}

void ArrowChainBase::SetEnable(int index, bool value) {
  // Indices outside the list are ignored, so ActiveNext can pass -1 at the start and count() at
  // the end without tests of its own.
  if (index < 0 || index >= count() || !btns[index]) return;
  const Ref<Transform>& arrow = btns[index];
  SetListening(arrow, value);
  if (collider())
    if (Ref<engine::BoxCollider2D> box = arrow->GetComponent<engine::BoxCollider2D>())
      box->set_enabled(value);
  if (index != 0) return;
  // The first arrow always listens again, so that a new stroke can begin on it.
  if (collider()) {
    MethodExtensionForStage::GetOrAddComponent<TriggerEnter2D>(arrow)->set_enabled(true);
  } else {
    MethodExtensionForStage::GetOrAddComponent<PointerDown>(arrow)->set_enabled(true);
    if (Ref<PointerEnter> l = arrow->GetComponent<PointerEnter>()) l->set_enabled(true);
  }
}

void ArrowChainBase::DisplaySelf() {
  // Stops the blinking of the touched arrow. In the hiding kinds ActiveNext starts it again for
  // the next arrow; in the others it stays off until Cancel.
  isFlicker = false;
  MyPlaySound::Play(soundName);
  if (kind_ == Kind::Hide) engine::log::Info(kHideLog);
  if (currentIndex >= 0 && currentIndex < count()) {
    // Fades every arrow up to the current one, so at index 2 arrows 0, 1 and 2 are all set. They
    // also stop blocking raycasts and no longer catch the pointer.
    for (int i = 0; i <= currentIndex; ++i)
      FadeArrow(btns[i], hiding() ? 0.0f : 1.0f, false);
  }
  ActiveNext();
}

// The revealing kinds only set the flag. In the hiding kinds the arrow now due also swaps its
// first child for its second; an arrow with fewer than two children keeps its look.
void ArrowChainBase::FlickerStart() {
  isFlicker = true;
  if (!hiding() || currentIndex >= count() || currentIndex < 0) return;
  const Ref<Transform>& arrow = btns[currentIndex];
  if (!arrow || arrow->childCount() < 2) return;
  arrow->GetChild(1)->gameObject().SetActive(true);
  arrow->GetChild(0)->gameObject().SetActive(false);
}

void ArrowChainBase::FlickerEnd() {
  isFlicker = false;
}

void ArrowChainBase::Finish() {
  // ActiveNext calls Finish on any step at or past the end, so the limiter holds back repeats that
  // come within kFinishInterval.
  if (!Singleton<LimitExec>::Instance()->IsUsable(kFinishKey, kFinishInterval, this)) return;
  // Cleared before the listeners run, so a listener that calls Play keeps the value Play sets.
  shown_ = false;
  finishMessage.SendMessage();
  finishEvent.Invoke();
  // After the event, only a plain chain that is kept retains its listeners. For the other cases, a
  // caller who plays the chain again has to add them again.
  if (kind_ != Kind::Plain || destoryWhenFinish) finishEvent.RemoveAllListeners();
  Ref<ArrowChainBase> self = this;
  // The reset waits for the end of the fade so that the arrows don't change while still visible.
  MyWidget::Fade(Ref<Transform>(&transform()), 0.0f, kShowTime).OnComplete([self] {
    if (!self) return;
    if (self->destoryWhenFinish)
      SceneObjectTools::Destroy(Ref<engine::GameObject>(&self->gameObject()));
    else
      self->Init();
  });
}

// ---- Each frame ----

void ArrowChainBase::Update() {
  const bool pressed = engine::Input::GetMouseButtonDown(0);
  const bool released = engine::Input::GetMouseButtonUp(0);
  // Once the last arrow is passed, presses and releases no longer step or cancel here until
  // currentIndex is reset.
  if (currentIndex < count()) {
    switch (kind_) {
      case Kind::Plain:
      case Kind::Collider:
        if (!shown_) break;
        // Any press on the screen makes the first arrow current; the stroke itself then advances
        // through the arrows' own events.
        if (pressed && (kind_ == Kind::Plain || isPlay)) ActiveNext();
        if (released) {
          Cancel();
          MyPlaySound::Stop(soundName);
        }
        break;
      case Kind::Hide:
        if (released) Cancel();
        break;
      case Kind::HideCollider:
        break;
    }
  }
  // Stands outside the range test, so this kind handles a release even after its last arrow.
  if (kind_ == Kind::HideCollider && released) {
    Cancel();
    MyPlaySound::Stop(soundName);
  }
  if (!isFlicker) return;
  // A revealing chain waits at currentIndex -1, so its first arrow blinks as the place to start; a
  // hiding chain blinks the arrow that is due.
  const int blink = hiding() ? currentIndex : 0;
  if (blink < 0 || blink >= count() || !btns[blink]) return;
  // Off in the first half of each period and on in the second: at 2.25 periods the remainder is a
  // quarter, so alpha is 0; at 2.75 it is 1.
  const bool on = std::fmod(engine::Time::time(), kBlinkPeriod) > kBlinkPeriod / 2;
  GroupOf(btns[blink])->set_alpha(on ? 1.0f : 0.0f);
}

// ---- Registration ----

namespace {
// The members belong to ArrowChainBase, so &T::btns is a pointer to a base member. Naming the
// field type explicitly lets it convert to a member of T, and `.template` is needed because the
// builder's type depends on T.
template <class T>
auto RegisterChain(const char* name) {
  auto reg = engine::Register<T, engine::Behaviour>(name)
                 .template Field<Ref<Transform>>("btnParent", &T::btnParent)
                 .template Field<std::vector<Ref<Transform>>>("btns", &T::btns)
                 .template Field<MyMessage>("finishMessage", &T::finishMessage)
                 .template Field<engine::Event<>>("finishEvent", &T::finishEvent)
                 .template Field<std::string>("soundName", &T::soundName)
                 .template Field<bool>("destoryWhenFinish", &T::destoryWhenFinish)
                 .template Field<bool>("autoHide", &T::autoHide)
                 .template Field<int>("currentIndex", &T::currentIndex)
                 .template Field<bool>("isFlicker", &T::isFlicker)
                 .Method("Init", &T::Init)
                 .Method("Play", &T::Play)
                 .Method("Cancel", &T::Cancel)
                 .Method("Restart", &T::Restart)
                 .Method("ActiveNext", &T::ActiveNext)
                 .Method("DisplaySelf", &T::DisplaySelf)
                 .Method("FlickerStart", &T::FlickerStart)
                 .Method("FlickerEnd", &T::FlickerEnd)
                 .Method("Finish", &T::Finish);
  return reg;
}
// Play1 returns at once for the kinds without colliders, so only the collider classes register it,
// together with isPlay.
template <class T>
auto RegisterColliderChain(const char* name) {
  return RegisterChain<T>(name)
      .template Field<bool>("isPlay", &T::isPlay)
      .Method("Play1", &T::Play1);
}
}  // namespace

static const auto kRegArrowOrbitBtn = RegisterChain<ArrowOrbitBtn>("ArrowOrbitBtn");
static const auto kRegArrowOrbitBtnHide = RegisterChain<ArrowOrbitBtn_Hide>("ArrowOrbitBtn_Hide");
static const auto kRegArrowBtnCollider =
    RegisterColliderChain<ArrowBtn_Collider>("ArrowBtn_Collider");
static const auto kRegArrowOrbitBtnHideCollider =
    RegisterColliderChain<ArrowOrbitBtn_Hide_Collider>("ArrowOrbitBtn_Hide_Collider");

}  // namespace game
