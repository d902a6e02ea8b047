#include "games/dress_up/dress_up_item.h"

#include "core/delay_call.h"
#include "core/my_play_sound.h"
#include "data/globe.h"
#include "platform/text.h"
#include "platform/ui_widgets.h"
#include "presentation/particle_manager.h"

namespace game {

bool DressUpDataItem::isClearItem() const {
  return engine::text::AsciiLower(itemName) == "clear";
}

void DressUpClass2BtnClick::Awake() {
  engine::Ref<engine::Button> button = GetComponent<engine::Button>();
  if (!button) button = gameObject().AddComponent<engine::Button>();
  engine::Ref<DressUpClass2BtnClick> self(this);
  button->onClick.AddListener([self] {
    if (self) self->Click();
  });
}

void DressUpClass2BtnClick::Click() {
  // One owner for every item button, so the limit is shared by the whole scene.
  engine::Ref<ParticleManager> owner = ParticleManager::Instance();
  engine::Ref<LimitExec> limiter = LimitExec::Instance();
  if (!owner || !limiter || !limiter->IsUsable(kLimitKey, kLimitInterval, owner.get())) return;
  if (!modelManager) return;
  engine::Ref<DressUpDataItem> tag = GetComponent<DressUpDataItem>();
  if (!tag) return;
  // The dress-up system on the model takes the change by name, with the button's object.
  const engine::Value item{engine::Ref<engine::GameObject>(&gameObject())};
  if (tag->isClearItem()) {
    modelManager->SendMessage("ClearType", item);
    MyPlaySound::Play(Globe::clickSound, 0);
    return;
  }
  modelManager->SendMessage("ChangeItem", item);
}

static const auto kRegDressUpDataItem =
    engine::Register<DressUpDataItem, engine::Behaviour>("DressUpDataItem")
        .Field("dressUpLayer", &DressUpDataItem::dressUpLayer)
        .Field("typeName", &DressUpDataItem::typeName)
        .Field("itemName", &DressUpDataItem::itemName);
static const auto kRegDressUpClass2BtnClick =
    engine::Register<DressUpClass2BtnClick, engine::Behaviour>("DressUpClass2BtnClick")
        .Field("modelManager", &DressUpClass2BtnClick::modelManager)
        .Method("Click", &DressUpClass2BtnClick::Click);

}  // namespace game
