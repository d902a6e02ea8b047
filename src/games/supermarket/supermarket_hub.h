// The hub: the supermarket's floor plan in the scene "Map". It shows the day held by the day
// manager (shelf looks by level, the pending cleaning task, the shelves to restock, the customer
// and what the customer wants next, the day number and the summary), sends the child into the
// shelf scenes through the manager, runs the two in-hub cleaning games, and moves the day on
// with its step routine each time the hub comes up or an in-hub step ends.
#pragma once

#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/graphics.h"
#include "platform/ui_events.h"
#include "platform/ui_widgets.h"

namespace game {

class LanZiZhengLiGame;
class QingJieGongJuGame;
class ViewItemDisplay;

class SupermarketDisplayCtrl : public engine::Behaviour {
 public:
  enum class BtnPackEnum : std::int32_t { ShengJi = 0, QingJie = 1, BuHuo = 2 };

  static inline const std::string kPopInKey = "ShowBtnAnim";
  static constexpr double kPopInInterval = 0.2;
  static constexpr float kPopInTime = 0.5f;
  static constexpr double kNextCustomerDelay = 2;
  static constexpr double kDayNumberDelay = 0.5;
  static constexpr double kDayNumberShowTime = 2;
  static constexpr float kLookRise = 25;
  static constexpr float kLookFadeTime = 0.5f;
  static constexpr double kLookSettleDelay = 0.5;

  // The hub of the loaded scene; empty once that scene is unloaded.
  static inline engine::Ref<SupermarketDisplayCtrl> Instance;

  engine::Ref<engine::GameObject> btnPack;
  engine::Ref<ViewItemDisplay> renShuView;
  engine::Ref<engine::Text> renShuTxt;
  engine::Ref<engine::Button> lvUpBtn;
  engine::Ref<engine::Button> huanZhuangBtn;
  engine::Ref<engine::GameObject> shengJiBtnPack;
  engine::Ref<engine::Button> shengJiPackShowBtn;
  engine::Ref<engine::Button> tangGuoLvUpBtn, yinLiaoLvUpBtn, shuiGuoLvUpBtn, shuCaiLvUpBtn,
      tiaoLiaoLvUpBtn, riYongPinLvUpBtn, bingGuiLvUpBtn, xiaoShangPinLvUpBtn, dianZiLvUpBtn;
  std::vector<engine::Ref<engine::GameObject>> yinLiaoArray, shuiGuoArray, shuCaiArray,
      TiaoLiaoArray, RiYongPinArray, bingGuiArray, tangGuoArray, xiaoShangPinArray, dianZiArray;
  engine::Ref<engine::GameObject> qingJieBtnPack;
  engine::Ref<engine::Button> yinLiaoQingJieBtn, shuiGuoQingJieBtn, shuCaiQingJieBtn,
      tiaoLiaoQingJieBtn, riYongPinQingJieBtn, bingGuiQingJieBtn, shouYinTaiQingJieBtn,
      chengZhongTaiQingJieBtn, gouWuLanBtn;
  engine::Ref<LanZiZhengLiGame> lanZiZhengLiGame;
  engine::Ref<engine::Button> qingJieGongJuBtn;
  std::vector<engine::Ref<engine::GameObject>> laJiArray;
  engine::Ref<QingJieGongJuGame> qingJieGongJuGame;
  engine::Ref<engine::GameObject> buHuoBtnPack;
  engine::Ref<engine::Button> tangGuoBuHuoBtn, yinLiaoBuHuoBtn, shuiGuoBuHuoBtn, shuCaiBuHuoBtn,
      tiaoLiaoBuHuoBtn, riYongPinBuHuoBtn, bingGuiBuHuoBtn, xiaoShangPinBuHuoBtn, dianZiBuHuoBtn;
  engine::Ref<engine::GameObject> gouMaiBtnPack;
  engine::Ref<engine::Button> tangGuoGouMaiBtn, yinLiaoGouMaiBtn, shuiGuoGouMaiBtn, shuCaiGouMaiBtn,
      tiaoLiaoGouMaiBtn, riYongPinGouMaiBtn, bingGuiGouMaiBtn, xiaoShangPinGouMaiBtn,
      dianZiGouMaiBtn;
  engine::Ref<engine::Button> chengZhongBtn, fuZhangBtn;
  engine::Ref<ViewItemDisplay> xiangFaKuangView;
  engine::Ref<engine::Button> yunYingBtn;
  engine::Ref<ViewItemDisplay> offView;
  engine::Ref<ViewItemDisplay> tianShuView;
  engine::Ref<engine::Text> tianShuTxt;
  engine::Ref<ViewItemDisplay> zongJieView;
  engine::Ref<engine::Text> zongJieRenShuTxt, zongJieHuaFeiTxt, zongJieZhuanQianTxt;
  engine::Ref<engine::Button> kuCunBtn;
  std::vector<engine::Ref<engine::GameObject>> showBtnList;
  engine::Event<> finEvent;

