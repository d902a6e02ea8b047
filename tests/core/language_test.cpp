/*
 * Follows the chosen language from the system setting through the stored preference to the texts,
 * pictures and objects that show it. Storing and showing are separate steps: a stored value
 * changes the screen when an item starts or when the UpdateValue event is broadcast. The language
 * button and the selection panel join those steps, and the button also reloads the scene. Tests
 * therefore store a language, step so that items start, then broadcast and look again.
 */
#include "core/language.h"

#include <gtest/gtest.h>

#include "core/scene_loader.h"
#include "platform/application.h"
#include "platform/input.h"
#include "platform/prefs.h"
#include "support/ad_fixture.h"

namespace {

using game::MyAppLanguage;
using game::MyAppLanguageType;
using game::MyLanguageEvent;

class LanguageTest : public testing_support::AdTest {
 protected:
  void SetSystemLanguage(const std::string& name) {
    engine().Get<engine::ApplicationState>().systemLanguage = name;
  }
  // Writes the preference directly, going past MyAppLanguage, so a test can set the stored
  // language without any other effect.
  void Store(MyAppLanguageType t) {
    engine::prefs::SetInt(MyAppLanguage::kPrefKey, static_cast<int>(t));
  }
  // The default of -99 marks an absent key, which keeps it apart from English (0), Chinese (1) and
  // the odd value 7 used below.
  int Stored() { return engine::prefs::GetInt(MyAppLanguage::kPrefKey, -99); }

