/*
 * Takes one nail from the choice of a finger on the hand, through its layers in close-up, back to
 * the finished nail on the hand. Opening a finger sets its index and restarts the step counter;
 * option buttons store choices in lists with one entry per finger, and confirming moves
 * order_index from 0 towards 7. The canvas being painted and its brush are shared state that is
 * replaced as layers are set up, so tabs and brush options act on whichever layer was set up last.
 * The next button then shows the stored choices and saved pictures on the hand, resets the
 * close-up, and on a later click leaves for the map. Delays and canvas events link the steps, so
 * much of the order lies in callbacks.
 */
#include "games/nail_art/nail_salon.h"

#include "core/delay_call.h"
#include "core/my_play_sound.h"
#include "core/object_tools.h"
#include "core/scene_loader.h"
#include "data/globe.h"
#include "data/texture_sl.h"
#include "games/nail_art/nail_view.h"
#include "games/nail_art/salon_tools.h"
#include "interaction/drag_item.h"
#include "interaction/drag_item_add_ons.h"
#include "interaction/image_change3.h"
#include "platform/log.h"
#include "platform/ui_widgets.h"
#include "presentation/black_view_transition.h"
#include "presentation/item_select_effect.h"
#include "presentation/particle_manager.h"
#include "presentation/prop_anims.h"
#include "presentation/scale_controller.h"
#include "presentation/scroll_table.h"
#include "presentation/view_item_display.h"

namespace game {

using engine::GameObject;
using engine::Ref;

namespace {

// OptionAction selects its branch by comparing the panel object's name with these strings. A panel
// with another name is treated as a brush panel, so these must match the scene objects exactly.
const std::string kShapePanel = "指甲形状";
const std::string kDecorationPanel = "指甲装饰";
const std::string kMagnetPanel = "指甲磁铁";

// The path may span levels, as in "citie/xuanzhuan". A null object or a missing path gives null,
// so lookups can be chained and tested once at the end.
Ref<GameObject> Child(const Ref<GameObject>& go, const std::string& path) {
  engine::Transform* t = go ? go->transform().Find(path) : nullptr;
  return t ? Ref<GameObject>(&t->gameObject()) : nullptr;
}

// Null for a null parent or an index outside its children, so callers can pass a stored choice
// without checking it first.
Ref<GameObject> ChildAt(const Ref<GameObject>& go, int i) {
  if (!go || i < 0 || i >= go->transform().childCount()) return nullptr;
  return Ref<GameObject>(&go->transform().GetChild(i)->gameObject());
}

std::string Num(int i) {
  return std::to_string(i);
}

Ref<ImageChange3> CanvasOf(const Ref<GameObject>& go) {
  return go ? go->GetComponent<ImageChange3>() : nullptr;
}

// The picture saver of a canvas's picture.
Ref<Texture2DSL> SaverOf(const Ref<GameObject>& canvasObj) {
  // The canvas's own picture object has priority, and the result is null if that object carries no
  // saver. The children are searched only when there is no canvas or it has no picture object.
  auto canvas = CanvasOf(canvasObj);
  if (canvas && canvas->imageCanvas) return canvas->imageCanvas->GetComponent<Texture2DSL>();
  return canvasObj ? canvasObj->GetComponentInChildren<Texture2DSL>(true) : nullptr;
}

// An index outside the list reads as 0, or as the zero vector in the overload below, which is also
// what Init stores for a finger without a choice.
int At(const std::vector<int>& list, int i) {
  return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(i)] : 0;
}
engine::Vec3 At(const std::vector<engine::Vec3>& list, int i) {
  return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(i)]
                                                     : engine::Vec3{};
}
// A write outside the list is dropped; the list never grows here, so Init has to run before a
// choice can be stored.
template <class T>
void Put(std::vector<T>& list, int i, T v) {
  if (i >= 0 && i < static_cast<int>(list.size())) list[static_cast<std::size_t>(i)] = v;
}

}  // namespace

void MeiJia::Awake() {
  instance = Ref<MeiJia>(this);
}

// Clears the shared pointer only while it still refers to this object, so a newer salon that has
// already registered itself stays reachable.
void MeiJia::OnDestroy() {
  if (instance.get() == this) instance = nullptr;
}

// The lists must exist before a click can store into them, so Init comes first. The callbacks hold
// a Ref and test it, because a click or a delayed call can arrive after the salon is gone.
void MeiJia::Start() {
  Init();
  Ref<MeiJia> self(this);
  nail::OnClick(Ok(), [self] {
    if (self) self->OkClick();
  });
  nail::OnClick(Next(), [self] {
    if (self) self->NextClick();
  });
}

