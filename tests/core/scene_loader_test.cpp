/*
 * Runs whole scene changes through MySceneLoader and checks what the player would see and when:
 * the fades, the loading scene, the panel over it, and the scene that follows. The central helper
 * is Load, which makes a request, steps frame by frame until the loader clears Loading, and notes
 * the time of each stage; given an empty request it carries on with a load already running. Seen
 * and Adds compose the screen to tell whether parts of the loader are really visible. Other tests
 * cover requests that are refused or come during a load, the ad plug-in calls a load makes, and
 * the small components used around scene changes.
 */
#include "core/scene_loader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "ads/loading_panels.h"
#include "platform/compositor.h"
#include "platform/delayed_call.h"
#include "platform/event_system.h"
#include "platform/scene_transition.h"
#include "platform/screen_camera.h"
#include "platform/ui_widgets.h"
#include "support/ad_fixture.h"
#include "support/temp_dir.h"

namespace {

using game::ADType;
using game::MyADManager;
using game::MySceneLoader;

// A component that counts how often its scene's objects were made.
class SceneMarker : public engine::Behaviour {
 public:
  // Shared by all instances, so it outlives scenes and tests. The fixture resets it, and tests
  // compare it with a value taken just before the load.
  static inline int made = 0;
  void Awake() override { ++made; }
};
const auto kRegSceneMarker = engine::Register<SceneMarker, engine::Behaviour>("TestSceneMarker");

class Receiver : public engine::Behaviour {
 public:
  int played = 0;
  void Play() { ++played; }
};
// Registering Play by name lets a message reach it without knowing the C++ type.
const auto kRegReceiver = engine::Register<Receiver, engine::Behaviour>("TestPlayReceiver")
                              .Method("Play", &Receiver::Play);

// What a load looked like, in real seconds since it was asked for.
struct LoadTimeline {
  // In these fields -1 means the stage was not seen; a load cut off by the limit leaves done at
  // -1, which some tests check.
  double firstFadeOutEnd = -1;      // the screen is covered
  double loadingShownAt = -1;       // the loading scene or the loading screen came up
  double backgroundStart = -1;      // the target's background load began
  double leftLoadingAt = -1;        // the loading scene gave way to the next one
  double closingFadeOut = -1;       // the fade that hides the panel began
  double done = -1;                 // Loading cleared
  std::vector<std::string> scenes;  // active scenes seen, in order, without repeats
};

class SceneLoaderTest : public testing_support::AdTest {
 protected:
  SceneLoaderTest() {
    // The list of kept keys is static. Keys left by an earlier test would make this test's objects
    // look like duplicates.
    game::DontDestoryGO::keyNameList.clear();
    SceneMarker::made = 0;
    // Each of these scenes holds a single SceneMarker, so one load of a scene adds exactly one to
    // the count. Some names are missing from the build list below and are reached by name only.
    for (const char* name : {"Boot", "Level", "Map", "MAP", "选择蜜瓜", "开场"})
      engine().RegisterSceneBuilder(
          name, [] { engine::GameObject::Create("Marker")->AddComponent<SceneMarker>(); });
    // The order gives the build indices the tests use: Boot 0, Level 1, Map 2, Loading 3.
    engine().SetBuildScenes({"Boot", "Level", "Map", "Loading"});
    engine().LoadScene("Boot");
  }

  std::string ActiveScene() { return engine().activeScene().name(); }
  // Reads the registered loader and may be empty; unlike MySceneLoader::Instance() it does not
  // find or make one.
  engine::Ref<MySceneLoader> Loader() { return MySceneLoader::SceneLoaderInstance; }

  // Runs `request` and frames until the load ends (or `limit` real seconds pass).
  LoadTimeline Load(const std::function<void()>& request, double limit = 20, double dt = kFrame) {
    LoadTimeline tl;
    // Unscaled time, so the timeline stays in real seconds whatever time scale a test sets.
    double t0 = engine::Time::unscaledTime();
    request();
    // Taken after the request. An operation left from an earlier load is then known, and only a
    // different one counts as the start of the background load.
    std::shared_ptr<engine::AsyncOperation> op0 =
        Loader() ? Loader()->SceneLoadingOperation : nullptr;
    // Also taken after the request, since the request itself may start the fade whose end is
    // looked for below.
    bool wasFadingOut = Loader() && Loader()->FadingOut;
    for (double t = 0; t < limit; t += dt) {
      // The state is read after the step, so each time is that of the first frame showing the
      // change and can be late by up to one frame.
      Step(dt);
      double now = engine::Time::unscaledTime() - t0;
      auto l = Loader();
      if (!l) break;
      if (tl.scenes.empty() || tl.scenes.back() != ActiveScene())
        tl.scenes.push_back(ActiveScene());
      // The moment FadingOut goes from true to false; only the first such change is kept, so the
      // closing fade does not overwrite it.
      if (tl.firstFadeOutEnd < 0 && wasFadingOut && !l->FadingOut) tl.firstFadeOutEnd = now;
      // Two ways to cover a load: a separate loading scene, or the loader's own loading screen
      // when no such scene is used.
      if (tl.loadingShownAt < 0 && (ActiveScene() == "Loading" || l->LoadingScreen->activeSelf()))
        tl.loadingShownAt = now;
      if (tl.backgroundStart < 0 && l->SceneLoadingOperation != op0) tl.backgroundStart = now;
      // Repeats are not recorded, so Loading in the last place but one means another scene has
      // followed it. The size check keeps end()[-2] inside the list.
      if (tl.leftLoadingAt < 0 && tl.scenes.size() > 1 && tl.scenes.end()[-2] == "Loading")
        tl.leftLoadingAt = now;
      // Only a fade seen once the background load has begun counts; otherwise the opening fade
      // would be taken for the closing one.
      if (tl.backgroundStart >= 0 && tl.closingFadeOut < 0 && l->FadingOut) tl.closingFadeOut = now;
      wasFadingOut = l->FadingOut;
      if (!l->Loading) {
        tl.done = now;
        break;
      }
    }
    return tl;
  }

