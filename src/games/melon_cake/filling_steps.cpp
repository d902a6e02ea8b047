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

void CakeFillStep::Init() {
  engine::Transform* parent = transform().parent();
  const auto under = [](const engine::Ref<engine::GameObject>& go, const char* path) {
    return engine::Ref<engine::Transform>(go ? go->transform().Find(path) : nullptr);
  };
  Init_niunai(under(limian, "bing_1"));
  Init_niunai(under(limian, "bing_2"));
  if (auto drag = bing_drag ? bing_drag->GetComponent<DragImage_1>() : nullptr)
    Init_niunai(Tr(drag->go));
  current_bing = Init_niunai(parent ? parent->Find("qiege/dangaopian/bing2") : nullptr);
  current_gua = parent ? parent->Find("qiege/guapian/bing2") : nullptr;
}

void CakeFillStep::Play() {
  Init();
  if (auto view = GetComponent<ViewItemDisplay>()) view->Show();
  engine::Ref<LV4> host = Host(name());
  if (!host) return;
  host->current_tianchong = &gameObject();
  // A picker with more items than its layers have pictures would lose a record.
  const auto check = [&](const engine::Ref<engine::GameObject>& picker,
                         const engine::Ref<engine::Transform>& layer) {
    if (picker && layer && ItemCount(picker) > layer->childCount())
      engine::log::Error(name() + ": picker " + picker->name() + " has " +
                         std::to_string(ItemCount(picker)) + " items, layer " +
                         layer->gameObject().name() + " " + std::to_string(layer->childCount()) +
                         " pictures");
  };
  check(host->naiyou, Layer(0));
  check(host->naiyou, Tr(dingcengnaiyou));
  check(host->shuiguo, Layer(1));
  check(host->shuiguo, Layer(4));
  check(host->dangaohua, Tr(dangaohua));
  OpenPicker(host->naiyou);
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
  auto item = DragOf(engine::Ref<engine::GameObject>(&dragged->gameObject()), name());
  if (!item) return;
  const std::string& piece = dragged->gameObject().name();
  if (piece == "naiyou")
    CreamDrop(target, *item);
  else if (piece == "shuiguo")
    FruitDrop(target, *item);
  else if (piece == "bing_drag")
    CakeLayerDrop(target, *item);
  else if (piece == "gua_drag")
    MelonDrop(target, *item);
  else if (piece == "dangaohua")
    FlowerDrop(target, *item);
}

void CakeFillStep::CreamDrop(const engine::Ref<engine::Transform>& target, DragImage_1& item) {
  const bool top = tianchong_num == kTopCreamStep;
  const engine::Ref<engine::Transform> layer = top ? Tr(dingcengnaiyou) : Layer(tianchong_num);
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
  engine::Ref<engine::Transform> stream(go->Find("naiyou (1)"));
  Choose(layer, true);
  Drop_num2_new(stream);
  if (!top)
    path->canvasgroup_go =
        stream ? engine::Ref<engine::GameObject>(&stream->gameObject()) : nullptr;
  path->scale_go = layer;
  path->go = &go->gameObject();
  if (jiantou) jiantou->SetActive(true);
  piont_image->SetActive(true);
  engine::Ref<CakeFillStep> self(this);
  engine::Ref<DragImage_1> cream(&item);
  MyDelayCall::Run(kAdvanceDelay, [self, cream, target] {
    if (!self) return;
    self->SetShangOrder(kShangOnTop);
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
    self->SetShangOrder(0);
    if (self->go) self->go->gameObject().SetActive(false);
    const bool wasTop = self->tianchong_num == kTopCreamStep;
    self->tianchong_num += 1;
    engine::Ref<LV4> h = Host(self->name());
    if (h) self->OpenPicker(wasTop ? h->dangaohua : h->shuiguo);
  });
}

void CakeFillStep::FruitDrop(const engine::Ref<engine::Transform>& target, DragImage_1& item) {
  if (!PickFits(Layer(tianchong_num), "fruit")) return;
  if (current_view) current_view->Hide();
  TakeOver(target, item);
  Drop_num();
  current_limain = Layer(tianchong_num);
  DaoJuLuoXia();
  engine::Ref<CakeFillStep> self(this);
  engine::Ref<DragImage_1> fruit(&item);
  MyDelayCall::Run(kAdvanceDelay, [self, fruit, target] {
    if (!self) return;
    if (fruit) self->ReleaseItem(target, *fruit);
    self->tianchong_num += 1;
    const int t = self->tianchong_num;
    self->ArmPlateItem(self->bing_drag, ChildOf(self->current_bing, t == 5 ? 1 : 2));
  });
}

void CakeFillStep::CakeLayerDrop(const engine::Ref<engine::Transform>& target, DragImage_1& item) {
  engine::Ref<LV4> host = Host(name());
  if (!host) return;
  TakeOver(target, item);
  host->Current_niunai();
  current_limain = Layer(tianchong_num);
  DaoJuLuoXia();
  engine::Ref<CakeFillStep> self(this);
  MyDelayCall::Run(kAdvanceDelay, [self, target] {
    if (!self) return;
    if (target) target->gameObject().SetActive(true);
    self->tianchong_num += 1;
    if (self->tianchong_num == kTopCreamStep) {
      if (engine::Ref<LV4> h = Host(self->name())) self->OpenPicker(h->naiyou);
      return;
    }
    self->ArmPlateItem(self->gua_drag, ChildOf(self->current_gua, 2));
  });
}

void CakeFillStep::MelonDrop(const engine::Ref<engine::Transform>& target, DragImage_1& item) {
  TakeOver(target, item);
  current_limain = Layer(tianchong_num);
  DaoJuLuoXia();
  engine::Ref<CakeFillStep> self(this);
  MyDelayCall::Run(kAdvanceDelay, [self, target] {
    if (!self) return;
    if (target) target->gameObject().SetActive(true);
    self->tianchong_num += 1;
    if (engine::Ref<LV4> h = Host(self->name())) self->OpenPicker(h->shuiguo);
  });
}

void CakeFillStep::FlowerDrop(const engine::Ref<engine::Transform>& target, DragImage_1& item) {
  if (!PickFits(Tr(dangaohua), "flower")) return;
  if (current_view) current_view->Hide();
  TakeOver(target, item);
  Drop_num2(Tr(dangaohua));
  current_limain = Tr(dangaohua);
  DaoJuLuoXia();
  engine::Ref<CakeFillStep> self(this);
  MyDelayCall::Run(kAdvanceDelay, [self] {
    if (!self) return;
    MyPlaySound::Play(Globe::guanqiawanchengSound);
    if (auto effects = ParticleManager::Instance())
      effects->Show(self->transform().position(), 0, nullptr);
    engine::Ref<LV4> h = Host(self->name());
    auto next = h && h->xiayibu ? h->xiayibu->GetComponent<ViewItemDisplay>() : nullptr;
    if (next) next->Show();
  });
}

template <class T>
engine::Register<T, engine::Behaviour> FillFields(const char* name) {
  engine::Register<T, engine::Behaviour> r(name);
  r.Field("limian", Own<T>(&T::limian))
      .Field("dangaohua", Own<T>(&T::dangaohua))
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
      .Method("DaoJuLuoXia", &T::DaoJuLuoXia);
  return r;
}

static const auto kRegXigua1_tianchong = FillFields<Xigua1_tianchong>("Xigua1_tianchong");
static const auto kRegHamigua1_tianchong = FillFields<Hamigua1_tianchong>("Hamigua1_tianchong");

}  // namespace game
