// The melon story's opening and map: the title clips, the start button, the handbook's pages,
// ticks, choices and video markers, the return from the showcase and the map's buttons.
#include "games/melon_cake/story_map.h"

#include <gtest/gtest.h>

#include "core/scene_loader.h"
#include "data/my_game_manager.h"
#include "games/melon_cake/melon_fixture.h"
#include "platform/input.h"
#include "platform/skeletal.h"
#include "platform/sound.h"
#include "presentation/particle_manager.h"
#include "presentation/prop_anims.h"
#include "presentation/sprite_canvas_anim.h"
#include "presentation/staging_panels.h"
#include "presentation/view_item_display.h"

namespace {

using engine::GameObject;
using engine::Ref;
using game::MyGameManager;

// Builds the map, the handbook and the title screen from bare objects, wires their fields by hand,
// and drives them through button events, touches and stepped time. Page numbers run from 1 to 4 in
// the order of these names, so "tiangua" is page 3. The page helpers find things by child
// position, so the order in which the builders create children matters. The manager and the
// preferences outlive a destroyed map, which lets a test build a second one as the child's next
// visit.
const char* const kPageNames[] = {"hamigua", "xigua", "tiangua", "yangjiaomi"};

class StoryMapTest : public testing_support::MelonTest {
 protected:
  StoryMapTest() {
    StandInScenes({"选择蜜瓜", "lv1", "lv4", "lv7"});
    MakeAd(game::ADType::Google);
  }

  // Pages as the handbook and every flip frame hold them: child 0 a cover, then the four pages.
  void Pages(engine::Transform& parent, bool withParts) {
    // The cover takes child 0, so page n is simply child n; ShownPage() and Marker() count on
    // this.
    Make("cover", parent);
    for (int i = 0; i < 4; ++i) {
      auto page = Make(kPageNames[i], parent);
      page->SetActive(i == 0);
      // Flip frames need only the pages themselves; pictures, markers and rocking parts belong to
      // the book.
      if (!withParts) continue;
      Make("picture", page->transform());
      // This must be the page's second child, because Marker() looks for "ad" under child 1.
      auto holder = Make("marks", page->transform());
      // Page 1 gets no marker, so its variant one can be chosen without a video.
      if (i > 0) Make("ad", holder->transform());
      Make("rock", page->transform())->AddComponent<game::DaoJu_Rock>();
    }
  }
  Ref<engine::Button> Button(const std::string& name, engine::Transform& parent) {
    return Make(name, parent)->AddComponent<engine::Button>();
  }
  // The map scene: DiTu with its next button and the handbook.
  void BuildMap() {
    auto mapGo = Make("DiTu", root());
    // The object stays inactive until every reference below is set, so that its components start
    // with their fields filled.
    mapGo->SetActive(false);
    mapGo->AddComponent<game::SceneChangeCtrl>();
    mapGo->AddComponent<engine::CanvasGroup>();
    map_ = mapGo->AddComponent<game::DiTu>();
    map_->xiayiguan = Button("xiayiguan", mapGo->transform());
    map_->xiayiguan->gameObject().AddComponent<game::ViewItemDisplay>();
    pulse_ = map_->xiayiguan->gameObject().AddComponent<game::Scale_animi>();
    map_->zhanshigui = Button("zhanshigui", mapGo->transform());
    map_->ceshi = Make("ceshi", mapGo->transform());
    for (int i = 0; i < 4; ++i)
      Button("test" + std::to_string(i), map_->ceshi->transform());
    auto bookGo = Make("ShouCe", mapGo->transform());
    // The book is made first so that it becomes child 0 of the handbook, where ShownPage() and
    // Marker() look for it.
    Pages(Make("book", bookGo->transform())->transform(), true);
    book_ = bookGo->AddComponent<game::ShouCe>();
    map_->shuce = bookGo;
    book_->fanye = Make("fanye", bookGo->transform());
    for (int f = 0; f < 3; ++f)
      Pages(Make("frame" + std::to_string(f), book_->fanye->transform())->transform(), false);
    book_->fanye->AddComponent<game::Book>();
    book_->left = Button("left", bookGo->transform());
    book_->left->gameObject().SetActive(false);
    book_->right = Button("right", bookGo->transform());
    book_->_1 = Button("_1", bookGo->transform());
    book_->_2 = Button("_2", bookGo->transform());
    book_->duihao1 = Make("duihao1", bookGo->transform());
    book_->duihao2 = Make("duihao2", bookGo->transform());
    book_->baibain1 = Make("baibain1", bookGo->transform());
    book_->baibain2 = Make("baibain2", bookGo->transform());
    mapGo->SetActive(true);
    Step();
  }
  int ShownPage() {
    auto& b = book_->transform().GetChild(0)->transform();
    // Gives the lowest page showing, or 0 when none is.
    for (int i = 1; i <= 4; ++i)
      if (b.GetChild(i)->gameObject().activeSelf()) return i;
    return 0;
  }
  // 1 or 2 for the tick shown with its highlight, 0 for none.
  int Tick() {
    // A tick without its matching highlight counts as no tick, so a test expecting 1 or 2 checks
    // both objects.
    const bool one = book_->duihao1->activeSelf() && book_->baibain1->activeSelf();
    const bool two = book_->duihao2->activeSelf() && book_->baibain2->activeSelf();
    return one ? 1 : two ? 2 : 0;
  }
  GameObject& Marker(int page) {
    // Valid for pages 2 to 4 only: page 1 has no "ad" child, so Find would give null here.
    return book_->transform().GetChild(0)->GetChild(page)->GetChild(1)->Find("ad")->gameObject();
  }
  bool MapTakesInput() { return map_->GetComponent<engine::CanvasGroup>()->blocksRaycasts(); }
  std::string& Choice() { return MyGameManager::Instance()->current_gua; }

