/*
 * Prepares the layers by reading pictures from the template's children, whose order is the data
 * format: the index of a child becomes the index of its brush. The four painted layers share
 * Configure, which copies the first child's pose and fills the layer's ImageChange3. The stripe
 * step works on child positions alone, pairing a shape with two stripe objects, and Add rebuilds a
 * stripe into the form that CitieRound turns and shows.
 */
#include "games/nail_art/salon_layer_setup.h"

#include "core/object_tools.h"
#include "data/texture_sl.h"
#include "interaction/image_change3.h"
#include "platform/graphics.h"
#include "platform/log.h"
#include "platform/rect_transform.h"
#include "platform/ui_widgets.h"

namespace game {

using engine::Ref;

namespace {

std::shared_ptr<engine::Sprite> PictureOf(engine::Transform* t) {
  auto img = t ? t->gameObject().GetComponent<engine::Image>() : nullptr;
  return img ? img->sprite() : nullptr;
}

engine::Transform* ChildAt(engine::Transform& t, int i) {
  return i >= 0 && i < t.childCount() ? t.GetChild(i) : nullptr;
}

}  // namespace

void MeiJiaInIt::Awake() {
  instance = Ref<MeiJiaInIt>(this);
}

// Everything needed is looked up before the first write, so a failed run logs and leaves the layer
// as it was. For the base coat `count` is not used, since the brush is child 1 whatever the
// number.
void MeiJiaInIt::Configure(const std::string& layerName, int count, bool baseCoat) {
  engine::Transform* layer = transform().Find(layerName);
  engine::Transform* first = ChildAt(transform(), 0);
  auto canvas = layer ? layer->gameObject().GetComponent<ImageChange3>() : nullptr;
  if (!layer || !first || !canvas) {
    engine::log::Error("MeiJiaInIt: " + name() + " has no layer \"" + layerName +
                       "\" with a canvas, or no pictures");
    return;
  }
  layer->set_localPosition(first->localPosition());
  layer->set_localRotation(first->localRotation());
  layer->set_localScale(first->localScale());
  // Clearing first lets a second run replace the brushes instead of doubling them.
  canvas->brushSpriteArray.clear();
  if (baseCoat) {
    canvas->brushSpriteArray.push_back(PictureOf(ChildAt(transform(), 1)));
  } else {
    // A child without a picture still adds an empty entry, so brush 3 stays child 3.
    for (int i = 0; i < count; ++i)
      canvas->brushSpriteArray.push_back(PictureOf(ChildAt(transform(), i)));
  }
  auto picture = PictureOf(first);
  if (canvas->imageCanvas) canvas->imageCanvas->set_sprite(picture);
  canvas->displayDef = picture;
  if (baseCoat && canvas->brushImg)
    canvas->brushImg->set_sprite(PictureOf(ChildAt(transform(), 1)));
  // The saver lives on the canvas image's object; without that image the brushes and default
  // picture are still set, but no saver is added.
  if (!canvas->imageCanvas) return;
  auto saver =
      MethodExtensionForStage::GetOrAddComponent<Texture2DSL>(canvas->imageCanvas->gameObject());
  saver->EditorInit();
  // Written after EditorInit, so the flag ends up false whatever that call leaves in it.
  saver->autoLoad = false;
}

void MeiJiaInIt::MeijaiDiYou() {
  Configure("diyou", 1, true);
}
void MeiJiaInIt::MeijaiYanSe() {
  Configure("yanse", 12, false);
}
void MeiJiaInIt::MeijaiLiangFen() {
  Configure("liangfen", 6, false);
}
void MeiJiaInIt::MeijaiHuaWen() {
  // Hiding the twelve pictures does not disturb Configure, which reads their sprites and not their
  // active state.
  for (int i = 0; i < 12; ++i)
    if (engine::Transform* c = ChildAt(transform(), i)) c->gameObject().SetActive(false);
  Configure("huawen", 12, false);
}

void MeiJiaInIt::MeijaiLiangFen_2() {
  // Child i holds the model for shape i, and its stripes are children i + 4 and i + 8: shape 2
  // uses 6 and 10. CitieRound::Init splits its stripes by the same ranges, so both must change
  // together.
  for (int i = 0; i < 4; ++i) {
    engine::Transform* holder = ChildAt(transform(), i);
    engine::Transform* model = holder ? ChildAt(*holder, 0) : nullptr;
    if (!model) continue;
    for (int j : {i + 4, i + 8})
      if (engine::Transform* stripe = ChildAt(transform(), j)) Add(*stripe, *model, i);
  }
}

void MeiJiaInIt::Add(engine::Transform& tran, engine::Transform& model, int i) {
  engine::Transform* holder = ChildAt(transform(), i);
  auto image = MethodExtensionForStage::GetOrAddComponent<engine::Image>(tran.gameObject());
  image->set_sprite(PictureOf(holder ? ChildAt(*holder, 0) : nullptr));
  // At 0.02 opacity the image is almost invisible but still gives the Mask the outline of the
  // nail.
  image->set_color({1, 1, 1, 0.02f});
  MethodExtensionForStage::GetOrAddComponent<engine::Mask>(tran.gameObject());
  tran.set_localPosition(model.localPosition());
  tran.set_localRotation(model.localRotation());
  tran.set_localScale(model.localScale());
  // The list is taken before the turning child exists, otherwise that child would be among the
  // colours and be parented to itself below.
  std::vector<engine::Transform*> colours = tran.children();
  for (engine::Transform* c : colours) {
    c->set_localPosition({0, 0, 0});
    c->gameObject().SetActive(false);
  }
  auto turning = MethodExtensionForTransform::AddChildRect(tran, kTurningName);
  turning->set_localPosition({0, 0, 0});
  for (engine::Transform* c : colours)
    c->SetParent(turning.get(), true);
  // CitieRound looks for the turning part at child 0 of a stripe, so it must stay first.
  turning->SetAsFirstSibling();
}

static const auto kRegMeiJiaInIt = engine::Register<MeiJiaInIt, engine::Behaviour>("MeiJiaInIt")
                                       .Method("MeijaiDiYou", &MeiJiaInIt::MeijaiDiYou)
                                       .Method("MeijaiYanSe", &MeiJiaInIt::MeijaiYanSe)
                                       .Method("MeijaiLiangFen", &MeiJiaInIt::MeijaiLiangFen)
                                       .Method("MeijaiHuaWen", &MeiJiaInIt::MeijaiHuaWen)
                                       .Method("MeijaiLiangFen_2", &MeiJiaInIt::MeijaiLiangFen_2);

}  // namespace game