  // The screen of this frame as the compositor draws it (composed once per frame).
  const engine::Frame& Seen() {
    // The picture is kept for the rest of the frame, so a change made after the first call in a
    // frame shows up only after the next step.
    if (seenAt_ != engine::Time::frameCount()) {
      engine::Compositor::Current().Compose(seen_);
      seenAt_ = engine::Time::frameCount();
    }
    return seen_;
  }
  // Whether the loader's graphics that `which` picks add to the screen: it is composed again
  // without them and differs. Graphics not drawing at all (disabled or inactive) add nothing.
  bool Adds(const std::function<bool(const engine::Graphic&)>& which) {
    std::vector<engine::Ref<engine::Graphic>> picked;
    // Only enabled graphics are picked, because the restore below enables each picked one; a
    // disabled graphic would otherwise come out switched on.
    for (const auto& g : Loader()->gameObject().GetComponentsInChildren<engine::Graphic>())
      if (g->enabled() && which(*g)) picked.push_back(g);
    if (picked.empty()) return false;
    // Must be fetched before the graphics are switched off: if this frame has not been composed
    // yet, the call composes it now.
    const engine::Frame& seen = Seen();
    for (const auto& g : picked)
      g->set_enabled(false);
    engine::Frame without = engine::Compositor::Current().Compose();
    for (const auto& g : picked)
      g->set_enabled(true);
    // Compares pixels, so a graphic that is enabled but hidden behind an opaque one counts as
    // adding nothing.
    return without.pixels != seen.pixels;
  }
  static bool Under(const engine::Graphic& g, const engine::Ref<engine::GameObject>& part) {
    return g.transform().IsChildOf(part->transform());
  }
  bool IsFader(const engine::Graphic& g) { return &g == Loader()->FadeImage.get(); }
  // Whether a tap in the middle of the screen would reach the loader first.
  bool TopHitIsTheLoader() {
    auto hits = engine::EventSystem::Current().RaycastAll(
        engine::Vec2(engine::Screen::width() / 2.0f, engine::Screen::height() / 2.0f));
    // The first hit is the one a tap goes to, so the loader must own the front entry and not just
    // appear in the list.
    return !hits.empty() && hits.front().gameObject() &&
           hits.front().gameObject()->transform().IsChildOf(Loader()->transform());
  }

