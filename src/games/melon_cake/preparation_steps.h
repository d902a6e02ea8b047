// The melon preparation steps of "lv1", one per melon and variant. Each is a timeline over the
// same few pieces: the knife armed and taken back, a close-up view behind the dimming mask, a
// round cut, the flesh scraped with a brush on paint canvases, and the completion that offers
// the scene's next button. The scraping steps are reachable through their static `instance`;
// after every brush stroke the canvas calls their JinDu(), which moves the progress bar and
// finishes the scraping at full progress.
#pragma once

#include <functional>
#include <string>

#include "platform/engine.h"
#include "platform/graphics.h"

namespace game {

class ImageChange3;
class ArrowBtn_Collider;
class ArrowOrbitBtn;
class ArrowOrbitBtn_Hide;
class ArrowOrbitBtn_Hide_Collider;
class DragImage_1;

// Progress bar of a scraping step: child 1 of `jdt` is the bar image whose fill shows it.
void ShowScrapeProgress(const engine::Ref<engine::GameObject>& jdt, float progress);

// The pieces every step's timeline is made of.
class PreparationStep : public engine::Behaviour {
 public:
  static constexpr double kCutTime = 1;
  static constexpr double kMoveTime = 0.5;
  static constexpr double kViewDelay = 0.7;
  static constexpr double kFadeTime = 0.3;
  static constexpr float kAway = 8;

  engine::Ref<engine::GameObject> dao;
  engine::Ref<engine::GameObject> mask;
  engine::Ref<engine::GameObject> fushi;
  engine::Ref<engine::GameObject> jdt;
  engine::Ref<engine::GameObject> shou;

  // Whether the completion has run (it runs once per visit).
  bool completed() const { return completed_; }

 protected:
  // A child of `go` at `path`, or none with an error line naming the step.
  engine::Ref<engine::GameObject> Part(const engine::Ref<engine::GameObject>& go,
                                       const std::string& path);
  engine::Ref<DragImage_1> Knife();
  // Hint shown, drag image on; false (logged) when the knife is missing.
  bool ArmKnife();
  // Drag image off and its visual hidden; with `visibleAtHome` the item shows again at home.
  void TakeKnifeBack(bool visibleAtHome);
  void SetKnifeVisible();
  // Subscribes `then` to the finish of the chain component C on `go`; false (logged) without it.
  template <class C>
  bool OnChainFinish(const engine::Ref<engine::GameObject>& go, std::function<void()> then);
  void ShowView(const engine::Ref<engine::GameObject>& go);
  void HideView(const engine::Ref<engine::GameObject>& go);
  void ShowMask();
  void HideMask();
  // The mask, the top view and the round cut 0.7 s later.
  template <class C>
  void OpenTopView(const engine::Ref<C>& roundCut);
  // The bar shown, the canvases started, the brush free to pick up.
  void OpenScraping(const engine::Ref<ImageChange3>& a, const engine::Ref<ImageChange3>& b);
  void SetBrushPress(const engine::Ref<ImageChange3>& canvas, bool on);
  void SetBrushHintAlpha(const engine::Ref<ImageChange3>& canvas, float alpha);
  void PutBrushAway(const engine::Ref<ImageChange3>& canvas);
  // Moves the bar; true once when the scraping has just reached exactly full progress.
  bool ScrapeProgress(float v);
  // Sound and effect now, the next button after `delay`; `before` runs first. Once per visit.
  void Complete(double delay, const std::function<void()>& before = {});
  // Round cut done: `piece` of the top view grows and leaves; 1 s later `after`.
  void RoundCutLifts(const std::string& piece, std::function<void()> after);
  // Runs `action` after `delay` while this step lives.
  void After(double delay, std::function<void()> action);

  bool scraping_ = false;
  bool completed_ = false;
};

// The step of the current scene, set when the step is created; it stays pointing at the last
// visit's step, so callers test it for life.
template <class Step, class Base = PreparationStep>
class ScrapeStepInstance : public Base {
 public:
  static inline engine::Ref<Step> instance;
  using Base::Base;

 protected:
  void Awake() override { instance = static_cast<Step*>(this); }
};

// Knife path across the top, the lid lifts, round cut, scraping on two canvases.
class LidStep : public PreparationStep {
 public:
  engine::Ref<engine::GameObject> dingbu;
  engine::Ref<engine::GameObject> ceshi;
  engine::Ref<ArrowOrbitBtn_Hide> ArrowBtn_Round;
  engine::Ref<ImageChange3> huashua0;
  engine::Ref<ImageChange3> huashua1;
  void JinDu();

