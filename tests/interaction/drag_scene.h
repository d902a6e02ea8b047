// A small drag scene for the drag-item tests: a camera canvas seen by the main camera (one UI
// unit is 0.01 world units, as on a device), the shipped hint objects, a shelf holding items and
// targets to drop them on. Every event of interest is written to one journal, in order.
#pragma once

#include <string>
#include <vector>

#include "core/coordinate_conversion.h"
#include "interaction/drag_item.h"
#include "interaction/item_action_trigger.h"
#include "platform/canvas.h"
#include "platform/graphics.h"
#include "platform/sound.h"
#include "platform/ui_widgets.h"
#include "presentation/guide.h"
#include "support/ui_fixture.h"

namespace drag_test {

using namespace engine;

// Receives "Play" by name (a finish message) and writes it to the journal.
class JournalProbe : public Behaviour {
 public:
  std::vector<std::string>* journal = nullptr;
  std::string entry = "message";
  void Play() {
    if (journal) journal->push_back(entry);
  }
};
// Inline, so that the one registration is shared by every test file that includes this.
inline const auto kRegJournalProbe =
    Register<JournalProbe, Behaviour>("DragTestJournalProbe").Method("Play", &JournalProbe::Play);

class DragScene : public testing_support::UITest {
 protected:
  DragScene() {
    camera_ = MakeMainCamera();
    canvas_ = MakeCanvas("Canvas", 0, camera_);
    shelf_ = MakeRect("Shelf", canvas_->transform(), {-600, 0}, {400, 400});
    if (Ref<GameObject> tmpl = LoadTemplate("Guide/Guide")) {
      guide_ = Instantiate(*tmpl, &canvas_->transform())->GetComponent<game::Guide>();
    }
  }

  // A draggable picture under the shelf with its trigger on the same object; the item and its
  // trigger start at the next frame, so their fields may still be set.
  template <class Trigger = game::ItemActionTrigger>
  Ref<game::DragItem> MakeItem(const std::string& name, Vec2 pos = {}) {
    Ref<Image> image = MakeImage(name, *shelf_, pos);
    Ref<game::DragItem> item = image->gameObject().AddComponent<game::DragItem>();
    image->gameObject().template AddComponent<Trigger>();
    return item;
  }
  Ref<Image> MakeTarget(const std::string& name, Vec2 pos) {
    return MakeImage(name, canvas_->transform(), pos);
  }
  static Ref<game::ItemActionTrigger> TriggerOf(const Ref<game::DragItem>& item) {
    return item->GetItemActionTrigger();
  }

  // The item's events, the trigger's arrivals and the finish message, in the order they come.
  void Watch(const Ref<game::DragItem>& item) {
    item->ChildActionStartEvent.AddListener([this] { journal_.push_back("start"); });
    item->ChildActionStopEvent.AddListener([this] { journal_.push_back("stop"); });
    item->finEvent.AddListener([this] { journal_.push_back("finEvent"); });
    item->disableEvent.AddListener([this] { journal_.push_back("disable"); });
    Ref<JournalProbe> probe = GameObject::Create("Step")->AddComponent<JournalProbe>();
    probe->journal = &journal_;
    probe->entry = "finMsg";
    item->finMsg.TargetGO = &probe->gameObject();
    Ref<JournalProbe> triggerProbe = GameObject::Create("Step")->AddComponent<JournalProbe>();
    triggerProbe->journal = &journal_;
    triggerProbe->entry = "trigger finMsg";
    if (Ref<game::ItemActionTrigger> t = TriggerOf(item)) {
      t->finMsg.TargetGO = &triggerProbe->gameObject();
      t->triggerEvent.AddListener(
          [this](Ref<GameObject> go) { journal_.push_back("arrive " + (go ? go->name() : "?")); });
    }
  }

  // The screen point over an anchored position of the canvas (its centre is the screen's).
  static Vec2 At(Vec2 anchored) { return Vec2{960, 540} + anchored; }
  // The finger jumps there in one frame.
  void JumpTo(Vec2 screen) { touch_.MoveTo(screen, 1); }

  // The world point under a screen point, as the item follows it.
  static Vec3 World(Vec2 screen) { return game::CoordinateConversion::Screen2World(Vec3(screen)); }
  static Vec2 Screen(const Transform& t) {
    return testing_support::TouchDriver::ScreenPointOf(t.gameObject());
  }
  int Plays(const std::string& name) { return engine().Get<SoundPlayer>().PlayCount(name); }
  bool ArrowShown() const { return guide_ && guide_->arrow->gameObject().activeInHierarchy(); }

  Ref<Camera> camera_;
  Ref<Canvas> canvas_;
  Ref<RectTransform> shelf_;
  Ref<game::Guide> guide_;
  std::vector<std::string> journal_;
};

}  // namespace drag_test