  engine::Frame seen_;
  long long seenAt_ = -1;
};

// ---- Creating the loader ----------------------------------------------------------------------

TEST_F(SceneLoaderTest, TheFirstChangeMakesTheLoaderFromTheTemplateOfTheOrientation) {
  struct Case {
    int width, height;
    std::string clone;
    std::string from, to;
  };
  // Landscape needs the width to be larger than the height: the square 1000 by 1000 gets the
  // portrait template. Each case starts in the scene the one before ended in.
  const Case cases[] = {{1920, 1080, "MySceneLoader_横屏(Clone)", "Boot", "Level"},
                        {1080, 1920, "MySceneLoader_竖屏(Clone)", "Level", "Map"},
                        {1000, 1000, "MySceneLoader_竖屏(Clone)", "Map", "Level"}};
  for (const auto& c : cases) {
    // A loader is kept and reused once made, so it has to go before a new resolution can choose
    // another template.
    if (Loader()) engine::DestroyImmediate(Loader()->gameObject());
    engine::Screen::SetResolution(c.width, c.height);
    auto tl = Load([&] { MySceneLoader::LoadScene(c.to); });
    ASSERT_NE(Loader(), nullptr);
    EXPECT_EQ(Loader()->gameObject().name(), c.clone);
    EXPECT_EQ(tl.scenes, (std::vector<std::string>{c.from, "Loading", c.to}));
  }
  auto first = Loader();
  Load([] { MySceneLoader::LoadScene("Map"); });
  EXPECT_EQ(Loader(), first) << "later changes reuse the loader";
  EXPECT_EQ(engine().FindObjectsOfType<MySceneLoader>().size(), 1u);
  EXPECT_FALSE(log_.Contains("Fade Image is required!"));
}

TEST_F(SceneLoaderTest, ALoaderInTheSceneIsUsedAndTheNewestLoaderWins) {
  auto tpl = engine().LoadTemplate(MySceneLoader::kLandscapeTemplate);
  auto a = engine::Instantiate(*tpl)->GetComponent<MySceneLoader>();
  EXPECT_EQ(Loader(), nullptr) << "made while none is registered: found on first use";
  EXPECT_EQ(MySceneLoader::Instance(), a);
  // Made while a is registered, b takes its place at once; a is destroyed by the end of the frame,
  // hence the step before it is checked.
  auto b = engine::Instantiate(*tpl)->GetComponent<MySceneLoader>();
  EXPECT_EQ(Loader(), b);
  Step();
  EXPECT_EQ(a, nullptr);
}

// ---- Panels and minimum time ------------------------------------------------------------------

TEST_F(SceneLoaderTest, TheGenericPanelStaysAtLeastHalfASecondOfRealTimeAtAnyTimeScale) {
  struct Case {
    double scale;
    bool loadingScene;  // else the loader's own loading screen covers the load
  };
  // At a scale of 0.0001, half a second of scaled time would last 5000 real seconds and hit the
  // limit of Load, so passing shows that real time is used.
  const Case cases[] = {{1.0, true}, {0.0001, true}, {1.0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.scale << " " << c.loadingScene);
    engine::Time::SetTimeScale(c.scale);
    MySceneLoader::Instance()->UseSceneForLoadingScreen = c.loadingScene;
    // Picks a target other than the active scene: Boot leads to Level, Level to Map and Map back
    // to Level.
    const std::string from = ActiveScene(), to = from == "Level" ? "Map" : "Level";
    auto tl = Load([&] { MySceneLoader::LoadScene(to); });
    EXPECT_FLOAT_EQ(Loader()->MinimumLoadingScreenSeconds, 0.5f);
    // The opening fade takes one second; the loading picture comes up within a frame of its end.
    EXPECT_NEAR(tl.firstFadeOutEnd, 1.0, 2 * kFrame);
    EXPECT_NEAR(tl.loadingShownAt, tl.firstFadeOutEnd, kFrame + 1e-9);
    const std::vector<std::string> scenes = c.loadingScene
                                                ? std::vector<std::string>{from, "Loading", to}
                                                : std::vector<std::string>{from, to};
    EXPECT_EQ(tl.scenes, scenes);
    // The fade-in of the loading scene takes its second, then the background load begins; the
    // loading scene stays until the target activates.
    EXPECT_NEAR(tl.backgroundStart, 2.0, 3 * kFrame);
    if (c.loadingScene) {
      EXPECT_GT(tl.leftLoadingAt, tl.backgroundStart);
    }
    // The minimum runs from the start of the background load to the start of the closing fade.
    // With the fades around it the load takes about 2 + 0.5 + 1 = 3.5 s.
    double shown = tl.closingFadeOut - tl.backgroundStart;
    EXPECT_GE(shown, 0.5 - 1e-9);
    EXPECT_LT(shown, 0.5 + 2 * kFrame);
    EXPECT_NEAR(tl.done, tl.closingFadeOut + 1.0, 3 * kFrame);
    EXPECT_EQ(ActiveScene(), to);
    EXPECT_FLOAT_EQ(Loader()->Progress, 1);
    EXPECT_FALSE(Loader()->LoadingScreen->activeSelf());
    EXPECT_FALSE(Loader()->tongYong->activeSelf()) << "the panel went with the load";
    // The new scene emerges: the fade-in runs on after the load.
    EXPECT_TRUE(Loader()->FadingIn);
    StepFor(1.1);
    EXPECT_FALSE(Loader()->FadingIn);
    EXPECT_FALSE(Loader()->FadeImage->gameObject().activeSelf());
  }
}

TEST_F(SceneLoaderTest, EachLoadDrawsItsPanelOverTheLoadingSceneAndLeavesOnlyTheFadingFader) {
  // The loading scene's backdrop fills the screen where nothing of the loader lies.
  auto backdrop = [] {
    auto go = engine::Find("Canvas/Background");
    // Outside the loading scene there is no such object, and the clear colour is returned instead.
    return engine::Color32::From(go ? go->GetComponent<engine::Image>()->color()
                                    : engine::Color::Clear());
  };
  for (bool wide : {true, false}) {
    if (Loader()) engine::DestroyImmediate(Loader()->gameObject());
    engine::Screen::SetResolution(wide ? 960 : 540, wide ? 540 : 960);
    MyADManager::ResetRun();
    auto ad = MakeAd(ADType::Google);
    Step();
    struct Case {
      std::string scene;
      bool native;
    };
    // Of these three only Map gets the native-ad panel; the others get the generic one.
    const Case cases[] = {{"Level", false}, {"Map", true}, {"Boot", false}};
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << wide << " " << c.scene);
      MySceneLoader::LoadScene(c.scene);
      // The request has already made the loader and chosen the panel, so both can be looked up
      // before the first step.
      auto panel = c.native ? Loader()->yuanSheng : Loader()->tongYong;
      auto other = c.native ? Loader()->tongYong : Loader()->yuanSheng;
      bool overLoading = false, dark = false;
      // The frame limit ends the loop if a load hangs; the assertion after the loop then reports
      // it.
      for (int i = 0; i < 600 && Loader()->Loading; ++i) {
        Step();
        EXPECT_FALSE(Adds([&](const engine::Graphic& g) { return Under(g, other); }));
        // Not over the scene being left; and while the load runs, a tap goes to the loader.
        if (!dark && Loader()->FadingOut) {
          EXPECT_FALSE(Adds([&](const engine::Graphic& g) { return Under(g, panel); }));
        }
        dark = dark || !Loader()->FadingOut;
        // Asked again because the step above can be the one that ends the load, after which taps
        // belong to the scene.
        if (Loader()->Loading) {
          EXPECT_TRUE(TopHitIsTheLoader());
        }
        // All in one frame: the loading scene is active, the fader is off, the corner pixel shows
        // the scene's backdrop, and the panel changes the picture. So the panel lies over the
        // scene without hiding all of it.
        if (!overLoading && ActiveScene() == "Loading" &&
            !Loader()->FadeImage->gameObject().activeSelf() && Seen().At(0, 0) == backdrop() &&
            Adds([&](const engine::Graphic& g) { return Under(g, panel); }))
          overLoading = true;
      }
      ASSERT_FALSE(Loader()->Loading);
      EXPECT_TRUE(overLoading) << "the panel is seen over the loading scene";
      // The new scene emerges from behind the fader, and nothing else of the loader is left.
      EXPECT_TRUE(Loader()->FadingIn);
      for (int i = 0; i < 120 && Loader()->FadingIn; ++i) {
        // During the fade-in the fader is the only part allowed to draw, so a panel still showing
        // behind it fails here.
        EXPECT_FALSE(Adds([&](const engine::Graphic& g) { return !IsFader(g); }));
        EXPECT_FALSE(TopHitIsTheLoader()) << "the scene being revealed takes touches";
        Step();
      }
      EXPECT_FALSE(Loader()->FadingIn);
      EXPECT_FALSE(Adds([](const engine::Graphic&) { return true; }))
          << "nothing of the loader over the revealed scene";
      EXPECT_EQ(ActiveScene(), c.scene);
    }
    engine::DestroyImmediate(ad->gameObject());
  }
}