// Appends zeros instead of assigning, so entries already present keep their place and value; a
// second call makes the lists longer and resets nothing.
void MeiJia::Init() {
  for (auto* l : {&shouzhi_xingzhuangList, &shouzhi_liangfenxingzhuangList,
                  &shouzhi_liangfenyanseList, &shouzhi_zhuangshiList})
    l->insert(l->end(), kFingers, 0);
  shouzhi_liangfenRoundList.insert(shouzhi_liangfenRoundList.end(), kFingers, engine::Vec3{});
  shouzhi_zhuangshiposList.insert(shouzhi_zhuangshiposList.end(), kFingers, engine::Vec3{});
}

Ref<GameObject> MeiJia::Ok() const {
  return Child(Btn, "ok");
}
Ref<GameObject> MeiJia::Next() const {
  return Child(Btn, "next");
}
// Panels are found by child order, not name. TabAction, ClosePanel and OptionAction share that
// order: slot 0 holds the shapes, slots 1, 2 and 4 the brushes for yanse, liangfen and huawen,
// slot 3 the magnet and slot 5 the decorations.
Ref<GameObject> MeiJia::Panel(int i) const {
  return ChildAt(Class2View, i);
}
// Reads the open finger's entry. The lists are not reset when a finger is finished, so a finger
// opened again starts with its previous choices still stored.
int MeiJia::Shape() const {
  return At(shouzhi_xingzhuangList, shouzhi_Current_index);
}
int MeiJia::MagnetPattern() const {
  return At(shouzhi_liangfenxingzhuangList, shouzhi_Current_index);
}
int MeiJia::GlitterColour() const {
  return At(shouzhi_liangfenyanseList, shouzhi_Current_index);
}
// Takes the finger by position. NextClick passes the index of the clicked button, so the hand's
// fingers must stand in the same order as the buttons.
Ref<GameObject> MeiJia::HandFinger(int num) const {
  return ChildAt(Child(shouzhang, "SceneObject/shouzhi"), num);
}
Ref<ImageChange3> MeiJia::Canvas() const {
  return CanvasOf(huansbu_Current);
}

// ---- Opening a finger -----------------------------------------------------------------------

void MeiJia::OpenFinger(const Ref<GameObject>& button, const std::string& fingerName) {
  // The name is stored at once, but the view changes after a delay of 1, inside the transition's
  // callback. Until then the counter, the index and the current finger still belong to the finger
  // opened before.
  shouzhiName = fingerName;
  MyPlaySound::SmallSuccess();
  Ref<MeiJia> self(this);
  MyDelayCall::Run(1, [self, button] {
    if (!self) return;
    auto centre = [self, button] {
      if (!self) return;
      // Undoes the zoom that ZhijiaClickListener started, so the button has its normal size when
      // the hand is shown again.
      if (auto sc = button ? button->GetComponent<ScaleController>() : nullptr)
        sc->ToNormalImmediate();
      nail::SetActive(self->shouzhang, false);
      nail::SetActive(self->shouzhi, true);
      nail::SetActive(self->xiejiashui, true);
      self->shouzhi_Current = Child(self->shouzhi, self->shouzhiName);
      if (!self->shouzhi_Current)
        engine::log::Error("MeiJia: no close-up finger \"" + self->shouzhiName + "\"");
      nail::SetActive(self->shouzhi_Current, true);
      // The close-up is found by name but the index comes from the button's place among its
      // siblings. Both must mean the same finger, because the index later selects the stored
      // choices and the finger on the hand. If the button is gone, finger 0 is used.
      self->shouzhi_Current_index = button ? button->transform().GetSiblingIndex() : 0;
      self->order_index = 0;
      nail::SetActive(self->Class1View, true);
      nail::Show(self->Class1View);
      if (auto table = Child(self->Class1View, "Table"))
        if (auto t = table->GetComponent<ScrollRectTable>()) t->ShowAllItem();
      if (Class1AllBtn::instance) Class1AllBtn::instance->ShowAll();
    };
    // Without a transition the change is made directly, so a scene lacking the black view still
    // opens the finger.
    auto view = self->blackView ? self->blackView->GetComponent<BlackViewTransition>() : nullptr;
    if (view)
      view->Play(centre, nullptr);
    else
      centre();
  });
}

// ---- Tabs and options -----------------------------------------------------------------------

void MeiJia::TabAction(int layer) {
  // From tab 2 on, tab k opens panel k - 1: tab 5 closes panel 3 and opens panel 4. Tab 1 has no
  // panel, since the base coat offers no options. A value outside 0 to 6, such as the -1 of a tab
  // without an Index, does nothing.
  auto show = [this](int i) { nail::Show(Panel(i)); };
  auto hide = [this](int i) { nail::Hide(Panel(i)); };
  switch (layer) {
    case 0:
      show(0);
      break;
    case 1:
      hide(0);
      nail::Show(huanshua_Current);
      break;
    case 2:
      hide(0);
      show(1);
      nail::Show(huanshua_Current);
      break;
    case 3:
      hide(1);
      show(2);
      nail::Show(huanshua_Current);
      break;
    case 4:
      // No brush is shown for the magnet, and panel 2 needs no hiding because confirming the
      // glitter has already closed it.
      show(3);
      break;
    case 5:
      hide(3);
      show(4);
      nail::Show(huanshua_Current);
      break;
    case 6:
      hide(4);
      show(5);
      break;
    default:
      break;
  }
}

