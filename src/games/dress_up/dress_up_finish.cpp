/*
 * Counts outfit changes and has the finish button shown once enough have been made. Each component
 * subscribes in Start to the change event of a dress-up system, and its HandleStageAction then
 * runs for every change with the type and item names. The first component shows itself; the other
 * two ask the system on their own object to show its button.
 */
#include "games/dress_up/dress_up_finish.h"

#include <algorithm>

#include "core/my_play_sound.h"
#include "games/dress_up/dress_up_system.h"
#include "platform/log.h"
#include "platform/text.h"
#include "platform/ui_widgets.h"
#include "presentation/view_item_display.h"

namespace game {

namespace {

// The listener holds a checked reference instead of a plain pointer, because nothing here
// unsubscribes it: the system may still broadcast after the component is gone, and the test then
// skips the call.
template <class Check>
void Listen(Check& check, DressUpSystemBase& system) {
  engine::Ref<Check> self(&check);
  system.dressUpChangeEvent.AddListener([self](std::string type, std::string item) {
    if (self) self->HandleStageAction(type, item);
  });
}

}  // namespace

// ---- DressUpFinishBtn ----

void DressUpFinishBtn::Start() {
  // Both fields are registered, so values loaded with the scene are reset here and counting starts
  // from zero.
  isShow = false;
  count = 0;
  engine::Ref<DressUpSystemCreate2> system = GetComponentInParent<DressUpSystemCreate2>(true);
  // Without a system there is nothing to count or to finish, so the object gets neither listener
  // nor click handler.
  if (!system) {
    engine::log::Error("DressUpFinishBtn " + name() + ": no DressUpSystemCreate2 above it");
    return;
  }
  Listen(*this, *system);
  engine::Ref<engine::Button> button = GetComponent<engine::Button>();
  if (!button) button = gameObject().AddComponent<engine::Button>();
  // Beside any link the system made for its own finish button.
  button->onClick.AddListener([system] {
    if (system) system->Finish();
  });
}

// Any change counts, even the same type again: the first and second do nothing, the third shows
// the view. isShow keeps later changes from showing it again.
void DressUpFinishBtn::HandleStageAction(const std::string&, const std::string&) {
  ++count;
  if (count < kShowAt || isShow) return;
  isShow = true;
  if (auto view = GetComponent<ViewItemDisplay>()) view->Show();
}

// ---- DressUpFinishCheck ----

void DressUpFinishCheck::Start() {
  // The object may carry either system or both; with both, changes from either add to the same
  // count.
  if (auto second = GetComponent<DressUpSystemCreate2>()) Listen(*this, *second);
  if (auto third = GetComponent<DressUpSystemCreate3>()) Listen(*this, *third);
  // Keeps a copy of the targets, since counting removes names from the working list. The copy is
  // appended to whatever the registered field already holds.
  targetTypeNames_.insert(targetTypeNames_.end(), targetTypeNames.begin(), targetTypeNames.end());
}

// Begins a new round by restoring the full target list. Start must have made the copy first, or
// the list may come back empty.
void DressUpFinishCheck::Play() {
  targetTypeNames = targetTypeNames_;
  count = 0;
}

// The comparison is "at least", so with changeCount 3 the third counted change shows the button
// and a fourth asks for it again.
void DressUpFinishCheck::ShowFinishIfDue() {
  if (count < changeCount) return;
  if (auto second = GetComponent<DressUpSystemCreate2>()) second->ShowFinishBtn();
  if (auto third = GetComponent<DressUpSystemCreate3>()) third->ShowFinishBtn();
}

// With oneTypeOneTime on, a counted type leaves the list: changes to Hair, Hair and Shoe give a
// count of 2, as the second Hair is no longer a target.
void DressUpFinishCheck::HandleStageAction(const std::string& typeName, const std::string&) {
  if (!engine::text::In(targetTypeNames, typeName)) return;
  if (oneTypeOneTime) {
    if (isDuihao) {
      if (auto third = GetComponent<DressUpSystemCreate3>()) {
        for (const auto& button : third->class1DataList) {
          // Tested at each button, so with no category buttons these types count as others do.
          if (engine::text::In(kUntickedTypes, typeName)) return;
          // The tick is the second child of the button named prefix plus type, "Class1_Hair" for
          // Hair. Buttons with fewer children are left alone, and the change still counts.
          if (button && button->name() == kClass1Prefix + typeName &&
              button->transform().childCount() > 1)
            button->transform().GetChild(1)->gameObject().SetActive(true);
        }
      }
    }
    ++count;
    // Removes every equal entry, so a type listed twice among the targets still counts once.
    std::erase(targetTypeNames, typeName);
  } else {
    // Off, every change of a target type counts, as the second check counts them.
    ++count;
  }
  ShowFinishIfDue();
}

// Counts a type on a direct call, without a change event. Its tick depends neither on isDuihao nor
// on kUntickedTypes, and the sound plays even when the button has no tick to show.
void DressUpFinishCheck::ReMove(const std::string& typeName) {
  if (!engine::text::In(targetTypeNames, typeName)) return;
  ++count;
  if (oneTypeOneTime) {
    if (auto third = GetComponent<DressUpSystemCreate3>()) {
      for (const auto& button : third->class1DataList) {
        if (!button || button->name() != kClass1Prefix + typeName) continue;
        MyPlaySound::PlayDef(SoundName::ChangeItem);
        if (button->transform().childCount() > 1)
          button->transform().GetChild(1)->gameObject().SetActive(true);
      }
    }
    std::erase(targetTypeNames, typeName);
  }
  ShowFinishIfDue();
}

// ---- DressUpFinishCheck2 ----

void DressUpFinishCheck2::Start() {
  if (auto system = GetComponent<DressUpSystemCreate2>())
    Listen(*this, *system);
  else
    engine::log::Error("DressUpFinishCheck2 " + name() + ": no DressUpSystemCreate2 on it");
}

// The target list is never shortened here, so three changes of one type reach a changeCount of 3.
void DressUpFinishCheck2::HandleStageAction(const std::string& typeName, const std::string&) {
  if (!engine::text::In(targetTypeNames, typeName)) return;
  ++count;
  if (count < changeCount) return;
  if (auto system = GetComponent<DressUpSystemCreate2>()) system->ShowFinishBtn();
}

// ---- Registration ----

static const auto kRegFinishBtn =
    engine::Register<DressUpFinishBtn, engine::Behaviour>("DressUpFinishBtn")
        .Field("count", &DressUpFinishBtn::count)
        .Field("isShow", &DressUpFinishBtn::isShow);
static const auto kRegFinishCheck =
    engine::Register<DressUpFinishCheck, engine::Behaviour>("DressUpFinishCheck")
        .Field("changeCount", &DressUpFinishCheck::changeCount)
        .Field("targetTypeNames", &DressUpFinishCheck::targetTypeNames)
        .Field("targetTypeNames_", &DressUpFinishCheck::targetTypeNames_)
        .Field("oneTypeOneTime", &DressUpFinishCheck::oneTypeOneTime)
        .Field("count", &DressUpFinishCheck::count)
        .Field("isDuihao", &DressUpFinishCheck::isDuihao)
        .Method("Play", &DressUpFinishCheck::Play)
        .Method("ReMove", &DressUpFinishCheck::ReMove);
static const auto kRegFinishCheck2 =
    engine::Register<DressUpFinishCheck2, engine::Behaviour>("DressUpFinishCheck2")
        .Field("changeCount", &DressUpFinishCheck2::changeCount)
        .Field("targetTypeNames", &DressUpFinishCheck2::targetTypeNames)
        .Field("count", &DressUpFinishCheck2::count);

}  // namespace game
