// Whole outfits switched on a person: the person shows the child named after the chosen outfit
// and fades out the others, passing each change along its chain of associated switchers; lists
// of outfit buttons hand their choices to the persons in turn; a row of tabs opens the lists.
#pragma once

#include <string>
#include <vector>

#include "core/my_message.h"
#include "interaction/drag_item_anim.h"
#include "platform/engine.h"
#include "platform/ui_widgets.h"

namespace game {

class DIYParticle;
class ViewItemDisplay;

class ChangeDisplayManager : public DragItemAnimLauncher {
 public:
  static inline const std::string kParticleKey = "ChangeDisplayManager_Particle";
  static constexpr double kParticleInterval = 0.25;
  static inline const std::string kCycleLog =
      "ChangeDisplayManager: the Association chain loops back to ";

  engine::Ref<engine::Transform> content;
  engine::Ref<ChangeDisplayManager> Association;
  engine::Event<> changeDisplayEvent;
  engine::Ref<DIYParticle> dIYParticlePrefab;
  engine::Ref<engine::ParticleSystem> particlePrefab;
  engine::Ref<engine::Transform> defSelected;
  std::string soundName = "换装";
  SceneObjectEvent animEvent;
  float animTime = -1;

  void HandleStageAction(engine::Vec3 position, engine::Ref<engine::GameObject> go);
  void AnimPlay(engine::Ref<engine::GameObject> item) override;
  void ChangeDisplay(engine::Ref<engine::GameObject> go) { ChangeDisplay(go, true); }
  void ChangeDisplay(const engine::Ref<engine::GameObject>& go, bool ShowParticle);
  void ChangeDisplay(const std::string& goName, bool ShowParticle);
  void ChangeDisplayWithName(const std::string& goName, bool ShowParticle);
  void Particle(engine::Transform& target);
  std::string GetActiveName() const;
  engine::Ref<engine::GameObject> GetActiveGO() const;
  void ShowTest() {}

 protected:
  void Awake() override;
  void Start() override;

 private:
  // This switcher, then its chain; a switcher already in it ends the chain with a logged error.
  std::vector<ChangeDisplayManager*> Chain();
  void ShowByName(const std::string& name, bool ShowParticle);
  void ShowOnlyByName(const std::string& name, bool ShowParticle);
};

class ScrollViewWithDressUpBtn : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::GameObject>> triggerSceneObjects;
  bool isHorizontal = false;
  bool scrollShowAllItem = true;
  engine::Ref<DIYParticle> dIYParticlePrefab;
  bool isUseDragItem = false;
  engine::Ref<engine::Transform> finishBtn;
  MyMessage finMsg;
  engine::Ref<engine::Button> leftBtn;
  engine::Ref<engine::Button> rightBtn;
  bool isUseScrollRect = true;
  bool isPlaying = false;
  SceneObjectEvent valueChangeEvent;
  engine::Event<> finEvent;
  bool viewIsHide = false;
  int currentTargetGOIndex = 0;
  float delayTime = 0;
  float startTime = 0;
  bool isToRight = false;
  float Down2TopDuration = 0.5f;
  float startValue = 0;

  void Play();
  void Hide();
  void finishBtnClick();
  void ChangeTriggerSceneObject(const std::vector<engine::Ref<engine::GameObject>>& triggerNews);
  void ChangeDisplay(engine::Ref<engine::GameObject> paraGO);
  std::string GetActiveName() const;
  void ScrollbarValueChange(float value);
  void ToLeft() { StartArrowScroll(false, 0.5f); }
  void ToRight() { StartArrowScroll(true, 0.5f); }
  void ToLeftImmediate() { StartArrowScroll(false, 0.1f); }
  void ToRightImmediate() { StartArrowScroll(true, 0.1f); }

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::Ref<engine::Scrollbar> Bar() const;
  void StartArrowScroll(bool toRight, float duration);
  void ShowFinishBtn();
  bool finishBound_ = false;
  bool scrolling_ = false;
};

class LinkMenuCtrl : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::Button>> class1Items;
  std::vector<engine::Ref<engine::Transform>> class1ItemSelecteds;
  std::vector<engine::Ref<engine::Transform>> class1ItemUnSelecteds;
  std::vector<engine::Ref<ViewItemDisplay>> class2Items;
  bool isItemShowing = false;
  engine::Event<> finEvent;

  void BtnClick(int index);
  void Show();
  void Hide();
  void Finish() { finEvent.Invoke(); }
  void Play() {}

 protected:
  void Start() override;

 private:
  // The arrays correspond by index; only their common length is walked.
  std::size_t Common() const;
};

}  // namespace game
