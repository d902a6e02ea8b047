/*
 * Keeps an entry's number and label in step: Fill writes the first count, and CountDown and
 * ClearNum go through UpdateNum, which swaps the label for the tick at 0.
 */
#include "games/supermarket/count_mark_item.h"

#include "core/my_widget.h"
#include "platform/ui_widgets.h"
#include "presentation/particle_manager.h"

namespace game {

void CountMarkItem::Start() {
  MyWidget::FadeImmediate(mark, 0);
}

void CountMarkItem::Fill(const std::string& entryKey, const engine::Ref<engine::Transform>& image,
                         int count, const std::string& prefix, bool outlines) {
  key = entryKey;
  if (image && imageSlot) {
    image->SetParent(imageSlot.get(), false);
    image->set_localPosition({0, 0, 0});
    image->set_localScale({1, 1, 1});
  }
  if (image)
    for (const auto& outline : image->gameObject().GetComponentsInChildren<engine::Outline>(true))
      outline->set_enabled(outlines);
  // Set directly, so filling with 0 shows the label and no tick.
  num = count;
  if (numTxt) numTxt->set_text(prefix + std::to_string(count));
}

void CountMarkItem::UpdateNum(int value) {
  num = value;
  if (numTxt) numTxt->set_text(std::to_string(num));
  // Below 0 counts as run out too, so -1 shows the tick as 0 does.
  if (num <= 0) ShowMark();
}

void CountMarkItem::CountDown() {
  UpdateNum(num - 1);
}

void CountMarkItem::ClearNum() {
  UpdateNum(0);
}

void CountMarkItem::ShowMark() {
  if (numTxt) numTxt->gameObject().SetActive(false);
  if (mark) ParticleManager::SmallSuccess(*mark, true, true);
}

}  // namespace game
