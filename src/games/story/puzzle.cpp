/*
 * Lets the player build a picture from pieces and keeps the layout between visits.
 * PuzzleItemCreater makes a piece; pressing or dragging one sends it through
 * PuzzleCtrl::OperateStart, which hides it and puts a copy into the handle of OperatingArmCtrl.
 * The copy is moved, scaled and turned there, and OperateEnd writes the result back to the hidden
 * piece, then removes pieces that are not firm. Firmness comes from trigger contacts, which the
 * trash can and the base area also collect. The components reach each other through
 * PuzzleCtrl::Instance, so the controller's Awake must have run first.
 */
#include "games/story/puzzle.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "core/coordinate_conversion.h"
#include "core/delay_call.h"
#include "core/my_play_sound.h"
#include "core/my_widget.h"
#include "core/object_tools.h"
#include "interaction/drag_btn.h"
#include "interaction/pointer_down.h"
#include "interaction/rotate_controls.h"
#include "interaction/trigger_activation.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/record_json.h"
#include "platform/scroll_view.h"
#include "presentation/particle_manager.h"
#include "presentation/view_item_display.h"

namespace game {

using engine::GameObject;
using engine::Ref;
using engine::Transform;
using engine::Vec3;
using GoList = std::vector<Ref<GameObject>>;

namespace {

// Pieces stacked at one place each list all the others: the address is compared first, the
// liveness only for a match.
bool Listed(const GoList& list, const GameObject* go) {
  // An entry whose object has been destroyed does not count as listed, even when its address
  // matches.
  for (const Ref<GameObject>& g : list)
    if (g.raw() == go && g.get()) return true;
  return false;
}

// Adds a newly touching object once; true when it was added.
bool AddContact(GoList& list, GameObject& go) {
  // An object is held at most once, so a single RemoveContact takes it out completely. The result
  // tells the caller whether anything changed.
  if (Listed(list, &go)) return false;
  list.emplace_back(&go);
  return true;
}

// Removes an object that stopped touching; true when it was listed.
bool RemoveContact(GoList& list, GameObject& go) {
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& g) { return g.get() == &go; });
  if (it == list.end()) return false;
  list.erase(it);
  return true;
}

// Stored numbers pass through this before they reach a transform; one NaN or infinity in any axis
// rejects the whole vector.
bool Finite(Vec3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

Vec3 PointerWorld() {
  return CoordinateConversion::Screen2World(engine::Input::mousePosition());
}

// Gives null both for a missing object and for one without the component, so callers need only one
// test.
Ref<ViewItemDisplay> ViewOf(const Ref<GameObject>& go) {
  return go ? go->GetComponent<ViewItemDisplay>() : nullptr;
}

// The store's entries split at every separator, empty ones kept.
std::vector<std::string> SplitKeepingEmpty(const std::string& text, const std::string& sep) {
  // With "#" as separator, "a#b#" gives "a", "b" and an empty last entry, and an empty text gives
  // one empty entry. The separator must not be empty: from would then never advance and the loop
  // would not end.
  std::vector<std::string> out;
  std::size_t from = 0;
  while (true) {
    const std::size_t at = text.find(sep, from);
    if (at == std::string::npos) {
      out.push_back(text.substr(from));
      return out;
    }
    out.push_back(text.substr(from, at - from));
    from = at + sep.size();
  }
}

}  // namespace

// ---- PuzzleItem ----

void PuzzleItem::Awake() {
  // Brings the transform in line with the scaleValue the piece was set up with. Load therefore
  // writes its stored scale later than this.
  ScaleChange(scaleValue);
}

// The value is a share of the way from scaleMin to scaleMax. With limits of 0.5 and 1.5, a value
// of 0.25 gives a scale of 0.75. The value is kept so that the handle's slider can start from it.
void PuzzleItem::ScaleChange(float value) {
  scaleValue = value;
  const float s = engine::mathf::Lerp(scaleMin, scaleMax, value);
  transform().set_localScale({s, s, 1});
}

// Sets the flag and the look together. The trigger handlers below change isFirm alone, so the
// opacity may lag behind it until this is called again.
void PuzzleItem::ChangeDisplay(bool value) {
  isFirm = value;
  MethodExtensionForStage::GetOrAddComponent<engine::CanvasGroup>(*this)->set_alpha(
      value ? 1.0f : kLooseAlpha);
}

// The piece shrinks away first and is destroyed after kDestroyDelay. Until then it is still found
// in the hierarchy, which is why Save and AllPieces ask removing().
void PuzzleItem::DeleteSelf() {
  // Once: a piece can be found loose by more than one check before it is gone.
  if (removing_) return;
  removing_ = true;
  // Gone rather than off: the removal's show would switch it on again, and a piece on its way
  // out must not touch the can or other pieces.
  if (Ref<engine::PolygonCollider2D> shape = GetComponent<engine::PolygonCollider2D>()) {
    // Switched off first, because Destroy acts only at the end of the frame and the shape could
    // still report contacts until then.
    shape->set_enabled(false);
    engine::Destroy(*shape);
  }
  // A loose piece was drawn at kLooseAlpha; it leaves at full opacity.
  MethodExtensionForStage::GetOrAddComponent<engine::CanvasGroup>(*this)->set_alpha(1);
  viewItemDisplay = MethodExtensionForStage::GetOrAddComponent<ViewItemDisplay>(*this);
  viewItemDisplay->displayAnimType = DisplayAnimType::Scale;
  viewItemDisplay->Show();
  viewItemDisplay->Hide();
  engine::Destroy(gameObject(), kDestroyDelay);
  // The effect goes under the piece's parent, not the piece, so it is not destroyed together with
  // it.
  if (Ref<ParticleManager> effects = ParticleManager::Instance())
    effects->Show(transform().position(), kEffect, transform().parent(), false);
  MyPlaySound::Play(kRemoveSound);
}

