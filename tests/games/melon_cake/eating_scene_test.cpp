// Scene "lv6" as shipped: bites by taps with the bar and the hints after each, drinking by
// holding the drink, the cheer, a reset behind the black transition, photos before and after
// eating, the show button into the showcase, and what a bite takes off the cake on the screen.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "games/melon_cake/eating_scene.h"
#include "games/melon_cake/showcase_scene.h"
#include "platform/capture.h"
#include "platform/log.h"
#include "platform/texture.h"
#include "presentation/view_item_display.h"
#include "served_cake_fixture.h"

namespace {

using engine::Ref;
using GO = engine::GameObject;

class EatingSceneTest : public testing_support::ServedCakeTest {
 protected:
  void Load(const std::string& gua, int plate, int spoon, int drink) {
    melon_ = Choose(gua);
    variant_ = gua.substr(gua.size() - 1);
    engine::prefs::SetInt(melon_ + "_dianzi", plate);
    engine::prefs::SetInt(melon_ + "_shaozi", spoon);
    engine::prefs::SetInt(melon_ + "_yinliao", drink);
    ASSERT_TRUE(engine().LoadScene("lv6"));
    StepFrames(2);
    scene_ = game::LV6::instance;
    ASSERT_TRUE(scene_);
  }
  bool Showing(const std::string& button) {
    auto view = At("Canvas/LV6/" + button)->GetComponent<game::ViewItemDisplay>();
    return view && view->isShowing();
  }
  float Bar() { return At("Canvas/LV6/jindu/fill")->GetComponent<engine::Image>()->fillAmount(); }
  // The eat hint shown now: 0, 1, or -1 for none.
  int Hint() {
    auto hints = At("Canvas/LV6/shou_chi");
    if (!hints->activeSelf()) return -1;
    auto v = At("Canvas/LV6/shou_chi/" + melon_ + "/" + variant_);
    if (v->transform().GetChild(0)->gameObject().activeSelf()) return 0;
    if (v->transform().GetChild(1)->gameObject().activeSelf()) return 1;
    return -1;
  }
  std::vector<float> PieceAlphas() {
    std::vector<float> out;
    auto list =
        At("Canvas/LV6/SceneObject/" + melon_ + "/" + variant_)->GetComponent<game::Chi_list>();
    for (const auto& s : list->cengs2)
      for (const auto& p : s.cengs3) {
        auto g = p->GetComponent<engine::CanvasGroup>();
        out.push_back(g ? g->alpha() : 1);
      }
    return out;
  }
  // Holds the drink for `seconds`, then lets go.
  void HoldDrink(double seconds) {
    touch_.Press(ScreenOf(*At("Canvas/LV6/heyinliao")));
    touch_.Hold(static_cast<int>(seconds * 60));
    touch_.Release();
  }
  std::string melon_, variant_;
  Ref<game::LV6> scene_;
};

struct EatCase {
  const char* gua;
  int drink;  // stored; 7 is outside the drinks
  int slices;
  std::vector<int> hints;  // the hint after each bite but the last
};

class EatingTest : public EatingSceneTest, public testing::WithParamInterface<EatCase> {};

TEST_P(EatingTest, EatsDrinksCheersAndResets) {
  const EatCase& c = GetParam();
  Load(c.gua, 2, 1, c.drink);
  const bool drink = c.drink >= 0 && c.drink < 3;
  EXPECT_EQ(scene_->chi_max, c.slices);
  EXPECT_EQ(Layers(At("Canvas/LV6/SceneObject/" + melon_ + "/" + variant_)), Records(c.gua));
  EXPECT_TRUE(At("Canvas/LV6/dianzi/2")->activeSelf());
  EXPECT_TRUE(At("Canvas/LV6/shaozi/1")->activeSelf());
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(At("Canvas/LV6/yinliao/" + std::to_string(i))->activeSelf(), drink && i == c.drink);
  EXPECT_EQ(log_.Contains(engine::LogLevel::Error, "stored drink 7"), !drink && c.drink == 7);

  // The welcome cheer, its loops stopped, then the eat group.
  StepFor(2.6);
  EXPECT_EQ(SoundsAmong({"烟花", "2欢呼音效"}), (std::vector<std::string>{"烟花", "2欢呼音效"}));
  EXPECT_FALSE(engine().Get<engine::SoundPlayer>().IsPlaying("烟花"));
  EXPECT_TRUE(Showing("chi") && Showing("zhanshi") && Showing("xiangji"));

  TapOn("Canvas/LV6/chi");
  StepFor(0.6);
  EXPECT_EQ(Hint(), 0);
  const float share = drink ? 0.5f : 1.0f;
  for (int bite = 1; bite <= c.slices; ++bite) {
    TapOn("Canvas/LV6/chidangao");
    StepFor(0.4);
    EXPECT_NEAR(Bar(), share / c.slices * bite, 1e-4) << "bite " << bite;
    EXPECT_EQ(Plays("吃饼干"), bite);
    if (bite < c.slices) {
      EXPECT_EQ(Hint(), c.hints[bite - 1]) << "after bite " << bite;
    }
  }
  for (float a : PieceAlphas())
    EXPECT_NEAR(a, 0, 1e-4);
  EXPECT_FALSE(At("Canvas/LV6/chidangao")->activeSelf());
  EXPECT_NEAR(At("Canvas/LV6/zhazha")->GetComponent<engine::CanvasGroup>()->alpha(), 1, 1e-4);

  if (drink) {
    EXPECT_FALSE(scene_->isHe_ok);
    EXPECT_TRUE(At("Canvas/LV6/shou_he")->activeSelf());
    HoldDrink(1);
    EXPECT_NEAR(scene_->jindu_num, 0.5, 0.03);
    EXPECT_NEAR(Bar(), 0.75, 0.02);
    EXPECT_TRUE(At("Canvas/LV6/shou_he")->activeSelf()) << "the hint comes back on letting go";
    EXPECT_FALSE(engine().Get<engine::SoundPlayer>().IsPlaying("吸管"));
    StepFor(1);
    EXPECT_NEAR(scene_->jindu_num, 0.5, 0.03) << "letting go keeps the progress";
    HoldDrink(1.2);
    EXPECT_TRUE(scene_->isHe_ok);
    EXPECT_FALSE(At("Canvas/LV6/heyinliao")->activeSelf());
  }
  EXPECT_TRUE(scene_->isHe_ok);
  EXPECT_EQ(Plays("2欢呼音效"), 2) << "the cheer after eating";
  StepFor(2.2);
  EXPECT_TRUE(Showing("chongzhi") && Showing("zhanshi") && Showing("xiangji"));
  EXPECT_FALSE(engine().Get<engine::SoundPlayer>().IsPlaying("2欢呼音效")) << "the cheer ends";

  // The reset restores the cake and the drink behind the black transition; the crumbs stay.
  TapOn("Canvas/LV6/chongzhi");
  StepFor(0.7);
  EXPECT_FALSE(scene_->isHe_ok);
  EXPECT_EQ(scene_->chi_num, 0);
  for (float a : PieceAlphas())
    EXPECT_NEAR(a, 1, 1e-4);
  if (drink) {
    auto glass = At("Canvas/LV6/yinliao/" + std::to_string(c.drink));
    EXPECT_NEAR(
        glass->transform().GetChild(1)->gameObject().GetComponent<engine::Image>()->fillAmount(), 1,
        1e-4);
    EXPECT_NEAR(
        glass->transform().GetChild(3)->gameObject().GetComponent<engine::CanvasGroup>()->alpha(),
        1, 1e-4);
  }
  EXPECT_NEAR(At("Canvas/LV6/zhazha")->GetComponent<engine::CanvasGroup>()->alpha(), 1, 1e-4);
  StepFor(1);
  EXPECT_TRUE(Showing("chi"));
  EXPECT_FALSE(Showing("chongzhi"));
  if (c.drink != 7) {
    EXPECT_FALSE(log_.Contains(engine::LogLevel::Error, "LV6"));
  }
  EXPECT_FALSE(log_.Contains("OutOfRange")) << "effect 20 is in the table";
}

INSTANTIATE_TEST_SUITE_P(Cakes, EatingTest,
                         testing::Values(EatCase{"tiangua_1", 1, 3, {0, 0}},
                                         EatCase{"hamigua_1", 0, 4, {0, 1, 1}},
                                         EatCase{"xigua_2", -1, 5, {1, 1, 1, 1}},
                                         EatCase{"yangjiaomi_1", 7, 6, {1, 1, 1, 1, 1}}));

// A bite takes its slice through every layer of the cake, the sponge and batter layers as well as
// the cream ones, and leaves the other slices as they were: on the screen, each layer's middle in
// the first slice shows what lies behind the cake, and in the second slice the cake as before.
class BiteTest : public EatingSceneTest, public testing::WithParamInterface<const char*> {};

TEST_P(BiteTest, TakesItsSliceThroughEveryLayer) {
  const std::string gua = GetParam();
  Load(gua, 0, 0, -1);
  StepFor(2.6);
  TapOn("Canvas/LV6/chi");
  StepFor(0.6);
  const std::string view = "Canvas/LV6/SceneObject/" + melon_ + "/" + variant_;
  const int layers = static_cast<int>(At(view)->GetComponent<game::Dangao_list>()->cengs.size());
  // The hint hand and the flying crumbs stay out of the pictures.
  auto screen = [&] {
    At("Canvas/LV6/shou_chi")->SetActive(false);
    At("Canvas/LV6/zha_animi")->SetActive(false);
    return engine::ScreenCapture::CaptureScreenshotAsTexture();
  };
  std::vector<std::vector<engine::Vec2>> points(2);  // per slice, the middle of each layer
  for (int slice = 0; slice < 2; ++slice)
    for (int layer = 0; layer < layers; ++layer)
      points[slice].push_back({ScreenOf(*At(view + "/pian/p" + std::to_string(slice))).x,
                               ScreenOf(*At(view + "/tianchong/c" + std::to_string(layer))).y});
  auto before = screen();
  At(view)->SetActive(false);
  auto behind = screen();
  At(view)->SetActive(true);
  At("Canvas/LV6/zha_animi")->SetActive(true);

  TapOn("Canvas/LV6/chidangao");
  StepFor(0.3);
  auto after = screen();
  auto near = [](engine::Color a, engine::Color b) {
    return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b) < 0.06f;
  };
  auto at = [](const engine::Texture& t, engine::Vec2 p) {
    return t.GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
  };
  for (int layer = 0; layer < layers; ++layer) {
    const engine::Vec2 eaten = points[0][layer], kept = points[1][layer];
    EXPECT_FALSE(near(at(*before, eaten), at(*behind, eaten))) << "the cake is there, " << layer;
    EXPECT_TRUE(near(at(*after, eaten), at(*behind, eaten))) << "layer " << layer << " eaten";
    EXPECT_TRUE(near(at(*after, kept), at(*before, kept))) << "layer " << layer << " kept";
  }
}

