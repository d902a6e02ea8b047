/*
 * Leads the child through filling a cake, one table row at a time. Play prepares the looks and
 * calls Offer, which opens a picker or arms a piece from the plate; the drop then comes back
 * through Drop, which accepts only the object named by the current row. Pickers and plate pieces
 * advance after a fixed delay, while cream waits until its path is piped and CreamSpread runs.
 * Each advance moves tianchong_num and offers what the finished row names next, so the counter and
 * the table must stay in step. The last row ends in Complete, directly or after a roll.
 */
#include "games/melon_cake/filling_steps.h"

#include "core/delay_call.h"
#include "core/my_play_sound.h"
#include "core/my_widget.h"
#include "data/globe.h"
#include "games/melon_cake/cutting_steps.h"
#include "games/melon_cake/drag_images.h"
#include "games/melon_cake/drop_images.h"
#include "games/melon_cake/registration.h"
#include "games/melon_cake/rub_progress.h"
#include "games/melon_cake/scene_hosts.h"
#include "interaction/arrow_orbit_btn.h"
#include "platform/canvas.h"
#include "platform/log.h"
#include "platform/tween.h"
#include "platform/ui_widgets.h"
#include "presentation/particle_manager.h"
#include "presentation/sample_scroll_view.h"
#include "presentation/view_item_display.h"

namespace game {

namespace {

// Looks up the cake scene host and logs the step's name when there is none; callers still have to
// test the result.
engine::Ref<LV4> Host(const std::string& step) {
  engine::Ref<LV4> host = LV4::instance;
  if (!host) engine::log::Error(step + ": no cake scene host");
  return host;
}

engine::Ref<engine::Transform> Tr(const engine::Ref<engine::GameObject>& go) {
  return go ? engine::Ref<engine::Transform>(&go->transform()) : nullptr;
}

// Child i, or null for a missing parent or an index outside its children, so table indexes can be
// passed in unchecked.
engine::Ref<engine::Transform> ChildOf(const engine::Ref<engine::Transform>& t, int i) {
  return t && i >= 0 && i < t->childCount() ? engine::Ref<engine::Transform>(t->GetChild(i))
                                            : nullptr;
}

// The picker items of a list: its drag images under "Class2_content".
int ItemCount(const engine::Ref<engine::GameObject>& picker) {
  // Only drag images whose direct parent has the picker content name count; others in the picker,
  // nested deeper or placed elsewhere, are not choices. Inactive items are included.
  int n = 0;
  if (picker)
    for (const auto& drag : picker->GetComponentsInChildren<DragImage_1>(true))
      if (drag->transform().parent() &&
          drag->transform().parent()->gameObject().name() == DragImage_1::kPickerContent)
        ++n;
  return n;
}

}  // namespace

// A filling layer by index, either a child of limian or, for plans with layerList, an entry of
// tianchong_1. An index out of range gives null in both cases.
engine::Ref<engine::Transform> CakeFillStep::Layer(int i) const {
  if (!plan_.layerList) return ChildOf(Tr(limian), i);
  return i >= 0 && i < static_cast<int>(tianchong_1.size()) ? Tr(tianchong_1[i]) : nullptr;
}

// Binds the two events that move the step on: a drop on the board and the end of the cream path. A
// class that overrides Start has to call this one, or no drop reaches it.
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

// Each row gives the item, its target group and layer, then what to offer next and which plate
// child to lift. Row 1 reads: fruit goes on layer 1 of limian, then the cake piece is armed with
// child 2 of the plate cake as the one lifted. The cream of row 6 lies outside limian, in the top
// group.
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

// One cake piece and one melon layer. The melon is lifted from the plate whole, as -1 says, while
// the cake piece hides only child 2 of its plate.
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

// Differs from the plan above in the melon's path and in lifting the plate cake whole instead of
// its child 2.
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

// Starts as a copy of kLayeredFill. Objects in one file are initialised from top to bottom, so
// this has to stay below it; placed above, it would copy a plan not yet built.
const FillPlan kTiangua1Fill = [] {
  FillPlan plan = kLayeredFill;
  // The lift in a row belongs to the piece offered after it: row 1 sets the first cake piece, row
  // 2 the melon and row 4 the second cake piece. They become child 1, the whole melon and child 0.
  plan.rows[1].lift = 1;
  plan.rows[2].lift = -1;
  plan.rows[4].lift = 0;
  plan.melonPath = "qiege/guapian/tianguaqiu";
  return plan;
}();

// The only plan here that begins with a piece from the plate and has a coating; the coating takes
// the place of the top cream before the flowers.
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
  // Gives the batter look to the cake layers, to the dragged piece and to the piece on the plate,
  // so that all three match, and finds the plate melon. The plate stands beside this step, hence
  // the search from the parent.
  engine::Transform* parent = transform().parent();
  for (const auto& group : plan_.batterGroups)
    Init_niunai(limian ? engine::Ref<engine::Transform>(limian->transform().Find(group)) : nullptr);
  if (auto drag = bing_drag ? bing_drag->GetComponent<DragImage_1>() : nullptr)
    Init_niunai(Tr(drag->go));
  current_bing = Init_niunai(parent ? parent->Find("qiege/dangaopian/bing2") : nullptr);
  current_gua = parent ? parent->Find(plan_.melonPath) : nullptr;
  if (!current_gua) engine::log::Error(name() + ": no plate melon at " + plan_.melonPath);
}

