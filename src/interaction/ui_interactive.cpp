/*
 * Runs a list of steps one after another. Start collects the steps below the manager, initialises
 * them and, if set to, begins to play; PlayNext then moves an index along the list, disabling the
 * step it leaves and playing the next, until Finish applies the closing effects. Steps drive this
 * themselves through NextStep, which climbs to the manager, so calls nest from manager to step and
 * back. The index and the finish flag tell idle, playing and finished apart, and presses outside
 * play are answered with a shake.
 */
#include "interaction/ui_interactive.h"

#include <exception>

#include "core/delay_call.h"
#include "core/my_play_sound.h"
#include "core/my_widget.h"
#include "core/object_tools.h"
#include "interaction/pointer_down.h"
#include "platform/delayed_call.h"
#include "platform/log.h"
#include "platform/ui_tweens.h"
#include "platform/ui_widgets.h"
#include "presentation/reward_marks.h"

namespace game {

using engine::Ref;

// ---- UIInteractiveItem ----

Ref<engine::GameObject> UIInteractiveItem::This() {
  // The answer is kept after the first call, so moving the step in the hierarchy later does not
  // change the object it acts on.
  if (InteractiveItem) return InteractiveItem;
  engine::Transform* parent = transform().parent();
  if (GetComponent<UIInteractiveManager>() && parent)
    InteractiveItem = &parent->gameObject();
  else if (parent && parent->gameObject().GetComponent<UIInteractiveManager>())
    InteractiveItem = &parent->gameObject();
  else
    InteractiveItem = &gameObject();
  return InteractiveItem;
}

void UIInteractiveItem::SetEnable(bool value) {
  set_enabled(value);
}

void UIInteractiveItem::Play() {
  SetEnable(true);
}

void UIInteractiveItem::NextStep() {
  if (auto manager = GetComponentInParent<UIInteractiveManager>()) manager->PlayNext();
}

// ---- UIInteractiveManager ----

void UIInteractiveManager::Start() {
  // The list is complete before the first Init runs. Steps added below the manager later do not
  // join the sequence.
  for (const auto& item : GetComponentsInChildren<UIInteractiveItem>())
    items.push_back(item);
  for (const auto& item : items)
    if (item) item->Init();
  auto group = MethodExtensionForStage::GetOrAddComponent<engine::CanvasGroup>(*this, false);
  if (HideWhenStart) group->set_alpha(0);
  // Has to come before Play, which turns raycasts on; in the other order this line would undo
  // that.
  group->set_blocksRaycasts(false);
  // Steps that advance at once can carry this call through to Finish before it returns. A mark
  // requested that way still appears, as ShowMark switches it on only 2 s later, after it has been
  // hidden below.
  if (AutoPlayFirst) Play();
  if (ShakeWhenDisable2) {
    // The shake answers presses on an idle sequencer, so raycasts have to be on even when nothing
    // plays.
    group->set_blocksRaycasts(true);
    Ref<UIInteractiveManager> self(this);
    MethodExtensionForStage::GetOrAddComponent<PointerDown>(*this, false)
        ->trigger.AddListener([self] {
          if (self) self->click();
        });
  }
  if (UseMark()) {
    if (mark)
      mark->gameObject().SetActive(false);
    else
      engine::log::Error(gameObject().name() + kNoMarkLog);
  }
}

void UIInteractiveManager::DisableAll() {
  // By index: a step's SetEnable may reach back into the sequencer.
  for (std::size_t i = 0; i < items.size(); ++i)
    if (Ref<UIInteractiveItem> item = items[i]) item->SetEnable(false);
}

void UIInteractiveManager::Play() {
  // Cleared before PlayNext, because Finish returns at once while the flag is set.
  isFinish = false;
  auto group = MethodExtensionForStage::GetOrAddComponent<engine::CanvasGroup>(*this, false);
  group->set_alpha(1);
  group->set_blocksRaycasts(true);
  DisableAll();
  // From -1, PlayNext has no step to leave. With an empty list it moves the index to 0, which
  // already equals the count, and finishes at once.
  currentIndex = -1;
  PlayNext();
}

void UIInteractiveManager::PlayNext() {
  // With three steps the index goes from -1 to 0 and step 0 plays; later it goes from 2 to 3, step
  // 2 is disabled and Finish runs. A late NextStep then moves it to 4, disables nothing, and
  // Finish returns on its flag.
  const int old = currentIndex;
  currentIndex = old + 1;
  // The leaving step is disabled after the index has moved, so that it already sees the
  // sequencer pointing at the next one.
  if (old >= 0 && old < static_cast<int>(items.size()))
    if (Ref<UIInteractiveItem> leaving = items[static_cast<std::size_t>(old)])
      leaving->SetEnable(false);
  if (currentIndex >= static_cast<int>(items.size())) {
    Finish();
    return;
  }
  if (Ref<UIInteractiveItem> next = items[static_cast<std::size_t>(currentIndex)]) next->Play();
}

void UIInteractiveManager::Finish() {
  // Exceptions are logged here instead of reaching the step that advanced the sequence. If an
  // effect throws, the sequence still counts as finished, since flag and index are set before the
  // effects.
  try {
    if (isFinish) return;
    DisableAll();
    isFinish = true;
    // Finish may also be called in the middle of a sequence; setting the index to the count makes
    // isPlaying false in that case too.
    currentIndex = static_cast<int>(items.size());
    auto group = MethodExtensionForStage::GetOrAddComponent<engine::CanvasGroup>(*this, false);
    group->set_blocksRaycasts(true);
    if (effectWhenFinish) {
      MyPlaySound::Play(kFinishSound, 0);
      if (Ref<engine::GameObject> tmpl = engine::LoadTemplate(kFinishEffect)) {
        Ref<engine::GameObject> star = engine::Instantiate(*tmpl, transform().parent());
        const engine::Vec3 p = transform().position();
        star->transform().set_position({p.x, p.y, -1});
        MethodExtensionForStage::GetOrAddComponent<DestroyByTime>(star)->time = kFinishEffectLife;
      } else {
        engine::log::Error(gameObject().name() + ": no finish effect " + kFinishEffect);
      }
    }
    if (MarkWhenFinish) {
      if (mark)
        ShowMark();
      else
        engine::log::Error(kMissingMarkLog + gameObject().name());
    }
    if (ShowWhenFinish) engine::tweens::FadeTo(*group, 1, 0.5);
  } catch (const std::exception& e) {
    engine::log::Error(gameObject().name() + " Finish: " + e.what());
  }
}

void UIInteractiveManager::click() {
  if (!isPlaying()) Punch(0);
}

void UIInteractiveManager::Punch(float) {
  // Completing the old shake first returns the object to its rest rotation, so quick presses do
  // not add up to a tilt. The float argument is not used.
  tweener.Kill(true);
  tweener = MyWidget::PunchRotation(Ref<engine::Transform>(&transform()));
  MyPlaySound::Play(kErrorSound, 0);
}

void UIInteractiveManager::Stop() {
  if (tweener.IsActive()) tweener.Kill(true);
}

void UIInteractiveManager::ShowMark() {
  if (!mark) return;
  // The effect is aimed at the parent, as the mark itself stays hidden until the delay has passed.
  Singleton<MarkDisplayEffect>::Instance()->Create(Ref<engine::Transform>(mark->parent()),
                                                   kMarkStars);
  Ref<engine::Transform> m = mark;
  engine::delayed::Run(kMarkDelay, [m] {
    // The mark may be destroyed during the delay, so it is tested again. The callback holds the
    // mark and not the manager.
    if (!m) return;
    m->gameObject().SetActive(true);
    MyWidget::Fade(m, 1, 0.25f);
  });
}

void UIInteractiveManager::ShowMark(engine::Vec3 startPos) {
  if (!mark) {
    engine::log::Error(kMissingMarkLog + gameObject().name());
    return;
  }
  Singleton<MarkDisplayEffect>::Instance()->Create(startPos, Ref<engine::Transform>(mark->parent()),
                                                   kMarkStars);
  Ref<engine::Transform> m = mark;
  engine::delayed::Run(kMarkDelay, [m] {
    // Unlike the version without a position, this one switches the mark on without a fade.
    if (m) m->gameObject().SetActive(true);
  });
}

static const auto kRegUIInteractiveItem =
    engine::Register<UIInteractiveItem, engine::Behaviour>("UIInteractiveItem")
        .Field("InteractiveItem", &UIInteractiveItem::InteractiveItem)
        .Method("Init", &UIInteractiveItem::Init)
        .Method("SetEnable", &UIInteractiveItem::SetEnable)
        .Method("Play", &UIInteractiveItem::Play)
        .Method("NextStep", &UIInteractiveItem::NextStep);

// The step list, index, finish flag and tween are not registered, as they are running state.
static const auto kRegUIInteractiveManager =
    engine::Register<UIInteractiveManager, engine::Behaviour>("UIInteractiveManager")
        .Field("AutoPlayFirst", &UIInteractiveManager::AutoPlayFirst)
        .Field("HideWhenStart", &UIInteractiveManager::HideWhenStart)
        .Field("effectWhenFinish", &UIInteractiveManager::effectWhenFinish)
        .Field("MarkWhenFinish", &UIInteractiveManager::MarkWhenFinish)
        .Field("MarkWhenCall", &UIInteractiveManager::MarkWhenCall)
        .Field("mark", &UIInteractiveManager::mark)
        .Field("ShowWhenFinish", &UIInteractiveManager::ShowWhenFinish)
        .Field("ShakeWhenDisable2", &UIInteractiveManager::ShakeWhenDisable2)
        .Field("StartEvent", &UIInteractiveManager::StartEvent)
        .Method("Play", &UIInteractiveManager::Play)
        .Method("PlayNext", &UIInteractiveManager::PlayNext)
        .Method("Finish", &UIInteractiveManager::Finish)
        .Method("click", &UIInteractiveManager::click)
        .Method("Punch", &UIInteractiveManager::Punch)
        .Method("Stop", &UIInteractiveManager::Stop)
        .Method("ShowMark",
                static_cast<void (UIInteractiveManager::*)()>(&UIInteractiveManager::ShowMark));

static const auto kRegUIInteractiveCreate =
    engine::Register<UIInteractiveCreate, engine::Behaviour>("UIInteractiveCreate");

}  // namespace game
