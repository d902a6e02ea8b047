// The hosts of "lv1" and "lv4": the chosen variant alone comes to life, a bad choice goes back to
// the melon map, and the cake's layer values are written under the melon word.
#include "games/melon_cake/scene_hosts.h"

#include <gtest/gtest.h>

#include "core/scene_loader.h"
#include "data/my_game_manager.h"
#include "games/melon_cake/melon_fixture.h"

namespace {

using engine::GameObject;
using engine::Ref;

class SceneHostsTest : public testing_support::MelonTest {
 protected:
  SceneHostsTest() { StandInScenes({"选择蜜瓜", "lv2", "lv5"}); }

  // A host object with SceneObject/<melon>/<1|2>, the melons active and the variants not.
  Ref<GameObject> HostObject(const std::vector<std::string>& melons) {
    auto host = Make("LV", root());
    // The host stays inactive while it is put together, so the caller can add the host component
    // and set its button before it comes to life.
    host->SetActive(false);
    host->AddComponent<game::SceneChangeCtrl>();
    auto objects = Make("SceneObject", host->transform());
    for (const auto& m : melons) {
      auto melon = Make(m, objects->transform());
      // The variants start inactive, so one found active later was switched on by the host.
      for (const char* v : {"1", "2"})
        Make(v, melon->transform())->SetActive(false);
    }
    // Replaced on each call, so a test must build its host object before it hands next_ to the
    // component.
    next_ = Make("xiayibu", host->transform())->AddComponent<engine::Button>();
    return host;
  }
  // Reads the variant's own switch, whatever its parents' state; the path must exist, as the
  // result of Find is used unchecked.
  bool VariantActive(const Ref<GameObject>& host, const std::string& path) {
    return host->transform().Find("SceneObject/" + path)->gameObject().activeSelf();
  }
  Ref<game::LV4> StartLV4(const std::string& choice) {
    // The choice has to be in the manager before the host is activated, since the host reads it
    // when it starts.
    game::MyGameManager::Instance()->current_gua = choice;
    auto host = HostObject({"xigua", "tiangua"});
    auto lv4 = host->AddComponent<game::LV4>();
    lv4->xiayibu = next_;
    host->SetActive(true);
    Step();
    return lv4;
  }
  Ref<engine::Button> next_;
};

TEST_F(SceneHostsTest, OnlyTheChosenVariantComesToLifeAndTheHostIsPublished) {
  auto lv4 = StartLV4("tiangua_2");
  EXPECT_EQ(game::LV4::instance, lv4);
  auto host = Ref<GameObject>(&lv4->gameObject());
  EXPECT_TRUE(VariantActive(host, "tiangua/2"));
  for (const char* other : {"tiangua/1", "xigua/1", "xigua/2"})
    EXPECT_FALSE(VariantActive(host, other)) << other;
  EXPECT_EQ(lv4->current_dangao, "tiangua");
  // No frame runs between this and the check, so the published instance must be gone as soon as
  // the object is.
  engine::DestroyImmediate(*host);
  EXPECT_EQ(game::LV4::instance, nullptr) << "a host of an unloaded scene is absent";
}

TEST_F(SceneHostsTest, TheRecordedLayersAreStoredUnderTheMelonWhenTheChildMovesOn) {
  // The milk number becomes the first record, ahead of the two layers recorded through Current.
  game::MyGameManager::Instance()->current_niunai_num = 1;
  auto lv4 = StartLV4("tiangua_2");
  lv4->Current_niunai();
  lv4->current = 3;
  lv4->Current();
  lv4->current = 0;
  lv4->Current();
  // An older cake is already stored under the melon; the new text must replace it and not be added
  // to it.
  engine::prefs::SetString("tiangua", "{current_dangao|2}&");
  next_->onClick.Invoke();
  EXPECT_EQ(engine::prefs::GetString("tiangua"),
            "{current_dangao|1}&{current_dangao|3}&{current_dangao|0}&");
  EXPECT_EQ(lv4->save_datas.size(), 3u) << "saving keeps the values";
  // Saving a second time writes the same three records again, neither doubled nor lost.
  lv4->Save();
  EXPECT_EQ(engine::prefs::GetString("tiangua"),
            "{current_dangao|1}&{current_dangao|3}&{current_dangao|0}&");
  EXPECT_LT(StepUntilScene("lv5"), 10);
}

TEST_F(SceneHostsTest, ACakeWithoutLayersStoresAnEmptyText) {
  auto lv4 = StartLV4("xigua_1");
  engine::prefs::SetString("xigua", "{current_dangao|2}&");
  next_->onClick.Invoke();
  EXPECT_TRUE(engine::prefs::HasKey("xigua"));
  // With "absent" as the default, a missing key could not pass for a stored empty text.
  EXPECT_EQ(engine::prefs::GetString("xigua", "absent"), "");
}

// The preparation host picks its variant in the same way, but its button leads to "lv2".
TEST_F(SceneHostsTest, ThePreparationHostLeadsToTheBatter) {
  game::MyGameManager::Instance()->current_gua = "xigua_1";
  auto host = HostObject({"xigua"});
  auto lv1 = host->AddComponent<game::LV1>();
  lv1->xiayibu = next_;
  host->SetActive(true);
  Step();
  EXPECT_EQ(game::LV1::instance, lv1);
  EXPECT_TRUE(VariantActive(host, "xigua/1"));
  next_->onClick.Invoke();
  EXPECT_LT(StepUntilScene("lv2"), 10);
}

// Every bad choice goes back to the map and never writes a cake.
class BadChoiceTest : public SceneHostsTest, public testing::WithParamInterface<const char*> {};

TEST_P(BadChoiceTest, IsLoggedAndSendsTheChildBackToTheMap) {
  auto lv4 = StartLV4(GetParam());
  // The last choice is well formed but has no object in this host, so it is reported by path; the
  // others must give the "melon choice" message.
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "melon choice") ||
              log_.Contains(engine::LogLevel::Error, "no object SceneObject/hamigua/1"));
  EXPECT_EQ(lv4->current_dangao, "");
  // Save is called directly as well, since it must store nothing when no melon was accepted.
  lv4->Save();
  EXPECT_FALSE(engine::prefs::HasKey(""));
  next_->onClick.Invoke();
  EXPECT_LT(StepUntilScene("选择蜜瓜"), 10);
}

// In turn: no choice, a melon without a variant number, an unknown melon, a variant beyond 2, and
// a melon this host has no object for.
INSTANTIATE_TEST_SUITE_P(Choices, BadChoiceTest,
                         testing::Values("", "tiangua", "pear_1", "xigua_3", "hamigua_1"));

}  // namespace