// Shape, decoration and magnet options are stored for the open finger and then offer the confirm
// button. Brush options act on the current canvas and return early, as there the layer's own
// finish event offers it.
void MeiJia::OptionAction(const Ref<GameObject>& panel, int option) {
  if (!panel) return;
  const std::string& kind = panel->name();
  const int i = shouzhi_Current_index;
  // Shows the child whose sibling index equals the option and hides its siblings. Later lookups
  // use the stored number as a child name, so option 2 needs a child that both stands at position
  // 2 and is named "2". Without the holder nothing is stored.
  auto pick = [&](const std::string& holder, std::vector<int>& list) {
    Ref<GameObject> h = Child(shouzhi_Current, holder);
    if (!h) return;
    for (engine::Transform* c : h->transform().children())
      c->gameObject().SetActive(c->GetSiblingIndex() == option);
    Put(list, i, option);
  };
  if (kind == kShapePanel) {
    pick("zhijia", shouzhi_xingzhuangList);
  } else if (kind == kDecorationPanel) {
    pick("zhuangshi", shouzhi_zhuangshiList);
  } else if (kind == kMagnetPanel) {
    // Options 0 and 1 hand the matching magnet's transform to the turning part and become the
    // pattern that later selects the stripe picture. Other options leave the stored pattern as it
    // was.
    if (option == 0 || option == 1) {
      auto round = Child(shouzhi_Current, "citie/xuanzhuan");
      auto magnet = Child(shouzhi_Current, "citie/" + Num(option));
      if (auto c = round ? round->GetComponent<CitieRound>() : nullptr)
        c->Next(magnet ? Ref<engine::Transform>(&magnet->transform()) : nullptr);
      Put(shouzhi_liangfenxingzhuangList, i, option);
    }
    // Runs for any option of this panel, so the part named "2" comes into view with the first
    // click.
    if (auto shown = Child(shouzhi_Current, "citie/2"); shown && !shown->activeInHierarchy())
      shown->SetActive(true);
  } else {
    // A brush panel: its layer must be the one being painted, and the option one of its brushes.
    const int slot = panel->transform().GetSiblingIndex();
    const std::string word = slot == 1 ? "yanse" : slot == 2 ? "liangfen" : "huawen";
    auto canvas = Canvas();
    // After a confirm the next layer is set up only once a delay has passed, and meanwhile
    // huansbu_Current is still the previous canvas. Comparing its name with the panel's layer
    // keeps a click from changing the wrong brush.
    if (!canvas || !huansbu_Current || huansbu_Current->name() != word) {
      engine::log::Warning("MeiJia: the " + word + " layer is not set up; no brush changed");
      return;
    }
    // Also refuses the -1 of a button without an Index, before it could be used as a brush number.
    if (option < 0 || option >= static_cast<int>(canvas->brushSpriteArray.size())) {
      engine::log::Warning("MeiJia: the " + word + " layer has no brush " + Num(option));
      return;
    }
    canvas->ChangeBrush(option);
    if (huanshua_Current)
      MethodExtensionForStage::GetOrAddComponent<DaoJu_Rock>(*huanshua_Current)->Play();
    // Set by the three brush panels, but stored only by the glitter layer. SetUpLayer zeroes it
    // when that layer starts, so a colour brush chosen earlier is not taken for a glitter colour.
    liangfenyanse_temp = option;
    return;
  }
  if (nail::IsHidden(Ok())) nail::Show(Ok());
}

// ---- Confirm --------------------------------------------------------------------------------

void MeiJia::ClosePanel() {
  // Works from order_index, so it must be called before the counter moves on: at step 4 it closes
  // panel 3, while steps 0 and 1 both give panel 0.
  nail::Hide(Panel(order_index == 0 ? 0 : order_index - 1));
  nail::Hide(Ok());
}

void MeiJia::Celebrate() {
  MyPlaySound::Play(Globe::xiaochenggongSound, 0);
  if (auto pm = ParticleManager::Instance()) pm->Show(transform().position(), 0);
}

void MeiJia::BrushHome() {
  if (auto drag = huanshua_Current ? huanshua_Current->GetComponent<DragItem>() : nullptr)
    drag->BackHome();
}

