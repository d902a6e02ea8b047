#include "presentation/item_select_effect.h"

#include "core/object_tools.h"
#include "interaction/pointer_down.h"
#include "platform/graphics.h"
#include "platform/log.h"
#include "platform/ui_widgets.h"
#include "presentation/particle_manager.h"

namespace game {

engine::Ref<ItemSelectEffectBG> ItemSelectEffectBG::Instance() {
  if (instance) return instance;
  engine::Ref<engine::GameObject> tpl = engine::LoadTemplate(kTemplate);
  if (!tpl) {
    engine::log::Error("ItemSelectEffectBG: no template \"" + kTemplate + "\"");
    return nullptr;
  }
  engine::Ref<engine::GameObject> copy = engine::Instantiate(*tpl);
  if (!copy) return nullptr;
  copy->transform().set_localScale({1, 1, 1});
  if (auto image = copy->GetComponent<engine::Image>()) image->set_raycastTarget(false);
  instance = copy->GetComponent<ItemSelectEffectBG>();
  if (!instance) engine::log::Error("ItemSelectEffectBG: the template has no ItemSelectEffectBG");
  return instance;
}

void ItemSelectEffectBG::Awake() {
  instance = this;
}

void ItemSelectEffectBG::Show(engine::Transform& parent) {
  transform().SetParent(&parent, false);
  transform().SetAsFirstSibling();
  transform().set_localPosition({0, 0, 0});
  transform().set_localScale({1, 1, 1});
  Invoke("ShowParticle", 0.1);
}

void ItemSelectEffectBG::ShowParticle() {
  if (auto effects = ParticleManager::Instance())
    effects->Show(transform().position(), ParticleName::SmallSuccess);
}

void ItemSelectEffectBG::End() {
  engine::Destroy(gameObject());
  if (instance.get() == this) instance = nullptr;
}

void ItemSelectEffectBtn::Start() {
  engine::Ref<ItemSelectEffectBtn> self = this;
  auto click = [self] {
    if (self) self->Click();
  };
  if (auto button = GetComponent<engine::Button>())
    button->onClick.AddListener(click);
  else
    MethodExtensionForStage::GetOrAddComponent<PointerDown>(*this)->trigger.AddListener(click);
}

void ItemSelectEffectBtn::Click() {
  engine::Transform* where = ShowOnParent ? transform().parent() : &transform();
  if (!where) return;
  if (engine::Ref<ItemSelectEffectBG> highlight = ItemSelectEffectBG::Instance())
    highlight->Show(*where);
}

static const auto kRegItemSelectEffectBG =
    engine::Register<ItemSelectEffectBG, engine::Behaviour>("ItemSelectEffectBG")
        .Method("ShowParticle", &ItemSelectEffectBG::ShowParticle)
        .Method("End", &ItemSelectEffectBG::End);

static const auto kRegItemSelectEffectBtn =
    engine::Register<ItemSelectEffectBtn, engine::Behaviour>("ItemSelectEffectBtn")
        .Field("ShowOnParent", &ItemSelectEffectBtn::ShowOnParent)
        .Method("Click", &ItemSelectEffectBtn::Click);

}  // namespace game
