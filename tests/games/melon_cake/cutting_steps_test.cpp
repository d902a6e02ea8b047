// The cuts of the cakes: the batter kind's pictures, the knife's two passes or one, the knife
// going home, the slice on the plate and the hand-overs to the second cut and the filling; the
// rolled cake's roll, three cuts along arrow chains and four slices; the second rolled cake's
// single cut.
#include "games/melon_cake/cutting_steps.h"

#include <gtest/gtest.h>

#include <functional>

#include "data/my_game_manager.h"
#include "games/melon_cake/filling_steps.h"
#include "games/melon_cake/melon_fixture.h"
#include "games/melon_cake/rub_progress.h"
#include "games/melon_cake/scene_hosts.h"
#include "interaction/arrow_orbit_btn.h"
#include "platform/physics2d.h"
#include "platform/sound.h"
#include "platform/ui_widgets.h"
#include "presentation/view_item_display.h"

namespace {

using engine::GameObject;
using engine::Ref;
using engine::Transform;

// Builds the cutting objects by hand and drives them through their events instead of pointer
// input: a test fires a drop or a finished path, advances the clock with StepFor and reads the
// scene. Delays are checked by stepping just short of them and then just past them, so changing a
// duration in a step usually means changing the numbers here.
class CuttingStepsTest : public testing_support::MelonTest {
 protected:
  CuttingStepsTest() {
    auto hostGo = Make("LV4", root());
    // The fixture never activates the host. The steps reach it through LV4::instance, and the
    // tests use it for its progress bar and for current_tianchong, which tells them that a filling
    // has started.
    hostGo->SetActive(false);
    host_ = hostGo->AddComponent<game::LV4>();
    game::LV4::instance = host_;
    host_->jindu = Make("jindu", root(), {0, 450}, {"back", "fill"});
    host_->jindu->AddComponent<game::ViewItemDisplay>();
    bar_ = host_->jindu->transform().GetChild(1)->gameObject().AddComponent<engine::Image>();
  }

  // A batter container: five children, each with pictures of its own.
  Ref<GameObject> Batter(const std::string& name, Transform& parent) {
    // Child 0 is "base" and k0 to k3 are the batter looks, so kind k is shown by child k + 1; kind
    // 1 shows child 2. The three pictures in each look give the knife something to be sorted
    // between.
    auto c = Make(name, parent, {}, {"base", "k0", "k1", "k2", "k3"});
    for (int i = 0; i < 5; ++i)
      for (const char* p : {"p0", "p1", "p2"})
        Make(p, *c->transform().GetChild(i));
    return c;
  }
  // With `batterVisual` the dragged picture gets the same five children as a batter container, so
  // Shown can check it in the same way.
  Ref<game::DragImage_1> Item(const std::string& name, Transform& parent, bool batterVisual) {
    auto d = MakeDragImage(name, parent, {-700, -300});
    if (batterVisual)
      for (const char* c : {"base", "k0", "k1", "k2", "k3"})
        Make(c, d->go->transform());
    return d;
  }

  // The knife, not offered yet.
  void Knife(game::CakeCutStep& cut, Transform& q) {
    knife_ = Item("dao", q, false);
    knife_->set_enabled(false);
    cut.dao = &knife_->gameObject();
  }
  // A board and a plate target of `cut`.
  void BoardAndPlate(game::CakeCutStep& cut, Transform& q, const std::string& suffix = "") {
    // Each cut gets its own targets, told apart by the suffix. Both need a DropImage_1, because
    // Drop fires the event of that component.
    cut.drop_zhanban = &MakeImage("board" + suffix, q, {300, 0})->gameObject();
    cut.drop_zhanban->AddComponent<game::DropImage_1>();
    cut.drop_bingpan = &MakeImage("plate" + suffix, q, {600, 0})->gameObject();
    cut.drop_bingpan->AddComponent<game::DropImage_1>();
  }
  // A rolled cake's flat cake on the board: one batter container of filled pictures.
  void FlatCake(game::CakeCutStep& cut, Transform& q) {
    // Each look gets an Image because the roll empties the fillAmount of the one that is shown.
    cut.dangao = Make("dangao", q);
    Batter("kinds", cut.dangao->transform());
    for (int i = 0; i < 5; ++i)
      cut.dangao->transform().GetChild(0)->GetChild(i)->gameObject().AddComponent<engine::Image>();
  }