// Closes the current step and starts the next. Step 1 has no case, since the base coat ends
// through its canvas's FinishEvent, and step 7 has none because the next button takes over.
void MeiJia::OkClick() {
  // Steps 2 to 6 lock further clicks until kBusyTime has passed. The flag is shared with
  // NextClick, so a confirm also holds back the next button. Step 0 needs no lock: the counter is
  // 1 before the call returns.
  const bool busyStep = order_index >= 2 && order_index <= 6;
  if (isClick) return;
  if (busyStep) isClick = true;
  Ref<MeiJia> self(this);
  MyDelayCall::Run(kBusyTime, [self] {
    if (self) self->isClick = false;
  });
  auto next = [] {
    if (Class1AllBtn::instance) Class1AllBtn::instance->Next();
  };
  switch (order_index) {
    case 0:
      ClosePanel();
      SetUpBaseCoat();
      order_index = 1;
      next();
      break;
    case 2: {
      ClosePanel();
      Celebrate();
      BrushHome();
      auto canvas = Canvas();
      // SetUpLayer hides the old brush and replaces both current objects, so the delay leaves the
      // colour brush in view for its way home.
      MyDelayCall::Run(kNextLayerDelay, [self] {
        if (self) self->SetUpLayer("liangfen");
      });
      order_index = 3;
      next();
      // The colour just confirmed, before the glitter is set up.
      if (canvas) canvas->Save();
      break;
    }
    // This layer is not saved as a picture. The hand shows a ready stripe chosen by shape, pattern
    // and glitter colour instead.
    case 3: {
      ClosePanel();
      Celebrate();
      BrushHome();
      // The brush is captured here because huanshua_Current may refer to another layer's brush
      // when the delayed call runs.
      Ref<GameObject> brush = huanshua_Current;
      MyDelayCall::Run(kNextLayerDelay, [brush] { nail::Hide(brush); });
      order_index = 4;
      next();
      break;
    }
    case 4:
      ClosePanel();
      if (auto clock = shizhong ? shizhong->GetComponent<ClockCtrl2>() : nullptr) clock->Play();
      // The delays set the order: the result appears at 3, and at 4 the counter moves and the
      // huawen layer is set up. order_index stays 4 in between, with the confirm button already
      // hidden by ClosePanel.
      MyDelayCall::Run(3, [self] {
        if (self) self->MagnetResult();
      });
      MyDelayCall::Run(4, [self] {
        if (!self) return;
        self->order_index = 5;
        if (Class1AllBtn::instance) Class1AllBtn::instance->Next();
        self->SetUpLayer("huawen");
      });
      break;
    case 5: {
      ClosePanel();
      Celebrate();
      BrushHome();
      auto canvas = Canvas();
      Ref<GameObject> brush = huanshua_Current;
      MyDelayCall::Run(kNextLayerDelay, [brush] { nail::Hide(brush); });
      order_index = 6;
      next();
      if (canvas) canvas->Save();
      break;
    }
    case 6:
      ClosePanel();
      nail::Show(Next());
      MyPlaySound::Play(Globe::xiaochenggongSound, 0);
      if (auto pm = ParticleManager::Instance()) pm->Show(transform().position(), 0);
      order_index = 7;
      nail::Hide(Class1View);
      if (auto m = mask ? mask->GetComponent<Mask_Animi>() : nullptr) m->Show();
      // NextClick tests whether this object is visible to decide what it does, so showing it here
      // makes the following click put the nail on the hand.
      nail::Show(shouzhangtishitu);
      break;
    default:
      break;
  }
}

// The base coat needs no confirm click. Finishing the painting saves it, sends the brush home,
// moves to step 2 and schedules the yanse layer.
void MeiJia::SetUpBaseCoat() {
  huansbu_Current = Child(shouzhi_Current, "zhijia/" + Num(Shape()) + "/diyou");
  // The brush is taken by position, as the canvas's child 2. SetUpLayer relies on the same
  // arrangement.
  huanshua_Current = ChildAt(huansbu_Current, 2);
  auto canvas = Canvas();
  if (!canvas) {
    engine::log::Error("MeiJia: the base coat of shape " + Num(Shape()) + " has no canvas");
    return;
  }
  canvas->Play();
  Ref<MeiJia> self(this);
  Ref<ImageChange3> c(canvas);
  canvas->FinishEvent.AddListener([self, c] {
    if (!self) return;
    self->Celebrate();
    if (c) c->Save();
    self->BrushHome();
    // The same canvas is used again when this finger and shape are painted another time. A
    // listener left behind would then run beside the new one and move the tab strip twice.
    if (c) c->FinishEvent.RemoveAllListeners();
    MyDelayCall::Run(kNextLayerDelay, [self] {
      if (self) self->SetUpLayer("yanse");
    });
    self->order_index = 2;
    if (Class1AllBtn::instance) Class1AllBtn::instance->Next();
  });
}

