/*
 * Runs a fruit-cutting level as nested sequences: the manager goes through four parts, a part
 * through its fruits, and a fruit through its cuts. Control passes down through Play and comes
 * back up through Finish, whose finEvent starts the next piece of work. Within a fruit, ShowOne
 * waits for the arrows to be followed, Cut runs the knife and changes the picture, and then
 * ShowOne is called again until index has passed the last button. Between parts, Transition swaps
 * the active objects during a black-view transition.
 */
#include "games/story/fruit_cutting.h"

#include "core/delay_call.h"
#include "core/my_play_sound.h"
#include "core/my_widget.h"
#include "interaction/arrow_orbit_btn.h"
#include "platform/log.h"
#include "platform/registry.h"
#include "platform/tween.h"
#include "presentation/black_view_transition.h"
#include "presentation/particle_manager.h"
#include "presentation/ui_move_anim.h"
#include "presentation/victory_view.h"
#include "presentation/view_item_display.h"

namespace game {

using engine::Ref;

namespace {
// Gives null for a negative index or one past the end, so callers can ask for the neighbour of the
// last entry and simply skip what is not there.
template <class T>
Ref<T> At(const std::vector<Ref<T>>& list, int i) {
  return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(i)] : nullptr;
}
}  // namespace

// ---- UniversalGameManager ----

Ref<Lv2QieShuiGuoCtrl> UniversalGameManager::Part(int i) const {
  // Indices count from 0 while the fields count from 1: Part(1) is part2Ctrl. Anything outside 0
  // to 2 gives part4Ctrl, so callers must stay within 0 to 3.
  switch (i) {
    case 0:
      return part1Ctrl;
    case 1:
      return part2Ctrl;
    case 2:
      return part3Ctrl;
    default:
      return part4Ctrl;
  }
}

void UniversalGameManager::Start() {
  // Only the first part is left active; the others wait for Transition to switch them on.
  for (int i = 0; i < 4; ++i)
    if (Ref<Lv2QieShuiGuoCtrl> p = Part(i)) p->gameObject().SetActive(i == 0);
}

void UniversalGameManager::Play() {
  if (!part1Ctrl) {
    engine::log::Error("UniversalGameManager: no part1Ctrl on " + name());
    return;
  }
  part1Ctrl->Play();
  Ref<UniversalGameManager> self = this;
  part1Ctrl->finEvent.AddListener([self] {
    if (self) self->Part2Start();
  });
}

// next is the zero-based part to open, and then is the member to call once that part has finished.
// Passing Part3Start, Part4Start and finally Finish is what links the parts into a chain.
void UniversalGameManager::Transition(int next, void (UniversalGameManager::*then)()) {
  Ref<UniversalGameManager> self = this;
  // Switches off all the parts before next, not just the last one: for next = 2, parts 0 and 1 go
  // off and 2 comes on.
  auto centre = [self, next] {
    if (!self) return;
    for (int i = 0; i < next; ++i)
      if (Ref<Lv2QieShuiGuoCtrl> p = self->Part(i)) p->gameObject().SetActive(false);
    if (Ref<Lv2QieShuiGuoCtrl> p = self->Part(next)) p->gameObject().SetActive(true);
  };
  auto end = [self, next, then] {
    if (!self) return;
    Ref<Lv2QieShuiGuoCtrl> p = self->Part(next);
    // A missing part is logged and the chain stops here, as then is called only from that part's
    // finEvent.
    if (!p) {
      engine::log::Error("UniversalGameManager: part " + std::to_string(next + 1) + " is missing");
      return;
    }
    p->Play();
    p->finEvent.AddListener([self, then] {
      if (self) ((*self).*then)();
    });
  };
  BlackViewTransition::GetActiveBlackView()->Play(centre, end);
}

void UniversalGameManager::Part2Start() {
  Transition(1, &UniversalGameManager::Part3Start);
}

void UniversalGameManager::Part3Start() {
  Transition(2, &UniversalGameManager::Part4Start);
}

void UniversalGameManager::Part4Start() {
  Transition(3, &UniversalGameManager::Finish);
}