TEST_F(SceneLoaderTest, ListedScenesLoadBehindTheNativeAdPanelUntilItsCountEnds) {
  struct Case {
    std::string name;
    ADType channel;
    bool autoPass;  // else the player ends the panel with its continue button
  };
  const Case cases[] = {{"the count ends by itself", ADType::Google, true},
                        {"the continue button ends it", ADType::Honor, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MyADManager::ResetRun();
    // With IsAutoPassLoading the count ends the panel by itself; without it the panel waits for
    // the continue button.
    auto ad = MakeAd(c.channel, [&](MyADManager& m) { m.IsAutoPassLoading = c.autoPass; });
    Step();
    plugin().ClearCalls();
    const std::string from = ActiveScene();
    // The panel counts 4 s from the request over the loading scene, then the target.
    auto first = Load([] { MySceneLoader::LoadScene("Map"); }, 3.0);
    EXPECT_EQ(first.scenes, (std::vector<std::string>{from, "Loading", "Map"}));
    EXPECT_TRUE(Loader()->Loading);
    // The panel's wait is a very long minimum time, which is set to 0 when the count ends; that
    // lets the load finish.
    EXPECT_FLOAT_EQ(Loader()->MinimumLoadingScreenSeconds, 999) << "held by the panel";
    EXPECT_TRUE(Loader()->yuanSheng->activeInHierarchy()) << "so its count runs";
    double ends = 1.0;  // the count's end, 1 s later; then the closing fade's second
    if (!c.autoPass) {
      // An empty request, so the running load simply goes on for 3 more seconds, well past the
      // count, and must not end.
      auto waiting = Load([] {}, 3.0);
      EXPECT_LT(waiting.done, 0) << "the button waits for the player";
      touch_.TapOn(Loader()->gameObject().name() + "/yuanSheng/jiXuBtn");
      ends = 0;
    }
    auto rest = Load([] {});
    // With the count, 1 s remains and the closing fade takes another, so the load is done 2 s from
    // here. After the button only the fade is left.
    EXPECT_NEAR(rest.done, ends + 1.0, 3 * kFrame) << "the load ends when the count does";
    EXPECT_FLOAT_EQ(Loader()->MinimumLoadingScreenSeconds, 0);
    EXPECT_FALSE(Loader()->yuanSheng->activeSelf()) << "the panel went with the load";
    EXPECT_EQ(ActiveScene(), "Map");
    EXPECT_EQ(Calls().front(), "showNative");
    EXPECT_EQ(plugin().CallCount("closeNative"), 2) << "the panel's end and the load's end";
    EXPECT_FALSE(ad->isNativeADShowing);
    engine::DestroyImmediate(ad->gameObject());
    // Back to Boot, so that the next case again enters Map from another scene.
    Load([] { MySceneLoader::LoadScene("Boot"); });
  }
}

TEST_F(SceneLoaderTest, PanelChoicePerBuild) {
  struct Case {
    std::string name;
    ADType channel;
    bool hideAll;
    bool nativeReady;
    std::string scene;
    bool nativePanel;
    std::vector<std::string> asked;  // plug-in calls of the request
  };
  // The native panel needs a listed scene, compared without regard to case (MAP fits), a build
  // with native ads, and ads not hidden. The overseas build needs a ready ad as well: it asks the
  // plug-in when none is marked ready and skips the question when one is.
  const Case cases[] = {
      {"native scene", ADType::Honor, false, false, "MAP", true, {"showNative"}},
      {"other scene", ADType::Honor, false, false, "Level", false, {}},
      {"no native ads in the build", ADType::Tencent, false, false, "Map", false, {}},
      {"all ads hidden", ADType::Google, true, false, "Map", false, {}},
      {"overseas without a ready ad",
       ADType::HonorHaiWai,
       false,
       false,
       "Map",
       false,
       {"IsNativeReady"}},
      {"overseas with a ready ad", ADType::HonorHaiWai, false, true, "Map", true, {"showNative"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MyADManager::ResetRun();
    auto ad = MakeAd(c.channel, [&](MyADManager& m) { m.IsHideAllAD = c.hideAll; });
    ad->isNativeADReady = c.nativeReady;
    Step();
    // Remembers how many calls came before, so that only those made by the request are compared.
    std::size_t n = plugin().calls().size();
    MySceneLoader::LoadScene(c.scene);
    EXPECT_EQ(Calls(n), c.asked);
    // No frame has passed: the panel and its minimum time are chosen within the request itself.
    EXPECT_EQ(Loader()->yuanSheng->activeSelf(), c.nativePanel);
    EXPECT_EQ(Loader()->tongYong->activeSelf(), !c.nativePanel);
    EXPECT_FLOAT_EQ(Loader()->MinimumLoadingScreenSeconds, c.nativePanel ? 999.0f : 0.5f);
    Load([] {});
    EXPECT_EQ(ActiveScene(), c.scene);
    engine::DestroyImmediate(ad->gameObject());
  }
}

TEST_F(SceneLoaderTest, ANativeAdPanelWithoutItsCountFallsBackToTheGenericMinimum) {
  MakeAd(ADType::Google);
  Step();
  MySceneLoader::Instance();
  // Without this component nothing would bring the long minimum back down, so the loader has to
  // notice its absence and use the generic half second.
  engine::DestroyImmediate(*Loader()->yuanSheng->GetComponent<game::NativeADLoadAnim>());
  auto tl = Load([] { MySceneLoader::LoadScene("Map"); });
  EXPECT_TRUE(log_.Contains("the native-ad panel has no NativeADLoadAnim"));
  EXPECT_EQ(ActiveScene(), "Map");
  double shown = tl.closingFadeOut - tl.backgroundStart;
  EXPECT_GE(shown, 0.5 - 1e-9);
  EXPECT_LT(shown, 0.5 + 2 * kFrame);
}

TEST_F(SceneLoaderTest, TheGoogleBuildAsksForTheReviewOnListedScenes) {
  // The list holds "level" while the scene is "Level": the names are compared without regard to
  // case.
  auto ad = MakeAd(ADType::Google, [](MyADManager& m) { m.theNamesShowReview = {"level"}; });
  Step();
  MySceneLoader::LoadScene("Level");
  EXPECT_EQ(plugin().CallCount("showReview"), 1);
  EXPECT_TRUE(Loader()->tongYong->activeSelf());
}

// ---- Requests during a load -------------------------------------------------------------------

TEST_F(SceneLoaderTest, ARequestDuringALoadKeepsTheTargetButTakesItsPanelAndMinimum) {
  MakeAd(ADType::Google);
  Step();
  MySceneLoader::LoadScene("Level");
  // Half-way through the opening fade, before the background load has begun.
  StepFor(0.5);
  bool ran = false;
  // Due at 0.2 s, long before the load ends, so it can stay unrun only if the second request
  // cancels it.
  engine::delayed::Run(0.2, [&] { ran = true; });
  bool switched = false;
  auto tl = Load([&] {
    MySceneLoader::LoadScene("Map");
    // Checked inside the request, so the panels must have changed places before the next frame.
    switched = Loader()->yuanSheng->activeSelf() && !Loader()->tongYong->activeSelf();
  });
  EXPECT_FALSE(ran) << "the second request cancelled it";
  EXPECT_EQ(ActiveScene(), "Level");
  EXPECT_TRUE(switched);
  EXPECT_EQ(plugin().CallCount("showNative"), 1);
  // The native panel's count (4 s from the second request) decided the end of the wait.
  EXPECT_NEAR(tl.closingFadeOut, 4.0, 3 * kFrame);
  Load([] { MySceneLoader::LoadScene("Map"); });
  EXPECT_EQ(ActiveScene(), "Map");
}

TEST_F(SceneLoaderTest, ANativeCountCutShortByTheEndOfItsLoadHoldsNoLaterLoad) {
  MakeAd(ADType::Google);
  Step();
  MySceneLoader::LoadScene("Level");
  // A native-ad request during the closing fade: its count cannot end before the load does.
  Load([] {}, 2.6);
  // The closing fade begins at about 2.5 s, after two fades and the half-second minimum, and lasts
  // until 3.5 s, so 2.6 s falls inside it.
  ASSERT_TRUE(Loader()->FadingOut);
  auto tl = Load([] { MySceneLoader::LoadScene("Map"); });
  EXPECT_EQ(ActiveScene(), "Level");
  // About 0.9 s of the fade is left, and the new panel's 4 s count does not lengthen it.
  EXPECT_LT(tl.done, 1.0);
  EXPECT_FALSE(Loader()->yuanSheng->activeSelf());
  EXPECT_FLOAT_EQ(Loader()->MinimumLoadingScreenSeconds, 0);
  // A restart chooses no panel and keeps the minimum time: it is not held for 999 s.
  tl = Load([] { MySceneLoader::ReStart(); });
  EXPECT_GE(tl.done, 0);
  // With a minimum of 0 a restart takes about three fades of a second each.
  EXPECT_LT(tl.done, 4.0);
  EXPECT_EQ(ActiveScene(), "Level");
}

// ---- Targets by index, restart, bad targets ---------------------------------------------------

TEST_F(SceneLoaderTest, ReStartReloadsTheActiveSceneByIndexAndFiresTheLoadStartEvent) {
  Load([] { MySceneLoader::LoadScene("Level"); });
  int fired = 0;
  Loader()->loadStartEvent.AddListener([&] { ++fired; });
  Load([] { MySceneLoader::LoadScene("Map"); });
  EXPECT_EQ(fired, 0) << "loads by name do not fire it";
  // The scene's name is the same before and after a restart, so only a newly made marker shows
  // that it was really loaded again.
  int made = SceneMarker::made;
  Load([] { MySceneLoader::ReStart(); });
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(ActiveScene(), "Map");
  EXPECT_EQ(SceneMarker::made, made + 1);
}

TEST_F(SceneLoaderTest, AnEmptyNameLoadsBuildIndexZeroAndGoogleAsksForTheReview) {
  MakeAd(ADType::Google);
  Step();
  Load([] { MySceneLoader::LoadScene("Level"); });
  Load([] { MySceneLoader::LoadScene(""); });
  EXPECT_EQ(ActiveScene(), "Boot");
  // The count covers both loads, so exactly one of them asks for the review.
  EXPECT_EQ(plugin().CallCount("showReview"), 1);
}

TEST_F(SceneLoaderTest, TargetsThatCannotLoadAreLoggedAndLeaveTheSceneAndItsCallsAlone) {
  struct Case {
    std::function<void()> request;
    std::string logged;
  };
  // Index 7 is past the last entry, 3, and -1 is before the first; neither they nor the unknown
  // name may start a load.
  const Case cases[] = {
      {[] { MySceneLoader::LoadScene("Nowhere"); }, "no scene \"Nowhere\""},
      {[] { MySceneLoader::LoadScene(7); }, "no scene of build index 7"},
      {[] { MySceneLoader::LoadScene(-1); }, "no scene of build index -1"},
  };
  Load([] { MySceneLoader::LoadScene("Level"); });
  for (const auto& c : cases) {
    bool ran = false;
    // An accepted request cancels delayed calls like this one. A refused request must not, because
    // the scene they belong to stays.
    engine::delayed::Run(0.1, [&] { ran = true; });
    log_.Clear();
    c.request();
    EXPECT_TRUE(log_.Contains(c.logged)) << c.logged;
    EXPECT_FALSE(Loader()->Loading);
    StepFor(0.2);
    EXPECT_TRUE(ran);
    EXPECT_EQ(ActiveScene(), "Level");
  }
  Load([] { MySceneLoader::LoadScene("Map"); });
  EXPECT_EQ(ActiveScene(), "Map") << "later changes work";
}

// The shipped assets seen through a folder of links, in which some scene files are replaced.
class AssetsWithScenes {
 public:
  // Everything but the scenes folder is linked whole. That folder is made for real and filled with
  // one link per file, so single scenes can be replaced while the rest stay the shipped ones.
  explicit AssetsWithScenes(const std::vector<std::pair<std::string, std::string>>& scenes) {
    namespace fs = std::filesystem;
    const fs::path shipped = GAME_SOURCE_ASSETS;
    for (const auto& e : fs::directory_iterator(shipped))
      if (e.path().filename() != "scenes")
        fs::create_symlink(e.path(), dir_.path() / e.path().filename());
    fs::create_directories(dir_.path() / "scenes");
    for (const auto& e : fs::directory_iterator(shipped / "scenes"))
      fs::create_symlink(e.path(), dir_.path() / "scenes" / e.path().filename());
    for (const auto& [name, text] : scenes) {
      // The link must go first: opening it for writing would follow it and overwrite the shipped
      // file.
      fs::remove(File(name));
      std::ofstream(File(name)) << text;
    }
    engine::folders::SetAssets(dir_.path());
  }
  // The body runs before dir_ is destroyed, so the engine is pointed back at the shipped assets
  // before the temporary folder is deleted.
  ~AssetsWithScenes() { engine::folders::SetAssets(GAME_SOURCE_ASSETS); }
  std::filesystem::path File(const std::string& scene) const {
    return dir_.path() / "scenes" / (scene + ".json");
  }

 private:
  testing_support::TempDir dir_;
};

TEST_F(SceneLoaderTest, ADamagedSceneFileIsRefusedBeforeTheFadeAndTheChildStaysWhereTheyAre) {
  std::ifstream in(std::filesystem::path(GAME_SOURCE_ASSETS) / "scenes" / "lv4.json");
  const std::string lv4((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A file that could not be opened would give an empty text, and its half would test nothing
  // useful.
  ASSERT_GT(lv4.size(), 1000u);
  // Half of the text breaks off inside the JSON and fails to parse. Far parses well, but 1e300
  // does not fit into a float.
  AssetsWithScenes assets({{"lv4", lv4.substr(0, lv4.size() / 2)},
                           {"Far", R"({"objects": [{"name": "Far", "transform": {"fields": {
                               "localPosition": [0, 1e300, 0]}}}]})"}});
  Load([] { MySceneLoader::LoadScene("Level"); });
  const std::pair<const char*, const char*> cases[] = {
      {"lv4", "parse error"}, {"Far", "Far: Transform.localPosition holds 1e+300"}};
  for (const auto& [scene, why] : cases) {
    SCOPED_TRACE(scene);
    bool ran = false;
    engine::delayed::Run(0.1, [&] { ran = true; });
    log_.Clear();
    MySceneLoader::LoadScene(scene);
    // The message must name the file by its full path as well as give the reason.
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, assets.File(scene).string()));
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, why));
    EXPECT_FALSE(Loader()->Loading);
    EXPECT_FALSE(Loader()->FadingOut) << "no fade: the scene is not left";
    StepFor(0.2);
    EXPECT_TRUE(ran) << "its pending calls are kept";
    EXPECT_EQ(ActiveScene(), "Level");
  }
  Load([] { MySceneLoader::LoadScene("Map"); });
  EXPECT_EQ(ActiveScene(), "Map") << "later changes work";
}