// Makes one painted layer current, with the shape number in its path: shape 2 and "yanse" give
// "yanse/2/yanse". If the canvas is missing, an error is logged and no finish listener is added,
// so the confirm button is not offered by this layer.
void MeiJia::SetUpLayer(const std::string& word) {
  // The glitter brush was already hidden after its own confirm, so there is no old brush left to
  // hide before huawen.
  if (word != "huawen") nail::Hide(huanshua_Current);
  Ref<GameObject> holder = Child(shouzhi_Current, word + "/" + Num(Shape()));
  nail::SetActive(holder, true);
  huansbu_Current = Child(holder, word);
  huanshua_Current = ChildAt(huansbu_Current, 2);
  auto canvas = Canvas();
  if (!canvas) {
    engine::log::Error("MeiJia: the " + word + " layer of shape " + Num(Shape()) +
                       " has no canvas");
    return;
  }
  // The glitter colour starts at the brush that Play selects.
  if (word == "liangfen") liangfenyanse_temp = 0;
  canvas->Play();
  canvas->DisplayDef();
  Ref<MeiJia> self(this);
  Ref<ImageChange3> c(canvas);
  // The first finish event offers the confirm button and, for the glitter, stores the brush in use
  // at that moment. The listener then removes itself, so setting up the layer again does not stack
  // a second one.
  canvas->FinishEvent_2.AddListener([self, c, word] {
    if (!self) return;
    if (nail::IsHidden(self->Ok())) nail::Show(self->Ok());
    if (word == "liangfen")
      Put(self->shouzhi_liangfenyanseList, self->shouzhi_Current_index, self->liangfenyanse_temp);
    if (c) c->FinishEvent_2.RemoveAllListeners();
  });
}

void MeiJia::MagnetResult() {
  auto round = Child(shouzhi_Current, "citie/xuanzhuan");
  auto c = round ? round->GetComponent<CitieRound>() : nullptr;
  if (!c) return;
  // The angle is read before Show and Hide can affect the turning part. Change applies it to the
  // stripe on the hand, so the pattern lies there as it was set in the close-up; without a tran
  // the stripe is not turned.
  Put(shouzhi_liangfenRoundList, shouzhi_Current_index,
      c->tran ? c->tran->localEulerAngles() : engine::Vec3{});
  c->Show();
  c->Hide();
}

// ---- Next -----------------------------------------------------------------------------------

void MeiJia::NextClick() {
  // The button has two uses, told apart by whether shouzhangtishitu is visible: first it returns
  // from the close-up to the hand, and with the hand on view it leaves for the map.
  if (isClick) return;
  isClick = true;
  Ref<MeiJia> self(this);
  MyDelayCall::Run(kBusyTime, [self] {
    if (self) self->isClick = false;
  });
  MyPlaySound::Play(Globe::xiaochenggongSound, 0);
  auto pm = ParticleManager::Instance();
  if (pm) pm->Show(transform().position(), 0);
  if (!nail::IsHidden(shouzhangtishitu)) {
    // The hand is still inactive here, so the finger is filled in before the transition brings it
    // back. The close-up is reset while shouzhi_Current still names the finished finger.
    Load(shouzhi_Current_index);
    Clear_shouzhi();
    auto centre = [self] {
      if (!self) return;
      nail::SetActive(self->shouzhang, true);
      nail::SetActive(self->shouzhi, false);
      nail::SetActive(self->xiejiashui, false);
      nail::SetActive(self->shouzhi_Current, false);
      if (auto p = self->shouzhangtishitu ? self->shouzhangtishitu->GetComponent<ShouZhangTiShi>()
                                          : nullptr) {
        nail::Hide(p->cancel);
        nail::Hide(p->apply);
      }
      if (auto m = self->mask ? self->mask->GetComponent<Mask_Animi>() : nullptr) m->Hide();
      nail::Hide(self->shouzhangtishitu);
    };
    auto view = blackView ? blackView->GetComponent<BlackViewTransition>() : nullptr;
    if (view)
      view->Play(centre, nullptr);
    else
      centre();
    return;
  }
  // Reached with the hint hidden, which means the hand is on view: the salon is finished.
  MyPlaySound::Play(Globe::tongguanSound, 0);
  if (pm) pm->Show(transform().position(), 1);
  auto change = engine::Engine::Current().FindObjectOfType<SceneChangeCtrl>();
  if (change)
    change->ToMap();
  else
    engine::log::Error("MeiJia: the scene has no SceneChangeCtrl");
}

// ---- The hand view --------------------------------------------------------------------------

void MeiJia::Load(int num) {
  // The order matters: everything on the finger is hidden first, Change then shows the chosen
  // parts and gives the savers their picture names, and LoadTex has those savers load.
  Claer(num);
  Change(num);
  LoadTex(num);
}

