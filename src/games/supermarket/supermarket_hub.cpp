/*
 * Drives the shop's hub screen: it reads the day from the shared manager, shows the buttons and
 * views that fit it, and sends taps on to the manager, a scene load or an in-hub game. Play is the
 * centre: it repeats Step until the customer step settles, then refreshes the buttons and picks a
 * button pack. Progress is kept in the manager and not on the screen, so running Play again picks
 * the day up where it stands. Cleaning buttons take a detour: a refresh hides and queues them, and
 * Update pops them in one by one. Delayed calls and the in-hub games' end events lead back into
 * Play.
 */
#include "games/supermarket/supermarket_hub.h"

#include "core/delay_call.h"
#include "core/my_play_sound.h"
#include "core/my_widget.h"
#include "core/object_tools.h"
#include "core/scene_loader.h"
#include "data/gold_coin.h"
#include "games/supermarket/basket_tidying.h"
#include "games/supermarket/cleaning_tools.h"
#include "games/supermarket/customer_display.h"
#include "games/supermarket/lv_up.h"
#include "games/supermarket/supermarket_game_manager.h"
#include "platform/canvas.h"
#include "platform/registry.h"
#include "platform/tween.h"
#include "presentation/particle_manager.h"
#include "presentation/view_item_display.h"

namespace game {

using engine::Ref;
using Looks = std::vector<Ref<engine::GameObject>>;

namespace {

// An unassigned button is skipped, so a scene may leave out buttons. The whole game object is
// switched, not just the button component.
void SetShown(const Ref<engine::Button>& btn, bool on) {
  if (btn) btn->gameObject().SetActive(on);
}

void SetShown(const Ref<engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

void SetText(const Ref<engine::Text>& t, const std::string& s) {
  if (t) t->set_text(s);
}

// Handlers call this when they run instead of capturing a manager while Start wires them.
Ref<SupermarketGameManager> Manager() {
  return SupermarketGameManager::Instance();
}

}  // namespace

// The table holds references, so no look list is copied, and the pointer returned is to the member
// itself and stays good after the local table is gone. It must not outlive this screen.
const Looks* SupermarketDisplayCtrl::ArrayOf(std::string_view key) const {
  const std::pair<const std::string&, const Looks&> rows[] = {
      {MyConst::yinLiaoKey, yinLiaoArray},   {MyConst::tangGuoKey, tangGuoArray},
      {MyConst::shuiGuoKey, shuiGuoArray},   {MyConst::ShuCaiKey, shuCaiArray},
      {MyConst::TiaoLiaoKey, TiaoLiaoArray}, {MyConst::RiYongPinKey, RiYongPinArray},
      {MyConst::BingGuiKey, bingGuiArray},   {MyConst::XiaoShangPinKey, xiaoShangPinArray},
      {MyConst::DianZiKey, dianZiArray},
  };
  for (const auto& [k, looks] : rows)
    if (k == key) return &looks;
  // A key that is not one of the nine shelves gives null, so callers have to check.
  return nullptr;
}

// Sets the shelf looks from the stored levels, then wires the buttons. It does not run Play, so
// the day's step is not applied here.
void SupermarketDisplayCtrl::Start() {
  DisplayUpdate();
  Ref<SupermarketDisplayCtrl> self = this;
  auto on = [](const Ref<engine::Button>& btn, std::function<void()> action) {
    if (btn) btn->onClick.AddListener(std::move(action));
  };
  // The listener stores its own copies of key and type. Only this wiring helper refers to the
  // local `on`, which is why it must not be kept beyond Start.
  auto enter = [&on](const Ref<engine::Button>& btn, const std::string& key, GameType type) {
    on(btn, [key, type] { Manager()->QingJieGameStart(key, type); });
  };
  on(huanZhuangBtn, [] { MySceneLoader::LoadScene(MyConst::kDressUpScene); });
  const std::pair<const Ref<engine::Button>&, const std::string&> lvUps[] = {
      {tangGuoLvUpBtn, MyConst::tangGuoKey},   {yinLiaoLvUpBtn, MyConst::yinLiaoKey},
      {shuiGuoLvUpBtn, MyConst::shuiGuoKey},   {shuCaiLvUpBtn, MyConst::ShuCaiKey},
      {tiaoLiaoLvUpBtn, MyConst::TiaoLiaoKey}, {riYongPinLvUpBtn, MyConst::RiYongPinKey},
      {bingGuiLvUpBtn, MyConst::BingGuiKey},   {xiaoShangPinLvUpBtn, MyConst::XiaoShangPinKey},
      {dianZiLvUpBtn, MyConst::DianZiKey},
  };
  for (const auto& [btn, key] : lvUps) {
    // The binding only refers to the table's entry; the copy gives the listener a string of its
    // own that lasts after Start returns.
    std::string k = key;
    on(btn, [k] { Manager()->LvUpBtnClick(k); });
  }
  on(shengJiPackShowBtn, [self] {
    if (self) self->ShowLvUpView();
  });
  // Eight cleaning tasks go through the manager with a key and QingJie. The other two, tools and
  // baskets, are played on this screen and so get their own handlers below.
  enter(shouYinTaiQingJieBtn, MyConst::shouYinTaiKey, GameType::QingJie);
  enter(chengZhongTaiQingJieBtn, MyConst::chengZhongTaiKey, GameType::QingJie);
  enter(yinLiaoQingJieBtn, MyConst::yinLiaoKey, GameType::QingJie);
  enter(shuiGuoQingJieBtn, MyConst::shuiGuoKey, GameType::QingJie);
  enter(shuCaiQingJieBtn, MyConst::ShuCaiKey, GameType::QingJie);
  enter(tiaoLiaoQingJieBtn, MyConst::TiaoLiaoKey, GameType::QingJie);
  enter(riYongPinQingJieBtn, MyConst::RiYongPinKey, GameType::QingJie);
  enter(bingGuiQingJieBtn, MyConst::BingGuiKey, GameType::QingJie);
  on(qingJieGongJuBtn, [self] {
    if (self) self->StartCleaningTools();
  });
  on(gouWuLanBtn, [self] {
    if (self) self->GouWuLanGameStart();
  });
  const std::pair<const Ref<engine::Button>&, const std::string&> buHuo[] = {
      {tangGuoBuHuoBtn, MyConst::tangGuoKey},   {yinLiaoBuHuoBtn, MyConst::yinLiaoKey},
      {shuiGuoBuHuoBtn, MyConst::shuiGuoKey},   {shuCaiBuHuoBtn, MyConst::ShuCaiKey},
      {tiaoLiaoBuHuoBtn, MyConst::TiaoLiaoKey}, {riYongPinBuHuoBtn, MyConst::RiYongPinKey},
      {bingGuiBuHuoBtn, MyConst::BingGuiKey},   {xiaoShangPinBuHuoBtn, MyConst::XiaoShangPinKey},
      {dianZiBuHuoBtn, MyConst::DianZiKey},
  };
  // Restocking and buying use the same nine shelf keys; only the game type tells the manager which
  // of the two is wanted.
  for (const auto& [btn, key] : buHuo)
    enter(btn, key, GameType::BuHuo);
  const std::pair<const Ref<engine::Button>&, const std::string&> buy[] = {
      {tangGuoGouMaiBtn, MyConst::tangGuoKey},   {yinLiaoGouMaiBtn, MyConst::yinLiaoKey},
      {shuiGuoGouMaiBtn, MyConst::shuiGuoKey},   {shuCaiGouMaiBtn, MyConst::ShuCaiKey},
      {tiaoLiaoGouMaiBtn, MyConst::TiaoLiaoKey}, {riYongPinGouMaiBtn, MyConst::RiYongPinKey},
      {bingGuiGouMaiBtn, MyConst::BingGuiKey},   {xiaoShangPinGouMaiBtn, MyConst::XiaoShangPinKey},
      {dianZiGouMaiBtn, MyConst::DianZiKey},
  };
  for (const auto& [btn, key] : buy)
    enter(btn, key, GameType::GouWu);
  // Weighing and paying are entered as GouWu too, but with the scale's and the cashier's key in
  // place of a shelf key.
  enter(chengZhongBtn, MyConst::chengZhongTaiKey, GameType::GouWu);
  enter(fuZhangBtn, MyConst::shouYinTaiKey, GameType::GouWu);
  on(kuCunBtn, [] { MySceneLoader::LoadScene(MyConst::kStoreroomScene); });
  on(yunYingBtn, [self] {
    if (self) self->OpenShop();
  });
  GoldCoinDisplay::Instance()->UpdateValue(false);
}

void SupermarketDisplayCtrl::Update() {
  // The limiter is asked first, so a button queued just after a pop-in still waits its turn.
  if (!LimitExec::Instance()->IsUsable(kPopInKey, kPopInInterval, this)) return;
  // The limiter has already been asked by now, even when nothing is queued.
  if (showBtnList.empty()) return;
  Ref<engine::GameObject> btn = showBtnList.front();
  // Taking from the front keeps the order in which UpdateQingJieBtns queued the buttons.
  showBtnList.erase(showBtnList.begin());
  // An entry whose button is gone is dropped and uses up this turn; the next one waits for the
  // limiter again.
  if (!btn) return;
  // The scale goes to zero before the object is switched on, otherwise the button would flash at
  // full size before growing.
  btn->transform().set_localScale({0, 0, 0});
  engine::tweens::ScaleTo(btn->transform(), 1.0f, kPopInTime);
  btn->SetActive(true);
}

// ---- The step routine ----

void SupermarketDisplayCtrl::Play() {
  // A customer step that changes starts the routine over; each restart moves the step forward,
  // so this ends after at most two rounds.
  for (int round = 0; round < 4 && !Step(); ++round) {
  }
  // Runs after the step has settled, so the buttons reflect whatever Step changed in the manager,
  // such as the tasks set up by Part1Init.
  UpdateAllBtn();
  // Parts -1 and 0 get the cleaning pack, later parts the restocking pack. This also closes an
  // open upgrade pack.
  BtnPackChange(Manager()->currentPartIndex <= SupermarketGameManager::kPartCleaning
                    ? BtnPackEnum::QingJie
                    : BtnPackEnum::BuHuo);
}

// Applies the current day part to the screen. False means that only the customer step was changed
// and the routine must run again; true means the screen is settled. Example: with no shelves left
// and two fruits to weigh, the first round turns Mai into ChengZhong and returns false, and the
// second shows the weighing button and returns true.
bool SupermarketDisplayCtrl::Step() {
  Ref<SupermarketGameManager> m = Manager();
  // Each round first hides the buying, weighing, paying and opening buttons, so the branches below
  // need only show what they want and nothing stays over from an earlier step.
  HideBuyBtn();
  SetShown(chengZhongBtn, false);
  SetShown(fuZhangBtn, false);
  SetShown(yunYingBtn, false);
  if (yunYingBtn) yunYingBtn->set_interactable(false);
  const int part = m->currentPartIndex;
  // The day has not begun. Part1Init sets it up, and the opening button appears but stays disabled
  // from the line above until a later run finds the cleaning done.
  if (part < SupermarketGameManager::kPartCleaning) {
    m->Part1Init();
    SetShown(yunYingBtn, true);
    if (offView) offView->ShowImmediately();
    return true;
  }
  if (part == SupermarketGameManager::kPartCleaning) {
    SetShown(yunYingBtn, true);
    // The shop can be opened only once no cleaning task is pending, so Play has to run again after
    // a task ends for the button to come alive.
    if (yunYingBtn) yunYingBtn->set_interactable(Part1FinishCheck());
    if (offView) offView->ShowImmediately();
    return true;
  }
  if (part == SupermarketGameManager::kPartCustomers) {
    if (offView) offView->HideImmediately();
    if (auto counter = GoldCoinDisplay::Instance())
      if (auto view = counter->GetComponent<ViewItemDisplay>()) view->Show(true);
    if (renShuView) renShuView->Show(true);
    SetShown(lvUpBtn, false);
    Ref<CustomerDisplayCtrl> figure = CustomerDisplayCtrl::Instance();
    if (figure) {
      figure->ShowImmediate();
      // With no last shelf recorded the figure is shown without a jump.
      if (!m->lastShelfName.empty()) figure->JumpTo(m->lastShelfName, false);
    }
    switch (m->customerActionType) {
      case CustomerActionTypeEnum::Mai:
        // No shelf is left on the list: go on to weighing if fruits were taken, or straight to
        // paying if not.
        if (m->shelfNameList.empty()) {
          m->customerActionType = m->fruitsShoppingItems.empty()
                                      ? CustomerActionTypeEnum::FuZhang
                                      : CustomerActionTypeEnum::ChengZhong;
          return false;
        }
        // Only the first shelf on the list gets its button, so the customer visits the shelves in
        // list order.
        ShowBuyBtn(m->shelfNameList.front());
        break;
      case CustomerActionTypeEnum::ChengZhong:
        // Also covers a weighing step whose fruits are already gone; it moves on to paying instead
        // of offering an empty weighing.
        if (m->fruitsShoppingItems.empty()) {
          m->customerActionType = CustomerActionTypeEnum::FuZhang;
          return false;
        }
        SetShown(chengZhongBtn, true);
        break;
      // This routine does not leave the paying step by itself; customerActionType has to be
      // changed elsewhere.
      case CustomerActionTypeEnum::FuZhang:
        SetShown(fuZhangBtn, true);
        break;
      case CustomerActionTypeEnum::End: {
        // A load during the wait cancels it; the customer is out already, so the next run goes
        // straight on instead of moving anyone out again.
        if (m->customerLeft()) {
          // NextCustomer runs Play itself, so the outer round must report true and not start over.
          NextCustomer();
          return true;
        }
        // The customer is moved out before the wait begins, so a run of Play during the wait takes
        // the branch above. If that run has already brought the next customer, the delayed call
        // finds customerLeft cleared and does nothing.
        m->MoveOutCustomer();
        Ref<SupermarketDisplayCtrl> self = this;
        MyDelayCall::Run(kNextCustomerDelay, [self] {
          if (self) self->NextCustomer();
        });
        break;
      }
    }
    return true;
  }
  // Every run of Play in this part refills the summary and calls Save again. The texts carry their
  // sign as a prefix: 5 customers, 30 spent and 80 earned read "X 5", "- 30" and "+ 80".
  if (part == SupermarketGameManager::kPartSummary) {
    if (offView) offView->HideImmediately();
    if (zongJieView) zongJieView->Show();
    SetText(zongJieRenShuTxt, "X " + std::to_string(m->customersNumMax));
    SetText(zongJieHuaFeiTxt, "- " + std::to_string(m->SpendGoldCoins));
    SetText(zongJieZhuanQianTxt, "+ " + std::to_string(m->EarnGoldCoins));
    m->Save();
  }
  // A part without a branch, such as kPartAfter, also ends here, with the buttons hidden at the
  // top left hidden.
  return true;
}

// Brings in the next customer or closes the day. The customerLeft check makes it harmless to call
// twice for one departure, which can happen when both Step and the delayed call reach it.
void SupermarketDisplayCtrl::NextCustomer() {
  Ref<SupermarketGameManager> m = Manager();
  if (!m->customerLeft()) return;
  // Nobody is left to come. The flag is cleared by hand here because no new customer follows, and
  // the part changes before Play so that the summary shows at once.
  if (m->customersNum <= 0) {
    m->set_customerLeft(false);
    m->currentPartIndex = SupermarketGameManager::kPartSummary;
  } else {
    m->AddNewCustomer();
  }
  Play();
}

// Part2Init has to come before Play, since Play acts on the part it finds in the manager.
void SupermarketDisplayCtrl::OpenShop() {
  if (offView) offView->Hide(true);
  Manager()->Part2Init();
  Play();
  Ref<SupermarketDisplayCtrl> self = this;
  // The day number is read when the delay ends and is written before its view appears. The hiding
  // delay starts inside the first callback, so kDayNumberShowTime counts from the moment the view
  // is shown. Both callbacks test self again, as each runs later.
  MyDelayCall::Run(kDayNumberDelay, [self] {
    if (!self) return;
    SetText(self->tianShuTxt, std::to_string(Manager()->tianShu));
    if (self->tianShuView) self->tianShuView->Show();
    MyDelayCall::Run(kDayNumberShowTime, [self] {
      if (self && self->tianShuView) self->tianShuView->Hide();
    });
  });
}

// ---- Buttons and packs ----

void SupermarketDisplayCtrl::UpdateAllBtn() {
  UpdateLvBtns();
  // Hides the pending cleaning buttons and queues them anew, so each full refresh makes them pop
  // in again from the first.
  UpdateQingJieBtns();
  UpdateBuHuoBtns();
  UpdateRenShuTxt();
}

void SupermarketDisplayCtrl::UpdateRenShuTxt() {
  SetText(renShuTxt, std::to_string(Manager()->customersNum));
}

// All packs are hidden first, so at most one is visible whichever was open before.
void SupermarketDisplayCtrl::BtnPackChange(BtnPackEnum packType) {
  SetShown(shengJiBtnPack, false);
  SetShown(qingJieBtnPack, false);
  SetShown(buHuoBtnPack, false);
  switch (packType) {
    case BtnPackEnum::ShengJi:
      SetShown(shengJiBtnPack, true);
      break;
    case BtnPackEnum::QingJie:
      SetShown(qingJieBtnPack, true);
      break;
    case BtnPackEnum::BuHuo:
      SetShown(buHuoBtnPack, true);
      break;
  }
}

// Works as a toggle, judged by whether the upgrade pack is active. Closing it picks the pack by
// the same rule as Play: cleaning up to part 0, restocking after that.
void SupermarketDisplayCtrl::ShowLvUpView() {
  if (shengJiBtnPack && shengJiBtnPack->activeSelf()) {
    BtnPackChange(Manager()->currentPartIndex <= SupermarketGameManager::kPartCleaning
                      ? BtnPackEnum::QingJie
                      : BtnPackEnum::BuHuo);
    return;
  }
  BtnPackChange(BtnPackEnum::ShengJi);
  // Brings the costs and the hidden top-level buttons up to date for the pack just opened.
  UpdateAllBtn();
}

// Rebuilds the pop-in queue from the manager's flags, where true means the task is still to be
// done. The row order is the order of appearance: cashier first, baskets last.
void SupermarketDisplayCtrl::UpdateQingJieBtns() {
  Ref<SupermarketGameManager> m = Manager();
  // Without this, a second refresh before the queue ran empty would queue the same buttons twice.
  showBtnList.clear();
  const std::pair<const Ref<engine::Button>&, bool> rows[] = {
      {shouYinTaiQingJieBtn, m->isDaSaoShouYinTai},    {yinLiaoQingJieBtn, m->isDaSaoYinLiao},
      {shuiGuoQingJieBtn, m->isDaSaoShuiGuo},          {shuCaiQingJieBtn, m->isDaSaoShuCai},
      {chengZhongTaiQingJieBtn, m->isDaSaoChengZhong}, {tiaoLiaoQingJieBtn, m->isDaSaoTiaoLiao},
      {riYongPinQingJieBtn, m->isDaSaoRiYong},         {bingGuiQingJieBtn, m->isDaSaoBingGui},
      {qingJieGongJuBtn, m->isDaSaoQingJieGongJu},     {gouWuLanBtn, m->isDaSaoGouWuLan},
  };
  for (const auto& [btn, flag] : rows)
    ChangeItemDisplay(btn, flag);
  // The litter belongs to the cleaning tools task and vanishes once its flag is cleared.
  for (const auto& litter : laJiArray)
    SetShown(litter, m->isDaSaoQingJieGongJu);
  // The basket game is set up on every refresh while its task is pending, not only when it is
  // started.
  if (m->isDaSaoGouWuLan && lanZiZhengLiGame) lanZiZhengLiGame->Init();
}

// The button is switched off in both cases. A pending one is also queued, and Update switches it
// on when its turn comes, so isShow does not make it visible at once.
void SupermarketDisplayCtrl::ChangeItemDisplay(const Ref<engine::Button>& btn, bool isShow) {
  if (!btn) return;
  if (isShow) showBtnList.push_back(&btn->gameObject());
  btn->gameObject().SetActive(false);
}

// Unlike the cleaning buttons, these follow their flags at once and do not pass through the queue.
void SupermarketDisplayCtrl::UpdateBuHuoBtns() {
  Ref<SupermarketGameManager> m = Manager();
  SetShown(tangGuoBuHuoBtn, m->isBuHuoTangGuo);
  SetShown(yinLiaoBuHuoBtn, m->isBuHuoYinLiao);
  SetShown(shuiGuoBuHuoBtn, m->isBuHuoShuiGuo);
  SetShown(shuCaiBuHuoBtn, m->isBuHuoShuCai);
  SetShown(tiaoLiaoBuHuoBtn, m->isBuHuoTiaoLiao);
  SetShown(riYongPinBuHuoBtn, m->isBuHuoRiYong);
  SetShown(bingGuiBuHuoBtn, m->isBuHuoBingGui);
  SetShown(xiaoShangPinBuHuoBtn, m->isBuHuoXiaoShangPin);
  SetShown(dianZiBuHuoBtn, m->isBuHuoDianZi);
}

void SupermarketDisplayCtrl::UpdateLvBtns() {
  Ref<SupermarketGameManager> m = Manager();
  // All nine shelves share the tangGuo prices, so changing these two constants changes every
  // upgrade button's cost.
  const int c2 = MyConst::tangGuoLv2GC, c3 = MyConst::tangGuoLv3GC;
  UpdateLvBtn(yinLiaoLvUpBtn, m->LvYinLiao, 0, c2, c3);
  UpdateLvBtn(tangGuoLvUpBtn, m->LvTangGuo, 0, c2, c3);
  UpdateLvBtn(shuiGuoLvUpBtn, m->LvShuiGuo, 0, c2, c3);
  UpdateLvBtn(shuCaiLvUpBtn, m->LvShuCai, 0, c2, c3);
  UpdateLvBtn(tiaoLiaoLvUpBtn, m->LvTiaoLiao, 0, c2, c3);
  UpdateLvBtn(riYongPinLvUpBtn, m->LvRiYongPin, 0, c2, c3);
  UpdateLvBtn(bingGuiLvUpBtn, m->LvBingGui, 0, c2, c3);
  UpdateLvBtn(xiaoShangPinLvUpBtn, m->LvXiaoShangPin, 0, c2, c3);
  UpdateLvBtn(dianZiLvUpBtn, m->LvDianZi, 0, c2, c3);
}

// Shows the price of the next level. With level 0 the label gets spendGC2, with level 1 spendGC3;
// from level 2 on there is nothing left to buy and the button is hidden. Level -1 would show
// spendG1, but levels read through LoadLv stay within 0 to 2. This sets only the label; the
// purchase goes through the manager's LvUpBtnClick.
void SupermarketDisplayCtrl::UpdateLvBtn(const Ref<engine::Button>& btn, int Lv, int spendG1,
                                         int spendGC2, int spendGC3) {
  if (!btn) return;
  if (Lv > 1) {
    btn->gameObject().SetActive(false);
    return;
  }
  btn->gameObject().SetActive(true);
  int cost = 0;
  if (Lv == 0)
    cost = spendGC2;
  else if (Lv == 1)
    cost = spendGC3;
  else if (Lv == -1)
    cost = spendG1;
  if (auto label = btn->GetComponent<LvUpBtnCtrl>()) label->SetSpendGoldConin(cost);
}

void SupermarketDisplayCtrl::HideBuyBtn() {
  // The list holds pointers to the members, so the references themselves are not copied.
  for (const auto* btn : {&tangGuoGouMaiBtn, &yinLiaoGouMaiBtn, &shuiGuoGouMaiBtn, &shuCaiGouMaiBtn,
                          &tiaoLiaoGouMaiBtn, &riYongPinGouMaiBtn, &bingGuiGouMaiBtn,
                          &xiaoShangPinGouMaiBtn, &dianZiGouMaiBtn})
    SetShown(*btn, false);
}

// Only adds a button and hides none, so HideBuyBtn must run first, as Step does. The key must
// match exactly; another name shows nothing.
void SupermarketDisplayCtrl::ShowBuyBtn(const std::string& shelfName) {
  const std::pair<const std::string&, const Ref<engine::Button>&> rows[] = {
      {MyConst::tangGuoKey, tangGuoGouMaiBtn},   {MyConst::yinLiaoKey, yinLiaoGouMaiBtn},
      {MyConst::shuiGuoKey, shuiGuoGouMaiBtn},   {MyConst::ShuCaiKey, shuCaiGouMaiBtn},
      {MyConst::TiaoLiaoKey, tiaoLiaoGouMaiBtn}, {MyConst::RiYongPinKey, riYongPinGouMaiBtn},
      {MyConst::BingGuiKey, bingGuiGouMaiBtn},   {MyConst::XiaoShangPinKey, xiaoShangPinGouMaiBtn},
      {MyConst::DianZiKey, dianZiGouMaiBtn},
  };
  for (const auto& [key, btn] : rows)
    if (key == shelfName) SetShown(btn, true);
}

// One pending task is enough to make this false. TaskFlag gives no pointer outside 0 to 9, so
// kTaskCount must not exceed the tasks it knows, or the dereference would hit null.
bool SupermarketDisplayCtrl::Part1FinishCheck() const {
  Ref<SupermarketGameManager> m = Manager();
  for (int task = 0; task < SupermarketGameManager::kTaskCount; ++task)
    if (*m->TaskFlag(task)) return false;
  return true;
}

// ---- The in-hub games ----

void SupermarketDisplayCtrl::ChildGameStart() {
  SetShown(btnPack, false);
}

// Brings the buttons back and refreshes them. The game's own task flag is still set at this point,
// so callers clear it and refresh again.
void SupermarketDisplayCtrl::ChildGameEnd() {
  SetShown(btnPack, true);
  UpdateAllBtn();
}

// Without an assigned game the tap does nothing and the buttons stay. Otherwise they are hidden
// while the game runs, and its end event leads to GouWuLanGameOver.
void SupermarketDisplayCtrl::GouWuLanGameStart() {
  if (!lanZiZhengLiGame) return;
  lanZiZhengLiGame->Play();
  ChildGameStart();
  Ref<SupermarketDisplayCtrl> self = this;
  lanZiZhengLiGame->finEvent.AddListener([self] {
    if (self) self->GouWuLanGameOver();
  });
}

void SupermarketDisplayCtrl::GouWuLanGameOver() {
  ChildGameEnd();
  // The flag is cleared after ChildGameEnd has queued the basket button once more; the refresh
  // that follows rebuilds the queue without it.
  Manager()->isDaSaoGouWuLan = false;
  UpdateAllBtn();
  // Play checks the tasks again, so the opening button becomes usable if this was the last one.
  Play();
}

void SupermarketDisplayCtrl::StartCleaningTools() {
  if (!qingJieGongJuGame) return;
  qingJieGongJuGame->Play();
  Ref<SupermarketDisplayCtrl> self = this;
  qingJieGongJuGame->finEvent.AddListener([self] {
    if (self) self->QingJieGongJuGameOver();
  });
  ChildGameStart();
}

// Ends like the basket game. Clearing this flag also makes the next refresh take the litter away.
void SupermarketDisplayCtrl::QingJieGongJuGameOver() {
  ChildGameEnd();
  Manager()->isDaSaoQingJieGongJu = false;
  UpdateAllBtn();
  Play();
}

void SupermarketDisplayCtrl::GouWuLanGameInit() {
  if (lanZiZhengLiGame) lanZiZhengLiGame->Init();
}

// ---- Shelf looks ----

void SupermarketDisplayCtrl::DisplayUpdate() {
  // A shelf's level is used directly as the index of its look: level 0 shows the first, level 2
  // the third. Looks switch without effects here.
  Ref<SupermarketGameManager> m = Manager();
  ChangeItem(yinLiaoArray, m->LvYinLiao, false);
  ChangeItem(tangGuoArray, m->LvTangGuo, false);
  ChangeItem(shuiGuoArray, m->LvShuiGuo, false);
  ChangeItem(shuCaiArray, m->LvShuCai, false);
  ChangeItem(TiaoLiaoArray, m->LvTiaoLiao, false);
  ChangeItem(RiYongPinArray, m->LvRiYongPin, false);
  ChangeItem(bingGuiArray, m->LvBingGui, false);
  ChangeItem(xiaoShangPinArray, m->LvXiaoShangPin, false);
  ChangeItem(dianZiArray, m->LvDianZi, false);
}

// Makes look `index` the visible one. Alpha serves as the record of what is shown, split at 0.5,
// and a look already on its right side is left alone, so repeating a plain call changes nothing.
// Going from level 0 to 1, look 0 is hidden and look 1 is shown. An index outside the array hides
// every look.
void SupermarketDisplayCtrl::ChangeItem(const Looks& array, int index, bool withEffect) {
  for (int i = 0; i < static_cast<int>(array.size()); ++i) {
    const Ref<engine::GameObject>& look = array[static_cast<std::size_t>(i)];
    if (!look) continue;
    auto group = MethodExtensionForStage::GetOrAddComponent<engine::CanvasGroup>(look);
    if (!group) continue;
    const float alpha = group->alpha();
    // Taken by value into the delayed steps, which test it again because the look may be gone by
    // then.
    Ref<engine::Transform> t = &look->transform();
    if (i == index && alpha < 0.5f) {
      if (!withEffect) {
        group->set_alpha(1);
        continue;
      }
      ParticleManager::SmallSuccess(*t);
      MyPlaySound::SmallSuccess();
      // The new look comes in after a pause: it is moved by kLookRise in a mere 0.01, fades in to
      // full alpha, and after a second pause is moved by the opposite offset. The inner delay
      // starts inside the first, so the two waits add up.
      MyDelayCall::Run(kLookSettleDelay, [t] {
        if (!t) return;
        MyWidget::AnchorMoveToWithFade(t, {0, kLookRise}, 0.01f);
        MyWidget::Fade(t, 1.0f, kLookFadeTime);
        MyDelayCall::Run(kLookSettleDelay, [t] {
          if (t) MyWidget::AnchorMoveToWithDisplay(t, {0, -kLookRise}, kLookFadeTime, false);
        });
      });
    } else if (i != index && alpha > 0.5f) {
      // The outgoing look starts to leave at once, while the incoming one still waits for
      // kLookSettleDelay.
      if (withEffect)
        MyWidget::AnchorMoveToWithFade(t, {0, kLookRise}, kLookFadeTime);
      else
        group->set_alpha(0);
    }
  }
}

// ---- Test operations ----

void SupermarketDisplayCtrl::AddGolds100() {
  Manager()->GoldAdd(100);
}

// Marks every cleaning task as done. During the cleaning part, Play then enables the opening
// button; the customers still come only after that button is pressed.
void SupermarketDisplayCtrl::TestPart2Start() {
  Ref<SupermarketGameManager> m = Manager();
  for (int task = 0; task < SupermarketGameManager::kTaskCount; ++task)
    *m->TaskFlag(task) = false;
  Play();
}

// The customer in the shop stays. When that one leaves, NextCustomer finds 0 and goes to the
// summary, which still shows the unchanged customersNumMax.
void SupermarketDisplayCtrl::CustomerClear() {
  Manager()->customersNum = 0;
  UpdateRenShuTxt();
}

using H = SupermarketDisplayCtrl;
// The static object makes the registration run during static initialisation, with no call needed.
// The names are plain strings, so renaming a member does not change them. Internal steps such as
// Step, NextCustomer and OpenShop are not registered and are reached only from the code above.
static const auto kRegSupermarketDisplayCtrl =
    engine::Register<H, engine::Behaviour>("SupermarketDisplayCtrl")
        .Field("btnPack", &H::btnPack)
        .Field("renShuView", &H::renShuView)
        .Field("renShuTxt", &H::renShuTxt)
        .Field("lvUpBtn", &H::lvUpBtn)
        .Field("huanZhuangBtn", &H::huanZhuangBtn)
        .Field("shengJiBtnPack", &H::shengJiBtnPack)
        .Field("shengJiPackShowBtn", &H::shengJiPackShowBtn)
        .Field("tangGuoLvUpBtn", &H::tangGuoLvUpBtn)
        .Field("yinLiaoLvUpBtn", &H::yinLiaoLvUpBtn)
        .Field("shuiGuoLvUpBtn", &H::shuiGuoLvUpBtn)
        .Field("shuCaiLvUpBtn", &H::shuCaiLvUpBtn)
        .Field("tiaoLiaoLvUpBtn", &H::tiaoLiaoLvUpBtn)
        .Field("riYongPinLvUpBtn", &H::riYongPinLvUpBtn)
        .Field("bingGuiLvUpBtn", &H::bingGuiLvUpBtn)
        .Field("xiaoShangPinLvUpBtn", &H::xiaoShangPinLvUpBtn)
        .Field("dianZiLvUpBtn", &H::dianZiLvUpBtn)
        .Field("yinLiaoArray", &H::yinLiaoArray)
        .Field("shuiGuoArray", &H::shuiGuoArray)
        .Field("shuCaiArray", &H::shuCaiArray)
        .Field("TiaoLiaoArray", &H::TiaoLiaoArray)
        .Field("RiYongPinArray", &H::RiYongPinArray)
        .Field("bingGuiArray", &H::bingGuiArray)
        .Field("tangGuoArray", &H::tangGuoArray)
        .Field("xiaoShangPinArray", &H::xiaoShangPinArray)
        .Field("dianZiArray", &H::dianZiArray)
        .Field("qingJieBtnPack", &H::qingJieBtnPack)
        .Field("yinLiaoQingJieBtn", &H::yinLiaoQingJieBtn)
        .Field("shuiGuoQingJieBtn", &H::shuiGuoQingJieBtn)
        .Field("shuCaiQingJieBtn", &H::shuCaiQingJieBtn)
        .Field("tiaoLiaoQingJieBtn", &H::tiaoLiaoQingJieBtn)
        .Field("riYongPinQingJieBtn", &H::riYongPinQingJieBtn)
        .Field("bingGuiQingJieBtn", &H::bingGuiQingJieBtn)
        .Field("shouYinTaiQingJieBtn", &H::shouYinTaiQingJieBtn)
        .Field("chengZhongTaiQingJieBtn", &H::chengZhongTaiQingJieBtn)
        .Field("gouWuLanBtn", &H::gouWuLanBtn)
        .Field("lanZiZhengLiGame", &H::lanZiZhengLiGame)
        .Field("qingJieGongJuBtn", &H::qingJieGongJuBtn)
        .Field("laJiArray", &H::laJiArray)
        .Field("qingJieGongJuGame", &H::qingJieGongJuGame)
        .Field("buHuoBtnPack", &H::buHuoBtnPack)
        .Field("tangGuoBuHuoBtn", &H::tangGuoBuHuoBtn)
        .Field("yinLiaoBuHuoBtn", &H::yinLiaoBuHuoBtn)
        .Field("shuiGuoBuHuoBtn", &H::shuiGuoBuHuoBtn)
        .Field("shuCaiBuHuoBtn", &H::shuCaiBuHuoBtn)
        .Field("tiaoLiaoBuHuoBtn", &H::tiaoLiaoBuHuoBtn)
        .Field("riYongPinBuHuoBtn", &H::riYongPinBuHuoBtn)
        .Field("bingGuiBuHuoBtn", &H::bingGuiBuHuoBtn)
        .Field("xiaoShangPinBuHuoBtn", &H::xiaoShangPinBuHuoBtn)
        .Field("dianZiBuHuoBtn", &H::dianZiBuHuoBtn)
        .Field("gouMaiBtnPack", &H::gouMaiBtnPack)
        .Field("tangGuoGouMaiBtn", &H::tangGuoGouMaiBtn)
        .Field("yinLiaoGouMaiBtn", &H::yinLiaoGouMaiBtn)
        .Field("shuiGuoGouMaiBtn", &H::shuiGuoGouMaiBtn)
        .Field("shuCaiGouMaiBtn", &H::shuCaiGouMaiBtn)
        .Field("tiaoLiaoGouMaiBtn", &H::tiaoLiaoGouMaiBtn)
        .Field("riYongPinGouMaiBtn", &H::riYongPinGouMaiBtn)
        .Field("bingGuiGouMaiBtn", &H::bingGuiGouMaiBtn)
        .Field("xiaoShangPinGouMaiBtn", &H::xiaoShangPinGouMaiBtn)
        .Field("dianZiGouMaiBtn", &H::dianZiGouMaiBtn)
        .Field("chengZhongBtn", &H::chengZhongBtn)
        .Field("fuZhangBtn", &H::fuZhangBtn)
        .Field("xiangFaKuangView", &H::xiangFaKuangView)
        .Field("yunYingBtn", &H::yunYingBtn)
        .Field("offView", &H::offView)
        .Field("tianShuView", &H::tianShuView)
        .Field("tianShuTxt", &H::tianShuTxt)
        .Field("zongJieView", &H::zongJieView)
        .Field("zongJieRenShuTxt", &H::zongJieRenShuTxt)
        .Field("zongJieHuaFeiTxt", &H::zongJieHuaFeiTxt)
        .Field("zongJieZhuanQianTxt", &H::zongJieZhuanQianTxt)
        .Field("kuCunBtn", &H::kuCunBtn)
        .Field("showBtnList", &H::showBtnList)
        .Field("finEvent", &H::finEvent)
        .Method("Play", &H::Play)
        .Method("UpdateAllBtn", &H::UpdateAllBtn)
        .Method("UpdateRenShuTxt", &H::UpdateRenShuTxt)
        .Method("BtnPackChange", &H::BtnPackChange)
        .Method("ShowLvUpView", &H::ShowLvUpView)
        .Method("UpdateQingJieBtns", &H::UpdateQingJieBtns)
        .Method("UpdateBuHuoBtns", &H::UpdateBuHuoBtns)
        .Method("UpdateLvBtns", &H::UpdateLvBtns)
        .Method("HideBuyBtn", &H::HideBuyBtn)
        .Method("ShowBuyBtn", &H::ShowBuyBtn)
        .Method("ChildGameStart", &H::ChildGameStart)
        .Method("ChildGameEnd", &H::ChildGameEnd)
        .Method("GouWuLanGameStart", &H::GouWuLanGameStart)
        .Method("GouWuLanGameOver", &H::GouWuLanGameOver)
        .Method("QingJieGongJuGameOver", &H::QingJieGongJuGameOver)
        .Method("GouWuLanGameInit", &H::GouWuLanGameInit)
        .Method("DisplayUpdate", &H::DisplayUpdate)
        .Method("Finish", &H::Finish)
        .Method("AddGolds100", &H::AddGolds100)
        .Method("TestPart2Start", &H::TestPart2Start)
        .Method("CustomerClear", &H::CustomerClear);

}  // namespace game