  Ref<game::DiTu> map_;
  Ref<game::ShouCe> book_;
  Ref<game::Scale_animi> pulse_;
};

TEST_F(StoryMapTest, PagesTurnBothWaysAndShowTheTickOfTheChosenVariant) {
  // A choice left over from an earlier visit, set before the map is built to show that the map
  // clears it.
  Choice() = "xigua_1";
  BuildMap();
  EXPECT_EQ(Choice(), "") << "every visit starts without a choice";
  EXPECT_EQ(ShownPage(), 1);
  book_->right->onClick.Invoke();
  EXPECT_EQ(ShownPage(), 2);
  EXPECT_TRUE(book_->left->gameObject().activeSelf());
  book_->_2->onClick.Invoke();
  EXPECT_EQ(Choice(), "xigua_2");
  EXPECT_EQ(Tick(), 2);
  book_->right->onClick.Invoke();
  book_->right->onClick.Invoke();
  EXPECT_EQ(ShownPage(), 4);
  EXPECT_EQ(Tick(), 0);
  EXPECT_FALSE(book_->right->gameObject().activeSelf());
  // Invoking the event works even though the button is hidden, so the handler itself has to refuse
  // a page past the last.
  book_->right->onClick.Invoke();
  EXPECT_EQ(book_->index, 4) << "no page past the last";
  book_->left->onClick.Invoke();
  EXPECT_TRUE(book_->right->gameObject().activeSelf());
  // The two presses take the index from 4 through 3 to 2 with no time stepped between them. Going
  // back shows the page with a delay, unlike going forward, so page 4 is still up here and page 2
  // appears directly afterwards.
  book_->left->onClick.Invoke();
  EXPECT_EQ(ShownPage(), 4) << "the book shows the page 0.2 s later";
  StepFor(0.25);
  EXPECT_EQ(ShownPage(), 2);
  // The choice survives the turning of pages: the tick comes back with the xigua page, and page 1
  // below shows none.
  EXPECT_EQ(Tick(), 2);
  book_->left->onClick.Invoke();
  StepFor(0.25);
  EXPECT_FALSE(book_->left->gameObject().activeSelf());
  EXPECT_EQ(Tick(), 0);
  // Three turns forward and three back; the refused press on page 4 makes no sound.
  EXPECT_EQ(engine().Get<engine::SoundPlayer>().PlayCount("翻书声音"), 6);
}

TEST_F(StoryMapTest, VariantOneOfAMarkedPageWaitsForItsVideoOnceForGood) {
  BuildMap();
  book_->_1->onClick.Invoke();
  EXPECT_EQ(Choice(), "hamigua_1") << "page 1 has no marker";
  EXPECT_TRUE(map_->xiayiguan->GetComponent<game::ViewItemDisplay>()->isShowing());
  StepFor(0.75);
  EXPECT_TRUE(pulse_->t.IsPlaying());
  book_->right->onClick.Invoke();
  book_->right->onClick.Invoke();
  // Cleared so that the checks below see only what the presses on page 3 choose.
  Choice() = "";

  book_->_1->onClick.Invoke();  // no video ready
  StepFor(1.1);
  EXPECT_EQ(Choice(), "");
  EXPECT_TRUE(Marker(3).activeSelf());

  VideoReady(false);  // closed early
  book_->_1->onClick.Invoke();
  StepFor(1.1);
  EXPECT_EQ(Choice(), "");
  EXPECT_TRUE(Marker(3).activeSelf());
  // A video closed early must leave no key, or the marker would be gone on the next visit without
  // a reward.
  EXPECT_FALSE(engine::prefs::HasKey("ditu_3"));

  VideoReady(true);
  book_->_1->onClick.Invoke();
  StepFor(1.1);
  // The reward only removes the marker. The press that started the video is not carried out
  // afterwards, so a second press is needed.
  EXPECT_EQ(Choice(), "") << "the child chooses again";
  EXPECT_FALSE(Marker(3).activeSelf());
  EXPECT_EQ(engine::prefs::GetInt("ditu_3"), 1);
  book_->_1->onClick.Invoke();
  EXPECT_EQ(Choice(), "tiangua_1");
  book_->_2->onClick.Invoke();
  EXPECT_EQ(Choice(), "tiangua_2");
  EXPECT_TRUE(pulse_->t.IsPlaying()) << "shown and pulsed once, at the first choice";

  // A video that ends on another page opens that page's marker.
  book_->right->onClick.Invoke();
  StepFor(1.1);
  plugin().SetDefaultObject("MyADManager");
  Callback("RewardSuccess");
  // The reward comes with a delay after the video is shown, which leaves time to turn pages before
  // it arrives.
  plugin().AddRule({"ShowRewardVideo", {{"RewardFinish", "", 30}}, 1});
  book_->left->onClick.Invoke();
  StepFor(0.3);
  book_->left->onClick.Invoke();
  StepFor(0.3);
  EXPECT_EQ(ShownPage(), 2);
  book_->_1->onClick.Invoke();
  // No time is stepped between the press on page 2 and these turns, so the book is already at page
  // 4 when the reward arrives. The reward goes to the current page: "ditu_4" is written and the
  // marker of page 2 stays.
  book_->right->onClick.Invoke();
  book_->right->onClick.Invoke();
  StepFrames(40);
  EXPECT_TRUE(Marker(2).activeSelf()) << "the page asked for keeps its marker";
  EXPECT_FALSE(Marker(4).activeSelf());
  EXPECT_EQ(engine::prefs::GetInt("ditu_4"), 1);

  // The next visit: the marker stays hidden.
  engine::DestroyImmediate(map_->gameObject());
  BuildMap();
  EXPECT_FALSE(Marker(3).activeSelf());
  EXPECT_FALSE(Marker(4).activeSelf());
  EXPECT_TRUE(Marker(2).activeSelf());
}

TEST_F(StoryMapTest, TheShowcaseReopensAPageOrTurnsToIt) {
  auto manager = MyGameManager::Instance();
  // With isIndex alone the book opens directly at the page; adding isBookAnimi, as below, makes it
  // start at page 1 and turn there.
  manager->isIndex = true;
  manager->index = 3;
  BuildMap();
  // The flag is used up by the visit, so it has to be set again before each further build.
  EXPECT_FALSE(manager->isIndex);
  EXPECT_EQ(ShownPage(), 3);
  EXPECT_TRUE(book_->left->gameObject().activeSelf());
  EXPECT_TRUE(book_->right->gameObject().activeSelf());
  engine::DestroyImmediate(map_->gameObject());

  manager->isIndex = true;
  manager->isBookAnimi = true;
  manager->index = 3;
  BuildMap();
  EXPECT_FALSE(MapTakesInput());
  EXPECT_EQ(ShownPage(), 1);
  // The turning begins after about a second and takes 0.2 s a page: page 2 by 1.02 s, page 3 by
  // 1.22 s, and input is given back by 1.42 s.
  StepFor(1.02);
  EXPECT_EQ(ShownPage(), 2);
  StepFor(0.2);
  EXPECT_EQ(ShownPage(), 3);
  EXPECT_FALSE(MapTakesInput());
  StepFor(0.2);
  EXPECT_TRUE(MapTakesInput());
  engine::DestroyImmediate(map_->gameObject());

  // A page outside the book: page 1, and the turning stops with the map usable.
  manager->isIndex = true;
  manager->index = 7;
  BuildMap();
  EXPECT_EQ(ShownPage(), 1);
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "page 7 handed over"));
  engine::DestroyImmediate(map_->gameObject());
  manager->isIndex = true;
  manager->isBookAnimi = true;
  // Page 0 lies below the range and is tried with the animation on, because that path blocks input
  // first. The map must take input again even though there is no page to turn to.
  manager->index = 0;
  BuildMap();
  StepFor(1.5);
  EXPECT_TRUE(MapTakesInput());
  EXPECT_EQ(ShownPage(), 1);
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "page 0 asked for"));
}

