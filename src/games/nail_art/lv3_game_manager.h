// The makeover level: an opening dialogue on the story stage, then the makeover stage where the
// child designs the nails of five fingers (phase 1) and picks a tattoo and a ring on the hand
// (phase 2), then back to the story stage for the closing dialogue and the victory panel. The
// painters and the choice buttons read and write the selection state and flags through Instance.
#pragma once

#include <array>
#include <string>

#include "platform/engine.h"
#include "platform/ui_widgets.h"

namespace game {

class PlotDialogueDisplayCreater;
class ViewItemDisplay;

class Lv3GameManager : public engine::Behaviour {
 public:
  static inline engine::Ref<Lv3GameManager> Instance;

  static inline const std::string kTemplate = "shouzhi";
  static inline const std::string kStageSound = "场景转换";
  static constexpr int kFingers = 5;
  static inline const std::array<std::string, kFingers> kSaveKeys = {
      "damuzhiSave", "shizhiSave", "zhongzhiSave", "wumingzhiSave", "xiaozhiSave"};
  static inline const std::array<std::string, kFingers> kFingerNames = {
      "damuzhi", "shizhi", "zhongzhi", "wumingzhi", "xiaozhi"};
  // The passed level recorded when the level ends.
  static constexpr int kLevel = 3;

  engine::Ref<engine::GameObject> sceneObjectBase;

  // Bound when the component is created.
  engine::Ref<PlotDialogueDisplayCreater> plot0;
  engine::Ref<PlotDialogueDisplayCreater> plot1;
  engine::Ref<engine::GameObject> mask;
  engine::Ref<engine::GameObject> changjing;
  engine::Ref<engine::GameObject> selinna, youjinna, yuesefen;
  engine::Ref<engine::GameObject> huoEffect;
  engine::Ref<engine::GameObject> okBtn;
  engine::Ref<engine::GameObject> ok0, ok1, ok2, ok3, ok4;
  engine::Ref<engine::GameObject> okComplete, okComplete2, lastBtn;
  engine::Ref<engine::GameObject> resetBtn, copyBtn;
  engine::Ref<engine::GameObject> mask2;
  engine::Ref<engine::GameObject> meijiachangjing;

  // Bound when the makeover stage is built.
  engine::Ref<engine::GameObject> shouzhi;
  engine::Ref<engine::GameObject> shou;
  engine::Ref<ViewItemDisplay> shouDisplay;
  engine::Ref<engine::GameObject> UI;
  engine::Ref<engine::GameObject> damuzhi, shizhi, zhongzhi, wumingzhi, xiaozhi;
  engine::Ref<ViewItemDisplay> damuzhiDisplay, shizhiDisplay, zhongzhiDisplay, wumingzhiDisplay,
      xiaozhiDisplay;
  engine::Ref<engine::GameObject> damuzhi_show, shizhi_show, zhongzhi_show, wumingzhi_show,
      xiaozhi_show;
  engine::Ref<engine::GameObject> damuzhi_zhijiaxingzhuang;
  engine::Ref<engine::GameObject> zhijiayanse1, zhijiayanse2, zhijiayanse3, zhijiayanse4,
      zhijiayanse5, zhijiayanse6;
  engine::Ref<engine::GameObject> zhijiashua;
  engine::Ref<engine::GameObject> liangfenshua;
  engine::Ref<engine::GameObject> wenshen;
  engine::Ref<engine::GameObject> jiezhi;
  engine::Ref<engine::GameObject> leftBtn, rightBtn;
  engine::Ref<engine::GameObject> UIMain0, UIMain1, UIMain2;
  engine::Ref<engine::GameObject> sceondUI;
  engine::Ref<engine::GameObject> shouzhangtishitu;
  engine::Ref<engine::GameObject> shouzhang;
  engine::Ref<engine::GameObject> duihao;
  engine::Ref<engine::GameObject> apply, cancel;
  engine::Ref<engine::GameObject> xiaojiantou;
  engine::Ref<engine::GameObject> zhijia;
  engine::Ref<engine::Slider> slider;
  engine::Ref<engine::GameObject> slider_hand;
  engine::Ref<engine::GameObject> selinnaTarget, youjinnaTarget;
  engine::Ref<engine::GameObject> yanseBase;

