/*
 * Takes the salon controller through a finger's design, from shape to decoration, and checks how
 * the finished design reaches the hand view. The first fixture builds the hand with bare layer
 * objects; the second adds a close-up finger with canvases, panels and buttons. The controller's
 * order_index says which layer is in progress and huansbu_Current holds its canvas, and the
 * option, OK and finish handlers depend on both. Designs pass to the hand through per-finger lists
 * and picture files named after layer, shape and finger. Many handlers have busy times or delayed
 * steps, so the order of taps and waits matters.
 */
#include "games/nail_art/nail_salon.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/scene_loader.h"
#include "data/globe.h"
#include "data/texture_sl.h"
#include "games/nail_art/salon_tools.h"
#include "interaction/drag_item.h"
#include "interaction/drag_item_add_ons.h"
#include "interaction/image_change3.h"
#include "platform/sound.h"
#include "platform/texture.h"
#include "platform/ui_widgets.h"
#include "presentation/view_item_display.h"
#include "support/ui_fixture.h"

namespace {

using namespace engine;
using game::MeiJia;

// A salon built in code: the hand view's fingers with their layer objects, and the controller.
class NailSalonTest : public testing_support::UITest {
 protected:
  // Builds the hand before the controller, in the nesting SceneObject/shouzhi under the hand root.
  // The finger order gives the indexes used throughout: damuzhi is 0, shizhi 1, zhongzhi 2,
  // wumingzhi 3 and xiaozhi 4.
  void SetUp() override {
    canvas_ = MakeCanvas("Canvas");
    auto hand = MakeRect("shouzhang", canvas_->transform());
    auto fingers = MakeRect("shouzhi", MakeRect("SceneObject", hand->transform())->transform());
    for (const char* name : {"damuzhi", "shizhi", "zhongzhi", "wumingzhi", "xiaozhi"})
      Finger(name, fingers->transform());
    auto salonGo = GameObject::Create("MeiJia");
    // The controller is kept inactive until its hand is assigned, so nothing that runs on
    // activation finds the reference empty.
    salonGo->SetActive(false);
    salon_ = salonGo->AddComponent<MeiJia>();
    salon_->shouzhang = Ref<GameObject>(&hand->gameObject());
    salonGo->SetActive(true);
    StepFrames(1);
  }

  // One finger: zhijia/s/diyou, yanse/s/yanse, liangfen/0..11 (stripes with six colours),
  // huawen/s/huawen and twelve decorations.
  void Finger(const std::string& name, Transform& parent) {
    auto f = MakeRect(name, parent);
    auto holder = [&](const std::string& word, const std::string& canvas) {
      auto h = MakeRect(word, f->transform());
      for (int s = 0; s < 4; ++s) {
        auto shape = MakeRect(std::to_string(s), h->transform());
        if (canvas.empty()) continue;
        auto c = MakeImage(canvas, shape->transform());
        c->gameObject().AddComponent<game::Texture2DSL>()->autoLoad = false;
      }
      return h;
    };
    holder("zhijia", "diyou");
    holder("yanse", "yanse");
    holder("huawen", "huawen");
    auto glitter = MakeRect("liangfen", f->transform());
    for (int i = 0; i < 12; ++i) {
      auto g = MakeRect(std::to_string(i), glitter->transform());
      // Entries 0 to 3 are one per shape and carry no stripes. Entries 4 to 11 are two magnet
      // patterns of four shapes each, so the index is 4 + 4 * pattern + shape.
      if (i < 4) continue;
      auto turning = MakeRect("tGO", g->transform());
      for (int c = 0; c < 6; ++c)
        MakeRect(std::to_string(c), turning->transform());
    }
    auto deco = MakeRect("zhuangshi", f->transform());
    for (int d = 0; d < 12; ++d)
      MakeRect(std::to_string(d), deco->transform());
  }

  // Returns null for a path that doesn't exist. The number is the finger on the hand, which may
  // differ from the finger whose design is loaded.
  Ref<GameObject> Hand(int num, const std::string& path) {
    Transform* t = salon_->HandFinger(num)->transform().Find(path);
    return t ? Ref<GameObject>(&t->gameObject()) : nullptr;
  }

