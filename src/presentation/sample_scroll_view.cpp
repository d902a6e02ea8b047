/*
 * Drives scrolling lists whose position is a scrollbar value, 0 at the bottom and 1 at the top,
 * and builds such a list out of loose items. A scroll request only notes its start time; Update
 * then moves the bar frame by frame while the duration lasts. SampleScrollView2 reworks the
 * heights of content that is already there, while SampleScrollView wraps items in packs of one
 * size and stays invisible until its first ToBottom. The builder prepares the items with their
 * drag copies, reuses or creates a list, sets its pack size and hands the items over, in that
 * order.
 */
#include "presentation/sample_scroll_view.h"

#include <algorithm>

#include "core/object_tools.h"
#include "platform/input.h"
#include "platform/log.h"
#include "presentation/view_item_display.h"

namespace game {

namespace {

engine::RectTransform* RectOf(engine::Transform& t) {
  return dynamic_cast<engine::RectTransform*>(&t);
}

// The content is taken to be the first child of the view area; anything placed before it there
// would be picked instead.
engine::Ref<engine::Transform> FirstViewChild(const engine::Ref<engine::ScrollRect>& sr) {
  if (!sr) return nullptr;
  engine::RectTransform& view = sr->viewRect();
  return view.childCount() > 0 ? view.GetChild(0) : nullptr;
}

void SetHeight(engine::Transform& t, float height) {
  engine::Ref<engine::RectTransform> rt =
      MethodExtensionForStage::GetOrAddComponent<engine::RectTransform>(t);
  rt->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, height);
}

bool ScrollIsDue(float startTime, float duration) {
  return engine::Time::time() <= static_cast<double>(startTime) + duration;
}

}  // namespace

// ---- SampleScrollView2 ----

engine::Ref<engine::Transform> SampleScrollView2::content() {
  // Looked up on first use and then kept; a value set beforehand wins, and a failed lookup is
  // tried again on the next call.
  if (!m_content) m_content = FirstViewChild(scrollRect());
  return m_content;
}

engine::Ref<engine::ScrollRect> SampleScrollView2::scrollRect() {
  if (!m_scrollRect) m_scrollRect = GetComponent<engine::ScrollRect>();
  return m_scrollRect;
}

engine::Ref<engine::Scrollbar> SampleScrollView2::scrollbar() {
  // The bar is chosen by direction, horizontal first when the list scrolls both ways, and a later
  // change of direction does not alter the choice.
  if (!m_scrollbar)
    if (engine::Ref<engine::ScrollRect> sr = scrollRect())
      m_scrollbar = sr->horizontal ? sr->horizontalScrollbar() : sr->verticalScrollbar();
  return m_scrollbar;
}

void SampleScrollView2::Awake() {
  // `startTime` is a registered field and may come in with a stored value, so it is reset before
  // the first Update could take it for a running scroll.
  startTime = kNoScroll;
}

void SampleScrollView2::Start() {
  AddPadding();
  if (moveTopBtn && moveBottomBtn) {
    engine::Ref<SampleScrollView2> self(this);
    moveTopBtn->onClick.AddListener([self] {
      if (self) self->MoveToTop();
    });
    moveBottomBtn->onClick.AddListener([self] {
      if (self) self->MoveToBottom();
    });
  }
}