// The row the step is waiting for, or null once the counter has left the table.
const FillRow* CakeFillStep::Row() const {
  return tianchong_num >= 0 && tianchong_num < static_cast<int>(plan_.rows.size())
             ? &plan_.rows[static_cast<std::size_t>(tianchong_num)]
             : nullptr;
}

// The cake's own layers for a row. waice and dangaohua are members of the step here; the host's
// members of the same names, used in PickerOf, are the lists to pick from.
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

// The host's picker for an item name. bing_drag and gua_drag come from the plate and give null,
// which makes the check in Play pass over their rows.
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
  // The looks are prepared before the host is needed; without a host the step stays as it is and
  // offers nothing.
  Init();
  if (plan_.showsView)
    if (auto view = GetComponent<ViewItemDisplay>()) view->Show();
  engine::Ref<LV4> host = Host(name());
  if (!host) return;
  // Registers this step with the host as the current filling.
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
  // The first offer comes from the plan itself, because a row describes only what follows it.
  Offer(plan_.first, plan_.firstLift);
}

void CakeFillStep::Naiyou() {
  if (engine::Ref<LV4> h = Host(name())) OpenPicker(h->naiyou);
}
void CakeFillStep::ShuiGuo() {
  if (engine::Ref<LV4> h = Host(name())) OpenPicker(h->shuiguo);
}

// Puts the next thing in the child's reach. It doesn't touch tianchong_num; callers raise that
// first, so that the drop which answers the offer finds its own row.
void CakeFillStep::Offer(FillNext next, int lift) {
  // A negative lift stands for the whole plate piece, and 0 or more for that child of it.
  const auto lifted = [lift](const engine::Ref<engine::Transform>& plate) {
    return lift < 0 ? plate : ChildOf(plate, lift);
  };
  // The slices and the melon portions taken one by one, by the step's own counters.
  const auto counted = [this](const engine::Ref<engine::Transform>& plate, int i) {
    engine::Ref<engine::Transform> piece = ChildOf(plate, i);
    if (!piece) engine::log::Error(name() + ": no plate piece " + std::to_string(i) + " to lift");
    return piece;
  };
  engine::Ref<LV4> h = Host(name());
  // Plans with countedLifts ignore the row's lift. Cake slices are taken from a high index
  // downwards and melon portions upwards: a bing_num of 4 would give slices 4, 3, 2 and 1 over
  // four offers.
  switch (next) {
    case FillNext::ArmCake:
      if (plan_.countedLifts) {
        ArmPlateItem(bing_drag, counted(current_bing, bing_num));
        // The counter moves even if the piece was not found. The item is then armed without a
        // plate piece to hide, and the step can go on.
        bing_num -= 1;
      } else {
        ArmPlateItem(bing_drag, lifted(current_bing));
      }
      break;
    case FillNext::ArmMelon:
      if (plan_.countedLifts) {
        ArmPlateItem(gua_drag, counted(current_gua, gua_num));
        gua_num += 1;
      } else {
        ArmPlateItem(gua_drag, lifted(current_gua));
      }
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
    case FillNext::Roll:
      OfferRoll();
      break;
  }
}

// Reached only by a plan that names Roll in a class without its own way to roll;
// Yangjiaomi1_tianchong replaces it.
void CakeFillStep::OfferRoll() {
  engine::log::Error(name() + ": this cake has no roll");
}

