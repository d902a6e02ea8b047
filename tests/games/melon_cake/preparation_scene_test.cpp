// "lv1" as shipped: every melon and variant prepared end to end by its touch script (the same
// files the runner plays with --input), and the scraping's edges on the shipped canvases.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

#include "core/scene_loader.h"
#include "data/globe.h"
#include "data/my_game_manager.h"
#include "games/melon_cake/drag_images.h"
#include "games/melon_cake/drop_images.h"
#include "games/melon_cake/preparation_steps.h"
#include "interaction/brush_drag_item.h"
#include "interaction/drag_item.h"
#include "interaction/image_change3.h"
#include "interaction/item_action_trigger.h"
#include "interaction/pointer_down.h"
#include "platform/canvas.h"
#include "platform/json.h"
#include "platform/particles.h"
#include "platform/physics2d.h"
#include "platform/rect_transform.h"
#include "platform/screen_camera.h"
#include "platform/sound.h"
#include "presentation/view_item_display.h"
#include "shipped_scenes_fixture.h"

namespace {

namespace fs = std::filesystem;
using engine::GameObject;
using engine::Ref;
using game::ImageChange3;

const fs::path kScripts =
    fs::path(GAME_SOURCE_ASSETS).parent_path() / "tests" / "games" / "melon_cake";
const std::string kDone = "关卡完成";
const std::string kCut = "切割", kChop = "切水果", kIn = "物品入场", kPop = "冒泡",
                  kTool = "放道具";
const std::string kVariants = "Canvas/LV1/SceneObject/";

class PreparationSceneTest : public testing_support::ShippedMelonTest {
 protected:
  PreparationSceneTest() {
    // The batter scene is not what these tests look at: an empty one stands in for it.
    engine().RegisterSceneBuilder("lv2", [] { GameObject::Create("stand-in lv2"); });
  }

  void Open(const std::string& choice) {
    game::MyGameManager::Instance()->current_gua = choice;
    ASSERT_TRUE(engine().LoadScene("lv1"));
    Step();
  }

  std::string Variant(const std::string& choice) const {
    std::string path = choice;
    path[path.find('_')] = '/';
    return kVariants + path;
  }
  // Under the active root of the path, inactive objects included.
  Ref<GameObject> Find(const std::string& path) {
    const std::size_t slash = path.find('/');
    Ref<GameObject> root = engine().Find(path.substr(0, slash));
    if (!root || slash == std::string::npos) return root;
    engine::Transform* t = root->transform().Find(path.substr(slash + 1));
    return t ? Ref<GameObject>(&t->gameObject()) : nullptr;
  }

  // The script up to the first press on the brush, played; then the scraping opens.
  void PlayUntilScraping(const std::string& choice) {
    std::optional<engine::Json> doc =
        engine::data::ReadJsonFile(kScripts / ("lv1_" + choice + ".json"), "script");
    ASSERT_TRUE(doc);
    engine::Json prefix = {{"steps", engine::Json::array()}};
    for (const auto& s : (*doc)["steps"]) {
      if (s.contains("point") && s["point"].is_string() &&
          s["point"].get<std::string>().ends_with("/huashua"))
        break;
      prefix["steps"].push_back(s);
    }
    const fs::path file = data_ / "prefix.json";
    std::ofstream(file) << prefix.dump();
    ASSERT_TRUE(PlayScript(file));
    StepFor(3.5);
  }

  int Plays(const std::string& s) { return engine().Get<engine::SoundPlayer>().PlayCount(s); }
  std::vector<std::string> Played(const std::set<std::string>& names) {
    std::vector<std::string> out;
    for (const auto& r : engine().Get<engine::SoundPlayer>().plays())
      if (names.count(r.name)) out.push_back(r.name);
    return out;
  }
  double RequestTime(const std::string& s) {
    for (const auto& r : engine().Get<engine::SoundPlayer>().plays())
      if (r.name == s) return r.requestTime;
    return -1;
  }

