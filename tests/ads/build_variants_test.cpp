/*
 * Tests what depends on the build's channel: two switch components that turn objects on and off,
 * and a back key whose presses show up as plugin calls. A test makes an ad manager for one
 * channel, adds the component, steps frames, then compares the objects' states or the calls
 * recorded since a noted index. Run-wide state outlives a scene, so the looped tests call ResetRun
 * before each case and destroy the manager after it.
 */
#include "ads/build_variants.h"

#include <gtest/gtest.h>

#include "core/scene_loader.h"
#include "platform/input.h"
#include "support/ad_fixture.h"

namespace {

using game::ADType;
using game::CompanyType;
using game::MyADManager;
using Strings = std::vector<std::string>;

class BuildVariantsTest : public testing_support::AdTest {
 protected:
  BuildVariantsTest() {
    // The flag is static and decides which dialog a press opens, so it is set on both sides of a
    // test and no test depends on what ran before it.
    game::GameSceneRunManager::IsFirstClickExitBtn = true;
    for (const char* name : {"a", "b"})
      objects_.push_back(engine::GameObject::Create(name));
  }
  ~BuildVariantsTest() override { game::GameSceneRunManager::IsFirstClickExitBtn = true; }

  // Serves the entry types of both switch components. The indices point into objects_, 0 for a and
  // 1 for b. It leaves an entry's companyType alone, so tests of the second component set that
  // themselves.
  template <class Entry>
  Entry Turn(ADType channel, std::vector<int> on, std::vector<int> off) {
    Entry e;
    e.ADType = channel;
    for (int i : on)
      e.enableGOList.push_back(objects_[static_cast<std::size_t>(i)]);
    for (int i : off)
      e.disableGOList.push_back(objects_[static_cast<std::size_t>(i)]);
    return e;
  }
  // One digit per object in creation order: "01" means a is off and b is on.
  std::string States() {
    std::string s;
    for (const auto& go : objects_)
      s += go->activeSelf() ? "1" : "0";
    return s;
  }
  // The key is held for one step and released for another, so the next call starts from a released
  // key and counts as a new press.
  void PressBack() {
    engine::Input::system().SetKey(engine::KeyCode::Escape, true);
    Step();
    engine::Input::system().SetKey(engine::KeyCode::Escape, false);
    Step();
  }

