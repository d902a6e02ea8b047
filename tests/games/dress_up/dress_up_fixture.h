// A small dress-up scene built in code: a model holding a dress-up system, type parents with
// pieces, item and category buttons, and a particle manager whose effects can be counted.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/delay_call.h"
#include "data/globe.h"
#include "games/dress_up/dress_up_item.h"
#include "games/dress_up/dress_up_system.h"
#include "interaction/image_change.h"
#include "interaction/image_change3.h"
#include "platform/sound.h"
#include "platform/texture.h"
#include "presentation/particle_manager.h"
#include "support/ui_fixture.h"

namespace dress_up_test {

using namespace engine;
using namespace game;

class DressUpTest : public testing_support::UITest {
 protected:
  static inline const std::string kSmall = "Particle/SmallSuccess_star";
  static inline const std::string kBig = "Particle/Success_ribbon";

  DressUpTest() {
    Globe::ResetRun();
    canvas_ = MakeCanvas("Canvas");
    effects_ = GameObject::Create("ParticleManager", &canvas_->transform())
                   ->AddComponent<ParticleManager>();
    effects_->SmallSuccessPathArray = {kSmall};
    effects_->SuccessPathArray = {kBig};
  }
  ~DressUpTest() override { Globe::ResetRun(); }

  int Plays(const std::string& sound) { return engine().Get<SoundPlayer>().PlayCount(sound); }
  // Effects made from the template at `path` that are still alive.
  int Effects(const std::string& path) {
    const std::string name = path.substr(path.rfind('/') + 1);
    int n = 0;
    engine().ForEachObject([&](GameObject& g) { n += g.name().rfind(name, 0) == 0; }, true);
    return n;
  }

  template <class S>
  Ref<S> MakeSystem(const std::string& name = "Model") {
    auto rect = MakeRect(name, canvas_->transform(), {}, {600, 800});
    return rect->gameObject().AddComponent<S>();
  }
  // A type group under the model, listed in entityParentList.
  Ref<Transform> Group(DressUpSystemBase& s, const std::string& name) {
    Ref<Transform> g(&*MakeRect(name, s.transform(), {}, {600, 800}));
    s.entityParentList.push_back(g);
    return g;
  }
  Ref<DressUpDataItem> Tag(GameObject& go, DressUpLayer layer, const std::string& type,
                           const std::string& item) {
    auto tag = go.AddComponent<DressUpDataItem>();
    tag->dressUpLayer = layer;
    tag->typeName = type;
    tag->itemName = item;
    return tag;
  }
  // A worn piece (inactive unless `on`), listed in entityDataList.
  Ref<DressUpDataItem> Piece(DressUpSystemBase& s, Transform& group, const std::string& type,
                             const std::string& item, bool on = false, Vec2 size = {100, 100}) {
    auto image = MakeImage(item, group, {}, size);
    GameObject& go = image->gameObject();
    go.SetActive(on);
    auto tag = Tag(go, DressUpLayer::Entity, type, item);
    go.AddComponent<DressUpEntityCtrl>()->modelManager = &s.gameObject();
    s.entityDataList.push_back(tag);
    return tag;
  }
  // A reveal canvas on a piece: covered until it is rubbed in.
  Ref<ImageChange> Reveal(const Ref<DressUpDataItem>& piece) {
    auto canvas = piece->gameObject().AddComponent<ImageChange>();
    canvas->width = 8;
    canvas->height = 8;
    canvas->Hide2Display = true;
    canvas->AutoConnect = false;
    canvas->originTexture = Texture::Create(8, 8);
    return canvas;
  }
  // Rubbing the canvas in completely.
  static void RubIn(const Ref<ImageChange>& canvas) {
    canvas->DisplayOriginColor();
    canvas->Finish();
  }
  // An item button with its picture holder, listed in class2DataList.
  Ref<DressUpDataItem> Button(DressUpSystemBase& s, const std::string& type,
                              const std::string& item) {
    if (!list_) list_ = MakeRect("List", canvas_->transform(), {0, -400}, {1800, 200});
    auto image = MakeImage(type + "_" + item, *list_, {}, {100, 100});
    GameObject& go = image->gameObject();
    auto tag = Tag(go, DressUpLayer::Class2, type, item);
    go.AddComponent<ImageDisplay>();
    go.AddComponent<DressUpClass2BtnClick>()->modelManager = &s.gameObject();
    s.class2DataList.push_back(tag);
    return tag;
  }
  // A category button "Class1_" + type with a tick as its second child.
  Ref<DressUpDataItem> Category(DressUpSystemBase& s, const std::string& type) {
    if (!menu_) menu_ = MakeRect("Menu", canvas_->transform(), {-800, 0}, {200, 1000});
    auto image = MakeImage("Class1_" + type, *menu_, {}, {100, 100});
    MakeRect("icon", image->transform());
    MakeRect("tick", image->transform())->gameObject().SetActive(false);
    auto tag = Tag(image->gameObject(), DressUpLayer::Class1, type, "");
    image->gameObject().AddComponent<DressUpClass1BtnClick>()->modelManager = &s.gameObject();
    s.class1DataList.push_back(tag);
    return tag;
  }
  // A painting canvas of `w` x `h` named after its type, with one plain brush per name.
  Ref<ImageChange3> BrushCanvas(const std::string& type, const std::vector<std::string>& brushes,
                                int w = 16, int h = 16) {
    auto picture = [&](Color32 c) {
      auto tex = Texture::Create(w, h);
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
          tex->SetPixel32(x, y, c);
      tex->Apply();
      return Sprite::Create(tex, Rect(0, 0, static_cast<float>(w), static_cast<float>(h)));
    };
    const Vec2 size{static_cast<float>(w), static_cast<float>(h)};
    auto self = MakeImage(type, canvas_->transform(), {}, size);
    auto c = self->gameObject().AddComponent<ImageChange3>();
    c->width = w;
    c->height = h;
    c->drawRange = 4;
    c->imageCanvas = MakeImage(type + "_picture", self->transform(), {}, size);
    c->imageCanvas->set_sprite(picture({255, 255, 255, 255}));
    c->imageCanvasMask = MakeImage(type + "_mask", self->transform(), {}, size);
    c->brushImg = MakeImage(type + "_brush", self->transform(), {}, size);
    c->brushImgMask = MakeImage(type + "_brushMask", self->transform(), {}, size);
    unsigned char shade = 40;
    for (const auto& name : brushes) {
      auto sprite = picture({shade, 20, 20, 255});
      sprite->name = name;
      c->brushSpriteArray.push_back(sprite);
      shade = static_cast<unsigned char>(shade + 60);
    }
    return c;
  }
  static bool On(const Ref<DressUpDataItem>& piece) { return piece->gameObject().activeSelf(); }
  static bool Worn(const Ref<DressUpDataItem>& piece) {
    return piece->GetComponent<DressUpEntityCtrl>()->IsShowing();
  }

  Ref<Canvas> canvas_;
  Ref<ParticleManager> effects_;
  Ref<RectTransform> list_;
  Ref<RectTransform> menu_;
};

}  // namespace dress_up_test