void SampleScrollView2::Update() {
  engine::Ref<engine::Scrollbar> bar = scrollbar();
  if (bar && ScrollIsDue(startTime, Down2TopDuration)) {
    // Starts a fifth of the way along and arrives after 80 % of the duration.
    const float t = static_cast<float>(engine::Time::time() - startTime) / Down2TopDuration + 0.2f;
    // The head start of 0.2 brings the bar to its end value before the window closes, so the last
    // frame need not fall exactly on the end. From 0 to 1 with a duration of 0.5 s, the bar is at
    // 0.2 at once, at 0.6 after 0.2 s and at 1 after 0.4 s.
    bar->set_value(engine::mathf::Lerp(startValue, endValue, t));
  }
  if (engine::Input::GetMouseButtonUp(0))
    if (engine::Ref<engine::ScrollRect> sr = scrollRect()) sr->set_enabled(true);
  if (bar && moveTopBtn && moveBottomBtn) {
    // Each button hides near its own end: at 0.97 only the bottom button shows, at 0.5 both, at
    // 0.02 only the top one.
    SceneObjectTools::SetActive(moveTopBtn, bar->value() < 0.95f);
    SceneObjectTools::SetActive(moveBottomBtn, bar->value() > 0.05f);
  }
}

void SampleScrollView2::AddPadding() {
  engine::Ref<engine::Transform> c = content();
  if (!c) return;
  for (engine::Transform* child : c->children()) {
    engine::Ref<engine::RectTransform> rt =
        MethodExtensionForStage::GetOrAddComponent<engine::RectTransform>(*child);
    // Adds to the present height, so a second call pads again: with a minimum of 100 and a padding
    // of 20, a child of 90 becomes 110 and then 130, while one of 50 is raised to 100.
    SetHeight(*rt, std::max(btnHeightMin, rt->rect().height + padding));
  }
}

void SampleScrollView2::Show() {
  // The display component is added on first use; Hide does not add one and reports its absence
  // instead.
  engine::Ref<ViewItemDisplay> view =
      MethodExtensionForStage::GetOrAddComponent<ViewItemDisplay>(*this);
  if (!view->isShowing()) view->Show();
}

void SampleScrollView2::Hide() {
  engine::Ref<ViewItemDisplay> view = GetComponent<ViewItemDisplay>();
  if (!view) {
    engine::log::Error("SampleScrollView2: no ViewItemDisplay on " + gameObject().name());
    return;
  }
  if (view->isShowing()) view->Hide();
}

void SampleScrollView2::ToBottom() {
  if (engine::Ref<engine::Scrollbar> bar = scrollbar()) bar->set_value(0);
  MethodExtensionForStage::GetOrAddComponent<engine::CanvasGroup>(*this)->set_alpha(1);
}

void SampleScrollView2::StartScroll(float to) {
  engine::Ref<engine::Scrollbar> bar = scrollbar();
  if (!bar) {
    engine::log::Error("SampleScrollView2: no scrollbar on " + gameObject().name());
    return;
  }
  // The start is the bar's present value, so a call during a scroll goes on from where the bar is.
  startValue = bar->value();
  endValue = to;
  startTime = static_cast<float>(engine::Time::time());
}

void SampleScrollView2::MoveToBottom() {
  StartScroll(0);
}

void SampleScrollView2::MoveToTop() {
  StartScroll(1);
}

void SampleScrollView2::ToTop() {
  // Must come before StartScroll, which takes the bar's present value as the start. The target of
  // 1.03 lies past the top, so 1 is crossed a little early, at about 0.97 of the way.
  if (engine::Ref<engine::Scrollbar> bar = scrollbar()) bar->set_value(0);
  StartScroll(1.03f);
}

void SampleScrollView2::ToCenter(float value) {
  if (engine::Ref<engine::Scrollbar> bar = scrollbar()) bar->set_value(value);
}

bool SampleScrollView2::UpdateItemHeight() {
  engine::Ref<engine::Transform> c = content();
  auto* own = RectOf(transform());
  if (!c || !own) return false;
  const std::vector<engine::Ref<engine::Transform>> found =
      itemsBelow ? itemsBelow(c->gameObject()) : std::vector<engine::Ref<engine::Transform>>{};
  const float listHeight = own->rect().height;
  const float share = listHeight / static_cast<float>(std::max<std::size_t>(1, found.size()));
  bool raised = false;
  for (const auto& item : found) {
    engine::Ref<engine::RectTransform> rt =
        MethodExtensionForStage::GetOrAddComponent<engine::RectTransform>(*item);
    float h = listHeight;
    // With `autoHeight` every item gets the height of the whole list and the result stays false.
    // Otherwise an item keeps its height unless that is below the minimum or the share: in a list
    // of 600 with 3 items and a minimum of 120, the share is 200, so 150 is raised to 200 and 250
    // stays.
    if (!autoHeight) {
      h = std::max(btnHeightMin, rt->rect().height);
      if (h < share) {
        h = share;
        raised = true;
      }
    }
    SetHeight(*rt, h);
  }
  return raised;
}

