// The filling of the layered cake: the eight steps with their pickers and plate pieces, the
// seven records in layer order, the refused pick and the end with the next button.
#include "games/melon_cake/filling_steps.h"

#include <gtest/gtest.h>

#include "data/my_game_manager.h"
#include "games/melon_cake/cutting_steps.h"
#include "games/melon_cake/melon_fixture.h"
#include "games/melon_cake/rub_progress.h"
#include "games/melon_cake/scene_hosts.h"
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

constexpr int kBatter = 2;

class FillingStepsTest : public testing_support::MelonTest {
 protected:
  FillingStepsTest() {
    game::MyGameManager::Instance()->current_niunai_num = kBatter;
    auto effects = Make("ParticleManager", root())->AddComponent<game::ParticleManager>();
    effects->particlePathArray = {"Particle/Star"};
    auto hostGo = Make("LV4", root());
    hostGo->SetActive(false);
    host_ = hostGo->AddComponent<game::LV4>();
    game::LV4::instance = host_;
    host_->jindu = Make("jindu", root(), {0, 450}, {"back", "fill"});
    host_->jindu->AddComponent<game::ViewItemDisplay>();
    host_->jindu->transform().GetChild(1)->gameObject().AddComponent<engine::Image>();
    host_->naiyou = Picker("naiyou", -700, true);
    host_->shuiguo = Picker("shuiguo", -500, false);
    host_->dangaohua = Picker("dangaohua", -300, false);
    auto next = Make("xiayibu", root(), {800, -400});
    host_->xiayibu = next->AddComponent<engine::Button>();
    next->AddComponent<game::ViewItemDisplay>();

    auto variant = Make("1", root());
    auto qiege = Make("qiege", variant->transform());
    Batter("bing2", Make("dangaopian", qiege->transform())->transform());
    Make("bing2", Make("guapian", qiege->transform())->transform(), {}, {"a", "b", "c"});
    auto t = Make("tianchong", variant->transform());
    t->AddComponent<game::ViewItemDisplay>();
    auto shang = Make("shang", t->transform());
    shang_ = shang->AddComponent<engine::Canvas>();
    fill_ = t->AddComponent<game::Xigua1_tianchong>();
    fill_->drop_zhanban = &MakeImage("drop_zhanban", t->transform(), {300, 0})->gameObject();
    fill_->drop_zhanban->AddComponent<game::DropImage_1>();
    fill_->limian = Make("limian", t->transform());
    auto& l = fill_->limian->transform();
    Make("cream", l, {}, {"0", "1", "2"});
    Make("fruit", l, {}, {"0", "1", "2"})->SetActive(false);
    Batter("bing_1", l)->SetActive(false);
    Make("melon", l, {}, {"0"})->SetActive(false);
    Make("fruit2", l, {}, {"0", "1", "2"})->SetActive(false);
    Batter("bing_2", l)->SetActive(false);
    fill_->dingcengnaiyou = Make("dingcengnaiyou", t->transform(), {}, {"0", "1", "2"});
    fill_->dangaohua = Make("dangaohua", t->transform(), {}, {"0", "1", "2"});
    fill_->dangaohua->SetActive(false);
    AddDragsAndPath(*t)->shou_show = Make("drop_hint", root());
    Step();
  }

  // What every filling step holds beside its layers: the cake and melon drags (the cake's
  // visual with its batter pictures), the rub path and its arrow. The cake's drag, disabled.
  Ref<DragImage_1> AddDragsAndPath(GameObject& t) {
    auto cake = MakeDragImage("bing_drag", t.transform(), {-800, -300});
    cake->set_enabled(false);
    for (const char* c : {"base", "k0", "k1", "k2", "k3"})
      Make(c, cake->go->transform());
    fill_->bing_drag = &cake->gameObject();
    auto melon = MakeDragImage("gua_drag", t.transform(), {-600, -300});
    melon->set_enabled(false);
    fill_->gua_drag = &melon->gameObject();
    auto path = MakeImage("piont_image", t.transform(), {300, 0}, {400, 200});
    path->gameObject().AddComponent<game::Piont_Image>()->pos0 =
        &Make("pos0", t.transform(), {300, 100})->transform();
    path->gameObject().SetActive(false);
    fill_->piont_image = &path->gameObject();
    fill_->jiantou = Make("jiantou", t.transform());
    return cake;
  }

