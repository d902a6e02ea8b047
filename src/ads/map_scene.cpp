/*
 * Turns taps on a map into scene loads. In MapSceneTemplate, Start gives each button and mark its
 * level number, and LevelBtnClick checks the level, locks the map, plays the zoom, sound and token
 * move, saves the level and calls ToLevel after a delay. MapManager is the simpler form, with a
 * list of buttons matched to a list of scene names. Both check that the scene can be loaded before
 * they change anything. PlayerSaveData holds the progress that decides which levels open and where
 * the token stands.
 */
#include "ads/map_scene.h"

#include <algorithm>
#include <charconv>

#include "ads/ad_manager.h"
#include "core/coordinate_conversion.h"
#include "core/delay_call.h"
#include "core/my_play_sound.h"
#include "core/my_widget.h"
#include "core/object_tools.h"
#include "core/scene_loader.h"
#include "data/globe.h"
#include "interaction/step_pieces.h"
#include "platform/log.h"
#include "presentation/particle_manager.h"
#include "presentation/scale_controller.h"
#include "presentation/ui_move_anim.h"
#include "presentation/view_display.h"
#include "presentation/view_item_display.h"

namespace game {

namespace {

using engine::Ref;

// A tap whose scene is not in the build yet, or whose file is damaged (logged by the engine),
// leaves the map usable: the loader would only refuse the load after the map had stopped taking
// taps.
bool SceneIsBuilt(const std::string& sceneName, const std::string& logPrefix) {
  engine::Engine& e = engine::Engine::Current();
  if (e.SceneExists(sceneName)) return e.CheckScene(sceneName);
  // The message closes a quotation mark that it does not open, so logPrefix has to end with the
  // opening one.
  engine::log::Error(logPrefix + sceneName + "\" in the build yet; the map stays");
  return false;
}

// The token is used without a check, so callers must rule out an empty one first, as MoveToken
// does.
void StopJump(const Ref<engine::Transform>& token) {
  if (auto jump = token->gameObject().GetComponentInChildren<UIJumpAnim>(true)) jump->Stop();
}

}  // namespace

// ---- MapSceneTemplate ----

void MapSceneTemplate::Start() {
  MyADManager::StaticShowBanner();
  // Has to come before the delayed shadow fade below, which it would otherwise cancel as well.
  MyDelayCall::KillAll();
  if (autoOpenAllLevel) PlayerSaveData::SetPassedLevel(kAllLevels);
  if (BGMusic) BGSoundPlay::PlaySound(BGMusic);
  Ref<MapSceneTemplate> self(this);
  // The level travels as the object's name, as the buttons are wired by name in the scene.
  auto wire = [self](engine::Button& btn, int i) {
    btn.gameObject().set_name(std::to_string(i));
    Ref<engine::Button> b(&btn);
    btn.onClick.AddListener([self, b] {
      if (!self || !b) return;
      const std::string& name = b->gameObject().name();
      // When the name is not a number, from_chars leaves this value alone and LevelBtnClick turns
      // the tap down as negative. "7" gives 7, "Button" gives -1. The name is read at the tap, so
      // renaming the object later changes the level it opens.
      int level = -1;
      std::from_chars(name.data(), name.data() + name.size(), level);
      self->LevelBtnClick(level);
    });
  };
  for (std::size_t i = 0; i < buttons.size(); ++i)
    if (buttons[i]) wire(*buttons[i], static_cast<int>(i));
  // A mark gets the same number as the button at its index, so tapping either one asks for the
  // same level. Marks without a Button component receive one.
  for (std::size_t i = 0; i < marks.size(); ++i)
    if (marks[i])
      wire(*MethodExtensionForStage::GetOrAddComponent<engine::Button>(marks[i]),
           static_cast<int>(i));
  for (const auto& v : viewDisplays)
    if (v) v->Show();
  for (const auto& v : viewItemDisplays)
    if (v) v->Show();
  Ref<engine::GameObject> shadow = yingZi;
  MyDelayCall::Run(1.2, [shadow] { MyWidget::Fade(shadow, 1.0f, 0.5f); });
  LevelBtnIsClicked = false;
  LoadData();
}

void MapSceneTemplate::LoadData() {
  if (!playerMark || marks.empty()) return;
  // The saved level may lie outside this map: with 10 marks, 12 becomes 9 and -1 becomes 0. The
  // check for an empty list above is needed, as the upper bound would be -1 and std::clamp is
  // undefined when it lies below the lower one.
  const int last =
      std::clamp(PlayerSaveData::GetLastLevel(), 0, static_cast<int>(marks.size()) - 1);
  const Ref<engine::GameObject>& mark = marks[static_cast<std::size_t>(last)];
  if (!mark) return;
  // The token becomes a child of the mark, so zero position and unit scale place it exactly on the
  // mark.
  playerMark->SetParent(&mark->transform(), false);
  playerMark->set_localPosition({0, 0, 0});
  playerMark->set_localScale({1, 1, 1});
}

// Levels past the end of the list get a built name: with 3 names, index 4 gives "LV5". An entry
// that is in the list is returned even when it is empty.
std::string MapSceneTemplate::SceneOf(int levelIndex) const {
  if (levelIndex >= 0 && levelIndex < static_cast<int>(sceneNames.size()))
    return sceneNames[static_cast<std::size_t>(levelIndex)];
  return "LV" + std::to_string(static_cast<long long>(levelIndex) + 1);
}

void MapSceneTemplate::LevelBtnClick(int levelIndex) {
  // The sum in a wider type: a level one past the passed one is open.
  if (LevelBtnIsClicked || levelIndex < 0 ||
      levelIndex > static_cast<long long>(PlayerSaveData::GetPassedLevel()) + 1)
    return;
  // The level needs a button of its own even when a mark was tapped, because the zoom and the
  // effect below use the button's transform.
  if (levelIndex >= static_cast<int>(buttons.size()) ||
      !buttons[static_cast<std::size_t>(levelIndex)])
    return;
  const std::string scene = SceneOf(levelIndex);
  if (!SceneIsBuilt(scene, kUnknownSceneLog)) return;
  // Set only after the last refusal, so a rejected tap leaves the map usable. From here on further
  // taps are ignored until the scene changes.
  LevelBtnIsClicked = true;
  if (scrollRect) {
    scrollRect->vertical = false;
    scrollRect->horizontal = false;
  }
  const Ref<engine::Button>& btn = buttons[static_cast<std::size_t>(levelIndex)];
  MyPlaySound::Play(kClickSound);
  if (scaleController && targetTran) {
    // The offset from the button to the target point, converted from world to UI distance. With
    // xMin -5 and xMax 5, an offset of 12 is cut to 5. The std::max keeps the range valid if the
    // bounds are swapped: xMin 5 and xMax 3 give 5.
    const engine::Vec3 d = (targetTran->position() - btn->transform().position()) /
                           CoordinateConversion::UIDistance2World;
    scaleController->zoomPos = {std::clamp(d.x, xMin, std::max(xMin, xMax)),
                                std::clamp(d.y, yMin, std::max(yMin, yMax)), d.z};
    scaleController->ToZoom();
  }
  if (EffectGO) engine::Instantiate(*EffectGO, &btn->transform(), false);
  // Must run before SetLastLevel: the path movement reads the saved level as its starting point,
  // and after the save it would start at its destination.
  MoveToken(levelIndex);
  PlayerSaveData::SetLastLevel(levelIndex);
  // Kept in a member because Invoke calls ToLevel by name and passes no argument.
  levelName = scene;
  if (!soundName.empty()) {
    const std::string sound = soundName;
    MyDelayCall::Run(1, [sound] { MyPlaySound::Play(sound); });
  }
  Invoke("ToLevel", kLeaveDelay);
}

void MapSceneTemplate::MoveToken(int levelIndex) {
  if (!playerMark) return;
  StopJump(playerMark);
  if (moveType == MoveType::Fade) {
    // The steps are timed to follow each other: this move ends at 0.25 s, the token reappears at
    // the mark at 0.5 s, its second move ends at 1 s, and the particles start then.
    MyWidget::AnchorMoveToWithFade(playerMark, {0, kHop}, 0.25f);
    Ref<engine::Transform> token = playerMark;
    Ref<engine::GameObject> mark = levelIndex < static_cast<int>(marks.size())
                                       ? marks[static_cast<std::size_t>(levelIndex)]
                                       : Ref<engine::GameObject>();
    // Without a mark to land on the token stays faded out.
    MyDelayCall::Run(0.5, [token, mark] {
      if (!token || !mark) return;
      token->set_position(mark->transform().position());
      MyWidget::AnchorMoveToWithDisplay(token, {0, -kHop}, 0.5f, true);
    });
    Ref<engine::ParticleSystem> particles = liZi;
    MyDelayCall::Run(1, [particles] { ParticleManager::Play(particles); });
    return;
  }
  // The path component is looked for on the map object itself, not on the token. Without it the
  // token stays where it is, and the level still loads.
  if (auto path = GetComponent<PathMovementItem>()) {
    path->currentPathIndex = PlayerSaveData::GetLastLevel();
    path->MoveTo(levelIndex);
  }
}

void MapSceneTemplate::ToLevel() {
  MySceneLoader::LoadScene(levelName);
}

// Takes effect at the next tap, since LevelBtnClick reads the passed level each time.
void MapSceneTemplate::AllLevelUnlock() {
  PlayerSaveData::SetPassedLevel(kAllLevels);
}

void MapSceneTemplate::ClearPassedLevel() {
  PlayerSaveData::ClearPassedLevel();
}

// ---- MapManager ----

void MapManager::Start() {
  Ref<MapManager> self(this);
  // Pairs are formed up to the end of the shorter list, so surplus buttons get no listener and
  // surplus names no button.
  for (std::size_t i = 0; i < btnArray.size() && i < sceneNameArray.size(); ++i) {
    if (!btnArray[i]) continue;
    std::string scene = sceneNameArray[i];
    btnArray[i]->onClick.AddListener([self, scene] {
      if (self) self->ToScene(scene);
    });
  }
  // The time scale is global and outlives a scene, so a value left by the previous one is undone
  // here.
  engine::Time::SetTimeScale(1);
}

void MapManager::ToScene(const std::string& sceneName) {
  if (!SceneIsBuilt(sceneName, kUnknownSceneLog)) return;
  if (pack)
    MethodExtensionForStage::GetOrAddComponent<engine::CanvasGroup>(pack)->set_blocksRaycasts(
        false);
  PlayerSaveDataEx::SetGameName(sceneName);
  // A refusal ends here, so no second load is queued behind the first.
  if (!LimitExec::Instance()->IsUsable(kLimitKey, kLimitSeconds, this)) return;
  // The name is copied into the delayed call, because the reference may no longer be valid when
  // the delay is over.
  MyDelayCall::Run(kLeaveDelay, [sceneName] { MySceneLoader::LoadScene(sceneName); });
}

// Invoke finds ToLevel through the name registered here, so the string must stay the same as the
// one in LevelBtnClick.
static const auto kRegMapSceneTemplate =
    engine::Register<MapSceneTemplate, engine::Behaviour>("MapSceneTemplate")
        .Field("targetTran", &MapSceneTemplate::targetTran)
        .Field("buttons", &MapSceneTemplate::buttons)
        .Field("marks", &MapSceneTemplate::marks)
        .Field("playerMark", &MapSceneTemplate::playerMark)
        .Field("viewDisplays", &MapSceneTemplate::viewDisplays)
        .Field("viewItemDisplays", &MapSceneTemplate::viewItemDisplays)
        .Field("EffectGO", &MapSceneTemplate::EffectGO)
        .Field("yingZi", &MapSceneTemplate::yingZi)
        .Field("moveType", &MapSceneTemplate::moveType)
        .Field("scrollRect", &MapSceneTemplate::scrollRect)
        .Field("scaleController", &MapSceneTemplate::scaleController)
        .Field("xMin", &MapSceneTemplate::xMin)
        .Field("xMax", &MapSceneTemplate::xMax)
        .Field("yMin", &MapSceneTemplate::yMin)
        .Field("yMax", &MapSceneTemplate::yMax)
        .Field("sceneNames", &MapSceneTemplate::sceneNames)
        .Field("BGMusic", &MapSceneTemplate::BGMusic)
        .Field("autoOpenAllLevel", &MapSceneTemplate::autoOpenAllLevel)
        .Field("liZi", &MapSceneTemplate::liZi)
        .Field("soundName", &MapSceneTemplate::soundName)
        .Field("LevelBtnIsClicked", &MapSceneTemplate::LevelBtnIsClicked)
        .Field("levelName", &MapSceneTemplate::levelName)
        .Method("LevelBtnClick", &MapSceneTemplate::LevelBtnClick)
        .Method("LoadData", &MapSceneTemplate::LoadData)
        .Method("ToLevel", &MapSceneTemplate::ToLevel)
        .Method("AllLevelUnlock", &MapSceneTemplate::AllLevelUnlock)
        .Method("ClearPassedLevel", &MapSceneTemplate::ClearPassedLevel);

// The two arrays belong together by index: reordering one without the other sends buttons to the
// wrong scenes.
static const auto kRegMapManager = engine::Register<MapManager, engine::Behaviour>("MapManager")
                                       .Field("btnArray", &MapManager::btnArray)
                                       .Field("sceneNameArray", &MapManager::sceneNameArray)
                                       .Field("pack", &MapManager::pack)
                                       .Field("finEvent", &MapManager::finEvent)
                                       .Method("ToScene", &MapManager::ToScene)
                                       .Method("Play", &MapManager::Play)
                                       .Method("Finish", &MapManager::Finish);

static const auto kRegMapCtrl = engine::Register<MapCtrl, engine::Behaviour>("MapCtrl")
                                    .Field("finEvent", &MapCtrl::finEvent)
                                    .Method("Play", &MapCtrl::Play)
                                    .Method("Finish", &MapCtrl::Finish);

}  // namespace game
