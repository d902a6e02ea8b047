// The melon preparation steps that scrape the flesh with the brush canvas. Each step of the
// current scene is reachable through its static `instance`; after every brush stroke the canvas
// calls its JinDu(), which moves the step's progress bar to the share scraped so far.
#pragma once

#include "platform/engine.h"
#include "platform/graphics.h"

namespace game {

class ImageChange3;

// Progress bar of a scraping step: child 1 of `jdt` is the bar image whose fill shows it.
void ShowScrapeProgress(const engine::Ref<engine::GameObject>& jdt, float progress);

// The step of the current scene, set when the step is created; empty once it is gone.
template <class Step>
class ScrapeStepInstance : public engine::Behaviour {
 public:
  static inline engine::Ref<Step> instance;

 protected:
  void Awake() override { instance = static_cast<Step*>(this); }
};

// Scraping on two canvases: the progress is the mean of their painted shares.
class Hamigua1 : public ScrapeStepInstance<Hamigua1> {
 public:
  engine::Ref<engine::GameObject> jdt;
  engine::Ref<ImageChange3> huashua0;
  engine::Ref<ImageChange3> huashua1;
  void JinDu();
};

class XiGua1 : public ScrapeStepInstance<XiGua1> {
 public:
  engine::Ref<engine::GameObject> jdt;
  engine::Ref<ImageChange3> huashua0;
  engine::Ref<ImageChange3> huashua1;
  void JinDu();
};

class YangJiaoMiGua2 : public ScrapeStepInstance<YangJiaoMiGua2> {
 public:
  engine::Ref<engine::GameObject> jdt;
  engine::Ref<ImageChange3> huashua0;
  engine::Ref<ImageChange3> huashua1;
  void JinDu();
};

// Scraping on one canvas.
class TianGua1 : public ScrapeStepInstance<TianGua1> {
 public:
  engine::Ref<engine::GameObject> jdt;
  engine::Ref<ImageChange3> huashua0;
  void JinDu();
  // Every drop target of the scene that fires while this step lives lands here.
  void Drop(const engine::Ref<engine::Transform>& target);
};

// Scraping on one canvas in two rounds.
class Hamigua2 : public ScrapeStepInstance<Hamigua2> {
 public:
  engine::Ref<engine::GameObject> jdt;
  engine::Ref<ImageChange3> huashua0;
  bool isTwo = false;
  void JinDu();
};

class TianGua2 : public ScrapeStepInstance<TianGua2> {
 public:
  engine::Ref<engine::GameObject> jdt;
  engine::Ref<ImageChange3> huashua0;
  bool isTwo = false;
  void JinDu();
};

}  // namespace game