std::string PuzzleItem::Save() {
  const Transform& t = transform();
  PuzzleItemData data;
  data.key = key;
  data.position = t.localPosition();
  // One turn can be written in several ways, such as -30 or 330 degrees. While the rotation is
  // still the one Load produced, the angles that were read are written again, so repeated loading
  // and saving does not alter the record.
  data.angle =
      hasLoadedAngle_ && t.localRotation() == loadedRotation_ ? loadedAngle_ : t.localEulerAngles();
  data.scale = t.localScale();
  std::string json = engine::ToJson(data);
  engine::log::Info(json);
  return json;
}

// The key is appended to the template folder, so it must not lead out of it. "star" passes; "a/b",
// "../star" and even "a..b" are refused, as are an empty key and one with a zero character.
bool PuzzleItem::IsPlainKey(const std::string& key) {
  return !key.empty() && key != "." && key.find('/') == std::string::npos &&
         key.find('\\') == std::string::npos && key.find("..") == std::string::npos &&
         key.find('\0') == std::string::npos;
}

// Returns null for an entry that cannot be used. The record, key, numbers, template and parent are
// all checked before Instantiate, so a refused entry leaves no half-made object behind.
Ref<PuzzleItem> PuzzleItem::Load(const std::string& json, Transform* parent) {
  std::optional<PuzzleItemData> data = engine::FromJson<PuzzleItemData>(json);
  if (!data) {
    engine::log::Error("PuzzleItem: a stored piece is not a record; skipped");
    return nullptr;
  }
  if (!IsPlainKey(data->key)) {
    engine::log::Error("PuzzleItem: the stored key \"" + data->key +
                       "\" is not a plain template name; skipped");
    return nullptr;
  }
  if (!Finite(data->position) || !Finite(data->angle) || !Finite(data->scale)) {
    engine::log::Error("PuzzleItem: the stored piece \"" + data->key +
                       "\" holds a number that is not finite; skipped");
    return nullptr;
  }
  Ref<GameObject> prefab = engine::LoadTemplate(kFolder + data->key);
  if (!prefab) {
    engine::log::Error("PuzzleItem: no template " + kFolder + data->key + "; skipped");
    return nullptr;
  }
  if (!parent) {
    engine::log::Error("PuzzleItem: no parent for the piece \"" + data->key + "\"; skipped");
    return nullptr;
  }
  Ref<GameObject> go = engine::Instantiate(*prefab, parent);
  if (!go) return nullptr;
  // Activating the object and adding the component come before the transform is written, because
  // Awake sets the scale from scaleValue and would otherwise replace the stored one.
  go->SetActive(true);
  Ref<PuzzleItem> item = MethodExtensionForStage::GetOrAddComponent<PuzzleItem>(go);
  // A template without its own piece component still names the piece it was loaded as.
  if (item->key.empty()) item->key = data->key;
  Transform& t = go->transform();
  t.set_localPosition(data->position);
  t.set_localEulerAngles(data->angle);
  t.set_localScale(data->scale);
  item->hasLoadedAngle_ = true;
  item->loadedAngle_ = data->angle;
  // Read back from the transform rather than computed, so Save can compare it exactly and notice
  // any later turn.
  item->loadedRotation_ = t.localRotation();
  return item;
}

void PuzzleItem::CheckAllItem() {
  if (PuzzleCtrl::Instance) PuzzleCtrl::Instance->CheckAllItem();
}

// PickUp marks the copy in the handle with isActive, so a press on that copy does not pick it up a
// second time.
void PuzzleItem::OnPointerDown(engine::PointerEventData&) {
  if (!isActive && PuzzleCtrl::Instance) PuzzleCtrl::Instance->OperateStart(&gameObject());
}

// Any contact makes the piece firm, whatever it touches. This is a quicker and looser test than
// CheckAllItem, which follows contacts back to the base area.
void PuzzleItem::OnTriggerEnter2D(engine::Collider2D& other) {
  if (AddContact(collisionGOs, other.gameObject())) isFirm = true;
}

// A piece touching two others stays firm when one of them leaves and turns loose with the second.
void PuzzleItem::OnTriggerExit2D(engine::Collider2D& other) {
  if (RemoveContact(collisionGOs, other.gameObject()) && collisionGOs.empty()) isFirm = false;
}

// Keyboard control for the copy in the handle; other pieces return at once. Each step is applied
// once per frame while the key is held.
void PuzzleItem::Update() {
  if (!isActive) return;
  using engine::Input;
  using engine::KeyCode;
  Transform& t = transform();
  const float sx = t.localScale().x;
  float s = sx;
  // W wins when both keys are down. The clamp stops the scale at scaleMax or scaleMin.
  if (Input::GetKey(KeyCode::W))
    s = engine::mathf::Clamp(sx + kKeyScaleStep, scaleMin, scaleMax);
  else if (Input::GetKey(KeyCode::S))
    s = engine::mathf::Clamp(sx - kKeyScaleStep, scaleMin, scaleMax);
  if (s != sx) t.set_localScale({s, s, 1});
  // Both turn keys work on the same e, so holding A and D together cancels out.
  Vec3 e = t.localEulerAngles();
  if (Input::GetKey(KeyCode::A)) {
    e.z += kKeyTurnStep;
    t.set_localEulerAngles(e);
  }
  if (Input::GetKey(KeyCode::D)) {
    e.z -= kKeyTurnStep;
    t.set_localEulerAngles(e);
  }
}

// ---- PuzzleCtrl ----

void PuzzleCtrl::Awake() {
  // Set in Awake so that other components can find the controller from their Start on.
  Instance = this;
  if (!puzzleStartArea) puzzleStartArea = GetComponentInChildren<PuzzleStartArea>(true);
  if (nextBtn) {
    Ref<PuzzleCtrl> self = this;
    MethodExtensionForStage::GetOrAddComponent<engine::Button>(nextBtn)->onClick.AddListener(
        [self] {
          if (self) self->NextBtnClick();
        });
  }
}

void PuzzleCtrl::Start() {
  if (AutoLoad) Load();
}