// Shows a picker and keeps its view in current_view, which the drop handlers hide once a pick is
// accepted. Without a picker or a view nothing is offered.
void CakeFillStep::OpenPicker(const engine::Ref<engine::GameObject>& picker) {
  if (!picker) {
    engine::log::Error(name() + ": no picker to open");
    return;
  }
  current_view = picker->GetComponent<ViewItemDisplay>();
  auto plate = bing_drag ? bing_drag->GetComponent<DragImage_1>() : nullptr;
  // Active picker items borrow the hint object of the plate's cake piece, so that their drags
  // switch the same hint. Without that piece the reference is cleared.
  for (const auto& item : picker->GetComponentsInChildren<DragImage_1>(false))
    item->shou_show = plate ? plate->shou_show : nullptr;
  if (!current_view) {
    engine::log::Error(name() + ": picker " + picker->name() + " has no view");
    return;
  }
  auto list = picker->GetComponent<SampleScrollView2>();
  // The scroll to the bottom is handed to the view together with its delay; a picker without a
  // SampleScrollView2 simply stays where it is.
  current_view->Show(
      [list] {
        if (list) list->MoveToBottom();
      },
      kScrollDelay);
}

// Ends a drag whose item has been accepted: the target is hidden, the item can't be dragged on,
// and the hint and the dragged visual vanish. The target has to be shown again later, or the next
// piece finds no board.
void CakeFillStep::TakeOver(const engine::Ref<engine::Transform>& target, DragImage_1& item) {
  if (target) target->gameObject().SetActive(false);
  item.isDrag = true;
  item.set_enabled(false);
  if (item.shou_show) item.shou_show->SetActive(false);
  if (item.go) item.go->SetActive(false);
}

// Makes an accepted picker item usable again and shows the target. It does not show item.go, which
// TakeOver or the cream's end has hidden.
void CakeFillStep::ReleaseItem(const engine::Ref<engine::Transform>& target, DragImage_1& item) {
  if (target) target->gameObject().SetActive(true);
  item.set_enabled(true);
  auto group = item.GetComponent<engine::CanvasGroup>();
  // Picker items need not carry a CanvasGroup, so one is added. Blocking raycasts is what lets the
  // item be touched again, and alpha 1 makes it visible.
  if (!group) group = item.gameObject().AddComponent<engine::CanvasGroup>();
  group->set_blocksRaycasts(true);
  group->set_alpha(1);
}

// Readies a plate piece for dragging and points the single board at it. Cake and melon share that
// board, so its drag, its object and its check point are replaced on each call.
void CakeFillStep::ArmPlateItem(const engine::Ref<engine::GameObject>& item,
                                const engine::Ref<engine::Transform>& lifted) {
  auto drag = DragOf(item, name());
  auto board = drop_zhanban ? drop_zhanban->GetComponent<DropImage_1>() : nullptr;
  if (!drag || !board) return;
  board->parentDragItem = drag;
  board->tragGo = &item->transform();
  board->checkPoint = Tr(drag->go);
  // Must follow the assignment of parentDragItem, since that is the item it binds. Arming the same
  // piece again adds no second listener.
  board->Init_AddListener();
  if (drag->shou_hide) drag->shou_hide->SetActive(true);
  // The part of the plate that belongs to this drag. Null is written too, so that the part from an
  // earlier round is not used again.
  drag->hide_go = lifted ? engine::Ref<engine::GameObject>(&lifted->gameObject()) : nullptr;
  // PlateDrop leaves the item switched off after a drop, and this is where it becomes draggable
  // for its next layer.
  drag->set_enabled(true);
  SetReceivesInput(item, true);
}

// Checks the host's current pick against the layer's pictures before a drop changes anything. With
// four pictures the picks 0 to 3 fit and 4 is refused; a missing layer refuses every pick.
bool CakeFillStep::PickFits(const engine::Ref<engine::Transform>& layer, const std::string& what) {
  engine::Ref<LV4> host = Host(name());
  if (!host) return false;
  if (layer && host->current >= 0 && host->current < layer->childCount()) return true;
  engine::log::Error(name() + ": " + what + " " + std::to_string(host->current) +
                     " has no picture in its layer; the drop is refused");
  return false;
}

// Shows the picture of the current pick and hides its siblings. If the pick is outside the layer,
// all pictures end up hidden and nothing is recorded, which is why the drop handlers ask PickFits
// first.
void CakeFillStep::Choose(const engine::Ref<engine::Transform>& layer, bool record) {
  engine::Ref<LV4> host = Host(name());
  if (!host || !layer) return;
  for (int i = 0; i < layer->childCount(); ++i) {
    const bool chosen = i == host->current;
    layer->GetChild(i)->gameObject().SetActive(chosen);
    // The pick is recorded at most once per call and only for a picture that exists.
    if (chosen && record) host->Current();
  }
}