TEST_F(StoryMapTest, TheMapLeadsIntoTheLineAndKeepsItsShortcutsToDebugBuilds) {
  // A stored key to watch: it disappears if the key A wipes the preferences and stays if it does
  // not.
  engine::prefs::SetInt("ditu_2", 1);
  BuildMap();
  book_->right->onClick.Invoke();
  // Down for one step and up for the next, so the map sees a single complete key press.
  engine::Input::system().SetKey(engine::KeyCode::A, true);
  Step();
  engine::Input::system().SetKey(engine::KeyCode::A, false);
  Step();
#ifdef GAME_DEBUG_SHORTCUTS
  EXPECT_FALSE(engine::prefs::HasKey("ditu_2")) << "the key A wipes the store";
  EXPECT_TRUE(map_->ceshi->activeSelf());
  // No melon chosen: the test button takes the first, so the scene has one to show.
  MyGameManager::Instance()->current_gua.clear();
  // Child positions start at 0, so this is the fourth test button, the one leading to "lv4".
  map_->ceshi->transform()
      .GetChild(3)
      ->gameObject()
      .GetComponent<engine::Button>()
      ->onClick.Invoke();
  EXPECT_EQ(MyGameManager::Instance()->current_gua, "hamigua_1");
  EXPECT_TRUE(log_.Contains("a test button chooses hamigua_1"));
  EXPECT_LT(StepUntilScene("lv4"), 10);
#else
  EXPECT_TRUE(engine::prefs::HasKey("ditu_2")) << "no wipe in a release build";
  EXPECT_FALSE(map_->ceshi->activeSelf()) << "no test buttons";
  map_->xiayiguan->onClick.Invoke();
  // One turn to the right was made above, so page 2 is handed over.
  EXPECT_EQ(MyGameManager::Instance()->index, 2);
  EXPECT_LT(StepUntilScene("lv1"), 10);
#endif
}

