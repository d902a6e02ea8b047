// The filling of the layered cake: the eight steps with their pickers and plate pieces, the
// seven records in layer order, the refused pick and the end with the next button.
#include "games/melon_cake/filling_steps.h"

#include <gtest/gtest.h>

#include "data/my_game_manager.h"
#include "games/melon_cake/cutting_steps.h"
#include "games/melon_cake/melon_fixture.h"
#include "games/melon_cake/rub_progress.h"
#include "games/melon_cake/scene_hosts.h"
#include "interaction/arrow_orbit_btn.h"
#include "platform/canvas.h"
#include "platform/sound.h"
#include "platform/ui_widgets.h"
#include "presentation/particle_manager.h"
#include "presentation/view_item_display.h"

namespace {

using engine::GameObject;
using engine::Ref;
using engine::Transform;
using game::DragImage_1;

// The batter containers hold a base at child 0 and the kinds k0 to k3 after it, so kind n sits at
// child n + 1. Kind 2 is therefore child 3, which is why the tests compare with kBatter + 1. The
// bare value is what a cake layer's drop writes to save_datas.
constexpr int kBatter = 2;

// The constructor builds the shared host and one filling, and the tests then drive that filling
// through Drop, Spread and StepFor. The derived fixtures put a further filling on the same host
// and point fill_ and shang_ at it, so the helpers follow whichever filling was built last.
class FillingStepsTest : public testing_support::MelonTest {
 protected:
  FillingStepsTest() {
    game::MyGameManager::Instance()->current_niunai_num = kBatter;
    auto effects = Make("ParticleManager", root())->AddComponent<game::ParticleManager>();
    effects->particlePathArray = {"Particle/Star"};
    auto hostGo = Make("LV4", root());
    // The object is inactive before LV4 is added to it, and instance and the host's fields are
    // then wired by hand below.
    hostGo->SetActive(false);
    host_ = hostGo->AddComponent<game::LV4>();
    game::LV4::instance = host_;
    host_->jindu = Make("jindu", root(), {0, 450}, {"back", "fill"});
    host_->jindu->AddComponent<game::ViewItemDisplay>();
    // Only child 1, "fill", gets the Image; child 0, "back", stays a plain object.
    host_->jindu->transform().GetChild(1)->gameObject().AddComponent<engine::Image>();
    // Only the cream picker asks for bags: its items carry the "naiyou (1)" pictures, which have
    // to show the same pick as the cream layer.
    host_->naiyou = Picker("naiyou", -700, true);
    host_->shuiguo = Picker("shuiguo", -500, false);
    host_->dangaohua = Picker("dangaohua", -300, false);
    auto next = Make("xiayibu", root(), {800, -400});
    host_->xiayibu = next->AddComponent<engine::Button>();
    next->AddComponent<game::ViewItemDisplay>();

    auto variant = Make("1", root());
    auto qiege = Make("qiege", variant->transform());
    // The two "bing2" objects differ. This one, under dangaopian, is the plate's batter container
    // with five looks; the one under guapian on the next line holds the three melon slices.
    Batter("bing2", Make("dangaopian", qiege->transform())->transform());
    Make("bing2", Make("guapian", qiege->transform())->transform(), {}, {"a", "b", "c"});
    auto t = Make("tianchong", variant->transform());
    t->AddComponent<game::ViewItemDisplay>();
    auto shang = Make("shang", t->transform());
    shang_ = shang->AddComponent<engine::Canvas>();
    // fill_ has the base type CakeFillStep, so the same tests and helpers work on every filling
    // class the derived fixtures assign to it.
    fill_ = t->AddComponent<game::Xigua1_tianchong>();
    fill_->drop_zhanban = &MakeImage("drop_zhanban", t->transform(), {300, 0})->gameObject();
    fill_->drop_zhanban->AddComponent<game::DropImage_1>();
    // The children of limian are added in step order, so child i belongs to step i: cream 0, fruit
    // 1, bing_1 2, melon 3, fruit2 4, bing_2 5. Inserting a layer shifts the meaning of every
    // later limian(i) check. All but the cream start hidden, so a layer found active after a drop
    // was shown by that drop.
    fill_->limian = Make("limian", t->transform());
    auto& l = fill_->limian->transform();
    Make("cream", l, {}, {"0", "1", "2"});
    Make("fruit", l, {}, {"0", "1", "2"})->SetActive(false);
    Batter("bing_1", l)->SetActive(false);
    Make("melon", l, {}, {"0"})->SetActive(false);
    Make("fruit2", l, {}, {"0", "1", "2"})->SetActive(false);
    Batter("bing_2", l)->SetActive(false);
    // The top cream (step 6) and the flowers (step 7) lie outside limian, which ends at child 5.
    fill_->dingcengnaiyou = Make("dingcengnaiyou", t->transform(), {}, {"0", "1", "2"});
    fill_->dangaohua = Make("dangaohua", t->transform(), {}, {"0", "1", "2"});
    fill_->dangaohua->SetActive(false);
    // The hint goes on the cake drag alone. OpenPickersGiveTheirActiveItemsTheDropHint relies on
    // this, since it expects the picker items to receive that same object.
    AddDragsAndPath(*t)->shou_show = Make("drop_hint", root());
    Step();
  }

  // What every filling step holds beside its layers: the cake and melon drags (the cake's
  // visual with its batter pictures), the rub path and its arrow. The cake's drag, disabled.
  Ref<DragImage_1> AddDragsAndPath(GameObject& t) {
    // Both drags start disabled, so finding one enabled later shows that the filling armed it for
    // its step.
    auto cake = MakeDragImage("bing_drag", t.transform(), {-800, -300});
    cake->set_enabled(false);
    // The drag's picture has the same five children as a Batter container, so the one rule, only
    // child kBatter + 1 shows, can be checked on all of them in one loop.
    for (const char* c : {"base", "k0", "k1", "k2", "k3"})
      Make(c, cake->go->transform());
    fill_->bing_drag = &cake->gameObject();
    auto melon = MakeDragImage("gua_drag", t.transform(), {-600, -300});
    melon->set_enabled(false);
    fill_->gua_drag = &melon->gameObject();
    auto path = MakeImage("piont_image", t.transform(), {300, 0}, {400, 200});
    path->gameObject().AddComponent<game::Piont_Image>()->pos0 =
        &Make("pos0", t.transform(), {300, 100})->transform();
    // The path starts hidden because it belongs to the cream steps: a cream's drop has to show it,
    // and a refused cream has to leave it hidden.
    path->gameObject().SetActive(false);
    fill_->piont_image = &path->gameObject();
    fill_->jiantou = Make("jiantou", t.transform());
    return cake;
  }

