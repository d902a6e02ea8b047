/*
 * Connects draggable plugs to terminals and keeps the score of finished ones. Init gives each plug
 * the whole terminal list and hooks its drag events to the wire, the sound loop and the score. The
 * reaction on the terminal compares object names and either accepts the plug or sends it home. A
 * plug's finEvent raises the score, and the last one ends the game. The guide and the sound run
 * under fixed keys, by which they are stopped again.
 */
#include "interaction/dian_xian_game.h"

#include "core/delay_call.h"
#include "core/my_play_sound.h"
#include "core/my_widget.h"
#include "core/object_tools.h"
#include "interaction/drag_item.h"
#include "interaction/line_cutting.h"
#include "presentation/guide.h"
#include "presentation/particle_manager.h"
#include "presentation/view_item_display.h"

namespace game {

namespace {
using engine::Ref;
using engine::Transform;
}  // namespace

// ---- DianXianGame ----

void DianXianGame::Init() {
  // Meant to run once, from Start: a second call would add every listener again and count each
  // plug twice.
  Ref<DianXianGame> self = this;
  for (std::size_t i = 0; i < dragItems.size(); ++i) {
    Ref<DragItem> plug = dragItems[i];
    if (!plug) continue;
    // Every plug gets all terminals as targets, not just its own, so that a wrong terminal can
    // react as well.
    plug->ChangeTarget(jieXianZhuArray);
    const int index = static_cast<int>(i);
    plug->ChildActionStartEvent.AddListener([self, plug, index] {
      if (self && plug) self->ShowLine(Ref<Transform>(&plug->transform()), index);
    });
    plug->finEvent.AddListener([self] {
      if (self) self->DragItemEnd();
    });
    // The sound loop is removed on finEvent as well as on the stop event below, so either end of a
    // drag silences it.
    plug->finEvent.AddListener([self] {
      if (self) self->DragEndAction();
    });
    plug->ChildActionStartEvent.AddListener([self] {
      if (self) self->DragStartAction();
    });
    plug->ChildActionStopEvent.AddListener([self] {
      if (self) self->DragEndAction();
    });
    // Terminals and their before and after wires are matched by index, and the shorter lists may
    // run out. A plug without a terminal at its index still keeps the listeners added above.
    if (i >= jieXianZhuArray.size() || !jieXianZhuArray[i]) continue;
    Ref<JieXianZhuAnim> terminal =
        MethodExtensionForStage::GetOrAddComponent<JieXianZhuAnim>(jieXianZhuArray[i]);
    terminal->dragLine = drawLineManager;
    if (i < beforeDianXianArray.size()) terminal->beforeXian = beforeDianXianArray[i];
    if (i < afterDianXianArray.size()) terminal->afterXian = afterDianXianArray[i];
  }
  if (dragItems.empty() || !dragItems.front()) return;
  const Ref<DragItem>& first = dragItems.front();
  guidePos1 = Ref<Transform>(first->transform().parent());
  for (const Ref<Transform>& t : jieXianZhuArray) {
    // The guide's goal is found by name, as in AnimPlay, because the matching terminal need not
    // stand at index 0. Without a match guidePos2 keeps the value it had.
    if (t && t->gameObject().name() == first->gameObject().name()) {
      guidePos2 = t;
      break;
    }
  }
}

void DianXianGame::Play() {
  if (Ref<ViewItemDisplay> view = GetComponent<ViewItemDisplay>()) view->Show();
  for (const Ref<DragItem>& plug : dragItems)
    if (plug) plug->Play();
  Ref<DianXianGame> self = this;
  // The guide waits one second after the plugs are started.
  MyDelayCall::Run(kGuideDelay, [self] {
    if (self) self->GuideStart();
  });
}

void DianXianGame::ShowLine(const Ref<Transform>& dragItemTran, int index) {
  if (!drawLineManager || !dragItemTran) return;
  // The wire runs from the plug's parent, its socket, to the plug. Both ends are passed as
  // transforms and set before Show, so the line does not start with the ends of the plug held
  // before.
  drawLineManager->startPos = Ref<Transform>(dragItemTran->parent());
  drawLineManager->endPos = dragItemTran;
  // A plug without a colour of its own leaves the image in its current colour: with three colours,
  // index 3 changes nothing.
  if (drawLineManager->image && index >= 0 && index < static_cast<int>(colors.size()))
    drawLineManager->image->set_color(colors[static_cast<std::size_t>(index)]);
  drawLineManager->Show();
}

void DianXianGame::GuideStart() {
  Guide::Instance()->CreateAtLoop(guidePos1, guidePos2, kGuideKey);
}

void DianXianGame::GuideEnd() {
  Guide::Instance()->Cancel(kGuideKey);
}

void DianXianGame::SoundStart() {
  if (dragSoundName.empty()) return;
  // The loop gets its own copy of the name, so the repeated call does not depend on this object.
  const std::string sound = dragSoundName;
  Singleton<LoopExec>::Instance()->Add([sound] { MyPlaySound::Play(sound); }, kSoundInterval,
                                       kSoundKey);
}

void DianXianGame::SoundEnd() {
  // Mirrors the test in SoundStart, which adds no loop for an empty name. The name therefore has
  // to stay set while a plug is held.
  if (dragSoundName.empty()) return;
  Singleton<LoopExec>::Instance()->Remove(kSoundKey);
}

void DianXianGame::DragItemEnd() {
  ++score;
  GuideEnd();
  // With four entries in dragItems the fourth finEvent brings score to 4 and ends the game.
  // GuideEnd runs on each one, so the first connection already stops the guide.
  if (score >= static_cast<int>(dragItems.size())) Finish();
}

void DianXianGame::Finish() {
  ParticleManager::BigSuccess();
  MyPlaySound::SmallSuccess();
  finEvent.Invoke();
  Ref<DianXianGame> self = this;
  // finEvent is raised at once, while the view stays for another 1.2 s so that the success effect
  // can be seen.
  MyDelayCall::Run(kHideDelay, [self] {
    if (!self) return;
    if (Ref<ViewItemDisplay> view = self->GetComponent<ViewItemDisplay>()) view->Hide();
  });
}

// ---- JieXianZhuAnim ----

void JieXianZhuAnim::Start() {
  // afterXian has to be assigned by the time this runs for the connected look to start out hidden.
  MyWidget::FadeImmediate(afterXian, 0);
}

void JieXianZhuAnim::AnimPlay(Ref<engine::GameObject> targetGO) {
  if (!targetGO) return;
  DragItemActionStart(targetGO);
  Ref<DragItem> plug = targetGO->GetComponent<DragItem>();
  // The names decide, not the indices. The test comes before the wire and the terminal's looks are
  // touched, so a wrong plug leaves beforeXian and afterXian as they were.
  if (targetGO->name() != gameObject().name()) {
    MyPlaySound::Play(kWrongSound);
    if (plug) plug->BackHome();
    return;
  }
  if (dragLine) dragLine->Hide();
  if (plug) {
    plug->PlayNext();
    // The plug is faded to 0 in no time, while the unconnected look below takes half a second.
    MyWidget::FadeWithRay(Ref<engine::Component>(plug.get()), 0, 0);
  }
  MyWidget::Fade(beforeXian, 0.0f, kFadeTime);
  // The effect takes a reference, so an unset afterXian has to be skipped.
  if (afterXian) ParticleManager::SmallSuccess(*afterXian, true, true);
}

// ---- Registration ----

static const auto kRegDianXianGame =
    engine::Register<DianXianGame, engine::Behaviour>("DianXianGame")
        .Field("dragItems", &DianXianGame::dragItems)
        .Field("jieXianZhuArray", &DianXianGame::jieXianZhuArray)
        .Field("colors", &DianXianGame::colors)
        .Field("beforeDianXianArray", &DianXianGame::beforeDianXianArray)
        .Field("afterDianXianArray", &DianXianGame::afterDianXianArray)
        .Field("drawLineManager", &DianXianGame::drawLineManager)
        .Field("guidePos1", &DianXianGame::guidePos1)
        .Field("guidePos2", &DianXianGame::guidePos2)
        .Field("dragSoundName", &DianXianGame::dragSoundName)
        .Field("score", &DianXianGame::score)
        .Field("finEvent", &DianXianGame::finEvent)
        .Method("Init", &DianXianGame::Init)
        .Method("Play", &DianXianGame::Play)
        .Method("GuideStart", &DianXianGame::GuideStart)
        .Method("GuideEnd", &DianXianGame::GuideEnd)
        .Method("DragStartAction", &DianXianGame::DragStartAction)
        .Method("SoundStart", &DianXianGame::SoundStart)
        .Method("DragEndAction", &DianXianGame::DragEndAction)
        .Method("SoundEnd", &DianXianGame::SoundEnd)
        .Method("DragItemEnd", &DianXianGame::DragItemEnd)
        .Method("Finish", &DianXianGame::Finish);
// Registered under DragItemAnimLauncher and not Behaviour, as its AnimPlay overrides that base's
// method.
static const auto kRegJieXianZhuAnim =
    engine::Register<JieXianZhuAnim, DragItemAnimLauncher>("JieXianZhuAnim")
        .Field("beforeXian", &JieXianZhuAnim::beforeXian)
        .Field("afterXian", &JieXianZhuAnim::afterXian)
        .Field("dragLine", &JieXianZhuAnim::dragLine)
        .Method("Play", &JieXianZhuAnim::Play);

}  // namespace game
