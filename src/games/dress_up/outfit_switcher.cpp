/*
 * Changes the outfit on a model by showing one named child and fading its siblings, and runs the
 * button lists and tabs the player picks from. A pick enters
 * ScrollViewWithDressUpBtn::ChangeDisplay, which after a delay sends a message to the next target
 * in turn; the ChangeDisplayManager there applies the name to itself and to the managers linked
 * through Association. Pieces can also reach a manager directly, through its stage trigger or
 * AnimPlay. LinkMenuCtrl brings one list forward at a time and hides the others. Much of this is
 * delayed, so the order of steps and the state captured at the moment of the pick matter.
 */
#include "games/dress_up/outfit_switcher.h"

#include <algorithm>

#include "core/delay_call.h"
#include "core/my_play_sound.h"
#include "core/my_widget.h"
#include "core/object_tools.h"
#include "data/display_sl.h"
#include "interaction/drag_btn.h"
#include "interaction/drag_item.h"
#include "interaction/pointer_down.h"
#include "interaction/trigger_activation.h"
#include "platform/delayed_call.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/particles.h"
#include "platform/scroll_view.h"
#include "presentation/buttons.h"
#include "presentation/guide.h"
#include "presentation/particle_manager.h"
#include "presentation/sample_scroll_view.h"
#include "presentation/view_item_display.h"

