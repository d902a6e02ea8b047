// Story level 1: the person is weighed and measured (rod and scan line), then a fitness report
// fills its bars and counts a score, and a photo-studio button leads on to the stage show.
#pragma once

#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/graphics.h"
#include "platform/particles.h"
#include "platform/ui_events.h"
#include "platform/ui_widgets.h"

namespace game {

class DragItem;
class PlotDialogueDisplayCreater;
class ViewItemDisplay;
class TiZhiBaoGaoAnim;

// A number that counts from its shown value to a new one over a time, with a tick.
class Lv1FenShuAnim : public engine::Behaviour {
 public:
  static constexpr int kPlayValue = 1100;
  static constexpr float kPlayTime = 1.5f;

  engine::Ref<engine::Text> scoreTxt;
  int score = 0;
  int scoreStart = 0;
  int scoreNew = 0;
  float scoreChangeStartTime = 0;
  float scoreChangeSpendTime = 0;
  engine::Event<> finEvent;

  void ScoreChange(int value, float changeTime);
  void Play() { ScoreChange(kPlayValue, kPlayTime); }
  void Finish() { finEvent.Invoke(); }

 protected:
  void Awake() override;
  void Update() override;
};

// One bar of the report: a sparkle runs along it while its image fills from the left.
class TiZhiBaoGaoItemAnim : public engine::Behaviour {
 public:
  static constexpr float kFillTime = 0.5f;

  engine::Ref<engine::ParticleSystem> liZi;
  engine::Ref<engine::Transform> endPos;
  engine::Ref<engine::Image> image;
  engine::Event<> finEvent;

  void Play();
  void Finish() { finEvent.Invoke(); }

 protected:
  void Start() override;
};

// The report panel (the own ViewItemDisplay): content, bars one after another, the score and a
// close button on a fixed timeline.
class TiZhiBaoGaoAnim : public engine::Behaviour {
 public:
  static inline const std::string kCheerSound = "欢呼";
  static constexpr double kContentAt = 0.25;
  static constexpr double kBarsAfter = 0.5;
  static constexpr double kBarGap = 0.3;
  static constexpr double kScoreAfter = 2.5;
  static constexpr double kCloseAfter = 4;
  static constexpr int kScoreTarget = 50;
  static constexpr float kScoreTime = 1.5f;

  std::vector<engine::Ref<TiZhiBaoGaoItemAnim>> itemAnims;
  engine::Ref<ViewItemDisplay> contentView;
  engine::Ref<engine::Button> closeBtn;
  engine::Ref<Lv1FenShuAnim> fenShuAnim;
  engine::Event<> finEvent;

  void Play();
  void Finish();

 protected:
  void Start() override;
};

// The level's controller: person, coach and dialogue, the drag onto the scale, rod and scan,
// the report, the closing dialogue and the photo-studio button.
class Lv1GameManager : public engine::Behaviour {
 public:
  static inline const std::string kNextScene = "Lv5";
  static constexpr double kStepGap = 0.5;
  static constexpr float kRodTime = 0.5f;
  static constexpr float kScanTime = 1.5f;

  engine::Ref<ViewItemDisplay> jiaoLian;
  engine::Ref<DragItem> renDragItem;
  engine::Ref<PlotDialogueDisplayCreater> plot_Start1;
  engine::Ref<PlotDialogueDisplayCreater> plot_End1;
  engine::Ref<engine::Transform> chiZi;
  engine::Ref<engine::Transform> chiZiMovePos;
  engine::Ref<engine::Transform> saoMianXian;
  engine::Ref<engine::Transform> saoMianXianMovePos;
  engine::Ref<TiZhiBaoGaoAnim> tiZhiBaoGaoAnim;
  engine::Ref<ViewItemDisplay> zhaoXiangGuanView;
  engine::Event<> finEvent;

  void Play();
  void GamePlay();
  void AnimStart();
  void AnimEnd();
  void BaoGaoEnd();
  void Finish();

 protected:
  void Start() override;
};

}  // namespace game
