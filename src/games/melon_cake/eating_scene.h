// Scene "lv6": the served cake on its plate with its spoon and drink. The child eats it bite by
// bite with taps, then drinks by holding the drink, while a bar shows the progress; a cheer
// follows. Then the table can be reset behind a black transition, photographed, or the cake put
// into the showcase. Point_Down1 is the hold-to-drink area, Zha_animi the crumbs of one bite.
#pragma once

#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/graphics.h"
#include "platform/ui_events.h"
#include "platform/ui_widgets.h"

namespace game {

class BlackViewTransition;

class LV6 : public engine::Behaviour {
 public:
  static inline const std::string kNextScene = "lv7";
  static inline const std::string kSavkey = "Savkey";
  static constexpr double kCheerDelay = 0.5;
  static constexpr double kCheerTime = 1.5;
  static constexpr int kFireworks = 20;
  static constexpr double kButtonStep = 0.2;
  static constexpr double kBiteFade = 0.2;
  static constexpr double kBarTime = 0.25;
  static constexpr float kLidLift = 10;
  static constexpr double kLidTime = 0.5;
  static constexpr float kDrinkRate = 0.5f;

  static inline engine::Ref<LV6> instance;
  engine::Ref<engine::GameObject> jindu;
  engine::Ref<engine::Button> xiangji;
  engine::Ref<engine::Button> chi;
  engine::Ref<engine::Button> chongzhi;
  engine::Ref<engine::Button> zhanshi;
  engine::Ref<engine::GameObject> shou_chi;
  engine::Ref<engine::GameObject> shou_he;
  engine::Ref<engine::Image> current_yinliao;
  float jindu_num = 0;
  int chi_num = 0;
  int chi_max = 0;
  bool isHe_ok = false;
  engine::Ref<engine::GameObject> heyinliao;
  engine::Ref<engine::GameObject> chidangao;
  engine::Ref<engine::GameObject> yinliao;
  engine::Ref<engine::GameObject> dianzi;
  engine::Ref<engine::GameObject> shaozi;
  engine::Ref<BlackViewTransition> blackView;
  engine::Ref<engine::CanvasGroup> zhazha;
  engine::Ref<engine::GameObject> zha_animi;
  std::vector<engine::Ref<engine::GameObject>> _List;
  std::string current_dangao, current_qiefa;
  int current = 0, current_niunai_num = 0;

  void ShowChongzhi();
  void Showchi();
  void HideChongzhi();
  void Hidechi();
  void Chi();
  void He();
  void ShowJieShu();
  void Shou_chi(int n);
  void Init();
  void Init2();
  void Load();
  void Init_niunai(const engine::Ref<engine::Transform>& parent);
  void Drop_num2(const engine::Ref<engine::Transform>& parent);
  void UI_num2(const engine::Ref<engine::GameObject>& group, int i);
  // The drink's progress as the hold area moves it: the liquid and the bar follow.
  void SetDrink(float progress);
  void DrinkDone();
  bool HasDrink() const { return static_cast<bool>(current_yinliao); }

  void EatStart();
  void Reset();
  void Photo();
  void ShowInShowcase();

 protected:
  void Awake() override;
  void Start() override;

 private:
  void ShowGroup(const engine::Ref<engine::Button>& first);
  void HideGroup(const engine::Ref<engine::Button>& first);
  void SetBar(float fill);
  engine::Ref<engine::Image> Bar() const;
  engine::Ref<engine::Transform> DrinkLid() const;
  const class Chi_list* Slices() const;
  int drink_ = -1;
};

class Point_Down1 : public engine::Behaviour,
                    public engine::PointerDownHandler,
                    public engine::PointerUpHandler {
 public:
  bool isPlay = false;

  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;

 protected:
  void Update() override;
};

class Zha_animi : public engine::Behaviour {
 public:
  static constexpr double kLegTime = 0.2;
  static constexpr double kFadeTime = 0.1;

  engine::Ref<engine::Transform> tran0, tran1, tran7;
  engine::Ref<engine::Transform> tran2, tran3, tran8;
  engine::Ref<engine::Transform> tran5, tran6, tran9;

  void Play();
};

}  // namespace game