TEST_F(StoryMapTest, TheNextButtonStoresThePageAndStartsTheLine) {
  BuildMap();
  book_->right->onClick.Invoke();
  book_->right->onClick.Invoke();
  // The button pressed here is zhanshigui, which leads to "lv7". Two turns from page 1 make the
  // stored page 3, the page a later return can reopen.
  map_->zhanshigui->onClick.Invoke();
  EXPECT_EQ(MyGameManager::Instance()->index, 3);
  EXPECT_LT(StepUntilScene("lv7"), 10);
}

// Sets up the title screen with its start button disabled and the title hidden, as the opening
// expects to find them. The controller is activated last, once its references and both title
// players exist.
class OpeningTest : public testing_support::MelonTest {
 protected:
  OpeningTest() {
    StandInScenes({"选择蜜瓜"});
    auto ctrl = Make("KaiChang", root());
    ctrl->SetActive(false);
    ctrl->AddComponent<game::SceneChangeCtrl>();
    opening_ = ctrl->AddComponent<game::KaiChang>();
    auto button = MakeImage("kaishi", root(), {0, -300});
    button_ = button->gameObject().AddComponent<engine::Button>();
    button_->set_enabled(false);
    button->gameObject().AddComponent<game::ViewItemDisplay>();
    button->gameObject().AddComponent<game::Scale_animi>();
    opening_->kaishi = &button->gameObject();
    opening_->biaoti = Make("biaoti", root(), {0, 200});
    opening_->biaoti->SetActive(false);
    for (const char* side : {"z", "y"}) {
      auto holder = Make(side, opening_->biaoti->transform());
      auto player =
          Make("armature", holder->transform())->AddComponent<engine::SkeletalAnimation>();
      player->skeleton = "melon_title";
      (side[0] == 'z' ? z_ : y_) = player;
    }
    ctrl->SetActive(true);
    Step();
  }
  Ref<game::KaiChang> opening_;
  Ref<engine::Button> button_;
  Ref<engine::SkeletalAnimation> z_, y_;
};