  // Builds a container of five looks, each with three children. The depth matters because the
  // plate layers are lifted from inside the chosen look: with kBatter 2 that is child 3, "k2", and
  // its child 2 is "layer2".
  Ref<GameObject> Batter(const std::string& name, Transform& parent) {
    auto c = Make(name, parent, {}, {"base", "k0", "k1", "k2", "k3"});
    for (int i = 0; i < 5; ++i)
      for (const char* layer : {"base", "layer1", "layer2"})
        Make(layer, *c->transform().GetChild(i));
    return c;
  }
  // A picker list with three items named after it under "Class2_content".
  Ref<GameObject> Picker(const std::string& name, float x, bool bags) {
    // The "_list" suffix ends up in the error text the tests look for, such as "picker
    // shuiguo_list has 4 items".
    auto list = Make(name + "_list", root(), {x, 0});
    list->AddComponent<game::ViewItemDisplay>();
    auto content = Make(DragImage_1::kPickerContent, list->transform());
    for (int i = 0; i < 3; ++i) {
      // The items carry the plain picker name, and tests that add a fourth item give it the same
      // name. The three stand at heights 0, 120 and 240, so an extra one at 400 does not coincide
      // with them.
      auto item = MakeDragImage(name, content->transform(), {0, i * 120.0f});
      item->isGonum = true;
      for (int k = 0; k < 3; ++k)
        Make("pic" + std::to_string(k), item->go->transform());
      // Three pictures, one for each pick from 0 to 2.
      if (bags) Make("naiyou (1)", item->go->transform(), {}, {"0", "1", "2"});
    }
    return list;
  }
  // The index is also the pick: callers pass the same i to Drop, which stores it as the host's
  // current. It must name an existing child, since nothing here checks for a missing one.
  Ref<DragImage_1> ItemOf(const Ref<GameObject>& picker, int i) {
    return picker->transform()
        .Find(DragImage_1::kPickerContent)
        ->GetChild(i)
        ->gameObject()
        .GetComponent<DragImage_1>();
  }
  // The board's drop as the kit reports it, for a picker item with the index its drag records.
  void Drop(const Ref<GameObject>& dragged, int current = -1) {
    // The default of -1 leaves the previous pick in place. The cake and melon drags use it, so
    // after a fruit pick of 0 the host still holds 0 while the cake is dropped, and the expected
    // record of 2 can then only be the batter kind.
    if (current >= 0) host_->current = current;
    // The end of the drag is imitated before the event fires, so whatever the filling's handler
    // does to the dragged item and its picture is not overwritten afterwards.
    if (auto d = dragged->GetComponent<DragImage_1>()) {
      d->isDrag = false;
      if (d->go) d->go->SetActive(true);
    }
    // The event is raised directly, without asking whether the drag is enabled or its picker open.
    // That lets a test drop an item that does not fit the current step.
    fill_->drop_zhanban->GetComponent<game::DropImage_1>()->dropEvent2.Invoke(
        "tianchong", &fill_->drop_zhanban->transform(), &dragged->transform());
  }
  // Ends a piping as if the whole path had been rubbed, then waits until the filling has moved on.
  // It only makes sense after a cream's drop; the tests first let 0.55 s pass so that the cream
  // has reached the cake.
  void Spread() {
    fill_->piont_image->GetComponent<game::Piont_Image>()->finishEvent.Invoke();
    StepFor(0.55);
  }
  // The object must carry a ViewItemDisplay, which is why the fixtures add one to each picker, the
  // next button and the filling object.
  bool Showing(const Ref<GameObject>& go) {
    return go->GetComponent<game::ViewItemDisplay>()->isShowing();
  }
  // Counts the plays so far, so a test that waits for a sound takes the number beforehand and
  // compares with that.
  int Plays(const std::string& s) { return engine().Get<engine::SoundPlayer>().PlayCount(s); }

