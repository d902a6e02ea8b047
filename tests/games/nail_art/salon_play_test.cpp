// The shipped nail salon "化妆店", loaded as it ships and played by touches and drags on the
// injected clock (the same scripts the runner plays with --input), and the roads that lead to it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "data/globe.h"
#include "data/load_json.h"
#include "data/texture_sl.h"
#include "games/nail_art/nail_salon.h"
#include "games/nail_art/salon_tools.h"
#include "interaction/brush_drag_item.h"
#include "interaction/drag_item.h"
#include "interaction/image_change3.h"
#include "platform/sound.h"
#include "platform/texture.h"
#include "platform/ui_widgets.h"
#include "presentation/item_select_effect.h"
#include "presentation/particle_manager.h"
#include "presentation/scale_controller.h"
#include "presentation/view_item_display.h"
#include "support/screen_check.h"
#include "support/shipped_fixture.h"
#include "support/ui_fixture.h"

namespace {

using namespace engine;
using game::MeiJia;

const std::filesystem::path kScripts =
    std::filesystem::path(GAME_SOURCE_ASSETS).parent_path() / "tests/games/nail_art";

class SalonScene : public testing_support::UITest {
 protected:
  SalonScene() {
    game::Globe::ResetRun();
    game::LoadJson::LoadAll();
    EXPECT_TRUE(engine().LoadBuildScenes());
  }
  ~SalonScene() override { game::Globe::ResetRun(); }