  Ref<game::ViewItemDisplay> NextView() {
    return Find("Canvas/LV1/xiayibu")->GetComponent<game::ViewItemDisplay>();
  }
  float BarFill(const std::string& variant) {
    return Find(variant + "/jdt/fill")->GetComponent<engine::Image>()->fillAmount();
  }
  Ref<ImageChange3> CanvasAt(const std::string& path) {
    return Find(path)->GetComponent<ImageChange3>();
  }

  // The screen point over pixel (x, y) of a canvas (its centre).
  static engine::Vec3 PixelOnScreen(const ImageChange3& c, float x, float y) {
    const engine::Vec3 world = c.transform().TransformPoint(
        {x - static_cast<float>(c.width) / 2, y - static_cast<float>(c.height) / 2, 0});
    const engine::Vec3 s = engine::Camera::main()->WorldToScreenPoint(world);
    return {s.x, s.y, 0};
  }
  // Strokes as the brush makes them, in rows over the whole canvas.
  static void ScrapeAll(ImageChange3& c) {
    for (int y = 0; y <= c.height; y += c.drawRange)
      c.DisplayOriginColor(
          PixelOnScreen(c, 0, static_cast<float>(y)),
          PixelOnScreen(c, static_cast<float>(c.width - 1), static_cast<float>(y)));
  }
  // One pixel wide strokes over every opaque pixel but the last, which is returned.
  static std::pair<int, int> ScrapeAllButOnePixel(ImageChange3& c) {
    const engine::Texture& picture = *c.displayDef->texture();
    std::pair<int, int> last{-1, -1};
    for (int y = 0; y < picture.height(); ++y)
      for (int x = 0; x < picture.width(); ++x)
        if (picture.GetPixel32(x, y).a != 0) last = {x, y};
    c.drawRange = 0;
    for (int y = 0; y < picture.height(); ++y) {
      const int end = y == last.second ? last.first - 1 : picture.width() - 1;
      if (end >= 0)
        c.DisplayOriginColor(PixelOnScreen(c, 0, static_cast<float>(y)),
                             PixelOnScreen(c, static_cast<float>(end), static_cast<float>(y)));
    }
    return last;
  }
};

// ---- Each variant end to end ----

struct PlayCase {
  const char* choice;
  double delay;
  std::vector<std::string> sounds;
};

class PreparationPlayTest : public PreparationSceneTest,
                            public testing::WithParamInterface<PlayCase> {};

TEST_P(PreparationPlayTest, PreparesTheMelonAndOffersTheBatter) {
  const PlayCase& c = GetParam();
  Open(c.choice);
  ASSERT_TRUE(PlayScript(kScripts / ("lv1_" + std::string(c.choice) + ".json")));
  // The steps without scraping complete a while after their last gesture.
  for (int i = 0; i < 180 && Plays(kDone) == 0; ++i)
    Step();

  EXPECT_EQ(Played({kCut, kChop, kIn, kTool, kPop, kDone}), c.sounds);
  EXPECT_FALSE(log_.Contains("OutOfRange")) << "the completion effect is in the table";
  EXPECT_FALSE(engine().FindObjectsOfType<engine::ParticleSystem>().empty());
  const double done = RequestTime(kDone);
  ASSERT_GE(done, 0);
  ASSERT_LT(engine::Time::time(), done + c.delay - 0.05) << "the script outran the delay";
  StepFor(done + c.delay - 0.05 - engine::Time::time());
  EXPECT_FALSE(NextView()->isShowing()) << "not before the step's delay";
  StepFor(0.1);
  EXPECT_TRUE(NextView()->isShowing());
  StepFor(0.6);
  touch_.TapOn("Canvas/LV1/xiayibu");
  for (int i = 0; i < 600 && engine().activeScene().name() != "lv2"; ++i)
    Step(0.05);
  EXPECT_EQ(engine().activeScene().name(), "lv2");
  EXPECT_EQ(Plays(kDone), 1);
  EXPECT_FALSE(log_.Contains(engine::LogLevel::Error, "unresolved reference"));
  EXPECT_FALSE(log_.Contains(engine::LogLevel::Error, "unknown component type"));
  EXPECT_FALSE(log_.Contains("has no field"));
  EXPECT_FALSE(log_.Contains(engine::LogLevel::Error, "carries no"));
  EXPECT_FALSE(log_.Contains(engine::LogLevel::Error, ": no "));
}

// The views play their show sound ("物品入场") as they come up, the brush "冒泡" when it is
// picked up.
const std::vector<std::string> kLid = {kCut, kIn, kIn, kCut, kIn, kIn, kPop, kIn, kPop, kDone};
const std::vector<std::string> kHalves = {kCut, kTool, kIn, kPop, kPop,
                                          kIn,  kPop,  kIn, kPop, kDone};

INSTANTIATE_TEST_SUITE_P(
    Variants, PreparationPlayTest,
    testing::Values(PlayCase{"hamigua_1", 0.5, kLid}, PlayCase{"xigua_1", 0.5, kLid},
                    PlayCase{"tiangua_1", 0.7, {kIn, kCut, kIn, kIn, kPop, kIn, kPop, kDone}},
                    PlayCase{"hamigua_2", 0.7, kHalves}, PlayCase{"tiangua_2", 0.7, kHalves},
                    PlayCase{"yangjiaomi_2", 0.5, {kCut, kTool, kIn, kPop, kIn, kPop, kDone}},
                    // One drag, the finger held through the first cut into the second.
                    PlayCase{"xigua_2", 0.5, {kChop, kChop, kIn, kCut, kIn, kDone}},
                    PlayCase{"yangjiaomi_1", 0.5, {kChop, kIn, kCut, kIn, kDone}}),
    [](const testing::TestParamInfo<PlayCase>& i) { return std::string(i.param.choice); });

// ---- The scraping on the shipped canvases ----

// Full progress is reachable only if the brush can paint every opaque pixel: each canvas's
// picture maps one to one onto its rectangle, lies on the screen, sits inside the trigger box
// that lets the brush paint, and is painted by the brush the step starts.
TEST_F(PreparationSceneTest, TheBrushReachesEveryOpaquePixelOfEveryShippedCanvas) {
  Open("hamigua_1");
  std::vector<Ref<ImageChange3>> canvases;
  for (const Ref<ImageChange3>& c : engine().FindObjectsOfType<ImageChange3>(true))
    canvases.push_back(c);
  ASSERT_EQ(canvases.size(), 9u) << "two canvases for three steps, one for three";
  const engine::Camera& camera = *engine::Camera::main();
  for (const Ref<ImageChange3>& c : canvases) {
    std::string path = c->name();
    for (engine::Transform* t = c->transform().parent(); t; t = t->parent())
      path = t->gameObject().name() + "/" + path;
    SCOPED_TRACE(path);
    ASSERT_TRUE(c->imageCanvas && c->imageCanvas->sprite());
    const engine::Texture& picture = *c->imageCanvas->sprite()->texture();
    EXPECT_EQ(picture.width(), c->width);
    EXPECT_EQ(picture.height(), c->height);
    auto* rect = dynamic_cast<engine::RectTransform*>(&c->transform());
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->rect().width, static_cast<float>(c->width));
    EXPECT_EQ(rect->rect().height, static_cast<float>(c->height));
    auto box = c->GetComponent<engine::BoxCollider2D>();
    ASSERT_TRUE(box && c->GetComponent<game::TriggerActivation>());
    EXPECT_GE(box->size.x, rect->rect().width);
    EXPECT_GE(box->size.y, rect->rect().height);
    engine::Vec3 corners[4];
    rect->GetWorldCorners(corners);
    for (const engine::Vec3& corner : corners) {
      const engine::Vec3 s = camera.WorldToScreenPoint(corner);
      EXPECT_TRUE(s.x >= 0 && s.x <= 1920 && s.y >= 0 && s.y <= 1080);
    }
    ASSERT_TRUE(c->dragItem);
    auto brush = c->dragItem->GetComponent<game::BrushDragItem>();
    ASSERT_TRUE(brush);
    EXPECT_TRUE(brush->imageChange == c || brush->imageChange2 == c);
    auto trigger = c->dragItem->GetComponent<game::ItemActionTrigger3>();
    ASSERT_TRUE(trigger);
    EXPECT_NE(std::find(trigger->targetTrans.begin(), trigger->targetTrans.end(),
                        Ref<engine::Transform>(&c->transform())),
              trigger->targetTrans.end());
  }
}

