/*
 * Runs a dress-up screen in which buttons and pieces are matched by two strings, the type name and
 * the item name. SetUp wires the buttons and may load a stored outfit, and Play then opens the
 * menus and gives the tools their targets. Choosing a category zooms the model and filters the
 * item buttons. Choosing an item shows its piece, hides the others of its type, reports the change
 * and applies the exclusion rules. The two concrete systems share these steps but differ in tools:
 * one sends some types to brush canvases instead of pieces, the other plays a tool animation
 * beside the piece change. Finish closes the menus and saves before it tells its listeners.
 */
#include "games/dress_up/dress_up_system.h"

#include <exception>

#include "core/delay_call.h"
#include "core/my_play_sound.h"
#include "core/my_widget.h"
#include "core/object_tools.h"
#include "data/globe.h"
#include "games/melon_cake/story_map.h"
#include "interaction/drag_item.h"
#include "interaction/drag_item_with_scroll_rect.h"
#include "interaction/follow_mouse.h"
#include "interaction/image_change.h"
#include "interaction/image_change3.h"
#include "interaction/pointer_down.h"
#include "platform/log.h"
#include "platform/rect_transform.h"
#include "platform/routine.h"
#include "platform/text.h"
#include "presentation/item_select_effect.h"
#include "presentation/particle_manager.h"
#include "presentation/sample_scroll_view.h"
#include "presentation/scale_controller.h"
#include "presentation/scroll_table.h"
#include "presentation/view_item_display.h"