// ---- SampleScrollView ----

engine::Ref<engine::Transform> SampleScrollView::content() {
  if (!m_content) m_content = FirstViewChild(GetComponent<engine::ScrollRect>());
  return m_content;
}

engine::Ref<engine::Scrollbar> SampleScrollView::VerticalBar() {
  engine::Ref<engine::ScrollRect> sr = GetComponent<engine::ScrollRect>();
  return sr ? sr->verticalScrollbar() : nullptr;
}

void SampleScrollView::Awake() {
  startTime = kNoScroll;
  // Invisible until the first ToBottom has placed the list.
  MethodExtensionForStage::GetOrAddComponent<engine::CanvasGroup>(*this)->set_alpha(0);
}

void SampleScrollView::Start() {
  Init();
}

engine::Ref<engine::Transform> SampleScrollView::NewPack() {
  // Callers must have checked `content()`, which is dereferenced here. The name matters:
  // InitWithData recognises packed items by it.
  engine::Ref<engine::RectTransform> pack =
      MethodExtensionForTransform::AddChildRect(*content(), kPackName);
  pack->set_localScale({1, 1, 1});
  pack->set_localPosition({});
  pack->set_sizeDelta({btnWidth, btnHeight});
  return pack;
}

void SampleScrollView::Init() {
  engine::Ref<engine::Transform> c = content();
  if (dataParent && c) {
    // Packs of an earlier fill are destroyed before new ones are added; without a source or
    // content, the present children stay.
    const auto& old = c->children();
    for (auto it = old.rbegin(); it != old.rend(); ++it)
      engine::Destroy((*it)->gameObject());
    for (engine::Transform* item : dataParent->children()) {
      engine::Ref<engine::Transform> pack = NewPack();
      engine::Ref<engine::GameObject> copy = engine::Instantiate(item->gameObject(), pack.get());
      if (copy) copy->transform().set_localPosition({});
    }
  }
  // Runs even when nothing was rebuilt, since Awake left the list at alpha 0 and ToBottom is what
  // shows it. The call goes by name, so it has to match the registered one.
  Invoke("ToBottom", kFirstShowDelay);
}

void SampleScrollView::InitWithData(const std::vector<engine::Ref<engine::Transform>>& items) {
  if (content()) {
    for (const auto& item : items) {
      if (!item) continue;
      engine::Transform* parent = item->parent();
      // An item that already sits in a pack is left there, so a repeated call does not wrap it
      // twice.
      if (parent && parent->gameObject().name() == kPackName) continue;
      engine::Ref<engine::Transform> pack = NewPack();
      // Moves the item itself, unlike Init, which copies.
      item->SetParent(pack.get());
      item->set_localPosition({});
    }
  }
  ToBottom();
}

void SampleScrollView::Update() {
  if (ScrollIsDue(startTime, duration))
    if (engine::Ref<engine::Scrollbar> bar = VerticalBar())
      bar->set_value(
          engine::mathf::Clamp01(static_cast<float>(engine::Time::time() - startTime) / duration));
  if (engine::Input::GetMouseButtonUp(0))
    if (engine::Ref<engine::ScrollRect> sr = GetComponent<engine::ScrollRect>())
      sr->set_enabled(true);
}

