// Components that sit on buttons and give a tap its feedback and its consequence: sounds,
// squashes, punches and shakes, a small-success effect, a throttle against repeated taps, the
// click lock shared by every BtnItem, a by-name message, page switches and a radio group.
#pragma once

#include <limits>
#include <map>
#include <string>
#include <vector>

#include "core/my_message.h"
#include "core/singleton.h"
#include "platform/engine.h"
#include "platform/event_bus.h"
#include "platform/ui_events.h"
#include "platform/ui_widgets.h"

namespace game {

// The click lock shared by every BtnItem for the whole run, and their default tap sound.
class Btn : public engine::Behaviour {
 public:
  static inline bool isClick = false;
  static std::string SoundName;
};

// A button that takes the shared lock on its tap: every BtnItem button of the scene ignores taps
// until the lock is released `time` seconds later.
class BtnItem : public Btn {
 public:
  static constexpr double kScaleAnimRestart = 0.3;

  float time = 0.3f;
  std::string soundName;
  bool isSound = true;
  bool isScale = false;
  bool isScale2 = false;
  bool isOk = true;

 protected:
  void Awake() override;
  void Update() override;

 private:
  void OnClick();
};

// Springs its target (or its own transform) on every tap.
class BtnClickEffect : public engine::Behaviour {
 public:
  static constexpr float kSpringValue = 0.2f;

  engine::Ref<engine::Transform> target;
  void Click();

 protected:
  void Awake() override;
};

// Makes its object a button whose every tap sends `clickMsg`.
class ButtonWithEvent : public engine::Behaviour {
 public:
  MyMessage clickMsg;

 protected:
  void Awake() override;
};

// Files its object under a group name for the whole run. Entries go with their objects: the
// table holds weak handles and drops dead ones whenever it is read and after every scene load.
class ButtonGroupLock : public engine::Behaviour {
 public:
  using Table = std::map<std::string, std::vector<engine::Ref<engine::GameObject>>>;

  std::string groupName;
  // The live entries, by group; groups left empty are gone.
  static const Table& BtnDic();

 protected:
  void Awake() override;

 private:
  static void Purge();
  static inline Table btnDic_;
  friend class ButtonGroupLockPurge;
};

// Squash and stretch with the tap sound; no lock, so quick taps overlap.
class Click_Animi : public engine::Behaviour {
 public:
  static constexpr float kStepTime = 0.3f;

  engine::Event<> finEvent;
  void ClickBtn(const engine::Ref<engine::Button>& btn);
  void Play() {}
  void Finish() { finEvent.Invoke(); }

 protected:
  void Awake() override;
};

// A wrong-tap shake of `num` degrees that ends tilted at -num; its own lock holds off taps while
// it shakes.
class Click_Animi_new : public engine::Behaviour {
 public:
  static constexpr float kStepTime = 0.2f;

  float num = 0;
  bool isClick = false;
  void ClickBtn(const engine::Ref<engine::Button>& btn);
  void Play() {}
  void Finish() {}

 protected:
  void Awake() override;
};

// The shared work of the three click feedback variants; each variant gives its defaults, how it
// binds after creation, whether it stops a scale ping-pong, and its scale punch.
class ButtonClickAnimBase : public engine::Behaviour {
 public:
  static constexpr double kInitDelay = 0.1;
  static constexpr double kThrottle = 0.5;
  static constexpr float kPressTime = 0.2f;
  static constexpr float kReleaseTime = 0.1f;

  bool useScale = true;
  std::string clickSoundName;
  std::string particleName;
  float disableTime = 0;
  float lastClickTime = std::numeric_limits<float>::lowest();

  void Init();
  void BtnClick();

 protected:
  struct Variant {
    bool guardedInit;  // Init through the guarded delayed call, else through the package
    bool stopsScaleAnim;
    float pressScale;  // times the rest scale
  };
  explicit ButtonClickAnimBase(Variant v);
  ButtonClickAnimBase(const ButtonClickAnimBase& o) = default;
  void Awake() override;
  virtual engine::Vec3 RestScale() const { return engine::Vec3::One(); }

 private:
  Variant variant_;
};

class MyButtonClickAnim : public ButtonClickAnimBase {
 public:
  MyButtonClickAnim();
};

class MyButtonClickAnimAD : public ButtonClickAnimBase {
 public:
  MyButtonClickAnimAD();
  void Play() {}
};

class MyButtonClickAnim_AD : public ButtonClickAnimBase {
 public:
  MyButtonClickAnim_AD();
  engine::Vec3 defScale{};
  void Play() {}

 protected:
  void Awake() override;
  engine::Vec3 RestScale() const override { return defScale; }
};

// Calls "Hide" by name on its target on every tap.
class CloseBtn : public engine::Behaviour {
 public:
  static inline const std::string kHideMessage = "Hide";

  engine::Ref<engine::GameObject> targetGO;
  engine::Event<> finEvent;
  void Click();
  void Play() {}
  void Finish() { finEvent.Invoke(); }

 protected:
  void Awake() override;
};

// Fires `clickEvent` on any press of the screen; listeners added in code hear one press only.
class FullScreenNextBtn : public Singleton<FullScreenNextBtn> {
 public:
  engine::Event<> clickEvent;
  void Play() {}

 protected:
  void Update() override;
};

// The two halves of a page switch: each hides itself, shows its partner and swaps the pages.
class RightBtnClick : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> UIMain0;
  engine::Ref<engine::GameObject> UIMain1;
  engine::Ref<engine::GameObject> leftBtn;
  void UIClickListener();

 protected:
  void Awake() override;
};

class leftBtnClick : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> UIMain0;
  engine::Ref<engine::GameObject> UIMain1;
  engine::Ref<engine::GameObject> rightBtn;
  void UIClickListener();

 protected:
  void Awake() override;
};

// The radio group's broadcast: which button of which group was tapped.
struct GroupBtnEvent {
  static inline const std::string kClickItem = "ClickItem";

  std::string EventName;
  std::string groupId;
  engine::Ref<engine::GameObject> clickGO;

  GroupBtnEvent() = default;
  explicit GroupBtnEvent(std::string newName) : EventName(std::move(newName)) {}

  // The one record reused by every broadcast.
  static GroupBtnEvent e;
  static void Click(const std::string& groupId, const engine::Ref<engine::GameObject>& clickGO);
  // Broadcasts again under a new name, with the group and button of the last broadcast.
  static void Trigger(const std::string& EventName);
};
inline GroupBtnEvent GroupBtnEvent::e{};

// A member of a radio group: a tap selects it and unselects the others of its group.
class GroupBtn : public engine::Behaviour {
 public:
  std::string groupId = "Group1";
  engine::Ref<engine::Transform> selectedDisplay;
  engine::Ref<engine::Transform> unselectedDisplay;
  bool defSelected = false;
  void Click();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnGroupEvent(const GroupBtnEvent& ev);
  engine::EventBus::Token token_ = 0;
};

// Closes a panel with its dimming masks; its own lock clears 0.7 s after the tap.
class GuanBtn : public engine::Behaviour {
 public:
  static constexpr float kUnlockTime = 0.7f;

  engine::Ref<engine::GameObject> mask;
  engine::Ref<engine::GameObject> mask1;
  engine::Ref<engine::GameObject> panle;
  engine::Ref<engine::GameObject> panle2;
  engine::Ref<engine::GameObject> panle3;
  bool isClick = false;
  void Play() {}
  void Finish() {}

 protected:
  void Awake() override;

 private:
  void OnClick();
};

}  // namespace game