TEST_F(OpeningTest, TheTitlePlaysItsClipsAndTheStartButtonIsTakenOnceWhenReady) {
  StepFor(0.52);
  EXPECT_TRUE(opening_->biaoti->activeSelf());
  EXPECT_EQ(z_->CurrentAnimation(), game::KaiChang::kTitleInZ);
  EXPECT_EQ(y_->CurrentAnimation(), game::KaiChang::kTitleInY);
  // A play count of 1 plays the entrance clip once; the pulse that follows uses 0, which repeats
  // without end.
  EXPECT_EQ(y_->Track(0)->playTimes, 1);
  StepFor(0.5);
  EXPECT_EQ(z_->CurrentAnimation(), game::KaiChang::kTitlePulseZ);
  EXPECT_EQ(y_->CurrentAnimation(), game::KaiChang::kTitlePulseY);
  EXPECT_EQ(z_->Track(0)->playTimes, 0) << "the clip's own repeat: for ever";

  // Calling the handler directly bypasses the disabled button, so the refusal must come from
  // isClick, which is true while presses are not taken.
  opening_->Kaishi_();
  EXPECT_TRUE(opening_->isClick) << "ignored before the button is ready";
  EXPECT_EQ(engine().Get<engine::SoundPlayer>().PlayCount("ok"), 0);
  StepFor(0.5);
  EXPECT_TRUE(opening_->kaishi->GetComponent<game::ViewItemDisplay>()->isShowing());
  EXPECT_EQ(opening_->kaishi->GetComponent<game::ViewItemDisplay>()->SoundName, "冒泡");
  StepFor(1.0);
  EXPECT_TRUE(opening_->kaishi->GetComponent<game::Scale_animi>()->t.IsPlaying());
  // The steps so far add up to 0.52 + 0.5 + 0.5 + 1.0 = 2.52 s. The button already pulses but
  // cannot be pressed until the next 0.15 s have passed.
  EXPECT_FALSE(button_->enabled());
  StepFor(0.15);
  EXPECT_TRUE(button_->enabled());
  EXPECT_FALSE(opening_->isClick);

  touch_.Tap(ScreenOf(button_->gameObject()));
  // The second tap meets a disabled button and the direct call below meets the handler's own lock,
  // so "ok" sounds once in all.
  touch_.Tap(ScreenOf(button_->gameObject()));
  opening_->Kaishi_();
  EXPECT_EQ(engine().Get<engine::SoundPlayer>().PlayCount("ok"), 1) << "taken once";
  EXPECT_FALSE(button_->enabled());
  EXPECT_FALSE(opening_->kaishi->GetComponent<game::Scale_animi>()->enabled());
  // Stops just short of the 2 s wait, to show that the map does not load early.
  StepFor(1.9);
  EXPECT_NE(engine().activeScene().name(), "选择蜜瓜") << "the map loads 2 s after the press";
  EXPECT_LT(StepUntilScene("选择蜜瓜"), 10);
}

}  // namespace
