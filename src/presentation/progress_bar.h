// The scene's shared progress bar: shown when a long action begins, fed its completion from 0 to
// 1, hidden when it ends. A slider bar or a fill-image bar with a travelling head icon; named
// step counters that can drive it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/my_message.h"
#include "core/singleton.h"
#include "platform/engine.h"
#include "platform/graphics.h"
#include "platform/particles.h"
#include "platform/tween.h"
#include "platform/ui_events.h"
#include "platform/ui_widgets.h"

namespace game {

class ViewItemDisplay;

// The fill image a fill-image bar drives.
class ProgressBarDisplay : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> fill;
  float value = 0;  // an editor test value

  // Tweens the fill to `value` over `time`, linear; sets it at once for a time of 0.
  void UpdateValue(float value, float time = 0);
  // Stops the fill's tweens where they are.
  void Set0();
  void DisplayUpdateTest();
  void Play() {}
};

class ProgressBar : public engine::Behaviour {
 public:
  engine::Ref<engine::Slider> slider;
  std::vector<engine::Ref<engine::ParticleSystem>> particleSystems;
  // The scene's shared bar: the last one made with IsInstance.
  static inline engine::Ref<ProgressBar> Instance;
  bool IsInstance = false;
  bool isShowing = false;
  engine::Tween tweener;

  // False, doing nothing, when already showing.
  virtual bool Show();
  virtual void ShowWithZero();
  // Stops the slider's tweens where they are.
  virtual void Stop();
  virtual void UpdateValue(float value, float duration = 0.2f);
  virtual void Hide(bool check = false);
  // Fills once by itself over `time` and hides `time` seconds later.
  virtual void Show(float time);

 protected:
  void Awake() override;
  void Start() override;
  engine::Ref<ViewItemDisplay> Display();
};

class ProgressBar2 : public ProgressBar {
 public:
  static inline const std::string kLimitKey = "UpdateValue";
  static constexpr double kEventInterval = 0.5;

  engine::Ref<ProgressBarDisplay> display;
  engine::Ref<engine::Transform> headImg;
  engine::Ref<engine::Transform> headImgStartPos;
  engine::Ref<engine::Transform> headImgEndPos;
  // Fired on value updates, at most once every 0.5 s.
  engine::Event<> valueChangeEvent;

  void ShowWithZero() override;
  void UpdateValue(float value, float duration = 0.2f) override;
  void Hide(bool check = false) override;
};

// Named step counters; each may show and fill the shared bar.
class MyCount : public Singleton<MyCount> {
 public:
  struct CountInfo {
    using EngineRecord = void;
    std::string funName;
    int score = 0;
    int scoreMax = 0;
    bool showProgressBar = false;
    FloatEvent beforeValueChangeEvent;
    FloatEvent afterValueChangeEvent;
  };

  static inline const std::string kDuplicateLog = "存在同名方法";
  static inline const std::string kUnknownLog = "error countInfo is null";

  std::vector<CountInfo> countInfoList;

  // A new counter at 0; a name already registered is refused.
  void AddFun(const std::string& funName, int scoreMax, bool showProgressBar,
              std::function<void(float)> beforeValueChangeAction = {},
              std::function<void(float)> afterValueChangeAction = {});
  // One step of the first counter of that name.
  void AddScore(const std::string& funName);
};

}  // namespace game
