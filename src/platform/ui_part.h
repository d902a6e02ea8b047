// The UI component types that hit testing looks at share this mix-in, so that a walk over a
// canvas tree needs one type check per component instead of one per type.
#pragma once

namespace engine {

class UIPart {
 public:
  // Blocker: a behaviour whose object and subtree never take hits while it is enabled.
  enum class Kind { Canvas, Raycaster, Group, Mask, Graphic, Blocker };
  virtual ~UIPart() = default;
  virtual Kind uiKind() const = 0;
};

}  // namespace engine