// Uses the step counter directly as the layer index. That holds only for rows in the limian group,
// where both numbers agree; top cream, coating and flowers have to go through GroupOf.
void CakeFillStep::Drop_num() {
  Choose(Layer(tianchong_num), true);
}
void CakeFillStep::Drop_num2(const engine::Ref<engine::Transform>& parent) {
  Choose(parent, true);
}
// Matches a picture to the pick without recording it, for parts that only echo a choice, such as
// the cream stream on the bag.
void CakeFillStep::Drop_num2_new(const engine::Ref<engine::Transform>& parent) {
  Choose(parent, false);
}
void CakeFillStep::Drop_num_new() {
  Choose(Layer(tianchong_num), false);
}
// Records like Drop_num and also returns the picture now showing, or null without a host, a layer
// or a fitting pick.
engine::Ref<engine::Transform> CakeFillStep::Drop_num2() {
  const engine::Ref<engine::Transform> layer = Layer(tianchong_num);
  engine::Ref<LV4> host = LV4::instance;
  Choose(layer, true);
  return host && layer ? ChildOf(layer, host->current) : nullptr;
}

// Drops current_limain into place. Plans without fallFromPoint use the default height of a row;
// the others start level with point.
void CakeFillStep::DaoJuLuoXia() {
  if (!plan_.fallFromPoint) {
    DaoJuLuoXia2(static_cast<int>(FillRow{}.drop));
    return;
  }
  if (!current_limain || !point) {
    engine::log::Error(name() + ": no layer to fall in from point at step " +
                       std::to_string(tianchong_num));
    return;
  }
  // From the height of `point`, whatever the layer's own height, back to its place.
  engine::Transform& layer = *current_limain;
  // The resting place is read before the layer moves. With the layer at y 1 and point at y 5, it
  // appears at 5 and falls back to 1 within the advance delay, so it has landed when the next
  // offer comes.
  const engine::Vec3 p = layer.position();
  layer.set_position({p.x, point->transform().position().y, 0});
  layer.gameObject().SetActive(true);
  engine::tweens::MoveYTo(layer, p.y, kAdvanceDelay);
  MyPlaySound::Play(Globe::fangxiaSound);
}

// Falls from the given height through FallIn. current_limain has to be set by the caller;
// otherwise the error names the step and nothing moves.
void CakeFillStep::DaoJuLuoXia2(int num) {
  if (!current_limain) {
    engine::log::Error(name() + ": no layer to fall in at step " + std::to_string(tianchong_num));
    return;
  }
  FallIn(current_limain->gameObject(), static_cast<float>(num));
  MyPlaySound::Play(Globe::fangxiaSound);
}

// The layer falls as its row says: from `point`, from the usual height or from its own.
void CakeFillStep::FallAsRow(const FillRow& row) {
  // For plans with fallFromPoint the point wins, whatever drop the row holds. Otherwise a row such
  // as the bing_drag one with drop 10 falls from 10.
  if (plan_.fallFromPoint || row.drop == FillRow{}.drop)
    DaoJuLuoXia();
  else
    DaoJuLuoXia2(static_cast<int>(row.drop));
}

// Sets the sorting order of the child shang. It is raised while cream is piped and put back to the
// plan's value when the piping ends.
void CakeFillStep::SetShangOrder(int order) {
  engine::Transform* shang = transform().Find("shang");
  auto canvas = shang ? shang->gameObject().GetComponent<engine::Canvas>() : nullptr;
  if (canvas)
    canvas->set_sortingOrder(order);
  else
    engine::log::Error(name() + ": no canvas on shang");
}