  // Selection state of the open finger.
  engine::Ref<engine::GameObject> zhijiaTemp;
  engine::Ref<engine::GameObject> zhijiaTanchuTemp;
  std::string savekey;
  engine::Ref<engine::GameObject> zhijiaTanchuTemp_xingzhuang, zhijiaTanchuTemp_tiezhi,
      zhijiaTanchuTemp_huawen, zhijiaTanchuTemp_baoshi;
  engine::Ref<engine::GameObject> zhijiaSelected;
  engine::Ref<engine::GameObject> zhijiashuaTemp;
  engine::Ref<engine::GameObject> tiezhiAndBaoshiTemp;

  bool isBishuaDrag = false;
  bool isLiangfenshuaDrag = false;
  bool isBtnShow = false;
  bool xingzhuangClick = false, zhijiayouClick = false, tiezhiClick = false, huawenClick = false,
       baoshiClick = false, fenseClick = false, wenshenClick = false, jiezhiClick = false;
  bool isSliderShow = false, sliderFirstShow = false, tiezhiChange = false, baoshichange = false;
  bool isDuihaoSelected = false, isApplyAndCancelListener = false;
  bool completeBtnclick = false, completeBtn2Click = false, lastBtnClick = false;

  void Plot();
  void ChangjingMask();
  void LoadSources();
  void Find();
  void UIBaseShow();
  void UIBaseHide();
  void SecondUIHide();
  void SecondUIHide2();
  void CompleteBtnCheck();
  void CompleteBtnCheck2();
  void ChangjingMask2();
  void ResetZhijia();
  void ResetColor(const engine::Ref<engine::GameObject>& zhitou);
  void ZhijiaSelectedFind();
  void Changjingchange2();

  // Per-finger save and copy.
  void Texture2DSl(const engine::Ref<engine::GameObject>& zhitou,
                   const engine::Ref<engine::GameObject>& zhitou_show);
  void Texture2DS(const engine::Ref<engine::GameObject>& zhitou,
                  const engine::Ref<engine::GameObject>& zhitou_show);
  void Texture2DL(const engine::Ref<engine::GameObject>& zhitou,
                  const engine::Ref<engine::GameObject>& zhitou_show);
  void Copy();
  void DuihaoShow();
  void ApplyAndCancel();
  void ChangjingChange();
  void CopyGongneng(const std::string& name);
  void ImageExchange(const engine::Ref<engine::GameObject>& shouzhi);

  // Opening finger k (0..4) from the hand; ignored while a finger is open or the stage changes.
  void OpenFinger(int k);
  // Confirming finger k with its OK button.
  void ConfirmFinger(int k);

  // Finger k's objects (none for k outside 0..4).
  engine::Ref<engine::GameObject> Closeup(int k) const;
  engine::Ref<engine::GameObject> Twin(int k) const;
  engine::Ref<engine::GameObject> OkButton(int k) const;
  engine::Ref<ViewItemDisplay> CloseupDisplay(int k) const;
  // The finger index named "0".."4", or -1.
  static int FingerIndex(const std::string& name);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Ref<engine::GameObject> Bind(const engine::Ref<engine::GameObject>& under,
                                       const std::string& path) const;
  // Gives the painters of kind P on the close-ups the brush being dragged.
  template <class P>
  void HandBrush(const engine::Ref<engine::GameObject>& brush) {
    if (!shouzhi) return;
    for (auto& p : shouzhi->GetComponentsInChildren<P>(true))
      if (p->bishua != brush) p->SetBrush(brush);
  }
  void EndPhase1();
  void BackToPhase1();
  void EndMakeover();
  void EndLevel();
  void CopyClick();
  void Tick(const engine::Ref<engine::GameObject>& tick);
  void ApplyClick();
  void CancelClick();
  void ClearTicks();

  bool fingerOpen_ = false;
  bool changing_ = false;
};

}  // namespace game
