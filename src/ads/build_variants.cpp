/*
 * Fits a scene to the build by turning listed objects on and off, and sends the back key to the
 * exit flow of the build's channel. The two switch behaviours and the key handler read channel and
 * label from MyADManager::Instance and do nothing while there is none. Matching entries go through
 * Switch in list order, so a later entry has the last word on an object named twice. The exit
 * panels are found and called through their registered names.
 */
#include "ads/build_variants.h"

#include "ads/native_ad_bridge.h"
#include "core/scene_loader.h"
#include "platform/input.h"
#include "platform/log.h"

namespace game {

namespace {

using ADType = MyADManager::ADType;

// Runs the on list first, so an object that stands in both lists ends up off. Empty references are
// skipped, and an object already in the wanted state gets no second SetActive.
void Switch(const std::vector<engine::Ref<engine::GameObject>>& on,
            const std::vector<engine::Ref<engine::GameObject>>& off) {
  for (const auto& go : on)
    if (go && !go->activeSelf()) go->SetActive(true);
  for (const auto& go : off)
    if (go && go->activeSelf()) go->SetActive(false);
}

// Shows a panel of the loaded scenes by its registered type name, when there is one; the exit
// panels are reached by name, as no switch here depends on their code.
void ShowPanel(const char* typeName) {
  // Type name and "Show" have to match the strings registered in exit_panels.cpp; with no such
  // panel the key press has no effect.
  if (engine::Ref<engine::Component> panel =
          engine::Engine::Current().FindObjectOfType(typeName, true))
    engine::CallMethod(*panel, "Show");
}

}  // namespace

void EnableWithADTypeManager::Start() {
  engine::Ref<MyADManager> ad = MyADManager::Instance;
  if (!ad) return;
  // All is no wildcard here: an entry marked All applies only when the build's own channel is All.
  for (const DisplayGO& entry : displayGOs)
    if (entry.ADType == ad->aDType) Switch(entry.enableGOList, entry.disableGOList);
}

// Awake and Start test the same flag in opposite ways, so Init runs by itself once. With
// runWhenWake set, the ad manager has to exist by the time this object wakes, as Start then leaves
// Init alone.
void EnableWithADTypeManager2::Awake() {
  if (runWhenWake) Init();
}

void EnableWithADTypeManager2::Start() {
  if (!runWhenWake) Init();
}

void EnableWithADTypeManager2::Init() {
  engine::Ref<MyADManager> ad = MyADManager::Instance;
  if (!ad) return;
  for (const DisplayGO& entry : displayGOs) {
    // Both tests must pass. An entry with All and Pellidor applies to Pellidor builds of every
    // channel; one with Google and all applies to Google builds of every label.
    const bool channel = entry.ADType == ADType::All || entry.ADType == ad->aDType;
    const bool label =
        entry.companyType == CompanyType::all || entry.companyType == ad->companyType;
    if (channel && label) Switch(entry.enableGOList, entry.disableGOList);
  }
}

void BackBtnAction::Update() {
  engine::Ref<MyADManager> ad = MyADManager::Instance;
  if (!ad) return;
  const bool pressed = engine::Input::GetKeyDown(engine::KeyCode::Escape);
  // While a native ad shows, the key ends here whether or not it closes the ad, so one press can't
  // both close an ad and open the exit flow.
  if (ad->isNativeADShowing) {
    // Google builds leave the native ad to its own close button.
    if (pressed && MyADManager::IsNativeADDisplayed() && ad->aDType != ADType::Google)
      MyADManager::StaticCloseNative();
    return;
  }
  if (pressed) Exit();
}

void BackBtnAction::Exit() {
  engine::Ref<MyADManager> ad = MyADManager::Instance;
  if (!ad || backActionType != BackActionType::ExitGame) return;
  // The comparison is strict: a scale of exactly 0.1 still counts as held. The Tencent and All
  // branch doesn't look at it.
  const bool running = engine::Time::timeScale() > kHeldTimeScale;
  switch (ad->aDType) {
    case ADType::Google:
    case ADType::HonorHaiWai:
      if (running) ShowPanel("ExitWithRecommendedGame_HonorOverseas");
      break;
    case ADType::Vivo:
      if (running) ad->VivoExit();
      break;
    case ADType::Honor:
    case ADType::Oppo:
      if (running) ShowPanel("ExitWithRecommendedGame");
      break;
    case ADType::Tencent:
    case ADType::All:
      // The first exit request finds the flag set, clears it and calls ShowCommon; later ones call
      // ShowExit for as long as the flag stays cleared.
      if (GameSceneRunManager::IsFirstClickExitBtn) {
        GameSceneRunManager::IsFirstClickExitBtn = false;
        engine::log::Info("Stage ShowCommon");
        NativeADBridge::Call(NativeADBridge::ShowCommon);
      } else {
        engine::log::Info("Stage ShowExit");
        NativeADBridge::Call(NativeADBridge::ShowExit);
      }
      break;
  }
}

namespace {
using E1 = EnableWithADTypeManager;
using E2 = EnableWithADTypeManager2;
const auto kRegDisplayGO = engine::Register<E1::DisplayGO>("EnableWithADTypeManager.DisplayGO")
                               .Field("ADType", &E1::DisplayGO::ADType)
                               .Field("enableGOList", &E1::DisplayGO::enableGOList)
                               .Field("disableGOList", &E1::DisplayGO::disableGOList);
const auto kRegEnableWithADTypeManager =
    engine::Register<E1, engine::Behaviour>("EnableWithADTypeManager")
        .Field("displayGOs", &E1::displayGOs)
        .Field("finEvent", &E1::finEvent)
        .Method("Play", &E1::Play)
        .Method("Finish", &E1::Finish);

const auto kRegDisplayGO2 = engine::Register<E2::DisplayGO>("EnableWithADTypeManager2.DisplayGO")
                                .Field("ADType", &E2::DisplayGO::ADType)
                                .Field("companyType", &E2::DisplayGO::companyType)
                                .Field("enableGOList", &E2::DisplayGO::enableGOList)
                                .Field("disableGOList", &E2::DisplayGO::disableGOList);
// Init and Play are both callable by name and do the same work, so the switching can be repeated
// after the automatic run.
const auto kRegEnableWithADTypeManager2 =
    engine::Register<E2, engine::Behaviour>("EnableWithADTypeManager2")
        .Field("runWhenWake", &E2::runWhenWake)
        .Field("displayGOs", &E2::displayGOs)
        .Field("finEvent", &E2::finEvent)
        .Method("Init", &E2::Init)
        .Method("Play", &E2::Play)
        .Method("Finish", &E2::Finish);

// Exit called by name skips the native ad check that Update makes for the key.
const auto kRegBackBtnAction = engine::Register<BackBtnAction, engine::Behaviour>("BackBtnAction")
                                   .Field("backActionType", &BackBtnAction::backActionType)
                                   .Method("Exit", &BackBtnAction::Exit);
}  // namespace

}  // namespace game