// Receives each drop on the board and hands it to the handler for its kind. The drop's name
// argument is ignored; the dragged object's own name decides.
void CakeFillStep::Drop(std::string, engine::Ref<engine::Transform> target,
                        engine::Ref<engine::Transform> dragged) {
  if (!dragged) return;
  // The counter advances only some time after a drop, so until then this is still the row of the
  // drop just made.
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

// Starts the piping of a cream. It runs its checks first, so a refused drop leaves picker, bag and
// cake untouched; then it parks the bag at the path's start, shows the pictures and tells the path
// what to fill. The step does not advance here but in CreamSpread.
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
  // A cream for two layers fills the next one with the same pick.
  const engine::Ref<engine::Transform> second =
      row.layers > 1 ? Layer(row.limianChild + 1) : nullptr;
  // Both layers are checked before either changes; otherwise a short second layer would leave the
  // cake half filled and the counter between rows.
  if (row.layers > 1 && !PickFits(second, "cream")) return;
  if (current_view) current_view->Hide();
  if (target) target->gameObject().SetActive(false);
  // The item is stopped here by hand and not through TakeOver, because that would hide item.go,
  // the very bag that now has to pipe.
  item.set_enabled(false);
  item.isDrag = true;
  if (item.shou_show) item.shou_show->SetActive(false);
  // Kept in the step's go so that CreamSpread can move the same bag away later.
  go = &item.go->transform();
  if (path->pos0) engine::tweens::MoveTo(*go, path->pos0->position(), kAdvanceDelay);
  if (auto bar = host->jindu ? host->jindu->GetComponent<ViewItemDisplay>() : nullptr) bar->Show();
  Choose(layer, true);
  const auto picture = [&host](const engine::Ref<engine::Transform>& l) {
    engine::Ref<engine::Transform> shown = ChildOf(l, host->current);
    return shown ? engine::Ref<engine::GameObject>(&shown->gameObject()) : nullptr;
  };
  const auto image = [](const engine::Ref<engine::GameObject>& g) {
    return g ? g->GetComponent<engine::Image>() : nullptr;
  };
  if (second) {
    niunai1 = picture(layer);
    // The counter moves on to the second layer's row. With the double cream at row 3 it becomes 4,
    // and CreamSpread then takes its next offer from row 4 and ends at 5.
    tianchong_num += 1;
    Choose(second, true);
    niunai2 = picture(second);
  } else {
    niunai0 = picture(layer);
  }
  if (plan_.creamStream) {
    engine::Ref<engine::Transform> stream(go->Find("naiyou (1)"));
    // The stream at the bag's tip takes the colour picture of the same pick, but unrecorded: the
    // layer's own picture was recorded already, and a second record would count the cream twice.
    Drop_num2_new(stream);
    // Only cream inside the cake hands its stream to the path; for the top cream canvasgroup_go is
    // left as it was.
    if (row.group == FillGroup::Limian)
      path->canvasgroup_go =
          stream ? engine::Ref<engine::GameObject>(&stream->gameObject()) : nullptr;
  }
  // Tells the path how the cream grows: by the scale of the layer, or by the fill of one or two
  // pictures, as the plan says.
  if (!plan_.fillsImages) {
    path->scale_go = layer;
  } else if (second) {
    path->fill_go = image(niunai1);
    path->fill_go2 = image(niunai2);
  } else {
    path->fill_go = image(niunai0);
  }
  path->go = &go->gameObject();
  if (jiantou) jiantou->SetActive(true);
  piont_image->SetActive(true);
  engine::Ref<CakeFillStep> self(this);
  engine::Ref<DragImage_1> cream(&item);
  // Waits until the bag has reached the path's start. Only then does the item return to its list
  // and the target reappear; the drawing order and the bag's parent change at the same moment.
  MyDelayCall::Run(kAdvanceDelay, [self, cream, target] {
    if (!self) return;
    if (self->plan_.creamStream) self->SetShangOrder(kShangOnTop);
    // The bag pipes from within the cake, so that the layers above it cover it.
    if (self->plan_.bagParked && self->go && self->limian)
      self->go->SetParent(&self->limian->transform(), true);
    if (cream) self->ReleaseItem(target, *cream);
  });
}

// Runs when the path reports its end. It clears the path away, sends the bag off to the side and,
// once that is done, advances the step.
void CakeFillStep::CreamSpread() {
  engine::Ref<LV4> host = Host(name());
  if (!host) return;
  engine::Ref<engine::GameObject> bar = host->jindu;
  // The bar is captured on its own, so it is hidden and emptied even if this step is gone by then.
  MyDelayCall::Run(kBarHideDelay, [bar] { HideBarAndEmpty(bar); });
  if (jiantou) jiantou->SetActive(false);
  if (piont_image) {
    piont_image->SetActive(false);
    // The same path serves each cream of the cake, so its progress has to start from zero again
    // for the next one.
    if (auto path = piont_image->GetComponent<Piont_Image>()) path->num = 0;
  }
  MyPlaySound::Play(Globe::wupinruchangSound);
  if (go) engine::tweens::MoveXTo(*go, kBagAwayX, kAdvanceDelay);
  engine::Ref<CakeFillStep> self(this);
  MyDelayCall::Run(kAdvanceDelay, [self] {
    if (!self) return;
    if (self->plan_.creamStream) self->SetShangOrder(self->plan_.shangAfter);
    engine::Ref<LV4> parking = LV4::instance;
    // The bag goes back to the host's go before it is hidden; left under limian it would stay part
    // of the cake.
    if (self->plan_.bagParked && self->go && parking && parking->go)
      self->go->SetParent(&parking->go->transform(), true);
    if (self->go) self->go->gameObject().SetActive(false);
    // The row is read before the counter moves, because next and lift belong to the cream just
    // finished. Read afterwards, they would skip one offer.
    const FillRow* row = self->Row();
    self->tianchong_num += 1;
    if (row) self->Offer(row->next, row->lift);
  });
}

