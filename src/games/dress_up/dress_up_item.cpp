/*
 * Turns presses on dress-up buttons into calls on the system component found through
 * `modelManager`, and gives worn pieces their ways of appearing and going away. A button carries a
 * DressUpDataItem tag, which a click passes on as a choice of category, a change of item or the
 * clearing of a type. A piece switches its own object on and off, with ImageDisplay keeping its
 * sprite; an ImageChange canvas adds reveal by rubbing, and its finish message comes back to
 * ShowParticle. During static initialisation the end of the file installs the hooks for locks and
 * item lists and registers the types by name.
 */
#include "games/dress_up/dress_up_item.h"

#include <algorithm>
#include <optional>

#include "core/delay_call.h"
#include "core/my_play_sound.h"
#include "core/object_tools.h"
#include "data/globe.h"
#include "data/locks.h"
#include "games/dress_up/dress_up_system.h"
#include "interaction/drag_btn.h"
#include "interaction/image_change.h"
#include "interaction/image_change3.h"
#include "interaction/pointer_down.h"
#include "platform/log.h"
#include "platform/text.h"
#include "platform/tween.h"
#include "platform/ui_widgets.h"
#include "presentation/particle_manager.h"
#include "presentation/sample_scroll_view.h"
#include "presentation/ui_move_anim.h"
#include "presentation/view_item_display.h"

