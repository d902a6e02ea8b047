// What the supermarket's list entries share: a goods picture in a slot, a count with a prefix
// at first and bare after every change, and a tick mark that fades in when the count runs out.
#pragma once

#include <string>

#include "platform/engine.h"
#include "platform/graphics.h"
#include "platform/ui_events.h"

namespace game {

class CountMarkItem : public engine::Behaviour {
 public:
  std::string key;
  int num = 0;
  engine::Ref<engine::Transform> imageSlot;
  engine::Ref<engine::Text> numTxt;
  engine::Ref<engine::Transform> mark;
  engine::Event<> finEvent;

  void UpdateNum(int value);
  void ClearNum();
  void ShowMark();
  void Finish() { finEvent.Invoke(); }
  void Play() {}

 protected:
  void Start() override;
  // Takes the picture into the slot at local position 0 and scale 1, with its outlines on or
  // off, and shows the count after `prefix`.
  void Fill(const std::string& entryKey, const engine::Ref<engine::Transform>& image, int count,
            const std::string& prefix, bool outlines);
  // One less, shown bare.
  void CountDown();
};

// The registered face of an entry type: the shared fields and steps.
template <class T, class Base>
auto RegisterCountMark(const char* name) {
  return engine::Register<T, Base>(name)
      .template Field<std::string>("key", &T::key)
      .template Field<int>("num", &T::num)
      .template Field<engine::Ref<engine::Transform>>("imageSlot", &T::imageSlot)
      .template Field<engine::Ref<engine::Text>>("numTxt", &T::numTxt)
      .template Field<engine::Ref<engine::Transform>>("mark", &T::mark)
      .template Field<engine::Event<>>("finEvent", &T::finEvent)
      .Method("UpdateNum", &T::UpdateNum)
      .Method("ClearNum", &T::ClearNum)
      .Method("ShowMark", &T::ShowMark)
      .Method("Finish", &T::Finish)
      .Method("Play", &T::Play);
}

}  // namespace game
