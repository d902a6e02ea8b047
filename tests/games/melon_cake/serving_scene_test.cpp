// Scene "lv5" as shipped: the stored cake in every view, the serving cut of each kind of cake by
// touch, the three pickers and the stored picks, on to "lv6".
#include <gtest/gtest.h>

#include <map>

#include "games/melon_cake/serving_scene.h"
#include "platform/log.h"
#include "presentation/view_item_display.h"
#include "served_cake_fixture.h"

namespace {

using engine::Ref;
using GO = engine::GameObject;

class ServingSceneTest : public testing_support::ServedCakeTest {
 protected:
  void Load(const std::string& gua) {
    melon_ = Choose(gua);
    ASSERT_TRUE(engine().LoadScene("lv5"));
    StepFrames(3);
  }
  // Drags the knife through the arrows of `chain` in order; `release` lifts the finger after.
  void CutAlong(const std::string& chain, bool release = true, bool press = true) {
    if (press) touch_.Press(ScreenOf(*At("Canvas/LV5/dao")));
    for (int i = 0; i < 4; ++i) {
      auto arrow = At("Canvas/LV5/" + chain + "/btns/a" + std::to_string(i));
      ASSERT_TRUE(arrow) << chain;
      touch_.MoveTo(ScreenOf(*arrow), 8);
      touch_.Hold(2);
    }
    if (release) touch_.Release();
  }
  std::string melon_;
};

struct ServingCase {
  const char* gua;
  const char* cut;  // "halves", "straight held", "straight lifted", "path", "none"
  std::vector<std::string> views;
  std::vector<std::string> cutSounds;
};

class ServingCutTest : public ServingSceneTest, public testing::WithParamInterface<ServingCase> {};

TEST_P(ServingCutTest, CutsServesAndStoresThePicks) {
  const ServingCase& c = GetParam();
  Load(c.gua);
  const std::string base = "Canvas/LV5/SceneObject/" + melon_ + "/";
  const std::vector<int> records = Records(c.gua);
  for (const auto& v : c.views)
    EXPECT_EQ(Layers(At(base + v)), records) << v << ": record i in layer i";
  EXPECT_TRUE(At(base + std::string(c.gua).substr(melon_.size() + 1))->activeSelf());

  const std::string cut = c.cut;
  EXPECT_EQ(At("Canvas/LV5/dao")->activeSelf(), cut != "none") << "a cake with no cut has no knife";
  if (cut == "halves") {
    CutAlong("arrow");
  } else if (cut == "straight held") {
    CutAlong("arrow1", false);
    StepFrames(2);
    // The finger still down goes straight on into the second cut.
    CutAlong("arrow2", true, false);
  } else if (cut == "straight lifted") {
    CutAlong("arrow1");
    StepFor(0.6);
    CutAlong("arrow2");
  } else if (cut == "path") {
    DragOnto(*At("Canvas/LV5/dao"), *At("Canvas/LV5/drop_zhanban"), 12, 10);
    StepFor(0.7);
    auto path = At("Canvas/LV5/piont_image");
    ASSERT_TRUE(path->activeInHierarchy());
    // The knife lies in the cake being cut.
    ASSERT_TRUE(At(base + "1/dao_go"));
    EXPECT_EQ(At(base + "1/dao_go")->transform().GetSiblingIndex(), 3);
    Rub(*path, 16);
  }
  StepFor(4);
  // The knife's way out sounds as the pickers' entrance does: only the cut's own sounds count.
  EXPECT_EQ(SoundsAmong({"切水果", "搅拌肉泥2", "放道具", "关卡完成"}), c.cutSounds);
  if (cut == "halves") {
    EXPECT_FALSE(At(base + "1/tianchong")->activeSelf());
    EXPECT_NEAR(At(base + "1/zuo/yz")->GetComponent<engine::CanvasGroup>()->alpha(), 1, 1e-4);
  }
  if (cut.starts_with("straight")) {
    EXPECT_TRUE(At(base + "2/qie")->activeSelf());
    EXPECT_FALSE(At(base + "2/qie/Image (2)")->activeSelf());
    EXPECT_NEAR(At(base + "2/qie/dangaohua")->transform().localPosition().x, 97, 1e-3);
  }
  if (cut == "path") {
    EXPECT_NEAR(At(base + "1/qie2")->transform().localPosition().y, 80, 1e-3);
  }

  // The plate picker is up with the next button; picks are stored at once.
  auto plates = At("Canvas/LV5/dianzi_list")->GetComponent<game::ViewItemDisplay>();
  ASSERT_TRUE(plates->isShowing());
  const bool picks = cut != "none";
  if (picks) {
    TapOn("Canvas/LV5/dianzi_list/Viewport/dianzi_ui/1");
    StepFrames(2);
    EXPECT_EQ(engine::prefs::GetInt(melon_ + "_dianzi"), 1);
    EXPECT_TRUE(At("Canvas/LV5/dianzi/1")->activeSelf());
    EXPECT_TRUE(At("Canvas/LV5/dianzi_list/Viewport/dianzi_ui/1/duihao")->activeSelf());
  }
  TapOn("Canvas/LV5/xiayibu");
  StepFor(1);
  if (picks) {
    TapOn("Canvas/LV5/shaozi_list/Viewport/shaozi_ui/2");
    StepFor(1);
    EXPECT_EQ(engine::prefs::GetInt(melon_ + "_shaozi"), 2);
  }
  TapOn("Canvas/LV5/xiayibu");
  StepFor(1);
  if (picks) {
    // A changed pick rewrites its key and moves the tick.
    TapOn("Canvas/LV5/yinliao_list/Viewport/yinliao_ui/2");
    StepFor(0.5);
    TapOn("Canvas/LV5/yinliao_list/Viewport/yinliao_ui/0");
    StepFor(1);
    EXPECT_EQ(engine::prefs::GetInt(melon_ + "_yinliao"), 0);
    EXPECT_TRUE(At("Canvas/LV5/yinliao/0")->activeSelf());
    EXPECT_FALSE(At("Canvas/LV5/yinliao/2")->activeSelf());
    EXPECT_FALSE(At("Canvas/LV5/yinliao_list/Viewport/yinliao_ui/2/duihao")->activeSelf());
    EXPECT_EQ(Plays("模具落下"), 3) << "each spoon and drink drops in";
  }
  TapOn("Canvas/LV5/xiayibu");
  EXPECT_LT(StepUntilScene("lv6"), 10);
  EXPECT_EQ(engine::prefs::GetInt(melon_ + "_dianzi"), picks ? 1 : 0);
  EXPECT_EQ(engine::prefs::GetInt(melon_ + "_shaozi"), picks ? 2 : -1);
  EXPECT_EQ(engine::prefs::GetInt(melon_ + "_yinliao"), picks ? 0 : -1);
  EXPECT_FALSE(log_.Contains(engine::LogLevel::Error, "LV5"));
  EXPECT_FALSE(log_.Contains(engine::LogLevel::Error, "unresolved reference"));
  EXPECT_FALSE(log_.Contains("has no field"));
}

INSTANTIATE_TEST_SUITE_P(
    Cakes, ServingCutTest,
    testing::Values(
        ServingCase{"hamigua_1",
                    "halves",
                    {"1", "zuo", "you", "1/zuo", "1/you"},
                    {"切水果", "搅拌肉泥2", "关卡完成"}},
        ServingCase{"xigua_2", "straight held", {"2", "2/qie"}, {"切水果", "切水果", "关卡完成"}},
        ServingCase{"xigua_2", "straight lifted", {"2", "2/qie"}, {"切水果", "切水果", "关卡完成"}},
        ServingCase{"yangjiaomi_1", "path", {"1/qie2", "1/qie"}, {"放道具", "关卡完成"}},
        ServingCase{"tiangua_2", "none", {"2"}, {}}));

// A choice that is not a melon word, "_" and 1 or 2 is logged and sends the child to the map.
class ServedBadChoiceTest : public ServingSceneTest,
                            public testing::WithParamInterface<const char*> {};

TEST_P(ServedBadChoiceTest, ServingAndEatingGoBackToTheMap) {
  for (const char* scene : {"lv5", "lv6"}) {
    game::MyGameManager::Instance()->current_gua = GetParam();
    ASSERT_TRUE(engine().LoadScene(scene));
    EXPECT_LT(StepUntilScene("选择蜜瓜"), 10) << scene;
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "melon choice")) << scene;
    log_.Clear();
    StepFor(3);
  }
}