// Goes on with a layout that was too long for Load to rebuild in one go, a limited number of
// entries each frame.
void PuzzleCtrl::Update() {
  if (rebuilding()) RebuildEntries(kPiecesPerFrame);
}

// Clears the pointer only if it still names this controller. A newer one may have taken it over in
// its own Awake before this one is destroyed.
void PuzzleCtrl::OnDestroy() {
  if (Instance.get() == this) Instance = nullptr;
}

void PuzzleCtrl::Play() {
  if (Ref<ViewItemDisplay> view = ViewOf(classBtn)) view->Show();
}

// Saves before the delay, so the layout is written by the time FinishEvent sends its message.
void PuzzleCtrl::NextBtnClick() {
  if (Ref<ViewItemDisplay> view = ViewOf(nextBtn)) view->Hide();
  if (Ref<ViewItemDisplay> view = ViewOf(classBtn)) view->Hide();
  Save();
  MyPlaySound::Play(kNextSound);
  // Called by name: the string has to match the one FinishEvent is registered under below.
  Invoke("FinishEvent", kFinishDelay);
}

// Writes each usable piece of the factory area as JSON followed by the separator. An empty saveKey
// turns both saving and loading off; the record itself lies under kRecordKey.
void PuzzleCtrl::Save() {
  if (saveKey.empty()) return;
  // Pieces still waiting to be rebuilt are part of the layout.
  if (rebuilding()) RebuildEntries(-1);
  // A still picture holds no pieces that could be written: the stored layout stays as it is.
  if (!PuzzleItemEditor) {
    engine::log::Info("PuzzleCtrl: a still picture; the stored layout is kept");
    return;
  }
  if (!factoryArea) {
    engine::log::Error("PuzzleCtrl: no factory area; nothing saved");
    return;
  }
  std::string record;
  for (Transform* child : factoryArea->children()) {
    // A piece whose copy is in the handle is switched off by OperateStart, so it is not written
    // while it is being moved.
    if (!child->gameObject().activeSelf()) continue;
    // Effects of removed pieces play here too, and a removed piece is gone a moment later.
    Ref<PuzzleItem> item = child->gameObject().GetComponent<PuzzleItem>();
    if (!item || item->removing()) continue;
    record += item->Save() + kSeparator;
  }
  // Replaces the whole record. With no pieces left an empty text is stored, and the next Load
  // rebuilds nothing.
  engine::prefs::SetString(kRecordKey, record);
}

// Reads the record into entries_ and starts the rebuild. Entries still waiting from an earlier
// call are dropped first, so two layouts do not mix.
void PuzzleCtrl::Load() {
  if (saveKey.empty()) return;
  if (!factoryArea) {
    engine::log::Error("PuzzleCtrl: no factory area; nothing rebuilt");
    return;
  }
  entries_.clear();
  // Save ends each piece with the separator, so the split yields an empty last entry, which is
  // left out here.
  for (std::string& entry : SplitKeepingEmpty(engine::prefs::ReadString(kRecordKey), kSeparator))
    if (!entry.empty()) entries_.push_back(std::move(entry));
  nextEntry_ = 0;
  // A layout of a usual size is rebuilt here at once; a longer one over the next frames.
  RebuildEntries(kPiecesPerFrame);
}

// Handles up to count entries from nextEntry_ on. A negative count means all that remain: -1 only
// moves further from zero, so the test count != 0 does not stop the loop.
void PuzzleCtrl::RebuildEntries(int count) {
  // Without a parent for the pieces the waiting entries are dropped, so that Update does not keep
  // coming back to them.
  if (!factoryArea) {
    entries_.clear();
    nextEntry_ = 0;
    return;
  }
  std::vector<Ref<PuzzleItem>> rebuilt;
  // A bad entry is skipped, not the end of the rebuild: the next save would drop every piece
  // after it.
  // A saved layout holds one entry a piece; the entries past the cap (bad ones included) are
  // not read.
  for (; nextEntry_ < entries_.size() && count != 0; ++nextEntry_, --count) {
    // nextEntry_ is an index, so the cap is reached once that many entries have been handled. With
    // a cap of 3 and 5 entries, 0 to 2 are read and, at 3, the other two are reported and skipped.
    if (nextEntry_ >= static_cast<std::size_t>(kMaxPieces)) {
      engine::log::Warning("PuzzleCtrl: the stored layout holds " +
                           std::to_string(entries_.size() - nextEntry_) + " entries past the " +
                           std::to_string(kMaxPieces) +
                           " pieces a picture keeps; they are dropped");
      nextEntry_ = entries_.size();
      break;
    }
    if (Ref<PuzzleItem> item = PuzzleItem::Load(entries_[nextEntry_], factoryArea.get()))
      rebuilt.push_back(item);
  }
  // The last entry is done: the texts are released and the index goes back to the start for
  // another Load.
  if (!rebuilding()) {
    entries_.clear();
    entries_.shrink_to_fit();
    nextEntry_ = 0;
  }
  if (PuzzleItemEditor) return;
  // A still picture: nothing to press and nothing to touch.
  for (const Ref<PuzzleItem>& item : rebuilt) {
    GameObject& go = item->gameObject();
    if (Ref<engine::Collider2D> shape = go.GetComponent<engine::Collider2D>()) {
      // Off at once and destroyed later, since Destroy waits for the end of the frame. The same
      // order is used for the two components below.
      shape->set_enabled(false);
      engine::Destroy(*shape);
    }
    if (Ref<TriggerActivation> target = go.GetComponent<TriggerActivation>()) {
      target->set_enabled(false);
      engine::Destroy(*target);
    }
    item->set_enabled(false);
    // Removes the piece component only; the object stays as part of the picture.
    engine::Destroy(*item);
  }
}

void PuzzleCtrl::FinishEvent() {
  finishMessage.SendMessage();
}

