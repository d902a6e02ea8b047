// The batter scene "lv2": one controller runs the stations as a timeline. The child cracks three
// eggs and separates them, pours one of four milks (the batter kind of the whole cake line),
// pours sugar, sieves flour, whisks, whips the whites with lemon and sugar, folds the meringue
// into the batter in two passes with a pour between them, and moves on to "lv3". Once the batter
// has been finished on this device a rewarded video can skip the scene.
#pragma once

#include <functional>
#include <string>

#include "platform/engine.h"
#include "platform/ui_events.h"

namespace game {

class DragImage_1;

// The eggs' shared dragged visual: knocks twice, opens and empties itself, then slides away and
// takes the pose the next egg starts from.
class DaJiDan : public engine::Behaviour {
 public:
  static constexpr double kStepTimes[] = {0.3, 0.4, 0.2, 0.5, 0.4, 0.5, 0.5};

  engine::Ref<engine::GameObject> point0;
  engine::Ref<engine::GameObject> point1;
  engine::Ref<engine::GameObject> point2;
  engine::Ref<engine::Transform> danke1;
  engine::Ref<engine::Transform> danke2;
  engine::Ref<engine::Transform> danye;
  engine::Ref<engine::Transform> jiandan_yz;
  engine::Event<> finishEvent;

  void Play();

 private:
  void Knock(int step);
};

class LV2 : public engine::Behaviour {
 public:
  static inline const std::string kNextScene = "lv3";
  static inline const std::string kFinishedKey = "tiaoguo";
  static inline const std::string kMilkLog = "进入牛奶量杯";
  static inline const std::string kDoneLog = "next";
  static constexpr double kFollowUp = 0.7;
  static constexpr double kMove = 0.5;
  static constexpr float kOffRight = 8;
  static constexpr float kOffLeft = -8;

  static inline engine::Ref<LV2> instance;

  engine::Ref<engine::GameObject> mask_tiaoguo;
  engine::Ref<engine::GameObject> tiaoguo;
  engine::Ref<engine::GameObject> tiaoguoBtn;
  engine::Ref<engine::GameObject> danqing;
  engine::Ref<engine::GameObject> wan;
  engine::Ref<engine::GameObject> fenliqi;
  engine::Ref<engine::GameObject> fenliqi_point0;
  engine::Ref<engine::GameObject> fenliqi_point1;
  engine::Ref<engine::GameObject> fenliqi_point2;
  engine::Ref<engine::GameObject> jidan0;
  engine::Ref<engine::GameObject> jidan1;
  engine::Ref<engine::GameObject> jidan2;
  engine::Ref<engine::GameObject> dadan;
  engine::Ref<engine::GameObject> drop_fenliqi;
  engine::Ref<engine::GameObject> drop_danqingwan;
  engine::Ref<engine::GameObject> drop_danhuangwan;
  engine::Ref<engine::GameObject> shou_fenliqi0;
  engine::Ref<engine::GameObject> shou_fenliqi1;
  engine::Ref<engine::GameObject> shou_danqing;
  engine::Ref<engine::GameObject> shou_danhuang;
  engine::Ref<engine::GameObject> jindu;
  engine::Ref<engine::GameObject> mask;
  engine::Ref<engine::GameObject> daoniunai;
  engine::Ref<engine::GameObject> drop_daoniunai;
  engine::Ref<engine::GameObject> dao_point1;
  engine::Ref<engine::GameObject> daotangmianfen;
  engine::Ref<engine::GameObject> tangwan;
  engine::Ref<engine::GameObject> mianfen;
  engine::Ref<engine::GameObject> lvwang1;
  engine::Ref<engine::GameObject> drop_daotangmianfen;
  engine::Ref<engine::GameObject> point_image;
  engine::Ref<engine::GameObject> jiantou;
  engine::Ref<engine::GameObject> dadanqi;
  engine::Ref<engine::GameObject> jiaoban;
  engine::Ref<engine::GameObject> dafadanqing;
  engine::Ref<engine::GameObject> ningmeng;
  engine::Ref<engine::GameObject> drop_dafadanqing;
  engine::Ref<engine::GameObject> danqing_dafadanqing;
  engine::Ref<engine::GameObject> dadanqi_dafadanqing;
  engine::Ref<engine::GameObject> tangwan_dafadanqing;
  engine::Ref<engine::GameObject> mask_tangwan_dafadanqing;
  engine::Ref<engine::GameObject> tankuang_tangwan_dafadanqing;
  engine::Ref<engine::GameObject> danbaimianfenhunhe;
  engine::Ref<engine::GameObject> wan_danbaimianfenhunhe;
  engine::Ref<engine::GameObject> danqing_danbaimianfenhunhe;
  engine::Ref<engine::GameObject> chanzi;
  engine::Ref<engine::GameObject> drop_danbaimianfenhunhe;
  engine::Ref<engine::GameObject> drop1_danbaimianfenhunhe;
  engine::Ref<engine::GameObject> drop2_danbaimianfenhunhe;
  engine::Ref<engine::GameObject> drop4_danbaimianfenhunhe;
  engine::Ref<engine::GameObject> jiaoban_danbaimianfenhunhe;
  engine::Ref<engine::GameObject> mask_danbaimianfenhunhe;
  engine::Ref<engine::GameObject> xiayibu;
  int count = 0;
  int niunai_num = 0;
  bool isJiDan = false;
  bool isShaoZi = false;
  bool isJiaoBan_wan1 = false;
  bool isJiaoBan_wan0 = false;
  bool isDanbaishang = false;