void SampleScrollView::ToBottom() {
  if (engine::Ref<engine::Scrollbar> bar = VerticalBar()) bar->set_value(0);
  MethodExtensionForStage::GetOrAddComponent<engine::CanvasGroup>(*this)->set_alpha(1);
}

void SampleScrollView::ToTop() {
  if (engine::Ref<engine::Scrollbar> bar = VerticalBar()) bar->set_value(0);
  startTime = static_cast<float>(engine::Time::time());
}

// ---- SampleScrollViewCreater ----

namespace {

// Sets serialized fields of a component by name, for the pieces known only by their names.
void SetFields(engine::Component& c, const engine::Json& values) {
  const engine::TypeInfo* type = c.type();
  if (!type) return;
  for (const auto& [name, value] : values.items()) {
    if (const engine::FieldInfo* f = type->FindField(name))
      f->load(&c, value, nullptr);
    else
      engine::log::Error("SampleScrollViewCreater: " + type->name + " has no field " + name);
  }
}

void AddNamed(engine::GameObject& go, const std::vector<std::string>& names, bool getOrAdd) {
  for (const std::string& name : names) {
    if (name.empty()) continue;
    // With `getOrAdd` a component already there is kept, so repeated runs do not stack up; without
    // it another is added regardless.
    if (getOrAdd)
      MethodExtensionForComponent::GetOrAddComponentWithName(go, name);
    else
      MethodExtensionForComponent::AddComponentWithName(go, name);
  }
}

void RemoveNamed(engine::GameObject& go, const std::string& name) {
  if (name.empty()) return;
  if (engine::Ref<engine::Component> c = go.GetComponent(name)) engine::DestroyImmediate(*c);
}

}  // namespace

// The order matters: the items must be gathered before they are measured, and get their drag
// copies before ScrollViewInit moves them into packs and destroys the parent they came from.
void SampleScrollViewCreater::EditorInit() {
  if (items.empty()) ItemParentInit();
  for (const auto& item : items)
    if (engine::RectTransform* rt = item ? RectOf(*item) : nullptr) {
      itemWidth = rt->rect().width;
      if (itemHeight <= 0) itemHeight = rt->rect().height;
      break;
    }
  if (BG && BG->parent() != &transform()) {
    engine::Ref<engine::GameObject> copy = engine::Instantiate(BG->gameObject(), &transform());
    if (copy) {
      BG = RectOf(copy->transform());
      copy->transform().set_localPosition({});
      copy->transform().SetAsFirstSibling();
    }
  }
  ItemInit();
  ScrollViewInit();
}

void SampleScrollViewCreater::ItemParentInit() {
  engine::Ref<engine::Transform> parent = transform().Find(kItemsParentName);
  if (!parent) {
    items.clear();
    // The children are listed before the new parent is added, or it would be among them, and moved
    // in a second pass because moving changes the child list being walked.
    for (engine::Transform* child : transform().children())
      items.emplace_back(child);
    parent = MethodExtensionForTransform::AddChildRect(transform(), kItemsParentName);
    parent->set_localPosition({});
    parent->set_localScale({1, 1, 1});
    for (const auto& item : items)
      item->SetParent(parent.get());
  } else {
    items = MethodExtensionForTransform::GetAllChild(*parent);
  }
  itemsParent = parent;
  // Hides the items until they are moved into the list.
  parent->gameObject().SetActive(false);
}

void SampleScrollViewCreater::ItemInit() {
  for (const auto& item : items) {
    if (!item) continue;
    // An earlier drag copy has to go before PrefabInit, which copies the item with its children
    // and would nest the old copy in the new one.
    if (engine::Transform* old = item->Find(kPrefabName))
      engine::DestroyImmediate(old->gameObject());
    PrefabInit(*item);
    engine::GameObject& go = item->gameObject();
    if (engine::Ref<engine::Component> cell =
            MethodExtensionForComponent::GetOrAddComponentWithName(go, kCellDragType))
      SetFields(*cell, {{"isVerticalListener", isVerticalListener},
                        {"isHorizontalListener", isHorizontalListener}});
    MethodExtensionForComponent::GetOrAddComponentWithName(go, kDirectionType);
    AddNamed(go, itemComponentNames, true);
  }
}