namespace game {

// ---- DressUpDataItem ----

bool DressUpDataItem::isClearItem() const {
  return engine::text::AsciiLower(itemName) == kClearItem;
}

// The names are written unescaped, so a record reads back unchanged only if the type name is free
// of "|" and "}" and the item name is free of "}".
std::string DressUpDataItem::ToJsonData() const {
  return "{" + typeName + "|" + itemName + "}";
}

bool DressUpDataItem::ParseRecord(const std::string& text, std::string& type, std::string& item) {
  const std::size_t open = text.find('{');
  const std::size_t bar = text.find('|');
  const std::size_t close = text.find('}');
  // Marks out of order count as missing ones: a stored text never yields a negative length.
  if (open == std::string::npos || bar == std::string::npos || close == std::string::npos ||
      bar < open || close < bar) {
    engine::log::Warning(kDataErrorLog + text);
    return false;
  }
  // For "{hat|h02}" the marks stand at 0, 4 and 8, so the type is the 3 characters from 1, "hat",
  // and the item the 3 from 5, "h02". "{|}" is well formed and gives two empty names.
  type = text.substr(open + 1, bar - open - 1);
  item = text.substr(bar + 1, close - bar - 1);
  return true;
}

void DressUpDataItem::FromJsonData(const std::string& jsonValue) {
  ParseRecord(jsonValue, typeName, itemName);
}

// ---- MutuallyExclusiveDressUpItem ----

bool MutuallyExclusiveDressUpItem::Contain(const std::string& typeName) const {
  return engine::text::In(type1List, typeName) || engine::text::In(type2List, typeName);
}

// Sorts the rule's lists as seen from `typeName`: its own side and the opposing one. With {dress}
// against {top, skirt}, "skirt" gives {top, skirt} as the same list and {dress} as the other. A
// type in neither list falls into the else branch, so the result means something only when Contain
// is true; a type in both counts as one of the first list.
void MutuallyExclusiveDressUpItem::GetList(const std::string& typeName,
                                           std::vector<std::string>& sameList,
                                           std::vector<std::string>& difList) const {
  sameList.clear();
  difList.clear();
  if (engine::text::In(type1List, typeName)) {
    sameList = type1List;
    difList = type2List;
  } else {
    sameList = type2List;
    difList = type1List;
  }
}

// ---- ImageDisplay ----

void ImageDisplay::FindImage() {
  if (!image) image = GetComponent<engine::Image>();
}

void ImageDisplay::Show() {
  FindImage();
  if (image) {
    image->set_enabled(true);
    // The kept sprite is put back only into an image that has none, so a picture assigned in the
    // meantime stays.
    if (sprite && !image->sprite()) image->set_sprite(sprite);
  }
  gameObject().SetActive(true);
}

void ImageDisplay::Hide() {
  // The picture is taken once, while `sprite` is still empty. There is no lookup here: `image`
  // must already have been set by the scene, Show or EditorInit for anything to be kept.
  if (image && !sprite) sprite = image->sprite();
  gameObject().SetActive(false);
}

void ImageDisplay::EditorInit() {
  FindImage();
  if (!sprite && image) sprite = image->sprite();
}

// ---- DressUpEntityCtrl ----

bool DressUpEntityCtrl::isImageChange() const {
  return static_cast<bool>(GetComponent<ImageChange>());
}

void DressUpEntityCtrl::Start() {
  Init();
}

void DressUpEntityCtrl::Init() {
  // Assigning the message replaces the former one, so running Init again after Start does not make
  // the effect play twice.
  if (engine::Ref<ImageChange> canvas = GetComponent<ImageChange>())
    canvas->finishMessage = MyMessage(engine::Ref<engine::GameObject>(&gameObject()), kShowParticle,
                                      kTypeName, nullptr);
}

void DressUpEntityCtrl::ShowParticle() {
  if (!modelManager) return;
  engine::Ref<ImageChange> canvas = GetComponent<ImageChange>();
  // Only a canvas that reveals its piece earns the effect. With Hide2Display off, rubbing wipes
  // the piece away, and finishing that is not a dressing.
  if (!canvas || !canvas->Hide2Display) return;
  if (auto system = DressUpSystemBase::Of(modelManager))
    system->ShowParticle(engine::Ref<engine::Transform>(&transform()));
}

void DressUpEntityCtrl::Show(bool value) {
  if (value) {
    // A piece revealed by rubbing gets its effect from the canvas's finish instead.
    if (!GetComponent<ImageChange>())
      if (auto system = DressUpSystemBase::Of(modelManager))
        system->ShowParticle(engine::Ref<engine::Transform>(&transform()));
    MethodExtensionForStage::GetOrAddComponent<ImageDisplay>(transform())->Show();
    return;
  }
  // A piece that is already off is left alone, so hiding it does not add an ImageDisplay to it.
  if (gameObject().activeSelf())
    MethodExtensionForStage::GetOrAddComponent<ImageDisplay>(transform())->Hide();
}

void DressUpEntityCtrl::Clear() {
  engine::Ref<DressUpDataItem> tag = GetComponent<DressUpDataItem>();
  if (tag && tag->isClearItem()) {
    ShowImmediate();
    return;
  }
  if (engine::Ref<ImageChange> canvas = GetComponent<ImageChange>()) {
    canvas->Init();
    // The linked canvas is reset only if this piece was still active, so the test has to come
    // before the object is switched off below.
    if (gameObject().activeSelf() && canvas->affectImg) canvas->affectImg->Init();
  }
  gameObject().SetActive(false);
  // The object is already off at this point; what Hide adds is storing the picture for the next
  // Show.
  if (auto display = GetComponent<ImageDisplay>()) display->Hide();
}

// Puts the piece on fully visible, with no effect and no rubbing, unlike Show(true). An
// ImageDisplay is used if present but not added.
void DressUpEntityCtrl::ShowImmediate() {
  gameObject().SetActive(true);
  if (engine::Ref<ImageChange> canvas = GetComponent<ImageChange>()) {
    // The mode is set before the canvas is painted in full; IsShowing accepts a canvas piece only
    // in this mode.
    canvas->Hide2Display = true;
    canvas->DisplayOriginColor();
  }
  if (auto display = GetComponent<ImageDisplay>()) display->Show();
  if (auto painting = GetComponent<ImageChange3>()) painting->DisplayDef();
}

// Tells whether the piece counts as worn, which is stricter than being active. A canvas piece must
// be in reveal mode and completely rubbed free: at a completion of 0.5 it is partly visible, yet
// the answer is false. A piece without a parent skips the parent's test.
bool DressUpEntityCtrl::IsShowing() const {
  if (engine::Transform* parent = transform().parent())
    if (!TransformTools::IsActiveTran(*parent)) return false;
  engine::Ref<ImageChange> canvas = GetComponent<ImageChange>();
  if (!canvas) return gameObject().activeSelf();
  return gameObject().activeSelf() && canvas->Hide2Display && canvas->completion >= 1;
}

// ---- DressUpClass1BtnClick ----

void DressUpClass1BtnClick::Awake() {
  engine::Ref<PointerDown> down =
      MethodExtensionForStage::GetOrAddComponent<PointerDown>(transform());
  // The listener goes through a Ref that it tests at each call instead of a bare `this`, for the
  // case that the component is gone when the event fires.
  engine::Ref<DressUpClass1BtnClick> self(this);
  down->trigger.AddListener([self] {
    if (self) self->Click();
  });
}

void DressUpClass1BtnClick::Start() {
  Invoke(kInitInvoke, kInitDelay);
}

void DressUpClass1BtnClick::InitInvoke() {
  engine::Ref<DragDirectionCheckBtn> swipe = GetComponent<DragDirectionCheckBtn>();
  if (!swipe) return;
  engine::Ref<DressUpClass1BtnClick> self(this);
  // One action serves both directions: with both flags set, swipes either way choose the category,
  // and with neither set no swipe does.
  auto click = [self] {
    if (self) self->Click();
  };
  // A swipe across the menu's scrolling direction also chooses the category.
  if (swipe->checkVertical) swipe->AddHorizontalListener(click);
  if (swipe->checkHorizontal) swipe->AddVerticalListener(click);
}

void DressUpClass1BtnClick::Click() {
  if (!modelManager) return;
  engine::Ref<DressUpDataItem> tag = GetComponent<DressUpDataItem>();
  if (!tag) return;
  // The Create2 system is asked first and ends the click, so the sound and the menu movement below
  // belong to the Create3 system alone.
  if (auto second = modelManager->GetComponent<DressUpSystemCreate2>()) {
    second->ChangeClass1(tag);
    return;
  }
  engine::Ref<DressUpSystemCreate3> third = modelManager->GetComponent<DressUpSystemCreate3>();
  if (!third) return;
  MyPlaySound::Play(Globe::clickSound, 0);
  third->ChangeClass1(tag);
  if (!isMove || !third->Class1View) return;
  engine::Transform& menu = third->Class1View->transform();
  // A menu already resting at 105 starts no tween. A press during the slide does start another,
  // since x has not reached the target yet.
  if (menu.localPosition().x != kMenuX) engine::tweens::LocalMoveXTo(menu, kMenuX, kMenuMoveTime);
}

// ---- DressUpClass2BtnClick ----

void DressUpClass2BtnClick::Awake() {
  engine::Ref<engine::Button> button = GetComponent<engine::Button>();
  if (!button) button = gameObject().AddComponent<engine::Button>();
  engine::Ref<DressUpClass2BtnClick> self(this);
  button->onClick.AddListener([self] {
    if (self) self->Click();
  });
}

void DressUpClass2BtnClick::Click() {
  // One owner for every item button, so the limit is shared by the whole scene.
  engine::Ref<ParticleManager> owner = ParticleManager::Instance();
  engine::Ref<LimitExec> limiter = LimitExec::Instance();
  // A scene lacking either the ParticleManager or the LimitExec ignores item clicks altogether, as
  // the limit cannot be checked without both.
  if (!owner || !limiter || !limiter->IsUsable(kLimitKey, kLimitInterval, owner.get())) return;
  if (!modelManager) return;
  engine::Ref<DressUpDataItem> tag = GetComponent<DressUpDataItem>();
  if (!tag) {
    engine::log::Error("DressUpClass2BtnClick " + name() + ": no DressUpDataItem");
    return;
  }
  engine::Ref<DressUpSystemBase> system = DressUpSystemBase::Of(modelManager);
  // The clear item has to be caught before ChangeItem, which would otherwise receive "clear" as an
  // item to wear.
  if (tag->isClearItem()) {
    if (system) system->ClearType(tag);
    MyPlaySound::Play(Globe::clickSound, 0);
    return;
  }
  if (system) system->ChangeItem(tag, true);
}

bool DressUpClass2BtnClick::Comparative(const std::string& name, int num,
                                        const std::string& index) {
  // The number is compared without padding: for "hat" and 3, "hat_3" matches and "hat_03" does
  // not.
  return index == name + "_" + std::to_string(num);
}

// ---- DressUpUseToolAnim ----

void DressUpUseToolAnim::Play() {
  if (!item) return;
  engine::Ref<UIJumpAnim> jump = MethodExtensionForStage::GetOrAddComponent<UIJumpAnim>(*item);
  // The jump component may already be on the picture with looping on, so looping is switched off
  // before the single jump.
  jump->isLoop = false;
  jump->PlayOneTime();
}

// ---- Registration ----

// The locks on item buttons try the item on through its button and read its type from its tag;
// the item lists size themselves by their items.
static const bool kLockedItems = [] {
  // The result says whether the object is an item button, not whether the item went on: the shared
  // click limit may still swallow the click.
  LockedItem::tryOn = [](engine::GameObject& button) {
    engine::Ref<DressUpClass2BtnClick> item = button.GetComponent<DressUpClass2BtnClick>();
    if (item) item->Click();
    return static_cast<bool>(item);
  };
  // An object without a tag gives nullopt, which keeps it apart from a tag whose type name is
  // empty.
  LockedItem::typeName = [](const engine::GameObject& button) -> std::optional<std::string> {
    if (engine::Ref<DressUpDataItem> item = button.GetComponent<DressUpDataItem>())
      return item->typeName;
    return std::nullopt;
  };
  SampleScrollView2::itemsBelow = [](const engine::GameObject& content) {
    std::vector<engine::Ref<engine::Transform>> rows;
    for (const auto& item : content.GetComponentsInChildren<DressUpDataItem>())
      rows.emplace_back(&item->transform());
    return rows;
  };
  // The value only gives the constant something to hold; initialising it is what installs the
  // three hooks.
  return true;
}();

static const auto kRegDressUpDataItem =
    engine::Register<DressUpDataItem, engine::Behaviour>("DressUpDataItem")
        .Field("dressUpLayer", &DressUpDataItem::dressUpLayer)
        .Field("typeName", &DressUpDataItem::typeName)
        .Field("itemName", &DressUpDataItem::itemName)
        .Method("FromJsonData", &DressUpDataItem::FromJsonData);
static const auto kRegRule =
    engine::Register<MutuallyExclusiveDressUpItem>("MutuallyExclusiveDressUpItem")
        .Field("type1List", &MutuallyExclusiveDressUpItem::type1List)
        .Field("type2List", &MutuallyExclusiveDressUpItem::type2List);
static const auto kRegImageDisplay =
    engine::Register<ImageDisplay, engine::Behaviour>("ImageDisplay")
        .Field("sprite", &ImageDisplay::sprite)
        .Field("image", &ImageDisplay::image)
        .Method("Show", &ImageDisplay::Show)
        .Method("Hide", &ImageDisplay::Hide)
        .Method("EditorInit", &ImageDisplay::EditorInit);
// The type name and the ShowParticle method use the same constants as the message built in Init,
// so the two cannot drift apart.
static const auto kRegDressUpEntityCtrl =
    engine::Register<DressUpEntityCtrl, engine::Behaviour>(DressUpEntityCtrl::kTypeName)
        .Field("modelManager", &DressUpEntityCtrl::modelManager)
        .Field("isPoint", &DressUpEntityCtrl::isPoint)
        .Field("point1", &DressUpEntityCtrl::point1)
        .Field("point2", &DressUpEntityCtrl::point2)
        .Field("isSmall", &DressUpEntityCtrl::isSmall)
        .Method("Init", &DressUpEntityCtrl::Init)
        .Method(DressUpEntityCtrl::kShowParticle, &DressUpEntityCtrl::ShowParticle)
        .Method("ShowTest", &DressUpEntityCtrl::ShowTest)
        .Method("HideTest", &DressUpEntityCtrl::HideTest)
        .Method("Clear", &DressUpEntityCtrl::Clear)
        .Method("ShowImmediate", &DressUpEntityCtrl::ShowImmediate);
static const auto kRegDressUpClass1BtnClick =
    engine::Register<DressUpClass1BtnClick, engine::Behaviour>("DressUpClass1BtnClick")
        .Field("modelManager", &DressUpClass1BtnClick::modelManager)
        .Field("isMove", &DressUpClass1BtnClick::isMove)
        .Method(DressUpClass1BtnClick::kInitInvoke, &DressUpClass1BtnClick::InitInvoke)
        .Method("Click", &DressUpClass1BtnClick::Click);
static const auto kRegDressUpClass2BtnClick =
    engine::Register<DressUpClass2BtnClick, engine::Behaviour>("DressUpClass2BtnClick")
        .Field("modelManager", &DressUpClass2BtnClick::modelManager)
        .Method("Click", &DressUpClass2BtnClick::Click);
static const auto kRegDressUpUseToolAnim =
    engine::Register<DressUpUseToolAnim, engine::Behaviour>("DressUpUseToolAnim")
        .Field("item", &DressUpUseToolAnim::item)
        .Method("Play", &DressUpUseToolAnim::Play);

}  // namespace game