  // Drops routed by the drop target's parent name: (target, dragged item).
  void Drop(engine::Ref<engine::Transform> target, engine::Ref<engine::Transform> item);
  void Drop_daoniunai(engine::Ref<engine::Transform> target, engine::Ref<engine::Transform> item);
  void Drop_daotangmianfen(engine::Ref<engine::Transform> target,
                           engine::Ref<engine::Transform> item);
  void Drop_dafadanqing(engine::Ref<engine::Transform> target, engine::Ref<engine::Transform> item);
  void Drop_shaozi(engine::Ref<engine::Transform> target, engine::Ref<engine::Transform> item);
  // Prepares the folding popup for the yolk batter ("danhuang") or the white bowl (any other).
  void Init_jiaoban(const std::string& name);
  void ToScence();
#ifdef GAME_DEBUG_SHORTCUTS
  // Jumps to the sugar station, or to the folding, as if all before were done with kind 1.
  void CeShi();
  void CeShi2();
#endif

 protected:
  void Awake() override;
  void Start() override;

 private:
  void WireSkip();
  void Listen();
  void ArmEgg(int i);
  void CrackFinished();
  void SeparatorAtWhiteBowl();
  void SeparatorAtYolkBowl();
  void ToMilk();
  void PourMilk(engine::Ref<engine::GameObject> visual);
  void PourSugar(engine::Ref<engine::GameObject> visual, engine::Ref<engine::Transform> target,
                 engine::Ref<engine::GameObject> bowl, const engine::Ref<engine::GameObject>& group,
                 bool whites);
  void PlaceSieve(engine::Ref<engine::GameObject> visual, engine::Ref<engine::Transform> target);
  void PourFlour(engine::Ref<engine::GameObject> visual);
  void SiftingFinished();
  void WhiskingFinished();
  void SqueezeLemon(engine::Ref<engine::GameObject> visual, engine::Ref<engine::Transform> target);
  void WhippingBegins();
  void WhippingFinished();
  void Scoop(engine::Ref<DragImage_1> spatula);
  void PutIn(engine::Ref<engine::GameObject> visual, bool withSound, std::function<void()> then);
  void SpatulaPutDown();
  void OpenFirstPass(bool held);
  void FoldingFinished();
  void PourBatter();
  void ArmSecondPass();

  // Set by the first arrival of the loaded spatula at the main bowl, whichever path it took.
  bool putIn_ = false;
};

}  // namespace game
