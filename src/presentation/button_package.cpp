/*
 * Moves a cluster of buttons between a folded and an unfolded placement. Awake gathers the items,
 * folds them at once and hooks up the taps; later taps go through DisplayType1 or DisplayType2,
 * which hand the new state to ChangeDisplay. That stores isOpen, and Place reads it to choose each
 * button's slot and tween it there. The mask is built on the first unfold and then kept, with its
 * raycast flag deciding whether it takes taps. Listeners and tween callbacks hold a Ref and test
 * it, since they can run after the object is gone.
 */
#include "presentation/button_package.h"

#include "core/my_widget.h"
#include "core/object_tools.h"
#include "core/scene_loader.h"
#include "platform/canvas.h"
#include "platform/graphics.h"
#include "platform/log.h"
#include "platform/rect_transform.h"
#include "platform/tween.h"
#include "presentation/view_item_display.h"

namespace game {

namespace {

using engine::Ref;
using engine::Vec3;

// The engine's name for a new empty object: a cluster parented to one sits in a holder made
// only to place it, so its mask belongs to the canvas above that holder.
const std::string kDefaultObjectName = "New Game Object";

// Hides through the CanvasGroup, not by deactivating, so the object stays active while out of
// sight. Raycasts go off together with the alpha, because a transparent button would still take
// taps.
void SetShown(engine::GameObject& go, bool shown) {
  Ref<engine::CanvasGroup> group =
      MethodExtensionForStage::GetOrAddComponent<engine::CanvasGroup>(Ref<engine::GameObject>(&go));
  group->set_alpha(shown ? 1.0f : 0.0f);
  group->set_blocksRaycasts(shown);
}

// A by-name method of one component of `go` named by type, when the object carries one.
void CallOnComponent(engine::GameObject& go, const std::string& type, const std::string& method) {
  if (Ref<engine::Component> c = go.GetComponent(type)) engine::CallMethod(*c, method);
}

}  // namespace

void ButtonPackage::Awake() {
  if (items.empty()) items = GetComponentsInChildren<ButtonItem>();
  // A time of 0 is not negative, so this fold takes 0 s instead of the default 0.3 s.
  ChangeDisplay(false, 0);

  Ref<ButtonPackage> self = this;
  auto bind = [](const Ref<engine::Button>& button, std::function<void()> action) {
    if (button)
      button->onClick.AddListener(std::move(action));
    else
      engine::log::Error("ButtonPackage: a button is missing");
  };
  // The component is looked up at the tap, not here, so one added after Awake is still found;
  // without one the tap only logs an error.
  auto sceneChange = [self]() -> Ref<SceneChangeCtrl> {
    Ref<SceneChangeCtrl> ctrl = self ? self->GetComponent<SceneChangeCtrl>() : nullptr;
    if (self && !ctrl) engine::log::Error("ButtonPackage: no SceneChangeCtrl on " + self->name());
    return ctrl;
  };
  bind(cancelBtn, [self] {
    if (self) self->DisplayType2();
  });
  bind(startBtn, [sceneChange] {
    if (Ref<SceneChangeCtrl> c = sceneChange()) c->ToStart();
  });
  // The map button is optional: without this test, bind would log a missing one as an error.
  if (mapBtn) {
    bind(mapBtn, [sceneChange] {
      if (Ref<SceneChangeCtrl> c = sceneChange()) c->ToMap();
    });
  }
  bind(settingBtn, [self] {
    if (self) self->DisplayType1();
  });

  for (const Ref<ButtonItem>& item : items) {
    if (!item || item->name() != kLikeName) continue;
    Ref<engine::Button> button = item->GetComponentInChildren<engine::Button>();
    // The component goes on the object that carries the Button, which may be a child of the item.
    if (button)
      MethodExtensionForComponent::GetOrAddComponentWithName(button->gameObject(), kLikeButtonType);
  }
}

void ButtonPackage::ChangeDisplay(bool value, float time) {
  // Must be set before the loop, since Place picks the placement by isOpen.
  isOpen = value;
  const float duration = time >= 0 ? time : kDefaultTime;
  for (const Ref<ButtonItem>& item : items)
    if (item) Place(*item, duration);
}

void ButtonPackage::ChangeDisplay(float time) {
  ChangeDisplay(!isOpen, time);
}

// The button swings out during the second half of its move and straightens after it; one hidden
// in the new placement vanishes once it has straightened.
void ButtonPackage::Place(ButtonItem& item, float d) {
  const ButtonItem::ButtonDisplayInfo& p = isOpen ? item.displayInfo2 : item.displayInfo1;
  // With space 200, index 2 gives an offset of 400: local (400, 0, 0) for a horizontal button, (0,
  // -400, 0) for a vertical one, which runs downwards.
  const float offset = space * static_cast<float>(p.index);
  const Vec3 target =
      p.direction == ButtonItem::Direction::horizonta ? Vec3{offset, 0, 0} : Vec3{0, -offset, 0};
  engine::Transform& t = item.transform();
  // Earlier tweens are dropped first, or a fold still under way would compete with the new move
  // for the same transform.
  engine::tweens::Kill(t, false);
  // A button that is to show appears before it moves; one that is to hide keeps its look until the
  // last callback below.
  if (p.isDisplay) SetShown(item.gameObject(), true);

  Ref<engine::Transform> tran = &t;
  const bool shown = p.isDisplay;
  // With d = 0.3, half is 0.15: the move runs from 0 to 0.3 s, the swing to 60 degrees from 0.15
  // to 0.3 s, the return to 0 until 0.45 s, and only then is a button turned off.
  const float half = d / 2;
  // Real time: the corner is the way out of a game, also while the game is slowed down (a
  // tutorial holds the whole game at a ten-thousandth of its speed).
  engine::tweens::LocalMoveTo(t, target, d)
      .SetRealTime()
      .OnStart([tran, half] {
        if (tran)
          engine::tweens::LocalRotateTo(*tran, {0, 0, kSwingAngle}, half)
              .SetDelay(half)
              .SetRealTime();
      })
      .OnComplete([tran, half, shown] {
        if (!tran) return;
        engine::tweens::LocalRotateTo(*tran, {0, 0, 0}, half)
            .SetRealTime()
            .OnComplete([tran, shown] {
              if (tran && !shown) SetShown(tran->gameObject(), false);
            });
      });
}

void ButtonPackage::DisplayType1() {
  // Without a canvas MakeMask leaves mask empty, so the next unfold tries again; the buttons
  // unfold either way.
  if (!mask) {
    MakeMask();
  } else if (Ref<engine::CanvasGroup> group = mask->GetComponent<engine::CanvasGroup>()) {
    group->set_blocksRaycasts(true);
  }
  ChangeDisplay(true, -1);
}

// Folds in any case, but without the photo panel it stops there and sends no finish message or
// event.
void ButtonPackage::DisplayType2() {
  ChangeDisplay(false, -1);
  Ref<engine::GameObject> panel = engine::Find(kPhotoPanelPath);
  if (!panel) return;
  CallOnComponent(*panel, kPhotoManagerType, kPhotoManagerHide);
  Finish();
}

void ButtonPackage::CloseMask() {
  DisplayType2();
  if (Ref<engine::CanvasGroup> group = mask->GetComponent<engine::CanvasGroup>())
    group->set_blocksRaycasts(false);
}

// Folds without touching the photo panel or calling Finish, and accepts that no mask exists yet.
void ButtonPackage::CloseMask_() {
  ChangeDisplay(false, -1);
  if (!mask) return;
  if (Ref<engine::CanvasGroup> group = mask->GetComponent<engine::CanvasGroup>())
    group->set_blocksRaycasts(false);
}

void ButtonPackage::Finish() {
  finMsg.SendMessage();
  finEvent.Invoke();
}

void ButtonPackage::Show() {
  if (Ref<ViewItemDisplay> d = GetComponent<ViewItemDisplay>()) d->Show();
}

void ButtonPackage::Hide() {
  if (Ref<ViewItemDisplay> d = GetComponent<ViewItemDisplay>()) d->Hide();
}

// Invisible but blocking, beneath every other child of the canvas, so a tap that reaches it
// missed every button.
void ButtonPackage::MakeMask() {
  engine::Transform* parent = transform().parent();
  const engine::GameObject& from = parent && parent->gameObject().name() == kDefaultObjectName
                                       ? parent->gameObject()
                                       : gameObject();
  Ref<engine::Canvas> canvas = engine::Canvas::Of(from);
  if (!canvas) {
    engine::log::Error("ButtonPackage: no canvas above " + name() + " for the mask");
    return;
  }
  Ref<engine::GameObject> go = engine::GameObject::Create(kMaskName, &canvas->transform());
  go->AddComponent<engine::RectTransform>();
  go->transform().set_localScale(Vec3::One());
  go->transform().set_localPosition({});
  go->transform().SetAsFirstSibling();
  MyWidget::ToFullScreen(go);
  // The image gives taps something to hit, while the group's zero alpha keeps it invisible.
  go->AddComponent<engine::Image>();
  go->AddComponent<engine::CanvasGroup>()->set_alpha(0);
  Ref<ButtonPackage> self = this;
  go->AddComponent<engine::Button>()->onClick.AddListener([self] {
    if (self) self->CloseMask();
  });
  mask = go;
}

// ---- Registration ----

static const auto kRegButtonDisplayInfo =
    engine::Register<ButtonItem::ButtonDisplayInfo>("ButtonDisplayInfo")
        .Field("direction", &ButtonItem::ButtonDisplayInfo::direction)
        .Field("index", &ButtonItem::ButtonDisplayInfo::index)
        .Field("isDisplay", &ButtonItem::ButtonDisplayInfo::isDisplay);

static const auto kRegButtonItem = engine::Register<ButtonItem, engine::Behaviour>("ButtonItem")
                                       .Field("displayInfo1", &ButtonItem::displayInfo1)
                                       .Field("displayInfo2", &ButtonItem::displayInfo2);

// ChangeDisplay is not listed; being overloaded, its plain address would be ambiguous here.
static const auto kRegButtonPackage =
    engine::Register<ButtonPackage, engine::Behaviour>("ButtonPackage")
        .Field("items", &ButtonPackage::items)
        .Field("isOpen", &ButtonPackage::isOpen)
        .Field("space", &ButtonPackage::space)
        .Field("cancelBtn", &ButtonPackage::cancelBtn)
        .Field("startBtn", &ButtonPackage::startBtn)
        .Field("settingBtn", &ButtonPackage::settingBtn)
        .Field("mapBtn", &ButtonPackage::mapBtn)
        .Field("finMsg", &ButtonPackage::finMsg)
        .Field("finEvent", &ButtonPackage::finEvent)
        .Field("mask", &ButtonPackage::mask)
        .Method("DisplayType1", &ButtonPackage::DisplayType1)
        .Method("DisplayType2", &ButtonPackage::DisplayType2)
        .Method("CloseMask", &ButtonPackage::CloseMask)
        .Method("CloseMask_", &ButtonPackage::CloseMask_)
        .Method("Finish", &ButtonPackage::Finish)
        .Method("Show", &ButtonPackage::Show)
        .Method("Hide", &ButtonPackage::Hide);

}  // namespace game
