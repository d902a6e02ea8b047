/*
 * Runs a tapping game in which items are created on a timer, fall at a steady speed and count as
 * taps or misses. Play starts a round and Update calls AddItem; items report back through the
 * DropClickGame singleton, Click by way of AddScore and a completed fall by way of AddFailScore.
 * Whichever limit is reached first leads to Finish or FailGame, which cancel the items, stop the
 * spawning and raise their event. Early in the round a tutorial slows global time until the first
 * tap, and slowed_ records that the scale must still be restored.
 */
#include "games/story/drop_click_game.h"

#include "core/array_tools.h"
#include "core/delay_call.h"
#include "core/my_play_sound.h"
#include "core/my_widget.h"
#include "core/object_tools.h"
#include "platform/log.h"
#include "platform/tween.h"
#include "platform/ui_widgets.h"
#include "presentation/guide.h"
#include "presentation/progress_bar.h"
#include "presentation/view_item_display.h"

namespace game {

using engine::Ref;

namespace {
void BlockRaycasts(const Ref<engine::Transform>& t, bool on) {
  if (t)
    MethodExtensionForStage::GetOrAddComponent<engine::CanvasGroup>(*t)->set_blocksRaycasts(on);
}
}  // namespace

// ---- DropClickGame ----

void DropClickGame::Start() {
  SceneObjectTools::SetActive(guideWithTimeScale, false);
}

void DropClickGame::Play() {
  score = 0;
  isPlaying = true;
  isTeaching = true;
  itemNum = 0;
  if (progressBar) progressBar->ShowWithZero();
  // Taps stay blocked until StartTutorial, so the first one cannot clear isTeaching before the
  // slow-down that it is meant to end.
  BlockRaycasts(clickItemParent, false);
  Ref<DropClickGame> self = this;
  MyDelayCall::Run(kTutorialDelay, [self] {
    if (self) self->StartTutorial();
  });
}

void DropClickGame::StartTutorial() {
  BlockRaycasts(clickItemParent, true);
  // One second of game time now takes 10000 real seconds, so the items all but hang in the air
  // until one is tapped.
  engine::Time::SetTimeScale(kTutorialTimeScale);
  slowed_ = true;
  if (!guideWithTimeScale) return;
  // Child 0 is the first item under the parent. With no item yet, the guide appears at its own
  // position.
  if (clickItemParent && clickItemParent->childCount() > 0)
    guideWithTimeScale->transform().set_position(clickItemParent->GetChild(0)->position());
  guideWithTimeScale->gameObject().SetActive(true);
  guideWithTimeScale->Play();
}

void DropClickGame::EndSlowDown() {
  // The scale is global, so it is reset only if this game slowed it; otherwise disabling the game
  // could overwrite a scale set elsewhere.
  if (!slowed_) return;
  slowed_ = false;
  engine::Time::SetTimeScale(1);
}

void DropClickGame::Update() {
  if (!isPlaying) return;
  // Update runs once a frame; the limiter, keyed by kLimitKey and this object, cuts that down to
  // one AddItem per kSpawnInterval.
  if (LimitExec::Instance()->IsUsable(kLimitKey, kSpawnInterval, this)) AddItem();
}

void DropClickGame::AddItem() {
  // Lets values 0 to 20 through, so up to 21 items. With a scoreMax of 12 and misses counted from
  // 0, the longest undecided round is 11 taps and 7 misses, so 19 items settle it.
  if (itemNum > kMaxItemIndex) return;
  if (prefabs.empty() || startPosArray.empty() || !clickItemParent) {
    engine::log::Error("DropClickGame: prefabs, startPosArray or clickItemParent is not set");
    return;
  }
  // Counted before the random draw is checked, so an empty entry in prefabs or startPosArray uses
  // up one of the turns.
  ++itemNum;
  Ref<engine::GameObject> prefab = ArrayTools::GetRandomItem(prefabs);
  Ref<engine::Transform> spot = ArrayTools::GetRandomItem(startPosArray);
  if (!prefab || !spot) return;
  Ref<engine::GameObject> item = SceneObjectTools::CreateEntity(prefab, clickItemParent);
  item->SetActive(true);
  item->transform().set_position(spot->position());
  Ref<DropClickItem> drop = item->GetComponent<DropClickItem>();
  if (!drop) {
    engine::log::Error("DropClickGame: the item template carries no DropClickItem");
    return;
  }
  // Only the height of endPosY matters, as items fall straight down from their spot. Without it
  // they stop at height 0.
  drop->Play(endPosY ? endPosY->position().y : 0.0f);
}

void DropClickGame::AddScore() {
  // The first tap ends the tutorial. Clearing slowed_ along with the scale keeps a later OnDisable
  // from resetting it once more.
  if (isTeaching) {
    SceneObjectTools::SetActive(guideWithTimeScale, false);
    isTeaching = false;
    engine::Time::SetTimeScale(1);
    slowed_ = false;
  }
  ++score;
  // Fixed at the moment of the tap: with scoreMax 12, the third tap sends 0.25 however many follow
  // before the bar moves. The cast avoids integer division, which would give 0 until the last tap.
  const float value = static_cast<float>(score) / static_cast<float>(scoreMax);
  Ref<ProgressBar> bar = progressBar;
  // The bar moves once the tap's effect has flown to it.
  MyDelayCall::Run(kBarDelay, [bar, value] {
    if (bar) bar->UpdateValue(value, kBarTime);
  });
  if (score < scoreMax) return;
  if (bar) bar->UpdateValue(1, kBarTime);
  // The delayed update starts at 2 s and takes 0.2 s, so hiding at 2.2 s lets the bar fill first.
  MyDelayCall::Run(kBarHideDelay, [bar] {
    if (bar) bar->Hide(false);
  });
  Finish();
}

void DropClickGame::AddEffect(engine::Vec3 position) {
  if (!clickSuccessEffectPrefab) {
    engine::log::Error("DropClickGame: clickSuccessEffectPrefab is not set");
    return;
  }
  Ref<engine::GameObject> effect =
      SceneObjectTools::CreateEntity(clickSuccessEffectPrefab, effectItemParent);
  effect->SetActive(true);
  effect->transform().set_position(position);
  Ref<ViewItemDisplay> view = effect->GetComponent<ViewItemDisplay>();
  if (view) view->Show();
  Ref<engine::Transform> to = successEffectMovePos;
  Ref<engine::Transform> t = &effect->transform();
  // The effect rests for 0.5 s and flies for 0.5 s, so the Hide at 1 s falls on its arrival.
  MyDelayCall::Run(kEffectMoveDelay, [t, to] {
    if (t && to) engine::tweens::MoveTo(*t, to->position(), kEffectMoveTime);
  });
  MyDelayCall::Run(kEffectHideDelay, [view] {
    if (view) view->Hide();
  });
}

void DropClickGame::AddFailScore() {
  ++failSocre;
  MyPlaySound::Play(kMissSound);
  // The bubbles take turns: the first miss makes the count 1 and shows duiHuaKuang2, the second
  // shows duiHuaKuang. One that is still showing is left alone, so its earlier timer stays the
  // only one.
  Ref<ViewItemDisplay> bubble = failSocre % 2 == 0 ? duiHuaKuang : duiHuaKuang2;
  if (bubble && !bubble->isShowing()) {
    bubble->Show();
    MyDelayCall::Run(kBubbleTime, [bubble] {
      if (bubble) bubble->Hide();
    });
  }
  // Seven misses are still allowed; the eighth ends the round.
  if (failSocre > kLosingMisses) {
    engine::log::Info(kFailLog);
    FailGame();
  }
}

void DropClickGame::CancelItems() {
  if (!clickItemParent) return;
  for (const Ref<DropClickItem>& item : clickItemParent->GetComponentsInChildren<DropClickItem>())
    if (item) item->Cancel();
}

void DropClickGame::Finish() {
  // Falls are stopped before the event goes out, so items still in the air do not add misses to a
  // round already won.
  CancelItems();
  isPlaying = false;
  finEvent.Invoke();
}

void DropClickGame::FailGame() {
  CancelItems();
  isPlaying = false;
  failEvent.Invoke();
}

// ---- DropClickItem ----

void DropClickItem::Start() {
  Ref<engine::Button> button = GetComponent<engine::Button>();
  if (!button) {
    engine::log::Error("DropClickItem: no button on " + name());
    return;
  }
  Ref<DropClickItem> self = this;
  button->onClick.AddListener([self] {
    if (self) self->Click();
  });
}

// targetPosY is a world height. Over the default flyTime of 3 s and with one item a second, about
// three are falling at once.
void DropClickItem::Play(float targetPosY) {
  Ref<DropClickItem> self = this;
  engine::tweens::MoveYTo(transform(), targetPosY, flyTime)
      .SetEase(engine::Ease::Linear)
      .OnComplete([self] {
        if (!self) return;
        // A missed item takes no tap while it fades or after: it was a miss, never also a tap.
        MyWidget::FadeWithRay(Ref<engine::Component>(self), 0, kMissFadeTime);
        MyPlaySound::Play(kMissSound);
        if (Ref<DropClickGame> game = DropClickGame::Instance()) game->AddFailScore();
      });
}

// Order matters: the effect takes the item's position first, and AddScore may end the round, in
// which case Cancel has already reached this item before the lines below repeat its kill and fade.
void DropClickItem::Click() {
  if (Ref<DropClickGame> game = DropClickGame::Instance()) {
    game->AddEffect(transform().position());
    game->AddScore();
  }
  // Stops the fall, so that a tapped item does not go on to the bottom and count as a miss as
  // well.
  engine::tweens::Kill(transform());
  MyWidget::FadeWithRay(Ref<engine::Component>(this), 0, kGoneFadeTime);
  Ref<engine::GameObject> go = &gameObject();
  // The fade takes 0.25 s and the object goes after 0.5 s, so it is invisible by then.
  MyDelayCall::Run(kDestroyDelay, [go] {
    if (!go) return;
    go->SetActive(false);
    engine::Destroy(*go);
  });
}

// Neither scores nor reports a miss; it only takes the item out of play.
void DropClickItem::Cancel() {
  engine::tweens::Kill(transform());
  MyWidget::FadeWithRay(Ref<engine::Component>(this), 0, kGoneFadeTime);
}

// ---- Registration ----

static const auto kRegDropClickGame =
    engine::Register<DropClickGame, engine::Behaviour>("DropClickGame")
        .Field("progressBar", &DropClickGame::progressBar)
        .Field("startPosArray", &DropClickGame::startPosArray)
        .Field("endPosY", &DropClickGame::endPosY)
        .Field("prefabs", &DropClickGame::prefabs)
        .Field("clickSuccessEffectPrefab", &DropClickGame::clickSuccessEffectPrefab)
        .Field("successEffectMovePos", &DropClickGame::successEffectMovePos)
        .Field("clickItemParent", &DropClickGame::clickItemParent)
        .Field("effectItemParent", &DropClickGame::effectItemParent)
        .Field("flyTime", &DropClickGame::flyTime)
        .Field("duiHuaKuang", &DropClickGame::duiHuaKuang)
        .Field("duiHuaKuang2", &DropClickGame::duiHuaKuang2)
        .Field("finEvent", &DropClickGame::finEvent)
        .Field("failEvent", &DropClickGame::failEvent)
        .Field("guideWithTimeScale", &DropClickGame::guideWithTimeScale)
        .Field("itemNum", &DropClickGame::itemNum)
        .Field("isPlaying", &DropClickGame::isPlaying)
        .Field("isTeaching", &DropClickGame::isTeaching)
        .Field("score", &DropClickGame::score)
        .Field("scoreMax", &DropClickGame::scoreMax)
        .Field("failSocre", &DropClickGame::failSocre)
        .Method("Play", &DropClickGame::Play)
        .Method("AddItem", &DropClickGame::AddItem)
        .Method("AddScore", &DropClickGame::AddScore)
        .Method("AddFailScore", &DropClickGame::AddFailScore)
        .Method("Finish", &DropClickGame::Finish)
        .Method("FailGame", &DropClickGame::FailGame);

static const auto kRegDropClickItem =
    engine::Register<DropClickItem, engine::Behaviour>("DropClickItem")
        .Field("flyTime", &DropClickItem::flyTime)
        .Field("finEvent", &DropClickItem::finEvent)
        .Method("Play", &DropClickItem::Play)
        .Method("Click", &DropClickItem::Click)
        .Method("Cancel", &DropClickItem::Cancel)
        .Method("Finish", &DropClickItem::Finish);

}  // namespace game