// Handles fruit, coating and flowers: the pick is checked, its picture shown and recorded, and the
// layer falls in. Unlike cream, these need no action from the child afterwards and advance on the
// delay alone.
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
  FallAsRow(row);
  engine::Ref<CakeFillStep> self(this);
  engine::Ref<DragImage_1> picked(&item);
  // The row is copied because the callback outlives this call and its reference.
  const FillRow next = row;
  MyDelayCall::Run(kAdvanceDelay, [self, picked, target, next] {
    if (!self) return;
    // The last drop neither advances the counter nor shows the target again, so the finished cake
    // accepts no further piece.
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
    // Some plans reveal the child yz together with the coating; a cake without that child goes on
    // unchanged.
    if (next.group == FillGroup::Coating && self->plan_.coatingShowsYz) {
      if (engine::Transform* yz = self->transform().Find("yz")) yz->gameObject().SetActive(true);
    }
    self->tianchong_num += 1;
    self->Offer(next.next, next.lift);
  });
}

// Handles a cake or melon piece from the plate. No pick is involved, so there is nothing to check
// against the pictures, and the item stays switched off until ArmPlateItem offers it again.
void CakeFillStep::PlateDrop(const FillRow& row, const engine::Ref<engine::Transform>& target,
                             DragImage_1& item) {
  engine::Ref<LV4> host = Host(name());
  if (!host) return;
  TakeOver(target, item);
  // Only the cake piece carries a batter pick, so the melon piece records nothing.
  if (row.item == "bing_drag") host->Current_niunai();
  current_limain = GroupOf(row);
  FallAsRow(row);
  engine::Ref<CakeFillStep> self(this);
  const FillNext next = row.next;
  const int lift = row.lift;
  MyDelayCall::Run(kAdvanceDelay, [self, target, next, lift] {
    if (!self) return;
    // The board is shown again before the next offer, since the next plate piece may be aimed at
    // it right away.
    if (target) target->gameObject().SetActive(true);
    self->tianchong_num += 1;
    self->Offer(next, lift);
  });
}

// Celebrates at the cake's position and shows the host's next-step view. That view is the way
// onward; without a host or the view, the sound and the effect still play.
void CakeFillStep::Complete() {
  MyPlaySound::Play(Globe::guanqiawanchengSound);
  if (auto effects = ParticleManager::Instance()) effects->Show(transform().position(), 0, nullptr);
  engine::Ref<LV4> h = Host(name());
  auto next = h && h->xiayibu ? h->xiayibu->GetComponent<ViewItemDisplay>() : nullptr;
  if (next) next->Show();
}

// ---- The horn melon's cakes ----

const FillPlan kYangjiaomi1Fill{{{"naiyou", G::Limian, 0, N::FruitPicker, 0},
                                 {"shuiguo", G::Limian, 1, N::ArmCake, 0},
                                 {"bing_drag", G::Limian, 2, N::CreamPicker, 0},
                                 {"naiyou", G::Limian, 3, N::ArmMelon, 0},
                                 {"gua_drag", G::Limian, 4, N::ArmCake, 0},
                                 {"bing_drag", G::Limian, 5, N::CreamPicker, 0},
                                 {"naiyou", G::Limian, 6, N::FruitPicker, 0},
                                 {"shuiguo", G::Limian, 7, N::ArmCake, 0},
                                 {"bing_drag", G::Limian, 8, N::CreamPicker, 0},
                                 {"naiyou", G::Limian, 9, N::ArmMelon, 0},
                                 {"gua_drag", G::Limian, 10, N::ArmCake, 0},
                                 {"bing_drag", G::Limian, 11, N::Roll, 0}},
                                {"bing_1", "bing_2", "bing_3", "bing_4"},
                                "qiege/guapian/miguaqiu",
                                true,
                                N::CreamPicker,
                                0,
                                true,
                                false,
                                /*countedLifts=*/true,
                                /*fallFromPoint=*/true,
                                /*layerList=*/false,
                                /*fillsImages=*/false,
                                /*bagParked=*/true,
                                /*shangAfter=*/1};