// Begins an operation: the piece moves under the factory area, the handle gets a copy, and the
// piece itself is hidden until OperateEnd.
void PuzzleCtrl::OperateStart(Ref<GameObject> item) {
  if (!item) return;
  if (factoryArea && item->transform().parent() != factoryArea.get())
    item->transform().SetParent(factoryArea.get());
  // The copy has to be made before the piece is switched off, because a copy takes over the active
  // state and PickUp does not switch it on.
  if (operatingArmCtrl) operatingArmCtrl->PickUp(item);
  item->SetActive(false);
  pickUpGO = item;
}

// Ends an operation by copying place, scale, turn and firmness from the copy in the handle to the
// piece hidden by OperateStart.
void PuzzleCtrl::OperateEnd() {
  // Being active again also marks the piece as placed: DestoryPickUpItem destroys pickUpGO only
  // while it is off.
  if (pickUpGO) pickUpGO->SetActive(true);
  Ref<GameObject> copy = operatingArmCtrl ? operatingArmCtrl->PickDown() : nullptr;
  if (copy) {
    if (pickUpGO) {
      Transform& from = copy->transform();
      Transform& to = pickUpGO->transform();
      to.set_position(from.position());
      to.set_localScale(from.localScale());
      // World angles, so that a turn of the handle's content carries over.
      to.set_eulerAngles(from.eulerAngles());
      Ref<PuzzleItem> placed = pickUpGO->GetComponent<PuzzleItem>();
      Ref<PuzzleItem> held = copy->GetComponent<PuzzleItem>();
      if (placed && held) {
        // The copy has been collecting contacts while the piece was hidden, so its firmness
        // counts. If it touched nothing, the piece becomes loose here and DestoryItem removes it a
        // few lines below.
        placed->ChangeDisplay(held->isFirm);
        placed->scaleValue = held->scaleValue;
      }
    }
  } else {
    engine::log::Info(kEmptyHandLog);
  }
  // Removal comes before the count, so pieces just found loose do not help to bring up the next
  // button.
  DestoryItem();
  FinishCheck();
  MyPlaySound::Play(kPlaceSound);
}

// Marks as firm each piece that is connected to the base area through a chain of contacts, and the
// rest as loose. If the base touches A, A touches B, and C and D touch only each other, A and B
// become firm while C and D become loose. Nothing is removed here. Without a start area no piece
// is reached, so all become loose.
void PuzzleCtrl::CheckAllItem() {
  GoList allItems;
  for (const Ref<PuzzleItem>& item : GetComponentsInChildren<PuzzleItem>())
    allItems.emplace_back(&item->gameObject());
  GoList saveItems;
  if (puzzleStartArea) CheckCollisionList(puzzleStartArea->collisionGOs, allItems, saveItems);
  // The list grows while it is walked: every piece reachable from the base area is visited once.
  for (std::size_t i = 0; i < saveItems.size(); ++i) {
    if (!saveItems[i]) continue;
    if (Ref<PuzzleItem> item = saveItems[i]->GetComponent<PuzzleItem>()) {
      const GoList touching = item->collisionGOs;
      CheckCollisionList(touching, allItems, saveItems);
    }
  }
  // The walk has split the pieces in two: saveItems holds those that were reached, allItems those
  // that were not.
  for (const Ref<GameObject>& go : saveItems)
    if (go)
      if (Ref<PuzzleItem> item = go->GetComponent<PuzzleItem>()) item->ChangeDisplay(true);
  for (const Ref<GameObject>& go : allItems)
    if (go)
      if (Ref<PuzzleItem> item = go->GetComponent<PuzzleItem>()) item->ChangeDisplay(false);
}

// Moves the listed pieces from allItems to saveItems. A piece is thus in one of the two lists and
// is not added twice, which ends the walk even when pieces touch in a ring.
void PuzzleCtrl::CheckCollisionList(const GoList& collisionList, GoList& allItems,
                                    GoList& saveItems) {
  for (const Ref<GameObject>& go : GetSameItems(collisionList, allItems)) {
    saveItems.push_back(go);
    allItems.erase(std::remove(allItems.begin(), allItems.end(), go), allItems.end());
  }
}

// Keeps the order of List1 and drops destroyed objects and repeats. The result is a new list, so
// the caller may change List2 while going through it.
GoList PuzzleCtrl::GetSameItems(const GoList& List1, const GoList& List2) {
  GoList out;
  for (const Ref<GameObject>& go : List1)
    if (go && Listed(List2, go.get()) && !Listed(out, go.get())) out.push_back(go);
  return out;
}

// Gathers pieces from three roots that may overlap and leaves out those already being removed. The
// set only answers whether a piece was seen; the vector keeps the order in which they were found.
std::vector<Ref<PuzzleItem>> PuzzleCtrl::AllPieces() const {
  std::vector<Ref<PuzzleItem>> out;
  std::unordered_set<const PuzzleItem*> seen;
  auto collect = [&](const GameObject& root) {
    for (const Ref<PuzzleItem>& item : root.GetComponentsInChildren<PuzzleItem>())
      if (!item->removing() && seen.insert(item.get()).second) out.push_back(item);
  };
  // The factory area usually lies below the controller: each piece is still counted once.
  collect(gameObject());
  if (puzzleStartArea) collect(puzzleStartArea->gameObject());
  if (factoryArea) collect(factoryArea->gameObject());
  return out;
}

// Goes by isFirm as it stands, set by the latest contact or ChangeDisplay. It does not run the
// chain walk of CheckAllItem first.
void PuzzleCtrl::DestoryItem() {
  for (const Ref<PuzzleItem>& item : AllPieces())
    if (item && !item->isFirm) item->DeleteSelf();
}

// Ends an operation over the trash can: the hidden piece is destroyed instead of being placed, and
// the handle is hidden.
void PuzzleCtrl::DestoryPickUpItem() {
  // Only the hidden source of the copy in the handle: a piece placed earlier stays.
  if (pickUpGO && !pickUpGO->activeSelf()) {
    engine::Destroy(*pickUpGO);
    pickUpGO = nullptr;
  }
  if (operatingArmCtrl) operatingArmCtrl->ViewHide();
  DestoryItem();
}

