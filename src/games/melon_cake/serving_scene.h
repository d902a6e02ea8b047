// Scene "lv5": the stored cake is shown in every picture of the scene, cut for serving in the way
// its melon and variant ask for, and served with a plate, a spoon and a drink picked in turn; each
// pick is stored at once for the eating scene and the showcase. Also what the serving, eating and
// showcase scenes share: the cake's views by choice and the display of a stored pick.
#pragma once

#include <string>
#include <vector>

#include "games/melon_cake/cake_record.h"
#include "platform/engine.h"
#include "platform/ui_widgets.h"

namespace game {

class ArrowBtn_Collider;
class Piont_Image;

// The views of the chosen cake under `host`: "SceneObject/" melon "/" variant first, then the
// views its serving cut draws (the halves, the cut pieces). Missing ones are logged and left out;
// an empty list when the main view is missing.
std::vector<engine::Ref<engine::GameObject>> CakeViews(engine::Transform& host,
                                                       const MelonChoice& choice);
// Loads the stored cake into the views' Dangao_list; each applied value goes to `current` or
// (batter layers) `current_niunai_num` first, as the scenes keep them.
void LoadCakeViews(const std::string& melon,
                   const std::vector<engine::Ref<engine::GameObject>>& views, int& current,
                   int& current_niunai_num);
// A stored pick shown in its picture group: only child `index`, or none for -1 when `noneAllowed`.
// An index outside the group (stored by another build, or edited) shows none and is logged;
// returns whether a child is shown.
bool ShowPick(const engine::Ref<engine::GameObject>& group, int index, bool noneAllowed,
              const std::string& what);

class LV5 : public engine::Behaviour {
 public:
  static inline const std::string kNextScene = "lv6";
  static inline const std::string kTick = "duihao";
  static constexpr float kAwayX = 8;
  static constexpr double kMoveTime = 0.5;
  static constexpr double kFadeTime = 0.2;
  static constexpr float kStraightCutAngle = 78.85f;
  static constexpr double kClickGuard = 0.3;
  static constexpr double kPickerDelay = 0.3;
  static constexpr double kNextDelay = 0.5;
  static constexpr float kScrollDelay = 0.7f;
  static constexpr double kShowPickerDelay = 1;
  static constexpr float kDropInHeight = 10;
  static constexpr double kDropInSoundDelay = 0.3;

  engine::Ref<engine::GameObject> dianzi, shaozi, yinliao;
  engine::Ref<engine::GameObject> dianzi_ui, shaozi_ui, yinliao_ui;
  engine::Ref<engine::GameObject> shou;
  engine::Ref<ArrowBtn_Collider> arrow, arrow1, arrow2;
  engine::Ref<engine::GameObject> dao;
  engine::Ref<engine::GameObject> drop_zhanban;
  engine::Ref<engine::GameObject> jiantou;
  engine::Ref<Piont_Image> piont_image;
  engine::Ref<engine::GameObject> dao_point0;
  engine::Ref<engine::GameObject> qie_dangao;
  engine::Ref<engine::Button> xiayibu;
  std::vector<engine::Ref<engine::GameObject>> _List;
  std::string current_dangao, current_qiefa;
  int index = 0;
  bool isClick = false;
  bool isshaozi = false, isyinliao = false, isdianzi = false;
  int current = 0, current_niunai_num = 0;

  void Drop(std::string name, engine::Ref<engine::Transform> target,
            engine::Ref<engine::Transform> dragged);
  void Load();
  void UIShow();
  void Init_niunai(const engine::Ref<engine::Transform>& parent);
  void Drop_num2(const engine::Ref<engine::Transform>& parent);
  void UI_num1(int i);
  void UI_num2(const engine::Ref<engine::GameObject>& group, int i);
  void UIduihao_num(const engine::Ref<engine::GameObject>& ui, int i);
  void DaoJuLuoXia2(const engine::Ref<engine::Transform>& child);
  void Next();

 protected:
  void Start() override;

 private:
  void SetUpCut();
  void HalvesCut();
  void FirstStraightCut();
  void SecondStraightCut();
  void PathCutDone();
  void KnifeAway();
  void Done(double effectDelay);
  void Pick(int group, int i);
  engine::Ref<engine::GameObject> Under(const std::string& path) const;
};

}  // namespace game
