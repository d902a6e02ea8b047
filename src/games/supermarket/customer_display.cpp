/*
 * Moves the customer's figure between spots and shows the look that matches the manager's
 * customerId. A key goes through SpotOf to a transform, and the transform overload of JumpTo
 * reparents the figure and either places it at once or plays a hop in timed steps. MoveOut reuses
 * that hop towards startPos and then hides the figure. The delayed steps capture Refs and test
 * them when they fire, because the figure may be gone by then.
 */
#include "games/supermarket/customer_display.h"

#include "core/delay_call.h"
#include "core/my_widget.h"
#include "games/supermarket/supermarket_game_manager.h"
#include "platform/registry.h"
#include "presentation/view_item_display.h"

namespace game {

using engine::Ref;

// ---- CustomerDisplayCtrl ----

void CustomerDisplayCtrl::ShowLook(const Ref<engine::Transform>& parent, int id) {
  if (!parent) return;
  // With three children, id 1 leaves the second alone active, while 3 or -1 switches all of them
  // off.
  for (int i = 0; i < parent->childCount(); ++i)
    parent->GetChild(i)->gameObject().SetActive(i == id);
}

void CustomerDisplayCtrl::UpdateDisplay() {
  ShowLook(displayParent, SupermarketGameManager::Instance()->customerId);
}

void CustomerDisplayCtrl::Show() {
  if (auto view = GetComponent<ViewItemDisplay>()) view->Show();
}

void CustomerDisplayCtrl::ShowImmediate() {
  // The look is refreshed before it appears; Show and MoveIn do not do this, so after a change of
  // customerId they need UpdateDisplay first.
  UpdateDisplay();
  if (auto view = GetComponent<ViewItemDisplay>()) view->ShowImmediately();
}

void CustomerDisplayCtrl::Hide() {
  if (auto view = GetComponent<ViewItemDisplay>()) view->Hide();
}

void CustomerDisplayCtrl::MoveIn() {
  if (!startPos) return;
  transform().SetParent(startPos.get(), true);
  transform().set_position(startPos->position());
  Show();
}

void CustomerDisplayCtrl::MoveOut() {
  // The hop ends about 0.6 s in, so the hide at 0.5 s begins during the drop. Without a startPos
  // there is no hop, only the hide.
  JumpTo(startPos, true);
  Ref<CustomerDisplayCtrl> self = this;
  MyDelayCall::Run(kMoveOutHideDelay, [self] {
    if (self) self->Hide();
  });
}

void CustomerDisplayCtrl::JumpTo(const Ref<engine::Transform>& spot, bool withAnim) {
  if (!spot) return;
  // Read once here, so the landing goes to where the spot was at the call.
  const engine::Vec3 pos = spot->position();
  transform().SetParent(spot.get(), true);
  Ref<engine::Transform> me = &transform();
  if (!withAnim) {
    me->set_position(pos);
    return;
  }
  // Each step starts after the last has ended: up 50 until 0.25 s, at 0.3 s onto the spot and up
  // 50 again by 0.31 s, then from 0.35 s down 50 to the spot. Changing one time means checking the
  // others.
  MyWidget::AnchorMoveToWithFade(me, {0, kHopHeight}, kHopOutTime);
  MyDelayCall::Run(kHopLandDelay, [me, pos] {
    if (!me) return;
    me->set_position(pos);
    MyWidget::AnchorMoveToWithDisplay(me, {0, kHopHeight}, kHopStandTime, false);
  });
  MyDelayCall::Run(kHopDropDelay, [me] {
    if (me) MyWidget::AnchorMoveToWithDisplay(me, {0, -kHopHeight}, kHopDropTime, false);
  });
}

Ref<engine::Transform> CustomerDisplayCtrl::SpotOf(const std::string& posName) const {
  // Built anew on each call, so it follows spots reassigned at run time. startPos has no key here
  // and cannot be reached by name.
  const std::pair<const std::string&, const Ref<engine::Transform>&> spots[] = {
      {MyConst::DianZiKey, DianZi},
      {MyConst::RiYongPinKey, RiYongPin},
      {MyConst::XiaoShangPinKey, XiaoShangPin},
      {MyConst::shuiGuoKey, shuiGuo},
      {MyConst::BingGuiKey, BingGui},
      {MyConst::ShuCaiKey, ShuCai},
      {MyConst::yinLiaoKey, yinLiao},
      {MyConst::chengZhongTaiKey, chengZhongTai},
      {MyConst::tangGuoKey, tangGuo},
      {MyConst::shouYinTaiKey, shouYinTai},
      {MyConst::TiaoLiaoKey, TiaoLiao},
  };
  for (const auto& [key, spot] : spots)
    if (key == posName) return spot;
  return nullptr;
}

void CustomerDisplayCtrl::JumpTo(const std::string& posName, bool withAnim) {
  // An unknown key and a key whose spot is unset both give null, and the figure stays put.
  if (Ref<engine::Transform> spot = SpotOf(posName)) JumpTo(spot, withAnim);
}

void CustomerDisplayCtrl::JumpToTest() {
  Ref<engine::Transform> me = &transform();
  MyWidget::AnchorMoveToWithFade(me, {0, 200}, 0.25f);
  MyDelayCall::Run(0.35, [me] {
    if (me) MyWidget::AnchorMoveToWithDisplay(me, {0, -200}, 0.25f, false);
  });
}

// ---- CustomerDisplayCtrl2 ----

void CustomerDisplayCtrl2::UpdateDisplay() {
  // Start runs this once; a later change of customerId shows only after another call.
  CustomerDisplayCtrl::ShowLook(displayParent, SupermarketGameManager::Instance()->customerId);
}

static const auto kRegCustomerDisplayCtrl =
    engine::Register<CustomerDisplayCtrl, engine::Behaviour>("CustomerDisplayCtrl")
        .Field("startPos", &CustomerDisplayCtrl::startPos)
        .Field("shouYinTai", &CustomerDisplayCtrl::shouYinTai)
        .Field("chengZhongTai", &CustomerDisplayCtrl::chengZhongTai)
        .Field("tangGuo", &CustomerDisplayCtrl::tangGuo)
        .Field("yinLiao", &CustomerDisplayCtrl::yinLiao)
        .Field("shuiGuo", &CustomerDisplayCtrl::shuiGuo)
        .Field("ShuCai", &CustomerDisplayCtrl::ShuCai)
        .Field("TiaoLiao", &CustomerDisplayCtrl::TiaoLiao)
        .Field("RiYongPin", &CustomerDisplayCtrl::RiYongPin)
        .Field("BingGui", &CustomerDisplayCtrl::BingGui)
        .Field("XiaoShangPin", &CustomerDisplayCtrl::XiaoShangPin)
        .Field("DianZi", &CustomerDisplayCtrl::DianZi)
        .Field("displayParent", &CustomerDisplayCtrl::displayParent)
        .Field("finEvent", &CustomerDisplayCtrl::finEvent)
        .Method("UpdateDisplay", &CustomerDisplayCtrl::UpdateDisplay)
        .Method("Show", &CustomerDisplayCtrl::Show)
        .Method("ShowImmediate", &CustomerDisplayCtrl::ShowImmediate)
        .Method("Hide", &CustomerDisplayCtrl::Hide)
        .Method("MoveIn", &CustomerDisplayCtrl::MoveIn)
        .Method("MoveOut", &CustomerDisplayCtrl::MoveOut)
        .Method("JumpToTest", &CustomerDisplayCtrl::JumpToTest)
        .Method("Finish", &CustomerDisplayCtrl::Finish)
        .Method("Play", &CustomerDisplayCtrl::Play);

static const auto kRegCustomerDisplayCtrl2 =
    engine::Register<CustomerDisplayCtrl2, engine::Behaviour>("CustomerDisplayCtrl2")
        .Field("displayParent", &CustomerDisplayCtrl2::displayParent)
        .Field("finEvent", &CustomerDisplayCtrl2::finEvent)
        .Method("UpdateDisplay", &CustomerDisplayCtrl2::UpdateDisplay)
        .Method("Finish", &CustomerDisplayCtrl2::Finish)
        .Method("Play", &CustomerDisplayCtrl2::Play);

}  // namespace game
