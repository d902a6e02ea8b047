// Scene "lv7" as shipped: the slots drawn from the stored keys, the fly-in of a cake just put in,
// taps on filled and empty slots, and the way back to the handbook.
#include <gtest/gtest.h>

#include "games/melon_cake/showcase_scene.h"
#include "platform/log.h"
#include "served_cake_fixture.h"

namespace {

using engine::Ref;
using GO = engine::GameObject;

// Stores cakes, variants and picks as preferences, loads the shipped "lv7" and checks what its
// slots, flying pictures and taps do with them. Tests that store something do so before Load(),
// which loads the scene and steps two frames. Showcase() writes through Choose(), so the manager's
// current choice is left at the last cake stored. Taps go through touch input, and the scene or
// manager fields they lead to are then read back.
class ShowcaseSceneTest : public testing_support::ServedCakeTest {
 protected:
  void Load() {
    ASSERT_TRUE(engine().LoadScene("lv7"));
    StepFrames(2);
  }
  static void Showcase(const std::string& gua, int drink, int plate) {
    const std::string melon = Choose(gua);
    // The last character gives the variant, so "xigua_2" stores 2 under "xiguaSavkey". This relies
    // on a one-digit suffix.
    engine::prefs::SetInt(melon + "Savkey", gua.back() - '0');
    engine::prefs::SetInt(melon + "_yinliao", drink);
    engine::prefs::SetInt(melon + "_dianzi", plate);
  }
  Ref<GO> Slot(const std::string& melon) { return At("Canvas/LV7/btn/" + melon); }
  bool Filled(const std::string& melon) {
    // Both conditions must hold: a slot showing both children, or neither, counts as not filled.
    return !Slot(melon)->transform().GetChild(0)->gameObject().activeSelf() &&
           Slot(melon)->transform().GetChild(1)->gameObject().activeSelf();
  }
  float Alpha(const Ref<GO>& go) { return go->GetComponent<engine::CanvasGroup>()->alpha(); }
};

TEST_F(ShowcaseSceneTest, WithoutShowcaseKeysEverySlotIsEmptyAndNothingFlies) {
  // This stores the cake's layers and makes it the choice but writes no "Savkey", so a cake that
  // was only baked must not fill a slot.
  Choose("xigua_1");
  Load();
  for (const auto& m : game::kMelonWords) {
    EXPECT_FALSE(Filled(m)) << m;
    EXPECT_FALSE(At("Canvas/LV7/SceneObject/" + m)->activeSelf());
  }
  EXPECT_EQ(Plays("物品入场"), 0);
}

TEST_F(ShowcaseSceneTest, ACakeJustPutInFliesIntoItsSlotOnce) {
  Showcase("xigua_2", 1, 2);
  // Storing this cake second leaves the choice at "yangjiaomi_1", so the xigua flying in below
  // must come from animi_name and not from the choice.
  Showcase("yangjiaomi_1", -1, 0);
  game::MyGameManager::Instance()->animi_name = "xigua";
  Load();
  // Loading uses the name up, which is why the second Load() below shows no fly-in.
  EXPECT_EQ(game::MyGameManager::Instance()->animi_name, "");
  auto fly = At("Canvas/LV7/SceneObject/xigua");
  auto slot = Slot("xigua")->transform().GetChild(1);
  ASSERT_TRUE(fly->activeSelf());
  EXPECT_NEAR(Alpha(fly), 1, 1e-4);
  // The slot's own cake stays transparent until the flying one fades out on landing, so the two
  // are not seen together.
  EXPECT_NEAR(Alpha(Ref<GO>(&slot->gameObject())), 0, 1e-4);
  // Both pictures show the cake in view "2", with the stored drink and plate.
  for (const std::string base : {"Canvas/LV7/SceneObject/xigua/", "Canvas/LV7/btn/xigua/dangao/"}) {
    EXPECT_TRUE(At(base + "xigua/2")->activeSelf()) << base;
    EXPECT_EQ(Layers(At(base + "xigua/2")), Records("xigua_2")) << base;
    EXPECT_TRUE(At(base + "yinliao/1")->activeSelf());
    EXPECT_TRUE(At(base + "dianzi/2")->activeSelf());
  }
  // The horn melon's slot draws the cake in its two pieces; a drink of -1 shows none.
  const std::string horn = "Canvas/LV7/btn/yangjiaomi/dangao/";
  EXPECT_EQ(Layers(At(horn + "yangjiaomi/1/qie2")), Records("yangjiaomi_1"));
  EXPECT_EQ(Layers(At(horn + "yangjiaomi/1/qie")), Records("yangjiaomi_1"));
  for (int i = 0; i < 3; ++i)
    EXPECT_FALSE(At(horn + "yinliao/" + std::to_string(i))->activeSelf());

  // Its sounds, each once, at their moments from the arrival.
  const double arrival = engine::Time::time();
  for (const auto& [sound, at] : {std::pair{"物品入场", 0.7}, std::pair{"放道具", 2.7}}) {
    EXPECT_EQ(Plays(sound), 1) << sound;
    for (const auto& r : engine().Get<engine::SoundPlayer>().plays())
      if (r.name == sound) {
        // A sound may be requested early with a delay, so the moment it is heard is the request
        // time plus the delay.
        EXPECT_NEAR(r.requestTime + r.delay - arrival, at, 0.05) << sound;
      }
  }
  StepFor(1.25);
  EXPECT_NEAR(fly->transform().localPosition().x, -122, 1e-3);
  StepFor(1.5);
  // The steps add up to 1.25 + 1.5 + 0.3 = 3.05 s, past the last sound at 2.7 s, so the landing is
  // complete.
  StepFor(0.3);
  EXPECT_NEAR(fly->transform().localScale().x, 0.5, 1e-3);
  EXPECT_NEAR(Alpha(fly), 0, 1e-4);
  EXPECT_NEAR(Alpha(Ref<GO>(&slot->gameObject())), 1, 1e-4);
  // The two pictures have different parents, so only world positions can be compared.
  EXPECT_NEAR(fly->transform().position().x, slot->position().x, 1e-3);

  // Coming back shows the same slots without a fly-in.
  Load();
  EXPECT_TRUE(Filled("xigua") && Filled("yangjiaomi"));
  EXPECT_FALSE(At("Canvas/LV7/SceneObject/xigua")->activeSelf());
}

TEST_F(ShowcaseSceneTest, AFilledSlotEatsItsCakeAgain) {
  Showcase("tiangua_1", 0, 0);
  Load();
  TapOn("Canvas/LV7/btn/tiangua");
  EXPECT_LT(StepUntilScene("lv6"), 10);
  EXPECT_EQ(game::MyGameManager::Instance()->current_gua, "tiangua_1");
}

// An empty slot, and one whose stored variant is neither 1 nor 2, open the handbook on its page.
class EmptySlotTest : public ShowcaseSceneTest, public testing::WithParamInterface<int> {};

TEST_P(EmptySlotTest, OpensTheHandbookOnItsPage) {
  // Parameter 0 stores nothing at all; the other values store a real cake with a bad variant.
  if (GetParam() != 0) {
    Choose("xigua_1");
    engine::prefs::SetInt("xigua" + std::string("Savkey"), GetParam());
  }
  Load();
  EXPECT_FALSE(Filled("xigua"));
  // A missing key is an ordinary empty slot and logs nothing; only a stored bad value is an error.
  EXPECT_EQ(log_.Contains(engine::LogLevel::Error, "xiguaSavkey"), GetParam() != 0);
  TapOn("Canvas/LV7/btn/xigua");
  EXPECT_LT(StepUntilScene("选择蜜瓜"), 10);
  auto manager = game::MyGameManager::Instance();
  EXPECT_EQ(manager->index, 2);
  EXPECT_TRUE(manager->isIndex);
  EXPECT_TRUE(manager->isBookAnimi);
}

INSTANTIATE_TEST_SUITE_P(StoredVariants, EmptySlotTest, testing::Values(0, 3, 0x7fffffff, -1));

TEST_F(ShowcaseSceneTest, PicksOutsideTheirGroupsShowNone) {
  Showcase("hamigua_1", 9, -1);
  Load();
  EXPECT_TRUE(Filled("hamigua"));
  for (const char* g : {"yinliao", "dianzi"})
    for (int i = 0; i < 3; ++i)
      EXPECT_FALSE(At("Canvas/LV7/btn/hamigua/dangao/" + std::string(g) + "/" + std::to_string(i))
                       ->activeSelf());
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "stored yinliao 9"));
  // The serving test expects -1 for a drink left unpicked but 0 for a plate, so -1 is no ordinary
  // plate value.
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "stored dianzi -1"));
}

TEST_F(ShowcaseSceneTest, NextGoesBackToTheHandbook) {
  Load();
  TapOn("Canvas/LV7/xiayibu");
  EXPECT_LT(StepUntilScene("选择蜜瓜"), 10);
  EXPECT_TRUE(game::MyGameManager::Instance()->isIndex);
  EXPECT_FALSE(game::MyGameManager::Instance()->isBookAnimi);
}

}  // namespace