TEST_F(SceneLoaderTest, ALoadWhoseTargetVanishedEndsLikeAnyLoadAndTheGameGoesOn) {
  MakeAd(ADType::Google);
  Step();
  Load([] { MySceneLoader::LoadScene("Level"); });
  plugin().ClearCalls();
  // Index 2 is Map, still in the list when the request is checked, so the request is accepted and
  // the fade starts.
  MySceneLoader::LoadScene(2);
  // The target leaves the build before its background load begins.
  engine().SetBuildScenes({"Boot", "Level"});
  auto tl = Load([] {});
  EXPECT_TRUE(log_.Contains("the load of build index 2 could not begin; back to \"Level\""));
  EXPECT_GE(tl.done, 0) << "Loading is cleared";
  // By then the loading scene is already active, so the loader has to go back to the scene it came
  // from.
  EXPECT_EQ(tl.scenes, (std::vector<std::string>{"Level", "Loading", "Level"}))
      << "not left on the loading scene";
  EXPECT_FALSE(Loader()->LoadingScreen->activeSelf());
  ASSERT_NE(plugin().LastCall("addFirebaseInfo"), nullptr) << "the load-end hook ran";
  EXPECT_EQ(plugin().LastCall("addFirebaseInfo")->arg, "SceneLoadEnd:Level");
  EXPECT_TRUE(Loader()->FadingIn);
  StepFor(1.1);
  EXPECT_FALSE(Adds([](const engine::Graphic&) { return true; })) << "the scene is revealed again";
  Load([] { MySceneLoader::LoadScene("Boot"); });
  EXPECT_EQ(ActiveScene(), "Boot") << "later changes work";
}

