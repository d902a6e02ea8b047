// The two cuts of the layered cake: the batter kind's pictures, the knife's two passes, the
// knife going home, the slice on the plate and the hand-overs to the second cut and the filling.
#include "games/melon_cake/cutting_steps.h"

#include <gtest/gtest.h>

#include "data/my_game_manager.h"
#include "games/melon_cake/filling_steps.h"
#include "games/melon_cake/melon_fixture.h"
#include "games/melon_cake/rub_progress.h"
#include "games/melon_cake/scene_hosts.h"
#include "platform/sound.h"
#include "platform/ui_widgets.h"
#include "presentation/view_item_display.h"

namespace {

using engine::GameObject;
using engine::Ref;
using engine::Transform;

class CuttingStepsTest : public testing_support::MelonTest {
 protected:
  CuttingStepsTest() {
    auto hostGo = Make("LV4", root());
    hostGo->SetActive(false);
    host_ = hostGo->AddComponent<game::LV4>();
    game::LV4::instance = host_;
    host_->jindu = Make("jindu", root(), {0, 450}, {"back", "fill"});
    host_->jindu->AddComponent<game::ViewItemDisplay>();
    bar_ = host_->jindu->transform().GetChild(1)->gameObject().AddComponent<engine::Image>();
  }

  // A batter container: five children, each with pictures of its own.
  Ref<GameObject> Batter(const std::string& name, Transform& parent) {
    auto c = Make(name, parent, {}, {"base", "k0", "k1", "k2", "k3"});
    for (int i = 0; i < 5; ++i)
      for (const char* p : {"p0", "p1", "p2"})
        Make(p, *c->transform().GetChild(i));
    return c;
  }
  Ref<game::DragImage_1> Item(const std::string& name, Transform& parent, bool batterVisual) {
    auto d = MakeDragImage(name, parent, {-700, -300});
    if (batterVisual)
      for (const char* c : {"base", "k0", "k1", "k2", "k3"})
        Make(c, d->go->transform());
    return d;
  }

  // The cutting object "qiege" of a variant with both cuts, the second one disabled, and a
  // sibling "tianchong" with the filling.
  template <class First, class Second, class Fill>
  void Build(int batterKind) {
    game::MyGameManager::Instance()->current_niunai_num = batterKind;
    variant_ = Make("1", root());
    variant_->SetActive(false);
    auto qiege = Make("qiege", variant_->transform());
    fill_ = Make("tianchong", variant_->transform())->AddComponent<Fill>();
    fill_->set_enabled(false);
    cut_ = qiege->AddComponent<First>();
    auto& q = qiege->transform();
    cut_->dangaopian = Make("dangaopian", q);
    Batter("bing1", cut_->dangaopian->transform());
    Batter("bing2", cut_->dangaopian->transform())->SetActive(false);
    cut_->dangao = Make("dangao", q);
    cut_->dangao->SetActive(false);
    Batter("top", cut_->dangao->transform());
    Batter("bottom", cut_->dangao->transform());
    cut_->bing_drag = &Item("bing_drag", q, true)->gameObject();
    cut_->bing_zhanban_drag = &Item("bing_zhanban_drag", q, true)->gameObject();
    cut_->bing_zhanban_drag->GetComponent<game::DragImage_1>()->set_enabled(false);
    knife_ = Item("dao", q, false);
    knife_->set_enabled(false);
    cut_->dao = &knife_->gameObject();
    cut_->drop_zhanban = &MakeImage("board", q, {300, 0})->gameObject();
    cut_->drop_zhanban->AddComponent<game::DropImage_1>();
    cut_->drop_bingpan = &MakeImage("plate", q, {600, 0})->gameObject();
    cut_->drop_bingpan->AddComponent<game::DropImage_1>();
    cut_->dao_point0 = Make("dao_point0", q, {200, 0});
    cut_->dao_point1 = Make("dao_point1", q, {400, 0});
    auto path = MakeImage("piont_image", q, {300, 0}, {400, 200});
    path_ = path->gameObject().AddComponent<game::Piont_Image>();
    path_->pos2 = &cut_->dao_point0->transform();
    path_->pos3 = &cut_->dao_point1->transform();
    path->gameObject().SetActive(false);
    cut_->piont_image = path_;
    cut_->jiantou = Make("jiantou", q);
    cut_->jiantou->SetActive(false);
    second_ = qiege->AddComponent<Second>();
    second_->set_enabled(false);
    // The same pieces, with a board and a plate of its own.
    for (auto f : {&game::CakeCutStep::dangaopian, &game::CakeCutStep::dangao,
                   &game::CakeCutStep::dao, &game::CakeCutStep::dao_point0,
                   &game::CakeCutStep::dao_point1, &game::CakeCutStep::bing_drag,
                   &game::CakeCutStep::bing_zhanban_drag, &game::CakeCutStep::jiantou})
      (*second_).*f = (*cut_).*f;
    second_->piont_image = path_;
    second_->drop_zhanban = &MakeImage("board2", q, {300, 0})->gameObject();
    second_->drop_zhanban->AddComponent<game::DropImage_1>();
    second_->drop_bingpan = &MakeImage("plate2", q, {600, 0})->gameObject();
    second_->drop_bingpan->AddComponent<game::DropImage_1>();
    variant_->SetActive(true);
    Step();
  }
  // The drop event of a target, as the kit fires it.
  void Drop(const Ref<GameObject>& target, const Ref<GameObject>& dragged) {
    target->GetComponent<game::DropImage_1>()->dropEvent2.Invoke(
        target->transform().parent()->gameObject().name(), &target->transform(),
        &dragged->transform());
  }
  std::vector<int> Shown(const Ref<GameObject>& c) {
    std::vector<int> out;
    for (int i = 0; i < c->transform().childCount(); ++i)
      if (c->transform().GetChild(i)->gameObject().activeSelf()) out.push_back(i);
    return out;
  }
  int Plays(const std::string& s) { return engine().Get<engine::SoundPlayer>().PlayCount(s); }