INSTANTIATE_TEST_SUITE_P(Choices, ServedBadChoiceTest,
                         testing::Values("", "xigua", "xigua_3", "pear_1", "_1", "xigua_1_2"));

}  // namespace

namespace {

// Every cake's views in the three scenes draw record i in layer i, and a batter layer only where
// the cake records a batter kind.
class CakeViewsTest : public testing_support::ServedCakeTest,
                      public testing::WithParamInterface<const char*> {};

TEST_P(CakeViewsTest, EveryViewOfEveryScene) {
  const std::string gua = GetParam();
  const std::string melon = Choose(gua);
  const std::string variant = gua.substr(melon.size() + 1);
  engine::prefs::SetInt(melon + "Savkey", std::stoi(variant));
  const std::vector<int> records = Records(gua);
  // The layer kinds in the order the filling steps record them: B a batter kind, D a pick.
  const std::map<std::string, std::string> kinds = {
      {"hamigua_1", "DDBDBDD"},       {"xigua_1", "DDBDBDD"},   {"tiangua_1", "DDBDBDD"},
      {"hamigua_2", "DDBDD"},         {"tiangua_2", "DDBDD"},   {"xigua_2", "BDDDD"},
      {"yangjiaomi_1", "DDBDBDDBDB"}, {"yangjiaomi_2", "DBDDD"}};
  const auto batterKinds = [&](const Ref<GO>& view) {
    std::string out;
    if (auto list = view ? view->GetComponent<game::Dangao_list>() : nullptr)
      for (const auto& c : list->cengs)
        out += game::IsBatterContainer(*c) ? 'B' : 'D';
    return out;
  };
  for (const char* scene : {"lv5", "lv6"}) {
    ASSERT_TRUE(engine().LoadScene(scene));
    StepFrames(2);
    auto host = At(std::string("Canvas/") + (scene[2] == '5' ? "LV5" : "LV6"));
    const auto views = game::CakeViews(host->transform(), {melon, variant});
    EXPECT_GE(views.size(), 1u);
    for (const auto& v : views) {
      EXPECT_EQ(Layers(v), records) << scene << " " << v->name();
      EXPECT_EQ(batterKinds(v), kinds.at(gua)) << scene << " " << v->name();
    }
  }
  ASSERT_TRUE(engine().LoadScene("lv7"));
  StepFrames(2);
  const std::string view = "Canvas/LV7/btn/" + melon + "/dangao/" + melon + "/" + variant;
  if (gua == "yangjiaomi_1") {
    EXPECT_EQ(Layers(At(view + "/qie2")), records);
    EXPECT_EQ(Layers(At(view + "/qie")), records);
  } else {
    EXPECT_EQ(Layers(At(view)), records);
  }
  EXPECT_FALSE(log_.Contains(engine::LogLevel::Error, "cake " + melon));
  EXPECT_FALSE(log_.Contains(engine::LogLevel::Warning, "cake " + melon));
}

INSTANTIATE_TEST_SUITE_P(Cakes, CakeViewsTest,
                         testing::Values("hamigua_1", "hamigua_2", "xigua_1", "xigua_2",
                                         "tiangua_1", "tiangua_2", "yangjiaomi_1", "yangjiaomi_2"));

}  // namespace
