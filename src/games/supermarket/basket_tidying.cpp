/*
 * Counts baskets put away and celebrates when the count reaches the number of baskets. Awake fades
 * the widget out, Init shows it with touches still off, and Play turns touches on and connects the
 * baskets. A basket's trigger leads to AddScore, where the shared index both picks the next
 * picture and detects the end.
 */
#include "games/supermarket/basket_tidying.h"

#include "core/delay_call.h"
#include "core/my_play_sound.h"
#include "core/my_widget.h"
#include "interaction/drag_item_trigger_1time.h"
#include "interaction/pointer_down.h"
#include "platform/log.h"
#include "platform/registry.h"
#include "presentation/particle_manager.h"

namespace game {

using engine::Ref;

void LanZiZhengLiGame::Awake() {
  MyWidget::FadeWithRay(Ref<engine::Component>(this), 0, 0);
}

void LanZiZhengLiGame::Start() {
  for (const auto& d : displays)
    MyWidget::FadeImmediate(d, 0);
}

void LanZiZhengLiGame::Init() {
  gameObject().SetActive(true);
  MyWidget::Ray(&transform(), false);
  MyWidget::FadeImmediate(Ref<engine::Transform>(&transform()), 1);
}

void LanZiZhengLiGame::Play() {
  MyWidget::Ray(&transform(), true);
  Ref<LanZiZhengLiGame> self = this;
  for (const auto& basket : dragItems) {
    if (!basket) continue;
    // The listener is attached before the basket starts, so a trigger raised during its Play is
    // counted too.
    basket->triggerEvent.AddListener([self] {
      if (self) self->AddScore();
    });
    basket->Play();
  }
  for (const auto& hint : tiShiArray)
    if (hint) hint->Play();
}

void LanZiZhengLiGame::AddScore() {
  // Pictures follow the order of completion, not the basket: the third one put away uses
  // displays[2]. A negative index turns into a huge unsigned number and fails the range test.
  const std::size_t at = static_cast<std::size_t>(index);
  if (at < displays.size() && displays[at]) {
    ParticleManager::SmallSuccess(displays[at]->transform(), true, true);
  } else {
    // One picture per basket is scene data; a short row skips the missing picture.
    engine::log::Error(kMissingDisplayLog + std::to_string(index) + " in " + gameObject().name());
  }
  // The count rises even without a picture, so short picture data does not keep the game from
  // ending.
  index += 1;
  if (index == static_cast<int>(dragItems.size())) Finish();
}

void LanZiZhengLiGame::Finish() {
  finEvent.Invoke();
  // Listeners of finEvent run at once, and the celebration follows 1 s later. The call captures no
  // object, so it does not depend on this one still existing.
  MyDelayCall::Run(kBigSuccessDelay, [] {
    ParticleManager::BigSuccess();
    MyPlaySound::SmallSuccess();
  });
}

static const auto kRegLanZiZhengLiGame =
    engine::Register<LanZiZhengLiGame, engine::Behaviour>("LanZiZhengLiGame")
        .Field("displays", &LanZiZhengLiGame::displays)
        .Field("index", &LanZiZhengLiGame::index)
        .Field("dragItems", &LanZiZhengLiGame::dragItems)
        .Field("tiShiArray", &LanZiZhengLiGame::tiShiArray)
        .Field("finEvent", &LanZiZhengLiGame::finEvent)
        .Method("Init", &LanZiZhengLiGame::Init)
        .Method("Play", &LanZiZhengLiGame::Play)
        .Method("AddScore", &LanZiZhengLiGame::AddScore)
        .Method("Finish", &LanZiZhengLiGame::Finish);

}  // namespace game