  void Play();
  void UpdateAllBtn();
  void UpdateRenShuTxt();
  void BtnPackChange(BtnPackEnum packType);
  void ShowLvUpView();
  void UpdateQingJieBtns();
  void ChangeItemDisplay(const engine::Ref<engine::Button>& btn, bool isShow);
  void UpdateBuHuoBtns();
  void UpdateLvBtns();
  void UpdateLvBtn(const engine::Ref<engine::Button>& btn, int Lv, int spendG1, int spendGC2,
                   int spendGC3);
  void HideBuyBtn();
  void ShowBuyBtn(const std::string& shelfName);
  bool Part1FinishCheck() const;
  void ChildGameStart();
  void ChildGameEnd();
  void GouWuLanGameStart();
  void GouWuLanGameOver();
  void QingJieGongJuGameOver();
  void GouWuLanGameInit();
  void DisplayUpdate();
  void YinLiaoUpdate(int index, bool withEffect) { ChangeItem(yinLiaoArray, index, withEffect); }
  void TangGuoUpdate(int index, bool withEffect) { ChangeItem(tangGuoArray, index, withEffect); }
  void ShuiGuoUpdate(int index, bool withEffect) { ChangeItem(shuiGuoArray, index, withEffect); }
  void ShuCaiUpdate(int index, bool withEffect) { ChangeItem(shuCaiArray, index, withEffect); }
  void TiaoLiaoUpdate(int index, bool withEffect) { ChangeItem(TiaoLiaoArray, index, withEffect); }
  void RiYongPinUpdate(int index, bool withEffect) {
    ChangeItem(RiYongPinArray, index, withEffect);
  }
  void BingGuiUpdate(int index, bool withEffect) { ChangeItem(bingGuiArray, index, withEffect); }
  void XiaoShangPinUpdate(int index, bool withEffect) {
    ChangeItem(xiaoShangPinArray, index, withEffect);
  }
  void DianZiUpdate(int index, bool withEffect) { ChangeItem(dianZiArray, index, withEffect); }
  void ChangeItem(const std::vector<engine::Ref<engine::GameObject>>& array, int index,
                  bool withEffect);
  // The looks of a category key's shelf, compared exactly; none for another key.
  const std::vector<engine::Ref<engine::GameObject>>* ArrayOf(std::string_view key) const;
  void Finish() { finEvent.Invoke(); }

  // Test operations: wired in no shipped scene.
  void AddGolds100();
  void TestPart2Start();
  void CustomerClear();

 protected:
  void Awake() override { Instance = this; }
  void Start() override;
  void Update() override;

 private:
  void OpenShop();
  // After a customer has left: the next customer, or the summary when none is left.
  void NextCustomer();
  void StartCleaningTools();
  // One run of the step routine; false when it must start over at its first step.
  bool Step();
};

}  // namespace game