TEST_F(SceneLoaderTest, WithoutALoaderTemplateTheChangeIsLoggedAndNothingHappens) {
  engine::folders::SetAssets(data_.path());  // an app without templates
  // Level remains a valid target, which leaves the template as the one thing that is absent.
  engine().SetBuildScenes({"Boot", "Level"});
  bool ran = false;
  engine::delayed::Run(0.1, [&] { ran = true; });
  MySceneLoader::LoadScene("Level");
  EXPECT_TRUE(log_.Contains("MySceneLoader: no loader template \"MySceneLoader_横屏\""));
  StepFor(0.5);
  // A change that could not start also leaves the scene's delayed calls pending.
  EXPECT_TRUE(ran);
  EXPECT_EQ(ActiveScene(), "Boot");
}

// ---- Fades ------------------------------------------------------------------------------------

TEST_F(SceneLoaderTest, AFadeBegunDuringTheOppositeFadeContinuesFromTheColourOnScreen) {
  auto loader = MySceneLoader::Instance();
  Step();
  struct Case {
    bool firstIn;
    double runFor;
  };
  // A fade-in at 0.25 has alpha 0.75, and a fade-out has that alpha at 0.75 of its time. Switching
  // therefore sets FadeTime to 1 - 0.25 = 0.75 and the colour on screen does not change.
  const Case cases[] = {{true, 0.25}, {false, 0.25}, {true, 0.75}, {false, 0.6}};
  for (const auto& c : cases) {
    c.firstIn ? loader->BeginFadeIn() : loader->BeginFadeOut();
    StepFor(c.runFor, 0.05);
    float before = loader->FadeImage->color().a;
    float p = loader->FadeTime;
    c.firstIn ? loader->BeginFadeOut() : loader->BeginFadeIn();
    EXPECT_FLOAT_EQ(loader->FadeTime, 1 - p);
    EXPECT_FLOAT_EQ(loader->FadeImage->color().a, before);
    Step(0.05);
    // A fade takes one second, so a step of 0.05 s moves alpha by 0.05, up after a switch to
    // fading out and down after a switch to fading in.
    EXPECT_NEAR(loader->FadeImage->color().a, before + (c.firstIn ? 0.05f : -0.05f), 1e-4)
        << "no jump";
    // Lets the second fade finish, so that the next case begins with none running.
    StepFor(1.1, 0.05);
  }
}