  Ref<game::LV4> host_;
  // The filling under test. BuildVariant and Filling replace it, so a reference taken from it
  // earlier belongs to the previous cake.
  Ref<game::CakeFillStep> fill_;
  Ref<engine::Canvas> shang_;
};

TEST_F(FillingStepsTest, TheCakeIsBuiltInEightStepsAndLeavesSevenRecordsInLayerOrder) {
  // After Play the base at child 0 must be hidden too: in all four containers checked below, child
  // 3 is the only active one. The horn melon's looks differ in this, as their child 0 keeps its
  // state.
  fill_->Play();
  EXPECT_EQ(host_->current_tianchong, &fill_->gameObject());
  // Every picture of the cake layers shows the batter kind alone.
  for (Transform* batter :
       {fill_->limian->transform().Find("bing_1"), fill_->limian->transform().Find("bing_2"),
        &fill_->bing_drag->GetComponent<DragImage_1>()->go->transform(),
        fill_->transform().parent()->Find("qiege/dangaopian/bing2")})
    for (int i = 0; i < batter->childCount(); ++i)
      EXPECT_EQ(batter->GetChild(i)->gameObject().activeSelf(), i == kBatter + 1) << i;
  EXPECT_TRUE(Showing(host_->naiyou));
  // current_bing is the look of the batter kind, not the container around it. The GetChild calls
  // on it below therefore reach plate layers and not other kinds.
  EXPECT_EQ(fill_->current_bing.get(),
            fill_->transform().parent()->Find("qiege/dangaopian/bing2")->GetChild(kBatter + 1));
  // Valid for steps 0 to 5, where the step number and the layer's child index agree.
  auto limian = [&](int i) { return &fill_->limian->transform().GetChild(i)->gameObject(); };
  // Gives the first active child, or -1 when none is active, so an expected 2 also proves that
  // children 0 and 1 are hidden.
  auto shownChild = [](Transform* t) {
    for (int i = 0; i < t->childCount(); ++i)
      if (t->GetChild(i)->gameObject().activeSelf()) return i;
    return -1;
  };

  // 0: cream 1, spread along the path.
  auto cream = ItemOf(host_->naiyou, 1);
  Drop(&cream->gameObject(), 1);
  // During a cream step the filling holds on to the picture of the dropped item: it is the bag
  // that pipes along the path, and it is hidden once the spreading is over.
  EXPECT_EQ(fill_->go.get(), &cream->go->transform());
  EXPECT_TRUE(fill_->piont_image->activeSelf());
  EXPECT_EQ(shownChild(&limian(0)->transform()), 1);
  EXPECT_EQ(shownChild(cream->go->transform().Find("naiyou (1)")), 1);
  StepFor(0.55);
  // The "shang" canvas is raised to 2 for the piping and has to return to 0 when the path is
  // finished.
  EXPECT_EQ(shang_->sortingOrder(), 2);
  EXPECT_TRUE(cream->enabled()) << "the cream stands in its list again";
  Spread();
  EXPECT_EQ(shang_->sortingOrder(), 0);
  EXPECT_FALSE(cream->go->activeSelf());
  // A cream's step is counted only once its path is finished, whereas the other drops need nothing
  // but time.
  EXPECT_EQ(fill_->tianchong_num, 1);
  EXPECT_TRUE(Showing(host_->shuiguo));
  EXPECT_FALSE(Showing(host_->naiyou));

  // 1: fruit 2, then the first cake layer lifted from plate child 2.
  auto fruit = ItemOf(host_->shuiguo, 2);
  Drop(&fruit->gameObject(), 2);
  EXPECT_TRUE(limian(1)->activeSelf());
  EXPECT_EQ(shownChild(&limian(1)->transform()), 2);
  // The item is locked while its layer settles and freed again within 0.55 s, because the same
  // fruit picker serves step 4 as well.
  EXPECT_FALSE(fruit->enabled());
  StepFor(0.55);
  EXPECT_TRUE(fruit->enabled());
  auto cake = fill_->bing_drag->GetComponent<DragImage_1>();
  EXPECT_TRUE(cake->enabled());
  // The armed cake drag names the plate layer it stands for. The first cake layer takes child 2 of
  // the look and the second takes child 1.
  EXPECT_EQ(cake->hide_go.get(), &fill_->current_bing->GetChild(2)->gameObject());
  // Picked up and let go without a drop: the plate layer hides and comes back.
  GameObject& plateLayer = fill_->current_bing->GetChild(2)->gameObject();
  // This pickup goes through real touch input instead of Drop, because the hiding and restoring of
  // hide_go belongs to the drag itself and Drop would bypass it.
  touch_.Press(ScreenOf(cake->gameObject()));
  touch_.MoveTo({200, 200}, 4);
  EXPECT_FALSE(plateLayer.activeSelf());
  touch_.Release();
  EXPECT_TRUE(plateLayer.activeSelf());

  // 2: the cake layer, 3: the melon piece, lifted from melon slice child 2.
  Drop(fill_->bing_drag);
  EXPECT_TRUE(limian(2)->activeSelf());
  StepFor(0.55);
  EXPECT_FALSE(cake->enabled()) << "not offered again by its own drop";
  auto melon = fill_->gua_drag->GetComponent<DragImage_1>();
  EXPECT_TRUE(melon->enabled());
  EXPECT_EQ(melon->hide_go.get(), &fill_->current_gua->GetChild(2)->gameObject());
  // The count is taken after the cake's record, so an unchanged size speaks for the melon drop
  // alone.
  const std::size_t beforeMelon = host_->save_datas.size();
  Drop(fill_->gua_drag);
  EXPECT_EQ(host_->save_datas.size(), beforeMelon) << "the melon piece leaves no record";
  StepFor(0.55);
  EXPECT_TRUE(Showing(host_->shuiguo));

  // 4: fruit 0, then the second cake layer lifted from plate child 1.
  Drop(&ItemOf(host_->shuiguo, 0)->gameObject(), 0);
  StepFor(0.55);
  // The single cake drag is armed a second time here, now with the next plate layer.
  EXPECT_EQ(cake->hide_go.get(), &fill_->current_bing->GetChild(1)->gameObject());
  Drop(fill_->bing_drag);
  StepFor(0.55);
  EXPECT_TRUE(Showing(host_->naiyou)) << "the top cream after the second layer";

  // 6: the top cream, then the flower picker rather than the fruit one.
  Drop(&ItemOf(host_->naiyou, 2)->gameObject(), 2);
  // Step 6 shows its pick on the separate top cream object, since limian has no child 6.
  EXPECT_EQ(shownChild(&fill_->dingcengnaiyou->transform()), 2);
  StepFor(0.55);
  Spread();
  EXPECT_TRUE(Showing(host_->dangaohua));
  EXPECT_FALSE(Showing(host_->shuiguo));

  // 7: the flowers; the end 0.5 s later.
  const int done = Plays("关卡完成");
  Drop(&ItemOf(host_->dangaohua, 1)->gameObject(), 1);
  EXPECT_TRUE(fill_->dangaohua->activeSelf());
  // The two waits bracket the delay: nothing at 0.45 s, both the sound and the button by 0.55 s.
  StepFor(0.45);
  EXPECT_EQ(Plays("关卡完成"), done);
  EXPECT_FALSE(Showing(&host_->xiayibu->gameObject()));
  StepFor(0.1);
  EXPECT_EQ(Plays("关卡完成"), done + 1);
  EXPECT_TRUE(Showing(&host_->xiayibu->gameObject()));
  EXPECT_FALSE(log_.Contains("OutOfRange"));
  EXPECT_FALSE(ItemOf(host_->dangaohua, 1)->enabled()) << "the flowers are not offered again";
  // Eight steps end at 7 because the last one, the flowers, finishes the cake without advancing
  // the counter.
  EXPECT_EQ(fill_->tianchong_num, 7);
  // In order: cream 1, fruit 2, the batter kind, fruit 0, the batter kind, top cream 2, flowers 1.
  // The melon between the first cake layer and the second fruit adds nothing.
  EXPECT_EQ(host_->save_datas, (std::vector<int>{1, 2, kBatter, 0, kBatter, 2, 1}));
  // Of the eight drops two are creams; the other six account for the six plays.
  EXPECT_EQ(Plays("放下"), 6);
}

TEST_F(FillingStepsTest, OpenPickersGiveTheirActiveItemsTheDropHint) {
  // The item is switched off before the picker opens, since the hint is handed out at opening and
  // only active items receive it.
  ItemOf(host_->shuiguo, 1)->gameObject().SetActive(false);
  fill_->OpenPicker(host_->shuiguo);
  auto hint = fill_->bing_drag->GetComponent<DragImage_1>()->shou_show;
  EXPECT_EQ(ItemOf(host_->shuiguo, 0)->shou_show, hint);
  EXPECT_EQ(ItemOf(host_->shuiguo, 2)->shou_show, hint);
  EXPECT_EQ(ItemOf(host_->shuiguo, 1)->shou_show, nullptr);
}

TEST_F(FillingStepsTest, APickWithoutAPictureIsRefusedAndNothingIsLost) {
  // A fourth fruit item: more items than the fruit layers have pictures.
  auto content = host_->shuiguo->transform().Find(DragImage_1::kPickerContent);
  // The item is added before Play, because the picker lengths are compared with the layer pictures
  // when the filling starts.
  auto extra = MakeDragImage("shuiguo", *content, {0, 400});
  fill_->Play();
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "picker shuiguo_list has 4 items"));
  // Step 0 is played through first, so that the fruit picker is open and the counter stands at 1
  // when the bad pick comes.
  Drop(&ItemOf(host_->naiyou, 0)->gameObject(), 0);
  StepFor(0.55);
  Spread();
  // A copy, so the later comparison sees the contents as they were and not the live list.
  const auto records = host_->save_datas;
  // The fruit layer has pictures 0 to 2, so 3 is the first index out of range.
  Drop(&extra->gameObject(), 3);
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "fruit 3 has no picture"));
  EXPECT_TRUE(Showing(host_->shuiguo)) << "the picker stays open";
  EXPECT_TRUE(extra->enabled());
  EXPECT_FALSE(extra->isDrag) << "its release restores it";
  // The board target has to stay active, or the fitting pick further down would have nowhere to
  // land.
  EXPECT_TRUE(fill_->drop_zhanban->activeSelf());
  EXPECT_EQ(fill_->tianchong_num, 1);
  EXPECT_EQ(host_->save_datas, records);
  // A full second passes to show that the refusal left no delayed step behind: an accepted drop
  // would have advanced the counter within 0.55 s.
  StepFor(1);
  EXPECT_EQ(fill_->tianchong_num, 1);
  Drop(&ItemOf(host_->shuiguo, 1)->gameObject(), 1);
  EXPECT_EQ(host_->save_datas.size(), records.size() + 1) << "a fitting pick goes on";
}

