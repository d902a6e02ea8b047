/*
 * Swaps old goods on a shelf for new ones in up to two rounds. Init draws some goods at random,
 * makes an old and a new copy of each as the flags ask, and fades the originals out, which stay in
 * place as targets for the new copies. Play begins with the clearing round, where each arrival in
 * the bin raises moveOutScore, and the filling round follows, where MoveInAddScore counts the
 * placed goods. Both rounds share scoreMax as their goal, and finEvent closes the game, also when
 * there is nothing to do or the bin is unusable. Init has to run before Play, since it sets the
 * goal and makes the copies.
 */
#include "games/supermarket/replenishment_game2.h"

#include <algorithm>

#include "core/array_tools.h"
#include "core/delay_call.h"
#include "core/my_play_sound.h"
#include "core/my_widget.h"
#include "core/object_tools.h"
#include "games/supermarket/new_goods.h"
#include "games/supermarket/old_goods.h"
#include "interaction/drag_item.h"
#include "platform/log.h"
#include "platform/registry.h"
#include "platform/ui_widgets.h"
#include "presentation/particle_manager.h"
#include "presentation/progress_bar.h"
#include "presentation/view_item_display.h"

namespace game {

using engine::Ref;

namespace {

// A copy of the good armed towards `target` alone.
void ArmCopy(const Ref<engine::GameObject>& copy, const Ref<engine::Transform>& target) {
  // The good may have brought along a DragItem of its own, perhaps disabled, so an existing one is
  // reused and switched on.
  Ref<DragItem> item = MethodExtensionForStage::GetOrAddComponent<DragItem>(copy->transform());
  item->set_enabled(true);
  item->AddTouchImage();
  item->AddActionTrigger();
  item->ChangeTarget(target);
}

// Skips the null places left where a copy was not made, so the lists can be passed as Init leaves
// them.
void PlayAll(const std::vector<Ref<engine::Transform>>& copies) {
  for (const auto& copy : copies)
    if (copy) MethodExtensionForStage::GetOrAddComponent<DragItem>(*copy)->Play();
}

}  // namespace

void ReplenishmentGame2::Start() {
  Ref<ReplenishmentGame2> self = this;
  MyDelayCall::Run(kInitDelay, [self] {
    if (self) self->Init();
  });
}

void ReplenishmentGame2::Init() {
  // Starts as the upper limit for the draw and is then cut to the number really drawn. Were it
  // left at the limit on a shelf with fewer goods, the scores could never reach it.
  scoreMax = kMaxGoods;
  allTargets.clear();
  if (targetParent)
    for (const auto& good :
         targetParent->gameObject().GetComponentsInChildren<ReplenishmentGoodsItem>())
      if (good->isActiveAndEnabled()) allTargets.push_back(&good->transform());
  const std::vector<Ref<engine::Transform>> drawn = ArrayTools::GetRandomItem(allTargets, scoreMax);
  scoreMax = static_cast<int>(drawn.size());
  // Both lists keep one place per drawn good, so the same index means the same good in each. A
  // place stays null if its flag is off or the copy fails.
  oldDragItems.assign(drawn.size(), nullptr);
  newDragItems.assign(drawn.size(), nullptr);
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    const Ref<engine::Transform>& good = drawn[i];
    MethodExtensionForStage::GetOrAddComponent<NewGoodsDisplayAnim3>(*good)->set_enabled(true);
    const Ref<engine::GameObject> source = &good->gameObject();
    if (isMoveOut) {
      if (Ref<engine::GameObject> copy =
              SceneObjectTools::CreateEntity(source, Ref<engine::Transform>(good->parent()))) {
        // The old copy stands exactly where the original is, under the same parent, and takes over
        // its look once the original is faded out.
        copy->transform().set_position(good->position());
        oldDragItems[i] = &copy->transform();
        ArmCopy(copy, laJiTongTarget);
        if (Ref<ReplenishmentGoodsItem> looks = copy->GetComponent<ReplenishmentGoodsItem>())
          looks->ShowNewItem(false);
      }
    }
    if (isMoveIn) {
      if (Ref<engine::GameObject> copy = SceneObjectTools::CreateEntity(source, &transform())) {
        newDragItems[i] = &copy->transform();
        // The target is the original itself, so the new copy can go only to the place it was made
        // from.
        ArmCopy(copy, good);
      }
    }
    // Has to follow the copying: fading first would make copies of a good that is already
    // transparent.
    MyWidget::FadeImmediate(good, 0);
  }
  dragSlotList.clear();
  for (const auto& copy : newDragItems) {
    if (!copy) continue;
    const std::string& name = copy->gameObject().name();
    bool stacked = false;
    // Goods of one name share a single entry. For copies named milk, bread, milk, the first two
    // open entries with a count of 1, and the third joins the milk entry and raises it to 2.
    for (const auto& entry : dragSlotList) {
      if (!entry || entry->key != name) continue;
      entry->AddDragItem(copy);
      entry->SetNum(entry->GetNum() + 1);
      stacked = true;
    }
    if (stacked) continue;
    Ref<engine::GameObject> go = SceneObjectTools::CreateEntity(itemPrefab, content);
    Ref<RequirementDisplayItem2> entry = go ? go->GetComponent<RequirementDisplayItem2>() : nullptr;
    if (!entry) {
      engine::log::Error(
          "ReplenishmentGame2: the list entry template carries no RequirementDisplayItem2");
      continue;
    }
    dragSlotList.push_back(entry);
    // Init clones the copy for the entry's picture before AddDragItem moves the copy itself and
    // resets its scale.
    entry->Init(name, copy, 1);
    entry->AddDragItem(copy);
  }
}