// The count has to exceed enoughtCount: with 5, the button appears at the sixth piece. It is shown
// once and stays when pieces are removed later.
void PuzzleCtrl::FinishCheck() {
  if (nextBtnIsShow) return;
  if (static_cast<int>(AllPieces().size()) > enoughtCount) {
    if (Ref<ViewItemDisplay> view = ViewOf(nextBtn)) view->Show();
    nextBtnIsShow = true;
  }
}

void PuzzleCtrl::ShowBtn(Ref<GameObject> item) {
  if (operatingArmCtrl) operatingArmCtrl->ShowBtn(item);
}

// ---- PuzzleItemCreater ----

void PuzzleItemCreater::Start() {
  // A swipe in either direction makes a piece that goes straight into the handle; a click makes
  // one that slides to the centre by itself.
  Ref<PuzzleItemCreater> self = this;
  auto create = [self] {
    if (self) self->CreateEntiry();
  };
  Ref<DragDirectionCheckBtn> swipe =
      MethodExtensionForStage::GetOrAddComponent<DragDirectionCheckBtn>(*this);
  swipe->AddHorizontalListener(create);
  swipe->AddVerticalListener(create);
  MethodExtensionForStage::GetOrAddComponent<engine::Button>(*this)->onClick.AddListener([self] {
    if (self) self->CreateEntityAtCenter();
  });
}

// Makes a piece at the button's place under the factory area. A result that is not null also means
// that PuzzleCtrl::Instance exists, which CreateEntiry relies on.
Ref<PuzzleItem> PuzzleItemCreater::MakePiece(bool firm) {
  MyPlaySound::Play(kSound);
  Ref<PuzzleCtrl> ctrl = PuzzleCtrl::Instance;
  if (!ctrl || !ctrl->factoryArea || !prefab) {
    engine::log::Error("PuzzleItemCreater: " + name() +
                       " has no template or the scene no puzzle; nothing made");
    return nullptr;
  }
  Ref<GameObject> go = engine::Instantiate(*prefab);
  if (!go) return nullptr;
  go->SetActive(true);
  Transform& t = go->transform();
  // The parent comes first, since the local scale set next is relative to it.
  t.SetParent(ctrl->factoryArea.get());
  t.set_localScale({1, 1, 1});
  t.set_position(transform().position());
  Ref<PuzzleItem> item = MethodExtensionForStage::GetOrAddComponent<PuzzleItem>(go);
  item->ChangeDisplay(firm);
  return item;
}

// The piece starts loose, because dropping it decides whether it stays.
void PuzzleItemCreater::CreateEntiry() {
  Ref<PuzzleItem> item = MakePiece(false);
  if (!item) return;
  PuzzleCtrl::Instance->OperateStart(&item->gameObject());
  // The list must not scroll under the drag; the list itself scrolls again on release.
  if (Ref<engine::ScrollRect> list = GetComponentInParent<engine::ScrollRect>())
    list->set_enabled(false);
}

// The piece starts firm: it reaches the centre without passing through the handle, and a loose one
// would go with the next DestoryItem.
void PuzzleItemCreater::CreateEntityAtCenter() {
  Ref<PuzzleItem> item = MakePiece(true);
  if (!item) return;
  Ref<engine::CanvasGroup> group =
      MethodExtensionForStage::GetOrAddComponent<engine::CanvasGroup>(*item);
  // Keeps the piece from being pressed while it slides; the callback lifts this again.
  group->set_blocksRaycasts(false);
  Ref<GameObject> go = &item->gameObject();
  engine::tweens::LocalMoveTo(item->transform(), {0, 0, 0}, kSlideTime).OnComplete([go, group] {
    if (!PuzzleCtrl::Instance) return;
    // No OperateEnd runs for a clicked piece, so the count is checked here.
    PuzzleCtrl::Instance->FinishCheck();
    if (group) group->set_blocksRaycasts(true);
    if (go) PuzzleCtrl::Instance->ShowBtn(go);
  });
}

// ---- PuzzleStartArea ----

void PuzzleStartArea::Start() {
  // As a trigger the area reports what overlaps it without pushing pieces away.
  if (Ref<engine::Collider2D> area = GetComponent<engine::Collider2D>()) area->isTrigger = true;
}

// These contacts are the starting points of the walk in CheckAllItem.
void PuzzleStartArea::OnTriggerEnter2D(engine::Collider2D& other) {
  AddContact(collisionGOs, other.gameObject());
}

void PuzzleStartArea::OnTriggerExit2D(engine::Collider2D& other) {
  RemoveContact(collisionGOs, other.gameObject());
}

// ---- OperatingArmCtrl ----

void OperatingArmCtrl::Start() {
  Ref<OperatingArmCtrl> self = this;
  if (hand)
    MethodExtensionForStage::GetOrAddComponent<PointerDown>(*hand)->trigger.AddListener([self] {
      if (self) self->ClickHand();
    });
  if (bg)
    MethodExtensionForStage::GetOrAddComponent<PointerDown>(*bg)->trigger.AddListener([self] {
      if (self) self->ClickBG();
    });
  if (scaleSlider)
    scaleSlider->onValueChanged.AddListener([self](float v) {
      if (self) self->ScaleValueChange(v);
    });
  // Ties a button to a member function; a button that is not set is passed over, so a scene may
  // leave some out.
  auto bind = [self](const Ref<engine::Button>& button, void (OperatingArmCtrl::*op)()) {
    if (button)
      button->onClick.AddListener([self, op] {
        if (self) (self.get()->*op)();
      });
  };
  bind(scaleAddBtn, &OperatingArmCtrl::ScaleValueAdd);
  bind(scaleReduceBtn, &OperatingArmCtrl::ScaleValueReduce);
  bind(rotateRightBtn, &OperatingArmCtrl::RotateRight);
  bind(rotateLeftBtn, &OperatingArmCtrl::RotateLeft);
  if (rotateBtn)
    rotateBtn->onValueChanged.AddListener([self](float angle) {
      if (self) self->RotateChange(angle);
    });
}