TEST_F(PreparationSceneTest, ScrapingJustShortOfFullOnlyMovesTheBarAndTheLastPixelEndsIt) {
  Open("tiangua_1");
  PlayUntilScraping("tiangua_1");
  const std::string v = Variant("tiangua_1");
  Ref<ImageChange3> canvas = CanvasAt(v + "/ceshi/Scrape/huashua0");
  const auto [x, y] = ScrapeAllButOnePixel(*canvas);
  StepFor(0.3);
  EXPECT_LT(canvas->completeness2, 1.0f);
  EXPECT_GT(canvas->completeness2, 0.9999f);
  EXPECT_FLOAT_EQ(BarFill(v), canvas->completeness2);
  EXPECT_EQ(Plays(kDone), 0);
  EXPECT_TRUE(Find(v + "/gua")->activeSelf());
  EXPECT_TRUE(canvas->dragItem->GetComponent<game::PointerDown>()->enabled()) << "still scraping";

  canvas->DisplayOriginColor(PixelOnScreen(*canvas, static_cast<float>(x), static_cast<float>(y)),
                             PixelOnScreen(*canvas, static_cast<float>(x), static_cast<float>(y)));
  EXPECT_EQ(canvas->completeness2, 1.0f);
  EXPECT_EQ(Plays(kDone), 1);
  EXPECT_FALSE(Find(v + "/gua")->activeSelf());
  EXPECT_TRUE(Find(v + "/wa")->activeSelf());
  StepFor(1);
  EXPECT_TRUE(NextView()->isShowing());
}