// The other fillings on the same host: each builds its cake on its own table.
class FillingVariantsTest : public FillingStepsTest {
 protected:
  // `layers`: the layers of `limian` in order: C cream, F fruit, M melon, B cake (the batter
  // containers "bing_1", "bing_2").
  template <class Fill>
  void BuildVariant(const std::string& layers) {
    // Only these fillings need the coating picker, so it is made here and not in the base fixture.
    host_->waice = Picker("waice", -100, false);
    auto variant = Make("2", root());
    auto qiege = Make("qiege", variant->transform());
    Batter("bing2", Make("dangaopian", qiege->transform())->transform());
    auto guapian = Make("guapian", qiege->transform());
    // All three melon containers are present whichever filling is built, so the test can tell that
    // each filling picks its own: "miguaqiu", "tianguaqiu" or "bing2".
    for (const char* m : {"miguaqiu", "tianguaqiu", "bing2"})
      Make(m, guapian->transform(), {}, {"a", "b", "c"});
    auto t = Make("tianchong", variant->transform());
    t->AddComponent<game::ViewItemDisplay>();
    shang_ = Make("shang", t->transform())->AddComponent<engine::Canvas>();
    // Hidden until a coating has settled; a refused coating must leave it so.
    Make("yz", t->transform())->SetActive(false);
    fill_ = t->AddComponent<Fill>();
    fill_->drop_zhanban = &MakeImage("drop_zhanban", t->transform(), {300, 0})->gameObject();
    fill_->drop_zhanban->AddComponent<game::DropImage_1>();
    fill_->limian = Make("limian", t->transform());
    auto& l = fill_->limian->transform();
    // Numbers the cake layers by their order and not by their child index: "CFBMFB" gives cream,
    // fruit, bing_1, melon, fruit, bing_2.
    int cakes = 0;
    for (char layer : layers) {
      if (layer == 'C') Make("cream", l, {}, {"0", "1", "2"});
      if (layer == 'F') Make("fruit", l, {}, {"0", "1", "2"})->SetActive(false);
      if (layer == 'M') Make("melon", l, {}, {"0"})->SetActive(false);
      if (layer == 'B') Batter("bing_" + std::to_string(++cakes), l)->SetActive(false);
    }
    fill_->dingcengnaiyou = Make("dingcengnaiyou", t->transform(), {}, {"0", "1", "2"});
    fill_->waice = Make("waice", t->transform(), {}, {"0", "1", "2"});
    fill_->waice->SetActive(false);
    fill_->dangaohua = Make("dangaohua", t->transform(), {}, {"0", "1", "2"});
    fill_->dangaohua->SetActive(false);
    AddDragsAndPath(*t);
    Step();
  }
  // Covers the drags that come from a picker. B and M come from the plate and are handled before
  // this is called, so the fall-through means L, the flowers.
  Ref<GameObject> PickerFor(char drag) {
    if (drag == 'C') return host_->naiyou;
    if (drag == 'F') return host_->shuiguo;
    if (drag == 'W') return host_->waice;
    return host_->dangaohua;
  }
  // Template arguments are fixed at compile time, so the table's type name is matched to its class
  // here. A new variant needs a line here as well as a row in the table; an unknown name builds
  // nothing and leaves fill_ on the previous filling.
  void BuildByName(const std::string& type, const std::string& layers) {
    if (type == "Hamigua2_tianchong") BuildVariant<game::Hamigua2_tianchong>(layers);
    if (type == "Tiangua1_tianchong") BuildVariant<game::Tiangua1_tianchong>(layers);
    if (type == "Tiangua2_tianchong") BuildVariant<game::Tiangua2_tianchong>(layers);
    if (type == "Xigua2_tianchong") BuildVariant<game::Xigua2_tianchong>(layers);
  }
};