  Ref<GameObject> Batter(const std::string& name, Transform& parent) {
    auto c = Make(name, parent, {}, {"base", "k0", "k1", "k2", "k3"});
    for (int i = 0; i < 5; ++i)
      for (const char* layer : {"base", "layer1", "layer2"})
        Make(layer, *c->transform().GetChild(i));
    return c;
  }
  // A picker list with three items named after it under "Class2_content".
  Ref<GameObject> Picker(const std::string& name, float x, bool bags) {
    auto list = Make(name + "_list", root(), {x, 0});
    list->AddComponent<game::ViewItemDisplay>();
    auto content = Make(DragImage_1::kPickerContent, list->transform());
    for (int i = 0; i < 3; ++i) {
      auto item = MakeDragImage(name, content->transform(), {0, i * 120.0f});
      item->isGonum = true;
      for (int k = 0; k < 3; ++k)
        Make("pic" + std::to_string(k), item->go->transform());
      if (bags) Make("naiyou (1)", item->go->transform(), {}, {"0", "1", "2"});
    }
    return list;
  }
  Ref<DragImage_1> ItemOf(const Ref<GameObject>& picker, int i) {
    return picker->transform()
        .Find(DragImage_1::kPickerContent)
        ->GetChild(i)
        ->gameObject()
        .GetComponent<DragImage_1>();
  }
  // The board's drop as the kit reports it, for a picker item with the index its drag records.
  void Drop(const Ref<GameObject>& dragged, int current = -1) {
    if (current >= 0) host_->current = current;
    if (auto d = dragged->GetComponent<DragImage_1>()) {
      d->isDrag = false;
      if (d->go) d->go->SetActive(true);
    }
    fill_->drop_zhanban->GetComponent<game::DropImage_1>()->dropEvent2.Invoke(
        "tianchong", &fill_->drop_zhanban->transform(), &dragged->transform());
  }
  void Spread() {
    fill_->piont_image->GetComponent<game::Piont_Image>()->finishEvent.Invoke();
    StepFor(0.55);
  }
  bool Showing(const Ref<GameObject>& go) {
    return go->GetComponent<game::ViewItemDisplay>()->isShowing();
  }
  int Plays(const std::string& s) { return engine().Get<engine::SoundPlayer>().PlayCount(s); }

  Ref<game::LV4> host_;
  Ref<game::CakeFillStep> fill_;
  Ref<engine::Canvas> shang_;
};