void SampleScrollViewCreater::PrefabInit(engine::Transform& ParentItem) {
  // Copied beside the item and then moved in: a copy made straight under its own original would
  // be copying itself.
  engine::Ref<engine::GameObject> copy =
      engine::Instantiate(ParentItem.gameObject(), ParentItem.parent());
  if (!copy) return;
  copy->set_name(kPrefabName);
  copy->transform().SetParent(&ParentItem, false);
  copy->transform().set_localPosition({});
  if (engine::Ref<engine::Component> drag =
          MethodExtensionForComponent::GetOrAddComponentWithName(*copy, kDragType)) {
    // A fresh drop-target check that casts through this builder's layers.
    if (const engine::FieldInfo* f = drag->type()->FindField("myTriggerCheck")) {
      engine::Json check = f->defaultValue();
      // Starts from the field's default and changes the mask alone, so the other settings do not
      // come from the copied item.
      if (check.is_object()) check["castLayerMask"] = castLayerMask.value;
      SetFields(*drag, {{"myTriggerCheck", check}});
    } else {
      engine::log::Error("SampleScrollViewCreater: " + kDragType + " has no myTriggerCheck");
    }
  }
  // On a later run the item already carries the cell components of the earlier one and the copy
  // inherits them, so they are taken off again here.
  RemoveNamed(*copy, kCellDragType);
  RemoveNamed(*copy, kDirectionType);
  for (const std::string& name : itemComponentNames)
    RemoveNamed(*copy, name);
  AddNamed(*copy, prefabComponentNames, false);
}

void SampleScrollViewCreater::ScrollViewInit() {
  // A list already among the children is reused; the template is loaded only without one. A
  // failure returns before the item parent is removed, so the items are kept.
  sampleScrollView = GetComponentInChildren<SampleScrollView>();
  if (!sampleScrollView) {
    engine::Ref<engine::GameObject> tmpl = engine::LoadTemplate(kListTemplate);
    engine::Ref<engine::GameObject> list =
        tmpl ? engine::Instantiate(*tmpl, &transform()) : nullptr;
    if (!list) {
      engine::log::Error("SampleScrollViewCreater: no list template " + kListTemplate);
      return;
    }
    list->set_name(kListName);
    sampleScrollView = list->GetComponent<SampleScrollView>();
    if (!sampleScrollView) {
      engine::log::Error("SampleScrollViewCreater: " + kListTemplate +
                         " holds no SampleScrollView");
      return;
    }
  }
  engine::RectTransform* list = RectOf(sampleScrollView->transform());
  if (list && BG) {
    list->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, BG->rect().width);
    list->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical,
                                    BG->rect().height * 0.85f);
  }
  if (list) {
    itemWidth = list->rect().width;
    // Raises the height so that few items fill the list, and never lowers it: in a list of 850, 5
    // items of 120 become 170 each, while 10 items would need only 85 and stay at 120, 1200 in
    // all.
    if (!items.empty())
      itemHeight = std::max(itemHeight, list->rect().height / static_cast<float>(items.size()));
  }
  // The pack size has to be set before InitWithData, which makes the packs from it. That call also
  // moves the items out of their parent, so the parent can be destroyed only afterwards.
  sampleScrollView->btnWidth = itemWidth;
  sampleScrollView->btnHeight = itemHeight;
  sampleScrollView->dataParent = itemsParent;
  sampleScrollView->InitWithData(items);
  // Without its item parent the list is not rebuilt again when it starts.
  if (engine::Transform* parent = transform().Find(kItemsParentName))
    engine::DestroyImmediate(parent->gameObject());
}

// ---- Registration ----

