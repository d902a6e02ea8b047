#include "interaction/touch_pieces.h"

#include "presentation/view_item_display.h"

namespace game {

void BlenderAnim::Show() {
  if (jiaoBanBangView) jiaoBanBangView->Show();
}

void BlenderAnim::Hide() {
  if (jiaoBanBangView) jiaoBanBangView->Hide();
}

static const auto kRegBlenderAnim = engine::Register<BlenderAnim, engine::Behaviour>("BlenderAnim")
                                        .Field("UnRotateSlot", &BlenderAnim::UnRotateSlot)
                                        .Field("jiaoBanBangView", &BlenderAnim::jiaoBanBangView)
                                        .Method("Show", &BlenderAnim::Show)
                                        .Method("Hide", &BlenderAnim::Hide);

}  // namespace game