void MeiJia::Claer(int num) {
  Ref<GameObject> f = HandFinger(num);
  if (!f) {
    engine::log::Error("MeiJia: the hand has no finger " + Num(num));
    return;
  }
  for (int s = 0; s < kShapes; ++s) {
    nail::SetActive(Child(f, "zhijia/" + Num(s)), false);
    nail::SetActive(Child(f, "yanse/" + Num(s)), false);
    nail::SetActive(Child(f, "huawen/" + Num(s)), false);
  }
  // Stripe pictures are named 4 + shape + 4 * pattern. Shapes 0 to 3 with patterns 0 and 1 fill 4
  // to 11. The colours inside a stripe are hidden too, or an earlier colour would show beside the
  // new one.
  for (int m = 4; m < 12; ++m) {
    Ref<GameObject> stripe = Child(f, "liangfen/" + Num(m));
    nail::SetActive(stripe, false);
    if (Ref<GameObject> turning = ChildAt(stripe, 0))
      for (engine::Transform* c : turning->transform().children())
        c->gameObject().SetActive(false);
  }
  for (int d = 0; d < kDecorations; ++d)
    nail::SetActive(Child(f, "zhuangshi/" + Num(d)), false);
}

void MeiJia::Change(int num) {
  Ref<GameObject> f = HandFinger(num);
  if (!f) return;
  // The choices and the finger name come from the open finger, while num says only which finger of
  // the hand receives them. NextClick passes the same index for both.
  const int i = shouzhi_Current_index;
  const int s = Shape();
  const int p = MagnetPattern();
  const int c = GlitterColour();
  // Shapes count from 1 in picture names: shape index 2 makes the yanse picture "yanse_3" followed
  // by the finger's name.
  const std::string n = Num(s + 1) + shouzhiName;
  auto showLayer = [&](const std::string& holderPath, const std::string& canvasPath,
                       const std::string& word) {
    nail::SetActive(Child(f, holderPath), true);
    if (auto saver = SaverOf(Child(f, canvasPath))) saver->picName = word + "_" + n;
  };
  showLayer("zhijia/" + Num(s), "zhijia/" + Num(s) + "/diyou", "diyou");
  showLayer("yanse/" + Num(s), "yanse/" + Num(s) + "/yanse", "yanse");
  // Shape 2 with pattern 1 gives 2 + 4 + 4 = 10. The offset of 4 keeps stripes apart from the
  // painted glitter layers, which SetUpLayer finds under the plain shape number in the close-up.
  Ref<GameObject> stripe = Child(f, "liangfen/" + Num(s + 4 + 4 * p));
  nail::SetActive(stripe, true);
  if (Ref<GameObject> turning = ChildAt(stripe, 0)) {
    // The stripe's first child holds one picture per glitter colour, found by position, and is
    // itself turned by the angle MagnetResult stored.
    if (Ref<GameObject> colour = ChildAt(turning, c))
      colour->SetActive(true);
    else
      engine::log::Error("MeiJia: no stripe picture for glitter colour " + Num(c));
    turning->transform().set_localEulerAngles(At(shouzhi_liangfenRoundList, i));
  }
  showLayer("huawen/" + Num(s), "huawen/" + Num(s) + "/huawen", "huawen");
  Ref<GameObject> deco = Child(f, "zhuangshi/" + Num(At(shouzhi_zhuangshiList, i)));
  nail::SetActive(deco, true);
  if (deco) deco->transform().set_localPosition(At(shouzhi_zhuangshiposList, i));
}

void MeiJia::LoadTex(int num) {
  Ref<GameObject> f = HandFinger(num);
  if (!f) return;
  const std::string s = Num(Shape());
  // The glitter has no path here because no picture of it is saved; its stripe is already on the
  // finger.
  for (const std::string& path :
       {"zhijia/" + s + "/diyou", "yanse/" + s + "/yanse", "huawen/" + s + "/huawen"})
    if (auto saver = SaverOf(Child(f, path))) saver->LoadTexture();
}

// Returns the close-up to its unpainted state for the next visit. It finds the parts to hide
// through the stored choices, which it leaves unchanged, so it must run before the index moves to
// another finger.
void MeiJia::Clear_shouzhi() {
  const Ref<GameObject>& f = shouzhi_Current;
  if (!f) return;
  const std::string s = Num(Shape());
  for (const std::string word : {"zhijia", "yanse", "liangfen", "huawen"}) {
    // The canvas bears the layer's own name except under "zhijia", where it is called "diyou".
    const std::string canvas = word == "zhijia" ? "diyou" : word;
    if (auto c = CanvasOf(Child(f, word + "/" + s + "/" + canvas))) c->DisplayDef();
    nail::SetActive(Child(f, word + "/" + s), false);
  }
  Ref<GameObject> stripe = Child(f, "liangfen/" + Num(Shape() + 4 + 4 * MagnetPattern()));
  nail::SetActive(stripe, false);
  if (Ref<GameObject> turning = ChildAt(stripe, 0)) {
    nail::SetActive(ChildAt(turning, GlitterColour()), false);
    turning->transform().set_localEulerAngles({0, 0, 0});
  }
  Ref<GameObject> deco =
      Child(f, "zhuangshi/" + Num(At(shouzhi_zhuangshiList, shouzhi_Current_index)));
  nail::SetActive(deco, false);
  if (deco) deco->transform().set_localPosition({0, 0, 0});
}