TEST_F(SceneLoaderTest, VRModeFadesThroughAnOverlayOnEveryCamera) {
  auto camera = MakeMainCamera();
  auto go = engine::GameObject::Create("VRLoader");
  // Inactive while it is set up: the loader wakes only when the object is activated, and by then
  // the mode and the material must be in place.
  go->SetActive(false);
  auto loader = go->AddComponent<MySceneLoader>();
  loader->VRMode = true;
  loader->FadeMaterial = std::make_shared<engine::Material>();
  go->SetActive(true);
  Step();  // the first scene emerges from the fade colour
  // The test added only the camera; the overlay on it comes from the loader.
  auto overlay = camera->GetComponent<engine::CameraOverlay>();
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(overlay->material, loader->FadeMaterial);
  EXPECT_TRUE(overlay->enabled());
  EXPECT_GT(loader->FadeMaterial->color().a, 0.9f);
  StepFor(1.1);
  // Once the fade-in is over the overlay is switched off and the material is back to clear, so
  // nothing is left over the view.
  EXPECT_FALSE(overlay->enabled());
  EXPECT_EQ(loader->FadeMaterial->color(), engine::Color::Clear());
  EXPECT_FALSE(log_.Contains("required"));
}

TEST_F(SceneLoaderTest, ALoaderWithoutItsFaderSaysSoWhenItIsMade) {
  struct Case {
    bool vr;
    std::string logged;
  };
  const Case cases[] = {{false, "Fade Image is required!"},
                        {true, "Fade Material is required for VR Support!"}};
  for (const auto& c : cases) {
    auto go = engine::GameObject::Create("Bare");
    go->SetActive(false);
    go->AddComponent<MySceneLoader>()->VRMode = c.vr;
    log_.Clear();
    // The object wakes here with VRMode already set, and the mode decides which of the two
    // messages is logged.
    go->SetActive(true);
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, c.logged)) << c.logged;
    engine::DestroyImmediate(*go);
  }
}