// Layer 4 is the second layer of the cream piped at step 3; the piping leaves the counter there.
const FillPlan kYangjiaomi2Fill{{{"naiyou", G::Limian, 0, N::ArmMelon, -1},
                                 {"gua_drag", G::Limian, 1, N::ArmCake, -1},
                                 {"bing_drag", G::Limian, 2, N::CreamPicker, 0, 10},
                                 {"naiyou", G::Limian, 3, N::FlowerPicker, 0, 20, 2},
                                 {"naiyou", G::Limian, 4, N::FlowerPicker, 0},
                                 {"dangaohua", G::Flowers, 0, N::Done, 0}},
                                {"bing_1"},
                                "qiege/guapian/miguaqiu",
                                true,
                                N::CreamPicker,
                                0,
                                false,
                                false,
                                /*countedLifts=*/false,
                                /*fallFromPoint=*/false,
                                /*layerList=*/true,
                                /*fillsImages=*/true,
                                /*bagParked=*/false,
                                /*shangAfter=*/0};

namespace {

// A lookup by path that accepts a missing start and gives null for a path that leads nowhere.
engine::Ref<engine::Transform> Under(engine::Transform* t, const std::string& path) {
  return t ? engine::Ref<engine::Transform>(t->Find(path)) : nullptr;
}

}  // namespace

void Yangjiaomi1_tianchong::Init() {
  // Child 0 of every look is left alone: the cut shows it on each slice it plates.
  for (const auto& group : plan().batterGroups)
    Init_niunai(limian ? Under(&limian->transform(), group) : nullptr, true);
  // The dragged piece is drawn with the same batter as the layers, so it doesn't change its look
  // when it lands.
  if (auto drag = bing_drag ? bing_drag->GetComponent<DragImage_1>() : nullptr)
    Init_niunai(Tr(drag->go), true);
  engine::Transform* parent = transform().parent();
  // Unlike the other cakes this keeps the whole group of slices, because the counted lifts choose
  // a child of it for each offer.
  current_bing = Under(parent, "qiege/dangaopian");
  // Slices 1 to 4 get the batter look, one for each of the plan's four cake layers. A missing one
  // is logged when its turn comes in Offer.
  for (int i = 1; i <= 4; ++i)
    Init_niunai(ChildOf(current_bing, i), true);
  current_gua = Under(parent, plan().melonPath);
  if (!current_bing) engine::log::Error(name() + ": no slices at qiege/dangaopian");
  if (!current_gua) engine::log::Error(name() + ": no plate melon at " + plan().melonPath);
}

// The base class binds the board and the cream path first; this adds the circular chain, whose end
// triggers the roll.
void Yangjiaomi1_tianchong::Start() {
  CakeFillStep::Start();
  engine::Ref<Yangjiaomi1_tianchong> self(this);
  if (ArrowOrbitRoundBtn)
    ArrowOrbitRoundBtn->finishEvent.AddListener([self] {
      if (self) self->Roll();
    });
}

// The rolling is left to the child: the chain is started here and Roll follows from its finish
// event. Without the chain the cake stops before completion.
void Yangjiaomi1_tianchong::OfferRoll() {
  if (ArrowOrbitRoundBtn)
    ArrowOrbitRoundBtn->Play();
  else
    engine::log::Error(name() + ": no circular chain to roll the cake");
}

// Turns the cake while moving it onto the board, then fades the cake out and the board in.
// Completion follows after two spans of kRollTime, one for the movement and one for the fade.
void Yangjiaomi1_tianchong::Roll() {
  engine::Transform* parent = transform().parent();
  engine::Ref<engine::Transform> board = Under(parent, "qieban");
  if (!board) engine::log::Error(name() + ": no board qieban to roll the cake onto");
  engine::tweens::LocalRotateTo(transform(), {0, 0, kRollAngle}, kRollTime)
      .SetEase(engine::Ease::Linear);
  // Without the board the cake turns and fades where it stands and the step still completes.
  if (board)
    engine::tweens::MoveTo(transform(), board->position(), kRollTime).SetEase(engine::Ease::Linear);
  engine::Ref<Yangjiaomi1_tianchong> self(this);
  // The board is held by its own Ref and may be null; the cake's fade and the completion don't
  // depend on it.
  MyDelayCall::Run(kRollTime, [self, board] {
    if (!self) return;
    MyPlaySound::Play(Globe::luoxiaSound);
    MyWidget::Fade(engine::Ref<engine::GameObject>(&self->gameObject()), 0.0f,
                   static_cast<float>(kRollTime));
    if (board)
      MyWidget::Fade(engine::Ref<engine::GameObject>(&board->gameObject()), 1.0f,
                     static_cast<float>(kRollTime));
    MyDelayCall::Run(kRollTime, [self] {
      if (self) self->Complete();
    });
  });
}