TEST_F(FillingVariantsTest, EachVariantBuildsItsLayersAndRecordsThemInLayerOrder) {
  // The drags in order: C cream, F fruit, B the cake layer, M the melon, W coating, L flowers.
  struct Case {
    const char* type;
    // The road always begins with these same letters, which is why a step number can serve as the
    // child index in limian.
    const char* layers;
    // One letter for each step, so the position in the string is the expected step counter.
    const char* road;
    const char* melon;           // the plate melon the melon drag lifts, itself
    std::vector<int> cakeLifts;  // each cake drag's plate child it lifts; -1 the slice itself
    // C stands for both kinds of cream, and this number tells them apart. In "CFMBCL" step 0 is
    // the inner cream and step 4 the top one, for which limian, with children 0 to 3, has no
    // layer.
    int topCream;                // the step whose cream goes on top; -1 none
  } cases[] = {{"Hamigua2_tianchong", "CFMB", "CFMBCL", "miguaqiu", {2}, 4},
               {"Tiangua2_tianchong", "CFMB", "CFMBCL", "tianguaqiu", {-1}, 4},
               {"Tiangua1_tianchong", "CFBMFB", "CFBMFBCL", "tianguaqiu", {1, 0}, 6},
               {"Xigua2_tianchong", "BCFM", "BCFMWL", "bing2", {-1}, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    BuildByName(c.type, c.layers);
    const std::string road = c.road;
    const bool watermelon = road[0] == 'B';
    // The host outlives the cases, so the records of the previous cake have to be dropped first.
    host_->save_datas.clear();
    // The component must also be found by its class name as a string, not only by its type.
    EXPECT_EQ(fill_->gameObject().GetComponent(c.type), Ref<engine::Component>(fill_.get()));
    fill_->Play();
    EXPECT_EQ(host_->current_tianchong, &fill_->gameObject());
    EXPECT_EQ(Showing(&fill_->gameObject()), !watermelon) << "the watermelon shows no view";
    auto cakeDrag = fill_->bing_drag->GetComponent<DragImage_1>();
    auto melonDrag = fill_->gua_drag->GetComponent<DragImage_1>();
    Transform* plated = fill_->transform().parent()->Find("qiege/dangaopian/bing2");
    EXPECT_EQ(fill_->current_bing.get(), plated->GetChild(kBatter + 1));
    // These fillings lift the whole melon container, unlike the first watermelon cake, where the
    // drag lifts one slice.
    GameObject* melonLift =
        &fill_->transform().parent()->Find(std::string("qiege/guapian/") + c.melon)->gameObject();
    std::vector<int> expected;
    // The pick moves on by one at each picker drop, wrapping at 3: 1, 2, 0, 1 and so on. For
    // "CFMBCL" the expected records are 1, 2, the batter kind 2, 0 and 1, so a neighbouring pick
    // stored by mistake would show.
    int pick = 0;
    std::size_t cakes = 0;
    for (std::size_t step = 0; step < road.size(); ++step) {
      const char drag = road[step];
      SCOPED_TRACE(step);
      // An assertion that ends the test, because the layer index and the expected picker below are
      // both derived from the step.
      ASSERT_EQ(fill_->tianchong_num, static_cast<int>(step)) << "one step per drag";
      if (drag == 'B') {
        ASSERT_LT(cakes, c.cakeLifts.size());
        // Each cake drag uses up one entry. For "CFBMFB" the first lifts child 1 of the look and
        // the second child 0.
        const int lift = c.cakeLifts[cakes++];
        EXPECT_TRUE(cakeDrag->enabled());
        EXPECT_EQ(cakeDrag->hide_go.get(),
                  lift < 0 ? &fill_->current_bing->gameObject()
                           : &fill_->current_bing->GetChild(lift)->gameObject());
        Drop(fill_->bing_drag);
        expected.push_back(kBatter);
        StepFor(0.55);
      } else if (drag == 'M') {
        EXPECT_TRUE(melonDrag->enabled());
        EXPECT_EQ(melonDrag->hide_go.get(), melonLift);
        // Nothing is added to expected here, so a record left by the melon would make the final
        // comparison fail.
        Drop(fill_->gua_drag);
        StepFor(0.55);
      } else {
        auto picker = PickerFor(drag);
        EXPECT_TRUE(Showing(picker));
        pick = (pick + 1) % 3;
        Drop(&ItemOf(picker, pick)->gameObject(), pick);
        expected.push_back(pick);
        if (drag == 'C') {
          // A cream goes into its own layer of the stack, or on top at its step.
          Transform* layer = static_cast<int>(step) == c.topCream
                                 ? &fill_->dingcengnaiyou->transform()
                                 : fill_->limian->transform().GetChild(static_cast<int>(step));
          EXPECT_TRUE(layer->GetChild(pick)->gameObject().activeSelf());
          EXPECT_FALSE(layer->GetChild((pick + 1) % 3)->gameObject().activeSelf());
        }
        // The "yz" object appears only after the coating has settled, so it is checked on both
        // sides of the wait.
        if (drag == 'W') {
          EXPECT_FALSE(fill_->transform().Find("yz")->gameObject().activeSelf());
          StepFor(0.55);
          EXPECT_TRUE(fill_->transform().Find("yz")->gameObject().activeSelf());
        } else {
          StepFor(0.55);
        }
        if (drag == 'C') {
          // The watermelon's canvas stays at 0 during the piping, while the other three are raised
          // to 2.
          EXPECT_EQ(shang_->sortingOrder(), watermelon ? 0 : 2);
          Spread();
        }
      }
    }
    // For example six steps end at 5 and eight end at 7.
    EXPECT_EQ(fill_->tianchong_num, static_cast<int>(road.size()) - 1) << "the flowers end it";
    EXPECT_EQ(host_->save_datas, expected) << "the record kinds in layer order";
    EXPECT_TRUE(Showing(&host_->xiayibu->gameObject()));
    EXPECT_TRUE(fill_->dangaohua->activeSelf());
    EXPECT_FALSE(log_.Contains(engine::LogLevel::Error, "has no picture"));
    // The finished cake is removed with its whole variant before the next case builds another
    // object named "2". The next button is hidden again as well, so that its check in the
    // following case starts from hidden.
    engine::DestroyImmediate(*fill_->transform().parent());
    host_->xiayibu->GetComponent<game::ViewItemDisplay>()->Hide();
    StepFor(1);
  }
}

// A pick the top cream has no picture for, on the sweet melon 1: logged when the filling starts,
// refused at the drop, nothing counted or recorded; a fitting pick then goes on.
TEST_F(FillingVariantsTest, ATopCreamWithoutAPictureIsRefusedAndNothingIsLost) {
  BuildVariant<game::Tiangua1_tianchong>("CFBMFB");
  auto content = host_->naiyou->transform().Find(DragImage_1::kPickerContent);
  auto extra = MakeDragImage("naiyou", *content, {0, 400});
  // A cream item needs its bag pictures; Picker gives them to the regular three, and this one is
  // made by hand.
  Make("naiyou (1)", extra->go->transform(), {}, {"0", "1", "2"});
  fill_->Play();
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "picker naiyou_list has 4 items"));
  // Jumps straight to the top cream at step 6 instead of playing six steps. The picker is opened
  // by hand, and the five records those steps would have left are put in place.
  fill_->tianchong_num = 6;
  fill_->OpenPicker(host_->naiyou);
  host_->save_datas = {1, 2, kBatter, 0, kBatter};
  const auto records = host_->save_datas;
  // Reads all three pictures, so the comparison also notices one that was switched off, not just a
  // new one switched on.
  const auto topShown = [this] {
    std::vector<bool> shown;
    for (int i = 0; i < 3; ++i)
      shown.push_back(fill_->dingcengnaiyou->transform().GetChild(i)->gameObject().activeSelf());
    return shown;
  };
  const std::vector<bool> top = topShown();
  Drop(&extra->gameObject(), 3);
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "cream 3 has no picture"));
  EXPECT_TRUE(Showing(host_->naiyou)) << "the picker stays open";
  EXPECT_TRUE(extra->enabled());
  EXPECT_FALSE(fill_->piont_image->activeSelf()) << "no piping starts";
  EXPECT_TRUE(fill_->drop_zhanban->activeSelf());
  StepFor(1);
  EXPECT_EQ(fill_->tianchong_num, 6);
  EXPECT_EQ(host_->save_datas, records);
  EXPECT_EQ(topShown(), top) << "the top cream is untouched";
  Drop(&ItemOf(host_->naiyou, 2)->gameObject(), 2);
  // The fitting pick must leave its own picture alone visible, whatever was showing before.
  EXPECT_EQ(topShown(), (std::vector<bool>{false, false, true}));
  EXPECT_EQ(host_->save_datas.size(), records.size() + 1) << "a fitting pick goes on";
  StepFor(0.55);
  Spread();
  EXPECT_TRUE(Showing(host_->dangaohua));
}