// Fills the handle with a fresh copy of the piece and starts dragging at once, since the press
// that picked it up is normally still held.
void OperatingArmCtrl::PickUp(Ref<GameObject> item) {
  if (!item || !content || !hand) return;
  // Cancels the delayed fade-out that ShowBtn may have started, which would otherwise hide the
  // handle while a piece is in it.
  MyDelayCall::Kill(kFadeTag);
  // ShowBtn switches the content off, so it has to come back on here.
  content->gameObject().SetActive(true);
  const auto old = content->children();
  for (auto it = old.rbegin(); it != old.rend(); ++it)
    engine::Destroy((*it)->gameObject());
  if (Ref<ViewItemDisplay> view = GetComponent<ViewItemDisplay>()) view->Show();
  Ref<GameObject> copy = engine::Instantiate(*item, content.get());
  if (!copy) return;
  dragItem = MethodExtensionForStage::GetOrAddComponent<PuzzleItem>(copy);
  const Transform& from = item->transform();
  // The hand moves before the copy is placed, so that a copy hanging below the hand is not shifted
  // afterwards.
  hand->set_position(from.position());
  Transform& t = copy->transform();
  t.set_position(from.position());
  t.set_rotation(from.rotation());
  t.set_localScale(from.localScale());
  // The copy's contacts are its own, found from the next frame on.
  dragItem->collisionGOs.clear();
  dragItem->isFirm = false;
  dragItem->isActive = true;
  // Movement is measured from this point, so the first Update does not make the hand jump.
  lastMousePos = PointerWorld();
  isActive = true;
  DragInit();
  // Comes after dragItem is set, because the slider's change event leads to ScaleValueChange,
  // which writes to that item.
  if (scaleSlider) scaleSlider->set_value(dragItem->scaleValue);
}

// Ends the drag and returns the copy, or null when the handle is empty. The copy stays in the
// content so that OperateEnd can read it; the next PickUp clears it away.
Ref<GameObject> OperatingArmCtrl::PickDown() {
  ViewHide();
  if (content) content->gameObject().SetActive(true);
  isActive = false;
  DragEnd();
  if (!content || content->childCount() == 0) return nullptr;
  // The newest child: copies of earlier operations go at the end of the frame.
  return &content->GetChild(content->childCount() - 1)->gameObject();
}

void OperatingArmCtrl::ViewHide() {
  if (Ref<ViewItemDisplay> view = GetComponent<ViewItemDisplay>()) view->Hide();
}

// Shows the handle at a piece for a short while as a hint, without a copy in it. The fade-out is
// tagged so that PickUp can cancel it.
void OperatingArmCtrl::ShowBtn(Ref<GameObject> item) {
  if (item && hand) hand->set_position(item->transform().position());
  if (content) content->gameObject().SetActive(false);
  Ref<GameObject> self = &gameObject();
  MyWidget::Fade(self, 1.0f, kHintFade);
  MyDelayCall::Run(kHintTime, kFadeTag, [self] {
    if (self) MyWidget::Fade(self, 0.0f, kHintFade);
  });
}

// Runs before each new fade or direct change of opacity; an older tween still running would go on
// writing its own values.
void OperatingArmCtrl::KillFades() {
  tweener1.Kill();
  tweener2.Kill();
}

void OperatingArmCtrl::FadeControls(float alpha) {
  KillFades();
  if (scaleSlider)
    tweener1 = MyWidget::Fade(Ref<GameObject>(&scaleSlider->gameObject()), alpha, kControlFade);
  if (rotateBtn)
    tweener2 = MyWidget::Fade(Ref<GameObject>(&rotateBtn->gameObject()), alpha, kControlFade);
}

void OperatingArmCtrl::DragStart() {
  isDraging = true;
  FadeControls(0);
}

// Unlike DragStart, hides the controls at once and resets the turning control, since a new copy
// has just arrived.
void OperatingArmCtrl::DragInit() {
  isDraging = true;
  KillFades();
  if (scaleSlider) MyWidget::FadeImmediate(Ref<GameObject>(&scaleSlider->gameObject()), 0);
  if (rotateBtn) {
    MyWidget::FadeImmediate(Ref<GameObject>(&rotateBtn->gameObject()), 0);
    rotateBtn->ResetPos();
  }
}

// The slider and the turning control fade back in once the hand rests.
void OperatingArmCtrl::DragEnd() {
  isDraging = false;
  FadeControls(1);
}

// A new grab of a copy that was left in the handle. The pointer position is taken afresh, because
// the pointer has moved since the last drag.
void OperatingArmCtrl::ClickHand() {
  if (isDraging) return;
  DragStart();
  lastMousePos = PointerWorld();
}

// A press beside the handle places the copy that was still being scaled or turned.
void OperatingArmCtrl::ClickBG() {
  if (PuzzleCtrl::Instance) PuzzleCtrl::Instance->OperateEnd();
}

void OperatingArmCtrl::MoveToCenter() {
  if (!hand || !centerPos) return;
  Ref<OperatingArmCtrl> self = this;
  engine::tweens::MoveTo(*hand, centerPos->position(), kCenterTime).OnComplete([self] {
    if (!self) return;
    if (PuzzleCtrl::Instance) PuzzleCtrl::Instance->OperateEnd();
    if (self->centerPos) self->lastMousePos = self->centerPos->position();
    // PickDown clears these as well, but it is reached only through a controller; set here, they
    // are cleared without one too.
    self->isActive = false;
    self->isDraging = false;
  });
}

void OperatingArmCtrl::ScaleValueChange(float value) {
  if (dragItem) dragItem->ScaleChange(value);
}