void ReplenishmentGame2::Play() {
  // A swap that could never end would keep the cleaning waiting for ever.
  if (scoreMax == 0) {
    engine::log::Error(kNoGoodsLog);
    finEvent.Invoke();
    return;
  }
  // The clearing round advances through the AddScoreEvent of LaJiTongAnim2, so a target without
  // that component is turned away here.
  if (isMoveOut &&
      !(laJiTongTarget && laJiTongTarget->gameObject().GetComponent<LaJiTongAnim2>())) {
    engine::log::Error(kNoBinLog);
    finEvent.Invoke();
    return;
  }
  // The clearing round leads on to the filling round by itself. Without it the filling round is
  // entered directly, and that one ends the game at once if isMoveIn is off.
  if (isMoveOut)
    MoveOutGameStart();
  else
    MoveInGameStart();
}

void ReplenishmentGame2::MoveOutGameStart() {
  Ref<ReplenishmentGame2> self = this;
  // The listener is in place before the copies can be dragged, so no arrival is missed. Each run
  // adds another listener to the bin.
  if (Ref<LaJiTongAnim2> bin =
          laJiTongTarget ? laJiTongTarget->gameObject().GetComponent<LaJiTongAnim2>() : nullptr)
    bin->AddScoreEvent.AddListener([self] {
      if (self) self->MoveOutAddScore();
    });
  if (laJiTongView) laJiTongView->Show();
  MyDelayCall::Run(kArmDelay, [self] {
    if (self) PlayAll(self->oldDragItems);
  });
}

void ReplenishmentGame2::MoveOutAddScore() {
  Ref<ProgressBar> bar = ProgressBar::Instance;
  if (moveOutScore == 0 && bar) bar->ShowWithZero();
  ++moveOutScore;
  // Four goods move the bar through 0.25, 0.5 and 0.75 to 1. The lower bound of 1 keeps the
  // division valid when scoreMax is 0.
  const float ratio = static_cast<float>(moveOutScore) / static_cast<float>(std::max(scoreMax, 1));
  if (bar) bar->UpdateValue(ratio, kBarTime);
  if (ratio < 1) return;
  Ref<ReplenishmentGame2> self = this;
  MyDelayCall::Run(kMoveOutOverDelay, [self] {
    // Hidden before self is tested, so the bar does not stay on screen if the game goes away
    // during the wait.
    if (Ref<ProgressBar> b = ProgressBar::Instance) b->Hide();
    if (self) self->MoveOutGameOver();
  });
}

void ReplenishmentGame2::MoveOutGameOver() {
  if (laJiTongView) laJiTongView->Hide();
  ParticleManager::BigSuccess();
  MyPlaySound::SmallSuccess();
  Ref<ReplenishmentGame2> self = this;
  // The pause lets the success effects play before the basket view comes up.
  MyDelayCall::Run(kMoveInStartDelay, [self] {
    if (self) self->MoveInGameStart();
  });
}

void ReplenishmentGame2::MoveInGameStart() {
  // Also the end of a game that only clears: MoveOutGameOver comes here whatever isMoveIn says.
  if (!isMoveIn) {
    finEvent.Invoke();
    return;
  }
  if (lanZiView) lanZiView->Show();
  // Brings the new copies to full opacity before they can be dragged.
  for (const auto& copy : newDragItems)
    if (copy) MyWidget::FadeImmediate(copy, 1);
  Ref<ReplenishmentGame2> self = this;
  MyDelayCall::Run(kArmDelay, [self] {
    if (self) PlayAll(self->newDragItems);
  });
}

// Lowers the count on the entry that shares the good's name, then counts the good towards the
// goal. The name has to match the entry key; a good without an entry still counts.
void ReplenishmentGame2::MoveInAddScore(const Ref<engine::Transform>& itemTran) {
  if (!itemTran) return;
  for (const auto& entry : dragSlotList)
    if (entry && entry->key == itemTran->gameObject().name()) {
      entry->NumReduce();
      break;
    }
  // Testing for equality lets the ending run once, on the good that reaches the goal; a call after
  // that returns here.
  if (++moveInScore != scoreMax) return;
  if (lanZiView) lanZiView->Hide();
  ParticleManager::BigSuccess();
  MyPlaySound::SmallSuccess();
  Ref<ReplenishmentGame2> self = this;
  MyDelayCall::Run(kFinishDelay, [self] {
    if (self) self->finEvent.Invoke();
  });
}