  // The cutting object "qiege" of a variant with both cuts, the second one disabled, and a
  // sibling "tianchong" with the filling; `more` adds to "qiege" before it wakes.
  template <class First, class Second, class Fill>
  void Build(int batterKind, const std::function<void(Transform&)>& more = {}) {
    // The batter kind has to be in the manager before the variant wakes, since the pictures are
    // chosen from it by the end of this build.
    game::MyGameManager::Instance()->current_niunai_num = batterKind;
    variant_ = Make("1", root());
    // The variant stays inactive while components are added and their fields filled. Activating it
    // earlier would wake the steps with pieces still unset.
    variant_->SetActive(false);
    auto qiege = Make("qiege", variant_->transform());
    fill_ = Make("tianchong", variant_->transform())->AddComponent<Fill>();
    fill_->set_enabled(false);
    cut_ = qiege->AddComponent<First>();
    auto& q = qiege->transform();
    cut_->dangaopian = Make("dangaopian", q);
    Batter("bing1", cut_->dangaopian->transform());
    // The second slice picture starts hidden; the slice landing on the plate is what shows it.
    Batter("bing2", cut_->dangaopian->transform())->SetActive(false);
    cut_->dangao = Make("dangao", q);
    cut_->dangao->SetActive(false);
    Batter("top", cut_->dangao->transform());
    Batter("bottom", cut_->dangao->transform());
    cut_->bing_drag = &Item("bing_drag", q, true)->gameObject();
    cut_->bing_zhanban_drag = &Item("bing_zhanban_drag", q, true)->gameObject();
    cut_->bing_zhanban_drag->GetComponent<game::DragImage_1>()->set_enabled(false);
    Knife(*cut_, q);
    BoardAndPlate(*cut_, q);
    cut_->dao_point0 = Make("dao_point0", q, {200, 0});
    cut_->dao_point1 = Make("dao_point1", q, {400, 0});
    auto path = MakeImage("piont_image", q, {300, 0}, {400, 200});
    path_ = path->gameObject().AddComponent<game::Piont_Image>();
    // The path starts out leading from dao_point0 to dao_point1. A cut with two passes swaps the
    // two ends for the way back, so whoever takes over the path needs them restored.
    path_->pos2 = &cut_->dao_point0->transform();
    path_->pos3 = &cut_->dao_point1->transform();
    path->gameObject().SetActive(false);
    cut_->piont_image = path_;
    cut_->jiantou = Make("jiantou", q);
    cut_->jiantou->SetActive(false);
    // Both cuts sit on one object and share the cake, the knife, the path and the draggable
    // pieces. Only the board and the plate differ, which is why the first cut must put the shared
    // pieces back in order before it enables the second.
    second_ = qiege->AddComponent<Second>();
    second_->set_enabled(false);
    // The same pieces, with a board and a plate of its own.
    for (auto f : {&game::CakeCutStep::dangaopian, &game::CakeCutStep::dangao,
                   &game::CakeCutStep::dao, &game::CakeCutStep::dao_point0,
                   &game::CakeCutStep::dao_point1, &game::CakeCutStep::bing_drag,
                   &game::CakeCutStep::bing_zhanban_drag, &game::CakeCutStep::jiantou})
      (*second_).*f = (*cut_).*f;
    second_->piont_image = path_;
    BoardAndPlate(*second_, q, "2");
    // By now cut_ and its pieces are wired but the variant is still asleep, so `more` can extend
    // the cake and set further fields before the steps look at them.
    if (more) more(q);
    variant_->SetActive(true);
    // One frame lets the woken steps finish their setup and register their listeners before a test
    // fires an event.
    Step();
  }
  template <class C>
  Ref<C> Chain(const std::string& name, Transform& parent) {
    // Away from everything else, so that nothing crosses it but the test's finish.
    auto go = Make(name, parent, {-900, 450 - 300.0f * static_cast<float>(chains_++)});
    auto chain = go->AddComponent<C>();
    chain->btnParent = &Make("btns", go->transform(), {}, {"a0", "a1"})->transform();
    return chain;
  }
  // An enabled collider on the first arrow means the chain can be swiped right now. A chain whose
  // first arrow has no collider counts as closed.
  bool Box(const Ref<game::ArrowBtn_Collider>& chain) {
    auto box = chain->btnParent->GetChild(0)->gameObject().GetComponent<engine::Collider2D>();
    return box && box->enabled();
  }
  // The drop event of a target, as the kit fires it.
  void Drop(const Ref<GameObject>& target, const Ref<GameObject>& dragged) {
    // The event is raised directly with the name of the target's parent, the target and the
    // dragged object. No position or active flag is consulted here, so a test has to set up what a
    // real drag would have done first.
    target->GetComponent<game::DropImage_1>()->dropEvent2.Invoke(
        target->transform().parent()->gameObject().name(), &target->transform(),
        &dragged->transform());
  }
  // Returns child indices by their own flag, whatever the state of the parents, so a hidden
  // container can be checked too.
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
  // RolledCakeTest leaves cut_, second_, fill_ and path_ unset and works through its own roll_ and
  // filling_.
  Ref<game::CakeCutStep> cut_;
  Ref<game::CakeCutStep> second_;
  Ref<game::CakeFillStep> fill_;
  Ref<game::DragImage_1> knife_;
  Ref<game::Piont_Image> path_;
  // Counts the chains made so far, which spaces them out and, in the straight cuts, numbers their
  // names.
  int chains_ = 0;
};

TEST_F(CuttingStepsTest, EveryPictureOfTheCakeShowsTheBatterKind) {
  for (int kind = 0; kind < 4; ++kind) {
    SCOPED_TRACE(kind);
    // Kinds 0 to 3 must light children 1 to 4 and nothing else, in the slices, in both cake layers
    // and in the two draggable pieces.
    Build<game::Xigua1_qiege, game::Xigua1_qiege2, game::Xigua1_tianchong>(kind);
    const std::vector<int> only{kind + 1};
    EXPECT_EQ(Shown(&cut_->dangaopian->transform().Find("bing1")->gameObject()), only);
    EXPECT_EQ(Shown(&cut_->dangaopian->transform().Find("bing2")->gameObject()), only);
    EXPECT_EQ(Shown(&cut_->dangao->transform().GetChild(0)->gameObject()), only);
    EXPECT_EQ(Shown(&cut_->dangao->transform().GetChild(1)->gameObject()), only);
    EXPECT_EQ(Shown(cut_->bing_drag->GetComponent<game::DragImage_1>()->go), only);
    EXPECT_EQ(Shown(cut_->bing_zhanban_drag->GetComponent<game::DragImage_1>()->go), only);
    // The first cut works inside the shown look of the top layer, one level below the batter
    // container. The knife is later hung under this same transform.
    EXPECT_EQ(cut_->qie_dangao.get(), cut_->dangao->transform().GetChild(0)->GetChild(kind + 1));
    // The old variant has to go before the next Build, which creates another object named "1" with
    // the same pieces.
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
  // A foreign item takes the common part of the drop, hiding the board and stopping the item, but
  // must not bring the cake in.
  Drop(cut_->drop_zhanban, &stray->gameObject());
  EXPECT_FALSE(cut_->drop_zhanban->activeSelf());
  EXPECT_FALSE(stray->enabled());
  EXPECT_FALSE(cut_->dangao->activeSelf());
  // The stray drop has hidden the board, so it is switched on again for the real one.
  cut_->drop_zhanban->SetActive(true);

  Drop(cut_->drop_zhanban, cut_->bing_drag);
  EXPECT_TRUE(cut_->dangao->activeSelf()) << "the cake falls in";
  EXPECT_EQ(Plays("模具落下2"), 1);
  EXPECT_FALSE(cake->enabled());
  StepFor(0.55);
  EXPECT_TRUE(knife_->enabled()) << "the knife is offered";
  // The board that has just taken the cake must now wait for the knife. All three references have
  // to move to it together, or the target would still follow the earlier item.
  EXPECT_EQ(board->parentDragItem, knife_);
  EXPECT_EQ(board->tragGo, &knife_->transform());
  EXPECT_EQ(board->checkPoint, &knife_->go->transform());
  EXPECT_TRUE(cut_->drop_zhanban->activeSelf());

  // No drag is simulated, so the test itself shows the picture that a dragged knife would have.
  knife_->go->SetActive(true);
  Drop(cut_->drop_zhanban, cut_->dao);
  StepFor(0.55);
  Transform& visual = knife_->go->transform();
  EXPECT_EQ(visual.parent(), cut_->qie_dangao.get());
  // The knife is sorted in at index 2, giving p0, p1, knife, p2. After the first pass it stands at
  // index 3, behind p2 in the order.
  EXPECT_EQ(visual.GetSiblingIndex(), 2);
  EXPECT_NEAR(visual.position().x, cut_->dao_point0->transform().position().x, 1e-3);
  EXPECT_TRUE(path_->gameObject().activeSelf());
  EXPECT_TRUE(cut_->jiantou->activeSelf());
  EXPECT_EQ(path_->jindutiao, host_->jindu);
  EXPECT_TRUE(host_->jindu->GetComponent<game::ViewItemDisplay>()->isShowing());

  // Another component listens to the same path; the hand-over leaves it alone.
  int others = 0;
  // This listener stands for any other user of the shared path. The hand-over may remove only the
  // listener the first cut added itself.
  path_->finishEvent.AddListener([&] { ++others; });
  // A full bar and a count of 20 imitate a path that has been rubbed through, so that the resets
  // checked below have something to clear.
  bar_->set_fillAmount(1);
  path_->num = 20;
  path_->finishEvent.Invoke();
  EXPECT_FALSE(path_->gameObject().activeSelf());
  // The first of the two passes mirrors the knife by half a turn about y, then moves it down for
  // the way back.
  EXPECT_NEAR(visual.localEulerAngles().y, 180, 1e-3);
  StepFor(0.75);
  EXPECT_NEAR(visual.localPosition().y, -160, 1e-3);
  EXPECT_EQ(visual.GetSiblingIndex(), 3);
  EXPECT_EQ(path_->num, 0);
  // For the second pass the ends are exchanged and the count starts again from 0, so the same path
  // object is rubbed in the opposite direction.
  EXPECT_EQ(path_->pos2, &cut_->dao_point1->transform());
  EXPECT_EQ(path_->pos3, &cut_->dao_point0->transform());
  EXPECT_TRUE(path_->gameObject().activeSelf());
  // Together with the 0.75 s above this is 1.05 s after the pass, which is past the 0.9 s at which
  // the bar is emptied.
  StepFor(0.3);
  EXPECT_FLOAT_EQ(bar_->fillAmount(), 0) << "emptied 0.9 s after the pass";

  // The same event now means the second pass: the knife goes home instead of turning around once
  // more.
  path_->finishEvent.Invoke();
  StepFor(0.35);
  EXPECT_FALSE(knife_->go->activeSelf()) << "the knife is home";
  // The group must end fully opaque, otherwise the knife would stay invisible when the next cut
  // offers it.
  EXPECT_EQ(knife_->GetComponent<engine::CanvasGroup>()->alpha(), 1);
  EXPECT_EQ(Plays("模具落下"), 1);
  EXPECT_NEAR(visual.localEulerAngles().y, 180, 1e-3) << "not turned again";
  auto slice = cut_->bing_zhanban_drag->GetComponent<game::DragImage_1>();
  // The slice opens only after the knife is home: still locked 0.35 s after the second pass, free
  // at 0.7 s.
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
  // The hand-over restores what the two passes changed: the pass flag, the count, both path ends,
  // and the knife's parent and rotation. The second cut uses the same objects and would otherwise
  // begin in the middle of a pass.
  EXPECT_FALSE(cut_->isQie2);
  EXPECT_EQ(path_->num, 0);
  EXPECT_EQ(path_->pos2, &cut_->dao_point0->transform());
  EXPECT_EQ(path_->pos3, &cut_->dao_point1->transform());
  EXPECT_EQ(visual.parent(), &cut_->transform());
  EXPECT_NEAR(visual.localEulerAngles().y, 0, 1e-3);
  // The second cut was enabled during the last step and needs a frame to register its own listener
  // before the listeners are counted.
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
    // Swapping the enabled flags by hand skips the first cut, so this test covers the second one
    // alone.
    cut_->set_enabled(false);
    second_->set_enabled(true);
    Step();
    // Unlike the first cut, which works inside the look of the current kind, the second one uses
    // the batter container itself. With kind 3 the first cut would give child 4 of this container.
    EXPECT_EQ(second_->qie_dangao.get(), cut_->dangao->transform().GetChild(0))
        << "under child 0 whatever the batter kind";
    // Play counts add up over both cases, so only the difference from this point is compared.
    const int before = Plays("模具落下2");
    auto melon = Item("gua_drag", root(), false);
    // The watermelon sounds for the melon piece and for the cake piece, which makes 2 in the end;
    // the cantaloupe is silent for the melon piece and ends with 1.
    Drop(second_->drop_zhanban, &melon->gameObject());
    EXPECT_EQ(Plays("模具落下2") - before, c.melonSound ? 1 : 0);
    second_->drop_zhanban->SetActive(true);
    Drop(second_->drop_zhanban, cut_->bing_drag);
    EXPECT_EQ(Plays("模具落下2") - before, c.melonSound ? 2 : 1) << "a cake piece always sounds";

    int started = 0;
    // Cleared so that the filling of the previous case cannot pass for the one of this case.
    host_->current_tianchong = nullptr;
    Drop(second_->drop_bingpan, cut_->bing_zhanban_drag);
    // Nothing may have started 0.45 s after the slice lands; the filling has to be there at 0.55
    // s.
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

// One pass each for the watermelon 2: the cut-off piece rises, slides out, then the slice comes.
TEST_F(CuttingStepsTest, TheOnePassCutLiftsThePieceOutAndHandsOverOnlyItsOwnListeners) {
  Build<game::Xigua2_qiege, game::Xigua2_qiege2, game::Xigua2_tianchong>(1);
  auto board = cut_->drop_zhanban->GetComponent<game::DropImage_1>();
  auto plate = cut_->drop_bingpan->GetComponent<game::DropImage_1>();
  int others = 0;
  // The board, the plate and the path each get a foreign listener, so the counts after the
  // hand-over show whether the cut removed only its own.
  board->dropEvent2.AddListener([&](std::string, Ref<Transform>, Ref<Transform>) { ++others; });
  plate->dropEvent2.AddListener([&](std::string, Ref<Transform>, Ref<Transform>) { ++others; });
  path_->finishEvent.AddListener([&] { ++others; });
  Drop(cut_->drop_zhanban, cut_->bing_drag);
  StepFor(0.55);
  knife_->go->SetActive(true);
  Drop(cut_->drop_zhanban, cut_->dao);
  StepFor(0.55);
  Transform& visual = knife_->go->transform();
  ASSERT_EQ(visual.GetSiblingIndex(), 2);
  // The knife has taken index 2, so child 3 is the picture p2 that stood there before. Looking it
  // up before the knife arrives would fail, as the look has only three children then.
  Transform* piece = cut_->qie_dangao->GetChild(3);
  // The start position is kept because the piece first rises by one unit and then has to hold that
  // height while it slides away.
  const engine::Vec3 start = piece->position();
  const int away = Plays("物品入场");

  path_->finishEvent.Invoke();
  EXPECT_FALSE(path_->gameObject().activeSelf());
  StepFor(0.5);
  EXPECT_NEAR(piece->position().y, start.y + 1, 1e-3);
  EXPECT_NEAR(visual.localEulerAngles().y, 0, 1e-3) << "never mirrored";
  EXPECT_EQ(Plays("物品入场"), away + 1);
  auto slice = cut_->bing_zhanban_drag->GetComponent<game::DragImage_1>();
  // 0.95 s after the pass the piece is still visible and the slice locked; at 1.05 s the piece is
  // hidden and the slice free. This order keeps the slice from being taken while the piece is
  // still moving.
  StepFor(0.45);
  EXPECT_FALSE(slice->enabled()) << "not before the piece is gone";
  EXPECT_TRUE(piece->gameObject().activeSelf());
  StepFor(0.1);
  // The piece ends at world x 8, still one unit above its start, so the slide changes only x.
  EXPECT_NEAR(piece->position().x, 8, 1e-3);
  EXPECT_NEAR(piece->position().y, start.y + 1, 1e-3);
  EXPECT_FALSE(piece->gameObject().activeSelf());
  EXPECT_TRUE(slice->enabled());
  EXPECT_FALSE(knife_->go->activeSelf()) << "the knife is home";
  EXPECT_EQ(Plays("模具落下"), 1);
  EXPECT_FALSE(path_->gameObject().activeSelf()) << "the path never opens again";
  EXPECT_FALSE(cut_->isQie2);

  Drop(cut_->drop_bingpan, cut_->bing_zhanban_drag);
  StepFor(0.55);
  EXPECT_FALSE(cut_->enabled());
  EXPECT_TRUE(second_->enabled());
  // As in the two-pass cut, a frame must pass before the second cut's listener on the shared path
  // can be counted.
  Step();
  // The first cut's own listeners are gone, the others stay; the second cut has its own.
  EXPECT_EQ(board->dropEvent2.listenerCount(), 1);
  EXPECT_EQ(plate->dropEvent2.listenerCount(), 1);
  // The path is shared, so it holds the foreign listener and the one of the second cut. The first
  // board and plate belong to the first cut alone and keep just the foreign one.
  EXPECT_EQ(path_->finishEvent.listenerCount(), 2);
  // The drops above have already been counted by the foreign listeners. From zero, one event on
  // the board and one on the plate must give exactly 2.
  others = 0;
  board->dropEvent2.Invoke("qiege", &cut_->drop_zhanban->transform(), &cut_->dao->transform());
  plate->dropEvent2.Invoke("qiege", &cut_->drop_bingpan->transform(), &cut_->dao->transform());
  EXPECT_EQ(others, 2);
}

TEST_F(CuttingStepsTest, TheCantaloupe2SliceStartsItsFillingAndTheCutStaysIdle) {
  // A second cut is present on purpose: this cut has to leave it disabled and go from the slice
  // directly to the filling.
  Build<game::Hamigua2_qiege, game::Xigua2_qiege2, game::Hamigua2_tianchong>(0);
  Drop(cut_->drop_zhanban, cut_->bing_drag);
  StepFor(0.55);
  knife_->go->SetActive(true);
  Drop(cut_->drop_zhanban, cut_->dao);
  StepFor(0.55);
  path_->finishEvent.Invoke();
  StepFor(0.75);
  // The half turn after the first pass shows that this cut takes two passes, unlike the watermelon
  // 2.
  EXPECT_NEAR(knife_->go->transform().localEulerAngles().y, 180, 1e-3) << "two passes";
  path_->finishEvent.Invoke();
  StepFor(0.7);
  Drop(cut_->drop_bingpan, cut_->bing_zhanban_drag);
  StepFor(0.45);
  EXPECT_EQ(host_->current_tianchong, nullptr);
  StepFor(0.1);
  EXPECT_EQ(host_->current_tianchong, &fill_->gameObject());
  EXPECT_TRUE(cut_->enabled());
  EXPECT_FALSE(second_->enabled()) << "no second cut";
  // With no hand-over nothing is restored: the pass flag stays set, the knife stays under the cake
  // look and the cut keeps its listener on the path.
  EXPECT_TRUE(cut_->isQie2);
  EXPECT_EQ(knife_->go->transform().parent(), cut_->qie_dangao.get());
  EXPECT_EQ(path_->finishEvent.listenerCount(), 1) << "its listener stays";
}

// The horn melon's rolled cake, with the knife held through the cuts or lifted between them.
class RolledCakeTest : public CuttingStepsTest, public testing::WithParamInterface<bool> {
 protected:
  // Wires a rolled cake of its own, since Build expects two cuts and a path. Kind 1 is used
  // throughout, so the look to expect is child 2 of each batter container.
  void BuildRoll() {
    game::MyGameManager::Instance()->current_niunai_num = 1;
    variant_ = Make("1", root());
    variant_->SetActive(false);
    auto qiege = Make("qiege", variant_->transform());
    auto& q = qiege->transform();
    auto t = Make("tianchong", variant_->transform());
    t->AddComponent<game::ViewItemDisplay>();
    filling_ = t->AddComponent<game::Yangjiaomi1_tianchong>();
    filling_->limian = Make("limian", t->transform());
    for (const char* b : {"bing_1", "bing_2", "bing_3", "bing_4"})
      Batter(b, filling_->limian->transform());
    roll_ = qiege->AddComponent<game::Yangjiaomi1_qiege>();
    roll_->dangaopian = Make("dangaopian", q);
    // "base" takes child 0, which puts the four plate places at children 1 to 4.
    Make("base", roll_->dangaopian->transform());
    for (int i = 1; i <= 4; ++i)
      Batter("slice" + std::to_string(i), roll_->dangaopian->transform())->SetActive(false);
    FlatCake(*roll_, q);
    roll_->dangaojuan = Make("dangaojuan", q, {-300, 0});
    auto inner = Batter("kinds", roll_->dangaojuan->transform());
    // The roll starts flattened to a fifth of its height and has to grow to full height while the
    // flat cake empties.
    inner->transform().set_localScale({1, 0.2f, 1});
    for (int i = 0; i < 5; ++i)
      for (const char* seg : {"p3"})
        Make(seg, *inner->transform().GetChild(i));
    roll_->dangaojuan_point0 = Make("dangaojuan_point0", q, {0, 0});
    roll_->dangaojuan_point1 = Make("dangaojuan_point1", q, {100, 0});
    roll_->dangaojuan_qie = Make("dangaojuan_qie", q);
    for (int i = 0; i < 4; ++i) {
      auto piece = Batter("piece" + std::to_string(i), roll_->dangaojuan_qie->transform());
      piece->SetActive(false);
    }
    // Here the field holds a plain parent with four draggable slices below it, not a draggable
    // piece itself as in the other cuts.
    roll_->bing_zhanban_drag = Make("bing_zhanban_drag", q);
    for (int i = 0; i < 4; ++i) {
      auto slice = Item("slice", roll_->bing_zhanban_drag->transform(), false);
      Batter("kinds", slice->go->transform());
      slice->set_enabled(false);
      // Each slice has a hint object of its own with four children, one of which goes out when
      // that slice lands.
      slice->shou_hide = Make("shou_hide", root(), {}, {"h0", "h1", "h2", "h3"});
      slices_.push_back(slice);
    }
    Knife(*roll_, q);
    BoardAndPlate(*roll_, q);
    orbit_ = Chain<game::ArrowOrbitBtn>("arrow", q);
    roll_->arrow = orbit_;
    roll_->arrow0 = Chain<game::ArrowBtn_Collider>("arrow0", q);
    roll_->arrow1 = Chain<game::ArrowBtn_Collider>("arrow1", q);
    roll_->arrow2 = Chain<game::ArrowBtn_Collider>("arrow2", q);
    // The knife begins with the first chain; the step moves this reference on after the first and
    // second cuts.
    knife_->arrow = &roll_->arrow0->gameObject();
    variant_->SetActive(true);
    Step();
  }
  std::vector<int> Open(int i) {
    return Shown(&roll_->dangaojuan_qie->transform().GetChild(i)->gameObject());
  }

  Ref<game::Yangjiaomi1_qiege> roll_;
  Ref<game::Yangjiaomi1_tianchong> filling_;
  Ref<game::ArrowOrbitBtn> orbit_;
  std::vector<Ref<game::DragImage_1>> slices_;
};

TEST_P(RolledCakeTest, TheCakeRollsIsCutInFourAndItsSlicesFillThePlateInOrder) {
  const bool held = GetParam();
  BuildRoll();
  // During the cuts this is the index of the next segment to open: cut 1 opens segment 3, cut 2
  // segment 2, and cut 3 opens 1 and 0 together and leaves it at 0. Afterwards it counts the
  // slices that have landed, up to 4.
  EXPECT_EQ(roll_->qie_num, 3);
  EXPECT_EQ(roll_->qie_dangao.get(), roll_->dangaojuan->transform().GetChild(0)->GetChild(2));
  EXPECT_EQ(roll_->juan_dangao.get(), roll_->dangao->transform().GetChild(0)->GetChild(2));
  EXPECT_EQ(Shown(&slices_[0]->go->transform().GetChild(0)->gameObject()), std::vector<int>{2});
  // The roll: the cake's picture empties, the roll grows and moves, then the knife is offered.
  roll_->juan_dangao->gameObject().GetComponent<engine::Image>()->set_fillAmount(1);
  orbit_->finishEvent.Invoke();
  EXPECT_TRUE(engine().Get<engine::SoundPlayer>().IsPlaying("搅拌肉泥2"));
  // At 1.05 s the rolling is done, with the sound stopped, the flat cake empty and the roll at
  // full height. The move to dangaojuan_point1 is still ahead, so the knife must stay locked.
  StepFor(1.05);
  EXPECT_FALSE(engine().Get<engine::SoundPlayer>().IsPlaying("搅拌肉泥2"));
  EXPECT_NEAR(roll_->juan_dangao->gameObject().GetComponent<engine::Image>()->fillAmount(), 0,
              1e-3);
  EXPECT_NEAR(roll_->dangaojuan->transform().GetChild(0)->localScale().y, 1, 1e-3);
  EXPECT_FALSE(knife_->enabled());
  StepFor(0.5);
  EXPECT_NEAR(roll_->dangaojuan->transform().position().x,
              roll_->dangaojuan_point1->transform().position().x, 1e-3);
  EXPECT_TRUE(knife_->enabled());
  EXPECT_EQ(roll_->drop_zhanban->GetComponent<game::DropImage_1>()->parentDragItem, knife_);

  // Cut 1 and cut 2; a finish arriving while a cut runs waits for it.
  knife_->isDown = held;
  roll_->arrow0->finishEvent.Invoke();
  // The cut-off piece tilts to 315 degrees, that is 45 degrees clockwise, and the matching segment
  // of the whole roll is hidden in the same moment.
  EXPECT_NEAR(roll_->dangaojuan_qie->transform().GetChild(3)->localEulerAngles().z, 315, 1e-2);
  EXPECT_FALSE(roll_->qie_dangao->GetChild(3)->gameObject().activeSelf());
  // The second chain finishes while the first cut is still guarded by isClick. The finish has to
  // be remembered rather than dropped, since the chain will not fire a second time by itself.
  roll_->arrow1->finishEvent.Invoke();
  EXPECT_TRUE(roll_->isClick);
  EXPECT_EQ(roll_->qie_num, 3) << "the second finish waits";
  StepFor(0.55);
  EXPECT_EQ(knife_->arrow, Ref<GameObject>(&roll_->arrow1->gameObject()));
  // A knife that is still held goes straight into the next chain, so its collider opens at once.
  // With a lifted knife the chain stays closed.
  EXPECT_EQ(Box(roll_->arrow1), held);
  StepFor(0.1);
  // The guard is set again, now by the second cut, and segment 2 is gone without another event
  // from the test.
  EXPECT_TRUE(roll_->isClick) << "the waiting cut runs once the guard clears";
  EXPECT_FALSE(roll_->qie_dangao->GetChild(2)->gameObject().activeSelf());
  StepFor(0.6);
  EXPECT_EQ(roll_->qie_num, 1);
  EXPECT_EQ(knife_->arrow, Ref<GameObject>(&roll_->arrow2->gameObject()));
  EXPECT_EQ(Box(roll_->arrow2), held);
  StepFor(0.1);
  EXPECT_FALSE(roll_->isClick);

  // Cut 3: the last two segments open in opposite directions and the knife is put away.
  const int cuts = Plays("切水果");
  roll_->arrow2->finishEvent.Invoke();
  // The last cut sounds once although it opens two segments.
  EXPECT_EQ(Plays("切水果"), cuts + 1);
  EXPECT_NEAR(roll_->dangaojuan_qie->transform().GetChild(1)->localEulerAngles().z, 315, 1e-2);
  // Segment 0 tilts the other way, to 45 degrees, so the last two pieces part from each other.
  EXPECT_NEAR(roll_->dangaojuan_qie->transform().GetChild(0)->localEulerAngles().z, 45, 1e-2);
  EXPECT_FALSE(knife_->enabled());
  EXPECT_FALSE(knife_->go->activeSelf());
  EXPECT_EQ(roll_->qie_num, 0);
  // The slices are still locked 0.45 s after the last cut and are all free at 0.55 s.
  StepFor(0.45);
  EXPECT_FALSE(slices_[3]->enabled());
  StepFor(0.1);
  for (const auto& s : slices_)
    EXPECT_TRUE(s->enabled());
  EXPECT_TRUE(slices_[0]->shou_hide->activeSelf());
  // Child 0 is on because the fixture made it so and the step leaves it alone; child 2 is the look
  // of kind 1.
  EXPECT_EQ(Open(0), (std::vector<int>{0, 2}));

  // The slices in a mixed order fill plate places 1 to 4; the fourth starts the filling.
  const int order[] = {2, 0, 3, 1};
  // Places go by the order of landing, not by slice: slice 2 fills place 1, slice 0 place 2, slice
  // 3 place 3 and slice 1 place 4. The hint does depend on the slice: slice 2 puts out child 3 - 2
  // = 1 of its own hint.
  for (int n = 0; n < 4; ++n) {
    SCOPED_TRACE(n);
    auto slice = slices_[order[n]];
    Drop(roll_->drop_bingpan, &slice->gameObject());
    Transform* place = roll_->dangaopian->transform().GetChild(n + 1);
    EXPECT_TRUE(place->gameObject().activeSelf());
    EXPECT_TRUE(place->GetChild(0)->gameObject().activeSelf());
    EXPECT_FALSE(slice->shou_hide->transform().GetChild(3 - order[n])->gameObject().activeSelf());
    EXPECT_FALSE(slice->enabled());
    StepFor(0.45);
    // Even for the fourth slice the filling must not have started 0.45 s after the landing.
    EXPECT_EQ(host_->current_tianchong, nullptr);
    StepFor(0.1);
    // After each of the first three slices the plate has to be ready for the next one; only the
    // fourth leaves it hidden.
    EXPECT_EQ(roll_->drop_bingpan->activeSelf(), n < 3) << "hidden after the fourth";
  }
  EXPECT_EQ(roll_->qie_num, 4);
  EXPECT_EQ(host_->current_tianchong, &filling_->gameObject());
  EXPECT_TRUE(filling_->GetComponent<game::ViewItemDisplay>()->isShowing());
  // The filling shows the batter kind and leaves child 0 as it was: shown on each landed slice.
  for (int i = 1; i <= 4; ++i)
    EXPECT_EQ(Shown(&roll_->dangaopian->transform().GetChild(i)->gameObject()),
              (std::vector<int>{0, 2}));
  EXPECT_EQ(Shown(&filling_->limian->transform().GetChild(3)->gameObject()),
            (std::vector<int>{0, 2}));
}

// Runs the test once with the knife lifted and once with it held.
INSTANTIATE_TEST_SUITE_P(HeldOrLifted, RolledCakeTest, testing::Bool());

// The horn melon's second cake: rolled by the orbit, cut once with the knife, which shows in
// place again without a fall, and plated.
class SecondRolledCakeTest : public CuttingStepsTest {
 protected:
  void BuildCut() {
    game::MyGameManager::Instance()->current_niunai_num = 1;
    variant_ = Make("2", root());
    variant_->SetActive(false);
    auto qiege = Make("qiege", variant_->transform());
    auto& q = qiege->transform();
    auto t = Make("tianchong", variant_->transform());
    t->AddComponent<game::ViewItemDisplay>();
    fill_ = t->AddComponent<game::Yangjiaomi2_tianchong>();
    cut_ = roll_ = qiege->AddComponent<game::Yangjiaomi2_qiege>();
    roll_->dangaopian = Make("dangaopian", q);
    Batter("bing2", roll_->dangaopian->transform())->SetActive(false);
    FlatCake(*roll_, q);
    roll_->dangaojuan = Make("dangaojuan", q, {-300, 0});
    auto juan = Make("juan", roll_->dangaojuan->transform());
    juan->transform().set_localScale({1, 0.2f, 1});
    Batter("xia", juan->transform());
    Batter("shang (1)", juan->transform());
    // "qie" is built as child 2. When the knife is sorted in at that index the piece moves to
    // child 3, which is where the cut must look for it.
    Make("qie", juan->transform(), {100, 0});
    Batter("shang", juan->transform());
    roll_->dangaojuan_point0 = Make("dangaojuan_point0", q, {0, 0});
    roll_->dangaojuan_point1 = Make("dangaojuan_point1", q, {0, 100});
    slice_ = Item("bing_zhanban_drag", q, true);
    slice_->set_enabled(false);
    roll_->bing_zhanban_drag = &slice_->gameObject();
    Knife(*roll_, q);
    BoardAndPlate(*roll_, q);
    roll_->dao_point0 = Make("dao_point0", q, {200, 0});
    auto path = MakeImage("piont_image", q, {300, 0}, {400, 200});
    path_ = path->gameObject().AddComponent<game::Piont_Image>();
    path->gameObject().SetActive(false);
    roll_->piont_image = path_;
    roll_->jiantou = Make("jiantou", q);
    auto orbit = Make("arrow", q, {-900, 450});
    orbit_ = orbit->AddComponent<game::ArrowOrbitBtn>();
    orbit_->btnParent = &Make("btns", orbit->transform(), {}, {"a0", "a1"})->transform();
    roll_->arrow = orbit_;
    // Child 0 of a look is no batter look: the cut leaves it as it is.
    roll_->dangaopian->transform().Find("bing2")->GetChild(0)->gameObject().SetActive(false);
    // One child 0 is switched off and one on, so the expected lists differ, {2} for the slice
    // picture and {0, 2} for "xia". A step that forced child 0 either way would fail one of them.
    juan->transform().Find("xia")->GetChild(0)->gameObject().SetActive(true);
    variant_->SetActive(true);
    Step();
  }
  Ref<game::Yangjiaomi2_qiege> roll_;
  Ref<game::ArrowOrbitBtn> orbit_;
  Ref<game::DragImage_1> slice_;
};

TEST_F(SecondRolledCakeTest, RollsCutsOnceBringsTheKnifeBackInPlaceAndPlatesTheSlice) {
  BuildCut();
  Transform& juan = *roll_->dangaojuan->transform().GetChild(0);
  // The knife is to hang directly under the roll here, not under one of its batter looks.
  EXPECT_EQ(roll_->qie_dangao.get(), &juan);
  EXPECT_EQ(roll_->juan_dangao.get(), roll_->dangao->transform().GetChild(0)->GetChild(2));
  EXPECT_EQ(Shown(&juan.Find("xia")->gameObject()), (std::vector<int>{0, 2}));
  EXPECT_EQ(Shown(&juan.Find("shang (1)")->gameObject()), (std::vector<int>{0, 2}));
  EXPECT_EQ(Shown(&roll_->dangaopian->transform().Find("bing2")->gameObject()),
            std::vector<int>{2});
  EXPECT_EQ(Shown(slice_->go), (std::vector<int>{0, 2}));
  EXPECT_FALSE(knife_->enabled()) << "the cake lies on the board: nothing is offered";

  // The orbit shows 0.3 s after the start; its swipe rolls the cake in 1.5 s.
  auto orbitGroup = orbit_->GetComponent<engine::CanvasGroup>();
  // The orbit is still invisible at 0.25 s and has begun to fade in at 0.45 s, on either side of
  // its 0.3 s delay.
  StepFor(0.25);
  EXPECT_NEAR(orbitGroup->alpha(), 0, 1e-4);
  StepFor(0.2);
  EXPECT_GT(orbitGroup->alpha(), 0);
  roll_->juan_dangao->gameObject().GetComponent<engine::Image>()->set_fillAmount(1);
  orbit_->finishEvent.Invoke();
  EXPECT_TRUE(engine().Get<engine::SoundPlayer>().IsPlaying("搅拌肉泥2"));
  StepFor(1.05);
  EXPECT_FALSE(engine().Get<engine::SoundPlayer>().IsPlaying("搅拌肉泥2"));
  EXPECT_NEAR(roll_->juan_dangao->gameObject().GetComponent<engine::Image>()->fillAmount(), 0,
              1e-3);
  EXPECT_NEAR(juan.localScale().y, 1, 1e-3);
  EXPECT_FALSE(knife_->enabled());
  StepFor(0.5);
  EXPECT_TRUE(knife_->enabled()) << "the knife 1.5 s after the swipe";
  EXPECT_EQ(roll_->drop_zhanban->GetComponent<game::DropImage_1>()->parentDragItem, knife_);

  // The knife on the board: the board target is back 0.5 s later, the knife in the roll.
  Drop(roll_->drop_zhanban, roll_->dao);
  EXPECT_FALSE(roll_->drop_zhanban->activeSelf());
  StepFor(0.55);
  EXPECT_TRUE(roll_->drop_zhanban->activeSelf());
  EXPECT_EQ(knife_->go->transform().parent(), &juan);
  EXPECT_EQ(knife_->go->transform().GetSiblingIndex(), 2);
  EXPECT_TRUE(path_->gameObject().activeSelf());

  // One rub: the knife is back in place at once, silently; the piece lifts and leaves.
  Transform* piece = juan.Find("qie");
  // The knife now holds index 2, so the lookup by name and the lookup by index 3 must give the
  // same piece.
  ASSERT_EQ(juan.GetChild(3), piece);
  const float pieceY = piece->position().y;
  const int falls = Plays("模具落下");
  path_->finishEvent.Invoke();
  EXPECT_FALSE(knife_->go->activeSelf());
  // The knife's picture is hidden at once, yet its group is already opaque. Nothing may be left
  // half faded.
  EXPECT_NEAR(knife_->GetComponent<engine::CanvasGroup>()->alpha(), 1, 1e-4);
  // Taken right after the rub and compared 1.05 s later: an unchanged height proves that the knife
  // did not drop in from above.
  const engine::Vec3 home = knife_->transform().localPosition();
  StepFor(0.55);
  EXPECT_NEAR(piece->position().y, pieceY + 1, 1e-3);
  StepFor(0.5);
  EXPECT_FALSE(piece->gameObject().activeSelf());
  EXPECT_TRUE(slice_->enabled());
  EXPECT_EQ(Plays("模具落下"), falls) << "no fall, no sound";
  EXPECT_NEAR(knife_->transform().localPosition().y, home.y, 1e-4);
  EXPECT_FALSE(knife_->enabled()) << "not offered again";

  // The slice onto the plate starts the filling.
  Drop(roll_->drop_bingpan, roll_->bing_zhanban_drag);
  EXPECT_TRUE(roll_->dangaopian->transform().Find("bing2")->gameObject().activeSelf());
  StepFor(0.55);
  EXPECT_EQ(host_->current_tianchong, &fill_->gameObject());
}

}  // namespace

namespace {

// The sweet melon 1: two passes with the board hidden once the knife lies on it, then the knife
// back for five straight cuts along arrow chains, held through or lifted between them.
class StraightCutsTest : public CuttingStepsTest, public testing::WithParamInterface<bool> {
 protected:
  // Builds a normal two-pass variant and uses the callback to add what the straight cuts need: the
  // line groups in the cake, the second look of the knife and the five chains.
  void BuildStraight() {
    Build<game::Tiangua1_qiege, game::Xigua2_qiege2, game::Tiangua1_tianchong>(
        1, [this](Transform& q) {
          for (int i = 0; i < 5; ++i) {
            // Every look gets the three groups, so the setup does not depend on which batter kind
            // is shown. Groups and lines both start hidden, because the step switches them on
            // separately.
            Transform& look = *cut_->dangao->transform().GetChild(0)->GetChild(i);
            for (const char* lines : {"qie", "qie2", "qie3"}) {
              auto group = Make(lines, look, {}, {"l0", "l1", "l2", "l3", "l4"});
              for (int k = 0; k < 5; ++k)
                group->transform().GetChild(k)->gameObject().SetActive(false);
              group->SetActive(false);
            }
          }
          // "saw" is child 0 and visible, "blade" is child 1 and hidden. The change for the
          // straight cuts therefore shows up as {1}.
          Make("saw", knife_->go->transform());
          Make("blade", knife_->go->transform())->SetActive(false);
          // Build has already assigned cut_ when the callback runs, so the cast gives the very
          // component whose chain fields are set next.
          straight_ = cut_.As<game::Tiangua1_qiege>();
          for (auto field : {&game::Tiangua1_qiege::arrow0, &game::Tiangua1_qiege::arrow1,
                             &game::Tiangua1_qiege::arrow2, &game::Tiangua1_qiege::arrow3,
                             &game::Tiangua1_qiege::arrow4}) {
            (*straight_).*field =
                Chain<game::ArrowBtn_Collider>("arrow" + std::to_string(chains_), q);
            chainList_.push_back((*straight_).*field);
          }
        });
  }
  // Which straight cuts show their line in each of the three groups.
  std::vector<int> Lines() {
    std::vector<int> out;
    for (int i = 0; i < 5; ++i) {
      // A cut counts only if its line is on in all three groups; one that is on in just one or two
      // of them is left out and makes the comparison fail.
      bool all = true;
      for (const char* lines : {"qie", "qie2", "qie3"})
        all = all && cut_->qie_dangao->Find(lines)->GetChild(i)->gameObject().activeSelf();
      if (all) out.push_back(i);
    }
    return out;
  }
  void Finish(int i) { chainList_[static_cast<std::size_t>(i)]->finishEvent.Invoke(); }

  Ref<game::Tiangua1_qiege> straight_;
  std::vector<Ref<game::ArrowBtn_Collider>> chainList_;
};

TEST_P(StraightCutsTest, TheKnifeComesBackForFiveCutsAndNoCutIsLostToTheGuard) {
  const bool held = GetParam();
  BuildStraight();
  Drop(cut_->drop_zhanban, cut_->bing_drag);
  StepFor(0.55);
  knife_->go->SetActive(true);
  Drop(cut_->drop_zhanban, cut_->dao);
  StepFor(0.55);
  EXPECT_FALSE(cut_->drop_zhanban->activeSelf()) << "the board stays hidden under the knife";
  path_->finishEvent.Invoke();
  StepFor(0.75);
  path_->finishEvent.Invoke();
  StepFor(0.35);
  EXPECT_EQ(Plays("模具落下"), 1) << "the knife falls home";
  // After the second pass the knife first goes home and stays locked, with the line groups still
  // hidden. Only at 0.65 s is it offered again.
  EXPECT_FALSE(knife_->enabled());
  for (const char* lines : {"qie", "qie2", "qie3"})
    EXPECT_FALSE(cut_->qie_dangao->Find(lines)->gameObject().activeSelf());
  StepFor(0.3);
  EXPECT_TRUE(knife_->enabled()) << "back for the straight cuts";
  EXPECT_EQ(Shown(knife_->go), std::vector<int>{1}) << "its straight look";
  EXPECT_EQ(knife_->arrow, Ref<GameObject>(&chainList_[0]->gameObject()));
  EXPECT_EQ(knife_->shou_show, nullptr);
  for (const char* lines : {"qie", "qie2", "qie3"})
    EXPECT_TRUE(cut_->qie_dangao->Find(lines)->gameObject().activeSelf());
  auto slice = cut_->bing_zhanban_drag->GetComponent<game::DragImage_1>();
  // The second pass does not free the slice here; the fifth straight cut does.
  EXPECT_FALSE(slice->enabled());

  knife_->isDown = held;
  Finish(0);
  EXPECT_EQ(Plays("切水果"), 1);
  EXPECT_EQ(Lines(), std::vector<int>{0});
  // The knife is pointed at the next chain at once, while the 0.3 s guard of this cut is still
  // running. That is how a held knife can finish the next chain too early.
  EXPECT_EQ(knife_->arrow, Ref<GameObject>(&chainList_[1]->gameObject()));
  EXPECT_EQ(Box(chainList_[1]), held) << "a held knife goes straight on";
  // The next chain finishes inside the 0.3 s guard: it waits and then cuts.
  Finish(1);
  EXPECT_TRUE(straight_->isClick);
  EXPECT_EQ(Lines(), std::vector<int>{0});
  // Still inside the guard: the waiting finish has not moved the knife on to the third chain.
  StepFor(0.25);
  EXPECT_EQ(knife_->arrow, Ref<GameObject>(&chainList_[1]->gameObject()));
  // 0.35 s after the first cut the guard has cleared and the waiting cut has run, giving the
  // second line and sound without a new event.
  StepFor(0.1);
  EXPECT_EQ(Lines(), (std::vector<int>{0, 1}));
  EXPECT_EQ(Plays("切水果"), 2);
  EXPECT_NEAR(knife_->go->transform().localEulerAngles().z, 90, 1e-3) << "turned after cut 1";
  EXPECT_EQ(knife_->arrow, Ref<GameObject>(&chainList_[2]->gameObject()));
  EXPECT_EQ(Box(chainList_[2]), held);
  // Waiting 0.35 s before each finish lets the guard run out, so these cuts take effect
  // immediately and the knife can be checked without another step.
  for (int i = 2; i < 4; ++i) {
    StepFor(0.35);
    Finish(i);
    EXPECT_EQ(knife_->arrow,
              Ref<GameObject>(&chainList_[static_cast<std::size_t>(i + 1)]->gameObject()));
  }
  // After four cuts the knife must still be usable; only the fifth puts it away and frees the
  // slice.
  EXPECT_TRUE(knife_->enabled());
  StepFor(0.35);
  Finish(4);
  EXPECT_EQ(Lines(), (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(Plays("切水果"), 5);
  EXPECT_FALSE(knife_->enabled()) << "put away";
  EXPECT_FALSE(knife_->go->activeSelf());
  EXPECT_EQ(knife_->GetComponent<engine::CanvasGroup>()->alpha(), 1);
  EXPECT_TRUE(slice->enabled());

  Drop(cut_->drop_bingpan, cut_->bing_zhanban_drag);
  StepFor(0.55);
  EXPECT_EQ(host_->current_tianchong, &fill_->gameObject()) << "the slice starts the filling";
  EXPECT_FALSE(second_->enabled());
  // A further second shows that no waiting finish is left over that would set the guard again.
  StepFor(1);
  EXPECT_FALSE(straight_->isClick);
  EXPECT_FALSE(log_.Contains(engine::LogLevel::Error, "qiege: ")) << "the cut found all it needs";
}

INSTANTIATE_TEST_SUITE_P(HeldOrLifted, StraightCutsTest, testing::Bool());

}  // namespace