namespace game {

namespace {

using engine::text::In;

// The search includes inactive children, so the table is found even while its menu is hidden. An
// empty view or a view without a table gives an empty result, which callers must test.
engine::Ref<ScrollRectTable> TableOf(const engine::Ref<ViewItemDisplay>& view) {
  return view ? view->GetComponentInChildren<ScrollRectTable>(true) : nullptr;
}

bool Showing(const engine::Ref<ViewItemDisplay>& view) {
  return view && view->isShowing();
}

engine::Ref<ViewItemDisplay> ListView(const engine::Ref<SampleScrollView2>& list) {
  return list ? list->GetComponent<ViewItemDisplay>() : nullptr;
}

// A child along a path of child indexes, or none when a step is missing.
engine::Transform* ChildPath(engine::Transform& from, std::initializer_list<int> path) {
  // An empty path gives the starting transform itself. The path {0, 1} means the second child of
  // the first child, and a node with only one child there ends the walk with null.
  engine::Transform* at = &from;
  for (int i : path) {
    if (!at || i >= at->childCount()) return nullptr;
    at = at->GetChild(i);
  }
  return at;
}

}  // namespace

// Cuts at the first underscore only: "3_hat" gives "hat", "3_hat_red" gives "hat_red", and a name
// without an underscore comes back whole.
std::string TypeOfPrefixed(const std::string& name) {
  const std::size_t cut = name.find('_');
  return cut == std::string::npos ? name : name.substr(cut + 1);
}

// A model that carries both kinds gives the DressUpSystemCreate2, because it is looked up first.
engine::Ref<DressUpSystemBase> DressUpSystemBase::Of(const engine::Ref<engine::GameObject>& model) {
  if (!model) return nullptr;
  if (auto second = model->GetComponent<DressUpSystemCreate2>()) return second;
  if (auto third = model->GetComponent<DressUpSystemCreate3>()) return third;
  return nullptr;
}

std::string DressUpSystemBase::Owner() const {
  const engine::TypeInfo* t = engine::TypeRegistry::Get().OfComponent(*this);
  return (t ? t->name : std::string("DressUpSystem")) + " " + name();
}

// Has two forms: with a component, the message says which object lacks the part; with null, `what`
// is the name of a list that holds an empty entry. It only logs, so the caller must do the
// skipping itself.
void DressUpSystemBase::LogMissing(const std::string& what, const engine::Component* on) const {
  if (on)
    engine::log::Error(Owner() + ": " + on->name() + " has no " + what + "; skipped");
  else
    engine::log::Error(Owner() + ": an empty entry of " + what + "; skipped");
}

// ---- Set-up ----

void DressUpSystemBase::SetUpDisplayModel() {
  // With raycasts off, the model and its children no longer catch pointer input, so a model that
  // is only on display cannot be pressed or block what lies behind it.
  MethodExtensionForStage::GetOrAddComponent<engine::CanvasGroup>(transform())
      ->set_blocksRaycasts(false);
}

void DressUpSystemBase::SetUp() {
  if (isDisplayModel) {
    SetUpDisplayModel();
  } else {
    if (classAllHideBtn) {
      // The handler holds a Ref and tests it at each call instead of using a bare `this`, since
      // the button's listener list may outlive this object. The other handlers and delayed calls
      // here follow the same pattern.
      engine::Ref<DressUpSystemBase> self(this);
      MethodExtensionForStage::GetOrAddComponent<PointerDown>(*classAllHideBtn)
          ->trigger.AddListener([self] {
            if (self) self->HideClassAll();
          });
    } else {
      engine::log::Info(kNoHideBtnLog);
    }
    if (class1ShowBtn) {
      engine::Ref<DressUpSystemBase> self(this);
      class1ShowBtn->onClick.AddListener([self] {
        if (!self) return;
        self->ShowClass1();
        if (self->class1ShowBtnView) self->class1ShowBtnView->Hide();
      });
    } else {
      engine::log::Info(kNoShowBtnLog);
    }
    if (finishBtn) {
      // The finish object need not carry a Button of its own: one is added when none is found, so
      // the click always has something to attach to.
      engine::Ref<engine::Button> button = finishBtn->gameObject().GetComponent<engine::Button>();
      if (!button) button = finishBtn->gameObject().AddComponent<engine::Button>();
      engine::Ref<DressUpSystemBase> self(this);
      button->onClick.AddListener([self] {
        if (self) self->Finish();
      });
    } else {
      engine::log::Info(kNoFinishBtnLog);
    }
    // This only schedules the display pass. The load further down therefore runs first, and
    // ShowDisplay meets the pieces as the load left them.
    ScheduleShowDisplay();
    FillSpecialTypeNames();
  }
  // Outside the branch above, so a display model also loads. That is how it can show a stored
  // outfit although none of its buttons are wired.
  if (autoLoad) LoadData();
  // The table reports an index change by a message that names a method, not by a direct call. The
  // name must stay the one registered for HideClass2 in Methods below, which is why both places
  // use kHideClass2.
  if (engine::Ref<ScrollRectTable> table = TableOf(Class1View))
    table->changeIndexMsg =
        MyMessage(engine::Ref<engine::GameObject>(&gameObject()), kHideClass2, "", nullptr);
}

void DressUpSystemBase::ShowDisplay() {
  // The false argument leaves out inactive children, so a piece whose object is switched off is
  // not brought up by this pass.
  for (const auto& piece : GetComponentsInChildren<DressUpEntityCtrl>(false))
    if (piece) piece->ShowImmediate();
}

// ---- Play ----

void DressUpSystemBase::OpenMenus(bool jumpAlways) {
  // Opens the category menu and prepares its sweep. With ShowAllClass1 set, the table goes to
  // stand-by and sweeps after kShowAllDelay. Without it, jumpAlways decides: true still puts the
  // table in stand-by but starts no sweep, false leaves the table alone.
  if (classAllHideBtn)
    MethodExtensionForStage::GetOrAddComponent<ViewItemDisplay>(*classAllHideBtn)->Show();
  ShowClass1();
  engine::Ref<ScrollRectTable> table = TableOf(Class1View);
  if (!table || (!jumpAlways && !ShowAllClass1)) return;
  table->ShowAllItemStandBy();
  if (!ShowAllClass1) return;
  MyDelayCall::Run(kShowAllDelay, [table] {
    if (table) table->ShowAllItem();
  });
}

void DressUpSystemBase::WireToolTargets(
    const engine::Ref<engine::Transform>& parent,
    const std::vector<engine::Ref<engine::Transform>>& entries) {
  if (!parent) return;
  for (const auto& entry : entries) {
    if (!entry) continue;
    const std::string& full = entry->name();
    const std::size_t cut = full.find('_');
    if (cut == std::string::npos) continue;
    const std::string type = TypeOfPrefixed(full);
    // For an entry named "3_hat" this gathers every piece of type "hat". They become the targets
    // of the tool under the first child of the parent whose name starts with "3_hat". The prefix
    // test lets a child with a longer name match too, so sibling order decides between several
    // candidates. The tool's earlier target list is replaced, not extended.
    std::vector<engine::Ref<engine::Transform>> pieces;
    for (const auto& piece : entityDataList)
      if (piece && piece->typeName == type) pieces.emplace_back(&piece->transform());
    for (engine::Transform* child : parent->children()) {
      if (!child->name().starts_with(full)) continue;
      if (auto tool = child->gameObject().GetComponentInChildren<FollowMouse>(true))
        tool->targetTriggers = pieces;
      else
        LogMissing("FollowMouse", child);
      break;
    }
  }
}

// ---- Menus ----

void DressUpSystemBase::ShowClass1() {
  if (Class1View && !Class1View->isShowing()) Class1View->Show();
}

void DressUpSystemBase::HideClass2() {
  if (class2View) class2View->Hide();
}

void DressUpSystemBase::HideClassAll() {
  const double now = engine::Time::time();
  // Ignores calls that come too soon after the last accepted one. If the interval were 0.5 and a
  // call was accepted at 10.0, one at 10.3 would be dropped and one at 10.5 would pass. A dropped
  // call does not move lastClickTime, so quick tapping cannot extend the wait.
  if (lastClickTime + kHideAllInterval > now) return;
  lastClickTime = static_cast<float>(now);
  if (Showing(Class1View)) Class1View->Hide();
  HideClass2();
  // This button is the way back: its click handler from SetUp shows the category menu and hides
  // the button again. The item menu stays closed until a category is chosen.
  if (class1ShowBtnView && !class1ShowBtnView->isShowing()) class1ShowBtnView->Show();
}

// ---- Filtering ----

void DressUpSystemBase::Zoom(const std::string& typeName) {
  // The first list wins for a type named in both. A type that is in a list whose controller is
  // empty changes nothing; it does not fall through to the normal zoom.
  if (In(scale1TypeNames, typeName)) {
    if (scaleController1) scaleController1->ToZoom();
  } else if (In(scale2TypeNames, typeName)) {
    if (scaleController2) scaleController2->ToZoom();
  } else if (scaleController1) {
    // The second zoom is never sent back here: its types are left zoomed on purpose.
    scaleController1->ToNormal();
  }
}

// Shows the item buttons of one type and hides the rest through their ImageDisplay. A button
// without that component is logged and keeps its present state.
void DressUpSystemBase::FilterItems(const std::string& typeName) {
  for (const auto& button : class2DataList) {
    if (!button) continue;
    engine::Ref<ImageDisplay> display = button->GetComponent<ImageDisplay>();
    if (!display) {
      LogMissing("ImageDisplay", button.get());
      continue;
    }
    if (button->typeName == typeName)
      display->Show();
    else
      display->Hide();
  }
}

// ---- Changes ----

void DressUpSystemBase::DressUpItemActive(const engine::Ref<engine::Transform>& piece, bool value) {
  if (!piece) return;
  engine::Ref<DressUpEntityCtrl> ctrl = piece->gameObject().GetComponent<DressUpEntityCtrl>();
  if (!ctrl) {
    LogMissing("DressUpEntityCtrl", piece.get());
    return;
  }
  ctrl->Show(value);
}

void DressUpSystemBase::WearPieces(const engine::Ref<DressUpDataItem>& tag) {
  // Copies, not references: showing a piece or running a listener may change the tag or the
  // reference passed in, and the whole pass must work with one type and one item.
  const std::string type = tag->typeName;
  const std::string item = tag->itemName;
  for (const auto& piece : entityDataList) {
    if (!piece || piece->typeName != type) continue;
    // With pieces hat|1, hat|2 and shoe|1, choosing hat|2 hides the first, shows the second and
    // leaves the shoe alone. An item name that no piece of the type carries takes the whole type
    // off.
    const bool on = piece->itemName == item;
    if (on) engine::log::Info(kDisplayLog + item);
    DressUpItemActive(engine::Ref<engine::Transform>(&piece->transform()), on);
  }
  // Listeners are told once the pieces have been switched but before the exclusion rules run, so
  // they may still see groups that are about to be faded out.
  dressUpChangeEvent.Invoke(type, item);
  MutuallyExclusiveCheck(type);
}

void DressUpSystemBase::PlayEffect(const engine::Ref<engine::Transform>& target, bool usePoints) {
  engine::Ref<DressUpEntityCtrl> ctrl = target->gameObject().GetComponent<DressUpEntityCtrl>();
  // A piece marked isPoint gets its effect at its own points, with isSmall choosing the size. An
  // empty point is skipped, and the return below means the centre effect is not used as a
  // substitute, even when both points are empty.
  if (usePoints && ctrl && ctrl->isPoint) {
    for (const auto& point : {ctrl->point1, ctrl->point2}) {
      if (!point) continue;
      if (ctrl->isSmall)
        ParticleManager::SmallSuccess(point->position());
      else
        ParticleManager::Success(point->position());
    }
    return;
  }
  // Either side above kBigTarget is enough for the big effect. A target without a RectTransform
  // counts as small.
  bool big = false;
  if (auto rect = target->gameObject().GetComponent<engine::RectTransform>())
    big = rect->rect().width > kBigTarget || rect->rect().height > kBigTarget;
  if (big)
    ParticleManager::Success(target->position());
  else
    ParticleManager::SmallSuccess(target->position());
}

void DressUpSystemBase::ShowParticle(const engine::Ref<engine::Transform>& target) {
  if (!target) return;
  engine::Ref<DressUpDataItem> own = target->gameObject().GetComponent<DressUpDataItem>();
  // When the target has an ImageChange, the other pieces of its type are switched off as whole
  // objects instead of through their DressUpEntityCtrl.
  if (own && target->gameObject().GetComponent<ImageChange>()) {
    for (const auto& piece : entityDataList)
      if (piece && piece->typeName == own->typeName && piece->itemName != own->itemName)
        piece->gameObject().SetActive(false);
  }
  if (currentSelectItem) {
    // Looks for the first piece that matches the selected button and stops there. ChangeItem runs
    // only if that piece has an ImageChange, and it gets false so that the tool animation is not
    // asked for.
    for (const auto& piece : entityDataList) {
      if (!piece || piece->typeName != currentSelectItem->typeName ||
          piece->itemName != currentSelectItem->itemName)
        continue;
      // A revealed piece goes on through the normal path, which reports the change again.
      if (piece->GetComponent<ImageChange>()) ChangeItem(currentSelectItem, false);
      break;
    }
  }
  engine::Ref<LimitExec> limiter = LimitExec::Instance();
  // The limit covers only the effect and the sound, so the piece changes above still happen on a
  // call that comes too soon. Without a LimitExec instance neither is played. Turning
  // isShowParticle off also silences the sound.
  if (!limiter || !limiter->IsUsable(kShowParticleKey, kShowParticleInterval, this)) return;
  if (!isShowParticle) return;
  if (liZiPrefab) {
    if (auto effect = SceneObjectTools::CreateEntity(liZiPrefab,
                                                     engine::Ref<engine::Transform>(&transform())))
      effect->transform().set_position(target->position());
  } else {
    PlayEffect(target, UsesEffectPoints());
  }
  MyPlaySound::Play(huanZhuangSoundName, 0);
}

void DressUpSystemBase::ClearPieces(const std::string& typeName) {
  for (const auto& piece : entityDataList) {
    if (!piece || piece->typeName != typeName) continue;
    if (auto ctrl = piece->GetComponent<DressUpEntityCtrl>())
      ctrl->Clear();
    else
      LogMissing("DressUpEntityCtrl", piece.get());
  }
}

void DressUpSystemBase::ShowItemImmediate(const engine::Ref<DressUpDataItem>& tag) {
  if (tag) ShowItemImmediate(tag->typeName, tag->itemName);
}

void DressUpSystemBase::ShowItemImmediate(const std::string& typeName,
                                          const std::string& itemName) {
  // RestoreOutfit and SetDefModel call this once per entry. Catching and logging here lets them go
  // on to the next entry when one fails.
  try {
    for (const auto& piece : entityDataList) {
      if (!piece || piece->typeName != typeName) continue;
      // Works on ImageDisplay, not on DressUpEntityCtrl as WearPieces does, and raises no change
      // event, sound or particle. That suits laying a stored or default outfit, where nobody has
      // just chosen anything. The exclusion rules still apply.
      engine::Ref<ImageDisplay> display =
          MethodExtensionForStage::GetOrAddComponent<ImageDisplay>(piece->transform());
      if (piece->itemName == itemName) {
        if (auto canvas = piece->GetComponent<ImageChange>()) canvas->DisplayOriginColor();
        display->Show();
      } else {
        display->Hide();
      }
    }
    MutuallyExclusiveCheck(typeName);
  } catch (const std::exception& e) {
    engine::log::Error(Owner() + ": ShowItemImmediate " + typeName + "|" + itemName + ": " +
                       e.what());
  }
}

void DressUpSystemBase::MutuallyExclusiveCheck(const engine::Ref<DressUpDataItem>& tag) {
  if (tag) MutuallyExclusiveCheck(tag->typeName);
}

void DressUpSystemBase::MutuallyExclusiveCheck(const std::string& typeName) {
  std::vector<std::string> sameList, difList;
  for (const auto& rule : MEList) {
    if (!rule.Contain(typeName)) continue;
    rule.GetList(typeName, sameList, difList);
    for (const auto& parent : entityParentList) {
      if (!parent) {
        if (!SkipsEmptyParents()) LogMissing("entityParentList", nullptr);
        continue;
      }
      // A parent named "2_dress" belongs to group "dress". It is faded fully in when that group is
      // in sameList, fully out when it is in difList, and left alone otherwise; sameList wins if
      // both hold it. Rules run in MEList order, so for a parent touched by two rules the later
      // one decides.
      const std::string group = TypeOfPrefixed(parent->name());
      if (In(sameList, group))
        MyWidget::FadeImmediate(parent, 1);
      else if (In(difList, group))
        MyWidget::FadeImmediate(parent, 0);
    }
  }
}

void DressUpSystemBase::ShowFinishBtn() {
  if (isfinishBtnShow) return;
  // Set before the button is checked, so a missing button is logged once and later calls return at
  // the top.
  isfinishBtnShow = true;
  if (!finishBtn) {
    engine::log::Error(Owner() + ": " + kNoFinishBtnLog);
    return;
  }
  if (auto view = finishBtn->gameObject().GetComponent<ViewItemDisplay>()) view->Show();
}

void DressUpSystemBase::PlayEnd() {
  if (Showing(Class1View)) Class1View->Hide();
  HideClass2();
  if (Showing(class1ShowBtnView)) class1ShowBtnView->Hide();
  SaveData();
}

void DressUpSystemBase::Finish() {
  MyPlaySound::Play(kFinishSound, 0);
  // PlayEnd saves the outfit, and it must come before finMsg and finEvent so that their receivers
  // find the stored outfit up to date.
  PlayEnd();
  if (Showing(Class1View)) Class1View->Hide();
  HideClass2();
  if (class1ShowBtnView) class1ShowBtnView->Hide();
  if (finishBtn)
    if (auto view = finishBtn->gameObject().GetComponent<ViewItemDisplay>()) view->Hide();
  finMsg.SendMessage();
  finEvent.Invoke();
  MethodExtensionForStage::GetOrAddComponent<engine::CanvasGroup>(transform())
      ->set_blocksRaycasts(false);
}

// ---- DressUpSystemCreate3 ----

void DressUpSystemCreate3::Start() {
  SetUp();
}

void DressUpSystemCreate3::SetUpDisplayModel() {
  DressUpSystemBase::SetUpDisplayModel();
  if (Class1View) Class1View->gameObject().SetActive(false);
  if (class2View) class2View->gameObject().SetActive(false);
  if (class1ShowBtnView) class1ShowBtnView->gameObject().SetActive(false);
  if (classAllHideBtn) classAllHideBtn->gameObject().SetActive(false);
  if (finishBtn) finishBtn->gameObject().SetActive(false);
}

void DressUpSystemCreate3::ScheduleShowDisplay() {
  engine::Ref<DressUpSystemCreate3> self(this);
  // The short delay lets SetUp return first, including the load at its end.
  MyDelayCall::Run(0.001, [self] {
    if (self) self->ShowDisplay();
  });
}

void DressUpSystemCreate3::FillSpecialTypeNames() {
  specialTypeNames.clear();
  for (const auto& entry : brushChangeEntityArray) {
    if (!entry) {
      engine::log::Info(kNoItemLog);
      continue;
    }
    specialTypeNames.push_back(TypeOfPrefixed(entry->name()));
  }
}

void DressUpSystemCreate3::LinkDragStart(const engine::Ref<engine::GameObject>& dragItem) {
  if (!dragItem) return;
  engine::Ref<DragItemWithScrollRectCreater> creater =
      dragItem->GetComponent<DragItemWithScrollRectCreater>();
  if (!creater) {
    LogMissing("DragItemWithScrollRectCreater", &dragItem->transform());
    return;
  }
  engine::Ref<DressUpDataItem> tag = dragItem->GetComponent<DressUpDataItem>();
  if (!tag) {
    LogMissing("DressUpDataItem", &dragItem->transform());
    return;
  }
  // The handler keeps its own copy of the type, so a later change to the tag does not alter which
  // category the drag opens. It calls the string form of ChangeClass1, which filters and scrolls
  // the menu without swapping the tool on show.
  const std::string type = tag->typeName;
  engine::Ref<DressUpSystemCreate3> self(this);
  creater->dragStartEvent.AddListener([self, type] {
    if (self) self->ChangeClass1(type);
  });
  creater->Init();
}

void DressUpSystemCreate3::Play() {
  // Call Play once per screen: LinkDragStart adds a listener every time and removes none, so a
  // second run would make each drag switch the category twice.
  OpenMenus(false);
  WireToolTargets(brushDragItemParent, brushChangeEntityArray);
  for (const auto& canvas : brushChangeList) {
    if (!canvas) continue;
    canvas->Play();
    if (!canvas->dragItem) continue;
    // With A and B in dragItemList and canvases using B and C, only C is linked here. A and B are
    // linked by the loop below, so B does not get a second listener for being in both places.
    bool listed = false;
    for (const auto& item : dragItemList)
      if (item && item.get() == canvas->dragItem.get()) listed = true;
    if (!listed) LinkDragStart(engine::Ref<engine::GameObject>(&canvas->dragItem->gameObject()));
  }
  for (const auto& item : dragItemList)
    if (item) LinkDragStart(engine::Ref<engine::GameObject>(&item->gameObject()));
}

void DressUpSystemCreate3::ChangeClass1(const engine::Ref<DressUpDataItem>& tag) {
  if (!tag) return;
  engine::log::Info(kChangeTypeLog);
  bool hasTool = false;
  for (const auto& button : dragItemList_new) {
    if (!button || button->name() != tag->typeName) continue;
    hasTool = true;
    engine::Ref<engine::CanvasGroup> group = button->GetComponent<engine::CanvasGroup>();
    // An alpha of 0 marks a tool as put away. Only such a tool is brought in, after the current
    // one is hidden; a tool already visible stays as it is. Since hasTool is set before this test,
    // a visible tool is not sent away by the check after the loop.
    if (!group || group->alpha() != 0) continue;
    if (current_dragItem) current_dragItem->Hide();
    button->Show();
    if (engine::Transform* marks = ChildPath(button->transform(), {0}))
      if (marks->childCount() >= 4) marks->GetChild(3)->gameObject().SetActive(true);
    current_dragItem = button;
  }
  if (!hasTool && current_dragItem) {
    MyPlaySound::Play(Globe::wupinruchangSound, 0);
    current_dragItem->Hide();
  }
  ChangeClass1(tag->typeName);
}

void DressUpSystemCreate3::ChangeClass1(const std::string& typeName) {
  currentTypeName = typeName;
  Zoom(typeName);
  FilterItems(typeName);
  if (!class2View) return;
  // A list already on show can scroll at once. One that has just been asked to appear scrolls
  // after kScrollDelay instead.
  if (Showing(ListView(class2View))) {
    class2View->ToTop();
    return;
  }
  class2View->Show();
  engine::Ref<SampleScrollView2> list = class2View;
  MyDelayCall::Run(kScrollDelay, [list] {
    if (list) list->ToTop();
  });
}

// An empty result means the type has no canvas, and ChangeItem then treats it as ordinary pieces.
// One canvas, named kSharedCanvas, also answers for kSharedCanvasType, whose name differs from its
// own.
engine::Ref<ImageChange3> DressUpSystemCreate3::GetBrushType(const std::string& typeName) const {
  for (const auto& canvas : brushChangeList) {
    if (!canvas) continue;
    const std::string& name = canvas->name();
    if (name == typeName || (name == kSharedCanvas && typeName == kSharedCanvasType)) return canvas;
  }
  return nullptr;
}

void DressUpSystemCreate3::ShowSwatches(const std::string& typeName, const std::string& itemName) {
  for (const auto& button : dragItemList_new) {
    if (!button) continue;
    engine::Transform* first = ChildPath(button->transform(), {0});
    engine::Ref<DressUpDataItem> tag =
        first ? first->gameObject().GetComponent<DressUpDataItem>() : nullptr;
    if (!tag || tag->typeName != typeName) continue;
    engine::Transform* a = ChildPath(button->transform(), {0, 0, 0, 1});
    engine::Transform* b = ChildPath(button->transform(), {0, 1, 0, 1});
    if (!a || !b) {
      LogMissing("swatch rows", button.get());
      continue;
    }
    // The rows may differ in length, so the second is checked at each index. With 5 and 3
    // children, indexes 0 to 2 are switched off in both rows and 3 and 4 only in the first. The
    // child named after the item is then switched on in each row that has one.
    for (int i = 0; i < a->childCount(); ++i) {
      a->GetChild(i)->gameObject().SetActive(false);
      if (i < b->childCount()) b->GetChild(i)->gameObject().SetActive(false);
    }
    if (engine::Transform* on = a->Find(itemName)) on->gameObject().SetActive(true);
    if (engine::Transform* on = b->Find(itemName)) on->gameObject().SetActive(true);
  }
}

void DressUpSystemCreate3::ChangeItem(const engine::Ref<DressUpDataItem>& tag, bool) {
  if (!tag) return;
  currentItemName = tag;
  currentSelectItem = tag;
  if (engine::Ref<ItemSelectEffectBG> highlight = ItemSelectEffectBG::Instance()) {
    // The melon map lays its buttons out differently, so the highlight sits off their centre.
    if (DiTu::instance)
      highlight->Show_locapos(tag->transform(), {-40, 20, 0});
    else
      highlight->Show(tag->transform());
  }
  engine::Ref<ImageChange3> canvas = GetBrushType(tag->typeName);
  // The two paths are exclusive. Without a canvas, WearPieces switches the pieces, reports the
  // change and checks exclusions. With one, only the brush changes: no piece is switched and no
  // exclusion is checked, so the change event has to be raised here as well.
  if (!canvas) {
    WearPieces(tag);
    return;
  }
  engine::Ref<DressUpUseToolAnim> tool =
      canvas->dragItem ? canvas->dragItem->GetComponent<DressUpUseToolAnim>() : nullptr;
  if (tool)
    tool->Play();
  else
    engine::log::Error(kNoToolAnimLog + tag->typeName);
  canvas->ChangeBrush(tag->itemName);
  MyPlaySound::Play(huanZhuangSoundName, 0);
  if (isChangeDragItemCorlor) ShowSwatches(tag->typeName, tag->itemName);
  dressUpChangeEvent.Invoke(tag->typeName, tag->itemName);
}

void DressUpSystemCreate3::ClearType(const engine::Ref<DressUpDataItem>& tag) {
  if (!tag) return;
  ClearPieces(tag->typeName);
  for (const auto& canvas : brushChangeList)
    if (canvas && canvas->name() == tag->typeName) canvas->DisplayDef();
}

// ---- DressUpSystemCreate2 ----

void DressUpSystemCreate2::Start() {
  SetUp();
}

void DressUpSystemCreate2::ScheduleShowDisplay() {
  // On the next frame, once every piece has started.
  StartRoutine([](engine::Ref<DressUpSystemCreate2> self) -> engine::Routine {
    // The Ref comes in as a parameter because a coroutine keeps copies of its parameters across
    // the wait, while captures would live in the temporary lambda and be gone by then. The object
    // itself may be destroyed in the meantime, hence the test on the next line.
    co_await engine::NextFrame{};
    if (self) self->ShowDisplay();
  }(engine::Ref<DressUpSystemCreate2>(this)));
}

void DressUpSystemCreate2::FillSpecialTypeNames() {
  specialTypeNames.clear();
  for (const auto& entry : dragImageChangeTypes) {
    if (!entry) {
      LogMissing("dragImageChangeTypes", nullptr);
      continue;
    }
    specialTypeNames.push_back(TypeOfPrefixed(entry->name()));
  }
}

void DressUpSystemCreate2::Play() {
  OpenMenus(true);
  WireToolTargets(dragItemParent, dragImageChangeTypes);
}

void DressUpSystemCreate2::ChangeClass1(const engine::Ref<DressUpDataItem>& tag) {
  if (!tag) return;
  // Comes before the same-type test so that pressing the current category again reopens an item
  // menu that was hidden, without filtering or scrolling it anew.
  if (class2View) class2View->Show();
  if (currentTypeName == tag->typeName) return;
  currentTypeName = tag->typeName;
  Zoom(currentTypeName);
  FilterItems(currentTypeName);
  if (class2View) class2View->ToTop();
  if (!In(specialTypeNames, currentTypeName)) return;
  // A special type should not open with nothing chosen from it. If the last item was hat|2 and
  // "lip" is special, the first lip button other than the clear one is chosen. If the last item
  // was already lip|3, it is kept.
  const bool otherType = !currentItemName || currentItemName->typeName != currentTypeName;
  const bool clearWorn = currentItemName && currentItemName->itemName == kClearName;
  if (!otherType && !clearWorn) return;
  for (const auto& button : class2DataList) {
    if (!button || button->typeName != currentTypeName || button->itemName == kClearName) continue;
    ChangeItem(button, false);
    break;
  }
}

void DressUpSystemCreate2::ChangeItem(const engine::Ref<DressUpDataItem>& tag, bool displayAnim) {
  if (!tag) return;
  currentItemName = tag;
  currentSelectItem = tag;
  if (engine::Ref<ItemSelectEffectBG> highlight = ItemSelectEffectBG::Instance())
    highlight->Show(tag->transform());
  WearPieces(tag);
  if (!displayAnim) return;
  for (const auto& entry : dragImageChangeTypes) {
    // Entries carry a prefix, so the type is compared with the end of the name: "2_lip" matches
    // "lip". The loop does not stop at the first match, so several matching tools all play.
    if (!entry || !entry->name().ends_with(tag->typeName)) continue;
    if (auto tool = entry->gameObject().GetComponent<DressUpUseToolAnim>())
      tool->Play();
    else
      engine::log::Error(kNoToolAnimLog + entry->name());
  }
}

void DressUpSystemCreate2::ClearType(const engine::Ref<DressUpDataItem>& tag) {
  if (!tag) return;
  if (tag->GetComponent<ImageChange>()) {
    for (const auto& piece : entityDataList) {
      if (!piece || piece->typeName != tag->typeName || piece->itemName == tag->itemName) continue;
      if (auto canvas = piece->GetComponent<ImageChange>()) {
        // Each canvas is set up again before its object is switched off. The tag's own item is
        // left out of this loop, but ClearPieces afterwards covers the whole type, that item
        // included.
        canvas->Hide2Display = true;
        canvas->Init();
      }
      piece->gameObject().SetActive(false);
    }
  }
  ClearPieces(tag->typeName);
}

// ---- Registration ----

template <class T>
static engine::Register<T, DressUpSystemBase>& Methods(engine::Register<T, DressUpSystemBase>& r) {
  // Registers the shared methods for each concrete system, as the base registration below lists
  // fields only. Messages look methods up by these strings, so a renamed C++ method must keep its
  // string here.
  return r.Method("Play", &T::Play)
      .Method("ShowClass1", &T::ShowClass1)
      .Method(DressUpSystemBase::kHideClass2, &T::HideClass2)
      .Method("HideClassAll", &T::HideClassAll)
      .Method("ShowFinishBtn", &T::ShowFinishBtn)
      .Method("Finish", &T::Finish)
      .Method("PlayEnd", &T::PlayEnd)
      .Method("SaveData", &T::SaveData)
      .Method("LoadData", &T::LoadData)
      .Method("ShowDisplay", &T::ShowDisplay)
      .Method("SetDefModel", &T::SetDefModel);
}

// Statics in one source file are initialised from top to bottom, so the base record exists before
// the two derived ones that name it as their parent.
static const auto kRegBase =
    engine::Register<DressUpSystemBase, engine::Behaviour>("DressUpSystemBase")
        .Field("ShowAllClass1", &DressUpSystemBase::ShowAllClass1)
        .Field("Class1View", &DressUpSystemBase::Class1View)
        .Field("class2View", &DressUpSystemBase::class2View)
        .Field("classAllHideBtn", &DressUpSystemBase::classAllHideBtn)
        .Field("class1ShowBtnView", &DressUpSystemBase::class1ShowBtnView)
        .Field("class1ShowBtn", &DressUpSystemBase::class1ShowBtn)
        .Field("scaleController1", &DressUpSystemBase::scaleController1)
        .Field("scaleController2", &DressUpSystemBase::scaleController2)
        .Field("scale1TypeNames", &DressUpSystemBase::scale1TypeNames)
        .Field("scale2TypeNames", &DressUpSystemBase::scale2TypeNames)
        .Field("MEList", &DressUpSystemBase::MEList)
        .Field("DefItemList", &DressUpSystemBase::DefItemList)
        .Field("DefTypeList", &DressUpSystemBase::DefTypeList)
        .Field("liZiPrefab", &DressUpSystemBase::liZiPrefab)
        .Field("huanZhuangSoundName", &DressUpSystemBase::huanZhuangSoundName)
        .Field("finishBtn", &DressUpSystemBase::finishBtn)
        .Field("dressUpChangeEvent", &DressUpSystemBase::dressUpChangeEvent)
        .Field("isDisplayModel", &DressUpSystemBase::isDisplayModel)
        .Field("finMsg", &DressUpSystemBase::finMsg)
        .Field("finEvent", &DressUpSystemBase::finEvent)
        .Field("isShowParticle", &DressUpSystemBase::isShowParticle)
        .Field("DataKey", &DressUpSystemBase::DataKey)
        .Field("LoadDataKey", &DressUpSystemBase::LoadDataKey)
        .Field("saveTypes", &DressUpSystemBase::saveTypes)
        .Field("loadTypes", &DressUpSystemBase::loadTypes)
        .Field("autoLoad", &DressUpSystemBase::autoLoad)
        .Field("specialTypeNames", &DressUpSystemBase::specialTypeNames)
        .Field("clearTypes", &DressUpSystemBase::clearTypes)
        .Field("clearDressUpItem", &DressUpSystemBase::clearDressUpItem)
        .Field("class1DataList", &DressUpSystemBase::class1DataList)
        .Field("class2DataList", &DressUpSystemBase::class2DataList)
        .Field("entityDataList", &DressUpSystemBase::entityDataList)
        .Field("entityParentList", &DressUpSystemBase::entityParentList)
        .Field("AddDefaultFinishCheck", &DressUpSystemBase::AddDefaultFinishCheck)
        .Field("lastClickTime", &DressUpSystemBase::lastClickTime)
        .Field("currentTypeName", &DressUpSystemBase::currentTypeName)
        .Field("currentItemName", &DressUpSystemBase::currentItemName)
        .Field("currentSelectItem", &DressUpSystemBase::currentSelectItem)
        .Field("isfinishBtnShow", &DressUpSystemBase::isfinishBtnShow);

static const auto kRegCreate3 = [] {
  engine::Register<DressUpSystemCreate3, DressUpSystemBase> r("DressUpSystemCreate3");
  r.Field("brushDragItemParent", &DressUpSystemCreate3::brushDragItemParent)
      .Field("brushChangeEntityArray", &DressUpSystemCreate3::brushChangeEntityArray)
      .Field("brushChangeList", &DressUpSystemCreate3::brushChangeList)
      .Field("dragItemList", &DressUpSystemCreate3::dragItemList)
      .Field("dragItemList_new", &DressUpSystemCreate3::dragItemList_new)
      .Field("isChangeDragItemCorlor", &DressUpSystemCreate3::isChangeDragItemCorlor)
      .Field("current_dragItem", &DressUpSystemCreate3::current_dragItem)
      .Method("SetDefModel_New", &DressUpSystemCreate3::SetDefModel_New);
  // Methods returns a reference to the local r, but a lambda without a stated return type returns
  // by value. The static therefore holds a copy and does not refer to an object that is gone.
  return Methods(r);
}();

static const auto kRegCreate2 = [] {
  engine::Register<DressUpSystemCreate2, DressUpSystemBase> r("DressUpSystemCreate2");
  r.Field("dragItemParent", &DressUpSystemCreate2::dragItemParent)
      .Field("dragImageChangeTypes", &DressUpSystemCreate2::dragImageChangeTypes);
  return Methods(r);
}();

}  // namespace game
