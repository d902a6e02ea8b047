#include "presentation/item_select_effect.h"

#include "platform/graphics.h"
#include "platform/log.h"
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

static const auto kRegItemSelectEffectBG =
    engine::Register<ItemSelectEffectBG, engine::Behaviour>("ItemSelectEffectBG")
        .Method("ShowParticle", &ItemSelectEffectBG::ShowParticle)
        .Method("End", &ItemSelectEffectBG::End);

}  // namespace game
