/*
 * Runs a dress-up scene through events. A ChangeType event makes the item menu open and refill its
 * grid, the zoom controller scale and move the model, and the model manager remember the type; a
 * later ChangeItem swaps the pieces of that remembered type. These listeners share a base class
 * that subscribes them while they are enabled. A controller plays the opening in timed steps,
 * presenting the categories and pressing a default one unless a category has already been chosen.
 */
#include "games/dress_up/dress_up_managers.h"

#include <algorithm>

#include "core/my_play_sound.h"
#include "interaction/image_change.h"
#include "platform/log.h"
#include "platform/tween.h"
#include "platform/ui_tweens.h"
#include "presentation/particle_manager.h"
#include "presentation/view_item_display.h"

namespace game {

namespace {
const std::string kDataIsNull = "data is null!";
}

// ---- Listeners --------------------------------------------------------------------------------

void DressUpManagerBase::OnDressUpEvent(const DressUpEvent& e) {
  // Fallback for listeners without a handler of their own. The handlers below do not call it, so
  // they do not write this log line.
  engine::log::Info(" Receive message: " + e.EventName);
}

void DressUpManagerBase::OnEnable() {
  // The subscription names the base handler, so a derived class is reached by overriding it with
  // the same signature. Events sent while the component is disabled are missed: a model disabled
  // during a ChangeType goes on with its older type.
  token_ = engine::events::Subscribe(*this, &DressUpManagerBase::OnDressUpEvent);
}

void DressUpManagerBase::OnDisable() {
  engine::events::Unsubscribe(token_);
  // The token is reset so that the ended subscription is not named again later.
  token_ = 0;
}

// ---- Category menu ----------------------------------------------------------------------------

void DressClass1Manager::Start() {
  // Invoke takes the method's name as a string, so it must match a name registered at the end of
  // the file. The same holds for the other delayed steps here.
  Invoke("DisplayInit", 0.1);
}

void DressClass1Manager::DisplayInit() {
  if (!dressClass1Data) {
    engine::log::Error(kDataIsNull);
    return;
  }
  if (!gridAdapter) {
    engine::log::Error("DressClass1Manager " + gameObject().name() + ": no grid");
    return;
  }
  // The grid is filled before the scroll, because ToBottomShow works out the last index from the
  // grid's item count.
  gridAdapter->SetItems(dressClass1Data->dataList);
  ToBottomShow();
}

// Jumps to the last category and 0.1 s later scrolls smoothly back to the first, so that the whole
// list passes before the player. With 8 categories the jump goes to index 7.
void DressClass1Manager::ShowAllItem() {
  ToBottomShow();
  Invoke("ToTopShow", 0.1);
}

void DressClass1Manager::ToBottomShow() {
  if (gridAdapter) gridAdapter->ScrollTo(gridAdapter->GetItemsCount() - 1);
}

void DressClass1Manager::ToTopShow() {
  if (gridAdapter) gridAdapter->SmoothScrollTo(0, 1.0f, false);
}

// Presses the grid's default button as if the player had done so. An empty category table has
// nothing to press, so the call then does nothing.
void DressClass1Manager::SelectDefaultType() {
  if (dressClass1Data && dressClass1Data->GetDataCount() >= 1 && gridAdapter)
    gridAdapter->ClickDefaultBtn();
}

void DressClass1Manager::AddBtn(const DressClass1& item) {
  if (!btnPrefab) return;
  engine::Ref<engine::GameObject> go = engine::Instantiate(*btnPrefab, &transform());
  // Setting the data after the copy is made is early enough, because Class1Btn reads its type only
  // when clicked.
  if (auto btn = go->GetComponent<Class1Btn>()) btn->data = item;
}

// ---- Item menu --------------------------------------------------------------------------------

void DressClass2Manager::Awake() {
  // With several item menus, the last one to wake is the one found through `instance`.
  instance = engine::Ref<DressClass2Manager>(this);
}

void DressClass2Manager::OnDressUpEvent(const DressUpEvent& e) {
  if (e.EventName != DressUpEvent::kChangeType) return;
  // Show comes before the comparison, so pressing the current category again reopens a panel that
  // was closed. The grid is then not refilled and keeps its contents and highlight.
  Show();
  if (e.dressType != dressType) {
    dressType = e.dressType;
    Display(e.dressType);
  }
}

void DressClass2Manager::Display(DressType type) {
  if (!dressClass2Data || !dressData) {
    engine::log::Error(kDataIsNull);
    return;
  }
  // Two tables are joined here: the category's entry gives the ids and their order, the item table
  // the records. With ids 4, 7 and 9 and no record for 7, the grid gets 4 and 9. A type without an
  // entry gives an empty list, which clears the cells of the previous category.
  std::vector<DressDataItem> items;
  auto entry = std::find_if(dressClass2Data->dataList.begin(), dressClass2Data->dataList.end(),
                            [type](const DressClass2& c) { return c.type == type; });
  if (entry != dressClass2Data->dataList.end())
    for (int id : entry->dressItems)
      // An id the item table lacks is logged there and left out of the grid.
      if (auto item = dressData->GetItemWithId(type, id)) items.push_back(*item);
  if (!gridAdapter) {
    // A panel of plain item buttons: the buttons stay as the scene lays them out.
    engine::log::Info("DressClass2Manager " + gameObject().name() +
                      ": no grid; its plain item buttons stay as they are");
    return;
  }
  gridAdapter->SetItems(items);
  ShowAllItem();
}

// The same movement as in the category menu: a jump to the end, then a smooth way back.
void DressClass2Manager::ShowAllItem() {
  ToBottom();
  Invoke("ToTopShow", 0.1);
}

void DressClass2Manager::ToBottom() {
  if (gridAdapter) gridAdapter->ScrollTo(gridAdapter->GetItemsCount() - 1);
}

void DressClass2Manager::ToTopShow() {
  if (gridAdapter) gridAdapter->SmoothScrollTo(0, 0.8f, true);
}

void DressClass2Manager::Show() {
  // `isShow` lets the view run only on a real change. It is also a registered field, so its
  // starting value must agree with how the scene lays out the panel: if it starts true, the first
  // Show does nothing.
  if (isShow) return;
  if (auto view = gameObject().GetComponent<ViewItemDisplay>()) view->Show();
  isShow = true;
}

void DressClass2Manager::Hide() {
  if (!isShow) return;
  if (auto view = gameObject().GetComponent<ViewItemDisplay>()) view->Hide();
  isShow = false;
}

// Fills the grid directly without sending an event, so the model keeps the type it remembered and
// the zoom does not move. Unlike the event handler, it refills even for the current type and does
// not open the panel.
void DressClass2Manager::Fun1() {
  dressType = DressType::Other1;
  Display(dressType);
}

void DressClass2Manager::Fun2() {
  dressType = DressType::Other2;
  Display(dressType);
}

void DressClass2Manager::TestShowAllItem() {
  ToBottom();
  Invoke("TestToTopShow", 0.1);
}

void DressClass2Manager::TestToTopShow() {
  if (gridAdapter) gridAdapter->SmoothScrollTo(0, 6.0f, true);
}

// ---- Model ------------------------------------------------------------------------------------

void DressModelManager::Start() {
  // A position set by the scene is kept; otherwise effects are placed at the model itself.
  if (!dressUpEffectPos) dressUpEffectPos = engine::Ref<engine::Transform>(&transform());
}

void DressModelManager::OnDressUpEvent(const DressUpEvent& e) {
  if (e.EventName == DressUpEvent::kChangeItem) {
    // The type is the one this model remembers from the last "ChangeType", not the event's.
    ChangeDressUpItem(dressType, e.itemId);
    // The sound does not depend on the outcome: it also plays when the type has no path and
    // nothing changes.
    MyPlaySound::Play(kChangeSound);
  } else if (e.EventName == DressUpEvent::kChangeType) {
    // This has to arrive before the ChangeItem it belongs to. Until the first one, items go to the
    // type the field started with.
    dressType = e.dressType;
  }
}

// Only the first path of the type is used. Its layers, up to three, all get the same id, so a
// layer with no piece of that id merely has its old pieces retired. Empty layers are skipped.
void DressModelManager::ChangeDressUpItem(DressType type, int itemId) {
  auto path = std::find_if(entityPaths.begin(), entityPaths.end(),
                           [type](const EntityPath& p) { return p.dressType == type; });
  if (path == entityPaths.end()) return;
  for (const auto* layer : {&path->transform1, &path->transform2, &path->transform3})
    if (*layer) ApplyLayer(**layer, itemId);
}

// Puts on the child whose TypeId is `itemId` and retires the others, where canvas pieces go in
// stages. Say piece 1 is partly revealed when 2 is chosen: 1 becomes fully shown and erasable,
// while 2 waits to be revealed. When 3 is chosen next, 1 goes off if any of it was erased and
// otherwise stays, and 2 turns erasable if it was touched.
void DressModelManager::ApplyLayer(engine::Transform& layer, int itemId) {
  for (int i = 0; i < layer.childCount(); ++i) {
    engine::GameObject& child = layer.GetChild(i)->gameObject();
    auto tag = child.GetComponent<DataInt>();
    // Children without a DataInt tag are not pieces to choose from and keep their state.
    if (!tag) continue;
    auto reveal = child.GetComponent<ImageChange>();
    if (tag->TypeId == itemId) {
      // The chosen piece starts hidden, to be revealed by touch.
      if (reveal) {
        // The mode is set before Init, so the canvas starts over in the new mode. Choosing the
        // piece already worn takes this path too, and its reveal begins again.
        reveal->Hide2Display = true;
        reveal->Init();
      }
      child.SetActive(true);
    } else if (!child.activeSelf()) {
      continue;
    } else if (!reveal) {
      // Without a canvas there is nothing to erase, so the old piece disappears at once.
      child.SetActive(false);
    } else if (reveal->Hide2Display) {
      // A piece being revealed turns, once touched, into one shown in full and erased by touch.
      if (reveal->completion > 0) {
        reveal->Hide2Display = false;
        reveal->Init();
      }
    } else if (reveal->completion > 0) {
      // An erasable piece goes off once some of it has been rubbed away. At a completion of 0 it
      // stays in full view.
      child.SetActive(false);
    }
  }
}

// ---- Zoom -------------------------------------------------------------------------------------

void ModelScaleController::Start() {
  // Replaces whatever the registered field held. On an object whose transform is not a
  // RectTransform the cast gives null, and ToZoom and ToNormal then do nothing.
  targetRect =
      engine::Ref<engine::RectTransform>(dynamic_cast<engine::RectTransform*>(&transform()));
}

// Lists the types worn on the head and neck, which are viewed close up. A type added to the enum
// falls to the default, showing the model at normal size, until it is listed here.
bool ModelScaleController::IsZoomType(DressType type) {
  switch (type) {
    case DressType::Hair:
    case DressType::Eyebrow:
    case DressType::EyeShadow:
    case DressType::Eyelash:
    case DressType::Pupil:
    case DressType::Earring:
    case DressType::Necklace:
      return true;
    default:
      return false;
  }
}

void ModelScaleController::OnDressUpEvent(const DressUpEvent& e) {
  if (e.EventName != DressUpEvent::kChangeType) return;
  // The target depends only on the new type: going from Hair to Pupil aims at the zoomed view
  // again, while a type outside the list brings the model back.
  if (IsZoomType(e.dressType))
    ToZoom();
  else
    ToNormal();
}

// Running tweens are left to run alongside: the newer one wins as it writes later.
void ModelScaleController::ToZoom() {
  if (!targetRect) return;
  // Scale and position get the same duration so that they arrive together.
  engine::tweens::ScaleTo(*targetRect, zoomScale, durationTime);
  engine::tweens::AnchorPosTo(*targetRect, {zoomPos.x, zoomPos.y}, durationTime);
}

void ModelScaleController::ToNormal() {
  if (!targetRect) return;
  engine::tweens::ScaleTo(*targetRect, normalScale, durationTime);
  engine::tweens::AnchorPosTo(*targetRect, {normalPos.x, normalPos.y}, durationTime);
}

// ---- Plain buttons ----------------------------------------------------------------------------

void Class1Btn::Start() {
  if (auto btn = gameObject().GetComponent<engine::Button>())
    btn->onClick.AddListener([this] { BtnClick(); });
}

// Also called by the opening sequence for the default category, which therefore sends the same
// event, sound and effect as a press by the player.
void Class1Btn::BtnClick() {
  DressUpEvent::ChangeType(data.type);
  MyPlaySound::Play("click_btn");
  if (auto pm = ParticleManager::Instance()) pm->Show(transform().position(), kEffect);
}

void Class1Btn::SetIcon(std::shared_ptr<engine::Sprite> sprite) {
  if (!iconImg) return;
  iconImg->set_sprite(std::move(sprite));
  iconImg->SetNativeSize();
}

void Class2Btn::Start() {
  if (auto btn = gameObject().GetComponent<engine::Button>())
    btn->onClick.AddListener([this] { BtnClick(); });
}

// The size is worked out from the icon in place at this moment, so an icon that is to count must
// be set beforehand.
void Class2Btn::SetData(const DressDataItem& item) {
  itemId = item.id;
  UpdateBtnSize();
}

void Class2Btn::UpdateBtnSize() {
  auto* self = dynamic_cast<engine::RectTransform*>(&transform());
  if (!self) return;
  // Each side is the larger of the icon's and its minimum: with both minimums at 50, an icon 120
  // wide and 40 high gives a button of 120 by 50. Without an icon image the minimums decide.
  engine::Rect icon = iconImg ? iconImg->rectTransform().rect() : engine::Rect{};
  self->set_sizeDelta({std::max(minWidth, icon.width), std::max(minHeight, icon.height)});
}

void Class2Btn::SetIcon(std::shared_ptr<engine::Sprite> sprite) {
  if (!iconImg) return;
  iconImg->set_sprite(std::move(sprite));
  // The image takes the sprite's own size, but the button keeps its size until UpdateBtnSize runs
  // again.
  iconImg->SetNativeSize();
}

// ---- Opening sequence -------------------------------------------------------------------------

void DressUpGameController::Start() {
  // Fills a field the scene left empty with the first matching component among the children. The
  // type to look for comes from the field's own pointer, so one lambda serves all three managers.
  // A missing one is only logged, which is why the steps below test each manager before use.
  auto take = [this](auto& field, const char* name) {
    using T = std::remove_pointer_t<decltype(field.get())>;
    if (!field) field = gameObject().GetComponentInChildren<T>(true);
    if (!field)
      engine::log::Warning("DressUpGameController " + gameObject().name() + ": no " + name +
                           "; its steps are skipped");
  };
  take(dressClass1Manager, "dressClass1Manager");
  take(dressClass2Manager, "dressClass2Manager");
  take(modelScaleController, "modelScaleController");
  // A press on the background closes the item panel but leaves its type as it was, so the category
  // still counts as chosen.
  if (BGSpaceBtn)
    BGSpaceBtn->onClick.AddListener([this] {
      if (dressClass2Manager) dressClass2Manager->Hide();
    });
}

// DressType::Error stands for no choice yet; the item menu replaces it on the first ChangeType it
// hears. Without an item menu the answer stays true, so the default steps still run.
bool DressUpGameController::NoCategoryChosen() const {
  return !dressClass2Manager || dressClass2Manager->dressType == DressType::Error;
}

void DressUpGameController::Play() {
  // The opening depends on the scene: with a category menu it is presented first and the default
  // follows; without one, the single `class1Btn` is pressed directly.
  Invoke(dressClass1Manager ? "ShowAllClass1" : "ShowDefaultClass2_2", 1.0);
}

void DressUpGameController::ShowAllClass1() {
  if (!NoCategoryChosen()) return;
  if (dressClass1Manager) dressClass1Manager->ShowAllItem();
  // Counted from Play, the default step comes at 3 s: 1.0 s to reach this method and 2.0 s here.
  Invoke("ShowDefaultClass2", 2.0);
}

void DressUpGameController::ShowDefaultClass2() {
  // The choice is tested again because the player may have pressed a category during the wait;
  // that choice must not be overridden by the default. The next-step button appears either way.
  if (NoCategoryChosen() && dressClass1Manager) dressClass1Manager->SelectDefaultType();
  if (nextStepBtn) nextStepBtn->Show();
}

void DressUpGameController::ShowDefaultClass2_2() {
  if (NoCategoryChosen()) {
    if (class1Btn)
      class1Btn->BtnClick();
    else
      engine::log::Warning("DressUpGameController " + gameObject().name() +
                           ": no class1Btn for the default category");
  }
  // Shown even when no default button was found, so a missing `class1Btn` does not hold up the
  // scene.
  if (nextStepBtn) nextStepBtn->Show();
}

// ---- Registration -----------------------------------------------------------------------------

static const auto kRegBase =
    engine::Register<DressUpManagerBase, engine::Behaviour>("DressUpManagerBase");

// DisplayInit and ToTopShow have to stay in this list, since Invoke calls them by these names.
static const auto kRegClass1Manager =
    engine::Register<DressClass1Manager, engine::Behaviour>("DressClass1Manager")
        .Field("dressClass1Data", &DressClass1Manager::dressClass1Data)
        .Field("btnPrefab", &DressClass1Manager::btnPrefab)
        .Field("gridAdapter", &DressClass1Manager::gridAdapter)
        .Method("DisplayInit", &DressClass1Manager::DisplayInit)
        .Method("ShowAllItem", &DressClass1Manager::ShowAllItem)
        .Method("ToBottomShow", &DressClass1Manager::ToBottomShow)
        .Method("ToTopShow", &DressClass1Manager::ToTopShow)
        .Method("SelectDefaultType", &DressClass1Manager::SelectDefaultType);

// The value given to "dressType" decides the opening: only DressType::Error lets the controller
// choose a default category.
static const auto kRegClass2Manager =
    engine::Register<DressClass2Manager, DressUpManagerBase>("DressClass2Manager")
        .Field("dressClass2Data", &DressClass2Manager::dressClass2Data)
        .Field("dressData", &DressClass2Manager::dressData)
        .Field("btnPrefab", &DressClass2Manager::btnPrefab)
        .Field("Content", &DressClass2Manager::Content)
        .Field("Horizontal", &DressClass2Manager::Horizontal)
        .Field("Vertical", &DressClass2Manager::Vertical)
        .Field("dressType", &DressClass2Manager::dressType)
        .Field("gridAdapter", &DressClass2Manager::gridAdapter)
        .Field("isShow", &DressClass2Manager::isShow)
        .Method("ShowAllItem", &DressClass2Manager::ShowAllItem)
        .Method("ToBottom", &DressClass2Manager::ToBottom)
        .Method("ToTopShow", &DressClass2Manager::ToTopShow)
        .Method("Show", &DressClass2Manager::Show)
        .Method("Hide", &DressClass2Manager::Hide)
        .Method("TestShowAllItem", &DressClass2Manager::TestShowAllItem)
        .Method("TestToTopShow", &DressClass2Manager::TestToTopShow);

// A plain record without a base class; its entries make up the model's `entityPaths`.
static const auto kRegEntityPath = engine::Register<EntityPath>("EntityPath")
                                       .Field("dressType", &EntityPath::dressType)
                                       .Field("transform1", &EntityPath::transform1)
                                       .Field("transform2", &EntityPath::transform2)
                                       .Field("transform3", &EntityPath::transform3);

// "ShowParticle" is registered as a field here, although it reads like a method.
static const auto kRegModel =
    engine::Register<DressModelManager, DressUpManagerBase>("DressModelManager")
        .Field("dressData", &DressModelManager::dressData)
        .Field("dressType", &DressModelManager::dressType)
        .Field("entityPaths", &DressModelManager::entityPaths)
        .Field("slotName", &DressModelManager::slotName)
        .Field("ShowParticle", &DressModelManager::ShowParticle)
        .Field("dressUpEffectPos", &DressModelManager::dressUpEffectPos)
        .Field("particlePrefab", &DressModelManager::particlePrefab);

static const auto kRegZoom =
    engine::Register<ModelScaleController, DressUpManagerBase>("ModelScaleController")
        .Field("normalScale", &ModelScaleController::normalScale)
        .Field("zoomScale", &ModelScaleController::zoomScale)
        .Field("normalPos", &ModelScaleController::normalPos)
        .Field("zoomPos", &ModelScaleController::zoomPos)
        .Field("targetRect", &ModelScaleController::targetRect)
        .Field("durationTime", &ModelScaleController::durationTime)
        .Method("ToZoom", &ModelScaleController::ToZoom)
        .Method("ToNormal", &ModelScaleController::ToNormal);

static const auto kRegClass1Btn = engine::Register<Class1Btn, engine::Behaviour>("Class1Btn")
                                      .Field("iconImg", &Class1Btn::iconImg)
                                      .Field("data", &Class1Btn::data)
                                      .Method("BtnClick", &Class1Btn::BtnClick);

static const auto kRegClass2Btn = engine::Register<Class2Btn, engine::Behaviour>("Class2Btn")
                                      .Field("iconImg", &Class2Btn::iconImg)
                                      .Field("itemId", &Class2Btn::itemId)
                                      .Field("minHeight", &Class2Btn::minHeight)
                                      .Field("minWidth", &Class2Btn::minWidth)
                                      .Method("BtnClick", &Class2Btn::BtnClick);

// The three Show steps are registered because Play and ShowAllClass1 start them by name after a
// delay.
static const auto kRegController =
    engine::Register<DressUpGameController, engine::Behaviour>("DressUpGameController")
        .Field("dressClass1Manager", &DressUpGameController::dressClass1Manager)
        .Field("class1Btn", &DressUpGameController::class1Btn)
        .Field("dressClass2Manager", &DressUpGameController::dressClass2Manager)
        .Field("modelScaleController", &DressUpGameController::modelScaleController)
        .Field("BGSpaceBtn", &DressUpGameController::BGSpaceBtn)
        .Field("nextStepBtn", &DressUpGameController::nextStepBtn)
        .Method("Play", &DressUpGameController::Play)
        .Method("ShowAllClass1", &DressUpGameController::ShowAllClass1)
        .Method("ShowDefaultClass2", &DressUpGameController::ShowDefaultClass2)
        .Method("ShowDefaultClass2_2", &DressUpGameController::ShowDefaultClass2_2);

}  // namespace game