namespace game {

// ---- The person -------------------------------------------------------------------------------

void ChangeDisplayManager::Awake() {
  // Without a container set, this object's own children are the pieces to choose from.
  if (!content) content = engine::Ref<engine::Transform>(&transform());
}

void ChangeDisplayManager::Start() {
  if (auto trigger = gameObject().GetComponent<TriggerActivation>())
    trigger->OnTrigger.AddListener([this](engine::Vec3 pos, engine::Ref<engine::GameObject> go) {
      HandleStageAction(pos, go);
    });
}

// With a positive animTime the animation event fires at once and the change follows after that
// time, by name. Otherwise the change happens immediately, from the object itself. The position is
// not used.
void ChangeDisplayManager::HandleStageAction(engine::Vec3, engine::Ref<engine::GameObject> go) {
  if (animTime > 0) {
    animEvent.Invoke(go);
    // The name is read now: the arriving copy is usually gone by the time the change runs.
    std::string name;
    if (go)
      if (auto info = go->GetComponent<SceneObjectInfo>()) name = info->valueName;
    engine::Ref<ChangeDisplayManager> self(this);
    MyDelayCall::Run(animTime, [self, name] { self->ChangeDisplay(name, true); });
    return;
  }
  ChangeDisplay(go, true);
}

// Ends any running guide and sends a dragged piece home before the change. An item without
// DragItem still changes the display.
void ChangeDisplayManager::AnimPlay(engine::Ref<engine::GameObject> item) {
  if (auto guide = Guide::Instance()) guide->End();
  if (item)
    if (auto drag = item->GetComponent<DragItem>()) drag->BackHomeImmediate();
  ChangeDisplay(item, true);
}

// Follows Association from this manager and returns the managers in link order, this one first. A
// manager already in the list ends the walk, so links A to B to A give A, B and log A's name
// instead of looping forever.
std::vector<ChangeDisplayManager*> ChangeDisplayManager::Chain() {
  std::vector<ChangeDisplayManager*> chain{this};
  for (ChangeDisplayManager* next = Association.get(); next; next = next->Association.get()) {
    if (std::find(chain.begin(), chain.end(), next) != chain.end()) {
      engine::log::Error(kCycleLog + next->gameObject().name());
      break;
    }
    chain.push_back(next);
  }
  return chain;
}

void ChangeDisplayManager::ChangeDisplay(const engine::Ref<engine::GameObject>& go,
                                         bool ShowParticle) {
  auto info = go ? go->GetComponent<SceneObjectInfo>() : nullptr;
  bool first = true;
  // Only the first manager may show the effect: for a chain of three the flags are ShowParticle,
  // false, false. The change event fires for each manager even when the object has no
  // SceneObjectInfo, but the pieces then stay as they are.
  for (ChangeDisplayManager* m : Chain()) {
    m->changeDisplayEvent.Invoke();
    if (info) m->ShowByName(info->valueName, first && ShowParticle);
    first = false;
  }
}

// The same walk for a name already known, used by the delayed change. Here the pieces are updated
// in every case, so a name that matches no child of a manager fades out all of that manager's
// children.
void ChangeDisplayManager::ChangeDisplay(const std::string& goName, bool ShowParticle) {
  bool first = true;
  for (ChangeDisplayManager* m : Chain()) {
    m->changeDisplayEvent.Invoke();
    m->ShowByName(goName, first && ShowParticle);
    first = false;
  }
}

namespace {
// The chosen child shows at alpha 1; the others fade to 0 and, when asked, go inactive too.
template <typename ParticleFn>
void ShowNamedChild(engine::Transform* content, const std::string& name, bool showParticle,
                    bool deactivateOthers, ParticleFn particle) {
  if (!content) return;
  for (int i = 0; i < content->childCount(); ++i) {
    engine::Transform* child = content->GetChild(i);
    engine::Ref<engine::Transform> ref(child);
    // Matching is by object name, so siblings that share the name are all shown, each with its own
    // call to the effect.
    if (child->gameObject().name() == name) {
      // An earlier change may have made this child inactive, and alpha 1 alone would not bring it
      // back into view.
      child->gameObject().SetActive(true);
      MyWidget::FadeImmediate(ref, 1);
      if (showParticle) particle(*child);
    } else {
      if (deactivateOthers) child->gameObject().SetActive(false);
      MyWidget::FadeImmediate(ref, 0);
    }
  }
}
}  // namespace

void ChangeDisplayManager::ShowByName(const std::string& name, bool ShowParticle) {
  ShowNamedChild(content.get(), name, ShowParticle, false,
                 [this](engine::Transform& t) { Particle(t); });
}

// Works like ChangeDisplay by name but also turns the unchosen children inactive. The chain is
// kept in a variable because the defaults need a second pass over the same managers.
void ChangeDisplayManager::ChangeDisplayWithName(const std::string& goName, bool ShowParticle) {
  bool first = true;
  auto chain = Chain();
  for (ChangeDisplayManager* m : chain) {
    m->changeDisplayEvent.Invoke();
    m->ShowOnlyByName(goName, first && ShowParticle);
    first = false;
  }
  // Each one's default shows after the whole chain has changed.
  if (goName.empty())
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
      if ((*it)->defSelected) {
        (*it)->defSelected->gameObject().SetActive(true);
        // Activation and alpha are both restored, since the first pass may have deactivated and
        // faded this default, possibly as a child of another manager's container. The pass runs
        // from the far end of the chain back to this manager.
        MyWidget::FadeImmediate((*it)->defSelected, 1);
      }
}

// Differs from ShowByName only in the flag that makes the unchosen children inactive.
void ChangeDisplayManager::ShowOnlyByName(const std::string& name, bool ShowParticle) {
  ShowNamedChild(content.get(), name, ShowParticle, true,
                 [this](engine::Transform& t) { Particle(t); });
}

// Shows one effect at the target, with its sound, no more often than the limiter allows. A
// dIYParticlePrefab takes precedence over a particlePrefab, and with neither the shared success
// effect is used.
void ChangeDisplayManager::Particle(engine::Transform& target) {
  if (!LimitExec::Instance()->IsUsable(kParticleKey, kParticleInterval, this)) return;
  engine::Transform* top = &transform();
  // The effect is created under the topmost ancestor, so it does not depend on the piece staying
  // active or at its scale.
  while (top->parent())
    top = top->parent();
  if (dIYParticlePrefab) {
    auto fx = SceneObjectTools::CreateEntity(
        engine::Ref<engine::GameObject>(&dIYParticlePrefab->gameObject()),
        engine::Ref<engine::Transform>(top));
    // Placed by world position, because its parent is the root and not the piece.
    fx->transform().set_position(target.position());
    if (auto p = fx->GetComponent<DIYParticle>()) p->Play(&target);
    MyPlaySound::Play(soundName);
  } else if (particlePrefab) {
    auto fx = SceneObjectTools::CreateEntity(
        engine::Ref<engine::GameObject>(&particlePrefab->gameObject()),
        engine::Ref<engine::Transform>(top));
    fx->transform().set_position(target.position());
    if (auto p = fx->GetComponent<engine::ParticleSystem>()) p->Play();
    MyPlaySound::Play(soundName);
  } else {
    // This fallback plays the standard change sound; soundName counts only when a prefab is set.
    ParticleManager::SmallSuccess(target);
    MyPlaySound::PlayDef(SoundName::ChangeItem);
  }
}

// Returns the first child, in sibling order, that IsActiveTran accepts, or null when there is no
// container or no such child.
engine::Ref<engine::GameObject> ChangeDisplayManager::GetActiveGO() const {
  if (!content) return nullptr;
  for (int i = 0; i < content->childCount(); ++i)
    if (TransformTools::IsActiveTran(*content->GetChild(i)))
      return engine::Ref<engine::GameObject>(&content->GetChild(i)->gameObject());
  return nullptr;
}

std::string ChangeDisplayManager::GetActiveName() const {
  auto go = GetActiveGO();
  return go ? go->name() : std::string();
}

// ---- The list of outfit buttons ---------------------------------------------------------------

engine::Ref<engine::Scrollbar> ScrollViewWithDressUpBtn::Bar() const {
  auto sr = gameObject().GetComponent<engine::ScrollRect>();
  if (!sr) return nullptr;
  // The horizontal bar is used only for a list that scrolls horizontally and not vertically; one
  // that scrolls both ways gets the vertical bar. The result can be null, and callers check for
  // that.
  return sr->horizontal && !sr->vertical ? sr->horizontalScrollbar() : sr->verticalScrollbar();
}

void ScrollViewWithDressUpBtn::Start() {
  // Arrows work as a pair: with either one missing, neither the clicks nor the scrollbar listener
  // is connected.
  if (leftBtn && rightBtn) {
    if (auto bar = Bar())
      bar->onValueChanged.AddListener([this](float v) { ScrollbarValueChange(v); });
    leftBtn->onClick.AddListener([this] { ToLeft(); });
    rightBtn->onClick.AddListener([this] { ToRight(); });
  }
  // The finish button stays hidden until the first pick, when ShowFinishBtn brings it back.
  if (finishBtn)
    if (auto view = finishBtn->gameObject().GetComponent<ViewItemDisplay>())
      view->HideImmediately();
}

// Opens the list for a new round. Clearing viewIsHide lets finishBtnClick act again, and clearing
// isPlaying stops Update from touching the ScrollRect.
void ScrollViewWithDressUpBtn::Play() {
  isPlaying = false;
  viewIsHide = false;
  if (auto view = gameObject().GetComponent<ViewItemDisplay>()) view->ShowImmediately();
  if (auto list = gameObject().GetComponent<SampleScrollView2>()) {
    // The list goes to its bottom first and is sent back to the top 0.8 s later. The lambda tests
    // its Ref, since the list may be gone by then.
    list->ToBottom();
    engine::Ref<SampleScrollView2> ref = list;
    engine::Engine::Current().Get<engine::DelayedCalls>().Run(0.8, [ref] {
      if (ref) ref->ToTop();
    });
  }
  // Play may run many times, but the listener is added once; otherwise each further round would
  // add another call per press.
  if (finishBtn && !finishBound_) {
    auto down = finishBtn->gameObject().GetComponent<PointerDown>();
    if (!down) down = finishBtn->gameObject().AddComponent<PointerDown>();
    down->trigger.AddListener([this] { finishBtnClick(); });
    finishBound_ = true;
  }
}

void ScrollViewWithDressUpBtn::Hide() {
  if (auto view = gameObject().GetComponent<ViewItemDisplay>()) view->Hide();
}

// Acts once per Play: viewIsHide is set before anything is sent, so a press during the hiding, or
// a listener calling back in, returns at the first line.
void ScrollViewWithDressUpBtn::finishBtnClick() {
  if (viewIsHide) return;
  viewIsHide = true;
  finMsg.SendMessage();
  finEvent.Invoke();
  Hide();
  if (finishBtn)
    if (auto view = finishBtn->gameObject().GetComponent<ViewItemDisplay>();
        view && view->isShowing())
      view->HideImmediately();
}

// Replaces the models this list dresses and points its buttons at them: clicks go to this list,
// while dragged pieces test the new targets directly. The turn index is not reset here;
// ChangeDisplay wraps it to the new length.
void ScrollViewWithDressUpBtn::ChangeTriggerSceneObject(
    const std::vector<engine::Ref<engine::GameObject>>& triggerNews) {
  triggerSceneObjects = triggerNews;
  for (auto& b : gameObject().GetComponentsInChildren<ButtonWithEvent>(true))
    b->clickMsg.TargetGO = engine::Ref<engine::GameObject>(&gameObject());
  for (auto& c : gameObject().GetComponentsInChildren<DragBtnCreater>(true))
    if (c->prafeb)
      if (auto drag = c->prafeb->GetComponent<DragBtn>())
        drag->myTriggerCheck.targetTriggers = triggerNews;
  // New targets mean nothing has been picked for them yet, so the finish button is hidden again,
  // with a ViewItemDisplay added if it has none.
  if (finishBtn) {
    auto view = finishBtn->gameObject().GetComponent<ViewItemDisplay>();
    if (!view) view = finishBtn->gameObject().AddComponent<ViewItemDisplay>();
    view->HideImmediately();
  }
}

// Hands a pick to one target per call, going round the targets in order. The event and the finish
// button follow at once, without waiting for delayTime, and also when there are no targets.
void ScrollViewWithDressUpBtn::ChangeDisplay(engine::Ref<engine::GameObject> paraGO) {
  if (!triggerSceneObjects.empty()) {
    // The list may have been shortened since the last change: the turn is kept within it.
    int n = static_cast<int>(triggerSceneObjects.size());
    // The double remainder also handles negative values: with 3 targets, 5 gives 2 and -1 gives
    // (-1 + 3) % 3 = 2.
    int index = ((currentTargetGOIndex % n) + n) % n;
    engine::Ref<engine::GameObject> target = triggerSceneObjects[static_cast<std::size_t>(index)];
    // The turn moves on now and not when the message is sent, so two quick picks reach two
    // different targets when there are several.
    currentTargetGOIndex = (index + 1) % n;
    // The target is captured here, so replacing the list during the delay does not redirect this
    // pick. If the target is null when the delay ends, the call throws instead of skipping it.
    MyDelayCall::Run(delayTime, [target, paraGO] {
      if (!target) throw engine::NullHandleError();
      MyMessage::SendMessageOneTime(*target, "ChangeDisplay", "", engine::Value(paraGO));
    });
  }
  valueChangeEvent.Invoke(paraGO);
  ShowFinishBtn();
}

// Can be called after every pick: a button already showing is left alone, so its show animation
// does not restart.
void ScrollViewWithDressUpBtn::ShowFinishBtn() {
  if (!finishBtn) return;
  auto view = finishBtn->gameObject().GetComponent<ViewItemDisplay>();
  if (!view) view = finishBtn->gameObject().AddComponent<ViewItemDisplay>();
  if (!view->isShowing()) view->Show();
}

// Asks only the first target, whichever one received the last pick. The name is empty without
// targets, without a manager or without an active piece.
std::string ScrollViewWithDressUpBtn::GetActiveName() const {
  if (triggerSceneObjects.empty() || !triggerSceneObjects.front()) return "";
  auto m = triggerSceneObjects.front()->GetComponent<ChangeDisplayManager>();
  return m ? m->GetActiveName() : "";
}

void ScrollViewWithDressUpBtn::ScrollbarValueChange(float value) {
  if (!leftBtn || !rightBtn) return;
  // Both arrows come back first, then the one pointing past the reached end goes off: 0.97 hides
  // the right arrow, 0.02 the left, and 0.5 leaves both.
  leftBtn->gameObject().SetActive(true);
  rightBtn->gameObject().SetActive(true);
  if (value > 0.95f)
    rightBtn->gameObject().SetActive(false);
  else if (value < 0.05f)
    leftBtn->gameObject().SetActive(false);
}

// Records the start of an animated scroll that Update carries out. A call during a running scroll
// starts again from the bar's current position, so the list does not jump.
void ScrollViewWithDressUpBtn::StartArrowScroll(bool toRight, float duration) {
  auto bar = Bar();
  startValue = bar ? bar->value() : 0;
  engine::log::Info("startValue:" + std::to_string(startValue));
  Down2TopDuration = duration;
  startTime = static_cast<float>(engine::Time::time());
  isToRight = toRight;
  scrolling_ = true;
}

void ScrollViewWithDressUpBtn::Update() {
  float now = static_cast<float>(engine::Time::time());
  if (scrolling_) {
    if (auto bar = Bar()) {
      // Progress runs from 0 to 1, and a duration of 0 or less counts as finished, which avoids
      // dividing by zero.
      float t =
          Down2TopDuration > 0 ? std::clamp((now - startTime) / Down2TopDuration, 0.0f, 1.0f) : 1;
      // Moves in a straight line from startValue to 1 or 0. Scrolling right from 0.2 over 2 s, the
      // bar after 0.5 s stands at 0.2 + 0.8 * 0.25 = 0.4.
      bar->set_value(startValue + ((isToRight ? 1.0f : 0.0f) - startValue) * t);
    }
    // Tested after the bar is set, so the last frame has already written the end value with
    // progress 1.
    if (now > startTime + Down2TopDuration) scrolling_ = false;
  }
  if (isPlaying)
    if (auto sr = gameObject().GetComponent<engine::ScrollRect>()) {
      // While isPlaying is set, a list that must not be scrolled by hand has its ScrollRect turned
      // off every frame. Otherwise releasing the button or finger turns the ScrollRect on again.
      if (!isUseScrollRect)
        sr->set_enabled(false);
      else if (engine::Input::GetMouseButtonUp(0))
        sr->set_enabled(true);
    }
}

// ---- The tabs ---------------------------------------------------------------------------------

std::size_t LinkMenuCtrl::Common() const {
  // The number of tabs that have an entry in all four arrays. Lengths 4, 4, 3 and 4 give 3, and
  // the fourth tab is ignored; indexing below this bound is valid in each array.
  return std::min({class1Items.size(), class1ItemSelecteds.size(), class1ItemUnSelecteds.size(),
                   class2Items.size()});
}

void LinkMenuCtrl::Start() {
  std::size_t n = Common();
  if (n != class1Items.size() || n != class1ItemSelecteds.size() ||
      n != class1ItemUnSelecteds.size() || n != class2Items.size())
    engine::log::Error(
        "LinkMenuCtrl " + gameObject().name() + ": the tab arrays differ in length (" +
        std::to_string(class1Items.size()) + ", " + std::to_string(class1ItemSelecteds.size()) +
        ", " + std::to_string(class1ItemUnSelecteds.size()) + ", " +
        std::to_string(class2Items.size()) + "); only " + std::to_string(n) + " are used");
  for (std::size_t i = 0; i < n; ++i)
    if (class1Items[i]) {
      // A copy per tab, captured by value, so each button reports its own number.
      int index = static_cast<int>(i);
      class1Items[i]->onClick.AddListener([this, index] { BtnClick(index); });
    }
}

// Selects one tab: first the selected and unselected pictures are switched, then the lists. An
// index that matches no tab leaves all of them unselected and hides the lists that are showing.
void LinkMenuCtrl::BtnClick(int index) {
  std::size_t n = Common();
  for (std::size_t i = 0; i < n; ++i) {
    bool chosen = static_cast<int>(i) == index;
    if (class1ItemSelecteds[i]) class1ItemSelecteds[i]->gameObject().SetActive(chosen);
    if (class1ItemUnSelecteds[i]) class1ItemUnSelecteds[i]->gameObject().SetActive(!chosen);
  }
  for (std::size_t i = 0; i < n; ++i) {
    engine::Ref<ViewItemDisplay> view = class2Items[i];
    if (!view) continue;
    if (static_cast<int>(i) == index) {
      // The last sibling is drawn on top, so the chosen list covers those still hiding.
      view->transform().SetAsLastSibling();
      view->Show(true);
      auto list = view->gameObject().GetComponent<ScrollViewWithDressUpBtn>();
      if (list) {
        // The list starts at its left end and begins scrolling right 0.8 s later, which shows the
        // player that there is more to see.
        list->ToLeftImmediate();
        MyDelayCall::Run(0.8, [list] {
          if (list) list->ToRight();
        });
      }
    } else if (view->isShowing()) {
      // Lists already hidden are passed over, so their hide does not run again.
      view->Hide();
    }
  }
  isItemShowing = true;
}

void LinkMenuCtrl::Show() {
  if (auto view = gameObject().GetComponent<ViewItemDisplay>()) view->Show();
}

// The open lists hide first and the menu itself follows after 0.5 s. The Ref is tested then,
// because the menu may have been destroyed meanwhile.
void LinkMenuCtrl::Hide() {
  for (auto& v : class2Items)
    if (v && v->isShowing()) v->Hide();
  engine::Ref<LinkMenuCtrl> self(this);
  MyDelayCall::Run(0.5, [self] {
    if (self)
      if (auto view = self->gameObject().GetComponent<ViewItemDisplay>()) view->Hide();
  });
}

// ---- Registration -----------------------------------------------------------------------------

static const auto kRegChange =
    engine::Register<ChangeDisplayManager, DragItemAnimLauncher>("ChangeDisplayManager")
        .Field("content", &ChangeDisplayManager::content)
        .Field("Association", &ChangeDisplayManager::Association)
        .Field("changeDisplayEvent", &ChangeDisplayManager::changeDisplayEvent)
        .Field("dIYParticlePrefab", &ChangeDisplayManager::dIYParticlePrefab)
        .Field("particlePrefab", &ChangeDisplayManager::particlePrefab)
        .Field("defSelected", &ChangeDisplayManager::defSelected)
        .Field("soundName", &ChangeDisplayManager::soundName)
        .Field("animEvent", &ChangeDisplayManager::animEvent)
        .Field("animTime", &ChangeDisplayManager::animTime)
        .Method("ChangeDisplay",
                static_cast<void (ChangeDisplayManager::*)(engine::Ref<engine::GameObject>)>(
                    &ChangeDisplayManager::ChangeDisplay))
        .Method("AnimPlay", &ChangeDisplayManager::AnimPlay)
        .Method("ShowTest", &ChangeDisplayManager::ShowTest);

// ChangeDisplay is registered for both this list and ChangeDisplayManager. The list sends its pick
// to the manager by that text, so renaming the manager's entry means changing the string in the
// send as well.
static const auto kRegList =
    engine::Register<ScrollViewWithDressUpBtn, engine::Behaviour>("ScrollViewWithDressUpBtn")
        .Field("triggerSceneObjects", &ScrollViewWithDressUpBtn::triggerSceneObjects)
        .Field("isHorizontal", &ScrollViewWithDressUpBtn::isHorizontal)
        .Field("scrollShowAllItem", &ScrollViewWithDressUpBtn::scrollShowAllItem)
        .Field("dIYParticlePrefab", &ScrollViewWithDressUpBtn::dIYParticlePrefab)
        .Field("isUseDragItem", &ScrollViewWithDressUpBtn::isUseDragItem)
        .Field("finishBtn", &ScrollViewWithDressUpBtn::finishBtn)
        .Field("finMsg", &ScrollViewWithDressUpBtn::finMsg)
        .Field("leftBtn", &ScrollViewWithDressUpBtn::leftBtn)
        .Field("rightBtn", &ScrollViewWithDressUpBtn::rightBtn)
        .Field("isUseScrollRect", &ScrollViewWithDressUpBtn::isUseScrollRect)
        .Field("isPlaying", &ScrollViewWithDressUpBtn::isPlaying)
        .Field("valueChangeEvent", &ScrollViewWithDressUpBtn::valueChangeEvent)
        .Field("finEvent", &ScrollViewWithDressUpBtn::finEvent)
        .Field("currentTargetGOIndex", &ScrollViewWithDressUpBtn::currentTargetGOIndex)
        .Field("delayTime", &ScrollViewWithDressUpBtn::delayTime)
        .Method("Play", &ScrollViewWithDressUpBtn::Play)
        .Method("Hide", &ScrollViewWithDressUpBtn::Hide)
        .Method("finishBtnClick", &ScrollViewWithDressUpBtn::finishBtnClick)
        .Method("ChangeDisplay", &ScrollViewWithDressUpBtn::ChangeDisplay)
        .Method("ToLeft", &ScrollViewWithDressUpBtn::ToLeft)
        .Method("ToRight", &ScrollViewWithDressUpBtn::ToRight)
        .Method("ToLeftImmediate", &ScrollViewWithDressUpBtn::ToLeftImmediate)
        .Method("ToRightImmediate", &ScrollViewWithDressUpBtn::ToRightImmediate);

// The first four fields are parallel arrays: position i in each belongs to the same tab, so they
// have to be filled in the same order.
static const auto kRegLink =
    engine::Register<LinkMenuCtrl, engine::Behaviour>("LinkMenuCtrl")
        .Field("class1Items", &LinkMenuCtrl::class1Items)
        .Field("class1ItemSelecteds", &LinkMenuCtrl::class1ItemSelecteds)
        .Field("class1ItemUnSelecteds", &LinkMenuCtrl::class1ItemUnSelecteds)
        .Field("class2Items", &LinkMenuCtrl::class2Items)
        .Field("isItemShowing", &LinkMenuCtrl::isItemShowing)
        .Field("finEvent", &LinkMenuCtrl::finEvent)
        .Method("BtnClick", &LinkMenuCtrl::BtnClick)
        .Method("Show", &LinkMenuCtrl::Show)
        .Method("Hide", &LinkMenuCtrl::Hide)
        .Method("Finish", &LinkMenuCtrl::Finish)
        .Method("Play", &LinkMenuCtrl::Play);

}  // namespace game
