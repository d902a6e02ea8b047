// Registration of classes that share one implementation: an inherited field named as a member of
// the registered class itself, so that it registers there.
#pragma once

namespace game {

template <class T, class M, class B>
M T::*Own(M B::*member) {
  return static_cast<M T::*>(member);
}

}  // namespace game