// Two canvases share the brush, which reports each stroke once per canvas: with one canvas full
// nothing completes, and once both are the completion runs once however often they report.
TEST_F(PreparationSceneTest, TwoCanvasesCompleteOnlyWhenBothAreFullAndOnlyOnce) {
  Open("hamigua_1");
  PlayUntilScraping("hamigua_1");
  const std::string v = Variant("hamigua_1");
  Ref<ImageChange3> left = CanvasAt(v + "/ceshi/Scrape/huashua0");
  Ref<ImageChange3> right = CanvasAt(v + "/ceshi/Scrape/huashua1");
  ScrapeAll(*left);
  StepFor(0.3);
  EXPECT_EQ(left->completeness2, 1.0f);
  EXPECT_FLOAT_EQ(BarFill(v), 0.5f);
  EXPECT_EQ(Plays(kDone), 0);
  EXPECT_FALSE(Find(v + "/dingbu/wa")->activeSelf());

  ScrapeAll(*right);
  EXPECT_EQ(Plays(kDone), 1);
  const std::size_t effects = engine().FindObjectsOfType<engine::ParticleSystem>().size();
  EXPECT_GT(effects, 0u);
  EXPECT_TRUE(Find(v + "/dingbu/wa")->activeSelf());
  ScrapeAll(*left);
  ScrapeAll(*right);
  StepFor(1);
  EXPECT_EQ(Plays(kDone), 1);
  EXPECT_EQ(engine().FindObjectsOfType<engine::ParticleSystem>().size(), effects);
  EXPECT_TRUE(NextView()->isShowing());
}

// The halves: the first full canvas ends the first pass once; the second pass starts from the
// default picture with an empty bar and its full canvas completes the step.
TEST_F(PreparationSceneTest, TheSecondHalfIsScrapedFromTheDefaultPictureWithAnEmptyBar) {
  Open("hamigua_2");
  PlayUntilScraping("hamigua_2");
  const std::string v = Variant("hamigua_2");
  Ref<ImageChange3> canvas = CanvasAt(v + "/fushi/Scrape/huashua0");
  auto step = game::Hamigua2::instance;
  ASSERT_TRUE(step);
  ScrapeAll(*canvas);
  ScrapeAll(*canvas);
  EXPECT_EQ(Plays(kIn), 2) << "the first pass ends once";
  EXPECT_FALSE(step->isTwo);
  StepFor(0.8);
  EXPECT_TRUE(step->isTwo);
  EXPECT_EQ(Plays(kIn), 3);
  EXPECT_EQ(Plays(kDone), 0);
  EXPECT_EQ(canvas->completeness2, 0.0f);
  EXPECT_EQ(BarFill(v), 0.0f);
  EXPECT_TRUE(Find(v + "/jdt")->GetComponent<game::ViewItemDisplay>()->isShowing());
  const engine::Texture& shown = *canvas->imageCanvas->sprite()->texture();
  const engine::Texture& def = *canvas->displayDef->texture();
  ASSERT_EQ(shown.width(), def.width());
  EXPECT_TRUE(std::equal(shown.pixels32().begin(), shown.pixels32().end(), def.pixels32().begin(),
                         [](engine::Color32 a, engine::Color32 b) { return a == b; }))
      << "the default picture again";

  ScrapeAll(*canvas);
  EXPECT_EQ(Plays(kDone), 1);
  EXPECT_TRUE(Find(v + "/zhongjianqie/xia/wa")->activeSelf());
  EXPECT_TRUE(Find(v + "/zhongjianqie/shang/wa")->activeSelf());
}