  // A text item on its own object; `setup` runs before the item starts.
  engine::Ref<game::MyLocalizationTextItem> MakeText(const std::string& name,
                                                     int chineseSize = -1) {
    auto canvas = MakeCanvas(name + "Canvas");
    auto rect = MakeRect(name, canvas->transform());
    auto text = rect->gameObject().AddComponent<engine::Text>();
    // Differs from both language sizes used here, so a later 24 or 40 proves that the item set it.
    text->fontSize = 30;
    auto item = rect->gameObject().AddComponent<game::MyLocalizationTextItem>();
    item->englishValue = "Start";
    item->chineseValue = "开始";
    // With -1 the item leaves the font size as it is when it switches to Chinese.
    item->chineseFontSize = chineseSize;
    item->englishFontSize = 24;
    return item;
  }
  static std::string Shown(const engine::Ref<game::MyLocalizationTextItem>& item) {
    return item->GetComponent<engine::Text>()->text();
  }
};

TEST_F(LanguageTest, TheFirstGetTakesTheSystemLanguageOnceAndStoresIt) {
  struct Case {
    std::string system;
    MyAppLanguageType expected;
  };
  const Case cases[] = {{"ChineseSimplified", MyAppLanguageType::Chinese},
                        {"ChineseTraditional", MyAppLanguageType::Chinese},
                        {"Chinese", MyAppLanguageType::Chinese},
                        {"CHInook", MyAppLanguageType::Chinese},  // "chi" after lower-casing
                        {"English", MyAppLanguageType::English},
                        {"German", MyAppLanguageType::English},
                        {"Ch", MyAppLanguageType::English},
                        {"", MyAppLanguageType::English}};
  for (const auto& c : cases) {
    // Clearing the preferences makes each case a first start. The detected language would
    // otherwise be read back from the case before.
    engine::prefs::DeleteAll();
    SetSystemLanguage(c.system);
    auto lang = MyAppLanguage::Instance();
    EXPECT_EQ(lang->Get(), c.expected) << c.system;
    EXPECT_EQ(Stored(), static_cast<int>(c.expected)) << c.system;
    EXPECT_EQ(lang->myAppLanguageType, c.expected);
    EXPECT_TRUE(log_.Contains("MyLanguage system langu" + c.system));
    // Switches the system to the opposite language. Get must still return the stored one, so it
    // does not ask the system again.
    SetSystemLanguage(c.expected == MyAppLanguageType::Chinese ? "English" : "Chinese");
    EXPECT_EQ(lang->Get(), c.expected) << "the system is asked once per installation";
  }
}

TEST_F(LanguageTest, SetStoresWithoutBroadcastingAndAnOddStoredValueComesBackUnchanged) {
  auto item = MakeText("Title");
  Store(MyAppLanguageType::English);
  Step();
  EXPECT_EQ(Shown(item), "Start");
  MyAppLanguage::Instance()->Set(MyAppLanguageType::Chinese);
  EXPECT_EQ(Stored(), 1);
  // The text is still English although Chinese is stored, since Set does not tell the items.
  EXPECT_EQ(Shown(item), "Start");
  EXPECT_TRUE(MyAppLanguage::Instance()->IsChinese());

  // 7 is neither language. Get hands it back without correcting it, and an item that receives the
  // broadcast finds no matching branch and keeps its current text.
  engine::prefs::SetInt(MyAppLanguage::kPrefKey, 7);
  EXPECT_EQ(static_cast<int>(MyAppLanguage::Instance()->Get()), 7);
  MyLanguageEvent::UpdateValue();
  EXPECT_EQ(Shown(item), "Start") << "items leave their content alone";
}

TEST_F(LanguageTest, TheBroadcastReachesEnabledItemsOnly) {
  Store(MyAppLanguageType::English);
  auto title = MakeText("Title");        // keeps its own font size in Chinese
  auto button = MakeText("Button", 40);  // has a Chinese size
  auto hidden = MakeText("Hidden");
  Step();
  EXPECT_EQ(Shown(title), "Start");
  EXPECT_EQ(title->GetComponent<engine::Text>()->fontSize, 24);
  // A disabled item no longer receives the event, so "Hidden" misses the coming change.
  hidden->set_enabled(false);

  Store(MyAppLanguageType::Chinese);
  // Cleared so that the count below covers this broadcast alone: the title and the button receive
  // it, the disabled item does not.
  log_.Clear();
  MyLanguageEvent::UpdateValue();
  EXPECT_EQ(Shown(title), "开始");
  // The title started in English at 24. Having no Chinese size it stays at 24 and does not go back
  // to the original 30.
  EXPECT_EQ(title->GetComponent<engine::Text>()->fontSize, 24);
  EXPECT_EQ(button->GetComponent<engine::Text>()->fontSize, 40);
  EXPECT_EQ(Shown(hidden), "Start");
  EXPECT_EQ(log_.Count(" Receive message: UpdateValue"), 2);

  hidden->set_enabled(true);
  EXPECT_EQ(Shown(hidden), "Start") << "enabling again does not re-apply the language";
  // All three items are enabled and log the event, but its name is not UpdateValue, so the stale
  // text stays until the next real broadcast.
  MyLanguageEvent::Trigger("Other");
  EXPECT_EQ(Shown(hidden), "Start");
  EXPECT_EQ(log_.Count(" Receive message: Other"), 3);
  MyLanguageEvent::UpdateValue();
  EXPECT_EQ(Shown(hidden), "开始");
}

TEST_F(LanguageTest, PicturesAndObjectsFollowTheLanguage) {
  auto canvas = MakeCanvas("Canvas");
  engine::Ref<engine::GameObject> english = &MakeRect("English", canvas->transform())->gameObject();
  engine::Ref<engine::GameObject> chinese = &MakeRect("Chinese", canvas->transform())->gameObject();
  // The switch sits on an object of its own. If it were on one of the two it toggles, hiding that
  // one would also stop it from hearing later broadcasts.
  auto goItem = engine::GameObject::Create("Switch")->AddComponent<game::MyLocalizationGOItem>();
  goItem->englishGO = english;
  goItem->chineseGO = chinese;
  auto image = MakeImage("Logo", canvas->transform());
  auto imageItem = image->gameObject().AddComponent<game::MyLocalizationImageItem>();
  // The sprites need no texture, because the test compares which sprite object is shown and not
  // its picture.
  auto en = std::make_shared<engine::Sprite>(nullptr, engine::Rect{}, engine::Vec2{}, 100.0f);
  auto zh = std::make_shared<engine::Sprite>(nullptr, engine::Rect{}, engine::Vec2{}, 100.0f);
  imageItem->englishImg = en;
  imageItem->chineseImg = zh;
  Store(MyAppLanguageType::Chinese);
  // The first choice is applied when the items start; the second, below, comes through the
  // broadcast.
  Step();
  EXPECT_FALSE(english->activeSelf());
  EXPECT_TRUE(chinese->activeSelf());
  EXPECT_EQ(image->sprite(), zh);
  Store(MyAppLanguageType::English);
  MyLanguageEvent::UpdateValue();
  EXPECT_TRUE(english->activeSelf());
  EXPECT_FALSE(chinese->activeSelf());
  EXPECT_EQ(image->sprite(), en);
}

TEST_F(LanguageTest, ALanguageButtonStoresBroadcastsAndReloadsTheScene) {
  int built = 0;
  engine().RegisterSceneBuilder("Menu", [&] { ++built; });
  engine().SetBuildScenes({"Menu"});
  // This load runs the builder once, so the reload caused by the button brings the count to 2.
  engine().LoadScene("Menu");
  Store(MyAppLanguageType::Chinese);
  auto item = MakeText("Title");
  auto canvas = MakeCanvas("Buttons");
  auto image = MakeImage("EnglishBtn", canvas->transform(), {300, 0}, {200, 100});
  image->gameObject().AddComponent<engine::Button>();
  image->gameObject().AddComponent<game::MyChangeLanguageButton>()->languageType =
      game::MyLanguageType::English;
  Step();
  EXPECT_EQ(Shown(item), "开始");
  touch_.TapOn("EnglishBtn");
  EXPECT_EQ(Stored(), 0);
  // The text has changed before any further step, so the broadcast does not wait for the reload.
  EXPECT_EQ(Shown(item), "Start");
  auto loader = game::MySceneLoader::SceneLoaderInstance;
  ASSERT_NE(loader, nullptr);
  EXPECT_TRUE(loader->Loading);
  // The loader is still busy right after the tap, and the scene is built again during these
  // seconds.
  StepFor(5);
  EXPECT_EQ(built, 2) << "the active scene was loaded again";
}

TEST_F(LanguageTest, TheLanguagePanelStoresTheDetectedLanguageUnlessTheBuildIsOverseasHonor) {
  struct Case {
    std::string name;
    bool withAd;
    game::ADType channel;
    bool stores;
  };
  const Case cases[] = {{"no ad manager", false, game::ADType::Tencent, true},
                        {"Tencent", true, game::ADType::Tencent, true},
                        {"HonorHaiWai", true, game::ADType::HonorHaiWai, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::prefs::DeleteAll();
    // Each case needs a clean start: the first expects no ad manager, and a leftover one from
    // another channel would change the panel's decision.
    game::MyADManager::ResetRun();
    if (c.withAd) {
      auto ad = MakeAd(c.channel);
      engine::prefs::DeleteAll();  // the overseas manager stores a default of its own
    }
    SetSystemLanguage("ChineseSimplified");
    int broadcasts = 0;
    auto token = engine::events::Subscribe<MyLanguageEvent>([&](const MyLanguageEvent& e) {
      if (e.EventName == "UpdateValue") ++broadcasts;
    });
    auto canvas = MakeCanvas("Panel");
    engine::Ref<engine::GameObject> view = &MakeRect("View", canvas->transform())->gameObject();
    auto pack = engine::GameObject::Create("LanguagePack");
    // Kept inactive until view is assigned, since the panel hides its view as soon as it is
    // activated, before the first step.
    pack->SetActive(false);
    auto panel = pack->AddComponent<game::MyLanguageSelectPack>();
    panel->view = view;
    pack->SetActive(true);
    EXPECT_FALSE(view->activeSelf()) << "hidden when created";
    Step();
    EXPECT_EQ(engine::prefs::HasKey(MyAppLanguage::kPrefKey), c.stores);
    // On the overseas channel the key stays absent, so the -99 default comes back and no broadcast
    // is sent.
    EXPECT_EQ(Stored(), c.stores ? 1 : -99);
    EXPECT_EQ(broadcasts, c.stores ? 1 : 0);
    // The handler refers to this pass's broadcasts counter and must be gone before the counter
    // goes out of scope.
    engine::events::Unsubscribe(token);
    engine::DestroyImmediate(*pack);
    if (game::MyADManager::Instance)
      engine::DestroyImmediate(game::MyADManager::Instance->gameObject());
  }
}

TEST_F(LanguageTest, ThePanelButtonsOpenAndCloseIt) {
  auto canvas = MakeCanvas("Panel", 10);
  engine::Ref<engine::GameObject> view =
      &MakeRect("View", canvas->transform(), {0, 0}, {400, 400})->gameObject();
  // At x = -600 the Show button lies clear of the view, which spans -200 to 200, so the open view
  // does not cover it.
  auto show = MakeImage("Show", canvas->transform(), {-600, 0}, {100, 100});
  auto close = MakeImage("Close", view->transform(), {0, 0}, {100, 100});
  auto pack = engine::GameObject::Create("LanguagePack");
  pack->SetActive(false);
  auto panel = pack->AddComponent<game::MyLanguageSelectPack>();
  panel->view = view;
  panel->showBtn = show->gameObject().AddComponent<engine::Button>();
  panel->closeBtn = close->gameObject().AddComponent<engine::Button>();
  pack->SetActive(true);
  Step();
  touch_.TapOn("Show");
  EXPECT_TRUE(view->activeSelf());
  EXPECT_TRUE(panel->isShowing);
  touch_.TapOn("Close");
  EXPECT_FALSE(view->activeSelf());
  EXPECT_FALSE(panel->isShowing);
}

#ifdef GAME_DEBUG_SHORTCUTS
TEST_F(LanguageTest, TheHiddenHoldOnTheOpenPanelCountsGameTimeAndStartsAgainWhenLifted) {
  auto pack =
      engine::GameObject::Create("LanguagePack")->AddComponent<game::MyLanguageSelectPack>();
  Step();
  auto& input = engine().Get<engine::InputSystem>();
  input.SetTouch(0, {10, 10});
  // A touch is held for a whole second, but the hold timer stays at 0 while the panel is closed.
  StepFor(1, 0.25);
  EXPECT_FLOAT_EQ(pack->touchTime, 0) << "only while the panel is shown";
  pack->ShowView();
  StepFor(3, 0.25);
  // The tolerance of 0.3 allows for one 0.25 s step more or less.
  EXPECT_NEAR(pack->touchTime, 3, 0.3);
  input.ReleaseTouch(0);
  StepFrames(2);
  EXPECT_FLOAT_EQ(pack->touchTime, 0);
  input.SetTouch(0, {10, 10});
  // 21 steps of 0.25 s pass the 5 s limit. The timer restarts there, leaving at most a step or so
  // instead of 5.25.
  StepFor(5.25, 0.25);
  EXPECT_LT(pack->touchTime, 0.5f) << "reached 5 s and started again";
}
#endif

}  // namespace