// ---- Companions -------------------------------------------------------------------------------

TEST_F(SceneLoaderTest, SceneSwitchesOfButtons) {
  struct Case {
    std::function<void(game::SceneChangeCtrl&)> press;
    std::string scene;
  };
  const Case cases[] = {{[](game::SceneChangeCtrl& s) { s.ToMap(); }, "选择蜜瓜"},
                        {[](game::SceneChangeCtrl& s) { s.ToStart(); }, "开场"},
                        {[](game::SceneChangeCtrl& s) { s.ToScence("Level"); }, "Level"}};
  for (const auto& c : cases) {
    auto ctrl = engine::GameObject::Create("Buttons")->AddComponent<game::SceneChangeCtrl>();
    // The button handler runs as the request, so Load follows the change it starts to the end.
    Load([&] { c.press(*ctrl); });
    EXPECT_EQ(ActiveScene(), c.scene);
  }
}

TEST_F(SceneLoaderTest, OneObjectPerKeyLivesOnAcrossScenes) {
  auto keep = [](const std::string& key) {
    auto go = engine::GameObject::Create("Music");
    go->SetActive(false);  // as in a scene file: the key is set before the object wakes
    go->AddComponent<game::DontDestoryGO>()->keyName = key;
    go->SetActive(true);
    return go;
  };
  auto first = keep("");
  auto second = keep("bgm");
  engine().LoadScene("Level");
  auto again = keep("");  // the next scene brings its own copy
  auto other = keep("Music");
  // Lets the frame end, so that handles to the refused copies have become empty.
  Step();
  EXPECT_NE(first, nullptr);
  // second has the same object name as first but a key of its own, and it is kept: objects are
  // told apart by key.
  EXPECT_NE(second, nullptr);
  EXPECT_EQ(again, nullptr);
  EXPECT_EQ(other, nullptr);
  // The two copies one after the other: the warning once, with its count.
  EXPECT_EQ(log_.Count("重复的DontDestoryGOMusic"), 1);
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Warning, "last warning repeated 1 more time"));
  engine().LoadScene("Map");
  EXPECT_NE(first, nullptr);
}

TEST_F(SceneLoaderTest, MyGameStartSendsItsMessageAfterItsDelayUnlessTheSceneChanges) {
  auto target = engine::GameObject::Create("Target");
  // Keeps the target through the scene change of the second round, so that its count can still be
  // read afterwards.
  engine::DontDestroyOnLoad(*target);
  auto receiver = target->AddComponent<Receiver>();
  for (bool change : {false, true}) {
    auto start = engine::GameObject::Create("Start")->AddComponent<game::MyGameStart>();
    start->myMessage.TargetGO = target;
    // The message is due at 1.5 s. The change is requested at 1.0 s, and the check at 2.0 s comes
    // after the due time in both rounds.
    start->delayTime = 1.5f;
    int before = receiver->played;
    StepFor(1.0);
    if (change) MySceneLoader::LoadScene("Level");
    StepFor(1.0);
    EXPECT_EQ(receiver->played, before + (change ? 0 : 1)) << change;
    // Finishes the load of the second round; in the first none is running, and this returns after
    // one frame.
    Load([] {});
  }
}

TEST_F(SceneLoaderTest, TheReloadButtonGoesThroughTheTransitionPackageNotTheLoader) {
  Load([] { MySceneLoader::LoadScene("Level"); });
  auto canvas = MakeCanvas("UI");
  auto button = MakeImage("Reload", canvas->transform(), {0, 0}, {200, 100});
  button->gameObject().AddComponent<engine::Button>();
  button->gameObject().AddComponent<game::ReloadScene>();
  StepFor(1.1);  // the loader's fade-in covers the screen until it ends
  // A change through the loader would cancel this call. Its running shows that the button takes
  // another way.
  bool ran = false;
  engine::delayed::Run(0.3, [&] { ran = true; });
  int made = SceneMarker::made;
  touch_.TapOn("Reload");
  StepFor(1.5);
  // The active scene keeps its name, so the new marker is the proof that it was made again.
  EXPECT_EQ(SceneMarker::made, made + 1);
  EXPECT_EQ(ActiveScene(), "Level");
  EXPECT_TRUE(ran) << "no delayed call is cancelled";
  EXPECT_FALSE(Loader()->Loading);
  EXPECT_EQ(engine().FindObjectOfType<engine::SceneFader>(), nullptr) << "the fader is gone";
}

}  // namespace
