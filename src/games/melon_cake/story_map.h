// The melon story's opening "开场" and its map "选择蜜瓜": the title pops up on the skeletal player
// and the start button leads to the map; there the handbook turns its four pages (one melon
// each) and hands the chosen melon and variant to the cake line, variant 1 of pages 2 to 4 after
// a rewarded video once for good; the map's buttons lead into the line and to the showcase.
#pragma once

#include <string>

#include "platform/engine.h"
#include "platform/ui_events.h"
#include "platform/ui_widgets.h"

namespace game {

class KaiChang : public engine::Behaviour {
 public:
  static inline const std::string kTitleInZ = "anima_zw_tanchu_armature";
  static inline const std::string kTitleInY = "anima_yw_tanchu_armature_复制1";
  static inline const std::string kTitlePulseZ = "anima_zw_suofang_armature";
  static inline const std::string kTitlePulseY = "anima_yw_suofang_armature_复制1";

  engine::Ref<engine::GameObject> kaishi;
  engine::Ref<engine::GameObject> biaoti;
  bool isClick = true;
  engine::Event<> finEvent;

  void Kaishi_();
  void ToScence();
  void Play() {}
  void Finish() { finEvent.Invoke(); }

 protected:
  void Start() override;

 private:
  void Title();
  // The skeletal player on child 0 of the title's child `side`.
  void PlayClip(const char* side, const std::string& clip, int playTimes);
};

class ShouCe : public engine::Behaviour {
 public:
  static constexpr int kPages = 4;
  static inline const std::string kRewardKey = "ditu_";

  int index = 1;
  engine::Ref<engine::Button> left;
  engine::Ref<engine::Button> right;
  engine::Ref<engine::GameObject> fanye;
  engine::Ref<engine::Button> _1;
  engine::Ref<engine::Button> _2;
  engine::Ref<engine::GameObject> duihao1;
  engine::Ref<engine::GameObject> duihao2;
  engine::Ref<engine::GameObject> baibain1;
  engine::Ref<engine::GameObject> baibain2;

  void Init();
  void Right();
  void Left();
  void FanYe(int n);
  void SetBook(engine::Transform* pages, int n);
  void DuiHao(const std::string& pageName);
  void Show_duihao(int n);
  void Animi();
  void Choose(int variant);

 protected:
  void Start() override;

 private:
  engine::Transform* book() const;
  engine::Transform* page(int n) const;
  std::string PageName(int n) const;
  engine::GameObject* Marker(int n) const;
  void MapInput(bool on);
};

class DiTu : public engine::Behaviour {
 public:
  static inline engine::Ref<DiTu> instance;

  engine::Ref<engine::Button> xiayiguan;
  engine::Ref<engine::Button> zhanshigui;
  engine::Ref<engine::GameObject> shuce;
  engine::Ref<engine::GameObject> ceshi;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void Go(const std::string& scene, bool keepPage);
};

}  // namespace game