// Goes through the slider rather than calling ScaleChange, so its change event scales the piece
// and the knob and piece stay in step. With a step of 0.1, a scaleValue of 0.5 asks the slider for
// 0.6.
void OperatingArmCtrl::ScaleValueAdd() {
  MyPlaySound::Play(kButtonSound);
  if (scaleSlider && dragItem) scaleSlider->set_value(dragItem->scaleValue + kStep);
  if (scaleAddBtn) MyWidget::Spring(Ref<Transform>(&scaleAddBtn->transform()), kSpring);
}

void OperatingArmCtrl::ScaleValueReduce() {
  MyPlaySound::Play(kButtonSound);
  if (scaleSlider && dragItem) scaleSlider->set_value(dragItem->scaleValue - kStep);
  if (scaleReduceBtn) MyWidget::Spring(Ref<Transform>(&scaleReduceBtn->transform()), kSpring);
}

// Sets the turn of the content outright, while the two buttons below add to the present one. The
// item's own rotation is left alone; OperateEnd reads world angles and so gets both.
void OperatingArmCtrl::RotateChange(float angle) {
  if (content) content->set_localEulerAngles({0, 0, angle});
}

// A smaller z angle turns clockwise, so right subtracts and left adds. With a kTurn of 90, one
// press takes 0 to -90.
void OperatingArmCtrl::RotateRight() {
  MyPlaySound::Play(kButtonSound);
  if (content) {
    Vec3 e = content->localEulerAngles();
    e.z -= kTurn;
    content->set_localEulerAngles(e);
  }
  if (rotateRightBtn) MyWidget::Spring(Ref<Transform>(&rotateRightBtn->transform()), kSpring);
}

void OperatingArmCtrl::RotateLeft() {
  MyPlaySound::Play(kButtonSound);
  if (content) {
    Vec3 e = content->localEulerAngles();
    e.z += kTurn;
    content->set_localEulerAngles(e);
  }
  if (rotateLeftBtn) MyWidget::Spring(Ref<Transform>(&rotateLeftBtn->transform()), kSpring);
}

// Moves the hand while the button is held. Release is handled first, so the frame that ends the
// drag does not move the hand any more.
void OperatingArmCtrl::Update() {
  if (!isActive || !isDraging) return;
  if (engine::Input::GetMouseButtonUp(0)) {
    DragEnd();
    // A copy that touches something stays in the handle for scaling and turning.
    if (!(dragItem && dragItem->isFirm) && PuzzleCtrl::Instance) PuzzleCtrl::Instance->OperateEnd();
    return;
  }
  if (!engine::Input::GetMouseButton(0) || !hand) return;
  const Vec3 p = PointerWorld();
  // Adds the pointer's movement instead of jumping to the pointer. If the pointer goes from (5, 5)
  // to (6, 5), a hand at (2, 1) goes to (3, 1) and keeps its distance from the pointer.
  hand->set_position(hand->position() + (p - lastMousePos));
  lastMousePos = p;
}

// ---- TrashCan ----

void TrashCan::OnTriggerEnter2D(engine::Collider2D& other) {
  AddContact(collisionGOs, other.gameObject());
  ChenageDisplay();
}

void TrashCan::OnTriggerExit2D(engine::Collider2D& other) {
  if (RemoveContact(collisionGOs, other.gameObject())) ChenageDisplay();
}

// isOpen follows the contact list: open while at least one object lies over the can.
void TrashCan::ChenageDisplay() {
  isOpen = !collisionGOs.empty();
  engine::log::Info(isOpen ? kOpenLog : kClosedLog);
}

// Runs after Update, where OperatingArmCtrl handles the same release. A copy over the can touches
// something and so counts as firm, which keeps it in the handle until DeleteItems removes it here.
void TrashCan::LateUpdate() {
  if (isOpen && engine::Input::GetMouseButtonUp(0)) DeleteItems();
}

void TrashCan::DeleteItems() {
  // A removed piece leaves the can at once, which edits the list: walk a copy.
  const GoList lying = collisionGOs;
  for (auto it = lying.rbegin(); it != lying.rend(); ++it)
    if (*it)
      if (Ref<PuzzleItem> item = (*it)->GetComponent<PuzzleItem>()) item->DeleteSelf();
  // Contacts that are not pieces are dropped as well, so the can is closed after each emptying.
  collisionGOs.clear();
  isOpen = false;
  // The loop above removes the copy; this call destroys the hidden piece it was made from.
  if (PuzzleCtrl::Instance) PuzzleCtrl::Instance->DestoryPickUpItem();
}

// ---- Registration ----

static const auto kRegPuzzleItemData =
    engine::Register<PuzzleItem::PuzzleItemData>("PuzzleItemData")
        .Field("key", &PuzzleItem::PuzzleItemData::key)
        .Field("position", &PuzzleItem::PuzzleItemData::position)
        .Field("angle", &PuzzleItem::PuzzleItemData::angle)
        .Field("scale", &PuzzleItem::PuzzleItemData::scale);

static const auto kRegPuzzleItem = engine::Register<PuzzleItem, engine::Behaviour>("PuzzleItem")
                                       .Field("key", &PuzzleItem::key)
                                       .Field("scaleMax", &PuzzleItem::scaleMax)
                                       .Field("scaleMin", &PuzzleItem::scaleMin)
                                       .Field("scaleValue", &PuzzleItem::scaleValue)
                                       .Field("isActive", &PuzzleItem::isActive)
                                       .Field("isFirm", &PuzzleItem::isFirm)
                                       .Field("collisionGOs", &PuzzleItem::collisionGOs)
                                       .Field("viewItemDisplay", &PuzzleItem::viewItemDisplay)
                                       .Method("ScaleChange", &PuzzleItem::ScaleChange)
                                       .Method("ChangeDisplay", &PuzzleItem::ChangeDisplay)
                                       .Method("DeleteSelf", &PuzzleItem::DeleteSelf)
                                       .Method("Save", &PuzzleItem::Save)
                                       .Method("CheckAllItem", &PuzzleItem::CheckAllItem);