  Ref<Canvas> canvas_;
  Ref<MeiJia> salon_;
};

// The design belongs to finger 1 but is loaded onto hand finger 3, so the test can tell the source
// index from the target index.
TEST_F(NailSalonTest, TheHandViewShowsTheOpenFingersDesignUnderItsPictureNames) {
  salon_->shouzhiName = "shizhi";
  salon_->shouzhi_Current_index = 1;
  // The lists are indexed by the open finger, here 1. The shape counts from 0, while the picture
  // names count from 1: shape 2 is saved under "3".
  salon_->shouzhi_xingzhuangList[1] = 2;
  salon_->shouzhi_liangfenxingzhuangList[1] = 1;
  salon_->shouzhi_liangfenyanseList[1] = 4;
  salon_->shouzhi_liangfenRoundList[1] = {0, 0, 35};
  salon_->shouzhi_zhuangshiList[1] = 7;
  salon_->shouzhi_zhuangshiposList[1] = {12, -8, 0};
  // A saved colour picture of shape 2 of this finger.
  auto pic = Texture::Create(4, 4);
  pic->SetPixel32(1, 1, {9, 99, 199, 255});
  // The file has to exist before Load, which reads the colour picture by its name.
  ASSERT_TRUE(game::Texture2DSL::SaveTextureToFile(*pic, "yanse_3shizhi"));
  // The finger shows an older design first: Claer hides it.
  Hand(3, "zhijia/0")->SetActive(true);
  Hand(3, "zhuangshi/2")->SetActive(true);
  salon_->Load(3);
  EXPECT_FALSE(Hand(3, "zhijia/0")->activeSelf());
  EXPECT_FALSE(Hand(3, "zhuangshi/2")->activeSelf());
  EXPECT_TRUE(Hand(3, "zhijia/2")->activeSelf());
  // The name keeps the source finger, shizhi, although the object belongs to another finger. That
  // is how several fingers can share one set of files.
  EXPECT_EQ(Hand(3, "zhijia/2/diyou")->GetComponent<game::Texture2DSL>()->picName, "diyou_3shizhi");
  EXPECT_EQ(Hand(3, "yanse/2/yanse")->GetComponent<game::Texture2DSL>()->picName, "yanse_3shizhi");
  EXPECT_EQ(Hand(3, "huawen/2/huawen")->GetComponent<game::Texture2DSL>()->picName,
            "huawen_3shizhi");
  // Magnet pattern 1 of shape 2 is "liangfen"/10, turned to the stored angle, colour 4 shown.
  EXPECT_TRUE(Hand(3, "liangfen/10")->activeSelf());
  EXPECT_NEAR(Hand(3, "liangfen/10/tGO")->transform().localEulerAngles().z, 35, 0.01);
  EXPECT_TRUE(Hand(3, "liangfen/10/tGO/4")->activeSelf());
  EXPECT_FALSE(Hand(3, "liangfen/10/tGO/3")->activeSelf());
  EXPECT_TRUE(Hand(3, "zhuangshi/7")->activeSelf());
  EXPECT_EQ(Hand(3, "zhuangshi/7")->transform().localPosition(), (Vec3{12, -8, 0}));
  auto loaded = Hand(3, "yanse/2/yanse")->GetComponent<Image>()->sprite();
  ASSERT_TRUE(loaded);
  // The green value may be off by up to 17, which still tells the saved pixel from an empty one.
  EXPECT_NEAR(loaded->texture()->GetPixel32(1, 1).g, 99, 17);
  // A colour index without a stripe picture shows none and logs.
  salon_->shouzhi_liangfenyanseList[1] = 11;
  salon_->Load(0);
  EXPECT_TRUE(log_.Contains(LogLevel::Error, "no stripe picture for glitter colour 11"));
  for (int c = 0; c < 6; ++c)
    EXPECT_FALSE(Hand(0, "liangfen/10/tGO/" + std::to_string(c))->activeSelf());
}

TEST_F(NailSalonTest, TheRemoverDropsTheListenersOfTheLayerInProgress) {
  auto layer = MakeRect("diyou", canvas_->transform());
  auto canvas = layer->gameObject().AddComponent<game::ImageChange3>();
  // A listener on each event stands for a layer that was left half done. If one survived, a later
  // finish would also run the old step.
  canvas->FinishEvent.AddListener([] {});
  canvas->FinishEvent_2.AddListener([] {});
  salon_->huansbu_Current = Ref<GameObject>(&layer->gameObject());
  salon_->order_index = 3;
  salon_->Regain();
  EXPECT_EQ(canvas->FinishEvent.listenerCount(), 0);
  EXPECT_EQ(canvas->FinishEvent_2.listenerCount(), 0);
  EXPECT_EQ(salon_->order_index, 0);
}

TEST_F(NailSalonTest, ABrushOptionBeforeItsLayerSetsNoBrushAndTheTabStillClears) {
  auto view = MakeRect("Class2View", canvas_->transform());
  // Panels are told apart by their place in this list, so the order matters: child 1 is the colour
  // panel.
  for (const char* n : {"指甲形状", "颜色", "亮粉", "指甲磁铁", "花纹", "指甲装饰"})
    MakeRect(n, view->transform());
  salon_->Class2View = Ref<GameObject>(&view->gameObject());
  auto colourPanel = Ref<GameObject>(&view->transform().GetChild(1)->gameObject());
  // No layer has been set up yet, so huansbu_Current is empty and the option can only warn.
  salon_->OptionAction(colourPanel, 3);
  EXPECT_TRUE(log_.Contains(LogLevel::Warning, "the yanse layer is not set up"));
  // A set-up layer with fewer brush pictures than the option.
  auto layer = MakeRect("yanse", canvas_->transform());
  auto canvas = layer->gameObject().AddComponent<game::ImageChange3>();
  // Two brush pictures allow options 0 and 1, so option 5 is out of range.
  canvas->brushSpriteArray.resize(2);
  salon_->huansbu_Current = Ref<GameObject>(&layer->gameObject());
  salon_->liangfenyanse_temp = 1;
  salon_->OptionAction(colourPanel, 5);
  EXPECT_TRUE(log_.Contains(LogLevel::Warning, "has no brush 5"));
  // A refused option must leave the earlier choice alone, since this index is later stored as the
  // glitter colour.
  EXPECT_EQ(salon_->liangfenyanse_temp, 1);

  // The tab strip's busy flag clears 0.5 s after a tap, whatever the tab did.
  auto strip = MakeRect("btns", canvas_->transform());
  auto tabs = strip->gameObject().AddComponent<game::Class1AllBtn>();
  tabs->Click(2);
  EXPECT_TRUE(tabs->isClick);
  tabs->Click(5);
  // The ignored tap must not change the current tab, or the strip and the open panel would
  // disagree.
  EXPECT_EQ(tabs->currentModelName, 2) << "a second tap within 0.5 s is ignored";
  StepFor(0.55);
  EXPECT_FALSE(tabs->isClick);
  tabs->Click(5);
  EXPECT_EQ(tabs->currentModelName, 5);
}

// The open finger is loaded whether or not its own tick is set; the others need a tick. All of
// them get the open finger's design.
TEST_F(NailSalonTest, ApplyingTheCopyLoadsTheOpenFingerAndEachOtherTickedFinger) {
  auto prompt = MakeRect("shouzhangtishitu", canvas_->transform());
  auto ticks = MakeRect("duihao", prompt->transform());
  for (int i = 0; i < 5; ++i) {
    auto t = MakeImage(std::to_string(i), ticks->transform());
    t->gameObject().AddComponent<Button>();
    // The mark is the tick's first child, which is how the checks at the end find it.
    MakeRect("mark", t->transform())->gameObject().SetActive(false);
  }
  auto copy = prompt->gameObject().AddComponent<game::ShouZhangTiShi>();
  copy->duihao = Ref<GameObject>(&ticks->gameObject());
  // One frame lets the component start before the buttons are invoked.
  StepFrames(1);
  salon_->shouzhiName = "zhongzhi";
  salon_->shouzhi_Current_index = 2;
  // Shape 1 of zhongzhi gives the picture name "yanse_2zhongzhi".
  salon_->shouzhi_xingzhuangList[2] = 1;
  for (int i : {0, 2})
    ticks->transform().GetChild(i)->gameObject().GetComponent<Button>()->onClick.Invoke();
  ticks->transform().GetChild(2)->gameObject().GetComponent<Button>()->onClick.Invoke();
  EXPECT_EQ(copy->duihao_index, 2);
  copy->Apply();
  for (int f : {0, 2})
    EXPECT_EQ(Hand(f, "yanse/1/yanse")->GetComponent<game::Texture2DSL>()->picName,
              "yanse_2zhongzhi")
        << f;
  // "Test" is the name these components hold when Load has not reached them, so the fingers
  // without a tick were left alone.
  for (int f : {1, 3, 4})
    EXPECT_EQ(Hand(f, "yanse/1/yanse")->GetComponent<game::Texture2DSL>()->picName, "Test") << f;
  EXPECT_TRUE(ticks->transform().GetChild(0)->GetChild(0)->gameObject().activeSelf());
  // The marks stay up right after Apply and are cleared within 2.1 s, ready for the next copy.
  StepFor(2.1);
  EXPECT_FALSE(ticks->transform().GetChild(0)->GetChild(0)->gameObject().activeSelf());
}

// A close-up finger with working canvases: each layer canvas has its picture (child 0), brush
// picture (child 1) and brush (child 2), and saves under the salon's file names.
class SalonWalkTest : public NailSalonTest {
 protected:
  // Panels and buttons shown by the salon need both components: the display and the canvas group
  // next to it.
  Ref<GameObject> Shown(const std::string& name, Transform& parent) {
    auto r = MakeRect(name, parent);
    r->gameObject().AddComponent<CanvasGroup>();
    r->gameObject().AddComponent<game::ViewItemDisplay>();
    return Ref<GameObject>(&r->gameObject());
  }
  // Adds the children in a fixed order: picture, brush picture, brush. The number of brushes sets
  // which options the layer accepts.
  void LayerCanvas(Transform& shape, const std::string& word, int s, int brushes) {
    auto c = MakeRect(word, shape);
    auto canvas = c->gameObject().AddComponent<game::ImageChange3>();
    canvas->width = canvas->height = 8;
    auto pic = MakeImage("pic", c->transform());
    pic->set_sprite(Sprite::Create(Texture::Create(8, 8), Rect(0, 0, 8, 8)));
    auto saver = pic->gameObject().AddComponent<game::Texture2DSL>();
    saver->autoLoad = false;
    // The saved name must match what the hand view asks for, with the shape counted from 1:
    // "yanse" of shape 2 becomes "yanse_3damuzhi".
    saver->picName = word + "_" + std::to_string(s + 1) + "damuzhi";
    canvas->imageCanvas = pic;
    canvas->brushImg = MakeImage("brushImg", c->transform());
    for (int b = 0; b < brushes; ++b)
      canvas->brushSpriteArray.push_back(Sprite::Create(Texture::Create(8, 8), Rect(0, 0, 8, 8)));
    Shown("brush", c->transform())->AddComponent<game::DragItem>();
  }
  void SetUp() override {
    NailSalonTest::SetUp();
    auto f = MakeRect("damuzhi", canvas_->transform());
    for (const char* word : {"zhijia", "yanse", "huawen"}) {
      auto h = MakeRect(word, f->transform());
      for (int s = 0; s < 4; ++s) {
        auto shape = MakeRect(std::to_string(s), h->transform());
        // Shapes start hidden, so a visible one later proves that an option or step showed it.
        shape->gameObject().SetActive(false);
        const std::string w = word;
        // The "zhijia" holder carries the base coat canvas, named "diyou", with a single brush.
        // Colour and pattern get twelve.
        LayerCanvas(shape->transform(), w == "zhijia" ? "diyou" : w, s, w == "zhijia" ? 1 : 12);
      }
    }
    auto glitter = MakeRect("liangfen", f->transform());
    for (int i = 0; i < 12; ++i) {
      auto g = MakeRect(std::to_string(i), glitter->transform());
      if (i < 4) {
        // The first four glitter entries are painted canvases, one per shape, with a brush for
        // each of the six stripe colours.
        LayerCanvas(g->transform(), "liangfen", i, 6);
        continue;
      }
      g->gameObject().SetActive(false);
      auto turning = MakeRect("tGO", g->transform());
      for (int c = 0; c < 6; ++c)
        MakeRect(std::to_string(c), turning->transform())->gameObject().SetActive(false);
    }
    auto deco = MakeRect("zhuangshi", f->transform());
    for (int d = 0; d < 12; ++d)
      MakeRect(std::to_string(d), deco->transform())->gameObject().SetActive(false);
    auto citie = MakeRect("citie", f->transform());
    for (int m = 0; m < 3; ++m)
      MakeRect(std::to_string(m), citie->transform())->gameObject().SetActive(false);
    auto round =
        MakeRect("xuanzhuan", citie->transform())->gameObject().AddComponent<game::CitieRound>();
    for (int i = 4; i < 8; ++i)
      round->s.emplace_back(glitter->transform().GetChild(i));
    // Entries 8 to 11 are added in shape order, so entry 10 is at position 2, which is shape 2.
    for (int i = 8; i < 12; ++i)
      round->zhi.emplace_back(glitter->transform().GetChild(i));
    auto view = MakeRect("Class2View", canvas_->transform());
    for (const char* n : {"指甲形状", "颜色", "亮粉", "指甲磁铁", "花纹", "指甲装饰"})
      Shown(n, view->transform());
    auto btn = MakeRect("Btn", canvas_->transform());
    Shown("ok", btn->transform());
    Shown("next", btn->transform());
    salon_->Class2View = Ref<GameObject>(&view->gameObject());
    salon_->Btn = Ref<GameObject>(&btn->gameObject());
    salon_->shouzhangtishitu = Shown("shouzhangtishitu", canvas_->transform());
    // Leaving the hand view changes the scene, and this object is there to carry that out.
    GameObject::Create("Scene")->AddComponent<game::SceneChangeCtrl>();
    finger_ = Ref<GameObject>(&f->gameObject());
    // The finger is opened by hand here, where in play a finger button does it.
    salon_->shouzhi_Current = finger_;
    salon_->shouzhiName = "damuzhi";
    StepFrames(2);
  }
  Ref<GameObject> Panel(int i) {
    return Ref<GameObject>(&salon_->Class2View->transform().GetChild(i)->gameObject());
  }
  // Valid only once a layer has been set up. After each step it refers to the new layer's canvas,
  // so it must be called again and not kept.
  game::ImageChange3& Current() {
    return *salon_->huansbu_Current->GetComponent<game::ImageChange3>();
  }
  bool Saved(const std::string& pic) {
    return std::filesystem::exists(data_.path() / "persistent" / (pic + ".png"));
  }
  Ref<GameObject> finger_;
};

// One pass in playing order, in which each step relies on the state of the one before. The finish
// events are invoked by hand in place of real painting.
TEST_F(SalonWalkTest, AFingerWalksThroughTheSevenLayers) {
  salon_->OptionAction(Panel(0), 2);
  EXPECT_TRUE(finger_->transform().Find("zhijia/2")->gameObject().activeSelf());
  EXPECT_EQ(salon_->shouzhi_xingzhuangList[0], 2);
  salon_->OkClick();
  EXPECT_EQ(salon_->order_index, 1);
  EXPECT_EQ(salon_->huansbu_Current->name(), "diyou");
  // OK does nothing on the base coat, which moves on through its FinishEvent alone.
  salon_->OkClick();
  EXPECT_EQ(salon_->order_index, 1) << "the base coat ends by itself";
  Current().FinishEvent.Invoke();
  EXPECT_EQ(salon_->order_index, 2);
  EXPECT_TRUE(Saved("diyou_3damuzhi"));
  // The next canvas is set up a moment after the counter moves, so huansbu_Current is read only
  // after a short wait.
  StepFor(0.15);
  EXPECT_EQ(salon_->huansbu_Current->name(), "yanse");
  salon_->OptionAction(Panel(1), 9);
  EXPECT_EQ(salon_->liangfenyanse_temp, 9);
  Current().FinishEvent_2.Invoke();
  // OK is busy for 0.5 s after a tap, and the wait makes sure the next one counts.
  StepFor(0.6);
  salon_->OkClick();
  EXPECT_EQ(salon_->order_index, 3);
  EXPECT_TRUE(Saved("yanse_3damuzhi")) << "the colour is saved before the glitter is set up";
  StepFor(0.15);
  EXPECT_EQ(salon_->huansbu_Current->name(), "liangfen");
  // Colour brush 9 must not carry over: the glitter has only six brushes, and this index picks the
  // stripe colour.
  EXPECT_EQ(salon_->liangfenyanse_temp, 0) << "the glitter starts on its first brush";
  salon_->OptionAction(Panel(2), 4);
  Current().FinishEvent_2.Invoke();
  // The first finish event stored colour 4. Changing to brush 1 and finishing again must not
  // replace it.
  salon_->OptionAction(Panel(2), 1);
  Current().FinishEvent_2.Invoke();
  EXPECT_EQ(salon_->shouzhi_liangfenyanseList[0], 4) << "the colour at half coverage";
  StepFor(0.6);
  salon_->OkClick();
  EXPECT_EQ(salon_->order_index, 4);
  salon_->OptionAction(Panel(3), 1);
  auto magnet = finger_->transform().Find("citie/1");
  EXPECT_TRUE(magnet->gameObject().activeSelf());
  // The player would turn the magnet; this angle is what the stripes must take over.
  magnet->set_localEulerAngles({0, 0, 40});
  StepFor(0.6);
  salon_->OkClick();
  StepFor(3.05);
  EXPECT_NEAR(salon_->shouzhi_liangfenRoundList[0].z, 40, 0.01);
  // Pattern 1 of shape 2 is 4 + 4 * 1 + 2 = 10, and child 4 is the stored colour.
  EXPECT_TRUE(finger_->transform().Find("liangfen/10/tGO/4")->gameObject().activeSelf());
  EXPECT_NEAR(finger_->transform().Find("liangfen/10/tGO")->localEulerAngles().z, 40, 0.01);
  // The painted glitter gives way to the stripes, or both would be seen at once.
  EXPECT_FALSE(finger_->transform().Find("liangfen/2")->gameObject().activeSelf());
  // The stripes show about 3 s after OK, but the counter moves only during the following second.
  // Code that reacts to the pattern must wait for the counter.
  EXPECT_EQ(salon_->order_index, 4);
  StepFor(1);
  EXPECT_EQ(salon_->order_index, 5);
  EXPECT_EQ(salon_->huansbu_Current->name(), "huawen");
  Current().FinishEvent_2.Invoke();
  salon_->OkClick();
  EXPECT_EQ(salon_->order_index, 6);
  EXPECT_TRUE(Saved("huawen_3damuzhi"));
  salon_->OptionAction(Panel(5), 7);
  StepFor(0.6);
  salon_->OkClick();
  EXPECT_EQ(salon_->order_index, 7);
  StepFor(1);
  // After the last OK the counter is 7 and the prompt for the hand opens within a second.
  EXPECT_TRUE(salon_->shouzhangtishitu->GetComponent<game::ViewItemDisplay>()->isShowing());
  // "next" with the prompt open puts the design on the hand; on the hand view it leaves.
  salon_->NextClick();
  EXPECT_EQ(Hand(0, "yanse/2/yanse")->GetComponent<game::Texture2DSL>()->picName, "yanse_3damuzhi");
  EXPECT_FALSE(finger_->transform().Find("zhijia/2")->gameObject().activeSelf());
  // Time passes between the two taps so that the second one meets the hand view already open.
  StepFor(1.2);
  salon_->NextClick();
  EXPECT_EQ(engine().Get<SoundPlayer>().PlayCount(game::Globe::tongguanSound), 1);
  // The scene changes with a delay after the closing sound.
  StepFor(6);
  EXPECT_EQ(engine().activeScene().name(), "选择蜜瓜");
}

TEST_F(SalonWalkTest, TheRemoverMidLayerStartsTheFingerAgainAndTheBaseCoatEndsOnce) {
  salon_->OptionAction(Panel(0), 1);
  salon_->OkClick();
  ASSERT_EQ(salon_->order_index, 1);
  // Kept because the remover resets the salon, and the same canvas is checked again at the end.
  Ref<GameObject> diyou = salon_->huansbu_Current;
  auto target = MakeRect("target", canvas_->transform());
  auto smoke = MakeRect("yanwuzhedang", canvas_->transform());
  smoke->gameObject().AddComponent<game::YanWuZheDang_Animi>();
  auto remover = target->gameObject().AddComponent<game::XieJiaShui>();
  auto bottle = MakeImage("bottle", canvas_->transform());
  bottle->gameObject().AddComponent<game::DragItem>();
  StepFrames(1);
  // The second round uses the remover with no shape chosen and the counter already at 0, and it
  // must end in the same state.
  for (int use = 0; use < 2; ++use) {
    remover->AnimPlay(Ref<GameObject>(&bottle->gameObject()));
    EXPECT_TRUE(log_.Contains(game::XieJiaShui::kLog));
    // The reset follows the animation, so it is visible only after about a second.
    StepFor(1.05);
    EXPECT_EQ(salon_->order_index, 0);
    EXPECT_FALSE(finger_->transform().Find("zhijia/1")->gameObject().activeSelf());
  }
  // The shape and base coat again: the completion moves the counter once.
  salon_->OptionAction(Panel(0), 1);
  salon_->OkClick();
  // Setting the layer up twice must leave one listener. Had the remover kept the old one, the
  // count would be 2 and one finish would move the counter from 1 to 3.
  EXPECT_EQ(diyou->GetComponent<game::ImageChange3>()->FinishEvent.listenerCount(), 1);
  diyou->GetComponent<game::ImageChange3>()->FinishEvent.Invoke();
  EXPECT_EQ(salon_->order_index, 2);
}

TEST_F(SalonWalkTest, TapsInTheirBusyTimesAreIgnored) {
  // Set by hand to a step where OK moves on, so that a counter that stays put can only mean the
  // tap was ignored.
  salon_->order_index = 2;
  salon_->OkClick();
  EXPECT_EQ(salon_->order_index, 3);
  // Put back without any wait, so the next tap falls into the busy time of the first.
  salon_->order_index = 2;
  salon_->OkClick();
  EXPECT_EQ(salon_->order_index, 2) << "ok is busy for 0.5 s";
  StepFor(0.55);
  salon_->OkClick();
  EXPECT_EQ(salon_->order_index, 3);
  // A finger button opens its finger once in 2 s.
  auto button = MakeImage("0", canvas_->transform());
  auto tap = button->gameObject().AddComponent<game::ZhijiaClick>();
  tap->shouzhiName = "damuzhi";
  // The success sound serves as the sign that a tap was accepted, counted from here.
  const int before = engine().Get<SoundPlayer>().PlayCount("小成功");
  tap->ZhijiaClickListener();
  StepFor(1.5);
  tap->ZhijiaClickListener();
  EXPECT_EQ(engine().Get<SoundPlayer>().PlayCount("小成功"), before + 1);
  // 1.5 s + 0.6 s is 2.1 s after the first tap. The ignored tap in between must not have started
  // the 2 s again.
  StepFor(0.6);
  tap->ZhijiaClickListener();
  EXPECT_EQ(engine().Get<SoundPlayer>().PlayCount("小成功"), before + 2);
}

}  // namespace