void UniversalGameManager::Finish() {
  // The panel is optional: without one the error is logged, and finEvent still tells listeners
  // that the level is over.
  if (VictoryView::Instance)
    VictoryView::Instance->Victory();
  else
    engine::log::Error("UniversalGameManager: no victory panel in the scene");
  finEvent.Invoke();
}

// ---- Lv2QieShuiGuoCtrl ----

void Lv2QieShuiGuoCtrl::Start() {
  if (itemCtrls.empty()) engine::log::Error("Lv2QieShuiGuoCtrl: no fruits on " + name());
  Ref<Lv2QieShuiGuoCtrl> self = this;
  // Links the fruits through their events: with three of them, 0 starts 1, 1 starts 2, and 2 calls
  // Finish on the part.
  for (std::size_t i = 0; i < itemCtrls.size(); ++i) {
    if (!itemCtrls[i]) continue;
    Ref<Lv2QieShuiGuoItemCtrl> next = At(itemCtrls, static_cast<int>(i) + 1);
    // Kept apart from next, because a null next could mean either the end of the list or an empty
    // entry within it.
    const bool last = i + 1 == itemCtrls.size();
    itemCtrls[i]->finEvent.AddListener([self, next, last] {
      if (last) {
        if (self) self->Finish();
      } else if (next) {
        next->Play();
      }
    });
  }
}

void Lv2QieShuiGuoCtrl::Play() {
  // A part without fruits is done at once, so that the sequence goes on.
  if (itemCtrls.empty() || !itemCtrls.front()) {
    Finish();
    return;
  }
  itemCtrls.front()->Play();
}

// ---- Lv2QieShuiGuoItemCtrl ----

void Lv2QieShuiGuoItemCtrl::Start() {
  // Stage 0 is the whole fruit before any cut; the later stages stay transparent until Cut fades
  // them in.
  for (std::size_t i = 0; i < DisplayArray.size(); ++i)
    MyWidget::FadeImmediate(DisplayArray[i], i == 0 ? 1.0f : 0.0f);
  // A fruit needs one knife run per cut and one picture more than cuts: three cuts take three
  // paths and four stages. A shortage is only logged, since Cut copes with missing entries.
  if (movePathArray.size() < BtnArray.size() || DisplayArray.size() < BtnArray.size() + 1)
    engine::log::Error("Lv2QieShuiGuoItemCtrl: " + name() +
                       " has fewer knife runs or stages than cuts; those cuts only swipe");
}

void Lv2QieShuiGuoItemCtrl::Play() {
  if (Ref<ViewItemDisplay> view = GetComponent<ViewItemDisplay>()) view->Show();
  Ref<Lv2QieShuiGuoItemCtrl> self = this;
  MyDelayCall::Run(kShowWait, [self] {
    if (self) self->ShowOne();
  });
}

void Lv2QieShuiGuoItemCtrl::ShowOne() {
  // With three buttons, the calls at index 0, 1 and 2 each open a cut, and the fourth finishes the
  // fruit.
  if (index >= static_cast<int>(BtnArray.size())) {
    Finish();
    return;
  }
  // index already points to the next cut when the arrows are done, so the listener carries k, the
  // number of its own cut.
  const int k = index++;
  Ref<ArrowOrbitBtn> chain = BtnArray[static_cast<std::size_t>(k)];
  if (!chain) {
    engine::log::Error("Lv2QieShuiGuoItemCtrl: cut " + std::to_string(k) + " has no arrows");
    // Moves straight on to the next cut. The recursion ends because index has already grown, and
    // at the latest it reaches Finish.
    ShowOne();
    return;
  }
  chain->Play();
  Ref<Lv2QieShuiGuoItemCtrl> self = this;
  chain->finishEvent.AddListener([self, k] {
    if (self) self->Cut(k);
  });
}

