/*
 * Set-up dresses a cell and its template; at run time a drag on the cell turns the template into a
 * copy that moves by itself. ScrollViewWithDragCreateBtn2 puts its start and end messages on the
 * ScrollViewDragItem of each cell's template, so copies carry them without knowing the list.
 * ScrollViewDragItemCreater then waits for a drag across the list, has the copy made and calls
 * SetActive, after which the copy's own Update moves it and ends the drag. Started copies share
 * one static register, which ClearGroup empties group by group. ScrollViewWithDragCreateBtn
 * dresses cells the same way but leaves dragging to DragBtnCreater and DragBtn.
 */
#include "interaction/scroll_view_drag_item.h"

#include <algorithm>

#include "core/coordinate_conversion.h"
#include "core/object_tools.h"
#include "interaction/drag_btn.h"
#include "interaction/drag_item.h"
#include "interaction/trigger_activation.h"
#include "platform/canvas.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/rect_transform.h"
#include "platform/scroll_view.h"
#include "presentation/buttons.h"
#include "presentation/item_select_effect.h"
#include "presentation/view_item_display.h"

namespace game {

using engine::Ref;
using engine::Vec3;

namespace {

// The scroll view among the cell's parents.
Ref<engine::ScrollRect> ScrollAbove(const engine::GameObject& cell) {
  // The search starts at the parent, so a scroll view on the cell itself is not taken for the
  // list. A cell without a parent gives null.
  engine::Transform* parent = cell.transform().parent();
  return parent ? parent->gameObject().GetComponentInParent<engine::ScrollRect>() : nullptr;
}

// The list's content: that of its own scroll view, or of the first one below it.
Ref<engine::Transform> ContentOf(const engine::GameObject& list) {
  Ref<engine::ScrollRect> view = list.GetComponent<engine::ScrollRect>();
  if (!view) view = list.GetComponentInChildren<engine::ScrollRect>();
  return view ? Ref<engine::Transform>(view->content.get()) : nullptr;
}

// A filled `items` wins outright: the content's children are then not added to it.
std::vector<Ref<engine::GameObject>> CellsOf(const Ref<engine::Transform>& content,
                                             const std::vector<Ref<engine::GameObject>>& items) {
  if (!items.empty()) return items;
  return MethodExtensionForTransform::GetAllChildGO(*content);
}

// The given template, else the cell's child "prefab", found or added.
Ref<engine::GameObject> TemplateOf(engine::GameObject& cell, const Ref<engine::GameObject>& given) {
  // A template already assigned is kept, so running the set-up again dresses the same object
  // instead of making a second one.
  if (given) return given;
  return &MethodExtensionForTransform::FindOrAddChildRect(cell.transform(),
                                                          ScrollViewWithDragCreateBtn2::kPrefabName)
              ->gameObject();
}

// The template looks like the cell and is known by the cell's name.
void DressTemplate(engine::GameObject& cell, engine::GameObject& prefab) {
  Ref<engine::Image> image = prefab.GetComponent<engine::Image>();
  if (!image) image = prefab.AddComponent<engine::Image>();
  if (Ref<engine::Image> cellImage = cell.GetComponent<engine::Image>())
    image->set_sprite(cellImage->sprite());
  // The size comes from the cell's computed rect, not its sizeDelta, because sizeDelta is relative
  // to the anchors: a cell stretched to a 200 wide parent can have a sizeDelta of 0 and still be
  // 200 wide. Objects without a RectTransform keep their size.
  auto* cellRect = dynamic_cast<engine::RectTransform*>(&cell.transform());
  auto* rect = dynamic_cast<engine::RectTransform*>(&prefab.transform());
  if (cellRect && rect) rect->set_sizeDelta({cellRect->rect().width, cellRect->rect().height});
  if (CellNameTag::set) CellNameTag::set(prefab, cell.name());
}

// A tap on the cell sends the list's click message with the cell, and highlights it.
void DressCell(engine::GameObject& cell, const MyMessage& listClick) {
  Ref<engine::GameObject> go = &cell;
  // Each cell gets its own copy of the message, since `value` has to name that one cell.
  MyMessage click = listClick;
  click.value = go;
  MethodExtensionForStage::GetOrAddComponent<ButtonWithEvent>(go)->clickMsg = std::move(click);
  if (CellNameTag::set) CellNameTag::set(cell, cell.name());
  MethodExtensionForStage::GetOrAddComponent<ItemSelectEffectBtn>(go);
}

// A list without a ViewItemDisplay is left as it is.
void ShowDisplay(const engine::Component& list, bool show) {
  if (Ref<ViewItemDisplay> display = list.GetComponent<ViewItemDisplay>()) {
    if (show)
      display->Show();
    else
      display->Hide();
  }
}

}  // namespace

// ---- ScrollViewDragItemCreater ----

void ScrollViewDragItemCreater::Start() {
  // The template is picked before the list is looked up and then hidden, so only its copies are
  // seen. With no child and nothing assigned, `prafeb` stays null.
  if (!prafeb && transform().childCount() > 0) prafeb = &transform().GetChild(0)->gameObject();
  if (prafeb) prafeb->SetActive(false);
  if (Ref<engine::ScrollRect> list = ScrollAbove(gameObject())) {
    // Overwrites whatever was set on the cell: a list scrolling only vertically gives
    // isVerticalListener false and isHorizontalListener true, so a sideways drag makes the copy. A
    // list scrolling both ways gives false twice, and the cell makes no copies. Without a list
    // above, the two flags keep their set values.
    isVerticalListener = !list->vertical;
    isHorizontalListener = !list->horizontal;
  }
  if (!isVerticalListener && !isHorizontalListener) return;
  // The listener holds a Ref and tests it at call time, because the cell may have been destroyed
  // by the time a drag is reported.
  Ref<ScrollViewDragItemCreater> self = this;
  auto make = [self] {
    if (self) self->HandleStageAction();
  };
  Ref<DragDirectionCheckBtn> direction =
      MethodExtensionForStage::GetOrAddComponent<DragDirectionCheckBtn>(*this);
  if (isVerticalListener) direction->AddVerticalListener(make);
  if (isHorizontalListener) direction->AddHorizontalListener(make);
}

void ScrollViewDragItemCreater::HandleStageAction() {
  // The component is normally already on the copy, taken over from the template with its messages;
  // it is added only when the template had none. A null copy ends the drag attempt here.
  if (Ref<engine::GameObject> copy = CreateCellDragCopy(*this, prafeb, kNoTemplateLog))
    MethodExtensionForStage::GetOrAddComponent<ScrollViewDragItem>(copy)->SetActive();
}

void ScrollViewDragItemCreater::EditorInit() {
  MakeCellTemplate(*this, prafeb, kPrefabName);
}

// ---- ScrollViewDragItem ----

std::vector<Ref<ScrollViewDragItem>>& ScrollViewDragItem::Entries() {
  // One register for all lists, built on first use, so it does not depend on the order in which
  // statics are initialised.
  static std::vector<Ref<ScrollViewDragItem>> entries;
  return entries;
}

void ScrollViewDragItem::Prune() {
  std::erase_if(Entries(), [](const Ref<ScrollViewDragItem>& c) { return !c; });
}

// Returns the live register, not a snapshot: a copy that starts or is destroyed changes it, so
// don't hold iterators across either.
const std::vector<Ref<ScrollViewDragItem>>& ScrollViewDragItem::ActiveScrollViewDragItems() {
  Prune();
  return Entries();
}

void ScrollViewDragItem::ClearGroup(const std::string& targetGroupId) {
  std::vector<Ref<ScrollViewDragItem>>& entries = Entries();
  // Runs from the back so that an erase moves only entries already visited. Empty references are
  // erased too, whatever group was asked for.
  for (std::size_t i = entries.size(); i-- > 0;) {
    const Ref<ScrollViewDragItem> copy = entries[i];
    if (copy && copy->groupId != targetGroupId) continue;
    if (copy) engine::Destroy(copy->gameObject());
    entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void ScrollViewDragItem::Start() {
  Ref<engine::GameObject> self = &gameObject();
  dragStartMsg.value = self;
  dragEndMsg.value = self;
  Prune();
  Entries().emplace_back(this);
}

void ScrollViewDragItem::OnDestroy() {
  std::erase_if(Entries(),
                [this](const Ref<ScrollViewDragItem>& c) { return !c || c.get() == this; });
}

// Sets `value` itself instead of relying on Start, which may not have run yet when the creater
// calls this right after making the copy.
void ScrollViewDragItem::SetActive() {
  isActive = true;
  dragStartMsg.value = &gameObject();
  dragStartMsg.SendMessage();
}

// isActive is cleared first, so later Updates return at once and one release sends one end
// message. The copy is not destroyed here and stays in the register.
void ScrollViewDragItem::DragEnd() {
  isActive = false;
  dragEndMsg.value = &gameObject();
  dragEndMsg.SendMessage();
}

void ScrollViewDragItem::Update() {
  if (!isActive) return;
  // The drag goes on while either the mouse button or a touch is held; both must be gone to end
  // it.
  if (!engine::Input::GetMouseButton(0) && engine::Input::touchCount() == 0) {
    // Left where it was released; the scene decides what the drop means.
    DragEnd();
    return;
  }
  engine::Transform& t = transform();
  t.set_position(CoordinateConversion::Screen2World(DragItem::PointerScreenPosition()));
  // The world position can bring a depth of its own; setting local z to 0 keeps the copy in its
  // parent's plane.
  const Vec3 local = t.localPosition();
  t.set_localPosition({local.x, local.y, 0});
}

void ScrollViewDragItem::InTrigger(Vec3, Ref<engine::GameObject> go) {
  engine::log::Info(kDropLog);
  if (!go) return;
  if (Ref<TriggerActivation> target = go->GetComponent<TriggerActivation>())
    target->Activation(&gameObject());
}

// ---- ScrollViewWithDragCreateBtn2 ----

void ScrollViewWithDragCreateBtn2::Start() {
  if (!content) content = ContentOf(gameObject());
  if (!content) return;
  for (const Ref<engine::GameObject>& cell : CellsOf(content, items)) {
    if (!cell) continue;
    // `true` includes inactive objects, which is needed because the templates are hidden by their
    // cells. A cell with no such component is logged and skipped, and the rest still get their
    // messages.
    Ref<ScrollViewDragItem> copy = cell->GetComponentInChildren<ScrollViewDragItem>(true);
    if (!copy) {
      engine::log::Error(kNoCopyLog + cell->name());
      continue;
    }
    copy->dragStartMsg = dragStartMsg;
    copy->dragEndMsg = dragEndMsg;
  }
}

void ScrollViewWithDragCreateBtn2::Play() {
  ShowDisplay(*this, true);
}

void ScrollViewWithDragCreateBtn2::Hide() {
  ShowDisplay(*this, false);
}

void ScrollViewWithDragCreateBtn2::InitItem(const Ref<engine::GameObject>& item) {
  if (!item) return;
  // The older creater goes first, otherwise one drag on the cell could be answered by both kinds.
  MethodExtensionForStage::RemoveComponentTry<DragBtnCreater>(item);
  Ref<ScrollViewDragItemCreater> creater =
      MethodExtensionForStage::GetOrAddComponent<ScrollViewDragItemCreater>(item);
  creater->prafeb = TemplateOf(*item, creater->prafeb);
  InitPrefab(item, creater->prafeb);
  DressCell(*item, clickMsg);
}

void ScrollViewWithDragCreateBtn2::InitPrefab(const Ref<engine::GameObject>& parent,
                                              const Ref<engine::GameObject>& prefab) {
  if (!parent || !prefab) return;
  DressTemplate(*parent, *prefab);
  // This component is what Start looks for in each cell, and it makes every copy able to follow
  // the finger.
  MethodExtensionForStage::GetOrAddComponent<ScrollViewDragItem>(prefab);
  MethodExtensionForStage::RemoveComponentTry<DragBtn>(prefab);
}

// ---- ScrollViewWithDragCreateBtn ----

void ScrollViewWithDragCreateBtn::Play() {
  ShowDisplay(*this, true);
}

void ScrollViewWithDragCreateBtn::Hide() {
  ShowDisplay(*this, false);
}

void ScrollViewWithDragCreateBtn::InitItem(const Ref<engine::GameObject>& item) {
  if (!item) return;
  Ref<DragBtnCreater> creater = MethodExtensionForStage::GetOrAddComponent<DragBtnCreater>(item);
  creater->prafeb = TemplateOf(*item, creater->prafeb);
  InitPrefab(item, creater->prafeb);
  DressCell(*item, clickMsg);
}

void ScrollViewWithDragCreateBtn::InitPrefab(const Ref<engine::GameObject>& parent,
                                             const Ref<engine::GameObject>& prefab) {
  if (!parent || !prefab) return;
  DressTemplate(*parent, *prefab);
  Ref<DragBtn> button = MethodExtensionForStage::GetOrAddComponent<DragBtn>(prefab);
  // The whole check is replaced, so targets set earlier on the button are lost and the list object
  // is the only one left.
  MyTriggerCheck check;
  check.targetTriggers = {&gameObject()};
  button->myTriggerCheck = std::move(check);
}

// The registered names are plain strings, independent of the C++ identifiers: renaming a member in
// code does not change the name it is registered under.
static const auto kRegScrollViewDragItemCreater =
    engine::Register<ScrollViewDragItemCreater, engine::Behaviour>("ScrollViewDragItemCreater")
        .Field("prafeb", &ScrollViewDragItemCreater::prafeb)
        .Field("isVerticalListener", &ScrollViewDragItemCreater::isVerticalListener)
        .Field("isHorizontalListener", &ScrollViewDragItemCreater::isHorizontalListener)
        .Method("HandleStageAction", &ScrollViewDragItemCreater::HandleStageAction)
        .Method("EditorInit", &ScrollViewDragItemCreater::EditorInit);

// isActive is registered as a field; a copy that gets it set that way follows the finger without
// SetActive, and so without a start message.
static const auto kRegScrollViewDragItem =
    engine::Register<ScrollViewDragItem, engine::Behaviour>("ScrollViewDragItem")
        .Field("isActive", &ScrollViewDragItem::isActive)
        .Field("groupId", &ScrollViewDragItem::groupId)
        .Field("dragStartMsg", &ScrollViewDragItem::dragStartMsg)
        .Field("dragEndMsg", &ScrollViewDragItem::dragEndMsg)
        .Method("SetActive", &ScrollViewDragItem::SetActive)
        .Method("DragEnd", &ScrollViewDragItem::DragEnd);

static const auto kRegScrollViewWithDragCreateBtn2 =
    engine::Register<ScrollViewWithDragCreateBtn2, engine::Behaviour>(
        "ScrollViewWithDragCreateBtn2")
        .Field("clickMsg", &ScrollViewWithDragCreateBtn2::clickMsg)
        .Field("content", &ScrollViewWithDragCreateBtn2::content)
        .Field("items", &ScrollViewWithDragCreateBtn2::items)
        .Field("dragStartMsg", &ScrollViewWithDragCreateBtn2::dragStartMsg)
        .Field("dragEndMsg", &ScrollViewWithDragCreateBtn2::dragEndMsg)
        .Method("Play", &ScrollViewWithDragCreateBtn2::Play)
        .Method("Hide", &ScrollViewWithDragCreateBtn2::Hide)
        .Method("InitItem", &ScrollViewWithDragCreateBtn2::InitItem);

// No drag messages are registered here, as this list has none to hand to its templates.
static const auto kRegScrollViewWithDragCreateBtn =
    engine::Register<ScrollViewWithDragCreateBtn, engine::Behaviour>("ScrollViewWithDragCreateBtn")
        .Field("clickMsg", &ScrollViewWithDragCreateBtn::clickMsg)
        .Field("content", &ScrollViewWithDragCreateBtn::content)
        .Field("items", &ScrollViewWithDragCreateBtn::items)
        .Method("Play", &ScrollViewWithDragCreateBtn::Play)
        .Method("Hide", &ScrollViewWithDragCreateBtn::Hide)
        .Method("InitItem", &ScrollViewWithDragCreateBtn::InitItem);

}  // namespace game
