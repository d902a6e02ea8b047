// Short pieces of staging that report when done: a comic page with a caption to close, a
// four-step "ready" count, a countdown of pictures, a whole-second countdown text, a flip book of
// pages and a clock whose hands turn. Every wait runs on game time.
#pragma once

#include <string>
#include <vector>

#include "core/my_message.h"
#include "platform/engine.h"
#include "platform/graphics.h"
#include "platform/ui_events.h"
#include "presentation/item_display_anim.h"

namespace game {

class ViewItemDisplay;

// A comic page (the own ViewItemDisplay) with a caption panel that a tap closes.
class ComicShow : public engine::Behaviour {
 public:
  static inline const std::string kClickSound = "click_btn";
  static inline const std::string kCloseButtonName = "nextBtn";
  static constexpr double kCaptionDelay = 0.5;
  static constexpr double kTapInterval = 1;

  MyMessage finMsg;
  engine::Ref<engine::Transform> wenZiView;
  engine::Ref<engine::Transform> wenZiViewCloseBtn;
  float lastClickTime = 0;

  void Play();
  // Ignored within 1 s of the last accepted tap.
  void CloseBtnClick();
  // Scene building: the page's display, a full-page close button and the caption's display.
  void EditorInit();

 protected:
  void Start() override;
};

// Pops four items in and out one after another, then reports.
class Ready : public engine::Behaviour {
 public:
  static constexpr int kItems = 4;

  std::vector<engine::Ref<engine::Transform>> tran;
  float time = 0.5f;
  engine::Event<> finishEvent;

  void Play();
  void Show(int num);
};

// A countdown of pictures, one a second, with a count sound while more follow.
class CountDown : public engine::Behaviour {
 public:
  static inline const std::string kSound = "3倒数";

  ItemDisplayInOrder itemDisplayInOrder;
  MyMessage finishMessage;
  engine::Event<> finishEvent;

  void Play();
  void ShowNext();
  void Finish();

 protected:
  void Awake() override;
};

// A whole-second countdown text from `gameTime` to 0.
class CountDown2 : public engine::Behaviour {
 public:
  static inline const std::string& kSound = CountDown::kSound;
  static inline const std::string kLimitKey = "remainingTime";
  static constexpr double kLimitInterval = 0.5;
  static constexpr int kMaxShown = 999;

  float gameTime = 60;
  float gameStartTime = 0;
  engine::Ref<engine::Text> timeTxt;
  MyMessage finishMessage;
  engine::Event<> finishEvent;
  bool isPlaying = false;

  void Play();
  void Stop() { isPlaying = false; }
  void Finish();
  // The number the text shows (or is about to show once its swap ends).
  int shownTime() const { return shownTime_; }

 protected:
  void Update() override;

 private:
  void Write(int value);
  // Kept as a number: the text is only ever written from it, never read back.
  int shownTime_ = 0;
};

// A flip book: each page is shown for `time` seconds in turn.
class Book : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::GameObject>> images;
  float time = 0.05f;
  int num = 0;

  // Forwards from the first page.
  void Left();
  // Backwards from the last page.
  void Right();
  void Next();
  void Prev();

 protected:
  void Awake() override;

 private:
  void SetPage(int index, bool on);
};

// A clock (the own ViewItemDisplay) whose hands turn through two hours.
class ClockCtrl : public engine::Behaviour {
 public:
  static inline const std::string kTickSound = "钟表";
  static constexpr float kShowWait = 0.8f;

  engine::Ref<engine::Transform> rotate1;
  engine::Vec3 angle1{0, 0, -720};
  engine::Ref<engine::Transform> rotate2;
  engine::Vec3 angle2{0, 0, -60};
  float duration = 3;
  bool isClockwise = true;

  void Play();
  void Show();
  void Hide();
  void Test();

 protected:
  // How a hand of a clock that runs backwards turns back to zero over `time`.
  virtual void TurnHome(const engine::Ref<engine::Transform>& hand, float time);

 private:
  engine::Ref<ViewItemDisplay> Display();
};

}  // namespace game