 protected:
  explicit LidStep(bool withPulp) : withPulp_(withPulp) {}
  void Start() override;

 private:
  void KnifeDone();
  void RoundCutDone();
  bool withPulp_;
};

class Hamigua1 : public ScrapeStepInstance<Hamigua1, LidStep> {
 public:
  Hamigua1() : ScrapeStepInstance(false) {}
};

class XiGua1 : public ScrapeStepInstance<XiGua1, LidStep> {
 public:
  XiGua1() : ScrapeStepInstance(true) {}
};

// The knife dropped on a target, round cut, scraping on one canvas.
class TianGua1Base : public PreparationStep {
 public:
  engine::Ref<engine::GameObject> gua;
  engine::Ref<engine::GameObject> wa;
  engine::Ref<engine::GameObject> ceshi;
  engine::Ref<ArrowOrbitBtn_Hide> ArrowBtn_Round;
  engine::Ref<engine::GameObject> drop;
  engine::Ref<ImageChange3> huashua0;
};

class TianGua1 : public ScrapeStepInstance<TianGua1, TianGua1Base> {
 public:
  void JinDu();
  // Every drop target of the scene that fires while this step lives lands here.
  void Drop(const engine::Ref<engine::Transform>& target);

 protected:
  void Start() override;

 private:
  bool dropped_ = false;
};

// The knife cuts across, the halves part, one canvas scraped twice.
class HalvesStep : public PreparationStep {
 public:
  struct Offsets {
    bool fillsLower;
    float upperX;
    float lowerX;
    bool movesYz;
    float upperY;
  };

  engine::Ref<engine::GameObject> zhongjianqie;
  engine::Ref<ArrowOrbitBtn_Hide_Collider> ArrowBtn_Round;
  engine::Ref<ImageChange3> huashua0;
  bool isTwo = false;
  void JinDu();

 protected:
  explicit HalvesStep(Offsets offsets) : offsets_(offsets) {}
  void Start() override;

 private:
  void CutDone();
  void FirstPassDone();
  Offsets offsets_;
  bool firstPassEnded_ = false;
};

class Hamigua2 : public ScrapeStepInstance<Hamigua2, HalvesStep> {
 public:
  Hamigua2();
};

class TianGua2 : public ScrapeStepInstance<TianGua2, HalvesStep> {
 public:
  TianGua2();
};

// Knife path, the melon opens in two, scraping with the spoon on two canvases.
class YangJiaoMiGua2Base : public PreparationStep {
 public:
  engine::Ref<engine::GameObject> shang;
  engine::Ref<engine::GameObject> xia;
  engine::Ref<engine::GameObject> shaozi;
  engine::Ref<ImageChange3> huashua0;
  engine::Ref<ImageChange3> huashua1;
};

class YangJiaoMiGua2 : public ScrapeStepInstance<YangJiaoMiGua2, YangJiaoMiGua2Base> {
 public:
  void JinDu();

 protected:
  void Start() override;

 private:
  void KnifeDone();
};

// Two straight cuts of a cylinder, an orbit swipe turns it over, round cut; no scraping.
class XiGua2 : public PreparationStep {
 public:
  engine::Ref<engine::GameObject> yuanzhu;
  engine::Ref<engine::GameObject> Arrow0;
  engine::Ref<engine::GameObject> Arrow1;
  engine::Ref<engine::GameObject> ArrowOrbitRoundBtn;
  engine::Ref<ArrowOrbitBtn_Hide> ArrowBtn_Round;

 protected:
  void Start() override;

 private:
  void FirstCutDone();
  void SecondCutDone();
  void TurnedOver();
};

// The head cut off, an orbit swipe brings up the rind, a round cut hollows it; no scraping.
class YangJiaoMiGua1 : public PreparationStep {
 public:
  engine::Ref<engine::GameObject> qie;
  engine::Ref<engine::GameObject> guapi;
  engine::Ref<engine::GameObject> Arrow0;
  engine::Ref<ArrowOrbitBtn_Hide> ArrowBtn_Round;
  engine::Ref<engine::GameObject> ArrowOrbitRoundBtn;

 protected:
  void Start() override;

 private:
  void TurnedOver();
};

}  // namespace game