TEST_F(FillingStepsTest, TheCakeIsBuiltInEightStepsAndLeavesSevenRecordsInLayerOrder) {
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
  EXPECT_EQ(fill_->current_bing.get(),
            fill_->transform().parent()->Find("qiege/dangaopian/bing2")->GetChild(kBatter + 1));
  auto limian = [&](int i) { return &fill_->limian->transform().GetChild(i)->gameObject(); };
  auto shownChild = [](Transform* t) {
    for (int i = 0; i < t->childCount(); ++i)
      if (t->GetChild(i)->gameObject().activeSelf()) return i;
    return -1;
  };

  // 0: cream 1, spread along the path.
  auto cream = ItemOf(host_->naiyou, 1);
  Drop(&cream->gameObject(), 1);
  EXPECT_EQ(fill_->go.get(), &cream->go->transform());
  EXPECT_TRUE(fill_->piont_image->activeSelf());
  EXPECT_EQ(shownChild(&limian(0)->transform()), 1);
  EXPECT_EQ(shownChild(cream->go->transform().Find("naiyou (1)")), 1);
  StepFor(0.55);
  EXPECT_EQ(shang_->sortingOrder(), 2);
  EXPECT_TRUE(cream->enabled()) << "the cream stands in its list again";
  Spread();
  EXPECT_EQ(shang_->sortingOrder(), 0);
  EXPECT_FALSE(cream->go->activeSelf());
  EXPECT_EQ(fill_->tianchong_num, 1);
  EXPECT_TRUE(Showing(host_->shuiguo));
  EXPECT_FALSE(Showing(host_->naiyou));

  // 1: fruit 2, then the first cake layer lifted from plate child 2.
  auto fruit = ItemOf(host_->shuiguo, 2);
  Drop(&fruit->gameObject(), 2);
  EXPECT_TRUE(limian(1)->activeSelf());
  EXPECT_EQ(shownChild(&limian(1)->transform()), 2);
  EXPECT_FALSE(fruit->enabled());
  StepFor(0.55);
  EXPECT_TRUE(fruit->enabled());
  auto cake = fill_->bing_drag->GetComponent<DragImage_1>();
  EXPECT_TRUE(cake->enabled());
  EXPECT_EQ(cake->hide_go.get(), &fill_->current_bing->GetChild(2)->gameObject());
  // Picked up and let go without a drop: the plate layer hides and comes back.
  GameObject& plateLayer = fill_->current_bing->GetChild(2)->gameObject();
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
  const std::size_t beforeMelon = host_->save_datas.size();
  Drop(fill_->gua_drag);
  EXPECT_EQ(host_->save_datas.size(), beforeMelon) << "the melon piece leaves no record";
  StepFor(0.55);
  EXPECT_TRUE(Showing(host_->shuiguo));

  // 4: fruit 0, then the second cake layer lifted from plate child 1.
  Drop(&ItemOf(host_->shuiguo, 0)->gameObject(), 0);
  StepFor(0.55);
  EXPECT_EQ(cake->hide_go.get(), &fill_->current_bing->GetChild(1)->gameObject());
  Drop(fill_->bing_drag);
  StepFor(0.55);
  EXPECT_TRUE(Showing(host_->naiyou)) << "the top cream after the second layer";

  // 6: the top cream, then the flower picker rather than the fruit one.
  Drop(&ItemOf(host_->naiyou, 2)->gameObject(), 2);
  EXPECT_EQ(shownChild(&fill_->dingcengnaiyou->transform()), 2);
  StepFor(0.55);
  Spread();
  EXPECT_TRUE(Showing(host_->dangaohua));
  EXPECT_FALSE(Showing(host_->shuiguo));

  // 7: the flowers; the end 0.5 s later.
  const int done = Plays("关卡完成");
  Drop(&ItemOf(host_->dangaohua, 1)->gameObject(), 1);
  EXPECT_TRUE(fill_->dangaohua->activeSelf());
  StepFor(0.45);
  EXPECT_EQ(Plays("关卡完成"), done);
  EXPECT_FALSE(Showing(&host_->xiayibu->gameObject()));
  StepFor(0.1);
  EXPECT_EQ(Plays("关卡完成"), done + 1);
  EXPECT_TRUE(Showing(&host_->xiayibu->gameObject()));
  EXPECT_FALSE(log_.Contains("OutOfRange"));
  EXPECT_FALSE(ItemOf(host_->dangaohua, 1)->enabled()) << "the flowers are not offered again";
  EXPECT_EQ(fill_->tianchong_num, 7);
  EXPECT_EQ(host_->save_datas, (std::vector<int>{1, 2, kBatter, 0, kBatter, 2, 1}));
  EXPECT_EQ(Plays("放下"), 6);
}