INSTANTIATE_TEST_SUITE_P(Cakes, BiteTest,
                         testing::Values("hamigua_1", "tiangua_2", "xigua_2", "yangjiaomi_1"));

// Stored picks outside their groups show none, with a log; such a drink is no drink.
TEST_F(EatingSceneTest, PicksOutsideTheirGroupsShowNone) {
  Load("hamigua_2", 9, -3, 5);
  for (const char* g : {"dianzi", "shaozi", "yinliao"})
    for (int i = 0; i < 3; ++i)
      EXPECT_FALSE(At("Canvas/LV6/" + std::string(g) + "/" + std::to_string(i))->activeSelf()) << g;
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "stored plate 9"));
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "stored spoon -3"));
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "stored drink 5"));
  EXPECT_FALSE(scene_->HasDrink());
}

// Photos bring back the group of the stage they were taken in; show stores the variant.
TEST_F(EatingSceneTest, PhotosBeforeAndAfterEatingAndShow) {
  Load("hamigua_2", 0, 0, -1);
  StepFor(2.6);
  TapOn("Canvas/LV6/xiangji");
  StepFor(0.5);
  EXPECT_EQ(Plays("拍照"), 1);
  EXPECT_FALSE(Showing("chi"));
  auto dialog = At("Canvas/Dialog")->GetComponent<game::ViewItemDisplay>();
  EXPECT_TRUE(dialog->isShowing());
  TapOn("Canvas/Dialog/Cancel");
  StepFor(1);
  EXPECT_TRUE(Showing("chi"));
  EXPECT_FALSE(Showing("chongzhi"));

  TapOn("Canvas/LV6/chi");
  StepFor(0.6);
  for (int bite = 0; bite < 3; ++bite) {
    TapOn("Canvas/LV6/chidangao");
    StepFor(0.4);
  }
  StepFor(2);
  TapOn("Canvas/LV6/xiangji");
  StepFor(2);
  TapOn("Canvas/Dialog/Cancel");
  StepFor(1);
  EXPECT_TRUE(Showing("chongzhi"));
  EXPECT_FALSE(Showing("chi"));

  TapOn("Canvas/LV6/zhanshi");
  EXPECT_EQ(engine::prefs::GetInt("hamigua" + game::LV6::kSavkey), 2);
  EXPECT_LT(StepUntilScene("lv7"), 10);
  StepFrames(2);
  EXPECT_EQ(game::MyGameManager::Instance()->animi_name, "") << "the showcase takes it";
  EXPECT_TRUE(At("Canvas/LV7/SceneObject/hamigua")->activeSelf()) << "and flies the cake in";
}

// Show may be pressed before eating.
TEST_F(EatingSceneTest, ShowBeforeEating) {
  Load("tiangua_1", 0, -1, 0);
  StepFor(2.6);
  TapOn("Canvas/LV6/zhanshi");
  EXPECT_EQ(game::MyGameManager::Instance()->animi_name, "tiangua");
  EXPECT_EQ(engine::prefs::GetInt("tiangua" + game::LV6::kSavkey), 1);
  EXPECT_LT(StepUntilScene("lv7"), 10);
}

}  // namespace
