/*
 * Checks where the buttons for more games lead. The first test clicks three plain buttons under
 * seven channels and compares what opened, a page in one of four host slots or a store address,
 * with a table. The second watches the animated button fill its tiles and move them in turn. The
 * hosts get their app lists directly, parsed from prepared replies, so no download has to finish
 * before a click.
 */
#include "ads/more_game_btns.h"

#include <gtest/gtest.h>

#include "ads/start_canvas_hosts.h"
#include "core/object_tools.h"
#include "platform/application.h"
#include "platform/tween.h"
#include "support/promotion_fixture.h"

namespace {

using engine::JsonNode;
using game::ADType;
using game::CompanyType;

class MoreGameBtnsTest : public testing_support::PromotionTest {
 protected:
  // Both hosts, each with one app and a page template that records being opened in its slot.
  void MakeHosts() {
    domestic_ = engine::GameObject::Create("domestic")->AddComponent<game::Canvas_Start_Honor>();
    overseas_ =
        engine::GameObject::Create("overseas")->AddComponent<game::Canvas_Start_Honor_overseas>();
    domestic_->topAppDataList = JsonNode::Parse(DomesticReply(1))["data"]["apps"].Elements();
    overseas_->appInfos = JsonNode::Parse(OverseasReply(1))["data"]["apps"].Elements();
    overseas_->appInfoNum = 1;
    auto page = engine::GameObject::Create("page");
    // An empty, inactive template is enough: an opened page is recognised by the child that
    // appears in a slot, not by its content.
    page->SetActive(false);
    domestic_->moreGameViewPrefab = page;
    overseas_->moreGameViewPrefab = page;
    for (auto* slots : {&domestic_->moreGameViewSlot, &domestic_->moreGameViewSlot2,
                        &overseas_->moreGameViewSlot, &overseas_->moreGameViewSlot2})
      *slots = &engine::GameObject::Create("slot")->transform();
  }
  // Joins the names of the filled slots and the last opened address. A click that opened two
  // places would give a text such as domestic1overseas1, which matches no table entry; an empty
  // result means that nothing opened.
  std::string Opened() {
    std::string out;
    auto mark = [&](const engine::Ref<engine::Transform>& slot, const std::string& name) {
      if (slot->childCount() > 0) out += name;
    };
    mark(domestic_->moreGameViewSlot, "domestic1");
    mark(domestic_->moreGameViewSlot2, "domestic2");
    mark(overseas_->moreGameViewSlot, "overseas1");
    mark(overseas_->moreGameViewSlot2, "overseas2");
    const auto& urls = engine().Get<engine::ApplicationState>().openedUrls;
    if (!urls.empty()) out += urls.back();
    return out;
  }
  engine::Ref<game::Canvas_Start_Honor> domestic_;
  engine::Ref<game::Canvas_Start_Honor_overseas> overseas_;
};

TEST_F(MoreGameBtnsTest, PlainButtonsFollowTheChannelTable) {
  // %3A is the escaped colon of "pub:"; the name after it belongs to the companyType set on the ad
  // manager below.
  const std::string search = "market://search?q=pub%3APellidor&c=apps";
  struct Case {
    ADType channel;
    std::string btn, btn2, haiWai;
  };
  // Where the first button searches the store, the other two do nothing. Google opens the overseas
  // page from two buttons but has nothing for the second one.
  const Case cases[] = {
      {ADType::Google, "overseas1", "", "overseas1"},
      {ADType::Tencent, search, "", ""},
      {ADType::Honor, "domestic1", "domestic2", "domestic1"},
      {ADType::HonorHaiWai, "overseas1", "overseas2", "overseas1"},
      {ADType::Oppo, "domestic1", "domestic2", "domestic1"},
      {ADType::Vivo, "domestic1", "domestic2", "domestic1"},
      {ADType::All, search, "", ""},
  };
  for (const Case& c : cases) {
    // The ad manager keeps run-wide state, which is reset so that the channel before does not
    // reach into this one.
    game::MyADManager::ResetRun();
    auto ad =
        MakeAd(c.channel, [](game::MyADManager& m) { m.companyType = CompanyType::Pellidor; });
    MakeHosts();
    auto go = engine::GameObject::Create("buttons");
    auto btn = go->AddComponent<game::MoreGameBtn>();
    auto btn2 = go->AddComponent<game::MoreGameBtn2>();
    auto haiWai = go->AddComponent<game::MoreGameBtn_huaWeiHaiWai>();
    const std::string* expected[] = {&c.btn, &c.btn2, &c.haiWai};
    std::function<void()> clicks[] = {[&] { btn->Click(); }, [&] { btn2->Click(); },
                                      [&] { haiWai->Click(); }};
    for (int i = 0; i < 3; ++i) {
      // Addresses and slots are emptied before each click, since Opened reports whatever has piled
      // up and not just the latest click.
      engine().Get<engine::ApplicationState>().openedUrls.clear();
      for (auto* slot : {&domestic_->moreGameViewSlot, &domestic_->moreGameViewSlot2,
                         &overseas_->moreGameViewSlot, &overseas_->moreGameViewSlot2})
        game::MethodExtensionForTransform::DestoryAllChild(**slot);
      clicks[i]();
      EXPECT_EQ(Opened(), *expected[i]) << static_cast<int>(c.channel) << " button " << i;
    }
    // Everything made for this channel goes at once, without waiting for a frame, so the next
    // round's buttons cannot meet the old hosts.
    for (auto obj : {&ad->gameObject(), &domestic_->gameObject(), &overseas_->gameObject(), &*go})
      engine::DestroyImmediate(*obj);
  }
}

TEST_F(MoreGameBtnsTest, TheAnimatedButtonFillsItsTilesAndWobblesThemInTurn) {
  auto host =
      engine::GameObject::Create("overseas")->AddComponent<game::Canvas_Start_Honor_overseas>();
  host->appInfos = JsonNode::Parse(OverseasReply(5))["data"]["apps"].Elements();
  host->appInfoNum = 5;
  auto canvas = MakeCanvas("button");
  // Inactive until the move items and tiles are assigned, so the button starts with all of them in
  // place.
  canvas->gameObject().SetActive(false);
  auto button = canvas->gameObject().AddComponent<game::MoreGameBtnAnim>();
  button->moveItem1 = MakeRect("part1", canvas->transform());
  button->moveItem2 = MakeRect("part2", canvas->transform());
  for (int i = 0; i < 3; ++i)
    button->items.push_back(MakeTile("tile" + std::to_string(i), &canvas->transform()));
  canvas->gameObject().SetActive(true);
  Step();
  // The animation begins after a delay: not yet after the first frame, but running 0.65 s later.
  EXPECT_FALSE(button->isPlaying);
  StepFor(0.65);
  ASSERT_TRUE(button->isPlaying);
  for (const auto& tile : button->items)
    EXPECT_FALSE(tile->txt->text().empty());
  // One wobble per second, tiles 0, 1, 2, 0.
  std::vector<int> order;
  // At most 4 * 60 + 30 = 270 frames, which is 4.5 s at 60 frames a second: room for four wobbles,
  // and a button that never moves ends in a failed comparison instead of an endless loop.
  for (int frame = 0; frame < 4 * 60 + 30 && order.size() < 4; ++frame) {
    // Kill serves as the detector: a count above 0 means the tile was wobbling, and ending the
    // tween here keeps the same wobble from being counted again in the next frame.
    for (int i = 0; i < 3; ++i)
      if (engine::tweens::Kill(*button->items[i]->imagePack, true) > 0) order.push_back(i);
    Step();
  }
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 0}));
}

}  // namespace