  // The hand's finger k, or the object at `path` under it.
  Ref<GameObject> Hand(int k, const std::string& path) {
    Transform* f =
        MeiJia::instance ? MeiJia::instance->HandFinger(k)->transform().Find(path) : nullptr;
    return f ? Ref<GameObject>(&f->gameObject()) : nullptr;
  }
  bool Active(int k, const std::string& path) {
    auto go = Hand(k, path);
    return go && go->activeSelf();
  }
  std::string PicName(int k, const std::string& canvas) {
    auto go = Hand(k, canvas + "/Picture");
    auto saver = go ? go->GetComponent<game::Texture2DSL>() : nullptr;
    return saver ? saver->picName : "";
  }
  // The middle pixel of the picture the hand's canvas shows.
  Color32 Shown(int k, const std::string& canvas) {
    auto go = Hand(k, canvas + "/Picture");
    auto img = go ? go->GetComponent<Image>() : nullptr;
    if (!img || !img->sprite() || !img->sprite()->texture()) return {};
    const auto& tex = *img->sprite()->texture();
    return tex.GetPixel32(tex.width() / 2, tex.height() / 2);
  }
  bool Saved(const std::string& pic) {
    return std::filesystem::exists(data_.path() / "persistent" / (pic + ".png"));
  }
  int Played(const std::string& s) { return engine().Get<SoundPlayer>().PlayCount(s); }
  // What the screen check finds on the screen as it stands.
  static std::vector<std::string> Findings() {
    std::vector<std::string> found;
    for (const auto& f : testing_support::CheckScreen())
      found.push_back(f.Text());
    return found;
  }
};

// One finger built layer by layer and copied onto a second one, opened again and cleared by the
// remover halfway through its base coat, built anew and shown on the hand with "next"; a second
// "next" on the hand leaves for the melon handbook.
TEST_F(SalonScene, AFingerIsBuiltCopiedClearedAndBuiltAgainByTouches) {
  ASSERT_TRUE(engine().LoadScene("化妆店"));
  StepFrames(2);
  Ref<MeiJia> salon = MeiJia::instance;
  ASSERT_TRUE(salon);

  // Up to the glitter with its brush 3 chosen, then a sequin of the row above the glitter: the
  // sequins only click and move the highlight; the glitter brush stays the one chosen.
  ASSERT_TRUE(PlayScript(kScripts / "salon_glitter.json"));
  {
    Transform* sequin = engine::Find("Canvas/Class2View/亮粉/liangpian/4")
                            ? &engine::Find("Canvas/Class2View/亮粉/liangpian/4")->transform()
                            : nullptr;
    ASSERT_TRUE(sequin);
    ASSERT_TRUE(game::ItemSelectEffectBG::instance);
    EXPECT_EQ(game::ItemSelectEffectBG::instance->transform().parent(), sequin);
    const std::vector<std::string> sounds = testing_support::Played(engine().Get<SoundPlayer>());
    ASSERT_FALSE(sounds.empty());
    EXPECT_EQ(sounds.back(), game::Globe::clickSound);
    EXPECT_EQ(salon->liangfenyanse_temp, 3);
    auto glitter = salon->huansbu_Current
                       ? salon->huansbu_Current->GetComponent<game::ImageChange3>()
                       : nullptr;
    ASSERT_TRUE(glitter);
    EXPECT_EQ(salon->huansbu_Current->name(), "liangfen");
    EXPECT_EQ(glitter->colorImgIndex, 3);
    EXPECT_EQ(salon->order_index, 3);
    EXPECT_EQ(Findings(), std::vector<std::string>{}) << "the close-up with its glitter panel";
  }
  ASSERT_TRUE(PlayScript(kScripts / "salon_copy.json"));
  StepFor(1.5);
  EXPECT_TRUE(salon->shouzhang->activeSelf()) << "back on the hand view";
  EXPECT_FALSE(salon->shouzhi->activeSelf());
  EXPECT_FALSE(salon->xiejiashui->activeSelf());
  for (const char* pic : {"diyou_3damuzhi", "yanse_3damuzhi", "huawen_3damuzhi"})
    EXPECT_TRUE(Saved(pic)) << pic;
  EXPECT_FALSE(Saved("liangfen_3damuzhi")) << "the glitter is never saved";
  EXPECT_EQ(salon->shouzhi_liangfenyanseList[0], 3) << "the glitter brush in use";
  EXPECT_EQ(salon->shouzhi_liangfenxingzhuangList[0], 1);
  EXPECT_GT(salon->shouzhi_liangfenRoundList[0].z, 30) << "the magnet was turned while held";
  // The open finger and the ticked finger 3 show the design under the open finger's names.
  for (int k : {0, 3}) {
    SCOPED_TRACE(k);
    EXPECT_TRUE(Active(k, "zhijia/2"));
    EXPECT_FALSE(Active(k, "zhijia/0"));
    EXPECT_EQ(PicName(k, "zhijia/2/diyou"), "diyou_3damuzhi");
    EXPECT_EQ(PicName(k, "yanse/2/yanse"), "yanse_3damuzhi");
    EXPECT_EQ(PicName(k, "huawen/2/huawen"), "huawen_3damuzhi");
    const Color32 colour = Shown(k, "yanse/2/yanse");
    EXPECT_NEAR(colour.r, 40, 8);  // colour option 5
    EXPECT_NEAR(colour.g, 170, 8);
    EXPECT_NEAR(colour.b, 220, 8);
    // Magnet pattern 1 of shape 2 with glitter colour 3, turned as the magnet was.
    EXPECT_TRUE(Active(k, "liangfen/10"));
    EXPECT_TRUE(Active(k, "liangfen/10/tGO/3"));
    EXPECT_NEAR(Hand(k, "liangfen/10/tGO")->transform().localEulerAngles().z,
                salon->shouzhi_liangfenRoundList[0].z, 0.01);
    // Decoration 4, dragged past its window's top-right corner, stands in that corner.
    ASSERT_TRUE(Active(k, "zhuangshi/4"));
    const Vec3 p = Hand(k, "zhuangshi/4")->transform().localPosition();
    EXPECT_NEAR(p.x, 45, 0.5);
    EXPECT_NEAR(p.y, 75, 0.5);
  }
  for (int k : {1, 2, 4})
    EXPECT_FALSE(Active(k, "zhijia/2")) << k;
  EXPECT_EQ(Findings(), std::vector<std::string>{}) << "the hand view with two fingers done";

  ASSERT_TRUE(PlayScript(kScripts / "salon_remover.json"));
  StepFor(1.5);
  EXPECT_TRUE(log_.Contains(game::XieJiaShui::kLog));
  EXPECT_TRUE(salon->shouzhang->activeSelf())
      << "\"next\" with the prompt open returns to the hand";
  for (const char* pic : {"diyou_2damuzhi", "yanse_2damuzhi", "huawen_2damuzhi"})
    EXPECT_TRUE(Saved(pic)) << pic;
  EXPECT_TRUE(Active(0, "zhijia/1"));
  EXPECT_FALSE(Active(0, "zhijia/2"));
  EXPECT_EQ(PicName(0, "yanse/1/yanse"), "yanse_2damuzhi");
  EXPECT_TRUE(Active(0, "liangfen/5/tGO/0")) << "magnet 0, glitter colour 0";
  EXPECT_TRUE(Active(0, "zhuangshi/8"));
  EXPECT_TRUE(Active(3, "zhijia/2")) << "not ticked this time: finger 3 keeps the first design";
  EXPECT_EQ(PicName(3, "yanse/2/yanse"), "yanse_3damuzhi");

  const int finished = Played(game::Globe::tongguanSound);
  ASSERT_TRUE(PlayScript(kScripts / "salon_leave.json"));
  EXPECT_EQ(engine().activeScene().name(), "选择蜜瓜");
  EXPECT_EQ(Played(game::Globe::tongguanSound), finished + 1);
  for (const char* s : {"小成功", "click_btn", "shua", "钟表"})
    EXPECT_GT(Played(s), 0) << s;
  for (const auto& l : log_.lines())
    EXPECT_NE(l.level, LogLevel::Error) << l.text;
}

// What the salon's code looks up stands in the shipped scene.
TEST_F(SalonScene, TheShippedSalonHoldsWhatItsCodeLooksUp) {
  ASSERT_TRUE(engine().LoadScene("化妆店"));
  StepFrames(2);
  Ref<MeiJia> salon = MeiJia::instance;
  ASSERT_TRUE(salon);
  for (const auto* f : {&salon->blackView, &salon->Btn, &salon->shouzhang, &salon->shouzhi,
                        &salon->shouzhangtishitu, &salon->mask, &salon->Class1View,
                        &salon->Class2View, &salon->shizhong, &salon->xiejiashui})
    EXPECT_TRUE(*f);
  EXPECT_TRUE(salon->Ok() && salon->Next());
  // The finger buttons in finger order, and each close-up's canvases with their brushes.
  const char* fingers[] = {"damuzhi", "shizhi", "zhongzhi", "wumingzhi", "xiaozhi"};
  Transform* buttons = salon->shouzhang->transform().Find("zhijiaBtn");
  ASSERT_TRUE(buttons);
  for (int k = 0; k < 5; ++k) {
    SCOPED_TRACE(fingers[k]);
    auto& b = buttons->GetChild(k)->gameObject();
    ASSERT_TRUE(b.GetComponent<game::ZhijiaClick>());
    EXPECT_EQ(b.GetComponent<game::ZhijiaClick>()->shouzhiName, fingers[k]);
    EXPECT_TRUE(b.GetComponent<game::ScaleController>());
    EXPECT_EQ(salon->HandFinger(k)->name(), fingers[k]);
    Transform* f = salon->shouzhi->transform().Find(fingers[k]);
    ASSERT_TRUE(f);
    struct Layer {
      const char* holder;
      const char* canvas;
      std::size_t brushes;
    };
    for (const Layer l : {Layer{"zhijia", "diyou", 1}, Layer{"yanse", "yanse", 12},
                          Layer{"liangfen", "liangfen", 6}, Layer{"huawen", "huawen", 12}})
      for (int sh = 0; sh < 4; ++sh) {
        const std::string at = std::string(l.holder) + "/" + std::to_string(sh) + "/" + l.canvas;
        Transform* c = f->Find(at);
        ASSERT_TRUE(c) << at;
        auto canvas = c->gameObject().GetComponent<game::ImageChange3>();
        ASSERT_TRUE(canvas) << at;
        EXPECT_EQ(canvas->brushSpriteArray.size(), l.brushes) << at;
        EXPECT_EQ(canvas->isZiDongBuQuan, std::string(l.canvas) == "diyou") << at;
        auto& brush = c->GetChild(2)->gameObject();
        EXPECT_TRUE(brush.GetComponent<game::DragItem>() &&
                    brush.GetComponent<game::BrushDragItem>() &&
                    brush.GetComponent<game::ViewItemDisplay>())
            << at;
        auto saver = canvas->imageCanvas->GetComponent<game::Texture2DSL>();
        ASSERT_TRUE(saver) << at;
        EXPECT_FALSE(saver->autoLoad);
        EXPECT_EQ(saver->picName,
                  std::string(l.canvas) + "_" + std::to_string(sh + 1) + fingers[k]);
      }
    for (int d = 0; d < 12; ++d)
      EXPECT_TRUE(
          f->Find("zhuangshi/" + std::to_string(d))->gameObject().GetComponent<game::Zhuangshi>());
    auto round = f->Find("citie/xuanzhuan")->gameObject().GetComponent<game::CitieRound>();
    ASSERT_TRUE(round);
    ASSERT_EQ(round->s.size(), 4u);
    ASSERT_EQ(round->zhi.size(), 4u);
    EXPECT_EQ(round->s[1]->gameObject().name(), "5");
    EXPECT_EQ(round->zhi[3]->gameObject().name(), "11");
    EXPECT_EQ(round->zhi[3]->GetChild(0)->childCount(), 6);
  }
  auto effects = game::ParticleManager::Instance();
  ASSERT_TRUE(effects);
  const auto& table = effects->particlePathArray;
  EXPECT_GE(table.size(), 16u);
  for (const char* e : {"Particle/换指甲", "Particle/换装1", "Particle/换装2", "Particle/换指甲2"})
    EXPECT_NE(std::find(table.begin(), table.end(), e), table.end()) << e;
  const auto ribbon = std::find(table.begin(), table.end(), "Particle/Success_ribbon");
  EXPECT_LT(ribbon, std::find(table.begin(), table.end(), "Particle/SmallSuccess_star"));
}

// From the map's salon button, and from the clothing building's next button.
TEST_F(SalonScene, TheMapsSalonButtonOpensTheSalonOnItsHandView) {
  ASSERT_TRUE(engine().LoadScene("Map"));
  ASSERT_TRUE(PlayScript(kScripts / "salon_road.json"));
  StepFor(1);
  ASSERT_TRUE(MeiJia::instance);
  EXPECT_TRUE(MeiJia::instance->shouzhang->activeSelf());
  EXPECT_FALSE(MeiJia::instance->shouzhi->activeSelf());
  EXPECT_FALSE(log_.Contains(LogLevel::Error, "unresolved reference"));
  EXPECT_FALSE(log_.Contains(LogLevel::Error, "unknown component type"));
  EXPECT_FALSE(log_.Contains("has no field"));
}

// A first start, the map's salon button, one finger built with every layer and copied, the
// salon's end in the melon handbook and back to the map, on a fresh data folder.
class SalonFromAFirstStart : public testing_support::ShippedAppTest {};

TEST_F(SalonFromAFirstStart, AChildPlaysTheSalonFromTheMapAndComesBack) {
  ASSERT_TRUE(engine().LoadScene(0));
  ASSERT_TRUE(PlayScript(std::filesystem::path(GAME_SOURCE_ASSETS) / "demo/first-start.json"));
  for (const char* script :
       {"salon_road.json", "salon_glitter.json", "salon_copy.json", "salon_leave.json"})
    ASSERT_TRUE(PlayScript(kScripts / script)) << script;
  const auto dir = data_.path() / "persistent";
  for (const char* pic : {"diyou_3damuzhi", "yanse_3damuzhi", "huawen_3damuzhi"})
    EXPECT_TRUE(std::filesystem::exists(dir / (std::string(pic) + ".png"))) << pic;
  ASSERT_TRUE(PlayScript(kScripts / "back_to_map.json"));
  EXPECT_EQ(engine().activeScene().name(), "Map");
  EXPECT_FALSE(log_.Contains("is not set up"));
  for (const auto& l : log_.lines())
    EXPECT_NE(l.level, LogLevel::Error) << l.text;
}

}  // namespace
