// The story dialogue panel: backgrounds, the characters who speak and a row of speech texts
// shown one at a time, advanced by a tap anywhere on the panel or by itself; at the end the
// pieces hide and the panel reports through its finish message and event.
#pragma once

#include <limits>
#include <string>
#include <vector>

#include "core/my_message.h"
#include "platform/engine.h"
#include "platform/ui_events.h"
#include "platform/ui_widgets.h"

namespace game {

class PlotDialogueDisplayCreater : public engine::Behaviour {
 public:
  static inline const std::string kAutoPlayKey = "AutoPlay";
  static inline const std::string kPiecesSound = "daojuchuxian";
  static inline const std::string kTapSound = "dianji";
  static inline const std::string kTextSound = "chuxian";
  static inline const std::string kNextBtnName = "nextBtn";
  static constexpr double kTapInterval = 0.5;
  static constexpr double kCharacterWait = 0.4;
  static constexpr double kTextChangeWait = 0.5;
  static constexpr double kFinishWait = 0.5;

  bool peopleStay = false;
  bool bgDisplay = true;
  bool isAutoPlay = false;
  float autoPlayWaitTime = 1.5f;
  MyMessage finMsg;
  engine::Event<> finEvent;
  std::vector<engine::Ref<engine::Transform>> characters;
  std::vector<engine::Ref<engine::Transform>> texts;
  std::vector<engine::Ref<engine::Transform>> bgs;
  engine::Ref<engine::Button> nextBtn;
  int index = 0;
  float lastClickTime = std::numeric_limits<float>::lowest();
  bool isPlaying = false;

  void Play();
  void ShowNextText();
  void ShowItem();
  // False for a negative index, one past the list, or a text that is not showing.
  bool HideItem(int itemIndex);
  void Stop();
  void HideChar();
  void Finish();
  void ShowBG() {}
  // `name` starts with one of the keys as written or lower-cased.
  static bool StartWith(const std::string& name, const std::vector<std::string>& keys);
  // Scene authoring: the full-screen next button and the pieces sorted from the children.
  void EditorInit();

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace game