TEST_F(FillingVariantsTest, ACoatingWithoutAPictureIsRefusedAndTooLongPickersAreLogged) {
  BuildVariant<game::Xigua2_tianchong>("BCFM");
  auto content = host_->waice->transform().Find(DragImage_1::kPickerContent);
  auto extra = MakeDragImage("waice", *content, {0, 400});
  fill_->Play();
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "picker waice_list has 4 items"));
  // Step 4 is the coating in this cake's order, which is cake, cream, fruit, melon, coating,
  // flowers.
  fill_->tianchong_num = 4;
  fill_->OpenPicker(host_->waice);
  const auto records = host_->save_datas;
  Drop(&extra->gameObject(), 3);
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "coating 3 has no picture"));
  EXPECT_TRUE(extra->enabled());
  EXPECT_TRUE(Showing(host_->waice));
  StepFor(1);
  EXPECT_EQ(fill_->tianchong_num, 4);
  EXPECT_EQ(host_->save_datas, records);
  EXPECT_FALSE(fill_->transform().Find("yz")->gameObject().activeSelf());
}

// The horn melon's two cakes on the same host: the twelve layers of the rolled cake falling in
// from `point`, and the five listed layers of the second cake with its double cream.
class HornMelonFillingTest : public FillingStepsTest {
 protected:
  // The variant object: the plate's slices (look containers under a base), the two melon
  // portions, and the filling object with its board target, "shang", drags and path.
  Ref<GameObject> Variant(const std::string& name) {
    auto variant = Make(name, root());
    auto qiege = Make("qiege", variant->transform());
    // With the base at child 0, slice "bingN" sits at child N, which is what the road table relies
    // on when it lifts 4, 3, 2 and 1.
    auto slices = Make("dangaopian", qiege->transform(), {}, {"base"});
    // The rolled cake's four slices; the second cake's one slice is "bing2".
    for (int i = 1; i <= (name == "1" ? 4 : 2); ++i)
      Batter("bing" + std::to_string(i), slices->transform());
    // The rolled cake takes the two portions one at a time, p0 and then p1, while the second cake
    // lifts the whole object.
    Make("miguaqiu", Make("guapian", qiege->transform())->transform(), {}, {"p0", "p1"});
    return variant;
  }
  // Sets up what both horn melon cakes share and redirects fill_ and shang_. The layers are left
  // to the caller, because one cake keeps them under limian and the other in the list tianchong_1.
  template <class Fill>
  Ref<GameObject> Filling(GameObject& variant) {
    auto t = Make("tianchong", variant.transform());
    t->AddComponent<game::ViewItemDisplay>();
    shang_ = Make("shang", t->transform())->AddComponent<engine::Canvas>();
    fill_ = t->AddComponent<Fill>();
    fill_->drop_zhanban = &MakeImage("drop_zhanban", t->transform(), {300, 0})->gameObject();
    fill_->drop_zhanban->AddComponent<game::DropImage_1>();
    fill_->dangaohua = Make("dangaohua", t->transform(), {}, {"0", "1", "2"});
    fill_->dangaohua->SetActive(false);
    AddDragsAndPath(*t);
    return t;
  }
  void BuildRolledCake() {
    auto variant = Variant("1");
    auto t = Filling<game::Yangjiaomi1_tianchong>(*variant);
    fill_->limian = Make("limian", t->transform(), {300, -200});
    int cake = 0;
    // Twelve layers, four groups of three that each start with cream and end with a cake slice.
    // The child index is again the step number.
    for (const char* kind : {"cream", "fruit", "bing", "cream", "melon", "bing", "cream", "fruit",
                             "bing", "cream", "melon", "bing"}) {
      const std::string k = kind;
      auto layer = k == "bing"
                       ? Batter("bing_" + std::to_string(++cake), fill_->limian->transform())
                   : k == "melon" ? Make(k, fill_->limian->transform(), {}, {"0"})
                                  : Make(k, fill_->limian->transform(), {}, {"0", "1", "2"});
      // The layer is already a child when childCount is read, so the places run from 10 for the
      // first to 120 for the twelfth. Distinct heights keep each layer's place separate from the
      // others and from the start of its fall.
      layer->transform().set_localPosition({0, 10.0f * fill_->limian->transform().childCount(), 0});
      if (k != "cream") layer->SetActive(false);
    }
    // The falling layers start at the world height of this object, whatever their own places are.
    fill_->point = Make("point", t->transform(), {0, 400});
    auto chain = Make("ArrowOrbitRoundBtn", t->transform());
    chain->AddComponent<engine::CanvasGroup>();
    auto orbit = chain->AddComponent<game::ArrowOrbitBtn>();
    orbit->btnParent = &Make("btns", chain->transform(), {}, {"a0", "a1"})->transform();
    // The field exists only in the derived class. The cast holds because Filling has just created
    // exactly that type.
    static_cast<game::Yangjiaomi1_tianchong&>(*fill_).ArrowOrbitRoundBtn = orbit;
    // The cutting board starts transparent and away from the cake, so that both the move onto it
    // and its fading in can be observed.
    Make("qieban", variant->transform(), {500, -300})
        ->AddComponent<engine::CanvasGroup>()
        ->set_alpha(0);
    // The parent under which the rolled cake parks a used cream bag after each piping.
    host_->go = Make("go", root());
    Step();
  }
  // Builds the first `layers` of five: cream, melon, cake, cream, cream. Passing 4 leaves out the
  // last cream, which is the second half of the double cream.
  void BuildListedCake(int layers) {
    auto variant = Variant("2");
    auto t = Filling<game::Yangjiaomi2_tianchong>(*variant);
    for (int i = 0; i < layers; ++i) {
      // Indices 1 and 2 are the melon and the cake; the rest are creams.
      const bool cream = i != 1 && i != 2;
      auto layer = i == 2 ? Batter("bing_1", t->transform())
                          : Make(cream ? "cream" : "melon", t->transform(), {},
                                 cream ? std::vector<std::string>{"0", "1", "2"}
                                       : std::vector<std::string>{"0"});
      layer->transform().set_localPosition({0, 30.0f * i, 0});
      // The cream pictures start with a fill amount of 0, because in this cake piping fills a
      // picture, while in the rolled cake it makes the layer grow.
      if (cream)
        for (int k = 0; k < 3; ++k)
          layer->transform()
              .GetChild(k)
              ->gameObject()
              .AddComponent<engine::Image>()
              ->set_fillAmount(0);
      else
        layer->SetActive(false);
      // The step counter indexes this list directly, so the order of insertion is the order of the
      // cake.
      fill_->tianchong_1.push_back(layer);
    }
    Step();
  }
  // What a step's drop shows at once: the start of its fall, as world y for the rolled cake and
  // as the rise over its place for the listed one.
  static constexpr float kFromPoint = -1;
  // One row for each drag. The picker rows do not use `hides`, and the cream rows do not use
  // `fallsFrom` either, since a cream is piped and does not fall.
  struct Road {
    const char* item;
    int hides;         // the plate child the drag lifts: a slice or a portion; -1 the object
    float fallsFrom;   // units above its place, or kFromPoint: from the height of `point`
    int counterAfter;  // the step counter once the step is over
  };
};