// Starts the open finger over from step 0 and closes its panels. The stored choices are kept and
// used to find the layers to reset.
void MeiJia::Regain() {
  // A layer in progress stops listening, so that painting it again ends it only once.
  if (auto c = Canvas()) {
    c->FinishEvent.RemoveAllListeners();
    c->FinishEvent_2.RemoveAllListeners();
  }
  order_index = 0;
  if (Class1AllBtn::instance) Class1AllBtn::instance->ShowAll();
  const Ref<GameObject>& f = shouzhi_Current;
  const std::string s = Num(Shape());
  if (auto c = CanvasOf(Child(f, "zhijia/" + s + "/diyou"))) c->DisplayDef();
  nail::SetActive(Child(f, "zhijia/" + s), false);
  if (auto c = CanvasOf(Child(f, "yanse/" + s + "/yanse"))) c->DisplayDef();
  nail::SetActive(Child(f, "yanse/" + s), false);
  nail::SetActive(Child(f, "liangfen/" + s), false);
  if (auto round = Child(f, "citie/xuanzhuan"))
    if (auto c = round->GetComponent<CitieRound>()) c->Clear();
  if (auto c = CanvasOf(Child(f, "huawen/" + s + "/huawen"))) c->DisplayDef();
  nail::SetActive(Child(f, "huawen/" + s), false);
  nail::SetActive(Child(f, "zhuangshi/" + Num(At(shouzhi_zhuangshiList, shouzhi_Current_index))),
                  false);
  if (Class2View)
    for (engine::Transform* p : Class2View->transform().children()) {
      Ref<GameObject> panel(&p->gameObject());
      if (!nail::IsHidden(panel)) nail::Hide(panel);
    }
}

// ---- Finger buttons -------------------------------------------------------------------------

void ZhijiaClick::Start() {
  Ref<ZhijiaClick> self(this);
  nail::OnClick(Ref<GameObject>(&gameObject()), [self] {
    if (self) self->ZhijiaClickListener();
  });
}

// The lock of 2 outlasts the delay of 1 in OpenFinger, so a second click on this button cannot
// start another opening before the first has begun.
void ZhijiaClick::ZhijiaClickListener() {
  if (isClick) return;
  isClick = true;
  if (auto sc = GetComponent<ScaleController>()) sc->ToZoom();
  if (auto salon = MeiJia::instance) salon->OpenFinger(Ref<GameObject>(&gameObject()), shouzhiName);
  Ref<ZhijiaClick> self(this);
  MyDelayCall::Run(2, [self] {
    if (self) self->isClick = false;
  });
}

// Maps "0" to "4" onto the five keys, so "2" gives "zhongzhiSave". Another name leaves savekey as
// it was.
void ZhijiaClick::SaveKeyName(const std::string& name) {
  static const std::array<std::string, 5> keys = {"damuzhiSave", "shizhiSave", "zhongzhiSave",
                                                  "wumingzhiSave", "xiaozhiSave"};
  for (int k = 0; k < 5; ++k)
    if (name == Num(k))
      if (auto salon = MeiJia::instance) salon->savekey = keys[static_cast<std::size_t>(k)];
}

// ---- Tab strip and option panels ------------------------------------------------------------

void Class1AllBtn::Awake() {
  instance = Ref<Class1AllBtn>(this);
}

// Only direct children with a Button become tabs. The Index value is read once here and fixed in
// the handler, so changing it later has no effect on the click.
void Class1AllBtn::Start() {
  Ref<Class1AllBtn> self(this);
  btns.clear();
  for (engine::Transform* c : transform().children()) {
    auto button = c->gameObject().GetComponent<engine::Button>();
    if (!button) continue;
    btns.emplace_back(&c->gameObject());
    auto idx = c->gameObject().GetComponent<Index>();
    const int layer = idx ? idx->index : -1;
    button->onClick.AddListener([self, layer] {
      if (self) self->Click(layer);
    });
  }
}

void Class1AllBtn::Click(int layer) {
  if (isClick) return;
  isClick = true;
  // Scheduled before the work, so the busy flag clears whatever the work does.
  Ref<Class1AllBtn> self(this);
  MyDelayCall::Run(MeiJia::kBusyTime, [self] {
    if (self) self->isClick = false;
  });
  currentModelName = layer;
  if (auto salon = MeiJia::instance) salon->TabAction(layer);
}

void Class1AllBtn::ShowAll() {
  engine::Transform* p = transform().parent();
  if (auto t = p ? p->gameObject().GetComponent<ScrollRectTable>() : nullptr) t->ShowAllItem();
}

// Called once for each step change up to step 6, so the tabs must stand in the order of the steps.
// The scrolling table sits on the parent object.
void Class1AllBtn::Next() {
  engine::Transform* p = transform().parent();
  if (auto t = p ? p->gameObject().GetComponent<ScrollRectTable>() : nullptr) t->MoveLeft();
}