  Ref<game::LV4> host_;
  Ref<engine::Image> bar_;
  Ref<GameObject> variant_;
  Ref<game::CakeCutStep> cut_;
  Ref<game::CakeCutStep> second_;
  Ref<game::CakeFillStep> fill_;
  Ref<game::DragImage_1> knife_;
  Ref<game::Piont_Image> path_;
};

TEST_F(CuttingStepsTest, EveryPictureOfTheCakeShowsTheBatterKind) {
  for (int kind = 0; kind < 4; ++kind) {
    SCOPED_TRACE(kind);
    Build<game::Xigua1_qiege, game::Xigua1_qiege2, game::Xigua1_tianchong>(kind);
    const std::vector<int> only{kind + 1};
    EXPECT_EQ(Shown(&cut_->dangaopian->transform().Find("bing1")->gameObject()), only);
    EXPECT_EQ(Shown(&cut_->dangaopian->transform().Find("bing2")->gameObject()), only);
    EXPECT_EQ(Shown(&cut_->dangao->transform().GetChild(0)->gameObject()), only);
    EXPECT_EQ(Shown(&cut_->dangao->transform().GetChild(1)->gameObject()), only);
    EXPECT_EQ(Shown(cut_->bing_drag->GetComponent<game::DragImage_1>()->go), only);
    EXPECT_EQ(Shown(cut_->bing_zhanban_drag->GetComponent<game::DragImage_1>()->go), only);
    EXPECT_EQ(cut_->qie_dangao.get(), cut_->dangao->transform().GetChild(0)->GetChild(kind + 1));
    engine::DestroyImmediate(*variant_);
  }
}

TEST_F(CuttingStepsTest, TheFirstCutRunsFromTheCakeToTheHandOver) {
  Build<game::Xigua1_qiege, game::Xigua1_qiege2, game::Xigua1_tianchong>(2);
  auto cake = cut_->bing_drag->GetComponent<game::DragImage_1>();
  EXPECT_TRUE(cake->enabled());
  auto board = cut_->drop_zhanban->GetComponent<game::DropImage_1>();

  // Something else on the board: only the board hides and the item stops.
  auto stray = Item("spoon", root(), false);
  Drop(cut_->drop_zhanban, &stray->gameObject());
  EXPECT_FALSE(cut_->drop_zhanban->activeSelf());
  EXPECT_FALSE(stray->enabled());
  EXPECT_FALSE(cut_->dangao->activeSelf());
  cut_->drop_zhanban->SetActive(true);

  Drop(cut_->drop_zhanban, cut_->bing_drag);
  EXPECT_TRUE(cut_->dangao->activeSelf()) << "the cake falls in";
  EXPECT_EQ(Plays("模具落下2"), 1);
  EXPECT_FALSE(cake->enabled());
  StepFor(0.55);
  EXPECT_TRUE(knife_->enabled()) << "the knife is offered";
  EXPECT_EQ(board->parentDragItem, knife_);
  EXPECT_EQ(board->tragGo, &knife_->transform());
  EXPECT_EQ(board->checkPoint, &knife_->go->transform());
  EXPECT_TRUE(cut_->drop_zhanban->activeSelf());

  knife_->go->SetActive(true);
  Drop(cut_->drop_zhanban, cut_->dao);
  StepFor(0.55);
  Transform& visual = knife_->go->transform();
  EXPECT_EQ(visual.parent(), cut_->qie_dangao.get());
  EXPECT_EQ(visual.GetSiblingIndex(), 2);
  EXPECT_NEAR(visual.position().x, cut_->dao_point0->transform().position().x, 1e-3);
  EXPECT_TRUE(path_->gameObject().activeSelf());
  EXPECT_TRUE(cut_->jiantou->activeSelf());
  EXPECT_EQ(path_->jindutiao, host_->jindu);
  EXPECT_TRUE(host_->jindu->GetComponent<game::ViewItemDisplay>()->isShowing());

  // Another component listens to the same path; the hand-over leaves it alone.
  int others = 0;
  path_->finishEvent.AddListener([&] { ++others; });
  bar_->set_fillAmount(1);
  path_->num = 20;
  path_->finishEvent.Invoke();
  EXPECT_FALSE(path_->gameObject().activeSelf());
  EXPECT_NEAR(visual.localEulerAngles().y, 180, 1e-3);
  StepFor(0.75);
  EXPECT_NEAR(visual.localPosition().y, -160, 1e-3);
  EXPECT_EQ(visual.GetSiblingIndex(), 3);
  EXPECT_EQ(path_->num, 0);
  EXPECT_EQ(path_->pos2, &cut_->dao_point1->transform());
  EXPECT_EQ(path_->pos3, &cut_->dao_point0->transform());
  EXPECT_TRUE(path_->gameObject().activeSelf());
  StepFor(0.3);
  EXPECT_FLOAT_EQ(bar_->fillAmount(), 0) << "emptied 0.9 s after the pass";

  path_->finishEvent.Invoke();
  StepFor(0.35);
  EXPECT_FALSE(knife_->go->activeSelf()) << "the knife is home";
  EXPECT_EQ(knife_->GetComponent<engine::CanvasGroup>()->alpha(), 1);
  EXPECT_EQ(Plays("模具落下"), 1);
  EXPECT_NEAR(visual.localEulerAngles().y, 180, 1e-3) << "not turned again";
  auto slice = cut_->bing_zhanban_drag->GetComponent<game::DragImage_1>();
  EXPECT_FALSE(slice->enabled());
  StepFor(0.35);
  EXPECT_TRUE(slice->enabled());

  Drop(cut_->drop_bingpan, cut_->bing_zhanban_drag);
  EXPECT_FALSE(cut_->drop_bingpan->activeSelf());
  EXPECT_TRUE(cut_->dangaopian->transform().Find("bing2")->gameObject().activeSelf());
  EXPECT_EQ(Plays("模具落下2"), 2);
  StepFor(0.55);
  EXPECT_FALSE(cut_->enabled());
  EXPECT_TRUE(second_->enabled());
  EXPECT_FALSE(cut_->isQie2);
  EXPECT_EQ(path_->num, 0);
  EXPECT_EQ(path_->pos2, &cut_->dao_point0->transform());
  EXPECT_EQ(path_->pos3, &cut_->dao_point1->transform());
  EXPECT_EQ(visual.parent(), &cut_->transform());
  EXPECT_NEAR(visual.localEulerAngles().y, 0, 1e-3);
  Step();
  others = 0;
  path_->finishEvent.Invoke();
  EXPECT_EQ(others, 1) << "the other listener stays";
  EXPECT_EQ(path_->finishEvent.listenerCount(), 1 + 1) << "the second cut's own and the other";
}

TEST_F(CuttingStepsTest, TheSecondCutDropsTheMelonPieceAndStartsTheFillingOnce) {
  struct Case {
    bool cantaloupe;
    bool melonSound;
  } cases[] = {{false, true}, {true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cantaloupe ? "cantaloupe" : "watermelon");
    if (c.cantaloupe)
      Build<game::Hamigua1_qiege, game::Hamigua1_qiege2, game::Hamigua1_tianchong>(3);
    else
      Build<game::Xigua1_qiege, game::Xigua1_qiege2, game::Xigua1_tianchong>(3);
    cut_->set_enabled(false);
    second_->set_enabled(true);
    Step();
    EXPECT_EQ(second_->qie_dangao.get(), cut_->dangao->transform().GetChild(0))
        << "under child 0 whatever the batter kind";
    const int before = Plays("模具落下2");
    auto melon = Item("gua_drag", root(), false);
    Drop(second_->drop_zhanban, &melon->gameObject());
    EXPECT_EQ(Plays("模具落下2") - before, c.melonSound ? 1 : 0);
    second_->drop_zhanban->SetActive(true);
    Drop(second_->drop_zhanban, cut_->bing_drag);
    EXPECT_EQ(Plays("模具落下2") - before, c.melonSound ? 2 : 1) << "a cake piece always sounds";

    int started = 0;
    host_->current_tianchong = nullptr;
    Drop(second_->drop_bingpan, cut_->bing_zhanban_drag);
    StepFor(0.45);
    EXPECT_EQ(host_->current_tianchong, nullptr);
    StepFor(0.1);
    EXPECT_EQ(host_->current_tianchong, &fill_->gameObject()) << "the filling started";
    started = 1;
    StepFor(2);
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(second_->enabled()) << "the second cut stays";
    engine::DestroyImmediate(*variant_);
  }
}

}  // namespace