TEST_F(HornMelonFillingTest, EachCakeFollowsItsRoadAndRecordsItsLayersInOrder) {
  struct Case {
    const char* type;
    std::vector<HornMelonFillingTest::Road> road;
    std::string records;  // in order: B a batter kind, D a pick
  };
  constexpr float p = kFromPoint;
  // The rolled cake's twelve drags give ten records, as its two melon portions leave none. In the
  // second cake the counter goes from 3 to 5 in one row, because the double cream fills layers 3
  // and 4, and the flowers then leave it at 5.
  const Case cases[] = {
      {"Yangjiaomi1_tianchong",
       {{"naiyou", 0, 0, 1},
        {"shuiguo", 0, p, 2},
        {"bing_drag", 4, p, 3},
        {"naiyou", 0, 0, 4},
        {"gua_drag", 0, p, 5},
        {"bing_drag", 3, p, 6},
        {"naiyou", 0, 0, 7},
        {"shuiguo", 0, p, 8},
        {"bing_drag", 2, p, 9},
        {"naiyou", 0, 0, 10},
        {"gua_drag", 1, p, 11},
        {"bing_drag", 1, p, 12}},
       "DDBDBDDBDB"},
      {"Yangjiaomi2_tianchong",
       {{"naiyou", 0, 0, 1},
        {"gua_drag", -1, 20, 2},
        {"bing_drag", -1, 10, 3},
        {"naiyou", 0, 0, 5},
        {"dangaohua", 0, 20, 5}},
       "DBDDD"},
  };
  for (const Case& cs : cases) {
    SCOPED_TRACE(cs.type);
    const bool rolled = std::string(cs.type) == "Yangjiaomi1_tianchong";
    if (rolled)
      BuildRolledCake();
    else
      BuildListedCake(5);
    host_->save_datas.clear();
    EXPECT_EQ(fill_->gameObject().GetComponent(cs.type), Ref<engine::Component>(fill_.get()));
    Transform* slices = fill_->transform().parent()->Find("qiege/dangaopian");
    Transform* melon = fill_->transform().parent()->Find("qiege/guapian/miguaqiu");
    // Child 0 of every look keeps its state; of the others only the batter kind shows.
    Transform* look = rolled ? slices->GetChild(1) : slices->Find("bing2");
    // Child 0 is switched on beforehand, so finding it still active after Play shows that it was
    // left alone.
    look->GetChild(0)->gameObject().SetActive(true);
    fill_->Play();
    EXPECT_TRUE(look->GetChild(0)->gameObject().activeSelf());
    for (int i = 1; i < look->childCount(); ++i)
      EXPECT_EQ(look->GetChild(i)->gameObject().activeSelf(), i == kBatter + 1) << i;
    EXPECT_TRUE(Showing(host_->naiyou));
    std::vector<int> expected;
    std::string kinds;
    int pick = 0;
    int step = 0;
    for (const Road& r : cs.road) {
      SCOPED_TRACE(std::to_string(step++) + " " + r.item);
      const std::string item = r.item;
      // Taken before the drop, because the double cream already advances the counter at its drop.
      // The layer it belongs to is still the one at the old index.
      const int at = fill_->tianchong_num;
      if (item == "bing_drag" || item == "gua_drag") {
        auto drag =
            (item == "bing_drag" ? fill_->bing_drag : fill_->gua_drag)->GetComponent<DragImage_1>();
        ASSERT_TRUE(drag->enabled());
        // The melon is looked up on the plate, while the cake goes through current_bing, the
        // filling's own view of what is left to lift.
        Transform* plate = item == "bing_drag" ? fill_->current_bing.get() : melon;
        EXPECT_EQ(drag->hide_go.get(),
                  r.hides < 0 ? &plate->gameObject() : &plate->GetChild(r.hides)->gameObject());
        if (!rolled && item == "bing_drag") {
          EXPECT_EQ(plate, fill_->transform().parent()->Find("qiege/dangaopian/bing2"));
        }
        if (!rolled && item == "gua_drag") {
          // A fruit is no step of the second cake.
          Drop(&ItemOf(host_->shuiguo, 0)->gameObject(), 0);
          EXPECT_EQ(fill_->tianchong_num, at);
          EXPECT_EQ(host_->save_datas.size(), expected.size());
        }
        Drop(item == "bing_drag" ? fill_->bing_drag : fill_->gua_drag);
        if (item == "bing_drag") {
          expected.push_back(kBatter);
          kinds += 'B';
        }
      } else {
        auto picker = item == "naiyou"    ? host_->naiyou
                      : item == "shuiguo" ? host_->shuiguo
                                          : host_->dangaohua;
        ASSERT_TRUE(Showing(picker));
        pick = (pick + 1) % 3;
        Drop(&ItemOf(picker, pick)->gameObject(), pick);
        // The double cream at step 3 records its pick twice, once for each layer. With picks 1, 2
        // and 0 the second cake's records are 1, the batter kind 2, 2, 2 and 0.
        const int times = !rolled && item == "naiyou" && at == 3 ? 2 : 1;
        for (int i = 0; i < times; ++i) {
          expected.push_back(pick);
          kinds += 'D';
        }
      }
      // Where the layer starts its fall.
      Ref<Transform> layer = item == "dangaohua" ? Ref<Transform>(&fill_->dangaohua->transform())
                             : rolled ? Ref<Transform>(fill_->limian->transform().GetChild(at))
                                      : Ref<Transform>(&fill_->tianchong_1[at]->transform());
      if (item != "naiyou") {
        EXPECT_TRUE(layer->gameObject().activeSelf());
        if (r.fallsFrom == kFromPoint) {
          EXPECT_NEAR(layer->position().y, fill_->point->transform().position().y, 1e-4);
        } else {
          // The layers were placed 30 apart, so the melon at step 1 belongs at 30 and starts at
          // 50, and the cake at step 2 belongs at 60 and starts at 70. No time may pass between
          // the drop and this check, or the fall would already have begun.
          const float place = item == "dangaohua" ? 0 : 30.0f * at;
          EXPECT_NEAR(layer->localPosition().y - place, r.fallsFrom, 1e-4);
        }
      }
      StepFor(0.55);
      if (item == "naiyou") {
        auto path = fill_->piont_image->GetComponent<game::Piont_Image>();
        if (rolled) {
          EXPECT_EQ(shang_->sortingOrder(), 2);
          EXPECT_EQ(path->scale_go.get(), layer.get()) << "the layer grows";
          EXPECT_EQ(fill_->go->parent(), &fill_->limian->transform()) << "piped from the cake";
        } else {
          // The chosen pictures fill; the double cream fills the next layer's with them.
          GameObject& chosen = layer->GetChild(pick)->gameObject();
          EXPECT_EQ(path->fill_go, chosen.GetComponent<engine::Image>());
          // One rub of the path drives two pictures here: the same pick in layers 3 and 4.
          if (at == 3) {
            EXPECT_EQ(fill_->tianchong_num, 4) << "the double cream advances at its drop";
            GameObject& next = fill_->tianchong_1[4]->transform().GetChild(pick)->gameObject();
            EXPECT_EQ(path->fill_go2, next.GetComponent<engine::Image>());
            EXPECT_EQ(fill_->niunai1.get(), &chosen);
            EXPECT_EQ(fill_->niunai2.get(), &next);
          } else {
            EXPECT_EQ(fill_->niunai0.get(), &layer->GetChild(pick)->gameObject());
          }
        }
        Spread();
        if (rolled) {
          // The rolled cake's canvas goes back to 1, unlike the first filling's, which returns to
          // 0.
          EXPECT_EQ(shang_->sortingOrder(), 1) << "back to 1 after a piping";
          EXPECT_EQ(fill_->go->parent(), &host_->go->transform()) << "parked under LV4.go";
        }
        EXPECT_FALSE(fill_->go->gameObject().activeSelf());
      }
      EXPECT_EQ(fill_->tianchong_num, r.counterAfter);
      EXPECT_EQ(host_->save_datas, expected) << "the melon records nothing";
    }
    EXPECT_EQ(kinds, cs.records);
    EXPECT_FALSE(log_.Contains(engine::LogLevel::Error, "tianchong"));
    if (!rolled) {
      EXPECT_TRUE(Showing(&host_->xiayibu->gameObject()));
      // The second cake lifts whole objects and never counts slices, so bing_num keeps its 4. In
      // the rolled cake below, the four slices bring it down to 0 and the two portions bring
      // gua_num up to 2.
      EXPECT_EQ(fill_->bing_num, 4) << "its counters are the rolled cake's";
    } else {
      EXPECT_EQ(fill_->bing_num, 0);
      EXPECT_EQ(fill_->gua_num, 2);
    }
    engine::DestroyImmediate(*fill_->transform().parent());
    host_->xiayibu->GetComponent<game::ViewItemDisplay>()->Hide();
    StepFor(1);
  }
}