  std::vector<engine::Ref<engine::GameObject>> objects_;
};

TEST_F(BuildVariantsTest, SwitchesTurnObjectsOnAndOffByChannelAndLabel) {
  using E1 = game::EnableWithADTypeManager;
  using E2 = game::EnableWithADTypeManager2;
  struct Case {
    std::string name;
    ADType build;
    bool second;  // the second component, which knows wildcards and labels
    CompanyType label;
    ADType entryChannel;
    std::string states;  // of a and b; both start on, the entry turns a off and b on
  };
  const Case cases[] = {
      {"exact channel", ADType::Oppo, false, CompanyType::Pellidor, ADType::Oppo, "01"},
      {"other channel", ADType::Oppo, false, CompanyType::Pellidor, ADType::Vivo, "11"},
      {"All is a channel of its own", ADType::Oppo, false, CompanyType::Pellidor, ADType::All,
       "11"},
      {"All matches every build", ADType::Oppo, true, CompanyType::all, ADType::All, "01"},
      {"the label must match", ADType::Oppo, true, CompanyType::Quorrel, ADType::Oppo, "11"},
      {"the build's own label", ADType::Oppo, true, CompanyType::Pellidor, ADType::Oppo, "01"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MyADManager::ResetRun();
    // A matching case leaves a switched off, so both go back on before the next case.
    for (auto& go : objects_)
      go->SetActive(true);
    auto ad = MakeAd(c.build, [](MyADManager& m) { m.companyType = CompanyType::Pellidor; });
    auto holder = engine::GameObject::Create("Switch");
    if (c.second) {
      auto sw = holder->AddComponent<E2>();
      // On a match the three entries turn b on, off and on again, which ends at "01". Doing all
      // the enabling first and all the disabling afterwards would end at "00".
      auto entry = Turn<E2::DisplayGO>(c.entryChannel, {1}, {0});
      entry.companyType = c.label;
      // A later entry of the same match has the last word on an object.
      auto later = Turn<E2::DisplayGO>(c.entryChannel, {}, {1});
      later.companyType = c.label;
      auto last = Turn<E2::DisplayGO>(c.entryChannel, {1}, {});
      last.companyType = c.label;
      sw->displayGOs = {entry, later, last};
    } else {
      auto sw = holder->AddComponent<E1>();
      sw->displayGOs = {Turn<E1::DisplayGO>(c.entryChannel, {1}, {0}),
                        Turn<E1::DisplayGO>(c.entryChannel, {}, {1}),
                        Turn<E1::DisplayGO>(c.entryChannel, {1}, {})};
    }
    // The lists are filled after AddComponent on an active object, so the switch has to act during
    // this frame and not when it is added.
    Step();
    EXPECT_EQ(States(), c.states);
    engine::DestroyImmediate(*holder);
    engine::DestroyImmediate(ad->gameObject());
  }
}

TEST_F(BuildVariantsTest, TheSecondSwitchRunsOnCreationWhenAskedAndOnEveryPlay) {
  auto ad = MakeAd(ADType::Google);
  auto holder = engine::GameObject::Create("Switch");
  // Kept inactive while runWhenWake and the list are set, so the creation hook finds them filled
  // in. No frame is stepped before the first check: the switch must have run inside
  // SetActive(true).
  holder->SetActive(false);
  auto sw = holder->AddComponent<game::EnableWithADTypeManager2>();
  sw->runWhenWake = true;
  auto entry = Turn<game::EnableWithADTypeManager2::DisplayGO>(ADType::Google, {}, {0});
  entry.companyType = CompanyType::all;
  sw->displayGOs = {entry};
  holder->SetActive(true);
  EXPECT_EQ(States(), "01");
  // Undoes the first run; otherwise the "01" after Play could be left over from it.
  objects_[0]->SetActive(true);
  sw->Play();
  EXPECT_EQ(States(), "01");
  (void)ad;
}

TEST_F(BuildVariantsTest, TheBackKeyPerBuild) {
  struct Case {
    ADType channel;
    double timeScale;
    bool nativeShowing;
    Strings firstPress, secondPress;
  };
  const Case cases[] = {
      {ADType::Tencent, 1, false, {"ShowCommon"}, {"ShowExit"}},
      {ADType::All, 0.0001, false, {"ShowCommon"}, {"ShowExit"}},  // no time-scale test
      {ADType::Vivo, 1, false, {"onVivoExitDialog"}, {"onVivoExitDialog"}},
      {ADType::Vivo, 0.0001, false, {}, {}},  // the privacy dialog holds the game
      // A native ad closes first; Google builds leave it be.
      {ADType::Honor, 1, true, {"closeNative"}, {}},
      {ADType::Google, 1, true, {}, {}},
  };
  int scene = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.channel) << " " << c.timeScale);
    EnterScene("Case" + std::to_string(scene++));
    Step();
    MyADManager::ResetRun();
    // This flag belongs to another class than ResetRun, so it is set by hand for each case.
    game::GameSceneRunManager::IsFirstClickExitBtn = true;
    auto ad = MakeAd(c.channel);
    auto back = engine::GameObject::Create("Back")->AddComponent<game::BackBtnAction>();
    StepFor(1.5);
    // Lowered after the wait, so those 1.5 seconds pass at normal speed.
    engine::Time::SetTimeScale(c.timeScale);
    ad->isNativeADShowing = c.nativeShowing;
    // Calls made while the manager and the button started lie before this index and are not
    // compared.
    std::size_t n = plugin().calls().size();
    PressBack();
    EXPECT_EQ(Calls(n), c.firstPress);
    // Honor starts with true and must end with false; Google starts with true and keeps it.
    EXPECT_EQ(ad->isNativeADShowing, c.nativeShowing && c.channel == ADType::Google);
    n = plugin().calls().size();
    EnterScene("Other");  // the first-press flag lives for the run
    Step();
    // A new component in a new scene: on Tencent it must still answer with ShowExit, which it can
    // know from run-wide state alone.
    engine::GameObject::Create("Back")->AddComponent<game::BackBtnAction>();
    Step();
    PressBack();
    EXPECT_EQ(Calls(n), c.secondPress);
    engine::Time::SetTimeScale(1);
    engine::DestroyImmediate(ad->gameObject());
    (void)back;
  }
}

// Uses the Tencent channel, where a first press with the default action calls ShowCommon, so
// silence here comes from the action type. The flag must stay true as well: an ignored press does
// not use up the first one.
TEST_F(BuildVariantsTest, OnlyTheExitGameActionAnswersTheKey) {
  auto ad = MakeAd(ADType::Tencent);
  auto back = engine::GameObject::Create("Back")->AddComponent<game::BackBtnAction>();
  for (auto type : {game::BackActionType::BackToMap, game::BackActionType::BackToStart}) {
    back->backActionType = type;
    PressBack();
  }
  EXPECT_FALSE(plugin().WasCalled("ShowCommon"));
  EXPECT_TRUE(game::GameSceneRunManager::IsFirstClickExitBtn);
  (void)ad;
}

}  // namespace
