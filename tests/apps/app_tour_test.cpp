// The app as a child and a parent meet it, played by touch scripts from a fresh data folder: the
// consent and the start screen, the map, the first day's sign-in reward, the settings corner
// (music off, the language switched and back, the privacy text opened and closed, the corner
// folded by its mask), a dress-up item refused and one paid with coins, and one scene of every
// game, each left again through the corner. It checks what a player sees and keeps.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data/my_game_manager.h"
#include "platform/font.h"
#include "platform/graphics.h"
#include "platform/prefs.h"
#include "platform/rect_transform.h"
#include "platform/sound.h"
#include "platform/ui_widgets.h"
#include "presentation/button_package.h"
#include "support/shipped_fixture.h"

namespace {

namespace fs = std::filesystem;
using engine::GameObject;
using engine::Ref;

const fs::path kTour = fs::path(GAME_SOURCE_ASSETS).parent_path() / "tests" / "apps" / "tour";

std::string PathOf(const GameObject& g) {
  std::string p = g.name();
  for (const engine::Transform* t = g.transform().parent(); t; t = t->parent())
    p = t->gameObject().name() + "/" + p;
  return p;
}

// The world box of a rectangle.
engine::Rect WorldBox(const engine::RectTransform& rt) {
  engine::Vec3 c[4];
  rt.GetWorldCorners(c);
  float x0 = c[0].x, y0 = c[0].y, x1 = c[0].x, y1 = c[0].y;
  for (const auto& p : c) {
    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

// The shown texts on buttons below `root` whose laid-out lines do not fit: more lines than the
// rectangle is high, a Latin word wider than it (the layout would break it between letters), or
// a rectangle that reaches outside its button's.
std::vector<std::string> TextsThatDoNotFit(const std::string& root) {
  std::vector<std::string> out;
  Ref<GameObject> top = engine::Find(root);
  if (!top) return {root + ": missing"};
  for (const Ref<engine::Text>& t : top->GetComponentsInChildren<engine::Text>()) {
    if (t->text().empty()) continue;
    Ref<engine::Button> button = t->GetComponentInParent<engine::Button>();
    auto* rt = dynamic_cast<engine::RectTransform*>(&t->transform());
    if (!button || !rt) continue;
    const engine::Rect r = rt->rect();
    const std::string what = PathOf(t->gameObject()) + " \"" + t->text() + "\"";
    const auto lines = engine::font::LayOut(t->text(), static_cast<float>(t->fontSize), r.width);
    if (static_cast<float>(lines.size()) * t->lineHeight() > r.height + 0.5f)
      out.push_back(what + ": " + std::to_string(lines.size()) + " lines");
    std::string word;
    auto check = [&] {
      bool latin = !word.empty() && static_cast<unsigned char>(word[0]) < 0x80;
      if (latin) {
        const auto one = engine::font::LayOut(word, static_cast<float>(t->fontSize), 0);
        if (!one.empty() && one[0].width > r.width + 0.5f)
          out.push_back(what + ": \"" + word + "\" is wider than its rectangle");
      }
      word.clear();
    };
    for (char c : t->text()) {
      if (c == ' ' || c == '\n')
        check();
      else
        word += c;
    }
    check();
    if (auto* b = dynamic_cast<engine::RectTransform*>(&button->transform()); b && b != rt) {
      const engine::Rect tb = WorldBox(*rt), bb = WorldBox(*b);
      const float slack = 0.01f * std::max(bb.width, bb.height);
      if (tb.xMin() < bb.xMin() - slack || tb.yMin() < bb.yMin() - slack ||
          tb.xMax() > bb.xMax() + slack || tb.yMax() > bb.yMax() + slack)
        out.push_back(what + ": reaches outside its button");
    }
  }
  return out;
}

class AppTourTest : public testing_support::ShippedAppTest {
 protected:
  AppTourTest() {
    sceneListener_ =
        engine().AddSceneLoadedListener([this](engine::Scene& s) { scenes_.push_back(s.name()); });
  }
  ~AppTourTest() override { engine().RemoveSceneLoadedListener(sceneListener_); }

  testing::AssertionResult Play(const std::string& file) {
    auto r = PlayScript(kTour / file);
    StepUntilSettled();
    return r;
  }
  // Both the map's texts and the corner's, unfolded.
  std::vector<std::string> MisfitsOfTheMapAndTheCorner() {
    auto out = TextsThatDoNotFit("Canvas");
    for (auto& m : TextsThatDoNotFit("SettingsCorner"))
      out.push_back(m);
    return out;
  }
  engine::SoundPlayer& sounds() { return engine().Get<engine::SoundPlayer>(); }

  std::vector<std::string> scenes_;

 private:
  int sceneListener_ = 0;
};

TEST_F(AppTourTest, FromTheFirstStartThroughTheCornerAndIntoEveryGame) {
  ASSERT_TRUE(engine().LoadScene(0));
  ASSERT_TRUE(Play("01_first_start.json"));
  EXPECT_EQ(engine::prefs::GetInt("Privacy consent", 0), 1);
  EXPECT_EQ(engine().activeScene().name(), "Map");
  EXPECT_TRUE(engine().Get<engine::MusicPlayer>().clip()) << "the map's music plays";
  EXPECT_EQ(engine().Get<engine::MusicPlayer>().clip()->resourcePath, "music/map");
  auto wallet = game::MyGameManager::Instance();
  ASSERT_TRUE(wallet);
  EXPECT_EQ(wallet->text_jinbi->text(), "7600") << "a first start's coins";

  // The first day's sign-in pays 500 coins into the wallet and its counter; the day's button
  // closes and its countdown starts.
  ASSERT_TRUE(Play("02_sign_in_claim.json"));
  EXPECT_EQ(engine::prefs::GetInt("Coin", 0), 8100);
  EXPECT_EQ(engine::prefs::GetInt("signNum", 0), 1);
  auto day1 = engine::Find("SignInCanvas/SignIn/Day1");
  ASSERT_TRUE(day1);
  EXPECT_FALSE(day1->GetComponent<engine::Button>()->enabled());
  StepFor(1);
  EXPECT_EQ(day1->transform().Find("jishiqi")->gameObject().GetComponent<engine::Text>()->text(),
            "14:59");
  EXPECT_EQ(wallet->text_jinbi->text(), "8100");
  ASSERT_TRUE(Play("02b_sign_in_close.json"));

  // Music off: the flag and the sound volume, kept for the next start.
  const int dianji = sounds().PlayCount("dianji");
  ASSERT_TRUE(Play("03_music_off.json"));
  StepFor(0.5);
  EXPECT_EQ(sounds().PlayCount("dianji"), dianji + 1);
  EXPECT_FALSE(engine().Get<engine::MusicPlayer>().musicOn());
  EXPECT_EQ(sounds().masterVolume(), 0);
  EXPECT_EQ(engine::prefs::GetInt(engine::MusicPlayer::kMusicOnKey, 1), 0);

  // The overseas build's first start speaks the device country's language (English here); every
  // text of the map and of the unfolded corner fits its button in both languages.
  EXPECT_EQ(engine::prefs::GetInt("MyAppLanguage", -1), 0);
  EXPECT_EQ(MisfitsOfTheMapAndTheCorner(), std::vector<std::string>{});
  ASSERT_TRUE(Play("04_to_chinese.json"));
  EXPECT_EQ(engine::prefs::GetInt("MyAppLanguage", -1), 1);
  EXPECT_EQ(engine::Find("Canvas/Pack/MelonCakeBtn/Label")->GetComponent<engine::Text>()->text(),
            "蜜瓜蛋糕");
  ASSERT_TRUE(PlayScript(kTour / "03_music_off.json")) << "unfold again to see the corner";
  StepFor(1);
  EXPECT_TRUE(engine().Get<engine::MusicPlayer>().musicOn()) << "the second tap turned it on";
  EXPECT_EQ(MisfitsOfTheMapAndTheCorner(), std::vector<std::string>{});
  ASSERT_TRUE(Play("05_to_english.json"));
  EXPECT_EQ(engine::prefs::GetInt("MyAppLanguage", -1), 0);
  EXPECT_EQ(engine::Find("Canvas/Pack/MelonCakeBtn/Label")->GetComponent<engine::Text>()->text(),
            "Melon cake");

  // The privacy text opens over the map (the service gives no text here: it keeps its waiting
  // picture) and closes again; a tap beside the corner folds it.
  ASSERT_TRUE(Play("06_privacy.json"));
  StepFor(1);
  // The loopback server's answer comes in real time: frames until the view has read it.
  EXPECT_TRUE(StepUntil([&] { return log_.Contains("获取数据失败"); }));
  EXPECT_TRUE(engine::Find("SettingsCorner/YinSiZhengCe_GuoNei/View"));
  EXPECT_TRUE(engine::Find("SettingsCorner/YinSiZhengCe_GuoNei/View/Panel/WaitImage"));
  ASSERT_TRUE(Play("07_privacy_closed_and_folded.json"));
  StepFor(1);
  EXPECT_FALSE(engine::Find("SettingsCorner/YinSiZhengCe_GuoNei/View"));
  auto corner = engine::FindObjectOfType<game::ButtonPackage>();
  ASSERT_TRUE(corner);
  EXPECT_FALSE(corner->isOpen);

  // In the dress-up room a dear item is refused for want of coins and a cheap one is paid; the
  // map's fourth start then asks for a rating, and the child says "later".
  ASSERT_TRUE(Play("08_dress_up_lock_refused.json"));
  EXPECT_EQ(wallet->jinbibuzu->text(), "金币不足") << "the wallet's toast";
  EXPECT_EQ(engine::prefs::GetInt("Coin", 0), 8100);
  ASSERT_TRUE(Play("08b_dress_up_lock_paid.json"));
  EXPECT_EQ(engine::prefs::GetInt("Coin", 0), 8000);
  EXPECT_TRUE(wallet->IsDressUpItemUnLock("yifu_1"));
  EXPECT_FALSE(wallet->IsDressUpItemUnLock("qunzi_2"));

  // One scene of every game, each left through the corner's way back to the map.
  scenes_.clear();
  ASSERT_TRUE(Play("09_every_game_and_back.json"));
  const std::vector<std::string> games = {"仓库", "开场", "装扮", "化妆店", "LevelMap", "拼图"};
  std::vector<std::string> expected;
  for (const auto& g : games)
    for (const char* s : {"Loading", "", "Loading", "Map"})
      expected.push_back(*s ? s : g);
  EXPECT_EQ(scenes_, expected);
  EXPECT_EQ(engine::prefs::GetInt("MapLoadTime", 0), 10) << "the rating prompt counted every start";
  EXPECT_FALSE(engine::prefs::HasKey("RateUs1Time")) << "the child said later";
  EXPECT_FALSE(log_.Contains(engine::LogLevel::Error, "unknown component type"));
  EXPECT_FALSE(log_.Contains(engine::LogLevel::Error, "unresolved reference"));
}

}  // namespace