// The twelfth layer offers the circular chain; its swipe turns the cake onto the board and the
// next button follows a second later.
TEST_F(HornMelonFillingTest, TheRolledCakeRollsOntoTheBoardOnceTheCircleIsSwiped) {
  BuildRolledCake();
  fill_->Play();
  auto& step = static_cast<game::Yangjiaomi1_tianchong&>(*fill_);
  // Play has opened the cream picker for step 0. It is closed so that the later check can tell
  // whether the last layer opened one.
  fill_->current_view->Hide();
  // Step 11 is the last of the twelve layers. The cake drag has to be armed by hand, because the
  // steps that would have led up to it are skipped.
  fill_->tianchong_num = 11;
  fill_->ArmPlateItem(fill_->bing_drag, nullptr);
  auto group = step.ArrowOrbitRoundBtn->GetComponent<engine::CanvasGroup>();
  EXPECT_NEAR(group->alpha(), 0, 1e-4);
  Drop(fill_->bing_drag);
  StepFor(0.55);
  EXPECT_EQ(fill_->tianchong_num, 12);
  EXPECT_FALSE(Showing(host_->naiyou)) << "no picker after the last layer";
  StepFor(0.5);
  EXPECT_NEAR(group->alpha(), 1, 1e-4) << "the circle is shown";
  // The next button must wait for the swipe; the last layer alone does not finish this cake.
  EXPECT_FALSE(Showing(&host_->xiayibu->gameObject()));

  const int done = Plays("关卡完成");
  // Stands in for the completed swipe around the circle.
  step.ArrowOrbitRoundBtn->finishEvent.Invoke();
  Transform* board = fill_->transform().parent()->Find("qieban");
  // By now the cake has been turned by 90 degrees and lies at the board's position; the exchange
  // of cake and board is checked further on.
  StepFor(0.55);
  EXPECT_NEAR(fill_->transform().localEulerAngles().z, 90, 1e-3);
  EXPECT_NEAR(fill_->transform().position().x, board->position().x, 1e-4);
  EXPECT_NEAR(fill_->transform().position().y, board->position().y, 1e-4);
  EXPECT_EQ(Plays("模具落下2"), 1);
  // The waits add up to 0.95 s, still without the end, and then to 1.05 s, which brackets the one
  // second after the swipe.
  StepFor(0.4);
  EXPECT_EQ(Plays("关卡完成"), done);
  StepFor(0.1);
  // The cake has faded out and the board has faded in, so only the board's picture remains.
  EXPECT_NEAR(fill_->GetComponent<engine::CanvasGroup>()->alpha(), 0, 1e-3);
  EXPECT_NEAR(board->gameObject().GetComponent<engine::CanvasGroup>()->alpha(), 1, 1e-3);
  EXPECT_EQ(Plays("关卡完成"), done + 1);
  EXPECT_TRUE(Showing(&host_->xiayibu->gameObject()));
}

// A pick the layer has no picture for is refused as in every cake; a layer list shorter than the
// five layers the counter reads is logged at the start, and the step needing a missing layer is
// refused rather than read past the list.
TEST_F(HornMelonFillingTest, MissingPicturesAndAShortLayerListAreRefusedAndLogged) {
  BuildRolledCake();
  fill_->Play();
  // An ordinary item is dropped with pick 3: the refusal goes by the pick stored in the host, so
  // no fourth item is needed.
  Drop(&ItemOf(host_->naiyou, 0)->gameObject(), 3);
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "cream 3 has no picture"));
  EXPECT_EQ(fill_->tianchong_num, 0);
  EXPECT_TRUE(host_->save_datas.empty());
  EXPECT_TRUE(Showing(host_->naiyou));
  engine::DestroyImmediate(*fill_->transform().parent());
  // The log is emptied so that messages from the first cake cannot satisfy the checks on the
  // second.
  log_.Clear();

  BuildListedCake(4);
  fill_->Play();
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "tianchong_1 holds 4 of the 5 layers"));
  // Steps 0 to 2 use only layers that exist, so the short list does not hinder them.
  Drop(&ItemOf(host_->naiyou, 1)->gameObject(), 1);
  StepFor(0.55);
  Spread();
  Drop(fill_->gua_drag);
  StepFor(0.55);
  Drop(fill_->bing_drag);
  StepFor(0.55);
  const auto records = host_->save_datas;
  ASSERT_EQ(fill_->tianchong_num, 3);
  ASSERT_TRUE(Showing(host_->naiyou));
  // Step 3 needs layers 3 and 4, and the list ends at 3. Layer 3 does have a picture for pick 2,
  // yet the drop is refused as a whole, so that the cake is not left with half of a double cream.
  Drop(&ItemOf(host_->naiyou, 2)->gameObject(), 2);
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "cream 2 has no picture"));
  EXPECT_EQ(fill_->tianchong_num, 3);
  EXPECT_EQ(host_->save_datas, records) << "neither layer of the double cream is recorded";
  EXPECT_TRUE(Showing(host_->naiyou));
}

}  // namespace