static const auto kRegSampleScrollView2 =
    engine::Register<SampleScrollView2, engine::Behaviour>("SampleScrollView2")
        .Field("m_content", &SampleScrollView2::m_content)
        .Field("m_scrollRect", &SampleScrollView2::m_scrollRect)
        .Field("m_scrollbar", &SampleScrollView2::m_scrollbar)
        .Field("autoWidth", &SampleScrollView2::autoWidth)
        .Field("autoHeight", &SampleScrollView2::autoHeight)
        .Field("btnWidthMin", &SampleScrollView2::btnWidthMin)
        .Field("btnHeightMin", &SampleScrollView2::btnHeightMin)
        .Field("padding", &SampleScrollView2::padding)
        .Field("startValue", &SampleScrollView2::startValue)
        .Field("endValue", &SampleScrollView2::endValue)
        .Field("moveTopBtn", &SampleScrollView2::moveTopBtn)
        .Field("moveBottomBtn", &SampleScrollView2::moveBottomBtn)
        .Field("startTime", &SampleScrollView2::startTime)
        .Field("Down2TopDuration", &SampleScrollView2::Down2TopDuration)
        .Method("AddPadding", &SampleScrollView2::AddPadding)
        .Method("Show", &SampleScrollView2::Show)
        .Method("Hide", &SampleScrollView2::Hide)
        .Method("ToBottom", &SampleScrollView2::ToBottom)
        .Method("MoveToBottom", &SampleScrollView2::MoveToBottom)
        .Method("MoveToTop", &SampleScrollView2::MoveToTop)
        .Method("ToTop", &SampleScrollView2::ToTop)
        .Method("ToCenter", &SampleScrollView2::ToCenter)
        .Method("UpdateItemHeight", &SampleScrollView2::UpdateItemHeight);

static const auto kRegSampleScrollView =
    engine::Register<SampleScrollView, engine::Behaviour>("SampleScrollView")
        .Field("m_content", &SampleScrollView::m_content)
        .Field("dataParent", &SampleScrollView::dataParent)
        .Field("btnWidth", &SampleScrollView::btnWidth)
        .Field("btnHeight", &SampleScrollView::btnHeight)
        .Field("startTime", &SampleScrollView::startTime)
        .Field("duration", &SampleScrollView::duration)
        .Method("Init", &SampleScrollView::Init)
        .Method("ToBottom", &SampleScrollView::ToBottom)
        .Method("ToTop", &SampleScrollView::ToTop);

static const auto kRegSampleScrollViewCreater =
    engine::Register<SampleScrollViewCreater, engine::Behaviour>("SampleScrollViewCreater")
        .Field("BG", &SampleScrollViewCreater::BG)
        .Field("itemsParent", &SampleScrollViewCreater::itemsParent)
        .Field("items", &SampleScrollViewCreater::items)
        .Field("itemWidth", &SampleScrollViewCreater::itemWidth)
        .Field("itemHeight", &SampleScrollViewCreater::itemHeight)
        .Field("sampleScrollView", &SampleScrollViewCreater::sampleScrollView)
        .Field("castLayerMask", &SampleScrollViewCreater::castLayerMask)
        .Field("isVerticalListener", &SampleScrollViewCreater::isVerticalListener)
        .Field("isHorizontalListener", &SampleScrollViewCreater::isHorizontalListener)
        .Field("itemComponentNames", &SampleScrollViewCreater::itemComponentNames)
        .Field("prefabComponentNames", &SampleScrollViewCreater::prefabComponentNames)
        .Field("itemInitFunName", &SampleScrollViewCreater::itemInitFunName)
        .Method("EditorInit", &SampleScrollViewCreater::EditorInit);

// Registered by type alone, with no fields or methods.
static const auto kRegSampleScrollViewButton =
    engine::Register<SampleScrollViewButton, engine::Behaviour>("SampleScrollViewButton");

}  // namespace game