TEST_F(FillingStepsTest, OpenPickersGiveTheirActiveItemsTheDropHint) {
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
  auto extra = MakeDragImage("shuiguo", *content, {0, 400});
  fill_->Play();
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "picker shuiguo_list has 4 items"));
  Drop(&ItemOf(host_->naiyou, 0)->gameObject(), 0);
  StepFor(0.55);
  Spread();
  const auto records = host_->save_datas;
  Drop(&extra->gameObject(), 3);
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "fruit 3 has no picture"));
  EXPECT_TRUE(Showing(host_->shuiguo)) << "the picker stays open";
  EXPECT_TRUE(extra->enabled());
  EXPECT_FALSE(extra->isDrag) << "its release restores it";
  EXPECT_TRUE(fill_->drop_zhanban->activeSelf());
  EXPECT_EQ(fill_->tianchong_num, 1);
  EXPECT_EQ(host_->save_datas, records);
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
    host_->waice = Picker("waice", -100, false);
    auto variant = Make("2", root());
    auto qiege = Make("qiege", variant->transform());
    Batter("bing2", Make("dangaopian", qiege->transform())->transform());
    auto guapian = Make("guapian", qiege->transform());
    for (const char* m : {"miguaqiu", "tianguaqiu", "bing2"})
      Make(m, guapian->transform(), {}, {"a", "b", "c"});
    auto t = Make("tianchong", variant->transform());
    t->AddComponent<game::ViewItemDisplay>();
    shang_ = Make("shang", t->transform())->AddComponent<engine::Canvas>();
    Make("yz", t->transform())->SetActive(false);
    fill_ = t->AddComponent<Fill>();
    fill_->drop_zhanban = &MakeImage("drop_zhanban", t->transform(), {300, 0})->gameObject();
    fill_->drop_zhanban->AddComponent<game::DropImage_1>();
    fill_->limian = Make("limian", t->transform());
    auto& l = fill_->limian->transform();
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
  Ref<GameObject> PickerFor(char drag) {
    if (drag == 'C') return host_->naiyou;
    if (drag == 'F') return host_->shuiguo;
    if (drag == 'W') return host_->waice;
    return host_->dangaohua;
  }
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
    const char* layers;
    const char* road;
    const char* melon;           // the plate melon the melon drag lifts, itself
    std::vector<int> cakeLifts;  // each cake drag's plate child it lifts; -1 the slice itself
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
    host_->save_datas.clear();
    EXPECT_EQ(fill_->gameObject().GetComponent(c.type), Ref<engine::Component>(fill_.get()));
    fill_->Play();
    EXPECT_EQ(host_->current_tianchong, &fill_->gameObject());
    EXPECT_EQ(Showing(&fill_->gameObject()), !watermelon) << "the watermelon shows no view";
    auto cakeDrag = fill_->bing_drag->GetComponent<DragImage_1>();
    auto melonDrag = fill_->gua_drag->GetComponent<DragImage_1>();
    Transform* plated = fill_->transform().parent()->Find("qiege/dangaopian/bing2");
    EXPECT_EQ(fill_->current_bing.get(), plated->GetChild(kBatter + 1));
    GameObject* melonLift =
        &fill_->transform().parent()->Find(std::string("qiege/guapian/") + c.melon)->gameObject();
    std::vector<int> expected;
    int pick = 0;
    std::size_t cakes = 0;
    for (std::size_t step = 0; step < road.size(); ++step) {
      const char drag = road[step];
      SCOPED_TRACE(step);
      ASSERT_EQ(fill_->tianchong_num, static_cast<int>(step)) << "one step per drag";
      if (drag == 'B') {
        ASSERT_LT(cakes, c.cakeLifts.size());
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
        if (drag == 'W') {
          EXPECT_FALSE(fill_->transform().Find("yz")->gameObject().activeSelf());
          StepFor(0.55);
          EXPECT_TRUE(fill_->transform().Find("yz")->gameObject().activeSelf());
        } else {
          StepFor(0.55);
        }
        if (drag == 'C') {
          EXPECT_EQ(shang_->sortingOrder(), watermelon ? 0 : 2);
          Spread();
        }
      }
    }
    EXPECT_EQ(fill_->tianchong_num, static_cast<int>(road.size()) - 1) << "the flowers end it";
    EXPECT_EQ(host_->save_datas, expected) << "the record kinds in layer order";
    EXPECT_TRUE(Showing(&host_->xiayibu->gameObject()));
    EXPECT_TRUE(fill_->dangaohua->activeSelf());
    EXPECT_FALSE(log_.Contains(engine::LogLevel::Error, "has no picture"));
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
  Make("naiyou (1)", extra->go->transform(), {}, {"0", "1", "2"});
  fill_->Play();
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "picker naiyou_list has 4 items"));
  fill_->tianchong_num = 6;
  fill_->OpenPicker(host_->naiyou);
  host_->save_datas = {1, 2, kBatter, 0, kBatter};
  const auto records = host_->save_datas;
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

}  // namespace
