/*
 * Fills the showcase slots from stored cakes, optionally flies a newly finished one into place,
 * and sends a tapped slot on to another scene. StoredVariant decides throughout whether a melon
 * has a cake. Slot pictures and the fly-in picture are both drawn by Fill, which loads the cake
 * layers and then the stored drink and plate. Init_2 has to run before FlyIn, because the flight
 * ends on a slot picture that must already be filled.
 */
#include "games/melon_cake/showcase_scene.h"

#include <algorithm>

#include "core/delay_call.h"
#include "core/my_play_sound.h"
#include "core/my_widget.h"
#include "core/scene_loader.h"
#include "data/globe.h"
#include "data/my_game_manager.h"
#include "games/melon_cake/cake_record.h"
#include "games/melon_cake/eating_scene.h"
#include "games/melon_cake/serving_scene.h"
#include "interaction/drag_item_add_ons.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/tween.h"

namespace game {

namespace {

using engine::Ref;
using engine::Transform;
using GO = engine::GameObject;

// Accepts a null parent and returns null for a missing path, so lookups can be nested and tested
// once at the end.
Ref<GO> Child(const Ref<GO>& parent, const std::string& path) {
  Transform* t = parent ? parent->transform().Find(path) : nullptr;
  return t ? Ref<GO>(&t->gameObject()) : nullptr;
}

// A slot holds its empty picture as child 0 and its filled one as child 1, so fewer than two
// children give null.
Ref<GO> FilledPicture(const Ref<GO>& slot) {
  return slot && slot->transform().childCount() > 1
             ? Ref<GO>(&slot->transform().GetChild(1)->gameObject())
             : nullptr;
}

}  // namespace

// Only 1 and 2 count as variants. A missing key is the normal sign of a cake not made yet and is
// not logged, whereas any other stored number is.
std::optional<int> LV7::StoredVariant(const std::string& melon) {
  const std::string key = melon + LV6::kSavkey;
  if (!engine::prefs::HasKey(key)) return std::nullopt;
  const int v = engine::prefs::GetInt(key);
  if (v == 1 || v == 2) return v;
  engine::log::Error("LV7: stored " + key + " " + std::to_string(v) +
                     " is no variant; the slot stays empty");
  return std::nullopt;
}

void LV7::Start() {
  Init_();
}

void LV7::Init_() {
  Init_2();
  auto manager = MyGameManager::Instance();
  animi_name = manager ? manager->animi_name : std::string();
  // The name is cleared in the manager once it has been copied, so the flight plays one time and
  // not on each later visit.
  if (manager) manager->animi_name.clear();
  if (!animi_name.empty()) FlyIn();

  Ref<LV7> self(this);
  if (xiayibu)
    xiayibu->onClick.AddListener([self] {
      if (!self) return;
      if (auto m = MyGameManager::Instance()) m->isIndex = true;
      self->ToScene(SceneChangeCtrl::kMapScene);
    });
  if (!btn) return;
  for (const Ref<engine::Button>& b : btn->GetComponentsInChildren<engine::Button>(true))
    b->onClick.AddListener([self, b] {
      if (self) self->SlotTapped(b);
    });
}

void LV7::Init_2() {
  for (const auto& melon : kMelonWords)
    if (std::optional<int> v = StoredVariant(melon)) DanGaoInit(melon, *v);
}

// Setting isDanGao is what later makes SlotTapped treat the slot as holding a cake.
void LV7::DanGaoInit(const std::string& melon, int variant) {
  Ref<GO> slot = Child(btn, melon);
  if (!slot || slot->transform().childCount() < 2) {
    engine::log::Error("LV7: no slot " + melon + " with an empty and a filled picture");
    return;
  }
  if (auto tag = slot->GetComponent<Index>()) tag->isDanGao = true;
  slot->transform().GetChild(0)->gameObject().SetActive(false);
  // The child count was tested above, so FilledPicture cannot return null here.
  Ref<GO> filled = FilledPicture(slot);
  filled->SetActive(true);
  Fill(filled, melon, variant);
}

void LV7::DanGaoInit2(const std::string& melon, int variant) {
  Ref<GO> picture = Child(Ref<GO>(&gameObject()), "SceneObject/" + melon);
  if (!picture) {
    engine::log::Error("LV7: no fly-in picture SceneObject/" + melon);
    return;
  }
  Fill(picture, melon, variant);
}

// Expects the melon word again below the picture, for example xigua/2. A missing view is logged,
// but the drink and plate are still shown.
void LV7::Fill(const Ref<GO>& picture, const std::string& melon, int variant) {
  Ref<GO> view = Child(picture, melon + "/" + std::to_string(variant));
  if (!view) {
    engine::log::Error("LV7: " + picture->name() + " has no view " + melon + "/" +
                       std::to_string(variant));
  } else {
    view->SetActive(true);
    // This cake was cut into two separate views, each with its own layer list, so both are loaded.
    if (melon == "yangjiaomi" && variant == 1) {
      Load(melon, Child(view, "qie2"));
      Load(melon, Child(view, "qie"));
    } else {
      Load(melon, view);
    }
  }
  auto manager = MyGameManager::Instance();
  if (!manager) return;
  // The drink may be -1, which the serving scene stores when none was picked; the plate has no
  // such value.
  UI_num2(Child(picture, "yinliao"), manager->GetYinliao(melon), true);
  UI_num2(Child(picture, "dianzi"), manager->GetDianzi(melon), false);
}

void LV7::Load(const std::string& melon, const Ref<GO>& view) {
  auto list = view ? view->GetComponent<Dangao_list>() : nullptr;
  if (!list) {
    engine::log::Error("LV7: " + (view ? view->name() : std::string("a view")) + " of " + melon +
                       " has no Dangao_list");
    return;
  }
  const std::size_t pieces = CakePieces(melon).size();
  if (pieces > 0) engine::log::Info(std::to_string(pieces));
  // With cengs filled, the callback logs the number of each piece that is not batter; otherwise it
  // logs nothing.
  const bool byLayers = !list->cengs.empty();
  LoadCake(melon, {list}, [byLayers](int piece, bool batter, int) {
    if (byLayers && !batter) engine::log::Info(std::to_string(piece));
  });
}

void LV7::UI_num2(const Ref<GO>& group, int i, bool noneAllowed) {
  ShowPick(group, i, noneAllowed, group ? group->name() : "pick");
}

// Needs a stored variant, a filled slot picture and a fly-in picture; if one is missing, the slots
// simply stay as Init_2 left them.
void LV7::FlyIn() {
  std::optional<int> variant = StoredVariant(animi_name);
  Ref<GO> slotPicture = FilledPicture(Child(btn, animi_name));
  Ref<GO> picture = Child(Ref<GO>(&gameObject()), "SceneObject/" + animi_name);
  if (!variant || !slotPicture || !picture) {
    engine::log::Error("LV7: no showcase cake " + animi_name + " to fly in");
    return;
  }
  DanGaoInit2(animi_name, *variant);
  // The slot's own picture is made invisible during the flight, so the cake is not seen twice. At
  // kSwapAt the two exchange visibility, with the flying one hidden over its target.
  MyWidget::FadeImmediate(slotPicture, 0);
  MyWidget::FadeImmediate(picture, 1);
  picture->SetActive(true);
  MyDelayCall::Run(kSlideAt, [picture] {
    if (picture) engine::tweens::LocalMoveXTo(picture->transform(), kSlideX, kSlideTime);
  });
  MyPlaySound::Play(Globe::wupinruchangSound, static_cast<float>(kSlideSoundAt));
  MyDelayCall::Run(kFlyAt, [picture, slotPicture] {
    if (!picture || !slotPicture) return;
    engine::tweens::MoveTo(picture->transform(), slotPicture->transform().position(), kFlyTime);
    engine::tweens::ScaleTo(picture->transform(), kFlyScale, kFlyTime);
  });
  MyPlaySound::Play(Globe::fangdaojueSound, static_cast<float>(kLandSoundAt));
  MyDelayCall::Run(kSwapAt, [picture, slotPicture] {
    if (picture) MyWidget::FadeImmediate(picture, 0);
    if (slotPicture) MyWidget::FadeImmediate(slotPicture, 1);
  });
}

// The button's object name doubles as the melon word, the same name DanGaoInit looks up below btn.
void LV7::SlotTapped(const Ref<engine::Button>& button) {
  auto manager = MyGameManager::Instance();
  if (!button || !manager) return;
  auto tag = button->GetComponent<Index>();
  const std::string melon = button->gameObject().name();
  std::optional<int> variant = tag && tag->isDanGao ? StoredVariant(melon) : std::nullopt;
  if (!variant) {
    manager->isIndex = true;
    manager->isBookAnimi = true;
    // The index counts from 1, so the first slot passes 1 and the third passes 3.
    manager->index = button->transform().GetSiblingIndex() + 1;
    ToScene(SceneChangeCtrl::kMapScene);
    return;
  }
  // Joins melon and variant into the form kept in current_gua, for example "xigua_2".
  manager->current_gua = melon + "_" + std::to_string(*variant);
  ToScene(kEatScene);
}

// The map has its own call on SceneChangeCtrl, while other scenes go by name. Without that
// component both kinds are loaded directly.
void LV7::ToScene(const std::string& scene) {
  auto change = GetComponent<SceneChangeCtrl>();
  if (!change) {
    MySceneLoader::LoadScene(scene);
    return;
  }
  if (scene == SceneChangeCtrl::kMapScene)
    change->ToMap();
  else
    change->ToScence(scene);
}

static const auto kRegLV7 = engine::Register<LV7, engine::Behaviour>("LV7")
                                .Field("xiayibu", &LV7::xiayibu)
                                .Field("btn", &LV7::btn)
                                .Method("Init_2", &LV7::Init_2)
                                .Method("Init_", &LV7::Init_);

}  // namespace game