// FinishEvent is listed because NextBtnClick starts it by this name. The rebuild state, entries_
// and nextEntry_, is left out, as it matters only while a layout is loading.
static const auto kRegPuzzleCtrl = engine::Register<PuzzleCtrl, engine::Behaviour>("PuzzleCtrl")
                                       .Field("puzzleStartArea", &PuzzleCtrl::puzzleStartArea)
                                       .Field("operatingArmCtrl", &PuzzleCtrl::operatingArmCtrl)
                                       .Field("factoryArea", &PuzzleCtrl::factoryArea)
                                       .Field("nextBtnIsShow", &PuzzleCtrl::nextBtnIsShow)
                                       .Field("nextBtn", &PuzzleCtrl::nextBtn)
                                       .Field("classBtn", &PuzzleCtrl::classBtn)
                                       .Field("finishMessage", &PuzzleCtrl::finishMessage)
                                       .Field("AutoLoad", &PuzzleCtrl::AutoLoad)
                                       .Field("PuzzleItemEditor", &PuzzleCtrl::PuzzleItemEditor)
                                       .Field("enoughtCount", &PuzzleCtrl::enoughtCount)
                                       .Field("pickUpGO", &PuzzleCtrl::pickUpGO)
                                       .Field("saveKey", &PuzzleCtrl::saveKey)
                                       .Method("Play", &PuzzleCtrl::Play)
                                       .Method("NextBtnClick", &PuzzleCtrl::NextBtnClick)
                                       .Method("Save", &PuzzleCtrl::Save)
                                       .Method("Load", &PuzzleCtrl::Load)
                                       .Method("FinishEvent", &PuzzleCtrl::FinishEvent)
                                       .Method("OperateStart", &PuzzleCtrl::OperateStart)
                                       .Method("OperateEnd", &PuzzleCtrl::OperateEnd)
                                       .Method("CheckAllItem", &PuzzleCtrl::CheckAllItem)
                                       .Method("DestoryItem", &PuzzleCtrl::DestoryItem)
                                       .Method("DestoryPickUpItem", &PuzzleCtrl::DestoryPickUpItem)
                                       .Method("FinishCheck", &PuzzleCtrl::FinishCheck)
                                       .Method("ShowBtn", &PuzzleCtrl::ShowBtn);

static const auto kRegPuzzleItemCreater =
    engine::Register<PuzzleItemCreater, engine::Behaviour>("PuzzleItemCreater")
        .Field("prefab", &PuzzleItemCreater::prefab)
        .Method("CreateEntiry", &PuzzleItemCreater::CreateEntiry)
        .Method("CreateEntityAtCenter", &PuzzleItemCreater::CreateEntityAtCenter);

static const auto kRegPuzzleStartArea =
    engine::Register<PuzzleStartArea, engine::Behaviour>("PuzzleStartArea")
        .Field("scaleMax", &PuzzleStartArea::scaleMax)
        .Field("scaleMin", &PuzzleStartArea::scaleMin)
        .Field("isActive", &PuzzleStartArea::isActive)
        .Field("collisionGOs", &PuzzleStartArea::collisionGOs);

// The two fade tweens are not listed; they exist only while the controls change opacity.
static const auto kRegOperatingArmCtrl =
    engine::Register<OperatingArmCtrl, engine::Behaviour>("OperatingArmCtrl")
        .Field("hand", &OperatingArmCtrl::hand)
        .Field("bg", &OperatingArmCtrl::bg)
        .Field("content", &OperatingArmCtrl::content)
        .Field("scaleSlider", &OperatingArmCtrl::scaleSlider)
        .Field("scaleAddBtn", &OperatingArmCtrl::scaleAddBtn)
        .Field("scaleReduceBtn", &OperatingArmCtrl::scaleReduceBtn)
        .Field("rotateBtn", &OperatingArmCtrl::rotateBtn)
        .Field("rotateRightBtn", &OperatingArmCtrl::rotateRightBtn)
        .Field("rotateLeftBtn", &OperatingArmCtrl::rotateLeftBtn)
        .Field("centerPos", &OperatingArmCtrl::centerPos)
        .Field("lastMousePos", &OperatingArmCtrl::lastMousePos)
        .Field("isActive", &OperatingArmCtrl::isActive)
        .Field("isDraging", &OperatingArmCtrl::isDraging)
        .Field("dragItem", &OperatingArmCtrl::dragItem)
        .Method("PickUp", &OperatingArmCtrl::PickUp)
        .Method("PickDown", &OperatingArmCtrl::PickDown)
        .Method("ViewHide", &OperatingArmCtrl::ViewHide)
        .Method("ShowBtn", &OperatingArmCtrl::ShowBtn)
        .Method("DragStart", &OperatingArmCtrl::DragStart)
        .Method("DragInit", &OperatingArmCtrl::DragInit)
        .Method("DragEnd", &OperatingArmCtrl::DragEnd)
        .Method("ClickHand", &OperatingArmCtrl::ClickHand)
        .Method("ClickBG", &OperatingArmCtrl::ClickBG)
        .Method("MoveToCenter", &OperatingArmCtrl::MoveToCenter)
        .Method("ScaleValueChange", &OperatingArmCtrl::ScaleValueChange)
        .Method("ScaleValueAdd", &OperatingArmCtrl::ScaleValueAdd)
        .Method("ScaleValueReduce", &OperatingArmCtrl::ScaleValueReduce)
        .Method("RotateChange", &OperatingArmCtrl::RotateChange)
        .Method("RotateRight", &OperatingArmCtrl::RotateRight)
        .Method("RotateLeft", &OperatingArmCtrl::RotateLeft);

static const auto kRegTrashCan = engine::Register<TrashCan, engine::Behaviour>("TrashCan")
                                     .Field("collisionGOs", &TrashCan::collisionGOs)
                                     .Field("isOpen", &TrashCan::isOpen)
                                     .Method("DeleteItems", &TrashCan::DeleteItems)
                                     .Method("ChenageDisplay", &TrashCan::ChenageDisplay);

}  // namespace game