namespace {

// Binds the buttons that are in btns when Start runs, whether the scene or Init put them there;
// one added later gets no handler. A button without an Index reports option -1.
template <class Panel>
void BindOptions(Panel& panel) {
  Ref<Panel> self(&panel);
  for (const Ref<GameObject>& b : panel.btns) {
    if (!b) continue;
    auto idx = b->GetComponent<Index>();
    const int option = idx ? idx->index : -1;
    nail::OnClick(b, [self, option] {
      if (self) self->Click(option);
    });
  }
}

// Appends to what btns already holds and leaves out a Button on the panel object itself, which is
// not an option.
template <class Panel>
void GatherOptions(Panel& panel) {
  for (auto& b : panel.template GetComponentsInChildren<engine::Button>(true))
    if (&b->gameObject() != &panel.gameObject()) panel.btns.emplace_back(&b->gameObject());
}

// currentindex is the button's Index value but is used here as a position in btns, so the two must
// agree for the right button to be marked. A value outside btns only plays the sound.
template <class Panel>
void Highlight(Panel& panel) {
  MyPlaySound::Play(Globe::clickSound, 0);
  const int i = panel.currentindex;
  if (i >= 0 && i < static_cast<int>(panel.btns.size()) && panel.btns[static_cast<std::size_t>(i)])
    if (auto bg = ItemSelectEffectBG::Instance())
      bg->Show(panel.btns[static_cast<std::size_t>(i)]->transform());
}

}  // namespace

void Class2AllBtn::Start() {
  BindOptions(*this);
}
void Class2AllBtn::Init() {
  GatherOptions(*this);
}
// Passes its own object along, because OptionAction tells panels apart by their name and their
// position among siblings.
void Class2AllBtn::Click(int option) {
  currentindex = option;
  Highlight(*this);
  if (auto salon = MeiJia::instance) salon->OptionAction(Ref<GameObject>(&gameObject()), option);
}

void Class2AllBtn2::Start() {
  BindOptions(*this);
}
void Class2AllBtn2::Init() {
  GatherOptions(*this);
}
// Marks the chosen button without telling the salon, unlike the panel class above.
void Class2AllBtn2::Click(int option) {
  currentindex = option;
  Highlight(*this);
}

// Fields and methods are bound under these strings, so renaming a member in C++ must leave the
// string as it is for scene data that uses it.
static const auto kRegMeiJia = engine::Register<MeiJia, engine::Behaviour>("MeiJia")
                                   .Field("blackView", &MeiJia::blackView)
                                   .Field("Btn", &MeiJia::Btn)
                                   .Field("shouzhang", &MeiJia::shouzhang)
                                   .Field("shouzhi", &MeiJia::shouzhi)
                                   .Field("shouzhangtishitu", &MeiJia::shouzhangtishitu)
                                   .Field("mask", &MeiJia::mask)
                                   .Field("Class1View", &MeiJia::Class1View)
                                   .Field("Class2View", &MeiJia::Class2View)
                                   .Field("shizhong", &MeiJia::shizhong)
                                   .Field("xiejiashui", &MeiJia::xiejiashui)
                                   .Method("Init", &MeiJia::Init)
                                   .Method("Load", &MeiJia::Load)
                                   .Method("Claer", &MeiJia::Claer)
                                   .Method("Change", &MeiJia::Change)
                                   .Method("LoadTex", &MeiJia::LoadTex)
                                   .Method("Clear_shouzhi", &MeiJia::Clear_shouzhi)
                                   .Method("Regain", &MeiJia::Regain);
static const auto kRegZhijiaClick =
    engine::Register<ZhijiaClick, engine::Behaviour>("ZhijiaClick")
        .Field("shouzhiName", &ZhijiaClick::shouzhiName)
        .Method("ZhijiaClickListener", &ZhijiaClick::ZhijiaClickListener)
        .Method("SaveKeyName", &ZhijiaClick::SaveKeyName);
static const auto kRegClass1AllBtn =
    engine::Register<Class1AllBtn, engine::Behaviour>("Class1AllBtn")
        .Method("ShowAll", &Class1AllBtn::ShowAll)
        .Method("Next", &Class1AllBtn::Next);
static const auto kRegClass2AllBtn =
    engine::Register<Class2AllBtn, engine::Behaviour>("Class2AllBtn")
        .Field("btns", &Class2AllBtn::btns)
        .Field("num", &Class2AllBtn::num)
        .Method("Init", &Class2AllBtn::Init);
static const auto kRegClass2AllBtn2 =
    engine::Register<Class2AllBtn2, engine::Behaviour>("Class2AllBtn2")
        .Field("btns", &Class2AllBtn2::btns)
        .Field("num", &Class2AllBtn2::num)
        .Method("Init", &Class2AllBtn2::Init);

}  // namespace game
