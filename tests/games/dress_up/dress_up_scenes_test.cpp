// The shipped dress-up scenes, loaded as they ship and played by touch scripts on the injected
// clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "data/globe.h"
#include "data/load_json.h"
#include "games/dress_up/dress_up_finish.h"
#include "games/dress_up/dress_up_fixture.h"
#include "games/dress_up/dress_up_managers.h"
#include "games/dress_up/outfit_switcher.h"
#include "interaction/image_change3.h"
#include "platform/capture.h"
#include "platform/folders.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/sound.h"
#include "platform/texture.h"
#include "platform/touch_script.h"
#include "presentation/view_item_display.h"

namespace dress_up_test {
namespace {

namespace prefs = engine::prefs;

// Loads the game's own scenes, plays touch scripts on them, and checks the pieces worn, the
// sounds, the effects and the saved keys. The constructor prepares the global data and the scene
// list before a test calls LoadScene. Within a test each script continues from the state the one
// before it left, so the scripts cannot be reordered. Counts of sounds and effects run on through
// a test, so several checks compare with a number taken earlier.
class DressUpScenes : public testing_support::UITest {
 protected:
  DressUpScenes() {
    Globe::ResetRun();
    LoadJson::LoadAll();
    // ASSERT macros cannot be used in a constructor, so a failure here is recorded and the test
    // body still runs.
    EXPECT_TRUE(engine().LoadBuildScenes());
  }
  static std::filesystem::path Script(const std::string& name) {
    // The scripts are found from the parent of the assets folder, which therefore has to be the
    // folder that holds tests/.
    return std::filesystem::path(GAME_SOURCE_ASSETS).parent_path() /
           "tests/games/dress_up/scripts" / name;
  }
  std::vector<std::string> Heard() {
    std::vector<std::string> out;
    for (const auto& p : engine().Get<SoundPlayer>().plays())
      out.push_back(p.name);
    return out;
  }
  // Whether `wanted` occurs in `heard` in this order, other sounds between.
  static bool InOrder(const std::vector<std::string>& heard,
                      const std::vector<std::string>& wanted) {
    // The index i points at the next sound still wanted and moves only on a match. For heard a, x,
    // b and wanted a, b it goes 1, 1, 2 and the result is true. A sound wanted twice needs two
    // separate plays, and an empty wanted list is always met.
    std::size_t i = 0;
    for (const auto& h : heard)
      if (i < wanted.size() && h == wanted[i]) ++i;
    return i == wanted.size();
  }
  // Live objects whose names begin with `name`.
  int Effects(const std::string& name) {
    int n = 0;
    // rfind with position 0 can match only at the start of the name, so this is a prefix test; the
    // comparison adds 1 or 0.
    engine().ForEachObject([&](GameObject& g) { n += g.name().rfind(name, 0) == 0; }, true);
    return n;
  }
  ~DressUpScenes() override {
    // Reset here as well as in the constructor, so a run's state passes neither into this test nor
    // out of it.
    Globe::ResetRun();
    objxl::Clear();
  }
};

// One visit from the default outfit to the saved one, then a second visit that has to find it
// again. Each script relies on the clothes the former one put on.
TEST_F(DressUpScenes, TheDressUpSceneIsDressedFinishedAndFoundAgain) {
  ASSERT_TRUE(engine().LoadScene("装扮"));
  StepFor(2);
  auto system = FindObjectOfType<DressUpSystemCreate2>();
  ASSERT_TRUE(system);
  auto check = system->GetComponent<DressUpFinishCheck2>();
  std::vector<std::string> events;
  // Records each change as type|item in the order reported, so the comparisons below check order
  // and repeats as well as content.
  system->dressUpChangeEvent.AddListener(
      [&](std::string t, std::string i) { events.push_back(t + "|" + i); });
  // Pieces by path below the model, inactive ones included.
  auto piece = [](const std::string& path) {
    // The model is looked up on every call because the scene is loaded a second time below, and
    // the same lambda then has to reach the new pieces. A wrong path throws, which fails the test
    // with that path in the message.
    auto model = Find("Canvas/Model");
    Transform* t = model ? model->transform().Find(path) : nullptr;
    if (!t) throw std::runtime_error("no piece " + path);
    return t->gameObject().GetComponent<DressUpEntityCtrl>();
  };
  EXPECT_TRUE(piece("_coat/coat_1")->IsShowing()) << "the default outfit";
  EXPECT_TRUE(system->Class1View->isShowing());

  ASSERT_TRUE(PlayScript(Script("zhuangban_dress.json")));
  EXPECT_TRUE(piece("_coat/coat_2")->IsShowing());
  EXPECT_TRUE(piece("_hat/hat_1")->IsShowing());
  EXPECT_EQ(events, (std::vector<std::string>{"coat|coat_2", "hat|hat_1"}));

  ASSERT_TRUE(PlayScript(Script("zhuangban_rub.json")));
  auto wazi = Find("Canvas/Model/_wazi/wazi_1")->GetComponent<ImageChange>();
  EXPECT_FLOAT_EQ(wazi->completion, 1) << "rubbed in";
  EXPECT_TRUE(piece("_wazi/wazi_1")->IsShowing());
  // Find passes over inactive objects, so an empty result means the hat is off; the piece helper
  // would still return it.
  EXPECT_FALSE(Find("Canvas/Model/_hat/hat_1")) << "the hat was cleared";
  EXPECT_TRUE(piece("_coat/qunzi_1")->IsShowing()) << "the locked dress was tried on";
  EXPECT_TRUE(Find("Canvas/class2View/Viewport/Content/qunzi_1/shopItem(Clone)")) << "still locked";
  EXPECT_EQ(events, (std::vector<std::string>{"coat|coat_2", "hat|hat_1", "wazi|wazi_1",
                                              "wazi|wazi_1", "coat|qunzi_1"}));
  // The count follows the reported changes, not the clothes worn: wazi_1 is reported twice and the
  // cleared hat still counts, which gives five.
  EXPECT_EQ(check->count, 5);
  StepFor(1);
  EXPECT_TRUE(system->finishBtn->gameObject().GetComponent<ViewItemDisplay>()->isShowing());

  ASSERT_TRUE(PlayScript(Script("zhuangban_fold.json")));
  EXPECT_TRUE(system->Class1View->isShowing()) << "folded away and back";
  EXPECT_FALSE(system->class1ShowBtnView->isShowing());
  EXPECT_TRUE(log_.Contains("Pointer down Bg"));

  ASSERT_TRUE(PlayScript(Script("zhuangban_finish.json")));
  // The change sound, the clear item's click, the finish, in that order.
  EXPECT_TRUE(InOrder(Heard(), {"换装小件", "click_btn", "换装小件", "变身音效"}));
  EXPECT_EQ(engine().Get<SoundPlayer>().PlayCount("变身音效"), 1);
  EXPECT_EQ(engine().activeScene().name(), "Map");
  // One coat is left of the three worn in turn, coat_1, coat_2 and qunzi_1, and the cleared hat
  // has no record.
  EXPECT_EQ(prefs::GetString("DressUpData"), "{coat|qunzi_1}&{wazi|wazi_1}&");
  EXPECT_EQ(prefs::GetString("HuanZhuangDecor"), "0|1|");
  EXPECT_TRUE(std::filesystem::exists(folders::Persistent() / "DressUpData_face.png"));

  // The next visit finds the outfit worn, with no change reported.
  const int changes = log_.Count("Display :");
  ASSERT_TRUE(engine().LoadScene("装扮"));
  StepFor(1);
  // The former system belonged to the scene that was left, so both it and its finish check are
  // fetched anew.
  system = FindObjectOfType<DressUpSystemCreate2>();
  ASSERT_TRUE(system);
  EXPECT_TRUE(piece("_coat/qunzi_1")->IsShowing());
  EXPECT_FALSE(piece("_coat/coat_1")->IsShowing()) << "the saved outfit over the default";
  EXPECT_TRUE(piece("_wazi/wazi_1")->IsShowing());
  EXPECT_EQ(system->GetComponent<DressUpFinishCheck2>()->count, 0);
  EXPECT_FALSE(system->isfinishBtnShow);
  EXPECT_EQ(log_.Count("Display :"), changes);
  auto face = Find("Canvas/Model/face")->GetComponent<Image>();
  EXPECT_TRUE(face->sprite()->resourcePath.empty()) << "the saved picture, not the shipped one";
}

// Pixels of the screen in the eye shadow's purple (blue well over red and green, whatever the
// light) within the canvas of 200 x 80 px centred at `centre`.
int PurplePixels(const engine::Texture& screen, engine::Vec3 centre) {
  // Both margins have to be passed. A pixel of 120, 90, 160 does so with differences of 40 and 70;
  // one of 120, 110, 160 fails, as 50 is not over 55.
  auto purple = [](engine::Color32 p) { return p.b - p.r > 30 && p.b - p.g > 55; };
  int most = 0;
  // Rows counted from the bottom or from the top, whichever the capture keeps.
  for (int cy : {static_cast<int>(centre.y), screen.height() - static_cast<int>(centre.y)}) {
    // With a screen 1080 high and centre.y at 300, the two passes cover rows 260 to 339 and 740 to
    // 819. The larger count is kept, not the sum, so purple in the mirrored band cannot add to the
    // real one.
    int n = 0;
    // The box is not clamped here: the centre has to lie at least 100 px from the sides and 40 px
    // from the top and bottom.
    for (int y = cy - 40; y < cy + 40; ++y)
      for (int x = static_cast<int>(centre.x) - 100; x < static_cast<int>(centre.x) + 100; ++x)
        n += purple(screen.GetPixel32(x, y));
    most = std::max(most, n);
  }
  return most;
}

// Covers the eye shadow painted with a brush, then a hair style, then the way out to the next
// scene. The painted part is kept as a picture and a brush key, the hair as an outfit record.
TEST_F(DressUpScenes, TheClothingBuildingIsPaintedFinishedAndLeft) {
  // The dressing room's outfit, which the building's own record leaves alone.
  prefs::SetString("DressUpData", "{coat|qunzi_1}&");
  ASSERT_TRUE(engine().LoadScene("服装大楼"));
  StepFor(1);
  auto system = FindObjectOfType<DressUpSystemCreate3>();
  ASSERT_TRUE(system);
  auto check = system->GetComponent<DressUpFinishCheck>();
  // The tick is the second child of the category button, so the order of the children in the scene
  // matters. activeSelf reads its own switch, whatever its parents do.
  auto tick = [](const std::string& type) {
    return Find("Canvas/Class1View/Class1_" + type)
        ->transform()
        .GetChild(1)
        ->gameObject()
        .activeSelf();
  };
  auto toolButton = system->dragItemList_new.front();

  ASSERT_TRUE(PlayScript(Script("fuzhuang_paint.json")));
  auto canvas = system->brushChangeList.front();
  EXPECT_TRUE(toolButton->isShowing());
  EXPECT_TRUE(
      toolButton->transform().Find("Body/Top/Row/Swatch/yanying_1")->gameObject().activeSelf());
  EXPECT_FALSE(
      toolButton->transform().Find("Body/Bottom/Row/Swatch/yanying_2")->gameObject().activeSelf());
  EXPECT_GT(canvas->completeness, 0.5f) << "painted over half of the canvas";
  EXPECT_EQ(canvas->current_itemName, "yanying_1");
  // The category button is named with yanying2, while the stored record and key use yanying; the
  // two names are not interchangeable.
  EXPECT_TRUE(tick("yanying2"));
  // One finished category is not enough for the finish button. It shows after the hair style, when
  // the count has reached 2.
  EXPECT_FALSE(system->isfinishBtnShow);

  ASSERT_TRUE(PlayScript(Script("fuzhuang_finish.json")));
  EXPECT_TRUE(tick("faxing"));
  EXPECT_EQ(check->count, 2);
  EXPECT_TRUE(system->isfinishBtnShow);
  // This scene saves under its own key, so the dressing room's record stored at the start must
  // come through unchanged. The brush work is missing here and appears only in "Test", behind the
  // outfit.
  EXPECT_EQ(prefs::GetString("FuZhuangDaLouData"), "{faxing|faxing_2}&");
  EXPECT_EQ(prefs::GetString("DressUpData"), "{coat|qunzi_1}&");
  EXPECT_EQ(prefs::GetString("Test"), "{faxing|faxing_2}&{yanying|yanying_1}&");
  EXPECT_EQ(prefs::GetString("yanying"), "yanying_1") << "the brush key";
  EXPECT_TRUE(std::filesystem::exists(folders::Persistent() / "yanying_pic.png"));

  auto ribbons = [&] {
    int n = 0;
    engine().ForEachObject([&](GameObject& g) { n += g.name().rfind("Success_ribbon", 0) == 0; },
                           true);
    return n;
  };
  // Both numbers are taken before the script, since painting and dressing may already have played
  // sounds and left effects; only the increase is checked.
  const int oks = engine().Get<SoundPlayer>().PlayCount("ok");
  const int effects = ribbons();
  // Played frame by frame: the effect is counted before the make-up shop replaces the building.
  auto script = engine::TouchScript::Load(Script("fuzhuang_next.json"));
  ASSERT_TRUE(script);
  auto& player = engine().Get<engine::TouchScriptPlayer>();
  player.Play(std::move(*script));
  int most = effects;
  while (player.playing()) {
    Step();
    most = std::max(most, ribbons());
  }
  EXPECT_FALSE(player.failed());
  EXPECT_EQ(engine().Get<SoundPlayer>().PlayCount("ok"), oks + 1);
  EXPECT_EQ(most, effects + 1) << "effect number 1";
  // Waits for the scene change for at most 1200 frames and stops as soon as it happens. If the
  // limit runs out, the check after the loop fails instead of the test hanging.
  for (int i = 0; i < 20 * 60 && engine().activeScene().name() != "化妆店"; ++i)
    Step();
  EXPECT_EQ(engine().activeScene().name(), "化妆店");

  // The next visit shows the painted eye shadow on the model, and the hair style worn.
  ASSERT_TRUE(engine().LoadScene("服装大楼"));
  StepFor(1);
  // Taken from the newly loaded scene. PurplePixels uses this position directly as screen pixels.
  auto canvasAt = Find("Canvas/Model/yanying")->transform().position();
  // The counted box holds 200 x 80 = 16000 pixels, so the limit of 1000 asks for about a sixteenth
  // of it in purple.
  EXPECT_GT(PurplePixels(*engine::ScreenCapture::CaptureScreenshotAsTexture(), canvasAt), 1000)
      << "the eye shadow in sight";
  EXPECT_TRUE(Find("Canvas/Model/_faxing/faxing_2"));
}

// The second hair style shows its change effect at its two points, not at the piece.
TEST_F(DressUpScenes, TheSecondHairStyleSparklesAtItsTwoPoints) {
  ASSERT_TRUE(engine().LoadScene("服装大楼"));
  StepFor(1);
  ASSERT_TRUE(PlayScript(Script("fuzhuang_hair.json")));
  std::vector<engine::Vec3> at;
  engine().ForEachObject(
      [&](GameObject& g) {
        if (g.name().rfind("Success_ribbon", 0) == 0) at.push_back(g.transform().position());
      },
      true);
  const auto p1 = Find("Canvas/Model/_faxing/faxing_2/Point1")->transform().position();
  const auto p2 = Find("Canvas/Model/_faxing/faxing_2/Point2")->transform().position();
  // Stops the test unless there are exactly two effects, because the lines below index both.
  ASSERT_EQ(at.size(), 2u);
  // The order in which objects are visited is not relied on: the smaller x is matched with Point1
  // and the larger with Point2, which holds as long as Point1 lies to the left.
  EXPECT_NEAR(std::min(at[0].x, at[1].x), p1.x, 0.5);
  EXPECT_NEAR(std::max(at[0].x, at[1].x), p2.x, 0.5);
  EXPECT_NEAR(at[0].y, p1.y, 0.5);
}

// ---- The wardrobe of the older kit -------------------------------------------------------------

TEST_F(DressUpScenes, TheWardrobeIsReachedFromTheMapDressedRubbedAndLeft) {
  ASSERT_TRUE(engine().LoadScene("Map"));
  StepFor(1);
  ASSERT_TRUE(PlayScript(Script("yichu_enter.json")));
  auto controller = FindObjectOfType<DressUpGameController>();
  ASSERT_TRUE(controller);
  Ref<DressClass2Manager> items = controller->dressClass2Manager;
  auto model = FindObjectOfType<DressModelManager>();
  auto zoom = FindObjectOfType<ModelScaleController>();
  // Everything below goes through these pointers, so a missing one has to end the test here.
  ASSERT_TRUE(items && model && zoom && controller->nextStepBtn);
  auto piece = [](const std::string& path) {
    // Transform's Find also returns inactive children, which lets the checks below ask about
    // pieces that are off.
    auto t = Find("Canvas/Wardrobe/DressUp/Model")->transform().Find(path);
    if (!t) throw std::runtime_error("no piece " + path);
    return Ref<GameObject>(&t->gameObject());
  };
  auto worn = [&](const std::string& path) { return piece(path)->activeSelf(); };
  auto reveal = [&](const std::string& path) { return piece(path)->GetComponent<ImageChange>(); };
  // A starting count: the opening sequence and the later hair category are each expected to add
  // one star to it.
  const int stars = Effects("Star(Clone)");

  // The opening sequence chooses the first category and offers the next step.
  StepFor(4);
  EXPECT_EQ(items->dressType, DressType::Coat);
  EXPECT_TRUE(items->isShow);
  EXPECT_TRUE(items->GetComponent<ViewItemDisplay>()->isShowing());
  EXPECT_EQ(items->gridAdapter->GetItemsCount(), 4);
  EXPECT_TRUE(controller->nextStepBtn->isShowing());
  EXPECT_EQ(Effects("Star(Clone)"), stars + 1) << "the chosen category's effect";
  EXPECT_TRUE(worn("Entity1_衣服/yifu_0")) << "worn from the start";

  // A coat, then the hair category (the model zooms in) and a hair style.
  const int sparkles = Effects("SmallSuccess_star(Clone)");
  ASSERT_TRUE(PlayScript(Script("yichu_dress.json")));
  EXPECT_TRUE(worn("Entity1_衣服/yifu_2"));
  EXPECT_TRUE(worn("Entity2_衣服/xiuzi_2")) << "the coat's second layer";
  EXPECT_FALSE(worn("Entity1_衣服/yifu_0"));
  // A hair style is made of separate back and front pieces under different parents, and one choice
  // has to switch both.
  EXPECT_TRUE(worn("Entity1_头发/toufa_hou_1"));
  EXPECT_TRUE(worn("Entity3_头发/toufa_qian_1"));
  EXPECT_FALSE(worn("Entity1_头发/toufa_hou_0"));
  EXPECT_EQ(items->dressType, DressType::Hair);
  EXPECT_EQ(Effects("SmallSuccess_star(Clone)"), sparkles + 2) << "one per item chosen";
  EXPECT_EQ(Effects("Star(Clone)"), stars + 2);
  // Gives the zoom time to reach its end value before the scale is compared.
  StepFor(1);
  EXPECT_FLOAT_EQ(zoom->targetRect->localScale().x, zoom->zoomScale.x);
  EXPECT_TRUE(InOrder(Heard(), {"换装小件", "click_btn", "换装小件", "click_btn"}));

  // A new eye shadow is rubbed in; the old one, worn in full, is rubbed away under it.
  ASSERT_TRUE(PlayScript(Script("yichu_rub.json")));
  StepFor(0.5);
  EXPECT_TRUE(worn("Entity1_眼影/yanying_1"));
  EXPECT_TRUE(reveal("Entity1_眼影/yanying_1")->Hide2Display);
  EXPECT_GT(reveal("Entity1_眼影/yanying_1")->completion, 0) << "revealed by rubbing";
  EXPECT_TRUE(worn("Entity1_眼影/yanying_0"));
  // Completion measures rubbing in either direction. For yanying_1, with Hide2Display set, it is
  // the part revealed; for yanying_0, the part taken away.
  EXPECT_GT(reveal("Entity1_眼影/yanying_0")->completion, 0) << "partly erased";

  // The next choice arms the new one, turns the revealed one erasable and drops the erased one.
  ASSERT_TRUE(PlayScript(Script("yichu_erase.json")));
  EXPECT_TRUE(worn("Entity1_眼影/yanying_2"));
  EXPECT_TRUE(reveal("Entity1_眼影/yanying_2")->Hide2Display);
  EXPECT_TRUE(worn("Entity1_眼影/yanying_1"));
  // The same object changes its role: Hide2Display goes from true to false, so that further
  // rubbing removes the shadow it revealed before.
  EXPECT_FALSE(reveal("Entity1_眼影/yanying_1")->Hide2Display) << "now shown in full, erasable";
  EXPECT_FALSE(worn("Entity1_眼影/yanying_0"));
  EXPECT_TRUE(worn("Entity1_衣服/yifu_2")) << "other categories keep their pieces";

  // The background hides the item panel; the next-step button leaves for the map.
  ASSERT_TRUE(PlayScript(Script("yichu_hide.json")));
  StepFor(0.5);
  EXPECT_FALSE(items->isShow);
  EXPECT_FALSE(items->GetComponent<ViewItemDisplay>()->isShowing());
  ASSERT_TRUE(PlayScript(Script("yichu_next.json")));
  EXPECT_EQ(engine().activeScene().name(), "Map");
  // One play for each item chosen in the scripts: the coat, the hair style and two eye shadows.
  EXPECT_EQ(engine().Get<SoundPlayer>().PlayCount("换装小件"), 4);
  EXPECT_EQ(engine().Get<SoundPlayer>().PlayCount("click_btn"), 5) << "the map's button too";
}

// ---- The fashion show ------------------------------------------------------------------------

TEST_F(DressUpScenes, TheFashionShowSwitchesOutfitsByTapAndDropAndFinishesOnce) {
  ASSERT_TRUE(engine().LoadScene("Map"));
  StepFor(1);
  ASSERT_TRUE(PlayScript(Script("shizhuangxiu_enter.json")));
  auto person = [](const char* name) {
    return Find(std::string("Canvas/Stage/") + name)->GetComponent<ChangeDisplayManager>();
  };
  auto girl = person("Girl"), boy = person("Boy"), mirror = person("Photo/Mirror");
  ASSERT_TRUE(girl && boy && mirror);
  auto list = Find("Canvas/Menu/List_qunzi")->GetComponent<ScrollViewWithDressUpBtn>();
  auto other = Find("Canvas/Menu/List_taozhuang")->GetComponent<ViewItemDisplay>();
  ASSERT_TRUE(list && other);
  int finished = 0;
  // Counted in a local variable because the finish script leaves for the map, after which the list
  // can no longer be asked.
  list->finEvent.AddListener([&] { ++finished; });
  EXPECT_EQ(girl->GetActiveName(), "moren");
  EXPECT_FALSE(list->GetComponent<ViewItemDisplay>()->isShowing());

  // The tab opens its list; a tap dresses the first person, a drop the person it lands on.
  ASSERT_TRUE(PlayScript(Script("shizhuangxiu_play.json")));
  // The drop takes effect after a delay, so without this wait the girl could still be seen in her
  // former outfit.
  StepFor(0.2);
  EXPECT_TRUE(list->GetComponent<ViewItemDisplay>()->isShowing());
  EXPECT_FALSE(other->isShowing());
  EXPECT_TRUE(Find("Canvas/Menu/Tab_qunzi/Selected"));
  EXPECT_FALSE(Find("Canvas/Menu/Tab_taozhuang/Selected"));
  EXPECT_EQ(girl->GetActiveName(), "qunzi_3") << "the dropped outfit, after its delay";
  EXPECT_EQ(mirror->GetActiveName(), "qunzi_3") << "the associated switcher follows";
  EXPECT_EQ(boy->GetActiveName(), "qunzi_2") << "the same button, the next person's turn";
  // The girl changes twice, by the tap and by the drop, and the boy once. The mirror follows the
  // girl without adding to either count.
  EXPECT_EQ(engine().Get<SoundPlayer>().PlayCount("换装"), 2) << "the girl's own effect";
  EXPECT_EQ(engine().Get<SoundPlayer>().PlayCount("换装小件"), 1) << "the boy's default one";
  EXPECT_TRUE(list->finishBtn->GetComponent<ViewItemDisplay>()->isShowing());

  // The finish button counts once, then the map.
  ASSERT_TRUE(PlayScript(Script("shizhuangxiu_finish.json")));
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(engine().activeScene().name(), "Map");
}

// The boy's hat corner: a row of plain item buttons without a category menu, whose opening
// sequence chooses the hat category by its one button; and the dressing room's finished outfit
// on the show's poster, shown only.
TEST_F(DressUpScenes, TheFashionShowsHatCornerAndTheFinishedLookFromTheDressingRoom) {
  // Stored before the scene is loaded, so that the model on the poster finds it when it starts.
  prefs::SetString("DressUpData", "{coat|qunzi_1}&{wazi|wazi_1}&");
  ASSERT_TRUE(engine().LoadScene("时装秀"));
  auto corner = Find("Canvas/HatCorner")->GetComponent<DressUpGameController>();
  ASSERT_TRUE(corner);
  StepFor(1.5);
  // This corner has no category menu, so the manager is expected to be null while the item row
  // works without it.
  EXPECT_FALSE(corner->dressClass1Manager);
  auto row = corner->dressClass2Manager;
  ASSERT_TRUE(row);
  EXPECT_EQ(row->dressType, DressType::Other1) << "chosen by the opening sequence";
  EXPECT_TRUE(row->isShow);
  EXPECT_EQ(engine().Get<SoundPlayer>().PlayCount("click_btn"), 1) << "the category button";
  EXPECT_EQ(Effects("Star(Clone)"), 1);

  ASSERT_TRUE(PlayScript(Script("shizhuangxiu_hat.json")));
  auto hat = [](int i) {
    return Find("Canvas/Stage/BoyHat")->transform().GetChild(i)->gameObject().activeSelf();
  };
  EXPECT_FALSE(hat(0));
  EXPECT_FALSE(hat(1)) << "replaced by the next one";
  EXPECT_TRUE(hat(2));
  // Two hats are chosen one after the other, with one sound each; only the last stays on.
  EXPECT_EQ(engine().Get<SoundPlayer>().PlayCount("换装小件"), 2);

  auto look = Find("Canvas/Stage/MyLook/Scaled/Model");
  ASSERT_TRUE(look);
  auto system = look->GetComponent<DressUpSystemCreate2>();
  ASSERT_TRUE(system && system->isDisplayModel);
  auto worn = [&](const std::string& path) {
    return look->transform()
        .Find(path)
        ->gameObject()
        .GetComponent<DressUpEntityCtrl>()
        ->IsShowing();
  };
  EXPECT_TRUE(worn("_coat/qunzi_1")) << "the saved outfit";
  EXPECT_TRUE(worn("_wazi/wazi_1"));
  // coat_1 is the default that the dressing room shows without a save, so its absence means the
  // saved coat has replaced it.
  EXPECT_FALSE(worn("_coat/coat_1")) << "the default under it";
  auto group = look->GetComponent<engine::CanvasGroup>();
  ASSERT_TRUE(group);
  // With raycasts not blocked, the group takes no touches and the model on the poster cannot be
  // operated.
  EXPECT_FALSE(group->blocksRaycasts()) << "shown only";
}

}  // namespace
}  // namespace dress_up_test