// The finger lifted after the first cut: the second path starts with the next drag.
TEST_F(PreparationSceneTest, XiGua2LiftedAfterTheFirstCutStartsTheSecondPathWithANewDrag) {
  Open("xigua_2");
  StepFor(1);
  const std::string v = Variant("xigua_2");
  const engine::Vec2 knife = touch_.ScreenPointOf(*Find(v + "/dao"));
  touch_.Press(knife);
  touch_.MoveTo({960 - 20, knife.y}, 50);
  touch_.Hold(5);
  touch_.Release();
  StepFor(1.5);
  EXPECT_EQ(Plays("切水果"), 1);
  EXPECT_NEAR(Find(v + "/yuanzhu/SceneObject/yz3")->transform().position().x, -8, 0.01);
  EXPECT_NEAR(Find(v + "/yuanzhu/SceneObject/yz2")->transform().position().x, 2.5, 0.01);

  touch_.Press(knife);
  touch_.MoveTo({960 + 720, knife.y}, 80);
  touch_.Hold(5);
  touch_.Release();
  StepFor(1.5);
  EXPECT_EQ(Plays("切水果"), 2);
  EXPECT_NEAR(Find(v + "/yuanzhu/SceneObject/yz2")->transform().position().x, 8, 0.01);
  EXPECT_FALSE(Find(v + "/dao")->GetComponent<game::DragImage_1>()->enabled());
}

// Whatever drop target fires while the step lives takes the knife, and is hidden.
TEST_F(PreparationSceneTest, TianGua1TakesTheKnifeOnAnyDropTarget) {
  Open("tiangua_1");
  StepFor(1);
  const std::string v = Variant("tiangua_1");
  auto knife = Find(v + "/dao")->GetComponent<game::DragImage_1>();
  auto other = Ref<GameObject>(&MakeRect("other", Find(v)->transform())->gameObject());
  other->transform().set_position(Find(v + "/fushi")->transform().position() +
                                  engine::Vec3{5, -3, 0});
  auto target = other->AddComponent<game::DropImage_1>();
  target->parentDragItem = knife;
  target->checkPoint = &knife->go->transform();
  target->Init_AddListener();
  const engine::Vec3 s = engine::Camera::main()->WorldToScreenPoint(other->transform().position());
  touch_.Drag(touch_.ScreenPointOf(*Find(v + "/dao")), {s.x, s.y}, 40);
  StepFor(0.2);
  EXPECT_FALSE(other->activeSelf());
  EXPECT_TRUE(Find(v + "/drop")->activeSelf()) << "the shipped target did not fire";
  EXPECT_FALSE(knife->enabled());
  EXPECT_TRUE(Find(v + "/fushi")->GetComponent<game::ViewItemDisplay>()->isShowing());
  StepFor(1.5);
  touch_.PressOn(v + "/ArrowBtn_Round/Arrows/Arrow0");
  for (int i = 1; i < 8; ++i)
    touch_.MoveTo(touch_.ScreenPointOf(v + "/ArrowBtn_Round/Arrows/Arrow" + std::to_string(i)), 3);
  touch_.Release();
  EXPECT_EQ(Plays("切割"), 1) << "the round cut follows";
}

}  // namespace