// The two pictures are switched in opposite directions, so one look replaces the other; either may
// be absent.
void ReplenishmentGoodsItem::ShowNewItem(bool value) {
  if (imageNew) imageNew->gameObject().SetActive(value);
  if (imageOld) imageOld->gameObject().SetActive(!value);
}

void RequirementDisplayItem2::Init(const std::string& entryKey,
                                   const Ref<engine::Transform>& imageTran, int count) {
  // The entry shows a clone, so its picture stays when the good itself is dragged away. Without an
  // image, Fill still runs and gets a null picture.
  Ref<engine::GameObject> copy =
      imageTran ? SceneObjectTools::CreateEntity(Ref<engine::GameObject>(&imageTran->gameObject()),
                                                 imageSlot)
                : nullptr;
  Fill(entryKey, copy ? Ref<engine::Transform>(&copy->transform()) : nullptr, count, kPrefix,
       false);
}

void RequirementDisplayItem2::Init(const Ref<engine::Transform>& imageTran, int count) {
  Init(imageTran ? imageTran->gameObject().name() : std::string(), imageTran, count);
}

void RequirementDisplayItem2::AddDragItem(const Ref<engine::Transform>& dragItem) {
  if (!dragItem || !dragSlot) return;
  // Passing false drops the old world placement, and the two resets then put the good at the
  // slot's origin in the slot's own scale. Several goods of one entry therefore lie exactly on top
  // of each other.
  dragItem->SetParent(dragSlot.get(), false);
  dragItem->set_localPosition({0, 0, 0});
  dragItem->set_localScale({1, 1, 1});
}

void RequirementDisplayItem2::SetNum(int value) {
  // The number is kept even if there is no text to show it, so GetNum stays right for the next
  // good stacked. The text is the bare number, without the prefix.
  num = value;
  if (numTxt) numTxt->set_text(std::to_string(num));
}

// MoveInAddScore takes the placed good as an argument, unlike the other methods registered here.
static const auto kRegReplenishmentGame2 =
    engine::Register<ReplenishmentGame2, engine::Behaviour>("ReplenishmentGame2")
        .Field("targetParent", &ReplenishmentGame2::targetParent)
        .Field("isMoveOut", &ReplenishmentGame2::isMoveOut)
        .Field("isMoveIn", &ReplenishmentGame2::isMoveIn)
        .Field("oldDragItems", &ReplenishmentGame2::oldDragItems)
        .Field("laJiTongTarget", &ReplenishmentGame2::laJiTongTarget)
        .Field("laJiTongView", &ReplenishmentGame2::laJiTongView)
        .Field("newDragItems", &ReplenishmentGame2::newDragItems)
        .Field("allTargets", &ReplenishmentGame2::allTargets)
        .Field("lanZiView", &ReplenishmentGame2::lanZiView)
        .Field("content", &ReplenishmentGame2::content)
        .Field("itemPrefab", &ReplenishmentGame2::itemPrefab)
        .Field("dragSlotList", &ReplenishmentGame2::dragSlotList)
        .Field("moveOutScore", &ReplenishmentGame2::moveOutScore)
        .Field("moveInScore", &ReplenishmentGame2::moveInScore)
        .Field("scoreMax", &ReplenishmentGame2::scoreMax)
        .Field("finEvent", &ReplenishmentGame2::finEvent)
        .Method("Init", &ReplenishmentGame2::Init)
        .Method("Play", &ReplenishmentGame2::Play)
        .Method("MoveOutGameStart", &ReplenishmentGame2::MoveOutGameStart)
        .Method("MoveOutAddScore", &ReplenishmentGame2::MoveOutAddScore)
        .Method("MoveOutGameOver", &ReplenishmentGame2::MoveOutGameOver)
        .Method("MoveInGameStart", &ReplenishmentGame2::MoveInGameStart)
        .Method("MoveInAddScore", &ReplenishmentGame2::MoveInAddScore)
        .Method("Finish", &ReplenishmentGame2::Finish);

static const auto kRegReplenishmentGoodsItem =
    engine::Register<ReplenishmentGoodsItem, engine::Behaviour>("ReplenishmentGoodsItem")
        .Field("imageOld", &ReplenishmentGoodsItem::imageOld)
        .Field("imageNew", &ReplenishmentGoodsItem::imageNew)
        .Field("finEvent", &ReplenishmentGoodsItem::finEvent)
        .Method("ShowNewItem", &ReplenishmentGoodsItem::ShowNewItem)
        .Method("Finish", &ReplenishmentGoodsItem::Finish)
        .Method("Play", &ReplenishmentGoodsItem::Play);

// The fields common to count marks come from RegisterCountMark; only what this entry adds is
// listed here.
static const auto kRegRequirementDisplayItem2 =
    RegisterCountMark<RequirementDisplayItem2, engine::Behaviour>("RequirementDisplayItem2")
        .Field("dragSlot", &RequirementDisplayItem2::dragSlot)
        .Method("AddDragItem", &RequirementDisplayItem2::AddDragItem)
        .Method("SetNum", &RequirementDisplayItem2::SetNum)
        .Method("NumReduce", &RequirementDisplayItem2::NumReduce);

}  // namespace game
