// Buttons that lead to the maker's other apps: plain buttons that open the channel's more-games
// page or the store search of the publishing label, animated buttons that slide in and show
// three random apps wobbling in turn, and a single-tile button of the overseas Honor build.
#pragma once

#include <string>
#include <vector>

#include "ads/promotion.h"
#include "core/singleton.h"
#include "platform/engine.h"
#include "platform/json.h"
#include "platform/routine.h"
#include "platform/ui_events.h"
#include "platform/ui_widgets.h"

namespace game {

class MoreGameBtn : public engine::Behaviour {
 public:
  void Click();
  // "market://search?q=pub%3A" + the label's publisher word + "&c=apps", logged and opened.
  static void OpenStoreSearch();
  static std::string StoreSearchAddress();

 protected:
  void Start() override;
};

class MoreGameBtn2 : public engine::Behaviour {
 public:
  void Click();

 protected:
  void Start() override;
};

class MoreGameBtn_huaWeiHaiWai : public engine::Behaviour {
 public:
  engine::Ref<engine::Button> moreGameBtn;
  void Click();

 protected:
  void Start() override;
};

class MoreGameBtnAnim : public Singleton<MoreGameBtnAnim> {
 public:
  engine::Ref<engine::Transform> moveItem1;
  engine::Ref<engine::Transform> startPos1;
  engine::Ref<engine::Transform> endPos1;
  engine::Ref<engine::Transform> moveItem2;
  engine::Ref<engine::Transform> startPos2;
  engine::Ref<engine::Transform> endPos2;
  std::vector<engine::Ref<RecommendedGameDisplayItem>> items;
  bool isPlaying = false;
  int RotateAnimIndex = 0;

  void ShowItem(const std::vector<engine::JsonNode>& list);

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::Routine Anim(std::vector<engine::JsonNode> list);
  engine::RoutineHandle anim_;
};

class MoreGameBtnAnim_guoNei : public engine::Behaviour {
 public:
  static inline engine::Ref<MoreGameBtnAnim_guoNei> Instance;
  engine::Ref<engine::Transform> moveItem1;
  engine::Ref<engine::Transform> startPos1;
  engine::Ref<engine::Transform> endPos1;
  engine::Ref<engine::Transform> moveItem2;
  engine::Ref<engine::Transform> startPos2;
  engine::Ref<engine::Transform> endPos2;
  std::vector<engine::Ref<RecommendedGameDisplayItem>> items;
  bool isPlaying = false;
  int RotateAnimIndex = 0;
  engine::Event<> finEvent;

  void ShowItem();
  void Play() {}
  void Finish() { finEvent.Invoke(); }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  engine::Routine Anim();
  engine::RoutineHandle anim_;
};

class DanGeMoreGameBtn : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> rotateSlot;
  engine::Ref<RecommendedGameDisplayItem> item;
  void ChangeImage();

 protected:
  void Start() override;
  void Update() override;
};

class DanGeMoreGameBtnTest : public engine::Behaviour {
 public:
  std::string bagName = "com.example.kidsgame.honor";
  engine::Ref<RecommendedGameDisplayItem> item;

 protected:
  void Start() override;
};

}  // namespace game