// This cake's layers come from the list tianchong_1 and not from children of limian, so its batter
// layer bing_1 is looked up directly under the step.
void Yangjiaomi2_tianchong::Init() {
  engine::Transform* parent = transform().parent();
  Init_niunai(Under(&transform(), "bing_1"), true);
  if (auto drag = bing_drag ? bing_drag->GetComponent<DragImage_1>() : nullptr)
    Init_niunai(Tr(drag->go), true);
  current_bing = Under(parent, "qiege/dangaopian/bing2");
  Init_niunai(current_bing, true);
  current_gua = Under(parent, plan().melonPath);
  if (!current_bing) engine::log::Error(name() + ": no slice at qiege/dangaopian/bing2");
  if (!current_gua) engine::log::Error(name() + ": no plate melon at " + plan().melonPath);
  // The counter picks the layers from the list: a short list is a scene fault, and the steps
  // past its end find no layer rather than reading beyond it.
  int layers = 0;
  // Counts up to the first empty entry. A list of five with a gap at index 2 is therefore reported
  // as holding 2 layers, which points at the gap.
  while (layers < static_cast<int>(tianchong_1.size()) && tianchong_1[layers])
    ++layers;
  if (layers < kLayers)
    engine::log::Error(name() + ": tianchong_1 holds " + std::to_string(layers) + " of the " +
                       std::to_string(kLayers) + " layers");
}

// Registers what the filling steps have in common and returns the registration, so that a class
// with more fields can chain its own after it.
template <class T>
engine::Register<T, engine::Behaviour> FillFields(const char* name) {
  engine::Register<T, engine::Behaviour> r(name);
  // In C++ a pointer to an inherited member has the type of the class that declares it, not of T;
  // the fields therefore pass through Own<T> to be registered for T.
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

// These classes add no fields of their own to the shared set; the two horn melon cakes below do.
static const auto kRegXigua1_tianchong = FillFields<Xigua1_tianchong>("Xigua1_tianchong");
static const auto kRegHamigua1_tianchong = FillFields<Hamigua1_tianchong>("Hamigua1_tianchong");
static const auto kRegHamigua2_tianchong = FillFields<Hamigua2_tianchong>("Hamigua2_tianchong");
static const auto kRegTiangua2_tianchong = FillFields<Tiangua2_tianchong>("Tiangua2_tianchong");
static const auto kRegTiangua1_tianchong = FillFields<Tiangua1_tianchong>("Tiangua1_tianchong");
static const auto kRegXigua2_tianchong = FillFields<Xigua2_tianchong>("Xigua2_tianchong");
using Y1 = Yangjiaomi1_tianchong;
// ShuiGuo becomes reachable under a second spelling, Shuiguo, besides the one from the shared set.
// Names are matched as text, so dropping either would break whatever calls it that way.
static const auto kRegYangjiaomi1_tianchong =
    FillFields<Y1>("Yangjiaomi1_tianchong")
        .Field("point", Own<Y1>(&Y1::point))
        .Field("ArrowOrbitRoundBtn", &Y1::ArrowOrbitRoundBtn)
        .Field("bing_num", Own<Y1>(&Y1::bing_num))
        .Field("gua_num", Own<Y1>(&Y1::gua_num))
        .Method("Shuiguo", &Y1::ShuiGuo)
        .Method("Roll", &Y1::Roll);
using Y2 = Yangjiaomi2_tianchong;
// The layer list and the cream pictures are registered only for this cake; in the shared set they
// are absent.
static const auto kRegYangjiaomi2_tianchong = FillFields<Y2>("Yangjiaomi2_tianchong")
                                                  .Field("tianchong_1", Own<Y2>(&Y2::tianchong_1))
                                                  .Field("niunai0", Own<Y2>(&Y2::niunai0))
                                                  .Field("niunai1", Own<Y2>(&Y2::niunai1))
                                                  .Field("niunai2", Own<Y2>(&Y2::niunai2))
                                                  .Method("DaoJuLuoXia2", &Y2::DaoJuLuoXia2);

}  // namespace game
