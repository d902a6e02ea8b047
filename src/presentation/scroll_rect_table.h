// Paged lists: a page of a horizontal pager is a scroll view of its own, whose content may
// scroll vertically, and tells its listeners when the pager starts turning to another page.
#pragma once

#include "platform/scroll_view.h"
#include "platform/ui_events.h"

namespace game {

class ScrollRectTableItem : public engine::ScrollRect {
 public:
  // Raised when the pager starts moving to another page.
  engine::Event<> moveStartEvent;
};

}  // namespace game
