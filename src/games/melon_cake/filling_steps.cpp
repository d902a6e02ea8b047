#include "games/melon_cake/filling_steps.h"

#include "core/delay_call.h"
#include "core/my_play_sound.h"
#include "data/globe.h"
#include "games/melon_cake/cutting_steps.h"
#include "games/melon_cake/drag_images.h"
#include "games/melon_cake/drop_images.h"
#include "games/melon_cake/registration.h"
#include "games/melon_cake/rub_progress.h"
#include "games/melon_cake/scene_hosts.h"
#include "platform/canvas.h"
#include "platform/log.h"
#include "platform/tween.h"
#include "platform/ui_widgets.h"
#include "presentation/particle_manager.h"
#include "presentation/sample_scroll_view.h"
#include "presentation/view_item_display.h"

namespace game {

namespace {

engine::Ref<LV4> Host(const std::string& step) {
  engine::Ref<LV4> host = LV4::instance;
  if (!host) engine::log::Error(step + ": no cake scene host");
  return host;
}

engine::Ref<engine::Transform> Tr(const engine::Ref<engine::GameObject>& go) {
  return go ? engine::Ref<engine::Transform>(&go->transform()) : nullptr;
}

engine::Ref<engine::Transform> ChildOf(const engine::Ref<engine::Transform>& t, int i) {
  return t && i >= 0 && i < t->childCount() ? engine::Ref<engine::Transform>(t->GetChild(i))
                                            : nullptr;
}

// The picker items of a list: its drag images under "Class2_content".
int ItemCount(const engine::Ref<engine::GameObject>& picker) {
  int n = 0;
  if (picker)
    for (const auto& drag : picker->GetComponentsInChildren<DragImage_1>(true))
      if (drag->transform().parent() &&
          drag->transform().parent()->gameObject().name() == DragImage_1::kPickerContent)
        ++n;
  return n;
}

}  // namespace

engine::Ref<engine::Transform> CakeFillStep::Layer(int i) const {
  return ChildOf(Tr(limian), i);
}

void CakeFillStep::Start() {
  engine::Ref<CakeFillStep> self(this);
  if (auto board = drop_zhanban ? drop_zhanban->GetComponent<DropImage_1>() : nullptr)
    board->dropEvent2.AddListener(
        [self](std::string n, engine::Ref<engine::Transform> t, engine::Ref<engine::Transform> d) {
          if (self) self->Drop(std::move(n), t, d);
        });
  if (auto path = piont_image ? piont_image->GetComponent<Piont_Image>() : nullptr)
    path->finishEvent.AddListener([self] {
      if (self) self->CreamSpread();
    });
}

// ---- The variants' tables ----

using G = FillGroup;
using N = FillNext;

const FillPlan kLayeredFill{{{"naiyou", G::Limian, 0, N::FruitPicker, 0},
                             {"shuiguo", G::Limian, 1, N::ArmCake, 2},
                             {"bing_drag", G::Limian, 2, N::ArmMelon, 2},
                             {"gua_drag", G::Limian, 3, N::FruitPicker, 0},
                             {"shuiguo", G::Limian, 4, N::ArmCake, 1},
                             {"bing_drag", G::Limian, 5, N::CreamPicker, 0},
                             {"naiyou", G::TopCream, 0, N::FlowerPicker, 0},
                             {"dangaohua", G::Flowers, 0, N::Done, 0}},
                            {"bing_1", "bing_2"},
                            "qiege/guapian/bing2",
                            true,
                            N::CreamPicker,
                            0,
                            true,
                            false};

const FillPlan kHamigua2Fill{{{"naiyou", G::Limian, 0, N::FruitPicker, 0},
                              {"shuiguo", G::Limian, 1, N::ArmMelon, -1},
                              {"gua_drag", G::Limian, 2, N::ArmCake, 2},
                              {"bing_drag", G::Limian, 3, N::CreamPicker, 0},
                              {"naiyou", G::TopCream, 0, N::FlowerPicker, 0},
                              {"dangaohua", G::Flowers, 0, N::Done, 0}},
                             {"bing_1"},
                             "qiege/guapian/miguaqiu",
                             true,
                             N::CreamPicker,
                             0,
                             true,
                             false};

const FillPlan kTiangua2Fill{{{"naiyou", G::Limian, 0, N::FruitPicker, 0},
                              {"shuiguo", G::Limian, 1, N::ArmMelon, -1},
                              {"gua_drag", G::Limian, 2, N::ArmCake, -1},
                              {"bing_drag", G::Limian, 3, N::CreamPicker, 0},
                              {"naiyou", G::TopCream, 0, N::FlowerPicker, 0},
                              {"dangaohua", G::Flowers, 0, N::Done, 0}},
                             {"bing_1"},
                             "qiege/guapian/tianguaqiu",
                             true,
                             N::CreamPicker,
                             0,
                             true,
                             false};

const FillPlan kTiangua1Fill = [] {
  FillPlan plan = kLayeredFill;
  plan.rows[1].lift = 1;
  plan.rows[2].lift = -1;
  plan.rows[4].lift = 0;
  plan.melonPath = "qiege/guapian/tianguaqiu";
  return plan;
}();

const FillPlan kXigua2Fill{{{"bing_drag", G::Limian, 0, N::CreamPicker, 0},
                            {"naiyou", G::Limian, 1, N::FruitPicker, 0},
                            {"shuiguo", G::Limian, 2, N::ArmMelon, -1},
                            {"gua_drag", G::Limian, 3, N::CoatingPicker, 0},
                            {"waice", G::Coating, 0, N::FlowerPicker, 0},
                            {"dangaohua", G::Flowers, 0, N::Done, 0}},
                           {"bing_1"},
                           "qiege/guapian/bing2",
                           false,
                           N::ArmCake,
                           -1,
                           false,
                           true};

// ---- CakeFillStep ----

void CakeFillStep::Init() {
  engine::Transform* parent = transform().parent();
  for (const auto& group : plan_.batterGroups)
    Init_niunai(limian ? engine::Ref<engine::Transform>(limian->transform().Find(group)) : nullptr);
  if (auto drag = bing_drag ? bing_drag->GetComponent<DragImage_1>() : nullptr)
    Init_niunai(Tr(drag->go));
  current_bing = Init_niunai(parent ? parent->Find("qiege/dangaopian/bing2") : nullptr);
  current_gua = parent ? parent->Find(plan_.melonPath) : nullptr;
  if (!current_gua) engine::log::Error(name() + ": no plate melon at " + plan_.melonPath);
}

const FillRow* CakeFillStep::Row() const {
  return tianchong_num >= 0 && tianchong_num < static_cast<int>(plan_.rows.size())
             ? &plan_.rows[static_cast<std::size_t>(tianchong_num)]
             : nullptr;
}

engine::Ref<engine::Transform> CakeFillStep::GroupOf(const FillRow& row) const {
  switch (row.group) {
    case FillGroup::Limian:
      return Layer(row.limianChild);
    case FillGroup::TopCream:
      return Tr(dingcengnaiyou);
    case FillGroup::Coating:
      return Tr(waice);
    case FillGroup::Flowers:
      return Tr(dangaohua);
  }
  return nullptr;
}

engine::Ref<engine::GameObject> CakeFillStep::PickerOf(const std::string& item) const {
  engine::Ref<LV4> host = LV4::instance;
  if (!host) return nullptr;
  if (item == "naiyou") return host->naiyou;
  if (item == "shuiguo") return host->shuiguo;
  if (item == "waice") return host->waice;
  if (item == "dangaohua") return host->dangaohua;
  return nullptr;
}

void CakeFillStep::Play() {
  Init();
  if (plan_.showsView)
    if (auto view = GetComponent<ViewItemDisplay>()) view->Show();
  engine::Ref<LV4> host = Host(name());
  if (!host) return;
  host->current_tianchong = &gameObject();
  // A picker with more items than its layer has pictures would lose a record.
  for (const FillRow& row : plan_.rows) {
    engine::Ref<engine::GameObject> picker = PickerOf(row.item);
    engine::Ref<engine::Transform> layer = GroupOf(row);
    if (picker && layer && ItemCount(picker) > layer->childCount())
      engine::log::Error(name() + ": picker " + picker->name() + " has " +
                         std::to_string(ItemCount(picker)) + " items, layer " +
                         layer->gameObject().name() + " " + std::to_string(layer->childCount()) +
                         " pictures");
  }
  Offer(plan_.first, plan_.firstLift);
}

void CakeFillStep::Naiyou() {
  if (engine::Ref<LV4> h = Host(name())) OpenPicker(h->naiyou);
}
void CakeFillStep::ShuiGuo() {
  if (engine::Ref<LV4> h = Host(name())) OpenPicker(h->shuiguo);
}

void CakeFillStep::Offer(FillNext next, int lift) {
  const auto lifted = [lift](const engine::Ref<engine::Transform>& plate) {
    return lift < 0 ? plate : ChildOf(plate, lift);
  };
  engine::Ref<LV4> h = Host(name());
  switch (next) {
    case FillNext::ArmCake:
      ArmPlateItem(bing_drag, lifted(current_bing));
      break;
    case FillNext::ArmMelon:
      ArmPlateItem(gua_drag, lifted(current_gua));
      break;
    case FillNext::CreamPicker:
      if (h) OpenPicker(h->naiyou);
      break;
    case FillNext::FruitPicker:
      if (h) OpenPicker(h->shuiguo);
      break;
    case FillNext::CoatingPicker:
      if (h) OpenPicker(h->waice);
      break;
    case FillNext::FlowerPicker:
      if (h) OpenPicker(h->dangaohua);
      break;
    case FillNext::Done:
      Complete();
      break;
  }
}

void CakeFillStep::OpenPicker(const engine::Ref<engine::GameObject>& picker) {
  if (!picker) {
    engine::log::Error(name() + ": no picker to open");
    return;
  }
  current_view = picker->GetComponent<ViewItemDisplay>();
  auto plate = bing_drag ? bing_drag->GetComponent<DragImage_1>() : nullptr;
  for (const auto& item : picker->GetComponentsInChildren<DragImage_1>(false))
    item->shou_show = plate ? plate->shou_show : nullptr;
  if (!current_view) {
    engine::log::Error(name() + ": picker " + picker->name() + " has no view");
    return;
  }
  auto list = picker->GetComponent<SampleScrollView2>();
  current_view->Show(
      [list] {
        if (list) list->MoveToBottom();
      },
      kScrollDelay);
}

void CakeFillStep::TakeOver(const engine::Ref<engine::Transform>& target, DragImage_1& item) {
  if (target) target->gameObject().SetActive(false);
  item.isDrag = true;
  item.set_enabled(false);
  if (item.shou_show) item.shou_show->SetActive(false);
  if (item.go) item.go->SetActive(false);
}

void CakeFillStep::ReleaseItem(const engine::Ref<engine::Transform>& target, DragImage_1& item) {
  if (target) target->gameObject().SetActive(true);
  item.set_enabled(true);
  auto group = item.GetComponent<engine::CanvasGroup>();
  if (!group) group = item.gameObject().AddComponent<engine::CanvasGroup>();
  group->set_blocksRaycasts(true);
  group->set_alpha(1);
}

void CakeFillStep::ArmPlateItem(const engine::Ref<engine::GameObject>& item,
                                const engine::Ref<engine::Transform>& lifted) {
  auto drag = DragOf(item, name());
  auto board = drop_zhanban ? drop_zhanban->GetComponent<DropImage_1>() : nullptr;
  if (!drag || !board) return;
  board->parentDragItem = drag;
  board->tragGo = &item->transform();
  board->checkPoint = Tr(drag->go);
  board->Init_AddListener();
  if (drag->shou_hide) drag->shou_hide->SetActive(true);
  drag->hide_go = lifted ? engine::Ref<engine::GameObject>(&lifted->gameObject()) : nullptr;
  drag->set_enabled(true);
  SetReceivesInput(item, true);
}

bool CakeFillStep::PickFits(const engine::Ref<engine::Transform>& layer, const std::string& what) {
  engine::Ref<LV4> host = Host(name());
  if (!host) return false;
  if (layer && host->current >= 0 && host->current < layer->childCount()) return true;
  engine::log::Error(name() + ": " + what + " " + std::to_string(host->current) +
                     " has no picture in its layer; the drop is refused");
  return false;
}

void CakeFillStep::Choose(const engine::Ref<engine::Transform>& layer, bool record) {
  engine::Ref<LV4> host = Host(name());
  if (!host || !layer) return;
  for (int i = 0; i < layer->childCount(); ++i) {
    const bool chosen = i == host->current;
    layer->GetChild(i)->gameObject().SetActive(chosen);
    if (chosen && record) host->Current();
  }
}

void CakeFillStep::Drop_num() {
  Choose(Layer(tianchong_num), true);
}
void CakeFillStep::Drop_num2(const engine::Ref<engine::Transform>& parent) {
  Choose(parent, true);
}
void CakeFillStep::Drop_num2_new(const engine::Ref<engine::Transform>& parent) {
  Choose(parent, false);
}
void CakeFillStep::Drop_num_new() {
  Choose(Layer(tianchong_num), false);
}

void CakeFillStep::DaoJuLuoXia() {
  if (!current_limain) {
    engine::log::Error(name() + ": no layer to fall in at step " + std::to_string(tianchong_num));
    return;
  }
  FallIn(current_limain->gameObject());
  MyPlaySound::Play(Globe::fangxiaSound);
}

void CakeFillStep::SetShangOrder(int order) {
  engine::Transform* shang = transform().Find("shang");
  auto canvas = shang ? shang->gameObject().GetComponent<engine::Canvas>() : nullptr;
  if (canvas)
    canvas->set_sortingOrder(order);
  else
    engine::log::Error(name() + ": no canvas on shang");
}

void CakeFillStep::Drop(std::string, engine::Ref<engine::Transform> target,
                        engine::Ref<engine::Transform> dragged) {
  if (!dragged) return;
  const FillRow* row = Row();
  // Only the object the current step offers is taken; anything else changes nothing.
  if (!row || dragged->gameObject().name() != row->item) return;
  auto item = DragOf(engine::Ref<engine::GameObject>(&dragged->gameObject()), name());
  if (!item) return;
  if (row->item == "naiyou")
    CreamDrop(*row, target, *item);
  else if (row->item == "bing_drag" || row->item == "gua_drag")
    PlateDrop(*row, target, *item);
  else
    PickDrop(*row, target, *item);
}

void CakeFillStep::CreamDrop(const FillRow& row, const engine::Ref<engine::Transform>& target,
                             DragImage_1& item) {
  const engine::Ref<engine::Transform> layer = GroupOf(row);
  auto path = piont_image ? piont_image->GetComponent<Piont_Image>() : nullptr;
  engine::Ref<LV4> host = Host(name());
  if (!host || !path || !item.go) {
    engine::log::Error(name() + ": a cream needs the host, the path and the bag");
    return;
  }
  if (!PickFits(layer, "cream")) return;
  if (current_view) current_view->Hide();
  if (target) target->gameObject().SetActive(false);
  item.set_enabled(false);
  item.isDrag = true;
  if (item.shou_show) item.shou_show->SetActive(false);
  go = &item.go->transform();
  if (path->pos0) engine::tweens::MoveTo(*go, path->pos0->position(), kAdvanceDelay);
  if (auto bar = host->jindu ? host->jindu->GetComponent<ViewItemDisplay>() : nullptr) bar->Show();
  Choose(layer, true);
  if (plan_.creamStream) {
    engine::Ref<engine::Transform> stream(go->Find("naiyou (1)"));
    Drop_num2_new(stream);
    if (row.group == FillGroup::Limian)
      path->canvasgroup_go =
          stream ? engine::Ref<engine::GameObject>(&stream->gameObject()) : nullptr;
  }
  path->scale_go = layer;
  path->go = &go->gameObject();
  if (jiantou) jiantou->SetActive(true);
  piont_image->SetActive(true);
  engine::Ref<CakeFillStep> self(this);
  engine::Ref<DragImage_1> cream(&item);
  MyDelayCall::Run(kAdvanceDelay, [self, cream, target] {
    if (!self) return;
    if (self->plan_.creamStream) self->SetShangOrder(kShangOnTop);
    if (cream) self->ReleaseItem(target, *cream);
  });
}

void CakeFillStep::CreamSpread() {
  engine::Ref<LV4> host = Host(name());
  if (!host) return;
  engine::Ref<engine::GameObject> bar = host->jindu;
  MyDelayCall::Run(kBarHideDelay, [bar] { HideBarAndEmpty(bar); });
  if (jiantou) jiantou->SetActive(false);
  if (piont_image) {
    piont_image->SetActive(false);
    if (auto path = piont_image->GetComponent<Piont_Image>()) path->num = 0;
  }
  MyPlaySound::Play(Globe::wupinruchangSound);
  if (go) engine::tweens::MoveXTo(*go, kBagAwayX, kAdvanceDelay);
  engine::Ref<CakeFillStep> self(this);
  MyDelayCall::Run(kAdvanceDelay, [self] {
    if (!self) return;
    if (self->plan_.creamStream) self->SetShangOrder(0);
    if (self->go) self->go->gameObject().SetActive(false);
    const FillRow* row = self->Row();
    self->tianchong_num += 1;
    if (row) self->Offer(row->next, row->lift);
  });
}

void CakeFillStep::PickDrop(const FillRow& row, const engine::Ref<engine::Transform>& target,
                            DragImage_1& item) {
  const engine::Ref<engine::Transform> layer = GroupOf(row);
  const std::string what = row.item == "shuiguo" ? "fruit"
                           : row.item == "waice" ? "coating"
                                                 : "flower";
  if (!PickFits(layer, what)) return;
  if (current_view) current_view->Hide();
  TakeOver(target, item);
  Choose(layer, true);
  current_limain = layer;
  DaoJuLuoXia();
  engine::Ref<CakeFillStep> self(this);
  engine::Ref<DragImage_1> picked(&item);
  const FillRow next = row;
  MyDelayCall::Run(kAdvanceDelay, [self, picked, target, next] {
    if (!self) return;
    if (next.next == FillNext::Done) {
      self->Offer(FillNext::Done, 0);
      return;
    }
    // A fruit stands in its list again; a coating stays used.
    if (next.item == "shuiguo") {
      if (picked) self->ReleaseItem(target, *picked);
    } else if (target) {
      target->gameObject().SetActive(true);
    }
    if (next.group == FillGroup::Coating && self->plan_.coatingShowsYz) {
      if (engine::Transform* yz = self->transform().Find("yz")) yz->gameObject().SetActive(true);
    }
    self->tianchong_num += 1;
    self->Offer(next.next, next.lift);
  });
}

void CakeFillStep::PlateDrop(const FillRow& row, const engine::Ref<engine::Transform>& target,
                             DragImage_1& item) {
  engine::Ref<LV4> host = Host(name());
  if (!host) return;
  TakeOver(target, item);
  if (row.item == "bing_drag") host->Current_niunai();
  current_limain = GroupOf(row);
  DaoJuLuoXia();
  engine::Ref<CakeFillStep> self(this);
  const FillNext next = row.next;
  const int lift = row.lift;
  MyDelayCall::Run(kAdvanceDelay, [self, target, next, lift] {
    if (!self) return;
    if (target) target->gameObject().SetActive(true);
    self->tianchong_num += 1;
    self->Offer(next, lift);
  });
}

void CakeFillStep::Complete() {
  MyPlaySound::Play(Globe::guanqiawanchengSound);
  if (auto effects = ParticleManager::Instance()) effects->Show(transform().position(), 0, nullptr);
  engine::Ref<LV4> h = Host(name());
  auto next = h && h->xiayibu ? h->xiayibu->GetComponent<ViewItemDisplay>() : nullptr;
  if (next) next->Show();
}

// ---- Yangjiaomi1_tianchong ----

void Yangjiaomi1_tianchong::Play() {
  for (const char* layer : {"bing_1", "bing_2", "bing_3", "bing_4"})
    Init_niunai(limian ? engine::Ref<engine::Transform>(limian->transform().Find(layer)) : nullptr);
  if (auto drag = bing_drag ? bing_drag->GetComponent<DragImage_1>() : nullptr)
    Init_niunai(Tr(drag->go));
  engine::Transform* parent = transform().parent();
  engine::Ref<engine::Transform> slices(parent ? parent->Find("qiege/dangaopian") : nullptr);
  for (int i = 1; i <= 4; ++i)
    Init_niunai(ChildOf(slices, i));
  if (auto view = GetComponent<ViewItemDisplay>()) view->Show();
  engine::Ref<LV4> host = Host(name());
  if (!host) return;
  host->current_tianchong = &gameObject();
  auto list = host->naiyou;
  auto picker = list ? list->GetComponent<ViewItemDisplay>() : nullptr;
  if (!picker) {
    engine::log::Error(name() + ": no cream picker to open");
    return;
  }
  auto scroll = list->GetComponent<SampleScrollView2>();
  picker->Show(
      [scroll] {
        if (scroll) scroll->MoveToBottom();
      },
      CakeFillStep::kScrollDelay);
}

template <class T>
engine::Register<T, engine::Behaviour> FillFields(const char* name) {
  engine::Register<T, engine::Behaviour> r(name);
  r.Field("limian", Own<T>(&T::limian))
      .Field("dangaohua", Own<T>(&T::dangaohua))
      .Field("waice", Own<T>(&T::waice))
      .Field("jiantou", Own<T>(&T::jiantou))
      .Field("piont_image", Own<T>(&T::piont_image))
      .Field("current_view", Own<T>(&T::current_view))
      .Field("current_limain", Own<T>(&T::current_limain))
      .Field("current_bing", Own<T>(&T::current_bing))
      .Field("current_gua", Own<T>(&T::current_gua))
      .Field("tianchong_num", Own<T>(&T::tianchong_num))
      .Field("drop_zhanban", Own<T>(&T::drop_zhanban))
      .Field("bing_drag", Own<T>(&T::bing_drag))
      .Field("gua_drag", Own<T>(&T::gua_drag))
      .Field("dingcengnaiyou", Own<T>(&T::dingcengnaiyou))
      .Field("go", Own<T>(&T::go))
      .Method("Play", &T::Play)
      .Method("Init", &T::Init)
      .Method("Drop_num", &T::Drop_num)
      .Method("Drop_num_new", &T::Drop_num_new)
      .Method("Naiyou", &T::Naiyou)
      .Method("ShuiGuo", &T::ShuiGuo)
      .Method("DaoJuLuoXia", &T::DaoJuLuoXia);
  return r;
}

static const auto kRegXigua1_tianchong = FillFields<Xigua1_tianchong>("Xigua1_tianchong");
static const auto kRegHamigua1_tianchong = FillFields<Hamigua1_tianchong>("Hamigua1_tianchong");
static const auto kRegHamigua2_tianchong = FillFields<Hamigua2_tianchong>("Hamigua2_tianchong");
static const auto kRegTiangua2_tianchong = FillFields<Tiangua2_tianchong>("Tiangua2_tianchong");
static const auto kRegTiangua1_tianchong = FillFields<Tiangua1_tianchong>("Tiangua1_tianchong");
static const auto kRegXigua2_tianchong = FillFields<Xigua2_tianchong>("Xigua2_tianchong");
static const auto kRegYangjiaomi1_tianchong =
    engine::Register<Yangjiaomi1_tianchong, engine::Behaviour>("Yangjiaomi1_tianchong")
        .Field("limian", Own<Yangjiaomi1_tianchong>(&Yangjiaomi1_tianchong::limian))
        .Field("bing_drag", Own<Yangjiaomi1_tianchong>(&Yangjiaomi1_tianchong::bing_drag))
        .Method("Play", &Yangjiaomi1_tianchong::Play);

}  // namespace game