// Plays cut k as three timed steps, one nested in the other: the knife travels to the start, runs
// along the path, then goes home while the picture changes. The timers run even without a knife or
// path, so the sequence still moves on.
void Lv2QieShuiGuoItemCtrl::Cut(int k) {
  Ref<UIMovePath> path = At(movePathArray, k);
  if (dao && path) engine::tweens::MoveTo(*dao, path->GetFirstPos(), kKnifeToCut);
  Ref<Lv2QieShuiGuoItemCtrl> self = this;
  // Waits as long as the tween above takes, so the run begins when the knife has reached the first
  // point of the path.
  MyDelayCall::Run(kKnifeToCut, [self, path, k] {
    if (!self) return;
    if (path) path->Move();
    // The wait is animTime, not the end of the path itself, so animTime must be at least as long
    // as the knife's run or the picture changes too early.
    MyDelayCall::Run(self->animTime, [self, k] {
      if (!self) return;
      // Cut 0 fades stage 0 out and stage 1 in. The particles need a stage to appear on, while the
      // sound plays in any case.
      Ref<engine::Transform> before = At(self->DisplayArray, k);
      Ref<engine::Transform> after = At(self->DisplayArray, k + 1);
      MyWidget::Fade(before, 0.0f, kStageFade);
      MyWidget::Fade(after, 1.0f, kStageFade);
      if (after) ParticleManager::SmallSuccess(*after);
      MyPlaySound::SmallSuccess();
      if (self->dao && self->defPos)
        engine::tweens::MoveTo(*self->dao, self->defPos->position(), kKnifeBack);
      // The next arrows appear only when the knife has had time to get back to defPos.
      MyDelayCall::Run(kKnifeBack, [self] {
        if (self) self->ShowOne();
      });
    });
  });
}

void Lv2QieShuiGuoItemCtrl::Finish() {
  // The fruit starts to hide before finEvent is raised, because that event makes the next fruit
  // show itself.
  if (Ref<ViewItemDisplay> view = GetComponent<ViewItemDisplay>()) view->Hide();
  finEvent.Invoke();
}

// ---- Registration ----

static const auto kRegUniversalGameManager =
    engine::Register<UniversalGameManager, engine::Behaviour>("UniversalGameManager")
        .Field("part1Ctrl", &UniversalGameManager::part1Ctrl)
        .Field("part2Ctrl", &UniversalGameManager::part2Ctrl)
        .Field("part3Ctrl", &UniversalGameManager::part3Ctrl)
        .Field("part4Ctrl", &UniversalGameManager::part4Ctrl)
        .Field("finEvent", &UniversalGameManager::finEvent)
        .Method("Play", &UniversalGameManager::Play)
        .Method("Part2Start", &UniversalGameManager::Part2Start)
        .Method("Part3Start", &UniversalGameManager::Part3Start)
        .Method("Part4Start", &UniversalGameManager::Part4Start)
        .Method("Finish", &UniversalGameManager::Finish);

static const auto kRegLv2QieShuiGuoCtrl =
    engine::Register<Lv2QieShuiGuoCtrl, engine::Behaviour>("Lv2QieShuiGuoCtrl")
        .Field("itemCtrls", &Lv2QieShuiGuoCtrl::itemCtrls)
        .Field("finEvent", &Lv2QieShuiGuoCtrl::finEvent)
        .Method("Play", &Lv2QieShuiGuoCtrl::Play)
        .Method("Finish", &Lv2QieShuiGuoCtrl::Finish);

// Cut is not registered by name: it needs the number of its cut, which the listener set in ShowOne
// supplies.
static const auto kRegLv2QieShuiGuoItemCtrl =
    engine::Register<Lv2QieShuiGuoItemCtrl, engine::Behaviour>("Lv2QieShuiGuoItemCtrl")
        .Field("BtnArray", &Lv2QieShuiGuoItemCtrl::BtnArray)
        .Field("movePathArray", &Lv2QieShuiGuoItemCtrl::movePathArray)
        .Field("DisplayArray", &Lv2QieShuiGuoItemCtrl::DisplayArray)
        .Field("index", &Lv2QieShuiGuoItemCtrl::index)
        .Field("dao", &Lv2QieShuiGuoItemCtrl::dao)
        .Field("defPos", &Lv2QieShuiGuoItemCtrl::defPos)
        .Field("animTime", &Lv2QieShuiGuoItemCtrl::animTime)
        .Field("finEvent", &Lv2QieShuiGuoItemCtrl::finEvent)
        .Method("Play", &Lv2QieShuiGuoItemCtrl::Play)
        .Method("ShowOne", &Lv2QieShuiGuoItemCtrl::ShowOne)
        .Method("Finish", &Lv2QieShuiGuoItemCtrl::Finish);

}  // namespace game
